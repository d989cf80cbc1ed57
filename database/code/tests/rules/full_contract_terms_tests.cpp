/*
 * Checks how one contract is rated against another from the point of view of the person demanding
 * terms, and how goal and assist bonuses are set by default. compare_terms adds up ratings for the
 * single terms, turns small shortfalls into 0 and reports reason bits; the first tests look at
 * that total through the compare helper. The later ones call the rate methods of
 * CONTRACT_TERMS_CONTEXT directly, where a negative rating means that the other contract is worse
 * than the demanded one. Wages are mostly 1000, so that a rating is easy to read as a share of the
 * wage.
 */
#include "database/code/records/people/actual_player.h"
#include "database/code/rules/contract_terms.h"
#include "database/code/rules/full_contract.h"
#include "database/code/rules/full_contract_terms.h"
#include "database/code/rules/job_codes.h"
#include "database/code/tests/contract_test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A player whose age, character and position ratings a test sets.
class RATED_PLAYER : public ACTUAL_PLAYER {
public:
    int32_t get_age(const TQ_DATE*) const override { return age; }
    int8_t get_ambition() const override { return ambition; }
    int8_t get_goalkeeper_rating() const override { return goalkeeper; }
    int8_t get_midfielder_rating() const override { return midfielder; }
    int8_t get_attacking_midfielder_rating() const override { return attacking_midfielder; }
    int8_t get_attacker_rating() const override { return attacker; }

    int32_t age = 25;
    int8_t ambition = 10;
    int8_t goalkeeper = 1;
    int8_t midfielder = 1;
    int8_t attacking_midfielder = 1;
    int8_t attacker = 1;
};

// Both sides of a comparison come from here with the same job, because a differing job adds a cost
// and a reason bit of its own.
std::unique_ptr<FULL_CONTRACT> contract_with_wage(int32_t wage)
{
    auto contract = std::make_unique<FULL_CONTRACT>();
    contract->weekly_wage = wage;
    contract->job = 1;
    return contract;
}

struct COMPARISON {
    int32_t result;
    int32_t reasons;
};

// Runs the full comparison and also checks that the last output is set to 0 each time. The person
// may be null, as in the wage tests; the other contract is taken by reference and so has to exist.
COMPARISON compare(const FULL_CONTRACT& demanded, const PERSON* person, const CONTRACT& other)
{
    // The outputs start at -1 and 99, values no test expects, so an output that was never written
    // shows up as a failure.
    COMPARISON answer { 0, -1 };
    int32_t zero = 99;
    answer.result = compare_terms(demanded, person, &other, &answer.reasons, &zero);
    EXPECT_EQ(zero, 0);
    return answer;
}

class FULL_CONTRACT_TERMS : public ::testing::Test {
protected:
    CONTRACT_WORLD world;
    RATED_PLAYER player;
};

} // namespace

// [SECTION] The comparison's threshold and result

TEST_F(FULL_CONTRACT_TERMS, small_shortfalls_count_as_agreement_and_large_ones_give_reasons)
{
    struct CASE {
        int32_t wage;
        int32_t other_wage;
        // A total between t0 and 0 is reported as 0, while a lower or a positive one is returned
        // whole. For a wage of 1000, t0 is -100, so -50 becomes 0 and -150 stays.
        int32_t result;
        // 2 is the wage bit, but it is also the answer when no term sets a bit, as when a contract
        // is compared with itself. That is why the better offer of 130 against 100 still reports
        // 2.
        int32_t reasons;
    };
    // t0 = trunc(-wage x 0.1); threshold: t0 within [-2500, -20] below a
    // wage of 150, [-2500, -50] below 300, else [-2500, -100].
    const CASE cases[] = {
        { 100, 91, 0, 2 },        // -9 above t0 -10
        { 100, 85, -15, 2 },      // below t0, above the threshold -20: no bit
        { 100, 70, -30, 2 },      // below the threshold: the wage bit, 2
        { 100, 130, 30, 2 },      // better
        { 200, 170, -30, 2 },     // t0 -20, threshold -50
        { 1000, 950, 0, 2 },      // t0 and threshold -100
        { 1000, 850, -150, 2 },
        { 40000, 37000, 0, 2 },   // t0 -4000, threshold -2500: a reason, yet 0
        { 40000, 35000, -5000, 2 },
    };
    for (const CASE& test : cases) {
        SCOPED_TRACE(testing::Message() << test.wage << " against " << test.other_wage);
        auto demanded = contract_with_wage(test.wage);
        auto other = contract_with_wage(test.other_wage);
        const COMPARISON answer = compare(*demanded, nullptr, *other);
        EXPECT_EQ(answer.result, test.result);
        EXPECT_EQ(answer.reasons, test.reasons);
    }
}

