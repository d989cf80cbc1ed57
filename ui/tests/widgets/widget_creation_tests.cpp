/*
 * Tests how XML descriptions kept as text resources become live widgets and chains of attachments.
 * Most cases store a small document under a symbol with file(), hand that symbol to
 * load_widget_file and then look at the container it filled; the first case skips the XML and
 * gives create_widget a property list. The XML cache switch and what the symbols hold outlast a
 * single test, so the fixture and file() set them back to a known state. The last test sends two
 * tables of class names and codes down the same route, one row at a time.
 */
#include "ui/descriptions/widget_creation.h"

#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_list.h"
#include "tqos/tests/scoped_environment.h"
#include "tqos/tests/test_support.h"
#include "tqos/system/folder.h"
#include "ui/skin/resource_index.h"
#include "ui/tests/description_test_support.h"
#include "ui/tests/toolkit_test_support.h"
#include "ui/widgets/group_box.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <tuple>

namespace {

constexpr PROPERTY_CODE KIND = four_char_code("kind");
// A symbol keeps its parsed description under this property, and while it is there the symbol's
// text is not parsed again.
constexpr PROPERTY_CODE DESCRIPTION = four_char_code("!xml");

class WIDGET_CREATION : public testing::Test {
protected:
    WIDGET_CREATION() { register_description_vocabulary(); }
    // The cache test turns caching off; turning it on again here covers a test body that ends
    // early as well.
    ~WIDGET_CREATION() override { override_xml_cache(true); }

    // A widget file of the skin under a name of its own for this test.
    static SYMBOL file(const char* name, const char* text)
    {
        SYMBOL symbol(name);
        // A symbol parsed before under the same name would go on giving its old description. The
        // class table test below stores a new text under one name for every row and depends on
        // this removal.
        symbol.remove_property(DESCRIPTION);
        set_text_resource(symbol, text);
        return symbol;
    }
};

// Writes down which attachment saw an event first: its 'name'.
class NAMED_ATTACHMENT : public ATTACHMENT {
public:
    // The string given here is what class="NAMED_ATTACHMENT" in a description is matched against,
    // so the class has to be registered before such a file is loaded.
    static const PERSISTENT_CLASS_INFO& class_info()
    {
        return CLASS_INFO_TEMPLATE<NAMED_ATTACHMENT>::instance(four_char_code("tnat"), four_char_code("atch"),
            "NAMED_ATTACHMENT");
    }
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    // Keeps 'name' for itself and returns true for it; any other code goes on to ATTACHMENT, whose
    // answer is returned.
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override
    {
        if (code == four_char_code("name")) {
            name = value.as_string();
            return true;
        }
        return ATTACHMENT::set_property(code, value);
    }
    STRING name;
};

// Collects the names from the head of the chain to its end, which is the order the handlers are
// linked in. The casts are unchecked, so the chain may hold nothing but NAMED_ATTACHMENT objects.
// A null chain gives an empty vector.
std::vector<std::u16string> chain_names(const ATTACHMENT* chain)
{
    std::vector<std::u16string> names;
    for (; chain; chain = static_cast<const ATTACHMENT*>(chain->get_next_handler()))
        names.push_back(std::u16string(static_cast<const NAMED_ATTACHMENT*>(chain)->name.view()));
    return names;
}

} // namespace

TEST_F(WIDGET_CREATION, a_description_names_its_class_by_name_or_code)
{
    struct CASE {
        TYPED_VALUE kind;
        bool made;
    };
    // The same class is asked for by lower case name, upper case name and numeric code. The last
    // two rows must give null: one name is unknown, and the other code belongs to a class of the
    // wrong sort.
    const CASE cases[] = {
        { TYPED_VALUE("label"), true },
        { TYPED_VALUE("LABEL"), true },
        { TYPED_VALUE(uint32_t(four_char_code("labl"))), true },
        { TYPED_VALUE("no_such_class"), false },
        { TYPED_VALUE(uint32_t(four_char_code("arhz"))), false }, // an attachment, not a widget
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.kind.as_string().to_u16string().size());
        PROPERTY_VALUE_LIST description(KIND, c.kind);
        WIDGET* widget = create_widget(description, nullptr, false);
        EXPECT_EQ(widget != nullptr, c.made);
        if (widget) {
            // There is one class info object for each class, so comparing addresses is enough to
            // tell which class was made.
            EXPECT_EQ(&widget->get_class_info(), &TEST_LABEL::class_info());
            delete widget;
        }
    }
}

