/*
 * Runs change-file lines, files and folders against a small database built by hand and checks what
 * they alter. Single lines go through the fixture's edit and ddt helpers, which turn the parser's
 * problem into text, empty for none. Whole files are written to a scratch folder and read through
 * the folder functions, whose problems end up in a report or among the load warnings. Commands
 * leave records and marks behind, so some tests drop the tables and call SetUp again for each
 * case. Others let their cases build on one another, and there the order of the cases counts.
 */
#include "database/code/files/change_files.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/clubs/club_finance.h"
#include "database/code/rules/transfer_info.h"
#include "database/code/tests/database_test_support.h"
#include "tqos/system/random.h"
#include "database/code/records/people/base_playing_data.h"
#include "database/code/records/people/position_weightings.h"
#include "database/code/records/world/city.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/database.h"
#include "database/code/records/world/injury.h"
#include "database/code/records/world/language.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_names.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/clubs/stadium_change.h"
#include "database/code/files/starting_data.h"
#include "database/code/files/starting_data_operations.h"
#include "database/code/records/clubs/team.h"
#include "tqos/platform/files.h"
#include "tqos/properties/symbol.h"
#include "tqos/tests/file_test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

namespace {

// A person whose names, birthday and contract team a test sets.
class LISTED_PERSON : public PERSON {
public:
    // The argument is ignored: whatever first name is asked for, the answer is the one the test
    // has set.
    PERSON_FIRST_NAME* get_first_name(int32_t) const override { return first; }
    PERSON_SECOND_NAME* get_second_name() const override { return second; }
    PERSON_COMMON_NAME* get_common_name() const override { return common; }
    const TQ_DATE& get_date_of_birth() const override { return birth; }
    TEAM_BASE* get_contract_team() const override { return team; }

    PERSON_FIRST_NAME* first = nullptr;
    PERSON_SECOND_NAME* second = nullptr;
    // Stays null for both people of the fixture, so a search that asks for a common name finds
    // neither of them.
    PERSON_COMMON_NAME* common = nullptr;
    TQ_DATE birth;
    // Null is a person without a team, which a search can ask for with an empty team text.
    TEAM_BASE* team = nullptr;
};

// A STRING views UTF-16, while the expected problems and the trace messages are byte strings.
std::string utf8(const STRING& text)
{
    return utf16_to_utf8(std::u16string(text.view()));
}

// Takes the month as people write it and passes it on counted from 0: calendar_date(5, 3, 1980)
// calls set_date(5, 2, 1980, 0) for 5 March 1980.
TQ_SHORT_DATE calendar_date(int32_t day, int32_t month, int32_t year)
{
    TQ_SHORT_DATE date;
    date.set_date(day, month - 1, year, 0);
    return date;
}

// A small world: two clubs with a first team each (ids 100 and 101), two
// nations (200, 201), two stadiums (300, 301) in cities of nations 200 and
// 776, two competitions (400 and the old "UEFA Cup" 1301396), injury 69,
// English (8, current) and French (10), and two people called Ann Smith:
// 900 plays for Rovers and was born on 5 March 1980, 901 has no team.
class CHANGE_FILES : public ::testing::Test {
public:
    // Besides the framework, tests call this in mid-run after delete_tables to get a fresh world.
    // It therefore has to work again on the same object and set back whatever the tables do not
    // hold, such as rovers_team and the next unique id.
    void SetUp() override
    {
        // The tables alone: starting the database would register the picture
        // tags for the whole test program.
        database.create_tables();
        // add_club stores a team here only while the pointer is null. On a second run it would
        // still point into the deleted world and the new team would not be taken, so it is cleared
        // before the first club is added.
        rovers_team = nullptr;
        // Rovers has to come first, because the first team made becomes rovers_team.
        rovers = add_club(100, "Rovers", "ROV");
        united = add_club(101, "United Football Club", "United");
        freedonia = add_nation(200, "Freedonia", "FRE");
        sylvania = add_nation(201, "Sylvania", "SYL");
        CITY* home_city = add_record(database.get_city_table(), new CITY, 600);
        home_city->set_name("Fredville");
        home_city->set_nation(freedonia);
        // New Ground is put in this city, whose nation 776 makes its stadiums keep their names
        // under a name change. Big Park lies in Freedonia.
        CITY* fixed_city = add_record(database.get_city_table(), new CITY, 601);
        fixed_city->set_nation(add_nation(776, "Fixed", "FIX"));
        park = add_record(database.get_stadium_table(), new STADIUM, 300);
        park->set_name("Big Park");
        park->set_city(home_city);
        ground = add_record(database.get_stadium_table(), new STADIUM, 301);
        ground->set_name("New Ground");
        ground->set_city(fixed_city);
        // United's team gets no stadium. The ground share reads Rovers' old ground from here, and
        // the boost test needs one team with a stadium and one without.
        rovers_team->get_stadium_reference().set(park);
        league = add_record(database.get_comp_table(), new COMP, 400);
        league->set_name("Premier League", 0);
        // The record's name is not "UEFA Cup", so finding it by that old name shows that the text
        // leads to the id 1301396 and not to a matching name.
        add_record(database.get_comp_table(), new COMP, 1301396)->set_name("Euro Two", 0);
        concussion = add_record(database.get_injury_table(), new INJURY, 69);
        english = add_language(8);
        french = add_language(10);
        // Name changes take effect for the current language, and an empty or unknown language text
        // on a line counts as this one.
        database.set_current_language(english);
        ann = add_person(900, rovers_team, calendar_date(5, 3, 1980));
        other_ann = add_person(901, nullptr, calendar_date(1, 1, 1990));
        // The first record a command makes gets id 1000. Tests also read this counter to see that
        // a line made nothing.
        database.set_next_unique_id(1000);
    }

    template <typename T>
    T* add_record(DATABASE_TABLE<T>* table, T* record, int32_t unique_id)
    {
        // The id has to be there before the append, or the table's find() would not know the
        // record by it.
        record->set_unique_id(unique_id);
        table->append_record(record);
        return record;
    }
    CLUB* add_club(int32_t unique_id, const char* name, const char* short_name)
    {
        CLUB* club = add_record(database.get_club_table(), new CLUB, unique_id);
        club->name = name;
        club->short_name = short_name;
        TEAM* team = new TEAM;
        team->set_container(club);
        team->team_type = 0;
        team->name = name;
        // Club and team share one id in their separate tables, which is why a name change for id
        // 100 without a kind word reaches both. TEAM_BASE is spelled out because the table and the
        // pointer would otherwise give two different types for T.
        add_record<TEAM_BASE>(database.get_team_table(), team, unique_id);
        if (!rovers_team)
            rovers_team = team;
        return club;
    }
    NATION* add_nation(int32_t unique_id, const char* name, const char* short_name)
    {
        NATION* nation = add_record(database.get_nation_table(), new NATION, unique_id);
        nation->name = name;
        nation->short_name = short_name;
        return nation;
    }
    LANGUAGE* add_language(int32_t unique_id)
    {
        LANGUAGE* language = add_record(database.get_language_table(), new LANGUAGE, unique_id);
        // The name follows from the id, so the id must be set before this call: language 10 is
        // then found as "french".
        language->set_english_name();
        return language;
    }
    LISTED_PERSON* add_person(int32_t unique_id, TEAM_BASE* team, const TQ_SHORT_DATE& birth)
    {
        auto* person = new LISTED_PERSON;
        // Both people get name records with the same words, filed under the person's own id, so a
        // search by name alone fits either of them and just the team or the birthday decides.
        person->first = new PERSON_FIRST_NAME(STRING("Ann"), 0, nullptr);
        add_record<PERSON_NAME>(database.get_first_name_table(), person->first, unique_id);
        person->second = new PERSON_SECOND_NAME(STRING("Smith"), 0, nullptr);
        add_record<PERSON_NAME>(database.get_second_name_table(), person->second, unique_id);
        person->team = team;
        person->birth.assign(birth);
        add_record<PERSON>(database.get_person_table(), person, unique_id);
        return person;
    }

    // One edit-mode line; the problem found, "" for none.
    std::string edit(const char16_t* line) { return problem_text(parse_edit_line(database, STRING(line), 1)); }
    // The counterpart for the restricted files. RETAIN_PLAYERS runs through here, while edit
    // answers "no command word" for it.
    std::string ddt(const char16_t* line) { return problem_text(parse_ddt_line(database, STRING(line), 1)); }
    // Null becomes "", which covers a line that ran as well as one passed over quietly, such as a
    // comment or a line with an unknown team. Tests therefore check the records besides the text.
    static std::string problem_text(const char* problem) { return problem ? problem : ""; }

