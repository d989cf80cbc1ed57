// The pop-up button: enabling by contents, choosing quietly and loudly,
// stepping over disabled items, fitting the text, opening its menu by a
// quick click or a held button, replaying a saved state, and its open list
// driven by the keys and the pointer through a window.
#include "ui/controls/popup_button.h"

#include "tqos/platform/clock.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/modal_menu.h"
#include "ui/tests/default_skin_pictures.h"
#include "ui/tests/dialog_test_support.h"
#include "ui/tests/screen_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr PROPERTY_CODE SELECTION = four_char_code("slct");

// A parent that records the select events it receives.
class CHOICES : public CONTAINER {
public:
    bool handle_message(uint32_t id, EVENT& event) override
    {
        if (id == four_char_code("itsl") || id == four_char_code("own!")) {
            events.push_back(id);
            selections.push_back(event.get(SELECTION).as_unsigned_long());
            values.push_back(event.get(four_char_code("valu")).as_long());
            return true;
        }
        return CONTAINER::handle_message(id, event);
    }
    std::vector<uint32_t> events;
    std::vector<uint32_t> selections;
    std::vector<int32_t> values;
};

struct POPUP_RIG {
    POPUP_RIG()
    {
        button = new POPUP_BUTTON;
        parent.add_child(button, false, -1);
        button->set_rectangle(RECTANGLE(0, 0, 120, 20));
    }
    void init()
    {
        EVENT event(four_char_code("init"), EVENT::NO_BUBBLE);
        button->handle_event(event);
    }
    CHOICES parent;
    POPUP_BUTTON* button = nullptr;
};

} // namespace

TEST(POPUP_BUTTON, an_empty_list_disables_and_adding_enables)
{
    POPUP_RIG rig;
    rig.init();
    EXPECT_FALSE(rig.button->is_enabled());
    rig.button->add_item(STRING("Goalkeeper"), 1);
    EXPECT_TRUE(rig.button->is_enabled());
    rig.button->set_property(four_char_code("itms"), TYPED_VALUE(TYPED_LIST()));
    EXPECT_FALSE(rig.button->is_enabled());
}

TEST(POPUP_BUTTON, values_choose_quietly_and_a_menu_pick_sends_nothing_more)
{
    POPUP_RIG rig;
    rig.button->add_item(STRING("Left"), 1);
    MENU_ITEM* right = rig.button->add_item(STRING("Right"), 2, four_char_code("own!"));
    right->set(four_char_code("valu"), TYPED_VALUE(int32_t(77)));
    rig.button->get_items()->get_item(0)->set(four_char_code("atck"), TYPED_VALUE(true));
    rig.init();
    EXPECT_EQ(rig.button->get_selected_id(), POPUP_BUTTON::NEVER_CHOSEN);

    rig.button->set_property(four_char_code("valu"), TYPED_VALUE(uint32_t(1)));
    EXPECT_EQ(rig.button->get_selected_id(), 1u);
    EXPECT_EQ(rig.button->get_label_text(), STRING("Left"));
    EXPECT_TRUE(rig.button->get_items()->get_item(0)->get_bool(four_char_code("tick")));
    EXPECT_TRUE(rig.parent.events.empty());

    // The menu sends the select event itself, then 'mits'.
    EVENT picked(four_char_code("mits"), 0);
    picked.set(four_char_code("item"), right->as_value());
    rig.button->handle_event(picked);
    EXPECT_EQ(rig.button->get_selected_id(), 2u);
    EXPECT_EQ(rig.button->get_label_text(), STRING("Right"));
    EXPECT_TRUE(rig.parent.events.empty());

    // A loud choice carries the item's own event id and value.
    rig.button->set_property(four_char_code("psds"), TYPED_VALUE(uint32_t(1)));
    rig.button->set_property(four_char_code("psds"), TYPED_VALUE(uint32_t(2)));
    EXPECT_EQ(rig.parent.events, std::vector<uint32_t>({ four_char_code("itsl"), four_char_code("own!") }));
    EXPECT_EQ(rig.parent.selections, std::vector<uint32_t>({ 1, 2 }));
    EXPECT_EQ(rig.parent.values, std::vector<int32_t>({ 1, 77 }));
}

