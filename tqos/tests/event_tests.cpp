/*
 * Checks an event, which is a property list that also holds its id, flags, mask, sender and
 * current handler as fields. Id and flags exist twice, as a field and as a list entry, and most
 * tests check that constructors, copies and id operations keep the two in step. The others cover
 * the questions that routing asks of the flags, the pool that new events come from, and the names
 * that stand for event codes.
 */
#include "tqos/properties/event.h"

#include "tqos/properties/geometry.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/object_pool.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t CLICK = four_char_code("clik");
constexpr PROPERTY_CODE VALU = four_char_code("valu");
constexpr PROPERTY_CODE POSN = four_char_code("posn");

// How many entries the list holds under the code: the id and the flags must
// appear once, however the event was made.
int count_of(const PROPERTY_VALUE_LIST& list, PROPERTY_CODE code)
{
    // Reading by code cannot show that an entry is repeated, so the entries are walked and each
    // match adds 1.
    int n = 0;
    for (int16_t i = 0; i < list.get_count(); ++i)
        n += list.id_at(i) == code;
    return n;
}

// Meant for events that were just made: besides the two matching copies it expects mask, sender
// and current handler to be still empty.
void expect_id_and_flags(const EVENT& event, uint32_t id, uint32_t flags)
{
    EXPECT_EQ(event.get_id(), id);
    EXPECT_EQ(event.get_flags(), flags);
    EXPECT_EQ(event.get(EVENT::CODE_ID).as_unsigned_long(), id);
    EXPECT_EQ(event.get(EVENT::CODE_FLAGS).as_unsigned_long(), flags);
    EXPECT_EQ(count_of(event, EVENT::CODE_ID), 1);
    EXPECT_EQ(count_of(event, EVENT::CODE_FLAGS), 1);
    EXPECT_EQ(event.get_mask(), 0u);
    EXPECT_EQ(event.get_sender(), nullptr);
    EXPECT_EQ(event.get_current_handler(), nullptr);
}

// Makes an address that is only ever compared and never followed, since no handler lives there. 1
// gives 16 and 2 gives 32, so the two differ and neither is null.
EVENT_HANDLER* fake_handler(uintptr_t n)
{
    return reinterpret_cast<EVENT_HANDLER*>(n * 16);
}

} // namespace

TEST(EVENT, constructors_keep_id_and_flags_in_the_list)
{
    const EVENT plain(CLICK, EVENT::NO_BUBBLE);
    expect_id_and_flags(plain, CLICK, EVENT::NO_BUBBLE);
    // An event without arguments holds just the entries for id and flags.
    EXPECT_EQ(plain.get_count(), 2);

    PROPERTY_VALUE_LIST arguments;
    arguments.add(VALU, TYPED_VALUE(int32_t(5)));
    arguments.add(EVENT::CODE_ID, TYPED_VALUE(uint32_t(99))); // replaced, not repeated
    // The arguments already hold the id 99; the event must end with CLICK in both places and still
    // a single id entry, while the 5 under valu is kept.
    const EVENT with_arguments(CLICK, arguments, EVENT::ALL);
    expect_id_and_flags(with_arguments, CLICK, EVENT::ALL);
    EXPECT_EQ(with_arguments.get(VALU).as_long(), 5);

    const EVENT with_one(CLICK, POSN, TYPED_VALUE(COORDINATE(3, 4)), EVENT::DOWN);
    expect_id_and_flags(with_one, CLICK, EVENT::DOWN);
    EXPECT_EQ(with_one.get(POSN).as_coordinate(), COORDINATE(3, 4));
}

TEST(EVENT, from_a_description_reads_the_id_and_adds_flags)
{
    PROPERTY_VALUE_LIST description;
    description.add(EVENT::CODE_ID, TYPED_VALUE(CLICK));
    description.add(EVENT::CODE_FLAGS, TYPED_VALUE(EVENT::DOWN));
    // The extra flags are added to those of the description, not put in their place, so both bits
    // are set in the result.
    expect_id_and_flags(EVENT(description, EVENT::NO_BUBBLE), CLICK, EVENT::DOWN | EVENT::NO_BUBBLE);

    // Without 'evfl' the extra flags are all; without 'evid' the id is 0.
    const PROPERTY_VALUE_LIST bare(VALU, TYPED_VALUE(int32_t(1)));
    const EVENT from_bare(bare, EVENT::ALL);
    EXPECT_EQ(from_bare.get_id(), 0u);
    EXPECT_EQ(from_bare.get_flags(), EVENT::ALL);
    EXPECT_EQ(from_bare.get(EVENT::CODE_FLAGS).as_unsigned_long(), EVENT::ALL);
    // The two missing entries are treated differently: the flags entry is added to the list, but
    // the id entry is not, and only the field reads 0.
    EXPECT_EQ(count_of(from_bare, EVENT::CODE_ID), 0);
}

