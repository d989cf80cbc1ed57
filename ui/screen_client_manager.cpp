/*
 * Runs the windows of the user interface: it registers the classes, loads the skin, opens screen
 * clients, ticks them, passes messages to them and deletes them when they are done. start_up has
 * to come before the first screen, since it finds the class that open_client makes clients from.
 * From then on the work comes in through tick, whose result is the wait until the next round or
 * the sign to end the program, and through handle_message. The manager owns the clients in its
 * list, and the first one stands for the program wherever a single window or screen is asked for.
 */
#include "ui/screen_client_manager.h"

#include "ui/skin/resource_index.h"
#include "ui/skin/skin.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "tqos/system/error_report.h"
#include "tqos/system/mouse_pointer.h"
#include "tqos/system/process_message.h"
#include "tqos/system/window.h"
#include "ui/controls/menu_item.h"
#include "ui/drawing/image_importer.h"
#include "ui/screens/screen.h"
#include "ui/screens/screen_client.h"
#include "ui/screens/screen_server.h"
#include "ui/toolkit_classes.h"

// Returned by tick in place of a wait.
static constexpr int32_t END_PROGRAM = -1;
// The longest wait tick asks for; a client can shorten it but not lengthen it.
static constexpr int32_t TICK_WAIT = 20;

// The manager is made when the application hands the user interface to the
// kernel, before the kernel's start makes the mouse pointers: their
// pictures are read by the toolkit's PNG importer.
SCREEN_CLIENT_MANAGER::SCREEN_CLIENT_MANAGER() : PROCESS(PROCESS_ID)
{
    set_pointer_picture_reader(read_pointer_picture);
    // These values hold until start or set_window_parameters replaces them.
    window_parameters.default_width = 800;
    window_parameters.default_height = 600;
    window_parameters.minimum_width = -1;
    window_parameters.maximum_width = -1;
    window_parameters.minimum_height = -1;
    window_parameters.maximum_height = -1;
    window_parameters.flags = 9;
}

SCREEN_CLIENT_MANAGER::~SCREEN_CLIENT_MANAGER()
{
    delete_clients();
}

SCREEN_CLIENT_MANAGER& get_screen_client_manager()
{
    static SCREEN_CLIENT_MANAGER manager;
    return manager;
}

// [SECTION] USER_INTERFACE_SYSTEM

void SCREEN_CLIENT_MANAGER::load_chosen_skin()
{
    load_skin_from_settings(/*reload=*/false);
    // Without its skin the program can draw nothing: the start ends here,
    // saying where the skin was looked for, as it does without a data
    // folder.
    if (get_skin().is_loaded())
        return;
    const STRING message = describe_skin_load_failure(get_skin().get_name());
    report_error(/*warning=*/false, &message, NO_ERROR_CODE);
}

void SCREEN_CLIENT_MANAGER::start(const UI_START_BLOCK& block)
{
    window_parameters = block;
    start_up();
    // Process 1, which passes broadcasts (the editor's progress) on to the
    // managers, lives beside this one.
    get_screen_server().start_up();
}

void SCREEN_CLIENT_MANAGER::start_up()
{
    // The classes first, then the general words, which win over any
    // class's for the same word.
    add_class_registration(register_toolkit_classes);
    register_all_classes();
    register_widget_properties();
    // Looked up only after the registration above. When nothing is found, open_client falls back
    // to a plain SCREEN_CLIENT.
    client_class = find_class_info_by_id(four_char_code("sccl"), four_char_code("sccl"));
}

void SCREEN_CLIENT_MANAGER::show_first_screen(SCREEN* screen)
{
    open_client(screen);
}

void SCREEN_CLIENT_MANAGER::release_resources()
{
    // The skin's appearances hold pictures of the index: they go first.
    destroy_skin();
    clear_resource_index();
}

// Hands the reason to the current screen of the first client as an event; without a client or a
// screen it is dropped.
void SCREEN_CLIENT_MANAGER::report_join_failure(uint8_t reason)
{
    SCREEN_CLIENT* client = get_client(0);
    SCREEN* screen = client ? client->get_current() : nullptr;
    if (!screen)
        return;
    EVENT failed(four_char_code("jnfl"), four_char_code("reas"), TYPED_VALUE(reason), 0);
    screen->handle_event(failed);
}

