#include "tqos/system/message.h"

#include "tqos/system/memory.h"

#include <cstring>

MESSAGE::MESSAGE(const MESSAGE& other) : BASE_STREAM(), STREAM()
{
    set_swapped(other.is_swapped());
    reserve(other.size);
    if (other.size > 0)
        memcpy(bytes, other.bytes, size_t(other.size));
    size = other.size;
    cursor = other.cursor;
}

MESSAGE::~MESSAGE()
{
    release_memory(bytes);
}

bool MESSAGE::seek(int32_t offset)
{
    if (offset < 0 || offset > size)
        return false;
    cursor = offset;
    return true;
}

bool MESSAGE::read_bytes(void* buffer, int32_t n, int32_t* count)
{
    *count = 0;
    if (n <= 0)
        return true;
    const int32_t available = size - cursor;
    const int32_t taken = n < available ? n : available;
    if (taken > 0)
        memcpy(buffer, bytes + cursor, size_t(taken));
    cursor += taken;
    *count = taken;
    return true;
}

bool MESSAGE::write_bytes(const void* buffer, int32_t n, int32_t* count)
{
    *count = 0;
    if (n <= 0)
        return true;
    const int64_t end = int64_t(cursor) + n;
    if (end > INT32_MAX)
        return false;
    reserve(end);
    memcpy(bytes + cursor, buffer, size_t(n));
    cursor = int32_t(end);
    if (cursor > size)
        size = cursor;
    *count = n;
    return true;
}

void MESSAGE::reserve(int64_t needed)
{
    if (needed <= capacity)
        return;
    int64_t next = capacity < 256 ? 256 : int64_t(capacity) * 2;
    if (next < needed)
        next = needed;
    if (next > INT32_MAX)
        next = INT32_MAX;
    bytes = static_cast<uint8_t*>(realloc_with_retry(bytes, size_t(next)));
    capacity = int32_t(next);
}

bool MESSAGE::write_contents(OUTPUT_STREAM& stream) const
{
    return stream.write_byte(is_swapped() ? 0 : 1) && stream.write_unsigned_long(0)
        && stream.write_unsigned_long(uint32_t(size)) && stream.write(bytes, size);
}

bool MESSAGE::read_contents(INPUT_STREAM& stream)
{
    uint8_t not_swapped = 0;
    uint32_t unused = 0;
    uint32_t count = 0;
    if (!stream.read_byte(not_swapped) || !stream.read_unsigned_long(unused) || !stream.read_unsigned_long(count))
        return false;
    if (count > uint32_t(INT32_MAX))
        return false;
    // Read in blocks rather than trusting the count with one allocation: a
    // corrupt count then costs only what the stream really holds.
    MESSAGE read_bytes_so_far;
    uint8_t block[4096];
    for (uint32_t left = count; left > 0;) {
        const int32_t n = int32_t(left < sizeof block ? left : sizeof block);
        if (!stream.read(block, n) || !read_bytes_so_far.write(block, n))
            return false;
        left -= uint32_t(n);
    }
    release_memory(bytes);
    bytes = read_bytes_so_far.bytes;
    size = read_bytes_so_far.size;
    capacity = read_bytes_so_far.capacity;
    cursor = 0;
    read_bytes_so_far.bytes = nullptr;
    set_swapped(not_swapped == 0);
    return true;
}
