#include "database/code/references/typed_references.h"

#include "database/code/database.h"
#include "database/code/records/competitions/award.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/database_record.h"
#include "database/code/database_table.h"
#include "database/code/files/mended_values.h"
#include "database/code/records/people/light_person_kinds.h"
#include "database/code/references/message_references.h"
#include "database/code/records/world/nick_names.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_names.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/records/clubs/team_container.h"
#include "tqos/system/stream.h"
#include "tqos/text/string.h"

#include <cstdint>

// Index:
//   [SECTION] Shared steps
//   [SECTION] Awards
//   [SECTION] Competitions
//   [SECTION] Teams
//   [SECTION] Persons
//
// Who may change what: a client database mirrors the server, so a message
// of this program's own processes may file a record at the sender's index,
// update it and make a placeholder for one it lacks. A server database only
// finds. While a peer's message is read (DATABASE::is_reading_peer_input)
// the database only finds too, and a record the sender names by an id that
// no record has is refused: the record that happens to stand at the
// sender's index is never taken for another. A refusal is a warning for a
// message of this program's own processes; for a peer's it is only kept
// (DATABASE::refuse_sent_reference).

namespace {

constexpr uint16_t NO_SHORT_INDEX = 0xFFFF;
constexpr uint32_t NO_LONG_INDEX = 0xFFFFFFFF;
constexpr int32_t ANY_UNIQUE_ID = -1;
constexpr uint8_t AWARD_TYPE_WITH_DETAILS = 15;
constexpr int8_t COMP_TYPE_WITH_NAMES = 4;
constexpr uint8_t NO_TEAM_FLAG = 255;
constexpr uint8_t ID_FOLLOWS = 4;
constexpr uint8_t PERSON_NAMES_AS_TEXT = 2;
constexpr uint8_t PERSON_NAME_IDS = 3;
constexpr uint8_t PERSON_WITH_NICK_NAMES = 8;
constexpr uint8_t PERSON_IN_FULL = 16;

constexpr const char* UNKNOWN_RECORD_WARNING = "Unrecognised team in unpack routine";

// The highest table index a placeholder is filed under: the most a packed
// reference can name. A larger index is no record of any database, and
// filing under it would grow the table's arrays without bound.
constexpr int32_t MOST_SENT_INDEX = 0x7FFFFE;

// The peer-index entry at the index when it holds a record with the id (or
// any record, for ANY_UNIQUE_ID).
DATABASE_RECORD* peer_entry_with_id(const DATABASE_TABLE_BASE* table, int32_t index, int32_t unique_id)
{
    if (!table || index < 0 || index >= table->get_peer_count())
        return nullptr;
    DATABASE_RECORD* entry = table->get_peer_record(index);
    if (entry && (unique_id == ANY_UNIQUE_ID || entry->get_unique_id() == unique_id))
        return entry;
    return nullptr;
}

// The database's own record the sender means, found and not filed: the
// peer-index entry or the record at the index when its id matches, else
// the record of that id; null, refused, when no record has it.
DATABASE_RECORD* find_only(DATABASE& database, const DATABASE_TABLE_BASE* table, int32_t index, int32_t unique_id)
{
    if (!table)
        return nullptr;
    if (DATABASE_RECORD* entry = peer_entry_with_id(table, index, unique_id))
        return entry;
    if (index >= 0 && index < table->get_count())
        if (DATABASE_RECORD* at_index = table->get_record(index); at_index && at_index->get_unique_id() == unique_id)
            return at_index;
    DATABASE_RECORD* found = table->find_record_by_id(unique_id);
    if (!found)
        database.refuse_sent_reference(UNKNOWN_RECORD_WARNING);
    return found;
}

int32_t index_of(const DATABASE_RECORD* record)
{
    return record ? record->get_table_index() : -1;
}

// The table's count of records as an index limit for a sender's index.
bool inside_table(const DATABASE_TABLE_BASE* table, int32_t index)
{
    return table && index >= 0 && index < table->get_count();
}

// The head of an award's and a competition's message form: u16 index
// (65535 alone for none), u8 type, u8 whether the sender is a server. A
// client's message ends there, naming the record at its index.
struct SENT_HEAD {
    bool is_none = true;
    int32_t index = -1;
    uint8_t type = 0;
    uint8_t from_server = 0;

