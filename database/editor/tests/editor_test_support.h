#pragma once
#include "database/code/records/world/city.h"
#include "database/code/records/clubs/club.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/records/clubs/nation.h"
#include "database/editor/database_edit_history.h"
#include "database/editor/database_editor.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string.h"
#include "ui/event_handler.h"
#include "ui/screen_client_manager.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// A small world for the editor's tests:
//   EDITOR_WORLD  a DATABASE (process 8) with its tables made and empty, a
//                 DATABASE_EDITOR (process 9) and a screen client manager
//                 (process 2) whose current screen is a RECORDING_SCREEN
//   add_record    appends a record to its table with a unique id
//
// The tests carry setters of their own (set_test_...), built from rows by
// the same machinery as the editor's, so that the pattern and the history
// can be tested before and apart from the families.

// What the editor told the screen: each event's id and, for 'dbed', its
// 'type' and 'id  '.
struct SCREEN_NOTE {
    uint32_t event_id;
    int32_t type;
    int32_t id;
    bool operator==(const SCREEN_NOTE&) const = default;
};

class RECORDING_SCREEN : public EVENT_HANDLER {
public:
    bool handle_message(uint32_t id, EVENT& event) override;
    uint32_t get_class_code() const override { return 0; }

    int32_t count(uint32_t event_id) const;
    std::vector<SCREEN_NOTE> notes;
};

// CITY altitude: unsigned 16-bit, 0 to 5000, unchanged true, undo.
TQ_DECLARE_FIELD_SETTER(test_city_altitude)
// CITY attraction: unsigned 8-bit, no clamp, unchanged false, undo.
TQ_DECLARE_FIELD_SETTER(test_city_attraction)
// CITY attraction without undo (marks modified) and without undo or
// modified mark.
TQ_DECLARE_FIELD_SETTER(test_city_attraction_unrecorded)
TQ_DECLARE_FIELD_SETTER(test_city_attraction_unmarked)
// CITY inhabitants: not compared (a step on every call).
TQ_DECLARE_FIELD_SETTER(test_city_inhabitants)
// CITY nation: a NATION table index.
TQ_DECLARE_FIELD_SETTER(test_city_nation)
// CITY name: a string.
TQ_DECLARE_FIELD_SETTER(test_city_name)
// CITY latitude: a real, -90 to 90.
TQ_DECLARE_FIELD_SETTER(test_city_latitude)
// TEAM_CONTAINER attacking style: one setter for clubs and nations.
TQ_DECLARE_FIELD_SETTER(test_container_attacking)
// By hand, with another effect: the altitude, and the attraction set to the
// altitude / 100 through its own setter, in one group.
TQ_DECLARE_FIELD_SETTER(test_city_altitude_and_attraction)

class EDITOR_WORLD {
public:
    EDITOR_WORLD();
    ~EDITOR_WORLD();

    // Appends the record to the table of the code with the unique id.
    template <typename RECORD_CLASS>
    RECORD_CLASS* add_record(int32_t record_type, int32_t unique_id)
    {
        auto* record = new RECORD_CLASS();
        record->set_unique_id(unique_id);
        (void)database.get_table(record_type)->append_record(record);
        return record;
    }
    CITY* add_city(int32_t unique_id) { return add_record<CITY>(RECORD_TYPE_CITY, unique_id); }
    NATION* add_nation(int32_t unique_id) { return add_record<NATION>(RECORD_TYPE_NATION, unique_id); }
    CLUB* add_club(int32_t unique_id) { return add_record<CLUB>(RECORD_TYPE_CLUB, unique_id); }
    // A team of the unique id in the team table and in the container's list
    // of teams.
    TEAM* add_team(TEAM_CONTAINER* container, int32_t unique_id);
    // A language record of each unique id with its block of names, the
    // first of them the current language; false when a block was refused.
    bool add_languages(std::initializer_list<int32_t> unique_ids);

    SCREEN_CLIENT_MANAGER screen_manager;
    RECORDING_SCREEN screen;
    DATABASE database;
    DATABASE_EDITOR editor;
};

// The records the table of the code holds; a deletion leaves an empty
// slot, which is not counted.
// The steps a user can undo: a group of steps counts once.
inline int32_t count_undo_steps(const DATABASE_EDIT_HISTORY& history)
{
    int32_t count = 0;
    bool in_group = false;
    for (int32_t i = 0; i <= history.get_step_position(); ++i) {
        if (history.get_edit(history.get_step_edit_index(i))->is_group_marker()) {
            count += in_group ? 0 : 1;
            in_group = !in_group;
        } else if (!in_group) {
            ++count;
        }
    }
    return count;
}

inline int32_t count_records(const DATABASE& database, int32_t record_type)
{
    const DATABASE_TABLE_BASE* table = database.get_table(record_type);
    int32_t count = 0;
    for (int32_t i = 0; i < table->get_count(); ++i)
        count += table->get_record(i) != nullptr;
    return count;
}

// The table's records in descending order of unique id, renumbered: a sort
// that moves records between a change and its undo.
inline void sort_by_descending_unique_id(DATABASE_TABLE_BASE& table)
{
    table.sort_records(
        [](const void* a, const void* b) {
            const int32_t first = (*static_cast<DATABASE_RECORD* const*>(a))->get_unique_id();
            const int32_t second = (*static_cast<DATABASE_RECORD* const*>(b))->get_unique_id();
            return first < second ? 1 : first > second ? -1 : 0;
        },
        /*renumber=*/true);
}

// A string's UTF-16 units, each cut to one char: enough for the ASCII
// texts the tests compare.
inline std::string plain_text(const STRING& value)
{
    std::string out;
    for (char16_t unit : value.view())
        out.push_back(char(unit));
    return out;
}
