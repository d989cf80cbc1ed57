#pragma once
// Shared by the tests of the staff that clubs and nations hold.
#include "database/code/database.h"
#include "database/code/database_record.h"
#include "database/code/tests/record_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// A database with its tables, and the steps that place an owner of staff
// (a club or a nation), its teams of the kind TEAM_KIND and its people in
// them.
template <typename OWNER, typename TEAM_KIND>
class STAFF_TEST_BASE : public ::testing::Test {
protected:
    template <typename KIND, typename TABLE>
    static KIND* add_record(TABLE* table, int32_t id)
    {
        KIND* made = new KIND;
        made->set_unique_id(id);
        table->append_record(made);
        return made;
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
