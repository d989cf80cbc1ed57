#include "database/code/records/people/position_weightings.h"

#include "database/code/files/mended_values.h"
#include "tqos/system/stream.h"

POSITION_WEIGHTINGS::~POSITION_WEIGHTINGS() = default;

bool POSITION_WEIGHTINGS::write(OUTPUT_STREAM& stream) const
{
    if (!stream.write_byte(uint8_t(get_count())))
        return false;
    for (int8_t i = 0; i < get_count(); ++i) {
        const BASE_PLAYING_DATA* block = data[i];
        if (!stream.write_byte(block ? 1 : 0))
            return false;
        if (block && !block->write(stream))
            return false;
    }
    return true;
}

bool POSITION_WEIGHTINGS::read(INPUT_STREAM& stream, const DATABASE* database)
{
    uint8_t stored_count = 0;
    if (!stream.read_byte(stored_count))
        return false;
    // The count is a signed byte: 128 and above are negative and name no
    // positions.
    const int32_t count = int8_t(stored_count);
    bool mended = count < 0;
    for (int32_t i = 0; i < count; ++i) {
        uint8_t present = 0;
        if (!stream.read_byte(present))
            return false;
        if (present > 1)
            mended = true;
        if (present == 0)
            continue;
        // The list cannot hold every position its count names (it grows in
        // steps within its 8-bit index): a block it could not keep would be
        // lost, so the read fails instead.
        if (!can_set_at(int8_t(i)))
            return false;
        BASE_PLAYING_DATA* block = new BASE_PLAYING_DATA;
        if (!block->read(stream)) {
            delete block;
            return false;
        }
        set(block, int8_t(i), /*delete_replaced=*/true);
    }
    // A save counts the positions up to the last block.
    if (count > 0 && get_count() != count)
        mended = true;
    if (mended)
        note_mended_value(database, MENDED_VALUE::POSITION_WEIGHTINGS);
    return true;
}

void POSITION_WEIGHTINGS::set_weighting(int8_t position, int8_t attribute, uint8_t weight)
{
    if (position < 0 || attribute < 0 || attribute >= BASE_PLAYING_DATA::VALUE_COUNT)
        return;
    BASE_PLAYING_DATA* block = position < get_count() ? data[position] : nullptr;
    if (!block) {
        if (!can_set_at(position))
            return;
        block = new BASE_PLAYING_DATA;
        set(block, position, /*delete_replaced=*/true);
    }
    block->values[attribute] = weight;
}

const BASE_PLAYING_DATA* POSITION_WEIGHTINGS::get_block(int8_t position) const
{
    if (position < 0 || position >= get_count())
        return nullptr;
    return data[position];
}

// The one definition of the list declared in the header (the levels' KIND
// empty: an explicit instantiation without `extern`).
TQ_ARRAY_LEVEL(, int8_t, BASE_PLAYING_DATA*);
TQ_BASE_DEL_ARRAY_LEVEL(, int8_t, BASE_PLAYING_DATA*);
TQ_DEL_STEP_ARRAY_LEVELS(, int8_t, 15, BASE_PLAYING_DATA*);
