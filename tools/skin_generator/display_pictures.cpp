#include "tools/skin_generator/display_pictures.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

// [SECTION] Index
//
//   write_display_pictures
//     write_chart_pictures       bars, segments, labels, the notch
//     write_possession_pictures  the two sides, the well, the marker
//     write_pitch_pictures       nets, benches, information bar, icons
//
// The bars and the sides of the possession bar are grey: the widgets
// recolour them, grey 85 becoming the item's colour and lighter and darker
// greys shading it toward white and black, so one picture serves every
// colour.

// "grey1", a graph's grid on its slate backdrop, is the skin's refused
// text colour.
const std::pair<const char*, uint32_t> DISPLAY_COLOURS[2] = {
    { "blue1", 0xFF3A78C2 },  // the value of a percentage bar
    { "green2", 0xFF2F7D3A }, // pitch lines on snow
};

namespace {

constexpr uint32_t DARK_INK = 0xFF1E2328;
constexpr uint32_t FIELD_EDGE = 0xFF8A9199;
constexpr uint32_t SELECTION_BACKDROP = 0xFF1F4F86;
constexpr uint32_t WHITE_PIXEL = 0xFFFFFFFF;
constexpr uint32_t LABEL_PLATE = 0xFFF9FAFB;

// The greys of a recoloured body, and paler ones for the disabled state.
constexpr int32_t BODY_GREY = 85;
constexpr int32_t OUTLINE_GREY = 50;
constexpr int32_t HIGHLIGHT_GREY = 120;
constexpr int32_t SHADE_GREY = 70;
constexpr int32_t SEPARATOR_GREY = 150;
constexpr int32_t PALE_BODY_GREY = 165;
constexpr int32_t PALE_OUTLINE_GREY = 125;

uint32_t grey(int32_t level, uint32_t alpha = 255)
{
    const uint32_t l = uint32_t(std::clamp(level, 0, 255));
    return alpha << 24 | l << 16 | l << 8 | l;
}

uint32_t with_alpha(uint32_t colour, uint32_t alpha)
{
    return (colour & 0x00FFFFFFu) | alpha << 24;
}

// [SECTION] Painting

// Lays the colour over the pixel, its alpha scaled by `coverage`.
void blend(DISPLAY_PICTURE& picture, int32_t x, int32_t y, uint32_t colour, double coverage)
{
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height || coverage <= 0)
        return;
    uint32_t& pixel = picture.pixels[size_t(y) * size_t(picture.width) + size_t(x)];
    const double top_alpha = ((colour >> 24) & 0xFF) / 255.0 * std::min(coverage, 1.0);
    const double under_alpha = ((pixel >> 24) & 0xFF) / 255.0;
    const double alpha = top_alpha + under_alpha * (1 - top_alpha);
    if (alpha <= 0) {
        pixel = 0;
        return;
    }
    uint32_t result = uint32_t(std::lround(alpha * 255)) << 24;
    for (int32_t shift = 0; shift < 24; shift += 8) {
        const double top = (colour >> shift) & 0xFF;
        const double under = (pixel >> shift) & 0xFF;
        const double mixed = (top * top_alpha + under * under_alpha * (1 - top_alpha)) / alpha;
        result |= uint32_t(std::lround(std::clamp(mixed, 0.0, 255.0))) << shift;
    }
    pixel = result;
}

void set_pixel(DISPLAY_PICTURE& picture, int32_t x, int32_t y, uint32_t colour)
{
    if (x >= 0 && y >= 0 && x < picture.width && y < picture.height)
        picture.pixels[size_t(y) * size_t(picture.width) + size_t(x)] = colour;
}

// Each pixel takes the colour by the share of its 4 x 4 samples inside
// the shape: smooth edges without a rasteriser.
template <typename INSIDE>
void fill_shape(DISPLAY_PICTURE& picture, uint32_t colour, INSIDE inside)
{
    for (int32_t y = 0; y < picture.height; ++y)
        for (int32_t x = 0; x < picture.width; ++x) {
            int32_t count = 0;
            for (int32_t j = 0; j < 4; ++j)
                for (int32_t i = 0; i < 4; ++i)
                    count += inside(x + (i + 0.5) / 4, y + (j + 0.5) / 4) ? 1 : 0;
            blend(picture, x, y, colour, count / 16.0);
        }
}

