/*
 * Keeps the characters of reference-counted text records in several kinds of storage and moves
 * them on as they age. The family takes a record from its pool, picks a heap by capacity and
 * registers the record with the heap that allocate_text() returns, which may differ from the one
 * asked. Short texts begin in scratch slots; maintain() pushes the least recently touched into
 * young arenas and from there into old ones, while long texts go to the large heap. Interned and
 * dictionary texts share one read-only copy per distinct text. Moving or compacting changes a
 * record's characters pointer, so don't keep it across such calls.
 */
#include "tqos/text/common_string_heap.h"

#include "tqos/system/memory.h"
#include "tqos/system/object_pool.h"
#include "tqos/text/characters.h"

#include <cassert>
#include <cstring>
#include <new>
#include <type_traits>

// [SECTION] Helpers

template <typename CHAR>
static void move_characters(CHAR* destination, const CHAR* source, int32_t n)
{
    if (n <= 0 || destination == source)
        return;
    // memmove and not memcpy: compact() may slide a text down by less than its own length, so the
    // two ranges can overlap.
    memmove(destination, source, size_t(n) * sizeof(CHAR));
}

// Copies `count` characters and writes the terminator behind them.
template <typename CHAR>
static void store_text(CHAR* destination, const CHAR* source, int32_t count)
{
    // With a null source only the terminator is written and the count characters before it stay
    // uninitialised, so a caller passing null gives a count of 0 or fills them itself.
    if (source)
        move_characters(destination, source, count);
    destination[count] = CHAR(0);
}

template <typename CHAR>
static bool is_set_member(const char* set, CHAR unit)
{
    if (!set)
        return false;
    // Both sides are compared as unsigned values. A char holding 0xE9 may be -23 as a signed value
    // but counts as 233 here and matches the set byte 0xE9, while the UTF-16 unit 0x01E9 (489)
    // matches no byte. A zero unit is no member of any set, because the loop stops at the set's
    // terminator.
    const uint32_t value = uint32_t(std::make_unsigned_t<CHAR>(unit));
    for (const char* member = set; *member; ++member)
        if (uint32_t(uint8_t(*member)) == value)
            return true;
    return false;
}

static int32_t smaller(int32_t a, int32_t b)
{
    return a < b ? a : b;
}

// [SECTION] COMMON_STRING searches

template <typename CHAR>
int32_t COMMON_STRING<CHAR>::find_char(int32_t start, CHAR character) const
{
    // A negative start counts as 0. A miss is answered with the length, not -1, so the result can
    // serve directly as the end of a piece; the backward searches answer -1 instead.
    for (int32_t i = start < 0 ? 0 : start; i < length; ++i)
        if (characters[i] == character)
            return i;
    return length;
}

template <typename CHAR>
int32_t COMMON_STRING<CHAR>::find_last_char(int32_t start, CHAR character) const
{
    // A start beyond the end is pulled back to the last character: in "a/b/c" a search for '/'
    // from 99 begins at 4 and answers 3. An empty text or a negative start skips the loop and
    // gives -1.
    for (int32_t i = smaller(start, length - 1); i >= 0; --i)
        if (characters[i] == character)
            return i;
    return -1;
}

template <typename CHAR>
int32_t COMMON_STRING<CHAR>::find_first_of(int32_t start, const char* set) const
{
    // A null or empty set has no members, so the scan runs through and the length comes back.
    for (int32_t i = start < 0 ? 0 : start; i < length; ++i)
        if (is_set_member(set, characters[i]))
            return i;
    return length;
}

template <typename CHAR>
int32_t COMMON_STRING<CHAR>::find_first_not_of(int32_t start, const char* set) const
{
    // With a null or empty set the first character examined already qualifies, so a start inside
    // the text comes back unchanged.
    for (int32_t i = start < 0 ? 0 : start; i < length; ++i)
        if (!is_set_member(set, characters[i]))
            return i;
    return length;
}

template <typename CHAR>
int32_t COMMON_STRING<CHAR>::find_last_not_of(int32_t start, const char* set) const
{
    // Suits trimming at the end: for "ab  " and a set holding the blank, a start of 3 gives 1, so
    // adding 1 gives the length to keep. A text made up of set members only gives -1, hence a
    // length of 0.
    for (int32_t i = smaller(start, length - 1); i >= 0; --i)
        if (!is_set_member(set, characters[i]))
            return i;
    return -1;
}

// [SECTION] COMMON_STRING_HEAP

template <typename CHAR>
COMMON_STRING_HEAP<CHAR>::COMMON_STRING_HEAP(FAMILY& family) : family(family)
{
    // Records store this number instead of a heap pointer; the family's table turns it back into
    // the heap.
    heap_number = family.add_heap(*this);
}

template <typename CHAR>
COMMON_STRING_HEAP<CHAR>::~COMMON_STRING_HEAP()
{
    family.forget_heap(heap_number);
}

template <typename CHAR>
void* COMMON_STRING_HEAP<CHAR>::operator new(size_t size)
{
    return allocate_memory(size);
}

template <typename CHAR>
void COMMON_STRING_HEAP<CHAR>::operator delete(void* block)
{
    release_memory(block);
}

// The defaults from here to touch() describe a heap without a limit that needs no upkeep. They let
// a child call parent->maintain() whatever kind of heap the parent is, as the old arenas do with
// the interned heap.
template <typename CHAR>
bool COMMON_STRING_HEAP<CHAR>::is_full() const
{
    return false;
}

template <typename CHAR>
void COMMON_STRING_HEAP<CHAR>::maintain()
{
}

template <typename CHAR>
void COMMON_STRING_HEAP<CHAR>::compact()
{
}

template <typename CHAR>
COMMON_STRING_HEAP<CHAR>* COMMON_STRING_HEAP<CHAR>::adopt_text(CHAR*, int32_t, CHAR*&, int32_t&)
{
    // Null refuses the characters: a heap that has not overridden this can't take over storage it
    // did not hand out, and adopt_record() then makes no record.
    return nullptr;
}

template <typename CHAR>
void COMMON_STRING_HEAP<CHAR>::touch(RECORD&)
{
}

// back_link holds the address of the pointer that leads to this record, either first_record or the
// previous record's next, so the head needs no case of its own. The record must be in this heap's
// list, since back_link is followed without a test.
template <typename CHAR>
void COMMON_STRING_HEAP<CHAR>::unregister_record(RECORD& record)
{
    *record.back_link = record.next;
    // When the tail leaves, last_link has to fall back to the pointer that led to it; otherwise
    // the next registration would write into the removed record.
    if (record.next)
        record.next->back_link = record.back_link;
    else
        last_link = record.back_link;
    record.next = nullptr;
    record.back_link = nullptr;
    record.heap_number = NO_HEAP;
}

