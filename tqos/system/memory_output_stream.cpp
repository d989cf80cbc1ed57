/*
 * Collects written bytes in a chain of fixed-size blocks and replays them into another stream.
 * Inline writes go straight into the window, the free end of the last block, so last_fill lags
 * behind until take_back_window reads how far the window's pointer has moved. Whatever needs the
 * true fill takes the window back first and reopens it afterwards if the last block still has
 * room.
 */
#include "tqos/system/memory_output_stream.h"

#include "tqos/system/memory.h"

#include <cstring>

MEMORY_OUTPUT_STREAM::MEMORY_OUTPUT_STREAM(const OUTPUT_STREAM& like)
{
    set_swapped(like.is_swapped());
}

MEMORY_OUTPUT_STREAM::~MEMORY_OUTPUT_STREAM()
{
    // The window points into the last block, so it must close before the blocks are released.
    clear_write_window();
    for (uint8_t* block : blocks)
        release_memory(block);
}

void MEMORY_OUTPUT_STREAM::take_back_window()
{
    if (const uint8_t* next = get_write_window_next())
        last_fill = int32_t(next - blocks.back());
    clear_write_window();
}

void MEMORY_OUTPUT_STREAM::add_block()
{
    blocks.push_back(static_cast<uint8_t*>(allocate_memory(BLOCK_SIZE)));
    last_fill = 0;
}

int64_t MEMORY_OUTPUT_STREAM::get_size()
{
    take_back_window();
    if (blocks.empty())
        return 0;
    // Three blocks with 100 bytes in the last make 2 * 262144 + 100 = 524388.
    const int64_t size = int64_t(blocks.size() - 1) * BLOCK_SIZE + last_fill;
    if (last_fill < BLOCK_SIZE)
        set_write_window(blocks.back() + last_fill, blocks.back() + BLOCK_SIZE);
    return size;
}

int32_t MEMORY_OUTPUT_STREAM::position()
{
    const int64_t size = get_size();
    return size > INT32_MAX ? -1 : int32_t(size);
}

bool MEMORY_OUTPUT_STREAM::seek(int32_t offset)
{
    return offset >= 0 && offset == position();
}

bool MEMORY_OUTPUT_STREAM::write_bytes(const void* buffer, int32_t n, int32_t* count)
{
    *count = 0;
    if (n < 0)
        return false;
    take_back_window();
    const auto* in = static_cast<const uint8_t*>(buffer);
    while (*count < n) {
        // With last_fill at 262140, a write of 10 bytes puts 4 here and the other 6 in a new
        // block.
        if (blocks.empty() || last_fill == BLOCK_SIZE)
            add_block();
        int32_t take = BLOCK_SIZE - last_fill;
        if (take > n - *count)
            take = n - *count;
        std::memcpy(blocks.back() + last_fill, in + *count, size_t(take));
        last_fill += take;
        *count += take;
    }
    if (blocks.empty())
        add_block();
    if (last_fill < BLOCK_SIZE)
        set_write_window(blocks.back() + last_fill, blocks.back() + BLOCK_SIZE);
    return true;
}

bool MEMORY_OUTPUT_STREAM::copy_to(OUTPUT_STREAM& stream)
{
    take_back_window();
    for (size_t i = 0; i < blocks.size(); ++i) {
        const int32_t size = i + 1 == blocks.size() ? last_fill : BLOCK_SIZE;
        // A failed copy leaves the window closed but last_fill correct, so a later write_bytes can
        // carry on.
        if (size > 0 && !stream.write(blocks[i], size))
            return false;
    }
    if (!blocks.empty() && last_fill < BLOCK_SIZE)
        set_write_window(blocks.back() + last_fill, blocks.back() + BLOCK_SIZE);
    return true;
}
