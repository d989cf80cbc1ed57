#pragma once
#include "tqos/properties/forward.h"
#include "tqos/text/forward.h"

#include <cstddef>
#include <cstdint>

class INPUT_STREAM;
class OUTPUT_STREAM;
class STREAM;
class OBJECT_POOL;
class FOLDER;
class TQ_DATE;

// TYPED_VALUE: the one value type through which every property, event
// argument, setting, record field and list element travels. A value is a
// value word and the traits singleton of its type (type_traits.h), which
// does everything that depends on the type.
//
// The word holds the value itself for the plain types and a pointer to the
// owned object for the object types. It is pointer-wide: the stream forms
// keep their 32-bit fields, but in memory a pointer or a symbol handle is
// never cut to 32 bits.
//
// Ownership: a value owns its object; copying copies the object (a STRING
// copy shares its characters), and destroying or overwriting the value
// deletes it.
//
// Equality across types is decided by the left operand's type and need not
// be symmetric: the long 5 equals the string "0x5" (read as a long), but the
// string "0x5" does not equal the long 5 (whose text is "5").
class TYPED_VALUE {
public:
    // The type codes, as type_id answers them and the stream form stores them.
    enum TYPE_ID : int32_t {
        TYPE_NULL = 0,
        TYPE_LONG = 1,
        TYPE_UNSIGNED_LONG = 2,
        TYPE_BOOL = 3,
        TYPE_COLOUR = 4,
        TYPE_REAL = 5,
        TYPE_STRING = 6,
        TYPE_POINTER = 7,
        TYPE_COORDINATE = 8,
        TYPE_RECTANGLE = 9,
        TYPE_PROPERTY_LIST = 10,
        TYPE_TYPED_LIST = 11,
        TYPE_FOLDER = 12,
        TYPE_DATE = 13,
        TYPE_SYMBOL = 14,
        TYPE_LARGE = 15,
        TYPE_DATA = 16,
    };
    static constexpr int32_t TYPE_COUNT = 17;

    // What `destroy` leaves in the word.
    static constexpr uint32_t DEAD_WORD = 0xDEADDEAD;

    // [SECTION] Construction
    //
    // Signed integers become longs (sign-extended), unsigned ones unsigned
    // longs (zero-extended), a UTF-16 unit a long (zero-extended). A pointer
    // is held, not owned. Objects are copied into the value. No constructor
    // makes a data value: those come only from the stream reader.
    TYPED_VALUE();
    TYPED_VALUE(bool value);
    TYPED_VALUE(int32_t value);
    TYPED_VALUE(int16_t value);
    TYPED_VALUE(int8_t value);
    TYPED_VALUE(char value);
    TYPED_VALUE(char16_t value);
    TYPED_VALUE(uint32_t value);
    TYPED_VALUE(uint16_t value);
    TYPED_VALUE(uint8_t value);
    TYPED_VALUE(int64_t value);
    TYPED_VALUE(double value);
    TYPED_VALUE(const void* pointer);
    TYPED_VALUE(const char* text);
    TYPED_VALUE(const char16_t* text);
    TYPED_VALUE(const STRING& text);
    TYPED_VALUE(COLOUR colour);
    TYPED_VALUE(const COORDINATE_BASE<int16_t, int32_t>& coordinate);
    TYPED_VALUE(const RECTANGLE_BASE<int16_t, int32_t, 32767>& rectangle);
    TYPED_VALUE(const PROPERTY_VALUE_LIST& list);
    TYPED_VALUE(const TYPED_LIST& list);
    TYPED_VALUE(const FOLDER& folder);
    TYPED_VALUE(const TQ_DATE& date);
    TYPED_VALUE(SYMBOL symbol);
    TYPED_VALUE(std::nullptr_t) = delete; // neither a null value nor a null pointer: say which

    TYPED_VALUE(const TYPED_VALUE& other);
    // The other value is left null.
    TYPED_VALUE(TYPED_VALUE&& other) noexcept;
    // Safe when `other` lives inside this value's own object (an entry of
    // its own property list): the copy is made before the old value goes.
    TYPED_VALUE& operator=(const TYPED_VALUE& other);
    TYPED_VALUE& operator=(TYPED_VALUE&& other) noexcept;
    ~TYPED_VALUE();

