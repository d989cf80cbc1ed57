// The bases every record panel is built on, with test panels of the tests'
// own, and the helpers the panels call.
#include "database/code/data_item_list.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/panel_framework/editor_panel.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/tests/editor_test_support.h"
#include "database/editor/tests/record_panel_test_support.h"
#include "database/editor/widgets/editor_titled_boxes.h"
#include "tqos/properties/event.h"
#include "ui/controls/label.h"
#include "ui/controls/menu_item.h"
#include "ui/screens/screen.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The tests and the test panel ask for the city list under this one tag, so they get the same list
// back: a panel that drops its list and fetches again is expected to hold the pointer it had
// before.
constexpr uint32_t LIST_TAG = four_char_code("ptdl");

// A detail page that notes the records it is given.
class TEST_DETAIL_PANEL : public EDITOR_DATA_PANEL {
public:
    explicit TEST_DETAIL_PANEL(uint32_t id) { set_id(id); }
    bool set_record(const TYPED_VALUE& record) override
    {
        // Only the address is kept and it is not read through, so a test may pass the address of a
        // local. A value that holds no pointer is noted as null.
        records.push_back(record.as_pointer());
        return true;
    }
    void get_layout_name(TYPED_VALUE& out) const override { out = TYPED_VALUE("test detail"); }
    bool on_widget_message(uint32_t, EVENT&) override { return true; }

    std::vector<void*> records;
};

// A record-type page over the city list that notes what it is asked, and
// the titles that reach it.
class TEST_RECORD_PANEL : public STUB_RECORD_PANEL {
public:
    // The default id matters to the select link test, which expects the link to aim at 'tstp'.
    // Tests with two panels pass another id to tell them apart.
    explicit TEST_RECORD_PANEL(uint32_t id = four_char_code("tstp"))
        : STUB_RECORD_PANEL("test record")
    {
        set_id(id);
    }
    void get_item_list(DATA_ITEM_LIST*& out) override
    {
        // Counted before the lookup, so a test can tell a list that was kept from one that was
        // fetched again, even when both calls give the same pointer.
        ++lists_fetched;
        out = DATABASE_EDITOR::get_item_list(RECORD_TYPE_CITY, LIST_TAG);
    }
    bool select_record(int32_t table_index) override
    {
        // Notes the table index and does nothing else, so the list's current entry stays where the
        // test put it.
        selected.push_back(table_index);
        return true;
    }
    void set_title(STRING title) override
    {
        // The title is noted as it arrives, before the base adds the panel's own prefix to the
        // heading: titles holds "Aldbury" where the heading reads "Cities: Aldbury".
        titles.push_back(plain_text(title));
        EDITOR_PANEL::set_title(title);
    }

    std::vector<int32_t> selected;
    std::vector<std::string> titles;
    int32_t lists_fetched = 0;
};

// Notes the messages a record list is given.
class TEST_DATA_ITEM_PANEL : public DATA_ITEM_PANEL {
public:
    bool handle_message(uint32_t id, EVENT& event) override
    {
        // Reads the table index and the record type out of the update message. The message then
        // goes on to the base as well, so the panel under test still handles it as it would
        // without this class.
        if (id == four_char_code("dtiu"))
            updates.push_back({ event.get(four_char_code("indx")).as_long(), event.get(four_char_code("type")).as_long() });
        return DATA_ITEM_PANEL::handle_message(id, event);
    }
    std::vector<std::pair<int32_t, int32_t>> updates;
};

// The container comes from new and has no owner until it is handed to add, so each call belongs
// inside one.
CONTAINER* group(uint32_t id = WIDGET::NO_ID)
{
    CONTAINER* made = new CONTAINER;
    made->set_id(id);
    return made;
}

// Returns the child as its own type, not as a widget, so a test can create, attach and keep a
// pointer in one expression, and can nest the calls to build a branch. Children keep the order in
// which they are added, which the menu test relies on.
template <typename CHILD>
CHILD* add(CONTAINER* parent, CHILD* child)
{
    parent->add_child(child, false, -1);
    return child;
}

} // namespace

