// The screen server: the managers it knows and its broadcasts.
#include "ui/screens/screen_server.h"

#include "tqos/system/kernel.h"
#include "tqos/tests/private_desktop.h"
#include "ui/screens/screen_state.h"

#include <gtest/gtest.h>

#include <vector>

// Four registrations name three connections out of order, 7 of them twice. The count of 3 shows
// that the repeat adds no second manager, and the indexes show that the order does not come from
// arrival.
TEST(SCREEN_SERVER, keeps_one_manager_per_connection_in_sorted_order)
{
    SCREEN_SERVER& server = get_screen_server();
    server.start_up();
    for (uint16_t connection : { uint16_t(7), NETWORK_ADDRESS::THIS_PROGRAM, uint16_t(3), uint16_t(7) }) {
        TQOS_MSG hello(four_char_code("helo"), NETWORK_ADDRESS(2, connection), NETWORK_ADDRESS(1, NETWORK_ADDRESS::THIS_PROGRAM));
        server.register_connection(hello);
    }
    ASSERT_EQ(server.get_manager_count(), 3);
    EXPECT_EQ(server.get_manager(0)->get_machine(), NETWORK_ADDRESS::THIS_PROGRAM) << "this program sorts first";
    EXPECT_EQ(server.get_manager(1)->get_machine(), 3);
    EXPECT_EQ(server.get_manager(2)->get_machine(), 7);
    // The argument is a connection number, not an index: the manager of connection 3 stood at
    // index 1.
    server.connection_closed(3);
    EXPECT_EQ(server.get_manager_count(), 2);
    server.shut_down();
    EXPECT_EQ(server.get_manager_count(), 0);
}

namespace {

// Process 2 of a test: notes the codes of the messages it receives.
class NOTING_MANAGER : public PROCESS {
public:
    NOTING_MANAGER() : PROCESS(2) { }
    void handle_message(TQOS_MSG& message, uint8_t) override { received.push_back(message.get_code()); }
    std::vector<uint32_t> received;
};

} // namespace

TEST(SCREEN_SERVER, a_local_only_broadcast_reaches_this_program_and_skips_the_connections)
{
    PRIVATE_DESKTOP desktop;
    // The kernel is made on the heap so that the test can end it by hand: the server shuts down
    // first, then the kernel is prepared and deleted, while manager and server still exist.
    KERNEL* kernel = new KERNEL(STRING("Server Test"), STRING("Server Test"), 9093, 1);
    NOTING_MANAGER manager;
    SCREEN_SERVER server;
    server.start_up();
    TQOS_MSG remote(four_char_code("helo"), NETWORK_ADDRESS(2, 7), NETWORK_ADDRESS(1, NETWORK_ADDRESS::THIS_PROGRAM));
    server.register_connection(remote);

    // The editor's progress: 'SETG' for 'prgp' from process 9, at once.
    EVENT progress(four_char_code("SETG"), four_char_code("id  "), TYPED_VALUE(four_char_code("prgp")), 0);
    TQOS_MSG message;
    message.from_event(progress);
    message.set_code(four_char_code("SETG"));
    message.set_source(NETWORK_ADDRESS(9, NETWORK_ADDRESS::THIS_PROGRAM));
    // Without delivery at once, the check of manager.received right after the broadcast would need
    // a message loop to run first.
    message.set_deliver_at_once(true);
    // True although connection 7 cannot be reached: with local_only set, the broadcast does not
    // try it. The same message sent with false does try it and fails.
    EXPECT_TRUE(server.broadcast(message, true));
    EXPECT_EQ(manager.received, (std::vector<uint32_t> { four_char_code("SETG") })) << "delivered inside the send";
    EXPECT_EQ(server.get_manager_count(), 2) << "this program's manager registered by the broadcast";

    EXPECT_FALSE(server.broadcast(message, false)) << "connection 7 does not exist: the post fails";
    server.shut_down();
    kernel->prepare_shut_down();
    delete kernel;
}
