/*
 * Scans the mode list once for the best match, then lets the settings override the result.
 */
#include "tqos/platform/display_modes.h"

DISPLAY_MODE choose_full_screen_mode(const DISPLAY_MODE* modes, int32_t count, int32_t width, int32_t height,
    int32_t current_rate, int32_t rate_setting, int32_t depth_setting)
{
    DISPLAY_MODE best;
    best.width = width;
    best.height = height;
    best.rate = 60;
    best.depth = 16;
    for (int32_t i = 0; modes && i < count; ++i) {
        const DISPLAY_MODE& mode = modes[i];
        if (mode.width != width || mode.height != height || mode.depth < 15)
            continue;
        if (current_rate > 0 && mode.rate > current_rate)
            continue;
        // Rate outranks depth: 75 Hz at 16 bits replaces 60 Hz at 32 bits.
        if (mode.rate > best.rate || (mode.rate == best.rate && mode.depth > best.depth)) {
            best.rate = mode.rate;
            best.depth = mode.depth;
        }
    }
    // Applied after the scan, so a forced rate keeps the depth found with another rate.
    if (rate_setting > 0)
        best.rate = rate_setting;
    if (depth_setting > 0)
        best.depth = depth_setting;
    return best;
}
