/*
 * Paints a user-interface skin in memory and saves it as PNG pictures and XML descriptions beneath
 * a data folder. A state gives a LOOK, the look is painted on a CANVAS, and the canvas is saved
 * whole or cut into pieces whose file names carry the state and the position. make_default_skin
 * runs three stages in turn over one SKIN_WRITER, which holds the target folder, the caller's list
 * of finished files and the last error text. A stage gives up at its first failure and the later
 * ones are then skipped, but files already saved stay on disk. Picture names and border sizes
 * appear both in the drawing code and in the descriptions, so a change to one needs the same
 * change in the other.
 */
#include "tools/skin_generator/skin_generator.h"

#include "tools/skin_generator/display_pictures.h"
#include "tools/skin_generator/kit_pictures.h"
#include "tools/skin_generator/editor_pictures.h"
#include "tools/skin_generator/help_skin.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

// [SECTION] Index
//
//   make_default_skin
//     write_pictures     every picture: the shapes below, cut into pieces
//       draw_*            one look per kind of widget, per state
//     write_descriptions  picture settings, folder settings, skin files
//
// The look: neutral greys, one blue accent, dark text on light faces,
// small radii. Boxes and controls are nine-slice grids or three-piece
// strips, so that they fill any size.

namespace {

// [SECTION] Colours

constexpr uint32_t INK = 0xFF1E2328;
// Colours are packed as alpha, red, green, blue from the highest byte down, so FF in front means
// fully opaque. write_png depends on this order when it splits a pixel into bytes.
constexpr uint32_t FACE_TOP = 0xFFF3F5F7;
constexpr uint32_t FACE_BOTTOM = 0xFFD9DDE2;
constexpr uint32_t EDGE = 0xFF8A9199;
constexpr uint32_t DARK_EDGE = 0xFF5C636B;
constexpr uint32_t ACCENT = 0xFF2F6FB5;
constexpr uint32_t ACCENT_LIGHT = 0xFF6A9CD6;
constexpr uint32_t ACCENT_DARK = 0xFF1F4F86;
constexpr uint32_t PAPER = 0xFFF7F8F9;
constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr uint32_t DISABLED_FACE = 0xFFECEDEF;
constexpr uint32_t DISABLED_EDGE = 0xFFC3C7CB;
// Dark enough to read at 3:1 on every disabled face and on the papers.
constexpr uint32_t DISABLED_INK = 0xFF737980;
// The title bands of dialogs, titled boxes and action menus, under light
// title text; the header strip of subsection boxes, under dark text.
constexpr uint32_t TITLE_TOP = 0xFF24548E;
constexpr uint32_t TITLE_BOTTOM = ACCENT_DARK;
constexpr uint32_t HEADER_TOP = 0xFFE8ECF1;
constexpr uint32_t HEADER_BOTTOM = 0xFFD9DFE6;
// The calendar's day tiles, under white day numbers.
constexpr uint32_t TILE_TOP = 0xFF3B4F6E;
constexpr uint32_t TILE_BOTTOM = 0xFF30425E;
// Refused days on the tiles.
constexpr uint32_t REFUSED_INK = 0xFFA3ADB8;
// The soft shadow under menus, darkest next to the menu.
constexpr uint32_t SHADOW[3] = { 0x48000000, 0x28000000, 0x10000000 };
// Text that marks what is chosen (a dialog's title, the selected tab, the
// shown day of a calendar, the selected node of a tree): a light sky blue,
// set apart from white, on the dark blues and slates below.
constexpr uint32_t SELECTION = 0xFFA8D1FF;
// The current row of a menu or tree, under white or the selection colour.
constexpr uint32_t CURRENT_ROW = 0xFF24548E;
// A new canvas is filled with this value. Because drawing overwrites and does not blend, painting
// with it also erases, which is how draw_body cuts away the corners.
constexpr uint32_t CLEAR = 0x00000000;

// The values are used as numbers: loops count from 0 and cast to STATE, and the same number
// indexes STATE_SUFFIXES. NORMAL has to stay first, because a picture with a single state is drawn
// by a loop that stops after 0.
enum STATE { NORMAL, OVER, CLICKED, DISABLED, NAVIGATED };
// Same order as STATE. The normal picture has no suffix, so button/button is the normal one and
// button/button_over the one under the pointer; for cut pictures the piece's name follows the
// state's.
const char* const STATE_SUFFIXES[5] = { "", "_over", "_clicked", "_disabled", "_navigated" };

// A control's pictures come one per state; a plain picture has only the
// normal one.
enum class PICTURES { ONE, PER_STATE };

// The result is the upper bound of the state loops: 1 visits NORMAL alone, 5 visits the whole
// STATE list. A new state needs this 5, the suffix table and the loops that count to 5 themselves
// changed together.
int picture_count(PICTURES pictures)
{
    return pictures == PICTURES::PER_STATE ? 5 : 1;
}

// A face, edge and mark colour for a control in a state.
struct LOOK {
    // The face runs from top on the first row to bottom on the last; equal values give a flat
    // face.
    uint32_t top;
    uint32_t bottom;
    uint32_t edge;
    // Colour for a sign drawn on the face. draw_body does not read it; the arrow buttons do.
    uint32_t mark;
    // In pixels, on all four sides. write_box also hands it to draw_band, so that a band starts
    // inside a thicker edge.
    int32_t edge_width;
};

// The pressed face turns the gradient round, darker at the top, so that it looks pushed in. The
// navigated state keeps the normal face and shows itself by an accent edge two pixels wide. NORMAL
// is served by the default case.
LOOK control_look(STATE state)
{
    switch (state) {
    case OVER: return { WHITE, 0xFFE3E7EC, ACCENT_LIGHT, INK, 1 };
    case CLICKED: return { 0xFFC9CED4, 0xFFDDE1E5, ACCENT_DARK, INK, 1 };
    case DISABLED: return { DISABLED_FACE, DISABLED_FACE, DISABLED_EDGE, DISABLED_INK, 1 };
    case NAVIGATED: return { FACE_TOP, FACE_BOTTOM, ACCENT, INK, 2 };
    default: return { FACE_TOP, FACE_BOTTOM, EDGE, INK, 1 };
    }
}

// Borrows edge, mark and edge width from control_look and flattens the face, so fields follow any
// change made to the controls' edges.
LOOK field_look(STATE state)
{
    LOOK look = control_look(state);
    look.top = state == DISABLED ? DISABLED_FACE : WHITE;
    look.bottom = look.top;
    return look;
}

// Derives all shades from one colour with mix, where 2, 5 means two fifths of the way to the
// second colour. For ACCENT under the pointer, red goes from 47 to 47 + 208 * 2 / 5 = 130, and the
// top becomes 0xFF82A8D2.
LOOK tinted_look(STATE state, uint32_t colour)
{
    switch (state) {
    case OVER: return { mix(colour, WHITE, 2, 5), colour, mix(colour, INK, 1, 3), WHITE, 1 };
    case CLICKED: return { mix(colour, INK, 1, 3), colour, mix(colour, INK, 1, 2), WHITE, 1 };
    case DISABLED: return { mix(colour, WHITE, 3, 4), mix(colour, WHITE, 3, 4), DISABLED_EDGE, DISABLED_FACE, 1 };
    case NAVIGATED: return { mix(colour, WHITE, 1, 5), colour, ACCENT_LIGHT, WHITE, 2 };
    default: return { mix(colour, WHITE, 1, 5), colour, mix(colour, INK, 1, 3), WHITE, 1 };
    }
}

// [SECTION] Canvas

struct CANVAS {
    // Size in pixels, with the origin at the top left. Pixels are addressed through width, so it
    // must not change after construction unless pixels is rebuilt to match.
    int32_t width = 0;
    int32_t height = 0;
    // Stored row by row: on a canvas 20 wide, the pixel at x 3, y 2 is entry 2 * 20 + 3 = 43. The
    // vector must hold width * height entries; code that assigns a ready-made vector has to
    // respect that.
    std::vector<uint32_t> pixels;

