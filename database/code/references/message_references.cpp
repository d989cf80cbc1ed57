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

// The message form of a reference: the index, then (for a record) its
// unique id.
template <typename INDEX>
bool write_sent_record(const DATABASE_RECORD* record, OUTPUT_STREAM& stream)
{
    if (!write_index(stream, stored_index<INDEX>(record)))
        return false;
    return !record || stream.write_long(record->get_unique_id());
}

// The record an index sent by another database names in one table.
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

// The first record of a table of single records.
DATABASE_RECORD* first_record_of(const DATABASE_TABLE_BASE* table)
{
    if (!table)
        return nullptr;
    if (table->get_peer_count() > 0)
        return table->get_peer_record(0);
    return table->get_count() > 0 ? table->get_record(0) : nullptr;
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

// The file form of a reference: an index of the given width into the
// table, all ones for no record. Read as signed, an index below nought is
// refused, as is one past the table's end.
template <typename INDEX>
bool read_stored_record(DATABASE_RECORD*& out, INPUT_STREAM& stream, DATABASE_TABLE_BASE* table)
{
    out = nullptr;
    INDEX index = 0;
    if (!read_index(stream, index))
        return false;
    if (index == std::numeric_limits<INDEX>::max())
        return true;
    if (std::make_signed_t<INDEX>(index) < 0 || !table || int32_t(index) >= table->get_count())
        return false;
    out = table->get_record(int32_t(index));
    return true;
}

// The message form of a reference: the index of the given width (all ones
// for no record) followed by the record's unique id.
template <typename INDEX>
bool read_sent_record(DATABASE& database, DATABASE_RECORD*& out, INPUT_STREAM& stream, DATABASE_TABLE_BASE* table)
{
    out = nullptr;
    INDEX index = 0;
    if (!read_index(stream, index))
        return false;
    if (index == std::numeric_limits<INDEX>::max())
        return true;
    int32_t unique_id = 0;
    if (!stream.read_long(unique_id) || std::make_signed_t<INDEX>(index) < 0)
        return false;
    return place_sent_record(database, out, table, int32_t(index), unique_id);
}

// By the stream's kind: the file form or the message form.
template <typename INDEX>
bool write_record(const DATABASE_RECORD* record, OUTPUT_STREAM& stream)
{
    if (!is_file_stream(stream))
        return write_sent_record<INDEX>(record, stream);
    return write_index(stream, stored_index<INDEX>(record));
}

template <typename INDEX>
bool read_record(DATABASE& database, DATABASE_RECORD*& out, INPUT_STREAM& stream, DATABASE_TABLE_BASE* table)
{
    if (!is_file_stream(stream))
        return read_sent_record<INDEX>(database, out, stream, table);
    return read_stored_record<INDEX>(out, stream, table);
}

} // namespace

void DATABASE::refuse_sent_reference(const char* reason)
{
    if (reading_peer_input) {
        last_peer_error = reason ? reason : "";
        return;
    }
    report_error_text(/*warning=*/true, reason, NO_ERROR_CODE);
}

bool is_file_stream(const OUTPUT_STREAM& stream)
{
    return stream.get_flags().is_set(STREAM_FLAGS::IS_FILE);
}

bool is_file_stream(const INPUT_STREAM& stream)
{
    return stream.get_flags().is_set(STREAM_FLAGS::IS_FILE);
}

// [SECTION] Writers

bool write_record_index_and_id_long(const DATABASE_RECORD* record, OUTPUT_STREAM& stream)
{
    return write_sent_record<uint32_t>(record, stream);
}

bool write_record_index_and_id_short(const DATABASE_RECORD* record, OUTPUT_STREAM& stream)
{
    return write_sent_record<uint16_t>(record, stream);
}

bool write_record_index_and_id_byte(const DATABASE_RECORD* record, OUTPUT_STREAM& stream)
{
    return write_sent_record<uint8_t>(record, stream);
}

bool write_record_reference_long(const DATABASE_RECORD* record, OUTPUT_STREAM& stream)
{
    return write_record<uint32_t>(record, stream);
}

bool write_record_reference_short(const DATABASE_RECORD* record, OUTPUT_STREAM& stream)
{
    return write_record<uint16_t>(record, stream);
}

bool write_record_reference_byte(const DATABASE_RECORD* record, OUTPUT_STREAM& stream)
{
    return write_record<uint8_t>(record, stream);
}

// [SECTION] Records named by another database's index

DATABASE_RECORD* DATABASE::award_by_index(int32_t index) const
{
    return record_by_sender_index(award_table, index);
}

DATABASE_RECORD* DATABASE::person_by_index(int32_t index) const
{
    return record_by_sender_index(person_table, index);
}

DATABASE_RECORD* DATABASE::city_by_index(int32_t index) const
{
    return record_by_sender_index(city_table, index);
}

DATABASE_RECORD* DATABASE::club_by_index(int32_t index) const
{
    return record_by_sender_index(club_table, index);
}

DATABASE_RECORD* DATABASE::continent_by_index(int32_t index) const
{
    return record_by_sender_index(continent_table, index);
}

DATABASE_RECORD* DATABASE::injury_by_index(int32_t index) const
{
    return record_by_sender_index(injury_table, index);
}

