/*
 * Checks the table that holds and owns records: reading by index, finding by unique id, adding,
 * sorting, closing up empty slots and deleting. Tables are built from lists of ids and mostly
 * compared as such lists, with -99 for an empty slot. Two rules run through the checks: a search
 * by id sees the table as it is now, and a record's table index matches its slot after a change
 * that renumbers. Where an operation leaves an index alone, a test shows that too.
 */
#include "database/code/database_table.h"

#include "database/code/tests/database_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A table of the test records with the given ids, in that order; -99
// leaves an empty slot.
class TEST_TABLE : public DATABASE_TABLE<TEST_RECORD> {
public:
    explicit TEST_TABLE(const std::vector<int32_t>& ids = {}) : DATABASE_TABLE<TEST_RECORD>(5)
    {
        // A null still takes up a slot, so holes count in the indices: { -99, -99, 7 } puts the
        // record with id 7 at index 2.
        for (int32_t id : ids)
            append_record(id == -99 ? nullptr : make_record(id));
    }
};

// Counts the records destroyed, to check a table deletes each exactly once.
class COUNTED_RECORD : public TEST_RECORD {
public:
    // Holds a reference to the test's counter, so the counter must still exist when the record is
    // deleted.
    COUNTED_RECORD(int32_t id, int& deaths) : TEST_RECORD(id), deaths(deaths) { }
    // Virtual, so the count also rises when the table deletes the record through a pointer to a
    // base class.
    ~COUNTED_RECORD() override { ++deaths; }
    int& deaths;
};

// A record class that reaches DATABASE_RECORD through a virtual base, as
// the person kinds do.
class VIRTUAL_BASE_PART : public virtual TEST_RECORD {
public:
    int32_t extra = 1;
};
class VIRTUAL_KIND : public VIRTUAL_BASE_PART {
public:
    // The most derived class constructs a virtual base, here by the default constructor, so the id
    // is set afterwards in the body.
    explicit VIRTUAL_KIND(int32_t id) { set_unique_id(id); }
    // A known value outside the shared base, to show up a pointer that was converted wrongly.
    int32_t more = 2;
};

// Negating the result turns the order round and leaves equal records equal. The arguments point at
// slots that hold record pointers, not at the records.
int compare_descending(const void* a, const void* b)
{
    return -compare_records_by_unique_id(a, b);
}

} // namespace

// [SECTION] Reading

TEST(DATABASE_TABLE, get_record_outside_the_table)
{
    // Set up before the first read and kept for the whole test, so the numbers below are running
    // totals.
    REPORT_CAPTURE reports;
    TEST_TABLE empty;
    EXPECT_EQ(empty.get_record(0), nullptr);
    EXPECT_EQ(reports.bounds_reports(), 0u) << "at the count: silent";

    // An empty slot inside the table and an index past its end give the same null, so a caller
    // cannot tell them apart from the answer.
    TEST_TABLE table({ 10, -99 });
    EXPECT_EQ(table.get_record(1), nullptr) << "an empty slot";
    EXPECT_EQ(table.get_record(2), nullptr);
    EXPECT_EQ(table.get_record(1000), nullptr);
    EXPECT_EQ(reports.bounds_reports(), 0u);
    EXPECT_EQ(table.get_record(-1), nullptr);
    EXPECT_EQ(reports.bounds_reports(), 1u) << "a negative index is reported";
    EXPECT_EQ(table.get(0)->get_unique_id(), 10);
}

