/*
 * Implements three kinds of person that hold little data of their own. CLIENT_PERSON keeps three
 * name pointers and one flag saying whether the names belong to it or to the database's name
 * tables; both setters and the destructor go through the same clean-up, which relies on that flag.
 * VIRTUAL_NON_PLAYER answers with constants and adds only its class byte to the PERSON part.
 * RETIRED_PERSON puts two name texts and a byte before the PERSON part in a server file, and one
 * field list serves its reading and its writing.
 */
#include "database/code/records/people/light_person_kinds.h"
#include "database/code/records/stored_fields.h"

#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/records/people/person_names.h"
#include "database/code/records/stored_fields.h"
#include "tqos/system/stream.h"

// [SECTION] CLIENT_PERSON

namespace {

// The name at an index of a name table, as the kind that table holds.
template <typename NAME>
NAME* name_at(const DATABASE_TABLE<PERSON_NAME>* table, int32_t index)
{
    // The last valid index is the count less one: in a table of 5 names, 4 is found, while 5 and
    // -1 give null.
    if (!table || index < 0 || index >= table->get_count())
        return nullptr;
    // The cast gives null when the record is a name of another kind, so a caller never holds a
    // wrongly typed name.
    return dynamic_cast<NAME*>(table->get_record(index));
}

} // namespace

CLIENT_PERSON::CLIENT_PERSON(int32_t, int32_t first_index, int32_t second_index, int32_t common_index)
{
    // The setter first drops the old names. That does nothing on a new object, because the field
    // initialisers have already left the pointers null and names_owned 0.
    set_names_by_index(first_index, second_index, common_index);
}

CLIENT_PERSON::CLIENT_PERSON(
    int32_t, const STRING& first, const STRING& second, const STRING& common, NICK_NAME_ARRAY* list)
{
    set_names_from_text(first, second, common, list);
}

CLIENT_PERSON::~CLIENT_PERSON()
{
    delete_owned_names();
}

void CLIENT_PERSON::delete_owned_names()
{
    // Names found by index are still held by their tables, so they are only forgotten here. A name
    // left null by an empty text is harmless to delete.
    if (names_owned) {
        delete first_name;
        delete second_name;
        delete common_name;
    }
    // Clearing the pointers and the flag makes a second call harmless and leaves no stale name
    // when a setter returns early.
    first_name = nullptr;
    second_name = nullptr;
    common_name = nullptr;
    names_owned = 0;
}

// Without a database all three names stay null. The nick names are not touched here, unlike in
// set_names_from_text.
void CLIENT_PERSON::set_names_by_index(int32_t first_index, int32_t second_index, int32_t common_index)
{
    delete_owned_names();
    const DATABASE* database = get_database();
    if (!database)
        return;
    first_name = name_at<PERSON_FIRST_NAME>(database->get_first_name_table(), first_index);
    second_name = name_at<PERSON_SECOND_NAME>(database->get_second_name_table(), second_index);
    common_name = name_at<PERSON_COMMON_NAME>(database->get_common_name_table(), common_index);
}

void CLIENT_PERSON::set_names_from_text(
    const STRING& first, const STRING& second, const STRING& common, NICK_NAME_ARRAY* list)
{
    // The old names go before the texts are read, so the texts must not be references into names
    // this person owns.
    delete_owned_names();
    if (!first.is_empty())
        first_name = new PERSON_FIRST_NAME(first, 1, nullptr);
    if (!second.is_empty())
        second_name = new PERSON_SECOND_NAME(second, 1, nullptr);
    if (!common.is_empty())
        common_name = new PERSON_COMMON_NAME(common, 1, nullptr);
    // Set even when all three texts were empty, since the clean-up copes with null pointers.
    names_owned = 1;
    // The old nick names go in either case, so a null list leaves the person with none.
    nick_names.clear();
    if (list)
        nick_names.take_entries_from(*list);
}

bool CLIENT_PERSON::get_property(PROPERTY_CODE, TYPED_VALUE&) const
{
    return false;
}

PERSON_FIRST_NAME* CLIENT_PERSON::get_first_name(int32_t) const
{
    return first_name;
}

PERSON_SECOND_NAME* CLIENT_PERSON::get_second_name() const
{
    return second_name;
}

PERSON_COMMON_NAME* CLIENT_PERSON::get_common_name() const
{
    return common_name;
}

NICK_NAME_ARRAY* CLIENT_PERSON::get_nick_names()
{
    return &nick_names;
}

