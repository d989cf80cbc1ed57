/*
 * Checks the setters that edit a person's details, reputations, abilities and personality. Tables
 * pair a setter with a kind of person, and the tests run each row through shared checks that a
 * value is written, recorded and undone, or that the person is refused. Separate tests follow the
 * setters that are more than one number: the date of birth and the international retirement, which
 * is an entry in the person's relationship list. Each test builds its own PERSON_SETTER_WORLD,
 * whose editor holds the history that undo and redo step through, so the counts of steps and edits
 * start from nothing.
 */
#include "database/code/records/people/person_relationships.h"
#include "database/code/records/people/relationship.h"
#include "database/editor/setters/person_detail_setter_list.h"
#include "database/editor/tests/person_setter_test_support.h"
#include "tqos/text/date.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using KIND = PERSON_KIND;
using W = PERSON_SETTER_WORLD;

// Every setter of the detail, reputation and mental pages with a number or
// a flag. Values outside a field's everyday range show that nothing
// clamps: counts keep their low 8 bits, attributes their low 8 bits as a
// signed value, reputations and abilities their low 16 bits, and the
// fields whose game setters clamp or ignore a value still take it.
const NUMBER_FIELD_CASE detail_cases[] = {
    { "female", &set_person_female, KIND::STAFF,
        [](W& w) { return int32_t(w.staff->female); }, 5, 1, true },
    { "international apps", &set_person_international_apps, KIND::PLAYER,
        [](W& w) { return int32_t(w.player->get_international_apps()); }, 300, 44, false },
    { "international goals", &set_person_international_goals, KIND::OFFICIAL,
        [](W& w) { return int32_t(w.official->get_international_goals()); }, 12, 12, false },
    { "u21 apps", &set_person_u21_international_apps, KIND::BOTH,
        [](W& w) { return int32_t(w.both->u21_international_apps); }, -1, 255, false },
    { "u21 goals", &set_person_u21_international_goals, KIND::YOUTH,
        [](W& w) { return int32_t(w.youth->u21_international_goals); }, 9, 9, false },
    { "declared for nation", &set_player_declared_for_nation, KIND::PLAYER,
        [](W& w) { return int32_t(w.player->detail_check_flag); }, 1, 1, true },
};

// The first number in a row is written and the second is expected back: 70000 keeps its low 16
// bits, 70000 - 65536 = 4464, while -5 fits and returns as it is. The person of kind BOTH has a
// player and a non-player side with fields of the same name, so the readers name the base class
// they mean.
const NUMBER_FIELD_CASE reputation_cases[] = {
    { "player home reputation", &set_player_home_reputation, KIND::PLAYER,
        [](W& w) { return int32_t(w.player->home_reputation); }, 70000, 70000 & 0xFFFF, false },
    // The game's own setter would only creep towards a reputation above
    // the cap the ability gives.
    { "player current reputation", &set_player_current_reputation, KIND::BOTH,
        [](W& w) { return int32_t(w.both->ACTUAL_PLAYER::current_reputation); }, 9000, 9000, false },
    { "player world reputation", &set_player_world_reputation, KIND::PLAYER,
        [](W& w) { return int32_t(w.player->world_reputation); }, 12000, 12000, false },
    { "player current ability", &set_player_current_ability, KIND::PLAYER,
        [](W& w) { return int32_t(w.player->current_ability); }, 250, 250, false },
    { "player potential ability", &set_player_potential_ability, KIND::BOTH,
        [](W& w) { return int32_t(w.both->ACTUAL_PLAYER::potential_ability); }, -5, -5, false },
    { "non-player home reputation", &set_non_player_home_reputation, KIND::STAFF,
        [](W& w) { return int32_t(w.staff->get_home_reputation()); }, 12000, 12000, false },
    // NON_PLAYER's own setter of the current reputation ignores its value.
    { "non-player current reputation", &set_non_player_current_reputation, KIND::MANAGER,
        [](W& w) { return int32_t(w.manager->get_current_reputation()); }, 500, 500, false },
    { "non-player world reputation", &set_non_player_world_reputation, KIND::BOTH,
        [](W& w) { return int32_t(w.both->ACTUAL_NON_PLAYER::get_world_reputation()); }, 10001, 10001, false },
    { "non-player current ability", &set_non_player_current_ability, KIND::STAFF,
        [](W& w) { return int32_t(w.staff->get_current_ability()); }, -3, -3, false },
    { "non-player potential ability", &set_non_player_potential_ability, KIND::BOTH,
        [](W& w) { return int32_t(w.both->ACTUAL_NON_PLAYER::get_potential_ability()); }, 180, 180, false },
};

