#pragma once
#include "tqos/containers/step_array.h"
#include "tqos/system/forward.h"

#include <cstdint>

// The system's work is done by a handful of cooperative processes sharing
// the one thread. Each registers itself in the global process list at the
// index equal to its id, and the rest of the system finds a process by id
// alone. Once per pass of the main loop every process is ticked in id order
// (run_processes).
//
// The ids in use: 0 the kernel, 1 the screen server, 2 the screen client
// manager, 8 the database, 9 the database editor; 3 to 7 stay empty.
class PROCESS {
public:
    // Registers the process at index `id`, creating the list with the first
    // process. A second process with the same id takes the slot over.
    explicit PROCESS(int32_t id);
    PROCESS(const PROCESS&) = delete;
    PROCESS& operator=(const PROCESS&) = delete;
    // Clears the slot if it still holds this process; the last process to go
    // deletes the list.
    virtual ~PROCESS();

    virtual void start_up();
    virtual void shut_down();
    // After how many milliseconds the process wants to run again; -1 ends
    // the program.
    virtual int32_t tick();
    // A message for this process. `path_position` is where, in the receiver
    // address's path, the id of the part of the process it is for is read
    // (every delivery passes 0, the outermost id).
    virtual void handle_message(TQOS_MSG& message, uint8_t path_position);
    virtual void connection_opened(uint16_t connection);
    virtual void connection_closed(uint16_t connection);

    int32_t get_id() const { return id; }

private:
    int32_t id;
};

// Plain pointers: the list owns no process. Slots are cleared, never
// removed, so the count is one more than the highest id ever stored, null
// slots included.
class PROCESS_LIST : public STEP_ARRAY<PROCESS*, int32_t, 10> {
public:
    ~PROCESS_LIST() override;
};

// The process with that id; null for an empty slot (silently) or when no
// process exists. An id outside the list reports "array access out of
// bounds" as a warning and answers null.
PROCESS* get_process(int32_t id);

// The list's count, null slots included; 0 when no process exists.
int32_t process_count();

// Puts a process back into the slot of its id after another process of the
// same id took the slot over (a stand-in that did a piece of work under
// the id). Nothing for null.
void register_process(PROCESS* process);

// The tick pass: ticks every process once in id order and answers the
// shortest wait asked for, never more than 20 ms. A process answering -1
// stops the pass at once and -1 is the answer (end the program); -1 too when
// no process exists. A tick may create or destroy processes: a process
// created with an id at or beyond the count when the pass began is first
// ticked in the next pass.
int32_t run_processes();

// Shuts every process down, from the highest id to 0. A shut-down may
// destroy processes; the pass ends quietly when the last one has gone.
void shut_down_processes();

// Tells every process, from id 0 up, that a network connection was closed.
void notify_connection_closed(uint16_t connection);
