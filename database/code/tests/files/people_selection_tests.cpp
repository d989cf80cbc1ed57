/*
 * Tests which persons a reduced load keeps, first rule by rule and then on a whole people file.
 * The first fixture builds continents and nations in a database in memory, and its tests ask
 * REDUCED_PEOPLE_SELECTION about one person at a time. The second fixture writes persons, their
 * data records and histories into byte buffers, stores them as people_db.dat in a scratch folder
 * and loads them with PEOPLE_FILE_READER. The tables are created and file version 299, the one in
 * the header bytes, is set before a load. The last test drives DATABASE_READER alone, with marks
 * set by hand.
 */
#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/world/continent.h"
#include "database/code/database.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/files/people_selection.h"
#include "database/code/records/people/person_data.h"
#include "database/code/files/starting_data.h"
#include "database/code/tests/byte_builder.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/files/people_file.h"
#include "database/code/files/database_reader.h"
#include "tqos/system/random.h"
#include "tqos/tests/file_test_support.h"
#include "database/code/records/people/base_playing_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Makes database text readable in failure messages and comparable with a plain literal, as for the
// file name in an error.
std::string text_utf8(const STRING& text)
{
    return utf16_to_utf8(wide_text(text));
}

// A world of two continents (one active), nations on them and persons
// made in memory; each test adds what it needs.
class PEOPLE_SELECTION_TEST : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tables come first, because the continents added below take their position from the
        // continent table's count.
        database.create_tables();
        database.set_file_version(299);
        quiet = add_continent(1, /*active=*/false);
        lively = add_continent(2, /*active=*/true);
    }

    // A continent is active when its kept byte is set; the byte has no
    // setter, so the continent is read from its body.
    CONTINENT* add_continent(int32_t unique_id, bool active)
    {
        // The fourth value is the kept byte that decides activity. The identity carries the
        // position the record is about to take, which is the table's present count, so it agrees
        // with the position given to read_placed: 0 for the first continent and 1 for the second.
        const BYTES body = BYTE_BUILDER()
                               .u8(0)
                               .u8(0)
                               .u8(0)
                               .u32(0)
                               .u8(active ? 1 : 0)
                               .identity(uint32_t(database.get_continent_table()->get_count()), uint32_t(unique_id))
                               .bytes;
        BYTES_STREAM stream(body);
        auto* continent = new CONTINENT;
        const int32_t position = database.get_continent_table()->get_count();
        EXPECT_TRUE(read_placed(*continent, stream, RECORD_PARTS::WHOLE, &database, 0, position, RECORD_FILE::SERVER));
        EXPECT_EQ(continent_is_active(continent), active);
        return continent;
    }

    // A null continent leaves the nation without one, which the rules treat differently from a
    // continent that is not active. Reputation and standing default to 0, so a test that omits
    // them gets a nation whose quota formula has nothing to work with.
    NATION* add_nation(int32_t unique_id, CONTINENT* continent, bool active, uint16_t reputation = 0,
        uint8_t standing = 0)
    {
        auto* nation = new NATION;
        nation->set_unique_id(unique_id);
        if (continent)
            nation->set_continent(continent);
        // A nation counts as active through this value, independently of its continent: several
        // tests put an active nation on the quiet continent.
        nation->supd_value = active ? 1 : 0;
        nation->reputation = reputation;
        nation->league_standard = standing;
        database.get_nation_table()->append_record(nation);
        return nation;
    }

    // Builds a person that is in no table; the caller owns it and it ends with the test case. The
    // ability is set before the world reputation because it limits the reputation a player may
    // have, so the two calls should keep this order.
    static std::unique_ptr<ACTUAL_PLAYER> make_player(int32_t unique_id, NATION* nation, int16_t ability,
        int16_t potential, int16_t world_reputation = 0)
    {
        auto player = std::make_unique<ACTUAL_PLAYER>();
        player->set_unique_id(unique_id);
        player->set_nation(nation);
        player->set_current_ability(ability);
        player->set_potential_ability(potential);
        player->set_world_reputation(world_reputation);
        return player;
    }

    DATABASE database;
    CONTINENT* quiet = nullptr;
    CONTINENT* lively = nullptr;
};

// [SECTION] The quota and the quota tests

