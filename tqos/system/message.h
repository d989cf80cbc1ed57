#pragma once
#include "tqos/containers/container_instances.h"
#include "tqos/system/stream.h"

#include <cstdint>

class NETWORK;

// The bytes of a message. It grows in steps of 1024 while small and by
// doubling after that, so filling a large message byte by byte is not
// quadratic.
class BYTE_ARRAY : public STEP_ARRAY<uint8_t, uint32_t, 1024> {
public:
    BYTE_ARRAY() = default;
    // The copy's block holds exactly the source's bytes; the next growth
    // starts from there.
    BYTE_ARRAY(const BYTE_ARRAY& source);
    BYTE_ARRAY& operator=(const BYTE_ARRAY&) = delete;
    ~BYTE_ARRAY() override;

    uint8_t* get_bytes() { return data; }
    const uint8_t* get_bytes() const { return data; }

    // Makes the count n: growing leaves the new bytes zero, shrinking keeps
    // the block. False (nothing changed) beyond the largest capacity.
    [[nodiscard]] bool set_length(uint32_t n);
};

// MESSAGE: a growable block of bytes in memory, read and written as a byte
// stream. It is the value of data-typed properties, the body of every
// process message (TQOS_MSG) and the unit framed onto a network connection.
//
// One cursor serves reading and writing: a write overwrites the bytes at
// the cursor and extends the message when it passes the end; a read
// consumes from the cursor. The stream's swap flag byte-swaps every
// multi-byte value read or written, as for every stream.
//
// Stream form (write_to_stream), each 32-bit field in the target stream's
// own byte order:
//   native order  8 bits   1 when the message's swap flag is clear, else 0
//   position     32 bits   the cursor
//   length       32 bits   the number of bytes
//   bytes        length    as stored, never swapped
//
// Body part of a frame (pack_body, send_body, unpack_body):
//   native order 32 bits   1 when the swap flag is clear, else 0, raw
//   length       32 bits   in the message's own order
//   bytes        length    as stored
class MESSAGE : public STREAM, public STREAMABLE {
public:
    // The longest message a frame carries; anything longer is neither sent
    // nor accepted, so a peer cannot make us allocate without bound.
    static constexpr uint32_t MOST_FRAME_BYTES = 16u * 1024u * 1024u;
    // The frame header: identification word and frame length, big-endian.
    static constexpr uint32_t FRAME_HEADER_BYTES = 8;
    // The native-order word and the length word in front of a body part.
    static constexpr uint32_t PART_HEADER_BYTES = 8;

    MESSAGE() = default;
    // Copies the flags word, the bytes and the position.
    MESSAGE(const MESSAGE& other);
    MESSAGE& operator=(const MESSAGE& other);
    ~MESSAGE() override;

    // Position 0, no bytes and their storage released, the swap flag clear.
    void clear();
    uint32_t length() const { return content.get_count(); }
    const uint8_t* get_bytes() const { return content.get_bytes(); }
    // Whether both hold the same bytes (positions and flags aside).
    bool has_same_bytes(const MESSAGE& other) const;

    // False (position unchanged) outside 0 ... length.
    bool set_position(int32_t position) { return seek(position); }
    bool rewind() { return seek(0); }

    // [SECTION] Stream
    using INPUT_STREAM::read;
    using OUTPUT_STREAM::write;
    bool seek(int64_t offset) override;
    int64_t position() override { return cursor; }
    bool at_end() override { return cursor == content.get_count(); }
    // Takes what is there, up to n bytes; a short read is not an error
    // here. False when bytes are asked for and none are left.
    bool read_bytes(void* buffer, int32_t n, int32_t* count) override;
    // False only when the message would pass the largest length.
    bool write_bytes(const void* buffer, int32_t n, int32_t* count) override;

    // [SECTION] Stream form
    [[nodiscard]] bool write_to_stream(OUTPUT_STREAM& stream) const;
    // Replaces the bytes, position and swap flag with those read. A failed
    // read, or a stored position beyond the stored length, answers false
    // and leaves the message as it was. The bytes are read in blocks, so a
    // corrupt length costs only what the stream really holds.
    [[nodiscard]] bool read_from_stream(INPUT_STREAM& stream);
    bool write(OUTPUT_STREAM& stream) const override { return write_to_stream(stream); }
    bool read(INPUT_STREAM& stream) override { return read_from_stream(stream); }

    // [SECTION] Frames
    //
    // The transport's send answers the bytes sent, -1 for a bad connection
    // or nothing to send, -2 when the connection failed (and is closed).
    // Each operation answers the sum of what it sent or the first result
    // that is 0 or negative. A plain message's frame is its frame header
    // (frame length = length + 8) and its body part.
    virtual int32_t send(NETWORK& transport, uint16_t connection);
    virtual int32_t send_frame_header(NETWORK& transport, uint16_t connection, uint32_t frame_length);
    virtual int32_t send_body(NETWORK& transport, uint16_t connection);

    // The same bytes laid out in a buffer: the total length, or 0 when a
    // part does not fit in `size`.
    virtual int32_t pack(const NETWORK& transport, uint8_t* buffer, uint32_t size);
    virtual int32_t pack_frame_header(const NETWORK& transport, uint8_t* buffer, uint32_t size, uint32_t frame_length);
    virtual int32_t pack_body(uint8_t* buffer, uint32_t size);

    // Reads one body part from `bytes` (at most `available` of them) and
    // writes its bytes at the cursor; the swap flag comes from the part's
    // native-order word. Answers the bytes the part took, or 0 when its
    // length passes what is available (nothing is changed then).
    uint32_t unpack_body(const uint8_t* bytes, uint32_t available);

    // The number of bytes of the body part.
    uint32_t body_part_length() const { return PART_HEADER_BYTES + length(); }

protected:
    // No bytes and position 0; the flags and the storage stay.
    void empty_content();

private:
    BYTE_ARRAY content;
    uint32_t cursor = 0;
};

// A 32-bit value in big-endian order, as frame headers carry it.
void store_big_endian(uint8_t* bytes, uint32_t value);
uint32_t load_big_endian(const uint8_t* bytes);
