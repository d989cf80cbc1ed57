// The stadium detail page and the club's stadium page drawn on the sample
// database, as the skin lays them out, against golden pictures: a club's
// ground in its city, and the stadium page of the club, which owns it and
// plans to expand it; and boxes ticked on the pages as the skin makes them
// reaching the page.
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/stadium.h"
#include "database/editor/panels/clubs/club_panel.h"
#include "database/editor/panels/clubs/stadium_panels.h"
#include "database/editor/panels/tests/page_picture_test_support.h"
#include "ui/controls/check_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class STADIUM_PAGE_PICTURES : public PAGE_PICTURE_TEST {
protected:
    STADIUM_PAGE_PICTURES() : PAGE_PICTURE_TEST(SHORT_PICTURE) {}
};

} // namespace

TEST_F(STADIUM_PAGE_PICTURES, a_clubs_ground_in_its_city_and_the_stadium_page_of_the_club_expanding_it)
{
    auto* stadiums = make_page<STADIUM_PANEL>("Stadiums");
    auto* clubs = make_page<CLUB_PANEL>("Clubs");
    ASSERT_NE(stadiums, nullptr);
    ASSERT_NE(clubs, nullptr);
    rig.root.send_init();
    CLUB* club = first_record<CLUB>(RECORD_TYPE_CLUB, [this](CLUB& candidate) {
        return candidate.owns_stadium() && world.editor.find_stadium_change_type2_index(&candidate) >= 0;
    });
    ASSERT_NE(club, nullptr) << "the sample plans the expansion of a club's own ground";
    ASSERT_NE(club->get_stadium()->get_city(), nullptr);
    clubs->hide();
    draw(*stadiums, *club->get_stadium(), "stadium_detail");

    stadiums->hide();
    clubs->show();
    clubs->set_property(CLUB_PANEL::SHOWN_PAGE, TYPED_VALUE(four_char_code("cstd")));
    draw(*clubs, *club, "club_stadium");
}

// The boxes of the page as the skin makes it tell the page when the user
// ticks them: a box whose layout names an event the box never sends
// would tick on screen and leave the record as it was.
TEST_F(STADIUM_PAGE_PICTURES, a_facility_ticked_on_the_skinned_page_reaches_the_stadium)
{
    auto* stadiums = make_page<STADIUM_PANEL>("Stadiums");
    ASSERT_NE(stadiums, nullptr);
    rig.root.send_init();
    STADIUM* stadium = first_record<STADIUM>(RECORD_TYPE_STADIUM, [](STADIUM& candidate) { return candidate.get_city() != nullptr; });
    ASSERT_NE(stadium, nullptr);
    stadium->set_facility_flags(0);
    show(*stadiums, *stadium);

    const struct {
        const char* id;
        uint8_t flag;
    } boxes[] = {
        { "covd", STADIUM::FACILITY_COVERED },
        { "uslh", STADIUM::FACILITY_USLH },
        { "notu", STADIUM::FACILITY_NOTU },
        { "soon", STADIUM::FACILITY_SOON },
    };
    uint8_t expected = 0;
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.id);
        auto* widget = dynamic_cast<CHECK_BOX*>(stadiums->find_child(code_of(box.id)));
        ASSERT_NE(widget, nullptr);
        EVENT click(four_char_code("clik"), 0);
        widget->on_click(click);
        expected = uint8_t(expected | box.flag);
        EXPECT_EQ(stadium->get_facility_flags(), expected);
    }
}

TEST_F(STADIUM_PAGE_PICTURES, an_expansion_ticked_on_the_skinned_club_stadium_page_is_planned)
{
    auto* clubs = make_page<CLUB_PANEL>("Clubs");
    ASSERT_NE(clubs, nullptr);
    rig.root.send_init();
    CLUB* club = first_record<CLUB>(RECORD_TYPE_CLUB, [this](CLUB& candidate) {
        return candidate.get_first_team() && world.editor.find_stadium_change_type2_index(&candidate) < 0;
    });
    ASSERT_NE(club, nullptr);
    clubs->set_property(CLUB_PANEL::SHOWN_PAGE, TYPED_VALUE(four_char_code("cstd")));
    show(*clubs, *club);
    WIDGET* dates = clubs->find_child(code_of("ccgb"));
    auto* planned = dynamic_cast<CHECK_BOX*>(clubs->find_child(code_of("nwcv")));
    ASSERT_NE(dates, nullptr);
    ASSERT_NE(planned, nullptr);
    ASSERT_TRUE(dates->get_property_value(four_char_code("disa")).as_bool());

    EVENT click(four_char_code("clik"), 0);
    planned->on_click(click);
    EXPECT_FALSE(dates->get_property_value(four_char_code("disa")).as_bool());
    EXPECT_EQ(world.editor.get_history()->get_step_count(), 1);
}