TEST_F(PEOPLE_SELECTION_TEST, nation_quotas_follow_standing_reputation_continent_and_size)
{
    // The three inactive nations share reputation 8000 and standing 15, so their quotas differ by
    // continent and size alone. The active nation has 0 for both, which shows that its 100000 does
    // not come from the formula.
    NATION* on_lively = add_nation(1, lively, /*active=*/false, 8000, 15);
    NATION* on_quiet = add_nation(2, quiet, /*active=*/false, 8000, 15);
    NATION* without_continent = add_nation(3, nullptr, /*active=*/false, 8000, 15);
    NATION* active = add_nation(4, quiet, /*active=*/true, 0, 0);
    // Quotas are whole numbers with the remainder dropped. From 775, sizes 0 to 3 give a quarter
    // (193), a half (387), the whole and one and a half times (1162); size 7 gives the whole
    // again. The continent that is not active halves the result, to 387 at size 2 and 96 at size
    // 0, and a nation without continent gets a tenth, 77.
    struct CASE {
        const NATION* nation;
        int8_t size;
        int32_t quota;
    };
    // (500 x 15 + 8000) / 20 = 775.
    const CASE cases[] = {
        { on_lively, 0, 193 },
        { on_lively, 1, 387 },
        { on_lively, 2, 775 },
        { on_lively, 3, 1162 },
        { on_lively, 7, 775 },
        { on_quiet, 2, 387 },
        { on_quiet, 0, 96 },
        { without_continent, 2, 77 },
        { active, 0, 100000 },
        { nullptr, 0, 0 },
    };
    for (const CASE& c : cases)
        EXPECT_EQ(REDUCED_PEOPLE_SELECTION::nation_quota(c.nation, c.size), c.quota)
            << (c.nation ? c.nation->get_unique_id() : -1) << " size " << int(c.size);
}

TEST_F(PEOPLE_SELECTION_TEST, the_player_quota_test)
{
    // An active nation takes even a player of ability 1 until its limit is reached. With
    // reputation 9000 at size 0 that limit is 1250: a count of 1249 still lets one in, while at
    // 1250 the player has to pass on other grounds and here has none.
    NATION* active = add_nation(1, quiet, /*active=*/true, 9000);
    // The cases of this nation pass a count of 0, so a refusal comes from the player's own values
    // and not from a full quota.
    NATION* lively_nation = add_nation(2, lively, /*active=*/false, 9000);
    struct CASE {
        const char* what;
        NATION* nation;
        int8_t size;
        int16_t ability;
        int16_t potential;
        int16_t world_reputation;
        int32_t kept;
        bool wanted;
    };
    // The cases come in pairs around each threshold, with the other values held low so that a
    // single rule decides. World reputation counts from 150, ability only above 150, and potential
    // above 150 counts at size 2 but not at size 1.
    const CASE cases[] = {
        { "no nation", nullptr, 0, 200, 200, 200, 0, false },
        { "active nation below its limit", active, 0, 1, 1, 0, 1249, true },
        { "active nation at its limit, quiet continent, no club", active, 0, 1, 1, 0, 1250, false },
        // An ability of 30 allows a world reputation up to 225.
        { "world reputation 150", lively_nation, 0, 30, 1, 150, 0, true },
        { "world reputation 149", lively_nation, 0, 30, 1, 149, 0, false },
        { "ability 151", lively_nation, 0, 151, 1, 0, 0, true },
        { "ability 150", lively_nation, 0, 150, 1, 0, 0, false },
        { "potential 151 at size 2", lively_nation, 2, 1, 151, 0, 0, true },
        { "potential 151 at size 1", lively_nation, 1, 1, 151, 0, 0, false },
        { "potential 150 at size 3", lively_nation, 3, 1, 150, 0, 0, false },
    };
    for (const CASE& c : cases) {
        // The size is set before the selection is built from the database, so each case is judged
        // under its own size.
        database.set_database_size(c.size);
        std::unique_ptr<ACTUAL_PLAYER> player = make_player(10, c.nation, c.ability, c.potential, c.world_reputation);
        EXPECT_EQ(REDUCED_PEOPLE_SELECTION(database).is_player_wanted(player.get(), c.kept), c.wanted) << c.what;
    }
}

