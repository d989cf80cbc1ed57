// Moving a person between clubs, nations and jobs (the rows of
// setters/person_move_setter_list.h).
//
//   set_person_club --------- checks, then one group: the engagement as it
//                             stands, out of the old team (release or
//                             removal), the move recorded, a post holder
//                             moved out, into the new club, the contract
//                             carried over or made, the engagement again
//   set_person_employing_nation, set_person_job, set_person_nation_job
//                             the same shape on the nation side and for jobs
//   set_team_manager, set_nation_manager
//                             groups of the moves above
//
// Every check that can refuse a move comes before its first change: a move
// is done whole or not at all.

#include "database/editor/person_moves.h"

#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/actual_person.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/club_staff.h"
#include "database/code/rules/contract.h"
#include "database/code/database.h"
#include "database/code/rules/full_contract.h"
#include "database/code/rules/league_contract.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/national_team.h"
#include "database/code/records/people/person.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/records/clubs/team_container.h"
#include "database/editor/editor_messages.h"
#include "database/editor/editor_record_helpers.h"
#include "database/editor/field_setter.h"
#include "database/editor/person_engagement.h"
#include "database/editor/setters/contract_setter_list.h"
#include "database/editor/setters/contract_setters.h"
#include "database/editor/setters/person_field_setter_list.h"
#include "database/editor/setters/person_field_setters.h"
#include "database/editor/setters/person_move_setter_list.h"
#include "tqos/text/string.h"

