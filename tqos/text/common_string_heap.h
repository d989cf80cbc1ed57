#pragma once
#include "tqos/text/forward.h"

#include <cstddef>
#include <cstdint>

class OBJECT_POOL;

// Where the characters of every shared text live.
//
// Index:
//   [SECTION] Limits
//   [SECTION] COMMON_STRING: the shared representation record
//   [SECTION] COMMON_STRING_HEAP: the interface every heap keeps
//   [SECTION] Heap kinds
//   [SECTION] COMMON_STRING_FAMILY: the heaps of one character width
//
// A text is born in one of five fixed scratch slots. The slots are a
// least-recently-used list: when the last one is taken, the oldest text moves
// on to an arena of the young group, and from there (when the group's arenas
// run full) to an arena of the old group, which compacts its arenas in place.
// A text that is read from a file, or asked to, is interned: stored once per
// distinct content in a read-only heap that never frees. Texts longer than a
// scratch slot go straight to the large heap, one block each.
//
//   create ──► scratch (5 slots) ──evict──► young group (2 arenas of 64K)
//                                               │ evacuate
//                                               ▼
//                   interned ◄──evacuate── old group (arenas of 32K, compacted)
//
// Two families are built the same way: UTF-16 (char16_t), used by STRING, and
// 8-bit (char), used for the markup expander's 8-bit scratch texts. Sizes
// count characters of the family's width.
//
// Cost model: creating, changing and dropping a short text touches only the
// scratch slots. Arenas are bump-allocated and reclaimed only by compaction
// or by evacuating their survivors; nothing but the large heap frees one
// record's storage at a time. Records themselves never move, so a holder may
// keep a record pointer while its characters move between heaps; nobody may
// keep a character pointer across a call that can change or create a text.

// [SECTION] Limits

// The largest text: lengths are 16-bit. An operation that would make a text
// longer keeps its first 65535 characters.
inline constexpr int32_t MAXIMUM_STRING_LENGTH = 65535;
// A record whose count reaches this is shared for good: never counted again
// and never freed.
inline constexpr uint16_t STICKY_REFERENCE_COUNT = 65535;
// The heap number of a record that lies in no heap.
inline constexpr uint16_t NO_HEAP = 65535;
// Capacities above this go to the large heap; at most this to the scratch
// slots.
inline constexpr int32_t SCRATCH_SLOT_CAPACITY = 2048;

// [SECTION] COMMON_STRING

// One per distinct live text. Records come from the family's pool and are
// filled completely when created. Invariants while live: length < capacity,
// characters[length] == 0, characters never null. A text may hold zero units
// of its own.
template <typename CHAR>
struct COMMON_STRING {
    uint16_t reference_count;
    uint16_t heap_number;
    uint16_t length;
    // Characters the storage holds, terminator included. Wider than the
    // length because a text of 65535 characters needs 65536.
    int32_t capacity;
    CHAR* characters;
    // The owning heap's list of its records.
    COMMON_STRING* next;
    COMMON_STRING** back_link;

    bool is_shared() const { return reference_count != 1; }
    bool is_sticky() const { return reference_count == STICKY_REFERENCE_COUNT; }
    // Whether `pointer` lies inside this record's storage: a source that
    // does must be read before the record is changed or moved.
    bool holds(const CHAR* pointer) const
    {
        const uintptr_t offset = reinterpret_cast<uintptr_t>(pointer) - reinterpret_cast<uintptr_t>(characters);
        return offset / sizeof(CHAR) < uintptr_t(capacity);
    }

    // Searches over the text (members of the set are bytes, compared with
    // the characters as 0..255). Forward searches answer the length when
    // nothing is found, backward searches -1.
    int32_t find_char(int32_t start, CHAR character) const;
    // `start` is below the length; a negative start answers -1.
    int32_t find_last_char(int32_t start, CHAR character) const;
    int32_t find_first_of(int32_t start, const char* set) const;
    int32_t find_first_not_of(int32_t start, const char* set) const;
    int32_t find_last_not_of(int32_t start, const char* set) const;
};

// [SECTION] COMMON_STRING_HEAP

// The interface of every heap. A heap keeps the list of the records whose
// characters it holds, so that it can move them; the list runs from the
// least to the most recently registered (or touched) record.
template <typename CHAR>
class COMMON_STRING_HEAP {
public:
    using RECORD = COMMON_STRING<CHAR>;
    using FAMILY = COMMON_STRING_FAMILY<CHAR>;

