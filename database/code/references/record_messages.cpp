#include "database/code/references/record_messages.h"

#include "database/code/database.h"
#include "database/code/database_record.h"
#include "database/code/references/database_record_reference.h"
#include "database/code/database_table.h"
#include "database/code/references/message_references.h"
#include "database/code/references/typed_references.h"
#include "database/code/records/world/continent.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/record_types.h"
#include "tqos/system/process_message.h"
#include "tqos/system/stream.h"
#include "tqos/text/date.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

// The record messages of the database process: code 0 carries records,
// code 1 asks for records by packed reference and is answered with a
// code-0 message, 'GDAT' applies two fixed changes tied to the date.
//
// Trust: a message's sender machine is this program (65535) for the
// program's own processes; the network layer stamps every frame it
// receives with the connection it came on, so a peer cannot pass for this
// program. What a peer sends may find records; it never creates, files or
// changes one, and a reference it names that is refused raises no box
// (DATABASE::refuse_sent_reference keeps the reason instead).

// The record-message list, declared in the header.
TQ_STEP_ARRAY_LEVELS(, int32_t, 500, DATABASE_RECORD*);

namespace {

constexpr uint8_t END_OF_RECORDS = 255;

bool is_from_this_program(const TQOS_MSG& message)
{
    return message.get_source().get_machine() == NETWORK_ADDRESS::THIS_PROGRAM;
}

// Marks the database as reading a peer's input for as long as it lives.
class PEER_INPUT_SCOPE {
public:
    PEER_INPUT_SCOPE(DATABASE& database, bool from_peer) : database(database), before(database.is_reading_peer_input())
    {
        database.set_reading_peer_input(before || from_peer);
    }
    ~PEER_INPUT_SCOPE() { database.set_reading_peer_input(before); }
    PEER_INPUT_SCOPE(const PEER_INPUT_SCOPE&) = delete;
    PEER_INPUT_SCOPE& operator=(const PEER_INPUT_SCOPE&) = delete;

private:
    DATABASE& database;
    bool before;
};

// The codes of records that a message names by their code alone: the
// receiver has nothing to look up for them.
bool carries_nothing(int32_t code)
{
    switch (code) {
    case RECORD_TYPE_CITY:
    case RECORD_TYPE_CONTINENT:
    case RECORD_TYPE_INJURY:
    case RECORD_TYPE_MEDIA_SOURCE:
    case RECORD_TYPE_LANGUAGE:
    case RECORD_TYPE_NATION:
    case RECORD_TYPE_FIRST_NAME:
    case RECORD_TYPE_SECOND_NAME:
    case RECORD_TYPE_COMMON_NAME:
    case RECORD_TYPE_REGION:
    case RECORD_TYPE_SPONSOR:
    case RECORD_TYPE_STADIUM:
    case RECORD_TYPE_STAGE_NAME:
    case RECORD_TYPE_GAME:
    case RECORD_TYPE_APPLICATION:
        return true;
    default:
        return false;
    }
}

// The dates of the two fixes: 1 April 2004 (months count from 0) and the
// first day of 2006.
constexpr int32_t GROUP_FIX_DAY = 1;
constexpr int32_t GROUP_FIX_MONTH = 3;
constexpr uint16_t YEAR_OF_GROUP_FIX = 2004;
constexpr uint16_t YEAR_OF_CONTINENT_FIX = 2006;
constexpr int32_t GROUP_FIX_NATION_IDS[] = { 762, 763, 766, 773, 777, 779, 782, 787, 794, 795 };
constexpr uint8_t FULL_GROUP_MEMBERSHIP = 2;
constexpr int32_t MOVED_NATION_ID = 1435;
constexpr int32_t NEW_CONTINENT_ID = 2;

} // namespace

bool pack_record_reference(const DATABASE& database, const DATABASE_RECORD* record, OUTPUT_STREAM& stream)
{
    if (!record)
        return stream.write_byte(END_OF_RECORDS);
    const int32_t code = record->get_record_type();
    if (!stream.write_byte(uint8_t(code)))
        return false;
    if (carries_nothing(code))
        return true;
    switch (code) {
    case RECORD_TYPE_AWARD:
        return pack_award_reference(database, record, stream);
    case RECORD_TYPE_PERSON:
        return pack_person_reference(database, record, stream, 0);
    case RECORD_TYPE_CLUB:
        return write_record_reference<uint32_t>(record, stream);
    case RECORD_TYPE_TEAM:
        return pack_team_reference(record, stream, /*kind=*/0, /*with_flag=*/false);
    case RECORD_TYPE_COMP:
        return pack_comp_reference(database, record, stream);
    case RECORD_TYPE_FIXTURE:
        // A fixture has no stream form of its own here: the marker byte
        // goes out and the record cannot be written.
        (void)stream.write_byte(0);
        return false;
    default:
        return false;
    }
}

