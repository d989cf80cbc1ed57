/*
 * Runs a fixed table of connections and two sets of port-named socket groups over non-blocking
 * platform calls. A connection enters through connect or accept_connection and its index stays
 * valid until close_connection resets the entry. Output goes straight to the socket while nothing
 * is queued; the rest waits in the entry's queue until flush_output passes it on. Input comes
 * through receive, which receive_all repeats to gather whole blocks. Queues draw their memory from
 * one shared account, so a connection can be closed because of what others hold. Failures found
 * while sending, receiving or flushing also end in close_connection, which returns the memory.
 */
#include "tqos/system/socket.h"

#include "tqos/platform/clock.h"
#include "tqos/system/memory.h"
#include "tqos/text/string.h"

#include <cstring>

// [SECTION] Tables

// The bytes all connections together hold in buffers, against the limit.
struct BUFFER_ACCOUNT {
    uint64_t held = 0;
    uint64_t limit = TCPIP::DEFAULT_BUFFER_LIMIT;

    // Takes all of `n` or nothing, and may fill the limit exactly: with 8192 held of 10000, 1808
    // more is granted and 1809 is refused. If the limit was lowered below `held`, further requests
    // for bytes fail until enough has been given back.
    bool take(uint64_t n)
    {
        if (held + n > limit)
            return false;
        held += n;
        return true;
    }
    // Stops at zero, because `held` is unsigned and returning more than is held would otherwise
    // wrap to a huge count that blocks every later take.
    void give_back(uint64_t n) { held = n < held ? held - n : 0; }
};

// Bytes a connection could not send yet, oldest first from `start`. The
// memory it holds (its capacity) is counted in the account.
struct OUTPUT_QUEUE {
    // Owned by hand: there is no destructor, and copying the struct copies only the pointer.
    // Memory must go through release() before the queue is overwritten, or both the block and its
    // share of the account are lost.
    uint8_t* bytes = nullptr;
    // The waiting bytes are those from `start` up to but not including `end`, with start <= end <=
    // capacity.
    uint32_t start = 0;
    uint32_t end = 0;
    uint32_t capacity = 0;

    enum class APPENDED { YES, QUEUE_FULL, BUFFERS_FULL };

    uint32_t size() const { return end - start; }
    void release(BUFFER_ACCOUNT& account)
    {
        release_memory(bytes);
        // The whole capacity is given back, not just the unsent size, since growth was charged by
        // capacity. It must be read before the reset below clears it.
        account.give_back(capacity);
        *this = OUTPUT_QUEUE();
    }
    // Adds all `n` bytes or none. On either refusal the bytes already queued are kept in order,
    // though they may have moved to the front of the block.
    APPENDED append(const uint8_t* source, uint32_t n, BUFFER_ACCOUNT& account)
    {
        // Added in 64 bits so that a large `n` cannot wrap the sum and slip under the limit.
        // Passing this test also keeps the 32-bit sums and the doubling below in range.
        if (uint64_t(size()) + n > TCPIP::MOST_QUEUED_BYTES)
            return APPENDED::QUEUE_FULL;
        // Reuses the space of consumed bytes before growing. With capacity 4096, start 3000, end
        // 4000 and n 500, the end would be 4500; moving the 1000 waiting bytes to the front makes
        // it 1500, which fits. The ranges can overlap, hence memmove.
        if (start > 0 && end + n > capacity) {
            memmove(bytes, bytes + start, size());
            end -= start;
            start = 0;
        }
        if (end + n > capacity) {
            // Capacity starts at 4096 and doubles, so many small appends cause few reallocations.
            // If 5000 bytes are needed and capacity is 4096, `next` becomes 8192.
            uint32_t next = capacity < 4096 ? 4096 : capacity;
            while (next < end + n)
                next *= 2;
            // Charged before the memory is requested, and only for the growth: going from 4096 to
            // 8192 takes 4096. A refusal leaves `bytes` and `capacity` as they were.
            if (!account.take(next - capacity))
                return APPENDED::BUFFERS_FULL;
            bytes = static_cast<uint8_t*>(realloc_with_retry(bytes, next));
            capacity = next;
        }
        memcpy(bytes + end, source, n);
        end += n;
        return APPENDED::YES;
    }
    // `n` must not exceed size(). An emptied queue goes back to offset 0, so the next append has
    // the whole capacity without moving anything.
    void consume(uint32_t n)
    {
        start += n;
        if (start == end)
            start = end = 0;
    }
};

