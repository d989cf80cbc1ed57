#pragma once
#include "database/editor/forward.h"
#include "tqos/properties/typed_list.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The undo history of the editor.
//
//   DATABASE_EDIT          every value one field of one record has had,
//                          oldest first, and which of them it holds now
//   DATABASE_EDIT_HISTORY  the edits, and the order in which they moved
//                          (the steps) with the position of the last step
//                          in effect; steps after it are redo steps
//   EDIT_GROUP_MARKER      a guard on the stack: the changes made while the
//                          outermost guard lives undo and redo as one step
//
// An edit names its record by (record-type code, unique id), never by table
// index: a save, a sort or a language switch renumbers the tables, and an
// undo must still reach the record it changed. The table index the record
// had is kept beside as a hint for the replay. A record without a unique
// id (-1: a season read from the history pair, a record of a damaged file)
// is named by the record itself, which the editor keeps alive as long as
// the history (a record taken out of its table is kept, never deleted), so
// that a save closing up its table's slots never hands its steps to the
// record that moved into its slot.
//
// Invariant, for every edit but the group marker: its current value index
// is the number of steps at or before the position that name it, and its
// value count minus one the number of all steps that name it.

// What names one edit: one field (its setter) of one record.
struct DATABASE_EDIT_KEY {
    int32_t record_type = 0;
    int32_t unique_id = -1;
    // The record itself, only for a record without a unique id; null
    // otherwise.
    const DATABASE_RECORD* record = nullptr;
    FIELD_SETTER field = nullptr;

    bool operator==(const DATABASE_EDIT_KEY& other) const = default;
};

// A well-mixed 64-bit hash of the key.
uint64_t hash_edit_key(const DATABASE_EDIT_KEY& key);

// DATABASE_EDIT: a list of the values one field has had, owning them (pool
// values, TYPED_LIST), with the index of the value the field holds now.
// The first value is the one the field had before the first recorded
// change; each later one is what one recorded change wrote.
class DATABASE_EDIT : public TYPED_LIST {
public:
    // The list holds the old value (owned; may be null) alone; current
    // value index 0. `record_index` is the record's table index now.
    DATABASE_EDIT(const DATABASE_EDIT_KEY& key, int32_t record_index, TYPED_VALUE* old_value);
    DATABASE_EDIT(const DATABASE_EDIT&) = delete;
    DATABASE_EDIT& operator=(const DATABASE_EDIT&) = delete;
    ~DATABASE_EDIT() override;

    // One value back (undo) or forward (redo): the value at the new index,
    // still owned by the edit; null, and nothing moves, at either end.
    TYPED_VALUE* previous_value();
    TYPED_VALUE* next_value();

    int16_t get_current_value_index() const { return current_value_index; }
    const DATABASE_EDIT_KEY& get_key() const { return key; }
    int32_t get_record_type() const { return key.record_type; }
    int32_t get_unique_id() const { return key.unique_id; }
    FIELD_SETTER get_field() const { return key.field; }
    // The table index the record had when last seen; the replay refreshes
    // it when it finds the record elsewhere.
    int32_t get_record_index() const { return record_index; }
    void set_record_index(int32_t index) { record_index = index; }
    bool is_group_marker() const { return key.field == nullptr; }

    // Edits come from the "DATABASE_EDIT" pool: a busy session makes one
    // per changed field.
    static void* operator new(size_t size);
    static void operator delete(void* item);

private:
    friend class DATABASE_EDIT_HISTORY;

    DATABASE_EDIT_KEY key;
    int32_t record_index;
    int16_t current_value_index = 0;
};

// DATABASE_EDIT_HISTORY: the edits (owned; an edit keeps its index until
// the history is cleared) and the step order.
//
// Cost model: an edit is found through a hash index on its key (open
// addressing, at most half full), never by a scan; recording a step is
// constant time but for the rare batch drop at the limit below.
//
// Limits: at most MAXIMUM_STEPS steps and MAXIMUM_VALUES values per edit,
// as the 16-bit counts and position allow. A step recorded at a limit first
// drops the oldest steps (a batch, so that the drop is rare; never half a
// group when it can be helped) together with the oldest values they
// brought, so the invariant above holds and only the oldest changes can no
// longer be undone. A group too long to go whole keeps its rest as a group.
class DATABASE_EDIT_HISTORY {
public:
    static constexpr int32_t MAXIMUM_STEPS = 32767;
    static constexpr int32_t MAXIMUM_VALUES = 32767;
    static constexpr int32_t STEPS_DROPPED_AT_LIMIT = 1024;

    // No edits, no steps, unlocked, step position -1.
    DATABASE_EDIT_HISTORY();
    DATABASE_EDIT_HISTORY(const DATABASE_EDIT_HISTORY&) = delete;
    DATABASE_EDIT_HISTORY& operator=(const DATABASE_EDIT_HISTORY&) = delete;
    ~DATABASE_EDIT_HISTORY();

