// The club history page: lines added, changed and removed as undoable
// steps through the history-row setter, rows that keep naming their line
// while the table is sorted, typed numbers refused outside their column,
// and the division picker.
#include "database/code/records/competitions/comp.h"
#include "database/code/files/starting_data.h"
#include "database/editor/panels/clubs/club_history_panel.h"
#include "database/editor/panels/tests/picker_test_support.h"
#include "database/editor/panels/tests/page_test_support.h"
#include "database/editor/tests/record_operation_test_support.h"
#include "ui/controls/basic_button.h"
#include "ui/controls/table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace record_operation_tests;

namespace {

// Counted from 0, so this is the last of the ten columns the rig's layout string sets up.
constexpr int32_t POINTS_COLUMN = 9;

// Holds a history page with just its table and remove button, plus a competition for the division
// picker to choose. Tests name a line by its place in lines(), which stays the same when the table
// is sorted, and read the order on screen through points_by_row().
struct HISTORY_RIG : CLUB_WORLD_PAGE_RIG<CLUB_HISTORY_PANEL> {
    HISTORY_RIG()
    {
        table = new TABLE;
        table->set_id(CLUB_HISTORY_PANEL::TABLE_ID);
        table->set_property(four_char_code("layo"), TYPED_VALUE("56,-1,44,44,44,44,44,44,44,44"));
        page->add_child(table, false, -1);
        remove_button = new CLICKABLE_LABEL;
        remove_button->set_id(CLUB_HISTORY_PANEL::REMOVE_BUTTON);
        page->add_child(remove_button, false, -1);
        league = clubs.world.add_record<COMP>(RECORD_TYPE_COMP, 700);
    }
    void show(CLUB* club) { page->set_record(TYPED_VALUE(static_cast<const void*>(club))); }
    // Hides the base rig's tell, so in these tests a message names its line by entry. Without a
    // text the event carries no "text" property at all, which differs from sending an empty one.
    void tell(uint32_t id, int32_t entry, const char* text = nullptr)
    {
        EVENT event(id, 0);
        event.set(four_char_code("indx"), TYPED_VALUE(entry));
        if (text)
            event.set(four_char_code("text"), TYPED_VALUE(text));
        page->handle_message(id, event);
    }
    // The line of each row, top to bottom, by its points.
    std::vector<int32_t> points_by_row()
    {
        std::vector<int32_t> points;
        // The row count includes the rows above the data, so they are subtracted, and the cells
        // are then asked for from 0. An empty table gives no rows and an empty result.
        for (int32_t row = 0; row < table->get_row_count() - table->get_first_data_row(); ++row)
            points.push_back(table->get_cell_widget(POINTS_COLUMN, row)->get_property_value(four_char_code("srto")).as_long());
        return points;
    }
    std::vector<STARTING_CLUB_HISTORY*> lines() { return page->get_lines(); }
    int32_t steps() { return clubs.history().get_step_count(); }
    // A line with these points, added and typed in as the user would.
    void add_line_with_points(const char* points)
    {
        press("add ");
        // A new line goes to the end of lines(), so its entry is the size less one, whatever row
        // the sort gives it. The add must have worked: with no lines the entry would be -1.
        tell(four_char_code("spnt"), int32_t(lines().size()) - 1, points);
    }

    TABLE* table = nullptr;
    CLICKABLE_LABEL* remove_button = nullptr;
    COMP* league = nullptr;
};

} // namespace

TEST(CLUB_HISTORY_PANEL, a_club_without_a_senior_team_shows_and_adds_nothing)
{
    HISTORY_RIG rig;
    // This club has no teams at all, and a history line needs a team to belong to, so the add has
    // to be ignored without failing.
    CLUB* teamless = rig.clubs.world.add_club(60);
    rig.show(teamless);
    rig.press("add ");
    EXPECT_TRUE(rig.lines().empty());
    EXPECT_EQ(rig.points_by_row().size(), 0u);
}

TEST(CLUB_HISTORY_PANEL, a_new_line_is_year_0_with_zeros_and_one_undoable_step)
{
    HISTORY_RIG rig;
    rig.show(rig.clubs.home);
    const int32_t steps = rig.steps();
    rig.press("add ");
    ASSERT_EQ(rig.lines().size(), 1u);
    // The reference is good only until the undo below, which takes the line away again.
    const STARTING_CLUB_HISTORY& line = *rig.lines()[0];
    EXPECT_EQ(line.season_year, 0);
    EXPECT_EQ(line.competition.get(), nullptr);
    EXPECT_EQ(line.points, 0);
    EXPECT_EQ(line.team.get(), rig.clubs.home->get_team(0));
    EXPECT_EQ(rig.steps(), steps + 1);
    EXPECT_TRUE(rig.clubs.world.editor.is_modified());
    EXPECT_EQ(rig.points_by_row(), (std::vector<int32_t> { 0 }));
    rig.clubs.editor().undo();
    EXPECT_TRUE(rig.lines().empty());
}

TEST(CLUB_HISTORY_PANEL, typed_numbers_store_within_their_column_and_the_cell_number_records_nothing)
{
    HISTORY_RIG rig;
    rig.show(rig.clubs.home);
    rig.press("add ");
    rig.tell(four_char_code("styr"), 0, "2004");
    rig.tell(four_char_code("spos"), 0, "3");
    EXPECT_EQ(rig.lines()[0]->season_year, 2004);
    EXPECT_EQ(rig.lines()[0]->position, 3);
    // Counted after the two accepted numbers, so no entry of the table below may add a step.
    // "2004" is valid but already stored, which is why it records nothing either.
    const int32_t steps = rig.steps();
    struct CASE {
        const char* event;
        const char* text;
    };
    // The same number, and texts each column refuses.
    const CASE refused[] = { { "styr", "2004" }, { "spos", "51" }, { "spos", "abc" }, { "spld", "-1" },
        { "spnt", "501" }, { "styr", "10000" } };
    for (const CASE& c : refused) {
        SCOPED_TRACE(std::string(c.event) + " " + c.text);
        rig.tell(code_of(c.event), 0, c.text);
        EXPECT_EQ(rig.steps(), steps);
        EXPECT_EQ(rig.lines()[0]->season_year, 2004);
        EXPECT_EQ(rig.lines()[0]->position, 3);
    }
    EXPECT_EQ(plain_text(rig.table->get_cell_widget(2, 0)->get_property_value(four_char_code("text")).as_string()), "3")
        << "a refused text gives way to the stored figure";
}

