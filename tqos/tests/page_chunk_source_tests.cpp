#include "tqos/platform/memory_pages.h"
#include "tqos/system/object_pool.h"
#include "tqos/system/page_chunk_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

constexpr size_t CHUNK = 16384;
constexpr size_t REGION = 4 * CHUNK;

bool all_zero(const unsigned char* start, size_t bytes)
{
    for (size_t i = 0; i < bytes; ++i)
        if (start[i] != 0)
            return false;
    return true;
}

} // namespace

TEST(PAGE_CHUNK_SOURCE, carves_regions_in_order_and_opens_another_when_one_is_full)
{
    PAGE_CHUNK_SOURCE source(CHUNK, REGION, 0);
    std::vector<unsigned char*> chunks;
    for (int i = 0; i < 5; ++i)
        chunks.push_back(static_cast<unsigned char*>(source.take_block(CHUNK)));
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(chunks[size_t(i)], chunks[0] + size_t(i) * CHUNK) << i;
    EXPECT_EQ(source.get_region_count(), 2);
    for (unsigned char* chunk : chunks) {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(chunk) % 4096, 0u);
        EXPECT_TRUE(all_zero(chunk, CHUNK));
        std::memset(chunk, 0xA5, CHUNK); // every byte is writable
    }
    for (unsigned char* chunk : chunks)
        source.give_back_block(chunk, CHUNK);
    EXPECT_EQ(source.get_kept_chunk_count(), 5);
}

TEST(PAGE_CHUNK_SOURCE, hands_out_chunks_given_back_before_fresh_ones)
{
    PAGE_CHUNK_SOURCE source(CHUNK, REGION, 0);
    void* a = source.take_block(CHUNK);
    void* b = source.take_block(CHUNK);
    source.give_back_block(a, CHUNK);
    source.give_back_block(b, CHUNK);
    // A smaller block still takes a whole chunk, the last one given back.
    EXPECT_EQ(source.take_block(100), b);
    EXPECT_EQ(source.take_block(CHUNK), a);
    EXPECT_EQ(source.get_kept_chunk_count(), 0);
    EXPECT_EQ(source.get_region_count(), 1);
    source.give_back_block(a, CHUNK);
    source.give_back_block(b, 100);
}

TEST(PAGE_CHUNK_SOURCE, a_block_larger_than_a_chunk_comes_from_the_heap)
{
    PAGE_CHUNK_SOURCE source(CHUNK, REGION, 0);
    unsigned char* large = static_cast<unsigned char*>(source.take_block(CHUNK + 8));
    std::memset(large, 1, CHUNK + 8);
    EXPECT_EQ(source.get_region_count(), 0);
    // Back to the heap, not kept: the sanitizer sees a mismatched free, or a
    // leak, otherwise.
    source.give_back_block(large, CHUNK + 8);
    EXPECT_EQ(source.get_kept_chunk_count(), 0);
    source.give_back_block(nullptr, CHUNK);
}

TEST(PAGE_CHUNK_SOURCE, a_pool_takes_its_blocks_from_the_source_and_gives_them_back)
{
    PAGE_CHUNK_SOURCE source(CHUNK, REGION, 0);
    OBJECT_POOL pool("test");
    pool.init(int32_t(CHUNK / 64), 64, /*zero_on_allocate=*/false);
    pool.set_block_source(&source);
    std::vector<void*> items;
    for (size_t i = 0; i < CHUNK / 64 + 1; ++i) // one more than a block holds
        items.push_back(pool.allocate());
    EXPECT_EQ(pool.get_block_count(), 2);
    EXPECT_EQ(source.get_region_count(), 1);
    EXPECT_EQ(pool.get(0), items[0]);
    for (void* item : items)
        pool.free(item);
    EXPECT_EQ(pool.get_block_count(), 0);
    EXPECT_EQ(source.get_kept_chunk_count(), 2);
}

TEST(PAGE_CHUNK_SOURCE, making_pages_present_leaves_every_byte_as_it_was)
{
    // Runs of eight chunks are made present as the carving reaches them,
    // after the chunks before were written; nothing of that may show.
    PAGE_CHUNK_SOURCE source(CHUNK, 64 * CHUNK, 8 * CHUNK);
    std::vector<unsigned char*> chunks;
    for (int i = 0; i < 64; ++i) {
        unsigned char* chunk = static_cast<unsigned char*>(source.take_block(CHUNK));
        EXPECT_TRUE(all_zero(chunk, CHUNK)) << i;
        std::memset(chunk, i + 1, CHUNK);
        chunks.push_back(chunk);
    }
    for (size_t i = 0; i < chunks.size(); ++i) {
        EXPECT_EQ(chunks[i][0], i + 1) << i;
        EXPECT_EQ(chunks[i][CHUNK - 1], i + 1) << i;
    }
    for (unsigned char* chunk : chunks)
        source.give_back_block(chunk, CHUNK);
}

// Made present straight away, a run keeps what it holds.
TEST(PAGE_CHUNK_SOURCE, the_system_makes_pages_present_without_changing_them)
{
    constexpr size_t BYTES = 64 * 4096;
    unsigned char* run = static_cast<unsigned char*>(platform_map_pages(BYTES));
    ASSERT_NE(run, nullptr);
    std::memset(run + 4096, 0x5A, 4096);
    const PLATFORM_POPULATE_RESULT result = platform_populate_pages(run, BYTES);
    EXPECT_NE(result, PLATFORM_POPULATE_RESULT::FAILED);
    EXPECT_EQ(run[4096], 0x5A);
    EXPECT_EQ(run[2 * 4096 - 1], 0x5A);
    EXPECT_TRUE(all_zero(run, 4096));
    EXPECT_TRUE(all_zero(run + 2 * 4096, BYTES - 2 * 4096));
    platform_unmap_pages(run, BYTES);
}

#if defined(__SANITIZE_ADDRESS__)
// A heap block whose only pointer lies in a chunk is still in use: the leak
// checker must look inside the regions.
TEST(PAGE_CHUNK_SOURCE, pointers_kept_in_chunks_keep_heap_blocks_alive)
{
    PAGE_CHUNK_SOURCE source(CHUNK, REGION, 0);
    void** chunk = static_cast<void**>(source.take_block(CHUNK));
    chunk[3] = std::malloc(40);
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
    std::free(chunk[3]);
    source.give_back_block(chunk, CHUNK);
}
#endif
