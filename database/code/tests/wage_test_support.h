/*
 * Builds people and a small database in which a test decides each answer itself. The person
 * templates derive from the real record kinds and override their virtual getters to return public
 * fields, so code that takes the real kind sees the values a test has set. WAGE_WORLD creates
 * clubs, teams, nations, regions, competitions and people and appends them to its tables. A test
 * usually makes the world first, adds records through it and then sets fields through the pointers
 * it gets back.
 */
#pragma once
// Shared by the wage and contract-term tests: people whose every answer the
// weekly wage reads is a field the test sets, and a club with its first
// team.
#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/people/actual_plr_and_non_plr.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/database.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/world/region.h"
#include "database/code/records/clubs/team.h"
#include "database/code/tests/record_bytes.h"

#include <cstdint>

// A person of the kind KIND whose answers are the fields below. `age` is
// his age at any date given, `age_now` at the current date.
template <typename KIND>
class WAGE_TEST_PERSON : public KIND {
public:
    // A null date asks for the age now. The date itself isn't looked at, so moving the database's
    // current date ages nobody: a test that needs 25 now and 28 at a later date sets age_now to 25
    // and age to 28.
    int32_t get_age(const TQ_DATE* date) const override { return date ? age : age_now; }
    TEAM_BASE* get_club_team() const override { return club_team; }
    // Derived from club_team so that team and club can't disagree. There is no club field to set,
    // and without a team there is no club.
    CLUB* get_club() const override { return club_team ? club_team->get_club() : nullptr; }
    uint8_t get_club_job() const override { return club_job; }
    TEAM_BASE* get_national_team() const override { return national_team; }
    uint8_t get_national_job() const override { return national_job; }
    NATION* get_nation() const override { return nation; }
    int8_t get_ambition() const override { return ambition; }
    int8_t get_loyalty() const override { return loyalty; }
    int8_t get_pressure() const override { return pressure; }
    int8_t get_professionalism() const override { return professionalism; }
    uint8_t get_international_apps() const override { return international_apps; }
    uint8_t get_youth_intake_group() const override { return youth_intake_group; }
    CONTRACT* get_current_contract() const override { return current_contract; }
    bool is_human_manager() const override { return human_manager; }
    // Returns a reference to the field, so it stays good only while the person lives and shows
    // later changes to joined_club.
    const TQ_DATE& get_date_joined_club() const override { return joined_club; }
    const TQ_DATE& get_date_joined_national_team() const override { return joined_national_team; }
    // Both flags are ignored; the answer is the same whichever way the days are asked for.
    int32_t get_days_at_club(bool, bool) const override { return days_at_club; }

    int32_t age = 25;
    int32_t age_now = 25;
    TEAM_BASE* club_team = nullptr;
    uint8_t club_job = 0;
    TEAM_BASE* national_team = nullptr;
    uint8_t national_job = 0;
    NATION* nation = nullptr;
    int8_t ambition = 10;
    int8_t loyalty = 10;
    int8_t pressure = 10;
    int8_t professionalism = 10;
    uint8_t international_apps = 0;
    uint8_t youth_intake_group = 0;
    CONTRACT* current_contract = nullptr;
    bool human_manager = false;
    TQ_DATE joined_club;
    TQ_DATE joined_national_team;
    int32_t days_at_club = 0;
};

// A player with set reputations, abilities, value and position ratings
// (every rating 1 unless set).
template <typename KIND>
class WAGE_TEST_PLAYER_OF : public WAGE_TEST_PERSON<KIND> {
public:
    int32_t get_value() const override { return value; }
    int8_t get_goalkeeper_rating() const override { return goalkeeper; }
    int8_t get_defender_rating() const override { return defender; }
    int8_t get_midfielder_rating() const override { return midfielder; }
    int8_t get_attacker_rating() const override { return attacker; }

    void set_standing(int16_t current, int16_t world, int16_t home, int16_t ability, int16_t potential)
    {
        // These are data members of KIND, not overridden getters, so KIND must have all five. The
        // this-> is needed because the base depends on a template parameter and a bare name
        // wouldn't be looked up there.
        this->current_reputation = current;
        this->world_reputation = world;
        this->home_reputation = home;
        this->current_ability = ability;
        this->potential_ability = potential;
    }

