#pragma once
#include "tqos/containers/step_array.h"

#include <cstddef>
#include <cstdint>

// Where a pool's blocks come from when they should not come from the heap.
// A block is given back to the source it came from, with its size.
class OBJECT_POOL_BLOCK_SOURCE {
public:
    virtual ~OBJECT_POOL_BLOCK_SOURCE() = default;
    // Never null.
    virtual void* take_block(size_t bytes) = 0;
    virtual void give_back_block(void* block, size_t bytes) = 0;
};

// Fixed-size items carved from large blocks, so that the system's most
// numerous small objects (events, typed values, property entries, strings)
// are not each a heap allocation of their own. The pool is itself the list
// of its blocks, in the order they were added.
//
// Cost model: allocate and free are constant time, except that an allocate
// with no free item adds a block (one allocation of items-per-block items,
// from the heap or the pool's block source), and the free that returns the
// last live item gives every block back at once. A pool that swings between
// no and one live item therefore allocates and frees a whole block on every
// swing.
//
// A new block is handed out item by item in address order. A freed item
// goes on a free list, which is used before the rest of the block, and its
// first word links it to the next freed item. Nothing else marks an item:
// the caller returns each item once, to the pool that gave it. Under
// AddressSanitizer the rest of a freed item, and the part of a block not
// handed out yet, is poisoned, so a use of a pooled object after it was
// freed is caught, and so is freeing an item twice (when items are bigger
// than their link).
class OBJECT_POOL : public STEP_ARRAY<unsigned char*, int32_t, 32> {
public:
    // The name documents the pool; it is not kept. The pool joins the list
    // of every pool (first_pool, get_next_pool) and leaves it when destroyed.
    explicit OBJECT_POOL(const char* name);
    ~OBJECT_POOL() override;

    // Called once, right after construction and before the first allocate.
    // Fewer than one item per block counts as one. The item size is raised
    // to hold the link and rounded up to a multiple of it, which keeps every
    // item of a block aligned for the link and for any object whose size it
    // is.
    void init(int32_t items_per_block, int32_t item_size, bool zero_on_allocate);
    // Blocks from `source` (which must outlive the pool's blocks) instead
    // of the heap; set before the first allocate. Null is the heap.
    void set_block_source(OBJECT_POOL_BLOCK_SOURCE* source);

    // Never null: the allocator behind the blocks retries or ends the
    // program. With zero on allocate the item comes back all zero bytes.
    void* allocate();
    // Null is ignored.
    void free(void* item);

    int32_t get_items_per_block() const { return items_per_block; }
    int32_t get_item_size() const { return item_size; }
    int32_t get_free_count() const { return free_count; }
    int32_t get_live_count() const { return live_count; }
    int32_t get_block_count() const { return get_count(); }
    bool is_zero_on_allocate() const { return zero_on_allocate; }

    static OBJECT_POOL* first_pool();
    OBJECT_POOL* get_next_pool() const { return next_pool; }

private:
    void add_block();
    void release_blocks();

    // A pool used before init still works, one link-sized item per block.
    int32_t items_per_block = 1;
    int32_t item_size = int32_t(sizeof(void*));
    unsigned char* free_head = nullptr;
    // The part of the newest block not handed out yet; items freed go to
    // the free list, which is used first.
    unsigned char* carve_next = nullptr;
    unsigned char* carve_end = nullptr;
    int32_t free_count = 0;
    int32_t live_count = 0;
    bool zero_on_allocate = false;
    OBJECT_POOL_BLOCK_SOURCE* block_source = nullptr;
    OBJECT_POOL* next_pool = nullptr;
};

// The pool kept in `pool`, created and initialised on the first call and
// kept for the rest of the run. Each kind of pooled object keeps its pool in
// a global of its own and reaches it through this.
OBJECT_POOL& get_named_pool(OBJECT_POOL*& pool, const char* name, int32_t items_per_block, int32_t item_size,
    bool zero_on_allocate = false);
