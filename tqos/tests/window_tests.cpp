/*
 * Checks the window in two layers. The first tests use a window with no window system behind it
 * and look at the back buffer, the dirty rectangle, the input queue, the pending event and the
 * placement. The later ones open real platform windows on headless video and feed events straight
 * to their handlers, then read the resulting queue, mouse state, presented area or pending quit.
 * Full-screen choice, command line and desktop size are shared by the whole process, so tests that
 * change them put them back.
 */
#include "tqos/system/window.h"

#include "tqos/platform/display_modes.h"
#include "tqos/platform/message_box.h"
#include "tqos/platform/sdl_window.h"
#include "tqos/platform/utf8.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/main_loop.h"
#include "tqos/tests/private_desktop.h"
#include "tqos/tests/test_support.h"
#include "tqos/text/string.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

// The editor's limits: 1024 .. 1600 x 768 .. 1200.
constexpr WINDOW_LIMITS EDITOR_LIMITS {
    .minimum_width = 1024, .minimum_height = 768, .maximum_width = 1600, .maximum_height = 1200 };

// A window without a window system: it records what it is asked to
// present, and its placement queries answer what the test sets.
class FAKE_WINDOW : public TQ_WINDOW {
public:
    // Stands for a successful opening: it keeps the arguments for the test to inspect and makes a
    // buffer of the size it was handed. That size is the one TQ_WINDOW settled on, which can
    // differ from the size the caller gave to open().
    int32_t open_window(const STRING& title, int32_t index, const WINDOW_SETTINGS& settings) override
    {
        opened_title = title;
        opened_index = index;
        opened_flags = settings.flags;
        set_index(index);
        resize_back_buffer(settings.width, settings.height);
        return OK;
    }
    void close_window() override { free_back_buffer(); }
    // Takes a copy of the rectangle while it is still set; after present_dirty() the window counts
    // as clean and the area could not be read any more.
    void present_dirty_rectangle() override { presented.push_back(get_dirty_rectangle()); }
    void set_title(const STRING&) override { }
    void get_title(STRING& out) const override { out.clear(); }
    void get_placement_rect(RECTANGLE& out) const override { out = placement; }
    bool is_maximised() const override { return maximised; }
    bool is_minimised() const override { return minimised; }

    using TQ_WINDOW::resize_back_buffer;

    std::vector<RECTANGLE> presented;
    STRING opened_title;
    // Starts at -1 because 0 is a real place in the list; a test that reads 0 then knows the
    // window was opened.
    int32_t opened_index = -1;
    uint32_t opened_flags = 0;
    RECTANGLE placement;
    bool maximised = false;
    bool minimised = false;
};

constexpr uint8_t NO_MODIFIERS = 0;
constexpr uint8_t CONTROL_KEY = INPUT_EVENT::CONTROL;

struct EXPECTED_INPUT {
    char16_t character;
    uint32_t key_code;
    uint32_t kind;
};

// Compares the whole queue from oldest to newest. The count comes first, so no event past the end
// is looked up. A failed ASSERT leaves just this helper and the calling test goes on. Modifiers
// and keystroke numbers are not compared, so tests that care about them check them separately.
void expect_queue(const TQ_WINDOW& window, std::initializer_list<EXPECTED_INPUT> expected)
{
    ASSERT_EQ(window.get_input_count(), int32_t(expected.size()));
    int32_t i = 0;
    for (const EXPECTED_INPUT& e : expected) {
        SCOPED_TRACE(i);
        const INPUT_EVENT* actual = window.get_input_event(i++);
        EXPECT_EQ(actual->character, e.character);
        EXPECT_EQ(actual->key_code, e.key_code);
        EXPECT_EQ(actual->kind, e.kind);
    }
}

// Compares field by field so that a failure names the side that is wrong.
void expect_rectangle(const RECTANGLE& actual, const RECTANGLE& expected)
{
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
}

} // namespace

// [SECTION] The back buffer and the dirty rectangle

TEST(TQ_WINDOW, starts_with_no_buffer_nothing_dirty_and_nothing_pending)
{
    FAKE_WINDOW window;
    EXPECT_EQ(window.get_pixels(), nullptr);
    EXPECT_FALSE(window.is_dirty());
    EXPECT_FALSE(window.mark_dirty(0, 0)); // no buffer: every point is outside
    EXPECT_FALSE(window.has_pending_event());
    EXPECT_EQ(window.get_pending_event().get_id(), EVENT::NO_EVENT);
    EXPECT_TRUE(window.is_mode_switch_allowed());
    // With nothing dirty, the call must stop before it reaches the window's own presenting method,
    // so the record stays empty.
    window.present_dirty();
    EXPECT_TRUE(window.presented.empty());
}

TEST(TQ_WINDOW, a_new_buffer_is_cleared_with_a_spare_row_and_wholly_dirty)
{
    FAKE_WINDOW window;
    window.resize_back_buffer(8, 4);
    ASSERT_NE(window.get_pixels(), nullptr);
    EXPECT_EQ(window.get_width(), 8);
    EXPECT_EQ(window.get_height(), 4);
    EXPECT_EQ(window.get_stride(), 8);
    EXPECT_TRUE(window.needs_full_redraw());
    expect_rectangle(window.get_dirty_rectangle(), RECTANGLE(0, 0, 8, 4));
    // Five rows of eight, all zero; AddressSanitizer stops a sixth.
    for (int i = 0; i < 8 * 5; ++i)
        ASSERT_EQ(window.get_pixels()[i], 0u) << i;

    // The same size again keeps the buffer and asks for nothing.
    window.clear_needs_full_redraw();
    // Wanting a full redraw and being dirty are two separate states, and a new buffer has both.
    // Both are put down here, or the checks after the second resize could not tell a kept buffer
    // from a new one.
    window.present_dirty();
    uint32_t* kept = window.get_pixels();
    // A marked pixel shows that the content survives too; the same address alone could also come
    // from a buffer that was cleared again.
    kept[3] = 0xFF123456;
    window.resize_back_buffer(8, 4);
    EXPECT_EQ(window.get_pixels(), kept);
    EXPECT_EQ(kept[3], 0xFF123456u);
    EXPECT_FALSE(window.needs_full_redraw());
    EXPECT_FALSE(window.is_dirty());
}

TEST(TQ_WINDOW, dirty_rectangle_grows_to_hold_every_point)
{
    FAKE_WINDOW window;
    window.resize_back_buffer(20, 20);
    // A new buffer is dirty from edge to edge, and points marked inside that area would not change
    // it. Presenting first gives the marks an empty rectangle to grow from.
    window.present_dirty();
    ASSERT_FALSE(window.is_dirty());

    EXPECT_TRUE(window.mark_dirty(5, 7));
    // Grows the rectangle to the left and downwards: from the single point (5, 7) to columns 2 to
    // 5 and rows 7 to 9, which is 5 - 2 + 1 = 4 wide and 9 - 7 + 1 = 3 high. The two rejected
    // points after it must leave that unchanged.
    EXPECT_TRUE(window.mark_dirty(2, 9));
    EXPECT_FALSE(window.mark_dirty(20, 3)); // one past the right edge
    EXPECT_FALSE(window.mark_dirty(-1, 3));
    expect_rectangle(window.get_dirty_rectangle(), RECTANGLE(2, 7, 4, 3)); // x 2..5, y 7..9

    // Drops the record of the whole-buffer present made at the start, so the count below refers to
    // the marked area alone.
    window.presented.clear();
    window.present_dirty();
    ASSERT_EQ(window.presented.size(), 1u);
    expect_rectangle(window.presented[0], RECTANGLE(2, 7, 4, 3));
    EXPECT_FALSE(window.is_dirty());
    window.present_dirty(); // clean: nothing
    EXPECT_EQ(window.presented.size(), 1u);
}

