// Deleting records of the sample database: for every record type the
// editor deletes, the record most named in the files goes, and then
//   - no file written names it (nor anything deleted with it),
//   - one undo gives back the database that was loaded, byte for byte,
//   - the files saved load again, and every record that named it names
//     none of what the deletion took, and nothing else instead.
//
// Which records a file names is found without the editor's help: every
// record of a table is given an index no real table reaches before a save,
// and the saved files are searched for those indices.

#include "database/code/records/clubs/club.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/records/world/language.h"
#include "database/code/records/people/person.h"
#include "database/code/record_types.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/database_editor.h"
#include "database/editor/record_creation.h"
#include "database/editor/record_deletion.h"
#include "database/editor/reference_fields.h"
#include "database/editor/setters/person_move_setter_list.h"
#include "database/editor/tests/sample_database_test_support.h"
#include "tqos/tests/file_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using DELETER = bool (*)(DATABASE_EDITOR&, int32_t);

// A deletion of a record no other record needs, recorded.
template <bool (*DELETE)(DATABASE_EDITOR&, int32_t, bool)>
bool recorded(DATABASE_EDITOR& editor, int32_t index)
{
    return DELETE(editor, index, true);
}

struct DELETION_CASE {
    const char* name;
    int32_t record_type;
    DELETER deleter;
};

const DELETION_CASE DELETION_CASES[] = {
    { "continent", RECORD_TYPE_CONTINENT, delete_continent },
    { "nation", RECORD_TYPE_NATION, delete_nation },
    { "competition", RECORD_TYPE_COMP, delete_competition },
    { "award", RECORD_TYPE_AWARD, delete_award },
    { "sponsor", RECORD_TYPE_SPONSOR, delete_sponsor },
    { "media source", RECORD_TYPE_MEDIA_SOURCE, delete_media_source },
    { "starting injury", RECORD_TYPE_STARTING_INJURY, recorded<delete_starting_injury> },
    { "starting confidence", RECORD_TYPE_STARTING_CONFIDENCE, recorded<delete_starting_confidence> },
    { "starting future transfer", RECORD_TYPE_STARTING_FUTURE_TRANSFER, recorded<delete_starting_future_transfer> },
    { "starting loan", RECORD_TYPE_STARTING_LOAN, recorded<delete_starting_loan> },
    { "starting ban", RECORD_TYPE_STARTING_BAN, recorded<delete_starting_ban> },
    { "starting retirement", RECORD_TYPE_STARTING_RETIREMENT, recorded<delete_starting_retirement> },
    { "competition history", RECORD_TYPE_COMP_HISTORY, recorded<delete_comp_history> },
    { "award history", RECORD_TYPE_PERSON_AWARD_HISTORY, recorded<delete_person_award_history> },
    { "playing history", RECORD_TYPE_PLAYING_HISTORY, recorded<delete_playing_history> },
    { "starting club debt", RECORD_TYPE_STARTING_CLUB_DEBT, recorded<delete_starting_club_debt> },
    { "stadium change", RECORD_TYPE_STADIUM_CHANGE, recorded<delete_stadium_change> },
    { "starting club history", RECORD_TYPE_STARTING_CLUB_HISTORY, recorded<delete_starting_club_history> },
    { "city", RECORD_TYPE_CITY, delete_city },
    { "weather", RECORD_TYPE_WEATHER, delete_weather },
    { "stadium", RECORD_TYPE_STADIUM, delete_stadium },
    { "language", RECORD_TYPE_LANGUAGE, delete_language },
    { "injury", RECORD_TYPE_INJURY, delete_injury },
    { "club", RECORD_TYPE_CLUB, delete_club },
    { "person", RECORD_TYPE_PERSON, delete_person },
};

// A record that names the deleted one, and what the field names.
struct FORMER_HOLDER {
    int32_t field;
    RECORD_KEY holder;
    std::vector<RECORD_KEY> named;
};

} // namespace

using RECORD_DELETION_ON_THE_SAMPLE = SAMPLE_DATABASE_TEST;