    // Joins the family's registry, which gives the heap its number.
    explicit COMMON_STRING_HEAP(FAMILY& family);
    COMMON_STRING_HEAP(const COMMON_STRING_HEAP&) = delete;
    COMMON_STRING_HEAP& operator=(const COMMON_STRING_HEAP&) = delete;
    virtual ~COMMON_STRING_HEAP();

    // Heaps come from the system's allocator, like everything else.
    static void* operator new(size_t size);
    static void operator delete(void* block);

    virtual bool is_full() const;
    virtual void maintain();
    virtual void compact();
    // Stores `count` characters of `source` and a terminator in storage for
    // at least `capacity` characters. Answers the heap that holds them (a
    // heap may hand the job on) and sets the place and the capacity given.
    virtual COMMON_STRING_HEAP* allocate_text(
        int32_t capacity, const CHAR* source, int32_t count, CHAR*& characters, int32_t& given_capacity)
        = 0;
    // Lets a record point at characters that already lie in this heap.
    // Answers null when the heap cannot.
    virtual COMMON_STRING_HEAP* adopt_text(CHAR* text, int32_t count, CHAR*& characters, int32_t& given_capacity);
    virtual void free_text(CHAR* characters, int32_t capacity) = 0;
    // The record was used (changed in place).
    virtual void touch(RECORD& record);
    virtual void unregister_record(RECORD& record);
    virtual void register_record(RECORD& record);

    bool is_read_only() const { return read_only; }
    uint16_t get_heap_number() const { return heap_number; }
    FAMILY& get_family() const { return family; }
    RECORD* get_first_record() const { return first_record; }
    int32_t count_records() const;

protected:
    FAMILY& family;
    RECORD* first_record = nullptr;
    RECORD** last_link = &first_record;
    bool read_only = false;
    uint16_t heap_number = NO_HEAP;
};

// [SECTION] Heap kinds

// One block of exactly the asked capacity per text.
template <typename CHAR>
class COMMON_STRING_MALLOC_HEAP final : public COMMON_STRING_HEAP<CHAR> {
public:
    using COMMON_STRING_HEAP<CHAR>::COMMON_STRING_HEAP;
    ~COMMON_STRING_MALLOC_HEAP() override;

    COMMON_STRING_HEAP<CHAR>* allocate_text(
        int32_t capacity, const CHAR* source, int32_t count, CHAR*& characters, int32_t& given_capacity) override;
    void free_text(CHAR* characters, int32_t capacity) override;

    int64_t get_allocated() const { return allocated; }
    int64_t get_freed() const { return freed; }
    int64_t get_live() const { return live; }

private:
    int64_t allocated = 0;
    int64_t freed = 0;
    int64_t live = 0;
};

// Five slots of 2048 characters. Every text gets a whole slot, so changing a
// short text in place never needs room. maintain keeps one slot free by
// moving the least recently used text to the parent.
template <typename CHAR>
class COMMON_STRING_SCRATCH_HEAP final : public COMMON_STRING_HEAP<CHAR> {
public:
    static constexpr int32_t SLOT_COUNT = 5;

    COMMON_STRING_SCRATCH_HEAP(COMMON_STRING_FAMILY<CHAR>& family, COMMON_STRING_HEAP<CHAR>* parent);
    ~COMMON_STRING_SCRATCH_HEAP() override;

    bool is_full() const override { return free_slots == 0; }
    void maintain() override;
    // With no free slot (maintain did not run) or for a capacity above a
    // slot, the text goes to the parent or the large heap instead.
    COMMON_STRING_HEAP<CHAR>* allocate_text(
        int32_t capacity, const CHAR* source, int32_t count, CHAR*& characters, int32_t& given_capacity) override;
    void free_text(CHAR* characters, int32_t capacity) override;
    void touch(COMMON_STRING<CHAR>& record) override;

    int32_t get_free_slots() const { return free_slots; }
    int64_t get_allocated() const { return allocated; }
    int64_t get_freed() const { return freed; }

private:
    struct SLOT {
        bool busy;
        CHAR characters[SCRATCH_SLOT_CAPACITY];
    };

    SLOT slots[SLOT_COUNT];
    int32_t free_slots = SLOT_COUNT;
    int64_t allocated = 0;
    int64_t freed = 0;
    COMMON_STRING_HEAP<CHAR>* parent;
};

