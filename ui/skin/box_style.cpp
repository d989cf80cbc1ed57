/*
 * Draws the plain boxes and the sloped dividers that a set of style bits describes. draw_box_style
 * sends divider styles to draw_divider and the rest to draw_box, which works from the outside in:
 * outline, border, filling, then grid lines, shrinking the rectangle as it goes. Border pictures,
 * the grass texture and the last grass tiling are kept in one shared state between calls. After
 * forget_box_style_pictures they are fetched again when next needed.
 */
#include "ui/skin/box_style.h"

#include "tqos/properties/flag_names.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/symbol.h"
#include "tqos/system/file_name.h"
#include "tqos/system/folder.h"
#include "tqos/system/image_base.h"
#include "ui/skin/resource_index.h"

#include <algorithm>
#include <memory>

namespace {
// band is the frame width handed to the drawing call, inset how far the content moves in on each
// side.
struct BORDER {
    const char* normal;
    const char* indented;
    int16_t band;
    int16_t inset;
};

// The border pictures, looked up when first needed and kept; a picture that
// is missing is asked for again next time, so a skin loaded later still
// gives it.
struct BOX_STYLE_STATE {
    PICTURE_RESOURCE pictures[4][2];
    std::unique_ptr<IMAGE> grass;
    bool grass_tried = false;
    std::unique_ptr<IMAGE> tiles;
    int16_t tile_width = -1;
    int16_t tile_height = -1;
    uint32_t tiling_count = 0;
};
}

// The position in this table is the border number that draw_box chooses, and it also indexes the
// kept pictures, so the order must match both.
static const BORDER BORDERS[4] = {
    { "borders/thick_border_normal", "borders/thick_border_indented", 10, 10 },
    { "borders/thin_border_normal", "borders/thin_border_indented", 2, 2 },
    { "borders/right_border_normal", "borders/right_border_indented", 5, 5 },
    { "borders/standard_border_normal", "borders/standard_border_indented", 4, 4 },
};

// Built at the first call, so its use does not depend on the order in which static objects are set
// up.
static BOX_STYLE_STATE& state()
{
    static BOX_STYLE_STATE kept;
    return kept;
}

uint32_t get_grass_tiling_count()
{
    return state().tiling_count;
}

// Clearing grass_tried matters as much as dropping the texture, since draw_grass would otherwise
// not look for it again. The tiling count goes on from where it was.
void forget_box_style_pictures()
{
    BOX_STYLE_STATE& kept = state();
    for (auto& pair : kept.pictures)
        for (PICTURE_RESOURCE& picture : pair)
            picture = nullptr;
    kept.grass.reset();
    kept.grass_tried = false;
    kept.tiles.reset();
    kept.tile_width = -1;
    kept.tile_height = -1;
}

// Null when the picture can't be found; draw_box then leaves out the frame but still moves the
// content in.
static IMAGE* border_picture(int border, bool indented)
{
    PICTURE_RESOURCE& held = state().pictures[border][indented ? 1 : 0];
    if (held.is_empty())
        find_picture(held, STRING(indented ? BORDERS[border].indented : BORDERS[border].normal),
            PICTURE_PROXY::NO_SIZE, PICTURE_PROXY::NO_SIZE, 0);
    return held.is_empty() ? nullptr : held->get_image();
}

// Width and height stop at 0 while the corner still moves: a width of 5 shrunk by 4 on both sides
// becomes 0, with left 4 further on.
static void shrink(RECTANGLE& area, int16_t by_left, int16_t by_top, int16_t by_right, int16_t by_bottom)
{
    area.left = int16_t(area.left + by_left);
    area.top = int16_t(area.top + by_top);
    area.width = int16_t(std::max(0, area.width - by_left - by_right));
    area.height = int16_t(std::max(0, area.height - by_top - by_bottom));
}

