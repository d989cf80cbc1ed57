#include "database/code/records/clubs/sponsor.h"

#include "database/code/database.h"
#include "database/code/database_table.h"
#include "tqos/system/stream.h"

SPONSOR::SPONSOR() = default;

SPONSOR::~SPONSOR() = default;

template <typename FIELDS>
bool SPONSOR::transfer_fields(FIELDS& fields)
{
    return fields(name) && fields(name_gender) && fields(second_name) && fields(second_name_gender)
        && fields(extra_byte);
}

bool SPONSOR::read_from_database(INPUT_STREAM* stream, bool, DATABASE* database, int32_t table_value,
    int32_t table_position, bool server)
{
    if (!stream || !database || table_position < 0)
        return false;
    RECORD_READER reader(*stream, database->get_file_version());
    if (!transfer_fields(reader))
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
    RECORD_WRITER writer(*stream);
    if (!write_fields(*this, writer))
        return false;
    return DATABASE_RECORD::write_to_database(stream, false, server);
}

