// The contract setters (squad number, the dates of joining, the wages and
// the club contract's terms) and the tidying of a player's contracts.
#include "database/code/records/clubs/club.h"
#include "database/code/rules/contract.h"
#include "database/code/rules/full_contract.h"
#include "database/code/records/people/light_person_kinds.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/national_team.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/setters/contract_setter_list.h"
#include "database/editor/setters/contract_setters.h"
#include "database/editor/tests/player_setter_test_support.h"
#include "tqos/text/date.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The setters share one signature, so a table row can hold any of them as plain data and one loop
// can call them all.
constexpr FIELD_SETTER SQUAD_NUMBER = &set_player_squad_number;
constexpr FIELD_SETTER CLUB_JOINED_DATE = &set_person_club_joined_date;
constexpr FIELD_SETTER NATION_JOINED_DATE = &set_person_nation_joined_date;
constexpr FIELD_SETTER OPTION_BYTE = &set_person_club_contract_option_byte;
constexpr FIELD_SETTER CLUB_WAGE = &set_person_club_wage;
constexpr FIELD_SETTER NATIONAL_WAGE = &set_person_national_wage;
constexpr FIELD_SETTER FUTI = &set_person_club_contract_futi;
constexpr FIELD_SETTER MIRE = &set_person_club_contract_mire;

// The day comes before the year. The third argument is the time, which the "other time" rows vary
// while day and year stay equal.
TQ_DATE date_of(int16_t day_of_year, uint16_t year, uint8_t time)
{
    return TQ_DATE(day_of_year, year, time);
}

// Two clubs with a team each and a nation with a national team. The
// player plays for club X and the nation; his full contract with X holds
// squad number 7, wage 1000, squad status 3, full time and a type-0 clause
// of 250000; his contract with the nation a wage of 500.
struct CONTRACT_WORLD {
    // The fields are written directly and not through the setters, so a new world starts with an
    // empty history and an unmodified editor. The tables rely on this when they expect exact step
    // counts. The checks are EXPECT and not ASSERT because ASSERT returns from the function, which
    // a constructor does not allow.
    CONTRACT_WORLD()
    {
        club_x = add_club_with_team(300, team_x);
        club_y = add_club_with_team(301, team_y);
        nation = world.add_nation(900);
        national_team = world.add_record<NATIONAL_TEAM>(RECORD_TYPE_TEAM, 901);
        // The link is made from both ends: the team names its nation, then the nation lists the
        // team.
        national_team->set_container(nation);
        EXPECT_TRUE(nation->append_team(national_team));

        player = add_player_with_playing_data(world, 1);
        player->set_club_team(team_x);
        player->set_national_team(national_team);
        player->set_date_joined_club(date_of(100, 2001, 0));
        player->set_date_joined_national_team(date_of(50, 2003, 0));
        club_contract = add_full_contract(*player, club_x);
        club_contract->squad_number = 7;
        club_contract->weekly_wage = 1000;
        club_contract->set_squad_status(3);
        EXPECT_TRUE(club_contract->add_clause(0, 250000));
        national_contract = add_full_contract(*player, nation);
        national_contract->weekly_wage = 500;
    }

    // Returns the club and hands the team back through the reference. The team's id is the club's
    // plus 1000, so club 300 gets team 1300.
    CLUB* add_club_with_team(int32_t unique_id, TEAM*& team)
    {
        CLUB* club = world.add_club(unique_id);
        team = world.add_team(club, unique_id + 1000);
        return club;
    }

    // Static, so that a test can also give a contract to a person other than the world's player.
    // The new contract is handed to the person; the returned pointer is only for reading and
    // changing it in the test, and must not be used once the contract is removed.
    static FULL_CONTRACT* add_full_contract(ACTUAL_PERSON& person, TEAM_CONTAINER* employer)
    {
        auto* contract = new FULL_CONTRACT;
        contract->set_team_container(employer);
        EXPECT_TRUE(person.add_owned_entry(contract));
        return contract;
    }

    // A null person stands for the world's player. A setter can therefore not be tried on a null
    // record through this helper; the test that does so calls the setter directly.
    bool set(FIELD_SETTER setter, TYPED_VALUE value, PERSON* person = nullptr)
    {
        return call_setter(world, setter, person ? person : player, std::move(value));
    }

