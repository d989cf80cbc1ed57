/*
 * Runs the network layer over loopback sockets: how sends are split and frames joined again, which
 * frames close a connection, how all connections share one buffer limit, and how hosted games are
 * found, pinged and dropped. Most tests connect a client to a server, push bytes in at the client
 * and poll by hand until the server queues a message or closes the connection. Polling only queues
 * a message; a process gets it when the queue is drained. Where one side must flush and the other
 * read, both happen in the same loop, since neither runs on its own.
 */
#include "tqos/system/network_transport.h"

#include "tqos/platform/utf8.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/system/message_queue.h"
#include "tqos/system/network_games.h"
#include "tqos/system/settings.h"
#include "tqos/tests/network_test_support.h"
#include "tqos/tests/private_desktop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

const STRING LOOPBACK("127.0.0.1");
constexpr uint32_t EXMT = four_char_code("exmt");

// Records the pieces a send is split into; a piece answer other than its
// length can be chosen for one piece.
class PIECE_RECORDER : public NETWORK {
public:
    PIECE_RECORDER() : NETWORK(4, 1, 1) { }
    // NETWORK::send calls this once for each piece, in order. The length is noted before the
    // answer is chosen, so a piece that fails is in the list too.
    int32_t send_piece(uint16_t connection, const uint8_t* bytes, int32_t length) override
    {
        pieces.push_back(length);
        // The piece just noted is number pieces.size(), so failing_piece counts from 1 and its
        // default of -1 matches none.
        if (int32_t(pieces.size()) == failing_piece)
            return -2;
        // With pass_on false no byte reaches a socket, so splitting can be tested on connection 0
        // without opening it.
        if (pass_on)
            return NETWORK::send_piece(connection, bytes, length);
        return length;
    }
    std::vector<int32_t> pieces;
    int32_t failing_piece = -1;
    bool pass_on = false;
};

// A server transport listening on loopback and a client connected to it,
// with processes 0 and 2 recording what reaches them.
struct LOOPBACK_NETWORK {
    LOOPBACK_NETWORK()
    {
        // Without this the client would count its pieces and drop them, and the server would wait
        // for bytes that were not sent.
        client.pass_on = true;
        // Port 0 lets the system pick a free port; the answer is the port it picked, or 0 on
        // failure, which is_ready() checks.
        port = server.open_listening(0, STRING());
        client_index = client.open_outgoing_connection(LOOPBACK, port);
        // The server learns of the connection only by polling, and process 0 being told of it is
        // the sign that it was accepted.
        poll_until([&] {
            server.poll_connections(server_queue);
            return !records[0].opened.empty();
        });
        // The two ends number the connection separately: client_index is valid in the client,
        // server_index in the server.
        server_index = records[0].opened.empty() ? -1 : records[0].opened[0];
    }
    // The constructor only records failures, so a test must check this before it uses either
    // index.
    bool is_ready() const { return port != 0 && client_index >= 0 && server_index >= 0; }

    // Sends raw bytes from the client as they are.
    void send_raw(const NET_BYTES& bytes)
    {
        ASSERT_EQ(client.send(uint16_t(client_index), bytes.data(), int32_t(bytes.size())), int32_t(bytes.size()));
    }
    // Polls the server until a message is queued or the connection closed.
    void poll_server()
    {
        // Flushing and polling alternate because a long frame need not fit the socket buffers at
        // once: the server has to take bytes out before the client can put more in. The loop can
        // also run out of polls, so callers check the queue and the records afterwards.
        poll_until([&] {
            client.flush_output();
            server.poll_connections(server_queue);
            return !server_queue.is_empty() || !records[0].closed.empty();
        });
    }

    // Members are destroyed in reverse order, so the transports go first, then the processes, and
    // last the records that the processes write to through references.
    PROCESS_RECORD records[2];
    RECORDING_PROCESS kernel { 0, records[0] };
    RECORDING_PROCESS screens { 2, records[1] };
    NETWORK server { 8, 1, 0 };
    PIECE_RECORDER client;
    MESSAGE_QUEUE server_queue;
    uint16_t port = 0;
    int32_t client_index = -1;
    int32_t server_index = -1;
};

// Both words are big-endian, and the length counts what follows these eight bytes. A word of
// 0x12345678 with length 48 gives 12 34 56 78 00 00 00 30.
NET_BYTES frame_header(uint32_t word, uint32_t length)
{
    return joined({ be32(word), be32(length) });
}

}

// [SECTION] Pieces