    // One sum over the tables that commands fill, so a single zero shows that a line made nothing
    // in any of them. Manager records and position weightings are not counted here and need checks
    // of their own.
    int32_t starting_record_count() const
    {
        return database.get_starting_loan_table()->get_count() + database.get_starting_injury_table()->get_count()
            + database.get_starting_future_transfer_table()->get_count()
            + database.get_starting_club_debt_table()->get_count() + database.get_starting_ban_table()->get_count()
            + database.get_starting_average_points_table()->get_count()
            + database.get_starting_international_friendly_table()->get_count()
            + database.get_stadium_change_table()->get_count();
    }

    // Holds the records. The pointers below lead into it and go stale with delete_tables, until
    // SetUp sets them again.
    DATABASE database;
    TEAM* rovers_team = nullptr;
    CLUB* rovers = nullptr;
    CLUB* united = nullptr;
    NATION* freedonia = nullptr;
    NATION* sylvania = nullptr;
    STADIUM* park = nullptr;
    STADIUM* ground = nullptr;
    COMP* league = nullptr;
    INJURY* concussion = nullptr;
    LANGUAGE* english = nullptr;
    LANGUAGE* french = nullptr;
    LISTED_PERSON* ann = nullptr;
    LISTED_PERSON* other_ann = nullptr;
};

// [SECTION] Keywords

struct KEYWORD_CASE {
    const char16_t* line;
    // Chooses the keyword table: true for that of the restricted files, false for that of the edit
    // files.
    bool restricted;
    // 0 when no keyword of the chosen table is found in the line's first word.
    int32_t command;
    // The kind of record that a name or gender change is limited to. It is -1 without a kind word,
    // since 0 is a kind of its own, AWARD.
    int32_t name_type;
};

TEST(CHANGE_FILE_LINE_PARSER, matches_keywords_in_table_order)
{
    // A keyword is looked for inside the quoted word, not compared with the whole of it, so a
    // longer keyword must be tried before a shorter one that it holds. LONG_NAME_CHANGE also holds
    // NAME_CHANGE: tried in the wrong order it would answer 23 instead of 27.
    const KEYWORD_CASE cases[] = {
        { u"\"MATCH_BAN\"", false, 33, -1 }, // not BAN, which it holds
        { u"\"BAN\"", false, 8, -1 },
        { u"\"SHORT_NAME_CHANGE_STADIUM\"", false, 28, 21 },
        { u"\"LONG_NAME_CHANGE\"", false, 27, -1 },
        { u"\"NAME_CHANGE\"", false, 23, -1 },
        { u"\"NAME_CHANGE_CLUB\"", false, 23, 3 },
        { u"\"GENDER_CHANGE_AWARD\"", false, 24, 0 },
        { u"\"AVERAGE_POINTS_3\"", false, 30, -1 },
        { u"\"XLOANX\"", false, 2, -1 },            // a keyword inside a longer word
        { u"\"loan\"", false, 0, -1 },              // case counts
        { u"\"LOAN\"", true, 0, -1 },               // the restricted files know three
        { u"\"RETAIN_PLAYERS\"", false, 0, -1 },    // known only to them
        { u"\"RETAIN_PLAYERS\"", true, 12, -1 },
        { u"\"RETAIN_NATION_PLAYERS\"", true, 16, -1 },
        { u"\"SET_INTERNATIONAL_PLAYER\"", true, 35, -1 },
    };
    DATABASE database;
    for (const KEYWORD_CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << utf8(STRING(c.line)));
        CHANGE_FILE_LINE_PARSER parser(database, 1, c.restricted);
        // Parsing succeeds for the lines without a known keyword too; the miss shows in command 0,
        // not in the parser's answer.
        ASSERT_TRUE(parse_with(STRING(c.line), parser));
        EXPECT_EQ(parser.get_command(), c.command);
        EXPECT_EQ(parser.get_name_type(), c.name_type);
    }
}

TEST(CHANGE_FILE_LOOKUPS, injury_names_follow_their_ids)
{
    // The lookup counts case: "COLD" is 1, "cold" is a miss. A miss, the empty text included,
    // answers -1.
    const std::pair<const char*, int32_t> cases[] = {
        { "COLD", 1 }, { "BROKEN_HAND", 50 }, { "SPRAINED_WRIST", 51 }, { "DAMAGED_ELBOW", 53 },
        { "CONCUSSION", 69 }, { "BROKEN_JAW", 75 }, { "FRACTURED_SKULL", 76 }, { "ARTHRITIS", 77 },
        { "cold", -1 }, { "", -1 },
    };
    for (const auto& [name, id] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(injury_id_of_name(STRING(name)), id);
    }
}

