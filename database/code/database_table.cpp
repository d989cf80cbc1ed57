#include "database/code/database_table.h"

#include "database/code/database_record.h"
#include "database/code/key_order.h"
#include "tqos/containers/container_support.h"
#include "tqos/system/memory.h"

#include <algorithm>
#include <bit>
#include <climits>

// Index:
//   [SECTION] The unique-id index
//   [SECTION] Reading
//   [SECTION] Adding and replacing
//   [SECTION] Order and compaction
//   [SECTION] The peer-index array
//   [SECTION] Comparisons
//
// Searches by unique id go through UNIQUE_ID_INDEX, an open-addressing hash
// from id to the lowest table index holding it:
//
//   append_record ---------------------------> add to a valid index
//   put_record_at, add_record_in_order,
//   sort_records, remove_empty_slots,
//   clear_records, note_unique_ids_changed --> index invalid
//   find_record_by_id -----------------------> rebuild when invalid, probe

RECORD_ARRAY::~RECORD_ARRAY() = default;
PEER_RECORD_ARRAY::~PEER_RECORD_ARRAY() = default;

// [SECTION] The unique-id index

// Slots hold (id, position) pairs; a position of -1 marks a free slot. The
// table is kept at most half full, so probes stay short.
struct UNIQUE_ID_INDEX {
    struct SLOT {
        int32_t unique_id;
        int32_t position;
    };

    ~UNIQUE_ID_INDEX() { release_memory(slots); }

    void reset(int32_t expected_count)
    {
        uint32_t wanted = 16;
        while (uint64_t(wanted) < uint64_t(expected_count) * 2 && wanted < 0x80000000u)
            wanted *= 2;
        if (wanted != capacity) {
            release_memory(slots);
            slots = static_cast<SLOT*>(allocate_memory(size_t(wanted) * sizeof(SLOT)));
            capacity = wanted;
        }
        for (uint32_t i = 0; i < capacity; ++i)
            slots[i].position = -1;
        used = 0;
    }

    static uint32_t hash(int32_t unique_id)
    {
        // Fibonacci hashing: ids are mostly consecutive numbers, which this
        // spreads over the whole table.
        return uint32_t(unique_id) * 0x9E3779B1u;
    }

    uint32_t first_slot(int32_t unique_id) const
    {
        return (hash(unique_id) >> 7 ^ hash(unique_id)) & (capacity - 1);
    }

    // The position held for the id, or -1.
    int32_t find(int32_t unique_id) const
    {
        for (uint32_t i = first_slot(unique_id);; i = (i + 1) & (capacity - 1)) {
            const SLOT& slot = slots[i];
            if (slot.position < 0)
                return -1;
            if (slot.unique_id == unique_id)
                return slot.position;
        }
    }

    // Keeps the position already held for the id: the first record in
    // table order wins. False when the index must grow first.
    bool add(int32_t unique_id, int32_t position)
    {
        if ((used + 1) * 2 > capacity)
            return false;
        for (uint32_t i = first_slot(unique_id);; i = (i + 1) & (capacity - 1)) {
            SLOT& slot = slots[i];
            if (slot.position < 0) {
                slot = { unique_id, position };
                ++used;
                return true;
            }
            if (slot.unique_id == unique_id)
                return true;
        }
    }

    SLOT* slots = nullptr;
    uint32_t capacity = 0;
    uint32_t used = 0;
};

DATABASE_TABLE_BASE::DATABASE_TABLE_BASE(int32_t record_type) : record_type(record_type) { }

DATABASE_TABLE_BASE::~DATABASE_TABLE_BASE()
{
    records.clear(/*delete_elements=*/true, /*free_memory=*/true);
    delete index;
}

void DATABASE_TABLE_BASE::rebuild_index() const
{
    if (!index)
        index = new UNIQUE_ID_INDEX;
    const int32_t count = records.get_count();
    index->reset(count);
    DATABASE_RECORD* const* slots = records.slots();
    for (int32_t i = 0; i < count; ++i)
        if (const DATABASE_RECORD* record = slots[i])
            index->add(record->get_unique_id(), i);
    index_is_valid = true;
}

