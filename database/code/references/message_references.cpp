#include "database/code/references/message_references.h"

#include "database/code/database.h"
#include "database/code/database_record.h"
#include "database/code/references/database_record_reference.h"
#include "database/code/database_table.h"
#include "database/code/records/competitions/fixture_record.h"
#include "database/code/record_types.h"
#include "tqos/system/error_report.h"
#include "tqos/system/stream.h"
#include "tqos/text/date.h"

#include <cstdint>
#include <limits>
#include <type_traits>

// Index:
//   [SECTION] Writers
//   [SECTION] Records named by another database's index
//   [SECTION] Readers

namespace {

// The sender named a record by an id that no record of the table has; the
// record that happens to stand at its index is not the one it meant.
constexpr const char* UNKNOWN_RECORD_WARNING = "Unrecognised team in unpack routine";
// The sender named an index that the table has no record for.
constexpr const char* BAD_INDEX_WARNING = "Unrecognised record index in unpack routine";

int32_t index_of(const DATABASE_RECORD* record)
{
    return record ? record->get_table_index() : -1;
}

bool write_index(OUTPUT_STREAM& stream, uint32_t index)
{
    return stream.write_unsigned_long(index);
}

bool write_index(OUTPUT_STREAM& stream, uint16_t index)
{
    return stream.write_unsigned_short(index);
}

bool write_index(OUTPUT_STREAM& stream, uint8_t index)
{
    return stream.write_byte(index);
}

// A record's table index cut to the width a reference is kept in; all ones
// stands for no record.
template <typename INDEX>
INDEX stored_index(const DATABASE_RECORD* record)
{
    return record ? INDEX(index_of(record)) : std::numeric_limits<INDEX>::max();
}

// The shared step of the message-form readers, once the index (not
// negative) and the unique id have been read.
bool place_sent_record(DATABASE& database, DATABASE_RECORD*& out, DATABASE_TABLE_BASE* table, int32_t index,
    int32_t unique_id)
{
    out = nullptr;
    if (!table)
        return false;
    if (index < table->get_peer_count()) {
        DATABASE_RECORD* peer = table->get_peer_record(index);
        if (peer && peer->get_unique_id() == unique_id) {
            out = peer;
            return true;
        }
    }
    DATABASE_RECORD* at_index = index < table->get_count() ? table->get_record(index) : nullptr;
    if (!at_index) {
        database.refuse_sent_reference(BAD_INDEX_WARNING);
        return false;
    }
    if (at_index->get_unique_id() == unique_id) {
        out = at_index;
        return true;
    }
    DATABASE_RECORD* found = table->find_record_by_id(unique_id);
    if (!found) {
        database.refuse_sent_reference(UNKNOWN_RECORD_WARNING);
        return false;
    }
    // A client database remembers where the sender keeps the record, so
    // that its next message finds it by index; a peer's message only finds.
    if (!database.is_server() && !database.is_reading_peer_input())
        table->set_peer_record(found, index);
    out = found;
    return true;
}

bool read_index(INPUT_STREAM& stream, uint32_t& index)
{
    return stream.read_unsigned_long(index);
}

bool read_index(INPUT_STREAM& stream, uint16_t& index)
{
    return stream.read_unsigned_short(index);
}

bool read_index(INPUT_STREAM& stream, uint8_t& index)
{
    return stream.read_byte(index);
}

// What an index read from a reference says: the stream failed, all ones
// (no record), or a record's index.
enum class READ_INDEX : uint8_t { FAILED, NO_RECORD, RECORD };

template <typename INDEX>
READ_INDEX read_record_index(INPUT_STREAM& stream, INDEX& index)
{
    if (!read_index(stream, index))
        return READ_INDEX::FAILED;
    return index == std::numeric_limits<INDEX>::max() ? READ_INDEX::NO_RECORD : READ_INDEX::RECORD;
}

// The file form of a reference: an index of the given width into the
// table, all ones for no record. Read as signed, an index below nought is
// refused, as is one past the table's end.
template <typename INDEX>
bool read_stored_record(DATABASE_RECORD*& out, INPUT_STREAM& stream, DATABASE_TABLE_BASE* table)
{
    out = nullptr;
    INDEX index = 0;
    const READ_INDEX read = read_record_index(stream, index);
    if (read != READ_INDEX::RECORD)
        return read == READ_INDEX::NO_RECORD;
    if (std::make_signed_t<INDEX>(index) < 0 || !table || int32_t(index) >= table->get_count())
        return false;
    out = table->get_record(int32_t(index));
    return true;
}

} // namespace

bool is_file_stream(const OUTPUT_STREAM& stream)
{
    return stream.get_flags().is_set(STREAM_FLAGS::IS_FILE);
}

bool is_file_stream(const INPUT_STREAM& stream)
{
    return stream.get_flags().is_set(STREAM_FLAGS::IS_FILE);
}

// [SECTION] Writers

// The message form: the index, then (for a record) its unique id.
template <typename INDEX>
bool write_record_index_and_id(const DATABASE_RECORD* record, OUTPUT_STREAM& stream)
{
    if (!write_index(stream, stored_index<INDEX>(record)))
        return false;
    return !record || stream.write_long(record->get_unique_id());
}

template bool write_record_index_and_id<uint32_t>(const DATABASE_RECORD* record, OUTPUT_STREAM& stream);
template bool write_record_index_and_id<uint16_t>(const DATABASE_RECORD* record, OUTPUT_STREAM& stream);
template bool write_record_index_and_id<uint8_t>(const DATABASE_RECORD* record, OUTPUT_STREAM& stream);

