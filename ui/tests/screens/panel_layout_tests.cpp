// A panel built from its description and laid out, as a screen would,
// without a window.
#include "ui/descriptions/widget_creation.h"

#include "ui/tests/description_test_support.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A head row (a title and a search field that takes the rest) above a body
// that extends to the bottom; the body holds a side column of three items
// filling its height (a quarter of the width) and a list (the rest) with
// one item centred in it.
constexpr const char* PANEL = R"(<panel id="main">
    <layout class="ARRANGE_VERTICAL_ATTACHMENT" alignment="top,extend" gap="4" offset="0"/>
    <container id="head" height="30">
        <layout class="STICK_TO_SIDES_ATTACHMENT" alignment="horizontal" inset="0"/>
        <layout class="ARRANGE_HORIZONTAL_ATTACHMENT" alignment="left,extend" gap="2" offset="2" priority="1"/>
        <widget class="label" id="titl" width="50" height="20"/>
        <widget class="label" id="find" width="80" height="20"/>
    </container>
    <container id="body" height="10">
        <layout class="STICK_TO_SIDES_ATTACHMENT" alignment="horizontal" inset="0"/>
        <layout class="ARRANGE_HORIZONTAL_ATTACHMENT" layout="-25 -75" gap="0" offset="0" priority="1"/>
        <container id="side">
            <layout class="STICK_TO_SIDES_ATTACHMENT" alignment="vertical" inset="0"/>
            <layout class="ARRANGE_VERTICAL_ATTACHMENT" alignment="fill" gap="0" offset="0" priority="1"/>
            <widget class="label" id="one "><layout class="STICK_TO_SIDES_ATTACHMENT" alignment="horizontal" inset="0"/></widget>
            <widget class="label" id="two "><layout class="STICK_TO_SIDES_ATTACHMENT" alignment="horizontal" inset="0"/></widget>
            <widget class="label" id="thre"><layout class="STICK_TO_SIDES_ATTACHMENT" alignment="horizontal" inset="0"/></widget>
        </container>
        <container id="list">
            <layout class="STICK_TO_SIDES_ATTACHMENT" alignment="vertical" inset="0"/>
            <widget class="label" id="item" width="40" height="10">
                <layout class="CENTRE_IN_PARENT_ATTACHMENT"/>
            </widget>
        </container>
    </container>
</panel>)";

} // namespace

// Loads the description once, then sets two panel sizes in turn and compares every named widget
// with a rectangle worked out by hand. Exact numbers also pin down where the pixels left over by a
// division go.
TEST(PANEL_LAYOUT, a_described_panel_is_laid_out_to_exact_rectangles_at_two_sizes)
{
    // Must come before loading, because the description names its widgets and layouts by class.
    register_description_vocabulary();
    SYMBOL name("panels/test layout");
    // Clears what the symbol may already hold under '!xml', so that the test starts from the text
    // set on the next line.
    name.remove_property(four_char_code("!xml"));
    set_text_resource(name, PANEL);
    CONTAINER panel;
    // The panel element describes the container passed in and makes no new one: the same pointer
    // comes back, and the container now has the id 'main'.
    ASSERT_EQ(load_widget_file(name, &panel), &panel);
    ASSERT_EQ(panel.get_id(), four_char_code("main"));

    struct PLACE {
        const char* id;
        // Left, top, width and height. The places inside nested containers count from the panel's
        // corner and not from their parent's, which is why "one " starts at 34 like the body.
        RECTANGLE rectangle;
    };
    struct SIZE_CASE {
        int16_t width;
        int16_t height;
        std::vector<PLACE> places;
    };
    // The second size follows the same sums: "find" is 640 - 54 = 586 wide and the body 480 - 34 =
    // 446 high. A quarter of 640 gives the side column 160 and the list 480. 446 / 3 is 148 with 2
    // left over, and the first two items take one pixel each. The centred item is at 160 + 240 -
    // 20 = 380 and 34 + 223 - 5 = 252.
    const SIZE_CASE sizes[] = {
        { 400, 300,
            {
                { "head", RECTANGLE(0, 0, 400, 30) },
                { "titl", RECTANGLE(2, 0, 50, 20) },
                { "find", RECTANGLE(54, 0, 346, 20) }, // 400 - 50 - 2 - 2
                { "body", RECTANGLE(0, 34, 400, 266) }, // 300 - 30 - 4
                { "side", RECTANGLE(0, 34, 100, 266) },
                { "one ", RECTANGLE(0, 34, 100, 89) }, // 266 = 89 + 89 + 88
                { "two ", RECTANGLE(0, 123, 100, 89) },
                { "thre", RECTANGLE(0, 212, 100, 88) },
                { "list", RECTANGLE(100, 34, 300, 266) },
                { "item", RECTANGLE(230, 162, 40, 10) }, // 100 + 150 - 20, 34 + 133 - 5
            } },
        { 640, 480,
            {
                { "head", RECTANGLE(0, 0, 640, 30) },
                { "titl", RECTANGLE(2, 0, 50, 20) },
                { "find", RECTANGLE(54, 0, 586, 20) },
                { "body", RECTANGLE(0, 34, 640, 446) },
                { "side", RECTANGLE(0, 34, 160, 446) },
                { "one ", RECTANGLE(0, 34, 160, 149) }, // 446 = 149 + 149 + 148
                { "two ", RECTANGLE(0, 183, 160, 149) },
                { "thre", RECTANGLE(0, 332, 160, 148) },
                { "list", RECTANGLE(160, 34, 480, 446) },
                { "item", RECTANGLE(380, 252, 40, 10) },
            } },
    };
    // The same panel is used for both sizes, so the second layout starts from the rectangles of
    // the first. Its results must depend on the new size alone: the side column becomes a quarter
    // of 640, whatever it was before.
    for (const SIZE_CASE& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        panel.set_rectangle(RECTANGLE(0, 0, size.width, size.height));
        panel.relayout();
        for (const PLACE& place : size.places) {
            // The search goes below the direct children: "item" is inside the list, which is
            // inside the body. Ids have four characters, so the space at the end of "one " and
            // "two " is part of the id.
            const WIDGET* widget = panel.find_child(code_of(place.id));
            // Stops the test here, since the next line reads through the pointer.
            ASSERT_NE(widget, nullptr) << place.id;
            EXPECT_EQ(widget->rectangle(), place.rectangle) << place.id;
        }
    }
}
