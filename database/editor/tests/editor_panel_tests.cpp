// The editor screen's panels on the default skin's layouts: the progress
// panel, the menu bar and the record list.
#include "database/code/data_item_list.h"
#include "database/code/database.h"
#include "database/code/files/database_reader.h"
#include "database/code/record_types.h"
#include "database/editor/database_editor.h"
#include "database/editor/filters/record_filters.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/screens/editor_menubar_panel.h"
#include "database/editor/screens/editor_screen.h"
#include "database/editor/screens/progress_panel.h"
#include "database/editor/tests/editor_screen_test_support.h"
#include "tqos/properties/event.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/popup_button.h"
#include "ui/controls/progress_bar.h"
#include "ui/controls/table.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds a report from pairs of a four-character code and a value, so that each case below can be
// written in one expression. Called with no pairs it would give the empty list, which the panel
// takes as the order to hide.
PROPERTY_VALUE_LIST progress(std::initializer_list<std::pair<const char*, TYPED_VALUE>> entries)
{
    PROPERTY_VALUE_LIST list;
    for (const auto& [code, value] : entries)
        list.set(code_of(code), value);
    return list;
}

} // namespace

// [SECTION] PROGRESS_PANEL

TEST(PROGRESS_PANEL, applies_the_first_kind_of_entry_a_report_holds)
{
    // The editor screen's own.
    EDITOR_SCREEN_RIG rig([] { return new EDITOR_SCREEN; });
    // The panel is looked up in the screen by its code rather than built here, so it comes with
    // the screen's own layout. The cast gives null for a missing child or one of another type, and
    // the assertion then ends the test before the pointer is used.
    auto* found = dynamic_cast<PROGRESS_PANEL*>(rig.current()->find_child(PROGRESS_PANEL::PROGRESS));
    ASSERT_NE(found, nullptr);
    PROGRESS_PANEL& panel = *found;
    EXPECT_FALSE(panel.is_visible()) << "hidden until a pass reports";
    WIDGET* box = panel.find_child(PROGRESS_PANEL::BOX);
    WIDGET* line = panel.find_child(PROGRESS_PANEL::STEP_TEXT);
    auto* bar = dynamic_cast<PROGRESS_BAR*>(panel.find_child(PROGRESS_PANEL::BAR));
    ASSERT_TRUE(box && line && bar);
    // Both lambdas read the widget's property anew on each call, so one pair serves all the cases
    // and sees what the latest report left behind.
    const auto title = [&] { return plain_text(box->get_property_value(code_of("titl")).as_string()); };
    const auto text = [&] { return plain_text(line->get_property_value(code_of("text")).as_string()); };

    struct CASE {
        const char* what;
        PROPERTY_VALUE_LIST report;
        bool visible;
        const char* title;
        const char* text;
        int32_t value;
        int32_t maximum;
    };
    // The cases run in order on one panel, and each expects the state the one before it left. The
    // bar goes 0, 2, then 3 by the step of -1, and stays at 3 on the next step because the maximum
    // is 3. A case moved or put in between changes what the later ones must expect. A report with
    // a 'type' starts afresh: the last case gives no 'maxv', so value and maximum are both 0, not
    // the 0 and 4 of the save.
    const CASE cases[] = {
        { "a load opens", progress({ { "type", TYPED_VALUE(int32_t(1)) }, { "text", TYPED_VALUE("Reading") },
                              { "maxv", TYPED_VALUE(int32_t(3)) }, { "valu", TYPED_VALUE(int32_t(0)) } }),
            true, "Loading Database", "Reading", 0, 3 },
        { "a value and a text move only the bar",
            progress({ { "valu", TYPED_VALUE(int32_t(2)) }, { "text", TYPED_VALUE("Ignored") } }), true,
            "Loading Database", "Reading", 2, 3 },
        { "one step on", progress({ { "valu", TYPED_VALUE(int32_t(-1)) } }), true, "Loading Database", "Reading", 3,
            3 },
        { "a step at the maximum stays there", progress({ { "valu", TYPED_VALUE(int32_t(-1)) } }), true,
            "Loading Database", "Reading", 3, 3 },
        { "a text alone", progress({ { "text", TYPED_VALUE("Sorting") } }), true, "Loading Database", "Sorting", 3,
            3 },
        { "the empty report hides", PROPERTY_VALUE_LIST(), false, "Loading Database", "Sorting", 3, 3 },
        { "hidden, a value still reaches the bar", progress({ { "maxv", TYPED_VALUE(int32_t(9)) } }), false,
            "Loading Database", "Sorting", 3, 9 },
        { "a save", progress({ { "type", TYPED_VALUE(int32_t(0)) }, { "maxv", TYPED_VALUE(int32_t(4)) } }), true,
            "Saving Database", "", 0, 4 },
        { "any other operation", progress({ { "type", TYPED_VALUE(int32_t(2)) } }), true, "Progress", "", 0, 0 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // The property must be accepted for each report, the empty one and the one sent while the
        // panel is hidden included. The checks below then tell an ignored entry from an applied
        // one.
        EXPECT_TRUE(panel.set_property(PROGRESS_PANEL::PROGRESS, TYPED_VALUE(c.report)));
        EXPECT_EQ(panel.is_visible(), c.visible);
        EXPECT_EQ(title(), c.title);
        EXPECT_EQ(text(), c.text);
        EXPECT_EQ(bar->get_value(), c.value);
        EXPECT_EQ(bar->get_maximum(), c.maximum);
    }
}

// [SECTION] EDITOR_MENUBAR_PANEL

namespace {

// The menu bar on the editor screen, with the globals of an update set on
// the screen and named in the 'updg' event.
struct MENU_BAR_RIG {
    // Null when the button is not a popup or has no item of that code. Callers that use the result
    // directly, as the check of the item's text does, need an item known to be there.
    MENU_ITEM* item(uint32_t button, const char* id) const
    {
        auto* popup = dynamic_cast<POPUP_BUTTON*>(bar()->find_child(button));
        return popup ? popup->find_item(code_of(id)) : nullptr;
    }
    // A missing item reads as false, the same as a flag that is off; a flag expected true also
    // proves that the item was found.
    bool item_flag(uint32_t button, const char* id, const char* property) const
    {
        MENU_ITEM* found = item(button, id);
        return found && found->get(code_of(property)).as_bool();
    }
    bool button_disabled(uint32_t button) const
    {
        // The child is used without a check, so the button must exist in the bar; the test asks
        // only for the File and Edit buttons.
        return bar()->find_child(button)->get_property_value(code_of("disa")).as_bool();
    }
    // Looked up from the current screen on each call, so no pointer is kept. The test asserts once
    // that it is not null before it uses the other helpers, which rely on it.
    EDITOR_MENUBAR_PANEL* bar() const
    {
        return dynamic_cast<EDITOR_MENUBAR_PANEL*>(rig.current()->find_child(code_of("edmb")));
    }
    // Each value goes both to the screen's globals and into the event under the same code, and the
    // bar is called only after the loop. The event thus names what changed while the globals
    // already hold the new values.
    void update(std::initializer_list<std::pair<const char*, TYPED_VALUE>> globals)
    {
        EVENT update(code_of("updg"), 0);
        for (const auto& [name, value] : globals) {
            rig.current()->set_global(code_of(name), value);
            update.set(code_of(name), value);
        }
        bar()->update_menu_bar(update);
    }

    EDITOR_SCREEN_RIG rig { [] { return new EDITOR_SCREEN; } };
};

} // namespace

// One rig serves all the steps, so each update builds on the states left by the last; the order of
// the blocks matters.
TEST(EDITOR_MENUBAR_PANEL, keeps_its_items_in_step_with_the_menu_states)
{
    MENU_BAR_RIG menus;
    ASSERT_NE(menus.bar(), nullptr);
    constexpr uint32_t FILE = EDITOR_MENUBAR_PANEL::FILE_BUTTON;
    constexpr uint32_t EDIT = EDITOR_MENUBAR_PANEL::EDIT_BUTTON;
    // Unloaded (the screen's own states): open on, save off, Edit off.
    EXPECT_FALSE(menus.item_flag(FILE, "dbld", "disa"));
    EXPECT_TRUE(menus.item_flag(FILE, "dbsv", "disa"));
    EXPECT_TRUE(menus.item_flag(FILE, "a100", "disa"));
    EXPECT_FALSE(menus.button_disabled(FILE));
    EXPECT_TRUE(menus.button_disabled(EDIT));

    // After a load: Open off, Save on; the File button stays on.
    menus.rig.world.editor.set_loaded(true);
    // A global holds the "off" state, not the "on" state: 'dbld' true disables Open, and 'dbsv'
    // false enables Save. 'edat' true likewise turns its item off, but by hiding it, and 'addl'
    // carries a text instead of a flag.
    menus.update({ { "dbld", TYPED_VALUE(true) }, { "dbsv", TYPED_VALUE(false) }, { "edun", TYPED_VALUE(false) },
        { "edat", TYPED_VALUE(true) }, { "addl", TYPED_VALUE("Create Cities") } });
    EXPECT_TRUE(menus.item_flag(FILE, "dbld", "disa"));
    EXPECT_FALSE(menus.item_flag(FILE, "dbsv", "disa"));
    EXPECT_FALSE(menus.button_disabled(FILE));
    EXPECT_FALSE(menus.button_disabled(EDIT)) << "undo can be used";
    // Team items hide rather than grey.
    EXPECT_TRUE(menus.item_flag(EDIT, "edat", "hidn"));
    // Checked beside the hidden flag because the same global could have set either one; here it
    // must leave the item ungreyed.
    EXPECT_FALSE(menus.item_flag(EDIT, "edat", "disa"));
    EXPECT_EQ(plain_text(menus.item(EDIT, "edad")->get_text()), "Create Cities");

    // An update naming no File global leaves the File button as it was.
    menus.update({ { "prgp", TYPED_VALUE(int32_t(0)) } });
    EXPECT_FALSE(menus.button_disabled(FILE));
    EXPECT_TRUE(menus.item_flag(FILE, "dbld", "disa"));

    // Without a database the Edit button is off whatever its items say.
    menus.rig.world.editor.set_loaded(false);
    // The same 'edun' value kept the Edit button on while a database was loaded, so the loaded
    // state alone makes the difference here.
    menus.update({ { "edun", TYPED_VALUE(false) } });
    EXPECT_TRUE(menus.button_disabled(EDIT));
}

// [SECTION] DATA_ITEM_PANEL

namespace {

// A record list on a page of its own: the cities of the sample database,
// its select link counted.
struct RECORD_LIST_RIG {
    // The database is loaded before the list is asked for. The counter goes between the panel and
    // the screen as the panel's parent, which is where it hears the links the panel sends; with
    // the panel put straight on the screen, 'selected' would stay empty.
    RECORD_LIST_RIG()
    {
        FOLDER folder(STRING(SAMPLE_DATABASE_FOLDER));
        loaded = DATABASE_READER(rig.world.database).load_folder(folder, true);
        rig.world.editor.set_loaded(loaded);
        list = DATABASE_EDITOR::get_item_list(uint32_t(RECORD_TYPE_CITY), code_of("test"));
        panel = new DATA_ITEM_PANEL;
        panel->set_rectangle(RECTANGLE(0, 0, 260, 400));
        panel->send_event(code_of("new "), 0);
        // The counter keeps a reference to the rig's vector. All members are built before the
        // constructor's body runs, so the vector already exists here although it is declared last.
        counter = new COUNTER(selected);
        counter->set_rectangle(RECTANGLE(0, 0, 300, 400));
        counter->add_child(panel, false, -1);
        rig.current()->add_child(counter, true, -1);
        rig.rig->settle();
    }

    // Notes the select links it hears ('itsl') and the chooser's closing
    // ('dilc', as -1).
    struct COUNTER : CONTAINER {
        explicit COUNTER(std::vector<int32_t>& heard) : heard(heard) { }
        bool handle_message(uint32_t id, EVENT& event) override
        {
            // The -1 stands for the closing in the same vector as the ids, so one comparison
            // checks which messages came, how many and in what order.
            if (id == code_of("dilc")) {
                heard.push_back(-1);
                return true;
            }
            // Other messages go on to the base class, so the counter behaves as a plain container
            // for them.
            if (id != code_of("itsl"))
                return CONTAINER::handle_message(id, event);
            heard.push_back(int32_t(event.get(code_of("slct")).as_unsigned_long()));
            return true;
        }
        std::vector<int32_t>& heard;
    };

    TABLE* table() const { return panel->get_table(); }
    std::string heading() const
    {
        return plain_text(panel->find_child(DATA_ITEM_PANEL::HEADING_BOX)->get_property_value(code_of("titl")).as_string());
    }

    EDITOR_SCREEN_RIG rig { [] { return new EDITOR_SCREEN; } };
    bool loaded = false;
    DATA_ITEM_LIST* list = nullptr;
    DATA_ITEM_PANEL* panel = nullptr;
    COUNTER* counter = nullptr;
    std::vector<int32_t> selected;
};

} // namespace

TEST(DATA_ITEM_PANEL, shows_a_list_quietly_and_sends_its_link_only_for_a_pick)
{
    RECORD_LIST_RIG records;
    ASSERT_TRUE(records.loaded);
    ASSERT_NE(records.list, nullptr);
    // The current entry is set before the list is shown, so the table has to take its selection
    // from the list. Entry 2, counted from 0, must come out as row 2.
    records.list->set_current(records.list->get_or_create_option(2)->id);
    ASSERT_TRUE(records.panel->set_data_item_list(records.list));
    records.rig.rig->settle();
    EXPECT_EQ(records.heading(), "Cities: (24 of 24)");
    EXPECT_EQ(records.table()->get_property_value(code_of("rowc")).as_long(), 24);
    EXPECT_EQ(records.table()->get_first_selected_row(), 2) << "the current entry is selected";
    EXPECT_TRUE(records.selected.empty()) << "showing the list sends nothing";

    // Every refresh is quiet too.
    for (const int32_t type : { -1, RECORD_TYPE_CITY, RECORD_TYPE_CLUB }) {
        // The types cover -1, the list's own type and another type; the vector is checked after
        // the loop and the event that also names a record, so one link from any of them fails the
        // test.
        EVENT update(DATA_ITEM_PANEL::RECORDS_CHANGED, 0);
        update.set(code_of("type"), TYPED_VALUE(type));
        records.panel->handle_message(update.get_id(), update);
    }
    EVENT changed(DATA_ITEM_PANEL::RECORDS_CHANGED, 0);
    changed.set(code_of("type"), TYPED_VALUE(RECORD_TYPE_CITY));
    changed.set(code_of("indx"), TYPED_VALUE(records.list->get_current()));
    records.panel->handle_message(changed.get_id(), changed);
    EXPECT_TRUE(records.selected.empty());

    // The owner's 'slct' sends it, even for an id the list does not hold,
    // which clears the table's selection.
    const int32_t unknown = 9999;
    records.panel->set_property(code_of("slct"), TYPED_VALUE(unknown));
    // The whole vector is compared: it was empty until now, so this also proves that the link went
    // out exactly once.
    EXPECT_EQ(records.selected, std::vector<int32_t>({ unknown }));
    EXPECT_EQ(records.table()->get_first_selected_row(), -1);

    // A row the user picks sends it.
    const int32_t picked = records.list->get_or_create_option(5)->id;
    // Not quiet, so that the table reports the selection as it would a user's pick and the panel
    // passes it on as a link.
    records.table()->select_row(5, /*quiet=*/false);
    // Only the last entry is compared, as the unknown id from the step above is still in the
    // vector.
    EXPECT_EQ(records.selected.back(), picked);
    EXPECT_EQ(records.list->get_current(), picked);
}

TEST(DATA_ITEM_PANEL, typing_changes_the_rule_and_return_rebuilds)
{
    RECORD_LIST_RIG records;
    ASSERT_TRUE(records.panel->set_data_item_list(records.list));
    auto* filter = dynamic_cast<DB_RECORD_FILTER*>(records.list->get_filter());
    ASSERT_NE(filter, nullptr);
    EVENT typed(code_of("fchg"), 0);
    typed.set(code_of("text"), TYPED_VALUE("Port"));
    records.panel->handle_message(typed.get_id(), typed);
    EXPECT_EQ(plain_text(filter->get_name_rule_text()), "Port");
    EXPECT_EQ(plain_text(records.panel->get_property_value(code_of("filt")).as_string()), "Port");
    // The list is not stale after typing nor after Return, so this flag alone does not show a
    // rebuild; the heading and the row count, down from 24 to 1, do.
    EXPECT_FALSE(records.list->is_stale()) << "the rows wait for Return";
    EVENT returned(code_of("fret"), 0);
    records.panel->handle_message(returned.get_id(), returned);
    EXPECT_FALSE(records.list->is_stale()) << "rebuilt";
    EXPECT_EQ(records.heading(), "Cities: (1 of 24)") << "the sample has one city named Port ...";
    EXPECT_EQ(records.table()->get_property_value(code_of("rowc")).as_long(), 1);
}

TEST(DATA_ITEM_PANEL, a_double_click_closes_a_chooser_instead_of_sending_its_link)
{
    RECORD_LIST_RIG records;
    ASSERT_TRUE(records.panel->set_data_item_list(records.list));
    records.panel->set_property(code_of("dcle"), TYPED_VALUE(code_of("itsl")));
    records.panel->set_property(code_of("dcle"), TYPED_VALUE(code_of("itsl")));
    EVENT double_click(code_of("dtid"), 0);
    records.panel->handle_message(double_click.get_id(), double_click);
    // Comparing the whole vector shows one link for one double click, holding the id of the list's
    // current entry.
    EXPECT_EQ(records.selected, std::vector<int32_t>({ records.list->get_current() })) << "a plain list sends it";

    // Emptied so that the next comparison sees the second click alone.
    records.selected.clear();
    records.panel->set_property(code_of("dicb"), TYPED_VALUE(true));
    records.panel->handle_message(double_click.get_id(), double_click);
    // With 'dicb' set, the same event must give the closing and nothing else: a select link sent
    // as well would add a second entry and fail the comparison.
    EXPECT_EQ(records.selected, std::vector<int32_t>({ -1 })) << "a chooser closes";
}
