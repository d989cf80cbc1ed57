#pragma once
#include "tqos/system/stream.h"

#include <cstdint>

// FIXME: a stand-in until the network messages are built. It is only what a
// data value (type 16) needs: a growable in-memory stream of bytes that can
// be copied, compared and streamed inside another stream.
//
// Its stream form (the payload of a data value): a byte that is 1 when the
// message's bytes are not byte-swapped, a 32-bit word written as 0 and not
// looked at, the 32-bit byte count n, then the n bytes.
class MESSAGE : public STREAM {
public:
    MESSAGE() = default;
    // Copies the bytes, the position and the swap flag.
    MESSAGE(const MESSAGE& other);
    MESSAGE& operator=(const MESSAGE&) = delete;
    ~MESSAGE() override;

    bool seek(int32_t offset) override;
    int32_t position() override { return cursor; }
    bool at_end() override { return cursor >= size; }
    bool read_bytes(void* buffer, int32_t n, int32_t* count) override;
    bool write_bytes(const void* buffer, int32_t n, int32_t* count) override;

    int32_t get_size() const { return size; }
    const uint8_t* get_bytes() const { return bytes; }

    // The stream form above. A failed read leaves the message as it was.
    [[nodiscard]] bool write_contents(OUTPUT_STREAM& stream) const;
    [[nodiscard]] bool read_contents(INPUT_STREAM& stream);

private:
    void reserve(int64_t needed);

    uint8_t* bytes = nullptr;
    int32_t size = 0;
    int32_t capacity = 0;
    int32_t cursor = 0;
};
