// RGN: 16-bit pixels behind a 48-byte header (width and height as u32, 8
// bytes not interpreted, a 32-byte pixel-format block whose u32 at offset
// 20 is the green mask). Little-endian, rows top to bottom, no padding.
// Channels keep their low bits 0: the high bits are not repeated.

#include "ui/drawing/image_importer.h"

#include "tqos/system/image_base.h"
#include "tqos/system/stream.h"

#include <cstring>

static constexpr uint32_t GREEN_MASK_565 = 0x000007E0;
static constexpr uint32_t GREEN_MASK_565_SWAPPED = 0xE0070000;

bool IMAGE_IMPORTER_RGN::read_from(INPUT_STREAM& stream, IMAGE_BASE& target, uint32_t, const PROPERTY_VALUE_LIST&)
{
    uint32_t width = 0;
    uint32_t height = 0;
    if (!stream.read_unsigned_long(width) || !stream.read_unsigned_long(height))
        return false;
    if (!is_loadable_size(width, height))
        return false;
    uint8_t skipped[8];
    uint8_t format[32];
    if (!stream.read(skipped, 8) || !stream.read(format, 32))
        return false;
    uint32_t green_mask = 0;
    memcpy(&green_mask, format + 20, 4);
    if (stream.is_swapped())
        green_mask = byte_swapped(green_mask);
    const bool six_bit_green = green_mask == GREEN_MASK_565 || green_mask == GREEN_MASK_565_SWAPPED;
    target.allocate(int16_t(width), int16_t(height));
    uint16_t stride = 0;
    uint32_t* row = target.region_address(RECTANGLE(int16_t(width), int16_t(height)), stride);
    if (!row)
        return false;
    for (uint32_t y = 0; y < height; ++y, row += stride) {
        for (uint32_t x = 0; x < width; ++x) {
            uint16_t p = 0;
            if (!stream.read_unsigned_short(p)) {
                target.end_write();
                return false;
            }
            uint32_t red = 0;
            uint32_t green = 0;
            if (six_bit_green) {
                red = (p >> 8) & 0xF8;
                green = (p >> 3) & 0xFC;
            } else {
                red = (p >> 7) & 0xF8;
                green = (p >> 2) & 0xF8;
            }
            const uint32_t blue = (uint32_t(p) << 3) & 0xF8;
            row[x] = 0xFF000000u | red << 16 | green << 8 | blue;
        }
    }
    target.end_write();
    return true;
}