TEST(POPUP_BUTTON, steps_skip_disabled_items_and_can_advance_to_the_nearest_id)
{
    struct CASE {
        const char* name;
        uint32_t selected;
        int32_t delta;
        bool nearest;
        bool first_disabled;
        uint32_t expected;
    };
    const CASE cases[] = {
        { "forward over a disabled item", 10, 1, false, false, 30 },
        { "forward from the last enabled item", 40, 1, false, false, 40 },
        { "backward over a disabled item", 30, -1, false, false, 10 },
        { "backward from the first item", 10, -1, false, false, 10 },
        { "nearest forward from 15", 15, 1, true, false, 30 }, // 20 is disabled
        { "nearest backward from 15", 15, -1, true, false, 10 },
        { "nearest forward from 35", 35, 1, true, false, 40 },
        { "nearest forward below every id", 5, 1, true, false, 10 },
        { "unknown id forward: the first enabled", 15, 1, false, true, 30 },
        { "unknown id backward: the first only when enabled", 15, -1, false, true, 15 },
        { "unknown id backward with the first enabled", 15, -1, false, false, 10 },
    };
    for (const CASE& c : cases) {
        POPUP_RIG rig;
        for (uint32_t id : { 10u, 20u, 30u, 40u })
            rig.button->add_item(STRING("Item"), id);
        rig.button->get_items()->get_item(1)->set(four_char_code("disa"), TYPED_VALUE(true));
        if (c.first_disabled)
            rig.button->get_items()->get_item(0)->set(four_char_code("disa"), TYPED_VALUE(true));
        rig.button->set_property(four_char_code("adtn"), TYPED_VALUE(c.nearest));
        rig.button->select_item(STRING("Item"), c.selected, true);
        rig.button->step_selection(c.delta);
        EXPECT_EQ(rig.button->get_selected_id(), c.expected) << c.name;
        EXPECT_EQ(rig.parent.events.size(), c.expected == c.selected ? 0u : 1u) << c.name;
    }
}

namespace {
class POPUP_BUTTON_PICTURES : public DEFAULT_SKIN_PICTURES { };
} // namespace

TEST_F(POPUP_BUTTON_PICTURES, force_text_to_fit_takes_the_alternate_text_then_shortens_it)
{
    struct CASE {
        const char* text;
        const char* alternate;
        bool fits_whole;
    };
    const CASE cases[] = {
        { "A very long position name indeed", "Short", true },
        { "A very long position name indeed", "Another far too long alternate text", false },
        { "A very long position name indeed", nullptr, false },
    };
    for (const CASE& c : cases) {
        POPUP_RIG rig;
        rig.button->set_rectangle(RECTANGLE(0, 0, 100, 20));
        rig.button->set_property(four_char_code("ftfl"), TYPED_VALUE(true));
        MENU_ITEM* item = rig.button->add_item(STRING(c.text), 1);
        if (c.alternate)
            item->set(four_char_code("atxt"), TYPED_VALUE(c.alternate));
        rig.button->choose_item(item, true);
        const STRING shown = rig.button->get_label_text();
        RECTANGLE area;
        rig.button->get_label_rectangle(area);
        EXPECT_LE(rig.button->get_label().measure_text_width(), area.width) << c.text;
        const STRING expected_start(c.alternate ? c.alternate : c.text);
        EXPECT_GT(shown.get_length(), 0) << c.text;
        if (c.fits_whole) {
            EXPECT_EQ(std::u16string(shown.view()), std::u16string(expected_start.view()));
        } else {
            EXPECT_LT(shown.get_length(), expected_start.get_length()) << c.text;
            EXPECT_EQ(expected_start.left(shown.get_length()).to_u16string(), shown.to_u16string());
        }
    }
}