template <typename INDEX>
bool write_record_reference(const DATABASE_RECORD* record, OUTPUT_STREAM& stream)
{
    if (!is_file_stream(stream))
        return write_record_index_and_id<INDEX>(record, stream);
    return write_index(stream, stored_index<INDEX>(record));
}

template bool write_record_reference<uint32_t>(const DATABASE_RECORD* record, OUTPUT_STREAM& stream);
template bool write_record_reference<uint16_t>(const DATABASE_RECORD* record, OUTPUT_STREAM& stream);
template bool write_record_reference<uint8_t>(const DATABASE_RECORD* record, OUTPUT_STREAM& stream);

// [SECTION] Records named by another database's index

DATABASE_RECORD* record_by_sender_index(const DATABASE_TABLE_BASE* table, int32_t index)
{
    if (!table || index < 0)
        return nullptr;
    if (index < table->get_peer_count())
        return table->get_peer_record(index);
    if (index < table->get_count())
        return table->get_record(index);
    return nullptr;
}

DATABASE_RECORD* find_by_packed_id(const DATABASE& database, const DATABASE_RECORD_REFERENCE& reference)
{
    const uint8_t type = reference.get_record_type_byte();
    const int32_t packed_index = reference.get_index();
    const int32_t index = packed_index == int32_t(DATABASE_RECORD_REFERENCE::INDEX_MASK) ? -1 : packed_index;
    if (type == 255 || type >= RECORD_TYPE_COUNT || (index == -1 && type != RECORD_TYPE_FIXTURE))
        return nullptr;
    switch (type) {
    case RECORD_TYPE_AWARD:
    case RECORD_TYPE_PERSON:
    case RECORD_TYPE_CITY:
    case RECORD_TYPE_CLUB:
    case RECORD_TYPE_CONTINENT:
    case RECORD_TYPE_INJURY:
    case RECORD_TYPE_MEDIA_SOURCE:
    case RECORD_TYPE_LANGUAGE:
    case RECORD_TYPE_NATION:
    case RECORD_TYPE_REGION:
    case RECORD_TYPE_SPONSOR:
    case RECORD_TYPE_STADIUM:
    case RECORD_TYPE_STAGE_NAME:
    case RECORD_TYPE_TEAM:
    case RECORD_TYPE_COMP:
        return record_by_sender_index(database.get_table(type), index);
    // The game and the application have one record each, whatever the index.
    case RECORD_TYPE_GAME:
    case RECORD_TYPE_APPLICATION:
        return record_by_sender_index(database.get_table(type), 0);
    case RECORD_TYPE_FIXTURE: {
        // Found by team and day; a reference never makes a fixture.
        const FIXTURE_TABLE* fixture_table = database.get_fixture_table();
        if (!fixture_table)
            return nullptr;
        const TYPED_VALUE& content = reference.get_content();
        const TQ_DATE& day = content.type_id() == TYPED_VALUE::TYPE_DATE ? content.as_date() : TQ_DATE();
        return fixture_table->find_fixture(record_by_sender_index(database.get_team_table(), index), day);
    }
    default:
        return nullptr;
    }
}

// [SECTION] Readers

template <typename INDEX>
bool unpack_record_by_index_and_id(DATABASE& database, DATABASE_RECORD*& out, INPUT_STREAM& stream,
    DATABASE_TABLE_BASE* table)
{
    out = nullptr;
    INDEX index = 0;
    const READ_INDEX read = read_record_index(stream, index);
    if (read != READ_INDEX::RECORD)
        return read == READ_INDEX::NO_RECORD;
    int32_t unique_id = 0;
    if (!stream.read_long(unique_id) || std::make_signed_t<INDEX>(index) < 0)
        return false;
    return place_sent_record(database, out, table, int32_t(index), unique_id);
}

template bool unpack_record_by_index_and_id<uint32_t>(DATABASE& database, DATABASE_RECORD*& out,
    INPUT_STREAM& stream, DATABASE_TABLE_BASE* table);
template bool unpack_record_by_index_and_id<uint16_t>(DATABASE& database, DATABASE_RECORD*& out,
    INPUT_STREAM& stream, DATABASE_TABLE_BASE* table);
template bool unpack_record_by_index_and_id<uint8_t>(DATABASE& database, DATABASE_RECORD*& out,
    INPUT_STREAM& stream, DATABASE_TABLE_BASE* table);

template <typename INDEX>
bool read_record_reference(DATABASE& database, DATABASE_RECORD*& out, INPUT_STREAM& stream,
    DATABASE_TABLE_BASE* table)
{
    if (!is_file_stream(stream))
        return unpack_record_by_index_and_id<INDEX>(database, out, stream, table);
    return read_stored_record<INDEX>(out, stream, table);
}

template bool read_record_reference<uint32_t>(DATABASE& database, DATABASE_RECORD*& out, INPUT_STREAM& stream,
    DATABASE_TABLE_BASE* table);
template bool read_record_reference<uint16_t>(DATABASE& database, DATABASE_RECORD*& out, INPUT_STREAM& stream,
    DATABASE_TABLE_BASE* table);
template bool read_record_reference<uint8_t>(DATABASE& database, DATABASE_RECORD*& out, INPUT_STREAM& stream,
    DATABASE_TABLE_BASE* table);
