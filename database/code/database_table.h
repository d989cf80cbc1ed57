#pragma once
#include "database/code/database_record.h"
#include "database/code/forward.h"
#include "tqos/containers/container_instances.h"
#include "tqos/containers/step_array.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Built once, in database_table.cpp.
TQ_EXTERN_DEL_STEP_ARRAY(int32_t, 50, DATABASE_RECORD*);
TQ_EXTERN_STEP_ARRAY(int32_t, 50, DATABASE_RECORD*);

// A comparison for sorting a table: two addresses of record slots (each
// holding a DATABASE_RECORD*), answering negative, 0 or positive as the
// first sorts before, level with or after the second: qsort's convention.
// ordered_insert_position calls the same kind of function with the probed
// slot first and the caller's key second.
using RECORD_COMPARE_FUNCTION = int (*)(const void* a, const void* b);

// Whether a sort may put records the comparison finds level in any order,
// or keeps them in the order they stand in.
enum class SORT_TIES : uint8_t { ANY_ORDER, KEPT };

// Whether emptying a table gives its array's storage back or keeps it for
// the records that come next (a load refills what it empties).
enum class TABLE_ROOM : uint8_t { RELEASE, KEEP };

// The records of one table, in table-index order; the table owns them.
class RECORD_ARRAY : public DEL_STEP_ARRAY<DATABASE_RECORD*, int32_t, 50> {
public:
    ~RECORD_ARRAY() override;

    // The slots themselves, for the table's own passes over every record.
    DATABASE_RECORD* const* slots() const { return data; }
    DATABASE_RECORD** writable_slots() { return data; }
};

// The peer-index array: records received from a peer, kept at the peer's
// table index on a client database. It owns nothing.
class PEER_RECORD_ARRAY : public STEP_ARRAY<DATABASE_RECORD*, int32_t, 50> {
public:
    ~PEER_RECORD_ARRAY() override;
};

struct UNIQUE_ID_INDEX;

// DATABASE_TABLE_BASE: the table of one record class, owning its records
// in table-index order. Every table holds its records as DATABASE_RECORD
// pointers, so everything that does not depend on the record class is here,
// compiled once; DATABASE_TABLE<T> adds the typed accessors.
//
// Invariants:
//   index  the record at position i has table index i (put_record_at,
//          append_record, add_record_in_order, sort_records with
//          renumbering, remove_empty_slots and renumber_records keep it)
//   order  a table is kept in ascending unique-id order (signed), except
//          the three name tables, which are kept in name order, and the
//          club-history table, kept by team then season
//          (sort_starting_club_histories)
//   slots  a slot may be empty between the editor taking a record out and
//          the next compaction; get_record answers null for it and the
//          searches skip it
//
// Finding by unique id goes through an index kept beside the table, not a
// scan: the person table holds hundreds of thousands of records. It
// answers what a scan in table order would (the first record with the id),
// so it also answers correctly on a table that is not in order. The index
// follows every change made through the table; it is rebuilt on the next
// search after a change that moves records, and kept up to date by appends.
// A caller that changes a held record's unique id in place calls
// note_unique_ids_changed.
class DATABASE_TABLE_BASE {
public:
    explicit DATABASE_TABLE_BASE(int32_t record_type);
    DATABASE_TABLE_BASE(const DATABASE_TABLE_BASE&) = delete;
    DATABASE_TABLE_BASE& operator=(const DATABASE_TABLE_BASE&) = delete;
    // Deletes every record still held.
    virtual ~DATABASE_TABLE_BASE();

    int32_t get_record_type() const { return record_type; }
    // Slots, empty ones included.
    int32_t get_count() const { return records.get_count(); }
    // The record at a table index; null for an empty slot and, silently,
    // for an index at or beyond the count. A negative index is reported
    // ("array access out of bounds") and answers null.
    DATABASE_RECORD* get_record(int32_t index) const
    {
        return index < records.get_count() ? records.get(index) : nullptr;
    }
    // The first record in table order with the id, or null.
    DATABASE_RECORD* find_record_by_id(int32_t unique_id) const;
    // The records, for reading; every change goes through the table.
    const RECORD_ARRAY& get_records() const { return records; }

