// The weather record panel and the weather detail page: the season menu,
// the season the record page passes down, every value stored in the season
// shown and undone in the season it was made in, typed numbers refused
// before they can reach the season bits, and a deletion that leaves the
// cities that used the record without weather in one undo step.
#include "database/code/records/world/city.h"
#include "database/code/data_item_list.h"
#include "database/code/records/world/weather.h"
#include "database/editor/panels/world/weather_detail_panel.h"
#include "database/editor/panels/world/weather_panel.h"
#include "database/editor/widgets/editor_titled_boxes.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/menu_item.h"

#include "database/editor/panels/tests/detail_page_rig.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The values serve as indices into get_season and as the ids of the page menu's items, so they
// have to stay in the menu's order, counting from 0.
enum SEASON : int32_t { SPRING, SUMMER, AUTUMN, WINTER };

struct WEATHER_RIG : DETAIL_PAGE_RIG<WEATHER_PANEL, WEATHER_DETAIL_PANEL> {
    WEATHER_RIG()
    {
        for (const uint32_t id : WEATHER_DETAIL_PANEL::FIELD_IDS) {
            auto* box = new EDIT_BOX;
            box->set_id(id);
            page->add_child(box, false, -1);
        }
        weather = world.add_record<WEATHER>(RECORD_TYPE_WEATHER, 60);
        weather->set_name(STRING("Maritime"));
        for (int32_t season = 0; season < WEATHER::SEASON_COUNT; ++season) {
            weather->get_season(season)->sday = int16_t(WEATHER::DEFAULT_START_DAYS[season]);
            // Each season gets its own calm, 10, 20, 30 and 40 from spring to winter, so a number
            // read from or written to the wrong season shows up in a comparison.
            weather->get_season(season)->calm = uint8_t(10 * (season + 1));
        }
    }
    void show() { select(weather); }
    // Goes through the record panel's property, not the detail page's, so a test that picks a
    // season also covers the panel passing it down.
    void pick_season(int32_t season) { panel.set_property(four_char_code("poss"), TYPED_VALUE(uint32_t(season))); }

    WEATHER* weather;
};

} // namespace

TEST(WEATHER_PANEL, offers_the_four_seasons_and_passes_the_one_picked_to_the_detail_page)
{
    WEATHER_RIG rig;
    EXPECT_TRUE(rig.panel.has_several_pages());
    EXPECT_TRUE(rig.panel.can_create_record());
    MENU_ITEM_SOURCE screen_menu;
    MENU_ITEM_SOURCE* seasons = screen_menu.add_submenu(STRING("Weather"), four_char_code("wthp"));
    ASSERT_TRUE(rig.panel.build_page_menu(&screen_menu, seasons));
    ASSERT_EQ(seasons->item_count(), 4);
    const char* const names[] = { "Spring", "Summer", "Autumn", "Winter" };
    for (int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(plain_text(seasons->get_item(i)->get_text()), names[i]);
        // The item id is the season's index, the same number pick_season sends.
        EXPECT_EQ(seasons->get_item(i)->get_item_id(), uint32_t(i));
    }

    rig.show();
    EXPECT_EQ(rig.text_of("calm"), "10");
    rig.pick_season(AUTUMN);
    EXPECT_EQ(rig.panel.get_property_value(four_char_code("poss")).as_long(), AUTUMN);
    EXPECT_EQ(rig.page->get_season(), AUTUMN);
    EXPECT_EQ(rig.text_of("calm"), "30");
    EXPECT_EQ(rig.text_of("sday"), "230");
    // Only the seasons of the menu.
    for (const int32_t outside : { 4, -1, 0x10000 }) {
        // Each of these is refused and autumn stays. 0x10000 has zeros in its low sixteen bits:
        // cut to that width it would turn into 0 and pass for spring.
        SCOPED_TRACE(outside);
        rig.panel.set_property(four_char_code("poss"), TYPED_VALUE(outside));
        EXPECT_EQ(rig.page->get_season(), AUTUMN);
    }
}