TEST(EDITOR_PANEL, gives_the_record_to_every_visible_page_below_it)
{
    TEST_RECORD_PANEL panel;
    CONTAINER* pages = add(&panel, group());
    TEST_DETAIL_PANEL* shown = add(pages, new TEST_DETAIL_PANEL(four_char_code("show")));
    TEST_DETAIL_PANEL* hidden = add(pages, new TEST_DETAIL_PANEL(four_char_code("hide")));
    // Hidden before the record is set, since that is when the pages are visited. The page stays in
    // the tree, so only its visibility can explain why it gets nothing.
    hidden->hide_now();
    CONTAINER* deeper = add(pages, group());
    TEST_DETAIL_PANEL* nested = add(deeper, new TEST_DETAIL_PANEL(four_char_code("nest")));
    // Any address will do for a record here, as the pages compare pointers and do not look behind
    // them.
    int marker = 0;
    panel.set_record(TYPED_VALUE(static_cast<const void*>(&marker)));
    // Comparing the whole vector also shows that the page was told once, not once for each
    // container on the way down.
    EXPECT_EQ(shown->records, (std::vector<void*> { &marker }));
    EXPECT_EQ(nested->records, (std::vector<void*> { &marker }));
    EXPECT_TRUE(hidden->records.empty());
    // A value that is no pointer stands for no record.
    panel.set_record(TYPED_VALUE(int32_t(0)));
    EXPECT_EQ(shown->records.back(), nullptr);
}

TEST(EDITOR_PANEL, disables_its_children_two_levels_down)
{
    TEST_RECORD_PANEL panel;
    // The tree has three levels: direct and section, then inner and field inside section, then
    // deep inside inner. The call sets the second level only, so direct has to stay enabled
    // although it is a plain label like field.
    LABEL* direct = add(&panel, new LABEL);
    CONTAINER* section = add(&panel, group());
    CONTAINER* inner = add(section, group());
    LABEL* field = add(section, new LABEL);
    LABEL* deep = add(inner, new LABEL);
    panel.set_children_disabled(true);
    EXPECT_FALSE(field->is_enabled());
    EXPECT_FALSE(inner->is_enabled());
    EXPECT_TRUE(direct->is_enabled());
    EXPECT_TRUE(section->is_enabled());
    // Deeper widgets follow their containers.
    EXPECT_FALSE(deep->is_enabled());
    panel.set_children_disabled(false);
    EXPECT_TRUE(field->is_enabled());
    EXPECT_TRUE(inner->is_enabled());
}