TEST(CHANGE_FILE_LOOKUPS, compare_ids_answers_the_signed_difference)
{
    // The ids are passed by pointer, as a sort's comparison takes them, and the answer is the
    // difference itself and not just its sign: 100 against -100 gives 200.
    const int32_t cases[][3] = {
        { 5, 3, 2 },
        { 3, 5, -2 },
        { -1, -1, 0 },
        { 100, -100, 200 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(compare_ids(&c[0], &c[1]), c[2]) << c[0] << " - " << c[1];
}

// [SECTION] Lookups

TEST_F(CHANGE_FILES, finds_records_by_text)
{
    // "ROV" is the short name of the club alone, as the fixture gives the team none, so the search
    // reaches the team through its club. An id works as well, and after "100-" the rest of the
    // text is not compared, so "Whatever Town" does no harm.
    EXPECT_EQ(find_team_by_text(database, STRING("ROV")), rovers_team);
    EXPECT_EQ(find_team_by_text(database, STRING("Rovers")), rovers_team);
    EXPECT_EQ(find_team_by_text(database, STRING("100")), rovers_team);
    EXPECT_EQ(find_team_by_text(database, STRING("100-Whatever Town")), rovers_team);
    EXPECT_EQ(find_team_by_text(database, STRING("rovers")), nullptr);
    EXPECT_EQ(find_nation_by_text(database, STRING("SYL")), sylvania);
    EXPECT_EQ(find_nation_by_text(database, STRING("200")), freedonia);
    EXPECT_EQ(find_comp_by_text(database, STRING("UEFA Cup")), database.get_comp_table()->find(1301396));
    EXPECT_EQ(find_comp_by_text(database, STRING("400")), league);
    EXPECT_EQ(find_stadium_by_text(database, STRING("301")), ground);
    // Languages are found whatever the case of the letters, unlike teams, where "rovers" misses.
    // An empty text names no language here; treating it as the current one is left to the name
    // changes.
    EXPECT_EQ(find_language_by_text(database, STRING("french")), french);
    EXPECT_EQ(find_language_by_text(database, STRING("")), nullptr);
    EXPECT_EQ(lender_of_text(STRING("The BANK")), 1);
    EXPECT_EQ(lender_of_text(STRING("Chairman")), 2);
    // A lender that is not recognised counts as the bank, 1, and is not a failure.
    EXPECT_EQ(lender_of_text(STRING("uncle")), 1);

    const STRING rovers_text("Rovers");
    const STRING no_team;
    const STRING birthday("1/1/1990");
    // Team and birthday are optional, and a null pointer leaves them out of the search. Both Ann
    // Smiths then fit, and the answer is the one added first, 900.
    EXPECT_EQ(find_person_by_names(database, STRING("Ann"), STRING(), STRING("Smith"), nullptr, nullptr), ann);
    EXPECT_EQ(find_person_by_names(database, STRING("Ann"), STRING(), STRING("Smith"), &rovers_text, nullptr), ann);
    // An empty team text is not the same as a null pointer: it asks for a person without a team
    // and so finds 901.
    EXPECT_EQ(find_person_by_names(database, STRING("Ann"), STRING(), STRING("Smith"), &no_team, nullptr), other_ann);
    EXPECT_EQ(find_person_by_names(database, STRING("Ann"), STRING(), STRING("Smith"), nullptr, &birthday), other_ann);
    EXPECT_EQ(find_person_by_names(database, STRING("Ann"), STRING("A"), STRING("Smith"), nullptr, nullptr), nullptr);
}

// [SECTION] Commands

TEST_F(CHANGE_FILES, starting_data_commands_make_records_with_fresh_ids)
{
    // The fields are the person's first, common and second name and team, then the borrowing team,
    // then day, month and year of the start and of the end. A surplus field at the end, here
    // "extra", is no problem.
    EXPECT_EQ(edit(u"\"LOAN\" Ann \"\" Smith Rovers \"United Football Club\" 1 8 2004 31 5 2005 extra"), "");
    ASSERT_EQ(database.get_starting_loan_table()->get_count(), 1);
    const STARTING_LOAN* loan = database.get_starting_loan_table()->get(0);
    EXPECT_EQ(loan->person.get(), ann);
    EXPECT_EQ(loan->loan_team.get(), database.get_team_table()->find(101));
    EXPECT_EQ(loan->start_date, calendar_date(1, 8, 2004));
    EXPECT_EQ(loan->end_date, calendar_date(31, 5, 2005));
    // The line holds no number for a fee, and the record says so with -1 rather than 0, which
    // would be a loan for free.
    EXPECT_EQ(loan->loan_fee, -1);

    // FUTURE_ and then PERMANENT_ are taken off the word, which leaves CONCUSSION, injury 69. The
    // prefixes become the two marks, and the severity is kept with its sign.
    EXPECT_EQ(edit(u"\"INJURY\" Ann \"\" Smith Rovers FUTURE_PERMANENT_CONCUSSION -3"), "");
    ASSERT_EQ(database.get_starting_injury_table()->get_count(), 1);
    const STARTING_INJURY* injury = database.get_starting_injury_table()->get(0);
    EXPECT_EQ(injury->injury.get(), concussion);
    EXPECT_EQ(injury->is_future, 1);
    EXPECT_EQ(injury->is_permanent, 1);
    EXPECT_EQ(injury->severity, -3);

    // Every new record has an id of its own, found through its table.
    EXPECT_EQ(loan->get_unique_id(), 1000);
    EXPECT_EQ(injury->get_unique_id(), 1001);
    // Each record made took one id, 1000 for the loan and 1001 for the injury, so the counter
    // stands at 1002.
    EXPECT_EQ(database.get_next_unique_id(), 1002);
    EXPECT_EQ(database.get_starting_injury_table()->find(1001), injury);
}

// One command line and what it must change; `check` runs on the fixture.
struct COMMAND_CASE {
    const char16_t* line;
    // The fixture comes as an argument and is read when the check runs, because each case has a
    // world of its own and pointers taken while the list was built would be stale.
    std::function<void(CHANGE_FILES&)> check;
};

TEST_F(CHANGE_FILES, commands_change_their_records)
{
    // These look the table up at the moment of the check. The tables are deleted and made again
    // between cases, so a table pointer captured here would not last.
    const auto bans = [](CHANGE_FILES& f) { return f.database.get_starting_ban_table(); };
    const auto debts = [](CHANGE_FILES& f) { return f.database.get_starting_club_debt_table(); };
    const auto changes = [](CHANGE_FILES& f) { return f.database.get_stadium_change_table(); };
    const COMMAND_CASE cases[] = {
        { u"\"INJURY\" Ann \"\" Smith Rovers PERMANENT_FUTURE_CONCUSSION 5",
            [](CHANGE_FILES& f) {
                ASSERT_EQ(f.database.get_starting_injury_table()->get_count(), 1);
                // With the prefixes the other way round the injury's name is not recognised and
                // the reference stays null, yet the record is made and still marked as future.
                EXPECT_EQ(f.database.get_starting_injury_table()->get(0)->injury.get(), nullptr);
                EXPECT_EQ(f.database.get_starting_injury_table()->get(0)->is_future, 1);
            } },
        { u"\"INJURY\" Ann \"\" Smith \"\" COLD",
            [](CHANGE_FILES& f) {
                ASSERT_EQ(f.database.get_starting_injury_table()->get_count(), 1);
                // The empty team text picks the Ann Smith without a team, 901, and not the first
                // one found.
                EXPECT_EQ(f.database.get_starting_injury_table()->get(0)->person.get(), f.other_ann);
                // A plain injury may end with its name. With the PERMANENT_ prefix the number
                // after it is required: the bad lines hold PERMANENT_COLD without one, and there
                // the answer is "fields are missing".
                EXPECT_EQ(f.database.get_starting_injury_table()->get(0)->is_permanent, 0);
            } },
        { u"\"MATCH_BAN\" FRIENDLY Ann \"\" Smith Rovers 3",
            [&](CHANGE_FILES& f) {
                ASSERT_EQ(bans(f)->get_count(), 1);
                // The kind word becomes a number: FRIENDLY is 255, CONTINENTAL 4 and GLOBAL 0. The
                // words count case, so "global" makes no ban at all, though no problem is told
                // either.
                EXPECT_EQ(bans(f)->get(0)->ban_kind, 255);
                EXPECT_EQ(bans(f)->get(0)->matches, 3);
            } },
        { u"\"MATCH_BAN\" CONTINENTAL Ann \"\" Smith Rovers 2",
            [&](CHANGE_FILES& f) { EXPECT_EQ(bans(f)->get(0)->ban_kind, 4); } },
        { u"\"BAN\" GLOBAL Ann \"\" Smith Rovers 30/6/05",
            [&](CHANGE_FILES& f) {
                ASSERT_EQ(bans(f)->get_count(), 1);
                EXPECT_EQ(bans(f)->get(0)->ban_kind, 0);
                // The two-digit year 05 is read as 2005.
                EXPECT_EQ(bans(f)->get(0)->date, calendar_date(30, 6, 2005));
                // This ban runs to a date and the line gives no number of matches, so the field
                // holds 255.
                EXPECT_EQ(bans(f)->get(0)->matches, 255);
            } },
        { u"\"BAN\" global Ann \"\" Smith Rovers 30/6/05", [&](CHANGE_FILES& f) { EXPECT_EQ(bans(f)->get_count(), 0); } },
        { u"\"CLUB_DEBT\" \"£1,200\" Rovers 12 \"Chairman loan\"",
            [&](CHANGE_FILES& f) {
                // The three debt lines after this one are passed over without a problem: 0 months,
                // an amount that is no number, and 99999999999, which is more than a signed 32-bit
                // number can hold (2147483647).
                ASSERT_EQ(debts(f)->get_count(), 1);
                // The pound sign and the thousands comma are dropped, so "£1,200" is 1200.
                EXPECT_EQ(debts(f)->get(0)->amount, 1200);
                EXPECT_EQ(debts(f)->get(0)->months, 12);
                // "Chairman loan" holds the lender's word and need not equal it; 2 is the
                // chairman.
                EXPECT_EQ(debts(f)->get(0)->lender, 2);
            } },
        { u"\"CLUB_DEBT\" 1200 Rovers 0 bank", [&](CHANGE_FILES& f) { EXPECT_EQ(debts(f)->get_count(), 0); } },
        { u"\"CLUB_DEBT\" none Rovers 5 bank", [&](CHANGE_FILES& f) { EXPECT_EQ(debts(f)->get_count(), 0); } },
        { u"\"CLUB_DEBT\" 99999999999 Rovers 5 bank", [&](CHANGE_FILES& f) { EXPECT_EQ(debts(f)->get_count(), 0); } },
        { u"\"FUTURE_TRANSFER\" Ann \"\" Smith Rovers United 1 7 2005 500000 2000 3",
            [](CHANGE_FILES& f) {
                ASSERT_EQ(f.database.get_starting_future_transfer_table()->get_count(), 1);
                const STARTING_FUTURE_TRANSFER* transfer = f.database.get_starting_future_transfer_table()->get(0);
                // The receiving team is found by its club's short name, United. After the date
                // come fee, wage and length of contract, in that order.
                EXPECT_EQ(transfer->transfer_date, calendar_date(1, 7, 2005));
                EXPECT_EQ(transfer->fee, 500000);
                EXPECT_EQ(transfer->wage, 2000);
                EXPECT_EQ(transfer->contract_length, 3);
            } },
        { u"\"STADIUM_MOVE\" Rovers \"Big Park\" \"New Ground\" 1.8.2006",
            [&](CHANGE_FILES& f) {
                ASSERT_EQ(changes(f)->get_count(), 1);
                const STADIUM_CHANGE* change = changes(f)->get(0);
                EXPECT_EQ(change->get_team(), f.rovers_team);
                EXPECT_EQ(change->get_old_stadium(), f.park);
                EXPECT_EQ(change->get_new_stadium(), f.ground);
                // Dots part a date as well as slashes do: 1.8.2006 is 1 August 2006.
                EXPECT_EQ(change->get_start_date(), calendar_date(1, 8, 2006));
                // A move is change type 1 and uses the old and new stadium. The alternative
                // stadium is the field for a ground share and stays empty here.
                EXPECT_EQ(change->get_change_type(), 1);
                EXPECT_EQ(change->get_alternative_stadium(), nullptr);
            } },
        { u"\"GROUND_SHARE\" Rovers \"New Ground\" 1/8/2006",
            [&](CHANGE_FILES& f) {
                ASSERT_EQ(changes(f)->get_count(), 1);
                const STADIUM_CHANGE* change = changes(f)->get(0);
                // The line does not name the ground being left; it comes from the team's own
                // stadium reference, Big Park.
                EXPECT_EQ(change->get_old_stadium(), f.park);
                // The shared ground is the alternative stadium, not the new one, because the team
                // does not move there for good.
                EXPECT_EQ(change->get_new_stadium(), nullptr);
                EXPECT_EQ(change->get_alternative_stadium(), f.ground);
                // The start is 1 January 2000 whatever the line says: its own date, 1/8/2006, is
                // not used as the start.
                EXPECT_EQ(change->get_start_date(), calendar_date(1, 1, 2000));
                // -1 means that the change brings no new capacity.
                EXPECT_EQ(change->get_new_capacity(), -1);
            } },
        { u"\"STADIUM_CAPACITY_CHANGE\" 300 1/8/2006 1000", [&](CHANGE_FILES& f) { EXPECT_EQ(changes(f)->get_count(), 0); } },
        { u"\"STADIUM_CAPACITY_CHANGE\" 300 1/8/2006 100000", [&](CHANGE_FILES& f) { EXPECT_EQ(changes(f)->get_count(), 0); } },
        { u"\"STADIUM_CAPACITY_CHANGE\" 300 1/8/2006 99999",
            [&](CHANGE_FILES& f) {
                // The two lines before this one mark the limits: 1000 and 100000 are both refused
                // without a problem, while 99999 is still taken.
                ASSERT_EQ(changes(f)->get_count(), 1);
                // A capacity change belongs to the stadium alone; the line names no team, so the
                // reference is null.
                EXPECT_EQ(changes(f)->get(0)->get_team(), nullptr);
                EXPECT_EQ(changes(f)->get(0)->get_new_capacity(), 99999);
                EXPECT_EQ(changes(f)->get(0)->get_change_type(), 2);
            } },
        { u"\"INTERNATIONAL_FRIENDLY\" 9/2/05 Freedonia SYL nowhere",
            [](CHANGE_FILES& f) {
                ASSERT_EQ(f.database.get_starting_international_friendly_table()->get_count(), 1);
                const STARTING_INTERNATIONAL_FRIENDLY* friendly =
                    f.database.get_starting_international_friendly_table()->get(0);
                // Nations are found by name or by short name, here one of each.
                EXPECT_EQ(friendly->home_nation.get(), f.freedonia);
                EXPECT_EQ(friendly->away_nation.get(), f.sylvania);
                // A stadium that is not found does not stop the friendly; it is made with an empty
                // stadium reference.
                EXPECT_EQ(friendly->stadium.get(), nullptr);
            } },
        { u"\"AVERAGE_POINTS_3\" ignored 100 400 50 30 60 31 70 32",
            [](CHANGE_FILES& f) {
                ASSERT_EQ(f.database.get_starting_average_points_table()->get_count(), 1);
                const STARTING_AVERAGE_POINTS* points = f.database.get_starting_average_points_table()->get(0);
                // The digit that ends the keyword is the number of seasons, and a pair of points
                // and games follows for each: 50 30, 60 31, 70 32. Seasons count from 0, so index
                // 2 is the third pair, 70 and 32. The first field, "ignored", has no effect.
                EXPECT_EQ(points->get_season_count_of_games(), 3);
                EXPECT_EQ(points->get_points(2), 70);
                EXPECT_EQ(points->get_games(2), 32);
                EXPECT_EQ(points->competition_id, 400);
            } },
        { u"\"RANDOMISE_TEAM\" Rovers", [](CHANGE_FILES& f) { EXPECT_EQ(f.rovers->flags, 0x40); } },
        // A squad of no actual players: only the club's mark changes.
        { u"\"FAKE_TEAM\" Rovers",
            [](CHANGE_FILES& f) {
                EXPECT_EQ(f.rovers->flags, 0x20);
                // The counter has not moved, so no new records were made for the team.
                EXPECT_EQ(f.database.get_next_unique_id(), 1000);
            } },
        { u"\"FAKE_NATIONAL_TEAM\" 201 yes", [](CHANGE_FILES& f) { EXPECT_EQ(f.sylvania->flags & 0x02, 0x02); } },
        { u"\"PLAY_COMPETITION\" 400", [](CHANGE_FILES& f) { EXPECT_EQ(f.database.get_play_competition_id(), 400); } },
        { u"\"WEIGHTING\" \"D RL\" \"Long Shots\" 7",
            [](CHANGE_FILES& f) {
                // One position text can name several positions: "D RL" sets 2 and 4, and 3 between
                // them gets no block. The space matters, as DRL among the bad lines is not
                // recognised. "Long Shots" is slot 29 of the block.
                for (int8_t position : { 2, 4 }) {
                    ASSERT_NE(f.database.get_position_weightings().get_block(position), nullptr);
                    EXPECT_EQ(f.database.get_position_weightings().get_block(position)->values[29], 7);
                }
                EXPECT_EQ(f.database.get_position_weightings().get_block(3), nullptr);
            } },
        { u"\"STADIUM_CHANGE_FOR_COMP\" Rovers 400 \"New Ground\"",
            [](CHANGE_FILES& f) {
                ASSERT_EQ(f.rovers->alternative_stadiums.get_count(), 1);
                EXPECT_EQ(f.rovers->alternative_stadiums.get(0)->stadium.get(), f.ground);
                // The entry's value carries the id of the competition for which the club plays at
                // the other stadium.
                EXPECT_EQ(f.rovers->alternative_stadiums.get(0)->value, 400);
            } },
        { u"\"STADIUM_CHANGE_FOR_MATCH\" Rovers United 300",
            [](CHANGE_FILES& f) {
                // A change for a match is filed with both clubs, and each entry names the other
                // club as the opponent.
                ASSERT_EQ(f.united->alternative_stadiums.get_count(), 1);
                EXPECT_EQ(f.united->alternative_stadiums.get(0)->club.get(), f.rovers);
                EXPECT_EQ(f.rovers->alternative_stadiums.get(0)->club.get(), f.united);
            } },
        { u"\"DOMESTIC_MANAGER_RECORD\" Ann \"\" Smith FRE 1/1/1990 \"101-United Football Club\" 200 4 2",
            [](CHANGE_FILES& f) {
                ASSERT_EQ(f.database.get_starting_manager_hof_record_table()->get_count(), 1);
                const STARTING_MANAGER_HOF_RECORD* record = f.database.get_starting_manager_hof_record_table()->get(0);
                EXPECT_EQ(record->person.get(), f.other_ann) << "the birthday decides";
                // The field "101-United Football Club" serves twice: the number finds the team,
                // and the text after the dash is kept as the name.
                EXPECT_TRUE(record->team_name == "United Football Club");
                EXPECT_EQ(record->team.get(), f.database.get_team_table()->find(101));
                // Both references lead to Freedonia but come from different fields: the
                // nationality from FRE, the nation of the record from 200.
                EXPECT_EQ(record->nationality.get(), f.freedonia);
                EXPECT_EQ(record->nation.get(), f.freedonia);
                EXPECT_EQ(record->first_count, 4);
                EXPECT_EQ(record->second_count, 2);
                EXPECT_EQ(record->get_unique_id(), 1000);
            } },
        { u"\"INTERNATIONAL_MANAGER_RECORD\" Bob \"\" Jones SYL 1/1/1960 \"\" Sylvania 1 0",
            [](CHANGE_FILES& f) {
                ASSERT_EQ(f.database.get_starting_manager_hof_record_table()->get_count(), 1);
                const STARTING_MANAGER_HOF_RECORD* record = f.database.get_starting_manager_hof_record_table()->get(0);
                // Nobody is called Bob Jones, and the record is made all the same, without a
                // person. An unknown nation does stop it: the line with Atlantis, two cases
                // further on, makes none.
                EXPECT_EQ(record->person.get(), nullptr);
                EXPECT_EQ(record->level, 2);
                EXPECT_TRUE(record->team_name == "Sylvania");
            } },
        { u"\"CONTINENTAL_MANAGER_RECORD\" Bob \"\" Jones SYL 1/1/1960 \"\" Sylvania 1 0",
            [](CHANGE_FILES& f) { EXPECT_EQ(f.database.get_starting_manager_hof_record_table()->get_count(), 0); } },
        { u"\"DOMESTIC_MANAGER_RECORD\" Bob \"\" Jones SYL 1/1/1960 Rovers Atlantis 1 0",
            [](CHANGE_FILES& f) { EXPECT_EQ(f.database.get_starting_manager_hof_record_table()->get_count(), 0); } },
        { u"\"FUTURE_REGEN\" Carl \"\" Young 2/2/1979 FRE Rovers",
            [](CHANGE_FILES& f) {
                // The year of birth chooses the list. 2 February 1979 goes here, while the next
                // case, born on 2 February 1978, goes among the older ones.
                EXPECT_EQ(f.freedonia->future_regens.get_count(), 1);
                EXPECT_EQ(f.freedonia->older_future_regens.get_count(), 0);
            } },
        { u"\"FUTURE_REGEN\" Carl \"\" Young 2/2/1978 FRE Rovers",
            [](CHANGE_FILES& f) { EXPECT_EQ(f.freedonia->older_future_regens.get_count(), 1); } },
        { u"\"CANNOT_FLY\" Ann \"\" Smith Rovers", [](CHANGE_FILES& f) { EXPECT_EQ(f.starting_record_count(), 0); } },
    };
    for (const COMMAND_CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << utf8(STRING(c.line)));
        // Each case gets a fresh world, so ids start at 1000 again and the flags of earlier cases
        // are gone. Without this a check such as "one ban in the table" would depend on the cases
        // before it.
        database.delete_tables();
        SetUp();
        // No problem is expected even from lines that make nothing; whether something changed is
        // for the check alone to say.
        EXPECT_EQ(edit(c.line), "");
        c.check(*this);
    }
}

TEST_F(CHANGE_FILES, restricted_commands_mark_what_is_retained)
{
    EXPECT_EQ(ddt(u"\"RETAIN_PLAYERS\" Rovers"), "");
    EXPECT_EQ(ddt(u"\"RETAIN_NATION_PLAYERS\" FRE"), "");
    EXPECT_EQ(ddt(u"\"SET_INTERNATIONAL_PLAYER\" 12345 \"Someone Else\""), "");
    // The mark for retained players is a different bit in the club's flags, 0x08, from the one in
    // the nation's, 0x01.
    EXPECT_EQ(rovers->flags, 0x08);
    EXPECT_EQ(freedonia->flags, 0x01);
    ASSERT_EQ(database.get_always_keep_ids().get_count(), 1);
    // The id is taken as it stands: no person 12345 exists in the fixture, and the name after it
    // is not compared with anything.
    EXPECT_EQ(database.get_always_keep_ids().get(0), 12345);
    // The same line in an edit file names no command.
    EXPECT_EQ(edit(u"\"RETAIN_PLAYERS\" United"), "no command word");
    EXPECT_EQ(united->flags, 0);
}

TEST_F(CHANGE_FILES, name_changes_follow_kind_and_language)
{
    // Without a kind word: the club, its team and the nation of the id.
    add_nation(100, "Nation Hundred", "NH");
    EXPECT_EQ(edit(u"\"NAME_CHANGE\" 100 \"Athletic Rovers\" \"\""), "");
    EXPECT_TRUE(rovers->get_name() == "Athletic Rovers");
    // The plain keyword sets the long and the short name together and cuts the six-letter name
    // from the same text, "Athlet" from "Athletic Rovers".
    EXPECT_TRUE(rovers->get_short_name() == "Athletic Rovers");
    EXPECT_TRUE(rovers->six_letter_name == "Athlet");
    EXPECT_TRUE(rovers_team->name == "Athletic Rovers");
    EXPECT_TRUE(rovers_team->short_name.is_empty()) << "an empty team name stays empty";
    EXPECT_TRUE(database.get_nation_table()->find(100)->get_name() == "Athletic Rovers");
    // The ids of renamed records are noted in one list per kind, so the club and the nation of id
    // 100 must each appear in their own.
    EXPECT_FALSE(database.id_list_lacks_club(rovers));
    EXPECT_FALSE(database.id_list_lacks_nation(database.get_nation_table()->find(100)));

    // Another language than the current one changes nothing; an unknown one
    // counts as the current one.
    EXPECT_EQ(edit(u"\"LONG_NAME_CHANGE_CLUB\" 101 \"Les Unis\" French"), "");
    EXPECT_TRUE(united->get_name() == "United Football Club");
    EXPECT_EQ(edit(u"\"SHORT_NAME_CHANGE_CLUB\" 101 \"Utd\" Klingon"), "");
    EXPECT_TRUE(united->get_short_name() == "Utd");
    // The SHORT_ form touches the short name alone, and the long one must still be the fixture's.
    EXPECT_TRUE(united->get_name() == "United Football Club");

    // A competition only when no club, nation or team has the id.
    EXPECT_EQ(edit(u"\"NAME_CHANGE\" 400 \"Top League\" ENGLISH"), "");
    EXPECT_TRUE(league->get_name() == "Top League");
    EXPECT_FALSE(database.id_list_lacks_comp(league));
    // Stadiums of nation 776 keep their names; a city takes the change then.
    EXPECT_EQ(edit(u"\"NAME_CHANGE_STADIUM\" 301 \"Other Name\" \"\""), "");
    EXPECT_TRUE(ground->get_name() == "New Ground");
    EXPECT_EQ(edit(u"\"NAME_CHANGE_CITY\" 600 \"Freetown\" \"\""), "");
    EXPECT_TRUE(database.get_city_table()->find(600)->get_name() == "Freetown");

    // A gender change carries a number in the place of the name. Without LONG_ or SHORT_ it
    // applies to both names.
    EXPECT_EQ(edit(u"\"GENDER_CHANGE_CLUB\" 101 2 \"\""), "");
    EXPECT_EQ(united->get_name_gender(), 2);
    EXPECT_EQ(united->get_short_name_gender(), 2);
}

// [SECTION] Bad lines

TEST_F(CHANGE_FILES, bad_lines_change_nothing)
{
    const std::u16string long_name(20000, u'x');
    // One field of 20000 letters: the line has to end quietly, with no record made and no problem
    // told.
    const std::u16string overlong = u"\"LOAN\" " + long_name + u" \"\" Smith Rovers United 1 8 2004 31 5 2005";
    struct BAD_CASE {
        std::u16string line;
        // A line that is broken in form gets a text here. An empty text means that the line is
        // passed over in silence, as comments are and also a loan to the unknown team Nobody.
        const char* problem;
    };
    const BAD_CASE cases[] = {
        { u"LOAN Ann \"\" Smith Rovers United 1 8 2004 31 5 2005", "" }, // a comment: no quote first
        { u"", "" },
        { u" \"LOAN\" Ann", "" },
        { u"\"TRANSFER_FEE\" 1 2", "no command word" },
        { u"\"\"", "no command word" },
        { u"\"LOAN\" Ann \"\" Smith Rovers United 1 8 2004 31 5", "fields are missing" },
        { u"\"LOAN\" \"Ann \"\" Smith Rovers United 1 8 2004 31 5 2005", "a double quote is not closed" },
        { u"\"LOAN", "a double quote is not closed" },
        { u"\"INJURY\" Ann \"\" Smith Rovers PERMANENT_COLD", "fields are missing" },
        { overlong, "" },
        { u"\"LOAN\" Ann \"\" Smith Rovers Nobody 1 8 2004 31 5 2005", "" },
        { u"\"FUTURE_TRANSFER\" Ann \"\" Smith Rovers United day month year 5 5 5", "a date is not valid" },
        { u"\"LOAN\" Ann \"\" Smith Rovers United 1 8 2004 31 May 2005", "a date is not valid" },
        { u"\"STADIUM_CAPACITY_CHANGE\" 300 soon 5000", "" },
        { u"\"AVERAGE_POINTS_2\" x 100 nowhere 1 2 3 4", "" },
        { u"\"WEIGHTING\" DRL Pace 5", "the position is not recognised" },
        { u"\"WEIGHTING\" GK pace 5", "the attribute is not recognised" },
        { u"\"SWAP_TEAMS\" Rovers United", "the teams could not be swapped: one of the clubs may be extinct or invalid" },
    };
    for (const BAD_CASE& c : cases) {
        // Cut to 60 characters, or the overlong line would flood the output.
        SCOPED_TRACE(testing::Message() << utf8(STRING(c.line.c_str()).left(60)));
        EXPECT_EQ(edit(c.line.c_str()), c.problem);
        // Unlike the command cases, these share one world without a rebuild, so anything a line
        // leaves behind would fail the checks from there on.
        EXPECT_EQ(starting_record_count(), 0);
        EXPECT_EQ(rovers->flags, 0);
        // Not even an id may be used up: a line that fails on a late field, such as the end date,
        // must not have taken one yet.
        EXPECT_EQ(database.get_next_unique_id(), 1000);
        // One weighting line has a good position and a bad attribute. It must not leave an empty
        // block behind.
        EXPECT_EQ(database.get_position_weightings().get_block(0), nullptr);
    }
}

// [SECTION] Files and folders

std::string utf16_file(const std::u16string& text)
{
    // FF FE is the byte order mark of little-endian UTF-16. Each unit then follows with its low
    // byte first, so "A" (0x0041) is written as 41 00.
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) {
        bytes += char(unit & 0xFF);
        bytes += char(unit >> 8);
    }
    return bytes;
}

