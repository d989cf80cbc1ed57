// The squad, staff and board pages of a club: the rows each lists and in
// which order, the third column of a squad by key, the captain's box, the
// job pop-ups, people picked joining (and refused), removing and clearing,
// and the people page shown filtered.
#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/actual_plr_and_non_plr.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/people/person_names.h"
#include "database/code/records/people/virtual_player.h"
#include "database/editor/dialogs/data_item_dialog.h"
#include "database/editor/filters/person_rules.h"
#include "tqos/filters/filter.h"
#include "database/editor/panels/clubs/board_page.h"
#include "database/editor/panels/clubs/squad_pages.h"
#include "database/editor/panels/clubs/staff_pages.h"
#include "database/editor/panels/tests/picker_test_support.h"
#include "database/editor/panels/tests/page_test_support.h"
#include "database/editor/record_creation.h"
#include "database/editor/widget_property_codes.h"
#include "database/editor/tests/record_operation_test_support.h"
#include "tqos/properties/typed_list.h"
#include "tqos/tests/test_support.h"
#include "ui/controls/basic_button.h"
#include "ui/controls/label.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/popup_button.h"
#include "ui/controls/table.h"
#include "database/code/records/people/base_playing_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace record_operation_tests;
using namespace widget_property;

namespace {

// A page of the kind with its table (three columns under headings), its
// buttons and, for a squad, the key chooser with the skin's entries; for
// the home club of the record operations' world.
template <typename PAGE>
struct TABLE_PAGE_RIG : CLUB_WORLD_PAGE_RIG<PAGE, FILTER_HOLDER> {
    using RIG = CLUB_WORLD_PAGE_RIG<PAGE, FILTER_HOLDER>;
    using RIG::add;
    using RIG::clubs;
    using RIG::page;

    // Adds the widgets under the ids the page kind expects. The table's id and the remove button's
    // id differ between pages, so the test passes them in. Nothing is listed until show() hands
    // the page its club, which lets a test fill the squad first.
    TABLE_PAGE_RIG(const char* table_id, const char* remove_button)
    {
        table = add(new TABLE, table_id);
        table->set_property(four_char_code("layo"), TYPED_VALUE("200,80,80"));
        TYPED_LIST headings;
        // The headings fix the column numbers the tests use with cell(): 0 is the name, 1 the
        // position or job, 2 the column that follows the chosen key.
        for (const char* heading : { "Name", "Position", "Key" })
            headings.add_value(TYPED_VALUE(heading));
        table->set_property(four_char_code("hdgs"), TYPED_VALUE(headings));
        add(new CLICKABLE_LABEL, remove_button);
        add(new CLICKABLE_LABEL, "cler");
        auto* keys = add(new POPUP_BUTTON, "srtt");
        // Each entry's text is its own four-letter key, so a test can compare the column heading
        // with the key it chose.
        for (const char* key : { "capt", "cabl", "pabl", "sqnm" })
            keys->add_item(STRING(key), code_of(key));
        club = clubs.home;
    }
    // Hands the page the club as its record. Tests call it after adding the people they want
    // listed from the start; people who come later arrive through pick().
    void show() { page->set_record(TYPED_VALUE(static_cast<const void*>(club))); }
    // Position 0 of the home club. A test that needs another team adds one, which then stands at
    // position 1.
    TEAM* senior() { return club->get_team(0); }
    // The persons of the rows, by unique id, in row order.
    std::vector<int32_t> rows()
    {
        // The page lists people by table index, which depends on the order records were made.
        // Turning each into a unique id lets a test compare with the numbers it gave to
        // add_person, such as 100 and 101.
        std::vector<int32_t> ids;
        for (const int32_t index : page->listed_people())
            ids.push_back(clubs.table(RECORD_TYPE_PERSON).get_record(index)->get_unique_id());
        return ids;
    }
    WIDGET* cell(int32_t column, const PERSON* person)
    {
        // Rows carry the person's table index as their id, so the lookup still finds the right row
        // after sorting or refilling. The widget is fetched anew on each call; tests do not keep
        // one across a change.
        return table->get_cell_widget(column, table->find_row_by_id(uint32_t(person->get_table_index())));
    }
    // The job picked in the person's row, as the row's pop-up tells the
    // page.
    void choose_job(const PERSON* person, int32_t job)
    {
        // The event goes to the page directly and the pop-up in the table is left alone. When a
        // test then reads the pop-up's selection, it sees what the page put there and not what the
        // test chose.
        EVENT chosen(PAGE::JOB_EVENT, 0);
        chosen.set(INDEX, TYPED_VALUE(person->get_table_index()));
        chosen.set(SELECTION, TYPED_VALUE(job));
        page->handle_message(chosen.get_id(), chosen);
    }
    // The picker's reply with the persons picked, as the dialog sends it.
    void pick(const std::vector<PERSON*>& people)
    {
        // The reply carries table indices in the order the people were given, and that order can
        // show in the rows that result.
        std::vector<int32_t> picked;
        for (const PERSON* person : people)
            picked.push_back(person->get_table_index());
        PICKER_REPLY(picked).tell(*page);
    }