// An arena: one block, bump-allocated. Freeing only counts; the room comes
// back by compaction (survivors slid down in list order, which is address
// order) or by evacuation (survivors moved to the parent).
template <typename CHAR>
class COMMON_STRING_GARBAGE_COLLECTED_HEAP final : public COMMON_STRING_HEAP<CHAR> {
public:
    COMMON_STRING_GARBAGE_COLLECTED_HEAP(
        COMMON_STRING_FAMILY<CHAR>& family, int32_t size, COMMON_STRING_HEAP<CHAR>* parent);
    ~COMMON_STRING_GARBAGE_COLLECTED_HEAP() override;

    // Fewer than a scratch slot's worth of characters left.
    bool is_full() const override { return next_free > fill_threshold; }
    // Evacuation: when full, every record moves to the parent.
    void maintain() override;
    void compact() override;
    // The group keeps a slot's worth of room, but a text that does not fit
    // what is left goes to the large heap rather than past the end.
    COMMON_STRING_HEAP<CHAR>* allocate_text(
        int32_t capacity, const CHAR* source, int32_t count, CHAR*& characters, int32_t& given_capacity) override;
    void free_text(CHAR* characters, int32_t capacity) override;

    // Room compaction would give back: everything but the live texts.
    int64_t get_reclaimable() const { return size - allocated + freed; }
    int64_t get_allocated() const { return allocated; }
    int64_t get_freed() const { return freed; }
    int64_t get_live() const { return live; }
    int32_t get_size() const { return size; }
    int32_t get_used() const { return int32_t(next_free - storage_start); }
    bool holds_characters(const CHAR* characters) const
    {
        return characters >= storage_start && characters < storage_end;
    }
    COMMON_STRING_GARBAGE_COLLECTED_HEAP* get_next_arena() const { return next_arena; }

private:
    friend class COMMON_STRING_GARBAGE_COLLECTED_HEAP_GROUP<CHAR>;

    int64_t allocated = 0;
    int64_t freed = 0;
    int64_t live = 0;
    CHAR* storage_start;
    CHAR* storage_end;
    CHAR* fill_threshold;
    CHAR* next_free;
    int32_t size;
    COMMON_STRING_GARBAGE_COLLECTED_HEAP* next_arena = this;
    COMMON_STRING_HEAP<CHAR>* parent;
};

// A ring of arenas and the decision, after every text moved in, whether to
// compact one, move on to the next or grow the ring. Records register with
// the arenas, never with the group.
template <typename CHAR>
class COMMON_STRING_GARBAGE_COLLECTED_HEAP_GROUP final : public COMMON_STRING_HEAP<CHAR> {
public:
    // Compaction is tried once there are more than `compaction_threshold`
    // arenas; at `arena_limit` arenas (with a parent) the ring stops growing
    // and its full arenas are evacuated instead.
    COMMON_STRING_GARBAGE_COLLECTED_HEAP_GROUP(COMMON_STRING_FAMILY<CHAR>& family, int32_t arena_size,
        int32_t compaction_threshold, int32_t arena_limit, COMMON_STRING_HEAP<CHAR>* parent);
    ~COMMON_STRING_GARBAGE_COLLECTED_HEAP_GROUP() override;

    void maintain() override;
    COMMON_STRING_HEAP<CHAR>* allocate_text(
        int32_t capacity, const CHAR* source, int32_t count, CHAR*& characters, int32_t& given_capacity) override;
    void free_text(CHAR* characters, int32_t capacity) override;

    COMMON_STRING_GARBAGE_COLLECTED_HEAP<CHAR>* get_current_arena() const { return current; }
    int32_t get_arena_count() const { return arena_count; }
    int32_t get_arena_size() const { return arena_size; }
    // The arena whose storage holds the characters, or null.
    COMMON_STRING_GARBAGE_COLLECTED_HEAP<CHAR>* find_arena(const CHAR* characters) const;

private:
    void add_arena();

    COMMON_STRING_GARBAGE_COLLECTED_HEAP<CHAR>* current = nullptr;
    int32_t arena_count = 0;
    int32_t compaction_threshold;
    int32_t arena_limit;
    int32_t arena_size;
    COMMON_STRING_HEAP<CHAR>* parent;
};

// The unit of storage of an interned heap. The text follows the header
// directly, so the node of a record is found from its character pointer.
template <typename CHAR>
struct COMMON_STRING_TEXT_NODE {
    uint32_t hash;
    // Kept so that a lookup never reads past a shorter node's text when the
    // texts hold zero units of their own.
    uint32_t length;
    COMMON_STRING_TEXT_NODE* next;
    // The record that represents this text, or null.
    COMMON_STRING<CHAR>* shared_representation;
    // Translations of this text; only the dictionary sets it.
    COMMON_STRING_VARIANT_LIST* variants;

