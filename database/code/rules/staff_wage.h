#pragma once
#include "database/code/forward.h"

#include <cstdint>

// The weekly wage of a person in a non-playing job: manager, assistant
// manager, coach, physio and every other staff job.
//
// The amount grows with the person's reputation, the standing of the club
// his team belongs to and the level of its league; poorer nations pay less
// and a professional club pays at least a minimum for the job. A human
// manager is offered a little more than the best-paid member of the club's
// staff.
//
// `work_team` is the team the person works for (its club, nation and
// division are read); `club` is the paying club; `reputation` is the
// person's current reputation as a non-player. Either may be null.
float calculate_staff_wage(uint8_t job, const TEAM_BASE* work_team, const CLUB* club, int16_t reputation,
    bool is_human_manager);

// The highest weekly wage the club pays its staff under their current
// contracts: every staff member of its teams except the first-team manager
// (club job 16), and the managers of its teams other than the first team.
// 0 without a club.
int32_t get_highest_staff_wage(const CLUB* club);

// The 16-bit level of a competition. A competition record keeps no level
// (the two bytes after its reputation are written as 0 and not kept), so
// every competition, like none, answers 0.
int32_t get_competition_level(const COMP* competition);