namespace {

using TEAM_REFERENCE = RECORD_KIND<TEAM_BASE, RECORD_TYPE_TEAM>;
using NATION_REFERENCE = RECORD_KIND<NATION, RECORD_TYPE_NATION>;

constexpr uint8_t JOB_NONE = 0;
// CLUB::add_person's mode for the editor: the person is seated at once,
// his team and job written.
constexpr uint8_t DIRECT_PLACEMENT = 0xFF;

bool is_national_manager_job(uint8_t job)
{
    return job == JOB_MANAGER || job == JOB_MANAGER_AND_COACH;
}

// The move is refused: the user is told, and the caller changes nothing.
void tell_invalid_job(const PERSON* person, bool nation)
{
    STRING title;
    title.assign_translated("Invalid Job");
    STRING text;
    text.assign_translated(nation ? "<%person#1> has not got a valid job set. You cannot assign him to a nation "
                                    "without a job."
                                  : "<%person#1> has not got a valid job set. You cannot assign him to a club "
                                    "without a job.");
    text.substitute_client(1, person, NO_LINK_KIND, "person");
    show_editor_text(title, text);
}

// A copy of the saved contract for the new employer, attached to the
// person. Null without a saved contract. A league contract plays for a
// team of its employer: one carried to another club plays for that club's
// main team, and is no more taken for a contract with the club he left.
CONTRACT* attach_copy(PERSON& person, const CONTRACT* saved, TEAM_CONTAINER* employer)
{
    ACTUAL_PERSON* actual = person.as_actual_person();
    CONTRACT* copy = saved && actual ? copy_contract(saved) : nullptr;
    if (!copy)
        return nullptr;
    copy->set_person(&person);
    copy->set_team_container(employer);
    if (employer)
        copy->container_kind = int8_t(employer->get_container_kind());
    if (auto* league = dynamic_cast<LEAGUE_CONTRACT*>(copy))
        if (employer && league->get_playing_club() != employer)
            league->set_playing_team(employer->get_main_team());
    return actual->add_owned_entry(copy) ? copy : nullptr;
}

// The contract the person holds with the team's club or nation, of
// whatever kind: the one the club's removal drops, whose terms a move or a
// job change takes along. A person who holds none there is given an empty
// full one, as a contract made for him would be.
CONTRACT* contract_held_with(PERSON& person, TEAM_BASE& team)
{
    if (CONTRACT* held = person.get_contract_with(&team))
        return held;
    return get_or_create_full_contract(&person, &team);
}

// The holder of the post the job asks for at the team, when the club has
// no vacancy for it: the chairman for job 4, the team's manager (not a
// caretaker) for 16 and 17, nobody otherwise.
PERSON* post_holder_in_the_way(CLUB& club, uint8_t job, TEAM_BASE* team)
{
    if (has_vacancy_for_job(club, job_role(job), team))
        return nullptr;
    if (job == JOB_CHAIRMAN)
        return club.get_chairman();
    if (job == JOB_MANAGER || job == (JOB_MANAGER | JOB_PLAYER))
        if (const TEAM* full_team = dynamic_cast<const TEAM*>(team))
            return full_team->get_manager(/*caretakers_allowed=*/true);
    return nullptr;
}

// Whether CLUB::add_person will take the person with the job at the team
// once the holder in the way (if any) has gone.
bool club_will_take(CLUB& club, PERSON& person, uint8_t job, TEAM_BASE* team, const PERSON* leaving_holder)
{
    if (job_is_player(job) && !person.as_player())
        return false;
    if (job_is_chairman(job) && club.get_chairman() && club.get_chairman() != leaving_holder
        && club.get_chairman() != &person)
        return false;
    const TEAM* chosen = dynamic_cast<const TEAM*>(team);
    if (!chosen)
        chosen = club.get_first_team();
    const bool needs_team = job_is_manager(job) || job_is_coach(job) || job_is_assistant_manager(job)
        || job_is_physio(job) || job_is_player(job);
    if (needs_team && !chosen)
        return false;
    if (job_is_player(job) && chosen)
        for (int16_t i = 0; i < chosen->get_players().get_count(); ++i)
            if (chosen->get_players().get(i).get() == &person)
                return false;
    return true;
}

// The person a move works on: one the database names in full (an actual
// person), and for a move on the nation side a non-player; null otherwise.
PERSON* moved_person(DATABASE_RECORD* record, bool non_player_only)
{
    PERSON* person = setter_record_as<PERSON>(record);
    if (!person || (non_player_only && !person->as_non_player()) || !person->as_actual_person())
        return nullptr;
    return person;
}

// The member of staff a manager setter's value names in the person table;
// null for a negative index, no such person or a person who only plays.
PERSON* manager_candidate(const DATABASE* database, const TYPED_VALUE* value)
{
    const DATABASE_TABLE_BASE* people = database ? database->get_table(RECORD_TYPE_PERSON) : nullptr;
    const int32_t index = LONG_KIND::read(setter_value(value));
    auto* candidate = index >= 0 && people ? dynamic_cast<PERSON*>(people->get_record(index)) : nullptr;
    return candidate && candidate->as_non_player() ? candidate : nullptr;
}

// Makes the person the national team's manager, the manager he replaces
// (not himself) first released from his nation.
void appoint_national_manager(DATABASE_EDITOR& editor, TEAM& team, PERSON& person, bool record_undo)
{
    PERSON* manager = team.get_manager(/*caretakers_allowed=*/true);
    if (manager && manager != &person) {
        TYPED_VALUE none { int32_t(-1) };
        set_person_employing_nation(editor, manager, &none, record_undo);
    }
    team.get_manager_reference().set(&person);
}

int32_t index_of(const DATABASE_RECORD* record)
{
    return record ? record->get_table_index() : -1;
}

// The start every job change shares, inside the caller's group: the
// engagement as it stands, then the job's change recorded under SETTER.
void begin_job_change(DATABASE_EDITOR& editor, DATABASE_RECORD* record, PERSON& person, FIELD_SETTER setter,
    uint8_t old_job, uint8_t new_job, bool record_undo)
{
    begin_engagement_change(editor, person, record_undo);
    if (editor.is_recording(record_undo))
        record_field_change(editor, record, setter, SIGNED_8_KIND::copy(int8_t(old_job)),
            SIGNED_8_KIND::copy(int8_t(new_job)));
}

// The end every job change shares, once the new job is written: only a
// physio may keep the female mark, the engagement as it now stands, the
// database marked modified.
void end_job_change(DATABASE_EDITOR& editor, PERSON& person, uint8_t new_job, bool record_undo)
{
    if (new_job != JOB_PHYSIO)
        if (ACTUAL_PERSON* actual = person.as_actual_person())
            actual->female = 0;
    end_engagement_change(editor, person, record_undo);
    editor.set_modified(true);
}

// Takes the person out of his team in the job, keeping a copy of his
// contract with it (the caller deletes it) and the day he joined.
CONTRACT* leave_team_keeping_terms(PERSON& person, TEAM_BASE& team, uint8_t job, TQ_SHORT_DATE& joined)
{
    CONTRACT* saved = copy_contract(contract_held_with(person, team));
    joined = short_date_of(person.get_date_joined_club());
    if (TEAM_CONTAINER* owner = team.get_container())
        (void)owner->remove_person(&person, job, nullptr, /*drop_contract=*/true, /*update_link=*/true);
    return saved;
}

// Seats the person at the club in the job, the holder of the post in the
// way moved out first; a board member or a scout belongs to the main team.
bool seat_at_club(
    DATABASE_EDITOR& editor, CLUB& club, PERSON& person, uint8_t job, TEAM_BASE* team, PERSON* holder, bool record_undo)
{
    if (holder) {
        TYPED_VALUE none { int32_t(-1) };
        set_person_club(editor, holder, &none, record_undo);
    }
    const bool seated = club.add_person(&person, job, team, nullptr, DIRECT_PLACEMENT, /*keep_link=*/false);
    if (job_is_board_member(job) || job_is_scout(job))
        person.set_club_team(club.find_team_by_type(TEAM_TYPE_MAIN));
    return seated;
}

// The person's contract with the team's club made again from the one he
// kept, in place of the one a move made him there: its kind and terms his
// own, its job the one he holds now. One change of his engagement.
void keep_contract_at(DATABASE_EDITOR& editor, PERSON& person, TEAM_BASE& team, const CONTRACT& kept)
{
    begin_engagement_change(editor, person, /*record_undo=*/true);
    CONTRACT* made = person.get_contract_with(&team);
    const uint8_t job = made ? made->get_job() : person.get_club_job();
    if (made)
        person.remove_contract(made);
    if (CONTRACT* carried = attach_copy(person, &kept, team.get_container()))
        carried->set_job(job);
    end_engagement_change(editor, person, /*record_undo=*/true);
}

} // namespace

