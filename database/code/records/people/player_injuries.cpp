/*
 * Reads, writes and links one player's injuries, bans and optional extra block, and answers how
 * long an injury still lasts. PLAYER_INJURIES_AND_BANS owns the entries and drives the database
 * form: a count byte before each list, a presence byte before the extra block. Injuries and bans
 * also have a message form, in which references to records replace the plain table indexes.
 * Neither form carries field lengths or tags, so each reader must take the fields in exactly its
 * writer's order and widths. References read from a database are resolved afterwards, when the
 * holder's link passes through both lists.
 */
#include "database/code/records/people/player_injuries.h"
#include "database/code/files/mended_values.h"
#include "database/code/records/owned_part.h"
#include "database/code/database.h"
#include "database/code/database_record.h"
#include "database/code/database_table.h"
#include "database/code/records/stored_field_blocks.h"
#include "database/code/references/sub_record_references.h"
#include "tqos/system/error_report.h"

#define TQ_DEFINITION
// The header only declares the array instances for these two entry types; the definitions stand
// here, three levels for each type.
TQ_ARRAY_LEVEL(TQ_DEFINITION, int8_t, PLAYER_INJURY*);
TQ_BASE_DEL_ARRAY_LEVEL(TQ_DEFINITION, int8_t, PLAYER_INJURY*);
TQ_DEL_ARRAY_LEVEL(TQ_DEFINITION, int8_t, PLAYER_INJURY*);
TQ_ARRAY_LEVEL(TQ_DEFINITION, int8_t, PLAYER_BAN*);
TQ_BASE_DEL_ARRAY_LEVEL(TQ_DEFINITION, int8_t, PLAYER_BAN*);
TQ_DEL_ARRAY_LEVEL(TQ_DEFINITION, int8_t, PLAYER_BAN*);
#undef TQ_DEFINITION

namespace {

// Above both version limits in the header (244 for the ban's extra byte, 261 for the injury's
// person), so a read without a database expects both fields.
constexpr uint16_t CURRENT_FILE_VERSION = 299;

// The version of the file being read; without a database, the version
// files are written in.
uint16_t file_version_of(const DATABASE* database)
{
    return database ? database->get_file_version() : CURRENT_FILE_VERSION;
}

// The record a ban's scope names in the running database: the table index
// of a competition, a nation or a continent by the scope type; none for the
// other types.
DATABASE_RECORD* scope_record(const BAN_SCOPE& scope)
{
    // Null is an ordinary answer here: without a running database, or for a scope type that names
    // no record, the caller gets no record to refer to.
    const DATABASE* database = get_database();
    if (!database)
        return nullptr;
    if (scope.scope_type == BAN_SCOPE::COMP_SCOPE)
        return record_at_message_index(database->get_comp_table(), scope.scope_id);
    if (BAN_SCOPE::names_nation(scope.scope_type))
        return record_at_message_index(database->get_nation_table(), scope.scope_id);
    if (scope.scope_type == BAN_SCOPE::CONTINENT_SCOPE)
        return record_at_message_index(database->get_continent_table(), scope.scope_id);
    return nullptr;
}

// The message's counterpart to the scope id. The type tests must match those in
// read_scope_reference: a type handled on one side only would leave the stream out of step for all
// that follows.
bool write_scope_reference(const BAN_SCOPE& scope, OUTPUT_STREAM& stream)
{
    if (scope.scope_type == BAN_SCOPE::COMP_SCOPE)
        return write_comp_reference_in_message(scope_record(scope), stream);
    if (BAN_SCOPE::names_nation(scope.scope_type))
        return write_nation_reference_in_message(scope_record(scope), stream);
    if (scope.scope_type == BAN_SCOPE::CONTINENT_SCOPE)
        return write_continent_reference_in_message(scope_record(scope), stream);
    // Other types put nothing in the stream and still succeed, so a plain-number id does not
    // travel in a message.
    return true;
}

bool read_scope_reference(uint8_t scope_type, DATABASE_RECORD*& out, INPUT_STREAM& stream)
{
    // Cleared first, so that a type without a reference leaves the caller a null record and not an
    // old pointer.
    out = nullptr;
    if (scope_type == BAN_SCOPE::COMP_SCOPE)
        return read_comp_reference_in_message(out, stream);
    if (BAN_SCOPE::names_nation(scope_type))
        return read_nation_reference_in_message(out, stream);
    if (scope_type == BAN_SCOPE::CONTINENT_SCOPE)
        return read_continent_reference_in_message(out, stream);
    return true;
}

// The head every ban begins with, in both forms: three bytes, two words
// with a byte between them, and the date.
struct BAN_HEAD {
    uint8_t ban_bytes[PLAYER_BAN::BAN_BYTE_COUNT] = { 0, 0, 0 };
    uint16_t first_word = 0;
    uint8_t fourth_byte = 0;
    uint16_t second_word = 0;
    TQ_SHORT_DATE date;