// One slot of the connection table. It is free exactly when `socket` is NO_PLATFORM_SOCKET, and a
// free slot holds default values, so a new connection inherits no queue or block count.
struct CONNECTION_ENTRY {
    PLATFORM_SOCKET socket = NO_PLATFORM_SOCKET;
    // A connection we started that the peer has not yet taken.
    bool connecting = false;
    // Bytes of the current receive_all block already in the caller's buffer; 0 between blocks.
    uint32_t receive_offset = 0;
    // Tick count when receive_all last got bytes, or when the connection was opened if it has had
    // none.
    uint32_t last_heard = 0;
    IPV4_ENDPOINT peer;
    OUTPUT_QUEUE output;
};

// Sockets sharing one port, for instance bound to different local addresses. A group with count 0
// is free for a new port; the group owns its sockets and closes them in close_all.
struct SOCKET_GROUP {
    PLATFORM_SOCKET* sockets = nullptr;
    uint16_t count = 0;
    uint16_t port = 0;

    void close_all()
    {
        for (uint16_t i = 0; i < count; ++i)
            platform_close_socket(sockets[i]);
        delete[] sockets;
        sockets = nullptr;
        count = 0;
        port = 0;
    }
    // Takes ownership of the socket and grows the array by one. The caller must ensure count is
    // below UINT16_MAX, as the increment would otherwise wrap to 0 and make a full group look
    // free.
    void add(PLATFORM_SOCKET socket, uint16_t group_port)
    {
        auto* grown = new PLATFORM_SOCKET[count + 1];
        for (uint16_t i = 0; i < count; ++i)
            grown[i] = sockets[i];
        grown[count] = socket;
        delete[] sockets;
        sockets = grown;
        ++count;
        port = group_port;
    }
};

struct TCPIP_TABLES {
    CONNECTION_ENTRY* connections = nullptr;
    uint16_t connection_count = 0;
    SOCKET_GROUP* listening = nullptr;
    uint16_t listening_count = 0;
    SOCKET_GROUP* datagram = nullptr;
    uint16_t datagram_count = 0;
    uint16_t buffer_size = 0;
    BUFFER_ACCOUNT buffers;
    STRING last_error;
};

// [SECTION] Dotted quads

bool parse_dotted_quad(const STRING& text, uint8_t address[4])
{
    const int32_t n = text.get_length();
    int32_t at = 0;
    for (int32_t part = 0; part < 4; ++part) {
        if (part > 0) {
            if (at >= n || text.char_at(at) != u'.')
                return false;
            ++at;
        }
        uint32_t value = 0;
        int32_t digits = 0;
        // Reads up to four digits so that a part such as "1234" is seen to be too long and is
        // refused below. The cap also keeps `value` at 9999 or less, so it cannot overflow.
        while (at < n && text.char_at(at) >= u'0' && text.char_at(at) <= u'9' && digits < 4) {
            value = value * 10 + uint32_t(text.char_at(at) - u'0');
            ++at;
            ++digits;
        }
        if (digits == 0 || digits > 3 || value > 255)
            return false;
        address[part] = uint8_t(value);
    }
    return at == n;
}

uint32_t parse_dotted_quad(const STRING& text)
{
    uint8_t address[4] = {};
    if (!parse_dotted_quad(text, address))
        return 0;
    uint32_t word = 0;
    memcpy(&word, address, 4);
    return word;
}

STRING dotted_quad_text(const uint8_t address[4])
{
    STRING text;
    text.format("%d.%d.%d.%d", int(address[0]), int(address[1]), int(address[2]), int(address[3]));
    return text;
}

bool network_startup()
{
    return true;
}

// A host name for the resolver: plain ASCII, as host names are, and short
// enough for any resolver.
static bool to_host_name(const STRING& text, char (&name)[256])
{
    const int32_t n = text.get_length();
    // At most 255 characters pass, leaving room for the closing zero. Blanks, control characters
    // and anything from 0x7F up are refused below, so the narrowing to char loses nothing.
    if (n == 0 || n >= int32_t(sizeof name))
        return false;
    for (int32_t i = 0; i < n; ++i) {
        const char16_t unit = text.char_at(i);
        if (unit <= u' ' || unit >= 0x7F)
            return false;
        name[i] = char(unit);
    }
    name[n] = 0;
    return true;
}

void resolve_host_address(const STRING& host_name, STRING& address_text)
{
    address_text.clear();
    uint8_t address[4] = {};
    if (parse_dotted_quad(host_name, address)) {
        address_text = dotted_quad_text(address);
        return;
    }
    char name[256];
    if (!to_host_name(host_name, name) || !platform_resolve_host(name, address))
        return;
    address_text = dotted_quad_text(address);
}

