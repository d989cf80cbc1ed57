#pragma once
#include <cstdint>

// The operating system's sockets, as the socket layer (TCPIP) needs them:
// IPv4 TCP and UDP, every socket non-blocking. Readiness is asked with a
// poll that does not wait, so a call from the tick never holds the thread:
// "nothing now" is an answer like any other.
//
// Results of the byte operations: a positive count of bytes, or one of the
// answers below. No call reports anything to the user.

using PLATFORM_SOCKET = int32_t;
constexpr PLATFORM_SOCKET NO_PLATFORM_SOCKET = -1;

// Nothing can be sent or received now; try again on a later tick.
constexpr int32_t PLATFORM_WOULD_BLOCK = 0;
// The socket failed; it should be closed.
constexpr int32_t PLATFORM_SOCKET_FAILED = -1;
// The peer closed its end of a TCP connection.
constexpr int32_t PLATFORM_PEER_CLOSED = -2;
// A datagram longer than the buffer arrived; it has been dropped whole.
constexpr int32_t PLATFORM_DATAGRAM_TOO_LONG = -3;

// An IPv4 address, first number first (network order), and a port in the
// machine's own order.
struct IPV4_ENDPOINT {
    uint8_t address[4] = {};
    uint16_t port = 0;
};

// A listening TCP socket bound to the endpoint (port 0 picks a free port).
PLATFORM_SOCKET platform_listen(const IPV4_ENDPOINT& bind_to);
// A connection waiting on a listening socket, or NO_PLATFORM_SOCKET when
// none is waiting now.
PLATFORM_SOCKET platform_accept(PLATFORM_SOCKET listening, IPV4_ENDPOINT& peer);
// Starts a TCP connection; it may still be in progress when this answers.
PLATFORM_SOCKET platform_connect(const IPV4_ENDPOINT& to);
// 1 connected, 0 still in progress, -1 failed.
int32_t platform_connect_state(PLATFORM_SOCKET socket);
// A UDP socket bound to the endpoint, allowed to send to the broadcast
// address when asked.
PLATFORM_SOCKET platform_open_datagram(const IPV4_ENDPOINT& bind_to, bool allow_broadcast);

// Bytes sent (possibly fewer than n), PLATFORM_WOULD_BLOCK or
// PLATFORM_SOCKET_FAILED. Never raises a signal when the peer has gone.
int32_t platform_send(PLATFORM_SOCKET socket, const void* bytes, int32_t n);
// Bytes received, PLATFORM_WOULD_BLOCK, PLATFORM_PEER_CLOSED or
// PLATFORM_SOCKET_FAILED.
int32_t platform_receive(PLATFORM_SOCKET socket, void* buffer, int32_t n);
// The datagram's length when it went whole, else PLATFORM_WOULD_BLOCK or
// PLATFORM_SOCKET_FAILED.
int32_t platform_send_datagram(PLATFORM_SOCKET socket, const void* bytes, int32_t n, const IPV4_ENDPOINT& to);
// The length of one datagram and its sender, PLATFORM_WOULD_BLOCK when none
// is waiting, PLATFORM_DATAGRAM_TOO_LONG or PLATFORM_SOCKET_FAILED.
int32_t platform_receive_datagram(PLATFORM_SOCKET socket, void* buffer, int32_t n, IPV4_ENDPOINT& from);

// The address and port the socket is bound to.
bool platform_local_endpoint(PLATFORM_SOCKET socket, IPV4_ENDPOINT& endpoint);
void platform_close_socket(PLATFORM_SOCKET socket);

// The first IPv4 address of a host name (ASCII, null-terminated). A name
// that is not a numeric address is looked up through the system's resolver,
// which may wait on the network: callers use it only for names a setting
// gave.
bool platform_resolve_host(const char* name, uint8_t address[4]);
