// What a record cannot take is greyed where the user would reach for it, on
// the editor screen over a copy of the sample, clicked as a user clicks:
//
// - a team's Division tick: the competitions place a team in its division,
//   so the tick shows whether one is set and a click changes nothing;
// - the People's Contract entry of the Records tree for an official, who
//   has nothing on that page: a click on it leaves the page shown, and an
//   official picked while the contract page shows brings his details up.
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/panels/clubs/club_panel.h"
#include "database/editor/panels/people/person_panel.h"
#include "database/editor/tests/page_stops_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr uint32_t PEOPLE = four_char_code("prsp");
constexpr uint32_t CONTRACT_PAGE = four_char_code("cont");

// The club whose second team the sample places in a division, else the
// first with a second team.
const CLUB* club_with_a_second_team(DATABASE& database)
{
    const DATABASE_TABLE_BASE* clubs = database.get_table(RECORD_TYPE_CLUB);
    const CLUB* found = nullptr;
    for (int32_t i = 0; i < clubs->get_count(); ++i) {
        const auto* club = dynamic_cast<const CLUB*>(clubs->get_record(i));
        if (!club || club->get_team_count() < 2)
            continue;
        if (club->get_team(1)->get_division())
            return club;
        if (!found)
            found = club;
    }
    return found;
}

// The People's entry of the page, in the Records tree.
MENU_ITEM* people_entry(USER& user, uint32_t page)
{
    auto* tree = dynamic_cast<TREE_MENU*>(user.child(four_char_code("smen")));
    MENU_ITEM_SOURCE* types = tree ? tree->get_contents() : nullptr;
    const int32_t people = types ? types->index_of_id(PEOPLE) : -1;
    auto* pages = people >= 0 ? dynamic_cast<MENU_ITEM_SOURCE*>(types->get_item(people)) : nullptr;
    const int32_t index = pages ? pages->index_of_id(page) : -1;
    return index >= 0 ? pages->get_item(index) : nullptr;
}

uint32_t shown_people_page(USER& user)
{
    return user.screen()->get_current_panel()->get_property_value(PERSON_PANEL::SHOWN_PAGE).as_unsigned_long();
}

} // namespace

TEST(GREYED_CONTROLS, a_teams_division_tick_shows_its_division_and_a_click_changes_nothing)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    const auto hearing = world.hear_the_editor();
    USER user(world);
    const CLUB* club = club_with_a_second_team(world.rig.world.database);
    ASSERT_NE(club, nullptr);
    PAGE_STOP stop;
    stop.record_type_page = four_char_code("clbp");
    stop.record_type = RECORD_TYPE_CLUB;
    stop.unique_id = club->get_unique_id();
    stop.entries = { { CLUB_PANEL::TEAM_MENU, 1 }, { CLUB_PANEL::TEAM_DETAIL_PAGE, 1 } };
    stop.name = "the second team's details";
    ASSERT_TRUE(show_stop(user, stop));

    auto* tick = dynamic_cast<CHECK_BOX*>(user.child(four_char_code("divv")));
    ASSERT_NE(tick, nullptr);
    const bool has_division = club->get_team(1)->get_division() != nullptr;
    EXPECT_FALSE(tick->is_enabled());
    EXPECT_EQ(tick->get_state() != 0, has_division);
    const int16_t steps = world.rig.world.editor.get_history()->get_step_position();
    user.scroll_into_sight(tick);
    user.click(tick);
    EXPECT_EQ(tick->get_state() != 0, has_division);
    EXPECT_EQ(world.rig.world.editor.get_history()->get_step_position(), steps);
    EXPECT_FALSE(world.rig.world.editor.is_modified());
    EXPECT_EQ(club->get_team(1)->get_division() != nullptr, has_division);
}

