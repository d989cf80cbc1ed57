// The screen client: screen switches, deferred deletion, waits, window
// opening, its events and the tick subscriptions.
#include "ui/screens/screen_client.h"

#include "ui/screens/screen.h"
#include "ui/descriptions/widget_creation.h"
#include "ui/tests/description_test_support.h"
#include "ui/tests/screen_test_support.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Checks a screen client on a fake window, from screen switches and deferred deletion to events
// and prebuilt layouts. SCOPED_FACTORY installs a process-wide factory whose screens write into
// the test's log through this pointer, and send_goto() asks the client for one of them. Much of
// the work is deferred, so a test calls tick() or settle() before it looks at the result, and the
// log shows the order in which things happened. Tests with a factory declare the log, then the
// factory, then the rig, so the rig is torn down while both still exist.
OFFERS* factory_log = nullptr;

// Kinds 1 to 9 exist; each is a TEST_SCREEN logging into factory_log.
void test_screen_factory(SCREEN_FACTORY_CALL& call)
{
    // The kind is used directly as the index, so entry 0 is only a filler and the range check has
    // to come before the lookup.
    static const char* const names[] = { "", "FIRST_SCREEN", "SECOND_SCREEN", "THIRD_SCREEN", "FOURTH_SCREEN",
        "FIFTH_SCREEN", "SIXTH_SCREEN", "SEVENTH_SCREEN", "EIGHTH_SCREEN", "NINTH_SCREEN" };
    if (call.kind < 1 || call.kind > 9)
        return;
    call.exists = true;
    call.class_name = names[call.kind];
    // Other operations only ask about the kind and get no screen, so a mere question allocates
    // nothing. A screen built here is handed over in the call and not deleted by the factory.
    if (call.operation == SCREEN_FACTORY_CALL::BUILD_FROM_PROPERTIES
        || call.operation == SCREEN_FACTORY_CALL::BUILD_FROM_STREAM) {
        TEST_SCREEN* screen = new TEST_SCREEN(call.kind, factory_log);
        screen->logged = { four_char_code("scab"), four_char_code("scop"), four_char_code("kill") };
        call.screen = screen;
    }
}

// Sets the log before the factory and clears it after, so the factory never runs without a log. It
// keeps only the log's address, so the log must outlive it.
struct SCOPED_FACTORY {
    explicit SCOPED_FACTORY(OFFERS& log)
    {
        factory_log = &log;
        set_global_screen_factory(test_screen_factory);
    }
    ~SCOPED_FACTORY()
    {
        set_global_screen_factory(nullptr);
        factory_log = nullptr;
    }
};

// Returns whether the client answered; a kind the factory does not know, such as 42, gives false.
bool send_goto(SCREEN_CLIENT& client, uint32_t kind)
{
    EVENT go(four_char_code("GOTO"), four_char_code("scid"), TYPED_VALUE(kind), 0);
    return client.handle_event(go);
}

} // namespace

TEST(SCREEN_CLIENT, of_two_gotos_in_one_tick_the_first_screen_is_aborted)
{
    OFFERS log;
    SCOPED_FACTORY factory(log);
    CLIENT_RIG rig;
    EXPECT_EQ(rig.open_code, TQ_WINDOW::OK);
    EXPECT_TRUE(send_goto(*rig.client, 1));
    EXPECT_TRUE(send_goto(*rig.client, 2));
    EXPECT_FALSE(send_goto(*rig.client, 42)) << "no such kind";
    rig.settle();
    // Screen 1 was opened, then displaced by the second GOTO before any tick could show it, so it
    // gets its abort and its deletion before screen 2 opens. The refused GOTO leaves no trace, and
    // the aborted screen does not enter the history, which counts 1.
    EXPECT_EQ(log, (OFFERS { "screen1:scop", "screen1:scab", "screen1:kill", "screen2:scop" }));
    ASSERT_NE(rig.client->get_current(), nullptr);
    EXPECT_EQ(rig.client->get_current()->get_kind(), 2u);
    EXPECT_EQ(rig.client->get_history()->get_count(), 1);
}