// Inside a rectangle from (left, top) to (right, bottom), in pixel edges,
// with the corners rounded by `radius` where the mask asks for it (bits 1
// top left, 2 top right, 4 bottom left, 8 bottom right).
bool in_rounded(double x, double y, double left, double top, double right, double bottom, double radius,
    uint32_t corners = 15)
{
    if (x < left || y < top || x > right || y > bottom)
        return false;
    const double cx = x < left + radius ? left + radius : x > right - radius ? right - radius : x;
    const double cy = y < top + radius ? top + radius : y > bottom - radius ? bottom - radius : y;
    if (cx == x || cy == y)
        return true;
    const uint32_t corner = (cx < x ? 2u : 1u) << (cy < y ? 2 : 0);
    if (!(corners & corner))
        return true;
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

bool in_circle(double x, double y, double cx, double cy, double radius)
{
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

// Inside the triangle a, b, c (either winding).
bool in_triangle(double x, double y, const double a[2], const double b[2], const double c[2])
{
    const auto side = [&](const double p[2], const double q[2]) {
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0]);
    };
    const double d1 = side(a, b);
    const double d2 = side(b, c);
    const double d3 = side(c, a);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

DISPLAY_PICTURE mirrored(const DISPLAY_PICTURE& picture)
{
    DISPLAY_PICTURE result(picture.width, picture.height);
    for (int32_t y = 0; y < picture.height; ++y)
        for (int32_t x = 0; x < picture.width; ++x)
            set_pixel(result, picture.width - 1 - x, y, picture.pixels[size_t(y) * size_t(picture.width) + size_t(x)]);
    return result;
}

DISPLAY_PICTURE transposed(const DISPLAY_PICTURE& picture)
{
    DISPLAY_PICTURE result(picture.height, picture.width);
    for (int32_t y = 0; y < picture.height; ++y)
        for (int32_t x = 0; x < picture.width; ++x)
            set_pixel(result, y, x, picture.pixels[size_t(y) * size_t(picture.width) + size_t(x)]);
    return result;
}

std::string description(const std::vector<std::pair<std::string, int32_t>>& numbers, const uint32_t* colour = nullptr)
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<record>\n";
    for (const auto& [code, value] : numbers)
        out << "    <integer id=\"" << code << "\" value=\"" << value << "\"/>\n";
    if (colour)
        out << "    <colour id=\"colr\" red=\"" << ((*colour >> 16) & 0xFF) << "\" green=\"" << ((*colour >> 8) & 0xFF)
            << "\" blue=\"" << (*colour & 0xFF) << "\"/>\n";
    out << "</record>\n";
    return out.str();
}

// [SECTION] Bodies the widgets recolour

// How one side of a body ends: an outline, a light separator from the
// neighbouring segment, or nothing (the body runs on into its neighbour).
enum EDGE { OUTLINE, SEPARATOR, OPEN };

struct BODY {
    uint32_t rounded_corners = 0; // the in_rounded mask
    EDGE left = OUTLINE;
    EDGE right = OUTLINE;
};

