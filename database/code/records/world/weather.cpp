/*
 * Stores a climate pattern and guards its season start days. After the fields are read,
 * finish_reading runs check_start_days, which replaces four identical days; keeps_start_day
 * answers the same question beforehand for one proposed day, so the two rules must change
 * together.
 */
#include "database/code/records/world/weather.h"
#include "database/code/records/stored_fields.h"

#include "database/code/database.h"
#include "database/code/database_table.h"
#include "tqos/system/stream.h"

// [SECTION] WEATHER_SEASON

uint8_t* WEATHER_SEASON::get_chance(int32_t index)
{
    // Casting const away is legal here because this overload is called on an object that is not
    // const.
    return const_cast<uint8_t*>(static_cast<const WEATHER_SEASON*>(this)->get_chance(index));
}

const uint8_t* WEATHER_SEASON::get_chance(int32_t index) const
{
    // These numbers are the stream order: the season's transfer_fields walks them from 0 and
    // dereferences each result untested, so CHANCE_COUNT must not exceed the cases.
    switch (index) {
    case 0: return &calm;
    case 1: return &breezy;
    case 2: return &gusty;
    case 3: return &strong;
    case 4: return &gale;
    case 5: return &dry;
    case 6: return &wet;
    case 7: return &drizzle;
    case 8: return &showers;
    case 9: return &downpour;
    case 10: return &freezing;
    case 11: return &cold;
    case 12: return &mild;
    case 13: return &fine;
    case 14: return &warm;
    case 15: return &hot;
    case 16: return &very_hot;
    }
    return nullptr;
}

// [SECTION] WEATHER

template <typename FIELDS>
bool WEATHER::transfer_fields(FIELDS& fields)
{
    // The kept bytes come before the seasons in the stream, though the class declares them after.
    return fields(name) && fields(preserved_bytes) && fields(seasons);
}

template class LISTED_RECORD<WEATHER>;

void WEATHER::check_start_days()
{
    // Days 1, 1, 1, 200 return here unchanged; 1, 1, 1, 1 become 55, 145, 230, 300.
    for (int32_t i = 1; i < SEASON_COUNT; ++i)
        if (seasons[i].sday != seasons[0].sday)
            return;
    for (int32_t i = 0; i < SEASON_COUNT; ++i)
        seasons[i].sday = DEFAULT_START_DAYS[i];
}

bool WEATHER::keeps_start_day(int32_t season, int16_t day) const
{
    // The season's own current day is skipped because `day` stands in for it. With the others all
    // on 55, day 55 answers false and day 60 true.
    for (int32_t i = 0; i < SEASON_COUNT; ++i)
        if (i != season && seasons[i].sday != day)
            return true;
    return false;
}

bool WEATHER::get_name_text(STRING& out, const char*) const
{
    out = name;
    return true;
}

WEATHER_SEASON* WEATHER::get_season(int32_t index)
{
    if (index < 0 || index >= SEASON_COUNT)
        return nullptr;
    return &seasons[index];
}

const WEATHER_SEASON* WEATHER::get_season(int32_t index) const
{
    if (index < 0 || index >= SEASON_COUNT)
        return nullptr;
    return &seasons[index];
}

uint8_t WEATHER::get_preserved_byte(int32_t index) const
{
    if (index < 0 || index >= 3)
        return 0;
    return preserved_bytes[index];
}