    // [SECTION] Adding and replacing
    //
    // Appends; the record's table index becomes its position. True.
    bool append_record(DATABASE_RECORD* record);
    // Stores into a slot (growing the table with empty slots up to it),
    // deleting the record it held when asked, and sets the record's table
    // index; a null record empties the slot. True.
    bool put_record_at(DATABASE_RECORD* record, int32_t index, bool delete_replaced)
    {
        // A load fills the empty slots of a table sized beforehand,
        // hundreds of thousands in a row: such a slot takes the record and
        // nothing more.
        if (record && index >= 0 && index < records.get_count()) {
            DATABASE_RECORD*& slot = records.writable_slots()[index];
            if (!slot) {
                slot = record;
                record->set_table_index(index);
                index_changed();
                return true;
            }
        }
        return put_record_in_any_slot(record, index, delete_replaced);
    }
    // Inserts keeping ascending unique-id order: appended when its id is
    // above the last record's, else inserted where ordered_insert_position
    // places it (in front of a level record the search met) and every
    // record renumbered. True.
    bool add_record_in_order(DATABASE_RECORD* record);
    // A record given back to a table kept in ascending unique-id order (a
    // deletion undone): into `slot`, the one it left, while that is empty
    // and still lies between the ids around it; otherwise inserted in front
    // of the first record of a higher id, empty slots and records without
    // an id passed over, and every record renumbered. A record without an
    // id takes its slot while empty, else the end. True.
    bool put_back_in_order(DATABASE_RECORD* record, int32_t slot);
    // Deletes every record and frees the storage of both arrays, or keeps
    // the record array's.
    void clear_records(TABLE_ROOM room = TABLE_ROOM::RELEASE);
    // The room of an empty table's record array changes places with that
    // of `room`, an array kept apart and as empty: how the arrays of one
    // load's tables serve the next load's.
    void exchange_room(RECORD_ARRAY& room);

    // [SECTION] Order and compaction
    //
    // Sorts with the comparison, records level on it in any order unless
    // `ties` keeps them in theirs (which costs a buffer as large as the
    // table); with `renumber` every record's table index becomes its
    // position, even when nothing moved.
    void sort_records(RECORD_COMPARE_FUNCTION compare, bool renumber, SORT_TIES ties = SORT_TIES::ANY_ORDER);
    // Sorts by a key worked out once per slot (`key_of` is given the slot's
    // record, or null), ascending by the key's operator<; not stable, and
    // the records keep their table indexes. Ordering by a key gives the same
    // order as sort_records with a comparison that orders as the key does.
    template <class KEY_FUNCTION>
    void sort_records_by_key(KEY_FUNCTION key_of);
    // The same with the keys worked out beforehand, one per slot in the
    // present order: the records themselves are not looked at, which
    // saves a visit to each of a large table's records in memory. Equal
    // keys keep their order.
    template <class KEY>
    void sort_records_by_slot_keys(const std::vector<KEY>& keys);
    // Ascending unique-id order (empty slots first, as the comparison puts
    // them), renumbered. A table already in that order is only looked over;
    // otherwise each id is packed with its place into one word and the
    // words are radix sorted, and the records follow their places.
    void sort_records_by_unique_id();
    // The records in their present order (empty slots as null), to be put
    // back with restore_order.
    std::vector<DATABASE_RECORD*> get_order() const;
    // Puts the records in the order kept by get_order and renumbers them,
    // when that order holds exactly this table's records now (in any
    // order); false, nothing moved, otherwise.
    bool restore_order(const std::vector<DATABASE_RECORD*>& order);
    // Removes the empty slots, keeping the records' order; a record that
    // moves gets its new table index. A table that had empty slots ends
    // with storage for exactly its records; one without is not touched.
    void remove_empty_slots();
    // Sets every record's table index to its position; empty slots are
    // passed over.
    void renumber_records();
    // The index beside the table is rebuilt on the next search.
    void note_unique_ids_changed();
    // Exchanges the records (and peer records) of two tables of the same
    // record class; each record keeps its table index, so a table of
    // another database can take over what a load read into it.
    void swap_records(DATABASE_TABLE_BASE& other);

