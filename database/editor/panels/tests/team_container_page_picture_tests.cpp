// The pages clubs and nations share drawn on the sample database, as the
// skin lays them out, against golden pictures: the playing style of a
// club and of a nation covered by a media source, and the kits of a club
// with three kits, each drawn in its colours.
#include "database/code/records/clubs/club.h"
#include "database/code/records/world/media_source.h"
#include "database/code/records/clubs/nation.h"
#include "database/editor/panels/clubs/club_panel.h"
#include "database/editor/panels/nations/nation_panel.h"
#include "database/editor/panels/tests/skinned_page_test_support.h"
#include "database/editor/tests/sample_database_test_support.h"
#include "tqos/properties/event.h"
#include "ui/controls/menu_item.h"
#include "ui/skin/skin.h"
#include "ui/tests/skin_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr int16_t PICTURE_WIDTH = 760;
constexpr int16_t PICTURE_HEIGHT = 560;

class TEAM_CONTAINER_PAGE_PICTURES : public SAMPLE_DATABASE_TEST {
protected:
    void SetUp() override
    {
        SAMPLE_DATABASE_TEST::SetUp();
        ASSERT_TRUE(load_sample());
        world.editor.set_loaded(true);
        rig.root.set_rectangle(RECTANGLE(0, 0, PICTURE_WIDTH, PICTURE_HEIGHT));
        screen_menu = new MENU_ITEM_SOURCE;
        screen_menu->add_reference();
    }
    void TearDown() override
    {
        screen_menu->release();
        SAMPLE_DATABASE_TEST::TearDown();
    }

    // The record page as the editor screen holds it, with its entries in
    // the screen menu; the root's 'init' follows.
    template <typename PAGE>
    PAGE* make_page(const char* title)
    {
        auto* page = rig.make<PAGE>();
        if (!page)
            return nullptr;
        page->set_rectangle(RECTANGLE(0, 0, PICTURE_WIDTH, PICTURE_HEIGHT));
        page->build_page_menu(screen_menu, screen_menu->add_submenu(STRING(title), page->get_class_info().get_class_id()));
        return page;
    }

    template <typename RECORD>
    RECORD* first_record(int32_t record_type, const std::function<bool(RECORD&)>& wanted)
    {
        const DATABASE_TABLE_BASE* table = world.database.get_table(record_type);
        for (int32_t i = 0; i < table->get_count(); ++i)
            if (auto* record = dynamic_cast<RECORD*>(table->get_record(i)); record && wanted(*record))
                return record;
        return nullptr;
    }

    // The record chosen in the record list, the page laid out.
    void show(EDITOR_PANEL& page, const DATABASE_RECORD& record)
    {
        EVENT pick(EDITOR_PANEL::SELECT_RECORD, 0);
        pick.set(code_of("slct"), TYPED_VALUE(record.get_table_index()));
        page.handle_message(pick.get_id(), pick);
        rig.root.relayout();
        rig.root.relayout();
    }

    // The record shown, the page drawn.
    void draw(EDITOR_PANEL& page, const DATABASE_RECORD& record, const std::string& name)
    {
        show(page, record);
        // The full pass a screen makes before it draws: the tables place
        // their rows.
        EVENT placing(four_char_code("layo"), EVENT::BROADCAST);
        placing.set(EVENT::CODE_MASK, TYPED_VALUE(uint32_t(WIDGET::VISIBLE)));
        placing.set(four_char_code("szng"), TYPED_VALUE(false));
        rig.root.handle_event(placing);
        IMAGE image;
        image.resize_and_fill(PICTURE_WIDTH, PICTURE_HEIGHT, COLOUR::from_named_colour(SYMBOL("background")));
        rig.root.draw(image);
        expect_golden_picture(name, image);
    }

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

    LAYOUT_RIG rig;
    MENU_ITEM_SOURCE* screen_menu = nullptr;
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