DISPLAY_PICTURE recolourable_body(int32_t width, int32_t height, const BODY& body, bool disabled)
{
    DISPLAY_PICTURE picture(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            int32_t level = disabled ? PALE_BODY_GREY : BODY_GREY;
            const bool outline = y == 0 || y == height - 1 || (x == 0 && body.left == OUTLINE)
                || (x == width - 1 && body.right == OUTLINE);
            if (outline)
                level = disabled ? PALE_OUTLINE_GREY : OUTLINE_GREY;
            else if (x == 0 && body.left == SEPARATOR)
                level = SEPARATOR_GREY;
            else if (y == 1 || (x == 1 && body.left == OUTLINE))
                level = disabled ? PALE_BODY_GREY + 20 : HIGHLIGHT_GREY;
            else if (y == height - 2 || (x == width - 2 && body.right == OUTLINE))
                level = disabled ? PALE_BODY_GREY - 5 : SHADE_GREY;
            set_pixel(picture, x, y, grey(level));
        }
    if (body.rounded_corners == 0)
        return picture;
    // Cut the rounded corners out with smooth edges.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            int32_t count = 0;
            for (int32_t j = 0; j < 4; ++j)
                for (int32_t i = 0; i < 4; ++i)
                    count += in_rounded(x + (i + 0.5) / 4, y + (j + 0.5) / 4, 0, 0, width, height, 3.0,
                                 body.rounded_corners)
                        ? 1
                        : 0;
            uint32_t& pixel = picture.pixels[size_t(y) * size_t(width) + size_t(x)];
            pixel = with_alpha(pixel, uint32_t(255 * count / 16));
        }
    return picture;
}

// A rounded box with a one-pixel edge, for label backdrops and the
// information bar. The face keeps its own alpha; the edge runs into it
// smoothly where the inner rounding cuts a pixel.
DISPLAY_PICTURE rounded_box(int32_t size, uint32_t face, uint32_t edge, double radius)
{
    DISPLAY_PICTURE picture(size, size);
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) {
            int32_t outer = 0;
            int32_t inner = 0;
            for (int32_t j = 0; j < 4; ++j)
                for (int32_t i = 0; i < 4; ++i) {
                    const double sx = x + (i + 0.5) / 4;
                    const double sy = y + (j + 0.5) / 4;
                    outer += in_rounded(sx, sy, 0, 0, size, size, radius) ? 1 : 0;
                    inner += in_rounded(sx, sy, 1, 1, size - 1, size - 1, radius - 1) ? 1 : 0;
                }
            if (outer == 0)
                continue;
            const double share = double(inner) / outer;
            uint32_t pixel = 0;
            for (int32_t shift = 0; shift < 32; shift += 8) {
                const double from = (edge >> shift) & 0xFF;
                const double to = (face >> shift) & 0xFF;
                pixel |= uint32_t(std::lround(from + (to - from) * share)) << shift;
            }
            const uint32_t alpha = uint32_t(std::lround(((pixel >> 24) & 0xFF) * outer / 16.0));
            set_pixel(picture, x, y, with_alpha(pixel, alpha));
        }
    return picture;
}

// [SECTION] Charts

constexpr int32_t GRID_PARTS[3] = { 3, 4, 3 };
constexpr int32_t BOX_PARTS[3] = { 4, 4, 4 };

// A body in its normal and disabled state, as a grid.
bool write_body(const DISPLAY_PICTURE_SINK& sink, const std::string& name, const BODY& body)
{
    return sink.grid(name, recolourable_body(10, 10, body, /*disabled=*/false), GRID_PARTS, GRID_PARTS)
        && sink.grid(name + "_disabled", recolourable_body(10, 10, body, /*disabled=*/true), GRID_PARTS, GRID_PARTS);
}

// A bar's label has no picture of its own; when its item is ticked, a dark
// chip under the light selection text.
bool write_bar_label(const DISPLAY_PICTURE_SINK& sink, const std::string& name)
{
    return sink.grid(name + "_clicked", rounded_box(12, SELECTION_BACKDROP, SELECTION_BACKDROP, 3.0), BOX_PARTS,
        BOX_PARTS);
}