TEST(TQ_WINDOW, drawing_marks_the_part_inside_the_buffer)
{
    FAKE_WINDOW window;
    window.resize_back_buffer(100, 50);
    window.present_dirty();

    uint16_t stride = 0;
    // Hanging over the bottom-right corner: the dirty rectangle must reach
    // that corner, not stop at the area's top-left.
    uint32_t* address = window.region_address(RECTANGLE(90, 40, 30, 30), stride);
    // Row 40 of a buffer 100 wide, then 90 pixels in: element 4090. The area asked for is 30 by
    // 30, but only 10 columns and 10 rows of it lie inside, and only those become dirty.
    EXPECT_EQ(address, window.get_pixels() + 40 * 100 + 90);
    EXPECT_EQ(stride, 100);
    expect_rectangle(window.get_dirty_rectangle(), RECTANGLE(90, 40, 10, 10));

    window.present_dirty();
    // The origin is added to areas given afterwards, so (0, 0) now means pixel (10, 5), which is
    // element 5 * 100 + 10 = 510. The dirty rectangle is kept in buffer coordinates, with the
    // origin already added.
    window.set_origin(COORDINATE(10, 5));
    address = window.region_address(RECTANGLE(0, 0, 2, 2), stride);
    EXPECT_EQ(address, window.get_pixels() + 5 * 100 + 10);
    expect_rectangle(window.get_dirty_rectangle(), RECTANGLE(10, 5, 2, 2));

    // The origin goes back to zero first, so that column 100 is exactly one past the right edge.
    // An area with no pixel in the buffer yields a null address, which callers have to check
    // before they draw or read.
    window.set_origin(COORDINATE());
    EXPECT_EQ(window.region_address_for_read(RECTANGLE(100, 0, 1, 1), stride), nullptr);
}

// [SECTION] The input queue

TEST(TQ_WINDOW, return_is_one_event_with_its_key_and_character)
{
    FAKE_WINDOW window;
    // The key queues an event with no character yet. The 13 that follows is allowed to merge and
    // fills that event instead of adding a second one, so the toolkit sees Return once.
    window.queue_key(INPUT_EVENT::KEY_RETURN, NO_MODIFIERS);
    window.queue_character(13, NO_MODIFIERS, INPUT_EVENT::TYPED, /*replace=*/true);
    expect_queue(window, { { 13, INPUT_EVENT::KEY_RETURN, INPUT_EVENT::TYPED } });
}

TEST(TQ_WINDOW, a_queued_character_is_never_overwritten)
{
    // Characters typed faster than the toolkit reads them all stay.
    FAKE_WINDOW window;
    // Merging is allowed, but no key event is waiting for a character, so both letters are
    // appended.
    window.queue_character(u'a', NO_MODIFIERS, INPUT_EVENT::TYPED, /*replace=*/true);
    window.queue_character(u'b', NO_MODIFIERS, INPUT_EVENT::TYPED, /*replace=*/true);
    expect_queue(window, { { u'a', 0, 0 }, { u'b', 0, 0 } });

    // A key with a code after them takes its own character, not the oldest
    // event's place.
    window.queue_key(INPUT_EVENT::KEY_RETURN, NO_MODIFIERS);
    window.queue_character(13, NO_MODIFIERS, INPUT_EVENT::TYPED, /*replace=*/true);
    expect_queue(window, { { u'a', 0, 0 }, { u'b', 0, 0 }, { 13, INPUT_EVENT::KEY_RETURN, 0 } });
}

TEST(TQ_WINDOW, a_character_merges_only_into_its_own_keystroke)
{
    FAKE_WINDOW window;
    // Left has no character; the 'x' typed next is a keystroke of its own
    // (a key without a code) and must not land in Left's event.
    window.queue_key(INPUT_EVENT::KEY_LEFT, NO_MODIFIERS);
    // A key without a code adds no event, yet it still starts a new keystroke. That is what stops
    // Left from waiting for a character; without this call the 'x' would be written into Left's
    // event.
    window.queue_key(0, NO_MODIFIERS);
    window.queue_character(u'x', NO_MODIFIERS, INPUT_EVENT::TYPED, /*replace=*/true);
    // Nor may text arriving after the key was let go.
    window.queue_key(INPUT_EVENT::KEY_UP, NO_MODIFIERS);
    // Letting the key go ends its wait for a character, so the 'y' gets an event of its own
    // although merging is allowed.
    window.end_keystroke();
    window.queue_character(u'y', NO_MODIFIERS, INPUT_EVENT::TYPED, /*replace=*/true);
    expect_queue(window, { { 0, INPUT_EVENT::KEY_LEFT, 0 }, { u'x', 0, 0 }, { 0, INPUT_EVENT::KEY_UP, 0 },
                             { u'y', 0, 0 } });
}

// Every event names the keystroke it is part of and whether it begins it,
// so that the toolkit can send the rest of a keystroke where its beginning
// went: a key held down repeats its keystroke until it is let go, and so
// does a character that comes after its key's event was taken.
TEST(TQ_WINDOW, each_event_names_its_keystroke_and_whether_it_begins_it)
{
    // What a queued event should hold, with the number of its keystroke and whether it is the
    // first event of it. The plain queue comparison leaves out the last two.
    struct PART {
        char16_t character;
        uint32_t key_code;
        uint32_t keystroke;
        bool begins;
    };
    constexpr auto PRESSED = TQ_WINDOW::KEY_DOWN::PRESSED;
    constexpr auto REPEATED = TQ_WINDOW::KEY_DOWN::REPEATED;
    FAKE_WINDOW window;
    // Return held: its first event, two repeats, each with its character.
    window.queue_key(INPUT_EVENT::KEY_RETURN, NO_MODIFIERS, PRESSED);
    window.queue_character(13, NO_MODIFIERS, INPUT_EVENT::TYPED, /*replace=*/true);
    // Each repeat adds an event of its own and its character merges into that event, not into an
    // earlier one. All three Return events therefore share keystroke 1, and only the first begins
    // it.
    for (int repeat = 0; repeat < 2; ++repeat) {
        window.queue_key(INPUT_EVENT::KEY_RETURN, NO_MODIFIERS, REPEATED);
        window.queue_character(13, NO_MODIFIERS, INPUT_EVENT::TYPED, /*replace=*/true);
    }
    window.end_keystroke();
    // A letter held: its key has no code, its characters are the events.
    window.queue_key(0, NO_MODIFIERS, PRESSED);
    // The key added no event, so this character is the first one of keystroke 2 and begins it. The
    // character of the repeat belongs to the same keystroke and does not begin it.
    window.queue_character(u'a', NO_MODIFIERS, INPUT_EVENT::TYPED, /*replace=*/true);
    window.queue_key(0, NO_MODIFIERS, REPEATED);
    window.queue_character(u'a', NO_MODIFIERS, INPUT_EVENT::TYPED, /*replace=*/true);
    window.end_keystroke();
    // A repeat whose press came before the window had the keys begins.
    window.queue_key(INPUT_EVENT::KEY_DOWN, NO_MODIFIERS, REPEATED);
    window.end_keystroke();
    // Characters with no key held are keystrokes of their own.
    window.queue_character(u'b', NO_MODIFIERS, INPUT_EVENT::TYPED, /*replace=*/false);
    // No key is held, so this gets a new number, 5, right after the 4 of the 'b', instead of going
    // on with that one.
    window.queue_character(u'c', NO_MODIFIERS, INPUT_EVENT::TYPED, /*replace=*/false);
    expect_queue(window, { { 13, INPUT_EVENT::KEY_RETURN, 0 }, { 13, INPUT_EVENT::KEY_RETURN, 0 },
                             { 13, INPUT_EVENT::KEY_RETURN, 0 }, { u'a', 0, 0 }, { u'a', 0, 0 },
                             { 0, INPUT_EVENT::KEY_DOWN, 0 }, { u'b', 0, 0 }, { u'c', 0, 0 } });
    const PART parts[] = { { 13, INPUT_EVENT::KEY_RETURN, 1, true }, { 13, INPUT_EVENT::KEY_RETURN, 1, false },
        { 13, INPUT_EVENT::KEY_RETURN, 1, false }, { u'a', 0, 2, true }, { u'a', 0, 2, false },
        { 0, INPUT_EVENT::KEY_DOWN, 3, true }, { u'b', 0, 4, true }, { u'c', 0, 5, true } };
    for (int32_t i = 0; i < int32_t(std::size(parts)); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(window.get_input_event(i)->keystroke, parts[i].keystroke);
        EXPECT_EQ(window.get_input_event(i)->begins_keystroke, parts[i].begins);
    }

    // The key's event taken before its character came: the character is
    // queued on its own, going on with the key's keystroke.
    while (window.get_input_count() > 0)
        window.pop_input_event();
    // Emptying the queue does not restart the numbering: five keystrokes came before, so this one
    // is the sixth.
    window.queue_key(INPUT_EVENT::KEY_ESCAPE, NO_MODIFIERS, PRESSED);
    window.pop_input_event();
    window.queue_character(27, NO_MODIFIERS, INPUT_EVENT::TYPED, /*replace=*/true);
    expect_queue(window, { { 27, 0, 0 } });
    // The character cannot merge, since its key's event is gone, but it still carries number 6 and
    // does not begin the keystroke. The toolkit can so send it to wherever the Escape went.
    EXPECT_EQ(window.peek_input_event()->keystroke, 6u);
    EXPECT_FALSE(window.peek_input_event()->begins_keystroke);
}