// [SECTION] Club

bool release_person_from_club(DATABASE_EDITOR& editor, PERSON* person, bool record_undo)
{
    if (!person)
        return false;
    TEAM_BASE* team = person->get_club_team();
    TEAM_CONTAINER* owner = team ? team->get_container() : nullptr;
    if (owner) {
        TYPED_VALUE null_date { TQ_DATE() };
        TYPED_VALUE no_wage { int32_t(0) };
        TYPED_VALUE released { int32_t(-1) };
        set_person_club_joined_date(editor, person, &null_date, record_undo);
        set_person_club_contract_start(editor, person, &null_date, record_undo);
        set_person_club_contract_end(editor, person, &null_date, record_undo);
        set_person_club_wage(editor, person, &no_wage, record_undo);
        set_person_club_contract_status(editor, person, &released, record_undo);
        (void)owner->remove_person(
            person, person->get_club_job(), nullptr, /*drop_contract=*/true, /*update_link=*/true);
    }
    editor.set_modified(true);
    return true;
}

bool set_person_club(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    PERSON* person = moved_person(record, /*non_player_only=*/false);
    if (!person)
        return false;
    TEAM_BASE* old_team = person->get_club_team();
    TEAM_BASE* new_team = TEAM_REFERENCE::read(setter_value(value));
    CLUB* new_club = new_team ? new_team->get_club() : nullptr;
    if (new_team == old_team)
        return false;
    const uint8_t job = person->get_club_job();
    if (new_team && job == JOB_NONE) {
        tell_invalid_job(person, /*nation=*/false);
        return false;
    }
    PERSON* holder = new_club ? post_holder_in_the_way(*new_club, job, new_team) : nullptr;
    if (holder == person)
        holder = nullptr;
    if (new_club && !club_will_take(*new_club, *person, job, new_team, holder))
        return false;

    EDIT_GROUP_MARKER group(editor.get_history(), record_undo);
    begin_engagement_change(editor, *person, record_undo);
    CONTRACT* saved_contract = nullptr;
    TQ_SHORT_DATE saved_join_date;
    if (old_team) {
        if (CLUB* old_club = old_team->get_club())
            old_club->remove_transfer_infos_of_person(person, get_database());
        if (new_team) {
            saved_contract = leave_team_keeping_terms(*person, *old_team, job, saved_join_date);
        } else {
            ACTUAL_PLAYER* player = person->as_actual_player();
            if (player && all_contracts_co_owned(player))
                keep_one_contract_with_club(player);
            release_person_from_club(editor, person, record_undo);
        }
        editor.set_modified(true);
    }
    if (editor.is_recording(record_undo))
        record_field_change(editor, record, &set_person_club, TEAM_REFERENCE::copy(old_team),
            TEAM_REFERENCE::copy(new_team));

    bool result = true;
    if (new_team && new_club)
        result = seat_at_club(editor, *new_club, *person, job, new_team, holder, record_undo);
    // A contract he holds with the club he joins already (a loaned player
    // going back to the club that holds his own contract) stands: he never
    // holds two with one club.
    const bool holds_one_there = person->get_contract_with(person->get_club_team()) != nullptr;
    if (result && !job_is_board_member(job) && !holds_one_there) {
        if (saved_contract) {
            CONTRACT* carried = attach_copy(*person, saved_contract, person->get_club());
            if (carried) {
                const DATABASE* database = get_database();
                if (carried->start_date != TQ_SHORT_DATE() && database)
                    carried->start_date = short_date_of(database->get_current_date());
                if (carried->end_date != TQ_SHORT_DATE() && carried->end_date < carried->start_date)
                    carried->end_date = TQ_SHORT_DATE();
                if (carried->get_job() == JOB_NONE)
                    carried->set_job(job);
            }
        } else {
            (void)get_or_create_full_contract(person, person->get_club_team());
        }
        editor.set_modified(true);
    }
    if (ACTUAL_PERSON* actual = person->as_actual_person()) {
        const DATABASE* database = get_database();
        if (saved_join_date == TQ_SHORT_DATE() || !database)
            actual->set_date_joined_club(TQ_DATE());
        else
            actual->set_date_joined_club(TQ_DATE(short_date_of(database->get_current_date())));
    }
    end_engagement_change(editor, *person, record_undo);
    delete saved_contract;
    return result;
}