    int32_t step_count() const { return world.editor.get_history()->get_step_count(); }

    // The pointers below are plain views of records made in this world and of contracts handed to
    // its player; this struct frees none of them itself.
    EDITOR_WORLD world;
    CLUB* club_x = nullptr;
    CLUB* club_y = nullptr;
    TEAM* team_x = nullptr;
    TEAM* team_y = nullptr;
    NATION* nation = nullptr;
    NATIONAL_TEAM* national_team = nullptr;
    ACTUAL_PLAYER* player = nullptr;
    FULL_CONTRACT* club_contract = nullptr;
    FULL_CONTRACT* national_contract = nullptr;
};

// A date as one number, year * 1000 + day, for the tables.
int64_t date_number(const TQ_DATE& date)
{
    // Day 200 of 2004 gives 2004200. A day of the year stays below 1000, so two different dates
    // never share a number. The time is left out: in the "other time" rows only the step count
    // tells whether the setter saw a change.
    return int64_t(date.get_year()) * 1000 + date.get_day_of_year();
}

// Counting the clauses, and not just reading an amount, shows a second type-0 clause added where
// the first should have been changed.
int64_t type_0_clause_count(const FULL_CONTRACT& contract)
{
    int64_t count = 0;
    for (int32_t i = 0; i < contract.get_clause_count(); ++i)
        count += contract.get_clause(i)->clause_type == 0 ? 1 : 0;
    return count;
}

} // namespace