    // Starts from the ban's values, which is what the writers need; the readers build it the same
    // way and then overwrite each field from the stream.
    explicit BAN_HEAD(const PLAYER_BAN& ban)
        : first_word(ban.first_word), fourth_byte(ban.fourth_byte), second_word(ban.second_word), date(ban.date)
    {
        for (int32_t i = 0; i < PLAYER_BAN::BAN_BYTE_COUNT; ++i)
            ban_bytes[i] = ban.ban_bytes[i];
    }

    // Fills only this copy. The ban changes when store_in is called after a whole read, so a
    // stream that ends inside the head leaves the ban's own head fields as they were.
    bool read(INPUT_STREAM& stream)
    {
        for (uint8_t& byte : ban_bytes)
            if (!stream.read_byte(byte))
                return false;
        return stream.read_unsigned_short(first_word) && stream.read_byte(fourth_byte)
            && stream.read_unsigned_short(second_word) && date.read(stream);
    }

    // Must keep the order of read: the three bytes, first word, fourth byte, second word, date.
    bool write(OUTPUT_STREAM& stream) const
    {
        for (uint8_t byte : ban_bytes)
            if (!stream.write_byte(byte))
                return false;
        return stream.write_unsigned_short(first_word) && stream.write_byte(fourth_byte)
            && stream.write_unsigned_short(second_word) && date.write(stream);
    }

    void store_in(PLAYER_BAN& ban) const
    {
        for (int32_t i = 0; i < PLAYER_BAN::BAN_BYTE_COUNT; ++i)
            ban.ban_bytes[i] = ban_bytes[i];
        ban.first_word = first_word;
        ban.fourth_byte = fourth_byte;
        ban.second_word = second_word;
        ban.date = date;
    }
};

} // namespace

// [SECTION] PLAYER_EXTRA_DATA

PLAYER_EXTRA_DATA::PLAYER_EXTRA_DATA()
{
    // A new block starts with both dates equal; without a database they keep the default of the
    // date type.
    if (const DATABASE* database = get_database()) {
        first_date = database->get_current_date();
        second_date = first_date;
    }
}

template <typename FIELDS>
bool PLAYER_EXTRA_DATA::transfer_fields(FIELDS& fields)
{
    // This order is the stream layout, shared by read and write, so moving a field changes the
    // stored form. The block takes 26 bytes: 8 for the two dates, 4 + 1 + 4 + 1 + 4 + 1 for the
    // ids, seed and single bytes between them, then 2 for the squad status and 1 for the last
    // byte.
    return fields(first_date) && fields(second_date) && fields(first_id) && fields(first_byte) && fields(seed)
        && fields(second_byte) && fields(second_id) && fields(third_byte) && fields(squad_status)
        && fields(fourth_byte);
}

bool PLAYER_EXTRA_DATA::read(INPUT_STREAM& stream)
{
    // No field of the extra data depends on the file's version.
    RECORD_READER reader(stream, CURRENT_FILE_VERSION);
    return transfer_fields(reader);
}

bool PLAYER_EXTRA_DATA::write(OUTPUT_STREAM& stream) const
{
    RECORD_WRITER writer(stream);
    // The field list is a non-const member because reading fills the fields; write_fields lets
    // this const method use the same list.
    return write_fields(*this, writer);
}

