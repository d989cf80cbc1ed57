/*
 * Keeps an ordered, owning list of values on top of a stepped pointer array: values go in as fresh
 * copies and come out by reference, with a shared null standing in where an index or slot holds
 * nothing. Assigning and reading both build the new contents in a local list and swap it in as the
 * last step, so the old values survive until the new ones are complete. The searches match nothing
 * themselves; they walk the values and pass the question on to the lists held inside them.
 */
#include "tqos/properties/typed_list.h"

#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/stream.h"

// How many values a read reserves before it has seen them: a count read from
// a stream is not trusted with an allocation of its own.
static constexpr int16_t LARGEST_UNREAD_RESERVE = 64;

TYPED_LIST::TYPED_LIST(const TYPED_LIST& other)
{
    copy_from(other);
}

TYPED_LIST::~TYPED_LIST() = default;

int16_t TYPED_LIST::add_value(const TYPED_VALUE& value)
{
    TYPED_VALUE* copy = new TYPED_VALUE(value);
    const int16_t index = add(copy);
    // The array takes over the pointer only when the add succeeds, so a refused copy has to be
    // deleted here.
    if (index < 0)
        delete copy;
    return index;
}

int16_t TYPED_LIST::add_number(double number)
{
    return add_value(TYPED_VALUE(number));
}

void TYPED_LIST::copy_from(const TYPED_LIST& other)
{
    // Counted first: copying a list into itself doubles it, once.
    const int16_t n = other.count;
    // Each element is an object of its own and add_value copies it before touching the array, so a
    // list can grow from itself during the loop: 1, 2 becomes 1, 2, 1, 2.
    for (int16_t i = 0; i < n; ++i)
        add_value(other.value_at(i));
}

TYPED_LIST& TYPED_LIST::assign(const TYPED_LIST& other)
{
    if (&other == this)
        return *this;
    // Build the copy apart, then take it: the other list may be held inside
    // one of this list's values, which clearing first would destroy.
    TYPED_LIST copy;
    copy.set_capacity(other.count);
    copy.copy_from(other);
    // The old values now belong to the local list and go with it on return, after the last use of
    // the other list.
    swap_contents(copy);
    return *this;
}

const TYPED_VALUE& TYPED_LIST::value_at(int16_t index) const
{
    const TYPED_VALUE* value = get(index);
    return value ? *value : TYPED_VALUE::shared_null();
}

bool TYPED_LIST::equals(const TYPED_LIST& other) const
{
    if (count != other.count)
        return false;
    for (int16_t i = 0; i < count; ++i)
        if (!(value_at(i) == other.value_at(i)))
            return false;
    return true;
}

bool TYPED_LIST::write(OUTPUT_STREAM& stream) const
{
    if (!stream.write_unsigned_short(uint16_t(count)))
        return false;
    for (int16_t i = 0; i < count; ++i)
        if (!value_at(i).write(stream))
            return false;
    return true;
}

bool TYPED_LIST::read(INPUT_STREAM& stream)
{
    uint16_t announced = 0;
    // A larger count would turn negative in the cast below: 40000 would become -25536.
    if (!stream.read_unsigned_short(announced) || announced > 32767)
        return false;
    const int16_t n = int16_t(announced);
    TYPED_LIST values;
    values.set_capacity(n < LARGEST_UNREAD_RESERVE ? n : LARGEST_UNREAD_RESERVE);
    for (int16_t i = 0; i < n; ++i) {
        TYPED_VALUE value;
        if (!value.read(stream))
            return false;
        values.add_value(value);
    }
    swap_contents(values);
    return true;
}

void TYPED_LIST::find_lists_containing(PROPERTY_CODE id, TYPED_LIST& result, bool recurse) const
{
    if (!recurse)
        return;
    for (int16_t i = 0; i < count; ++i) {
        const TYPED_VALUE& value = value_at(i);
        if (value.type_id() == TYPED_VALUE::TYPE_TYPED_LIST)
            value.as_typed_list().find_lists_containing(id, result, /*recurse=*/true);
        else if (value.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST)
            value.as_property_list().find_lists_containing(id, result, /*recurse=*/true);
    }
}

void TYPED_LIST::visit_lists_containing(PROPERTY_CODE id, PROPERTY_LIST_VISITOR& visitor, bool recurse)
{
    if (!recurse)
        return;
    for (int16_t i = 0; i < count; ++i) {
        // value_at would answer the shared null here, which must not be handed out for changing,
        // so empty slots are skipped by hand.
        if (!data[i])
            continue;
        TYPED_VALUE& value = *data[i];
        // The type test has to come first: for other types the accessor answers a shared default
        // object, and casting const away from that would expose it to changes.
        if (value.type_id() == TYPED_VALUE::TYPE_TYPED_LIST)
            const_cast<TYPED_LIST&>(value.as_typed_list()).visit_lists_containing(id, visitor, /*recurse=*/true);
        else if (value.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST)
            const_cast<PROPERTY_VALUE_LIST&>(value.as_property_list()).visit_lists_containing(id, visitor,
                /*recurse=*/true);
    }
}

bool TYPED_LIST::holds_list(const void* list) const
{
    // Lists are matched by address, not by content; an equal copy elsewhere does not count.
    if (list == this)
        return true;
    for (int16_t i = 0; i < count; ++i) {
        const TYPED_VALUE& value = value_at(i);
        if (value.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST && value.as_property_list().holds_list(list))
            return true;
        if (value.type_id() == TYPED_VALUE::TYPE_TYPED_LIST && value.as_typed_list().holds_list(list))
            return true;
    }
    return false;
}