TEST_F(CHANGE_FILES, reads_8_bit_and_utf16_files_alike)
{
    const std::string text = "comment line\r\n"
                             "\"CLUB_DEBT\" 5000 Rovers 6 bank\r\n"
                             "\r\n"
                             "\"LOAN\" Ann\n"
                             "\"CLUB_DEBT\" 7000 United 6 \"Big Bank\"";
    // Widening byte by byte gives the right text only because it is plain ASCII.
    const std::u16string wide(text.begin(), text.end());
    SCRATCH_FOLDER scratch;
    scratch.write("plain.edt", text);
    scratch.write("wide.edt", utf16_file(wide));
    FOLDER folder = scratch.folder();
    for (const char* name : { "plain", "wide" }) {
        SCOPED_TRACE(name);
        database.delete_tables();
        SetUp();
        CHANGE_FILE_REPORT report;
        EXPECT_TRUE(read_edit_file(database, STRING(name), SYMBOL(".edt"), folder, &report));
        ASSERT_EQ(database.get_starting_club_debt_table()->get_count(), 2);
        EXPECT_EQ(database.get_starting_club_debt_table()->get(0)->amount, 5000);
        EXPECT_EQ(database.get_starting_club_debt_table()->get(1)->amount, 7000);
        // The LOAN with missing fields is a problem and not a command run, so two debts make 2.
        // Reading goes on after it, as the debt on the last line shows.
        EXPECT_EQ(report.commands_run, 2);
        ASSERT_EQ(report.get_count(), 1);
        EXPECT_EQ(utf8(report.get_problem(0)), std::string(name) + ".edt, line 4: fields are missing");
    }
    // A missing file answers false, and a null report is allowed.
    EXPECT_FALSE(read_edit_file(database, STRING("missing"), SYMBOL(".edt"), folder, nullptr));
}