// [SECTION] Nation

bool release_person_from_nation(DATABASE_EDITOR& editor, PERSON* person, bool record_undo)
{
    if (!person)
        return false;
    const uint8_t job = person->get_national_job();
    TEAM_BASE* team = person->get_national_team();
    if (job != JOB_NONE && team && team->get_container()) {
        TYPED_VALUE null_date { TQ_DATE() };
        TYPED_VALUE no_wage { int32_t(0) };
        set_person_nation_joined_date(editor, person, &null_date, record_undo);
        set_person_nation_contract_start(editor, person, &null_date, record_undo);
        set_person_nation_contract_end(editor, person, &null_date, record_undo);
        set_person_national_wage(editor, person, &no_wage, record_undo);
        if (CONTRACT* contract = person->get_contract_with(team))
            person->remove_contract(contract);
        if (is_national_manager_job(job))
            if (auto* national_team = dynamic_cast<TEAM*>(team))
                national_team->get_manager_reference().set(nullptr);
        person->set_national_team(nullptr);
    }
    editor.set_modified(true);
    return true;
}

static NATIONAL_TEAM* national_team_of(NATION* nation)
{
    return nation && nation->get_team_count() > 0 ? dynamic_cast<NATIONAL_TEAM*>(nation->get_team(0)) : nullptr;
}

