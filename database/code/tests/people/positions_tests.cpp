/*
 * Checks the two bit masks that sum up where a player can play, from building them out of a block
 * of ratings to turning them into text. POSITION_MASK keeps positions and sides in separate bits,
 * while NEW_POSITION_MASK has one bit for each place, such as a defender on the right. Both
 * builders hold the ratings against a falling threshold and stop once a place reaches it, so
 * weaker places drop out. The remaining tests cover the block's indexes, namely their names and
 * how a stored byte is read, and the drawing of random numbers between two bounds.
 */
#include "database/code/records/people/positions.h"

#include "database/code/records/people/base_playing_data.h"
#include "database/code/tests/database_test_support.h"
#include "tqos/system/random.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace {

// A block whose ratings are all `others` except those given.
BASE_PLAYING_DATA block_with(std::initializer_list<std::pair<int, int>> ratings, int others = 1)
{
    BASE_PLAYING_DATA block;
    // Just the position ratings are filled; the other values stay as a new block has them. The
    // default of 1 lies below the thresholds it is used with, so a case needs to name no more than
    // the ratings that matter.
    for (int i = 0; i < BASE_PLAYING_DATA::POSITION_COUNT; ++i)
        block.values[i] = uint8_t(others);
    // The byte keeps 200 as it is, but the mask builders read it as the signed value -56.
    for (const auto& [index, rating] : ratings)
        block.values[index] = uint8_t(rating);
    return block;
}

std::u16string rendered(uint16_t mask, const char* format)
{
    STRING out;
    EXPECT_FALSE(render_new_position_mask(mask, out, format));
    return text_of(out);
}

} // namespace

// [SECTION] POSITION_MASK

TEST(POSITION_MASK, masks_match_on_a_common_side_and_a_common_position)
{
    struct CASE {
        uint16_t a;
        uint16_t b;
        bool match;
    };
    // The bits in common decide. 0x0202 and 0x0206 share 0x0202, a side and a position, and match;
    // 0x0202 and 0x0204 share just the side bit 0x0200 and do not. Goalkeepers are the exception:
    // 0x0081 and 0x0801 have no side in common, yet bit 0x0001 in both is enough.
    const CASE cases[] = {
        { 0x0001, 0x0001, true },  // two goalkeepers, no side at all
        { 0x0081, 0x0801, true },  // goalkeepers with different sides
        { 0x0202, 0x0204, false }, // centre in common, no position
        { 0x0202, 0x0206, true },  // sweeper and centre in common
        { 0x0280, 0x0280, false }, // sides only
        { 0x0014, 0x0014, false }, // positions only
        { 0x0001, 0x0202, false }, // one goalkeeper is not enough
        { 0x0804, 0x0844, true },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.a << " " << c.b);
        EXPECT_EQ(position_masks_match(POSITION_MASK(c.a), POSITION_MASK(c.b)), c.match);
        // The answer may not depend on which mask comes first.
        EXPECT_EQ(position_masks_match(POSITION_MASK(c.b), POSITION_MASK(c.a)), c.match);
    }
}

