// New records (record_creation.h) and the rented flag of a team's stadium.

#include "database/editor/record_creation.h"

#include "database/code/records/competitions/award.h"
#include "database/code/records/world/city.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/world/continent.h"
#include "database/code/database.h"
#include "database/code/files/histories.h"
#include "database/code/records/world/injury.h"
#include "database/code/records/world/language.h"
#include "database/code/records/world/media_source.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/records/clubs/sponsor.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/clubs/stadium_change.h"
#include "database/code/files/starting_data.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/records/world/weather.h"
#include "database/editor/database_editor.h"
#include "database/editor/editor_messages.h"
#include "database/editor/field_setter.h"
#include "database/editor/record_deletion.h"
#include "database/editor/reference_fields.h"
#include "database/editor/setters/record_operation_setter_list.h"
#include "database/editor/setters/stadium_setter_list.h"

namespace {

// Unique ids, not table indices: find_by_id resolves them in the current database each time a
// record is made. Where no record of the right class has the id, the new record simply gets a null
// link.
constexpr int32_t NEW_RECORD_NATION_ID = 765;
constexpr int32_t NEW_STADIUM_CITY_ID = 100023;
constexpr int32_t NEW_NATION_CONTINENT_ID = 3;
// How many zero entries create_nation appends to uefa_coefficients.
constexpr int32_t NEW_NATION_COEFFICIENTS = 5;
constexpr uint16_t NEW_NATION_REPUTATION = 8000;

// Looks a record up by unique id and checks its class. The answer is null when there is no
// database, no such table, no record with the id, or a record of another class. The create
// functions pass the result straight to a setter, so a null ends up as an empty link and does not
// stop the creation.
template <typename RECORD_CLASS>
RECORD_CLASS* find_by_id(int32_t record_type, int32_t unique_id)
{
    const DATABASE* database = get_database();
    const DATABASE_TABLE_BASE* table = database ? database->get_table(record_type) : nullptr;
    // The table hands out its records by their base class. A dynamic_cast of null gives null, so a
    // failed search needs no test of its own.
    return table ? dynamic_cast<RECORD_CLASS*>(table->find_record_by_id(unique_id)) : nullptr;
}

// The next unique id, index -1 (appended by the store).
void number_new_record(DATABASE_RECORD& record)
{
    DATABASE* database = get_database();
    record.set_table_index(-1);
    // Without a database the record keeps the unique id its constructor gave it.
    if (database)
        record.set_unique_id(database->take_next_unique_id());
}

// The record is numbered but belongs to no table yet. The caller owns it until store_new has put
// it in one.
template <typename RECORD_CLASS>
RECORD_CLASS* new_numbered_record()
{
    auto* record = new RECORD_CLASS();
    number_new_record(*record);
    return record;
}

// Stores the new record through the store; the record is deleted and null
// answered when the store refuses it.
template <typename RECORD_CLASS>
RECORD_CLASS* store_new(
    DATABASE_EDITOR& editor, RECORD_CLASS* record, bool (DATABASE_EDITOR::*store)(DATABASE_RECORD*, TYPED_VALUE*, bool))
{
    if (!record)
        return nullptr;
    // The cast to DATABASE_RECORD* has to come before the one to void*. A void pointer forgets its
    // class, and a base part may lie at a different address from the whole object, so a reader
    // expecting a DATABASE_RECORD needs exactly that address.
    TYPED_VALUE value(static_cast<const void*>(static_cast<DATABASE_RECORD*>(record)));
    // The store methods have the same parameters as the field setters. There is no existing record
    // to change, so the first argument is null and the new record travels in the value.
    if (!(editor.*store)(nullptr, &value, true)) {
        // A refused record is still owned here. The caller's own pointer dangles after this, so
        // callers must go by the returned null and not touch the record again.
        delete record;
        return nullptr;
    }
    return record;
}

// For classes that need nothing beyond their constructor's values and a number: the record is
// stored without a name or any other field being set here.
template <typename RECORD_CLASS>
RECORD_CLASS* create_plain(
    DATABASE_EDITOR& editor, bool (DATABASE_EDITOR::*store)(DATABASE_RECORD*, TYPED_VALUE*, bool))
{
    auto* record = new_numbered_record<RECORD_CLASS>();
    return store_new(editor, record, store);
}

// Assigned only when it differs, marking the database modified.
void give_name(DATABASE_EDITOR& editor, STRING& field, const STRING& text)
{
    // Equal text leaves the modified mark untouched, so giving a name the record already has does
    // not count as a change.
    if (field == text)
        return;
    field = text;
    editor.set_modified(true);
}

// A new numbered record whose name is the text translated, the database
// marked modified when that differs from the name it had.
template <typename RECORD_CLASS>
RECORD_CLASS* new_named_record(DATABASE_EDITOR& editor, const char* new_name)
{
    auto* record = new_numbered_record<RECORD_CLASS>();
    // The name is edited in a local copy and handed back through set_name, because give_name needs
    // a STRING it can assign to.
    STRING name = record->get_name();
    give_name(editor, name, translated_text(new_name));
    record->set_name(name);
    return record;
}

} // namespace