TEST(NETWORK, a_send_goes_out_in_pieces_of_51200_bytes)
{
    // 120000 is two full pieces of 51200 and a rest of 17600.
    const NET_BYTES bytes(120000, 1);
    PIECE_RECORDER transport;
    EXPECT_EQ(transport.send(0, bytes.data(), 120000), 120000);
    EXPECT_EQ(transport.pieces, (std::vector<int32_t> { 51200, 51200, 17600 }));

    transport.pieces.clear();
    // An exact multiple must not be followed by an empty piece.
    EXPECT_EQ(transport.send(0, bytes.data(), 51200), 51200);
    EXPECT_EQ(transport.pieces, (std::vector<int32_t> { 51200 }));

    transport.pieces.clear();
    // Pieces are counted from the last clear(), so the second one fails. The send then answers
    // with that piece's own -2 and not with the 51200 bytes that had already gone.
    transport.failing_piece = 2;
    EXPECT_EQ(transport.send(0, bytes.data(), 120000), -2);
    EXPECT_EQ(transport.pieces.size(), 2u); // nothing after the failure

    EXPECT_EQ(transport.send(0, nullptr, 10), -1);
    EXPECT_EQ(transport.send(0, bytes.data(), 0), 0);
}

// [SECTION] Relays

TEST(NETWORK, a_relay_datagram_is_a_socks_udp_request)
{
    const uint8_t data[] = { 0xD1, 0xD2, 0xD3, 0xD4, 0xD5 };
    uint8_t buffer[300] = {};
    // Fifteen bytes: three zeros, address type 1, four address bytes, two for the port and five of
    // data. The port is big-endian, 9091 being 0x2383.
    ASSERT_EQ(build_relay_datagram(STRING("10.1.2.3"), 9091, data, 5, buffer, sizeof buffer), 15);
    EXPECT_EQ(NET_BYTES(buffer, buffer + 15),
        (NET_BYTES { 0, 0, 0, 1, 10, 1, 2, 3, 0x23, 0x83, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5 }));

    // A host that is not a dotted address is sent as type 3 with a length byte, here 7, before its
    // letters; port 4000 is 0x0FA0.
    ASSERT_EQ(build_relay_datagram(STRING("example"), 4000, data, 1, buffer, sizeof buffer), 4 + 1 + 7 + 2 + 1);
    EXPECT_EQ(NET_BYTES(buffer, buffer + 15),
        (NET_BYTES { 0, 0, 0, 3, 7, 'e', 'x', 'a', 'm', 'p', 'l', 'e', 0x0F, 0xA0, 0xD1 }));

    // A name whose length does not fit its byte, or a buffer too small.
    EXPECT_EQ(build_relay_datagram(STRING(std::string(256, 'a').c_str()), 1, data, 5, buffer, sizeof buffer), 0);
    // One byte less than the 15 this datagram needs: it is refused whole, not cut.
    EXPECT_EQ(build_relay_datagram(STRING("10.1.2.3"), 9091, data, 5, buffer, 14), 0);
}

TEST(NETWORK, closing_a_datagram_port_removes_its_relays)
{
    NETWORK transport(4, 1, 2);
    transport.add_relay(9091, STRING("10.0.0.9"), 1080, NETWORK::NO_CONNECTION);
    transport.add_relay(9092, STRING("10.0.0.9"), 1080, NETWORK::NO_CONNECTION);
    transport.add_relay(9091, STRING("10.0.0.8"), 1080, NETWORK::NO_CONNECTION);
    // Both relays of port 9091 go although their hosts differ, and the one of port 9092 stays: 3 -
    // 2 = 1.
    transport.close_datagram_port(9091);
    EXPECT_EQ(transport.relay_count(), 1);
}

// [SECTION] Frames over a loopback connection

TEST(NETWORK, a_message_crosses_a_loopback_connection)
{
    LOOPBACK_NETWORK net;
    ASSERT_TRUE(net.is_ready());
    EXPECT_EQ(net.records[1].opened, (std::vector<uint16_t> { uint16_t(net.server_index) }));

    // The destination's machine number is the sender's own index for the connection, here the
    // client's, and 2 is the process to reach at the far end.
    NETWORK_ADDRESS to(2, uint16_t(net.client_index));
    to.add_id(four_char_code("root"));
    TQOS_MSG message(EXMT, NETWORK_ADDRESS(9, 65535), to);
    message.write_unsigned_long(41);
    MESSAGE_QUEUE local;
    // The destination names a connection, so the message leaves through the client and the local
    // queue must stay empty.
    ASSERT_TRUE(post_process_message(message, local, net.client));
    EXPECT_TRUE(local.is_empty());

    net.poll_server();
    ASSERT_EQ(net.server_queue.get_count(), 1);
    const TQOS_MSG& received = *net.server_queue.get_head();
    EXPECT_EQ(received.get_code(), EXMT);
    // The sender wrote machine 65535. The receiver replaces it with its own index for the
    // connection, so that an answer to the source goes back the same way.
    EXPECT_EQ(received.get_source().get_machine(), net.server_index); // the connection it came on
    EXPECT_EQ(received.get_source().get_process(), 9u);
    EXPECT_EQ(received.get_destination().id_at(0), four_char_code("root"));

    // Until now the message was only queued; draining hands it to process 2, whose record is
    // records[1].
    net.server_queue.drain();
    ASSERT_EQ(net.records[1].messages.size(), 1u);
    EXPECT_EQ(net.records[1].messages[0].first_word, 41u);
    EXPECT_EQ(net.records[1].messages[0].from_machine, net.server_index);
}

