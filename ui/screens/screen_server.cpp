/*
 * Tracks client managers in an address array that incoming messages fill. Both handle_message and
 * broadcast pass their message through register_connection first, which calls start_up, so the
 * array exists from then until shut_down frees it. The functions that can run before that, or
 * after it, test for a null array.
 */
#include "ui/screens/screen_server.h"

#include "ui/screens/screen_state.h"

SCREEN_SERVER::SCREEN_SERVER() : PROCESS(PROCESS_ID) { }

SCREEN_SERVER::~SCREEN_SERVER()
{
    shut_down();
}

SCREEN_SERVER& get_screen_server()
{
    static SCREEN_SERVER server;
    return server;
}

void SCREEN_SERVER::start_up()
{
    if (!managers)
        managers = new NETWORK_ADDRESS_STEP_ARRAY;
}

void SCREEN_SERVER::shut_down()
{
    // A repeated call ends here, so the destructor can follow an explicit shut_down.
    if (!managers)
        return;
    managers->clear(/*delete_elements=*/true, /*free_memory=*/true);
    delete managers;
    managers = nullptr;
}

const NETWORK_ADDRESS* SCREEN_SERVER::get_manager(int32_t index) const
{
    if (!managers || index < 0 || index >= managers->get_count())
        return nullptr;
    return managers->get(index);
}

void SCREEN_SERVER::register_connection(const TQOS_MSG& message)
{
    start_up();
    const uint16_t connection = message.get_source().get_machine();
    for (int32_t i = 0; i < managers->get_count(); ++i)
        if (managers->get(i)->get_machine() == connection)
            return;
    NETWORK_ADDRESS* address = new NETWORK_ADDRESS(2, connection);
    // Halving the range: the first entry that sorts after the new one.
    NETWORK_ADDRESS::SORT order;
    // With three entries and a new address sorting between the second and third, middle 1 raises
    // low to 2, middle 2 lowers high to 2, and the insert goes to 2.
    int32_t low = 0;
    int32_t high = managers->get_count();
    while (low < high) {
        const int32_t middle = (low + high) / 2;
        NETWORK_ADDRESS* at = managers->get(middle);
        if (order.compare(&at, &address) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    managers->insert(address, low);
}

void SCREEN_SERVER::handle_message(TQOS_MSG& message, uint8_t)
{
    register_connection(message);
    const NETWORK_ADDRESS& source = message.get_source();
    if (source.get_process() != 2 || !get_global_screen_factory())
        return;
    SCREEN_FACTORY_CALL call;
    call.kind = source.id_at(2);
    call.operation = SCREEN_FACTORY_CALL::PEER_KIND;
    get_global_screen_factory()(call);
}

void SCREEN_SERVER::connection_closed(uint16_t connection)
{
    if (!managers)
        return;
    // Going backwards, a removal shifts only entries already checked.
    for (int32_t i = managers->get_count() - 1; i >= 0; --i)
        if (managers->get(i)->get_machine() == connection)
            managers->remove(i, true);
}

bool SCREEN_SERVER::broadcast(TQOS_MSG& message, bool local_only)
{
    register_connection(message);
    for (int32_t i = 0; i < managers->get_count(); ++i) {
        const NETWORK_ADDRESS* address = managers->get(i);
        if (local_only && address->get_machine() < NETWORK_ADDRESS::THIS_PROGRAM)
            continue;
        // The same message is readdressed on each pass, so the caller gets it back with the last
        // destination tried.
        message.set_destination(*address);
        if (!message.send())
            return false;
    }
    return true;
}
