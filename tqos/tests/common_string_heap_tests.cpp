// The heaps are watched through private families, so the rest of the
// program's texts (which share the global families) cannot disturb them.
#include "tqos/text/common_string_heap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Comparing two of these checks the length and every unit, so zeros inside a text count and a
// missing tail is noticed.
template <typename CHAR>
using TEXT = std::basic_string<CHAR>;

// Widens character by character, so it suits ASCII only: where char is signed, a value above 0x7F
// would be sign-extended in char16_t.
template <typename CHAR>
TEXT<CHAR> text_from(const char* ascii)
{
    TEXT<CHAR> text;
    for (const char* c = ascii; *c; ++c)
        text += CHAR(*c);
    return text;
}

// Copies by the record's length and not up to a terminator. The copy stays valid when the heaps
// later move the characters.
template <typename CHAR>
TEXT<CHAR> text_of(const COMMON_STRING<CHAR>& record)
{
    return TEXT<CHAR>(record.characters, record.length);
}

// Distinct texts of a given length: the number spelled at the front.
template <typename CHAR>
TEXT<CHAR> numbered_text(int32_t number, int32_t length)
{
    TEXT<CHAR> text = text_from<CHAR>(std::to_string(number).c_str());
    // This also cuts: a length shorter than the number's digits loses some of them, so texts are
    // distinct only while the digits fit. With length 0 the result is the empty text.
    text.resize(size_t(length), CHAR('.'));
    return text;
}

// Gives each test a family of its own and keeps track of the references the test owns. Records are
// made with make, optionally followed by upkeep, and whatever is still in held at the end is
// released. A test that hands a reference on, as intern does, must take the entry out of held or
// replace it, or the destructor releases a reference the test no longer has.
template <typename CHAR>
class FAMILY_FIXTURE : public ::testing::Test {
protected:
    using RECORD = COMMON_STRING<CHAR>;

    // The destructor's body runs before the members are destroyed, so the family is still alive
    // for these releases.
    ~FAMILY_FIXTURE() override
    {
        for (RECORD* record : held)
            family.release(*record);
    }

    // Runs no upkeep, so a test can fill the scratch heap completely by calling this alone.
    RECORD* make(const TEXT<CHAR>& text)
    {
        RECORD* record = family.create_record(text.data(), int32_t(text.size()));
        held.push_back(record);
        return record;
    }
    // Creation followed by the upkeep every string operation runs.
    RECORD* make_and_maintain(const TEXT<CHAR>& text)
    {
        RECORD* record = make(text);
        family.maintain();
        return record;
    }
    void drop(RECORD* record)
    {
        for (size_t i = 0; i < held.size(); ++i) {
            if (held[i] == record) {
                // The entry leaves the list before the release, so the destructor cannot give the
                // same reference back a second time. Only one entry goes, matching one reference.
                held.erase(held.begin() + ptrdiff_t(i));
                family.release(*record);
                return;
            }
        }
        FAIL() << "record not held";
    }
    COMMON_STRING_HEAP<CHAR>* heap_of(const RECORD* record) const { return family.heap_of(*record); }
    // heap_of gives the arena a record lives in, not the group that arena belongs to. Membership
    // is therefore asked by address: the group finds the arena that contains the characters, and
    // that must be the record's own heap.
    bool in_group(const RECORD* record, const COMMON_STRING_GARBAGE_COLLECTED_HEAP_GROUP<CHAR>* group) const
    {
        return group->find_arena(record->characters) == heap_of(record);
    }

    COMMON_STRING_FAMILY<CHAR> family;
    // One entry stands for one reference still to be released.
    std::vector<RECORD*> held;
};

using FAMILY_WIDTHS = ::testing::Types<char16_t, char>;

// Every test in the suite runs twice, for char16_t and for char. The base class depends on the
// type parameter, which is why the tests reach its members through this->.
template <typename CHAR>
class COMMON_STRING_FAMILY_TEST : public FAMILY_FIXTURE<CHAR> { };
TYPED_TEST_SUITE(COMMON_STRING_FAMILY_TEST, FAMILY_WIDTHS);

}

