/*
 * Represents a value as one pointer-wide word plus a pointer to the traits object of its type, and
 * sends nearly all type-dependent work through that pointer. Constructors either keep the value in
 * the word or have an object copied that the value then owns; conversions, comparison and most of
 * the stream form are forwarded to the traits. A value without traits is dead, its object already
 * gone, and live_traits presents it as null so that the forwarding methods need no test of their
 * own. Reading can re-enter itself through nested lists, and a counter shared by all values limits
 * how deep that goes.
 */
#include "tqos/properties/typed_value.h"

#include "tqos/properties/colour.h"
#include "tqos/properties/geometry.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/type_traits.h"
#include "tqos/system/object_pool.h"
#include "tqos/system/stream.h"
#include "tqos/text/string.h"

#include <cassert>
#include <new>

// The compact stream codes: small longs and 64-bit numbers written in fewer
// bytes than their type's own payload.
enum COMPACT_CODE : uint8_t {
    // These continue after the last type code, 16, so one leading byte tells compact and plain
    // forms apart. read depends on the order as well: the codes are contiguous and both long codes
    // come before the large ones.
    CODE_LONG_8 = 17,
    CODE_LONG_16 = 18,
    CODE_LARGE_8 = 19,
    CODE_LARGE_16 = 20,
    CODE_LARGE_32 = 21,
};

// How deep property lists and typed lists may nest in a stream. A stream of
// a few kilobytes could otherwise nest them deep enough to overflow the
// stack; real descriptions stay far below this.
static constexpr int32_t LARGEST_READ_DEPTH = 200;
// The number of traits reads now in progress over all values; read raises and lowers it around
// each one.
static int32_t read_depth = 0;

static OBJECT_POOL* typed_value_pool = nullptr;

// [SECTION] Construction

TYPED_VALUE::TYPED_VALUE()
{
    become_null();
}

TYPED_VALUE::TYPED_VALUE(bool value)
{
    BASE_TYPE_TRAITS::make_plain(*this, TYPE_BOOL, value ? 1 : 0);
}

TYPED_VALUE::TYPED_VALUE(int32_t value)
{
    // The cast to unsigned keeps the word's upper half zero where pointers have 64 bits: -1 is
    // held as 0xFFFFFFFF, not as a word of all ones.
    BASE_TYPE_TRAITS::make_plain(*this, TYPE_LONG, uint32_t(value));
}

TYPED_VALUE::TYPED_VALUE(int16_t value) : TYPED_VALUE(int32_t(value)) { }

TYPED_VALUE::TYPED_VALUE(int8_t value) : TYPED_VALUE(int32_t(value)) { }

// Whether char is signed depends on the platform. Going through int8_t makes the byte 0xE9 the
// long -23 everywhere.
TYPED_VALUE::TYPED_VALUE(char value) : TYPED_VALUE(int32_t(int8_t(value))) { }

TYPED_VALUE::TYPED_VALUE(char16_t value) : TYPED_VALUE(int32_t(value)) { }

TYPED_VALUE::TYPED_VALUE(uint32_t value)
{
    BASE_TYPE_TRAITS::make_plain(*this, TYPE_UNSIGNED_LONG, value);
}

TYPED_VALUE::TYPED_VALUE(uint16_t value) : TYPED_VALUE(uint32_t(value)) { }

TYPED_VALUE::TYPED_VALUE(uint8_t value) : TYPED_VALUE(uint32_t(value)) { }

TYPED_VALUE::TYPED_VALUE(int64_t value)
{
    // The word is only as wide as a pointer, which may be 32 bits, so a 64-bit number is held in
    // an object of its own.
    BASE_TYPE_TRAITS::make_owned(*this, LARGE_OBJECT { value });
}

TYPED_VALUE::TYPED_VALUE(double value)
{
    BASE_TYPE_TRAITS::make_owned(*this, DOUBLE_OBJECT { value });
}

TYPED_VALUE::TYPED_VALUE(const void* pointer)
{
    BASE_TYPE_TRAITS::make_plain(*this, TYPE_POINTER, reinterpret_cast<uintptr_t>(pointer));
}

