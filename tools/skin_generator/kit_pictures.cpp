#include "tools/skin_generator/kit_pictures.h"

#include <algorithm>
#include <cmath>
#include <string>

// [SECTION] Index
//
//   draw_kit_pictures
//     draw_kit           every pixel sampled 4 x 4 times
//       classify         outside, outline, foreground or background
//         is_in_shirt    the shirt's outline as one polygon
//         is_foreground  the style's pattern over the body and sleeves

namespace {

struct POINT {
    double x;
    double y;
};

// The shirt in picture pixels, clockwise from the left of the neck; the
// collar dips into a V between the two neck points.
const POINT SHIRT[] = {
    { 24, 5 }, { 14, 9 }, { 2, 24 }, { 11, 31 }, { 16, 25 }, { 16, 59 }, { 48, 59 }, { 48, 25 },
    { 53, 31 }, { 62, 24 }, { 50, 9 }, { 40, 5 }, { 32, 13 },
};
// The seams between the body and the sleeves.
const POINT SEAMS[][2] = { { { 16, 25 }, { 17, 10 } }, { { 48, 25 }, { 47, 10 } } };

constexpr double BODY_LEFT = 16;
constexpr double BODY_RIGHT = 48;
constexpr double BODY_TOP = 5;
constexpr double BODY_BOTTOM = 59;
constexpr double CENTRE = 32;
constexpr double OUTLINE_WIDTH = 1.4;
constexpr double SEAM_WIDTH = 0.6;

enum class AREA : uint8_t { OUTSIDE, OUTLINE, FOREGROUND, BACKGROUND };

bool is_in_shirt(double x, double y)
{
    bool inside = false;
    const size_t count = std::size(SHIRT);
    for (size_t i = 0, j = count - 1; i < count; j = i++) {
        const POINT& a = SHIRT[i];
        const POINT& b = SHIRT[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

double distance_to_segment(double x, double y, const POINT& a, const POINT& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

bool is_on_outline(double x, double y)
{
    const size_t count = std::size(SHIRT);
    for (size_t i = 0, j = count - 1; i < count; j = i++)
        if (distance_to_segment(x, y, SHIRT[i], SHIRT[j]) < OUTLINE_WIDTH)
            return true;
    for (const auto& seam : SEAMS)
        if (distance_to_segment(x, y, seam[0], seam[1]) < SEAM_WIDTH)
            return true;
    return false;
}

// Bands of `width` pixels every `period` pixels, one centred on `centre`.
bool in_band(double at, double centre, double period, double width)
{
    const double offset = std::fmod(at - centre + width / 2 + period * 100, period);
    return offset < width;
}

bool is_left_sleeve(double x) { return x < BODY_LEFT; }
bool is_right_sleeve(double x) { return x > BODY_RIGHT; }
bool is_sleeve(double x) { return is_left_sleeve(x) || is_right_sleeve(x); }

// Where the style's pattern lies: u runs across the body from 0 to 1, v
// down the shirt from 0 to 1.
bool is_foreground(int32_t style, double x, double y)
{
    const double u = (x - BODY_LEFT) / (BODY_RIGHT - BODY_LEFT);
    const double v = (y - BODY_TOP) / (BODY_BOTTOM - BODY_TOP);
    const bool body = !is_sleeve(x);
    const auto stripes = [&](double period, double width) { return body && in_band(x, CENTRE, period, width); };
    const auto hoops = [&](double period, double width) { return in_band(y, 33, period, width); };
    switch (style) {
    case 1: return false;                                              // Plain
    case 2: return is_sleeve(x);                                       // Plain (Different Sleeves)
    case 26: return is_left_sleeve(x);                                 // Plain One Sleeve (Left)
    case 27: return is_right_sleeve(x);                                // Plain One Sleeve (Right)
    case 3: return stripes(8, 4);                                      // Stripes
    case 11: return stripes(16, 8);                                    // Stripes (Wide)
    case 12: return stripes(6, 1.2);                                   // Stripes (Pinstripes)
    case 16: return body && std::fabs(x - CENTRE) < 4.5;               // Stripe (Narrow Centre)
    case 9: return body && std::fabs(x - CENTRE) < 8.5;                // Stripe (Wide Centre)
    case 17: return body && x >= 20 && x < 26;                         // Stripe (Left)
    case 18: return body && x >= 38 && x < 44;                         // Stripe (Right)
    case 22: return x < CENTRE && stripes(8, 4);                       // Stripes (Left)
    case 31: return x < CENTRE && stripes(10, 3);                      // Stripes (Left Space)
    case 23: return x >= CENTRE && stripes(8, 4);                      // Stripes (Right)
    case 32: return x >= CENTRE && stripes(10, 3);                     // Stripes (Right Space)
    case 24: return std::fabs(x - CENTRE) < 10 && stripes(8, 4);       // Stripes (Centre)
    case 33: return std::fabs(x - CENTRE) < 11 && stripes(10, 3);      // Stripes (Centre Space)
    case 10: return body && (u < 0.14 || u > 0.86);                    // Side Stripes
    case 4: return hoops(8, 4);                                        // Hoops
    case 13: return hoops(16, 8);                                      // Hoops (Wide)
    case 14: return hoops(6, 1.2);                                     // Hoops (Pinstripes)
    case 21: return v > 0.3 && v < 0.72 && hoops(8, 4);                // Hoops (Middle)
    case 30: return v > 0.3 && v < 0.72 && hoops(10, 3);               // Hoops (Middle Space)
    case 15: return v > 0.34 && v < 0.54;                              // Hoop (Chest)
    case 25: return v < 0.36;                                          // Large Hoop (Top)
    case 5: return x >= CENTRE;                                        // Halves (Left-Right)
    case 19: return v >= 0.5;                                          // Halves (Top-Bottom)
    case 28: return body ? v > u : is_left_sleeve(x);                  // Diagonal Halves
    case 6: return (x >= CENTRE) != (v >= 0.5);                        // Quarters
    case 7: return in_band(x, CENTRE, 16, 8) != in_band(y, 33, 16, 8); // Checks
    case 8: return body && std::fabs(u - (1 - v)) < 0.16;              // Diagonal Stripe (Bottom-Top)
    case 20: return body && std::fabs(u - v) < 0.16;                   // Diagonal Stripe (Top-Bottom)
    case 29: return body && std::fabs(v - (0.2 + std::fabs(u - 0.5) * 0.7)) < 0.07; // V Stripe
    }
    return false;
}

AREA classify(int32_t style, double x, double y)
{
    if (!is_in_shirt(x, y))
        return AREA::OUTSIDE;
    if (is_on_outline(x, y))
        return AREA::OUTLINE;
    return is_foreground(style, x, y) ? AREA::FOREGROUND : AREA::BACKGROUND;
}

SKIN_PICTURE draw_kit(int32_t style)
{
    constexpr int32_t SAMPLES = 4;
    SKIN_PICTURE picture;
    picture.name = "pictures/kits/default/" + std::to_string(style);
    picture.width = KIT_PICTURE_SIZE;
    picture.height = KIT_PICTURE_SIZE;
    picture.pixels.assign(size_t(KIT_PICTURE_SIZE) * KIT_PICTURE_SIZE, 0);
    for (int32_t py = 0; py < KIT_PICTURE_SIZE; ++py)
        for (int32_t px = 0; px < KIT_PICTURE_SIZE; ++px) {
            int32_t counts[4] = {};
            for (int32_t sy = 0; sy < SAMPLES; ++sy)
                for (int32_t sx = 0; sx < SAMPLES; ++sx)
                    ++counts[int32_t(classify(style, px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES))];
            const int32_t covered = SAMPLES * SAMPLES - counts[int32_t(AREA::OUTSIDE)];
            if (covered == 0)
                continue;
            // The channels share the covered samples between them, so the
            // recoloured pixel mixes the kit's colours in those parts.
            const auto share = [&](AREA area) { return uint32_t(counts[int32_t(area)] * 255 / covered); };
            uint32_t red = share(AREA::BACKGROUND);
            const uint32_t green = share(AREA::FOREGROUND);
            const uint32_t blue = share(AREA::OUTLINE);
            red += 255 - (red + green + blue); // rounding left over
            const uint32_t alpha = uint32_t(covered * 255 / (SAMPLES * SAMPLES));
            picture.pixels[size_t(py) * KIT_PICTURE_SIZE + size_t(px)] = alpha << 24 | red << 16 | green << 8 | blue;
        }
    return picture;
}

} // namespace

std::vector<SKIN_PICTURE> draw_kit_pictures()
{
    std::vector<SKIN_PICTURE> pictures;
    for (int32_t style = 1; style <= KIT_STYLE_COUNT; ++style)
        pictures.push_back(draw_kit(style));
    return pictures;
}
