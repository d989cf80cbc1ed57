/*
 * Checks the setters of a non-player's formations and discipline: what they store, what undo
 * brings back, and whom they refuse. The table drives the first test through the shared person
 * support code, with a small reader a row that fetches the number from the right person. The other
 * tests cover people without the part these setters write to.
 */
#include "database/editor/setters/non_player_formation_setter_list.h"
#include "database/editor/tests/person_setter_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using KIND = PERSON_KIND;
using W = PERSON_SETTER_WORLD;

// A formation code outside the page's list (0 to 25) is stored as given;
// the formations answer true for an unchanged value, discipline false.
const NUMBER_FIELD_CASE formation_cases[] = {
    { "preferred", &set_non_player_preferred_formation, KIND::STAFF,
        [](W& w) { return int32_t(w.staff->get_preferred_formation()); }, 40, 40, true },
    { "second preferred", &set_non_player_second_preferred_formation, KIND::BOTH,
        [](W& w) { return int32_t(w.both->get_second_preferred_formation()); }, 5, 5, true },
    { "defensive", &set_non_player_defensive_formation, KIND::MANAGER,
        [](W& w) { return int32_t(w.manager->get_defensive_formation()); }, 25, 25, true },
    { "attacking", &set_non_player_attacking_formation, KIND::STAFF,
        [](W& w) { return int32_t(w.staff->get_attacking_formation()); }, -1, -1, true },
    { "discipline", &set_non_player_discipline, KIND::BOTH,
        [](W& w) { return int32_t(int8_t(w.staff_records[1].values[4])); }, 15, 15, false },
};

// Used by the refusal test alone; a new setter needs an entry here as well as a row in the table
// above.
const FIELD_SETTER all_setters[] = {
    &set_non_player_preferred_formation,
    &set_non_player_second_preferred_formation,
    &set_non_player_defensive_formation,
    &set_non_player_attacking_formation,
    &set_non_player_discipline,
};

} // namespace

TEST(NON_PLAYER_FORMATION_SETTERS, write_record_and_undo_each_field)
{
    check_number_field_cases(formation_cases);
}

TEST(NON_PLAYER_FORMATION_SETTERS, refuse_people_without_a_stored_non_player_part)
{
    const PERSON_KIND without_part[] = { PERSON_KIND::PLAYER, PERSON_KIND::OFFICIAL, PERSON_KIND::YOUTH,
        PERSON_KIND::PLACEHOLDER, PERSON_KIND::RETIRED };
    for (const FIELD_SETTER setter : all_setters)
        check_refused_for_kinds(setter, without_part);
}

TEST(NON_PLAYER_FORMATION_SETTERS, discipline_needs_the_staff_record_and_formations_do_not)
{
    PERSON_SETTER_WORLD people;
    // A non-player with no staff record added for him. The discipline is kept in that record, so
    // its setter must refuse him, while the formations lie in the person and can be stored.
    auto* bare = people.world.add_record<ACTUAL_NON_PLAYER>(RECORD_TYPE_PERSON, 2000);
    check_refused(people, &set_non_player_discipline, bare);

    TYPED_VALUE formation(int32_t(3));
    EXPECT_TRUE(set_non_player_preferred_formation(people.editor(), bare, &formation, true));
    EXPECT_EQ(bare->get_preferred_formation(), 3);
}
