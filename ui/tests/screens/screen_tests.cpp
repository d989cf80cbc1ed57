// The screen: dirty rectangles, the root and its panels, globals and their
// watchers, rebuilds and the key queue.
#include "ui/screens/screen.h"

#include "tqos/system/image_base.h"
#include "ui/descriptions/widget_creation.h"
#include "ui/tests/description_test_support.h"
#include "ui/tests/screen_test_support.h"
#include "ui/widgets/group_box.h"

#include <algorithm>
#include <gtest/gtest.h>

TEST(SCREEN, dirty_rectangles_are_grown_by_four_merged_when_they_meet_and_clipped_to_the_window)
{
    // The areas are added in the order given; the stored ones are listed by their left edge,
    // because the test sorts what it reads back.
    struct CASE {
        const char* name;
        std::vector<RECTANGLE> added;
        std::vector<RECTANGLE> stored;
    };
    // Growth moves each edge out by 4, so (10, 10, 20, 10) becomes (6, 6, 28, 18). In the
    // overlapping case the grown areas end at (34, 24) and (49, 29), and their bounding box from
    // (6, 6) is 43 by 23. In the near case the first grown area ends at x 24 and the second starts
    // at 23, so they merge into a width of 35. At the window's edge, -4 to 14 is cut to 0 to 14.
    const CASE cases[] = {
        { "one", { RECTANGLE(10, 10, 20, 10) }, { RECTANGLE(6, 6, 28, 18) } },
        { "empty areas are ignored", { RECTANGLE(10, 10, 0, 10), RECTANGLE(10, 10, 5, 0) }, {} },
        { "overlapping: one bounding box", { RECTANGLE(10, 10, 20, 10), RECTANGLE(25, 15, 20, 10) },
            { RECTANGLE(6, 6, 43, 23) } },
        // 8 pixels apart: the grown rectangles meet.
        { "near: merged by the growth", { RECTANGLE(10, 10, 10, 10), RECTANGLE(27, 10, 10, 10) },
            { RECTANGLE(6, 6, 35, 18) } },
        { "distant: two", { RECTANGLE(10, 10, 10, 10), RECTANGLE(100, 60, 10, 10) },
            { RECTANGLE(6, 6, 18, 18), RECTANGLE(96, 56, 18, 18) } },
        { "clipped at the edges", { RECTANGLE(0, 0, 10, 10), RECTANGLE(190, 90, 10, 10) },
            { RECTANGLE(0, 0, 14, 14), RECTANGLE(186, 86, 14, 14) } },
        // The third joins the first; the merged entry's slot is reused.
        { "an emptied slot is reused",
            { RECTANGLE(10, 10, 10, 10), RECTANGLE(100, 10, 10, 10), RECTANGLE(15, 15, 10, 10),
                RECTANGLE(150, 80, 5, 5) },
            { RECTANGLE(6, 6, 23, 23), RECTANGLE(96, 6, 18, 18), RECTANGLE(146, 76, 13, 13) } },
    };
    for (const CASE& c : cases) {
        // A new screen for each case, so that no rectangle of the case before can merge with the
        // ones added here.
        WINDOWED_SCREEN rig(200, 100);
        for (const RECTANGLE& area : c.added)
            rig.screen.add_dirty_rectangle(area);
        std::vector<RECTANGLE> stored;
        for (int32_t i = 0; i < rig.screen.dirty_rectangle_count(); ++i)
            stored.push_back(rig.screen.dirty_rectangle_at(i));
        // Which slot holds which rectangle depends on merging and reuse. Sorting by the left edge
        // takes that out of the comparison, which works as long as no two expected rectangles of a
        // case share a left edge.
        std::sort(stored.begin(), stored.end(),
            [](const RECTANGLE& a, const RECTANGLE& b) { return a.left < b.left; });
        EXPECT_EQ(stored, c.stored) << c.name;
    }
}

