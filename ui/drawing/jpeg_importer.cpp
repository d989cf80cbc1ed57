// JPEG through libjpeg, decoded from memory one scanline at a time into a
// single row buffer, and encoded into memory before it goes to the stream.
//
// A requested size other than the file's own is reached by nearest
// neighbour: on reduction the first decoded row (or pixel) that maps onto a
// target row wins, on enlargement the gaps repeat the previous one, and the
// last decoded row and column always land on the last target row and
// column.
//
// libjpeg reports a fatal error by a long jump back to decode_jpeg or
// encode_jpeg, so no object with a destructor may live inside them.

#include "ui/drawing/image_importer.h"

#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "tqos/system/memory.h"
#include "tqos/system/stream.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

namespace {

constexpr int32_t JPEG_MAXIMUM_FILE_BYTES = 64 * 1024 * 1024;

struct JPEG_ERROR {
    jpeg_error_mgr manager;
    jmp_buf return_point;
    // libjpeg only warns when the data ends early and makes up the rest of
    // the picture; a cut file is damaged, and is refused.
    bool ended_early;
};

[[noreturn]] void jpeg_fatal_error(j_common_ptr info)
{
    longjmp(reinterpret_cast<JPEG_ERROR*>(info->err)->return_point, 1);
}

// Nothing is shown; a warning that the data ended early is remembered.
void jpeg_quiet_message(j_common_ptr) { }

void jpeg_note_message(j_common_ptr info, int level)
{
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        reinterpret_cast<JPEG_ERROR*>(info->err)->ended_early = true;
}

void install_error_manager(JPEG_ERROR& error)
{
    jpeg_std_error(&error.manager);
    error.manager.error_exit = jpeg_fatal_error;
    error.manager.output_message = jpeg_quiet_message;
    error.manager.emit_message = jpeg_note_message;
    error.ended_early = false;
}

struct JPEG_REQUEST {
    uint32_t flags = 0;
    int32_t width = 0;  // 'widt', 0 when absent
    int32_t height = 0; // 'heig'
};

// One decoded row of `columns` pixels in `components` bytes each, as
// 32-bit pixels. Three components are red, green, blue; four are the
// inverted CMYK that libjpeg gives for Adobe files; anything else is grey.
inline uint32_t decoded_pixel(const JSAMPLE* sample, int32_t components)
{
    if (components == 3)
        return 0xFF000000u | uint32_t(sample[0]) << 16 | uint32_t(sample[1]) << 8 | sample[2];
    if (components == 4) {
        const uint32_t k = sample[3];
        return 0xFF000000u | (sample[0] * k / 255) << 16 | (sample[1] * k / 255) << 8 | (sample[2] * k / 255);
    }
    const uint32_t v = sample[0];
    return 0xFF000000u | v << 16 | v << 8 | v;
}

void map_row(const JSAMPLE* decoded, int32_t decoded_width, int32_t components, uint32_t* row, int32_t width)
{
    if (decoded_width == width) {
        for (int32_t x = 0; x < width; ++x)
            row[x] = decoded_pixel(decoded + x * components, components);
        return;
    }
    int32_t next = 0;
    for (int32_t x = 0; x < decoded_width; ++x) {
        const int32_t target_x = int32_t(uint32_t(x) * uint32_t(width - 1) / uint32_t(decoded_width - 1));
        for (; next < target_x; ++next)
            row[next] = row[next - 1];
        if (target_x == next)
            row[next++] = decoded_pixel(decoded + x * components, components);
    }
}

struct JPEG_DECODE_STATE {
    jpeg_decompress_struct info;
    JPEG_ERROR error;
    bool created = false;
    bool allocated = false;
};

bool decode_jpeg(JPEG_DECODE_STATE& state, const uint8_t* bytes, int32_t length, IMAGE_BASE& target,
    const JPEG_REQUEST& request)
{
    jpeg_decompress_struct& info = state.info;
    info.err = &state.error.manager;
    if (setjmp(state.error.return_point))
        return false;
    jpeg_create_decompress(&info);
    state.created = true;
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(length));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return false;
    if (info.jpeg_color_space == JCS_GRAYSCALE)
        info.out_color_space = JCS_GRAYSCALE;
    else if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK)
        info.out_color_space = JCS_CMYK;
    else
        info.out_color_space = JCS_RGB;
    jpeg_calc_output_dimensions(&info);
    const int32_t natural_width = int32_t(info.output_width);
    const int32_t natural_height = int32_t(info.output_height);
    if (!is_loadable_size(natural_width, natural_height))
        return false;

    int32_t width = natural_width;
    int32_t height = natural_height;
    if (!(request.flags & IMAGE_BASE::LOAD_NATURAL_SIZE)) {
        width = request.width;
        height = request.height;
        if (request.flags & IMAGE_BASE::LOAD_KEEP_ASPECT) {
            if (natural_width > natural_height)
                height = width * natural_height / natural_width;
            else
                width = height * natural_width / natural_height;
        }
    }
    // No size asked for (or none that can be reached from a single row or
    // column): the file's own size.
    if (width <= 0 || height <= 0 || (natural_width == 1 && width != 1) || (natural_height == 1 && height != 1)) {
        width = natural_width;
        height = natural_height;
    }
    if (!is_loadable_size(width, height))
        return false;

    target.allocate(int16_t(width), int16_t(height));
    state.allocated = true;
    uint16_t stride = 0;
    uint32_t* pixels = target.region_address(RECTANGLE(int16_t(width), int16_t(height)), stride);
    if (!pixels)
        return false;
    const int32_t components = info.output_components;
    JSAMPARRAY buffer = (*info.mem->alloc_sarray)(
        reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, JDIMENSION(natural_width * components), 1);
    jpeg_start_decompress(&info);
    int32_t next_row = 0;
    for (int32_t s = 0; s < natural_height; ++s) {
        if (jpeg_read_scanlines(&info, buffer, 1) != 1)
            return false;
        if (height == natural_height) {
            map_row(buffer[0], natural_width, components, pixels + size_t(s) * stride, width);
            continue;
        }
        const int32_t target_row = int32_t(uint32_t(s) * uint32_t(height - 1) / uint32_t(natural_height - 1));
        for (; next_row < target_row; ++next_row)
            memcpy(pixels + size_t(next_row) * stride, pixels + size_t(next_row - 1) * stride,
                size_t(width) * sizeof(uint32_t));
        if (target_row == next_row)
            map_row(buffer[0], natural_width, components, pixels + size_t(next_row++) * stride, width);
    }
    jpeg_finish_decompress(&info);
    return !state.error.ended_early;
}

