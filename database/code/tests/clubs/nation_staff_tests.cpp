/*
 * Checks how a nation seats and releases people through add_person and remove_person. A placement
 * reaches both sides: the team gains a manager, a staff entry or a player, and the person records
 * his national team and job. The tests cover refusals, which must leave both sides as they were,
 * and removals, which treat staff and player lists differently. The later ones follow the nation's
 * list of player indices, which is filled when a human takes a job with one of its teams and
 * emptied when he leaves.
 */
#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/database.h"
#include "database/code/records/people/human_non_player.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/nation_staff.h"
#include "database/code/records/clubs/national_team.h"
#include "database/code/records/clubs/team.h"
#include "database/code/tests/record_bytes.h"
#include "database/code/tests/staff_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace {

// Two nations with a senior team each (the first also an under-21 team),
// and people in the person table.
class NATION_STAFF_TEST : public STAFF_TEST_BASE<NATION, NATIONAL_TEAM> {
protected:
    // Each nation needs its own senior team, because a placement without a usable team goes there.
    // The under-21 team gives the first nation a second seat to move to.
    void SetUp() override
    {
        nation = add_nation(700);
        other_nation = add_nation(701);
        senior = add_team(nation, TEAM_TYPE_MAIN, 900);
        under_21 = add_team(nation, TEAM_TYPE_UNDER_21, 901);
        other_senior = add_team(other_nation, TEAM_TYPE_MAIN, 902);
    }

    NATION* add_nation(int32_t id) { return add_record<NATION>(database().get_nation_table(), id); }

    // Copies the list in its own order, so the tests compare the order of gathering too.
    static std::vector<int32_t> indices_of(const NATION& holder)
    {
        std::vector<int32_t> values;
        for (int16_t i = 0; i < holder.manager_player_indices.get_count(); ++i)
            values.push_back(holder.manager_player_indices.get(i));
        return values;
    }

    NATION* nation = nullptr;
    NATION* other_nation = nullptr;
    NATIONAL_TEAM* senior = nullptr;
    NATIONAL_TEAM* under_21 = nullptr;
    NATIONAL_TEAM* other_senior = nullptr;
};

} // namespace

TEST_F(NATION_STAFF_TEST, a_manager_takes_the_seat_and_the_national_job)
{
    ACTUAL_NON_PLAYER* manager = add_person<ACTUAL_NON_PLAYER>(10);
    const TQ_SHORT_DATE joined(40, 2003);
    // No team is given, so the nation has to choose its senior team itself.
    ASSERT_TRUE(nation->add_person(manager, MANAGER_JOB, nullptr, &joined, DIRECT, false));
    EXPECT_EQ(senior->get_appointed_manager(), manager);
    EXPECT_EQ(manager->get_national_team(), senior);
    EXPECT_EQ(manager->get_national_job(), MANAGER_JOB);
    EXPECT_EQ(manager->get_club_job(), MANAGER_JOB) << "a person without a job takes the national one";
    EXPECT_EQ(manager->get_date_joined_national_team().get_day_of_year(), 40);
}

TEST_F(NATION_STAFF_TEST, a_refused_manager_leaves_everything_as_it_was)
{
    ACTUAL_NON_PLAYER* first = add_person<ACTUAL_NON_PLAYER>(10);
    ACTUAL_NON_PLAYER* second = add_person<ACTUAL_NON_PLAYER>(11);
    // Fills the senior seat, which is what makes the later request for it fail.
    ASSERT_TRUE(nation->add_person(first, MANAGER_JOB, nullptr, nullptr, DIRECT, false));
    // The second manager already runs the other nation's team.
    ASSERT_TRUE(other_nation->add_person(second, MANAGER_JOB, nullptr, nullptr, DIRECT, false));
    // Done after the placement, which gave him the national job as his club job. A separate value
    // here shows whether the refusal touches it.
    second->set_club_job(COACH_JOB);

    // The job asks for two seats and the manager's is taken. The coaching seat is free but must
    // not be given either, so the request fails as a whole.
    EXPECT_FALSE(nation->add_person(second, MANAGER_AND_COACH_JOB, senior, nullptr, DIRECT, false));
    EXPECT_EQ(senior->get_appointed_manager(), first);
    EXPECT_TRUE(ids_in(senior->get_staff()).empty()) << "no half-made seat in the staff";
    EXPECT_EQ(other_senior->get_appointed_manager(), second) << "his old team keeps him";
    EXPECT_EQ(second->get_national_team(), other_senior);
    EXPECT_EQ(second->get_national_job(), MANAGER_JOB);
    EXPECT_EQ(second->get_club_job(), COACH_JOB);
}