TEST(TQ_WINDOW, queue_ignores_empty_keys_and_characters)
{
    FAKE_WINDOW window;
    // Neither a key code nor a character leaves nothing for the toolkit to act on, even with a
    // modifier held, so no event may appear.
    window.queue_key(0, CONTROL_KEY);
    window.queue_character(0, CONTROL_KEY, INPUT_EVENT::TYPED, /*replace=*/false);
    EXPECT_EQ(window.get_input_count(), 0);
    window.queue_character(u'c', CONTROL_KEY, INPUT_EVENT::TYPED, /*replace=*/true); // nothing to merge with: appended
    expect_queue(window, { { u'c', 0, 0 } });
    EXPECT_EQ(window.peek_input_event()->modifiers, CONTROL_KEY);
}

TEST(TQ_WINDOW, a_composition_shows_as_one_changing_character)
{
    FAKE_WINDOW window;
    window.queue_character(u'a', NO_MODIFIERS, INPUT_EVENT::TYPED, /*replace=*/true);
    // Merging is allowed here, but the 'a' before it is typed text and must stay, so the first
    // composing character is appended. The next composing character replaces this one. The two
    // composed characters are then added behind it, which makes four events out of five calls.
    window.queue_character(u'\u304b', NO_MODIFIERS, INPUT_EVENT::COMPOSING, /*replace=*/true);
    window.queue_character(u'\u306a', NO_MODIFIERS, INPUT_EVENT::COMPOSING, /*replace=*/true);
    window.queue_character(u'\u4eee', NO_MODIFIERS, INPUT_EVENT::COMPOSED, /*replace=*/false);
    window.queue_character(u'\u540d', NO_MODIFIERS, INPUT_EVENT::COMPOSED, /*replace=*/false);
    expect_queue(window, { { u'a', 0, INPUT_EVENT::TYPED }, { u'\u306a', 0, INPUT_EVENT::COMPOSING },
                             { u'\u4eee', 0, INPUT_EVENT::COMPOSED }, { u'\u540d', 0, INPUT_EVENT::COMPOSED } });
}

TEST(TQ_WINDOW, popping_takes_the_oldest_and_its_successors_modifiers)
{
    FAKE_WINDOW window;
    window.pop_input_event(); // empty: nothing
    // Set to something other than the modifiers of the queued keys, so that a change to Shift can
    // only come from the pop.
    window.set_current_modifiers(INPUT_EVENT::ALT);
    window.queue_key(INPUT_EVENT::KEY_TAB, NO_MODIFIERS);
    window.queue_key(INPUT_EVENT::KEY_F1, INPUT_EVENT::SHIFT);
    // Takes Tab away. F1 is now the oldest event, and its Shift becomes the current modifier
    // state, so the state matches the event the toolkit reads next.
    window.pop_input_event();
    expect_queue(window, { { 0, INPUT_EVENT::KEY_F1, 0 } });
    EXPECT_EQ(window.get_current_modifiers(), INPUT_EVENT::SHIFT);
    window.set_current_modifiers(INPUT_EVENT::ALT);
    window.pop_input_event(); // nothing remains: the modifiers stay
    EXPECT_EQ(window.get_input_count(), 0);
    EXPECT_EQ(window.get_current_modifiers(), INPUT_EVENT::ALT);
    // The popped key no longer waits for its character.
    window.queue_character(u'z', NO_MODIFIERS, INPUT_EVENT::TYPED, /*replace=*/true);
    expect_queue(window, { { u'z', 0, 0 } });
}

// [SECTION] The pending event

TEST(TQ_WINDOW, pending_event_is_a_full_copy)
{
    FAKE_WINDOW window;
    EVENT quit(four_char_code("QUIT"), EVENT::CODE_TARGET, TYPED_VALUE(EVENT::TARGET_SCREEN), EVENT::NO_BUBBLE);
    quit.set_mask(4);
    window.set_pending_event(quit);
    // Changing the original after handing it over shows that the window keeps its own copy,
    // including the mask and the target stored as a property.
    quit.set_id(four_char_code("gone"));
    EXPECT_TRUE(window.has_pending_event());
    EXPECT_EQ(window.get_pending_event().get_id(), four_char_code("QUIT"));
    EXPECT_EQ(window.get_pending_event().get_mask(), 4u);
    EXPECT_EQ(window.get_pending_event().get(EVENT::CODE_TARGET).as_unsigned_long(), EVENT::TARGET_SCREEN);
    window.clear_pending_event();
    EXPECT_FALSE(window.has_pending_event());
}

// [SECTION] Placement

TEST(TQ_WINDOW, placement_keeps_the_rectangle_while_maximised)
{
    FAKE_WINDOW window;
    window.set_index(40); // "Window 41": no other test uses it
    RECTANGLE rectangle(0, 0, 1024, 768);
    // Both flags start as true, so the false expected for full screen later must have been written
    // by load_placement(). The first call finds nothing stored for this index and answers false.
    bool full_screen = true;
    bool maximised = true;
    EXPECT_FALSE(window.load_placement(rectangle, full_screen, maximised));

    window.placement = RECTANGLE(100, 80, 1200, 900);
    window.save_placement();
    // Maximised, the size to restore to must survive: no new 'rect'.
    window.maximised = true;
    // A maximised window reports the area of the screen it fills. Saving that as the rectangle
    // would lose 1200 by 900, the size the window returns to when it is restored.
    window.placement = RECTANGLE(0, 0, 1600, 1200);
    window.save_placement();

    ASSERT_TRUE(window.load_placement(rectangle, full_screen, maximised));
    EXPECT_FALSE(full_screen);
    EXPECT_TRUE(maximised);
    expect_rectangle(rectangle, RECTANGLE(100, 80, 1200, 900));
}

TEST(TQ_WINDOW, placement_without_a_rectangle_leaves_the_callers)
{
    FAKE_WINDOW window;
    window.set_index(41);
    // The full-screen choice is static and shared by all windows. It is set just for the save and
    // put back at once, because a later test would otherwise start in full screen.
    TQ_WINDOW::set_full_screen(true);
    window.save_placement(); // full screen: only 'full'
    TQ_WINDOW::set_full_screen(false);

    // The caller's rectangle serves as the default when none is stored. The flags start opposite
    // to what was saved, so the checks show that both are written even though the rectangle is
    // left alone.
    RECTANGLE rectangle(5, 6, 640, 480);
    bool full_screen = false;
    bool maximised = true;
    ASSERT_TRUE(window.load_placement(rectangle, full_screen, maximised));
    EXPECT_TRUE(full_screen);
    EXPECT_FALSE(maximised);
    expect_rectangle(rectangle, RECTANGLE(5, 6, 640, 480));
}