// The personality records are found by index, which has to match the kind in the row: 0 player, 1
// staff, 2 both, 3 official, 4 manager, 5 youth. The 200 shows the signed 8 bits: 200 - 256 = -56.
const NUMBER_FIELD_CASE mental_cases[] = {
    { "adaptability", &set_person_adaptability, KIND::PLAYER,
        [](W& w) { return int32_t(w.personality[0].adaptability); }, 200, -56, false },
    { "ambition", &set_person_ambition, KIND::STAFF,
        [](W& w) { return int32_t(w.personality[1].ambition); }, 20, 20, false },
    { "loyalty", &set_person_loyalty, KIND::BOTH,
        [](W& w) { return int32_t(w.personality[2].loyalty); }, 1, 1, false },
    // An official's own pressure is another field (see below).
    { "pressure", &set_person_pressure, KIND::OFFICIAL,
        [](W& w) { return int32_t(w.personality[3].pressure); }, 13, 13, false },
    { "professionalism", &set_person_professionalism, KIND::MANAGER,
        [](W& w) { return int32_t(w.personality[4].professionalism); }, 19, 19, false },
    { "sportsmanship", &set_person_sportsmanship, KIND::YOUTH,
        [](W& w) { return int32_t(w.personality[5].sportsmanship); }, 4, 4, false },
    { "temperament", &set_person_temperament, KIND::PLAYER,
        [](W& w) { return int32_t(w.personality[0].temperament); }, -20, -20, false },
    { "controversy", &set_person_controversy, KIND::STAFF,
        [](W& w) { return int32_t(w.personality[1].controversy); }, 15, 15, false },
};

// The row names a kind and not a person, because the people exist only once the test has built a
// world for the row.
struct REFUSAL_CASE {
    const char* name;
    FIELD_SETTER setter;
    PERSON_KIND kind;
};

// People without the part a setter edits.
const REFUSAL_CASE refusal_cases[] = {
    { "female of a placeholder", &set_person_female, KIND::PLACEHOLDER },
    { "female of a retired person", &set_person_female, KIND::RETIRED },
    { "u21 apps of a retired person", &set_person_u21_international_apps, KIND::RETIRED },
    { "u21 goals of a placeholder", &set_person_u21_international_goals, KIND::PLACEHOLDER },
    { "declared for nation of staff", &set_player_declared_for_nation, KIND::STAFF },
    { "declared for nation of a youth", &set_player_declared_for_nation, KIND::YOUTH },
    { "retirement of a placeholder", &set_person_international_retirement, KIND::PLACEHOLDER },
    { "player reputation of staff", &set_player_home_reputation, KIND::STAFF },
    { "player ability of a youth", &set_player_current_ability, KIND::YOUTH },
    { "player ability of an official", &set_player_potential_ability, KIND::OFFICIAL },
    { "non-player ability of a player", &set_non_player_current_ability, KIND::PLAYER },
    { "non-player reputation of a placeholder", &set_non_player_world_reputation,
        KIND::PLACEHOLDER },
    { "non-player reputation of an official", &set_non_player_current_reputation,
        KIND::OFFICIAL },
    { "adaptability of a placeholder", &set_person_adaptability, KIND::PLACEHOLDER },
    { "controversy of a retired person", &set_person_controversy, KIND::RETIRED },
};

