/*
 * Checks how a mouse pointer gets its picture, size and hot spot, and who owns the registered
 * pointers. The first tests look at the table of standard shapes and at the hot spot search on
 * bare pixels. The fixture then sends the same search through real PNG files, which a platform
 * pointer looks up by name in a scratch folder. The folder location and the picture reader are
 * settings outside the fixture, so it puts them in place before a pointer is made and takes them
 * away afterwards. The pointer list is shared in the same way, and its test leaves it empty.
 */
#include "tqos/platform/platform_mouse_pointer.h"

#include "tqos/properties/four_char_code.h"
#include "tqos/system/folder.h"
#include "tqos/system/image_base.h"
#include "tqos/system/mouse_pointer.h"
#include "tqos/tests/file_test_support.h"
#include "ui/drawing/image_importer.h"
#include "ui/tests/drawing_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(MOUSE_POINTER, the_eight_shapes_and_their_fallbacks)
{
    struct CASE {
        const char* name;
        FALLBACK_CURSOR fallback;
    };
    const CASE cases[] = {
        { "system", FALLBACK_CURSOR::ARROW },
        { "clickable", FALLBACK_CURSOR::ARROW },
        { "clicked", FALLBACK_CURSOR::ARROW },
        { "draggable", FALLBACK_CURSOR::ARROW },
        { "dragging", FALLBACK_CURSOR::HAND },
        { "editable", FALLBACK_CURSOR::ARROW }, // the same resource as "clickable"
        { "editing", FALLBACK_CURSOR::TEXT_BEAM },
        { "busy", FALLBACK_CURSOR::WAIT },
    };
    // The index runs through both tables, so the rows above must keep the order and the number of
    // the standard pointers.
    for (int16_t i = 0; i < STANDARD_MOUSE_POINTER_COUNT; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(standard_mouse_pointers[i].name, cases[i].name);
        EXPECT_EQ(get_fallback_cursor(standard_mouse_pointers[i].resource_id), cases[i].fallback);
    }
    // The fallback is chosen by resource id alone, so "clickable" and "editable", sharing one id,
    // can only get the same cursor.
    EXPECT_EQ(standard_mouse_pointers[5].resource_id, standard_mouse_pointers[1].resource_id);
}

// The search goes row by row and stops at the first alpha of at least 200; failing that it takes
// the highest, the earlier one on a tie. In the second case (0, 0) has only 100, and (5, 2) at
// index 2 * 8 + 5 = 21 comes before (1, 3) at 25, although the latter is more opaque.
TEST(MOUSE_POINTER, hot_spot_is_the_first_pixel_whose_alpha_reaches_200)
{
    struct CASE {
        const char* what;
        std::vector<std::pair<COORDINATE, uint32_t>> alphas; // everything else 0
        COORDINATE expected;
    };
    const CASE cases[] = {
        { "every alpha 0", {}, COORDINATE(0, 0) },
        { "the first of 200 or more, in row order",
            { { COORDINATE(0, 0), 100 }, { COORDINATE(5, 2), 210 }, { COORDINATE(1, 3), 255 } }, COORDINATE(5, 2) },
        { "exactly 200 is enough", { { COORDINATE(3, 1), 200 }, { COORDINATE(4, 1), 255 } }, COORDINATE(3, 1) },
        { "none reaches 200: the highest", { { COORDINATE(1, 1), 90 }, { COORDINATE(6, 4), 150 } }, COORDINATE(6, 4) },
        { "none reaches 200: the first of the highest", { { COORDINATE(2, 0), 150 }, { COORDINATE(1, 5), 150 } },
            COORDINATE(2, 0) },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Every pixel has the same colour and differs only in its top byte, the alpha, so nothing
        // else can decide the result.
        std::vector<uint32_t> pixels(8 * 8, 0x00FFFFFF);
        for (const auto& [point, alpha] : c.alphas)
            pixels[size_t(point.y * 8 + point.x)] = alpha << 24 | 0x00FFFFFF;
        EXPECT_EQ(find_pointer_hot_spot(pixels.data(), 8, 8, 8), c.expected);
    }
}

namespace {

// The data folder's graphics/cursors in a scratch folder, read through the
// toolkit's PNG importer.
class POINTER_PICTURES : public testing::Test {
protected:
    POINTER_PICTURES()
    {
        scratch.make_folder("graphics/cursors");
        FOLDER own = scratch.folder();
        set_standard_folder_location(SYMBOL("tqos_folder"), own);
        set_pointer_picture_reader(read_pointer_picture);
    }
    // Runs before the scratch member is destroyed, so the folder location is dropped while the
    // folder is still there.
    ~POINTER_PICTURES() override
    {
        set_pointer_picture_reader(nullptr);
        SYMBOL("tqos_folder").remove_property(four_char_code("floc"));
    }

