/*
 * Exercises the ARRAY container and the finders and sorters that plug into it: placing, removing,
 * copying, searching and sorting elements. A typical test loads values with fill, performs an
 * operation and compares the whole result through contents, so a stray change elsewhere in the
 * array shows up too. Tests that pass bad indices first create a REPORT_CAPTURE and then check
 * both the number of reports and that the elements are unchanged. The sort tests also check that
 * the global current_sorter is null again once a sort has ended. Sort and find ranges include both
 * their ends.
 */
#include "tqos/containers/array.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {
using LONG_ARRAY = ARRAY<int32_t, int32_t>;

// The counter is 64 bits wide and is converted to INDEX on each read, so the loop still ends when
// the count is the largest value INDEX can hold. Reading goes through get_pointer, which files no
// bounds report, so looking at the contents does not disturb the report counts.
template <typename T, typename INDEX>
std::vector<T> contents(ARRAY<T, INDEX>& array)
{
    std::vector<T> result;
    for (int64_t i = 0; i < int64_t(array.get_count()); ++i)
        result.push_back(*array.get_pointer(INDEX(i)));
    return result;
}

// Appends to whatever the array already holds; it does not clear it first.
void fill(LONG_ARRAY& array, std::initializer_list<int32_t> values)
{
    for (int32_t v : values)
        array.add(v);
}
}

TEST(ARRAY, add_and_insert_place_elements)
{
    LONG_ARRAY array;
    EXPECT_FALSE(array.has_block());
    EXPECT_EQ(array.add(10), 0);
    EXPECT_EQ(array.add(20), 1);
    EXPECT_EQ(array.insert(5, 0), 0);
    EXPECT_EQ(contents(array), (std::vector<int32_t> { 5, 10, 20 }));
    EXPECT_EQ(array.insert(30, 3), 3); // at the count: appends
    EXPECT_EQ(contents(array), (std::vector<int32_t> { 5, 10, 20, 30 }));
}

TEST(ARRAY, add_of_own_element_survives_growth)
{
    LONG_ARRAY array;
    fill(array, { 7 });
    // The value passed is an element of the array's own block. If growth moved the block before
    // the value was read, the 7 would be lost, and twenty adds give growth a chance to happen.
    for (int i = 0; i < 20; ++i)
        array.add(array.element(0));
    EXPECT_EQ(array.get_count(), 21);
    EXPECT_EQ(array.get(20), 7);
}

TEST(ARRAY, set_inside_replaces_and_beyond_grows_with_zeros)
{
    LONG_ARRAY array;
    fill(array, { 1, 2 });
    array.set(9, 1);
    EXPECT_EQ(contents(array), (std::vector<int32_t> { 1, 9 }));
    // The count is 2, so setting index 5 makes it 6: slots 2 to 4 become zero and slot 5 gets the
    // 7.
    array.set(7, 5);
    EXPECT_EQ(contents(array), (std::vector<int32_t> { 1, 9, 0, 0, 0, 7 }));
}

TEST(ARRAY, remove_with_and_without_order)
{
    struct CASE {
        int32_t index;
        bool keep_order;
        std::vector<int32_t> expected;
    };
    const CASE cases[] = {
        { 0, false, { 3, 2 } }, // the last fills the hole
        { 0, true, { 2, 3 } },
        { 2, false, { 1, 2 } },
        { 2, true, { 1, 2 } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " keep_order=" << c.keep_order);
        LONG_ARRAY array;
        fill(array, { 1, 2, 3 });
        array.remove(c.index, /*delete_removed=*/false, c.keep_order);
        EXPECT_EQ(contents(array), c.expected);
    }
}

TEST(ARRAY, remove_range_swaps_bounds_and_refuses_bad_ones)
{
    REPORT_CAPTURE capture;
    LONG_ARRAY array;
    fill(array, { 1, 2, 3, 4, 5 });
    // The bounds arrive reversed and are taken as 1..3 inclusive, which removes 2, 3 and 4 and
    // leaves { 1, 5 }.
    array.remove_range(3, 1);
    EXPECT_EQ(contents(array), (std::vector<int32_t> { 1, 5 }));
    EXPECT_EQ(capture.range_reports(), 0u);

    // Two elements are left by now, so index 2 in the last pair is just one past the end. Each
    // pair must be refused whole, with one report and no partial removal.
    const int32_t bad_ranges[][2] = { { -1, 1 }, { 0, 10000000 }, { 0, 2 } /* past the end */ };
    for (const auto& range : bad_ranges)
        array.remove_range(range[0], range[1]);
    EXPECT_EQ(capture.range_reports(), 3u);
    EXPECT_EQ(contents(array), (std::vector<int32_t> { 1, 5 }));
    EXPECT_EQ(capture.boxes[0].title, u"Warning");
}