// Kept by hand beside the tables above. It also holds the two setters that no number table covers,
// date of birth and international retirement. A new setter has to be added here too, or the test
// with a city and with null passes it by.
const FIELD_SETTER all_setters[] = {
    &set_person_female,
    &set_person_date_of_birth,
    &set_person_international_apps,
    &set_person_international_goals,
    &set_person_u21_international_apps,
    &set_person_u21_international_goals,
    &set_person_international_retirement,
    &set_player_declared_for_nation,
    &set_player_home_reputation,
    &set_player_current_reputation,
    &set_player_world_reputation,
    &set_player_current_ability,
    &set_player_potential_ability,
    &set_non_player_home_reputation,
    &set_non_player_current_reputation,
    &set_non_player_world_reputation,
    &set_non_player_current_ability,
    &set_non_player_potential_ability,
    &set_person_adaptability,
    &set_person_ambition,
    &set_person_loyalty,
    &set_person_pressure,
    &set_person_professionalism,
    &set_person_sportsmanship,
    &set_person_temperament,
    &set_person_controversy,
};

// Looks without creating, so that asking does not itself give the person a list and spoil the
// checks that there is none. Null means either no list or a list without this entry.
const RELATIONSHIP* retirement_entry(ACTUAL_PERSON& person)
{
    const PERSON_RELATIONSHIPS* list = person.get_relationship_list(/*create=*/false);
    return list ? list->find_by_type(PERSON_RELATIONSHIPS::TYPE_DEFAULT) : nullptr;
}

} // namespace

TEST(PERSON_DETAIL_SETTERS, write_record_and_undo_each_field)
{
    // In the first table the counts are unsigned 8 bit values: 300 apps read back as 300 - 256 =
    // 44, and -1 as 255. A flag takes any number but 0 as set, so 5 reads back as 1.
    check_number_field_cases(detail_cases);
    check_number_field_cases(reputation_cases);
    check_number_field_cases(mental_cases);
}

TEST(PERSON_DETAIL_SETTERS, refuse_people_without_the_part_they_edit)
{
    for (const REFUSAL_CASE& row : refusal_cases) {
        SCOPED_TRACE(row.name);
        // A new world for each row, so an edit let through by one row cannot disturb the next.
        PERSON_SETTER_WORLD people;
        check_refused(people, row.setter, people.person(row.kind));
    }
}

TEST(PERSON_DETAIL_SETTERS, refuse_a_record_that_is_no_person)
{
    for (const FIELD_SETTER setter : all_setters) {
        PERSON_SETTER_WORLD people;
        // The city is a real record of another type, so the setter has to look at the type and not
        // only for null. The null call reuses the world, which the refusal before it must have
        // left as it was.
        check_refused(people, setter, people.world.add_city(50));
        check_refused(people, setter, nullptr);
    }
}

TEST(PERSON_DETAIL_SETTERS, mental_setters_refuse_a_person_without_personality_record)
{
    const FIELD_SETTER mental[] = { &set_person_adaptability, &set_person_ambition,
        &set_person_loyalty, &set_person_pressure,
        &set_person_professionalism, &set_person_sportsmanship,
        &set_person_temperament, &set_person_controversy };
    for (const FIELD_SETTER setter : mental) {
        PERSON_SETTER_WORLD people;
        // The record has the person type and a staff part but no personality, so the missing
        // personality is the only ground for refusing it.
        auto* bare = people.world.add_record<ACTUAL_NON_PLAYER>(RECORD_TYPE_PERSON, 2000);
        check_refused(people, setter, bare);
    }
}

TEST(PERSON_DETAIL_SETTERS, official_pressure_is_the_personality_value_not_the_officials_own)
{
    PERSON_SETTER_WORLD people;
    // The two pressures get different values, 3 here and 17 through the setter, so a write to the
    // wrong field would show in both checks.
    people.official->pressure = 3;
    TYPED_VALUE value(int32_t(17));
    ASSERT_TRUE(set_person_pressure(people.editor(), people.official, &value, true));
    EXPECT_EQ(people.personality[3].pressure, 17);
    EXPECT_EQ(people.official->pressure, 3);
}

