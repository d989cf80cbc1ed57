#include "database/code/records/clubs/sponsor.h"

#include "database/code/database.h"
#include "database/code/database_table.h"
#include "tqos/system/stream.h"

SPONSOR::SPONSOR() = default;

SPONSOR::~SPONSOR() = default;

bool SPONSOR::read_from_database(INPUT_STREAM* stream, bool, DATABASE* database, int32_t table_value,
    int32_t table_position, bool server)
{
    if (!stream || !database || table_position < 0)
        return false;
    if (!name.read(*stream) || !stream->read_byte(name_gender) || !second_name.read(*stream)
        || !stream->read_byte(second_name_gender) || !stream->read_byte(extra_byte))
        return false;
    if (!DATABASE_RECORD::read_from_database(stream, false, database, table_value, table_position, server))
        return false;
    DATABASE_TABLE<SPONSOR>* table = database->get_sponsor_table();
    return table && table->put_record_at(this, table_position, true);
}

bool SPONSOR::write_to_database(OUTPUT_STREAM* stream, bool with_class_byte, bool server) const
{
    if (!stream)
        return false;
    if (with_class_byte && !stream->write_byte(0))
        return false;
    if (!name.write(*stream) || !stream->write_byte(name_gender) || !second_name.write(*stream)
        || !stream->write_byte(second_name_gender) || !stream->write_byte(extra_byte))
        return false;
    return DATABASE_RECORD::write_to_database(stream, false, server);
}

int8_t SPONSOR::render(STRING& out, const char*) const
{
    out = name;
    return int8_t(name_gender);
}

bool SPONSOR::get_name_text(STRING& out, const char*) const
{
    out = name;
    return true;
}

const char* SPONSOR::get_kind_name() const
{
    return "sponsor";
}
