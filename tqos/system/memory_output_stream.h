#pragma once
#include "tqos/system/stream.h"

#include <cstdint>
#include <vector>

// Bytes written into memory, to be copied into another stream afterwards:
// for a part of a file that is made apart from the file itself (beside the
// rest of it, on a thread of its own), while the file is written up to the
// place the part goes. The bytes lie in blocks of BLOCK_SIZE, shown to the
// inline primitives through the write window, so that growing never copies
// what was written.
//
// Only writing: seek answers true only for the position already reached.
class MEMORY_OUTPUT_STREAM final : public OUTPUT_STREAM {
public:
    static constexpr int32_t BLOCK_SIZE = 256 * 1024;

    // Writes values in the byte order of `like`, the stream the bytes will
    // be copied into.
    explicit MEMORY_OUTPUT_STREAM(const OUTPUT_STREAM& like);
    ~MEMORY_OUTPUT_STREAM() override;
    MEMORY_OUTPUT_STREAM(const MEMORY_OUTPUT_STREAM&) = delete;
    MEMORY_OUTPUT_STREAM& operator=(const MEMORY_OUTPUT_STREAM&) = delete;

    bool seek(int32_t offset) override;
    // The bytes written so far; -1 past what an int32_t counts.
    int32_t position() override;
    bool write_bytes(const void* buffer, int32_t n, int32_t* count) override;

    int64_t get_size();
    // Writes every byte written here to `stream`, in order. False when a
    // write to it failed.
    [[nodiscard]] bool copy_to(OUTPUT_STREAM& stream);

private:
    // Takes back what went through the window into the last block's fill.
    void take_back_window();
    void add_block();

    std::vector<uint8_t*> blocks;
    // Bytes in the last block; every block before it is full.
    int32_t last_fill = 0;
};
