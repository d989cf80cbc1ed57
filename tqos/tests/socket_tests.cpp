/*
 * Exercises a table of sockets over the loopback address, with both ends in the same process. The
 * calls do not wait for the network, so a test repeats them through poll_until until something has
 * happened. Connections are named by their index in the table, and the answers share one scheme: a
 * positive number counts bytes, 0 means nothing yet, -1 a request that makes no sense, and -2 a
 * connection that has ended and whose entry is free again. Output the system cannot take at once
 * is queued and needs flush_output() to move on.
 */
#include "tqos/system/socket.h"

#include "tqos/tests/network_test_support.h"
#include "tqos/text/string.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

const STRING LOOPBACK("127.0.0.1");

// A server with a listening socket on a free loopback port and a client
// connected to it; the indices of both ends.
struct LOOPBACK_PAIR {
    // Only the server has 1 as its second argument, since only it listens.
    explicit LOOPBACK_PAIR(uint16_t server_entries = 4) : server(server_entries, 1, 0, 2048), client(4, 0, 0, 2048)
    {
        // Port 0 lets the system choose a free port, so tests running side by side do not collide.
        // The port chosen is returned, or 0 on failure.
        port = server.open_listening(0, STRING());
        if (port == 0)
            return;
        client_index = client.connect(LOOPBACK, port);
        // A constructor has no result, so a failed step just returns and leaves the later members
        // at their starting values, which is_ready() recognises.
        if (client_index < 0)
            return;
        uint16_t accepted_port = 0;
        // If no connection turns up in time, server_index stays negative, so the outcome of the
        // poll need not be kept.
        poll_until([&] { return server.accept_connection(server_index, accepted_port); });
        accepted_on = accepted_port;
    }
    // To be asserted before the pair is used, because building it reports no failure by itself.
    bool is_ready() const { return port != 0 && client_index >= 0 && server_index >= 0; }

    // Receives on one side until `n` bytes have come; what came.
    static NET_BYTES receive_bytes(TCPIP& side, int32_t index, size_t n, TCPIP* flushing = nullptr)
    {
        NET_BYTES received;
        uint8_t buffer[65536];
        poll_until([&] {
            // Both ends run on this one thread: unless the sender's queue is flushed in the same
            // loop, the bytes waiting there would never arrive.
            if (flushing)
                flushing->flush_output();
            const int32_t result = side.receive(index, buffer, int32_t(sizeof buffer));
            if (result > 0)
                received.insert(received.end(), buffer, buffer + result);
            // Stops at the end of the connection too, so the result can be shorter than `n`. It
            // can also be longer, as one receive takes whatever is there, up to the size of the
            // buffer.
            return result < 0 || received.size() >= n;
        });
        return received;
    }

    TCPIP server;
    TCPIP client;
    uint16_t port = 0;
    uint16_t accepted_on = 0;
    int32_t client_index = -1;
    int32_t server_index = -1;
};

}

// [SECTION] Addresses

TEST(TCPIP, dotted_quads_are_read_strictly)
{
    struct CASE {
        const char* text;
        bool valid;
        uint8_t bytes[4];
    };
    const CASE cases[] = {
        { "10.0.0.1", true, { 10, 0, 0, 1 } },
        { "255.255.255.255", true, { 255, 255, 255, 255 } },
        { "127.000.0.01", true, { 127, 0, 0, 1 } },
        { "game.example.org", false, {} },
        { "256.0.0.1", false, {} },
        { "1.2.3", false, {} },
        { "1.2.3.4.", false, {} },
        { "1..3.4", false, {} },
        { " 1.2.3.4", false, {} },
        { "1.2.3.4x", false, {} },
        { "0001.2.3.4", false, {} },
        { "-1.2.3.4", false, {} },
        { "", false, {} },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        // Filled with nines so that a byte the parser forgot to write cannot pass for one of the
        // zeros in 10.0.0.1.
        uint8_t bytes[4] = { 9, 9, 9, 9 };
        ASSERT_EQ(parse_dotted_quad(STRING(c.text), bytes), c.valid);
        if (c.valid) {
            EXPECT_EQ(memcmp(bytes, c.bytes, 4), 0);
        }
    }
    // As one word, the first number is the first byte in memory.
    const uint32_t word = parse_dotted_quad(STRING("10.0.0.1"));
    uint8_t in_memory[4] = {};
    // Copied out byte by byte, so the check holds whatever the byte order of the machine.
    memcpy(in_memory, &word, 4);
    EXPECT_EQ(in_memory[0], 10);
    EXPECT_EQ(in_memory[3], 1);
    // Zero is the answer for text that is no dotted quad.
    EXPECT_EQ(parse_dotted_quad(STRING("localhost")), 0u);

    const uint8_t address[4] = { 192, 168, 0, 7 };
    EXPECT_EQ(dotted_quad_text(address).to_u16string(), u"192.168.0.7");
}

