#include "database/code/records/clubs/club_staff.h"

#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/actual_person.h"
#include "database/code/records/people/actual_plr_and_non_plr.h"
#include "database/code/records/clubs/club.h"
#include "database/code/rules/contract.h"
#include "database/code/database.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_judgement.h"
#include "database/code/records/people/relationship.h"
#include "database/code/records/clubs/team.h"
#include "tqos/text/date.h"

#include <algorithm>

namespace {

constexpr uint8_t DIRECT_PLACEMENT = 0xFF;
// The rating of a club that has nobody to judge.
constexpr int16_t NO_JUDGE_RATING = 1500;
constexpr int32_t HIGHEST_JUDGED_VALUE = 10000;
// The role a caretaker manager's job loses when his contract ends.
constexpr uint8_t CARETAKER_ROLE = 16;
// Contract kinds whose ending does not count as a move.
constexpr int8_t FIRST_KEPT_MOVE_DATE_KIND = 1;
constexpr int8_t LAST_KEPT_MOVE_DATE_KIND = 2;

template <typename LIST>
void remove_last_entry_of(LIST& list, const PERSON* person)
{
    using INDEX = decltype(list.get_count());
    for (int32_t i = int32_t(list.get_count()) - 1; i >= 0; --i)
        if (names_person(list.get(INDEX(i)), person)) {
            list.remove(INDEX(i), /*delete_removed=*/false, /*keep_order=*/true);
            return;
        }
}

template <typename LIST>
bool holds_entry(const LIST& list, const PERSON* person)
{
    using INDEX = decltype(list.get_count());
    for (int32_t i = 0; i < list.get_count(); ++i)
        if (names_person(list.get(INDEX(i)), person))
            return true;
    return false;
}

// A caretaker manager goes back to the job he held before: a caretaker
// assistant manager to assistant manager, a caretaker coach to coach, each
// keeping his playing role.
uint8_t job_before_caretaking(uint8_t job)
{
    const uint8_t playing = job_is_player(job) ? 1 : 0;
    if (job_is_caretaker_assistant_manager(job))
        return uint8_t(20 + playing);
    return uint8_t(2 + playing);
}

} // namespace

bool add_person_to_club(CLUB& club, PERSON* person, uint8_t job, TEAM_BASE* team, const TQ_SHORT_DATE* date,
    uint8_t mode)
{
    if (!person)
        return false;
    TEAM* chosen = club.team_to_seat_in(team);
    // The team's own seats need a team to put the person in.
    const bool needs_team = job_is_manager(job) || job_is_coach(job) || job_is_assistant_manager(job)
        || job_is_physio(job) || job_is_player(job);
    if (needs_team && !chosen)
        return false;

    ACTUAL_PERSON* actual = person->as_actual_person();
    if (mode == DIRECT_PLACEMENT) {
        // FIXME: the person's own update for a move between nations (the
        // bookkeeping the database's placement option switches on) is
        // defined nowhere for this program; the editor's placement does
        // without it.
        person->set_club_team(chosen);
        if (date && actual)
            actual->set_date_joined_club(TQ_DATE(*date));
    }

    PERSON* non_player = person->as_non_player() ? person : nullptr;
    if (job_has_staff_role(job))
        if (ACTUAL_PLAYER_AND_NON_PLAYER* both = person->as_actual_player_and_non_player())
            both->set_staff_club_job(job);
    // Without a non-player part ("CLUB::add_person() - invalid non player
    // (<%person#1>)") the staff seats below take none.

    if (job_is_chairman(job)) {
        if (club.get_chairman())
            return false; // "CLUB::add_person() - <%club#1-short> (<%nation#1-short>) already has chairman ..."
        club.set_chairman(non_player);
    }
    if (job_is_director(job, /*wide=*/true))
        append_person(club.get_directors(), non_player);
    if (job_is_manager(job)) {
        const PERSON* in_place = chosen->get_appointed_manager();
        if (in_place && in_place != person && !job_is_caretaker_manager(in_place->get_club_job())
            && !person->is_human_manager()) {
            // "CLUB::add_person() - <%club#1-short> (<%nation#1-short>) already has manager ..."
            job = job_is_player(job) ? 3 : 2;
        }
        if (job_is_manager(job)) {
            PERSON* caretaker = club.get_manager();
            if (caretaker && job_is_caretaker_manager(caretaker->get_club_job())) {
                const uint8_t own_job = job_before_caretaking(caretaker->get_club_job());
                caretaker->set_club_job(own_job);
                if (CONTRACT* contract = caretaker->get_contract_with(chosen))
                    contract->set_job(own_job);
            }
            chosen->get_manager_reference().set(non_player);
            if (person->is_human_manager())
                club.update_player_forms();
        }
    }
    if (job_is_coach(job) || job_is_assistant_manager(job))
        append_person(chosen->get_staff(), non_player);
    if (job_is_scout(job))
        append_person(club.get_scouts(), non_player);
    if (job_is_physio(job))
        append_person(chosen->get_physiotherapists(), non_player);
    if (job_is_player(job)) {
        if (!person->as_player())
            return false; // "CLUB::add_person() - invalid player (<%person#1>)"
        TEAM_SQUAD_LIST& players = chosen->get_players();
        for (int16_t i = 0; i < players.get_count(); ++i)
            if (players.get(i).get() == person)
                return false; // "CLUB::add_person() - player already in squad(<%person#1> - <%team#1>)"
        append_person(players, person);
        // FIXME: tying the player's extended data to the club and the human
        // manager's marks (switched on by the placement option) are defined
        // nowhere for this program; the editor's placement does without.
    }

    if (mode == DIRECT_PLACEMENT) {
        person->set_club_job(job);
        return true;
    }
    // FIXME: what the person's employment records do with (team, mode, job)
    // for a placement other than the editor's direct one is defined nowhere
    // for this program; the seating above is all that happens.
    return actual != nullptr;
}

