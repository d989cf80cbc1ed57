/*
 * Lays out boxes of fixed size as words and checks where the container places them, which one it
 * takes to be under the pointer and what a click then sends to the parent. The steps depend on
 * each other: a layout gives glyphs their places, a pointer event picks the hovered glyph from
 * those places, and hint, pointer shape and click all follow from that glyph. The remaining tests
 * cover glyphs without a place, drawing past the page's edge and moving the page.
 */
#include "ui/help/wrappable_glyph_container.h"

#include "tqos/properties/event.h"
#include "ui/help/tests/box_glyph.h"
#include "ui/tests/drawing_test_support.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>

namespace {

// The event is handed back as a property list, the form in which a glyph stores it under "clke".
PROPERTY_VALUE_LIST link_to(const char* page)
{
    EVENT link(four_char_code("IURL"), 0);
    link.set(four_char_code("url "), TYPED_VALUE(page));
    return link;
}

// A page of three words in a logging parent: "first" and "second" are one
// link with a hint, "plain" is neither.
struct LINKED_PAGE {
    // The words stand side by side from the layout's left edge at 10: they cover x 10 to 49, 50 to
    // 89 and 90 to 129, from y 20 down. The tests' x values 15, 55 and 95 therefore hit the first,
    // second and third.
    LINKED_PAGE()
    {
        parent.set_rectangle(RECTANGLE(0, 0, 300, 100));
        page = new WRAPPABLE_GLYPH_CONTAINER;
        parent.add_child(page, false, -1);
        for (int32_t i = 0; i < 3; ++i) {
            words[i] = new BOX_GLYPH(40, 12);
            if (i < 2) {
                words[i]->properties.set(four_char_code("clke"), TYPED_VALUE(link_to("undo")));
                words[i]->properties.set(four_char_code("hint"), TYPED_VALUE("Undo and redo"));
            }
            page->add_glyph(words[i]);
        }
        // Without this layout the words have no place and no pointer position could find them.
        page->set_layout_rectangle(RECTANGLE(10, 20, 200, 50));
        parent.logged = { four_char_code("IURL") };
    }
    // The default position serves events such as "msex", where the tests give no place.
    bool send(uint32_t id, int16_t x = 0, int16_t y = 0)
    {
        EVENT event(id, four_char_code("posn"), TYPED_VALUE(COORDINATE(x, y)), 0);
        return page->handle_event(event);
    }

    // Declared before `parent`, which is built with it.
    OFFERS log;
    LOGGING_CONTAINER parent { "parent", log };
    WRAPPABLE_GLYPH_CONTAINER* page = nullptr;
    BOX_GLYPH* words[3] = {};
};

} // namespace

TEST(WRAPPABLE_GLYPH_CONTAINER, the_glyph_under_the_pointer_gives_hint_and_pointer_shape)
{
    LINKED_PAGE linked;
    WRAPPABLE_GLYPH_CONTAINER& page = *linked.page;
    EXPECT_EQ(page.get_property_value(four_char_code("curs")).as_long(), 0);
    EXPECT_EQ(page.get_property_value(four_char_code("hint")).type_id(), TYPED_VALUE::TYPE_NULL);

    linked.send(four_char_code("msen"), 15, 25);
    EXPECT_EQ(page.get_hovered_glyph(), linked.words[0]) << "found as the pointer enters";
    EXPECT_EQ(page.get_property_value(four_char_code("curs")).as_long(), 1);
    EXPECT_EQ(page.get_property_value(four_char_code("hint")).as_string(), STRING("Undo and redo"));

    // Hovering goes by glyph, not by link: the pointer stays on the same link, yet the hovered
    // glyph changes.
    linked.send(four_char_code("msmv"), 55, 25);
    EXPECT_EQ(page.get_hovered_glyph(), linked.words[1]) << "another glyph of the same link";

    linked.send(four_char_code("msmv"), 95, 25);
    EXPECT_EQ(page.get_hovered_glyph(), linked.words[2]);
    EXPECT_EQ(page.get_property_value(four_char_code("curs")).as_long(), 0);
    EXPECT_EQ(page.get_property_value(four_char_code("hint")).type_id(), TYPED_VALUE::TYPE_NULL);

    linked.send(four_char_code("msmv"), 15, 90);
    EXPECT_EQ(page.get_hovered_glyph(), nullptr);
}