TEST(TCPIP, a_dotted_quad_resolves_to_itself_without_a_look_up)
{
    // Starts with old text to show that the call replaces it; a failed resolution leaves an empty
    // string, not the previous address.
    STRING resolved("stale");
    resolve_host_address(STRING("10.1.2.3"), resolved);
    EXPECT_EQ(resolved.view(), u"10.1.2.3");
    resolve_host_address(STRING(), resolved);
    EXPECT_TRUE(resolved.is_empty());
    resolve_host_address(STRING("bad name with blanks"), resolved);
    EXPECT_TRUE(resolved.is_empty());
}

// [SECTION] Connections

TEST(TCPIP, bytes_go_both_ways_over_a_loopback_connection)
{
    LOOPBACK_PAIR pair;
    ASSERT_TRUE(pair.is_ready());
    EXPECT_EQ(pair.server_index, 0);
    // The port reported on accepting is the one listened on, not the client's own.
    EXPECT_EQ(pair.accepted_on, pair.port);
    EXPECT_EQ(pair.server.peer_address_text(pair.server_index).to_u16string(), u"127.0.0.1");
    EXPECT_TRUE(pair.server.is_connected(pair.server_index));

    const uint8_t hello[] = { 'h', 'e', 'l', 'l', 'o' };
    EXPECT_EQ(pair.client.send(pair.client_index, hello, 5), 5);
    // The client is passed along for flushing, because send counts bytes as sent even while they
    // wait in its queue.
    EXPECT_EQ(LOOPBACK_PAIR::receive_bytes(pair.server, pair.server_index, 5, &pair.client),
        NET_BYTES(hello, hello + 5));

    const uint8_t reply[] = { 1, 2, 3 };
    EXPECT_EQ(pair.server.send(pair.server_index, reply, 3), 3);
    EXPECT_EQ(LOOPBACK_PAIR::receive_bytes(pair.client, pair.client_index, 3), NET_BYTES(reply, reply + 3));

    // The peer closing frees the entry on the next receive.
    pair.client.close_connection(pair.client_index);
    uint8_t buffer[8];
    int32_t result = 0;
    // The close takes a moment to arrive, and until then receive answers 0.
    ASSERT_TRUE(poll_until([&] {
        result = pair.server.receive(pair.server_index, buffer, 8);
        return result != 0;
    }));
    EXPECT_EQ(result, -2);
    EXPECT_FALSE(pair.server.is_connected(pair.server_index));
    // A free entry has no peer, so its address is an empty text.
    EXPECT_EQ(pair.server.peer_address_text(pair.server_index).to_u16string(), u"");
}

TEST(TCPIP, bad_requests_answer_minus_one)
{
    TCPIP sockets(4, 0, 0, 2048);
    uint8_t buffer[4] = {};
    struct CASE {
        const char* what;
        int32_t index;
        uint8_t* bytes;
        int32_t length;
    };
    // The table has four entries, so 3 is the last valid index and 4 the first one past it.
    const CASE cases[] = {
        { "negative index", -1, buffer, 4 },
        { "index past the table", 4, buffer, 4 },
        { "free entry", 1, buffer, 4 },
        { "no buffer", 0, nullptr, 4 },
        { "no length", 0, buffer, 0 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sockets.send(c.index, c.bytes, c.length), -1);
        EXPECT_EQ(sockets.receive(c.index, c.bytes, c.length), -1);
        EXPECT_EQ(sockets.receive_all(c.index, c.bytes, c.length), -1);
        // is_connected may be asked about any number, even one outside the table, and answers
        // false.
        EXPECT_FALSE(sockets.is_connected(c.index));
    }
    // connect wants a dotted quad and looks no name up; names go through resolve_host_address
    // first.
    EXPECT_EQ(sockets.connect(STRING("not.an.address"), 80), -1);
    EXPECT_EQ(sockets.open_listening(0, STRING("localhost")), 0); // bind addresses are dotted quads
}