TEST(ARRAY, reads_out_of_range_report_and_answer_dummy)
{
    REPORT_CAPTURE capture;
    LONG_ARRAY array;
    fill(array, { 1, 2 });
    // Asking for a pointer is the quiet way to probe an index: it answers null and files no
    // report, unlike get and element below.
    EXPECT_EQ(array.get_pointer(2), nullptr);
    EXPECT_EQ(array.get_pointer(-1), nullptr);
    EXPECT_EQ(capture.bounds_reports(), 0u);

    // Must run before the write through element(-1) below, while a bad read still gives zero.
    EXPECT_EQ(array.get(2), 0);
    EXPECT_EQ(capture.bounds_reports(), 1u);

    array.element(-1) = 42; // a write to the dummy is seen by later bad reads
    EXPECT_EQ(array.element(2), 42);
    // One report from get, one from the write to element(-1) and one from reading element(2).
    EXPECT_EQ(capture.bounds_reports(), 3u);
    const LONG_ARRAY& read_only = array;
    EXPECT_EQ(read_only.element(5), 0); // the const slot has its own dummy
    EXPECT_EQ(contents(array), (std::vector<int32_t> { 1, 2 }));
}

TEST(ARRAY, writes_out_of_range_report_and_change_nothing)
{
    REPORT_CAPTURE capture;
    LONG_ARRAY array;
    fill(array, { 1, 2 });
    // With two elements, index 2 would still be a valid insert that appends; 3 is the first one
    // refused.
    EXPECT_EQ(array.insert(9, 3), -1);
    EXPECT_EQ(array.insert(9, -1), -1);
    array.set(9, -1);
    array.remove(2);
    array.remove(-1);
    array.delete_element_at(7);
    EXPECT_EQ(capture.bounds_reports(), 6u);
    EXPECT_EQ(contents(array), (std::vector<int32_t> { 1, 2 }));
}

TEST(ARRAY, index_type_caps_the_count)
{
    REPORT_CAPTURE capture;
    // An int8_t index can express a count of at most 127, so the elements take indices 0 to 126
    // and the next add or insert answers -1.
    ARRAY<uint8_t, int8_t> small;
    for (int i = 0; i < 127; ++i)
        ASSERT_EQ(small.add(uint8_t(i)), i);
    EXPECT_EQ(small.add(1), -1);
    EXPECT_EQ(small.insert(1, 0), -1);
    EXPECT_EQ(small.get_count(), 127);

    ARRAY<uint8_t, uint8_t> unsigned_small;
    for (int i = 0; i < 255; ++i)
        unsigned_small.add(uint8_t(i));
    // The failure value -1 converts to 255 in uint8_t. It cannot be confused with a real index,
    // because a full array of 255 elements ends at index 254.
    EXPECT_EQ(unsigned_small.add(1), 255); // -1 of the type
    EXPECT_EQ(unsigned_small.get_count(), 255);
    unsigned_small.set(0, 255); // would need a count of 256
    EXPECT_EQ(unsigned_small.get_count(), 255);
    // Only the refused set is reported; add and insert on a full array signal it through their
    // return value alone.
    EXPECT_EQ(capture.bounds_reports(), 1u);
}

TEST(ARRAY, clear_frees_or_keeps_the_block)
{
    LONG_ARRAY array;
    fill(array, { 1, 2 });
    // Emptying and releasing are separate: the count drops to zero here, but the block stays for
    // the next add.
    array.clear(/*delete_elements=*/false, /*free_memory=*/false);
    EXPECT_TRUE(array.has_block());
    EXPECT_EQ(array.get_count(), 0);
    array.add(3);
    array.clear(/*delete_elements=*/false, /*free_memory=*/true);
    EXPECT_FALSE(array.has_block());
}

static bool is_odd(int32_t v) { return v % 2 != 0; }
// Comparison in the style of qsort: the result is positive when b is larger, which puts larger
// values first.
static int descending(const void* a, const void* b)
{
    return *static_cast<const int32_t*>(b) - *static_cast<const int32_t*>(a);
}

TEST(ARRAY, copy_from_filters_and_sorts)
{
    LONG_ARRAY source;
    fill(source, { 3, 4, 1, 5 });
    LONG_ARRAY copy;
    fill(copy, { 99 });
    copy.copy_from(source);
    EXPECT_EQ(contents(copy), contents(source));
    // The earlier contents are replaced, not extended. The filter reduces { 3, 4, 1, 5 } to 3, 1
    // and 5, and the sort then gives { 5, 3, 1 }.
    copy.copy_from(source, is_odd, descending);
    EXPECT_EQ(contents(copy), (std::vector<int32_t> { 5, 3, 1 }));
    LONG_ARRAY empty;
    // Copying an empty array also releases the block the target had.
    copy.copy_from(empty);
    EXPECT_FALSE(copy.has_block());
}

