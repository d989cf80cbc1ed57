#include "tqos/system/network_settings.h"

#include "tqos/text/string.h"

// FIXME: read each of these through get_setting (with the default shown)
// once the settings store exists; until then every one answers its
// default, which opens nothing.

uint16_t get_network_listen_port()
{
    return 0;
}

STRING get_network_listen_address()
{
    return STRING("127.0.0.1");
}

bool get_network_games_enabled()
{
    return false;
}

uint16_t get_network_datagram_port()
{
    return 9091;
}

STRING get_network_connect_host()
{
    return STRING();
}

uint16_t get_network_connect_port()
{
    return 0;
}

STRING get_network_game_list_server(int32_t index)
{
    (void)index;
    return STRING();
}

uint16_t get_network_game_list_port()
{
    return 4000;
}

STRING get_network_game_password()
{
    return STRING();
}
