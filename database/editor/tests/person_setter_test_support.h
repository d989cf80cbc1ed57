#pragma once
#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/people/actual_plr_and_non_plr.h"
#include "database/code/records/people/human_non_player.h"
#include "database/code/records/people/light_person_kinds.h"
#include "database/code/records/people/official.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_data.h"
#include "database/code/record_types.h"
#include "database/code/records/people/youth_player.h"
#include "database/editor/database_edit_history.h"
#include "database/editor/database_editor.h"
#include "database/editor/tests/editor_test_support.h"
#include "tqos/properties/typed_value.h"

#include <gtest/gtest.h>

#include <cstdint>

// The people the person setters are tried on: one of each kind, in the
// PERSON table of a small editor world, each stored kind with its own
// personality record and each non-player with his own staff record.
//
//   player       ACTUAL_PLAYER                 index 0
//   staff        ACTUAL_NON_PLAYER             index 1
//   both         ACTUAL_PLAYER_AND_NON_PLAYER  index 2
//   official     OFFICIAL                      index 3
//   manager      HUMAN_NON_PLAYER              index 4
//   youth        YOUTH_PLAYER                  index 5
//   placeholder  VIRTUAL_NON_PLAYER            index 6
//   retired      RETIRED_PERSON                index 7
//
// The records are owned here and declared before the world, so they
// outlive the people that point at them.
enum class PERSON_KIND : uint8_t { PLAYER, STAFF, BOTH, OFFICIAL, MANAGER, YOUTH, PLACEHOLDER, RETIRED };

class PERSON_SETTER_WORLD {
public:
    PERSON_SETTER_WORLD()
    {
        player = world.add_record<ACTUAL_PLAYER>(RECORD_TYPE_PERSON, 1000);
        staff = world.add_record<ACTUAL_NON_PLAYER>(RECORD_TYPE_PERSON, 1001);
        both = world.add_record<ACTUAL_PLAYER_AND_NON_PLAYER>(RECORD_TYPE_PERSON, 1002);
        official = world.add_record<OFFICIAL>(RECORD_TYPE_PERSON, 1003);
        manager = world.add_record<HUMAN_NON_PLAYER>(RECORD_TYPE_PERSON, 1004);
        youth = world.add_record<YOUTH_PLAYER>(RECORD_TYPE_PERSON, 1005);
        placeholder = world.add_record<VIRTUAL_NON_PLAYER>(RECORD_TYPE_PERSON, 1006);
        retired = world.add_record<RETIRED_PERSON>(RECORD_TYPE_PERSON, 1007);
        ACTUAL_PERSON* stored[] = { player, staff, both, official, manager, youth };
        for (int32_t i = 0; i < 6; ++i)
            stored[i]->set_person_data(&personality[i]);
        staff->set_non_playing_data(&staff_records[0]);
        both->set_non_playing_data(&staff_records[1]);
        manager->set_non_playing_data(&staff_records[2]);
    }

    PERSON* person(PERSON_KIND kind) const
    {
        PERSON* people[] = { player, staff, both, official, manager, youth, placeholder, retired };
        return people[int32_t(kind)];
    }

    DATABASE_EDITOR& editor() { return world.editor; }
    DATABASE_EDIT_HISTORY& history() { return *world.editor.get_history(); }

    // Whether nothing has been recorded or marked since the start (or the
    // last set_modified(false)).
    bool untouched() { return history().get_step_count() == 0 && !world.editor.is_modified(); }

    PERSON_DATA personality[6];
    NON_PLAYING_DATA staff_records[3];
    EDITOR_WORLD world;
    ACTUAL_PLAYER* player = nullptr;
    ACTUAL_NON_PLAYER* staff = nullptr;
    ACTUAL_PLAYER_AND_NON_PLAYER* both = nullptr;
    OFFICIAL* official = nullptr;
    HUMAN_NON_PLAYER* manager = nullptr;
    YOUTH_PLAYER* youth = nullptr;
    VIRTUAL_NON_PLAYER* placeholder = nullptr;
    RETIRED_PERSON* retired = nullptr;
};


