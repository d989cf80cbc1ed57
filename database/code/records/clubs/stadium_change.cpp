/*
 * Keeps a team's change of stadium: the team, three stadium references, two dates, a capacity and
 * a type. The fields are transferred for the server file only, and link_references then resolves
 * the references against the database's tables. After that the property functions give and take
 * the same eight values by code, with records travelling as message indices.
 */
#include "database/code/records/clubs/stadium_change.h"
#include "database/code/records/stored_fields.h"

#include "database/code/database.h"
#include "database/code/database_table.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/stream.h"

// Both property functions switch on these codes, so a new property needs a case in each.
static constexpr PROPERTY_CODE CODE_TEAM = four_char_code("Smot");
static constexpr PROPERTY_CODE CODE_OLD_STADIUM = four_char_code("Sold");
static constexpr PROPERTY_CODE CODE_NEW_STADIUM = four_char_code("Snew");
static constexpr PROPERTY_CODE CODE_START_DATE = four_char_code("Slea");
static constexpr PROPERTY_CODE CODE_END_DATE = four_char_code("Ssta");
static constexpr PROPERTY_CODE CODE_NEW_CAPACITY = four_char_code("Scap");
static constexpr PROPERTY_CODE CODE_CHANGE_TYPE = four_char_code("Styp");
static constexpr PROPERTY_CODE CODE_ALTERNATIVE_STADIUM = four_char_code("Salt");

STADIUM_CHANGE::STADIUM_CHANGE()
{
    // Every reference starts as none, linked or not.
    team.set(nullptr);
    old_stadium.set(nullptr);
    new_stadium.set(nullptr);
    alternative_stadium.set(nullptr);
}

template <typename FIELDS>
bool STADIUM_CHANGE::transfer_fields(FIELDS& fields)
{
    // For any other file nothing is transferred and the result is still true, so the fields keep
    // the values they had. For the server file the order here is the stored order.
    return !fields.is_server_file()
        || (fields(team) && fields(old_stadium) && fields(new_stadium) && fields(start_date) && fields(end_date)
            && fields(new_capacity) && fields(change_type) && fields(alternative_stadium));
}

template class LISTED_RECORD<STADIUM_CHANGE>;

bool STADIUM_CHANGE::link_references(const RECORD_LINKER& linker, RECORD_PARTS)
{
    DATABASE* const database = linker.database();
    const bool server = linker.is_server_file();
    // Nothing to resolve is a success, not a failure: without the server file no reference was
    // read.
    if (!database || !server)
        return true;
    link_world_reference(team, database, database->get_team_table());
    link_world_reference(old_stadium, database, database->get_stadium_table());
    link_world_reference(new_stadium, database, database->get_stadium_table());
    link_world_reference(alternative_stadium, database, database->get_stadium_table());
    return true;
}

// The index used in messages, which set_property turns back into a record with
// record_at_message_index.
static int32_t index_of_reference(const STORED_REFERENCE& reference)
{
    return message_index_of(reference.get());
}

bool STADIUM_CHANGE::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    case CODE_TEAM: value = TYPED_VALUE(index_of_reference(team)); return true;
    case CODE_OLD_STADIUM: value = TYPED_VALUE(index_of_reference(old_stadium)); return true;
    case CODE_NEW_STADIUM: value = TYPED_VALUE(index_of_reference(new_stadium)); return true;
    case CODE_ALTERNATIVE_STADIUM: value = TYPED_VALUE(index_of_reference(alternative_stadium)); return true;
    case CODE_START_DATE: value = TYPED_VALUE(TQ_DATE(start_date)); return true;
    case CODE_END_DATE: value = TYPED_VALUE(TQ_DATE(end_date)); return true;
    case CODE_NEW_CAPACITY: value = TYPED_VALUE(new_capacity); return true;
    // Sent as a char and cast back to uint8_t when set, so a type of 200 keeps its bits both ways.
    case CODE_CHANGE_TYPE: value = TYPED_VALUE(char(change_type)); return true;
    }
    // An unknown code leaves the value untouched and reports false.
    return false;
}

bool STADIUM_CHANGE::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    // The tables are null without a database. Dates, capacity and type do not use them and can be
    // set all the same.
    const DATABASE* database = get_database();
    const DATABASE_TABLE_BASE* team_table = database ? database->get_team_table() : nullptr;
    const DATABASE_TABLE_BASE* stadium_table = database ? database->get_stadium_table() : nullptr;
    switch (code) {
    case CODE_TEAM: team.set(record_at_message_index(team_table, value.as_long())); return true;
    case CODE_OLD_STADIUM: old_stadium.set(record_at_message_index(stadium_table, value.as_long())); return true;
    case CODE_NEW_STADIUM: new_stadium.set(record_at_message_index(stadium_table, value.as_long())); return true;
    case CODE_ALTERNATIVE_STADIUM:
        alternative_stadium.set(record_at_message_index(stadium_table, value.as_long()));
        return true;
    case CODE_START_DATE: set_start_date(value.as_date()); return true;
    case CODE_END_DATE: set_end_date(value.as_date()); return true;
    case CODE_NEW_CAPACITY: new_capacity = value.as_long(); return true;
    case CODE_CHANGE_TYPE: change_type = uint8_t(value.as_char()); return true;
    }
    return false;
}

void STADIUM_CHANGE::set_start_date(const TQ_SHORT_DATE& date)
{
    // Rebuilt from the day of the year and the year alone, so nothing else the given date may hold
    // is carried over.
    start_date = TQ_SHORT_DATE(date.get_day_of_year(), date.get_year());
}

void STADIUM_CHANGE::set_end_date(const TQ_SHORT_DATE& date)
{
    // Taken over in the same way as the start date; the two are not compared, so their order is up
    // to the caller.
    end_date = TQ_SHORT_DATE(date.get_day_of_year(), date.get_year());
}