TEST(SCREEN_CLIENT, the_screen_already_shown_is_dropped_and_the_pointer_returns_to_shape_0)
{
    OFFERS log;
    SCOPED_FACTORY factory(log);
    SCOPED_POINTERS pointers(8);
    CLIENT_RIG rig;
    send_goto(*rig.client, 1);
    rig.settle();
    SCREEN* shown = rig.client->get_current();
    send_goto(*rig.client, 1);
    rig.client->tick();
    EXPECT_EQ(rig.client->get_incoming(), nullptr);
    // Compares the objects, not the kinds: the screen built by the second GOTO has kind 1 too, and
    // it is the new one that must go.
    EXPECT_EQ(rig.client->get_current(), shown);
    EXPECT_EQ(rig.window->get_mouse_state().get_current_shape(), 0);
    EXPECT_EQ(pointers.shown.back(), 0) << "busy while preparing, then back to 0";
    EXPECT_EQ(rig.client->get_history()->get_count(), 1);
}

TEST(SCREEN_CLIENT, a_screen_without_a_link_is_shown_outside_the_history)
{
    TEST_SCREEN* screen = new TEST_SCREEN(5);
    // Has to be set before the rig is made, because the rig is given the screen to open in its
    // constructor.
    screen->has_link = false;
    CLIENT_RIG rig(screen);
    rig.settle();
    EXPECT_EQ(rig.client->get_current(), screen) << "not left waiting behind the busy pointer";
    EXPECT_EQ(rig.client->get_history()->get_count(), 0);
    EXPECT_FALSE(screen->get_saved_state());
}

TEST(SCREEN_CLIENT, waiting_deletions_go_ten_a_tick_and_a_widget_handed_over_twice_is_deleted_once)
{
    CLIENT_RIG rig(new TEST_SCREEN(1));
    rig.settle();
    int deleted = 0;
    struct COUNTED : WIDGET {
        explicit COUNTED(int& deleted) : deleted(&deleted) { }
        ~COUNTED() override { ++*deleted; }
        int* deleted;
    };
    std::vector<WIDGET*> widgets;
    for (int i = 0; i < 25; ++i) {
        widgets.push_back(new COUNTED(deleted));
        rig.client->get_current()->add_child(widgets.back(), true, -1);
    }
    for (WIDGET* widget : widgets)
        widget->delete_deferred();
    // A second request for a widget already waiting must add nothing: the count stays 25, not 26,
    // and the destructor runs once.
    widgets[3]->delete_deferred();
    EXPECT_EQ(rig.client->get_deletion_count(), 25);
    EXPECT_EQ(rig.client->get_current()->child_count(), 0) << "taken out of the screen at once";
    std::vector<int> after;
    for (int i = 0; i < 4; ++i) {
        rig.client->tick();
        after.push_back(deleted);
    }
    // Each tick deletes at most ten: 25 waiting become 15, then 5, then none, and the fourth tick
    // finds nothing to do.
    EXPECT_EQ(after, (std::vector<int> { 10, 20, 25, 25 }));
}

TEST(SCREEN_CLIENT, the_wait_is_20_5_1_or_0_milliseconds)
{
    OFFERS log;
    SCOPED_FACTORY factory(log);
    CLIENT_RIG rig;
    send_goto(*rig.client, 1);
    // Read before any tick, while the new screen is still incoming.
    EXPECT_EQ(rig.client->get_wait_ms(), 0) << "a screen switch under way";
    rig.settle();
    EXPECT_EQ(rig.client->get_wait_ms(), 20);
    WIDGET* doomed = new WIDGET;
    rig.client->get_current()->add_child(doomed, true, -1);
    doomed->delete_deferred();
    EXPECT_EQ(rig.client->get_wait_ms(), 5);
    // The deletion is still waiting here, so the 1 shows that a running transition outranks it;
    // the shorter wait wins.
    rig.client->begin_transition();
    EXPECT_EQ(rig.client->get_wait_ms(), 1);
    rig.client->end_transition();
    // One end more than there were beginnings. A count of -1 would swallow the next
    // begin_transition(), which would bring it only to 0.
    rig.client->end_transition();
    EXPECT_EQ(rig.client->get_running_transitions(), 0) << "never below 0";
    // Carries out the waiting deletion, the last reason for a shorter wait, so the answer returns
    // to 20.
    rig.client->tick();
    EXPECT_EQ(rig.client->get_wait_ms(), 20);
    rig.press(true, MOUSE_STATE::RIGHT);
    EXPECT_EQ(rig.client->get_wait_ms(), 0) << "the right button is held";
}

