// The award and competition pages on the sample database, end to end, as
// the editor screen holds them: an award and a league opened from the
// record list, one field of every kind edited on their pages (text,
// number, choice, date, reference, colour; history entries added, typed,
// picked and deleted; a team exchanged for one of another nation), each
// edit found in the saved files and undone in one step; all of them redone
// and saved give the files that the same changes made on the records
// themselves give.
#include "database/code/records/competitions/award.h"
#include "database/code/records/clubs/club.h"
#include "database/code/data_item_list.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/files/histories.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/panels/nations/award_detail_panel.h"
#include "database/editor/panels/nations/competition_history_panel.h"
#include "database/editor/panels/nations/competition_team_panel.h"
#include "database/editor/panels/tests/page_end_to_end_support.h"
#include "database/editor/panels/tests/picker_test_support.h"
#include "database/editor/record_creation.h"
#include "database/editor/record_deletion.h"
#include "database/editor/screens/editor_screen.h"
#include "tqos/system/process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <string>
#include <vector>

namespace {

// The records the edits are made on, and what they are changed to.
struct CHANGES {
    // The records are kept as table indexes, not as pointers, because the second half of the test
    // loads the folder anew and has to find the same records there. Each index starts at -1 and is
    // asserted to be 0 or more before an edit uses it.
    int32_t award = -1;
    int32_t league = -1;
    // The team the exchange lists (of the league's nation) and the one
    // picked for it (of another nation), and a club team picked as a
    // winner.
    int32_t listed_team = -1;
    // The picked team is chosen so that it already has a club and a division, because the exchange
    // puts the listed team into that division.
    int32_t picked_team = -1;
    int32_t winner = -1;
    int16_t reputation = 0;
    uint8_t type = 0;
    TQ_DATE date = TQ_DATE(100, 2004, 0);
    // A colour the files' 16-bit form keeps exactly: five bits of green.
    COLOUR foreground = COLOUR::from_channels(0, 0xF8, 0);
};

// The first competition of the nation; with `with_history` one that has
// past editions, else one without.
int32_t competition_of(DATABASE_EDITOR& editor, DATABASE& database, const NATION* nation, bool with_history)
{
    // The two conditions are compared as booleans: with `with_history` true the list of referring
    // records must not be empty, with false it must be. The same call later gives the three past
    // editions of the league, so teams playing in the competition do not count here.
    return first_index<COMP>(database, RECORD_TYPE_COMP, [&](COMP& comp) {
        return comp.get_nation() == nation && editor.find_referring_records(&comp).empty() != with_history;
    });
}

// The sample with its first two nations' clubs playing: each club's first
// team in its nation's league (as last season), its cup as the other
// division and a last position of its own.
void place_clubs_in_leagues(const SCRATCH_FOLDER& scratch, const std::string& from, const std::string& to)
{
    // The test needs teams with a division, a last division, another division and a last position
    // that all differ between two nations, so that an exchange of two teams shows in each of these
    // fields. This function makes such a folder out of the sample and leaves the folder it reads
    // from as it was.
    EDITOR_WORLD world;
    ASSERT_TRUE(load_folder(world.database, scratch, from));
    // load_folder is given only the database, so the editor is told separately that one is loaded,
    // before it is asked for referring records and used to save.
    world.editor.set_loaded(true);
    const DATABASE_TABLE_BASE* clubs = world.database.get_table(RECORD_TYPE_CLUB);
    for (int32_t n = 0; n < 2; ++n) {
        const NATION* nation = record_at<NATION>(world.database, RECORD_TYPE_NATION, n);
        ASSERT_NE(nation, nullptr);
        // The league is a competition with past editions and the cup one without, so the two can
        // never be the same record.
        COMP* league = record_at<COMP>(
            world.database, RECORD_TYPE_COMP, competition_of(world.editor, world.database, nation, true));
        COMP* cup = record_at<COMP>(
            world.database, RECORD_TYPE_COMP, competition_of(world.editor, world.database, nation, false));
        ASSERT_NE(league, nullptr);
        ASSERT_NE(cup, nullptr);
        // Positions are counted anew for each nation: its first placed team gets 1, the next 2,
        // and so on.
        uint8_t position = 1;
        for (int32_t c = 0; c < clubs->get_count(); ++c) {
            auto* club = dynamic_cast<CLUB*>(clubs->get_record(c));
            // A slot without a club, a club of another nation and a club without a team of type 0
            // all end as null here and are passed over, without using up a position.
            TEAM* first = club && club->get_nation() == nation ? club->find_team_by_type(0) : nullptr;
            if (!first)
                continue;
            first->get_division_reference().set(league);
            first->get_last_division_reference().set(league);
            first->get_other_division_reference().set(cup);
            first->last_position = position++;
        }
        // The position moves on after each team, so two placed teams take it from 1 to 3. Two are
        // the least the test can use: in the home nation one team is exchanged and another becomes
        // the winner of an edition.
        ASSERT_GE(position, 3);
    }
    ASSERT_TRUE(save_folder(world.editor, world.database, scratch, to));
}

} // namespace