struct JPEG_ENCODE_STATE {
    jpeg_compress_struct info;
    JPEG_ERROR error;
    unsigned char* output = nullptr;
    unsigned long output_length = 0;
    bool created = false;
};

bool encode_jpeg(JPEG_ENCODE_STATE& state, IMAGE_BASE& source, int32_t quality, bool progressive)
{
    jpeg_compress_struct& info = state.info;
    info.err = &state.error.manager;
    if (setjmp(state.error.return_point))
        return false;
    jpeg_create_compress(&info);
    state.created = true;
    jpeg_mem_dest(&info, &state.output, &state.output_length);
    const int16_t width = source.get_width() > 0 ? source.get_width() : 0;
    const int16_t height = source.get_height() > 0 ? source.get_height() : 0;
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    if (width > 0 && height > 0) {
        uint16_t stride = 0;
        const uint32_t* row = source.region_address_for_read(RECTANGLE(width, height), stride);
        if (!row)
            return false;
        JSAMPARRAY buffer = (*info.mem->alloc_sarray)(
            reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, JDIMENSION(width * 3), 1);
        for (int16_t y = 0; y < height; ++y, row += stride) {
            for (int16_t x = 0; x < width; ++x) {
                buffer[0][x * 3] = JSAMPLE(row[x] >> 16);
                buffer[0][x * 3 + 1] = JSAMPLE(row[x] >> 8);
                buffer[0][x * 3 + 2] = JSAMPLE(row[x]);
            }
            jpeg_write_scanlines(&info, buffer, 1);
        }
    }
    jpeg_finish_compress(&info);
    return true;
}

} // namespace

bool IMAGE_IMPORTER_JPEG::read_from(
    INPUT_STREAM& stream, IMAGE_BASE& target, uint32_t flags, const PROPERTY_VALUE_LIST& options)
{
    uint8_t* bytes = nullptr;
    int32_t length = 0;
    if (!read_whole_stream(stream, bytes, length, JPEG_MAXIMUM_FILE_BYTES))
        return false;
    JPEG_REQUEST request;
    request.flags = flags;
    if (options.has(four_char_code("widt")))
        request.width = options.get(four_char_code("widt")).as_short();
    if (options.has(four_char_code("heig")))
        request.height = options.get(four_char_code("heig")).as_short();
    // Zeroed, libjpeg's structures included.
    JPEG_DECODE_STATE* state = new JPEG_DECODE_STATE();
    install_error_manager(state->error);
    const bool decoded = length > 0 && decode_jpeg(*state, bytes, length, target, request);
    if (state->created)
        jpeg_destroy_decompress(&state->info);
    if (state->allocated)
        target.end_write();
    delete state;
    release_memory(bytes);
    return decoded;
}

bool IMAGE_IMPORTER_JPEG::write_to(OUTPUT_STREAM& stream, IMAGE_BASE& source, const PROPERTY_VALUE_LIST& options)
{
    int32_t quality = 100;
    bool progressive = false;
    if (options.has(four_char_code("qual")))
        quality = options.get(four_char_code("qual")).as_char();
    if (options.has(four_char_code("prog")))
        progressive = options.get(four_char_code("prog")).as_bool();
    JPEG_ENCODE_STATE* state = new JPEG_ENCODE_STATE();
    install_error_manager(state->error);
    bool encoded = encode_jpeg(*state, source, quality, progressive);
    if (state->created)
        jpeg_destroy_compress(&state->info);
    source.end_write();
    if (encoded)
        encoded = stream.write(state->output, int32_t(state->output_length));
    free(state->output); // libjpeg's own allocation
    delete state;
    return encoded;
}
