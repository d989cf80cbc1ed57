/*
 * Turns an existing contract into the one a league body holds for the same player, keeping the
 * team he plays for in a reference beside the employer. The terms are taken over once, in
 * init_from_contract, so later changes to the source reach this object only if that method runs
 * again. After a read from a stream, link_references has to run with the database to link the
 * playing team.
 */
#include "database/code/rules/league_contract.h"

#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/database.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/records/clubs/team_container.h"
#include "tqos/system/stream.h"

// [SECTION] LEAGUE_CONTRACT

LEAGUE_CONTRACT::LEAGUE_CONTRACT() = default;

LEAGUE_CONTRACT::LEAGUE_CONTRACT(const COMP* competition, const CONTRACT& source)
{
    init_from_contract(competition, source);
}

LEAGUE_CONTRACT::~LEAGUE_CONTRACT() = default;

void LEAGUE_CONTRACT::init_from_contract(const COMP* competition, const CONTRACT& source)
{
    const TEAM_CONTAINER* source_container = source.get_team_container();
    playing_team.set(source_container ? source_container->get_main_team() : nullptr);
    full_time = source.is_full_time() ? 1 : 0;
    // Asked through the virtual getter, not read from a field, so the source's class decides: a
    // LOAN_CONTRACT answers 0 here.
    status_flag = source.get_status_flag();
    // The competition's league body employs the player, as a club: the
    // club the competition record names is that body.
    team_container.set(competition ? competition->get_club() : nullptr);
    // Set even when there is no competition; the employer is then null, but its kind still reads
    // as a club.
    container_kind = CONTAINER_KIND_CLUB;
    weekly_wage = source.weekly_wage;
    start_date = source.start_date;
    end_date = source.end_date;
    status_score = source.status_score;
    transfer_status = source.transfer_status;
    contract_flags = source.contract_flags;
    rating_byte = source.rating_byte;
    squad_status = source.get_squad_status();
    squad_number = source.get_squad_number(/*raw=*/false);
    spare_byte = 0;
}

bool LEAGUE_CONTRACT::read_from_stream(INPUT_STREAM& stream, const DATABASE* database)
{
    return read_listed(*this, stream, database);
}

bool LEAGUE_CONTRACT::link_references(const DATABASE* database)
{
    // Without a database the playing team is not linked, yet the base links still run. The return
    // value is the base's answer alone.
    if (database)
        link_world_reference(playing_team, database, database->get_team_table());
    return CONTRACT::link_references(database);
}

bool LEAGUE_CONTRACT::write_to_stream(OUTPUT_STREAM& stream) const
{
    return write_listed(*this, stream);
}

bool LEAGUE_CONTRACT::is_full_time() const
{
    return full_time != 0;
}

int8_t LEAGUE_CONTRACT::get_contract_type() const
{
    return TYPE_LEAGUE;
}

uint8_t LEAGUE_CONTRACT::get_status_flag() const
{
    return status_flag;
}

bool LEAGUE_CONTRACT::is_protected(const PERSON*) const
{
    return false;
}

CLUB* LEAGUE_CONTRACT::get_playing_club() const
{
    const TEAM_BASE* team = get_playing_team();
    return team ? team->get_club() : nullptr;
}

TEAM_BASE* LEAGUE_CONTRACT::get_playing_team() const
{
    // The cast gives null both for an empty reference and for a record that is not a team, so
    // callers must test the result.
    return dynamic_cast<TEAM_BASE*>(playing_team.get());
}

void LEAGUE_CONTRACT::set_playing_team(TEAM_BASE* team)
{
    playing_team.set(team);
}