    TABLE* table = nullptr;
    CLUB* club = nullptr;
};

// A club squad page that counts how often its table is filled.
struct COUNTED_SQUAD_PANEL : CLUB_SQUAD_PANEL {
    // Counts and then passes the call on, so the page fills its table just as the plain squad page
    // does.
    void before_refill(TABLE& table) override
    {
        ++refills;
        CLUB_SQUAD_PANEL::before_refill(table);
    }
    int32_t refills = 0;
};

template <typename PERSON_CLASS>
PERSON_CLASS* named(CLUB_WORLD& clubs, PERSON_CLASS* person, const char* surname)
{
    // Adding 9000 to the person's id gives each person a name record of his own: person 300 gets
    // name 9300, person 301 gets 9301. Only the second name is set, which is enough to tell the
    // sorted rows apart.
    auto* name = clubs.world.add_record<PERSON_SECOND_NAME>(RECORD_TYPE_SECOND_NAME, person->get_unique_id() + 9000);
    name->set_name(STRING(surname));
    person->set_second_name(name);
    return person;
}

} // namespace

// [SECTION] Squads

TEST(SQUAD_PAGES, the_third_column_shows_and_sorts_by_its_key)
{
    TABLE_PAGE_RIG<CLUB_SQUAD_PANEL> rig("stft", "delt");
    ACTUAL_PLAYER* low = rig.clubs.add_person(100, rig.senior());
    ACTUAL_PLAYER* high = rig.clubs.add_person(101, rig.senior());
    low->set_current_ability(80);
    low->potential_ability = -5; // as a file may hold it: the setter holds it to 0 and up
    high->set_current_ability(150);
    high->set_potential_ability(190);
    // Only this player gets a number, so that the 'sqnm' case below has one row with a number and
    // one without.
    high->set_squad_number_with(rig.senior(), 9);
    rig.show();
    EXPECT_EQ(rig.rows(), (std::vector<int32_t> { 100, 101 }));

    // Text and sort value are kept apart because they can differ. Under 'sqnm' the player without
    // a number shows nothing but sorts at 100, behind the other's 9; under 'pabl' the text stays
    // -5 while the sort value is 205, behind 190.
    struct CASE {
        const char* key;
        std::string low_text;
        int32_t low_sort;
        std::string high_text;
        int32_t high_sort;
    };
    const CASE cases[] = {
        { "cabl", "80", 80, "150", 150 },
        // A negative potential sorts after every other value.
        { "pabl", "-5", 205, "190", 190 },
        // No squad number: empty, after every number.
        { "sqnm", "", 100, "9", 9 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.key);
        // Plays the part of the key chooser: the chosen entry's code travels as the selection. The
        // cells are read right after it, so the page must have rewritten the column by the time
        // the call returns.
        rig.tell("srtt", TYPED_VALUE(code_of(c.key)), SELECTION);
        EXPECT_EQ(rig.page->get_key(), code_of(c.key));
        EXPECT_EQ(plain_text(rig.cell(2, low)->get_property_value(TEXT).as_string()), c.low_text);
        EXPECT_EQ(rig.cell(2, low)->get_property_value(SORT_VALUE).as_long(), c.low_sort);
        EXPECT_EQ(plain_text(rig.cell(2, high)->get_property_value(TEXT).as_string()), c.high_text);
        EXPECT_EQ(rig.cell(2, high)->get_property_value(SORT_VALUE).as_long(), c.high_sort);
        // The chosen entry's text heads the column.
        EXPECT_EQ(plain_text(rig.table->get_cell_widget(2, -1)->get_property_value(TEXT).as_string()),
            c.key);
    }
}

