/*
 * Moves whole process messages over the socket layer's byte streams and sends datagrams, both
 * directly and through a registered relay. Each call of poll_connections accepts, flushes output
 * and then lets receive_frame advance every open connection's PENDING_FRAME; a completed frame is
 * unpacked and queued. Frames under way are indexed by connection number, so a slot must be
 * emptied when its entry is freed or reused, or one peer's leftover bytes would begin the next
 * peer's frame. Their blocks are charged to the shared buffer limit, so they are freed through
 * release_frame, which returns the charge.
 */
#include "tqos/system/network_transport.h"

#include "tqos/platform/clock.h"
#include "tqos/system/memory.h"
#include "tqos/system/message_queue.h"
#include "tqos/system/network_settings.h"
#include "tqos/system/process.h"
#include "tqos/system/process_message.h"

#include <cstring>

// A frame under way on one connection: its header, then its bytes,
// gathered in chunks into a block that grows with what has arrived.
struct PENDING_FRAME {
    uint8_t header[MESSAGE::FRAME_HEADER_BYTES] = {};
    bool has_header = false;
    uint8_t* bytes = nullptr;
    uint32_t length = 0;
    // Counts finished chunks only; it does not move while a chunk is still partly read.
    uint32_t received = 0;
    // Size of the block and also the amount charged to the buffer limit, so the two must change
    // together.
    uint32_t capacity = 0;
    // Tick count of the last finished chunk. It is compared by unsigned subtraction, which
    // survives the counter's wrap: set at 0xFFFFFFFB and read at 5, it gives 10.
    uint32_t last_progress = 0;

    // Leaves the slot ready for a new header, but does not return the buffer charge;
    // NETWORK::release_frame does that first.
    void release()
    {
        release_memory(bytes);
        *this = PENDING_FRAME();
    }
};

// The most a frame's block grows by before those bytes have come.
static constexpr uint32_t FRAME_CHUNK_BYTES = 64u * 1024u;

// [SECTION] Relays

SOCKS_UDP_INFO::~SOCKS_UDP_INFO()
{
    // A relay added with NO_CONNECTION skips both closes, so its group port is left to
    // close_datagram_port.
    if (!transport || connection == NETWORK::NO_CONNECTION)
        return;
    transport->close_datagram(group_port);
    transport->close_connection(connection);
}

SOCKS_UDP_INFO_LIST::~SOCKS_UDP_INFO_LIST() = default;

int32_t build_relay_datagram(const STRING& address_text, uint16_t port, const uint8_t* bytes, int32_t length,
    uint8_t* buffer, int32_t size)
{
    if (!bytes || length < 1 || !buffer || size < 1)
        return 0;
    uint8_t address[4] = {};
    const bool is_quad = parse_dotted_quad(address_text, address);
    const int32_t name_length = address_text.get_length();
    if (!is_quad && name_length > 255)
        return 0; // its length would not fit its one byte
    // Computed in 64 bits so that a huge length cannot overflow past the size check. With 100 data
    // bytes, a dotted quad needs 4 + 4 + 2 + 100 = 110, and an 11-character name 4 + 12 + 2 + 100
    // = 118.
    const int64_t total = 4 + (is_quad ? 4 : 1 + int64_t(name_length)) + 2 + int64_t(length);
    if (total > size)
        return 0;
    int32_t at = 0;
    buffer[at++] = 0;
    buffer[at++] = 0;
    buffer[at++] = 0;
    buffer[at++] = is_quad ? 1 : 3;
    if (is_quad) {
        memcpy(buffer + at, address, 4);
        at += 4;
    } else {
        buffer[at++] = uint8_t(name_length);
        for (int32_t i = 0; i < name_length; ++i) {
            const char16_t unit = address_text.char_at(i);
            // The buffer is partly written by now, so a caller must go by the returned length
            // alone.
            if (unit >= 0x80)
                return 0; // host names are ASCII
            buffer[at++] = uint8_t(unit);
        }
    }
    // Port 9091 is 0x2383 and goes out as 0x23, 0x83.
    buffer[at++] = uint8_t(port >> 8);
    buffer[at++] = uint8_t(port);
    memcpy(buffer + at, bytes, size_t(length));
    return at + length;
}

// [SECTION] NETWORK

