// Deleting records (record_deletion.h).
//
//   delete_<record>(index) -> delete_record(type, record)
//     group -> the moves a club, team or person needs first
//     -> release_references (reference_fields.h): every holder cleared,
//        deleted in turn (delete_record again) or moved away
//     -> the record's place recorded (set_record_presence) -> out of table

#include "database/editor/record_deletion.h"

#include "database/code/records/clubs/club.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/records/world/language.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_data.h"
#include "database/code/records/people/base_playing_data.h"
#include "database/code/record_types.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_base.h"
#include "database/editor/database_editor.h"
#include "database/editor/editor_record_helpers.h"
#include "database/editor/field_setter.h"
#include "database/editor/reference_fields.h"
#include "database/editor/setters/person_field_setter_list.h"
#include "database/editor/setters/person_move_setter_list.h"
#include "database/editor/setters/record_operation_setter_list.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"

#include <vector>

namespace {

// The record at the index of the table; null for an index outside it.
DATABASE_RECORD* record_at(int32_t record_type, int32_t index)
{
    const DATABASE_TABLE_BASE* table = find_table(record_type);
    return table && index >= 0 ? table->get_record(index) : nullptr;
}

bool delete_at(DATABASE_EDITOR& editor, int32_t record_type, int32_t index, bool record_undo)
{
    DATABASE_RECORD* record = record_at(record_type, index);
    return record && delete_record(editor, record_type, *record, record_undo);
}

// The value of set_record_presence: the table, the record, the slot it
// stands (or stood) in, whether it is in the table.
enum PRESENCE_ITEM : int16_t { PRESENCE_TABLE, PRESENCE_RECORD, PRESENCE_SLOT, PRESENCE_IN_TABLE, PRESENCE_COUNT };

TYPED_VALUE* presence_value(int32_t record_type, const DATABASE_RECORD& record, int32_t slot, bool in_table)
{
    TYPED_LIST items;
    items.add(new TYPED_VALUE(record_type));
    items.add(new TYPED_VALUE(static_cast<const void*>(&record)));
    items.add(new TYPED_VALUE(slot));
    items.add(new TYPED_VALUE(in_table));
    return new TYPED_VALUE(items);
}

bool remove_from_table(DATABASE_EDITOR& editor, int32_t record_type, DATABASE_RECORD& record, bool record_undo)
{
    if (editor.is_recording(record_undo)) {
        const int32_t slot = record.get_table_index();
        record_field_change(editor, &record, &set_record_presence,
            presence_value(record_type, record, slot, /*in_table=*/true),
            presence_value(record_type, record, slot, /*in_table=*/false));
    }
    return editor.take_out_of_table(record_type, &record);
}

// [SECTION] The moves a deletion makes first

// Moves each person of the list out of his club, last to first; false at
// the first move refused.
bool move_out(DATABASE_EDITOR& editor, const std::vector<PERSON*>& people, bool record_undo)
{
    for (auto person = people.rbegin(); person != people.rend(); ++person) {
        TYPED_VALUE none { int32_t(-1) };
        if (!set_person_club(editor, *person, &none, record_undo))
            return false;
    }
    return true;
}

template <typename LIST>
std::vector<PERSON*> people_of(const LIST& list)
{
    std::vector<PERSON*> people;
    for (int32_t i = 0; i < list.get_count(); ++i)
        if (auto* person = dynamic_cast<PERSON*>(list.get(decltype(list.get_count())(i)).get()))
            people.push_back(person);
    return people;
}

std::vector<PERSON*> one(PERSON* person)
{
    return person ? std::vector<PERSON*> { person } : std::vector<PERSON*> {};
}

std::vector<const TEAM*> teams_of(const CLUB& club)
{
    std::vector<const TEAM*> teams;
    for (int32_t t = 0; t < club.get_team_count(); ++t)
        if (const TEAM* team = club.get_team(t))
            teams.push_back(team);
    return teams;
}

// Scouts; each team's physiotherapists, coaching staff, assistant manager,
// manager; directors; each team's players.
void move_club_people_out(DATABASE_EDITOR& editor, CLUB& club, bool record_undo)
{
    const std::vector<const TEAM*> teams = teams_of(club);
    (void)move_out(editor, people_of(club.get_scouts()), record_undo);
    for (const TEAM* team : teams)
        (void)move_out(editor, people_of(team->get_physiotherapists()), record_undo);
    for (const TEAM* team : teams)
        (void)move_out(editor, people_of(team->get_staff()), record_undo);
    for (const TEAM* team : teams)
        (void)move_out(editor, one(team->get_assistant_manager()), record_undo);
    for (const TEAM* team : teams)
        (void)move_out(editor, one(team->get_manager(/*caretakers_allowed=*/true)), record_undo);
    (void)move_out(editor, people_of(club.get_directors()), record_undo);
    for (const TEAM* team : teams)
        (void)move_out(editor, people_of(team->get_players()), record_undo);
}

void move_person_out(DATABASE_EDITOR& editor, PERSON& person, bool record_undo)
{
    TYPED_VALUE none { int32_t(-1) };
    if (person.get_club_team())
        (void)set_person_club(editor, &person, &none, record_undo);
    if (person.get_national_team())
        (void)set_person_employing_nation(editor, &person, &none, record_undo);
}

// What a person holds alone goes with him: his use of his three names (a
// name nobody uses any more leaves its table) and his person, playing and
// staff data records, which leave theirs. Each release is recorded, so the
// deletion's undo gives them back.
void release_names_and_data(DATABASE_EDITOR& editor, PERSON& person, bool record_undo)
{
    TYPED_VALUE no_name { STRING() };
    (void)set_person_first_name(editor, &person, &no_name, record_undo);
    (void)set_person_second_name(editor, &person, &no_name, record_undo);
    (void)set_person_common_name(editor, &person, &no_name, record_undo);
    const PLAYER* player = person.as_player();
    const NON_PLAYER* staff = person.as_non_player();
    const std::pair<int32_t, DATABASE_RECORD*> data_records[] = {
        { RECORD_TYPE_PERSON_DATA, person.get_person_data() },
        { RECORD_TYPE_PLAYING_DATA, player ? player->get_playing_data() : nullptr },
        { RECORD_TYPE_NON_PLAYING_DATA, staff ? staff->get_non_playing_data() : nullptr },
    };
    for (const auto& [record_type, data] : data_records)
        if (data && stands_in_table(data, record_type))
            (void)remove_from_table(editor, record_type, *data, record_undo);
}

void prepare_deletion(DATABASE_EDITOR& editor, int32_t record_type, DATABASE_RECORD& record, bool record_undo)
{
    switch (record_type) {
    case RECORD_TYPE_CLUB:
        if (auto* club = dynamic_cast<CLUB*>(&record))
            move_club_people_out(editor, *club, record_undo);
        break;
    case RECORD_TYPE_PERSON:
        if (auto* person = dynamic_cast<PERSON*>(&record)) {
            move_person_out(editor, *person, record_undo);
            // His own language links go with him.
            const int32_t languages = find_reference_field("person's languages");
            clear_field_of(editor, languages, record, nullptr, record_undo);
            release_names_and_data(editor, *person, record_undo);
        }
        break;
    default:
        break;
    }
}

} // namespace

