// The club, team, nation and competition pages drawn on the sample
// database, as the skin lays them out, against golden pictures: the club
// with three teams and record holders and its third team, the nation with
// a manager and record holders, and a competition of a nation with its
// history of club teams and the teams that play in it.
#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/panels/clubs/club_panel.h"
#include "database/editor/panels/nations/competition_panel.h"
#include "database/editor/panels/nations/nation_panel.h"
#include "database/editor/panels/shared/relationships_panel.h"
#include "database/editor/panels/tests/page_picture_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class RECORD_PAGE_PICTURES : public PAGE_PICTURE_TEST {
protected:
    RECORD_PAGE_PICTURES() : PAGE_PICTURE_TEST(TALL_PICTURE) {}
};

} // namespace

TEST_F(RECORD_PAGE_PICTURES, the_club_with_three_teams_and_its_third_team)
{
    auto* clubs = make_page<CLUB_PANEL>("Clubs");
    ASSERT_NE(clubs, nullptr);
    rig.root.send_init();
    CLUB* club = first_record<CLUB>(RECORD_TYPE_CLUB, [](CLUB& candidate) { return candidate.get_team_count() == 3; });
    ASSERT_NE(club, nullptr);
    draw(*clubs, *club, "club_detail");

    // The third team's submenu entry, ticked as the user picks it.
    MENU_ITEM* third_team_details = nullptr;
    for (int32_t i = 0; i < page_menu->item_count(); ++i) {
        auto* submenu = dynamic_cast<MENU_ITEM_SOURCE*>(page_menu->get_item(i));
        if (submenu && submenu->get_item_id() == CLUB_PANEL::TEAM_MENU && submenu->get(code_of("indx")).as_long() == 2)
            third_team_details = submenu->get_item(submenu->index_of_id(CLUB_PANEL::TEAM_DETAIL_PAGE));
    }
    ASSERT_NE(third_team_details, nullptr);
    page_menu->tick_exclusively(third_team_details);
    clubs->set_property(CLUB_PANEL::SHOWN_PAGE, TYPED_VALUE(CLUB_PANEL::TEAM_DETAIL_PAGE));
    draw(*clubs, *club, "club_third_team_detail");
}

TEST_F(RECORD_PAGE_PICTURES, the_nation_with_a_manager_and_the_competition_of_a_nation)
{
    auto* nations = make_page<NATION_PANEL>("Nations");
    auto* competitions = make_page<COMPETITION_PANEL>("Competitions");
    ASSERT_NE(nations, nullptr);
    ASSERT_NE(competitions, nullptr);
    rig.root.send_init();
    NATION* nation = first_record<NATION>(RECORD_TYPE_NATION, [](NATION& candidate) { return candidate.get_manager(); });
    ASSERT_NE(nation, nullptr);
    competitions->hide();
    draw(*nations, *nation, "nation_detail");

    COMP* competition = first_record<COMP>(RECORD_TYPE_COMP, [](COMP& candidate) { return candidate.get_nation(); });
    ASSERT_NE(competition, nullptr);
    nations->hide();
    competitions->show();
    draw(*competitions, *competition, "competition_detail");
}

TEST_F(RECORD_PAGE_PICTURES, the_history_and_teams_of_a_league_of_club_teams)
{
    auto* competitions = make_page<COMPETITION_PANEL>("Competitions");
    ASSERT_NE(competitions, nullptr);
    rig.root.send_init();
    // The league of a nation with a history; its nation's clubs' first
    // teams play in it.
    COMP* league = first_record<COMP>(RECORD_TYPE_COMP, [&](COMP& candidate) {
        return candidate.get_nation() && !world.editor.find_referring_records(&candidate).empty();
    });
    ASSERT_NE(league, nullptr);
    int32_t teams = 0;
    const DATABASE_TABLE_BASE* clubs = world.database.get_table(RECORD_TYPE_CLUB);
    for (int32_t i = 0; i < clubs->get_count(); ++i) {
        auto* club = dynamic_cast<CLUB*>(clubs->get_record(i));
        TEAM* first = club && club->get_nation() == league->get_nation() ? club->find_team_by_type(0) : nullptr;
        if (first) {
            first->get_division_reference().set(league);
            ++teams;
        }
    }
    ASSERT_GE(teams, 2);
    for (const char* page : { "hist", "tems" }) {
        SCOPED_TRACE(page);
        competitions->set_property(PAGED_RECORD_PANEL::SHOWN_PAGE, TYPED_VALUE(code_of(page)));
        draw(*competitions, *league, std::string("competition_") + page);
    }
}

// The nation of the continent that keeps coefficients, with three
// languages: its statistics, its five seasons and the total, and its rival
// nations.
TEST_F(RECORD_PAGE_PICTURES, the_statistics_coefficients_and_preferences_of_a_nation_of_three_languages)
{
    auto* nations = make_page<NATION_PANEL>("Nations");
    ASSERT_NE(nations, nullptr);
    rig.root.send_init();
    NATION* nation = first_record<NATION>(
        RECORD_TYPE_NATION, [](NATION& candidate) { return candidate.get_third_language() != nullptr; });
    ASSERT_NE(nation, nullptr);
    NATION* rival = first_record<NATION>(RECORD_TYPE_NATION, [nation](NATION& candidate) {
        return &candidate != nation && candidate.get_continent() == nation->get_continent();
    });
    ASSERT_NE(rival, nullptr);
    auto* rivals = dynamic_cast<RELATIONSHIPS_PANEL*>(nations->find_descendant(code_of("nprn"), false));
    ASSERT_NE(rivals, nullptr);
    rivals->set_record(TYPED_VALUE(static_cast<const void*>(nation)));
    ASSERT_TRUE(rivals->add_entries({ rival->get_table_index() }));

    const struct {
        const char* page;
        const char* picture;
    } pages[] = { { "nsta", "nation_statistics" }, { "ncoe", "nation_coefficients" },
        { "npre", "nation_preferences" } };
    for (const auto& shown : pages) {
        SCOPED_TRACE(shown.picture);
        ASSERT_TRUE(nations->set_property(PAGED_RECORD_PANEL::SHOWN_PAGE, TYPED_VALUE(code_of(shown.page))));
        draw(*nations, *nation, shown.picture);
    }
}