TEST(POPUP_BUTTON, a_quick_click_opens_on_release_and_a_hold_while_down)
{
    MANUAL_CLOCK clock;
    set_clock(&clock);
    clock.set_ticks(5000);
    {
        MODAL_FIXTURE modal;
        POPUP_BUTTON* button = new POPUP_BUTTON;
        modal.root.add_child(button, true, -1);
        button->set_rectangle(RECTANGLE(10, 10, 100, 20));
        button->add_item(STRING("One"), 1);
        button->add_item(STRING("Two"), 2);

        EVENT down(four_char_code("msdn"), 0);
        button->on_mouse_down(down);
        clock.advance(100);
        MODAL_FIXTURE::send(*button, four_char_code("mssd"));
        EXPECT_EQ(button->get_open_menu(), nullptr);
        EVENT up(four_char_code("msup"), 0);
        button->on_mouse_up(up);
        ASSERT_NE(button->get_open_menu(), nullptr);
        EXPECT_FALSE(button->get_open_menu()->get_property_value(four_char_code("mmod")).as_bool());
        MODAL_FIXTURE::send(*button, four_char_code("mcan"));
        EXPECT_EQ(button->get_open_menu(), nullptr);
        modal.layer->remove_all_children(true);

        button->on_mouse_down(down);
        clock.advance(300);
        MODAL_FIXTURE::send(*button, four_char_code("mssd"));
        ASSERT_NE(button->get_open_menu(), nullptr);
        MODAL_MENU* held = button->get_open_menu();
        button->on_mouse_up(up);
        EXPECT_EQ(button->get_open_menu(), held);
        MODAL_FIXTURE::send(*button, four_char_code("mcan"));
    }
    set_clock(nullptr);
}

TEST(POPUP_BUTTON, a_saved_state_replays_ticked_items_then_the_selection)
{
    POPUP_RIG rig;
    rig.button->set_property(four_char_code("svtk"), TYPED_VALUE(true));
    for (uint32_t id : { 1u, 2u, 3u })
        rig.button->add_item(STRING("Item"), id)->set(four_char_code("atck"), TYPED_VALUE(true));
    rig.button->get_items()->get_item(0)->set(four_char_code("tick"), TYPED_VALUE(true));
    rig.button->get_items()->get_item(2)->set(four_char_code("tick"), TYPED_VALUE(true));
    rig.button->select_item(STRING("Item"), 2, true);
    const TYPED_VALUE state = rig.button->get_property_value(four_char_code("stat"));

    POPUP_RIG other;
    for (uint32_t id : { 1u, 2u, 3u })
        other.button->add_item(STRING("Item"), id)->set(four_char_code("atck"), TYPED_VALUE(true));
    other.button->set_property(four_char_code("stat"), state);
    EXPECT_EQ(other.parent.selections, std::vector<uint32_t>({ 1, 3, 2 }));
    EXPECT_EQ(other.button->get_selected_id(), 2u);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(other.button->get_items()->get_item(i)->get_bool(four_char_code("tick"))) << i;
}

TEST_F(POPUP_BUTTON_PICTURES, closed_and_open)
{
    MANUAL_CLOCK clock;
    set_clock(&clock);
    clock.set_ticks(5000);
    {
        MODAL_FIXTURE modal;
        modal.root.set_rectangle(RECTANGLE(0, 0, 300, 160));
        modal.layer->set_rectangle(RECTANGLE(0, 0, 300, 160));
        POPUP_BUTTON* closed = new POPUP_BUTTON;
        POPUP_BUTTON* open = new POPUP_BUTTON;
        int16_t x = 10;
        for (POPUP_BUTTON* button : { closed, open }) {
            modal.root.add_child(button, true, 0);
            button->set_rectangle(RECTANGLE(x, 10, 120, 22));
            for (const auto& [text, id] : { std::pair("Goalkeeper", 1u), std::pair("Defender", 2u),
                     std::pair("Midfielder", 3u), std::pair("Forward", 4u) })
                button->add_item(STRING(text), id);
            button->set_property(four_char_code("valu"), TYPED_VALUE(uint32_t(2)));
            x = int16_t(x + 150);
        }
        open->open_menu(false);
        ASSERT_NE(open->get_open_menu(), nullptr);
        modal.root.relayout();
        IMAGE image;
        fill(image, 300, 160);
        modal.root.draw(image);
        expect_golden_picture("popup_button_closed_and_open", image);
        MODAL_FIXTURE::send(*open, four_char_code("mcan"));
    }
    set_clock(nullptr);
}

