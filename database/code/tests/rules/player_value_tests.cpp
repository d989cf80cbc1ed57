#include "database/code/rules/player_value.h"

#include "database/code/records/clubs/club.h"
#include "database/code/rules/full_contract.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/tests/bare_player.h"
#include "database/code/tests/world_record_test_support.h"
#include "tqos/text/date.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace {

// A player whose every answer the test sets. Unset attributes read as
// the neutral values of the valuation: 0 for finishing and vision, 15 for
// the rest.
class VALUED_PLAYER : public BARE_PLAYER {
public:
    int16_t get_current_ability() const override { return current_ability; }
    int16_t get_potential_ability() const override { return potential_ability; }
    int16_t get_world_reputation() const override { return world_reputation; }
    int16_t get_current_reputation() const override { return current_reputation; }
    int8_t get_attribute(int8_t index, bool scaled, bool clamped) const override
    {
        EXPECT_TRUE(scaled);
        EXPECT_FALSE(clamped);
        const auto found = attributes.find(index);
        if (found != attributes.end())
            return found->second;
        return index == 27 || index == 35 ? 0 : 15;
    }
    int8_t get_goalkeeper_rating() const override { return ratings[0]; }
    int8_t get_sweeper_rating() const override { return ratings[1]; }
    int8_t get_defender_rating() const override { return ratings[2]; }
    int8_t get_defensive_midfielder_rating() const override { return ratings[3]; }
    int8_t get_midfielder_rating() const override { return ratings[4]; }
    int8_t get_attacking_midfielder_rating() const override { return ratings[5]; }
    int8_t get_attacker_rating() const override { return ratings[6]; }
    int8_t get_injury_susceptibility(bool with_condition) const override
    {
        EXPECT_FALSE(with_condition);
        return injury_proneness;
    }

    int32_t get_age(const TQ_DATE* date) const override
    {
        EXPECT_EQ(date, nullptr); // the database's current date
        return age;
    }
    NATION* get_nation() const override { return nation; }
    uint8_t get_international_apps() const override { return international_apps; }
    CLUB* get_club() const override { return nullptr; }
    bool has_loan_contract() const override { return loan; }
    CONTRACT* get_current_contract() const override { return current_contract; }
    int32_t get_favourite_club_level(const CLUB*) const override { return favourite_club_level; }
    int32_t get_disliked_club_level(const CLUB*) const override { return disliked_club_level; }

    CONTRACT* current_contract = nullptr;
    int16_t current_ability = 0;
    int16_t potential_ability = 0;
    int16_t world_reputation = 0;
    int16_t current_reputation = 5000;
    int8_t ratings[7] = {};
    std::map<int8_t, int8_t> attributes;
    int8_t injury_proneness = 0;
    int32_t age = 29;
    NATION* nation = nullptr;
    uint8_t international_apps = 0;
    bool loan = false;
    int32_t favourite_club_level = 0;
    int32_t disliked_club_level = 0;
};

// A club whose every answer the test sets.
class VALUING_CLUB : public PLAYER_VALUATION_CLUB {
public:
    const CLUB* get_club() const override { return nullptr; }
    int32_t get_reputation() const override { return reputation; }
    bool has_division() const override { return division; }
    int16_t get_division_reputation() const override { return division_reputation; }
    int8_t get_division_standing() const override { return division_standing; }
    bool has_nation() const override { return nation_id != NO_NATION; }
    int32_t get_nation_id() const override { return nation_id; }
    int8_t get_nation_league_standard() const override { return league_standard; }
    int8_t get_nation_grade() const override { return nation_grade; }
    uint8_t get_professional_status() const override { return professional_status; }
    int8_t get_financial_state() const override { return financial_state; }
    int32_t get_first_figure() const override { return first_figure; }
    int16_t judge_ability(const PERSON&) const override { return judged_ability; }
    int16_t judge_potential(const PLAYER&, int16_t ability) const override
    {
        last_ability_for_potential = ability;
        return judged_potential;
    }
    int8_t get_favourite_staff_level(const PERSON&) const override { return favourite_staff_level; }
    int8_t get_disliked_staff_level(const PERSON&) const override { return disliked_staff_level; }