TEST_F(FULL_CONTRACT_TERMS, each_term_sets_its_own_reason_bit)
{
    auto demanded = contract_with_wage(1000);
    auto other = contract_with_wage(1000);
    other->job = JOB_SCOUT; // not a player's job: trunc(1000 x -0.5)
    COMPARISON answer = compare(*demanded, nullptr, *other);
    EXPECT_EQ(answer.result, -500);
    EXPECT_EQ(answer.reasons, 0x1);

    // Restores the matching job, so that the next result holds nothing but the employment
    // difference.
    other->job = 1;
    other->employment = 0; // part time against full time: -2 x wage
    answer = compare(*demanded, nullptr, *other);
    EXPECT_EQ(answer.result, -2000);
    EXPECT_EQ(answer.reasons, 0x200);

    // The roles are turned round: now the demanded contract is part time and the other is full
    // time at a tenth of the wage. Two terms go below zero, and both their bits must appear
    // together.
    auto part_time = contract_with_wage(1000);
    part_time->employment = 0;
    auto cheap_full_time = contract_with_wage(100);
    answer = compare(*part_time, nullptr, *cheap_full_time);
    // -900 for the wage (0x2) and 100 - 150 = -50 for full time: below 0,
    // so 0x4000 although above the threshold.
    EXPECT_EQ(answer.result, -950);
    EXPECT_EQ(answer.reasons, 0x2 | 0x4000);
}

TEST_F(FULL_CONTRACT_TERMS, a_contract_compared_with_itself_agrees)
{
    player.age = 28;
    auto demanded = contract_with_wage(1000);
    demanded->set_team_container(world.first_club);
    demanded->set_squad_status(3);
    demanded->appearance_bonus = 100;
    demanded->goal_bonus = 50;
    ASSERT_TRUE(demanded->add_clause(2, 750000));
    ASSERT_TRUE(demanded->add_clause(1, 200000));
    // Only the type-2 clause costs: trunc(1000 x -0.05) = -50, above t0.
    EXPECT_EQ(CONTRACT_TERMS_CONTEXT(nullptr, 0).rate_clause_type_2(*demanded, *demanded), 0)
        << "before the context names a player";
    // The clause costs 50 merely because both contracts carry it, even with equal values. In the
    // comparison below this -50 lies above the t0 of -100, so the contract still agrees with
    // itself.
    EXPECT_EQ(CONTRACT_TERMS_CONTEXT(&player, 0).rate_clause_type_2(*demanded, *demanded), -50);
    const COMPARISON answer = compare(*demanded, &player, *demanded);
    EXPECT_EQ(answer.result, 0);
    EXPECT_EQ(answer.reasons, 2);
}

TEST_F(FULL_CONTRACT_TERMS, comparing_never_changes_either_contract)
{
    PERSON nobody; // no actual player: the bonuses and lump sum rate 0
    auto demanded = contract_with_wage(1000);
    // Five different numbers, so the checks at the end would also notice two fields being swapped.
    demanded->appearance_bonus = 11;
    demanded->goal_bonus = 12;
    demanded->assist_bonus = 13;
    demanded->clean_sheet_bonus = 14;
    demanded->lump_sum = 15;
    auto other = contract_with_wage(1000);
    // A gap of 4988 would show in the total if it were rated at all: even the lowest goal rate in
    // the positions test, 6 per 200, would add about 149, and positive totals are returned
    // unchanged.
    other->goal_bonus = 5000;
    const COMPARISON answer = compare(*demanded, &nobody, *other);
    EXPECT_EQ(answer.result, 0);
    EXPECT_EQ(demanded->appearance_bonus, 11);
    EXPECT_EQ(demanded->goal_bonus, 12);
    EXPECT_EQ(demanded->assist_bonus, 13);
    EXPECT_EQ(demanded->clean_sheet_bonus, 14);
    EXPECT_EQ(demanded->lump_sum, 15);
    EXPECT_EQ(other->goal_bonus, 5000);
}

// [SECTION] Single terms