// Staff are judged by other thresholds than players: a potential of 150 is enough for a member of
// staff at size 3, where a player with 150 is refused. On the quiet continent even a world
// reputation of 200 does not help someone without a team or club.
TEST_F(PEOPLE_SELECTION_TEST, the_staff_quota_test)
{
    NATION* lively_nation = add_nation(1, lively, /*active=*/false, 9000);
    NATION* quiet_nation = add_nation(2, quiet, /*active=*/false, 9000);
    struct CASE {
        const char* what;
        NATION* nation;
        int8_t size;
        int16_t world_reputation;
        int16_t potential;
        bool wanted;
    };
    const CASE cases[] = {
        { "world reputation 150", lively_nation, 0, 150, 0, true },
        { "world reputation 149", lively_nation, 0, 149, 0, false },
        { "quiet continent without team or club", quiet_nation, 0, 200, 0, false },
        { "potential 150 at size 3", lively_nation, 3, 0, 150, true },
        { "potential 150 at size 2", lively_nation, 2, 0, 150, false },
    };
    for (const CASE& c : cases) {
        database.set_database_size(c.size);
        // A new object for each case, so no value set for one member of staff carries over to the
        // next.
        ACTUAL_NON_PLAYER staff;
        staff.set_nation(c.nation);
        staff.set_world_reputation(c.world_reputation);
        staff.set_potential_ability(c.potential);
        EXPECT_EQ(REDUCED_PEOPLE_SELECTION(database).is_staff_wanted(&staff, 0), c.wanted) << c.what;
    }
}

// [SECTION] The keep rules

TEST_F(PEOPLE_SELECTION_TEST, keep_rules_that_draw_no_chance)
{
    // Continents without the active flag and no clubs: no rule draws.
    NATION* plain = add_nation(1, quiet, /*active=*/false);
    NATION* nation_109 = add_nation(109, quiet, /*active=*/false);
    // This nation is needed only for being active in the nation table, where the rule for nation
    // 109 finds it. No case uses it as a person's nation.
    NATION* nation_125 = add_nation(125, quiet, /*active=*/true);
    NATION* retaining = add_nation(7, quiet, /*active=*/false);
    // This flag bit makes the nation retain its players; case 21 is kept by it although the
    // player's own values are the lowest in the table.
    retaining->flags = 0x01;
    // The current date and the births below differ only in the year, so an age is the plain
    // difference: a birth in 1980 makes a player of 24, one in 1974 a player of 30.
    database.set_current_date(TQ_DATE(0, 2004, 0));
    struct CASE {
        const char* what;
        int32_t unique_id;
        NATION* nation;
        int16_t ability;
        int16_t potential;
        int16_t world_reputation;
        int16_t birth_year;
        bool kept;
    };
    // Each row meets one rule at most, and the ids from 20 up are chosen to be off the always-keep
    // list. For the potential rows, 200 at age 24 gives 200 - 4 x 5 = 180, which is not above 180
    // but is above 160, so he is kept; 200 at age 30 gives 150 and falls in the band that size 0
    // leaves out.
    const CASE cases[] = {
        { "a listed id", 5114272, plain, 1, 1, 0, 1980, true },
        { "nation 109 while nation 125 is active", 20, nation_109, 1, 1, 0, 1980, true },
        { "a nation that retains its players", 21, retaining, 1, 1, 0, 1980, true },
        // An ability of 30 allows a world reputation up to 225.
        { "world reputation 106", 22, plain, 30, 1, 106, 1980, true },
        { "world reputation 105", 23, plain, 30, 1, 105, 1980, false },
        { "ability 150", 24, plain, 150, 1, 0, 1980, true },
        { "ability 149", 25, plain, 149, 1, 0, 1980, false },
        // Potential less (age - 20) x 5: above 180 the band -10, above 160
        // -9 (both kept), above 140 -8, which size 0 does not keep.
        { "potential 200 at 20", 26, plain, 1, 200, 0, 1984, true },
        { "potential 200 at 24", 27, plain, 1, 200, 0, 1980, true },
        { "potential 170 at 24", 28, plain, 1, 170, 0, 1980, false },
        { "potential 200 at 30", 29, plain, 1, 200, 0, 1974, false },
        { "potential 161 at 19", 30, plain, 1, 161, 0, 1985, true },
    };
    (void)nation_125;
    for (const CASE& c : cases) {
        std::unique_ptr<ACTUAL_PLAYER> player
            = make_player(c.unique_id, c.nation, c.ability, c.potential, c.world_reputation);
        player->set_date_of_birth(TQ_DATE(0, uint16_t(c.birth_year), 0));
        EXPECT_EQ(REDUCED_PEOPLE_SELECTION(database).must_keep_person(player.get()), c.kept) << c.what;
    }
}