TEST(NETWORK, a_long_frame_is_sent_in_pieces_and_joined_again)
{
    LOOPBACK_NETWORK net;
    ASSERT_TRUE(net.is_ready());
    TQOS_MSG message(EXMT, NETWORK_ADDRESS(0, 65535), NETWORK_ADDRESS(2, uint16_t(net.client_index)));
    // 80000 words are 320000 bytes, more than six pieces. The multiplication wraps at 32 bits, but
    // the factor is odd, so no two words are equal and a swapped or lost piece shows in the
    // comparison.
    for (uint32_t i = 0; i < 80000; ++i)
        message.write_unsigned_long(i * 2654435761u);
    const int32_t sent = message.send_framed(net.client, uint16_t(net.client_index));
    // The answer counts the eight header bytes as well as the frame.
    ASSERT_EQ(sent, int32_t(8 + message.frame_length()));
    int32_t largest = 0;
    for (int32_t piece : net.client.pieces)
        largest = piece > largest ? piece : largest;
    EXPECT_EQ(largest, NETWORK::PIECE_BYTES);

    net.poll_server();
    ASSERT_EQ(net.server_queue.get_count(), 1);
    EXPECT_TRUE(net.server_queue.get_head()->has_same_bytes(message));
    EXPECT_TRUE(net.records[0].closed.empty());
}

TEST(NETWORK, a_truncated_frame_yields_nothing_and_its_connection_closes)
{
    struct CASE {
        const char* what;
        bool peer_closes;
    };
    const CASE cases[] = { { "the peer goes away", true }, { "the peer falls silent", false } };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        SCOPED_CLOCK clock;
        LOOPBACK_NETWORK net;
        ASSERT_TRUE(net.is_ready());
        TQOS_MSG message(EXMT, NETWORK_ADDRESS(0, 65535), NETWORK_ADDRESS(2, 0));
        message.write_unsigned_long(7);
        uint8_t frame[256];
        const int32_t length = message.pack_framed(net.server, frame, sizeof frame);
        // Makes sure that the three bytes held back below are part of a real frame and that the
        // length stays positive.
        ASSERT_GT(length, 20);
        net.send_raw(NET_BYTES(frame, frame + length - 3));

        // Nothing is expected to happen, so there is no condition to wait for; a fixed number of
        // polls gives a wrong delivery or an early close the chance to show.
        for (int32_t i = 0; i < 1000; ++i)
            net.server.poll_connections(net.server_queue);
        EXPECT_TRUE(net.server_queue.is_empty());
        EXPECT_TRUE(net.records[0].closed.empty()); // still waiting for the rest

        // Either event must end the wait for the last three bytes: the end of the stream, or more
        // than STALL_MILLISECONDS without any of them arriving.
        if (c.peer_closes)
            net.client.close_connection(net.client_index);
        else
            clock.advance(TCPIP::STALL_MILLISECONDS + 1);
        net.poll_server();
        EXPECT_TRUE(net.server_queue.is_empty());
        // Comparing the whole list shows that process 0 was told once, and the next line that
        // process 2 was told the same.
        EXPECT_EQ(net.records[0].closed, (std::vector<uint16_t> { uint16_t(net.server_index) }));
        EXPECT_EQ(net.records[1].closed, net.records[0].closed);
        EXPECT_FALSE(net.server.is_connected(net.server_index));
    }
}