// Appends at the tail, so the list runs from the earliest registered to the latest. The scratch
// heap relies on this order to choose what to move out, and the arenas to compact.
template <typename CHAR>
void COMMON_STRING_HEAP<CHAR>::register_record(RECORD& record)
{
    record.next = nullptr;
    record.back_link = last_link;
    *last_link = &record;
    last_link = &record.next;
    record.heap_number = heap_number;
}

// Walks the whole list, so the cost grows with the number of records.
template <typename CHAR>
int32_t COMMON_STRING_HEAP<CHAR>::count_records() const
{
    int32_t count = 0;
    for (const RECORD* record = first_record; record; record = record->next)
        ++count;
    return count;
}

// [SECTION] COMMON_STRING_MALLOC_HEAP

template <typename CHAR>
COMMON_STRING_MALLOC_HEAP<CHAR>::~COMMON_STRING_MALLOC_HEAP() = default;

template <typename CHAR>
COMMON_STRING_HEAP<CHAR>* COMMON_STRING_MALLOC_HEAP<CHAR>::allocate_text(
    int32_t capacity, const CHAR* source, int32_t count, CHAR*& characters, int32_t& given_capacity)
{
    // Capacity counts characters including the terminator: a text of 11 needs at least 12, which
    // is 24 bytes for char16_t.
    assert(count < capacity && "a text needs room for its terminator");
    characters = static_cast<CHAR*>(allocate_memory(size_t(capacity) * sizeof(CHAR)));
    store_text(characters, source, count);
    given_capacity = capacity;
    allocated += capacity;
    live += capacity;
    // The returned heap is the one that holds the characters. The caller must register the record
    // there and later free the characters there, because other heaps may pass a request on.
    return this;
}

// The capacity must be the one given out by allocate_text(), or the live total drifts away from
// what is really held.
template <typename CHAR>
void COMMON_STRING_MALLOC_HEAP<CHAR>::free_text(CHAR* characters, int32_t capacity)
{
    release_memory(characters);
    freed += capacity;
    live -= capacity;
}

// [SECTION] COMMON_STRING_SCRATCH_HEAP

template <typename CHAR>
COMMON_STRING_SCRATCH_HEAP<CHAR>::COMMON_STRING_SCRATCH_HEAP(
    COMMON_STRING_FAMILY<CHAR>& family, COMMON_STRING_HEAP<CHAR>* parent)
    : COMMON_STRING_HEAP<CHAR>(family), parent(parent)
{
    for (SLOT& slot : slots)
        slot.busy = false;
}

template <typename CHAR>
COMMON_STRING_SCRATCH_HEAP<CHAR>::~COMMON_STRING_SCRATCH_HEAP() = default;

template <typename CHAR>
COMMON_STRING_HEAP<CHAR>* COMMON_STRING_SCRATCH_HEAP<CHAR>::allocate_text(
    int32_t capacity, const CHAR* source, int32_t count, CHAR*& characters, int32_t& given_capacity)
{
    // A text that can't fit a slot goes to the large heap and not to the parent, whose arenas are
    // meant for short texts.
    if (capacity > SCRATCH_SLOT_CAPACITY)
        return this->family.get_large_heap()->allocate_text(capacity, source, count, characters, given_capacity);
    for (SLOT& slot : slots) {
        if (slot.busy)
            continue;
        slot.busy = true;
        --free_slots;
        store_text(slot.characters, source, count);
        characters = slot.characters;
        // The whole slot is given whatever was asked for, so a short text can grow in place up to
        // SCRATCH_SLOT_CAPACITY - 1 characters before unshare() has to move it.
        given_capacity = SCRATCH_SLOT_CAPACITY;
        allocated += SCRATCH_SLOT_CAPACITY;
        return this;
    }
    // With no slot free the new text starts its life in the parent. Nothing is moved out at this
    // point, so creating a text leaves the characters of the others where they are; making room is
    // left to maintain().
    return parent->allocate_text(capacity, source, count, characters, given_capacity);
}

template <typename CHAR>
void COMMON_STRING_SCRATCH_HEAP<CHAR>::free_text(CHAR* characters, int32_t)
{
    for (SLOT& slot : slots) {
        // The slot is found by address range. The capacity argument can be ignored because a slot
        // is counted at its full size both when taken and when freed.
        if (characters < slot.characters || characters >= slot.characters + SCRATCH_SLOT_CAPACITY)
            continue;
        assert(slot.busy && "a scratch slot freed twice");
        slot.busy = false;
        ++free_slots;
        freed += SCRATCH_SLOT_CAPACITY;
        return;
    }
    assert(false && "characters freed in a scratch heap that does not hold them");
}

template <typename CHAR>
void COMMON_STRING_SCRATCH_HEAP<CHAR>::touch(COMMON_STRING<CHAR>& record)
{
    // The last record in the list is already the most recent, so relinking it would change
    // nothing. Otherwise the record goes to the tail: touching A in the list A, B, C gives B, C,
    // A, and B becomes the next to move out.
    if (!record.next)
        return;
    this->unregister_record(record);
    this->register_record(record);
}

// Moves one text out, so the next creation finds a slot. The head of the
// list is the least recently created or changed text.
template <typename CHAR>
void COMMON_STRING_SCRATCH_HEAP<CHAR>::maintain()
{
    if (free_slots > 0)
        return;
    COMMON_STRING<CHAR>* oldest = this->first_record;
    if (!oldest)
        return;
    // The new home gets an exact fit, length plus terminator, not the size of the slot. The move
    // frees the slot through free_text(), which raises free_slots again. Only then is the parent
    // maintained, since this text may have been the one that filled it.
    this->family.move_to_heap(*oldest, *parent, oldest->length + 1);
    parent->maintain();
}

// [SECTION] COMMON_STRING_GARBAGE_COLLECTED_HEAP

template <typename CHAR>
COMMON_STRING_GARBAGE_COLLECTED_HEAP<CHAR>::COMMON_STRING_GARBAGE_COLLECTED_HEAP(
    COMMON_STRING_FAMILY<CHAR>& family, int32_t size, COMMON_STRING_HEAP<CHAR>* parent)
    : COMMON_STRING_HEAP<CHAR>(family), size(size), parent(parent)
{
    assert(size > SCRATCH_SLOT_CAPACITY && "an arena holds more than one scratch slot");
    storage_start = static_cast<CHAR*>(allocate_memory(size_t(size) * sizeof(CHAR)));
    storage_end = storage_start + size;
    // As long as next_free has not passed this mark, the arena still has room for one more text of
    // scratch-slot size.
    fill_threshold = storage_end - SCRATCH_SLOT_CAPACITY;
    next_free = storage_start;
}

