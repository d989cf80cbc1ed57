/*
 * Loads a skin picture in whatever form its files allow and paints it to fill a given rectangle.
 * load_from reads a description, then tries the picture forms from the grid down to a single
 * picture; this leaves a list of pieces and a kind that tells draw_pieces how to lay them out.
 * Pieces and their recoloured copies lie in two vectors of equal length, and piece_image picks
 * between them. With caching on, draw paints the pieces into render_cache and blends that;
 * loading, recolouring and clearing empty it, so that the next draw fills it again.
 */
#include "ui/skin/composite_image.h"

#include "tqos/properties/flag_names.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "ui/skin/box_style.h"
#include "ui/skin/resource_index.h"

#include <algorithm>

// Mode, style, colour and transparency each go by two codes; where a list holds both, first_of
// takes the one without "box" or "image" in its constant.
static constexpr PROPERTY_CODE MODE = four_char_code("mode");
static constexpr PROPERTY_CODE IMAGE_MODE = four_char_code("imod");
static constexpr PROPERTY_CODE STYLE = four_char_code("styl");
static constexpr PROPERTY_CODE BOX_STYLE = four_char_code("bsty");
static constexpr PROPERTY_CODE COLOUR_CODE = four_char_code("colr");
static constexpr PROPERTY_CODE BOX_COLOUR = four_char_code("bcol");
static constexpr PROPERTY_CODE TRANSPARENCY = four_char_code("tran");
static constexpr PROPERTY_CODE BOX_TRANSPARENCY = four_char_code("btrn");
static constexpr PROPERTY_CODE LINE_STYLE = four_char_code("lsty");

// [SECTION] COMPOSITE_IMAGE

COMPOSITE_IMAGE::COMPOSITE_IMAGE() = default;

// Defined here, where IMAGE is complete, because destroying a unique_ptr needs the whole type.
COMPOSITE_IMAGE::~COMPOSITE_IMAGE() = default;

static STRING suffixed(const STRING& name, const char* suffix)
{
    STRING result = name;
    result += suffix;
    return result;
}

// A recoloured copy wins over the loaded picture. The result is null for an index out of range or
// an empty piece, and it is borrowed: dropping or reloading the pieces can end its life.
IMAGE_BASE* COMPOSITE_IMAGE::piece_image(int32_t index) const
{
    if (index < 0 || index >= int32_t(pieces.size()))
        return nullptr;
    if (copies[size_t(index)])
        return copies[size_t(index)].get();
    return pieces[size_t(index)].is_empty() ? nullptr : pieces[size_t(index)]->get_image();
}

// Both vectors must change length together, since piece_image checks the index against pieces
// alone and then reads copies with it.
void COMPOSITE_IMAGE::drop_pieces_from(size_t count)
{
    pieces.resize(count);
    copies.resize(count);
}

bool COMPOSITE_IMAGE::load_piece(const STRING& name)
{
    PICTURE_RESOURCE picture;
    find_picture(picture, name, PICTURE_PROXY::NO_SIZE, PICTURE_PROXY::NO_SIZE, 0);
    // Nothing is appended unless the picture has an image, so a failed load leaves the two vectors
    // as they were.
    if (picture.is_empty() || !picture->get_image())
        return false;
    pieces.push_back(picture);
    copies.emplace_back();
    return true;
}

// Appends three pieces in the order start, middle, end, or none at all. For "button" across, these
// are button_left, button_middle and button_right.
bool COMPOSITE_IMAGE::load_strip(const STRING& name, bool horizontal)
{
    const char* const* suffixes = nullptr;
    static const char* const ACROSS[] = { "_left", "_middle", "_right" };
    static const char* const DOWN[] = { "_top", "_middle", "_bottom" };
    suffixes = horizontal ? ACROSS : DOWN;
    // Asking the index first avoids loading one or two pictures of a strip that is not complete.
    for (int i = 0; i < 3; ++i)
        if (!picture_exists(suffixed(name, suffixes[i])))
            return false;
    // A piece can be registered and still fail to load. Going back to this count removes the
    // pieces of this strip but keeps the grid rows loaded before it.
    const size_t before = pieces.size();
    for (int i = 0; i < 3; ++i) {
        if (!load_piece(suffixed(name, suffixes[i]))) {
            drop_pieces_from(before);
            return false;
        }
    }
    return true;
}

