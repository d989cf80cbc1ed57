#include "database/code/records/people/official.h"

#include "database/code/records/world/city.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "tqos/system/field_block.h"
#include "tqos/system/stream.h"

// [SECTION] OFFICIAL_MATCH_STATS

bool OFFICIAL_MATCH_STATS::read(INPUT_STREAM& stream, DATABASE& database)
{
    return read_field(stream, first_byte) && read_field(stream, second_byte) && read_field(stream, third_byte)
        && date.read(stream) && read_field(stream, fourth_byte) && read_field(stream, fifth_byte)
        && read_field(stream, first_id) && read_field(stream, sixth_byte) && read_field(stream, seventh_byte)
        && database.unpack_team_reference(first_team, stream) && database.unpack_team_reference(second_team, stream);
}

bool OFFICIAL_MATCH_STATS::write(OUTPUT_STREAM& stream, DATABASE& database) const
{
    return stream.write_byte(first_byte) && stream.write_byte(second_byte) && stream.write_byte(third_byte)
        && date.write(stream) && stream.write_byte(fourth_byte) && stream.write_byte(fifth_byte)
        && stream.write_long(first_id) && stream.write_byte(sixth_byte) && stream.write_byte(seventh_byte)
        && database.pack_team_reference(first_team, stream, TEAM_REFERENCE_KIND, false)
        && database.pack_team_reference(second_team, stream, TEAM_REFERENCE_KIND, false);
}

// [SECTION] OFFICIAL_PAST_MATCHES

bool OFFICIAL_PAST_MATCHES::read(INPUT_STREAM& stream, DATABASE& database)
{
    uint8_t count = 0;
    if (!stream.read_byte(count))
        return false;
    clear();
    for (int32_t i = 0; i < count; ++i) {
        auto* entry = new OFFICIAL_MATCH_STATS;
        if (!entry->read(stream, database)) {
            delete entry;
            return false;
        }
        add(entry);
    }
    return true;
}

bool OFFICIAL_PAST_MATCHES::write(OUTPUT_STREAM& stream, DATABASE& database) const
{
    if (!stream.write_byte(uint8_t(get_count())))
        return false;
    for (int8_t i = 0; i < get_count(); ++i)
        if (!get(i)->write(stream, database))
            return false;
    return true;
}

// [SECTION] OFFICIAL

OFFICIAL::OFFICIAL() = default;
OFFICIAL::~OFFICIAL() = default;

COMP* OFFICIAL::get_league() const
{
    const DATABASE* database = get_database();
    if (league_id == -1 || !database)
        return nullptr;
    const DATABASE_TABLE<COMP>* table = database->get_comp_table();
    return table ? table->find(league_id) : nullptr;
}

CITY* OFFICIAL::get_home_city() const
{
    return record_as<CITY>(home_city.get());
}

void OFFICIAL::set_home_city(CITY* city)
{
    home_city.set(city);
}

bool OFFICIAL::read_block(INPUT_STREAM& stream, DATABASE* database)
{
    if (!home_city.read(stream) || !read_field(stream, current_ability) || !read_field(stream, potential_ability)
        || !read_field(stream, current_reputation) || !read_field(stream, flow) || !read_field(stream, discipline)
        || !read_field(stream, importance) || !read_field(stream, pressure) || !read_field(stream, refereeing)
        || !read_field(stream, line) || !read_field(stream, time) || !read_field(stream, fifa_flag)
        || !read_field(stream, coff_flag) || !read_field(stream, asst_flag) || !read_field(stream, league_id))
        return false;
    const uint16_t version = database ? database->get_file_version() : FIRST_VERSION_WITH_EXTRA_DATE;
    if (version < FIRST_VERSION_WITH_PAST_MATCHES)
        return true;
    // Team references are resolved while reading: without a database
    // there is nothing to read them against.
    DATABASE* context = database ? database : get_database();
    return context && past_matches.read(stream, *context);
}

bool OFFICIAL::write_block(OUTPUT_STREAM& stream) const
{
    FIELD_BLOCK<24> block(stream);
    home_city.put(block);
    block.put_unsigned_short(current_ability);
    block.put_unsigned_short(potential_ability);
    block.put_unsigned_short(current_reputation);
    for (const int8_t value : { flow, discipline, importance, pressure, refereeing, line, time })
        block.put_byte(uint8_t(value));
    block.put_byte(fifa_flag);
    block.put_byte(coff_flag);
    block.put_byte(asst_flag);
    block.put_long(league_id);
    if (!block.write_to(stream))
        return false;
    if (DATABASE* database = get_database())
        return past_matches.write(stream, *database);
    // Without a database only an empty ring can be written.
    return past_matches.get_count() == 0 && stream.write_byte(0);
}

bool OFFICIAL::read_from_database(INPUT_STREAM* stream, bool read_bases, DATABASE* database, int32_t table_value,
    int32_t table_position, bool server)
{
    return read_kind_from_database(stream, read_bases, database, table_value, table_position, server,
        [this, database](INPUT_STREAM& input) { return read_block(input, database); });
}

bool OFFICIAL::link_references(bool with_bases, DATABASE* database, bool server)
{
    if (server && database)
        link_world_reference(home_city, database, database->get_city_table());
    if (with_bases)
        ACTUAL_PERSON::link_references(true, database, server);
    return true;
}

bool OFFICIAL::write_to_database(OUTPUT_STREAM* stream, bool with_class_byte, bool server) const
{
    return write_kind_to_database(stream, CLASS_OFFICIAL, with_class_byte, server,
        [this](OUTPUT_STREAM& output) { return write_block(output); });
}

bool OFFICIAL::get_property(PROPERTY_CODE, TYPED_VALUE&) const
{
    return false;
}

bool OFFICIAL::set_property(PROPERTY_CODE, const TYPED_VALUE&)
{
    return false;
}

bool OFFICIAL::is_official() const
{
    return true;
}

int8_t OFFICIAL::get_pressure() const
{
    return pressure;
}

OFFICIAL* OFFICIAL::as_official()
{
    return this;
}
