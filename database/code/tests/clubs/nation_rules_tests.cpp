/*
 * Checks the rules that depend on a nation's unique id. Tables of ids drive two shared NATION
 * objects, one that is asked and one that it is asked about. They cover default youth generation,
 * equal team types, who counts as foreign, group membership and the exception nations. Many of
 * these answers work in one direction only, so swapping the two nations can change the result.
 */
#include "database/code/records/world/continent.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/nation_rules.h"
#include "database/code/records/world/region.h"
#include "database/code/records/clubs/team.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// a is the nation asked and b the one it is asked about. The order matters: 124 does not count 110
// as foreign, but 110 counts 124 as foreign.
struct NATION_PAIR {
    int32_t a;
    int32_t b;
    uint8_t other_membership;
    bool expected;
};

class NATION_RULES_TEST : public ::testing::Test {
protected:
    // Sets the membership on every call, back to 0 when none is given, so that a value from an
    // earlier case cannot leak into the next. The continent is not touched and must be set
    // separately.
    void set_ids(int32_t a, int32_t b, uint8_t other_membership = 0)
    {
        asked.set_unique_id(a);
        other.set_unique_id(b);
        other.set_group_membership(other_membership);
    }

    NATION asked;
    NATION other;
};

} // namespace

// A stored 0 means that nothing was set, and the id then decides. Nation 802 gives 3 for a stored
// 0 but 7 for a stored 7, and nation 135 gives 2 instead of its default 100 once 2 is stored.
TEST_F(NATION_RULES_TEST, youth_generation_defaults_by_id_until_one_is_set)
{
    const struct {
        int32_t id;
        uint8_t stored;
        uint8_t expected;
    } cases[] = {
        { 135, 0, 100 }, { 757, 0, 4 }, { 797, 0, 3 }, { 802, 0, 3 }, { 1, 0, 5 }, { 802, 7, 7 }, { 135, 2, 2 },
    };
    for (const auto& c : cases) {
        asked.set_unique_id(c.id);
        asked.youth_generation = c.stored;
        EXPECT_EQ(asked.get_youth_generation(), c.expected) << "nation " << c.id << " stored " << int(c.stored);
    }
}

// Equal types match for a nation without a special rule too, as 786 with 5 and 5 shows. The listed
// pairs hold in both orders: 785 accepts 3 with 1 and 1 with 3, while 786 refuses them.
TEST_F(NATION_RULES_TEST, team_types_equivalent_only_for_the_listed_nations)
{
    const struct {
        int32_t id;
        int32_t type_a;
        int32_t type_b;
        bool expected;
    } cases[] = {
        { 786, 5, 5, true }, { 785, 3, 1, true }, { 785, 1, 3, true }, { 786, 3, 1, false }, { 1656, 3, 1, true },
        { 755, 14, 1, true }, { 755, 1, 14, true }, { 764, 14, 1, false }, { 755, 3, 2, false },
    };
    for (const auto& c : cases) {
        asked.set_unique_id(c.id);
        EXPECT_EQ(team_types_equivalent(asked, c.type_a, c.type_b), c.expected)
            << "nation " << c.id << " types " << c.type_a << ", " << c.type_b;
    }
}

TEST_F(NATION_RULES_TEST, a_b_team_of_a_nation_that_counts_it_as_reserves_is_not_a_b_team)
{
    NATION equivalent;
    equivalent.set_unique_id(785);
    NATION plain;
    plain.set_unique_id(786);
    TEAM team;
    team.team_type = TEAM_TYPE_B;
    team.set_container(&plain);
    // Set by hand next to the container, so that the team knows its container is a nation and can
    // ask it about team types.
    team.container_kind = CONTAINER_KIND_NATION;
    // Kept before the container changes below, so both answers come from the same team and differ
    // only in its nation.
    const bool plain_answer = team.is_b_team();
    team.set_container(&equivalent);
    EXPECT_FALSE(team.is_b_team());
    EXPECT_TRUE(plain_answer);
}

TEST_F(NATION_RULES_TEST, is_foreign_follows_the_first_matching_line)
{
    // Without the rule flag only the nation itself is not foreign.
    set_ids(765, 801);
    EXPECT_TRUE(is_foreign(asked, &other, false));
    EXPECT_FALSE(is_foreign(asked, &asked, false));
    // No nation at all is not foreign, even with the rules switched on.
    EXPECT_FALSE(is_foreign(asked, nullptr, true));
    EXPECT_FALSE(is_foreign(asked, &asked, true));

    // Membership matters to some nations only. Nation 760 does not count nation 5 as foreign when
    // its membership is 2 but does when it is 1, while nation 1435 finds it foreign even with 2.
    const NATION_PAIR cases[] = {
        { 765, 801, 0, false }, { 801, 765, 0, false }, { 789, 793, 0, false }, { 765, 766, 0, true },
        { 124, 110, 0, false }, { 110, 124, 0, true }, { 124, 135, 0, true }, { 134, 124, 0, false },
        { 134, 110, 0, true }, { 760, 790, 0, false }, { 760, 5, 2, false }, { 760, 5, 1, true },
        { 763, 5, 2, false }, { 763, 790, 0, true }, { 778, 798, 0, false }, { 798, 778, 0, true },
        { 1435, 1438, 0, false }, { 1435, 5, 2, true }, { 1438, 1435, 0, false }, { 758, 119, 0, false },
        { 800, 791, 0, false }, { 758, 120, 0, true }, { 774, 767, 0, false }, { 788, 1651, 0, false },
        { 1651, 788, 0, true }, { 5, 6, 2, true },
    };
    for (const NATION_PAIR& c : cases) {
        set_ids(c.a, c.b, c.other_membership);
        EXPECT_EQ(is_foreign(asked, &other, true), c.expected) << c.a << " asked about " << c.b;
    }
}