// [SECTION] The family

TYPED_TEST(COMMON_STRING_FAMILY_TEST, builds_its_heaps_in_order_and_puts_the_empty_text_in_a_scratch_slot)
{
    auto& family = this->family;
    ASSERT_EQ(family.get_heap_count(), 6);
    EXPECT_EQ(family.get_heap(0), family.get_large_heap());
    EXPECT_EQ(family.get_heap(1), family.get_interned_heap());
    EXPECT_EQ(family.get_heap(2), family.get_old_group());
    EXPECT_EQ(family.get_heap(3), family.get_young_group());
    EXPECT_EQ(family.get_heap(4), family.get_small_heap());
    EXPECT_EQ(family.get_heap(5), family.get_dictionary());
    EXPECT_TRUE(family.get_interned_heap()->is_read_only());
    EXPECT_TRUE(family.get_dictionary()->is_read_only());
    EXPECT_FALSE(family.get_small_heap()->is_read_only());

    const auto* empty = family.get_empty_record();
    EXPECT_EQ(empty->length, 0);
    EXPECT_EQ(empty->reference_count, 1);
    EXPECT_EQ(empty->characters[0], 0);
    EXPECT_EQ(this->heap_of(empty), family.get_small_heap());
    // The empty text has taken one slot, so the scratch heap has five in all. The eviction tests
    // below count on this.
    EXPECT_EQ(family.get_small_heap()->get_free_slots(), 4);
}

TYPED_TEST(COMMON_STRING_FAMILY_TEST, places_a_new_text_by_its_capacity)
{
    using CHAR = TypeParam;
    struct CASE {
        int32_t length;
        bool large;
    };
    // Capacity includes the terminator: 2047 characters need 2048 units and still fit a scratch
    // slot, while 2048 characters need 2049 and go to the large heap. A scratch record reports the
    // whole slot as its capacity, a large one just what it needs.
    for (const CASE& c : { CASE { 0, false }, CASE { 2047, false }, CASE { 2048, true }, CASE { 3000, true } }) {
        auto* record = this->make(numbered_text<CHAR>(c.length, c.length));
        // The cast gives both arms of the conditional one common pointer type.
        const auto* expected = c.large ? static_cast<COMMON_STRING_HEAP<CHAR>*>(this->family.get_large_heap())
                                       : this->family.get_small_heap();
        EXPECT_EQ(this->heap_of(record), expected) << c.length;
        EXPECT_EQ(record->capacity, c.large ? c.length + 1 : SCRATCH_SLOT_CAPACITY) << c.length;
        EXPECT_EQ(record->characters[c.length], 0) << c.length;
        this->drop(record);
    }
}

TYPED_TEST(COMMON_STRING_FAMILY_TEST, evicts_scratch_texts_in_the_order_they_were_made)
{
    using CHAR = TypeParam;
    auto& family = this->family;
    auto* small = family.get_small_heap();
    auto* young = family.get_young_group();

    // The fourth text takes the last slot; the upkeep moves the least
    // recently used record out, at first the shared empty text.
    std::vector<COMMON_STRING<CHAR>*> made;
    for (int32_t i = 0; i < 4; ++i)
        made.push_back(this->make_and_maintain(numbered_text<CHAR>(i, 10)));
    EXPECT_TRUE(this->in_group(family.get_empty_record(), young));
    // Moving out of a slot trims the capacity to the text: nothing but the terminator is left
    // here, and 10 + 1 = 11 for the numbered texts below.
    EXPECT_EQ(family.get_empty_record()->capacity, 1);
    EXPECT_EQ(small->get_free_slots(), 1);

    // Each of these three fills the one free slot, and its upkeep then moves out the oldest
    // record. Texts 4, 5 and 6 push out 0, 1 and 2, leaving 3 to 6 in the scratch heap with one
    // slot free again.
    for (int32_t i = 4; i < 7; ++i)
        made.push_back(this->make_and_maintain(numbered_text<CHAR>(i, 10)));
    for (int32_t i = 0; i < 7; ++i) {
        const bool moved = i < 3;
        EXPECT_EQ(this->in_group(made[size_t(i)], young), moved) << i;
        EXPECT_EQ(this->heap_of(made[size_t(i)]) == small, !moved) << i;
        EXPECT_EQ(text_of(*made[size_t(i)]), numbered_text<CHAR>(i, 10)) << i;
        if (moved) {
            EXPECT_EQ(made[size_t(i)]->capacity, 11) << i;
        }
    }
}