TEST(SCREEN_CLIENT, a_window_that_will_not_open_is_tried_once_more_in_the_other_mode)
{
    {
        // The second argument is the number of attempts that fail. With 1 the retry succeeds; with
        // 2 both fail and the code names the mode tried last.
        CLIENT_RIG rig(nullptr, 1);
        EXPECT_EQ(rig.open_code, TQ_WINDOW::OK);
        EXPECT_EQ(rig.window->opened_flags.size(), 2u);
        EXPECT_TRUE(rig.window->opened_flags[1] & TQ_WINDOW::FULL_SCREEN) << "windowed failed: full screen";
    }
    {
        // The capture starts before the rig because the window is opened, and the error written,
        // in the rig's constructor.
        testing::internal::CaptureStderr();
        CLIENT_RIG rig(nullptr, 2);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(rig.open_code, TQ_WINDOW::CANNOT_OPEN_FULL_SCREEN);
        EXPECT_EQ(rig.window->opened_flags.size(), 2u) << "only once more";
        EXPECT_TRUE(is_quit_requested()) << "an error ends the program";
        // The quit request belongs to the whole program and would otherwise still be set for the
        // tests that follow.
        clear_quit_request();
    }
}

TEST(SCREEN_CLIENT, answers_the_events_of_its_table)
{
    OFFERS log;
    SCOPED_FACTORY factory(log);
    struct CASE {
        const char* name;
        uint32_t id;
        PROPERTY_VALUE_LIST properties;
        bool answered;
    };
    // "answered" is what handle_event() returns; false lets the event go on to others. CNWS counts
    // as answered even though no screen is incoming here.
    const CASE cases[] = {
        { "EXIT", four_char_code("EXIT"), {}, true },
        { "CNWS", four_char_code("CNWS"), {}, true },
        { "keym bubbles on", four_char_code("keym"), {}, false },
        { "an unknown id", four_char_code("zzzz"), {}, false },
        { "OURL for a web address", four_char_code("OURL"), PROPERTY_VALUE_LIST(four_char_code("url "), TYPED_VALUE("https://example.org/")), true },
        { "wheel without Shift", four_char_code("whlm"), PROPERTY_VALUE_LIST(four_char_code("dlta"), TYPED_VALUE(int32_t(-1))), false },
    };
    for (const CASE& c : cases) {
        // A fresh client for each case, since EXIT changes the quit state and the other events
        // must be seen to leave it at 0.
        CLIENT_RIG rig;
        EVENT event(c.id, c.properties, 0);
        EXPECT_EQ(rig.client->handle_event(event), c.answered) << c.name;
        EXPECT_EQ(rig.client->get_quit_state(), c.id == four_char_code("EXIT") ? SCREEN_CLIENT::EXIT_REQUESTED : 0)
            << c.name;
    }
}

TEST(SCREEN_CLIENT, addresses_other_than_http_and_https_are_refused_with_a_warning)
{
    CLIENT_RIG rig;
    for (const char* address : { "javascript:alert(1)", "file:///etc/passwd", "mailto:someone@example.org",
             "ftp://example.org/", "http://example.org/\n; rm -rf /" }) {
        testing::internal::CaptureStderr();
        EVENT open(four_char_code("OURL"), four_char_code("url "), TYPED_VALUE(address), 0);
        // A refused address still counts as answered, so the event does not travel on to another
        // handler.
        EXPECT_TRUE(rig.client->handle_event(open));
        const std::string warned = testing::internal::GetCapturedStderr();
        EXPECT_NE(warned.find("only http and https"), std::string::npos) << address;
    }
}

TEST(SCREEN_CLIENT, cnws_aborts_the_incoming_screen)
{
    OFFERS log;
    SCOPED_FACTORY factory(log);
    CLIENT_RIG rig;
    send_goto(*rig.client, 3);
    EVENT abort(four_char_code("CNWS"), 0);
    EXPECT_TRUE(rig.client->handle_event(abort));
    EXPECT_EQ(rig.client->get_incoming(), nullptr);
    // The abort clears the incoming screen at once, but its deletion waits for this tick, which is
    // when "kill" is logged.
    rig.client->tick();
    EXPECT_EQ(log, (OFFERS { "screen3:scop", "screen3:scab", "screen3:kill" }));
}