    // Frees the owned object and leaves the value dead: the word DEAD_WORD
    // and no traits. A dead value converts like the null value; it is only
    // destroyed again (which does nothing), assigned to or read into.
    void destroy();
    bool is_live() const { return traits != nullptr; }
    // The raw word: the plain value, or the owned object's address.
    uintptr_t get_raw_word() const { return word; }

    // [SECTION] Type and conversions
    //
    // Conversions never fail: a value of an unrelated type answers the
    // type's default (0, false, 0.0, null, the null symbol, or a shared
    // default object that callers never change).
    int32_t type_id() const;

    bool as_bool() const;
    int32_t as_long() const;
    // The same bits as as_long, in every type.
    uint32_t as_unsigned_long() const { return uint32_t(as_long()); }
    int16_t as_short() const { return int16_t(as_long()); }
    int8_t as_char() const { return int8_t(as_long()); }
    uint16_t as_unsigned_short_from_long() const { return uint16_t(uint32_t(as_long()) & 0xFFFF); }
    uint16_t as_unsigned_short() const { return uint16_t(as_unsigned_long() & 0xFFFF); }
    uint8_t as_unsigned_char() const { return uint8_t(as_unsigned_long() & 0xFF); }
    int64_t as_large() const;
    // The same bits as as_large, in every type.
    uint64_t as_unsigned_large() const { return uint64_t(as_large()); }
    double as_real() const;
    void* as_pointer() const;
    COLOUR as_colour() const;
    SYMBOL as_symbol() const;
    // The text of the value. Numbers and truth values are written out
    // (an unsigned long in full, never as a negative number); a string
    // answers itself; types without a text form answer the empty string.
    STRING as_string() const;

    const LARGE_OBJECT& as_large_object() const;
    const DOUBLE_OBJECT& as_double_object() const;
    const TQ_DATE& as_date() const;
    const FOLDER& as_folder() const;
    const TYPED_LIST& as_typed_list() const;
    const PROPERTY_VALUE_LIST& as_property_list() const;
    const RECTANGLE_BASE<int16_t, int32_t, 32767>& as_rectangle() const;
    const COORDINATE_BASE<int16_t, int32_t>& as_coordinate() const;
    // A data value's own byte stream, moved back to its start; any other
    // value answers the shared null stream.
    STREAM& as_data() const;

    // [SECTION] Comparison
    bool operator==(const TYPED_VALUE& other) const;
    bool equals_string(const STRING& text) const;
    bool equals_symbol(SYMBOL symbol) const;
    bool equals_colour(COLOUR colour) const;
    bool not_equal_to_long(uint32_t number) const { return as_unsigned_long() != number; }

    // [SECTION] Stream form
    //
    // A type byte, then the payload of that type. Longs and larges that fit
    // in fewer bytes use the compact codes 17 to 21. A pointer writes a null
    // word: it means nothing outside the running program, and reading one
    // gives a null pointer.
    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const;
    // On failure (end of data, an unknown type code, lists nested too deep)
    // the value is left null.
    [[nodiscard]] bool read(INPUT_STREAM& stream);

    // [SECTION] Storage
    //
    // Values made with `new` (the elements of typed lists) come from the
    // "TYPED_VALUE" pool, created on first use.
    static OBJECT_POOL& get_pool();
    static void* operator new(size_t size);
    static void operator delete(void* item);
    static void* operator new(size_t, void* place) { return place; }

    // The one shared null value that lookups answer when they find nothing.
    static const TYPED_VALUE& shared_null();

private:
    friend class BASE_TYPE_TRAITS;

    const BASE_TYPE_TRAITS& live_traits() const;
    void become_null();

    uintptr_t word = 0;
    const BASE_TYPE_TRAITS* traits = nullptr;
};

// Not equal by TYPED_VALUE::operator== (left operand's type decides).
bool property_value_not_equal(const TYPED_VALUE& a, const TYPED_VALUE& b);