// An empty text is the loopback address: nothing listens on the outside
// unless it is told to.
static bool bind_endpoint(const STRING& bind_address, uint16_t port, IPV4_ENDPOINT& endpoint)
{
    endpoint.port = port;
    if (bind_address.is_empty()) {
        const uint8_t loopback[4] = { 127, 0, 0, 1 };
        memcpy(endpoint.address, loopback, 4);
        return true;
    }
    return parse_dotted_quad(bind_address, endpoint.address);
}

// [SECTION] TCPIP

TCPIP::TCPIP(uint16_t connections, uint16_t listening_groups, uint16_t datagram_groups, uint16_t buffer_size) :
    tables(new TCPIP_TABLES)
{
    // Indices name machines in addresses, where 65534 and 65535 mean "no
    // destination" and "this program".
    if (connections > 65534)
        connections = 65534;
    // After the cap the highest index is 65533, so no entry can share a number with
    // ALL_CONNECTIONS (65535).
    tables->connection_count = connections;
    tables->connections = connections ? new CONNECTION_ENTRY[connections] : nullptr;
    tables->listening_count = listening_groups;
    tables->listening = listening_groups ? new SOCKET_GROUP[listening_groups] : nullptr;
    tables->datagram_count = datagram_groups;
    tables->datagram = datagram_groups ? new SOCKET_GROUP[datagram_groups] : nullptr;
    tables->buffer_size = buffer_size;
}

// Connections must be closed while the tables still exist, since closing returns queue memory to
// the account. A virtual call made from here reaches TCPIP's own connection_entry_freed, because
// the derived part is already gone; a derived class that needs the notice must close its
// connections in its own destructor.
TCPIP::~TCPIP()
{
    close_connection(ALL_CONNECTIONS);
    close_listening(0);
    close_datagram(0);
    delete[] tables->connections;
    delete[] tables->listening;
    delete[] tables->datagram;
    delete tables;
}

uint16_t TCPIP::get_connection_count() const
{
    return tables->connection_count;
}

void TCPIP::set_buffer_limit(uint32_t bytes)
{
    // Zero becomes 1. Lowering the limit closes nothing by itself; a connection is affected only
    // when it next needs more buffer memory.
    tables->buffers.limit = bytes > 0 ? bytes : 1;
}

uint32_t TCPIP::get_buffer_limit() const
{
    return uint32_t(tables->buffers.limit);
}

uint64_t TCPIP::buffered_bytes() const
{
    return tables->buffers.held;
}

const STRING& TCPIP::get_last_error() const
{
    return tables->last_error;
}

bool TCPIP::take_buffer_bytes(uint32_t n)
{
    return tables->buffers.take(n);
}

void TCPIP::give_back_buffer_bytes(uint32_t n)
{
    tables->buffers.give_back(n);
}

void TCPIP::record_close_reason(int32_t index, const char* reason)
{
    STRING& text = tables->last_error;
    text = STRING("network connection ");
    text += STRING(index);
    text += " (";
    text += peer_address_text(index);
    text += "): ";
    text += reason;
}

// Searches entries 0 to usable - 1. A `usable` of 0 or less finds nothing, which is what
// accept_connection relies on when the table has one entry or none.
static int32_t lowest_free_entry(const TCPIP_TABLES& tables, int32_t usable)
{
    for (int32_t i = 0; i < usable; ++i)
        if (tables.connections[i].socket == NO_PLATFORM_SOCKET)
            return i;
    return -1;
}

// Takes ownership of the socket: it ends up in a group or is closed here. The port is read back
// from the socket because a request for port 0 leaves the choice to the system.
static uint16_t join_group(SOCKET_GROUP* groups, uint16_t group_count, PLATFORM_SOCKET socket)
{
    IPV4_ENDPOINT bound;
    if (!platform_local_endpoint(socket, bound)) {
        platform_close_socket(socket);
        return 0;
    }
    SOCKET_GROUP* chosen = nullptr;
    for (uint16_t i = 0; i < group_count && !chosen; ++i)
        if (groups[i].count > 0 && groups[i].port == bound.port)
            chosen = &groups[i];
    // Free groups are considered only after the search for a matching port has failed, so one port
    // does not end up spread over two groups.
    for (uint16_t i = 0; i < group_count && !chosen; ++i)
        if (groups[i].count == 0)
            chosen = &groups[i];
    if (!chosen || chosen->count == UINT16_MAX) {
        platform_close_socket(socket);
        return 0;
    }
    chosen->add(socket, bound.port);
    return bound.port;
}