// [SECTION] PLAYER_INJURY

PLAYER_INJURY::~PLAYER_INJURY() = default;

// The fixture travels in its stream form here (its own field list is the
// stored fixture's, a different layout).
template <typename FIELDS>
static bool fixture_field(FIELDS& fields, SHORT_FIXTURE& fixture, const DATABASE* mended_in)
{
    // Decided at compile time, since a reader and a writer offer different streams: only the
    // branch that fits the direction is built.
    if constexpr (FIELDS::READING)
        return fixture.read(fields.stream(), mended_in);
    else
        return fixture.write(fields.stream());
}

// Both forms put the injury before these fields and the person after them, each in its own way, so
// those two stay out of this list. A change here alters the database form and the message form
// together.
template <typename FIELDS>
bool PLAYER_INJURY::transfer_shared_fields(FIELDS& fields, const DATABASE* mended_in)
{
    if (!fixture_field(fields, fixture, mended_in) || !fields(date) || !fields(days_out) || !fields(recovery_days))
        return false;
    for (uint8_t& byte : injury_bytes)
        if (!fields(byte))
            return false;
    return true;
}

bool PLAYER_INJURY::read_from_database(INPUT_STREAM& stream, const DATABASE* database)
{
    // A file of version 260 ends the injury after its four bytes: no person is read and the
    // reference becomes null. From version 261 the person's index is taken from the stream.
    RECORD_READER reader(stream, file_version_of(database));
    return reader(injury) && transfer_shared_fields(reader, database)
        && reader.since(FIRST_VERSION_WITH_PERSON, person, STORED_REFERENCE { nullptr });
}

bool PLAYER_INJURY::write_to_database(OUTPUT_STREAM& stream) const
{
    // The writer is given no version and the person is always written, so a file read in an older
    // form is saved in the newer one.
    RECORD_WRITER writer(stream);
    return writer(injury) && write_fields(*this, [&](auto& listed) { return listed.transfer_shared_fields(writer); })
        && writer(person);
}

void PLAYER_INJURY::link_references(const DATABASE* database)
{
    // The tables are taken from the database, so without one the references stay as they were
    // read.
    if (!database)
        return;
    link_world_reference(injury, database, database->get_injury_table());
    link_people_reference(person, database, database->get_person_table());
    fixture.link_references(database);
}

bool PLAYER_INJURY::write(OUTPUT_STREAM& stream) const
{
    RECORD_WRITER writer(stream);
    // Same order as the database form, but the injury and the person go out as message references
    // in place of stored indexes.
    return write_index_or_indexed_reference(injury.get(), stream)
        && write_fields(*this, [&](auto& listed) { return listed.transfer_shared_fields(writer); })
        && write_person_reference_in_message(person.get(), stream);
}

bool PLAYER_INJURY::read(INPUT_STREAM& stream)
{
    const DATABASE* database = get_database();
    DATABASE_RECORD* read_injury = nullptr;
    // Without a running database there is no injury table to look the index up in, so null is
    // passed for it.
    if (!read_index_or_indexed_reference(read_injury, stream, database ? database->get_injury_table() : nullptr))
        return false;
    // Set before the rest is read: if a later step fails, the injury already holds the new
    // reference, so a caller must not use it as unchanged.
    injury.set(read_injury);
    RECORD_READER reader(stream, file_version_of(database));
    if (!transfer_shared_fields(reader))
        return false;
    DATABASE_RECORD* read_person = nullptr;
    if (!read_person_reference_in_message(read_person, stream))
        return false;
    person.set(read_person);
    return true;
}

TQ_SHORT_DATE PLAYER_INJURY::out_until_date() const
{
    return date.add_days(days_out);
}

TQ_SHORT_DATE PLAYER_INJURY::recovery_date() const
{
    return date.add_days(recovery_days);
}

int32_t PLAYER_INJURY::days_out_left(const TQ_SHORT_DATE& today) const
{
    // An unset day gives nothing to count from, so the full length is answered. Unlike
    // recovery_days_left, the count is not held at 0 once the day has passed.
    if (today.is_unset())
        return days_out;
    return out_until_date().days_between(today);
}