// Indices name machines in addresses, where 65534 and 65535 are taken.
static uint16_t entry_count(uint16_t connections, uint16_t datagram_groups)
{
    // Added as 32-bit values because 65535 + 1 would wrap to 0 in 16 bits. The cap of 65534
    // entries makes 65533 the highest index.
    const int32_t total = int32_t(connections) + int32_t(datagram_groups);
    return uint16_t(total < 65534 ? total : 65534);
}

NETWORK::NETWORK(uint16_t connections, uint16_t listening_groups, uint16_t datagram_groups) :
    TCPIP(entry_count(connections, datagram_groups), listening_groups, datagram_groups, 2048)
{
    // Sized from the entries the socket layer reports, so that each connection index has a slot in
    // pending.
    pending_count = get_connection_count();
    if (pending_count > 0)
        pending = new PENDING_FRAME[pending_count];
}

NETWORK::~NETWORK()
{
    if (outgoing_connection != NO_CONNECTION) {
        close_connection(outgoing_connection);
        outgoing_connection = NO_CONNECTION;
    }
    // Relay destructors call back into this object and can reach connection_entry_freed, so they
    // must run before pending is deleted.
    relays.clear(/*delete_elements=*/true, /*free_memory=*/true);
    // Closed here, while this class can still drop its frames: the socket
    // layer's own destructor no longer reaches connection_entry_freed.
    close_connection(ALL_CONNECTIONS);
    for (uint16_t i = 0; i < pending_count; ++i)
        release_frame(pending[i]);
    delete[] pending;
}

// Keeps the state held here in step with the socket layer: the freed index may later name another
// peer.
void NETWORK::connection_entry_freed(int32_t index)
{
    forget_frame(index);
    if (index == outgoing_connection)
        outgoing_connection = NO_CONNECTION;
}

void NETWORK::forget_frame(int32_t connection)
{
    if (pending && connection >= 0 && connection < pending_count)
        release_frame(pending[connection]);
}

void NETWORK::release_frame(PENDING_FRAME& frame)
{
    // Must come before release, which resets capacity to 0 and would lose the amount to return.
    give_back_buffer_bytes(frame.capacity);
    frame.release();
}

int32_t NETWORK::send_piece(uint16_t connection, const uint8_t* bytes, int32_t length)
{
    // The qualifier matters: a plain send would call NETWORK::send, which calls send_piece again
    // without end.
    return TCPIP::send(connection, bytes, length);
}

int32_t NETWORK::send(uint16_t connection, const uint8_t* bytes, int32_t length)
{
    if (!bytes)
        return -1;
    if (length <= 0)
        return 0;
    // For example, 120000 bytes go as 51200, 51200 and 17600. Any result that is not negative
    // counts as the whole piece, so an override of send_piece must take all of it or fail. After a
    // failure, earlier pieces have already been handed over.
    for (int32_t sent = 0; sent < length;) {
        const int32_t piece = length - sent < PIECE_BYTES ? length - sent : PIECE_BYTES;
        const int32_t result = send_piece(connection, bytes + sent, piece);
        if (result < 0)
            return result;
        sent += piece;
    }
    return length;
}

NETWORK::FRAME_RESULT NETWORK::refuse_frame(uint16_t connection, const char* reason)
{
    record_close_reason(connection, reason);
    close_connection(connection);
    return FRAME_RESULT::BAD_FRAME;
}

