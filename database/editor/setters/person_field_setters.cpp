// The person setters with steps of their own (person_field_setter_list.h).

#include "database/editor/setters/person_field_setters.h"

#include "database/code/records/people/actual_person.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/world/city.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/rules/contract.h"
#include "database/code/rules/full_contract.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/official.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_names.h"
#include "database/code/records/world/common_name_link_list.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/records/clubs/team_container.h"
#include "database/editor/field_setter.h"
#include "database/editor/person_engagement.h"
#include "database/editor/setters/contract_setters.h"
#include "database/editor/setters/person_field_setter_list.h"
#include "database/editor/setters/person_setter_parts.h"
#include "database/code/records/people/actual_player_contracts.h"

namespace {

using CITY_REFERENCE = RECORD_KIND<CITY, RECORD_TYPE_CITY>;
using NATION_REFERENCE = RECORD_KIND<NATION, RECORD_TYPE_NATION>;
using CLUB_REFERENCE = RECORD_KIND<CLUB, RECORD_TYPE_CLUB>;

constexpr uint8_t NEW_CONTRACT_STATUS = 2;
constexpr int8_t NEW_CONTRACT_SCORE = 25;

DATABASE_TABLE_BASE* name_table(int32_t name_record_type)
{
    DATABASE* database = get_database();
    return database ? database->get_table(name_record_type) : nullptr;
}

// The name order: texts unit by unit, equal texts by their nations' table
// indices when both have one.
int compare_names(const PERSON_NAME& a, const PERSON_NAME& b)
{
    const int32_t by_text = a.get_name().compare(b.get_name());
    if (by_text != 0)
        return by_text < 0 ? -1 : 1;
    const NATION* nation_a = a.get_nation();
    const NATION* nation_b = b.get_nation();
    if (!nation_a || !nation_b)
        return 0;
    const int32_t index_a = nation_a->get_table_index();
    const int32_t index_b = nation_b->get_table_index();
    return index_a < index_b ? -1 : index_a > index_b ? 1 : 0;
}

int compare_name_slots(const void* a, const void* b)
{
    const auto* name_a = dynamic_cast<const PERSON_NAME*>(*static_cast<DATABASE_RECORD* const*>(a));
    const auto* name_b = dynamic_cast<const PERSON_NAME*>(*static_cast<DATABASE_RECORD* const*>(b));
    if (!name_a || !name_b)
        return name_a ? -1 : name_b ? 1 : 0;
    return compare_names(*name_a, *name_b);
}

PERSON_NAME* make_name(int32_t name_record_type, const STRING& text, NATION* nation)
{
    switch (name_record_type) {
    case RECORD_TYPE_FIRST_NAME:
        return new PERSON_FIRST_NAME(text, 0, nation);
    case RECORD_TYPE_SECOND_NAME:
        return new PERSON_SECOND_NAME(text, 0, nation);
    case RECORD_TYPE_COMMON_NAME:
        return new PERSON_COMMON_NAME(text, 0, nation);
    default:
        return nullptr;
    }
}

PERSON_NAME* current_name(const PERSON& person, int32_t name_record_type)
{
    switch (name_record_type) {
    case RECORD_TYPE_FIRST_NAME:
        return person.get_first_name(0);
    case RECORD_TYPE_SECOND_NAME:
        return person.get_second_name();
    default:
        return person.get_common_name();
    }
}

void put_name(PERSON& person, int32_t name_record_type, PERSON_NAME* name)
{
    switch (name_record_type) {
    case RECORD_TYPE_FIRST_NAME:
        person.set_first_name(dynamic_cast<PERSON_FIRST_NAME*>(name));
        break;
    case RECORD_TYPE_SECOND_NAME:
        person.set_second_name(dynamic_cast<PERSON_SECOND_NAME*>(name));
        break;
    default:
        person.set_common_name(dynamic_cast<PERSON_COMMON_NAME*>(name));
        break;
    }
}

STRING text_of(const PERSON_NAME* name)
{
    return name ? name->get_name() : STRING();
}

// The club pair of the contract date setters asks the person's club team,
// the nation pair his national team.
TEAM_BASE* team_of_pair(PERSON& person, bool nation_pair)
{
    return nation_pair ? person.get_national_team() : person.get_club_team();
}

} // namespace