    CHAR* text() { return reinterpret_cast<CHAR*>(this + 1); }
    const CHAR* text() const { return reinterpret_cast<const CHAR*>(this + 1); }
    static COMMON_STRING_TEXT_NODE* of(CHAR* characters)
    {
        return reinterpret_cast<COMMON_STRING_TEXT_NODE*>(characters) - 1;
    }
};

// Each distinct text stored once, read-only, never freed. Nodes are carved
// from 32768-byte blocks, so a text whose node would not fit one block is not
// interned: it goes to the large heap instead (can_hold). The buckets start
// at BUCKET_COUNT and double whenever the nodes outnumber them, so that a
// look-up walks a chain of about one node however many texts a large
// database brings: each node it passes is a wait on memory.
template <typename CHAR>
class COMMON_STRING_INTERRED_HEAP : public COMMON_STRING_HEAP<CHAR> {
public:
    using NODE = COMMON_STRING_TEXT_NODE<CHAR>;
    static constexpr int32_t BUCKET_COUNT = 8192;
    static constexpr int32_t BLOCK_ROOM = 32768;

    explicit COMMON_STRING_INTERRED_HEAP(COMMON_STRING_FAMILY<CHAR>& family);
    ~COMMON_STRING_INTERRED_HEAP() override;

    COMMON_STRING_HEAP<CHAR>* allocate_text(
        int32_t capacity, const CHAR* source, int32_t count, CHAR*& characters, int32_t& given_capacity) override;
    COMMON_STRING_HEAP<CHAR>* adopt_text(
        CHAR* text, int32_t count, CHAR*& characters, int32_t& given_capacity) override;
    void free_text(CHAR* characters, int32_t capacity) override;
    void register_record(COMMON_STRING<CHAR>& record) override;
    void unregister_record(COMMON_STRING<CHAR>& record) override;

    // Whether a text of this length fits one node.
    static bool can_hold(int32_t count);
    // The node of the text, added when missing; null when it cannot be held.
    NODE* find_or_add(const CHAR* text, int32_t count);
    // `bytes` from the block area, aligned for a node; null above one
    // block's room.
    void* allocate(int32_t bytes);

    int64_t get_requested() const { return requested; }
    int64_t get_freed() const { return freed; }
    int64_t get_stored() const { return stored; }
    int32_t count_blocks() const;

protected:
    NODE* find_node(const CHAR* text, int32_t count, uint32_t hash) const;
    NODE* bucket_head(uint32_t hash) const { return buckets[hash & uint32_t(bucket_count - 1)]; }
    // Frees every block and empties the buckets (the dictionary's clear).
    void release_storage();

private:
    // Twice as many buckets, each chain keeping its order.
    void grow_buckets();

    NODE** buckets;
    int32_t bucket_count = BUCKET_COUNT;
    int32_t node_count = 0;
    unsigned char* block_start = nullptr;
    unsigned char* block_end = nullptr;
    unsigned char* bump = nullptr;
    int64_t requested = 0;
    int64_t freed = 0;
    int64_t stored = 0;
};

// One translation of a key: the node of the translated text (a node of the
// dictionary that holds the list, of the dictionary's character width) and
// the number the language file stores with it.
struct COMMON_STRING_VARIANT {
    void* text_node;
    int32_t string_id;
    COMMON_STRING_VARIANT* next;
};

// The translations of one key, in the order they were added. `last` makes
// adding one cheap; the list is never shortened.
struct COMMON_STRING_VARIANT_LIST {
    int32_t count;
    COMMON_STRING_VARIANT* first;
    COMMON_STRING_VARIANT* last;
};

// The translation table's text store: an interned heap whose nodes also
// carry translations, with a parent heap that takes over the texts still
// held when the table is emptied.
//
// Keys, translations, lists and variants all live in the block storage, so
// nothing is freed singly: clear gives everything back at once. A text that
// is both a key and a translation (or the translation of several keys) is
// stored once.
template <typename CHAR>
class COMMON_STRING_DICTIONARY final : public COMMON_STRING_INTERRED_HEAP<CHAR> {
public:
    using NODE = COMMON_STRING_TEXT_NODE<CHAR>;
    using RECORD = COMMON_STRING<CHAR>;

    COMMON_STRING_DICTIONARY(COMMON_STRING_FAMILY<CHAR>& family, COMMON_STRING_HEAP<CHAR>* parent);
    ~COMMON_STRING_DICTIONARY() override;