// Resumes where the previous call stopped, first on the header and then on the chunks, and yields
// at most one message per call.
NETWORK::FRAME_RESULT NETWORK::receive_frame(uint16_t connection, TQOS_MSG*& message)
{
    message = nullptr;
    if (!is_connected(connection) || connection >= pending_count)
        return FRAME_RESULT::NOTHING;
    PENDING_FRAME& frame = pending[connection];
    const uint32_t now = get_tick_count();

    if (!frame.has_header) {
        const int32_t result = receive_all(connection, frame.header, int32_t(sizeof frame.header));
        if (result == -2)
            return FRAME_RESULT::CLOSED;
        if (result != int32_t(sizeof frame.header))
            return FRAME_RESULT::NOTHING;
        const uint32_t word = load_big_endian(frame.header);
        const uint32_t length = load_big_endian(frame.header + 4);
        if (word != identification)
            return refuse_frame(connection, "not a peer of this program (wrong identification word)");
        // The length counts the bytes after the header and is checked before any block is
        // allocated; 43 is refused, 44 is the least accepted.
        if (length < SHORTEST_FRAME || length > MESSAGE::MOST_FRAME_BYTES)
            return refuse_frame(connection, "frame length out of range");
        frame.has_header = true;
        frame.length = length;
        frame.last_progress = now;
    }

    // A frame of 200000 bytes grows its block to 65536, 131072 and then 200000 (262144 cut to the
    // length), and is read as three chunks of 65536 and one of 3392. Doubling always makes room
    // for the next chunk, since a block that has to grow again holds at least one full chunk.
    while (frame.received < frame.length) {
        const uint32_t left = frame.length - frame.received;
        const uint32_t chunk = left < FRAME_CHUNK_BYTES ? left : FRAME_CHUNK_BYTES;
        if (frame.received + chunk > frame.capacity) {
            uint32_t next = frame.capacity < FRAME_CHUNK_BYTES ? FRAME_CHUNK_BYTES : frame.capacity * 2;
            if (next > frame.length)
                next = frame.length;
            // Charged before the block grows, so a refusal leaves capacity equal to what was
            // really taken.
            if (!take_buffer_bytes(next - frame.capacity))
                return refuse_frame(connection, "the buffers of all connections are full (incoming frame)");
            frame.bytes = static_cast<uint8_t*>(realloc_with_retry(frame.bytes, next));
            frame.capacity = next;
        }
        const int32_t result = receive_all(connection, frame.bytes + frame.received, int32_t(chunk));
        if (result == -2)
            return FRAME_RESULT::CLOSED;
        // The chunk is incomplete. Since received stays put, the next call asks for the same chunk
        // at the same address.
        if (result != int32_t(chunk))
            break;
        frame.received += chunk;
        frame.last_progress = now;
    }
    if (frame.received < frame.length) {
        // Within a chunk the socket layer watches for a stalled peer;
        // between chunks nothing is under way there, so it is watched here.
        if (receive_offset(connection) == 0 && now - frame.last_progress > STALL_MILLISECONDS) {
            close_connection(connection);
            return FRAME_RESULT::CLOSED;
        }
        return FRAME_RESULT::NOTHING;
    }

    auto* received = new TQOS_MSG;
    // The block is released right afterwards whether or not this succeeds, so the message must not
    // keep pointers into it.
    const bool built = received->unpack_frame(frame.bytes, frame.length);
    release_frame(frame);
    if (!built) {
        delete received;
        return refuse_frame(connection, "malformed frame");
    }
    // Set after unpacking, so the sender's machine is the connection the frame came in on,
    // whatever unpacking left there.
    received->get_source().set_machine(connection);
    message = received;
    return FRAME_RESULT::MESSAGE;
}

static void tell_processes_closed(int32_t index, void* context)
{
    (void)context;
    notify_connection_closed(uint16_t(index));
}

int32_t NETWORK::poll_connections(MESSAGE_QUEUE& network_queue)
{
    int32_t accepted = -1;
    uint16_t port = 0;
    if (accept_connection(accepted, port)) {
        // Done before any process hears of the connection, so its first frame starts from an empty
        // slot.
        forget_frame(accepted);
        notify_connection_opened(uint16_t(accepted));
    }
    flush_output(tell_processes_closed, nullptr);
    int32_t queued = 0;
    for (int32_t c = 0; c < get_connection_count(); ++c) {
        if (!is_connected(c))
            continue;
        TQOS_MSG* message = nullptr;
        // Called once per connection, so a peer with several frames waiting gets one queued per
        // call and cannot hold up the others.
        switch (receive_frame(uint16_t(c), message)) {
        case FRAME_RESULT::NOTHING:
            break;
        case FRAME_RESULT::MESSAGE:
            network_queue.queue_message(message, /*copy=*/false);
            ++queued;
            break;
        case FRAME_RESULT::BAD_FRAME:
        case FRAME_RESULT::CLOSED:
            // receive_frame has already closed the connection, so only the report remains.
            notify_connection_closed(uint16_t(c));
            break;
        }
    }
    return queued;
}

