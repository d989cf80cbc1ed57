#pragma once
// CONTRACT::calculate_weekly_wage lives in weekly_wage.cpp; its declaration
// is in contract.h. These are the position masks and constants it shares
// with its tests.

#include <cstdint>

// The positions the wage rules ask about.
inline constexpr uint16_t WAGE_POSITION_GOALKEEPER = 0x01;
inline constexpr uint16_t WAGE_POSITION_SWEEPER = 0x02;
inline constexpr uint16_t WAGE_POSITION_DEFENDER = 0x04;
inline constexpr uint16_t WAGE_POSITION_DEFENSIVE_MIDFIELDER = 0x08;
inline constexpr uint16_t WAGE_POSITION_MIDFIELDER = 0x10;
inline constexpr uint16_t WAGE_POSITION_ATTACKING_MIDFIELDER = 0x20;
inline constexpr uint16_t WAGE_POSITION_ATTACKER = 0x40;

// The score turned into a multiplier of the base amount: a cubic curve
// above 5000, below it a blend of the cubic and a quadratic curve weighted
// by score / 50. Exposed for its tests.
float weekly_wage_curve(int32_t base_amount, int32_t score);