    // Lookups that never add. The 8-bit key compares each byte with the
    // stored unit of the same value.
    NODE* find(const CHAR* key, int32_t count) const;
    NODE* find_c_string(const char* key, int32_t count) const;

    // [SECTION] Translation
    //
    // The translation of the whole text (exact, case-sensitive) as a record
    // with one reference taken for the caller. The variant is counted modulo
    // the number of translations. A translation is one record, shared by
    // every text that shows it, so a repeated lookup allocates nothing.
    // Without a translation (no key, or a key with no variants) the answer
    // is a new record of the text itself. The caller runs the family's
    // upkeep afterwards, as after any creation.
    RECORD* translate(const CHAR* text, int32_t count, uint32_t variant);
    // The same for an 8-bit text, which widens byte for byte.
    RECORD* translate_c_string(const char* text, int32_t count, uint32_t variant);

    // [SECTION] Building the table
    //
    // The key's node with a new, empty list of translations, which is
    // answered. A list the key had before is dropped. Null for a text too
    // long to hold (such a literal is simply never translated).
    COMMON_STRING_VARIANT_LIST* add_key(const CHAR* text, int32_t count);
    // Appends a translation to the list. A null list (a translation read
    // before any key, or of a key that could not be held) or a text too long
    // to hold adds nothing.
    void add_variant(COMMON_STRING_VARIANT_LIST* list, const CHAR* text, int32_t count, int32_t string_id);
    // The translation at `index` (0 first), or null.
    static const NODE* get_variant_node(const COMMON_STRING_VARIANT_LIST* list, int32_t index);
    // Empties the table. Texts that live holders still share with the table
    // move to the parent heap first, so they keep their characters.
    void clear();

    COMMON_STRING_HEAP<CHAR>* get_parent() const { return parent; }

private:
    RECORD* shared_record_of(NODE& node);

    COMMON_STRING_HEAP<CHAR>* parent;
};

// [SECTION] COMMON_STRING_FAMILY

// The heaps, the heap registry, the record pool and the shared empty record
// of one character width. The program has one family per width, built on
// first use (get_string_family); tests build private ones to watch the heaps
// work without the rest of the program's texts.
template <typename CHAR>
class COMMON_STRING_FAMILY {
public:
    using RECORD = COMMON_STRING<CHAR>;
    using HEAP = COMMON_STRING_HEAP<CHAR>;

    static constexpr int32_t OLD_ARENA_SIZE = 32768;
    static constexpr int32_t YOUNG_ARENA_SIZE = 65536;

    // Builds the large heap, the interned heap, the old group, the young
    // group, the scratch heap, the dictionary and the shared empty record,
    // in that order.
    COMMON_STRING_FAMILY();
    COMMON_STRING_FAMILY(const COMMON_STRING_FAMILY&) = delete;
    COMMON_STRING_FAMILY& operator=(const COMMON_STRING_FAMILY&) = delete;
    ~COMMON_STRING_FAMILY();

    static void* operator new(size_t size);
    static void operator delete(void* block);

    // Releases the shared empty record and deletes every heap. Records still
    // registered are not visited; from then on is_alive is false and
    // holders leave their records alone.
    void tear_down();
    bool is_alive() const { return large_heap != nullptr; }

    // [SECTION] Registry
    uint16_t add_heap(HEAP& heap);
    // A deleted heap's entry is emptied, never reused.
    void forget_heap(uint16_t number);
    uint16_t get_heap_count() const { return heap_count; }
    HEAP* get_heap(uint16_t number) const { return number < heap_count ? heaps[number] : nullptr; }
    HEAP* heap_of(const RECORD& record) const { return get_heap(record.heap_number); }

    COMMON_STRING_MALLOC_HEAP<CHAR>* get_large_heap() const { return large_heap; }
    COMMON_STRING_INTERRED_HEAP<CHAR>* get_interned_heap() const { return interned_heap; }
    // Arenas of 32768 characters, compacted; parent the interned heap.
    COMMON_STRING_GARBAGE_COLLECTED_HEAP_GROUP<CHAR>* get_old_group() const { return old_group; }
    // Two arenas of 65536 characters, evacuated into the old group.
    COMMON_STRING_GARBAGE_COLLECTED_HEAP_GROUP<CHAR>* get_young_group() const { return young_group; }
    COMMON_STRING_SCRATCH_HEAP<CHAR>* get_small_heap() const { return small_heap; }
    COMMON_STRING_DICTIONARY<CHAR>* get_dictionary() const { return dictionary; }
    // The shared empty record; once the family is torn down, one of the
    // program's own that no heap holds and nothing ever frees, so that a
    // text made or emptied by a clean-up at exit (a database a static
    // still holds, destroyed after the heaps) is empty as any other.
    RECORD* get_empty_record() const { return empty_record ? empty_record : &lasting_empty_record(); }
    OBJECT_POOL& get_record_pool() const { return *record_pool; }

