#pragma once
#include "database/code/records/stored_fields.h"
#include "tqos/system/stream.h"

#include <bit>
#include <cstdint>

// The float form for bodies not yet described by a field list.

// A 32-bit float travels as its bit pattern, swapped like a 32-bit integer.
inline bool read_float_field(INPUT_STREAM& stream, float& value)
{
    uint32_t bits = 0;
    if (!stream.read_unsigned_long(bits))
        return false;
    value = std::bit_cast<float>(bits);
    return true;
}

inline bool write_float_field(OUTPUT_STREAM& stream, float value)
{
    return stream.write_unsigned_long(std::bit_cast<uint32_t>(value));
}
