// The club detail page: typed numbers refused or held to their range, the
// nation locked by a division, the manager leaving, the record holders
// taking a picked person's names, and names locked by a change file.
#include "database/code/records/competitions/comp.h"
#include "database/code/data_item_list.h"
#include "database/code/database_list.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/people/person_names.h"
#include "database/code/rules/transfer_info.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/panels/clubs/club_detail_panel.h"
#include "database/editor/panels/clubs/club_panel.h"
#include "database/editor/setters/person_field_setter_list.h"
#include "database/editor/setters/person_move_setter_list.h"
#include "database/editor/tests/record_operation_test_support.h"
#include "database/editor/widgets/editor_titled_boxes.h"
#include "tqos/filters/filter.h"
#include "tqos/filters/filter_rule.h"
#include "ui/controls/basic_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_box.h"

#include "database/editor/panels/tests/detail_page_rig.h"
#include "database/code/records/people/base_playing_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace record_operation_tests;

namespace {

// The page inside a club panel (which takes its title), with a widget of
// the class the page needs under every id it uses, over the record
// operations' two clubs.
struct CLUB_DETAIL_RIG : CLUB_WORLD_DETAIL_PAGE_RIG<CLUB_PANEL, CLUB_DETAIL_PANEL> {
    // The home club gets known names here, since the tests read them back from the name boxes and
    // the panel's title.
    CLUB_DETAIL_RIG() : CLUB_WORLD_DETAIL_PAGE_RIG(0)
    {
        add_each<EDIT_BOX>({ "name", "shnm", "slnm", "nick", "nic2", "rept", "mora", "yefo", "mafn", "masn", "maap",
            "mgfn", "mgsn", "mggo" });
        add_each<BASIC_BUTTON>({ "nmbt", "snbt", "sxbt", "n1bt", "n2bt" });
        add_each<CHECK_BOX>({ "natv", "mngv", "mapv", "mgov", "ntob", "mgob", "maob", "moob" });
        add_each<CLICKABLE_LABEL>({ "natn", "mang", "mapp", "mgop" });
        list = add(new DATA_ITEM_PANEL, "dtip");
        club = clubs.home;
        club->name = STRING("Home United");
        club->short_name = STRING("Home");
    }
    // Sends whatever club the member points at, so a test can move the page to another club by
    // setting club and calling this again.
    void show() { page->set_record(TYPED_VALUE(static_cast<const void*>(club))); }

    DATA_ITEM_PANEL* list;
    CLUB* club;
};

} // namespace

TEST(CLUB_DETAIL_PANEL, typed_numbers_store_what_fits_and_show_the_stored_value_again)
{
    CLUB_DETAIL_RIG rig;
    rig.club->morale = 7;
    rig.club->year_founded = 1900;
    // 4464 is also what 70000 leaves in sixteen bits, 70000 - 65536. The entry of 70000 below must
    // show this value with nothing changed.
    rig.club->get_team(0)->reputation = 4464;
    rig.show();
    // The rows run in order on one club, so each starts from what the row before it left. The text
    // after the typed one is what the box must show afterwards, and the flag is true where that
    // differs from the value before: morale goes from 7 to 20 for "25", then to 1 for "-3", and
    // "0" changes nothing because it is already 1. Morale is held to 1 to 20, while a reputation
    // or year out of range is refused and the old value shown again.
    const TYPED_ENTRY cases[] = {
        { "mora", nullptr, "25", "20", true },
        { "mora", nullptr, "-3", "1", true }, // a morale below 1 reads back as 10
        { "mora", nullptr, "0", "1", false },
        { "mora", nullptr, "300", "20", true },
        { "mora", nullptr, "ten", "20", false },
        { "rept", "strp", "70000", "4464", false },
        { "rept", "strp", "5000", "5000", true },
        { "rept", "strp", "", "5000", false },
        // A reputation below 1 reads back as 1.
        { "rept", "strp", "-12", "5000", false },
        { "rept", "strp", "0", "5000", false },
        { "rept", "strp", "1", "1", true },
        { "rept", "strp", "5000", "5000", true },
        { "yefo", nullptr, "1887", "1887", true },
        { "yefo", nullptr, "-1", "1887", false },
        { "yefo", nullptr, "65536", "1887", false },
        { "maap", nullptr, "512", "512", true },
    };
    for (const TYPED_ENTRY& entry : cases)
        check_typed_entry(rig, entry);
    EXPECT_EQ(rig.club->morale, 20);
    EXPECT_EQ(rig.club->get_reputation(), 5000);
    // The club's player records are looked up after the last row, whose 512 appearances are kept
    // in them.
    ASSERT_NE(rig.page->get_player_records(), nullptr);
    EXPECT_EQ(rig.page->get_player_records()->appearances, 512);
}

