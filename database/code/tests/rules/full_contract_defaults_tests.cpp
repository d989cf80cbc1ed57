/*
 * Checks the terms a contract receives by default: employment, bonuses, lump sum, two kinds of
 * clause, and whole contracts from the generators. A test sets its inputs on the person, the
 * world's clubs and the contract, then calls a default method on a CONTRACT_TERMS_CONTEXT or a
 * generator, and reads the result back from the contract. Where a test changes a player, it does
 * so before the context is built. The tables run their rows through shared objects, so each loop
 * must overwrite or clear whatever the previous row left behind. Players whose table index matters
 * are created inside the world's person table instead of using the fixture's own player.
 */
#include "database/code/records/people/actual_player.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/rules/contract_terms.h"
#include "database/code/rules/full_contract.h"
#include "database/code/rules/full_contract_terms.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/team.h"
#include "database/code/tests/contract_test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A player whose age, character, standing and current contract a test sets.
class DEMANDING_PLAYER : public ACTUAL_PLAYER {
public:
    // The date is ignored, so the age stays as set whatever day the tested code asks about, and no
    // birth date is needed.
    int32_t get_age(const TQ_DATE*) const override { return age; }
    int8_t get_ambition() const override { return ambition; }
    int8_t get_loyalty() const override { return loyalty; }
    int8_t get_pressure() const override { return pressure; }
    int8_t get_professionalism() const override { return professionalism; }
    int8_t get_determination() const override { return determination; }
    int8_t get_goalkeeper_rating() const override { return goalkeeper; }
    int16_t get_potential_ability() const override { return potential_ability; }
    int16_t get_world_reputation() const override { return world_reputation; }
    int16_t get_current_reputation() const override { return current_reputation; }
    CONTRACT* get_current_contract() const override { return current_contract; }
    int32_t get_unique_id() const override { return unique_id; }
    TEAM_BASE* get_club_team() const override { return club_team; }
    uint8_t get_club_job() const override { return 1; }

    int32_t age = 25;
    int8_t ambition = 10;
    int8_t loyalty = 10;
    int8_t pressure = 10;
    int8_t professionalism = 10;
    int8_t determination = 10;
    int8_t goalkeeper = 1;
    int16_t potential_ability = 100;
    int16_t world_reputation = 0;
    int16_t current_reputation = 5000;
    CONTRACT* current_contract = nullptr;
    // 400 leaves a remainder of 1 when divided by 3, so a player with default values misses the id
    // condition of the type 6 clause. Tests that want that clause must set an id such as 402.
    int32_t unique_id = 400;
    TEAM_BASE* club_team = nullptr;
};

// Gives each test a new world, player and contract, so changes made to clubs or nations in one
// test do not reach the next. Rows inside one test do share these objects.
class FULL_CONTRACT_DEFAULT_TERMS : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Despite its name, first_team is the team of second_club, the employer set below, and its
        // reputation serves as that club's reputation in the lump sum. first_club is the other
        // club and has no team of its own.
        world.first_team->reputation = 5000;
        contract.weekly_wage = 1000;
        contract.set_team_container(world.second_club);
        contract.end_date = TQ_SHORT_DATE(100, 2006);
    }
    // The terms asked by the player, with no bonus share from his place.
    CONTRACT_TERMS_CONTEXT use_player(int32_t player_value = 0, int32_t wage_basis = 1000)
    {
        CONTRACT_TERMS_CONTEXT terms(&player, player_value);
        // The default basis equals the fixture's wage of 1000, which keeps the comparison between
        // them neutral. One more is enough to matter: in the employment table a basis of 1001
        // against a wage of 1000 turns employment to 1.
        terms.set_basis(wage_basis, 0.0);
        return terms;
    }

    // Counts every clause of the type, because find_clause hands back one clause and could not
    // show that a second had been added.
    int32_t clause_count(int8_t type) const
    {
        int32_t count = 0;
        for (int32_t index = 0; index < contract.get_clause_count(); ++index)
            count += contract.get_clause(index)->clause_type == type ? 1 : 0;
        return count;
    }

    // Members are destroyed in reverse order, so the contract and the player go before the world.
    // Keep the world first, since the contract still refers to one of its clubs.
    CONTRACT_WORLD world;
    DEMANDING_PLAYER player;
    FULL_CONTRACT contract;
};

} // namespace

