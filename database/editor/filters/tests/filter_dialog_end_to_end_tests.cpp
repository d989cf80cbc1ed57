// End to end: the record list's filter dialog, the program itself on SDL's
// offscreen driver with synthetic input, on a copy of the sample database.
// On the person list the user opens the filter dialog, adds an Age
// condition At Least 30 from the placeholder row, steps it to 32 with the
// plus button (an age the value list does not offer, which the box shows
// through every later change) and a Club condition through the "Add"
// button, picks the club with the record chooser, and confirms: the
// heading counts what a direct count over the records finds.
// The filter is saved under a name; a second run of the program, on the
// same user folder, offers it in a new dialog's saved filters, and picking
// it filters the list the same way.
#include "database/code/records/people/actual_person.h"
#include "database/code/records/clubs/club.h"
#include "database/code/data_item_list.h"
#include "database/code/database.h"
#include "database/code/records/people/person.h"
#include "database/code/record_types.h"
#include "database/editor/dialogs/data_item_dialog.h"
#include "database/editor/dialogs/editor_filter_dialog.h"
#include "database/editor/filters/data_item_filter_panel.h"
#include "database/editor/filters/person_rules.h"
#include "database/editor/tests/editor_end_to_end_support.h"
#include "database/editor/tests/load_save_test_support.h"
#include "tqos/filters/compare_rule.h"
#include "tqos/filters/filter.h"
#include "tqos/tests/private_desktop.h"
#include "tqos/tests/scoped_environment.h"
#include "ui/controls/plus_minus_button.h"
#include "ui/filters/filter_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

using namespace end_to_end;