void COMPOSITE_IMAGE::load_from(const STRING& name, int16_t width, int16_t height, bool scale)
{
    drop_pieces_from(0);
    if (render_cache)
        render_cache->free_pixels();
    PROPERTY_VALUE_LIST description;
    STRING description_name("graphics/");
    description_name += name;
    load_property_list_resource(description_name, description);
    // The description comes before the pictures, so a form found below replaces its 'mode' while
    // its colour, opacity and placement stay. When no picture is found, that mode remains, which
    // is how a box or line needs nothing but a description.
    if (description.get_count() > 0)
        set_properties(description);
    // A grid whose later row fails must not leave its earlier rows in
    // front of the pieces of the forms tried next.
    if (load_strip(suffixed(name, "_top"), /*horizontal=*/true)
        && load_strip(suffixed(name, "_middle"), /*horizontal=*/true)
        && load_strip(suffixed(name, "_bottom"), /*horizontal=*/true)) {
        // The nine pieces now lie row by row: 0 to 2 at the top, 3 to 5 in the middle, 6 to 8 at
        // the bottom. draw_pieces relies on these numbers.
        kind = GRID;
        return;
    }
    drop_pieces_from(0);
    if (load_strip(name, /*horizontal=*/true)) {
        kind = HORIZONTAL_STRIP;
        return;
    }
    if (load_strip(name, /*horizontal=*/false)) {
        kind = VERTICAL_STRIP;
        return;
    }
    if (!picture_exists(name))
        return;
    PICTURE_RESOURCE picture;
    if (width != 0 && height != 0)
        find_picture(picture, name, uint16_t(width), uint16_t(height), scale ? 2 : 0);
    else
        find_picture(picture, name, PICTURE_PROXY::NO_SIZE, PICTURE_PROXY::NO_SIZE, 0);
    if (picture.is_empty() || !picture->get_image())
        return;
    pieces.push_back(picture);
    copies.emplace_back();
    kind = SINGLE;
}

RECTANGLE COMPOSITE_IMAGE::get_size() const
{
    // Only a single picture has a size of its own here. The other kinds stretch, so they answer
    // with the size of the cache, or an empty rectangle when there is none.
    if (kind == SINGLE && !pieces.empty()) {
        const IMAGE_BASE* image = piece_image(0);
        return RECTANGLE(image->get_width(), image->get_height());
    }
    if (render_cache)
        return RECTANGLE(render_cache->get_width(), render_cache->get_height());
    return RECTANGLE();
}

int16_t COMPOSITE_IMAGE::get_max_piece_width() const
{
    int32_t widest = 0;
    for (int32_t i = 0; i < int32_t(pieces.size()); ++i)
        if (const IMAGE_BASE* image = piece_image(i))
            widest = std::max<int32_t>(widest, image->get_width());
    return int16_t(widest);
}

int16_t COMPOSITE_IMAGE::get_max_piece_height() const
{
    int32_t tallest = 0;
    for (int32_t i = 0; i < int32_t(pieces.size()); ++i)
        if (const IMAGE_BASE* image = piece_image(i))
            tallest = std::max<int32_t>(tallest, image->get_height());
    return int16_t(tallest);
}

// A horizontal strip is as wide as its pieces side by side: 4, 10 and 4 give 18. Other kinds, the
// grid included, answer with their widest piece. The sum is kept in 32 bits until it is narrowed.
int16_t COMPOSITE_IMAGE::get_width() const
{
    if (kind != HORIZONTAL_STRIP)
        return get_max_piece_width();
    int32_t sum = 0;
    for (int32_t i = 0; i < int32_t(pieces.size()); ++i)
        if (const IMAGE_BASE* image = piece_image(i))
            sum += image->get_width();
    return RECTANGLE::narrow(sum);
}

