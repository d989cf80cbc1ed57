#include "database/editor/setters/record_reference_setter_list.h"

#include "database/code/records/world/city.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/world/continent.h"
#include "database/code/records/world/language.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/records/world/region.h"
#include "database/code/records/people/relationship.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/files/starting_data.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/database_editor.h"
#include "database/editor/field_setter.h"
#include "database/editor/record_creation.h"
#include "database/editor/record_deletion.h"
#include "database/editor/setters/stadium_setter_list.h"

using COMP_REFERENCE = RECORD_KIND<COMP, RECORD_TYPE_COMP>;
using NATION_REFERENCE = RECORD_KIND<NATION, RECORD_TYPE_NATION>;
using CONTINENT_REFERENCE = RECORD_KIND<CONTINENT, RECORD_TYPE_CONTINENT>;
using REGION_REFERENCE = RECORD_KIND<REGION, RECORD_TYPE_REGION>;
using CITY_REFERENCE = RECORD_KIND<CITY, RECORD_TYPE_CITY>;
using LANGUAGE_REFERENCE = RECORD_KIND<LANGUAGE, RECORD_TYPE_LANGUAGE>;
using PERSON_REFERENCE = RECORD_KIND<PERSON, RECORD_TYPE_PERSON>;
using STADIUM_REFERENCE = RECORD_KIND<STADIUM, RECORD_TYPE_STADIUM>;

// The relation type under which a club keeps its reserve stadium.
static constexpr uint8_t RESERVE_STADIUM_RELATION = 23;
// The level a language chosen for a nation's slot starts at.
static constexpr uint8_t CHOSEN_LANGUAGE_LEVEL = 100;

// The marked player must play.
static PERSON* only_players(PERSON* person)
{
    return person && person->is_player() ? person : nullptr;
}

// A slot beyond the list grows it; the slots between hold no language at
// level 0.
static NATION_LANGUAGE& nation_language_slot(NATION& nation, int32_t slot)
{
    if (slot >= nation.languages.get_count())
        nation.languages.set(NATION_LANGUAGE(), uint8_t(slot));
    return nation.languages.element(uint8_t(slot));
}

static void set_nation_language_slot(NATION& nation, int32_t slot, LANGUAGE* language)
{
    NATION_LANGUAGE& entry = nation_language_slot(nation, slot);
    entry.language.set(language);
    entry.level = CHOSEN_LANGUAGE_LEVEL;
}

static void set_nation_language_level(NATION& nation, int32_t slot, uint8_t level)
{
    nation_language_slot(nation, slot).level = level;
}

RECORD_REFERENCE_FIELD_ROWS(DEFINE_FIELD_SETTER)

// [SECTION] Setters with a second effect

// Records (when recording) and writes one reference field already reached
// and compared, and marks the database modified.
template <typename KIND, typename SET>
static void record_and_write(DATABASE_EDITOR& editor, FIELD_SETTER identity, DATABASE_RECORD* record,
    bool record_undo, typename KIND::TYPE old_value, typename KIND::TYPE new_value, SET set)
{
    if (editor.is_recording(record_undo))
        record_field_change(editor, record, identity, KIND::copy(old_value), KIND::copy(new_value));
    set(new_value);
    editor.set_modified(true);
}

// A stadium without an owner becomes the club's, through the stadium's own
// setter (so the change is recorded beside the caller's).
static void give_unowned_stadium_to(DATABASE_EDITOR& editor, STADIUM* stadium, const CLUB* club, bool record_undo)
{
    if (!stadium || !club || stadium->get_owner())
        return;
    TYPED_VALUE owner(int32_t(club->get_table_index()));
    (void)set_stadium_owner(editor, stadium, &owner, record_undo);
}

// What a team's taking up a ground does to the ground (TEAM::set_stadium):
// a negative capacity turned round and the kept byte cleared, each through
// the stadium's own setter, so that undo gives both back.
static void take_up_ground(DATABASE_EDITOR& editor, STADIUM* stadium, bool record_undo)
{
    if (!stadium)
        return;
    if (stadium->get_capacity() < 0) {
        TYPED_VALUE capacity(int32_t(-stadium->get_capacity()));
        (void)set_stadium_capacity(editor, stadium, &capacity, record_undo);
    }
    TYPED_VALUE cleared(int32_t(0));
    (void)set_stadium_preserved_byte(editor, stadium, &cleared, record_undo);
}

// The ground a team plays at: its own (none: its club's first team's).
// The team's own field is what is compared on a replay and what is
// recorded, so that undo gives back exactly what the team held, none
// included; a user's pick of the ground the team plays at already changes
// nothing. A replay writes the field alone: the ground's changes and its
// new owner came with steps of their own.
bool set_team_stadium(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    TEAM* team = setter_record_as<TEAM>(record);
    if (!team)
        return false;
    STADIUM* stadium = STADIUM_REFERENCE::read(setter_value(value));
    auto* own = static_cast<STADIUM*>(team->get_stadium_reference().get());
    const bool replaying = editor.is_replaying();
    if (STADIUM_REFERENCE::same(own, stadium)
        || (!replaying && stadium && STADIUM_REFERENCE::same(team->get_stadium(), stadium)))
        return true;
    EDIT_GROUP_MARKER group(editor.get_history(), record_undo);
    if (!replaying)
        take_up_ground(editor, stadium, record_undo);
    record_and_write<STADIUM_REFERENCE>(editor, &set_team_stadium, record, record_undo, own, stadium,
        [&](STADIUM* chosen) { team->get_stadium_reference().set(chosen); });
    if (!replaying)
        give_unowned_stadium_to(editor, stadium, team->get_club(), record_undo);
    return true;
}