TEST(SQUAD_PAGES, a_key_chosen_fills_the_table_once_and_only_while_a_database_is_loaded)
{
    TABLE_PAGE_RIG<COUNTED_SQUAD_PANEL> rig("stft", "delt");
    rig.clubs.add_person(100, rig.senior());
    rig.show();
    // Showing the club fills the table too, so the count starts again here and covers only what
    // the key choices cause.
    rig.page->refills = 0;
    rig.tell("srtt", TYPED_VALUE(code_of("cabl")), SELECTION);
    EXPECT_EQ(rig.page->get_key(), code_of("cabl"));
    EXPECT_EQ(rig.page->refills, 1);
    // With the database unloaded the choice has no effect at all: the key stays 'cabl' and the
    // count stays at 1, where a page that stored the key but skipped the filling would fail the
    // first check.
    rig.clubs.world.editor.set_loaded(false);
    rig.tell("srtt", TYPED_VALUE(code_of("pabl")), SELECTION);
    EXPECT_EQ(rig.page->get_key(), code_of("cabl"));
    EXPECT_EQ(rig.page->refills, 1);
}

// No key is chosen in this test, so it also relies on the third column holding the captain's box
// from the start.
TEST(SQUAD_PAGES, the_captain_box_is_exclusive)
{
    TABLE_PAGE_RIG<CLUB_SQUAD_PANEL> rig("stft", "delt");
    ACTUAL_PLAYER* first = rig.clubs.add_person(100, rig.senior());
    ACTUAL_PLAYER* second = rig.clubs.add_person(101, rig.senior());
    rig.show();
    // The second pass is the one that proves the boxes exclusive: the first player is marked by
    // then, and marking the second has to clear his box.
    for (ACTUAL_PLAYER* captain : { first, second }) {
        // The box is ticked before the page is told, because the event carries only the person's
        // index and not the new state.
        rig.cell(2, captain)->set_property(VALUE, TYPED_VALUE(true));
        rig.tell("catb", TYPED_VALUE(captain->get_table_index()), INDEX);
        EXPECT_EQ(rig.club->get_marked_player(), captain);
        for (ACTUAL_PLAYER* player : { first, second })
            EXPECT_EQ(rig.cell(2, player)->get_property_value(VALUE).as_bool(), player == captain);
    }
    // Unticking the marked player leaves the club with none. The single undo below brings the
    // second player back, not the first, so the unticking was a step of its own.
    rig.cell(2, second)->set_property(VALUE, TYPED_VALUE(false));
    rig.tell("catb", TYPED_VALUE(second->get_table_index()), INDEX);
    EXPECT_EQ(rig.club->get_marked_player(), nullptr);
    rig.clubs.editor().undo();
    EXPECT_EQ(rig.club->get_marked_player(), second);
}

