// Drag records: refusal, targets entered and left, and the translucent
// picture drawn over everything.
#include "ui/screens/drag_record.h"

#include "tqos/system/image_base.h"
#include "ui/screens/screen.h"
#include "ui/tests/screen_test_support.h"

#include <algorithm>
#include <gtest/gtest.h>

// The first drag has a source that writes false into the drgs event, the second has no source to
// ask, and begin must return false for both.
TEST(DRAG_RECORD, a_source_answering_drok_0_gets_no_drag)
{
    SCOPED_SCREEN current;
    OFFERS log;
    LOGGING_WIDGET source("source", log);
    source.on_message = [](uint32_t id, EVENT& event) {
        if (id == four_char_code("drgs"))
            event.set(four_char_code("drok"), TYPED_VALUE(false));
    };
    DRAG_HANDLE drag(new DRAG_RECORD(&source, 0, 1));
    EXPECT_FALSE(drag->begin(COORDINATE(5, 5)));
    DRAG_HANDLE sourceless(new DRAG_RECORD(nullptr, 0, 1));
    EXPECT_FALSE(sourceless->begin(COORDINATE(5, 5)));
}

TEST(DRAG_RECORD, moving_between_targets_exits_the_old_one_before_entering_the_new_one)
{
    SCOPED_SCREEN current;
    OFFERS log;
    LOGGING_WIDGET source("source", log);
    LOGGING_WIDGET first("first", log);
    LOGGING_WIDGET second("second", log);
    source.set_rectangle(RECTANGLE(0, 0, 4, 4));
    std::vector<int32_t> carried;
    for (LOGGING_WIDGET* widget : { &source, &first, &second })
        widget->on_message = [&](uint32_t, EVENT& event) { carried.push_back(event.get(four_char_code("payl")).as_long()); };
    DRAG_HANDLE drag(new DRAG_RECORD(&source, 0, 1));
    ASSERT_TRUE(drag->begin(COORDINATE(1, 1)));
    drag->get_data().set(four_char_code("payl"), TYPED_VALUE(int32_t(7)));
    // Both records are emptied after begin, so events from before payl was set, which could not
    // carry the 7, do not count.
    log.clear();
    carried.clear();
    // The source gets drgd ahead of the target on the three moves, but not on the drop. The first
    // move enters, the second stays on the same widget and gives dgov, and the third sends dgex to
    // the old target and then dgen to the new one.
    drag->move(&first, COORDINATE(2, 2));
    drag->move(&first, COORDINATE(3, 3));
    drag->move(&second, COORDINATE(4, 4));
    drag->drop(&second, COORDINATE(4, 4));
    EXPECT_EQ(log, (OFFERS { "source:drgd", "first:dgen", "source:drgd", "first:dgov", "source:drgd", "first:dgex",
                       "second:dgen", "second:dgdp" }));
    EXPECT_EQ(std::count(carried.begin(), carried.end(), 7), int(carried.size())) << "the data rides along";
}

TEST(DRAG_RECORD, the_picture_is_made_translucent_and_drawn_over_everything_else)
{
    WINDOWED_SCREEN rig(100, 60);
    rig.screen.set_rectangle(RECTANGLE(0, 0, 100, 60));
    PAINTED_WIDGET* source = new PAINTED_WIDGET(0xFF0000FFu);
    source->set_rectangle(RECTANGLE(10, 10, 10, 10));
    source->set_flags(WIDGET::DRAGGABLE, true);
    rig.screen.add_child(source, false, -1);
    PAINTED_WIDGET* cover = new PAINTED_WIDGET(0xFF00FF00u);
    cover->set_rectangle(RECTANGLE(40, 20, 40, 30));
    rig.screen.add_child(cover, false, -1);

    DRAG_HANDLE drag(new DRAG_RECORD(source, 0, 1));
    ASSERT_TRUE(drag->begin(COORDINATE(15, 15)));
    ASSERT_NE(drag->get_image(), nullptr);
    uint16_t stride = 0;
    const uint32_t* picture = drag->get_image()->region_address_for_read(RECTANGLE(0, 0, 1, 1), stride);
    ASSERT_NE(picture, nullptr);
    // 0x88 * 0xFF is 34680, and shifted down by 8 that is 135: the result is truncated, so an
    // opaque source gives 0x87 and not 0x88.
    EXPECT_EQ(*picture >> 24, 0x88u * 0xFFu >> 8) << "alpha multiplied by 0x88";
    drag->move(cover, COORDINATE(60, 35));
    EXPECT_EQ(drag->get_image_rectangle(), RECTANGLE(55, 30, 10, 10)) << "centred on the pointer";
    rig.window.set_clip_rectangle(RECTANGLE(0, 0, 100, 60));
    rig.screen.draw(rig.window);
    drag->draw(rig.window);
    // The pixel lies in the cover (40 to 79, 20 to 49) and in the picture (55 to 64, 30 to 39) but
    // outside the source itself, so blue here can come from the picture alone. The drag is drawn
    // after the screen, since the cover would otherwise paint over it.
    const uint32_t drawn = pixel_at(rig.window, 60, 35);
    EXPECT_NE(drawn & 0xFF, 0u) << "blue shows through";
    EXPECT_NE(drawn & 0xFF00, 0u) << "over the green";
}

