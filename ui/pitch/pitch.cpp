/*
 * Draws a football pitch from a cached image: grass and markings are rendered into pitch_image,
 * which each draw copies to the screen before laying the goal nets over it. Properties that alter
 * the grass or the orientation drop that image, and render_pitch builds it again at the next draw,
 * as it does when the widget's size no longer matches. A rendering picks its grass parameters,
 * builds the wear grid, fills the grass and then draws the markings on top. Drawing the ends also
 * records the net rectangles and pictures, so draw_nets depends on a rendering having come first.
 */
#include "ui/pitch/pitch.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "ui/drawing/clip_scope.h"
#include "ui/skin/appearance.h"
#include "ui/skin/shared_appearance.h"

#include <algorithm>
#include <cmath>

// Index:
//   [SECTION] Pictures
//   [SECTION] Properties
//   [SECTION] Drawing
//   [SECTION] Rendering: the grass (pitch_grass.cpp), then the markings
//
// The markings are described along the pitch's length ("along": x on a
// horizontal pitch, y on a vertical one) and across it, so that one
// description serves both orientations.

static constexpr PROPERTY_CODE LINE_COLOUR = four_char_code("ptlc");
static constexpr PROPERTY_CODE CONDITION = four_char_code("cond");
static constexpr PROPERTY_CODE WEAR = four_char_code("wear");
static constexpr PROPERTY_CODE SHOW_WEAR = four_char_code("shwr");
static constexpr PROPERTY_CODE SHOW_WEAR_TEXTURE = four_char_code("shwt");
static constexpr PROPERTY_CODE WEAR_ONLY = four_char_code("wron");
static constexpr PROPERTY_CODE STRIPE_COUNT = four_char_code("strp");
static constexpr PROPERTY_CODE DRAW_GOALS = four_char_code("drwg");
static constexpr PROPERTY_CODE DRAW_PENALTY_SPOTS = four_char_code("drps");
static constexpr PROPERTY_CODE DRAW_TECHNICAL_AREA = four_char_code("dtar");
static constexpr PROPERTY_CODE GRASS_LIGHTNESS = four_char_code("grlg");
static constexpr PROPERTY_CODE RED_BASE = four_char_code("redb");
static constexpr PROPERTY_CODE RED_RANGE = four_char_code("redr");
static constexpr PROPERTY_CODE GREEN_BASE = four_char_code("grnb");
static constexpr PROPERTY_CODE GREEN_RANGE = four_char_code("grnr");
static constexpr PROPERTY_CODE BLUE_BASE = four_char_code("blub");
static constexpr PROPERTY_CODE BLUE_RANGE = four_char_code("blur");
static constexpr PROPERTY_CODE VERTICAL = four_char_code("vert");

static constexpr double FAINT_LINE_OPACITY = 0.25;

// The grass properties and the field of record 0 each sets.
struct GRASS_FIELD {
    PROPERTY_CODE code;
    uint8_t GRASS_RECORD::*field;
};
// Shared by get_property and set_property, so a new grass byte needs just a row here to be both
// readable and settable.
static constexpr GRASS_FIELD GRASS_FIELDS[] = {
    { GRASS_LIGHTNESS, &GRASS_RECORD::lightness },
    { RED_BASE, &GRASS_RECORD::red_base },
    { RED_RANGE, &GRASS_RECORD::red_range },
    { GREEN_BASE, &GRASS_RECORD::green_base },
    { GREEN_RANGE, &GRASS_RECORD::green_range },
    { BLUE_BASE, &GRASS_RECORD::blue_base },
    { BLUE_RANGE, &GRASS_RECORD::blue_range },
};

PITCH::PITCH() : line_colour(COLOUR::from_named_colour(SYMBOL("white")))
{
    // The records are copied because the grass properties write into record 0; the defaults
    // themselves stay as they are.
    std::copy(std::begin(DEFAULT_GRASS_RECORDS), std::end(DEFAULT_GRASS_RECORDS), std::begin(grass_records));
}

PITCH::~PITCH() = default;

const PERSISTENT_CLASS_INFO& PITCH::class_info()
{
    return CLASS_INFO_TEMPLATE<PITCH>::instance(four_char_code("ptch"), four_char_code("widg"), "PITCH");
}

