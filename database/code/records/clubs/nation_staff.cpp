#include "database/code/records/clubs/nation_staff.h"

#include "database/code/records/people/actual_person.h"
#include "database/code/records/people/actual_plr_and_non_plr.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/national_team.h"
#include "database/code/records/people/person.h"
#include "database/code/rules/player_eligibility.h"
#include "database/code/records/clubs/team.h"
#include "tqos/text/date.h"

namespace {

constexpr uint8_t DIRECT_PLACEMENT = 0xFF;

bool is_eligible_for(const PERSON& person, const TEAM& team)
{
    const PLAYER* player = person.as_player();
    return player && is_eligible_for_national_team(*player, &team);
}

// Row 1 of the player lists holds six ids that count, rows 0 and 2 eight.
constexpr int32_t ids_that_count_in_row(int32_t row) { return row == 1 ? 6 : 8; }

bool row_is_skipped(int32_t row, int32_t team_type)
{
    const bool youngest = team_type == TEAM_TYPE_UNDER_19 || team_type == TEAM_TYPE_UNDER_20;
    if (row == 0)
        return youngest || team_type == TEAM_TYPE_UNDER_21;
    if (row == 1)
        return youngest;
    return false;
}

template <typename LIST>
void append_once(LIST& list, int32_t value)
{
    for (int32_t i = 0; i < list.get_count(); ++i)
        if (list.get(decltype(list.get_count())(i)) == value)
            return;
    list.add(value);
}

// Gathers the ids of the stored player lists that the chosen team's type
// allows and the eligible players of every team.
void rebuild_manager_player_indices(NATION& nation, const TEAM& chosen)
{
    nation.manager_player_indices.clear(/*delete_elements=*/false, /*free_memory=*/false);
    for (int32_t row = 0; row < 3; ++row) {
        if (row_is_skipped(row, chosen.team_type))
            continue;
        for (const PLAYER_ID_LIST& list : nation.player_lists[row]) {
            const int32_t counted = ids_that_count_in_row(row);
            for (int32_t i = 0; i < list.ids.get_count() && i < counted; ++i)
                append_once(nation.manager_player_indices, list.ids.get(int8_t(i)));
        }
    }
    for (int32_t t = 0; t < nation.get_team_count(); ++t) {
        const TEAM* team = nation.get_team(t);
        if (!team)
            continue;
        for (int16_t p = 0; p < team->get_player_count(); ++p) {
            const PERSON* player = team->get_player(p);
            if (!player || player->is_virtual() || !is_eligible_for(*player, chosen))
                continue;
            append_once(nation.manager_player_indices, player->get_table_index());
        }
    }
}

} // namespace

bool nation_lists_person(const NATION& nation, const PERSON* player)
{
    if (!player)
        return false;
    const int32_t index = player->get_table_index();
    for (int16_t i = 0; i < nation.manager_player_indices.get_count(); ++i)
        if (nation.manager_player_indices.get(i) == index)
            return true;
    return false;
}

// The refusals are all tested before anything changes, so that a refused
// seating leaves the person, his old national team and the chosen team as
// they were.
bool add_person_to_nation(NATION& nation, PERSON* person, uint8_t job, TEAM_BASE* team, const TQ_SHORT_DATE* date,
    uint8_t mode)
{
    if (!person)
        return false;
    TEAM* chosen = nation.team_to_seat_in(team);
    // A nation without teams has nowhere to seat anybody.
    if (!chosen)
        return false;

    NON_PLAYER* non_player = person->as_non_player();
    if (job_has_staff_role(job) && !non_player)
        return false; // "NATION::add_person() - invalid non player (<%person#1>)"
    // A direct placement first frees the team the person managed; when that
    // is the chosen team, its seat is free for him again.
    const bool frees_old_team = mode == DIRECT_PLACEMENT && !person->is_virtual() && person->get_national_team()
        && job_is_manager(person->get_national_job());
    const bool manager_seat_taken
        = chosen->get_appointed_manager() && !(frees_old_team && person->get_national_team() == chosen);
    if (job_is_manager(job) && manager_seat_taken)
        return false; // "NATION::add_person() - <%nation#1-short> already has manager (<%person#1>)"
    if (job_is_player(job) && !person->as_player())
        return false; // "NATION::add_person() - invalid player (<%person#1>)"
    ACTUAL_PERSON* actual = person->as_actual_person();
    if (mode != DIRECT_PLACEMENT && !actual)
        return false;

    if (mode == DIRECT_PLACEMENT) {
        if (!person->is_virtual()) {
            if (frees_old_team) {
                if (TEAM* old_team = dynamic_cast<TEAM*>(person->get_national_team()))
                    old_team->get_manager_reference().set(nullptr);
                person->set_national_team(nullptr);
                person->set_national_job(0);
            }
            person->set_national_team(chosen);
            person->set_national_job(job);
            if (person->get_club_job() == 0)
                person->set_club_job(job);
        }
        if (date && actual)
            actual->set_date_joined_national_team(TQ_DATE(*date));
    }

    if (job_has_staff_role(job))
        if (ACTUAL_PLAYER_AND_NON_PLAYER* both = person->as_actual_player_and_non_player())
            both->set_staff_national_job(job);
    if (job_is_manager(job))
        chosen->get_manager_reference().set(person);
    if (job_is_coach(job) || job_is_assistant_manager(job))
        append_person(chosen->get_staff(), person);
    if (job_is_physio(job))
        append_person(chosen->get_physiotherapists(), person);
    if (job_is_player(job))
        append_person(chosen->get_players(), person);

    if (mode == DIRECT_PLACEMENT) {
        if (person->as_human_non_player())
            rebuild_manager_player_indices(nation, *chosen);
        return true;
    }
    // FIXME: what the person's employment records do with (team, mode, job)
    // for a placement other than the editor's direct one is defined nowhere
    // for this program; the seating above is all that happens.
    return true;
}

bool remove_person_from_nation(NATION& nation, PERSON* person, uint8_t job, TEAM_BASE* team)
{
    if (!person)
        return false;
    TEAM_BASE* chosen_base = team ? team : person->get_national_team();
    if (!chosen_base)
        return false;
    TEAM* chosen = dynamic_cast<TEAM*>(chosen_base);

    if (chosen) {
        if (job_is_manager(job))
            chosen->get_manager_reference().set(nullptr);
        if (job_is_coach(job) || job_is_assistant_manager(job))
            remove_first_entry_of(chosen->get_staff(), person, /*keep_order=*/false);
        if (job_is_physio(job))
            remove_first_entry_of(chosen->get_physiotherapists(), person, /*keep_order=*/false);
    }
    if (job_is_player(job)) {
        if (NATIONAL_TEAM* national = dynamic_cast<NATIONAL_TEAM*>(person->get_national_team()))
            if (national->get_timed_flag())
                national->add_replacement(person);
        if (chosen) {
            TEAM_SQUAD_LIST& players = chosen->get_players();
            for (int32_t i = int32_t(players.get_count()) - 1; i >= 0; --i)
                if (names_person(players.get(int16_t(i)), person))
                    players.remove(int16_t(i), /*delete_removed=*/false, /*keep_order=*/true);
        }
    }
    person->set_national_team(nullptr);
    if (person->as_human_non_player())
        nation.manager_player_indices.clear(/*delete_elements=*/false, /*free_memory=*/false);
    return true;
}
