/*
 * Lets the user pick a colour as fractions of hue, saturation and lightness, with hsl as the one
 * source for markers, square picture and reported values. A press chooses the drag area;
 * apply_point turns that point and later drag points into fractions, moves the markers and sends
 * the change event. Areas and pictures are made late: a layout message marks them stale,
 * layout_if_needed computes the areas, and build_images fills a picture that has no pixels.
 * Freeing square_image is therefore how a new hue gets its square repainted.
 */
#include "database/editor/widgets/hsl_selector.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"

#include <algorithm>

namespace {

constexpr PROPERTY_CODE POSITION = four_char_code("posn");
constexpr COLOUR WHITE(0xFFFFFFFF);
constexpr COLOUR BLACK(0xFF000000);

// The margins around the square and the bar.
constexpr int16_t SQUARE_INSET = 4;
constexpr int16_t SQUARE_RIGHT_SPACE = 30;
constexpr int16_t BAR_FROM_RIGHT = 18;
constexpr int16_t BAR_WIDTH = 10;
constexpr int16_t SQUARE_MARKER_SIZE = 8;
constexpr int16_t HUE_MARKER_WIDTH = 4;
constexpr int16_t HUE_MARKER_HEIGHT = 5;

COLOUR colour_of(const COLOUR_VALUES& hsl)
{
    COLOUR colour;
    colour.from_hsl(hsl);
    return colour;
}

// The fraction of the way along a span of `length` pixels; a span of one
// pixel (or none) has only its start.
double fraction_along(int32_t offset, int32_t length)
{
    if (length <= 1)
        return 0;
    // Dividing by length - 1 lets the last pixel reach exactly 1: in a span of 101 pixels, offset
    // 50 gives 0.5 and offset 100 gives 1.
    return double(offset) / double(length - 1);
}

uint8_t byte_of(double fraction)
{
    // Clamped before the conversion, because a product outside 0 to 255 would not fit the byte.
    // The cast truncates: 0.5 gives 127 and 0.999 gives 254.
    return uint8_t(std::clamp(fraction, 0.0, 1.0) * 255);
}

void set_pixel(IMAGE& image, int16_t x, int16_t y, COLOUR colour)
{
    uint16_t stride = 0;
    // A null address means there is no such pixel to write, and the picture stays as it is.
    if (uint32_t* pixel = image.region_address(RECTANGLE(x, y, 1, 1), stride))
        *pixel = colour.get_word();
}

} // namespace

uint32_t pack_hsl(const COLOUR_VALUES& hsl)
{
    // Fractions of 0.5, 1 and 0.25 become the bytes 0x7F, 0xFF and 0x3F, packed as 0x7FFF3F.
    return uint32_t(byte_of(hsl.first)) << 16 | uint32_t(byte_of(hsl.second)) << 8 | byte_of(hsl.third);
}

COLOUR_VALUES unpack_hsl(uint32_t packed)
{
    COLOUR_VALUES hsl;
    // The bytes 0 and 255 come back as exactly 0 and 1, but others carry the truncation of
    // pack_hsl: 0.5 packs to 127 and returns as about 0.498.
    hsl.first = double((packed >> 16) & 0xFF) / 255;
    hsl.second = double((packed >> 8) & 0xFF) / 255;
    hsl.third = double(packed & 0xFF) / 255;
    return hsl;
}

HSL_SELECTOR::HSL_SELECTOR()
{
    set_flags(CLICKABLE, true);
    // The ring shows, its white surround does not.
    square_marker_image.resize_and_fill(SQUARE_MARKER_SIZE, SQUARE_MARKER_SIZE, WHITE);
    square_marker_image.draw_circle(SQUARE_MARKER_SIZE / 2, SQUARE_MARKER_SIZE / 2, 4, 2, BLACK, 255);
    // A small dark triangle pointing left at the bar: rows of 1, 3, 4, 3
    // and 1 pixels, right-aligned, on white that does not show. (Dark, as
    // the ring is: the skin's dialogs are light, and a white marker would
    // vanish on them.)
    hue_marker_image.resize_and_fill(HUE_MARKER_WIDTH, HUE_MARKER_HEIGHT, BLACK);
    // White blanks x 0 to 2 in the top and bottom rows, then x 0 in rows 1 and 3; the middle row
    // stays whole.
    for (int16_t x = 0; x < 3; ++x) {
        set_pixel(hue_marker_image, x, 0, WHITE);
        set_pixel(hue_marker_image, x, 4, WHITE);
    }
    set_pixel(hue_marker_image, 0, 1, WHITE);
    set_pixel(hue_marker_image, 0, 3, WHITE);
}