void PITCH::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "pitch_line_colour", LINE_COLOUR },
        { "pitch_grass_condition", CONDITION },
        { "pitch_grass_wear", WEAR },
        { "pitch_show_wear", SHOW_WEAR },
        { "pitch_show_wear_texture", SHOW_WEAR_TEXTURE },
        { "pitch_wear_only", WEAR_ONLY },
        { "pitch_stripe_count", STRIPE_COUNT },
        { "pitch_draw_goals", DRAW_GOALS },
        { "pitch_draw_penalty_spots", DRAW_PENALTY_SPOTS },
        { "pitch_draw_technical_area", DRAW_TECHNICAL_AREA },
        { "pitch_grass_ligthness", GRASS_LIGHTNESS },
        { "pitch_grass_red_base", RED_BASE },
        { "pitch_grass_red_random", RED_RANGE },
        { "pitch_grass_green_base", GREEN_BASE },
        { "pitch_grass_green_random", GREEN_RANGE },
        { "pitch_grass_blue_base", BLUE_BASE },
        { "pitch_grass_blue_random", BLUE_RANGE },
    };
    register_property_words(words);
}

// [SECTION] Pictures

enum PITCH_PICTURE { LEFT_NET, RIGHT_NET, TOP_NET, BOTTOM_NET, HORIZONTAL_DUGOUT, VERTICAL_DUGOUT };

static APPEARANCE* pitch_picture(PITCH_PICTURE which)
{
    // One slot for each picture, shared by all pitches. Slots and names are both indexed by
    // PITCH_PICTURE, so the three lists must keep the same order.
    static APPEARANCE* pictures[6] = {};
    static const char* const NAMES[6] = { "pitch/nets/left/net", "pitch/nets/right/net", "pitch/nets/top/net",
        "pitch/nets/bottom/net", "pitch/dugout/horizontal/dugout", "pitch/dugout/vertical/dugout" };
    return shared_appearance(pictures[which], NAMES[which]);
}

// [SECTION] Properties

void PITCH::drop_image()
{
    // render_pitch compares sizes and nothing else, so a change of look at an unchanged size only
    // shows once the old pixels are gone.
    pitch_image.free_pixels();
}

void PITCH::set_drawing_flag(uint16_t flag, bool on)
{
    // The operands are promoted to int, hence the casts back to 16 bits.
    drawing_flags = on ? uint16_t(drawing_flags | flag) : uint16_t(drawing_flags & ~flag);
}

void PITCH::set_grass_byte(uint8_t GRASS_RECORD::*field, const TYPED_VALUE& value)
{
    // Only record 0 is written. The new value shows in a rendering whose chosen base or worn
    // record is number 0.
    grass_records[0].*field = value.as_unsigned_char();
    drop_image();
    invalidate();
}

bool PITCH::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    case WEAR: value = TYPED_VALUE(grass_wear); return true;
    case STRIPE_COUNT: value = TYPED_VALUE(stripe_count); return true;
    }
    // Of the pitch's own properties, these bytes and the two above can be read back; other codes
    // are left to the container.
    for (const GRASS_FIELD& grass : GRASS_FIELDS)
        if (grass.code == code) {
            value = TYPED_VALUE(grass_records[0].*grass.field);
            return true;
        }
    return CONTAINER::get_property(code, value);
}

bool PITCH::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case LINE_COLOUR:
        if (!value.equals_colour(line_colour)) {
            line_colour = COLOUR::from_value(value);
            invalidate();
        }
        return true;
    case CONDITION:
        // An equal value is ignored, which saves rendering the whole pitch again for nothing.
        if (value.as_short() != grass_condition) {
            grass_condition = value.as_short();
            drop_image();
            invalidate();
        }
        return true;
    case WEAR:
        if (value.as_real() != grass_wear) {
            grass_wear = value.as_real();
            drop_image();
            invalidate();
        }
        return true;
    case STRIPE_COUNT: stripe_count = value.as_short(); return true;
    // The property says what to draw while the flag says what to hide, so the value is inverted: a
    // clear bit means drawn. The technical areas below work the other way, with a set bit meaning
    // drawn.
    case DRAW_GOALS: set_drawing_flag(NETS_HIDDEN, !value.as_bool()); return true;
    case DRAW_PENALTY_SPOTS: set_drawing_flag(PENALTY_SPOTS_HIDDEN, !value.as_bool()); return true;
    case DRAW_TECHNICAL_AREA:
        set_drawing_flag(TECHNICAL_AREAS_DRAWN, value.as_bool());
        // Either value sets the depth, so the strip beyond the touchline is reserved even when no
        // boxes are drawn in it.
        technical_depth = int16_t(std::trunc(double(scale) * TECHNICAL_DEPTH_YARDS));
        return true;
    case VERTICAL:
        if (value.as_bool() != vertical) {
            vertical = value.as_bool();
            // The image was rendered lying the other way.
            drop_image();
            invalidate();
        }
        return true;
    }
    for (const GRASS_FIELD& grass : GRASS_FIELDS)
        if (grass.code == code) {
            set_grass_byte(grass.field, value);
            return true;
        }
    return CONTAINER::set_property(code, value);
}