TEST(SQUAD_PAGES, picked_players_join_and_a_player_without_a_job_is_refused)
{
    TABLE_PAGE_RIG<CLUB_SQUAD_PANEL> rig("stft", "delt");
    rig.show();
    ACTUAL_PLAYER* free_agent = rig.clubs.add_person(200, nullptr);
    // The last argument is the job, and 0 means he has none. He stands between the two who may
    // join, so refusing him must not stop the rest of the list.
    ACTUAL_PLAYER* jobless = rig.clubs.add_person(201, nullptr, 0);
    // Already belongs to another club, so joining has to take him out of that squad, and the undo
    // has to put him back into it.
    ACTUAL_PLAYER* away = rig.clubs.add_person(202, rig.clubs.away->get_team(0));
    rig.pick({ free_agent, jobless, away });
    EXPECT_EQ(rig.rows(), (std::vector<int32_t> { 200, 202 }));
    EXPECT_TRUE(in_squad(rig.senior(), free_agent));
    EXPECT_TRUE(in_squad(rig.senior(), away));
    EXPECT_EQ(jobless->get_club(), nullptr);
    EXPECT_FALSE(rig.disabled("cler"));
    // The players picked together joined in one step: one undo sends both
    // back where they were.
    EXPECT_EQ(count_undo_steps(rig.clubs.history()), 1);
    rig.clubs.editor().undo();
    EXPECT_EQ(free_agent->get_club(), nullptr);
    EXPECT_TRUE(in_squad(rig.clubs.away->get_team(0), away));
    EXPECT_FALSE(in_squad(rig.senior(), away));
}

TEST(SQUAD_PAGES, a_team_page_without_its_team_leaves_the_table_as_it_was)
{
    TABLE_PAGE_RIG<TEAM_SQUAD_PANEL> rig("sqdt", "remv");
    // This goes through the editor and may leave a step in the history. The test therefore
    // compares the step count before and after instead of expecting a fixed number.
    TEAM* second = add_team_to_club(rig.clubs.editor(), rig.club);
    ASSERT_NE(second, nullptr);
    rig.clubs.add_person(100, second);
    // Set before the club is shown, so the first filling already uses the second team.
    rig.page->set_property(PERSON_TABLE_PAGE::TEAM_POSITION, TYPED_VALUE(int8_t(1)));
    rig.show();
    EXPECT_EQ(rig.rows(), (std::vector<int32_t> { 100 }));
    const int32_t steps = rig.clubs.history().get_step_count();
    // The club has teams at positions 0 and 1, so 2 is past the last one. The page then has no
    // team, yet keeps the rows it showed instead of emptying the table.
    rig.page->set_property(PERSON_TABLE_PAGE::TEAM_POSITION, TYPED_VALUE(int8_t(2)));
    EXPECT_EQ(rig.page->get_team(), nullptr);
    EXPECT_EQ(rig.rows(), (std::vector<int32_t> { 100 }));
    // People picked while the page has no team must neither get a row nor leave a step in the
    // history.
    rig.pick({ rig.clubs.add_person(101, nullptr) });
    EXPECT_EQ(rig.clubs.history().get_step_count(), steps);
    EXPECT_EQ(rig.rows(), (std::vector<int32_t> { 100 }));
}

TEST(SQUAD_PAGES, clearing_empties_the_table_and_disables_its_buttons_and_undoes_in_one_step)
{
    TABLE_PAGE_RIG<CLUB_SQUAD_PANEL> rig("stft", "delt");
    std::vector<ACTUAL_PLAYER*> squad;
    // Gives ids 100 to 124. With this many players, a clear that skips entries while the squad
    // shrinks under it would leave some behind.
    for (int32_t i = 0; i < 25; ++i)
        squad.push_back(rig.clubs.add_person(100 + i, rig.senior()));
    rig.show();
    EXPECT_EQ(rig.page->count_rows(), 25);
    EXPECT_FALSE(rig.disabled("cler"));
    EXPECT_TRUE(rig.disabled("delt")) << "nothing selected";
    // 'clec' is the code that clears the squad; 'cler' is the id of the button whose state is
    // checked around it.
    rig.press("clec");
    EXPECT_EQ(rig.page->count_rows(), 0);
    EXPECT_TRUE(rig.disabled("cler"));
    EXPECT_TRUE(rig.disabled("delt"));
    for (ACTUAL_PLAYER* player : squad)
        EXPECT_EQ(player->get_club(), nullptr);
    EXPECT_EQ(count_undo_steps(rig.clubs.history()), 1) << "the whole squad cleared in one step";
    rig.clubs.editor().undo();
    for (ACTUAL_PLAYER* player : squad)
        EXPECT_TRUE(in_squad(rig.senior(), player)) << "one undo gives back every player";
}