TEST(SCREEN, overlapping_invalidations_are_redrawn_once_and_distant_ones_twice)
{
    struct CASE {
        RECTANGLE first;
        RECTANGLE second;
        size_t presents;
    };
    // Each stored rectangle is presented once. Grown, the first pair covers 6 to 34 and 16 to 44
    // on both axes and becomes one; in the second pair the other area starts at x 146, so both
    // stay.
    const CASE cases[] = {
        { RECTANGLE(10, 10, 20, 20), RECTANGLE(20, 20, 20, 20), 1 },
        { RECTANGLE(10, 10, 20, 20), RECTANGLE(150, 60, 20, 20), 2 },
    };
    for (const CASE& c : cases) {
        WINDOWED_SCREEN rig(200, 100);
        rig.screen.set_rectangle(RECTANGLE(0, 0, 200, 100));
        PAINTED_WIDGET* red = new PAINTED_WIDGET(0xFFFF0000u);
        red->set_rectangle(RECTANGLE(0, 0, 200, 100));
        rig.screen.add_child(red, false, -1);
        // Whatever building the screen and adding the widget presented is dropped, so that the
        // count below belongs to the two invalidations alone.
        rig.window.presented.clear();
        rig.screen.add_dirty_rectangle(c.first);
        rig.screen.add_dirty_rectangle(c.second);
        rig.screen.redraw_dirty_rectangles();
        EXPECT_EQ(rig.window.presented.size(), c.presents);
        EXPECT_EQ(rig.screen.dirty_rectangle_count(), 0);
        EXPECT_EQ(pixel_at(rig.window, c.first.left, c.first.top), 0xFFFF0000u);
        EXPECT_EQ(pixel_at(rig.window, 100, 5), c.presents == 1 ? 0u : 0u) << "outside both: not drawn";
    }
}

TEST(SCREEN, the_global_panels_hold_the_screen_area_and_the_modal_layer)
{
    register_description_vocabulary();
    // Both passes expect the same containers pnls, scca and modl, with the screen inside scca.
    // Only the label side depends on the description, so its check compares with the loop
    // variable.
    for (bool described : { false, true }) {
        set_text_resource(SYMBOL("panels/global panels"),
            described ? R"(<panel><container id="pnls" width="200" height="100"><container id="scca" width="200" height="100"/>)"
                        R"(<widget class="label" id="side"/></container><container id="modl"/></panel>)"
                      : "");
        WINDOWED_SCREEN rig(200, 100);
        rig.screen.install_in_root();
        CONTAINER* root = get_root_container();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->get_id(), four_char_code("root"));
        CONTAINER* panels = root->find_child_container(four_char_code("pnls"));
        ASSERT_NE(panels, nullptr);
        CONTAINER* area = panels->find_child_container(four_char_code("scca"));
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(rig.screen.get_parent(), area);
        EXPECT_EQ(rig.screen.get_id(), four_char_code("scrn"));
        EXPECT_NE(root->find_child_container(four_char_code("modl")), nullptr);
        EXPECT_EQ(panels->find_child(four_char_code("side")) != nullptr, described) << "the skin's own panels";
        EXPECT_EQ(get_modal_layer(), root->find_child_container(four_char_code("modl")));
        // The screen is a member of the rig and not a heap widget of the tree. It is taken out
        // undeleted before the root is deleted, so that the tree's end does not touch it.
        area->remove_child(area->index_of_child(&rig.screen), false);
        delete root;
        // The parsed panels are kept with the name while descriptions are
        // cached: dropped, the next screen reads the text set next (the
        // tests after this one, the skin's plain groups).
        SYMBOL("panels/global panels").remove_property(four_char_code("!xml"));
    }
    // The last pass left its described panels in the resource; replacing the text keeps them from
    // the screens of later tests.
    set_text_resource(SYMBOL("panels/global panels"), "");
}