// [SECTION] Drawing

COORDINATE PITCH::image_position() const
{
    // The image carries a border around the pitch, so it starts that much before the margin ends.
    // With the widget at 100, a left margin of 20 and a border of 5 it starts at 115, and a
    // horizontal pitch's goal line, 5 pixels into the image, lands at 120.
    const RECTANGLE& area = rectangle();
    return COORDINATE(RECTANGLE::narrow(area.left + margin_left - border),
        RECTANGLE::narrow(area.top + margin_top - border));
}

void PITCH::draw_content(IMAGE_BASE& image)
{
    // A pitch resized since its last rendering is rendered again at its
    // new size; otherwise this keeps the image.
    render_pitch(/*force=*/false);
    // The image goes first because the nets lie over it. Both calls rely on render_pitch above for
    // the pixels and the net rectangles.
    draw_pitch_image(image);
    draw_nets(image);
}

void PITCH::draw_pitch_image(IMAGE_BASE& image)
{
    if (pitch_image.get_width() == 0)
        return;
    const COORDINATE at = image_position();
    image.draw_image(at.x, at.y, &pitch_image, IMAGE_BASE::BLEND, 255);
}

void PITCH::draw_nets(IMAGE_BASE& image)
{
    // The pictures are null until draw_end has run once. The width is tested as well because,
    // after the image is dropped, the rectangles still describe the earlier rendering.
    if ((drawing_flags & NETS_HIDDEN) || !net_pictures[0] || !net_pictures[1] || pitch_image.get_width() == 0)
        return;
    const COORDINATE at = image_position();
    for (int32_t end = 0; end < 2; ++end) {
        // The stored rectangles are relative to the image and must stay so: shifting them in place
        // would move the nets further at every draw.
        net_screen_rectangles[end] = net_rectangles[end];
        net_screen_rectangles[end].left = RECTANGLE::narrow(net_rectangles[end].left + at.x);
        net_screen_rectangles[end].top = RECTANGLE::narrow(net_rectangles[end].top + at.y);
        net_pictures[end]->draw(image, net_screen_rectangles[end], ENABLED);
    }
}

// [SECTION] Rendering

int32_t PITCH::yards(double length) const
{
    // Fractions are cut off, not rounded: at a scale of 6, 3.4 yards make 20.4 and give 20 pixels.
    return int32_t(std::trunc(double(scale) * length));
}