TYPED_TEST(COMMON_STRING_FAMILY_TEST, keeps_a_touched_text_in_the_scratch_heap_longest)
{
    using CHAR = TypeParam;
    auto& family = this->family;
    auto* first = this->make_and_maintain(numbered_text<CHAR>(1, 5));
    auto* second = this->make_and_maintain(numbered_text<CHAR>(2, 5));
    auto* third = this->make_and_maintain(numbered_text<CHAR>(3, 5));
    (void)third;

    // A change in place (count 1, fits) keeps the record and touches it.
    EXPECT_EQ(family.unshare(*first, 8), first);
    auto* fourth = this->make_and_maintain(numbered_text<CHAR>(4, 5)); // evicts the empty text
    (void)fourth;
    // After the touch the order from least recently used is empty, second, third, first. The
    // fourth text pushed out the empty one, so this one pushes out the second; without the touch
    // it would have been the first.
    auto* fifth = this->make_and_maintain(numbered_text<CHAR>(5, 5));
    (void)fifth;
    EXPECT_EQ(this->heap_of(first), family.get_small_heap());
    EXPECT_TRUE(this->in_group(second, family.get_young_group()));
}

TYPED_TEST(COMMON_STRING_FAMILY_TEST, sends_a_creation_past_a_full_scratch_heap_to_its_parent)
{
    using CHAR = TypeParam;
    auto& family = this->family;
    for (int32_t i = 0; i < 4; ++i)
        this->make(numbered_text<CHAR>(i, 3)); // no upkeep: every slot taken
    ASSERT_EQ(family.get_small_heap()->get_free_slots(), 0);
    // With no slot left the creation itself must still succeed, so the text goes straight to the
    // young group instead of waiting for upkeep to free a slot.
    auto* extra = this->make(numbered_text<CHAR>(9, 3));
    EXPECT_TRUE(this->in_group(extra, family.get_young_group()));
    EXPECT_EQ(text_of(*extra), numbered_text<CHAR>(9, 3));
}

TYPED_TEST(COMMON_STRING_FAMILY_TEST, keeps_text_and_length_when_moved_up_through_the_groups)
{
    using CHAR = TypeParam;
    auto& family = this->family;
    const TEXT<CHAR> text = numbered_text<CHAR>(42, 100);
    auto* record = this->make(text);
    // The last argument is a capacity, so it has to include the terminator: 100 + 1 = 101. The
    // record stays the same object while its characters move, so a pointer to the record survives
    // the move and one to its characters does not.
    family.move_to_heap(*record, *family.get_young_group(), record->length + 1);
    EXPECT_TRUE(this->in_group(record, family.get_young_group()));
    EXPECT_EQ(record->capacity, 101);
    family.move_to_heap(*record, *family.get_old_group(), record->length + 1);
    EXPECT_TRUE(this->in_group(record, family.get_old_group()));
    EXPECT_EQ(text_of(*record), text);
    EXPECT_EQ(record->capacity, 101);
    EXPECT_EQ(record->characters[100], 0);
    // Each heap's list holds only what lives there.
    EXPECT_EQ(family.get_young_group()->get_current_arena()->count_records(), 0);
    EXPECT_EQ(family.get_old_group()->get_current_arena()->count_records(), 1);
}

