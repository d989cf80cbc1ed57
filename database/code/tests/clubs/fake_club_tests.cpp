/*
 * Checks how make_fake_club turns one club of a two-club database into a fake one. The fixture
 * builds squads, staff and contracts, and each test then runs make_fake_club and looks at where
 * the people ended up. A real player's place in the squad and in the person table goes to a new
 * VIRTUAL_PLAYER, a copy of him with the same unique id joins the actual-player table, and the
 * list of loose persons gains an entry with his id. Staff keep their places and get a flag. The
 * later tests cover a second run, the ownership of the loose persons across a swap of databases,
 * and a null club.
 */
#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/people/actual_plr_and_non_plr.h"
#include "database/code/records/clubs/club.h"
#include "database/code/rules/contract.h"
#include "database/code/database.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/people/virtual_player.h"
#include "database/code/tests/staff_test_support.h"
#include "database/code/files/starting_data_operations.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Compared with the whole flags field, not masked, so the tests also fail if the run sets any
// other club flag.
constexpr uint8_t CLUB_FAKE = 0x20;
// Far above the fixture's person ids 10 to 18, so an id from 1000 up in a squad can only be a
// placeholder made by the run.
constexpr int32_t FIRST_NEW_ID = 1000;

// The two clubs and their teams. The main squad
// holds a player under contract with both clubs (10) and a player-coach
// (11); the reserve squad holds a placeholder already (12). Staff: a
// reserves coach (13), a physiotherapist (14), a scout (15), a director
// (16) and the manager (17), all of this club; another club's coach (18).
class FAKE_CLUB_TEST : public TWO_CLUBS_STAFF_TEST {
protected:
    void SetUp() override
    {
        // Has to come first: the clubs and teams used below are made by the base fixture.
        TWO_CLUBS_STAFF_TEST::SetUp();

        player = add_person<ACTUAL_PLAYER>(10);
        // A failed ASSERT here leaves SetUp, and googletest then skips the test body, so no test
        // runs on a half-built club.
        ASSERT_TRUE(club->add_person(player, PLAYER_JOB, main_team, nullptr, DIRECT, false));
        // The contract to be kept sits between two with the other club, so the split has to work
        // with entries to drop on both sides of it.
        ASSERT_TRUE(player->add_owned_entry(contract_with(other_club)));
        ASSERT_TRUE(player->add_owned_entry(contract_with(club)));
        ASSERT_TRUE(player->add_owned_entry(contract_with(other_club)));
        // Gives the player his one relationship, which the copy must not have.
        player->add_favourite_club(other_club, 5);
        player->set_current_ability(150);

        player_coach = add_person<ACTUAL_PLAYER_AND_NON_PLAYER>(11);
        ASSERT_TRUE(club->add_person(player_coach, PLAYING_COACH_JOB, main_team, nullptr, DIRECT, false));
        ASSERT_TRUE(player_coach->add_owned_entry(contract_with(club, PLAYING_COACH_JOB)));

        // Placed by hand in both directions: the person names his team and the squad names the
        // person.
        placeholder = add_person<VIRTUAL_PLAYER>(12);
        placeholder->set_team(reserves);
        reserves->get_players().add(STORED_REFERENCE(placeholder));

        const uint8_t staff_jobs[] = { COACH_JOB, PHYSIO_JOB, SCOUT_JOB, DIRECTOR_JOB, MANAGER_JOB };
        TEAM* staff_teams[] = { reserves, main_team, main_team, main_team, main_team };
        // The two arrays run in step with the ids: i = 0 is person 13, coach of the reserves, and
        // i = 4 is person 17, manager with the main team.
        for (int32_t i = 0; i < 5; ++i) {
            staff[i] = add_person<ACTUAL_NON_PLAYER>(13 + i);
            ASSERT_TRUE(club->add_person(staff[i], staff_jobs[i], staff_teams[i], nullptr, DIRECT, false));
        }
        outsider = add_person<ACTUAL_NON_PLAYER>(18);
        ASSERT_TRUE(other_club->add_person(outsider, COACH_JOB, other_team, nullptr, DIRECT, false));

        // Fixes the counter, so two placeholders must take 1000 and 1001 and leave it at 1002.
        database().set_next_unique_id(FIRST_NEW_ID);
    }

    // Makes a new contract on each call. The callers pass it straight to add_owned_entry and keep
    // no pointer to it.
    static CONTRACT* contract_with(TEAM_CONTAINER* employer, uint8_t job = PLAYER_JOB)
    {
        CONTRACT* contract = create_contract(0);
        contract->set_team_container(employer);
        contract->set_job(job);
        return contract;
    }

