/*
 * Supplies the type-dependent half of TYPED_VALUE: a value is a word plus a pointer to one of the
 * constant singletons near the end, and virtual calls through that pointer decide what the word
 * means. Plain kinds keep their data in the word, while owning kinds keep the address of an object
 * there that destroy frees and copy duplicates. Conversions start from the defaults of
 * BASE_TYPE_TRAITS, and equality across types is built on those conversions. New values enter
 * through make_plain, make_owned, copy or read, none of which frees what the target held, so the
 * target must hold nothing that needs freeing.
 */
#include "tqos/properties/type_traits.h"

#include "tqos/properties/colour.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/geometry.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_list.h"
#include "tqos/system/folder.h"
#include "tqos/system/message.h"
#include "tqos/system/stream.h"
#include "tqos/text/date.h"
#include "tqos/text/string.h"

#include <cmath>
#include <type_traits>

// Index:
//   [SECTION] Shared defaults and helpers
//   [SECTION] BASE_TYPE_TRAITS: the defaults
//   [SECTION] Plain types: null, long, unsigned long, bool, colour, pointer, symbol
//   [SECTION] Owned objects: OBJECT_TYPE_TRAITS<X,N> and its kinds
//   [SECTION] Data
//   [SECTION] The table

using COORDINATE = COORDINATE_BASE<int16_t, int32_t>;
using RECTANGLE = RECTANGLE_BASE<int16_t, int32_t, 32767>;

static constexpr uint32_t COLOUR_PROPERTY = four_char_code("colr");

// [SECTION] Shared defaults and helpers

// What a conversion answers for a value of another type. Built on first use
// and never destroyed, so a conversion at exit still finds it; callers never
// change it.
template <typename OBJECT>
static const OBJECT& shared_default()
{
    // Only the pointer is static, so no destructor is registered for the object behind it. Each
    // OBJECT type gets one instance, shared by every conversion that falls back to it.
    static const OBJECT* object = new OBJECT();
    return *object;
}

// A real truncated toward zero into 64 bits. The C++ conversion is undefined
// outside the range, so NaN gives 0 and the ends saturate.
static int64_t truncated_to_large(double number)
{
    // NaN has to be caught first: both range tests below are false for it, and it would reach the
    // cast.
    if (std::isnan(number))
        return 0;
    // The bound is 2^63, which a double holds exactly; INT64_MAX itself is not representable and
    // would round up to it. The largest double below the bound is 2^63 - 1024, which fits.
    if (number >= 9223372036854775808.0)
        return INT64_MAX;
    // The test is strict because -2^63 is itself a valid int64_t and casts exactly.
    if (number < -9223372036854775808.0)
        return INT64_MIN;
    // Truncation drops the fraction on both sides of zero: 2.7 gives 2 and -2.7 gives -2.
    return int64_t(number);
}

// A named colour is the 'colr' property of the name's symbol. That property
// may itself be a name; a skin that names a colour by itself (or two colours
// by each other) would otherwise recurse without end.
static COLOUR colour_of_symbol(SYMBOL symbol)
{
    // One counter for all symbols: it counts lookups nested through as_colour, not visits to one
    // name.
    static int32_t depth = 0;
    // Eight lookups may nest, at depths 0 to 7. A chain of eight names whose last one holds a real
    // colour still resolves; with a ninth name, or with two names that refer to each other, the
    // ninth call stops here and the default colour travels back up.
    if (depth >= 8)
        return COLOUR();
    ++depth;
    // A symbol without the property answers the shared null value, whose as_colour is the default
    // colour, so a missing name needs no test. When the property is a string or a symbol,
    // as_colour comes back into this function one level deeper.
    const COLOUR colour = symbol.get_property(COLOUR_PROPERTY).as_colour();
    // The result waits in a local so that the level is given back before returning. A return path
    // that skipped this would lose one level for the rest of the run.
    --depth;
    return colour;
}

static STRING unsigned_decimal_text(uint32_t number)
{
    STRING text;
    text.format("%lu", number);
    return text;
}

// [SECTION] BASE_TYPE_TRAITS: the defaults

void BASE_TYPE_TRAITS::destroy(TYPED_VALUE& value) const
{
    // Frees nothing, which is all that plain kinds need; owning kinds call it after freeing their
    // object. The traits pointer becomes null, so no operation can be dispatched through the value
    // until it is given a new content.
    set_value(value, TYPED_VALUE::DEAD_WORD, nullptr);
}

// Null, colour, pointer, symbol and data keep this answer, so the outcome can depend on which side
// is asked. A colour with word 5 says it differs from a long of 5, while the long converts the
// colour to 5 and says they are equal.
bool BASE_TYPE_TRAITS::equals_converted(const TYPED_VALUE&, const TYPED_VALUE&) const
{
    return false;
}