TYPED_TEST(COMMON_STRING_FAMILY_TEST, holds_two_young_arenas_and_evacuates_the_full_one_into_the_old_group)
{
    using CHAR = TypeParam;
    auto& family = this->family;
    auto* young = family.get_young_group();
    auto* old = family.get_old_group();
    // 2048 characters each: 32 fill a young arena past its threshold.
    std::vector<COMMON_STRING<CHAR>*> moved;
    for (int32_t i = 0; i < 65; ++i) {
        auto* record = this->make(numbered_text<CHAR>(i, 2047));
        // Moving the text at once empties its scratch slot again, so 65 creations never fill the
        // scratch heap.
        family.move_to_heap(*record, *young, 2048);
        // Only the young group's upkeep runs here, after every text, because that is where a full
        // arena is noticed and the next one made ready.
        young->maintain();
        moved.push_back(record);
        EXPECT_LE(young->get_arena_count(), 2) << i;
    }
    // Texts 0 to 31 filled one arena and 32 to 63 the other. Room for text 64 had to come from
    // emptying the first arena into the old group, not from a third arena.
    EXPECT_EQ(young->get_arena_count(), 2);
    int32_t in_old = 0;
    for (size_t i = 0; i < moved.size(); ++i) {
        in_old += this->in_group(moved[i], old);
        EXPECT_EQ(text_of(*moved[i]), numbered_text<CHAR>(int32_t(i), 2047)) << i;
    }
    EXPECT_EQ(in_old, 32); // the first arena's texts, evacuated when it was needed again
    EXPECT_TRUE(this->in_group(moved.back(), young));
}

TYPED_TEST(COMMON_STRING_FAMILY_TEST, compacts_the_old_arena_with_most_room_to_win)
{
    using CHAR = TypeParam;
    auto& family = this->family;
    auto* old = family.get_old_group();
    // Puts one text of 2048 units, terminator included, into the old group and runs that group's
    // upkeep, so a full arena is dealt with before the next text arrives. The record stays in
    // held, which lets drop find it later.
    auto move_in = [&](int32_t number) {
        auto* record = this->make(numbered_text<CHAR>(number, 2047));
        family.move_to_heap(*record, *old, 2048);
        old->maintain();
        return record;
    };
    // 16 texts of 2048 fill the first 32768-character arena; the group adds
    // a second one.
    std::vector<COMMON_STRING<CHAR>*> first_arena;
    for (int32_t i = 0; i < 16; ++i)
        first_arena.push_back(move_in(i));
    ASSERT_EQ(old->get_arena_count(), 2);
    // The first arena has to be found through a text that lives in it, since after the sixteenth
    // text the group's current arena is already the second.
    auto* first = old->find_arena(first_arena[0]->characters);
    auto* second = old->get_current_arena();
    ASSERT_NE(first, second);

    // Free every other text of the first arena: 8 x 2048 reclaimable.
    std::vector<COMMON_STRING<CHAR>*> survivors;
    for (int32_t i = 0; i < 16; ++i) {
        if (i % 2 == 0)
            this->drop(first_arena[size_t(i)]);
        else
            survivors.push_back(first_arena[size_t(i)]);
    }
    // Dropping a record gives up its last reference. The space is only counted as reclaimable at
    // this point; the survivors have not moved yet.
    EXPECT_EQ(first->get_reclaimable(), 8 * 2048);

    for (int32_t i = 0; i < 16; ++i)
        move_in(100 + i);
    // The second arena filled up; the first had the most room and was
    // compacted in place: its survivors slid down in order, intact.
    EXPECT_EQ(old->get_arena_count(), 2);
    EXPECT_EQ(old->get_current_arena(), first);
    // Half of the sixteen texts survived, so 8 x 2048 = 16384 of the 32768 units are in use after
    // compaction and the other half can be filled again.
    EXPECT_EQ(first->get_used(), 8 * 2048);
    for (size_t i = 0; i < survivors.size(); ++i) {
        EXPECT_EQ(this->heap_of(survivors[i]), first);
        // The odd numbers survived, so the survivor at index i carries the number 2 * i + 1.
        EXPECT_EQ(text_of(*survivors[i]), numbered_text<CHAR>(int32_t(2 * i + 1), 2047)) << i;
        if (i > 0) {
            // Neighbours now lie exactly one text apart, which shows that the gaps closed and the
            // order was kept.
            EXPECT_EQ(survivors[i]->characters, survivors[i - 1]->characters + 2048) << i;
        }
    }
}