TEST_F(CHANGE_FILES, walks_folders_in_name_order_without_following_links)
{
    SCRATCH_FOLDER scratch;
    scratch.make_folder("a_sub");
    scratch.make_folder("b_sub/deeper");
    // Each file sets a different capacity, so the order of the records afterwards tells the order
    // in which the files were read.
    scratch.write("b.edt", "\"STADIUM_CAPACITY_CHANGE\" 300 1/1/2006 2002\r\n");
    scratch.write("C.edt", "\"STADIUM_CAPACITY_CHANGE\" 300 1/1/2006 2003\r\n");
    scratch.write("a_sub/x.edt", "\"STADIUM_CAPACITY_CHANGE\" 300 1/1/2006 2004\r\n");
    scratch.write("b_sub/deeper/y.edt", "\"STADIUM_CAPACITY_CHANGE\" 300 1/1/2006 2005\r\n");
    scratch.write("b_sub/z.edt", "\"STADIUM_CAPACITY_CHANGE\" 300 1/1/2006 2006\r\n");
    // Has another extension than the one asked for; its 2999 would show up in the list if it were
    // read.
    scratch.write("ignored.lnc", "\"STADIUM_CAPACITY_CHANGE\" 300 1/1/2006 2999\r\n");
    // A link back to the top: following it would never end.
    std::filesystem::create_directory_symlink(scratch.native(""), scratch.native("b_sub/loop"));
    FOLDER folder = scratch.folder();
    read_edit_files(database, folder, SYMBOL(".edt"));
    std::vector<int32_t> capacities;
    for (int32_t index = 0; index < database.get_stadium_change_table()->get_count(); ++index)
        capacities.push_back(database.get_stadium_change_table()->get(index)->get_new_capacity());
    // A folder's own files come first, by name without regard to case (b before C), then its
    // subfolders by name, each treated the same way. So z.edt in b_sub (2006) comes before y.edt
    // one level deeper (2005).
    EXPECT_EQ(capacities, (std::vector<int32_t> { 2002, 2003, 2004, 2006, 2005 }));
}

