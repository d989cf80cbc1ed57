#include "tqos/system/network_settings.h"

#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/settings.h"
#include "tqos/system/socket.h"
#include "tqos/text/string.h"

// Each is read from the cache (the command line), the store or the skin's
// defaults, and never written: the defaults here open nothing.

// A port: the setting's number when it is one of 0 ... 65535, else the
// default. A number outside would otherwise wrap to some other port.
static uint16_t port_setting(const char* name, uint16_t default_port)
{
    TYPED_VALUE value;
    if (!get_setting(SYMBOL(name), value, TYPED_VALUE(int32_t(default_port)), /*write_default=*/false,
        /*use_store=*/true))
        return default_port;
    const int32_t port = value.as_long();
    if (port < 0 || port > 65535)
        return default_port;
    return uint16_t(port);
}

static STRING text_setting(const char* name, const char* default_text)
{
    TYPED_VALUE value;
    if (!get_setting(SYMBOL(name), value, TYPED_VALUE(default_text), /*write_default=*/false, /*use_store=*/true))
        return STRING(default_text);
    return value.as_string();
}

uint16_t get_network_listen_port()
{
    return port_setting("network_listen_port", 0);
}

STRING get_network_listen_address()
{
    const STRING address = text_setting("network_listen_address", "127.0.0.1");
    // An empty text binds nowhere in particular, which the sockets read as
    // the loopback address too; said here so no caller guesses.
    return address.is_empty() ? STRING("127.0.0.1") : address;
}

bool get_network_games_enabled()
{
    return get_setting_bool(SYMBOL("network_games"), TYPED_VALUE(false), /*write_default=*/false, /*use_store=*/true);
}

uint16_t get_network_datagram_port(uint16_t default_port)
{
    return port_setting("network_datagram_port", default_port);
}

STRING get_network_connect_host()
{
    return text_setting("network_connect_host", "");
}

uint16_t get_network_connect_port()
{
    return port_setting("network_connect_port", 0);
}

STRING get_network_game_list_server(int32_t index)
{
    if (index < 0 || index >= GAME_LIST_SERVER_COUNT)
        return STRING();
    STRING name;
    name.format("network_game_list_server_%d", int(index + 1));
    TYPED_VALUE value;
    if (!get_setting(SYMBOL(name), value, TYPED_VALUE(""), /*write_default=*/false, /*use_store=*/true))
        return STRING();
    return value.as_string();
}

uint16_t get_network_game_list_port()
{
    return port_setting("network_game_list_port", 4000);
}

STRING get_network_game_password()
{
    return text_setting("network_game_password", "");
}

uint32_t get_network_buffer_limit()
{
    TYPED_VALUE value;
    if (!get_setting(SYMBOL("network_buffer_limit"), value, TYPED_VALUE(), /*write_default=*/false, /*use_store=*/true))
        return TCPIP::DEFAULT_BUFFER_LIMIT;
    const int32_t limit = value.as_long();
    return limit > 0 ? uint32_t(limit) : TCPIP::DEFAULT_BUFFER_LIMIT;
}