template <typename CHAR>
COMMON_STRING_GARBAGE_COLLECTED_HEAP<CHAR>::~COMMON_STRING_GARBAGE_COLLECTED_HEAP()
{
    release_memory(storage_start);
}

template <typename CHAR>
COMMON_STRING_HEAP<CHAR>* COMMON_STRING_GARBAGE_COLLECTED_HEAP<CHAR>::allocate_text(
    int32_t capacity, const CHAR* source, int32_t count, CHAR*& characters, int32_t& given_capacity)
{
    // A request larger than the rest of the arena goes to the large heap; the arena is neither
    // emptied nor compacted here, as that would move characters in the middle of an allocation.
    if (capacity > storage_end - next_free)
        return this->family.get_large_heap()->allocate_text(capacity, source, count, characters, given_capacity);
    characters = next_free;
    store_text(characters, source, count);
    // Storage is handed out strictly upwards. The callers register the record before they allocate
    // again, which gives the list the address order that compact() needs.
    next_free += capacity;
    given_capacity = capacity;
    allocated += capacity;
    live += capacity;
    return this;
}

template <typename CHAR>
void COMMON_STRING_GARBAGE_COLLECTED_HEAP<CHAR>::free_text(CHAR*, int32_t capacity)
{
    // Only the counters change. The hole stays where it is until compact() closes it or maintain()
    // empties the arena.
    freed += capacity;
    live -= capacity;
}

template <typename CHAR>
void COMMON_STRING_GARBAGE_COLLECTED_HEAP<CHAR>::maintain()
{
    if (!is_full())
        return;
    // Each move unregisters the record at the head, so the loop works through the list and ends.
    // The parent is maintained after each text, because a full arena of them could overrun it
    // otherwise.
    while (COMMON_STRING<CHAR>* record = this->first_record) {
        this->family.move_to_heap(*record, *parent, record->length + 1);
        parent->maintain();
    }
    // Reusing the storage from its start is allowed only now that no record points into it.
    next_free = storage_start;
}

// Records register in the order their storage was handed out and arenas
// never reorder their list, so list order is address order and sliding
// each text down never overwrites one not yet moved.
template <typename CHAR>
void COMMON_STRING_GARBAGE_COLLECTED_HEAP<CHAR>::compact()
{
    next_free = storage_start;
    for (COMMON_STRING<CHAR>* record = this->first_record; record; record = record->next) {
        assert(record->characters >= next_free && "arena records out of address order");
        if (record->characters > next_free) {
            // Copies just the text and its terminator, but next_free below advances by the full
            // capacity, so a text keeps its spare room. With capacity 10 at offset 0, a hole of 20
            // and capacity 5 at offset 30, the second text moves to 10 and next_free ends at 15.
            move_characters(next_free, record->characters, record->length + 1);
            record->characters = next_free;
        }
        next_free += record->capacity;
    }
}

// [SECTION] COMMON_STRING_GARBAGE_COLLECTED_HEAP_GROUP

template <typename CHAR>
COMMON_STRING_GARBAGE_COLLECTED_HEAP_GROUP<CHAR>::COMMON_STRING_GARBAGE_COLLECTED_HEAP_GROUP(
    COMMON_STRING_FAMILY<CHAR>& family, int32_t arena_size, int32_t compaction_threshold, int32_t arena_limit,
    COMMON_STRING_HEAP<CHAR>* parent)
    : COMMON_STRING_HEAP<CHAR>(family)
    , compaction_threshold(compaction_threshold)
    , arena_limit(arena_limit)
    , arena_size(arena_size)
    , parent(parent)
{
}

template <typename CHAR>
COMMON_STRING_GARBAGE_COLLECTED_HEAP_GROUP<CHAR>::~COMMON_STRING_GARBAGE_COLLECTED_HEAP_GROUP()
{
    if (!current)
        return;
    // The arenas form a ring. The others are deleted first and current last, as current marks the
    // end of the walk; next_arena is read before its arena is deleted.
    COMMON_STRING_GARBAGE_COLLECTED_HEAP<CHAR>* arena = current->next_arena;
    while (arena != current) {
        COMMON_STRING_GARBAGE_COLLECTED_HEAP<CHAR>* next = arena->next_arena;
        delete arena;
        arena = next;
    }
    delete current;
    current = nullptr;
}

template <typename CHAR>
void COMMON_STRING_GARBAGE_COLLECTED_HEAP_GROUP<CHAR>::add_arena()
{
    auto* arena = new COMMON_STRING_GARBAGE_COLLECTED_HEAP<CHAR>(this->family, arena_size, parent);
    // The new arena goes in behind current and becomes current. With A and B in the ring and B
    // current, adding C gives A, B, C, and C's successor is A, the one filled longest ago;
    // maintain() uses this successor when no more arenas may be added.
    if (current) {
        arena->next_arena = current->next_arena;
        current->next_arena = arena;
    }
    current = arena;
    ++arena_count;
}

template <typename CHAR>
COMMON_STRING_HEAP<CHAR>* COMMON_STRING_GARBAGE_COLLECTED_HEAP_GROUP<CHAR>::allocate_text(
    int32_t capacity, const CHAR* source, int32_t count, CHAR*& characters, int32_t& given_capacity)
{
    if (!current)
        add_arena();
    // The answer is the arena or the large heap, not the group, so records carry the number of
    // their arena and the group's own list stays empty. This is why the group's free_text() has
    // nothing to do.
    return current->allocate_text(capacity, source, count, characters, given_capacity);
}

template <typename CHAR>
void COMMON_STRING_GARBAGE_COLLECTED_HEAP_GROUP<CHAR>::free_text(CHAR*, int32_t)
{
}

template <typename CHAR>
void COMMON_STRING_GARBAGE_COLLECTED_HEAP_GROUP<CHAR>::maintain()
{
    if (!current || !current->is_full())
        return;

    // Compaction comes first because it wins room without moving texts to another heap. The young
    // group is built with a threshold and a limit of 2, so it does not get past this test; the old
    // group compacts from its second arena on.
    if (arena_count > compaction_threshold) {
        COMMON_STRING_GARBAGE_COLLECTED_HEAP<CHAR>* best = nullptr;
        int64_t best_amount = 0;
        int64_t sum = 0;
        COMMON_STRING_GARBAGE_COLLECTED_HEAP<CHAR>* arena = current;
        do {
            const int64_t amount = arena->get_reclaimable();
            sum += amount;
            if (!best || amount > best_amount) {
                best = arena;
                best_amount = amount;
            }
            arena = arena->next_arena;
        } while (arena != current);
        // Compacting must pay for its copying. With an arena size of 1000, a best arena with 251
        // to win back is enough; one with less qualifies only if it exceeds a scratch slot and the
        // ring as a whole has more than 2000 to win back.
        if (best_amount > arena_size / 4 || (best_amount > SCRATCH_SLOT_CAPACITY && sum > 2 * int64_t(arena_size))) {
            best->compact();
            // The compacted arena has room again, so new texts go there next.
            current = best;
            return;
        }
    }

    // At the limit the ring is reused: the successor is emptied into the parent if it is full and
    // then becomes current. With two arenas, filling B empties A, and filling A again empties B,
    // so texts released in the meantime are not copied to the parent at all.
    if (arena_count >= arena_limit && parent) {
        COMMON_STRING_GARBAGE_COLLECTED_HEAP<CHAR>* next = current->next_arena;
        if (next->is_full())
            next->maintain();
        current = next;
        return;
    }

    // Reached below the limit, or at any count when there is no parent to take the texts.
    add_arena();
}

