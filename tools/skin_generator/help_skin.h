#pragma once
#include <cstdint>
#include <utility>
#include <vector>

// What the help browser takes from the default skin: its named colours
// (0xAARRGGBB), written into the skin's settings beside the others.
std::vector<std::pair<const char*, uint32_t>> help_skin_colours();
