// The competition history page on its skin layout: the columns by kind of
// team, a team once among the places, hosts that never coincide, a new
// row dropped when left empty, every edit an undoable step, and a team
// picker that keeps to the kind of team the history names.
#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/database_list.h"
#include "database/code/database_table.h"
#include "database/code/files/histories.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/panels/nations/competition_history_panel.h"
#include "database/editor/panels/tests/skinned_page_test_support.h"
#include "database/editor/panels/tests/widget_rig.h"
#include "tqos/properties/event.h"
#include "ui/controls/table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using PAGE = COMPETITION_HISTORY_PANEL;

// A world with two competitions, two club teams, two national teams and a stadium, written
// straight into the database. The tests count undo steps, so they rely on this setup leaving none
// behind: after one undo, can_undo() has to be false.
struct COMP_HISTORY_RIG : SKINNED_ENTRY_PAGE_RIG<PAGE> {
    COMP_HISTORY_RIG()
    {
        competition = world.add_record<COMP>(RECORD_TYPE_COMP, 900);
        other = world.add_record<COMP>(RECORD_TYPE_COMP, 901);
        // The index ties the records together: clubs[i] plays for club 40 + i, and national[i] is
        // the team of nations[i]. The host tests depend on that second pairing, because they pick
        // a nation and then look for its team in the entry.
        for (int32_t i = 0; i < 2; ++i) {
            CLUB* club = world.add_club(40 + i);
            clubs[i] = world.add_team(club, 400 + i);
            NATION* nation = world.add_nation(70 + i);
            nations[i] = nation;
            national[i] = world.add_team(nation, 700 + i);
        }
        stadium = world.add_record<STADIUM>(RECORD_TYPE_STADIUM, 30);
    }
    // The winner goes into place 0 and may be a club team, a national team or null; null still
    // gives the page a row, just one that names no team. The record id comes from the year, 7001
    // for 2001, so use a year only once in a rig.
    COMP_HISTORY* add_entry(uint16_t year, DATABASE_RECORD* winner)
    {
        auto* history = world.add_record<COMP_HISTORY>(RECORD_TYPE_COMP_HISTORY, 5000 + year);
        history->set_comp(competition);
        history->year = year;
        history->set_team(0, winner);
        return history;
    }
    bool column_hidden(int32_t column)
    {
        TYPED_VALUE hidden;
        page->get_table()->get_column_property(column, four_char_code("hidn"), hidden);
        return hidden.as_bool();
    }
    // The entries the table holds; a deletion leaves an empty slot.
    int32_t history_count() { return count_records(world.database, RECORD_TYPE_COMP_HISTORY); }

    COMP* competition = nullptr;
    COMP* other = nullptr;
    // These are the club teams, not the clubs; get_club() leads to the club where a test needs it,
    // for instance to set its nation.
    TEAM* clubs[2] = {};
    TEAM* national[2] = {};
    NATION* nations[2] = {};
    STADIUM* stadium = nullptr;
};

} // namespace

// The page takes the kind of team from the entries of the competition shown, and the kind decides
// which columns are hidden. The last case has an entry without a winner, so it covers a row that
// names no team rather than an empty list.
TEST(COMPETITION_HISTORY_PANEL, shows_the_stadium_for_club_teams_the_hosts_for_national_teams_and_neither_without_teams)
{
    struct CASE {
        const char* name;
        int32_t winner; // 0 a club team, 1 a national team, -1 none
        PAGE::TEAM_KIND kind;
    };
    const CASE cases[] = {
        { "club teams", 0, PAGE::CLUB_TEAMS },
        { "national teams", 1, PAGE::NATIONAL_TEAMS },
        { "no teams", -1, PAGE::NO_TEAMS },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        COMP_HISTORY_RIG rig;
        ASSERT_NE(rig.page, nullptr);
        rig.add_entry(2001, c.winner == 0 ? static_cast<DATABASE_RECORD*>(rig.clubs[0])
                                           : c.winner == 1 ? rig.national[0] : nullptr);
        rig.show(rig.competition);
        EXPECT_EQ(rig.page->get_team_kind(), c.kind);
        // With no teams all three columns are hidden; otherwise either the stadium or the pair of
        // host columns shows, never both.
        EXPECT_EQ(rig.column_hidden(PAGE::STADIUM), c.kind != PAGE::CLUB_TEAMS);
        EXPECT_EQ(rig.column_hidden(PAGE::HOST), c.kind != PAGE::NATIONAL_TEAMS);
        EXPECT_EQ(rig.column_hidden(PAGE::SECOND_HOST), c.kind != PAGE::NATIONAL_TEAMS);
    }
}