TEST(NETWORK, a_bad_frame_closes_its_connection_and_nothing_else)
{
    TQOS_MSG good(EXMT, NETWORK_ADDRESS(0, 65535), NETWORK_ADDRESS(2, 0));
    good.write_unsigned_long(1);
    uint8_t bytes[256];
    // This transport opens nothing. It only gives pack_framed an identification word, the default
    // one, which the servers below accept.
    NETWORK word_source(1, 0, 0);
    const int32_t length = good.pack_framed(word_source, bytes, sizeof bytes);
    NET_BYTES frame(bytes, bytes + length);
    // The outer header is left valid, so this frame can be refused only by the check on the
    // lengths inside it.
    NET_BYTES bad_header_part = frame;
    bad_header_part[12] = 0xFF; // the header part claims more than the frame holds

    struct CASE {
        const char* what;
        NET_BYTES bytes;
    };
    // The first four cases are bare headers: the server must close on the eight bytes alone and
    // not wait for a body. Length 48 is valid, so only the word is wrong there. 43 is one less
    // than an empty message needs (8 + 28 + 8 = 44). 0xFFFFFFFF would wrap to 7 if the eight
    // header bytes were added to it in 32 bits.
    const CASE cases[] = {
        { "another program's word", frame_header(0x12345678, 48) },
        { "a frame longer than any message", frame_header(NETWORK::DEFAULT_IDENTIFICATION_WORD, 16u * 1024u * 1024u + 1) },
        { "a frame length of 4 GB", frame_header(NETWORK::DEFAULT_IDENTIFICATION_WORD, 0xFFFFFFFF) },
        { "a frame shorter than any message", frame_header(NETWORK::DEFAULT_IDENTIFICATION_WORD, 43) },
        { "lengths inside that do not add up", bad_header_part },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        LOOPBACK_NETWORK net;
        ASSERT_TRUE(net.is_ready());
        // A second, well-behaved peer on the same server.
        NETWORK other(2, 0, 0);
        // Connected after the first peer was accepted, so its index on the server is opened[1].
        const int32_t other_index = other.open_outgoing_connection(LOOPBACK, net.port);
        ASSERT_TRUE(poll_until([&] {
            net.server.poll_connections(net.server_queue);
            return net.records[0].opened.size() == 2;
        }));

        net.send_raw(c.bytes);
        net.poll_server();
        EXPECT_TRUE(net.server_queue.is_empty());
        EXPECT_EQ(net.records[0].closed, (std::vector<uint16_t> { uint16_t(net.server_index) }));
        EXPECT_FALSE(net.server.is_connected(net.server_index));
        EXPECT_FALSE(net.server.get_last_error().is_empty());

        // The other peer is untouched and still heard.
        ASSERT_TRUE(net.server.is_connected(net.records[0].opened[1]));
        ASSERT_EQ(other.send(uint16_t(other_index), frame.data(), int32_t(frame.size())), int32_t(frame.size()));
        // The queue was found empty above, so the first message to appear can only be the other
        // peer's.
        ASSERT_TRUE(poll_until([&] {
            other.flush_output();
            net.server.poll_connections(net.server_queue);
            return !net.server_queue.is_empty();
        }));
        EXPECT_EQ(net.server_queue.get_head()->get_source().get_machine(), net.records[0].opened[1]);
    }
}

// [SECTION] The buffer limit
//
// Every peer may announce a long frame and leave output unread; all of them
// together hold no more than the limit, and the one that would pass it is
// closed with the reason kept.

namespace {

// The loopback pair plus a second peer of the server.
struct TWO_PEERS {
    TWO_PEERS()
    {
        // The first peer is already accepted when this body runs, because net is a member and is
        // built before it. The second connection is therefore the second entry of opened.
        other_index = other.open_outgoing_connection(LOOPBACK, net.port);
        poll_until([&] {
            net.server.poll_connections(net.server_queue);
            return net.records[0].opened.size() == 2;
        });
        if (net.records[0].opened.size() == 2)
            other_on_server = net.records[0].opened[1];
    }
    // As with LOOPBACK_NETWORK, the constructor cannot stop the test, so this has to be checked
    // first.
    bool is_ready() const { return net.is_ready() && other_index >= 0 && other_on_server >= 0; }

    LOOPBACK_NETWORK net;
    NETWORK other { 2, 0, 0 };
    int32_t other_index = -1;
    int32_t other_on_server = -1;
};

bool mentions(const STRING& text, const char* words)
{
    return utf16_to_utf8(text.view()).find(words) != std::string::npos;
}

}

TEST(NETWORK, frames_under_way_share_the_buffer_limit)
{
    TWO_PEERS peers;
    ASSERT_TRUE(peers.is_ready());
    LOOPBACK_NETWORK& net = peers.net;
    // Room for one block of 64 KiB but not for two: 64 + 64 = 128 is over 100.
    net.server.set_buffer_limit(100u * 1024u);
    // Announces 1 MiB and brings ten bytes of it, so the frame stays under way. The announced size
    // alone is over the limit, yet only the first block is counted.
    const NET_BYTES start
        = joined({ frame_header(NETWORK::DEFAULT_IDENTIFICATION_WORD, 1024u * 1024u), NET_BYTES(10, 7) });

    // The first peer's frame is gathered in a block of 64 KiB ...
    net.send_raw(start);
    ASSERT_TRUE(poll_until([&] {
        net.client.flush_output();
        net.server.poll_connections(net.server_queue);
        return net.server.buffered_bytes() > 0;
    }));
    EXPECT_EQ(net.server.buffered_bytes(), 64u * 1024u);

    // ... and the second's would pass the limit: that peer alone is closed.
    ASSERT_EQ(peers.other.send(uint16_t(peers.other_index), start.data(), int32_t(start.size())),
        int32_t(start.size()));
    ASSERT_TRUE(poll_until([&] {
        peers.other.flush_output();
        net.server.poll_connections(net.server_queue);
        return !net.records[0].closed.empty();
    }));
    // The newcomer is closed, not the peer that already holds a block.
    EXPECT_EQ(net.records[0].closed, (std::vector<uint16_t> { uint16_t(peers.other_on_server) }));
    EXPECT_TRUE(mentions(net.server.get_last_error(), "buffers of all connections"))
        << utf16_to_utf8(net.server.get_last_error().view());
    EXPECT_TRUE(net.server.is_connected(net.server_index));
    // The refused block left nothing behind in the count.
    EXPECT_EQ(net.server.buffered_bytes(), 64u * 1024u);

    // A connection that closes gives its block back.
    net.server.disconnect(net.server_index);
    EXPECT_EQ(net.server.buffered_bytes(), 0u);
}