TEST_F(POPUP_BUTTON_PICTURES, a_popup_with_label_keeps_its_caption_apart)
{
    POPUP_RIG rig;
    POPUP_WITH_LABEL* labelled = new POPUP_WITH_LABEL;
    rig.parent.add_child(labelled, false, -1);
    labelled->set_rectangle(RECTANGLE(10, 0, 200, 22));
    labelled->set_property(four_char_code("text"), TYPED_VALUE("Position"));
    labelled->set_property(four_char_code("ptxt"), TYPED_VALUE("Goalkeeper"));
    EXPECT_EQ(std::u16string(labelled->get_caption().get_text().view()), u"Position");
    EXPECT_EQ(labelled->get_label_text(), STRING("Goalkeeper"));
    const int32_t caption_width = labelled->get_caption().measure_text_width();
    ASSERT_GT(caption_width, 0);
    RECTANGLE caption;
    labelled->get_caption_rectangle(caption);
    EXPECT_EQ(caption.left, 10);
    EXPECT_EQ(caption.width, caption_width);
    RECTANGLE menu;
    labelled->get_menu_bounds(menu);
    EXPECT_EQ(menu.left, 10 + caption_width - 1);
    EXPECT_EQ(menu.left + menu.width, 10 + 200);
    labelled->set_property(four_char_code("lwid"), TYPED_VALUE(int16_t(0)));
    labelled->get_caption_rectangle(caption);
    EXPECT_EQ(caption.width, (4 + 200) / 2);
}

// [SECTION] The open list through the window

namespace {

constexpr uint32_t UP = INPUT_EVENT::KEY_UP;
constexpr uint32_t DOWN = INPUT_EVENT::KEY_DOWN;
constexpr uint32_t HOME = INPUT_EVENT::KEY_HOME;
constexpr uint32_t END = INPUT_EVENT::KEY_END;
constexpr uint32_t LEFT = INPUT_EVENT::KEY_LEFT;
constexpr uint32_t RIGHT = INPUT_EVENT::KEY_RIGHT;
constexpr uint32_t RETURN = INPUT_EVENT::KEY_RETURN;
constexpr uint32_t ESCAPE = INPUT_EVENT::KEY_ESCAPE;

// A pop-up button of four items, the second greyed, on a screen of a
// client on a fake window, in the default skin: the button clicked, keys
// given and rows clicked as the window hands them on, the window drawn
// where it changed as the program draws it.
class POPUP_LIST_IN_A_WINDOW : public DEFAULT_SKIN_PICTURES {
protected:
    void SetUp() override
    {
        rig = std::make_unique<CLIENT_RIG>([this] {
            screen = new TEST_SCREEN(1);
            screen->build = [this](TEST_SCREEN& built) { build(built); };
            screen->on_message = [this](uint32_t id, EVENT& event) {
                if (id == four_char_code("itsl"))
                    chosen.push_back(event.get(SELECTION).as_unsigned_long());
            };
            return screen;
        });
        rig->settle();
        ASSERT_NE(button, nullptr);
    }
    void TearDown() override { rig.reset(); }

