#pragma once
#include "tqos/containers/owning_array.h"
#include "tqos/text/string.h"

#include <cstdint>

class NETWORK;
class TQOS_MSG;

// One game seen on the network.
struct NETWORK_GAME {
    static constexpr uint8_t LATENCY_MEASURED = 1u << 0;
    static constexpr uint8_t DROP_WHEN_SILENT = 1u << 1;

    uint8_t game_type = 0;
    uint8_t flags = 0;
    STRING game_name;
    STRING host_address;
    STRING version_text;
    uint16_t game_port = 0;
    uint16_t host_datagram_port = 0;
    // Milliseconds, at least 1 once measured.
    uint16_t latency = 0;
    // Tick counts of the last ping sent and the last word heard.
    uint32_t ping_time = 0;
    uint32_t last_heard = 0;
    // The number of the ping under way; 0 before the first.
    uint32_t ping_number = 0;
    uint16_t network_version = 0;
    // Whether the game asks for a password, as its last announcement said.
    uint8_t status = 0;
};

class NETWORK_GAME_LIST : public DEL_ARRAY<NETWORK_GAME*, int32_t> {
public:
    ~NETWORK_GAME_LIST() override;
};

// NETWORK_GAMES: the datagrams by which a program hosting a game announces
// it, and by which the others keep the list of games they can see, each
// with a measured latency. The kernel owns one and ticks it.
//
// Every datagram is a framed TQOS_MSG of at most MOST_DATAGRAM_BYTES, code
// 'NULL', from and to process 0 of this program, whose body is:
//   tag              STRING  "VA Daravoz Erideruv"
//   application      STRING  the application's name
//   version          STRING  the version text
//   identification   32 bits
//   network version  16 bits
//   kind              8 bits  REQUEST ... END_OF_GAME
// then by kind: ANNOUNCEMENT game type (8 bits, 2), game name, game port
// (16 bits), the byte 1, password flag (8 bits), and for a game type of 1 a
// further STRING; PING and PING_REPLY the ping number (32 bits);
// END_OF_GAME the byte 0, game name and game port.
//
// Datagrams come from anyone: each is parsed whole before it is believed,
// the list holds at most MOST_GAMES games, and a ping reply counts only
// from the host that was pinged and for the ping under way.
class NETWORK_GAMES {
public:
    enum KIND : uint8_t {
        REQUEST = 1,
        ANNOUNCEMENT = 2,
        PING = 3,
        PING_REPLY = 4,
        END_OF_GAME = 5,
    };
    static constexpr int32_t MOST_DATAGRAM_BYTES = 500;
    static constexpr int32_t MOST_GAMES = 256;
    static constexpr uint32_t PING_INTERVAL = 5000;
    static constexpr uint32_t SILENCE_LIMIT = 15000;
    static constexpr uint8_t HOSTED_GAME_TYPE = 2;

    NETWORK_GAMES(NETWORK& transport, uint16_t datagram_port);
    NETWORK_GAMES(const NETWORK_GAMES&) = delete;
    NETWORK_GAMES& operator=(const NETWORK_GAMES&) = delete;
    ~NETWORK_GAMES();

    // What every datagram says of this program.
    void set_identity(const STRING& application_name, const STRING& version_text, uint16_t network_version);
    uint16_t get_datagram_port() const { return datagram_port; }

    // [SECTION] Hosting
    void start_hosting(const STRING& game_name, uint16_t game_port, bool announce);
    // Tells the game-list servers that the game ended (when announcing and
    // hosting), forgets the game name, closes the listening groups of the
    // port (all for 0) and, when hosting, the datagram port.
    void stop_hosting(uint16_t port);
    bool is_hosting() const { return hosting; }
    const STRING& get_game_name() const { return game_name; }
    // The hosted game's password; empty for none. Never logged.
    const STRING& get_password() const { return password; }
    void set_password(const STRING& text) { password = text; }

    // This program's announcement to one address; nothing while no game
    // is hosted.
    void send_announcement(uint16_t group_port, const STRING& address_text, uint16_t port);
    // Asks the hosts at an address (empty: broadcast) to announce.
    void send_request(uint16_t group_port, const STRING& address_text, uint16_t port);

    // [SECTION] The tick
    //
    // Handles at most one waiting datagram, then pings, resets or drops
    // the listed games by their silence.
    void tick();

    const NETWORK_GAME_LIST& get_games() const { return games; }
    bool have_games_changed() const { return games_changed; }
    void clear_games_changed() { games_changed = false; }

    // [SECTION] Datagrams
    //
    // Lays out a datagram of a kind whose rest is already written to
    // `rest` (rewound or not): its length, or 0 when it does not fit.
    int32_t build_datagram(uint8_t kind, const TQOS_MSG& rest, uint8_t* buffer, int32_t size) const;
    // Handles one received datagram as the tick does.
    void handle_datagram(const uint8_t* bytes, int32_t length, const STRING& sender_address, uint16_t sender_port,
        uint16_t group_port);

private:
    void send_kind(uint8_t kind, const TQOS_MSG& rest, uint16_t group_port, const STRING& address_text,
        uint16_t port);
    void read_announcement(TQOS_MSG& datagram, const STRING& sender_address, uint16_t sender_port);
    void read_ping_reply(TQOS_MSG& datagram, const STRING& sender_address);
    void look_after_games();

    NETWORK& transport;
    uint16_t datagram_port = 0;
    STRING application_name;
    STRING version_text;
    uint16_t network_version = 65535;
    STRING game_name;
    STRING password;
    uint16_t game_port = 0;
    bool hosting = false;
    bool announcing = false;
    bool games_changed = false;
    uint32_t last_ping_number = 0;
    NETWORK_GAME_LIST games;
};