// A new selection is built for every call, so the only state that runs on from one answer to the
// next is the global generator. Resetting its seeds must therefore repeat all 50 answers. The test
// compares the two runs and sets no particular answer, so a change in the odds alone does not
// break it.
TEST_F(PEOPLE_SELECTION_TEST, chance_rules_follow_the_global_generator)
{
    // On an active continent the chance flag takes one draw; with a fixed
    // seed the answer is the same every time.
    NATION* nation = add_nation(1, lively, /*active=*/false);
    std::unique_ptr<ACTUAL_PLAYER> player = make_player(30, nation, 1, 1);
    std::vector<bool> first;
    std::vector<bool> second;
    get_global_random().set_seeds(17, 42);
    for (int32_t i = 0; i < 50; ++i)
        first.push_back(REDUCED_PEOPLE_SELECTION(database).must_keep_person(player.get()));
    get_global_random().set_seeds(17, 42);
    for (int32_t i = 0; i < 50; ++i)
        second.push_back(REDUCED_PEOPLE_SELECTION(database).must_keep_person(player.get()));
    EXPECT_EQ(first, second);
}

// [SECTION] A reduced load of a people file

BYTES dat_header()
{
    // The same header opens people_db.dat and pl_hist_index.dat in these tests. Its four letters
    // spell .dat backwards, and the 16-bit 299 is the version the fixture sets on the database.
    return BYTE_BUILDER().u8(2).u8(1).u8('t').u8('a').u8('d').u8('.').u16(299).u8(0).bytes;
}

// The class byte in front lets the reader tell a player from a member of staff when it makes the
// record again.
BYTES written_with_class_byte(const DATABASE_RECORD& record)
{
    BYTES_STREAM stream;
    EXPECT_TRUE(write_record(record, stream, CLASS_BYTE_USE::WRITTEN, RECORD_FILE::SERVER));
    return stream.bytes;
}

// Makes a record that stands in no table, so its index is set by hand. Persons written with a link
// to it need that index, since the file names data records by position. The caller has to delete
// the record.
template <typename R>
R* data_record(int32_t position, int32_t unique_id)
{
    auto* record = new R;
    record->set_unique_id(unique_id);
    record->set_table_index(position);
    return record;
}

// Holds one people file whose five persons each meet a different outcome. No continent here with a
// nation on it is active and there are no clubs, so no rule draws a chance and the results are
// fixed. The database is filled by the load alone, apart from the nations and the loans.
class REDUCED_LOAD_TEST : public PEOPLE_SELECTION_TEST {
protected:
    void SetUp() override
    {
        PEOPLE_SELECTION_TEST::SetUp();
        active_nation = add_nation(1, quiet, /*active=*/true);
        quiet_nation = add_nation(2, quiet, /*active=*/false);
        no_continent = add_nation(3, nullptr, /*active=*/false);
        // Four records of each kind are made but not all are linked to a person: person data 503
        // belongs to nobody, so a reduced load has to drop it as well.
        for (int32_t i = 0; i < 4; ++i) {
            person_data.push_back(data_record<PERSON_DATA>(i, 500 + i));
            playing_data.push_back(data_record<PLAYING_DATA>(i, 600 + i));
        }
        non_playing_data.push_back(data_record<NON_PLAYING_DATA>(0, 700));

        // Entries in people-file order: the active nation's group, then the
        // quiet nation's, then the one without continent.
        // 0: a player of the active nation (taken by the quota test).
        auto kept_player = make_player(1, active_nation, 10, 10);
        kept_player->set_person_data(person_data[0]);
        kept_player->set_playing_data(playing_data[0]);
        // The first argument is the person's position in the table, which need not follow the
        // order of the entries: the second entry goes to position 2 and the third to position 1.
        // The entry holds bytes, so the person itself may end with this method.
        add_entry(0, *kept_player);
        // 1: a listed member of staff.
        ACTUAL_NON_PLAYER staff;
        staff.set_unique_id(115551);
        staff.set_nation(active_nation);
        staff.set_person_data(person_data[2]);
        staff.set_non_playing_data(non_playing_data[0]);
        add_entry(2, staff);
        // 2: a weak player of the quiet nation: left out.
        auto left_out = make_player(2, quiet_nation, 10, 10);
        left_out->set_person_data(person_data[1]);
        left_out->set_playing_data(playing_data[1]);
        add_entry(1, *left_out);
        // 3: a weak player of the always-keep list.
        auto always_kept = make_player(54, quiet_nation, 10, 10);
        always_kept->set_playing_data(playing_data[3]);
        add_entry(3, *always_kept);
        // 4: a listed person whose nation has no continent: left out.
        auto no_continent_player = make_player(115853, no_continent, 10, 10);
        no_continent_player->set_playing_data(playing_data[2]);
        add_entry(4, *no_continent_player);

        // Main-file records that name a kept and a left-out person.
        for (uint32_t index : { 0u, 1u }) {
            auto* loan = new STARTING_LOAN;
            // The stored index is a position in the full person table, not the order of the
            // entries. Index 1 is therefore the weak player with id 2, who is left out. The loans
            // are in the database before the load, which has to resolve them.
            loan->person.set_stored_index(index);
            loan->set_unique_id(int32_t(900 + index));
            database.get_starting_loan_table()->append_record(loan);
        }
    }