FULL_CONTRACT* get_or_create_full_contract(PERSON* person, TEAM_BASE* team)
{
    ACTUAL_PERSON* actual = person ? person->as_actual_person() : nullptr;
    TEAM_CONTAINER* employer = team ? team->get_container() : nullptr;
    if (!actual || !employer)
        return nullptr;
    if (auto* held = dynamic_cast<FULL_CONTRACT*>(person->get_contract_with(team)))
        return held;
    auto* contract = new FULL_CONTRACT();
    contract->set_person(person);
    contract->employment = 1;
    contract->set_team_container(employer);
    contract->container_kind = int8_t(employer->get_container_kind());
    contract->transfer_status = NEW_CONTRACT_STATUS;
    contract->set_status_score(NEW_CONTRACT_SCORE);
    contract->rating_byte = 0;
    contract->spare_word = 0;
    contract->spare_byte_1 = 0;
    contract->set_job(person->get_club_job());
    contract->squad_number = -1;
    contract->start_date = TQ_SHORT_DATE();
    contract->end_date = TQ_SHORT_DATE();
    if (!actual->add_owned_entry(contract))
        return nullptr; // the person holds the most contracts; it was deleted
    return contract;
}

// The name of that kind and text that the editor keeps since it left its
// table; null when there is none.
static PERSON_NAME* find_released_name(int32_t name_record_type, const PERSON_NAME& wanted)
{
    const DATABASE_EDITOR* editor = get_database_editor();
    for (int32_t i = 0; editor && i < editor->get_removed_record_count(); ++i) {
        auto* name = dynamic_cast<PERSON_NAME*>(editor->get_removed_record(i));
        if (name && name->get_record_type() == name_record_type && compare_names(*name, wanted) == 0)
            return name;
    }
    return nullptr;
}

PERSON_NAME* find_or_add_person_name(int32_t name_record_type, const STRING& text, NATION* nation)
{
    DATABASE_TABLE_BASE* table = name_table(name_record_type);
    DATABASE* database = get_database();
    if (!table || !database || text.is_empty())
        return nullptr;
    PERSON_NAME* candidate = make_name(name_record_type, text, nation);
    if (!candidate)
        return nullptr;
    candidate->set_use_count(1);
    // A table fresh from a file need not be in name order yet, so the
    // search does not rely on it.
    for (int32_t i = 0; i < table->get_count(); ++i) {
        auto* held = dynamic_cast<PERSON_NAME*>(table->get_record(i));
        if (held && compare_names(*held, *candidate) == 0) {
            delete candidate;
            held->set_use_count(uint16_t(held->get_use_count() + 1));
            return held;
        }
    }
    // A name released before (by a rename or a deletion now undone) comes
    // back as the very record, its unique id and its place in the files
    // with it.
    PERSON_NAME* added = candidate;
    if (PERSON_NAME* released = find_released_name(name_record_type, *candidate)) {
        delete candidate;
        (void)get_database_editor()->put_back_in_table(name_record_type, released, -1);
        released->set_use_count(1);
        added = released;
    } else {
        candidate->set_unique_id(database->take_next_unique_id());
        (void)table->append_record(candidate);
    }
    if (table->get_count() >= 2)
        table->sort_records(compare_name_slots, /*renumber=*/true);
    return added;
}

// Whether a common-name link of the database names the name: such a name
// stays, used or not, as the link holds it.
static bool is_linked_name(const PERSON_NAME* name)
{
    DATABASE* database = get_database();
    if (!database)
        return false;
    COMMON_NAME_LINK_LIST& links = database->get_common_name_links();
    for (int32_t i = 0; i < links.get_count(); ++i)
        if (const COMMON_NAME_LINK* link = links.get(i))
            if (link->get_name() == name || link->get_common_name() == name)
                return true;
    return false;
}

void release_person_name(int32_t name_record_type, PERSON_NAME* name)
{
    if (!name)
        return;
    if (name->get_use_count() > 1) {
        name->set_use_count(uint16_t(name->get_use_count() - 1));
        return;
    }
    name->set_use_count(0);
    DATABASE_TABLE_BASE* table = name_table(name_record_type);
    if (!table || is_linked_name(name))
        return;
    int32_t position = name->get_table_index();
    if (position < 0 || position >= table->get_count() || table->get_record(position) != name) {
        position = -1;
        for (int32_t i = 0; i < table->get_count() && position < 0; ++i)
            if (table->get_record(i) == name)
                position = i;
    }
    if (position < 0)
        return;
    // Out of its table, and the table closed up at once: the records after
    // it move down and learn their new places, so no index goes stale. The
    // editor keeps the record for an undo that names it again.
    name->set_table_index(position);
    DATABASE_EDITOR* editor = get_database_editor();
    if (!editor || !editor->take_out_of_table(name_record_type, name))
        table->put_record_at(nullptr, position, /*delete_replaced=*/true);
    table->remove_empty_slots();
}

