#pragma once
#include "database/code/database.h"
#include "database/code/database_record.h"
#include "database/code/database_table.h"
#include "database/code/record_types.h"
#include "database/editor/database_edit_history.h"
#include "database/editor/database_editor.h"
#include "tqos/properties/colour.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/date.h"
#include "tqos/text/string.h"

#include <cstdint>
#include <type_traits>

// The machinery every field setter is built from. A setter is one row of
// its family's list (setters/<family>_setter_list.h); the family's .cpp
// expands its rows through DEFINE_FIELD_SETTER (or a macro of its own built
// on run_field_setter), so the pattern is written once, here:
//
//   1. class check      setter_record_as<RECORD_CLASS>: null or another
//                       class answers false, nothing changes
//   2. reach            the holder of the field: the record itself, a part
//                       or a sub-record; none answers false
//   3. read             the value kind's reading of the TYPED_VALUE
//   4. clamp            the clamped copy is what is compared, recorded and
//                       written (held to a range, or a colour as the
//                       files keep it); undo and redo write the value
//                       recorded as it is, so that an undo gives back the
//                       field's bytes even where they lay outside what a
//                       change may write
//   5. compare          equal: the row's unchanged answer, nothing else
//   6. record           with record_undo and the history unlocked: the
//                       edit of (record type, unique id, setter) is found
//                       or made with a copy of the old value, and a copy
//                       of the new value is recorded
//   7. write, 8. set_modified(true), 9. true
//
// A setter with other effects is written by hand in its family's .cpp from
// the same pieces (setter_record_as, KIND::read, clamp_field_value,
// KIND::same, DATABASE_EDITOR::is_recording, record_field_change,
// set_modified), and brackets a change of a second record with an
// EDIT_GROUP_MARKER made with its own record_undo flag.

// [SECTION] Value kinds
//
// Each: TYPE (what is compared and written), read (the TYPED_VALUE reading
// of a new value), copy (a new pool value holding a field value, for the
// history) and same (the comparison of step 5).

// The record a reference value names in the table of the code (see
// RECORD_KIND); null for none, an index outside the table, or no table.
DATABASE_RECORD* find_referenced_record(const TYPED_VALUE& value, int32_t table_code);
// A new pool value naming the record for the history (see RECORD_KIND).
TYPED_VALUE* make_reference_value(const DATABASE_RECORD* record);

// A number (or colour) of type T, read by the TYPED_VALUE reading of that
// type, copied as itself and compared by ==.
template <typename T, T (TYPED_VALUE::*READ)() const>
struct NUMBER_KIND {
    using TYPE = T;
    static TYPE read(const TYPED_VALUE& value) { return (value.*READ)(); }
    static TYPED_VALUE* copy(TYPE value) { return new TYPED_VALUE(value); }
    static bool same(TYPE a, TYPE b) { return a == b; }
};

using FLAG_KIND = NUMBER_KIND<bool, &TYPED_VALUE::as_bool>;
using SIGNED_8_KIND = NUMBER_KIND<int8_t, &TYPED_VALUE::as_char>;
using UNSIGNED_8_KIND = NUMBER_KIND<uint8_t, &TYPED_VALUE::as_unsigned_char>;
using SIGNED_16_KIND = NUMBER_KIND<int16_t, &TYPED_VALUE::as_short>;
using UNSIGNED_16_KIND = NUMBER_KIND<uint16_t, &TYPED_VALUE::as_unsigned_short>;
// 32-bit.
using LONG_KIND = NUMBER_KIND<int32_t, &TYPED_VALUE::as_long>;
// 64-bit.
using LARGE_KIND = NUMBER_KIND<int64_t, &TYPED_VALUE::as_large>;
using REAL_KIND = NUMBER_KIND<double, &TYPED_VALUE::as_real>;
using COLOUR_KIND = NUMBER_KIND<COLOUR, &TYPED_VALUE::as_colour>;

// Compared by text.
struct STRING_KIND {
    using TYPE = STRING;
    static TYPE read(const TYPED_VALUE& value) { return value.as_string(); }
    static TYPED_VALUE* copy(const TYPE& value) { return new TYPED_VALUE(value); }
    static bool same(const TYPE& a, const TYPE& b) { return a == b; }
};
// A short date: the time of the value is dropped; compared by day and year;
// the copy is a TQ_DATE of time 0.
struct DATE_KIND {
    using TYPE = TQ_SHORT_DATE;
    static TYPE read(const TYPED_VALUE& value)
    {
        const TQ_DATE& date = value.as_date();
        return TQ_SHORT_DATE(date.get_day_of_year(), date.get_year());
    }
    static TYPED_VALUE* copy(const TYPE& value) { return new TYPED_VALUE(TQ_DATE(value)); }
    static bool same(const TYPE& a, const TYPE& b) { return a == b; }
};