// Each row runs a setter on a new world, then checks the answer, the field, the steps and the
// modified flag, and last undo and redo. Answer and steps are separate facts: an unchanged squad
// number answers true and an unchanged wage answers false, yet neither records a step.
TEST(CONTRACT_SETTERS, each_setter_writes_its_field_records_its_steps_and_undoes)
{
    using READ = int64_t (*)(const CONTRACT_WORLD&);
    // These lambdas capture nothing, so they convert to plain function pointers and fit in the
    // table.
    const READ squad_number = [](const CONTRACT_WORLD& w) -> int64_t { return w.club_contract->squad_number; };
    const READ club_wage = [](const CONTRACT_WORLD& w) -> int64_t { return w.club_contract->weekly_wage; };
    const READ national_wage = [](const CONTRACT_WORLD& w) -> int64_t { return w.national_contract->weekly_wage; };
    // The cast reads the byte as signed, so the row that stores -1 finds -1 and not 255, whatever
    // the sign of the field's own type.
    const READ squad_status = [](const CONTRACT_WORLD& w) -> int64_t { return int8_t(w.club_contract->squad_status); };
    const READ employment = [](const CONTRACT_WORLD& w) -> int64_t { return w.club_contract->employment; };
    // The amount of the type-0 clause times 10 plus how many there are.
    const READ clause = [](const CONTRACT_WORLD& w) -> int64_t {
        // One number checks both facts: one clause of 500000 reads 5000001, a duplicate would end
        // in 2, and no clause at all reads 0.
        return int64_t(type_0_clause_amount(*w.club_contract)) * 10 + type_0_clause_count(*w.club_contract);
    };
    const READ club_date = [](const CONTRACT_WORLD& w) { return date_number(w.player->get_date_joined_club()); };
    const READ nation_date
        = [](const CONTRACT_WORLD& w) { return date_number(w.player->get_date_joined_national_team()); };

    struct CASE {
        const char* what;
        FIELD_SETTER setter;
        TYPED_VALUE value;
        READ read;
        bool answer;
        // What read returns after the call, in that reader's own form: 2004200 for a date, 5000001
        // for a clause.
        int64_t stored;
        int32_t steps;
    };
    // The rows show where the setters differ. Squad number 0 is stored as -1. The option byte
    // records a step even when it stores the 3 already there. An amount of 0 or less takes the
    // type-0 clause away instead of storing the amount, and a date that differs only in its time
    // counts as unchanged.
    const CASE cases[] = {
        { "squad number", SQUAD_NUMBER, int32_t(9), squad_number, true, 9, 1 },
        { "squad number unchanged", SQUAD_NUMBER, int32_t(7), squad_number, true, 7, 0 },
        { "squad number 0 is none", SQUAD_NUMBER, int32_t(0), squad_number, true, -1, 1 },
        { "club wage", CLUB_WAGE, int64_t(2000), club_wage, true, 2000, 1 },
        { "club wage unchanged", CLUB_WAGE, int64_t(1000), club_wage, false, 1000, 0 },
        { "club wage at the top", CLUB_WAGE, int64_t(2000000000), club_wage, true, 2000000000, 1 },
        { "national wage", NATIONAL_WAGE, int64_t(750), national_wage, true, 750, 1 },
        { "national wage unchanged", NATIONAL_WAGE, int64_t(500), national_wage, false, 500, 0 },
        { "option byte", OPTION_BYTE, int32_t(-1), squad_status, true, -1, 1 },
        { "option byte unchanged still records", OPTION_BYTE, int32_t(3), squad_status, true, 3, 1 },
        { "futi cleared", FUTI, false, employment, true, 0, 1 },
        { "futi unchanged", FUTI, true, employment, false, 1, 0 },
        { "mire raised", MIRE, int64_t(500000), clause, true, 5000001, 1 },
        { "mire unchanged", MIRE, int64_t(250000), clause, true, 2500001, 0 },
        { "mire 0 removes the clause", MIRE, int64_t(0), clause, true, 0, 1 },
        { "mire below 0 removes the clause", MIRE, int64_t(-5), clause, true, 0, 1 },
        { "club joined date", CLUB_JOINED_DATE, date_of(200, 2004, 0), club_date, true, 2004200, 1 },
        { "club joined date, other time", CLUB_JOINED_DATE, date_of(100, 2001, 15), club_date, true, 2001100, 0 },
        { "nation joined date", NATION_JOINED_DATE, date_of(10, 2005, 0), nation_date, true, 2005010, 1 },
        { "nation joined date, other time", NATION_JOINED_DATE, date_of(50, 2003, 9), nation_date, true, 2003050, 0 },
    };
    for (const CASE& test : cases) {
        SCOPED_TRACE(test.what);
        // A new world for each row keeps the step counts and the fields free of what earlier rows
        // did.
        CONTRACT_WORLD w;
        // Read before the setter runs, because this is the value that undo has to bring back.
        const int64_t before = test.read(w);

        EXPECT_EQ(w.set(test.setter, test.value), test.answer);
        EXPECT_EQ(test.read(w), test.stored);
        EXPECT_EQ(w.step_count(), test.steps);
        // The modified flag follows the recorded steps and not the answer: a setter that answers
        // true without a change leaves it down.
        EXPECT_EQ(w.world.editor.is_modified(), test.steps > 0);
        // With no step in the history undo would answer false, and the ASSERT below would end the
        // whole test with the remaining rows unrun.
        if (test.steps == 0)
            continue;
        // The edit names the person, also for the fields that lie in one of his contracts.
        EXPECT_EQ(w.world.editor.get_history()->get_edit(0)->get_record_type(), RECORD_TYPE_PERSON);
        ASSERT_TRUE(w.world.editor.undo());
        EXPECT_EQ(test.read(w), before);
        ASSERT_TRUE(w.world.editor.redo());
        EXPECT_EQ(test.read(w), test.stored);
    }
}