TEST_F(WIDGET_CREATION, attachments_go_before_or_after_by_priority_and_the_last_listed_runs_first)
{
    // Without this the loader could not find the class for A, B and C, and both chains would come
    // out empty.
    NAMED_ATTACHMENT::class_info().register_class();
    SYMBOL name = file("test/attachment order",
        "<panel>"
        "<attachment class=\"NAMED_ATTACHMENT\" name=\"A\"/>"
        "<attachment class=\"NAMED_ATTACHMENT\" name=\"B\" priority=\"0\"/>"
        "<attachment class=\"NAMED_ATTACHMENT\" name=\"C\" priority=\"1\"/>"
        "<attachment class=\"NO_SUCH_ATTACHMENT\" name=\"D\"/>"
        "<attachment name=\"E\"/>"
        "</panel>");
    CONTAINER panel;
    EXPECT_EQ(load_widget_file(name, &panel), &panel);
    // A has no priority and B has 0, and both go into the before chain; C with 1 goes into the
    // after chain. A is added first and B is then put ahead of it, which gives B, A. D names an
    // unknown class and E names none, so neither appears, and the load still returns the panel.
    EXPECT_EQ(chain_names(panel.get_before_attachments()), std::vector<std::u16string>({ u"B", u"A" }));
    EXPECT_EQ(chain_names(panel.get_after_attachments()), std::vector<std::u16string>({ u"C" }));
}

TEST_F(WIDGET_CREATION, loading_into_a_panel_adds_to_it_and_skips_children_of_unknown_classes)
{
    SYMBOL name = file("test/fill",
        "<panel width=\"300\" id=\"pane\">"
        "<widget class=\"label\" id=\"one \"/>"
        "<widget class=\"nothing_of_the_kind\" id=\"lost\"/>"
        "<container id=\"box \"><widget class=\"label\" id=\"in  \"/></container>"
        "</panel>");
    CONTAINER panel;
    // A child that is there before the load shows that loading appends to the target and does not
    // replace its children.
    panel.add_child(sized_widget(1, 1, four_char_code("old ")), false, -1);
    // With a target the return value is the target itself, and the attributes of the root element
    // are set on it: width 300 and id 'pane'.
    EXPECT_EQ(load_widget_file(name, &panel), &panel);
    EXPECT_EQ(panel.rectangle().width, 300);
    EXPECT_EQ(panel.get_id(), four_char_code("pane"));
    // Three children are the old one, "one " and "box "; the widget of the unknown class leaves no
    // gap and does not stop those after it.
    ASSERT_EQ(panel.child_count(), 3);
    EXPECT_EQ(panel.child_at(0)->get_id(), four_char_code("old "));
    EXPECT_EQ(panel.child_at(1)->get_id(), four_char_code("one "));
    CONTAINER* box = panel.find_child_container(four_char_code("box "));
    ASSERT_NE(box, nullptr);
    // The container element names no class, so it becomes a group box, and its own child is loaded
    // into it.
    EXPECT_EQ(&box->get_class_info(), &GROUP_BOX::class_info());
    EXPECT_NE(box->find_child(four_char_code("in  ")), nullptr);

    // Without a target the widget the file names is made.
    SYMBOL alone = file("test/alone", "<widget kind=\"label\"/>");
    WIDGET* made = load_widget_file(alone, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(&made->get_class_info(), &TEST_LABEL::class_info());
    // No container took this widget, so the test has to delete it.
    delete made;
}

TEST_F(WIDGET_CREATION, files_are_parsed_once_while_cached_and_an_empty_file_gives_nothing)
{
    SYMBOL name = file("test/cached", "<panel><widget class=\"label\"/></panel>");
    CONTAINER first;
    // This load parses the text and leaves the description on the symbol.
    load_widget_file(name, &first);
    EXPECT_EQ(first.child_count(), 1);
    // A changed text is not read again while the description is kept.
    set_text_resource(name, "<panel><widget class=\"label\"/><widget class=\"label\"/></panel>");
    CONTAINER second;
    load_widget_file(name, &second);
    // The text now lists two labels, but the kept description still has one, so one child is made.
    EXPECT_EQ(second.child_count(), 1);
    // With caching off the kept description is passed over and the new text is parsed, giving two
    // children.
    override_xml_cache(false);
    CONTAINER third;
    load_widget_file(name, &third);
    EXPECT_EQ(third.child_count(), 2);

    SYMBOL empty = file("test/empty", "");
    CONTAINER untouched;
    // Null tells the caller that nothing was loaded, even though a target was given. No
    // description is stored for the empty text, and a symbol with no text at all gives null too.
    EXPECT_EQ(load_widget_file(empty, &untouched), nullptr);
    EXPECT_FALSE(empty.has_property(DESCRIPTION));
    EXPECT_EQ(load_widget_file(SYMBOL("test/missing"), &untouched), nullptr);
}

TEST_F(WIDGET_CREATION, a_layout_file_that_loads_itself_is_refused_instead_of_recursing)
{
    // Has to exist before the load, so that the report about the loop is caught here and can be
    // counted.
    REPORT_CAPTURE boxes;
    // The container inside loads "panels/" + its 'file' when it is made:
    // this same file.
    SYMBOL name = file("panels/test loop", "<panel><container id=\"self\" file=\"test loop\"/></panel>");
    CONTAINER panel;
    EXPECT_EQ(load_widget_file(name, &panel), &panel);
    CONTAINER* inner = panel.find_child_container(four_char_code("self"));
    ASSERT_NE(inner, nullptr);
    // Only the inner load is refused: the container that asked for it is still made and added, but
    // stays empty. The outer load goes on and returns its panel.
    EXPECT_EQ(inner->child_count(), 0);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, u"The widget file \"panels/test loop\" loads itself and was not loaded again.");

    // Loaded once more, from outside, it works the same.
    CONTAINER again;
    // The mark that a file is being loaded must be gone once the outer load ends; if it stayed,
    // this call would be refused as a loop.
    EXPECT_EQ(load_widget_file(name, &again), &again);
    EXPECT_EQ(again.child_count(), 1);
}