TEST(AWARD_AND_COMPETITION_PAGES_END_TO_END, edits_of_every_kind_save_undo_in_one_step_and_match_the_records_changed_directly)
{
    // The folder "leagues" is the common start of both halves. The sample has to be copied in
    // first, as the placing of the clubs reads that copy.
    SCRATCH_FOLDER scratch;
    copy_sample_into(scratch, "sample");
    place_clubs_in_leagues(scratch, "sample", "leagues");
    CHANGES changes;
    {
        // The block ends the life of the screen and its database before the second half loads its
        // own, so only the values in `changes` carry over.
        EDITOR_SCREEN_RIG rig([] { return new EDITOR_SCREEN; }, 1024, 768);
        DATABASE& database = rig.world.database;
        DATABASE_EDITOR& editor = rig.world.editor;
        EDITOR_SCREEN* screen = load_sample_on_screen(rig, scratch, "leagues");
        ASSERT_NE(screen, nullptr);

        // The award needs a competition, so that clearing it is a real change, and exactly one
        // history entry, so that the later counts hold: adding a year gives two, and deleting the
        // first leaves just the new one.
        changes.award = first_index<AWARD>(database, RECORD_TYPE_AWARD, [&](AWARD& award) {
            return award.get_competition() && !award.get_nation() && editor.find_award_history_records(&award).size() == 1;
        });
        // Nations 0 and 1 are the two whose clubs were placed in leagues above.
        const NATION* home = record_at<NATION>(database, RECORD_TYPE_NATION, 0);
        const NATION* away = record_at<NATION>(database, RECORD_TYPE_NATION, 1);
        changes.league = competition_of(editor, database, home, true);
        ASSERT_GE(changes.award, 0);
        ASSERT_GE(changes.league, 0);
        const COMP* league = record_at<COMP>(database, RECORD_TYPE_COMP, changes.league);
        // This is the first team of the league in table order. The exchange asserts that the
        // page's first row shows this same team.
        changes.listed_team = first_index<TEAM>(database, RECORD_TYPE_TEAM, [&](TEAM& team) { return team.get_division() == league; });
        changes.picked_team = first_index<TEAM>(database, RECORD_TYPE_TEAM, [&](TEAM& team) {
            return team.get_club() && team.get_nation() == away && team.get_division();
        });
        // The winner must not be the listed team, so that the history edit and the exchange work
        // on different teams.
        changes.winner = first_index<TEAM>(database, RECORD_TYPE_TEAM, [&](TEAM& team) {
            return team.get_club() && team.get_nation() == home && int32_t(team.get_table_index()) != changes.listed_team;
        });
        ASSERT_GE(changes.listed_team, 0);
        ASSERT_GE(changes.picked_team, 0);
        ASSERT_GE(changes.winner, 0);
        AWARD* award = record_at<AWARD>(database, RECORD_TYPE_AWARD, changes.award);
        // The new value is picked to differ from the present one: a reputation of 150 becomes 160,
        // and anything else becomes 150. An edit to the value already there would change nothing,
        // and neither its save nor its undo would prove anything. The type is chosen in the same
        // way from 5 and 6.
        changes.reputation = award->get_reputation() == 150 ? 160 : 150;
        changes.type = award->get_category() == 5 ? 6 : 5;
        // The date rule has no second value to fall back on, so the sample's award must not have
        // this one yet.
        ASSERT_NE(award->get_date_rule(), AWARD_DETAIL_PANEL::DATE_RULE_AT_DATE);
        // An award that has the green already gets blue instead, again in the upper five bits of
        // its channel.
        if (award->get_colours().foreground_colour.get_word() == changes.foreground.get_word())
            changes.foreground = COLOUR::from_channels(0, 0, 0xF8);

        // A record is opened as the record list opens it, on the page of
        // the id.
        const auto award_page = [&](const char* shown) {
            // The page is opened again for each edit, so no edit depends on a page pointer kept
            // from an earlier one.
            return open_record_page(*screen, code_of("awdp"), changes.award, code_of(shown));
        };
        const auto league_page = [&](const char* shown) {
            return open_record_page(*screen, code_of("cmpp"), changes.league, code_of(shown));
        };
        // The checks look records up by index in the database they are given. A pointer from the
        // screen's database would belong to another set of records and could not be compared with
        // them.
        const auto saved_award = [&](DATABASE& saved) { return record_at<AWARD>(saved, RECORD_TYPE_AWARD, changes.award); };
        const auto saved_team = [&](DATABASE& saved, int32_t index) { return record_at<TEAM>(saved, RECORD_TYPE_TEAM, index); };
        // The years come in table order. Slots that hold no entry give null in the cast and are
        // skipped. The award is compared by pointer, which works because both sides come from the
        // same database.
        const auto award_years = [&](DATABASE& saved) {
            std::vector<int32_t> years;
            const DATABASE_TABLE_BASE* table = saved.get_table(RECORD_TYPE_PERSON_AWARD_HISTORY);
            for (int32_t i = 0; i < table->get_count(); ++i)
                if (auto* entry = dynamic_cast<PERSON_AWARD_HISTORY*>(table->get_record(i));
                    entry && entry->get_award() == saved_award(saved))
                    years.push_back(entry->year);
            return years;
        };
        // The league's past editions as (year, winner's table index).
        const auto league_years = [&](DATABASE& saved) {
            // An edition without a team in place 0 is listed with -1 as its winner, so it still
            // counts as a year but matches no picked team.
            std::vector<std::pair<int32_t, int32_t>> years;
            const DATABASE_RECORD* saved_league = saved.get_table(RECORD_TYPE_COMP)->get_record(changes.league);
            const DATABASE_TABLE_BASE* table = saved.get_table(RECORD_TYPE_COMP_HISTORY);
            for (int32_t i = 0; i < table->get_count(); ++i)
                if (auto* entry = dynamic_cast<COMP_HISTORY*>(table->get_record(i)); entry && entry->get_comp() == saved_league)
                    years.emplace_back(entry->year, entry->get_team(0) ? entry->get_team(0)->get_table_index() : -1);
            return years;
        };
        const auto league_has_year = [&](DATABASE& saved, int32_t year) {
            for (const auto& entry : league_years(saved))
                if (entry.first == year)
                    return true;
            return false;
        };
        // The edit that adds a year sets this index, and the two edits after it, which type the
        // year and pick the winner, read it through their reference captures.
        int32_t new_league_entry = -1;

        // Each entry holds a description, the edit and the check on the saved files. The order
        // matters, as the edits build on each other: the date rule comes before the date, the
        // competition is cleared before the colour is chosen, and an entry is added before it is
        // filled in. The counts follow from this too: the league has three editions, four after
        // the addition, and three again once 2023 is deleted.
        const std::vector<PAGE_EDIT> edits = {
            { "the award's name, text",
                [&] { tell_page(award_page("dtls"), "name", code_of("text"), TYPED_VALUE("Northern Golden Boot")); },
                [&](DATABASE& saved) { return plain_text(saved_award(saved)->get_name()) == "Northern Golden Boot"; } },
            { "the award's reputation, a number",
                [&] { tell_page(award_page("dtls"), "rept", code_of("text"), TYPED_VALUE(STRING(int32_t(changes.reputation)))); },
                [&](DATABASE& saved) { return saved_award(saved)->get_reputation() == uint16_t(changes.reputation); } },
            { "the award's type, a choice",
                [&] { tell_page(award_page("dtls"), "type", code_of("slct"), TYPED_VALUE(int32_t(changes.type))); },
                [&](DATABASE& saved) { return saved_award(saved)->get_category() == changes.type; } },
            { "the award's date rule, a choice that shows the date",
                [&] {
                    // The choice has to come before the date edit below, which works in the date
                    // field that this rule shows.
                    tell_page(award_page("dtls"), "dtrl", code_of("slct"), TYPED_VALUE(int32_t(AWARD_DETAIL_PANEL::DATE_RULE_AT_DATE)));
                },
                [&](DATABASE& saved) { return saved_award(saved)->get_date_rule() == AWARD_DETAIL_PANEL::DATE_RULE_AT_DATE; } },
            { "the award's date, a date",
                [&] { give_date(award_page("dtls"), "date", changes.date); },
                [&](DATABASE& saved) {
                    // The saved date is of a shorter type than the one given, so the two are
                    // compared by day of the year and year.
                    const TQ_SHORT_DATE& date = saved_award(saved)->get_award_date();
                    return date.get_day_of_year() == changes.date.get_day_of_year() && date.get_year() == changes.date.get_year();
                } },
            { "the award's competition cleared, a reference",
                [&] { tell_page(award_page("dtls"), "cmpv", code_of("valu"), TYPED_VALUE(false)); },
                [&](DATABASE& saved) { return saved_award(saved)->get_competition() == nullptr; } },
            { "the award's first colour, a colour no competition overrides now",
                [&] {
                    // Both steps go to the same opened page: the colour is switched on first, then
                    // chosen through the reply that the panel expects for it.
                    CONTAINER* page = award_page("dtls");
                    tell_page(page, "fcol", code_of("valu"), TYPED_VALUE(true));
                    choose_colour(page, AWARD_DETAIL_PANEL::COLOUR_REPLY, changes.foreground);
                },
                [&](DATABASE& saved) {
                    // Only the low 24 bits are compared. The top byte of the word is masked off on
                    // both sides, so a difference there does not count.
                    const uint32_t rgb = saved_award(saved)->get_colours().foreground_colour.get_word() & 0xFFFFFF;
                    return rgb == (changes.foreground.get_word() & 0xFFFFFF);
                } },
            { "a year added to the award's history",
                [&] { tell_page(award_page("hist"), "adsd", code_of("valu"), TYPED_VALUE(true)); },
                [&](DATABASE& saved) { return award_years(saved).size() == 2; } },
            { "the new year typed, a number",
                [&] { tell_page(award_page("hist"), "year", code_of("text"), TYPED_VALUE("1999"), 1); },
                [&](DATABASE& saved) {
                    // The year was typed into entry 1, the one added after the award's single
                    // entry 0. The search does not rely on where the table holds it.
                    const std::vector<int32_t> years = award_years(saved);
                    return std::find(years.begin(), years.end(), 1999) != years.end();
                } },
            { "the award's first year deleted",
                [&] { select_and_press(award_page("hist"), "htbl", 0, "remv"); },
                [&](DATABASE& saved) { return award_years(saved) == std::vector<int32_t> { 1999 }; } },
            { "a year added to the league's history",
                [&] {
                    // The new edition is taken to be the last one in the panel, so its index is
                    // the count less one: with four editions after the addition it is 3.
                    CONTAINER* page = league_page("hist");
                    tell_page(page, "add ", code_of("valu"), TYPED_VALUE(true));
                    auto* history = dynamic_cast<COMPETITION_HISTORY_PANEL*>(page);
                    ASSERT_NE(history, nullptr);
                    new_league_entry = history->get_entry_count() - 1;
                },
                [&](DATABASE& saved) { return league_years(saved).size() == 4; } },
            { "the new year typed, a number",
                [&] { tell_page(league_page("hist"), "styr", code_of("text"), TYPED_VALUE("1998"), new_league_entry); },
                [&](DATABASE& saved) { return league_has_year(saved, 1998); } },
            { "its winner picked, a reference",
                [&] {
                    // The pick is stored through the panel's own method, without opening a picker.
                    // The exchange of teams further down covers the way through the dialog.
                    auto* history = dynamic_cast<COMPETITION_HISTORY_PANEL*>(league_page("hist"));
                    ASSERT_NE(history, nullptr);
                    ASSERT_TRUE(history->store_pick(new_league_entry, COMPETITION_HISTORY_PANEL::WINNER, changes.winner));
                },
                [&](DATABASE& saved) {
                    // The first edition of 1998 decides the result. This holds only because the
                    // year was typed by the edit before, and without such an edition the check
                    // fails.
                    for (const auto& [year, winner] : league_years(saved))
                        if (year == 1998)
                            return winner == changes.winner;
                    return false;
                } },
            { "the league's first year deleted",
                [&] { select_and_press(league_page("hist"), "chst", 0, "remv"); },
                [&](DATABASE& saved) { return !league_has_year(saved, 2023) && league_years(saved).size() == 3; } },
            { "a team of the league exchanged for one of another nation",
                [&] {
                    // The second half exchanges `listed_team` by its index, so the first row has
                    // to be that very team, or the two halves would exchange different ones.
                    auto* teams = dynamic_cast<COMPETITION_TEAM_PANEL*>(league_page("tems"));
                    ASSERT_NE(teams, nullptr);
                    ASSERT_FALSE(teams->get_team_list().empty());
                    ASSERT_EQ(teams->get_team_list()[0], changes.listed_team);
                    select_and_press(teams, "tmtb", 0, "tems");
                    tell_page(teams, "swap", code_of("valu"), TYPED_VALUE(true));
                    // The dialog has to have opened, but the pick is not made in it: the reply
                    // with the team's index is told straight to the panel. The dialog is then
                    // closed here, as the reply went past it.
                    auto* picker = open_dialog<DATA_ITEM_DIALOG>();
                    ASSERT_NE(picker, nullptr);
                    PICKER_REPLY({ changes.picked_team }).tell(*teams);
                    picker->close(0);
                    EXPECT_EQ(teams->get_team_list()[0], changes.picked_team) << "the row shows the picked team";
                },
                [&](DATABASE& saved) {
                    // The picked team must have arrived in the league. The other two conditions
                    // fail if one team's competition was written to both teams instead of being
                    // exchanged.
                    const TEAM* listed = saved_team(saved, changes.listed_team);
                    const TEAM* picked = saved_team(saved, changes.picked_team);
                    return picked->get_division() && picked->get_division()->get_table_index() == changes.league
                        && listed->get_division() != picked->get_division()
                        && listed->get_other_division() != picked->get_other_division();
                } },
        };
        // The list above only describes the edits. They run in here, while the rig and the locals
        // that their lambdas refer to are still alive.
        check_page_edits(edits, editor, database, scratch);
    }

    // The same changes on the records themselves, in a fresh load. History
    // entries come and go through the database editor, as the pages make
    // them, so that the ids they take are the same; everything else is
    // written into the records.
    {
        EDITOR_WORLD world;
        DATABASE& database = world.database;
        ASSERT_TRUE(load_for_records(world, scratch, "leagues"));
        // The indexes found in the first half fit here because both halves load the same folder,
        // "leagues".
        AWARD* award = record_at<AWARD>(database, RECORD_TYPE_AWARD, changes.award);
        COMP* league = record_at<COMP>(database, RECORD_TYPE_COMP, changes.league);
        award->set_name(STRING("Northern Golden Boot"));
        award->set_reputation(uint16_t(changes.reputation));
        award->set_category(changes.type);
        award->set_date_rule(AWARD_DETAIL_PANEL::DATE_RULE_AT_DATE);
        award->set_award_date(changes.date);
        award->set_competition(nullptr);
        // The pair is copied, changed in one part and written back whole, so the rest of it keeps
        // the award's own value.
        DB_COLOUR_PAIR colours = award->get_colours();
        colours.foreground_colour = changes.foreground;
        award->set_colours(colours);
        // The entries are listed before the new one is made, so the first in the list is the
        // award's old year. The addition comes before the deletion, in the same order as on the
        // page.
        std::vector<DATABASE_RECORD*> award_entries = world.editor.find_award_history_records(award);
        ASSERT_EQ(award_entries.size(), 1u);
        PERSON_AWARD_HISTORY* added = create_person_award_history(world.editor, award);
        ASSERT_NE(added, nullptr);
        added->year = 1999;
        ASSERT_TRUE(delete_record(world.editor, RECORD_TYPE_PERSON_AWARD_HISTORY, *award_entries[0], true));

        // Again the list is taken before the addition. Its first entry must be the edition that
        // the page shows in its first row, or the two halves would delete different years.
        std::vector<DATABASE_RECORD*> league_entries = world.editor.find_referring_records(league);
        ASSERT_EQ(league_entries.size(), 3u);
        COMP_HISTORY* edition = create_comp_history(world.editor, league);
        ASSERT_NE(edition, nullptr);
        edition->year = 1998;
        // Place 0 is the winner's, the same place that the check on the league's years reads.
        edition->set_team(0, database.get_table(RECORD_TYPE_TEAM)->get_record(changes.winner));
        ASSERT_TRUE(delete_record(world.editor, RECORD_TYPE_COMP_HISTORY, *league_entries[0], true));

        // The exchange: each team in the other's place; a team's club takes
        // the nation of the league it now plays in.
        TEAM* listed = record_at<TEAM>(database, RECORD_TYPE_TEAM, changes.listed_team);
        TEAM* picked = record_at<TEAM>(database, RECORD_TYPE_TEAM, changes.picked_team);
        // All six references are read before one is written. Setting the listed team's division
        // first would lose the league that the picked team has to get.
        COMP* listed_division = listed->get_division();
        COMP* picked_division = picked->get_division();
        COMP* listed_last = listed->get_last_division();
        COMP* picked_last = picked->get_last_division();
        COMP* listed_other = listed->get_other_division();
        COMP* picked_other = picked->get_other_division();
        std::swap(listed->last_position, picked->last_position);
        listed->get_division_reference().set(picked_division);
        picked->get_division_reference().set(listed_division);
        listed->get_last_division_reference().set(picked_last);
        picked->get_last_division_reference().set(listed_last);
        listed->get_other_division_reference().set(picked_other);
        picked->get_other_division_reference().set(listed_other);
        // The nations come from the divisions kept above, because the teams' own divisions are
        // exchanged by now. Neither division is null: one is the league, and the picked team was
        // chosen for having one.
        listed->get_club()->set_nation(dynamic_cast<NATION*>(picked_division->get_nation()));
        picked->get_club()->set_nation(dynamic_cast<NATION*>(listed_division->get_nation()));
        ASSERT_TRUE(save_folder(world.editor, database, scratch, "on the records"));
    }
    // The last comparison sets the files written from the records against those left by the page
    // edits, so a field that a page changed beside the intended ones shows up here, even if no
    // single check looked at it.
    expect_same_saved_files(scratch);
}
