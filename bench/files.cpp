// Loading and saving a large database folder, against `cat` reading the
// same files into /dev/null, run beside each load and save, and against
// reading them plainly in this process; and the peak memory of a process
// that loads the folder against the size of the files it reads. The loads timed are later loads
// in one process: one load comes first, untimed.
//
// The folder is made at the start of the run by make_database (a separate
// process, so that its memory is not this one's) into a private temporary
// folder, and removed at the end.
#include "bench/bench_main.h"
#include "bench/large_database.h"
#include "database/code/database.h"
#include "database/code/files/database_reader.h"
#include "database/code/files/database_writer.h"
#include "tqos/platform/files.h"
#include "tqos/platform/utf8.h"
#include "tqos/system/folder.h"
#include "tqos/text/string.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> LOADED_FILES { "server_db.dat", "people_db.dat", "lang_db.dat" };
const std::vector<std::string> SAVED_FILES { "server_db.dat", "client_db.dat", "people_db.dat", "lang_db.dat",
    "pl_hist_index.dat" };

using CLOCK = std::chrono::steady_clock;

// The large folder, made once, with a folder inside it for the saves.
struct LARGE_FOLDER : LARGE_DATABASE_FOLDER {
    LARGE_FOLDER() : LARGE_DATABASE_FOLDER("bench_files")
    {
        if (path.empty())
            return;
        saved_path = path + "saved/";
        std::filesystem::create_directory(saved_path);
    }

    std::string saved_path;
};

LARGE_FOLDER& large_folder()
{
    static LARGE_FOLDER folder;
    return folder;
}

int64_t total_size(const std::string& folder, const std::vector<std::string>& names)
{
    int64_t total = 0;
    for (const std::string& name : names) {
        std::error_code error;
        const auto size = std::filesystem::file_size(folder + name, error);
        if (!error)
            total += int64_t(size);
    }
    return total;
}

