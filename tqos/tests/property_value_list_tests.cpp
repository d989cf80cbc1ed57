/*
 * Exercises a list of id and value pairs: lookup, merging, comparison, search through nested lists
 * and the stream form. Small lists mostly come from list_of, and describe turns a list of longs
 * into one line of text, so that order and repeated ids show in a single comparison. Some tests
 * also read the live count of an object pool before and after a step, to show that entries and
 * nested lists go back to the pool.
 */
#include "tqos/properties/property_value_list.h"

#include "tqos/properties/four_char_code.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/object_pool.h"
#include "tqos/tests/properties_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr PROPERTY_CODE POSX = four_char_code("posx");
constexpr PROPERTY_CODE POSY = four_char_code("posy");
constexpr PROPERTY_CODE TEXT = four_char_code("text");
constexpr PROPERTY_CODE PROP = four_char_code("prop");
constexpr PROPERTY_CODE KIND = four_char_code("kind");

// Entries are appended with add, not set, so the order is kept and an id given twice stays in the
// list twice; the stream test depends on that.
PROPERTY_VALUE_LIST list_of(std::initializer_list<std::pair<PROPERTY_CODE, TYPED_VALUE>> entries)
{
    PROPERTY_VALUE_LIST list;
    for (const auto& [id, value] : entries)
        list.add(id, value);
    return list;
}

// "posx=1 posy=2": the ids and long values of a list of longs, in order.
std::string describe(const PROPERTY_VALUE_LIST& list)
{
    std::string text;
    for (int16_t i = 0; i < list.get_count(); ++i) {
        const PROPERTY_CODE id = list.id_at(i);
        if (!text.empty())
            text += ' ';
        // The first character of a code sits in its top byte, so shifting by 24, 16, 8 and 0 gives
        // p, o, s, x for 'posx'. The cast to char drops the higher bits.
        for (int shift = 24; shift >= 0; shift -= 8)
            text += char(id >> shift);
        text += '=' + std::to_string(list.value_at(i).as_long());
    }
    return text;
}

}

// [SECTION] Lookup and change

TEST(PROPERTY_VALUE_LIST, lookups_and_changes_take_the_first_entry_with_an_id)
{
    PROPERTY_VALUE_LIST list;
    list.add(POSX, int32_t(1));
    list.add(POSX, int32_t(2)); // a second entry get never answers
    EXPECT_EQ(list.get(POSX).as_long(), 1);

    // Changes the first match in place and leaves the second alone; an id that is not there yet,
    // as with POSY below, is appended at the end.
    list.set(POSX, int32_t(3));
    EXPECT_EQ(describe(list), "posx=3 posx=2");
    list.set(POSY, int32_t(4));
    EXPECT_EQ(describe(list), "posx=3 posx=2 posy=4");

    // Only the first posx goes. The 2 that was hidden behind it is now the one a lookup would
    // find.
    list.remove(POSX);
    EXPECT_EQ(describe(list), "posx=2 posy=4");
    list.remove(TEXT); // nothing to remove
    EXPECT_EQ(list.get_count(), 2);

    // A missing id is answered with the one shared null value, so the addresses are the same. A
    // caller who must tell a missing entry from a stored null uses find or has.
    EXPECT_EQ(&list.get(TEXT), &TYPED_VALUE::shared_null());
    EXPECT_EQ(list.get(TEXT).type_id(), TYPED_VALUE::TYPE_NULL);
    EXPECT_EQ(list.find(TEXT), nullptr);
    EXPECT_TRUE(list.has(POSY));
    EXPECT_TRUE(list.get_bool(POSY));
    EXPECT_FALSE(list.get_bool(TEXT));
    int target = 0;
    list.set(TEXT, static_cast<const void*>(&target));
    EXPECT_EQ(list.get_pointer(TEXT), &target);
    EXPECT_EQ(list.get_pointer(KIND), nullptr);
}

