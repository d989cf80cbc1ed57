/*
 * Checks a pool that cuts blocks of memory into items of one size. The tests allocate and free
 * items while following the addresses handed out and the counts of blocks, free items and live
 * items. Fresh items come in address order, freed ones are reused last in, first out, and the
 * blocks are given back together once no item is live. Pools also form one process-wide list with
 * the newest at its head. Builds with AddressSanitizer check in addition that items not handed out
 * cannot be touched.
 */
#include "tqos/system/object_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// A free item holds the pointer to the next free one in its own first bytes. This is therefore the
// smallest item size, and the part of an item's old contents that freeing overwrites.
static constexpr int32_t LINK = int32_t(sizeof(void*));

TEST(OBJECT_POOL, first_allocate_carves_a_block_in_address_order)
{
    OBJECT_POOL pool("test");
    pool.init(1024, 32, /*zero_on_allocate=*/false);
    unsigned char* first = static_cast<unsigned char*>(pool.allocate());
    EXPECT_EQ(pool.get_block_count(), 1);
    // The argument of get is a block index, not an item index: with four items per block, get(1)
    // is the fifth item.
    EXPECT_EQ(first, pool.get(0));
    EXPECT_EQ(pool.get_free_count(), 1023);
    EXPECT_EQ(pool.get_live_count(), 1);

    unsigned char* second = static_cast<unsigned char*>(pool.allocate());
    EXPECT_EQ(second, first + 32);
    EXPECT_EQ(pool.get_free_count(), 1022);
    EXPECT_EQ(pool.get_live_count(), 2);
    pool.free(second);
    pool.free(first);
}

TEST(OBJECT_POOL, item_size_holds_the_link_and_keeps_items_aligned)
{
    struct CASE {
        int32_t asked;
        int32_t size;
    };
    // Sizes are raised to at least one pointer, then rounded up to a multiple of it: with 8-byte
    // pointers, -5 and 1 become 8, and 12 becomes 16.
    const CASE cases[] = { { -5, LINK }, { 0, LINK }, { 1, LINK }, { 4, LINK }, { LINK, LINK }, { LINK + 1, 2 * LINK },
        { 12, 16 }, { 24, 24 }, { 40, 40 } };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.asked);
        OBJECT_POOL pool("sizes");
        pool.init(5, c.asked, /*zero_on_allocate=*/false);
        EXPECT_EQ(pool.get_item_size(), c.size);
        std::vector<void*> items;
        // Twelve items at five per block take three blocks, so alignment is checked at the start
        // of later blocks too.
        for (int32_t i = 0; i < 12; ++i) {
            items.push_back(pool.allocate());
            EXPECT_EQ(reinterpret_cast<uintptr_t>(items.back()) % alignof(void*), 0u);
        }
        for (void* item : items)
            pool.free(item);
    }
}

TEST(OBJECT_POOL, freeing_the_last_live_item_gives_every_block_back)
{
    OBJECT_POOL pool("test");
    pool.init(4, 16, /*zero_on_allocate=*/false);
    void* only = pool.allocate();
    pool.free(only);
    // The free count drops to 0 rather than rising to 4, because the free items go away with their
    // block.
    EXPECT_EQ(pool.get_block_count(), 0);
    EXPECT_EQ(pool.get_capacity(), 0);
    EXPECT_FALSE(pool.has_block());
    EXPECT_EQ(pool.get_free_count(), 0);
    EXPECT_EQ(pool.get_live_count(), 0);

    // The emptied pool must start over with a new block, without using anything left from the
    // released one.
    void* again = pool.allocate();
    EXPECT_EQ(pool.get_block_count(), 1);
    EXPECT_EQ(pool.get_free_count(), 3);
    pool.free(again);
}

TEST(OBJECT_POOL, blocks_stay_until_no_item_is_live)
{
    OBJECT_POOL pool("test");
    pool.init(4, 16, /*zero_on_allocate=*/false);
    std::vector<void*> items;
    // Six items at four per block need two blocks, which leaves 8 - 6 = 2 free.
    for (int32_t i = 0; i < 6; ++i)
        items.push_back(pool.allocate());
    EXPECT_EQ(pool.get_block_count(), 2);
    EXPECT_EQ(pool.get_free_count(), 2);
    EXPECT_EQ(pool.get_live_count(), 6);
    // The second block's items follow its start, away from the first's.
    EXPECT_EQ(items[4], pool.get(1));

    // After 4, 0 and 5 are freed, the second block has no live item, yet it stays: blocks are
    // released by the pool's total live count, not one by one.
    for (int32_t index : { 4, 0, 5, 2, 1 }) {
        pool.free(items[size_t(index)]);
        EXPECT_EQ(pool.get_block_count(), 2);
    }
    EXPECT_EQ(pool.get_live_count(), 1);
    // The 2 items free before the loop plus the 5 freed in it.
    EXPECT_EQ(pool.get_free_count(), 7);
    pool.free(items[3]);
    EXPECT_EQ(pool.get_block_count(), 0);
    EXPECT_EQ(pool.get_free_count(), 0);
}

TEST(OBJECT_POOL, hands_out_the_most_recently_freed_item_first)
{
    OBJECT_POOL pool("test");
    pool.init(8, 16, /*zero_on_allocate=*/false);
    void* a = pool.allocate();
    void* b = pool.allocate();
    void* c = pool.allocate();
    // b stays live, so these two calls cannot empty the pool and release the block. c is freed
    // last and thus heads the free chain, with a behind it.
    pool.free(a);
    pool.free(c);
    EXPECT_EQ(pool.allocate(), c);
    EXPECT_EQ(pool.allocate(), a);
    EXPECT_EQ(pool.get_live_count(), 3);
    // The freed items are used up: the rest of the block follows on.
    void* d = pool.allocate();
    // a, b and c sit at offsets 0, 16 and 32, so d takes 48, leaving 4 of the 8 items free.
    EXPECT_EQ(static_cast<unsigned char*>(d), static_cast<unsigned char*>(c) + 16);
    EXPECT_EQ(pool.get_free_count(), 4);
    pool.free(a);
    pool.free(b);
    pool.free(c);
    pool.free(d);
}

