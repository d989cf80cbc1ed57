// The record holders of nations and clubs (record_holder_setter_list.h).

#include "database/editor/setters/record_holder_setter_list.h"

#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/rules/transfer_info.h"
#include "database/editor/editor_record_helpers.h"
#include "database/editor/field_setter.h"

namespace {

// These names are the third column of the setter list. The helpers below compare them by name, so
// their numeric order carries no meaning.
enum RECORD_HOLDER_FIELD : uint8_t {
    APPEARANCES_HOLDER,
    APPEARANCES_FIRST_NAME,
    APPEARANCES_SECOND_NAME,
    APPEARANCES_COUNT,
    GOALS_HOLDER,
    GOALS_FIRST_NAME,
    GOALS_SECOND_NAME,
    GOALS_COUNT,
};

bool is_holder(RECORD_HOLDER_FIELD field)
{
    return field == APPEARANCES_HOLDER || field == GOALS_HOLDER;
}

bool is_count(RECORD_HOLDER_FIELD field)
{
    return field == APPEARANCES_COUNT || field == GOALS_COUNT;
}

// Call only when is_holder is true: any field other than APPEARANCES_HOLDER gives the goals
// holder. It returns a reference, so copy_of reads and write stores through the same choice.
int32_t& holder_of(STARTING_PLAYER_RECORD_INFO& entry, RECORD_HOLDER_FIELD field)
{
    return field == APPEARANCES_HOLDER ? entry.appearances_holder_id : entry.goals_holder_id;
}

// Needs is_count to be true first, as any other field would reach the goals count.
uint16_t& count_of(STARTING_PLAYER_RECORD_INFO& entry, RECORD_HOLDER_FIELD field)
{
    return field == APPEARANCES_COUNT ? entry.appearances : entry.goals;
}

// The default case stands for GOALS_SECOND_NAME, but a holder or count field would land there too,
// so callers rule those out first.
STRING& name_of(STARTING_PLAYER_RECORD_INFO& entry, RECORD_HOLDER_FIELD field)
{
    switch (field) {
    case APPEARANCES_FIRST_NAME:
        return entry.appearances_first_name;
    case APPEARANCES_SECOND_NAME:
        return entry.appearances_second_name;
    case GOALS_FIRST_NAME:
        return entry.goals_first_name;
    default:
        return entry.goals_second_name;
    }
}

// The field of the entry as a value, its default without an entry.
TYPED_VALUE* copy_of(STARTING_PLAYER_RECORD_INFO* entry, RECORD_HOLDER_FIELD field)
{
    if (is_holder(field))
        return new TYPED_VALUE(int32_t(entry ? holder_of(*entry, field) : -1));
    // The count is stored unsigned but handed out signed: a stored 40000 becomes -25536.
    if (is_count(field))
        return new TYPED_VALUE(int32_t(entry ? int16_t(count_of(*entry, field)) : 0));
    return new TYPED_VALUE(entry ? name_of(*entry, field) : STRING());
}

// Whether the value would make an entry: a holder of 0 or more, a count
// above 0, a name that is not empty.
bool gives_an_entry(const TYPED_VALUE& value, RECORD_HOLDER_FIELD field)
{
    if (is_holder(field))
        return value.as_long() >= 0;
    if (is_count(field))
        return value.as_short() > 0;
    return !value.as_string().is_empty();
}

// Assigns the one field and leaves the others alone; whether the entry is still worth keeping is
// decided by the caller afterwards.
void write(STARTING_PLAYER_RECORD_INFO& entry, RECORD_HOLDER_FIELD field, const TYPED_VALUE& value)
{
    if (is_holder(field))
        holder_of(entry, field) = value.as_long();
    else if (is_count(field))
        count_of(entry, field) = uint16_t(value.as_short());
    else
        name_of(entry, field) = value.as_string();
}

// Clubs and nations each have their own lookup, so the container's real class is found by casting.
// Null when the container is neither, or when the lookup gives no entry of this type.
STARTING_PLAYER_RECORD_INFO* find_entry(TEAM_CONTAINER& container, bool create)
{
    TRANSFER_INFO* found = nullptr;
    if (auto* club = dynamic_cast<CLUB*>(&container))
        found = club->find_or_create_transfer_info(STARTING_PLAYER_RECORD_INFO::TYPE, create, -1);
    else if (auto* nation = dynamic_cast<NATION*>(&container))
        found = nation->find_or_create_transfer_info(STARTING_PLAYER_RECORD_INFO::TYPE, create, -1);
    return dynamic_cast<STARTING_PLAYER_RECORD_INFO*>(found);
}

// For a nation the removal also deletes the entry, so the caller must not use its pointer
// afterwards.
void remove_entry(TEAM_CONTAINER& container, STARTING_PLAYER_RECORD_INFO* entry)
{
    if (auto* club = dynamic_cast<CLUB*>(&container)) {
        club->remove_transfer_info(entry);
        return;
    }
    auto* nation = dynamic_cast<NATION*>(&container);
    // Matches by pointer, not by content, and returns right after the removal, so the shifted
    // indexes are never walked. A null nation ends the loop at once.
    for (int16_t i = 0; nation && i < nation->transfer_infos.get_count(); ++i)
        if (nation->transfer_infos.get(i) == entry) {
            nation->transfer_infos.remove(i, /*delete_removed=*/true, /*keep_order=*/true);
            return;
        }
}

// Every record-holder setter: recorded without comparison; the entry made
// for a first value that is not a default and removed once it holds only
// defaults. Unlike the form these setters first had, each marks the
// database modified, so a record holder typed in is saved.
template <typename CONTAINER_CLASS>
bool set_record_holder_field(DATABASE_EDITOR& editor, FIELD_SETTER identity, RECORD_HOLDER_FIELD field,
    DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    CONTAINER_CLASS* container = setter_record_as<CONTAINER_CLASS>(record);
    if (!container)
        return false;
    // Looks without creating, so that the old value recorded below is the default when there is no
    // entry yet.
    STARTING_PLAYER_RECORD_INFO* entry = find_entry(*container, /*create=*/false);
    const TYPED_VALUE& given = setter_value(value);
    // Must come before the write, which would overwrite the old value. For a first count of 50 it
    // records 0 and 50; setting 0 again later empties the entry and removes it.
    if (editor.is_recording(record_undo))
        record_field_change(editor, record, identity, copy_of(entry, field), new TYPED_VALUE(given));
    // A default given to a container without an entry creates nothing, yet the call is still
    // recorded, marks the database modified and answers true.
    if (!entry && gives_an_entry(given, field))
        entry = find_entry(*container, /*create=*/true);
    if (entry) {
        write(*entry, field, given);
        // Tested on the whole entry, after the write: setting the appearances count to 0 keeps an
        // entry that still has 12 goals.
        if (starting_player_record_is_empty(entry))
            remove_entry(*container, entry);
    }
    editor.set_modified(true);
    return true;
}

} // namespace

// Each setter passes its own address as the identity recorded with the change, which tells apart
// the rows that share this one template. The container class is fixed by the row.
#define RECORD_HOLDER_DEFINE(NAME, CONTAINER_CLASS, FIELD)                                                             \
    bool set_##NAME(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)            \
    {                                                                                                                  \
        return set_record_holder_field<CONTAINER_CLASS>(editor, &set_##NAME, FIELD, record, value, record_undo);       \
    }
RECORD_HOLDER_SETTER_LIST(RECORD_HOLDER_DEFINE)
#undef RECORD_HOLDER_DEFINE