// Setting a description that a real skin or data folder already holds must
// never write over that folder's file (tests once emptied the skin's dialog).
TEST(WIDGET_TEXT_RESOURCES, setting_a_text_a_data_folder_holds_leaves_that_file_alone)
{
    TEMPORARY_FOLDER temporary;
    std::filesystem::create_directories(temporary.path + "/panels");
    const std::string skin_file = temporary.path + "/panels/owned by a skin.xml";
    const std::string original = "<panel><container id=\"kept\"/></panel>";
    // The unnamed stream is destroyed at the end of this statement, so the text is written and the
    // file closed before the folder is registered.
    std::ofstream(skin_file) << original;
    // Forgets folders registered earlier, so that the name below can lead only to the temporary
    // folder.
    clear_resource_index();
    register_folder(FOLDER(STRING((temporary.path + "/").c_str())));

    // The symbol's name is the file's path below the registered folder without ".xml", so it
    // stands for exactly the file written above.
    SYMBOL name("panels/owned by a skin");
    // Both an empty and a filled text are set, since either one could overwrite the file.
    set_text_resource(name, "");
    set_text_resource(name, "<panel><container id=\"mine\"/></panel>");

    std::ifstream file(skin_file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()), original);
    // Drops the entries for the temporary folder before the object that holds it goes out of
    // scope.
    clear_resource_index();
}

