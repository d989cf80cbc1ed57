/*
 * Keeps a message as a zero-filled growing byte array with one cursor, and moves it in three ways:
 * through the stream calls, as a stored stream form, and as a network frame. A frame is a
 * big-endian header followed by a body part whose length word follows the message's own swap flag.
 * Sending and packing build the same layout from the same header helpers, one onto a connection
 * and the other into a buffer. Throughout, the cursor stays within 0 ... length, which the reading
 * arithmetic relies on.
 */
#include "tqos/system/message.h"

#include "tqos/system/network_transport.h"

#include <cstring>

// [SECTION] BYTE_ARRAY

BYTE_ARRAY::BYTE_ARRAY(const BYTE_ARRAY& source) : STEP_ARRAY()
{
    const uint32_t n = source.get_count();
    if (n == 0)
        return;
    set_capacity(n);
    memcpy(data, source.data, n);
    count = n;
}

BYTE_ARRAY::~BYTE_ARRAY() = default;

bool BYTE_ARRAY::set_length(uint32_t n)
{
    constexpr int64_t LARGEST = largest_capacity<uint32_t>();
    if (int64_t(n) > LARGEST)
        return false;
    if (n <= count) {
        count = n;
        return true;
    }
    // From a capacity of 1024, a request for 1025 bytes takes 2048, while one for 5000 takes
    // exactly 5000 because doubling falls short. The step is computed in 64 bits so that doubling
    // cannot wrap before it is cut to the largest capacity.
    if (n > capacity) {
        // Steps of 1024 while small, then doubling: a long message filled a
        // little at a time is not copied over and over.
        int64_t next = int64_t(capacity) < 1024 ? int64_t(capacity) + 1024 : int64_t(capacity) * 2;
        if (next < int64_t(n))
            next = n;
        if (next > LARGEST)
            next = LARGEST;
        set_capacity(uint32_t(next));
    }
    // Needed even when the block did not grow: shrinking only lowers the count, so old bytes may
    // still lie past it.
    memset(data + count, 0, n - count);
    count = n;
    return true;
}

// [SECTION] Big-endian words

void store_big_endian(uint8_t* bytes, uint32_t value)
{
    bytes[0] = uint8_t(value >> 24);
    bytes[1] = uint8_t(value >> 16);
    bytes[2] = uint8_t(value >> 8);
    bytes[3] = uint8_t(value);
}

uint32_t load_big_endian(const uint8_t* bytes)
{
    // Each byte is widened before its shift; as a plain int, a first byte of 0x80 or more would be
    // shifted into the sign bit.
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | uint32_t(bytes[3]);
}

// [SECTION] MESSAGE

MESSAGE::MESSAGE(const MESSAGE& other) :
    BASE_STREAM(other), STREAM(other), STREAMABLE(other), content(other.content), cursor(other.cursor)
{
}

MESSAGE& MESSAGE::operator=(const MESSAGE& other)
{
    if (&other == this)
        return *this;
    // BYTE_ARRAY has no assignment, so the length is set first and the bytes are copied over. The
    // existing block is reused when it is large enough.
    if (!content.set_length(other.length()))
        return *this; // cannot happen: the other message fits the same limit
    if (other.length() > 0)
        memcpy(content.get_bytes(), other.get_bytes(), other.length());
    cursor = other.cursor;
    get_flags() = other.get_flags();
    return *this;
}

MESSAGE::~MESSAGE() = default;

void MESSAGE::clear()
{
    content.clear(/*delete_elements=*/true, /*free_memory=*/true);
    cursor = 0;
    set_swapped(false);
}

void MESSAGE::empty_content()
{
    // Unlike clear, this keeps the block for refilling and leaves the swap flag as it is.
    content.clear(/*delete_elements=*/false, /*free_memory=*/false);
    cursor = 0;
}

bool MESSAGE::has_same_bytes(const MESSAGE& other) const
{
    if (length() != other.length())
        return false;
    // An empty message may have no block at all, so memcmp is not given its pointer.
    return length() == 0 || memcmp(get_bytes(), other.get_bytes(), length()) == 0;
}

