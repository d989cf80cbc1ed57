// End to end: the program's own window on SDL's headless driver shows a
// test screen built in the default skin from the description below, and
// SDL events play it: Tab and Shift+Tab, a click, a double click, a drag
// and drop and a hover, and keys held on questions. The events the widgets
// receive are checked, and the back buffer is compared with a golden
// screenshot.
#include "tqos/platform/clock.h"
#include "tqos/platform/sdl_window.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/widget_property_names.h"
#include "tqos/system/standard_folders.h"
#include "tqos/system/window.h"
#include "ui/dialogs/question_dialogs.h"
#include "ui/screen_client_manager.h"
#include "ui/screens/screen.h"
#include "ui/screens/screen_client.h"
#include "ui/tests/screen_test_support.h"
#include "ui/skin/appearance.h"
#include "ui/tests/skin_test_support.h"
#include "ui/widgets/titled_box.h"

#include <SDL.h>
#include <algorithm>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

OFFERS* tile_log = nullptr;
// Whether the tiles write down the keys they are offered too.
bool tile_logs_keys = false;

// A focusable tile drawn with the skin's button picture that writes down
// the events a user's actions bring it. "draggable" makes it a drag source.
class E2E_TILE : public PLAIN_BOX {
public:
    // Words no class registers arrive as their first four characters, with
    // text values.
    static constexpr PROPERTY_CODE DRAGGABLE_CODE = four_char_code("drag");
    // Where the tile sits in its parent; a description's children are
    // created at their parent's corner.
    static constexpr PROPERTY_CODE AT_X = four_char_code("at_x");
    static constexpr PROPERTY_CODE AT_Y = four_char_code("at_y");

    E2E_TILE()
    {
        set_flags(CLICKABLE | FOCUSABLE, true);
        set_property(four_char_code("aprn"), TYPED_VALUE("button/button"));
    }
    static const PERSISTENT_CLASS_INFO& class_info()
    {
        return CLASS_INFO_TEMPLATE<E2E_TILE>::instance(four_char_code("e2et"), four_char_code("widg"), "E2E_TILE");
    }
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override
    {
        if (code == DRAGGABLE_CODE) {
            set_flags(DRAGGABLE, value.as_string() == STRING("true"));
            return true;
        }
        if (code == AT_X || code == AT_Y) {
            std::string digits;
            const STRING text = value.as_string();
            for (char16_t c : text.view())
                digits += char(c);
            (code == AT_X ? at.x : at.y) = int16_t(std::atoi(digits.c_str()));
            return true;
        }
        return PLAIN_BOX::set_property(code, value);
    }
    bool handle_message(uint32_t id, EVENT& event) override
    {
        static const uint32_t logged[] = { four_char_code("focg"), four_char_code("clic"), four_char_code("dclc"),
            four_char_code("drgs"), four_char_code("dgen"), four_char_code("dgex"), four_char_code("dgdp") };
        const bool noted = std::find(std::begin(logged), std::end(logged), id) != std::end(logged)
            || (tile_logs_keys && id == four_char_code("keyp"));
        if (tile_log && noted)
            tile_log->push_back(offer_text(std::string(1, char(get_id() >> 24)) + char(get_id() >> 16)
                    + char(get_id() >> 8) + char(get_id()),
                id));
        if (id == four_char_code("init") && get_parent()) {
            RECTANGLE placed = rectangle();
            placed.left = RECTANGLE::narrow(get_parent()->rectangle().left + at.x);
            placed.top = RECTANGLE::narrow(get_parent()->rectangle().top + at.y);
            set_rectangle(placed);
        }
        return PLAIN_BOX::handle_message(id, event);
    }

private:
    COORDINATE at;
};

constexpr const char* TEST_SCREEN_LAYOUT = R"(<screen>
    <widget class="TITLED_BOX" id="box " width="400" height="260" title="Squad"/>
    <widget class="E2E_TILE" id="one " at_x="40" at_y="60" width="90" height="40" hint="The first tile"/>
    <widget class="E2E_TILE" id="two " at_x="160" at_y="60" width="90" height="40" hint="Drag me" draggable="true"/>
    <widget class="E2E_TILE" id="thre" at_x="40" at_y="150" width="90" height="40" hint="Drop here"/>
</screen>)";

uint32_t pixel_of(TQ_WINDOW& window, int16_t x, int16_t y)
{
    uint16_t stride = 0;
    const uint32_t* pixel = window.region_address_for_read(RECTANGLE(x, y, 1, 1), stride);
    return pixel ? *pixel : 0;
}

std::string source_root()
{
    return std::filesystem::weakly_canonical(std::filesystem::path(TQ_GOLDEN_FOLDER) / ".." / ".." / "..").string();
}