CLIENT_PERSON* CLIENT_PERSON::as_client_person()
{
    return this;
}

// [SECTION] VIRTUAL_NON_PLAYER

bool VIRTUAL_NON_PLAYER::read_from_database(RECORD_READER& reader, RECORD_PARTS parts)
{
    // There are no fields of its own to read, so a request for the own part succeeds without
    // touching the stream.
    return parts == RECORD_PARTS::OWN || PERSON::read_from_database(reader, RECORD_PARTS::OWN);
}

bool VIRTUAL_NON_PLAYER::write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const
{
    // With the class byte omitted only the kind's own fields are wanted, and it has none.
    // Otherwise the byte comes first and PERSON is told to omit its own.
    if (class_byte == CLASS_BYTE_USE::OMITTED)
        return true;
    return writer.stream().write_byte(CLASS_VIRTUAL_NON_PLAYER)
        && PERSON::write_to_database(writer, CLASS_BYTE_USE::OMITTED);
}

bool VIRTUAL_NON_PLAYER::get_property(PROPERTY_CODE, TYPED_VALUE&) const
{
    return true;
}

void VIRTUAL_NON_PLAYER::get_full_name(STRING& out) const
{
    out = "Virtual non player";
}

bool VIRTUAL_NON_PLAYER::is_non_player() const
{
    return true;
}

bool VIRTUAL_NON_PLAYER::is_virtual() const
{
    return true;
}

NON_PLAYER* VIRTUAL_NON_PLAYER::as_non_player()
{
    return this;
}

VIRTUAL_NON_PLAYER* VIRTUAL_NON_PLAYER::as_virtual_non_player()
{
    return this;
}

int8_t VIRTUAL_NON_PLAYER::get_preferred_formation() const
{
    return PLACEHOLDER_FORMATION;
}

int8_t VIRTUAL_NON_PLAYER::get_second_preferred_formation() const
{
    return PLACEHOLDER_FORMATION;
}

int8_t VIRTUAL_NON_PLAYER::get_defensive_formation() const
{
    return PLACEHOLDER_FORMATION;
}

int8_t VIRTUAL_NON_PLAYER::get_attacking_formation() const
{
    return PLACEHOLDER_FORMATION;
}

// [SECTION] RETIRED_PERSON

template <typename FIELDS>
bool RETIRED_PERSON::transfer_fields(FIELDS& fields)
{
    // The order here is the stream order for both directions. Moving a field would make existing
    // server files unreadable, and the first failure stops the rest.
    return fields(retired_first_name) && fields(retired_second_name) && fields(retired_byte);
}

bool RETIRED_PERSON::read_from_database(RECORD_READER& reader, RECORD_PARTS parts)
{
    // A client file holds none of these fields, so reading goes straight on to the PERSON part.
    if (reader.is_server_file() && !transfer_fields(reader))
        return false;
    return parts == RECORD_PARTS::OWN || PERSON::read_from_database(reader, RECORD_PARTS::OWN);
}

bool RETIRED_PERSON::write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const
{
    // The own fields depend on the file and the rest on the class byte. Omitted in a server file,
    // the output is the two names and the byte; omitted in a client file, it is nothing, and the
    // call still succeeds.
    const bool whole = class_byte == CLASS_BYTE_USE::WRITTEN;
    if (whole && !writer.stream().write_byte(CLASS_RETIRED_PERSON))
        return false;
    if (writer.is_server_file() && !write_fields(*this, writer))
        return false;
    return !whole || PERSON::write_to_database(writer, CLASS_BYTE_USE::OMITTED);
}

bool RETIRED_PERSON::get_property(PROPERTY_CODE, TYPED_VALUE&) const
{
    return false;
}

void RETIRED_PERSON::get_full_name(STRING& out) const
{
    out = "Retired player";
}

bool RETIRED_PERSON::is_retired() const
{
    return true;
}

RETIRED_PERSON* RETIRED_PERSON::as_retired_person()
{
    return this;
}

// Changes the caller's record and returns that same pointer; no record is created here.
PERSON_NAME* RETIRED_PERSON::fill_first_name(PERSON_NAME* record) const
{
    if (record)
        record->set_name(retired_first_name);
    return record;
}

PERSON_NAME* RETIRED_PERSON::fill_second_name(PERSON_NAME* record) const
{
    if (record)
        record->set_name(retired_second_name);
    return record;
}