    void build(TEST_SCREEN& built)
    {
        // The screen's own opaque background, as every real screen has.
        auto* background = new PAINTED_WIDGET(0xFFE9ECEF);
        background->set_rectangle(built.rectangle());
        built.add_child(background, true, -1);
        button = new POPUP_BUTTON;
        button->set_rectangle(RECTANGLE(20, 20, 120, 22));
        built.add_child(button, /*initialise=*/true, -1);
        for (const auto& [text, id] :
            { std::pair("One", 1u), std::pair("Two", 2u), std::pair("Three", 3u), std::pair("Four", 4u) })
            button->add_item(STRING(text), id);
        button->get_items()->get_item(1)->set(four_char_code("disa"), TYPED_VALUE(true));
    }
    void tick(int count = 3)
    {
        for (int i = 0; i < count; ++i)
            rig->client->tick();
    }
    // A press and a release where the pointer is moved to, a hand's time
    // after, so that the next click is no double click.
    void click_at(int16_t x, int16_t y)
    {
        rig->move_mouse(x, y);
        tick(1);
        rig->press(true);
        tick(1);
        rig->press(false);
        tick(2);
        rig->clock.advance(1000);
        tick(2);
    }
    void key(uint32_t code)
    {
        rig->window->queue_key(code, 0);
        rig->window->end_keystroke();
        tick(2);
    }
    void type(const char* text)
    {
        for (const char* c = text; *c; ++c) {
            rig->window->queue_character(char16_t(*c), 0, INPUT_EVENT::TYPED, /*replace=*/false);
            rig->window->end_keystroke();
            tick(1);
        }
    }
    // A list that closes fades out first, and takes the clicks meanwhile.
    void let_it_fade()
    {
        for (int frame = 0; frame < 5; ++frame) {
            rig->clock.advance(50);
            tick(1);
        }
    }
    MODAL_MENU* open_menu() const
    {
        MODAL_MENU* menu = button->get_open_menu();
        return menu && !menu->is_closing() ? menu : nullptr;
    }
    void click_row(uint32_t id)
    {
        MODAL_MENU* menu = open_menu();
        ASSERT_NE(menu, nullptr) << "the list is open";
        const RECTANGLE row = menu->item_screen_rectangle(*button->find_item(id));
        click_at(int16_t(row.left + row.width / 2), int16_t(row.top + row.height / 2));
    }
    // What the window shows of the open list now is what it shows once the
    // list is drawn again whole: the row the keys made current is drawn
    // so.
    void expect_drawn_as_a_full_redraw(const std::string& after)
    {
        MODAL_MENU* menu = open_menu();
        ASSERT_NE(menu, nullptr);
        const RECTANGLE area = menu->rectangle();
        const auto pixels = [&] {
            std::vector<uint32_t> all;
            uint16_t stride = 0;
            const uint32_t* row = rig->window->region_address_for_read(area, stride);
            for (int16_t y = 0; row && y < area.height; ++y, row += stride)
                all.insert(all.end(), row, row + area.width);
            return all;
        };
        const std::vector<uint32_t> partial = pixels();
        menu->invalidate();
        screen->redraw_dirty_rectangles();
        EXPECT_TRUE(partial == pixels()) << "the list as drawn after " << after;
    }

    std::unique_ptr<CLIENT_RIG> rig;
    TEST_SCREEN* screen = nullptr;
    POPUP_BUTTON* button = nullptr;
    std::vector<uint32_t> chosen;
};

} // namespace

