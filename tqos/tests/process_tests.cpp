/*
 * Checks the global process list: registration by id, the tick pass, the shut-down pass and the
 * notice of a closed connection. A LOGGING_PROCESS enters the list through its base's constructor
 * and writes its id to a log owned by the test, so comparing that log with a list of ids shows
 * both who was called and in what order. Tests steer a pass by setting waits and actions before
 * running it. The log must be declared before the processes, which hold a reference to it.
 */
#include "tqos/system/process.h"

#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {
// Writes its id to a shared log on every call it cares about, answers a
// fixed wait and may run an action inside its tick or shut-down (which may
// create or destroy processes, itself included).
class LOGGING_PROCESS : public PROCESS {
public:
    LOGGING_PROCESS(int32_t id, std::vector<int32_t>& log, int32_t wait = 20) : PROCESS(id), log(log), wait(wait) { }

    int32_t tick() override
    {
        const int32_t answer = wait; // the action may delete this process
        log.push_back(get_id());
        if (on_tick) {
            // Runs a copy, because deleting this process also destroys on_tick, and a function
            // must not be destroyed while it is still running. No member may be touched after the
            // call.
            const std::function<void()> action = on_tick;
            action();
        }
        return answer;
    }

    void shut_down() override
    {
        log.push_back(get_id());
        if (on_shut_down) {
            // Copied for the same reason as in tick: in shut_down_may_destroy_processes, id 8
            // deletes itself from here.
            const std::function<void()> action = on_shut_down;
            action();
        }
    }

    void connection_closed(uint16_t connection) override
    {
        log.push_back(get_id());
        last_connection = connection;
    }

    std::vector<int32_t>& log;
    // Read at the start of tick, so a change made by this process's own action counts from the
    // next pass on.
    int32_t wait;
    uint16_t last_connection = 0;
    std::function<void()> on_tick;
    std::function<void()> on_shut_down;
};

// Declared first in a test, so destroyed last: the list is global and every
// test must leave it gone.
struct NO_PROCESS_LEFT {
    NO_PROCESS_LEFT() { EXPECT_EQ(process_count(), 0) << "a process outlived an earlier test"; }
    ~NO_PROCESS_LEFT() { EXPECT_EQ(process_count(), 0); }
};

// The system's own ids: 0 kernel, 1 screen server, 2 screen client manager,
// 8 database, 9 database editor.
constexpr int32_t SYSTEM_IDS[] = { 0, 1, 2, 8, 9 };

// Builds the processes in ascending id order. An index into the result is a position in
// SYSTEM_IDS, not an id: processes[3] is id 8.
std::vector<std::unique_ptr<LOGGING_PROCESS>> make_system_processes(std::vector<int32_t>& log)
{
    std::vector<std::unique_ptr<LOGGING_PROCESS>> processes;
    for (int32_t id : SYSTEM_IDS)
        processes.push_back(std::make_unique<LOGGING_PROCESS>(id, log));
    return processes;
}
}

TEST(PROCESS, registers_at_its_id)
{
    NO_PROCESS_LEFT check;
    REPORT_CAPTURE reports;
    std::vector<int32_t> log;
    {
        auto processes = make_system_processes(log);
        // The count is the highest id plus one, 9 + 1 = 10, although only five slots are filled.
        EXPECT_EQ(process_count(), 10);
        for (size_t i = 0; i < std::size(SYSTEM_IDS); ++i)
            EXPECT_EQ(get_process(SYSTEM_IDS[i]), processes[i].get());
        for (int32_t id = 3; id <= 7; ++id)
            EXPECT_EQ(get_process(id), nullptr);
        EXPECT_EQ(reports.bounds_reports(), 0u); // empty slots are silent

        EXPECT_EQ(get_process(10), nullptr);
        EXPECT_EQ(get_process(-1), nullptr);
        // One report for each id just outside the range 0 to 9.
        EXPECT_EQ(reports.bounds_reports(), 2u);
    }
    EXPECT_EQ(get_process(0), nullptr); // no list: silent
    EXPECT_EQ(reports.bounds_reports(), 2u);
}