TEST(SCREEN, global_watchers_are_told_once_per_tick_of_every_changed_global)
{
    WINDOWED_SCREEN rig(200, 100);
    OFFERS log;
    LOGGING_WIDGET watcher("watcher", log);
    watcher.logged = { four_char_code("updg") };
    std::vector<std::vector<uint32_t>> told;
    watcher.on_message = [&](uint32_t, EVENT& event) {
        std::vector<uint32_t> names;
        // The event carries its own code and flags beside the globals. Both are left out, so names
        // holds just the changed globals in the order of the event.
        for (int16_t i = 0; i < event.get_count(); ++i)
            if (event.id_at(i) != EVENT::CODE_ID && event.id_at(i) != EVENT::CODE_FLAGS)
                names.push_back(event.id_at(i));
        told.push_back(names);
    };
    rig.screen.add_global_watcher(&watcher);
    rig.screen.add_global_watcher(&watcher);
    EXPECT_EQ(get_global_watchers().get_count(), 1) << "once in the list";
    rig.screen.set_screen_flags(0xFF, false);
    // Three changes to two names. The first update tells both in a single event, with aaaa listed
    // once at the place of its first change and holding its last value, 3. The second update has
    // nothing new to tell, so told keeps one entry.
    rig.screen.set_global(four_char_code("aaaa"), TYPED_VALUE(int32_t(1)));
    rig.screen.set_global(four_char_code("bbbb"), TYPED_VALUE(int32_t(2)));
    rig.screen.set_global(four_char_code("aaaa"), TYPED_VALUE(int32_t(3)));
    rig.screen.update();
    rig.screen.update();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], (std::vector<uint32_t> { four_char_code("aaaa"), four_char_code("bbbb") }));
    EXPECT_EQ(rig.screen.get_global(four_char_code("aaaa")).as_long(), 3);
    // One removal is enough after two additions, since the second addition left no entry. It also
    // clears the flag on the widget, which must agree with the list.
    rig.screen.remove_global_watcher(&watcher);
    EXPECT_EQ(get_global_watchers().get_count(), 0);
    EXPECT_FALSE(watcher.get_flags() & WIDGET::WATCHES_GLOBALS);
}

// Widgets a container deletes at once, with no screen to hand them to,
// leave the watchers' list, also from deep inside: the next screen's
// globals must not be told to a deleted widget.
TEST(SCREEN, watchers_deleted_with_their_container_leave_the_list)
{
    // Two depths are covered: inner is a watcher that is itself a direct child of outer, and
    // watcher lies one level further down. Both must go when only outer is told to delete its
    // children.
    WINDOWED_SCREEN rig(200, 100);
    CONTAINER* outer = new CONTAINER;
    CONTAINER* inner = new CONTAINER;
    WIDGET* watcher = new WIDGET;
    outer->add_child(inner, false, -1);
    inner->add_child(watcher, false, -1);
    rig.screen.add_global_watcher(watcher);
    rig.screen.add_global_watcher(inner);
    ASSERT_EQ(get_global_watchers().get_count(), 2);
    // With a current screen the deletion could be put off, and the count checked right after it
    // would prove nothing about immediate deletion.
    set_current_screen(nullptr);
    outer->remove_all_children(true);
    EXPECT_EQ(get_global_watchers().get_count(), 0);
    // Only the children were deleted; outer belongs to no parent and is freed here.
    delete outer;
    // The rig's screen is made current again before the rig is destroyed, as it was when the test
    // began.
    set_current_screen(&rig.screen);
}

TEST(SCREEN, a_rebuild_waits_while_a_dialog_is_open)
{
    OFFERS log;
    TEST_SCREEN* screen = new TEST_SCREEN(1, &log);
    screen->logged = { four_char_code("scrs"), four_char_code("scst") };
    CLIENT_RIG rig(screen);
    rig.settle();
    ASSERT_EQ(rig.client->get_current(), screen);
    // Opening the screen can log the same two messages, so the log is emptied to leave only what
    // the rebuild sends.
    log.clear();
    CONTAINER* dialog = create_container_on_modal_layer(&GROUP_BOX::class_info(), PROPERTY_VALUE_LIST());
    ASSERT_NE(dialog, nullptr);
    screen->request_rebuild(true);
    // Two ticks, so that a rebuild merely delayed by one tick would show up in the log.
    rig.client->tick();
    rig.client->tick();
    EXPECT_TRUE(log.empty()) << "postponed";
    // The request made before is still pending: the tick after the dialog closes carries it out
    // without a second call of request_rebuild.
    close_top_modal();
    rig.client->tick();
    EXPECT_EQ(log, (OFFERS { "screen1:scrs", "screen1:scst" }));
    EXPECT_EQ(screen->get_parent()->get_id(), four_char_code("scca")) << "back in the screen area";
}

// [SECTION] The key queue