    static constexpr int32_t NO_NATION = -99;

    int32_t reputation = 6000;
    bool division = true;
    int16_t division_reputation = 10;
    int8_t division_standing = 1;
    int32_t nation_id = 1;
    int8_t league_standard = 0;
    int8_t nation_grade = 1;
    uint8_t professional_status = 1;
    int8_t financial_state = 0;
    int32_t first_figure = 10000;
    int16_t judged_ability = 5000;
    int16_t judged_potential = 100;
    int8_t favourite_staff_level = 0;
    int8_t disliked_staff_level = 0;
    mutable int16_t last_ability_for_potential = 0;
};

// The club's reputation and its place in its division.
void set_standing(
    VALUING_CLUB& club, int32_t reputation, bool division, int16_t division_reputation, int8_t division_standing)
{
    club.reputation = reputation;
    club.division = division;
    club.division_reputation = division_reputation;
    club.division_standing = division_standing;
}

const PLAYER_VALUATION_CONTRACT CLUB_CONTRACT = { true, false, 0 };

int32_t value_without_club(const VALUED_PLAYER& player)
{
    return calculate_player_value(player, nullptr, nullptr, CLUB_CONTRACT, /*value_without_contract=*/true,
        NO_ABILITY_FIGURE);
}

// Each case of a table: a player of the case's age, set up further by
// `prepare`, is worth the case's value without a club.
template <typename CASE, size_t COUNT, typename PREPARE>
void expect_values_without_club(const CASE (&cases)[COUNT], PREPARE prepare)
{
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        VALUED_PLAYER player;
        player.age = c.age;
        prepare(player, c);
        EXPECT_EQ(value_without_club(player), c.value);
    }
}

// [SECTION] Steps

TEST(PLAYER_VALUE, the_age_factor_is_one_near_the_peak)
{
    struct CASE {
        int32_t age;
        int32_t peak;
        float factor;
    };
    const CASE cases[] = {
        { 29, 29, 1.0f },
        { 32, 29, 0.75f },     // x = -3
        { 22, 28, 1.0f },      // d = 6: x = 5
        { 12, 29, 1.0f - 0.25f / 36.0f }, // d = 17: x = -0.5
        { 10, 29, 1.0f - 2.25f / 36.0f }, // d = 19: x = -1.5
        { 24, 29, 1.0f },      // d = 5: x = 5
        { 35, 29, 0.0f },      // x = -6
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.age);
        EXPECT_FLOAT_EQ(player_value_age_factor(c.age, c.peak), c.factor);
    }
}

TEST(PLAYER_VALUE, nations_with_market_rules_of_their_own)
{
    struct CASE {
        int32_t nation;
        int32_t first_figure;
        float value;
        float result;
    };
    const CASE cases[] = {
        { 758, 0, 200000.0f, 100000.0f },  // halved to 100,000: stays
        { 758, 0, 200002.0f, 50000.2f },   // halved to 100,001
        { 758, 0, 1000000.0f, 130000.0f }, // 500,000: 400,000 x 0.2 + 50,000
        { 801, 0, 100002.0f, 25000.1f },   // group A: halved to 50,001
        { 134, 0, 100000.0f, 50000.0f },
        { 790, 0, 2000000.0f, 512500.0f }, // group B: 1,300,000 -> 550,000 x 0.25 + 375,000
        { 575, 0, 1000000.0f, 650000.0f },
        { 788, 0, 3000000.0f, 1800000.0f }, // x (0.3 + 0.6 x 0.5)
        { 788, 0, 10000.0f, 5000.0f },      // never below 5000
        { 788, 0, 6000000.0f, 5400000.0f },
        { 379, 0, 1750000.0f, 1550000.0f },
        { 379, 0, 750000.0f, 750000.0f },
        { 769, 0, 1000000.0f, 800000.0f },
        { 793, 29999, 2000000.0f, 887500.0f }, // 1,300,000 -> 550,000 x 0.25 + 750,000
        { 793, 30000, 2000000.0f, 2000000.0f },
        { 1, 0, 2000000.0f, 2000000.0f },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.nation);
        SCOPED_TRACE(c.value);
        EXPECT_FLOAT_EQ(apply_player_value_nation_rules(c.value, c.nation, c.first_figure), c.result);
    }
}