// A player past his recovery day has no days left: counting the days since
// then would make a long-healed injury look like a fresh one.
int32_t PLAYER_INJURY::recovery_days_left(const TQ_SHORT_DATE& today) const
{
    if (today.is_unset())
        return recovery_days;
    const TQ_SHORT_DATE recovered = recovery_date();
    // The recovery day itself already counts as recovered. With recovery_days of 30, a day 12 days
    // after the start gives 18, the 29th day gives 1, and the 30th and later give 0.
    if (!(today < recovered))
        return 0;
    return recovered.days_between(today);
}

// [SECTION] PLAYER_BAN

PLAYER_BAN::~PLAYER_BAN()
{
    delete fixture;
}

void PLAYER_BAN::set_fixture(SHORT_FIXTURE* new_fixture)
{
    replace_owned_part(fixture, new_fixture);
}

namespace {

// A ban's last byte and the fixture it may carry: a presence byte, then the
// fixture in the form `read` reads (the file's or the message's). A ban
// without one keeps none; a fixture that does not read whole is dropped. A
// presence byte other than 0 or 1 is noted in `database` when given.
template <typename READ>
bool read_last_byte_and_fixture(PLAYER_BAN& ban, INPUT_STREAM& stream, const DATABASE* database, READ&& read)
{
    // Shared by both forms, whose bans end alike; only the `read` callback differs, and it must
    // read from this same stream.
    uint8_t has_fixture = 0;
    if (!read_field(stream, ban.last_byte) || !stream.read_byte(has_fixture))
        return false;
    // Any byte but 0 means a fixture follows: a 7 is noted, then handled as a 1, and the next
    // write puts 1. The extra block's presence byte is treated the other way round.
    if (has_fixture > 1)
        note_mended_value(database, MENDED_VALUE::INJURY_PRESENCE_FLAG);
    if (has_fixture == 0) {
        // A ban that is read into again must lose the fixture it held before.
        ban.set_fixture(nullptr);
        return true;
    }
    // Read into a new fixture and handed over only when whole, so a failed read leaves the ban
    // with the one it had; from set_fixture on, the ban owns it.
    SHORT_FIXTURE* read_fixture = new SHORT_FIXTURE;
    if (!read(*read_fixture)) {
        delete read_fixture;
        return false;
    }
    ban.set_fixture(read_fixture);
    return true;
}

} // namespace

bool PLAYER_BAN::read_from_database(INPUT_STREAM& stream, const DATABASE* database)
{
    BAN_HEAD head(*this);
    if (!head.read(stream))
        return false;
    head.store_in(*this);
    if (!read_field(stream, scope.scope_type) || !read_field(stream, scope.scope_id))
        return false;
    // Version 243 has no such byte: taking one would swallow the last byte and shift the rest. The
    // default 255 stands in, and from 244 the byte is read.
    if (file_version_of(database) < FIRST_VERSION_WITH_SCOPE_EXTRA)
        scope.scope_extra = 255;
    else if (!read_field(stream, scope.scope_extra))
        return false;
    return read_last_byte_and_fixture(*this, stream, database,
        [&](SHORT_FIXTURE& fixture) { return fixture.read_from_database(stream, database); });
}

bool PLAYER_BAN::write_to_database(OUTPUT_STREAM& stream) const
{
    // The id comes before the extra byte here, while the message form has the extra byte first and
    // then the reference. The && chain stops at the first failed write, and the fixture is written
    // only after a presence byte of 1.
    return BAN_HEAD(*this).write(stream) && stream.write_byte(scope.scope_type) && stream.write_long(scope.scope_id)
        && stream.write_byte(scope.scope_extra) && stream.write_byte(last_byte)
        && stream.write_byte(fixture ? 1 : 0) && (!fixture || fixture->write_to_database(stream));
}

void PLAYER_BAN::link_references(const DATABASE* database)
{
    if (fixture)
        fixture->link_references(database);
}