TEST(PROCESS, the_list_goes_with_the_last_process_and_comes_back_fresh)
{
    NO_PROCESS_LEFT check;
    std::vector<int32_t> log;
    {
        auto processes = make_system_processes(log);
        // Only id 0 stays, yet the ten slots made for id 9 remain.
        processes.erase(processes.begin() + 1, processes.end());
        EXPECT_EQ(process_count(), 10); // slots are cleared, never removed
    }
    EXPECT_EQ(process_count(), 0);
    // Id 2 alone needs slots 0 to 2, so a count of 3 shows that nothing of the old ten slots came
    // back.
    LOGGING_PROCESS again(2, log);
    EXPECT_EQ(process_count(), 3);
    EXPECT_EQ(get_process(0), nullptr);
    EXPECT_EQ(get_process(1), nullptr);
    EXPECT_EQ(get_process(2), &again);
}

// A newer process of the same id takes the slot; the older one going must
// not unregister it.
TEST(PROCESS, replaced_process_leaves_its_successor_registered)
{
    NO_PROCESS_LEFT check;
    std::vector<int32_t> log;
    auto older = std::make_unique<LOGGING_PROCESS>(3, log);
    LOGGING_PROCESS newer(3, log);
    EXPECT_EQ(get_process(3), &newer);
    older.reset();
    EXPECT_EQ(get_process(3), &newer);
    EXPECT_EQ(run_processes(), 20);
    // A single entry: the older process was not ticked beside the newer one.
    EXPECT_EQ(log, std::vector<int32_t> { 3 });
}