TEST_F(FULL_CONTRACT_TERMS, squad_status_rates_by_both_codes)
{
    struct CASE {
        uint8_t own;
        uint8_t other;
        int8_t ambition;
        int32_t rating;
    };
    // The cost depends on the pair of codes and not on the distance between them: 4 to 5 costs 100
    // and 5 to 6 costs 250, though both are one step. A move from 3 to 1 is worth 50 at ambition
    // 16 and nothing at 15.
    const CASE cases[] = {
        { 1, 2, 10, -250 }, { 1, 3, 10, -400 }, { 2, 3, 10, -250 }, { 2, 5, 10, -400 }, { 3, 4, 10, -250 },
        { 4, 5, 10, -100 }, { 4, 6, 10, -250 }, { 5, 6, 10, -250 }, { 5, 7, 10, -500 }, { 6, 7, 10, -500 },
        { 0, 3, 10, -400 }, { 7, 9, 10, -400 }, { 3, 3, 20, 0 }, { 3, 1, 16, 50 }, { 3, 1, 15, 0 },
    };
    auto demanded = contract_with_wage(1000);
    for (const CASE& test : cases) {
        SCOPED_TRACE(test.own * 100 + test.other);
        player.ambition = test.ambition;
        const CONTRACT_TERMS_CONTEXT terms(&player, 0);
        demanded->set_squad_status(test.own);
        EXPECT_EQ(terms.rate_squad_status(*demanded, test.other), test.rating);
    }
    // The pair 1 and 3 costs 400 for a player in the table above, so the zero here comes from the
    // missing player.
    demanded->set_squad_status(1);
    EXPECT_EQ(CONTRACT_TERMS_CONTEXT(nullptr, 0).rate_squad_status(*demanded, 3), 0) << "no player";
}

TEST_F(FULL_CONTRACT_TERMS, bonuses_rate_by_the_players_positions)
{
    // A position counts from a rating of 15: in the second row the attacker rating of 14 is passed
    // over and the attacking midfielder's rates apply. Those are 0.3 for goals and 0.4 for
    // assists, giving 60 and 80 from a gap of 200.
    struct CASE {
        int8_t goalkeeper, midfielder, attacking_midfielder, attacker;
        int32_t goal, assist, clean_sheet;
    };
    // Own bonuses 100, other 300: trunc(200 x f).
    const CASE cases[] = {
        { 1, 1, 1, 15, 100, 100, 0 },
        { 1, 1, 15, 14, 60, 80, 0 },
        { 1, 15, 1, 1, 40, 60, 0 },
        { 15, 1, 1, 1, 0, 0, 60 },
        { 1, 1, 1, 1, 6, 20, 0 },
    };
    auto demanded = contract_with_wage(1000);
    demanded->goal_bonus = 100;
    demanded->assist_bonus = 100;
    demanded->clean_sheet_bonus = 100;
    for (const CASE& test : cases) {
        SCOPED_TRACE(test.goal);
        player.goalkeeper = test.goalkeeper;
        player.midfielder = test.midfielder;
        player.attacking_midfielder = test.attacking_midfielder;
        player.attacker = test.attacker;
        const CONTRACT_TERMS_CONTEXT terms(&player, 0);
        EXPECT_EQ(terms.rate_goal_bonus(*demanded, 300), test.goal);
        EXPECT_EQ(terms.rate_assist_bonus(*demanded, 300), test.assist);
        EXPECT_EQ(terms.rate_clean_sheet_bonus(*demanded, 300), test.clean_sheet);
        // 300 lies 200 above the player's own bonus and -100 lies 200 below it, so the two ratings
        // must mirror each other exactly.
        EXPECT_EQ(terms.rate_goal_bonus(*demanded, -100), -test.goal);
    }
}

TEST_F(FULL_CONTRACT_TERMS, the_appearance_bonus_rates_by_squad_status)
{
    const CONTRACT_TERMS_CONTEXT terms(&player, 0);
    auto demanded = contract_with_wage(1000);
    // The other contract offers 100 less. Statuses 5 and 6 count half of that gap and status 4
    // counts 80 percent, while statuses 3 and 1 ignore it.
    demanded->appearance_bonus = 200;
    const struct {
        uint8_t status;
        int32_t rating;
    } cases[] = { { 5, -50 }, { 6, -50 }, { 4, -80 }, { 3, 0 }, { 1, 0 } };
    for (const auto& test : cases) {
        demanded->set_squad_status(test.status);
        EXPECT_EQ(terms.rate_appearance_bonus(*demanded, 100), test.rating) << int(test.status);
    }
}

