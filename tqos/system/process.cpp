#include "tqos/system/process.h"

// Null while no process exists. Zero-initialised before any constructor
// runs, so global processes elsewhere may register in any order.
static PROCESS_LIST* process_list = nullptr;

static constexpr int32_t LONGEST_WAIT = 20;
static constexpr int32_t END_PROGRAM = -1;

PROCESS_LIST::~PROCESS_LIST() = default;

// [SECTION] PROCESS

PROCESS::PROCESS(int32_t id) : id(id)
{
    if (!process_list)
        process_list = new PROCESS_LIST;
    process_list->set(this, id);
}

static bool has_any_process(PROCESS_LIST& list)
{
    for (int32_t i = 0; i < list.get_count(); ++i)
        if (list.get(i))
            return true;
    return false;
}

PROCESS::~PROCESS()
{
    if (!process_list)
        return;
    // A process that was replaced by a newer one of the same id leaves the
    // newer one registered.
    PROCESS** slot = process_list->get_pointer(id);
    if (slot && *slot == this)
        *slot = nullptr;
    if (has_any_process(*process_list))
        return;
    delete process_list;
    process_list = nullptr;
}

void register_process(PROCESS* process)
{
    if (!process)
        return;
    if (!process_list)
        process_list = new PROCESS_LIST;
    process_list->set(process, process->get_id());
}

void PROCESS::start_up() { }

void PROCESS::shut_down() { }

int32_t PROCESS::tick()
{
    return LONGEST_WAIT;
}

void PROCESS::handle_message(TQOS_MSG& message, uint8_t path_position)
{
    (void)message;
    (void)path_position;
}

void PROCESS::connection_opened(uint16_t connection)
{
    (void)connection;
}

void PROCESS::connection_closed(uint16_t connection)
{
    (void)connection;
}

// [SECTION] The list

PROCESS* get_process(int32_t id)
{
    if (!process_list)
        return nullptr;
    return process_list->get(id);
}

int32_t process_count()
{
    return process_list ? process_list->get_count() : 0;
}

// The process at `id` of the list as it is now, silently null when the slot
// is empty or, after processes came and went during a pass, beyond the
// list's end.
static PROCESS* current_process_at(int32_t id)
{
    if (!process_list)
        return nullptr;
    PROCESS** slot = process_list->get_pointer(id);
    return slot ? *slot : nullptr;
}

// Every call below may create or destroy processes, the list itself
// included, so the list is looked up afresh before each one.

int32_t run_processes()
{
    if (!process_list || process_list->get_count() == 0)
        return END_PROGRAM;
    int32_t result = LONGEST_WAIT;
    const int32_t count = process_list->get_count();
    for (int32_t id = 0; id < count; ++id) {
        if (!process_list)
            break; // the last process went during this pass
        PROCESS* process = current_process_at(id);
        if (!process)
            continue;
        const int32_t wait = process->tick();
        // Checked on its own: after an earlier process asked for, say, -5,
        // a -1 is not the smaller answer, but it must still end the program.
        if (wait == END_PROGRAM)
            return END_PROGRAM;
        if (wait < result)
            result = wait;
    }
    return result;
}

void shut_down_processes()
{
    for (int32_t id = process_count() - 1; id >= 0; --id) {
        if (!process_list)
            return;
        if (PROCESS* process = current_process_at(id))
            process->shut_down();
    }
}

void notify_connection_closed(uint16_t connection)
{
    for (int32_t id = 0; id < process_count(); ++id)
        if (PROCESS* process = current_process_at(id))
            process->connection_closed(connection);
}