bool receive_records(DATABASE& database, DATABASE_RECORD*& out, INPUT_STREAM& stream)
{
    uint8_t code = 0;
    if (!stream.read_byte(code) || code == END_OF_RECORDS || code >= RECORD_TYPE_COUNT)
        return false;
    if (carries_nothing(code))
        return true;
    switch (code) {
    case RECORD_TYPE_AWARD:
        return unpack_award_reference(database, out, stream);
    case RECORD_TYPE_PERSON:
        return unpack_person_reference(database, out, stream);
    case RECORD_TYPE_CLUB:
        return read_record_reference<uint32_t>(database, out, stream, database.get_club_table());
    case RECORD_TYPE_TEAM:
        return unpack_team_reference(database, out, stream);
    case RECORD_TYPE_COMP:
        return unpack_comp_reference(database, out, stream);
    case RECORD_TYPE_FIXTURE: {
        // No fixture can be made from a stream here.
        uint8_t marker = 0;
        (void)stream.read_byte(marker);
        return false;
    }
    default:
        return false;
    }
}

bool build_record_message(
    const DATABASE& database, uint16_t connection, RECORD_MESSAGE_LIST& records, TQOS_MSG& message)
{
    // Sorted by address, so that a record named twice goes out once.
    std::vector<DATABASE_RECORD*> sorted;
    sorted.reserve(size_t(records.get_count()));
    for (int32_t i = 0; i < records.get_count(); ++i)
        sorted.push_back(records.get(i));
    std::sort(sorted.begin(), sorted.end(), std::less<DATABASE_RECORD*>());

    message.clear();
    message.set_code(DATABASE::CODE_RECORDS);
    message.set_source(NETWORK_ADDRESS(uint32_t(DATABASE::PROCESS_ID), NETWORK_ADDRESS::THIS_PROGRAM));
    message.set_destination(NETWORK_ADDRESS(uint32_t(DATABASE::PROCESS_ID), connection));
    const DATABASE_RECORD* previous = nullptr;
    for (const DATABASE_RECORD* record : sorted) {
        if (!record || record == previous)
            continue;
        previous = record;
        if (!pack_record_reference(database, record, message))
            return false;
    }
    return message.write_byte(END_OF_RECORDS);
}

bool send_records(const DATABASE& database, uint16_t connection, RECORD_MESSAGE_LIST& records)
{
    if (records.get_count() == 0 || connection == NETWORK_ADDRESS::THIS_PROGRAM)
        return true;
    TQOS_MSG message;
    if (!build_record_message(database, connection, records, message))
        return false;
    message.send();
    return true;
}

void receive_record_message(DATABASE& database, TQOS_MSG& message)
{
    PEER_INPUT_SCOPE scope(database, !is_from_this_program(message));
    // The records are not kept: receiving them files them.
    DATABASE_RECORD* record = nullptr;
    while (receive_records(database, record, message) && record) { }
}

void collect_requested_records(const DATABASE& database, TQOS_MSG& message, RECORD_MESSAGE_LIST& found)
{
    for (;;) {
        DATABASE_RECORD_REFERENCE reference;
        if (!reference.read_from_stream(message))
            break;
        if (reference.get_record_type_byte() == 255
            || uint32_t(reference.get_index()) == DATABASE_RECORD_REFERENCE::INDEX_MASK)
            break;
        if (DATABASE_RECORD* record = find_by_packed_id(database, reference))
            found.add(record);
    }
}

void request_referenced_records(const DATABASE& database, TQOS_MSG& message)
{
    RECORD_MESSAGE_LIST found;
    collect_requested_records(database, message, found);
    if (found.get_count() > 0)
        send_records(database, message.get_source().get_machine(), found);
}

void apply_date_fixes(DATABASE& database, TQOS_MSG& message)
{
    DATABASE_TABLE<NATION>* nation_table = database.get_nation_table();
    DATABASE_TABLE<CONTINENT>* continent_table = database.get_continent_table();
    // The fixes change data: only this program's own processes ask for them.
    if (!is_from_this_program(message) || !nation_table)
        return;
    const TQ_DATE& today = database.get_current_date();
    const TQ_SHORT_DATE group_fix_day(GROUP_FIX_DAY, GROUP_FIX_MONTH, YEAR_OF_GROUP_FIX, 0);
    if (database.is_server() && today.get_day_of_year() == group_fix_day.get_day_of_year()
        && today.get_year() == YEAR_OF_GROUP_FIX && today.get_time() == 0)
        for (int32_t id : GROUP_FIX_NATION_IDS)
            if (NATION* nation = nation_table->find(id))
                nation->set_group_membership(FULL_GROUP_MEMBERSHIP);
    if (today.get_day_of_year() == 0 && today.get_year() == YEAR_OF_CONTINENT_FIX)
        if (NATION* nation = nation_table->find(MOVED_NATION_ID))
            nation->set_continent(continent_table ? continent_table->find(NEW_CONTINENT_ID) : nullptr);
}
