/*
 * Checks the growing array of contract clauses: adding, inserting, setting, removing and copying,
 * with the capacity after growth and the answer to a bad index. Most tests start from the same
 * three clauses, make one change and compare the whole content through clauses_of. A count never
 * goes past 127, and a call that cannot be carried out leaves the clauses as they were. Where a
 * test counts reports, its REPORT_CAPTURE has to exist before the calls that cause them.
 */
#include "database/code/rules/clause_array.h"

#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using CLAUSES = std::vector<std::pair<int8_t, int32_t>>;

// The int8_t counter is enough even for a full array: it stops on reaching 127, the largest count
// and the largest value it can hold.
CLAUSES clauses_of(const CLAUSE_ARRAY& array)
{
    CLAUSES clauses;
    for (int8_t i = 0; i < array.get_count(); ++i)
        clauses.push_back({ array.element(i).clause_type, array.element(i).clause_value });
    return clauses;
}

// [a, b, c] as (1, 100), (2, 200), (3, 300).
CLAUSE_ARRAY abc()
{
    CLAUSE_ARRAY array;
    for (int8_t i = 1; i <= 3; ++i)
        array.add(CONTRACT_CLAUSE(i, 100 * i));
    return array;
}

TEST(CLAUSE_ARRAY, removing_with_and_without_keeping_the_order)
{
    struct CASE {
        int8_t index;
        bool keep_order;
        CLAUSES left;
    };
    // Without keeping the order, the last clause fills the gap: removing index 0 of a, b, c leaves
    // c, b. Keeping it shifts the later ones down and leaves b, c. For index 1 the two ways agree,
    // since c is the only clause after the gap.
    const CASE cases[] = {
        { 1, false, { { 1, 100 }, { 3, 300 } } },
        { 1, true, { { 1, 100 }, { 3, 300 } } },
        { 0, false, { { 3, 300 }, { 2, 200 } } },
        { 0, true, { { 2, 200 }, { 3, 300 } } },
        { 2, false, { { 1, 100 }, { 2, 200 } } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(int(c.index));
        SCOPED_TRACE(c.keep_order);
        CLAUSE_ARRAY array = abc();
        array.remove(c.index, c.keep_order);
        EXPECT_EQ(clauses_of(array), c.left);
    }
    REPORT_CAPTURE reports;
    CLAUSE_ARRAY array = abc();
    // Index 3 equals the count and is the first one past the end. Both bad removals are reported
    // and neither takes a clause away.
    array.remove(3, /*keep_order=*/true);
    array.remove(-1, /*keep_order=*/false);
    EXPECT_EQ(reports.bounds_reports(), 2u);
    EXPECT_EQ(array.get_count(), 3);
}

TEST(CLAUSE_ARRAY, a_bad_index_answers_an_empty_clause_of_its_own)
{
    CLAUSE_ARRAY array = abc();
    REPORT_CAPTURE reports;
    for (const int8_t index : { int8_t(-1), int8_t(3), int8_t(127) }) {
        SCOPED_TRACE(int(index));
        CONTRACT_CLAUSE& dummy = array.element(index);
        EXPECT_EQ(dummy.clause_type, 0);
        EXPECT_EQ(dummy.clause_value, 0);
        const CONTRACT_CLAUSE copy = array.get(index);
        EXPECT_EQ(copy.clause_type, 0);
        EXPECT_EQ(copy.clause_value, 0);
        const CLAUSE_ARRAY& constant = array;
        EXPECT_EQ(constant.element(index).clause_value, 0);
    }
    // Three bad indexes, each used in three calls: element, get and element on a constant array.
    EXPECT_EQ(reports.bounds_reports(), 9u);
    // Writing through the answer changes no clause of the array.
    array.element(5).clause_value = 77;
    EXPECT_EQ(clauses_of(array), (CLAUSES { { 1, 100 }, { 2, 200 }, { 3, 300 } }));
    EXPECT_EQ(array.get(5).clause_value, 0);
    // Nor does a later bad index see it.
    EXPECT_EQ(array.element(5).clause_value, 0);
}

TEST(CLAUSE_ARRAY, grows_by_three_then_doubles_up_to_127)
{
    CLAUSE_ARRAY array;
    std::vector<int> capacities { array.get_capacity() };
    for (int32_t i = 0; i < 127; ++i) {
        ASSERT_EQ(array.add(CONTRACT_CLAUSE(1, i)), i);
        if (array.get_capacity() != capacities.back())
            capacities.push_back(array.get_capacity());
    }
    // The first add makes room for 3 and each later growth doubles it, until 96 would become 192
    // and is held at 127.
    EXPECT_EQ(capacities, (std::vector<int> { 0, 3, 6, 12, 24, 48, 96, 127 }));
    // Full: refused, nothing changed.
    EXPECT_EQ(array.add(CONTRACT_CLAUSE(9, 9)), -1);
    // Inserting at 0 would move all 127 clauses up, so the refusal has to come before any of them
    // moves.
    EXPECT_EQ(array.insert(CONTRACT_CLAUSE(9, 9), 0), -1);
    EXPECT_EQ(array.get_count(), 127);
    EXPECT_EQ(array.element(0).clause_value, 0);
    EXPECT_EQ(array.element(126).clause_value, 126);
}

TEST(CLAUSE_ARRAY, inserting_moves_the_later_clauses_up)
{
    CLAUSE_ARRAY array = abc();
    EXPECT_EQ(array.get_capacity(), 3);
    EXPECT_EQ(array.insert(CONTRACT_CLAUSE(9, 900), 1), 1);
    EXPECT_EQ(array.get_capacity(), 6); // grown by the step
    // An index equal to the count, 4 here, is allowed and appends.
    EXPECT_EQ(array.insert(CONTRACT_CLAUSE(8, 800), 4), 4);
    EXPECT_EQ(clauses_of(array), (CLAUSES { { 1, 100 }, { 9, 900 }, { 2, 200 }, { 3, 300 }, { 8, 800 } }));
    REPORT_CAPTURE reports;
    // With five clauses the highest index that can be inserted at is 5, so 6 is refused and not
    // filled up to.
    EXPECT_EQ(array.insert(CONTRACT_CLAUSE(7, 700), 6), -1);
    EXPECT_EQ(array.insert(CONTRACT_CLAUSE(7, 700), -1), -1);
    EXPECT_EQ(array.get_count(), 5);
}

TEST(CLAUSE_ARRAY, setting_beyond_the_count_fills_with_empty_clauses)
{
    CLAUSE_ARRAY array;
    array.add(CONTRACT_CLAUSE(1, 100));
    // Index 4 needs five places, so the capacity goes from 3 to 6 and the gap at 1 to 3 is filled.
    array.set(CONTRACT_CLAUSE(5, 500), 4);
    EXPECT_EQ(array.get_capacity(), 6);
    EXPECT_EQ(clauses_of(array), (CLAUSES { { 1, 100 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 5, 500 } }));
    array.set(CONTRACT_CLAUSE(2, 200), 1);
    EXPECT_EQ(array.element(1).clause_value, 200);

    // A removed clause leaves no trace for a later set to find.
    array.remove(4, /*keep_order=*/true);
    // The count is 4 after the removal, so index 4 lies in the gap again and must come back empty,
    // not as the old (5, 500).
    array.set(CONTRACT_CLAUSE(6, 600), 5);
    EXPECT_EQ(clauses_of(array),
        (CLAUSES { { 1, 100 }, { 2, 200 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 6, 600 } }));

    // Steps of three from 6 reach 129 before they hold 126: nothing stored.
    array.set(CONTRACT_CLAUSE(7, 700), 126);
    EXPECT_EQ(array.get_count(), 6);
    // Index 125 needs 126 places, and 6 plus forty steps of three is exactly 126, within the limit
    // of 127.
    array.set(CONTRACT_CLAUSE(7, 700), 125);
    EXPECT_EQ(array.get_count(), 126);
    EXPECT_EQ(array.get_capacity(), 126);

    REPORT_CAPTURE reports;
    array.set(CONTRACT_CLAUSE(7, 700), -1);
    EXPECT_EQ(reports.bounds_reports(), 1u);
    EXPECT_EQ(array.get_count(), 126);
}

TEST(CLAUSE_ARRAY, removing_a_range)
{
    struct CASE {
        int8_t from;
        int8_t to;
        CLAUSES left;
        size_t reports;
    };
    // Both ends are included, so 0 to 1 removes two clauses. If either end is outside the array,
    // nothing is removed, not even the part that lies inside, and one report is made.
    const CASE cases[] = {
        { 0, 1, { { 3, 300 } }, 0 },
        { 2, 1, { { 1, 100 } }, 0 }, // bounds swapped
        { 1, 1, { { 1, 100 }, { 3, 300 } }, 0 },
        { -1, 1, { { 1, 100 }, { 2, 200 }, { 3, 300 } }, 1 },
        { 1, 3, { { 1, 100 }, { 2, 200 }, { 3, 300 } }, 1 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(int(c.from));
        SCOPED_TRACE(int(c.to));
        REPORT_CAPTURE reports;
        CLAUSE_ARRAY array = abc();
        array.remove_range(c.from, c.to);
        EXPECT_EQ(clauses_of(array), c.left);
        EXPECT_EQ(reports.range_reports(), c.reports);
    }
}

TEST(CLAUSE_ARRAY, copies_are_separate)
{
    CLAUSE_ARRAY array = abc();
    CLAUSE_ARRAY copy(array);
    copy.element(0).clause_value = 1;
    EXPECT_EQ(array.element(0).clause_value, 100);
    // Assigning replaces what the copy held, including the value changed above.
    copy = array;
    EXPECT_EQ(clauses_of(copy), clauses_of(array));
    copy.clear();
    EXPECT_EQ(copy.get_count(), 0);
    // Clearing gives up the storage as well as the clauses, and the array copied from keeps its
    // own.
    EXPECT_EQ(copy.get_capacity(), 0);
    EXPECT_EQ(array.get_count(), 3);
}

} // namespace