    // Whether the reference ends with the head: none, or a client's
    // index, whose record (`at_index`) becomes `out`.
    bool ends_here(DATABASE_RECORD*& out, DATABASE_RECORD* at_index) const
    {
        if (is_none)
            return true;
        if (from_server)
            return false;
        out = at_index;
        return true;
    }
};

// The head of a record's message form; a server's database goes on with
// the record's details.
bool write_sent_head(const DATABASE& database, const DATABASE_RECORD* record, uint8_t type, OUTPUT_STREAM& stream)
{
    return stream.write_unsigned_short(uint16_t(index_of(record))) && stream.write_byte(type)
        && stream.write_byte(database.is_server() ? 1 : 0);
}

// `out` becomes none, then the head is read.
bool read_sent_head(DATABASE_RECORD*& out, INPUT_STREAM& stream, SENT_HEAD& head)
{
    out = nullptr;
    uint16_t sent_index = 0;
    if (!stream.read_unsigned_short(sent_index))
        return false;
    if (sent_index == NO_SHORT_INDEX)
        return true;
    if (!stream.read_byte(head.type) || !stream.read_byte(head.from_server))
        return false;
    head.is_none = false;
    head.index = int16_t(sent_index);
    return true;
}

// A reference to an award or a competition: the record's 16-bit table
// index in a file, its message form (`pack_message_form`) in a message.
bool pack_short_reference(const DATABASE& database, const DATABASE_RECORD* record, OUTPUT_STREAM& stream,
    bool (*pack_message_form)(const DATABASE&, const DATABASE_RECORD*, OUTPUT_STREAM&))
{
    if (!is_file_stream(stream))
        return pack_message_form(database, record, stream);
    return write_record_reference<uint16_t>(record, stream);
}

bool unpack_short_reference(DATABASE& database, DATABASE_RECORD*& out, INPUT_STREAM& stream,
    DATABASE_TABLE_BASE* table, bool (*unpack_message_form)(DATABASE&, DATABASE_RECORD*&, INPUT_STREAM&))
{
    if (!is_file_stream(stream))
        return unpack_message_form(database, out, stream);
    return read_record_reference<uint16_t>(database, out, stream, table);
}

// The full form of a team (see below).
bool unpack_full_team(DATABASE& database, DATABASE_RECORD*& out, INPUT_STREAM& stream, bool from_file);

} // namespace

// [SECTION] Awards

bool pack_award_reference(const DATABASE& database, const DATABASE_RECORD* award, OUTPUT_STREAM& stream)
{
    return pack_short_reference(database, award, stream, pack_award);
}

bool unpack_award_reference(DATABASE& database, DATABASE_RECORD*& out, INPUT_STREAM& stream)
{
    return unpack_short_reference(database, out, stream, database.get_award_table(), unpack_award);
}

bool pack_award(const DATABASE& database, const DATABASE_RECORD* record, OUTPUT_STREAM& stream)
{
    const AWARD* award = dynamic_cast<const AWARD*>(record);
    if (!award)
        return stream.write_unsigned_short(NO_SHORT_INDEX);
    const uint8_t type = award->get_category();
    if (!write_sent_head(database, award, type, stream))
        return false;
    if (!database.is_server())
        return true;
    if (!stream.write_long(award->get_unique_id()))
        return false;
    if (type != AWARD_TYPE_WITH_DETAILS)
        return true;
    return stream.write_byte(award->get_date_rule()) && pack_comp_reference(database, award->get_competition(), stream)
        && award->get_colours().write_to_stream(stream);
}

