// The client manager: its clients' window and ticks, quitting, routing,
// window parameters and the "Screens" menu.
#include "ui/screen_client_manager.h"

#include "tqos/platform/sdl_window.h"
#include "tqos/system/kernel.h"
#include "tqos/system/settings.h"
#include "tqos/system/window.h"
#include "tqos/tests/private_desktop.h"
#include "ui/controls/menu_item.h"
#include "ui/screens/screen.h"
#include "ui/screens/screen_client.h"
#include "ui/tests/description_test_support.h"
#include "ui/tests/screen_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks how the client manager opens, ticks, closes and addresses its clients. The first test
// opens the program's own window on the headless video driver; the others build a MANAGER_RIG,
// which puts hand-made clients on fake windows and hands them to the manager. A test then calls
// tick() and reads its answer, a wait in milliseconds or -1 when the program is to end. The screen
// factory and the text resources are shared by the whole process, so a test that sets one clears
// it again.
bool is_one_colour(TQ_WINDOW& window, uint32_t colour)
{
    uint16_t stride = 0;
    const uint32_t* row = window.region_address_for_read(RECTANGLE(window.get_buffer_width(), window.get_buffer_height()), stride);
    // The stride counts pixels, not bytes, because it is added to a uint32_t pointer. Stepping by
    // it rather than by the width also works when the rows in memory are longer than the window is
    // wide.
    for (int16_t y = 0; y < window.get_buffer_height(); ++y, row += stride)
        for (int16_t x = 0; x < window.get_buffer_width(); ++x)
            if (row[x] != colour)
                return false;
    return true;
}

} // namespace

TEST(SCREEN_CLIENT_MANAGER, opens_a_client_window_and_ends_the_program_when_it_is_closed)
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
    EXPECT_EQ(manager.get_client_count(), 1);
    auto* window = dynamic_cast<TQ_WINDOW_PLATFORM*>(manager.get_window());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(control.window_count(), 1);
    EXPECT_EQ(manager.tick(), 20);
    EXPECT_TRUE(is_one_colour(*window, 0xFF000000u)) << "no screen: black";
    EXPECT_FALSE(window->needs_full_redraw());
    EXPECT_FALSE(window->is_dirty()) << "presented";

    // Input nobody reads does not pile up; a new buffer is cleared again.
    window->on_key_down(INPUT_EVENT::KEY_ESCAPE, 27, 0);
    // The new size lies inside the block's limits (1024 to 1600 by 768 to 1200), so the width must
    // arrive as asked, 1100.
    window->on_resized(1100, 800);
    EXPECT_EQ(manager.tick(), 20);
    EXPECT_EQ(window->get_input_count(), 0);
    EXPECT_EQ(window->get_buffer_width(), 1100);
    EXPECT_TRUE(is_one_colour(*window, 0xFF000000u));

    // A close request is not yet a closed window: the tick answers -1 while client and window
    // still exist, and shut_down() removes them. With close_window(), used on the fake windows
    // below, the client goes during the tick itself.
    window->on_close_request();
    EXPECT_EQ(manager.tick(), -1);

    EXPECT_EQ(manager.get_client_count(), 1) << "the client asked to exit; the window stays until shut-down";
    manager.shut_down();
    EXPECT_EQ(manager.get_window(), nullptr);
    EXPECT_EQ(control.window_count(), 0);
}

namespace {

// Answers only whether a kind exists and what it is called; it builds no screen and leaves the
// call untouched for other kinds. The wide gap between 3 and 150 shows that a listing may not stop
// at the first unknown kind.
void menu_factory(SCREEN_FACTORY_CALL& call)
{
    if (call.kind != 3 && call.kind != 150)
        return;
    call.exists = true;
    call.class_name = call.kind == 3 ? "THIRD" : "LATE";
}

// A manager whose clients live on fake windows.
struct MANAGER_RIG {
    MANAGER_RIG() { set_clock(&clock); }
    ~MANAGER_RIG()
    {
        // This body runs before the members are destroyed, so the manager closes its clients while
        // the clock still works, and the global pointers are cleared before the objects behind
        // them go.
        manager.shut_down();
        set_current_screen(nullptr);
        set_root_container(nullptr);
        set_clock(nullptr);
    }
    // Gives the client its window first, then opens it with the manager's current parameters, and
    // only then hands it over. A null screen makes a client that shows nothing. The returned
    // pointer is for looking only; the rig deletes neither client nor window itself. Entries of
    // "windows" keep their place when a client goes, so windows[1] is still the second one added.
    SCREEN_CLIENT* add_client(SCREEN* first)
    {
        SCREEN_CLIENT* client = new SCREEN_CLIENT;
        FAKE_WINDOW* window = new FAKE_WINDOW;
        windows.push_back(window);
        client->use_window(window);
        client->open(first, &manager, manager.get_window_parameters());
        manager.adopt_client(client);
        return client;
    }

