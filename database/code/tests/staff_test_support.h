#pragma once
// Shared by the tests of the staff that clubs and nations hold.
#include "database/code/database.h"
#include "database/code/database_record.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/team.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/tests/record_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// The job codes the staff tests seat people with, and the joining form
// that seats a person directly.
inline constexpr uint8_t DIRECT = 0xFF;
inline constexpr uint8_t PLAYER_JOB = 1;
inline constexpr uint8_t COACH_JOB = 2;
inline constexpr uint8_t PLAYING_COACH_JOB = 3;
inline constexpr uint8_t CHAIRMAN_JOB = 4;
inline constexpr uint8_t DIRECTOR_JOB = 6;
inline constexpr uint8_t PHYSIO_JOB = 12;
inline constexpr uint8_t SCOUT_JOB = 14;
inline constexpr uint8_t MANAGER_JOB = 16;
inline constexpr uint8_t PLAYING_MANAGER_JOB = 17;
inline constexpr uint8_t MANAGER_AND_COACH_JOB = 18;
inline constexpr uint8_t ASSISTANT_JOB = 20;
inline constexpr uint8_t CARETAKER_ASSISTANT_JOB = 26;
inline constexpr uint8_t CARETAKER_COACH_JOB = 28;

// A database with its tables, and the steps that place an owner of staff
// (a club or a nation), its teams of the kind TEAM_KIND and its people in
// them.
template <typename OWNER, typename TEAM_KIND>
class STAFF_TEST_BASE : public ::testing::Test {
protected:
    template <typename KIND, typename TABLE>
    static KIND* add_record(TABLE* table, int32_t id)
    {
        return append_with_id<KIND>(table, id);
    }

    TEAM_KIND* add_team(OWNER* owner, int32_t type, int32_t id)
    {
        TEAM_KIND* team = add_record<TEAM_KIND>(database().get_team_table(), id);
        team->team_type = type;
        owner->append_team(team);
        team->set_container(owner);
        return team;
    }

    template <typename KIND>
    KIND* add_person(int32_t id)
    {
        return add_record<KIND>(database().get_person_table(), id);
    }

    // The unique ids of a list's records in order; -1 for an empty place.
    template <typename LIST>
    static std::vector<int32_t> ids_in(const LIST& list)
    {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < list.get_count(); ++i) {
            const DATABASE_RECORD* record = list.get(decltype(list.get_count())(i)).get();
            ids.push_back(record ? record->get_unique_id() : -1);
        }
        return ids;
    }

    DATABASE& database() { return tables.database; }

    DATABASE_WITH_TABLES tables;
};

// A club (100) with a main team (300) and a reserve team (301), and another
// club (101) with one team (302).
class TWO_CLUBS_STAFF_TEST : public STAFF_TEST_BASE<CLUB, TEAM> {
protected:
    void SetUp() override
    {
        club = add_club(100);
        other_club = add_club(101);
        main_team = add_team(club, TEAM_TYPE_MAIN, 300);
        reserves = add_team(club, TEAM_TYPE_RESERVES, 301);
        other_team = add_team(other_club, TEAM_TYPE_MAIN, 302);
    }

    CLUB* add_club(int32_t id) { return add_record<CLUB>(database().get_club_table(), id); }

    CLUB* club = nullptr;
    CLUB* other_club = nullptr;
    TEAM* main_team = nullptr;
    TEAM* reserves = nullptr;
    TEAM* other_team = nullptr;
};