bool set_person_employing_nation(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    PERSON* person = moved_person(record, /*non_player_only=*/true);
    if (!person)
        return false;
    TEAM_BASE* old_team = person->get_national_team();
    NATION* old_nation = old_team ? dynamic_cast<NATION*>(old_team->get_container()) : nullptr;
    NATION* new_nation = NATION_REFERENCE::read(setter_value(value));
    NATIONAL_TEAM* new_team = national_team_of(new_nation);
    if (new_nation == old_nation)
        return false;
    const uint8_t job = person->get_national_job();
    if (new_nation && editor.is_loaded() && new_team && job == JOB_NONE) {
        tell_invalid_job(person, /*nation=*/true);
        return false;
    }

    EDIT_GROUP_MARKER group(editor.get_history(), record_undo);
    begin_engagement_change(editor, *person, record_undo);
    CONTRACT* saved_contract = nullptr;
    if (old_nation) {
        if (new_nation) {
            // The nation's removal keeps his contracts: the one with the
            // nation he leaves goes here, its terms going with him.
            CONTRACT* held = contract_held_with(*person, *old_team);
            saved_contract = copy_contract(held);
            (void)old_nation->remove_person(person, job, nullptr, /*drop_contract=*/true, /*update_link=*/true);
            if (held)
                person->remove_contract(held);
        } else {
            release_person_from_nation(editor, person, record_undo);
            editor.set_modified(true);
        }
    }
    if (editor.is_recording(record_undo))
        record_field_change(editor, record, &set_person_employing_nation,
            NATION_REFERENCE::copy(old_nation), NATION_REFERENCE::copy(new_nation));
    if (new_team && is_national_manager_job(job))
        appoint_national_manager(editor, *new_team, *person, record_undo);
    person->set_national_team(new_team);
    CONTRACT* contract = nullptr;
    if (saved_contract) {
        contract = attach_copy(*person, saved_contract, new_nation);
        if (contract)
            (void)fill_default_contract_dates(contract);
    } else {
        contract = get_or_create_full_contract(person, new_team);
    }
    if (contract) {
        contract->set_team_container(new_nation);
        editor.set_modified(true);
    }
    end_engagement_change(editor, *person, record_undo);
    delete saved_contract;
    return true;
}

// [SECTION] Jobs

bool set_person_job(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    PERSON* person = moved_person(record, /*non_player_only=*/false);
    if (!person)
        return false;
    TEAM_BASE* team = person->get_club_team();
    CLUB* club = person->get_club();
    const uint8_t old_job = person->get_club_job();
    const uint8_t new_job = uint8_t(SIGNED_8_KIND::read(setter_value(value)));
    if (new_job == old_job)
        return false;

    EDIT_GROUP_MARKER group(editor.get_history(), record_undo);
    begin_job_change(editor, record, *person, &set_person_job, old_job, new_job, record_undo);
    CONTRACT* saved_contract = nullptr;
    TQ_SHORT_DATE saved_join_date;
    if (team) {
        if (old_job != JOB_NONE)
            saved_contract = leave_team_keeping_terms(*person, *team, old_job, saved_join_date);
        // A person whose team belongs to a nation has no club to seat him:
        // only his job byte changes.
        if (new_job != JOB_NONE && club) {
            PERSON* holder = post_holder_in_the_way(*club, new_job, team);
            (void)seat_at_club(editor, *club, *person, new_job, team, holder != person ? holder : nullptr, record_undo);
            if (!job_is_board_member(new_job)) {
                CONTRACT* contract = saved_contract ? attach_copy(*person, saved_contract, club)
                                                    : get_or_create_full_contract(person, person->get_club_team());
                if (contract)
                    contract->set_job(new_job);
            }
            if (ACTUAL_PERSON* actual = person->as_actual_person())
                actual->set_date_joined_club(TQ_DATE(saved_join_date));
        }
    }
    person->set_club_job(new_job);
    end_job_change(editor, *person, new_job, record_undo);
    delete saved_contract;
    return true;
}

