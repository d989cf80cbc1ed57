// What a record cannot take is greyed where the user would reach for it, on
// the editor screen over a copy of the sample, clicked as a user clicks:
//
// - a team's Division tick: the competitions place a team in its division,
//   so the tick shows whether one is set and a click changes nothing.
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/panels/clubs/club_panel.h"
#include "database/editor/tests/page_stops_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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
