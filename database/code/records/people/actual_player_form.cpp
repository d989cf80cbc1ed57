#include "database/code/records/people/actual_player.h"

#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/club_staff.h"
#include "database/code/database.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/nation_staff.h"
#include "database/code/records/people/player_form.h"
#include "database/code/records/clubs/team.h"

#include <new>

// [SECTION] Injury recovery ranges

bool ACTUAL_PLAYER::get_injury_recovery_range(PLAYER_INJURY* injury, int16_t* out_low, int16_t* out_high) const
{
    if (out_low)
        *out_low = -1;
    if (out_high)
        *out_high = -1;
    if (!injury)
        return false;
    const NON_PLAYER* judge = nullptr;
    if (const CLUB* club = get_club())
        judge = get_best_physio(*club);
    if (!judge) {
        const DATABASE* database = get_database();
        ACTUAL_NON_PLAYER* spare = database ? database->get_default_non_player() : nullptr;
        judge = spare ? static_cast<PERSON*>(spare)->as_non_player() : nullptr;
    }
    // Without anyone to judge the injury there is no estimate.
    if (!judge)
        return false;
    uint16_t low = 0;
    uint16_t high = 0;
    judge->estimate_injury_duration(injury, &low, &high, 0);
    if (out_low)
        *out_low = int16_t(low);
    if (out_high)
        *out_high = int16_t(high);
    return true;
}

bool ACTUAL_PLAYER::get_worst_injury_recovery_range(int16_t* out_low, int16_t* out_high) const
{
    return get_injury_recovery_range(get_injury_record(), out_low, out_high);
}

// [SECTION] Match form upkeep

// A human manager runs the container's first team.
static bool has_human_manager(const TEAM_CONTAINER* container)
{
    const PERSON* manager = container ? container->get_manager() : nullptr;
    return manager && manager->is_human_manager();
}

static const TEAM_CONTAINER* club_of(const TEAM_BASE* team)
{
    return team ? team->get_club() : nullptr;
}

void ACTUAL_PLAYER::update_form_tracking()
{
    const TEAM_BASE* national_team = get_national_team();
    const NATION* nation = get_nation();
    const bool nation_follows = nation && nation_lists_person(*nation, this);
    const bool followed = has_human_manager(club_of(get_club_team()))
        || has_human_manager(club_of(get_contract_team()))
        || has_human_manager(national_team ? national_team->get_container() : nullptr) || nation_follows
        || count_clubs(1) > 0;
    if (followed)
        ensure_form();
    else
        drop_form();
}

void ACTUAL_PLAYER::ensure_form()
{
    if (form) {
        prune_form();
        return;
    }
    form = new (std::nothrow) PLAYER_FORM;
}

void ACTUAL_PLAYER::prune_form()
{
    if (!form)
        return;
    const TEAM_CONTAINER* club = get_club();
    const TEAM_CONTAINER* nation = get_nation();
    const TEAM_CONTAINER* contract_club = get_contract_club();
    for (int32_t position = form->get_count() - 1; position >= 0; --position) {
        const TEAM_BASE* team = dynamic_cast<const TEAM_BASE*>(form->get(position)->team);
        const TEAM_CONTAINER* owner = team ? team->get_container() : nullptr;
        if (owner != club && owner != nation && owner != contract_club)
            form->remove_at(position);
    }
}

void ACTUAL_PLAYER::drop_form()
{
    delete form;
    form = nullptr;
}

// [SECTION] The team playing today

static bool plays_today(TEAM_BASE* team)
{
    const TEAM* full_team = dynamic_cast<const TEAM*>(team);
    return full_team && full_team->date_is_current_date();
}

TEAM_BASE* ACTUAL_PLAYER::get_team_playing_today() const
{
    TEAM_BASE* extra = get_extra_team();
    if (plays_today(extra) && get_squad_status() == 0)
        return extra;
    if (TEAM_BASE* national = get_national_team(); plays_today(national))
        return national;
    for (int32_t n = 0; n < count_team_entries(); ++n) {
        TEAM_BASE* entry = get_team_entry(n, nullptr);
        if (plays_today(entry))
            return entry;
    }
    TEAM_BASE* club_team = get_club_team();
    return plays_today(club_team) ? club_team : nullptr;
}