// Affects only clients opened afterwards, as open_client reads the parameters when it opens a
// window. Unlike start, this passes the block through adjust_ui_start_block first.
void SCREEN_CLIENT_MANAGER::set_window_parameters(const UI_START_BLOCK& block)
{
    window_parameters = adjust_ui_start_block(block);
}

// [SECTION] Clients

int32_t SCREEN_CLIENT_MANAGER::open_client(SCREEN* first_screen)
{
    SCREEN_CLIENT* client = nullptr;
    // Made through the class table, so a registered class derived from SCREEN_CLIENT takes effect
    // here.
    if (client_class)
        client = dynamic_cast<SCREEN_CLIENT*>(client_class->create_instance());
    if (!client)
        client = new SCREEN_CLIENT;
    const int32_t code = client->open(first_screen, this, window_parameters);
    // A client joins the list only once its window is open, so tick and handle_message never meet
    // one that failed to open. The window's code goes back to the caller.
    if (code != TQ_WINDOW::OK) {
        delete client;
        return code;
    }
    clients.add(client);
    return code;
}

// Takes over a client that is already open; tick or delete_clients deletes it later. The same
// client must not be added twice, since each entry is deleted on its own.
void SCREEN_CLIENT_MANAGER::adopt_client(SCREEN_CLIENT* client)
{
    if (client)
        clients.add(client);
}

SCREEN_CLIENT* SCREEN_CLIENT_MANAGER::get_client(int32_t index) const
{
    if (index < 0 || index >= clients.get_count())
        return nullptr;
    return clients.get(index);
}

TQ_WINDOW* SCREEN_CLIENT_MANAGER::get_window() const
{
    const SCREEN_CLIENT* client = get_client(0);
    return client ? client->get_window() : nullptr;
}

// The override wins over the current screen as long as it is set. The result is null when there is
// neither an override nor a client.
EVENT_HANDLER* SCREEN_CLIENT_MANAGER::get_current_screen_handler() const
{
    if (handler_override)
        return handler_override;
    const SCREEN_CLIENT* client = get_client(0);
    return client ? client->get_current() : nullptr;
}

void SCREEN_CLIENT_MANAGER::delete_clients()
{
    while (clients.get_count() > 0) {
        // Each client leaves the list before it is deleted, so code run by its destructor cannot
        // find it here. The count is read again on each turn.
        SCREEN_CLIENT* client = clients.get(clients.get_count() - 1);
        clients.remove(clients.get_count() - 1, false);
        delete client;
    }
}

// [SECTION] As process 2

void SCREEN_CLIENT_MANAGER::shut_down()
{
    delete_clients();
}

int32_t SCREEN_CLIENT_MANAGER::tick()
{
    int32_t wait = TICK_WAIT;
    // An empty list before the first screen opens does not end the program; only the removal of
    // the last client below does.
    if (clients.get_count() == 0)
        return wait;
    // Goes backwards so that removing client i does not shift those still to be visited. A client
    // added during the round is first ticked in the next one.
    for (int32_t i = clients.get_count() - 1; i >= 0 && wait != END_PROGRAM; --i) {
        SCREEN_CLIENT* client = clients.get(i);
        const bool done = client->tick();
        const int32_t client_wait = client->get_wait_ms();
        // The most impatient client decides: waits of 50, 5 and 12 give 5, and a single client
        // asking for 50 still gives 20.
        if (client_wait < wait)
            wait = client_wait;
        // A client whose tick reports it is done is removed whatever its quit state says.
        const uint8_t verdict = done ? 1 : client->get_quit_state();
        if (verdict == 1) {
            clients.remove(i, false);
            delete client;
            if (clients.get_count() == 0)
                wait = END_PROGRAM;
        } else if (verdict == SCREEN_CLIENT::EXIT_REQUESTED) {
            // An exit request from one client ends the program for all: the loop stops and the
            // remaining clients are not ticked. This client and the others stay in the list until
            // shut_down deletes them.
            client->close_all();
            wait = END_PROGRAM;
        }
    }
    return wait;
}