TEST(NETWORK, unsent_output_shares_the_buffer_limit)
{
    TWO_PEERS peers;
    ASSERT_TRUE(peers.is_ready());
    NETWORK& server = peers.net.server;
    const uint32_t limit = 1024u * 1024u;
    server.set_buffer_limit(limit);
    // Four of these make up the quarter of the limit, 256 KiB, that the first queue is to hold.
    const NET_BYTES piece(64u * 1024u, 0x5A);
    const uint16_t first = uint16_t(peers.net.server_index);
    const uint16_t second = uint16_t(peers.other_on_server);

    // Neither peer reads. Output to the first fills the system's socket
    // buffers, then waits in its queue until that holds a quarter of the
    // limit.
    for (int32_t i = 0; i < 1024 && server.queued_bytes(first) < limit / 4; ++i)
        ASSERT_EQ(server.send(first, piece.data(), int32_t(piece.size())), int32_t(piece.size()));
    // The loop above also ends after 1024 pieces, 64 MiB in all; this tells a filled queue from a
    // loop that ran out.
    ASSERT_GE(server.queued_bytes(first), limit / 4);

    // Output to the second is refused before the queues together pass the
    // limit.
    int32_t result = 0;
    // Stops at the first refusal. The test on queued_bytes ends the loop as well should no refusal
    // come, so the expectation below fails and the loop does not run on.
    for (int32_t i = 0; i < 1024 && result >= 0 && server.queued_bytes(second) <= limit; ++i)
        result = server.send(second, piece.data(), int32_t(piece.size()));
    // The refusal also closes the second connection, while the first keeps its queue and stays
    // open.
    EXPECT_EQ(result, -2);
    EXPECT_FALSE(server.is_connected(second));
    EXPECT_TRUE(server.is_connected(first));
    EXPECT_LE(server.buffered_bytes(), limit);
    EXPECT_TRUE(mentions(server.get_last_error(), "buffers of all connections"))
        << utf16_to_utf8(server.get_last_error().view());

    // Once the first peer reads, its drained queue gives its share back.
    NET_BYTES buffer(64u * 1024u);
    // Flushing moves bytes from the queue to the socket, and receiving at the client makes room
    // for more. Either one alone would stop as soon as the socket buffers were full or empty.
    EXPECT_TRUE(poll_until([&] {
        server.flush_output();
        peers.net.client.receive(peers.net.client_index, buffer.data(), int32_t(buffer.size()));
        return server.buffered_bytes() == 0;
    }));
    EXPECT_TRUE(server.is_connected(first));
}

TEST(NETWORK, the_buffer_limit_is_a_setting)
{
    struct CASE {
        const char* command_line;
        uint32_t limit;
    };
    // Zero and negative values do not mean "no limit" or "no buffers"; both give the default.
    const CASE cases[] = {
        { "", TCPIP::DEFAULT_BUFFER_LIMIT },
        { "-network_buffer_limit=5000", 5000 },
        { "-network_buffer_limit=0", TCPIP::DEFAULT_BUFFER_LIMIT },
        { "-network_buffer_limit=-3", TCPIP::DEFAULT_BUFFER_LIMIT },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.command_line);
        PRIVATE_DESKTOP desktop;
        parse_command_line(STRING(c.command_line), PROPERTY_VALUE_LIST());
        NETWORK transport(4, 1, 1);
        // A limit that no case expects, so a result equal to the default proves that
        // open_from_settings() set it and that it was not just left from construction.
        transport.set_buffer_limit(1);
        transport.open_from_settings();
        EXPECT_EQ(transport.get_buffer_limit(), c.limit);
    }
}

TEST(NETWORK, a_connection_reused_after_a_half_frame_starts_afresh)
{
    LOOPBACK_NETWORK net;
    ASSERT_TRUE(net.is_ready());
    // Promises 100 bytes and sends none, so the server is left in the middle of a frame.
    net.send_raw(frame_header(NETWORK::DEFAULT_IDENTIFICATION_WORD, 100));
    // The server has to read the header before the close, or there would be no half-read frame to
    // forget.
    for (int32_t i = 0; i < 1000; ++i)
        net.server.poll_connections(net.server_queue);
    net.client.close_connection(net.client_index);
    net.poll_server();
    ASSERT_EQ(net.records[0].closed.size(), 1u);

    // The next peer gets the same entry and its first frame is read whole.
    NETWORK next(2, 0, 0);
    const int32_t index = next.open_outgoing_connection(LOOPBACK, net.port);
    TQOS_MSG message(EXMT, NETWORK_ADDRESS(0, 65535), NETWORK_ADDRESS(2, 0));
    message.write_unsigned_long(5);
    ASSERT_GT(message.send_framed(next, uint16_t(index)), 0);
    // A second close ends the wait too: if the old state survived, the new peer's header would be
    // taken as part of the 100 missing bytes.
    ASSERT_TRUE(poll_until([&] {
        next.flush_output();
        net.server.poll_connections(net.server_queue);
        return !net.server_queue.is_empty() || net.records[0].closed.size() > 1;
    }));
    ASSERT_EQ(net.server_queue.get_count(), 1);
    // The same index as before shows that the entry really was used again, which is the case this
    // test is about.
    EXPECT_EQ(net.server_queue.get_head()->get_source().get_machine(), net.server_index);
}