// The division of a team; its club takes the competition's nation when it
// has one.
static bool set_division_of(DATABASE_EDITOR& editor, FIELD_SETTER identity, DATABASE_RECORD* record, TEAM* team,
    const TYPED_VALUE* value, bool record_undo)
{
    COMP* division = COMP_REFERENCE::read(setter_value(value));
    if (COMP_REFERENCE::same(team->get_division(), division))
        return true;
    EDIT_GROUP_MARKER group(editor.get_history(), record_undo);
    record_and_write<COMP_REFERENCE>(editor, identity, record, record_undo, team->get_division(), division,
        [&](COMP* chosen) { team->get_division_reference().set(chosen); });
    // A replay leaves the nation to its own step.
    const DATABASE_RECORD* nation = division && !editor.is_replaying() ? division->get_nation() : nullptr;
    if (CLUB* club = team->get_club(); club && nation) {
        TYPED_VALUE nation_index(int32_t(nation->get_table_index()));
        (void)set_club_nation(editor, club, &nation_index, record_undo);
    }
    return true;
}

bool set_team_division(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    TEAM* team = setter_record_as<TEAM>(record);
    if (!team)
        return false;
    return set_division_of(editor, &set_team_division, record, team, value, record_undo);
}

bool set_club_division(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    CLUB* club = setter_record_as<CLUB>(record);
    TEAM* first_team = club ? club->find_team_by_type(0) : nullptr;
    if (!first_team)
        return false;
    return set_division_of(editor, &set_club_division, record, first_team, value, record_undo);
}

// The stadium of a club: that of the first team of its list.
static STADIUM* club_stadium_of(const CLUB& club)
{
    const TEAM* first = club.get_team_count() > 0 ? club.get_team(0) : nullptr;
    return first ? first->get_stadium() : nullptr;
}

bool set_club_stadium(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    CLUB* club = setter_record_as<CLUB>(record);
    if (!club)
        return false;
    STADIUM* stadium = STADIUM_REFERENCE::read(setter_value(value));
    if (STADIUM_REFERENCE::same(club_stadium_of(*club), stadium))
        return true;
    EDIT_GROUP_MARKER group(editor.get_history(), record_undo);
    TEAM* first = club->get_team_count() > 0 ? club->get_team(0) : nullptr;
    // As a team's ground (set_team_stadium): a replay writes the field alone.
    const bool replaying = editor.is_replaying();
    if (first && !replaying)
        take_up_ground(editor, stadium, record_undo);
    record_and_write<STADIUM_REFERENCE>(editor, &set_club_stadium, record, record_undo,
        club_stadium_of(*club), stadium, [&](STADIUM* chosen) {
            if (first)
                first->get_stadium_reference().set(chosen);
        });
    if (!replaying)
        give_unowned_stadium_to(editor, stadium, club, record_undo);
    return true;
}

static STADIUM* reserve_stadium_of(CLUB& club, int32_t* index_out)
{
    RELATIONSHIP* entry = club.find_relationship_by_type(RESERVE_STADIUM_RELATION, index_out);
    return entry ? dynamic_cast<STADIUM*>(entry->get_target()) : nullptr;
}

bool set_club_reserve_stadium(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    CLUB* club = setter_record_as<CLUB>(record);
    if (!club)
        return false;
    STADIUM* stadium = STADIUM_REFERENCE::read(setter_value(value));
    int32_t index = -1;
    STADIUM* current = reserve_stadium_of(*club, &index);
    if (STADIUM_REFERENCE::same(current, stadium))
        return true;
    record_and_write<STADIUM_REFERENCE>(editor, &set_club_reserve_stadium, record, record_undo,
        current, stadium, [&](STADIUM* chosen) {
            RELATIONSHIP* entry = club->find_relationship_by_type(RESERVE_STADIUM_RELATION, &index);
            if (chosen && entry) {
                entry->set_target(chosen, RELATIONSHIP::KIND_STADIUM);
                return;
            }
            if (chosen) {
                RELATIONSHIP added;
                added.set_target(chosen, RELATIONSHIP::KIND_STADIUM);
                added.type = RESERVE_STADIUM_RELATION;
                club->add_relationship(added);
                return;
            }
            if (entry)
                club->remove_relationship_at(index);
        });
    return true;
}

