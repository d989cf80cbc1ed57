// Tab strip: tab edges, hit tests with an offset, selection by click and
// silently, and the four built-in looks.
#include "ui/controls/tab_strip.h"

#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "ui/tests/drawing_test_support.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Exercises a strip 100 pixels wide: how the width is divided into tabs, which tab an x coordinate
// hits, what a click reports and which picture a tab takes. fill() builds a menu item source and
// hands it to the strip, and the fixture holds its own reference to that source. Clicks enter at
// the strip as events, and the resulting 'itsl' events reach the parent, whose callback records
// them. A selection made through a property must leave those records unchanged.
constexpr PROPERTY_CODE HIDDEN = four_char_code("hidn");
constexpr PROPERTY_CODE DISABLED = four_char_code("disa");

// A strip 100 x 20 at (0, 0) under a parent that logs its select events.
struct TAB_STRIP_FIXTURE : ::testing::Test {
    TAB_STRIP_FIXTURE()
    {
        parent.logged = { code_of("itsl") };
        parent.on_message = [this](uint32_t id, EVENT& event) {
            if (id == code_of("itsl")) {
                selections.push_back(event.get(four_char_code("slct")).as_unsigned_long());
                // Only the type of the item is kept, enough to check that the event carries it as
                // a property list.
                items.push_back(event.get(four_char_code("item")).type_id());
            }
        };
        strip = new TAB_STRIP;
        parent.add_child(strip, false, -1);
        strip->set_layout_rectangle(RECTANGLE(0, 0, 100, 20));
    }
    ~TAB_STRIP_FIXTURE() override
    {
        if (source)
            source->release();
    }
    // Items "A", "B", ... with ids 'tab0', 'tab1', ...
    void fill(int32_t count, const std::vector<std::pair<int32_t, PROPERTY_CODE>>& flags = {})
    {
        source = new MENU_ITEM_SOURCE;
        // The fixture's own reference, released in the destructor, lets tests read the items back.
        source->add_reference();
        for (int32_t i = 0; i < count; ++i) {
            // The ids are consecutive numbers, so adding 2 to 'tab0' gives 'tab2'; this holds up
            // to the digit 9.
            MENU_ITEM* item = source->add_item(STRING(char16_t(u'A' + i)), code_of("tab0") + uint32_t(i));
            for (const auto& [index, code] : flags)
                if (index == i)
                    item->set(code, TYPED_VALUE(true));
        }
        // Set last, so the strip receives items that already carry their flags.
        strip->set_property(four_char_code("itms"), source->as_value());
    }
    void click_at(int16_t x)
    {
        EVENT move(four_char_code("msmv"), 0);
        move.set(four_char_code("posn"), TYPED_VALUE(COORDINATE(x, 5)));
        strip->handle_event(move);
        EVENT click(four_char_code("clic"), 0);
        click.set(four_char_code("posn"), TYPED_VALUE(COORDINATE(x, 5)));
        strip->handle_event(click);
    }

    OFFERS log;
    LOGGING_CONTAINER parent { "parent", log };
    TAB_STRIP* strip = nullptr;
    MENU_ITEM_SOURCE* source = nullptr;
    std::vector<uint32_t> selections;
    std::vector<int32_t> items;
};

} // namespace

TEST_F(TAB_STRIP_FIXTURE, visible_tabs_share_the_width_and_a_hidden_item_takes_no_tab)
{
    fill(3);
    // Three tabs of 33 pixels need four edges, and the last edge is 99, not 100.
    EXPECT_EQ(strip->get_tab_edges(), (std::vector<int32_t> { 0, 33, 66, 99 }));
    struct HIT {
        int16_t x;
        int32_t tab;
    };
    // An edge belongs to the tab on its right: 32 hits tab 0 and 33 hits tab 1, while 99 is past
    // the last tab.
    const HIT hits[] = { { 0, 0 }, { 32, 0 }, { 33, 1 }, { 65, 1 }, { 66, 2 }, { 98, 2 }, { 99, -1 } };
    for (const HIT& hit : hits)
        EXPECT_EQ(strip->hit_test(hit.x), hit.tab) << hit.x;
    // fill() overwrites the pointer, so the reference to the first source is given back before the
    // second is made.
    if (source)
        source->release();
    fill(4, { { 1, HIDDEN } });
    EXPECT_EQ(strip->get_tab_edges(), (std::vector<int32_t> { 0, 33, 66, 99 }));
    click_at(40);
    EXPECT_EQ(selections, (std::vector<uint32_t> { code_of("tab2") })) << "the hidden item shifts the others left";
}

