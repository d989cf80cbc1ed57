/*
 * Stores a national team as its own fields followed by the parts of TEAM and TEAM_BASE, and keeps
 * its timed flag and replacement list. Reading and writing must keep that same order. The factory
 * at the end picks the record type from a class byte.
 */
#include "database/code/records/clubs/national_team.h"
#include "database/code/records/stored_fields.h"

#include "database/code/database.h"
#include "tqos/system/stream.h"

// In a file other than the server file the team has no fields of its own, and that counts as
// success. Otherwise the chain stops at the first field that fails.
template <typename FIELDS>
bool NATIONAL_TEAM::transfer_fields(FIELDS& fields)
{
    // The list holds at most 127 entries.
    return !fields.is_server_file()
        || (fields(first_date) && fields(flag_expiry_date) && fields(byte_1) && fields(byte_2) && fields(timed_flag)
            && fields(byte_4) && fields(byte_5)
            && fields.template list<uint8_t>(replacements, 127,
                [](auto& entry_fields, NATIONAL_TEAM_REPLACEMENT& entry) {
                    return entry_fields(entry.person_index) && entry_fields(entry.value) && entry_fields(entry.flag);
                }));
}

bool NATIONAL_TEAM::read_from_database(RECORD_READER& reader, RECORD_PARTS parts)
{
    // Starts directly with the fields, so the class byte must already have been taken from the
    // stream.
    if (!transfer_fields(reader))
        return false;
    if (parts == RECORD_PARTS::OWN)
        return true;
    return TEAM::read_from_database(reader, RECORD_PARTS::OWN) && TEAM_BASE::read_from_database(reader, RECORD_PARTS::OWN);
}

bool NATIONAL_TEAM::link_references(const RECORD_LINKER& linker, RECORD_PARTS parts)
{
    const bool with_bases = parts == RECORD_PARTS::WHOLE;
    if (!with_bases)
        return true;
    // Both bases are linked before the results are combined, so a failure in TEAM does not leave
    // TEAM_BASE unlinked.
    const bool team_linked = TEAM::link_references(linker, RECORD_PARTS::OWN);
    const bool base_linked = TEAM_BASE::link_references(linker, RECORD_PARTS::OWN);
    return team_linked && base_linked;
}

bool NATIONAL_TEAM::write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const
{
    if (!writer.stream().write_byte(NATIONAL_TEAM_CLASS_BYTE) || !write_fields(*this, writer))
        return false;
    if (class_byte == CLASS_BYTE_USE::OMITTED)
        return true;
    return TEAM::write_to_database(writer, CLASS_BYTE_USE::OMITTED)
        && TEAM_BASE::write_to_database(writer, CLASS_BYTE_USE::OMITTED);
}

// Asking can change the record: once the expiry date has passed, the stored flag itself is
// cleared.
uint8_t NATIONAL_TEAM::get_timed_flag()
{
    if (timed_flag == 0)
        return 0;
    const DATABASE* database = get_database();
    if (!database)
        return timed_flag;
    const TQ_DATE& today = database->get_current_date();
    const uint16_t today_year = today.get_year();
    // The day of the year is compared only within one year. With expiry on day 200, the flag still
    // holds on day 200 and falls on day 201 or in any later year.
    if (flag_expiry_date.get_year() < today_year)
        timed_flag = 0;
    else if (flag_expiry_date.get_year() == today_year
        && today.get_day_of_year() > flag_expiry_date.get_day_of_year())
        timed_flag = 0;
    return timed_flag;
}

void NATIONAL_TEAM::add_replacement(const DATABASE_RECORD* person)
{
    if (!person)
        return;
    NATIONAL_TEAM_REPLACEMENT entry;
    // The entry keeps the table index, not a pointer to the person.
    entry.person_index = uint32_t(person->get_table_index());
    entry.value = 0xFFFFFFFF;
    entry.flag = 0;
    replacements.add(entry);
}

// The caller receives a new record to own, or null for an unknown class byte.
TEAM_BASE* create_team_record(int32_t class_byte)
{
    switch (class_byte) {
    case TEAM_BASE_CLASS_BYTE: return new TEAM_BASE;
    case TEAM_CLASS_BYTE: return new TEAM;
    case NATIONAL_TEAM_CLASS_BYTE: return new NATIONAL_TEAM;
    default: return nullptr;
    }
}