TEST_F(RECORD_DELETION_ON_THE_SAMPLE, no_file_names_a_deleted_record_one_undo_restores_it_and_holders_name_none)
{
    for (const DELETION_CASE& c : DELETION_CASES) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(load_sample_and_save_before());
        DATABASE_TABLE_BASE* table = world.database.get_table(c.record_type);
        ASSERT_NE(table, nullptr);
        if (table->get_count() == 0)
            continue; // the sample holds none (its playing histories stay in their files)
        std::vector<int32_t> counts = census(c.record_type);
        // The current language is not deleted (below): the next one is.
        if (c.record_type == RECORD_TYPE_LANGUAGE) {
            const DATABASE_RECORD* current = world.database.get_current_language();
            ASSERT_NE(current, nullptr);
            EXPECT_FALSE(delete_language(world.editor, current->get_table_index()));
            EXPECT_EQ(world.editor.get_removed_record_count(), 0);
            counts[size_t(current->get_table_index())] = -1;
        }
        const int32_t index = int32_t(std::max_element(counts.begin(), counts.end()) - counts.begin());
        DATABASE_RECORD* deleted = table->get_record(index);
        const RECORD_KEY deleted_key = key_of(c.record_type, deleted);

        // Who names it, field by field, before it goes.
        std::vector<FORMER_HOLDER> holders;
        for_each_holder(world.database, *deleted,
            [&](int32_t field, const REFERENCE_FIELD& row, DATABASE_RECORD& holder) {
                holders.push_back({ field, key_of(row.holder_type, &holder), named_by(row, holder) });
            });

        DATABASE_EDITOR& editor = world.editor;
        const int32_t steps_before = editor.get_history()->get_step_count();
        ASSERT_TRUE(c.deleter(editor, index));
        EXPECT_TRUE(editor.holds_removed_record(deleted));

        // One undo, and the database is the one loaded.
        ASSERT_GT(editor.get_history()->get_step_count(), steps_before);
        ASSERT_TRUE(editor.undo());
        EXPECT_FALSE(editor.holds_removed_record(deleted));
        ASSERT_TRUE(save_tidied_into("undone"));
        EXPECT_TRUE(same_files("before", "undone"));

        // Done again, nothing written names what went.
        ASSERT_TRUE(editor.redo());
        EXPECT_TRUE(editor.holds_removed_record(deleted));
        tidy();
        for (int32_t count : names_of_removed_records())
            EXPECT_EQ(count, 0) << "a file names a record the deletion took";

        // Saved and loaded again (below): the records that named it name
        // none of what went, and nothing else in its place.
        ASSERT_TRUE(save_into("after"));

        ASSERT_TRUE(load_saved("after")) << world.database.get_file_error().describe().to_utf8();
        for (const FORMER_HOLDER& former : holders) {
            const REFERENCE_FIELD& row = get_reference_field(former.field);
            DATABASE_TABLE_BASE* holder_table = world.database.get_table(row.holder_type);
            DATABASE_RECORD* holder = holder_table->find_record_by_id(former.holder.second);
            if (row.release == REFERENCE_RELEASE::DELETE_HOLDER) {
                EXPECT_EQ(holder, nullptr) << row.name << ": the holder goes with what it names";
                continue;
            }
            ASSERT_NE(holder, nullptr) << row.name;
            std::vector<RECORD_KEY> expected = former.named;
            expected.erase(std::remove(expected.begin(), expected.end(), deleted_key), expected.end());
            std::vector<RECORD_KEY> now = named_by(row, *holder);
            for (const RECORD_KEY& key : now)
                EXPECT_NE(key, deleted_key) << row.name;
            EXPECT_TRUE(std::includes(expected.begin(), expected.end(), now.begin(), now.end()))
                << row.name << ": the holder names a record it did not name before";
        }
        editor.get_history()->clear(true);
        editor.release_removed_records();
    }
}

TEST_F(RECORD_DELETION_ON_THE_SAMPLE, a_clubs_last_team_goes_with_its_people_moved_out_and_one_undo_brings_it_back)
{
    ASSERT_TRUE(load_sample());
    DATABASE_EDITOR& editor = world.editor;
    DATABASE_TABLE_BASE* clubs = world.database.get_table(RECORD_TYPE_CLUB);
    DATABASE_TABLE_BASE* people = world.database.get_table(RECORD_TYPE_PERSON);
    auto* club = dynamic_cast<CLUB*>(clubs->get_record(0));
    ASSERT_NE(club, nullptr);
    TEAM* added = add_team_to_club(editor, club);
    ASSERT_NE(added, nullptr);
    // A player of the club moves to the new team.
    PERSON* mover = nullptr;
    for (int32_t i = 0; i < people->get_count() && !mover; ++i)
        if (auto* person = dynamic_cast<PERSON*>(people->get_record(i));
            person && person->get_club() == club && person->get_club_job() == 1)
            mover = person;
    ASSERT_NE(mover, nullptr) << "the sample's first club has a player";
    TYPED_VALUE team_index(int32_t(added->get_table_index()));
    ASSERT_TRUE(set_person_club(editor, mover, &team_index, true));
    ASSERT_TRUE(save_tidied_into("before"));

    ASSERT_GE(delete_last_team(editor, club->get_table_index()), 0);
    EXPECT_TRUE(editor.holds_removed_record(added));
    EXPECT_EQ(mover->get_club_team(), nullptr);
    ASSERT_TRUE(editor.undo());
    EXPECT_FALSE(editor.holds_removed_record(added));
    EXPECT_EQ(mover->get_club_team(), added);
    ASSERT_TRUE(save_tidied_into("undone"));
    EXPECT_TRUE(same_files("before", "undone"));

    ASSERT_TRUE(editor.redo());
    tidy();
    for (int32_t count : names_of_removed_records())
        EXPECT_EQ(count, 0) << "a file names a record the deletion took";
}

