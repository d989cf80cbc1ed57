// The playing history page on its skin layout: new lines and when they go,
// every cell edit an undoable step with typed texts refused past their
// fields, boxes ticked before anything is stored, deleting the first
// selected row only, clearing after the question, the list handed back
// only after a change, and rows that let go of their lines before a save.
#include "database/code/records/people/actual_player.h"
#include "database/code/database_table.h"
#include "database/code/files/histories.h"
#include "database/code/records/clubs/team.h"
#include "database/code/files/playing_history_index.h"
#include "database/editor/history_file.h"
#include "database/editor/panels/people/person_history_panel.h"
#include "database/editor/panels/people/person_panel.h"
#include "database/code/data_item_list.h"
#include "database/editor/panels/tests/page_end_to_end_support.h"
#include "database/editor/panels/tests/picker_test_support.h"
#include "database/editor/panels/tests/sample_page_test_support.h"
#include "database/editor/tests/player_setter_test_support.h"
#include "tqos/properties/event.h"
#include "ui/controls/table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using COLUMN = PERSON_HISTORY_PANEL::COLUMN;

struct HISTORY_RIG : SKINNED_ENTRY_PAGE_RIG<PERSON_HISTORY_PANEL> {
    HISTORY_RIG()
    {
        team = world.add_record<TEAM>(RECORD_TYPE_TEAM, 310);
        other_team = world.add_record<TEAM>(RECORD_TYPE_TEAM, 311);
        player = add_person<ACTUAL_PLAYER>(world, 40);
        other = add_person<ACTUAL_PLAYER>(world, 41);
    }
    using SKINNED_ENTRY_PAGE_RIG::send;
    void send(const char* id, int32_t index, const char* code, const TYPED_VALUE& value)
    {
        send(code_of(id), index, code_of(code), value);
    }
    WIDGET* cell(int32_t index, COLUMN column, const char* id = nullptr)
    {
        return page->get_cell_child(index, column, id ? code_of(id) : 0);
    }
    std::string text(int32_t index, COLUMN column, const char* id = nullptr)
    {
        return plain_text(cell(index, column, id)->get_property_value(four_char_code("text")).as_string());
    }
    bool flag(int32_t index, COLUMN column, const char* id, const char* code)
    {
        return cell(index, column, id)->get_property_value(code_of(code)).as_bool();
    }
    // The box of the entry's column ticked or unticked as the user does
    // it: the box takes the state under its code, then tells the page.
    void tick(int32_t index, COLUMN column, const char* box, const char* code, const char* event, bool ticked)
    {
        cell(index, column, box)->set_property(code_of(code), TYPED_VALUE(ticked));
        send(event, index, "valu", TYPED_VALUE(ticked));
    }
    // A season of the person: 2010 for the team, a fee of 5,000, not on
    // loan, 20 appearances and 3 goals.
    PLAYING_HISTORY* add_line(PERSON* person, uint16_t year = 2010)
    {
        auto* line = world.add_record<PLAYING_HISTORY>(RECORD_TYPE_PLAYING_HISTORY, 7000 + year);
        line->set_person(person);
        line->year = year;
        line->set_team(team);
        line->value = 5000;
        line->second_byte = 20;
        line->third_byte = 3;
        return line;
    }
    // The person's lines the table holds, in table order.
    std::vector<PLAYING_HISTORY*> lines_of(const PERSON* person)
    {
        std::vector<PLAYING_HISTORY*> found;
        const DATABASE_TABLE_BASE* lines = world.database.get_table(RECORD_TYPE_PLAYING_HISTORY);
        for (int32_t i = 0; i < lines->get_count(); ++i) {
            auto* line = dynamic_cast<PLAYING_HISTORY*>(lines->get_record(i));
            if (line && line->get_person() == person)
                found.push_back(line);
        }
        return found;
    }
    // The steps an undo takes back (a group counts once).
    int32_t steps() { return count_undo_steps(*world.editor.get_history()); }
    // The person's history as the history files hold it: year, appearances
    // and goals of each line, in file order.
    std::vector<std::vector<int32_t>> filed_history(const PERSON* person)
    {
        std::vector<std::vector<int32_t>> found;
        uint32_t number = PERSON_PLAYING_HISTORY_INDEX::NO_VALUE;
        if (!world.database.get_playing_history_index().find_value(person->get_unique_id(), number))
            return found;
        std::vector<PLAYING_HISTORY*> lines;
        EXPECT_TRUE(world.editor.get_history_file().read_list(int32_t(number), lines));
        for (PLAYING_HISTORY* line : lines) {
            found.push_back({ int16_t(line->year), line->second_byte, line->third_byte });
            delete line;
        }
        return found;
    }
    // The same of his lines in the table that the files get, by year: a
    // season added and given nothing is left out of them.
    std::vector<std::vector<int32_t>> table_history(const PERSON* person)
    {
        std::vector<std::vector<int32_t>> found;
        for (const PLAYING_HISTORY* line : lines_of(person))
            if (!world.editor.leaves_season_out_of_files(*line))
                found.push_back({ int16_t(line->year), line->second_byte, line->third_byte });
        std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a[0] < b[0]; });
        return found;
    }

    TEAM* team = nullptr;
    TEAM* other_team = nullptr;
    ACTUAL_PLAYER* player = nullptr;
    ACTUAL_PLAYER* other = nullptr;
};

} // namespace