TYPED_VALUE::TYPED_VALUE(const char* text) : TYPED_VALUE(STRING(text)) { }

TYPED_VALUE::TYPED_VALUE(const char16_t* text) : TYPED_VALUE(STRING(text)) { }

TYPED_VALUE::TYPED_VALUE(const STRING& text)
{
    BASE_TYPE_TRAITS::make_owned(*this, text);
}

TYPED_VALUE::TYPED_VALUE(COLOUR colour)
{
    BASE_TYPE_TRAITS::make_plain(*this, TYPE_COLOUR, colour.get_word());
}

TYPED_VALUE::TYPED_VALUE(const COORDINATE_BASE<int16_t, int32_t>& coordinate)
{
    BASE_TYPE_TRAITS::make_owned(*this, coordinate);
}

TYPED_VALUE::TYPED_VALUE(const RECTANGLE_BASE<int16_t, int32_t, 32767>& rectangle)
{
    BASE_TYPE_TRAITS::make_owned(*this, rectangle);
}

TYPED_VALUE::TYPED_VALUE(const PROPERTY_VALUE_LIST& list)
{
    BASE_TYPE_TRAITS::make_owned(*this, list);
}

TYPED_VALUE::TYPED_VALUE(const TYPED_LIST& list)
{
    BASE_TYPE_TRAITS::make_owned(*this, list);
}

TYPED_VALUE::TYPED_VALUE(const FOLDER& folder)
{
    BASE_TYPE_TRAITS::make_owned(*this, folder);
}

TYPED_VALUE::TYPED_VALUE(const TQ_DATE& date)
{
    BASE_TYPE_TRAITS::make_owned(*this, date);
}

TYPED_VALUE::TYPED_VALUE(SYMBOL symbol)
{
    BASE_TYPE_TRAITS::make_plain(*this, TYPE_SYMBOL, reinterpret_cast<uintptr_t>(symbol.get_entry()));
}

TYPED_VALUE::TYPED_VALUE(const TYPED_VALUE& other)
{
    // A dead source has no traits to do the copying; the copy becomes null, not dead.
    if (!other.traits) {
        become_null();
        return;
    }
    other.traits->copy(other, *this);
}

// The owned object changes hands without being copied. The other value must then be made null, or
// both destructors would delete the same object.
TYPED_VALUE::TYPED_VALUE(TYPED_VALUE&& other) noexcept : word(other.word), traits(other.traits)
{
    if (!traits)
        become_null();
    other.become_null();
}

TYPED_VALUE& TYPED_VALUE::operator=(const TYPED_VALUE& other)
{
    if (&other == this)
        return *this;
    // Copy before destroying: `other` may live inside the object this value
    // owns, and would go with it.
    TYPED_VALUE copy(other);
    // The cast selects the move assignment below; without it this operator would call itself
    // without end.
    return *this = static_cast<TYPED_VALUE&&>(copy);
}

TYPED_VALUE& TYPED_VALUE::operator=(TYPED_VALUE&& other) noexcept
{
    if (&other == this)
        return *this;
    // Take the other's words before destroying the own value, for the same
    // reason as above.
    const uintptr_t taken_word = other.word;
    const BASE_TYPE_TRAITS* taken_traits = other.traits;
    // This must come before destroy: the other value may be part of the object about to be
    // deleted, and its destructor would then delete the object just taken from it.
    other.become_null();
    destroy();
    if (!taken_traits) {
        become_null();
        return *this;
    }
    word = taken_word;
    traits = taken_traits;
    return *this;
}

TYPED_VALUE::~TYPED_VALUE()
{
    destroy();
}

void TYPED_VALUE::destroy()
{
    if (traits)
        traits->destroy(*this);
}

// Overwrites the word and the traits without freeing anything, so an owned object has to be
// destroyed or handed on before this is called.
void TYPED_VALUE::become_null()
{
    BASE_TYPE_TRAITS::make_plain(*this, TYPE_NULL, 0);
}

