/*
 * Decides whether a player holds a PLAYER_FORM and trims the one he has. update_form_tracking
 * makes the choice and hands over to ensure_form, which prunes or creates, or to drop_form. The
 * form itself is reached through the player's get_form and set_form.
 */
#include "database/code/records/people/actual_player_form.h"

#include "database/code/records/people/actual_player.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/nation_staff.h"
#include "database/code/records/people/player_form.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/records/clubs/team_container.h"

#include <new>

namespace {

// A human manager runs the container's first team.
bool has_human_manager(const TEAM_CONTAINER* container)
{
    // A null container counts as having no human manager, which lets the caller pass on a missing
    // team or club.
    const PERSON* manager = container ? container->get_manager() : nullptr;
    return manager && manager->is_human_manager();
}

const TEAM_CONTAINER* club_of(const TEAM_BASE* team)
{
    return team ? team->get_club() : nullptr;
}

} // namespace

void update_form_tracking(ACTUAL_PLAYER& player)
{
    const TEAM_BASE* national_team = player.get_national_team();
    const NATION* nation = player.get_nation();
    // Being listed by his nation is enough by itself to keep the form, whoever manages it.
    const bool nation_follows = nation && nation_lists_person(*nation, &player);
    const bool followed = has_human_manager(club_of(player.get_club_team()))
        || has_human_manager(club_of(player.get_contract_team()))
        || has_human_manager(national_team ? national_team->get_container() : nullptr) || nation_follows
        || player.count_clubs(1) > 0;
    if (followed)
        ensure_form(player);
    else
        drop_form(player);
}

void ensure_form(ACTUAL_PLAYER& player)
{
    if (player.get_form()) {
        prune_form(player);
        return;
    }
    // If the allocation fails, nothrow yields null and the player is left without a form, so a
    // later call tries again.
    player.set_form(new (std::nothrow) PLAYER_FORM);
}

void prune_form(ACTUAL_PLAYER& player)
{
    PLAYER_FORM* form = player.get_form();
    if (!form)
        return;
    const TEAM_CONTAINER* club = player.get_club();
    const TEAM_CONTAINER* nation = player.get_nation();
    const TEAM_CONTAINER* contract_club = player.get_contract_club();
    // Going backwards keeps the positions still to be visited valid after remove_at.
    for (int32_t position = form->get_count() - 1; position >= 0; --position) {
        const TEAM_BASE* team = dynamic_cast<const TEAM_BASE*>(form->get(position)->team);
        const TEAM_CONTAINER* owner = team ? team->get_container() : nullptr;
        // Owners are compared by address. An entry without an owner stays when one of the three is
        // null too.
        if (owner != club && owner != nation && owner != contract_club)
            form->remove_at(position);
    }
}

void drop_form(ACTUAL_PLAYER& player)
{
    player.set_form(nullptr);
}