namespace {

constexpr const char* OUTPUT_VARIABLE = "CORVANE_FILTER_DIALOG_SCRIPT_OUTPUT";
constexpr const char* APPLICATION_VARIABLE = "CORVANE_FILTER_DIALOG_SCRIPT_APPLICATION";
constexpr const char* RUN_VARIABLE = "CORVANE_FILTER_DIALOG_SCRIPT_RUN";
constexpr const char* CLUB_VARIABLE = "CORVANE_FILTER_DIALOG_SCRIPT_CLUB";
constexpr const char* CLUB_NAME_VARIABLE = "CORVANE_FILTER_DIALOG_SCRIPT_CLUB_NAME";
constexpr const char* SAVED_NAME = "Veterans";
// The age picked from the value list, and the one the side button's two
// steps make of it, which the list does not offer.
constexpr int32_t AGE_PICKED = 30;
constexpr int32_t AGE = 32;
constexpr uint32_t FILTER_BUTTON = four_char_code("fdop");

// [SECTION] The script, in the program's process

EDITOR_FILTER_DIALOG* filter_dialog()
{
    return dynamic_cast<EDITOR_FILTER_DIALOG*>(top_dialog());
}

FILTER_TABLE* conditions()
{
    EDITOR_FILTER_DIALOG* dialog = filter_dialog();
    return dialog ? dynamic_cast<FILTER_TABLE*>(dialog->find_descendant(FILTER_DIALOG::FIRST_TABLE, false)) : nullptr;
}

// The widget in a column of the conditions' row.
WIDGET* condition_cell(uint32_t column_id, int32_t row)
{
    FILTER_TABLE* table = conditions();
    const int32_t column = table ? table->find_column_by_id(column_id, true) : -1;
    return column >= 0 && row < table->get_row_count() ? table->get_cell_widget(column, row) : nullptr;
}

// A part of the record chooser in the row's value cell.
WIDGET* chooser_part(int32_t row, uint32_t id)
{
    auto* panel = dynamic_cast<DATA_ITEM_FILTER_PANEL*>(condition_cell(FILTER_TABLE::FIRST_VALUE_COLUMN, row));
    WIDGET* part = panel ? panel->find_descendant(id, false) : nullptr;
    return part && part->is_visible() ? part : nullptr;
}

// A part of the record picker's list, once the picker is open.
WIDGET* picker_part(uint32_t id)
{
    auto* picker = dynamic_cast<DATA_ITEM_DIALOG*>(top_dialog());
    auto* panel = picker ? picker->find_descendant(DATA_ITEM_DIALOG::PANEL, false) : nullptr;
    return panel ? static_cast<CONTAINER*>(panel)->find_descendant(id, false) : nullptr;
}

WIDGET* number_list_button(int32_t row)
{
    auto* list = dynamic_cast<SELECTION_LIST*>(condition_cell(FILTER_TABLE::FIRST_VALUE_COLUMN, row));
    return list ? list->get_popup() : nullptr;
}

WIDGET* number_list_plus(int32_t row)
{
    auto* list = dynamic_cast<SELECTION_LIST*>(condition_cell(FILTER_TABLE::FIRST_VALUE_COLUMN, row));
    return list ? list->get_plus_button() : nullptr;
}

std::string shown_text(WIDGET* widget)
{
    if (auto* panel = dynamic_cast<DATA_ITEM_FILTER_PANEL*>(widget))
        widget = panel->find_descendant(DATA_ITEM_FILTER_PANEL::NAME_TEXT, false);
    else if (auto* list = dynamic_cast<SELECTION_LIST*>(widget))
        widget = list->get_popup();
    return widget ? narrow(widget->get_property_value(four_char_code("text")).as_string()) : std::string();
}

// The conditions as the dialog shows them, a row a line: connector,
// subject, comparison, value.
std::string shown_conditions()
{
    FILTER_TABLE* table = conditions();
    std::string rows;
    for (int32_t row = 0; table && row < table->get_row_count(); ++row) {
        rows += "\n ";
        for (const uint32_t column : { FILTER_TABLE::CONNECTOR_COLUMN, FILTER_TABLE::SUBJECT_COLUMN,
                 FILTER_TABLE::COMPARISON_COLUMN, FILTER_TABLE::FIRST_VALUE_COLUMN })
            rows += " [" + shown_text(condition_cell(column, row)) + "]";
    }
    return rows;
}

WIDGET* dialog_button(uint32_t id)
{
    DIALOG* dialog = top_dialog();
    return dialog ? dialog->find_descendant(id, false) : nullptr;
}

WIDGET* record_list_child(uint32_t id)
{
    auto* list = static_cast<CONTAINER*>(editor_child(EDITOR_SCREEN::RECORD_LIST));
    return list ? list->find_descendant(id, false) : nullptr;
}

// The filter dialog opened from the person list's filter button.
void add_opening_of_the_dialog()
{
    add_click([] { return record_list_child(FILTER_BUTTON); }, "the filter button");
    script->steps.push_back([] {
        if (!conditions() || conditions()->get_row_count() == 0)
            return false;
        script->note("the dialog shows" + shown_conditions());
        script->waiting = 5;
        return true;
    });
}

void add_heading_check(const std::string& what)
{
    script->steps.push_back([what] {
        if (!editor_screen())
            return false;
        script->note(what + ": " + heading_of_record_list());
        return true;
    });
}

void add_quit()
{
    add_key(SDLK_q, KMOD_LCTRL, "Ctrl+Q");
    add_click([] { return top_dialog() ? dialog_button(four_char_code("yes ")) : nullptr; }, "yes");
}

// The first run: the two conditions made and confirmed, then saved.
void add_conditions_made_and_saved(int32_t club_id, const std::string& club_name)
{
    add_opening_of_the_dialog();
    add_menu_choice([] { return condition_cell(FILTER_TABLE::SUBJECT_COLUMN, 0); }, "Add Condition",
        PERSON_AGE_FILTER_RULE::KIND_TAG, "Age");
    add_menu_choice([] { return condition_cell(FILTER_TABLE::COMPARISON_COLUMN, 0); }, "the comparison",
        COMPARE_AT_LEAST, "Is At Least");
    add_menu_choice(
        [] { return number_list_button(0); }, "the age", uint32_t(AGE_PICKED), std::to_string(AGE_PICKED));
    // Older than the list's values go: the plus button steps on from the
    // age picked.
    script->steps.push_back([] {
        WIDGET* plus = number_list_plus(0);
        if (!plus)
            return false;
        script->note(std::string("the plus button is ") + (plus->is_enabled() ? "enabled" : "greyed"));
        return true;
    });
    for (int32_t age = AGE_PICKED + 1; age <= AGE; ++age)
        add_click([] { return number_list_plus(0); }, "plus");
    add_menu_choice([] { return condition_cell(FILTER_TABLE::INSERT_COLUMN, 0); }, "Add",
        PERSON_CLUB_FILTER_RULE::KIND_TAG, "Club");

    // The record chooser: the box ticked shows the chooser, which opens
    // the picker.
    add_click([] { return chooser_part(1, DATA_ITEM_FILTER_PANEL::PICKED_BOX); }, "the club's box");
    add_click([] { return chooser_part(1, DATA_ITEM_FILTER_PANEL::CHOOSER); }, "the club's chooser");
    script->steps.push_back([] {
        auto* picker = dynamic_cast<DATA_ITEM_DIALOG*>(top_dialog());
        if (!picker)
            return false;
        script->note("the picker is open");
        return true;
    });
    // The club's name typed into the picker's search box narrows its list.
    add_click([] { return picker_part(DATA_ITEM_PANEL::FILTER_BOX); }, "the picker's search box");
    script->steps.push_back([club_name] {
        push_text(club_name.c_str());
        script->waiting = 5;
        return true;
    });
    add_key(SDLK_RETURN, 0, "Return");
    add_click(
        [club_id]() -> WIDGET* {
            auto* table = dynamic_cast<TABLE*>(picker_part(DATA_ITEM_PANEL::TABLE_ID));
            const DATABASE_RECORD* club = get_database()->get_table(RECORD_TYPE_CLUB)->find_record_by_id(club_id);
            const int32_t row = table && club ? table->find_row_by_id(uint32_t(club->get_table_index())) : -1;
            return row >= 0 ? table->get_cell_widget(0, row) : nullptr;
        },
        "the club");
    add_click([] { return dialog_button(DATA_ITEM_DIALOG::CONFIRM); }, "Select");
    script->steps.push_back([] {
        if (!filter_dialog() || !chooser_part(1, DATA_ITEM_FILTER_PANEL::CHOOSER))
            return false;
        script->note("the conditions are" + shown_conditions());
        return true;
    });
    add_click([] { return filter_dialog() ? dialog_button(DIALOG::OK) : nullptr; }, "OK");
    add_heading_check("filtered");

    // Saved under a name: the dialog again, Save..., the name typed.
    add_opening_of_the_dialog();
    add_click([] { return filter_dialog() ? dialog_button(EDITOR_FILTER_DIALOG::SAVE_FILTER) : nullptr; }, "Save...");
    add_click([] { return filter_dialog() ? nullptr : dialog_button(four_char_code("edit")); }, "the name box");
    add_key(SDLK_a, KMOD_LCTRL, "Ctrl+A");
    script->steps.push_back([] {
        push_text(SAVED_NAME);
        script->waiting = 5;
        return true;
    });
    add_click([] { return filter_dialog() ? nullptr : dialog_button(DIALOG::OK); }, "OK");
    add_click([] { return filter_dialog() ? dialog_button(DIALOG::CANCEL) : nullptr; }, "Cancel");
    add_heading_check("after Cancel");
}

// The second run: the saved filter picked in a new dialog.
void add_saved_filter_picked()
{
    add_opening_of_the_dialog();
    add_menu_choice([] { return filter_dialog() ? dialog_button(FILTER_DIALOG::IMPORT_MENU) : nullptr; },
        "Saved Filters", 0, SAVED_NAME);
    script->steps.push_back([] {
        if (!filter_dialog() || conditions()->get_row_count() < 2)
            return false;
        script->note("picked " + narrow(filter_dialog()->get_filter()->get_name()) + shown_conditions());
        return true;
    });
    add_click([] { return filter_dialog() ? dialog_button(DIALOG::OK) : nullptr; }, "OK");
    add_heading_check("filtered");
}

void write_the_script()
{
    const bool first_run = std::string(getenv(RUN_VARIABLE)) == "first";
    const int32_t club_id = std::atoi(getenv(CLUB_VARIABLE));
    add_open_editor_from_info();
    add_load_of_the_sample();
    if (first_run)
        add_conditions_made_and_saved(club_id, getenv(CLUB_NAME_VARIABLE));
    else
        add_saved_filter_picked();
    add_quit();
}

// [SECTION] The test's own count

struct EXPECTED {
    int32_t people = 0;
    int32_t club_id = -1;
    std::string club_name;
    int32_t found = 0;
};

// The club with the most people of the age or older, among the clubs
// where the age also leaves some out, and how many such people it has.
EXPECTED count_directly()
{
    EXPECTED expected;
    LOAD_SAVE_WORLD world;
    EXPECT_TRUE(world.load_sample());
    const TQ_DATE today = world.database.get_current_date();
    const DATABASE_TABLE_BASE* people = world.database.get_table(RECORD_TYPE_PERSON);
    // By unique id, so that a tie goes the same way in every run.
    struct COUNTS {
        const CLUB* club = nullptr;
        int32_t of_the_age = 0;
        int32_t all = 0;
    };
    std::map<int32_t, COUNTS> by_club;
    for (int32_t i = 0; i < people->get_count(); ++i) {
        const auto* person = dynamic_cast<const PERSON*>(people->get_record(i));
        if (!person)
            continue;
        ++expected.people;
        const CLUB* club = person->get_club();
        if (!club)
            continue;
        COUNTS& counts = by_club[club->get_unique_id()];
        counts.club = club;
        ++counts.all;
        // Only a person with an age of his own has one to compare.
        if (const auto* actual = dynamic_cast<const ACTUAL_PERSON*>(person); actual && actual->get_age(&today) >= AGE)
            ++counts.of_the_age;
    }
    for (const auto& [id, counts] : by_club)
        if (counts.of_the_age < counts.all && counts.of_the_age > expected.found) {
            expected.found = counts.of_the_age;
            expected.club_id = id;
            STRING name;
            counts.club->render(name, "short");
            expected.club_name = narrow(name);
        }
    return expected;
}

std::string run_the_program(const std::string& folder, const char* run, const EXPECTED& expected)
{
    std::filesystem::create_directories(folder);
    const std::string club = std::to_string(expected.club_id);
    SCOPED_VARIABLE output(OUTPUT_VARIABLE, folder.c_str());
    SCOPED_VARIABLE which(RUN_VARIABLE, run);
    SCOPED_VARIABLE club_variable(CLUB_VARIABLE, club.c_str());
    SCOPED_VARIABLE club_name(CLUB_NAME_VARIABLE, expected.club_name.c_str());
    EXPECT_EQ(
        run_disabled_test("filter_widget_tests", "FILTER_DIALOG_END_TO_END.DISABLED_the_program_played_by_its_script"),
        0)
        << run;
    return read_text(folder + "/log.txt");
}

} // namespace