    CANVAS(int32_t w, int32_t h) : width(w), height(h), pixels(size_t(w) * size_t(h), CLEAR) { }
    // Points outside the canvas are dropped, so shapes may run over the sides; draw_check relies
    // on this. The colour replaces what was there, alpha included, so a half-transparent colour
    // does not let the earlier drawing show through.
    void set(int32_t x, int32_t y, uint32_t colour)
    {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[size_t(y) * size_t(width) + size_t(x)] = colour;
    }
    // Unlike set, this has no range check: the caller must keep x and y inside the canvas.
    uint32_t get(int32_t x, int32_t y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    // Clipped by set at the canvas sides. A width or height of zero or less draws nothing.
    void fill(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour)
    {
        for (int32_t j = y; j < y + h; ++j)
            for (int32_t i = x; i < x + w; ++i)
                set(i, j, colour);
    }
    // Copies a rectangle to a new canvas. It reads through get, so the rectangle must lie wholly
    // inside; for grid and strip this means the piece sizes may not add up to more than the
    // prototype's size.
    CANVAS cut(int32_t x, int32_t y, int32_t w, int32_t h) const
    {
        CANVAS piece(w, h);
        for (int32_t j = 0; j < h; ++j)
            for (int32_t i = 0; i < w; ++i)
                piece.set(i, j, get(x + i, y + j));
        return piece;
    }
};

// A rounded body: a vertical gradient inside an edge of the look's width;
// the corner pixels are left clear (radius 1) or softened (radius 2).
void draw_body(CANVAS& canvas, const LOOK& look, int32_t radius)
{
    // The body covers the whole canvas, and whatever was drawn before is overwritten. Bands, marks
    // and arrows therefore have to come after it.
    const int32_t w = canvas.width;
    const int32_t h = canvas.height;
    for (int32_t y = 0; y < h; ++y) {
        // The divisor h - 1 makes the last row reach the bottom colour exactly. With a single row
        // it would be zero, hence the separate case.
        const uint32_t face = h > 1 ? mix(look.top, look.bottom, y, h - 1) : look.top;
        for (int32_t x = 0; x < w; ++x) {
            const bool on_edge = x < look.edge_width || y < look.edge_width || x >= w - look.edge_width
                || y >= h - look.edge_width;
            canvas.set(x, y, on_edge ? look.edge : face);
        }
    }
    if (radius <= 0)
        return;
    // The four corners share one piece of code: cx and cy pick the corner, and dx and dy below
    // point from it towards the inside.
    const int32_t xs[2] = { 0, w - 1 };
    const int32_t ys[2] = { 0, h - 1 };
    for (int32_t cx : xs)
        for (int32_t cy : ys) {
            canvas.set(cx, cy, CLEAR);
            if (radius >= 2) {
                const int32_t dx = cx == 0 ? 1 : -1;
                const int32_t dy = cy == 0 ? 1 : -1;
                // At radius 2 the two edge pixels beside the corner keep the edge's colour at
                // about half opacity, and the pixel diagonally inside takes the full edge colour.
                // Without that last one the outline would have a gap at the corner once the corner
                // pixel is cleared.
                canvas.set(cx + dx, cy, (look.edge & 0x00FFFFFF) | 0x80000000);
                canvas.set(cx, cy + dy, (look.edge & 0x00FFFFFF) | 0x80000000);
                canvas.set(cx + dx, cy + dy, look.edge);
            }
        }
}

// Two strokes, each two pixels thick, sized from the width alone. At width 14 the short one goes
// down from x 3 to 6 and the long one climbs from x 7; its last step lands on x 14, outside the
// canvas, and set drops it.
void draw_check(CANVAS& canvas, uint32_t colour)
{
    const int32_t s = canvas.width;
    for (int32_t i = 0; i < s / 3; ++i) {
        canvas.set(s / 4 + i, s / 2 + i - 1, colour);
        canvas.set(s / 4 + i, s / 2 + i, colour);
    }
    for (int32_t i = 0; i <= s / 2; ++i) {
        canvas.set(s / 4 + s / 3 + i, s / 2 + s / 3 - 2 - i, colour);
        canvas.set(s / 4 + s / 3 + i, s / 2 + s / 3 - 1 - i, colour);
    }
}

// Two rows at mid height. At width 14 it starts at x 3 and is 14 - 7 = 7 pixels long.
void draw_dash(CANVAS& canvas, uint32_t colour)
{
    canvas.fill(canvas.width / 4, canvas.height / 2 - 1, canvas.width - canvas.width / 2, 2, colour);
}

// Works in doubled coordinates, because the centre of an even-sized canvas lies between two pixels
// and could not be held in whole numbers. The radius is doubled as well. A ring keeps the pixels
// whose doubled distance is between r - 3 and r, a band about one and a half pixels wide.
void draw_disc(CANVAS& canvas, int32_t radius_times_two, uint32_t colour, bool ring)
{
    const int32_t cx2 = canvas.width - 1;
    const int32_t cy2 = canvas.height - 1;
    for (int32_t y = 0; y < canvas.height; ++y)
        for (int32_t x = 0; x < canvas.width; ++x) {
            const int32_t dx = 2 * x - cx2;
            const int32_t dy = 2 * y - cy2;
            const int32_t d = dx * dx + dy * dy;
            const int32_t r = radius_times_two;
            if (ring ? (d <= r * r && d >= (r - 3) * (r - 3)) : d <= r * r)
                canvas.set(x, y, colour);
        }
}

// A filled triangle pointing in a direction: 0 up, 1 down, 2 left, 3 right.
void draw_arrow(CANVAS& canvas, int32_t direction, uint32_t colour)
{
    // Row k, counted from the tip, is 2k + 1 pixels wide. On a 10 by 10 canvas half is 3, so an
    // upward arrow has its tip at x 5, y 4 and its base on y 7 from x 2 to 8.
    const int32_t size = std::min(canvas.width, canvas.height);
    const int32_t half = size / 3;
    const int32_t cx = canvas.width / 2;
    const int32_t cy = canvas.height / 2;
    for (int32_t k = 0; k <= half; ++k) {
        for (int32_t t = -k; t <= k; ++t) {
            // Shifted by half / 2 so that the triangle sits around the centre and does not start
            // there. The four cases reuse the same offset, mirrored or with x and y exchanged.
            const int32_t along = k - half / 2;
            switch (direction) {
            case 0: canvas.set(cx + t, cy + along, colour); break;
            case 1: canvas.set(cx + t, cy - along, colour); break;
            case 2: canvas.set(cx + along, cy + t, colour); break;
            default: canvas.set(cx - along, cy + t, colour); break;
            }
        }
    }
}

// [SECTION] PNG files

bool write_png(const std::filesystem::path& path, const CANVAS& canvas, std::string& error)
{
    // Existing folders are not an error here, so a picture can ask for its folder without knowing
    // whether an earlier one made it.
    std::filesystem::create_directories(path.parent_path());
    FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file) {
        error = "cannot write " + path.string();
        return false;
    }
    // With no error handlers given, libpng uses its own, which report a failure by jumping to the
    // point set with setjmp.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // setjmp gives 0 when first called. If a later libpng call fails, control comes back to this
    // line with another value, so this one block cleans up after failed creation and after failed
    // writing alike. The order of the tests matters: png_jmpbuf needs a valid png.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        error = "libpng failed on " + path.string();
        return false;
    }
    png_init_io(png, file);
    // 9 is the strongest zlib level: slower to write, smaller on disk, with the same pixels.
    png_set_compression_level(png, 9);
    // Eight bits for each of four channels, which fits the row buffer of four bytes per pixel
    // filled below.
    png_set_IHDR(png, info, png_uint_32(canvas.width), png_uint_32(canvas.height), 8, PNG_COLOR_TYPE_RGBA,
        PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(size_t(canvas.width) * 4);
    for (int32_t y = 0; y < canvas.height; ++y) {
        for (int32_t x = 0; x < canvas.width; ++x) {
            const uint32_t p = canvas.get(x, y);
            // PNG wants red, green, blue, alpha in this order, while a pixel here has alpha on
            // top: 0xFF2F6FB5 goes out as 2F, 6F, B5, FF. Shifting, not copying memory, keeps this
            // right on any byte order.
            row[size_t(x) * 4 + 0] = uint8_t(p >> 16);
            row[size_t(x) * 4 + 1] = uint8_t(p >> 8);
            row[size_t(x) * 4 + 2] = uint8_t(p);
            row[size_t(x) * 4 + 3] = uint8_t(p >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

// [SECTION] The skin's writer

class SKIN_WRITER {
public:
    // Keeps a reference to the caller's list, which must outlive the writer. Names are appended;
    // whatever the list held before stays.
    SKIN_WRITER(std::filesystem::path data, std::vector<std::string>& written) : data(std::move(data)), written(written)
    {
    }

    // The path is relative to the data folder and comes without its extension. The name joins the
    // list only after the file has been written, so the list holds no failed pictures.
    bool picture(const std::string& relative, const CANVAS& canvas)
    {
        const std::string name = relative + ".png";
        if (!write_png(data / name, canvas, error))
            return false;
        written.push_back(name);
        return true;
    }
    // For pictures that belong to the skin. Pointers and the grass texture lie outside this folder
    // and go through picture directly.
    bool skin_picture(const std::string& name, const CANVAS& canvas)
    {
        return picture("skins/metallic2006/graphics/" + name, canvas);
    }
    // Here, unlike in picture, the caller gives the extension. An existing file is replaced.
    bool text(const std::string& relative, const std::string& contents)
    {
        const std::filesystem::path path = data / relative;
        std::filesystem::create_directories(path.parent_path());
        // Binary mode stops Windows from turning each line feed into two characters, so the files
        // are the same on every platform.
        std::ofstream out(path, std::ios::binary);
        out << contents;
        // Closed before the test, because buffered text may reach the disk only now and a failure
        // would otherwise go unseen.
        out.close();
        if (!out) {
            error = "cannot write " + path.string();
            return false;
        }
        written.push_back(relative);
        return true;
    }

    // Pieces of a grid: the prototype cut at the given column and row
    // widths, written as name_top_left ... name_bottom_right.
    bool grid(const std::string& name, const CANVAS& prototype, const int32_t columns[3], const int32_t rows[3])
    {
        // Added after the name, which already holds the state: button/button_over gives
        // button/button_over_top_left and eight more.
        static const char* const ROWS[3] = { "_top", "_middle", "_bottom" };
        static const char* const COLUMNS[3] = { "_left", "_middle", "_right" };
        int32_t y = 0;
        for (int r = 0; r < 3; ++r) {
            // Starts again at the left for each row, while y carries on. The widths and heights
            // must be the ones the prototype was built from, or the cuts miss the corners.
            int32_t x = 0;
            for (int c = 0; c < 3; ++c) {
                if (!skin_picture(name + ROWS[r] + COLUMNS[c], prototype.cut(x, y, columns[c], rows[r])))
                    return false;
                x += columns[c];
            }
            y += rows[r];
        }
        return true;
    }
    // Cuts along one direction and keeps the full size in the other: three columns of full height
    // for ACROSS, three rows of full width for DOWN. The direction also decides the suffixes.
    bool strip(const std::string& name, const CANVAS& prototype, STRIP direction, const int32_t parts[3])
    {
        static const char* const ACROSS[3] = { "_left", "_middle", "_right" };
        static const char* const DOWN[3] = { "_top", "_middle", "_bottom" };
        const bool horizontal = direction == STRIP::ACROSS;
        int32_t at = 0;
        for (int k = 0; k < 3; ++k) {
            const CANVAS piece = horizontal ? prototype.cut(at, 0, parts[k], prototype.height)
                                            : prototype.cut(0, at, prototype.width, parts[k]);
            if (!skin_picture(name + (horizontal ? ACROSS[k] : DOWN[k]), piece))
                return false;
            at += parts[k];
        }
        return true;
    }

    // Public so that make_default_skin can pass the text on to its caller once a stage has
    // returned false.
    std::string error;

private:
    std::filesystem::path data;
    std::vector<std::string>& written;
};

using SHAPE = std::function<CANVAS(STATE)>;

// A band across the top of a box, under its title: `top` fading to
// `bottom` over `height` rows, inside the edge.
struct BAND {
    // Counted from the top of the canvas, edge included. With height 20 and an edge of 1 the band
    // colours rows 1 to 19. Zero means no band.
    int32_t height = 0;
    uint32_t top = 0;
    uint32_t bottom = 0;
};
constexpr BAND NO_BAND {};
constexpr BAND TITLE_BAND { 20, TITLE_TOP, TITLE_BOTTOM };
constexpr BAND HEADER_BAND { 20, HEADER_TOP, HEADER_BOTTOM };

// The edge is left untouched, so draw_body must run first and the band goes over its face. With
// height 20 and edge 1 the divisor is 18, and row 19 reaches the bottom colour exactly. The lower
// limit of 1 avoids a division by zero when the band is a single row.
void draw_band(CANVAS& canvas, const BAND& band, int32_t edge)
{
    for (int32_t y = edge; y < band.height; ++y)
        for (int32_t x = edge; x < canvas.width - edge; ++x)
            canvas.set(x, y, mix(band.top, band.bottom, y - edge, std::max(band.height - edge - 1, 1)));
}

// A box: nine pieces from a body of the given corner sizes; a band makes
// the top row of pieces as tall as the band.
bool write_box(SKIN_WRITER& writer, const std::string& name, PICTURES pictures, int32_t corner, const BAND& band,
    const std::function<LOOK(STATE)>& look)
{
    // The middle column and row are 4 pixels. A corner of 6 without a band gives a 16 by 16 body;
    // with a band of 20 it is 16 wide and 20 + 4 + 6 = 30 high, so that the band lies wholly in
    // the top pieces.
    const int32_t columns[3] = { corner, 4, corner };
    const int32_t rows[3] = { band.height > 0 ? band.height : corner, 4, corner };
    for (int s = 0; s < picture_count(pictures); ++s) {
        CANVAS body(columns[0] + columns[1] + columns[2], rows[0] + rows[1] + rows[2]);
        // Asked once per state. A box with only one picture is asked for NORMAL alone, so its look
        // function may ignore the argument.
        const LOOK state_look = look(STATE(s));
        draw_body(body, state_look, 2);
        if (band.height > 0)
            draw_band(body, band, state_look.edge_width);
        if (!writer.grid(name + STATE_SUFFIXES[s], body, columns, rows))
            return false;
    }
    return true;
}

// The box of the pop-up menus: a white body in a dark edge with a soft
// shadow to the right and below, cut so that the shadow lies in the right
// and bottom pieces.
CANVAS menu_box_body(int32_t width, int32_t height)
{
    // Three pixels smaller each way, to leave room for the shadow. For 15 by 15 the white body
    // takes 12 by 12 at the top left, and the shadow takes columns and rows 12 to 14.
    CANVAS body(width - 3, height - 3);
    draw_body(body, LOOK { WHITE, WHITE, DARK_EDGE, INK, 1 }, 1);
    CANVAS out(width, height);
    for (int32_t y = 0; y < body.height; ++y)
        for (int32_t x = 0; x < body.width; ++x)
            out.set(x, y, body.get(x, y));
    // The shadow starts 3 pixels down and 3 pixels in, so that it seems to fall from the menu.
    // Step k draws one column and one row that meet at the outer corner, each step fainter than
    // the one before.
    for (int32_t k = 0; k < 3; ++k) {
        for (int32_t y = 3; y <= body.height + k; ++y)
            out.set(body.width + k, y, SHADOW[k]);
        for (int32_t x = 3; x <= body.width + k; ++x)
            out.set(x, body.height + k, SHADOW[k]);
    }
    return out;
}

// The draw function takes width, then height. The length lies across or down according to the
// direction, so the two sizes change places. Thickness 22 with ends of 14 gives a 32 by 22 picture
// across; thickness 14 with ends of 4 gives a 14 by 12 one down.
bool write_strip(SKIN_WRITER& writer, const std::string& name, PICTURES pictures, STRIP direction,
    int32_t thickness, int32_t end, const std::function<CANVAS(STATE, int32_t, int32_t)>& draw)
{
    // Rounded corners and edges must fit in the end parts; the 4 pixels between them should look
    // the same along the length, as they are cut out on their own as the middle.
    const int32_t parts[3] = { end, 4, end };
    const int32_t length = end * 2 + 4;
    for (int s = 0; s < picture_count(pictures); ++s) {
        const CANVAS body
            = direction == STRIP::ACROSS ? draw(STATE(s), length, thickness) : draw(STATE(s), thickness, length);
        if (!writer.strip(name + STATE_SUFFIXES[s], body, direction, parts))
            return false;
    }
    return true;
}

// Saves each state uncut under the name and the state's suffix, stopping at the first that fails.
bool write_single(SKIN_WRITER& writer, const std::string& name, PICTURES pictures, const SHAPE& draw)
{
    for (int s = 0; s < picture_count(pictures); ++s)
        if (!writer.skin_picture(name + STATE_SUFFIXES[s], draw(STATE(s))))
            return false;
    return true;
}

// Shorthand for a fresh canvas with nothing but a body, used directly as a picture or as the
// ground for a mark.
CANVAS plain_body(const LOOK& look, int32_t w, int32_t h, int32_t radius)
{
    CANVAS canvas(w, h);
    draw_body(canvas, look, radius);
    return canvas;
}

// A grey bevel the tinted frames colour: light at the top and left, dark at
// the bottom and right, mid grey inside.
// A grey bevelled frame the tinted frames colour: mid grey is the box's own
// colour, a light line its lit sides (top and left, or bottom and right when
// indented) and a dark line its shaded ones, on the outside of the band, and
// the other way round on its inside, as a raised (or sunken) picture frame.
// Only the band is read; the middle is left clear, as the frame it draws.
CANVAS border_template(int32_t size, int32_t band, bool indented)
{
    CANVAS canvas(size, size);
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) {
            // Distance to the nearest side: 0 on the outermost ring, growing inwards. Pixels at
            // band or further in are left clear.
            const int32_t from_edge = std::min(std::min(x, y), std::min(size - 1 - x, size - 1 - y));
            if (from_edge >= band)
                continue;
            // The falling-left diagonal splits the frame: above and left of it is lit, below and
            // right is shaded. Pixels on the diagonal itself count as shaded when raised. Indented
            // turns the whole test round.
            const bool lit = (x < size - 1 - y) == !indented;
            uint32_t grey = 0x80;
            // The order of the tests matters for narrow bands. With a band of 2, ring 1 is both
            // the second and the innermost ring; band > 2 sends it on to the last case, where
            // light and dark are exchanged. Rings that match no case stay mid grey.
            if (from_edge == 0)
                grey = lit ? 0xE0 : 0x38;
            else if (from_edge == 1 && band > 2)
                grey = lit ? 0xB0 : 0x58;
            else if (from_edge == band - 1)
                grey = lit ? 0x58 : 0xB0;
            canvas.set(x, y, 0xFF000000 | grey << 16 | grey << 8 | grey);
        }
    return canvas;
}

// [SECTION] Mouse pointers
//
// 32 x 32 with alpha. The system takes the first opaque pixel in reading
// order as the hot spot, so each shape starts where it points.

void draw_arrow_pointer(CANVAS& canvas, uint32_t fill)
{
    // Row y is y * 10 / 16 + 1 pixels wide: one pixel on row 0, eleven on row 16. The left side
    // stays upright at x 0, so the first opaque pixel is the tip at 0, 0.
    for (int32_t y = 0; y < 17; ++y) {
        const int32_t width = y * 10 / 16 + 1;
        for (int32_t x = 0; x < width; ++x) {
            const bool edge = x == 0 || x == width - 1 || y == 16;
            canvas.set(x, y, edge ? INK : fill);
        }
    }
    // The tail.
    for (int32_t y = 11; y < 22; ++y)
        for (int32_t x = 4 + (y - 11) / 3; x < 7 + (y - 11) / 3; ++x)
            canvas.set(x, y, (x == 4 + (y - 11) / 3 || x == 6 + (y - 11) / 3 || y == 21) ? INK : fill);
}

void draw_cross_pointer(CANVAS& canvas, uint32_t fill)
{
    // Four arrow heads around the centre at 15, 15, drawn mirrored in one pass. The upper tip at
    // 15, 0 comes first in reading order, which puts the hot spot there and not at the centre.
    for (int32_t k = 0; k < 7; ++k)
        for (int32_t t = -k; t <= k; ++t) {
            canvas.set(15 + t, k, INK);
            canvas.set(15 + t, 30 - k, INK);
            canvas.set(k, 15 + t, INK);
            canvas.set(30 - k, 15 + t, INK);
        }
    // Dark bars 5 pixels wide, then lighter ones 3 wide over them, leaving a dark outline of one
    // pixel on either side. Exchanging the order would hide the fill under the ink.
    canvas.fill(13, 6, 5, 19, INK);
    canvas.fill(6, 13, 19, 5, INK);
    canvas.fill(14, 4, 3, 23, fill);
    canvas.fill(4, 14, 23, 3, fill);
}

void draw_beam_pointer(CANVAS& canvas, uint32_t fill)
{
    // Dark caps and stem first, light lines inside them after. The light stem covers rows 2 to 27
    // and joins the light rows 1 and 28 of the caps. The first opaque pixel is the left end of the
    // upper cap, at 10, 0.
    canvas.fill(10, 0, 11, 3, INK);
    canvas.fill(10, 27, 11, 3, INK);
    canvas.fill(14, 2, 3, 26, INK);
    canvas.fill(11, 1, 9, 1, fill);
    canvas.fill(11, 28, 9, 1, fill);
    canvas.fill(15, 2, 1, 26, fill);
}

bool write_pointers(SKIN_WRITER& writer)
{
    // Each pointer gets a clear 32 by 32 canvas and is saved outside the skin's own folder,
    // through picture.
    const auto pointer = [&writer](const char* name, const std::function<void(CANVAS&)>& draw) {
        CANVAS canvas(32, 32);
        draw(canvas);
        return writer.picture(std::string("graphics/cursors/") + name, canvas);
    };
    // The chain stops at the first pointer that cannot be written. Shapes are shared between
    // pointers and told apart by their fill colour.
    return pointer("system", [](CANVAS& c) { draw_arrow_pointer(c, WHITE); })
        && pointer("clickable", [](CANVAS& c) { draw_arrow_pointer(c, ACCENT_LIGHT); })
        && pointer("clicked", [](CANVAS& c) { draw_arrow_pointer(c, ACCENT_DARK); })
        && pointer("draggable", [](CANVAS& c) { draw_cross_pointer(c, WHITE); })
        && pointer("dragging", [](CANVAS& c) { draw_cross_pointer(c, ACCENT_LIGHT); })
        && pointer("editable", [](CANVAS& c) { draw_beam_pointer(c, WHITE); })
        && pointer("editing", [](CANVAS& c) { draw_beam_pointer(c, ACCENT_LIGHT); })
        && pointer("busy", [](CANVAS& c) {
               // The arrow keeps its tip at 0, 0, so adding the hourglass does not move the hot
               // spot.
               draw_arrow_pointer(c, WHITE);
               // An hourglass beside the arrow.
               for (int32_t y = 0; y < 12; ++y) {
                   // The half width shrinks from 5 to 0 over the upper six rows and grows back
                   // over the lower six. Drawn rows are 2 * half + 2 wide: 12 pixels at both ends,
                   // 2 at the waist.
                   const int32_t half = y < 6 ? 5 - y : y - 6;
                   c.fill(20 - half, 14 + y, 2 * half + 2, 1, y == 0 || y == 11 ? INK : ACCENT);
               }
           });
}

bool write_pictures(SKIN_WRITER& writer)
{
    // A flat sheet with the edges of a control. Only the collapsable box asks for all its states;
    // the others that use it ask for the normal one.
    const auto paper = [](STATE state) {
        LOOK look = control_look(state);
        look.top = state == DISABLED ? DISABLED_FACE : PAPER;
        look.bottom = look.top;
        if (state == NORMAL)
            look.edge = EDGE;
        return look;
    };
    const auto subsection = [](STATE state) {
        LOOK look = control_look(state);
        look.top = 0xFFEEF0F3;
        look.bottom = look.top;
        return look;
    };
    const auto hint = [](STATE) { return LOOK { 0xFFFFFFF4, 0xFFF5F4E6, DARK_EDGE, INK, 1 }; };
    // The calendar's day tiles: dark, so that white day numbers read.
    const auto tile = [](STATE state) {
        // White numbers stand on these tiles, so the face stays dark in the states in use. The
        // disabled tile is light and carries the grey disabled mark colour.
        switch (state) {
        case OVER: return LOOK { 0xFF42577A, 0xFF384C6C, ACCENT_LIGHT, WHITE, 1 };
        case CLICKED: return LOOK { ACCENT_DARK, mix(ACCENT_DARK, INK, 1, 3), INK, WHITE, 1 };
        case DISABLED: return LOOK { DISABLED_FACE, DISABLED_FACE, DISABLED_EDGE, DISABLED_INK, 1 };
        case NAVIGATED: return LOOK { TILE_TOP, TILE_BOTTOM, ACCENT_LIGHT, WHITE, 2 };
        default: return LOOK { TILE_TOP, TILE_BOTTOM, mix(TILE_BOTTOM, INK, 1, 2), WHITE, 1 };
        }
    };
    // The overlay of titled boxes runs round the box except under the
    // title: a faint light line just inside the edge, over the paper.
    const auto overlay = [](STATE) { return LOOK { CLEAR, CLEAR, CLEAR, INK, 1 }; };
    // Each call relies on the one before having succeeded; && skips the rest after a failure. The
    // number after the picture count is the corner size. The two showing boxes pass a function
    // that returns the CLICKED look whatever it is asked, so their only picture is a pressed one.
    bool ok = write_box(writer, "boxes/plain/paper", PICTURES::ONE, 6, NO_BAND, paper)
        && write_box(writer, "boxes/dialog/paper", PICTURES::ONE, 6, TITLE_BAND,
            [](STATE) { return LOOK { PAPER, 0xFFEDEFF2, DARK_EDGE, INK, 1 }; })
        && write_box(writer, "boxes/bordered/paper", PICTURES::ONE, 6, NO_BAND, paper)
        && write_box(writer, "boxes/subsection/paper", PICTURES::ONE, 6, HEADER_BAND, subsection)
        && write_box(writer, "boxes/collapsable/paper", PICTURES::PER_STATE, 6, HEADER_BAND, paper)
        && write_box(writer, "boxes/titled/paper", PICTURES::ONE, 6, TITLE_BAND, paper)
        && write_box(writer, "hints/hint", PICTURES::ONE, 4, NO_BAND, hint)
        && write_box(writer, "button/button", PICTURES::PER_STATE, 5, NO_BAND, control_look)
        && write_box(writer, "button/text/button", PICTURES::PER_STATE, 4, NO_BAND, tile)
        && write_box(writer, "edit_box/frame", PICTURES::PER_STATE, 4, NO_BAND, field_look)
        && write_box(writer, "edit_box/multi", PICTURES::PER_STATE, 4, NO_BAND, field_look)
        && write_box(writer, "ticker/frame", PICTURES::PER_STATE, 4, NO_BAND, field_look)
        && write_box(writer, "menu/showing", PICTURES::ONE, 4, NO_BAND, [](STATE) { return control_look(CLICKED); })
        && write_box(writer, "selection/showing", PICTURES::ONE, 4, NO_BAND,
            [](STATE) { return control_look(CLICKED); });
    if (!ok)
        return false;
    {
        // A body in wholly clear colours leaves the canvas clear, and only the faint white lines
        // on rows and columns 1 and 14 show. Those at the top and left are stronger, with alpha
        // 0x50 against 0x28.
        CANVAS frame(16, 16);
        draw_body(frame, overlay(NORMAL), 0);
        for (int32_t i = 1; i < 15; ++i) {
            frame.set(i, 1, 0x50FFFFFF);
            frame.set(1, i, 0x50FFFFFF);
            frame.set(i, 14, 0x28FFFFFF);
            frame.set(14, i, 0x28FFFFFF);
        }
        // One array serves columns and rows, as the overlay is square: 6 + 4 + 6 = 16.
        const int32_t pieces[3] = { 6, 4, 6 };
        if (!writer.grid("boxes/titled/overlay", frame, pieces, pieces))
            return false;
        // The last part is 7 because it holds a 4 pixel corner and the 3 pixels of shadow.
        const int32_t menu_columns[3] = { 4, 4, 7 };
        const int32_t menu_rows[3] = { 4, 4, 7 };
        if (!writer.grid("menu/box", menu_box_body(15, 15), menu_columns, menu_rows))
            return false;
    }
    // The controller-style action menu: a title band, rows, and a footer
    // band for the coloured buttons' legends.
    {
        // A menu out of use (the column that has not the focus) is drawn
        // in its disabled look: a grey band under its grey title.
        constexpr int32_t FOOTER = 34;
        // Two states are written, under the plain name and under _disabled.
        for (const STATE state : { NORMAL, DISABLED }) {
            const bool in_use = state != DISABLED;
            // Height is 28 for the title band, 4 for the middle and 34 for the footer, 66 in all.
            // These numbers return in the row sizes below and, raised by 4, as the 32 and 38 in
            // the description of this box.
            CANVAS box(20, 28 + 4 + FOOTER);
            draw_body(box, LOOK { in_use ? WHITE : PAPER, in_use ? WHITE : PAPER, in_use ? DARK_EDGE : EDGE, INK, 1 },
                2);
            draw_band(box, in_use ? BAND { 28, TITLE_TOP, TITLE_BOTTOM } : BAND { 28, HEADER_TOP, HEADER_BOTTOM }, 1);
            // The footer covers rows 32 to 64. Its first row is a dividing line, and the outermost
            // rows and columns are left alone to keep the box's edge.
            for (int32_t y = box.height - FOOTER; y < box.height - 1; ++y)
                for (int32_t x = 1; x < box.width - 1; ++x)
                    box.set(x, y, y == box.height - FOOTER ? EDGE : 0xFFEEF1F4);
            const int32_t columns[3] = { 8, 4, 8 };
            const int32_t rows[3] = { 28, 4, FOOTER };
            if (!writer.grid(std::string("menu/action/box") + STATE_SUFFIXES[state], box, columns, rows))
                return false;
        }
    }

    // Strips across.
    // The pop-up buttons draw their own arrow ("draw_arrow" in the
    // pictures' settings), so the face holds none.
    const auto popup = [](STATE state, int32_t w, int32_t h) { return plain_body(control_look(state), w, h, 2); };
    // Returns a drawing function with the signature write_strip wants. The colours are captured by
    // value because that function is used after this call has returned. The line is drawn second,
    // over the bottom row of the face.
    const auto row = [](uint32_t colour, uint32_t line) {
        return [colour, line](STATE, int32_t w, int32_t h) {
            CANVAS canvas(w, h);
            canvas.fill(0, 0, w, h, colour);
            canvas.fill(0, h - 1, w, 1, line);
            return canvas;
        };
    };
    // A row of a menu: white (or the alternate tint) under dark text, the
    // accent under white text while it is the current row.
    const auto item_colour = [](STATE state, bool alternate) {
        switch (state) {
        case OVER:
        case NAVIGATED: return CURRENT_ROW;
        case CLICKED: return ACCENT_DARK;
        case DISABLED: return DISABLED_FACE;
        default: return alternate ? 0xFFF3F5F7 : WHITE;
        }
    };
    // Flat, without edge or corners, so that rows placed one above another join without a seam.
    // item_colour is captured as a copy, for the returned function to keep.
    const auto item = [item_colour](bool alternate) {
        return [item_colour, alternate](STATE state, int32_t w, int32_t h) {
            CANVAS canvas(w, h);
            canvas.fill(0, 0, w, h, item_colour(state, alternate));
            return canvas;
        };
    };
    const auto tinted = [](uint32_t colour) {
        return [colour](STATE state, int32_t w, int32_t h) { return plain_body(tinted_look(state, colour), w, h, 2); };
    };
    // Darker at the top than at the bottom, the reverse of a raised control, so that it looks
    // hollow. The edge still follows the state.
    const auto trough = [](STATE state, int32_t w, int32_t h) {
        LOOK look = field_look(state);
        look.top = 0xFFE2E5E9;
        look.bottom = 0xFFF0F2F4;
        return plain_body(look, w, h, 1);
    };
    // Colour 0 is a signal for the plain grey control look, not a tint. Real tints carry an opaque
    // alpha and cannot be mistaken for it.
    const auto thumb = [](uint32_t colour) {
        return [colour](STATE state, int32_t w, int32_t h) {
            return plain_body(colour == 0 ? control_look(state) : tinted_look(state, colour), w, h, 2);
        };
    };
    // The two numbers in a call are thickness and end size. Scrollbar bodies and thumbs share 14,
    // which is also the size of the bars' arrow buttons; the slider bodies are thinner, at 6 with
    // ends of 3.
    ok = write_strip(writer, "menu/button", PICTURES::PER_STATE, STRIP::ACROSS, 22, 14, popup)
        && write_strip(writer, "selection/button", PICTURES::PER_STATE, STRIP::ACROSS, 22, 14, popup)
        && write_strip(writer, "progress/empty", PICTURES::ONE, STRIP::ACROSS, 14, 4, trough)
        && write_strip(writer, "progress/full", PICTURES::ONE, STRIP::ACROSS, 14, 4, tinted(ACCENT))
        && write_strip(writer, "table/row", PICTURES::ONE, STRIP::ACROSS, 20, 2, row(WHITE, 0xFFE1E4E8))
        && write_strip(writer, "table/stripe", PICTURES::ONE, STRIP::ACROSS, 20, 2, row(0xFFF3F5F7, 0xFFE1E4E8))
        && write_strip(writer, "table/row_hilight", PICTURES::ONE, STRIP::ACROSS, 20, 2, row(0xFFD6E4F3, 0xFFB9CDE4))
        && write_strip(writer, "table/row_navigated", PICTURES::ONE, STRIP::ACROSS, 20, 2,
            row(0xFFE6EEF8, ACCENT_LIGHT))
        && write_strip(writer, "menu/action/item", PICTURES::PER_STATE, STRIP::ACROSS, 20, 4, item(/*alternate=*/false))
        && write_strip(writer, "tree_menu/item", PICTURES::PER_STATE, STRIP::ACROSS, 18, 4, item(/*alternate=*/false))
        && write_strip(writer, "tree_menu/item_alt", PICTURES::PER_STATE, STRIP::ACROSS, 18, 4,
            item(/*alternate=*/true))
        && write_strip(writer, "scrollbar/horizontal/body", PICTURES::ONE, STRIP::ACROSS, 14, 4, trough)
        && write_strip(writer, "scrollbar/horizontal/thumb", PICTURES::PER_STATE, STRIP::ACROSS, 14, 4, thumb(0))
        && write_strip(writer, "scrollbar/horizontal/blue/body", PICTURES::ONE, STRIP::ACROSS, 14, 4, trough)
        && write_strip(writer, "scrollbar/horizontal/blue/thumb", PICTURES::PER_STATE, STRIP::ACROSS, 14, 4,
            thumb(ACCENT))
        && write_strip(writer, "slider/horizontal/body", PICTURES::ONE, STRIP::ACROSS, 6, 3, trough)
        && write_strip(writer, "scrollbar/vertical/body", PICTURES::ONE, STRIP::DOWN, 14, 4, trough)
        && write_strip(writer, "scrollbar/vertical/thumb", PICTURES::PER_STATE, STRIP::DOWN, 14, 4, thumb(0))
        && write_strip(writer, "scrollbar/vertical/blue/body", PICTURES::ONE, STRIP::DOWN, 14, 4, trough)
        && write_strip(writer, "scrollbar/vertical/blue/thumb", PICTURES::PER_STATE, STRIP::DOWN, 14, 4, thumb(ACCENT))
        && write_strip(writer, "slider/vertical/body", PICTURES::ONE, STRIP::DOWN, 6, 3, trough);
    if (!ok)
        return false;
    // The rows of the pop-up menus reach across the whole menu, over its
    // box: their ends carry the box's edge and, on the right, its shadow.
    for (const bool alternate : { false, true })
        for (int state = 0; state < 5; ++state) {
            // 15 pixels wide like the prototype of the menu's box, so edge and shadow fall on the
            // same columns: edge at x 0 and 11, shadow at 12 to 14. If one of them moves, rows and
            // box no longer line up.
            CANVAS row(4 + 4 + 7, 20);
            // The colour goes over the full width first; the edge and shadow columns then replace
            // it at the ends. The shadow colours are partly transparent and stay so, since nothing
            // is blended here.
            row.fill(0, 0, row.width, row.height, item_colour(STATE(state), alternate));
            row.fill(0, 0, 1, row.height, DARK_EDGE);
            row.fill(row.width - 4, 0, 1, row.height, DARK_EDGE);
            for (int32_t k = 0; k < 3; ++k)
                row.fill(row.width - 3 + k, 0, 1, row.height, SHADOW[k]);
            const int32_t parts[3] = { 4, 4, 7 };
            if (!writer.strip(std::string(alternate ? "menu/item_alt" : "menu/item") + STATE_SUFFIXES[state], row,
                    STRIP::ACROSS, parts))
                return false;
        }
    // The line under a row and the separator row run across the menu too,
    // with the box's edges and shadow at their ends.
    for (const auto& [name, height] : { std::pair { "menu/line", 1 }, std::pair { "menu/separator", 5 } }) {
        CANVAS across(4 + 4 + 7, height);
        across.fill(0, 0, across.width, height, WHITE);
        // height / 2 gives row 0 for the one-pixel line and row 2, the middle, for the separator
        // of 5. The line runs from x 1 to 10, between the two edge columns.
        across.fill(1, height / 2, across.width - 5, 1, std::string(name) == "menu/line" ? 0xFFE1E4E8 : 0xFFC8CDD3);
        across.fill(0, 0, 1, height, DARK_EDGE);
        across.fill(across.width - 4, 0, 1, height, DARK_EDGE);
        for (int32_t k = 0; k < 3; ++k)
            across.fill(across.width - 3 + k, 0, 1, height, SHADOW[k]);
        const int32_t parts[3] = { 4, 4, 7 };
        if (!writer.strip(name, across, STRIP::ACROSS, parts))
            return false;
        // An action menu's rows stand inside its box, and a tree's rows
        // have no box: plain lines.
        CANVAS plain(12, height);
        // Nothing else is painted, so the rest of this picture stays clear and what lies behind it
        // shows through.
        plain.fill(0, height / 2, plain.width, 1, std::string(name) == "menu/line" ? 0xFFE1E4E8 : 0xFFC8CDD3);
        const int32_t plain_parts[3] = { 4, 4, 4 };
        const char* const kind = std::string(name) == "menu/line" ? "line" : "separator";
        if (!writer.strip(std::string("menu/action/") + kind, plain, STRIP::ACROSS, plain_parts)
            || !writer.strip(std::string("tree_menu/") + kind, plain, STRIP::ACROSS, plain_parts))
            return false;
    }
    static const std::pair<const char*, uint32_t> BUTTONS[] = { { "green", 0xFF3F7D5A }, { "red", 0xFFA8413B },
        { "blue", ACCENT }, { "yellow", 0xFFB8902E } };
    // The colour name becomes the last part of the picture's name, and tinted derives the five
    // states from the colour beside it.
    for (const auto& [colour_name, colour] : BUTTONS)
        if (!write_strip(writer, std::string("menu/action/button/") + colour_name, PICTURES::PER_STATE, STRIP::ACROSS,
            22, 5, tinted(colour)))
            return false;
    // The tabs of a tab strip: slanted sides, light under the dark text,
    // the selected one in the title band's blue under the selection colour.
    // "above" tabs stand on their content's top edge, "below" ones hang
    // from its bottom edge.
    for (const bool above : { false, true })
        for (const bool selected : { false, true })
            for (int state = 0; state < 5; ++state) {
                LOOK look = control_look(STATE(state));
                // Replaces every colour the loop below reads, so a selected tab looks the same in
                // all states except disabled. The edge is one pixel wide throughout, whatever
                // edge_width says.
                if (selected && state != DISABLED) {
                    look.top = TITLE_TOP;
                    look.bottom = TITLE_BOTTOM;
                    look.edge = ACCENT_DARK;
                }
                CANVAS tab(8 + 4 + 8, 24);
                for (int32_t y = 0; y < tab.height; ++y) {
                    // Rows narrow towards the open side.
                    const int32_t from_open = above ? y : tab.height - 1 - y;
                    // The inset is 6 on the first three rows from the open side, then one less
                    // every three rows, and 0 from the 19th on. It stays below the end width of 8,
                    // so the slant lies wholly in the end pieces and the middle piece has straight
                    // sides.
                    const int32_t inset = std::max(0, 6 - from_open / 3);
                    const uint32_t face = mix(look.top, look.bottom, y, tab.height - 1);
                    for (int32_t x = inset; x < tab.width - inset; ++x) {
                        // The sides and the open end get an edge. The end next to the content gets
                        // none, so nothing is drawn between tab and content.
                        const bool edge = x == inset || x == tab.width - 1 - inset
                            || (above ? y == 0 : y == tab.height - 1);
                        tab.set(x, y, edge ? look.edge : face);
                    }
                }
                const int32_t parts[3] = { 8, 4, 8 };
                const std::string name = std::string("tabs/") + (above ? "above" : "below")
                    + (selected ? "_selected" : "") + STATE_SUFFIXES[state];
                if (!writer.strip(name, tab, STRIP::ACROSS, parts))
                    return false;
            }
    static const std::pair<const char*, uint32_t> HEADINGS[] = { { "green", 0xFF4A6B5D }, { "blue", ACCENT } };
    static const char* const POSITIONS[] = { "first", "normal", "last", "both" };
    for (const auto& [colour_name, colour] : HEADINGS) {
        for (const char* group : { "clickable", "plain", "clickable/sub", "plain/sub" }) {
            const std::string base = std::string("table/heading/") + colour_name + "/" + group + "/";
            // This combination is left out, and write_descriptions leaves out the same one. The
            // two conditions have to agree, or a description would stand without its picture.
            if (std::string(colour_name) == "blue" && std::string(group) == "plain/sub")
                continue;
            // Only a clickable heading changes with the pointer.
            const PICTURES pictures
                = std::string(group).rfind("clickable", 0) == 0 ? PICTURES::PER_STATE : PICTURES::ONE;
            // Both facts come from the group's name. rfind from position 0 accepts only names that
            // begin with clickable, so clickable/sub counts too; find accepts sub wherever it
            // stands.
            const bool sub = std::string(group).find("sub") != std::string::npos;
            // Light faces tinted with the heading's colour, under the dark
            // control text; a sub-heading is lighter still.
            const int32_t light = sub ? 90 : 82;
            // A plain copy for the lambda below: C++17 does not let a lambda capture a structured
            // binding such as colour.
            const uint32_t tint = colour;
            for (const char* position : POSITIONS)
                if (!write_strip(writer, base + position, pictures, STRIP::ACROSS, 22, 4,
                        [tint, light](STATE state, int32_t w, int32_t h) {
                            // The numbers are percentages of the way to white. An ordinary heading
                            // runs from 82 at the top to 70 at the bottom, with its edge at 45.
                            // For the green one, red 74 becomes 74 + 181 * 82 / 100 = 222 at the
                            // top.
                            LOOK look { mix(tint, WHITE, light, 100), mix(tint, WHITE, light - 12, 100),
                                mix(tint, WHITE, 45, 100), INK, 1 };
                            // Shifts are relative to light, so both kinds of heading react alike.
                            // The largest sum is 90 + 8 = 98, still under 100; past it, mix would
                            // run beyond white. Pressed, the top is the darker end, at 58 against
                            // 66.
                            if (state == OVER) {
                                look.top = mix(tint, WHITE, light + 8, 100);
                                look.bottom = mix(tint, WHITE, light - 4, 100);
                            } else if (state == CLICKED) {
                                look.top = mix(tint, WHITE, light - 24, 100);
                                look.bottom = mix(tint, WHITE, light - 16, 100);
                            } else if (state == DISABLED) {
                                look = LOOK { DISABLED_FACE, DISABLED_FACE, DISABLED_EDGE, DISABLED_INK, 1 };
                            } else if (state == NAVIGATED) {
                                look.edge = ACCENT;
                                look.edge_width = 2;
                            }
                            return plain_body(look, w, h, 0);
                        }))
                    return false;
        }
    }

    // Single pictures.
    const auto mark_box = [](int32_t kind, bool round) {
        // kind is 0 for an empty box, 1 for a set one and 2 for the dash of a mixed one. Any other
        // value draws just the box.
        return [kind, round](STATE state) {
            CANVAS canvas(14, 14);
            const LOOK look = field_look(state);
            if (round) {
                // The rim is what the smaller disc leaves of the larger one. The order is
                // essential, and the rim keeps its width in the navigated state, where only its
                // colour changes.
                draw_disc(canvas, 13, look.edge, /*ring=*/false);
                draw_disc(canvas, 11, look.top, /*ring=*/false);
            } else {
                draw_body(canvas, look, 1);
            }
            const uint32_t mark = state == DISABLED ? DISABLED_INK : ACCENT;
            if (kind == 1)
                round ? draw_disc(canvas, 6, mark, /*ring=*/false) : draw_check(canvas, mark);
            else if (kind == 2)
                draw_dash(canvas, mark);
            return canvas;
        };
    };
    const auto arrow_button = [](int32_t direction, int32_t size) {
        return [direction, size](STATE state) {
            // Body before arrow, since draw_body covers the whole canvas. The directions are those
            // of draw_arrow: 0 up, 1 down, 2 left, 3 right.
            CANVAS canvas = plain_body(control_look(state), size, size, 2);
            draw_arrow(canvas, direction, control_look(state).mark);
            return canvas;
        };
    };
    const auto bare_arrow = [](int32_t direction) {
        return [direction](STATE state) {
            // No body, so the ground stays clear and the arrow can lie on any row colour.
            CANVAS canvas(10, 10);
            draw_arrow(canvas, direction, state == DISABLED ? DISABLED_INK : INK);
            return canvas;
        };
    };
    // A sub-menu's arrow stands on its row: on the hilighted row, dark
    // blue, it is drawn as light as the row's text.
    const auto row_arrow = [](int32_t direction) {
        return [direction](STATE state) {
            CANVAS canvas(10, 10);
            draw_arrow(canvas, direction, state == DISABLED ? DISABLED_INK : state == OVER ? WHITE : INK);
            return canvas;
        };
    };
    const auto plus_minus = [](bool plus) {
        return [plus](STATE state) {
            // The size is odd, so one row and one column are exactly central: the bars run from 2
            // to 6 along row 4 and column 4.
            CANVAS canvas = plain_body(field_look(state), 9, 9, 0);
            const uint32_t mark = state == DISABLED ? DISABLED_INK : INK;
            canvas.fill(2, 4, 5, 1, mark);
            if (plus)
                canvas.fill(4, 2, 1, 5, mark);
            return canvas;
        };
    };
    const auto sort_arrow = [](int32_t direction, bool secondary) {
        return [direction, secondary](STATE) {
            CANVAS canvas(9, 9);
            draw_arrow(canvas, direction, secondary ? EDGE : INK);
            return canvas;
        };
    };
    // colour fills the folder's body, or draws the lines of text on a sheet, whose paper stays
    // white. The folder's tab and lower side are darker mixes of the same colour.
    const auto document = [](bool folder, uint32_t colour) {
        return [folder, colour](STATE) {
            CANVAS canvas(16, 16);
            if (folder) {
                canvas.fill(1, 3, 6, 2, mix(colour, INK, 1, 4));
                canvas.fill(1, 5, 14, 9, colour);
                canvas.fill(1, 13, 14, 1, mix(colour, INK, 1, 3));
            } else {
                canvas.fill(3, 1, 10, 14, WHITE);
                for (int32_t y = 1; y < 15; ++y) {
                    canvas.set(3, y, EDGE);
                    canvas.set(12, y, EDGE);
                }
                canvas.fill(3, 1, 10, 1, EDGE);
                canvas.fill(3, 14, 10, 1, EDGE);
                for (int32_t y = 4; y < 12; y += 2)
                    canvas.fill(5, y, 6, 1, colour);
            }
            return canvas;
        };
    };
    // For the toggles, 1 points down for open and 3 points right for closed. Names without
    // PER_STATE get a single file with no suffix.
    ok = write_single(writer, "checkbox/off", PICTURES::PER_STATE, mark_box(0, /*round=*/false))
        && write_single(writer, "checkbox/on", PICTURES::PER_STATE, mark_box(1, /*round=*/false))
        && write_single(writer, "checkbox/mixed", PICTURES::PER_STATE, mark_box(2, /*round=*/false))
        && write_single(writer, "radio/off", PICTURES::PER_STATE, mark_box(0, /*round=*/true))
        && write_single(writer, "radio/on", PICTURES::PER_STATE, mark_box(1, /*round=*/true))
        && write_single(writer, "radio/mixed", PICTURES::PER_STATE, mark_box(2, /*round=*/true))
        && write_single(writer, "toggle/open", PICTURES::PER_STATE, arrow_button(1, 12))
        && write_single(writer, "toggle/closed", PICTURES::PER_STATE, arrow_button(3, 12))
        && write_single(writer, "icon", PICTURES::PER_STATE,
            [](STATE state) { return plain_body(control_look(state), 16, 16, 2); })
        && write_single(writer, "number", PICTURES::PER_STATE,
            [](STATE state) { return plain_body(field_look(state), 24, 16, 1); })
        && write_single(writer, "progress/label", PICTURES::ONE,
            [](STATE) { return plain_body(field_look(NORMAL), 40, 14, 1); })
        && write_single(writer, "menu/up", PICTURES::PER_STATE, bare_arrow(0))
        && write_single(writer, "menu/down", PICTURES::PER_STATE, bare_arrow(1))
        && write_single(writer, "menu/left", PICTURES::PER_STATE, row_arrow(2))
        && write_single(writer, "menu/right", PICTURES::PER_STATE, row_arrow(3))

        && write_single(writer, "menu/tick", PICTURES::ONE,
            [](STATE) {
                // Room after the mark, so that a row's text does not touch it.
                CANVAS mark(10, 10);
                // draw_check takes its size from the canvas width, so the mark is drawn on a
                // canvas of 10 and copied. Drawn directly on the 14 pixel one it would grow and
                // use up the room on the right.
                draw_check(mark, INK);
                CANVAS canvas(14, 10);
                for (int32_t y = 0; y < 10; ++y)
                    for (int32_t x = 0; x < 10; ++x)
                        canvas.set(x, y, mark.get(x, y));
                return canvas;
            })
        && write_single(writer, "table/bullet", PICTURES::ONE,
            [](STATE) {
                CANVAS canvas(8, 8);
                // In doubled units a radius of 5 on an 8 pixel canvas reaches distances 1 and 3
                // each way but not 5, so the bullet is a block of 4 by 4 pixels.
                draw_disc(canvas, 5, DARK_EDGE, /*ring=*/false);
                return canvas;
            })
        && write_single(writer, "icons/sort_ascending", PICTURES::ONE, sort_arrow(0, /*secondary=*/false))
        && write_single(writer, "icons/sort_descending", PICTURES::ONE, sort_arrow(1, /*secondary=*/false))
        && write_single(writer, "icons/sort_ascending_secondary", PICTURES::ONE, sort_arrow(0, /*secondary=*/true))
        && write_single(writer, "icons/sort_descending_secondary", PICTURES::ONE, sort_arrow(1, /*secondary=*/true))
        && write_single(writer, "icons/folder", PICTURES::ONE, document(/*folder=*/true, 0xFFC9A24A))
        && write_single(writer, "icons/file", PICTURES::ONE, document(/*folder=*/false, EDGE))
        && write_single(writer, "icons/custom/dat", PICTURES::ONE, document(/*folder=*/false, ACCENT))

        && write_single(writer, "tree_menu/collapse", PICTURES::PER_STATE, plus_minus(/*plus=*/false))
        && write_single(writer, "tree_menu/expand", PICTURES::PER_STATE, plus_minus(/*plus=*/true))
        && write_single(writer, "tree_menu/normal", PICTURES::ONE,
            [](STATE) {
                CANVAS canvas(9, 9);
                draw_disc(canvas, 4, EDGE, /*ring=*/false);
                return canvas;
            });
    if (!ok)
        return false;
    for (const char* bar : { "scrollbar/vertical", "scrollbar/horizontal", "scrollbar/vertical/blue",
             "scrollbar/horizontal/blue" }) {
        // Picks the arrows: up and down for a vertical bar, left and right otherwise. Looking for
        // the word anywhere covers the blue variants as well.
        const bool vertical = std::string(bar).find("vertical") != std::string::npos;
        if (!write_single(writer, std::string(bar) + "/less", PICTURES::PER_STATE, arrow_button(vertical ? 0 : 2, 14))
            || !write_single(writer, std::string(bar) + "/more", PICTURES::PER_STATE, arrow_button(vertical ? 1 : 3,
                14)))
            return false;
    }
    ok = write_single(writer, "slider/horizontal/thumb", PICTURES::PER_STATE,
             [](STATE state) { return plain_body(control_look(state), 10, 16, 2); })
        && write_single(writer, "slider/vertical/thumb", PICTURES::PER_STATE,
            [](STATE state) { return plain_body(control_look(state), 16, 10, 2); })
        && write_single(writer, "slider/horizontal/notch", PICTURES::ONE,
            [](STATE) {
                CANVAS canvas(1, 4);
                canvas.fill(0, 0, 1, 4, EDGE);
                return canvas;
            })
        && write_single(writer, "slider/vertical/notch", PICTURES::ONE, [](STATE) {
               CANVAS canvas(4, 1);
               canvas.fill(0, 0, 4, 1, EDGE);
               return canvas;
           });
    if (!ok)
        return false;

    // The border templates of the styled boxes.
    struct BORDER {
        const char* name;
        // Side of the square template in pixels, with band the thickness of the frame inside it.
        // size must exceed twice the band for a clear middle to remain.
        int32_t size;
        int32_t band;
    };
    // In each entry size is 2 * band + 4, which leaves a clear middle of 4 by 4 pixels: 24 - 2 *
    // 10 for the thick one.
    static const BORDER BORDERS[] = { { "thick", 24, 10 }, { "thin", 8, 2 }, { "right", 14, 5 }, { "standard", 12, 4 } };
    for (const BORDER& border : BORDERS) {
        if (!writer.skin_picture(std::string("borders/") + border.name + "_border_normal",
                border_template(border.size, border.band, /*indented=*/false))
            || !writer.skin_picture(std::string("borders/") + border.name + "_border_indented",
                border_template(border.size, border.band, /*indented=*/true)))
            return false;
    }

    if (!write_pointers(writer))
        return false;

    // The editor's own widgets' pictures.
    for (const SKIN_PICTURE& picture : draw_editor_pictures()) {
        CANVAS canvas(picture.width, picture.height);
        // Replaces the cleared pixels with the ready-made ones. The vector's length is not
        // checked, so it must be width * height; write_png reads that many.
        canvas.pixels = picture.pixels;
        if (!writer.skin_picture(picture.name, canvas))
            return false;
    }

    // The kit previews, templates the kit pages recolour.
    for (const SKIN_PICTURE& picture : draw_kit_pictures()) {
        CANVAS canvas(picture.width, picture.height);
        canvas.pixels = picture.pixels;
        if (!writer.skin_picture(picture.name, canvas))
            return false;
    }

    // The common grass texture: a seeded speckle of greens.
    CANVAS grass(64, 64);
    // A fixed start value, so every run produces the same texture.
    uint32_t seed = 0x2006;
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x) {
            // A linear congruential generator; unsigned overflow wraps round and is part of the
            // method. The high bits are used below, because the low bits of such a generator
            // repeat after short cycles.
            seed = seed * 1103515245u + 12345u;
            const uint32_t shade = (seed >> 16) % 40;
            // shade runs from 0 to 39, so red lies in 48 to 67, green in 112 to 151 and blue in 48
            // to 61. No channel can pass 255 and spill into the next.
            grass.set(x, y, 0xFF000000 | (0x30 + shade / 2) << 16 | (0x70 + shade) << 8 | (0x30 + shade / 3));
        }
    return writer.picture("graphics/textures/grass3", grass);
}

// [SECTION] Descriptions

std::string colour_element(const char* name, uint32_t colour)
{
    // Alpha is dropped and the channels are written as decimal numbers: INK gives 30, 35 and 40.
    // The name goes in unescaped, so it may not contain characters that are special in XML.
    std::ostringstream out;
    out << "    <colour name=\"" << name << "\" red=\"" << ((colour >> 16) & 0xFF) << "\" green=\""
        << ((colour >> 8) & 0xFF) << "\" blue=\"" << (colour & 0xFF) << "\"/>\n";
    return out.str();
}

// The widget classes the toolkit takes from the skin by name: the side
// buttons of the selection lists and step lists, and the multi box's view
// pop-up, which sits in the frame of its box.
std::string widget_classes()
{
    // Returns a fragment without a root element; settings_document puts it inside its record.
    std::string out;
    // The texts are pasted into an attribute as they are, so the arrows are given as XML character
    // references, which keeps this source and the output in plain ASCII.
    static const std::pair<const char*, const char*> SIDE_BUTTONS[] = { { "selection_plus", "+" },
        { "selection_minus", "-" }, { "selection_up", "&#x25B2;" }, { "selection_down", "&#x25BC;" },
        { "selection_left", "&#x25C0;" }, { "selection_right", "&#x25B6;" } };
    for (const auto& [name, text] : SIDE_BUTTONS)
        out += "    <class class=\"" + std::string(name) + "\" parent=\"PLUS_MINUS_BUTTON::INTERNAL_BUTTON\">\n"
            + "        <string id=\"text\" value=\"" + text + "\"/>\n        <integer id=\"widt\" value=\"20\"/>\n"
            + "    </class>\n";
    out += "    <class class=\"embedded_popup_button\" parent=\"POPUP_BUTTON\">\n"
           "        <boolean id=\"einf\" value=\"true\"/>\n    </class>\n";
    // The cells of the filter table: pop-ups, the row buttons and the
    // number and money lists of the rule values.
    static const std::pair<const char*, const char*> FILTER_CELLS[] = { { "subtle_popup_blue", "POPUP_BUTTON" },
        { "popup_button_blue", "POPUP_BUTTON" }, { "action_button_blue", "ACTION_BUTTON" },
        { "blue_selection_list", "SELECTION_LIST" }, { "blue_cash_selection_list", "CASH_SELECTION_LIST" } };
    // These classes add nothing of their own here: the element names the class and its parent and
    // closes at once.
    for (const auto& [name, parent] : FILTER_CELLS)
        out += "    <class class=\"" + std::string(name) + "\" parent=\"" + parent + "\"/>\n";
    return out;
}

std::string settings_document()
{
    // Builds one record by appending in a fixed order: numbers, switches, fonts, styles, the date
    // text, colours, classes. Everything must be added before the closing tag at the end.
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<record>\n";
    static const std::pair<const char*, int32_t> NUMBERS[] = { { "dcwd", 120 }, { "dcht", 22 }, { "mtcd", 400 },
        { "hvtm", 600 }, { "sdin", 400 }, { "sdiv", 80 }, { "bltm", 530 }, { "rptm", 400 }, { "rpin", 60 },
        { "scin", 30 }, { "txss", 8 }, { "txsn", 9 }, { "txsl", 11 }, { "cnss", 8 }, { "cnsn", 9 }, { "cnsl", 11 },
        { "mnss", 8 }, { "mnsn", 9 }, { "mnsl", 10 }, { "tlss", 10 }, { "tlsn", 12 }, { "tlsl", 15 }, { "hnss", 8 },
        { "htm1", 7 }, { "htm2", 8 }, { "htm3", 9 }, { "htm4", 10 }, { "htm5", 12 }, { "htm6", 15 }, { "htm7", 18 } };
    for (const auto& [code, value] : NUMBERS)
        out += "    <integer id=\"" + std::string(code) + "\" value=\"" + std::to_string(value) + "\"/>\n";
    out += "    <real id=\"bgop\" value=\"1.0\"/>\n    <real id=\"mnop\" value=\"0.96\"/>\n";
    out += "    <boolean id=\"usep\" value=\"false\"/>\n";
    // All six entries name the same font.
    for (const char* code : { "txfn", "cnfn", "mnfn", "tlfn", "hnfn", "htmf" })
        out += "    <string id=\"" + std::string(code) + "\" value=\"fonts/named/dejavu sans\"/>\n";
    static const std::pair<const char*, const char*> STYLES[] = { { "txst", "plain" }, { "cnst", "plain" },
        { "mnst", "plain" }, { "tlst", "bold" }, { "dsst", "plain" }, { "hnst", "plain" }, { "htms", "plain" } };
    // Each style is followed by a comma, even though it stands alone in its flags value.
    for (const auto& [code, style] : STYLES)
        out += "    <flags id=\"" + std::string(code) + "\" value=\"" + style + ",\"/>\n";
    // The angle brackets are escaped to be valid inside an attribute. The breaks are written as
    // &#10; because an XML parser turns a bare line break in an attribute into a space.
    out += "    <string id=\"date\" value=\"&lt;%date#1-day&gt;&#10;&lt;%date#1-short&gt;&#10;&lt;%date#1-time&gt;\"/>\n";
    // Some entries use the constants from the top, others repeat the value. blue6 and blue7 equal
    // ACCENT and ACCENT_DARK but are written out, so a new accent has to be entered here too.
    static const std::pair<const char*, uint32_t> COLOURS[] = { { "black", 0xFF000000 }, { "white", 0xFFFFFFFF },
        { "blue6", 0xFF2F6FB5 }, { "blue7", 0xFF1F4F86 }, { "title", 0xFFFFFFFF }, { "control", INK },
        { "menu", INK }, { "text", INK }, { "hint", INK }, { "html", INK }, { "disabled", DISABLED_INK },
        { "selection", SELECTION }, { "menu selected", 0xFFFFFFFF }, { "hilight", ACCENT_LIGHT },
        { "hyperlink", ACCENT }, { "background", 0xFFE9ECEF }, { "red1", 0xFFA8413B }, { "green3", 0xFF3F7D5A },
        { "grey1", REFUSED_INK }, { "blue3", KIT_DEFAULT_BLUE }, { "edge", EDGE }, { "disabled edge", DISABLED_EDGE } };
    for (const auto& [name, colour] : COLOURS)
        out += colour_element(name, colour);
    // The help and display colours are appended to the same record. Names are not compared between
    // the three lists, so a name found in two would be written twice.
    for (const auto& [name, colour] : help_skin_colours())
        out += colour_element(name, colour);
    for (const auto& [name, colour] : DISPLAY_COLOURS)
        out += colour_element(name, colour);
    out += widget_classes();
    out += "</record>\n";
    return out;
}

// Writes the pairs in the order given. Values are passed as text but go out as integer elements,
// so they must be whole numbers.
std::string picture_description(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<record>\n";
    for (const auto& [code, value] : entries)
        out += "    <integer id=\"" + code + "\" value=\"" + value + "\"/>\n";
    out += "</record>\n";
    return out;
}

std::string graphics_config()
{
    // Look-alike pictures of the action menus share the plain menu's files;
    // their box and rows are their own.
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<record>\n    <boolean id=\"cache\" value=\"true\"/>\n"
                      "    <list id=\"mappings\">\n";
    // Maps one name under the action menu to the same name in the plain menu, for example
    // graphics/menu/action/right_over to menu/right_over.
    const auto map = [&out](const std::string& name) {
        out += "        <record to=\"graphics/menu/action/" + name + "\" from=\"menu/" + name + "\"/>\n";
    };
    // Four directions in five states give 20 mappings, matching the pictures write_pictures makes
    // for the plain menu's arrows. The tick has one picture and is mapped without a suffix.
    for (const char* name : { "right", "left", "up", "down" })
        for (const char* suffix : STATE_SUFFIXES)
            map(std::string(name) + suffix);
    for (const char* name : { "tick" })
        map(name);
    out += "    </list>\n</record>\n";
    return out;
}

bool write_descriptions(SKIN_WRITER& writer)
{
    // Must name the same folder as skin_picture, since a description goes beside its picture under
    // the same name. It ends in a slash, and paths are simply appended.
    const std::string skin = "skins/metallic2006/";
    const std::string six = "6";
    // The skins are registered one by one as skins; the data folder's own
    // scan (the common folders) must not enter them again, or every
    // mapping of a skin would be made twice.
    bool ok = writer.text("skins/config.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<record>\n"
                                              "    <boolean id=\"dont_scan\" value=\"true\"/>\n</record>\n")
        && writer.text(skin + "metallic2006.xml",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<record>\n"
                  "    <string id=\"name\" value=\"Metallic 2006\"/>\n"
                  "    <string id=\"auth\" value=\"The Corvane editor project\"/>\n"
                  "    <string id=\"desc\" value=\"Neutral greys with a blue accent.\"/>\n"
                  "    <string id=\"vers\" value=\"1.0\"/>\n</record>\n")
        && writer.text(skin + "settings/settings.xml", settings_document())
        && writer.text(skin + "graphics/config.xml", graphics_config())
        && writer.text(skin + "graphics/boxes/titled/paper.xml",
            picture_description({ { "thin", "8" }, { "tvin", "3" }, { "ttin", "6" }, { "brdl", six }, { "brdt", "20" },
                { "brdr", six }, { "brdb", six } }));
    if (!ok)
        return false;
    // The 6 is the corner size these boxes were given in write_pictures. For boxes with a band,
    // the top value is taken from the band's height of 20 instead.
    for (const char* box : { "plain", "dialog", "bordered" })
        if (!writer.text(skin + "graphics/boxes/" + box + "/paper.xml",
                picture_description({ { "brdl", six }, { "brdt", six }, { "brdr", six }, { "brdb", six } })))
            return false;
    // The boxes with a header strip keep their content below it.
    for (const char* box : { "subsection", "collapsable" })
        if (!writer.text(skin + "graphics/boxes/" + box + "/paper.xml",
                picture_description({ { "thin", "8" }, { "tvin", "4" }, { "ttin", "4" }, { "brdl", six },
                    { "brdt", "22" }, { "brdr", six }, { "brdb", six } })))
            return false;
    // The rows of a menu run from just below its top edge to just above
    // its bottom edge and shadow.
    if (!writer.text(skin + "graphics/menu/box.xml",
            picture_description({ { "brdl", "1" }, { "brdt", "2" }, { "brdr", "4" }, { "brdb", "5" } })))
        return false;
    // These controls are cut as grids, yet they have one description each, under the name without
    // state or piece.
    for (const char* control : { "button/button", "edit_box/frame", "edit_box/multi", "ticker/frame" })
        if (!writer.text(skin + "graphics/" + control + ".xml",
                picture_description({ { "brdl", "4" }, { "brdt", "3" }, { "brdr", "4" }, { "brdb", "3" } })))
            return false;
    // The 14 on the right equals the end width both buttons were cut with.
    for (const char* popup : { "menu/button", "selection/button" })
        if (!writer.text(skin + "graphics/" + popup + ".xml",
                picture_description({ { "darr", "1" }, { "brdl", "4" }, { "brdr", "14" } })))
            return false;
    // The controller-style action menu reads its layout from its pictures.
    // Its rows stand between the title band and the footer band, which
    // holds the four coloured buttons' legends.
    ok = writer.text(skin + "graphics/menu/action/box.xml",
             picture_description({ { "mnbi", "6" }, { "mxvi", "10" }, { "mnwi", "320" }, { "fvei", "34" },
                 { "flei", "10" }, { "frii", "10" }, { "ftxi", "4" }, { "thin", "10" }, { "tvin", "7" },
                 { "brdl", "8" }, { "brdt", "32" }, { "brdr", "8" }, { "brdb", "38" } }))
        && writer.text(skin + "graphics/menu/action/item.xml", picture_description({ { "ilbw", "8" }, { "irbw", "8" } }))
        && writer.text(skin + "graphics/menu/action/item_over.xml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<record>\n"
            "    <colour id=\"sicl\" red=\"255\" green=\"255\" blue=\"255\"/>\n</record>\n")
        && writer.text(skin + "graphics/menu/right.xml", picture_description({ { "arin", "4" } }));
    if (!ok)
        return false;
    // Only the picture at the first position of each group gets a description; the other positions
    // are written as pictures alone.
    for (const char* colour : { "green", "blue" })
        for (const char* group : { "clickable", "plain", "clickable/sub", "plain/sub" }) {
            if (std::string(colour) == "blue" && std::string(group) == "plain/sub")
                continue;
            if (!writer.text(skin + "graphics/table/heading/" + colour + "/" + group + "/first.xml",
                    picture_description({ { "fcin", "4" }, { "lcin", "4" } })))
                return false;
        }
    return true;
}

// The display widgets' pictures (display_pictures.cpp), cut and written
// as the skin's own.
bool write_display_skin(SKIN_WRITER& writer)
{
    // Turns a display picture into a canvas so that the writer's cutting and saving can be used.
    // As with the editor pictures, the pixel count must fit the size.
    const auto canvas_of = [](const DISPLAY_PICTURE& picture) {
        CANVAS canvas(picture.width, picture.height);
        canvas.pixels = picture.pixels;
        return canvas;
    };
    // A set of callbacks through which write_display_pictures hands over its results. They refer
    // to writer and canvas_of by reference, which holds because both outlive the call at the end
    // of this function. Each returns whether its file could be written.
    DISPLAY_PICTURE_SINK sink;
    sink.single = [&](const std::string& name, const DISPLAY_PICTURE& picture) {
        return writer.skin_picture(name, canvas_of(picture));
    };
    sink.grid = [&](const std::string& name, const DISPLAY_PICTURE& picture, const int32_t columns[3],
                    const int32_t rows[3]) { return writer.grid(name, canvas_of(picture), columns, rows); };
    sink.strip = [&](const std::string& name, const DISPLAY_PICTURE& picture, STRIP direction, const int32_t parts[3]) {
        return writer.strip(name, canvas_of(picture), direction, parts);
    };
    // The name comes without folder or extension; both are added here, so that the text lands
    // beside the picture of the same name.
    sink.description = [&](const std::string& name, const std::string& contents) {
        return writer.text("skins/metallic2006/graphics/" + name + ".xml", contents);
    };
    return write_display_pictures(sink);
}

} // namespace

// Appends to written and does not empty it. After a failure the list shows what had been saved up
// to then, and nothing is removed from disk. error is changed only when the result is false.
bool make_default_skin(const std::string& data_folder, std::vector<std::string>& written, std::string& error)
{
    SKIN_WRITER writer(std::filesystem::path(data_folder), written);
    // || stops at the first stage that fails, so the error text copied below belongs to that stage
    // and is not overwritten by a later one.
    if (!write_pictures(writer) || !write_descriptions(writer) || !write_display_skin(writer)) {
        error = writer.error;
        return false;
    }
    return true;
}

// Blends each of the four channels, alpha included, from a towards b. A numerator of 0 gives a,
// and one equal to the denominator gives b. The denominator may not be 0, and the fraction must
// stay between 0 and 1, or a channel could leave its 8 bits and disturb its neighbours.
uint32_t mix(uint32_t a, uint32_t b, int32_t numerator, int32_t denominator)
{
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int32_t x = int32_t((a >> shift) & 0xFF);
        const int32_t y = int32_t((b >> shift) & 0xFF);
        // Signed arithmetic, because y - x is negative when the channel gets darker. Division cuts
        // towards zero, so the result stays on the side of a: halfway from 0 to 255 is 127, but
        // halfway from 255 to 0 is 128.
        result |= uint32_t(x + (y - x) * numerator / denominator) << shift;
    }
    return result;
}