TEST_F(FULL_CONTRACT_TERMS, a_lump_sum_rates_per_week_of_each_contract)
{
    const CONTRACT_TERMS_CONTEXT terms(&player, 0);
    auto demanded = contract_with_wage(1000);
    demanded->start_date = TQ_SHORT_DATE(0, 2003);
    demanded->end_date = TQ_SHORT_DATE(70, 2003); // ten weeks
    demanded->lump_sum = 7035; // 703.5 a week
    auto other = contract_with_wage(1000);
    other->start_date = TQ_SHORT_DATE(5, 2004);
    // A contract of no length has no weeks to divide by. Its weekly share is taken as 0, so even a
    // lump sum of a million leaves the full -703.
    other->end_date = TQ_SHORT_DATE(5, 2004); // no length: 0 a week
    other->lump_sum = 1000000;
    EXPECT_EQ(terms.rate_lump_sum(*demanded, *other), -703);
    other->end_date = TQ_SHORT_DATE(5, 2005); // 365 days: 52.14 weeks
    // Each weekly share loses its fraction before the subtraction, so the rating is 701 - 703 =
    // -2. Subtracting first would give 701.9 - 703.5 = -1.6 and then -1.
    other->lump_sum = 36600; // 701.9 a week
    EXPECT_EQ(terms.rate_lump_sum(*demanded, *other), 701 - 703);
    other->lump_sum = 73100; // 1401.9 a week
    EXPECT_EQ(terms.rate_lump_sum(*demanded, *other), 1401 - 703);
}

TEST_F(FULL_CONTRACT_TERMS, clause_ratings_follow_their_tables)
{
    // Old enough for the type 0 clause to be rated, since under 19 it always comes to 0.
    player.age = 25;
    const CONTRACT_TERMS_CONTEXT terms(&player, 0);
    // Type 0 treats a lower value as better: against 1000, 900 gains 100, 1500 costs nothing and
    // 1501 costs 100. Type 1 works the other way round: 950 costs nothing, 940 costs 25, 800 costs
    // 50 and 740 costs 150.
    struct CASE {
        int8_t type;
        int32_t own;  // -1: none
        int32_t other; // -1: none
        int32_t rating;
    };
    // Wage 1000 (types 4 and 5: the other's wage, 2000).
    const CASE cases[] = {
        { 0, -1, -1, 0 }, { 0, -1, 5, 100 }, { 0, 400000, -1, -100 }, { 0, 500000, -1, -250 },
        { 0, 1000, 900, 100 }, { 0, 1000, 1500, 0 }, { 0, 1000, 1501, -100 }, { 0, 1000, 101000, -200 },
        { 0, 1000, 1001000, -250 },
        { 1, -1, 999999, 50 }, { 1, -1, 1000000, 25 }, { 1, 999999, -1, -100 }, { 1, 1000000, -1, -200 },
        { 1, 100, 101, 25 }, { 1, 1000, 740, -150 }, { 1, 1000, 800, -50 }, { 1, 1000, 940, -25 },
        { 1, 1000, 950, 0 },
        { 2, -1, 1, 50 }, { 2, 499999, -1, -200 }, { 2, 500000, -1, -300 }, { 2, 2500000, -1, -400 },
        { 2, 100, 900000, -50 }, { 2, 1000000, 400000, -100 }, { 2, 3000000, 100000, -200 },
        { 3, -1, 10, 25 }, { 3, 10, 5, -50 }, { 3, 5, 10, 25 }, { 3, 5, 5, 0 }, { 3, 5, -1, -100 },
        { 4, -1, 10, 50 }, { 4, 10, 5, -1000 }, { 4, 5, 10, 500 }, { 4, 5, -1, -200 },
        { 5, -1, 10, 50 }, { 5, 10, 5, -1000 }, { 5, 5, -1, 0 },
    };
    for (const CASE& test : cases) {
        SCOPED_TRACE(testing::Message() << int(test.type) << ": " << test.own << " / " << test.other);
        // New contracts for each row keep clauses from piling up. The club is needed because type
        // 1 rates 0 without one.
        auto demanded = contract_with_wage(1000);
        demanded->set_team_container(world.first_club);
        auto other = contract_with_wage(2000);
        if (test.own >= 0) {
            ASSERT_TRUE(demanded->add_clause(uint8_t(test.type), test.own));
        }
        if (test.other >= 0) {
            ASSERT_TRUE(other->add_clause(uint8_t(test.type), test.other));
        }
        int32_t rating = 0;
        // A row with a new type needs a case of its own here, because the default branch rates
        // whatever is left as type 5.
        switch (test.type) {
        case 0: rating = terms.rate_clause_type_0(*demanded, *other); break;
        case 1: rating = terms.rate_clause_type_1(*demanded, *other); break;
        case 2: rating = terms.rate_clause_type_2(*demanded, *other); break;
        case 3: rating = terms.rate_clause_type_3(*demanded, *other); break;
        case 4: rating = terms.rate_clause_type_4(*demanded, *other); break;
        default: rating = terms.rate_clause_type_5(*demanded, *other); break;
        }
        EXPECT_EQ(rating, test.rating);
    }
}

