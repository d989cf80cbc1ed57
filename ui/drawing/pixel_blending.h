#pragma once
#include "tqos/properties/colour.h"

#include <cstdint>

// The blend rules of the rasteriser. Every byte of a pixel, alpha included,
// goes through the same formula; every weight sum is divided by a shift of
// 8, never by a division. Each byte works in its own 16-bit lane, and the
// lane arithmetic never leaves 16 bits, so two lanes share one 32-bit word.
//
// Widths and heights are at least 1 (callers clip first); strides count
// pixels.

// Lays the source block over the destination with each source pixel's own
// alpha a (scaled to a x k >> 8 when k is below 255): each byte becomes
// (d x (256 - a) + s x a) >> 8. So alpha 0 leaves the destination exactly,
// and an opaque white source over black gives 254.
void blend_block_kernel(int32_t width, int32_t height, const uint32_t* source, int32_t source_stride,
    uint32_t* destination, int32_t destination_stride, uint8_t k);

// k = 255 fills with the colour, all four bytes. Otherwise each byte
// becomes (d x (255 - k) + c x k) >> 8: the weights are 255 - k and k, so a
// fill never quite reaches the colour.
void fill_colour_kernel(int32_t width, int32_t height, const COLOUR* colour, uint8_t k, uint32_t* destination,
    int32_t destination_stride);

// One pixel over another with the source's alpha a: each byte becomes
// (d x (255 - a) + s x a) >> 8.
void blend_pixel(uint32_t& destination, const uint32_t& source);
// blend_pixel over a run of pixels.
void blend_pixels(uint32_t* destination, const uint32_t* source, int32_t count);

// The callers' forms: 16-bit sizes and strides.
void blend_block(uint16_t width, uint16_t height, const uint32_t* source, uint16_t source_stride,
    uint32_t* destination, uint16_t destination_stride, uint8_t opacity);
// An opacity below 255 is first scaled by the colour's alpha.
void blend_colour(
    uint16_t width, uint16_t height, COLOUR colour, uint32_t* destination, uint16_t stride, uint8_t opacity);
void copy_pixels(uint16_t width, uint16_t height, const uint32_t* source, uint16_t source_stride,
    uint32_t* destination, uint16_t destination_stride);