bool unpack_award(DATABASE& database, DATABASE_RECORD*& out, INPUT_STREAM& stream)
{
    DATABASE_TABLE<AWARD>* award_table = database.get_award_table();
    SENT_HEAD head;
    if (!read_sent_head(out, stream, head))
        return false;
    if (head.ends_here(out, record_by_sender_index(award_table, head.index)))
        return out != nullptr || head.is_none;
    const int32_t index = head.index;
    const uint8_t type = head.type;
    int32_t unique_id = 0;
    if (!stream.read_long(unique_id))
        return false;
    uint8_t date_rule = 0;
    DATABASE_RECORD* competition = nullptr;
    DB_COLOUR_PAIR colours;
    if (type == AWARD_TYPE_WITH_DETAILS
        && (!stream.read_byte(date_rule) || !unpack_comp_reference(database, competition, stream)
            || !colours.read_from_stream(stream)))
        return false;
    if (index < 0)
        return false;

    if ((out = peer_entry_with_id(award_table, index, unique_id)))
        return true;
    if (database.is_server() || database.is_reading_peer_input()) {
        out = find_only(database, award_table, index, unique_id);
        return out != nullptr;
    }
    if (DATABASE_RECORD* at_index = record_by_sender_index(award_table, index);
        at_index && at_index->get_unique_id() == unique_id) {
        out = at_index;
        return true;
    }
    if (DATABASE_RECORD* found = award_table->find_record_by_id(unique_id)) {
        award_table->set_peer_record(found, index);
        out = found;
        return true;
    }
    // A placeholder for the award this database lacks.
    AWARD* award = new AWARD;
    award->set_unique_id(unique_id);
    award->set_category(type);
    if (type == AWARD_TYPE_WITH_DETAILS) {
        award->set_date_rule(date_rule);
        award->set_competition(competition);
        award->set_colours(colours);
    }
    award_table->append_record(award);
    award_table->set_peer_record(award, index);
    out = award;
    return true;
}

// [SECTION] Competitions

bool pack_comp_reference(const DATABASE& database, const DATABASE_RECORD* comp, OUTPUT_STREAM& stream)
{
    return pack_short_reference(database, comp, stream, pack_comp);
}

bool unpack_comp_reference(DATABASE& database, DATABASE_RECORD*& out, INPUT_STREAM& stream)
{
    return unpack_short_reference(database, out, stream, database.get_comp_table(), unpack_comp);
}

bool pack_comp(const DATABASE& database, const DATABASE_RECORD* record, OUTPUT_STREAM& stream)
{
    const COMP* comp = dynamic_cast<const COMP*>(record);
    if (!comp)
        return stream.write_unsigned_short(NO_SHORT_INDEX);
    const int8_t type = int8_t(comp->type);
    if (!write_sent_head(database, comp, uint8_t(type), stream))
        return false;
    if (!database.is_server())
        return true;
    if (type > 0
        && (!stream.write_long(comp->get_unique_id()) || !write_record_index_and_id<uint16_t>(comp->get_nation(), stream)
            || !write_record_index_and_id<uint8_t>(comp->get_continent(), stream)
            || !stream.write_byte(uint8_t(comp->group_number))))
        return false;
    if (type == COMP_TYPE_WITH_NAMES)
        return comp->get_name().write_to_stream(stream) && comp->get_short_name().write_to_stream(stream);
    if (type == 0)
        return stream.write_long(comp->get_unique_id());
    return true;
}

bool unpack_comp(DATABASE& database, DATABASE_RECORD*& out, INPUT_STREAM& stream)
{
    DATABASE_TABLE<COMP>* comp_table = database.get_comp_table();
    SENT_HEAD head;
    if (!read_sent_head(out, stream, head))
        return false;
    if (head.ends_here(out, record_by_sender_index(comp_table, head.index)))
        return out != nullptr || head.is_none;
    const int32_t index = head.index;
    const uint8_t type_byte = head.type;
    const int8_t type = int8_t(type_byte);
    int32_t unique_id = ANY_UNIQUE_ID;
    DATABASE_RECORD* nation = nullptr;
    DATABASE_RECORD* continent = nullptr;
    uint8_t group_byte = 0;
    STRING name;
    STRING short_name;
    if (type > 0
        && (!stream.read_long(unique_id)
            || !read_record_reference<uint16_t>(database, nation, stream, database.get_nation_table())
            || !read_record_reference<uint8_t>(database, continent, stream, database.get_continent_table())
            || !stream.read_byte(group_byte)))
        return false;
    if (type == COMP_TYPE_WITH_NAMES && (!name.read_from_stream(stream) || !short_name.read_from_stream(stream)))
        return false;
    if (type == 0 && !stream.read_long(unique_id))
        return false;
    if (index < 0)
        return false;

    if ((out = peer_entry_with_id(comp_table, index, unique_id)))
        return true;
    const bool peer_input = database.is_reading_peer_input();
    out = record_by_sender_index(comp_table, index);
    if (unique_id == ANY_UNIQUE_ID || (out && out->get_unique_id() == unique_id)) {
        if (!database.is_server() && !peer_input && inside_table(comp_table, index))
            comp_table->set_peer_record(out, index);
        return true;
    }
    out = nullptr;
    if (peer_input) {
        out = find_only(database, comp_table, index, unique_id);
        return out != nullptr;
    }
    COMP* comp = record_as<COMP>(comp_table->find_record_by_id(unique_id));
    const bool made = !comp;
    if (made) {
        if (database.is_server()) {
            database.refuse_sent_reference(UNKNOWN_RECORD_WARNING);
            return false;
        }
        // A placeholder for the competition this database lacks.
        comp = new COMP;
        comp->set_unique_id(unique_id);
    }
    comp->type = type_byte;
    if (type > 0) {
        comp->set_nation(nation);
        comp->set_continent(continent);
        comp->group_number = int8_t(group_byte);
    } else if (made) {
        comp->set_nation(nullptr);
        comp->set_continent(nullptr);
    }
    if (type == COMP_TYPE_WITH_NAMES) {
        comp->set_name(name, comp->get_name_gender());
        comp->set_short_name(short_name, comp->get_short_name_gender());
    }
    if (made)
        comp_table->append_record(comp);
    if (!database.is_server())
        comp_table->set_peer_record(comp, index);
    out = comp;
    return true;
}