TEST(PROPERTY_VALUE_LIST, set_by_symbol_uses_the_registered_code)
{
    PROPERTY_VALUE_LIST list;
    // The entry is filed under the symbol's code and not its name, so a plain get with POSX finds
    // it.
    list.set_by_symbol(SYMBOL("property list test: posx", POSX), int32_t(5));
    EXPECT_EQ(list.get(POSX).as_long(), 5);
}

TEST(PROPERTY_VALUE_LIST, index_outside_the_count_is_reported)
{
    REPORT_CAPTURE capture;
    const PROPERTY_VALUE_LIST list(POSX, int32_t(1));
    // The list has one entry, so 1 is the first index past the end and -1 lies before the start.
    // Each call gives a neutral answer, 0 or null, and makes one report.
    EXPECT_EQ(list.id_at(1), 0u);
    EXPECT_EQ(list.value_at(-1).type_id(), TYPED_VALUE::TYPE_NULL);
    EXPECT_EQ(capture.bounds_reports(), 2u);
}

TEST(PROPERTY_VALUE_LIST, a_full_list_keeps_nothing_more)
{
    PROPERTY_VALUE_LIST list;
    list.set_capacity(32767); // near the limit the list would otherwise grow one slot per add
    // add returns the index of the new entry, so it equals i for as long as there is room; the
    // last index is 32766.
    for (int32_t i = 0; i < 32767; ++i)
        ASSERT_EQ(list.add(POSX, i), i);
    // Taken when the list is full, to show that the refused add, which returns -1, leaves no entry
    // behind in the pool.
    const int32_t live = PROPERTY_VALUE::get_pool().get_live_count();
    EXPECT_EQ(list.add(POSY, int32_t(1)), -1);
    EXPECT_EQ(PROPERTY_VALUE::get_pool().get_live_count(), live);
    EXPECT_FALSE(list.has(POSY));
}

// [SECTION] Merging and copying

TEST(PROPERTY_VALUE_LIST, merges_replace_or_keep_by_id)
{
    const PROPERTY_VALUE_LIST base = list_of({ { POSX, int32_t(1) }, { POSY, int32_t(2) } });
    const PROPERTY_VALUE_LIST other = list_of({ { POSY, int32_t(20) }, { TEXT, int32_t(30) } });

    PROPERTY_VALUE_LIST merged(base);
    // posy is replaced where it stands and text, which base lacks, goes to the end.
    // add_missing_from below differs only for ids on both sides: there the list's own value, 2,
    // stays.
    merged.merge(other);
    EXPECT_EQ(describe(merged), "posx=1 posy=20 text=30");

    PROPERTY_VALUE_LIST completed(base);
    completed.add_missing_from(other);
    EXPECT_EQ(describe(completed), "posx=1 posy=2 text=30");

    PROPERTY_VALUE_LIST copied(base);
    copied.copy_from(other);
    EXPECT_EQ(describe(copied), "posy=20 text=30");
    copied = base;
    EXPECT_EQ(describe(copied), "posx=1 posy=2");
    // Copying a list onto itself must leave it as it was; clearing the target first would empty
    // the source too.
    copied.copy_from(copied);
    EXPECT_EQ(describe(copied), "posx=1 posy=2");
}

TEST(PROPERTY_VALUE_LIST, deep_merge_merges_nested_lists_unless_told_to_replace_them)
{
    // Both sides hold a list under prop, posy=2 here and posx=1 in the source. The outer posx is a
    // separate entry and goes from 1 to 9 without touching the nested one.
    PROPERTY_VALUE_LIST target(PROP, PROPERTY_VALUE_LIST(POSY, int32_t(2)));
    target.add(POSX, int32_t(1));
    const PROPERTY_VALUE_LIST source = list_of(
        { { PROP, PROPERTY_VALUE_LIST(POSX, int32_t(1)) }, { POSX, int32_t(9) }, { TEXT, int32_t(3) } });

    PROPERTY_VALUE_LIST merged(target);
    merged.deep_merge(source);
    EXPECT_EQ(describe(merged.get(PROP).as_property_list()), "posy=2 posx=1");
    EXPECT_EQ(merged.get(POSX).as_long(), 9);
    EXPECT_EQ(merged.get(TEXT).as_long(), 3);

    // Holds the ids whose nested lists are to be taken over whole. With prop in it, the target's
    // posy=2 is lost and only the source's posx=1 remains.
    TYPED_LIST replace_whole;
    replace_whole.add_value(PROP);
    PROPERTY_VALUE_LIST replaced(target);
    replaced.deep_merge(source, &replace_whole);
    EXPECT_EQ(describe(replaced.get(PROP).as_property_list()), "posx=1");

    // A nested list meeting a plain value is replaced by it.
    PROPERTY_VALUE_LIST flattened(target);
    flattened.deep_merge(PROPERTY_VALUE_LIST(PROP, int32_t(4)));
    EXPECT_EQ(flattened.get(PROP).as_long(), 4);
}