TEST_F(CHANGE_FILES, language_change_files_apply_once_per_load)
{
    SCRATCH_FOLDER scratch;
    // The debt line works in any language and so counts how often the files were run. The name
    // line takes effect only while French is the current language.
    scratch.write("names.lnc", "\"CLUB_DEBT\" 5000 Rovers 6 bank\r\n"
                               "\"NAME_CHANGE_CLUB\" 101 \"Les Unis\" French\r\n");
    FOLDER folder = scratch.folder();
    const auto debt_count = [&] { return database.get_starting_club_debt_table()->get_count(); };

    database.add_name_change_id(DATABASE::CLUB_NAMES, 555);
    EXPECT_TRUE(apply_language_change_files(database, folder));
    EXPECT_EQ(debt_count(), 1);
    EXPECT_EQ(database.get_name_change_ids(DATABASE::CLUB_NAMES).get_count(), 0) << "emptied before reading";

    EXPECT_FALSE(apply_language_change_files(database, folder)) << "the same language selected again";
    EXPECT_EQ(debt_count(), 1);

    database.set_current_language(french);
    // French has not been applied yet, so the files run a second time, which brings the debts to
    // 2, and now the name line counts.
    EXPECT_TRUE(apply_language_change_files(database, folder));
    EXPECT_TRUE(united->get_name() == "Les Unis");
    database.set_current_language(english);
    // English is still remembered although French came in between: the languages already applied
    // are kept, not just the last one.
    EXPECT_FALSE(apply_language_change_files(database, folder));
    EXPECT_EQ(debt_count(), 2);

    database.forget_applied_language_change_files();
    EXPECT_TRUE(apply_language_change_files(database, folder)) << "the languages were loaded again";
    EXPECT_EQ(debt_count(), 3);

    database.set_current_language(nullptr);
    // With no current language there is nothing to apply, and the answer is false.
    EXPECT_FALSE(apply_language_change_files(database, folder));
}

