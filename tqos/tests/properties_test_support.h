#pragma once
#include "tqos/properties/typed_value.h"
#include "tqos/system/stream.h"
#include "tqos/tests/test_support.h"
#include "tqos/text/string.h"

#include <cstdint>
#include <string>
#include <vector>

// Shared by the typed-property tests: byte vectors, the text of a STRING,
// and writing or reading one streamable thing in a chosen byte order.

using BYTES = std::vector<uint8_t>;

inline std::u16string text_of(const STRING& text)
{
    return std::u16string(text.view());
}

enum class STREAM_ORDER { NATIVE, SWAPPED };

// The bytes `write` puts into a fresh stream of that byte order; empty when
// the write failed.
template <typename WRITE>
BYTES written_bytes(STREAM_ORDER order, WRITE write)
{
    BYTES_STREAM stream;
    stream.set_swapped(order == STREAM_ORDER::SWAPPED);
    if (!write(stream))
        return {};
    return stream.bytes;
}

// A stream over `bytes` in that byte order, positioned at the start.
inline BYTES_STREAM reading_stream(const BYTES& bytes, STREAM_ORDER order)
{
    BYTES_STREAM stream(bytes);
    stream.set_swapped(order == STREAM_ORDER::SWAPPED);
    return stream;
}

inline const char* order_name(STREAM_ORDER order)
{
    return order == STREAM_ORDER::NATIVE ? "native" : "swapped";
}