bool set_club_stadium_rented(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    CLUB* club = setter_record_as<CLUB>(record);
    if (!club)
        return false;
    const bool rented = FLAG_KIND::read(setter_value(value));
    STADIUM* stadium = club_stadium_of(*club);
    const bool rented_now = !(stadium && stadium->get_owner() == club);
    if (FLAG_KIND::same(rented_now, rented))
        return true;
    if (!stadium)
        return false;
    EDIT_GROUP_MARKER group(editor.get_history(), record_undo);
    if (editor.is_recording(record_undo))
        record_field_change(editor, record, &set_club_stadium_rented, FLAG_KIND::copy(rented_now),
            FLAG_KIND::copy(rented));
    TYPED_VALUE owner(int32_t(rented ? -1 : club->get_table_index()));
    (void)set_stadium_owner(editor, stadium, &owner, record_undo);
    editor.set_modified(true);
    return true;
}

static STARTING_CLUB_DEBT* own_starting_debt_of(const DATABASE_EDITOR& editor, const CLUB* club)
{
    const int32_t index = editor.find_starting_club_debt_index(club);
    const DATABASE* database = get_database();
    if (index < 0 || !database)
        return nullptr;
    return dynamic_cast<STARTING_CLUB_DEBT*>(database->get_table(RECORD_TYPE_STARTING_CLUB_DEBT)->get_record(index));
}

bool set_club_starting_debt(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    CLUB* club = setter_record_as<CLUB>(record);
    DATABASE* database = get_database();
    if (!club || !database)
        return false;
    const int32_t amount = LONG_KIND::read(setter_value(value));
    STARTING_CLUB_DEBT* debt = own_starting_debt_of(editor, club);
    const int32_t current = debt ? debt->amount : -1;
    if (LONG_KIND::same(current, amount))
        return true;
    // The entry comes and goes as a step of its own, so that an undo gives
    // it back whole, months and second amount with it: a replay writes
    // the amount of an entry that stands, and nothing else.
    if (editor.is_replaying()) {
        if (debt && amount >= 0) {
            debt->amount = amount;
            editor.set_modified(true);
        }
        return true;
    }
    TEAM* first_team = club->find_team_by_type(0);
    if ((amount >= 0 && !debt && !first_team) || (amount < 0 && !debt))
        return false;
    EDIT_GROUP_MARKER group(editor.get_history(), record_undo);
    if (editor.is_recording(record_undo))
        record_field_change(
            editor, record, &set_club_starting_debt, LONG_KIND::copy(current), LONG_KIND::copy(amount));
    if (amount < 0)
        return delete_starting_club_debt(editor, editor.find_starting_club_debt_index(club), record_undo);
    if (debt) {
        debt->amount = amount;
        editor.set_modified(true);
        return true;
    }
    STARTING_CLUB_DEBT* created = create_starting_club_debt(editor);
    if (!created)
        return false;
    created->team.set(first_team);
    created->lender = 0;
    created->amount = amount;
    record_added_record(editor, RECORD_TYPE_STARTING_CLUB_DEBT, *created, record_undo);
    return true;
}

bool set_nation_stadium(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    NATION* nation = setter_record_as<NATION>(record);
    if (!nation)
        return false;
    STADIUM* stadium = STADIUM_REFERENCE::read(setter_value(value));
    if (STADIUM_REFERENCE::same(nation->get_national_stadium(), stadium))
        return true;
    // The nation's first team plays there too; a replay writes both again.
    record_and_write<STADIUM_REFERENCE>(editor, &set_nation_stadium, record, record_undo,
        nation->get_national_stadium(), stadium, [&](STADIUM* chosen) {
            nation->national_stadium.set(chosen);
            if (TEAM* first_team = nation->find_team_by_type(0))
                first_team->get_stadium_reference().set(chosen);
        });
    return true;
}

// The slot's level goes to 100 first, as its own recorded change, so that
// undo, which takes the group back last change first, puts back the old
// language and then the old level.
static bool set_nation_language_of(DATABASE_EDITOR& editor, FIELD_SETTER identity, FIELD_SETTER level_setter,
    int32_t slot, DATABASE_RECORD* record, const TYPED_VALUE* value, bool record_undo)
{
    NATION* nation = setter_record_as<NATION>(record);
    if (!nation)
        return false;
    LANGUAGE* language = LANGUAGE_REFERENCE::read(setter_value(value));
    if (LANGUAGE_REFERENCE::same(nation->get_language(slot), language))
        return true;
    EDIT_GROUP_MARKER group(editor.get_history(), record_undo);
    TYPED_VALUE level { int32_t(CHOSEN_LANGUAGE_LEVEL) };
    (void)level_setter(editor, record, &level, record_undo);
    record_and_write<LANGUAGE_REFERENCE>(editor, identity, record, record_undo, nation->get_language(slot), language,
        [&](LANGUAGE* chosen) { set_nation_language_slot(*nation, slot, chosen); });
    return true;
}

DEFINE_SETTER_THROUGH(nation_first_language, set_nation_language_of,
    &set_nation_first_language_level, 0)
DEFINE_SETTER_THROUGH(nation_second_language, set_nation_language_of,
    &set_nation_second_language_level, 1)
DEFINE_SETTER_THROUGH(nation_third_language, set_nation_language_of,
    &set_nation_third_language_level, 2)