TYPED_TEST(COMMON_STRING_FAMILY_TEST, sends_a_text_too_big_for_an_arena_to_the_large_heap)
{
    using CHAR = TypeParam;
    auto& family = this->family;
    const TEXT<CHAR> text = numbered_text<CHAR>(7, 40000);
    auto* record = this->make(text);
    // The text was already created in the large heap because of its length. Asking for the old
    // group must not force it into an arena: 40001 units exceed the 32768 an arena holds.
    family.move_to_heap(*record, *family.get_old_group(), 40001);
    EXPECT_EQ(this->heap_of(record), family.get_large_heap());
    EXPECT_EQ(text_of(*record), text);
    // The arena was not touched: still room for a whole scratch text.
    EXPECT_FALSE(family.get_old_group()->get_current_arena()->is_full());
    EXPECT_EQ(family.get_old_group()->get_current_arena()->get_used(), 0);
}

TYPED_TEST(COMMON_STRING_FAMILY_TEST, cuts_a_moved_text_to_the_new_capacity)
{
    using CHAR = TypeParam;
    auto& family = this->family;
    auto* record = this->make(text_from<CHAR>("abcdef"));
    record = family.intern(*record);
    ASSERT_EQ(this->heap_of(record), family.get_interned_heap());
    // Leaving the read-only heap with room for 3 keeps the first 3.
    record = family.make_writable(*record, 3);
    // The 3 asked for counts characters without the terminator, unlike the capacity passed to
    // move_to_heap. The cut comes from that number and not from the new place, as a scratch slot
    // has room for far more.
    EXPECT_EQ(this->heap_of(record), family.get_small_heap());
    EXPECT_EQ(text_of(*record), text_from<CHAR>("abc"));
}

// [SECTION] Interning

TYPED_TEST(COMMON_STRING_FAMILY_TEST, interns_equal_texts_into_one_node_and_one_record)
{
    using CHAR = TypeParam;
    auto& family = this->family;
    auto* interned = family.get_interned_heap();
    auto* first = this->make(text_from<CHAR>("Arsenal"));
    auto* second = this->make(text_from<CHAR>("Arsenal"));
    this->held.clear(); // intern hands the references on

    // The first record to bring a text becomes the one its node shares, so the same record comes
    // back and only its characters move.
    auto* first_interned = family.intern(*first);
    EXPECT_EQ(first_interned, first);
    EXPECT_EQ(this->heap_of(first), interned);
    // The node is found from the address of the characters, so this works only for a record whose
    // text lies in a node.
    auto* node = COMMON_STRING_TEXT_NODE<CHAR>::of(first->characters);
    EXPECT_EQ(node->shared_representation, first);

    auto* second_interned = family.intern(*second);
    EXPECT_EQ(second_interned, first); // the second record was released
    EXPECT_EQ(first->reference_count, 2);
    EXPECT_EQ(interned->count_records(), 1);
    // Seven characters and the terminator, stored once for both records.
    EXPECT_EQ(interned->get_stored(), 8);

    // Interning again changes nothing; unsharing copies the text out.
    EXPECT_EQ(family.intern(*first), first);
    // Brings the count from 2 down to 1. With a single owner unshare can keep the record and only
    // has to move its text out of the read-only heap, so the same pointer is expected back.
    family.release(*first);
    auto* writable = family.unshare(*first, 7);
    EXPECT_EQ(writable, first);
    EXPECT_EQ(this->heap_of(first), family.get_small_heap());
    // The record no longer uses the node's text, so the node must stop naming it, or a later
    // intern would be handed a record that may since have been changed. The node itself and its
    // text remain.
    EXPECT_EQ(node->shared_representation, nullptr);
    EXPECT_EQ(TEXT<CHAR>(node->text()), text_from<CHAR>("Arsenal"));
    family.release(*first);
}