TEST(SCREEN, input_method_characters_are_keys_of_their_own_and_modifier_changes_one_keym)
{
    OFFERS log;
    TEST_SCREEN* screen = new TEST_SCREEN(1, &log);
    // Both kinds of message share one list so that their order is checked too. A key is noted as
    // its character and code; a modifier change as the new modifiers with 0x100 added and the old
    // ones, so going from none to Shift gives { 0x101, 0 }.
    std::vector<std::pair<uint32_t, uint32_t>> keys;
    screen->on_message = [&](uint32_t id, EVENT& event) {
        if (id == four_char_code("keyp"))
            keys.emplace_back(event.get(four_char_code("key ")).as_unsigned_long(),
                event.get(four_char_code("code")).as_unsigned_long());
        if (id == four_char_code("keym"))
            keys.emplace_back(event.get(four_char_code("mods")).as_unsigned_long() | 0x100,
                event.get(four_char_code("oldm")).as_unsigned_long());
    };
    screen->answers = { four_char_code("keyp"), four_char_code("keym") };
    CLIENT_RIG rig(screen);
    rig.settle();
    // The key and the character 13 are queued before end_keystroke and so arrive as one entry, {
    // 13, KEY_RETURN }. The two composed characters belong to no keystroke: each becomes an entry
    // of its own with code 0, and they are not joined.
    rig.window->queue_key(INPUT_EVENT::KEY_RETURN, 0);
    rig.window->queue_character(13, 0, INPUT_EVENT::TYPED, true);
    rig.window->end_keystroke();
    rig.window->queue_character(u'\u65e5', 0, INPUT_EVENT::COMPOSED, false);
    rig.window->queue_character(u'\u672c', 0, INPUT_EVENT::COMPOSED, false);
    for (int i = 0; i < 4; ++i)
        rig.client->tick();
    // Set only after the typed keys have had their ticks, so the modifier change comes last. Three
    // ticks follow, yet one keym is expected: the change is told once, not on every tick while
    // Shift is held.
    rig.window->set_current_modifiers(INPUT_EVENT::SHIFT);
    for (int i = 0; i < 3; ++i)
        rig.client->tick();
    EXPECT_EQ(keys, (std::vector<std::pair<uint32_t, uint32_t>> {
                        { 13, INPUT_EVENT::KEY_RETURN }, { 0x65e5, 0 }, { 0x672c, 0 }, { 0x101, 0 } }));
}

// A widget that settles over several layouts, as a row does when what it
// shows is known only once it is placed: each layout it grows a step and
// asks for another, until it has its size.
class GROWS_WHEN_PLACED : public WIDGET {
public:
    static constexpr int16_t FULL_WIDTH = 80;
    bool handle_message(uint32_t id, EVENT& event) override
    {
        // The width limit ends the chain; without it each layout would ask for another for ever.
        // From the width 20 used below it takes six layouts, 30, 40 and so on up to 80. The
        // request is made while a layout is running, which is the moment at which it could get
        // lost.
        if (id == four_char_code("layo") && rectangle().width < FULL_WIDTH) {
            set_rectangle(RECTANGLE(rectangle().left, rectangle().top, int16_t(rectangle().width + 10), 20));
            request_layout();
        }
        return WIDGET::handle_message(id, event);
    }
};

TEST(SCREEN, a_layout_asked_for_during_the_opening_layout_runs_on_a_later_tick)
{
    GROWS_WHEN_PLACED* grows = nullptr;
    // The rig gets a function that makes the screen, and the widget is made later still, when the
    // screen is built. That is why grows is captured by reference and checked for null only after
    // settle.
    CLIENT_RIG rig([&grows] {
        auto* screen = new TEST_SCREEN(1);
        screen->build = [&grows](TEST_SCREEN& built) {
            grows = new GROWS_WHEN_PLACED;
            grows->set_rectangle(RECTANGLE(10, 10, 20, 20));
            built.add_child(grows, true, -1);
        };
        return screen;
    });
    rig.settle();
    ASSERT_NE(grows, nullptr);
    // Ten ticks are more than the six layouts needed, so the test does not depend on how many of
    // them settle has already run.
    for (int tick = 0; tick < 10; ++tick)
        rig.client->tick();
    EXPECT_EQ(grows->rectangle().width, GROWS_WHEN_PLACED::FULL_WIDTH) << "no request for a layout was lost";
}

