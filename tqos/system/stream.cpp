/*
 * Turns the raw byte transfers that each concrete stream supplies into all-or-nothing reads and
 * writes, UTF-16 runs in either byte order and a comparison of two streams. Whole transfers call
 * the virtual read_bytes or write_bytes and succeed only when the count matches. UTF-16 runs try
 * the inline window first and reach those calls only when the run does not fit.
 */
#include "tqos/system/stream.h"

#include "tqos/system/memory.h"

WRITEABLE::~WRITEABLE() = default;
READABLE::~READABLE() = default;
STREAMABLE::~STREAMABLE() = default;

BASE_STREAM::~BASE_STREAM()
{
    flags.set_bits(0);
}

void BASE_STREAM::close() { }

bool BASE_STREAM::is_valid()
{
    return true;
}

INPUT_STREAM::~INPUT_STREAM() = default;

bool INPUT_STREAM::read(void* buffer, int32_t n)
{
    int32_t count = 0;
    return read_bytes(buffer, n, &count) && count == n;
}

bool INPUT_STREAM::read_some(void* buffer, int32_t n, int32_t* count)
{
    return read_bytes(buffer, n, count);
}

// The byte count of n units, or -1 when it passes the largest count a
// single read or write can carry.
static int32_t wide_char_bytes(int32_t n)
{
    // Doubled in 64 bits so that the product cannot overflow before the test: 1073741823 units
    // give 2147483646 bytes and pass, one more gives 2147483648 and is refused.
    const int64_t bytes = int64_t(n) * 2;
    return bytes <= INT32_MAX ? int32_t(bytes) : -1;
}

bool INPUT_STREAM::read_wide_chars(char16_t* units, int32_t n)
{
    if (n <= 0)
        return true;
    const int32_t bytes = wide_char_bytes(n);
    if (bytes < 0)
        return false;
    const bool complete = read_through_window(units, bytes);
    if (is_swapped())
        for (int32_t i = 0; i < n; ++i)
            units[i] = byte_swapped(units[i]);
    return complete;
}

OUTPUT_STREAM::~OUTPUT_STREAM() = default;

bool OUTPUT_STREAM::write(const void* buffer, int32_t n)
{
    int32_t count = 0;
    return write_bytes(buffer, n, &count) && count == n;
}

bool OUTPUT_STREAM::write_some(const void* buffer, int32_t n, int32_t* count)
{
    return write_bytes(buffer, n, count);
}

bool OUTPUT_STREAM::write_wide_chars(const char16_t* units, int32_t n)
{
    if (n <= 0)
        return true;
    const int32_t bytes = wide_char_bytes(n);
    if (bytes < 0)
        return false;
    if (!is_swapped())
        return write_through_window(units, bytes);
    // Swap into a scratch block so the caller's units stay as they are.
    auto* swapped = static_cast<char16_t*>(allocate_memory(size_t(n) * 2));
    for (int32_t i = 0; i < n; ++i)
        swapped[i] = byte_swapped(units[i]);
    // The result is held so that the scratch block is released whether or not the write succeeds.
    const bool complete = write(swapped, bytes);
    release_memory(swapped);
    return complete;
}

STREAM::~STREAM() = default;

bool STREAM::contents_equal(STREAM& other)
{
    // Reading one stream as both sides would compare each byte with the next.
    if (&other == this)
        return true;
    const int64_t own_position = position();
    const int64_t other_position = other.position();
    bool equal = true;
    while (!at_end()) {
        // Both bytes start at 0, so when both reads fail the bytes match and the check of own_read
        // below decides.
        uint8_t own_byte = 0;
        uint8_t other_byte = 0;
        // If the other stream ends first, its read fails while this one succeeds, which counts as
        // unequal.
        const bool other_read = other.read(&other_byte, 1);
        const bool own_read = read(&own_byte, 1);
        if (other_read != own_read || own_byte != other_byte) {
            equal = false;
            break;
        }
        if (!own_read) {
            equal = false; // both failed alike before the end: nothing proves them equal
            break;
        }
    }
    seek(own_position);
    other.seek(other_position);
    return equal;
}

NULL_STREAM::~NULL_STREAM() = default;

bool NULL_STREAM::read_bytes(void*, int32_t, int32_t* count)
{
    if (count)
        *count = 0;
    return false;
}

bool NULL_STREAM::write_bytes(const void*, int32_t, int32_t* count)
{
    if (count)
        *count = 0;
    return false;
}

NULL_STREAM& get_null_stream()
{
    // Built on the first call and shared by all callers, so a flag set through one reference shows
    // through the others.
    static NULL_STREAM null_stream;
    return null_stream;
}