// The stacked bars' segments: a rounded end on the outer side of the
// first and last, a light line between neighbours.
bool write_segments(const DISPLAY_PICTURE_SINK& sink, const std::string& folder, bool with_empty_single)
{
    const BODY left { 1 | 4, OUTLINE, OPEN };
    const BODY middle { 0, SEPARATOR, OPEN };
    const BODY right { 2 | 8, SEPARATOR, OUTLINE };
    const BODY whole { 15, OUTLINE, OUTLINE };
    // The plain stacked bar shares its label picture with the horizontal bar
    // chart, whose labels fit their text exactly: a soft plate without an
    // edge. The percentage bars' labels have room of their own: a field.
    const DISPLAY_PICTURE field = folder == "charts/bar/horizontal/" ? rounded_box(12, LABEL_PLATE, LABEL_PLATE, 3.0)
                                                                       : rounded_box(12, WHITE_PIXEL, FIELD_EDGE, 2.0);
    bool ok = write_body(sink, folder + "left", left) && write_body(sink, folder + "middle", middle)
        && write_body(sink, folder + "right", right) && write_body(sink, folder + "single", whole)
        && sink.grid(folder + "label", field, BOX_PARTS, BOX_PARTS)
        // The rounded ends are the borders a segment's share leaves room
        // for.
        && sink.description(folder + "left", description({ { "brdl", 3 } }))
        && sink.description(folder + "right", description({ { "brdr", 3 } }));
    if (ok && with_empty_single)
        ok = write_body(sink, folder + "empty_single", whole);
    return ok;
}

// The comparison bar's notch: a dark line down the middle column between
// two light ones, so that it shows on light and dark segments alike, with
// caps above and below the bar.
DISPLAY_PICTURE notch()
{
    DISPLAY_PICTURE picture(3, 10);
    for (int32_t y = 1; y < 9; ++y) {
        set_pixel(picture, 0, y, with_alpha(WHITE_PIXEL, 150));
        set_pixel(picture, 1, y, DARK_INK);
        set_pixel(picture, 2, y, with_alpha(WHITE_PIXEL, 150));
    }
    for (int32_t x = 0; x < 3; ++x) {
        set_pixel(picture, x, 0, DARK_INK);
        set_pixel(picture, x, 9, DARK_INK);
    }
    return picture;
}

bool write_chart_pictures(const DISPLAY_PICTURE_SINK& sink)
{
    static constexpr int32_t NOTCH_PARTS[3] = { 3, 4, 3 };
    return write_body(sink, "charts/bar/vertical/bar", BODY { 1 | 2, OUTLINE, OUTLINE })
        && write_bar_label(sink, "charts/bar/vertical/label")
        && write_body(sink, "charts/bar/horizontal/bar", BODY { 2 | 8, OUTLINE, OUTLINE })
        && write_bar_label(sink, "charts/bar/horizontal/label")
        && write_segments(sink, "charts/bar/horizontal/", /*with_empty_single=*/true)
        && write_segments(sink, "charts/bar/horizontal_percentage/", /*with_empty_single=*/true)
        && write_segments(sink, "charts/bar/horizontal_comparison/", /*with_empty_single=*/false)
        && sink.strip("charts/bar/horizontal_comparison/notch", notch(), STRIP::DOWN, NOTCH_PARTS)
        // A graph's grid and frame are light and its labels dark: a slate
        // plate between the two shows both.
        && sink.grid("charts/graph/backdrop", rounded_box(12, 0xFF8A95A1, 0xFF6B7580, 3.0), BOX_PARTS, BOX_PARTS);
}

// [SECTION] Possession bar

bool write_possession_pictures(const DISPLAY_PICTURE_SINK& sink)
{
    static constexpr int32_t SIDE_PARTS[3] = { 4, 4, 4 };
    static constexpr int32_t WELL_PARTS[3] = { 5, 4, 5 };
    DISPLAY_PICTURE well(14, 16);
    fill_shape(well, 0xFF353D45, [](double x, double y) { return in_rounded(x, y, 0, 0, 14, 16, 4.0); });
    fill_shape(well, 0xFF56606A, [](double x, double y) { return in_rounded(x, y, 1, 2, 13, 15, 3.0); });
    for (int32_t x = 2; x < 12; ++x)
        blend(well, x, 14, 0xFF7D8791, 1.0);
    DISPLAY_PICTURE centre(3, 16);
    for (int32_t y = 1; y < 15; ++y) {
        set_pixel(centre, 0, y, with_alpha(DARK_INK, 170));
        set_pixel(centre, 1, y, WHITE_PIXEL);
        set_pixel(centre, 2, y, with_alpha(DARK_INK, 170));
    }
    return sink.strip("possession/home", recolourable_body(12, 10, BODY { 1 | 4, OUTLINE, OPEN }, /*disabled=*/false),
               STRIP::ACROSS, SIDE_PARTS)
        && sink.strip("possession/away",
            recolourable_body(12, 10, BODY { 2 | 8, SEPARATOR, OUTLINE }, /*disabled=*/false), STRIP::ACROSS,
            SIDE_PARTS)
        && sink.strip("possession/well", well, STRIP::ACROSS, WELL_PARTS) && sink.single("possession/centre", centre)
        // The label fits its text exactly: a soft plate without an edge.
        && sink.grid("possession/label", rounded_box(12, LABEL_PLATE, LABEL_PLATE, 3.0), BOX_PARTS, BOX_PARTS);
}

