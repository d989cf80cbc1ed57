// Moving people between clubs and jobs.

#include "database/code/records/clubs/club.h"
#include "database/code/records/people/actual_plr_and_non_plr.h"
#include "database/code/rules/contract.h"
#include "database/code/rules/full_contract.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/database_editor.h"
#include "database/editor/editor_messages.h"
#include "database/editor/setters/person_field_setter_list.h"
#include "database/editor/setters/person_field_setters.h"
#include "database/editor/setters/person_move_setter_list.h"
#include "database/editor/tests/contract_terms_test_support.h"
#include "database/editor/tests/record_operation_test_support.h"
#include "tqos/tests/test_support.h"
#include "database/code/records/people/base_playing_data.h"

#include <gtest/gtest.h>
#include <string>

namespace record_operation_tests {
namespace {

// Moves people between clubs, nations and jobs through the setters and checks that team, squad or
// seat, contract and joining date change together. A move is one history step, so the tests take a
// snapshot first, move, undo once and compare. The snapshots hold values and not contract
// pointers, because a move may replace the contract objects: contracts_of fills a list of
// CONTRACT_STATE, and contract_terms gives the fuller list of terms as text. give_contract_of_kind
// supplies contracts with unusual terms, so that a term lost on the way shows. Refused moves are
// checked to leave no step and no modified mark.
struct CONTRACT_STATE {
    const TEAM_CONTAINER* employer;
    TQ_SHORT_DATE start;
    TQ_SHORT_DATE end;
    int32_t wage;
    uint8_t status;
    uint8_t clauses;
    // Equality covers every field, so a field added to the struct joins the comparison by itself.
    // Employers compare by address: the same club, not an equal one.
    bool operator==(const CONTRACT_STATE&) const = default;
};

// The person must be an actual person, since the result of as_actual_person is used unchecked.
// Clauses enter by their count only, so a changed clause with the same count would not be noticed
// here.
std::vector<CONTRACT_STATE> contracts_of(PERSON* person)
{
    std::vector<CONTRACT_STATE> states;
    ACTUAL_PERSON* actual = person->as_actual_person();
    for (int32_t i = 0; i < actual->get_contract_count(); ++i) {
        const CONTRACT* contract = actual->get_contract(i);
        states.push_back({ contract->get_team_container(), contract->start_date, contract->end_date,
            contract->weekly_wage, contract->transfer_status, contract->get_clause_count() });
    }
    return states;
}

TEST(PERSON_CLUB_MOVE, a_move_between_clubs_undoes_and_redoes_as_one_step_contracts_and_dates_included)
{
    CLUB_WORLD clubs;
    TEAM* from = CLUB_WORLD::first_team(clubs.home);
    TEAM* to = CLUB_WORLD::first_team(clubs.away);
    ACTUAL_PLAYER* player = clubs.add_person(1000, from);
    // The clause makes the count in the snapshot differ from that of a bare contract; an undo that
    // rebuilt the contract without its clauses would then fail the comparison.
    ASSERT_TRUE(dynamic_cast<FULL_CONTRACT*>(player->get_contract(0))->add_clause(0, 5000));
    const auto contracts_before = contracts_of(player);
    const TQ_DATE joined_before = player->get_date_joined_club();
    // Today has to lie after the contract's dates. It ran from day 10 of 2001 to day 20 of 2004;
    // moved on day 100 of 2005 it starts that day, and its old end, now earlier than the start, is
    // dropped.
    clubs.world.database.set_current_date(TQ_DATE(TQ_SHORT_DATE(100, 2005)));

    TYPED_VALUE value = index_value(to);
    ASSERT_TRUE(set_person_club(clubs.editor(), player, &value, true));
    EXPECT_EQ(player->get_club_team(), to);
    EXPECT_FALSE(in_squad(from, player));
    EXPECT_TRUE(in_squad(to, player));
    ASSERT_EQ(player->get_contract_count(), 1);
    const CONTRACT* carried = player->get_contract(0);
    EXPECT_EQ(carried->get_team_container(), clubs.away);
    EXPECT_EQ(carried->start_date, TQ_SHORT_DATE(100, 2005)); // a known start becomes today
    EXPECT_EQ(carried->end_date, TQ_SHORT_DATE()); // ending before the new start: none
    EXPECT_EQ(carried->weekly_wage, 900);
    EXPECT_EQ(TQ_SHORT_DATE(player->get_date_joined_club()), TQ_SHORT_DATE(100, 2005));

    ASSERT_TRUE(clubs.editor().undo());
    // Position -1 is the place before the first step. A move recorded as several steps would stop
    // at 0 or higher after one undo.
    EXPECT_EQ(clubs.history().get_step_position(), -1) << "one undo takes the whole move";
    EXPECT_EQ(player->get_club_team(), from);
    EXPECT_TRUE(in_squad(from, player));
    EXPECT_FALSE(in_squad(to, player));
    EXPECT_EQ(contracts_of(player), contracts_before) << "the clause and the dates come back with the contract";
    // The whole date is compared here, not just its day as after the move, because the undo has to
    // give back exactly the value that was there.
    EXPECT_EQ(player->get_date_joined_club(), joined_before);

    ASSERT_TRUE(clubs.editor().redo());
    EXPECT_EQ(player->get_club_team(), to);
    EXPECT_TRUE(in_squad(to, player));
    // The redo must bring the moved contract in place of the old one. A count of 2 would mean that
    // the old contract was left behind.
    ASSERT_EQ(player->get_contract_count(), 1);
    EXPECT_EQ(player->get_contract(0)->get_team_container(), clubs.away);
}

// In place of the player's contract, one of the kind with the club, whose
// every term is one no contract of the kind is made with.
CONTRACT* give_contract_of_kind(ACTUAL_PLAYER& player, int8_t kind, CLUB& club)
{
    // The list shrinks with each removal, so the first entry is taken until none is left; counting
    // an index upwards would skip entries.
    while (player.get_contract_count() > 0)
        player.remove_contract(player.get_contract(0));
    // The terms set from here on belong to every kind. The casts further down add those that only
    // a full, a loan or a league contract has; a trial has no more than the common ones.
    CONTRACT* contract = create_contract(kind);
    contract->set_person(&player);
    contract->set_team_container(&club);
    contract->weekly_wage = 700;
    contract->start_date = TQ_SHORT_DATE(10, 2001);
    contract->end_date = TQ_SHORT_DATE(20, 2009);
    contract->squad_status = 2;
    // A contract the date setter makes has transfer status 2 and employment 1. Using 3 here and 0
    // below tells a carried contract from one freshly made.
    contract->transfer_status = 3;
    contract->status_score = 12;
    contract->rating_byte = 55;
    contract->contract_flags = 0x40;
    contract->squad_number = 7;
    if (auto* full = dynamic_cast<FULL_CONTRACT*>(contract)) {
        full->job = 1;
        full->employment = 0;
        full->appearance_bonus = 10;
        full->goal_bonus = 20;
        full->assist_bonus = 30;
        full->clean_sheet_bonus = 40;
        full->lump_sum = 50;
        full->percentage = 60;
        (void)full->add_clause(0, 5000);
    }
    if (auto* loan = dynamic_cast<LOAN_CONTRACT*>(contract)) {
        loan->loan_amount = 5000;
        loan->loan_byte = 7;
        loan->loan_word = 9;
    }
    if (auto* league = dynamic_cast<LEAGUE_CONTRACT*>(contract)) {
        league->full_time = 0;
        league->status_flag = 2;
        league->spare_byte = 1;
        // A league contract names a team to play for besides its employer. It begins at this
        // club's main team, so a move has to change both.
        league->set_playing_team(club.get_main_team());
    }
    // The person owns the contract from here on, and the pointer returned is only for looking at
    // it. EXPECT is used because the ASSERT macros cannot stand in a function that returns a
    // value.
    EXPECT_TRUE(player.add_owned_entry(contract));
    return contract;
}

// A move between clubs and a change of job take the contract along of
// whatever kind, each term it holds kept; a league contract then plays for
// the club he joined. Both took a contract of nothing along but for a full
// one, and left another with the club he left; a full contract lost its
// clauses and bonuses.
TEST(PERSON_CLUB_MOVE, a_contract_of_every_kind_goes_along_with_every_term_it_holds)
{
    for (const int8_t kind : { CONTRACT::TYPE_FULL, CONTRACT::TYPE_LOAN, CONTRACT::TYPE_TRIAL, CONTRACT::TYPE_LEAGUE }) {
        SCOPED_TRACE("contract type " + std::to_string(kind));
        CLUB_WORLD clubs;
        const TQ_SHORT_DATE today(100, 2005);
        clubs.world.database.set_current_date(TQ_DATE(today));
        ACTUAL_PLAYER* player = clubs.add_person(1000, CLUB_WORLD::first_team(clubs.home));
        const CONTRACT* held = give_contract_of_kind(*player, kind, *clubs.home);
        // The expected terms are worked out before the move, while the held contract surely
        // exists; afterwards the pointer may no longer be valid.
        const std::vector<std::string> moved
            = contracts_once_moved(*player, *held, MOVED_TO { clubs.away, JOB_PLAYER, &today });
        const std::vector<std::string> before = contract_terms(*player);

        TYPED_VALUE value = index_value(CLUB_WORLD::first_team(clubs.away));
        ASSERT_TRUE(set_person_club(clubs.editor(), player, &value, true));
        EXPECT_EQ(contract_terms(*player), moved) << "none stays with the club he left";
        // The lookup by his old team must find nothing, which catches a contract that was copied
        // to the new club but not taken from the old one.
        EXPECT_EQ(player->get_contract_with(CLUB_WORLD::first_team(clubs.home)), nullptr);
        ASSERT_TRUE(clubs.editor().undo());
        EXPECT_EQ(contract_terms(*player), before);

        // A new job at his club keeps it too, a full contract taking the
        // job.
        auto* both = clubs.add_person<ACTUAL_PLAYER_AND_NON_PLAYER>(1001, CLUB_WORLD::first_team(clubs.home));
        const CONTRACT* kept = give_contract_of_kind(*both, kind, *clubs.home);
        // A job change keeps the club and passes no date, so the contract's dates are expected to
        // stay. The club move above passes today, because there the start is set anew.
        const std::vector<std::string> with_the_job
            = contracts_once_moved(*both, *kept, MOVED_TO { clubs.home, JOB_COACH | JOB_PLAYER, nullptr });
        // Jobs are bits that can be combined. Holding both needs a person who is player and
        // non-player at once, hence the other record type.
        TYPED_VALUE player_coach { int8_t(JOB_COACH | JOB_PLAYER) };
        ASSERT_TRUE(set_person_job(clubs.editor(), both, &player_coach, true));
        EXPECT_EQ(contract_terms(*both), with_the_job) << "one contract after a new job";
    }
}

// A loaned player holds his loan with the club he plays for and his own
// contract with his club. Moved to a third club he goes on loan there, his
// own contract kept; moved to his own club, the loan ends there: he never
// holds two contracts with one club.
TEST(PERSON_CLUB_MOVE, a_loaned_player_takes_his_loan_along_and_keeps_his_own_clubs_contract)
{
    struct CASE {
        const char* name;
        bool to_his_own_club;
    } cases[] = { { "to a third club", false }, { "to his own club", true } };
    for (const CASE& row : cases) {
        SCOPED_TRACE(row.name);
        CLUB_WORLD clubs;
        CLUB* third = clubs.add_club(43);
        ACTUAL_PLAYER* player = clubs.add_person(1000, CLUB_WORLD::first_team(clubs.away));
        // His own contract with home, where he does not play, and the loan
        // with away.
        give_contract_of_kind(*player, CONTRACT::TYPE_LOAN, *clubs.away);
        auto* own = new FULL_CONTRACT();
        own->set_person(player);
        own->set_team_container(clubs.home);
        own->weekly_wage = 2000;
        ASSERT_TRUE(player->add_owned_entry(own));
        const std::vector<std::string> before = contract_terms(*player);

        CLUB* joined = row.to_his_own_club ? clubs.home : third;
        TYPED_VALUE value = index_value(CLUB_WORLD::first_team(joined));
        ASSERT_TRUE(set_person_club(clubs.editor(), player, &value, true));
        // At the third club the loan goes along beside his own contract, which makes two. At home
        // his own contract is already with the club he joins, so the loan ends and one is left.
        ASSERT_EQ(player->get_contract_count(), row.to_his_own_club ? 1 : 2);
        // His own contract moves from 1 to 0 because the loan is taken out of the list; the loan
        // for the third club is then added behind it. Comparing the pointer shows that the object
        // itself was left alone.
        EXPECT_EQ(player->get_contract(0), own) << "his own contract stays as it was";
        EXPECT_EQ(own->weekly_wage, 2000);
        EXPECT_EQ(own->get_team_container(), clubs.home);
        if (!row.to_his_own_club) {
            EXPECT_EQ(player->get_contract(1)->get_contract_type(), CONTRACT::TYPE_LOAN);
            EXPECT_EQ(player->get_contract(1)->get_team_container(), third) << "on loan at the club he joined";
        }

        ASSERT_TRUE(clubs.editor().undo());
        EXPECT_EQ(contract_terms(*player), before);
        EXPECT_EQ(player->get_club_team(), CLUB_WORLD::first_team(clubs.away));
    }
}

// A move touches squads, contracts and dates, so every reason to refuse has to be found before the
// first change. The loop runs all cases in one world and expects the history to be still empty
// after each.
TEST(PERSON_CLUB_MOVE, refusals_change_and_record_nothing)
{
    CLUB_WORLD clubs;
    TEAM* from = CLUB_WORLD::first_team(clubs.home);
    TEAM* to = CLUB_WORLD::first_team(clubs.away);
    ACTUAL_PLAYER* player = clubs.add_person(1000, from);
    ACTUAL_PLAYER* jobless = clubs.add_person(1001, nullptr, 0);
    // A member of staff holding a player's job byte: the club cannot take
    // him into its squad, so the move must not begin.
    ACTUAL_NON_PLAYER* coach = clubs.add_person<ACTUAL_NON_PLAYER>(1002, nullptr, 0);
    // Team and job are written directly to reach a combination that does not fit his record type.
    // add_person gave him neither.
    coach->set_club_team(from);
    coach->set_club_job(JOB_PLAYER);
    clubs.editor().set_modified(false);

    struct CASE {
        const char* name;
        PERSON* person;
        const DATABASE_RECORD* team;
    } cases[] = {
        { "the team he is in", player, from },
        { "a team for a person without job", jobless, to },
        { "a squad place for a member of staff", coach, to },
        { "a city is no person", nullptr, to },
    };
    // A move to the team he is already in answers false, unlike set_person_place_of_birth or
    // set_team_manager, which answer true for an unchanged value.
    for (const CASE& row : cases) {
        SCOPED_TRACE(row.name);
        TYPED_VALUE value = index_value(row.team);
        // A row without a person stands for the wrong record type, and a city is passed instead.
        // It is added to the world directly, not through the editor, so it leaves no step and no
        // modified mark.
        DATABASE_RECORD* record = row.person ? static_cast<DATABASE_RECORD*>(row.person) : clubs.world.add_city(5);
        EXPECT_FALSE(set_person_club(clubs.editor(), record, &value, true));
        EXPECT_EQ(clubs.history().get_step_count(), 0);
        EXPECT_FALSE(clubs.editor().is_modified());
    }
    // A move that began and then failed would have taken him out of his old team first, so the old
    // team is checked and not just the answer.
    EXPECT_EQ(coach->get_club_team(), from);
    EXPECT_TRUE(in_squad(from, player));
    EXPECT_EQ(jobless->get_club_team(), nullptr);
}

TEST(PERSON_MOVE, a_move_refused_for_want_of_a_job_tells_the_user_who_and_where)
{
    CLUB_WORLD clubs;
    // The nation gets a team to join, so that the missing job is what stops the move there, as it
    // does for the club.
    ASSERT_TRUE(clubs.nation->add_team(TEAM_TYPE_MAIN, 0));
    clubs.world.editor.set_loaded(true);
    ACTUAL_NON_PLAYER* jobless = clubs.add_person<ACTUAL_NON_PLAYER>(1000, nullptr, 0);
    TYPED_VALUE smith(STRING("Smith"));
    // The message begins with the person's name, so he needs one for the whole text to be
    // compared.
    ASSERT_TRUE(set_person_second_name(clubs.editor(), jobless, &smith, false));

    struct CASE {
        const char* name;
        bool nation;
        std::u16string ending;
    } cases[] = {
        { "a club", false, u" has not got a valid job set. You cannot assign him to a club without a job." },
        { "a nation", true, u" has not got a valid job set. You cannot assign him to a nation without a job." },
    };
    for (const CASE& row : cases) {
        SCOPED_TRACE(row.name);
        // No screen here: the platform's box shows it.
        REPORT_CAPTURE boxes;
        // The stored message is dropped before each row; otherwise the second row could match text
        // left by the first.
        forget_last_editor_message();
        TYPED_VALUE value = row.nation ? index_value(clubs.nation) : index_value(CLUB_WORLD::first_team(clubs.away));
        EXPECT_FALSE(row.nation ? set_person_employing_nation(clubs.editor(), jobless, &value, true)
                                : set_person_club(clubs.editor(), jobless, &value, true));
        // Exactly one box: the refusal must be shown, and not twice. ASSERT stops the test here
        // because the next lines read the first box.
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].title, u"Invalid Job");
        EXPECT_EQ(boxes.boxes[0].text, u"Smith" + row.ending) << "the person is named";
        // The text is also kept as the last editor message, and both must be the same words.
        EXPECT_EQ(get_last_editor_message().to_u16string(), boxes.boxes[0].text);
    }
}