// [SECTION] Employment

TEST_F(FULL_CONTRACT_DEFAULT_TERMS, employment_follows_wage_club_age_and_status)
{
    enum CONTAINER { NONE, NATION_CONTAINER, CLUB_CONTAINER };
    struct CASE {
        const char* name;
        CONTAINER container;
        int32_t wage;
        int32_t wage_basis;
        // With no end date, 16 gives 0 even though the basis of 2000 is above the wage. At 17 the
        // missing date no longer decides, and the professional club leads to 1.
        bool end_unset;
        int32_t age;
        // Keeps an employment value decided earlier, but 4 counts as undecided and is replaced
        // from the club's status. With a professional club, a kept 0 stays 0 while a kept 4
        // becomes 1.
        bool keep;
        // Differs from the expected value in each row but "kept decision", so a call that wrote
        // nothing would fail there.
        uint8_t before;
        uint8_t status;
        uint8_t expected;
    };
    // The checks have an order of precedence. A wage of 124 gives 0 although the basis of 2000 is
    // higher, so the low wage wins over the basis. The basis in turn wins over keep and over the
    // club: 1001 against 1000 gives 1 with a kept 0 and an amateur club.
    const CASE cases[] = {
        { "low wage", CLUB_CONTAINER, 124, 2000, false, 25, false, 1, 1, 0 },
        { "no employer", NONE, 1000, 2000, false, 25, false, 1, 1, 0 },
        { "an employer without clubs", NATION_CONTAINER, 1000, 500, false, 25, false, 0, 1, 1 },
        { "young player, no end date", CLUB_CONTAINER, 1000, 2000, true, 16, false, 1, 1, 0 },
        { "17 with no end date", CLUB_CONTAINER, 1000, 500, true, 17, false, 0, 1, 1 },
        { "high basis", CLUB_CONTAINER, 1000, 1001, false, 25, true, 0, 3, 1 },
        { "kept decision", CLUB_CONTAINER, 1000, 1000, false, 25, true, 0, 1, 0 },
        { "undecided, professional", CLUB_CONTAINER, 1000, 1000, false, 25, true, 4, 1, 1 },
        { "undecided, amateur", CLUB_CONTAINER, 1000, 1000, false, 25, true, 4, 3, 0 },
        { "fresh, professional", CLUB_CONTAINER, 1000, 1000, false, 25, false, 0, 1, 1 },
        { "fresh, semi-professional", CLUB_CONTAINER, 1000, 1000, false, 25, false, 1, 2, 0 },
    };
    for (const CASE& test : cases) {
        SCOPED_TRACE(test.name);
        // Nation and club pointers are different types, so the cast gives the conditional
        // expression a common base type to which the club pointer can convert.
        contract.set_team_container(test.container == NONE ? nullptr
                : test.container == NATION_CONTAINER       ? static_cast<TEAM_CONTAINER*>(world.nation)
                                                            : world.second_club);
        contract.weekly_wage = test.wage;
        contract.end_date = test.end_unset ? TQ_SHORT_DATE() : TQ_SHORT_DATE(100, 2006);
        contract.employment = test.before;
        world.second_club->professional_status = test.status;
        player.age = test.age;
        use_player(0, test.wage_basis).default_employment(contract, test.keep);
        EXPECT_EQ(contract.employment, test.expected);
    }
}

// [SECTION] Bonuses

TEST_F(FULL_CONTRACT_DEFAULT_TERMS, the_appearance_bonus_follows_squad_status_and_character)
{
    struct CASE {
        uint8_t squad_status;
        int8_t pressure;
        int8_t ambition;
        int8_t loyalty;
        int32_t expected;
    };
    // Wage and basis are both 1000 here. For statuses 5 and 6, pressure or ambition of 11 gives
    // 500; otherwise loyalty of 5 gives 250 and 6 gives 350. Status 4 follows the same pattern
    // with 150, 50 and 100. Statuses 3 and 7 give 0 even for the most demanding character.
    const CASE cases[] = {
        { 5, 11, 10, 10, 500 }, { 6, 10, 11, 10, 500 }, { 5, 10, 10, 5, 250 }, { 6, 10, 10, 6, 350 },
        { 4, 11, 10, 10, 150 }, { 4, 10, 10, 5, 50 }, { 4, 10, 10, 10, 100 }, { 3, 20, 20, 1, 0 },
        { 7, 20, 20, 1, 0 },
    };
    for (const CASE& test : cases) {
        SCOPED_TRACE(int(test.squad_status));
        contract.set_squad_status(test.squad_status);
        player.pressure = test.pressure;
        player.ambition = test.ambition;
        player.loyalty = test.loyalty;
        // A leftover of 77 matches no expected value, so the rows expecting 0 prove that the
        // method writes zero and does not just skip the field.
        contract.appearance_bonus = 77;
        use_player().default_appearance_bonus(contract);
        EXPECT_EQ(contract.appearance_bonus, test.expected);
    }
}

