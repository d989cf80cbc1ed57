#include "tools/skin_generator/skin_generator.h"

#include "tools/skin_generator/help_skin.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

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
constexpr uint32_t DISABLED_INK = 0xFF9AA0A6;
constexpr uint32_t CLEAR = 0x00000000;

enum STATE { NORMAL, OVER, CLICKED, DISABLED, NAVIGATED };
const char* const STATE_SUFFIXES[5] = { "", "_over", "_clicked", "_disabled", "_navigated" };

uint32_t mix(uint32_t a, uint32_t b, int32_t numerator, int32_t denominator)
{
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int32_t x = int32_t((a >> shift) & 0xFF);
        const int32_t y = int32_t((b >> shift) & 0xFF);
        result |= uint32_t(x + (y - x) * numerator / denominator) << shift;
    }
    return result;
}

// A face, edge and mark colour for a control in a state.
struct LOOK {
    uint32_t top;
    uint32_t bottom;
    uint32_t edge;
    uint32_t mark;
    int32_t edge_width;
};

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

LOOK field_look(STATE state)
{
    LOOK look = control_look(state);
    look.top = state == DISABLED ? DISABLED_FACE : WHITE;
    look.bottom = look.top;
    return look;
}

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
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;

    CANVAS(int32_t w, int32_t h) : width(w), height(h), pixels(size_t(w) * size_t(h), CLEAR) { }
    void set(int32_t x, int32_t y, uint32_t colour)
    {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[size_t(y) * size_t(width) + size_t(x)] = colour;
    }
    uint32_t get(int32_t x, int32_t y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    void fill(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour)
    {
        for (int32_t j = y; j < y + h; ++j)
            for (int32_t i = x; i < x + w; ++i)
                set(i, j, colour);
    }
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
    const int32_t w = canvas.width;
    const int32_t h = canvas.height;
    for (int32_t y = 0; y < h; ++y) {
        const uint32_t face = h > 1 ? mix(look.top, look.bottom, y, h - 1) : look.top;
        for (int32_t x = 0; x < w; ++x) {
            const bool on_edge = x < look.edge_width || y < look.edge_width || x >= w - look.edge_width
                || y >= h - look.edge_width;
            canvas.set(x, y, on_edge ? look.edge : face);
        }
    }
    if (radius <= 0)
        return;
    const int32_t xs[2] = { 0, w - 1 };
    const int32_t ys[2] = { 0, h - 1 };
    for (int32_t cx : xs)
        for (int32_t cy : ys) {
            canvas.set(cx, cy, CLEAR);
            if (radius >= 2) {
                const int32_t dx = cx == 0 ? 1 : -1;
                const int32_t dy = cy == 0 ? 1 : -1;
                canvas.set(cx + dx, cy, (look.edge & 0x00FFFFFF) | 0x80000000);
                canvas.set(cx, cy + dy, (look.edge & 0x00FFFFFF) | 0x80000000);
                canvas.set(cx + dx, cy + dy, look.edge);
            }
        }
}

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