namespace {

// Both fields are text because each is pasted into a class attribute in turn; the code is also
// turned into a number with code_of for the comparison.
struct TOOLKIT_CLASS {
    const char* name;
    const char* code;
};

// Every class of the toolkit and its widget library that descriptions may
// name, as skins know them: name and class code.
const TOOLKIT_CLASS TOOLKIT_WIDGET_CLASSES[] = {
    { "ACTION_BUTTON", "abtn" }, { "BACKGROUND", "bgnd" }, { "BORDERED_BOX", "bbox" }, { "BREADCRUMBS", "bcrm" },
    { "CASH_CELL", "ccel" }, { "CHECK_BOX", "cbox" }, { "CLICKABLE_LABEL", "clkl" }, { "COLLAPSABLE_BOX", "lbox" },
    { "COLUMN_HEADING", "cohe" }, { "COLUMN_HEADING_ALTERNATIVE", "coha" }, { "COLUMN_HEADING_BLUE", "cohb" },
    { "COLUMN_HEADING_BLUE_ALTERNATIVE", "chba" }, { "COLUMN_HEADING_BLUE_SUB", "cobs" },
    { "COLUMN_HEADING_SUB", "cohs" }, { "COLUMN_HEADING_SUB_ALTERNATIVE", "cbsa" }, { "DATE_CELL", "dcel" },
    { "DATE_DIALOG", "datd" }, { "DIALOG", "dlog" }, { "EDIT_BOX", "edit" }, { "EDIT_BOX_DIALOG", "ebdl" },
    { "EDIT_CONTROL", "ectl" }, { "FILE_SELECT_DIALOG", "fsdg" }, { "GROUP_BOX", "gbox" }, { "ICON_BUTTON", "ibtn" },
    { "KEYBOARD_BUTTON", "kbBN" }, { "KEYBOARD_DIALOG", "kbDG" }, { "LABEL", "labl" }, { "LEFT_RIGHT_LIST", "lrls" },
    { "LINE", "line" }, { "LIST_DIALOG", "lidl" }, { "MODAL_MENU", "mmen" }, { "MODAL_SHEET", "msht" },
    { "MULTI_BOX", "mbox" }, { "NUMBER_CELL", "ncel" }, { "OK_DIALOG", "okdl" }, { "OPTIONS_DIALOG", "opdl" },
    { "OPTIONS_PANEL", "optp" }, { "PERCENTAGE_LABEL", "conl" }, { "PICTURE", "pict" }, { "PLAIN_BOX", "pbox" },
    { "PLUS_MINUS_BUTTON", "+-bt" }, { "PLUS_MINUS_BUTTON::INTERNAL_BUTTON", "+-ib" }, { "POPUP_BUTTON", "pbtn" },
    { "POPUP_WITH_LABEL", "plab" }, { "PROGRESS_BAR", "prog" }, { "RADIO_BUTTON", "rdio" },
    { "REAL_NUMBER_LABEL", "rnlb" }, { "SCREEN_RESIZE_DIALOG", "SRdg" }, { "SCROLLING_BOX", "sbox" },
    { "SCROLL_BAR_HORIZONTAL", "hbar" }, { "SCROLL_BAR_HORIZONTAL_BLUE", "hbra" }, { "SCROLL_BAR_VERTICAL", "sbar" },
    { "SCROLL_BAR_VERTICAL_BLUE", "sbra" }, { "SELECTION_LIST", "slst" }, { "SELECTION_LIST::SELECTION_POPUP", "+-sp" },
    { "SLIDER_HORIZONTAL", "hsld" }, { "SLIDER_VERTICAL", "vsld" }, { "SUBSECTION_BOX", "ubox" }, { "TABLE", "tabl" },
    { "TAB_STRIP", "tabs" }, { "TEXT", "text" }, { "TEXT_BUTTON", "tbtn" }, { "TEXT_DIALOG", "txdl" },
    { "TICKER", "tick" }, { "TITLED_BOX", "tbox" }, { "TREE_MENU", "tmen" }, { "UP_DOWN_LIST", "udls" },
    { "USERNAME_PASSWORD_DIALOG", "updl" }, { "VALUE_LABEL", "vlab" }, { "XBOX_ACTION_MENU", "xbam" },
    { "XBOX_ACTION_PANEL", "xbap" }, { "YES_NO_CANCEL_DIALOG", "yncd" }, { "YES_NO_DIALOG", "yndg" },
    { "YES_NO_LABEL", "yenl" },
};

// These are made without a priority, which puts them in the before chain, where the test's getter
// looks for them.
const TOOLKIT_CLASS TOOLKIT_ATTACHMENT_CLASSES[] = {
    { "AROUND_CENTRE_ATTACHMENT", "acep" }, { "ARRANGE_HORIZONTAL_ATTACHMENT", "arhz" },
    { "ARRANGE_ITEMS_ATTACHMENT", "arit" }, { "ARRANGE_VERTICAL_ATTACHMENT", "arve" },
    { "AUTOSIZE_ATTACHMENT", "asiz" }, { "CENTRE_IN_PARENT_ATTACHMENT", "cenp" }, { "FILL_SPACE_ATTACHMENT", "fils" },
    { "FIT_CHILDREN_ATTACHMENT", "fitc" }, { "FLASH_COLOUR_ATTACHMENT", "flcl" }, { "GET_GLOBAL_ATTACHMENT", "gglb" },
    { "GET_SETTING_ATTACHMENT", "gstg" }, { "IS_ALLOWABLE_CHAR_ATTACHMENT", "isac" },
    { "IS_NUMBER_ATTACHMENT", "isno" }, { "LEGAL_FILENAME_ATTACHMENT", "lgfn" }, { "LINE_UP_ATTACHMENT", "luat" },
    { "MAX_LENGTH_ATTACHMENT", "mxln" }, { "MOVEABLE_ATTACHMENT", "mvat" }, { "OFFSET_PARENT_ATTACHMENT", "offs" },
    { "SLIDE_OUT_ATTACHMENT", "soat" }, { "STICK_TO_OBJECT_ATTACHMENT", "stko" },
    { "STICK_TO_SIDES_ATTACHMENT", "stks" }, { "TEST_GLOBAL_ATTACHMENT", "tglb" },
};

} // namespace