TEST(PERSON_DETAIL_SETTERS, player_and_non_player_sides_of_one_person_change_apart)
{
    PERSON_SETTER_WORLD people;
    DATABASE_EDITOR& editor = people.editor();
    // Two different values, as equal ones would hide a setter that writes to the other side.
    TYPED_VALUE as_player(int32_t(4000));
    TYPED_VALUE as_staff(int32_t(2500));
    ASSERT_TRUE(set_player_home_reputation(editor, people.both, &as_player, true));
    ASSERT_TRUE(set_non_player_home_reputation(editor, people.both, &as_staff, true));
    EXPECT_EQ(people.both->ACTUAL_PLAYER::home_reputation, 4000);
    EXPECT_EQ(people.both->ACTUAL_NON_PLAYER::get_home_reputation(), 2500);
    // Two fields of one person make two edits, although the record is the same.
    EXPECT_EQ(people.history().get_edit_count(), 2);

    // One undo takes back the last call only: the non-player side returns to the 0 it started with
    // and the player side keeps 4000.
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(people.both->ACTUAL_PLAYER::home_reputation, 4000);
    EXPECT_EQ(people.both->ACTUAL_NON_PLAYER::get_home_reputation(), 0);
}

TEST(PERSON_DETAIL_SETTERS, date_of_birth_compares_day_and_year_only)
{
    PERSON_SETTER_WORLD people;
    DATABASE_EDITOR& editor = people.editor();
    // Set on the person directly and not through the setter, so the starting date is not in the
    // history and the first edit has it as its old value.
    people.player->set_date_of_birth(TQ_DATE(100, 1985, 0));

    TYPED_VALUE birthday(TQ_DATE(40, 1990, 12));
    ASSERT_TRUE(set_person_date_of_birth(editor, people.player, &birthday, true));
    const TQ_DATE& stored = people.player->get_date_of_birth();
    EXPECT_EQ(stored.get_day_of_year(), 40);
    EXPECT_EQ(stored.get_year(), 1990);
    const DATABASE_EDIT* edit = people.history().get_edit(0);
    // One change gives an edit of two values, the old date first and the new one after it.
    ASSERT_EQ(edit->get_count(), 2);
    EXPECT_EQ(edit->get(0)->as_date().get_day_of_year(), 100);
    EXPECT_EQ(edit->get(0)->as_date().get_year(), 1985);

    // The same day at another time of day is no change.
    TYPED_VALUE later_that_day(TQ_DATE(40, 1990, 60));
    // Returns true because the person already has the wanted date, yet records nothing. The step
    // count of 1 matters for the undo below: with a second step it would only go back to 1990, not
    // to 1985.
    EXPECT_TRUE(set_person_date_of_birth(editor, people.player, &later_that_day, true));
    EXPECT_EQ(people.history().get_step_count(), 1);

    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(people.player->get_date_of_birth().get_day_of_year(), 100);
    EXPECT_EQ(people.player->get_date_of_birth().get_year(), 1985);
    ASSERT_TRUE(editor.redo());
    EXPECT_EQ(people.player->get_date_of_birth().get_year(), 1990);
}

