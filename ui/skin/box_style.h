#pragma once
#include "tqos/properties/colour.h"
#include "tqos/properties/geometry.h"
#include "tqos/system/forward.h"

#include <cstdint>

// Draws a box from a BOX_STYLE_FLAGS style: outline, border picture, fill,
// indent and texture, or one of the two slanted dividers. *content_inset
// (when given) becomes how far content must stay inside the area.
void draw_box_style(IMAGE_BASE& image, const RECTANGLE& area, uint32_t style, COLOUR colour, double opacity,
    int16_t* content_inset);

// For tests: how many times the grass tile image was made. Drawing the same
// size again reuses the tiles.
uint32_t get_grass_tiling_count();
// Forgets the border pictures, the grass and its tiles: a new skin brings
// its own.
void forget_box_style_pictures();