// Fills in nation, names, flags and finance first, then stores the club, and only then makes its
// main team. Null means the store refused the club, which is then already deleted.
CLUB* create_club(DATABASE_EDITOR& editor)
{
    auto* club = new_numbered_record<CLUB>();
    club->set_nation(find_by_id<NATION>(RECORD_TYPE_NATION, NEW_RECORD_NATION_ID));
    const STRING name = translated_text("New Club");
    // Both names are compared separately with the new text, so either one that differs marks the
    // database modified.
    STRING long_name = club->get_name();
    STRING short_name = club->get_short_name();
    give_name(editor, long_name, name);
    give_name(editor, short_name, name);
    club->set_names(long_name, short_name);
    club->flags = 0;
    club->make_full_finance(/*mls=*/false, /*randomise=*/false);
    if (!store_new(editor, club, &DATABASE_EDITOR::store_club))
        return nullptr;
    // The first team, made by the club itself, takes its place in the team
    // table after the club has taken its own.
    if (club->add_team(TEAM_TYPE_MAIN, 0))
        if (TEAM* team = club->get_team(club->get_team_count() - 1))
            team->set_competition(nullptr, 0);
    // The club is returned even when add_team made no team. A caller that needs the team has to
    // check the team count, as add_team_to_club does.
    return club;
}

// Gives the club a further team by creating a whole new club and taking that club's first team
// over. Null is returned for no club, a full club, a donor without a team, or a team that could
// not be taken.
TEAM* add_team_to_club(DATABASE_EDITOR& editor, CLUB* club)
{
    // Tested before create_club, so a club that is already full does not cause a donor to be made
    // and stored.
    if (!club || club->get_team_count() >= CLUB::MOST_TEAMS)
        return nullptr;
    // The team is made as the first team of a club of its own, which stays
    // beside it and goes again with the team (see CLUB::take_twin_team).
    CLUB* donor = create_club(editor);
    if (!donor || donor->get_team_count() == 0)
        return nullptr;
    const int32_t teams_field = find_reference_field("club's teams");
    // The list of teams must be saved before take_twin_team changes it, otherwise the undo would
    // hold the new list as the old one. When nothing is being recorded there is no saved value and
    // the pointer is null.
    TYPED_VALUE* teams_before = editor.is_recording(/*record_undo=*/true)
        ? save_reference_field(get_reference_field(teams_field), *club)
        : nullptr;
    TEAM* team = club->take_twin_team(*donor);
    if (!team) {
        // The saved list has not been handed to record_reference_field_change yet, so it is freed
        // here. Deleting null is harmless when nothing was recorded.
        delete teams_before;
        return nullptr;
    }
    // One step: an undo takes the team out of the club's list and both
    // new records out of their tables; a redo puts them back as they are
    // now.
    EDIT_GROUP_MARKER group(editor.get_history(), /*record=*/true);
    // The group marker has to exist before these three recordings for them to count as one step.
    record_added_record(editor, RECORD_TYPE_CLUB, *donor, /*record_undo=*/true);
    record_added_record(editor, RECORD_TYPE_TEAM, *team, /*record_undo=*/true);
    record_reference_field_change(editor, teams_field, *club, teams_before, /*record_undo=*/true);
    return team;
}