    // [SECTION] Edits
    int32_t get_edit_count() const { return int32_t(edits.size()); }
    // Null outside 0 to count - 1.
    DATABASE_EDIT* get_edit(int32_t index) const;
    // The index of the edit of the key, -1 when there is none.
    int32_t find_edit(const DATABASE_EDIT_KEY& key) const;
    // Takes ownership and answers the edit's index. An edit whose key
    // already has one is not added: it is deleted and the index of the one
    // there is answered, so that a key never names two edits.
    int32_t add_edit(DATABASE_EDIT* edit);
    // The index of the edit of the key; when there is none, a new edit of
    // (key, record index, make_old_value()) is added first.
    template <typename MAKE_OLD_VALUE>
    int32_t find_or_add_edit(const DATABASE_EDIT_KEY& key, int32_t record_index, MAKE_OLD_VALUE make_old_value)
    {
        const uint64_t hash = hash_edit_key(key);
        const int32_t found = find_edit_with_hash(key, hash);
        if (found >= 0)
            return found;
        return append_edit(new DATABASE_EDIT(key, record_index, make_old_value()), hash);
    }

    // [SECTION] Steps
    //
    // Records one step of the edit at the index, which takes ownership of
    // the value: the edit's values after its current one and every redo
    // step are dropped, the value is appended and becomes current, and a
    // step naming the edit is appended and becomes the position. False (the
    // value deleted) when the index names no edit.
    bool record_edit_value_at(TYPED_VALUE* value, int32_t edit_index);
    // Forgets every redo step and every value only a redo could bring back.
    void drop_redo_steps();
    // The edit of the step at the position, the position going back one;
    // null when the position is below 0.
    DATABASE_EDIT* take_undo_step();
    // The position going forward one, the edit of that step; null when the
    // position is at the last step.
    DATABASE_EDIT* take_redo_step();

    int16_t get_step_position() const { return step_position; }
    int32_t get_step_count() const { return int32_t(steps.size()); }
    // The edit index of a step; -1 outside the steps.
    int32_t get_step_edit_index(int32_t step) const;

    // Every edit and every step deleted, position -1; the lock stays. With
    // `free_memory` the storage goes too.
    void clear(bool free_memory);

    // While set, neither a setter nor a group marker records anything: the
    // editor holds it while a database loads.
    bool is_locked() const { return locked; }
    void set_locked(bool lock) { locked = lock; }

    // [SECTION] Groups
    //
    // A group opens with its first recorded change, not before: its opening
    // marker step is pushed then. A group that recorded nothing leaves no
    // step at all (and keeps the redo steps), so every undo and redo step
    // changes something.
    void open_group();
    // The closing marker step, when the group recorded anything.
    void close_group();
    // One marker step: the group-marker edit (record-type code 0, no
    // setter) is made the first time and reused. Its values are never read,
    // so it keeps none and is left out of the limits on values.
    void push_group_marker_step();

private:
    void append_step(int32_t edit_index);
    // Drops `count` of the oldest steps (fewer when there are fewer); with
    // `keep_groups_whole` widened or narrowed so as not to cut a group.
    void drop_oldest_steps(int32_t count, bool keep_groups_whole);
    int32_t group_safe_drop_count(int32_t wanted) const;
    // The values of an edit after its current one go.
    static void drop_values_after_current(DATABASE_EDIT& edit);

    struct INDEX_SLOT {
        uint64_t hash;
        int32_t edit; // -1: free
    };
    int32_t find_edit_with_hash(const DATABASE_EDIT_KEY& key, uint64_t hash) const;
    int32_t append_edit(DATABASE_EDIT* edit, uint64_t hash);
    void index_edit(int32_t edit, uint64_t hash);

    std::vector<DATABASE_EDIT*> edits;
    std::vector<INDEX_SLOT> index_slots;
    std::vector<int32_t> steps;
    int32_t marker_edit_index = -1;
    int16_t step_position = -1;
    bool locked = false;
    // A group is open and has recorded nothing yet.
    bool group_waiting = false;
};

// EDIT_GROUP_MARKER: made on the stack around changes that belong
// together, with the record-undo flag of the change. Only the outermost
// guard of a nest opens and closes the group (its marker steps come with
// its first recorded change and when it goes), and only when `record` is
// set and the history is unlocked; a replay makes its guards with `record`
// false, so they write nothing.
class EDIT_GROUP_MARKER {
public:
    EDIT_GROUP_MARKER(DATABASE_EDIT_HISTORY* history, bool record);
    EDIT_GROUP_MARKER(const EDIT_GROUP_MARKER&) = delete;
    EDIT_GROUP_MARKER& operator=(const EDIT_GROUP_MARKER&) = delete;
    ~EDIT_GROUP_MARKER();

private:
    // The outermost guard of a recorded change, on an unlocked history.
    bool writes_markers() const;

    DATABASE_EDIT_HISTORY* history;
    bool record;
};

// The guards alive (the nesting of groups); 0 outside every group.
int32_t get_edit_group_depth();
