#pragma once
#include "database/code/database_record.h"
#include "database/editor/database_edit_history.h"
#include "database/editor/database_editor.h"
#include "database/editor/tests/editor_test_support.h"
#include "tqos/properties/colour.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/date.h"
#include "tqos/text/string.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// Shared by the tests of the setters of the world's reference records
// (stadiums, awards, injuries, media sources, cities, continents, weather,
// currencies, languages) and of the starting data: one table form for a
// setter's whole life, and the refusal of a record of another class.
//
// Each test file builds its record in a fresh EDITOR_WORLD with known
// field values (a `make` function), and each row says what one call does
// to that record. The names live in their own namespace: other families'
// test helpers are linked into the same program.
namespace reference_setter_tests {

// One row: the setter; how the test reads the field straight from the
// record (not through the setter); the value passed; what must be stored
// afterwards; the steps the call records (0 for a value the setter finds
// unchanged, which must also leave the database unmarked).
template <typename RECORD>
struct SETTER_CASE {
    const char* name;
    FIELD_SETTER setter;
    TYPED_VALUE (*read)(const RECORD&);
    TYPED_VALUE in;
    TYPED_VALUE stored;
    int32_t steps;
};

// Field values compared by the kind of the expected value: numbers by
// their 32-bit reading, reals as doubles, texts by text, dates with their
// time of day, colours by their word.
inline bool same_field_value(const TYPED_VALUE& field, const TYPED_VALUE& expected)
{
    switch (expected.type_id()) {
    case TYPED_VALUE::TYPE_REAL: return field.as_real() == expected.as_real();
    case TYPED_VALUE::TYPE_STRING: return field.as_string() == expected.as_string();
    case TYPED_VALUE::TYPE_DATE: return field.type_id() == TYPED_VALUE::TYPE_DATE && field.as_date() == expected.as_date();
    case TYPED_VALUE::TYPE_COLOUR: return field.as_colour() == expected.as_colour();
    default: return field.as_long() == expected.as_long();
    }
}

inline std::string field_text(const TYPED_VALUE& value)
{
    if (value.type_id() == TYPED_VALUE::TYPE_DATE)
        return "day " + std::to_string(value.as_date().get_day_of_year()) + " of "
            + std::to_string(value.as_date().get_year()) + " time " + std::to_string(value.as_date().get_time());
    if (value.type_id() == TYPED_VALUE::TYPE_REAL)
        return std::to_string(value.as_real());
    if (value.type_id() == TYPED_VALUE::TYPE_COLOUR)
        return std::to_string(value.as_colour().get_word());
    if (value.type_id() == TYPED_VALUE::TYPE_STRING)
        return '"' + plain_text(value.as_string()) + '"';
    return std::to_string(value.as_long());
}

#define EXPECT_FIELD(FIELD, EXPECTED)                                                                       \
    EXPECT_TRUE(reference_setter_tests::same_field_value(FIELD, EXPECTED))                                   \
        << "stored " << reference_setter_tests::field_text(FIELD) << ", expected "                           \
        << reference_setter_tests::field_text(EXPECTED)

// The whole life of one row's call, on a fresh record: the answer true,
// the field as the row says, the steps recorded under the record's table
// and unique id, the database marked modified exactly when something was
// recorded; then undoing every step restores the field it had, and redoing
// them stores the row's value again.
template <typename RECORD>
void check_setter_case(RECORD* (*make)(EDITOR_WORLD&), int32_t record_type, const SETTER_CASE<RECORD>& row)
{
    SCOPED_TRACE(row.name);
    EDITOR_WORLD world;
    RECORD* record = make(world);
    DATABASE_EDITOR& editor = world.editor;
    DATABASE_EDIT_HISTORY& history = *editor.get_history();
    const TYPED_VALUE before = row.read(*record);

    TYPED_VALUE in(row.in);
    EXPECT_TRUE(row.setter(editor, record, &in, true));
    EXPECT_FIELD(row.read(*record), row.stored);
    ASSERT_EQ(history.get_step_count(), row.steps);
    EXPECT_EQ(editor.is_modified(), row.steps > 0);
    EXPECT_EQ(world.screen.count(DATABASE_EDITOR::EVENT_MODIFIED), row.steps > 0 ? 1 : 0);
    if (row.steps == 0)
        return;
    ASSERT_EQ(history.get_edit_count(), 1);
    const DATABASE_EDIT* edit = history.get_edit(0);
    EXPECT_EQ(edit->get_record_type(), record_type);
    EXPECT_EQ(edit->get_unique_id(), record->get_unique_id());
    EXPECT_TRUE(edit->get_field() == row.setter);

    editor.set_modified(false);
    for (int32_t step = 0; step < row.steps; ++step)
        ASSERT_TRUE(editor.undo());
    EXPECT_FIELD(row.read(*record), before);
    // An undo that writes back what the field holds (a clamped entry at
    // its bound, a date differing only in its time) changes nothing.
    if (!same_field_value(before, row.stored)) {
        EXPECT_TRUE(editor.is_modified());
    }
    for (int32_t step = 0; step < row.steps; ++step)
        ASSERT_TRUE(editor.redo());
    EXPECT_FIELD(row.read(*record), row.stored);
}

template <typename RECORD, size_t COUNT>
void check_setter_cases(RECORD* (*make)(EDITOR_WORLD&), int32_t record_type, const SETTER_CASE<RECORD> (&rows)[COUNT])
{
    for (const SETTER_CASE<RECORD>& row : rows)
        check_setter_case(make, record_type, row);
}

// The setter of each row of a setter list, for a list of setters:
// { AWARD_SETTER_LIST(SETTER_OF_ROW) }.
#define SETTER_OF_ROW(NAME, ...) &set_##NAME,

// Every setter given a record of another class (and no record at all)
// answers false and records and marks nothing.
template <size_t COUNT>
void check_refused(EDITOR_WORLD& world, const FIELD_SETTER (&setters)[COUNT], DATABASE_RECORD* wrong_record)
{
    DATABASE_EDITOR& editor = world.editor;
    int32_t position = 0;
    for (const FIELD_SETTER setter : setters) {
        SCOPED_TRACE("setter " + std::to_string(position++));
        TYPED_VALUE value(int32_t(1));
        EXPECT_FALSE(setter(editor, wrong_record, &value, true));
        EXPECT_FALSE(setter(editor, nullptr, &value, true));
    }
    EXPECT_EQ(editor.get_history()->get_step_count(), 0);
    EXPECT_FALSE(editor.is_modified());
}

// Readers for the rows.
inline TYPED_VALUE number(int32_t value)
{
    return TYPED_VALUE(value);
}

inline TYPED_VALUE real(double value)
{
    return TYPED_VALUE(value);
}

inline TYPED_VALUE text(const char* value)
{
    return TYPED_VALUE(STRING(value));
}

inline TYPED_VALUE date(int16_t day, uint16_t year, uint8_t time = TQ_DATE::NO_TIME)
{
    return TYPED_VALUE(TQ_DATE(day, year, time));
}

inline TYPED_VALUE short_date(const TQ_SHORT_DATE& value)
{
    return TYPED_VALUE(TQ_DATE(value));
}

// A reference as the setters take it: the target's table index, -1 for
// none.
inline TYPED_VALUE index_of(const DATABASE_RECORD* record)
{
    return TYPED_VALUE(int32_t(record ? record->get_table_index() : -1));
}

} // namespace reference_setter_tests