// Tests the ring by address range; null means that no arena of this group holds the characters, as
// with a text passed on to the large heap.
template <typename CHAR>
COMMON_STRING_GARBAGE_COLLECTED_HEAP<CHAR>* COMMON_STRING_GARBAGE_COLLECTED_HEAP_GROUP<CHAR>::find_arena(
    const CHAR* characters) const
{
    if (!current)
        return nullptr;
    COMMON_STRING_GARBAGE_COLLECTED_HEAP<CHAR>* arena = current;
    do {
        if (arena->holds_characters(characters))
            return arena;
        arena = arena->next_arena;
    } while (arena != current);
    return nullptr;
}

// [SECTION] COMMON_STRING_INTERRED_HEAP

template <typename CHAR>
static int32_t node_bytes(int32_t count)
{
    using NODE = COMMON_STRING_TEXT_NODE<CHAR>;
    // Node and characters lie in one piece, with one unit added for the terminator. Rounding up
    // keeps the following allocation aligned: for a node of 32 bytes aligned to 8, five char16_t
    // need 32 + 12 = 44 bytes, which becomes 48.
    const int64_t bytes = int64_t(sizeof(NODE)) + (int64_t(count) + 1) * int64_t(sizeof(CHAR));
    const int64_t alignment = int64_t(alignof(NODE));
    return int32_t((bytes + alignment - 1) / alignment * alignment);
}

template <typename CHAR>
COMMON_STRING_INTERRED_HEAP<CHAR>::COMMON_STRING_INTERRED_HEAP(COMMON_STRING_FAMILY<CHAR>& family)
    : COMMON_STRING_HEAP<CHAR>(family)
{
    // Several records may point at the same characters, so writing through one would change the
    // others. unshare() and make_writable() look at this flag and move the record to a writable
    // heap first.
    this->read_only = true;
    buckets = static_cast<NODE**>(allocate_memory(sizeof(NODE*) * BUCKET_COUNT));
    for (int32_t i = 0; i < BUCKET_COUNT; ++i)
        buckets[i] = nullptr;
}

template <typename CHAR>
COMMON_STRING_INTERRED_HEAP<CHAR>::~COMMON_STRING_INTERRED_HEAP()
{
    // Must come before the buckets are released, because release_storage() still writes to them.
    release_storage();
    release_memory(buckets);
}

template <typename CHAR>
bool COMMON_STRING_INTERRED_HEAP<CHAR>::can_hold(int32_t count)
{
    // The length tests stand first so that node_bytes() sees only counts whose size fits its
    // 32-bit result.
    return count >= 0 && count <= MAXIMUM_STRING_LENGTH && node_bytes<CHAR>(count) <= BLOCK_ROOM;
}

// A block is the link to the previous block followed by the room.
template <typename CHAR>
void* COMMON_STRING_INTERRED_HEAP<CHAR>::allocate(int32_t bytes)
{
    const int32_t alignment = int32_t(alignof(NODE));
    const int64_t rounded = (int64_t(bytes) + alignment - 1) / alignment * alignment;
    if (bytes < 0 || rounded > BLOCK_ROOM)
        return nullptr;
    // When the rest of the block is too small it is abandoned and a new block begins. Single
    // allocations are not given back; release_storage() drops the blocks as a whole.
    if (!bump || rounded > block_end - bump) {
        auto* block = static_cast<unsigned char*>(allocate_memory(sizeof(unsigned char*) + size_t(BLOCK_ROOM)));
        memcpy(block, &block_start, sizeof block_start);
        block_start = block;
        bump = block + sizeof(unsigned char*);
        block_end = bump + BLOCK_ROOM;
    }
    void* place = bump;
    bump += rounded;
    return place;
}

template <typename CHAR>
int32_t COMMON_STRING_INTERRED_HEAP<CHAR>::count_blocks() const
{
    int32_t count = 0;
    for (unsigned char* block = block_start; block;) {
        ++count;
        // The address to read from is passed by value before memcpy overwrites block, so reading
        // the link into the pointer itself works.
        memcpy(&block, block, sizeof block);
    }
    return count;
}

// Frees the nodes, variant lists and variants together, so no record may still point into them;
// clear() moves its records out beforehand.
template <typename CHAR>
void COMMON_STRING_INTERRED_HEAP<CHAR>::release_storage()
{
    while (block_start) {
        unsigned char* previous = nullptr;
        // The link to the previous block lies inside the block, so it is read before the block is
        // released.
        memcpy(&previous, block_start, sizeof previous);
        release_memory(block_start);
        block_start = previous;
    }
    // A null bump makes the next allocate() start a new block. The buckets are emptied because
    // their nodes are gone, but the array keeps its grown size.
    block_end = nullptr;
    bump = nullptr;
    for (int32_t i = 0; i < bucket_count; ++i)
        buckets[i] = nullptr;
    node_count = 0;
}

template <typename CHAR>
void COMMON_STRING_INTERRED_HEAP<CHAR>::grow_buckets()
{
    const int32_t grown_count = bucket_count * 2;
    // The new array needs no clearing, as each pass ends by writing null into both of its chains.
    // Growing from 4 to 8 buckets, hash 6 leaves bucket 2 for 6 because its bit 4 is set, while
    // hash 2 stays in bucket 2.
    auto* grown = static_cast<NODE**>(allocate_memory(sizeof(NODE*) * size_t(grown_count)));
    // A chain splits into the bucket of the same number and the one
    // bucket_count further on; appending at each one's end keeps the order
    // in which a look-up meets the nodes.
    for (int32_t i = 0; i < bucket_count; ++i) {
        NODE** low_end = &grown[i];
        NODE** high_end = &grown[i + bucket_count];
        for (NODE* node = buckets[i]; node;) {
            NODE* next = node->next;
            // A reference to whichever end applies, so that moving it on below updates low_end or
            // high_end itself.
            NODE**& end = (node->hash & uint32_t(bucket_count)) ? high_end : low_end;
            *end = node;
            end = &node->next;
            node = next;
        }
        *low_end = nullptr;
        *high_end = nullptr;
    }
    release_memory(buckets);
    buckets = grown;
    bucket_count = grown_count;
}

