#pragma once
#include "tqos/system/process.h"
#include "tqos/system/process_message.h"

#include <cstdint>

// SCREEN_SERVER: process 1. It keeps the address of every client manager
// it has heard from, one per connection and sorted, and broadcasts
// messages to them; the database editor's progress reports reach the
// progress panel this way ('SETG' for 'prgp', local only).
class SCREEN_SERVER : public PROCESS {
public:
    static constexpr int32_t PROCESS_ID = 1;

    SCREEN_SERVER();
    ~SCREEN_SERVER() override;

    void start_up() override;
    void shut_down() override;
    // Registers the sender's connection; a client manager's kind is asked
    // of the screen factory.
    void handle_message(TQOS_MSG& message, uint8_t level) override;
    // Every address of the connection goes.
    void connection_closed(uint16_t connection) override;

    // Posts the message to every known manager in order (only those of
    // this program with `local_only`); false, stopping there, when a post
    // fails.
    bool broadcast(TQOS_MSG& message, bool local_only);

    // An address for the client manager on the message's source connection,
    // at its sorted place, unless one is there already.
    void register_connection(const TQOS_MSG& message);
    int32_t get_manager_count() const { return managers ? managers->get_count() : 0; }
    const NETWORK_ADDRESS* get_manager(int32_t index) const;

private:
    NETWORK_ADDRESS_STEP_ARRAY* managers = nullptr;
};

// The one server of the run, made on first use (registered as process 1).
SCREEN_SERVER& get_screen_server();