// Each row breaks one link between the player and the contract a setter needs, and leaves the
// others whole. The club setters need both his club and a contract with it, the wage of the nation
// both his national team and a contract with the nation.
TEST(CONTRACT_SETTERS, a_missing_club_nation_contract_or_full_contract_answers_false_and_nothing_is_recorded)
{
    struct CASE {
        const char* what;
        void (*arrange)(CONTRACT_WORLD&);
        FIELD_SETTER setter;
    };
    // Only the team is taken away; the contract with club X stays, so finding a contract is not
    // enough for a setter to succeed.
    const auto no_club = [](CONTRACT_WORLD& w) { w.player->set_club_team(nullptr); };
    const auto no_club_contract = [](CONTRACT_WORLD& w) { w.player->remove_contract(w.club_contract); };
    const auto no_nation = [](CONTRACT_WORLD& w) { w.player->set_national_team(nullptr); };
    const auto no_national_contract = [](CONTRACT_WORLD& w) { w.player->remove_contract(w.national_contract); };
    // A loan from club X in place of the full contract.
    const auto loan_contract = [](CONTRACT_WORLD& w) {
        // The full contract goes first, so the loan is his only contract with club X. The refusal
        // then comes from the kind of contract and not from the lack of one.
        w.player->remove_contract(w.club_contract);
        CONTRACT* loan = create_contract(CONTRACT::TYPE_LOAN);
        loan->set_team_container(w.club_x);
        EXPECT_TRUE(w.player->add_owned_entry(loan));
    };
    // 0 differs from what every field holds (squad number 0 is none).
    const CASE cases[] = {
        { "squad number without club", no_club, SQUAD_NUMBER },
        { "squad number without contract with the club", no_club_contract, SQUAD_NUMBER },
        { "club wage without club", no_club, CLUB_WAGE },
        { "club wage without contract", no_club_contract, CLUB_WAGE },
        { "option byte without contract", no_club_contract, OPTION_BYTE },
        { "national wage without national team", no_nation, NATIONAL_WAGE },
        { "national wage without contract", no_national_contract, NATIONAL_WAGE },
        { "futi of a loan", loan_contract, FUTI },
        { "mire of a loan", loan_contract, MIRE },
        { "mire without club", no_club, MIRE },
    };
    for (const CASE& test : cases) {
        SCOPED_TRACE(test.what);
        CONTRACT_WORLD w;
        test.arrange(w);
        // The value must differ from the stored one: an unchanged wage also answers false and
        // records nothing, so with an equal value the row would pass even if the missing link went
        // unnoticed.
        EXPECT_FALSE(w.set(test.setter, TYPED_VALUE(int32_t(0))));
        EXPECT_TRUE(nothing_recorded_or_marked(w.world));
    }
}

// The setters are handed records they cannot serve: a person without the needed part, a club and
// null. Each has to check the record itself before it touches a field.
TEST(CONTRACT_SETTERS, a_person_without_the_part_or_a_record_of_another_class_answers_false)
{
    const FIELD_SETTER setters[]
        = { SQUAD_NUMBER, CLUB_JOINED_DATE, NATION_JOINED_DATE, OPTION_BYTE, CLUB_WAGE, NATIONAL_WAGE, FUTI, MIRE };
    for (FIELD_SETTER setter : setters) {
        CONTRACT_WORLD w;
        // A virtual non-player stores no dates of joining and no contracts.
        PERSON* virtual_person = add_person<VIRTUAL_NON_PLAYER>(w.world, 2);
        TYPED_VALUE value(int32_t(4));
        // Called directly, with recording on, because the world's own helper would replace a null
        // person with the player.
        EXPECT_FALSE(setter(w.world.editor, virtual_person, &value, true));
        EXPECT_FALSE(setter(w.world.editor, w.club_x, &value, true));
        EXPECT_FALSE(setter(w.world.editor, nullptr, &value, true));
        EXPECT_TRUE(nothing_recorded_or_marked(w.world));
    }

    // The squad number lives in the player part: a non-player with a club
    // contract has none.
    CONTRACT_WORLD w;
    ACTUAL_NON_PLAYER* coach = add_person<ACTUAL_NON_PLAYER>(w.world, 3);
    // The coach gets a club and a full contract with it, so the same search that serves a player
    // succeeds for him. The wage set below proves that, which leaves the missing player part as
    // the reason for the refused squad number.
    coach->set_club_team(w.team_x);
    CONTRACT_WORLD::add_full_contract(*coach, w.club_x);
    EXPECT_FALSE(w.set(SQUAD_NUMBER, TYPED_VALUE(int32_t(4)), coach));
    EXPECT_TRUE(w.set(CLUB_WAGE, TYPED_VALUE(int64_t(4)), coach));
}