TEST(CLUB_DETAIL_PANEL, the_nation_is_locked_while_the_first_team_has_a_division)
{
    CLUB_DETAIL_RIG rig;
    rig.show();
    EXPECT_TRUE(rig.page->is_linked(CLUB_DETAIL_PANEL::NATION_GROUP));
    EXPECT_FALSE(rig.disabled("natv"));
    EXPECT_TRUE(rig.child("ntob")->is_visible());

    // The division is set straight on the team, past the editor, so it makes no undo step and the
    // page does not hear of it until the club is shown again.
    rig.club->get_team(0)->get_division_reference().set(rig.clubs.world.add_record<COMP>(RECORD_TYPE_COMP, 900));
    rig.show();
    EXPECT_TRUE(rig.disabled("natv"));
    EXPECT_FALSE(rig.child("ntob")->is_visible());

    // Without a division, unticking clears the nation in one step.
    rig.club->get_team(0)->get_division_reference().set(nullptr);
    rig.show();
    rig.tell("natv", TYPED_VALUE(false));
    EXPECT_EQ(rig.club->get_nation(), nullptr);
    EXPECT_EQ(rig.text_of("natn"), "Not Set");
    // One undo is enough to bring the nation back, so the unticking was a single step.
    ASSERT_TRUE(rig.clubs.editor().undo());
    EXPECT_EQ(rig.club->get_nation(), rig.clubs.nation);
}

TEST(CLUB_DETAIL_PANEL, unticking_the_manager_makes_him_leave_the_club)
{
    CLUB_DETAIL_RIG rig;
    TEAM* team = CLUB_WORLD::first_team(rig.club);
    auto* manager = rig.clubs.add_person<ACTUAL_NON_PLAYER>(1000, team, JOB_MANAGER);
    TYPED_VALUE index(manager->get_table_index());
    // Giving the person the manager's job is not relied on to make him the team's manager; he is
    // set through the editor, and the check below makes sure of it before the unticking is tried.
    ASSERT_TRUE(set_team_manager(rig.clubs.editor(), team, &index, true));
    ASSERT_EQ(rig.club->get_manager_checked(), manager);
    rig.show();
    EXPECT_TRUE(rig.page->is_linked(CLUB_DETAIL_PANEL::MANAGER_GROUP));
    rig.tell("mngv", TYPED_VALUE(false));
    // Both sides of the link must go: the person no longer has a club, and the club no longer has
    // a manager.
    EXPECT_EQ(manager->get_club(), nullptr);
    EXPECT_EQ(rig.club->get_manager_checked(), nullptr);
    EXPECT_FALSE(rig.child("mgob")->is_visible());
}