// Reads the files whole in large blocks, as `cat` does; the bytes read.
int64_t read_plainly(const std::string& folder, const std::vector<std::string>& names)
{
    static std::vector<char> buffer(1 << 20);
    int64_t total = 0;
    for (const std::string& name : names) {
        std::FILE* file = std::fopen((folder + name).c_str(), "rb");
        if (!file)
            continue;
        std::setvbuf(file, nullptr, _IONBF, 0);
        size_t got;
        while ((got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0)
            total += int64_t(got);
        std::fclose(file);
    }
    benchmark::DoNotOptimize(buffer.data());
    return total;
}

// Runs `cat` over the files with its output going to /dev/null, found on
// the search path and started directly (no shell); the seconds it took
// from start to exit, or -1 when it could not run or failed.
double cat_seconds(const std::string& folder, const std::vector<std::string>& names)
{
    std::vector<std::string> paths;
    for (const std::string& name : names)
        paths.push_back(folder + name);
    std::vector<char*> arguments { const_cast<char*>("cat") };
    for (std::string& path : paths)
        arguments.push_back(path.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const CLOCK::time_point start = CLOCK::now();
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, "cat", &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(CLOCK::now() - start).count();
}

double seconds_since(CLOCK::time_point start)
{
    return std::chrono::duration<double>(CLOCK::now() - start).count();
}

// Runs check_database over the folder (its report going to /dev/null);
// the peak resident size it reached in bytes, or -1 when it did not load.
int64_t peak_of_a_load(const std::string& folder)
{
    std::string path = folder;
    std::vector<char*> arguments { const_cast<char*>(CHECK_DATABASE_PROGRAM), path.data(), nullptr };
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, CHECK_DATABASE_PROGRAM, &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    struct rusage usage {};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return int64_t(usage.ru_maxrss) * 1024;
}

DATABASE& database()
{
    static DATABASE* held = [] {
        DATABASE* made = new DATABASE;
        made->create_tables();
        return made;
    }();
    return *held;
}

FOLDER folder_of(const std::string& path)
{
    return FOLDER(STRING(utf8_to_utf16(path).c_str()));
}

// [SECTION] Benchmarks
//
// Each timed load or save has `cat` of the same files and a plain read of
// them beside it (untimed), reported as counters in seconds per iteration,
// so that a busy machine slows both sides of a figure alike.

// The whole folder load, into a new database that replaces the held one.
void files_load(benchmark::State& state)
{
    const LARGE_FOLDER& large = large_folder();
    if (large.path.empty()) {
        state.SkipWithError("no large database");
        return;
    }
    const int64_t file_bytes = total_size(large.path, LOADED_FILES);
    FOLDER first = folder_of(large.path);
    if (!DATABASE_READER(database()).load_folder(first, /*server=*/true)) {
        state.SkipWithError("the large database does not load");
        return;
    }
    double read_seconds = 0;
    double cat_total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double cat_taken = cat_seconds(large.path, LOADED_FILES);
        if (cat_taken < 0) {
            state.SkipWithError("cat did not run");
            return;
        }
        cat_total += cat_taken;
        const CLOCK::time_point start = CLOCK::now();
        read_plainly(large.path, LOADED_FILES);
        read_seconds += seconds_since(start);
        state.ResumeTiming();

        FOLDER folder = folder_of(large.path);
        if (!DATABASE_READER(database()).load_folder(folder, /*server=*/true)) {
            state.SkipWithError("the large database does not load");
            return;
        }
    }
    const double iterations = double(state.iterations());
    state.SetBytesProcessed(file_bytes * int64_t(state.iterations()));
    state.counters["cat_seconds"] = cat_total / iterations;
    state.counters["read_seconds"] = read_seconds / iterations;
}

// The peak resident size of a process that loads the folder once
// (check_database), against the size of the files it reads: what a load
// needs, the program's own few megabytes (and this one's, which it starts
// from) included.
void files_load_peak_memory(benchmark::State& state)
{
    const LARGE_FOLDER& large = large_folder();
    if (large.path.empty()) {
        state.SkipWithError("no large database");
        return;
    }
    int64_t peak = 0;
    for (auto _ : state) {
        peak = peak_of_a_load(large.path);
        if (peak < 0) {
            state.SkipWithError("check_database did not load the folder");
            return;
        }
    }
    state.counters["peak_MB"] = double(peak) / 1e6;
    state.counters["files_MB"] = double(total_size(large.path, LOADED_FILES)) / 1e6;
}

// Saving every file of the folder (server, client, people, languages and
// the history index) into another folder, against `cat` and a plain read
// of the files it wrote.
void files_save(benchmark::State& state)
{
    const LARGE_FOLDER& large = large_folder();
    if (large.path.empty()) {
        state.SkipWithError("no large database");
        return;
    }
    FOLDER source = folder_of(large.path);
    if (database().get_club_table()->get_count() == 0
        && !DATABASE_READER(database()).load_folder(source, /*server=*/true)) {
        state.SkipWithError("the large database does not load");
        return;
    }
    double read_seconds = 0;
    double cat_total = 0;
    int64_t saved_bytes = 0;
    for (auto _ : state) {
        FOLDER folder = folder_of(large.saved_path);
        if (!DATABASE_WRITER(database()).save_folder(folder)) {
            state.SkipWithError("the large database does not save");
            return;
        }

        state.PauseTiming();
        const double cat_taken = cat_seconds(large.saved_path, SAVED_FILES);
        if (cat_taken < 0) {
            state.SkipWithError("cat did not run");
            return;
        }
        cat_total += cat_taken;
        const CLOCK::time_point read_start = CLOCK::now();
        saved_bytes = read_plainly(large.saved_path, SAVED_FILES);
        read_seconds += seconds_since(read_start);
        state.ResumeTiming();
    }
    const double iterations = double(state.iterations());
    state.SetBytesProcessed(saved_bytes * int64_t(state.iterations()));
    state.counters["files_MB"] = double(saved_bytes) / 1e6;
    state.counters["cat_seconds"] = cat_total / iterations;
    state.counters["read_seconds"] = read_seconds / iterations;
}

const BENCH_FIGURE figures[] = {
    { "database folder of 250,000 people: a later load", "files_load", "cat of the same files", "files_load",
        nullptr, "cat_seconds", "s" },
    { "database folder of 250,000 people: a later load", "files_load", "a plain read of them in this process",
        "files_load", nullptr, "read_seconds", "s" },
    { "database folder of 250,000 people: save", "files_save", "cat of the saved files", "files_save", nullptr,
        "cat_seconds", "s" },
    { "database folder of 250,000 people: peak memory of a load", "files_load_peak_memory", "the files loaded",
        "files_load_peak_memory", "peak_MB", "files_MB", "MB" },
};

} // namespace

// First, while this process is small: a child started from a process
// counts that process's resident size in its own peak until it replaces
// itself with the program it runs.
BENCHMARK(files_load_peak_memory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(files_load)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(files_save)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

TQ_BENCH_MAIN(figures)
