#include "database/code/references/sub_record_references.h"
#include "database/code/database.h"
#include "database/code/references/typed_references.h"
#include "database/code/database_record.h"
#include "database/code/database_table.h"
#include "database/code/references/stored_reference.h"
#include "tqos/system/error_report.h"
#include "tqos/system/stream.h"

#include <limits>
#include <type_traits>

namespace {

constexpr const char* UNKNOWN_RECORD_WARNING = "Unrecognised team in unpack routine";

// The forms below come in two widths, a u16 index and a u8 index, and
// are one codec: the all-ones index is none.
template <typename INDEX>
constexpr INDEX NO_INDEX = std::numeric_limits<INDEX>::max();

// The index a form carries for a record: none for none, for a record
// outside its table and for one beyond the form's reach.
template <typename INDEX>
INDEX index_in_form(const DATABASE_RECORD* record)
{
    const int32_t index = message_index_of(record);
    return index < 0 || index >= int32_t(NO_INDEX<INDEX>) ? NO_INDEX<INDEX> : INDEX(index);
}

bool write_index(OUTPUT_STREAM& stream, uint16_t index)
{
    return stream.write_unsigned_short(index);
}

bool write_index(OUTPUT_STREAM& stream, uint8_t index)
{
    return stream.write_byte(index);
}

bool read_index(INPUT_STREAM& stream, uint16_t& index)
{
    return stream.read_unsigned_short(index);
}

bool read_index(INPUT_STREAM& stream, uint8_t& index)
{
    return stream.read_byte(index);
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
            report_error_text(/*warning=*/true, UNKNOWN_RECORD_WARNING, NO_ERROR_CODE);
        return false;
    }
    out = found;
    // A peer's message only finds: filing its index would let it move
    // records in this database's peer-index arrays.
    if (!database || (!database->get_keep_indices() && !database->is_reading_peer_input()))
        table->set_peer_record(found, index);
    return true;
}

// The indexed form: the index, then, for a record, its u32 unique id.
template <typename INDEX>
bool write_indexed(const DATABASE_RECORD* record, OUTPUT_STREAM& stream)
{
    const INDEX index = index_in_form<INDEX>(record);
    if (!write_index(stream, index))
        return false;
    return index == NO_INDEX<INDEX> || stream.write_unsigned_long(uint32_t(record->get_unique_id()));
}

template <typename INDEX>
bool write_index_or_indexed(const DATABASE_RECORD* record, OUTPUT_STREAM& stream)
{
    if (is_index_only_stream(stream))
        return write_index(stream, index_in_form<INDEX>(record));
    return write_indexed<INDEX>(record, stream);
}

// Which form a reader takes: always the indexed one, or the one the
// stream's kind says.
enum class REFERENCE_FORM : uint8_t { INDEXED, BY_STREAM };

template <typename INDEX>
bool read_reference(DATABASE_RECORD*& out, INPUT_STREAM& stream, DATABASE_TABLE_BASE* table, REFERENCE_FORM form)
{
    out = nullptr;
    INDEX index = 0;
    if (!read_index(stream, index))
        return false;
    if (index == NO_INDEX<INDEX>)
        return true;
    if (form == REFERENCE_FORM::BY_STREAM && is_index_only_stream(stream))
        return take_record_at_index(out, int32_t(index), table);
    uint32_t unique_id = 0;
    if (!stream.read_unsigned_long(unique_id))
        return false;
    // An index with its top bit set names no record a table can hold.
    if (std::make_signed_t<INDEX>(index) < 0)
        return false;
    return take_record_by_index_and_id(out, int32_t(index), int32_t(unique_id), table);
}

// The kinds the database reads and writes in its own typed forms need
// the database this program runs; without one nothing is read or written.
template <typename STEP>
bool with_database(STEP&& step)
{
    DATABASE* database = get_database();
    return database && step(*database);
}

} // namespace

bool is_index_only_stream(const BASE_STREAM& stream)
{
    return stream.get_flags().is_set(STREAM_FLAGS::IS_FILE);
}

// [SECTION] The indexed form

bool pack_indexed_reference(const DATABASE_RECORD* record, OUTPUT_STREAM& stream)
{
    return write_indexed<uint16_t>(record, stream);
}

bool unpack_indexed_reference(DATABASE_RECORD*& out, INPUT_STREAM& stream, DATABASE_TABLE_BASE* table)
{
    return read_reference<uint16_t>(out, stream, table, REFERENCE_FORM::INDEXED);
}

bool write_index_or_indexed_reference(const DATABASE_RECORD* record, OUTPUT_STREAM& stream)
{
    return write_index_or_indexed<uint16_t>(record, stream);
}

bool read_index_or_indexed_reference(DATABASE_RECORD*& out, INPUT_STREAM& stream, DATABASE_TABLE_BASE* table)
{
    return read_reference<uint16_t>(out, stream, table, REFERENCE_FORM::BY_STREAM);
}

// [SECTION] References by kind of record

bool write_comp_reference_in_message(const DATABASE_RECORD* comp, OUTPUT_STREAM& stream)
{
    return with_database([&](DATABASE& database) { return pack_comp_reference(database, comp, stream); });
}

bool read_comp_reference_in_message(DATABASE_RECORD*& out, INPUT_STREAM& stream)
{
    out = nullptr;
    return with_database([&](DATABASE& database) { return unpack_comp_reference(database, out, stream); });
}

bool write_team_reference_in_message(const DATABASE_RECORD* team, OUTPUT_STREAM& stream)
{
    return with_database(
        [&](DATABASE&) { return pack_team_reference(team, stream, 0, /*with_flag=*/false); });
}

bool read_team_reference_in_message(DATABASE_RECORD*& out, INPUT_STREAM& stream)
{
    out = nullptr;
    return with_database([&](DATABASE& database) { return unpack_team_reference(database, out, stream); });
}

bool write_person_reference_in_message(const DATABASE_RECORD* person, OUTPUT_STREAM& stream)
{
    return with_database([&](DATABASE& database) { return pack_person_reference(database, person, stream, 0); });
}

bool read_person_reference_in_message(DATABASE_RECORD*& out, INPUT_STREAM& stream)
{
    out = nullptr;
    return with_database([&](DATABASE& database) { return unpack_person_reference(database, out, stream); });
}

bool write_nation_reference_in_message(const DATABASE_RECORD* nation, OUTPUT_STREAM& stream)
{
    return write_index_or_indexed<uint16_t>(nation, stream);
}

bool read_nation_reference_in_message(DATABASE_RECORD*& out, INPUT_STREAM& stream)
{
    return read_reference<uint16_t>(out, stream, nation_table(), REFERENCE_FORM::BY_STREAM);
}

bool write_continent_reference_in_message(const DATABASE_RECORD* continent, OUTPUT_STREAM& stream)
{
    return write_index_or_indexed<uint8_t>(continent, stream);
}

bool read_continent_reference_in_message(DATABASE_RECORD*& out, INPUT_STREAM& stream)
{
    return read_reference<uint8_t>(out, stream, continent_table(), REFERENCE_FORM::BY_STREAM);
}