TYPED_TEST(COMMON_STRING_FAMILY_TEST, tells_texts_apart_that_differ_only_after_a_zero_unit)
{
    using CHAR = TypeParam;
    auto* interned = this->family.get_interned_heap();
    // One buffer gives three texts by length alone: "a", "a" with a zero, and "a", zero, "b". A
    // comparison that stopped at the zero would merge them into one node.
    const CHAR with_zero[] = { CHAR('a'), CHAR(0), CHAR('b') };
    auto* short_node = interned->find_or_add(with_zero, 1);
    auto* long_node = interned->find_or_add(with_zero, 3);
    auto* zero_node = interned->find_or_add(with_zero, 2);
    EXPECT_NE(short_node, long_node);
    EXPECT_NE(short_node, zero_node);
    EXPECT_NE(long_node, zero_node);
    EXPECT_EQ(interned->find_or_add(with_zero, 3), long_node);
    EXPECT_EQ(long_node->length, 3u);
}

TYPED_TEST(COMMON_STRING_FAMILY_TEST, leaves_a_text_too_long_for_a_node_out_of_the_interned_heap)
{
    using CHAR = TypeParam;
    using INTERRED = COMMON_STRING_INTERRED_HEAP<CHAR>;
    auto& family = this->family;
    // The node header and the terminator share the block with the text.
    const int32_t longest = int32_t((INTERRED::BLOCK_ROOM - sizeof(COMMON_STRING_TEXT_NODE<CHAR>)) / sizeof(CHAR)) - 1;
    // The longest text was worked out from the block's room less the node header, divided by the
    // unit size, less one unit for the terminator. These two lines pin the limit from both sides.
    EXPECT_TRUE(INTERRED::can_hold(longest));
    EXPECT_FALSE(INTERRED::can_hold(longest + 1));

    const TEXT<CHAR> fits = numbered_text<CHAR>(1, longest);
    auto* held_in_node = this->make(fits);
    // intern takes over the reference and may return another record, so the entry is removed first
    // and the returned record is put in held.
    this->held.pop_back();
    held_in_node = family.intern(*held_in_node);
    this->held.push_back(held_in_node);
    EXPECT_EQ(this->heap_of(held_in_node), family.get_interned_heap());
    EXPECT_EQ(text_of(*held_in_node), fits);

    const TEXT<CHAR> too_long = numbered_text<CHAR>(2, longest + 1);
    auto* record = this->make(too_long);
    // A text that cannot be interned comes back unchanged in the same record, so a caller can use
    // the result either way.
    EXPECT_EQ(family.intern(*record), record);
    EXPECT_EQ(this->heap_of(record), family.get_large_heap());
    // Moved there directly, the heap hands the text on instead of
    // overrunning a block.
    family.move_to_heap(*record, *family.get_interned_heap(), longest + 2);
    EXPECT_EQ(this->heap_of(record), family.get_large_heap());
    EXPECT_EQ(text_of(*record), too_long);
    // Callers of find_or_add must expect null: it is the answer for a text no block can hold.
    EXPECT_EQ(family.get_interned_heap()->find_or_add(too_long.data(), longest + 1), nullptr);
}