// Index -1 means no club. Leaving removes him from the squad, drops his contract and empties the
// joining date, all in one step.
TEST(PERSON_CLUB_MOVE, leaving_for_no_club_clears_the_terms_and_undo_gives_them_back)
{
    CLUB_WORLD clubs;
    TEAM* from = CLUB_WORLD::first_team(clubs.home);
    ACTUAL_PLAYER* player = clubs.add_person(1000, from);
    const auto contracts_before = contracts_of(player);

    TYPED_VALUE none(int32_t(-1));
    ASSERT_TRUE(set_person_club(clubs.editor(), player, &none, true));
    EXPECT_EQ(player->get_club_team(), nullptr);
    EXPECT_FALSE(in_squad(from, player));
    EXPECT_EQ(player->get_contract_count(), 0);
    EXPECT_EQ(player->get_date_joined_club(), TQ_DATE());

    ASSERT_TRUE(clubs.editor().undo());
    EXPECT_FALSE(clubs.editor().can_undo());
    EXPECT_EQ(player->get_club_team(), from);
    EXPECT_TRUE(in_squad(from, player));
    EXPECT_EQ(contracts_of(player), contracts_before);
    // Day 30 of 2000 is the joining date add_person gave him; the move had emptied it, so it can
    // only come back from the recorded step.
    EXPECT_EQ(TQ_SHORT_DATE(player->get_date_joined_club()), TQ_SHORT_DATE(30, 2000));
}

