#pragma once
#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/clubs/club.h"
#include "database/code/rules/full_contract.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person_data.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/database_editor.h"
#include "database/editor/setters/person_field_setters.h"
#include "database/editor/tests/editor_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>

// A small world of two clubs for the record operations: "home" and "away",
// each with a first team, in the nation of unique id 765 (the nation new
// records belong to), and people made on demand: seated in a team with a
// full contract, or without club.
namespace record_operation_tests {

class CLUB_WORLD {
public:
    CLUB_WORLD()
    {
        nation = world.add_nation(765);
        home = add_club(41);
        away = add_club(42);
    }

    CLUB* add_club(int32_t unique_id)
    {
        CLUB* club = world.add_club(unique_id);
        club->set_nation(nation);
        EXPECT_TRUE(club->add_team(TEAM_TYPE_MAIN, 0));
        return club;
    }

    static TEAM* first_team(CLUB* club) { return club->get_team(0); }

    // A stored player of the nation with his own personality and playing
    // records; with a team, seated there with the job and a full contract
    // (start 10 of 2001, end 20 of 2004, wage, status byte 3).
    template <typename PERSON_CLASS = ACTUAL_PLAYER>
    PERSON_CLASS* add_person(int32_t unique_id, TEAM* team, uint8_t job = 1, int32_t wage = 900)
    {
        auto* person = world.add_record<PERSON_CLASS>(RECORD_TYPE_PERSON, unique_id);
        person->set_nation(nation);
        person->set_person_data(world.add_record<PERSON_DATA>(RECORD_TYPE_PERSON_DATA, unique_id + 50000));
        if constexpr (requires { person->set_playing_data(nullptr); })
            person->set_playing_data(world.add_record<PLAYING_DATA>(RECORD_TYPE_PLAYING_DATA, unique_id + 60000));
        if constexpr (requires { person->set_non_playing_data(nullptr); })
            person->set_non_playing_data(
                world.add_record<NON_PLAYING_DATA>(RECORD_TYPE_NON_PLAYING_DATA, unique_id + 70000));
        person->set_club_job(job);
        if (team) {
            EXPECT_TRUE(
                dynamic_cast<CLUB*>(team->get_container())->add_person(person, job, team, nullptr, 0xFF, false));
            FULL_CONTRACT* contract = get_or_create_full_contract(person, team);
            contract->start_date = TQ_SHORT_DATE(10, 2001);
            contract->end_date = TQ_SHORT_DATE(20, 2004);
            contract->weekly_wage = wage;
            contract->transfer_status = 3;
            person->set_date_joined_club(TQ_DATE(TQ_SHORT_DATE(30, 2000)));
        }
        return person;
    }

    DATABASE_EDITOR& editor() { return world.editor; }
    DATABASE_EDIT_HISTORY& history() { return *world.editor.get_history(); }
    DATABASE_TABLE_BASE& table(int32_t record_type) { return *world.database.get_table(record_type); }

    EDITOR_WORLD world;
    NATION* nation = nullptr;
    CLUB* home = nullptr;
    CLUB* away = nullptr;
};

// Whether the team's squad lists the person.
inline bool in_squad(const TEAM* team, const PERSON* person)
{
    for (int16_t i = 0; team && i < team->get_players().get_count(); ++i)
        if (team->get_players().get(i).get() == static_cast<const DATABASE_RECORD*>(person))
            return true;
    return false;
}

inline TYPED_VALUE index_value(const DATABASE_RECORD* record)
{
    return TYPED_VALUE(int32_t(record ? record->get_table_index() : -1));
}

} // namespace record_operation_tests
