// PCX: 24-bit pictures as three 8-bit planes per row (red, green, blue),
// run-length coded, behind a 128-byte header. Little-endian.
//
// Run-length code: a byte below 0xC0 is a value; a byte 0xC0 + n is a run
// of n copies of the next byte (n = 0 still gives the value once). A run
// may carry over plane and row ends. Runs are written at most 63 long and
// never across a plane.

#include "ui/drawing/image_importer.h"

#include "tqos/system/image_base.h"
#include "tqos/system/stream.h"

namespace {

// The five values the writer puts into the header and the reader demands exactly, so changing one
// changes both what is written and what still loads.
constexpr uint8_t PCX_MANUFACTURER = 10;
constexpr uint8_t PCX_VERSION = 5;
constexpr uint8_t PCX_RUN_LENGTH = 1;
constexpr uint8_t PCX_BITS_PER_PLANE = 8;
constexpr uint8_t PCX_PLANES = 3;

// Filled field by field by read_pcx_header, so its layout in memory need not match the file. The
// maxima are inclusive: a width of 100 is stored as minimum 0, maximum 99.
struct PCX_HEADER {
    uint8_t manufacturer = 0;
    uint8_t version = 0;
    uint8_t encoding = 0;
    uint8_t bits_per_plane = 0;
    uint16_t minimum_x = 0;
    uint16_t minimum_y = 0;
    uint16_t maximum_x = 0;
    uint16_t maximum_y = 0;
    uint8_t planes = 0;
    uint16_t bytes_per_line = 0;
};

// Reads and discards in pieces of at most 64 bytes, so the caller only moves forward in the
// stream. A count of zero or less reads nothing and succeeds.
bool skip_bytes(INPUT_STREAM& stream, int32_t count)
{
    uint8_t ignored[64];
    while (count > 0) {
        const int32_t part = count < 64 ? count : 64;
        if (!stream.read(ignored, part))
            return false;
        count -= part;
    }
    return true;
}

// The && chain reads the fields in file order and stops at the first failure. The parts must add
// up to 128 bytes (4 + 8 + 4 + 49 + 1 + 2 + 60), or the pixel data would be decoded from the wrong
// offset.
bool read_pcx_header(INPUT_STREAM& stream, PCX_HEADER& header)
{
    uint16_t ignored = 0;
    return stream.read_byte(header.manufacturer) && stream.read_byte(header.version)
        && stream.read_byte(header.encoding) && stream.read_byte(header.bits_per_plane)
        && stream.read_unsigned_short(header.minimum_x) && stream.read_unsigned_short(header.minimum_y)
        && stream.read_unsigned_short(header.maximum_x) && stream.read_unsigned_short(header.maximum_y)
        && stream.read_unsigned_short(ignored) && stream.read_unsigned_short(ignored) // resolution
        && skip_bytes(stream, 48 + 1) // 16-colour palette, reserved
        && stream.read_byte(header.planes) && stream.read_unsigned_short(header.bytes_per_line)
        && skip_bytes(stream, 2 + 2 + 2 + 54); // palette kind, screen size, filler
}

// Hands out one decoded byte per call and keeps the rest of a run between calls. One reader has to
// serve the whole picture, because a new one at a row or plane would lose the pending copies.
class RUN_LENGTH_READER {
public:
    explicit RUN_LENGTH_READER(INPUT_STREAM& stream) : stream(stream) { }

    bool read(uint8_t& value)
    {
        if (pending > 0) {
            --pending;
            value = run_value;
            return true;
        }
        uint8_t byte = 0;
        if (!stream.read_byte(byte))
            return false;
        if (byte < 0xC0) {
            value = byte;
            return true;
        }
        if (!stream.read_byte(run_value))
            return false;
        const int32_t count = byte & 0x3F;
        // This call already delivers one copy: 0xC5 0x20 returns 0x20 now and leaves 4 pending. A
        // zero count must not become -1.
        pending = count > 0 ? count - 1 : 0;
        value = run_value;
        return true;
    }

private:
    INPUT_STREAM& stream;
    uint8_t run_value = 0;
    int32_t pending = 0;
};

// Collects equal bytes and writes a run only when the value changes, the run is full or flush is
// called. The caller must flush after the last value, or that run is lost.
class RUN_LENGTH_WRITER {
public:
    explicit RUN_LENGTH_WRITER(OUTPUT_STREAM& stream) : stream(stream) { }

    bool write(uint8_t value)
    {
        // The length has six bits, so 63 (0xFF) is the longest run: 100 equal bytes become runs of
        // 63 and 37.
        if (count > 0 && value == run_value && count < 63) {
            ++count;
            return true;
        }
        const bool flushed = flush();
        run_value = value;
        count = 1;
        return flushed;
    }

    bool flush()
    {
        if (count == 0)
            return true;
        bool written = true;
        // A lone value below 0xC0 is written bare. From 0xC0 up it would be read as a run marker,
        // so it takes a prefix even when single: 0xFF becomes 0xC1 0xFF.
        if (count > 1 || run_value >= 0xC0)
            written = stream.write_byte(uint8_t(0xC0 + count));
        written = written && stream.write_byte(run_value);
        count = 0;
        return written;
    }

private:
    OUTPUT_STREAM& stream;
    uint8_t run_value = 0;
    int32_t count = 0;
};

} // namespace