// A club has one chairman's seat, so seating the newcomer has to move the sitting chairman out.
// Both changes share a step, or an undo could leave the club with no chairman or two people
// claiming the seat.
TEST(PERSON_CLUB_MOVE, a_chairman_takes_the_place_of_the_one_there_who_leaves_in_the_same_group)
{
    CLUB_WORLD clubs;
    TEAM* to = CLUB_WORLD::first_team(clubs.away);
    ACTUAL_NON_PLAYER* sitting = clubs.add_person<ACTUAL_NON_PLAYER>(1000, to, JOB_CHAIRMAN);
    ASSERT_EQ(clubs.away->get_chairman(), sitting);
    ACTUAL_NON_PLAYER* newcomer = clubs.add_person<ACTUAL_NON_PLAYER>(1001, nullptr, JOB_CHAIRMAN);

    TYPED_VALUE value = index_value(to);
    ASSERT_TRUE(set_person_club(clubs.editor(), newcomer, &value, true));
    EXPECT_EQ(clubs.away->get_chairman(), newcomer);
    // The man replaced loses his team as well as the seat; he does not stay at the club in another
    // job.
    EXPECT_EQ(sitting->get_club_team(), nullptr);
    EXPECT_EQ(newcomer->get_contract_count(), 0) << "a board member gets no contract";

    ASSERT_TRUE(clubs.editor().undo());
    EXPECT_EQ(clubs.away->get_chairman(), sitting);
    EXPECT_EQ(sitting->get_club_team(), to);
    EXPECT_EQ(newcomer->get_club_team(), nullptr);
}

