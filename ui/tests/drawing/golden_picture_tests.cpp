// Golden pictures: a fixed scene drawn into an image and compared pixel
// for pixel with a committed PNG of ours in ui/tests/golden. A picture that
// differs (or is missing) is written to golden/ in the test's build folder,
// under the same name, for a person to look at. After a deliberate change,
// run the test with TQ_UPDATE_GOLDEN=1 to write the new picture over the
// committed one, look at it, and commit it.

#include "tqos/properties/property_value_list.h"
#include "tqos/system/folder.h"
#include "tqos/system/image_base.h"
#include "ui/drawing/image_importer.h"
#include "ui/tests/drawing_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void draw_scene(IMAGE& image)
{
    fill_image(image, 96, 64, 0xFF203040);

    // A tiled checker, its pattern anchored at the area's corner, partly
    // clipped at the left.
    IMAGE checker;
    image_from_rows(checker, { "aabb", "aabb", "bbaa", "bbaa" }, { { 'a', 0xFFE0E0E0 }, { 'b', 0xFF606060 } });
    image.set_clip_rectangle(RECTANGLE(4, 0, 92, 64));
    image.tile(RECTANGLE(0, 4, 30, 22), checker, IMAGE_BASE::COPY);
    image.set_clip_rectangle(RECTANGLE(0, 0, 96, 64));

    // Borders thin and thick, a grid, lines of every kind.
    image.draw_border(RECTANGLE(36, 4, 24, 16), 1, COLOUR(0xFFFFFF00), 255, IMAGE_BASE::ALL_SIDES);
    image.draw_border(RECTANGLE(66, 6, 24, 12), 3, COLOUR(0xFF00C0FF), 160, IMAGE_BASE::TOP_SIDE | IMAGE_BASE::LEFT_SIDE);
    image.draw_grid(RECTANGLE(38, 6, 20, 12), 5, 4, 1, COLOUR(0xFF808000), 255);
    image.draw_bresenham_line(COORDINATE(2, 60), COORDINATE(40, 30), COLOUR(0xFFFF4040), false, 0, 0);
    image.draw_bresenham_line(COORDINATE(2, 62), COORDINATE(44, 34), COLOUR(0xFF40FF40), true, 5, 2);
    image.draw_horizontal_line(RECTANGLE(50, 58, 44, 1), COLOUR(0xFFFFFFFF), true, 6, 3);
    image.draw_corner_to_corner_line(RECTANGLE(48, 24, 10, 30), COLOUR(0xFFFF80FF), 3, false, 0, 0);
    image.draw_line(RECTANGLE(62, 22, 30, 1), 4, COLOUR(0xFF00FF80), 96);

    // Shapes blended over what is there.
    image.fill_circle(74, 40, 12, COLOUR(0xC0FF8000), 200);
    image.draw_circle(74, 40, 16, 3, COLOUR(0xFFFFFFFF), 255);
    image.fill_rectangle_alpha(RECTANGLE(10, 30, 30, 14), COLOUR(0xFF0000FF), 100);
    IMAGE glass;
    fill_image(glass, 12, 12, 0x8000FF00);
    image.draw_image(20, 36, &glass, IMAGE_BASE::BLEND, 255);
    image.darken_half(RECTANGLE(0, 50, 20, 14));
}

} // namespace

TEST(GOLDEN_PICTURES, scene_of_lines_borders_tiles_and_blended_shapes)
{
    IMAGE scene;
    draw_scene(scene);
    const std::vector<uint32_t> actual = pixels_of(scene);
    const std::string name = "scene";
    const std::string expected_path = std::string(TQ_GOLDEN_FOLDER) + "/" + name + ".png";

    if (const char* update = std::getenv("TQ_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        ASSERT_TRUE(write_test_png(expected_path, scene.get_width(), scene.get_height(), actual));
        GTEST_SKIP() << "wrote " << expected_path;
    }

    IMAGE expected;
    FOLDER golden(STRING((std::string(TQ_GOLDEN_FOLDER) + "/").c_str()));
    IMAGE_IMPORTER_PNG importer;
    const bool read = importer.read_image(golden, FILE_NAME(name.c_str()), &expected, 0, PROPERTY_VALUE_LIST());
    if (read && expected.get_width() == scene.get_width() && expected.get_height() == scene.get_height()
        && pixels_of(expected) == actual)
        return;

    std::filesystem::create_directories(TQ_GOLDEN_OUTPUT_FOLDER);
    const std::string actual_path = std::string(TQ_GOLDEN_OUTPUT_FOLDER) + "/" + name + ".png";
    write_test_png(actual_path, scene.get_width(), scene.get_height(), actual);
    int32_t first_x = -1;
    int32_t first_y = -1;
    for (int16_t y = 0; read && first_x < 0 && y < scene.get_height(); ++y)
        for (int16_t x = 0; first_x < 0 && x < scene.get_width(); ++x)
            if (expected.get_pixel(x, y) != scene.get_pixel(x, y))
                first_x = x, first_y = y;
    ADD_FAILURE() << "the scene differs from " << expected_path
                  << (read ? "" : " (not readable)") << "; first differing pixel (" << first_x << ", " << first_y
                  << "); the picture drawn is " << actual_path;
}