TQ_DEFINE_WIDGET_CLASS(HSL_SELECTOR, four_char_code("hsls"))

// [SECTION] Layout

void HSL_SELECTOR::layout_if_needed()
{
    if (!layout_needed)
        return;
    const RECTANGLE& area = rectangle();
    // A 200 by 150 widget at the origin gets an area at (4, 4), 170 wide and 142 high, with the
    // bar from x 182 to 192. A widget narrower than 30 or shorter than 8 gets a size of 0 here,
    // not a negative one.
    square = RECTANGLE(RECTANGLE::narrow(area.left + SQUARE_INSET), RECTANGLE::narrow(area.top + SQUARE_INSET),
        RECTANGLE::narrow(std::max(0, area.width - SQUARE_RIGHT_SPACE)),
        RECTANGLE::narrow(std::max(0, area.height - 2 * SQUARE_INSET)));
    hue_bar = RECTANGLE(RECTANGLE::narrow(area.left + area.width - BAR_FROM_RIGHT),
        RECTANGLE::narrow(area.top + SQUARE_INSET), BAR_WIDTH, square.height);
    // A tall narrow widget keeps a square area; a wide one a rectangle.
    if (square.width < square.height) {
        square.height = square.width;
        // The bar took its height from the square before the cut, so it has to be cut as well; the
        // click area below then copies the final height.
        hue_bar.height = square.width;
    }
    hue_bar_click_area = RECTANGLE(hue_bar.left, hue_bar.top,
        RECTANGLE::narrow(std::max(0, area.left + area.width - hue_bar.left)), hue_bar.height);
    layout_needed = false;
    place_markers();
}

void HSL_SELECTOR::place_markers()
{
    // The marker is centred on its point: with the square's left at 4, a width of 170 and a
    // saturation of 0.5, the point is x 89 and the marker's left edge 85.
    square_marker.left = RECTANGLE::narrow(int32_t(square.left + square.width * hsl.second) - SQUARE_MARKER_SIZE / 2);
    square_marker.top = RECTANGLE::narrow(int32_t(square.top + square.height * hsl.third) - SQUARE_MARKER_SIZE / 2);
    hue_marker.left = RECTANGLE::narrow(hue_bar.left + hue_bar.width - 1);
    // The 2 is half the marker's height of 5, rounded down, which puts its middle row level with
    // the hue.
    hue_marker.top = RECTANGLE::narrow(int32_t(hue_bar.top + hue_bar.height * hsl.first) - 2);
}

// The argument has to be one of this object's own areas: the reference is bound before the layout
// runs, and the caller sees the new values only because the layout writes into that same member.
const RECTANGLE& HSL_SELECTOR::laid_out(const RECTANGLE& area)
{
    layout_if_needed();
    return area;
}

// [SECTION] Drawing

void HSL_SELECTOR::build_images()
{
    // The pictures keep their sizes until the next layout: the dialog never
    // resizes its selector.
    if (hue_bar_image.get_width() == 0 && !hue_bar.is_empty()) {
        hue_bar_image.allocate(hue_bar.width, hue_bar.height);
        for (int16_t y = 0; y < hue_bar.height; ++y) {
            // Full saturation at half lightness gives the pure hue in each row.
            const COLOUR colour = colour_of(COLOUR_VALUES { double(y) / hue_bar.height, 1, 0.5 });
            hue_bar_image.fill_rectangle_alpha(RECTANGLE(0, y, hue_bar.width, 1), colour, 255);
        }
    }
    if (square_image.get_width() == 0 && !square.is_empty()) {
        square_image.allocate(square.width, square.height);
        uint16_t stride = 0;
        // A null row skips the loop. The stride is added to a pointer to 32-bit pixels, so it
        // counts pixels, not bytes.
        uint32_t* row = square_image.region_address(RECTANGLE(0, 0, square.width, square.height), stride);
        for (int16_t y = 0; row && y < square.height; ++y, row += stride)
            for (int16_t x = 0; x < square.width; ++x)
                row[x] = colour_of(COLOUR_VALUES { hsl.first, double(x) / square.width, double(y) / square.height })
                             .get_word();
    }
}