TEST_F(FULL_CONTRACT_DEFAULT_TERMS, without_a_player_every_money_default_is_zero)
{
    // The person is not an actual player. The large value, the full ratio and squad status 5,
    // which earns a player an appearance bonus in the test above, must all count for nothing.
    CONTRACT_TERMS_CONTEXT terms(world.person, 1000000);
    terms.set_basis(4000, 1.0);
    contract.set_squad_status(5);
    // Starting from 9 makes each zero below a value that was really written.
    contract.appearance_bonus = contract.goal_bonus = contract.assist_bonus = contract.clean_sheet_bonus = 9;
    contract.lump_sum = 9;
    terms.default_appearance_bonus(contract);
    terms.default_goal_bonus(contract);
    terms.default_assist_bonus(contract);
    terms.default_clean_sheet_bonus(contract);
    terms.default_lump_sum(contract);
    EXPECT_EQ(contract.appearance_bonus, 0);
    EXPECT_EQ(contract.goal_bonus, 0);
    EXPECT_EQ(contract.assist_bonus, 0);
    EXPECT_EQ(contract.clean_sheet_bonus, 0);
    EXPECT_EQ(contract.lump_sum, 0);
}

// [SECTION] Lump sum

TEST_F(FULL_CONTRACT_DEFAULT_TERMS, the_lump_sum_follows_value_standing_and_the_current_club)
{
    enum CURRENT { NO_CONTRACT, SAME_CLUB, OTHER_CLUB };
    struct CASE {
        const char* name;
        int32_t player_value;
        uint16_t club_reputation;
        // 765 selects the local fixed_nation and another non-zero id selects the world's nation.
        // For a player without a contract, factor 5 halves 75000 to 37500 in nation 200 but leaves
        // it whole in nation 765.
        int32_t club_nation_id; // 0: none
        uint8_t club_nation_factor;
        CURRENT current;
        int32_t current_wage;
        // Factor 10 cuts the sum to a quarter, while 12 leaves it alone: 75000 x 0.5 for the other
        // club is 37500, and with factor 10 it falls to 9375.
        uint8_t other_nation_factor; // 0: the other club has no nation
        int32_t age;
        int8_t goalkeeper;
        int16_t current_reputation;
        int16_t world_reputation;
        int8_t loyalty;
        int8_t pressure;
        uint8_t squad_status;
        int32_t expected;
    };
    // The player's value is divided by a number that shrinks as the club's reputation grows: 25 at
    // 1000, 15 at 3000, 10 at 5000. The factors multiply in turn and the fraction is dropped at
    // the end, so 56250 x 0.25 = 14062.5 is expected as 14062.
    const CASE cases[] = {
        // 1000000 / 10 = 100000, x 0.75; no current club: stop.
        { "top club, no contract", 1000000, 5000, 0, 0, NO_CONTRACT, 0, 0, 25, 1, 5000, 0, 10, 10, 1, 75000 },
        { "fixed nation", 1000000, 5000, 765, 5, NO_CONTRACT, 0, 0, 25, 1, 5000, 0, 10, 10, 1, 75000 },
        { "other nation halves", 1000000, 5000, 200, 5, NO_CONTRACT, 0, 0, 25, 1, 5000, 0, 10, 10, 1, 37500 },
        // 3000000 / 15 = 200000, x 0.25 = 50000, above 5000: 45000 x 0.1 + 5000.
        { "unknown player", 3000000, 3000, 0, 0, NO_CONTRACT, 0, 0, 25, 1, 2000, 0, 10, 10, 1, 9500 },
        // 100000 x 0.75 = 75000, x 0.9, x 1.1 (squad status 1).
        { "same club, settled", 1000000, 5000, 0, 0, SAME_CLUB, 10000, 0, 25, 1, 5000, 5000, 10, 10, 1, 74250 },
        // 75000; the other club (no team: 1500) x 0.5, its nation's factor 10 x 0.25.
        { "other club", 1000000, 5000, 0, 0, OTHER_CLUB, 10000, 10, 25, 1, 5000, 5000, 10, 10, 1, 9375 },
        { "other club, strong nation", 1000000, 5000, 0, 0, OTHER_CLUB, 10000, 12, 25, 1, 5000, 5000, 10, 10, 1, 37500 },
        // 100000 x 0.5 = 50000; under 19 with 3000: nothing.
        { "same club, youngster", 1000000, 5000, 0, 0, SAME_CLUB, 100, 0, 18, 1, 3000, 0, 10, 10, 1, 0 },
        // 50000 x 0.25 = 12500, x 0.35 (status 4) = 4375, factor 5 x 0.25 = 1093.
        { "same club, young, fixed nation", 1000000, 5000, 765, 5, SAME_CLUB, 100, 0, 20, 1, 3000, 0, 10, 10, 4,
            1093 },
        // Floor 4 x 40000 at 31 on 40000; x 0.5 for the other club.
        { "floor for a star", 0, 5000, 0, 0, OTHER_CLUB, 40000, 0, 31, 1, 6000, 5000, 10, 10, 1, 80000 },
        // A goalkeeper counts three years younger: 5 x 40000.
        { "floor for a keeper", 0, 5000, 0, 0, OTHER_CLUB, 40000, 0, 31, 15, 6000, 5000, 10, 10, 1, 100000 },
        // 100000 x 0.75 x 0.75 (23-31 and loyal), x 0.25 (status 8).
        { "same club, loyal", 1000000, 5000, 0, 0, SAME_CLUB, 100, 0, 25, 1, 5000, 0, 16, 10, 8, 14062 },
        // 2000000 / 25 = 80000, x 0.5 = 40000, x 0.4 below 3500 at a small club, x 0.85.
        { "small club", 2000000, 1000, 0, 0, SAME_CLUB, 100, 0, 25, 1, 3000, 0, 10, 10, 2, 13600 },
        // 100000 x 0.75 x 1.05 (disloyal, under 32) x 0.75 (status 3).
        { "same club, disloyal", 1000000, 5000, 0, 0, SAME_CLUB, 100, 0, 31, 1, 5000, 0, 5, 10, 3, 59062 },
    };
    NATION fixed_nation;
    NATION other_nation;
    FULL_CONTRACT current;
    for (const CASE& test : cases) {
        SCOPED_TRACE(test.name);
        world.first_team->reputation = test.club_reputation;
        // Clears the previous row's nation, since rows with id 0 do not set one and would
        // otherwise inherit its factor.
        world.second_club->set_nation(nullptr);
        if (test.club_nation_id != 0) {
            NATION* nation = test.club_nation_id == 765 ? &fixed_nation : world.nation;
            nation->set_unique_id(test.club_nation_id);
            nation->importance = test.club_nation_factor;
            world.second_club->set_nation(nation);
        }
        world.first_club->set_nation(nullptr);
        if (test.other_nation_factor != 0) {
            other_nation.importance = test.other_nation_factor;
            world.first_club->set_nation(&other_nation);
        }
        player.current_contract = test.current == NO_CONTRACT ? nullptr : &current;
        // Set in the NO_CONTRACT rows as well, where it has no effect because the player returns
        // null and this contract is not reached.
        current.set_team_container(test.current == SAME_CLUB ? world.second_club : world.first_club);
        current.weekly_wage = test.current_wage;
        player.age = test.age;
        player.goalkeeper = test.goalkeeper;
        player.current_reputation = test.current_reputation;
        player.world_reputation = test.world_reputation;
        player.loyalty = test.loyalty;
        player.pressure = test.pressure;
        contract.set_squad_status(test.squad_status);
        contract.lump_sum = 0;
        use_player(test.player_value).default_lump_sum(contract);
        EXPECT_EQ(contract.lump_sum, test.expected);
    }
    // fixed_nation and other_nation are locals of this test, while the clubs live on in the
    // fixture's world until teardown. The links must be cut before the nations go out of scope.
    world.second_club->set_nation(nullptr);
    world.first_club->set_nation(nullptr);
}