TEST(TCPIP, accepting_fills_the_lowest_free_entry_and_spares_the_last)
{
    // Three entries: two for accepted connections, the last for our own.
    LOOPBACK_PAIR pair(3);
    ASSERT_TRUE(pair.is_ready());
    TCPIP clients(4, 0, 0, 2048);
    const int32_t second = clients.connect(LOOPBACK, pair.port);
    int32_t index = -1;
    uint16_t port = 0;
    ASSERT_TRUE(poll_until([&] { return pair.server.accept_connection(index, port); }));
    // The pair's own connection already holds entry 0.
    EXPECT_EQ(index, 1);

    // The third is taken from the listener and closed at once.
    const int32_t third = clients.connect(LOOPBACK, pair.port);
    // connect succeeds on this side even though the server will not keep the connection; the
    // client learns of that only when it receives.
    ASSERT_GE(third, 0);
    uint8_t buffer[4];
    int32_t result = 0;
    // accept_connection has to be called in the loop, since it is the call that takes the unwanted
    // connection from the listener and closes it. It then answers as if nobody had come: false,
    // with index -1 and port 0.
    ASSERT_TRUE(poll_until([&] {
        EXPECT_FALSE(pair.server.accept_connection(index, port));
        EXPECT_EQ(index, -1);
        EXPECT_EQ(port, 0);
        result = clients.receive(third, buffer, 4);
        return result != 0;
    }));
    EXPECT_EQ(result, -2);
    // Turning the third away must not disturb the second.
    EXPECT_TRUE(clients.is_connected(second));

    // A freed entry is taken again.
    pair.server.close_connection(0);
    const int32_t fourth = clients.connect(LOOPBACK, pair.port);
    ASSERT_GE(fourth, 0);
    ASSERT_TRUE(poll_until([&] { return pair.server.accept_connection(index, port); }));
    // Entry 1 is still in use, so the freed entry 0 is both the lowest and the only one that may
    // be given out.
    EXPECT_EQ(index, 0);

    pair.server.close_connection(TCPIP::ALL_CONNECTIONS);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_FALSE(pair.server.is_connected(i)) << i;
}

TEST(TCPIP, a_closed_listener_accepts_nothing_more)
{
    LOOPBACK_PAIR pair;
    ASSERT_TRUE(pair.is_ready());
    pair.server.close_listening(pair.port);
    TCPIP late(2, 0, 0, 2048);
    const int32_t index = late.connect(LOOPBACK, pair.port);
    // An index says only that the attempt has begun. The refusal comes through a later receive, as
    // -2.
    ASSERT_GE(index, 0);
    uint8_t buffer[4];
    int32_t result = 0;
    ASSERT_TRUE(poll_until([&] {
        result = late.receive(index, buffer, 4);
        return result != 0;
    }));
    EXPECT_EQ(result, -2); // refused
    EXPECT_FALSE(late.is_connected(index));
}

// [SECTION] Blocks and queues

TEST(TCPIP, receive_all_gathers_a_block_over_several_calls)
{
    // Time moves only when the test advances it, so ten seconds of stalling cost no real waiting.
    SCOPED_CLOCK clock;
    LOOPBACK_PAIR pair;
    ASSERT_TRUE(pair.is_ready());
    uint8_t block[8] = {};
    const uint8_t first[] = { 1, 2, 3 };
    // With the first three these make nine bytes, one more than the block holds.
    const uint8_t rest[] = { 4, 5, 6, 7, 8, 9 };

    ASSERT_EQ(pair.client.send(pair.client_index, first, 3), 3);
    ASSERT_TRUE(poll_until([&] {
        pair.client.flush_output();
        EXPECT_EQ(pair.server.receive_all(pair.server_index, block, 8), 0);
        // While the block is incomplete the call answers 0, so receive_offset is the way to see
        // that three bytes have come.
        return pair.server.receive_offset(pair.server_index) == 3;
    }));
    clock.advance(9000); // a slow peer, not yet a stalled one
    ASSERT_EQ(pair.client.send(pair.client_index, rest, 6), 6);
    int32_t result = 0;
    ASSERT_TRUE(poll_until([&] {
        result = pair.server.receive_all(pair.server_index, block, 8);
        return result != 0;
    }));
    EXPECT_EQ(result, 8);
    EXPECT_EQ(NET_BYTES(block, block + 8), (NET_BYTES { 1, 2, 3, 4, 5, 6, 7, 8 }));
    EXPECT_EQ(pair.server.receive_offset(pair.server_index), 0u); // the 9 is the next block's

    // A block left unfinished for more than ten seconds closes the
    // connection; the wait never held the caller.
    EXPECT_EQ(pair.server.receive_all(pair.server_index, block, 8), 0);
    // The ninth byte has been waiting and now begins the second block, which will never be
    // completed.
    EXPECT_EQ(pair.server.receive_offset(pair.server_index), 1u);
    // Exactly the limit is still allowed; the one millisecond after it is what ends the
    // connection.
    clock.advance(TCPIP::STALL_MILLISECONDS);
    EXPECT_EQ(pair.server.receive_all(pair.server_index, block, 8), 0);
    clock.advance(1);
    EXPECT_EQ(pair.server.receive_all(pair.server_index, block, 8), -2);
    EXPECT_FALSE(pair.server.is_connected(pair.server_index));
}