bool remove_person_from_club(CLUB& club, PERSON* person, uint8_t job, TEAM_BASE* team, bool drop_contract)
{
    if (!person)
        return false;
    TEAM* chosen = dynamic_cast<TEAM*>(team);
    if (!team) {
        TEAM_BASE* club_team = person->get_club_team();
        chosen = club_team && club_team->get_container() == &club ? dynamic_cast<TEAM*>(club_team) : nullptr;
    }
    if (!team && !chosen)
        chosen = club.find_team_of_player(person, /*use_person_link=*/false);
    if (!chosen) {
        TEAM* first = club.get_first_team();
        if (first && first->get_appointed_manager() == person)
            first->get_manager_reference().set(nullptr);
        return false;
    }

    if (job_is_chairman(job))
        club.set_chairman(nullptr);
    if (job_is_director(job, /*wide=*/true))
        remove_first_entry_of(club.get_directors(), person, /*keep_order=*/true);
    if (job_is_manager(job)) {
        if (chosen->get_appointed_manager() == person)
            chosen->get_manager_reference().set(nullptr);
        else if (TEAM* main_team = club.find_team_by_type(TEAM_TYPE_MAIN))
            main_team->get_manager_reference().set(nullptr);
        if (person->is_human_manager())
            club.update_player_forms();
    }
    if (job_is_coach(job) || job_is_assistant_manager(job))
        remove_first_entry_of(chosen->get_staff(), person, /*keep_order=*/true);
    if (job_is_scout(job))
        remove_first_entry_of(club.get_scouts(), person, /*keep_order=*/true);
    if (job_is_physio(job))
        remove_first_entry_of(chosen->get_physiotherapists(), person, /*keep_order=*/true);
    if (job_is_player(job))
        remove_last_entry_of(chosen->get_players(), person);

    if (person->get_club_team() == chosen) {
        uint8_t remaining = person->get_club_job();
        if (remaining != job && job_remove_role(remaining, job)) {
            person->set_club_job(remaining);
            drop_contract = false;
        } else {
            person->set_club_team(nullptr);
        }
        // FIXME: the update of the player's extended data for a human
        // manager's club (switched on by the placement option) is defined
        // nowhere for this program.
    }

    CONTRACT* contract = person->get_contract_with(chosen);
    if (contract) {
        uint8_t remaining = contract->get_job();
        if (remaining != job && job_remove_role(remaining, job)) {
            contract->set_job(remaining);
            return true;
        }
    }
    if (!drop_contract)
        return true;
    if (contract) {
        uint8_t own_job = person->get_club_job();
        if (job_is_caretaker_manager(own_job) && job_remove_role(own_job, CARETAKER_ROLE))
            person->set_club_job(own_job);
        const int8_t kind = contract->get_contract_type();
        // The day he left: the further date the person keeps beside his
        // club dates (the one an old file, which had no such date, takes
        // the date joined for). A loan or a trial ending is no move.
        const DATABASE* database = get_database();
        if (database && (kind < FIRST_KEPT_MOVE_DATE_KIND || kind > LAST_KEPT_MOVE_DATE_KIND))
            person->set_contract_end_date(database->get_current_date());
        if (club.get_marked_player() == person)
            club.set_marked_player(nullptr);
        person->remove_contract(contract);
        // FIXME: dropping the actual person's staff entries of the fixed job
        // codes is defined nowhere for this program; nothing is dropped.
        club.remove_transfer_infos_of_person(person, get_database());
        remove_last_entry_of(chosen->get_players(), person);
    } else if (ACTUAL_PERSON* actual = person->as_actual_person()) {
        for (int32_t i = 0; i < actual->get_relationship_count(); ++i) {
            const RELATIONSHIP* entry = actual->get_relationship(i);
            if (entry && entry->get_target() == chosen) {
                actual->remove_relationship(i);
                break;
            }
        }
    }
    return true;
}