// [SECTION] The record's place in its table

bool set_record_presence(DATABASE_EDITOR& editor, DATABASE_RECORD*, TYPED_VALUE* value, bool)
{
    const TYPED_LIST items = setter_value(value).as_typed_list();
    if (items.get_count() != PRESENCE_COUNT)
        return false;
    const int32_t record_type = items.value_at(PRESENCE_TABLE).as_long();
    auto* record = static_cast<DATABASE_RECORD*>(items.value_at(PRESENCE_RECORD).as_pointer());
    if (!record)
        return false;
    const bool in_table = stands_in_table(record, record_type);
    if (items.value_at(PRESENCE_IN_TABLE).as_bool())
        return in_table || editor.put_back_in_table(record_type, record, items.value_at(PRESENCE_SLOT).as_long());
    return !in_table || editor.take_out_of_table(record_type, record);
}

void record_added_record(DATABASE_EDITOR& editor, int32_t record_type, DATABASE_RECORD& record, bool record_undo)
{
    if (!editor.is_recording(record_undo) || !stands_in_table(&record, record_type))
        return;
    const int32_t slot = record.get_table_index();
    record_field_change(editor, &record, &set_record_presence,
        presence_value(record_type, record, slot, /*in_table=*/false),
        presence_value(record_type, record, slot, /*in_table=*/true));
}

