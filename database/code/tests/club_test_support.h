#pragma once
#include "database/code/tests/database_test_support.h"

#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

// Bytes of the club records' stream forms, written out field by field in
// the file's little-endian order, so that a test states a form as its
// tables do instead of taking it from the writer under test.
class CLUB_BYTES {
public:
    CLUB_BYTES& u8(uint32_t value)
    {
        bytes.push_back(uint8_t(value));
        return *this;
    }
    CLUB_BYTES& u16(uint32_t value)
    {
        return u8(value & 0xFF).u8((value >> 8) & 0xFF);
    }
    CLUB_BYTES& u32(uint32_t value)
    {
        return u16(value & 0xFFFF).u16(value >> 16);
    }
    CLUB_BYTES& i32(int32_t value) { return u32(uint32_t(value)); }
    CLUB_BYTES& f32(float value) { return u32(std::bit_cast<uint32_t>(value)); }
    CLUB_BYTES& f64(double value)
    {
        const uint64_t bits = std::bit_cast<uint64_t>(value);
        return u32(uint32_t(bits)).u32(uint32_t(bits >> 32));
    }
    // A date: day of the year, then the year.
    CLUB_BYTES& date(uint32_t day, uint32_t year) { return u16(day).u16(year); }
    // A text: u32 count, the UTF-16 units and a 16-bit zero; only the count
    // for an empty text.
    CLUB_BYTES& text(std::u16string_view value)
    {
        u32(uint32_t(value.size()));
        if (value.empty())
            return *this;
        for (char16_t unit : value)
            u16(unit);
        return u16(0);
    }
    CLUB_BYTES& append(const BYTES& more)
    {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    size_t size() const { return bytes.size(); }

    BYTES bytes;
};

// A stream over a copy of the first `length` bytes.
inline BYTES_STREAM stream_of_prefix(const BYTES& bytes, size_t length)
{
    return BYTES_STREAM(BYTES(bytes.begin(), bytes.begin() + std::ptrdiff_t(length)));
}