TEST(EVENT, copies_carry_the_list_and_all_five_words)
{
    EVENT original(CLICK, VALU, TYPED_VALUE("text"), EVENT::SKIP_SELF);
    original.set_mask(3);
    original.set_sender(fake_handler(1));
    original.set_current_handler(fake_handler(2));

    // Starts with another id and no flags, so the assignment has to overwrite values and not just
    // fill empty ones.
    EVENT assigned(four_char_code("othr"), 0);
    assigned = original;
    const EVENT constructed(original);
    const EVENT* const copies[] = { &assigned, &constructed };
    for (const EVENT* copy : copies) {
        EXPECT_EQ(copy->get_id(), CLICK);
        EXPECT_EQ(copy->get_flags(), EVENT::SKIP_SELF);
        EXPECT_EQ(copy->get_mask(), 3u);
        EXPECT_EQ(copy->get_sender(), fake_handler(1));
        EXPECT_EQ(copy->get_current_handler(), fake_handler(2));
        EXPECT_TRUE(copy->equals(original));
    }
}

TEST(EVENT, id_operations_keep_field_and_list_equal)
{
    EVENT event(CLICK, 0);
    event.set_id(four_char_code("next"));
    EXPECT_EQ(event.get_id(), four_char_code("next"));
    EXPECT_EQ(event.get(EVENT::CODE_ID).as_unsigned_long(), four_char_code("next"));
    EXPECT_EQ(count_of(event, EVENT::CODE_ID), 1);

    // A handler that rewrites 'evid' in the list is seen after read_id.
    event.set(EVENT::CODE_ID, TYPED_VALUE(uint32_t(7)));
    // The list was changed directly, so read_id takes the id from there, stores it in the field
    // and returns it. After that get_id agrees with the list again.
    EXPECT_EQ(event.read_id(), 7u);
    EXPECT_EQ(event.get_id(), 7u);

    EVENT emptied(CLICK, 0);
    emptied.clear();
    emptied.add_id(8);
    EXPECT_EQ(emptied.get_id(), 8u);
    // Clearing removed the flags entry too, so the new id is the only one left.
    EXPECT_EQ(emptied.get_count(), 1);
}

TEST(EVENT, flag_queries)
{
    struct CASE {
        uint32_t flags;
        bool down, all, bubble, attachments, self, children_first;
    };
    // With no flags set an event may bubble, reaches attachments and is offered to its own target;
    // flags take these away. Going down, to all and children first have to be asked for. BROADCAST
    // combines three effects: down, to all and no bubbling.
    const CASE cases[] = {
        { 0, false, false, true, true, true, false },
        { EVENT::BROADCAST, true, true, false, true, true, false },
        { EVENT::NO_ATTACHMENTS | EVENT::SKIP_SELF, false, false, true, false, false, false },
        { EVENT::CHILDREN_FIRST, false, false, true, true, true, true },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.flags);
        const EVENT event(CLICK, c.flags);
        EXPECT_EQ(event.goes_down(), c.down);
        EXPECT_EQ(event.goes_to_all(), c.all);
        EXPECT_EQ(event.may_bubble(), c.bubble);
        EXPECT_EQ(event.attachments_allowed(), c.attachments);
        EXPECT_EQ(event.offer_to_self(), c.self);
        EXPECT_EQ(event.children_first(), c.children_first);
    }
}

TEST(EVENT, new_events_come_from_the_event_pool)
{
    OBJECT_POOL& pool = EVENT::get_pool();
    // Other events may be alive already, so the test compares with the count before and not with
    // fixed numbers. The delete must hand the item back to the pool.
    const int32_t live_before = pool.get_live_count();
    EVENT* kept = new EVENT(CLICK, 0);
    EXPECT_EQ(pool.get_live_count(), live_before + 1);
    EXPECT_EQ(pool.get_items_per_block(), 1024);
    delete kept;
    EXPECT_EQ(pool.get_live_count(), live_before);
}

TEST(EVENT, skin_names_name_the_routing_codes)
{
    // The names get their codes here, so this comes before the symbols are asked for them. The
    // code of click_event is clke, not the clik that the other tests use.
    register_event_symbols();
    EXPECT_EQ(SYMBOL("event_target").get_id(), EVENT::CODE_TARGET);
    EXPECT_EQ(SYMBOL("event_level").get_id(), EVENT::CODE_LEVEL);
    EXPECT_EQ(SYMBOL("click_event").get_id(), four_char_code("clke"));
}