    // The filling has alpha 0x40, which is 64 and below the 200 a hot spot needs. The one opaque
    // pixel is therefore the hot spot wherever the case puts it.
    void put_picture(const char* name, int32_t width, int32_t height, COORDINATE opaque)
    {
        std::vector<uint32_t> pixels(size_t(width * height), 0x40808080);
        pixels[size_t(opaque.y * width + opaque.x)] = 0xFF000000;
        ASSERT_TRUE(write_test_png(scratch.native(std::string("graphics/cursors/") + name + ".png"), width, height, pixels));
    }

    SCRATCH_FOLDER scratch;
};

} // namespace

TEST_F(POINTER_PICTURES, a_picture_gives_the_size_and_the_hot_spot)
{
    struct CASE {
        const char* what;
        int32_t width;
        int32_t height;
        COORDINATE opaque;
        COORDINATE size;
    };
    // The opaque pixels lie at the edges: (15, 23) is the last pixel of its picture, and (3, 31)
    // is in the last row that survives the cut. Scaling 40 down to 32 would have moved that point,
    // so its unchanged place shows that the picture is cropped.
    const CASE cases[] = {
        { "32 x 32", 32, 32, COORDINATE(9, 4), COORDINATE(32, 32) },
        { "16 x 24: its own size", 16, 24, COORDINATE(15, 23), COORDINATE(16, 24) },
        { "40 x 40: cut to 32 x 32", 40, 40, COORDINATE(3, 31), COORDINATE(32, 32) },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        put_picture("clickable", c.width, c.height, c.opaque);
        PLATFORM_MOUSE_POINTER pointer(STRING("clickable"), 110);
        ASSERT_TRUE(pointer.has_picture());
        EXPECT_EQ(pointer.get_size(), c.size);
        EXPECT_EQ(pointer.get_hot_spot(), c.opaque);
        // Copied unchanged; what the picture does not cover stays clear.
        EXPECT_EQ(pointer.get_cursor_pixels()[0], 0x40808080u);
        // Cursor rows are 32 pixels long whatever the picture's width: (15, 23) is at 23 * 32 + 15
        // = 751.
        EXPECT_EQ(pointer.get_cursor_pixels()[c.opaque.y * 32 + c.opaque.x], 0xFF000000u);
        if (c.width < 32) {
            // For the picture 16 wide, index 16 is the first pixel to its right in the top row.
            EXPECT_EQ(pointer.get_cursor_pixels()[c.width], 0u);
        }
    }
}

TEST_F(POINTER_PICTURES, a_missing_picture_falls_back)
{
    // Two ways to have no picture: "busy" has a file that cannot be read as one, and "editing" has
    // no file, since each test gets a new scratch folder.
    scratch.write("graphics/cursors/busy.png", "not a picture");
    for (const char* name : { "editing", "busy" }) {
        SCOPED_TRACE(name);
        PLATFORM_MOUSE_POINTER pointer(STRING(name), 115);
        EXPECT_FALSE(pointer.has_picture());
        EXPECT_EQ(pointer.get_size(), COORDINATE(32, 32));
        EXPECT_EQ(pointer.get_hot_spot(), COORDINATE(6, 6));
        pointer.activate(); // no video here: nothing to show, nothing to break
        pointer.hide();
    }
}

TEST(MOUSE_POINTER_LIST, registering_replaces_and_deletes)
{
    // Static because a local class cannot use the function's automatic variables. It keeps its
    // value if the test is run again in one process, hence the reset below.
    static int deleted = 0;
    struct COUNTED_POINTER : MOUSE_POINTER {
        ~COUNTED_POINTER() override { ++deleted; }
        void activate() override { }
        void hide() override { }
        COORDINATE get_hot_spot() const override { return COORDINATE(); }
        COORDINATE get_size() const override { return COORDINATE(); }
    };
    deleted = 0;
    COUNTED_POINTER* first = new COUNTED_POINTER;
    // The list takes ownership, so the pointer must come from new. Once slot 3 is registered
    // again, first is deleted and must not be used.
    register_mouse_pointer(3, first);
    EXPECT_EQ(get_mouse_pointer(3), first);
    EXPECT_EQ(get_mouse_pointer(2), nullptr);
    register_mouse_pointer(3, new COUNTED_POINTER);
    EXPECT_EQ(deleted, 1) << "the pointer that was there";
    delete_mouse_pointers();
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(get_mouse_pointer(3), nullptr);

    create_mouse_pointers();
    for (int16_t i = 0; i < STANDARD_MOUSE_POINTER_COUNT; ++i)
        EXPECT_NE(get_mouse_pointer(i), nullptr) << i;
    delete_mouse_pointers();
}