TEST(OBJECT_POOL, zero_on_allocate_clears_old_contents)
{
    for (bool zero : { true, false }) {
        SCOPED_TRACE(zero);
        OBJECT_POOL pool("test");
        pool.init(8, 48, zero);
        void* keeper = pool.allocate(); // keeps the block alive
        void* item = pool.allocate();
        memset(item, 0x5A, 48);
        pool.free(item);
        unsigned char* again = static_cast<unsigned char*>(pool.allocate());
        // The checks below mean something only if the same memory came back, so the test stops
        // otherwise.
        ASSERT_EQ(static_cast<void*>(again), item);
        if (zero) {
            // The range includes the first bytes, where the link was, so clearing has to happen
            // after the item leaves the free chain.
            for (int32_t i = 0; i < 48; ++i)
                EXPECT_EQ(again[i], 0) << i;
        } else {
            EXPECT_EQ(again[47], 0x5A); // untouched past the link
        }
        pool.free(again);
        pool.free(keeper);
    }
}

TEST(OBJECT_POOL, freeing_null_does_nothing)
{
    OBJECT_POOL pool("test");
    pool.init(4, 16, /*zero_on_allocate=*/false);
    void* item = pool.allocate();
    // With one item live, a null counted as a free would bring the live count to 0 and release the
    // block.
    pool.free(nullptr);
    EXPECT_EQ(pool.get_live_count(), 1);
    EXPECT_EQ(pool.get_free_count(), 3);
    pool.free(item);
}

TEST(OBJECT_POOL, pools_join_the_list_at_the_head_and_leave_it)
{
    OBJECT_POOL older("older");
    // Other pools may already exist in the process, so the list is compared with what followed at
    // the start, not with null.
    OBJECT_POOL* const before = older.get_next_pool();
    EXPECT_EQ(OBJECT_POOL::first_pool(), &older);

    // Made with new so they can be deleted in a chosen order; locals would leave only from the
    // head.
    OBJECT_POOL* middle = new OBJECT_POOL("middle");
    OBJECT_POOL* top = new OBJECT_POOL("top");
    EXPECT_EQ(OBJECT_POOL::first_pool(), top);
    EXPECT_EQ(top->get_next_pool(), middle);
    EXPECT_EQ(middle->get_next_pool(), &older);

    delete middle; // from the middle of the list
    EXPECT_EQ(top->get_next_pool(), &older);
    delete top; // from its head
    EXPECT_EQ(OBJECT_POOL::first_pool(), &older);
    EXPECT_EQ(older.get_next_pool(), before);
}

// Must start null: get_named_pool makes the pool on the first call and stores its address here,
// where later calls find it.
static OBJECT_POOL* test_named_pool = nullptr;

TEST(OBJECT_POOL, named_pool_is_made_once)
{
    OBJECT_POOL& pool = get_named_pool(test_named_pool, "TEST_NAMED", 128, 24);
    EXPECT_EQ(&pool, test_named_pool);
    EXPECT_EQ(pool.get_items_per_block(), 128);
    EXPECT_EQ(pool.get_item_size(), 24);
    EXPECT_FALSE(pool.is_zero_on_allocate());
    // Making the pool takes no block yet; that waits for the first allocate.
    EXPECT_EQ(pool.get_block_count(), 0);
    // Later calls find it, whatever they ask for.
    EXPECT_EQ(&get_named_pool(test_named_pool, "TEST_NAMED", 7, 99, /*zero_on_allocate=*/true), &pool);
    EXPECT_EQ(pool.get_items_per_block(), 128);
}

#if defined(__SANITIZE_ADDRESS__)
// Pooled objects are not heap blocks of their own, so only the pool's
// poisoning lets the sanitizer see a use after free.
TEST(OBJECT_POOL, use_after_free_is_caught)
{
    OBJECT_POOL pool("test");
    pool.init(8, 32, /*zero_on_allocate=*/false);
    void* keeper = pool.allocate(); // keeps the block alive
    unsigned char* item = static_cast<unsigned char*>(pool.allocate());
    pool.free(item);
    // The death statement runs in a child process, so this process goes on with its item
    // unchanged. Without the keeper the block itself would be released, and the report would no
    // longer be "use-after-poison".
    EXPECT_DEATH(item[LINK + 3] = 1, "use-after-poison");
    unsigned char* again = static_cast<unsigned char*>(pool.allocate());
    again[LINK + 3] = 1; // handed out again: usable
    // The first free is valid and the second one dies. Both happen in the child, so the item is
    // still live here and needs its own free below.
    EXPECT_DEATH(
        {
            pool.free(again);
            pool.free(again);
        },
        "use-after-poison");
    pool.free(again);
    pool.free(keeper);
}

TEST(OBJECT_POOL, items_not_handed_out_yet_are_poisoned)
{
    OBJECT_POOL pool("test");
    pool.init(8, 32, /*zero_on_allocate=*/false);
    unsigned char* first = static_cast<unsigned char*>(pool.allocate());
    // Byte 32 is the first byte of the second item. It becomes writable once the next allocate
    // hands that item out.
    EXPECT_DEATH(first[32] = 1, "use-after-poison"); // the next item, not handed out
    unsigned char* second = static_cast<unsigned char*>(pool.allocate());
    ASSERT_EQ(second, first + 32);
    second[0] = 1;
    pool.free(second);
    pool.free(first);
}
#endif