// Null, pointer, symbol, data and the owned objects other than string, real and large keep this
// default, so even a non-null pointer converts to false.
bool BASE_TYPE_TRAITS::as_bool(const TYPED_VALUE&) const
{
    return false;
}

int32_t BASE_TYPE_TRAITS::as_long(const TYPED_VALUE&) const
{
    return 0;
}

int64_t BASE_TYPE_TRAITS::as_large(const TYPED_VALUE&) const
{
    return 0;
}

double BASE_TYPE_TRAITS::as_real(const TYPED_VALUE&) const
{
    return 0.0;
}

void* BASE_TYPE_TRAITS::as_pointer(const TYPED_VALUE&) const
{
    return nullptr;
}

// Real and large keep this default although they are numbers; long, unsigned long and bool instead
// use their word as the colour.
COLOUR BASE_TYPE_TRAITS::as_colour(const TYPED_VALUE&) const
{
    return COLOUR();
}

// Only string and symbol values answer anything else.
SYMBOL BASE_TYPE_TRAITS::as_symbol(const TYPED_VALUE&) const
{
    return SYMBOL();
}

// Data values alone override this. The result is a reference, so a caller always gets a stream to
// work with and needs no null test.
STREAM& BASE_TYPE_TRAITS::as_data(const TYPED_VALUE&) const
{
    return get_null_stream();
}

// The object accessors do not convert between kinds. Asked of a long of 7, this answers the shared
// object holding 0, while as_large answers 7.
const LARGE_OBJECT& BASE_TYPE_TRAITS::as_large_object(const TYPED_VALUE&) const
{
    return shared_default<LARGE_OBJECT>();
}

const DOUBLE_OBJECT& BASE_TYPE_TRAITS::as_double_object(const TYPED_VALUE&) const
{
    return shared_default<DOUBLE_OBJECT>();
}

const TQ_DATE& BASE_TYPE_TRAITS::as_date(const TYPED_VALUE&) const
{
    return shared_default<TQ_DATE>();
}

const FOLDER& BASE_TYPE_TRAITS::as_folder(const TYPED_VALUE&) const
{
    return shared_default<FOLDER>();
}

const TYPED_LIST& BASE_TYPE_TRAITS::as_typed_list(const TYPED_VALUE&) const
{
    return shared_default<TYPED_LIST>();
}

const PROPERTY_VALUE_LIST& BASE_TYPE_TRAITS::as_property_list(const TYPED_VALUE&) const
{
    return shared_default<PROPERTY_VALUE_LIST>();
}

const RECTANGLE& BASE_TYPE_TRAITS::as_rectangle(const TYPED_VALUE&) const
{
    return shared_default<RECTANGLE>();
}

const COORDINATE& BASE_TYPE_TRAITS::as_coordinate(const TYPED_VALUE&) const
{
    return shared_default<COORDINATE>();
}

// Long, unsigned long, bool and string override this. Colour, real, large and symbol do not, so a
// string compared with one of them is compared with a default STRING.
STRING BASE_TYPE_TRAITS::as_string(const TYPED_VALUE&) const
{
    return STRING();
}

// [SECTION] Plain types: null, long, unsigned long, bool, colour, pointer, symbol
//
// The value is the word itself; copying copies both words.

class PLAIN_TYPE_TRAITS : public BASE_TYPE_TRAITS {
public:
    constexpr PLAIN_TYPE_TRAITS() = default;

    void copy(const TYPED_VALUE& source, TYPED_VALUE& destination) const override
    {
        set_value(destination, word_of(source), this);
    }
    // Compares the full word, so pointers are equal by address. For symbols, equal handles mean
    // equal names, because the symbol table keeps one entry per distinct text.
    bool equals(const TYPED_VALUE& a, const TYPED_VALUE& b) const override { return word_of(a) == word_of(b); }

protected:
    // Drops the upper half where uintptr_t has 64 bits; meant for kinds whose content is 32 bits
    // wide.
    static uint32_t word32(const TYPED_VALUE& value) { return uint32_t(word_of(value)); }
};

// The type alone is the whole value: two nulls are equal whatever their words hold, and the
// payload has no bytes. Reading therefore cannot fail and leaves the value as the caller handed it
// in, already null.
class NULL_VALUE_TRAITS final : public PLAIN_TYPE_TRAITS {
public:
    constexpr NULL_VALUE_TRAITS() = default;

    int32_t type_id() const override { return TYPED_VALUE::TYPE_NULL; }
    bool equals(const TYPED_VALUE&, const TYPED_VALUE&) const override { return true; }
    bool write(const TYPED_VALUE&, OUTPUT_STREAM&) const override { return true; }
    bool read(TYPED_VALUE&, INPUT_STREAM&) const override { return true; }
};

