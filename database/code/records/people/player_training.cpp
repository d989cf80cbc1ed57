#include "database/code/records/people/player_training.h"

#include "database/code/records/stored_field_blocks.h"
#include "tqos/system/error_report.h"
#include "tqos/system/field_block.h"
#include "tqos/system/stream.h"

#include <cstring>

#define TQ_DEFINITION
TQ_ARRAY_LEVEL(TQ_DEFINITION, int8_t, POSITION_TRAINING*);
TQ_BASE_DEL_ARRAY_LEVEL(TQ_DEFINITION, int8_t, POSITION_TRAINING*);
TQ_DEL_ARRAY_LEVEL(TQ_DEFINITION, int8_t, POSITION_TRAINING*);
#undef TQ_DEFINITION

// [SECTION] POSITION_BLOCK

void POSITION_BLOCK::clear()
{
    std::memset(bytes, 0, sizeof bytes);
}

void POSITION_BLOCK::copy_position_block(const POSITION_BLOCK& other)
{
    std::memcpy(bytes, other.bytes, sizeof bytes);
}

bool POSITION_BLOCK::write_position_block(OUTPUT_STREAM& stream) const
{
    for (uint8_t byte : bytes)
        if (!stream.write_byte(byte))
            return false;
    return true;
}

bool POSITION_BLOCK::read_position_block(INPUT_STREAM& stream)
{
    clear();
    return stream.read_inline(bytes, BYTE_COUNT);
}

bool POSITION_BLOCK::operator==(const POSITION_BLOCK& other) const
{
    return std::memcmp(bytes, other.bytes, sizeof bytes) == 0;
}

// [SECTION] POSITION_TRAINING

bool POSITION_TRAINING::read(INPUT_STREAM& stream, uint16_t version)
{
    int16_t places = 0;
    if (!stream.read_short(places))
        return false;
    // A mask, not a number: the sign bit is the free-role place.
    positions.mask = uint16_t(places);
    if (version < FIRST_VERSION_WITH_BYTE_FIRST_BYTE) {
        uint16_t wide = 0;
        if (!stream.read_unsigned_short(wide))
            return false;
        first_byte = uint8_t(wide & 0xFF);
    } else {
        if (!stream.read_byte(first_byte))
            return false;
        if (version >= FIRST_VERSION_WITH_SECOND_BYTE && !stream.read_byte(second_byte))
            return false;
    }
    return stream.read_unsigned_short(value);
}

bool POSITION_TRAINING::write(OUTPUT_STREAM& stream) const
{
    return stream.write_short(int16_t(positions.mask)) && stream.write_byte(first_byte)
        && stream.write_byte(second_byte) && stream.write_unsigned_short(value);
}

// [SECTION] POSITION_TRAINING_LIST

POSITION_TRAINING_LIST::~POSITION_TRAINING_LIST() = default;

int8_t POSITION_TRAINING_LIST::add_entry(POSITION_TRAINING* entry)
{
    if (get_count() >= MAXIMUM_COUNT) {
        report_error_text(/*warning=*/true,
            "Position training list is full (127 entries): the entry was not added.", NO_ERROR_CODE);
        return -1;
    }
    return add(entry);
}

// [SECTION] PLAYER_TRAINING

void PLAYER_TRAINING::reset()
{
    position_trainings.clear(/*delete_elements=*/true, /*free_memory=*/true);
    training_byte = 0;
    first_value = 0;
    second_value = 0;
    flags = 0;
    first_date = UNSET_DATE;
    end_date = UNSET_DATE;
    override_end_date = UNSET_DATE;
    second_end_date = UNSET_DATE;
}

namespace {

// The eleven-byte block of old files: nine bytes kept, two dropped.
bool read_old_position_block(POSITION_BLOCK& block, INPUT_STREAM& stream)
{
    uint8_t dropped = 0;
    return block.read_position_block(stream) && stream.read_byte(dropped) && stream.read_byte(dropped);
}

} // namespace

static constexpr int32_t TAIL_RUN_SIZE = 10 + 2 * TQ_SHORT_DATE::DAY_AND_YEAR_SIZE;

template <typename RUN>
[[gnu::always_inline]] inline bool PLAYER_TRAINING::transfer_tail_run(RUN& run)
{
    return run(training_byte) && run(first_value) && run(second_value) && run(flags) && run(first_date)
        && run(end_date);
}

template <typename FIELDS>
[[gnu::always_inline]] inline bool PLAYER_TRAINING::transfer_later_dates(FIELDS& fields)
{
    return fields.since(FIRST_VERSION_WITH_LATER_DATES, override_end_date, override_end_date)
        && fields.since(FIRST_VERSION_WITH_LATER_DATES, second_end_date, second_end_date);
}

