// The competition team page on its skin layout: the teams whose division
// the competition is, the buttons enabled by what there is, an exchange of
// a listed team for a picked one made whole as one undoable step or not at
// all, and the club page shown filtered to the competition.
#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/database_edit_history.h"
#include "database/editor/filters/world_rules.h"
#include "database/editor/panels/nations/competition_team_panel.h"
#include "database/editor/panels/shared/list_table.h"
#include "database/editor/panels/tests/picker_test_support.h"
#include "database/editor/panels/tests/skinned_page_test_support.h"
#include "database/editor/panels/tests/widget_rig.h"
#include "tqos/filters/filter.h"
#include "tqos/properties/event.h"
#include "ui/controls/table.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using PAGE = COMPETITION_TEAM_PANEL;

// Two nations, each with a league, two clubs and a national team; the
// clubs' first teams play in their nation's league, the first nation's
// national team too.
struct COMP_TEAM_RIG {
    COMP_TEAM_RIG()
    {
        world.editor.set_loaded(true);
        // The page is created as a child of a FILTER_HOLDER, whose on_filter callback lets a test
        // catch the filter that the page sends.
        holder = new FILTER_HOLDER;
        layout.root.add_child(holder, false, -1);
        // The cast gives null if the created child is not of the expected class, which the first
        // test checks before using the page.
        page = dynamic_cast<PAGE*>(holder->create_child(&PAGE::class_info(), PROPERTY_VALUE_LIST()));
        // No team is ever given this competition as its division, so it serves as the one with an
        // empty list.
        empty = world.add_record<COMP>(RECORD_TYPE_COMP, 800);
        for (int32_t n = 0; n < 2; ++n) {
            nations[n] = world.add_nation(70 + n);
            leagues[n] = world.add_record<COMP>(RECORD_TYPE_COMP, 900 + n);
            leagues[n]->set_nation(nations[n]);
            // Each nation has its own cup, used below as last and other division, so an exchange
            // between nations visibly moves these references as well.
            cups[n] = world.add_record<COMP>(RECORD_TYPE_COMP, 950 + n);
        }
        // Teams in an order the rows must keep: the table's.
        for (int32_t n = 0; n < 2; ++n) {
            for (int32_t c = 0; c < 2; ++c) {
                // With n and c running over 0 and 1, the clubs get the ids 40, 41, 50 and 51, and
                // their teams 400, 401, 410 and 411.
                CLUB* club = world.add_club(40 + n * 10 + c);
                club->set_nation(nations[n]);
                TEAM* team = world.add_team(club, 400 + n * 10 + c);
                // The references are set on the records directly and not through the editor, so
                // the edit history is still empty when a test starts.
                team->get_division_reference().set(leagues[n]);
                team->get_last_division_reference().set(cups[n]);
                team->get_other_division_reference().set(cups[n]);
                // Gives the positions 1, 2, 11 and 12. All differ, so a swap between any two club
                // teams can be seen.
                team->last_position = uint8_t(1 + n * 10 + c);
                clubs[n][c] = team;
            }
            // The national team is added after its own nation's club teams, which is why 700 comes
            // last in the first league's list. It belongs to a nation and has no club, and its
            // last position is left unset.
            national[n] = world.add_team(nations[n], 700 + n);
        }
        // Only the first national team gets a division; the second one, 701, stays without.
        national[0]->get_division_reference().set(leagues[0]);
    }
    // The page takes its record as an untyped pointer wrapped in a value, hence the cast.
    void show(COMP* shown) { page->set_record(TYPED_VALUE(static_cast<const void*>(shown))); }
    // Hands the event straight to the page's message handler, so a test can play the part of a
    // button or of the table without a click.
    void send(const char* id)
    {
        EVENT event(code_of(id), 0);
        page->handle_message(event.get_id(), event);
    }
    bool disabled(const char* id)
    {
        return page->find_descendant(code_of(id), false)->get_property_value(four_char_code("disa")).as_bool();
    }
    // The listed teams by unique id, in row order.
    std::vector<int32_t> listed()
    {
        std::vector<int32_t> ids;
        // The page keeps its list as places in the team table. They are turned into unique ids
        // here so that the expected lists can be written with the ids given in the constructor.
        for (const int32_t index : page->get_team_list())
            ids.push_back(world.database.get_table(RECORD_TYPE_TEAM)->get_record(index)->get_unique_id());
        return ids;
    }
    std::string row_text(int32_t row)
    {
        TABLE* table = page->get_table();
        // The row number is the id of a row, counted along the team list, and has to be turned
        // into the table's own row before the cell in column 0 is fetched.
        return plain_text(table->get_cell_widget(0, table->find_row_by_id(uint32_t(row)))
                              ->get_property_value(four_char_code("text"))
                              .as_string());
    }
    // The row selected, then the team picked in the picker.
    void exchange(int32_t row, const TEAM* picked)
    {
        TABLE* table = page->get_table();
        table->select_row(table->find_row_by_id(uint32_t(row)), true);
        // The order matters: the row must be selected and the page told of it before the picker's
        // reply arrives, because a reply without a selected row exchanges nothing.
        send("tems");
        PICKER_REPLY({ picked->get_table_index() }).tell(*page);
    }
    int32_t steps() const { return world.editor.get_history()->get_step_count(); }

