/*
 * Checks an ordered list of typed values: comparing, appending, replacing, indexing, streaming and
 * searching. Results are often judged by equals with the expected list on the right, which matters
 * because the left list decides how values compare. The stream checks start from hand-written
 * bytes, and the test of failed reads also watches the shared value pool for values that were not
 * given back.
 */
#include "tqos/properties/typed_list.h"

#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/object_pool.h"
#include "tqos/tests/properties_test_support.h"

#include <gtest/gtest.h>

namespace {

// Each braced item becomes a TYPED_VALUE through its converting constructor, so numbers, strings
// and whole lists can be mixed in one call.
TYPED_LIST list_of(std::initializer_list<TYPED_VALUE> values)
{
    TYPED_LIST list;
    for (const TYPED_VALUE& value : values)
        list.add_value(value);
    return list;
}

}

TEST(TYPED_LIST, equality_is_ordered_and_decided_by_the_left_list)
{
    struct CASE {
        const char* what;
        TYPED_LIST left;
        TYPED_LIST right;
        bool equal;
    };
    // The two 0x5 rows differ because the left value sets the rule: a long reads the string as the
    // number 5, while a string compares its own text 0x5 with the long's text 5.
    const CASE cases[] = {
        { "same values", list_of({ int32_t(1), "a" }), list_of({ int32_t(1), "a" }), true },
        { "same values, other order", list_of({ int32_t(1), int32_t(2) }), list_of({ int32_t(2), int32_t(1) }),
            false },
        { "a prefix", list_of({ int32_t(1) }), list_of({ int32_t(1), int32_t(2) }), false },
        { "long 5 against string 0x5", list_of({ int32_t(5) }), list_of({ "0x5" }), true },
        { "string 0x5 against long 5", list_of({ "0x5" }), list_of({ int32_t(5) }), false },
        { "both empty", TYPED_LIST(), TYPED_LIST(), true },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.left.equals(c.right), c.equal);
        EXPECT_EQ(TYPED_VALUE(c.left) == TYPED_VALUE(c.right), c.equal);
    }
}

TEST(TYPED_LIST, copy_from_appends_and_assign_replaces)
{
    TYPED_LIST list = list_of({ int32_t(1), int32_t(2) });
    list.copy_from(list_of({ int32_t(3) }));
    EXPECT_TRUE(list.equals(list_of({ int32_t(1), int32_t(2), int32_t(3) })));

    // The append must stop after the three values present at the start; a loop that followed the
    // growing count would not end.
    list.copy_from(list); // doubles, once
    EXPECT_EQ(list.get_count(), 6);

    list.assign(list_of({ "x" }));
    EXPECT_TRUE(list.equals(list_of({ "x" })));

    // Assigning a list held inside one of its own values.
    TYPED_LIST holder = list_of({ list_of({ int32_t(7), int32_t(8) }) });
    // The source lives inside holder, so emptying holder before copying would destroy it.
    holder.assign(holder.value_at(0).as_typed_list());
    EXPECT_TRUE(holder.equals(list_of({ int32_t(7), int32_t(8) })));

    const TYPED_LIST copy(holder);
    EXPECT_TRUE(copy.equals(holder));
    EXPECT_NE(copy.get(0), holder.get(0)); // each list owns its values
}

TEST(TYPED_LIST, add_number_and_value_at)
{
    TYPED_LIST list;
    EXPECT_EQ(list.add_number(2.5), 0);
    EXPECT_EQ(list.value_at(0).type_id(), TYPED_VALUE::TYPE_REAL);
    EXPECT_EQ(list.value_at(0).as_real(), 2.5);

    REPORT_CAPTURE capture;
    EXPECT_EQ(&list.value_at(1), &TYPED_VALUE::shared_null());
    EXPECT_EQ(capture.bounds_reports(), 1u);
}

