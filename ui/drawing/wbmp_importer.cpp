// WBMP (type 0): black and white, written only. Header bytes 0 and 0, the
// width and height as multi-byte integers (7 bits a byte, most significant
// first, the top bit set on every byte but the last), then the rows packed
// 8 pixels a byte from the most significant bit, set for white; a row's
// last byte is padded with set bits.

#include "ui/drawing/image_importer.h"

#include "tqos/system/image_base.h"
#include "tqos/system/stream.h"

static bool write_multi_byte_integer(OUTPUT_STREAM& stream, uint32_t value)
{
    if (value >= 128 && !stream.write_byte(uint8_t(0x80 | (value >> 7))))
        return false;
    return stream.write_byte(uint8_t(value & 0x7F));
}

bool IMAGE_IMPORTER_WBMP::write_to(OUTPUT_STREAM& stream, IMAGE_BASE& source, const PROPERTY_VALUE_LIST&)
{
    const int16_t width = source.get_width() > 0 ? source.get_width() : 0;
    const int16_t height = source.get_height() > 0 ? source.get_height() : 0;
    if (width >= 256 || height >= 256)
        return false;
    if (!stream.write_byte(0) || !stream.write_byte(0) || !write_multi_byte_integer(stream, uint32_t(width))
        || !write_multi_byte_integer(stream, uint32_t(height)))
        return false;
    if (width == 0 || height == 0)
        return true;
    uint16_t stride = 0;
    const uint32_t* row = source.region_address_for_read(RECTANGLE(width, height), stride);
    if (!row)
        return false;
    bool written = true;
    for (int16_t y = 0; written && y < height; ++y, row += stride) {
        uint8_t byte = 0xFF;
        for (int16_t x = 0; written && x < width; ++x) {
            if ((row[x] & 0x00FFFFFFu) == 0)
                byte = uint8_t(byte & ~(0x80 >> (x % 8)));
            if (x % 8 == 7) {
                written = stream.write_byte(byte);
                byte = 0xFF;
            }
        }
        if (written && width % 8 != 0)
            written = stream.write_byte(byte);
    }
    source.end_write();
    return written;
}
