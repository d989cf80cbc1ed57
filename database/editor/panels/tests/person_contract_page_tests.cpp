// The person contract page on the sample database, laid out by the skin:
// the sides and jobs by kind, the manager questions and their replies,
// the link boxes, the dates with their boxes and dialog, the money boxes
// and the job a person without one is shown.
#include "database/code/records/people/actual_player.h"
#include "database/code/rules/contract.h"
#include "database/code/data_item_list.h"
#include "database/code/database.h"
#include "database/code/rules/full_contract.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/panels/people/person_contract_panel.h"
#include "database/editor/panels/shared/date_field.h"
#include "database/editor/panels/tests/sample_page_test_support.h"
#include "database/editor/panels/tests/widget_rig.h"
#include "database/editor/setters/contract_setters.h"
#include "tqos/properties/event.h"
#include "tqos/text/money.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/popup_button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Tests find their people by search in the sample database instead of by a fixed index, so the
// predicates below state what each test relies on.
class CONTRACT_PAGE : public SAMPLE_PAGE_TEST<PERSON_CONTRACT_PANEL> {
protected:
    // Walks the person table in index order and returns the first match, so the same data gives
    // the same person on each run. A slot that holds no PERSON fails the cast and is skipped.
    // Passing an earlier result as besides leaves that one record out, which is how a test gets a
    // second, different person. Returns null when nobody fits, so check the result before use.
    PERSON* first(const std::function<bool(PERSON&)>& wanted, const PERSON* besides = nullptr)
    {
        const DATABASE_TABLE_BASE* people = world.database.get_table(RECORD_TYPE_PERSON);
        for (int32_t i = 0; i < people->get_count(); ++i) {
            auto* person = dynamic_cast<PERSON*>(people->get_record(i));
            if (person && person != besides && person->as_actual_person() && wanted(*person))
                return person;
        }
        return nullptr;
    }
    // Somebody who is both player and non-player is left out, because he is offered more jobs than
    // job 1. Asking for a contract as well as a team lets the tests dereference club_contract_of
    // without a check of their own.
    static bool is_club_player(PERSON& person)
    {
        return person.is_player() && !person.is_non_player() && person.get_club_team() && club_contract_of(person);
    }
    // Job 16 is the manager's. Leaving its holders out means that choosing 16 for the person found
    // is a real change and not a repeat of his present job.
    static bool is_club_staff(PERSON& person)
    {
        return person.is_non_player() && !person.is_player() && person.get_club_team()
            && person.get_club_job() != 16 && club_contract_of(person);
    }

    int32_t selection_of(const char* id) { return child(id)->get_property_value(code_of("slct")).as_long(); }
    std::string hidden(std::initializer_list<const char*> ids) { return hidden_children(*page, ids); }
    // Sorted, so a comparison does not depend on the order of the menu; expected lists must
    // therefore be written in ascending order. A pop-up without an item source gives an empty
    // list. The id must belong to a POPUP_BUTTON, since the cast is not checked.
    std::vector<uint32_t> items_of(const char* id)
    {
        std::vector<uint32_t> out;
        const MENU_ITEM_SOURCE* items = dynamic_cast<POPUP_BUTTON*>(child(id))->get_items();
        for (int32_t i = 0; items && i < items->item_count(); ++i)
            out.push_back(items->get_item(i)->get_item_id());
        std::sort(out.begin(), out.end());
        return out;
    }
};

} // namespace