bool appoint_staff(CLUB& club, PERSON* person, uint8_t job, TEAM_BASE* team, const TQ_SHORT_DATE* date)
{
    if (!person)
        return false;
    TEAM* chosen = club.team_to_seat_in(team);
    if (!chosen)
        return false;

    person->set_club_team(chosen);
    person->set_club_job(job);
    if (ACTUAL_PLAYER_AND_NON_PLAYER* both = person->as_actual_player_and_non_player())
        both->set_staff_club_job(job);
    if (ACTUAL_PERSON* actual = person->as_actual_person(); actual && date)
        actual->set_date_joined_club(TQ_DATE(*date));
    if (CONTRACT* contract = person->get_contract_with(chosen))
        contract->set_job(job);

    // Only a non-player takes a staff seat. The squad is not touched: a
    // fake club walks the squad while it appoints its player-coaches and
    // replaces each place itself.
    if (!person->as_non_player())
        return true;
    if (job_is_chairman(job) && !club.get_chairman())
        club.set_chairman(person);
    if (job_is_director(job, /*wide=*/true) && !holds_entry(club.get_directors(), person))
        append_person(club.get_directors(), person);
    if (job_is_manager(job) && !chosen->get_appointed_manager())
        chosen->get_manager_reference().set(person);
    if ((job_is_coach(job) || job_is_assistant_manager(job)) && !holds_entry(chosen->get_staff(), person))
        append_person(chosen->get_staff(), person);
    if (job_is_scout(job) && !holds_entry(club.get_scouts(), person))
        append_person(club.get_scouts(), person);
    if (job_is_physio(job) && !holds_entry(chosen->get_physiotherapists(), person))
        append_person(chosen->get_physiotherapists(), person);
    return true;
}

bool has_vacancy_for_job(const CLUB& club, uint8_t job, TEAM_BASE* team)
{
    const TEAM* chosen = team ? dynamic_cast<const TEAM*>(team) : club.find_team_by_type(TEAM_TYPE_MAIN);
    if (job_is_chairman(job) && !club.get_chairman())
        return true;
    if (job_is_director(job, /*wide=*/true))
        return true;
    if (chosen && job_is_manager(job)) {
        const PERSON* manager = chosen->get_appointed_manager();
        if (!manager || job_is_caretaker_manager(manager->get_club_job()))
            return true;
    }
    if (chosen && job_is_assistant_manager(job) && !chosen->get_assistant_manager())
        return true;
    return job_is_coach(job) || job_is_scout(job) || job_is_physio(job) || job_is_player(job);
}

void collect_managers(const CLUB& club, ARRAY<PERSON*, int32_t>* list)
{
    if (!list)
        return;
    for (int32_t t = 0; t < club.get_team_count(); ++t)
        if (const TEAM* team = club.get_team(t))
            if (PERSON* manager = team->get_manager(/*caretakers_allowed=*/true))
                list->add(manager);
}

void collect_physiotherapists(const CLUB& club, ARRAY<PERSON*, int32_t>* list)
{
    if (!list)
        return;
    for (int32_t t = 0; t < club.get_team_count(); ++t)
        if (const TEAM* team = club.get_team(t))
            for (int8_t p = 0; p < team->get_physiotherapist_count(); ++p)
                if (PERSON* physio = team->get_physiotherapist(p))
                    list->add(physio);
}

