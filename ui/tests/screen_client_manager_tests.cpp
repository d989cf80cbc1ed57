/*
 * Takes a client manager through one whole life on a headless window: start, open, tick, resize,
 * close and shut down. The steps build on each other, since each call acts on the state the last
 * one left. Pixels are read back from the window's buffer to tell whether the background was
 * painted.
 */
#include "ui/screen_client_manager.h"

#include "tqos/platform/sdl_window.h"
#include "tqos/system/window.h"
#include "tqos/tests/private_desktop.h"

#include <gtest/gtest.h>

namespace {

// The stride counts pixels, not bytes, as it advances a uint32_t pointer. Pixels between the width
// and the stride are not compared.
bool is_one_colour(TQ_WINDOW& window, uint32_t colour)
{
    int16_t stride = 0;
    const uint32_t* row = window.pixel_address(RECTANGLE(window.get_buffer_width(), window.get_buffer_height()), stride);
    for (int16_t y = 0; y < window.get_buffer_height(); ++y, row += stride)
        for (int16_t x = 0; x < window.get_buffer_width(); ++x)
            if (row[x] != colour)
                return false;
    return true;
}

} // namespace

TEST(SCREEN_CLIENT_MANAGER, paints_its_window_and_ends_the_program_when_it_is_closed)
{
    PRIVATE_DESKTOP desktop;
    request_headless_video();
    TEST_CONTROL control("Screen Test");
    SCREEN_CLIENT_MANAGER manager;
    UI_START_BLOCK block;
    block.default_width = 1024;
    block.default_height = 768;
    block.minimum_width = 1024;
    block.maximum_width = 1600;
    block.minimum_height = 768;
    block.maximum_height = 1200;
    block.flags = TQ_WINDOW::SHOW_NORMAL;
    manager.start(block);
    EXPECT_EQ(manager.tick(), 20) << "nothing to do before the window opens";

    ASSERT_EQ(manager.open_client(nullptr), TQ_WINDOW::OK);
    auto* window = dynamic_cast<TQ_WINDOW_PLATFORM*>(manager.get_window());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(control.window_count(), 1);
    EXPECT_TRUE(is_one_colour(*window, SCREEN_CLIENT_MANAGER::BACKGROUND_COLOUR));
    EXPECT_FALSE(window->needs_full_redraw());
    EXPECT_FALSE(window->is_dirty()) << "presented";

    // Input nobody reads does not pile up; a new buffer is painted again.
    window->on_key_down(INPUT_EVENT::KEY_ESCAPE, 27, 0);
    // The key and the resize both come before the single tick below, which has to empty the input
    // queue and paint the 1100 x 800 buffer.
    window->on_resized(1100, 800);
    EXPECT_EQ(manager.tick(), 20);
    EXPECT_EQ(window->get_input_count(), 0);
    EXPECT_EQ(window->get_buffer_width(), 1100);
    EXPECT_TRUE(is_one_colour(*window, SCREEN_CLIENT_MANAGER::BACKGROUND_COLOUR));

    window->on_close_request();
    // The close request shows up as -1 from the next tick, in place of 20.
    EXPECT_EQ(manager.tick(), -1);

    manager.shut_down();
    EXPECT_EQ(manager.get_window(), nullptr);
    EXPECT_EQ(control.window_count(), 0);
}