bool MESSAGE::seek(int64_t offset)
{
    // An offset equal to the length is allowed: it is the place where the next write appends.
    // Anything beyond would make the subtraction in read_bytes wrap.
    if (offset < 0 || offset > int64_t(length()))
        return false;
    cursor = uint32_t(offset);
    return true;
}

bool MESSAGE::read_bytes(void* buffer, int32_t n, int32_t* count)
{
    if (n <= 0) {
        *count = 0;
        return true; // nothing asked, nothing missing
    }
    const uint32_t available = length() - cursor;
    // With 10 bytes and the cursor at 7, a request for 8 takes 3 and answers true; the next
    // request answers false.
    const uint32_t taken = uint32_t(n) < available ? uint32_t(n) : available;
    if (taken == 0)
        return false; // the count is left as it was
    memcpy(buffer, content.get_bytes() + cursor, taken);
    cursor += taken;
    *count = int32_t(taken);
    return true;
}

bool MESSAGE::write_bytes(const void* buffer, int32_t n, int32_t* count)
{
    *count = 0;
    if (n <= 0)
        return true;
    // Summed in 64 bits so that a cursor near the limit cannot wrap past the size test. With the
    // cursor at 8 in a message of 10 bytes, writing 5 gives an end of 13: two bytes are
    // overwritten and three appended.
    const uint64_t end = uint64_t(cursor) + uint64_t(n);
    if (end > length()) {
        if (end > uint64_t(largest_capacity<uint32_t>()) || !content.set_length(uint32_t(end)))
            return false;
    }
    memcpy(content.get_bytes() + cursor, buffer, size_t(n));
    cursor = uint32_t(end);
    *count = n;
    return true;
}

bool MESSAGE::write_to_stream(OUTPUT_STREAM& stream) const
{
    if (!stream.write_byte(is_swapped() ? 0 : 1) || !stream.write_unsigned_long(cursor)
        || !stream.write_unsigned_long(length()))
        return false;
    return length() == 0 || stream.write(get_bytes(), int32_t(length()));
}

bool MESSAGE::read_from_stream(INPUT_STREAM& stream)
{
    uint8_t native_order = 0;
    uint32_t stored_position = 0;
    uint32_t stored_length = 0;
    if (!stream.read_byte(native_order) || !stream.read_unsigned_long(stored_position)
        || !stream.read_unsigned_long(stored_length))
        return false;
    // A cursor past the end would make every later read run off the bytes.
    if (stored_position > stored_length || stored_length > uint32_t(largest_capacity<uint32_t>()))
        return false;
    // The bytes gather here first, so a stream that ends early leaves the message's own bytes,
    // cursor and flag untouched. A stored length of 10000 arrives as blocks of 4096, 4096 and
    // 1808.
    BYTE_ARRAY bytes_read;
    uint8_t block[4096];
    for (uint32_t done = 0; done < stored_length;) {
        const uint32_t left = stored_length - done;
        const uint32_t n = left < sizeof block ? left : uint32_t(sizeof block);
        if (!stream.read(block, int32_t(n)) || !bytes_read.set_length(done + n))
            return false;
        memcpy(bytes_read.get_bytes() + done, block, n);
        done += n;
    }
    // Every caller reads into an empty message; one that held more bytes
    // becomes exactly what was stored rather than keeping a stale tail.
    if (!content.set_length(stored_length))
        return false;
    if (stored_length > 0)
        memcpy(content.get_bytes(), bytes_read.get_bytes(), stored_length);
    // Set only once the content has its new length, which keeps the cursor inside the bytes.
    cursor = stored_position;
    set_swapped(native_order == 0);
    return true;
}

// [SECTION] Frames

static void store_part_header(uint8_t* bytes, bool swapped, uint32_t length)
{
    // The native-order word goes out raw: 1 reads as non-zero in either
    // order, and 0 is 0 in both.
    const uint32_t native_order = swapped ? 0 : 1;
    memcpy(bytes, &native_order, 4);
    const uint32_t length_word = swapped ? byte_swapped(length) : length;
    memcpy(bytes + 4, &length_word, 4);
}