TEST_F(CONTRACT_PAGE, shows_the_sides_and_jobs_that_fit_the_persons_kind)
{
    // The predicate is a plain function pointer, so the lambdas in the table cannot capture
    // anything. The hidden ids are one string, separated by spaces, in the order in which the
    // check below asks for them.
    struct CASE {
        const char* name;
        bool (*wanted)(PERSON&);
        const char* hidden;
        std::vector<uint32_t> club_jobs;
        std::vector<uint32_t> nation_jobs;
    };
    // Somebody who is both gets more than the two lists together: the player's 1, the ten staff
    // jobs, and also 3, 17 and 21, which neither kind is offered alone. His nation jobs are the
    // same seven as a non-player's.
    const CASE cases[] = {
        { "player", [](PERSON& p) { return p.is_player() && !p.is_non_player(); }, "ntgb", { 1 }, {} },
        { "non-player", [](PERSON& p) { return p.is_non_player() && !p.is_player(); }, "cogb",
            { 2, 4, 6, 8, 10, 12, 14, 16, 20, 24 }, { 2, 12, 14, 16, 20, 36, 38 } },
        { "player and non-player", [](PERSON& p) { return p.is_player() && p.is_non_player(); }, "",
            { 1, 2, 3, 4, 6, 8, 10, 12, 14, 16, 17, 20, 21, 24 }, { 2, 12, 14, 16, 20, 36, 38 } },
        { "official", [](PERSON& p) { return p.is_official(); }, "clgb cogb ntgb", {}, {} },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        PERSON* person = first(c.wanted);
        ASSERT_NE(person, nullptr);
        show(person);
        EXPECT_EQ(hidden({ "clgb", "cogb", "ntgb" }), c.hidden);
        EXPECT_EQ(items_of("clbj"), c.club_jobs);
        EXPECT_EQ(items_of("natj"), c.nation_jobs);
    }
    // Showing a person changes nothing.
    EXPECT_EQ(steps(), 0);
    // Checked besides the step count, because an edit could mark the database as modified without
    // adding a step to the history.
    EXPECT_FALSE(world.editor.is_modified());
}

// The yes is played by hand: remember() makes the question pending for a person and a job, and the
// message 'scjc' is the answer. Whether the job is stored depends on the person shown when that
// answer arrives.
TEST_F(CONTRACT_PAGE, the_managers_job_asks_first_and_only_a_yes_for_the_same_person_stores_it)
{
    // Two members of staff at one team: the first becomes its manager at
    // once, since the team has none.
    PERSON* manager = first(is_club_staff);
    ASSERT_NE(manager, nullptr);
    // The manager still matches the predicate here, as his job has not been changed yet, so he has
    // to be excluded by pointer.
    PERSON* coach = first([&](PERSON& p) { return is_club_staff(p) && p.get_club_team() == manager->get_club_team(); },
        manager);
    ASSERT_NE(coach, nullptr);
    auto* team = dynamic_cast<TEAM*>(coach->get_club_team());
    ASSERT_NE(team, nullptr);
    // The team must start without a manager, or the choice below would raise the question instead
    // of storing the job at once.
    ASSERT_EQ(team->get_manager(true), nullptr);
    show(manager);
    choose("stcj", 16);
    ASSERT_EQ(team->get_manager(true), manager);
    ASSERT_EQ(steps(), 1);
    // Drops the step that made the manager, so the counts below start from 0 and concern the coach
    // alone.
    world.editor.get_history()->clear(false);
    const uint8_t job = coach->get_club_job();
    show(coach);

    // The manager's job at a team with a manager: a question, nothing
    // stored yet; its 'NONE' reaches nobody.
    choose("stcj", 16);
    EXPECT_EQ(steps(), 0);
    EXPECT_EQ(coach->get_club_job(), job);
    tell("NONE", TYPED_VALUE(true));
    EXPECT_EQ(steps(), 0);

    // A yes for another person shown meanwhile is dropped.
    PERSON* other = first(is_club_staff, coach);
    page->get_question().remember(PERSON_CONTRACT_PANEL::CLUB_JOB_CONFIRMED, *coach, 16);
    show(other);
    tell("scjc", TYPED_VALUE(true));
    EXPECT_EQ(steps(), 0);
    EXPECT_EQ(coach->get_club_job(), job);

    // The yes for him stores it, once.
    show(coach);
    // The question has to be remembered again, because the answer given while the other person was
    // shown used up the first one.
    page->get_question().remember(PERSON_CONTRACT_PANEL::CLUB_JOB_CONFIRMED, *coach, 16);
    tell("scjc", TYPED_VALUE(true));
    EXPECT_EQ(coach->get_club_job(), 16);
    EXPECT_EQ(selection_of("clbj"), 16);
    const int32_t after = steps();
    EXPECT_EQ(after, 1);
    // The first yes consumed the question, so a second one finds nothing pending and the count
    // stays at 1.
    tell("scjc", TYPED_VALUE(true));
    EXPECT_EQ(steps(), after);

    // The same job again asks nothing and stores nothing; the same team
    // neither.
    choose("stcj", 16);
    choose("stcq", coach->get_club_team()->get_table_index());
    EXPECT_EQ(steps(), after);
    EXPECT_FALSE(page->get_question().is_pending());

    // A job that is no manager's is stored at once.
    choose("stcj", 12);
    EXPECT_EQ(coach->get_club_job(), 12);
    EXPECT_EQ(steps(), after + 1);
    // One undo takes back only the change from 16 to 12; he is the manager again and does not fall
    // back to the job he had at the start.
    ASSERT_TRUE(world.editor.undo());
    EXPECT_EQ(coach->get_club_job(), 16);
}

