// Addressed messages: the path a widget writes for itself, and the way the
// client, the screen and the containers carry a message back down that path
// to the widget, checking every id and level against the address.
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/process_message.h"
#include "ui/screens/screen.h"
#include "ui/screens/screen_client.h"
#include "ui/tests/screen_test_support.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t PING = four_char_code("ping");
constexpr uint32_t OUTER_ID = four_char_code("outr");
constexpr uint32_t SENDER_ID = four_char_code("sndr");

// The client's current screen holds:
//   outer 'outr'
//     +-- sender 'sndr'
//     +-- an id-less widget (address '#001')
//   a widget in the root container's panels ('pnls'): 'glob'
struct ROUTING_FIXTURE : ::testing::Test {
    // Builds the tree from the top down and settles the rig before any widget is added. A failed
    // ASSERT here skips the test body, so the tests can use the pointers without checking them.
    void SetUp() override
    {
        screen = new TEST_SCREEN(3, &log);
        // Only ids listed in logged are of interest to the log checks. The screen lists both
        // codes, so a message that strays up to it shows as an extra "screen3:" entry.
        screen->logged = { PING, four_char_code("post") };
        rig = std::make_unique<CLIENT_RIG>(screen);
        rig->settle();
        ASSERT_EQ(rig->client->get_current(), screen);
        // Each answers PING, so that a delivered ping goes no further.
        outer = new LOGGING_CONTAINER("outer", log, PING);
        outer->set_id(OUTER_ID);
        sender = new LOGGING_WIDGET("sender", log, PING);
        sender->set_id(SENDER_ID);
        unnamed = new LOGGING_WIDGET("unnamed", log, PING);
        for (LOGGING_WIDGET* widget : { sender, unnamed })
            widget->logged = { PING, four_char_code("post") };
        outer->logged = { PING };
        screen->add_child(outer, false, -1);
        // The order matters: sender becomes child 0 and unnamed child 1, and the latter position
        // is what '#001' in the expected path refers to.
        outer->add_child(sender, false, -1);
        outer->add_child(unnamed, false, -1);
    }

    // The screen's part of every path: the client, the serial, the kind.
    std::vector<uint32_t> screen_path() const
    {
        // These fill levels 0, 1 and 2 of a path, so the first id below the screen is at level 3.
        return { rig->client->get_identity(), screen->get_serial(), screen->get_kind() };
    }
    static std::vector<uint32_t> path_of(const NETWORK_ADDRESS& address)
    {
        std::vector<uint32_t> ids;
        for (int32_t i = 0; i < address.path_length(); ++i)
            ids.push_back(address.id_at(i));
        return ids;
    }
    // Builds the destination by hand instead of asking a widget for it, so that a test can also
    // name places that do not exist. The event carries 7 under 'valu', which the payload test
    // reads back.
    static TQOS_MSG ping_to(const std::vector<uint32_t>& path)
    {
        NETWORK_ADDRESS address(2, NETWORK_ADDRESS::THIS_PROGRAM);
        for (uint32_t id : path)
            address.add_id(id);
        TQOS_MSG message;
        EVENT ping(PING, 0);
        ping.set(four_char_code("valu"), TYPED_VALUE(int32_t(7)));
        message.from_event(ping);
        message.set_destination(address);
        return message;
    }

    // Declared first and so destroyed last: the rig, the screen and the widgets, which were all
    // given this log, are torn down while it still exists.
    OFFERS log;
    std::unique_ptr<CLIENT_RIG> rig;
    // Plain pointers into the tree for the tests to use; the fixture itself deletes none of them.
    TEST_SCREEN* screen = nullptr;
    LOGGING_CONTAINER* outer = nullptr;
    LOGGING_WIDGET* sender = nullptr;
    LOGGING_WIDGET* unnamed = nullptr;
};

} // namespace

