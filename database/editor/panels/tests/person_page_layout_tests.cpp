// The skin's layouts of the person pages: every id a page looks up stands
// in its layout with the class the page needs.
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/panels/people/person_attributes_coaching_panel.h"
#include "database/editor/panels/people/person_attributes_mental_panel.h"
#include "database/editor/panels/people/person_attributes_official_panel.h"
#include "database/editor/panels/people/person_attributes_panel.h"
#include "database/editor/panels/people/person_attributes_playing_non_techical_panel.h"
#include "database/editor/panels/people/person_attributes_playing_techical_panel.h"
#include "database/editor/panels/people/person_attributes_position_panel.h"
#include "database/editor/panels/people/person_attributes_reputation_panel.h"
#include "database/editor/panels/people/person_attribute_languages_panel.h"
#include "database/editor/panels/people/person_attributes_formations_panel.h"
#include "database/editor/panels/people/person_attributes_playing_preferred_move_panel.h"
#include "database/editor/panels/people/person_configuration_panel.h"
#include "database/editor/panels/people/person_preferences_panel.h"
#include "database/editor/panels/shared/relationships_panel.h"
#include "ui/controls/table.h"
#include "database/editor/panels/people/person_contract_panel.h"
#include "database/editor/panels/people/person_detail_panel.h"
#include "database/editor/panels/people/person_history_panel.h"
#include "database/editor/panels/people/person_panel.h"
#include "database/editor/panels/tests/skinned_page_test_support.h"
#include "database/editor/widgets/editor_titled_boxes.h"
#include "ui/controls/basic_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/popup_button.h"
#include "ui/controls/tree_menu.h"
#include "tqos/properties/event.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

// Whether the tree has an entry of the id at any depth.
bool has_entry(const MENU_ITEM_SOURCE& level, uint32_t id)
{
    // Depth first: an item's own id is compared before its submenu is entered, and the first match
    // ends the search. A level with no items finds nothing.
    for (int32_t i = 0; i < level.item_count(); ++i) {
        const MENU_ITEM* item = level.get_item(i);
        if (item->get_item_id() == id)
            return true;
        // The submenu test has to come first. It is what allows the cast, since an item with a
        // submenu is read here as a MENU_ITEM_SOURCE of its own and searched as the next level.
        if (item->has_submenu() && has_entry(static_cast<const MENU_ITEM_SOURCE&>(*item), id))
            return true;
    }
    return false;
}

// Turns an id back into its four characters, highest byte first, so that a number page's field ids
// can go into the same text tables as the ids written out by hand. 0x696E636D gives "incm". A
// trailing blank, as in "add ", is kept.
std::string text_of_code(uint32_t code)
{
    // Each cast keeps the low eight bits of its shift, so no masks are needed: 0x696E636D >> 16 is
    // 0x696E, and the cast leaves 0x6E, 'n'.
    return { char(code >> 24), char(code >> 16), char(code >> 8), char(code) };
}

// What a page needs of a child: any widget, or one of a class.
enum class NEEDS : uint8_t { ANY, EDIT_BOX, CHECK_BOX, CLICKABLE_LABEL, POPUP_BUTTON, CONTAINER, DATA_ITEM_PANEL };

// A missing child fits no need. ANY tests the pointer itself, and the other cases rely on
// dynamic_cast giving null for null. A widget of a derived class fits the need for its base.
bool fits(WIDGET* widget, NEEDS needs)
{
    switch (needs) {
    case NEEDS::ANY: return widget != nullptr;
    case NEEDS::EDIT_BOX: return dynamic_cast<EDIT_BOX*>(widget) != nullptr;
    case NEEDS::CHECK_BOX: return dynamic_cast<CHECK_BOX*>(widget) != nullptr;
    case NEEDS::CLICKABLE_LABEL: return dynamic_cast<CLICKABLE_LABEL*>(widget) != nullptr;
    case NEEDS::POPUP_BUTTON: return dynamic_cast<POPUP_BUTTON*>(widget) != nullptr;
    case NEEDS::CONTAINER: return dynamic_cast<CONTAINER*>(widget) != nullptr;
    case NEEDS::DATA_ITEM_PANEL: return dynamic_cast<DATA_ITEM_PANEL*>(widget) != nullptr;
    }
    // Reached only by a value that is none of the enumerators. The switch has no default, so a
    // compiler that warns of unhandled enumerators can point at a need added without its case.
    return false;
}