template <typename CHAR>
typename COMMON_STRING_INTERRED_HEAP<CHAR>::NODE* COMMON_STRING_INTERRED_HEAP<CHAR>::find_node(
    const CHAR* text, int32_t count, uint32_t hash) const
{
    for (NODE* node = bucket_head(hash); node; node = node->next) {
        if (node->hash != hash || node->length != uint32_t(count))
            continue;
        // Equal hashes don't prove equal texts, so the characters decide. The test for 0 keeps a
        // null text of length 0 away from memcmp.
        if (count == 0 || memcmp(node->text(), text, size_t(count) * sizeof(CHAR)) == 0)
            return node;
    }
    return nullptr;
}

template <typename CHAR>
typename COMMON_STRING_INTERRED_HEAP<CHAR>::NODE* COMMON_STRING_INTERRED_HEAP<CHAR>::find_or_add(
    const CHAR* text, int32_t count)
{
    // Having passed this test the node fits a block, so the allocate() call below does not answer
    // null for its size.
    if (!can_hold(count))
        return nullptr;
    const uint32_t hash = string_hash(text, count);
    if (NODE* found = find_node(text, count, hash))
        return found;
    NODE* node = static_cast<NODE*>(allocate(node_bytes<CHAR>(count)));
    node->hash = hash;
    node->length = uint32_t(count);
    node->shared_representation = nullptr;
    node->variants = nullptr;
    store_text(node->text(), text, count);
    // Masking picks a valid bucket only while bucket_count is a power of two; doubling in
    // grow_buckets() preserves that.
    NODE*& head = buckets[hash & uint32_t(bucket_count - 1)];
    node->next = head;
    head = node;
    stored += count + 1;
    // Growth waits until the node is linked, so it is redistributed along with the others. It
    // starts once there are more nodes than buckets, which keeps the chains short.
    if (++node_count > bucket_count)
        grow_buckets();
    return node;
}

template <typename CHAR>
COMMON_STRING_HEAP<CHAR>* COMMON_STRING_INTERRED_HEAP<CHAR>::allocate_text(
    int32_t capacity, const CHAR* source, int32_t count, CHAR*& characters, int32_t& given_capacity)
{
    NODE* node = find_or_add(source, count);
    if (!node)
        return this->family.get_large_heap()->allocate_text(capacity, source, count, characters, given_capacity);
    // Counts each request, while stored grows only for a new text; the difference is what sharing
    // has saved.
    requested += count + 1;
    characters = node->text();
    // The requested capacity is dropped: the characters are read-only, so room to grow would be
    // wasted.
    given_capacity = count + 1;
    return this;
}

template <typename CHAR>
COMMON_STRING_HEAP<CHAR>* COMMON_STRING_INTERRED_HEAP<CHAR>::adopt_text(
    CHAR* text, int32_t count, CHAR*& characters, int32_t& given_capacity)
{
    // Nothing is copied. The text must be the characters of a node in this heap, because
    // register_record() steps back from them to the node.
    characters = text;
    given_capacity = count + 1;
    return this;
}

template <typename CHAR>
void COMMON_STRING_INTERRED_HEAP<CHAR>::free_text(CHAR*, int32_t capacity)
{
    // The node stays in the table after its last record has gone, ready for the next request for
    // the same text.
    freed += capacity;
}

template <typename CHAR>
void COMMON_STRING_INTERRED_HEAP<CHAR>::register_record(COMMON_STRING<CHAR>& record)
{
    COMMON_STRING_HEAP<CHAR>::register_record(record);
    // The node is reached through the characters pointer, so the record must have its characters
    // before it is registered. The first record over a node represents it; later ones leave that
    // unchanged.
    NODE* node = NODE::of(record.characters);
    if (!node->shared_representation)
        node->shared_representation = &record;
}

template <typename CHAR>
void COMMON_STRING_INTERRED_HEAP<CHAR>::unregister_record(COMMON_STRING<CHAR>& record)
{
    // The record must still point at its node here, which is why destroy() and move_to_heap()
    // unregister before they replace characters. When the representative leaves, the node has none
    // until another record is registered over it.
    NODE* node = NODE::of(record.characters);
    if (node->shared_representation == &record)
        node->shared_representation = nullptr;
    COMMON_STRING_HEAP<CHAR>::unregister_record(record);
}

// [SECTION] COMMON_STRING_DICTIONARY

template <typename CHAR>
COMMON_STRING_DICTIONARY<CHAR>::COMMON_STRING_DICTIONARY(
    COMMON_STRING_FAMILY<CHAR>& family, COMMON_STRING_HEAP<CHAR>* parent)
    : COMMON_STRING_INTERRED_HEAP<CHAR>(family), parent(parent)
{
}

template <typename CHAR>
COMMON_STRING_DICTIONARY<CHAR>::~COMMON_STRING_DICTIONARY() = default;

template <typename CHAR>
typename COMMON_STRING_DICTIONARY<CHAR>::NODE* COMMON_STRING_DICTIONARY<CHAR>::find(
    const CHAR* key, int32_t count) const
{
    if (count < 0)
        return nullptr;
    return this->find_node(key, count, string_hash(key, count));
}

template <typename CHAR>
typename COMMON_STRING_DICTIONARY<CHAR>::NODE* COMMON_STRING_DICTIONARY<CHAR>::find_c_string(
    const char* key, int32_t count) const
{
    if (count < 0)
        return nullptr;
    const uint32_t hash = string_hash(key, count);
    for (NODE* node = this->bucket_head(hash); node; node = node->next) {
        if (node->hash != hash || node->length != uint32_t(count))
            continue;
        const CHAR* text = node->text();
        int32_t i = 0;
        // Looks up an 8-bit key without widening it first. Both sides are taken as unsigned, so
        // the byte 0xE9 equals the unit U+00E9.
        while (i < count && uint32_t(std::make_unsigned_t<CHAR>(text[i])) == uint32_t(uint8_t(key[i])))
            ++i;
        if (i == count)
            return node;
    }
    return nullptr;
}

