#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// The pictures of the display widgets in the default skin: the bar charts
// ("charts/bar/..."), the possession bar ("possession/..."), the pitch's
// nets, benches, information bar and icons ("pitch/..."). Drawn here and
// handed to the skin's writer, which cuts and writes them as it does its
// own.

// 0xAARRGGBB pixels, rows top first.
struct DISPLAY_PICTURE {
    DISPLAY_PICTURE(int32_t width, int32_t height)
        : width(width), height(height), pixels(size_t(width) * size_t(height), 0)
    {
    }
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
};

// A strip's three pieces lie side by side (name_left, _middle, _right) or
// one above the other (name_top, _middle, _bottom).
enum class STRIP { ACROSS, DOWN };

// Where the pictures go. Names are below the skin's graphics folder,
// without extension.
struct DISPLAY_PICTURE_SINK {
    // One picture as it is.
    std::function<bool(const std::string& name, const DISPLAY_PICTURE& picture)> single;
    // Nine pieces (name_top_left ... name_bottom_right) cut at the column
    // and row widths.
    std::function<bool(const std::string& name, const DISPLAY_PICTURE& picture, const int32_t columns[3],
        const int32_t rows[3])>
        grid;
    // Three pieces, across or down.
    std::function<bool(const std::string& name, const DISPLAY_PICTURE& picture, STRIP direction,
        const int32_t parts[3])>
        strip;
    // The picture's description file (name + ".xml").
    std::function<bool(const std::string& name, const std::string& contents)> description;
};

// The named colours the display widgets take from the skin.
extern const std::pair<const char*, uint32_t> DISPLAY_COLOURS[2];

bool write_display_pictures(const DISPLAY_PICTURE_SINK& sink);
