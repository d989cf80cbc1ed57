#include "tqos/system/object_pool.h"

#include "tqos/system/memory.h"

#include <cassert>
#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define POOL_POISONS_FREE_ITEMS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POOL_POISONS_FREE_ITEMS 1
#endif
#endif

#if defined(POOL_POISONS_FREE_ITEMS)
#include <sanitizer/asan_interface.h>
#endif

static constexpr int32_t LINK_SIZE = int32_t(sizeof(void*));

static OBJECT_POOL* pool_list_head = nullptr;

// [SECTION] Free-list links and poisoning
//
// The link is read and written with memcpy: the item's bytes may last have
// held an object of any type.

static unsigned char* link_of(const unsigned char* item)
{
    unsigned char* next = nullptr;
    memcpy(&next, item, sizeof next);
    return next;
}

static void set_link(unsigned char* item, unsigned char* next)
{
    memcpy(item, &next, sizeof next);
}

static void poison(unsigned char* start, size_t bytes)
{
#if defined(POOL_POISONS_FREE_ITEMS)
    ASAN_POISON_MEMORY_REGION(start, bytes);
#else
    (void)start;
    (void)bytes;
#endif
}

// Item sizes are multiples of the link size and blocks are aligned at least
// as malloc aligns them, so every tail starts and ends on a shadow granule
// and is poisoned exactly.
static void poison_tail(unsigned char* item, int32_t item_size)
{
    poison(item + LINK_SIZE, size_t(item_size - LINK_SIZE));
}

static void unpoison(unsigned char* start, int64_t bytes)
{
#if defined(POOL_POISONS_FREE_ITEMS)
    ASAN_UNPOISON_MEMORY_REGION(start, size_t(bytes));
#else
    (void)start;
    (void)bytes;
#endif
}

// An item whose tail is poisoned is already free. Reading a byte of the tail
// makes AddressSanitizer stop the program with a report whose stack shows
// the second free.
static void check_not_free(const unsigned char* item, int32_t item_size)
{
#if defined(POOL_POISONS_FREE_ITEMS)
    if (item_size > LINK_SIZE && __asan_address_is_poisoned(item + LINK_SIZE)) {
        volatile unsigned char probe = item[LINK_SIZE];
        (void)probe;
    }
#else
    (void)item;
    (void)item_size;
#endif
}

// [SECTION] OBJECT_POOL

OBJECT_POOL::OBJECT_POOL(const char* name)
{
    (void)name;
    next_pool = pool_list_head;
    pool_list_head = this;
}

OBJECT_POOL::~OBJECT_POOL()
{
    release_blocks();
    for (OBJECT_POOL** link = &pool_list_head; *link; link = &(*link)->next_pool) {
        if (*link == this) {
            *link = next_pool;
            break;
        }
    }
}

OBJECT_POOL* OBJECT_POOL::first_pool()
{
    return pool_list_head;
}

void OBJECT_POOL::init(int32_t items_per_block, int32_t item_size, bool zero_on_allocate)
{
    assert(get_count() == 0 && "a pool is initialised before its first item is handed out");
    this->items_per_block = items_per_block < 1 ? 1 : items_per_block;
    const int64_t at_least_link = item_size < LINK_SIZE ? LINK_SIZE : item_size;
    this->item_size = int32_t((at_least_link + LINK_SIZE - 1) / LINK_SIZE * LINK_SIZE);
    this->zero_on_allocate = zero_on_allocate;
    free_head = nullptr;
    carve_next = nullptr;
    carve_end = nullptr;
    free_count = 0;
    live_count = 0;
}

void OBJECT_POOL::set_block_source(OBJECT_POOL_BLOCK_SOURCE* source)
{
    assert(get_count() == 0 && "a pool's block source is set before its first block");
    block_source = source;
}

// A new block is carved item by item as allocations ask, not threaded onto
// the free list at once: threading would write a link into every item of
// the block before any is used, and the first allocations would then wait
// for those lines to arrive.
void OBJECT_POOL::add_block()
{
    const size_t block_size = size_t(items_per_block) * size_t(item_size);
    unsigned char* block = static_cast<unsigned char*>(
        block_source ? block_source->take_block(block_size) : allocate_memory(block_size));
    add(block);
    // The part of a block no allocation has reached yet is wholly poisoned.
    poison(block, block_size);
    carve_next = block;
    carve_end = block + block_size;
    free_count += items_per_block;
}

void* OBJECT_POOL::allocate()
{
    unsigned char* item = free_head;
    if (item) {
        free_head = link_of(item);
    } else {
        if (carve_next == carve_end)
            add_block();
        item = carve_next;
        carve_next += item_size;
    }
    --free_count;
    ++live_count;
    unpoison(item, item_size);
    if (zero_on_allocate)
        memset(item, 0, size_t(item_size));
    return item;
}

void OBJECT_POOL::free(void* pointer)
{
    if (!pointer)
        return;
    unsigned char* item = static_cast<unsigned char*>(pointer);
    check_not_free(item, item_size);
    set_link(item, free_head);
    poison_tail(item, item_size);
    free_head = item;
    ++free_count;
    --live_count;
    if (live_count == 0)
        release_blocks();
}

void OBJECT_POOL::release_blocks()
{
    const size_t block_size = size_t(items_per_block) * size_t(item_size);
    for (int32_t i = 0; i < get_count(); ++i) {
        unsigned char* block = get(i);
        unpoison(block, int64_t(block_size));
        if (block_source)
            block_source->give_back_block(block, block_size);
        else
            release_memory(block);
    }
    clear(/*delete_elements=*/false, /*free_memory=*/true);
    free_head = nullptr;
    carve_next = nullptr;
    carve_end = nullptr;
    free_count = 0;
    live_count = 0;
}

// [SECTION] Named pools

OBJECT_POOL& get_named_pool(OBJECT_POOL*& pool, const char* name, int32_t items_per_block, int32_t item_size,
    bool zero_on_allocate)
{
    if (!pool) {
        // Never destroyed: objects of the pool may outlive every destructor
        // that runs at exit.
        void* storage = allocate_memory(sizeof(OBJECT_POOL));
        pool = new (storage) OBJECT_POOL(name);
        pool->init(items_per_block, item_size, zero_on_allocate);
    }
    return *pool;
}