TEST(PROCESS, tick_pass_answers_the_shortest_wait)
{
    struct CASE {
        const char* name;
        std::vector<int32_t> waits; // for ids 0, 1, 2, 8, 9
        int32_t result;
        std::vector<int32_t> ticked;
    };
    // The answer is the smallest wait, capped at 20: five waits of 50 give 20, and a 5 among 20s
    // gives 5. Only -1 stops the pass: answered by id 2, it keeps 8 and 9 from being ticked. A -5
    // is just a small wait, and a later -1 replaces it although it is the larger number.
    const CASE cases[] = {
        { "all 20", { 20, 20, 20, 20, 20 }, 20, { 0, 1, 2, 8, 9 } },
        { "never more than 20", { 50, 50, 50, 50, 50 }, 20, { 0, 1, 2, 8, 9 } },
        { "inactive kernel", { 50, 20, 20, 20, 20 }, 20, { 0, 1, 2, 8, 9 } },
        { "messages queued", { 5, 20, 20, 20, 20 }, 5, { 0, 1, 2, 8, 9 } },
        { "run again at once", { 20, 0, 20, 20, 20 }, 0, { 0, 1, 2, 8, 9 } },
        { "end stops the pass", { 20, 20, -1, 20, 20 }, -1, { 0, 1, 2 } },
        { "other negatives go on", { 20, -5, 20, 20, 20 }, -5, { 0, 1, 2, 8, 9 } },
        { "end after a smaller wait", { 20, -5, 20, -1, 20 }, -1, { 0, 1, 2, 8 } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        NO_PROCESS_LEFT check;
        std::vector<int32_t> log;
        auto processes = make_system_processes(log);
        for (size_t i = 0; i < processes.size(); ++i)
            processes[i]->wait = c.waits[i];
        EXPECT_EQ(run_processes(), c.result);
        EXPECT_EQ(log, c.ticked);
    }
}

TEST(PROCESS, tick_pass_without_processes_ends_the_program)
{
    NO_PROCESS_LEFT check;
    // An empty list at the start gives -1, unlike a list that empties during the pass, which gives
    // the shortest wait so far.
    EXPECT_EQ(run_processes(), -1);
}

TEST(PROCESS, process_made_during_a_pass_beyond_its_count_waits_for_the_next)
{
    NO_PROCESS_LEFT check;
    std::vector<int32_t> log;
    auto processes = make_system_processes(log);
    std::unique_ptr<LOGGING_PROCESS> late;
    std::unique_ptr<LOGGING_PROCESS> inside;
    // Runs while id 1 is ticked, in a pass that began with ten slots. Id 12 lies beyond that count
    // and has to wait; id 5 fills an empty slot still ahead and is ticked in the same pass.
    processes[1]->on_tick = [&] {
        late = std::make_unique<LOGGING_PROCESS>(12, log);
        inside = std::make_unique<LOGGING_PROCESS>(5, log);
    };
    EXPECT_EQ(run_processes(), 20);
    EXPECT_EQ(log, (std::vector<int32_t> { 0, 1, 2, 5, 8, 9 }));

    processes[1]->on_tick = nullptr;
    log.clear();
    run_processes();
    EXPECT_EQ(log, (std::vector<int32_t> { 0, 1, 2, 5, 8, 9, 12 }));
}

TEST(PROCESS, process_destroyed_during_a_pass_is_not_ticked)
{
    NO_PROCESS_LEFT check;
    std::vector<int32_t> log;
    auto processes = make_system_processes(log);
    // Id 8 is still ahead when id 1 is ticked, so its slot is empty by the time the pass gets
    // there.
    processes[1]->on_tick = [&] { processes[3].reset(); }; // id 8
    EXPECT_EQ(run_processes(), 20);
    EXPECT_EQ(log, (std::vector<int32_t> { 0, 1, 2, 9 }));
}

// Every process goes during the first tick, which makes a new one at id 1:
// the pass goes on over a list shorter than the count it began with, and
// must neither report nor read beyond it.
TEST(PROCESS, pass_survives_the_list_being_made_anew)
{
    NO_PROCESS_LEFT check;
    REPORT_CAPTURE reports;
    std::vector<int32_t> log;
    LOGGING_PROCESS* first = new LOGGING_PROCESS(0, log);
    LOGGING_PROCESS* last = new LOGGING_PROCESS(9, log);
    std::unique_ptr<LOGGING_PROCESS> successor;
    first->on_tick = [&] {
        delete last;
        // Destroys the on_tick being run; the lines below still work because tick runs its own
        // copy, which holds the captures.
        delete first;
        EXPECT_EQ(process_count(), 0);
        // The new list has two slots where the pass began with ten. The pass reaches id 1 next,
        // and its wait of 7 becomes the answer.
        successor = std::make_unique<LOGGING_PROCESS>(1, log, 7);
    };
    EXPECT_EQ(run_processes(), 7);
    EXPECT_EQ(log, (std::vector<int32_t> { 0, 1 }));
    EXPECT_EQ(reports.bounds_reports(), 0u);
}

TEST(PROCESS, pass_stops_when_the_last_process_goes)
{
    NO_PROCESS_LEFT check;
    std::vector<int32_t> log;
    LOGGING_PROCESS* first = new LOGGING_PROCESS(0, log, 30);
    LOGGING_PROCESS* last = new LOGGING_PROCESS(9, log);
    first->on_tick = [&] {
        delete last;
        delete first;
    };
    // The wait of 30 is capped at 20, and the emptied list does not turn the answer into -1.
    EXPECT_EQ(run_processes(), 20);
    EXPECT_EQ(log, std::vector<int32_t> { 0 });
}

TEST(PROCESS, shut_down_runs_from_the_highest_id)
{
    NO_PROCESS_LEFT check;
    std::vector<int32_t> log;
    auto processes = make_system_processes(log);
    // Calls the processes but does not destroy them; they still belong to the vector.
    shut_down_processes();
    EXPECT_EQ(log, (std::vector<int32_t> { 9, 8, 2, 1, 0 }));
}

TEST(PROCESS, shut_down_may_destroy_processes)
{
    NO_PROCESS_LEFT check;
    std::vector<int32_t> log;
    {
        auto processes = make_system_processes(log);
        // Shut-down goes downwards, so id 2 is still to come when id 8 destroys it.
        processes[3]->on_shut_down = [&] { processes[2].reset(); }; // 8 destroys 2
        shut_down_processes();
        EXPECT_EQ(log, (std::vector<int32_t> { 9, 8, 1, 0 }));
    }

    log.clear();
    std::vector<LOGGING_PROCESS*> owned;
    for (int32_t id : SYSTEM_IDS)
        owned.push_back(new LOGGING_PROCESS(id, log));
    // Id 9 has already been shut down here; 2, 1 and 0 are deleted before their turn and so never
    // reach the log.
    owned[3]->on_shut_down = [&] {
        for (LOGGING_PROCESS* process : owned)
            delete process;
    };
    shut_down_processes(); // stops quietly once the list has gone
    EXPECT_EQ(log, (std::vector<int32_t> { 9, 8 }));
}

TEST(PROCESS, connection_closed_reaches_every_process_in_id_order)
{
    NO_PROCESS_LEFT check;
    std::vector<int32_t> log;
    auto processes = make_system_processes(log);
    // Any number but 0 would do, as last_connection starts at 0 and must be seen to change.
    notify_connection_closed(0xBEEF);
    EXPECT_EQ(log, (std::vector<int32_t> { 0, 1, 2, 8, 9 }));
    for (const auto& process : processes)
        EXPECT_EQ(process->last_connection, 0xBEEF);
}