bool PLAYER_TRAINING::read(INPUT_STREAM& stream, uint16_t version)
{
    const bool old_form = version < FIRST_VERSION_WITH_ENTRY_LIST;
    if (old_form) {
        if (!read_old_position_block(position_block, stream))
            return false;
        // The old files' second block and single entry mean nothing now.
        POSITION_BLOCK dropped_block;
        POSITION_TRAINING dropped_entry;
        if (!read_old_position_block(dropped_block, stream) || !dropped_entry.read(stream, version))
            return false;
    } else {
        if (!position_block.read_position_block(stream))
            return false;
        uint8_t count = 0;
        if (!stream.read_byte(count))
            return false;
        // Checked before anything is made: the list's count is one signed
        // byte, so a larger count can only come from a damaged file.
        if (count > POSITION_TRAINING_LIST::MAXIMUM_COUNT)
            return false;
        for (int32_t i = 0; i < count; ++i) {
            POSITION_TRAINING* entry = new POSITION_TRAINING;
            if (!entry->read(stream, version) || position_trainings.add_entry(entry) < 0) {
                delete entry;
                return false;
            }
        }
    }

    // The fixed fields that follow, in one go; a training that does not
    // read whole goes with its player. The old form's flags mean nothing
    // now.
    const uint8_t kept_flags = flags;
    if (!read_field_run<TAIL_RUN_SIZE>(stream, [this](auto& run) { return transfer_tail_run(run); }))
        return false;
    if (old_form) {
        flags = kept_flags;
        uint8_t dropped = 0;
        if (!stream.read_byte(dropped))
            return false;
    }
    RECORD_READER later(stream, version);
    return transfer_later_dates(later);
}

bool PLAYER_TRAINING::write(OUTPUT_STREAM& stream) const
{
    const int8_t count = position_trainings.get_count();
    FIELD_BLOCK<POSITION_BLOCK::BYTE_COUNT + 1> head(stream);
    head.put_bytes(position_block.bytes, POSITION_BLOCK::BYTE_COUNT);
    head.put_byte(uint8_t(count));
    if (!head.write_to(stream))
        return false;
    for (int8_t i = 0; i < count; ++i) {
        const POSITION_TRAINING* entry = position_trainings.get(i);
        // The list never holds a null entry; an empty one stands in.
        const POSITION_TRAINING blank;
        if (!(entry ? entry : &blank)->write(stream))
            return false;
    }
    FIELD_BLOCK<TAIL_RUN_SIZE + 2 * TQ_SHORT_DATE::DAY_AND_YEAR_SIZE> tail(stream);
    BLOCK_FIELD_WRITER fields(tail);
    return write_fields(*this, [&](auto& listed) { return listed.transfer_tail_run(fields) && listed.transfer_later_dates(fields); })
        && tail.write_to(stream);
}

void PLAYER_TRAINING::set_position_training_active(bool on)
{
    if (on) {
        flags |= POSITION_TRAINING_ACTIVE;
        return;
    }
    flags &= uint8_t(~POSITION_TRAINING_ACTIVE);
    override_end_date = UNSET_DATE;
    first_date = UNSET_DATE;
    end_date = UNSET_DATE;
}

void PLAYER_TRAINING::set_second_training_active(bool on)
{
    if (on)
        flags |= SECOND_TRAINING_ACTIVE;
    else
        flags &= uint8_t(~SECOND_TRAINING_ACTIVE);
}

// [SECTION] A club's two nine-byte sets

namespace {

// Raw, through a buffer: a block read that stops short may have written
// part of its destination.
bool read_raw_set(POSITION_BLOCK& set, INPUT_STREAM& stream)
{
    uint8_t buffer[POSITION_BLOCK::BYTE_COUNT];
    if (!stream.read(buffer, POSITION_BLOCK::BYTE_COUNT))
        return false;
    std::memcpy(set.bytes, buffer, sizeof buffer);
    return true;
}

} // namespace

bool club_byte_sets_read(POSITION_BLOCK& first, POSITION_BLOCK& second, INPUT_STREAM& stream, uint16_t version)
{
    if (version < FIRST_VERSION_WITHOUT_CLUB_LONGS) {
        uint32_t dropped = 0;
        for (int32_t i = 0; i < 3; ++i)
            if (!stream.read_unsigned_long(dropped))
                return false;
    }
    if (version >= FIRST_VERSION_WITH_FIRST_CLUB_SET && !read_raw_set(first, stream))
        return false;
    if (version >= FIRST_VERSION_WITH_SECOND_CLUB_SET && !read_raw_set(second, stream))
        return false;
    return true;
}

bool club_byte_sets_write(const POSITION_BLOCK& first, const POSITION_BLOCK& second, OUTPUT_STREAM& stream)
{
    return stream.write(first.bytes, POSITION_BLOCK::BYTE_COUNT) && stream.write(second.bytes, POSITION_BLOCK::BYTE_COUNT);
}
