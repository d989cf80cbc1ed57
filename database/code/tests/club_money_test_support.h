#pragma once
// A club set up for the money rules: a first team with a reputation, a
// nation, and optionally a division and a ground. The records live as long
// as the fixture; the club owns its finance.
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/club_finance.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/clubs/team.h"

#include <cstdint>

class MONEY_CLUB {
public:
    // A professional club of reputation `reputation` with a basic finance.
    explicit MONEY_CLUB(int32_t reputation)
    {
        team->team_type = 0;
        team->reputation = uint16_t(reputation);
        club.append_team(team);
        give_finance(new CLUB_FINANCE_BASE);
    }
    ~MONEY_CLUB() { delete team; }
    MONEY_CLUB(const MONEY_CLUB&) = delete;
    MONEY_CLUB& operator=(const MONEY_CLUB&) = delete;

    // Replaces the club's finance; the club's cached level is forgotten.
    template <typename FINANCE> FINANCE* give_finance(FINANCE* finance)
    {
        delete club.finance;
        finance->club = &club;
        club.finance = finance;
        club.finance_level = CLUB::FINANCE_LEVEL_UNKNOWN;
        return finance;
    }
    CLUB_FINANCE* give_full_finance(int32_t balance)
    {
        CLUB_FINANCE* finance = give_finance(new CLUB_FINANCE);
        finance->balance = balance;
        return finance;
    }
    // The club's nation with that unique id and those bytes.
    MONEY_CLUB& in_nation(int32_t unique_id, uint8_t league_standard = 10, uint8_t development_state = 1,
        uint8_t importance = 20)
    {
        nation.set_unique_id(unique_id);
        nation.league_standard = league_standard;
        nation.development_state = development_state;
        nation.importance = importance;
        club.set_nation(&nation);
        return *this;
    }
    // The first team plays in a division with that unique id and reputation.
    MONEY_CLUB& in_division(int32_t unique_id, uint16_t reputation)
    {
        division.set_unique_id(unique_id);
        division.reputation = reputation;
        team->get_division_reference().set(&division);
        return *this;
    }
    // The first team plays at a ground of that capacity, owned by the club
    // when `owned`.
    STADIUM& at_ground(int32_t capacity, bool owned)
    {
        stadium.set_capacity(capacity);
        if (owned)
            stadium.set_owner(&club);
        team->set_stadium(&stadium);
        return stadium;
    }
    CLUB_FINANCE_BASE& finance() { return *club.finance; }

    NATION nation;
    COMP division;
    STADIUM stadium;
    TEAM* team = new TEAM;
    CLUB club;
};