// [SECTION] Pitch

// The left goal's net seen from above: its back and sides in white
// netting, a mesh between, and the goal frame along the goal line on the
// right, shadowed on the pitch side.
DISPLAY_PICTURE left_net()
{
    DISPLAY_PICTURE picture(12, 12);
    for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 0; x < 12; ++x) {
            if (x == 11)
                set_pixel(picture, x, y, with_alpha(DARK_INK, 90));
            else if (x == 9 || x == 10)
                set_pixel(picture, x, y, WHITE_PIXEL);
            else if (x == 0 || y == 0 || y == 11)
                set_pixel(picture, x, y, with_alpha(WHITE_PIXEL, 215));
            else if (x % 4 == 0 || y % 4 == 0)
                set_pixel(picture, x, y, with_alpha(WHITE_PIXEL, 140));
        }
    return picture;
}

// A bench's shelter from above: a dark roof with a light front edge on the
// pitch side (below, for a horizontal pitch).
DISPLAY_PICTURE dugout()
{
    DISPLAY_PICTURE picture(14, 14);
    fill_shape(picture, DARK_INK, [](double x, double y) { return in_rounded(x, y, 0, 0, 14, 14, 4.0); });
    fill_shape(picture, 0xFF3B4856, [](double x, double y) { return in_rounded(x, y, 1, 1, 13, 13, 3.0); });
    for (int32_t x = 2; x < 12; ++x) {
        blend(picture, x, 1, 0xFF5A6978, 1.0);
        blend(picture, x, 11, 0xFFC8D1D9, 1.0);
        blend(picture, x, 12, 0xFFC8D1D9, 1.0);
    }
    return picture;
}

DISPLAY_PICTURE card(uint32_t face, uint32_t edge)
{
    DISPLAY_PICTURE picture(14, 18);
    fill_shape(picture, edge, [](double x, double y) { return in_rounded(x, y, 1, 1, 13, 17, 2.0); });
    fill_shape(picture, face, [](double x, double y) { return in_rounded(x, y, 2, 2, 12, 16, 1.5); });
    return picture;
}

DISPLAY_PICTURE replay_icon()
{
    DISPLAY_PICTURE picture(40, 28);
    fill_shape(picture, with_alpha(DARK_INK, 230),
        [](double x, double y) { return in_rounded(x, y, 0, 0, 40, 28, 5.0); });
    fill_shape(picture, WHITE_PIXEL, [](double x, double y) {
        return in_circle(x, y, 20, 14, 10) && !in_circle(x, y, 20, 14, 8);
    });
    static const double a[2] = { 17, 8.5 };
    static const double b[2] = { 17, 19.5 };
    static const double c[2] = { 26, 14 };
    fill_shape(picture, WHITE_PIXEL, [](double x, double y) { return in_triangle(x, y, a, b, c); });
    return picture;
}