void PITCH::render_pitch(bool force)
{
    const RECTANGLE& area = rectangle();
    // The border is added on both sides of what the margins leave. A widget 400 wide with margins
    // of 20 and a border of 5 gives 370, of which the pitch itself takes 360.
    const int32_t width = area.width - margin_left - margin_right + 2 * border;
    const int32_t height = area.height - margin_top - margin_bottom + 2 * border;
    // A widget smaller than its margins has no pitch to show.
    if (width < 1 || height < 1) {
        drop_image();
        return;
    }
    // Technical areas deeper than the border push the far touchline off the
    // image: the image grows into the widget's margin, as far as the margin
    // has room, so that the pitch stays whole.
    int32_t grown = 0;
    // With a depth of 20, a border of 5 and a margin of 30, the margin has 25 pixels to spare and
    // the image grows by the full 20; a margin of 15 allows only 10. With a border of zero or
    // more, the test above also ensures that the upper limit given to clamp is not below the lower
    // one.
    if (technical_depth > border)
        grown = std::clamp<int32_t>((vertical ? margin_right : margin_bottom) - border, 0, technical_depth);
    const int32_t image_width = vertical ? width + grown : width;
    const int32_t image_height = vertical ? height : height + grown;
    // Sizes and coordinates are 16 bits wide from here on, so a larger image could not be
    // allocated or addressed.
    if (image_width > 32767 || image_height > 32767) {
        drop_image();
        return;
    }
    if (!force && pitch_image.get_width() == image_width && pitch_image.get_height() == image_height)
        return;

    // Seeding again makes the rendering repeatable: the same seeds start the same sequence
    // whenever the image is rebuilt. The generator is then handed to the parameter choice, the
    // wear grid and the grass in turn, so changing their order can change how the pitch looks.
    random.set_seeds(seeds.seed_1, seeds.seed_2);
    // Every rendering starts from the plain lines: faint lines belong to
    // the condition that asks for them, not to every rendering after it.
    line_colour = COLOUR::from_named_colour(SYMBOL("white"));
    line_opacity = DEFAULT_LINE_OPACITY;
    const GRASS_PARAMETERS chosen = choose_grass_parameters(grass_condition, random);
    // The two line options are independent, so lines can be both green and faint.
    if (chosen.green_lines)
        line_colour = COLOUR::from_named_colour(SYMBOL("green2"));
    if (chosen.faint_lines)
        line_opacity = FAINT_LINE_OPACITY;
    WEAR_INTERPOLATOR wear(WEAR_INTERPOLATOR::COLUMNS, WEAR_INTERPOLATOR::ROWS);
    build_wear_grid(wear, random, chosen.noise);

    pitch_image.allocate(int16_t(image_width), int16_t(image_height));
    const int32_t b = border;
    const int32_t t = technical_depth;
    // The technical strip lies before the touchline on the low side, so both touchlines move by
    // its depth and the pitch keeps its size. For a horizontal pitch of height 250 with a border
    // of 5, a depth of 20 puts the touchlines at rows 25 and 264 instead of 5 and 244, 240 rows
    // either way.
    const int32_t left = vertical ? t + b : b;
    const int32_t right = vertical ? width + t - b - 1 : width - b - 1;
    const int32_t top = vertical ? b : t + b;
    const int32_t bottom = vertical ? height - b - 1 : height + t - b - 1;
    pitch_rectangle.set_corners(RECTANGLE::narrow(left), RECTANGLE::narrow(top), RECTANGLE::narrow(right),
        RECTANGLE::narrow(bottom));
    dugout_picture = pitch_picture(vertical ? VERTICAL_DUGOUT : HORIZONTAL_DUGOUT);

    wear.set_transposed(vertical);
    // The range is the pitch alone, without border or strip, in image coordinates, so the corners
    // must have been set by now.
    wear.set_range(COORDINATE(pitch_rectangle.left, pitch_rectangle.top),
        COORDINATE(pitch_rectangle.right(), pitch_rectangle.bottom()));
    GRASS_LAYOUT layout;
    layout.vertical = vertical;
    // Width and height are those before growing; the extra pixels travel separately in grown.
    layout.width = int16_t(width);
    layout.height = int16_t(height);
    layout.border = border;
    layout.technical_depth = technical_depth;
    layout.stripe_count = stripe_count;
    layout.grown = int16_t(grown);
    const GRASS_RECORD& base = grass_records[chosen.base_record];
    const GRASS_RECORD& worn = grass_records[chosen.worn_record];
    fill_grass_area(pitch_image, layout, base, worn, worn, chosen.contrast, wear, random, grass_wear);
    // Last, because the lines are blended over the finished grass.
    draw_markings(left, top, right, bottom);
}

namespace {

// A place on the pitch by its distance along the length and across the
// width, turned into image coordinates by the pitch's orientation.
struct PITCH_AXES {
    bool vertical;

    // Along 30 and across 7 become the point (30, 7) on a horizontal pitch and (7, 30) on a
    // vertical one.
    int16_t x(int32_t along, int32_t across) const { return RECTANGLE::narrow(vertical ? across : along); }
    int16_t y(int32_t along, int32_t across) const { return RECTANGLE::narrow(vertical ? along : across); }
    // The rectangle between two corners, both included.
    RECTANGLE span(int32_t along_1, int32_t across_1, int32_t along_2, int32_t across_2) const
    {
        // Callers pass the corners in either order, as draw_end runs backwards from one of the
        // goal lines, and rely on set_corners to sort them out. Coordinates must fit 16 bits; even
        // a span from -FAR to FAR, 32001 pixels, does.
        RECTANGLE result;
        result.set_corners(x(along_1, across_1), y(along_1, across_1), x(along_2, across_2), y(along_2, across_2));
        return result;
    }
    // The side at the low end of the length (the goal line of the first
    // end), the high end, and the low side across.
    uint32_t low_along_side() const { return vertical ? IMAGE_BASE::TOP_SIDE : IMAGE_BASE::LEFT_SIDE; }
    uint32_t high_along_side() const { return vertical ? IMAGE_BASE::BOTTOM_SIDE : IMAGE_BASE::RIGHT_SIDE; }
    uint32_t low_across_side() const { return vertical ? IMAGE_BASE::LEFT_SIDE : IMAGE_BASE::TOP_SIDE; }
};

// Far enough to count as "no limit" for a clip.
constexpr int32_t FAR = 16000;

} // namespace