// [SECTION] Teams

bool pack_team_reference(const DATABASE_RECORD* team, OUTPUT_STREAM& stream, uint8_t kind, bool with_flag)
{
    if (!is_file_stream(stream))
        return pack_team(team, stream, with_flag);
    if (!stream.write_byte(kind))
        return false;
    if (kind == 2)
        return pack_team(team, stream, /*with_flag=*/false);
    if (!team)
        return stream.write_unsigned_long(NO_LONG_INDEX);
    if (!stream.write_unsigned_long(uint32_t(index_of(team))))
        return false;
    return kind != 1 || stream.write_long(team->get_unique_id());
}

bool unpack_team_reference(DATABASE& database, DATABASE_RECORD*& out, INPUT_STREAM& stream)
{
    DATABASE_TABLE<TEAM_BASE>* team_table = database.get_team_table();
    if (!is_file_stream(stream))
        return unpack_team(database, out, stream);
    out = nullptr;
    uint8_t kind = 0;
    if (!stream.read_byte(kind))
        return false;
    // Every file writer writes the plain index (kind 0): any other kind is
    // taken for the team it names and saved as that team's plain index.
    if (kind != 0)
        database.note_mended_value(MENDED_VALUE::TEAM_REFERENCE_KIND);
    if (kind == 2)
        return unpack_full_team(database, out, stream, /*from_file=*/true);
    uint32_t index = 0;
    if (!stream.read_unsigned_long(index))
        return false;
    if (index == NO_LONG_INDEX)
        return true;
    if (kind == 1) {
        int32_t unique_id = 0;
        if (!stream.read_long(unique_id))
            return false;
        DATABASE_RECORD* at_index = inside_table(team_table, int32_t(index)) ? team_table->get_record(int32_t(index))
                                                                          : nullptr;
        if (!at_index || at_index->get_unique_id() != unique_id) {
            out = team_table->find_record_by_id(unique_id);
            return out != nullptr;
        }
    }
    if (!inside_table(team_table, int32_t(index)))
        return false;
    out = team_table->get_record(int32_t(index));
    return true;
}

bool pack_team(const DATABASE_RECORD* record, OUTPUT_STREAM& stream, bool with_flag)
{
    const TEAM_BASE* team = dynamic_cast<const TEAM_BASE*>(record);
    if (!team)
        return stream.write_unsigned_long(NO_LONG_INDEX);
    uint8_t flag = NO_TEAM_FLAG;
    if (with_flag) {
        if (const TEAM* full_team = dynamic_cast<const TEAM*>(team))
            flag = full_team->check_manager_eligibility(/*skip_availability=*/false) ? 1 : 0;
        else
            flag = team->transient_flag;
    }
    const bool of_club = team->container_kind == 0;
    if (!stream.write_unsigned_long(uint32_t(index_of(team))) || !stream.write_long(team->get_unique_id())
        || !stream.write_byte(uint8_t(team->team_type)) || !stream.write_byte(flag)
        || !stream.write_byte(of_club ? PACKED_TEAM_HEAD::CLUB_CONTAINER : team->container_kind))
        return false;
    if (of_club)
        return write_record_index_and_id<uint32_t>(team->get_container(), stream);
    return write_record_reference<uint16_t>(team->get_container(), stream);
}

