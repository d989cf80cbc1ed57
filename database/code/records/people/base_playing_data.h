#pragma once
#include "database/code/record_types.h"
#include "database/code/records/stored_field_blocks.h"
#include "tqos/system/forward.h"

#include <cstdint>

// BASE_PLAYING_DATA: the 81-byte attribute block of a player: 79 values
// (indexes 0-24 the position ratings, 25-78 the playing attributes), a flag
// byte and an extra byte, all 0 when made. A player's playing-data record
// holds one, and the database's position weightings hold one per position,
// a weight per attribute number.
class BASE_PLAYING_DATA {
public:
    static constexpr int32_t VALUE_COUNT = 79;
    // Indexes 0 .. POSITION_COUNT - 1 are the position ratings, the rest the
    // playing attributes, FIRST_ATTRIBUTE ("Crossing") to LAST_ATTRIBUTE
    // ("Concentration").
    static constexpr int32_t POSITION_COUNT = 25;
    static constexpr int32_t FIRST_ATTRIBUTE = 25;
    static constexpr int32_t LAST_ATTRIBUTE = 78;

    virtual ~BASE_PLAYING_DATA() = default;

    // All 81 bytes 0.
    void clear();

    // The block's own stream form: the flag byte, then the 79 values one by
    // one; the extra byte is not streamed. False at the first byte that
    // fails (what came before stays).
    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const;
    [[nodiscard]] bool read(INPUT_STREAM& stream);

    // The editor's property tag of a value index (0-78), 0 outside: 'goal'
    // ... 'wbrs' for the ratings, 'cros' ... 'conc' for the attributes.
    // Long Shots (29) and Long Throws (55) share 'long': the editor shows
    // them on different pages.
    static uint32_t get_value_tag(int32_t index);

    uint8_t values[VALUE_COUNT] = {};
    uint8_t flag_byte = 0;
    uint8_t extra_byte = 0;
};

// PLAYING_DATA: a player's position ratings and playing attributes, a
// record of the people file in a table of its own (record type 11) that
// the player refers to. Its block is cleared when it is made.
//
// Stream body, a SERVER_RUN_RECORD (class byte 0 on every write; the
// loader reads it):
//   server form   the 79 values as one raw block, the extra byte, identity
//   client form   identity only
// The flag byte is never streamed here; reading clears it.
class PLAYING_DATA : public SERVER_RUN_RECORD<PLAYING_DATA>, public BASE_PLAYING_DATA {
public:
    static constexpr int32_t RECORD_TYPE = RECORD_TYPE_PLAYING_DATA;
    static constexpr int32_t RUN_SIZE = VALUE_COUNT + 1;

    // The values and the extra byte, for reading and writing.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);
    // The flag byte belongs to the running game, never to the file.
    bool start_reading(const RECORD_READER&)
    {
        flag_byte = 0;
        return true;
    }
};

extern template class SERVER_RUN_RECORD<PLAYING_DATA>;