TEST(PERSON_DETAIL_SETTERS, international_retirement_adds_and_removes_the_type_10_entry)
{
    PERSON_SETTER_WORLD people;
    DATABASE_EDITOR& editor = people.editor();
    ACTUAL_NON_PLAYER& person = *people.staff;
    // The person starts without a relationship list, so the setter has to create the list as well
    // as the entry.
    ASSERT_EQ(person.get_relationship_list(/*create=*/false), nullptr);

    TYPED_VALUE on(true);
    TYPED_VALUE off(false);
    ASSERT_TRUE(set_person_international_retirement(editor, &person, &on, true));
    const RELATIONSHIP* entry = retirement_entry(person);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->level, 100);
    EXPECT_EQ(person.get_relationship_list(false)->get_count(), 1);

    // Already retired: true, nothing recorded.
    EXPECT_TRUE(set_person_international_retirement(editor, &person, &on, true));
    EXPECT_EQ(people.history().get_step_count(), 1);

    // Clearing the only entry takes the list away with it.
    ASSERT_TRUE(set_person_international_retirement(editor, &person, &off, true));
    EXPECT_EQ(person.get_relationship_list(false), nullptr);
    // Switching on and then off is two steps to undo but one edit, as both change the same field
    // of the same person. That edit holds three values, where the single change of a birth date
    // holds two.
    ASSERT_EQ(people.history().get_edit_count(), 1);
    EXPECT_EQ(people.history().get_edit(0)->get_count(), 3);

    // The steps come back one at a time: the first undo restores the entry with its list, the
    // second takes the list away again, and the third finds nothing left and returns false. The
    // redo then repeats the first step, switching the retirement on.
    ASSERT_TRUE(editor.undo());
    EXPECT_NE(retirement_entry(person), nullptr);
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(person.get_relationship_list(false), nullptr);
    EXPECT_FALSE(editor.undo());
    ASSERT_TRUE(editor.redo());
    EXPECT_NE(retirement_entry(person), nullptr);
}

TEST(PERSON_DETAIL_SETTERS, international_retirement_leaves_the_other_entries_in_order)
{
    PERSON_SETTER_WORLD people;
    ACTUAL_PLAYER& person = *people.player;
    PERSON_RELATIONSHIPS* list = person.get_relationship_list(/*create=*/true);
    // The default entry is put between two others, so the test can see what removing it does to
    // its neighbours on either side.
    ASSERT_TRUE(list->add_entry(nullptr, PERSON_RELATIONSHIPS::TYPE_RIVAL_CLUB, 30, RELATIONSHIP::KIND_NONE));
    ASSERT_TRUE(list->add_default_entry());
    ASSERT_TRUE(list->add_entry(nullptr, PERSON_RELATIONSHIPS::TYPE_RIVAL_NATION, 40, RELATIONSHIP::KIND_NONE));

    TYPED_VALUE off(false);
    ASSERT_TRUE(set_person_international_retirement(people.editor(), &person, &off, true));
    // Two entries remain, so the list itself stays, at the same address; only an emptied list is
    // taken away.
    ASSERT_EQ(person.get_relationship_list(false), list);
    ASSERT_EQ(list->get_count(), 2);
    // The rival club stays at 0 and the rival nation moves from 2 to 1.
    EXPECT_EQ(list->get_entry(0)->type, PERSON_RELATIONSHIPS::TYPE_RIVAL_CLUB);
    EXPECT_EQ(list->get_entry(1)->type, PERSON_RELATIONSHIPS::TYPE_RIVAL_NATION);

    ASSERT_TRUE(people.editor().undo());
    ASSERT_EQ(list->get_count(), 3);
    // Undo adds the entry again at the end, at index 2, and not at index 1 where it stood before,
    // so code that relies on the order must not expect an undo to restore it.
    EXPECT_EQ(list->get_entry(2)->type, PERSON_RELATIONSHIPS::TYPE_DEFAULT);
}

TEST(PERSON_DETAIL_SETTERS, international_retirement_is_refused_when_the_list_is_full)
{
    PERSON_SETTER_WORLD people;
    ACTUAL_PLAYER& person = *people.player;
    PERSON_RELATIONSHIPS* list = person.get_relationship_list(/*create=*/true);
    // The assertion inside the loop also ends it: if an entry is refused early the test stops
    // there, where the count would otherwise stay below the maximum for good.
    while (list->get_count() < PERSON_RELATIONSHIPS::MAXIMUM_COUNT)
        ASSERT_TRUE(list->add_entry(nullptr, PERSON_RELATIONSHIPS::TYPE_RIVAL_CLUB, 1, RELATIONSHIP::KIND_NONE));

    TYPED_VALUE on(true);
    EXPECT_FALSE(set_person_international_retirement(people.editor(), &person, &on, true));
    EXPECT_EQ(retirement_entry(person), nullptr);
    // The entries were added straight to the list and are no edits, so the history has to be empty
    // after the refusal.
    EXPECT_TRUE(people.untouched());
}