TEST_F(FULL_CONTRACT_DEFAULT_TERMS, away_from_a_club_the_lump_sum_only_loses_a_negative_value)
{
    // The same player value earns 75000 from the club in the table above. With a nation as
    // employer nothing is calculated: -5 is raised to 0, and 777 is left as it was.
    contract.set_team_container(world.nation);
    const CONTRACT_TERMS_CONTEXT terms = use_player(1000000);
    contract.lump_sum = -5;
    terms.default_lump_sum(contract);
    EXPECT_EQ(contract.lump_sum, 0);
    contract.lump_sum = 777;
    terms.default_lump_sum(contract);
    EXPECT_EQ(contract.lump_sum, 777);
}

// [SECTION] Clauses

TEST_F(FULL_CONTRACT_DEFAULT_TERMS, the_sell_on_clause_follows_age_pressure_and_promise)
{
    struct CASE {
        const char* name;
        int32_t age;
        int8_t pressure;
        // Promise counts from 141 for a player under 18. With pressure 10, potential 100 gives 15
        // and 141 gives 25, while potential 140 with pressure 8 still gives 10.
        int16_t potential;
        uint8_t squad_status;
        int8_t loyalty;
        int8_t ambition;
        uint8_t status_flag;
        int32_t wage;
        int32_t expected; // 0: no clause
    };
    // The age bands use different scales: pressure 16 gives 25 at 17 but 15 at 23. From 24 on,
    // pressure and potential are not enough, and the row with a clause needs squad status 1,
    // loyalty 9 and ambition 13 together; loyalty 10 or status 2 alone removes it.
    const CASE cases[] = {
        { "under 18, pressure", 17, 16, 100, 3, 10, 10, 0, 1000, 25 },
        { "under 18, promise", 17, 10, 141, 3, 10, 10, 0, 1000, 25 },
        { "under 18, calm", 17, 5, 100, 3, 10, 10, 0, 1000, 5 },
        { "under 18, pressed", 17, 10, 100, 3, 10, 10, 0, 1000, 15 },
        { "under 18, middling", 17, 8, 140, 3, 10, 10, 0, 1000, 10 },
        { "young, pressure", 23, 16, 100, 3, 10, 10, 0, 1000, 15 },
        { "young, middling", 18, 6, 100, 3, 10, 10, 0, 1000, 10 },
        { "young, calm", 20, 5, 100, 3, 10, 10, 0, 1000, 5 },
        { "adult, restless star", 24, 20, 200, 1, 9, 13, 0, 1000, 10 },
        { "adult, loyal star", 24, 20, 200, 1, 10, 13, 0, 1000, 0 },
        { "adult, not first choice", 24, 20, 200, 2, 9, 13, 0, 1000, 0 },
        { "status flag 1", 17, 16, 100, 3, 10, 10, 1, 1000, 0 },
        { "status flag 2", 17, 16, 100, 3, 10, 10, 2, 1000, 0 },
        { "high wage", 17, 16, 100, 3, 10, 10, 0, 35001, 0 },
        { "wage at the limit", 17, 16, 100, 3, 10, 10, 4, 35000, 25 },
    };
    for (const CASE& test : cases) {
        SCOPED_TRACE(test.name);
        // The contract is shared by the rows and the default does not add a second clause of this
        // type, so one left from an earlier row would be mistaken for this row's result.
        contract.remove_clauses(3);
        player.age = test.age;
        player.pressure = test.pressure;
        player.potential_ability = test.potential;
        player.loyalty = test.loyalty;
        player.ambition = test.ambition;
        contract.set_squad_status(test.squad_status);
        contract.status_flag = test.status_flag;
        contract.weekly_wage = test.wage;
        const CONTRACT_TERMS_CONTEXT terms = use_player();
        terms.default_clause_type_3(contract);
        const CONTRACT_CLAUSE* clause = contract.find_clause(3);
        if (test.expected == 0)
            EXPECT_EQ(clause, nullptr);
        else {
            // Has to be an assertion that ends the test, because the next line dereferences the
            // clause.
            ASSERT_NE(clause, nullptr);
            EXPECT_EQ(clause->clause_value, test.expected);
            terms.default_clause_type_3(contract);
            EXPECT_EQ(clause_count(3), 1) << "a second default adds no second clause";
        }
    }
}