// Places are numbered within the entry: 0 is the winner, 1 the runner-up, 3 the host and 4 the
// second host. Picks are made by column and table index, and each one may have to clear another
// place to keep a team from standing twice.
TEST(COMPETITION_HISTORY_PANEL, a_team_stands_once_among_the_places_and_hosts_never_coincide)
{
    COMP_HISTORY_RIG rig;
    COMP_HISTORY* entry = rig.add_entry(2001, rig.clubs[0]);
    // The host is set directly, next to a club team as winner, so the later picks have a host to
    // preserve and to collide with.
    entry->set_team(3, rig.national[1]);
    rig.show(rig.competition);
    ASSERT_TRUE(rig.page->store_pick(0, PAGE::RUNNER_UP, rig.clubs[0]->get_table_index()));
    EXPECT_EQ(entry->get_team(1), rig.clubs[0]);
    EXPECT_EQ(entry->get_team(0), nullptr) << "the winner picked as runner-up leaves first place";
    // The pick changed two places, filling the second and clearing the first, and a single undo
    // has to restore both.
    ASSERT_TRUE(rig.world.editor.undo());
    EXPECT_EQ(entry->get_team(0), rig.clubs[0]);
    EXPECT_EQ(entry->get_team(1), nullptr);
    EXPECT_FALSE(rig.world.editor.can_undo()) << "one step";

    ASSERT_TRUE(rig.page->store_pick(0, PAGE::STADIUM, rig.stadium->get_table_index()));
    EXPECT_EQ(entry->get_stadium(), rig.stadium);
    EXPECT_EQ(entry->get_team(3), rig.national[1]) << "a host stadium leaves the hosts";

    // nations[1] is already host through national[1]. The pick still returns true though place 4
    // stays null, so the result of store_pick does not tell whether a team was stored.
    ASSERT_TRUE(rig.page->store_pick(0, PAGE::SECOND_HOST, rig.nations[1]->get_table_index()));
    EXPECT_EQ(entry->get_team(4), nullptr) << "the host's nation as second host stays empty";
    ASSERT_TRUE(rig.page->store_pick(0, PAGE::SECOND_HOST, rig.nations[0]->get_table_index()));
    EXPECT_EQ(entry->get_team(4), rig.national[0]);
    // Here the clash is resolved the other way: national[0] moves from place 4 to place 3,
    // replacing national[1], and place 4 is cleared.
    ASSERT_TRUE(rig.page->store_pick(0, PAGE::HOST, rig.nations[0]->get_table_index()));
    EXPECT_EQ(entry->get_team(3), rig.national[0]);
    EXPECT_EQ(entry->get_team(4), nullptr) << "the second host made host leaves second place";
}

