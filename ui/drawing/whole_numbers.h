#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

// Whole numbers from reals: pixels from lengths and positions, the numbers
// of a label. A real far beyond any screen (a chart value of 1e12, a scale
// gone wild) is held at a billion first, so that the conversion never
// overflows; not a number gives 0.

// Cut toward zero.
inline int32_t truncated_whole(double real)
{
    if (std::isnan(real))
        return 0;
    return int32_t(std::clamp(real, -1.0e9, 1.0e9));
}

// The nearest whole number, halves away from zero.
inline int32_t nearest_whole(double real)
{
    if (std::isnan(real))
        return 0;
    return int32_t(std::round(std::clamp(real, -1.0e9, 1.0e9)));
}
