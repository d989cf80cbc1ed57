#pragma once
#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/people/actual_plr_and_non_plr.h"
#include "database/code/records/people/base_playing_data.h"
#include "database/code/record_types.h"
#include "database/editor/database_edit_history.h"
#include "database/editor/tests/editor_test_support.h"
#include "tqos/properties/typed_value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// Persons for the person setters' tests, in the PERSON table of an
// EDITOR_WORLD (where the undo replay finds them again by unique id).

template <typename PERSON_KIND>
PERSON_KIND* add_person(EDITOR_WORLD& world, int32_t unique_id)
{
    auto* person = new PERSON_KIND;
    person->set_unique_id(unique_id);
    (void)world.database.get_table(RECORD_TYPE_PERSON)->append_record(static_cast<PERSON*>(person));
    return person;
}

// A stored player holding a PLAYING_DATA record of his own, all entries 0.
template <typename PLAYER_KIND = ACTUAL_PLAYER>
PLAYER_KIND* add_player_with_playing_data(EDITOR_WORLD& world, int32_t unique_id)
{
    PLAYER_KIND* player = add_person<PLAYER_KIND>(world, unique_id);
    auto* data = new PLAYING_DATA;
    (void)world.database.get_table(RECORD_TYPE_PLAYING_DATA)->append_record(data);
    player->set_playing_data(data);
    return player;
}

struct PLAYER_AND_DATA {
    ACTUAL_PLAYER* player;
    PLAYING_DATA* data;
};

// A stored player holding a PLAYING_DATA record of his own, one entry
// holding the value and the rest 0.
inline PLAYER_AND_DATA add_player_with_entry(EDITOR_WORLD& world, int32_t unique_id, int32_t entry, uint8_t value)
{
    ACTUAL_PLAYER* player = add_player_with_playing_data(world, unique_id);
    player->get_playing_data()->values[entry] = value;
    return { player, player->get_playing_data() };
}

// A setter called as a panel calls it: the caller's value, given by
// pointer.
inline bool call_setter(
    EDITOR_WORLD& world, FIELD_SETTER setter, PERSON* person, TYPED_VALUE value, bool record_undo = true)
{
    return setter(world.editor, person, &value, record_undo);
}

// The values an edit holds, as 64-bit numbers.
inline std::vector<int64_t> values_of(const DATABASE_EDIT& edit)
{
    std::vector<int64_t> values;
    for (int16_t i = 0; i < edit.get_count(); ++i)
        values.push_back(edit.get(i) ? edit.get(i)->as_large() : -99);
    return values;
}

// The history empty, the database not modified and no 'dbms' sent.
inline testing::AssertionResult nothing_recorded_or_marked(const EDITOR_WORLD& world)
{
    const DATABASE_EDIT_HISTORY& history = *world.editor.get_history();
    if (history.get_edit_count() != 0 || history.get_step_count() != 0)
        return testing::AssertionFailure()
            << history.get_edit_count() << " edits, " << history.get_step_count() << " steps";
    if (world.editor.is_modified())
        return testing::AssertionFailure() << "the database is marked modified";
    if (world.screen.count(DATABASE_EDITOR::EVENT_MODIFIED) != 0)
        return testing::AssertionFailure() << "'dbms' was sent";
    return testing::AssertionSuccess();
}

// One row of a PLAYING_DATA entry setter: the setter and the entry it must
// write.
struct PLAYING_DATA_ENTRY_ROW {
    FIELD_SETTER setter;
    int32_t entry;
};

// On a fresh player: the setter writes its own entry and no other, records
// one edit [old, new] under the person table and undoes and redoes through
// the replay, which reports the person.
inline void expect_entry_setter_writes_its_entry(const PLAYING_DATA_ENTRY_ROW& row)
{
    SCOPED_TRACE(testing::Message() << "entry " << row.entry);
    EDITOR_WORLD world;
    add_player_with_playing_data(world, 40); // a neighbour in the table
    const auto [player, data] = add_player_with_entry(world, 41, row.entry, 5);

    ASSERT_TRUE(call_setter(world, row.setter, player, TYPED_VALUE(int32_t(17))));
    for (int32_t entry = 0; entry < BASE_PLAYING_DATA::VALUE_COUNT; ++entry)
        EXPECT_EQ(int32_t(data->values[entry]), entry == row.entry ? 17 : 0) << "entry " << entry;
    EXPECT_TRUE(world.editor.is_modified());

    const DATABASE_EDIT_HISTORY& history = *world.editor.get_history();
    ASSERT_EQ(history.get_edit_count(), 1);
    EXPECT_EQ(history.get_step_count(), 1);
    EXPECT_EQ(history.get_edit(0)->get_record_type(), RECORD_TYPE_PERSON);
    EXPECT_EQ(history.get_edit(0)->get_unique_id(), 41);
    EXPECT_EQ(history.get_edit(0)->get_field(), row.setter);
    EXPECT_EQ(values_of(*history.get_edit(0)), (std::vector<int64_t> { 5, 17 }));

    world.screen.notes.clear();
    EXPECT_TRUE(world.editor.undo());
    EXPECT_EQ(data->values[row.entry], 5);
    EXPECT_EQ(world.screen.notes.back(),
        (SCREEN_NOTE { DATABASE_EDITOR::EVENT_RECORD_EDITED, RECORD_TYPE_PERSON, player->get_table_index() }));
    EXPECT_TRUE(world.editor.redo());
    EXPECT_EQ(data->values[row.entry], 17);
}