TEST_F(FULL_CONTRACT_TERMS, clause_alone_ratings_follow_the_status_flag)
{
    const CONTRACT_TERMS_CONTEXT terms(&player, 0);
    // The flag is set on the demanded contract, which alone has the clauses, and it changes what
    // losing them costs. Flag 0 gives the same -100 and -200 as the table above. The costs do not
    // rise evenly: flag 8 makes type 4 cost 1000, far more than flag 16.
    const struct {
        uint8_t flag;
        int32_t type_3;
        int32_t type_4;
    } cases[] = { { 1, 0, 0 }, { 2, 0, 0 }, { 4, -25, -50 }, { 8, -50, -1000 }, { 16, -75, -150 }, { 0, -100, -200 } };
    for (const auto& test : cases) {
        auto demanded = contract_with_wage(1000);
        demanded->status_flag = test.flag;
        ASSERT_TRUE(demanded->add_clause(3, 1));
        ASSERT_TRUE(demanded->add_clause(4, 1));
        auto other = contract_with_wage(2000);
        EXPECT_EQ(terms.rate_clause_type_3(*demanded, *other), test.type_3) << int(test.flag);
        EXPECT_EQ(terms.rate_clause_type_4(*demanded, *other), test.type_4) << int(test.flag);
    }
    // Only the other's, whose status flag is 1 or 2: a small cost.
    auto demanded = contract_with_wage(1000);
    auto other = contract_with_wage(2000);
    // The flag now sits on the contract that offers the clause. Without it a clause found only
    // there gains 25 in the table above; flag 2 turns that into a cost of 25.
    other->status_flag = 2;
    ASSERT_TRUE(other->add_clause(3, 1));
    EXPECT_EQ(terms.rate_clause_type_3(*demanded, *other), -25);
}

TEST_F(FULL_CONTRACT_TERMS, the_fee_clauses_skip_young_players_and_players_away_from_clubs)
{
    auto demanded = contract_with_wage(1000);
    auto other = contract_with_wage(1000);
    ASSERT_TRUE(other->add_clause(0, 5));
    ASSERT_TRUE(other->add_clause(1, 5));
    player.age = 18;
    const CONTRACT_TERMS_CONTEXT terms(&player, 0);
    EXPECT_EQ(terms.rate_clause_type_0(*demanded, *other), 0) << "under 19";
    EXPECT_EQ(terms.rate_clause_type_1(*demanded, *other), 0) << "no club";
    demanded->set_team_container(world.nation);
    EXPECT_EQ(terms.rate_clause_type_1(*demanded, *other), 0) << "a nation";
    demanded->set_team_container(world.first_club);
    // The player is still 18, so the earlier zeros for type 1 came from the employer and not from
    // his age. Once a club employs him, the clause rates 50.
    EXPECT_EQ(terms.rate_clause_type_1(*demanded, *other), 50);
}

// [SECTION] Bonus defaults

TEST(FULL_CONTRACT_DEFAULTS, goal_and_assist_bonuses_follow_the_wage_and_the_persons_place)
{
    struct CASE {
        int32_t wage;
        double ratio;
        int32_t attacker;
        int32_t goal;
        int32_t assist;
    };
    // The goal rows fit wage x ratio x 0.05, plus 25, plus wage x 0.05, capped at a tenth of the
    // wage and at 5000. The assist rows halve both wage parts and cap at a twentieth of the wage.
    // For 2000 at ratio 0 that is 25 + 100 = 125 and 25 + 50 = 75. At wage 0 the flat 25 is not
    // paid either.
    const CASE cases[] = {
        { 2000, 0.5, 16, 175, 100 },    // 50 + 25 + 100 under 200; 25 + 25 + 50 at 100
        { 2000, 0.5, 14, 0, 100 },      // no goal bonus below 15
        { 2000, 0.0, 15, 125, 75 },
        { 4000, 1.0, 15, 400, 200 },    // 200 + 25 + 200 capped at 400; 225 capped at 200
        { 100000, 0.5, 20, 5000, 3775 }, // 7525 capped at 5000; 1250 + 25 + 2500
        { 0, 0.5, 20, 0, 0 },
    };
    for (const CASE& test : cases) {
        SCOPED_TRACE(test.wage);
        EXPECT_EQ(default_goal_bonus(test.wage, test.ratio, test.attacker), test.goal);
        EXPECT_EQ(default_assist_bonus(test.wage, test.ratio), test.assist);
    }
}
