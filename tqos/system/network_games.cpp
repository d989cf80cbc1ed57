/*
 * Finds games on the network by datagram and announces the one hosted here. tick passes a received
 * datagram to handle_datagram, which checks the common fields, then answers a request or ping or
 * updates the game list; look_after_games afterwards pings the listed hosts and deals with silent
 * ones. Outgoing datagrams pass through send_kind and build_datagram. set_identity has to come
 * before any traffic, since the application name is both sent and compared. An empty game name
 * makes the program collect announcements instead of sending them.
 */
#include "tqos/system/network_games.h"

#include "tqos/platform/clock.h"
#include "tqos/system/network_settings.h"
#include "tqos/system/network_transport.h"
#include "tqos/system/process_message.h"

static const char GAME_DATAGRAM_TAG[] = "VA Daravoz Erideruv";

NETWORK_GAME_LIST::~NETWORK_GAME_LIST() = default;

// The password starts from the settings, read once here; set_password replaces it later.
NETWORK_GAMES::NETWORK_GAMES(NETWORK& transport, uint16_t datagram_port) :
    transport(transport), datagram_port(datagram_port), password(get_network_game_password())
{
}

NETWORK_GAMES::~NETWORK_GAMES() = default;

void NETWORK_GAMES::set_identity(const STRING& application, const STRING& version, uint16_t network_version_word)
{
    application_name = application;
    version_text = version;
    network_version = network_version_word;
}

// [SECTION] Datagrams

static const NETWORK_ADDRESS& game_address()
{
    // Serves as both source and destination, because handle_datagram drops a datagram whose
    // process is not 0 at either end.
    static const NETWORK_ADDRESS address(0, NETWORK_ADDRESS::THIS_PROGRAM);
    return address;
}

int32_t NETWORK_GAMES::build_datagram(uint8_t kind, const TQOS_MSG& rest, uint8_t* buffer, int32_t size) const
{
    if (!buffer || size < 1)
        return 0;
    TQOS_MSG datagram(TQOS_MSG::NO_CODE, game_address(), game_address());
    // The order of these writes must match the reads in handle_datagram field by field.
    if (!STRING(GAME_DATAGRAM_TAG).write(datagram) || !application_name.write(datagram)
        || !version_text.write(datagram) || !datagram.write_unsigned_long(transport.identification_word())
        || !datagram.write_unsigned_short(network_version) || !datagram.write_byte(kind))
        return 0;
    // The rest is appended as raw bytes with no length before it, so the reader of each kind
    // simply goes on after the kind byte.
    if (rest.length() > 0 && !datagram.write(rest.get_bytes(), int32_t(rest.length())))
        return 0;
    return datagram.pack_framed(transport, buffer, uint32_t(size));
}

void NETWORK_GAMES::send_kind(uint8_t kind, const TQOS_MSG& rest, uint16_t group_port, const STRING& address_text,
    uint16_t port)
{
    uint8_t buffer[MOST_DATAGRAM_BYTES];
    const int32_t length = build_datagram(kind, rest, buffer, MOST_DATAGRAM_BYTES);
    // A length of 0 means the datagram did not fit the buffer or could not be written, and nothing
    // is sent.
    if (length > 0)
        transport.send_datagram(group_port, buffer, length, address_text, port);
}

void NETWORK_GAMES::send_announcement(uint16_t group_port, const STRING& address_text, uint16_t port)
{
    if (game_name.is_empty())
        return;
    TQOS_MSG rest;
    rest.write_byte(HOSTED_GAME_TYPE);
    (void)game_name.write(rest);
    rest.write_unsigned_short(game_port);
    // read_announcement reads this byte only to reach the password flag behind it.
    rest.write_byte(1);
    rest.write_byte(password.is_empty() ? 0 : 1);
    send_kind(ANNOUNCEMENT, rest, group_port, address_text, port);
}

void NETWORK_GAMES::send_request(uint16_t group_port, const STRING& address_text, uint16_t port)
{
    send_kind(REQUEST, TQOS_MSG(), group_port, address_text, port);
}

