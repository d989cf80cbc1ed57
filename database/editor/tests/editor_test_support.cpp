/*
 * Gives editor tests a small world in which a change can be made and its effects watched. Test
 * setters built from DEFINE_FIELD_SETTER rows write single fields, and one written by hand joins
 * two of them in a group. Events that reach the recording screen are kept as notes, which tests
 * compare or count. The world's constructor connects the screen and makes the tables, and the add
 * methods then fill them.
 */
#include "database/editor/tests/editor_test_support.h"

#include "database/code/files/database_language.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_container.h"
#include "database/code/records/world/language.h"
#include "database/editor/field_setter.h"

#include <gtest/gtest.h>

bool RECORDING_SCREEN::handle_message(uint32_t id, EVENT& event)
{
    // The -99 stays where an event carries no such property, which keeps a missing value apart
    // from a real 0.
    SCREEN_NOTE note { id, -99, -99 };
    if (const TYPED_VALUE* type = event.find(DATABASE_EDITOR::PROPERTY_TYPE))
        note.type = type->as_long();
    if (const TYPED_VALUE* record_id = event.find(DATABASE_EDITOR::PROPERTY_ID))
        note.id = record_id->as_long();
    notes.push_back(note);
    return true;
}

int32_t RECORDING_SCREEN::count(uint32_t event_id) const
{
    int32_t found = 0;
    for (const SCREEN_NOTE& note : notes)
        found += note.event_id == event_id ? 1 : 0;
    return found;
}

using NATION_REFERENCE = RECORD_KIND<NATION, RECORD_TYPE_NATION>;

// The three attraction rows write the same field and differ only in their answer for an equal
// value and in their undo handling.
DEFINE_FIELD_SETTER(test_city_altitude, CITY, &record, holder.get_altitude(),
    holder.set_altitude(value), UNSIGNED_16_KIND, CLAMP_TO(0, 5000), UNCHANGED_TRUE, UNDO_YES)
DEFINE_FIELD_SETTER(test_city_attraction, CITY, &record, holder.get_attraction(),
    holder.set_attraction(value), UNSIGNED_8_KIND, NO_CLAMP, UNCHANGED_FALSE, UNDO_YES)
DEFINE_FIELD_SETTER(test_city_attraction_unrecorded, CITY, &record, holder.get_attraction(),
    holder.set_attraction(value), UNSIGNED_8_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_NO)
DEFINE_FIELD_SETTER(test_city_attraction_unmarked, CITY, &record, holder.get_attraction(),
    holder.set_attraction(value), UNSIGNED_8_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_NO_UNMARKED)
DEFINE_FIELD_SETTER(test_city_inhabitants, CITY, &record, holder.get_inhabitants(),
    holder.set_inhabitants(value), UNSIGNED_8_KIND, NO_CLAMP, UNCHANGED_NOT_TESTED, UNDO_YES)
DEFINE_FIELD_SETTER(test_city_nation, CITY, &record, dynamic_cast<NATION*>(holder.get_nation()),
    holder.set_nation(value), NATION_REFERENCE, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES)
DEFINE_FIELD_SETTER(test_city_name, CITY, &record, holder.get_name(), holder.set_name(value),
    STRING_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES)
DEFINE_FIELD_SETTER(test_city_latitude, CITY, &record, holder.get_latitude(),
    holder.set_latitude(float(value)), REAL_KIND, CLAMP_TO(-90, 90), UNCHANGED_TRUE, UNDO_YES)
DEFINE_FIELD_SETTER(test_container_attacking, TEAM_CONTAINER, &record, holder.attacking,
    holder.attacking = value, UNSIGNED_8_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES)

bool set_test_city_altitude_and_attraction(
    DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    CITY* city = setter_record_as<CITY>(record);
    if (!city)
        return false;
    // Opened before either setter runs, so that both steps fall inside one group.
    EDIT_GROUP_MARKER group(editor.get_history(), record_undo);
    if (!set_test_city_altitude(editor, record, value, record_undo))
        return false;
    // Read back from the city, not from value, so the clamp counts: a request for 9000 stores 5000
    // and gives 50.
    TYPED_VALUE attraction(int32_t(city->get_altitude() / 100));
    // The result is ignored because this setter answers false for an equal attraction, which is no
    // failure here.
    set_test_city_attraction(editor, record, &attraction, record_undo);
    return true;
}

EDITOR_WORLD::EDITOR_WORLD()
{
    register_process(&screen_manager);
    screen_manager.set_current_screen_handler(&screen);
    // add_record uses the table pointer unchecked, so the tables must exist first.
    database.create_tables();
}

EDITOR_WORLD::~EDITOR_WORLD()
{
    // Members are destroyed in reverse order, so screen goes before screen_manager, which must not
    // keep a pointer to it.
    screen_manager.set_current_screen_handler(nullptr);
}

TEAM* EDITOR_WORLD::add_team(TEAM_CONTAINER* container, int32_t unique_id)
{
    TEAM* team = add_record<TEAM>(RECORD_TYPE_TEAM, unique_id);
    team->set_container(container);
    EXPECT_TRUE(container->append_team(team));
    return team;
}

bool EDITOR_WORLD::add_languages(std::initializer_list<int32_t> unique_ids)
{
    for (const int32_t id : unique_ids) {
        LANGUAGE* language = add_record<LANGUAGE>(RECORD_TYPE_LANGUAGE, id);
        if (!database.add_language(new DATABASE_LANGUAGE(language)))
            return false;
        // Compared by value: a repeated first id makes the later record current. An empty list
        // sets none and returns true.
        if (id == *unique_ids.begin())
            database.set_current_language(language);
    }
    return true;
}