// A reference field holding a T* from the table of code TABLE_CODE. The
// value is a table index: 0 to count - 1 names that table's record (none
// when it is not a T); any other index names none. Compared by identity.
//
// The copy kept in the history names the record so that a sort cannot
// change which record it names: a 64-bit value with the record's unique id
// in its high half and its table index in its low half (so its 32-bit
// reading is still the index), found again by id when the index no longer
// holds it; -1 (32-bit) for none; a record without id by a pointer to it,
// as the history's keys name it (database_edit_history.h).
//
// The two template arguments hold a comma, which a macro row would split:
// give the kind a name in the family's .cpp first
// (using CITY_REFERENCE = RECORD_KIND<CITY, RECORD_TYPE_CITY>;).
template <typename T, int32_t TABLE_CODE>
struct RECORD_KIND {
    using TYPE = T*;
    static TYPE read(const TYPED_VALUE& value) { return dynamic_cast<T*>(find_referenced_record(value, TABLE_CODE)); }
    static TYPED_VALUE* copy(const T* record) { return make_reference_value(record); }
    static bool same(const T* a, const T* b) { return a == b; }
};

// [SECTION] Row rules

// The answer for a value equal to the field; NOT_TESTED: no comparison, a
// step is recorded and the field written on every call.
enum class UNCHANGED_ANSWER : uint8_t { ANSWER_TRUE, ANSWER_FALSE, NOT_TESTED };
inline constexpr UNCHANGED_ANSWER UNCHANGED_TRUE = UNCHANGED_ANSWER::ANSWER_TRUE;
inline constexpr UNCHANGED_ANSWER UNCHANGED_FALSE = UNCHANGED_ANSWER::ANSWER_FALSE;
inline constexpr UNCHANGED_ANSWER UNCHANGED_NOT_TESTED = UNCHANGED_ANSWER::NOT_TESTED;

// YES: recorded as above. NO: never recorded, still marks the database
// modified. NO_UNMARKED: never recorded and the modified flag untouched.
enum class UNDO_RULE : uint8_t { YES, NO, NO_UNMARKED };
inline constexpr UNDO_RULE UNDO_YES = UNDO_RULE::YES;
inline constexpr UNDO_RULE UNDO_NO = UNDO_RULE::NO;
inline constexpr UNDO_RULE UNDO_NO_UNMARKED = UNDO_RULE::NO_UNMARKED;

// The value forced into low to high (either bound may be given in a wider
// type; the result has the value's type).
template <typename T, typename LOW, typename HIGH>
constexpr T clamp_field_value(T value, LOW low, HIGH high)
{
    if (value < T(low))
        return T(low);
    if (value > T(high))
        return T(high);
    return value;
}

// For the CLAMP column of DEFINE_FIELD_SETTER: the lambda's argument is
// `value`.
#define NO_CLAMP value
#define CLAMP_TO(LOW, HIGH) clamp_field_value(value, LOW, HIGH)
// A colour the files keep in COLOUR's 16-bit stream form (a record's
// DB_COLOUR_PAIR): stored as a save and a load give it back, so that the
// page shows what the record will keep.
#define AS_THE_FILES_KEEP_IT value.kept_by_stream_form()

// [SECTION] The pieces

// Step 1: the record as the setter's class, or null (null record, other
// class). DATABASE_RECORD as the class checks only that there is a record.
template <typename RECORD_CLASS>
RECORD_CLASS* setter_record_as(DATABASE_RECORD* record)
{
    if constexpr (std::is_same_v<RECORD_CLASS, DATABASE_RECORD>)
        return record;
    else
        return dynamic_cast<RECORD_CLASS*>(record);
}

// The value a setter reads: a null pointer reads as the empty value.
const TYPED_VALUE& setter_value(const TYPED_VALUE* value);

// Step 6: records one change of the field of the record under the setter's
// identity. The history takes both values; the old value is used only when
// the field has no edit yet (deleted otherwise). Call it only when
// DATABASE_EDITOR::is_recording answered true.
void record_field_change(DATABASE_EDITOR& editor, DATABASE_RECORD* record, FIELD_SETTER field,
    TYPED_VALUE* old_value, TYPED_VALUE* new_value);

// The same with the old value made only when it is needed.
template <typename MAKE_OLD_VALUE>
void record_field_change_with(DATABASE_EDITOR& editor, DATABASE_RECORD* record, FIELD_SETTER field,
    MAKE_OLD_VALUE make_old_value, TYPED_VALUE* new_value)
{
    DATABASE_EDIT_HISTORY* history = editor.get_history();
    if (!history) {
        delete new_value;
        return;
    }
    const DATABASE_EDIT_KEY key = editor.make_edit_key(record, field);
    history->record_edit_value_at(new_value, history->find_or_add_edit(key, record->get_table_index(), make_old_value));
    editor.note_field_recorded(key);
}