// Appointing a manager changes three things at once: the coach's club, his job, and the place of
// the man he replaces.
TEST(TEAM_MANAGER, a_new_manager_keeps_his_terms_and_the_one_in_place_leaves)
{
    CLUB_WORLD clubs;
    TEAM* team = CLUB_WORLD::first_team(clubs.away);
    ACTUAL_NON_PLAYER* sitting = clubs.add_person<ACTUAL_NON_PLAYER>(1000, team, JOB_MANAGER);
    ASSERT_EQ(team->get_manager(true), sitting);
    ACTUAL_NON_PLAYER* coach
        = clubs.add_person<ACTUAL_NON_PLAYER>(1001, CLUB_WORLD::first_team(clubs.home), JOB_COACH, 1200);
    const TQ_DATE joined = coach->get_date_joined_club();

    TYPED_VALUE same = index_value(sitting);
    // The manager in place is accepted as unchanged and records nothing. Without that check he
    // would be sent away to make room for himself.
    EXPECT_TRUE(set_team_manager(clubs.editor(), team, &same, true)) << "the manager in place";
    EXPECT_EQ(clubs.history().get_step_count(), 0);

    TYPED_VALUE value = index_value(coach);
    ASSERT_TRUE(set_team_manager(clubs.editor(), team, &value, true));
    EXPECT_EQ(team->get_manager(true), coach);
    EXPECT_EQ(coach->get_club_job(), JOB_MANAGER);
    EXPECT_EQ(sitting->get_club_team(), nullptr);
    // The contract is looked up by the new team. The wage of 1200 and both dates are those he had
    // at his old club, so only the employer and the job are new.
    FULL_CONTRACT* contract = dynamic_cast<FULL_CONTRACT*>(coach->get_contract_with(team));
    ASSERT_NE(contract, nullptr);
    EXPECT_EQ(contract->weekly_wage, 1200);
    EXPECT_EQ(contract->start_date, TQ_SHORT_DATE(10, 2001));
    EXPECT_EQ(contract->end_date, TQ_SHORT_DATE(20, 2004));
    EXPECT_EQ(coach->get_date_joined_club(), joined);

    ASSERT_TRUE(clubs.editor().undo());
    EXPECT_FALSE(clubs.editor().can_undo()) << "one step";
    EXPECT_EQ(team->get_manager(true), sitting);
    EXPECT_EQ(coach->get_club_team(), CLUB_WORLD::first_team(clubs.home));
    // The old job must come back with the old club; a job recorded as a step of its own would
    // still read as manager after this one undo.
    EXPECT_EQ(coach->get_club_job(), JOB_COACH);

    TYPED_VALUE player = index_value(clubs.add_person(1002, nullptr, 1));
    EXPECT_FALSE(set_team_manager(clubs.editor(), team, &player, true)) << "a player only is no candidate";
}