TEST_F(TAB_STRIP_FIXTURE, an_offset_counts_from_a_later_tab_and_past_the_last_tab_nothing_is_drawn)
{
    fill(4);
    strip->set_property(four_char_code("offs"), TYPED_VALUE(int32_t(2)));
    // Offset 2 leaves tabs 2 and 3 to share the width.
    EXPECT_EQ(strip->get_tab_edges(), (std::vector<int32_t> { 0, 50, 99 }));
    // The answer counts from the first tab, not from the offset, so the first tab shown is 2.
    EXPECT_EQ(strip->hit_test(10), 2);
    click_at(60);
    EXPECT_EQ(selections, (std::vector<uint32_t> { code_of("tab3") }));
    // An offset equal to the number of tabs leaves none to show.
    strip->set_property(four_char_code("offs"), TYPED_VALUE(int32_t(4)));
    EXPECT_TRUE(strip->get_tab_edges().empty());
    EXPECT_EQ(strip->hit_test(10), -1);
    IMAGE image;
    fill_image(image, 100, 20, 0xFF123456);
    strip->draw_content(image);
    EXPECT_EQ(image.get_pixel(50, 10), 0xFF123456u);
}

TEST_F(TAB_STRIP_FIXTURE, clicks_select_enabled_tabs_only_and_state_and_items_select_silently)
{
    fill(3, { { 1, DISABLED }, { 2, four_char_code("tick") } });
    EXPECT_EQ(strip->get_selected_id(), code_of("tab2")) << "the ticked item";
    click_at(40);
    EXPECT_TRUE(selections.empty()) << "a disabled tab sends nothing";
    EXPECT_EQ(strip->get_selected_id(), code_of("tab2"));
    click_at(5);
    EXPECT_EQ(selections, (std::vector<uint32_t> { code_of("tab0") }));
    EXPECT_EQ(items, (std::vector<int32_t> { TYPED_VALUE::TYPE_PROPERTY_LIST }));
    // A click moves the tick within the item source itself, so the old item loses it.
    EXPECT_TRUE(source->get_item(0)->get(four_char_code("tick")).as_bool());
    EXPECT_FALSE(source->get_item(2)->get(four_char_code("tick")).as_bool());
    // The property selects even the disabled tab and sends no event; the one recorded selection is
    // from the click at 5.
    strip->set_property(four_char_code("stat"), TYPED_VALUE(code_of("tab1")));
    EXPECT_EQ(strip->get_property_value(four_char_code("stat")).as_unsigned_long(), code_of("tab1"));
    EXPECT_EQ(selections.size(), 1u);
}

TEST_F(TAB_STRIP_FIXTURE, the_four_built_in_looks_differ_and_top_chooses_the_second_pair)
{
    APPEARANCE* below = strip->get_tab_image(TAB_STRIP::MIDDLE, false);
    APPEARANCE* below_selected = strip->get_tab_image(TAB_STRIP::FIRST, true);
    EXPECT_EQ(strip->get_tab_image(TAB_STRIP::LAST, false), below) << "the position does not change the picture";
    strip->set_property(four_char_code("algn"), TYPED_VALUE("top"));
    APPEARANCE* above = strip->get_tab_image(TAB_STRIP::MIDDLE, false);
    APPEARANCE* above_selected = strip->get_tab_image(TAB_STRIP::MIDDLE, true);
    const std::vector<APPEARANCE*> looks = { below, below_selected, above, above_selected };
    for (size_t i = 0; i < looks.size(); ++i)
        for (size_t j = i + 1; j < looks.size(); ++j)
            EXPECT_NE(looks[i], looks[j]) << i << " and " << j;
}