// A class missing from the registry cannot be named by any skin; each is
// made here from a description, once by its name and once by its code.
TEST_F(WIDGET_CREATION, every_toolkit_class_is_made_from_a_description_by_name_and_by_code)
{
    // The class of what a one-element panel makes, through the getter of
    // where it lands; null when nothing was made.
    const auto made_class = [](const std::string& element, const char* named_by,
                                const PERSISTENT_CLASS_INFO* (*made)(CONTAINER&)) {
        // For the row LABEL, 'labl' the first pass gives <panel><widget class="LABEL"
        // id="made"/></panel>, and the second has class="labl".
        const std::string text = "<panel><" + element + " class=\"" + named_by + "\" id=\"made\"/></panel>";
        CONTAINER panel;
        load_widget_file(file("test/class table", text.c_str()), &panel);
        // The panel ends with this call, but the class info returned belongs to the class and not
        // to the object, so the pointer stays good.
        return made(panel);
    };
    const auto widget_made = [](CONTAINER& panel) -> const PERSISTENT_CLASS_INFO* {
        const WIDGET* widget = panel.find_child(four_char_code("made"));
        return widget ? &widget->get_class_info() : nullptr;
    };
    // Attachments are not looked up by id; the panel starts with none, so the head of the chain is
    // the one just made.
    const auto attachment_made = [](CONTAINER& panel) -> const PERSISTENT_CLASS_INFO* {
        const ATTACHMENT* attachment = panel.get_before_attachments();
        return attachment ? &attachment->get_class_info() : nullptr;
    };
    // The unary plus turns each lambda into a plain function pointer. Without it the two tuples
    // would have different types and could not stand in one list.
    for (const auto& [element, table, made] :
        { std::tuple { "widget", std::span<const TOOLKIT_CLASS>(TOOLKIT_WIDGET_CLASSES), +widget_made },
            std::tuple { "attachment", std::span<const TOOLKIT_CLASS>(TOOLKIT_ATTACHMENT_CLASSES), +attachment_made } })
        for (const TOOLKIT_CLASS& c : table)
            for (const char* named_by : { c.name, c.code }) {
                SCOPED_TRACE(named_by);
                const PERSISTENT_CLASS_INFO* info = made_class(element, named_by, made);
                // A class that cannot be made ends the whole test at its row, and the trace gives
                // the name or code that failed.
                ASSERT_NE(info, nullptr);
                // Code and name are both checked whichever one was used, so two classes that share
                // or swap a code are noticed.
                EXPECT_EQ(info->get_class_id(), code_of(c.code));
                EXPECT_STREQ(info->get_class_name(), c.name);
            }
    // This class is only looked up in the registry; no object of it is made.
    const PERSISTENT_CLASS_INFO* client = find_class_info(TYPED_VALUE("SCREEN_CLIENT"), four_char_code("sccl"));
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->get_class_id(), four_char_code("sccl"));
}