int16_t COMPOSITE_IMAGE::get_height() const
{
    if (kind != VERTICAL_STRIP)
        return get_max_piece_height();
    int32_t sum = 0;
    for (int32_t i = 0; i < int32_t(pieces.size()); ++i)
        if (const IMAGE_BASE* image = piece_image(i))
            sum += image->get_height();
    return RECTANGLE::narrow(sum);
}

// Turns an empty image into a box but leaves a loaded picture in its form. The values are stored
// either way; a line also uses the colour, and a single picture the opacity.
void COMPOSITE_IMAGE::set_box(uint32_t style, COLOUR new_colour, double new_opacity)
{
    if (kind == EMPTY)
        kind = STYLED_BOX;
    box_style = style;
    colour = new_colour;
    opacity = new_opacity;
}

static const TYPED_VALUE* first_of(const PROPERTY_VALUE_LIST& list, PROPERTY_CODE first, PROPERTY_CODE second)
{
    const TYPED_VALUE* found = list.find(first);
    return found ? found : list.find(second);
}

void COMPOSITE_IMAGE::set_properties(const PROPERTY_VALUE_LIST& list)
{
    // The stored list is replaced whole, but a field changes only when its code is present; the
    // others keep their earlier values.
    properties = list;
    // Any number is accepted. One that is not a KIND ends in the default case of draw_pieces and
    // draws nothing.
    if (const TYPED_VALUE* value = first_of(list, MODE, IMAGE_MODE))
        kind = value->as_long();
    if (const TYPED_VALUE* value = first_of(list, STYLE, BOX_STYLE)) {
        BOX_STYLE_FLAGS flags;
        flags.from_typed_value(*value);
        box_style = flags.get_bits();
    }
    if (const TYPED_VALUE* value = first_of(list, COLOUR_CODE, BOX_COLOUR))
        colour = COLOUR::from_value(*value);
    if (const TYPED_VALUE* value = first_of(list, TRANSPARENCY, BOX_TRANSPARENCY))
        opacity = value->as_real();
    if (const TYPED_VALUE* value = list.find(LINE_STYLE)) {
        ALIGNMENT_FLAGS flags;
        flags.from_typed_value(*value);
        line_placement = flags.get_bits();
    }
}

void COMPOSITE_IMAGE::replace_colour(COLOUR base, uint8_t threshold)
{
    if (render_cache)
        render_cache->free_pixels();
    for (int32_t i = 0; i < int32_t(pieces.size()); ++i) {
        // Pixels are changed in a private copy, made at the first recolouring, because the piece
        // came from the index and may be in use elsewhere. Later calls work on the same copy, so
        // changes add up until the pieces are loaded again.
        if (!copies[size_t(i)]) {
            IMAGE_BASE* source = piece_image(i);
            if (!source)
                continue;
            auto copy = std::make_unique<IMAGE>();
            copy->copy_region_from(source, RECTANGLE(source->get_width(), source->get_height()));
            copies[size_t(i)] = std::move(copy);
        }
        copies[size_t(i)]->replace_colour(base, threshold);
    }
}

void COMPOSITE_IMAGE::map_channels(COLOUR red, COLOUR green, COLOUR blue)
{
    if (render_cache)
        render_cache->free_pixels();
    for (int32_t i = 0; i < int32_t(pieces.size()); ++i) {
        if (!copies[size_t(i)]) {
            IMAGE_BASE* source = piece_image(i);
            if (!source)
                continue;
            auto copy = std::make_unique<IMAGE>();
            copy->copy_region_from(source, RECTANGLE(source->get_width(), source->get_height()));
            copies[size_t(i)] = std::move(copy);
        }
        copies[size_t(i)]->map_channels(red, green, blue);
    }
}