// Checks both directions for each widget: the path it writes must equal the one put together by
// hand, and a ping sent along that path must come back to the same widget.
TEST_F(ROUTING_FIXTURE, a_widget_writes_the_path_that_brings_a_message_back_to_it)
{
    struct CASE {
        const char* name;
        WIDGET* widget;
        std::vector<uint32_t> below_screen;
    };
    const CASE cases[] = {
        { "sender", sender, { OUTER_ID, SENDER_ID } },
        { "unnamed", unnamed, { OUTER_ID, four_char_code("#001") } },
        { "outer", outer, { OUTER_ID } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        NETWORK_ADDRESS address;
        ASSERT_TRUE(c.widget->append_address_path(address));
        EXPECT_EQ(address.get_process(), 2u) << "the client manager";
        std::vector<uint32_t> expected = screen_path();
        // For sender this gives five ids: identity, serial, kind, 'outr', 'sndr', at levels 0 to
        // 4.
        expected.insert(expected.end(), c.below_screen.begin(), c.below_screen.end());
        EXPECT_EQ(path_of(address), expected);

        // The manager hands level 1 on to the client it named at level 0.
        TQOS_MSG message = ping_to(expected);
        // The log is shared by the cases, so the entry of the previous one must go first.
        log.clear();
        rig->client->route_addressed_message(message, 1);
        // Exactly one entry: outer and the screen log PING too, so the ping was neither offered to
        // them on the way down nor passed up after the target answered it.
        EXPECT_EQ(log, OFFERS({ std::string(c.name) + ":ping" }));
    }
}

TEST_F(ROUTING_FIXTURE, the_event_a_message_carries_reaches_the_widget_whole)
{
    // Starts at 0, so that an event that never arrives, or arrives without its property, cannot
    // pass for the 7 that was sent.
    int32_t value = 0;
    sender->on_message = [&](uint32_t id, EVENT& event) {
        if (id == PING)
            value = event.get(four_char_code("valu")).as_long();
    };
    std::vector<uint32_t> path = screen_path();
    path.push_back(OUTER_ID);
    path.push_back(SENDER_ID);
    TQOS_MSG message = ping_to(path);
    rig->client->route_addressed_message(message, 1);
    EXPECT_EQ(value, 7);
}

TEST_F(ROUTING_FIXTURE, a_message_not_made_from_an_event_arrives_as_its_code_with_a_pointer_to_it)
{
    const void* carried = nullptr;
    // The sender answers PING but not 'post', so this message goes on upwards after the hook has
    // seen it.
    sender->on_message = [&](uint32_t id, EVENT& event) {
        if (id == four_char_code("post"))
            carried = event.get(four_char_code("mesg")).as_pointer();
    };
    NETWORK_ADDRESS address;
    ASSERT_TRUE(sender->append_address_path(address));
    TQOS_MSG message(four_char_code("post"), NETWORK_ADDRESS(), address);
    rig->client->route_addressed_message(message, 1);
    // Outer logs only PING, so its absence here does not mean that the event went past it.
    EXPECT_EQ(log, OFFERS({ "sender:post", "screen3:post" })) << "unanswered, it bubbles like any event";
    // The same address, not an equal copy: the event refers to the caller's message, so the
    // pointer is good only while that message lives.
    EXPECT_EQ(carried, &message);
}

// Paths and levels come from other processes and, through the server, from
// other machines: nothing in them may lead outside the tree or the address.
TEST_F(ROUTING_FIXTURE, every_id_and_level_of_an_address_is_checked_before_it_is_used)
{
    const uint32_t identity = rig->client->get_identity();
    const uint32_t serial = screen->get_serial();
    const uint32_t kind = screen->get_kind();
    struct CASE {
        const char* name;
        std::vector<uint32_t> path;
        int32_t level;
        OFFERS expected;
    };
    // The level is the index of the next id to read. With four ids, level 4 is the path's end and
    // means the current screen, while 99 lies beyond it and reaches nobody. Outer has children 0
    // and 1, so '#002' is the first index out of range. Outer logs and answers PING, so an empty
    // log also shows that a ping for a missing child is not given to its parent instead.
    const CASE cases[] = {
        { "a child that does not exist", { identity, serial, kind, OUTER_ID, four_char_code("gone") }, 1, {} },
        { "an index past the children", { identity, serial, kind, OUTER_ID, four_char_code("#002") }, 1, {} },
        { "an index that is no number", { identity, serial, kind, OUTER_ID, four_char_code("#0x1") }, 1, {} },
        { "a screen serial nobody has", { identity, serial + 1000, kind, OUTER_ID }, 1, {} },
        { "a level past the path", { identity, serial, kind, OUTER_ID }, 99, {} },
        { "a negative level", { identity, serial, kind, OUTER_ID }, -3, {} },
        { "a path ending at the screen", { identity, serial, kind }, 1, { "screen3:ping" } },
        { "no path below the client: the current screen", { identity }, 1, { "screen3:ping" } },
        { "the level at the path's end: the current screen", { identity, serial, kind, OUTER_ID }, 4,
            { "screen3:ping" } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        TQOS_MSG message = ping_to(c.path);
        log.clear();
        rig->client->route_addressed_message(message, c.level);
        EXPECT_EQ(log, c.expected);
    }
}

// The address is a good one and the code is PING, which the sender would log and answer. Only the
// body can stop the message, and the code must not be used in its place.
TEST_F(ROUTING_FIXTURE, a_body_that_is_not_the_event_it_claims_to_be_reaches_no_widget)
{
    NETWORK_ADDRESS address;
    ASSERT_TRUE(sender->append_address_path(address));
    TQOS_MSG message(PING, NETWORK_ADDRESS(), address);
    // The flag says that the body holds a written event, so delivery has to read one from the
    // bytes below.
    message.get_flags().set(TQOS_MSG::FROM_EVENT);
    const uint8_t junk[] = { 0xFF, 0xFF, 0xFF, 0x7F, 1, 2 };
    int32_t written = 0;
    ASSERT_TRUE(message.write_bytes(junk, int32_t(sizeof junk), &written));
    // Tried on the widget directly and then through the client. The log is not cleared in between,
    // so the final check covers both ways.
    EXPECT_FALSE(sender->deliver_message(message));
    rig->client->route_addressed_message(message, 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(ROUTING_FIXTURE, the_root_path_reaches_the_panels_of_the_root_container)
{
    CONTAINER* root = get_root_container();
    ASSERT_NE(root, nullptr);
    LOGGING_WIDGET* global = new LOGGING_WIDGET("global", log);
    global->set_id(four_char_code("glob"));
    global->logged = { PING };
    root->add_child(global, false, -1);
    NETWORK_ADDRESS address;
    ASSERT_TRUE(global->append_address_path(address));
    // 'root' stands where a screen's path has its serial, and no kind follows it: three ids lead
    // to the widget instead of at least four.
    EXPECT_EQ(path_of(address), std::vector<uint32_t>({ rig->client->get_identity(), four_char_code("root"),
                                    four_char_code("glob") }));
    TQOS_MSG message = ping_to(path_of(address));
    rig->client->route_addressed_message(message, 1);
    // The current screen logs PING as well, so the single entry shows that a root path does not
    // pass through it.
    EXPECT_EQ(log, OFFERS({ "global:ping" }));
    // The widget sits in the root container and not in the fixture's screen, so the test takes it
    // out itself.
    root->remove_child(root->index_of_child(global), true);
}

// Covers three starting points: the screen itself, a child that reaches the screen but no client
// above it, and a widget with no parent at all. Each reports false, so a caller must check the
// result before using the address.
TEST(MESSAGE_ROUTING, without_a_client_no_path_is_written)
{
    SCOPED_SCREEN current; // a screen without a client
    OFFERS log;
    TEST_SCREEN screen(1);
    LOGGING_WIDGET* widget = new LOGGING_WIDGET("widget", log);
    screen.add_child(widget, false, -1);
    LOGGING_WIDGET loose("loose", log);
    NETWORK_ADDRESS address;
    EXPECT_FALSE(screen.append_address_path(address));
    EXPECT_FALSE(widget->append_address_path(address));
    EXPECT_FALSE(loose.append_address_path(address));
}