// The list of a pop-up button that shows no item, opened by a click,
// answers Up, Down, Home, End, Return and Escape as a menu does, and a
// click on a row after any of them chooses that row. Up and Down did
// nothing in a list opened with no current item, Return then chose
// nothing, and a row clicked after Up or Down was never chosen (the keys'
// mode kept the pointer's row from being current while the pointer did not
// move within the list): four clicks in a row were lost until Escape.
TEST_F(POPUP_LIST_IN_A_WINDOW, answers_the_keys_a_menu_does_and_a_click_on_a_row_after_any_of_them)
{
    struct CASE {
        const char* name;
        std::vector<uint32_t> keys;
        // The row clicked after the keys; 0 for none.
        uint32_t clicked;
        // What the button sends and shows; 0 for nothing chosen.
        uint32_t chosen;
        bool still_open;
        // Letters typed before the keys: the list's search.
        const char* typed = "";
    };
    const CASE cases[] = {
        { "Down, Return: the first row", { DOWN, RETURN }, 0, 1, false },
        { "Down twice, Return: past the greyed row", { DOWN, DOWN, RETURN }, 0, 3, false },
        { "Up, Return: the last row", { UP, RETURN }, 0, 4, false },
        { "End, Up, Return", { END, UP, RETURN }, 0, 3, false },
        { "Home, Return", { HOME, RETURN }, 0, 1, false },
        { "End, Return", { END, RETURN }, 0, 4, false },
        { "Return alone chooses nothing", { RETURN }, 0, 0, true },
        { "Escape closes the list", { ESCAPE }, 0, 0, false },
        { "Up, then a click on a row", { UP }, 3, 3, false },
        { "Down, then a click on a row", { DOWN }, 4, 4, false },
        { "Home, then a click on a row", { HOME }, 4, 4, false },
        { "End, then a click on a row", { END }, 1, 1, false },
        { "Return, then a click on a row", { RETURN }, 3, 3, false },
        { "Down, Down, Up, then a click on a row", { DOWN, DOWN, UP }, 4, 4, false },
        { "a row searched for by its letters, then a click on another", {}, 1, 1, false, "th" },
    };
    // One screen for every case: each starts from the button as the case
    // before left it, the list closed, its choice taken away.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        chosen.clear();
        button->choose_item(nullptr, /*quiet=*/true);
        const uint32_t shown_before = button->get_selected_id();
        const RECTANGLE& face = button->rectangle();
        click_at(int16_t(face.left + face.width / 2), int16_t(face.top + face.height / 2));
        ASSERT_NE(open_menu(), nullptr) << "the click opened the list";
        type(c.typed);
        for (const uint32_t code : c.keys) {
            key(code);
            if (open_menu())
                expect_drawn_as_a_full_redraw("key " + std::to_string(code));
        }
        if (c.clicked != 0)
            click_row(c.clicked);
        EXPECT_EQ(open_menu() != nullptr, c.still_open);
        EXPECT_EQ(chosen, c.chosen ? std::vector<uint32_t> { c.chosen } : std::vector<uint32_t> {})
            << "what the button sent";
        EXPECT_EQ(button->get_selected_id(), c.chosen ? c.chosen : shown_before) << "what it shows";
        if (open_menu())
            key(ESCAPE);
        let_it_fade();
        ASSERT_EQ(button->get_open_menu(), nullptr);
    }
}