static void draw_grass(IMAGE_BASE& image, const RECTANGLE& area)
{
    BOX_STYLE_STATE& kept = state();
    if (!kept.grass_tried) {
        // Set before the attempt, so a texture that fails to load is not searched for on the disk
        // at every draw.
        kept.grass_tried = true;
        FOLDER folder(SYMBOL("tqos_folder"));
        auto grass = std::make_unique<IMAGE>();
        if (succeeded(folder.enter_folder(FILE_NAME("graphics"))) && succeeded(folder.enter_folder(FILE_NAME("textures")))
            && grass->load(folder, STRING("grass3"), IMAGE_BASE::LOAD_NATURAL_SIZE))
            kept.grass = std::move(grass);
    }
    if (!kept.grass || area.is_empty())
        return;
    // The random tiling is made once per size and then reused, so a box keeps its pattern from one
    // draw to the next. Only one size is kept, so boxes of different sizes drawn in turn each
    // cause a new tiling.
    if (!kept.tiles || area.width != kept.tile_width || area.height != kept.tile_height) {
        if (!kept.tiles)
            kept.tiles = std::make_unique<IMAGE>();
        kept.tiles->resize_and_fill(area.width, area.height, COLOUR(0));
        kept.tiles->fill_random_texture(RECTANGLE(area.width, area.height), *kept.grass, 8, 8);
        kept.tile_width = area.width;
        kept.tile_height = area.height;
        ++kept.tiling_count;
    }
    image.draw_image(area.left, area.top, kept.tiles.get(), IMAGE_BASE::BLEND, 255);
}

static void draw_box(IMAGE_BASE& image, const RECTANGLE& area, uint32_t style, COLOUR colour, double opacity,
    int16_t* content_inset)
{
    RECTANGLE r = area;
    int16_t inset = 0;
    const double o = (style & BOX_STYLE_FLAGS::TINTED) ? 0.98 : opacity;
    // The fraction is cut off: a tinted box gets 0.98 * 255 = 249 whatever opacity was passed, and
    // an opacity of 0.5 gives 127. The clamp keeps the product within a byte.
    const uint8_t alpha = uint8_t(std::clamp(o, 0.0, 1.0) * 255);
    const COLOUR black = COLOUR::from_named_colour(SYMBOL("black"));
    if (style & BOX_STYLE_FLAGS::OUTLINED) {
        image.draw_border(r, 1, black, 255, 15);
        shrink(r, 1, 1, 1, 1);
        inset = int16_t(inset + 1);
    }
    // The first bit found wins, thick before thin before right. With none of them the standard
    // border is used unless NO_BORDER is set, so a style of 0 has a border.
    int border = -1;
    if (style & BOX_STYLE_FLAGS::THICK_BORDER)
        border = 0;
    else if (style & BOX_STYLE_FLAGS::THIN_BORDER)
        border = 1;
    else if (style & BOX_STYLE_FLAGS::RIGHT_BORDER)
        border = 2;
    else if (!(style & BOX_STYLE_FLAGS::NO_BORDER))
        border = 3;
    if (border >= 0) {
        if (IMAGE* picture = border_picture(border, (style & BOX_STYLE_FLAGS::INDENTED) != 0))
            image.draw_tinted_frame(r, *picture, BORDERS[border].band, colour, alpha);
        // An outlined box with a thick border ends with an inset of 1 + 10 = 11, which leaves 78
        // by 28 of a 100 by 50 area.
        const int16_t by = BORDERS[border].inset;
        shrink(r, by, by, by, by);
        inset = int16_t(inset + by);
    }
    if (style & BOX_STYLE_FLAGS::DARKENED)
        image.darken_half(r);
    else if (style & BOX_STYLE_FLAGS::GRASSY)
        draw_grass(image, r);
    else if (!(style & BOX_STYLE_FLAGS::TRANSPARENT))
        image.fill_rectangle_alpha(r, colour, alpha);
    // Comes after the filling, so it shifts only the grid lines below; the reported inset does not
    // include it.
    if (style & BOX_STYLE_FLAGS::INDENTED)
        shrink(r, 1, 1, 0, 0);
    if (style & (BOX_STYLE_FLAGS::TEXTURED_LIGHT | BOX_STYLE_FLAGS::TEXTURED_HEAVY)) {
        COLOUR line;
        colour.adjust_lightness(line, (style & BOX_STYLE_FLAGS::TEXTURED_LIGHT) ? -3 : -9, /*bounce=*/true);
        image.draw_grid(r, 0, 3, 1, line, alpha);
    } else if (style & BOX_STYLE_FLAGS::GRIDDED) {
        COLOUR line;
        if (colour.equals_named_colour(SYMBOL("blue6")))
            line = COLOUR::from_named_colour(SYMBOL("blue7"));
        else
            colour.adjust_lightness(line, 25, /*bounce=*/true);
        image.draw_grid(r, 8, 8, 1, line, alpha);
    }
    if (content_inset)
        *content_inset = inset;
}