TEST(NETWORK, disconnecting_tells_every_process_once_per_connection)
{
    LOOPBACK_NETWORK net;
    ASSERT_TRUE(net.is_ready());
    NETWORK other(2, 0, 0);
    other.open_outgoing_connection(LOOPBACK, net.port);
    ASSERT_TRUE(poll_until([&] {
        net.server.poll_connections(net.server_queue);
        return net.records[0].opened.size() == 2;
    }));
    // A process that disconnects everything when told of a close.
    int32_t nested_calls = 0;
    // Calls back into the transport while it is still reporting a close. A connection must count
    // as closed before the processes are told, or this call would report it again and again.
    struct DISCONNECTING_PROCESS : PROCESS {
        DISCONNECTING_PROCESS(NETWORK& network, int32_t& calls) : PROCESS(5), network(network), calls(calls) { }
        void connection_closed(uint16_t) override
        {
            ++calls;
            network.disconnect(TCPIP::ALL_CONNECTIONS);
        }
        NETWORK& network;
        int32_t& calls;
    } disconnecting(net.server, nested_calls);

    net.server.disconnect(TCPIP::ALL_CONNECTIONS);
    // The whole lists are compared, so their order matters too: the nested call may not report the
    // second connection to these processes ahead of the first.
    EXPECT_EQ(net.records[0].closed, net.records[0].opened);
    EXPECT_EQ(net.records[1].closed, net.records[0].opened);
    // Two connections make two calls, however deeply the second is nested in the first.
    EXPECT_EQ(nested_calls, 2);
    for (uint16_t index : net.records[0].opened)
        EXPECT_FALSE(net.server.is_connected(index));

    net.server.disconnect(0); // already closed: nobody is told again
    EXPECT_EQ(net.records[0].closed.size(), 2u);
}

TEST(NETWORK, nothing_is_opened_by_default)
{
    NETWORK transport(200, 1, 1);
    transport.open_from_settings();
    EXPECT_EQ(transport.get_outgoing_connection(), NETWORK::NO_CONNECTION);
    int32_t index = 0;
    uint16_t port = 0;
    // With no listening socket there is nothing to accept, and the call must answer false at once.
    EXPECT_FALSE(transport.accept_connection(index, port));
    for (int32_t i = 0; i < transport.get_connection_count(); ++i)
        ASSERT_FALSE(transport.is_connected(i));
    // One entry more than the 200 asked for in the first argument.
    EXPECT_EQ(transport.get_connection_count(), 201);
}

// [SECTION] Network games

namespace {

// A program hosting a game and one looking for games, each with its own
// datagram socket on loopback.
struct GAME_PEERS {
    GAME_PEERS()
    {
        // Port 0 again, so each side gets a free port of its own and runs side by side do not
        // clash.
        host_port = host_transport.open_datagram(0, STRING());
        seeker_port = seeker_transport.open_datagram(0, STRING());
        host = std::make_unique<NETWORK_GAMES>(host_transport, host_port);
        seeker = std::make_unique<NETWORK_GAMES>(seeker_transport, seeker_port);
        // Both sides need the same program name: a request from a differently named program goes
        // unanswered, as a later test shows.
        host->set_identity(STRING("Editor"), STRING("1.0"), 65535);
        seeker->set_identity(STRING("Editor"), STRING("1.0"), 65535);
    }
    // Ticks both sides until `done`.
    bool run_until(const std::function<bool()>& done)
    {
        // One tick of the host answers what the seeker asked, and one tick of the seeker takes in
        // the answer, so both have to run in each round.
        return poll_until([&] {
            host->tick();
            seeker->tick();
            return done();
        });
    }

    // The NETWORK_GAMES objects below work through these transports, so the transports are
    // declared first and destroyed last.
    NETWORK host_transport { 1, 0, 1 };
    NETWORK seeker_transport { 1, 0, 1 };
    uint16_t host_port = 0;
    uint16_t seeker_port = 0;
    std::unique_ptr<NETWORK_GAMES> host;
    std::unique_ptr<NETWORK_GAMES> seeker;
};

}