const BASE_TYPE_TRAITS& TYPED_VALUE::live_traits() const
{
    return traits ? *traits : *TYPE_TRAITS_TABLE::get(TYPE_NULL);
}

// [SECTION] Type and conversions

int32_t TYPED_VALUE::type_id() const
{
    return live_traits().type_id();
}

bool TYPED_VALUE::as_bool() const
{
    return live_traits().as_bool(*this);
}

int32_t TYPED_VALUE::as_long() const
{
    return live_traits().as_long(*this);
}

int64_t TYPED_VALUE::as_large() const
{
    return live_traits().as_large(*this);
}

double TYPED_VALUE::as_real() const
{
    return live_traits().as_real(*this);
}

void* TYPED_VALUE::as_pointer() const
{
    return live_traits().as_pointer(*this);
}

COLOUR TYPED_VALUE::as_colour() const
{
    return live_traits().as_colour(*this);
}

SYMBOL TYPED_VALUE::as_symbol() const
{
    return live_traits().as_symbol(*this);
}

STRING TYPED_VALUE::as_string() const
{
    return live_traits().as_string(*this);
}

const LARGE_OBJECT& TYPED_VALUE::as_large_object() const
{
    return live_traits().as_large_object(*this);
}

const DOUBLE_OBJECT& TYPED_VALUE::as_double_object() const
{
    return live_traits().as_double_object(*this);
}

const TQ_DATE& TYPED_VALUE::as_date() const
{
    return live_traits().as_date(*this);
}

const FOLDER& TYPED_VALUE::as_folder() const
{
    return live_traits().as_folder(*this);
}

const TYPED_LIST& TYPED_VALUE::as_typed_list() const
{
    return live_traits().as_typed_list(*this);
}

const PROPERTY_VALUE_LIST& TYPED_VALUE::as_property_list() const
{
    return live_traits().as_property_list(*this);
}

const RECTANGLE_BASE<int16_t, int32_t, 32767>& TYPED_VALUE::as_rectangle() const
{
    return live_traits().as_rectangle(*this);
}

const COORDINATE_BASE<int16_t, int32_t>& TYPED_VALUE::as_coordinate() const
{
    return live_traits().as_coordinate(*this);
}

STREAM& TYPED_VALUE::as_data() const
{
    return live_traits().as_data(*this);
}

// [SECTION] Comparison

bool TYPED_VALUE::operator==(const TYPED_VALUE& other) const
{
    const BASE_TYPE_TRAITS& own = live_traits();
    // Values of one type share a single traits object, so comparing addresses compares types. With
    // different types the left value's traits decide how the right one is converted.
    if (&own == &other.live_traits())
        return own.equals(*this, other);
    return own.equals_converted(*this, other);
}

bool TYPED_VALUE::equals_string(const STRING& text) const
{
    // Compares the text form whatever the type, so this can differ from operator==: the long 5
    // equals the string value "0x5" there, but its text "5" does not equal "0x5" here.
    return as_string() == text;
}

bool TYPED_VALUE::equals_symbol(SYMBOL symbol) const
{
    return as_symbol() == symbol;
}

bool TYPED_VALUE::equals_colour(COLOUR colour) const
{
    return as_colour() == colour;
}

bool property_value_not_equal(const TYPED_VALUE& a, const TYPED_VALUE& b)
{
    return !(a == b);
}

// [SECTION] Stream form