uint16_t TCPIP::open_listening(uint16_t port, const STRING& bind_address)
{
    IPV4_ENDPOINT endpoint;
    if (!bind_endpoint(bind_address, port, endpoint))
        return 0;
    const PLATFORM_SOCKET socket = platform_listen(endpoint);
    if (socket == NO_PLATFORM_SOCKET)
        return 0;
    return join_group(tables->listening, tables->listening_count, socket);
}

uint16_t TCPIP::open_datagram(uint16_t port, const STRING& bind_address)
{
    IPV4_ENDPOINT endpoint;
    if (!bind_endpoint(bind_address, port, endpoint))
        return 0;
    const PLATFORM_SOCKET socket = platform_open_datagram(endpoint, /*allow_broadcast=*/true);
    if (socket == NO_PLATFORM_SOCKET)
        return 0;
    return join_group(tables->datagram, tables->datagram_count, socket);
}

int32_t TCPIP::connect(const STRING& address, uint16_t port)
{
    IPV4_ENDPOINT endpoint;
    endpoint.port = port;
    if (port == 0 || !parse_dotted_quad(address, endpoint.address))
        return -1;
    // Searches the whole table, including the last entry that accept_connection leaves alone.
    // Finding the entry before opening the socket means a full table leaves nothing to clean up.
    const int32_t index = lowest_free_entry(*tables, tables->connection_count);
    if (index < 0)
        return -1;
    const PLATFORM_SOCKET socket = platform_connect(endpoint);
    if (socket == NO_PLATFORM_SOCKET)
        return -1;
    CONNECTION_ENTRY& entry = tables->connections[index];
    entry.socket = socket;
    entry.connecting = true;
    entry.receive_offset = 0;
    entry.last_heard = get_tick_count();
    entry.peer = endpoint;
    return index;
}

bool TCPIP::accept_connection(int32_t& index, uint16_t& port)
{
    index = -1;
    port = 0;
    for (uint16_t g = 0; g < tables->listening_count; ++g) {
        SOCKET_GROUP& group = tables->listening[g];
        for (uint16_t s = 0; s < group.count; ++s) {
            IPV4_ENDPOINT peer;
            const PLATFORM_SOCKET socket = platform_accept(group.sockets[s], peer);
            if (socket == NO_PLATFORM_SOCKET)
                continue;
            // The last entry is kept for a connection of our own.
            const int32_t free_index = lowest_free_entry(*tables, int32_t(tables->connection_count) - 1);
            if (free_index < 0) {
                platform_close_socket(socket);
                continue;
            }
            CONNECTION_ENTRY& entry = tables->connections[free_index];
            entry.socket = socket;
            entry.connecting = false;
            entry.receive_offset = 0;
            entry.last_heard = get_tick_count();
            entry.peer = peer;
            index = free_index;
            port = group.port;
            return true;
        }
    }
    return false;
}

bool TCPIP::is_connected(int32_t index) const
{
    return index >= 0 && index < tables->connection_count
        && tables->connections[index].socket != NO_PLATFORM_SOCKET;
}

// Closing a free or out-of-range index does nothing, so repeated closes are harmless.
void TCPIP::close_connection(int32_t index)
{
    if (index == ALL_CONNECTIONS) {
        for (int32_t i = 0; i < tables->connection_count; ++i)
            close_connection(i);
        return;
    }
    if (!is_connected(index))
        return;
    CONNECTION_ENTRY& entry = tables->connections[index];
    platform_close_socket(entry.socket);
    // The queue must be released before the entry is overwritten, as the assignment below would
    // drop its pointer and leave its bytes counted for good.
    entry.output.release(tables->buffers);
    entry = CONNECTION_ENTRY();
    // Called last, when the entry is already free: peer_address_text answers an empty text for it
    // by now, and the index may be used again.
    connection_entry_freed(index);
}

void TCPIP::connection_entry_freed(int32_t index)
{
    (void)index;
}

// A closed group's port returns to 0 and its slot can serve another port. Connections already
// accepted through it stay open.
void TCPIP::close_listening(uint16_t port)
{
    for (uint16_t i = 0; i < tables->listening_count; ++i)
        if (port == 0 || tables->listening[i].port == port)
            tables->listening[i].close_all();
}