    // The data records were only written to bytes and never given to the database, so the fixture
    // deletes them itself. The loader makes its own records from the file.
    void TearDown() override
    {
        for (PERSON_DATA* record : person_data)
            delete record;
        for (PLAYING_DATA* record : playing_data)
            delete record;
        for (NON_PLAYING_DATA* record : non_playing_data)
            delete record;
    }

    void add_entry(uint32_t table_index, const PERSON& person)
    {
        entries.push_back(BYTE_BUILDER().u32(table_index).append(written_with_class_byte(person)).bytes);
    }

    // Writes a count and then the records. The same counts also stand near the head of the file,
    // so both are taken from the same vectors and cannot disagree.
    template <typename R>
    static void section(BYTE_BUILDER& bytes, const std::vector<R*>& records)
    {
        bytes.u32(uint32_t(records.size()));
        for (const R* record : records)
            bytes.append(written_with_class_byte(*record));
    }

    // The order is fixed: header, number of persons, the three data counts, the person entries,
    // the three data sections, the histories and last an empty list. Each history names its person
    // by table position, so positions 0, 1 and 3 are the persons with ids 1, 2 and 54.
    BYTES people_file() const
    {
        BYTE_BUILDER bytes;
        bytes.append(dat_header()).u32(uint32_t(entries.size()));
        bytes.u32(uint32_t(person_data.size())).u32(uint32_t(playing_data.size()));
        bytes.u32(uint32_t(non_playing_data.size()));
        for (const BYTES& entry : entries)
            bytes.append(entry);
        section(bytes, person_data);
        section(bytes, playing_data);
        section(bytes, non_playing_data);
        // Histories of persons 0, 1 and 3: class byte, person, year, team,
        // three bytes, value, sequence, identity.
        bytes.u32(3);
        uint32_t position = 0;
        for (uint32_t person : { 0u, 1u, 3u }) {
            bytes.u8(0).u32(person).u16(2003).u32(0xFFFFFFFF).u8(1).u8(2).u8(3).i32(40).u8(0);
            bytes.identity(position, 800 + position);
            ++position;
        }
        return bytes.u32(0).bytes;
    }

    // A nonzero value asks for a reduced load, 0 for a full one. Any index file a test wants has
    // to be in the scratch folder before this call.
    bool load(int32_t reduced, const BYTES& bytes)
    {
        scratch.write("people_db.dat", bytes);
        FOLDER folder = scratch.folder();
        return PEOPLE_FILE_READER(database).load(folder, reduced, /*apply_edits=*/false, nullptr);
    }

    NATION* active_nation = nullptr;
    NATION* quiet_nation = nullptr;
    NATION* no_continent = nullptr;
    std::vector<PERSON_DATA*> person_data;
    std::vector<PLAYING_DATA*> playing_data;
    std::vector<NON_PLAYING_DATA*> non_playing_data;
    std::vector<BYTES> entries;
    SCRATCH_FOLDER scratch;
};

