#pragma once
#include "tqos/text/forward.h"

#include <cstdint>

// Where the network is told what to open and whom to talk to. Every
// address, port and password of the network comes from here, with the
// defaults below; the defaults open nothing, so the program makes no
// connection and listens nowhere unless a setting asks it to.
//
// A password is read here and handed on, never written to any log.

// "network_listen_port": the TCP port to accept connections on; 0 (the
// default) listens nowhere.
uint16_t get_network_listen_port();
// "network_listen_address": the address listening and datagram sockets
// bind to; the loopback address 127.0.0.1 by default.
STRING get_network_listen_address();
// "network_games": whether the datagram group of the network games is
// opened; false by default.
bool get_network_games_enabled();
// "network_datagram_port": the port of the network games' datagrams;
// `default_port` (9091) when the setting is absent.
uint16_t get_network_datagram_port(uint16_t default_port = 9091);
// "network_connect_host" and "network_connect_port": a connection to open
// at start; empty and 0 (none) by default.
STRING get_network_connect_host();
uint16_t get_network_connect_port();
// "network_game_list_server_1" to "_3": the game-list servers told when a
// hosted game ends; empty (none) by default. `index` is 0 to 2.
STRING get_network_game_list_server(int32_t index);
// "network_game_list_port": their port; 4000.
uint16_t get_network_game_list_port();
// "network_game_password": the password of a hosted game; empty (none).
STRING get_network_game_password();
// "network_buffer_limit": the bytes all connections together may hold in
// buffers (unsent output, frames being gathered); TCPIP's
// DEFAULT_BUFFER_LIMIT (64 MiB) when absent or not a positive number.
uint32_t get_network_buffer_limit();

constexpr int32_t GAME_LIST_SERVER_COUNT = 3;