// T is the design's C type of the value: int32_t (long), uint32_t (unsigned
// long) or bool. A bool keeps the whole truth byte it was given, so a bool
// read as 5 is true, converts to 5 and differs from a bool of 1.
template <typename T, int32_t CODE>
class RAW_TYPE_TRAITS final : public PLAIN_TYPE_TRAITS {
    // These two flags pick the branches at compile time; where both are false, T is the unsigned
    // long kind.
    static constexpr bool IS_BOOL = std::is_same_v<T, bool>;
    static constexpr bool IS_SIGNED = std::is_same_v<T, int32_t>;

public:
    constexpr RAW_TYPE_TRAITS() = default;

    int32_t type_id() const override { return CODE; }

    bool equals(const TYPED_VALUE& a, const TYPED_VALUE& b) const override { return raw(a) == raw(b); }
    // The other value is brought to this kind's 32 bits, so distinct numbers may match: a long of
    // 2 equals a real of 2.9, and a long of 1 equals a large of 4294967297, whose low 32 bits are
    // 1. For a bool the other side converts to exactly 0 or 1, so a bool holding 5 equals no value
    // of another type.
    bool equals_converted(const TYPED_VALUE& value, const TYPED_VALUE& other) const override
    {
        if constexpr (IS_BOOL)
            return uint32_t(other.as_bool()) == raw(value);
        else
            return other.as_unsigned_long() == raw(value);
    }

    bool as_bool(const TYPED_VALUE& value) const override { return raw(value) != 0; }
    int32_t as_long(const TYPED_VALUE& value) const override { return int32_t(raw(value)); }
    // The inner cast makes a long extend its sign. Word 0xFFFFFFFF gives -1 as a long and
    // 4294967295 as an unsigned long; as_real draws the same distinction.
    int64_t as_large(const TYPED_VALUE& value) const override
    {
        if constexpr (IS_SIGNED)
            return int64_t(int32_t(raw(value)));
        else
            return int64_t(raw(value));
    }
    double as_real(const TYPED_VALUE& value) const override
    {
        if constexpr (IS_SIGNED)
            return double(int32_t(raw(value)));
        else
            return double(raw(value));
    }
    COLOUR as_colour(const TYPED_VALUE& value) const override { return COLOUR(raw(value)); }
    STRING as_string(const TYPED_VALUE& value) const override
    {
        if constexpr (IS_BOOL)
            return STRING(raw(value) != 0);
        else if constexpr (IS_SIGNED)
            return STRING(int32_t(raw(value)));
        else
            return unsigned_decimal_text(raw(value));
    }

    // A bool takes one byte in the stream and keeps its exact truth byte, so 5 is written as 5.
    // The branches in read must mirror these, or the rest of the stream is read out of step.
    bool write(const TYPED_VALUE& value, OUTPUT_STREAM& stream) const override
    {
        if constexpr (IS_BOOL)
            return stream.write_byte(uint8_t(raw(value)));
        else
            return stream.write_unsigned_long(raw(value));
    }
    bool read(TYPED_VALUE& value, INPUT_STREAM& stream) const override
    {
        uint32_t word = 0;
        if constexpr (IS_BOOL) {
            uint8_t byte = 0;
            if (!stream.read_byte(byte))
                return false;
            word = byte;
        } else if (!stream.read_unsigned_long(word)) {
            return false;
        }
        // Reached only when the payload came, so a failed read leaves the value untouched.
        set_value(value, word, this);
        return true;
    }

private:
    // For a bool only the lowest byte of the word counts: a word of 0x100 is false, and one of
    // 0x105 behaves as 5.
    static uint32_t raw(const TYPED_VALUE& value)
    {
        if constexpr (IS_BOOL)
            return word32(value) & 0xFF;
        else
            return word32(value);
    }
};

// Equality is the inherited comparison of the word. The integer conversions give the bits of that
// word: 0xFF000000 is -16777216 from as_long but 4278190080 from as_large, which does not extend
// the sign. The real and text conversions stay at their defaults.
class COLOUR_TYPE_TRAITS final : public PLAIN_TYPE_TRAITS {
public:
    constexpr COLOUR_TYPE_TRAITS() = default;

    int32_t type_id() const override { return TYPED_VALUE::TYPE_COLOUR; }
    bool as_bool(const TYPED_VALUE& value) const override { return word32(value) != 0; }
    int32_t as_long(const TYPED_VALUE& value) const override { return int32_t(word32(value)); }
    int64_t as_large(const TYPED_VALUE& value) const override { return int64_t(word32(value)); }
    COLOUR as_colour(const TYPED_VALUE& value) const override { return COLOUR(word32(value)); }

    bool write(const TYPED_VALUE& value, OUTPUT_STREAM& stream) const override
    {
        return stream.write_unsigned_long(word32(value));
    }
    bool read(TYPED_VALUE& value, INPUT_STREAM& stream) const override
    {
        uint32_t word = 0;
        if (!stream.read_unsigned_long(word))
            return false;
        set_value(value, word, this);
        return true;
    }
};

