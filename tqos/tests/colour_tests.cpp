/*
 * Checks how a COLOUR, a 32-bit word with alpha in the top byte, then red, green and blue, goes
 * into other forms and comes back: two bytes in a MESSAGE, fractions, hue with saturation and
 * lightness, and a symbol's property. Alpha depends on the route taken: reading from a message,
 * converting from hue and shading by a step other than 0 give 255, converting from fractions gives
 * 0, and named or typed values keep all 32 bits. Results are mostly compared as whole words, so a
 * wrong alpha fails a test as a wrong channel does.
 */
#include "tqos/properties/colour.h"

#include "tqos/properties/four_char_code.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/message.h"

#include <gtest/gtest.h>

// The word is stored low byte first with bit 15 clear. For pure green, 255 >> 3 = 31 goes into
// bits 9-5 as 0x03E0, so the bytes are 0xE0 and 0x03; reading shifts back, 31 << 3 = 248 = 0xF8.
TEST(COLOUR, stream_word_keeps_the_top_five_bits_of_each_channel)
{
    struct CASE {
        uint32_t colour;
        uint8_t low_byte;
        uint8_t high_byte;
        uint32_t read_back;
    };
    const CASE cases[] = {
        { 0xFFFFFFFF, 0xFF, 0x7F, 0xFFF8F8F8 }, // white: 0x7FFF, reads back as 248s
        { 0x00000000, 0x00, 0x00, 0xFF000000 }, // alpha is not stored: it reads 255
        { 0x80FF0000, 0x00, 0x7C, 0xFFF80000 }, // red: bits 14-10
        { 0xFF00FF00, 0xE0, 0x03, 0xFF00F800 }, // green: bits 9-5
        { 0xFF0000FF, 0x1F, 0x00, 0xFF0000F8 }, // blue: bits 4-0
        { 0xFF070707, 0x00, 0x00, 0xFF000000 }, // the low three bits are lost
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.colour);
        MESSAGE message;
        ASSERT_TRUE(COLOUR(c.colour).write(message));
        ASSERT_EQ(message.length(), 2u);
        EXPECT_EQ(message.get_bytes()[0], c.low_byte);
        EXPECT_EQ(message.get_bytes()[1], c.high_byte);
        message.rewind();
        COLOUR read;
        ASSERT_TRUE(read.read(message));
        EXPECT_EQ(read.get_word(), c.read_back);
        // The same loss worked out without a message; it has to agree with a write followed by a
        // read, the alpha of 255 included.
        EXPECT_EQ(COLOUR(c.colour).kept_by_stream_form().get_word(), c.read_back) << "kept as the read gives it";
    }
}

TEST(COLOUR, failed_read_leaves_the_colour_unchanged)
{
    MESSAGE message;
    message.write_byte(0x12); // one byte of the two
    message.rewind();
    // Four different bytes, so a read that stored part of its result before failing would show in
    // the comparison.
    COLOUR colour(0x12345678);
    EXPECT_FALSE(colour.read(message));
    EXPECT_EQ(colour.get_word(), 0x12345678u);
}

TEST(COLOUR, fractions_give_alpha_0_and_hsl_gives_alpha_255)
{
    COLOUR from_fractions;
    from_fractions.from_fractions(COLOUR_VALUES { 1, 0, 0 });
    EXPECT_EQ(from_fractions.get_word(), 0x00FF0000u);
    COLOUR from_hsl;
    from_hsl.from_hsl(COLOUR_VALUES { 0, 1, 0.5 });
    EXPECT_EQ(from_hsl.get_word(), 0xFFFF0000u);

    COLOUR_VALUES fractions;
    COLOUR(0xFF336699).to_fractions(fractions);
    EXPECT_DOUBLE_EQ(fractions.first, 0x33 / 255.0);
    EXPECT_DOUBLE_EQ(fractions.second, 0x66 / 255.0);
    EXPECT_DOUBLE_EQ(fractions.third, 0x99 / 255.0);
}