bool PACKED_TEAM_HEAD::read(INPUT_STREAM& stream)
{
    if (!stream.read_unsigned_long(index))
        return false;
    return index == NO_LONG_INDEX
        || (stream.read_long(unique_id) && stream.read_byte(type) && stream.read_byte(flag)
            && stream.read_byte(container_kind));
}

PACKED_TEAM_HEAD::CONTAINER_FORM PACKED_TEAM_HEAD::container_form() const
{
    if (container_kind == 0)
        return CONTAINER_FORM::CLUB_REFERENCE;
    if (container_kind == CLUB_CONTAINER)
        return CONTAINER_FORM::CLUB_INDEX_AND_ID;
    return CONTAINER_FORM::NATION_REFERENCE;
}

namespace {

// The full form of a team; `from_file` for a file's kind 2, which names a
// team of the file's own table: it is only looked up, by its index and
// id or else by its id, as kind 1 is, and neither made (a placeholder
// would be saved as a team of its own) nor changed by the reference.
bool unpack_full_team(DATABASE& database, DATABASE_RECORD*& out, INPUT_STREAM& stream, bool from_file)
{
    DATABASE_TABLE<TEAM_BASE>* team_table = database.get_team_table();
    DATABASE_TABLE<CLUB>* club_table = database.get_club_table();
    out = nullptr;
    PACKED_TEAM_HEAD head;
    if (!head.read(stream))
        return false;
    if (head.index == NO_LONG_INDEX)
        return true;
    const int32_t unique_id = head.unique_id;
    const uint8_t type_byte = head.type;
    const uint8_t flag = head.flag;
    DATABASE_RECORD* container = nullptr;
    bool container_read = false;
    switch (head.container_form()) {
    case PACKED_TEAM_HEAD::CONTAINER_FORM::CLUB_REFERENCE:
        container_read = read_record_reference<uint32_t>(database, container, stream, club_table);
        break;
    case PACKED_TEAM_HEAD::CONTAINER_FORM::CLUB_INDEX_AND_ID:
        container_read = unpack_record_by_index_and_id<uint32_t>(database, container, stream, club_table);
        break;
    case PACKED_TEAM_HEAD::CONTAINER_FORM::NATION_REFERENCE:
        container_read = read_record_reference<uint16_t>(database, container, stream, database.get_nation_table());
        break;
    }
    const int32_t index = int32_t(head.index);
    if (!container_read || index < 0)
        return false;
    if (from_file) {
        TEAM_BASE* at_index = inside_table(team_table, index) ? team_table->get(index) : nullptr;
        out = at_index && at_index->get_unique_id() == unique_id ? at_index : team_table->find_record_by_id(unique_id);
        return out != nullptr;
    }

    const bool peer_input = database.is_reading_peer_input();
    auto take_flag = [&](DATABASE_RECORD* record) {
        if (flag != NO_TEAM_FLAG && !peer_input)
            record_as<TEAM_BASE>(record)->transient_flag = flag != 0 ? 1 : 0;
    };
    if (DATABASE_RECORD* entry = peer_entry_with_id(team_table, index, unique_id)) {
        take_flag(entry);
        out = entry;
        return true;
    }
    if (database.is_server() || peer_input) {
        out = find_only(database, team_table, index, unique_id);
        if (!out)
            return false;
        take_flag(out);
        return true;
    }
    TEAM_BASE* at_index = inside_table(team_table, index) ? team_table->get(index) : nullptr;
    TEAM_CONTAINER* holder = dynamic_cast<TEAM_CONTAINER*>(container);
    if (at_index && at_index->get_unique_id() == unique_id) {
        at_index->team_type = int8_t(type_byte);
        at_index->set_container(holder);
        take_flag(at_index);
        out = at_index;
        return true;
    }
    if (index > MOST_SENT_INDEX)
        return false;
    // A placeholder for the team this database lacks.
    TEAM_BASE* team = new TEAM_BASE(int8_t(type_byte), holder, 1);
    team->set_unique_id(unique_id);
    take_flag(team);
    team_table->append_record(team);
    team_table->set_peer_record(team, index);
    out = team;
    return true;
}

} // namespace