TEST(POSITION_MASK, the_builder_descends_until_a_place_is_found)
{
    struct CASE {
        const char* name;
        BASE_PLAYING_DATA block;
        // Whether general ratings may count in the first pass, at 15. In the pass at 14 they count
        // even when this is false.
        bool include_general;
        uint16_t mask;
    };
    // The passes start at 15 and go down to 10, and a rating counts when it is at least the
    // threshold. Backs rated 16 and 15 are both found in the first pass: 0x0004 for defender,
    // 0x0080 for left and 0x0800 for right make 0x0884. For 12 and 11 the pass at 12 finds the
    // centre back, 0x0204, and ends the descent, so the right back's 0x0800 is missing. Wing backs
    // have no bit of their own here; they set 0x0008 with their sides.
    const CASE cases[] = {
        { "every rating below 10", block_with({}, 9), true, 0x0000 },
        // The first pass that finds a place ends the descent: the 14 never
        // counts.
        { "goalkeeper at 15", block_with({ { 0, 15 }, { 13, 14 } }), true, 0x0001 },
        { "centre back at 12", block_with({ { 13, 12 }, { 14, 11 } }), true, 0x0204 },
        { "left back and right back", block_with({ { 12, 16 }, { 14, 15 } }), false, 0x0884 },
        { "striker at 10", block_with({ { 22, 10 } }), true, 0x0240 },
        { "wing backs", block_with({ { 23, 13 }, { 24, 13 } }), true, 0x0888 },
        { "attacking midfielder left and centre", block_with({ { 19, 14 }, { 20, 14 } }), true, 0x02A0 },
        // General ratings never stop the descent; with nothing one-sided
        // the general bits of everything from 10 up remain.
        { "general ratings only", block_with({ { 2, 15 }, { 4, 12 }, { 6, 9 } }), true, 0x0014 },
        { "free role alone", block_with({ { 8, 15 } }), true, 0x1000 },
        // General ratings count at 15 only when asked.
        { "general at 15, asked", block_with({ { 4, 15 }, { 12, 15 } }), true, 0x0094 },
        { "general at 15, not asked", block_with({ { 4, 15 }, { 12, 15 } }), false, 0x0084 },
        { "general at 15 counts from 14", block_with({ { 4, 15 }, { 12, 14 } }), false, 0x0094 },
        // Ratings are signed: 200 is below every threshold.
        { "a rating of 200", block_with({ { 0, 200 }, { 1, 10 } }), true, 0x0202 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(build_position_mask(c.block, c.include_general).mask, c.mask);
    }
}

TEST(POSITION_MASK, a_set_flag_byte_adds_its_bit)
{
    BASE_PLAYING_DATA block = block_with({}, 0);
    // The value is 3 and not 1, so the test also shows that the byte need not be exactly 1 to
    // count as set. With the ratings at 0 the flag's bit stands alone.
    block.flag_byte = 3;
    EXPECT_EQ(build_position_mask(block, true).mask, POSITION_MASK::FLAGGED);
    // 0x2204 is the flag's bit 0x2000 together with 0x0204 for a centre back, so the flag is added
    // to what the ratings give and does not take its place.
    block.values[13] = 15;
    EXPECT_EQ(build_position_mask(block, true).mask, 0x2204);
}

TEST(POSITION_MASK, renders_through_the_position_name_text)
{
    const POSITION_MASK mask(0x0204);
    EXPECT_STREQ(mask.get_kind_name(), "position");
    const RENDER_CASE long_name[] = { { "long", u"Defender (Centre)", 0 } };
    expect_renders(mask, long_name);
}

// [SECTION] NEW_POSITION_MASK

TEST(NEW_POSITION_MASK, the_builder_keeps_the_first_threshold_reached)
{
    struct CASE {
        const char* name;
        BASE_PLAYING_DATA block;
        // The threshold below which the builder gives up. A value above 15 also lifts the point
        // where it starts, as the cases with 18 show.
        int8_t lowest;
        uint16_t mask;
    };
    // In the first case nothing reaches 15; at 12 the ratings 13 and 22 give 0x0010 and 0x4000,
    // and the goalkeeper's 11 stays out. Ratings of 15 and 18 both pass at 15, so the two backs
    // make 0x000C, while the 14 beside them is too low. With a lowest of 18, a 17 that would have
    // passed at 15 no longer counts.
    const CASE cases[] = {
        { "best rating 12, lowest 10", block_with({ { 13, 12 }, { 22, 12 }, { 0, 11 } }), 10, 0x4010 },
        { "nothing reaches 10", block_with({}, 9), 10, 0x0000 },
        { "competent places", block_with({ { 12, 15 }, { 14, 18 }, { 18, 14 } }), 10, 0x000C },
        { "lowest 18 counts only 18 and more", block_with({ { 13, 17 }, { 22, 18 } }), 18, 0x4000 },
        { "lowest 18, nothing there", block_with({ { 13, 17 } }), 18, 0x0000 },
        { "free role", block_with({ { 8, 11 } }), 10, 0x8000 },
        { "every place", block_with({}, 20), 10, 0xFFFF },
        // General and side ratings are no place of their own.
        { "general ratings", block_with({ { 2, 20 }, { 9, 20 }, { 11, 20 } }), 10, 0x0000 },
        // Down to the lowest signed threshold without wrapping round.
        { "lowest -128", block_with({}, 0), -128, 0xFFFF },
        { "a rating of 200", block_with({ { 0, 200 }, { 1, 12 } }), 10, 0x0002 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(build_new_position_mask(c.block, c.lowest).mask, c.mask);
    }
}

TEST(NEW_POSITION_MASK, each_place_bit_names_its_rating)
{
    // This is the way back from a place bit to the rating it was built from, so the pairs must
    // agree with the indexes the builder reads. Rating 22 set 0x4000 above, for example, and the
    // striker's bit must lead back to 22.
    EXPECT_EQ(NEW_POSITION_MASK::get_rating_index(NEW_POSITION_MASK::GOALKEEPER), 0);
    EXPECT_EQ(NEW_POSITION_MASK::get_rating_index(NEW_POSITION_MASK::DEFENDER_RIGHT), 14);
    EXPECT_EQ(NEW_POSITION_MASK::get_rating_index(NEW_POSITION_MASK::WING_BACK_LEFT), 23);
    EXPECT_EQ(NEW_POSITION_MASK::get_rating_index(NEW_POSITION_MASK::MIDFIELDER_LEFT), 16);
    EXPECT_EQ(NEW_POSITION_MASK::get_rating_index(NEW_POSITION_MASK::ATTACKING_MIDFIELDER_LEFT), 19);
    EXPECT_EQ(NEW_POSITION_MASK::get_rating_index(NEW_POSITION_MASK::STRIKER), 22);
    EXPECT_EQ(NEW_POSITION_MASK::get_rating_index(NEW_POSITION_MASK::FREE_ROLE), 8);
    // None is -1, never a valid rating index.
    EXPECT_EQ(NEW_POSITION_MASK::get_rating_index(0), -1);
    // Two places are set, so there is no single rating to name and the answer is the same as for
    // an empty mask.
    EXPECT_EQ(NEW_POSITION_MASK::get_rating_index(0x0003), -1);
}

TEST(NEW_POSITION_MASK, texts_in_every_style)
{
    constexpr uint16_t GK = NEW_POSITION_MASK::GOALKEEPER;
    constexpr uint16_t SW = NEW_POSITION_MASK::SWEEPER;
    constexpr uint16_t DR = NEW_POSITION_MASK::DEFENDER_RIGHT;
    constexpr uint16_t DL = NEW_POSITION_MASK::DEFENDER_LEFT;
    constexpr uint16_t DC = NEW_POSITION_MASK::DEFENDER_CENTRE;
    constexpr uint16_t WBR = NEW_POSITION_MASK::WING_BACK_RIGHT;
    constexpr uint16_t WBL = NEW_POSITION_MASK::WING_BACK_LEFT;
    constexpr uint16_t DM = NEW_POSITION_MASK::DEFENSIVE_MIDFIELDER;
    constexpr uint16_t MR = NEW_POSITION_MASK::MIDFIELDER_RIGHT;
    constexpr uint16_t ML = NEW_POSITION_MASK::MIDFIELDER_LEFT;
    constexpr uint16_t MC = NEW_POSITION_MASK::MIDFIELDER_CENTRE;
    constexpr uint16_t AMR = NEW_POSITION_MASK::ATTACKING_MIDFIELDER_RIGHT;
    constexpr uint16_t AMC = NEW_POSITION_MASK::ATTACKING_MIDFIELDER_CENTRE;
    constexpr uint16_t ST = NEW_POSITION_MASK::STRIKER;
    constexpr uint16_t FREE = NEW_POSITION_MASK::FREE_ROLE;

    struct CASE {
        uint16_t mask;
        // Null and empty both give the long text. A word that names no style, such as "xyz",
        // leaves just a blank and the sorting letter of the first side.
        const char* format;
        const char16_t* text;
    };
    // Positions on the same sides are joined by a slash in front of those sides, and positions
    // with other sides follow after a comma. DC with ST gives "D C, ST", but AMC with ST gives
    // "AM/F C", since the striker then becomes a forward and shares the centre. An attacking
    // midfielder hides the plain midfielder of the same side, so MC with AMC is "AM C". Longer
    // texts part the sides with commas, where format_position_name uses slashes.
    const CASE cases[] = {
        // Full backs who also play on the wings of midfield.
        { DL | DR | ML | MR, "short", u"D/M RL" },
        { DL | DR | ML | MR, "medium", u"Defender/Midfielder Right, Left" },
        { DL | DR | ML | MR, "long", u"Defender/Midfielder (Right, Left)" },
        { DL | DR | ML | MR, nullptr, u"Defender/Midfielder (Right, Left)" },
        { DL | DR | ML | MR, "", u"Defender/Midfielder (Right, Left)" },
        { DL | DR | ML | MR, "long-nosides", u"Defender/Midfielder (Right, Left)" },
        { DL | DR | ML | MR, "alpha", u"CF A" },
        { DL | DR | ML | MR, "xyz", u" A" },
        { DC | ST, "short", u"D C, ST" },
        { AMC | ST, "short", u"AM/F C" },
        { AMC | ST, "long", u"Attacking Midfielder/Forward (Centre)" },
        // A goalkeeper hides everything else.
        { GK | DC | ST | FREE, "short", u"GK" },
        { GK | DC, "long", u"Goalkeeper" },
        { GK | DC, "alpha", u"A" },
        // A centre back hides the wing-back word.
        { DC | WBL | WBR, "short", u"D C" },
        { DL | WBL, "long", u"Defender/Wing Back (Left)" },
        { WBL | WBR | ML | MR, "short", u"WB/M RL" },
        { WBR, "medium", u"Wing Back Right" },
        { SW, "short", u"SW" },
        { SW | DC, "short", u"SW, D C" },
        // A defensive midfielder in the centre hides the central midfield.
        { DM | MC, "short", u"DM" },
        { DM | MC | MR, "short", u"DM, M RC" },
        { AMR | MR, "short", u"AM R" },
        { MC | AMC, "short", u"AM C" },
        { ST, "short", u"ST" },
        { ST | FREE, "short", u"F C" },
        { DC, "xyz", u" C" },
        { DC, "alpha", u"C C" },
        { 0, "short", u"" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.mask << " " << (c.format ? c.format : "(null)"));
        EXPECT_EQ(rendered(c.mask, c.format), c.text);
    }
}

TEST(NEW_POSITION_MASK, renders_as_a_string_client)
{
    const NEW_POSITION_MASK mask(NEW_POSITION_MASK::DEFENDER_CENTRE | NEW_POSITION_MASK::STRIKER);
    EXPECT_STREQ(mask.get_kind_name(), "new_position");
    const RENDER_CASE short_name[] = { { "short", u"D C, ST", 0 } };
    expect_renders(mask, short_name);
}

TEST(POSITION_SIDES, sides_come_right_left_centre)
{
    struct CASE {
        bool left, centre, right;
        bool short_style, long_style, medium_style, no_words;
        const char16_t* text;
    };
    // The text runs right, left, centre although the arguments run left, centre, right. The
    // sorting letters A, B and C follow the order of the text, so left with centre gives B. In the
    // last case no_words wins over the long style.
    const CASE cases[] = {
        { true, true, true, true, false, false, false, u"x RLC" },
        { true, true, true, false, true, false, false, u"x (Right, Left, Centre)" },
        { true, false, true, false, false, true, false, u"x Right, Left" },
        // Neither words nor letters: the first side's sorting letter only.
        { true, true, false, false, false, false, false, u"x B" },
        { false, true, false, false, false, false, false, u"x C" },
        { false, false, false, true, false, false, false, u"x" },
        { true, false, false, false, true, false, true, u"x" },
    };
    for (const CASE& c : cases) {
        STRING out;
        // What the string already holds must stay in front, and when no side is to be shown not
        // even a blank may follow it.
        out = "x";
        append_position_sides(out, c.left, c.centre, c.right, c.short_style, c.long_style, c.medium_style,
            c.no_words);
        EXPECT_EQ(text_of(out), c.text);
    }
}

// [SECTION] Attributes

TEST(ATTRIBUTES, names_of_the_block_indexes)
{
    struct CASE {
        int8_t index;
        const char16_t* name;
    };
    // Indexes 3 and 15 give the same text, so a name alone does not lead back to its index.
    const CASE cases[] = {
        { 0, u"Goalkeeper" },
        { 3, u"Defensive Midfielder" },
        { 15, u"Defensive Midfielder" },
        { 21, u"Right Winger" },
        { 24, u"Right Wing Back" },
        { 25, u"Crossing" },
        { 38, u"Command Of Area" },
        { 57, u"Rushing out" },
        { 58, u"Tendency To Punch Ball" },
        // The translator comments are gone.
        { 67, u"Balance" },
        { 77, u"Composure" },
        { 78, u"Concentration" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(int(c.index));
        STRING out;
        ASSERT_TRUE(get_attribute_name(c.index, out));
        EXPECT_EQ(text_of(out), c.name);
    }
    // 22 is a rating the builders use, yet it has no name here; 79, -1 and 127 lie outside the
    // block. A refused call has to leave the caller's text as it was.
    for (int8_t index : { int8_t(22), int8_t(79), int8_t(-1), int8_t(127) }) {
        SCOPED_TRACE(int(index));
        STRING out;
        out = "kept";
        EXPECT_FALSE(get_attribute_name(index, out));
        EXPECT_EQ(text_of(out), u"kept");
    }
}

TEST(ATTRIBUTES, position_indexes_are_the_first_25)
{
    EXPECT_FALSE(is_position_index(-1));
    EXPECT_TRUE(is_position_index(0));
    EXPECT_TRUE(is_position_index(24));
    // 25 is Crossing, the first index that does not rate a position.
    EXPECT_FALSE(is_position_index(25));
    EXPECT_FALSE(is_position_index(127));
}

TEST(ATTRIBUTES, some_values_are_read_as_stored_the_rest_clamped)
{
    struct CASE {
        int8_t index;
        uint8_t stored;
        uint8_t read;
    };
    // The clamp works on the signed byte and gives 1 to 100: 200 is -56 and becomes 1, 0x80 is
    // -128 and becomes 1, and 120 becomes 100. Indexes read as stored can give 0 or more than 100,
    // so a caller cannot count on one range for the whole block. An index outside the block reads
    // as 0, which the clamp never gives.
    const CASE cases[] = {
        { 25, 200, 200 }, { 48, 0, 0 }, { 77, 0, 0 }, { 78, 255, 255 },
        // Penalties is clamped though it sits among the stored ones.
        { 33, 200, 1 }, { 33, 0, 1 }, { 33, 101, 100 },
        { 0, 15, 15 }, { 24, 0, 1 }, { 49, 120, 100 }, { 76, 0x80, 1 }, { 76, 100, 100 }, { 50, 1, 1 },
        // Outside the block.
        { 79, 0, 0 }, { -1, 0, 0 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(int(c.index));
        BASE_PLAYING_DATA block;
        // Indexes 79 and -1 are asked for but not stored, as that would write outside the value
        // array.
        if (c.index >= 0 && c.index < BASE_PLAYING_DATA::VALUE_COUNT)
            block.values[c.index] = c.stored;
        EXPECT_EQ(read_attribute_value(block, c.index), c.read);
    }
}

TEST(RANDOM_BETWEEN, draws_from_low_up_to_but_not_including_high)
{
    RANDOM generator;
    generator.set_seeds(1, 2);
    // With equal seeds the two generators run in step, so the second one supplies the number the
    // first must have drawn.
    RANDOM reference;
    reference.set_seeds(1, 2);
    for (int i = 0; i < 200; ++i) {
        // The higher bound is passed first. The bounds lie 12 apart, so random(12) less 3 covers
        // -3 to 8. If random_between drew more than one number per call, the generators would fall
        // out of step and the comparison below would fail.
        const int32_t value = random_between(&generator, 9, -3);
        EXPECT_GE(value, -3);
        EXPECT_LT(value, 9);
        EXPECT_EQ(value, reference.random(12) - 3);
    }
    // Equal bounds leave nothing to choose from, and the bound itself comes back although the
    // upper one is otherwise left out.
    EXPECT_EQ(random_between(&generator, 5, 5), 5);
}