void NETWORK::disconnect(int32_t machine)
{
    if (disconnecting)
        return;
    disconnecting = true;
    if (machine == ALL_CONNECTIONS) {
        for (int32_t c = 0; c < get_connection_count(); ++c) {
            if (!is_connected(c))
                continue;
            // Processes are told first, while the connection is still open; poll_connections
            // reports only after the close.
            notify_connection_closed(uint16_t(c));
            close_connection(c);
        }
    } else if (is_connected(machine)) {
        notify_connection_closed(uint16_t(machine));
        close_connection(machine);
    }
    disconnecting = false;
}

int32_t NETWORK::open_outgoing_connection(const STRING& host, uint16_t port)
{
    STRING address;
    resolve_host_address(host, address);
    if (address.is_empty())
        return -1;
    const int32_t index = connect(address, port);
    if (index < 0)
        return -1;
    forget_frame(index);
    outgoing_connection = uint16_t(index);
    return index;
}

void NETWORK::open_from_settings()
{
    open_from_settings(get_network_datagram_port());
}

void NETWORK::open_from_settings(uint16_t datagram_port)
{
    // Set before anything is opened, so the limit already holds for the first connection.
    set_buffer_limit(get_network_buffer_limit());
    const STRING bind_address = get_network_listen_address();
    if (const uint16_t port = get_network_listen_port())
        open_listening(port, bind_address);
    if (get_network_games_enabled())
        open_datagram(datagram_port, bind_address);
    const STRING host = get_network_connect_host();
    const uint16_t connect_port = get_network_connect_port();
    if (!host.is_empty() && connect_port != 0)
        open_outgoing_connection(host, connect_port);
}

// [SECTION] Datagrams

void NETWORK::close_datagram_port(uint16_t port)
{
    // Runs backwards because a removal shifts the later elements down, and a forward loop would
    // skip the one after it.
    for (int32_t i = relays.get_count() - 1; i >= 0; --i) {
        const SOCKS_UDP_INFO* relay = relays.get(i);
        if (relay && relay->group_port == port)
            relays.remove(i);
    }
    close_datagram(port);
}

void NETWORK::add_relay(uint16_t group_port, const STRING& relay_host, uint16_t relay_port, uint16_t connection)
{
    auto* relay = new SOCKS_UDP_INFO;
    relay->group_port = group_port;
    relay->relay_host = relay_host;
    relay->relay_port = relay_port;
    relay->connection = connection;
    relay->transport = this;
    // Once added, the relay belongs to the list, which deletes it on removal.
    if (relays.add(relay) < 0) {
        relay->transport = nullptr; // never registered: closes nothing
        delete relay;
    }
}

void NETWORK::send_datagram(uint16_t group_port, const uint8_t* bytes, int32_t length, const STRING& address_text,
    uint16_t port)
{
    if (!bytes || length < 1 || length > MOST_DATAGRAM_BYTES)
        return;
    for (int32_t i = 0; i < relays.get_count(); ++i) {
        const SOCKS_UDP_INFO* relay = relays.get(i);
        if (!relay || relay->group_port != group_port)
            continue;
        STRING relay_address;
        resolve_host_address(relay->relay_host, relay_address);
        // 262 is 4 + 1 + 255 + 2: the fixed bytes, the name's length byte, the longest name and
        // the port.
        const int32_t size = length + 262; // the longest request header
        auto* request = static_cast<uint8_t*>(allocate_memory(size_t(size)));
        const int32_t request_length = build_relay_datagram(address_text, port, bytes, length, request, size);
        // The header can push a permitted datagram over the limit: 65500 bytes to a dotted quad
        // make 65510, so the relay copy is dropped while the direct one still goes.
        if (request_length > 0 && request_length <= MOST_DATAGRAM_BYTES && !relay_address.is_empty())
            TCPIP::send_datagram(group_port, request, request_length, relay_address, relay->relay_port);
        release_memory(request);
        // Only the first relay registered for the group port is used.
        break;
    }
    if (address_text.is_empty()) {
        TCPIP::send_datagram(group_port, bytes, length, address_text, port); // broadcast
        return;
    }
    STRING address;
    resolve_host_address(address_text, address);
    if (!address.is_empty())
        TCPIP::send_datagram(group_port, bytes, length, address, port);
}

void notify_connection_opened(uint16_t connection)
{
    // An id may have no process behind it, so each lookup is checked before the call.
    for (int32_t id = 0; id < process_count(); ++id)
        if (PROCESS* process = get_process(id))
            process->connection_opened(connection);
}
