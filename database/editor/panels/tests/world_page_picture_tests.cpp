// The detail pages of cities, continents, injuries, languages, currencies,
// media sources and weather drawn on the sample database, as the skin lays
// them out, against golden pictures: the media source page once for each
// way of choosing what it covers (a record in the chooser, a region, none)
// and the weather page in two seasons. Boxes ticked on the skinned pages
// reach their records.
#include "database/code/records/world/city.h"
#include "database/code/records/world/injury.h"
#include "database/code/records/world/media_source.h"
#include "database/code/records/world/weather.h"
#include "database/editor/panels/tests/skinned_page_test_support.h"
#include "database/editor/panels/world/city_panel.h"
#include "database/editor/panels/world/continent_panel.h"
#include "database/editor/panels/world/currency_panel.h"
#include "database/editor/panels/world/injury_panel.h"
#include "database/editor/panels/world/language_panel.h"
#include "database/editor/panels/world/media_panel.h"
#include "database/editor/panels/world/weather_panel.h"
#include "database/editor/tests/sample_database_test_support.h"
#include "tqos/properties/event.h"
#include "ui/controls/check_box.h"
#include "ui/controls/menu_item.h"
#include "ui/skin/skin.h"
#include "ui/tests/skin_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int16_t PICTURE_WIDTH = 760;
constexpr int16_t PICTURE_HEIGHT = 560;

// Public: the table of pages makes each through the fixture.
class WORLD_PAGE_PICTURES : public SAMPLE_DATABASE_TEST {
public:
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

    // The record page alone, as the editor screen holds it, with its
    // entries in the screen menu; the root's 'init' follows.
    template <typename PAGE>
    PAGE* make_page(const char* title)
    {
        auto* page = rig.make<PAGE>();
        if (!page)
            return nullptr;
        page->set_rectangle(RECTANGLE(0, 0, PICTURE_WIDTH, PICTURE_HEIGHT));
        page->build_page_menu(screen_menu, screen_menu->add_submenu(STRING(title), page->get_class_info().get_class_id()));
        rig.root.send_init();
        return page;
    }

    DATABASE_RECORD* record_at(int32_t record_type, int32_t index)
    {
        const DATABASE_TABLE_BASE* table = world.database.get_table(record_type);
        return table && index < table->get_count() ? table->get_record(index) : nullptr;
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

    void draw(const std::string& name)
    {
        // The screen's layout pass, which places the rows of tables.
        EVENT place_rows(four_char_code("layo"), EVENT::BROADCAST);
        rig.root.handle_event(place_rows);
        rig.root.relayout();
        IMAGE image;
        image.resize_and_fill(PICTURE_WIDTH, PICTURE_HEIGHT, COLOUR::from_named_colour(SYMBOL("background")));
        rig.root.draw(image);
        expect_golden_picture(name, image);
    }

    // A click on the page's box, as the user gives it.
    void click(EDITOR_PANEL& page, const char* id)
    {
        auto* box = dynamic_cast<CHECK_BOX*>(page.find_child(code_of(id)));
        ASSERT_NE(box, nullptr) << id;
        EVENT event(four_char_code("clik"), 0);
        box->on_click(event);
    }

    LAYOUT_RIG rig;
    MENU_ITEM_SOURCE* screen_menu = nullptr;
};

} // namespace

TEST_F(WORLD_PAGE_PICTURES, the_detail_page_of_each_reference_record)
{
    const struct {
        const char* name;
        int32_t record_type;
        EDITOR_PANEL* (*make)(WORLD_PAGE_PICTURES& test);
    } pages[] = {
        { "city_detail", RECORD_TYPE_CITY, [](WORLD_PAGE_PICTURES& t) -> EDITOR_PANEL* { return t.make_page<CITY_PANEL>("Cities"); } },
        { "continent_detail", RECORD_TYPE_CONTINENT,
            [](WORLD_PAGE_PICTURES& t) -> EDITOR_PANEL* { return t.make_page<CONTINENT_PANEL>("Continents"); } },
        { "injury_detail", RECORD_TYPE_INJURY,
            [](WORLD_PAGE_PICTURES& t) -> EDITOR_PANEL* { return t.make_page<INJURY_PANEL>("Injuries"); } },
        { "language_detail", RECORD_TYPE_LANGUAGE,
            [](WORLD_PAGE_PICTURES& t) -> EDITOR_PANEL* { return t.make_page<LANGUAGE_PANEL>("Languages"); } },
        { "currency_detail", RECORD_TYPE_CURRENCY,
            [](WORLD_PAGE_PICTURES& t) -> EDITOR_PANEL* { return t.make_page<CURRENCY_PANEL>("Currencies"); } },
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.name);
        EDITOR_PANEL* page = p.make(*this);
        ASSERT_NE(page, nullptr);
        DATABASE_RECORD* record = record_at(p.record_type, 0);
        ASSERT_NE(record, nullptr);
        show(*page, *record);
        draw(p.name);
        page->hide();
    }
}