    // [SECTION] The peer-index array
    int32_t get_peer_count() const { return peer_records.get_count(); }
    DATABASE_RECORD* get_peer_record(int32_t index) const;
    // Stores a peer's record at the peer's index and gives it that index.
    void set_peer_record(DATABASE_RECORD* record, int32_t index);
    void clear_peer_records();

private:
    void index_changed() { index_is_valid = false; }
    bool put_record_in_any_slot(DATABASE_RECORD* record, int32_t index, bool delete_replaced);
    void rebuild_index() const;

    RECORD_ARRAY records;
    PEER_RECORD_ARRAY peer_records;
    int32_t record_type;
    mutable UNIQUE_ID_INDEX* index = nullptr;
    mutable bool index_is_valid = false;
};

template <class KEY_FUNCTION>
void DATABASE_TABLE_BASE::sort_records_by_key(KEY_FUNCTION key_of)
{
    const int32_t count = records.get_count();
    if (!records.has_block() || count < 2)
        return;
    using KEY = decltype(key_of(static_cast<DATABASE_RECORD*>(nullptr)));
    DATABASE_RECORD** first = records.writable_slots();
    std::vector<std::pair<KEY, DATABASE_RECORD*>> keyed;
    keyed.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i)
        keyed.emplace_back(key_of(first[i]), first[i]);
    std::sort(keyed.begin(), keyed.end(),
        [](const std::pair<KEY, DATABASE_RECORD*>& a, const std::pair<KEY, DATABASE_RECORD*>& b) {
            return a.first < b.first;
        });
    for (int32_t i = 0; i < count; ++i)
        first[i] = keyed[size_t(i)].second;
    index_changed();
}

template <class KEY>
void DATABASE_TABLE_BASE::sort_records_by_slot_keys(const std::vector<KEY>& keys)
{
    const int32_t count = records.get_count();
    if (!records.has_block() || count < 2 || keys.size() != size_t(count))
        return;
    DATABASE_RECORD** first = records.writable_slots();
    std::vector<std::pair<KEY, DATABASE_RECORD*>> keyed;
    keyed.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i)
        keyed.emplace_back(keys[size_t(i)], first[i]);
    std::stable_sort(keyed.begin(), keyed.end(),
        [](const std::pair<KEY, DATABASE_RECORD*>& a, const std::pair<KEY, DATABASE_RECORD*>& b) {
            return a.first < b.first;
        });
    for (int32_t i = 0; i < count; ++i)
        first[i] = keyed[size_t(i)].second;
    index_changed();
}

// A record pointer taken from a table as its own class. A class that
// derives from DATABASE_RECORD through a virtual base (the person kinds)
// is reached with a checked cast, the others directly.
template <typename T>
T* record_as(DATABASE_RECORD* record)
{
    if constexpr (requires(DATABASE_RECORD* r) { static_cast<T*>(r); })
        return static_cast<T*>(record);
    else
        return dynamic_cast<T*>(record);
}

// DATABASE_TABLE<T>: the table of the record class T. The class T need only
// be complete where its records are read through get and find.
template <typename T>
class DATABASE_TABLE : public DATABASE_TABLE_BASE {
public:
    explicit DATABASE_TABLE(int32_t record_type) : DATABASE_TABLE_BASE(record_type) { }

    T* get(int32_t index) const { return record_as<T>(get_record(index)); }
    T* find(int32_t unique_id) const { return record_as<T>(find_record_by_id(unique_id)); }
};

// The place of a key in a sorted array of `count` elements of
// `element_size` bytes: the position of a level element the halving meets
// (not necessarily the first), or the number of elements that sort before
// the key. The comparison gets the probed element first, the key second.
int32_t ordered_insert_position(const void* elements, int32_t count, size_t element_size, const void* key,
    RECORD_COMPARE_FUNCTION compare);

// [SECTION] Comparisons of record slots
//
// Each answers -1, 0 or 1 (a difference of two ids could overflow). An
// empty slot sorts before every record.

// By the unique-id fields.
int compare_records_by_unique_id(const void* a, const void* b);
// By the virtual get_unique_id.
int compare_persons_by_unique_id(const void* a, const void* b);