TEST(PERSON_HISTORY_PANEL, a_new_line_shows_an_empty_year_and_goes_when_the_list_is_handed_back)
{
    struct CASE {
        const char* name;
        std::function<void(HISTORY_RIG&)> hand_back;
    };
    const CASE cases[] = {
        { "another person shown", [](HISTORY_RIG& rig) { rig.show(rig.other); } },
        { "the screen left", [](HISTORY_RIG& rig) { rig.send(four_char_code("sccl")); } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        HISTORY_RIG rig;
        ASSERT_NE(rig.table(), nullptr);
        rig.add_line(rig.player, 2012);
        rig.show(rig.player);
        rig.send(four_char_code("add "));
        ASSERT_EQ(rig.page->get_entry_count(), 2);
        EXPECT_EQ(rig.steps(), 1);
        EXPECT_EQ(rig.page->get_line(1)->year, 1900);
        EXPECT_EQ(rig.text(1, PERSON_HISTORY_PANEL::YEAR_COLUMN), "");
        EXPECT_EQ(rig.text(0, PERSON_HISTORY_PANEL::YEAR_COLUMN), "2012");
        EXPECT_EQ(rig.text(1, PERSON_HISTORY_PANEL::TEAM_COLUMN, "cwgt"), "Unknown");
        EXPECT_TRUE(rig.flag(1, PERSON_HISTORY_PANEL::FEE_COLUMN, "fwgt", "disa"));
        EXPECT_FALSE(rig.flag(1, PERSON_HISTORY_PANEL::ON_LOAN_COLUMN, "owgt", "valu"));
        EXPECT_EQ(rig.text(1, PERSON_HISTORY_PANEL::APPEARANCES_COLUMN, "apwg"), "0");
        // Shown again (a page switch, an undo) the line stays.
        rig.show(rig.player);
        EXPECT_EQ(rig.lines_of(rig.player).size(), 2u);

        c.hand_back(rig);
        ASSERT_EQ(rig.lines_of(rig.player).size(), 1u);
        EXPECT_EQ(rig.lines_of(rig.player)[0]->year, 2012);
        // The line dropped is an undoable step of its own.
        ASSERT_TRUE(rig.world.editor.undo());
        EXPECT_EQ(rig.lines_of(rig.player).size(), 2u);
    }
}

// Before a save the list is handed back whole: the new line given nothing
// stays in the table (the save leaves it out of the files), no step is
// recorded, and the files get nothing to write: his seasons are those
// first shown. A
// line an undo emptied stays when the person is left, for its redo.
TEST(PERSON_HISTORY_PANEL, a_line_given_nothing_stays_before_a_save_and_one_an_undo_emptied_stays_for_its_redo)
{
    HISTORY_RIG rig;
    rig.add_line(rig.player, 2012);
    rig.show(rig.player);
    rig.send(four_char_code("add "));
    rig.send(four_char_code("dbbs"));
    EXPECT_EQ(rig.lines_of(rig.player).size(), 2u) << "the new line stays";
    EXPECT_EQ(rig.steps(), 1) << "Add Season alone";
    EXPECT_FALSE(rig.world.editor.get_history_file().has_changes()) << "his seasons as first shown: nothing to write";

    rig.show(rig.player);
    rig.send("styr", 1, "text", TYPED_VALUE("2014"));
    ASSERT_TRUE(rig.world.editor.undo());
    rig.show(rig.other);
    EXPECT_EQ(rig.lines_of(rig.player).size(), 2u) << "the line its redo fills stays";
    ASSERT_TRUE(rig.world.editor.redo());
    EXPECT_EQ(rig.table_history(rig.player), (std::vector<std::vector<int32_t>> { { 2012, 20, 3 }, { 2014, 0, 0 } }));
}

TEST(PERSON_HISTORY_PANEL, every_cell_edit_is_one_undoable_step_and_a_refused_text_changes_nothing)
{
    const auto year = [](const PLAYING_HISTORY& line) { return int32_t(int16_t(line.year)); };
    const auto team = [](const PLAYING_HISTORY& line) { return line.get_team() ? line.get_team()->get_unique_id() : -1; };
    const auto fee = [](const PLAYING_HISTORY& line) { return line.value; };
    const auto on_loan = [](const PLAYING_HISTORY& line) { return int32_t(line.first_byte); };
    const auto appearances = [](const PLAYING_HISTORY& line) { return int32_t(line.second_byte); };
    const auto goals = [](const PLAYING_HISTORY& line) { return int32_t(line.third_byte); };
    struct CASE {
        const char* event;
        const char* code;
        TYPED_VALUE value;
        std::function<int32_t(const PLAYING_HISTORY&)> field;
        int32_t after;
        int32_t steps;
    };
    const CASE cases[] = {
        { "styr", "text", TYPED_VALUE("1998"), year, 1998, 1 },
        { "styr", "text", TYPED_VALUE("70000"), year, 2010, 0 },
        { "styr", "text", TYPED_VALUE("19x8"), year, 2010, 0 },
        { "styr", "text", TYPED_VALUE("2010"), year, 2010, 0 },
        { "stcv", "valu", TYPED_VALUE(false), team, -1, 1 },
        { "stcv", "valu", TYPED_VALUE(true), team, 310, 0 },
        { "stfv", "valu", TYPED_VALUE(false), fee, -1, 1 },
        { "stfe", "text", TYPED_VALUE("7500"), fee, 7500, 1 },
        { "stfe", "text", TYPED_VALUE("none"), fee, 5000, 0 },
        { "stfe", "text", TYPED_VALUE("-5"), fee, 5000, 0 },
        { "stfe", "text", TYPED_VALUE("9999999999"), fee, 5000, 0 },
        { "stol", "valu", TYPED_VALUE(true), on_loan, 1, 1 },
        { "stav", "valu", TYPED_VALUE(false), appearances, 255, 1 },
        { "stap", "text", TYPED_VALUE("12"), appearances, 12, 1 },
        { "stap", "text", TYPED_VALUE("100"), appearances, 20, 0 },
        { "stgv", "valu", TYPED_VALUE(false), goals, 255, 1 },
        { "stgl", "text", TYPED_VALUE("7"), goals, 7, 1 },
        { "stgl", "text", TYPED_VALUE("-1"), goals, 3, 0 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " " + plain_text(c.value.as_string()));
        HISTORY_RIG rig;
        PLAYING_HISTORY* line = rig.add_line(rig.player);
        rig.show(rig.player);
        const int32_t before = c.field(*line);
        rig.send(c.event, 0, c.code, c.value);
        EXPECT_EQ(c.field(*line), c.after);
        EXPECT_EQ(rig.steps(), c.steps);
        EXPECT_EQ(rig.world.editor.is_modified(), c.steps > 0);
        if (c.steps == 0)
            continue;
        ASSERT_TRUE(rig.world.editor.undo());
        EXPECT_EQ(c.field(*line), before);
    }
}

TEST(PERSON_HISTORY_PANEL, a_box_unticked_clears_its_field_and_one_ticked_opens_it_without_storing)
{
    HISTORY_RIG rig;
    PLAYING_HISTORY* line = rig.add_line(rig.player);
    rig.show(rig.player);
    EXPECT_EQ(rig.text(0, PERSON_HISTORY_PANEL::YEAR_COLUMN), "2010");
    EXPECT_FALSE(rig.flag(0, PERSON_HISTORY_PANEL::TEAM_COLUMN, "cwgt", "disa"));
    EXPECT_FALSE(rig.flag(0, PERSON_HISTORY_PANEL::TEAM_COLUMN, "cotw", "hidn"));
    EXPECT_FALSE(rig.flag(0, PERSON_HISTORY_PANEL::FEE_COLUMN, "fwgt", "disa"));
    EXPECT_EQ(rig.text(0, PERSON_HISTORY_PANEL::GOALS_COLUMN, "gowg"), "3");

    // The team: unticked, "Unknown" and no chooser; ticked again, the label
    // and the chooser open while the line stays without a team.
    rig.tick(0, PERSON_HISTORY_PANEL::TEAM_COLUMN, "cbvw", "sltd", "stcv", false);
    EXPECT_EQ(line->get_team(), nullptr);
    EXPECT_FALSE(rig.flag(0, PERSON_HISTORY_PANEL::TEAM_COLUMN, "cbvw", "sltd"));
    EXPECT_EQ(rig.text(0, PERSON_HISTORY_PANEL::TEAM_COLUMN, "cwgt"), "Unknown");
    EXPECT_TRUE(rig.flag(0, PERSON_HISTORY_PANEL::TEAM_COLUMN, "cwgt", "disa"));
    EXPECT_TRUE(rig.flag(0, PERSON_HISTORY_PANEL::TEAM_COLUMN, "cotw", "hidn"));
    const int32_t steps = rig.steps();
    rig.tick(0, PERSON_HISTORY_PANEL::TEAM_COLUMN, "cbvw", "sltd", "stcv", true);
    EXPECT_EQ(line->get_team(), nullptr);
    EXPECT_FALSE(rig.flag(0, PERSON_HISTORY_PANEL::TEAM_COLUMN, "cwgt", "disa"));
    EXPECT_EQ(rig.text(0, PERSON_HISTORY_PANEL::TEAM_COLUMN, "cwgt"), "");
    EXPECT_FALSE(rig.flag(0, PERSON_HISTORY_PANEL::TEAM_COLUMN, "cotw", "hidn"));

    // The fee: unticked, -1 in a closed box; ticked, the box opens and the
    // fee stays -1 until one is typed.
    rig.tick(0, PERSON_HISTORY_PANEL::FEE_COLUMN, "fvwg", "valu", "stfv", false);
    EXPECT_EQ(line->value, -1);
    EXPECT_TRUE(rig.flag(0, PERSON_HISTORY_PANEL::FEE_COLUMN, "fwgt", "disa"));
    rig.tick(0, PERSON_HISTORY_PANEL::FEE_COLUMN, "fvwg", "valu", "stfv", true);
    EXPECT_EQ(line->value, -1);
    EXPECT_FALSE(rig.flag(0, PERSON_HISTORY_PANEL::FEE_COLUMN, "fwgt", "disa"));
    EXPECT_EQ(rig.steps(), steps + 1) << "only the fee cleared was stored";

    // Appearances and goals: unticked, "-" in a closed box; ticked, 0.
    rig.send("stav", 0, "valu", TYPED_VALUE(false));
    EXPECT_EQ(rig.text(0, PERSON_HISTORY_PANEL::APPEARANCES_COLUMN, "apwg"), "-");
    EXPECT_TRUE(rig.flag(0, PERSON_HISTORY_PANEL::APPEARANCES_COLUMN, "apwg", "disa"));
    EXPECT_FALSE(rig.flag(0, PERSON_HISTORY_PANEL::APPEARANCES_COLUMN, "avwg", "valu"));
    rig.send("stav", 0, "valu", TYPED_VALUE(true));
    EXPECT_EQ(line->second_byte, 0);
    EXPECT_EQ(rig.text(0, PERSON_HISTORY_PANEL::APPEARANCES_COLUMN, "apwg"), "0");
    EXPECT_FALSE(rig.flag(0, PERSON_HISTORY_PANEL::APPEARANCES_COLUMN, "apwg", "disa"));

    // A refused text gives way to the stored figure.
    rig.cell(0, PERSON_HISTORY_PANEL::GOALS_COLUMN, "gowg")->set_property(four_char_code("text"), TYPED_VALUE("300"));
    rig.send("stgl", 0, "text", TYPED_VALUE("300"));
    EXPECT_EQ(rig.text(0, PERSON_HISTORY_PANEL::GOALS_COLUMN, "gowg"), "3");
}

TEST(PERSON_HISTORY_PANEL, deletes_the_first_selected_row_only_and_clears_every_line_as_one_step_after_the_question)
{
    HISTORY_RIG rig;
    rig.add_line(rig.player, 2001);
    rig.add_line(rig.player, 2002);
    rig.add_line(rig.player, 2003);
    rig.show(rig.player);
    choose_two_rows_to_delete(rig, four_char_code("phts"));
    if (HasFatalFailure())
        return;
    rig.send(four_char_code("remv"));
    ASSERT_EQ(rig.lines_of(rig.player).size(), 2u);
    EXPECT_EQ(rig.steps(), 1);

    rig.send(four_char_code("cler"));
    EXPECT_EQ(rig.lines_of(rig.player).size(), 2u) << "the question comes first";
    rig.send(four_char_code("clec"));
    EXPECT_TRUE(rig.lines_of(rig.player).empty());
    EXPECT_EQ(rig.page->get_entry_count(), 0);
    EXPECT_EQ(rig.steps(), 2) << "every line cleared in one step";
    ASSERT_TRUE(rig.world.editor.undo());
    EXPECT_EQ(rig.lines_of(rig.player).size(), 2u) << "one undo gives back every line";
}

TEST(PERSON_HISTORY_PANEL, the_list_is_handed_back_only_after_a_change_and_counts_the_career_again)
{
    HISTORY_RIG rig;
    rig.add_line(rig.player, 2010);
    rig.show(rig.player);
    rig.show(rig.other);
    rig.send(four_char_code("dbbs"));
    EXPECT_FALSE(rig.world.editor.is_modified()) << "showing a person never changes him";
    EXPECT_EQ(rig.player->get_career_totals(false), nullptr);

    rig.show(rig.player);
    rig.send("stgl", 0, "text", TYPED_VALUE("9"));
    rig.show(rig.other);
    const uint16_t* totals = rig.player->get_career_totals(false);
    ASSERT_NE(totals, nullptr);
    // All the seasons' goals, and their appearances.
    EXPECT_EQ(totals[3], 9);
    EXPECT_EQ(totals[5], 20);
}

TEST(PERSON_HISTORY_PANEL, after_a_save_begins_rows_let_go_of_their_lines_until_the_person_is_shown_again)
{
    HISTORY_RIG rig;
    PLAYING_HISTORY* first = rig.add_line(rig.player, 2001);
    PLAYING_HISTORY* second = rig.add_line(rig.player, 2002);
    rig.show(rig.player);
    rig.send(four_char_code("dbbs"));
    EXPECT_EQ(rig.page->get_person(), nullptr);
    rig.send("styr", 0, "text", TYPED_VALUE("1999"));
    rig.send("stgl", 1, "text", TYPED_VALUE("8"));
    EXPECT_EQ(first->year, 2001);
    EXPECT_EQ(second->third_byte, 3);
    EXPECT_EQ(rig.steps(), 0);
    rig.show(rig.player);
    rig.send("stgl", 1, "text", TYPED_VALUE("8"));
    EXPECT_EQ(second->third_byte, 8);
}

TEST(PERSON_HISTORY_PANEL, a_team_reply_reaches_only_the_line_of_the_picker_the_page_opened)
{
    HISTORY_RIG rig;
    PLAYING_HISTORY* line = rig.add_line(rig.player);
    rig.show(rig.player);
    // A picker the page never opened (another page's, or one already
    // answered) changes nothing.
    PICKER_REPLY reply({ rig.other_team->get_table_index() });
    reply.picker->set_property(four_char_code("indx"), TYPED_VALUE(int32_t(0)));
    reply.tell(*rig.page);
    EXPECT_EQ(line->get_team(), rig.team);
    EXPECT_EQ(rig.steps(), 0);
}

TEST(PERSON_HISTORY_PANEL, lines_history_files_and_career_totals_agree_after_any_edits_undos_and_redos)
{
    // Each letter one thing the user does: e a season's goals typed
    // (9, then 10 ...), n a new season given a year, o another person
    // shown (the list handed back), p the player shown again, u undo,
    // r redo, a undo all. While the player is not shown, and once a save
    // begins, what the people file will carry, the history files and the
    // career totals say the same; seasons undone to those first shown have
    // the totals they had then (none) and the history files what they held
    // of him then (no list: his seasons came from the table alone), so that
    // every file is as loaded, byte for byte.
    const char* const sequences[] = { "eou", "eour", "eouru", "eoeouu", "eoupeo", "eouupeoru", "neouu", "eoeoa",
        "eopeuuo", "nepu", "eepuorr", "eoupu", "noupr" };
    for (const char* sequence : sequences) {
        SCOPED_TRACE(sequence);
        HISTORY_RIG rig;
        rig.add_line(rig.player, 2010);
        rig.add_line(rig.player, 2011);
        rig.show(rig.player);
        const std::vector<std::vector<int32_t>> first_shown = rig.table_history(rig.player);
        int32_t goals = 9;
        int32_t year = 2015;
        bool handed_back = false;
        const auto expect_one_history = [&](const char* after) {
            SCOPED_TRACE(after);
            if (rig.table_history(rig.player) == first_shown) {
                EXPECT_TRUE(rig.filed_history(rig.player).empty()) << "the history files as loaded";
                EXPECT_FALSE(rig.world.editor.get_history_file().has_changes());
                EXPECT_EQ(rig.player->get_career_totals(false), nullptr) << "the totals first shown";
                return;
            }
            EXPECT_EQ(rig.filed_history(rig.player), rig.table_history(rig.player));
            int32_t appearances = 0;
            int32_t goals_scored = 0;
            for (const PLAYING_HISTORY* line : rig.lines_of(rig.player)) {
                appearances += line->second_byte;
                goals_scored += line->third_byte;
            }
            const uint16_t* totals = rig.player->get_career_totals(false);
            ASSERT_NE(totals, nullptr);
            EXPECT_EQ(totals[3], goals_scored);
            EXPECT_EQ(totals[5], appearances);
        };
        for (const char* step = sequence; *step; ++step) {
            switch (*step) {
            case 'e': rig.send("stgl", 0, "text", TYPED_VALUE(std::to_string(goals++).c_str())); break;
            case 'n':
                rig.send(four_char_code("add "));
                rig.send("styr", rig.page->get_entry_count() - 1, "text", TYPED_VALUE(std::to_string(year++).c_str()));
                break;
            case 'o':
                rig.show(rig.other);
                handed_back = true;
                break;
            case 'p': rig.show(rig.player); break;
            case 'u': rig.world.editor.undo(); break;
            case 'r': rig.world.editor.redo(); break;
            case 'a': rig.world.editor.undo_all(); break;
            }
            if (handed_back && rig.page->get_person() != rig.player)
                expect_one_history(step);
        }
        rig.send(four_char_code("dbbs"));
        if (handed_back)
            expect_one_history("the save begun");
    }
}

TEST(PERSON_HISTORY_PANEL, appearances_and_goals_not_given_count_nothing_in_the_career)
{
    HISTORY_RIG rig;
    rig.add_line(rig.player, 2010);
    PLAYING_HISTORY* unknown = rig.add_line(rig.player, 2011);
    unknown->second_byte = 4;
    rig.show(rig.player);
    rig.tick(1, PERSON_HISTORY_PANEL::GOALS_COLUMN, "gvwg", "valu", "stgv", false);
    ASSERT_EQ(unknown->third_byte, PERSON_HISTORY_PANEL::NOT_COUNTED);
    rig.show(rig.other);
    const uint16_t* totals = rig.player->get_career_totals(false);
    ASSERT_NE(totals, nullptr);
    EXPECT_EQ(totals[3], 3) << "the other season's 3 goals alone";
    EXPECT_EQ(totals[5], 24);

    // Neither given anywhere: nothing counted, and no totals kept.
    rig.show(rig.player);
    rig.tick(0, PERSON_HISTORY_PANEL::GOALS_COLUMN, "gvwg", "valu", "stgv", false);
    rig.tick(0, PERSON_HISTORY_PANEL::APPEARANCES_COLUMN, "avwg", "valu", "stav", false);
    rig.tick(1, PERSON_HISTORY_PANEL::APPEARANCES_COLUMN, "avwg", "valu", "stav", false);
    rig.show(rig.other);
    EXPECT_EQ(rig.player->get_career_totals(false), nullptr);
}

namespace {

// A season's goals changed, another person shown (the list handed back),
// then the user changes his mind, and again, and once more (and once more
// again): the saved folder tells one story in the people file's lines, the
// index and the career totals. Changed back to the seasons as
// loaded, the people file is as loaded, byte for byte: the count of the
// seasons once made totals the file never had, and no undo took them away.
void save_after_changing_the_mind(bool ends_changed)
{
    SCRATCH_FOLDER scratch;
    copy_sample_into(scratch, "sample");
    const FOLDER_FILES loaded = files_of_folder(scratch.native("sample"));
    int32_t player_id = -1;
    {
        EDITOR_SCREEN_RIG rig([] { return new EDITOR_SCREEN; }, 1024, 768);
        EDITOR_SCREEN* screen = load_sample_on_screen(rig, scratch);
        ASSERT_NE(screen, nullptr);
        DATABASE& database = rig.world.database;
        DATABASE_EDITOR& editor = rig.world.editor;
        // The first stored player the history files keep seasons of, and
        // the next person in the table.
        const uint32_t people_page = PERSON_PANEL::class_info().get_class_id();
        const DATABASE_TABLE_BASE* people = database.get_table(RECORD_TYPE_PERSON);
        int32_t player_index = -1;
        for (int32_t i = 0; i < people->get_count() && player_index < 0; ++i) {
            auto* person = dynamic_cast<PERSON*>(people->get_record(i));
            PLAYING_HISTORY_LIST* lines = person && person->as_actual_player() ? editor.get_playing_history(person)
                                                                                 : nullptr;
            if (lines && lines->get_count() > 0 && lines->get(0)->third_byte < 99)
                player_index = i;
            delete lines;
        }
        ASSERT_GE(player_index, 0);
        player_id = people->get_record(player_index)->get_unique_id();
        auto* page = dynamic_cast<PERSON_HISTORY_PANEL*>(
            open_record_page(*screen, people_page, player_index, code_of("hist")));
        ASSERT_NE(page, nullptr);
        ASSERT_GT(page->get_entry_count(), 0);
        const int32_t goals = page->get_line(0)->third_byte;
        tell_page(page, "stgl", code_of("text"), TYPED_VALUE(std::to_string(goals + 1).c_str()), 0);
        ASSERT_EQ(page->get_line(0)->third_byte, goals + 1);
        // Another person: the list is handed back. Then the user changes
        // his mind, and again, and once more.
        ASSERT_NE(open_record(*screen, people_page, player_index + 1, code_of("hist")), nullptr);
        ASSERT_TRUE(editor.undo());
        ASSERT_TRUE(editor.redo());
        ASSERT_TRUE(editor.undo());
        if (ends_changed) {
            ASSERT_TRUE(editor.redo());
        }
        rig.send(four_char_code("SAVE"));
        for (int tick = 0; tick < 4 && editor.get_state() != DATABASE_EDITOR::STATE::IDLE; ++tick)
            editor.tick();
        ASSERT_TRUE(editor.did_last_save_succeed());
    }
    if (!ends_changed) {
        EXPECT_TRUE(same_folder_files(files_of_folder(scratch.native("sample")), loaded)) << "every file as loaded";
        return;
    }

    // The saved folder read back: the people file's lines, the player's
    // career totals and the history files tell one story.
    EDITOR_WORLD world;
    ASSERT_TRUE(load_folder(world.database, scratch, "sample"));
    auto* player = dynamic_cast<ACTUAL_PLAYER*>(world.database.get_table(RECORD_TYPE_PERSON)->find_record_by_id(player_id));
    ASSERT_NE(player, nullptr);
    std::vector<std::vector<int32_t>> in_people_file;
    int32_t appearances = 0;
    int32_t goals = 0;
    const DATABASE_TABLE_BASE* lines = world.database.get_table(RECORD_TYPE_PLAYING_HISTORY);
    for (int32_t i = 0; i < lines->get_count(); ++i) {
        const auto* line = dynamic_cast<const PLAYING_HISTORY*>(lines->get_record(i));
        if (!line || line->get_person() != player)
            continue;
        in_people_file.push_back({ int16_t(line->year), line->second_byte, line->third_byte });
        appearances += line->second_byte == 255 ? 0 : line->second_byte;
        goals += line->third_byte == 255 ? 0 : line->third_byte;
    }
    ASSERT_FALSE(in_people_file.empty()) << "the people file carries the seasons the editor read";
    std::stable_sort(in_people_file.begin(), in_people_file.end(), [](const auto& a, const auto& b) { return a[0] < b[0]; });
    // The people file, which held his seasons, carries them alone: no
    // history list tells another story.
    uint32_t number = PERSON_PLAYING_HISTORY_INDEX::NO_VALUE;
    (void)world.database.get_playing_history_index().find_value(player_id, number);
    EXPECT_EQ(number, PERSON_PLAYING_HISTORY_INDEX::NO_VALUE) << "no history list of his";
    EXPECT_FALSE(scratch.exists("sample/pl_hist_id.dat") || scratch.exists("sample/pl_hist_dt.dat"));
    const uint16_t* totals = player->get_career_totals(false);
    ASSERT_NE(totals, nullptr);
    EXPECT_EQ(totals[3], goals);
    EXPECT_EQ(totals[5], appearances);
}

} // namespace

TEST(PERSON_HISTORY_PANEL, a_save_after_edits_undos_and_redos_writes_one_history_in_every_file)
{
    for (const bool ends_changed : { true, false }) {
        SCOPED_TRACE(ends_changed ? "ends changed" : "ends as loaded");
        save_after_changing_the_mind(ends_changed);
    }
}