TEST(PROPERTY_VALUE_LIST, merging_from_a_list_held_inside_itself)
{
    // The source lives inside the value the merge replaces: merging in place
    // would read it after it was freed.
    const PROPERTY_VALUE_LIST inner = list_of({ { PROP, int32_t(7) }, { POSX, int32_t(8) } });
    PROPERTY_VALUE_LIST list(PROP, inner);
    list.merge(list.get(PROP).as_property_list());
    EXPECT_EQ(describe(list), "prop=7 posx=8");

    // Three levels: prop holds a list whose prop holds inner. The source is the middle list, so
    // its prop, which is inner, is merged into the middle list itself: the list there gives way to
    // the plain 7, and posx=8 is added. The outer list still has its one entry.
    PROPERTY_VALUE_LIST deep(PROP, PROPERTY_VALUE_LIST(PROP, inner));
    deep.deep_merge(deep.get(PROP).as_property_list());
    EXPECT_EQ(deep.get_count(), 1);
    EXPECT_EQ(describe(deep.get(PROP).as_property_list()), "prop=7 posx=8");

    PROPERTY_VALUE_LIST copied(PROP, inner);
    copied.copy_from(copied.get(PROP).as_property_list());
    EXPECT_EQ(describe(copied), "prop=7 posx=8");

    // Merging a list with itself replaces each value by an equal one, so nothing is added and the
    // order stays.
    PROPERTY_VALUE_LIST self = inner;
    self.merge(self);
    self.deep_merge(self);
    EXPECT_EQ(describe(self), "prop=7 posx=8");
}

// [SECTION] Comparison and search

TEST(PROPERTY_VALUE_LIST, equality_ignores_order_and_follows_the_left_values)
{
    struct CASE {
        const char* what;
        PROPERTY_VALUE_LIST left;
        PROPERTY_VALUE_LIST right;
        bool equal;
    };
    // The type of the left value decides. A long 5 on the left reads the text "0x5" as a long and
    // gets 5, so they are equal; the text "0x5" on the left compares with the text "5", and they
    // are not. That makes equality one-sided for mixed types.
    const CASE cases[] = {
        { "same entries, other order", list_of({ { POSX, int32_t(1) }, { POSY, int32_t(2) } }),
            list_of({ { POSY, int32_t(2) }, { POSX, int32_t(1) } }), true },
        { "one more entry", list_of({ { POSX, int32_t(1) }, { POSY, int32_t(2) } }),
            list_of({ { POSX, int32_t(1) }, { POSY, int32_t(2) }, { TEXT, int32_t(3) } }), false },
        { "another value", list_of({ { POSX, int32_t(1) } }), list_of({ { POSX, int32_t(2) } }), false },
        { "a long equals the text read as a long", list_of({ { POSX, int32_t(5) } }), list_of({ { POSX, "0x5" } }),
            true },
        { "but not the other way round", list_of({ { POSX, "0x5" } }), list_of({ { POSX, int32_t(5) } }), false },
        { "both empty", PROPERTY_VALUE_LIST(), PROPERTY_VALUE_LIST(), true },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.left.equals(c.right), c.equal);
        // The same answer is expected when the lists are wrapped in values and compared with ==.
        EXPECT_EQ(TYPED_VALUE(c.left) == TYPED_VALUE(c.right), c.equal);
    }
}