// The one record that represents a translation: made over the node's own
// characters the first time it is handed out, then shared.
template <typename CHAR>
typename COMMON_STRING_DICTIONARY<CHAR>::RECORD* COMMON_STRING_DICTIONARY<CHAR>::shared_record_of(NODE& node)
{
    // Either way the caller receives one reference: take() adds it to an existing record, and a
    // new record starts with a count of 1. The node itself holds no reference, so the record can
    // be destroyed once its users have released it.
    if (RECORD* shared = node.shared_representation) {
        COMMON_STRING_FAMILY<CHAR>::take(*shared);
        return shared;
    }
    // Registering the new record makes it the node's representation.
    return this->family.adopt_record(*this, node.text(), int32_t(node.length));
}

template <typename CHAR>
static COMMON_STRING_TEXT_NODE<CHAR>* chosen_variant(
    const COMMON_STRING_TEXT_NODE<CHAR>* key, uint32_t variant)
{
    // Keys and translations live in the same table; a node found here without a variant list was
    // added only as a translation, and counts as not translated.
    if (!key || !key->variants || key->variants->count <= 0)
        return nullptr;
    const COMMON_STRING_VARIANT_LIST* list = key->variants;
    // Any number selects a variant by wrapping round: with three variants, 7 gives index 1, the
    // second one.
    const uint32_t index = variant % uint32_t(list->count);
    const COMMON_STRING_VARIANT* chosen = list->first;
    for (uint32_t i = 0; i < index && chosen; ++i)
        chosen = chosen->next;
    return chosen ? static_cast<COMMON_STRING_TEXT_NODE<CHAR>*>(chosen->text_node) : nullptr;
}

template <typename CHAR>
typename COMMON_STRING_DICTIONARY<CHAR>::RECORD* COMMON_STRING_DICTIONARY<CHAR>::translate(
    const CHAR* text, int32_t count, uint32_t variant)
{
    if (count < 0)
        count = 0;
    // Cut before the look-up, so that the search and the untranslated copy below work on the same
    // characters. The limit keeps the length within the record's 16-bit field.
    if (count > MAXIMUM_STRING_LENGTH)
        count = MAXIMUM_STRING_LENGTH;
    if (NODE* chosen = chosen_variant(find(text, count), variant))
        return shared_record_of(*chosen);
    return this->family.create_record(text, count);
}

template <typename CHAR>
typename COMMON_STRING_DICTIONARY<CHAR>::RECORD* COMMON_STRING_DICTIONARY<CHAR>::translate_c_string(
    const char* text, int32_t count, uint32_t variant)
{
    if (count < 0)
        count = 0;
    if (count > MAXIMUM_STRING_LENGTH)
        count = MAXIMUM_STRING_LENGTH;
    if (NODE* chosen = chosen_variant(find_c_string(text, count), variant))
        return shared_record_of(*chosen);
    // create_record() copies only from CHAR text, so an empty record with room for count
    // characters is made and filled here. Length and terminator must then be set by hand. New
    // records land in writable heaps, so writing directly is allowed.
    RECORD* record = this->family.create_record(nullptr, 0, count + 1);
    if constexpr (sizeof(CHAR) == 1)
        move_characters(record->characters, text, count);
    else
        string_widen_chars(record->characters, text, count);
    record->length = uint16_t(count);
    record->characters[count] = CHAR(0);
    return record;
}

template <typename CHAR>
COMMON_STRING_VARIANT_LIST* COMMON_STRING_DICTIONARY<CHAR>::add_key(const CHAR* text, int32_t count)
{
    NODE* node = this->find_or_add(text, count);
    if (!node)
        return nullptr;
    auto* list = static_cast<COMMON_STRING_VARIANT_LIST*>(this->allocate(int32_t(sizeof(COMMON_STRING_VARIANT_LIST))));
    list->count = 0;
    list->first = nullptr;
    list->last = nullptr;
    // Adding a key again replaces its list with an empty one, and its former variants are no
    // longer found. The list lives in the heap's blocks and goes with them.
    node->variants = list;
    return list;
}

template <typename CHAR>
void COMMON_STRING_DICTIONARY<CHAR>::add_variant(
    COMMON_STRING_VARIANT_LIST* list, const CHAR* text, int32_t count, int32_t string_id)
{
    // Accepting null lets a caller pass on the result of add_key() for a key that did not fit.
    if (!list)
        return;
    NODE* node = this->find_or_add(text, count);
    // A translation that can't be stored is left out without being counted, so count still matches
    // the chain that chosen_variant() walks.
    if (!node)
        return;
    auto* variant = static_cast<COMMON_STRING_VARIANT*>(this->allocate(int32_t(sizeof(COMMON_STRING_VARIANT))));
    variant->text_node = node;
    variant->string_id = string_id;
    variant->next = nullptr;
    // Appending keeps the variants in the order they were added, which is the order their indexes
    // refer to.
    if (list->last)
        list->last->next = variant;
    else
        list->first = variant;
    list->last = variant;
    ++list->count;
}

// Unlike the choice made for translate(), the index does not wrap: one past the last variant gives
// null, so a caller can step through the list until then.
template <typename CHAR>
const typename COMMON_STRING_DICTIONARY<CHAR>::NODE* COMMON_STRING_DICTIONARY<CHAR>::get_variant_node(
    const COMMON_STRING_VARIANT_LIST* list, int32_t index)
{
    if (!list || index < 0)
        return nullptr;
    const COMMON_STRING_VARIANT* variant = list->first;
    for (int32_t i = 0; i < index && variant; ++i)
        variant = variant->next;
    return variant ? static_cast<const NODE*>(variant->text_node) : nullptr;
}

// Texts handed out under the old language are still shown (a label, a
// cached title): they move out before the storage under them goes. Moving
// unregisters each record, so the loop ends.
template <typename CHAR>
void COMMON_STRING_DICTIONARY<CHAR>::clear()
{
    while (RECORD* record = this->first_record) {
        this->family.move_to_heap(*record, *parent, record->length + 1);
        parent->maintain();
    }
    // The moves had to read the nodes to clear their representative, so the storage goes only
    // after the list is empty.
    this->release_storage();
}

// [SECTION] COMMON_STRING_FAMILY

template <typename CHAR>
void* COMMON_STRING_FAMILY<CHAR>::operator new(size_t size)
{
    return allocate_memory(size);
}

template <typename CHAR>
void COMMON_STRING_FAMILY<CHAR>::operator delete(void* block)
{
    release_memory(block);
}