    // Keeps the order of the list, so a comparison with { 11, 10 } checks the order of the run as
    // well as its members.
    std::vector<int32_t> loose_ids()
    {
        std::vector<int32_t> ids;
        const DEL_ARRAY<PERSON*, int32_t>& loose = database().get_loose_persons();
        for (int32_t i = 0; i < loose.get_count(); ++i)
            ids.push_back(loose.get(i)->get_unique_id());
        return ids;
    }

    // Looks at one bit, so other person flags do not disturb the answer.
    static bool is_marked(const PERSON* person) { return (person->get_flags() & PERSON::FLAG_FAKE_CLUB_STAFF) != 0; }

    ACTUAL_PLAYER* player = nullptr;
    ACTUAL_PLAYER_AND_NON_PLAYER* player_coach = nullptr;
    VIRTUAL_PLAYER* placeholder = nullptr;
    ACTUAL_NON_PLAYER* staff[5] = {};
    ACTUAL_NON_PLAYER* outsider = nullptr;
};

} // namespace

TEST_F(FAKE_CLUB_TEST, placeholders_take_the_players_places_in_the_squad_and_the_person_table)
{
    // Both places in the person table are noted before the run, since the placeholders must turn
    // up in exactly these.
    const int32_t player_index = player->get_table_index();
    const int32_t coach_index = player_coach->get_table_index();
    const int32_t actual_players_before = database().get_actual_player_table()->get_count();

    make_fake_club(database(), club);

    EXPECT_EQ(club->flags, CLUB_FAKE);
    // The squad is walked from its last place: the player-coach's
    // placeholder takes the first new id.
    EXPECT_EQ(ids_in(main_team->get_players()), (std::vector<int32_t> { FIRST_NEW_ID + 1, FIRST_NEW_ID }));
    // Person 12 is a placeholder already, so he is not replaced and uses up no new id.
    EXPECT_EQ(ids_in(reserves->get_players()), (std::vector<int32_t> { 12 }));
    EXPECT_EQ(database().get_next_unique_id(), FIRST_NEW_ID + 2);
    EXPECT_EQ(database().get_actual_player_table()->get_count(), actual_players_before + 2);
    EXPECT_EQ(loose_ids(), (std::vector<int32_t> { 11, 10 }));

    // Ties a place in the person table to the new id expected there and to the id of the player
    // who held it before.
    struct CASE {
        int32_t person_index;
        int32_t placeholder_id;
        int32_t copy_id;
    };
    const CASE cases[] = {
        { coach_index, FIRST_NEW_ID, 11 },
        { player_index, FIRST_NEW_ID + 1, 10 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.copy_id);
        PERSON* in_table = database().get_person_table()->get(c.person_index);
        ASSERT_NE(in_table, nullptr);
        VIRTUAL_PLAYER* stand_in = in_table->as_virtual_player();
        ASSERT_NE(stand_in, nullptr);
        EXPECT_EQ(stand_in->get_unique_id(), c.placeholder_id);
        EXPECT_EQ(stand_in->get_table_index(), c.person_index);
        EXPECT_EQ(stand_in->get_team(), main_team);
        EXPECT_EQ(stand_in->placeholder_kind, VIRTUAL_PLAYER::KIND_STANDS_IN);
        // The copy's index in the actual-player table, encoded.
        const int32_t copy_index = -2 - stand_in->stand_in_index;
        // A stored -2 decodes to index 0 and a stored -5 to index 3, since -2 - (-5) = 3. A stored
        // -1 would give -1, which is no index.
        ACTUAL_PLAYER* copy = database().get_actual_player_table()->get(copy_index);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->get_unique_id(), c.copy_id);
        EXPECT_EQ(copy->get_table_index(), copy_index);
    }
    // Covers the whole table, so adding the copies must not have upset the index of any older
    // record.
    EXPECT_TRUE(indices_match_positions(*database().get_actual_player_table()));
}

TEST_F(FAKE_CLUB_TEST, the_copy_keeps_only_the_contracts_with_this_club_and_no_relationships)
{
    // Guards the premise: without a relationship at the start, the count of 0 on the copy would
    // prove nothing.
    ASSERT_EQ(player->get_relationship_count(), 1);
    make_fake_club(database(), club);

    // The old player object outlives the run and still holds his former index, which now leads to
    // his placeholder.
    const VIRTUAL_PLAYER* stand_in = database().get_person_table()->get(player->get_table_index())->as_virtual_player();
    ASSERT_NE(stand_in, nullptr);
    ACTUAL_PLAYER* copy = database().get_actual_player_table()->get(-2 - stand_in->stand_in_index);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->get_contract_count(), 1);
    EXPECT_EQ(copy->get_contract(0)->get_team_container(), club);
    // The contract must point back at its new owner, or it would still name the old player object.
    EXPECT_EQ(copy->get_contract(0)->get_person(), copy);
    EXPECT_EQ(copy->get_relationship_count(), 0);
    EXPECT_EQ(copy->get_current_ability(), 150);
    EXPECT_EQ(copy->get_club_team(), main_team);
    // The contracts moved: nothing is owned twice.
    EXPECT_EQ(player->get_contract_count(), 0);
}