TEST(EDITOR_PANEL, titles_its_heading_and_detail_pages_title_it_from_below)
{
    TEST_RECORD_PANEL panel;
    // This title is the fixed first part of the heading. set_title joins the record's name to it
    // with a colon and a space, giving "Cities: Aldbury".
    panel.set_property(four_char_code("titl"), TYPED_VALUE("Cities"));
    ID_TITLED_BOX* heading = add(&panel, new ID_TITLED_BOX);
    // The panel finds its heading by this id, so the box needs it before the first set_title.
    heading->set_id(EDITOR_PANEL::HEADING);
    panel.set_title(STRING("Aldbury"));
    EXPECT_EQ(plain_text(heading->get_property_value(four_char_code("titl")).as_string()), "Cities: Aldbury");
    panel.set_title_id(1234);
    EXPECT_EQ(heading->get_title_id(), 1234u);
    EXPECT_EQ(panel.get_property_value(four_char_code("file")).as_string(), STRING("test record"));

    // A page inside a group of the panel reaches it; a page that is the
    // panel's own child looks past it, and finds nobody.
    CONTAINER* section = add(&panel, group());
    TEST_DETAIL_PANEL* inner = add(section, new TEST_DETAIL_PANEL(four_char_code("innr")));
    TEST_DETAIL_PANEL* direct = add(&panel, new TEST_DETAIL_PANEL(four_char_code("drct")));
    // Drops the "Aldbury" noted above, so that what follows shows only titles sent from the pages.
    panel.titles.clear();
    // The search for a panel starts above the page's parent. The parent here is section, so the
    // next one up is panel; for direct the parent is panel itself, which is skipped.
    inner->set_title(STRING("Bexley"));
    // The title id takes the same way up, but the panel's notes hold texts only, so it is checked
    // on the heading.
    inner->set_title_id(77);
    EXPECT_EQ(panel.titles, (std::vector<std::string> { "Bexley" }));
    EXPECT_EQ(heading->get_title_id(), 77u);
    direct->set_title(STRING("Crawley"));
    EXPECT_EQ(panel.titles, (std::vector<std::string> { "Bexley" }));

    // One level further out there is a panel to find.
    TEST_RECORD_PANEL outer(four_char_code("outr"));
    CONTAINER* holder = add(&outer, group());
    // Now direct sits below panel, holder and outer. The search skips panel as before, passes
    // holder, which is no panel, and stops at outer.
    holder->add_child(&panel, false, -1);
    direct->set_title(STRING("Dorking"));
    EXPECT_EQ(outer.titles, (std::vector<std::string> { "Dorking" }));
    // Both panels are locals and outer, declared later, is destroyed first. Taking panel out of
    // holder beforehand keeps it from being torn down with a tree that did not allocate it.
    holder->remove_child(holder->index_of_child(&panel), false);
}

TEST(EDITOR_PANEL, lists_its_visible_pages_in_a_menu)
{
    TEST_RECORD_PANEL panel;
    MENU_ITEM_SOURCE_REF submenu(new MENU_ITEM_SOURCE);
    // The menu is built in steps that can each fail: the panel needs 'asub', a container with the
    // id it names, and a menu to fill. Each missing piece gives false.
    EXPECT_FALSE(panel.build_page_menu(nullptr, submenu.get())) << "no 'asub'";
    panel.set_property(four_char_code("asub"), TYPED_VALUE(four_char_code("pgs ")));
    EXPECT_FALSE(panel.build_page_menu(nullptr, submenu.get())) << "no such container";
    CONTAINER* pages = add(&panel, group(four_char_code("pgs ")));
    // The id and the name of a page are the same four letters, so an item can be checked by its id
    // and by its text against one row.
    const std::pair<uint32_t, const char*> names[] = { { four_char_code("bio "), "bio " },
        { four_char_code("cont"), "cont" }, { four_char_code("hist"), "hist" } };
    for (const auto& [id, name] : names) {
        CONTAINER* page = add(pages, group(id));
        page->set_property(four_char_code("name"), TYPED_VALUE(name));
    }
    // Hiding the middle page shows that hidden pages are left out without a gap: 'hist' moves from
    // place 2 among the children to item 1 in the menu.
    pages->child_at(1)->hide_now();
    EXPECT_FALSE(panel.build_page_menu(nullptr, nullptr));
    ASSERT_TRUE(panel.build_page_menu(nullptr, submenu.get()));
    ASSERT_EQ(submenu->item_count(), 2);
    EXPECT_EQ(submenu->get_item(0)->get_item_id(), four_char_code("bio "));
    EXPECT_EQ(submenu->get_item(1)->get_item_id(), four_char_code("hist"));
    EXPECT_EQ(plain_text(submenu->get_item(1)->get_text()), "hist");
    EXPECT_EQ(submenu->get_item(1)->get(four_char_code("sele")).as_unsigned_long(), four_char_code("SUBO"));
}