// The id is a borrowed pointer: the text must outlive the table. Literals do so by themselves,
// while ids built at run time need an owner that stays put until misfits has run.
struct CHILD_NEED {
    const char* id;
    NEEDS needs;
};

// The ids missing from the page or of another class, in the table's order.
std::string misfits(CONTAINER& page, const std::vector<CHILD_NEED>& needs)
{
    std::string out;
    // A child that is absent and one of the wrong class are reported alike, by id alone. With
    // 'fifa' missing and 'leag' an edit box, the result is "fifa leag". An empty result means that
    // all fit, so a test comparing with "" prints the offending ids when it fails.
    for (const CHILD_NEED& need : needs)
        if (!fits(page.find_child(code_of(need.id)), need.needs))
            out += std::string(out.empty() ? "" : " ") + need.id;
    return out;
}

// The id of the event a widget sends on the link `code` ('clke' a click,
// 'rtev' and 'edev' an edit ended, 'sele' a choice); 0 for none.
uint32_t event_of(WIDGET* widget, PROPERTY_CODE code)
{
    TYPED_VALUE value;
    // A null widget and a widget without the link both read as 0, so callers can pass the result
    // of find_child straight in.
    if (!widget || !widget->get_property(code, value))
        return 0;
    // The link may hold a whole event, a property list with the id under CODE_ID, or just the id
    // as a number. A list without an id counts as no event.
    if (value.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST) {
        const TYPED_VALUE* id = value.as_property_list().find(EVENT::CODE_ID);
        return id ? id->as_unsigned_long() : 0;
    }
    // A link that is present but null also counts as none, and is sorted out before the value is
    // read as a number.
    return value.type_id() == TYPED_VALUE::TYPE_NULL ? 0 : value.as_unsigned_long();
}

// The ids, among those given, whose widget does not tell the page of a
// change under its own id: buttons and boxes when clicked, pop-ups when a
// choice is made. (An edit box keeps its links to itself: the end-to-end
// test types into the boxes and presses Return.)
std::string silent(CONTAINER& page, const std::vector<std::string>& ids)
{
    std::string out;
    for (const std::string& id : ids) {
        WIDGET* widget = page.find_child(code_of(id.c_str()));
        // A widget passes when the event it sends carries this same code, so a link to some other
        // event is reported just like no link at all.
        const uint32_t own = code_of(id.c_str());
        bool tells = false;
        // The class of the widget found, not the caller, decides which link is read. A missing
        // widget is no POPUP_BUTTON, so it takes the click branch, where event_of gives 0 and the
        // id is reported.
        if (dynamic_cast<POPUP_BUTTON*>(widget))
            tells = event_of(widget, four_char_code("sele")) == own;
        else
            tells = event_of(widget, four_char_code("clke")) == own;
        if (!tells)
            out += std::string(out.empty() ? "" : " ") + id;
    }
    return out;
}