// The pointer is held at full width and is never owned. Its address means
// nothing outside the running program, so the stream form carries a null
// word in its place and reading gives a null pointer.
class POINTER_TYPE_TRAITS final : public PLAIN_TYPE_TRAITS {
public:
    constexpr POINTER_TYPE_TRAITS() = default;

    int32_t type_id() const override { return TYPED_VALUE::TYPE_POINTER; }
    // The low 32 bits of the address: only good for telling null from not.
    int32_t as_long(const TYPED_VALUE& value) const override { return int32_t(word32(value)); }
    void* as_pointer(const TYPED_VALUE& value) const override { return reinterpret_cast<void*>(word_of(value)); }

    bool write(const TYPED_VALUE&, OUTPUT_STREAM& stream) const override { return stream.write_unsigned_long(0); }
    bool read(TYPED_VALUE& value, INPUT_STREAM& stream) const override
    {
        uint32_t ignored = 0;
        // The placeholder word still has to be consumed, so that the stream stands at the next
        // item.
        if (!stream.read_unsigned_long(ignored))
            return false;
        // The value becomes a pointer value that is null, which is a different type from the null
        // value it was.
        set_value(value, 0, this);
        return true;
    }
};

// The word is the symbol's handle (its table entry), which the value does
// not own. The stream form is the symbol's name.
class SYMBOL_TYPE_TRAITS final : public PLAIN_TYPE_TRAITS {
public:
    constexpr SYMBOL_TYPE_TRAITS() = default;

    int32_t type_id() const override { return TYPED_VALUE::TYPE_SYMBOL; }
    COLOUR as_colour(const TYPED_VALUE& value) const override { return colour_of_symbol(symbol_of(value)); }
    SYMBOL as_symbol(const TYPED_VALUE& value) const override { return symbol_of(value); }

    bool write(const TYPED_VALUE& value, OUTPUT_STREAM& stream) const override
    {
        // A handle holds only for this run, so the text is what gets stored; read finds the
        // matching entry again by name.
        return symbol_of(value).name().write(stream);
    }
    bool read(TYPED_VALUE& value, INPUT_STREAM& stream) const override
    {
        STRING name;
        if (!name.read(stream))
            return false;
        // Making the SYMBOL interns the name, adding an entry when it is new. This comes after the
        // read succeeded, so a broken stream adds no symbol.
        set_value(value, reinterpret_cast<uintptr_t>(SYMBOL(name).get_entry()), this);
        return true;
    }

private:
    static SYMBOL symbol_of(const TYPED_VALUE& value)
    {
        // The word is taken as a handle without a check. It stays valid only as long as the symbol
        // table does, so a symbol value must not be used after symbol_table_destroy.
        return SYMBOL(reinterpret_cast<SYMBOL_ENTRY*>(word_of(value)));
    }
};

// [SECTION] Owned objects: OBJECT_TYPE_TRAITS<X,N> and its kinds
//
// Per object kind: how it is made and freed, compared, compared with a value
// of another type, written and read. Strings come from the "STRING" pool
// (STRING's own operator new) and property lists from the "PROPERTY_LIST"
// pool; everything else from the heap.

template <typename OBJECT>
static OBJECT* new_object(const OBJECT& source)
{
    return new OBJECT(source);
}

// As a non-template overload this wins over the template above for property lists. It must stay
// paired with the matching delete_object, since an object from the pool has to go back to the
// pool.
static PROPERTY_VALUE_LIST* new_object(const PROPERTY_VALUE_LIST& source)
{
    return PROPERTY_VALUE_LIST::new_pooled(source);
}

template <typename OBJECT>
static void delete_object(OBJECT* object)
{
    delete object;
}

static void delete_object(PROPERTY_VALUE_LIST* list)
{
    PROPERTY_VALUE_LIST::delete_pooled(list);
}

// For reals this is the comparison of doubles, so a NaN value does not even equal its own copy.
template <typename OBJECT>
static bool objects_equal(const OBJECT& a, const OBJECT& b)
{
    return a == b;
}

// The two list kinds compare through their equals method; being exact matches, these overloads are
// preferred to the template.
static bool objects_equal(const PROPERTY_VALUE_LIST& a, const PROPERTY_VALUE_LIST& b)
{
    return a.equals(b);
}

static bool objects_equal(const TYPED_LIST& a, const TYPED_LIST& b)
{
    return a.equals(b);
}

// `own` is the object of a value whose type differs from `other`'s.
static bool equal_after_conversion(const STRING& own, const TYPED_VALUE& other)
{
    return other.as_string() == own;
}

// Converts the other side to double, which can round. A large of 9007199254740993 becomes
// 9007199254740992.0 and so equals a real of that number, though the large, asked first, would
// compare its own 64 bits and say no.
static bool equal_after_conversion(const DOUBLE_OBJECT& own, const TYPED_VALUE& other)
{
    return other.as_real() == own.value;
}

