// The media source page drawn on the sample database, as the skin lays it
// out, against golden pictures, once for each way of choosing what it
// covers (a record in the chooser, a region, none); the other reference
// pages are pictured as the program shows them by the editor's page tour.
// Boxes ticked on the skinned pages reach their records.
#include "database/code/records/world/city.h"
#include "database/code/records/world/injury.h"
#include "database/code/records/world/media_source.h"
#include "database/editor/panels/tests/page_picture_test_support.h"
#include "database/editor/panels/world/city_panel.h"
#include "database/editor/panels/world/injury_panel.h"
#include "database/editor/panels/world/media_panel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Public: the table of pages makes each through the fixture.
class WORLD_PAGE_PICTURES : public PAGE_PICTURE_TEST {
public:
    WORLD_PAGE_PICTURES() : PAGE_PICTURE_TEST(SHORT_PICTURE) {}

    // The record page alone, as the editor screen holds it, with its
    // entries in the screen menu, 'init' sent.
    template <typename PAGE>
    PAGE* make_page(const char* title)
    {
        auto* page = PAGE_PICTURE_TEST::make_page<PAGE>(title);
        if (!page)
            return nullptr;
        rig.root.send_init();
        return page;
    }

    DATABASE_RECORD* record_at(int32_t record_type, int32_t index)
    {
        const DATABASE_TABLE_BASE* table = world.database.get_table(record_type);
        return table && index < table->get_count() ? table->get_record(index) : nullptr;
    }

    void draw(const std::string& name)
    {
        place_all_rows();
        expect_picture(name);
    }
};

} // namespace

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