TEST(SCREEN_CLIENT, a_tick_subscriber_may_unsubscribe_while_it_is_served)
{
    CLIENT_RIG rig(new TEST_SCREEN(1));
    rig.settle();
    OFFERS log;
    LOGGING_WIDGET* first = new LOGGING_WIDGET("first", log);
    LOGGING_WIDGET* second = new LOGGING_WIDGET("second", log);
    LOGGING_WIDGET* third = new LOGGING_WIDGET("third", log);
    for (LOGGING_WIDGET* widget : { first, second, third }) {
        widget->logged = { four_char_code("tick") };
        rig.client->get_current()->add_child(widget, true, -1);
        widget->subscribe(four_char_code("tick"));
    }
    second->subscribe(four_char_code("tick"));
    EXPECT_EQ(rig.client->subscriber_count(four_char_code("tick")), 3) << "once per widget";
    // The third unsubscribes the first and itself.
    third->on_message = [&](uint32_t id, EVENT&) {
        if (id != four_char_code("tick"))
            return;
        third->unsubscribe(four_char_code("tick"));
        // "NULL" stands for every subscription of the widget, not for an event of that name:
        // afterwards its HAS_SUBSCRIPTIONS flag is gone.
        first->unsubscribe(four_char_code("NULL"));
    };
    rig.client->tick();
    rig.client->tick();
    // The latest subscriber is served first. In the first tick the third removes itself and the
    // first, which has not had its turn; the second is still served and the first no longer is.
    // The second tick finds only the second. Code that walks the list must therefore bear losing
    // both the entry it is at and one still to come.
    EXPECT_EQ(log, (OFFERS { "third:tick", "second:tick", "second:tick" }));
    EXPECT_FALSE(first->get_flags() & WIDGET::HAS_SUBSCRIPTIONS);
    second->delete_deferred();
    EXPECT_EQ(rig.client->subscriber_count(four_char_code("tick")), 0) << "deletion unsubscribes";
}

// A screen being rebuilt has no current screen while its old widgets go:
// a subscriber deleted then leaves its client's tick list all the same.
TEST(SCREEN_CLIENT, a_subscriber_deleted_while_no_screen_is_current_leaves_the_tick_list)
{
    CLIENT_RIG rig(new TEST_SCREEN(1));
    rig.settle();
    OFFERS log;
    LOGGING_WIDGET* doomed = new LOGGING_WIDGET("doomed", log);
    rig.client->get_current()->add_child(doomed, true, -1);
    doomed->subscribe(four_char_code("tick"));
    ASSERT_EQ(rig.client->subscriber_count(four_char_code("tick")), 1);
    SCREEN* current = get_current_screen();
    // With no current screen the widget's client cannot be found through it, yet the subscription
    // must still be removed from that client's list.
    set_current_screen(nullptr);
    doomed->remove_from_parent();
    set_current_screen(current);
    EXPECT_EQ(rig.client->subscriber_count(four_char_code("tick")), 0);
    // The tick finds no deleted widget to tell.
    rig.client->tick();
}

TEST(SCREEN_CLIENT, closing_the_window_ends_the_client)
{
    CLIENT_RIG rig(new TEST_SCREEN(1));
    rig.settle();
    // Here true means that the client has ended, so false is the normal answer. The wait of 0
    // after closing lets the manager tick again at once and notice it.
    EXPECT_FALSE(rig.client->tick());
    rig.window->close_window();
    EXPECT_TRUE(rig.client->tick());
    EXPECT_EQ(rig.client->get_wait_ms(), 0);
}

