#pragma once
#include "database/code/forward.h"
#include "database/code/records/people/base_playing_data.h"
#include "tqos/containers/container_instances.h"
#include "tqos/containers/step_array.h"
#include "tqos/system/forward.h"

#include <cstdint>

// Built once, in position_weightings.cpp.
TQ_EXTERN_DEL_STEP_ARRAY(int8_t, 15, BASE_PLAYING_DATA*);

// POSITION_WEIGHTINGS: the database's attribute weightings, one attribute
// block per weighting position (the index), holding one weight per
// attribute number. A position may hold no block. The change-file command
// WEIGHTING sets weights and the main file's header carries the list.
//
// At most 127 positions (an 8-bit signed count); the list owns its blocks.
class POSITION_WEIGHTINGS : public DEL_STEP_ARRAY<BASE_PLAYING_DATA*, int8_t, 15> {
public:
    ~POSITION_WEIGHTINGS() override;

    // Stream form: u8 count, then per position a u8 presence byte (1 when a
    // block is there, else 0) and the present block in its own form.
    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const;
    // Reads into the list as it stands: a block read replaces (and deletes)
    // the one at its position, a position marked absent keeps what it held.
    // A count of 0, or above 127, reads nothing more and answers true. A
    // block that cannot be read is discarded and the answer is false. A
    // count or a presence byte a save would write otherwise (a count of 128
    // or more, positions counted past the last block, a presence byte
    // other than 0 or 1) is noted in `database` when given.
    [[nodiscard]] bool read(INPUT_STREAM& stream, const DATABASE* database = nullptr);

    // Sets one weight, making the position's block (all 0) when it has
    // none. A position outside 0-126 or an attribute outside 0-78 changes
    // nothing.
    void set_weighting(int8_t position, int8_t attribute, uint8_t weight);
    // The position's block or null.
    const BASE_PLAYING_DATA* get_block(int8_t position) const;
};
