#include "ui/tests/skin_test_support.h"

#include "tqos/properties/property_value_list.h"
#include "ui/drawing/image_importer.h"

#include <cstdlib>

void expect_golden_picture(const std::string& name, const IMAGE& image)
{
    const std::vector<uint32_t> actual = pixels_of(image);
    const std::string expected_path = std::string(TQ_GOLDEN_FOLDER) + "/" + name + ".png";
    if (const char* update = std::getenv("TQ_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        ASSERT_TRUE(write_test_png(expected_path, image.get_width(), image.get_height(), actual));
        return;
    }
    IMAGE expected;
    FOLDER golden(STRING((std::string(TQ_GOLDEN_FOLDER) + "/").c_str()));
    IMAGE_IMPORTER_PNG importer;
    const bool read = importer.read_image(golden, FILE_NAME(name.c_str()), &expected, 0, PROPERTY_VALUE_LIST());
    if (read && expected.get_width() == image.get_width() && expected.get_height() == image.get_height()
        && pixels_of(expected) == actual)
        return;
    std::filesystem::create_directories(TQ_GOLDEN_OUTPUT_FOLDER);
    const std::string actual_path = std::string(TQ_GOLDEN_OUTPUT_FOLDER) + "/" + name + ".png";
    write_test_png(actual_path, image.get_width(), image.get_height(), actual);
    int32_t first_x = -1;
    int32_t first_y = -1;
    for (int16_t y = 0; read && first_x < 0 && y < std::min(image.get_height(), expected.get_height()); ++y)
        for (int16_t x = 0; first_x < 0 && x < std::min(image.get_width(), expected.get_width()); ++x)
            if (expected.get_pixel(x, y) != image.get_pixel(x, y))
                first_x = x, first_y = y;
    ADD_FAILURE() << name << " differs from " << expected_path << (read ? "" : " (not readable)")
                  << "; first differing pixel (" << first_x << ", " << first_y << "); the picture drawn is "
                  << actual_path;
}
