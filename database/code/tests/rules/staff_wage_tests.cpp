#include "database/code/rules/staff_wage.h"

#include "database/code/rules/contract.h"
#include "database/code/rules/job_codes.h"
#include "database/code/rules/loan_contract.h"
#include "database/code/tests/wage_test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct STAFF_WAGE_CASE {
    const char* name;
    uint8_t job;
    int16_t reputation;
    uint8_t professional_status; // 0: no club
    float expected;
};

} // namespace

// Without a work team: Q = reputation / 200 (at least 1), b = reputation /
// 250, c = reputation / 500, no divisors.
TEST(STAFF_WAGE, without_a_work_team_the_reputation_alone_sets_the_wage)
{
    const STAFF_WAGE_CASE cases[] = {
        // 20 x 25 x 10 = 5000, a coach's fifth.
        { "coach", JOB_COACH, 5000, 0, 1000.0f },
        { "manager", JOB_MANAGER, 5000, 0, 5000.0f },
        { "assistant manager", JOB_ASSISTANT_MANAGER, 5000, 0, 1500.0f },
        { "physio", JOB_PHYSIO, 5000, 0, 500.0f },
        { "scout", JOB_SCOUT, 5000, 0, 250.0f },
        // Q is never 0: 150 / 200 and -300 / 200 both become 1; V is 0 and
        // the minimum is paid.
        { "low reputation manager", JOB_MANAGER, 150, 0, 380.0f },
        { "negative reputation physio", JOB_PHYSIO, -300, 0, 270.0f },
        // 10 x 8 x 4 = 320, a twentieth is 16: below 210.
        { "scout at the minimum", JOB_SCOUT, 2000, 0, 210.0f },
        // The minimums of clubs that are not professional.
        { "semi-professional physio", JOB_PHYSIO, 10000, CLUB::SEMI_PROFESSIONAL, 4000.0f },
        { "amateur assistant at the minimum", JOB_ASSISTANT_MANAGER, 1000, CLUB::AMATEUR, 50.0f },
        { "amateur manager at the minimum", JOB_MANAGER, 150, CLUB::AMATEUR, 100.0f },
        { "semi-professional coach at the minimum", JOB_COACH, 150, CLUB::SEMI_PROFESSIONAL, 40.0f },
        { "amateur scout at the minimum", JOB_SCOUT, 150, CLUB::AMATEUR, 20.0f },
        { "professional coach at the minimum", JOB_COACH, 150, CLUB::PROFESSIONAL, 270.0f },
    };
    for (const STAFF_WAGE_CASE& entry : cases) {
        SCOPED_TRACE(entry.name);
        WAGE_WORLD world;
        const CLUB* club = nullptr;
        if (entry.professional_status != 0) {
            world.club->professional_status = entry.professional_status;
            club = world.club;
        }
        EXPECT_FLOAT_EQ(calculate_staff_wage(entry.job, nullptr, club, entry.reputation, false), entry.expected);
    }
}

// A coach whose V x 0.2 is 200 at a club of reputation 5000 (b = 25) and
// reputation 800 (Q = 4) or 3200 (Q = 16).
TEST(STAFF_WAGE, poorer_nations_divide_the_wage_and_the_minimum)
{
    struct CASE {
        const char* name;
        int16_t reputation;
        int32_t development; // -1: the club has no nation
        float expected;
    } cases[] = {
        // c = trunc(5000 x 0.002) = 10; V = 25 x 4 x 10 = 1000; 200 < 270.
        { "no nation: the professional minimum", 800, -1, 270.0f },
        // Development 1: no divisor.
        { "development 1", 800, 1, 270.0f },
        // Development 2: c = trunc(20 x 10 x 0.05) = 10, V = 25 x 16 x 10 / 4
        // = 1000, 200 is above 270 / 4 = 67.
        { "development 2 above the smaller minimum", 3200, 2, 200.0f },
        // V = 25 x 1 x 10 / 4 = 62.5, x 0.2 = 12.5: below 67, paid 67.5.
        { "development 2 below the smaller minimum", 200, 2, 67.5f },
    };
    for (const CASE& entry : cases) {
        SCOPED_TRACE(entry.name);
        WAGE_WORLD world;
        world.first_team->reputation = 5000;
        if (entry.development >= 0)
            world.club->set_nation(world.add_nation(1, uint8_t(entry.development), 20));
        EXPECT_FLOAT_EQ(calculate_staff_wage(JOB_COACH, world.first_team, world.club, entry.reputation, false),
            entry.expected);
    }
}

TEST(STAFF_WAGE, a_paying_club_in_a_nation_without_development_level_divides_by_nothing)
{
    WAGE_WORLD world;
    world.first_team->reputation = 5000;
    world.club->set_nation(world.add_nation(1, 2, 20));
    CLUB* paying_club = world.add_club(101, 1000);
    paying_club->set_nation(world.add_nation(2, 0, 20));
    // D = min(2, 0) would make the minimum 270 / 0; it stays 270 / 1.
    EXPECT_FLOAT_EQ(calculate_staff_wage(JOB_COACH, world.first_team, paying_club, 3200, false), 270.0f);
}

TEST(STAFF_WAGE, a_human_manager_is_paid_more_than_the_best_paid_staff_member)
{
    WAGE_WORLD world;
    auto* coach = world.add_person<WAGE_TEST_NON_PLAYER>(1);
    coach->club_job = JOB_COACH;
    std::unique_ptr<CONTRACT> coach_contract(new LOAN_CONTRACT);
    coach_contract->weekly_wage = 1000;
    coach->current_contract = coach_contract.get();
    // The first-team manager's own wage never counts.
    auto* manager = world.add_person<WAGE_TEST_NON_PLAYER>(2);
    manager->club_job = JOB_MANAGER;
    std::unique_ptr<CONTRACT> manager_contract(new LOAN_CONTRACT);
    manager_contract->weekly_wage = 9000;
    manager->current_contract = manager_contract.get();
    // Staff without a current contract are skipped.
    auto* physio = world.add_person<WAGE_TEST_NON_PLAYER>(3);
    physio->club_job = JOB_PHYSIO;
    for (PERSON* person : { static_cast<PERSON*>(coach), static_cast<PERSON*>(manager), static_cast<PERSON*>(physio) }) {
        STORED_REFERENCE reference;
        reference.set(person);
        world.first_team->get_staff().add(reference);
    }

    EXPECT_EQ(get_highest_staff_wage(world.club), 1000);
    EXPECT_EQ(get_highest_staff_wage(nullptr), 0);
    // Reputation 150 earns the minimum of 380 alone; a human manager gets
    // 1.1 x 1000.
    EXPECT_FLOAT_EQ(calculate_staff_wage(JOB_MANAGER, nullptr, world.club, 150, true), 1100.0f);
    EXPECT_FLOAT_EQ(calculate_staff_wage(JOB_MANAGER, nullptr, world.club, 150, false), 380.0f);
    // Only managers are lifted.
    EXPECT_FLOAT_EQ(calculate_staff_wage(JOB_COACH, nullptr, world.club, 150, true), 270.0f);
}