// Follows one row through adding, typing, undo, redo and leaving the competition. What counts is
// whether the row was ever filled in, not whether it is empty at the moment it is left.
TEST(COMPETITION_HISTORY_PANEL, a_new_row_holds_the_null_year_and_goes_when_left_empty)
{
    COMP_HISTORY_RIG rig;
    rig.show(rig.competition);
    WIDGET* delete_button = rig.page->find_descendant(four_char_code("delt"), false);
    ASSERT_NE(delete_button, nullptr);
    rig.send(four_char_code("chts"));
    EXPECT_TRUE(delete_button->get_property_value(four_char_code("disa")).as_bool());
    // Deleting with no row to delete must do nothing; the count of 1 after the add below confirms
    // it.
    rig.send(four_char_code("remv"));
    rig.send(four_char_code("add "));
    ASSERT_EQ(rig.page->get_entry_count(), 1);
    auto* entry = dynamic_cast<COMP_HISTORY*>(rig.page->get_entry(0));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->year, PAGE::EMPTY_YEAR);
    for (int32_t place = 0; place < COMP_HISTORY::PLACED_TEAM_COUNT; ++place)
        EXPECT_EQ(entry->get_team(place), nullptr);

    EVENT year(four_char_code("styr"), 0);
    year.set(ENTRY_TABLE_PAGE::ENTRY_INDEX, TYPED_VALUE(0));
    // 70000 is more than 16 bits can hold, the width add_entry takes a year in. Cut down to 16
    // bits it would become 4464, a plausible looking year, so the page has to refuse it and keep
    // the null year.
    year.set(four_char_code("text"), TYPED_VALUE("70000"));
    rig.page->handle_message(year.get_id(), year);
    EXPECT_EQ(entry->year, PAGE::EMPTY_YEAR) << "a year past the field is refused";
    year.set(four_char_code("text"), TYPED_VALUE("1999"));
    rig.page->handle_message(year.get_id(), year);
    EXPECT_EQ(entry->year, 1999);
    // Adding the row and typing the year are separate steps, so this takes back only the year.
    ASSERT_TRUE(rig.world.editor.undo());
    rig.show(rig.competition);
    EXPECT_EQ(rig.history_count(), 1) << "an undo keeps the row";
    // Emptied by the undo, the row is no row never filled in: left, it
    // stays for its redo.
    rig.show(rig.other);
    EXPECT_EQ(rig.history_count(), 1);
    // The entry pointer is still used here, and the redo needs the record to write 1999 into;
    // dropping the row when the other competition was shown would have broken both.
    ASSERT_TRUE(rig.world.editor.redo());
    EXPECT_EQ(entry->year, 1999);
    // A row added and left empty goes.
    rig.show(rig.competition);
    // This second row was never filled in, so showing the other competition removes it, and the
    // count returns to the one row holding 1999.
    rig.send(four_char_code("add "));
    rig.show(rig.other);
    EXPECT_EQ(rig.history_count(), 1);
}

TEST(COMPETITION_HISTORY_PANEL, the_year_box_takes_only_a_year_as_typed_and_the_cells_carry_their_ids)
{
    COMP_HISTORY_RIG rig;
    COMP_HISTORY* entry = rig.add_entry(2001, rig.clubs[0]);
    rig.show(rig.competition);
    TABLE* table = rig.page->get_table();
    ASSERT_NE(table, nullptr);
    WIDGET* year = table->get_cell_widget(PAGE::YEAR, 0);
    ASSERT_NE(year, nullptr);
    EXPECT_EQ(year->get_id(), four_char_code("ywgt"));
    // Letters and a fifth digit never reach the box, as in a person's
    // history.
    type_keys_over(*year, "19x9-99");
    // From "19x9-99" the x and the dash are dropped, leaving 1, 9, 9, 9, 9; the fifth digit no
    // longer fits, which gives 1999.
    EXPECT_EQ(plain_text(year->get_property_value(four_char_code("text")).as_string()), "1999");
    leave_box(*year);
    EXPECT_EQ(entry->year, 1999);

    // Pairs of label and button ids in column order, starting at the winner. The loop below reads
    // them at column - 1, so a new column needs a pair at the matching position, or the loop reads
    // past the end.
    const char* const ids[][2] = { { "wwgt", "wotw" }, { "rwgt", "rotw" }, { "twgt", "totw" }, { "hswg", "hsow" },
        { "hwgt", "hotw" }, { "shwg", "show" } };
    for (int32_t column = PAGE::WINNER; column < PAGE::COLUMN_COUNT; ++column) {
        SCOPED_TRACE(column);
        auto* cell = dynamic_cast<CONTAINER*>(table->get_cell_widget(column, 0));
        ASSERT_NE(cell, nullptr);
        EXPECT_NE(cell->find_child(code_of(ids[column - 1][0])), nullptr) << "the label";
        EXPECT_NE(cell->find_child(code_of(ids[column - 1][1])), nullptr) << "the picker's button";
    }
}

// A placing's cell made larger than its widgets (a taller row, a wider
// column): the name and the chooser button reach from the cell's top to
// its bottom, and the name takes the width up to the button at the cell's
// right edge.
TEST(COMPETITION_HISTORY_PANEL, the_name_and_button_keep_to_the_sides_of_a_cell_larger_than_they_are)
{
    COMP_HISTORY_RIG rig;
    rig.add_entry(2001, rig.clubs[0]);
    rig.layout.root.send_init();
    rig.show(rig.competition);
    ASSERT_NE(rig.table(), nullptr);
    // The winner is a club team, so the stadium column is visible and is checked, while the two
    // host columns are hidden and left out.
    expect_widgets_at_cell_sides(rig.layout.root, *rig.table(), rig.table()->find_row_by_id(0),
        { PAGE::WINNER, PAGE::RUNNER_UP, PAGE::THIRD, PAGE::STADIUM });
}