TYPED_TEST(COMMON_STRING_FAMILY_TEST, chains_a_new_block_when_a_node_does_not_fit)
{
    using CHAR = TypeParam;
    auto* interned = this->family.get_interned_heap();
    EXPECT_EQ(interned->count_blocks(), 0);
    // Dividing by the unit size gives both widths the same bytes: 5000 units of char16_t or 10000
    // of char.
    const int32_t length = 10000 / int32_t(sizeof(CHAR));
    std::vector<COMMON_STRING_TEXT_NODE<CHAR>*> nodes;
    for (int32_t i = 0; i < 4; ++i)
        nodes.push_back(interned->find_or_add(numbered_text<CHAR>(i, length).data(), length));
    EXPECT_EQ(interned->count_blocks(), 2); // three nodes of about 10000 bytes fit one block
    for (int32_t i = 0; i < 4; ++i) {
        // Each text passed in was a temporary that is gone by now, so this reads the node's own
        // copy.
        EXPECT_EQ(TEXT<CHAR>(nodes[size_t(i)]->text()), numbered_text<CHAR>(i, length));
        // An 8-bit text with its terminator takes 10001 bytes, an odd number, so the next node is
        // aligned only if the heap rounds its start up.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(nodes[size_t(i)]) % alignof(COMMON_STRING_TEXT_NODE<CHAR>), 0u);
    }
}

// The buckets double as the texts outnumber them: every text stays found,
// by each way a heap looks one up, and none is stored twice.
TYPED_TEST(COMMON_STRING_FAMILY_TEST, finds_every_text_again_after_the_buckets_grow)
{
    using CHAR = TypeParam;
    using INTERRED = COMMON_STRING_INTERRED_HEAP<CHAR>;
    // More than five texts for each of BUCKET_COUNT buckets, so that growth happens repeatedly and
    // not just once.
    const int32_t count = 5 * INTERRED::BUCKET_COUNT + 3;
    struct HEAP_CASE {
        const char* what;
        INTERRED* heap;
    };
    const HEAP_CASE heaps[] = {
        { "interned heap", this->family.get_interned_heap() },
        { "dictionary", this->family.get_dictionary() },
    };
    for (const HEAP_CASE& c : heaps) {
        SCOPED_TRACE(c.what);
        std::vector<COMMON_STRING_TEXT_NODE<CHAR>*> nodes;
        for (int32_t i = 0; i < count; ++i) {
            const TEXT<CHAR> text = numbered_text<CHAR>(i, 12);
            nodes.push_back(c.heap->find_or_add(text.data(), int32_t(text.size())));
            ASSERT_NE(nodes.back(), nullptr);
        }
        const int64_t stored = c.heap->get_stored();
        // Each text counts as 12 units and a terminator. The family is new for this test, so both
        // heaps start from nothing.
        EXPECT_EQ(stored, int64_t(count) * 13);
        for (int32_t i = 0; i < count; ++i) {
            const TEXT<CHAR> text = numbered_text<CHAR>(i, 12);
            // The very same node is expected, so growth may relink nodes but must not move or copy
            // them: records hold pointers into their text.
            ASSERT_EQ(c.heap->find_or_add(text.data(), int32_t(text.size())), nodes[size_t(i)]) << i;
        }
        EXPECT_EQ(c.heap->get_stored(), stored);
    }
    auto* dictionary = this->family.get_dictionary();
    // A step of 997 samples the whole range without looking up every text again.
    for (int32_t i = 0; i < count; i += 997) {
        const TEXT<CHAR> text = numbered_text<CHAR>(i, 12);
        EXPECT_NE(dictionary->find(text.data(), int32_t(text.size())), nullptr) << i;
        // The texts hold digits and dots only, so narrowing them loses nothing.
        const std::string narrow(text.begin(), text.end());
        EXPECT_NE(dictionary->find_c_string(narrow.c_str(), int32_t(narrow.size())), nullptr) << i;
    }
    // The numbers added run from 0 to count - 1, so this one is the first that is absent.
    const TEXT<CHAR> absent = numbered_text<CHAR>(count, 12);
    EXPECT_EQ(dictionary->find(absent.data(), int32_t(absent.size())), nullptr);
}

