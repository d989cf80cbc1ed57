#pragma once
#include "tqos/containers/reference.h"
#include "tqos/containers/step_array.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/system/kernel.h"
#include "tqos/system/process.h"

#include <cstdint>

class EVENT_HANDLER;
class MENU_ITEM_SOURCE;
class PERSISTENT_CLASS_INFO;
class SCREEN_CLIENT;
class TQ_WINDOW;

// SCREEN_CLIENT_MANAGER: process 2, the owner of the user interface. It
// owns one SCREEN_CLIENT per window (the program opens one), ticks them,
// turns their quit requests into the end of the program, keeps the user
// interface's global variables and routes addressed messages to them. The
// kernel starts the user interface through it (USER_INTERFACE_SYSTEM).
class SCREEN_CLIENT_MANAGER : public PROCESS, public USER_INTERFACE_SYSTEM {
public:
    static constexpr int32_t PROCESS_ID = 2;
    // Screen kinds the "Screens" menu looks at.
    static constexpr uint32_t MOST_SCREEN_KINDS = 200;

    SCREEN_CLIENT_MANAGER();
    // Deletes the clients if the shut-down has not.
    ~SCREEN_CLIENT_MANAGER() override;

    // [SECTION] USER_INTERFACE_SYSTEM
    //
    // Loads the skin the setting "skin" chooses (else the default skin).
    // Without it the error naming the folders it was looked for in ends
    // the start.
    void load_chosen_skin() override;
    // Registers the classes and the widget property names, keeps the
    // window parameters and starts the screen server (process 1).
    void start(const UI_START_BLOCK& block) override;
    void show_first_screen(SCREEN* screen) override;
    // Drops the skin and empties the skin resource index.
    void release_resources() override;
    // 'jnfl' with 'reas' to the current screen of client 0.
    void report_join_failure(uint8_t reason) override;

    // [SECTION] As process 2
    void start_up() override;
    // Deletes every client.
    void shut_down() override;
    // Ticks every client, last first: the smallest wait of the clients and
    // their screens; -1 (end the program) once the last window has gone
    // or a client asked to exit.
    int32_t tick() override;
    // By the client identity at `level` of the destination; 'NULL' for
    // every client. Nothing for a message to every process.
    void handle_message(TQOS_MSG& message, uint8_t level) override;
    void connection_closed(uint16_t connection) override;

    // [SECTION] Clients
    //
    // A new client opened with the window parameters and the screen as its
    // first; answers the window's code (the client is kept only when its
    // window opened).
    int32_t open_client(SCREEN* first_screen);
    // Keeps a client opened elsewhere (one on a window of its own).
    void adopt_client(SCREEN_CLIENT* client);
    SCREEN_CLIENT* get_client(int32_t index) const;
    int32_t get_client_count() const { return clients.get_count(); }
    // Client 0's window; null without one.
    TQ_WINDOW* get_window() const;

    // [SECTION] Window parameters
    //
    // The values as given, then the settings: "small_screen" lowers the
    // minimum to 640 x 480, "windowed" makes the mode 1, else
    // "fullscreen" makes it 4.
    void set_window_parameters(const UI_START_BLOCK& block);
    const UI_START_BLOCK& get_window_parameters() const { return window_parameters; }
    const UI_START_BLOCK& get_start_block() const { return window_parameters; }

    // [SECTION] Globals
    bool get_global(uint32_t id, TYPED_VALUE& out) const;
    bool set_global(uint32_t id, const TYPED_VALUE& value);

    // [SECTION] Menus
    //
    // The "Screens" menu ('Smen'): one item per screen kind of the
    // application's factory, each sending 'GOTO' with 'scid'. Built on
    // first use together with the loaded menu, which is answered: the menu
    // of the description file the application named (folder, then file
    // name, in the skin), empty when it named none or the file gives no
    // menu.
    MENU_ITEM_SOURCE* get_menu();
    // Names the description file of the loaded menu; read on the first
    // get_menu. This editor names none.
    void set_menu_description(const STRING& folder, const STRING& file_name);
    MENU_ITEM_SOURCE* get_screens_menu() const { return screens_menu.get(); }

    // The event handler of the current screen of the first client, which
    // receives what the database editor tells the user interface; null
    // while no screen is shown. Tests may put a handler of their own in
    // its place.
    EVENT_HANDLER* get_current_screen_handler() const;
    void set_current_screen_handler(EVENT_HANDLER* handler) { handler_override = handler; }

private:
    void delete_clients();

    DEL_STEP_ARRAY<SCREEN_CLIENT*, int32_t, 2> clients;
    UI_START_BLOCK window_parameters;
    REFERENCE_COUNTER<MENU_ITEM_SOURCE> screens_menu;
    REFERENCE_COUNTER<MENU_ITEM_SOURCE> loaded_menu;
    STRING menu_folder;
    STRING menu_file_name;
    bool menus_built = false;
    EVENT_HANDLER* handler_override = nullptr;
    // The registered class of the clients ('sccl'), taken at start-up; an
    // application may register a client class of its own under the code.
    const PERSISTENT_CLASS_INFO* client_class = nullptr;
};

// The one manager of the run, made on first use (and so registered as
// process 2 from then on).
SCREEN_CLIENT_MANAGER& get_screen_client_manager();