TEST(COLOUR, hsl_of_greys_and_hues)
{
    struct CASE {
        uint32_t colour;
        double hue;
        double saturation;
        double lightness;
    };
    // Hue is counted in sixths of a turn and divided by 6; rc, gc and bc are a channel's distance
    // below the maximum over the range. Pure blue has gc = 1, so (3 + 1) / 6 = 2/3. For
    // 0xFFFF8000, gc = 1 - 128/255, so 1 - gc = 128/255, which is then divided by 6.
    const CASE cases[] = {
        { 0xFF808080, 0, 0, 128 / 255.0 },       // grey: no hue, no saturation
        { 0xFF000000, 0, 0, 0 },
        { 0xFF00FF00, 1 / 3.0, 1, 0.5 },         // green maximum, blue minimum: 1 + rc
        { 0xFF0000FF, 2 / 3.0, 1, 0.5 },         // blue maximum, red minimum: 3 + gc
        { 0xFFFF0000, 1.0, 1, 0.5 },             // red with equal green and blue: 5 + bc, a full turn
        { 0xFFFF8000, (128 / 255.0) / 6, 1, 0.5 }, // red maximum, blue minimum: 1 - gc
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.colour);
        COLOUR_VALUES hsl;
        COLOUR(c.colour).to_hsl(hsl);
        EXPECT_NEAR(hsl.first, c.hue, 1e-9);
        EXPECT_NEAR(hsl.second, c.saturation, 1e-9);
        EXPECT_NEAR(hsl.third, c.lightness, 1e-9);
    }
}

// A red whose green and blue are equal has a hue of a full turn; shading it
// must keep it red rather than turn it black.
TEST(COLOUR, hue_of_a_full_turn_stays_red)
{
    COLOUR back;
    back.from_hsl(COLOUR_VALUES { 1.0, 1, 0.5 });
    EXPECT_EQ(back.get_word(), 0xFFFF0000u);
    COLOUR lighter;
    COLOUR(0xFFC86464).adjust_lightness(lighter, 1, /*bounce=*/false);
    EXPECT_GT(lighter.get_red(), 0xC8);
    EXPECT_EQ(lighter.get_green(), lighter.get_blue());
    EXPECT_LT(lighter.get_green(), lighter.get_red());
}

TEST(COLOUR, adjust_lightness)
{
    struct CASE {
        const char* what;
        uint32_t colour;
        int8_t step;
        bool bounce;
        uint32_t expected;
    };
    // One step scales lightness by 4%, and channels are cut, not rounded: 128 x 1.08 = 138.24
    // gives 0x8A, and 255 x 0.96 = 244.8 gives 0xF4. Black needs its own value when it bounces,
    // since scaling a lightness of 0 leaves 0.
    const CASE cases[] = {
        { "step 0 copies, alpha included", 0x12345678, 0, true, 0x12345678 },
        { "black darkened with bounce lightens", 0xFF000000, -1, true, 0xFF050505 }, // L = 0.02
        { "black darkened without bounce stays black", 0x00000000, -1, false, 0xFF000000 },
        { "white lightened with bounce darkens", 0xFFFFFFFF, 1, true, 0xFFF4F4F4 }, // L = 0.96
        { "white lightened without bounce stays white", 0xFFFFFFFF, 1, false, 0xFFFFFFFF },
        { "a step gives alpha 255", 0x00808080, 2, false, 0xFF8A8A8A }, // L = 0.502 x 1.08
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        COLOUR out;
        COLOUR(c.colour).adjust_lightness(out, c.step, c.bounce);
        EXPECT_EQ(out.get_word(), c.expected) << std::hex << out.get_word();
    }
}

TEST(COLOUR, named_colours_are_the_symbols_colour_property)
{
    SYMBOL name("colour_tests_named");
    name.set_property(four_char_code("colr"), TYPED_VALUE(COLOUR(0xFF102030)));
    EXPECT_EQ(COLOUR::from_named_colour(name).get_word(), 0xFF102030u);
    EXPECT_TRUE(COLOUR(0xFF102030).equals_named_colour(name));
    EXPECT_FALSE(COLOUR(0x00102030).equals_named_colour(name)); // all 32 bits count
    EXPECT_EQ(COLOUR::from_value(TYPED_VALUE(COLOUR(0x01020304))).get_word(), 0x01020304u);
}