void PITCH::draw_markings(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    const PITCH_AXES axes { vertical };
    const COLOUR colour = line_colour;
    // The clamp keeps the product within a byte. The faint opacity of 0.25 gives 63.75, cut to 63.
    const uint8_t alpha = uint8_t(std::clamp(line_opacity, 0.0, 1.0) * 255);
    const int16_t thickness = line_thickness;
    // For an even number of pixels this is the first one of the second half: from 5 to 364 the
    // middle is 185, with 180 pixels before it and 180 from it on.
    const int32_t middle_x = left + (right - left + 1) / 2;
    const int32_t middle_y = top + (bottom - top + 1) / 2;
    const int32_t along_start = vertical ? top : left;
    const int32_t along_end = vertical ? bottom : right;
    const int32_t across_start = vertical ? left : top;
    const int32_t across_end = vertical ? right : bottom;
    const int32_t middle_along = vertical ? middle_y : middle_x;
    const int32_t middle_across = vertical ? middle_x : middle_y;

    pitch_image.draw_border(pitch_rectangle, thickness, colour, alpha, IMAGE_BASE::ALL_SIDES);
    // The halfway line, one pixel wide before its thickness.
    pitch_image.draw_line(vertical ? RECTANGLE(RECTANGLE::narrow(left), RECTANGLE::narrow(middle_y),
                                         RECTANGLE::narrow(right - left + 1), 1)
                                   : RECTANGLE(RECTANGLE::narrow(middle_x), RECTANGLE::narrow(top), 1,
                                         RECTANGLE::narrow(bottom - top + 1)),
        thickness, colour, alpha);
    pitch_image.fill_circle(RECTANGLE::narrow(middle_x), RECTANGLE::narrow(middle_y), thickness, colour, alpha);
    // An even thickness has no middle pixel: a second spot one pixel back
    // makes the spot symmetric.
    if (thickness % 2 == 0)
        pitch_image.fill_circle(axes.x(middle_along - 1, middle_across), axes.y(middle_along - 1, middle_across),
            thickness, colour, alpha);
    pitch_image.draw_circle(RECTANGLE::narrow(middle_x), RECTANGLE::narrow(middle_y), RECTANGLE::narrow(yards(10)),
        thickness, colour, alpha);
    // Both ends share one routine, mirrored by the sign of the direction. The limits passed along
    // are the same for both, so each end finds the same centre.
    draw_end(0, along_start, 1, along_start, across_start, along_end, across_end);
    draw_end(1, along_end, -1, along_start, across_start, along_end, across_end);
}