// Run only by the test below, in a process of its own.
TEST(FILTER_DIALOG_END_TO_END, DISABLED_the_program_played_by_its_script)
{
    play_the_editor_script(
        OUTPUT_VARIABLE, APPLICATION_VARIABLE, { RUN_VARIABLE, CLUB_VARIABLE, CLUB_NAME_VARIABLE }, write_the_script);
}

TEST(FILTER_DIALOG_END_TO_END, conditions_made_in_the_dialog_filter_the_list_and_a_saved_filter_comes_back_in_a_new_run)
{
    const EXPECTED expected = count_directly();
    ASSERT_NE(expected.club_id, -1) << "the sample should have a club with people on both sides of the age";
    ASSERT_FALSE(expected.club_name.empty());

    PRIVATE_DESKTOP desktop;
    const std::string application = desktop.root.path + "/program/";
    make_application_folder(application);
    SCOPED_VARIABLE driver("SDL_VIDEODRIVER", "offscreen");
    SCOPED_VARIABLE program_folder(APPLICATION_VARIABLE, application.c_str());
    const std::string all = std::to_string(expected.people);
    const std::string everyone = "People: (" + all + " of " + all + ")";
    const std::string filtered = "People: (" + std::to_string(expected.found) + " of " + all + ")";
    // Each run up to the dialog opened on the whole list; only the first
    // asks about a backup.
    const auto loading = [&everyone](const std::string& backup) {
        return "click open editor\nclick server_db\nclick select\n" + backup + "loaded: " + everyone
            + "\nclick the filter button\nthe dialog shows\n  [] [Add Condition] [] []\n";
    };
    const std::string conditions = "\n  [] [Age] [Is At Least] [" + std::to_string(AGE) + "]\n  [And] [Club] [Is] ["
        + expected.club_name + "]";

    const std::string first = run_the_program(desktop.root.path + "/first", "first", expected);
    {
        SCOPED_TRACE(first);
        const std::string expected_log = loading("click yes\n")
                                         + "click Add Condition\n"
                                         "click Age\n"
                                         "click the comparison\n"
                                         "click Is At Least\n"
                                         "click the age\n"
                                         "click " + std::to_string(AGE_PICKED) + "\n"
                                         "the plus button is enabled\n"
                                         "click plus\n"
                                         "click plus\n"
                                         "click Add\n"
                                         "click Club\n"
                                         "click the club's box\n"
                                         "click the club's chooser\n"
                                         "the picker is open\n"
                                         "click the picker's search box\n"
                                         "key Return\n"
                                         "click the club\n"
                                         "click Select\n"
                                         "the conditions are" + conditions + "\n"
                                         "click OK\n"
                                         "filtered: " + filtered + "\n"
                                         "click the filter button\n"
                                         "the dialog shows" + conditions + "\n"
                                         "click Save...\n"
                                         "click the name box\n"
                                         "key Ctrl+A\n"
                                         "click OK\n"
                                         "click Cancel\n"
                                         "after Cancel: " + filtered + "\n"
                                         "key Ctrl+Q\n"
                                         "click yes\n"
                                         "the script ran to its end\n";
        EXPECT_EQ(first, expected_log);
    }
    // The saved filters are a file of the user folder, which outlives the
    // run.
    bool saved_file = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(desktop.data_home_path))
        saved_file = saved_file || entry.path().filename() == "saved filters.flt";
    EXPECT_TRUE(saved_file);

    const std::string second = run_the_program(desktop.root.path + "/second", "second", expected);
    SCOPED_TRACE(second);
    const std::string expected_log = loading("no backup question\n")
                                     + "click Saved Filters\n"
                                     "click " + std::string(SAVED_NAME) + "\n"
                                     "picked " + SAVED_NAME + conditions + "\n"
                                     "click OK\n"
                                     "filtered: " + filtered + "\n"
                                     "key Ctrl+Q\n"
                                     "click yes\n"
                                     "the script ran to its end\n";
    EXPECT_EQ(second, expected_log);
}