TEST(SQUAD_PAGES, remove_takes_the_selected_row_only)
{
    TABLE_PAGE_RIG<CLUB_SQUAD_PANEL> rig("stft", "delt");
    ACTUAL_PLAYER* kept = rig.clubs.add_person(100, rig.senior());
    ACTUAL_PLAYER* gone = rig.clubs.add_person(101, rig.senior());
    rig.show();
    // As with clearing, the code sent, 'remv', is not the id of the button, which is 'delt' in
    // this rig. With no row selected it must do nothing.
    rig.press("remv");
    EXPECT_EQ(rig.page->count_rows(), 2) << "no selection removes nothing";
    // select_row wants a row number, so the player's table index is first turned into one. The
    // test then sends 'stfs' before it expects the remove button to be enabled.
    rig.table->select_row(rig.table->find_row_by_id(uint32_t(gone->get_table_index())), true);
    rig.press("stfs");
    EXPECT_FALSE(rig.disabled("delt"));
    rig.press("remv");
    EXPECT_EQ(rig.rows(), (std::vector<int32_t> { 100 }));
    EXPECT_EQ(gone->get_club(), nullptr);
    EXPECT_TRUE(in_squad(rig.senior(), kept));
    // The selected row has gone with its player, so there is nothing left to remove and the button
    // is disabled again, although the other player is still listed.
    EXPECT_TRUE(rig.disabled("delt"));
}

TEST(SQUAD_PAGES, a_player_who_cannot_leave_keeps_his_row_and_a_clear_goes_on_past_him)
{
    TABLE_PAGE_RIG<CLUB_SQUAD_PANEL> rig("stft", "delt");
    ACTUAL_PLAYER* first = rig.clubs.add_person(100, rig.senior());
    // A squad place the editor cannot move: no actual person holds it.
    auto* stand_in = rig.clubs.world.add_record<VIRTUAL_PLAYER>(RECORD_TYPE_PERSON, 101);
    // Put straight into the team's list of players, between the two real ones. The clear has to
    // get past him to reach player 102, so giving up at the first failure would be noticed.
    rig.senior()->get_players().add(STORED_REFERENCE(stand_in));
    ACTUAL_PLAYER* last = rig.clubs.add_person(102, rig.senior());
    rig.show();
    ASSERT_EQ(rig.rows(), (std::vector<int32_t> { 100, 101, 102 }));
    rig.table->select_row(rig.table->find_row_by_id(uint32_t(stand_in->get_table_index())), true);
    rig.press("remv");
    // The removal fails and the table must still agree with the squad: his row stays, and so do
    // the others.
    EXPECT_EQ(rig.rows(), (std::vector<int32_t> { 100, 101, 102 }));
    rig.press("clec");
    EXPECT_EQ(rig.rows(), (std::vector<int32_t> { 101 })) << "the table shows who stayed";
    EXPECT_EQ(first->get_club(), nullptr);
    EXPECT_EQ(last->get_club(), nullptr);
    // One row is left after the clear, so the button stays enabled, unlike after a clear that
    // empties the table.
    EXPECT_FALSE(rig.disabled("cler"));
}