// The competition's nation narrows the offer only when the entries name club teams. National teams
// are offered from both nations even though the competition has one, and with no team named all
// four are offered.
TEST(COMPETITION_HISTORY_PANEL, the_team_picker_offers_teams_of_the_kind_the_history_names)
{
    struct CASE {
        const char* name;
        int32_t winner; // 0 a club team, 1 a national team, -1 none
        bool competition_of_a_nation;
        // Offered, as positions in the rig: clubs 0 and 1, then national
        // teams 0 and 1.
        std::vector<int32_t> offered;
    };
    const CASE cases[] = {
        { "club teams of the competition's nation", 0, true, { 0 } },
        { "club teams of any nation", 0, false, { 0, 1 } },
        { "national teams", 1, true, { 2, 3 } },
        { "every team while no entry names one", -1, true, { 0, 1, 2, 3 } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        COMP_HISTORY_RIG rig;
        // clubs[0] belongs to nations[0] and clubs[1] to nations[1], so a competition of
        // nations[0] should leave only position 0 on offer.
        for (int32_t i = 0; i < 2; ++i)
            rig.clubs[i]->get_club()->set_nation(rig.nations[i]);
        if (c.competition_of_a_nation)
            rig.competition->set_nation(rig.nations[0]);
        rig.add_entry(2001, c.winner == 0 ? static_cast<DATABASE_RECORD*>(rig.clubs[0])
                                           : c.winner == 1 ? rig.national[0] : nullptr);
        rig.show(rig.competition);
        EVENT open(four_char_code("ruob"), 0);
        open.set(ENTRY_TABLE_PAGE::ENTRY_INDEX, TYPED_VALUE(0));
        rig.page->handle_message(open.get_id(), open);

        // The message above fills this list for row 0, so it has to be fetched after the message
        // is handled.
        auto* list = dynamic_cast<DATABASE_LIST_BASE*>(
            DATABASE_EDITOR::get_item_list(RECORD_TYPE_TEAM, four_char_code("ohcl")));
        ASSERT_NE(list, nullptr);
        // The order here defines the positions used in the offered lists of the cases; change one
        // and the other must follow.
        const TEAM* teams[] = { rig.clubs[0], rig.clubs[1], rig.national[0], rig.national[1] };
        std::vector<int32_t> offered;
        for (int32_t position = 0; position < list->get_entry_count(); ++position)
            for (int32_t t = 0; t < 4; ++t)
                if (list->get_table_index(position) == teams[t]->get_table_index())
                    offered.push_back(t);
        // Sorted because the test is about which teams are offered, not the order the list puts
        // them in.
        std::sort(offered.begin(), offered.end());
        EXPECT_EQ(offered, c.offered);
    }
}

TEST(COMPETITION_HISTORY_PANEL, adding_and_deleting_an_entry_are_one_undo_step_each)
{
    COMP_HISTORY_RIG rig;
    rig.add_entry(2001, rig.clubs[0]);
    rig.show(rig.competition);
    rig.send(four_char_code("add "));
    ASSERT_EQ(rig.history_count(), 2);
    EXPECT_TRUE(rig.world.editor.is_modified());
    ASSERT_TRUE(rig.world.editor.undo());
    EXPECT_EQ(rig.history_count(), 1) << "the undo takes the new entry away";
    EXPECT_FALSE(rig.world.editor.can_undo()) << "one step";
    ASSERT_TRUE(rig.world.editor.redo());
    EXPECT_EQ(rig.history_count(), 2);
    // Showing the same competition again rebuilds the rows from the database. The entry brought
    // back by the redo is still empty, yet it must survive this.
    rig.show(rig.competition);
    EXPECT_EQ(rig.page->get_entry_count(), 2);

    TABLE* table = rig.page->get_table();
    // The delete message acts on the selected row, so the row is found by its id and selected
    // first.
    table->select_row(table->find_row_by_id(0), true);
    rig.send(four_char_code("remv"));
    EXPECT_EQ(rig.history_count(), 1);
    ASSERT_TRUE(rig.world.editor.undo());
    EXPECT_EQ(rig.history_count(), 2) << "the undo brings the deleted entry back";
}