TEST_F(WORLD_PAGE_PICTURES, a_media_source_for_each_way_of_choosing_what_it_covers)
{
    auto* page = make_page<MEDIA_PANEL>("Media");
    ASSERT_NE(page, nullptr);
    auto* source = dynamic_cast<MEDIA_SOURCE*>(record_at(RECORD_TYPE_MEDIA_SOURCE, 0));
    ASSERT_NE(source, nullptr);
    ASSERT_GT(source->get_area(), 0) << "the sample's first source covers a city";

    // A record of the scope's table, in the chooser opened beside it.
    show(*page, *source);
    click(*page, "laob");
    rig.root.relayout();
    draw("media_detail_chooser");
    click(*page, "laob");

    // A region, in the region pop-up.
    const DATABASE_RECORD* region = record_at(RECORD_TYPE_REGION, 0);
    ASSERT_NE(region, nullptr);
    source->set_scope(3);
    source->set_area(region->get_unique_id());
    show(*page, *source);
    draw("media_detail_region");

    // Worldwide: nothing to choose.
    source->set_scope(6);
    source->set_area(-1);
    show(*page, *source);
    draw("media_detail_worldwide");
}

TEST_F(WORLD_PAGE_PICTURES, a_weather_record_in_two_seasons)
{
    auto* page = make_page<WEATHER_PANEL>("Weather");
    ASSERT_NE(page, nullptr);
    DATABASE_RECORD* weather = record_at(RECORD_TYPE_WEATHER, 0);
    ASSERT_NE(weather, nullptr);
    show(*page, *weather);
    draw("weather_detail_spring");
    page->set_property(PAGED_RECORD_PANEL::SHOWN_PAGE, TYPED_VALUE(uint32_t(2)));
    show(*page, *weather);
    draw("weather_detail_autumn");
}

// A box whose layout names an event the box never sends would tick on
// screen and leave the record as it was.
TEST_F(WORLD_PAGE_PICTURES, boxes_ticked_on_the_skinned_pages_reach_their_records)
{
    auto* cities = make_page<CITY_PANEL>("Cities");
    ASSERT_NE(cities, nullptr);
    CITY* city = nullptr;
    for (int32_t i = 0; !city; ++i) {
        DATABASE_RECORD* record = record_at(RECORD_TYPE_CITY, i);
        ASSERT_NE(record, nullptr) << "a city with weather";
        if (static_cast<CITY*>(record)->get_weather())
            city = static_cast<CITY*>(record);
    }
    show(*cities, *city);
    click(*cities, "wtrv");
    EXPECT_EQ(city->get_weather(), nullptr);
    cities->hide();

    auto* injuries = make_page<INJURY_PANEL>("Injuries");
    ASSERT_NE(injuries, nullptr);
    auto* injury = dynamic_cast<INJURY*>(record_at(RECORD_TYPE_INJURY, 0));
    ASSERT_NE(injury, nullptr);
    injury->set_injury_flags(0);
    show(*injuries, *injury);
    click(*injuries, "spec");
    EXPECT_EQ(injury->get_injury_flags(), 0x02);
    injuries->hide();

    auto* media = make_page<MEDIA_PANEL>("Media");
    ASSERT_NE(media, nullptr);
    auto* source = dynamic_cast<MEDIA_SOURCE*>(record_at(RECORD_TYPE_MEDIA_SOURCE, 0));
    ASSERT_NE(source, nullptr);
    show(*media, *source);
    click(*media, "aerv");
    EXPECT_EQ(source->get_area(), -1);
}