// Joining a nation depends on two things checked apart: the kind of person and his nation job. The
// player fails on the first and the coach at first on the second, with no step recorded for
// either.
TEST(PERSON_NATION_MOVE, a_national_manager_joins_his_nation_in_one_step_and_a_player_only_is_refused)
{
    CLUB_WORLD clubs;
    ASSERT_TRUE(clubs.nation->add_team(TEAM_TYPE_MAIN, 0));
    auto* national_team = clubs.nation->get_team(0);
    ACTUAL_NON_PLAYER* coach = clubs.add_person<ACTUAL_NON_PLAYER>(1000, nullptr, JOB_COACH);
    ACTUAL_PLAYER* player = clubs.add_person(1001, nullptr, 1);
    TYPED_VALUE nation = index_value(clubs.nation);

    EXPECT_FALSE(set_person_employing_nation(clubs.editor(), player, &nation, true)) << "a player only";
    clubs.world.editor.set_loaded(true);
    // JOB_COACH is his club job. A nation job is held separately, so it does not count here.
    EXPECT_FALSE(set_person_employing_nation(clubs.editor(), coach, &nation, true)) << "no nation job";
    EXPECT_EQ(clubs.history().get_step_count(), 0);

    TYPED_VALUE manager { int8_t(JOB_MANAGER) };
    // The nation job has to be set before the move. It is a step of its own, so the history holds
    // two, and the undo below takes back only the joining.
    ASSERT_TRUE(set_person_nation_job(clubs.editor(), coach, &manager, true));
    ASSERT_TRUE(set_person_employing_nation(clubs.editor(), coach, &nation, true));
    EXPECT_EQ(coach->get_national_team(), national_team);
    EXPECT_EQ(national_team->get_appointed_manager(), coach);
    ASSERT_NE(coach->get_contract_with(national_team), nullptr);
    // The contract is found through the national team, but its employer is the nation that owns
    // the team, just as a club contract names the club.
    EXPECT_EQ(coach->get_contract_with(national_team)->get_team_container(), clubs.nation);

    ASSERT_TRUE(clubs.editor().undo());
    EXPECT_EQ(coach->get_national_team(), nullptr);
    EXPECT_EQ(national_team->get_appointed_manager(), nullptr);
    EXPECT_EQ(coach->get_contract_count(), 0);
    EXPECT_EQ(coach->get_national_job(), JOB_MANAGER) << "the job was its own step";
}