class SCREEN_END_TO_END : public SKIN_TEST {
protected:
    SCREEN_END_TO_END()
    {
        set_application_folder_path(STRING((source_root() + "/").c_str()));
        forget_standard_folders();
        forget_search_folders();
        set_setting(SYMBOL("cache_skin"), TYPED_VALUE(false));
        set_setting(SYMBOL("fullscreen_width"), TYPED_VALUE(int32_t(400)));
        set_setting(SYMBOL("fullscreen_height"), TYPED_VALUE(int32_t(260)));
        load_skin(STRING("metallic2006"), false);
        // The boxes' shared pictures may hold another test's skin.
        reload_appearances();
        request_headless_video();
        set_clock(&clock);
        clock.set_ticks(5000000);
        tile_log = &log;
    }
    ~SCREEN_END_TO_END() override
    {
        manager.shut_down();
        set_current_screen(nullptr);
        set_root_container(nullptr);
        tile_log = nullptr;
        tile_logs_keys = false;
        set_clock(nullptr);
        set_text_resource(SYMBOL("screens/e2e test"), "");
    }

    uint32_t window_id() const
    {
        for (uint32_t id = 1; id < 64; ++id)
            if (SDL_GetWindowFromID(id))
                return id;
        return 0;
    }
    // Pushes the events, lets the window take them, and ticks once.
    void play(std::initializer_list<SDL_Event> events, uint32_t milliseconds = 30)
    {
        for (SDL_Event event : events)
            SDL_PushEvent(&event);
        dispatch_window_events();
        clock.advance(milliseconds);
        manager.tick();
    }
    SDL_Event motion(int32_t x, int32_t y) const
    {
        SDL_Event event {};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = window_id();
        event.motion.x = x;
        event.motion.y = y;
        return event;
    }
    SDL_Event button(int32_t x, int32_t y, bool down) const
    {
        SDL_Event event {};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = window_id();
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    SDL_Event key(SDL_Keycode code, uint16_t modifiers, bool down, bool repeat = false) const
    {
        SDL_Event event {};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = window_id();
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.sym = code;
        event.key.keysym.mod = modifiers;
        return event;
    }
    void tab(uint16_t modifiers = KMOD_NONE)
    {
        play({ key(SDLK_TAB, modifiers, true) });
        play({ key(SDLK_TAB, modifiers, false) });
    }
    void click_at(int32_t x, int32_t y)
    {
        play({ motion(x, y) });
        play({ button(x, y, true) });
        play({ button(x, y, false) });
    }
    WIDGET* focus() const
    {
        SCREEN_CLIENT* client = manager.get_client(0);
        return client && client->get_current() ? client->get_current()->get_focus_widget() : nullptr;
    }

    // The test screen of the layout above opened in the program's window.
    bool open(TEST_SCREEN* screen)
    {
        set_text_resource(SYMBOL("screens/e2e test"), TEST_SCREEN_LAYOUT);
        UI_START_BLOCK block;
        block.default_width = 400;
        block.default_height = 260;
        block.minimum_width = block.maximum_width = block.minimum_height = block.maximum_height = -1;
        block.flags = TQ_WINDOW::SHOW_NORMAL;
        manager.start(block);
        E2E_TILE::class_info().register_class();
        screen->set_property(four_char_code("file"), TYPED_VALUE("e2e test"));
        return manager.open_client(screen) == TQ_WINDOW::OK;
    }

    MANUAL_CLOCK clock;
    OFFERS log;
    SCREEN_CLIENT_MANAGER manager;
};

} // namespace