bool unpack_team(DATABASE& database, DATABASE_RECORD*& out, INPUT_STREAM& stream)
{
    return unpack_full_team(database, out, stream, /*from_file=*/false);
}

// [SECTION] Persons

namespace {

STRING name_text(const PERSON_NAME* name)
{
    return name ? name->get_name() : STRING();
}

uint32_t name_index(const PERSON_NAME* name, bool by_unique_id)
{
    if (!name)
        return NO_LONG_INDEX;
    return uint32_t(by_unique_id ? name->get_unique_id() : name->get_table_index());
}

// The index of the name record of a unique id in its table, -1 for none.
int32_t name_index_of_id(const DATABASE_TABLE_BASE* table, int32_t unique_id)
{
    const DATABASE_RECORD* name = table ? table->find_record_by_id(unique_id) : nullptr;
    return name ? name->get_table_index() : -1;
}

// Reads and drops a nick-name list: u8 count, then per entry its text and
// u32 key (a count of 128 or more has no entries).
bool read_nick_names(INPUT_STREAM& stream, NICK_NAME_ARRAY& list)
{
    return list.read(stream);
}

} // namespace

bool pack_person_reference(const DATABASE& database, const DATABASE_RECORD* record, OUTPUT_STREAM& stream, uint8_t kind)
{
    const bool server_message = !is_file_stream(stream) && database.is_server();
    if (server_message && kind == 0)
        kind = PERSON_IN_FULL;
    PERSON* person = const_cast<PERSON*>(dynamic_cast<const PERSON*>(record));
    if (!person)
        return stream.write_unsigned_long(NO_LONG_INDEX) && stream.write_byte(kind);
    if (server_message && person->as_human_non_player() && kind != PERSON_WITH_NICK_NAMES && kind != PERSON_IN_FULL)
        kind = PERSON_NAMES_AS_TEXT;
    if (!stream.write_unsigned_long(uint32_t(index_of(person))))
        return false;
    if (kind == 0)
        return stream.write_byte(0);
    if (!stream.write_byte(uint8_t(kind | ID_FOLLOWS)) || !stream.write_long(person->get_unique_id()))
        return false;
    const PERSON_NAME* first = person->get_first_name();
    const PERSON_NAME* second = person->get_second_name();
    const PERSON_NAME* common = person->get_common_name();
    if (kind == PERSON_NAMES_AS_TEXT || kind == PERSON_WITH_NICK_NAMES || kind == PERSON_IN_FULL) {
        if (!name_text(first).write_to_stream(stream) || !name_text(second).write_to_stream(stream)
            || !name_text(common).write_to_stream(stream))
            return false;
        if (kind != PERSON_NAMES_AS_TEXT) {
            const NICK_NAME_ARRAY* nick_names = person->get_nick_names();
            if (nick_names ? !nick_names->write(stream) : !stream.write_byte(0))
                return false;
        }
        return kind != PERSON_IN_FULL || stream.write_byte(0);
    }
    const bool by_unique_id = kind == PERSON_NAME_IDS;
    if (!stream.write_unsigned_long(name_index(first, by_unique_id))
        || !stream.write_unsigned_long(name_index(second, by_unique_id)) || !stream.write_byte(common ? 1 : 0))
        return false;
    return !common || stream.write_unsigned_long(name_index(common, by_unique_id));
}