void NETWORK_GAMES::handle_datagram(const uint8_t* bytes, int32_t length, const STRING& sender_address,
    uint16_t sender_port, uint16_t group_port)
{
    if (!bytes || length < 1)
        return;
    TQOS_MSG datagram;
    if (!datagram.unpack_datagram(transport.identification_word(), bytes, uint32_t(length)))
        return;
    if (datagram.get_source().get_process() != 0 || datagram.get_destination().get_process() != 0)
        return;
    datagram.rewind();
    STRING tag;
    STRING application;
    STRING version;
    uint32_t identification = 0;
    uint16_t sender_network_version = 0;
    uint8_t kind = 0;
    // Each read moves the position on, so the order matters. The tag and application must match;
    // the fields after them are read to get to the kind byte.
    if (!tag.read(datagram) || !(tag == GAME_DATAGRAM_TAG) || !application.read(datagram)
        || !(application == application_name) || !version.read(datagram)
        || !datagram.read_unsigned_long(identification) || !datagram.read_unsigned_short(sender_network_version)
        || !datagram.read_byte(kind))
        return;
    switch (kind) {
    case REQUEST:
        send_announcement(group_port, sender_address, sender_port);
        return;
    case ANNOUNCEMENT:
        // A program with a game name of its own does not collect the games of others.
        if (game_name.is_empty())
            read_announcement(datagram, sender_address, sender_port);
        return;
    case PING: {
        uint32_t ping_number = 0;
        if (!datagram.read_unsigned_long(ping_number))
            return;
        TQOS_MSG reply;
        // The number goes back unchanged, so that the sender can tell which ping is being
        // answered.
        reply.write_unsigned_long(ping_number);
        send_kind(PING_REPLY, reply, group_port, sender_address, sender_port);
        return;
    }
    case PING_REPLY:
        read_ping_reply(datagram, sender_address);
        return;
    default:
        return;
    }
}

void NETWORK_GAMES::read_announcement(TQOS_MSG& datagram, const STRING& sender_address, uint16_t sender_port)
{
    uint8_t game_type = 0;
    STRING name;
    uint16_t port = 0;
    uint8_t unused = 0;
    uint8_t has_password = 0;
    if (!datagram.read_byte(game_type) || !name.read(datagram) || !datagram.read_unsigned_short(port)
        || !datagram.read_byte(unused) || !datagram.read_byte(has_password))
        return;
    // The further text is not kept, but without it the announcement is not whole and is dropped.
    if (game_type == 1) {
        STRING further;
        if (!further.read(datagram))
            return;
    }
    for (int32_t i = 0; i < games.get_count(); ++i) {
        NETWORK_GAME* game = games.get(i);
        // Name, host address and port together identify a game; a repeated announcement updates
        // the password flag instead of adding a second entry.
        if (game && game->game_name == name && game->host_address == sender_address && game->game_port == port) {
            game->status = has_password;
            games_changed = true;
            return;
        }
    }
    if (games.get_count() >= MOST_GAMES)
        return;
    auto* game = new NETWORK_GAME;
    game->game_type = game_type;
    game->game_name = name;
    game->host_address = sender_address;
    game->game_port = port;
    game->host_datagram_port = sender_port;
    // Counts as the first sign of life, giving the host the full SILENCE_LIMIT to answer a ping.
    game->last_heard = get_tick_count();
    game->status = has_password;
    // A refused entry is not owned by the list and has to be deleted here.
    if (games.add(game) < 0) {
        delete game;
        return;
    }
    games_changed = true;
}