TEST_F(SCREEN_END_TO_END, a_test_screen_is_played_with_sdl_input_in_the_real_window)
{
    TEST_SCREEN* screen = new TEST_SCREEN(1);
    ASSERT_TRUE(open(screen));
    auto* window = dynamic_cast<TQ_WINDOW_PLATFORM*>(manager.get_window());
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window_id(), 0u);
    play({ motion(395, 255) });
    for (int i = 0; i < 5; ++i)
        play({});
    ASSERT_EQ(manager.get_client(0)->get_current(), screen);
    WIDGET* one = screen->find_child(four_char_code("one "));
    WIDGET* two = screen->find_child(four_char_code("two "));
    WIDGET* three = screen->find_child(four_char_code("thre"));
    ASSERT_NE(one, nullptr);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(screen->get_parent()->get_id(), four_char_code("scca")) << "in the skin's global panels";
    EXPECT_EQ(screen->get_parent()->rectangle(), RECTANGLE(0, 0, 400, 260)) << "the screen area fills the window";
    EXPECT_TRUE(screen->get_parent()->get_before_attachments() || screen->get_parent()->get_after_attachments())
        << "laid out by the skin's description";
    EXPECT_EQ(get_modal_layer()->get_id(), four_char_code("modl"));
    EXPECT_EQ(focus(), one) << "the first focusable tile on opening";

    // Tab, Tab, Tab wraps, Shift+Tab goes back.
    log.clear();
    tab();
    EXPECT_EQ(focus(), two);
    tab();
    EXPECT_EQ(focus(), three);
    tab();
    EXPECT_EQ(focus(), one);
    tab(KMOD_LSHIFT);
    EXPECT_EQ(focus(), three);
    EXPECT_EQ(log, (OFFERS { "two :focg", "thre:focg", "one :focg", "thre:focg" }));

    // A click, then a double click.
    log.clear();


    click_at(80, 80);
    clock.advance(1000);
    click_at(80, 80);
    click_at(80, 80);
    EXPECT_EQ(log, (OFFERS { "one :focg", "one :clic", "one :clic", "one :dclc" }));
    EXPECT_EQ(focus(), one);

    // A drag from the second tile over the first onto the third.
    log.clear();
    play({ motion(200, 80) });
    play({ button(200, 80, true) });
    play({ motion(206, 84) });
    play({ motion(150, 90) });
    play({ motion(80, 80) });
    // Over the box's paper the dragged picture shows, drawn over the
    // screen's own drawing.
    const uint32_t paper = pixel_of(*window, 300, 200);
    play({ motion(300, 200) });
    play({ motion(300, 200) });
    EXPECT_NE(pixel_of(*window, 300, 200), paper) << "the translucent picture under the pointer";
    EXPECT_EQ(pixel_of(*window, 360, 240), paper) << "and nowhere else";
    play({ motion(80, 170) });
    play({ motion(82, 172) });
    play({ button(82, 172, false) });
    // The drag starts a step after the move is seen, over the box between
    // the tiles (which logs nothing).
    EXPECT_EQ(log, (OFFERS { "two :focg", "two :drgs", "one :dgen", "one :dgex", "thre:dgen", "thre:dgdp" }));
    EXPECT_EQ(screen->get_pointer_state(), 0);
    EXPECT_EQ(screen->get_drag(), nullptr);

    // Resting on the second tile shows its hint.
    play({ motion(205, 85) });
    for (int i = 0; i < 8; ++i)
        play({}, 100);
    EXPECT_TRUE(screen->get_hint_text() == STRING("Drag me"));
    EXPECT_GT(screen->get_hint_rectangle().width, 0);
    EXPECT_FALSE(window->is_dirty()) << "everything drawn has been presented";

    IMAGE shot;
    shot.copy_region_from(window, RECTANGLE(0, 0, window->get_width(), window->get_height()));
    expect_golden_picture("screen_end_to_end", shot);
}

// A key held down on a question: its first press answers it, and its
// repeats, while it is held (another key let go meanwhile), go nowhere:
// not to the question the answer opened, nor, once that is answered and
// closed in turn, to the tile that has the keys again. Only a key pressed
// anew reaches the tile. The repeats of a Return held on the first
// question answered the second, and those of its Escape reached the tile.
TEST_F(SCREEN_END_TO_END, a_held_key_that_answers_a_question_is_the_questions_alone)
{
    auto* screen = new TEST_SCREEN(1, &log);
    screen->logged = { code_of("yes!"), code_of("no!!") };
    bool asked_again = false;
    screen->on_message = [&](uint32_t id, EVENT&) {
        if (id != code_of("yes!") || asked_again)
            return;
        asked_again = true;
        ask_question(STRING("Again"), STRING("Sure?"), code_of("yes!"), code_of("no!!"));
    };
    ASSERT_TRUE(open(screen));
    play({ motion(395, 255) });
    for (int i = 0; i < 5; ++i)
        play({});
    WIDGET* one = screen->find_child(four_char_code("one "));
    ASSERT_EQ(focus(), one);
    tile_logs_keys = true;
    ASSERT_NE(ask_question(STRING("Title"), STRING("Text"), code_of("yes!"), code_of("no!!")), nullptr);
    play({});
    log.clear();

    play({ key(SDLK_RETURN, KMOD_NONE, true) });
    EXPECT_EQ(log, OFFERS { "screen1:yes!" });
    ASSERT_EQ(get_modal_layer_count(), 1) << "the question the answer opened";
    play({ key(SDLK_RETURN, KMOD_NONE, true, /*repeat=*/true) });
    play({ key(SDLK_LSHIFT, KMOD_NONE, false) });
    play({ key(SDLK_RETURN, KMOD_NONE, true, /*repeat=*/true) });
    play({ key(SDLK_RETURN, KMOD_NONE, false) });
    EXPECT_EQ(log, OFFERS { "screen1:yes!" }) << "the second question is not answered by the first's key";

    play({ key(SDLK_ESCAPE, KMOD_NONE, true) });
    play({ key(SDLK_ESCAPE, KMOD_NONE, true, /*repeat=*/true) });
    play({ key(SDLK_ESCAPE, KMOD_NONE, true, /*repeat=*/true) });
    play({ key(SDLK_ESCAPE, KMOD_NONE, false) });
    EXPECT_EQ(get_modal_layer_count(), 0);
    EXPECT_EQ(focus(), one) << "the keys are back";
    EXPECT_EQ(log, (OFFERS { "screen1:yes!", "screen1:no!!", "one :focg" }))
        << "the tile is offered nothing of the Escape";

    play({ key(SDLK_RETURN, KMOD_NONE, true) });
    play({ key(SDLK_RETURN, KMOD_NONE, false) });
    EXPECT_EQ(log, (OFFERS { "screen1:yes!", "screen1:no!!", "one :focg", "one :keyp" }))
        << "a key pressed anew reaches it";
}