// One end of the pitch: the goal line lies at `goal_line` along the length
// and the pitch runs from it in `direction`.
void PITCH::draw_end(int32_t end, int32_t goal_line, int32_t direction, int32_t along_start, int32_t across_start,
    int32_t along_end, int32_t across_end)
{
    const PITCH_AXES axes { vertical };
    const COLOUR colour = line_colour;
    const uint8_t alpha = uint8_t(std::clamp(line_opacity, 0.0, 1.0) * 255);
    const int16_t thickness = line_thickness;
    const int32_t middle_along = along_start + (along_end - along_start + 1) / 2;
    const int32_t middle_across = across_start + (across_end - across_start + 1) / 2;
    const int32_t g = goal_line;
    const int32_t d = direction;
    const uint32_t goal_side = end == 0 ? axes.low_along_side() : axes.high_along_side();
    // The boxes leave out their side on the goal line, which the pitch's border has already drawn;
    // a second translucent stroke would make it stand out there.
    const uint32_t open_sides = IMAGE_BASE::ALL_SIDES & ~goal_side;

    // The net, behind the goal line, widened away from the pitch by the
    // net size.
    const int32_t depth = int32_t(std::trunc(double(scale) * net_depth * 0.1));
    // Codes other than 0 and 2 get the middle value, 3.
    const int32_t widening = net_size_code == 0 ? 2 : net_size_code == 2 ? 4 : 3;
    // The net starts one pixel behind the goal line and spans four yards to each side of the
    // centre. With the first goal line at 5 and a depth of 16 it covers -11 to 4, partly off the
    // image, which is why draw_nets paints it on the screen and not into pitch_image.
    RECTANGLE net = axes.span(g - d, middle_across - yards(4), g - d * depth, middle_across + yards(4));
    if (vertical) {
        // The first end's net grows towards lower coordinates, so its start moves back by as much
        // as its size increases and the edge at the goal line stays put. At the other end the
        // larger size alone extends it away from the pitch.
        if (end == 0)
            net.top = RECTANGLE::narrow(net.top - widening);
        net.height = RECTANGLE::narrow(net.height + widening);
    } else {
        if (end == 0)
            net.left = RECTANGLE::narrow(net.left - widening);
        net.width = RECTANGLE::narrow(net.width + widening);
    }
    net_rectangles[end] = net;
    net_pictures[end] = pitch_picture(vertical ? (end == 0 ? TOP_NET : BOTTOM_NET) : (end == 0 ? LEFT_NET : RIGHT_NET));

    // The goal area, 20 yards wide and 6 deep, then the penalty area, 44 by 18, both measured
    // inwards from the goal line.
    pitch_image.draw_border(axes.span(g, middle_across - yards(10), g + d * yards(6), middle_across + yards(10)),
        thickness, colour, alpha, open_sides);
    pitch_image.draw_border(axes.span(g, middle_across - yards(22), g + d * yards(18), middle_across + yards(22)),
        thickness, colour, alpha, open_sides);

    const int32_t spot = g + d * yards(12);
    // The flag counts on a vertical pitch only; a horizontal one draws its spots regardless.
    if (!vertical || !(drawing_flags & PENALTY_SPOTS_HIDDEN))
        pitch_image.fill_circle(axes.x(spot, middle_across), axes.y(spot, middle_across), thickness, colour, alpha);
    {
        // The arc outside the penalty area only, up to the halfway line.
        const CLIP_SCOPE clip(pitch_image, axes.span(g + d * yards(18), -FAR, middle_along, FAR));
        // The circle of 10 yards around the spot at 12 reaches 22 yards from the goal line, so the
        // clip leaves the part that bulges 4 yards out of the penalty area.
        if (!clip.is_empty())
            pitch_image.draw_circle(axes.x(spot, middle_across), axes.y(spot, middle_across),
                RECTANGLE::narrow(yards(10)), thickness, colour, alpha);
    }
    // The corner arcs, inside the pitch.
    const int32_t corner_sides[2][2] = { { across_start, FAR }, { -FAR, across_end } };
    const int32_t corners[2] = { across_start, across_end };
    for (int32_t corner = 0; corner < 2; ++corner) {
        // Each clip is bounded by the goal line and by that corner's touchline, which cuts the
        // full circle down to the quarter lying on the pitch.
        const CLIP_SCOPE clip(
            pitch_image, axes.span(g, corner_sides[corner][0], middle_along, corner_sides[corner][1]));
        if (!clip.is_empty())
            pitch_image.draw_circle(axes.x(g, corners[corner]), axes.y(g, corners[corner]),
                RECTANGLE::narrow(yards(1)), thickness, colour, alpha);
    }

    if (!(drawing_flags & TECHNICAL_AREAS_DRAWN))
        return;
    // Beside the halfway line, in the strip kept beyond the touchline.
    const int32_t gap = vertical ? 5 : 10;
    // Each box takes a third of its half. With the goal line at 5 and the middle at 185 the length
    // is 60, so on a horizontal pitch the boxes run from 115 to 175 and from 195 to 255, 10 pixels
    // either side of the halfway line.
    const int32_t length = (middle_along - along_start) / 3;
    const int32_t from = end == 0 ? middle_along - gap - length : middle_along + gap;
    // Across, the box runs from the image's edge to 3.4 yards short of the touchline. The side on
    // that edge is left open when the outline is drawn.
    technical_rectangles[end] = axes.span(from, 0, from + length, across_start - yards(3.4));
    pitch_image.draw_border(
        technical_rectangles[end], thickness, colour, alpha, IMAGE_BASE::ALL_SIDES & ~axes.low_across_side());
}
