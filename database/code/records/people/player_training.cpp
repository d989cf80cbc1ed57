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

template <typename FIELDS>
bool POSITION_TRAINING::transfer_fields(FIELDS& fields)
{
    // A mask, not a number: the sign bit is the free-role place.
    if (!fields(positions.mask))
        return false;
    if (!fields.has(FIRST_VERSION_WITH_BYTE_FIRST_BYTE)) {
        // Older files hold the first byte as the low byte of a u16, which
        // a byte-swapped file stores second.
        uint16_t wide = 0;
        if (!fields(wide))
            return false;
        first_byte = uint8_t(wide & 0xFF);
    } else if (!fields(first_byte)) {
        return false;
    }
    return fields.since(FIRST_VERSION_WITH_SECOND_BYTE, second_byte) && fields(value);
}

template bool POSITION_TRAINING::transfer_fields(RECORD_READER&);
template bool POSITION_TRAINING::transfer_fields(RECORD_WRITER&);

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

// The position block and the entry count, in one run.
static constexpr int32_t HEAD_RUN_SIZE = POSITION_BLOCK::BYTE_COUNT + 1;
// The old form's position block and the second block that follows it, two
// bytes longer each.
static constexpr int32_t OLD_BLOCK_SIZE = POSITION_BLOCK::BYTE_COUNT + 2;
static constexpr int32_t OLD_HEAD_RUN_SIZE = 2 * OLD_BLOCK_SIZE;
static constexpr int32_t TAIL_RUN_SIZE = 10 + 2 * TQ_SHORT_DATE::DAY_AND_YEAR_SIZE;
// The tail run, the old form's last byte and the later dates.
static constexpr int32_t TAIL_BLOCK_SIZE = TAIL_RUN_SIZE + 2 * TQ_SHORT_DATE::DAY_AND_YEAR_SIZE;

namespace {

// The newest form's position block and entries.
template <typename FIELDS>
[[gnu::always_inline]] inline bool transfer_entries(FIELDS& fields, POSITION_BLOCK& position_block,
    POSITION_TRAINING_LIST& position_trainings)
{
    uint8_t count = uint8_t(position_trainings.get_count());
    if (!fixed_run<HEAD_RUN_SIZE>(fields, [&](auto& run) __attribute__((always_inline)) {
            return run(byte_run(position_block.bytes, POSITION_BLOCK::BYTE_COUNT)) && run(count);
        }))
        return false;
    if constexpr (FIELDS::READING) {
        // Checked before anything is made: the list's count is one signed
        // byte, so a larger count can only come from a damaged file.
        if (count > POSITION_TRAINING_LIST::MAXIMUM_COUNT)
            return false;
        for (int32_t i = 0; i < count; ++i) {
            POSITION_TRAINING* entry = new POSITION_TRAINING;
            if (!fields(*entry) || position_trainings.add_entry(entry) < 0) {
                delete entry;
                return false;
            }
        }
    } else {
        for (int8_t i = 0; i < int8_t(count); ++i) {
            const POSITION_TRAINING* entry = position_trainings.get(i);
            // The list never holds a null entry; an empty one stands in.
            const POSITION_TRAINING blank;
            if (!fields(entry ? *entry : blank))
                return false;
        }
    }
    return true;
}

// The old form's middle: the position block, whose last two bytes are
// dropped; a second block and a single entry, which mean nothing now. Only
// a reader meets it.
template <typename FIELDS>
bool transfer_old_middle(FIELDS& fields, POSITION_BLOCK& position_block)
{
    uint8_t dropped_bytes[OLD_HEAD_RUN_SIZE - POSITION_BLOCK::BYTE_COUNT] = {};
    POSITION_TRAINING dropped_entry;
    return fixed_run<OLD_HEAD_RUN_SIZE>(fields,
               [&](auto& run) {
                   return run(byte_run(position_block.bytes, POSITION_BLOCK::BYTE_COUNT))
                       && run(byte_run(dropped_bytes, OLD_HEAD_RUN_SIZE - POSITION_BLOCK::BYTE_COUNT));
               })
        && fields(dropped_entry);
}

} // namespace

template <typename FIELDS>
bool PLAYER_TRAINING::transfer_fields(FIELDS& fields)
{
    // The old form's flags mean nothing now: read, and dropped.
    const bool old_form = !fields.has(FIRST_VERSION_WITH_ENTRY_LIST);
    uint8_t dropped_flags = 0;
    uint8_t& flags_read = old_form ? dropped_flags : flags;
    // The fixed fields after the entries, in one go; a training that does
    // not read whole goes with its player.
    return (old_form ? transfer_old_middle(fields, position_block)
                     : transfer_entries(fields, position_block, position_trainings))
        && one_block<TAIL_BLOCK_SIZE>(fields, [&](auto& tail) __attribute__((always_inline)) {
               return fixed_run<TAIL_RUN_SIZE>(tail,
                          [&](auto& run) __attribute__((always_inline)) {
                              return run(training_byte) && run(first_value) && run(second_value) && run(flags_read)
                                  && run(first_date) && run(end_date);
                          })
                   && dropped_before<uint8_t>(tail, FIRST_VERSION_WITH_ENTRY_LIST)
                   && tail.since(FIRST_VERSION_WITH_LATER_DATES, override_end_date)
                   && tail.since(FIRST_VERSION_WITH_LATER_DATES, second_end_date);
           });
}

template bool PLAYER_TRAINING::transfer_fields(RECORD_READER&);
template bool PLAYER_TRAINING::transfer_fields(RECORD_WRITER&);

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