// A number page's fields are edit boxes; its buttons step them, and its
// set-all pop-up offers numbers to set them to.
std::string number_page_misfits(PERSON_NUMBER_PAGE& page, int32_t lowest_item, int32_t highest_item)
{
    std::vector<CHILD_NEED> needs = { { "incm", NEEDS::CLICKABLE_LABEL }, { "decm", NEEDS::CLICKABLE_LABEL },
        { "hndy", NEEDS::POPUP_BUTTON } };
    // Owns the texts of the field ids while `needs` points into them. It is filled completely
    // before the first c_str() is taken: growing the vector later could move the strings and leave
    // those pointers dangling.
    std::vector<std::string> ids;
    // The fields come from the page itself, so a field added to a page is looked for in its layout
    // without a change here.
    for (int32_t i = 0; i < page.get_field_count(); ++i)
        ids.push_back(text_of_code(page.get_field(i).id));
    // The loop variable has to be a reference. A copy would die at the end of each turn and leave
    // its c_str() pointer dangling in `needs`.
    for (const std::string& id : ids)
        needs.push_back({ id.c_str(), NEEDS::EDIT_BOX });
    std::string out = misfits(page, needs);
    // A missing button shows up twice, once as a misfit and once as silent: without 'decm' the
    // text is "decm (silent: decm)". The edit boxes are not asked, as `silent` reads no link that
    // they would answer on.
    if (const std::string quiet = silent(page, { "incm", "decm", "hndy" }); !quiet.empty())
        out += " (silent: " + quiet + ")";
    // A missing pop-up or one without a menu is carried on as a count of 0, which the test below
    // reports as wrong items.
    auto* set_all = dynamic_cast<POPUP_BUTTON*>(page.find_child(PERSON_NUMBER_PAGE::SET_ALL));
    const MENU_ITEM_SOURCE* items = set_all ? set_all->get_items() : nullptr;
    const int32_t count = items ? items->item_count() : 0;
    // The count is tested first, so get_item is not called on a null or empty menu. An item's id
    // is the number it sets, and only the two ends are compared: for 1 and 20 the first item must
    // have id 1 and the last id 20, while the items between go unchecked.
    if (count < 2 || int32_t(items->get_item(0)->get_item_id()) != lowest_item
        || int32_t(items->get_item(count - 1)->get_item_id()) != highest_item)
        out += " (set all items)";
    return out;
}

} // namespace

// Each call compares with "", so a failure names the page's faulty ids, and the pages after it are
// still checked.
TEST(PERSON_PAGE_LAYOUTS, the_number_pages_hold_their_fields_buttons_and_set_all_items)
{
    LAYOUT_RIG rig;
    EXPECT_EQ(number_page_misfits(*rig.make<PERSON_ATTRIBUTES_PLAYING_TECHICAL_PANEL>(), 1, 20), "");
    EXPECT_EQ(number_page_misfits(*rig.make<PERSON_ATTRIBUTES_PLAYING_NON_TECHICAL_PANEL>(), 1, 20), "");
    EXPECT_EQ(number_page_misfits(*rig.make<PERSON_ATTRIBUTES_POSITION_PANEL>(), 1, 20), "");
    EXPECT_EQ(number_page_misfits(*rig.make<PERSON_ATTRIBUTES_COACHING_PANEL>(), 1, 20), "");
    EXPECT_EQ(number_page_misfits(*rig.make<PERSON_ATTRIBUTES_MENTAL_PANEL>(), 1, 20), "");
    EXPECT_EQ(number_page_misfits(*rig.make<PERSON_ATTRIBUTES_OFFICIAL_PANEL>(), 1, 20), "");
    auto* reputation = rig.make<PERSON_ATTRIBUTES_REPUTATION_PANEL>();
    // This page's menu runs from 10 to 200 instead of 1 to 20, because its fields are abilities
    // and reputations, which go well beyond 20.
    EXPECT_EQ(number_page_misfits(*reputation, 10, 200), "");
    // These two are the groups that the page shows or hides by the kind of person. They are no
    // fields, so number_page_misfits does not look for them.
    EXPECT_EQ(misfits(*reputation, { { "plyg", NEEDS::ANY }, { "nonp", NEEDS::ANY } }), "");
}

TEST(PERSON_PAGE_LAYOUTS, the_official_page_holds_its_flags_and_league_chooser)
{
    LAYOUT_RIG rig;
    auto* page = rig.make<PERSON_ATTRIBUTES_OFFICIAL_PANEL>();
    EXPECT_EQ(misfits(*page,
                  { { "fifa", NEEDS::CHECK_BOX }, { "coff", NEEDS::CHECK_BOX }, { "asst", NEEDS::CHECK_BOX },
                      { "algv", NEEDS::CHECK_BOX }, { "leag", NEEDS::CLICKABLE_LABEL }, { "alob", NEEDS::CHECK_BOX },
                      { "dtip", NEEDS::DATA_ITEM_PANEL } }),
        "");
    EXPECT_FALSE(page->find_child(code_of("dtip"))->is_visible()) << "the chooser opens on demand";
    // 'leag' is left out: it is checked for its class above, but its click link is not compared
    // with its own id.
    EXPECT_EQ(silent(*page, { "fifa", "coff", "asst", "algv", "alob" }), "");
}