TEST(TCPIP, what_the_socket_cannot_take_waits_in_order_for_the_flush)
{
    LOOPBACK_PAIR pair;
    ASSERT_TRUE(pair.is_ready());
    // More than the loopback socket buffers hold, so some must wait.
    const size_t total = 24u * 1024u * 1024u;
    NET_BYTES bytes(total);
    // The first term repeats every 256 bytes, and the second adds one for each 64 KiB. Byte 0 is 0
    // and byte 65536 is 1, so neighbouring pieces that were swapped or lost would show.
    for (size_t i = 0; i < total; ++i)
        bytes[i] = uint8_t(i * 31 + i / 65536);
    const int32_t half = int32_t(total / 2);
    // The full length is reported although part of it is only queued; the caller need not offer
    // the rest again.
    ASSERT_EQ(pair.client.send(pair.client_index, bytes.data(), half), half);
    ASSERT_EQ(pair.client.send(pair.client_index, bytes.data() + half, half), half);
    // Makes sure that the queue was really used, or the check of the order would prove nothing.
    EXPECT_GT(pair.client.queued_bytes(pair.client_index), 0u);

    const NET_BYTES received = LOOPBACK_PAIR::receive_bytes(pair.server, pair.server_index, total, &pair.client);
    ASSERT_EQ(received.size(), total);
    EXPECT_TRUE(received == bytes);
    EXPECT_EQ(pair.client.queued_bytes(pair.client_index), 0u);
}

TEST(TCPIP, a_peer_that_stops_reading_is_given_up)
{
    LOOPBACK_PAIR pair;
    ASSERT_TRUE(pair.is_ready());
    const NET_BYTES block(4u * 1024u * 1024u, 0x5A);
    int32_t result = 0;
    // Nobody receives on the other side, so the output piles up. The loop ends at the first
    // refusal, or after 80 MiB at most.
    for (int32_t i = 0; i < 20 && result >= 0; ++i)
        result = pair.client.send(pair.client_index, block.data(), int32_t(block.size()));
    // The connection is ended, as -2 says; the call itself was a proper one, which rules out -1.
    EXPECT_EQ(result, -2);
    EXPECT_FALSE(pair.client.is_connected(pair.client_index));
}

// [SECTION] Datagrams

TEST(TCPIP, a_datagram_arrives_whole_with_its_sender)
{
    TCPIP first(1, 0, 1, 2048);
    TCPIP second(1, 0, 1, 2048);
    const uint16_t first_port = first.open_datagram(0, STRING());
    const uint16_t second_port = second.open_datagram(0, STRING());
    ASSERT_NE(first_port, 0);
    ASSERT_NE(second_port, 0);

    const NET_BYTES too_long(600, 0xEE);
    const uint8_t payload[] = { 7, 6, 5 };
    // Sent ahead of the good one, so the receiver has to get past it first.
    first.send_datagram(first_port, too_long.data(), int32_t(too_long.size()), LOOPBACK, second_port);
    first.send_datagram(first_port, payload, 3, LOOPBACK, second_port);
    first.send_datagram(first_port + 1, payload, 3, LOOPBACK, second_port); // no such group: not sent

    // Smaller than the 600 bytes of the first datagram on purpose.
    uint8_t buffer[500];
    STRING sender;
    uint16_t sender_port = 0;
    uint16_t group_port = 0;
    int32_t length = 0;
    ASSERT_TRUE(poll_until([&] {
        length = second.receive_datagram(buffer, int32_t(sizeof buffer), sender, sender_port, group_port);
        return length != 0;
    }));
    // The 600-byte datagram was dropped whole, never cut to 500.
    ASSERT_EQ(length, 3);
    EXPECT_EQ(NET_BYTES(buffer, buffer + 3), NET_BYTES(payload, payload + 3));
    EXPECT_EQ(sender.view(), u"127.0.0.1");
    // Sender and port together are what a reply would be addressed to.
    EXPECT_EQ(sender_port, first_port);
    EXPECT_EQ(group_port, second_port);

    second.close_datagram(0);
    // After closing, the answer is 0, the same as when no datagram is waiting.
    EXPECT_EQ(second.receive_datagram(buffer, int32_t(sizeof buffer), sender, sender_port, group_port), 0);
}
