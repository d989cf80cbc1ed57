/*
 * Checks the allocator that serves records from chunks, with one pool for each block size. The
 * tests follow a pool from its first block to the release of its chunks, then check that record
 * objects use it and that idle pools can be dropped. Pool counts outlive a single test, so each
 * test frees what it takes.
 */
#include "database/code/record_pool.h"

#include "database/code/tests/database_test_support.h"

#include <gtest/gtest.h>

// Sizes no record class of the library has, so other tests' records do not
// share these pools.
TEST(RECORD_POOL, chunks_hold_16384_bytes_of_blocks)
{
    struct CASE {
        size_t size;
        int32_t blocks;
    };
    const CASE cases[] = {
        { 40, 409 },   // 16360 of the 16384 bytes
        { 1000, 16 },
        { 16384, 1 },
        { 16385, 1 },  // too big for a chunk: still one block, never null
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.size);
        // The block is taken before the count is asked for, since a size without a pool reports 0
        // blocks per chunk.
        void* block = allocate_record(c.size);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(record_pool_blocks_per_chunk(c.size), c.blocks);
        free_record(block, c.size);
    }
}

TEST(RECORD_POOL, the_last_block_back_releases_every_chunk)
{
    const size_t size = 1000;
    std::vector<void*> blocks;
    // At 16 blocks to a chunk, 20 blocks need a second one.
    for (int i = 0; i < 20; ++i)
        blocks.push_back(allocate_record(size));
    EXPECT_EQ(record_pool_chunk_count(size), 2);
    EXPECT_EQ(record_pool_live_count(size), 20);
    // Frees 19 of the 20, yet neither chunk may go while one block is out.
    for (size_t i = 0; i + 1 < blocks.size(); ++i)
        free_record(blocks[i], size);
    EXPECT_EQ(record_pool_chunk_count(size), 2) << "one block still lives";
    free_record(blocks.back(), size);
    EXPECT_EQ(record_pool_chunk_count(size), 0);
    EXPECT_EQ(record_pool_live_count(size), 0);
    EXPECT_EQ(record_pool_free_count(size), 0);

    void* again = allocate_record(size);
    EXPECT_EQ(record_pool_chunk_count(size), 1) << "a fresh chunk";
    free_record(again, size);
}

TEST(RECORD_POOL, records_come_from_the_pool_of_their_size)
{
    const size_t size = sizeof(TEST_RECORD);
    // Other records of this size may be alive, so the count is compared with its starting value.
    const int32_t live_before = record_pool_live_count(size);
    DATABASE_RECORD* record = new TEST_RECORD(1);
    EXPECT_EQ(record_pool_live_count(size), live_before + 1);
    delete record; // through the base: the dynamic size goes back
    EXPECT_EQ(record_pool_live_count(size), live_before);
}

TEST(RECORD_POOL, release_keeps_pools_still_in_use)
{
    const size_t size = 2000;
    void* kept = allocate_record(size);
    void* freed = allocate_record(3000);
    free_record(freed, 3000);
    // Only the 3000-byte pool is idle here. The 2000-byte pool must survive, because the kept
    // block still goes back to it below.
    release_record_pools();
    EXPECT_EQ(record_pool_live_count(size), 1);
    EXPECT_EQ(record_pool_blocks_per_chunk(3000), 0) << "an idle pool is forgotten";
    free_record(kept, size);
}