TEST(PROPERTY_VALUE_LIST, finds_the_lists_holding_an_id_at_any_depth)
{
    // top: kind, and a typed list holding a typed list holding a property
    // list with kind; and 'prop' holding a list without it.
    const PROPERTY_VALUE_LIST deepest = list_of({ { KIND, int32_t(2) }, { POSX, int32_t(5) } });
    TYPED_LIST inner_typed;
    inner_typed.add_value(deepest);
    TYPED_LIST outer_typed;
    outer_typed.add_value(int32_t(0));
    outer_typed.add_value(inner_typed);
    const PROPERTY_VALUE_LIST top = list_of(
        { { KIND, int32_t(1) }, { TEXT, outer_typed }, { PROP, PROPERTY_VALUE_LIST(POSY, int32_t(3)) } });

    TYPED_LIST found;
    // The search passes through both typed lists to reach the deepest one. A list is reported
    // before the lists inside it, so top comes first; the list under prop has no kind and is left
    // out.
    top.find_lists_containing(KIND, found, /*recurse=*/true);
    ASSERT_EQ(found.get_count(), 2);
    EXPECT_TRUE(found.value_at(0).as_property_list().equals(top));
    EXPECT_TRUE(found.value_at(1).as_property_list().equals(deepest));

    TYPED_LIST shallow;
    top.find_lists_containing(KIND, shallow, /*recurse=*/false);
    EXPECT_EQ(shallow.get_count(), 1);

    // The visitor gets the list itself and not a copy. In top, set adds a posx that was not there,
    // so the walk has to go on through a list that has just grown; in the deepest list it changes
    // the 5 to 100.
    struct COUNTING_VISITOR : PROPERTY_LIST_VISITOR {
        void visit(PROPERTY_VALUE_LIST& list) override
        {
            kinds.push_back(list.get(KIND).as_long());
            list.set(POSX, int32_t(100)); // the visitor may change what it is handed
        }
        std::vector<int32_t> kinds;
    } visitor;
    PROPERTY_VALUE_LIST changed(top);
    changed.visit_lists_containing(KIND, visitor, /*recurse=*/true);
    EXPECT_EQ(visitor.kinds, (std::vector<int32_t> { 1, 2 }));
    EXPECT_EQ(changed.get(POSX).as_long(), 100);
    const PROPERTY_VALUE_LIST& visited_deepest
        = changed.get(TEXT).as_typed_list().value_at(1).as_typed_list().value_at(0).as_property_list();
    EXPECT_EQ(visited_deepest.get(POSX).as_long(), 100);
}

// [SECTION] Stream form

TEST(PROPERTY_VALUE_LIST, stream_form_in_both_byte_orders)
{
    PROPERTY_VALUE_LIST list = list_of({ { POSX, int32_t(1) }, { TEXT, "a" }, { POSX, int32_t(-2) } });
    // Low byte first. An entry is its code, a type byte and the value; a small long takes a single
    // byte, where 0xFE read as a signed byte is -2.
    const BYTES native = {
        3, 0,                            // count
        'x', 's', 'o', 'p', 17, 1,       // posx = 1
        't', 'x', 'e', 't', 6, 1, 0, 0, 0, 'a', 0, 0, 0, // text = "a"
        'x', 's', 'o', 'p', 17, 0xFE,    // posx again, kept on reading
    };
    // Only fields wider than a byte are turned round: the count 3 becomes 0, 3 and the code reads
    // p, o, s, x. Type bytes and one-byte longs are the same in both forms.
    const BYTES swapped = {
        0, 3,
        'p', 'o', 's', 'x', 17, 1,
        't', 'e', 'x', 't', 6, 0, 0, 0, 1, 0, 'a', 0, 0,
        'p', 'o', 's', 'x', 17, 0xFE,
    };
    for (STREAM_ORDER order : { STREAM_ORDER::NATIVE, STREAM_ORDER::SWAPPED }) {
        SCOPED_TRACE(order_name(order));
        const BYTES& expected = order == STREAM_ORDER::NATIVE ? native : swapped;
        EXPECT_EQ(written_bytes(order, [&](OUTPUT_STREAM& s) { return list.write(s); }), expected);

        BYTES_STREAM stream = reading_stream(expected, order);
        PROPERTY_VALUE_LIST back(KIND, int32_t(9)); // replaced by what is read
        ASSERT_TRUE(back.read(stream));
        EXPECT_TRUE(stream.at_end());
        // Checked by index from here on, because get would answer with the first posx and never
        // show the second.
        ASSERT_EQ(back.get_count(), 3);
        EXPECT_EQ(back.id_at(0), POSX);
        EXPECT_EQ(back.value_at(0).as_long(), 1);
        EXPECT_EQ(back.id_at(1), TEXT);
        EXPECT_EQ(text_of(back.value_at(1).as_string()), u"a");
        EXPECT_EQ(back.id_at(2), POSX);
        EXPECT_EQ(back.value_at(2).as_long(), -2);
    }
    EXPECT_EQ(written_bytes(STREAM_ORDER::NATIVE, [](OUTPUT_STREAM& s) { return PROPERTY_VALUE_LIST().write(s); }),
        (BYTES { 0, 0 }));
}