TEST(PERSON_PAGE_LAYOUTS, the_detail_page_holds_every_child_it_looks_up)
{
    LAYOUT_RIG rig;
    auto* page = rig.make<PERSON_DETAIL_PANEL>();
    // ANY asks only that the child is there. Ids are four characters long, so "dob " carries its
    // blank, and dropping it would look up a different code.
    const std::vector<CHILD_NEED> needs = { { "dtip", NEEDS::DATA_ITEM_PANEL }, { "ntob", NEEDS::CHECK_BOX },
        { "plob", NEEDS::CHECK_BOX }, { "frst", NEEDS::EDIT_BOX }, { "scnd", NEEDS::EDIT_BOX },
        { "comn", NEEDS::EDIT_BOX }, { "fema", NEEDS::CHECK_BOX }, { "dob ", NEEDS::CLICKABLE_LABEL },
        { "pobv", NEEDS::CHECK_BOX }, { "plac", NEEDS::CLICKABLE_LABEL }, { "type", NEEDS::POPUP_BUTTON },
        { "natv", NEEDS::CHECK_BOX }, { "natn", NEEDS::CLICKABLE_LABEL }, { "inta", NEEDS::EDIT_BOX },
        { "intg", NEEDS::EDIT_BOX }, { "uina", NEEDS::EDIT_BOX }, { "uing", NEEDS::EDIT_BOX },
        { "sqnm", NEEDS::EDIT_BOX }, { "iapp", NEEDS::ANY }, { "igol", NEEDS::ANY }, { "uapp", NEEDS::ANY },
        { "ugol", NEEDS::ANY }, { "squd", NEEDS::ANY }, { "club", NEEDS::CLICKABLE_LABEL },
        { "clbg", NEEDS::ANY }, { "lang", NEEDS::CONTAINER }, { "intr", NEEDS::CHECK_BOX },
        { "iret", NEEDS::ANY }, { "decn", NEEDS::CHECK_BOX }, { "dena", NEEDS::ANY } };
    EXPECT_EQ(misfits(*page, needs), "");
    // Shorter than the table above: the edit boxes are left out for the reason given at `silent`,
    // and the labels 'plac', 'natn' and 'club' are checked for their class only.
    EXPECT_EQ(silent(*page, { "ntob", "plob", "fema", "dob ", "pobv", "type", "natv", "intr", "decn" }), "");
    // Every child the page caches is found under the class it needs.
    for (int32_t child = 0; child < PERSON_DETAIL_PANEL::CHILD_COUNT; ++child)
        EXPECT_NE(page->get_child(PERSON_DETAIL_PANEL::CHILD(child)), nullptr) << child;
}

