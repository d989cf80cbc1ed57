/*
 * Checks the database object from outside: its life as process 8, the tables and the registry that
 * start-up builds, what clearing the records drops or keeps, and how records are found again. Most
 * tests run on a fixture that fills the class registry, starts the database and shuts it down;
 * those about life before start-up, or without registered classes, make their own. The class
 * registry is shared by the whole run, so a guard object empties it before and after a test. Plain
 * test records are put into the tables of persons, clubs and others where just counts, ids or
 * pointers matter.
 */
#include "database/code/database.h"

#include "database/code/records/clubs/club.h"
#include "database/code/rules/contract_offer.h"
#include "database/code/records/competitions/fixture_record.h"
#include "database/code/rules/full_contract.h"
#include "database/code/records/world/game_records.h"
#include "database/code/files/pl_hist_file.h"
#include "database/code/records/world/removed_record.h"
#include "database/code/records/people/position_weightings.h"
#include "database/code/references/message_references.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/files/database_reader.h"
#include "tqos/properties/class_registry.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/process_message.h"
#include "tqos/text/common_string_heap.h"

#include <gtest/gtest.h>

namespace {

// The class registry is the run's: each test that needs the two
// application classes registered, or not registered, says so, and leaves
// it empty behind.
class SCOPED_CLASS_REGISTRY {
public:
    // Emptying first makes the outcome independent of what an earlier test left registered. With
    // false the registry simply stays empty, the state in which start-up has no application
    // classes to make records from.
    explicit SCOPED_CLASS_REGISTRY(bool with_record_classes)
    {
        delete_class_registry();
        if (with_record_classes)
            register_database_record_classes();
    }
    ~SCOPED_CLASS_REGISTRY() { delete_class_registry(); }
};

// A started database, with or without the application classes registered.
class STARTED_DATABASE : public ::testing::Test {
protected:
    // The test framework calls this after the members are built, so the classes are already
    // registered when start-up makes the game and application records.
    void SetUp() override { database.start_up(); }
    void TearDown() override { database.shut_down(); }

    // Members are built in order and destroyed in reverse, so the registry is filled before the
    // database exists and emptied after it is gone. Keep it above the database.
    SCOPED_CLASS_REGISTRY registry { true };
    DATABASE database;
};

} // namespace

// [SECTION] The process

TEST(DATABASE, is_process_8_with_a_quiet_tick)
{
    EXPECT_EQ(get_database(), nullptr) << "no database, no report";
    {
        // The block ends the database's life before the last check, which expects get_database()
        // to answer null again.
        DATABASE database;
        EXPECT_EQ(get_database(), &database);
        // Construction alone makes the object process 8; no start-up has run at this point.
        EXPECT_EQ(get_process(8), &database);
        EXPECT_EQ(database.tick(), 20);
        EXPECT_FALSE(database.has_tables()) << "tables come with the start-up";
        EXPECT_EQ(database.get_play_competition_id(), -1);
        EXPECT_TRUE(database.is_server());
        EXPECT_TRUE(database.get_full_data_flag());

        // A message whose code the database is not expected to know: handling it, even without
        // tables, must leave the tick's answer at 20.
        TQOS_MSG unknown(four_char_code("what"), NETWORK_ADDRESS(), NETWORK_ADDRESS());
        database.handle_message(unknown, 0);
        EXPECT_EQ(database.tick(), 20);
    }
    EXPECT_EQ(get_database(), nullptr);
}