TEST(GREYED_CONTROLS, an_officials_contract_entry_is_greyed_and_his_details_shown_instead)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    const auto hearing = world.hear_the_editor();
    USER user(world);
    DATABASE& database = world.rig.world.database;
    const PERSON* player = first_person_of_kind(database, PERSON_KIND::PLAYER);
    const PERSON* official = first_person_of_kind(database, PERSON_KIND::OFFICIAL);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(official, nullptr);
    user.open("prsp", nullptr);

    // A player's contract: the entry open and its page shown on a click.
    pick_record(user, RECORD_TYPE_PERSON, player->get_unique_id());
    MENU_ITEM* contract = people_entry(user, CONTRACT_PAGE);
    ASSERT_NE(contract, nullptr);
    EXPECT_TRUE(contract->is_enabled());
    user.show_page(CONTRACT_PAGE);
    EXPECT_EQ(shown_people_page(user), CONTRACT_PAGE);

    // The official picked there: the entry greyed, his details shown and
    // ticked in the tree in its place.
    pick_record(user, RECORD_TYPE_PERSON, official->get_unique_id());
    contract = people_entry(user, CONTRACT_PAGE);
    ASSERT_NE(contract, nullptr);
    EXPECT_FALSE(contract->is_enabled());
    EXPECT_EQ(shown_people_page(user), PERSON_PANEL::DETAIL_PAGE);
    MENU_ITEM* details = people_entry(user, PERSON_PANEL::DETAIL_PAGE);
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(details->get(four_char_code("tick")).as_bool());
    EXPECT_FALSE(contract->get(four_char_code("tick")).as_bool());
    EXPECT_NE(user.child(four_char_code("frst")), nullptr) << "the details page in sight";

    // A click on the greyed entry shows nothing else.
    auto* tree = dynamic_cast<TREE_MENU*>(user.child(four_char_code("smen")));
    ASSERT_NE(tree, nullptr);
    click_tree_entry(user, *tree, *contract, /*open_folder=*/false);
    EXPECT_EQ(shown_people_page(user), PERSON_PANEL::DETAIL_PAGE);

    // The player again: the entry open again.
    pick_record(user, RECORD_TYPE_PERSON, player->get_unique_id());
    contract = people_entry(user, CONTRACT_PAGE);
    ASSERT_NE(contract, nullptr);
    EXPECT_TRUE(contract->is_enabled());
    user.show_page(CONTRACT_PAGE);
    EXPECT_EQ(shown_people_page(user), CONTRACT_PAGE);
}

// The editor left with an official shown, for the info screen or the
// options, and come back to: the editor screen put back from its saved
// state keeps the official's Contract entry greyed, and a click on it
// still shows nothing else.
TEST(GREYED_CONTROLS, an_officials_contract_entry_stays_greyed_back_from_the_info_and_options_screens)
{
    struct WAY {
        const char* name;
        uint32_t item; // of the Editor menu
        const char* back; // the button of the screen it opens that comes back
    };
    const WAY ways[] = {
        { "Editor, Info, Back to Editor", four_char_code("ibtn"), "fini" },
        { "Editor, Options..., Cancel", four_char_code("edop"), "cncl" },
    };
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    USER user(world);
    const PERSON* official = first_person_of_kind(world.rig.world.database, PERSON_KIND::OFFICIAL);
    ASSERT_NE(official, nullptr);
    user.open("prsp", nullptr);
    pick_record(user, RECORD_TYPE_PERSON, official->get_unique_id());
    ASSERT_NE(people_entry(user, CONTRACT_PAGE), nullptr);
    ASSERT_FALSE(people_entry(user, CONTRACT_PAGE)->is_enabled());
    for (const WAY& way : ways) {
        SCOPED_TRACE(way.name);
        choose_from_menu_bar(user, four_char_code("edpr"), way.item);
        ASSERT_EQ(user.screen(), nullptr) << "another screen";
        user.tick(5);
        WIDGET* back = get_current_screen()->find_child(code_of(way.back));
        ASSERT_NE(back, nullptr);
        user.click(back);
        user.tick();
        ASSERT_NE(user.screen(), nullptr) << "back on the editor screen";
        ASSERT_EQ(shown_record(user), official);
        MENU_ITEM* contract = people_entry(user, CONTRACT_PAGE);
        ASSERT_NE(contract, nullptr);
        EXPECT_FALSE(contract->is_enabled()) << "the entry drawn greyed";
        auto* tree = dynamic_cast<TREE_MENU*>(user.child(four_char_code("smen")));
        ASSERT_NE(tree, nullptr);
        click_tree_entry(user, *tree, *contract, /*open_folder=*/true);
        EXPECT_EQ(shown_people_page(user), PERSON_PANEL::DETAIL_PAGE);
        EXPECT_FALSE(people_entry(user, CONTRACT_PAGE)->is_enabled());
    }
}