bool set_person_nation_job(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    PERSON* person = moved_person(record, /*non_player_only=*/true);
    if (!person)
        return false;
    TEAM_BASE* team = person->get_national_team();
    const uint8_t new_job = uint8_t(SIGNED_8_KIND::read(setter_value(value)));
    const uint8_t old_job = person->get_national_job();
    if (new_job == old_job)
        return false;

    EDIT_GROUP_MARKER group(editor.get_history(), record_undo);
    begin_job_change(editor, record, *person, &set_person_nation_job, old_job, new_job, record_undo);
    CONTRACT* saved_contract = nullptr;
    if (team) {
        if (old_job != JOB_NONE) {
            FULL_CONTRACT* held = get_or_create_full_contract(person, team);
            saved_contract = copy_contract(held);
            if (held)
                person->remove_contract(held);
        }
        if (new_job != JOB_NONE) {
            auto* national_team = dynamic_cast<TEAM*>(team);
            if (is_national_manager_job(new_job) && national_team)
                appoint_national_manager(editor, *national_team, *person, record_undo);
            if (saved_contract)
                (void)attach_copy(*person, saved_contract, team->get_container());
            else
                (void)get_or_create_full_contract(person, team);
        }
    }
    person->set_national_job(new_job);
    end_job_change(editor, *person, new_job, record_undo);
    delete saved_contract;
    return true;
}

// [SECTION] Managers

// A candidate who is not a member of staff (a negative index, a person who
// only plays) is refused, nothing changed: a team is never left managed by
// a player through this page.
bool set_team_manager(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    TEAM* team = setter_record_as<TEAM>(record);
    if (!team)
        return false;
    PERSON* candidate = manager_candidate(get_database(), value);
    if (candidate == team->get_manager(/*caretakers_allowed=*/true))
        return true;
    if (!candidate)
        return false;

    EDIT_GROUP_MARKER group(editor.get_history(), record_undo);
    // He keeps his contract, of whatever kind, with every term and both its
    // dates: the moves below leave him a full contract of nothing with the
    // team's club, which his own then takes the place of.
    CONTRACT* kept = copy_contract(candidate->get_contract_with(candidate->get_club_team()));
    const TQ_DATE join_date = candidate->get_date_joined_club();

    TYPED_VALUE none { int32_t(-1) };
    TYPED_VALUE manager_job { int8_t(JOB_MANAGER) };
    TYPED_VALUE team_index { int32_t(index_of(team)) };
    set_person_club(editor, candidate, &none, /*record_undo=*/true);
    set_person_job(editor, candidate, &manager_job, /*record_undo=*/true);
    set_person_club(editor, candidate, &team_index, /*record_undo=*/true);
    set_person_job(editor, candidate, &manager_job, /*record_undo=*/true);
    if (kept && candidate->get_club_team() == team) {
        TYPED_VALUE join_value { join_date };
        set_person_club_joined_date(editor, candidate, &join_value, /*record_undo=*/true);
        keep_contract_at(editor, *candidate, *team, *kept);
    }
    delete kept;
    editor.set_modified(true);
    return true;
}

bool set_nation_manager(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    NATION* nation = setter_record_as<NATION>(record);
    TEAM* team = nation && nation->get_team_count() > 0 ? nation->get_team(0) : nullptr;
    if (!team)
        return false;
    PERSON* candidate = manager_candidate(get_database(), value);
    if (candidate == team->get_appointed_manager())
        return false;
    if (!candidate)
        return false;

    EDIT_GROUP_MARKER group(editor.get_history(), record_undo);
    TYPED_VALUE none { int32_t(-1) };
    TYPED_VALUE manager_job { int8_t(JOB_MANAGER) };
    TYPED_VALUE nation_index { int32_t(index_of(nation)) };
    set_person_employing_nation(editor, candidate, &none, /*record_undo=*/true);
    set_person_nation_job(editor, candidate, &manager_job, /*record_undo=*/true);
    set_person_employing_nation(editor, candidate, &nation_index, /*record_undo=*/true);
    editor.set_modified(true);
    return true;
}