    // [SECTION] Records

    // A new record with count 1 holding `n` characters of `source` (which
    // may be null when n is 0) in storage for `capacity` characters (n + 1
    // when 0): the large heap above a scratch slot, else the scratch heap.
    RECORD* create_record(const CHAR* source, int32_t n, int32_t capacity = 0);
    // A new record with count 1 over characters that already lie in `heap`.
    RECORD* adopt_record(HEAP& heap, CHAR* characters, int32_t n);

    static void take(RECORD& record)
    {
        if (record.reference_count != STICKY_REFERENCE_COUNT)
            ++record.reference_count;
    }
    // The release that brings the count to 0 destroys the record.
    void release(RECORD& record)
    {
        if (record.reference_count == STICKY_REFERENCE_COUNT)
            return;
        if (--record.reference_count == 0)
            destroy(record);
    }

    // A record that only the caller holds, whose storage can take `n`
    // characters, keeping the first min(length, n) of the text. Answers the
    // record to hold from now on: the same one, moved if need be, or a new
    // one when the text was shared (the old reference is released).
    RECORD* unshare(RECORD& record, int32_t n);
    // For a record known to be unshared: moves it out of a read-only heap
    // (storage for n characters), or else only touches it.
    RECORD* make_writable(RECORD& record, int32_t n);
    // Moves the characters to `target` with storage for `capacity`
    // characters; a text longer than capacity - 1 is cut to fit.
    void move_to_heap(RECORD& record, HEAP& target, int32_t capacity);
    // Moves the text to the interned heap and answers the one record that
    // represents it there (the caller's reference moves to that record).
    // Empty texts, texts already read-only and texts too long for a node
    // stay as they are.
    RECORD* intern(RECORD& record);
    // The scratch heap's upkeep, run after every operation that may have
    // created or grown a record.
    void maintain()
    {
        if (small_heap->get_free_slots() == 0)
            small_heap->maintain();
    }

private:
    void destroy(RECORD& record);
    HEAP* heap_for_capacity(int32_t capacity) const;
    static RECORD& lasting_empty_record()
    {
        static CHAR terminator = 0;
        static RECORD record { STICKY_REFERENCE_COUNT, NO_HEAP, 0, 1, &terminator, nullptr, nullptr };
        return record;
    }

    HEAP** heaps = nullptr;
    uint16_t heap_count = 0;
    OBJECT_POOL* record_pool = nullptr;
    COMMON_STRING_MALLOC_HEAP<CHAR>* large_heap = nullptr;
    COMMON_STRING_INTERRED_HEAP<CHAR>* interned_heap = nullptr;
    COMMON_STRING_GARBAGE_COLLECTED_HEAP_GROUP<CHAR>* old_group = nullptr;
    COMMON_STRING_GARBAGE_COLLECTED_HEAP_GROUP<CHAR>* young_group = nullptr;
    COMMON_STRING_SCRATCH_HEAP<CHAR>* small_heap = nullptr;
    COMMON_STRING_DICTIONARY<CHAR>* dictionary = nullptr;
    RECORD* empty_record = nullptr;
};

// The program's families, built on first use and kept until
// tear_down_string_families. The UTF-16 one is built by the first STRING.
extern COMMON_STRING_FAMILY<char16_t>* wide_string_family;
extern COMMON_STRING_FAMILY<char>* byte_string_family;
COMMON_STRING_FAMILY<char16_t>& build_wide_string_family();
COMMON_STRING_FAMILY<char>& build_byte_string_family();

template <typename CHAR>
inline COMMON_STRING_FAMILY<CHAR>& get_string_family()
{
    if constexpr (sizeof(CHAR) == 1)
        return byte_string_family ? *byte_string_family : build_byte_string_family();
    else
        return wide_string_family ? *wide_string_family : build_wide_string_family();
}

// At exit, after the last text operation: the 8-bit family, then the UTF-16
// family. Global texts destroyed later leave their records alone.
void tear_down_string_families();