// Only a stored person keeps a city of birth.
DEFINE_FIELD_SETTER(person_place_of_birth, PERSON, record.as_actual_person(), holder.get_city_of_birth(),
    holder.set_city_of_birth(value), CITY_REFERENCE, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES)

bool set_person_nationality(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    PERSON* person = setter_record_as<PERSON>(record);
    if (!person || !person->as_actual_person())
        return false;
    NATION* nation = NATION_REFERENCE::read(setter_value(value));
    if (NATION_REFERENCE::same(person->get_nation(), nation))
        return true;
    // A user never clears a nationality: none is refused (and said to be),
    // so the panel shows the old one. An undo gives a person who had none
    // his none back. Any nation else may become his, one he holds besides
    // among them (the filters judge who may represent a nation on their
    // own).
    if (!nation && record_undo)
        return false;
    if (editor.is_recording(record_undo))
        record_field_change(editor, record, &set_person_nationality,
            NATION_REFERENCE::copy(person->get_nation()), NATION_REFERENCE::copy(nation));
    person->set_nation(nation);
    editor.set_modified(true);
    return true;
}

bool set_official_competition(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    PERSON* person = setter_record_as<PERSON>(record);
    OFFICIAL* official = person ? official_of(*person) : nullptr;
    DATABASE* database = get_database();
    const DATABASE_TABLE_BASE* competitions = database ? database->get_table(RECORD_TYPE_COMP) : nullptr;
    if (!official)
        return false;
    const int32_t count = competitions ? competitions->get_count() : 0;
    int32_t current = -1;
    if (official->league_id >= 0)
        for (int32_t i = count - 1; i >= 0 && current < 0; --i)
            if (const DATABASE_RECORD* competition = competitions->get_record(i))
                if (competition->get_unique_id() == official->league_id)
                    current = i;
    const int32_t index = LONG_KIND::read(setter_value(value));
    if (index == current)
        return true;
    if (editor.is_recording(record_undo))
        record_field_change(editor, record, &set_official_competition, LONG_KIND::copy(current),
            LONG_KIND::copy(index));
    const DATABASE_RECORD* chosen = index >= 0 && index < count ? competitions->get_record(index) : nullptr;
    official->league_id = chosen ? chosen->get_unique_id() : -1;
    editor.set_modified(true);
    return true;
}

// The three name setters: one use moves from the old shared record to the
// record of the new text (filed under the person's nationality).
static bool set_person_name_of_kind(DATABASE_EDITOR& editor, FIELD_SETTER identity, int32_t name_record_type,
    DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    PERSON* person = setter_record_as<PERSON>(record);
    if (!person)
        return false;
    const STRING text = STRING_KIND::read(setter_value(value));
    PERSON_NAME* old_name = current_name(*person, name_record_type);
    if (STRING_KIND::same(text_of(old_name), text))
        return true;
    if (editor.is_recording(record_undo))
        record_field_change(editor, record, identity, STRING_KIND::copy(text_of(old_name)), STRING_KIND::copy(text));
    put_name(*person, name_record_type, nullptr);
    release_person_name(name_record_type, old_name);
    put_name(*person, name_record_type, find_or_add_person_name(name_record_type, text, person->get_nation()));
    editor.set_modified(true);
    return true;
}

DEFINE_SETTER_THROUGH(person_first_name, set_person_name_of_kind, RECORD_TYPE_FIRST_NAME)
DEFINE_SETTER_THROUGH(person_second_name, set_person_name_of_kind, RECORD_TYPE_SECOND_NAME)
DEFINE_SETTER_THROUGH(person_common_name, set_person_name_of_kind, RECORD_TYPE_COMMON_NAME)

// The co-owner: every check comes before the first change, so a choice
// that cannot be linked (his own club, no first team, a contract of
// another kind) answers false with nothing ended and nothing recorded.
bool set_person_co_owner_club(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    PERSON* person = setter_record_as<PERSON>(record);
    ACTUAL_PLAYER* player = person ? person->as_actual_player() : nullptr;
    if (!player || !person->get_club_team())
        return false;
    CLUB* club = CLUB_REFERENCE::read(setter_value(value));
    CLUB* own = nullptr;
    TEAM_CONTAINER* other = nullptr;
    (void)player->get_flagged_contract_clubs(&own, &other);
    CLUB* current = dynamic_cast<CLUB*>(other);
    if (current == club)
        return false;
    CONTRACT* main = player->get_current_contract();
    TEAM* first_team = club ? club->find_team_by_type(TEAM_TYPE_MAIN) : nullptr;
    if (club) {
        // The club that owns his team owns him already: a co-owner is
        // another club.
        if (club == person->get_club_team()->get_club())
            return false;
        if (!main || main->get_contract_type() != CONTRACT::TYPE_FULL || !first_team)
            return false;
        const CONTRACT* held = person->get_contract_with(first_team);
        if (held && held->get_contract_type() != CONTRACT::TYPE_FULL)
            return false;
    }
    // One group: the player's engagement (his contracts) changes with the
    // edit.
    EDIT_GROUP_MARKER group(editor.get_history(), record_undo);
    begin_engagement_change(editor, *person, record_undo);
    if (editor.is_recording(record_undo))
        record_field_change(editor, record, &set_person_co_owner_club, CLUB_REFERENCE::copy(current),
            CLUB_REFERENCE::copy(club));
    settle_flagged_contracts(*player);
    if (club) {
        FULL_CONTRACT* co = get_or_create_full_contract(person, first_team);
        if (co) {
            co->flags |= 1;
            co->weekly_wage = main->weekly_wage;
            if (auto* main_full = dynamic_cast<FULL_CONTRACT*>(main))
                main_full->flags |= 1;
        }
    }
    end_engagement_change(editor, *person, record_undo);
    editor.set_modified(true);
    return true;
}

