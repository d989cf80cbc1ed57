#pragma once
#include "database/code/tests/database_test_support.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Little-endian bytes written by hand, field by field, so that a test states
// a stream form as the file's tables give it instead of taking it from the
// writer under test. Each field takes the low bytes of the value it is given.
class BYTE_BUILDER {
public:
    BYTE_BUILDER& u8(uint32_t value)
    {
        bytes.push_back(uint8_t(value));
        return *this;
    }
    BYTE_BUILDER& u16(uint32_t value) { return u8(value).u8(value >> 8); }
    BYTE_BUILDER& u32(uint32_t value) { return u16(value).u16(value >> 16); }
    BYTE_BUILDER& u64(uint64_t value) { return u32(uint32_t(value)).u32(uint32_t(value >> 32)); }
    BYTE_BUILDER& i32(int32_t value) { return u32(uint32_t(value)); }
    BYTE_BUILDER& f32(float value) { return u32(std::bit_cast<uint32_t>(value)); }
    BYTE_BUILDER& f64(double value) { return u64(std::bit_cast<uint64_t>(value)); }
    // A date: u16 day of the year, u16 year.
    BYTE_BUILDER& date(uint32_t day, uint32_t year) { return u16(day).u16(year); }
    // A text: u32 count, then the count UTF-16 units and a 0 unit; only the
    // count for the empty text.
    BYTE_BUILDER& text(std::u16string_view units)
    {
        u32(uint32_t(units.size()));
        if (units.empty())
            return *this;
        for (char16_t unit : units)
            u16(unit);
        return u16(0);
    }
    // The same from Latin-1 characters, one unit each.
    BYTE_BUILDER& text(const char* latin)
    {
        const size_t count = std::strlen(latin);
        std::u16string units(count, u'\0');
        for (size_t i = 0; i < count; ++i)
            units[i] = char16_t(uint8_t(latin[i]));
        return text(std::u16string_view(units));
    }
    // The identity every record body ends with: u32 table index, u32 unique
    // id.
    BYTE_BUILDER& identity(uint32_t table_index, uint32_t unique_id) { return u32(table_index).u32(unique_id); }
    // `count` bytes of the one value, such as a run of flags left clear.
    BYTE_BUILDER& repeated(uint8_t value, size_t count)
    {
        bytes.insert(bytes.end(), count, value);
        return *this;
    }
    BYTE_BUILDER& append(const BYTES& more)
    {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    size_t size() const { return bytes.size(); }

    BYTES bytes;
};

// The bytes a record writes: its class byte 0 and then the body it reads.
inline BYTES with_class_byte(const BYTES& body)
{
    return BYTE_BUILDER().u8(0).append(body).bytes;
}
