#pragma once
#include "tqos/platform/clock.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/system/image_base.h"
#include "tqos/system/mouse_pointer.h"
#include "tqos/system/window.h"
#include "tqos/tests/private_desktop.h"
#include "ui/screens/screen.h"
#include "ui/screens/screen_client.h"
#include "ui/tests/toolkit_test_support.h"

#include <algorithm>
#include <string>
#include <vector>

// Shared by the screen tests: a window that needs no display, pointers that
// note when they are shown, a screen that writes down its events, and a
// client opened on the fake window with a hand-moved clock.

class FAKE_WINDOW : public TQ_WINDOW {
public:
    int32_t open_window(const STRING&, int32_t index, const WINDOW_SETTINGS& settings) override
    {
        opened_flags.push_back(settings.flags);
        if (failures_left > 0) {
            --failures_left;
            return CANNOT_OPEN_FULL_SCREEN;
        }
        set_index(index);
        resize_back_buffer(settings.width, settings.height);
        return OK;
    }
    void close_window() override { free_back_buffer(); }
    void present_dirty_rectangle() override { presented.push_back(get_dirty_rectangle()); }
    void set_title(const STRING&) override { }
    void get_title(STRING& out) const override { out.clear(); }
    void get_placement_rect(RECTANGLE& out) const override { out = RECTANGLE(0, 0, get_width(), get_height()); }
    bool is_maximised() const override { return false; }
    bool is_minimised() const override { return false; }

    using TQ_WINDOW::resize_back_buffer;

    std::vector<RECTANGLE> presented;
    std::vector<uint32_t> opened_flags;
    int32_t failures_left = 0;
};

class FAKE_POINTER : public MOUSE_POINTER {
public:
    FAKE_POINTER(int16_t index, std::vector<int16_t>& shown, COORDINATE hot_spot = COORDINATE(0, 0),
        COORDINATE size = COORDINATE(32, 32))
        : index(index), shown(&shown), hot_spot(hot_spot), size(size)
    {
    }
    void activate() override { shown->push_back(index); }
    void hide() override { }
    COORDINATE get_hot_spot() const override { return hot_spot; }
    COORDINATE get_size() const override { return size; }

    int16_t index;
    std::vector<int16_t>* shown;
    COORDINATE hot_spot;
    COORDINATE size;
};

// Registers `count` fake pointers for the life of the object.
struct SCOPED_POINTERS {
    explicit SCOPED_POINTERS(int16_t count, COORDINATE hot_spot = COORDINATE(0, 0), COORDINATE size = COORDINATE(32, 32))
    {
        for (int16_t i = 0; i < count; ++i)
            register_mouse_pointer(i, new FAKE_POINTER(i, shown, hot_spot, size));
    }
    ~SCOPED_POINTERS() { delete_mouse_pointers(); }
    std::vector<int16_t> shown;
};

// Writes down every event it receives, by id, and answers those listed.
class TEST_SCREEN : public SCREEN {
public:
    explicit TEST_SCREEN(uint32_t kind, OFFERS* log = nullptr) : SCREEN(kind), log(log) { }

    bool handle_message(uint32_t id, EVENT& event) override
    {
        if (log && (logged.empty() || std::find(logged.begin(), logged.end(), id) != logged.end()))
            log->push_back(offer_text("screen" + std::to_string(get_kind()), id));
        if (on_message)
            on_message(id, event);
        if (std::find(answers.begin(), answers.end(), id) != answers.end())
            return true;
        return SCREEN::handle_message(id, event);
    }
    bool get_link(EVENT& event) override
    {
        if (!has_link)
            return false;
        SCREEN::get_link(event);
        if (link_extra != 0)
            event.set(four_char_code("recd"), TYPED_VALUE(link_extra));
        return true;
    }
    void on_build() override
    {
        if (TQ_WINDOW* window = get_window())
            set_rectangle(RECTANGLE(0, 0, window->get_width(), window->get_height()));
        if (build)
            build(*this);
    }
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override
    {
        if (code == four_char_code("csta") && current_state.get_count() > 0) {
            value = TYPED_VALUE(current_state);
            return true;
        }
        if (code == four_char_code("defs") && default_state.get_count() > 0) {
            value = TYPED_VALUE(default_state);
            return true;
        }
        return SCREEN::get_property(code, value);
    }
    void save_extra_state(TQOS_MSG& stream) override
    {
        int32_t written = 0;
        if (!saved_bytes.empty())
            stream.write_bytes(saved_bytes.data(), int32_t(saved_bytes.size()), &written);
    }
    bool takes_user_input() const override { return !takes_input || takes_input(); }