// The contract date setters (club or nation contract, start or end).
static bool set_contract_date(DATABASE_EDITOR& editor, FIELD_SETTER identity, bool nation_pair, bool end,
    DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    PERSON* person = setter_record_as<PERSON>(record);
    if (!person)
        return false;
    TEAM_BASE* team = team_of_pair(*person, nation_pair);
    if (!team || !team->get_container() || !person->as_actual_person())
        return false;
    const TQ_SHORT_DATE date = DATE_KIND::read(setter_value(value));
    // A contract of another kind keeps its own dates: a full contract made
    // beside it would be a second one with the same employer.
    const CONTRACT* held = person->get_contract_with(team);
    if (held && !dynamic_cast<const FULL_CONTRACT*>(held))
        return false;
    if (!held) {
        // A person without a contract there gets one with the date: one
        // change of his engagement, undone and redone whole. The null date
        // is what a new contract holds already: nothing is made for it.
        if (DATE_KIND::same(date, TQ_SHORT_DATE()))
            return true;
        EDIT_GROUP_MARKER group(editor.get_history(), record_undo);
        begin_engagement_change(editor, *person, record_undo);
        FULL_CONTRACT* made = get_or_create_full_contract(person, team);
        if (made)
            (end ? made->end_date : made->start_date) = date;
        end_engagement_change(editor, *person, record_undo);
        if (!made)
            return false;
        editor.set_modified(true);
        return true;
    }
    FULL_CONTRACT* contract = get_or_create_full_contract(person, team);
    if (!contract)
        return false;
    TQ_SHORT_DATE& field = end ? contract->end_date : contract->start_date;
    if (DATE_KIND::same(field, date))
        return true;
    if (editor.is_recording(record_undo))
        record_field_change(editor, record, identity, DATE_KIND::copy(field), DATE_KIND::copy(date));
    field = date;
    editor.set_modified(true);
    return true;
}

DEFINE_SETTER_THROUGH(person_club_contract_start, set_contract_date, /*nation_pair=*/false, /*end=*/false)
DEFINE_SETTER_THROUGH(person_club_contract_end, set_contract_date, /*nation_pair=*/false, /*end=*/true)
DEFINE_SETTER_THROUGH(person_nation_contract_start, set_contract_date, /*nation_pair=*/true, /*end=*/false)
DEFINE_SETTER_THROUGH(person_nation_contract_end, set_contract_date, /*nation_pair=*/true, /*end=*/true)

// The status byte of the contract with the person's club (-1 when he is
// released).
bool set_person_club_contract_status(
    DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    return run_field_setter<PERSON, SIGNED_8_KIND>(
        editor, &set_person_club_contract_status, record, value, record_undo, UNCHANGED_TRUE, UNDO_YES,
        [](PERSON& person) { return club_contract_of(person); },
        [](CONTRACT& contract) { return int8_t(contract.transfer_status); },
        [](CONTRACT& contract, int8_t status) { contract.transfer_status = uint8_t(status); },
        [](int8_t status) { return status; });
}

// The full-time flag of the full contract with the person's club.
bool set_person_club_contract_flag(
    DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    return run_field_setter<PERSON, FLAG_KIND>(
        editor, &set_person_club_contract_flag, record, value, record_undo, UNCHANGED_TRUE, UNDO_YES,
        [](PERSON& person) { return full_club_contract_of(person); },
        [](FULL_CONTRACT& contract) { return contract.employment != 0; },
        [](FULL_CONTRACT& contract, bool flag) { contract.employment = flag ? 1 : 0; }, [](bool flag) { return flag; });
}