// The list of a pop-up button that shows an item opens with that item
// current, whether a click or Space opened it: the keys step on from the
// item shown, past the greyed row, and Return chooses. Down took the first
// row, Up the last, wherever the item shown stood.
TEST_F(POPUP_LIST_IN_A_WINDOW, opens_on_the_item_the_button_shows_and_the_keys_step_on_from_it)
{
    enum class OPENED { BY_CLICK, BY_SPACE };
    struct CASE {
        const char* name;
        OPENED opened;
        std::vector<uint32_t> keys;
        // What the button sends and shows; 0 for nothing chosen.
        uint32_t chosen;
    };
    const CASE cases[] = {
        { "a click, Down, Return: the row below", OPENED::BY_CLICK, { DOWN, RETURN }, 4 },
        { "a click, Up, Return: the row above, past the greyed one", OPENED::BY_CLICK, { UP, RETURN }, 1 },
        { "a click, Return: the item shown", OPENED::BY_CLICK, { RETURN }, 3 },
        { "Space, Down, Return", OPENED::BY_SPACE, { DOWN, RETURN }, 4 },
        { "Space, Up, Return", OPENED::BY_SPACE, { UP, RETURN }, 1 },
        { "Space, Escape: nothing", OPENED::BY_SPACE, { ESCAPE }, 0 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        button->select_by_id(3, /*quiet=*/true, /*apply_choice=*/false);
        chosen.clear();
        if (c.opened == OPENED::BY_CLICK) {
            const RECTANGLE& face = button->rectangle();
            click_at(int16_t(face.left + face.width / 2), int16_t(face.top + face.height / 2));
        } else {
            // The keys to the button: Tab from nothing.
            screen->set_focus(nullptr);
            key(INPUT_EVENT::KEY_TAB);
            ASSERT_EQ(screen->get_focus_widget(), button) << "Tab gave the button the keys";
            type(" ");
        }
        MODAL_MENU* menu = open_menu();
        ASSERT_NE(menu, nullptr) << "the list opened";
        ASSERT_NE(menu->get_current_item(), nullptr);
        EXPECT_EQ(menu->get_current_item()->get_item_id(), 3u) << "the item shown is current";
        for (const uint32_t code : c.keys)
            key(code);
        let_it_fade();
        EXPECT_EQ(button->get_open_menu(), nullptr) << "the list closed";
        EXPECT_EQ(chosen, c.chosen ? std::vector<uint32_t> { c.chosen } : std::vector<uint32_t> {})
            << "what the button sent";
        EXPECT_EQ(button->get_selected_id(), c.chosen ? c.chosen : 3u) << "what it shows";
    }
}

// A list with a sub-list, and one within it, given the keys a hand's time
// apart, so that a sub-list under a current row would open of itself: Down
// and Up walk the list past a row with a sub-list; Right or Return opens it,
// its first row current; Left or Escape there closes it alone, the list
// still open, its row current. The sub-list opened under the keys, which
// then stayed in it: no key came back out, and the rows below it were out
// of the keys' reach.
TEST_F(POPUP_LIST_IN_A_WINDOW, the_keys_walk_past_a_sub_list_open_it_by_right_or_return_and_leave_it_by_left_or_escape)
{
    // One, Two (greyed), Three, Four, More > (Inner, Deeper > (Deepest),
    // Last inner), Five.
    MENU_ITEM_SOURCE* more = button->get_items()->add_submenu(STRING("More"), MENU_ITEM::NO_ID);
    more->add_item(STRING("Inner"), 5);
    more->add_submenu(STRING("Deeper"), MENU_ITEM::NO_ID)->add_item(STRING("Deepest"), 8);
    more->add_item(STRING("Last inner"), 6);
    button->add_item(STRING("Five"), 7);
    struct CASE {
        const char* name;
        std::vector<uint32_t> keys;
        // What the button sends; 0 for nothing chosen.
        uint32_t chosen;
        bool still_open;
    };
    const CASE cases[] = {
        { "Up past the sub-list's row to the one above it", { UP, UP, UP, RETURN }, 4, false },
        { "Down past the sub-list's row to the last", { DOWN, DOWN, DOWN, DOWN, DOWN, RETURN }, 7, false },
        { "Right opens the sub-list on its first row", { UP, UP, RIGHT, RETURN }, 5, false },
        { "Return opens the sub-list", { UP, UP, RETURN, RETURN }, 5, false },
        { "Down in the sub-list past its own sub-list's row", { UP, UP, RIGHT, DOWN, DOWN, RETURN }, 6, false },
        { "Right into the sub-list within", { UP, UP, RIGHT, DOWN, RIGHT, RETURN }, 8, false },
        { "Left closes the sub-list alone", { UP, UP, RIGHT, LEFT, UP, RETURN }, 4, false },
        { "Escape closes the sub-list alone", { UP, UP, RIGHT, ESCAPE, UP, RETURN }, 4, false },
        { "Left twice from the sub-list within, then Down", { UP, UP, RIGHT, DOWN, RIGHT, LEFT, LEFT, DOWN, RETURN }, 7,
            false },
        { "Escape in the sub-list, then in the list", { UP, UP, RIGHT, ESCAPE, ESCAPE }, 0, false },
        { "Left in the list leaves it open", { UP, LEFT }, 0, true },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        chosen.clear();
        button->choose_item(nullptr, /*quiet=*/true);
        const RECTANGLE& face = button->rectangle();
        click_at(int16_t(face.left + face.width / 2), int16_t(face.top + face.height / 2));
        ASSERT_NE(open_menu(), nullptr) << "the click opened the list";
        for (const uint32_t code : c.keys) {
            key(code);
            // A hand's time, longer than a sub-list's delay.
            rig->clock.advance(MODAL_MENU::SUBMENU_DELAY_MS + 100);
            tick(2);
        }
        EXPECT_EQ(open_menu() != nullptr, c.still_open);
        EXPECT_EQ(chosen, c.chosen ? std::vector<uint32_t> { c.chosen } : std::vector<uint32_t> {})
            << "what the button sent";
        if (open_menu())
            key(ESCAPE);
        let_it_fade();
        ASSERT_EQ(button->get_open_menu(), nullptr);
    }
}
