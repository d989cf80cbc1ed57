#pragma once
#include "database/code/forward.h"
#include "tqos/text/forward.h"

#include <cstdint>

// The estimated transfer value of a player, as a club values him: worked
// out from his natural position and age, a few attributes, his
// reputations, what the club's staff make of his ability and potential,
// the standing of the club, its division and its nation, the relationships
// between player and club, a few national market rules and, last, the
// release clause of his contract.
//
// The computation reads the player through the PLAYER and PERSON
// interfaces, and everything it needs of a club through
// PLAYER_VALUATION_CLUB, so that the clubs involved (the valuing club and
// the player's own) are read the same way whatever holds them.

// What the valuation reads of one club.
class PLAYER_VALUATION_CLUB {
public:
    virtual ~PLAYER_VALUATION_CLUB();

    // The club record, for the player's relationships towards it; may be
    // null.
    virtual const CLUB* get_club() const = 0;
    // The first team's reputation, 1500 for a club without teams.
    virtual int32_t get_reputation() const = 0;
    // The first team's division.
    virtual bool has_division() const = 0;
    virtual int16_t get_division_reputation() const = 0;
    // The division's standing byte: 0 or below for a division that does
    // not count as a league of standing.
    virtual int8_t get_division_standing() const = 0;
    // The club's nation.
    virtual bool has_nation() const = 0;
    virtual int32_t get_nation_id() const = 0;
    virtual int8_t get_nation_league_standard() const = 0;
    // Only 1, 2 and 3 mean something; anything else reads as 3.
    virtual int8_t get_nation_grade() const = 0;
    // 1 professional, 2 semi-professional, 3 amateur.
    virtual uint8_t get_professional_status() const = 0;
    // -2 to 2; 0 for a club without finance.
    virtual int8_t get_financial_state() const = 0;
    // The first of the three club figures a new club sets to 10000.
    virtual int32_t get_first_figure() const = 0;
    // The staff's judgement of the player's ability (ability scale x 50)
    // and potential (ability scale; `judged_ability` is the judgement of
    // ability the potential builds on).
    virtual int16_t judge_ability(const PERSON& person) const = 0;
    virtual int16_t judge_potential(const PLAYER& player, int16_t judged_ability) const = 0;
    // The club's favourite-staff and disliked-staff levels towards the
    // person, 0 without such a relationship.
    virtual int8_t get_favourite_staff_level(const PERSON& person) const = 0;
    virtual int8_t get_disliked_staff_level(const PERSON& person) const = 0;
};

// PLAYER_VALUATION_CLUB over a club record.
class CLUB_VALUATION : public PLAYER_VALUATION_CLUB {
public:
    explicit CLUB_VALUATION(const CLUB& club) : club(club) { }
    ~CLUB_VALUATION() override;

    const CLUB* get_club() const override;
    int32_t get_reputation() const override;
    bool has_division() const override;
    int16_t get_division_reputation() const override;
    int8_t get_division_standing() const override;
    bool has_nation() const override;
    int32_t get_nation_id() const override;
    int8_t get_nation_league_standard() const override;
    int8_t get_nation_grade() const override;
    uint8_t get_professional_status() const override;
    int8_t get_financial_state() const override;
    int32_t get_first_figure() const override;
    int16_t judge_ability(const PERSON& person) const override;
    int16_t judge_potential(const PLAYER& player, int16_t judged_ability) const override;
    int8_t get_favourite_staff_level(const PERSON& person) const override;
    int8_t get_disliked_staff_level(const PERSON& person) const override;

private:
    const CLUB& club;
};

// What the valuation reads of the player's club contract.
struct PLAYER_VALUATION_CONTRACT {
    bool exists = false;
    // The release clause to honour, if any: the cheapest of the clauses
    // that bind the club.
    bool has_release_clause = false;
    int32_t release_clause_fee = 0;
};

// The valuation's constants.
inline constexpr int32_t NATURAL_POSITION_RATING = 15;
inline constexpr int16_t NO_ABILITY_FIGURE = -1;

// The value of the player to `club` (null: to nobody in particular).
// `own_club` is the player's own club, if he has one. With
// `value_without_contract` false a player without a club contract is
// worth 0. An `ability_figure` other than NO_ABILITY_FIGURE stands in for
// the club's judgement of his potential.
int32_t calculate_player_value(const PLAYER& player, const PLAYER_VALUATION_CLUB* club,
    const PLAYER_VALUATION_CLUB* own_club, const PLAYER_VALUATION_CONTRACT& contract, bool value_without_contract,
    int16_t ability_figure);

// The same for records: the player's own club is PERSON::get_club.
int32_t calculate_player_value(const PLAYER& player, const CLUB* club, bool value_without_contract,
    int16_t ability_figure);

// The figure one caller passes as `ability_figure`: world reputation / 75 +
// potential ability / 6 + current ability / 3, each divided with
// truncation.
int16_t player_value_ability_figure(const PLAYER& player);

// Steps of the valuation, for those who need them alone.
//
// The age part of the form factor: 1 up to the peak age and, for a young
// player, while the peak is five or fewer years away; lower further away
// and past the peak (1 - x*x/36 for the x of those years).
float player_value_age_factor(int32_t age, int32_t peak_age);
// The national market rules on a value for a club of the nation: a few
// nations take a share of the value, or of the value above a threshold;
// `club_first_figure` decides one nation's rule.
float apply_player_value_nation_rules(float value, int32_t nation_id, int32_t club_first_figure);

// 1 July of the year of the database's current date (of 1900 without a
// database); answers `out`.
TQ_SHORT_DATE& first_of_july_this_year(TQ_SHORT_DATE& out);

// Whether the position rating of the player (0 goalkeeper, 1 sweeper,
// 2 defender, 3 defensive midfielder, 4 midfielder, 5 attacking
// midfielder, 6 attacker) is NATURAL_POSITION_RATING or more; false for
// any other position.
bool has_natural_position(const PLAYER& player, int8_t position);