// Converts the other side to 64 bits, dropping a fraction: a large of 2 equals a real of 2.9,
// while the real, asked first, compares 2.0 with 2.9 and says no.
static bool equal_after_conversion(const LARGE_OBJECT& own, const TYPED_VALUE& other)
{
    return other.as_large() == own.value;
}

// No other type converts to a coordinate, so `other` answers the shared default here. The result
// is true exactly when `own` equals a default COORDINATE, whatever `other` holds. The overloads
// below for rectangles, lists, folders and dates work the same way with their own defaults.
static bool equal_after_conversion(const COORDINATE& own, const TYPED_VALUE& other)
{
    return other.as_coordinate() == own;
}

static bool equal_after_conversion(const RECTANGLE& own, const TYPED_VALUE& other)
{
    return other.as_rectangle() == own;
}

static bool equal_after_conversion(const PROPERTY_VALUE_LIST& own, const TYPED_VALUE& other)
{
    return own.equals(other.as_property_list());
}

static bool equal_after_conversion(const TYPED_LIST& own, const TYPED_VALUE& other)
{
    return own.equals(other.as_typed_list());
}

static bool equal_after_conversion(const FOLDER& own, const TYPED_VALUE& other)
{
    return own == other.as_folder();
}

static bool equal_after_conversion(const TQ_DATE& own, const TYPED_VALUE& other)
{
    return own == other.as_date();
}

// The payloads. A failed read may leave the object half read: the caller
// throws it away.
template <typename OBJECT>
static bool write_payload(const OBJECT& object, OUTPUT_STREAM& stream)
{
    return object.write(stream);
}

// Serves the kinds that have a read method of their own; the overloads below take the kinds whose
// fields go to the stream one by one.
template <typename OBJECT>
static bool read_payload(OBJECT& object, INPUT_STREAM& stream)
{
    return object.read(stream);
}

static bool write_payload(const DOUBLE_OBJECT& object, OUTPUT_STREAM& stream)
{
    return stream.write_double(object.value);
}

static bool read_payload(DOUBLE_OBJECT& object, INPUT_STREAM& stream)
{
    return stream.read_double(object.value);
}

static bool write_payload(const LARGE_OBJECT& object, OUTPUT_STREAM& stream)
{
    return stream.write_large(object.value);
}

static bool read_payload(LARGE_OBJECT& object, INPUT_STREAM& stream)
{
    return stream.read_large(object.value);
}

// x comes first, then y, and && stops at the first failure. The reader must keep this order,
// because nothing in the payload names the fields.
static bool write_payload(const COORDINATE& object, OUTPUT_STREAM& stream)
{
    return stream.write_short(object.x) && stream.write_short(object.y);
}

static bool read_payload(COORDINATE& object, INPUT_STREAM& stream)
{
    return stream.read_short(object.x) && stream.read_short(object.y);
}

// The stored form is left, top, width, height: a size, not a right and bottom edge. The reader
// below relies on the same order.
static bool write_payload(const RECTANGLE& object, OUTPUT_STREAM& stream)
{
    return stream.write_short(object.left) && stream.write_short(object.top) && stream.write_short(object.width)
        && stream.write_short(object.height);
}

static bool read_payload(RECTANGLE& object, INPUT_STREAM& stream)
{
    return stream.read_short(object.left) && stream.read_short(object.top) && stream.read_short(object.width)
        && stream.read_short(object.height);
}

// The word is the address of an OBJECT that belongs to this one value. It must never be null while
// the value lives, since object_of dereferences it without a test. Kinds that need no conversions
// beyond their own accessor use this template directly; string, real and large derive from it.
template <typename OBJECT, int32_t CODE>
class OBJECT_TYPE_TRAITS : public BASE_TYPE_TRAITS {
public:
    constexpr OBJECT_TYPE_TRAITS() = default;

    int32_t type_id() const override { return CODE; }

    void destroy(TYPED_VALUE& value) const override
    {
        // The object goes first: the base call overwrites the word, and with it the only pointer
        // to the object.
        delete_object(object_pointer(value));
        BASE_TYPE_TRAITS::destroy(value);
    }
    void copy(const TYPED_VALUE& source, TYPED_VALUE& destination) const override
    {
        // Makes a new object for the destination. Two values never share one, so destroying either
        // leaves the other intact.
        adopt(destination, new_object(object_of(source)));
    }
    bool equals(const TYPED_VALUE& a, const TYPED_VALUE& b) const override
    {
        return objects_equal(object_of(a), object_of(b));
    }
    bool equals_converted(const TYPED_VALUE& value, const TYPED_VALUE& other) const override
    {
        return equal_after_conversion(object_of(value), other);
    }

