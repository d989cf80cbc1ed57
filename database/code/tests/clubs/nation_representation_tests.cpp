// Whether a person may take a nation as a nationality.
#include "database/code/records/people/actual_player.h"
#include "database/code/database.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/nation_rules.h"
#include "database/code/records/people/person_relationships.h"
#include "database/code/records/people/person_nationality.h"
#include "database/code/records/people/relationship.h"
#include "database/code/tests/database_test_support.h"

#include <gtest/gtest.h>

namespace {

// The order must match the ids listed in SetUp, since these names index the nations array.
// NATION_COUNT is the number of slots and no nation itself.
enum NATION_SLOT { PAIR_A, PAIR_B, ONE_SIDED, ITS_PARTNER, PLAIN, NATION_COUNT };

class NATION_REPRESENTATION_TEST : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The nation table must exist before the nations below can be appended to it.
        database.create_tables();
        // 765 and 801 count each other as home by the nation rules; 124
        // counts 110 as home but not the other way round.
        const int32_t ids[NATION_COUNT] = { 765, 801, 124, 110, 500 };
        for (int32_t i = 0; i < NATION_COUNT; ++i)
            nations[i] = append_with_id<NATION>(database.get_nation_table(), ids[i]);
    }

    DATABASE database;
    NATION* nations[NATION_COUNT] = {};
};

} // namespace

TEST_F(NATION_REPRESENTATION_TEST, a_held_nationality_rules_the_nation_out)
{
    struct CASE {
        int32_t own;     // -1 none
        int32_t further; // -1 none
        int32_t asked;   // -1 no nation
        bool apply_rules;
        bool answer;
    };
    // The rules are asked from the side of the nation wanted. A holder of 110 who asks for 124 is
    // refused, because 124 counts 110 as home; a holder of 124 who asks for 110 is accepted,
    // because 110 does not return it.
    const CASE cases[] = {
        { -1, -1, PLAIN, false, true },
        { -1, -1, PLAIN, true, true },
        { -1, -1, -1, false, false },
        { PAIR_B, -1, PAIR_B, false, false },
        { PAIR_B, -1, PLAIN, false, true },
        { PAIR_B, -1, PAIR_A, false, true },
        { PAIR_B, -1, PAIR_A, true, false },
        { PAIR_A, -1, PAIR_B, true, false },
        { PLAIN, PAIR_A, PAIR_A, false, false },
        { PLAIN, ITS_PARTNER, ONE_SIDED, true, false },
        { PLAIN, ITS_PARTNER, ONE_SIDED, false, true },
        { PLAIN, ONE_SIDED, ITS_PARTNER, true, true },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.own << " " << c.further << " " << c.asked << " " << c.apply_rules);
        ACTUAL_PLAYER person;
        if (c.own >= 0)
            person.set_nation(nations[c.own]);
        // A further nationality is an entry of kind nation in the person's relationship list, and
        // it must count just like his own nation.
        if (c.further >= 0) {
            ASSERT_TRUE(person.get_relationship_list(true)->add_entry(nations[c.further], 7, 100,
                RELATIONSHIP::KIND_NATION));
        }
        const NATION* asked = c.asked >= 0 ? nations[c.asked] : nullptr;
        EXPECT_EQ(can_represent_nation(person, asked, c.apply_rules, false), c.answer);
        // The nation's version takes a reference and has no switch for the rules, so it can be
        // compared only where a nation is asked about and the rules are off.
        if (asked && !c.apply_rules) {
            EXPECT_EQ(can_be_represented_by(*asked, &person, false), c.answer);
        }
    }
}

TEST_F(NATION_REPRESENTATION_TEST, the_nation_asks_without_its_rules_and_no_person_is_refused)
{
    ACTUAL_PLAYER person;
    person.set_nation(nations[PAIR_B]);
    // He holds 801 and 765 counts that as home, yet the answer is yes. With the rules applied,
    // can_represent_nation refuses the same pair in the table above.
    EXPECT_TRUE(can_be_represented_by(*nations[PAIR_A], &person, false));
    EXPECT_FALSE(can_be_represented_by(*nations[PAIR_B], &person, true));
    EXPECT_FALSE(can_be_represented_by(*nations[PLAIN], nullptr, false));
}
