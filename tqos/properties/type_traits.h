#pragma once
#include "tqos/properties/forward.h"
#include "tqos/properties/typed_value.h"

#include <cstdint>

// The traits of the 17 value types. Each type has one traits singleton that
// does everything that depends on the type: destroying and copying the
// owned object, equality, every conversion and the stream payload. The
// singletons carry no data; they are built before any code runs and never
// destroyed, so a value may be converted or destroyed at any moment of the
// run, exit included.
//
// Every traits class derives from BASE_TYPE_TRAITS, which supplies the
// default of each conversion (0, false, 0.0, null, the null symbol, or a
// shared default object). The type-specific classes live in type_traits.cpp:
// NULL_VALUE_TRAITS, RAW_TYPE_TRAITS<T,N> (long, unsigned long, bool),
// COLOUR_TYPE_TRAITS, POINTER_TYPE_TRAITS, SYMBOL_TYPE_TRAITS,
// DATA_TYPE_TRAITS and OBJECT_TYPE_TRAITS<X,N> for the owned objects, with
// STRING_TYPE_TRAITS, REAL_TYPE_TRAITS and LARGE_TYPE_TRAITS adding the
// conversions of their kind.

// The object a real value (type 5) owns.
struct DOUBLE_OBJECT {
    double value = 0.0;
    // A NaN equals nothing, itself included.
    bool operator==(const DOUBLE_OBJECT& other) const { return value == other.value; }
};

// The object a large value (type 15) owns.
struct LARGE_OBJECT {
    int64_t value = 0;
    bool operator==(const LARGE_OBJECT&) const = default;
};

class BASE_TYPE_TRAITS {
public:
    virtual int32_t type_id() const = 0;
    // Frees the owned object; the value is left dead.
    virtual void destroy(TYPED_VALUE& value) const;
    // `destination` holds no value (dead, or never made): it becomes a copy.
    virtual void copy(const TYPED_VALUE& source, TYPED_VALUE& destination) const = 0;
    // Both values are of this type.
    virtual bool equals(const TYPED_VALUE& a, const TYPED_VALUE& b) const = 0;
    // `value` is of this type, `other` of another: `other` converted to this
    // type's kind, then compared by this type's rule.
    virtual bool equals_converted(const TYPED_VALUE& value, const TYPED_VALUE& other) const;

    // The conversions. There is no unsigned slot: the unsigned forms are the
    // same bits as the signed ones in every type.
    virtual bool as_bool(const TYPED_VALUE& value) const;
    virtual int32_t as_long(const TYPED_VALUE& value) const;
    virtual int64_t as_large(const TYPED_VALUE& value) const;
    virtual double as_real(const TYPED_VALUE& value) const;
    virtual void* as_pointer(const TYPED_VALUE& value) const;
    virtual COLOUR as_colour(const TYPED_VALUE& value) const;
    virtual SYMBOL as_symbol(const TYPED_VALUE& value) const;
    virtual STREAM& as_data(const TYPED_VALUE& value) const;
    virtual const LARGE_OBJECT& as_large_object(const TYPED_VALUE& value) const;
    virtual const DOUBLE_OBJECT& as_double_object(const TYPED_VALUE& value) const;
    virtual const TQ_DATE& as_date(const TYPED_VALUE& value) const;
    virtual const FOLDER& as_folder(const TYPED_VALUE& value) const;
    virtual const TYPED_LIST& as_typed_list(const TYPED_VALUE& value) const;
    virtual const PROPERTY_VALUE_LIST& as_property_list(const TYPED_VALUE& value) const;
    virtual const RECTANGLE_BASE<int16_t, int32_t, 32767>& as_rectangle(const TYPED_VALUE& value) const;
    virtual const COORDINATE_BASE<int16_t, int32_t>& as_coordinate(const TYPED_VALUE& value) const;
    virtual STRING as_string(const TYPED_VALUE& value) const;

    // The payload after the type byte (the caller writes and reads the
    // byte). `read` is handed a null value and leaves it null on failure.
    virtual bool write(const TYPED_VALUE& value, OUTPUT_STREAM& stream) const = 0;
    virtual bool read(TYPED_VALUE& value, INPUT_STREAM& stream) const = 0;

    // Make `value` (holding no value) a value of the plain type with that
    // code and word, or the owner of a copy of `object`. The constructors
    // of TYPED_VALUE use them.
    static void make_plain(TYPED_VALUE& value, int32_t type_code, uintptr_t word);
    static void make_owned(TYPED_VALUE& value, const STRING& object);
    static void make_owned(TYPED_VALUE& value, const DOUBLE_OBJECT& object);
    static void make_owned(TYPED_VALUE& value, const LARGE_OBJECT& object);
    static void make_owned(TYPED_VALUE& value, const COORDINATE_BASE<int16_t, int32_t>& object);
    static void make_owned(TYPED_VALUE& value, const RECTANGLE_BASE<int16_t, int32_t, 32767>& object);
    static void make_owned(TYPED_VALUE& value, const PROPERTY_VALUE_LIST& object);
    static void make_owned(TYPED_VALUE& value, const TYPED_LIST& object);
    static void make_owned(TYPED_VALUE& value, const FOLDER& object);
    static void make_owned(TYPED_VALUE& value, const TQ_DATE& object);

protected:
    constexpr BASE_TYPE_TRAITS() = default;
    // Singletons only: never deleted through this class.
    ~BASE_TYPE_TRAITS() = default;

    static uintptr_t word_of(const TYPED_VALUE& value) { return value.word; }
    static void set_value(TYPED_VALUE& value, uintptr_t word, const BASE_TYPE_TRAITS* traits)
    {
        value.word = word;
        value.traits = traits;
    }
};

// The 17 singletons by type code; the stream reader looks types up here.
class TYPE_TRAITS_TABLE {
public:
    // Null for a code outside 0 to 16.
    static const BASE_TYPE_TRAITS* get(int32_t type_code);
};