TEST(EDITOR_PANEL, selects_the_record_the_list_names_through_its_select_link)
{
    TEST_RECORD_PANEL panel;
    // The select link is looked at only after 'init' has been handled, and without a target of its
    // own it aims at the panel's id.
    EVENT init(four_char_code("init"), 0);
    panel.handle_event(init);
    ASSERT_NE(panel.get_select_event(), nullptr);
    EXPECT_EQ(panel.get_select_event()->get_id(), EDITOR_PANEL::SELECT_RECORD);
    EXPECT_EQ(panel.get_select_event()->get(EVENT::CODE_TARGET).as_unsigned_long(), four_char_code("tstp"));
    TYPED_VALUE link;
    ASSERT_TRUE(panel.get_property(four_char_code("sele"), link));
    EXPECT_EQ(link.as_property_list().get(four_char_code("evid")).as_unsigned_long(), EDITOR_PANEL::SELECT_RECORD);
    // The return value says that the panel knows the property, not that there is a value in it.
    TYPED_VALUE none;
    EXPECT_TRUE(panel.get_property(four_char_code("dcle"), none)) << "answered when empty too";

    // The event carries the table index in 'slct', and the panel hands it to select_record, so 6
    // arrives there unchanged.
    EVENT select(EDITOR_PANEL::SELECT_RECORD, 0);
    select.set(four_char_code("slct"), TYPED_VALUE(int32_t(6)));
    EXPECT_TRUE(panel.handle_event(select));
    EXPECT_EQ(panel.selected, (std::vector<int32_t> { 6 }));

    // A description aims the link elsewhere.
    panel.set_property(four_char_code("evtf"), TYPED_VALUE(four_char_code("scrn")));
    EXPECT_EQ(panel.get_select_event()->get(EVENT::CODE_TARGET).as_unsigned_long(), four_char_code("scrn"));
}

TEST(EDITOR_PANEL, fetches_its_list_once_and_gives_it_a_current_entry)
{
    EDITOR_WORLD world;
    world.add_city(10);
    world.add_city(20);
    TEST_RECORD_PANEL panel;
    DATA_ITEM_LIST* list = panel.get_panel_data_item_list();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->get_current(), 0);
    EXPECT_EQ(panel.get_record_type(), RECORD_TYPE_CITY);
    // Moves off entry 0, which the first call chose. If the second call chose a current entry
    // again, the 1 would be lost and the user's place in the list with it.
    list->set_current(1);
    EXPECT_EQ(panel.get_panel_data_item_list(), list);
    EXPECT_EQ(list->get_current(), 1);
    EXPECT_EQ(panel.lists_fetched, 1);
    // Dropping the list makes the panel forget it, not destroy it: the next call fetches again,
    // raising the count to 2, and gets the same list.
    panel.drop_item_list();
    EXPECT_EQ(panel.get_panel_data_item_list(), list);
    EXPECT_EQ(panel.lists_fetched, 2);
}

TEST(EDITOR_DATA_PANEL, tells_the_record_lists_of_a_changed_record)
{
    EDITOR_WORLD world;
    CITY* city = world.add_city(10);
    SCREEN screen;
    // The page and the record list sit in separate branches that meet only at the screen, so the
    // notice has to go by way of the current screen to reach the list.
    set_current_screen(&screen);
    TEST_RECORD_PANEL* panel = add(&screen, new TEST_RECORD_PANEL);
    CONTAINER* section = add(panel, group());
    TEST_DETAIL_PANEL* page = add(section, new TEST_DETAIL_PANEL(four_char_code("page")));
    TEST_DATA_ITEM_PANEL* list = add(add(&screen, group()), new TEST_DATA_ITEM_PANEL);
    page->notify_record_changed(city);
    // A null record sends nothing, which is why one update is expected after two calls. Its 0 is
    // the place of the only city in the table.
    page->notify_record_changed(nullptr);
    EXPECT_EQ(list->updates, (std::vector<std::pair<int32_t, int32_t>> { { 0, RECORD_TYPE_CITY } }));
    // The screen is a local, so the global pointer to it has to be cleared before the test ends,
    // or later tests would find a dead screen.
    set_current_screen(nullptr);
}