// One row of a setter table: the setter, the person it edits, how a test
// reads the stored field (straight from the record, not through the
// setter's own getter), the value passed and what must be stored, and the
// setter's answer for an unchanged value.
struct NUMBER_FIELD_CASE {
    const char* name;
    FIELD_SETTER setter;
    PERSON_KIND kind;
    int32_t (*read)(PERSON_SETTER_WORLD&);
    int32_t value_in;
    int32_t stored;
    bool unchanged_answer;
};

// The whole life of one change through the setter: written, recorded as
// one edit of [old, new] keyed by the person's table and unique id, 'dbms'
// sent; the same value again answers the row's unchanged answer and adds
// nothing; undo puts the old value back and redo the new one.
inline void check_number_field_case(const NUMBER_FIELD_CASE& row)
{
    SCOPED_TRACE(row.name);
    PERSON_SETTER_WORLD people;
    PERSON* person = people.person(row.kind);
    DATABASE_EDITOR& editor = people.editor();
    const int32_t before = row.read(people);
    ASSERT_NE(before, row.stored) << "the row must change the field";

    TYPED_VALUE value(row.value_in);
    ASSERT_TRUE(row.setter(editor, person, &value, true));
    EXPECT_EQ(row.read(people), row.stored);
    EXPECT_TRUE(editor.is_modified());
    EXPECT_EQ(people.world.screen.count(DATABASE_EDITOR::EVENT_MODIFIED), 1);
    DATABASE_EDIT_HISTORY& history = people.history();
    ASSERT_EQ(history.get_edit_count(), 1);
    ASSERT_EQ(history.get_step_count(), 1);
    const DATABASE_EDIT* edit = history.get_edit(0);
    EXPECT_EQ(edit->get_record_type(), RECORD_TYPE_PERSON);
    EXPECT_EQ(edit->get_unique_id(), person->get_unique_id());
    EXPECT_TRUE(edit->get_field() == row.setter);
    ASSERT_EQ(edit->get_count(), 2);

    TYPED_VALUE same(row.stored);
    EXPECT_EQ(row.setter(editor, person, &same, true), row.unchanged_answer);
    EXPECT_EQ(history.get_step_count(), 1);
    EXPECT_EQ(people.world.screen.count(DATABASE_EDITOR::EVENT_MODIFIED), 1);

    editor.set_modified(false);
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(row.read(people), before);
    EXPECT_TRUE(editor.is_modified());
    ASSERT_TRUE(editor.redo());
    EXPECT_EQ(row.read(people), row.stored);
}

template <size_t COUNT>
void check_number_field_cases(const NUMBER_FIELD_CASE (&rows)[COUNT])
{
    for (const NUMBER_FIELD_CASE& row : rows)
        check_number_field_case(row);
}

// A setter given a person it cannot edit (or a record that is no person)
// answers false and leaves the field, the history and the modified flag
// alone.
inline void check_refused(PERSON_SETTER_WORLD& people, FIELD_SETTER setter, DATABASE_RECORD* record)
{
    TYPED_VALUE value(int32_t(7));
    EXPECT_FALSE(setter(people.editor(), record, &value, true));
    EXPECT_TRUE(people.untouched());
}

// The setter refused for a person of each kind given and for a record that
// is no person, each in a world of its own.
template <size_t COUNT>
void check_refused_for_kinds(FIELD_SETTER setter, const PERSON_KIND (&kinds)[COUNT])
{
    for (const PERSON_KIND kind : kinds) {
        SCOPED_TRACE(testing::Message() << "kind " << int32_t(kind));
        PERSON_SETTER_WORLD people;
        check_refused(people, setter, people.person(kind));
    }
    PERSON_SETTER_WORLD people;
    check_refused(people, setter, people.world.add_city(50));
}
