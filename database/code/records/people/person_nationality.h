#pragma once
// How a person stands towards nations: EEC status, foreign status for a
// nation, a team or a club, and which of his reputations another person
// sees. They read only what every person kind answers.
#include "database/code/forward.h"

#include <cstdint>

// Whether the person holds (or, through a further nationality, is admitted
// to) the EEC status of the nation.
bool is_eec_national_for(const PERSON& person, const NATION* nation);
// Whether the person counts as a foreigner for the nation. Without `strict`
// only the nation itself makes him a national; with it, the nations linked
// to it do too. `apply_rules` adds the nation's own rules for a few nations.
bool is_foreign_for_nation(const PERSON& person, const NATION* nation, bool strict, bool apply_rules);
// The same for the team's nation and the nation of its owner.
bool is_foreign_for_team(const PERSON& person, const TEAM_BASE* team, bool strict, bool apply_rules);
// The same for the club's first team; false without one.
bool is_foreign_at_club(const PERSON& person, const TEAM_CONTAINER* club, bool strict, bool apply_rules);
// Which reputation the observer sees: 1 world, 2 current, 3 home, 4 the
// mean of home and world.
uint8_t get_reputation_scope(const PERSON& person, const PERSON* observer);
// That reputation, as a player or as a member of staff; 0 without the
// record.
int16_t get_reputation_seen_by(const PERSON& person, const PERSON* observer, bool as_player);
// Whether the person may take the nation as a nationality: false for no
// nation and for a nation that is not foreign to one of the nationalities
// he holds (with `apply_rules`, by the nation's own rules).
// `further_checks` asks for nothing more in this version.
bool can_represent_nation(const PERSON& person, const NATION* nation, bool apply_rules, bool further_checks);
