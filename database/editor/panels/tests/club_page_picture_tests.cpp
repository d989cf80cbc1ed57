// The club panel drawn on the sample database, page by page, each for
// the club with the most people the page lists, against golden pictures.
#include "database/code/records/clubs/club.h"
#include "database/code/records/world/continent.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/people/person.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/panels/clubs/club_panel.h"
#include "database/editor/panels/shared/relationships_panel.h"
#include "database/editor/panels/tests/page_picture_test_support.h"
#include "database/editor/setters/list_value_setter_list.h"
#include "database/editor/setters/person_move_setter_list.h"
#include "database/editor/setters/record_reference_setter_list.h"
#include "tqos/properties/typed_list.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test picks a club, has draw switch the panel to a page by its four-character code and
// select the club, and compares the result with the named golden picture. Where the sample lacks
// what a page would show, the test first changes the records, mostly through the editor's setters.
// The changes stay in the world for the rest of that test, so the order of edits and draws decides
// what each picture holds.
class CLUB_PICTURES : public PANEL_PICTURE_TEST<CLUB_PANEL> {
protected:
    CLUB_PICTURES() : PANEL_PICTURE_TEST(SHORT_PICTURE) {}

    // The club with the most of what the page lists: competitions,
    // players, staff, history lines or board members.
    CLUB* busiest_club(uint32_t page)
    {
        const DATABASE_TABLE_BASE* clubs = world.database.get_table(RECORD_TYPE_CLUB);
        CLUB* busiest = nullptr;
        // Starting at -1 lets a club that counts zero still win, so null comes back only when no
        // club has a team of type 0.
        int32_t most = -1;
        for (int32_t i = 0; i < clubs->get_count(); ++i) {
            auto* club = dynamic_cast<CLUB*>(clubs->get_record(i));
            const TEAM* team = club ? club->find_team_by_type(0) : nullptr;
            if (!team)
                continue;
            // The player count is the default: it stands for "csqd" and for any page code that
            // none of the checks below matches.
            int32_t people = team->get_players().get_count();
            if (page == four_char_code("cstf"))
                people = team->get_staff_count() + team->get_physiotherapist_count() + club->get_scout_count();
            // The club's own division counts as one more: two regional divisions and a division
            // give 3.
            if (page == four_char_code("ccmp"))
                people = club->regional_divisions.get_count() + (club->get_division() ? 1 : 0);
            if (page == four_char_code("cfin"))
                people = int32_t(world.editor.find_club_debt_records(club).size() + club->transfer_infos.get_count());
            if (page == four_char_code("chis"))
                people = int32_t(world.editor.find_club_history_records(club).size());
            if (page == four_char_code("cbrd"))
                people = club->get_director_count() + (club->get_chairman() ? 1 : 0);
            // The strict comparison keeps the earlier club on a tie: counts of 4, 7 and 7 pick the
            // second club, so the choice depends on table order alone.
            if (people > most) {
                most = people;
                busiest = club;
            }
        }
        return busiest;
    }

    void draw(CLUB* club, uint32_t page, const std::string& name)
    {
        // A failed ASSERT leaves only this helper, so a caller that loops over pages still goes on
        // to the next one.
        ASSERT_NE(club, nullptr) << name;
        panel->set_property(PAGED_RECORD_PANEL::SHOWN_PAGE, TYPED_VALUE(page));
        ASSERT_TRUE(panel->select_record(club->get_table_index()));
        // The layout runs after the selection, because the chosen club decides what the page has
        // to place.
        rig.root.relayout();
        place_rows();
        expect_picture(name);
    }
};

} // namespace

TEST_F(CLUB_PICTURES, the_competitions_squad_staff_history_finance_and_board_pages)
{
    // The coefficients show for the clubs of the continent of unique id 3,
    // which the sample lacks: the club's nation moves to one.
    CLUB* weighed = busiest_club(code_of("ccmp"));
    ASSERT_NE(weighed, nullptr);
    auto* coefficient_continent = world.add_record<CONTINENT>(RECORD_TYPE_CONTINENT, 3);
    coefficient_continent->set_name("Septentria");
    // The setter is handed the continent's table index, not its unique id of 3.
    TYPED_VALUE continent(coefficient_continent->get_table_index());
    ASSERT_TRUE(set_nation_continent(world.editor, weighed->get_nation(), &continent, true));
    // The board page is left out here and drawn last, because giving coaches new jobs could change
    // the staff that "cstf" counts and shows.
    for (const char* page : { "ccmp", "csqd", "cstf", "chis", "cfin" }) {
        const std::string name = std::string("club_") + page;
        SCOPED_TRACE(name);
        draw(busiest_club(code_of(page)), code_of(page), name);
    }
    // The sample's clubs have no board: the coaches of the club whose first
    // team has the most take the board's jobs through the editor, a
    // chairman and two directors.
    CLUB* club = nullptr;
    TEAM* team = nullptr;
    const DATABASE_TABLE_BASE* clubs = world.database.get_table(RECORD_TYPE_CLUB);
    for (int32_t i = 0; i < clubs->get_count(); ++i) {
        auto* candidate = dynamic_cast<CLUB*>(clubs->get_record(i));
        TEAM* first = candidate ? candidate->find_team_by_type(0) : nullptr;
        // The test for a null team lets the first club in even with no staff; after that only a
        // larger staff replaces it. Club and team change together, so club is the owner of team.
        if (first && (!team || first->get_staff_count() > team->get_staff_count())) {
            club = candidate;
            team = first;
        }
    }
    ASSERT_NE(team, nullptr);
    // Guards the reads of staff members 0 to 2 on the next line.
    ASSERT_GE(team->get_staff_count(), 3);
    // All three people are fetched before the first job is set, since a job change could take
    // someone off the staff list and shift the positions behind.
    PERSON* people[] = { team->get_staff_member(0), team->get_staff_member(1), team->get_staff_member(2) };
    const int32_t jobs[] = { JOB_CHAIRMAN, JOB_DIRECTOR, JOB_MANAGING_DIRECTOR };
    for (int32_t i = 0; i < 3; ++i) {
        TYPED_VALUE job(jobs[i]);
        ASSERT_TRUE(set_person_job(world.editor, people[i], &job, true));
    }
    draw(club, four_char_code("cbrd"), "club_cbrd");
}

