#pragma once
#include <cstddef>
#include <cstdint>

// The record pools. Records are small and there are hundreds of thousands
// of them, so every record object comes from a pool of blocks of its exact
// size instead of the heap: one pool per object size, made on first use,
// whose chunks of 16384 bytes hold 16384 / size blocks each. Records of
// different classes but of one size share a pool. DATABASE_RECORD's own
// operator new and delete call these with the object's size, so a record
// class needs nothing more than to derive from DATABASE_RECORD.
//
// The chunks of every size come from one PAGE_CHUNK_SOURCE: pages mapped
// in large regions and made present a run at a time ahead of the records
// that fill them, rather than by a page fault at each fresh page.
//
// Cost model: allocation and release are constant time; a new chunk is
// taken when the pool has no free block, and when the last live block of a
// size goes back every chunk of that size goes back to the chunk source at
// once, which keeps it for the records that come next.

// Never null. A size too large for two blocks per chunk still gets a block
// (one per chunk). A size of 0 is taken as 1.
void* allocate_record(size_t size);
// Gives the block back to the pool of that size; null is ignored. The size
// must be the one the block was allocated with.
void free_record(void* block, size_t size);

// At the database's shut-down: forgets every pool that holds no live block.
// A pool whose blocks are still in use (a record kept in the editor's
// history, say) stays, since freeing its chunks would leave those records
// dangling.
void release_record_pools();

// For tests and statistics: the live and free blocks and the chunks of the
// pool of that size; 0 for a size that has no pool.
int32_t record_pool_live_count(size_t size);
int32_t record_pool_free_count(size_t size);
int32_t record_pool_chunk_count(size_t size);
int32_t record_pool_blocks_per_chunk(size_t size);