TEST_F(NATION_STAFF_TEST, refusals_for_missing_parts_change_nothing)
{
    ACTUAL_PLAYER* player = add_person<ACTUAL_PLAYER>(20);
    ACTUAL_NON_PLAYER* coach = add_person<ACTUAL_NON_PLAYER>(21);
    // A staff job for a person without a non-player part, a player's job
    // for one without a player part.
    EXPECT_FALSE(nation->add_person(player, COACH_JOB, nullptr, nullptr, DIRECT, false));
    EXPECT_FALSE(nation->add_person(coach, PLAYER_JOB, nullptr, nullptr, DIRECT, false));
    // Both are cast to PERSON so that one list can hold the two types and one loop can check them.
    for (PERSON* person : { static_cast<PERSON*>(player), static_cast<PERSON*>(coach) }) {
        EXPECT_EQ(person->get_national_team(), nullptr);
        EXPECT_EQ(person->get_national_job(), 0);
        EXPECT_EQ(person->get_club_job(), 0);
    }
    EXPECT_EQ(senior->get_staff_count(), 0);
    EXPECT_EQ(senior->get_player_count(), 0);
    // A nation without teams seats nobody.
    NATION* empty = add_nation(702);
    EXPECT_FALSE(empty->add_person(coach, COACH_JOB, nullptr, nullptr, DIRECT, false));
    EXPECT_EQ(coach->get_national_team(), nullptr);
}

TEST_F(NATION_STAFF_TEST, staff_lists_take_duplicates_and_give_up_one_entry_at_a_time)
{
    ACTUAL_NON_PLAYER* coach = add_person<ACTUAL_NON_PLAYER>(30);
    ACTUAL_NON_PLAYER* other = add_person<ACTUAL_NON_PLAYER>(31);
    ACTUAL_NON_PLAYER* physio = add_person<ACTUAL_NON_PLAYER>(32);
    ASSERT_TRUE(nation->add_person(coach, COACH_JOB, nullptr, nullptr, DIRECT, false));
    ASSERT_TRUE(nation->add_person(other, COACH_JOB, nullptr, nullptr, DIRECT, false));
    // A second entry for the same coach is accepted, since the staff list does not check for one.
    ASSERT_TRUE(nation->add_person(coach, COACH_JOB, nullptr, nullptr, DIRECT, false));
    ASSERT_TRUE(nation->add_person(physio, PHYSIO_JOB, nullptr, nullptr, DIRECT, false));
    EXPECT_EQ(ids_in(senior->get_staff()), (std::vector<int32_t> { 30, 31, 30 }));
    EXPECT_EQ(ids_in(senior->get_physiotherapists()), (std::vector<int32_t> { 32 }));

    // The first entry goes and the last takes its place.
    ASSERT_TRUE(nation->remove_person(coach, COACH_JOB, nullptr, false, false));
    // From 30, 31, 30 the first entry goes and the last one moves into its place, which leaves 30,
    // 31. The coach therefore still has an entry in the list.
    EXPECT_EQ(ids_in(senior->get_staff()), (std::vector<int32_t> { 30, 31 }));
    // The first removal already clears his national team, although his second entry is still
    // there.
    EXPECT_EQ(coach->get_national_team(), nullptr);
    // Without a team given or held there is nothing to remove from.
    EXPECT_FALSE(nation->remove_person(coach, COACH_JOB, nullptr, false, false));
    ASSERT_TRUE(nation->remove_person(physio, PHYSIO_JOB, nullptr, false, false));
    EXPECT_EQ(senior->get_physiotherapist_count(), 0);
}

TEST_F(NATION_STAFF_TEST, a_manager_and_coach_takes_both_seats_and_a_foreign_team_is_replaced)
{
    ACTUAL_NON_PLAYER* both = add_person<ACTUAL_NON_PLAYER>(40);
    // The team given belongs to the other nation. It is not used, and both seats come from this
    // nation's senior team instead.
    ASSERT_TRUE(nation->add_person(both, MANAGER_AND_COACH_JOB, other_senior, nullptr, DIRECT, false));
    EXPECT_EQ(senior->get_appointed_manager(), both);
    EXPECT_EQ(ids_in(senior->get_staff()), (std::vector<int32_t> { 40 }));
    EXPECT_EQ(other_senior->get_appointed_manager(), nullptr);

    // Moving to the under-21s frees the senior seat first.
    ASSERT_TRUE(nation->add_person(both, MANAGER_JOB, under_21, nullptr, DIRECT, false));
    EXPECT_EQ(senior->get_appointed_manager(), nullptr);
    EXPECT_EQ(under_21->get_appointed_manager(), both);
    EXPECT_EQ(both->get_national_team(), under_21);
    // And taking his own seat again is no refusal.
    EXPECT_TRUE(nation->add_person(both, MANAGER_JOB, under_21, nullptr, DIRECT, false));
    EXPECT_EQ(under_21->get_appointed_manager(), both);
}