void draw_dash(CANVAS& canvas, uint32_t colour)
{
    canvas.fill(canvas.width / 4, canvas.height / 2 - 1, canvas.width - canvas.width / 2, 2, colour);
}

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
    const int32_t size = std::min(canvas.width, canvas.height);
    const int32_t half = size / 3;
    const int32_t cx = canvas.width / 2;
    const int32_t cy = canvas.height / 2;
    for (int32_t k = 0; k <= half; ++k) {
        for (int32_t t = -k; t <= k; ++t) {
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
    std::filesystem::create_directories(path.parent_path());
    FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file) {
        error = "cannot write " + path.string();
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        error = "libpng failed on " + path.string();
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, png_uint_32(canvas.width), png_uint_32(canvas.height), 8, PNG_COLOR_TYPE_RGBA,
        PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(size_t(canvas.width) * 4);
    for (int32_t y = 0; y < canvas.height; ++y) {
        for (int32_t x = 0; x < canvas.width; ++x) {
            const uint32_t p = canvas.get(x, y);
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
    SKIN_WRITER(std::filesystem::path data, std::vector<std::string>& written) : data(std::move(data)), written(written)
    {
    }

    bool picture(const std::string& relative, const CANVAS& canvas)
    {
        const std::string name = relative + ".png";
        if (!write_png(data / name, canvas, error))
            return false;
        written.push_back(name);
        return true;
    }
    bool skin_picture(const std::string& name, const CANVAS& canvas)
    {
        return picture("skins/metallic2006/graphics/" + name, canvas);
    }
    bool text(const std::string& relative, const std::string& contents)
    {
        const std::filesystem::path path = data / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out << contents;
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
        static const char* const ROWS[3] = { "_top", "_middle", "_bottom" };
        static const char* const COLUMNS[3] = { "_left", "_middle", "_right" };
        int32_t y = 0;
        for (int r = 0; r < 3; ++r) {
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
    bool strip(const std::string& name, const CANVAS& prototype, bool horizontal, const int32_t parts[3])
    {
        static const char* const ACROSS[3] = { "_left", "_middle", "_right" };
        static const char* const DOWN[3] = { "_top", "_middle", "_bottom" };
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

    std::string error;

private:
    std::filesystem::path data;
    std::vector<std::string>& written;
};

using SHAPE = std::function<CANVAS(STATE)>;

// A box: nine pieces from a body of the given corner sizes.
bool write_box(SKIN_WRITER& writer, const std::string& name, bool with_states, int32_t corner, int32_t title,
    const std::function<LOOK(STATE)>& look)
{
    const int32_t columns[3] = { corner, 4, corner };
    const int32_t rows[3] = { title > 0 ? title : corner, 4, corner };
    for (int s = 0; s < (with_states ? 5 : 1); ++s) {
        CANVAS body(columns[0] + columns[1] + columns[2], rows[0] + rows[1] + rows[2]);
        draw_body(body, look(STATE(s)), 2);
        if (title > 0) {
            // The title band: the accent, fading down to the paper.
            for (int32_t y = 1; y < title; ++y)
                for (int32_t x = 1; x < body.width - 1; ++x)
                    body.set(x, y, mix(ACCENT_LIGHT, ACCENT, y, title));
        }
        if (!writer.grid(name + STATE_SUFFIXES[s], body, columns, rows))
            return false;
    }
    return true;
}

bool write_strip(SKIN_WRITER& writer, const std::string& name, bool with_states, bool horizontal, int32_t thickness,
    int32_t end, const std::function<CANVAS(STATE, int32_t, int32_t)>& draw)
{
    const int32_t parts[3] = { end, 4, end };
    const int32_t length = end * 2 + 4;
    for (int s = 0; s < (with_states ? 5 : 1); ++s) {
        const CANVAS body = horizontal ? draw(STATE(s), length, thickness) : draw(STATE(s), thickness, length);
        if (!writer.strip(name + STATE_SUFFIXES[s], body, horizontal, parts))
            return false;
    }
    return true;
}

bool write_single(SKIN_WRITER& writer, const std::string& name, bool with_states, const SHAPE& draw)
{
    for (int s = 0; s < (with_states ? 5 : 1); ++s)
        if (!writer.skin_picture(name + STATE_SUFFIXES[s], draw(STATE(s))))
            return false;
    return true;
}

CANVAS plain_body(const LOOK& look, int32_t w, int32_t h, int32_t radius)
{
    CANVAS canvas(w, h);
    draw_body(canvas, look, radius);
    return canvas;
}

// A grey bevel the tinted frames colour: light at the top and left, dark at
// the bottom and right, mid grey inside.
CANVAS border_template(int32_t size, int32_t band, bool indented)
{
    CANVAS canvas(size, size);
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) {
            const int32_t from_edge = std::min(std::min(x, y), std::min(size - 1 - x, size - 1 - y));
            uint32_t grey = 0x80;
            if (from_edge < band) {
                const bool light = (x < size - 1 - y) == !indented;
                const int32_t depth = band - from_edge;
                grey = uint32_t(light ? 0x80 + depth * 0x60 / band : 0x80 - depth * 0x50 / band);
            }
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
    for (int32_t k = 0; k < 7; ++k)
        for (int32_t t = -k; t <= k; ++t) {
            canvas.set(15 + t, k, INK);
            canvas.set(15 + t, 30 - k, INK);
            canvas.set(k, 15 + t, INK);
            canvas.set(30 - k, 15 + t, INK);
        }
    canvas.fill(13, 6, 5, 19, INK);
    canvas.fill(6, 13, 19, 5, INK);
    canvas.fill(14, 4, 3, 23, fill);
    canvas.fill(4, 14, 23, 3, fill);
}

void draw_beam_pointer(CANVAS& canvas, uint32_t fill)
{
    canvas.fill(10, 0, 11, 3, INK);
    canvas.fill(10, 27, 11, 3, INK);
    canvas.fill(14, 2, 3, 26, INK);
    canvas.fill(11, 1, 9, 1, fill);
    canvas.fill(11, 28, 9, 1, fill);
    canvas.fill(15, 2, 1, 26, fill);
}

bool write_pointers(SKIN_WRITER& writer)
{
    const auto pointer = [&writer](const char* name, const std::function<void(CANVAS&)>& draw) {
        CANVAS canvas(32, 32);
        draw(canvas);
        return writer.picture(std::string("graphics/cursors/") + name, canvas);
    };
    return pointer("system", [](CANVAS& c) { draw_arrow_pointer(c, WHITE); })
        && pointer("clickable", [](CANVAS& c) { draw_arrow_pointer(c, ACCENT_LIGHT); })
        && pointer("clicked", [](CANVAS& c) { draw_arrow_pointer(c, ACCENT_DARK); })
        && pointer("draggable", [](CANVAS& c) { draw_cross_pointer(c, WHITE); })
        && pointer("dragging", [](CANVAS& c) { draw_cross_pointer(c, ACCENT_LIGHT); })
        && pointer("editable", [](CANVAS& c) { draw_beam_pointer(c, WHITE); })
        && pointer("editing", [](CANVAS& c) { draw_beam_pointer(c, ACCENT_LIGHT); })
        && pointer("busy", [](CANVAS& c) {
               draw_arrow_pointer(c, WHITE);
               // An hourglass beside the arrow.
               for (int32_t y = 0; y < 12; ++y) {
                   const int32_t half = y < 6 ? 5 - y : y - 6;
                   c.fill(20 - half, 14 + y, 2 * half + 2, 1, y == 0 || y == 11 ? INK : ACCENT);
               }
           });
}

bool write_pictures(SKIN_WRITER& writer)
{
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
    const auto menu_box = [](STATE) { return LOOK { WHITE, WHITE, DARK_EDGE, INK, 1 }; };
    bool ok = write_box(writer, "boxes/plain/paper", false, 6, 0, paper)
        && write_box(writer, "boxes/dialog/paper", false, 6, 0,
            [](STATE) { return LOOK { PAPER, 0xFFEDEFF2, DARK_EDGE, INK, 1 }; })
        && write_box(writer, "boxes/bordered/paper", false, 6, 0, paper)
        && write_box(writer, "boxes/subsection/paper", false, 6, 0, subsection)
        && write_box(writer, "boxes/collapsable/paper", true, 6, 0, paper)
        && write_box(writer, "boxes/titled/paper", false, 6, 20, paper)
        && write_box(writer, "boxes/titled/overlay", false, 6, 20,
            [](STATE) { return LOOK { 0x40FFFFFF, 0x20FFFFFF, 0x80000000, INK, 1 }; })
        && write_box(writer, "hints/hint", false, 4, 0, hint)
        && write_box(writer, "button/button", true, 5, 0, control_look)
        && write_box(writer, "button/text/button", true, 4, 0,
            [](STATE state) {
                LOOK look = control_look(state);
                look.top = mix(look.top, look.bottom, 1, 2);
                look.bottom = look.top;
                return look;
            })
        && write_box(writer, "edit_box/frame", true, 4, 0, field_look)
        && write_box(writer, "edit_box/multi", true, 4, 0, field_look)
        && write_box(writer, "ticker/frame", true, 4, 0, field_look)
        && write_box(writer, "menu/box", false, 4, 0, menu_box)
        && write_box(writer, "menu/showing", false, 4, 0, [](STATE) { return control_look(CLICKED); })
        && write_box(writer, "selection/showing", false, 4, 0, [](STATE) { return control_look(CLICKED); });
    if (!ok)
        return false;

    // Strips across.
    const auto popup = [](STATE state, int32_t w, int32_t h) {
        CANVAS canvas = plain_body(control_look(state), w, h, 2);
        CANVAS arrow(8, h);
        draw_arrow(arrow, 1, control_look(state).mark);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < 8; ++x)
                if (arrow.get(x, y))
                    canvas.set(w - 12 + x, y, arrow.get(x, y));
        return canvas;
    };
    const auto row = [](uint32_t colour, uint32_t line) {
        return [colour, line](STATE, int32_t w, int32_t h) {
            CANVAS canvas(w, h);
            canvas.fill(0, 0, w, h, colour);
            canvas.fill(0, h - 1, w, 1, line);
            return canvas;
        };
    };
    const auto item = [](bool alternate) {
        return [alternate](STATE state, int32_t w, int32_t h) {
            CANVAS canvas(w, h);
            uint32_t colour = alternate ? 0xFFF3F5F7 : WHITE;
            if (state == OVER || state == NAVIGATED)
                colour = ACCENT_LIGHT;
            else if (state == CLICKED)
                colour = ACCENT;
            else if (state == DISABLED)
                colour = DISABLED_FACE;
            canvas.fill(0, 0, w, h, colour);
            return canvas;
        };
    };
    const auto tinted = [](uint32_t colour) {
        return [colour](STATE state, int32_t w, int32_t h) { return plain_body(tinted_look(state, colour), w, h, 2); };
    };
    const auto trough = [](STATE state, int32_t w, int32_t h) {
        LOOK look = field_look(state);
        look.top = 0xFFE2E5E9;
        look.bottom = 0xFFF0F2F4;
        return plain_body(look, w, h, 1);
    };
    const auto thumb = [](uint32_t colour) {
        return [colour](STATE state, int32_t w, int32_t h) {
            return plain_body(colour == 0 ? control_look(state) : tinted_look(state, colour), w, h, 2);
        };
    };
    ok = write_strip(writer, "menu/button", true, true, 22, 14, popup)
        && write_strip(writer, "selection/button", true, true, 22, 14, popup)
        && write_strip(writer, "progress/empty", false, true, 14, 4, trough)
        && write_strip(writer, "progress/full", false, true, 14, 4, tinted(ACCENT))
        && write_strip(writer, "table/row", false, true, 20, 2, row(WHITE, 0xFFE1E4E8))
        && write_strip(writer, "table/stripe", false, true, 20, 2, row(0xFFF3F5F7, 0xFFE1E4E8))
        && write_strip(writer, "table/row_hilight", false, true, 20, 2, row(0xFFD6E4F3, 0xFFB9CDE4))
        && write_strip(writer, "table/row_navigated", false, true, 20, 2, row(0xFFE6EEF8, ACCENT_LIGHT))
        && write_strip(writer, "menu/item", true, true, 20, 4, item(false))
        && write_strip(writer, "menu/item_alt", true, true, 20, 4, item(true))
        && write_strip(writer, "tree_menu/item", true, true, 18, 4, item(false))
        && write_strip(writer, "tree_menu/item_alt", true, true, 18, 4, item(true))
        && write_strip(writer, "scrollbar/horizontal/body", false, true, 14, 4, trough)
        && write_strip(writer, "scrollbar/horizontal/thumb", true, true, 14, 4, thumb(0))
        && write_strip(writer, "scrollbar/horizontal/blue/body", false, true, 14, 4, trough)
        && write_strip(writer, "scrollbar/horizontal/blue/thumb", true, true, 14, 4, thumb(ACCENT))
        && write_strip(writer, "slider/horizontal/body", false, true, 6, 3, trough)
        && write_strip(writer, "scrollbar/vertical/body", false, false, 14, 4, trough)
        && write_strip(writer, "scrollbar/vertical/thumb", true, false, 14, 4, thumb(0))
        && write_strip(writer, "scrollbar/vertical/blue/body", false, false, 14, 4, trough)
        && write_strip(writer, "scrollbar/vertical/blue/thumb", true, false, 14, 4, thumb(ACCENT))
        && write_strip(writer, "slider/vertical/body", false, false, 6, 3, trough);
    if (!ok)
        return false;
    static const std::pair<const char*, uint32_t> BUTTONS[] = { { "green", 0xFF3F7D5A }, { "red", 0xFFA8413B },
        { "blue", ACCENT }, { "yellow", 0xFFB8902E } };
    for (const auto& [colour_name, colour] : BUTTONS)
        if (!write_strip(writer, std::string("menu/action/button/") + colour_name, true, true, 22, 5, tinted(colour)))
            return false;
    static const std::pair<const char*, uint32_t> HEADINGS[] = { { "green", 0xFF4A6B5D }, { "blue", ACCENT } };
    static const char* const POSITIONS[] = { "first", "normal", "last", "both" };
    for (const auto& [colour_name, colour] : HEADINGS) {
        for (const char* group : { "clickable", "plain", "clickable/sub", "plain/sub" }) {
            const std::string base = std::string("table/heading/") + colour_name + "/" + group + "/";
            if (std::string(colour_name) == "blue" && std::string(group) == "plain/sub")
                continue;
            const bool clickable = std::string(group).rfind("clickable", 0) == 0;
            const bool sub = std::string(group).find("sub") != std::string::npos;
            const uint32_t shade = sub ? mix(colour, WHITE, 1, 3) : colour;
            for (const char* position : POSITIONS)
                if (!write_strip(writer, base + position, clickable, true, 22, 4,
                        [shade](STATE state, int32_t w, int32_t h) {
                            LOOK look = tinted_look(state, shade);
                            look.edge_width = 1;
                            CANVAS canvas = plain_body(look, w, h, 0);
                            return canvas;
                        }))
                    return false;
        }
    }

    // Single pictures.
    const auto mark_box = [](int32_t kind, bool round) {
        return [kind, round](STATE state) {
            CANVAS canvas(14, 14);
            const LOOK look = field_look(state);
            if (round) {
                draw_disc(canvas, 13, look.edge, false);
                draw_disc(canvas, 11, look.top, false);
            } else {
                draw_body(canvas, look, 1);
            }
            const uint32_t mark = state == DISABLED ? DISABLED_INK : ACCENT;
            if (kind == 1)
                round ? draw_disc(canvas, 6, mark, false) : draw_check(canvas, mark);
            else if (kind == 2)
                draw_dash(canvas, mark);
            return canvas;
        };
    };
    const auto arrow_button = [](int32_t direction, int32_t size) {
        return [direction, size](STATE state) {
            CANVAS canvas = plain_body(control_look(state), size, size, 2);
            draw_arrow(canvas, direction, control_look(state).mark);
            return canvas;
        };
    };
    const auto bare_arrow = [](int32_t direction) {
        return [direction](STATE state) {
            CANVAS canvas(10, 10);
            draw_arrow(canvas, direction, state == DISABLED ? DISABLED_INK : INK);
            return canvas;
        };
    };
    const auto line = [](int32_t w, int32_t h, uint32_t colour) {
        return [w, h, colour](STATE) {
            CANVAS canvas(w, h);
            canvas.fill(0, h / 2, w, 1, colour);
            return canvas;
        };
    };
    const auto plus_minus = [](bool plus) {
        return [plus](STATE state) {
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
    ok = write_single(writer, "checkbox/off", true, mark_box(0, false))
        && write_single(writer, "checkbox/on", true, mark_box(1, false))
        && write_single(writer, "checkbox/mixed", true, mark_box(2, false))
        && write_single(writer, "radio/off", true, mark_box(0, true))
        && write_single(writer, "radio/on", true, mark_box(1, true))
        && write_single(writer, "radio/mixed", true, mark_box(2, true))
        && write_single(writer, "toggle/open", true, arrow_button(1, 12))
        && write_single(writer, "toggle/closed", true, arrow_button(3, 12))
        && write_single(writer, "icon", true, [](STATE state) { return plain_body(control_look(state), 16, 16, 2); })
        && write_single(writer, "number", true, [](STATE state) { return plain_body(field_look(state), 24, 16, 1); })
        && write_single(writer, "progress/label", false, [](STATE) { return plain_body(field_look(NORMAL), 40, 14, 1); })
        && write_single(writer, "menu/up", true, bare_arrow(0)) && write_single(writer, "menu/down", true, bare_arrow(1))
        && write_single(writer, "menu/left", true, bare_arrow(2)) && write_single(writer, "menu/right", true, bare_arrow(3))
        && write_single(writer, "menu/separator", false, line(16, 5, 0xFFD0D4D9))
        && write_single(writer, "menu/line", false, line(16, 1, EDGE))
        && write_single(writer, "menu/tick", false,
            [](STATE) {
                CANVAS canvas(10, 10);
                draw_check(canvas, INK);
                return canvas;
            })
        && write_single(writer, "table/bullet", false,
            [](STATE) {
                CANVAS canvas(8, 8);
                draw_disc(canvas, 5, DARK_EDGE, false);
                return canvas;
            })
        && write_single(writer, "icons/sort_ascending", false, sort_arrow(0, false))
        && write_single(writer, "icons/sort_descending", false, sort_arrow(1, false))
        && write_single(writer, "icons/sort_ascending_secondary", false, sort_arrow(0, true))
        && write_single(writer, "icons/sort_descending_secondary", false, sort_arrow(1, true))
        && write_single(writer, "icons/folder", false, document(true, 0xFFC9A24A))
        && write_single(writer, "icons/file", false, document(false, EDGE))
        && write_single(writer, "icons/custom/dat", false, document(false, ACCENT))
        && write_single(writer, "tree_menu/separator", false, line(16, 5, 0xFFD0D4D9))
        && write_single(writer, "tree_menu/line", false, line(16, 1, EDGE))
        && write_single(writer, "tree_menu/collapse", true, plus_minus(false))
        && write_single(writer, "tree_menu/expand", true, plus_minus(true))
        && write_single(writer, "tree_menu/normal", false,
            [](STATE) {
                CANVAS canvas(9, 9);
                draw_disc(canvas, 4, EDGE, false);
                return canvas;
            });
    if (!ok)
        return false;
    for (const char* bar : { "scrollbar/vertical", "scrollbar/horizontal", "scrollbar/vertical/blue",
             "scrollbar/horizontal/blue" }) {
        const bool vertical = std::string(bar).find("vertical") != std::string::npos;
        if (!write_single(writer, std::string(bar) + "/less", true, arrow_button(vertical ? 0 : 2, 14))
            || !write_single(writer, std::string(bar) + "/more", true, arrow_button(vertical ? 1 : 3, 14)))
            return false;
    }
    ok = write_single(writer, "slider/horizontal/thumb", true,
             [](STATE state) { return plain_body(control_look(state), 10, 16, 2); })
        && write_single(writer, "slider/vertical/thumb", true,
            [](STATE state) { return plain_body(control_look(state), 16, 10, 2); })
        && write_single(writer, "slider/horizontal/notch", false,
            [](STATE) {
                CANVAS canvas(1, 4);
                canvas.fill(0, 0, 1, 4, EDGE);
                return canvas;
            })
        && write_single(writer, "slider/vertical/notch", false, [](STATE) {
               CANVAS canvas(4, 1);
               canvas.fill(0, 0, 4, 1, EDGE);
               return canvas;
           });
    if (!ok)
        return false;

    // The border templates of the styled boxes.
    struct BORDER {
        const char* name;
        int32_t size;
        int32_t band;
    };
    static const BORDER BORDERS[] = { { "thick", 24, 10 }, { "thin", 8, 2 }, { "right", 14, 5 }, { "standard", 12, 4 } };
    for (const BORDER& border : BORDERS) {
        if (!writer.skin_picture(std::string("borders/") + border.name + "_border_normal",
                border_template(border.size, border.band, false))
            || !writer.skin_picture(std::string("borders/") + border.name + "_border_indented",
                border_template(border.size, border.band, true)))
            return false;
    }

    if (!write_pointers(writer))
        return false;

    // The common grass texture: a seeded speckle of greens.
    CANVAS grass(64, 64);
    uint32_t seed = 0x2006;
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x) {
            seed = seed * 1103515245u + 12345u;
            const uint32_t shade = (seed >> 16) % 40;
            grass.set(x, y, 0xFF000000 | (0x30 + shade / 2) << 16 | (0x70 + shade) << 8 | (0x30 + shade / 3));
        }
    return writer.picture("graphics/textures/grass3", grass);
}

// [SECTION] Descriptions

std::string colour_element(const char* name, uint32_t colour)
{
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
    std::string out;
    static const std::pair<const char*, const char*> SIDE_BUTTONS[] = { { "selection_plus", "+" },
        { "selection_minus", "-" }, { "selection_up", "&#x25B2;" }, { "selection_down", "&#x25BC;" },
        { "selection_left", "&#x25C0;" }, { "selection_right", "&#x25B6;" } };
    for (const auto& [name, text] : SIDE_BUTTONS)
        out += "    <class class=\"" + std::string(name) + "\" parent=\"PLUS_MINUS_BUTTON::INTERNAL_BUTTON\">\n"
            + "        <string id=\"text\" value=\"" + text + "\"/>\n        <integer id=\"widt\" value=\"20\"/>\n"
            + "    </class>\n";
    out += "    <class class=\"embedded_popup_button\" parent=\"POPUP_BUTTON\">\n"
           "        <boolean id=\"einf\" value=\"true\"/>\n    </class>\n";
    return out;
}

std::string settings_document()
{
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
    for (const char* code : { "txfn", "cnfn", "mnfn", "tlfn", "hnfn", "htmf" })
        out += "    <string id=\"" + std::string(code) + "\" value=\"fonts/named/dejavu sans\"/>\n";
    static const std::pair<const char*, const char*> STYLES[] = { { "txst", "plain" }, { "cnst", "plain" },
        { "mnst", "plain" }, { "tlst", "bold" }, { "dsst", "plain" }, { "hnst", "plain" }, { "htms", "plain" } };
    for (const auto& [code, style] : STYLES)
        out += "    <flags id=\"" + std::string(code) + "\" value=\"" + style + ",\"/>\n";
    out += "    <string id=\"date\" value=\"&lt;%date#1-day&gt;&#10;&lt;%date#1-short&gt;&#10;&lt;%date#1-time&gt;\"/>\n";
    static const std::pair<const char*, uint32_t> COLOURS[] = { { "black", 0xFF000000 }, { "white", 0xFFFFFFFF },
        { "blue6", 0xFF2F6FB5 }, { "blue7", 0xFF1F4F86 }, { "title", 0xFFFFFFFF }, { "control", INK },
        { "menu", INK }, { "text", INK }, { "hint", INK }, { "html", INK }, { "disabled", DISABLED_INK },
        { "selection", 0xFFD6E4F3 }, { "menu selected", 0xFFFFFFFF }, { "hilight", ACCENT_LIGHT },
        { "hyperlink", ACCENT }, { "background", 0xFFE9ECEF }, { "red1", 0xFFA8413B }, { "green3", 0xFF3F7D5A } };
    for (const auto& [name, colour] : COLOURS)
        out += colour_element(name, colour);
    for (const auto& [name, colour] : help_skin_colours())
        out += colour_element(name, colour);
    out += widget_classes();
    out += "</record>\n";
    return out;
}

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
    // Look-alike pictures of the action menus share the plain menu's files.
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<record>\n    <boolean id=\"cache\" value=\"true\"/>\n"
                      "    <list id=\"mappings\">\n";
    const auto map = [&out](const std::string& name) {
        out += "        <record to=\"graphics/menu/action/" + name + "\" from=\"menu/" + name + "\"/>\n";
    };
    for (const char* suffix : STATE_SUFFIXES)
        for (const char* piece : { "_left", "_middle", "_right" })
            map(std::string("item") + suffix + piece);
    for (const char* name : { "right", "left", "up", "down" })
        for (const char* suffix : STATE_SUFFIXES)
            map(std::string(name) + suffix);
    for (const char* name : { "separator", "line", "tick" })
        map(name);
    for (const char* row : { "_top", "_middle", "_bottom" })
        for (const char* column : { "_left", "_middle", "_right" })
            out += "        <record to=\"graphics/menu/action/box" + std::string(row) + column + "\" from=\"menu/box"
                + row + column + "\"/>\n";
    out += "    </list>\n</record>\n";
    return out;
}

bool write_descriptions(SKIN_WRITER& writer)
{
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
    for (const char* box : { "plain", "dialog", "bordered", "subsection", "collapsable" })
        if (!writer.text(skin + "graphics/boxes/" + box + "/paper.xml",
                picture_description({ { "brdl", six }, { "brdt", six }, { "brdr", six }, { "brdb", six } })))
            return false;
    for (const char* control : { "button/button", "edit_box/frame", "edit_box/multi", "ticker/frame" })
        if (!writer.text(skin + "graphics/" + control + ".xml",
                picture_description({ { "brdl", "4" }, { "brdt", "3" }, { "brdr", "4" }, { "brdb", "3" } })))
            return false;
    for (const char* popup : { "menu/button", "selection/button" })
        if (!writer.text(skin + "graphics/" + popup + ".xml",
                picture_description({ { "darr", "1" }, { "brdl", "4" }, { "brdr", "14" } })))
            return false;
    // The controller-style action menu reads its layout from its pictures.
    ok = writer.text(skin + "graphics/menu/action/box.xml",
             picture_description({ { "mnbi", "6" }, { "mxvi", "10" }, { "mnwi", "220" }, { "fvei", "6" },
                 { "flei", "8" }, { "frii", "8" }, { "ftxi", "4" }, { "thin", "8" }, { "tvin", "4" } }))
        && writer.text(skin + "graphics/menu/action/item.xml", picture_description({ { "ilbw", "8" }, { "irbw", "8" } }))
        && writer.text(skin + "graphics/menu/action/item_over.xml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<record>\n"
            "    <colour id=\"sicl\" red=\"255\" green=\"255\" blue=\"255\"/>\n</record>\n")
        && writer.text(skin + "graphics/menu/right.xml", picture_description({ { "arin", "4" } }));
    if (!ok)
        return false;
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

} // namespace

bool make_default_skin(const std::string& data_folder, std::vector<std::string>& written, std::string& error)
{
    SKIN_WRITER writer(std::filesystem::path(data_folder), written);
    if (!write_pictures(writer) || !write_descriptions(writer)) {
        error = writer.error;
        return false;
    }
    return true;
}
