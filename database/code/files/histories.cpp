/*
 * Carries history records between memory and two outside forms, the database files and the
 * messages of the editor's peers, and gives the playing lines their order for a save. On the file
 * side transfer_fields moves references as table indices, and link_references must run afterwards
 * to turn them into records. On the message side write and read name records through the running
 * database, so no linking step follows. The order of the calls in each of these methods is the
 * layout itself: a field moved or added on the writing side must be matched on the reading side,
 * and a file layout also has its version limits to keep.
 */
#include "database/code/files/histories.h"
#include "database/code/database.h"
#include "database/code/references/typed_references.h"
#include "database/code/database_table.h"
#include "database/code/records/stored_field_blocks.h"
#include "tqos/system/field_block.h"
#include "tqos/system/stream.h"

// [SECTION] Shared steps

namespace {

// Three-way comparison of two values that must not be subtracted.
template <typename VALUE>
int compare_values(VALUE a, VALUE b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// The award and the winners travel in the database's own message forms
// (pack_award_reference, pack_person_reference with
// kind 0), which name the records in the running database: without one
// there is nothing to name them in, and the form fails.
bool write_message_reference(OUTPUT_STREAM& stream, const DATABASE_RECORD* record,
    bool (*pack)(const DATABASE&, const DATABASE_RECORD*, OUTPUT_STREAM&))
{
    DATABASE* database = get_database();
    return database && pack(*database, record, stream);
}

// The reference is set only after unpack succeeds, so a failed read leaves it holding what it held
// before.
bool read_message_reference(
    INPUT_STREAM& stream, STORED_REFERENCE& reference, bool (*unpack)(DATABASE&, DATABASE_RECORD*&, INPUT_STREAM&))
{
    DATABASE* database = get_database();
    DATABASE_RECORD* read_record = nullptr;
    if (!database || !unpack(*database, read_record, stream))
        return false;
    reference.set(read_record);
    return true;
}

// Fixes the kind at 0, which gives pack_person_reference the three-parameter shape that
// write_message_reference takes as its function pointer.
bool pack_winner(const DATABASE& database, const DATABASE_RECORD* person, OUTPUT_STREAM& stream)
{
    return pack_person_reference(database, person, stream, 0);
}

bool write_message_index(OUTPUT_STREAM& stream, const STORED_REFERENCE& reference)
{
    return stream.write_long(message_index_of(reference.get()));
}

// The callers pass a null table when no database is running, so the lookup has to take a null
// table as well as the index -1 for none. The index is read even then, which keeps the stream in
// step for the fields that follow.
bool read_message_index(INPUT_STREAM& stream, STORED_REFERENCE& reference, const DATABASE_TABLE_BASE* table)
{
    int32_t index = -1;
    if (!read_field(stream, index))
        return false;
    reference.set(record_at_message_index(table, index));
    return true;
}

} // namespace

// [SECTION] PLAYING_HISTORY

PLAYING_HISTORY::~PLAYING_HISTORY() = default;

// The sizes add up to RUN_SIZE: 4 (person) + 2 (year) + 4 (team) + 3 (the three bytes) + 4 (value)
// + 1 (sequence) = 18. A field added here has to change that constant too. team_id is left out, as
// it belongs to the message form.
template <typename RUN>
[[gnu::always_inline]] inline bool PLAYING_HISTORY::transfer_fields(RUN& run)
{
    return run(person) && run(year) && run(team) && run(first_byte) && run(second_byte) && run(third_byte)
        && run(value) && run(sequence);
}

// The header declares this instance extern, so its members are generated here, where the body of
// transfer_fields can be seen.
template class SERVER_RUN_RECORD<PLAYING_HISTORY>;

bool PLAYING_HISTORY::link_references(const RECORD_LINKER& linker, RECORD_PARTS)
{
    return linker.link_in_database(RECORD_FILES::SERVER_FILE_ONLY, [&](DATABASE* database) {
        link_people_reference(person, database, database->get_person_table());
        link_world_reference(team, database, database->get_team_table());
    });
}

bool PLAYING_HISTORY::write(OUTPUT_STREAM& stream) const
{
    // The linked record goes first because set_team does not update team_id, which may still hold
    // an earlier id. The fallback keeps an id the reader could not resolve: a line read with id
    // 700 and no such team has a null team, yet sends 700 on.
    const int32_t sent_team_id = team.get() ? team.get()->get_unique_id() : team_id;
    return stream.write_unsigned_short(year) && stream.write_byte(first_byte) && stream.write_byte(second_byte)
        && stream.write_byte(third_byte) && stream.write_long(value) && stream.write_long(sent_team_id);
}

bool PLAYING_HISTORY::read(INPUT_STREAM& stream)
{
    if (!read_field(stream, year) || !read_field(stream, first_byte) || !read_field(stream, second_byte)
        || !read_field(stream, third_byte) || !read_field(stream, value) || !read_field(stream, team_id))
        return false;
    const DATABASE* database = get_database();
    // An id that finds no team clears the reference and is still a successful read; team_id keeps
    // the number. Person and sequence stay as they were, since the message does not hold them.
    team.set(database ? database->get_team_table()->find_record_by_id(team_id) : nullptr);
    return true;
}

int compare_playing_histories(const void* a, const void* b)
{
    // The arguments point at table slots, not at records, hence the one dereference before the
    // cast.
    const auto* first = static_cast<const PLAYING_HISTORY*>(*static_cast<DATABASE_RECORD* const*>(a));
    const auto* second = static_cast<const PLAYING_HISTORY*>(*static_cast<DATABASE_RECORD* const*>(b));
    // Compares the two presence flags as false < true: an empty slot against a record gives -1,
    // and two empty slots give 0.
    if (!first || !second)
        return compare_values(first != nullptr, second != nullptr);
    // None is 0xFFFFFFFF, after every person.
    const int by_person = compare_values(first->get_person_reference().get_file_index(),
        second->get_person_reference().get_file_index());
    if (by_person != 0)
        return by_person;
    const bool both_years_set
        = first->year != PLAYING_HISTORY::YEAR_NOT_SET && second->year != PLAYING_HISTORY::YEAR_NOT_SET;
    if (both_years_set && first->year != second->year)
        return compare_values(first->year, second->year);
    return compare_values(first->sequence, second->sequence);
}

// [SECTION] COMP_HISTORY

COMP_HISTORY::~COMP_HISTORY() = default;

DATABASE_RECORD* COMP_HISTORY::get_team(int32_t place) const
{
    return place >= 0 && place < PLACED_TEAM_COUNT ? teams[place].get() : nullptr;
}

// A place outside 0 to 4 is ignored without a sign to the caller.
void COMP_HISTORY::set_team(int32_t place, DATABASE_RECORD* record)
{
    if (place >= 0 && place < PLACED_TEAM_COUNT)
        teams[place].set(record);
}

template <typename FIELDS>
bool COMP_HISTORY::transfer_fields(FIELDS& fields)
{
    // Success with nothing moved: outside a server file these fields have no bytes, and reporting
    // failure would stop the whole record.
    if (!fields.is_server_file())
        return true;
    if (!fields(comp) || !fields(year))
        return false;
    // Stops after the fourth team, at places 0 to 3. Place 4 came with a later version and is
    // moved below, together with the stadium, so a version 206 file has neither and both become
    // none.
    for (int32_t place = 0; place < PLACED_TEAM_COUNT - 1; ++place) {
        if (!fields(teams[place]))
            return false;
    }
    const STORED_REFERENCE none = STORED_REFERENCE::unread(STORED_REFERENCE::NONE);
    return fields.since(VERSION_WITH_FIFTH_TEAM, teams[PLACED_TEAM_COUNT - 1], none)
        && fields.since(VERSION_WITH_FIFTH_TEAM, stadium, none);
}

template class LISTED_RECORD<COMP_HISTORY, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_WRITTEN>;

bool COMP_HISTORY::link_references(const RECORD_LINKER& linker, RECORD_PARTS)
{
    return linker.link_in_database(RECORD_FILES::SERVER_FILE_ONLY, [&](DATABASE* database) {
        link_world_reference(comp, database, database->get_comp_table());
        for (STORED_REFERENCE& team : teams)
            link_world_reference(team, database, database->get_team_table());
        link_world_reference(stadium, database, database->get_stadium_table());
    });
}

// Has no version limits, unlike the file form: all five teams and the stadium are sent, 4 + 2 + 5
// × 4 + 4 = 30 bytes.
bool COMP_HISTORY::write(OUTPUT_STREAM& stream) const
{
    if (!write_message_index(stream, comp) || !stream.write_unsigned_short(year))
        return false;
    for (const STORED_REFERENCE& team : teams) {
        if (!write_message_index(stream, team))
            return false;
    }
    return write_message_index(stream, stadium);
}

// The indices are positions in the sender's tables, so they name the same records only where both
// sides' tables are in the same order. Without a running database the fields are still read, where
// PERSON_AWARD_HISTORY fails.
bool COMP_HISTORY::read(INPUT_STREAM& stream)
{
    const DATABASE* database = get_database();
    const DATABASE_TABLE_BASE* team_table = database ? database->get_team_table() : nullptr;
    if (!read_message_index(stream, comp, database ? database->get_comp_table() : nullptr)
        || !read_field(stream, year))
        return false;
    for (STORED_REFERENCE& team : teams) {
        if (!read_message_index(stream, team, team_table))
            return false;
    }
    return read_message_index(stream, stadium, database ? database->get_stadium_table() : nullptr);
}

// [SECTION] PERSON_AWARD_HISTORY

PERSON_AWARD_HISTORY::~PERSON_AWARD_HISTORY() = default;

template <typename FIELDS>
bool PERSON_AWARD_HISTORY::transfer_fields(FIELDS& fields)
{
    if (!fields.is_server_file())
        return true;
    if (!fields(award) || !fields(year))
        return false;
    // The file groups the winners by field, three persons, then three places, then three texts, so
    // these loops cannot be merged. The old 0 has to become NONE here, before linking, or it would
    // be taken for the person at index 0.
    for (AWARD_WINNER& winner : winners) {
        if (!fields(winner.person))
            return false;
        // Older files wrote 0 for a winner not given.
        if (!fields.has(VERSION_WITH_PERSON_ZERO) && winner.person.get_stored_index() == 0)
            winner.person.set_stored_index(STORED_REFERENCE::NONE);
    }
    for (AWARD_WINNER& winner : winners) {
        if (!fields(winner.place))
            return false;
    }
    for (AWARD_WINNER& winner : winners) {
        if (!fields.since(VERSION_WITH_TEXTS, winner.text))
            return false;
    }
    return true;
}

template class LISTED_RECORD<PERSON_AWARD_HISTORY, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_WRITTEN>;

bool PERSON_AWARD_HISTORY::link_references(const RECORD_LINKER& linker, RECORD_PARTS)
{
    return linker.link_in_database(RECORD_FILES::SERVER_FILE_ONLY, [&](DATABASE* database) {
        link_world_reference(award, database, database->get_award_table());
        for (AWARD_WINNER& winner : winners)
            link_people_reference(winner.person, database, database->get_person_table());
    });
}

// Here each winner's person, place and text stand together, unlike in the file. All three winners
// are sent, given or not, because no count goes with them.
bool PERSON_AWARD_HISTORY::write(OUTPUT_STREAM& stream) const
{
    if (!write_message_reference(stream, award.get(), pack_award_reference) || !stream.write_unsigned_short(year))
        return false;
    for (const AWARD_WINNER& winner : winners) {
        if (!write_message_reference(stream, winner.person.get(), pack_winner) || !stream.write_byte(winner.place)
            || !winner.text.write(stream))
            return false;
    }
    return true;
}

// Fields are filled as they arrive, so a failure at the second winner leaves the award, the year
// and the first winner already replaced.
bool PERSON_AWARD_HISTORY::read(INPUT_STREAM& stream)
{
    if (!read_message_reference(stream, award, unpack_award_reference) || !read_field(stream, year))
        return false;
    for (AWARD_WINNER& winner : winners) {
        if (!read_message_reference(stream, winner.person, unpack_person_reference) || !read_field(stream, winner.place)
            || !winner.text.read(stream))
            return false;
    }
    return true;
}

// [SECTION] The editor's lists

#define TQ_DEFINITION
// Each pair of lines defines what one TQ_EXTERN_STEP_ARRAY line of the header declares, with the
// same index type and step. A list of another record type needs both.
TQ_ARRAY_LEVEL(TQ_DEFINITION, int16_t, PLAYING_HISTORY*);
TQ_STEP_ARRAY_LEVELS(TQ_DEFINITION, int16_t, 1, PLAYING_HISTORY*);
TQ_ARRAY_LEVEL(TQ_DEFINITION, int16_t, COMP_HISTORY*);
TQ_STEP_ARRAY_LEVELS(TQ_DEFINITION, int16_t, 1, COMP_HISTORY*);
TQ_ARRAY_LEVEL(TQ_DEFINITION, int16_t, PERSON_AWARD_HISTORY*);
TQ_STEP_ARRAY_LEVELS(TQ_DEFINITION, int16_t, 1, PERSON_AWARD_HISTORY*);
#undef TQ_DEFINITION

// The lists hold plain pointers, so destroying one leaves its records alone.
PLAYING_HISTORY_LIST::~PLAYING_HISTORY_LIST() = default;
COMP_HISTORY_LIST::~COMP_HISTORY_LIST() = default;
AWARD_HISTORY_LIST::~AWARD_HISTORY_LIST() = default;