TEST_F(FULL_CONTRACT_DEFAULT_TERMS, the_veteran_clause_is_added_once_for_a_qualifying_player)
{
    struct CASE {
        const char* name;
        int32_t age;
        int16_t reputation;
        int32_t unique_id;
        int8_t character; // professionalism, ambition and determination
        bool expected;
    };
    // Table index 1: 33 + 3 x 14 + 1 - 28 = 48.
    const CASE cases[] = {
        { "qualifies", 33, 3251, 402, 14, true },
        { "32 is not old enough", 32, 3251, 402, 14, false },
        { "reputation 3250", 33, 3250, 402, 14, false },
        { "unique id not a multiple of 3", 33, 3251, 401, 14, false },
        { "sum 45", 33, 3251, 402, 13, false }, // 33 + 39 + 1 - 28
    };
    // The table owns its records.
    DEMANDING_PLAYER* veteran = append_new<DEMANDING_PLAYER>(world.database().get_person_table());
    // The table index is part of the sum that decides the clause, so each record added before this
    // one would raise the sums by 1: the row at 45 would come to 46. The expected results hold for
    // index 1.
    ASSERT_EQ(veteran->get_table_index(), 1);
    for (const CASE& test : cases) {
        SCOPED_TRACE(test.name);
        contract.remove_clauses(6);
        veteran->age = test.age;
        veteran->current_reputation = test.reputation;
        veteran->unique_id = test.unique_id;
        veteran->professionalism = veteran->ambition = veteran->determination = test.character;
        const CONTRACT_TERMS_CONTEXT terms(veteran, 0);
        // Called twice on purpose, so that a qualifying row also proves that the clause is not
        // added again.
        terms.default_clause_type_6(contract);
        terms.default_clause_type_6(contract);
        EXPECT_EQ(clause_count(6), test.expected ? 1 : 0);
    }
}