    int32_t value = 0;
    int8_t goalkeeper = 1;
    int8_t defender = 1;
    int8_t midfielder = 1;
    int8_t attacker = 1;
};

using WAGE_TEST_PLAYER = WAGE_TEST_PLAYER_OF<ACTUAL_PLAYER>;
using WAGE_TEST_PLAYER_AND_NON_PLAYER = WAGE_TEST_PLAYER_OF<ACTUAL_PLAYER_AND_NON_PLAYER>;

// A non-player with a set current reputation.
class WAGE_TEST_NON_PLAYER : public WAGE_TEST_PERSON<ACTUAL_NON_PLAYER> {
public:
    // Answers from a field of its own, whereas set_standing gives players their reputation by
    // writing the inherited member.
    int16_t get_current_reputation() const override { return staff_reputation; }

    int16_t staff_reputation = 0;
};

// A world of one professional club (unique id 100) with its first team
// (reputation 4000, no division) and a current date of 1 July 2005. The
// tables own every record.
class WAGE_WORLD {
public:
    WAGE_WORLD()
    {
        DATABASE& database = tables.database;
        // The month counts from 0, so 6 is July.
        database.set_current_date(TQ_DATE(TQ_SHORT_DATE(1, 6, 2005, 0)));
        club = add_club(100, 4000);
        // Index 0 is the main team, since add_club has just put it into an empty club.
        first_team = club->get_team(0);
    }

    // Gives a club that already has its main team, so a test needs add_team only for further ones.
    // The id is used as given, and the caller must keep it apart from others, such as the 100 of
    // the first club.
    CLUB* add_club(int32_t id, uint16_t reputation)
    {
        CLUB* new_club = new CLUB;
        new_club->set_unique_id(id);
        tables.database.get_club_table()->append_record(new_club);
        add_team(*new_club, TEAM_TYPE_MAIN, reputation);
        return new_club;
    }

    TEAM* add_team(TEAM_CONTAINER& container, int32_t type, uint16_t reputation)
    {
        TEAM* team = new TEAM;
        // Counted before the team is appended: the first team gets 1000, the next 1001. This keeps
        // the ids apart as long as teams are only added.
        team->set_unique_id(1000 + tables.database.get_team_table()->get_count());
        team->team_type = type;
        team->reputation = reputation;
        tables.database.get_team_table()->append_record(team);
        // Both ends of the link are set here: the container lists the team and the team points
        // back to its container. With one of them left out, a walk from club to team or from team
        // to club would find nothing.
        container.append_team(team);
        team->set_container(&container);
        return team;
    }

    NATION* add_nation(int32_t id, uint8_t development, uint8_t league_standard, REGION* region = nullptr)
    {
        NATION* nation = new NATION;
        nation->set_unique_id(id);
        nation->development_state = development;
        nation->league_standard = league_standard;
        // Without a region this still links the reference, but to none, so it no longer counts as
        // an unlinked index.
        nation->region.set(region);
        tables.database.get_nation_table()->append_record(nation);
        return nation;
    }

    REGION* add_region(int32_t id)
    {
        REGION* region = new REGION;
        region->set_unique_id(id);
        tables.database.get_region_table()->append_record(region);
        return region;
    }

    COMP* add_competition(int32_t id)
    {
        COMP* competition = new COMP;
        competition->set_unique_id(id);
        tables.database.get_comp_table()->append_record(competition);
        return competition;
    }

    // A person put into the person table, so that it has a table index.
    template <typename PERSON_KIND>
    PERSON_KIND* add_person(int32_t id)
    {
        // Made as the full kind and returned as such, so a test can set the fields of
        // WAGE_TEST_PERSON, which the record kind beneath it doesn't have.
        auto* person = new PERSON_KIND;
        person->set_unique_id(id);
        tables.database.get_person_table()->append_record(person);
        return person;
    }

    DATABASE& database() { return tables.database; }

    // Every pointer the add methods return, and club and first_team below, leads to a record in
    // these tables, so none may be used after the world is gone.
    DATABASE_WITH_TABLES tables;
    CLUB* club = nullptr;
    TEAM* first_team = nullptr;
};
