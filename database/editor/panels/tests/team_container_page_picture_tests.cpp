// The pages clubs and nations share drawn on the sample database, as the
// skin lays them out, against golden pictures: the playing style of a
// club and of a nation covered by a media source, and the kits of a club
// with three kits, each drawn in its colours. A nation's kits as the
// sample gives them are pictured as the program shows them by the editor's
// page tour.
#include "database/code/records/clubs/club.h"
#include "database/code/records/world/media_source.h"
#include "database/code/records/clubs/nation.h"
#include "database/editor/panels/clubs/club_panel.h"
#include "database/editor/panels/nations/nation_panel.h"
#include "database/editor/panels/tests/page_picture_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class TEAM_CONTAINER_PAGE_PICTURES : public PAGE_PICTURE_TEST {
protected:
    TEAM_CONTAINER_PAGE_PICTURES() : PAGE_PICTURE_TEST(SHORT_PICTURE) {}

    // Whether a media source of the scope covers the record.
    bool is_covered(const DATABASE_RECORD& record, uint8_t scope)
    {
        const DATABASE_TABLE_BASE* sources = world.database.get_table(RECORD_TYPE_MEDIA_SOURCE);
        for (int32_t i = 0; i < sources->get_count(); ++i) {
            const auto* source = dynamic_cast<const MEDIA_SOURCE*>(sources->get_record(i));
            if (source && source->get_scope() == scope && source->get_area() == record.get_unique_id())
                return true;
        }
        return false;
    }
};

} // namespace

TEST_F(TEAM_CONTAINER_PAGE_PICTURES, the_playing_style_of_a_club_and_of_a_nation)
{
    auto* clubs = make_page<CLUB_PANEL>("Clubs");
    auto* nations = make_page<NATION_PANEL>("Nations");
    ASSERT_NE(clubs, nullptr);
    ASSERT_NE(nations, nullptr);
    rig.root.send_init();
    CLUB* club = first_record<CLUB>(RECORD_TYPE_CLUB, [](CLUB& candidate) { return candidate.get_first_team(); });
    ASSERT_NE(club, nullptr);
    nations->hide();
    clubs->set_property(CLUB_PANEL::SHOWN_PAGE, TYPED_VALUE(four_char_code("tcap")));
    draw(*clubs, *club, "club_playing_style");

    NATION* nation = first_record<NATION>(
        RECORD_TYPE_NATION, [this](NATION& candidate) { return is_covered(candidate, 4); });
    ASSERT_NE(nation, nullptr);
    clubs->hide();
    nations->show();
    nations->set_property(NATION_PANEL::SHOWN_PAGE, TYPED_VALUE(four_char_code("tcap")));
    draw(*nations, *nation, "nation_playing_style");
}

TEST_F(TEAM_CONTAINER_PAGE_PICTURES, the_kits_of_a_club_with_three_kits)
{
    auto* clubs = make_page<CLUB_PANEL>("Clubs");
    ASSERT_NE(clubs, nullptr);
    rig.root.send_init();
    CLUB* club = first_record<CLUB>(RECORD_TYPE_CLUB, [](CLUB& candidate) { return candidate.get_kit_count(false) == 3; });
    ASSERT_NE(club, nullptr);
    // Three kits of three styles with a preview each.
    const uint8_t styles[] = { 3, 15, 28 };
    for (int8_t kit = 0; kit < 3; ++kit)
        club->colour_pairs.element(kit).kit_style = styles[kit];
    clubs->set_property(CLUB_PANEL::SHOWN_PAGE, TYPED_VALUE(four_char_code("tccl")));
    draw(*clubs, *club, "club_kits");
}