// [SECTION] Deleting

bool delete_record(DATABASE_EDITOR& editor, int32_t record_type, DATABASE_RECORD& record, bool record_undo)
{
    if (!stands_in_table(&record, record_type))
        return false;
    EDIT_GROUP_MARKER group(editor.get_history(), record_undo);
    prepare_deletion(editor, record_type, record, record_undo);
    release_references(editor, record_type, record, record_undo, delete_record);
    return remove_from_table(editor, record_type, record, record_undo);
}

#define TQ_DEFINE_RECORD_DELETER(NAME, RECORD_TYPE)                                                          \
    bool delete_##NAME(DATABASE_EDITOR& editor, int32_t index)                                               \
    {                                                                                                        \
        return delete_at(editor, RECORD_TYPE, index, /*record_undo=*/true);                                  \
    }
#define TQ_DEFINE_LIST_KEPT_RECORD_DELETER(NAME, RECORD_TYPE)                                                \
    bool delete_##NAME(DATABASE_EDITOR& editor, int32_t index, bool record_undo)                             \
    {                                                                                                        \
        return delete_at(editor, RECORD_TYPE, index, record_undo);                                           \
    }
RECORD_DELETER_LIST(TQ_DEFINE_RECORD_DELETER)
LIST_KEPT_RECORD_DELETER_LIST(TQ_DEFINE_LIST_KEPT_RECORD_DELETER)
#undef TQ_DEFINE_LIST_KEPT_RECORD_DELETER
#undef TQ_DEFINE_RECORD_DELETER

bool delete_language(DATABASE_EDITOR& editor, int32_t index)
{
    // Every record shows its names in the current language, and the files
    // name it in their header: it stays.
    const DATABASE* database = get_database();
    const DATABASE_RECORD* language = record_at(RECORD_TYPE_LANGUAGE, index);
    if (language && database && language == static_cast<const DATABASE_RECORD*>(database->get_current_language()))
        return false;
    return delete_at(editor, RECORD_TYPE_LANGUAGE, index, /*record_undo=*/true);
}

TEAM* deletable_last_team(const CLUB& club, CLUB** twin)
{
    if (club.get_team_count() <= 1)
        return nullptr;
    TEAM* team = club.get_team(club.get_team_count() - 1);
    if (!team || team == club.find_team_by_type(TEAM_TYPE_MAIN))
        return nullptr;
    // The club made when the team was added shares the team's id; it is
    // deleted with the team, but never the club that owns the team.
    const DATABASE_TABLE_BASE* clubs = find_table(RECORD_TYPE_CLUB);
    auto* donor = clubs ? dynamic_cast<CLUB*>(clubs->find_record_by_id(team->get_unique_id())) : nullptr;
    if (!donor || donor == &club || donor->get_team_count() != 0)
        return nullptr;
    if (twin)
        *twin = donor;
    return team;
}

int32_t delete_last_team(DATABASE_EDITOR& editor, int32_t index)
{
    auto* club = dynamic_cast<CLUB*>(record_at(RECORD_TYPE_CLUB, index));
    CLUB* donor = nullptr;
    TEAM* team = club ? deletable_last_team(*club, &donor) : nullptr;
    if (!team)
        return -1;
    EDIT_GROUP_MARKER group(editor.get_history(), /*record=*/true);
    if (!delete_record(editor, RECORD_TYPE_CLUB, *donor, /*record_undo=*/true))
        return -1;
    const bool moved = move_out(editor, people_of(team->get_physiotherapists()), /*record_undo=*/true)
        && move_out(editor, people_of(team->get_staff()), /*record_undo=*/true)
        && move_out(editor, one(team->get_manager(/*caretakers_allowed=*/true)), /*record_undo=*/true)
        && move_out(editor, people_of(team->get_players()), /*record_undo=*/true);
    if (!moved)
        return -1;
    const int32_t team_index = team->get_table_index();
    return delete_record(editor, RECORD_TYPE_TEAM, *team, /*record_undo=*/true) ? team_index : -1;
}

bool delete_person(DATABASE_EDITOR& editor, int32_t index)
{
    return delete_at(editor, RECORD_TYPE_PERSON, index, /*record_undo=*/true);
}