// A click acts on the glyph that the last pointer event found, not on its own position. The first
// click lies on a link but does nothing, because no pointer event came before it.
TEST(WRAPPABLE_GLYPH_CONTAINER, a_click_on_a_link_sends_its_event_up)
{
    LINKED_PAGE linked;
    EXPECT_FALSE(linked.send(four_char_code("clic"), 15, 25)) << "nothing hovered: nothing happens";
    EXPECT_TRUE(linked.log.empty());

    linked.send(four_char_code("msmv"), 95, 25);
    linked.send(four_char_code("clic"), 95, 25);
    EXPECT_TRUE(linked.log.empty()) << "a glyph without a click event";

    STRING url;
    linked.parent.on_message = [&url](uint32_t id, EVENT& event) {
        if (id == four_char_code("IURL"))
            url = event.get(four_char_code("url ")).as_string();
    };
    linked.send(four_char_code("msmv"), 55, 25);
    EXPECT_TRUE(linked.send(four_char_code("clic"), 55, 25));
    EXPECT_EQ(linked.log, (OFFERS { "parent:IURL" }));
    EXPECT_EQ(url, STRING("undo"));

    // Leaving the page clears the hovered glyph, so the next click is ignored and the log keeps
    // its single entry.
    linked.send(four_char_code("msex"));
    EXPECT_EQ(linked.page->get_hovered_glyph(), nullptr);
    EXPECT_FALSE(linked.send(four_char_code("clic"), 55, 25));
    EXPECT_EQ(linked.log.size(), 1u);
}

// The search starts at the given index and passes over glyphs without a place: from 0 it skips the
// gap and finds the word. Index 2 is one past the last glyph and gives null.
TEST(WRAPPABLE_GLYPH_CONTAINER, finds_the_first_placed_glyph_from_an_index)
{
    WRAPPABLE_GLYPH_CONTAINER page;
    BOX_GLYPH* gap = new BOX_GLYPH(10, 12, BOX_GLYPH::GAP);
    BOX_GLYPH* word = new BOX_GLYPH(40, 12);
    page.add_glyph(gap);
    page.add_glyph(word);
    EXPECT_EQ(page.find_positioned_glyph(0), nullptr) << "nothing is placed before a layout";
    page.set_layout_rectangle(RECTANGLE(0, 0, 100, 50));
    EXPECT_EQ(page.find_positioned_glyph(0), word) << "the gap at the line's start is not placed";
    EXPECT_EQ(page.find_positioned_glyph(2), nullptr);
    EXPECT_EQ(page.get_glyph(2), nullptr);
    EXPECT_EQ(page.get_preferred_height(), 13);
}

// The page covers x 10 to 109, while the glyph would reach 159. Pixel 109 is painted and 110 stays
// white; y 14 is the last row of a glyph 10 high that starts at 5.
TEST(WRAPPABLE_GLYPH_CONTAINER, cuts_a_word_wider_than_the_page_at_its_edge)
{
    WRAPPABLE_GLYPH_CONTAINER page;
    BOX_GLYPH* wide = new BOX_GLYPH(150, 10);
    wide->colour = 0xFF000000;
    page.add_glyph(wide);
    page.set_layout_rectangle(RECTANGLE(10, 5, 100, 30));
    // Comes after the layout, because the preferred height used here depends on it.
    page.set_rectangle(RECTANGLE(10, 5, 100, page.get_preferred_height()));
    IMAGE image;
    fill_image(image, 200, 20, 0xFFFFFFFF);
    page.draw_content(image);
    EXPECT_EQ(image.get_pixel(10, 5), 0xFF000000u);
    EXPECT_EQ(image.get_pixel(109, 14), 0xFF000000u);
    EXPECT_EQ(image.get_pixel(110, 5), 0xFFFFFFFFu) << "nothing past the page's right edge";
    EXPECT_EQ(image.get_clip_rectangle(), RECTANGLE(0, 0, 200, 20)) << "the clip is put back";
}

// Glyph rectangles are not relative to the page, so a move has to shift each of them too: from (0,
// 0) by (5, -7).
TEST(WRAPPABLE_GLYPH_CONTAINER, moves_its_glyphs_with_it)
{
    WRAPPABLE_GLYPH_CONTAINER page;
    BOX_GLYPH* word = new BOX_GLYPH(40, 12);
    page.add_glyph(word);
    page.set_layout_rectangle(RECTANGLE(0, 0, 100, 50));
    page.move_by(COORDINATE(5, -7));
    EXPECT_EQ(word->rectangle.left, 5);
    EXPECT_EQ(word->rectangle.top, -7);
}
