/*
 * Carries TCP and UDP traffic over IPv4 on non-blocking sockets and turns errno into the few
 * answers a polling caller acts on. A connection starts in platform_connect and is polled with
 * platform_connect_state until it is up; then platform_send and platform_receive move its bytes.
 * Name resolution is the exception to the polling: it may wait for a name server. Nothing is
 * remembered between calls, so the caller owns each socket it is given and ends it with
 * platform_close_socket.
 */
#include "tqos/platform/sockets.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// The four address bytes are copied as they stand, first octet first, which is already network
// order; only the port needs swapping. Port 80 goes out as the bytes 0, 80 on any machine.
static sockaddr_in to_socket_address(const IPV4_ENDPOINT& endpoint)
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(endpoint.port);
    memcpy(&address.sin_addr.s_addr, endpoint.address, 4);
    return address;
}

static IPV4_ENDPOINT from_socket_address(const sockaddr_in& address)
{
    IPV4_ENDPOINT endpoint;
    memcpy(endpoint.address, &address.sin_addr.s_addr, 4);
    endpoint.port = ntohs(address.sin_port);
    return endpoint;
}

// EINTR counts too: a call broken off by a signal moved nothing, so trying again later is right
// and the socket is still good.
static bool is_would_block(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

// Whether the socket has something to read (or an error to report) now.
static bool is_readable_now(PLATFORM_SOCKET socket)
{
    pollfd entry {};
    entry.fd = socket;
    entry.events = POLLIN;
    return poll(&entry, 1, 0) > 0 && entry.revents != 0;
}

// Both flags are set in the creating call, so no other thread can start a program that inherits
// the descriptor in between.
static PLATFORM_SOCKET new_socket(int type)
{
    const int socket = ::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    return socket < 0 ? NO_PLATFORM_SOCKET : socket;
}

// Small messages go out at once instead of waiting to be merged.
static void send_without_delay(PLATFORM_SOCKET socket)
{
    const int on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

PLATFORM_SOCKET platform_listen(const IPV4_ENDPOINT& bind_to)
{
    const PLATFORM_SOCKET socket = new_socket(SOCK_STREAM);
    if (socket == NO_PLATFORM_SOCKET)
        return NO_PLATFORM_SOCKET;
    const int on = 1;
    // Must come before bind: without it a restarted program could be refused its port while old
    // connections linger in TIME_WAIT.
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr_in address = to_socket_address(bind_to);
    if (bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || listen(socket, SOMAXCONN) != 0) {
        close(socket);
        return NO_PLATFORM_SOCKET;
    }
    return socket;
}

// Answers NO_PLATFORM_SOCKET both when nobody is waiting and when accepting failed; `peer` is
// written only on success.
PLATFORM_SOCKET platform_accept(PLATFORM_SOCKET listening, IPV4_ENDPOINT& peer)
{
    if (listening == NO_PLATFORM_SOCKET || !is_readable_now(listening))
        return NO_PLATFORM_SOCKET;
    sockaddr_in address {};
    socklen_t size = sizeof address;
    // On Linux an accepted socket does not inherit the listener's non-blocking mode, so the flags
    // are given again.
    const int socket = accept4(listening, reinterpret_cast<sockaddr*>(&address), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (socket < 0)
        return NO_PLATFORM_SOCKET;
    // Only IPv4 listeners exist, but a peer address of another size would
    // be read as garbage.
    if (size != sizeof address || address.sin_family != AF_INET) {
        close(socket);
        return NO_PLATFORM_SOCKET;
    }
    send_without_delay(socket);
    peer = from_socket_address(address);
    return socket;
}

PLATFORM_SOCKET platform_connect(const IPV4_ENDPOINT& to)
{
    const PLATFORM_SOCKET socket = new_socket(SOCK_STREAM);
    if (socket == NO_PLATFORM_SOCKET)
        return NO_PLATFORM_SOCKET;
    send_without_delay(socket);
    const sockaddr_in address = to_socket_address(to);
    // EINPROGRESS is the usual result here: the handshake goes on in the background and
    // platform_connect_state tells how it ended.
    if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS) {
        close(socket);
        return NO_PLATFORM_SOCKET;
    }
    return socket;
}

// Answers 1 when connected, 0 while still under way and -1 when it failed.
int32_t platform_connect_state(PLATFORM_SOCKET socket)
{
    if (socket == NO_PLATFORM_SOCKET)
        return -1;
    pollfd entry {};
    entry.fd = socket;
    entry.events = POLLOUT;
    if (poll(&entry, 1, 0) <= 0)
        return 0;
    int error = 0;
    socklen_t size = sizeof error;
    // A refused connection also makes the socket writable, so being writable proves nothing until
    // SO_ERROR reads 0.
    if (getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
        return -1;
    return (entry.revents & (POLLERR | POLLHUP)) != 0 ? -1 : 1;
}

PLATFORM_SOCKET platform_open_datagram(const IPV4_ENDPOINT& bind_to, bool allow_broadcast)
{
    const PLATFORM_SOCKET socket = new_socket(SOCK_DGRAM);
    if (socket == NO_PLATFORM_SOCKET)
        return NO_PLATFORM_SOCKET;
    const int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // Without this option the system refuses to send to a broadcast address.
    if (allow_broadcast)
        setsockopt(socket, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    const sockaddr_in address = to_socket_address(bind_to);
    if (bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(socket);
        return NO_PLATFORM_SOCKET;
    }
    return socket;
}

// May take less than was offered: with 1000 bytes given and 600 answered, the caller must send the
// last 400 again.
int32_t platform_send(PLATFORM_SOCKET socket, const void* bytes, int32_t n)
{
    if (socket == NO_PLATFORM_SOCKET || !bytes || n <= 0)
        return PLATFORM_SOCKET_FAILED;
    // MSG_NOSIGNAL turns writing to a closed connection into an error; otherwise SIGPIPE would by
    // default end the program.
    const ssize_t sent = send(socket, bytes, size_t(n), MSG_NOSIGNAL);
    if (sent >= 0)
        return int32_t(sent);
    return is_would_block(errno) ? PLATFORM_WOULD_BLOCK : PLATFORM_SOCKET_FAILED;
}

int32_t platform_receive(PLATFORM_SOCKET socket, void* buffer, int32_t n)
{
    if (socket == NO_PLATFORM_SOCKET || !buffer || n <= 0)
        return PLATFORM_SOCKET_FAILED;
    if (!is_readable_now(socket))
        return PLATFORM_WOULD_BLOCK;
    const ssize_t received = recv(socket, buffer, size_t(n), 0);
    if (received > 0)
        return int32_t(received);
    // Since n is at least 1 here, zero bytes can only mean that the peer ended its side of the
    // stream.
    if (received == 0)
        return PLATFORM_PEER_CLOSED;
    return is_would_block(errno) ? PLATFORM_WOULD_BLOCK : PLATFORM_SOCKET_FAILED;
}

int32_t platform_send_datagram(PLATFORM_SOCKET socket, const void* bytes, int32_t n, const IPV4_ENDPOINT& to)
{
    if (socket == NO_PLATFORM_SOCKET || !bytes || n <= 0)
        return PLATFORM_SOCKET_FAILED;
    const sockaddr_in address = to_socket_address(to);
    const ssize_t sent
        = sendto(socket, bytes, size_t(n), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    // A datagram goes out whole or not at all, so there is no remainder to send as in
    // platform_send.
    if (sent == n)
        return n;
    if (sent < 0 && is_would_block(errno))
        return PLATFORM_WOULD_BLOCK;
    return PLATFORM_SOCKET_FAILED;
}

// An empty datagram is valid and answers 0; it does not mean a closed peer, as it would on a
// stream. `from` is written only when a datagram is delivered.
int32_t platform_receive_datagram(PLATFORM_SOCKET socket, void* buffer, int32_t n, IPV4_ENDPOINT& from)
{
    if (socket == NO_PLATFORM_SOCKET || !buffer || n <= 0)
        return PLATFORM_SOCKET_FAILED;
    if (!is_readable_now(socket))
        return PLATFORM_WOULD_BLOCK;
    sockaddr_in address {};
    socklen_t size = sizeof address;
    // MSG_TRUNC makes the answer the datagram's real length, so a datagram
    // cut to fit the buffer is recognised and not read as a short one.
    const ssize_t received
        = recvfrom(socket, buffer, size_t(n), MSG_TRUNC, reinterpret_cast<sockaddr*>(&address), &size);
    if (received < 0)
        return is_would_block(errno) ? PLATFORM_WOULD_BLOCK : PLATFORM_SOCKET_FAILED;
    // A 1500-byte datagram read into 512 bytes gives 1500 here; its tail is already lost, so
    // reading again cannot recover it.
    if (received > n)
        return PLATFORM_DATAGRAM_TOO_LONG;
    if (size != sizeof address || address.sin_family != AF_INET)
        return PLATFORM_WOULD_BLOCK; // not from an IPv4 sender: dropped
    from = from_socket_address(address);
    return int32_t(received);
}

// Tells which port the system chose when the socket was bound to port 0.
bool platform_local_endpoint(PLATFORM_SOCKET socket, IPV4_ENDPOINT& endpoint)
{
    if (socket == NO_PLATFORM_SOCKET)
        return false;
    sockaddr_in address {};
    socklen_t size = sizeof address;
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0 || address.sin_family != AF_INET)
        return false;
    endpoint = from_socket_address(address);
    return true;
}

void platform_close_socket(PLATFORM_SOCKET socket)
{
    if (socket != NO_PLATFORM_SOCKET)
        close(socket);
}

// Takes the first IPv4 address found and leaves `address` untouched on failure. It blocks until
// the resolver answers.
bool platform_resolve_host(const char* name, uint8_t address[4])
{
    if (!name || !*name)
        return false;
    addrinfo hints {};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps the resolver from listing the same address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &found) != 0 || !found)
        return false;
    bool resolved = false;
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET || entry->ai_addrlen < sizeof(sockaddr_in))
            continue;
        memcpy(address, &reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr.s_addr, 4);
        resolved = true;
        // Leaves the loop rather than the function, so that the list is still freed below.
        break;
    }
    freeaddrinfo(found);
    return resolved;
}