    // The accessor of the own kind answers the value's own object.
    const LARGE_OBJECT& as_large_object(const TYPED_VALUE& value) const override
    {
        // The choice must be made at compile time: for another OBJECT, returning object_of here
        // would not compile. The reference leads into the value and ends with it, unlike the
        // shared default, which lasts for the whole run. The accessors below follow the same
        // pattern.
        if constexpr (std::is_same_v<OBJECT, LARGE_OBJECT>)
            return object_of(value);
        else
            return BASE_TYPE_TRAITS::as_large_object(value);
    }
    const DOUBLE_OBJECT& as_double_object(const TYPED_VALUE& value) const override
    {
        if constexpr (std::is_same_v<OBJECT, DOUBLE_OBJECT>)
            return object_of(value);
        else
            return BASE_TYPE_TRAITS::as_double_object(value);
    }
    const TQ_DATE& as_date(const TYPED_VALUE& value) const override
    {
        if constexpr (std::is_same_v<OBJECT, TQ_DATE>)
            return object_of(value);
        else
            return BASE_TYPE_TRAITS::as_date(value);
    }
    const FOLDER& as_folder(const TYPED_VALUE& value) const override
    {
        if constexpr (std::is_same_v<OBJECT, FOLDER>)
            return object_of(value);
        else
            return BASE_TYPE_TRAITS::as_folder(value);
    }
    const TYPED_LIST& as_typed_list(const TYPED_VALUE& value) const override
    {
        if constexpr (std::is_same_v<OBJECT, TYPED_LIST>)
            return object_of(value);
        else
            return BASE_TYPE_TRAITS::as_typed_list(value);
    }
    const PROPERTY_VALUE_LIST& as_property_list(const TYPED_VALUE& value) const override
    {
        if constexpr (std::is_same_v<OBJECT, PROPERTY_VALUE_LIST>)
            return object_of(value);
        else
            return BASE_TYPE_TRAITS::as_property_list(value);
    }
    const RECTANGLE& as_rectangle(const TYPED_VALUE& value) const override
    {
        if constexpr (std::is_same_v<OBJECT, RECTANGLE>)
            return object_of(value);
        else
            return BASE_TYPE_TRAITS::as_rectangle(value);
    }
    const COORDINATE& as_coordinate(const TYPED_VALUE& value) const override
    {
        if constexpr (std::is_same_v<OBJECT, COORDINATE>)
            return object_of(value);
        else
            return BASE_TYPE_TRAITS::as_coordinate(value);
    }
    STRING as_string(const TYPED_VALUE& value) const override
    {
        if constexpr (std::is_same_v<OBJECT, STRING>)
            return object_of(value);
        else
            return BASE_TYPE_TRAITS::as_string(value);
    }

    bool write(const TYPED_VALUE& value, OUTPUT_STREAM& stream) const override
    {
        return write_payload(object_of(value), stream);
    }
    // Read into a new object of its own, which the value takes only when the
    // whole payload came.
    bool read(TYPED_VALUE& value, INPUT_STREAM& stream) const override
    {
        // Goes through new_object, not plain new, so that a property list comes from its pool and
        // delete_object can take it back on failure.
        OBJECT* object = new_object(OBJECT());
        if (!read_payload(*object, stream)) {
            delete_object(object);
            return false;
        }
        adopt(value, object);
        return true;
    }

    // Hands the object over to the value, whose destroy will free it. The object must therefore
    // come from new_object, and nobody else may free it. What the value held before is
    // overwritten, not freed.
    void adopt(TYPED_VALUE& value, OBJECT* object) const { set_value(value, reinterpret_cast<uintptr_t>(object), this); }

protected:
    static OBJECT* object_pointer(const TYPED_VALUE& value) { return reinterpret_cast<OBJECT*>(word_of(value)); }
    static const OBJECT& object_of(const TYPED_VALUE& value) { return *object_pointer(value); }
};

// Numbers are parsed from the text at each call. as_large goes through to_long, just as as_long
// does, so it does no 64-bit parsing of its own.
class STRING_TYPE_TRAITS final : public OBJECT_TYPE_TRAITS<STRING, TYPED_VALUE::TYPE_STRING> {
public:
    constexpr STRING_TYPE_TRAITS() = default;

    bool as_bool(const TYPED_VALUE& value) const override { return object_of(value).to_bool(); }
    int32_t as_long(const TYPED_VALUE& value) const override { return object_of(value).to_long(); }
    int64_t as_large(const TYPED_VALUE& value) const override { return int64_t(object_of(value).to_long()); }
    double as_real(const TYPED_VALUE& value) const override { return object_of(value).to_double(); }
    // Takes the symbol of the text (making it when it is new) and its colour.
    COLOUR as_colour(const TYPED_VALUE& value) const override { return colour_of_symbol(symbol_of_text(value)); }
    // Even a mere conversion can add an entry to the symbol table, and that entry stays until the
    // table is destroyed.
    SYMBOL as_symbol(const TYPED_VALUE& value) const override { return symbol_of_text(value); }