bool PLAYER_BAN::write(OUTPUT_STREAM& stream) const
{
    return BAN_HEAD(*this).write(stream) && stream.write_byte(scope.scope_type) && stream.write_byte(scope.scope_extra)
        && write_scope_reference(scope, stream) && stream.write_byte(last_byte) && stream.write_byte(fixture ? 1 : 0)
        && (!fixture || fixture->write(stream));
}

bool PLAYER_BAN::read(INPUT_STREAM& stream)
{
    // Reset before anything can fail, so a message that breaks off early does not leave the id or
    // extra byte of an earlier scope.
    scope.scope_id = -1;
    scope.scope_extra = 255;
    BAN_HEAD head(*this);
    if (!head.read(stream))
        return false;
    head.store_in(*this);
    // The type must be read before the reference, because it decides which kind of reference
    // follows, if one does.
    DATABASE_RECORD* scope_target = nullptr;
    if (!read_field(stream, scope.scope_type) || !read_field(stream, scope.scope_extra)
        || !read_scope_reference(scope.scope_type, scope_target, stream))
        return false;
    // The message carries a record, while the ban keeps a table index, so the index is worked out
    // again from the record found here.
    scope.scope_id = message_index_of(scope_target);
    return read_last_byte_and_fixture(
        *this, stream, nullptr, [&](SHORT_FIXTURE& fixture) { return fixture.read(stream); });
}

// [SECTION] PLAYER_INJURIES_AND_BANS

PLAYER_INJURIES_AND_BANS::~PLAYER_INJURIES_AND_BANS()
{
    // The two arrays own their entries and delete them themselves; only the extra block is held by
    // a plain pointer.
    delete extra_data;
}

namespace {

// A list's count byte. No writer counts more than 127 entries, so a larger
// byte is damage: taking it for no entries would read the entries after it
// as the fields that follow the list, and the read would go on out of step.
bool read_entry_count(INPUT_STREAM& stream, int32_t& count)
{
    uint8_t count_byte = 0;
    if (!stream.read_byte(count_byte) || count_byte > uint8_t(PLAYER_INJURIES_AND_BANS::MAXIMUM_COUNT))
        return false;
    count = count_byte;
    return true;
}

// The count byte and each entry's database form; `add` takes each entry
// that read whole. False at the first failed step, the entry being read
// dropped.
template <typename ENTRY, typename ADD>
bool read_entries(INPUT_STREAM& stream, const DATABASE* database, ADD add)
{
    int32_t count = 0;
    if (!read_entry_count(stream, count))
        return false;
    for (int32_t i = count; i > 0; --i) {
        // Owned here until `add` takes it: a failed read deletes only this entry, and those
        // already added stay with the holder.
        ENTRY* entry = new ENTRY;
        if (!entry->read_from_database(stream, database)) {
            delete entry;
            return false;
        }
        add(entry);
    }
    return true;
}

template <typename ENTRY>
bool write_entries(OUTPUT_STREAM& stream, const DEL_ARRAY<ENTRY*, int8_t>& entries)
{
    // Goes through the int8_t count, which the list limit keeps within 0 to 127, so the cast does
    // not change it and read_entry_count accepts it back.
    if (!stream.write_byte(uint8_t(entries.get_count())))
        return false;
    // The index can be an int8_t only because of that limit: with 127 entries it ends at 127, the
    // type's largest value. The entries are used without a null test, which holds because the
    // reader adds only new objects and add_entry refuses null.
    for (int8_t i = 0; i < entries.get_count(); ++i)
        if (!entries.get(i)->write_to_database(stream))
            return false;
    return true;
}

template <typename ENTRY>
void link_entries(const DEL_ARRAY<ENTRY*, int8_t>& entries, const DATABASE* database)
{
    for (int8_t i = 0; i < entries.get_count(); ++i)
        entries.get(i)->link_references(database);
}

template <typename ENTRY>
ENTRY* entry_at(const DEL_ARRAY<ENTRY*, int8_t>& entries, int32_t position)
{
    // Tested at full width before the cast to int8_t: a position of 256 would otherwise narrow to
    // 0 and answer the first entry.
    if (position < 0 || position >= entries.get_count())
        return nullptr;
    return entries.get(int8_t(position));
}

// Takes the entry and answers its position; a full list refuses it with
// the warning `refusal` and answers -1.
template <typename ENTRY>
int8_t add_entry(DEL_ARRAY<ENTRY*, int8_t>& entries, ENTRY* entry, const char* refusal)
{
    // Null is refused without a warning, as nothing is lost by it.
    if (!entry)
        return -1;
    if (entries.get_count() >= PLAYER_INJURIES_AND_BANS::MAXIMUM_COUNT) {
        report_error_text(/*warning=*/true, refusal, NO_ERROR_CODE);
        return -1;
    }
    return entries.add(entry);
}

} // namespace