// Adding a team is one step that undo takes back whole: the team, the club
// made for it and the club's list of teams, in files as well.
TEST_F(RECORD_DELETION_ON_THE_SAMPLE, an_added_team_and_its_club_go_in_one_undo_and_come_back_in_one_redo)
{
    ASSERT_TRUE(load_sample());
    DATABASE_EDITOR& editor = world.editor;
    DATABASE_TABLE_BASE* clubs = world.database.get_table(RECORD_TYPE_CLUB);
    CLUB* club = nullptr;
    for (int32_t i = 0; i < clubs->get_count() && !club; ++i)
        if (auto* candidate = dynamic_cast<CLUB*>(clubs->get_record(i)); candidate && candidate->get_team_count() == 1)
            club = candidate;
    ASSERT_NE(club, nullptr) << "the sample has a club with one team";
    const int32_t club_id = club->get_unique_id();
    ASSERT_TRUE(save_tidied_into("before"));
    editor.set_modified(false);

    TEAM* added = add_team_to_club(editor, club);
    ASSERT_NE(added, nullptr);
    const int32_t team_id = added->get_unique_id();
    auto* twin = dynamic_cast<CLUB*>(clubs->find_record_by_id(team_id));
    ASSERT_NE(twin, nullptr);
    EXPECT_TRUE(editor.is_modified());
    ASSERT_TRUE(save_tidied_into("added"));

    ASSERT_TRUE(editor.undo());
    EXPECT_FALSE(editor.can_undo()) << "one step";
    EXPECT_EQ(club->get_team_count(), 1);
    EXPECT_TRUE(editor.holds_removed_record(added));
    EXPECT_TRUE(editor.holds_removed_record(twin));
    EXPECT_EQ(clubs->find_record_by_id(team_id), nullptr);
    ASSERT_TRUE(save_tidied_into("undone"));
    EXPECT_TRUE(same_files("before", "undone"));
    for (int32_t count : names_of_removed_records())
        EXPECT_EQ(count, 0) << "a file names a record the undo took";

    ASSERT_TRUE(editor.redo());
    EXPECT_FALSE(editor.can_redo());
    EXPECT_EQ(club->get_team_count(), 2);
    EXPECT_FALSE(editor.holds_removed_record(added));
    EXPECT_FALSE(editor.holds_removed_record(twin));
    ASSERT_TRUE(save_tidied_into("redone"));
    EXPECT_TRUE(same_files("added", "redone"));

    // What the files hold: the club's second team, and beside it the club
    // of the team's id, named after it, with no nation and no team.
    ASSERT_TRUE(load_saved("redone"));
    clubs = world.database.get_table(RECORD_TYPE_CLUB);
    auto* saved_club = dynamic_cast<CLUB*>(clubs->find_record_by_id(club_id));
    ASSERT_NE(saved_club, nullptr);
    ASSERT_EQ(saved_club->get_team_count(), 2);
    const TEAM* saved_team = saved_club->get_team(1);
    ASSERT_NE(saved_team, nullptr);
    EXPECT_EQ(saved_team->get_unique_id(), team_id);
    EXPECT_EQ(saved_team->team_type, TEAM_TYPE_B);
    auto* saved_twin = dynamic_cast<CLUB*>(clubs->find_record_by_id(team_id));
    ASSERT_NE(saved_twin, nullptr);
    EXPECT_EQ(saved_twin->get_team_count(), 0);
    EXPECT_EQ(saved_twin->get_nation(), nullptr);
    STRING team_name;
    saved_team->get_name_text(team_name, nullptr);
    EXPECT_EQ(saved_twin->get_name(), team_name);
}