TEST(SCREEN_CLIENT, a_widget_deleted_directly_leaves_nothing_behind)
{
    OFFERS log;
    LOGGING_WIDGET* doomed = nullptr;
    TEST_SCREEN* screen = new TEST_SCREEN(1);
    screen->build = [&](TEST_SCREEN& built) {
        doomed = place_widget(built, "doomed", log, RECTANGLE(10, 10, 50, 50), WIDGET::FOCUSABLE);
        doomed->subscribe(four_char_code("tick"));
        doomed->watch_globals();
    };
    CLIENT_RIG rig(screen);
    // The pointer is put inside the widget's rectangle before the screen opens, so that the press
    // below makes the widget focused, hovered and pressed at once. The screen then holds three
    // pointers to it, besides the tick list and the global watchers.
    rig.move_mouse(20, 20);
    rig.settle();
    rig.press(true);
    rig.client->tick();
    ASSERT_EQ(screen->get_focus_widget(), doomed);
    ASSERT_EQ(screen->get_mouse_over(), doomed);
    ASSERT_EQ(screen->get_pressed(), doomed);
    // With false the widget is only taken out and stays alive, which lets the next line delete it
    // directly instead of through the deferred list.
    screen->remove_child(screen->index_of_child(doomed), false);
    delete doomed;
    EXPECT_EQ(screen->get_focus_widget(), nullptr);
    EXPECT_EQ(screen->get_mouse_over(), nullptr);
    EXPECT_EQ(screen->get_pressed(), nullptr);
    EXPECT_EQ(rig.client->subscriber_count(four_char_code("tick")), 0);
    EXPECT_EQ(get_global_watchers().get_count(), 0);
    // The release and the move fall where the widget used to be; neither they nor the ticks may
    // reach it, and the pointer state has to return to 0.
    rig.press(false);
    rig.move_mouse(30, 30);
    rig.client->tick();
    rig.client->tick();
    EXPECT_EQ(screen->get_pointer_state(), 0);
}

TEST(SCREEN_CLIENT, a_prebuilt_layout_is_taken_by_the_screen_that_names_it)
{
    register_description_vocabulary();
    set_text_resource(SYMBOL("screens/cached layout"),
        R"(<screen><widget class="label" id="aaaa" width="10" height="10"/><widget class="label" id="bbbb"/></screen>)");
    CLIENT_RIG rig;
    rig.client->add_cache_entry(STRING("cached layout"), 1);
    rig.client->refill_cache(0x01);
    // The entry wants one copy and already has it, so a second refill must not build another; the
    // second take below fails for that reason.
    rig.client->refill_cache(0x01);
    TEST_SCREEN screen(1);
    screen.set_property(four_char_code("file"), TYPED_VALUE("cached layout"));
    screen.set_client(rig.client);
    EXPECT_TRUE(rig.client->take_cached_layout(STRING("cached layout"), &screen));
    EXPECT_EQ(screen.child_count(), 2);
    EXPECT_NE(screen.find_child(four_char_code("bbbb")), nullptr);
    EXPECT_FALSE(rig.client->take_cached_layout(STRING("cached layout"), &screen)) << "one copy was wanted";
    EXPECT_FALSE(rig.client->take_cached_layout(STRING("other"), &screen));
    set_text_resource(SYMBOL("screens/cached layout"), "");
}

TEST(SCREEN_CLIENT, a_prebuilt_layout_gives_the_screen_the_properties_of_its_description)
{
    register_description_vocabulary();
    set_text_resource(SYMBOL("screens/cached titled layout"),
        R"(<screen hint="Prebuilt" id="lay1"><widget class="label" id="aaaa"/></screen>)");
    CLIENT_RIG rig;
    rig.client->add_cache_entry(STRING("cached titled layout"), 1);
    rig.client->refill_cache(0x01);
    TEST_SCREEN screen(1);
    screen.set_client(rig.client);
    // Taking the layout hands over more than the widgets: the hint and the id written on the
    // description's own screen element become the screen's. The layout is found by the name passed
    // here; the screen's "file" property is not set in this test.
    ASSERT_TRUE(rig.client->take_cached_layout(STRING("cached titled layout"), &screen));
    EXPECT_EQ(screen.get_property_value(four_char_code("hint")).as_string(), STRING("Prebuilt"));
    EXPECT_EQ(screen.get_id(), four_char_code("lay1"));
    EXPECT_NE(screen.find_child(four_char_code("aaaa")), nullptr);
    set_text_resource(SYMBOL("screens/cached titled layout"), "");
}
