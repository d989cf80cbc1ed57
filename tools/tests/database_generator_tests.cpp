#include "tools/database_generator/database_generator.h"

#include "database/code/records/competitions/award.h"
#include "database/code/records/people/actual_person.h"
#include "database/code/files/database_reader.h"
#include "database/code/files/database_writer.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/people/base_playing_data.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/club_coefficient_history.h"
#include "database/code/records/clubs/club_finance.h"
#include "database/code/records/clubs/club_sponsorship_deal.h"
#include "database/code/rules/contract.h"
#include "database/code/database.h"
#include "database/code/records/world/city.h"
#include "database/code/records/world/continent.h"
#include "database/code/files/histories.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/world/injury.h"
#include "database/code/records/world/media_source.h"
#include "database/code/records/people/human_non_player.h"
#include "database/code/records/people/official.h"
#include "database/code/records/people/person_names.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_container.h"
#include "database/code/records/world/language.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_data.h"
#include "database/code/records/people/person_relationships.h"
#include "database/code/files/playing_history_index.h"
#include "database/code/records/clubs/sponsor.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/clubs/stadium_change.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/world/region.h"
#include "database/code/rules/transfer_info.h"
#include "database/code/files/database_language.h"
#include "database/code/record_types.h"
#include "database/editor/filters/rule_families.h"
#include "tqos/filters/filter.h"
#include "tqos/filters/filter_list.h"
#include "tqos/platform/utf8.h"
#include "tqos/tests/file_test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <typeinfo>
#include <string>

