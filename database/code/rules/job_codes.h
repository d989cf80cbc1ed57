#pragma once
#include "database/code/forward.h"
#include "tqos/text/forward.h"

#include <cstdint>

// A person's work at a club team and at a national team is one byte each,
// the job code. Bit 0 says that the person is a player; the other seven
// bits (the role) name the non-playing job, 0 for none: a player-coach is
// 3, coach 2 plus the player bit. Everything that classifies jobs asks the
// predicates below, which ignore bit 0 unless they say otherwise.

// [SECTION] Roles
inline constexpr uint8_t JOB_PLAYER = 1;
inline constexpr uint8_t JOB_COACH = 2;
inline constexpr uint8_t JOB_CHAIRMAN = 4;
inline constexpr uint8_t JOB_DIRECTOR = 6;
inline constexpr uint8_t JOB_MANAGING_DIRECTOR = 8;
inline constexpr uint8_t JOB_DIRECTOR_OF_FOOTBALL = 10;
inline constexpr uint8_t JOB_PHYSIO = 12;
inline constexpr uint8_t JOB_SCOUT = 14;
inline constexpr uint8_t JOB_MANAGER = 16;
inline constexpr uint8_t JOB_MANAGER_AND_COACH = 18;
inline constexpr uint8_t JOB_ASSISTANT_MANAGER = 20;
inline constexpr uint8_t JOB_MEDIA_PUNDIT = 22;
inline constexpr uint8_t JOB_GENERAL_MANAGER = 24;
inline constexpr uint8_t JOB_CARETAKER_ASSISTANT_MANAGER = 26;
inline constexpr uint8_t JOB_CARETAKER_COACH = 28;
inline constexpr uint8_t JOB_CARETAKER_COACH_OTHER = 30;
inline constexpr uint8_t JOB_REFEREE = 32;
inline constexpr uint8_t JOB_FURTHER_COACH = 34;

// The role: the code without the player bit.
inline constexpr uint8_t job_role(uint8_t code)
{
    return uint8_t(code & ~JOB_PLAYER);
}

// [SECTION] Predicates
bool job_is_player(uint8_t code);
bool job_has_staff_role(uint8_t code);
bool job_is_chairman(uint8_t code);
// Role 6; with `wide` also the managing director, the director of football
// and the general manager.
bool job_is_director(uint8_t code, bool wide);
bool job_is_board_member(uint8_t code);
bool job_is_manager(uint8_t code);
bool job_is_caretaker_manager(uint8_t code);
bool job_is_caretaker_assistant_manager(uint8_t code);
bool job_is_caretaker_coach(uint8_t code);
bool job_is_assistant_manager(uint8_t code);
bool job_is_coach(uint8_t code);
bool job_is_scout(uint8_t code);
bool job_is_physio(uint8_t code);
// With `staff`: any role but the board's (no role at all included);
// without: job_is_manager.
bool job_is_staff_or_manager(uint8_t code, bool staff);

// Takes one role away from a combined code, rewriting it; whether a role
// was taken. Only the combinations the system makes are known: a caretaker
// who stops managing goes back to the job he held before.
bool job_remove_role(uint8_t& code, uint8_t role);

// [SECTION] Texts
//
// The job title: "Player", then the roles joined by "/", e.g.
// "Player/Manager/Coach". `short_form` takes the short titles. A manager of
// a team gets that team's type in his title ("U21 Team Manager").
void job_title_text(STRING& out, uint8_t code, bool leave_out_player, bool short_form, const TEAM_BASE* team);
// The same with the team's type text itself (null: no team).
void job_title_text_for_team_type(
    STRING& out, uint8_t code, bool leave_out_player, bool short_form, const STRING* team_type_text);