template <typename CHAR>
COMMON_STRING_FAMILY<CHAR>::COMMON_STRING_FAMILY()
{
    // Built in place on allocated memory, so the destructor calls ~OBJECT_POOL() itself before
    // releasing the block. Records come unzeroed, and create_record() and adopt_record() therefore
    // set their fields one by one.
    record_pool = new (allocate_memory(sizeof(OBJECT_POOL))) OBJECT_POOL("COMMON_STRING");
    record_pool->init(1024, int32_t(sizeof(RECORD)), /*zero_on_allocate=*/false);

    // Parents are built before the heaps that pass texts to them. Short texts move from scratch
    // slots to the young group, then to the old group; with its limit of 999999 arenas the old
    // group practically adds or compacts arenas instead of emptying them into the interned heap.
    // The empty record comes last because creating it needs the scratch heap.
    large_heap = new COMMON_STRING_MALLOC_HEAP<CHAR>(*this);
    interned_heap = new COMMON_STRING_INTERRED_HEAP<CHAR>(*this);
    old_group = new COMMON_STRING_GARBAGE_COLLECTED_HEAP_GROUP<CHAR>(*this, OLD_ARENA_SIZE, 1, 999999, interned_heap);
    young_group = new COMMON_STRING_GARBAGE_COLLECTED_HEAP_GROUP<CHAR>(*this, YOUNG_ARENA_SIZE, 2, 2, old_group);
    small_heap = new COMMON_STRING_SCRATCH_HEAP<CHAR>(*this, young_group);
    dictionary = new COMMON_STRING_DICTIONARY<CHAR>(*this, young_group);
    empty_record = create_record(nullptr, 0);
}

template <typename CHAR>
COMMON_STRING_FAMILY<CHAR>::~COMMON_STRING_FAMILY()
{
    // The heaps go first, since the empty record has to be returned to a pool that still exists.
    tear_down();
    record_pool->~OBJECT_POOL();
    release_memory(record_pool);
    release_memory(heaps);
}

template <typename CHAR>
void COMMON_STRING_FAMILY<CHAR>::tear_down()
{
    if (!is_alive())
        return;
    // Released while its heap is still there to take back the slot and unlink the record; after
    // the deletions below heap_of() would find nothing.
    if (empty_record) {
        if (HEAP* heap = heap_of(*empty_record)) {
            heap->free_text(empty_record->characters, empty_record->capacity);
            heap->unregister_record(*empty_record);
        }
        empty_record->characters = nullptr;
        record_pool->free(empty_record);
        empty_record = nullptr;
    }
    delete large_heap;
    large_heap = nullptr;
    delete interned_heap;
    interned_heap = nullptr;
    delete old_group;
    old_group = nullptr;
    delete young_group;
    young_group = nullptr;
    delete small_heap;
    small_heap = nullptr;
    delete dictionary;
    dictionary = nullptr;
}

// Heaps are never removed from the registry; a deleted heap leaves an empty
// entry, so a record left behind in it finds no heap instead of a dangling
// one.
template <typename CHAR>
uint16_t COMMON_STRING_FAMILY<CHAR>::add_heap(HEAP& heap)
{
    // NO_HEAP marks a record without a heap, so it must not be given out as a number.
    assert(heap_count < NO_HEAP && "heap numbers are 16-bit");
    // The table may move when it grows, so heaps are to be looked up by number and not by the
    // address of an entry. It grows by one entry, as heaps are added rarely: the fixed ones and
    // then one per arena.
    heaps = static_cast<HEAP**>(realloc_with_retry(heaps, sizeof(HEAP*) * (size_t(heap_count) + 1)));
    heaps[heap_count] = &heap;
    return heap_count++;
}

template <typename CHAR>
void COMMON_STRING_FAMILY<CHAR>::forget_heap(uint16_t number)
{
    if (number < heap_count)
        heaps[number] = nullptr;
}

template <typename CHAR>
typename COMMON_STRING_FAMILY<CHAR>::HEAP* COMMON_STRING_FAMILY<CHAR>::heap_for_capacity(int32_t capacity) const
{
    // The capacity includes the terminator, so the longest text for a scratch slot has
    // SCRATCH_SLOT_CAPACITY - 1 characters.
    if (capacity > SCRATCH_SLOT_CAPACITY)
        return large_heap;
    return small_heap;
}

template <typename CHAR>
typename COMMON_STRING_FAMILY<CHAR>::RECORD* COMMON_STRING_FAMILY<CHAR>::create_record(
    const CHAR* source, int32_t n, int32_t capacity)
{
    assert(is_alive() && "no text is made after the string heaps are torn down");
    assert(n >= 0 && n <= MAXIMUM_STRING_LENGTH);
    // Whatever was asked for, there is room for the n characters and the terminator.
    if (capacity <= n)
        capacity = n + 1;
    RECORD* record = static_cast<RECORD*>(record_pool->allocate());
    CHAR* characters = nullptr;
    int32_t given_capacity = 0;
    HEAP* holder = heap_for_capacity(capacity)->allocate_text(capacity, source, n, characters, given_capacity);
    // This one reference belongs to the caller.
    record->reference_count = 1;
    record->heap_number = NO_HEAP;
    record->length = uint16_t(n);
    record->capacity = given_capacity;
    record->characters = characters;
    record->next = nullptr;
    record->back_link = nullptr;
    // Registers with the heap that supplied the characters, which need not be the one chosen
    // above; its number is what later leads free_text() to the right place.
    holder->register_record(*record);
    return record;
}

template <typename CHAR>
typename COMMON_STRING_FAMILY<CHAR>::RECORD* COMMON_STRING_FAMILY<CHAR>::adopt_record(
    HEAP& heap, CHAR* characters, int32_t n)
{
    CHAR* given = nullptr;
    int32_t given_capacity = 0;
    HEAP* holder = heap.adopt_text(characters, n, given, given_capacity);
    // Tested before a record is taken from the pool, so a refusal leaves nothing to give back.
    if (!holder)
        return nullptr;
    RECORD* record = static_cast<RECORD*>(record_pool->allocate());
    record->reference_count = 1;
    record->heap_number = NO_HEAP;
    record->length = uint16_t(n);
    record->capacity = given_capacity;
    record->characters = given;
    record->next = nullptr;
    record->back_link = nullptr;
    holder->register_record(*record);
    return record;
}

template <typename CHAR>
void COMMON_STRING_FAMILY<CHAR>::destroy(RECORD& record)
{
    // Once the heaps are torn down no heap is found, and only the record goes back to the pool.
    // Otherwise the characters pointer must stay valid until unregister_record() has run.
    if (HEAP* heap = heap_of(record)) {
        heap->free_text(record.characters, record.capacity);
        heap->unregister_record(record);
    }
    record.characters = nullptr;
    record_pool->free(&record);
}