// Box style, colour, opacity, placement and properties survive. The cache loses its pixels but not
// its object, so caching stays on.
void COMPOSITE_IMAGE::clear()
{
    drop_pieces_from(0);
    if (render_cache)
        render_cache->free_pixels();
    borders.reset();
    kind = EMPTY;
}

// Having a render_cache is itself the switch that draw looks at. Turning caching on twice keeps
// the pixels already there.
void COMPOSITE_IMAGE::set_caching(bool on)
{
    if (!on) {
        render_cache.reset();
        return;
    }
    if (!render_cache)
        render_cache = std::make_unique<IMAGE>();
}

void COMPOSITE_IMAGE::set_border_block(const int16_t values[6])
{
    // The block is allocated once and then overwritten, so a pointer from get_border_block stays
    // good until clear or destruction.
    if (!borders)
        borders = std::make_unique<int16_t[]>(6);
    std::copy(values, values + 6, borders.get());
}

uint8_t COMPOSITE_IMAGE::single_alpha() const
{
    if (opacity == 1.0)
        return 255;
    // The fraction is cut off, so an opacity of 0.5 gives 127; values outside 0 to 1 are clamped
    // first.
    return uint8_t(std::clamp(opacity, 0.0, 1.0) * 255);
}

// The end pieces keep their own size and the middle is tiled between them. Across an area at left
// 10 and 100 wide, with ends 8 and 12 wide, the middle runs from 18 for 80 and the end starts at
// 98.
void COMPOSITE_IMAGE::draw_strip(IMAGE_BASE& target, const RECTANGLE& area, int32_t first, bool horizontal,
    uint32_t mode)
{
    IMAGE_BASE* start = piece_image(first);
    IMAGE_BASE* middle = piece_image(first + 1);
    IMAGE_BASE* end = piece_image(first + 2);
    if (!start || !middle || !end)
        return;
    if (horizontal) {
        const int32_t band_left = area.left + start->get_width();
        const int32_t band_width = area.width - start->get_width() - end->get_width();
        target.draw_image(area.left, area.top, start, mode, 255);
        // In an area narrower than both ends there is no band to tile, and the end piece, drawn
        // last, overlaps the start.
        if (band_width > 0)
            target.tile(RECTANGLE(int16_t(band_left), area.top, int16_t(band_width), middle->get_height()), *middle,
                mode);
        target.draw_image(int16_t(area.left + area.width - end->get_width()), area.top, end, mode, 255);
        return;
    }
    const int32_t band_top = area.top + start->get_height();
    const int32_t band_height = area.height - start->get_height() - end->get_height();
    target.draw_image(area.left, area.top, start, mode, 255);
    if (band_height > 0)
        target.tile(RECTANGLE(area.left, int16_t(band_top), middle->get_width(), int16_t(band_height)), *middle, mode);
    target.draw_image(area.left, int16_t(area.top + area.height - end->get_height()), end, mode, 255);
}

