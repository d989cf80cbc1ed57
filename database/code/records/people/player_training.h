#pragma once
#include "database/code/records/people/positions.h"
#include "tqos/containers/container_instances.h"
#include "tqos/containers/owning_array.h"
#include "tqos/system/forward.h"
#include "tqos/text/date.h"

#include <cstdint>

// A player's position training and the small byte blocks that go with it.
// The game keeps these; the editor stores, copies and streams them but
// gives none of their numbers a meaning.
//
// Readers take the file version of the load (`version`): every version up
// to the newest reads through its gates, and a newer file reads as the
// newest. Writers always write the newest form. Every reader and writer
// answers false at the first stream operation that fails and keeps what it
// read before it.

// [SECTION] POSITION_BLOCK
//
// Nine bytes, 0 when made. Its stream form is the nine bytes in order.
class POSITION_BLOCK {
public:
    static constexpr int32_t BYTE_COUNT = 9;

    void clear();
    void copy_position_block(const POSITION_BLOCK& other);
    [[nodiscard]] bool write_position_block(OUTPUT_STREAM& stream) const;
    // Clears the block, then reads the nine bytes one by one.
    [[nodiscard]] bool read_position_block(INPUT_STREAM& stream);

    bool operator==(const POSITION_BLOCK& other) const;

    uint8_t bytes[BYTE_COUNT] = {};
};

// [SECTION] POSITION_TRAINING
//
// One entry of a player's position training: the places it concerns, two
// bytes and a value, all 0 when made.
//
// Stream form: i16 places, u8 first byte, u8 second byte, u16 value.
// Files before version 253 hold the first byte as the low byte of a u16;
// the second byte came with version 258.
class POSITION_TRAINING {
public:
    static constexpr uint16_t FIRST_VERSION_WITH_BYTE_FIRST_BYTE = 253;
    static constexpr uint16_t FIRST_VERSION_WITH_SECOND_BYTE = 258;

    // The fields in stream order, with their version gates, for reading
    // (a RECORD_READER at the file's version) and writing (a RECORD_WRITER).
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    NEW_POSITION_MASK positions;
    uint8_t first_byte = 0;
    uint8_t second_byte = 0;
    uint16_t value = 0;
};

// Built once, in player_training.cpp.
TQ_EXTERN_DEL_ARRAY(int8_t, POSITION_TRAINING*);

// The owning list of a player's training entries. Its stream count is one
// signed byte, so it holds at most MAXIMUM_COUNT entries.
class POSITION_TRAINING_LIST : public DEL_ARRAY<POSITION_TRAINING*, int8_t> {
public:
    static constexpr int32_t MAXIMUM_COUNT = 127;

    ~POSITION_TRAINING_LIST() override;

    // Appends and answers the entry's index. A full list refuses the entry
    // (a warning says so; the caller still owns it) and answers -1: an
    // entry beyond the count's reach would be lost at the next save.
    int8_t add_entry(POSITION_TRAINING* entry);
};

// [SECTION] PLAYER_TRAINING
//
// The position-training record an actual player embeds.
//
// Stream form (newest):
//   position block (9 bytes); u8 entry count; the entries; u8 training
//   byte; i32 first value; i32 second value; u8 flags; first date; end
//   date; override end date; second end date
// Files before version 253 hold a different middle: an eleven-byte
// position block (the last two bytes dropped), a second eleven-byte block
// and one old-form entry (both dropped), a flags byte that is dropped and
// one more byte after the end date. The last two dates came with version
// 287; older files leave them as they were.
class PLAYER_TRAINING {
public:
    static constexpr uint16_t FIRST_VERSION_WITH_ENTRY_LIST = 253;
    static constexpr uint16_t FIRST_VERSION_WITH_LATER_DATES = 287;
    static constexpr uint8_t POSITION_TRAINING_ACTIVE = 0x01;
    static constexpr uint8_t SECOND_TRAINING_ACTIVE = 0x02;

    // Deletes every entry; all numbers 0, the four dates unset.
    void reset();
    // The stream form, every version's, for reading (a RECORD_READER at the
    // file's version) and writing (a RECORD_WRITER). An entry count above
    // POSITION_TRAINING_LIST::MAXIMUM_COUNT is a damaged file: false before
    // any entry is made. An entry that fails to read is deleted (the
    // entries before it stay).
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    // On sets the flag; off clears it and unsets the override end date,
    // the first date and the end date, which stops the training.
    void set_position_training_active(bool on);
    // Sets or clears the flag only.
    void set_second_training_active(bool on);

    int32_t first_value = 0;
    int32_t second_value = 0;
    POSITION_BLOCK position_block;
    POSITION_TRAINING_LIST position_trainings;
    uint8_t training_byte = 0;
    uint8_t flags = 0;
    TQ_SHORT_DATE first_date;
    TQ_SHORT_DATE end_date;
    TQ_SHORT_DATE override_end_date;
    TQ_SHORT_DATE second_end_date;
};

// [SECTION] A club's two nine-byte sets
//
// Stored side by side, the first then the second, each as a raw block of
// nine bytes. Files before version 253 hold three u32 values instead,
// which are dropped; the first set came with version 255 and the second
// with 257. Sets that a file lacks keep their values.
inline constexpr uint16_t FIRST_VERSION_WITHOUT_CLUB_LONGS = 253;
inline constexpr uint16_t FIRST_VERSION_WITH_FIRST_CLUB_SET = 255;
inline constexpr uint16_t FIRST_VERSION_WITH_SECOND_CLUB_SET = 257;

[[nodiscard]] bool club_byte_sets_read(POSITION_BLOCK& first, POSITION_BLOCK& second, INPUT_STREAM& stream,
    uint16_t version);
[[nodiscard]] bool club_byte_sets_write(const POSITION_BLOCK& first, const POSITION_BLOCK& second,
    OUTPUT_STREAM& stream);
