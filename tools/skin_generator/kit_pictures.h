#pragma once
#include "tools/skin_generator/editor_pictures.h"

#include <cstdint>
#include <vector>

// The kit previews of the default skin, "pictures/kits/default/1" to "33",
// one per kit style: a shirt whose red areas take the kit's background
// colour, its green areas the foreground colour and its blue areas the
// outline colour (a picture's colour replacement does the recolouring).
// Edges are smoothed by mixing the three channels, so the recoloured
// shirt is smoothed in the kit's own colours.
inline constexpr int32_t KIT_STYLE_COUNT = 33;
inline constexpr int32_t KIT_PICTURE_SIZE = 64;

std::vector<SKIN_PICTURE> draw_kit_pictures();

// The named colour the default kits are drawn in: the blue of the first
// kit's background and of the other kits' foreground.
inline constexpr uint32_t KIT_DEFAULT_BLUE = 0xFF1F4FA8;