    // Interns the text in the symbol table.
    static SYMBOL symbol_of_text(const TYPED_VALUE& value) { return SYMBOL(object_of(value)); }
};

class REAL_TYPE_TRAITS final : public OBJECT_TYPE_TRAITS<DOUBLE_OBJECT, TYPED_VALUE::TYPE_REAL> {
public:
    constexpr REAL_TYPE_TRAITS() = default;

    // NaN is not 0.0, so it is true.
    bool as_bool(const TYPED_VALUE& value) const override { return object_of(value).value != 0.0; }
    // Saturates at 64 bits, then keeps the low 32: 4294967298.0 gives 2, and 1e300 becomes
    // INT64_MAX and so gives -1.
    int32_t as_long(const TYPED_VALUE& value) const override { return int32_t(truncated_to_large(number(value))); }
    int64_t as_large(const TYPED_VALUE& value) const override { return truncated_to_large(number(value)); }
    double as_real(const TYPED_VALUE& value) const override { return number(value); }

private:
    static double number(const TYPED_VALUE& value) { return object_of(value).value; }
};

class LARGE_TYPE_TRAITS final : public OBJECT_TYPE_TRAITS<LARGE_OBJECT, TYPED_VALUE::TYPE_LARGE> {
public:
    constexpr LARGE_TYPE_TRAITS() = default;

    // Tests all 64 bits, so 4294967296 is true although as_long gives 0 for it.
    bool as_bool(const TYPED_VALUE& value) const override { return number(value) != 0; }
    int32_t as_long(const TYPED_VALUE& value) const override { return int32_t(number(value)); }
    int64_t as_large(const TYPED_VALUE& value) const override { return number(value); }
    // Whole numbers are exact up to 2^53; beyond that the nearest double is taken.
    double as_real(const TYPED_VALUE& value) const override { return double(number(value)); }

private:
    static int64_t number(const TYPED_VALUE& value) { return object_of(value).value; }
};

// [SECTION] Data
//
// A value of bytes, carried as the MESSAGE stream it owns. Two data values
// are equal when their whole contents are.
class DATA_TYPE_TRAITS final : public BASE_TYPE_TRAITS {
public:
    constexpr DATA_TYPE_TRAITS() = default;

    int32_t type_id() const override { return TYPED_VALUE::TYPE_DATA; }
    void destroy(TYPED_VALUE& value) const override
    {
        delete message_of(value);
        BASE_TYPE_TRAITS::destroy(value);
    }
    void copy(const TYPED_VALUE& source, TYPED_VALUE& destination) const override
    {
        // The copy owns a MESSAGE of its own, so destroying one value leaves the other's stream
        // alone.
        set_value(destination, reinterpret_cast<uintptr_t>(new MESSAGE(*message_of(source))), this);
    }
    bool equals(const TYPED_VALUE& a, const TYPED_VALUE& b) const override
    {
        return message_of(a)->has_same_bytes(*message_of(b));
    }
    STREAM& as_data(const TYPED_VALUE& value) const override
    {
        MESSAGE& message = *message_of(value);
        // Rewinds so that the caller starts at the first byte. The stream is the value's own, not
        // a copy: a second call moves the position under anyone still reading from the first.
        message.seek(0);
        return message;
    }

    bool write(const TYPED_VALUE& value, OUTPUT_STREAM& stream) const override
    {
        return message_of(value)->write_to_stream(stream);
    }
    bool read(TYPED_VALUE& value, INPUT_STREAM& stream) const override
    {
        // The value takes the message only after a complete read; on failure it is deleted here
        // and the value stays null.
        MESSAGE* message = new MESSAGE();
        if (!message->read_from_stream(stream)) {
            delete message;
            return false;
        }
        set_value(value, reinterpret_cast<uintptr_t>(message), this);
        return true;
    }

private:
    static MESSAGE* message_of(const TYPED_VALUE& value) { return reinterpret_cast<MESSAGE*>(word_of(value)); }
};

// [SECTION] The table
//
// Constant-initialised: every singleton exists before any code runs, and
// none has a destructor to run at exit.

static constinit const NULL_VALUE_TRAITS null_traits;
// The traits constructors are constexpr so that constinit can hold for these objects. A traits
// class that needed work at run time would be refused by the compiler.
static constinit const RAW_TYPE_TRAITS<int32_t, TYPED_VALUE::TYPE_LONG> long_traits;
static constinit const RAW_TYPE_TRAITS<uint32_t, TYPED_VALUE::TYPE_UNSIGNED_LONG> unsigned_long_traits;
static constinit const RAW_TYPE_TRAITS<bool, TYPED_VALUE::TYPE_BOOL> bool_traits;
static constinit const COLOUR_TYPE_TRAITS colour_traits;
static constinit const REAL_TYPE_TRAITS real_traits;
static constinit const STRING_TYPE_TRAITS string_traits;
static constinit const POINTER_TYPE_TRAITS pointer_traits;
static constinit const OBJECT_TYPE_TRAITS<COORDINATE, TYPED_VALUE::TYPE_COORDINATE> coordinate_traits;
static constinit const OBJECT_TYPE_TRAITS<RECTANGLE, TYPED_VALUE::TYPE_RECTANGLE> rectangle_traits;
static constinit const OBJECT_TYPE_TRAITS<PROPERTY_VALUE_LIST, TYPED_VALUE::TYPE_PROPERTY_LIST>
    property_list_traits;