void DATABASE_TABLE_BASE::note_unique_ids_changed()
{
    index_changed();
}

void DATABASE_TABLE_BASE::swap_records(DATABASE_TABLE_BASE& other)
{
    if (&other == this)
        return;
    records.swap_contents(other.records);
    peer_records.swap_contents(other.peer_records);
    index_changed();
    other.index_changed();
}

// [SECTION] Reading

DATABASE_RECORD* DATABASE_TABLE_BASE::find_record_by_id(int32_t unique_id) const
{
    if (records.is_empty())
        return nullptr;
    if (!index_is_valid)
        rebuild_index();
    const int32_t position = index->find(unique_id);
    if (position < 0)
        return nullptr;
    return records.get(position);
}

// [SECTION] Adding and replacing

bool DATABASE_TABLE_BASE::append_record(DATABASE_RECORD* record)
{
    const int32_t position = records.add(record);
    if (position < 0)
        return true; // a table of 2147483647 records: nothing was stored
    if (record) {
        record->set_table_index(position);
        if (index_is_valid && !index->add(record->get_unique_id(), position))
            index_changed();
    }
    return true;
}

bool DATABASE_TABLE_BASE::put_record_in_any_slot(DATABASE_RECORD* record, int32_t position, bool delete_replaced)
{
    records.set(record, position, delete_replaced);
    if (position < 0)
        return true; // reported by the array; nothing was stored
    if (record)
        record->set_table_index(position);
    index_changed();
    return true;
}

bool DATABASE_TABLE_BASE::add_record_in_order(DATABASE_RECORD* record)
{
    const int32_t count = records.get_count();
    const DATABASE_RECORD* last = count > 0 ? records.get(count - 1) : nullptr;
    if (!record || count == 0 || (last && record->get_unique_id() > last->get_unique_id()))
        return append_record(record);
    const int32_t position = ordered_insert_position(records.get_pointer(0), count, sizeof(DATABASE_RECORD*), &record,
        compare_records_by_unique_id);
    records.insert(record, position);
    renumber_records();
    index_changed();
    return true;
}

bool DATABASE_TABLE_BASE::put_back_in_order(DATABASE_RECORD* record, int32_t slot)
{
    if (!record)
        return true;
    const int32_t count = records.get_count();
    const int32_t id = record->get_unique_id();
    const bool slot_free = slot >= 0 && slot < count && !records.get(slot);
    if (id < 0) {
        if (slot_free)
            return put_record_at(record, slot, /*delete_replaced=*/false);
        return append_record(record);
    }
    // The last record whose id is not above this one's, looked for from
    // the end, where records come back most (inserting costs a pass over
    // the table anyway); then the first record with an id after it.
    int32_t below = -1;
    for (int32_t i = count - 1; i >= 0; --i) {
        const DATABASE_RECORD* held = records.get(i);
        if (held && held->get_unique_id() >= 0 && held->get_unique_id() <= id) {
            below = i;
            break;
        }
    }
    int32_t place = below + 1;
    while (place < count && (!records.get(place) || records.get(place)->get_unique_id() < 0))
        ++place;
    // The slot it left still lies between the two: it goes back there, and
    // nothing else moves.
    if (slot_free && slot > below && slot < place)
        return put_record_at(record, slot, /*delete_replaced=*/false);
    if (place == count)
        return append_record(record);
    records.insert(record, place);
    renumber_records();
    index_changed();
    return true;
}

void DATABASE_TABLE_BASE::clear_records(TABLE_ROOM room)
{
    records.clear(/*delete_elements=*/true, room == TABLE_ROOM::RELEASE);
    peer_records.clear(/*delete_elements=*/false, /*free_memory=*/true);
    index_changed();
}

