#pragma once
// The club's side of a weekly wage: the youth cap, the minimum wage and the
// nation and budget adjustments are members of CLUB_FINANCE_BASE
// (club_finance.h); their bodies are in wage_limits.cpp.
#include <cstdint>

// The two coaching jobs that count as coaches for wages (bit 0, the playing
// bit, ignored).
bool is_coach_job(uint8_t job);
