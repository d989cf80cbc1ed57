// A change that takes records out of their tables or puts records in,
// made in the program's window on a copy of the sample, saved, then undone,
// redone and undone whole with a save after each and another record picked
// before each key: every save writes what the history says, in every file
// of the folder, and every table it writes holds its records in ascending
// unique-id order, as a reader finding a record by its id needs.
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/files/histories.h"
#include "database/code/record_types.h"
#include "database/code/records/people/person.h"
#include "database/editor/screens/editor_menubar_panel.h"
#include "database/editor/tests/loaded_editor_test_support.h"
#include "database/editor/tests/page_stops_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The first table of the database, written as the files hold it, whose
// records are not in ascending unique-id order, with the record that
// breaks it; empty when every table is in order. The three name tables
// keep their names in name order.
std::string table_out_of_order(const DATABASE& database)
{
    for (int32_t type = 0; type < RECORD_TYPE_COUNT; ++type) {
        if (type == RECORD_TYPE_FIRST_NAME || type == RECORD_TYPE_SECOND_NAME || type == RECORD_TYPE_COMMON_NAME)
            continue;
        const DATABASE_TABLE_BASE* table = database.get_table(type);
        if (!table)
            continue;
        const DATABASE_RECORD* previous = nullptr;
        for (int32_t i = 0; i < table->get_count(); ++i) {
            const DATABASE_RECORD* record = table->get_record(i);
            if (!record)
                continue;
            if (previous && record->get_unique_id() <= previous->get_unique_id())
                return "table " + std::to_string(type) + ", record " + std::to_string(i) + ": unique id "
                    + std::to_string(record->get_unique_id()) + " not above the previous "
                    + std::to_string(previous->get_unique_id());
            previous = record;
        }
    }
    return std::string();
}

// The folder as the last save left it, read back as a load reads it.
::testing::AssertionResult saved_tables_in_order(LOADED_EDITOR& world)
{
    DATABASE saved;
    const bool read = read_the_saved_folder(world, saved);
    register_process(&world.rig.world.database);
    if (!read)
        return ::testing::AssertionFailure() << "the saved folder does not load";
    const std::string out_of_order = table_out_of_order(saved);
    if (!out_of_order.empty())
        return ::testing::AssertionFailure() << out_of_order;
    return ::testing::AssertionSuccess();
}

void save(USER& user)
{
    user.chord(u's', INPUT_EVENT::CONTROL);
    finish_the_pass(user.world);
    EXPECT_EQ(user.world.rig.top_dialog(), nullptr) << user.world.question_text();
}

// A person the people file holds playing data and seasons of.
PERSON* a_player_with_seasons(DATABASE& database)
{
    const DATABASE_TABLE<PLAYING_HISTORY>* lines = database.get_playing_history_table();
    for (int32_t i = 0; i < lines->get_count(); ++i)
        if (const PLAYING_HISTORY* line = lines->get(i))
            if (auto* person = dynamic_cast<PERSON*>(line->get_person()); person && person->as_actual_player())
                return person;
    return nullptr;
}

} // namespace

TEST(STEPS_ACROSS_SAVES, a_deleted_person_given_back_after_a_save_returns_to_his_places)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    const auto hearing = world.hear_the_editor();
    USER user(world);
    DATABASE& database = world.rig.world.database;
    PERSON* person = a_player_with_seasons(database);
    ASSERT_NE(person, nullptr);
    const int32_t other_id = dynamic_cast<PERSON*>(database.get_table(RECORD_TYPE_PERSON)->get_record(3))->get_unique_id();
    user.open("prsp", nullptr);
    pick_record(user, RECORD_TYPE_PERSON, person->get_unique_id());
    choose_from_menu_bar(user, EDITOR_MENUBAR_PANEL::EDIT_BUTTON, four_char_code("eddl"));
    ASSERT_NE(world.rig.top_dialog(), nullptr);
    user.click(static_cast<CONTAINER*>(world.rig.top_dialog())->find_child(four_char_code("yes ")));
    save(user);
    const FOLDER_FILES deleted = files_of_folder(world.scratch.path);
    EXPECT_TRUE(saved_tables_in_order(world));
    pick_record(user, RECORD_TYPE_PERSON, other_id);
    user.chord(u'z', INPUT_EVENT::CONTROL);
    save(user);
    EXPECT_TRUE(world.folder_as_loaded());
    EXPECT_TRUE(saved_tables_in_order(world));
    pick_record(user, RECORD_TYPE_PERSON, other_id);
    user.chord(u'y', INPUT_EVENT::CONTROL);
    save(user);
    EXPECT_TRUE(same_folder_files(files_of_folder(world.scratch.path), deleted));
    choose_from_menu_bar(user, EDITOR_MENUBAR_PANEL::EDIT_BUTTON, four_char_code("edrs"));
    ASSERT_NE(world.rig.top_dialog(), nullptr);
    user.click(static_cast<CONTAINER*>(world.rig.top_dialog())->find_child(four_char_code("yes ")));
    save(user);
    EXPECT_TRUE(world.folder_as_loaded());
    EXPECT_TRUE(saved_tables_in_order(world));
}
