// The picture importers under libFuzzer: each input is a picture file
// offered to every importer in turn (PNG, RGN, JPEG, GIF, PCX), as loading
// does. The last byte of the input picks the load flags and a requested
// size, so that the two-channel PCX mode and the JPEG scaling are reached
// too. A picture that decodes is written again by every writer and through
// the image stream form, whose round trip must give the same pixels.
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "tqos/system/message.h"
#include "ui/drawing/image_importer.h"

#include <cstdio>
#include <cstdlib>

namespace {

void check_stream_round_trip(IMAGE& image)
{
    MESSAGE stream;
    if (!image.write(stream)) {
        std::fprintf(stderr, "fuzz_image_importers: a decoded picture did not stream\n");
        std::abort();
    }
    stream.rewind();
    IMAGE copy;
    if (!copy.read(stream) || copy.get_width() != image.get_width() || copy.get_height() != image.get_height()) {
        std::fprintf(stderr, "fuzz_image_importers: the stream form did not read back\n");
        std::abort();
    }
    for (int16_t y = 0; y < image.get_height(); ++y)
        for (int16_t x = 0; x < image.get_width(); ++x)
            if (copy.get_pixel(x, y) != image.get_pixel(x, y)) {
                std::fprintf(stderr, "fuzz_image_importers: pixel (%d, %d) changed in the stream form\n", x, y);
                std::abort();
            }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1024 * 1024)
        return 0;
    const uint8_t choice = size > 0 ? data[size - 1] : 0;
    const uint32_t flags = choice & 7;
    PROPERTY_VALUE_LIST options;
    if (choice & 0x08)
        options.set(four_char_code("widt"), TYPED_VALUE(int32_t((choice >> 4) + 1)));
    if (choice & 0x80)
        options.set(four_char_code("heig"), TYPED_VALUE(int32_t(((choice >> 3) & 0x0F) + 1)));
    for (int16_t i = 0; i < get_image_importer_count(); ++i) {
        MESSAGE input;
        if (size > 0)
            input.write(data, int32_t(size));
        input.rewind();
        IMAGE image;
        if (!get_image_importer(i).read_from(input, image, flags, options))
            continue;
        // Large pictures (a file may claim millions of pixels in a few
        // bytes) are only decoded: encoding them would spend the run's time
        // in the writers, which small pictures cover as well.
        if (int32_t(image.get_width()) * image.get_height() > 256 * 256)
            break;
        check_stream_round_trip(image);
        for (int16_t w = 0; w < get_image_importer_count(); ++w) {
            MESSAGE output;
            get_image_importer(w).write_to(output, image, options);
        }
        break;
    }
    return 0;
}