void DATABASE_TABLE_BASE::exchange_room(RECORD_ARRAY& room)
{
    if (records.get_count() != 0 || room.get_count() != 0)
        return;
    records.swap_contents(room);
    index_changed();
}

// [SECTION] Order and compaction

void DATABASE_TABLE_BASE::sort_records(RECORD_COMPARE_FUNCTION compare, bool renumber, SORT_TIES ties)
{
    const int32_t count = records.get_count();
    if (records.has_block() && count >= 2) {
        DATABASE_RECORD** first = records.writable_slots();
        const auto before
            = [compare](DATABASE_RECORD* const& a, DATABASE_RECORD* const& b) { return compare(&a, &b) < 0; };
        // A table already in order (every save of one loaded and not
        // reordered since) is left as it stands, without a pass that
        // copies it.
        if (!std::is_sorted(first, first + count, before)) {
            if (ties == SORT_TIES::KEPT)
                std::stable_sort(first, first + count, before);
            else
                std::sort(first, first + count, before);
            index_changed();
        }
    }
    if (renumber)
        renumber_records();
}

void DATABASE_TABLE_BASE::sort_records_by_unique_id()
{
    const int32_t count = records.get_count();
    DATABASE_RECORD** slots = count > 0 ? records.writable_slots() : nullptr;
    // Empty slots come first; after them the ids rise.
    bool in_order = true;
    bool seen_record = false;
    int32_t smallest = INT32_MAX;
    int32_t largest = INT32_MIN;
    for (int32_t i = 0; i < count; ++i) {
        const DATABASE_RECORD* record = slots[i];
        if (!record) {
            in_order = in_order && !seen_record;
            continue;
        }
        const int32_t id = record->get_unique_id_field();
        in_order = in_order && (!seen_record || id > largest);
        seen_record = true;
        smallest = std::min(smallest, id);
        largest = std::max(largest, id);
    }
    if (!in_order) {
        // The key: 0 for an empty slot, else the id's distance above the
        // smallest id plus one; the place below it keeps equal ids in the
        // order they had.
        const int place_width = std::max(1, int(std::bit_width(uint32_t(count - 1))));
        const int key_width = int(std::bit_width(uint64_t(int64_t(largest) - smallest) + 1));
        std::vector<uint64_t> packed(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            const DATABASE_RECORD* record = slots[i];
            const uint64_t key = record ? uint64_t(int64_t(record->get_unique_id_field()) - smallest) + 1 : 0;
            packed[size_t(i)] = key << place_width | uint64_t(i);
        }
        sort_packed_keys(packed, place_width, key_width);
        std::vector<DATABASE_RECORD*> sorted(static_cast<size_t>(count));
        const uint64_t place_mask = (uint64_t(1) << place_width) - 1;
        for (int32_t i = 0; i < count; ++i)
            sorted[size_t(i)] = slots[packed[size_t(i)] & place_mask];
        std::copy(sorted.begin(), sorted.end(), slots);
        index_changed();
    }
    renumber_records();
}