// Team, job, dates and wage belong together here: a single message empties the whole side, and a
// single undo must bring the team back.
TEST_F(CONTRACT_PAGE, unticking_the_club_takes_him_out_and_clears_the_side_in_one_step)
{
    PERSON* player = first(is_club_player);
    ASSERT_NE(player, nullptr);
    const TEAM_BASE* team = player->get_club_team();
    show(player);
    EXPECT_TRUE(flag_of("clbv"));
    EXPECT_TRUE(flag_of("cjsv"));

    tell("clbv", TYPED_VALUE(false));
    EXPECT_EQ(player->get_club_team(), nullptr);
    EXPECT_FALSE(flag_of("cjjv"));
    EXPECT_FALSE(flag_of("cjsv"));
    EXPECT_FALSE(flag_of("cjev"));
    EXPECT_NE(selection_of("clbj"), 1) << "no job shown without a club";
    EXPECT_EQ(text_of("club"), "Has No Club Contract");
    EXPECT_FALSE(child("clob")->is_visible());
    EXPECT_EQ(steps(), 1);

    // Without a contract there is no wage: the box is empty and greyed,
    // and a wage that reaches it all the same stores nothing.
    EXPECT_EQ(text_of("wage"), "");
    EXPECT_FALSE(child("wage")->is_enabled());
    // The text is sent to the box although it is greyed, so this checks the page's own refusal and
    // not just the state of the widget.
    type("wage", "5000");
    EXPECT_EQ(steps(), 1);
    EXPECT_EQ(text_of("wage"), "");

    ASSERT_TRUE(world.editor.undo());
    EXPECT_EQ(player->get_club_team(), team);
}

TEST_F(CONTRACT_PAGE, a_chooser_left_open_reopens_on_the_next_persons_record)
{
    PERSON* first_player = first(is_club_player);
    // The second player must be at another team. With the same team the current entry of the list
    // would be right even if the list had not followed the change of person.
    PERSON* second_player = first(
        [&](PERSON& p) { return is_club_player(p) && p.get_club_team() != first_player->get_club_team(); });
    ASSERT_NE(second_player, nullptr);
    show(first_player);
    // The button is marked as selected by hand before its message is sent, so the last check, that
    // closing the list deselects it, has something to undo.
    child("clob")->set_property(code_of("slct"), TYPED_VALUE(true));
    tell("clob", TYPED_VALUE(true));
    EXPECT_TRUE(child("dtip")->is_visible());
    show(second_player);
    EXPECT_TRUE(child("dtip")->is_visible());
    DATA_ITEM_LIST* teams = DATABASE_EDITOR::get_item_list(RECORD_TYPE_TEAM, four_char_code("pccl"));
    ASSERT_NE(teams, nullptr);
    EXPECT_EQ(teams->get_current(), second_player->get_club_team()->get_table_index());
    tell("dilc", TYPED_VALUE(false));
    EXPECT_FALSE(child("dtip")->is_visible());
    EXPECT_FALSE(flag_of("clob", "sltd"));
}