// The job decides which of the team's lists holds a person. A change has to take him out of one,
// put him into the other and give his contract the new job, without restarting its terms.
TEST(PERSON_JOB, a_job_change_moves_the_seat_clears_the_female_flag_and_undoes_whole)
{
    CLUB_WORLD clubs;
    TEAM* team = CLUB_WORLD::first_team(clubs.home);
    ACTUAL_NON_PLAYER* physio = clubs.add_person<ACTUAL_NON_PLAYER>(1000, team, JOB_PHYSIO);
    // The flag is set by hand so that there is something to clear; the change from physiotherapist
    // to coach must bring it back to 0.
    physio->female = 1;
    ASSERT_EQ(team->get_physiotherapist_count(), 1);

    TYPED_VALUE coach { int8_t(JOB_COACH) };
    ASSERT_TRUE(set_person_job(clubs.editor(), physio, &coach, true));
    EXPECT_EQ(physio->get_club_job(), JOB_COACH);
    // Both lists are checked, 1 to 0 for the physiotherapists and 0 to 1 for the staff. Checking
    // one alone would miss a person listed twice or nowhere.
    EXPECT_EQ(team->get_physiotherapist_count(), 0);
    EXPECT_EQ(team->get_staff_count(), 1);
    EXPECT_EQ(physio->female, 0);
    ASSERT_EQ(physio->get_contract_count(), 1);
    EXPECT_EQ(physio->get_contract(0)->get_job(), JOB_COACH);
    EXPECT_EQ(physio->get_contract(0)->start_date, TQ_SHORT_DATE(10, 2001)) << "the terms are kept";

    // An unchanged job answers false here, whereas an unchanged name or city answers true, so a
    // caller cannot read false as an error in itself.
    EXPECT_FALSE(set_person_job(clubs.editor(), physio, &coach, true)) << "unchanged";
    ASSERT_TRUE(clubs.editor().undo());
    EXPECT_FALSE(clubs.editor().can_undo());
    EXPECT_EQ(physio->get_club_job(), JOB_PHYSIO);
    EXPECT_EQ(team->get_physiotherapist_count(), 1);
    EXPECT_EQ(team->get_staff_count(), 0);
    EXPECT_EQ(physio->get_contract(0)->get_job(), JOB_PHYSIO);
}

} // namespace
} // namespace record_operation_tests