// Painted where a layout puts it: each layout it moves to its place, as a
// layout attachment places a widget, without invalidating anything.
class PLACED_BY_LAYOUT : public PAINTED_WIDGET {
public:
    PLACED_BY_LAYOUT() : PAINTED_WIDGET(0xFFFF0000u) { }
    bool handle_message(uint32_t id, EVENT& event) override
    {
        // The place is taken from a member that a test can change. Setting place alone moves
        // nothing: the widget goes there when the next layout reaches it.
        if (id == four_char_code("layo"))
            set_layout_rectangle(place);
        return PAINTED_WIDGET::handle_message(id, event);
    }
    RECTANGLE place { 10, 10, 20, 20 };
};

TEST(SCREEN, a_widget_that_a_layout_moves_is_drawn_in_its_new_place)
{
    // A page shown for the first time is laid out from its empty rectangle
    // into place; nothing in it changes afterwards to ask for a redraw.
    PLACED_BY_LAYOUT* placed = nullptr;
    CLIENT_RIG rig([&placed] {
        auto* screen = new TEST_SCREEN(1);
        screen->build = [&placed](TEST_SCREEN& built) {
            // The blue background is added first and lies beneath the red widget, so the place the
            // widget leaves must turn blue again and not just keep its old pixels.
            auto* background = new PAINTED_WIDGET(0xFF0000FFu);
            background->set_rectangle(RECTANGLE(0, 0, 1024, 768));
            built.add_child(background, true, -1);
            placed = new PLACED_BY_LAYOUT;
            built.add_child(placed, true, -1);
        };
        return screen;
    });
    rig.settle();
    rig.client->tick();
    ASSERT_NE(placed, nullptr);
    // The starting state: (15, 15) lies inside the first place and (125, 65) does not. Otherwise
    // the checks after the move could pass without any redraw.
    ASSERT_EQ(pixel_at(*rig.window, 15, 15), 0xFFFF0000u);
    ASSERT_NE(pixel_at(*rig.window, 125, 65), 0xFFFF0000u);

    placed->place = RECTANGLE(120, 60, 20, 20);
    // Only a layout is asked for and no area is invalidated here. The tick must therefore redraw
    // both the old and the new place because the layout changed the rectangle.
    placed->request_layout();
    rig.client->tick();
    EXPECT_EQ(pixel_at(*rig.window, 125, 65), 0xFFFF0000u) << "drawn where the layout put it";
    EXPECT_EQ(pixel_at(*rig.window, 15, 15), 0xFF0000FFu) << "gone from where it was";
}

// Half see-through: each draw lays its colour over what is beneath.
class BLENDED_WIDGET : public WIDGET {
public:
    // At alpha 128 one draw over black gives about half white, and a second draw on top of it
    // about three quarters. The result stays the same only if what lies beneath is drawn again
    // first.
    void draw_content(IMAGE_BASE& image) override { image.fill_rectangle_alpha(rectangle(), COLOUR(0xFFFFFFFFu), 128); }
};

TEST(SCREEN, a_blended_widget_looks_the_same_however_often_the_window_is_drawn)
{
    // A window frame's rounded corners blend over what lies beneath; drawn
    // again over themselves they would grow lighter with every layout.
    BLENDED_WIDGET* corner = nullptr;
    CLIENT_RIG rig([&corner] {
        auto* screen = new TEST_SCREEN(1);
        screen->build = [&corner](TEST_SCREEN& built) {
            corner = new BLENDED_WIDGET;
            corner->set_rectangle(RECTANGLE(0, 0, 8, 8));
            built.add_child(corner, true, -1);
        };
        return screen;
    });
    rig.settle();
    rig.client->tick();
    ASSERT_NE(corner, nullptr);
    const uint32_t first = pixel_at(*rig.window, 2, 2);
    // A pixel that was already white could not get lighter, and the comparisons in the loop would
    // then pass whatever the screen did.
    EXPECT_NE(first, 0xFFFFFFFFu);
    // Each round compares with the very first picture and not with the round before, so a slow
    // drift would be found as well.
    for (int layout = 0; layout < 3; ++layout) {
        corner->request_layout();
        rig.client->tick();
        EXPECT_EQ(pixel_at(*rig.window, 2, 2), first) << "after layout " << layout + 1;
    }
}