TEST_F(REDUCED_LOAD_TEST, keeps_the_persons_the_rules_name_with_their_data_and_links_the_rest_to_none)
{
    // Three pairs of a person's unique id and a value. Id 1 is kept and takes 0xAB as its spare
    // word, id 2 is left out, and 0xFFFFFFFF matches nobody in this file, so the load must cope
    // with pairs that have no person.
    scratch.write("pl_hist_index.dat",
        BYTE_BUILDER().append(dat_header()).u32(3).u32(1).u32(0xAB).u32(2).u32(0xCD).u32(0xFFFFFFFF).u32(1).bytes);
    ASSERT_TRUE(load(1, people_file())) << text_utf8(database.get_file_error().describe());

    // The kept persons close up: id 54 moves from position 3 to 2. His playing data 603 likewise
    // moves from position 3 to 1, so links read from the file have to be translated to the new
    // positions, which the checks on the listed player below confirm.
    EXPECT_EQ(ids_of(*database.get_person_table()), (std::vector<int32_t> { 1, 115551, 54 }));
    EXPECT_TRUE(indices_match_positions(*database.get_person_table()));
    EXPECT_EQ(ids_of(*database.get_person_data_table()), (std::vector<int32_t> { 500, 502 }));
    EXPECT_EQ(ids_of(*database.get_playing_data_table()), (std::vector<int32_t> { 600, 603 }));
    EXPECT_EQ(ids_of(*database.get_non_playing_data_table()), (std::vector<int32_t> { 700 }));
    // The left-out player's history went with him.
    EXPECT_EQ(ids_of(*database.get_playing_history_table()), (std::vector<int32_t> { 800, 802 }));

    ACTUAL_PLAYER* player = database.get_person_table()->get(0)->as_actual_player();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->get_playing_data(), database.get_playing_data_table()->get(0));
    EXPECT_EQ(player->get_person_data(), database.get_person_data_table()->get(0));
    EXPECT_EQ(player->spare_word, 0xAB);
    // The mark goes to the player on the always-keep list and not to one who came in through the
    // quota.
    EXPECT_EQ(player->get_flags() & PERSON::FLAG_MARKED, 0);
    ACTUAL_PLAYER* listed = database.get_person_table()->get(2)->as_actual_player();
    EXPECT_NE(listed->get_flags() & PERSON::FLAG_MARKED, 0);
    EXPECT_EQ(listed->get_playing_data(), database.get_playing_data_table()->get(1));
    // A reduced load leaves no index list and no marks.
    EXPECT_TRUE(database.get_playing_history_index().is_empty());
    EXPECT_TRUE(database.get_always_keep_ids().is_empty());
    // Position 0 was needed during the load, since record 600 was kept, so this shows that the
    // marks are cleared afterwards.
    EXPECT_FALSE(database.is_record_marked_needed(*database.get_playing_data_table(), 0));

    // The loan of the left-out person names none and writes none back.
    const STARTING_LOAN* kept_loan = database.get_starting_loan_table()->get(0);
    const STARTING_LOAN* lost_loan = database.get_starting_loan_table()->get(1);
    EXPECT_EQ(kept_loan->person.get(), player);
    EXPECT_EQ(lost_loan->person.get(), nullptr);
    EXPECT_EQ(lost_loan->person.get_file_index(), 0xFFFFFFFFu);

    // The nations' counters: a player and a member of staff kept with data.
    EXPECT_EQ(active_nation->preserved_server_long_1, 1u);
    EXPECT_EQ(active_nation->staff_count, 1);
    EXPECT_EQ(quiet_nation->preserved_server_long_1, 1u);
    EXPECT_EQ(quiet_nation->staff_count, 0);

    // What was kept saves whole.
    SCRATCH_FOLDER out;
    // Saving goes to a second folder, so the file that was loaded is not overwritten.
    FOLDER out_folder = out.folder();
    EXPECT_TRUE(PEOPLE_FILE_WRITER(database).save(out_folder)) << text_utf8(database.get_file_error().describe());
}