void TCPIP::close_datagram(uint16_t port)
{
    for (uint16_t i = 0; i < tables->datagram_count; ++i)
        if (port == 0 || tables->datagram[i].port == port)
            tables->datagram[i].close_all();
}

STRING TCPIP::peer_address_text(int32_t index) const
{
    if (!is_connected(index))
        return STRING();
    return dotted_quad_text(tables->connections[index].peer.address);
}

// Whether a connection we started is usable now: 1 yes, 0 not yet, -1 it
// failed.
static int32_t settle_connecting(CONNECTION_ENTRY& entry)
{
    if (!entry.connecting)
        return 1;
    const int32_t state = platform_connect_state(entry.socket);
    if (state == 1)
        entry.connecting = false;
    return state;
}

// A return of `length` means the bytes were sent or queued, not that the peer has them. If the
// socket takes 600 of 1000 bytes and then would block, the other 400 are queued and the answer is
// 1000. While the connection is still being established, everything is queued.
int32_t TCPIP::send(int32_t index, const uint8_t* bytes, int32_t length)
{
    if (!is_connected(index) || !bytes || length < 1)
        return -1;
    CONNECTION_ENTRY& entry = tables->connections[index];
    const int32_t state = settle_connecting(entry);
    if (state < 0) {
        close_connection(index); // the connection we started was refused
        return -2;
    }
    int32_t sent = 0;
    // Bytes queued earlier go first, so nothing is sent out of order.
    if (entry.output.size() == 0 && state == 1) {
        while (sent < length) {
            const int32_t result = platform_send(entry.socket, bytes + sent, length - sent);
            if (result == PLATFORM_WOULD_BLOCK)
                break;
            if (result < 0) {
                close_connection(index);
                return -2;
            }
            sent += result;
        }
    }
    if (sent == length)
        return length;
    // Only the unsent tail is queued. If it does not fit, the connection has to end: part of the
    // data may already be out, and dropping the rest would leave a gap in the stream. The reason
    // is recorded before the close, while the peer's address is still known.
    switch (entry.output.append(bytes + sent, uint32_t(length - sent), tables->buffers)) {
    case OUTPUT_QUEUE::APPENDED::YES:
        return length;
    case OUTPUT_QUEUE::APPENDED::QUEUE_FULL:
        record_close_reason(index, "the peer has stopped reading (unsent output past its limit)");
        break;
    case OUTPUT_QUEUE::APPENDED::BUFFERS_FULL:
        record_close_reason(index, "the buffers of all connections are full (unsent output)");
        break;
    }
    close_connection(index);
    return -2;
}

int32_t TCPIP::receive(int32_t index, uint8_t* buffer, int32_t length)
{
    if (!is_connected(index) || !buffer || length < 1)
        return -1;
    CONNECTION_ENTRY& entry = tables->connections[index];
    const int32_t state = settle_connecting(entry);
    if (state == 0)
        return 0;
    if (state < 0) {
        close_connection(index);
        return -2;
    }
    const int32_t result = platform_receive(entry.socket, buffer, length);
    if (result == PLATFORM_WOULD_BLOCK)
        return 0;
    if (result < 0) {
        close_connection(index);
        return -2;
    }
    return result;
}

int32_t TCPIP::receive_all(int32_t index, uint8_t* buffer, int32_t length)
{
    if (!is_connected(index) || !buffer || length < 1)
        return -1;
    CONNECTION_ENTRY& entry = tables->connections[index];
    // With 300 bytes gathered, a call with length 200 is refused and the connection stays open.
    // This also keeps the remaining length passed to receive above zero.
    if (entry.receive_offset >= uint32_t(length))
        return -1; // the caller changed the block under way
    // Take everything that is waiting, up to the end of the block: a long
    // frame arriving in pieces is gathered in as few ticks as possible,
    // and never more than the block is read.
    bool heard = false;
    while (entry.receive_offset < uint32_t(length)) {
        const int32_t result
            = receive(index, buffer + entry.receive_offset, length - int32_t(entry.receive_offset));
        if (result < 0)
            return result; // closed; the entry is free again
        if (result == 0)
            break;
        entry.receive_offset += uint32_t(result);
        heard = true;
    }
    const uint32_t now = get_tick_count();
    if (heard)
        entry.last_heard = now;
    // Resetting the count makes the next call start a new block. Bytes beyond this block were
    // never read, so they still wait in the socket.
    if (entry.receive_offset == uint32_t(length)) {
        entry.receive_offset = 0;
        return length;
    }
    // Applies only in the middle of a block, so a connection idle between blocks is not closed.
    // Time runs from the last bytes received: a wait of 10000 ms is allowed, 10001 is not.
    // Unsigned subtraction stays right when the tick count wraps.
    if (entry.receive_offset > 0 && now - entry.last_heard > STALL_MILLISECONDS) {
        close_connection(index);
        return -2;
    }
    return 0;
}

