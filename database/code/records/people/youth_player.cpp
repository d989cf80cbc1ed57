#include "database/code/records/people/youth_player.h"
#include "database/code/records/stored_fields.h"

#include "database/code/database.h"
#include "tqos/system/stream.h"
#include "tqos/text/date.h"

#include <algorithm>

// [SECTION] The record interface

bool YOUTH_PLAYER::read_from_database(RECORD_READER& reader, RECORD_PARTS parts)
{
    const bool read_bases = parts == RECORD_PARTS::WHOLE;
    if (!read_bases)
        return true;
    return ACTUAL_PERSON::read_from_database(reader, RECORD_PARTS::OWN)
        && PERSON::read_from_database(reader, RECORD_PARTS::OWN);
}

bool YOUTH_PLAYER::link_references(const RECORD_LINKER& linker, RECORD_PARTS parts)
{
    const bool with_bases = parts == RECORD_PARTS::WHOLE;
    if (!with_bases)
        return true;
    // The stored-person part links its own fields only when asked to link
    // with its bases; its base, PERSON, has nothing to link. The answer is
    // not ours to refuse.
    ACTUAL_PERSON::link_references(linker, RECORD_PARTS::WHOLE);
    return true;
}

bool YOUTH_PLAYER::write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const
{
    OUTPUT_STREAM* const stream = &writer.stream();
    const bool with_class_byte = class_byte == CLASS_BYTE_USE::WRITTEN;
    if (!with_class_byte)
        return true;
    return stream->write_byte(CLASS_YOUTH_PLAYER) && ACTUAL_PERSON::write_to_database(writer, CLASS_BYTE_USE::OMITTED)
        && PERSON::write_to_database(writer, CLASS_BYTE_USE::OMITTED);
}

bool YOUTH_PLAYER::get_property(PROPERTY_CODE, TYPED_VALUE&) const
{
    return false;
}

// [SECTION] The person interface

PERSON_FIRST_NAME* YOUTH_PLAYER::get_first_name(int32_t) const
{
    return nullptr;
}

PERSON_SECOND_NAME* YOUTH_PLAYER::get_second_name() const
{
    return nullptr;
}

PERSON_COMMON_NAME* YOUTH_PLAYER::get_common_name() const
{
    return nullptr;
}

bool YOUTH_PLAYER::is_player() const
{
    return true;
}

bool YOUTH_PLAYER::is_youth_player() const
{
    return true;
}

int8_t YOUTH_PLAYER::get_determination() const
{
    return get_attribute(DETERMINATION_ATTRIBUTE, /*scaled=*/true, /*clamped=*/false);
}

PLAYER* YOUTH_PLAYER::as_player()
{
    return this;
}

YOUTH_PLAYER* YOUTH_PLAYER::as_youth_player()
{
    return this;
}

// [SECTION] The player interface: a youth player keeps no player data, so
// PLAYER's answers stand but for the condition

// In the weeks before the season starts on 1 July a youth player taking
// part in it is not yet fully fit: two points of condition per day left,
// for at most 25 days, softened by his professionalism, never below half.
int32_t YOUTH_PLAYER::condition_value(bool as_percentage) const
{
    const int32_t full = as_percentage ? 100 : 10000;
    const DATABASE* database = ::get_database();
    if (!season_link || !database)
        return full;
    const TQ_DATE& today = database->get_current_date();
    const TQ_SHORT_DATE current(today.get_day_of_year(), today.get_year());
    const TQ_SHORT_DATE season_start(1, 6, today.get_year(), 0);
    if (!(current < season_start))
        return full;
    const int32_t days = season_start.approx_days_between(current);
    const int32_t scaled_days = std::min(2 * days, 50);
    const int32_t professionalism = get_professionalism();
    const int32_t reduction = std::clamp(100 * scaled_days - 5 * professionalism * scaled_days / 50, 0, 5000);
    return as_percentage ? 100 - reduction / 100 : 10000 - reduction;
}

int32_t YOUTH_PLAYER::get_primary_condition(bool as_percentage, bool) const
{
    return condition_value(as_percentage);
}

int32_t YOUTH_PLAYER::get_secondary_condition(bool as_percentage, bool) const
{
    return condition_value(as_percentage);
}

int32_t YOUTH_PLAYER::get_overall_condition(bool as_percentage) const
{
    return condition_value(as_percentage);
}