// A stored byte below -1 is an encoded number: -5 reads as 3 and -2 as 0, both being -stored - 2.
// The setter compares the number read, not the byte, while undo has to restore the byte itself.
TEST(CONTRACT_SETTERS, the_squad_number_is_compared_decoded_and_undone_to_the_stored_byte)
{
    struct CASE {
        int8_t stored;
        int32_t value;
        int8_t stored_after;
        int32_t steps;
    };
    // In the fourth row -2 reads as squad number 0, but the value 0 asks for none, which is -1.
    // The two differ, so -1 is stored with one step. In the first row the numbers agree and the
    // encoded byte stays as it is.
    const CASE cases[] = {
        { -5, 3, -5, 0 }, // -5 reads as 3
        { -5, 4, 4, 1 },
        { -1, 0, -1, 0 }, // 0 is none, already none
        { -2, 0, -1, 1 }, // -2 reads as 0, a number of its own
        { 12, -1, -1, 1 },
    };
    for (const CASE& test : cases) {
        // The stored byte is widened because a stream prints an int8_t as a character.
        SCOPED_TRACE(testing::Message() << int32_t(test.stored) << " <- " << test.value);
        CONTRACT_WORLD w;
        // Written past the setter, so the encoded byte is in place without a step of its own.
        w.club_contract->squad_number = test.stored;
        EXPECT_TRUE(w.set(SQUAD_NUMBER, TYPED_VALUE(test.value)));
        EXPECT_EQ(w.club_contract->squad_number, test.stored_after);
        EXPECT_EQ(w.step_count(), test.steps);
        if (test.steps == 0)
            continue;
        ASSERT_TRUE(w.world.editor.undo());
        // Undo brings the stored byte back, encoded or not.
        EXPECT_EQ(w.club_contract->squad_number, test.stored);
        ASSERT_TRUE(w.world.editor.redo());
        EXPECT_EQ(w.club_contract->squad_number, test.stored_after);
    }
}

// When the setter had to create the clause, undo must take it away again and not leave one with
// the amount 0.
TEST(CONTRACT_SETTERS, undoing_a_new_type_0_clause_removes_it_again)
{
    CONTRACT_WORLD w;
    // The world's clause of 250000 has to go first, or the setter would change it instead of
    // adding one.
    w.club_contract->remove_clauses(0);
    ASSERT_TRUE(w.club_contract->add_clause(3, 7)); // another type stays put

    // Asking for no clause when there is none succeeds, but changes nothing and so records
    // nothing.
    EXPECT_TRUE(w.set(MIRE, TYPED_VALUE(int64_t(0))));
    EXPECT_TRUE(nothing_recorded_or_marked(w.world));

    ASSERT_TRUE(w.set(MIRE, TYPED_VALUE(int64_t(500000))));
    ASSERT_EQ(w.club_contract->get_clause_count(), 2);
    EXPECT_EQ(type_0_clause_amount(*w.club_contract), 500000);
    ASSERT_TRUE(w.world.editor.undo());
    // An ASSERT, since the next line reads clause 0. That it is of type 3 shows undo removed the
    // added clause and not merely one of the two.
    ASSERT_EQ(w.club_contract->get_clause_count(), 1);
    EXPECT_EQ(w.club_contract->get_clause(0)->clause_type, 3);
}

// Two conditions must hold together: at least two contracts, and the mark on every one. A single
// co-owned contract therefore answers false, as does one unmarked contract among three.
TEST(CONTRACT_SETTERS, a_player_is_co_owned_all_through_only_with_two_contracts_or_more_all_co_owned)
{
    struct CASE {
        std::vector<bool> co_owned;
        bool answer;
    };
    const CASE cases[] = {
        { {}, false },
        { { true }, false },
        { { true, true }, true },
        { { true, false, true }, false },
        { { true, true, true }, true },
    };
    for (const CASE& test : cases) {
        SCOPED_TRACE(testing::Message() << test.co_owned.size() << " contracts");
        // A plain world, because the player of a CONTRACT_WORLD already holds two contracts and
        // the short rows need none or one.
        EDITOR_WORLD world;
        ACTUAL_PLAYER* player = add_person<ACTUAL_PLAYER>(world, 1);
        CLUB* club = world.add_club(2);
        for (bool co_owned : test.co_owned) {
            auto* contract = new FULL_CONTRACT;
            contract->set_team_container(club);
            // Bit 0 of the flags is the co-ownership mark.
            contract->flags = co_owned ? 1 : 0;
            ASSERT_TRUE(player->add_owned_entry(contract));
        }
        EXPECT_EQ(all_contracts_co_owned(player), test.answer);
    }
    EXPECT_FALSE(all_contracts_co_owned(nullptr));

    // A loan is never co-owned.
    EDITOR_WORLD world;
    ACTUAL_PLAYER* player = add_person<ACTUAL_PLAYER>(world, 1);
    auto* full = new FULL_CONTRACT;
    // Two contracts satisfy the count and this one carries the mark; the loan is the one without
    // it.
    full->flags = 1;
    ASSERT_TRUE(player->add_owned_entry(full));
    ASSERT_TRUE(player->add_owned_entry(create_contract(CONTRACT::TYPE_LOAN)));
    EXPECT_FALSE(all_contracts_co_owned(player));
}

