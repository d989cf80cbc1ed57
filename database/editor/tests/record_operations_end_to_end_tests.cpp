// The record operations on the sample database: whatever is moved, changed
// and deleted, undoing all of it and saving gives back the files as they
// were before, byte for byte.

#include "database/code/records/people/actual_player.h"
#include "database/code/files/database_reader.h"
#include "database/code/files/database_writer.h"
#include "database/code/records/clubs/club.h"
#include "database/code/database.h"
#include "database/code/rules/full_contract.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/record_creation.h"
#include "database/editor/record_deletion.h"
#include "database/editor/setters/person_move_setter_list.h"
#include "database/editor/setters/record_operation_setter_list.h"
#include "database/editor/tests/editor_test_support.h"
#include "database/editor/tests/folder_files_test_support.h"
#include "tqos/tests/file_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

const char* const DATABASE_FILES[] = { "server_db.dat", "client_db.dat", "people_db.dat", "lang_db.dat" };

// A player of a club's team who holds a full contract with the club.
bool is_movable_player(PERSON* person)
{
    auto* player = dynamic_cast<ACTUAL_PLAYER*>(person);
    if (!player || player->as_actual_player_and_non_player() || player->get_club_job() != 1)
        return false;
    auto* team = dynamic_cast<TEAM*>(player->get_club_team());
    return team && team->get_club() && dynamic_cast<FULL_CONTRACT*>(player->get_contract_with(team));
}

TEST(RECORD_OPERATIONS_ON_THE_SAMPLE, undoing_everything_saves_the_files_that_were_loaded)
{
    SCRATCH_FOLDER scratch;
    for (const char* name : DATABASE_FILES)
        std::filesystem::copy_file(std::string(SAMPLE_DATABASE_FOLDER) + name, scratch.native(name));
    EDITOR_WORLD world;
    FOLDER folder = scratch.folder();
    ASSERT_TRUE(DATABASE_READER(world.database).load_folder(folder, true));
    DATABASE_EDITOR& editor = world.editor;

    // Three players of three different teams.
    std::vector<PERSON*> movers;
    std::set<TEAM_BASE*> teams_used;
    DATABASE_TABLE_BASE* people = world.database.get_table(RECORD_TYPE_PERSON);
    for (int32_t i = 0; i < people->get_count() && movers.size() < 3; ++i) {
        auto* person = dynamic_cast<PERSON*>(people->get_record(i));
        if (is_movable_player(person) && teams_used.insert(person->get_club_team()).second)
            movers.push_back(person);
    }
    ASSERT_EQ(movers.size(), 3u) << "the sample database should hold three such players";

    // Making a record is no edit: the new club stays through the undo, so
    // it belongs to the files everything is undone back to.
    CLUB* club = create_club(editor);
    ASSERT_NE(club, nullptr);
    ASSERT_EQ(club->get_team_count(), 1);
    SCRATCH_FOLDER made;
    FOLDER made_folder = made.folder();
    ASSERT_TRUE(DATABASE_WRITER(world.database).save_folder(made_folder));
    TYPED_VALUE team_index(int32_t(club->get_team(0)->get_table_index()));
    for (PERSON* person : movers)
        ASSERT_TRUE(set_person_club(editor, person, &team_index, true));
    EXPECT_EQ(club->get_team(0)->get_players().get_count(), 3);

    const int32_t changed_index = movers[1]->get_table_index();
    TYPED_VALUE player_and_non_player(int8_t(3));
    ASSERT_TRUE(set_person_kind(editor, movers[1], &player_and_non_player, true));
    ASSERT_NE(dynamic_cast<PERSON*>(people->get_record(changed_index))->as_actual_player_and_non_player(), nullptr);

    ASSERT_TRUE(delete_club(editor, club->get_table_index()));
    for (PERSON* person : movers)
        EXPECT_EQ(dynamic_cast<PERSON*>(people->get_record(person->get_table_index()))->get_club_team(), nullptr);

    ASSERT_TRUE(editor.undo_all());
    EXPECT_EQ(people->get_record(changed_index), static_cast<DATABASE_RECORD*>(movers[1]));
    for (PERSON* person : movers)
        EXPECT_TRUE(is_movable_player(person));

    // What the save's tidying does first: the slots the created and
    // deleted records left are closed up.
    for (int32_t code = 0; code < RECORD_TYPE_COUNT; ++code)
        if (DATABASE_TABLE_BASE* table = world.database.get_table(code))
            table->remove_empty_slots();
    const FOLDER_FILES loaded = files_of_folder(made.path);
    for (const char* name : DATABASE_FILES)
        scratch.write(name, BYTES());
    ASSERT_TRUE(DATABASE_WRITER(world.database).save_folder(folder));
    EXPECT_TRUE(same_folder_files(files_of_folder(scratch.path), loaded)) << "every file of the folder";
}

} // namespace