TEST(PERSON_PAGE_LAYOUTS, the_contract_page_holds_every_child_it_looks_up)
{
    LAYOUT_RIG rig;
    auto* page = rig.make<PERSON_CONTRACT_PANEL>();
    const std::vector<CHILD_NEED> needs = { { "dtip", NEEDS::DATA_ITEM_PANEL }, { "clob", NEEDS::CHECK_BOX },
        { "coob", NEEDS::CHECK_BOX }, { "ntob", NEEDS::CHECK_BOX }, { "clgb", NEEDS::ANY }, { "ccgb", NEEDS::ANY },
        { "cjgb", NEEDS::ANY }, { "cdgb", NEEDS::ANY }, { "cogb", NEEDS::ANY }, { "ntgb", NEEDS::ANY },
        { "ncgb", NEEDS::ANY }, { "ndgb", NEEDS::ANY }, { "clbv", NEEDS::CHECK_BOX }, { "club", NEEDS::CLICKABLE_LABEL },
        { "natv", NEEDS::CHECK_BOX }, { "natn", NEEDS::CLICKABLE_LABEL }, { "clbj", NEEDS::POPUP_BUTTON },
        { "natj", NEEDS::POPUP_BUTTON }, { "cjjv", NEEDS::CHECK_BOX }, { "cljj", NEEDS::CLICKABLE_LABEL },
        { "cjsv", NEEDS::CHECK_BOX }, { "cljs", NEEDS::CLICKABLE_LABEL }, { "cjev", NEEDS::CHECK_BOX },
        { "clje", NEEDS::CLICKABLE_LABEL }, { "njjv", NEEDS::CHECK_BOX }, { "ntjj", NEEDS::CLICKABLE_LABEL },
        { "njsv", NEEDS::CHECK_BOX }, { "ntjs", NEEDS::CLICKABLE_LABEL }, { "njev", NEEDS::CHECK_BOX },
        { "ntje", NEEDS::CLICKABLE_LABEL }, { "wage", NEEDS::EDIT_BOX }, { "natw", NEEDS::EDIT_BOX },
        { "futi", NEEDS::CHECK_BOX }, { "mrgb", NEEDS::ANY }, { "mire", NEEDS::EDIT_BOX },
        { "coow", NEEDS::CLICKABLE_LABEL }, { "coov", NEEDS::CHECK_BOX } };
    EXPECT_EQ(misfits(*page, needs), "");
    // The job pop-ups 'clbj' and 'natj' are not in this list, because they are held to the page's
    // own choice events below and not to their ids.
    EXPECT_EQ(silent(*page, { "clob", "coob", "ntob", "clbv", "natv", "coov", "cjjv", "cljj", "cjsv", "cljs", "cjev",
                  "clje", "njjv", "ntjj", "njsv", "ntjs", "njev", "ntje", "futi" }),
        "");
    // The job pop-ups answer with the page's job choices.
    EXPECT_EQ(event_of(page->find_child(code_of("clbj")), four_char_code("sele")), PERSON_CONTRACT_PANEL::CLUB_JOB_CHOSEN);
    EXPECT_EQ(event_of(page->find_child(code_of("natj")), four_char_code("sele")), PERSON_CONTRACT_PANEL::NATION_JOB_CHOSEN);
    // Walks the page's own enumeration up to CHILD_COUNT, so a child added there is covered even
    // if the table above was not extended. The index is printed because the loop has no id at
    // hand.
    for (int32_t child = 0; child < PERSON_CONTRACT_PANEL::CHILD_COUNT; ++child)
        EXPECT_NE(page->get_child(PERSON_CONTRACT_PANEL::CHILD(child)), nullptr) << child;
}