TEST(NETWORK_GAMES, a_hosted_game_is_found_pinged_and_forgotten_when_silent)
{
    // Starts well away from 0, so a new entry's ping time of 0 counts as long ago and it is pinged
    // at once.
    SCOPED_CLOCK clock(100000);
    GAME_PEERS peers;
    ASSERT_NE(peers.host_port, 0);
    // Without announcing, the host speaks only when asked, so the entry found below comes from the
    // request.
    peers.host->start_hosting(STRING("Cup night"), 7777, /*announce=*/false);
    peers.host->set_password(STRING("secret"));

    // Asked, the host announces itself.
    peers.seeker->send_request(peers.seeker_port, LOOPBACK, peers.host_port);
    ASSERT_TRUE(peers.run_until([&] { return peers.seeker->get_games().get_count() == 1; }));
    // This reference is read across many later ticks, so an entry has to be refreshed in place.
    // Once silence has removed the game it must not be read any more.
    const NETWORK_GAME& game = *peers.seeker->get_games().get(0);
    EXPECT_EQ(game.game_name.view(), u"Cup night");
    EXPECT_EQ(game.host_address.view(), u"127.0.0.1");
    EXPECT_EQ(game.game_port, 7777);
    EXPECT_EQ(game.host_datagram_port, peers.host_port);
    EXPECT_EQ(game.game_type, NETWORK_GAMES::HOSTED_GAME_TYPE);
    EXPECT_EQ(game.status, 1); // it asks for a password
    EXPECT_TRUE(peers.seeker->have_games_changed());

    // A second announcement refreshes the entry instead of adding one.
    peers.seeker->send_request(peers.seeker_port, LOOPBACK, peers.host_port);
    // The count is 1 already and should stay so; with no change to wait for, a fixed number of
    // rounds lets a duplicate show.
    for (int32_t i = 0; i < 200; ++i) {
        peers.host->tick();
        peers.seeker->tick();
    }
    EXPECT_EQ(peers.seeker->get_games().get_count(), 1);

    // The first tick pinged it (its ping time was 0); the host answers and
    // the latency is measured.
    ASSERT_TRUE(peers.run_until([&] { return (game.flags & NETWORK_GAME::LATENCY_MEASURED) != 0; }));
    // The clock was not advanced between ping and answer, yet the latency expected is 1 and not 0.
    EXPECT_EQ(game.latency, 1);

    // Answering pings keeps it listed; silence beyond 15 s removes a
    // hosted game.
    for (int32_t step = 0; step < 4; ++step) {
        clock.advance(NETWORK_GAMES::PING_INTERVAL + 1);
        // Taken before the ticks, so the wait ends only when a new ping has gone out; last_heard
        // equal to the present tick shows that the host answered in this step and not in an
        // earlier one.
        const uint32_t pinged = game.ping_number;
        ASSERT_TRUE(peers.run_until([&] { return game.ping_number != pinged && game.last_heard == get_tick_count(); }));
    }
    EXPECT_EQ(peers.seeker->get_games().get_count(), 1);

    peers.host_transport.close_datagram(0); // the host goes quiet
    clock.advance(NETWORK_GAMES::SILENCE_LIMIT + 1);
    // The flag is still set from finding the game. Cleared here, it can be set again only by the
    // removal.
    peers.seeker->clear_games_changed();
    peers.seeker->tick();
    EXPECT_EQ(peers.seeker->get_games().get_count(), 0);
    EXPECT_TRUE(peers.seeker->have_games_changed());
}

TEST(NETWORK_GAMES, datagrams_of_other_programs_are_ignored)
{
    SCOPED_CLOCK clock;
    GAME_PEERS peers;
    peers.host->start_hosting(STRING("Cup night"), 7777, /*announce=*/false);
    peers.seeker->set_identity(STRING("Another program"), STRING("1.0"), 65535);
    peers.seeker->send_request(peers.seeker_port, LOOPBACK, peers.host_port);
    for (int32_t i = 0; i < 500; ++i) {
        peers.host->tick();
        peers.seeker->tick();
    }
    EXPECT_EQ(peers.seeker->get_games().get_count(), 0);

    // Hand-made datagrams: the wrong tag, a ping reply for no ping, a cut
    // announcement.
    NETWORK_GAMES& seeker = *peers.seeker;
    // With the matching name back in place, the datagrams below are not turned away for their
    // identity but have to fail on their own contents.
    seeker.set_identity(STRING("Editor"), STRING("1.0"), 65535);
    TQOS_MSG rest;
    // An announcement goes on with a name, a 16-bit number and two more bytes, as the next test
    // writes them; this one ends after its first byte.
    rest.write_byte(2);
    uint8_t buffer[NETWORK_GAMES::MOST_DATAGRAM_BYTES];
    const int32_t cut = seeker.build_datagram(NETWORK_GAMES::ANNOUNCEMENT, rest, buffer, sizeof buffer);
    ASSERT_GT(cut, 0);
    seeker.handle_datagram(buffer, cut, LOOPBACK, 1234, peers.seeker_port);
    TQOS_MSG reply;
    // Number 0 with no ping under way and no game listed: the reply must not create an entry.
    reply.write_unsigned_long(0);
    const int32_t ping_reply = seeker.build_datagram(NETWORK_GAMES::PING_REPLY, reply, buffer, sizeof buffer);
    seeker.handle_datagram(buffer, ping_reply, LOOPBACK, 1234, peers.seeker_port);
    // Seven bytes, one short of the frame header itself, so there is not even a whole length to
    // read.
    seeker.handle_datagram(buffer, 7, LOOPBACK, 1234, peers.seeker_port);
    EXPECT_EQ(seeker.get_games().get_count(), 0);
    EXPECT_FALSE(seeker.have_games_changed());
}

