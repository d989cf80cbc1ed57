#include "database/code/references/sub_record_references.h"
#include "database/code/database.h"
#include "database/code/database_record.h"
#include "database/code/database_table.h"
#include "database/code/references/stored_reference.h"
#include "tqos/system/error_report.h"
#include "tqos/system/stream.h"

namespace {

constexpr uint16_t NO_SHORT_INDEX = 65535;
constexpr uint8_t NO_BYTE_INDEX = 255;
constexpr const char* UNKNOWN_RECORD_WARNING = "Unrecognised team in unpack routine";

// The index a short form carries for a record: NO_SHORT_INDEX for none, for
// a record outside its table and for one beyond the form's reach.
uint16_t short_index_of(const DATABASE_RECORD* record)
{
    const int32_t index = message_index_of(record);
    return index < 0 || index >= int32_t(NO_SHORT_INDEX) ? NO_SHORT_INDEX : uint16_t(index);
}

uint8_t byte_index_of(const DATABASE_RECORD* record)
{
    const int32_t index = message_index_of(record);
    return index < 0 || index >= int32_t(NO_BYTE_INDEX) ? NO_BYTE_INDEX : uint8_t(index);
}

DATABASE_TABLE_BASE* table_of(DATABASE_TABLE_BASE* (*pick)(const DATABASE&))
{
    const DATABASE* database = get_database();
    return database ? pick(*database) : nullptr;
}

DATABASE_TABLE_BASE* nation_table()
{
    return table_of([](const DATABASE& database) -> DATABASE_TABLE_BASE* { return database.get_nation_table(); });
}

DATABASE_TABLE_BASE* continent_table()
{
    return table_of(
        [](const DATABASE& database) -> DATABASE_TABLE_BASE* { return database.get_continent_table(); });
}

// A bare index read from an index-only stream: none is none, an index the
// table does not reach fails.
bool take_record_at_index(DATABASE_RECORD*& out, int32_t index, const DATABASE_TABLE_BASE* table)
{
    if (!table || index >= table->get_count())
        return false;
    out = table->get_record(index);
    return true;
}

// The index and unique id of the indexed forms, once read: see
// unpack_indexed_reference.
bool take_record_by_index_and_id(DATABASE_RECORD*& out, int32_t index, int32_t unique_id,
    DATABASE_TABLE_BASE* table)
{
    if (!table)
        return false;
    DATABASE_RECORD* at_index = table->get_peer_record(index);
    if (!at_index && index < table->get_count())
        at_index = table->get_record(index);
    if (at_index && at_index->get_unique_id() == unique_id) {
        out = at_index;
        return true;
    }
    DATABASE_RECORD* found = table->find_record_by_id(unique_id);
    DATABASE* database = get_database();
    if (!found) {
        if (database)
            database->refuse_sent_reference(UNKNOWN_RECORD_WARNING);
        else
            report_error_text(true, UNKNOWN_RECORD_WARNING, 0);
        return false;
    }
    out = found;
    // A peer's message only finds: filing its index would let it move
    // records in this database's peer-index arrays.
    if (!database || (!database->get_keep_indices() && !database->is_reading_peer_input()))
        table->set_peer_record(found, index);
    return true;
}

} // namespace

bool is_index_only_stream(const BASE_STREAM& stream)
{
    return stream.get_flags().is_set(STREAM_FLAGS::IS_FILE);
}

// [SECTION] The indexed form

bool pack_indexed_reference(const DATABASE_RECORD* record, OUTPUT_STREAM& stream)
{
    const uint16_t index = short_index_of(record);
    if (index == NO_SHORT_INDEX)
        return stream.write_unsigned_short(NO_SHORT_INDEX);
    return stream.write_unsigned_short(index) && stream.write_unsigned_long(uint32_t(record->get_unique_id()));
}