TEST(TQ_WINDOW, clamp_size_holds_the_limits_and_finds_the_work_area)
{
    FAKE_WINDOW window;
    window.set_limits(EDITOR_LIMITS);
    window.set_work_area(1920, 1080);
    struct CASE {
        const char* name;
        RECTANGLE start;
        bool fit;
        RECTANGLE expected;
    };
    // With fitting on, a window wholly off the desktop is moved until its far edge meets the
    // desktop's: 1920 - 1100 = 820. Its top stays at 10, as 10 + 800 is within 1080. At left 1800
    // a strip of 120 pixels is still visible, and that is enough to leave the window where it is.
    const CASE cases[] = {
        { "small grows", { 10, 10, 800, 600 }, false, { 10, 10, 1024, 768 } },
        { "large shrinks", { 10, 10, 2000, 1300 }, false, { 10, 10, 1600, 1200 } },
        { "off the desktop stays without fitting", { 3000, 10, 1100, 800 }, false, { 3000, 10, 1100, 800 } },
        { "off the desktop comes back", { 3000, 10, 1100, 800 }, true, { 820, 10, 1100, 800 } },
        { "partly on the desktop stays", { 1800, 10, 1100, 800 }, true, { 1800, 10, 1100, 800 } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // The rectangle is changed in place, so each row works on a copy and the table stays
        // constant.
        RECTANGLE rectangle = c.start;
        window.clamp_size(rectangle, c.fit);
        expect_rectangle(rectangle, c.expected);
    }
    // Default limits mean no limit, so even a size of 5 by 5 passes unchanged.
    window.set_limits(WINDOW_LIMITS {});
    RECTANGLE free_size(0, 0, 5, 5);
    window.clamp_size(free_size, /*fit_to_work_area=*/false);
    expect_rectangle(free_size, RECTANGLE(0, 0, 5, 5));
}

TEST(TQ_WINDOW, error_texts_are_the_platforms_own)
{
    EXPECT_STREQ(TQ_WINDOW::get_error_text(0), "Platform function completed OK");
    EXPECT_STREQ(TQ_WINDOW::get_error_text(TQ_WINDOW::CANNOT_OPEN_WINDOW), "Unable to open window");
    EXPECT_STREQ(TQ_WINDOW::get_error_text(4), "Unbale to open a file from disk");
    EXPECT_STREQ(TQ_WINDOW::get_error_text(14), "Desktop is too small for requested window");
    // The texts end at code 14. A code on either side of the range gives a null pointer instead of
    // a text, so a caller has to check before printing it.
    EXPECT_EQ(TQ_WINDOW::get_error_text(15), nullptr);
    EXPECT_EQ(TQ_WINDOW::get_error_text(-1), nullptr);
}

// [SECTION] TQ_WINDOW_PLATFORM, headless

namespace {

class SDL_VIDEO_ENVIRONMENT : public testing::Environment {
public:
    // Runs once after the last test of the program, not after each test, so the window platform is
    // shared by the tests and shut down at the end.
    void TearDown() override { shut_down_window_platform(); }
};

// Registered while static objects are set up, before the tests start. GoogleTest takes ownership
// of the object and deletes it, so nothing here may do so; the pointer exists only to make the
// registration run.
[[maybe_unused]] testing::Environment* const sdl_video_environment =
    testing::AddGlobalTestEnvironment(new SDL_VIDEO_ENVIRONMENT());

class TQ_WINDOW_PLATFORM_TEST : public testing::Test {
protected:
    // Asks for headless video before the first window is opened, so the tests need no display. A
    // failed ASSERT here keeps the test body from running on a window that is not open.
    void SetUp() override
    {
        request_headless_video();
        ASSERT_EQ(window.open_window(STRING("Editor"), 0, { 64, 48, TQ_WINDOW::SHOW_NORMAL, {} }),
            TQ_WINDOW::OK);
        // Handles the events left over from opening now, so that they do not mix with the ones a
        // test feeds in by hand.
        dispatch_window_events(); // what opening the window set off
    }

    TQ_WINDOW_PLATFORM window;
};

} // namespace

TEST_F(TQ_WINDOW_PLATFORM_TEST, opens_with_a_buffer_of_the_client_size)
{
    EXPECT_TRUE(window.is_open());
    EXPECT_EQ(TQ_WINDOW_PLATFORM::get_active_window(), &window);
    EXPECT_EQ(window.get_buffer_width(), 64);
    EXPECT_EQ(window.get_buffer_height(), 48);
    EXPECT_TRUE(window.needs_full_redraw());
    RECTANGLE placement;
    window.get_placement_rect(placement);
    EXPECT_EQ(placement.width, 64);
    EXPECT_EQ(placement.height, 48);

    STRING title;
    window.get_title(title);
    EXPECT_TRUE(title.equals(u"Editor", 6));
    // The length given to the comparison counts UTF-16 units: the accented letter is one unit, so
    // this title has 4, although it takes 5 bytes in UTF-8.
    window.set_title(STRING(u"Caf\u00e9"));
    window.get_title(title);
    EXPECT_TRUE(title.equals(u"Caf\u00e9", 4));
    window.set_title(STRING()); // empty: unchanged
    window.get_title(title);
    EXPECT_TRUE(title.equals(u"Caf\u00e9", 4));
}

TEST_F(TQ_WINDOW_PLATFORM_TEST, presents_the_dirty_rectangle)
{
    // Counts are compared with this starting value, since opening the window may already have
    // presented something.
    const int32_t presents = window.get_present_count();
    window.clear_needs_full_redraw();
    window.present_dirty(); // the whole new buffer
    EXPECT_EQ(window.get_present_count(), presents + 1);
    expect_rectangle(window.get_last_presented_area(), RECTANGLE(0, 0, 64, 48));

    uint16_t stride = 0;
    uint32_t* pixel = window.region_address(RECTANGLE(3, 4, 5, 6), stride);
    // Drawing needs no separate mark: asking for the address of an area already made that area
    // dirty, and the next present covers exactly those 5 by 6 pixels.
    pixel[0] = 0xFFFF0000;
    window.present_dirty();
    expect_rectangle(window.get_last_presented_area(), RECTANGLE(3, 4, 5, 6));
    EXPECT_FALSE(window.is_dirty());
}

TEST_F(TQ_WINDOW_PLATFORM_TEST, a_repaint_presents_but_changes_no_input)
{
    window.on_key_down(INPUT_EVENT::KEY_ESCAPE, 27, NO_MODIFIERS);
    window.on_mouse_button(MOUSE_STATE::LEFT, /*down=*/true, NO_MODIFIERS);
    const int32_t presents = window.get_present_count();

    // Until the toolkit has drawn the first full picture, the buffer holds nothing worth showing,
    // so an expose event must not present it.
    window.on_exposed(); // waiting for the first full redraw: nothing
    EXPECT_EQ(window.get_present_count(), presents);

    window.clear_needs_full_redraw();
    window.present_dirty();
    window.on_exposed();
    // One present comes from present_dirty(), the other from the expose. By then nothing is dirty,
    // so the expose has to present the whole buffer by itself, since the system may have lost any
    // part of the picture.
    EXPECT_EQ(window.get_present_count(), presents + 2);
    expect_rectangle(window.get_last_presented_area(), RECTANGLE(0, 0, 64, 48));
    // The Escape and the held button are still there for the toolkit.
    expect_queue(window, { { 27, INPUT_EVENT::KEY_ESCAPE, 0 } });
    EXPECT_TRUE(window.get_mouse_state().is_held(MOUSE_STATE::LEFT));
}

TEST_F(TQ_WINDOW_PLATFORM_TEST, closing_the_only_window_leaves_quit_pending)
{
    // Closing the only window is a request to quit, not a close. The window stays open with the
    // event pending, so the program can still decide what to do about it.
    window.on_close_request();
    EXPECT_TRUE(window.is_open());
    EXPECT_EQ(window.get_pending_event().get_id(), four_char_code("QUIT"));
    EXPECT_EQ(window.get_pending_event().get(EVENT::CODE_TARGET).as_unsigned_long(), EVENT::TARGET_SCREEN);
}

TEST_F(TQ_WINDOW_PLATFORM_TEST, closing_one_of_two_windows_closes_it)
{
    PRIVATE_DESKTOP desktop;
    TEST_CONTROL control("Window Test");
    // The list of windows is what tells the close request whether another window is left. The
    // fixture's window was opened directly and not through open(), so it has to be added by hand.
    control.add_window(&window);
    TQ_WINDOW_PLATFORM second;
    ASSERT_EQ(second.open_window(STRING("Second"), 1, { 32, 32, TQ_WINDOW::SHOW_NORMAL, {} }),
        TQ_WINDOW::OK);
    control.add_window(&second);
    EXPECT_EQ(TQ_WINDOW_PLATFORM::get_active_window(), &second);
    second.on_close_request();
    EXPECT_FALSE(second.is_open());
    // Out of the list too: the window left is now the only one, and
    // closing it asks to quit instead of closing it.
    EXPECT_EQ(control.window_count(), 1);
    window.on_close_request();
    EXPECT_TRUE(window.is_open());
    EXPECT_EQ(window.get_pending_event().get_id(), four_char_code("QUIT"));
    // Closing one of several windows is an ordinary close, so no quit may be left pending on it.
    EXPECT_FALSE(second.has_pending_event());
    EXPECT_EQ(second.get_pixels(), nullptr);
    // A message box must not name the closed window as its owner.
    EXPECT_EQ(TQ_WINDOW_PLATFORM::get_active_window(), nullptr);

    // Starting values that differ from what is expected, so the checks show they were really
    // loaded. Closing the second window must have saved its placement under its own index, and it
    // was 32 wide.
    RECTANGLE saved(0, 0, 1, 1);
    bool full_screen = true;
    bool maximised = true;
    ASSERT_TRUE(second.load_placement(saved, full_screen, maximised));
    EXPECT_EQ(saved.width, 32);
    EXPECT_FALSE(full_screen);
}

TEST_F(TQ_WINDOW_PLATFORM_TEST, keys_and_text_become_queued_input)
{
    // Return: its key and its character in one event.
    window.on_key_down(INPUT_EVENT::KEY_RETURN, 13, INPUT_EVENT::SHIFT);
    // Ends the keystroke of Return, so that the 'c' queued next cannot merge into its event.
    window.on_key_up(INPUT_EVENT::SHIFT);
    // Control+C: the character c with Control.
    window.on_key_down(0, u'c', CONTROL_KEY);
    // Text SDL might add for the same chord is dropped.
    window.on_text_input(u"c", 1, CONTROL_KEY, TQ_WINDOW_PLATFORM::TEXT_KEYS::SHORTCUT);
    window.on_key_up(CONTROL_KEY);
    // Keypad 7 with Num Lock: the key and the digit SDL types after it.
    window.on_key_down(INPUT_EVENT::KEY_KEYPAD_0 + 7, 0, NO_MODIFIERS);
    // The keypad key comes without a character, so its event waits for one and the '7' merges into
    // it. The toolkit gets the key code and the digit together.
    window.on_text_input(u"7", 1, NO_MODIFIERS, TQ_WINDOW_PLATFORM::TEXT_KEYS::TYPING);
    window.on_key_up(NO_MODIFIERS);
    // A letter: no key code, the text on its own.
    window.on_key_down(0, 0, NO_MODIFIERS);
    // The key before it had neither code nor character and queued nothing, so this text makes the
    // event.
    window.on_text_input(u"\u00e9", 1, NO_MODIFIERS, TQ_WINDOW_PLATFORM::TEXT_KEYS::TYPING);

    expect_queue(window, { { 13, INPUT_EVENT::KEY_RETURN, 0 }, { u'c', 0, 0 },
                             { u'7', INPUT_EVENT::KEY_KEYPAD_0 + 7, 0 }, { u'\u00e9', 0, 0 } });
    EXPECT_EQ(window.get_input_event(0)->modifiers, INPUT_EVENT::SHIFT);
    EXPECT_EQ(window.get_input_event(1)->modifiers, CONTROL_KEY);
}

TEST_F(TQ_WINDOW_PLATFORM_TEST, composition_takes_the_keys_until_its_result)
{
    window.on_text_editing(u"\u304b", 1, NO_MODIFIERS);
    EXPECT_TRUE(TQ_WINDOW_PLATFORM::is_composing());
    // While a composition is open, keys belong to the input method. This Backspace edits the
    // composition and must not reach the queue, or the toolkit would delete a character as well.
    window.on_key_down(INPUT_EVENT::KEY_BACKSPACE, 8, NO_MODIFIERS); // the input method's
    // Two characters are being composed, but the queue shows one: the last, which replaces the one
    // shown before.
    window.on_text_editing(u"\u304b\u306a", 2, NO_MODIFIERS);
    // An empty text alone does not say whether the composition succeeded or was given up. The text
    // that follows directly is its result and is queued as composed characters.
    window.on_text_editing(u"", 0, NO_MODIFIERS); // the composition closes ...
    // ... with its result
    window.on_text_input(u"\u4eee\u540d", 2, NO_MODIFIERS, TQ_WINDOW_PLATFORM::TEXT_KEYS::TYPING);
    EXPECT_FALSE(TQ_WINDOW_PLATFORM::is_composing());
    expect_queue(window, { { u'\u306a', 0, INPUT_EVENT::COMPOSING }, { u'\u4eee', 0, INPUT_EVENT::COMPOSED },
                             { u'\u540d', 0, INPUT_EVENT::COMPOSED } });

    window.on_key_down(INPUT_EVENT::KEY_TAB, 9, NO_MODIFIERS); // keys are the program's again
    // Three events from the composition and one for this Tab.
    EXPECT_EQ(window.get_input_count(), 4);
}

TEST_F(TQ_WINDOW_PLATFORM_TEST, a_cancelled_composition_gives_the_keys_back)
{
    window.on_text_editing(u"\u304b", 1, NO_MODIFIERS);
    // The same empty text as at the end of a finished composition, but here a key comes next
    // instead of a result. That key settles it: the composition was cancelled, and the 'x' after
    // it counts as typed. The composing character shown earlier stays in the queue.
    window.on_text_editing(u"", 0, NO_MODIFIERS);
    window.on_key_down(INPUT_EVENT::KEY_TAB, 9, NO_MODIFIERS);
    // Typed after a key: not a composition's result.
    window.on_text_input(u"x", 1, NO_MODIFIERS, TQ_WINDOW_PLATFORM::TEXT_KEYS::TYPING);
    expect_queue(window, { { u'\u304b', 0, INPUT_EVENT::COMPOSING }, { 9, INPUT_EVENT::KEY_TAB, 0 },
                             { u'x', 0, INPUT_EVENT::TYPED } });
}

TEST_F(TQ_WINDOW_PLATFORM_TEST, mouse_position_buttons_and_extra_buttons)
{
    // A reference, so the checks below see each change without asking the window again.
    MOUSE_STATE& mouse = window.get_mouse_state();
    window.on_mouse_move(12, 34, NO_MODIFIERS);
    EXPECT_EQ(mouse.get_x(), 12);
    EXPECT_EQ(mouse.get_y(), 34);
    // Sets the position to (-1, -1), which is outside any buffer, so that nothing remains under
    // the pointer once it has left the window.
    window.on_mouse_leave();
    EXPECT_EQ(mouse.get_x(), -1);
    EXPECT_EQ(mouse.get_y(), -1);

    window.on_mouse_button(MOUSE_STATE::RIGHT, /*down=*/true, INPUT_EVENT::SHIFT);
    EXPECT_EQ(mouse.get_buttons(), MOUSE_STATE::RIGHT);
    EXPECT_EQ(mouse.get_modifiers(), INPUT_EVENT::SHIFT);
    window.on_mouse_button(MOUSE_STATE::RIGHT, /*down=*/false, NO_MODIFIERS);
    EXPECT_EQ(mouse.get_buttons(), 0u);
    EXPECT_EQ(window.get_input_count(), 0); // ordinary buttons queue nothing

    // The extra buttons act as Left and Right keys, for going back and forward. Pressing one only
    // shows in the button state.
    window.on_mouse_button(MOUSE_STATE::FIRST_EXTRA, /*down=*/true, NO_MODIFIERS);
    EXPECT_EQ(mouse.get_buttons(), MOUSE_STATE::FIRST_EXTRA);
    // The key event is queued when the button is let go, and with the modifiers of that moment:
    // Control is held here but was not at the press, and the event must carry it. Press and
    // release together give one event.
    window.on_mouse_button(MOUSE_STATE::FIRST_EXTRA, /*down=*/false, CONTROL_KEY);
    window.on_mouse_button(MOUSE_STATE::SECOND_EXTRA, /*down=*/true, NO_MODIFIERS);
    window.on_mouse_button(MOUSE_STATE::SECOND_EXTRA, /*down=*/false, NO_MODIFIERS);
    expect_queue(window, { { 0, INPUT_EVENT::KEY_LEFT, 0 }, { 0, INPUT_EVENT::KEY_RIGHT, 0 } });
    EXPECT_EQ(window.get_input_event(0)->modifiers, CONTROL_KEY);
}

TEST_F(TQ_WINDOW_PLATFORM_TEST, wheel_counts_whole_notches_and_keeps_the_rest)
{
    MOUSE_STATE& mouse = window.get_mouse_state();
    // A notch is 120 units, so 240 gives 2. Taking the wheel count resets it for the next reading.
    window.on_mouse_wheel(240, NO_MODIFIERS);
    EXPECT_EQ(mouse.take_wheel(), 2);
    // One unit short of a notch counts as 0, but the -119 is kept. The next -1 brings it to -120
    // and gives -1; dropping the rest would lose slow movement altogether.
    window.on_mouse_wheel(-119, NO_MODIFIERS);
    EXPECT_EQ(mouse.take_wheel(), 0);
    window.on_mouse_wheel(-1, NO_MODIFIERS); // with the -119 before: one notch
    EXPECT_EQ(mouse.take_wheel(), -1);
    for (int i = 0; i < 4; ++i)
        window.on_mouse_wheel(30, INPUT_EVENT::ALT); // a touch pad's small steps
    // Four steps of 30 make 120 units, one notch. The modifiers of the wheel events are recorded
    // in the mouse state as well.
    EXPECT_EQ(mouse.get_wheel(), 1);
    EXPECT_EQ(mouse.get_modifiers(), INPUT_EVENT::ALT);
}

TEST_F(TQ_WINDOW_PLATFORM_TEST, resizing_makes_a_new_buffer_and_presents_it)
{
    // Put down before the resize, so the flag seen afterwards must come from the new buffer.
    window.clear_needs_full_redraw();
    window.on_resized(80, 60);
    EXPECT_EQ(window.get_buffer_width(), 80);
    EXPECT_EQ(window.get_buffer_height(), 60);
    EXPECT_EQ(window.get_stride(), 80);
    EXPECT_TRUE(window.needs_full_redraw());

    // The resize presented the new buffer at once; the last pixel is now
    // inside it.
    expect_rectangle(window.get_last_presented_area(), RECTANGLE(0, 0, 80, 60));
    uint16_t stride = 0;
    // The last pixel of the new buffer, element 59 * 80 + 79 = 4799 of 4800. It would lie outside
    // the old 64 by 48 area, so clipping to the old size would give no address here.
    window.region_address(RECTANGLE(79, 59, 1, 1), stride)[0] = 0xFFFFFFFF;
    window.clear_needs_full_redraw();
    window.present_dirty();
    expect_rectangle(window.get_last_presented_area(), RECTANGLE(79, 59, 1, 1));

}

TEST_F(TQ_WINDOW_PLATFORM_TEST, the_pump_runs_with_nothing_to_do)
{
    dispatch_window_events();
    // A wait of 0 returns at once, and false means that no event was there.
    EXPECT_FALSE(wait_for_window_events(0));
    EXPECT_TRUE(window.is_open());
}

TEST(MESSAGE_BOX, headless_boxes_go_to_standard_error)
{
    request_headless_video();
    ASSERT_TRUE(is_headless_video());
    // The capture has to start before the box is shown and ends when its text is fetched. The
    // expected bytes C3 A9 are the UTF-8 form of the accented letter, so the UTF-16 text is
    // converted on its way out.
    testing::internal::CaptureStderr();
    platform_show_message_box(u"Warning", u"Caf\u00e9 closed");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning: Caf\xc3\xa9 closed\n");
}

// [SECTION] Opening through the control

TEST(TQ_WINDOW, opens_in_the_controls_list_at_the_size_the_settings_give)
{
    PRIVATE_DESKTOP desktop;
    // Opened before a control exists. A window has to be entered in a control's list, so the
    // opening is refused with an error code.
    FAKE_WINDOW orphan;
    EXPECT_EQ(orphan.open({ 1024, 768, TQ_WINDOW::SHOW_NORMAL, EDITOR_LIMITS }), TQ_WINDOW::CANNOT_OPEN_WINDOW)
        << "no control: nowhere to be listed";

    // The command line is set before the control is made and read after it. The width 1280 is
    // taken from it, while 99999 is refused and the height comes out as 768.
    set_program_command_line(STRING("-fullscreen_width=1280 -fullscreen_height=99999"));
    TEST_CONTROL control("Window Test");
    parse_program_command_line();
    FAKE_WINDOW first;
    FAKE_WINDOW second;
    // The size given is not what counts: the settings are.
    ASSERT_EQ(first.open({ 640, 480, 12, EDITOR_LIMITS }), TQ_WINDOW::OK);
    EXPECT_EQ(first.get_buffer_width(), 1280);
    EXPECT_EQ(first.get_buffer_height(), 768) << "a height no buffer could have is not believed";
    EXPECT_EQ(first.opened_flags, 12u);
    EXPECT_EQ(first.opened_index, 0);
    EXPECT_EQ(first.get_settings_name(), SYMBOL("Window 1"));
    EXPECT_EQ(first.opened_title, STRING("Window Test")) << "a control that is no kernel has no version to show";
    // A new buffer is dirty from edge to edge, and open() itself presents it; the fake window's
    // open_window() does not.
    ASSERT_EQ(first.presented.size(), 1u) << "the whole buffer is presented once";
    expect_rectangle(first.presented[0], RECTANGLE(0, 0, 1280, 768));

    ASSERT_EQ(second.open({ 640, 480, 1, {} }), TQ_WINDOW::OK);
    EXPECT_EQ(second.opened_index, 1);
    EXPECT_EQ(second.get_settings_name(), SYMBOL("Window 2"));
    // A window that is already listed keeps its index and is not entered twice, so the count stays
    // at 2 and its settings name stays the same.
    EXPECT_EQ(first.open({ 640, 480, 12, EDITOR_LIMITS }), TQ_WINDOW::OK);
    EXPECT_EQ(first.opened_index, 0) << "re-opening keeps the place in the list";
    EXPECT_EQ(control.window_count(), 2);

    first.close();
    EXPECT_EQ(control.window_count(), 1);
    EXPECT_EQ(first.get_pixels(), nullptr);
    {
        // The inner block ends without a call to close(). The destructor must take the window out
        // of the list, or the control would keep a pointer to an object that no longer exists.
        FAKE_WINDOW short_lived;
        ASSERT_EQ(short_lived.open({ 640, 480, 1, {} }), TQ_WINDOW::OK);
        EXPECT_EQ(control.window_count(), 2);
    }
    EXPECT_EQ(control.window_count(), 1) << "a window gone leaves no pointer behind";
    EXPECT_EQ(control.get_window(0), &second);
    // The command line belongs to the whole process, so it is emptied again for the tests that
    // follow.
    set_program_command_line(STRING());
}

TEST(TQ_WINDOW, the_title_shows_the_version_unless_it_is_a_release)
{
    struct CASE {
        uint8_t stage;
        int32_t index;
        const char* title;
    };
    // Outside a release, the title gains the version and, from the second window on, a number one
    // above its index: index 1 shows as "#2". A release drops both, so its two windows have the
    // same title.
    const CASE cases[] = {
        { VERSION::STAGE_BETA, 0, "Window Test 6.1b72440" },
        { VERSION::STAGE_BETA, 1, "Window Test 6.1b72440 #2" },
        { VERSION::STAGE_RELEASE, 0, "Window Test" },
        { VERSION::STAGE_RELEASE, 1, "Window Test" },
    };
    PRIVATE_DESKTOP desktop;
    KERNEL kernel(STRING("Window Test"), STRING("Window Test"), 9091, 1);
    for (const CASE& c : cases) {
        // make_title() gets nothing but the index, so the name and version have to come from the
        // running kernel. Changing the version here is enough to change the next title.
        kernel.set_version(VERSION(6, 1, 0, c.stage, 72440, VERSION::KIND_FULL));
        EXPECT_EQ(TQ_WINDOW::make_title(c.index).to_utf8(), c.title);
    }
}

// [SECTION] Opening on the platform, headless

namespace {

// A private desktop with a control, a usable desktop of a chosen size and
// a stored placement for the first window, if any.
struct PLATFORM_OPENING {
    // The members exist before this body runs, but the window is not open yet. Headless video and
    // the desktop size are therefore in place before open() looks at them.
    explicit PLATFORM_OPENING(int16_t desktop_width = 1920, int16_t desktop_height = 1200)
    {
        request_headless_video();
        set_usable_desktop_size_for_testing(desktop_width, desktop_height);
    }
    // This body runs before the members are destroyed, so the window closes while its control and
    // desktop still exist. The desktop size and the full-screen choice are shared with other tests
    // and must not stay as this one left them.
    ~PLATFORM_OPENING()
    {
        window.close();
        set_usable_desktop_size_for_testing(0, 0);
        TQ_WINDOW::set_full_screen(false);
    }

    void store_placement(bool full_screen, bool maximised, const RECTANGLE* rectangle)
    {
        PROPERTY_VALUE_LIST placement;
        placement.set(four_char_code("full"), TYPED_VALUE(full_screen));
        placement.set(four_char_code("maxm"), TYPED_VALUE(maximised));
        // Without a rectangle the entry is left out, as in a placement saved in full screen; the
        // window then has to take its size from the settings.
        if (rectangle)
            placement.set(four_char_code("rect"), TYPED_VALUE(*rectangle));
        // The settings name counts from 1, so this is the placement that the window with index 0
        // will look up. It has to be stored before the window is opened.
        set_setting(SYMBOL("Window 1"), TYPED_VALUE(placement));
    }
    int32_t open(uint32_t flags) { return window.open({ 1024, 768, flags, EDITOR_LIMITS }); }
    RECTANGLE placement() const
    {
        RECTANGLE rectangle;
        window.get_placement_rect(rectangle);
        return rectangle;
    }

    // The order of these members matters: they are made from top to bottom and destroyed from
    // bottom to top, so the window goes first, then the control, then the desktop.
    PRIVATE_DESKTOP desktop;
    TEST_CONTROL control { "Window Test" };
    TQ_WINDOW_PLATFORM window;
};

} // namespace

TEST(TQ_WINDOW_PLATFORM, without_a_placement_it_opens_full_screen_at_the_settings_size)
{
    PLATFORM_OPENING opening;
    ASSERT_EQ(opening.open(TQ_WINDOW::RESTORE_PLACEMENT | TQ_WINDOW::FULL_SCREEN), TQ_WINDOW::OK);
    EXPECT_TRUE(TQ_WINDOW::is_full_screen());
    EXPECT_EQ(opening.window.get_buffer_width(), 1024);
    EXPECT_EQ(opening.window.get_buffer_height(), 768);
    // A full-screen window has no border, so the frame adds nothing to the size of the buffer.
    EXPECT_EQ(opening.window.get_frame_width(), 0);
    // The placement now says full screen, and only that.
    RECTANGLE rectangle(1, 2, 3, 4);
    bool full_screen = false;
    bool maximised = true;
    // Starts as true, so the false below shows that the call reported a missing rectangle.
    bool has_rectangle = true;
    ASSERT_TRUE(opening.window.load_placement(rectangle, full_screen, maximised, &has_rectangle));
    EXPECT_TRUE(full_screen);
    EXPECT_FALSE(has_rectangle);
}

TEST(TQ_WINDOW_PLATFORM, a_windowed_placement_is_restored_within_the_limits)
{
    struct CASE {
        const char* what;
        RECTANGLE stored;
        RECTANGLE expected;
    };
    // Limits change the size and leave the position: 2000 by 1300 becomes 1600 by 1200, still at
    // (100, 80). The last row is moved until its far corner meets the desktop's: 1920 - 1200 = 720
    // and 1200 - 900 = 300.
    const CASE cases[] = {
        { "as it was", { 100, 80, 1200, 900 }, { 100, 80, 1200, 900 } },
        { "too large", { 100, 80, 2000, 1300 }, { 100, 80, 1600, 1200 } },
        { "too small", { 100, 80, 300, 200 }, { 100, 80, 1024, 768 } },
        // Off every display: brought back onto the desktop.
        { "out of sight", { 6000, 5000, 1200, 900 }, { 720, 300, 1200, 900 } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        PLATFORM_OPENING opening;
        opening.store_placement(/*full_screen=*/false, /*maximised=*/false, &c.stored);
        ASSERT_EQ(opening.open(TQ_WINDOW::RESTORE_PLACEMENT | TQ_WINDOW::FULL_SCREEN), TQ_WINDOW::OK);
        // The flags ask for full screen, but the stored placement says windowed, and the placement
        // wins.
        EXPECT_FALSE(TQ_WINDOW::is_full_screen());
        expect_rectangle(opening.placement(), c.expected);
        EXPECT_EQ(opening.window.get_buffer_width(), c.expected.width);
        EXPECT_EQ(opening.window.get_maximum_width(), 1600);
        EXPECT_EQ(opening.window.get_minimum_height(), 768);
    }
}

TEST(TQ_WINDOW_PLATFORM, the_screen_choice_follows_the_placement_unless_kept)
{
    struct CASE {
        const char* what;
        bool stored_full_screen;
        uint32_t flags;
        bool full_screen;
    };
    // Without KEEP_SCREEN_CHOICE the stored placement decides, as in the first two rows. With it
    // the flags decide: the third row stays windowed although full screen was stored, and the last
    // goes full screen although it was not.
    const CASE cases[] = {
        { "windowed placement", false, TQ_WINDOW::RESTORE_PLACEMENT | TQ_WINDOW::FULL_SCREEN, false },
        { "full-screen placement", true, TQ_WINDOW::RESTORE_PLACEMENT | TQ_WINDOW::SHOW_NORMAL, true },
        { "windowed kept", true, TQ_WINDOW::RESTORE_PLACEMENT | TQ_WINDOW::KEEP_SCREEN_CHOICE, false },
        { "full screen kept", false,
            TQ_WINDOW::RESTORE_PLACEMENT | TQ_WINDOW::KEEP_SCREEN_CHOICE | TQ_WINDOW::FULL_SCREEN, true },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        PLATFORM_OPENING opening;
        // No rectangle is stored, so the width of 1024 checked below comes from the settings in
        // every row.
        opening.store_placement(c.stored_full_screen, /*maximised=*/false, nullptr);
        ASSERT_EQ(opening.open(c.flags), TQ_WINDOW::OK);
        EXPECT_EQ(TQ_WINDOW::is_full_screen(), c.full_screen);
        EXPECT_EQ(opening.window.get_buffer_width(), 1024);
    }
}

TEST(TQ_WINDOW_PLATFORM, refuses_what_the_screen_cannot_give)
{
    {
        SCOPED_TRACE("a desktop smaller than the smallest window");
        // 1000 by 700 cannot hold the smallest editor window of 1024 by 768. That has its own
        // error code, so a caller can tell it from other failures to open.
        PLATFORM_OPENING opening(1000, 700);
        EXPECT_EQ(opening.open(TQ_WINDOW::SHOW_NORMAL), TQ_WINDOW::DESKTOP_TOO_SMALL);
        EXPECT_FALSE(opening.window.is_open());
    }
    {
        SCOPED_TRACE("full screen for a second window");
        PLATFORM_OPENING opening;
        ASSERT_EQ(opening.open(TQ_WINDOW::SHOW_NORMAL), TQ_WINDOW::OK);
        TQ_WINDOW_PLATFORM second;
        // Full screen is for a window that is alone. The refusal must come without leaving a
        // buffer behind on the second window.
        EXPECT_EQ(second.open({ 1024, 768, TQ_WINDOW::FULL_SCREEN, EDITOR_LIMITS }),
            TQ_WINDOW::CANNOT_OPEN_FULL_SCREEN);
        EXPECT_EQ(second.get_pixels(), nullptr);
        second.close();
    }
    {
        SCOPED_TRACE("a window beside a full screen");
        PLATFORM_OPENING opening;
        ASSERT_EQ(opening.open(TQ_WINDOW::FULL_SCREEN), TQ_WINDOW::OK);
        TQ_WINDOW_PLATFORM second;
        // The reverse case: while one window owns the full screen, no other may open beside it.
        // The refused opening asked for a normal window and must not switch the shared full-screen
        // choice off.
        EXPECT_EQ(second.open({ 1024, 768, TQ_WINDOW::SHOW_NORMAL, EDITOR_LIMITS }),
            TQ_WINDOW::CANNOT_OPEN_WINDOW);
        second.close();
        EXPECT_TRUE(TQ_WINDOW::is_full_screen()) << "the first window keeps the screen";
    }
}

TEST(TQ_WINDOW_PLATFORM, a_window_without_limits_keeps_its_size)
{
    PLATFORM_OPENING opening;
    // One side of a pair unlimited: no limit at all.
    ASSERT_EQ(opening.window.open({ 1024, 768, TQ_WINDOW::SHOW_MAXIMISED,
                  { .minimum_width = 1024, .minimum_height = 768, .maximum_width = TQ_WINDOW::NO_LIMIT,
                      .maximum_height = TQ_WINDOW::NO_LIMIT } }),
        TQ_WINDOW::OK);
    // The maximum was unlimited, so the minimum is dropped too, although 1024 had been given for
    // it.
    EXPECT_EQ(opening.window.get_minimum_width(), TQ_WINDOW::NO_LIMIT);
    EXPECT_EQ(opening.window.get_maximum_height(), TQ_WINDOW::NO_LIMIT);
    // Limits that do not hold the size asked for give way to it.
    ASSERT_EQ(opening.window.open({ 1024, 768, TQ_WINDOW::SHOW_NORMAL,
                  { .minimum_width = 1100, .minimum_height = 800, .maximum_width = 900, .maximum_height = 700 } }),
        TQ_WINDOW::OK);
    // The size asked for wins on both sides: the minimum of 1100 comes down to 1024 and the
    // maximum of 900 goes up to 1024. The height follows the same way, from 800 and 700 to 768, so
    // the limits end up equal to the size.
    EXPECT_EQ(opening.window.get_minimum_width(), 1024);
    EXPECT_EQ(opening.window.get_maximum_width(), 1024);
    EXPECT_EQ(opening.window.get_minimum_height(), 768);
    EXPECT_EQ(opening.window.get_maximum_height(), 768);
}

TEST(TQ_WINDOW_PLATFORM, an_activated_window_the_desktop_no_longer_holds_goes_full_screen)
{
    PLATFORM_OPENING opening;
    ASSERT_EQ(opening.open(TQ_WINDOW::SHOW_NORMAL), TQ_WINDOW::OK);
    // Losing and regaining activation is passed on to the control, so the program knows whether it
    // is in front.
    opening.window.on_activated(/*active=*/false);
    EXPECT_FALSE(opening.control.is_active());
    opening.window.on_activated(/*active=*/true);
    EXPECT_TRUE(opening.control.is_active());
    EXPECT_FALSE(TQ_WINDOW::is_full_screen()) << "still usable: left as it is";

    set_usable_desktop_size_for_testing(800, 600);
    // The check runs on activation: 800 by 600 no longer holds a window of 1024 by 768, so the
    // window switches to full screen. The buffer keeps its width, so the toolkit's layout still
    // fits.
    opening.window.on_activated(/*active=*/true);
    EXPECT_TRUE(TQ_WINDOW::is_full_screen());
    EXPECT_EQ(opening.window.get_buffer_width(), 1024);
    EXPECT_EQ(TQ_WINDOW_PLATFORM::get_active_window(), &opening.window);
}

TEST(TQ_WINDOW_PLATFORM, a_desktop_below_the_minimum_is_reported_and_the_window_reopened)
{
    const char16_t* const reverted = u"The resolution was changed to a resolution smaller than the minimum "
                                     u"required. It will automatically be reverted to its previous resolution.";
    const char16_t* const failed
        = u"Failed to change the resolution to the required resolution. The application may not run properly.";
    {
        SCOPED_TRACE("large enough");
        PLATFORM_OPENING opening;
        // Collects the message boxes of this block, so their number and texts can be checked. Each
        // block has its own and starts with none.
        REPORT_CAPTURE boxes;
        ASSERT_EQ(opening.open(TQ_WINDOW::SHOW_NORMAL), TQ_WINDOW::OK);
        opening.window.on_display_change(1280, 1024);
        EXPECT_TRUE(boxes.boxes.empty());
    }
    {
        SCOPED_TRACE("full screen by its placement: re-opened");
        PLATFORM_OPENING opening;
        REPORT_CAPTURE boxes;
        ASSERT_EQ(opening.open(TQ_WINDOW::RESTORE_PLACEMENT | TQ_WINDOW::FULL_SCREEN), TQ_WINDOW::OK);
        // Only the reported size is too small; the usable desktop is still 1920 by 1200. The
        // re-opening therefore succeeds, and the one box is the notice that the resolution is
        // being reverted.
        opening.window.on_display_change(800, 600);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].title, u"Warning");
        EXPECT_EQ(boxes.boxes[0].text, reverted);
        EXPECT_TRUE(TQ_WINDOW::is_full_screen());
        EXPECT_FALSE(is_quit_requested()) << "warnings only";
    }
    {
        SCOPED_TRACE("windowed on a desktop too small: re-opening fails");
        PLATFORM_OPENING opening;
        REPORT_CAPTURE boxes;
        ASSERT_EQ(opening.open(TQ_WINDOW::SHOW_NORMAL), TQ_WINDOW::OK);
        // Stores the window as windowed, so the re-opening asks for a normal window again and not
        // for full screen.
        opening.window.save_placement();
        // Unlike the block before, the usable desktop shrinks as well. Re-opening a normal window
        // is then refused, and the second box reports the failure after the first has announced
        // the attempt.
        set_usable_desktop_size_for_testing(800, 600);
        opening.window.on_display_change(800, 600);
        ASSERT_EQ(boxes.boxes.size(), 2u);
        EXPECT_EQ(boxes.boxes[0].text, reverted);
        EXPECT_EQ(boxes.boxes[1].text, failed);
    }
}

