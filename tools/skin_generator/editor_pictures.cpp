#include "tools/skin_generator/editor_pictures.h"
#include "tools/skin_generator/skin_generator.h"

#include <string>

namespace {

// The skin's palette, as the rest of the skin uses it.
constexpr uint32_t INK = 0xFF1E2328;
constexpr uint32_t FACE_TOP = 0xFFF3F5F7;
constexpr uint32_t FACE_BOTTOM = 0xFFD9DDE2;
constexpr uint32_t EDGE = 0xFF8A9199;
constexpr uint32_t ACCENT = 0xFF2F6FB5;
constexpr uint32_t ACCENT_LIGHT = 0xFF6A9CD6;
constexpr uint32_t ACCENT_DARK = 0xFF1F4F86;
constexpr uint32_t SELECTION = 0xFFD6E4F3;
constexpr uint32_t SELECTION_EDGE = 0xFFB9CDE4;
constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr uint32_t DISABLED_FACE = 0xFFECEDEF;
constexpr uint32_t DISABLED_EDGE = 0xFFC3C7CB;
constexpr uint32_t DISABLED_INK = 0xFF9AA0A6;
constexpr uint32_t CLEAR = 0x00000000;

struct STATE_LOOK {
    const char* suffix;
    uint32_t face_top;
    uint32_t face_bottom;
    uint32_t edge;
    uint32_t mark;
};

SKIN_PICTURE blank(const std::string& name, int32_t width, int32_t height)
{
    SKIN_PICTURE picture;
    picture.name = name;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(size_t(width) * size_t(height), CLEAR);
    return picture;
}

void put(SKIN_PICTURE& picture, int32_t x, int32_t y, uint32_t colour)
{
    if (x >= 0 && y >= 0 && x < picture.width && y < picture.height)
        picture.pixels[size_t(y) * size_t(picture.width) + size_t(x)] = colour;
}

// A body with a one-pixel edge and clipped corners over a vertical
// gradient; a clear edge or face leaves those pixels clear.
void draw_rounded_body(SKIN_PICTURE& picture, uint32_t top, uint32_t bottom, uint32_t edge)
{
    const int32_t w = picture.width;
    const int32_t h = picture.height;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const bool corner = (x == 0 || x == w - 1) && (y == 0 || y == h - 1);
            if (corner)
                continue;
            const bool on_edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            put(picture, x, y, on_edge ? edge : mix(top, bottom, y, h > 1 ? h - 1 : 1));
        }
}

// Three pieces of a 3-4-3 strip across, named as the skin's stretchable
// strips: the middle stretches to the label's width, the strip keeps its
// height and is centred on the label.
void add_strip(std::vector<SKIN_PICTURE>& out, const std::string& name, const SKIN_PICTURE& whole)
{
    static const char* const PARTS[3] = { "_left", "_middle", "_right" };
    static const int32_t WIDTHS[3] = { 3, 4, 3 };
    int32_t x = 0;
    for (int k = 0; k < 3; ++k) {
        SKIN_PICTURE piece = blank(name + PARTS[k], WIDTHS[k], whole.height);
        for (int32_t j = 0; j < whole.height; ++j)
            for (int32_t i = 0; i < WIDTHS[k]; ++i)
                put(piece, i, j, whole.pixels[size_t(j) * size_t(whole.width) + size_t(x + i)]);
        out.push_back(piece);
        x += WIDTHS[k];
    }
}

void add_clickable_label(std::vector<SKIN_PICTURE>& out)
{
    // The label is text on the page: only a pressed or navigated label
    // shows a shape behind it.
    static const STATE_LOOK LOOKS[] = {
        { "", CLEAR, CLEAR, CLEAR, 0 },
        { "_clicked", SELECTION, SELECTION, SELECTION_EDGE, 0 },
        { "_disabled", CLEAR, CLEAR, CLEAR, 0 },
        { "_navigated", CLEAR, CLEAR, ACCENT, 0 },
    };
    for (const STATE_LOOK& look : LOOKS) {
        SKIN_PICTURE whole = blank("clickable_label", 10, 20);
        if (look.edge != CLEAR || look.face_top != CLEAR)
            draw_rounded_body(whole, look.face_top, look.face_bottom, look.edge);
        add_strip(out, std::string("clickable_label") + look.suffix, whole);
    }
}

// A chevron three pixels deep across the middle of a 16 x 16 button,
// pointing down (opening) or up (closing).
void draw_chevron(SKIN_PICTURE& picture, bool down, uint32_t colour)
{
    const int32_t centre_x = picture.width / 2;
    const int32_t centre_y = picture.height / 2;
    for (int32_t k = 0; k < 4; ++k) {
        const int32_t y = down ? centre_y - 2 + k : centre_y + 1 - k;
        for (int32_t thickness = 0; thickness < 2; ++thickness) {
            put(picture, centre_x - 4 + k + thickness, y, colour);
            put(picture, centre_x + 3 - k - thickness, y, colour);
        }
    }
}

void add_toggle(std::vector<SKIN_PICTURE>& out, const char* name, bool down)
{
    static const STATE_LOOK LOOKS[] = {
        { "", FACE_TOP, FACE_BOTTOM, EDGE, INK },
        { "_over", WHITE, 0xFFE3E7EC, ACCENT_LIGHT, INK },
        { "_clicked", 0xFFC9CED4, 0xFFDDE1E5, ACCENT_DARK, INK },
        { "_disabled", DISABLED_FACE, DISABLED_FACE, DISABLED_EDGE, DISABLED_INK },
        { "_navigated", FACE_TOP, FACE_BOTTOM, ACCENT, ACCENT_DARK },
    };
    for (const STATE_LOOK& look : LOOKS) {
        SKIN_PICTURE picture = blank(std::string(name) + look.suffix, 16, 16);
        draw_rounded_body(picture, look.face_top, look.face_bottom, look.edge);
        draw_chevron(picture, down, look.mark);
        out.push_back(picture);
    }
}

} // namespace

std::vector<SKIN_PICTURE> draw_editor_pictures()
{
    std::vector<SKIN_PICTURE> pictures;
    add_clickable_label(pictures);
    add_toggle(pictures, "show", /*down=*/true);
    add_toggle(pictures, "hide", /*down=*/false);
    return pictures;
}