void NETWORK_GAMES::read_ping_reply(TQOS_MSG& datagram, const STRING& sender_address)
{
    uint32_t ping_number = 0;
    // An entry not yet pinged holds number 0, so a reply carrying 0 would match it.
    if (!datagram.read_unsigned_long(ping_number) || ping_number == 0)
        return;
    const uint32_t now = get_tick_count();
    for (int32_t i = 0; i < games.get_count(); ++i) {
        NETWORK_GAME* game = games.get(i);
        if (!game || game->ping_number != ping_number || !(game->host_address == sender_address))
            continue;
        // Unsigned subtraction stays right when the tick count wraps: sent at 4294967290 and
        // answered at 10 gives 16.
        const uint32_t latency = now - game->ping_time;
        // Kept within 1 to 65535: 0 becomes 1, and 70000 becomes 65535 instead of wrapping in 16
        // bits.
        game->latency = uint16_t(latency == 0 ? 1 : (latency > 65535 ? 65535 : latency));
        game->last_heard = now;
        game->flags |= NETWORK_GAME::LATENCY_MEASURED;
        games_changed = true;
    }
}

// [SECTION] The tick

void NETWORK_GAMES::tick()
{
    uint8_t buffer[MOST_DATAGRAM_BYTES];
    STRING sender_address;
    uint16_t sender_port = 0;
    uint16_t group_port = 0;
    const int32_t length
        = transport.receive_datagram(buffer, MOST_DATAGRAM_BYTES, sender_address, sender_port, group_port);
    if (length > 0)
        handle_datagram(buffer, length, sender_address, sender_port, group_port);
    look_after_games();
}

void NETWORK_GAMES::look_after_games()
{
    const uint32_t now = get_tick_count();
    // Going from the end keeps the indexes still to be visited valid when an entry is removed.
    for (int32_t i = games.get_count() - 1; i >= 0; --i) {
        NETWORK_GAME* game = games.get(i);
        if (!game)
            continue;
        const int32_t since_ping = int32_t(now - game->ping_time);
        // A negative difference also leads to a ping, so an odd ping time cannot hold pings back
        // for long.
        if (since_ping < 0 || since_ping > int32_t(PING_INTERVAL)) {
            // Each ping takes a new number, so a late reply to an earlier one no longer matches
            // and cannot distort the latency.
            game->ping_number = ++last_ping_number;
            if (game->ping_number == 0)
                game->ping_number = ++last_ping_number; // 0 means "no ping under way"
            game->ping_time = now;
            TQOS_MSG ping;
            ping.write_unsigned_long(game->ping_number);
            send_kind(PING, ping, datagram_port, game->host_address, game->host_datagram_port);
        }
        // A game last heard at 100000 is left alone up to 115000 and dealt with from 115001.
        if (int32_t(now - game->last_heard) <= int32_t(SILENCE_LIMIT))
            continue;
        games_changed = true;
        if (game->game_type == HOSTED_GAME_TYPE || (game->flags & NETWORK_GAME::DROP_WHEN_SILENT)) {
            games.remove(i);
            continue;
        }
        // Other games stay listed: their silence is counted afresh and the latency no longer
        // passes as measured.
        game->ping_time = 0;
        game->last_heard = now;
        game->flags &= uint8_t(~NETWORK_GAME::LATENCY_MEASURED);
    }
}

// [SECTION] Hosting

void NETWORK_GAMES::start_hosting(const STRING& name, uint16_t port, bool announce)
{
    game_name = name;
    game_port = port;
    // An empty name means no hosting, and then nothing is announced either, whatever `announce`
    // says.
    hosting = !name.is_empty();
    announcing = hosting && announce;
}

void NETWORK_GAMES::stop_hosting(uint16_t port)
{
    // Has to run before the game name is cleared, because the farewell carries the name and port.
    if (announcing && hosting) {
        TQOS_MSG rest;
        rest.write_byte(0);
        (void)game_name.write(rest);
        rest.write_unsigned_short(game_port);
        for (int32_t i = 0; i < GAME_LIST_SERVER_COUNT; ++i) {
            const STRING server = get_network_game_list_server(i);
            // Unset servers are skipped; an empty address stands for broadcast in send_request.
            if (!server.is_empty())
                send_kind(END_OF_GAME, rest, datagram_port, server, get_network_game_list_port());
        }
    }
    game_name.clear();
    transport.close_listening(port);
    // Tests the flag before it is reset below, so the datagram port is closed only if a game was
    // hosted.
    if (hosting)
        transport.close_datagram_port(port);
    hosting = false;
    announcing = false;
}