// The search does not rely on the table being sorted: in { 40, 10, 30, 20 } it finds 20 at index
// 3. Where an id occurs twice, the record with the lower index is the answer.
TEST(DATABASE_TABLE, find_by_id_answers_the_first_in_table_order)
{
    struct CASE {
        const char* name;
        std::vector<int32_t> ids;
        int32_t sought;
        int32_t found_at; // -1: none
    };
    const CASE cases[] = {
        { "empty table", {}, 5, -1 },
        { "one record", { 5 }, 5, 0 },
        { "one record, other id", { 5 }, 6, -1 },
        { "ascending", { 10, 20, 30, 40 }, 30, 2 },
        { "behind empty slots", { -99, -99, 7 }, 7, 2 },
        { "any order", { 40, 10, 30, 20 }, 20, 3 },
        { "duplicates: the lower index", { 9, 3, 9 }, 9, 0 },
        { "absent between", { 10, 20, 30 }, 25, -1 },
        { "negative ids", { -20, -5, 3 }, -5, 1 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        const TEST_TABLE table(c.ids);
        const DATABASE_RECORD* found = table.find_record_by_id(c.sought);
        if (c.found_at < 0) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        // Pointers are compared, not ids, because with duplicates the wrong record would have the
        // right id.
        EXPECT_EQ(found, table.get_record(c.found_at));
        EXPECT_EQ(table.find(c.sought), table.get(c.found_at));
    }
}

// Each change is followed by a search, so a lookup left stale by the change would give an old
// record or miss a new one.
TEST(DATABASE_TABLE, find_by_id_follows_every_change)
{
    TEST_TABLE table({ 10, 20, 30 });
    // Searched once before anything changes, so that the steps below start from a table that has
    // already been searched.
    ASSERT_EQ(table.find_record_by_id(20)->get_table_index(), 1);

    table.append_record(make_record(40)); // kept up to date without a rebuild
    ASSERT_NE(table.find_record_by_id(40), nullptr);
    EXPECT_EQ(table.find_record_by_id(40)->get_table_index(), 3);

    table.put_record_at(nullptr, 1, true); // the editor takes a record out
    EXPECT_EQ(table.find_record_by_id(20), nullptr);
    table.put_record_at(make_record(25), 1, true);
    EXPECT_EQ(table.find_record_by_id(25), table.get_record(1));

    // Goes in at index 1 and pushes 25, 30 and 40 up by one, so each of them has to be found at
    // its new index.
    table.add_record_in_order(make_record(15));
    EXPECT_EQ(ids_of(table), (std::vector<int32_t> { 10, 15, 25, 30, 40 }));
    for (int32_t i = 0; i < table.get_count(); ++i)
        EXPECT_EQ(table.find_record_by_id(table.get_record(i)->get_unique_id()), table.get_record(i));

    table.sort_records(compare_descending, /*renumber=*/true);
    EXPECT_EQ(table.find_record_by_id(40), table.get_record(0));

    // Takes out 40 and leaves a hole at the front; closing it moves 30 down to index 0.
    table.put_record_at(nullptr, 0, true);
    table.remove_empty_slots();
    EXPECT_EQ(table.find_record_by_id(30), table.get_record(0));
    EXPECT_EQ(table.find_record_by_id(40), nullptr);

    // The id is changed on the record, behind the table's back, so the table has to be told before
    // the next search.
    table.get(0)->set_unique_id(31);
    table.note_unique_ids_changed();
    EXPECT_EQ(table.find_record_by_id(31), table.get_record(0));
    EXPECT_EQ(table.find_record_by_id(30), nullptr);

    table.clear_records();
    EXPECT_EQ(table.find_record_by_id(31), nullptr);
    EXPECT_EQ(table.get_count(), 0);
}

TEST(DATABASE_TABLE, find_by_id_in_a_large_table)
{
    TEST_TABLE table;
    // The ids are the multiples of three from 0 to 14997, so two of every three searches below
    // look for an absent id.
    for (int32_t id = 0; id < 5000; ++id)
        table.append_record(make_record(id * 3));
    for (int32_t id = 0; id < 15000; ++id) {
        const DATABASE_RECORD* found = table.find_record_by_id(id);
        if (id % 3 != 0) {
            ASSERT_EQ(found, nullptr) << id;
            continue;
        }
        ASSERT_NE(found, nullptr) << id;
        // The record with id 14997 was appended last and stands at 14997 / 3 = 4999. ASSERT ends
        // the test at the first mismatch instead of reporting thousands.
        ASSERT_EQ(found->get_table_index(), id / 3);
    }
}

// [SECTION] Adding

TEST(DATABASE_TABLE, append_and_put_set_the_table_index)
{
    TEST_TABLE table;
    TEST_RECORD* first = make_record(1);
    table.append_record(first);
    EXPECT_EQ(first->get_table_index(), 0);

    TEST_RECORD* far = make_record(9);
    // Putting a record beyond the end extends the table: from one record to five slots, with 1 to
    // 3 left empty.
    table.put_record_at(far, 4, true);
    EXPECT_EQ(far->get_table_index(), 4);
    EXPECT_EQ(ids_of(table), (std::vector<int32_t> { 1, -99, -99, -99, 9 }));

    int deaths = 0;
    // Replaced on the next line, so no counted record is left in the table when deaths goes out of
    // scope ahead of it.
    table.put_record_at(new COUNTED_RECORD(2, deaths), 0, true);
    table.put_record_at(make_record(3), 0, true);
    EXPECT_EQ(deaths, 1) << "the replaced record is deleted";
    EXPECT_EQ(table.get(0)->get_unique_id(), 3);
}

TEST(DATABASE_TABLE, add_in_order)
{
    struct CASE {
        const char* name;
        std::vector<int32_t> ids;
        int32_t added;
        std::vector<int32_t> result;
    };
    const CASE cases[] = {
        { "into an empty table", {}, 5, { 5 } },
        { "above the last: appended", { 10, 20, 30 }, 40, { 10, 20, 30, 40 } },
        { "inside", { 10, 20, 30 }, 25, { 10, 20, 25, 30 } },
        { "first", { 10, 20, 30 }, 5, { 5, 10, 20, 30 } },
        { "level with the last", { 10, 20, 30 }, 30, { 10, 20, 30, 30 } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        TEST_TABLE table(c.ids);
        TEST_RECORD* added = make_record(c.added);
        EXPECT_TRUE(table.add_record_in_order(added));
        EXPECT_EQ(ids_of(table), c.result);
        // An insertion shifts the records behind it, and their table indices have to move with
        // them.
        EXPECT_TRUE(indices_match_positions(table));
    }
    // The level record is inserted in front of the one the search met.
    TEST_TABLE table({ 10, 20, 30 });
    TEST_RECORD* level = make_record(30);
    table.add_record_in_order(level);
    // The new record takes index 2 and the old 30 moves to 3, so an equal id does not count as
    // above the last.
    EXPECT_EQ(level->get_table_index(), 2);
    EXPECT_EQ(table.get(3)->get_table_index(), 3);
}

// Equal keys end the search at the slot it happens to probe: of five slots the middle is index 2,
// which holds 20, so the answer is 2 although the first 20 is at 1. Callers cannot count on the
// first or last of equal records.
TEST(ORDERED_INSERT_POSITION, places_a_key_by_halving)
{
    struct CASE {
        std::vector<int32_t> ids;
        int32_t key;
        int32_t position;
    };
    const CASE cases[] = {
        { {}, 5, 0 },
        { { 10, 20, 30 }, 20, 1 },
        { { 10, 20, 30 }, 25, 2 },
        { { 10, 20, 30 }, 5, 0 },
        { { 10, 20, 30 }, 35, 3 },
        { { 10, 20, 20, 20, 30 }, 20, 2 }, // the first probe, not the first level one
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.key);
        const TEST_TABLE table(c.ids);
        TEST_RECORD key(c.key);
        // The array's elements are record pointers and the comparison receives addresses of
        // elements, so the key too is passed as the address of a pointer.
        DATABASE_RECORD* key_slot = &key;
        // An empty table is passed as null with a count of 0, so the function has to answer 0
        // without looking at an element.
        const void* elements = table.get_count() > 0 ? table.get_records().slots() : nullptr;
        EXPECT_EQ(ordered_insert_position(elements, table.get_count(), sizeof(DATABASE_RECORD*), &key_slot,
                      compare_records_by_unique_id),
            c.position);
    }
}

// [SECTION] Order and compaction

TEST(DATABASE_TABLE, remove_empty_slots)
{
    struct CASE {
        const char* name;
        std::vector<int32_t> ids;
        std::vector<int32_t> result;
    };
    const CASE cases[] = {
        { "a hole in the middle", { 1, -99, 2 }, { 1, 2 } },
        { "holes first", { -99, -99, 1 }, { 1 } },
        { "holes last", { 1, 2, -99, -99 }, { 1, 2 } },
        { "only a hole", { -99 }, {} },
        { "scattered", { -99, 1, -99, 2, -99, 3 }, { 1, 2, 3 } },
        { "no holes", { 1, 2, 3 }, { 1, 2, 3 } },
        { "empty", {}, {} },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        TEST_TABLE table(c.ids);
        const int32_t capacity_before = table.get_records().get_capacity();
        // The result lacks exactly the holes, so a difference in size means the case had some.
        // Only then is the storage replaced.
        const bool had_holes = c.ids.size() != c.result.size();
        table.remove_empty_slots();
        EXPECT_EQ(ids_of(table), c.result);
        EXPECT_TRUE(indices_match_positions(table));
        if (had_holes)
            EXPECT_EQ(table.get_records().get_capacity(), table.get_count()) << "storage for exactly the records";
        else
            EXPECT_EQ(table.get_records().get_capacity(), capacity_before) << "untouched";
    }
    // A record that does not move keeps the index it had.
    TEST_TABLE table({ 1, -99, 2 });
    // Deliberately wrong, to show that only moved records are renumbered: the first stays in slot
    // 0 and keeps 77, the other moves from 2 to 1 and gets its new index.
    table.get(0)->set_table_index(77);
    table.remove_empty_slots();
    EXPECT_EQ(table.get(0)->get_table_index(), 77);
    EXPECT_EQ(table.get(1)->get_table_index(), 1);
}

TEST(DATABASE_TABLE, sort_records)
{
    TEST_TABLE table({ 30, 10, 20 });
    // Without renumbering the index tells where the record stood before: 10 came from slot 1 and
    // still says 1 in slot 0.
    table.sort_records(compare_records_by_unique_id, /*renumber=*/false);
    EXPECT_EQ(ids_of(table), (std::vector<int32_t> { 10, 20, 30 }));
    EXPECT_EQ(table.get(0)->get_table_index(), 1) << "not renumbered";
    table.sort_records(compare_descending, /*renumber=*/true);
    EXPECT_EQ(ids_of(table), (std::vector<int32_t> { 30, 20, 10 }));
    EXPECT_TRUE(indices_match_positions(table));

    // With one record there is nothing to sort, but the renumbering that was asked for must still
    // happen.
    TEST_TABLE one({ 4 });
    one.get(0)->set_table_index(9);
    one.sort_records(compare_records_by_unique_id, /*renumber=*/true);
    EXPECT_EQ(one.get(0)->get_table_index(), 0) << "renumbered although nothing moved";

    // Extreme ids must not overflow a subtraction.
    TEST_TABLE extremes({ 0x7FFFFFFF, -0x7FFFFFFF - 1, 0 });
    extremes.sort_records(compare_records_by_unique_id, /*renumber=*/true);
    EXPECT_EQ(ids_of(extremes), (std::vector<int32_t> { -0x7FFFFFFF - 1, 0, 0x7FFFFFFF }));
    // The table is in order already, so this checks that the comparison for persons keeps the same
    // order at the extremes.
    extremes.sort_records(compare_persons_by_unique_id, /*renumber=*/true);
    EXPECT_EQ(ids_of(extremes), (std::vector<int32_t> { -0x7FFFFFFF - 1, 0, 0x7FFFFFFF }));
}

// Sorts two tables of the same ids, one by the dedicated method and one by the general sort with
// the comparison, and expects the same result. The empty slots make both deal with nulls.
TEST(DATABASE_TABLE, sort_records_by_unique_id_orders_as_the_comparison_does)
{
    struct CASE {
        std::vector<int32_t> ids; // -99: an empty slot
        std::vector<int32_t> sorted;
    };
    const CASE cases[] = {
        { { 30, 10, 20 }, { 10, 20, 30 } },
        { { 10, 20, 30 }, { 10, 20, 30 } }, // in order already
        { { 5, -99, 3, -99 }, { -99, -99, 3, 5 } }, // empty slots first
        { { 0x7FFFFFFF, -0x7FFFFFFF - 1, 0 }, { -0x7FFFFFFF - 1, 0, 0x7FFFFFFF } },
        { {}, {} },
    };
    for (const CASE& c : cases) {
        TEST_TABLE table(c.ids);
        TEST_TABLE compared(c.ids);
        table.sort_records_by_unique_id();
        compared.sort_records(compare_records_by_unique_id, /*renumber=*/true);
        std::vector<int32_t> order;
        for (int32_t i = 0; i < table.get_count(); ++i)
            order.push_back(table.get(i) ? table.get(i)->get_unique_id_field() : -99);
        EXPECT_EQ(order, c.sorted);
        EXPECT_EQ(ids_of(table), ids_of(compared));
        EXPECT_TRUE(indices_match_positions(table));
    }
    // Equal ids keep the order they came in; a table in order is renumbered
    // all the same.
    TEST_TABLE equal({ 7, 3, 7 });
    // Both sevens have the same id, so the pointer is kept to tell them apart. After sorting { 7,
    // 3, 7 } the one from slot 0 has to be at index 1, ahead of the other.
    DATABASE_RECORD* first_seven = equal.get(0);
    equal.sort_records_by_unique_id();
    EXPECT_EQ(equal.get(1), first_seven);
    TEST_TABLE in_order({ 1, 2 });
    in_order.get(0)->set_table_index(9);
    in_order.sort_records_by_unique_id();
    EXPECT_EQ(in_order.get(0)->get_table_index(), 0);
}

TEST(DATABASE_TABLE, an_order_is_restored_only_over_the_same_records)
{
    TEST_TABLE table({ 30, 10, -99, 20 });
    // The order is a list of pointers with null for the empty slot. It owns nothing, since the
    // table still deletes the records.
    const std::vector<DATABASE_RECORD*> kept = table.get_order();
    table.sort_records_by_unique_id();
    ASSERT_TRUE(table.restore_order(kept));
    EXPECT_EQ(table.get_order(), kept);
    EXPECT_TRUE(indices_match_positions(table));

    // The ids are the same but the records are not: a match goes by pointer.
    TEST_TABLE other({ 30, 10, -99, 20 });
    EXPECT_FALSE(table.restore_order(other.get_order())) << "another table's records";
    std::vector<DATABASE_RECORD*> twice = kept;
    // Puts 30 in place of 20. The length is right and each pointer belongs to the table, but
    // accepting it would lose one record and leave the other in two slots, to be deleted twice.
    twice[3] = twice[0];
    EXPECT_FALSE(table.restore_order(twice)) << "a record kept twice";
    EXPECT_FALSE(table.restore_order(std::vector<DATABASE_RECORD*>(kept.begin(), kept.end() - 1)));
    EXPECT_EQ(table.get_order(), kept) << "a refused order moves nothing";
}

TEST(DATABASE_TABLE, destroying_a_table_deletes_each_record_once)
{
    int deaths = 0;
    {
        DATABASE_TABLE<TEST_RECORD> table(5);
        for (int32_t id = 0; id < 120; ++id)
            table.append_record(new COUNTED_RECORD(id, deaths));
        // Emptying slot 50 deletes its record at once, which leaves 119 for the destructor and 120
        // deaths in all.
        table.put_record_at(nullptr, 50, true);
        EXPECT_EQ(deaths, 1);
    }
    EXPECT_EQ(deaths, 120);

    deaths = 0;
    DATABASE_TABLE<TEST_RECORD> table(5);
    table.append_record(new COUNTED_RECORD(1, deaths));
    table.clear_records();
    EXPECT_EQ(deaths, 1);
    // Clearing gives back the storage as well as the records.
    EXPECT_FALSE(table.get_records().has_block());
}

TEST(DATABASE_TABLE, a_class_with_a_virtual_base_is_read_as_itself)
{
    DATABASE_TABLE<VIRTUAL_KIND> table(1);
    VIRTUAL_KIND* record = new VIRTUAL_KIND(8);
    table.append_record(record);
    EXPECT_EQ(table.get(0), record);
    EXPECT_EQ(table.find(8), record);
    EXPECT_EQ(table.get(0)->more, 2);
    // Casting to void pointers compares the raw addresses: get_record answers with the address of
    // the base part, which need not be that of the whole object, while get converts back to the
    // full type.
    EXPECT_EQ(static_cast<void*>(table.get_record(0)), static_cast<void*>(static_cast<DATABASE_RECORD*>(record)));
    // Deleted whole through its base (AddressSanitizer checks the size).
}

TEST(DATABASE_TABLE, peer_records_are_kept_apart)
{
    TEST_TABLE table({ 1 });
    // Lives on the stack, so the table must not delete it; peers are held by pointer without
    // ownership.
    TEST_RECORD peer(50);
    // Sets the record's table index as well, and extends the peer list to eight places with null
    // in the unused ones.
    table.set_peer_record(&peer, 7);
    EXPECT_EQ(peer.get_table_index(), 7);
    EXPECT_EQ(table.get_peer_count(), 8);
    EXPECT_EQ(table.get_peer_record(7), &peer);
    EXPECT_EQ(table.get_peer_record(3), nullptr);
    EXPECT_EQ(table.get_peer_record(8), nullptr);
    EXPECT_EQ(table.find_record_by_id(50), nullptr) << "not one of the table's own";
    table.clear_records();
    EXPECT_EQ(table.get_peer_count(), 0) << "emptied, not deleted (the peer record is ours)";
}