// [SECTION] Without a club
//
// The rating is the current reputation: 5000 gives 5000^3 x 1e-12 = 0.125
// of the position's base value before the age share.

TEST(PLAYER_VALUE, the_natural_position_sets_base_and_peak)
{
    struct CASE {
        const char* name;
        int8_t ratings[7]; // gk, sw, d, dm, m, am, att
        int32_t age;       // the position's peak
        int32_t value;
    };
    const CASE cases[] = {
        { "attacker", { 0, 0, 0, 0, 0, 0, 15 }, 28, 2000000 },
        { "attacking midfielder", { 0, 0, 0, 0, 0, 15, 14 }, 29, 1750000 },
        { "midfielder", { 0, 0, 0, 0, 20, 0, 0 }, 29, 1500000 },
        { "defensive midfielder", { 0, 0, 0, 15, 0, 0, 0 }, 29, 1250000 },
        { "goalkeeper", { 15, 0, 0, 0, 0, 0, 0 }, 33, 937500 },
        // A sweeper or defender has no base of his own.
        { "defender", { 0, 15, 20, 0, 0, 0, 0 }, 29, 1062500 },
        { "none", { 14, 14, 14, 14, 14, 14, 14 }, 29, 1062500 },
        // The tests run from the attacker down.
        { "attacker and goalkeeper", { 20, 0, 0, 0, 0, 0, 15 }, 28, 2000000 },
        { "midfield roles", { 0, 0, 0, 15, 15, 15, 0 }, 29, 1750000 },
    };
    expect_values_without_club(cases, [](VALUED_PLAYER& player, const CASE& c) {
        std::copy(std::begin(c.ratings), std::end(c.ratings), player.ratings);
    });
}

TEST(PLAYER_VALUE, the_age_share_by_years_from_the_peak)
{
    struct CASE {
        const char* name;
        int32_t age;
        bool goalkeeper;
        uint8_t caps;
        uint16_t nation_reputation;
        int32_t value;
    };
    // Base 8,500,000 x 0.125 = 1,062,500; a goalkeeper 937,500 (peak 33).
    const CASE cases[] = {
        { "at the peak", 29, false, 0, 0, 1062500 },
        { "one year past: index 8", 30, false, 0, 0, 1009375 },
        { "nine years past: index 0", 38, false, 0, 0, 106249 }, // 10 x 0.01 in single precision
        { "far past", 45, false, 0, 0, 106249 },
        { "four years young", 25, false, 0, 0, 935000 },
        { "nine years young: index 19", 20, false, 0, 0, 690625 },
        { "far too young", 12, false, 0, 0, 690625 },
        { "goalkeeper one year past: index 7", 34, true, 0, 0, 843750 },
        // 10 caps x 5 / 18 = 2 years nearer the peak.
        { "caps", 25, false, 10, 5, 1020000 },
        // Caps reach the peak, never past it.
        { "many caps", 25, false, 100, 1000, 1062500 },
        { "caps past the peak", 31, false, 100, 1000, 956250 },
        { "caps without a nation", 25, false, 10, 0, 935000 },
    };
    NATION nation;
    expect_values_without_club(cases, [&nation](VALUED_PLAYER& player, const CASE& c) {
        player.ratings[0] = c.goalkeeper ? 15 : 0;
        player.international_apps = c.caps;
        nation.reputation = c.nation_reputation;
        player.nation = c.nation_reputation ? &nation : nullptr;
    });
}

