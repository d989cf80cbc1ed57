// Deleting records (record_deletion.h).

#include "database/editor/record_deletion.h"

#include "database/code/actual_person.h"
#include "database/code/award.h"
#include "database/code/city.h"
#include "database/code/club.h"
#include "database/code/comp.h"
#include "database/code/continent.h"
#include "database/code/database.h"
#include "database/code/histories.h"
#include "database/code/injury.h"
#include "database/code/language.h"
#include "database/code/media_source.h"
#include "database/code/nation.h"
#include "database/code/official.h"
#include "database/code/person.h"
#include "database/code/relationship.h"
#include "database/code/sponsor.h"
#include "database/code/stadium.h"
#include "database/code/stadium_change.h"
#include "database/code/starting_data.h"
#include "database/code/team.h"
#include "database/code/team_base.h"
#include "database/code/weather.h"
#include "database/editor/database_editor.h"
#include "database/editor/field_setter.h"

#include <vector>

namespace {

using STORE = bool (DATABASE_EDITOR::*)(DATABASE_RECORD*, TYPED_VALUE*, bool);

DATABASE_TABLE_BASE* table_of(int32_t record_type)
{
    DATABASE* database = get_database();
    return database ? database->get_table(record_type) : nullptr;
}

// False for a missing or empty table; else the store's answer for the
// record at the index (false when there is none).
bool delete_at(DATABASE_EDITOR& editor, int32_t record_type, int32_t index, STORE store)
{
    const DATABASE_TABLE_BASE* table = table_of(record_type);
    if (!table || table->get_count() == 0)
        return false;
    DATABASE_RECORD* record = index >= 0 ? table->get_record(index) : nullptr;
    return (editor.*store)(record, nullptr, true);
}

int32_t index_of(const DATABASE_RECORD* record)
{
    return record ? record->get_table_index() : -1;
}

// Every record of the table (a copy: the walk may empty slots).
template <typename RECORD_CLASS>
std::vector<RECORD_CLASS*> records_of(int32_t record_type)
{
    std::vector<RECORD_CLASS*> found;
    if (const DATABASE_TABLE_BASE* table = table_of(record_type))
        for (int32_t i = 0; i < table->get_count(); ++i)
            if (auto* record = dynamic_cast<RECORD_CLASS*>(table->get_record(i)))
                found.push_back(record);
    return found;
}

TYPED_VALUE none_value()
{
    return TYPED_VALUE(int32_t(-1));
}

using SETTER = bool (DATABASE_EDITOR::*)(DATABASE_RECORD*, TYPED_VALUE*, bool);

// Every record of the table whose reference (as `refers` reads it) names
// the index is given none through the setter, recorded.
template <typename RECORD_CLASS, typename REFERS>
void clear_references(DATABASE_EDITOR& editor, int32_t record_type, int32_t index, REFERS refers, SETTER setter)
{
    for (RECORD_CLASS* record : records_of<RECORD_CLASS>(record_type)) {
        const DATABASE_RECORD* target = refers(*record);
        if (target && target->get_table_index() == index) {
            TYPED_VALUE none = none_value();
            (void)(editor.*setter)(record, &none, true);
        }
    }
}

bool team_of_club(const DATABASE_RECORD* team, const CLUB* club)
{
    const auto* base = dynamic_cast<const TEAM_BASE*>(team);
    return base && club && base->get_container() == club;
}

bool names_record(const RELATIONSHIP* entry, int32_t target_kind, int32_t index)
{
    return entry && entry->target_kind == target_kind && entry->get_target() && index_of(entry->get_target()) == index;
}

// Removes, last to first, the clubs' entries of the kind whose target is
// the record at the index of its table.
void remove_relationships_to_from_clubs(int32_t target_kind, int32_t index)
{
    for (CLUB* club : records_of<CLUB>(RECORD_TYPE_CLUB))
        for (int32_t i = club->get_relationship_count() - 1; i >= 0; --i)
            if (names_record(club->get_relationship_at(i), target_kind, index))
                club->remove_relationship_at(i);
}

// The same over the clubs' and the people's entries.
void remove_relationships_to(int32_t target_kind, int32_t index)
{
    auto names_it = [&](const RELATIONSHIP* entry) { return names_record(entry, target_kind, index); };
    remove_relationships_to_from_clubs(target_kind, index);
    for (PERSON* person : records_of<PERSON>(RECORD_TYPE_PERSON))
        if (ACTUAL_PERSON* actual = person->as_actual_person())
            for (int32_t i = actual->get_relationship_count() - 1; i >= 0; --i)
                if (names_it(actual->get_relationship(i)))
                    actual->remove_relationship(i);
}

// Moves each person of the list out of his club, last to first.
void move_out(DATABASE_EDITOR& editor, const std::vector<PERSON*>& people, bool record_undo, bool* all_moved = nullptr)
{
    for (auto person = people.rbegin(); person != people.rend(); ++person) {
        TYPED_VALUE none = none_value();
        const bool moved = editor.set_person_club(*person, &none, record_undo);
        if (all_moved && !moved)
            *all_moved = false;
        if (all_moved && !*all_moved)
            return;
    }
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

std::vector<PERSON*> staff_of(const TEAM& team, bool physios)
{
    return physios ? people_of(team.get_physiotherapists()) : people_of(team.get_staff());
}

std::vector<PERSON*> one(PERSON* person)
{
    return person ? std::vector<PERSON*> { person } : std::vector<PERSON*> {};
}

} // namespace

// [SECTION] Plain deletions

// The plain deletions of records that others refer to clear those
// references first, in one group, so that no saved file names the slot the
// record left.
bool delete_continent(DATABASE_EDITOR& editor, int32_t index)
{
    EDIT_GROUP_MARKER group(editor.get_history(), true);
    clear_references<NATION>(
        editor, RECORD_TYPE_NATION, index,
        [](const NATION& nation) -> const DATABASE_RECORD* { return nation.continent.get(); },
        &DATABASE_EDITOR::set_nation_continent);
    clear_references<COMP>(
        editor, RECORD_TYPE_COMP, index, [](const COMP& comp) { return comp.get_continent(); },
        &DATABASE_EDITOR::set_competition_continent);
    clear_references<AWARD>(
        editor, RECORD_TYPE_AWARD, index, [](const AWARD& award) { return award.get_continent(); },
        &DATABASE_EDITOR::set_award_continent);
    return delete_at(editor, RECORD_TYPE_CONTINENT, index, &DATABASE_EDITOR::store_continent);
}

bool delete_nation(DATABASE_EDITOR& editor, int32_t index)
{
    EDIT_GROUP_MARKER group(editor.get_history(), true);
    clear_references<CITY>(
        editor, RECORD_TYPE_CITY, index, [](const CITY& city) { return city.get_nation(); },
        &DATABASE_EDITOR::set_city_nation);
    clear_references<CLUB>(
        editor, RECORD_TYPE_CLUB, index, [](const CLUB& club) -> const DATABASE_RECORD* { return club.get_nation(); },
        &DATABASE_EDITOR::set_club_nation);
    clear_references<COMP>(
        editor, RECORD_TYPE_COMP, index, [](const COMP& comp) { return comp.get_nation(); },
        &DATABASE_EDITOR::set_competition_nation);
    clear_references<AWARD>(
        editor, RECORD_TYPE_AWARD, index, [](const AWARD& award) { return award.get_nation(); },
        &DATABASE_EDITOR::set_award_nation);
    clear_references<LANGUAGE>(
        editor, RECORD_TYPE_LANGUAGE, index, [](const LANGUAGE& language) { return language.get_nation(); },
        &DATABASE_EDITOR::set_language_nation);
    return delete_at(editor, RECORD_TYPE_NATION, index, &DATABASE_EDITOR::store_nation);
}

bool delete_competition(DATABASE_EDITOR& editor, int32_t index)
{
    EDIT_GROUP_MARKER group(editor.get_history(), true);
    clear_references<AWARD>(
        editor, RECORD_TYPE_AWARD, index, [](const AWARD& award) { return award.get_competition(); },
        &DATABASE_EDITOR::set_award_competition);
    clear_references<TEAM>(
        editor, RECORD_TYPE_TEAM, index, [](const TEAM& team) -> const DATABASE_RECORD* { return team.get_division(); },
        &DATABASE_EDITOR::set_team_division);
    clear_references<TEAM>(
        editor, RECORD_TYPE_TEAM, index,
        [](const TEAM& team) -> const DATABASE_RECORD* { return team.get_last_division(); },
        &DATABASE_EDITOR::set_team_last_division);
    for (PERSON* person : records_of<PERSON>(RECORD_TYPE_PERSON))
        if (const OFFICIAL* official = person->as_official())
            if (const COMP* league = official->get_league(); league && league->get_table_index() == index) {
                TYPED_VALUE none = none_value();
                (void)editor.set_official_competition(person, &none, true);
            }
    return delete_at(editor, RECORD_TYPE_COMP, index, &DATABASE_EDITOR::store_competition);
}

// The award's history lines go with it.
bool delete_award(DATABASE_EDITOR& editor, int32_t index)
{
    EDIT_GROUP_MARKER group(editor.get_history(), true);
    for (PERSON_AWARD_HISTORY* history : records_of<PERSON_AWARD_HISTORY>(RECORD_TYPE_PERSON_AWARD_HISTORY))
        if (history->get_award() && history->get_award()->get_table_index() == index)
            (void)delete_person_award_history(editor, history->get_table_index());
    return delete_at(editor, RECORD_TYPE_AWARD, index, &DATABASE_EDITOR::store_award);
}

bool delete_sponsor(DATABASE_EDITOR& editor, int32_t index)
{
    return delete_at(editor, RECORD_TYPE_SPONSOR, index, &DATABASE_EDITOR::store_sponsor);
}

bool delete_media_source(DATABASE_EDITOR& editor, int32_t index)
{
    return delete_at(editor, RECORD_TYPE_MEDIA_SOURCE, index, &DATABASE_EDITOR::store_media_source);
}

bool delete_starting_injury(DATABASE_EDITOR& editor, int32_t index)
{
    return delete_at(editor, RECORD_TYPE_STARTING_INJURY, index, &DATABASE_EDITOR::store_starting_injury);
}

bool delete_starting_confidence(DATABASE_EDITOR& editor, int32_t index)
{
    return delete_at(editor, RECORD_TYPE_STARTING_CONFIDENCE, index, &DATABASE_EDITOR::store_starting_confidence);
}

bool delete_starting_future_transfer(DATABASE_EDITOR& editor, int32_t index)
{
    return delete_at(
        editor, RECORD_TYPE_STARTING_FUTURE_TRANSFER, index, &DATABASE_EDITOR::store_starting_future_transfer);
}

bool delete_starting_loan(DATABASE_EDITOR& editor, int32_t index)
{
    return delete_at(editor, RECORD_TYPE_STARTING_LOAN, index, &DATABASE_EDITOR::store_starting_loan);
}

bool delete_starting_ban(DATABASE_EDITOR& editor, int32_t index)
{
    return delete_at(editor, RECORD_TYPE_STARTING_BAN, index, &DATABASE_EDITOR::store_starting_ban);
}

bool delete_starting_retirement(DATABASE_EDITOR& editor, int32_t index)
{
    return delete_at(editor, RECORD_TYPE_STARTING_RETIREMENT, index, &DATABASE_EDITOR::store_starting_retirement);
}

bool delete_comp_history(DATABASE_EDITOR& editor, int32_t index)
{
    return delete_at(editor, RECORD_TYPE_COMP_HISTORY, index, &DATABASE_EDITOR::store_comp_history);
}

bool delete_person_award_history(DATABASE_EDITOR& editor, int32_t index)
{
    return delete_at(editor, RECORD_TYPE_PERSON_AWARD_HISTORY, index, &DATABASE_EDITOR::store_person_award_history);
}

bool delete_playing_history(DATABASE_EDITOR& editor, int32_t index)
{
    return delete_at(editor, RECORD_TYPE_PLAYING_HISTORY, index, &DATABASE_EDITOR::store_playing_history);
}

bool delete_starting_club_debt(DATABASE_EDITOR& editor, int32_t index)
{
    return delete_at(editor, RECORD_TYPE_STARTING_CLUB_DEBT, index, &DATABASE_EDITOR::store_starting_club_debt);
}

bool delete_stadium_change(DATABASE_EDITOR& editor, int32_t index)
{
    return delete_at(editor, RECORD_TYPE_STADIUM_CHANGE, index, &DATABASE_EDITOR::store_stadium_change);
}

bool delete_starting_club_history(DATABASE_EDITOR& editor, int32_t index)
{
    return delete_at(editor, RECORD_TYPE_STARTING_CLUB_HISTORY, index, &DATABASE_EDITOR::store_starting_club_history);
}

// [SECTION] Grouped deletions

bool delete_city(DATABASE_EDITOR& editor, int32_t index)
{
    EDIT_GROUP_MARKER group(editor.get_history(), true);
    for (STADIUM* stadium : records_of<STADIUM>(RECORD_TYPE_STADIUM))
        if (index_of(stadium->get_city()) == index) {
            TYPED_VALUE none = none_value();
            editor.set_stadium_city(stadium, &none, true);
        }
    clear_references<NATION>(
        editor, RECORD_TYPE_NATION, index,
        [](const NATION& nation) -> const DATABASE_RECORD* { return nation.get_capital(); },
        &DATABASE_EDITOR::set_nation_city);
    for (PERSON* person : records_of<PERSON>(RECORD_TYPE_PERSON))
        if (index_of(person->get_city_of_birth()) == index) {
            TYPED_VALUE none = none_value();
            editor.set_person_place_of_birth(person, &none, true);
        }
    return delete_at(editor, RECORD_TYPE_CITY, index, &DATABASE_EDITOR::store_city);
}

bool delete_weather(DATABASE_EDITOR& editor, int32_t index)
{
    EDIT_GROUP_MARKER group(editor.get_history(), true);
    for (CITY* city : records_of<CITY>(RECORD_TYPE_CITY))
        if (index_of(city->get_weather()) == index) {
            TYPED_VALUE none = none_value();
            editor.set_city_weather(city, &none, true);
        }
    return delete_at(editor, RECORD_TYPE_WEATHER, index, &DATABASE_EDITOR::store_weather);
}

bool delete_stadium(DATABASE_EDITOR& editor, int32_t index)
{
    EDIT_GROUP_MARKER group(editor.get_history(), true);
    clear_references<CLUB>(
        editor, RECORD_TYPE_CLUB, index, [](const CLUB& club) -> const DATABASE_RECORD* { return club.get_stadium(); },
        &DATABASE_EDITOR::set_club_stadium);
    clear_references<STADIUM>(
        editor, RECORD_TYPE_STADIUM, index,
        [](const STADIUM& stadium) -> const DATABASE_RECORD* { return stadium.get_nearby_stadium(); },
        &DATABASE_EDITOR::set_stadium_neighbour);
    clear_references<NATION>(
        editor, RECORD_TYPE_NATION, index,
        [](const NATION& nation) -> const DATABASE_RECORD* { return nation.get_national_stadium(); },
        &DATABASE_EDITOR::set_nation_stadium);
    for (COMP_HISTORY* history : records_of<COMP_HISTORY>(RECORD_TYPE_COMP_HISTORY))
        if (history->get_stadium_reference().get() && index_of(history->get_stadium_reference().get()) == index)
            history->set_stadium(nullptr);
    remove_relationships_to_from_clubs(RELATIONSHIP::KIND_STADIUM, index);
    for (STADIUM_CHANGE* change : records_of<STADIUM_CHANGE>(RECORD_TYPE_STADIUM_CHANGE))
        for (const DATABASE_RECORD* named :
            { change->get_old_stadium(), change->get_new_stadium(), change->get_alternative_stadium() })
            if (named && index_of(named) == index) {
                (void)delete_stadium_change(editor, change->get_table_index());
                break;
            }
    return delete_at(editor, RECORD_TYPE_STADIUM, index, &DATABASE_EDITOR::store_stadium);
}

bool delete_language(DATABASE_EDITOR& editor, int32_t index)
{
    EDIT_GROUP_MARKER group(editor.get_history(), true);
    clear_references<NATION>(
        editor, RECORD_TYPE_NATION, index,
        [](const NATION& nation) -> const DATABASE_RECORD* { return nation.get_first_language(); },
        &DATABASE_EDITOR::set_nation_first_language);
    clear_references<NATION>(
        editor, RECORD_TYPE_NATION, index,
        [](const NATION& nation) -> const DATABASE_RECORD* { return nation.get_second_language(); },
        &DATABASE_EDITOR::set_nation_second_language);
    clear_references<NATION>(
        editor, RECORD_TYPE_NATION, index,
        [](const NATION& nation) -> const DATABASE_RECORD* { return nation.get_third_language(); },
        &DATABASE_EDITOR::set_nation_third_language);
    return delete_at(editor, RECORD_TYPE_LANGUAGE, index, &DATABASE_EDITOR::store_language);
}

bool delete_injury(DATABASE_EDITOR& editor, int32_t index)
{
    EDIT_GROUP_MARKER group(editor.get_history(), true);
    for (STARTING_INJURY* injury : records_of<STARTING_INJURY>(RECORD_TYPE_STARTING_INJURY))
        if (injury->injury.get() && index_of(injury->injury.get()) == index)
            (void)delete_starting_injury(editor, injury->get_table_index());
    return delete_at(editor, RECORD_TYPE_INJURY, index, &DATABASE_EDITOR::store_injury);
}

bool delete_club(DATABASE_EDITOR& editor, int32_t index)
{
    const DATABASE_TABLE_BASE* clubs = table_of(RECORD_TYPE_CLUB);
    if (!clubs || clubs->get_count() == 0)
        return false;
    EDIT_GROUP_MARKER group(editor.get_history(), true);
    for (STADIUM* stadium : records_of<STADIUM>(RECORD_TYPE_STADIUM))
        if (stadium->get_owner() && index_of(stadium->get_owner()) == index) {
            TYPED_VALUE none = none_value();
            editor.set_stadium_owner(stadium, &none, true);
        }
    CLUB* club = index >= 0 ? dynamic_cast<CLUB*>(clubs->get_record(index)) : nullptr;
    if (!club)
        return false;

    move_out(editor, people_of(club->get_scouts()), true);
    for (int32_t t = 0; t < club->get_team_count(); ++t)
        if (const TEAM* team = club->get_team(t))
            move_out(editor, staff_of(*team, true), true);
    for (int32_t t = 0; t < club->get_team_count(); ++t)
        if (const TEAM* team = club->get_team(t))
            move_out(editor, staff_of(*team, false), true);
    for (int32_t t = 0; t < club->get_team_count(); ++t)
        if (const TEAM* team = club->get_team(t))
            move_out(editor, one(team->get_assistant_manager()), true);
    for (int32_t t = 0; t < club->get_team_count(); ++t)
        if (const TEAM* team = club->get_team(t))
            move_out(editor, one(team->get_manager(true)), true);
    move_out(editor, people_of(club->get_directors()), true);
    for (int32_t t = 0; t < club->get_team_count(); ++t)
        if (const TEAM* team = club->get_team(t))
            move_out(editor, people_of(team->get_players()), true);

    remove_relationships_to(RELATIONSHIP::KIND_CLUB, index);
    const TEAM* first_team = club->find_team_by_type(TEAM_TYPE_MAIN);
    for (STARTING_LOAN* loan : records_of<STARTING_LOAN>(RECORD_TYPE_STARTING_LOAN))
        if (first_team && loan->loan_team.get() == first_team)
            delete_starting_loan(editor, loan->get_table_index());
    for (STARTING_FUTURE_TRANSFER* transfer :
        records_of<STARTING_FUTURE_TRANSFER>(RECORD_TYPE_STARTING_FUTURE_TRANSFER))
        if (first_team && transfer->buying_team.get() == first_team)
            delete_starting_future_transfer(editor, transfer->get_table_index());
    for (COMP_HISTORY* history : records_of<COMP_HISTORY>(RECORD_TYPE_COMP_HISTORY))
        for (int32_t place = 0; place < COMP_HISTORY::PLACED_TEAM_COUNT; ++place)
            if (team_of_club(history->get_team(place), club))
                history->set_team(place, nullptr);
    for (STADIUM_CHANGE* change : records_of<STADIUM_CHANGE>(RECORD_TYPE_STADIUM_CHANGE))
        if (team_of_club(change->get_team(), club))
            delete_stadium_change(editor, change->get_table_index());
    for (STARTING_CLUB_DEBT* debt : records_of<STARTING_CLUB_DEBT>(RECORD_TYPE_STARTING_CLUB_DEBT))
        if (team_of_club(debt->team.get(), club))
            delete_starting_club_debt(editor, debt->get_table_index());
    for (STARTING_CLUB_HISTORY* row : records_of<STARTING_CLUB_HISTORY>(RECORD_TYPE_STARTING_CLUB_HISTORY))
        if (team_of_club(row->team.get(), club))
            delete_starting_club_history(editor, row->get_table_index());
    for (PLAYING_HISTORY* history : records_of<PLAYING_HISTORY>(RECORD_TYPE_PLAYING_HISTORY))
        if (team_of_club(history->get_team(), club))
            history->set_team(nullptr);
    for (int32_t t = 0; t < club->get_team_count(); ++t)
        (void)editor.store_team(club->get_team(t), nullptr, true);
    return editor.store_club(club, nullptr, true);
}

int32_t delete_last_team(DATABASE_EDITOR& editor, int32_t index)
{
    const DATABASE_TABLE_BASE* clubs = table_of(RECORD_TYPE_CLUB);
    if (!clubs || clubs->get_count() == 0)
        return -1;
    EDIT_GROUP_MARKER group(editor.get_history(), true);
    CLUB* club = index >= 0 ? dynamic_cast<CLUB*>(clubs->get_record(index)) : nullptr;
    if (!club || club->get_team_count() <= 1)
        return -1;
    TEAM* team = club->get_team(club->get_team_count() - 1);
    if (!team || team == club->find_team_by_type(TEAM_TYPE_MAIN))
        return -1;
    // The club made when the team was added shares the team's id; it is
    // deleted with the team, but never the club that owns the team.
    auto* donor = dynamic_cast<CLUB*>(clubs->find_record_by_id(team->get_unique_id()));
    if (!donor || donor == club || donor->get_team_count() != 0 || !delete_club(editor, donor->get_table_index()))
        return -1;
    bool all_moved = true;
    move_out(editor, staff_of(*team, true), true, &all_moved);
    if (all_moved)
        move_out(editor, staff_of(*team, false), true, &all_moved);
    if (all_moved)
        move_out(editor, one(team->get_manager(true)), true, &all_moved);
    if (all_moved)
        move_out(editor, people_of(team->get_players()), true, &all_moved);
    if (!all_moved)
        return -1;
    for (COMP_HISTORY* history : records_of<COMP_HISTORY>(RECORD_TYPE_COMP_HISTORY))
        for (int32_t place = 0; place < COMP_HISTORY::PLACED_TEAM_COUNT; ++place)
            if (history->get_team(place) == team)
                history->set_team(place, nullptr);
    for (PLAYING_HISTORY* history : records_of<PLAYING_HISTORY>(RECORD_TYPE_PLAYING_HISTORY))
        if (history->get_team() == team)
            history->set_team(nullptr);
    if (!club->remove_team(team))
        return -1;
    const int32_t team_index = team->get_table_index();
    return editor.store_team(team, nullptr, true) ? team_index : -1;
}

bool delete_person(DATABASE_EDITOR& editor, int32_t index)
{
    EDIT_GROUP_MARKER group(editor.get_history(), true);
    const DATABASE_TABLE_BASE* people = table_of(RECORD_TYPE_PERSON);
    if (!people || people->get_count() == 0)
        return false;
    auto* person = index >= 0 ? dynamic_cast<PERSON*>(people->get_record(index)) : nullptr;
    if (person && person->as_actual_person()) {
        TYPED_VALUE none = none_value();
        if (person->get_contract_with(person->get_club_team()))
            editor.set_person_club(person, &none, false);
        if (person->get_contract_with(person->get_national_team()))
            editor.set_person_employing_nation(person, &none, false);
        remove_relationships_to(RELATIONSHIP::KIND_PERSON, index);
        const DATABASE_RECORD* record = static_cast<DATABASE_RECORD*>(person);
        for (STARTING_LOAN* loan : records_of<STARTING_LOAN>(RECORD_TYPE_STARTING_LOAN))
            if (loan->person.get() == record)
                delete_starting_loan(editor, loan->get_table_index());
        for (STARTING_BAN* ban : records_of<STARTING_BAN>(RECORD_TYPE_STARTING_BAN))
            if (ban->person.get() == record)
                delete_starting_ban(editor, ban->get_table_index());
        for (STARTING_RETIREMENT* retirement : records_of<STARTING_RETIREMENT>(RECORD_TYPE_STARTING_RETIREMENT))
            if (retirement->person_id == person->get_unique_id())
                delete_starting_retirement(editor, retirement->get_table_index());
        for (STARTING_FUTURE_TRANSFER* transfer :
            records_of<STARTING_FUTURE_TRANSFER>(RECORD_TYPE_STARTING_FUTURE_TRANSFER))
            if (transfer->person.get() == record)
                delete_starting_future_transfer(editor, transfer->get_table_index());
        for (STARTING_INJURY* injury : records_of<STARTING_INJURY>(RECORD_TYPE_STARTING_INJURY))
            if (injury->person.get() == record)
                delete_starting_injury(editor, injury->get_table_index());
        for (STARTING_CONFIDENCE* confidence : records_of<STARTING_CONFIDENCE>(RECORD_TYPE_STARTING_CONFIDENCE))
            if (confidence->person.get() == record)
                delete_starting_confidence(editor, confidence->get_table_index());
        for (PERSON_AWARD_HISTORY* history : records_of<PERSON_AWARD_HISTORY>(RECORD_TYPE_PERSON_AWARD_HISTORY))
            for (int32_t w = 0; w < PERSON_AWARD_HISTORY::WINNER_COUNT; ++w) {
                AWARD_WINNER& winner = history->get_winner(w);
                if (winner.person.get() == record) {
                    STRING name;
                    (void)person->get_name_text(name, "");
                    winner.text = name;
                    winner.person.set(nullptr);
                }
            }
        editor.set_person_club(person, &none, false);
    }
    return person ? editor.store_person(person, nullptr, true) : false;
}
