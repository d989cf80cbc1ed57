#pragma once
#include "database/code/forward.h"

#include <cstdint>
#include <vector>

class DATABASE_EDITOR;
class TYPED_VALUE;

// The reference fields of the record types: one row for every field
// through which a record of one table names records of another (or of the
// same) table. One table serves every deletion, so that a record that
// leaves the database leaves nothing that names it, and the change of a
// person's kind, whose new record takes over everything that named the
// old one.
//
// A field is seen as places, each naming a record or none: one place for a
// plain reference, a fixed number for a few side by side (a competition
// history's five teams), one per entry for a list (a squad, a
// relationship list).
//
//   release_references   for each row naming the record's table, each
//                        record of the row's table that names it: the
//                        row's release, recorded with the deletion
//   replace_references   every place naming one record names another,
//                        not recorded (the change of kind records itself)

// What a deletion does to a record whose field names the deleted one.
enum class REFERENCE_RELEASE : uint8_t {
    // The places that name it name none; a list loses those entries.
    CLEAR,
    // The holder is deleted as well: it means nothing without the record
    // (a competition's history line, a player's starting injury).
    DELETE_HOLDER,
    // An editor operation takes the holder away from it, recording itself
    // (a person leaves a team being deleted); the places are cleared when
    // the operation cannot.
    MOVE,
};

struct REFERENCE_FIELD {
    const char* name;
    // The table of the records that hold the field.
    int32_t holder_type;
    // The table of the records it names; RECORD_TYPE_NONE for a field that
    // names records of several tables (a relationship).
    int32_t target_type;
    REFERENCE_RELEASE release;

    // [SECTION] The places (see above)
    int32_t (*count)(DATABASE_RECORD& holder);
    DATABASE_RECORD* (*get)(DATABASE_RECORD& holder, int32_t place);
    void (*set)(DATABASE_RECORD& holder, int32_t place, DATABASE_RECORD* target);
    // A list whose entries go with what they name: the entry at the place
    // goes. Null: a released place is set to none.
    void (*remove)(DATABASE_RECORD& holder, int32_t place);
    // A list: its entries become entries naming these records. Null for a
    // field of fixed places, or one that keeps its value through save.
    void (*rebuild)(DATABASE_RECORD& holder, const std::vector<DATABASE_RECORD*>& targets);
    // The whole field as a value and back, for a field whose entries hold
    // more than what they name. Null: the places stand for the field.
    TYPED_VALUE* (*save)(DATABASE_RECORD& holder);
    void (*restore)(DATABASE_RECORD& holder, const TYPED_VALUE& value);
    // The records that may hold the field and name the target, when a walk
    // over the holder table would be slow (the language links of the whole
    // database). Null: the holder table is walked.
    void (*find_holders)(const DATABASE_RECORD& target, std::vector<DATABASE_RECORD*>& holders);
    // MOVE: the editor operation (see REFERENCE_RELEASE).
    bool (*move)(DATABASE_EDITOR& editor, DATABASE_RECORD& holder, DATABASE_RECORD& target, bool record_undo);
};

int32_t get_reference_field_count();
// The row at the index; the first row for an index outside the table.
const REFERENCE_FIELD& get_reference_field(int32_t index);

// Whether a place of the holder's field names the target.
bool field_names(const REFERENCE_FIELD& field, DATABASE_RECORD& holder, const DATABASE_RECORD& target);
// The records the places name, in place order (none left out).
void collect_field_targets(const REFERENCE_FIELD& field, DATABASE_RECORD& holder, std::vector<DATABASE_RECORD*>& out);
// The code of the table the record stands in; the row's own target table
// when it names one table only. RECORD_TYPE_NONE when no table holds it.
int32_t find_target_record_type(const REFERENCE_FIELD& field, const DATABASE_RECORD& target);

// The field's value for the history, and the field put back to a value
// the history kept. False for a value of another field's form.
TYPED_VALUE* save_reference_field(const REFERENCE_FIELD& field, DATABASE_RECORD& holder);
bool restore_reference_field(const REFERENCE_FIELD& field, DATABASE_RECORD& holder, const TYPED_VALUE& value);

// Every reference the records of the database hold to the record (of the
// table of the code), released as its row says; every change recorded when
// `record_undo` is set, each release of a place through the row's own
// setter (set_reference_field). A holder deleted on the
// way is deleted through `delete_holder`.
using DELETE_HOLDER_FUNCTION = bool (*)(DATABASE_EDITOR& editor, int32_t record_type, DATABASE_RECORD& record,
    bool record_undo);
void release_references(DATABASE_EDITOR& editor, int32_t record_type, DATABASE_RECORD& record, bool record_undo,
    DELETE_HOLDER_FUNCTION delete_holder);
// The release of the row's places in the holder that name the target
// (every place for none), recorded with the flag.
void clear_field_of(DATABASE_EDITOR& editor, int32_t field, DATABASE_RECORD& holder, const DATABASE_RECORD* target,
    bool record_undo);
// A change the caller made to the holder's field, recorded with the flag:
// `before` (taken; from save_reference_field before the change, null when
// the editor does not record) and the field as it is now. Marks the
// database modified.
void record_reference_field_change(
    DATABASE_EDITOR& editor, int32_t field, DATABASE_RECORD& holder, TYPED_VALUE* before, bool record_undo);
// The row's index by its name; -1 for none.
int32_t find_reference_field(const char* name);

// Every place of every row that names `from` (a record of the table of the
// code) names `to` instead. Not recorded.
void replace_references(int32_t record_type, const DATABASE_RECORD& from, DATABASE_RECORD* to);