// The work goes in two stages. First, of several contracts with the player's own club only the
// last stays. Then, if two or more are left and all are co-owned, those with other clubs go and
// the mark is cleared. With X and Y both co-owned the first stage removes nothing and the second
// leaves X alone, unmarked.
TEST(CONTRACT_SETTERS, keeping_one_contract_with_the_club_keeps_the_last_and_then_settles_co_ownership)
{
    struct CONTRACT_ROW {
        char club; // 'X' the player's club, 'Y' another
        bool co_owned;
    };
    struct CASE {
        const char* what;
        std::vector<CONTRACT_ROW> contracts;
        // For X, Y, X the first X goes, so positions 1 and 2 of the given list remain, in their
        // old order.
        std::vector<int32_t> kept; // positions in the list given
    };
    const CASE cases[] = {
        { "X, Y, X", { { 'X', false }, { 'Y', false }, { 'X', false } }, { 1, 2 } },
        { "X, X, X", { { 'X', false }, { 'X', false }, { 'X', false } }, { 2 } },
        { "Y, Y", { { 'Y', false }, { 'Y', false } }, { 0, 1 } },
        // Then co-ownership: the one with another club goes, the one with
        // his club loses its mark.
        { "X co-owned, Y co-owned", { { 'X', true }, { 'Y', true } }, { 0 } },
        { "one contract: nothing", { { 'Y', true } }, { 0 } },
    };
    for (const CASE& test : cases) {
        SCOPED_TRACE(test.what);
        CONTRACT_WORLD w;
        // Both of the world's contracts go, so the player holds exactly the row's list. He stays
        // in club X's team, which makes 'X' his own club.
        w.player->remove_contract(w.club_contract);
        w.player->remove_contract(w.national_contract);
        std::vector<CONTRACT*> given;
        for (const CONTRACT_ROW& row : test.contracts) {
            FULL_CONTRACT* contract
                = CONTRACT_WORLD::add_full_contract(*w.player, row.club == 'X' ? w.club_x : w.club_y);
            contract->flags = row.co_owned ? 1 : 0;
            given.push_back(contract);
        }
        // A lone contract is left as it was, mark included, so the check for a cleared mark
        // applies only to rows that start with two or more.
        const bool settles = given.size() >= 2;
        keep_one_contract_with_club(w.player);

        // An ASSERT, so that the loop does not ask for contracts past the end of a list that came
        // out too short.
        ASSERT_EQ(size_t(w.player->get_contract_count()), test.kept.size());
        for (size_t i = 0; i < test.kept.size(); ++i) {
            // Compared by address: what stays must be the very contract given, not a copy with
            // equal terms.
            EXPECT_EQ(w.player->get_contract(int32_t(i)), given[size_t(test.kept[i])]);
            if (settles) {
                EXPECT_FALSE(w.player->get_contract(int32_t(i))->get_flags_bit0());
            }
        }
        // The tidying works outside the history: it removes contracts without a step to undo and
        // without marking the editor modified.
        EXPECT_TRUE(nothing_recorded_or_marked(w.world));
    }

    // Without a club nothing is removed.
    CONTRACT_WORLD w;
    w.player->set_club_team(nullptr);
    CONTRACT_WORLD::add_full_contract(*w.player, w.club_x);
    keep_one_contract_with_club(w.player);
    // The world's contracts with X and the nation plus the second one with X make three. With a
    // club set, one of the two with X would have gone.
    EXPECT_EQ(w.player->get_contract_count(), 3);
    // Null must simply be accepted; the test passes if the call returns.
    keep_one_contract_with_club(nullptr);
}
