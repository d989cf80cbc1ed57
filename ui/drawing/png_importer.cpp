// PNG through libpng, decoded from memory straight into the picture's
// rows. Every colour type is widened to 8-bit blue, green, red, alpha
// bytes (the toolkit's 32-bit pixel): 16-bit samples cut to 8, small grey
// depths expanded, palettes and grey turned to colour, a transparency chunk
// turned to alpha, opaque filler added where the file has no alpha.
//
// libpng reports a fatal error by a long jump back to decode_png, so no
// object with a destructor may live inside that function.

#include "ui/drawing/image_importer.h"

#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "tqos/system/memory.h"

#include <png.h>

#include <cmath>
#include <cstring>

namespace {

// Larger files are refused unread: a picture of the largest loadable size
// compresses to far less.
constexpr int32_t PNG_MAXIMUM_FILE_BYTES = 128 * 1024 * 1024;
constexpr double SRGB_FILE_GAMMA = 0.45455;
constexpr double DEFAULT_SCREEN_GAMMA = 2.2;

struct PNG_DECODE_STATE {
    const uint8_t* bytes = nullptr;
    size_t length = 0;
    size_t position = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_bytep* rows = nullptr;
    bool allocated = false;
};

void read_png_bytes(png_structp png, png_bytep out, png_size_t count)
{
    PNG_DECODE_STATE* state = static_cast<PNG_DECODE_STATE*>(png_get_io_ptr(png));
    if (count > state->length - state->position)
        png_error(png, "truncated");
    memcpy(out, state->bytes + state->position, count);
    state->position += count;
}

// Errors end the decode quietly: a picture that does not load is simply
// not there.
[[noreturn]] void png_fatal_error(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void png_ignore_warning(png_structp, png_const_charp) { }

bool decode_png(PNG_DECODE_STATE& state, IMAGE_BASE& target, double screen_gamma)
{
    if (setjmp(png_jmpbuf(state.png)))
        return false;
    png_set_read_fn(state.png, &state, read_png_bytes);
    png_set_sig_bytes(state.png, 4);
    png_read_info(state.png, state.info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bit_depth = 0;
    int colour_type = 0;
    png_get_IHDR(state.png, state.info, &width, &height, &bit_depth, &colour_type, nullptr, nullptr, nullptr);
    if (!is_loadable_size(width, height))
        return false;

    if (bit_depth == 16)
        png_set_strip_16(state.png);
    if (bit_depth < 8)
        png_set_packing(state.png);
    if (colour_type == PNG_COLOR_TYPE_GRAY && bit_depth < 8)
        png_set_expand_gray_1_2_4_to_8(state.png);
    const bool has_transparency = png_get_valid(state.png, state.info, PNG_INFO_tRNS) != 0;
    if (has_transparency)
        png_set_tRNS_to_alpha(state.png);
    double file_gamma = SRGB_FILE_GAMMA;
    if (!png_get_valid(state.png, state.info, PNG_INFO_sRGB) && !png_get_gAMA(state.png, state.info, &file_gamma))
        file_gamma = SRGB_FILE_GAMMA;
    png_set_gamma(state.png, screen_gamma, file_gamma);
    if (colour_type & PNG_COLOR_MASK_COLOR)
        png_set_bgr(state.png);
    // Everything the steps above leave narrower than four bytes a pixel.
    if (colour_type == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(state.png);
    if (!(colour_type & PNG_COLOR_MASK_COLOR))
        png_set_gray_to_rgb(state.png);
    if (!(colour_type & PNG_COLOR_MASK_ALPHA) && !has_transparency)
        png_set_filler(state.png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(state.png);
    png_read_update_info(state.png, state.info);
    if (png_get_rowbytes(state.png, state.info) != size_t(width) * 4)
        return false;

    target.allocate(int16_t(width), int16_t(height));
    state.allocated = true;
    uint16_t stride = 0;
    uint32_t* first_row = target.region_address(RECTANGLE(int16_t(width), int16_t(height)), stride);
    if (!first_row)
        return false;
    state.rows = static_cast<png_bytep*>(allocate_memory(sizeof(png_bytep) * height));
    for (png_uint_32 y = 0; y < height; ++y)
        state.rows[y] = reinterpret_cast<png_bytep>(first_row + size_t(y) * stride);
    png_read_image(state.png, state.rows);
    png_read_end(state.png, nullptr);
    return true;
}

} // namespace

bool IMAGE_IMPORTER_PNG::read_from(
    INPUT_STREAM& stream, IMAGE_BASE& target, uint32_t, const PROPERTY_VALUE_LIST& options)
{
    uint8_t* bytes = nullptr;
    int32_t length = 0;
    if (!read_whole_stream(stream, bytes, length, PNG_MAXIMUM_FILE_BYTES))
        return false;
    if (length < 4 || png_sig_cmp(bytes, 0, 4) != 0) {
        release_memory(bytes);
        return false;
    }
    double screen_gamma = DEFAULT_SCREEN_GAMMA;
    if (options.has(four_char_code("gmma")))
        screen_gamma = options.get(four_char_code("gmma")).as_real();
    // libpng refuses a gamma that is not a positive number.
    if (!(screen_gamma > 0.01 && screen_gamma < 100))
        screen_gamma = DEFAULT_SCREEN_GAMMA;

    PNG_DECODE_STATE state;
    state.bytes = bytes;
    state.length = size_t(length);
    state.position = 4;
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, png_fatal_error, png_ignore_warning);
    if (state.png)
        state.info = png_create_info_struct(state.png);
    bool decoded = false;
    if (state.png && state.info)
        decoded = decode_png(state, target, screen_gamma);
    png_destroy_read_struct(state.png ? &state.png : nullptr, state.info ? &state.info : nullptr, nullptr);
    release_memory(state.rows);
    release_memory(bytes);
    if (state.allocated)
        target.end_write();
    return decoded;
}