namespace {

const char* const DATABASE_FILES[] = { "server_db.dat", "client_db.dat", "people_db.dat", "lang_db.dat",
    "pl_hist_index.dat" };

BYTES read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return BYTES(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

BYTES sample_file(const std::string& name)
{
    return read_file(std::string(SAMPLE_DATABASE_FOLDER) + name);
}

std::string error_text(const DATABASE& database)
{
    return database.get_file_error().describe().to_utf8();
}

// The sample files that are there (the history index may be left out when
// the database has no histories).
std::vector<std::string> sample_file_names()
{
    std::vector<std::string> names;
    for (const char* name : DATABASE_FILES)
        if (std::filesystem::exists(std::string(SAMPLE_DATABASE_FOLDER) + name))
            names.push_back(name);
    return names;
}

class SAMPLE_DATABASE_TEST : public ::testing::Test {
protected:
    SAMPLE_DATABASE_TEST() { database.create_tables(); }

    // The sample's files copied into the scratch folder.
    void copy_sample()
    {
        for (const std::string& name : sample_file_names())
            scratch.write(name, sample_file(name));
    }

    SCRATCH_FOLDER scratch;
    DATABASE database;
};

TEST_F(SAMPLE_DATABASE_TEST, the_sample_holds_every_database_file)
{
    for (const char* name : { "server_db.dat", "client_db.dat", "people_db.dat", "lang_db.dat" }) {
        SCOPED_TRACE(name);
        const BYTES bytes = sample_file(name);
        EXPECT_GT(bytes.size(), 9u);
        EXPECT_LT(bytes.size(), 400u * 1024u) << "the committed sample stays small";
    }
}

TEST_F(SAMPLE_DATABASE_TEST, the_tool_still_makes_the_committed_sample_byte_for_byte)
{
    std::string error;
    ASSERT_TRUE(make_database_folder(scratch.text(), GENERATOR_SETTINGS(), error)) << error;
    for (const char* name : DATABASE_FILES) {
        SCOPED_TRACE(name);
        EXPECT_EQ(scratch.exists(name), std::filesystem::exists(std::string(SAMPLE_DATABASE_FOLDER) + name));
        EXPECT_TRUE(scratch.read(name) == sample_file(name)) << "run make_database data/db and commit the result";
    }
}

TEST_F(SAMPLE_DATABASE_TEST, the_sample_loads_and_saves_back_byte_for_byte)
{
    copy_sample();
    FOLDER folder = scratch.folder();
    ASSERT_TRUE(DATABASE_READER(database).load_folder(folder, /*server=*/true)) << error_text(database);
    for (const std::string& name : sample_file_names())
        scratch.write(name, BYTES());
    ASSERT_TRUE(DATABASE_WRITER(database).save_folder(folder)) << error_text(database);
    for (const std::string& name : sample_file_names()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(scratch.read(name) == sample_file(name));
    }
}

TEST_F(SAMPLE_DATABASE_TEST, the_client_file_loads_as_a_client_database_and_saves_back_byte_for_byte)
{
    copy_sample();
    FOLDER folder = scratch.folder();
    ASSERT_TRUE(DATABASE_READER(database).load_folder(folder, /*server=*/false)) << error_text(database);
    EXPECT_EQ(database.get_club_table()->get_count(), 28);
    EXPECT_EQ(database.get_team_table()->get_count(), 0) << "a client file has no team table";
    scratch.write("client_db.dat", BYTES());
    ASSERT_TRUE(DATABASE_WRITER(database).save_main_file(folder, /*server=*/false)) << error_text(database);
    EXPECT_TRUE(scratch.read("client_db.dat") == sample_file("client_db.dat"));
}

TEST_F(SAMPLE_DATABASE_TEST, the_sample_holds_what_the_tool_meant)
{
    copy_sample();
    FOLDER folder = scratch.folder();
    ASSERT_TRUE(DATABASE_READER(database).load_folder(folder, /*server=*/true)) << error_text(database);
    EXPECT_EQ(database.get_nation_table()->get_count(), 6);
    // Eighteen clubs of the nations and the ten clubs their B and C teams
    // were made with.
    EXPECT_EQ(database.get_club_table()->get_count(), 28);
    EXPECT_EQ(database.get_city_table()->get_count(), 24);
    EXPECT_EQ(database.get_continent_table()->get_count(), 2);
    EXPECT_EQ(database.get_person_table()->get_count(), 108);
    // Every club of a nation has its main team, every other one a B team
    // and one club a C team as well; every nation has its national team.
    EXPECT_EQ(database.get_team_table()->get_count(), 18 + 9 + 1 + 6);
    std::map<int32_t, int32_t> clubs_by_team_count;
    for (int32_t i = 0; i < database.get_club_table()->get_count(); ++i)
        ++clubs_by_team_count[database.get_club_table()->get(i)->get_team_count()];
    EXPECT_EQ(clubs_by_team_count, (std::map<int32_t, int32_t> { { 0, 10 }, { 1, 9 }, { 2, 8 }, { 3, 1 } }));
    // English (unique id 8) is the current language; two more have names,
    // Norwegian and Spanish at the ids the records know them by.
    ASSERT_NE(database.get_current_language(), nullptr);
    EXPECT_EQ(database.get_current_language()->get_unique_id(), 8);
    EXPECT_EQ(database.get_language_count(), 3);
    // The nations link to their languages, capitals and regions, and count
    // their cities on loading.
    const NATION* nation = database.get_nation_table()->get(1);
    ASSERT_NE(nation->get_first_language(), nullptr);
    EXPECT_EQ(nation->get_first_language()->get_unique_id(), 8);
    ASSERT_NE(nation->get_second_language(), nullptr);
    EXPECT_EQ(nation->get_second_language()->get_unique_id(), 22);
    ASSERT_NE(nation->get_capital(), nullptr);
    EXPECT_EQ(nation->get_capital()->get_nation(), nation);
    EXPECT_NE(nation->get_region(), nullptr);
    EXPECT_EQ(nation->get_city_count(), 4u);
    // It speaks a third language and keeps five seasons of coefficients,
    // on the continent the game knows by unique id 3.
    ASSERT_NE(nation->get_third_language(), nullptr);
    EXPECT_EQ(nation->get_third_language()->get_unique_id(), 24);
    EXPECT_EQ(nation->uefa_coefficients.get_count(), 5);
    ASSERT_NE(nation->get_continent(), nullptr);
    EXPECT_EQ(nation->get_continent()->get_unique_id(), 3);
    // Every kind of person that shows a name: players, staff, players who
    // are staff too, youth players, officials and human managers.
    std::set<std::string> kinds;
    for (int32_t i = 0; i < database.get_person_table()->get_count(); ++i)
        kinds.insert(typeid(*database.get_person_table()->get(i)).name());
    EXPECT_EQ(kinds.size(), 6u);
    // The actual player list: every actual player, in table order (the
    // file lists the persons in another order).
    std::vector<const ACTUAL_PLAYER*> players;
    for (int32_t i = 0; i < database.get_person_table()->get_count(); ++i)
        if (const ACTUAL_PLAYER* player = database.get_person_table()->get(i)->as_actual_player())
            players.push_back(player);
    ASSERT_EQ(database.get_actual_player_list().get_count(), int32_t(players.size()));
    for (size_t i = 0; i < players.size(); ++i)
        EXPECT_EQ(database.get_actual_player_list().get(int32_t(i)), players[i]) << i;
    // Every kind of contract: full, loan, trial and league.
    std::set<int32_t> contract_kinds;
    for (int32_t i = 0; i < database.get_person_table()->get_count(); ++i)
        if (const ACTUAL_PERSON* person = dynamic_cast<const ACTUAL_PERSON*>(database.get_person_table()->get(i)))
            for (int32_t c = 0; c < person->get_contract_count(); ++c)
                contract_kinds.insert(person->get_contract(c)->get_contract_type());
    EXPECT_EQ(contract_kinds, (std::set<int32_t> { CONTRACT::TYPE_FULL, CONTRACT::TYPE_LOAN, CONTRACT::TYPE_TRIAL,
                                  CONTRACT::TYPE_LEAGUE }));
    // Full accounts, a balance alone, and clubs without either.
    std::set<int32_t> finance_kinds;
    for (int32_t i = 0; i < database.get_club_table()->get_count(); ++i) {
        const CLUB_FINANCE_BASE* finance = database.get_club_table()->get(i)->get_finance();
        finance_kinds.insert(finance ? int32_t(finance->get_kind()) : -1);
    }
    EXPECT_EQ(finance_kinds, (std::set<int32_t> { -1, CLUB_FINANCE_KIND_BASIC, CLUB_FINANCE_KIND_FULL }));
    // The histories and a record of every kind of starting data.
    EXPECT_EQ(database.get_comp_history_table()->get_count(), 18);
    EXPECT_EQ(database.get_starting_club_history_table()->get_count(), 18);
    EXPECT_EQ(database.get_playing_history_table()->get_count(), 36);
    EXPECT_EQ(database.get_common_name_table()->get_count(), 3);
    EXPECT_EQ(database.get_stadium_change_table()->get_count(), 2);
    // The club with three teams owes a bank and its chairman and keeps its
    // own debt entry, beside the one further loan of another club.
    EXPECT_EQ(database.get_starting_club_debt_table()->get_count(), 4);
    for (const DATABASE_TABLE_BASE* table : { static_cast<const DATABASE_TABLE_BASE*>(database.get_starting_loan_table()),
             static_cast<const DATABASE_TABLE_BASE*>(database.get_starting_injury_table()),
             static_cast<const DATABASE_TABLE_BASE*>(database.get_starting_future_transfer_table()),
             static_cast<const DATABASE_TABLE_BASE*>(database.get_starting_ban_table()),
             static_cast<const DATABASE_TABLE_BASE*>(database.get_starting_international_friendly_table()),
             static_cast<const DATABASE_TABLE_BASE*>(database.get_starting_retirement_table()) })
        EXPECT_EQ(table->get_count(), 1) << table->get_record_type();
}

TEST_F(SAMPLE_DATABASE_TEST, cut_copies_of_every_sample_file_fail_with_the_file_named)
{
    copy_sample();
    FOLDER folder = scratch.folder();
    for (const std::string& name : sample_file_names()) {
        // A damaged history index does not fail the load (see below).
        if (name == "pl_hist_index.dat")
            continue;
        const BYTES whole = sample_file(name);
        // The client file is loaded by itself, as a client database.
        const bool server = name != "client_db.dat";
        std::vector<size_t> cuts { 0, 1, 8, 9, 10, 13, whole.size() / 3, whole.size() / 2, whole.size() - 5 };
        // The smallest file: every cut of its header and directory, then
        // one cut in every 97 bytes (every cut of it would take too long
        // under the sanitizers).
        if (name == "lang_db.dat")
            for (size_t length = 0; length < whole.size(); length += length < 64 ? 1 : 97)
                cuts.push_back(length);
        for (const size_t length : cuts) {
            if (length >= whole.size())
                continue;
            SCOPED_TRACE(testing::Message() << name << ": first " << length << " of " << whole.size() << " bytes");
            scratch.write(name, BYTES(whole.begin(), whole.begin() + std::ptrdiff_t(length)));
            DATABASE loaded;
            loaded.create_tables();
            EXPECT_FALSE(DATABASE_READER(loaded).load_folder(folder, server));
            EXPECT_EQ(utf16_to_utf8(std::u16string(loaded.get_file_error().file.view())), name)
                << error_text(loaded);
        }
        scratch.write(name, whole);
    }
}

TEST_F(SAMPLE_DATABASE_TEST, a_cut_history_index_keeps_its_whole_entries_says_so_and_loads_the_rest_whole)
{
    copy_sample();
    FOLDER folder = scratch.folder();
    const BYTES whole = sample_file("pl_hist_index.dat");
    // The file-stream header (9 bytes) and the entry count, then 8 bytes an
    // entry.
    constexpr size_t ENTRIES_AT = 13;
    ASSERT_GT(whole.size(), ENTRIES_AT);
    for (size_t length = 0; length < whole.size(); length += length < 24 ? 1 : 11) {
        SCOPED_TRACE(testing::Message() << "first " << length << " of " << whole.size() << " bytes");
        scratch.write("pl_hist_index.dat", BYTES(whole.begin(), whole.begin() + std::ptrdiff_t(length)));
        DATABASE loaded;
        loaded.create_tables();
        ASSERT_TRUE(DATABASE_READER(loaded).load_folder(folder, /*server=*/true)) << error_text(loaded);
        const size_t kept = length > ENTRIES_AT ? (length - ENTRIES_AT) / 8 : 0;
        EXPECT_EQ(loaded.get_playing_history_index().get_count(), int32_t(kept)) << "every whole entry is kept";
        ASSERT_EQ(loaded.get_load_warnings().size(), 1u);
        EXPECT_EQ(loaded.get_load_warnings()[0].to_utf8().rfind("pl_hist_index.dat ", 0), 0u)
            << loaded.get_load_warnings()[0].to_utf8();
        EXPECT_EQ(loaded.get_person_table()->get_count(), 108);
    }
    // Whole, it loads without a word.
    scratch.write("pl_hist_index.dat", whole);
    DATABASE loaded;
    loaded.create_tables();
    ASSERT_TRUE(DATABASE_READER(loaded).load_folder(folder, /*server=*/true)) << error_text(loaded);
    EXPECT_TRUE(loaded.get_load_warnings().empty());
}

TEST_F(SAMPLE_DATABASE_TEST, players_and_staff_have_realistic_attributes_and_the_records_their_links)
{
    copy_sample();
    FOLDER folder = scratch.folder();
    ASSERT_TRUE(DATABASE_READER(database).load_folder(folder, /*server=*/true)) << error_text(database);
    EXPECT_EQ(database.get_playing_data_table()->get_count(), 63);
    EXPECT_EQ(database.get_non_playing_data_table()->get_count(), 36);
    EXPECT_EQ(database.get_actual_player_list().get_count(), 63);
    // Every actual player has his block: a natural position, the others
    // rated lower, attributes on the 1-20 scale, a stronger foot; keepers
    // and outfield players both.
    int32_t keepers = 0;
    for (int32_t i = 0; i < database.get_actual_player_list().get_count(); ++i) {
        const PLAYING_DATA* data = database.get_actual_player_list().element(i)->get_playing_data();
        ASSERT_NE(data, nullptr) << i;
        int32_t natural = 0;
        for (int32_t position = 0; position < BASE_PLAYING_DATA::POSITION_COUNT; ++position) {
            EXPECT_GE(data->values[position], 1);
            EXPECT_LE(data->values[position], 20);
            natural += data->values[position] == 20;
        }
        EXPECT_GE(natural, 2) << "a role and its side or centre";
        keepers += data->values[0] == 20;
        for (int32_t attribute = BASE_PLAYING_DATA::FIRST_ATTRIBUTE; attribute <= BASE_PLAYING_DATA::LAST_ATTRIBUTE;
             ++attribute) {
            EXPECT_GE(data->values[attribute], 1) << attribute;
            EXPECT_LE(data->values[attribute], 20) << attribute;
        }
        EXPECT_TRUE(data->values[49] == 20 || data->values[50] == 20) << "a stronger foot";
    }
    EXPECT_GT(keepers, 0);
    EXPECT_LT(keepers, database.get_actual_player_list().get_count() / 3);
    for (int32_t i = 0; i < database.get_non_playing_data_table()->get_count(); ++i) {
        const NON_PLAYING_DATA* data = database.get_non_playing_data_table()->get(i);
        for (int32_t index = 0; index < BASE_NON_PLAYING_DATA::VALUE_COUNT; ++index)
            if (BASE_NON_PLAYING_DATA::get_value_tag(index) != 0) {
                EXPECT_GE(data->values[index], 1);
                EXPECT_LE(data->values[index], 20);
            }
    }
    // The history index: one entry per person with career lines, in
    // ascending id order. The folder has no history pair, and no entry
    // names a list of one: a list named where there is none would be given
    // by the editor to the first person whose history it writes, and two
    // persons would then share it.
    const PLAYING_HISTORY_INDEX_LIST& index = database.get_playing_history_index();
    EXPECT_EQ(index.get_count(), 36);
    std::set<int32_t> with_lines;
    for (int32_t i = 0; i < database.get_playing_history_table()->get_count(); ++i)
        if (const PLAYING_HISTORY* line = database.get_playing_history_table()->get(i); line && line->get_person())
            with_lines.insert(line->get_person()->get_unique_id());
    for (int32_t i = 0; i < index.get_count(); ++i) {
        if (i > 0) {
            EXPECT_LT(index.get(i - 1).person_id, index.get(i).person_id);
        }
        EXPECT_EQ(with_lines.count(index.get(i).person_id), 1u) << index.get(i).person_id;
        EXPECT_EQ(index.get(i).value, PERSON_PLAYING_HISTORY_INDEX::NO_VALUE) << index.get(i).person_id;
    }
    EXPECT_EQ(with_lines.size(), size_t(index.get_count()));
    for (const char* pair_file : { "pl_hist_id.dat", "pl_hist_dt.dat" })
        EXPECT_FALSE(std::filesystem::exists(std::string(SAMPLE_DATABASE_FOLDER) + pair_file)) << pair_file;
    // Every club of a nation plays in two or three colour sets and has a
    // linked rival of its own nation (beside which one club keeps its
    // reserve stadium).
    for (int32_t i = 0; i < database.get_club_table()->get_count(); ++i) {
        const CLUB* club = database.get_club_table()->get(i);
        if (!club->get_nation())
            continue;
        EXPECT_GE(club->get_kit_count(/*at_least_two=*/false), 2);
        EXPECT_LE(club->get_kit_count(/*at_least_two=*/false), 3);
        std::vector<const CLUB*> rivals;
        for (int32_t r = 0; r < club->get_relationship_count(); ++r)
            if (const auto* target = dynamic_cast<const CLUB*>(club->get_relationship_at(r)->get_target()))
                rivals.push_back(target);
        ASSERT_EQ(rivals.size(), 1u);
        const CLUB* rival = rivals.front();
        EXPECT_NE(rival, club);
        EXPECT_EQ(rival->get_nation(), club->get_nation());
    }
    // Sponsorship deals with their sponsors, five seasons of coefficients
    // at the clubs in continental football, and a transfer term of every
    // kind the files know (the clubs of B and C teams hold what the editor
    // gives a new club).
    int32_t deals = 0;
    int32_t coefficient_histories = 0;
    std::set<int32_t> term_types;
    for (int32_t i = 0; i < database.get_club_table()->get_count(); ++i) {
        const CLUB* club = database.get_club_table()->get(i);
        if (!club->get_nation())
            continue;
        if (club->sponsor_deal) {
            ++deals;
            EXPECT_NE(dynamic_cast<const SPONSOR*>(club->sponsor_deal->get_sponsor()), nullptr);
            EXPECT_GT(club->sponsor_deal->value, 0);
            EXPECT_GE(club->sponsor_deal->years, 2);
        }
        if (club->coefficient_history) {
            ++coefficient_histories;
            EXPECT_EQ(club->coefficient_history->get_count(), CLUB_COEFFICIENT_HISTORY::SEASON_COUNT);
        }
        for (int32_t t = 0; t < club->transfer_infos.get_count(); ++t)
            term_types.insert(club->transfer_infos.get(int16_t(t))->get_type());
    }
    EXPECT_EQ(deals, 14);
    // Every third club, and the club with three teams.
    EXPECT_EQ(coefficient_histories, 7);
    EXPECT_EQ(term_types, (std::set<int32_t> { 0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14 }));
    // People's favourite clubs and staff, linked.
    int32_t favourite_clubs = 0;
    int32_t favourite_staff = 0;
    for (int32_t i = 0; i < database.get_person_table()->get_count(); ++i) {
        PERSON* person = database.get_person_table()->get(i);
        const PERSON_RELATIONSHIPS* list = person->get_relationship_list(/*create=*/false);
        for (int32_t e = 0; list && e < list->get_count(); ++e) {
            const RELATIONSHIP* entry = list->get_entry(e);
            ASSERT_NE(entry->get_target(), nullptr);
            favourite_clubs += entry->type == PERSON_RELATIONSHIPS::TYPE_FAVOURITE_CLUB;
            favourite_staff += entry->type == PERSON_RELATIONSHIPS::TYPE_FAVOURITE_STAFF;
        }
    }
    EXPECT_GT(favourite_clubs, 0);
    EXPECT_GT(favourite_staff, 0);
}

// [SECTION] The rules of the records
//
// What the generator chooses and the record classes do not mend on
// loading: each rule answers the breaches it finds in a loaded database,
// one line each.

std::string label_of(const DATABASE_RECORD* record)
{
    return record ? "record " + std::to_string(record->get_unique_id()) : std::string("none");
}

using BREACHES = std::vector<std::string>;

// Every table the load leaves in unique-id order is so, each record at its
// position. The name tables stand by nation and use, the club-history lines
// by team, as the load sorts them.
void check_table_order(const DATABASE& database, BREACHES& breaches)
{
    const auto check = [&](const char* name, const DATABASE_TABLE_BASE* table) {
        for (int32_t i = 0; table && i < table->get_count(); ++i) {
            const DATABASE_RECORD* record = table->get_record(i);
            if (!record || record->get_table_index() != i)
                breaches.push_back(std::string(name) + ": slot " + std::to_string(i) + " is not its record's place");
            else if (i > 0 && table->get_record(i - 1)
                && table->get_record(i - 1)->get_unique_id() >= record->get_unique_id())
                breaches.push_back(std::string(name) + ": " + label_of(record) + " is out of unique-id order");
        }
    };
#define TQ_CHECK_TABLE_ORDER(CLASS, NAME, CODE, REGISTERED)                                                  \
    if (std::string(#NAME) != "first_name" && std::string(#NAME) != "second_name"                           \
        && std::string(#NAME) != "common_name" && std::string(#NAME) != "starting_club_history")            \
        check(#NAME, database.get_##NAME##_table());
    DATABASE_WORLD_TABLES(TQ_CHECK_TABLE_ORDER)
    DATABASE_FURTHER_TABLES(TQ_CHECK_TABLE_ORDER)
#undef TQ_CHECK_TABLE_ORDER
}

// The playing-style ratings of clubs and nations are on the 1-20 scale, and
// a nation's development state is 1, 2 or 3.
void check_styles_and_development(const DATABASE& database, BREACHES& breaches)
{
    const auto check_styles = [&](const TEAM_CONTAINER* container) {
        const uint8_t ratings[] = { container->attacking, container->depth, container->directness,
            container->flamboyance, container->flexibility, container->free_roles, container->marking,
            container->offside_trap, container->pressing, container->sitting_back, container->tempo, container->play,
            container->width };
        for (uint8_t rating : ratings)
            if (rating < 1 || rating > 20) {
                breaches.push_back("style rating " + std::to_string(rating) + " of " + label_of(container));
                return;
            }
    };
    for (int32_t i = 0; i < database.get_club_table()->get_count(); ++i)
        check_styles(database.get_club_table()->get(i));
    for (int32_t i = 0; i < database.get_nation_table()->get_count(); ++i) {
        const NATION* nation = database.get_nation_table()->get(i);
        check_styles(nation);
        if (nation->development_state < 1 || nation->development_state > 3)
            breaches.push_back("development state " + std::to_string(nation->development_state) + " of nation "
                + label_of(nation));
    }
}

// A media source's type is 1-9, its scope 1-7, and its area the unique id of
// a record of the scope's kind (none for the worldwide scope 6).
void check_media_sources(const DATABASE& database, BREACHES& breaches)
{
    for (int32_t i = 0; i < database.get_media_source_table()->get_count(); ++i) {
        const MEDIA_SOURCE* source = database.get_media_source_table()->get(i);
        if (source->get_media_type() < 1 || source->get_media_type() > 9)
            breaches.push_back("media type " + std::to_string(source->get_media_type()) + " of " + label_of(source));
        const DATABASE_TABLE_BASE* areas[] = { nullptr, database.get_club_table(), database.get_city_table(),
            database.get_region_table(), database.get_nation_table(), database.get_continent_table(), nullptr,
            database.get_comp_table() };
        const uint8_t scope = source->get_scope();
        if (scope < 1 || scope > 7) {
            breaches.push_back("media scope " + std::to_string(scope) + " of " + label_of(source));
            continue;
        }
        const bool area_fits = areas[scope] ? areas[scope]->find_record_by_id(source->get_area()) != nullptr
                                            : source->get_area() == -1;
        if (!area_fits)
            breaches.push_back("media area " + std::to_string(source->get_area()) + " of " + label_of(source)
                + " names no record of scope " + std::to_string(scope));
    }
}

// People: an official's league is a competition, every name record counts
// the persons that use it, and each person holds the seat of his club job in
// his club team or club, as each seat lists only its holders.
void check_people(const DATABASE& database, BREACHES& breaches)
{
    std::map<const PERSON_NAME*, int32_t> uses;
    const DATABASE_TABLE<PERSON>& persons = *database.get_person_table();
    for (int32_t i = 0; i < persons.get_count(); ++i) {
        const PERSON* person = persons.get(i);
        for (const PERSON_NAME* name :
            { static_cast<const PERSON_NAME*>(person->get_first_name()),
                static_cast<const PERSON_NAME*>(person->get_second_name()),
                static_cast<const PERSON_NAME*>(person->get_common_name()) })
            if (name)
                ++uses[name];
        if (const OFFICIAL* official = dynamic_cast<const OFFICIAL*>(person))
            if (official->league_id != -1 && !official->get_league())
                breaches.push_back("league " + std::to_string(official->league_id) + " of official "
                    + label_of(person) + " names no competition");
    }
    for (const DATABASE_TABLE<PERSON_NAME>* table :
        { database.get_first_name_table(), database.get_second_name_table(), database.get_common_name_table() })
        for (int32_t i = 0; i < table->get_count(); ++i) {
            const PERSON_NAME* name = table->get(i);
            const int32_t used = uses.count(name) ? uses[name] : 0;
            if (name->get_use_count() != PERSON_NAME::FIXED_USE_COUNT && name->get_use_count() != used)
                breaches.push_back("name " + label_of(name) + " counts " + std::to_string(name->get_use_count())
                    + " uses, " + std::to_string(used) + " persons use it");
        }
    const auto holds = [](const auto& list, const PERSON* person) {
        for (int32_t i = 0; i < int32_t(list.get_count()); ++i)
            if (list.get(decltype(list.get_count())(i)).get() == person)
                return true;
        return false;
    };
    for (int32_t i = 0; i < persons.get_count(); ++i) {
        const PERSON* person = persons.get(i);
        const TEAM* team = dynamic_cast<const TEAM*>(person->get_club_team());
        const CLUB* club = team ? dynamic_cast<const CLUB*>(team->get_container()) : nullptr;
        if (!team || !club)
            continue;
        const uint8_t job = person->get_club_job();
        const bool seated = (!job_is_player(job) || holds(team->get_players(), person))
            && (!(job_is_coach(job) || job_is_assistant_manager(job)) || holds(team->get_staff(), person))
            && (!job_is_physio(job) || holds(team->get_physiotherapists(), person))
            && (!job_is_scout(job) || holds(const_cast<CLUB*>(club)->get_scouts(), person));
        if (!seated)
            breaches.push_back("person " + label_of(person) + " (job " + std::to_string(job)
                + ") is missing from his seat at " + label_of(team));
    }
    for (int32_t i = 0; i < database.get_team_table()->get_count(); ++i) {
        const TEAM* team = dynamic_cast<const TEAM*>(database.get_team_table()->get(i));
        for (int16_t p = 0; team && p < team->get_players().get_count(); ++p) {
            const PERSON* player = dynamic_cast<const PERSON*>(team->get_players().get(p).get());
            if (!player || (player->get_club_team() != team && player->get_national_team() != team))
                breaches.push_back("the squad of " + label_of(team) + " lists " + label_of(player)
                    + ", who plays for another team");
        }
    }
}

// The person's contract with the club holds him on loan.
bool is_on_loan_at(const DATABASE_RECORD* person, const TEAM_CONTAINER* club)
{
    const auto* actual = dynamic_cast<const ACTUAL_PERSON*>(person);
    for (int32_t c = 0; actual && club && c < actual->get_contract_count(); ++c) {
        const CONTRACT* contract = actual->get_contract(c);
        if (contract && contract->get_team_container() == club && contract->get_contract_type() == CONTRACT::TYPE_LOAN)
            return true;
    }
    return false;
}

// A career line is on loan (1) exactly when its person plays for the
// line's club on a loan, and not on loan (0) otherwise.
void check_playing_histories(const DATABASE& database, BREACHES& breaches)
{
    const DATABASE_TABLE<PLAYING_HISTORY>& lines = *database.get_playing_history_table();
    for (int32_t i = 0; i < lines.get_count(); ++i) {
        const PLAYING_HISTORY* line = lines.get(i);
        const auto* team = dynamic_cast<const TEAM_BASE*>(line->get_team());
        const bool loan = team && is_on_loan_at(line->get_person(), team->get_container());
        if (line->first_byte != (loan ? 1 : 0))
            breaches.push_back("career line " + label_of(line) + " of " + label_of(line->get_person())
                + " says on loan " + std::to_string(line->first_byte) + (loan ? ", a loan" : ", no loan"));
    }
}

// Every club of a nation plays in one of that nation's competitions, and
// so every nation's league has its teams.
void check_divisions(const DATABASE& database, BREACHES& breaches)
{
    for (int32_t i = 0; i < database.get_club_table()->get_count(); ++i) {
        const CLUB* club = database.get_club_table()->get(i);
        if (!club->get_nation())
            continue;
        const COMP* division = club->get_division();
        if (!division || division->get_nation() != club->get_nation())
            breaches.push_back("club " + label_of(club) + " plays in no division of its nation");
    }
}

// Every region a record names shows a name and an adjective, and every
// language shows the name it stores.
void check_region_and_language_names(const DATABASE& database, BREACHES& breaches)
{
    std::set<const DATABASE_RECORD*> named_regions;
    for (int32_t i = 0; i < database.get_nation_table()->get_count(); ++i)
        if (const DATABASE_RECORD* region = database.get_nation_table()->get(i)->get_region())
            named_regions.insert(region);
    for (int32_t i = 0; i < database.get_media_source_table()->get_count(); ++i) {
        const MEDIA_SOURCE* source = database.get_media_source_table()->get(i);
        if (source->get_scope() == 3)
            named_regions.insert(database.get_region_table()->find_record_by_id(source->get_area()));
    }
    for (const DATABASE_RECORD* region : named_regions)
        for (const char* option : { "", "regionality" }) {
            STRING text;
            if (region)
                region->render(text, option);
            if (text.is_empty())
                breaches.push_back(label_of(region) + " shows no " + (*option ? option : "name"));
        }
    for (int32_t i = 0; i < database.get_language_table()->get_count(); ++i) {
        const LANGUAGE* language = database.get_language_table()->get(i);
        STRING text;
        language->render(text, "");
        if (text != language->get_name())
            breaches.push_back("language " + label_of(language) + " shows " + text.to_utf8() + ", not "
                + language->get_name().to_utf8());
    }
}

// What a page offers in a pop-up: an injury's seriousness 1-5 and an
// award's voting 1-8 (a value outside leaves the pop-up blank); and kits
// the kits page draws, at least two with a style of 1-33 on every nation
// and every club that fields a team (the club a further team is made with
// holds no kits of its own).
void check_choices_and_kits(const DATABASE& database, BREACHES& breaches)
{
    for (int32_t i = 0; i < database.get_injury_table()->get_count(); ++i) {
        const INJURY* injury = database.get_injury_table()->get(i);
        if (injury->get_severity() < 1 || injury->get_severity() > 5)
            breaches.push_back("seriousness " + std::to_string(injury->get_severity()) + " of injury " + label_of(injury));
    }
    for (int32_t i = 0; i < database.get_award_table()->get_count(); ++i) {
        const AWARD* award = database.get_award_table()->get(i);
        if (award->get_voting() < 1 || award->get_voting() > 8)
            breaches.push_back("voting " + std::to_string(award->get_voting()) + " of award " + label_of(award));
    }
    const auto check_kits = [&](const TEAM_CONTAINER* container) {
        if (container->colour_pairs.get_count() < 2)
            breaches.push_back("fewer than two kits for " + label_of(container));
        for (int32_t k = 0; k < container->colour_pairs.get_count(); ++k) {
            const uint8_t style = container->colour_pairs.get(k).kit_style;
            if (style < 1 || style > 33)
                breaches.push_back("kit style " + std::to_string(style) + " of " + label_of(container));
        }
    };
    for (int32_t i = 0; i < database.get_club_table()->get_count(); ++i)
        if (database.get_club_table()->get(i)->get_team_count() > 0)
            check_kits(database.get_club_table()->get(i));
    for (int32_t i = 0; i < database.get_nation_table()->get_count(); ++i)
        check_kits(database.get_nation_table()->get(i));
}

// The relation type under which a club keeps its reserve stadium.
constexpr uint8_t RESERVE_STADIUM_RELATION = 23;

// A club's reserve stadium, or null.
const DATABASE_RECORD* reserve_stadium_of(const CLUB& club)
{
    for (int32_t r = 0; r < club.get_relationship_count(); ++r)
        if (const RELATIONSHIP* entry = club.get_relationship_at(r); entry->type == RESERVE_STADIUM_RELATION)
            return entry->get_target();
    return nullptr;
}

// Grounds: every club that fields a team plays at a stadium of the city it
// is named after, in its nation; a stadium's owner plays there; a reserve
// stadium is another ground; every nation and its first team play at a
// stadium of the nation; a planned change of a ground is a club first
// team's, starts from its ground, ends after it starts, moves to another
// stadium or expands the ground beyond its capacity.
void check_grounds(const DATABASE& database, BREACHES& breaches)
{
    const DATABASE_TABLE<CLUB>& clubs = *database.get_club_table();
    for (int32_t i = 0; i < clubs.get_count(); ++i) {
        const CLUB* club = clubs.get(i);
        if (club->get_team_count() == 0)
            continue;
        const STADIUM* ground = club->get_stadium();
        const CITY* city = ground ? ground->get_city() : nullptr;
        if (!city || city->get_nation() != club->get_nation())
            breaches.push_back("club " + label_of(club) + " plays at no ground of its nation");
        else if (club->get_name().to_utf8().rfind(city->get_name().to_utf8() + " ", 0) != 0)
            breaches.push_back("club " + label_of(club) + " plays in another city than its own, at " + label_of(ground));
        const DATABASE_RECORD* reserve = reserve_stadium_of(*club);
        if (reserve && (reserve == ground || reserve->get_record_type() != RECORD_TYPE_STADIUM))
            breaches.push_back("the reserve stadium of club " + label_of(club) + " is no other ground");
    }
    const DATABASE_TABLE<STADIUM>& stadiums = *database.get_stadium_table();
    // A stadium chooser lists grounds by name alone.
    std::set<std::string> stadium_names;
    for (int32_t i = 0; i < stadiums.get_count(); ++i)
        if (!stadium_names.insert(stadiums.get(i)->get_name().to_utf8()).second)
            breaches.push_back("stadium " + label_of(stadiums.get(i)) + " has the name of another");
    for (int32_t i = 0; i < stadiums.get_count(); ++i) {
        const auto* owner = dynamic_cast<const CLUB*>(stadiums.get(i)->get_owner());
        if (stadiums.get(i)->get_owner() && (!owner || owner->get_stadium() != stadiums.get(i)))
            breaches.push_back("stadium " + label_of(stadiums.get(i)) + " is owned by " + label_of(owner)
                + ", who plays elsewhere");
    }
    const DATABASE_TABLE<NATION>& nations = *database.get_nation_table();
    for (int32_t i = 0; i < nations.get_count(); ++i) {
        const NATION* nation = nations.get(i);
        const STADIUM* stadium = nation->get_national_stadium();
        const TEAM* first_team = nation->get_team_count() > 0 ? nation->get_team(0) : nullptr;
        if (!stadium || !stadium->get_city() || stadium->get_city()->get_nation() != nation)
            breaches.push_back("nation " + label_of(nation) + " has no national stadium of its own");
        else if (!first_team || first_team->get_stadium() != stadium)
            breaches.push_back("the first team of nation " + label_of(nation) + " plays away from its stadium");
    }
    const DATABASE_TABLE<STADIUM_CHANGE>& changes = *database.get_stadium_change_table();
    for (int32_t i = 0; i < changes.get_count(); ++i) {
        const STADIUM_CHANGE* change = changes.get(i);
        const auto* team = dynamic_cast<const TEAM*>(change->get_team());
        const auto* club = team ? dynamic_cast<const CLUB*>(team->get_container()) : nullptr;
        const auto* ground = dynamic_cast<const STADIUM*>(change->get_old_stadium());
        const bool move = change->get_change_type() == STADIUM_CHANGE::CHANGE_MOVE;
        const bool expansion = change->get_change_type() == STADIUM_CHANGE::CHANGE_EXPANSION;
        if (!club || club->find_team_by_type(0) != team || !ground || club->get_stadium() != ground)
            breaches.push_back("stadium change " + label_of(change) + " starts from no club's ground");
        else if (!(change->get_start_date() < change->get_end_date()))
            breaches.push_back("stadium change " + label_of(change) + " ends before it starts");
        else if (move ? !change->get_new_stadium() || change->get_new_stadium() == ground
                      : !expansion || change->get_new_capacity() <= ground->get_capacity())
            breaches.push_back("stadium change " + label_of(change) + " of type "
                + std::to_string(change->get_change_type()) + " changes nothing");
    }
}

BREACHES rule_breaches(const DATABASE& database)
{
    BREACHES breaches;
    check_table_order(database, breaches);
    check_styles_and_development(database, breaches);
    check_choices_and_kits(database, breaches);
    check_media_sources(database, breaches);
    check_people(database, breaches);
    check_playing_histories(database, breaches);
    check_divisions(database, breaches);
    check_region_and_language_names(database, breaches);
    check_grounds(database, breaches);
    return breaches;
}

// What the sample holds beyond the rules every generated database keeps:
// every person shows a name in the person list's form; every club's teams
// after its first have the club they were made with, as the editor adds
// them, so that the editor can take them away again; its clubs own some
// grounds and rent others, one keeps a reserve stadium, and one expansion
// and one move of a ground are planned, so that the club stadium page has
// each of them to show.
BREACHES sample_rule_breaches(const DATABASE& database)
{
    BREACHES breaches = rule_breaches(database);
    const DATABASE_TABLE<PERSON>& persons = *database.get_person_table();
    for (int32_t i = 0; i < persons.get_count(); ++i) {
        STRING text;
        persons.get(i)->render(text, "reversed");
        if (text.is_empty())
            breaches.push_back("person " + label_of(persons.get(i)) + " shows no name");
    }
    const DATABASE_TABLE<CLUB>& clubs = *database.get_club_table();
    for (int32_t i = 0; i < clubs.get_count(); ++i) {
        const CLUB* club = clubs.get(i);
        for (int32_t t = 1; t < club->get_team_count(); ++t) {
            const TEAM* team = club->get_team(t);
            const auto* twin = team ? dynamic_cast<const CLUB*>(clubs.find_record_by_id(team->get_unique_id())) : nullptr;
            if (!twin || twin == club || twin->get_team_count() != 0)
                breaches.push_back("team " + label_of(team) + " of club " + label_of(club) + " has no club of its own");
        }
    }
    int32_t owned = 0;
    int32_t rented = 0;
    int32_t reserves = 0;
    for (int32_t i = 0; i < clubs.get_count(); ++i) {
        const CLUB* club = clubs.get(i);
        if (club->get_stadium())
            ++(club->owns_stadium() ? owned : rented);
        reserves += reserve_stadium_of(*club) != nullptr;
    }
    int32_t moves = 0;
    int32_t expansions = 0;
    const DATABASE_TABLE<STADIUM_CHANGE>& changes = *database.get_stadium_change_table();
    for (int32_t i = 0; i < changes.get_count(); ++i) {
        moves += changes.get(i)->get_change_type() == STADIUM_CHANGE::CHANGE_MOVE;
        expansions += changes.get(i)->get_change_type() == STADIUM_CHANGE::CHANGE_EXPANSION;
    }
    if (owned == 0 || rented == 0)
        breaches.push_back(std::to_string(owned) + " grounds owned and " + std::to_string(rented)
            + " rented, where the sample means some of each");
    const std::pair<const char*, int32_t> counts[]
        = { { "reserve stadiums", reserves }, { "planned moves", moves }, { "planned expansions", expansions } };
    for (const auto& [what, count] : counts)
        if (count != 1)
            breaches.push_back(std::string(what) + ": " + std::to_string(count) + " where the sample means one");
    return breaches;
}

std::string listed(const BREACHES& breaches)
{
    std::string text;
    for (size_t i = 0; i < breaches.size() && i < 20; ++i)
        text += breaches[i] + "\n";
    if (breaches.size() > 20)
        text += "... " + std::to_string(breaches.size() - 20) + " more\n";
    return text;
}

TEST_F(SAMPLE_DATABASE_TEST, the_sample_keeps_the_rules_of_its_records)
{
    copy_sample();
    FOLDER folder = scratch.folder();
    ASSERT_TRUE(DATABASE_READER(database).load_folder(folder, /*server=*/true)) << error_text(database);
    const BREACHES breaches = sample_rule_breaches(database);
    EXPECT_TRUE(breaches.empty()) << listed(breaches);
}

TEST(LARGE_DATABASE_TEST, a_seed_makes_the_same_database_and_another_seed_another)
{
    GENERATOR_SETTINGS settings;
    settings.large = true;
    settings.people = 400;
    settings.clubs = 40;
    settings.seed = 7;
    SCRATCH_FOLDER first;
    SCRATCH_FOLDER second;
    SCRATCH_FOLDER other;
    std::string error;
    ASSERT_TRUE(make_database_folder(first.text(), settings, error)) << error;
    ASSERT_TRUE(make_database_folder(second.text(), settings, error)) << error;
    settings.seed = 8;
    ASSERT_TRUE(make_database_folder(other.text(), settings, error)) << error;
    EXPECT_TRUE(first.read("people_db.dat") == second.read("people_db.dat"));
    EXPECT_TRUE(first.read("server_db.dat") == second.read("server_db.dat"));
    EXPECT_FALSE(first.read("people_db.dat") == other.read("people_db.dat"));

    // It loads, with the sizes asked for, and saves back unchanged.
    DATABASE database;
    database.create_tables();
    FOLDER folder = first.folder();
    ASSERT_TRUE(DATABASE_READER(database).load_folder(folder, /*server=*/true)) << error_text(database);
    EXPECT_EQ(database.get_person_table()->get_count(), 400);
    EXPECT_EQ(database.get_club_table()->get_count(), 40);
    const BREACHES breaches = rule_breaches(database);
    EXPECT_TRUE(breaches.empty()) << listed(breaches);
    const BYTES server = first.read("server_db.dat");
    const BYTES people = first.read("people_db.dat");
    ASSERT_TRUE(DATABASE_WRITER(database).save_folder(folder)) << error_text(database);
    EXPECT_TRUE(first.read("server_db.dat") == server);
    EXPECT_TRUE(first.read("people_db.dat") == people);
}

TEST(LARGE_DATABASE_TEST, the_named_shape_names_every_person_and_record_and_keeps_the_managers_filters)
{
    GENERATOR_SETTINGS settings;
    settings.large = true;
    settings.named = true;
    settings.people = 600;
    settings.clubs = 40;
    SCRATCH_FOLDER made;
    std::string error;
    ASSERT_TRUE(make_database_folder(made.text(), settings, error)) << error;

    DATABASE database;
    database.create_tables();
    FOLDER folder = made.folder();
    ASSERT_TRUE(DATABASE_READER(database).load_folder(folder, /*server=*/true)) << error_text(database);
    const BREACHES breaches = rule_breaches(database);
    EXPECT_TRUE(breaches.empty()) << listed(breaches);

    // Every person shows a name, and the names come from the wide stock.
    const DATABASE_TABLE<PERSON>& people = *database.get_person_table();
    ASSERT_EQ(people.get_count(), 600);
    std::set<std::u16string> surnames;
    int32_t managers = 0;
    const HUMAN_NON_PLAYER* manager = nullptr;
    for (int32_t i = 0; i < people.get_count(); ++i) {
        const PERSON* person = people.get(i);
        ASSERT_NE(person, nullptr);
        STRING shown;
        person->render(shown, "reversed");
        EXPECT_FALSE(shown.is_empty()) << "person " << i;
        if (person->get_second_name())
            surnames.insert(std::u16string(person->get_second_name()->get_name().view()));
        if (person->is_human_manager()) {
            ++managers;
            manager = const_cast<PERSON*>(person)->as_human_non_player();
        }
    }
    EXPECT_GT(surnames.size(), 300u);
    EXPECT_EQ(managers, 1);

    // The manager's saved filters came back, their chosen records by
    // unique id.
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->get_filter_lists().get_count(), 1);
    const FILTER_LIST& filters = *manager->get_filter_lists().get(0);
    ASSERT_EQ(filters.get_count(), 3);
    EXPECT_EQ(filters.get(0)->get_name().to_utf8(), "Young players");
    const auto* club_rule = dynamic_cast<const DATA_ITEM_FILTER_RULE*>(filters.get(1)->get_rule(0));
    ASSERT_NE(club_rule, nullptr);
    ASSERT_NE(club_rule->get_chosen_record(), nullptr);
    EXPECT_EQ(club_rule->get_chosen_record()->get_record_type(), RECORD_TYPE_CLUB);

    // Every language names every record.
    for (int32_t slot = 0; slot < 3; ++slot) {
        const DATABASE_LANGUAGE* block = database.get_language_at(int8_t(slot));
        ASSERT_NE(block, nullptr) << "language " << slot;
        EXPECT_EQ(block->club_names.get_count(), 40) << "language " << slot;
        EXPECT_EQ(block->stadium_names.get_count(), database.get_stadium_table()->get_count()) << "language " << slot;
    }

    // It saves back unchanged.
    std::map<std::string, BYTES> written;
    for (const char* name : DATABASE_FILES)
        written[name] = made.read(name);
    ASSERT_TRUE(DATABASE_WRITER(database).save_folder(folder)) << error_text(database);
    for (const char* name : DATABASE_FILES)
        EXPECT_TRUE(made.read(name) == written[name]) << name;
}

} // namespace