TEST(CLUB_HISTORY_PANEL, a_sorted_table_edits_the_named_line_and_keeps_its_sort)
{
    HISTORY_RIG rig;
    rig.show(rig.clubs.home);
    for (const char* points : { "50", "70", "60" })
        rig.add_line_with_points(points);
    rig.table->get_current_layout()->click_column(POINTS_COLUMN, true);
    rig.table->sort_rows();
    EXPECT_EQ(rig.points_by_row(), (std::vector<int32_t> { 50, 60, 70 }));

    // The row at the top is line 0; its year changes, the others' not.
    const int32_t steps = rig.steps();
    rig.tell(four_char_code("styr"), 0, "0");
    EXPECT_EQ(rig.steps(), steps) << "the number the cell shows, whatever row the line is on";
    rig.tell(four_char_code("styr"), 2, "1999");
    EXPECT_EQ(rig.lines()[2]->season_year, 1999);
    EXPECT_EQ(rig.lines()[0]->season_year, 0);
    rig.tell(four_char_code("spnt"), 2, "40");
    rig.table->sort_rows(); // as the next layout pass does
    EXPECT_EQ(rig.points_by_row(), (std::vector<int32_t> { 40, 50, 70 })) << "the row changed and the table sorted again";
    rig.add_line_with_points("55");
    rig.table->sort_rows();
    EXPECT_EQ(rig.points_by_row(), (std::vector<int32_t> { 40, 50, 55, 70 })) << "filled again, still sorted";
}

TEST(CLUB_HISTORY_PANEL, removing_the_selected_line_and_clearing_are_undoable)
{
    HISTORY_RIG rig;
    rig.show(rig.clubs.home);
    for (const char* points : { "50", "70", "60" })
        rig.add_line_with_points(points);
    // Tells the page that the selection may have changed, which is when it sets the remove button;
    // selecting a row in the table is followed by the same message below.
    rig.press("chts");
    EXPECT_TRUE(rig.remove_button->get_property_value(four_char_code("disa")).as_bool());
    rig.press("remv");
    EXPECT_EQ(rig.lines().size(), 3u) << "nothing selected";
    // Entry 1 is the line with 70 points, so 50 and 60 must be left.
    rig.table->select_row(rig.table->find_row_by_id(1), true);
    rig.press("chts");
    EXPECT_FALSE(rig.remove_button->get_property_value(four_char_code("disa")).as_bool());
    rig.press("remv");
    EXPECT_EQ(rig.points_by_row(), (std::vector<int32_t> { 50, 60 }));
    EXPECT_TRUE(rig.remove_button->get_property_value(four_char_code("disa")).as_bool()) << "refilled, none selected";
    rig.press("clcn");
    EXPECT_TRUE(rig.lines().empty());
    rig.clubs.editor().undo();
    EXPECT_EQ(rig.lines().size(), 2u) << "one undo gives back every line the clearing removed";
    // The removal and the clearing are separate steps: the first undo brings back the two cleared
    // lines, and this one the line with 70 points.
    rig.clubs.editor().undo();
    EXPECT_EQ(rig.lines().size(), 3u) << "the next the line removed before";
}

TEST(CLUB_HISTORY_PANEL, a_picked_division_is_stored_an_empty_pick_clears_it_and_a_cancel_only_releases)
{
    HISTORY_RIG rig;
    rig.show(rig.clubs.home);
    rig.press("add ");
    // Finds the division cell's toggle again on each call instead of keeping a pointer, since
    // storing a division may fill the table anew and replace its cells.
    auto toggle = [&rig] {
        auto* cell = dynamic_cast<CONTAINER*>(rig.table->get_cell_widget(CLUB_HISTORY_PANEL::DIVISION_COLUMN, 0));
        return cell->find_child(four_char_code("cotw"));
    };
    struct CASE {
        std::vector<int32_t> picked;
        uint32_t reply;
        const COMP* division_after;
    };
    // The order matters, as each case starts from the division the one before it left. The cancel
    // comes while the league is stored, so keeping it can be told from clearing it, which only the
    // last case does.
    const CASE cases[] = {
        { { rig.league->get_table_index() }, DATA_ITEM_DIALOG::REPLY, rig.league },
        { {}, four_char_code("canc"), rig.league },
        { {}, DATA_ITEM_DIALOG::REPLY, nullptr },
    };
    for (const CASE& c : cases) {
        toggle()->set_property(four_char_code("slct"), TYPED_VALUE(true));
        PICKER_REPLY reply(c.picked);
        // Tells the page which line the reply is for; the only line is entry 0.
        reply.picker->set_property(four_char_code("indx"), TYPED_VALUE(int32_t(0)));
        reply.tell(*rig.page, c.reply);
        EXPECT_EQ(rig.lines()[0]->competition.get(), c.division_after);
        // Checked after all three replies, the cancel included: a toggle left pressed would show a
        // picker as still open for that line.
        EXPECT_FALSE(toggle()->get_property_value(four_char_code("valu")).as_bool()) << "released";
    }
}