TYPED_TEST(COMMON_STRING_FAMILY_TEST, finds_dictionary_keys_by_8_bit_and_wide_text_without_adding)
{
    using CHAR = TypeParam;
    auto* dictionary = this->family.get_dictionary();
    const CHAR stored[] = { CHAR('C'), CHAR(0xE9), CHAR('l'), CHAR('i'), CHAR('a') };
    auto* node = dictionary->find_or_add(stored, 5);
    // The byte 0xE9 must match the stored unit 0xE9 in both widths. Widened as a signed char it
    // would become 0xFFE9 in char16_t and miss.
    EXPECT_EQ(dictionary->find_c_string("C\xE9lia", 5), node);
    EXPECT_EQ(dictionary->find(stored, 5), node);
    // The length is part of the key, so the first four units of a stored key do not match. Nor
    // does a plain "e" stand in for 0xE9 below.
    EXPECT_EQ(dictionary->find(stored, 4), nullptr);
    EXPECT_EQ(dictionary->find_c_string("Celia", 5), nullptr);
    // Five units and one terminator: the failed lookups above stored nothing.
    EXPECT_EQ(dictionary->get_stored(), 6);
    EXPECT_EQ(dictionary->get_parent(), this->family.get_young_group());
}

// [SECTION] Records

TYPED_TEST(COMMON_STRING_FAMILY_TEST, copies_a_shared_record_on_unshare_and_keeps_a_sticky_one_alive)
{
    using CHAR = TypeParam;
    auto& family = this->family;
    auto* record = this->make(text_from<CHAR>("shared"));
    family.take(*record);
    // The record has two references here. unshare gives the caller a separate copy and gives up
    // one reference to the original, which is why its count is back at 1.
    auto* own = family.unshare(*record, 10);
    EXPECT_NE(own, record);
    EXPECT_EQ(record->reference_count, 1);
    EXPECT_EQ(text_of(*own), text_from<CHAR>("shared"));
    // The copy was never put in held, so the test has to release it itself.
    family.release(*own);

    for (int32_t i = 0; i < 70000; ++i)
        family.take(*record);
    EXPECT_EQ(record->reference_count, STICKY_REFERENCE_COUNT);
    // An ordinary count would go from 1 up to 70001 and back to 1. Once it has reached the sticky
    // value it no longer moves, so this many releases cannot free the record.
    for (int32_t i = 0; i < 70000; ++i)
        family.release(*record);
    EXPECT_EQ(record->reference_count, STICKY_REFERENCE_COUNT);
    EXPECT_EQ(text_of(*record), text_from<CHAR>("shared"));
    // A sticky record is shared for good: a change copies it.
    auto* copy = family.unshare(*record, 6);
    EXPECT_NE(copy, record);
    family.release(*copy);
}

TYPED_TEST(COMMON_STRING_FAMILY_TEST, tears_down_its_heaps_and_forgets_them)
{
    using CHAR = TypeParam;
    // A family apart from the fixture's, so that it can be torn down and deleted inside the test
    // while the fixture's own stays usable.
    auto* family = new COMMON_STRING_FAMILY<CHAR>();
    // The record is deliberately never released: teardown has to cope with texts that are still
    // held. The 11 is the length of "left behind" without its terminator.
    auto* record = family->create_record(text_from<CHAR>("left behind").data(), 11);
    family->tear_down();
    EXPECT_FALSE(family->is_alive());
    // An empty text made from now on (by a clean-up at exit) holds a record
    // that lasts: empty, sticky, in no heap.
    const COMMON_STRING<CHAR>* lasting = family->get_empty_record();
    ASSERT_NE(lasting, nullptr);
    // Being sticky, the record can be taken and released by late users in any order without its
    // count ever reaching zero.
    EXPECT_TRUE(lasting->is_sticky());
    EXPECT_EQ(lasting->length, 0);
    EXPECT_EQ(lasting->characters[0], CHAR(0));
    EXPECT_EQ(family->heap_of(*lasting), nullptr);
    for (uint16_t i = 0; i < family->get_heap_count(); ++i)
        EXPECT_EQ(family->get_heap(i), nullptr) << i;
    // The record can still be read after the teardown, but it must not lead to a heap that no
    // longer exists.
    EXPECT_EQ(family->heap_of(*record), nullptr);
    family->tear_down(); // a second teardown does nothing
    delete family;
}