TEST(FINDER, finds_first_match_in_whole_array_and_range)
{
    LONG_ARRAY array;
    EXPECT_EQ(array.find(EQUALITY_FINDER<int32_t>(7)), -1); // no block
    fill(array, { 3, 7, 7 });
    EXPECT_EQ(array.find(EQUALITY_FINDER<int32_t>(7)), 1);
    EXPECT_EQ(array.find(EQUALITY_FINDER<int32_t>(9)), -1);

    struct CASE {
        int32_t value, from, to, expected;
    };
    const CASE cases[] = {
        { 3, -5, 99, 0 }, // clamped to the whole array
        { 7, 2, -1, 2 },  // a negative end means the last element
        { 3, 1, 2, -1 },
        { 7, 2, 1, -1 },  // empty range
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.from << ".." << c.to);
        EXPECT_EQ(array.find(EQUALITY_FINDER<int32_t>(c.value), c.from, c.to), c.expected);
    }
}

// The equality search takes four elements a round: every start, end and
// place of the sought value, against a plain walk.
TEST(FINDER, equality_search_agrees_with_a_plain_walk_over_every_range)
{
    LONG_ARRAY array;
    // Eleven elements make two full rounds of four and a tail of three. The value 5 sits at 0, 4,
    // 8 and 10, so it is met in both rounds and in the tail; 8, among the values sought, is
    // absent.
    fill(array, { 5, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5 });
    const int32_t count = 11;
    for (int32_t value : { 1, 2, 3, 4, 5, 6, 9, 8 })
        for (int32_t from = 0; from < count; ++from)
            for (int32_t to = from; to < count; ++to) {
                int32_t expected = -1;
                // Stops at the first hit, since the search must answer the lowest matching index.
                for (int32_t i = from; i <= to && expected < 0; ++i)
                    if (array.element(i) == value)
                        expected = i;
                ASSERT_EQ(array.find(EQUALITY_FINDER<int32_t>(value), from, to), expected)
                    << value << " in " << from << ".." << to;
            }
}

// A derived finder's own rule decides, even over an equality finder's.
TEST(FINDER, derived_equality_finder_keeps_its_own_rule)
{
    // If find compared with the stored value and skipped the overridden matches, the search for 7
    // would answer 2 instead of 1, and the one for -3 would find nothing.
    struct SAME_SIZE_FINDER : EQUALITY_FINDER<int32_t> {
        int32_t size;
        explicit SAME_SIZE_FINDER(const int32_t& value) : EQUALITY_FINDER(value), size(value < 0 ? -value : value) { }
        bool matches(const int32_t* element) const override { return *element == size || *element == -size; }
    };
    LONG_ARRAY array;
    fill(array, { 3, -7, 7 });
    EXPECT_EQ(array.find(SAME_SIZE_FINDER(7)), 1);
    EXPECT_EQ(array.find(SAME_SIZE_FINDER(-3)), 0);
    EXPECT_EQ(array.find(SAME_SIZE_FINDER(-7), 2, 2), 2);
}

TEST(SORTER, sorts_whole_array_and_sub_range)
{
    SIMPLE_SORTER<int32_t> sorter;
    int32_t a = 4, b = 4;
    EXPECT_EQ(sorter.compare(&a, &b), 0);

    LONG_ARRAY array;
    fill(array, { 5, -1, 3 });
    array.sort(sorter);
    EXPECT_EQ(contents(array), (std::vector<int32_t> { -1, 3, 5 }));

    LONG_ARRAY five;
    fill(five, { 9, 8, 7, 6, 5 });
    five.sort(sorter, 1, 3);
    EXPECT_EQ(contents(five), (std::vector<int32_t> { 9, 6, 7, 8, 5 }));
    // A first index of -1 selects the whole array and the last index is then ignored: the 5 at
    // index 4 moves to the front although 3 was passed.
    five.sort(sorter, -1, 3);
    EXPECT_EQ(contents(five), (std::vector<int32_t> { 5, 6, 7, 8, 9 }));
    EXPECT_EQ(current_sorter, nullptr);
}

TEST(SORTER, preparation_sees_every_element_before_any_comparison)
{
    struct PREPARING_SORTER : SORTER<int32_t> {
        std::vector<std::string> calls;
        bool wants_preparation() const override { return true; }
        void prepare_element(const int32_t& element) override { calls.push_back("prepare " + std::to_string(element)); }
        int compare(const int32_t* a, const int32_t* b) override
        {
            calls.push_back("compare");
            return *a - *b;
        }
    };
    PREPARING_SORTER sorter;
    LONG_ARRAY one;
    fill(one, { 4 });
    one.sort(sorter);
    // A single element is still prepared, although there is nothing to compare it with.
    EXPECT_EQ(sorter.calls, (std::vector<std::string> { "prepare 4" }));

    sorter.calls.clear();
    LONG_ARRAY three;
    fill(three, { 3, 1, 2 });
    three.sort(sorter);
    // Three preparations and at least one comparison; stopping here on failure also protects the
    // reads of the first four entries below.
    ASSERT_GE(sorter.calls.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(sorter.calls.begin(), sorter.calls.begin() + 3),
        (std::vector<std::string> { "prepare 3", "prepare 1", "prepare 2" }));
    EXPECT_EQ(sorter.calls[3], "compare");
}