static constinit const OBJECT_TYPE_TRAITS<TYPED_LIST, TYPED_VALUE::TYPE_TYPED_LIST> typed_list_traits;
static constinit const OBJECT_TYPE_TRAITS<FOLDER, TYPED_VALUE::TYPE_FOLDER> folder_traits;
static constinit const OBJECT_TYPE_TRAITS<TQ_DATE, TYPED_VALUE::TYPE_DATE> date_traits;
static constinit const SYMBOL_TYPE_TRAITS symbol_traits;
static constinit const LARGE_TYPE_TRAITS large_traits;
static constinit const DATA_TYPE_TRAITS data_traits;

// The position is the type code and must agree with the entry's type_id: real stands at 5, symbol
// at 14, large at 15. The compiler does not check the order, and an entry left out at the end
// would be a null pointer.
static constinit const BASE_TYPE_TRAITS* const traits_table[TYPED_VALUE::TYPE_COUNT] = {
    &null_traits,
    &long_traits,
    &unsigned_long_traits,
    &bool_traits,
    &colour_traits,
    &real_traits,
    &string_traits,
    &pointer_traits,
    &coordinate_traits,
    &rectangle_traits,
    &property_list_traits,
    &typed_list_traits,
    &folder_traits,
    &date_traits,
    &symbol_traits,
    &large_traits,
    &data_traits,
};

const BASE_TYPE_TRAITS* TYPE_TRAITS_TABLE::get(int32_t type_code)
{
    // The stream reader looks up codes here, so a code outside the table is an expected input. The
    // null result must be tested before use.
    if (type_code < 0 || type_code >= TYPED_VALUE::TYPE_COUNT)
        return nullptr;
    return traits_table[type_code];
}

// TRAITS is the concrete class because adopt is not virtual and BASE_TYPE_TRAITS does not have it.
// OBJECT selects the right new_object, which sends property lists to their pool.
template <typename OBJECT, typename TRAITS>
static void adopt_copy(const TRAITS& traits, TYPED_VALUE& value, const OBJECT& object)
{
    traits.adopt(value, new_object(object));
}

// The overload fixes the singleton at compile time, so object and type code cannot disagree. The
// caller keeps its own object, since the value owns a copy; the overloads below differ only in the
// singleton.
void BASE_TYPE_TRAITS::make_owned(TYPED_VALUE& value, const STRING& object)
{
    adopt_copy(string_traits, value, object);
}

void BASE_TYPE_TRAITS::make_owned(TYPED_VALUE& value, const DOUBLE_OBJECT& object)
{
    adopt_copy(real_traits, value, object);
}

void BASE_TYPE_TRAITS::make_owned(TYPED_VALUE& value, const LARGE_OBJECT& object)
{
    adopt_copy(large_traits, value, object);
}

void BASE_TYPE_TRAITS::make_owned(TYPED_VALUE& value, const COORDINATE& object)
{
    adopt_copy(coordinate_traits, value, object);
}

void BASE_TYPE_TRAITS::make_owned(TYPED_VALUE& value, const RECTANGLE& object)
{
    adopt_copy(rectangle_traits, value, object);
}

void BASE_TYPE_TRAITS::make_owned(TYPED_VALUE& value, const PROPERTY_VALUE_LIST& object)
{
    adopt_copy(property_list_traits, value, object);
}

void BASE_TYPE_TRAITS::make_owned(TYPED_VALUE& value, const TYPED_LIST& object)
{
    adopt_copy(typed_list_traits, value, object);
}

void BASE_TYPE_TRAITS::make_owned(TYPED_VALUE& value, const FOLDER& object)
{
    adopt_copy(folder_traits, value, object);
}

void BASE_TYPE_TRAITS::make_owned(TYPED_VALUE& value, const TQ_DATE& object)
{
    adopt_copy(date_traits, value, object);
}

void BASE_TYPE_TRAITS::make_plain(TYPED_VALUE& value, int32_t type_code, uintptr_t word)
{
    // Unlike TYPE_TRAITS_TABLE::get, this indexes without a range check, so the code must be one
    // of 0 to 16. It must also name a plain type: with the code of an owning type, destroy would
    // later free the word as if it were an object.
    set_value(value, word, traits_table[type_code]);
}