TEST(PLAYER_VALUE, reputation_sets_the_rating)
{
    struct CASE {
        const char* name;
        int16_t current_reputation;
        int16_t world_reputation;
        int32_t age;
        int32_t value;
    };
    const CASE cases[] = {
        // 9,500^3 x 8.5e-6: a rating of 10,000 counts 9,500.
        { "high rating halved above 9000", 10000, 0, 29, 7287687 },
        // Rating 1000 raised to 6000 + 500 - 2500 = 4000.
        { "world fame", 1000, 6000, 29, 544000 },
        // 7000, then 9000 x 2.25 + 3500 - 12500 = 11250 -> 10125.
        { "great world fame at the peak", 1000, 9000, 29, 8822750 },
        // Past the peak only the first raise: 7000, and index 6 (80 %).
        { "great world fame past the peak", 1000, 9000, 32, 2332399 },
        // Four years past the peak fame no longer counts: 8500 x 70 %.
        { "world fame too old", 1000, 6000, 33, 5950 },
        // Never below 1000 without a club.
        { "no reputation", 0, 0, 29, 1000 },
    };
    expect_values_without_club(cases, [](VALUED_PLAYER& player, const CASE& c) {
        player.current_reputation = c.current_reputation;
        player.world_reputation = c.world_reputation;
    });
}