TEST(SQUAD_PAGES, the_filter_button_shows_the_people_page)
{
    TABLE_PAGE_RIG<CLUB_SQUAD_PANEL> rig("stft", "delt");
    rig.show();
    // The checks sit in a callback and run only if the page asks for the filter. Without the count
    // at the end, a button that did nothing would pass.
    int32_t filters = 0;
    rig.holder.on_filter = [&](const FILTER& filter, uint32_t target) {
        ++filters;
        EXPECT_EQ(target, four_char_code("prsp")) << "the people page";
        // The cast gives null both when the rule is missing and when it is of another class. The
        // assertions after it then leave the callback alone, not the whole test, before the
        // pointers are used.
        const auto* type = dynamic_cast<const FILTER_COMPARE_RULE*>(filter.find_rule(PERSON_TYPE_FILTER_RULE::KIND_TAG));
        const auto* team = dynamic_cast<const PERSON_TEAM_FILTER_RULE*>(filter.find_rule(PERSON_TEAM_FILTER_RULE::KIND_TAG));
        ASSERT_NE(type, nullptr);
        ASSERT_NE(team, nullptr);
        EXPECT_EQ(type->get_level(), 2) << "players";
        EXPECT_EQ(team->get_chosen_index(), rig.senior()->get_table_index());
    };
    rig.press("filt");
    EXPECT_EQ(filters, 1);
}

// [SECTION] Staff

TEST(STAFF_PAGES, the_club_lists_its_scouts_last_to_first_then_its_coaches_then_its_physios)
{
    TABLE_PAGE_RIG<CLUB_STAFF_PANEL> rig("stft", "delt");
    // The people are added in an order unlike the expected one. The two scouts come out reversed,
    // the coach moves ahead of the physio added before him, and player 304 gets no row because his
    // job is none of the three.
    rig.clubs.add_person<ACTUAL_NON_PLAYER>(300, rig.senior(), JOB_SCOUT);
    rig.clubs.add_person<ACTUAL_NON_PLAYER>(301, rig.senior(), JOB_SCOUT);
    rig.clubs.add_person<ACTUAL_NON_PLAYER>(302, rig.senior(), JOB_PHYSIO);
    rig.clubs.add_person<ACTUAL_NON_PLAYER>(303, rig.senior(), JOB_COACH);
    rig.clubs.add_person(304, rig.senior());
    rig.show();
    EXPECT_EQ(rig.rows(), (std::vector<int32_t> { 301, 300, 303, 302 }));
}

TEST(STAFF_PAGES, jobs_offered_by_kind_of_person_and_page)
{
    TABLE_PAGE_RIG<CLUB_STAFF_PANEL> club_rig("stft", "delt");
    // Needs no rig: offered_jobs works from the person passed in, without a table or a club shown.
    TEAM_STAFF_PANEL team_page;
    // The job is a set of bits, so one person can hold both. The cast is needed because combining
    // the two gives a wider integer than the job is stored in.
    auto* both = club_rig.clubs.add_person<ACTUAL_PLAYER_AND_NON_PLAYER>(300, nullptr, uint8_t(JOB_COACH | JOB_PLAYER));
    auto* staff = club_rig.clubs.add_person<ACTUAL_NON_PLAYER>(301, nullptr, JOB_COACH);
    auto* player = club_rig.clubs.add_person(302, nullptr);
    using JOBS = std::vector<uint8_t>;
    // The vectors compare in order, so the order in which the jobs are offered is checked too. A
    // person who is also a player gets the staff jobs first and then two more, 3 and 21; one who
    // only plays gets no entries.
    EXPECT_EQ(club_rig.page->offered_jobs(*staff), (JOBS { 2, 12, 14, 20 }));
    EXPECT_EQ(club_rig.page->offered_jobs(*both), (JOBS { 2, 12, 14, 20, 3, 21 }));
    EXPECT_EQ(club_rig.page->offered_jobs(*player), JOBS {});
    // The same list as on the club's page but without 14.
    EXPECT_EQ(team_page.offered_jobs(*both), (JOBS { 2, 12, 20, 3, 21 })) << "never a scout";
}