// A list field's change from `before` to `after`, recorded when the editor
// records. False, nothing recorded, when the two lists are equal: the field
// does not change.
bool record_list_change(DATABASE_EDITOR& editor, DATABASE_RECORD* record, FIELD_SETTER field, bool record_undo,
    const TYPED_LIST& before, const TYPED_LIST& after);

// A whole-list field's setter once its record is checked: the value read
// as a list; when the editor records, the list as the record holds it now
// (make_old_list fills an empty TYPED_LIST) and the new one; the new list
// written (write(items)); the database marked modified. Always true.
template <typename MAKE_OLD_LIST, typename WRITE>
bool run_list_setter(DATABASE_EDITOR& editor, FIELD_SETTER field, DATABASE_RECORD* record, const TYPED_VALUE* value,
    bool record_undo, MAKE_OLD_LIST make_old_list, WRITE write)
{
    const TYPED_LIST items = setter_value(value).as_typed_list();
    if (editor.is_recording(record_undo)) {
        TYPED_LIST old;
        make_old_list(old);
        record_field_change(editor, record, field, new TYPED_VALUE(old), new TYPED_VALUE(items));
    }
    write(items);
    editor.set_modified(true);
    return true;
}

// [SECTION] The pattern
//
// reach(RECORD_CLASS&) -> pointer to the holder (null: unreachable);
// get(holder&) -> the field as KIND::TYPE; set(holder&, value) writes;
// clamp(value) -> the clamped value.
template <typename RECORD_CLASS, typename KIND, typename REACH, typename GET, typename SET, typename CLAMP>
bool run_field_setter(DATABASE_EDITOR& editor, FIELD_SETTER identity, DATABASE_RECORD* record,
    const TYPED_VALUE* value, bool record_undo, UNCHANGED_ANSWER unchanged, UNDO_RULE undo, REACH reach, GET get,
    SET set, CLAMP clamp)
{
    RECORD_CLASS* typed = setter_record_as<RECORD_CLASS>(record);
    if (!typed)
        return false;
    auto* holder = reach(*typed);
    if (!holder)
        return false;
    const typename KIND::TYPE read = KIND::read(setter_value(value));
    const typename KIND::TYPE new_value = editor.is_replaying() ? read : clamp(read);
    if (unchanged != UNCHANGED_NOT_TESTED && KIND::same(get(*holder), new_value))
        return unchanged == UNCHANGED_TRUE;
    if (undo == UNDO_YES && editor.is_recording(record_undo))
        record_field_change_with(
            editor, record, identity, [&] { return KIND::copy(get(*holder)); }, KIND::copy(new_value));
    set(*holder, new_value);
    if (undo != UNDO_NO_UNMARKED)
        editor.set_modified(true);
    return true;
}

// One setter from one row:
//   NAME          makes set_<NAME>, declared by the row's family list
//   RECORD_CLASS  the class the record must be (derived classes pass)
//   REACH         expression of `record` (a RECORD_CLASS&): pointer to the
//                 holder of the field, null when unreachable (`&record`,
//                 `record.get_person_data()`, `dynamic_cast<PLAYER*>(&record)`)
//   GET           expression of `holder`: the field (`holder.get_height()`,
//                 `holder.height`)
//   SET           statement of `holder` and `value` (`holder.set_height(value)`,
//                 `holder.height = value`)
//   KIND          a value kind above (no top-level comma: name a
//                 RECORD_KIND with `using` first)
//   CLAMP         NO_CLAMP, CLAMP_TO(low, high), AS_THE_FILES_KEEP_IT, or an
//                 expression of `value`
//   UNCHANGED     UNCHANGED_TRUE, UNCHANGED_FALSE, UNCHANGED_NOT_TESTED
//   UNDO          UNDO_YES, UNDO_NO, UNDO_NO_UNMARKED
#define DEFINE_FIELD_SETTER(NAME, RECORD_CLASS, REACH, GET, SET, KIND, CLAMP, UNCHANGED, UNDO)              \
    bool set_##NAME(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo) \
    {                                                                                                       \
        return run_field_setter<RECORD_CLASS, KIND>(                                                        \
            editor, &set_##NAME, record, value, record_undo, UNCHANGED, UNDO,                               \
            [](RECORD_CLASS& record) { return REACH; },                                                     \
            [](auto& holder) -> typename KIND::TYPE { return GET; },                                        \
            [](auto& holder, const typename KIND::TYPE& value) { SET; },                                    \
            [](typename KIND::TYPE value) -> typename KIND::TYPE { return CLAMP; });                        \
    }

// A setter written by hand whose whole body is one helper shared by a few
// setters: HELPER(editor, the setter as the field's identity, ARGS...,
// record, value, record_undo).
#define DEFINE_SETTER_THROUGH(NAME, HELPER, ...)                                                            \
    bool set_##NAME(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo) \
    {                                                                                                       \
        return HELPER(editor, &set_##NAME, __VA_ARGS__, record, value, record_undo);                        \
    }
