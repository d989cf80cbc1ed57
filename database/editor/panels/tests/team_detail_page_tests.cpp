// The team detail page: only a further team of the club is shown and
// edited, its own names taken from the derived ones, either "2nd Team"
// stored as picked, the rent box only for a team with a stadium, and the
// division shown only.
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/competitions/comp.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/panels/clubs/club_panel.h"
#include "database/editor/panels/clubs/team_detail_panel.h"
#include "database/editor/panels/tests/page_test_support.h"
#include "database/editor/record_creation.h"
#include "database/editor/tests/record_operation_test_support.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/popup_button.h"
#include "ui/controls/basic_button.h"

#include <gtest/gtest.h>
#include <string>

using namespace record_operation_tests;

namespace {

// The page with a widget of the class it needs under every id, for the
// home club of the record operations' world with a second team.
struct TEAM_RIG : CLUB_WORLD_PAGE_RIG<TEAM_DETAIL_PANEL> {
    TEAM_RIG()
    {
        add_each<EDIT_BOX>({ "name", "shna", "trep", "lpos" });
        add_each<CHECK_BOX>({ "fnav", "snav", "rent", "mngv", "stav", "ldvv", "divv", "maob", "stob", "ldob" });
        add_each<CLICKABLE_LABEL>({ "mngr", "stad", "ldiv", "divn" });
        add_each<POPUP_BUTTON>({ "type", "homd" });
        add(new DATA_ITEM_PANEL, "dtip");
        send_init();
        club = clubs.home;
        club->name = STRING("Home United");
        club->short_name = STRING("Home");
        second = add_team_to_club(clubs.editor(), club);
    }
    void show(int32_t position)
    {
        page->set_property(TEAM_DETAIL_PANEL::TEAM_POSITION, TYPED_VALUE(int8_t(position)));
        page->set_record(TYPED_VALUE(static_cast<const void*>(club)));
    }

    CLUB* club;
    TEAM* second = nullptr;
};

} // namespace

TEST(TEAM_DETAIL_PANEL, shows_and_edits_only_a_further_team_of_the_club)
{
    TEAM_RIG rig;
    ASSERT_NE(rig.second, nullptr);
    for (const int32_t position : { 0, 2, 5 }) {
        SCOPED_TRACE(position);
        rig.show(position);
        EXPECT_EQ(rig.page->get_team(), nullptr);
        const int32_t steps = rig.clubs.history().get_step_count();
        rig.type("trep", "1234");
        rig.type("name", "Renamed");
        EXPECT_EQ(rig.clubs.history().get_step_count(), steps);
        EXPECT_EQ(plain_text(rig.club->name), "Home United");
    }
    rig.show(1);
    EXPECT_EQ(rig.page->get_team(), rig.second);
    rig.type("trep", "1234");
    EXPECT_EQ(rig.second->reputation, 1234);
    rig.type("lpos", "300");
    EXPECT_EQ(rig.text_of("lpos"), "0") << "a position past the field is refused";
}

TEST(TEAM_DETAIL_PANEL, ticking_the_own_name_takes_the_derived_name_and_clearing_it_unticks)
{
    TEAM_RIG rig;
    rig.show(1);
    EXPECT_FALSE(rig.page->has_own_name());
    EXPECT_TRUE(rig.disabled("name"));
    const std::string derived = rig.text_of("name");
    ASSERT_FALSE(derived.empty());
    rig.tell("fnav", TYPED_VALUE(true));
    EXPECT_TRUE(rig.page->has_own_name());
    EXPECT_EQ(plain_text(rig.second->name), derived);
    EXPECT_FALSE(rig.disabled("name"));

    rig.type("name", "Home Reserves");
    EXPECT_EQ(plain_text(rig.second->name), "Home Reserves");
    rig.type("name", "");
    EXPECT_FALSE(rig.page->has_own_name());
    EXPECT_TRUE(rig.second->name.is_empty());
    EXPECT_EQ(rig.text_of("name"), derived);
    EXPECT_TRUE(rig.disabled("name"));
}

TEST(TEAM_DETAIL_PANEL, either_second_team_entry_stores_what_was_picked)
{
    TEAM_RIG rig;
    rig.show(1);
    for (const int32_t type : { 15, 16, 3 }) {
        SCOPED_TRACE(type);
        rig.tell("type", TYPED_VALUE(type), four_char_code("slct"));
        EXPECT_EQ(rig.second->team_type, type);
        EXPECT_EQ(rig.child("type")->get_property_value(four_char_code("slct")).as_long(), type);
    }
}

TEST(TEAM_DETAIL_PANEL, the_rent_box_needs_a_stadium)
{
    TEAM_RIG rig;
    rig.show(1);
    ASSERT_EQ(rig.second->get_stadium(), nullptr);
    EXPECT_TRUE(rig.disabled("rent"));
    EXPECT_FALSE(rig.child("rent")->get_property_value(four_char_code("valu")).as_bool());

    auto* ground = rig.clubs.world.add_record<STADIUM>(RECORD_TYPE_STADIUM, 500);
    rig.tell("stav", TYPED_VALUE(true));
    rig.tell("stad", TYPED_VALUE(ground->get_table_index()), four_char_code("slct"));
    EXPECT_EQ(rig.second->get_stadium(), ground);
    EXPECT_FALSE(rig.disabled("rent"));
    // An unowned ground becomes the club's: not rented.
    EXPECT_EQ(ground->get_owner(), rig.club);
    EXPECT_FALSE(rig.child("rent")->get_property_value(four_char_code("valu")).as_bool());
    rig.tell("rent", TYPED_VALUE(true));
    EXPECT_EQ(ground->get_owner(), nullptr);
    EXPECT_TRUE(rig.child("rent")->get_property_value(four_char_code("valu")).as_bool());
}

// The competitions place a team in its division: the page shows it, the
// tick greyed whether a division is set or not (a layout that leaves it
// open included), and the tick's event stores nothing.
TEST(TEAM_DETAIL_PANEL, the_division_and_its_tick_are_shown_only)
{
    TEAM_RIG rig;
    auto* league = rig.clubs.world.add_record<COMP>(RECORD_TYPE_COMP, 700);
    for (COMP* division : { static_cast<COMP*>(nullptr), league }) {
        SCOPED_TRACE(division ? "a division" : "none");
        rig.second->get_division_reference().set(division);
        rig.show(1);
        EXPECT_TRUE(rig.disabled("divv"));
        EXPECT_EQ(rig.child("divv")->get_property_value(four_char_code("valu")).as_bool(), division != nullptr);
        EXPECT_EQ(rig.disabled("divn"), division == nullptr);
        const int32_t steps = rig.clubs.history().get_step_count();
        rig.tell("divv", TYPED_VALUE(division == nullptr));
        EXPECT_EQ(rig.clubs.history().get_step_count(), steps);
        EXPECT_EQ(rig.second->get_division(), division);
    }
}