// The program tears its text heaps down as it ends, before the exit's
// clean-ups destroy what statics still hold: a database kept in one (as a
// benchmark keeps the one it loads) is destroyed after the heaps are gone,
// its index list emptied then too. In a child, since the heaps go for good.
TEST(DATABASE, a_database_destroyed_after_the_text_heaps_are_gone_ends_without_a_fault)
{
    // Only exit status 0 passes. Status 2 tells a sample that did not load apart from the fault
    // looked for, and std::_Exit skips the clean-up of statics, so the child's result rests on the
    // reset that comes after the heaps are gone.
    EXPECT_EXIT(
        {
            auto database = std::make_unique<DATABASE>();
            database->create_tables();
            FOLDER sample(STRING(SAMPLE_DATABASE_FOLDER));
            if (!DATABASE_READER(*database).load_folder(sample, /*server=*/true))
                std::_Exit(2);
            tear_down_string_families();
            database.reset();
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(DATABASE, clear_records_before_start_up_succeeds)
{
    DATABASE database;
    // With no tables there is nothing to clear; that counts as success, and the call must not
    // create tables on the way.
    EXPECT_TRUE(database.clear_records());
    EXPECT_FALSE(database.has_tables());
}

// [SECTION] Tables and the registry

TEST_F(STARTED_DATABASE, registry_has_a_slot_per_code_and_empty_slots_where_no_table_is)
{
    ASSERT_EQ(database.get_registry_count(), RECORD_TYPE_COUNT);
    // A table's own record type has to equal the code of its slot, so two tables exchanged in the
    // registry would be noticed here.
    for (int32_t code = 0; code < RECORD_TYPE_COUNT; ++code) {
        SCOPED_TRACE(code);
        const DATABASE_TABLE_BASE* table = database.get_table(code);
        // These five codes have no table but still keep a slot, so the codes after them are not
        // shifted.
        const bool empty_slot = code == 4 || code == 18 || code == 28 || code == 34 || code == 43;
        if (empty_slot) {
            EXPECT_EQ(table, nullptr);
            continue;
        }
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->get_record_type(), code);
    }
    EXPECT_EQ(database.get_table(RECORD_TYPE_PERSON), database.get_person_table());
    // Persons and actual players are held in separate tables. The registry hands out the person
    // table for the person code and must not answer with the other one.
    EXPECT_NE(database.get_table(RECORD_TYPE_PERSON), database.get_actual_player_table());
    EXPECT_EQ(database.get_actual_player_table()->get_record_type(), 1);
    // The removed records' table reports -1, a code that get_table refuses, so it is reached
    // through its own getter. The loop below makes sure that no registry slot holds it either.
    EXPECT_EQ(database.get_removed_record_table()->get_record_type(), -1);
    EXPECT_EQ(database.get_table(-1), nullptr);
    // 46 must lie past the end: the loop above demands a table for each counted code other than
    // the five empty ones, and here the answer is null.
    EXPECT_EQ(database.get_table(46), nullptr);
    for (int32_t code = 0; code < RECORD_TYPE_COUNT; ++code)
        EXPECT_NE(database.get_table(code), database.get_removed_record_table());

    // Three distinct name tables.
    EXPECT_EQ(database.get_first_name_table()->get_record_type(), 15);
    EXPECT_EQ(database.get_second_name_table()->get_record_type(), 16);
    EXPECT_EQ(database.get_common_name_table()->get_record_type(), 17);
    EXPECT_NE(database.get_first_name_table(), database.get_second_name_table());
}

TEST_F(STARTED_DATABASE, holds_exactly_one_game_record_and_the_application_record)
{
    const DATABASE_TABLE_BASE* games = database.get_game_record_table();
    ASSERT_EQ(games->get_count(), 1);
    const DATABASE_RECORD* game = games->get_record(0);
    ASSERT_NE(dynamic_cast<const GAME_GAME_DATABASE_RECORD*>(game), nullptr) << "the registered class";
    EXPECT_EQ(game->get_table_index(), 0);
    // The game record has no unique id of its own, so -1; a reference finds it by record type and
    // table index 0 instead.
    EXPECT_EQ(game->get_unique_id(), -1);
    EXPECT_EQ(game, database.get_game_record());

    ASSERT_EQ(database.get_app_record_table()->get_count(), 1);
    EXPECT_NE(dynamic_cast<const GAME_APP_DATABASE_RECORD*>(database.get_application_record()), nullptr);
    EXPECT_EQ(database.get_application_record()->get_table_index(), 0);

    EXPECT_TRUE(database.create_tables()) << "a second call changes nothing";
    EXPECT_EQ(games->get_count(), 1);
}

TEST(DATABASE, without_registered_classes_there_is_still_one_game_record)
{
    SCOPED_CLASS_REGISTRY registry(/*with_record_classes=*/false);
    DATABASE database;
    database.start_up();
    ASSERT_EQ(database.get_game_record_table()->get_count(), 1);
    // The game record has the same class as with a filled registry, so the database can make it
    // without one. The application record has no such fallback: its table stays empty and the
    // getter answers null.
    EXPECT_NE(dynamic_cast<const GAME_GAME_DATABASE_RECORD*>(database.get_game_record()), nullptr);
    EXPECT_EQ(database.get_app_record_table()->get_count(), 0);
    EXPECT_EQ(database.get_application_record(), nullptr);
    database.shut_down();
    EXPECT_FALSE(database.has_tables());
}

TEST_F(STARTED_DATABASE, clear_records_keeps_what_outlives_a_load)
{
    database.get_person_table()->append_record(make_record(1));
    database.get_club_table()->append_record(make_record(2));
    database.get_removed_record_table()->append_record(make_record(3));
    database.get_starting_retirement_table()->append_record(make_record(4));
    database.get_actual_player_table()->append_record(make_record(5));
    database.get_fixture_table()->add_fixture(new FIXTURE_RECORD(nullptr, nullptr, TQ_DATE(3, 2006, 0)));
    // The peer entry refers to the person at index 0, so it has to go when the persons go.
    database.get_person_table()->set_peer_record(database.get_person_table()->get_record(0), 3);
    // These values differ from the defaults so that kept and reset can be told apart: the next id
    // stays 77, while the play competition falls from 12 back to -1, its value before start-up.
    database.set_next_unique_id(77);
    database.set_weighting(2, 30, 9);
    database.set_play_competition_id(12);
    database.set_file_version(299);
    database.set_header_flag(1);
    database.get_always_keep_ids().add(4);
    database.get_name_change_ids(DATABASE::CLUB_NAMES).add(8);
    // Kept to compare addresses afterwards: the game record must be the same object, not a new one
    // like it.
    const DATABASE_RECORD* game = database.get_game_record();

    ASSERT_TRUE(database.clear_records());
    for (const DATABASE_TABLE_BASE* table : { static_cast<DATABASE_TABLE_BASE*>(database.get_person_table()),
             static_cast<DATABASE_TABLE_BASE*>(database.get_club_table()),
             static_cast<DATABASE_TABLE_BASE*>(database.get_removed_record_table()),
             static_cast<DATABASE_TABLE_BASE*>(database.get_starting_retirement_table()),
             static_cast<DATABASE_TABLE_BASE*>(database.get_actual_player_table()) })
        EXPECT_EQ(table->get_count(), 0);
    EXPECT_EQ(database.get_person_table()->get_peer_count(), 0);
    EXPECT_EQ(database.get_fixture_table()->get_count(), 0);
    EXPECT_EQ(database.get_play_competition_id(), -1);

    EXPECT_EQ(database.get_game_record(), game);
    EXPECT_EQ(database.get_app_record_table()->get_count(), 1);
    EXPECT_EQ(database.get_next_unique_id(), 77);
    // set_weighting(2, 30, 9) put 9 into slot 30 of position 2's block. The null check comes first
    // because a position without weightings has no block.
    ASSERT_NE(database.get_position_weightings().get_block(2), nullptr);
    EXPECT_EQ(database.get_position_weightings().get_block(2)->values[30], 9);
    EXPECT_EQ(database.get_file_version(), 299);
    EXPECT_EQ(database.get_header_flag(), 1);
    EXPECT_EQ(database.get_always_keep_ids().get_count(), 1);
    EXPECT_EQ(database.get_name_change_ids(DATABASE::CLUB_NAMES).get_count(), 1);
}

TEST_F(STARTED_DATABASE, clear_records_empties_the_contract_offers_and_makes_the_history_file_object_anew)
{
    database.get_contract_offers().add(new CONTRACT_OFFER);
    // The file object learns the files' free places once; a closed stream
    // gives it none, and it is scanned all the same.
    FILE_STREAM closed;
    database.get_playing_history_file()->find_free_slot(closed);
    ASSERT_TRUE(database.get_playing_history_file()->is_scanned());

    ASSERT_TRUE(database.clear_records());
    EXPECT_EQ(database.get_contract_offers().get_count(), 0);
    const PL_HIST_FILE* made = database.get_playing_history_file();
    ASSERT_NE(made, nullptr);
    // The scan mark tells the new object from the old one. Comparing addresses would not do, since
    // a new object may be given the memory the old one had.
    EXPECT_FALSE(made->is_scanned()) << "the object of the database before is gone";
    EXPECT_EQ(text_of(made->get_data_file_name()), u"pl_hist_dt");
    EXPECT_EQ(made->get_mode(), 1);
}

TEST_F(STARTED_DATABASE, a_server_database_links_its_contract_offers_in_the_first_pass)
{
    CLUB* club = append_with_id<CLUB>(database.get_club_table(), 2);
    // The round without the server flag comes first and must leave the club unlinked. Each round
    // makes its own offer, because the list is cleared in between.
    for (bool server : { false, true }) {
        SCOPED_TRACE(server);
        CONTRACT_OFFER* offer = new CONTRACT_OFFER;
        FULL_CONTRACT* contract = new FULL_CONTRACT;
        contract->container_kind = 0;
        // As read from a file: the employer's table index, not yet linked.
        const_cast<STORED_REFERENCE&>(contract->get_team_container_reference()).set_stored_index(0);
        offer->set_contract(contract);
        database.get_contract_offers().clear();
        database.get_contract_offers().add(offer);
        database.set_server(server);
        // Linking turns the stored index into a pointer. Index 0 is the club's place in its table,
        // not its unique id, which is 2; off the server the index stays as read and the container
        // reads null.
        ASSERT_TRUE(DATABASE_READER(database).link_all_records(1));
        EXPECT_EQ(contract->get_team_container_reference().is_linked(), server);
        EXPECT_EQ(contract->get_team_container(), server ? club : nullptr);
    }
}

TEST_F(STARTED_DATABASE, clear_records_leaves_no_pointer_to_a_freed_record)
{
    TEST_RECORD* person = make_record(1);
    database.get_person_table()->append_record(person);
    // Any record will do for the list and the language: only the pointers
    // matter, and after the reset they must be gone.
    database.get_actual_player_list().add(reinterpret_cast<ACTUAL_PLAYER*>(person));
    database.set_current_language(reinterpret_cast<LANGUAGE*>(person));
    // The list and the current language both point at the person in the table, so clearing has to
    // reset them together with the tables.
    database.clear_records();
    EXPECT_EQ(database.get_actual_player_list().get_count(), 0);
    EXPECT_EQ(database.get_current_language(), nullptr);
}

// [SECTION] Finding records

TEST_F(STARTED_DATABASE, find_by_packed_id)
{
    // The club looked for sits at index 1 under id 300, so mixing up index and id would miss it.
    // Its type is set by hand because a test record answers -1 by default.
    TEST_RECORD* club = make_record(300);
    club->record_type = RECORD_TYPE_CLUB;
    database.get_club_table()->append_record(make_record(299));
    database.get_club_table()->append_record(club);
    DATABASE_RECORD_REFERENCE reference;
    EXPECT_EQ(find_by_packed_id(database, club->make_reference(reference)), club);
    // Two clubs fill the indices 0 and 1, so 2 is the first one past the end.
    EXPECT_EQ(find_by_packed_id(database, DATABASE_RECORD_REFERENCE(RECORD_TYPE_CLUB, 2)), nullptr);
    EXPECT_EQ(find_by_packed_id(database, DATABASE_RECORD_REFERENCE()), nullptr);
    EXPECT_EQ(find_by_packed_id(database, DATABASE_RECORD_REFERENCE(4, 0)), nullptr) << "a code without a table";
    EXPECT_EQ(find_by_packed_id(database, DATABASE_RECORD_REFERENCE(RECORD_TYPE_GAME, 0)), database.get_game_record());
    EXPECT_EQ(find_by_packed_id(database, DATABASE_RECORD_REFERENCE(RECORD_TYPE_APPLICATION, 0)),
        database.get_application_record());
}

TEST_F(STARTED_DATABASE, removed_records_are_kept_in_unique_id_order)
{
    database.add_removed_record(30, STRING("Thirty"));
    database.add_removed_record(10, STRING("Ten"));
    database.add_removed_record(20, STRING("Twenty"));
    // An id already present makes no fourth record: this name takes the place of "Ten" under id
    // 10.
    database.add_removed_record(10, STRING("Ten again"));
    const DATABASE_TABLE<REMOVED_RECORD>& table = *database.get_removed_record_table();
    EXPECT_EQ(ids_of(table), (std::vector<int32_t> { 10, 20, 30 }));
    // Putting 10 and 20 in front of 30 moves it from index 0 to 2, so the indices must be
    // renumbered on each insertion.
    EXPECT_TRUE(indices_match_positions(table));
    EXPECT_EQ(text_of(table.get(0)->get_name()), u"Ten again");
}

TEST_F(STARTED_DATABASE, start_up_registers_the_picture_folders)
{
    const char* const tags[] = { "bgnd", "port", "logo", "spsr", "kit1", "kit2", "kit3", "picn", "flag", "icon" };
    for (const char* tag : tags) {
        SCOPED_TRACE(tag);
        // Packs the four letters into one word, the first in the highest byte: "icon" becomes
        // 0x69636F6E. The uint8_t casts keep a char with its top bit set from spreading into the
        // other bytes.
        EXPECT_TRUE(is_picture_tag(uint32_t(uint8_t(tag[0])) << 24 | uint32_t(uint8_t(tag[1])) << 16
            | uint32_t(uint8_t(tag[2])) << 8 | uint32_t(uint8_t(tag[3]))));
    }
    TYPED_VALUE paths;
    ASSERT_TRUE(database.get_game_record()->get_property(four_char_code("picn"), paths));
    ASSERT_EQ(paths.as_typed_list().get_count(), 2) << "the game's, then the application's";
    EXPECT_EQ(text_of(paths.as_typed_list().value_at(0).as_string()), u"pictures/game/-1/match icon");
    EXPECT_EQ(text_of(paths.as_typed_list().value_at(1).as_string()), u"pictures/app/-1/match icon");
}
