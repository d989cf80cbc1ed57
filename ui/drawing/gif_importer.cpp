// GIF through giflib: the whole file is read into memory, then only the
// first image is drawn on the logical screen. Pixels outside the first
// image's rectangle stay transparent black, as do indices beyond the colour
// map.

#include "ui/drawing/image_importer.h"

#include "tqos/system/image_base.h"
#include "tqos/system/memory.h"

#include <gif_lib.h>

#include <cstring>

namespace {

constexpr int32_t GIF_MAXIMUM_FILE_BYTES = 64 * 1024 * 1024;

struct GIF_MEMORY {
    const uint8_t* bytes = nullptr;
    int32_t length = 0;
    int32_t position = 0;
};

int read_gif_bytes(GifFileType* gif, GifByteType* out, int count)
{
    GIF_MEMORY* memory = static_cast<GIF_MEMORY*>(gif->UserData);
    const int32_t left = memory->length - memory->position;
    const int32_t given = count < left ? count : left;
    if (given <= 0)
        return 0;
    memcpy(out, memory->bytes + memory->position, size_t(given));
    memory->position += given;
    return given;
}

// The display row of the i-th decoded row: interlaced images come in four
// passes, rows 0, 8, 16 ...; 4, 12 ...; 2, 6 ...; 1, 3, 5 ....
int32_t display_row(int32_t decoded, int32_t height, bool interlaced)
{
    if (!interlaced)
        return decoded;
    const int32_t starts[] = { 0, 4, 2, 1 };
    const int32_t steps[] = { 8, 8, 4, 2 };
    for (int32_t pass = 0; pass < 4; ++pass) {
        const int32_t rows = starts[pass] < height ? (height - starts[pass] + steps[pass] - 1) / steps[pass] : 0;
        if (decoded < rows)
            return starts[pass] + decoded * steps[pass];
        decoded -= rows;
    }
    return -1;
}

void place_row(const GifByteType* indices, int32_t width, int32_t left, uint32_t* row, int32_t screen_width,
    const ColorMapObject* map, bool transparent, int32_t transparent_index)
{
    for (int32_t x = 0; x < width; ++x) {
        const int32_t screen_x = left + x;
        if (screen_x < 0 || screen_x >= screen_width)
            continue;
        const int32_t index = indices[x];
        if ((transparent && index == transparent_index) || index >= map->ColorCount) {
            row[screen_x] = 0;
            continue;
        }
        const GifColorType& colour = map->Colors[index];
        row[screen_x] = 0xFF000000u | uint32_t(colour.Red) << 16 | uint32_t(colour.Green) << 8 | colour.Blue;
    }
}

// Walks the records up to the first image, noting the transparency of the
// graphics control extensions before it, and decodes that image row by row
// straight onto the screen. giflib's slurp is not used: it would allocate
// whatever frame size the file claims before decoding a byte.
bool decode_first_image(GifFileType* gif, IMAGE_BASE& target, GifByteType*& line)
{
    bool transparent = false;
    int32_t transparent_index = -1;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR || type == TERMINATE_RECORD_TYPE)
            return false; // no image in the file
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
                return false;
            // A later control extension overrides an earlier one.
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
                transparent = (block[1] & 1) != 0;
                transparent_index = block[4];
            }
            while (block)
                if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
                    return false;
            continue;
        }
        if (type == IMAGE_DESC_RECORD_TYPE)
            break;
    }
    if (DGifGetImageDesc(gif) == GIF_ERROR)
        return false;
    const GifImageDesc& desc = gif->Image;
    if (desc.Width < 0 || desc.Height < 0 || int64_t(desc.Width) * desc.Height > IMAGE_BASE::MAXIMUM_LOADED_PIXELS)
        return false;
    const int32_t screen_width = gif->SWidth;
    const int32_t screen_height = gif->SHeight;
    target.allocate(int16_t(screen_width), int16_t(screen_height));
    uint16_t stride = 0;
    uint32_t* pixels = target.region_address(RECTANGLE(int16_t(screen_width), int16_t(screen_height)), stride);
    if (!pixels)
        return false;
    // What the image does not cover is transparent black.
    for (int32_t y = 0; y < screen_height; ++y)
        memset(pixels + size_t(y) * stride, 0, size_t(screen_width) * sizeof(uint32_t));
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (map && (!map->Colors || map->ColorCount <= 0))
        map = nullptr;
    line = static_cast<GifByteType*>(allocate_memory(size_t(desc.Width > 0 ? desc.Width : 1)));
    for (int32_t decoded = 0; decoded < desc.Height; ++decoded) {
        if (DGifGetLine(gif, line, desc.Width) == GIF_ERROR)
            return false;
        const int32_t screen_y = desc.Top + display_row(decoded, desc.Height, desc.Interlace);
        // Without a colour map nothing is drawn, and the picture still
        // reads.
        if (map && screen_y >= 0 && screen_y < screen_height)
            place_row(line, desc.Width, desc.Left, pixels + size_t(screen_y) * stride, screen_width, map, transparent,
                transparent_index);
    }
    return true;
}

} // namespace

bool IMAGE_IMPORTER_GIF::read_from(INPUT_STREAM& stream, IMAGE_BASE& target, uint32_t, const PROPERTY_VALUE_LIST&)
{
    uint8_t* bytes = nullptr;
    int32_t length = 0;
    if (!read_whole_stream(stream, bytes, length, GIF_MAXIMUM_FILE_BYTES))
        return false;
    GIF_MEMORY memory;
    memory.bytes = bytes;
    memory.length = length;
    int error = 0;
    GifFileType* gif = DGifOpen(&memory, read_gif_bytes, &error);
    if (!gif) {
        release_memory(bytes);
        return false;
    }
    // The logical screen is the picture: refuse a size we would not
    // allocate before anything is decoded.
    GifByteType* line = nullptr;
    bool read = is_loadable_size(gif->SWidth, gif->SHeight);
    if (read) {
        read = decode_first_image(gif, target, line);
        if (target.get_width() > 0)
            target.end_write();
    }
    release_memory(line);
    DGifCloseFile(gif, &error);
    release_memory(bytes);
    return read;
}