TEST_F(CLUB_PICTURES, the_preferences_page_with_the_clubs_rivals)
{
    const DATABASE_TABLE_BASE* clubs = world.database.get_table(RECORD_TYPE_CLUB);
    // Record 0 is the subject, records 1 to 3 become its rivals and record 4 a disliked club, so
    // the table needs at least five records in a fixed order.
    auto* club = dynamic_cast<CLUB*>(clubs->get_record(0));
    ASSERT_NE(club, nullptr);
    // Three rivals at three levels, as the editor stores them.
    const int8_t levels[] = { 100, 80, 45 };
    for (int32_t i = 0; i < 3; ++i) {
        TYPED_LIST rival;
        make_relationship_data(rival, -1, clubs->get_record(i + 1), 5, 1, 100);
        TYPED_VALUE added(rival);
        ASSERT_TRUE(set_container_relationship(world.editor, club, &added, true));
        TYPED_LIST level;
        // The new relationship is addressed as the last one, count minus one: a club that had none
        // uses 0, 1 and 2. The index comes first in the list and the level second, and the index
        // must fit an int8_t.
        level.add(new TYPED_VALUE(int8_t(club->get_relationship_count() - 1)));
        level.add(new TYPED_VALUE(levels[i]));
        TYPED_VALUE changed(level);
        ASSERT_TRUE(set_container_relationship_level(world.editor, club, &changed, true));
    }
    draw(club, four_char_code("cprf"), "club_cprf");

    // The dislikes: a club and a person, one page above the other.
    const DATABASE_TABLE_BASE* people = world.database.get_table(RECORD_TYPE_PERSON);
    // The target kind has to match the record: 1 goes with clubs, as for the rivals above, and 3
    // with the person.
    const struct {
        const DATABASE_RECORD* target;
        int8_t relation_kind;
        int8_t target_kind;
    } dislikes[] = { { clubs->get_record(4), 4, 1 }, { people->get_record(0), 2, 3 } };
    for (const auto& dislike : dislikes) {
        TYPED_LIST entry;
        make_relationship_data(entry, -1, dislike.target, dislike.relation_kind, dislike.target_kind, 100);
        TYPED_VALUE added(entry);
        ASSERT_TRUE(set_container_relationship(world.editor, club, &added, true));
    }
    WIDGET* preferences = panel->find_descendant(four_char_code("cprf"), false);
    ASSERT_NE(preferences, nullptr);
    // The option is set on the preferences page itself, not on the panel, and before draw selects
    // the club again.
    preferences->set_property(four_char_code("sopt"), TYPED_VALUE(four_char_code("disl")));
    draw(club, four_char_code("cprf"), "club_cprf_dislikes");
}

TEST_F(CLUB_PICTURES, the_squad_of_the_second_team_and_the_staff_of_the_third)
{
    // Exactly three teams guarantees that positions 1 and 2, used below, both exist.
    CLUB* club = first_record<CLUB>(RECORD_TYPE_CLUB, [](CLUB& candidate) { return candidate.get_team_count() == 3; });
    ASSERT_NE(club, nullptr);
    // The sample's further teams have nobody: two players of other clubs
    // join the second team and two coaches the third, through the editor.
    const DATABASE_TABLE_BASE* people = world.database.get_table(RECORD_TYPE_PERSON);
    int32_t players = 0;
    int32_t coaches = 0;
    for (int32_t i = 0; i < people->get_count(); ++i) {
        auto* person = dynamic_cast<PERSON*>(people->get_record(i));
        // Taking people from other clubs only leaves this club's own first team as it was.
        if (!person || !person->get_club() || person->get_club() == club)
            continue;
        // The limit of two is part of the test, so later matches are passed over. Someone who is
        // both player and non-player fits neither case, so player and coach are never both true.
        const bool player = person->is_player() && !person->is_non_player() && players < 2;
        const bool coach = person->is_non_player() && !person->is_player() && person->get_club_job() == JOB_COACH && coaches < 2;
        if (!player && !coach)
            continue;
        // Players go to position 1, the second team, and coaches to position 2, the third.
        TYPED_VALUE team(club->get_team(player ? 1 : 2)->get_table_index());
        ASSERT_TRUE(set_person_club(world.editor, person, &team, true));
        ++(player ? players : coaches);
    }
    ASSERT_EQ(players, 2);
    ASSERT_EQ(coaches, 2);
    // The team pages show the team at the position their submenu gives.
    const struct {
        uint32_t page;
        int32_t position;
        const char* name;
    } TEAM_PAGES[] = { { CLUB_PANEL::TEAM_SQUAD_PAGE, 1, "club_second_team_squad" },
        { CLUB_PANEL::TEAM_STAFF_PAGE, 2, "club_third_team_staff" } };
    for (const auto& shown : TEAM_PAGES) {
        SCOPED_TRACE(shown.name);
        WIDGET* page = panel->find_child(shown.page);
        ASSERT_NE(page, nullptr);
        page->set_property(CLUB_PANEL::TEAM_POSITION, TYPED_VALUE(int8_t(shown.position)));
        draw(club, shown.page, shown.name);
    }
}