// [SECTION] Dividers

static void black_line(IMAGE_BASE& image, int32_t from, int32_t to, int32_t row)
{
    if (to < from)
        return;
    image.draw_line(RECTANGLE(int16_t(from), int16_t(row), int16_t(to - from + 1), 1), 1,
        COLOUR::from_named_colour(SYMBOL("black")), 255);
}

static void darken_span(IMAGE_BASE& image, int32_t from, int32_t to, int32_t row)
{
    if (to < from)
        return;
    image.darken_half(RECTANGLE(int16_t(from), int16_t(row), int16_t(to - from + 1), 1));
}

// One row of a divider with black edges, k in from both sides. With left 0, right 20 and k 2,
// columns 2 to 3 and 17 to 18 are black and 4 to 16 darkened.
static void attached_row(IMAGE_BASE& image, int32_t left, int32_t right, int32_t k, int32_t row)
{
    black_line(image, left + k, left + k + 1, row);
    darken_span(image, left + k + 2, right - k - 2, row);
    black_line(image, right - k - 1, right - k, row);
}

static void draw_divider(IMAGE_BASE& image, const RECTANGLE& area, bool up, bool detached)
{
    const int32_t left = area.left;
    const int32_t right = area.wide_right();
    const int32_t top = area.top;
    const int32_t bottom = area.wide_bottom();
    // Both sides move in by one column for every three rows away from the wide edge, which is the
    // bottom for up and the top for down. With top 0 and bottom 9, the top row of an up divider
    // has k = 3 and row 7 has k = 0.
    if (up && detached) {
        for (int32_t r = top; r <= bottom - 1; ++r) {
            const int32_t k = (bottom - r) / 3;
            darken_span(image, left + k, right - k, r);
        }
        black_line(image, left, right, bottom);
    } else if (up) {
        for (int32_t r = top; r <= bottom; ++r)
            attached_row(image, left, right, (bottom - r) / 3, r);
        // This line lies one row below the area, unlike the detached form, whose line takes the
        // bottom row itself.
        black_line(image, left, right, bottom + 1);
    } else if (detached) {
        black_line(image, left, right, top);
        for (int32_t r = top + 1; r <= bottom; ++r) {
            const int32_t k = (r - top) / 3;
            darken_span(image, left + k, right - k, r);
        }
    } else {
        for (int32_t r = top; r <= bottom - 1; ++r)
            attached_row(image, left, right, (r - top) / 3, r);
        // The closing line uses the inset the slope has reached at the bottom, so it meets both
        // edges.
        const int32_t k = (bottom - top) / 3;
        black_line(image, left + k, right - k, bottom);
    }
}

void draw_box_style(IMAGE_BASE& image, const RECTANGLE& area, uint32_t style, COLOUR colour, double opacity,
    int16_t* content_inset)
{
    // Set first because the dividers return without reporting an inset. They also ignore colour
    // and opacity, and up wins when both divider bits are set.
    if (content_inset)
        *content_inset = 0;
    if (style & BOX_STYLE_FLAGS::UP_DIVIDER) {
        draw_divider(image, area, /*up=*/true, (style & BOX_STYLE_FLAGS::DETACHED) != 0);
        return;
    }
    if (style & BOX_STYLE_FLAGS::DOWN_DIVIDER) {
        draw_divider(image, area, /*up=*/false, (style & BOX_STYLE_FLAGS::DETACHED) != 0);
        return;
    }
    draw_box(image, area, style, colour, opacity, content_inset);
}
