#pragma once
#include "tqos/platform/sockets.h"
#include "tqos/text/forward.h"

#include <cstdint>

struct TCPIP_TABLES;

// TCPIP: the socket layer under the network transport. A table of TCP
// connections addressed by a small index, groups of listening sockets and
// groups of datagram sockets, each group named by its port. IPv4 only;
// addresses appear in text as dotted quads.
//
// Nothing here ever waits. Every socket is non-blocking and is polled from
// the kernel's tick:
// - send queues what the socket does not take at once, and flush_output
//   (called every tick) passes it on; a peer that stops reading until the
//   queue passes MOST_QUEUED_BYTES is closed.
// - the buffers of all connections together (unsent output, and what a
//   class built on this one gathers for a connection) hold at most the
//   buffer limit; the connection whose buffer would pass it is closed, with
//   the reason kept in get_last_error(). Many peers together cannot drive
//   the program out of memory.
// - receive_all gathers a block over as many ticks as it takes, and closes
//   a connection that leaves a block unfinished for STALL_MILLISECONDS.
//
// Results: a count of bytes, 0 for "nothing now", -1 for a bad request
// (index, free entry, no buffer), -2 for a connection that failed and is
// now closed.
//
// No socket exists until a caller opens one (open_listening, open_datagram,
// connect); the program opens none unless a setting asks for it.
class TCPIP {
public:
    // A peer that sends nothing more for this long in the middle of a block
    // is treated as gone.
    static constexpr uint32_t STALL_MILLISECONDS = 10000;
    // Unsent bytes a connection may hold before its peer is given up.
    static constexpr uint32_t MOST_QUEUED_BYTES = 32u * 1024u * 1024u;
    // The bytes all connections together may hold in buffers, unless the
    // setting "network_buffer_limit" says otherwise: one peer's longest
    // frame and its full output queue fit, a crowd of them does not.
    static constexpr uint32_t DEFAULT_BUFFER_LIMIT = 64u * 1024u * 1024u;
    // Closes every connection.
    static constexpr int32_t ALL_CONNECTIONS = 65535;

    TCPIP(uint16_t connections, uint16_t listening_groups, uint16_t datagram_groups, uint16_t buffer_size);
    TCPIP(const TCPIP&) = delete;
    TCPIP& operator=(const TCPIP&) = delete;
    // Closes every connection and group.
    virtual ~TCPIP();

    uint16_t get_connection_count() const;

    // The buffer limit (at least 1 byte) and the bytes held against it now
    // over all connections.
    void set_buffer_limit(uint32_t bytes);
    uint32_t get_buffer_limit() const;
    uint64_t buffered_bytes() const;
    // Why a connection was last refused or closed by this side; empty when
    // none was. Kept rather than shown: a peer must not be able to raise
    // boxes or end the program.
    const STRING& get_last_error() const;

    // [SECTION] Opening sockets
    //
    // Listening and datagram sockets join the group of their port (an
    // empty group is taken for a new port). A port of 0 binds a free port;
    // the answer is the port bound, 0 on failure. `bind_address` is a
    // dotted quad; an empty text means the loopback address.
    uint16_t open_listening(uint16_t port, const STRING& bind_address);
    uint16_t open_datagram(uint16_t port, const STRING& bind_address);
    // Starts a connection to a dotted-quad address; the index of its entry
    // (the lowest free one), or -1. Bytes sent before it is established
    // wait in its queue.
    int32_t connect(const STRING& address, uint16_t port);

    // [SECTION] Connections
    //
    // Accepts at most one waiting connection from the listening groups into
    // the lowest free entry among the first (connections - 1); when none is
    // free the new socket is closed and polling goes on. True with the
    // entry's index and the group's port; false (index -1, port 0) when
    // nothing was accepted.
    bool accept_connection(int32_t& index, uint16_t& port);
    bool is_connected(int32_t index) const;
    // ALL_CONNECTIONS closes every connection. Unsent bytes are dropped.
    void close_connection(int32_t index);
    void close_listening(uint16_t port); // every group for port 0
    void close_datagram(uint16_t port);  // every group for port 0
    // "%d.%d.%d.%d" of the peer; empty for an index out of range or free.
    STRING peer_address_text(int32_t index) const;

    // Sends every byte or queues what the socket does not take now: the
    // length, -1 or -2.
    int32_t send(int32_t index, const uint8_t* bytes, int32_t length);
    // One receive: the bytes that came, 0 when none are waiting, -1 or -2
    // (an error or the peer closing closes the entry).
    int32_t receive(int32_t index, uint8_t* buffer, int32_t length);
    // Gathers a block of `length` bytes into `buffer` over several calls,
    // which must pass the same buffer and length until the block is done:
    // answers `length` once every byte is in, 0 while bytes are missing, -1
    // for a bad request, -2 when the connection failed, closed or stalled
    // (it is closed then). The gathered count is kept in the entry.
    int32_t receive_all(int32_t index, uint8_t* buffer, int32_t length);
    // Bytes gathered so far towards the block under way.
    uint32_t receive_offset(int32_t index) const;
    // Passes queued bytes on as far as the sockets take them; answers the
    // number of connections that failed (and were closed) meanwhile, whose
    // indices `on_failure` is told when given.
    int32_t flush_output(void (*on_failure)(int32_t index, void* context) = nullptr, void* context = nullptr);
    uint32_t queued_bytes(int32_t index) const;

    // [SECTION] Datagrams
    //
    // The first datagram waiting on any datagram group: its length, the
    // sender's address and port and the group's port; 0 when none. A
    // datagram longer than `length` is dropped whole, never cut.
    int32_t receive_datagram(uint8_t* buffer, int32_t length, STRING& address_text, uint16_t& port,
        uint16_t& group_port);
    // From every socket of every group with that port, to a dotted quad
    // (an empty text: the broadcast address 255.255.255.255). Host names
    // are resolved by the caller.
    void send_datagram(uint16_t group_port, const uint8_t* bytes, int32_t length, const STRING& address_text,
        uint16_t port);

protected:
    // Called whenever an entry is freed, whoever closed it, so a class
    // built on this one can drop what it kept for the connection.
    virtual void connection_entry_freed(int32_t index);
    // Buffer bytes a class built on this one holds for a connection,
    // counted against the limit: false, and nothing taken, when they would
    // pass it. What is taken is given back when it is freed.
    [[nodiscard]] bool take_buffer_bytes(uint32_t n);
    void give_back_buffer_bytes(uint32_t n);
    // Keeps the reason a connection is being closed, naming it and its
    // peer; called before the close, while the peer is still known.
    void record_close_reason(int32_t index, const char* reason);

private:
    TCPIP_TABLES* tables = nullptr;
};

// Always true here: the POSIX sockets need no start-up. Kept so callers
// written for a socket library that must be started keep working.
bool network_startup();

// The first IPv4 address of a host name as a dotted quad; empty when the
// look-up fails. A dotted quad answers itself without a look-up. A name
// that is not a dotted quad goes to the system's resolver, which may wait
// on the network: it is only used for host names a setting gave.
void resolve_host_address(const STRING& host_name, STRING& address_text);

// The four numbers of a strict dotted quad (each 0 to 255, nothing else in
// the text), first number first. False for anything else.
bool parse_dotted_quad(const STRING& text, uint8_t address[4]);
// The same as one word in network order (the first number in the first
// byte in memory); 0 when the text is not a dotted quad.
uint32_t parse_dotted_quad(const STRING& text);
STRING dotted_quad_text(const uint8_t address[4]);