    EDITOR_WORLD world;
    LAYOUT_RIG layout;
    FILTER_HOLDER* holder = nullptr;
    PAGE* page = nullptr;
    COMP* empty = nullptr;
    COMP* leagues[2] = {};
    COMP* cups[2] = {};
    NATION* nations[2] = {};
    // Despite the name these are the clubs' teams, indexed by nation and then by club.
    TEAM* clubs[2][2] = {};
    TEAM* national[2] = {};
};

// What an exchange may change of a team, read back.
struct TEAM_PLACE {
    const COMP* division;
    const COMP* last_division;
    int32_t last_position;
    const COMP* club_other_division;

    explicit TEAM_PLACE(const TEAM& team)
        : division(team.get_division()), last_division(team.get_last_division()), last_position(team.last_position),
          club_other_division(team.get_club() ? team.get_club()->find_team_by_type(0)->get_other_division() : nullptr)
    {
    }
    // Compares all four members, so one equality check is enough to prove a team wholly unchanged.
    bool operator==(const TEAM_PLACE&) const = default;
};

} // namespace

TEST(COMPETITION_TEAM_PANEL, lists_the_teams_of_the_competition_in_table_order_and_enables_its_buttons)
{
    COMP_TEAM_RIG rig;
    ASSERT_NE(rig.page, nullptr);
    ASSERT_NE(rig.page->get_table(), nullptr);
    rig.show(rig.empty);
    EXPECT_TRUE(rig.page->get_team_list().empty());
    EXPECT_EQ(count_data_rows(*rig.page->get_table()), 0);
    EXPECT_TRUE(rig.disabled("filt")) << "no teams, no clubs to show";
    EXPECT_TRUE(rig.disabled("swap"));

    rig.show(rig.leagues[0]);
    EXPECT_EQ(rig.listed(), (std::vector<int32_t> { 400, 401, 700 })) << "national teams play too";
    EXPECT_EQ(count_data_rows(*rig.page->get_table()), 3);
    EXPECT_FALSE(rig.disabled("filt"));
    EXPECT_TRUE(rig.disabled("swap")) << "until a row is selected";
    TABLE* table = rig.page->get_table();
    // Selects the middle row and tells the page, which enables the swap button; clearing the
    // selection and telling it again has to disable the button.
    table->select_row(table->find_row_by_id(1), true);
    rig.send("tems");
    EXPECT_FALSE(rig.disabled("swap"));
    table->clear_selection();
    rig.send("tems");
    EXPECT_TRUE(rig.disabled("swap"));

    // Going back to the empty competition checks that the filter button is also switched off
    // again, not only on.
    rig.show(rig.empty);
    EXPECT_TRUE(rig.disabled("filt")) << "a competition without teams again";
}