TEST_F(CONTRACT_PAGE, a_co_owner_is_picked_in_the_list_and_unticking_clears_it)
{
    PERSON* player = first(is_club_player);
    ASSERT_NE(player, nullptr);
    show(player);
    EXPECT_FALSE(flag_of("coov"));
    EXPECT_FALSE(child("coob")->is_visible());
    // The tick has no club to store yet, so it only reveals the button; the step is added when
    // 'stco' brings the table index of a club.
    tell("coov", TYPED_VALUE(true));
    EXPECT_TRUE(child("coob")->is_visible());
    EXPECT_EQ(steps(), 0) << "ticking only offers the chooser";

    // Another club with a first team.
    const DATABASE_TABLE_BASE* clubs = world.database.get_table(RECORD_TYPE_CLUB);
    int32_t other = -1;
    // The loop ends at the first fit. If there is none, other stays -1 and the assertion stops the
    // test before -1 is used as an index.
    for (int32_t i = 0; i < clubs->get_count() && other < 0; ++i) {
        auto* club = dynamic_cast<CLUB*>(clubs->get_record(i));
        if (club && club != player->get_club() && club->find_team_by_type(0))
            other = i;
    }
    ASSERT_GE(other, 0);
    choose("stco", other);
    EXPECT_EQ(steps(), 1);
    EXPECT_TRUE(flag_of("coov"));
    // The expected name is rendered from the record itself, so the test does not depend on what
    // the clubs in the sample data are called.
    EXPECT_EQ(text_of("coow"), plain_text([&] {
        STRING name;
        clubs->get_record(other)->render(name, "");
        return name;
    }()));
    tell("coov", TYPED_VALUE(false));
    EXPECT_EQ(steps(), 2);
    EXPECT_EQ(text_of("coow"), "Is Not Co-owned By Any Club");
    CLUB* own = nullptr;
    TEAM_CONTAINER* co_owner = nullptr;
    player->as_actual_player()->get_flagged_contract_clubs(&own, &co_owner);
    EXPECT_EQ(co_owner, nullptr);
}

// The count follows the edits: untick is step 1, tick is step 2, and the one accepted dialog reply
// is step 3. The click on the unset date and the reply for another player add nothing.
TEST_F(CONTRACT_PAGE, dates_tick_to_the_reference_date_untick_to_not_set_and_open_only_when_set)
{
    PERSON* player = first(is_club_player);
    ASSERT_NE(player, nullptr);
    show(player);
    const TQ_DATE reference = world.database.get_second_header_date();

    tell("cjev", TYPED_VALUE(false));
    EXPECT_TRUE(is_unset_date(TQ_DATE(club_contract_of(*player)->get_end_date())));
    EXPECT_EQ(text_of("clje"), "Not Set");
    EXPECT_FALSE(child("clje")->is_enabled());
    tell("clje", TYPED_VALUE(true));
    EXPECT_FALSE(page->get_date_chooser().is_pending()) << "a date not set opens nothing";

    tell("cjev", TYPED_VALUE(true));
    const TQ_SHORT_DATE end = club_contract_of(*player)->get_end_date();
    EXPECT_EQ(end.get_year(), reference.get_year());
    EXPECT_EQ(end.get_day_of_year(), reference.get_day_of_year());
    EXPECT_TRUE(child("clje")->is_enabled());
    EXPECT_EQ(steps(), 2);

    // The dialogs offer the years of each kind of date.
    using DATE = PERSON_CONTRACT_PANEL::DATE;
    // Start and joining dates stop at 2005, while the two end dates run ten years further, to
    // 2015.
    EXPECT_EQ(PERSON_CONTRACT_PANEL::get_last_year(DATE::CLUB_START), 2005);
    EXPECT_EQ(PERSON_CONTRACT_PANEL::get_last_year(DATE::JOINED_CLUB), 2005);
    EXPECT_EQ(PERSON_CONTRACT_PANEL::get_last_year(DATE::JOINED_NATION), 2005);
    EXPECT_EQ(PERSON_CONTRACT_PANEL::get_last_year(DATE::NATION_START), 2005);
    EXPECT_EQ(PERSON_CONTRACT_PANEL::get_last_year(DATE::CLUB_END), 2015);
    EXPECT_EQ(PERSON_CONTRACT_PANEL::get_last_year(DATE::NATION_END), 2015);

    // A reply reaches only the person and date it was opened for.
    page->get_date_chooser().remember(four_char_code("cljs"), *player);
    show(first(is_club_player, player));
    tell("sldt", TYPED_VALUE(TQ_DATE(10, 1999, 0)), four_char_code("date"));
    EXPECT_EQ(steps(), 2);
    show(player);
    // Remembered a second time because the reply that came while another player was shown has
    // already closed the first request.
    page->get_date_chooser().remember(four_char_code("cljs"), *player);
    tell("sldt", TYPED_VALUE(TQ_DATE(10, 1999, 0)), four_char_code("date"));
    EXPECT_EQ(club_contract_of(*player)->get_start_date().get_year(), 1999);
    EXPECT_EQ(steps(), 3);
}