TEST(DISPLAY_MODE, full_screen_takes_the_fastest_rate_the_desktop_runs_then_the_deepest_colour)
{
    // The rows hold width, height, depth and rate in that order, so the last one is 8 bits at 75
    // Hz.
    const DISPLAY_MODE modes[] = {
        { 1024, 768, 16, 60 },
        { 1024, 768, 32, 60 },
        { 1024, 768, 32, 85 },
        { 1280, 1024, 32, 75 },
        { 1024, 768, 8, 75 },
    };
    struct CASE {
        const char* what;
        int32_t current_rate;
        int32_t rate_setting;
        int32_t depth_setting;
        int32_t width;
        int32_t rate;
        int32_t depth;
    };
    // At 75 Hz the 85 Hz mode is too fast and the 8-bit mode too shallow. That leaves two at 60
    // Hz, and 32 bits beats 16. With the desktop's rate unknown there is no upper bound, so 85 Hz
    // wins. Settings above 0 are used as they are: no mode in the table has 70 Hz or 24 bits. A
    // size without a mode gets 60 Hz and 16 bits.
    const CASE cases[] = {
        // 85 Hz is faster than the desktop; 8 bits is too few.
        { "desktop at 75 Hz", 75, 0, 0, 1024, 60, 32 },
        { "desktop at 85 Hz", 85, 0, 0, 1024, 85, 32 },
        { "desktop rate unknown", 0, 0, 0, 1024, 85, 32 },
        { "settings decide", 75, 70, 24, 1024, 70, 24 },
        { "no mode of the size", 75, 0, 0, 800, 60, 16 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const DISPLAY_MODE chosen = choose_full_screen_mode(
            modes, int32_t(std::size(modes)), c.width, 768, c.current_rate, c.rate_setting, c.depth_setting);
        // The size asked for comes back even when the table has no such mode, as in the row with
        // 800.
        EXPECT_EQ(chosen.width, c.width);
        EXPECT_EQ(chosen.height, 768);
        EXPECT_EQ(chosen.rate, c.rate);
        EXPECT_EQ(chosen.depth, c.depth);
    }
}

TEST(TQ_WINDOW_PLATFORM, a_request_to_end_from_the_system_closes_the_window)
{
    PLATFORM_OPENING opening;
    // The answer tells whether there was a window to ask, so the caller knows if the request went
    // anywhere.
    EXPECT_FALSE(request_window_close()) << "no window open";
    ASSERT_EQ(opening.open(TQ_WINDOW::SHOW_NORMAL), TQ_WINDOW::OK);
    // Takes the same way as closing the window by hand: for the only window this leaves a quit
    // pending, and the window stays open until the program acts on it.
    EXPECT_TRUE(request_window_close());
    EXPECT_EQ(opening.window.get_pending_event().get_id(), four_char_code("QUIT"));
    EXPECT_TRUE(opening.window.is_open());
}