TEST(TYPED_LIST, stream_form_in_both_byte_orders)
{
    const TYPED_LIST list = list_of({ true, "a", int32_t(300) });
    // The count takes two bytes; then each value is a code byte and its contents. 300 is 0x012C,
    // too big for one signed byte, so it uses code 18 and two bytes.
    const BYTES native = { 3, 0, 3, 1, 6, 1, 0, 0, 0, 'a', 0, 0, 0, 18, 0x2C, 0x01 };
    const BYTES swapped = { 0, 3, 3, 1, 6, 0, 0, 0, 1, 0, 'a', 0, 0, 18, 0x01, 0x2C };
    for (STREAM_ORDER order : { STREAM_ORDER::NATIVE, STREAM_ORDER::SWAPPED }) {
        SCOPED_TRACE(order_name(order));
        const BYTES& expected = order == STREAM_ORDER::NATIVE ? native : swapped;
        EXPECT_EQ(written_bytes(order, [&](OUTPUT_STREAM& s) { return list.write(s); }), expected);

        BYTES_STREAM stream = reading_stream(expected, order);
        TYPED_LIST back = list_of({ "old" }); // replaced by what is read
        ASSERT_TRUE(back.read(stream));
        EXPECT_TRUE(stream.at_end());
        EXPECT_TRUE(back.equals(list));
    }

    BYTES_STREAM empty;
    ASSERT_TRUE(TYPED_LIST().write(empty));
    EXPECT_EQ(empty.bytes, (BYTES { 0, 0 }));
    // Writing left the position behind the two count bytes.
    empty.seek(0);
    TYPED_LIST back = list_of({ int32_t(1) });
    ASSERT_TRUE(back.read(empty));
    EXPECT_TRUE(back.is_empty());
}

TEST(TYPED_LIST, a_failed_read_keeps_the_callers_values)
{
    struct CASE {
        const char* what;
        BYTES bytes;
    };
    // Counts are low byte first, so 0x00, 0x80 is 32768, which is refused although the field can
    // hold it. The fourth row fails after two good values, so nothing may reach the caller's list
    // before the whole read succeeds.
    const CASE cases[] = {
        { "no count", {} },
        { "count of 32768", { 0x00, 0x80, 17, 1 } },
        { "count of 65535", { 0xFF, 0xFF } },
        { "count beyond the values", { 3, 0, 17, 1, 17, 2 } },
        { "unknown type code", { 1, 0, 99 } },
        { "nested list cut short", { 1, 0, 11, 2, 0, 17, 1 } },
    };
    const int32_t values_live = TYPED_VALUE::get_pool().get_live_count();
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        TYPED_LIST list = list_of({ "kept", int32_t(4) });
        BYTES_STREAM stream(c.bytes);
        EXPECT_FALSE(list.read(stream));
        EXPECT_TRUE(list.equals(list_of({ "kept", int32_t(4) })));
    }
    EXPECT_EQ(TYPED_VALUE::get_pool().get_live_count(), values_live);
}

TEST(TYPED_LIST, searches_nested_lists_only_when_asked_to_recurse)
{
    const PROPERTY_CODE kind = four_char_code("kind");
    const TYPED_LIST list = list_of({ int32_t(kind), list_of({ PROPERTY_VALUE_LIST(kind, int32_t(1)) }) });

    TYPED_LIST found;
    list.find_lists_containing(kind, found, /*recurse=*/false);
    EXPECT_TRUE(found.is_empty());
    // found is still empty here, so the count of 1 comes from this pass alone.
    list.find_lists_containing(kind, found, /*recurse=*/true);
    ASSERT_EQ(found.get_count(), 1); // the plain value kind has no id and never matches
    EXPECT_EQ(found.value_at(0).as_property_list().get(kind).as_long(), 1);

    // The match is by address, so as_typed_list must answer the stored list itself and not a copy.
    EXPECT_TRUE(list.holds_list(&list.value_at(1).as_typed_list()));
    EXPECT_FALSE(list.holds_list(&found));
}