TEST(PERSON_PAGE_LAYOUTS, the_set_up_page_holds_every_child_it_looks_up_and_menus_of_the_six_kinds)
{
    LAYOUT_RIG rig;
    auto* page = rig.make<PERSON_CONFIGURATION_PANEL>();
    // Starts with the children that stand alone; the loops below add the rest by class. Their
    // pointers are to string literals, which live as long as the program, so no separate owner is
    // needed.
    std::vector<CHILD_NEED> needs = { { "add ", NEEDS::POPUP_BUTTON }, { "delt", NEEDS::POPUP_BUTTON },
        { "dtip", NEEDS::DATA_ITEM_PANEL }, { "injt", NEEDS::CLICKABLE_LABEL }, { "trfc", NEEDS::CLICKABLE_LABEL },
        { "lonc", NEEDS::CLICKABLE_LABEL }, { "bnty", NEEDS::POPUP_BUTTON }, { "cler", NEEDS::ANY } };
    for (const char* section : { "injy", "cnfd", "trnf", "loan", "ban ", "reti" })
        needs.push_back({ section, NEEDS::CONTAINER });
    for (const char* box : { "itob", "tcob", "lcob", "sijv", "ijsv", "ijev", "injf", "injp", "tfcv", "tfdv", "tedv",
             "lncv", "lnsv", "lnev", "locr", "lffv", "bnev", "rtdv" })
        needs.push_back({ box, NEEDS::CHECK_BOX });
    // Dates are shown on labels that are clicked, so an edit box under one of these ids would be a
    // misfit.
    for (const char* date : { "injs", "inje", "trfd", "tred", "lons", "lone", "bned", "rtda" })
        needs.push_back({ date, NEEDS::CLICKABLE_LABEL });
    for (const char* number : { "injv", "brdc", "fanc", "trff", "trfs", "loff", "losq", "bnmb" })
        needs.push_back({ number, NEEDS::EDIT_BOX });
    EXPECT_EQ(misfits(*page, needs), "");
    // Holds the check boxes and date labels from the loops above, plus 'bnty' and 'cler'. 'bnty'
    // is a pop-up and so is asked for its choice link, the others for their click link.
    EXPECT_EQ(silent(*page, { "itob", "tcob", "lcob", "sijv", "ijsv", "ijev", "injf", "injp", "tfcv", "tfdv",
                  "tedv", "lncv", "lnsv", "lnev", "locr", "lffv", "bnev", "rtdv", "injs", "inje", "trfd", "tred",
                  "lons", "lone", "bned", "rtda", "bnty", "cler" }),
        "");
    // These two pop-ups answer with the page's ADD and REMOVE events, so they are compared here
    // and not listed in `silent`.
    EXPECT_EQ(event_of(page->find_child(code_of("add ")), four_char_code("sele")), PERSON_CONFIGURATION_PANEL::ADD);
    EXPECT_EQ(event_of(page->find_child(code_of("delt")), four_char_code("sele")), PERSON_CONFIGURATION_PANEL::REMOVE);
    // Both menus name the six kinds by their section ids.
    for (const char* menu : { "add ", "delt" }) {
        SCOPED_TRACE(menu);
        const MENU_ITEM_SOURCE* items = dynamic_cast<POPUP_BUTTON*>(page->find_child(code_of(menu)))->get_items();
        ASSERT_NE(items, nullptr);
        // An ASSERT, since the loop below runs to KIND_COUNT and would ask a shorter menu for
        // items it does not have.
        ASSERT_EQ(items->item_count(), PERSON_CONFIGURATION_PANEL::KIND_COUNT);
        // The order counts as well as the ids: item 0 must carry KIND_IDS[0], and so on, so two
        // kinds swapped in a menu fail at both places.
        for (int32_t kind = 0; kind < PERSON_CONFIGURATION_PANEL::KIND_COUNT; ++kind)
            EXPECT_EQ(items->get_item(kind)->get_item_id(), PERSON_CONFIGURATION_PANEL::KIND_IDS[kind]);
    }
    EXPECT_FALSE(page->find_child(code_of("dtip"))->is_visible()) << "the chooser opens on demand";
}