bool unpack_indexed_reference(DATABASE_RECORD*& out, INPUT_STREAM& stream, DATABASE_TABLE_BASE* table)
{
    out = nullptr;
    uint16_t index = 0;
    if (!stream.read_unsigned_short(index))
        return false;
    if (index == NO_SHORT_INDEX)
        return true;
    uint32_t unique_id = 0;
    if (!stream.read_unsigned_long(unique_id))
        return false;
    if (int16_t(index) < 0)
        return false;
    return take_record_by_index_and_id(out, int32_t(index), int32_t(unique_id), table);
}

bool write_index_or_indexed_reference(const DATABASE_RECORD* record, OUTPUT_STREAM& stream)
{
    if (is_index_only_stream(stream))
        return stream.write_unsigned_short(short_index_of(record));
    return pack_indexed_reference(record, stream);
}

bool read_index_or_indexed_reference(DATABASE_RECORD*& out, INPUT_STREAM& stream, DATABASE_TABLE_BASE* table)
{
    if (!is_index_only_stream(stream))
        return unpack_indexed_reference(out, stream, table);
    out = nullptr;
    uint16_t index = 0;
    if (!stream.read_unsigned_short(index))
        return false;
    if (index == NO_SHORT_INDEX)
        return true;
    return take_record_at_index(out, int32_t(index), table);
}

// [SECTION] References by kind of record

bool write_comp_reference_in_message(const DATABASE_RECORD* comp, OUTPUT_STREAM& stream)
{
    DATABASE* database = get_database();
    return database && database->pack_comp_reference(comp, stream);
}

bool read_comp_reference_in_message(DATABASE_RECORD*& out, INPUT_STREAM& stream)
{
    out = nullptr;
    DATABASE* database = get_database();
    return database && database->unpack_comp_reference(out, stream);
}

bool write_team_reference_in_message(const DATABASE_RECORD* team, OUTPUT_STREAM& stream)
{
    DATABASE* database = get_database();
    return database && database->pack_team_reference(team, stream, 0, /*with_flag=*/false);
}

bool read_team_reference_in_message(DATABASE_RECORD*& out, INPUT_STREAM& stream)
{
    out = nullptr;
    DATABASE* database = get_database();
    return database && database->unpack_team_reference(out, stream);
}

bool write_person_reference_in_message(const DATABASE_RECORD* person, OUTPUT_STREAM& stream)
{
    DATABASE* database = get_database();
    return database && database->pack_person_reference(person, stream, 0);
}

bool read_person_reference_in_message(DATABASE_RECORD*& out, INPUT_STREAM& stream)
{
    out = nullptr;
    DATABASE* database = get_database();
    return database && database->unpack_person_reference(out, stream);
}

bool write_nation_reference_in_message(const DATABASE_RECORD* nation, OUTPUT_STREAM& stream)
{
    return write_index_or_indexed_reference(nation, stream);
}

bool read_nation_reference_in_message(DATABASE_RECORD*& out, INPUT_STREAM& stream)
{
    return read_index_or_indexed_reference(out, stream, nation_table());
}

bool write_continent_reference_in_message(const DATABASE_RECORD* continent, OUTPUT_STREAM& stream)
{
    const uint8_t index = byte_index_of(continent);
    if (is_index_only_stream(stream) || index == NO_BYTE_INDEX)
        return stream.write_byte(index);
    return stream.write_byte(index) && stream.write_unsigned_long(uint32_t(continent->get_unique_id()));
}

bool read_continent_reference_in_message(DATABASE_RECORD*& out, INPUT_STREAM& stream)
{
    out = nullptr;
    uint8_t index = 0;
    if (!stream.read_byte(index))
        return false;
    if (index == NO_BYTE_INDEX)
        return true;
    if (is_index_only_stream(stream))
        return take_record_at_index(out, int32_t(index), continent_table());
    uint32_t unique_id = 0;
    if (!stream.read_unsigned_long(unique_id))
        return false;
    if (int8_t(index) < 0)
        return false;
    return take_record_by_index_and_id(out, int32_t(index), int32_t(unique_id), continent_table());
}
