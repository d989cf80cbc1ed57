#pragma once
#include <cstdint>

// The display mode a full-screen window asks for. Kept apart from SDL so
// that the choice can be checked against any list of modes.

struct DISPLAY_MODE {
    int32_t width = 0;
    int32_t height = 0;
    // Bits per pixel as stored (a 24-bit colour kept in 32-bit words is 32).
    int32_t depth = 0;
    // Hertz; 0 when the display does not say.
    int32_t rate = 0;
};

// The mode for a full screen of `width` x `height`: that size, the highest
// refresh rate not above the current one (a mode faster than the desktop
// may be more than the monitor takes) and, among those, the deepest colour
// of at least 15 bits; 60 Hz and 16 bits when no mode of that size beats
// them. A setting ("refresh rate", "bit depth"), given as above 0, replaces
// the rate or the depth. A current rate of 0 (not known) limits nothing.
// The answer is what to ask for, found in `modes` or not.
DISPLAY_MODE choose_full_screen_mode(const DISPLAY_MODE* modes, int32_t count, int32_t width, int32_t height,
    int32_t current_rate, int32_t rate_setting, int32_t depth_setting);
