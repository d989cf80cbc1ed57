#pragma once
// Seating people in a club and its teams and taking them out, and who
// among the club's staff decides, judges and treats: free functions over
// the club. CLUB's seating and decision-maker overrides of TEAM_CONTAINER
// answer through them.
#include "database/code/forward.h"
#include "tqos/containers/forward.h"
#include "tqos/text/forward.h"

#include <cstdint>

// [SECTION] Seats

// Seat a person in the club (chairman, directors, scouts) or in one of its
// teams (manager, coaches, physiotherapists, players); see the .cpp for the
// refusals and the caretaker handling. `mode` 0xFF is the editor's direct
// placement.
bool add_person_to_club(CLUB& club, PERSON* person, uint8_t job, TEAM_BASE* team, const TQ_SHORT_DATE* date,
    uint8_t mode);
// False only when no team of the club can be found for the person.
bool remove_person_from_club(CLUB& club, PERSON* person, uint8_t job, TEAM_BASE* team, bool drop_contract);
// Gives the person a staff job at the club for the team (the first team
// when the team is not the club's): the job becomes his club job and his
// contract's with the club, and he takes the job's seat unless he holds it
// already; a date given becomes the day he joined. His squad places are
// left alone. False without a person or a team.
bool appoint_staff(CLUB& club, PERSON* person, uint8_t job, TEAM_BASE* team, const TQ_SHORT_DATE* date);
// Whether the job has a free place (the team given, else the team of type
// 0).
bool has_vacancy_for_job(const CLUB& club, uint8_t job, TEAM_BASE* team);

// [SECTION] The club's people

// Each team's manager (caretakers allowed); the physiotherapists of every
// team.
void collect_managers(const CLUB& club, ARRAY<PERSON*, int32_t>* list);
void collect_physiotherapists(const CLUB& club, ARRAY<PERSON*, int32_t>* list);
// The physiotherapist of any team with the highest physio rating (the
// first on a tie); else the database's default non-player; else null.
NON_PLAYER* get_best_physio(const CLUB& club);
// The players of every team, leaving out virtual persons and players
// loaned in (on loan, contracted elsewhere, playing here), counted when
// `test` is null or answers true for (player, club).
using CLUB_PLAYER_TEST = bool (*)(const PLAYER* player, const CLUB* club);
int16_t count_club_players(const CLUB& club, CLUB_PLAYER_TEST test);

// [SECTION] Deciding and judging

// The person who decides for the club: with `manager_first` the first
// team's manager (caretakers allowed); else the first assistant manager;
// else the best coach of the first team that has coaches; else the
// chairman; else the container's substitute.
NON_PLAYER* find_club_decision_maker(const CLUB& club, uint8_t manager_first);
// The judge of the club: the decision maker (manager first), else the
// first team's assistant manager, else the chairman; null without one.
const PERSON* get_judging_person(const CLUB& club);
// The judge's rating of the person (`kind` as get_judgement_rating); 1500
// when the club has no judge.
int16_t get_decision_maker_rating(const CLUB& club, const PERSON* person, uint8_t kind);
// The judge's judgement of the player (`value`, capped at 10000, as
// judge_value). Without a judge: half the potential ability (`kind` 1) or
// of the current ability (otherwise), plus value / 100.
int32_t get_decision_maker_judgement(const CLUB& club, const PLAYER* player, uint8_t kind, int32_t value);