void HSL_SELECTOR::draw_content(IMAGE_BASE& image)
{
    layout_if_needed();
    build_images();
    if (square_image.get_width() > 0)
        image.draw_image(square.left, square.top, &square_image, IMAGE_BASE::COPY, 255);
    if (hue_bar_image.get_width() > 0)
        image.draw_image(hue_bar.left, hue_bar.top, &hue_bar_image, IMAGE_BASE::COPY, 255);
    image.draw_image_keyed(square_marker.left, square_marker.top, square_marker_image, WHITE);
    image.draw_image_keyed(hue_marker.left, hue_marker.top, hue_marker_image, WHITE);
}

// [SECTION] The colour

void HSL_SELECTOR::set_hsl(const COLOUR_VALUES& new_hsl)
{
    hsl = new_hsl;
    // While a layout is pending the areas are out of date, so the markers wait for
    // layout_if_needed, which places them from the hsl stored here.
    if (!layout_needed)
        place_markers();
    // The square is painted for a single hue, so it must be rebuilt at the next draw. The bar
    // spans the hues whatever the colour, and is kept.
    square_image.free_pixels();
    invalidate();
}

void HSL_SELECTOR::apply_point(COORDINATE point)
{
    switch (drag) {
    // Returning here also skips the change event below, so a press outside both areas tells
    // nobody.
    case DRAG::NONE: return;
    case DRAG::SQUARE:
        // Clamped before the offsets are taken, so that a point dragged outside counts as one at
        // the edge.
        square.clamp_point(point);
        hsl.second = fraction_along(point.x - square.left, square.width);
        hsl.third = fraction_along(point.y - square.top, square.height);
        place_markers();
        invalidate();
        break;
    case DRAG::HUE_BAR:
        hue_bar.clamp_point(point);
        hsl.first = fraction_along(point.y - hue_bar.top, hue_bar.height);
        place_markers();
        invalidate();
        // Only a hue pick costs a new square picture; the other picks move the marker over the one
        // already built.
        square_image.free_pixels();
        break;
    }
    EVENT* configured = change_link.get_event();
    if (!configured)
        return;
    // The picked values go into a copy, so the configured event is not altered by a pick.
    EVENT change(*configured);
    change.set(HSL, TYPED_VALUE(pack_hsl(hsl)));
    change.set(COLOUR_CODE, TYPED_VALUE(colour_of(hsl)));
    send_event_to_target(change);
}

bool HSL_SELECTOR::handle_message(uint32_t id, EVENT& event)
{
    switch (id) {
    case four_char_code("layo"):
        // Nothing is computed yet: the next draw, press, drag or area getter does the layout.
        layout_needed = true;
        // New sizes, new pictures.
        square_image.free_pixels();
        hue_bar_image.free_pixels();
        break;
    case four_char_code("msdn"): {
        // The areas must be current before the hit tests, or a press soon after a resize would be
        // held against the old ones.
        layout_if_needed();
        const COORDINATE point = event.get(POSITION).as_coordinate();
        // Decided only on a press and kept for the 'mssd' messages that follow, wherever their
        // points lie.
        drag = square.contains(point) ? DRAG::SQUARE
            : hue_bar_click_area.contains(point) ? DRAG::HUE_BAR
                                                 : DRAG::NONE;
        apply_point(point);
        break;
    }
    case four_char_code("mssd"):
        layout_if_needed();
        apply_point(event.get(POSITION).as_coordinate());
        break;
    }
    // Messages handled above come here too, so WIDGET still sees layouts, presses and drags.
    return WIDGET::handle_message(id, event);
}

// [SECTION] Properties

bool HSL_SELECTOR::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    case COLOUR_CODE: value = TYPED_VALUE(colour_of(hsl)); return true;
    case HSL: value = TYPED_VALUE(pack_hsl(hsl)); return true;
    }
    if (change_link.get_property(code, value))
        return true;
    return WIDGET::get_property(code, value);
}

bool HSL_SELECTOR::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case COLOUR_CODE: {
        COLOUR_VALUES converted;
        COLOUR::from_value(value).to_hsl(converted);
        set_hsl(converted);
        return true;
    }
    case HSL: set_hsl(unpack_hsl(value.as_unsigned_long())); return true;
    }
    // 'evtf' and 'evtg' aim the change event, and are the widget's too.
    if (change_link.set_property(code, value))
        return true;
    return WIDGET::set_property(code, value);
}