// [SECTION] Generating

TEST_F(FULL_CONTRACT_DEFAULT_TERMS, generating_again_adds_no_clause_twice)
{
    // Uses the values of the "qualifies" row above. In a new world this player again gets table
    // index 1, which the sum of 48 relies on.
    DEMANDING_PLAYER* veteran = append_new<DEMANDING_PLAYER>(world.database().get_person_table());
    veteran->age = 33;
    veteran->current_reputation = 3251;
    veteran->unique_id = 402;
    veteran->professionalism = veteran->ambition = veteran->determination = 14;
    for (int32_t round = 0; round < 3; ++round) {
        generate_basic_terms(contract, veteran);
        generate_realistic_terms(contract, veteran);
    }
    // Three rounds through both generators must still leave one clause. The veteran has no club
    // team, so the employer checked below is the one given in SetUp, which generating must not
    // replace.
    EXPECT_EQ(clause_count(6), 1);
    EXPECT_EQ(contract.job, 1);
    EXPECT_EQ(contract.get_team_container(), world.second_club);
}

TEST_F(FULL_CONTRACT_DEFAULT_TERMS, clubs_of_the_plain_terms_competition_get_no_sell_on_clause)
{
    struct CASE {
        int32_t competition_id; // 0: none
        bool clause;
    };
    const CASE cases[] = { { 0, true }, { 41, true }, { 40, false } };
    for (const CASE& test : cases) {
        SCOPED_TRACE(test.competition_id);
        COMP* competition = nullptr;
        if (test.competition_id != 0) {
            competition = append_with_id<COMP>(world.database().get_comp_table(), test.competition_id);
        }
        world.first_team->set_competition(competition, 0);
        DEMANDING_PLAYER* youngster = append_new<DEMANDING_PLAYER>(world.database().get_person_table());
        // Age 17 with pressure 16 is a combination that earns the type 3 clause in the table
        // above, so its absence here can be put down to the competition.
        youngster->age = 17;
        youngster->pressure = 16;
        youngster->club_team = world.first_team;
        // Starts without an employer; the generator has to find second_club through the player's
        // club team.
        FULL_CONTRACT fresh;
        generate_basic_terms(fresh, youngster);
        ASSERT_EQ(fresh.get_team_container(), world.second_club);
        // Above 35000 the clause is refused whatever the competition, so a higher generated wage
        // would make the last check meaningless.
        ASSERT_LE(fresh.weekly_wage, 35000);
        EXPECT_EQ(fresh.find_clause(3) != nullptr, test.clause);
    }
    world.first_team->set_competition(nullptr, 0);
}