TEST_F(CONTRACT_PAGE, money_is_typed_in_the_display_currency_and_refused_when_no_amount)
{
    PERSON* player = first(is_club_player);
    ASSERT_NE(player, nullptr);
    show(player);
    CONTRACT* contract = club_contract_of(*player);
    const int32_t wage = contract->weekly_wage;

    // The first two hold no number. The other two are numbers, but lie far outside the 32 bits of
    // the wage, whose largest value is 2,147,483,647, and must be refused instead of wrapping
    // round.
    for (const char* refused : { "", "abc", "99999999999", "-99999999999" }) {
        SCOPED_TRACE(refused);
        type("wage", refused);
        EXPECT_EQ(contract->weekly_wage, wage);
        EXPECT_EQ(steps(), 0);
    }
    type("wage", "25000");
    EXPECT_EQ(contract->weekly_wage, 25000);
    EXPECT_EQ(steps(), 1) << "one step for the whole amount";
    // The literal is split because a hex escape takes in every hex digit after it: written in one
    // piece, the 25 would become part of the character code. A3 is the pound sign in Latin-1.
    EXPECT_EQ(text_of("wage"), "\xA3" "25,000");

    // In another display currency the amount is converted to the base one.
    ASSERT_TRUE(cash_select_currency(5));
    type("wage", "100000");
    EXPECT_EQ(contract->weekly_wage, int32_t(cash_convert(100000, 5, 0)));
    // Needed before the clause is typed, or 400000 would be converted as well and the comparison
    // below would fail. The check above is an EXPECT, so a mismatch there still reaches this line.
    cash_deselect_currency();

    // The clause of type 0: an amount replaces it, 0 removes it.
    auto* full = dynamic_cast<FULL_CONTRACT*>(contract);
    ASSERT_NE(full, nullptr);
    type("mire", "400000");
    EXPECT_EQ(type_0_clause_amount(*full), 400000);
    type("mire", "0");
    EXPECT_EQ(type_0_clause_amount(*full), 0);
    // An amount of 0 could also come from a clause that is still there with nothing in it, so the
    // list is searched to show that the clause itself is gone.
    for (int32_t i = 0; i < full->get_clause_count(); ++i)
        EXPECT_NE(full->get_clause(i)->clause_type, 0);
}

// The 0 is written straight to the record, without a step. The page shows 1 for it but leaves the
// record alone until an edit is made, and undoing that edit brings the 0 back too.
TEST_F(CONTRACT_PAGE, a_club_job_of_0_is_shown_as_the_kinds_job_and_stored_with_the_next_edit)
{
    PERSON* player = first(is_club_player);
    ASSERT_NE(player, nullptr);
    player->set_club_job(0);
    show(player);
    EXPECT_EQ(selection_of("clbj"), 1);
    EXPECT_EQ(player->get_club_job(), 0) << "showing him changes nothing";
    EXPECT_EQ(steps(), 0);

    type("wage", "12345");
    EXPECT_EQ(player->get_club_job(), 1);
    EXPECT_EQ(steps(), 1) << "the job goes with the edit, in one step";
    ASSERT_TRUE(world.editor.undo());
    EXPECT_EQ(player->get_club_job(), 0);
}