bool PLAYER_INJURIES_AND_BANS::read(INPUT_STREAM& stream, const DATABASE* database)
{
    injuries.clear(/*delete_elements=*/true, /*free_memory=*/true);
    bans.clear(/*delete_elements=*/true, /*free_memory=*/true);
    delete extra_data;
    // Cleared at once because several steps below can return early; a pointer left to the deleted
    // block would be deleted again by the destructor.
    extra_data = nullptr;

    // Injuries come first, as write puts them. Each learns its place as it is appended; at most
    // 127 are read, so the index stays within 0 to 126 and cannot be mistaken for NOT_LISTED, 255.
    if (!read_entries<PLAYER_INJURY>(stream, database,
            [this](PLAYER_INJURY* injury) { injury->list_index = uint8_t(injuries.add(injury)); })
        || !read_entries<PLAYER_BAN>(stream, database, [this](PLAYER_BAN* ban) { bans.add(ban); }))
        return false;
    uint8_t has_extra_data = 0;
    if (!stream.read_byte(has_extra_data))
        return false;
    // Read as absent, which a save writes as 0.
    if (has_extra_data > 1)
        note_mended_value(database, MENDED_VALUE::INJURY_PRESENCE_FLAG);
    // Only a 1 brings the block. After a 2 nothing more is taken from the stream and the holder
    // has no extra data, yet the read succeeds.
    if (has_extra_data != 1)
        return true;
    PLAYER_EXTRA_DATA* read_extra_data = new PLAYER_EXTRA_DATA;
    if (!read_extra_data->read(stream)) {
        delete read_extra_data;
        return false;
    }
    extra_data = read_extra_data;
    return true;
}

bool PLAYER_INJURIES_AND_BANS::write(OUTPUT_STREAM& stream) const
{
    // The presence byte is written even without a block, since read always expects one after the
    // bans.
    if (!write_entries(stream, injuries) || !write_entries(stream, bans) || !stream.write_byte(extra_data ? 1 : 0))
        return false;
    return !extra_data || extra_data->write(stream);
}

bool PLAYER_INJURIES_AND_BANS::link(const DATABASE* database)
{
    link_entries(injuries, database);
    link_entries(bans, database);
    return true;
}

PLAYER_INJURY* PLAYER_INJURIES_AND_BANS::injury_at(int32_t position) const
{
    return entry_at(injuries, position);
}

PLAYER_BAN* PLAYER_INJURIES_AND_BANS::ban_at(int32_t position) const
{
    return entry_at(bans, position);
}

int8_t PLAYER_INJURIES_AND_BANS::add_injury(PLAYER_INJURY* injury)
{
    const int8_t position
        = add_entry(injuries, injury, "A player holds at most 127 injuries; the new one was not added");
    // The test also guards the pointer: a null injury gets -1 from add_entry and must not be
    // touched. A refused injury keeps the list_index it had.
    if (position >= 0)
        injury->list_index = uint8_t(position);
    return position;
}

int8_t PLAYER_INJURIES_AND_BANS::add_ban(PLAYER_BAN* ban)
{
    return add_entry(bans, ban, "A player serves at most 127 bans; the new one was not added");
}

PLAYER_EXTRA_DATA* PLAYER_INJURIES_AND_BANS::get_or_create_extra_data()
{
    // A block made here stays with the holder, so the next write puts a presence byte of 1 and the
    // block's defaults even if the caller changes nothing.
    if (!extra_data)
        extra_data = new PLAYER_EXTRA_DATA;
    return extra_data;
}