TEST(DATA_ITEM_PANEL, keeps_the_list_it_is_given_until_told_to_forget_it)
{
    EDITOR_WORLD world;
    DATA_ITEM_LIST* list = DATABASE_EDITOR::get_item_list(RECORD_TYPE_CITY, LIST_TAG);
    DATA_ITEM_PANEL panel;
    // Null is refused as a way to clear the list; the FORGET_LIST event below does that.
    EXPECT_FALSE(panel.set_data_item_list(nullptr));
    EXPECT_TRUE(panel.set_data_item_list(list));
    EXPECT_EQ(panel.get_data_item_list(), list);
    EVENT forget(DATA_ITEM_PANEL::FORGET_LIST, 0);
    EXPECT_TRUE(panel.handle_event(forget));
    EXPECT_EQ(panel.get_data_item_list(), nullptr);
}

// [SECTION] The helpers of the record panels

TEST(PANEL_HELPERS, refresh_texts_unless_they_show_the_number_itself)
{
    // One row is a text already shown, the number to show and the text expected afterwards.
    struct CASE {
        const char* what;
        const char* shown;
        int32_t number;
        WHEN_EMPTY when_empty;
        const char* after;
    };
    // The shown text is compared with the number's own spelling, not read as a number: "012" reads
    // as 12 but still becomes "12". The one exception is 0 on an empty text, which stays empty
    // with LEAVE_EMPTY.
    const CASE cases[] = {
        { "0 on an empty text, left empty", "", 0, WHEN_EMPTY::LEAVE_EMPTY, "" },
        { "0 on an empty text, written", "", 0, WHEN_EMPTY::WRITE, "0" },
        { "another number on an empty text", "", 12, WHEN_EMPTY::LEAVE_EMPTY, "12" },
        { "the same number", "12", 12, WHEN_EMPTY::WRITE, "12" },
        // A text that merely reads as the number gives way to it: it was
        // refused, or stored as the number.
        { "the same number, differently spaced", " 12", 12, WHEN_EMPTY::WRITE, "12" },
        { "the same number and a blank", "12 ", 12, WHEN_EMPTY::LEAVE_EMPTY, "12" },
        { "the same number and more", "12-3", 12, WHEN_EMPTY::LEAVE_EMPTY, "12" },
        { "the same number with a nought before it", "012", 12, WHEN_EMPTY::LEAVE_EMPTY, "12" },
        { "another number", "12", 13, WHEN_EMPTY::LEAVE_EMPTY, "13" },
        { "a negative number", "5", -5, WHEN_EMPTY::LEAVE_EMPTY, "-5" },
        { "0 over 0", "0", 0, WHEN_EMPTY::WRITE, "0" },
        // Letters are no number at all: the number replaces them, 0 too.
        { "0 over letters", "abc", 0, WHEN_EMPTY::LEAVE_EMPTY, "0" },
        { "a number over letters", "n/a", 7, WHEN_EMPTY::LEAVE_EMPTY, "7" },
        { "a number over a text that holds one", "7 goals", 7, WHEN_EMPTY::LEAVE_EMPTY, "7" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        LABEL label;
        label.set_property(four_char_code("text"), TYPED_VALUE(c.shown));
        // True means that the widget can show a text, not that the text changed, so rows that
        // leave it alone expect true as well.
        EXPECT_TRUE(set_widget_number_text(&label, c.number, c.when_empty));
        EXPECT_EQ(plain_text(label.get_text()), c.after);
    }
    LABEL label;
    EXPECT_TRUE(set_widget_text(&label, STRING("Aldbury")));
    EXPECT_TRUE(set_widget_text(&label, STRING("Aldbury")));
    EXPECT_EQ(plain_text(label.get_text()), "Aldbury");
    EXPECT_FALSE(set_widget_text(nullptr, STRING("x")));
    EXPECT_FALSE(set_widget_number_text(nullptr, 1, WHEN_EMPTY::WRITE));
    // A widget without a text.
    CONTAINER plain;
    EXPECT_FALSE(set_widget_text(&plain, STRING("x")));
    EXPECT_FALSE(set_widget_number_text(&plain, 1, WHEN_EMPTY::WRITE));
}

TEST(PANEL_HELPERS, select_in_a_list_and_answer_the_choosers_selection)
{
    EDITOR_WORLD world;
    CITY* city = world.add_city(10);
    world.add_city(20);
    DATA_ITEM_LIST* list = DATABASE_EDITOR::get_item_list(RECORD_TYPE_CITY, LIST_TAG);
    ASSERT_NE(list, nullptr);
    LABEL chooser;
    struct CASE {
        const char* what;
        DATA_ITEM_LIST* list;
        int32_t index;
        WIDGET* chooser;
        bool selected;
        bool answer;
        int32_t current;
    };
    // The rows share one list and run in order, so each starts from the current entry the row
    // before left. Row one moves it to 1 and row two back to 0. The last row gives index 1 without
    // a chooser and expects 0 still, so the list is not moved at all in that case.
    const CASE cases[] = {
        { "an index", list, 1, &chooser, false, false, 1 },
        { "the chooser's selection is answered", list, 0, &chooser, true, true, 0 },
        { "-1 leaves the current entry", list, -1, &chooser, true, true, 0 },
        { "no list", nullptr, 1, &chooser, true, false, 0 },
        { "no chooser", list, 1, nullptr, true, false, 0 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        chooser.set_property(four_char_code("sltd"), TYPED_VALUE(c.selected));
        EXPECT_EQ(select_index_in_list(c.list, c.index, c.chooser), c.answer);
        EXPECT_EQ(list->get_current(), c.current);
    }
    // Starts on the other entry, so that choosing the first city is a visible move from 1 to 0.
    list->set_current(1);
    EXPECT_TRUE(select_record_in_list(list, city, &chooser));
    EXPECT_EQ(list->get_current(), 0);
    // A null record acts like index -1: the current entry stays and the chooser's selection, still
    // true from the last row, is answered.
    EXPECT_TRUE(select_record_in_list(list, nullptr, &chooser));
    EXPECT_EQ(list->get_current(), 0);
}

TEST(PANEL_HELPERS, hyperlinks_and_filters_go_to_the_screen)
{
    std::vector<EVENT> seen;
    // Stands at the top of the tree and takes the two messages as they come up from the label. It
    // stores the events themselves, so their values can be read after the senders have returned.
    struct CATCHER : CONTAINER {
        std::vector<EVENT>* seen = nullptr;
        bool handle_message(uint32_t id, EVENT& event) override
        {
            if (id == four_char_code("hypr") || id == four_char_code("FILT")) {
                seen->push_back(event);
                return true;
            }
            return CONTAINER::handle_message(id, event);
        }
    } catcher;
    catcher.seen = &seen;
    LABEL* sender = add(&catcher, new LABEL);
    EXPECT_TRUE(send_hyperlink_event(sender, four_char_code("clbp"), 4));
    // The filter's address is only carried in the event and compared at the end, so an int can
    // take its place.
    int filter = 0;
    EXPECT_TRUE(send_filter_event(sender, four_char_code("prsp"), reinterpret_cast<FILTER*>(&filter)));
    EXPECT_FALSE(send_hyperlink_event(nullptr, four_char_code("clbp"), 4));
    // Two and not three: the call without a sender returns false and sends nothing.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].get(four_char_code("targ")).as_unsigned_long(), four_char_code("clbp"));
    EXPECT_EQ(seen[0].get(four_char_code("slct")).as_long(), 4);
    EXPECT_EQ(seen[0].get(EVENT::CODE_TARGET).as_unsigned_long(), EVENT::TARGET_SCREEN);
    EXPECT_EQ(seen[1].get(four_char_code("targ")).as_unsigned_long(), four_char_code("prsp"));
    EXPECT_EQ(seen[1].get(four_char_code("filt")).as_pointer(), &filter);
}