TEST(CLUB_DETAIL_PANEL, a_picked_holder_gives_his_names_then_his_id_in_one_step)
{
    CLUB_DETAIL_RIG rig;
    auto* holder = rig.clubs.add_person(1000, nullptr);
    // The names are stored on the person first, since the pick further down copies them into the
    // club's records.
    TYPED_VALUE first(STRING("Ann")), second(STRING("Striker"));
    ASSERT_TRUE(set_person_first_name(rig.clubs.editor(), holder, &first, true));
    ASSERT_TRUE(set_person_second_name(rig.clubs.editor(), holder, &second, true));
    rig.show();
    EXPECT_FALSE(rig.page->is_holder_linked(RECORD_HOLDERS::GOALS));
    EXPECT_EQ(rig.text_of("mgop"), "Not Set");
    EXPECT_FALSE(rig.disabled("mgfn"));

    rig.tell("mgov", TYPED_VALUE(true));
    // The pick carries the person's table index, while the records keep his unique id, 1000. As
    // long as he is linked, the two name boxes are disabled and show his names.
    rig.tell("mgop", TYPED_VALUE(holder->get_table_index()), four_char_code("slct"));
    STARTING_PLAYER_RECORD_INFO* records = rig.page->get_player_records();
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(records->goals_holder_id, 1000);
    EXPECT_EQ(plain_text(records->goals_first_name), "Ann");
    EXPECT_EQ(plain_text(records->goals_second_name), "Striker");
    EXPECT_TRUE(rig.disabled("mgfn"));
    EXPECT_TRUE(rig.disabled("mgsn"));
    EXPECT_EQ(rig.text_of("mgfn"), "Ann");
    // One undo takes the names and the id back together: the records the
    // first store made go with them.
    ASSERT_TRUE(rig.clubs.editor().undo());
    // The club had no player records before the pick, so the undo leaves null here and not an
    // empty set of records.
    EXPECT_EQ(rig.page->get_player_records(), nullptr);
    ASSERT_TRUE(rig.clubs.editor().redo());
    // The pointer is fetched again, because the records it pointed at went with the undo.
    records = rig.page->get_player_records();
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(records->goals_holder_id, 1000);
    EXPECT_EQ(plain_text(records->goals_second_name), "Striker");
    rig.show();

    // An index past the people is ignored.
    rig.tell("mgop", TYPED_VALUE(int32_t(5000)), four_char_code("slct"));
    EXPECT_EQ(records->goals_holder_id, 1000);
    // Unticking unlinks him; his names stay as typed names.
    rig.tell("mgov", TYPED_VALUE(false));
    // -1 stands for no linked holder. The names are left in place, and their boxes can be typed in
    // again.
    EXPECT_EQ(records->goals_holder_id, -1);
    EXPECT_EQ(rig.text_of("mgfn"), "Ann");
    EXPECT_FALSE(rig.disabled("mgfn"));
}

TEST(CLUB_DETAIL_PANEL, names_set_by_a_change_file_are_locked_and_a_short_name_retitles)
{
    CLUB_DETAIL_RIG rig;
    rig.show();
    EXPECT_EQ(rig.text_of("name"), "Home United");
    rig.type("shnm", "Homers FC");
    EXPECT_EQ(plain_text(rig.club->short_name), "Homers FC");
    // The title belongs to the panel around the page, so this shows that a short name typed on the
    // page reaches its parent.
    EXPECT_EQ(plain_text(rig.heading->get_property_value(four_char_code("titl")).as_string()), ": Homers FC");
    // The five names and the five buttons beside them are checked as one group, first open and
    // later locked, so the second loop cannot pass on widgets that were disabled from the start.
    for (const char* id : { "name", "nmbt", "shnm", "snbt", "slnm", "sxbt", "nick", "n1bt", "nic2", "n2bt" })
        EXPECT_FALSE(rig.disabled(id)) << id;

    // The lock goes by the club's unique id and not its table index. The page picks it up when the
    // club is shown again.
    rig.clubs.world.database.add_name_change_id(DATABASE::CLUB_NAMES, rig.club->get_unique_id());
    rig.show();
    for (const char* id : { "name", "nmbt", "shnm", "snbt", "slnm", "sxbt", "nick", "n1bt", "nic2", "n2bt" })
        EXPECT_TRUE(rig.disabled(id)) << id;
}