TEST(PERSON_PAGE_LAYOUTS, the_list_pages_hold_their_tables_and_buttons)
{
    LAYOUT_RIG rig;
    auto* relationships = rig.make<RELATIONSHIPS_PANEL>();
    EXPECT_EQ(misfits(*relationships, { { "retb", NEEDS::ANY }, { "add ", NEEDS::ANY }, { "delt", NEEDS::ANY },
                                          { "cler", NEEDS::ANY } }),
        "");
    EXPECT_NE(relationships->get_list(), nullptr);
    // The list sends 'rets' when a row is chosen. The nation, language and history lists below
    // each have an event code of their own, so a link copied from one page's layout to another
    // fails here.
    EXPECT_EQ(event_of(relationships->get_list(), four_char_code("sele")), four_char_code("rets"));
    EXPECT_EQ(silent(*relationships, { "add ", "cler" }), "");
    auto* nations = rig.make<PERSON_PREFERENCE_NATION_PANEL>();
    EXPECT_NE(nations->get_list(), nullptr);
    EXPECT_EQ(event_of(nations->get_list(), four_char_code("sele")), four_char_code("ppts"));
    // The page titles the box 'retb', as every relationships page does.
    EXPECT_EQ(misfits(*nations, { { "retb", NEEDS::ANY }, { "delt", NEEDS::ANY }, { "cler", NEEDS::ANY } }), "");
    auto* languages = rig.make<PERSON_ATTRIBUTE_LANGUAGES_PANEL>();
    EXPECT_NE(languages->get_list(), nullptr);
    EXPECT_EQ(event_of(languages->get_list(), four_char_code("sele")), four_char_code("plts"));
    EXPECT_EQ(misfits(*languages, { { "add ", NEEDS::ANY }, { "delt", NEEDS::ANY } }), "");
    auto* moves = rig.make<PERSON_ATTRIBUTES_PLAYING_PREFERRED_MOVE_PANEL>();
    EXPECT_NE(moves->get_table(), nullptr);
    auto* formations = rig.make<PERSON_ATTRIBUTES_FORMATIONS_PANEL>();
    EXPECT_EQ(misfits(*formations, { { "prfo", NEEDS::POPUP_BUTTON }, { "spfo", NEEDS::POPUP_BUTTON },
                                       { "defo", NEEDS::POPUP_BUTTON }, { "atfo", NEEDS::POPUP_BUTTON } }),
        "");
    EXPECT_EQ(silent(*formations, { "prfo", "spfo", "defo", "atfo" }), "");
    auto* history = rig.make<PERSON_HISTORY_PANEL>();
    // An ASSERT, because the next lines read through the table.
    ASSERT_NE(history->get_table(), nullptr);
    // Ties the number of columns in the layout to the page's own count, so a column added to only
    // one of them fails.
    EXPECT_EQ(history->get_table()->get_column_count(), PERSON_HISTORY_PANEL::COLUMN_COUNT);
    EXPECT_EQ(event_of(history->get_table(), four_char_code("sele")), four_char_code("phts"));
    EXPECT_EQ(misfits(*history, { { "add ", NEEDS::ANY }, { "delt", NEEDS::ANY }, { "cler", NEEDS::ANY } }), "");
    // Remove sends 'remv', not its own id 'delt'. `silent` would report it, which is why it is
    // missing from the list below.
    EXPECT_EQ(event_of(history->find_child(code_of("delt")), four_char_code("clke")), four_char_code("remv"));
    EXPECT_EQ(silent(*history, { "add ", "cler" }), "");
}

TEST(PERSON_PAGE_LAYOUTS, the_preference_tree_holds_four_relationship_pages_and_the_nations)
{
    LAYOUT_RIG rig;
    auto* tree_page = rig.make<PERSON_PREFERENCES_PANEL>();
    auto* tree = dynamic_cast<TREE_MENU*>(tree_page->find_child(code_of("tree")));
    ASSERT_NE(tree, nullptr);
    struct PAGE {
        const char* id;
        const char* relationship_type;
    };
    // The four pages share one class and differ by the relationship type set in the layout. The
    // class alone could not tell favourite clubs from disliked ones, so the type text is compared
    // for each id.
    const PAGE pages[] = { { "ppfc", "favourite_club" }, { "ppdc", "disliked_club" }, { "ppfs", "favourite_staff" },
        { "ppds", "disliked_staff" } };
    for (const PAGE& page : pages) {
        SCOPED_TRACE(page.id);
        auto* found = dynamic_cast<RELATIONSHIPS_PANEL*>(tree_page->find_child(code_of(page.id)));
        // Ends the whole test, not just this turn of the loop, so the pages after a missing one
        // are not looked at in that run.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(plain_text(found->get_property_value(RELATIONSHIPS_PANEL::RELATIONSHIP_TYPE).as_string()),
            page.relationship_type);
        EXPECT_EQ(found->get_owner_type(), 0);
        // The page and its tree entry are separate parts of the layout tied by the same id. Either
        // can be missing without the other, so both are checked.
        EXPECT_TRUE(has_entry(*tree->get_contents(), code_of(page.id)));
    }
    // The nations have a page class of their own and no relationship type to compare, so they
    // stand outside the table.
    EXPECT_NE(dynamic_cast<PERSON_PREFERENCE_NATION_PANEL*>(tree_page->find_child(code_of("ppon"))), nullptr);
    EXPECT_TRUE(has_entry(*tree->get_contents(), code_of("ppon")));
}