TEST(NETWORK_GAMES, the_game_list_has_a_limit)
{
    SCOPED_CLOCK clock;
    NETWORK transport(1, 0, 1);
    NETWORK_GAMES games(transport, 0);
    games.set_identity(STRING("Editor"), STRING("1.0"), 65535);
    uint8_t buffer[NETWORK_GAMES::MOST_DATAGRAM_BYTES];
    // Each round has a name and a number of its own, so it stands for a new game and does not
    // refresh an earlier one. The last ten must leave the count at the limit.
    for (int32_t i = 0; i < NETWORK_GAMES::MOST_GAMES + 10; ++i) {
        TQOS_MSG rest;
        rest.write_byte(2);
        STRING name;
        name.format("game %d", i);
        ASSERT_TRUE(name.write(rest));
        rest.write_unsigned_short(uint16_t(i));
        rest.write_byte(1);
        rest.write_byte(0);
        const int32_t length = games.build_datagram(NETWORK_GAMES::ANNOUNCEMENT, rest, buffer, sizeof buffer);
        ASSERT_GT(length, 0);
        games.handle_datagram(buffer, length, LOOPBACK, 9091, 0);
    }
    EXPECT_EQ(games.get_games().get_count(), NETWORK_GAMES::MOST_GAMES);
}

TEST(NETWORK_GAMES, a_datagram_is_a_framed_message_of_process_zero)
{
    NETWORK transport(1, 0, 1);
    // Not the default word, so the test sees that the transport's own setting goes into the
    // datagram and is needed to unpack it.
    transport.set_identification_word(0x01020304);
    NETWORK_GAMES games(transport, 0);
    games.set_identity(STRING("Ed"), STRING("1"), 7);
    TQOS_MSG rest;
    rest.write_unsigned_long(0x0A0B0C0D);
    uint8_t buffer[NETWORK_GAMES::MOST_DATAGRAM_BYTES];
    const int32_t length = games.build_datagram(NETWORK_GAMES::PING, rest, buffer, sizeof buffer);

    // Body: tag (4 + 19 x 2 + 2), "Ed" (4 + 4 + 2), "1" (4 + 2 + 2), word,
    // network version, kind, ping number.
    const uint32_t body_length = 44 + 10 + 8 + 4 + 2 + 1 + 4;
    // The body is 73 bytes and the datagram 8 + 8 + 28 + 8 + 73 = 125, the first eight being the
    // frame header.
    ASSERT_EQ(length, int32_t(8 + 8 + 28 + 8 + body_length));
    TQOS_MSG datagram;
    ASSERT_TRUE(datagram.unpack_datagram(0x01020304, buffer, uint32_t(length)));
    EXPECT_EQ(datagram.get_code(), four_char_code("NULL"));
    EXPECT_EQ(datagram.get_source().get_process(), 0u);
    EXPECT_EQ(datagram.get_destination().get_machine(), 65535);
    const NET_BYTES body = bytes_of(datagram);
    ASSERT_EQ(body.size(), body_length);
    // The body is little-endian, unlike the frame header: the tag's length of 19 comes first, then
    // its letters in two bytes each, low byte first.
    EXPECT_EQ(NET_BYTES(body.begin(), body.begin() + 6), joined({ le32(19), { 'V', 0 } }));
    // The last eleven bytes are the word (4), the network version (2), the kind (1) and the ping
    // number (4).
    EXPECT_EQ(NET_BYTES(body.end() - 11, body.end()),
        joined({ le32(0x01020304), le16(7), { NETWORK_GAMES::PING }, le32(0x0A0B0C0D) }));

    // A name too long for 500 bytes is not sent at all.
    TQOS_MSG long_rest;
    // The fixed part of the body is 73 - 4 = 69 bytes, so this would make 52 + 69 + 480 = 601,
    // well over 500. The answer is 0 and not a shortened datagram.
    const NET_BYTES filler(480, 1);
    long_rest.write(filler.data(), int32_t(filler.size()));
    EXPECT_EQ(games.build_datagram(NETWORK_GAMES::PING, long_rest, buffer, sizeof buffer), 0);
}