std::vector<DATABASE_RECORD*> DATABASE_TABLE_BASE::get_order() const
{
    const int32_t count = records.get_count();
    std::vector<DATABASE_RECORD*> order(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        order[size_t(i)] = records.get(i);
    return order;
}

bool DATABASE_TABLE_BASE::restore_order(const std::vector<DATABASE_RECORD*>& order)
{
    const int32_t count = records.get_count();
    if (int32_t(order.size()) != count)
        return false;
    // Each kept record must sit in this table now, at its table index, and
    // be kept once; the empty slots then match in number too.
    std::vector<bool> seen(static_cast<size_t>(count));
    for (DATABASE_RECORD* record : order) {
        if (!record)
            continue;
        const int32_t index = record->get_table_index();
        if (index < 0 || index >= count || records.get(index) != record || seen[size_t(index)])
            return false;
        seen[size_t(index)] = true;
    }
    if (count > 0)
        std::copy(order.begin(), order.end(), records.writable_slots());
    renumber_records();
    index_changed();
    return true;
}

void DATABASE_TABLE_BASE::remove_empty_slots()
{
    const int32_t count = records.get_count();
    // A table loaded whole has no empty slot: it is only looked over.
    const DATABASE_RECORD* const* slots = records.slots();
    int32_t write = 0;
    while (write < count && slots[write])
        ++write;
    for (int32_t read = write; read < count; ++read) {
        DATABASE_RECORD* record = records.get(read);
        if (!record)
            continue;
        if (read != write) {
            records.set(record, write, /*delete_replaced=*/false);
            records.set(nullptr, read, /*delete_replaced=*/false);
            record->set_table_index(write);
        }
        ++write;
    }
    if (write == count)
        return;
    // Every slot from `write` on is empty now.
    records.remove_range(write, count - 1, /*delete_removed=*/false);
    records.set_capacity(write);
    index_changed();
}

void DATABASE_TABLE_BASE::renumber_records()
{
    const int32_t count = records.get_count();
    for (int32_t i = 0; i < count; ++i)
        if (DATABASE_RECORD* record = records.get(i))
            record->set_table_index(i);
}

// [SECTION] The peer-index array

DATABASE_RECORD* DATABASE_TABLE_BASE::get_peer_record(int32_t position) const
{
    if (position >= peer_records.get_count())
        return nullptr;
    return peer_records.get(position);
}

void DATABASE_TABLE_BASE::set_peer_record(DATABASE_RECORD* record, int32_t position)
{
    peer_records.set(record, position, /*delete_replaced=*/false);
    if (record)
        record->set_table_index(position);
}

void DATABASE_TABLE_BASE::clear_peer_records()
{
    peer_records.clear(/*delete_elements=*/false, /*free_memory=*/true);
}

// [SECTION] Comparisons

int32_t ordered_insert_position(const void* elements, int32_t count, size_t element_size, const void* key,
    RECORD_COMPARE_FUNCTION compare)
{
    int32_t low = 0;
    int32_t high = count - 1;
    const unsigned char* bytes = static_cast<const unsigned char*>(elements);
    while (low <= high) {
        const int32_t middle = (low + high) / 2;
        const int result = compare(bytes + size_t(middle) * element_size, key);
        if (result == 0)
            return middle;
        if (result < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return low;
}

static int compare_ids(int32_t a, int32_t b)
{
    return (a > b) - (a < b);
}

static const DATABASE_RECORD* record_in_slot(const void* slot)
{
    return *static_cast<DATABASE_RECORD* const*>(slot);
}

int compare_records_by_unique_id(const void* a, const void* b)
{
    const DATABASE_RECORD* first = record_in_slot(a);
    const DATABASE_RECORD* second = record_in_slot(b);
    if (!first || !second)
        return compare_ids(first != nullptr, second != nullptr);
    return compare_ids(first->get_unique_id_field(), second->get_unique_id_field());
}

int compare_persons_by_unique_id(const void* a, const void* b)
{
    const DATABASE_RECORD* first = record_in_slot(a);
    const DATABASE_RECORD* second = record_in_slot(b);
    if (!first || !second)
        return compare_ids(first != nullptr, second != nullptr);
    return compare_ids(first->get_unique_id(), second->get_unique_id());
}

// [SECTION] The one definition of the record lists declared in the header
//
// An explicit instantiation without `extern`: the levels' KIND is empty.

TQ_ARRAY_LEVEL(, int32_t, DATABASE_RECORD*); // shared with the record message's list (database.cpp)
TQ_BASE_DEL_ARRAY_LEVEL(, int32_t, DATABASE_RECORD*);
TQ_DEL_STEP_ARRAY_LEVELS(, int32_t, 50, DATABASE_RECORD*); // RECORD_ARRAY
TQ_STEP_ARRAY_LEVELS(, int32_t, 50, DATABASE_RECORD*);     // PEER_RECORD_ARRAY