DISPLAY_PICTURE offside_flag()
{
    DISPLAY_PICTURE picture(16, 18);
    fill_shape(picture, DARK_INK, [](double x, double y) { return x >= 1 && x < 4 && y >= 1 && y < 18; });
    fill_shape(picture, 0xFFD7DBDF, [](double x, double y) { return x >= 2 && x < 3 && y >= 2 && y < 17; });
    for (int32_t y = 2; y < 10; ++y)
        for (int32_t x = 4; x < 15; ++x) {
            const bool edge = y == 2 || y == 9 || x == 14;
            const bool red = ((x - 4) / 5 + (y - 2) / 4) % 2 == 0;
            set_pixel(picture, x, y, edge ? DARK_INK : red ? 0xFFD33A2C : 0xFFF2C230);
        }
    return picture;
}

DISPLAY_PICTURE whistle()
{
    DISPLAY_PICTURE picture(18, 18);
    fill_shape(picture, DARK_INK, [](double x, double y) {
        return in_circle(x, y, 7, 11, 5.5) || (x >= 8 && x < 17 && y >= 6.5 && y < 11.5);
    });
    fill_shape(picture, 0xFFC0C6CC, [](double x, double y) {
        return in_circle(x, y, 7, 11, 4.5) || (x >= 9 && x < 16 && y >= 7.5 && y < 10.5);
    });
    fill_shape(picture, DARK_INK, [](double x, double y) { return in_circle(x, y, 7, 11, 1.5); });
    fill_shape(picture, DARK_INK, [](double x, double y) {
        return in_circle(x, y, 4, 4, 2.5) && !in_circle(x, y, 4, 4, 1.5);
    });
    return picture;
}

bool write_pitch_pictures(const DISPLAY_PICTURE_SINK& sink)
{
    static constexpr int32_t NET_COLUMNS[3] = { 3, 4, 5 };
    static constexpr int32_t NET_ROWS[3] = { 4, 4, 4 };
    static constexpr int32_t DUGOUT_PARTS[3] = { 5, 4, 5 };
    static constexpr int32_t REVERSED_NET_COLUMNS[3] = { 5, 4, 3 };
    const DISPLAY_PICTURE net = left_net();
    const DISPLAY_PICTURE shelter = dugout();
    const uint32_t white = WHITE_PIXEL;
    const bool nets = sink.grid("pitch/nets/left/net", net, NET_COLUMNS, NET_ROWS)
        && sink.grid("pitch/nets/right/net", mirrored(net), REVERSED_NET_COLUMNS, NET_ROWS)
        && sink.grid("pitch/nets/top/net", transposed(net), NET_ROWS, NET_COLUMNS)
        && sink.grid("pitch/nets/bottom/net", transposed(mirrored(net)), NET_ROWS, REVERSED_NET_COLUMNS);
    return nets && sink.grid("pitch/dugout/horizontal/dugout", shelter, DUGOUT_PARTS, DUGOUT_PARTS)
        // On a vertical pitch the benches lie left of it, facing right.
        && sink.grid("pitch/dugout/vertical/dugout", mirrored(transposed(shelter)), DUGOUT_PARTS, DUGOUT_PARTS)
        && sink.grid("pitch/infobar/time", rounded_box(12, with_alpha(DARK_INK, 235), 0xFF5C636B, 3.0), BOX_PARTS,
            BOX_PARTS)
        && sink.description("pitch/infobar/time", description({ { "size", 10 } }, &white))
        && sink.grid("pitch/infobar/score", rounded_box(12, 0xEB173A63, 0xFF4F79A8, 3.0), BOX_PARTS, BOX_PARTS)
        && sink.description("pitch/infobar/score", description({ { "size", 9 } }, &white))
        && sink.single("pitch/icons/replay", replay_icon())
        && sink.single("pitch/icons/yellow card", card(0xFFF2C230, 0xFF8A6D10))
        && sink.single("pitch/icons/red card", card(0xFFD33A2C, 0xFF7A1E16))
        && sink.single("pitch/icons/offside", offside_flag()) && sink.single("pitch/icons/foul", whistle());
}

} // namespace

bool write_display_pictures(const DISPLAY_PICTURE_SINK& sink)
{
    return write_chart_pictures(sink) && write_possession_pictures(sink) && write_pitch_pictures(sink);
}