CONTINENT* create_continent(DATABASE_EDITOR& editor)
{
    return create_plain<CONTINENT>(editor, &DATABASE_EDITOR::store_continent);
}

STADIUM* create_stadium(DATABASE_EDITOR& editor)
{
    auto* stadium = new_named_record<STADIUM>(editor, "New Stadium");
    // The fields are set directly, not through the recorded setters: the stadium is in no table
    // yet, and it is stored with these values already in place.
    stadium->set_city(find_by_id<CITY>(RECORD_TYPE_CITY, NEW_STADIUM_CITY_ID));
    stadium->set_owner(nullptr);
    stadium->set_nearby_stadium(nullptr);
    stadium->set_capacity(0);
    stadium->set_seating_capacity(0);
    stadium->set_expansion_capacity(0);
    stadium->set_decay(5);
    stadium->set_pitch_length(100);
    stadium->set_pitch_width(70);
    stadium->set_pitch_type(1);
    stadium->set_state(1);
    return store_new(editor, stadium, &DATABASE_EDITOR::store_stadium);
}

CITY* create_city(DATABASE_EDITOR& editor)
{
    auto* city = new_named_record<CITY>(editor, "New City");
    // The same default nation as a new club's; null if the database has no such nation.
    city->set_nation(find_by_id<NATION>(RECORD_TYPE_NATION, NEW_RECORD_NATION_ID));
    city->set_weather(nullptr);
    city->set_altitude(0);
    city->set_attraction(10);
    city->set_latitude(0.0f);
    city->set_longitude(0.0f);
    return store_new(editor, city, &DATABASE_EDITOR::store_city);
}

WEATHER* create_weather(DATABASE_EDITOR& editor)
{
    auto* weather = new_named_record<WEATHER>(editor, "New Weather");
    return store_new(editor, weather, &DATABASE_EDITOR::store_weather);
}

COMP* create_competition(DATABASE_EDITOR& editor)
{
    return create_plain<COMP>(editor, &DATABASE_EDITOR::store_competition);
}

SPONSOR* create_sponsor(DATABASE_EDITOR& editor)
{
    return create_plain<SPONSOR>(editor, &DATABASE_EDITOR::store_sponsor);
}

MEDIA_SOURCE* create_media_source(DATABASE_EDITOR& editor)
{
    // A source is listed and named in questions by its short name: both
    // names are the new source's name.
    auto* source = new_named_record<MEDIA_SOURCE>(editor, "New Media Source");
    // Reads the name back, so it must follow new_named_record, which sets it.
    source->set_short_name(source->get_name());
    source->set_media_type(1);
    source->set_period(4);
    source->set_scope(6);
    return store_new(editor, source, &DATABASE_EDITOR::store_media_source);
}

LANGUAGE* create_language(DATABASE_EDITOR& editor)
{
    auto* language = new_numbered_record<LANGUAGE>();
    // Set directly, without give_name, so this step does not itself mark the database modified.
    language->set_name(translated_text("New Language"));
    language->set_influence(0);
    language->set_difficulty(0);
    return store_new(editor, language, &DATABASE_EDITOR::store_language);
}

STADIUM_CHANGE* create_planned_stadium_change(
    DATABASE_EDITOR& editor, const CLUB& club, uint8_t change_type, int32_t capacity)
{
    // Looked up before anything is allocated, so a club without a main team returns null with no
    // record to free and no unique id used up.
    TEAM* main_team = club.find_team_by_type(TEAM_TYPE_MAIN);
    if (!main_team)
        return nullptr;
    auto* change = new_numbered_record<STADIUM_CHANGE>();
    change->set_team(main_team);
    change->set_change_type(change_type);
    // The stadium comes from the club, while the change itself is tied to the main team.
    change->set_old_stadium(club.get_stadium());
    change->set_new_capacity(capacity);
    if (!store_new(editor, change, &DATABASE_EDITOR::store_stadium_change))
        return nullptr;
    // Recorded only after the store has accepted the change. Earlier, the history could refer to a
    // record that store_new then deletes.
    record_added_record(editor, RECORD_TYPE_STADIUM_CHANGE, *change, /*record_undo=*/true);
    return change;
}