bool TYPED_VALUE::write(OUTPUT_STREAM& stream) const
{
    const BASE_TYPE_TRAITS& own = live_traits();
    const int32_t type = own.type_id();
    // The long 100 takes two bytes (code 17 and a byte), 200 takes three (code 18 and a short),
    // and 40000 fits neither and falls through to the plain form. Unsigned longs have no compact
    // code and use the plain form at any size.
    if (type == TYPE_LONG) {
        const int32_t number = as_long();
        if (number >= -128 && number <= 127)
            return stream.write_byte(CODE_LONG_8) && stream.write_byte(uint8_t(int8_t(number)));
        if (number >= -32768 && number <= 32767)
            return stream.write_byte(CODE_LONG_16) && stream.write_short(int16_t(number));
    } else if (type == TYPE_LARGE) {
        // Larges have codes of their own even where the payload matches a long's, so that a small
        // large reads back as a large and not as a long.
        const int64_t number = as_large();
        if (number >= -128 && number <= 127)
            return stream.write_byte(CODE_LARGE_8) && stream.write_byte(uint8_t(int8_t(number)));
        if (number >= -32768 && number <= 32767)
            return stream.write_byte(CODE_LARGE_16) && stream.write_short(int16_t(number));
        if (number >= INT32_MIN && number <= INT32_MAX)
            return stream.write_byte(CODE_LARGE_32) && stream.write_long(int32_t(number));
    }
    return stream.write_byte(uint8_t(type)) && own.write(*this, stream);
}

// The compact codes: a sign-extended number of 8, 16 or 32 bits.
static bool read_compact(INPUT_STREAM& stream, uint8_t code, int64_t& number)
{
    // The long and large codes of one width carry the same payload; the caller picks the type from
    // the code. Widening from a signed type extends the sign, so the byte 0xFF gives -1.
    if (code == CODE_LONG_8 || code == CODE_LARGE_8) {
        int8_t byte = 0;
        if (!stream.read_byte(byte))
            return false;
        number = byte;
        return true;
    }
    if (code == CODE_LONG_16 || code == CODE_LARGE_16) {
        int16_t half = 0;
        if (!stream.read_short(half))
            return false;
        number = half;
        return true;
    }
    // Only CODE_LARGE_32 is left at this point, because read passes no code outside the compact
    // range.
    int32_t full = 0;
    if (!stream.read_long(full))
        return false;
    number = full;
    return true;
}

bool TYPED_VALUE::read(INPUT_STREAM& stream)
{
    // The old value is given up before anything is read, so the early returns below leave null and
    // not the former contents. A caller that needs the old value after a failure must read into
    // another one.
    destroy();
    become_null();
    uint8_t code = 0;
    if (!stream.read_byte(code))
        return false;
    if (code >= CODE_LONG_8 && code <= CODE_LARGE_32) {
        int64_t number = 0;
        if (!read_compact(stream, code, number))
            return false;
        // The constructor chosen here fixes the type: int32_t makes a long, int64_t a large.
        if (code <= CODE_LONG_16)
            *this = TYPED_VALUE(int32_t(number));
        else
            *this = TYPED_VALUE(number);
        return true;
    }
    const BASE_TYPE_TRAITS* type_traits = TYPE_TRAITS_TABLE::get(code);
    // Up to 200 traits reads may be open at once and the next is refused, whether it is for a list
    // or a plain string. Compact numbers have already returned above and are not counted.
    if (!type_traits || read_depth >= LARGEST_READ_DEPTH)
        return false;
    ++read_depth;
    // The result is held in a local so that the counter is lowered after a failed read too;
    // otherwise each failure would permanently use up one level.
    const bool complete = type_traits->read(*this, stream);
    --read_depth;
    return complete;
}

// [SECTION] Storage

OBJECT_POOL& TYPED_VALUE::get_pool()
{
    return get_named_pool(typed_value_pool, "TYPED_VALUE", 1024, int32_t(sizeof(TYPED_VALUE)));
}

void* TYPED_VALUE::operator new(size_t size)
{
    // A derived class would inherit this operator and ask for its own, larger size, while the
    // pool's items are exactly one TYPED_VALUE long.
    assert(size == sizeof(TYPED_VALUE) && "pooled values are single TYPED_VALUEs");
    (void)size;
    return get_pool().allocate();
}

void TYPED_VALUE::operator delete(void* item)
{
    get_pool().free(item);
}

// The global new goes past the class's own operator, so the shared value takes no item from the
// pool and does not depend on it.
const TYPED_VALUE& TYPED_VALUE::shared_null()
{
    // Never destroyed, so a lookup at exit still finds it null.
    static const TYPED_VALUE* value = ::new TYPED_VALUE();
    return *value;
}
