/*
 * Loads, links and saves a referee's block and the ring of matches he has taken charge of. Each
 * run of plain fields is listed once in a transfer template that both reading and writing go
 * through, which keeps the two orders the same. The block's fixed run moves as one piece, and the
 * past matches follow it directly in the stream. Team references in those matches are resolved
 * while reading and so need a database at once, whereas the home city is resolved later, in
 * link_references.
 */
#include "database/code/records/people/official.h"
#include "database/code/files/mended_values.h"
#include "database/code/records/stored_fields.h"

#include "database/code/records/world/city.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/database.h"
#include "database/code/references/typed_references.h"
#include "database/code/database_table.h"
#include "database/code/records/stored_field_blocks.h"
#include "tqos/system/field_block.h"
#include "tqos/system/stream.h"

// [SECTION] OFFICIAL_MATCH_STATS

template <typename FIELDS>
bool OFFICIAL_MATCH_STATS::transfer_fields(FIELDS& fields)
{
    // The order is the stream order, and the first field that fails stops the rest.
    return fields(first_byte) && fields(second_byte) && fields(third_byte) && fields(date) && fields(fourth_byte)
        && fields(fifth_byte) && fields(first_id) && fields(sixth_byte) && fields(seventh_byte);
}

bool OFFICIAL_MATCH_STATS::read(INPUT_STREAM& stream, DATABASE& database)
{
    // The reader works on the same stream as the two team references, so the fields must be read
    // completely before the teams are unpacked.
    RECORD_READER reader(stream, database.get_file_version(), RECORD_FILE::SERVER, &database);
    return transfer_fields(reader) && unpack_team_reference(database, first_team, stream)
        && unpack_team_reference(database, second_team, stream);
}

bool OFFICIAL_MATCH_STATS::write(OUTPUT_STREAM& stream) const
{
    RECORD_WRITER writer(stream, RECORD_FILE::SERVER);
    return write_fields(*this, writer) && pack_team_reference(first_team, stream, TEAM_REFERENCE_KIND,
        /*with_flag=*/false)
        && pack_team_reference(second_team, stream, TEAM_REFERENCE_KIND, /*with_flag=*/false);
}

// [SECTION] OFFICIAL_PAST_MATCHES

bool OFFICIAL_PAST_MATCHES::read(INPUT_STREAM& stream, DATABASE& database)
{
    uint8_t count = 0;
    if (!stream.read_byte(count))
        return false;
    // Cleared only once the count is read, so a missing count leaves the old ring as it was. A
    // later failure leaves the entries read up to then.
    clear();
    // With a count of 12, all twelve entries are read, the ring ends with 10, and 10 being less
    // than 12 notes a mended value below.
    for (int32_t i = 0; i < count; ++i) {
        // The entry belongs to this loop until add hands it to the ring, so a failed read has to
        // delete it here.
        auto* entry = new OFFICIAL_MATCH_STATS;
        if (!entry->read(stream, database)) {
            delete entry;
            return false;
        }
        add(entry);
    }
    // The ring keeps the latest matches; a save counts those alone.
    if (get_count() < int32_t(count))
        database.note_mended_value(MENDED_VALUE::PERSON_LIST_OVERFLOW);
    return true;
}

bool OFFICIAL_PAST_MATCHES::write(OUTPUT_STREAM& stream) const
{
    // The ring holds at most ten entries, so its count always fits the byte.
    if (!stream.write_byte(uint8_t(get_count())))
        return false;
    for (int8_t i = 0; i < get_count(); ++i)
        if (!get(i)->write(stream))
            return false;
    return true;
}

// [SECTION] OFFICIAL

COMP* OFFICIAL::get_league() const
{
    const DATABASE* database = get_database();
    // Only -1 means no league. A new official has 0, which is looked up like any other id.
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

// The city reference, three 16-bit values, ten single bytes (seven attributes and three flags) and
// the 32-bit league id. With the city's four-byte index that makes 4 + 6 + 10 + 4 = 24 bytes.
static constexpr int32_t BLOCK_RUN_SIZE = STORED_REFERENCE::FILE_SIZE + 3 * 2 + 10 + 4;

// A field added here must also be counted in BLOCK_RUN_SIZE. The run has no version gates, so a
// field that only newer files store cannot simply join it.
template <typename RUN>
[[gnu::always_inline]] inline bool OFFICIAL::transfer_block_run(RUN& run)
{
    return run(home_city) && run(current_ability) && run(potential_ability) && run(current_reputation) && run(flow)
        && run(discipline) && run(importance) && run(pressure) && run(refereeing) && run(line) && run(time)
        && run(fifa_flag) && run(coff_flag) && run(asst_flag) && run(league_id);
}

bool OFFICIAL::read_block(RECORD_READER& reader)
{
    if (!read_field_run<BLOCK_RUN_SIZE>(reader.stream(), [this](auto& run) { return transfer_block_run(run); }))
        return false;
    // In a version 252 file the block ends at the league id, and the ring is left untouched; from
    // 253 on a count byte follows.
    if (!reader.has(FIRST_VERSION_WITH_PAST_MATCHES))
        return true;
    // Team references are resolved while reading: without a database
    // there is nothing to read them against.
    DATABASE* context = reader.database() ? reader.database() : get_database();
    return context && past_matches.read(reader.stream(), *context);
}

bool OFFICIAL::write_block(RECORD_WRITER& writer) const
{
    OUTPUT_STREAM& stream = writer.stream();
    // The fields gather in the block and reach the stream in one write, which must happen before
    // the past matches are written to that same stream.
    FIELD_BLOCK<BLOCK_RUN_SIZE> block(stream);
    BLOCK_FIELD_WRITER fields(block);
    if (!write_fields(*this, [&](auto& listed) { return listed.transfer_block_run(fields); }) || !block.write_to(stream))
        return false;
    // Without a database only an empty ring can be written.
    if (!get_database() && past_matches.get_count() != 0)
        return false;
    // An empty ring still writes its count byte of 0, which a reader from version 253 on expects.
    return past_matches.write(stream);
}

bool OFFICIAL::read_from_database(RECORD_READER& reader, RECORD_PARTS parts)
{
    // read_block does not check the kind of file itself, so it must be called only where the
    // server form of the block is present.
    return read_kind_from_database(
        reader, parts, [this](RECORD_READER& block_reader) { return read_block(block_reader); });
}

bool OFFICIAL::link_references(const RECORD_LINKER& linker, RECORD_PARTS parts)
{
    DATABASE* const database = linker.database();
    const bool server = linker.is_server_file();
    const bool with_bases = parts == RECORD_PARTS::WHOLE;
    // Only the server file stores a home city, as an index into the city table, so there is
    // nothing to link for a client file.
    if (server && database)
        link_world_reference(home_city, database, database->get_city_table());
    if (with_bases)
        ACTUAL_PERSON::link_references(linker, RECORD_PARTS::WHOLE);
    return true;
}

bool OFFICIAL::write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const
{
    return write_kind_to_database(writer, CLASS_OFFICIAL, class_byte,
        [this](RECORD_WRITER& block_writer) { return write_block(block_writer); });
}

bool OFFICIAL::get_property(PROPERTY_CODE, TYPED_VALUE&) const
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