// A folder of change files that cannot be listed is no folder without
// them: nothing of the tree is read (a file read before the folder's
// listing failed would leave the database with part of the changes), the
// folder is named with the system's reason, and the answer is false; the
// language's files, read with no report, leave a load warning that says so.
TEST_F(CHANGE_FILES, a_folder_that_cannot_be_listed_reads_no_change_file_and_is_named)
{
    SCRATCH_FOLDER scratch;
    scratch.make_folder("b_sub");
    for (const char* kind : { "edt", "lnc" }) {
        // The top folder's file comes before those of b_sub in the walk. If files were read while
        // the folders were still being listed, its change would already stand when b_sub fails.
        scratch.write(std::string("a.") + kind, "\"STADIUM_CAPACITY_CHANGE\" 300 1/1/2006 2002\r\n");
        scratch.write(std::string("b_sub/z.") + kind, "\"STADIUM_CAPACITY_CHANGE\" 300 1/1/2006 2006\r\n");
    }
    scratch.write("a.ddt", "\"NOT_A_COMMAND\"\r\n");
    // The fault is set by the folder's last name alone, while the message gives the whole path.
    const std::string top = std::filesystem::path(scratch.path).filename().string();
    struct CASE {
        const char* what;
        // The folder whose listing fails, and its path.
        std::string faulted;
        std::string path;
        // Reads with the report, or with none when null; false as a
        // failure is told.
        std::function<bool(FOLDER&, CHANGE_FILE_REPORT*)> read;
        // False for the language's files, which take no report: their failure is looked for among
        // the load warnings instead.
        bool with_report;
    };
    const CASE cases[] = {
        { "the top folder of .edt files", top, scratch.path,
            [&](FOLDER& folder, CHANGE_FILE_REPORT* report) {
                return read_edit_files(database, folder, SYMBOL(".edt"), report);
            },
            true },
        { "a subfolder of .edt files, listed after the top folder's files", "b_sub", scratch.path + "/b_sub",
            [&](FOLDER& folder, CHANGE_FILE_REPORT* report) {
                return read_edit_files(database, folder, SYMBOL(".edt"), report);
            },
            true },
        { "the folder of .ddt files", top, scratch.path,
            [&](FOLDER& folder, CHANGE_FILE_REPORT* report) { return import_ddt_files(database, folder, report); },
            true },
        { "a subfolder of the language's files, with no report", "b_sub", scratch.path + "/b_sub",
            [&](FOLDER& folder, CHANGE_FILE_REPORT*) {
                // A language that has been applied once is skipped, and the faulty folder would
                // then not be listed at all.
                database.forget_applied_language_change_files();
                (void)apply_language_change_files(database, folder);
                // Here a warning left behind is the failure, which gives this reader the same
                // answer as the others: false when the folder was not read.
                return database.get_load_warnings().empty();
            },
            false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // The world is not rebuilt between these cases, and the second reading at the end of a
        // case may add changes, so counts are compared with those taken here and not with zero.
        const int32_t changes_before = database.get_stadium_change_table()->get_count();
        const size_t warnings_before = database.get_load_warnings().size();
        CHANGE_FILE_REPORT report;
        FOLDER folder = scratch.folder();
        set_platform_file_fault(c.faulted, PLATFORM_FILE_FAULT::LIST, EIO);
        const bool read = c.read(folder, &report);
        // The fault is taken back before the first check, since a failing ASSERT leaves the test
        // at once and would keep it set for later tests. The second reading below needs it gone as
        // well.
        set_platform_file_fault("", PLATFORM_FILE_FAULT::OPEN, 0);
        EXPECT_FALSE(read);
        EXPECT_EQ(database.get_stadium_change_table()->get_count(), changes_before) << "nothing read";
        const std::string said = "the folder " + c.path
            + " could not be listed: the device reported an input or output error";
        if (c.with_report) {
            ASSERT_EQ(report.get_count(), 1);
            EXPECT_EQ(utf8(report.get_problem(0)), said);
        } else {
            // Exactly one warning is added, and it wraps the same sentence that a report would
            // have held.
            ASSERT_EQ(database.get_load_warnings().size(), warnings_before + 1);
            EXPECT_EQ(utf8(database.get_load_warnings().back()),
                "The language's change files were not read: " + said + ".");
        }
        // Listed, the same tree is read.
        if (c.with_report) {
            // A report of its own, as the first one already holds the problem.
            CHANGE_FILE_REPORT again;
            EXPECT_TRUE(c.read(folder, &again));
        }
    }
}

// [SECTION] Sales, swaps, boosts, renames and colours

// An actual player whose names, birthday, contract team and linked club a
// test sets.
class LISTED_PLAYER : public ACTUAL_PLAYER {
public:
    PERSON_FIRST_NAME* get_first_name(int32_t) const override { return first; }
    PERSON_SECOND_NAME* get_second_name() const override { return second; }
    PERSON_COMMON_NAME* get_common_name() const override { return nullptr; }
    const TQ_DATE& get_date_of_birth() const override { return birth; }
    TEAM_BASE* get_contract_team() const override { return team; }
    CLUB* get_linked_club() const override { return linked; }

    PERSON_FIRST_NAME* first = nullptr;
    PERSON_SECOND_NAME* second = nullptr;
    TQ_DATE birth;
    TEAM_BASE* team = nullptr;
    // The club that a share of his next sale may go to. A line that names another club makes no
    // share.
    CLUB* linked = nullptr;
};

TEST_F(CHANGE_FILES, a_sale_share_goes_to_the_holding_club_for_shares_from_1_to_79)
{
    auto* bob = new LISTED_PLAYER;
    bob->first = new PERSON_FIRST_NAME(STRING("Bob"), 0, nullptr);
    add_record<PERSON_NAME>(database.get_first_name_table(), bob->first, 950);
    bob->second = new PERSON_SECOND_NAME(STRING("Kerr"), 0, nullptr);
    add_record<PERSON_NAME>(database.get_second_name_table(), bob->second, 951);
    bob->birth.assign(calendar_date(2, 2, 1985));
    bob->team = rovers_team;
    bob->linked = united;
    // The person's id differs from those of his name records, 950 and 951, so finding 952 in the
    // share shows that the person's own id was stored.
    add_record<PERSON>(database.get_person_table(), bob, 952);
    struct CASE {
        const char16_t* line;
        bool creates;
    };
    const CASE cases[] = {
        { u"\"SELL_ON_PERCENTAGE\" Bob \"\" Kerr 2/2/1985 \"United Football Club\" 79", true },
        { u"\"SELL_ON_PERCENTAGE\" Bob \"\" Kerr 2/2/1985 \"United Football Club\" 1", true },
        { u"\"SELL_ON_PERCENTAGE\" Bob \"\" Kerr 2/2/1985 \"United Football Club\" 80", false },
        { u"\"SELL_ON_PERCENTAGE\" Bob \"\" Kerr 2/2/1985 \"United Football Club\" 0", false },
        // The share is a signed byte: 300 is 44.
        { u"\"SELL_ON_PERCENTAGE\" Bob \"\" Kerr 2/2/1985 \"United Football Club\" 300", true },
        { u"\"SELL_ON_PERCENTAGE\" Bob \"\" Kerr 2/2/1985 Rovers 20", false },  // not his linked club
        { u"\"SELL_ON_PERCENTAGE\" Ann \"\" Smith 5/3/1980 Rovers 20", false }, // not an actual person
        { u"\"SELL_ON_PERCENTAGE\" Bob \"\" Kerr 2/2/1985 Nobody 20", false },
    };
    for (const CASE& test : cases) {
        SCOPED_TRACE(utf8(STRING(test.line)));
        // Deletes the share made by the case before, so that the count below speaks of the current
        // line alone.
        rovers->transfer_infos.clear(/*delete_elements=*/true, /*free_memory=*/true);
        EXPECT_EQ(edit(test.line), "");
        ASSERT_EQ(rovers->transfer_infos.get_count(), test.creates ? 1 : 0);
        // The share is filed with Rovers, where he is under contract, and points to United as the
        // club that gets the money; United's own list stays empty.
        EXPECT_EQ(united->transfer_infos.get_count(), 0);
        if (rovers->transfer_infos.get_count() == 1) {
            // The list holds transfer infos of several classes through one base, so the cast also
            // checks that the right class was made.
            auto* share = dynamic_cast<NEXT_SALE_PERCENTAGE_INFO*>(rovers->transfer_infos.get(0));
            ASSERT_NE(share, nullptr);
            EXPECT_EQ(share->person_id, 952);
            EXPECT_EQ(share->get_club(), united);
            EXPECT_EQ(share->marker, 'O');
        }
    }
}

TEST_F(CHANGE_FILES, swapping_teams_exchanges_nations_divisions_and_status)
{
    // The table answers with a TEAM_BASE. The cast holds because add_club made this record as a
    // TEAM.
    TEAM* united_team = static_cast<TEAM*>(database.get_team_table()->find(101));
    COMP* old_league = add_record(database.get_comp_table(), new COMP, 401);
    rovers->set_nation(freedonia);
    united->set_nation(sylvania);
    rovers_team->get_division_reference().set(league);
    united_team->get_division_reference().set(old_league);
    // Only Rovers gets a last division and another division. United's stay null, so the test also
    // shows that an empty reference is carried across and does not leave the old one standing.
    rovers_team->get_last_division_reference().set(old_league);
    rovers_team->get_other_division_reference().set(league);
    rovers_team->last_position = 3;
    united_team->last_position = 17;
    rovers->professional_status = 1;
    united->professional_status = 3;

    // The two clubs differ in each value compared below, so copying one side over the other
    // instead of exchanging them would be noticed.
    EXPECT_EQ(edit(u"\"SWAP_TEAMS\" Rovers \"United Football Club\""), "");
    EXPECT_EQ(rovers->get_nation(), sylvania);
    EXPECT_EQ(united->get_nation(), freedonia);
    EXPECT_EQ(rovers_team->get_division_reference().get(), old_league);
    EXPECT_EQ(united_team->get_division_reference().get(), league);
    EXPECT_EQ(rovers_team->get_last_division_reference().get(), nullptr);
    EXPECT_EQ(united_team->get_last_division_reference().get(), old_league);
    // The nations differ, so the other divisions move too.
    EXPECT_EQ(rovers_team->get_other_division_reference().get(), nullptr);
    EXPECT_EQ(united_team->get_other_division_reference().get(), league);
    EXPECT_EQ(rovers_team->last_position, 17);
    EXPECT_EQ(united_team->last_position, 3);
    EXPECT_EQ(rovers->professional_status, 3);
    EXPECT_EQ(united->professional_status, 1);

    // Of one nation: the other divisions stay.
    united->set_nation(sylvania);
    // This second swap undoes the first for the positions, so Rovers goes from 17 back to 3, the
    // value that the refused swap at the end must leave alone.
    EXPECT_EQ(edit(u"\"SWAP_TEAMS\" Rovers \"United Football Club\""), "");
    EXPECT_EQ(united_team->get_other_division_reference().get(), league);

    // A club without a nation: a problem and nothing swapped.
    united->set_nation(nullptr);
    EXPECT_EQ(edit(u"\"SWAP_TEAMS\" Rovers \"United Football Club\""),
        "the teams could not be swapped: one of the clubs may be extinct or invalid");
    EXPECT_EQ(rovers->get_nation(), sylvania);
    EXPECT_EQ(rovers_team->last_position, 3);
}

TEST_F(CHANGE_FILES, boosting_a_team_sets_attendance_reputation_and_cash)
{
    // The debt exists before the first boost, so that each case can show whether the cash it gives
    // clears it.
    add_starting_club_debt(database, rovers_team, 500000, 12, STARTING_CLUB_DEBT::LENDER_BANK, 7);
    struct CASE {
        const char16_t* line;
        int32_t average, reputation, balance;
        bool has_finance;
        int32_t debt;
    };
    // The cases run on one world and build on each other: the 25000 and 6000 set by the second
    // must survive the third, whose 0 and -5 change neither. The 10000 of the first is what a club
    // has before any boost, as United shows at the end.
    const CASE cases[] = {
        // cash -1 leaves the money alone; attendance 0 the ground.
        { u"\"BOOST_TEAM\" Rovers -1 0 0", 10000, 0, 0, false, 500000 },
        { u"\"BOOST_TEAM\" Rovers -1 6000 25000", 25000, 6000, 0, false, 500000 },
        // cash 0: a finance with balance 0; the debt stays.
        { u"\"BOOST_TEAM\" Rovers 0 -5 0", 25000, 6000, 0, true, 500000 },
        // cash > 0: the team's debts are cleared.
        { u"\"BOOST_TEAM\" Rovers 2000000 0 0", 25000, 6000, 2000000, true, 0 },
    };
    for (const CASE& test : cases) {
        SCOPED_TRACE(utf8(STRING(test.line)));
        EXPECT_EQ(edit(test.line), "");
        EXPECT_EQ(rovers->average_attendance, test.average);
        EXPECT_EQ(rovers_team->reputation, test.reputation);
        // A finance appears only once a line gives a cash amount of 0 or more; after the two lines
        // with -1 it must still be missing.
        EXPECT_EQ(rovers->get_finance() != nullptr, test.has_finance);
        if (rovers->get_finance()) {
            EXPECT_EQ(rovers->get_finance()->get_balance(), test.balance);
        }
        // Clearing a debt sets its amount to 0 and keeps the record in the table, so get(0) stays
        // valid in the last case.
        EXPECT_EQ(database.get_starting_club_debt_table()->get(0)->amount, test.debt);
    }
    // With an average of 25000 the two limits lie 10000 below and above it.
    EXPECT_EQ(rovers->minimum_attendance, 15000);
    EXPECT_EQ(rovers->maximum_attendance, 35000);
    // The ground follows the attendance: Big Park's capacity and its seats both become 25000.
    EXPECT_EQ(park->get_capacity(), 25000);
    EXPECT_EQ(park->get_seating_capacity(), 25000);
    EXPECT_EQ(database.get_starting_club_debt_table()->get(0)->second_amount, 0);
    // United's team has no stadium: nothing happens.
    EXPECT_EQ(edit(u"\"BOOST_TEAM\" \"United Football Club\" 5 5000 5000"), "");
    EXPECT_EQ(united->average_attendance, 10000);
    EXPECT_EQ(united->get_finance(), nullptr);
}

TEST_F(CHANGE_FILES, renaming_a_player_gives_new_names_and_another_birthday)
{
    // A real actual player and not the listed one, whose overridden getters would go on answering
    // with the test's own fields and hide what the command stores.
    auto* carl = new ACTUAL_PLAYER;
    add_record<PERSON>(database.get_person_table(), carl, 960);
    // Carl shares Ann's name record on purpose of the check below: a command that rewrote the
    // record, instead of giving him another, would rename Ann too.
    carl->set_first_name(static_cast<PERSON_FIRST_NAME*>(ann->first));
    carl->set_date_of_birth(TQ_DATE(40, 1984, 0));
    const int32_t first_names = database.get_first_name_table()->get_count();
    // The new birthday is drawn at random. Fixed seeds make the draw the same in each run, so the
    // check that day 40 has changed cannot fail by chance.
    get_global_random().set_seeds(12345, 67890);

    EXPECT_EQ(edit(u"\"CHANGE_PLAYER_NAME\" 960 Carlos \"\" Smith"), "");
    ASSERT_NE(carl->get_first_name(), nullptr);
    EXPECT_EQ(text_of(carl->get_first_name()->get_name()), u"Carlos");
    EXPECT_EQ(carl->get_common_name(), nullptr);
    EXPECT_EQ(carl->get_second_name(), ann->second) << "an existing name record is reused";
    // Just "Carlos" needed a new record in the table of first names.
    EXPECT_EQ(database.get_first_name_table()->get_count(), first_names + 1);
    EXPECT_NE(carl->get_date_of_birth().get_day_of_year(), 40);
    // Days of the year count from 0, and the new one stays below 365 although 1984 is a leap year;
    // the year itself is kept.
    EXPECT_GE(carl->get_date_of_birth().get_day_of_year(), 0);
    EXPECT_LT(carl->get_date_of_birth().get_day_of_year(), 365);
    EXPECT_EQ(carl->get_date_of_birth().get_year(), 1984);

    // A person who is not an actual person, and an unknown id: nothing.
    EXPECT_EQ(edit(u"\"CHANGE_PLAYER_NAME\" 900 Anna \"\" Smith"), "");
    EXPECT_EQ(text_of(ann->first->get_name()), u"Ann");
    EXPECT_EQ(edit(u"\"CHANGE_PLAYER_NAME\" 12345 Anna \"\" Smith"), "");
    // A refused renaming must not leave an unused name record, so "Anna" was not added by either
    // line.
    EXPECT_EQ(database.get_first_name_table()->get_count(), first_names + 1);
}

TEST_F(CHANGE_FILES, colour_changes_reach_kits_then_competitions)
{
    auto* kit = new TEAM_KIT_FOR_YEAR;
    // United now has one kit, at index 0, so a line that asks for index 1 finds none.
    united->kits.add(kit);
    struct CASE {
        const char16_t* line;
        uint32_t kit_first, kit_second;
        // Becomes 1 once a line has given the kit its colours.
        uint8_t kit_set;
        uint32_t comp_first, comp_second;
    };
    // The fields are the id, the kit's index and two colours of three numbers each. The cases
    // share one world, so the later rows repeat the colours set before them and show that these
    // stay.
    const CASE cases[] = {
        // Club 101 has kit 0 only; index 1 falls through to nothing.
        { u"\"COLOUR_CHANGE\" 101 1 255 0 0 0 0 255", 0, 0, 0, 0, 0 },
        { u"\"COLOUR_CHANGE\" 101 0 255 0 0 0 0 255", 0xFFFF0000, 0xFF0000FF, 1, 0, 0 },
        // Competition 400 (no club or nation has that id).
        { u"\"COLOUR_CHANGE\" 400 0 1 2 3 4 5 6", 0xFFFF0000, 0xFF0000FF, 1, 0xFF010203, 0xFF040506 },
        // -1 names nothing.
        { u"\"COLOUR_CHANGE\" -1 0 9 9 9 9 9 9", 0xFFFF0000, 0xFF0000FF, 1, 0xFF010203, 0xFF040506 },
    };
    for (const CASE& test : cases) {
        SCOPED_TRACE(utf8(STRING(test.line)));
        EXPECT_EQ(edit(test.line), "");
        // A colour word holds alpha, red, green and blue from the highest byte down, with alpha
        // full: 255 0 0 gives 0xFFFF0000, and 1 2 3 gives 0xFF010203.
        EXPECT_EQ(kit->colours.foreground_colour.get_word(), test.kit_first);
        EXPECT_EQ(kit->colours.background_colour.get_word(), test.kit_second);
        // A line gives two colours for three fields, so the outline takes the second one, like the
        // background.
        EXPECT_EQ(kit->colours.outline_colour.get_word(), test.kit_second);
        EXPECT_EQ(kit->colours.set_flag, test.kit_set);
        EXPECT_EQ(league->colours.foreground_colour.get_word(), test.comp_first);
        EXPECT_EQ(league->colours.background_colour.get_word(), test.comp_second);
        EXPECT_EQ(league->colours.outline_colour.get_word(), test.comp_second);
    }
}

} // namespace