TEST(PERSON_PAGE_LAYOUTS, the_tree_and_the_record_panel_hold_their_pages)
{
    LAYOUT_RIG rig;
    auto* tree_page = rig.make<PERSON_ATTRIBUTES_PANEL>();
    auto* tree = dynamic_cast<TREE_MENU*>(tree_page->find_child(code_of("tree")));
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(tree->get_contents(), nullptr);
    struct PAGE {
        const char* id;
        // A reference to the class's static function, called only when the page is compared, so
        // one table can hold pages of ten different classes.
        const PERSISTENT_CLASS_INFO& (*class_info)();
    };
    const PAGE pages[] = { { "mntl", PERSON_ATTRIBUTES_MENTAL_PANEL::class_info },
        { "rept", PERSON_ATTRIBUTES_REPUTATION_PANEL::class_info },
        { "posn", PERSON_ATTRIBUTES_POSITION_PANEL::class_info },
        { "tchp", PERSON_ATTRIBUTES_PLAYING_TECHICAL_PANEL::class_info },
        { "nonp", PERSON_ATTRIBUTES_PLAYING_NON_TECHICAL_PANEL::class_info },
        { "coat", PERSON_ATTRIBUTES_COACHING_PANEL::class_info },
        { "offc", PERSON_ATTRIBUTES_OFFICIAL_PANEL::class_info },
        { "lang", PERSON_ATTRIBUTE_LANGUAGES_PANEL::class_info },
        { "form", PERSON_ATTRIBUTES_FORMATIONS_PANEL::class_info },
        { "prmo", PERSON_ATTRIBUTES_PLAYING_PREFERRED_MOVE_PANEL::class_info } };
    for (const PAGE& page : pages) {
        SCOPED_TRACE(page.id);
        WIDGET* found = tree_page->find_child(code_of(page.id));
        ASSERT_NE(found, nullptr);
        // Compares the addresses of the class descriptions, which asks for exactly this class. A
        // dynamic_cast would also accept a page derived from it.
        EXPECT_EQ(&found->get_class_info(), &page.class_info());
        EXPECT_TRUE(has_entry(*tree->get_contents(), code_of(page.id)));
    }

    auto* panel = rig.make<PERSON_PANEL>();
    EXPECT_EQ(panel->get_property_value(four_char_code("asub")).as_unsigned_long(), four_char_code("pags"));
    // The first page is named by id only, so the next line checks that a detail page really stands
    // under that id.
    EXPECT_EQ(panel->get_property_value(PERSON_PANEL::FIRST_PAGE).as_unsigned_long(), PERSON_PANEL::DETAIL_PAGE);
    EXPECT_NE(dynamic_cast<PERSON_DETAIL_PANEL*>(panel->find_child(PERSON_PANEL::DETAIL_PAGE)), nullptr);
    EXPECT_NE(dynamic_cast<PERSON_ATTRIBUTES_PANEL*>(panel->find_child(four_char_code("attr"))), nullptr);
    EXPECT_NE(dynamic_cast<PERSON_HISTORY_PANEL*>(panel->find_child(four_char_code("hist"))), nullptr);
    EXPECT_NE(dynamic_cast<ID_TITLED_BOX*>(panel->find_child(EDITOR_PANEL::HEADING)), nullptr);
    // The page menu, built before the panel shows its first page, names
    // every page.
    MENU_ITEM_SOURCE* screen_menu = new MENU_ITEM_SOURCE;
    // The test holds its own reference while the panel fills the menu, and gives it back on the
    // last line, after the submenu has been read.
    screen_menu->add_reference();
    MENU_ITEM_SOURCE* page_menu = screen_menu->add_submenu(STRING("People"), four_char_code("prsp"));
    ASSERT_TRUE(panel->build_page_menu(screen_menu, page_menu));
    const char* const names[] = { "Details", "Contract", "Set-up", "History", "Attributes", "Preferences" };
    // Asserted before the loop, which runs to the menu's count and indexes `names` with it: a
    // seventh item would read past the array. The names are compared in menu order.
    ASSERT_EQ(page_menu->item_count(), int32_t(std::size(names)));
    for (int32_t i = 0; i < page_menu->item_count(); ++i)
        EXPECT_EQ(plain_text(page_menu->get_item(i)->get_text()), names[i]);
    screen_menu->release();
}