TEST_F(NATION_RULES_TEST, group_membership_by_id_continent_and_region)
{
    CONTINENT continent_2;
    continent_2.set_unique_id(2);
    CONTINENT continent_3;
    continent_3.set_unique_id(3);
    CONTINENT continent_4;
    continent_4.set_unique_id(4);
    CONTINENT continent_5;
    continent_5.set_unique_id(5);
    REGION region_14;
    region_14.set_unique_id(14);

    EXPECT_FALSE(counts_as_group_member(asked, nullptr));
    set_ids(5, 6);
    // A nation counts as a member in its own eyes, with no membership set.
    EXPECT_TRUE(counts_as_group_member(asked, &asked));

    // The other nation's continent and membership vary along with the ids, so each row shows which
    // of the three decides. Nation 778 accepts 900 on continent 3 but not on continent 2.
    const struct {
        int32_t a;
        int32_t b;
        CONTINENT* other_continent;
        uint8_t other_membership;
        bool expected;
    } cases[] = {
        { 778, 900, &continent_3, 0, true }, { 798, 900, &continent_3, 0, true }, { 778, 900, &continent_2, 0, false },
        { 763, 900, &continent_3, 0, true }, { 788, 1651, nullptr, 0, true }, { 768, 390, nullptr, 0, true },
        { 771, 900, &continent_3, 0, true }, { 776, 799, nullptr, 0, true }, { 776, 800, nullptr, 0, false },
        { 764, 786, nullptr, 0, true }, { 764, 787, nullptr, 0, false },
        // Nation 769 decides by its own lists, then by continent.
        { 769, 121, &continent_4, 0, true }, { 769, 144, &continent_2, 0, true }, { 769, 386, &continent_5, 2, false },
        { 769, 359, nullptr, 2, false }, { 769, 900, &continent_4, 2, false }, { 769, 900, nullptr, 0, true },
        { 769, 900, &continent_5, 0, true },
        // Nation 796 falls through to the membership test.
        { 796, 791, nullptr, 0, true }, { 796, 900, nullptr, 2, true }, { 796, 900, nullptr, 1, false },
        // Nation 772 decides by membership or its list.
        { 772, 753, nullptr, 0, true }, { 772, 900, nullptr, 2, true }, { 772, 900, &continent_3, 1, false },
        { 5, 900, nullptr, 2, true }, { 5, 900, nullptr, 1, false },
    };
    for (const auto& c : cases) {
        set_ids(c.a, c.b, c.other_membership);
        // Set for every row, null included, because the same object serves all of them.
        other.set_continent(c.other_continent);
        EXPECT_EQ(counts_as_group_member(asked, &other), c.expected) << c.a << " asked about " << c.b;
    }

    // The region test: this nation in region 14, the other 798.
    set_ids(5, 798, 0);
    // With no continent and a membership of 0, the region is the only thing left that can make the
    // answer true.
    other.set_continent(nullptr);
    EXPECT_FALSE(counts_as_group_member(asked, &other));
    // This is the one change between the two calls, so it alone turns the answer from false to
    // true.
    asked.region.set(&region_14);
    EXPECT_TRUE(counts_as_group_member(asked, &other));
}

TEST_F(NATION_RULES_TEST, exception_nations_by_id)
{
    // The three answers are independent: 135 is a staff exception but no contract exception, 765
    // is the reverse, and 1 is neither.
    const struct {
        int32_t id;
        bool not_135;
        bool contract_exception;
        bool staff_exception;
    } cases[] = {
        { 135, false, false, true }, { 765, true, true, false }, { 796, true, true, false },
        { 110, true, false, true }, { 145, true, false, true }, { 1, true, false, false },
    };
    for (const auto& c : cases) {
        asked.set_unique_id(c.id);
        EXPECT_EQ(unique_id_is_not_135(asked), c.not_135) << c.id;
        EXPECT_EQ(is_contract_exception_nation(asked), c.contract_exception) << c.id;
        EXPECT_EQ(is_staff_exception_nation(asked), c.staff_exception) << c.id;
    }
}