void COMPOSITE_IMAGE::draw_pieces(IMAGE_BASE& target, const RECTANGLE& area, uint32_t mode, uint8_t alpha)
{
    switch (kind) {
    case STYLED_BOX:
        draw_box_style(target, area, box_style, colour, opacity, nullptr);
        return;
    case LINE: {
        const uint32_t placement = line_placement;
        // Any placement across the area means an upright line over its full height; without one
        // the line lies flat. LEFT goes before RIGHT, and both before the centre.
        if (placement & (ALIGNMENT_FLAGS::CENTRE_X | ALIGNMENT_FLAGS::LEFT | ALIGNMENT_FLAGS::RIGHT)) {
            int32_t x = area.left + area.width / 2;
            if (placement & ALIGNMENT_FLAGS::LEFT)
                x = area.left;
            else if (placement & ALIGNMENT_FLAGS::RIGHT)
                x = area.wide_right();
            target.draw_line(RECTANGLE(int16_t(x), area.top, 1, area.height), 1, colour, 255);
        } else {
            // With neither CENTRE_Y nor BOTTOM set, the line lies along the top edge.
            int32_t y = area.top;
            if (placement & ALIGNMENT_FLAGS::CENTRE_Y)
                y = area.top + area.height / 2;
            else if (placement & ALIGNMENT_FLAGS::BOTTOM)
                y = area.wide_bottom();
            target.draw_line(RECTANGLE(area.left, int16_t(y), area.width, 1), 1, colour, 255);
        }
        return;
    }
    case SINGLE:
        // COPY is used to fill the cache, where the picture goes in at full strength; draw applies
        // the opacity afterwards, so it is not applied twice.
        if (IMAGE_BASE* image = piece_image(0))
            target.draw_image(area.left, area.top, image, mode, mode == IMAGE_BASE::COPY ? 255 : alpha);
        return;
    case HORIZONTAL_STRIP:
    case VERTICAL_STRIP:
        // The kind can also be set by set_kind or a description, so it does not prove that the
        // pieces are there.
        if (pieces.size() >= 3)
            draw_strip(target, area, 0, kind == HORIZONTAL_STRIP, mode);
        return;
    case GRID: {
        if (pieces.size() < 9)
            return;
        IMAGE_BASE* top_left = piece_image(0);
        IMAGE_BASE* middle_left = piece_image(3);
        IMAGE_BASE* centre = piece_image(4);
        IMAGE_BASE* middle_right = piece_image(5);
        IMAGE_BASE* bottom_left = piece_image(6);
        if (!top_left || !middle_left || !centre || !middle_right || !bottom_left)
            return;
        draw_strip(target, area, 0, /*horizontal=*/true, mode);
        // The bottom row is pinned to the lower edge. In an area 50 high at top 0, with rows 10
        // and 12 high, it starts at 38 and leaves a band of 28 from 10.
        const int32_t bottom_row = area.top + area.height - bottom_left->get_height();
        draw_strip(target, RECTANGLE(area.left, int16_t(bottom_row), area.width, bottom_left->get_height()), 6,
            /*horizontal=*/true, mode);
        const int32_t band_top = area.top + top_left->get_height();
        const int32_t band_height = bottom_row - band_top;
        if (band_height <= 0)
            return;
        target.tile(RECTANGLE(area.left, int16_t(band_top), middle_left->get_width(), int16_t(band_height)),
            *middle_left, mode);
        // Both side columns take their width from the middle row, and the centre fills what is
        // left between them.
        const int32_t right_band = area.left + area.width - middle_right->get_width();
        target.tile(RECTANGLE(int16_t(right_band), int16_t(band_top), middle_right->get_width(), int16_t(band_height)),
            *middle_right, mode);
        const int32_t centre_left = area.left + middle_left->get_width();
        const int32_t centre_width = right_band - centre_left;
        if (centre_width > 0)
            target.tile(RECTANGLE(int16_t(centre_left), int16_t(band_top), int16_t(centre_width), int16_t(band_height)),
                *centre, mode);
        return;
    }
    default:
        return;
    }
}

void COMPOSITE_IMAGE::draw(IMAGE_BASE& target, const RECTANGLE& area)
{
    if (area.width <= 0 || area.height <= 0 || !target.overlaps_clip(area))
        return;
    if (!render_cache) {
        draw_pieces(target, area, IMAGE_BASE::BLEND, single_alpha());
        return;
    }
    // A cache without width or height counts as unfilled. It takes the size of the area being
    // drawn, and the pieces are painted from its own corner, so the area's position matters only
    // in the blend below.
    if (render_cache->get_width() <= 0 || render_cache->get_height() <= 0) {
        render_cache->resize_and_fill(area.width, area.height, COLOUR(0));
        draw_pieces(*render_cache, RECTANGLE(area.width, area.height), IMAGE_BASE::COPY, 255);
    }
    target.draw_image(area.left, area.top, render_cache.get(), IMAGE_BASE::BLEND, single_alpha());
}