TEST(PLAYER_VALUE, the_contract_decides_last)
{
    VALUED_PLAYER player; // worth 1,062,500
    struct CASE {
        const char* name;
        PLAYER_VALUATION_CONTRACT contract;
        bool value_without_contract;
        int32_t value;
    };
    const CASE cases[] = {
        { "no contract, valued anyway", { false, false, 0 }, true, 1062500 },
        { "no contract", { false, false, 0 }, false, 0 },
        { "contract", { true, false, 0 }, false, 1062500 },
        { "cheaper release clause", { true, true, 600000 }, true, 600000 },
        { "dearer release clause", { true, true, 2000000 }, true, 1062500 },
        { "clause equal to the value", { true, true, 1062500 }, true, 1062500 },
        // A clause without a contract binds nothing.
        { "clause without contract", { false, true, 600000 }, true, 1062500 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(calculate_player_value(player, nullptr, nullptr, c.contract, c.value_without_contract,
                      NO_ABILITY_FIGURE),
            c.value);
    }
    // An outstanding player without a contract is still worth nothing.
    player.current_reputation = 10000;
    EXPECT_EQ(calculate_player_value(player, nullptr, nullptr, { false, false, 0 }, false, NO_ABILITY_FIGURE), 0);
}

// [SECTION] With a club
//
// The base case: a player at his peak (29) with injury proneness 20 and
// neutral attributes has the form factor 1.33 - 400 x 0.05 x 0.034 = 0.65.
// The club judges his ability 5000 and his potential 100 (x 50 = 5000):
// the rating is (5000 + 5000 + 5000 x 0.65) / 3 = 4416, worth
// 4416^3 x 8.5e-6 = 731,991. A club of reputation 10,000 in a division of
// reputation 20 and a nation of grade 1 has the ratio
// (10000 + 20 x 20 x 25) / 1000 = 20, so q = 1, halved towards
// max(0.5, 0.75): 548,993.

struct CLUB_CASE {
    const char* name;
    int32_t value;
    int32_t age = 29;
    bool goalkeeper = false;
    bool with_attributes = false;
    int16_t current_ability = 80;
    int16_t current_reputation = 5000;
    bool loan = false;
    int32_t favourite_club_level = 0;
    int32_t disliked_club_level = 0;
    int32_t reputation = 10000;
    bool division = true;
    int16_t division_reputation = 20;
    int8_t division_standing = 1;
    int32_t nation_id = 1;
    int8_t league_standard = 0;
    int8_t nation_grade = 1;
    uint8_t professional_status = 1;
    int8_t financial_state = 0;
    int16_t judged_ability = 5000;
    int16_t judged_potential = 100;
    int8_t favourite_staff_level = 0;
    int8_t disliked_staff_level = 0;
    int16_t figure = NO_ABILITY_FIGURE;
    bool own_club = false;
    int32_t own_reputation = 0;
    bool own_division = false;
    int16_t own_division_reputation = 0;
    int8_t own_division_standing = 0;
};

TEST(PLAYER_VALUE, a_clubs_standing_and_judgement)
{
    const CLUB_CASE cases[] = {
        { .name = "base", .value = 548993 },
        // Finances: x 0.9 at reputation 5250 and above, x 0.85 below it;
        // x 0.75 and x 0.65 in the worse state.
        { .name = "in debt", .value = 400095, .financial_state = -1 },
        { .name = "small club in debt", .value = 296420, .reputation = 5249, .financial_state = -1 },
        { .name = "in deep debt", .value = 203736, .reputation = 5250, .financial_state = -2 },
        { .name = "small club in deep debt", .value = 130610, .reputation = 5000, .financial_state = -2 },
        { .name = "rich", .value = 548993, .financial_state = 1 },
        // Without a nation the ratio is 1 and q 0.1 (halved), and the value
        // is held to reputation x 1 x 130.
        { .name = "no nation", .value = 36599, .nation_id = VALUING_CLUB::NO_NATION },
        // A division without standing: q at least the judged ability / 10000,
        // and not halved.
        { .name = "division without standing", .value = 731991, .division_standing = 0 },
        { .name = "loan from a bigger club without standing", .value = 731991, .loan = true, .own_club = true,
            .own_reputation = 11000, .own_division = true, .own_division_reputation = 10 },
        { .name = "loan from a club no bigger", .value = 548993, .loan = true, .own_club = true,
            .own_reputation = 10000, .own_division = true, .own_division_reputation = 10 },
        { .name = "loan from a bigger club with standing", .value = 548993, .loan = true, .own_club = true,
            .own_reputation = 11000, .own_division = true, .own_division_reputation = 10,
            .own_division_standing = 1 },
        { .name = "a bigger club without standing, no loan", .value = 548993, .own_club = true,
            .own_reputation = 11000, .own_division = true, .own_division_reputation = 10 },
        // Ratio (6000 + 2500) / 1000 = 8.5: q = 0.471, halved 0.2355.
        { .name = "smaller club", .value = 172383, .reputation = 6000, .division_reputation = 10 },
        // His own division of reputation 20: q at least min(16 x 500, 5000) / 10000.
        { .name = "own division of repute", .value = 182997, .reputation = 6000, .division_reputation = 10,
            .own_club = true, .own_reputation = 7000, .own_division = true, .own_division_reputation = 20,
            .own_division_standing = 1 },
        { .name = "own division of little repute", .value = 172383, .reputation = 6000,
            .division_reputation = 10, .own_club = true, .own_reputation = 7000, .own_division = true,
            .own_division_reputation = 8, .own_division_standing = 1 },
        // Each relationship level moves q by 0.0025.
        { .name = "favourite club", .value = 585592, .favourite_club_level = 20 },
        { .name = "disliked club", .value = 512393, .disliked_club_level = 20 },
        { .name = "favourite staff", .value = 585592, .favourite_staff_level = 20 },
        { .name = "disliked staff", .value = 512393, .disliked_staff_level = 20 },
        // Semi-professional clubs count double the grade, amateurs 7.5 times.
        { .name = "semi-professional", .value = 256196, .professional_status = 2 },
        { .name = "amateur", .value = 36599, .professional_status = 3 },
        // Without a division the nation's league standard stands in.
        { .name = "no division", .value = 548993, .division = false, .league_standard = 20 },
        { .name = "no division, semi-professional", .value = 256196, .division = false, .league_standard = 20,
            .professional_status = 2 },
        { .name = "grade 2", .value = 418861, .nation_grade = 2 },
        { .name = "grade outside 1-3 reads 3", .value = 256196, .nation_grade = 0 },
        // Judgements.
        { .name = "figure in place of the judged potential", .value = 922482, .figure = 150 },
        // Potential 10000 at 22: 8000 + 2000 x 5.
        { .name = "young with potential", .value = 3203063, .age = 22, .judged_potential = 200 },
        { .name = "one year from 27", .value = 1320143, .age = 26, .judged_potential = 200 },
        // No judgement of ability: the current ability x 50 (4000).
        { .name = "no judged ability", .value = 368354, .judged_ability = 0 },
        // Finishing 10, flair 20, vision 15, pace 10, leadership 18.
        { .name = "attributes", .value = 608055, .with_attributes = true },
        { .name = "a goalkeeper's attributes do not count", .value = 484405, .age = 33, .goalkeeper = true,
            .with_attributes = true },
        { .name = "goalkeeper", .value = 484405, .age = 33, .goalkeeper = true },
        // Held to reputation x ratio x 130 below a ratio of 16.
        { .name = "held by the club's reputation", .value = 151022, .reputation = 1000,
            .division_reputation = 10, .judged_ability = 8000, .judged_potential = 200 },
        // Floors: ratio x 5000 for a professional club, x 1000 for others,
        // x 500 in group A nations, whose rule then halves it.
        { .name = "professional floor", .value = 100000, .current_reputation = 0, .judged_ability = 1,
            .judged_potential = 0 },
        { .name = "amateur floor", .value = 2666, .current_reputation = 0, .professional_status = 3,
            .judged_ability = 1, .judged_potential = 0 },
        { .name = "group A floor", .value = 5000, .current_reputation = 0, .nation_id = 801, .judged_ability = 1,
            .judged_potential = 0 },
        // 548,993 halved, then above 50,000 a tenth: 47,449.
        { .name = "group A", .value = 47449, .nation_id = 801 },
    };
    for (const CLUB_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        VALUED_PLAYER player;
        player.age = c.age;
        player.ratings[0] = c.goalkeeper ? 15 : 0;
        if (c.with_attributes)
            player.attributes = { { 27, 10 }, { 51, 20 }, { 35, 15 }, { 63, 10 }, { 65, 18 } };
        player.injury_proneness = 20;
        player.current_ability = c.current_ability;
        player.current_reputation = c.current_reputation;
        player.loan = c.loan;
        player.favourite_club_level = c.favourite_club_level;
        player.disliked_club_level = c.disliked_club_level;

        VALUING_CLUB club;
        set_standing(club, c.reputation, c.division, c.division_reputation, c.division_standing);
        club.nation_id = c.nation_id;
        club.league_standard = c.league_standard;
        club.nation_grade = c.nation_grade;
        club.professional_status = c.professional_status;
        club.financial_state = c.financial_state;
        club.judged_ability = c.judged_ability;
        club.judged_potential = c.judged_potential;
        club.favourite_staff_level = c.favourite_staff_level;
        club.disliked_staff_level = c.disliked_staff_level;

        VALUING_CLUB own;
        set_standing(own, c.own_reputation, c.own_division, c.own_division_reputation, c.own_division_standing);

        EXPECT_EQ(calculate_player_value(player, &club, c.own_club ? &own : nullptr, CLUB_CONTRACT, true, c.figure),
            c.value);
    }
}

TEST(PLAYER_VALUE, the_potential_is_judged_on_the_judged_ability)
{
    VALUED_PLAYER player;
    player.current_ability = 80;
    VALUING_CLUB club;
    club.judged_ability = 0;
    calculate_player_value(player, &club, nullptr, CLUB_CONTRACT, /*value_without_contract=*/true, NO_ABILITY_FIGURE);
    EXPECT_EQ(club.last_ability_for_potential, 4000);
    club.judged_ability = 3000;
    calculate_player_value(player, &club, nullptr, CLUB_CONTRACT, /*value_without_contract=*/true, NO_ABILITY_FIGURE);
    EXPECT_EQ(club.last_ability_for_potential, 3000);
    // A figure given: the club is not asked.
    club.last_ability_for_potential = -5;
    calculate_player_value(player, &club, nullptr, CLUB_CONTRACT, /*value_without_contract=*/true, 100);
    EXPECT_EQ(club.last_ability_for_potential, -5);
}

TEST(PLAYER_VALUE, helpers_beside_the_valuation)
{
    VALUED_PLAYER player;
    player.world_reputation = 7600;
    player.potential_ability = 125;
    player.current_ability = 100;
    // 101 + 20 + 33.
    EXPECT_EQ(player_value_ability_figure(player), 154);

    player.ratings[3] = 15;
    player.ratings[4] = 14;
    player.ratings[6] = -20;
    EXPECT_TRUE(has_natural_position(player, 3));
    EXPECT_FALSE(has_natural_position(player, 4));
    EXPECT_FALSE(has_natural_position(player, 6));
    EXPECT_FALSE(has_natural_position(player, 7));
    EXPECT_FALSE(has_natural_position(player, -1));
}

TEST(PLAYER_VALUE, records_without_a_club_are_valued_as_nobodys)
{
    VALUED_PLAYER player;
    // The record entry takes the club contract from the player's current
    // contract, which this player lacks.
    EXPECT_EQ(calculate_player_value(player, static_cast<const CLUB*>(nullptr), true, NO_ABILITY_FIGURE), 1062500);
    EXPECT_EQ(calculate_player_value(player, static_cast<const CLUB*>(nullptr), false, NO_ABILITY_FIGURE), 0);
}

TEST(PLAYER_VALUE, the_current_contract_s_cheapest_release_clause_caps_the_value)
{
    struct CASE {
        const char* name;
        std::vector<std::pair<uint8_t, int32_t>> clauses; // type, fee
        bool value_without_contract;
        int32_t value;
    };
    const CASE cases[] = {
        { "no clause", {}, false, 1062500 },
        { "kinds 9 and 0: the cheaper", { { 9, 900000 }, { 0, 600000 } }, true, 600000 },
        { "kind 10 below the value", { { 10, 1000000 } }, true, 1000000 },
        { "a clause above the value", { { 0, 2000000 } }, true, 1062500 },
        { "another kind does not cap", { { 3, 100 } }, true, 1062500 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        FULL_CONTRACT contract;
        for (const auto& [type, fee] : c.clauses)
            ASSERT_TRUE(contract.add_clause(type, fee));
        VALUED_PLAYER player;
        player.current_contract = &contract;
        EXPECT_EQ(calculate_player_value(player, static_cast<const CLUB*>(nullptr), c.value_without_contract,
                      NO_ABILITY_FIGURE),
            c.value);
    }
}

TEST(PLAYER_VALUE, a_club_record_is_read_through_its_valuation)
{
    CLUB club;
    const CLUB_VALUATION valuation(club);
    EXPECT_EQ(valuation.get_club(), &club);
    EXPECT_EQ(valuation.get_reputation(), CLUB::REPUTATION_WITHOUT_TEAM);
    EXPECT_FALSE(valuation.has_division());
    EXPECT_FALSE(valuation.has_nation());
    EXPECT_EQ(valuation.get_professional_status(), CLUB::PROFESSIONAL);
    EXPECT_EQ(valuation.get_financial_state(), 0);
    EXPECT_EQ(valuation.get_first_figure(), 10000);

    // A player of no ability at a club without nation: the floor of 1000.
    VALUED_PLAYER player;
    EXPECT_EQ(calculate_player_value(player, &club, true, NO_ABILITY_FIGURE), 1000);
}

using PLAYER_VALUE_DATES = WORLD_RECORD_TEST;

TEST_F(PLAYER_VALUE_DATES, first_of_july_of_the_current_year)
{
    struct CASE {
        int16_t day;
        uint16_t year;
        int16_t july_day; // 0-based day of the year
    };
    const CASE cases[] = { { 100, 2005, 181 }, { 0, 2004, 182 }, { 364, 1999, 181 }, { 200, 2000, 182 } };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.year);
        database.set_current_date(TQ_DATE(c.day, c.year, 0));
        TQ_SHORT_DATE out(5, 1950);
        EXPECT_EQ(&first_of_july_this_year(out), &out);
        EXPECT_EQ(out.get_year(), c.year);
        EXPECT_EQ(out.get_day_of_year(), c.july_day);
    }
}

} // namespace