TEST(WEATHER_DETAIL_PANEL, stores_each_value_in_the_season_shown_and_undoes_it_in_its_own_season)
{
    WEATHER_RIG rig;
    rig.show();
    rig.pick_season(SUMMER);
    rig.type("sday", "172");
    EXPECT_EQ(rig.weather->get_season(SUMMER)->sday, 172);
    // The rig gave spring its default start day, 55; the 172 typed under summer must leave it
    // alone.
    EXPECT_EQ(rig.weather->get_season(SPRING)->sday, 55) << "spring as it was";

    rig.pick_season(AUTUMN);
    rig.type("calm", "50");
    EXPECT_EQ(rig.weather->get_season(AUTUMN)->calm, 50);
    for (const int32_t other : { SPRING, SUMMER, WINTER }) {
        SCOPED_TRACE(other);
        EXPECT_EQ(rig.weather->get_season(other)->calm, 10 * (other + 1));
    }
    rig.type("vhot", "-5");
    // The cast reads the stored byte as signed: -5 and 251 are the same eight bits.
    EXPECT_EQ(int8_t(rig.weather->get_season(AUTUMN)->very_hot), -5);

    // Undo while winter is shown puts autumn's value back, and the page
    // shows winter still.
    rig.pick_season(WINTER);
    // Steps come back newest first: this undo takes back vhot, the next one calm, which returns
    // from 50 to the rig's 30.
    ASSERT_TRUE(rig.world.editor.undo());
    ASSERT_TRUE(rig.world.editor.undo());
    EXPECT_EQ(rig.weather->get_season(AUTUMN)->calm, 30);
    EXPECT_EQ(rig.weather->get_season(WINTER)->calm, 40);
    // Selecting the record again keeps the season: the box shows winter's 40, not spring's 10.
    rig.show();
    EXPECT_EQ(rig.text_of("calm"), "40");
    // The third undo reaches the first edit, made under summer, and turns 172 back into the
    // default 145.
    ASSERT_TRUE(rig.world.editor.undo());
    EXPECT_EQ(rig.weather->get_season(SUMMER)->sday, 145);
}

TEST(WEATHER_DETAIL_PANEL, refuses_numbers_that_do_not_fit_their_field_so_the_season_never_changes)
{
    WEATHER_RIG rig;
    rig.show();
    rig.pick_season(SPRING);
    // The rows run in order on one record, so each refusal is measured against what the rows
    // before it left. calm stays 10 through 300, 128, -129 and a word, then takes 127, the top of
    // a signed byte; sday takes -1, and the empty text after it must leave that -1 standing.
    const TYPED_TEXT cases[] = {
        { "calm", "300", false },
        { "calm", "128", false },
        { "calm", "-129", false },
        { "calm", "windy", false },
        { "calm", "127", true },
        { "sday", "65536", false },
        { "sday", "70000", false },
        { "sday", "-1", true },
        { "sday", "", false },
        { "hot ", "-128", true },
    };
    check_typed_texts(rig, cases);
    EXPECT_EQ(rig.weather->get_season(SPRING)->calm, 127);
    EXPECT_EQ(rig.weather->get_season(SPRING)->sday, -1);
    EXPECT_EQ(int8_t(rig.weather->get_season(SPRING)->hot), -128);
    for (const int32_t other : { SUMMER, AUTUMN, WINTER }) {
        SCOPED_TRACE(other);
        EXPECT_EQ(rig.weather->get_season(other)->calm, 10 * (other + 1));
        EXPECT_EQ(rig.weather->get_season(other)->sday, WEATHER::DEFAULT_START_DAYS[other]);
    }
}

TEST(WEATHER_PANEL, a_new_record_is_new_weather_and_deleting_one_unlinks_its_cities_in_one_step)
{
    WEATHER_RIG rig;
    const int32_t index = rig.panel.create_record();
    ASSERT_GE(index, 0);
    auto* made = dynamic_cast<WEATHER*>(rig.world.database.get_table(RECORD_TYPE_WEATHER)->get_record(index));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(plain_text(made->get_name()), "New Weather");
    // Unlike the rig's own record, which was given DEFAULT_START_DAYS, a record made by the panel
    // starts its winter at day 0.
    EXPECT_EQ(made->get_season(WINTER)->sday, 0);

    CITY* first = rig.world.add_city(1);
    CITY* second = rig.world.add_city(2);
    first->set_weather(rig.weather);
    second->set_weather(rig.weather);
    rig.show();
    rig.panel.get_panel_data_item_list();
    rig.type("name", "Atlantic");
    EXPECT_EQ(plain_text(rig.weather->get_name()), "Atlantic");
    EXPECT_EQ(plain_text(rig.heading->get_property_value(four_char_code("titl")).as_string()), ": Atlantic");

    // Deletion acts on the list's current record, so the weather both cities use is made current
    // first.
    rig.panel.get_panel_data_item_list()->set_current(rig.weather->get_table_index());
    ASSERT_TRUE(rig.panel.can_delete_record());
    const int32_t before = rig.world.editor.get_history()->get_step_position();
    ASSERT_TRUE(rig.panel.delete_current_record());
    EXPECT_EQ(first->get_weather(), nullptr);
    EXPECT_EQ(second->get_weather(), nullptr);
    ASSERT_TRUE(rig.world.editor.undo());
    // The position is compared because undo moves it back. It returns to its old value after a
    // single undo only if the deletion and the unlinking of both cities were recorded together.
    EXPECT_EQ(rig.world.editor.get_history()->get_step_position(), before) << "one step";
    EXPECT_EQ(first->get_weather(), rig.weather);
    EXPECT_EQ(second->get_weather(), rig.weather);
}