uint32_t TCPIP::receive_offset(int32_t index) const
{
    return is_connected(index) ? tables->connections[index].receive_offset : 0;
}

uint32_t TCPIP::queued_bytes(int32_t index) const
{
    return is_connected(index) ? tables->connections[index].output.size() : 0;
}

// Visits every entry with waiting output and sends until the queue is empty, the socket would
// block or an error comes. An entry still connecting is left for a later call.
int32_t TCPIP::flush_output(void (*on_failure)(int32_t index, void* context), void* context)
{
    int32_t failures = 0;
    for (int32_t i = 0; i < tables->connection_count; ++i) {
        CONNECTION_ENTRY& entry = tables->connections[i];
        // Entries with empty queues are passed over, so a queue's memory has to be released in the
        // same pass that drains it.
        if (entry.socket == NO_PLATFORM_SOCKET || entry.output.size() == 0)
            continue;
        const int32_t state = settle_connecting(entry);
        bool failed = state < 0;
        while (state == 1 && !failed && entry.output.size() > 0) {
            const uint32_t waiting = entry.output.size();
            const int32_t chunk = waiting > uint32_t(INT32_MAX) ? INT32_MAX : int32_t(waiting);
            const int32_t result = platform_send(entry.socket, entry.output.bytes + entry.output.start, chunk);
            if (result == PLATFORM_WOULD_BLOCK)
                break;
            if (result < 0)
                failed = true;
            else
                entry.output.consume(uint32_t(result));
        }
        // A queue that has drained gives its memory back, so that a burst
        // to one peer does not hold a share of the limit for good.
        if (!failed && entry.output.size() == 0)
            entry.output.release(tables->buffers);
        if (!failed)
            continue;
        // The entry is closed before `on_failure` runs, so the callback gets the index of a freed
        // entry and can no longer look up its peer.
        close_connection(i);
        ++failures;
        if (on_failure)
            on_failure(i, context);
    }
    return failures;
}

// Groups and their sockets are polled in table order, and the first datagram found is returned.
// When the answer is 0, the address and both ports are left unchanged.
int32_t TCPIP::receive_datagram(uint8_t* buffer, int32_t length, STRING& address_text, uint16_t& port,
    uint16_t& group_port)
{
    if (!buffer || length < 1)
        return 0;
    for (uint16_t g = 0; g < tables->datagram_count; ++g) {
        SOCKET_GROUP& group = tables->datagram[g];
        for (uint16_t s = 0; s < group.count; ++s) {
            // Datagrams too long for the buffer are dropped; a few of them
            // are skipped per call so one flood cannot hold the tick.
            for (int32_t attempt = 0; attempt < 16; ++attempt) {
                IPV4_ENDPOINT from;
                const int32_t result = platform_receive_datagram(group.sockets[s], buffer, length, from);
                if (result == PLATFORM_DATAGRAM_TOO_LONG)
                    continue;
                // Nothing waiting, or an error, ends the attempts on this socket only; the search
                // goes on with the next one.
                if (result <= 0)
                    break;
                address_text = dotted_quad_text(from.address);
                port = from.port;
                group_port = group.port;
                return result;
            }
        }
    }
    return 0;
}

// An address that is not a dotted quad sends nothing, and the results of the individual sends are
// not reported. The empty text's broadcast address depends on open_datagram having opened its
// sockets with broadcasting allowed.
void TCPIP::send_datagram(uint16_t group_port, const uint8_t* bytes, int32_t length, const STRING& address_text,
    uint16_t port)
{
    if (!bytes || length < 1)
        return;
    IPV4_ENDPOINT to;
    to.port = port;
    if (address_text.is_empty())
        memset(to.address, 255, 4);
    else if (!parse_dotted_quad(address_text, to.address))
        return;
    for (uint16_t g = 0; g < tables->datagram_count; ++g) {
        const SOCKET_GROUP& group = tables->datagram[g];
        if (group.count == 0 || group.port != group_port)
            continue;
        for (uint16_t s = 0; s < group.count; ++s)
            platform_send_datagram(group.sockets[s], bytes, length, to);
    }
}