// The counterpart of the reduced load: the persons stand in position order, not entry order, the
// second loan finds its person at position 1, and the history index stays in the database instead
// of being emptied.
TEST_F(REDUCED_LOAD_TEST, a_full_load_of_the_same_file_keeps_everyone)
{
    scratch.write("pl_hist_index.dat", BYTE_BUILDER().append(dat_header()).u32(1).u32(1).u32(0xAB).bytes);
    ASSERT_TRUE(load(0, people_file())) << text_utf8(database.get_file_error().describe());
    EXPECT_EQ(ids_of(*database.get_person_table()), (std::vector<int32_t> { 1, 2, 115551, 54, 115853 }));
    EXPECT_EQ(database.get_person_data_table()->get_count(), 4);
    EXPECT_EQ(database.get_playing_data_table()->get_count(), 4);
    EXPECT_EQ(database.get_playing_history_table()->get_count(), 3);
    EXPECT_EQ(database.get_starting_loan_table()->get(1)->person.get(), database.get_person_table()->get_record(1));
    EXPECT_EQ(database.get_person_table()->get(0)->get_flags() & PERSON::FLAG_MARKED, 0);
    EXPECT_EQ(database.get_playing_history_index().get_count(), 1);
    EXPECT_TRUE(database.get_always_keep_ids().is_empty());
}

TEST_F(REDUCED_LOAD_TEST, every_truncation_of_a_reduced_load_fails_cleanly)
{
    const BYTES whole = people_file();
    // The longest prefix tried is five bytes short of the whole, which cuts the last byte of the
    // last history. Prefixes that lose only bytes of the closing empty list are not tried.
    for (size_t length = 0; length + 4 < whole.size(); ++length) {
        // Each length gets its own database, so records or marks left by one failed load cannot
        // hide in the next.
        DATABASE fresh;
        fresh.create_tables();
        fresh.set_file_version(299);
        scratch.write("people_db.dat", BYTES(whole.begin(), whole.begin() + std::ptrdiff_t(length)));
        FOLDER folder = scratch.folder();
        EXPECT_FALSE(PEOPLE_FILE_READER(fresh).load(folder, 1, false, nullptr)) << length;
        EXPECT_EQ(fresh.get_person_table()->get_count(), 0) << length;
        EXPECT_EQ(fresh.get_playing_data_table()->get_count(), 0) << length;
        EXPECT_EQ(text_utf8(fresh.get_file_error().file), "people_db.dat") << length;
        // A failed load has to clear its marks too, or a later load into the same database would
        // keep records by stale marks.
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_FALSE(fresh.is_record_marked_needed(*fresh.get_playing_data_table(), i)) << length;
    }
}

// [SECTION] The table loader's needed marker

TEST_F(PEOPLE_SELECTION_TEST, a_reduced_table_load_keeps_exactly_the_marked_positions)
{
    // Three person-data records: class byte 0, eight bytes, the identity.
    BYTE_BUILDER bytes;
    bytes.u32(3);
    for (uint32_t i = 0; i < 3; ++i)
        bytes.u8(0).u8(1).u8(2).u8(3).u8(4).u8(5).u8(6).u8(7).u8(8).identity(i, 500 + i);
    // A byte that belongs to no record; the cursor check at the end uses it to show that the
    // loader stops right after the third one.
    bytes.u8(0xEE);
    DATABASE_TABLE<PERSON_DATA>& table = *database.get_person_data_table();
    // Placing nothing at position 2 gives the table slots 0 to 2. This has to happen before the
    // marking, because a position without a slot takes no mark.
    table.put_record_at(nullptr, 2, false);
    database.mark_record_needed(table, 0);
    database.mark_record_needed(table, 2);
    database.mark_record_needed(table, 3); // beyond the slots: not marked
    EXPECT_FALSE(database.is_record_marked_needed(table, 3));
    BYTES_STREAM stream(bytes.bytes);
    ASSERT_TRUE(DATABASE_READER(database).load_table(table, stream, true, true, "people_db.dat"));
    // Positions are preserved: the unmarked record 501 leaves an empty slot, listed as -99, and
    // 502 stays at position 2 instead of moving up.
    EXPECT_EQ(ids_of(table), (std::vector<int32_t> { 500, -99, 502 }));
    // Every record was read: the stream stands at the byte after them.
    EXPECT_EQ(stream.cursor, bytes.bytes.size() - 1);
}

} // namespace