TEST(STAFF_PAGES, the_team_page_sorts_by_reversed_name_without_accents)
{
    TABLE_PAGE_RIG<TEAM_STAFF_PANEL> rig("stft", "delt");
    TEAM* second = add_team_to_club(rig.clubs.editor(), rig.club);
    ASSERT_NE(second, nullptr);
    named(rig.clubs, rig.clubs.add_person<ACTUAL_NON_PLAYER>(300, second, JOB_COACH), "Zola");
    // The two bytes are the UTF-8 form of an accented capital E. Compared as raw bytes the name
    // would come after "Zola", since 0xC3 is greater than 'Z', and the rows would be 302, 300,
    // 301. Ignoring the accent puts it between the other two.
    named(rig.clubs, rig.clubs.add_person<ACTUAL_NON_PLAYER>(301, second, JOB_PHYSIO), "\xC3\x89vra");
    named(rig.clubs, rig.clubs.add_person<ACTUAL_NON_PLAYER>(302, second, JOB_COACH), "Adams");
    rig.page->set_property(PERSON_TABLE_PAGE::TEAM_POSITION, TYPED_VALUE(int8_t(1)));
    rig.show();
    // The physio stands between two coaches, so this page sorts by name across jobs and does not
    // group by job as the club's page does.
    EXPECT_EQ(rig.rows(), (std::vector<int32_t> { 302, 301, 300 }));
}

// A person of the away club with the job, and a coach without a club,
// picked together on the staff page of the club's team at the position.
template <typename PAGE>
void expect_picked_job_refused(uint8_t job, int8_t position)
{
    TABLE_PAGE_RIG<PAGE> rig("stft", "delt");
    // Gives the club a team at position 1 for the cases that use it. The club page's case uses
    // position 0 and is not affected.
    ASSERT_NE(add_team_to_club(rig.clubs.editor(), rig.club), nullptr);
    rig.page->set_property(PERSON_TABLE_PAGE::TEAM_POSITION, TYPED_VALUE(position));
    rig.show();
    // The word template is required because the rig's type depends on PAGE; without it the
    // compiler would read the angle bracket as a less-than sign.
    auto* picked = rig.clubs.template add_person<ACTUAL_NON_PLAYER>(400, rig.clubs.away->get_team(0), job);
    auto* coach = rig.clubs.template add_person<ACTUAL_NON_PLAYER>(401, nullptr, JOB_COACH);
    // Taken after the team and the people have been added, so the comparison at the end covers
    // only what the pick did.
    const int32_t position_before = rig.clubs.history().get_step_position();
    // Has to exist before the pick, so that the message raised during it ends up in the list
    // checked below.
    REPORT_CAPTURE boxes;
    rig.pick({ picked, coach });
    EXPECT_EQ(rig.rows(), (std::vector<int32_t> { 401 })) << "the coach joins, the other is refused";
    EXPECT_EQ(picked->get_club(), rig.clubs.away) << "he stays where he was";
    EXPECT_EQ(picked->get_club_job(), job);
    // Exactly one message, about the refused person; the coach who joined raises none. The size is
    // asserted because the next lines read entry 0.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, u"Invalid Job");
    EXPECT_NE(boxes.boxes[0].text.find(u"a job this staff list does not hold"), std::u16string::npos);
    // One undo must bring the history back to the noted position and leave the coach without a
    // club. A step recorded for the refused person would make the positions differ.
    ASSERT_TRUE(rig.clubs.editor().undo());
    EXPECT_EQ(rig.clubs.history().get_step_position(), position_before) << "the coach's move was the one step";
    EXPECT_EQ(coach->get_club(), nullptr);
}

TEST(STAFF_PAGES, a_person_picked_whose_job_the_page_does_not_hold_is_refused_and_nothing_changes)
{
    // On a team's page a scout would join the club's scouts, a manager the
    // manager's chair: neither would get a row, yet the database would
    // change.
    {
        // Each case has a block of its own, so its trace text ends with it and a failure names the
        // right case. Each call also builds a fresh rig, so no case sees another's people or
        // history.
        SCOPED_TRACE("a scout on a team's page");
        expect_picked_job_refused<TEAM_STAFF_PANEL>(JOB_SCOUT, 1);
    }
    {
        SCOPED_TRACE("a manager on a team's page");
        expect_picked_job_refused<TEAM_STAFF_PANEL>(JOB_MANAGER, 1);
    }
    {
        SCOPED_TRACE("a manager on the club's page");
        expect_picked_job_refused<CLUB_STAFF_PANEL>(JOB_MANAGER, 0);
    }
}