TEST(PROPERTY_VALUE_LIST, a_failed_read_keeps_the_callers_list)
{
    struct CASE {
        const char* what;
        BYTES bytes;
    };
    // The count is low byte first, so 0x00, 0x80 is 0x8000, or 32768, one more than a list can
    // hold. The next two promise three entries but bring two, or two and a piece of the third
    // code. The last one fails inside a nested list that announces two entries and holds one.
    const CASE cases[] = {
        { "no count", { 1 } },
        { "count out of range", { 0x00, 0x80, 'x', 's', 'o', 'p', 17, 1 } },
        { "count beyond the entries", { 3, 0, 'x', 's', 'o', 'p', 17, 1, 'y', 's', 'o', 'p', 17, 2 } },
        { "ends inside the third entry", { 3, 0, 'x', 's', 'o', 'p', 17, 1, 'y', 's', 'o', 'p', 17, 2, 't', 'x' } },
        { "unknown type code", { 1, 0, 'x', 's', 'o', 'p', 30, 1 } },
        { "nested list cut short", { 1, 0, 'p', 'o', 'r', 'p', 10, 2, 0, 'x', 's', 'o', 'p', 17, 1 } },
    };
    // Taken before the loop, while none of the lists made in it exist.
    const int32_t entries_live = PROPERTY_VALUE::get_pool().get_live_count();
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        PROPERTY_VALUE_LIST list = list_of({ { KIND, int32_t(7) }, { TEXT, "kept" } });
        BYTES_STREAM stream(c.bytes);
        // Some cases deliver good entries before they fail, yet neither these nor a shorter list
        // may show up in the caller's list.
        EXPECT_FALSE(list.read(stream));
        EXPECT_EQ(list.get_count(), 2);
        EXPECT_EQ(list.get(KIND).as_long(), 7);
        EXPECT_EQ(text_of(list.get(TEXT).as_string()), u"kept");
    }
    // Entries read before a failure went back to the pool.
    EXPECT_EQ(PROPERTY_VALUE::get_pool().get_live_count(), entries_live);
}

TEST(PROPERTY_VALUE_LIST, nested_lists_live_in_their_pool)
{
    OBJECT_POOL& pool = PROPERTY_VALUE_LIST::get_pool();
    const int32_t live = pool.get_live_count();
    {
        TYPED_VALUE nested(PROPERTY_VALUE_LIST(POSX, int32_t(1)));
        TYPED_VALUE copy(nested);
        // Each value holds a list of its own taken from the pool, so the copy adds a second one
        // and does not share the first. The temporary passed to the constructor does not count.
        EXPECT_EQ(pool.get_live_count(), live + 2);
    }
    // Both values ended with the block above and gave their lists back.
    EXPECT_EQ(pool.get_live_count(), live);
}