TEST(COMPETITION_TEAM_PANEL, an_exchange_swaps_the_places_of_the_two_teams_as_one_undoable_step)
{
    struct CASE {
        const char* name;
        int32_t picked_nation;
        int32_t picked_club;
        bool other_divisions_swap;
    };
    const CASE cases[] = {
        { "a team of another nation: the clubs' other divisions swap too", 1, 0, true },
        { "a team of the same competition: only last division and position", 0, 1, false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own rig, so the teams, the history and the modified flag start
        // fresh and "one step" can be counted.
        COMP_TEAM_RIG rig;
        TEAM* listed = rig.clubs[0][0];
        TEAM* picked = rig.clubs[c.picked_nation][c.picked_club];
        const TEAM_PLACE listed_before(*listed);
        const TEAM_PLACE picked_before(*picked);
        rig.show(rig.leagues[0]);
        // In the first case 400 (league 900, position 1) meets 410 (league 901, position 11):
        // afterwards 400 is in 901 at 11 and 410 in 900 at 1. In the second case 400 meets 401 in
        // the same league, so the positions 1 and 2 change hands and the division stays 900.
        rig.exchange(0, picked);

        EXPECT_EQ(listed->get_division(), picked_before.division);
        EXPECT_EQ(picked->get_division(), listed_before.division);
        EXPECT_EQ(listed->get_last_division(), picked_before.last_division);
        EXPECT_EQ(picked->get_last_division(), listed_before.last_division);
        EXPECT_EQ(listed->last_position, picked_before.last_position);
        EXPECT_EQ(picked->last_position, listed_before.last_position);
        EXPECT_EQ(TEAM_PLACE(*listed).club_other_division,
            c.other_divisions_swap ? picked_before.club_other_division : listed_before.club_other_division);
        EXPECT_EQ(TEAM_PLACE(*picked).club_other_division,
            c.other_divisions_swap ? listed_before.club_other_division : picked_before.club_other_division);
        EXPECT_EQ(rig.page->get_team_list()[0], picked->get_table_index()) << "the row shows the picked team";
        if (!c.other_divisions_swap) {
            EXPECT_EQ(rig.listed(), (std::vector<int32_t> { 401, 400, 700 })) << "the two rows change places";
        }
        EXPECT_TRUE(rig.world.editor.is_modified());

        ASSERT_TRUE(rig.world.editor.undo());
        // Both teams are compared whole, since an undo that restored only one side would leave two
        // teams in the same place.
        EXPECT_EQ(TEAM_PLACE(*listed), listed_before);
        EXPECT_EQ(TEAM_PLACE(*picked), picked_before);
        EXPECT_FALSE(rig.world.editor.can_undo()) << "one step";
        // Redo has to bring back the exchanged values from the same single step.
        ASSERT_TRUE(rig.world.editor.redo());
        EXPECT_EQ(listed->get_division(), picked_before.division);
        EXPECT_EQ(listed->last_position, picked_before.last_position);
    }
}

TEST(COMPETITION_TEAM_PANEL, an_exchange_that_cannot_be_made_whole_changes_nothing)
{
    struct CASE {
        const char* name;
        bool national_listed; // else a club team of the first nation is listed
        int32_t picked_nation;
        bool national_picked;
    };
    const CASE cases[] = {
        // Another nation needs both clubs' other divisions: a national
        // team has no club.
        { "a national team for a club team of another nation", false, 1, true },
        { "a club team for the listed national team, from another nation", true, 1, false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        COMP_TEAM_RIG rig;
        // The second case lists the national team of the first nation, the only national team that
        // has the league as its division.
        TEAM* listed = c.national_listed ? rig.national[0] : rig.clubs[0][0];
        TEAM* picked = c.national_picked ? rig.national[c.picked_nation] : rig.clubs[c.picked_nation][0];
        const TEAM_PLACE listed_before(*listed);
        const TEAM_PLACE picked_before(*picked);
        rig.show(rig.leagues[0]);
        // The list is 400, 401, 700, so the national team is in row 2 and the first club team in
        // row 0.
        const int32_t row = c.national_listed ? 2 : 0;
        // The row's text is kept from before the attempt, because a refused exchange must leave
        // the table as well as the records untouched.
        const std::string shown = rig.row_text(row);
        rig.exchange(row, picked);
        EXPECT_EQ(TEAM_PLACE(*listed), listed_before);
        EXPECT_EQ(TEAM_PLACE(*picked), picked_before);
        EXPECT_EQ(rig.steps(), 0) << "nothing recorded";
        // The flag is checked besides the step count: a refused attempt must not make the database
        // look changed either.
        EXPECT_FALSE(rig.world.editor.is_modified());
        EXPECT_EQ(rig.page->get_team_list()[size_t(row)], listed->get_table_index());
        EXPECT_EQ(rig.row_text(row), shown);
    }
}

TEST(COMPETITION_TEAM_PANEL, a_national_team_of_the_same_nation_exchanges_without_the_clubs)
{
    COMP_TEAM_RIG rig;
    TEAM* listed = rig.clubs[0][1];
    const TEAM_PLACE listed_before(*listed);
    rig.show(rig.leagues[0]);
    // Team 401 is in row 1 and meets national team 700. Both have league 900, so no club's other
    // division is needed and the missing club is no obstacle.
    rig.exchange(1, rig.national[0]);
    EXPECT_EQ(listed->get_division(), rig.leagues[0]) << "both played there";
    // The national team never had a position, so 401 receives 0 and gives its own 2 away.
    EXPECT_EQ(listed->last_position, 0);
    EXPECT_EQ(rig.national[0]->last_position, listed_before.last_position);
    EXPECT_EQ(TEAM_PLACE(*listed).club_other_division, listed_before.club_other_division);
}

TEST(COMPETITION_TEAM_PANEL, nothing_is_exchanged_without_a_selected_row_or_a_picked_team)
{
    COMP_TEAM_RIG rig;
    rig.show(rig.leagues[0]);
    // The picked team is a valid one from the other league, so only the missing selection can be
    // what stops the exchange.
    PICKER_REPLY({ rig.clubs[1][0]->get_table_index() }).tell(*rig.page);
    EXPECT_EQ(rig.steps(), 0) << "no row selected";
    TABLE* table = rig.page->get_table();
    table->select_row(table->find_row_by_id(0), true);
    // Now a row is selected but the picks are not teams: -1 lies before the table, and 1000 far
    // past the six teams the rig adds.
    PICKER_REPLY({ -1 }).tell(*rig.page);
    PICKER_REPLY({ 1000 }).tell(*rig.page);
    EXPECT_EQ(rig.steps(), 0) << "no team picked";
    // Refused picks must leave the rows and their order as they were.
    EXPECT_EQ(rig.listed(), (std::vector<int32_t> { 400, 401, 700 }));
}

TEST(COMPETITION_TEAM_PANEL, the_filter_button_shows_the_clubs_of_the_competition)
{
    COMP_TEAM_RIG rig;
    int32_t filters = 0;
    // Runs when the page's filter reaches the holder. It counts the calls, because the checks
    // inside would pass unnoticed if it were never called.
    rig.holder->on_filter = [&](const FILTER& filter, uint32_t target) {
        ++filters;
        EXPECT_EQ(target, four_char_code("clbp"));
        const auto* division
            = dynamic_cast<const CLUB_DIVISION_FILTER_RULE*>(filter.find_rule(CLUB_DIVISION_FILTER_RULE::KIND_TAG));
        // Stops the callback, not the whole test, if the rule is absent, so that it is not used as
        // a null pointer below.
        ASSERT_NE(division, nullptr);
        // The rule names the competition by its place in the table, not by its unique id.
        EXPECT_EQ(division->get_chosen_index(), rig.leagues[1]->get_table_index());
    };
    // Sent before any competition is shown, when the page has nothing to filter by and must stay
    // silent.
    rig.send("filt");
    EXPECT_EQ(filters, 0) << "no competition shown";
    rig.show(rig.leagues[1]);
    rig.send("filt");
    EXPECT_EQ(filters, 1);
}