TEST(STAFF_PAGES, a_job_picked_is_stored_and_the_popup_shows_the_job_held)
{
    TABLE_PAGE_RIG<CLUB_STAFF_PANEL> rig("stft", "delt");
    auto* coach = rig.clubs.add_person<ACTUAL_NON_PLAYER>(300, rig.senior(), JOB_COACH);
    rig.show();
    // Both sides are checked afterwards: the job stored with the person and the selection in the
    // table, which only the page could have changed.
    rig.choose_job(coach, JOB_PHYSIO);
    EXPECT_EQ(coach->get_club_job(), JOB_PHYSIO);
    EXPECT_EQ(rig.cell(1, coach)->get_property_value(SELECTION).as_long(), JOB_PHYSIO);
}

// [SECTION] Board

TEST(BOARD_PAGE, the_chairman_comes_first_then_the_members_last_to_first)
{
    TABLE_PAGE_RIG<CLUB_BOARD_PANEL> rig("bord", "delt");
    // The chairman is added last and still expected first, so his place comes from his job. The
    // two directors then appear in reverse of the order they were added.
    rig.clubs.add_person<ACTUAL_NON_PLAYER>(400, rig.senior(), JOB_DIRECTOR);
    rig.clubs.add_person<ACTUAL_NON_PLAYER>(401, rig.senior(), JOB_DIRECTOR);
    rig.clubs.add_person<ACTUAL_NON_PLAYER>(402, rig.senior(), JOB_CHAIRMAN);
    rig.show();
    EXPECT_EQ(rig.rows(), (std::vector<int32_t> { 402, 401, 400 }));
}

TEST(BOARD_PAGE, a_coach_added_becomes_director_and_a_member_keeps_his_job)
{
    TABLE_PAGE_RIG<CLUB_BOARD_PANEL> rig("bord", "delt");
    // Already works at the club, but as a coach, so the board page shows no row for him before he
    // is picked.
    auto* coach = rig.clubs.add_person<ACTUAL_NON_PLAYER>(400, rig.senior(), JOB_COACH);
    auto* managing = rig.clubs.add_person<ACTUAL_NON_PLAYER>(401, nullptr, JOB_MANAGING_DIRECTOR);
    rig.show();
    EXPECT_TRUE(rig.rows().empty());
    // Covers both paths at once: the coach has to be given a board job, while the managing
    // director already has one and only needs to join the club. Their rows then stand in the order
    // they were picked.
    rig.pick({ coach, managing });
    EXPECT_EQ(coach->get_club_job(), JOB_DIRECTOR);
    EXPECT_EQ(managing->get_club_job(), JOB_MANAGING_DIRECTOR);
    EXPECT_EQ(managing->get_club(), rig.club);
    EXPECT_EQ(rig.rows(), (std::vector<int32_t> { 400, 401 }));
    EXPECT_EQ(rig.cell(1, coach)->get_property_value(SELECTION).as_long(), JOB_DIRECTOR);
}

TEST(BOARD_PAGE, a_refused_job_change_shows_the_job_he_has)
{
    TABLE_PAGE_RIG<CLUB_BOARD_PANEL> rig("bord", "delt");
    // The club already has a chairman, so the change asked for below is for a chair that is taken.
    rig.clubs.add_person<ACTUAL_NON_PLAYER>(400, rig.senior(), JOB_CHAIRMAN);
    auto* member = rig.clubs.add_person<ACTUAL_NON_PLAYER>(401, rig.senior(), JOB_DIRECTOR);
    rig.show();
    rig.choose_job(member, JOB_CHAIRMAN);
    // Compares with the job he holds now and not with a fixed code. What counts is that the pop-up
    // agrees with the database, and does not go on showing a choice that was not stored.
    EXPECT_EQ(rig.cell(1, member)->get_property_value(SELECTION).as_long(), member->get_club_job());
}