bool unpack_person_reference(DATABASE& database, DATABASE_RECORD*& out, INPUT_STREAM& stream)
{
    DATABASE_TABLE<PERSON>* person_table = database.get_person_table();
    out = nullptr;
    uint32_t sent_index = 0;
    uint8_t kind = 0;
    if (!stream.read_unsigned_long(sent_index) || !stream.read_byte(kind))
        return false;
    if (sent_index == NO_LONG_INDEX)
        return true;
    const int32_t index = int32_t(sent_index);
    const bool from_file = is_file_stream(stream);
    if (kind == 0) {
        if (inside_table(person_table, index)) {
            out = person_table->get_record(index);
            return true;
        }
        // A file may name a person the reduced loading left out; a message
        // naming an index this database cannot hold is refused.
        if (!from_file)
            database.refuse_sent_reference(UNKNOWN_RECORD_WARNING);
        return from_file;
    }
    int32_t unique_id = ANY_UNIQUE_ID;
    const bool has_id = (kind & ID_FOLLOWS) != 0;
    if (has_id) {
        if (!stream.read_long(unique_id))
            return false;
        kind = uint8_t(kind - ID_FOLLOWS);
    }
    const bool may_change
        = !database.is_server() && !database.is_reading_peer_input() && index >= 0 && index <= MOST_SENT_INDEX;
    uint8_t last_byte = 1;
    if (kind == PERSON_NAMES_AS_TEXT || kind == PERSON_WITH_NICK_NAMES || kind == PERSON_IN_FULL) {
        STRING first;
        STRING second;
        STRING common;
        NICK_NAME_ARRAY nick_names;
        if (!first.read_from_stream(stream) || !second.read_from_stream(stream) || !common.read_from_stream(stream))
            return false;
        if (kind != PERSON_NAMES_AS_TEXT && !read_nick_names(stream, nick_names))
            return false;
        if (kind == PERSON_IN_FULL && !stream.read_byte(last_byte))
            return false;
        if (may_change) {
            PERSON* held = inside_table(person_table, index) ? person_table->get(index) : nullptr;
            if (CLIENT_PERSON* client = held ? held->as_client_person() : nullptr) {
                client->set_names_from_text(first, second, common, &nick_names);
                client->set_unique_id(unique_id);
                person_table->note_unique_ids_changed();
            } else if (!held) {
                CLIENT_PERSON* made = new CLIENT_PERSON(0, first, second, common, &nick_names);
                made->set_unique_id(unique_id);
                person_table->put_record_at(made, index, /*delete_replaced=*/false);
            }
        }
    } else {
        int32_t name_indices[3] = { -1, -1, -1 };
        uint8_t has_common = 0;
        uint32_t first_value = 0;
        uint32_t second_value = 0;
        uint32_t common_value = NO_LONG_INDEX;
        if (!stream.read_unsigned_long(first_value) || !stream.read_unsigned_long(second_value)
            || !stream.read_byte(has_common) || (has_common && !stream.read_unsigned_long(common_value)))
            return false;
        if (kind == PERSON_NAME_IDS) {
            name_indices[0] = name_index_of_id(database.get_first_name_table(), int32_t(first_value));
            name_indices[1] = name_index_of_id(database.get_second_name_table(), int32_t(second_value));
            name_indices[2]
                = has_common ? name_index_of_id(database.get_common_name_table(), int32_t(common_value)) : -1;
        } else {
            name_indices[0] = int32_t(first_value);
            name_indices[1] = int32_t(second_value);
            name_indices[2] = has_common ? int32_t(common_value) : -1;
        }
        if (may_change) {
            PERSON* held = inside_table(person_table, index) ? person_table->get(index) : nullptr;
            if (CLIENT_PERSON* client = held ? held->as_client_person() : nullptr) {
                client->set_names_by_index(name_indices[0], name_indices[1], name_indices[2]);
                client->set_unique_id(unique_id);
                person_table->note_unique_ids_changed();
            } else if (!held) {
                CLIENT_PERSON* made = new CLIENT_PERSON(0, name_indices[0], name_indices[1], name_indices[2]);
                made->set_unique_id(unique_id);
                person_table->put_record_at(made, index, /*delete_replaced=*/false);
            }
        }
    }
    if (!inside_table(person_table, index)) {
        if (!from_file)
            database.refuse_sent_reference(UNKNOWN_RECORD_WARNING);
        return false;
    }
    out = person_table->get_record(index);
    // A message names its person by id as well: the record at the index
    // answers only when it is that person.
    if (out && has_id && !from_file && out->get_unique_id() != unique_id) {
        out = find_only(database, person_table, index, unique_id);
        if (!out)
            return false;
    }
    if (!out)
        return false;
    if (!database.is_reading_peer_input()) {
        PERSON* person = record_as<PERSON>(out);
        person->set_flags(last_byte == 0 ? uint16_t(person->get_flags() | 1u) : uint16_t(person->get_flags() & ~1u));
    }
    return true;
}