STARTING_CLUB_HISTORY* create_starting_club_history(DATABASE_EDITOR& editor, CLUB* club)
{
    // No club and a club without a main team end the same way: null, with nothing created.
    TEAM* first_team = club ? club->find_team_by_type(TEAM_TYPE_MAIN) : nullptr;
    if (!first_team)
        return nullptr;
    auto* row = new_numbered_record<STARTING_CLUB_HISTORY>();
    row->team.set(first_team);
    row->competition.set(nullptr);
    row->season_year = FIRST_HISTORY_YEAR;
    return store_new(editor, row, &DATABASE_EDITOR::store_starting_club_history);
}

STARTING_CLUB_DEBT* create_starting_club_debt(DATABASE_EDITOR& editor)
{
    return create_plain<STARTING_CLUB_DEBT>(editor, &DATABASE_EDITOR::store_starting_club_debt);
}

NATION* create_nation(DATABASE_EDITOR& editor)
{
    auto* nation = new_numbered_record<NATION>();
    nation->continent.set(find_by_id<CONTINENT>(RECORD_TYPE_CONTINENT, NEW_NATION_CONTINENT_ID));
    // The list is filled by appending, so a new nation starts with five coefficients of 0.0.
    for (int32_t i = 0; i < NEW_NATION_COEFFICIENTS; ++i)
        nation->uefa_coefficients.add(0.0f);
    nation->reputation = NEW_NATION_REPUTATION;
    nation->fifa_ranking_points = 0;
    if (!store_new(editor, nation, &DATABASE_EDITOR::store_nation))
        return nullptr;
    (void)nation->add_team(TEAM_TYPE_MAIN, 0);
    // The team is added after the nation is stored, the same order as in create_club. Its result
    // is dropped on purpose: the nation is returned with or without a team.
    return nation;
}

AWARD* create_award(DATABASE_EDITOR& editor)
{
    auto* award = new_named_record<AWARD>(editor, "New Award");
    award->set_voting(1);
    award->set_category(1);
    award->set_date_rule(3);
    award->set_run_by(0);
    award->set_maximum_age(0);
    award->set_reputation(0);
    award->set_home_reputation(0);
    award->set_world_reputation(0);
    return store_new(editor, award, &DATABASE_EDITOR::store_award);
}

INJURY* create_injury(DATABASE_EDITOR& editor)
{
    auto* injury = new_named_record<INJURY>(editor, "New Injury");
    injury->set_category(0);
    injury->set_cause(0);
    injury->set_mapc_percentage(0);
    injury->set_isco_flag(0);
    injury->set_inat(0);
    injury->set_isrc_flag(0);
    // Sets the four lowest bits, 1 + 2 + 4 + 8 = 15, and no others.
    injury->set_injury_flags(0x0F);
    injury->set_oo28(2);
    injury->set_common_season(1);
    injury->set_severity(4);
    // Becomes 255, the largest value a byte holds and so above any percentage from 0 to 100.
    injury->set_gkpc_percentage(uint8_t(-1));
    injury->set_dcpc_percentage(uint8_t(-1));
    injury->set_minimum_days(1);
    injury->set_extra_days(0);
    return store_new(editor, injury, &DATABASE_EDITOR::store_injury);
}

namespace {

// With no database this is a default-constructed date.
TQ_SHORT_DATE first_header_date()
{
    const DATABASE* database = get_database();
    return database ? TQ_SHORT_DATE(database->get_first_header_date()) : TQ_SHORT_DATE();
}

// Keeps the day number within the year, not the day and month. Day 200 of 2023 becomes day 200 of
// 2024, which is one calendar day earlier because of the leap day in February.
TQ_SHORT_DATE one_year_later(const TQ_SHORT_DATE& date)
{
    return TQ_SHORT_DATE(date.get_day_of_year(), uint16_t(date.get_year() + 1));
}

} // namespace

STARTING_INJURY* create_starting_injury(DATABASE_EDITOR& editor)
{
    auto* injury = new_numbered_record<STARTING_INJURY>();
    injury->start_date = first_header_date();
    // Derived from the start date, which must therefore be set first.
    injury->end_date = one_year_later(injury->start_date);
    return store_new(editor, injury, &DATABASE_EDITOR::store_starting_injury);
}