TEST(CLUB_DETAIL_PANEL, an_open_chooser_follows_the_next_club_and_closes_with_its_button)
{
    CLUB_DETAIL_RIG rig;
    NATION* other_nation = rig.clubs.world.add_nation(766);
    // The two clubs need different nations, or the list's current entry could not show which club
    // it follows.
    rig.clubs.away->set_nation(other_nation);
    rig.show();
    auto* list = dynamic_cast<DATA_ITEM_PANEL*>(rig.child("dtip"));
    ASSERT_NE(list, nullptr);
    // The button's state is set by hand before the page is told of the press. The last check of
    // the test reads the same state back and expects the page to have cleared it.
    rig.child("ntob")->set_property(four_char_code("sltd"), TYPED_VALUE(true));
    rig.tell("ntob", TYPED_VALUE(true));
    EXPECT_TRUE(list->is_visible());
    ASSERT_NE(list->get_data_item_list(), nullptr);
    // The list opens on the nation the club already has.
    EXPECT_EQ(list->get_data_item_list()->get_current(), rig.clubs.nation->get_table_index());

    // The chooser is left open while the page moves to the other club; its current entry has to
    // move to that club's nation.
    rig.club = rig.clubs.away;
    rig.show();
    EXPECT_TRUE(list->is_visible());
    EXPECT_EQ(list->get_data_item_list()->get_current(), other_nation->get_table_index());
    // The list's pick goes to the club now shown.
    rig.tell("ntst", TYPED_VALUE(rig.clubs.nation->get_table_index()), four_char_code("slct"));
    EXPECT_EQ(rig.clubs.away->get_nation(), rig.clubs.nation);
    EXPECT_EQ(rig.clubs.home->get_nation(), rig.clubs.nation);

    // Closing from the list's side must also release the button, or it would stay pressed with no
    // list open.
    rig.tell("dilc", TYPED_VALUE(false));
    EXPECT_FALSE(list->is_visible());
    EXPECT_FALSE(rig.child("ntob")->get_property_value(four_char_code("sltd")).as_bool());
}

// The manager's chooser offers the non-players alone, and still does after
// the list loses its compare rules, as it does when another database loads.
TEST(CLUB_DETAIL_PANEL, the_manager_chooser_lists_non_players_only)
{
    CLUB_DETAIL_RIG rig;
    TEAM* team = CLUB_WORLD::first_team(rig.club);
    // Players and non-players are added in turn, so a list that took the people unfiltered, or
    // just the first two, would not match the expected indexes.
    auto* coach = rig.clubs.add_person<ACTUAL_NON_PLAYER>(1000, team, JOB_MANAGER);
    rig.clubs.add_person<ACTUAL_PLAYER>(1001, team);
    auto* scout = rig.clubs.add_person<ACTUAL_NON_PLAYER>(1002, team, JOB_MANAGER);
    rig.clubs.add_person<ACTUAL_PLAYER>(1003, team);
    rig.show();
    auto* chooser = dynamic_cast<DATA_ITEM_PANEL*>(rig.child("dtip"));
    ASSERT_NE(chooser, nullptr);

    // Opens the chooser, collects the table indexes it offers and closes it again, so that each
    // call goes through a full opening. The order of the entries counts too, as the result is
    // compared as a vector.
    const auto listed = [&] {
        rig.child("mgob")->set_property(four_char_code("sltd"), TYPED_VALUE(true));
        rig.tell("mgob", TYPED_VALUE(true));
        auto* list = dynamic_cast<DATABASE_LIST_BASE*>(chooser->get_data_item_list());
        EXPECT_NE(list, nullptr);
        std::vector<int32_t> indices;
        // The expectation above does not stop the lambda, and a fatal one cannot be used in a
        // lambda that returns a value. The loop therefore tests the pointer itself and yields an
        // empty vector when there is no list.
        for (int32_t i = 0; list && i < list->get_entry_count(); ++i)
            indices.push_back(list->get_table_index(i));
        rig.tell("dilc", TYPED_VALUE(false));
        return indices;
    };
    const std::vector<int32_t> non_players = { coach->get_table_index(), scout->get_table_index() };
    EXPECT_EQ(listed(), non_players);

    DATA_ITEM_LIST* list = DATABASE_EDITOR::get_item_list(RECORD_TYPE_PERSON, four_char_code("cmdl"));
    ASSERT_NE(list, nullptr);
    // The reset takes the person type rule out of the filter, which the next line confirms. The
    // second opening then has to put it back, or the players would be listed as well.
    list->reset();
    EXPECT_EQ(list->get_filter()->find_rule(four_char_code("pyfr")), nullptr);
    EXPECT_EQ(listed(), non_players);
    // The rule is added once, however often the chooser opens.
    int32_t type_rules = 0;
    // Each comparison adds 1 or 0, so the sum is the number of rules of this kind. After two
    // openings with one reset between them it must be 1.
    for (int32_t i = 0; i < list->get_filter()->get_rule_count(); ++i)
        type_rules += list->get_filter()->get_rule(i)->get_kind_tag() == four_char_code("pyfr");
    EXPECT_EQ(type_rules, 1);
}