TEST_F(NATION_STAFF_TEST, removing_a_player_scans_every_entry_and_notes_a_timed_replacement)
{
    ACTUAL_PLAYER* player = add_person<ACTUAL_PLAYER>(50);
    ACTUAL_PLAYER* other = add_person<ACTUAL_PLAYER>(51);
    ASSERT_TRUE(nation->add_person(player, PLAYER_JOB, nullptr, nullptr, DIRECT, false));
    ASSERT_TRUE(nation->add_person(other, PLAYER_JOB, nullptr, nullptr, DIRECT, false));
    // Adds a second entry for the same player, so the squad reads 50, 51, 50. Unlike the staff
    // list, the squad must lose both of them in one removal.
    senior->get_players().add(STORED_REFERENCE(player));
    // A replacement is noted only while this flag is set. The expiry date is put far ahead so that
    // it cannot have passed.
    senior->timed_flag = 1;
    senior->flag_expiry_date = TQ_SHORT_DATE(300, 2100);

    ASSERT_TRUE(nation->remove_person(player, PLAYER_JOB, nullptr, false, false));
    ASSERT_EQ(senior->get_player_count(), 1);
    EXPECT_EQ(senior->get_player(0), other);
    // Two entries went but one replacement is noted, so the note belongs to the removal and not to
    // each entry.
    ASSERT_EQ(senior->get_replacement_count(), 1);
    // The note stores the index unsigned, hence the cast for the comparison.
    EXPECT_EQ(senior->get_replacement(0).person_index, uint32_t(player->get_table_index()));
    EXPECT_EQ(player->get_national_team(), nullptr);

    // Without the flag nothing is noted.
    senior->timed_flag = 0;
    ASSERT_TRUE(nation->remove_person(other, PLAYER_JOB, nullptr, false, false));
    // The count stays at 1: the earlier note is kept and no second one is added.
    EXPECT_EQ(senior->get_replacement_count(), 1);
}

TEST_F(NATION_STAFF_TEST, a_human_manager_gathers_the_rows_his_team_type_allows)
{
    // Row r, list l holds ids 1000 + 100 r + 10 l + position, nine each.
    for (int32_t row = 0; row < 3; ++row)
        for (int32_t list = 0; list < 4; ++list)
            for (int32_t position = 0; position < 9; ++position)
                nation->player_lists[row][list].ids.add(1000 + 100 * row + 10 * list + position);
    // One repeated id is listed once.
    nation->player_lists[2][3].ids.set(1200, 0);

    // Builds the expected list apart from the code under test. Of the nine ids in a list the first
    // 6 count in row 1 and the first 8 in the other rows, so the ninth is never taken. Row 0 gives
    // 32 ids, row 1 gives 24, and row 2 gives 31 because of the repeated one.
    const auto expected_for = [](std::initializer_list<int32_t> rows) {
        std::vector<int32_t> ids;
        for (const int32_t row : rows)
            for (int32_t list = 0; list < 4; ++list)
                for (int32_t position = 0; position < (row == 1 ? 6 : 8); ++position) {
                    const int32_t id = row == 2 && list == 3 && position == 0 ? 1200 : 1000 + 100 * row + 10 * list + position;
                    if (std::find(ids.begin(), ids.end(), id) == ids.end())
                        ids.push_back(id);
                }
        return ids;
    };
    // The under-21 team skips row 0, the under-19 and under-20 teams use row 2 alone, and the
    // under-18 team gets all three rows like the senior team.
    const struct {
        int32_t team_type;
        std::vector<int32_t> expected;
    } cases[] = {
        { TEAM_TYPE_MAIN, expected_for({ 0, 1, 2 }) },
        { TEAM_TYPE_UNDER_21, expected_for({ 1, 2 }) },
        { TEAM_TYPE_UNDER_19, expected_for({ 2 }) },
        { TEAM_TYPE_UNDER_20, expected_for({ 2 }) },
        { TEAM_TYPE_UNDER_18, expected_for({ 0, 1, 2 }) },
    };
    HUMAN_NON_PLAYER* human = add_person<HUMAN_NON_PLAYER>(60);
    for (const auto& c : cases) {
        // Changing the type of one team is enough, as the type alone picks the rows.
        under_21->team_type = c.team_type;
        // The list is gathered for a coach as well, so it is the human and not the manager's seat
        // that matters here.
        ASSERT_TRUE(nation->add_person(human, COACH_JOB, under_21, nullptr, DIRECT, false));
        EXPECT_EQ(indices_of(*nation), c.expected) << "team type " << c.team_type;
        // Leaving must empty the list, or the next case would start with the ids of this one.
        ASSERT_TRUE(nation->remove_person(human, COACH_JOB, nullptr, false, false));
        EXPECT_TRUE(indices_of(*nation).empty());
    }
}