TEST(SORTER, range_outside_the_array_is_refused)
{
    REPORT_CAPTURE capture;
    SIMPLE_SORTER<int32_t> sorter;
    LONG_ARRAY array;
    fill(array, { 3, 2, 1 });
    // The last index is inclusive, so 3 is one past the end of three elements. The sort is refused
    // as a whole rather than clamped, and the descending order stays.
    array.sort(sorter, 0, 3);
    EXPECT_EQ(capture.bounds_reports(), 1u);
    EXPECT_EQ(contents(array), (std::vector<int32_t> { 3, 2, 1 }));
}

namespace {
// Only key takes part in the comparison; order records the insertion position, which makes a swap
// of equal keys visible.
struct KEYED {
    int32_t key;
    int32_t order;
};

struct KEY_SORTER : SORTER<KEYED> {
    int compare(const KEYED* a, const KEYED* b) override { return a->key < b->key ? -1 : a->key > b->key; }
};

// Changes its mind at random: no order is consistent with its answers.
struct RANDOM_SORTER : SORTER<int32_t> {
    // The fixed seed makes a failing run repeatable.
    std::mt19937 generator { 2024 };
    int compare(const int32_t*, const int32_t*) override { return int(generator() % 3) - 1; }
};
}

// Equal keys keep their order, at every size the merging passes treat
// differently (short runs, odd tails, many passes).
TEST(SORTER, sorts_stably_at_every_size)
{
    std::mt19937 generator(7);
    KEY_SORTER sorter;
    for (int32_t n : { 2, 3, 15, 16, 17, 33, 100, 257, 1000, 5000 }) {
        SCOPED_TRACE(n);
        ARRAY<KEYED, int32_t> array;
        std::vector<KEYED> expected;
        for (int32_t i = 0; i < n; ++i) {
            // Just ten different keys, so the larger sizes are full of ties and stability is
            // really put to the test.
            const KEYED element { int32_t(generator() % 10), i };
            array.add(element);
            expected.push_back(element);
        }
        std::stable_sort(expected.begin(), expected.end(), [](const KEYED& a, const KEYED& b) { return a.key < b.key; });
        array.sort(sorter);
        ASSERT_EQ(array.get_count(), n);
        for (int32_t i = 0; i < n; ++i) {
            EXPECT_EQ(array.get_pointer(i)->key, expected[size_t(i)].key);
            EXPECT_EQ(array.get_pointer(i)->order, expected[size_t(i)].order);
        }
    }
}

// Whatever a sorter answers, a sort only rearranges the elements of its
// range: nothing outside it is read or written.
TEST(SORTER, inconsistent_sorter_stays_inside_the_range)
{
    struct CASE {
        int32_t count, first, last;
    };
    const CASE cases[] = {
        { 40, 1, 38 },
        { 40, 10, 25 },
        { 300, 3, 290 },
        { 40, -1, -1 },   // the whole array: nothing before the block either
        { 2000, -1, -1 },
    };
    // Shared by all cases and rounds, so its generator moves on and each sort gets a different
    // stretch of answers.
    RANDOM_SORTER sorter;
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " elements, " << c.first << ".." << c.last);
        for (int round = 0; round < 20; ++round) {
            LONG_ARRAY array;
            // Each element equals its index, so a lost, repeated or displaced value can be
            // recognised at the end.
            for (int32_t i = 0; i < c.count; ++i)
                array.add(i);
            array.sort(sorter, c.first, c.last);
            EXPECT_EQ(current_sorter, nullptr);
            // Put back in order, the range must give back its own elements,
            // each once, and the rest must never have moved.
            std::vector<int32_t> after = contents(array);
            const int32_t first = c.first == -1 ? 0 : c.first;
            const int32_t last = c.last == -1 ? c.count - 1 : c.last;
            // Only the sorted range is put in order, with + 1 because std::sort excludes its end
            // while last is inclusive. For { 40, 1, 38 }, elements 0 and 39 are left as the sort
            // left them and must still hold 0 and 39.
            std::sort(after.begin() + first, after.begin() + last + 1);
            for (int32_t i = 0; i < c.count; ++i)
                ASSERT_EQ(after[size_t(i)], i);
        }
    }
}