    OFFERS* log;
    std::vector<uint32_t> logged;
    std::vector<uint32_t> answers;
    std::function<void(uint32_t, EVENT&)> on_message;
    std::function<void(TEST_SCREEN&)> build;
    // Whether the user's input reaches the widgets; always when unset.
    std::function<bool()> takes_input;
    bool has_link = true;
    int32_t link_extra = 0;
    std::string saved_bytes;
    PROPERTY_VALUE_LIST current_state;
    PROPERTY_VALUE_LIST default_state;
};

// A window of its own size for a screen without a client.
struct WINDOWED_SCREEN {
    WINDOWED_SCREEN(int16_t width, int16_t height)
    {
        window.resize_back_buffer(width, height);
        screen.set_window(&window);
        set_current_screen(&screen);
    }
    ~WINDOWED_SCREEN()
    {
        screen.delete_pending_widgets();
        set_current_screen(nullptr);
        set_root_container(nullptr);
    }
    FAKE_WINDOW window;
    SCREEN screen;
};

// Fills its rectangle with one colour.
class PAINTED_WIDGET : public WIDGET {
public:
    explicit PAINTED_WIDGET(uint32_t colour) : colour(colour) { }
    void draw_content(IMAGE_BASE& image) override { image.fill_rectangle_alpha(rectangle(), COLOUR(colour), 255); }
    uint32_t colour;
};

// The pixel at (x, y), or 0 outside the image.
inline uint32_t pixel_at(IMAGE_BASE& image, int16_t x, int16_t y)
{
    uint16_t stride = 0;
    const uint32_t* pixel = image.region_address_for_read(RECTANGLE(x, y, 1, 1), stride);
    return pixel ? *pixel : 0;
}

// A clickable widget that logs, at a place.
inline LOGGING_WIDGET* place_widget(CONTAINER& parent, const char* name, OFFERS& log, RECTANGLE where,
    uint32_t extra_flags = 0)
{
    LOGGING_WIDGET* widget = new LOGGING_WIDGET(name, log);
    widget->set_rectangle(where);
    widget->set_flags(WIDGET::CLICKABLE | extra_flags, true);
    parent.add_child(widget, true, -1);
    return widget;
}

// A client on a fake window (1024 x 768 by the window's default settings),
// a private desktop for the settings, and a clock moved by hand.
struct CLIENT_RIG {
    explicit CLIENT_RIG(SCREEN* first = nullptr, int32_t failures = 0)
        : CLIENT_RIG([first] { return first; }, failures)
    {
    }
    // The first screen is made once the clock is in place, so that its
    // timers run on it.
    explicit CLIENT_RIG(const std::function<SCREEN*()>& make_first, int32_t failures = 0, int16_t width = 640,
        int16_t height = 480)
    {
        set_clock(&clock);
        clock.set_ticks(1000000);
        SCREEN* first = make_first();
        window = new FAKE_WINDOW;
        window->failures_left = failures;
        client = new SCREEN_CLIENT;
        client->use_window(window);
        UI_START_BLOCK block;
        block.default_width = width;
        block.default_height = height;
        block.minimum_width = block.maximum_width = block.minimum_height = block.maximum_height = -1;
        block.flags = TQ_WINDOW::SHOW_NORMAL;
        open_code = client->open(first, nullptr, block);
    }
    ~CLIENT_RIG()
    {
        delete client;
        set_current_screen(nullptr);
        set_root_container(nullptr);
        set_clock(nullptr);
    }
    // Ticks until the client has no incoming screen and the current one is
    // past its first tick (at most 10 ticks).
    void settle()
    {
        for (int i = 0; i < 10; ++i) {
            client->tick();
            SCREEN* current = client->get_current();
            if (!client->get_incoming() && current && !(current->get_screen_flags() & SCREEN::OPENED))
                return;
        }
    }
    void move_mouse(int16_t x, int16_t y) { window->get_mouse_state().set_position(x, y); }
    void press(bool down, uint32_t button = MOUSE_STATE::LEFT) { window->get_mouse_state().set_button(button, down); }

    PRIVATE_DESKTOP desktop;
    TEST_CONTROL control { "Screen Test" };
    MANUAL_CLOCK clock;
    FAKE_WINDOW* window = nullptr;
    SCREEN_CLIENT* client = nullptr;
    int32_t open_code = -1;
};