STARTING_CONFIDENCE* create_starting_confidence(DATABASE_EDITOR& editor)
{
    return create_plain<STARTING_CONFIDENCE>(editor, &DATABASE_EDITOR::store_starting_confidence);
}

STARTING_FUTURE_TRANSFER* create_starting_future_transfer(DATABASE_EDITOR& editor)
{
    auto* transfer = new_numbered_record<STARTING_FUTURE_TRANSFER>();
    transfer->transfer_date = first_header_date();
    transfer->contract_length = -1;
    transfer->fee = 0;
    transfer->wage = 0;
    return store_new(editor, transfer, &DATABASE_EDITOR::store_starting_future_transfer);
}

STARTING_LOAN* create_starting_loan(DATABASE_EDITOR& editor)
{
    auto* loan = new_numbered_record<STARTING_LOAN>();
    loan->start_date = first_header_date();
    // As for a starting injury, the end is worked out from the start date just set.
    loan->end_date = one_year_later(loan->start_date);
    loan->recall_option = 0;
    loan->loan_fee = -1;
    return store_new(editor, loan, &DATABASE_EDITOR::store_starting_loan);
}

STARTING_BAN* create_starting_ban(DATABASE_EDITOR& editor)
{
    return create_plain<STARTING_BAN>(editor, &DATABASE_EDITOR::store_starting_ban);
}

STARTING_RETIREMENT* create_starting_retirement(DATABASE_EDITOR& editor)
{
    return create_plain<STARTING_RETIREMENT>(editor, &DATABASE_EDITOR::store_starting_retirement);
}

// The person is not checked here: whatever pointer is given, null included, goes to set_person.
PLAYING_HISTORY* create_playing_history(DATABASE_EDITOR& editor, PERSON* person)
{
    auto* history = new_numbered_record<PLAYING_HISTORY>();
    history->set_person(person);
    history->year = FIRST_HISTORY_YEAR;
    history->team_id = -1;
    // No fee given yet.
    history->value = -1;
    return store_new(editor, history, &DATABASE_EDITOR::store_playing_history);
}

PERSON_AWARD_HISTORY* create_person_award_history(DATABASE_EDITOR& editor, AWARD* award)
{
    auto* history = new_numbered_record<PERSON_AWARD_HISTORY>();
    history->set_award(award);
    history->year = FIRST_HISTORY_YEAR;
    if (!store_new(editor, history, &DATABASE_EDITOR::store_person_award_history))
        return nullptr;
    // As with a planned stadium change, the addition is recorded once the store has accepted the
    // row.
    record_added_record(editor, RECORD_TYPE_PERSON_AWARD_HISTORY, *history, /*record_undo=*/true);
    return history;
}

COMP_HISTORY* create_comp_history(DATABASE_EDITOR& editor, COMP* competition)
{
    auto* history = new_numbered_record<COMP_HISTORY>();
    history->set_comp(competition);
    history->year = FIRST_HISTORY_YEAR;
    if (!store_new(editor, history, &DATABASE_EDITOR::store_comp_history))
        return nullptr;
    record_added_record(editor, RECORD_TYPE_COMP_HISTORY, *history, /*record_undo=*/true);
    return history;
}

// Renting is not kept as a flag of the team: it is expressed by who owns the team's stadium. The
// change is therefore made on the stadium and holds for any other team that plays there. False
// when the record gives no team, or the team has no club or no stadium.
bool set_team_stadium_rented(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    TEAM* team = setter_record_as<TEAM>(record);
    CLUB* club = team ? team->get_club() : nullptr;
    STADIUM* stadium = team ? team->get_stadium() : nullptr;
    if (!club || !stadium)
        return false;
    // The owner is given as a club's table index, not its unique id. For a club at index 42, a
    // true flag writes -1, no owning club, and a false flag writes 42, making the team's own club
    // the owner.
    TYPED_VALUE owner { int32_t(FLAG_KIND::read(setter_value(value)) ? -1 : club->get_table_index()) };
    // The undo flag is passed on, so any recording is done by the stadium's setter and not a
    // second time here.
    return set_stadium_owner(editor, stadium, &owner, record_undo);
}