// The fixture gave him PLAYING_COACH_JOB both at the club and in his contract. Both have to become
// COACH_JOB, or the two would disagree about his work.
TEST_F(FAKE_CLUB_TEST, a_player_coach_keeps_his_coaching_job_without_the_playing_role)
{
    make_fake_club(database(), club);

    EXPECT_EQ(player_coach->get_club_job(), COACH_JOB);
    EXPECT_EQ(player_coach->get_club_team(), main_team);
    // He is in the coaching staff once, as before.
    EXPECT_EQ(ids_in(main_team->get_staff()), (std::vector<int32_t> { 11 }));
    // His contract, now his copy's, names the coaching job too.
    const VIRTUAL_PLAYER* stand_in
        = database().get_person_table()->get(player_coach->get_table_index())->as_virtual_player();
    ASSERT_NE(stand_in, nullptr);
    const ACTUAL_PLAYER* copy = database().get_actual_player_table()->get(-2 - stand_in->stand_in_index);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->get_contract_count(), 1);
    EXPECT_EQ(copy->get_contract(0)->get_job(), COACH_JOB);
    EXPECT_EQ(player_coach->get_contract_count(), 0);
}

TEST_F(FAKE_CLUB_TEST, staff_of_the_club_and_its_teams_are_marked_and_no_one_else)
{
    make_fake_club(database(), club);

    // Staff member 13 belongs to the reserves and the others were added with the main team, so
    // marking the main team's people alone would fail here.
    for (const ACTUAL_NON_PLAYER* member : staff) {
        SCOPED_TRACE(member->get_unique_id());
        EXPECT_TRUE(is_marked(member));
    }
    EXPECT_TRUE(is_marked(player_coach)); // in the coaching staff
    // A place in the squad alone earns no mark.
    EXPECT_FALSE(is_marked(player));
    EXPECT_FALSE(is_marked(outsider));
    EXPECT_EQ(other_club->flags, 0);
}

TEST_F(FAKE_CLUB_TEST, a_second_run_leaves_the_placeholders_of_the_first_alone)
{
    make_fake_club(database(), club);
    // Taken after the first run, so the comparison below shows what the second run changed by
    // itself.
    const std::vector<int32_t> squad = ids_in(main_team->get_players());
    const int32_t actual_players = database().get_actual_player_table()->get_count();

    make_fake_club(database(), club);

    // The squad holds only placeholders by now, so the second run finds nobody to replace: no new
    // ids, copies or loose persons.
    EXPECT_EQ(ids_in(main_team->get_players()), squad);
    EXPECT_EQ(database().get_actual_player_table()->get_count(), actual_players);
    EXPECT_EQ(database().get_next_unique_id(), FIRST_NEW_ID + 2);
    EXPECT_EQ(loose_ids(), (std::vector<int32_t> { 11, 10 }));
    EXPECT_EQ(club->flags, CLUB_FAKE);
}

TEST_F(FAKE_CLUB_TEST, loose_persons_go_with_the_records_and_a_load_swaps_them)
{
    make_fake_club(database(), club);
    ASSERT_EQ(loose_ids().size(), 2u);

    // A load's database hands its loose persons over with the records.
    DATABASE_WITH_TABLES loaded;
    // The contents change places, so the database of the test ends up with the empty loose list
    // that the new one started with.
    database().swap_loaded_contents(loaded.database);
    EXPECT_TRUE(loose_ids().empty());
    EXPECT_EQ(loaded.database.get_loose_persons().get_count(), 2);

    // Emptying the records deletes them (the sanitizers see a leak or a
    // double deletion).
    loaded.database.clear_records();
    EXPECT_EQ(loaded.database.get_loose_persons().get_count(), 0);
}

// A null club is accepted and ends the run before any id is used or any person moved.
TEST_F(FAKE_CLUB_TEST, no_club_changes_nothing)
{
    make_fake_club(database(), nullptr);
    EXPECT_EQ(club->flags, 0);
    EXPECT_EQ(database().get_next_unique_id(), FIRST_NEW_ID);
    EXPECT_TRUE(loose_ids().empty());
}