NON_PLAYER* find_club_decision_maker(const CLUB& club, uint8_t manager_first)
{
    const TEAM* first = club.get_first_team();
    if (manager_first && first)
        if (PERSON* manager = first->get_manager(/*caretakers_allowed=*/true))
            if (NON_PLAYER* part = manager->as_non_player())
                return part;
    for (int32_t t = 0; t < club.get_team_count(); ++t)
        if (const TEAM* team = club.get_team(t))
            if (PERSON* assistant = team->get_assistant_manager())
                if (NON_PLAYER* part = assistant->as_non_player())
                    return part;
    for (int32_t t = 0; t < club.get_team_count(); ++t) {
        const TEAM* team = club.get_team(t);
        if (!team || team->get_staff_count() == 0)
            continue;
        // The coach with the highest rating; the first wins a tie.
        NON_PLAYER* best = nullptr;
        for (int8_t s = 0; s < team->get_staff_count(); ++s)
            if (PERSON* coach = team->get_staff_member(s))
                if (NON_PLAYER* part = coach->as_non_player(); part && (!best || part->get_rating() > best->get_rating()))
                    best = part;
        if (best)
            return best;
    }
    if (PERSON* chairman = club.get_chairman())
        if (NON_PLAYER* part = chairman->as_non_player())
            return part;
    return club.TEAM_CONTAINER::get_decision_maker(manager_first);
}

const PERSON* get_judging_person(const CLUB& club)
{
    if (const NON_PLAYER* decision_maker = club.get_decision_maker(1))
        return decision_maker;
    if (const TEAM* first = club.get_first_team())
        if (const PERSON* assistant = first->get_assistant_manager())
            return assistant;
    return club.get_chairman();
}

int16_t get_decision_maker_rating(const CLUB& club, const PERSON* person, uint8_t kind)
{
    const PERSON* judge = get_judging_person(club);
    return judge ? get_judgement_rating(*judge, person, kind) : NO_JUDGE_RATING;
}

int32_t get_decision_maker_judgement(const CLUB& club, const PLAYER* player, uint8_t kind, int32_t value)
{
    value = std::min(value, HIGHEST_JUDGED_VALUE);
    if (const PERSON* judge = get_judging_person(club))
        return judge_value(*judge, player, kind, value);
    if (!player)
        return value / 100;
    const int32_t ability = kind == 1 ? player->get_potential_ability() : player->get_current_ability();
    return ability / 2 + value / 100;
}

NON_PLAYER* get_best_physio(const CLUB& club)
{
    NON_PLAYER* best = nullptr;
    int32_t best_rating = 0;
    for (int32_t t = 0; t < club.get_team_count(); ++t) {
        const TEAM* team = club.get_team(t);
        if (!team)
            continue;
        for (int8_t p = 0; p < team->get_physiotherapist_count(); ++p) {
            PERSON* physio = team->get_physiotherapist(p);
            NON_PLAYER* part = physio ? physio->as_non_player() : nullptr;
            if (part && part->get_physio_rating() > best_rating) {
                best = part;
                best_rating = part->get_physio_rating();
            }
        }
    }
    if (best)
        return best;
    const DATABASE* database = get_database();
    ACTUAL_NON_PLAYER* fallback = database ? database->get_default_non_player() : nullptr;
    return fallback ? fallback->as_non_player() : nullptr;
}

int16_t count_club_players(const CLUB& club, CLUB_PLAYER_TEST test)
{
    // The count is kept in a byte, as the club's squad sizes always fit.
    uint8_t count = 0;
    for (int32_t t = 0; t < club.get_team_count(); ++t) {
        const TEAM* team = club.get_team(t);
        if (!team)
            continue;
        for (int16_t p = 0; p < team->get_player_count(); ++p) {
            PERSON* person = team->get_player(p);
            const PLAYER* player = person ? person->as_player() : nullptr;
            if (!player || person->is_virtual())
                continue;
            const bool loaned_in = player->has_loan_contract() && person->get_contract_team() != team
                && person->get_club_team() == team;
            if (loaned_in)
                continue;
            if (!test || test(player, &club))
                ++count;
        }
    }
    return int16_t(count);
}
