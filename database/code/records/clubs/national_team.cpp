#include "database/code/records/clubs/national_team.h"

#include "database/code/database.h"
#include "tqos/system/stream.h"

NATIONAL_TEAM::NATIONAL_TEAM() = default;

NATIONAL_TEAM::~NATIONAL_TEAM()
{
    replacements.clear(false, true);
}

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

bool NATIONAL_TEAM::read_from_database(INPUT_STREAM* stream, bool read_bases, DATABASE* database,
    int32_t table_value, int32_t table_position, bool server)
{
    if (!stream || !database)
        return false;
    RECORD_READER reader(*stream, database->get_file_version(), server ? RECORD_FILE::SERVER : RECORD_FILE::MAIN);
    if (!transfer_fields(reader))
        return false;
    if (!read_bases)
        return true;
    if (!TEAM::read_from_database(stream, false, database, table_value, table_position, server))
        return false;
    return TEAM_BASE::read_from_database(stream, false, database, table_value, table_position, server);
}

bool NATIONAL_TEAM::link_references(bool with_bases, DATABASE* database, bool server)
{
    if (!with_bases)
        return true;
    const bool team_linked = TEAM::link_references(false, database, server);
    const bool base_linked = TEAM_BASE::link_references(false, database, server);
    return team_linked && base_linked;
}

bool NATIONAL_TEAM::write_to_database(OUTPUT_STREAM* stream, bool with_class_byte, bool server) const
{
    if (!stream)
        return false;
    if (!stream->write_byte(NATIONAL_TEAM_CLASS_BYTE))
        return false;
    RECORD_WRITER writer(*stream, server ? RECORD_FILE::SERVER : RECORD_FILE::MAIN);
    if (!write_fields(*this, writer))
        return false;
    if (!with_class_byte)
        return true;
    return TEAM::write_to_database(stream, false, server) && TEAM_BASE::write_to_database(stream, false, server);
}

uint8_t NATIONAL_TEAM::get_timed_flag()
{
    if (timed_flag == 0)
        return 0;
    const DATABASE* database = get_database();
    if (!database)
        return timed_flag;
    const TQ_DATE& today = database->get_current_date();
    const uint16_t today_year = today.get_year();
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
    entry.person_index = uint32_t(person->get_table_index());
    entry.value = 0xFFFFFFFF;
    entry.flag = 0;
    replacements.add(entry);
}

TEAM_BASE* create_team_record(int32_t class_byte)
{
    switch (class_byte) {
    case TEAM_BASE_CLASS_BYTE: return new TEAM_BASE;
    case TEAM_CLASS_BYTE: return new TEAM;
    case NATIONAL_TEAM_CLASS_BYTE: return new NATIONAL_TEAM;
    default: return nullptr;
    }
}
