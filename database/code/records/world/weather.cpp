#include "database/code/records/world/weather.h"

#include "database/code/database.h"
#include "database/code/database_table.h"
#include "tqos/system/stream.h"

// [SECTION] WEATHER_SEASON

uint8_t* WEATHER_SEASON::get_chance(int32_t index)
{
    return const_cast<uint8_t*>(static_cast<const WEATHER_SEASON*>(this)->get_chance(index));
}

const uint8_t* WEATHER_SEASON::get_chance(int32_t index) const
{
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

WEATHER::WEATHER() = default;

WEATHER::~WEATHER() = default;

template <typename FIELDS>
bool WEATHER::transfer_fields(FIELDS& fields)
{
    return fields(name) && fields(preserved_bytes) && fields(seasons);
}

bool WEATHER::read_from_database(INPUT_STREAM* stream, bool, DATABASE* database, int32_t table_value,
    int32_t table_position, bool server)
{
    if (!stream || !database || table_position < 0)
        return false;
    RECORD_READER reader(*stream, database->get_file_version(), server ? RECORD_FILE::SERVER : RECORD_FILE::MAIN);
    if (!transfer_fields(reader))
        return false;
    check_start_days();
    if (!DATABASE_RECORD::read_from_database(stream, false, database, table_value, table_position, server))
        return false;
    DATABASE_TABLE<WEATHER>* table = database->get_weather_table();
    return table && table->put_record_at(this, table_position, true);
}

bool WEATHER::write_to_database(OUTPUT_STREAM* stream, bool with_class_byte, bool server) const
{
    if (!stream)
        return false;
    if (with_class_byte && !stream->write_byte(0))
        return false;
    RECORD_WRITER writer(*stream, server ? RECORD_FILE::SERVER : RECORD_FILE::MAIN);
    if (!write_fields(*this, writer))
        return false;
    return DATABASE_RECORD::write_to_database(stream, false, server);
}

void WEATHER::check_start_days()
{
    for (int32_t i = 1; i < SEASON_COUNT; ++i)
        if (seasons[i].sday != seasons[0].sday)
            return;
    for (int32_t i = 0; i < SEASON_COUNT; ++i)
        seasons[i].sday = DEFAULT_START_DAYS[i];
}

int8_t WEATHER::render(STRING& out, const char*) const
{
    out = name;
    return 0;
}

bool WEATHER::get_name_text(STRING& out, const char*) const
{
    out = name;
    return true;
}

const char* WEATHER::get_kind_name() const
{
    return "weather";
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