DATABASE_RECORD* DATABASE::media_source_by_index(int32_t index) const
{
    return record_by_sender_index(media_source_table, index);
}

DATABASE_RECORD* DATABASE::language_by_index(int32_t index) const
{
    return record_by_sender_index(language_table, index);
}

DATABASE_RECORD* DATABASE::nation_by_index(int32_t index) const
{
    return record_by_sender_index(nation_table, index);
}

DATABASE_RECORD* DATABASE::region_by_index(int32_t index) const
{
    return record_by_sender_index(region_table, index);
}

DATABASE_RECORD* DATABASE::sponsor_by_index(int32_t index) const
{
    return record_by_sender_index(sponsor_table, index);
}

DATABASE_RECORD* DATABASE::stadium_by_index(int32_t index) const
{
    return record_by_sender_index(stadium_table, index);
}

DATABASE_RECORD* DATABASE::stage_name_by_index(int32_t index) const
{
    return record_by_sender_index(stage_name_table, index);
}

DATABASE_RECORD* DATABASE::team_by_index(int32_t index) const
{
    return record_by_sender_index(team_table, index);
}

DATABASE_RECORD* DATABASE::comp_by_index(int32_t index) const
{
    return record_by_sender_index(comp_table, index);
}

DATABASE_RECORD* DATABASE::first_game_record() const
{
    return first_record_of(game_record_table);
}

DATABASE_RECORD* DATABASE::first_game_app_record() const
{
    return first_record_of(app_record_table);
}

DATABASE_RECORD* DATABASE::find_by_packed_id(const DATABASE_RECORD_REFERENCE& reference) const
{
    const uint8_t type = reference.get_record_type_byte();
    const int32_t packed_index = reference.get_index();
    const int32_t index = packed_index == int32_t(DATABASE_RECORD_REFERENCE::INDEX_MASK) ? -1 : packed_index;
    if (type == 255 || type >= RECORD_TYPE_COUNT || (index == -1 && type != RECORD_TYPE_FIXTURE))
        return nullptr;
    switch (type) {
    case RECORD_TYPE_AWARD: return award_by_index(index);
    case RECORD_TYPE_PERSON: return person_by_index(index);
    case RECORD_TYPE_CITY: return city_by_index(index);
    case RECORD_TYPE_CLUB: return club_by_index(index);
    case RECORD_TYPE_CONTINENT: return continent_by_index(index);
    case RECORD_TYPE_INJURY: return injury_by_index(index);
    case RECORD_TYPE_MEDIA_SOURCE: return media_source_by_index(index);
    case RECORD_TYPE_LANGUAGE: return language_by_index(index);
    case RECORD_TYPE_NATION: return nation_by_index(index);
    case RECORD_TYPE_REGION: return region_by_index(index);
    case RECORD_TYPE_SPONSOR: return sponsor_by_index(index);
    case RECORD_TYPE_STADIUM: return stadium_by_index(index);
    case RECORD_TYPE_STAGE_NAME: return stage_name_by_index(index);
    case RECORD_TYPE_TEAM: return team_by_index(index);
    case RECORD_TYPE_COMP: return comp_by_index(index);
    case RECORD_TYPE_GAME: return first_game_record();
    case RECORD_TYPE_APPLICATION: return first_game_app_record();
    case RECORD_TYPE_FIXTURE: {
        // Found by team and day; a reference never makes a fixture.
        if (!fixture_table)
            return nullptr;
        const TYPED_VALUE& content = reference.get_content();
        const TQ_DATE& day = content.type_id() == TYPED_VALUE::TYPE_DATE ? content.as_date() : TQ_DATE();
        return fixture_table->find_fixture(team_by_index(index), day);
    }
    default:
        return nullptr;
    }
}

// [SECTION] Readers

bool DATABASE::read_record_reference_long(DATABASE_RECORD*& out, INPUT_STREAM& stream, DATABASE_TABLE_BASE* table)
{
    return read_record<uint32_t>(*this, out, stream, table);
}

bool DATABASE::read_record_reference_short(DATABASE_RECORD*& out, INPUT_STREAM& stream, DATABASE_TABLE_BASE* table)
{
    return read_record<uint16_t>(*this, out, stream, table);
}

bool DATABASE::read_record_reference_byte(DATABASE_RECORD*& out, INPUT_STREAM& stream, DATABASE_TABLE_BASE* table)
{
    return read_record<uint8_t>(*this, out, stream, table);
}

bool DATABASE::unpack_record_by_index_and_id(DATABASE_RECORD*& out, INPUT_STREAM& stream,
    DATABASE_TABLE_BASE* table)
{
    return read_sent_record<uint32_t>(*this, out, stream, table);
}

bool DATABASE::unpack_record_by_short_index_and_id(DATABASE_RECORD*& out, INPUT_STREAM& stream,
    DATABASE_TABLE_BASE* table)
{
    return read_sent_record<uint16_t>(*this, out, stream, table);
}

bool DATABASE::unpack_record_by_byte_index_and_id(DATABASE_RECORD*& out, INPUT_STREAM& stream,
    DATABASE_TABLE_BASE* table)
{
    return read_sent_record<uint8_t>(*this, out, stream, table);
}