bool IMAGE_IMPORTER_PCX::read_from(
    INPUT_STREAM& stream, IMAGE_BASE& target, uint32_t flags, const PROPERTY_VALUE_LIST&)
{
    PCX_HEADER header;
    if (!read_pcx_header(stream, header))
        return false;
    if (header.manufacturer != PCX_MANUFACTURER || header.version != PCX_VERSION
        || header.encoding != PCX_RUN_LENGTH || header.bits_per_plane != PCX_BITS_PER_PLANE
        || header.planes != PCX_PLANES)
        return false;
    // The extents are 16-bit: a maximum below the minimum wraps to a size
    // beyond any picture and is refused with it.
    const int32_t width = uint16_t(header.maximum_x - header.minimum_x + 1);
    const int32_t height = uint16_t(header.maximum_y - header.minimum_y + 1);
    if (!is_loadable_size(width, height))
        return false;
    target.allocate(int16_t(width), int16_t(height));
    uint16_t stride = 0;
    uint32_t* row = target.region_address(RECTANGLE(int16_t(width), int16_t(height)), stride);
    if (!row)
        return false;
    const bool two_channels = (flags & IMAGE_BASE::LOAD_TWO_CHANNELS) != 0;
    // Padding bytes follow each plane of each row: 102 bytes per line at width 100 leaves 2. A
    // line shorter than the width counts as no padding, and the full width is still read.
    const int32_t padding = header.bytes_per_line > width ? header.bytes_per_line - width : 0;
    bool padding_readable = true;
    RUN_LENGTH_READER reader(stream);
    for (int32_t y = 0; y < height; ++y, row += stride) {
        for (int32_t plane = 0; plane < 3; ++plane) {
            for (int32_t x = 0; x < width; ++x) {
                uint8_t value = 0;
                if (!reader.read(value)) {
                    target.end_write();
                    return false;
                }
                uint32_t& pixel = row[x];
                if (two_channels) {
                    // Plane 1 is read but dropped; its bytes must still be consumed to reach plane
                    // 2.
                    if (plane == 0)
                        pixel = uint32_t(value) << 8;
                    else if (plane == 2)
                        pixel |= value;
                } else if (plane == 0) {
                    // Plane 0 assigns the whole pixel, clearing what the buffer held, and the
                    // later planes only add bits: 0x12, 0x34, 0x56 give 0xFF123456.
                    pixel = 0xFF000000u | uint32_t(value) << 16;
                } else {
                    pixel |= uint32_t(value) << (plane == 1 ? 8 : 0);
                }
            }
            // Padding read failures are ignored; once the file has ended
            // there is no point asking again for every byte of every row.
            for (int32_t i = 0; padding_readable && i < padding; ++i) {
                uint8_t ignored = 0;
                // Padding goes through the same reader as the pixels, since a run may cover both.
                padding_readable = reader.read(ignored);
            }
        }
    }
    target.end_write();
    return true;
}

bool IMAGE_IMPORTER_PCX::write_to(OUTPUT_STREAM& stream, IMAGE_BASE& source, const PROPERTY_VALUE_LIST&)
{
    const int16_t width = source.get_width() > 0 ? source.get_width() : 0;
    const int16_t height = source.get_height() > 0 ? source.get_height() : 0;
    uint8_t zeros[54] = {};
    // Mirrors the field order of read_pcx_header. For an empty side the maximum wraps to 65535,
    // which read_from turns back into size 0 and refuses.
    const bool header_written = stream.write_byte(PCX_MANUFACTURER) && stream.write_byte(PCX_VERSION)
        && stream.write_byte(PCX_RUN_LENGTH) && stream.write_byte(PCX_BITS_PER_PLANE)
        && stream.write_unsigned_short(0) && stream.write_unsigned_short(0)
        && stream.write_unsigned_short(uint16_t(width - 1)) && stream.write_unsigned_short(uint16_t(height - 1))
        && stream.write_unsigned_short(0) && stream.write_unsigned_short(0) // resolution
        && stream.write(zeros, 48) && stream.write_byte(0) // 16-colour palette, reserved
        && stream.write_byte(PCX_PLANES) && stream.write_unsigned_short(uint16_t(width))
        && stream.write_unsigned_short(1) // palette kind
        && stream.write_unsigned_short(0) && stream.write_unsigned_short(0) // screen size
        && stream.write(zeros, 54);
    if (!header_written)
        return false;
    // An empty picture is the header alone.
    if (width == 0 || height == 0)
        return true;
    uint16_t stride = 0;
    const uint32_t* row = source.region_address_for_read(RECTANGLE(width, height), stride);
    if (!row)
        return false;
    RUN_LENGTH_WRITER writer(stream);
    for (int16_t y = 0; y < height; ++y, row += stride) {
        // Shifts 16, 8 and 0 pick red, green and blue; alpha is not stored, so an ordinary load
        // brings it back as 255.
        for (int32_t shift = 16; shift >= 0; shift -= 8) {
            for (int16_t x = 0; x < width; ++x) {
                if (!writer.write(uint8_t(row[x] >> shift))) {
                    source.end_write();
                    return false;
                }
            }
            // Ends the run at the plane's end, so the next plane starts with a fresh code.
            if (!writer.flush()) {
                source.end_write();
                return false;
            }
        }
    }
    source.end_write();
    return true;
}