// A text that outgrows its room in the large heap gets half as much again
// as it needs: a text built one unit at a time past the scratch slots would
// otherwise be copied whole on every append. Smaller texts take exactly
// what they need; the scratch slots have room to spare anyway.
template <typename CHAR>
static int32_t growth_capacity(const COMMON_STRING<CHAR>& record, int32_t n)
{
    const int32_t needed = n + 1;
    if (needed <= SCRATCH_SLOT_CAPACITY || needed <= int32_t(record.capacity))
        return needed;
    // A text growing to 999 characters outside the slots needs 1000 and gets 1500, so appending
    // one at a time copies it again only at 1500 characters. The result is capped at the longest
    // text plus its terminator.
    const int64_t roomy = int64_t(needed) + needed / 2;
    return int32_t(roomy < MAXIMUM_STRING_LENGTH + 1 ? roomy : MAXIMUM_STRING_LENGTH + 1);
}

template <typename CHAR>
typename COMMON_STRING_FAMILY<CHAR>::RECORD* COMMON_STRING_FAMILY<CHAR>::unshare(RECORD& record, int32_t n)
{
    assert(n >= 0 && n <= MAXIMUM_STRING_LENGTH);
    // A sole owner may change the record itself, so it comes back with the same address. It stays
    // in place if its heap is writable and n characters plus terminator fit; otherwise it moves,
    // and a text longer than n is cut to n by the move.
    if (record.reference_count == 1) {
        HEAP* heap = heap_of(record);
        if (heap && !heap->is_read_only() && n < record.capacity) {
            heap->touch(record);
            return &record;
        }
        move_to_heap(record, *heap_for_capacity(n + 1), growth_capacity(record, n));
        return &record;
    }
    // Others still use the record, so the caller gets a copy of at most n characters and gives up
    // its reference to the old one. The caller must go on with the returned record.
    RECORD* fresh = create_record(record.characters, smaller(record.length, n), n + 1);
    release(record);
    return fresh;
}

template <typename CHAR>
typename COMMON_STRING_FAMILY<CHAR>::RECORD* COMMON_STRING_FAMILY<CHAR>::make_writable(RECORD& record, int32_t n)
{
    HEAP* heap = heap_of(record);
    // Unlike unshare(), this ignores the reference count, so other holders of the record see the
    // changes. For a record already in a writable heap n has no effect and the capacity stays as
    // it is.
    if (!heap || heap->is_read_only()) {
        move_to_heap(record, *heap_for_capacity(n + 1), n + 1);
        return &record;
    }
    heap->touch(record);
    return &record;
}

// The old characters are given back only after the new heap has copied
// them.
template <typename CHAR>
void COMMON_STRING_FAMILY<CHAR>::move_to_heap(RECORD& record, HEAP& target, int32_t capacity)
{
    HEAP* old_heap = heap_of(record);
    CHAR* old_characters = record.characters;
    const int32_t old_capacity = record.capacity;
    // Comes first because the record has only one pair of links, and because the interned heap
    // finds the node through the old characters.
    if (old_heap)
        old_heap->unregister_record(record);
    // A smaller capacity shortens the text: length 9 moved into capacity 6 keeps 5 characters and
    // the terminator.
    const int32_t kept = smaller(record.length, capacity - 1);
    CHAR* characters = nullptr;
    int32_t given_capacity = 0;
    HEAP* holder = target.allocate_text(capacity, old_characters, kept, characters, given_capacity);
    record.characters = characters;
    record.capacity = given_capacity;
    record.length = uint16_t(kept);
    holder->register_record(record);
    if (old_heap)
        old_heap->free_text(old_characters, old_capacity);
}

template <typename CHAR>
typename COMMON_STRING_FAMILY<CHAR>::RECORD* COMMON_STRING_FAMILY<CHAR>::intern(RECORD& record)
{
    if (record.length == 0)
        return &record;
    // A text in the interned heap or the dictionary already shares its characters, so it stays
    // where it is.
    const HEAP* heap = heap_of(record);
    if (heap && heap->is_read_only())
        return &record;
    if (!COMMON_STRING_INTERRED_HEAP<CHAR>::can_hold(record.length))
        return &record;
    move_to_heap(record, *interned_heap, record.length + 1);
    // The step back to the node below is valid only for characters held by the interned heap.
    if (heap_of(record) != interned_heap)
        return &record;
    RECORD* shared = COMMON_STRING_TEXT_NODE<CHAR>::of(record.characters)->shared_representation;
    // If no record stood for this text before, registering this one during the move made it the
    // representative, and there is nothing to merge.
    if (!shared || shared == &record)
        return &record;
    // The caller's reference passes from its own record to the shared one, so equal interned texts
    // end up as the same record. The caller must use the returned record, as its old one may be
    // gone.
    take(*shared);
    release(record);
    return shared;
}

// [SECTION] The program's families

COMMON_STRING_FAMILY<char16_t>* wide_string_family = nullptr;
COMMON_STRING_FAMILY<char>* byte_string_family = nullptr;

// Never deleted: texts may be released by destructors that run after every
// other clean-up, and the family must still be there to say it is dead.
COMMON_STRING_FAMILY<char16_t>& build_wide_string_family()
{
    if (!wide_string_family)
        wide_string_family = new COMMON_STRING_FAMILY<char16_t>();
    return *wide_string_family;
}

COMMON_STRING_FAMILY<char>& build_byte_string_family()
{
    if (!byte_string_family)
        byte_string_family = new COMMON_STRING_FAMILY<char>();
    return *byte_string_family;
}

// Empties only the families that were built; one that was not used is not created just to be torn
// down.
void tear_down_string_families()
{
    if (byte_string_family)
        byte_string_family->tear_down();
    if (wide_string_family)
        wide_string_family->tear_down();
}

// The member templates are defined in this file, so other files can link only against the forms
// instantiated here. A further character type, or a new heap class, needs its own lines.
template struct COMMON_STRING<char>;
template struct COMMON_STRING<char16_t>;
template class COMMON_STRING_HEAP<char>;
template class COMMON_STRING_HEAP<char16_t>;
template class COMMON_STRING_MALLOC_HEAP<char>;
template class COMMON_STRING_MALLOC_HEAP<char16_t>;
template class COMMON_STRING_SCRATCH_HEAP<char>;
template class COMMON_STRING_SCRATCH_HEAP<char16_t>;
template class COMMON_STRING_GARBAGE_COLLECTED_HEAP<char>;
template class COMMON_STRING_GARBAGE_COLLECTED_HEAP<char16_t>;
template class COMMON_STRING_GARBAGE_COLLECTED_HEAP_GROUP<char>;
template class COMMON_STRING_GARBAGE_COLLECTED_HEAP_GROUP<char16_t>;
template class COMMON_STRING_INTERRED_HEAP<char>;
template class COMMON_STRING_INTERRED_HEAP<char16_t>;
template class COMMON_STRING_DICTIONARY<char>;
template class COMMON_STRING_DICTIONARY<char16_t>;
template class COMMON_STRING_FAMILY<char>;
template class COMMON_STRING_FAMILY<char16_t>;