    PRIVATE_DESKTOP desktop;
    TEST_CONTROL control { "Manager Test" };
    MANUAL_CLOCK clock;
    SCREEN_CLIENT_MANAGER manager;
    std::vector<FAKE_WINDOW*> windows;
};

} // namespace

TEST(SCREEN_CLIENT_MANAGER, the_tick_takes_the_smallest_wait_of_its_clients)
{
    MANAGER_RIG rig;
    EXPECT_EQ(rig.manager.tick(), 20) << "no clients";
    SCREEN_CLIENT* busy = rig.add_client(nullptr);
    rig.add_client(nullptr);
    EXPECT_EQ(rig.manager.tick(), 20);
    // Only this client's wait drops to 1; the other stays at 20, and the smaller of the two is the
    // manager's answer.
    busy->begin_transition();
    EXPECT_EQ(rig.manager.tick(), 1);
    busy->end_transition();
    EXPECT_EQ(rig.manager.tick(), 20);
}

TEST(SCREEN_CLIENT_MANAGER, closing_the_only_window_or_an_exit_ends_the_program)
{
    {
        MANAGER_RIG rig;
        rig.add_client(nullptr);
        rig.add_client(nullptr);
        rig.windows[0]->close_window();
        EXPECT_EQ(rig.manager.tick(), 0) << "one window left; the closed one asked for an immediate tick";
        EXPECT_EQ(rig.manager.get_client_count(), 1);
        rig.windows[1]->close_window();
        EXPECT_EQ(rig.manager.tick(), -1);
        EXPECT_EQ(rig.manager.get_client_count(), 0);
    }
    {
        MANAGER_RIG rig;
        rig.add_client(nullptr);
        SCREEN_CLIENT* second = rig.add_client(new TEST_SCREEN(1));
        EVENT leave(four_char_code("EXIT"), 0);
        second->handle_event(leave);
        EXPECT_EQ(rig.manager.tick(), -1) << "even with another client";
        // The client is read after the tick that answered -1, so that tick must close its screens
        // without deleting the client.
        EXPECT_EQ(second->get_current(), nullptr) << "its screens closed";
    }
}

TEST(SCREEN_CLIENT_MANAGER, window_parameters_follow_the_settings)
{
    struct CASE {
        const char* name;
        const char* setting;
        int16_t minimum_width;
        int16_t minimum_height;
        uint8_t flags;
    };
    // Each case starts from flags 9 and minimums of -1. "small_screen" changes only the minimums,
    // to 640 by 480; "windowed" turns the flags into 1 and "fullscreen" into 4.
    const CASE cases[] = {
        { "none", nullptr, -1, -1, 9 },
        { "small screen", "small_screen", 640, 480, 9 },
        { "windowed", "windowed", -1, -1, 1 },
        { "full screen", "fullscreen", -1, -1, 4 },
    };
    for (const CASE& c : cases) {
        // A new rig for each case: "windowed" expects minimums of -1 again, so the "small_screen"
        // set just before it must not carry over.
        MANAGER_RIG rig;
        if (c.setting)
            set_setting(SYMBOL(c.setting), TYPED_VALUE(true));
        UI_START_BLOCK block;
        block.default_width = 800;
        block.default_height = 600;
        block.minimum_width = block.minimum_height = block.maximum_width = block.maximum_height = -1;
        block.flags = 9;
        rig.manager.set_window_parameters(block);
        const UI_START_BLOCK& set = rig.manager.get_window_parameters();
        EXPECT_EQ(set.minimum_width, c.minimum_width) << c.name;
        EXPECT_EQ(set.minimum_height, c.minimum_height) << c.name;
        EXPECT_EQ(set.flags, c.flags) << c.name;
        EXPECT_EQ(set.default_width, 800) << c.name;
    }
}

TEST(SCREEN_CLIENT_MANAGER, the_screens_menu_lists_every_kind_the_factory_knows)
{
    MANAGER_RIG rig;
    set_global_screen_factory(menu_factory);
    // Called for its effect: the factory is taken away on the next line, so the list of screens
    // has to be complete by the time this returns.
    rig.manager.get_menu();
    set_global_screen_factory(nullptr);
    MENU_ITEM_SOURCE* menu = rig.manager.get_screens_menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->get_item_id(), four_char_code("Smen"));
    EXPECT_TRUE(menu->get(four_char_code("text")).equals_string(STRING("Screens")));
    ASSERT_EQ(menu->item_count(), 2) << "kinds 0 to 199";
    const MENU_ITEM* item = menu->get_item(0);
    EXPECT_TRUE(item->get_text() == STRING("THIRD"));
    EXPECT_EQ(item->get(four_char_code("valu")).as_long(), 3);
    // The item carries what a GOTO event needs, the event's id and the kind under "scid", so
    // choosing it can open screen 3.
    EXPECT_EQ(item->get(EVENT::CODE_ID).as_unsigned_long(), four_char_code("GOTO"));
    EXPECT_EQ(item->get(four_char_code("scid")).as_long(), 3);
}