void SCREEN_CLIENT_MANAGER::handle_message(TQOS_MSG& message, uint8_t level)
{
    // Messages to every process are left alone here.
    if (clients.get_count() == 0 || message.get_destination().get_process() == NETWORK_ADDRESS::EVERY_PROCESS)
        return;
    const NETWORK_ADDRESS& address = message.get_destination();
    // The address has no part at this depth, so there is no client to choose.
    if (level > address.path_length())
        return;
    const uint32_t identity = address.id_at(level);
    // A real identity picks the first client that has it, which gets the message one level deeper
    // because its own part is used up. If none matches, the message is dropped.
    if (identity != four_char_code("NULL")) {
        for (int32_t i = 0; i < clients.get_count(); ++i)
            if (clients.get(i)->get_identity() == identity) {
                clients.get(i)->route_addressed_message(message, level + 1);
                return;
            }
        return;
    }
    // With "NULL" at this level every client gets the message, at the same level, since no part
    // was used to choose one.
    for (int32_t i = 0; i < clients.get_count(); ++i)
        clients.get(i)->route_addressed_message(message, level);
}

void SCREEN_CLIENT_MANAGER::connection_closed(uint16_t) { }

// [SECTION] Globals

bool SCREEN_CLIENT_MANAGER::get_global(uint32_t id, TYPED_VALUE& out) const
{
    // Writes to out even when it returns false. A global holding a null value looks the same as
    // one never set.
    out = get_system_globals().get(id);
    return out.type_id() != TYPED_VALUE::TYPE_NULL;
}

bool SCREEN_CLIENT_MANAGER::set_global(uint32_t id, const TYPED_VALUE& value)
{
    get_system_globals().set(id, value);
    return true;
}

// [SECTION] Menus

// The menu the file describes, or an empty one when no file is named or
// the file gives no menu (its reader reports why).
static void load_menu_description(const STRING& folder, const STRING& file_name, REFERENCE_COUNTER<MENU_ITEM_SOURCE>& out)
{
    // Set first, so each early return below leaves the caller a usable empty menu.
    out = new MENU_ITEM_SOURCE;
    if (file_name.get_length() == 0)
        return;
    STRING path(folder);
    // An empty folder adds no slash: folder "a" and file "b" give "a/b", no folder gives just "b".
    if (path.get_length() > 0)
        path += "/";
    path += file_name;
    PROPERTY_VALUE_LIST reference;
    reference.set(four_char_code("file"), TYPED_VALUE(SYMBOL(path)));
    MENU_ITEM* item = MENU_ITEM_SOURCE::from_value(TYPED_VALUE(reference));
    if (!item)
        return;
    // A description without items is no menu.
    if (item->has_submenu())
        out = static_cast<MENU_ITEM_SOURCE*>(item);
    // Gives up the reference from from_value; when the item was taken as the menu, out keeps it
    // alive.
    item->release();
}

MENU_ITEM_SOURCE* SCREEN_CLIENT_MANAGER::get_menu()
{
    if (!menus_built) {
        // Both menus are built on the first call only, so a description set after that does not
        // change the menu returned. The pointer stays owned by loaded_menu.
        menus_built = true;
        screens_menu = new MENU_ITEM_SOURCE(false, four_char_code("Smen"));
        screens_menu->set(four_char_code("text"), TYPED_VALUE("Screens"));
        for (uint32_t kind = 0; kind < MOST_SCREEN_KINDS; ++kind) {
            // Kind numbers may have gaps, so each one up to the limit is asked for.
            if (!screen_kind_exists(kind))
                continue;
            const char* name = screen_class_name(kind);
            MENU_ITEM* item = screens_menu->add_item(STRING(name ? name : ""), kind, four_char_code("GOTO"));
            if (!item)
                continue;
            item->set(four_char_code("valu"), TYPED_VALUE(kind));
            item->set(four_char_code("scid"), TYPED_VALUE(kind));
        }
        load_menu_description(menu_folder, menu_file_name, loaded_menu);
    }
    return loaded_menu.get();
}

// Only stores the names; the file is read in the first get_menu, so this must be called before it.
void SCREEN_CLIENT_MANAGER::set_menu_description(const STRING& folder, const STRING& file_name)
{
    menu_folder = folder;
    menu_file_name = file_name;
}
