// Picture: loading, the three-colour replacement and the tint, checked on
// the pixels drawn.
#include "ui/controls/picture.h"

#include "tqos/properties/typed_value.h"
#include "ui/tests/skin_test_support.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>

namespace {

constexpr PROPERTY_CODE RED_REPLACEMENT = four_char_code("rrep");
constexpr PROPERTY_CODE GREEN_REPLACEMENT = four_char_code("grep");
constexpr PROPERTY_CODE BLUE_REPLACEMENT = four_char_code("brep");

class PICTURE_TEST : public SKIN_TEST {
protected:
    // A shown 2 x 2 picture of one colour, at (0, 0).
    PICTURE* make(uint32_t colour)
    {
        write_picture("skin/graphics/tests/plain", 2, 2, colour);
        register_data_subfolder("skin");
        PICTURE* picture = new PICTURE;
        parent.add_child(picture, false, -1);
        picture->set_rectangle(RECTANGLE(0, 0, 2, 2));
        picture->set_property(four_char_code("file"), TYPED_VALUE("tests/plain"));
        picture->send_init();
        return picture;
    }
    // Drawn over opaque white, where laying an opaque pixel over gives the
    // pixel exactly.
    uint32_t drawn(PICTURE* picture)
    {
        IMAGE image;
        fill_image(image, 2, 2, 0xFFFFFFFF);
        picture->draw_content(image);
        return image.get_pixel(1, 1);
    }

    OFFERS log;
    LOGGING_CONTAINER parent { "parent", log };
};

} // namespace

TEST_F(PICTURE_TEST, a_picture_of_its_own_size_loads_on_init_and_keeps_a_repeated_name)
{
    PICTURE* picture = make(0xFF102030);
    EXPECT_FALSE(picture->get_picture().is_empty());
    EXPECT_EQ(drawn(picture), 0xFF102030u);
    picture->set_property(four_char_code("file"), TYPED_VALUE("tests/plain"));
    EXPECT_FALSE(picture->get_picture().is_empty());
    EXPECT_EQ(picture->get_preferred_width(), 2);
}

TEST_F(PICTURE_TEST, the_replacement_colours_weigh_green_and_blue_and_need_all_three)
{
    struct CASE {
        uint32_t pixel;
        uint32_t red, green, blue;
        uint32_t expected;
    };
    const CASE cases[] = {
        // Pure green: the green colour, scaled twice by 255 / 256.
        { 0xFF00FF00, 0xFF000000, 0xFFFFFFFF, 0xFF0000FF, 0xFFFDFDFD },
        // Black or pure red: the red colour, scaled the same way.
        { 0xFF000000, 0xFFFFFFFF, 0xFF00FF00, 0xFF0000FF, 0xFFFDFDFD },
        { 0xFFFF0000, 0xFF804020, 0xFF00FF00, 0xFF0000FF, 0xFF7E3E1E },
        // Pure blue covers with the blue colour.
        { 0xFF0000FF, 0xFF000000, 0xFF000000, 0xFF00FF00, 0xFF00FE00 },
    };
    for (const CASE& c : cases) {
        parent.remove_all_children(true);
        PICTURE* picture = make(c.pixel);
        picture->set_property(RED_REPLACEMENT, TYPED_VALUE(COLOUR(c.red)));
        picture->set_property(GREEN_REPLACEMENT, TYPED_VALUE(COLOUR(c.green)));
        EXPECT_EQ(drawn(picture), c.pixel) << "two of the three colours";
        picture->set_property(BLUE_REPLACEMENT, TYPED_VALUE(COLOUR(c.blue)));
        EXPECT_EQ(drawn(picture), c.expected) << std::hex << c.pixel;
        // Setting a colour again reloads first: nothing compounds.
        picture->set_property(BLUE_REPLACEMENT, TYPED_VALUE(COLOUR(c.blue)));
        EXPECT_EQ(drawn(picture), c.expected) << std::hex << c.pixel;
    }
}

TEST_F(PICTURE_TEST, the_tint_maps_brightness_around_the_threshold)
{
    struct CASE {
        uint32_t pixel;
        uint8_t threshold;
        uint32_t expected;
    };
    const CASE cases[] = {
        { 0xFF808080, 128, 0xFF0A141E }, // at the threshold: the tint colour exactly
        { 0xFF808080, 0, 0xFF808080 },   // threshold 0: no tint
        { 0xFF000000, 128, 0xFF000000 }, // black blended over at full weight
    };
    for (const CASE& c : cases) {
        parent.remove_all_children(true);
        PICTURE* picture = make(c.pixel);
        picture->set_property(four_char_code("colr"), TYPED_VALUE(COLOUR(0xFF0A141E)));
        picture->set_property(four_char_code("rthr"), TYPED_VALUE(int32_t(c.threshold)));
        EXPECT_EQ(drawn(picture), c.expected) << std::hex << c.pixel << " at " << int(c.threshold);
    }
}
