#include "database/code/record_pool.h"

#include "tqos/system/object_pool.h"
#include "tqos/system/page_chunk_source.h"

#include <vector>

// The pool table is indexed directly by object size: records come in a few
// dozen sizes below a few hundred bytes, so a plain array is the fastest
// look-up there is.

namespace {

constexpr int32_t RECORD_CHUNK_BYTES = 16384;
// A large database's records take a few hundred megabytes, so regions are
// mapped a good many chunks at a time. The pages are made present two
// megabytes at a time: enough that the cost of a call is nothing beside the
// pages it clears, little enough that what a load never uses is small.
constexpr size_t RECORD_REGION_BYTES = size_t(32) << 20;
constexpr size_t RECORD_PRESENT_RUN_BYTES = size_t(2) << 20;

// Indexed by size; null where no record of that size was made yet.
using RECORD_POOL_TABLE = std::vector<OBJECT_POOL*>;

// Never destroyed: records held by global objects may be deleted during the
// program's exit, after the statics of this file would have gone.
RECORD_POOL_TABLE& pool_table()
{
    static RECORD_POOL_TABLE* table = new RECORD_POOL_TABLE;
    return *table;
}

// Never destroyed, like the pool table: its chunks hold the records.
PAGE_CHUNK_SOURCE& chunk_source()
{
    static PAGE_CHUNK_SOURCE* source
        = new PAGE_CHUNK_SOURCE(size_t(RECORD_CHUNK_BYTES), RECORD_REGION_BYTES, RECORD_PRESENT_RUN_BYTES);
    return *source;
}

size_t pool_size_of(size_t size)
{
    return size == 0 ? 1 : size;
}

OBJECT_POOL* find_pool(size_t size)
{
    const RECORD_POOL_TABLE& table = pool_table();
    size = pool_size_of(size);
    return size < table.size() ? table[size] : nullptr;
}

// A figure of the pool of a size; 0 while the size has no pool.
int32_t pool_figure(size_t size, int32_t (OBJECT_POOL::*figure)() const)
{
    const OBJECT_POOL* pool = find_pool(size);
    return pool ? (pool->*figure)() : 0;
}

// The first record of a size makes its pool.
[[gnu::noinline]] OBJECT_POOL& make_pool(size_t size)
{
    RECORD_POOL_TABLE& table = pool_table();
    if (size >= table.size())
        table.resize(size + 1, nullptr);
    OBJECT_POOL* pool = new OBJECT_POOL("RECORD_POOL");
    pool->init(RECORD_CHUNK_BYTES / int32_t(size), int32_t(size), /*zero_on_allocate=*/false);
    pool->set_block_source(&chunk_source());
    table[size] = pool;
    return *pool;
}

OBJECT_POOL& pool_for(size_t size)
{
    if (OBJECT_POOL* pool = find_pool(size))
        return *pool;
    return make_pool(pool_size_of(size));
}

} // namespace

void* allocate_record(size_t size)
{
    return pool_for(size).allocate();
}

void free_record(void* block, size_t size)
{
    if (!block)
        return;
    if (OBJECT_POOL* pool = find_pool(size))
        pool->free(block);
}

void release_record_pools()
{
    RECORD_POOL_TABLE& table = pool_table();
    for (OBJECT_POOL*& pool : table) {
        if (pool && pool->get_live_count() == 0) {
            delete pool;
            pool = nullptr;
        }
    }
}

int32_t record_pool_live_count(size_t size)
{
    return pool_figure(size, &OBJECT_POOL::get_live_count);
}

int32_t record_pool_free_count(size_t size)
{
    return pool_figure(size, &OBJECT_POOL::get_free_count);
}

int32_t record_pool_chunk_count(size_t size)
{
    return pool_figure(size, &OBJECT_POOL::get_block_count);
}

int32_t record_pool_blocks_per_chunk(size_t size)
{
    return pool_figure(size, &OBJECT_POOL::get_items_per_block);
}