int32_t MESSAGE::send(NETWORK& transport, uint16_t connection)
{
    // Tested before anything goes out: send_body would refuse an overlong message only after its
    // frame header had been sent. The 8 bytes of the part header count towards the limit here.
    if (body_part_length() > MOST_FRAME_BYTES)
        return -1;
    const int32_t header = send_frame_header(transport, connection, body_part_length());
    if (header <= 0)
        return header;
    const int32_t body = send_body(transport, connection);
    if (body <= 0)
        return body;
    return header + body;
}

int32_t MESSAGE::send_frame_header(NETWORK& transport, uint16_t connection, uint32_t frame_length)
{
    uint8_t bytes[FRAME_HEADER_BYTES];
    if (pack_frame_header(transport, bytes, sizeof bytes, frame_length) <= 0)
        return -1;
    return transport.send(connection, bytes, int32_t(sizeof bytes));
}

int32_t MESSAGE::send_body(NETWORK& transport, uint16_t connection)
{
    if (length() > MOST_FRAME_BYTES)
        return -1;
    uint8_t part_header[PART_HEADER_BYTES];
    store_part_header(part_header, is_swapped(), length());
    const int32_t header = transport.send(connection, part_header, int32_t(sizeof part_header));
    // An empty message ends here with 8 bytes sent. Passing zero bytes on would bring back the
    // transport's -1 for nothing to send and turn a success into a failure.
    if (header <= 0 || length() == 0)
        return header;
    const int32_t body = transport.send(connection, get_bytes(), int32_t(length()));
    if (body <= 0)
        return body;
    return header + body;
}

int32_t MESSAGE::pack(const NETWORK& transport, uint8_t* buffer, uint32_t size)
{
    if (body_part_length() > MOST_FRAME_BYTES)
        return 0;
    // A plain message of 3 bytes has a body part of 11, the frame length written here, and fills 8
    // + 11 = 19 bytes of the buffer.
    const int32_t header = pack_frame_header(transport, buffer, size, body_part_length());
    if (header <= 0)
        return 0;
    const int32_t body = pack_body(buffer + header, size - uint32_t(header));
    if (body <= 0)
        return 0;
    return header + body;
}

int32_t MESSAGE::pack_frame_header(const NETWORK& transport, uint8_t* buffer, uint32_t size, uint32_t frame_length)
{
    if (!buffer || size < FRAME_HEADER_BYTES)
        return 0;
    store_big_endian(buffer, transport.identification_word());
    store_big_endian(buffer + 4, frame_length);
    return int32_t(FRAME_HEADER_BYTES);
}

int32_t MESSAGE::pack_body(uint8_t* buffer, uint32_t size)
{
    // The order of the tests matters: size is known to be at least 8 before 8 is taken from it, so
    // the subtraction cannot wrap.
    if (!buffer || size < PART_HEADER_BYTES || length() > MOST_FRAME_BYTES || size - PART_HEADER_BYTES < length())
        return 0;
    store_part_header(buffer, is_swapped(), length());
    if (length() > 0)
        memcpy(buffer + PART_HEADER_BYTES, get_bytes(), length());
    return int32_t(body_part_length());
}

uint32_t MESSAGE::unpack_body(const uint8_t* bytes, uint32_t available)
{
    if (!bytes || available < PART_HEADER_BYTES)
        return 0;
    uint32_t native_order = 0;
    uint32_t part_length = 0;
    memcpy(&native_order, bytes, 4);
    memcpy(&part_length, bytes + 4, 4);
    // Only zero or non-zero counts. On a little-endian machine, a zero word followed by the length
    // bytes 00 00 00 05 loads as 0x05000000 and is swapped back to 5.
    const bool swapped = native_order == 0;
    if (swapped)
        part_length = byte_swapped(part_length);
    // The length comes from the sender, so it is held against both the bytes at hand and the frame
    // limit before any byte is copied.
    if (part_length > available - PART_HEADER_BYTES || part_length > MOST_FRAME_BYTES)
        return 0;
    if (part_length > 0 && !write(bytes + PART_HEADER_BYTES, int32_t(part_length)))
        return 0;
    set_swapped(swapped);
    // At least 8 on success, even for an empty part, so 0 can only mean refusal.
    return PART_HEADER_BYTES + part_length;
}