// The loaded menu comes from the description file the application names;
// without one, or with a file that gives no menu, it is empty, never null.
TEST(SCREEN_CLIENT_MANAGER, the_loaded_menu_is_read_from_the_description_the_application_names)
{
    register_description_vocabulary();
    // The resource name is the folder, a slash and the file name, so "menus" and "tools" lead
    // here. Item ids are exactly four characters, hence the trailing space in "one ".
    set_text_resource(SYMBOL("menus/tools"),
        R"(<record text="Tools"><list id="items"><record id="one " text="One"/><record id="two " text="Two"/></list></record>)");
    set_text_resource(SYMBOL("menus/broken"), "<record text=\"Tools\"><list");
    struct CASE {
        const char* folder;
        const char* file_name;
        std::vector<uint32_t> items;
        const char* text; // of a menu with items
    };
    const CASE cases[] = {
        { "", "", {}, "" },
        { "menus", "tools", { four_char_code("one "), four_char_code("two ") }, "Tools" },
        { "menus", "broken", {}, "" }, // reported by the reader
        { "menus", "missing", {}, "" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + "/" + c.file_name);
        MANAGER_RIG rig;
        // Has to come before the first get_menu(), which reads the description and keeps the
        // result; for the same reason each case needs its own manager.
        rig.manager.set_menu_description(STRING(c.folder), STRING(c.file_name));
        MENU_ITEM_SOURCE* menu = rig.manager.get_menu();
        ASSERT_NE(menu, nullptr);
        std::vector<uint32_t> items;
        for (int32_t i = 0; i < menu->item_count(); ++i)
            items.push_back(menu->get_item(i)->get_item_id());
        EXPECT_EQ(items, c.items);
        if (!c.items.empty()) {
            EXPECT_TRUE(menu->get_text() == STRING(c.text));
        }
        EXPECT_EQ(rig.manager.get_menu(), menu) << "read once";
    }
    set_text_resource(SYMBOL("menus/tools"), "");
    set_text_resource(SYMBOL("menus/broken"), "");
}

TEST(SCREEN_CLIENT_MANAGER, messages_reach_the_client_their_address_names_and_bad_ids_are_dropped)
{
    MANAGER_RIG rig;
    OFFERS log;
    TEST_SCREEN* first = new TEST_SCREEN(1, &log);
    TEST_SCREEN* second = new TEST_SCREEN(2, &log);
    first->logged = second->logged = { four_char_code("SETG") };
    second->build = [&](TEST_SCREEN& built) {
        LOGGING_WIDGET* inner = new LOGGING_WIDGET("inner", log);
        inner->logged = { four_char_code("SETG") };
        inner->set_id(four_char_code("innr"));
        built.add_child(inner, true, -1);
    };
    SCREEN_CLIENT* one = rig.add_client(first);
    SCREEN_CLIENT* two = rig.add_client(second);
    // The ticks carry both first screens from incoming to current; until then an address naming a
    // screen could not be checked.
    for (int i = 0; i < 4; ++i)
        rig.manager.tick();
    ASSERT_EQ(one->get_current(), first);
    ASSERT_EQ(two->get_current(), second);

    struct CASE {
        const char* name;
        std::vector<uint32_t> path;
        OFFERS expected;
    };
    // A path is read from the left: client identity, screen serial, screen kind, widget id. It may
    // stop early: with no ids both clients get the message, with one the client's current screen
    // does. An id that matches nothing drops the message; it never falls back to a wider target.
    const CASE cases[] = {
        { "every client", {}, { "screen1:SETG", "screen2:SETG" } },
        { "the second client", { two->get_identity() }, { "screen2:SETG" } },
        { "the second's screen by serial", { two->get_identity(), second->get_serial(), 2 }, { "screen2:SETG" } },
        { "a widget of that screen", { two->get_identity(), second->get_serial(), 2, four_char_code("innr") },
            { "inner:SETG", "screen2:SETG" } }, // unanswered, it bubbles to the screen
        { "a widget that is not there", { two->get_identity(), second->get_serial(), 2, four_char_code("none") }, {} },
        { "a serial no screen has", { two->get_identity(), 999999, 2 }, {} },
        { "no such client", { 424242 }, {} },
    };
    for (const CASE& c : cases) {
        // All cases share one rig and one log, so what the previous case wrote must go first.
        log.clear();
        EVENT event(four_char_code("SETG"), four_char_code("id  "), TYPED_VALUE(four_char_code("prgp")), 0);
        event.set(four_char_code("valu"), TYPED_VALUE(int32_t(50)));
        TQOS_MSG message;
        message.from_event(event);
        NETWORK_ADDRESS to(2, NETWORK_ADDRESS::THIS_PROGRAM);
        for (uint32_t id : c.path)
            to.add_id(id);
        message.set_destination(to);
        rig.manager.handle_message(message, 0);
        EXPECT_EQ(log, c.expected) << c.name;
    }
}
