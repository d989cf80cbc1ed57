#pragma once
#include "tqos/containers/container_instances.h"
#include "tqos/properties/forward.h"
#include "tqos/system/forward.h"

#include <cstdint>

// Built once, in container_instances.cpp.
TQ_EXTERN_DEL_STEP_ARRAY(int16_t, 5, TYPED_VALUE*);

// TYPED_LIST: an ordered list of typed values without ids, owning them. It
// carries several values as one (a type-11 value): the values of one edit,
// a relationship, a set of kit colours, the property codes an object
// persists, a folder's description.
//
// At most 32767 values (a 16-bit count); growth as every stepped array of
// step 5. Every element is a TYPED_VALUE from the "TYPED_VALUE" pool
// (TYPED_VALUE's own operator new), so the many short lists of edits and
// events cost no heap allocation per value; deleting an element returns it.
//
// Stream form: a 16-bit count, then each value's stream form (a type byte
// and its payload), in the stream's byte order.
class TYPED_LIST : public DEL_STEP_ARRAY<TYPED_VALUE*, int16_t, 5> {
public:
    TYPED_LIST() = default;
    // An empty list, then copy_from.
    TYPED_LIST(const TYPED_LIST& other);
    TYPED_LIST& operator=(const TYPED_LIST& other) { return assign(other); }
    ~TYPED_LIST() override;

    // Appends a copy of the value; the new index, or -1 when the list is
    // full (nothing is kept then).
    int16_t add_value(const TYPED_VALUE& value);
    // Appends a real value (type 5) holding the number.
    int16_t add_number(double number);
    // Appends a copy of each of the other list's values, after the own ones.
    void copy_from(const TYPED_LIST& other);
    // Becomes a copy of the other list (safe when the other list is held
    // inside one of this list's own values).
    TYPED_LIST& assign(const TYPED_LIST& other);

    // The value at the index; outside the count the container's report
    // ("array access out of bounds") and the shared null value.
    const TYPED_VALUE& value_at(int16_t index) const;

    // Same count and each value equal to the other's value at the same
    // index, this list's value on the left (TYPED_VALUE::operator==).
    bool equals(const TYPED_LIST& other) const;

    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const;
    // Replaces the values with those read. A count of 32768 or more, or a
    // value that cannot be read, answers false and leaves the list exactly
    // as it was: nothing the caller had is lost to a bad stream.
    [[nodiscard]] bool read(INPUT_STREAM& stream);

    // The descent of PROPERTY_VALUE_LIST::find_lists_containing and
    // visit_lists_containing through a typed list: with `recurse` set,
    // nested typed lists are searched the same way and property lists by the
    // property-list search; the values themselves carry no id and never
    // match. Without `recurse` nothing happens.
    void find_lists_containing(PROPERTY_CODE id, TYPED_LIST& result, bool recurse) const;
    void visit_lists_containing(PROPERTY_CODE id, PROPERTY_LIST_VISITOR& visitor, bool recurse);

    // Whether `list` is this list or is held, at any depth, in its values.
    bool holds_list(const void* list) const;
};