TEST_F(NATION_STAFF_TEST, a_human_manager_gathers_the_eligible_players_of_every_team)
{
    ACTUAL_PLAYER* own = add_person<ACTUAL_PLAYER>(70);
    own->set_nation(nation);
    ACTUAL_PLAYER* foreigner = add_person<ACTUAL_PLAYER>(71);
    foreigner->set_nation(other_nation);
    ACTUAL_PLAYER* youngster = add_person<ACTUAL_PLAYER>(72);
    youngster->set_nation(nation);
    senior->get_players().add(STORED_REFERENCE(own));
    senior->get_players().add(STORED_REFERENCE(foreigner));
    under_21->get_players().add(STORED_REFERENCE(youngster));
    // Puts the same player in both squads, to show that he is listed once.
    under_21->get_players().add(STORED_REFERENCE(own));

    HUMAN_NON_PLAYER* human = add_person<HUMAN_NON_PLAYER>(73);
    ASSERT_TRUE(nation->add_person(human, MANAGER_JOB, nullptr, nullptr, DIRECT, false));
    // The senior squad comes first, then the under-21 squad, although the human runs only the
    // senior team. The foreigner is left out because his nation is another one.
    EXPECT_EQ(indices_of(*nation), (std::vector<int32_t> { own->get_table_index(), youngster->get_table_index() }));
    EXPECT_TRUE(nation_lists_person(*nation, youngster));
    EXPECT_FALSE(nation_lists_person(*nation, foreigner));

    // Removing anybody else leaves the list alone.
    ACTUAL_NON_PLAYER* coach = add_person<ACTUAL_NON_PLAYER>(74);
    // This coach is not a human, so neither his arrival nor his departure may touch the gathered
    // list.
    ASSERT_TRUE(nation->add_person(coach, COACH_JOB, nullptr, nullptr, DIRECT, false));
    ASSERT_TRUE(nation->remove_person(coach, COACH_JOB, nullptr, false, false));
    EXPECT_EQ(indices_of(*nation).size(), 2u);
    ASSERT_TRUE(nation->remove_person(human, MANAGER_JOB, nullptr, false, false));
    EXPECT_TRUE(indices_of(*nation).empty());
    EXPECT_EQ(senior->get_appointed_manager(), nullptr);
}

TEST_F(NATION_STAFF_TEST, a_placement_through_employment_needs_an_actual_person)
{
    ACTUAL_NON_PLAYER* coach = add_person<ACTUAL_NON_PLAYER>(80);
    // Passes 3 where the other tests pass DIRECT. The coach gets his entry in the staff, but his
    // own record is left alone.
    EXPECT_TRUE(nation->add_person(coach, COACH_JOB, nullptr, nullptr, 3, false));
    EXPECT_EQ(ids_in(senior->get_staff()), (std::vector<int32_t> { 80 }));
    EXPECT_EQ(coach->get_national_team(), nullptr) << "only a direct placement sets the national team";
}

TEST_F(NATION_STAFF_TEST, an_under_21_manager_gathers_only_players_young_enough_for_his_team)
{
    // The age limit is measured against the current date, so it has to be fixed for the result to
    // stay the same.
    database().set_current_date(TQ_DATE(0, 1, 6, 2005, 0));
    ACTUAL_PLAYER* young = add_person<ACTUAL_PLAYER>(80);
    young->set_nation(nation);
    // The two birth dates differ only in the year. Against 2005, 1984 gives 21 and is still
    // allowed, while 1983 gives 22 and is too old.
    young->set_date_of_birth(TQ_DATE(0, 1, 0, 1984, 0));
    ACTUAL_PLAYER* too_old = add_person<ACTUAL_PLAYER>(81);
    too_old->set_nation(nation);
    too_old->set_date_of_birth(TQ_DATE(0, 1, 0, 1983, 0));
    // Both play in the senior squad, so what shuts one of them out is the limit of the team the
    // human manages and not the squad they are found in.
    senior->get_players().add(STORED_REFERENCE(too_old));
    senior->get_players().add(STORED_REFERENCE(young));

    HUMAN_NON_PLAYER* human = add_person<HUMAN_NON_PLAYER>(82);
    ASSERT_TRUE(nation->add_person(human, MANAGER_JOB, under_21, nullptr, DIRECT, false));
    EXPECT_EQ(indices_of(*nation), (std::vector<int32_t> { young->get_table_index() }));
    EXPECT_FALSE(nation_lists_person(*nation, too_old));
}
