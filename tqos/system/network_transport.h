#pragma once
#include "tqos/containers/owning_array.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/system/socket.h"
#include "tqos/text/string.h"

#include <cstdint>

class MESSAGE_QUEUE;
class TQOS_MSG;
struct PENDING_FRAME;

// A datagram group whose datagrams also go through a SOCKS 5 relay. While
// it has a transport and a connection, destroying it closes the group's
// datagram port and the connection to the relay.
struct SOCKS_UDP_INFO {
    SOCKS_UDP_INFO() = default;
    SOCKS_UDP_INFO(const SOCKS_UDP_INFO&) = delete;
    SOCKS_UDP_INFO& operator=(const SOCKS_UDP_INFO&) = delete;
    ~SOCKS_UDP_INFO();

    uint16_t group_port = 0;
    uint16_t relay_port = 0;
    STRING relay_host;
    uint16_t connection = 65535;
    TCPIP* transport = nullptr;
};

class SOCKS_UDP_INFO_LIST : public DEL_ARRAY<SOCKS_UDP_INFO*, int32_t> {
public:
    ~SOCKS_UDP_INFO_LIST() override;
};

// NETWORK: the kernel's network transport. The socket layer, plus what
// travels over it: framed process messages on TCP connections (sent in
// pieces of at most PIECE_BYTES, gathered again frame by frame on the
// receiving side) and datagrams, optionally also through a SOCKS 5 relay.
//
// Received frames are checked before anything is built from them: the
// identification word, a frame length between the shortest frame and
// MESSAGE::MOST_FRAME_BYTES, and every length inside the frame. A bad frame
// closes its connection and nothing else; the reason is kept in
// get_last_error() rather than shown, since a peer must not be able to
// raise boxes or end the program. A frame's bytes are gathered in chunks,
// so a peer announcing a long frame costs only the bytes it really sends,
// and the block they are gathered in counts against the socket layer's
// buffer limit: a frame that would pass it closes its connection.
class NETWORK : public TCPIP {
public:
    static constexpr int32_t PIECE_BYTES = 51200;
    // The word every peer of this system puts in front of its frames, until
    // the application sets its own.
    static constexpr uint32_t DEFAULT_IDENTIFICATION_WORD = four_char_code("TQnw");
    static constexpr uint16_t NO_CONNECTION = 65535;
    // The longest datagram UDP carries.
    static constexpr int32_t MOST_DATAGRAM_BYTES = 65507;
    // Header part with the shortest message header, and an empty body part.
    static constexpr uint32_t SHORTEST_FRAME = 8 + 28 + 8;

    enum class FRAME_RESULT {
        NOTHING,   // no whole frame yet
        MESSAGE,   // a message was built
        BAD_FRAME, // the frame was refused and the connection closed
        CLOSED,    // the connection failed, closed or stalled, and is closed
    };

    // The socket layer gets `connections + datagram_groups` entries: the
    // kernel builds NETWORK(200, 1, 1), 201 entries.
    NETWORK(uint16_t connections, uint16_t listening_groups, uint16_t datagram_groups);
    ~NETWORK() override;

    uint32_t identification_word() const { return identification; }
    void set_identification_word(uint32_t word) { identification = word; }

    // [SECTION] Framed messages
    //
    // Sends in pieces of at most PIECE_BYTES: the length when every piece
    // went (or is queued), -1 with no bytes, 0 for length 0, or the first
    // negative result (-2: the connection failed and is closed).
    int32_t send(uint16_t connection, const uint8_t* bytes, int32_t length);

    // Reads from one connection towards its next frame. MESSAGE hands over
    // a new message (the caller owns it) whose sender machine is the
    // connection.
    FRAME_RESULT receive_frame(uint16_t connection, TQOS_MSG*& message);

    // One tick's work on the connections: accepts a waiting connection and
    // tells every process (connection_opened), passes queued output on,
    // and reads frames from every connection; each message that came is
    // appended to `network_queue` (which owns it), and every connection
    // that closed or sent a bad frame is closed and reported to every
    // process (connection_closed). Answers the number of messages queued.
    int32_t poll_connections(MESSAGE_QUEUE& network_queue);

    // Tells every process that the connection closed, then closes it;
    // ALL_CONNECTIONS does so for every open connection. A call made from
    // inside a connection_closed handler does nothing, so a process that
    // disconnects when told of a close cannot recurse.
    void disconnect(int32_t machine);

    // Starts a connection of our own to a host (dotted quad or name) and
    // keeps it as the outgoing connection: its index, or -1.
    int32_t open_outgoing_connection(const STRING& host, uint16_t port);
    uint16_t get_outgoing_connection() const { return outgoing_connection; }

    // Takes the buffer limit from the network settings, then opens what
    // they ask for: a listening socket, the datagram group of the network
    // games, an outgoing connection. With the default settings it opens
    // nothing. The datagram group is opened on `datagram_port`, or on the
    // setting's port when none is given.
    void open_from_settings();
    void open_from_settings(uint16_t datagram_port);

    // [SECTION] Datagrams
    //
    // Deletes the relay registrations of the port, then closes its groups.
    void close_datagram_port(uint16_t port);
    // Through the relay of the group port when one is registered, and
    // always directly as well. A host name is resolved first; a name that
    // does not resolve sends nothing (only an empty text means broadcast).
    void send_datagram(uint16_t group_port, const uint8_t* bytes, int32_t length, const STRING& address_text,
        uint16_t port);
    void add_relay(uint16_t group_port, const STRING& relay_host, uint16_t relay_port, uint16_t connection);
    int32_t relay_count() const { return relays.get_count(); }

protected:
    // Sends one piece through the socket layer.
    virtual int32_t send_piece(uint16_t connection, const uint8_t* bytes, int32_t length);
    void connection_entry_freed(int32_t index) override;

private:
    FRAME_RESULT refuse_frame(uint16_t connection, const char* reason);
    void forget_frame(int32_t connection);
    void release_frame(PENDING_FRAME& frame);

    SOCKS_UDP_INFO_LIST relays;
    PENDING_FRAME* pending = nullptr;
    uint16_t pending_count = 0;
    uint32_t identification = DEFAULT_IDENTIFICATION_WORD;
    uint16_t outgoing_connection = NO_CONNECTION;
    bool disconnecting = false;
};

// The SOCKS 5 UDP request that carries a datagram through a relay:
//   reserved      2 bytes  0, 0
//   fragment      1 byte   0
//   address type  1 byte   1 for a dotted quad, 3 for a name
//   address       4 bytes, or the name's length and its bytes
//   port          2 bytes  high byte first
//   data          length bytes
// Answers the request's length, or 0 when it does not fit `size` or the
// name is longer than 255 characters or not plain ASCII.
int32_t build_relay_datagram(const STRING& address_text, uint16_t port, const uint8_t* bytes, int32_t length,
    uint8_t* buffer, int32_t size);

// Tells every process, from id 0 up, that a network connection was opened.
void notify_connection_opened(uint16_t connection);
