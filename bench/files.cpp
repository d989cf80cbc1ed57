// Loading and saving a large database folder, against `cat` reading the
// same files into /dev/null in the same run, and against reading them
// plainly in this process; and the peak memory of a load relative to the
// size of the files it reads.
//
// The folder is made at the start of the run by make_database (a separate
// process, so that its memory is not this one's) into a private temporary
// folder, and removed at the end.
#include "database/code/database.h"
#include "tqos/platform/files.h"
#include "tqos/platform/utf8.h"
#include "tqos/system/folder.h"
#include "tqos/text/string.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr const char* LARGE_DATABASE_ARGUMENTS = "--large --seed 1 --people 250000 --clubs 5000";
const std::vector<std::string> LOADED_FILES { "server_db.dat", "people_db.dat", "lang_db.dat" };
const std::vector<std::string> SAVED_FILES { "server_db.dat", "client_db.dat", "people_db.dat", "lang_db.dat",
    "pl_hist_index.dat" };

using CLOCK = std::chrono::steady_clock;

// The large folder, made once; the empty text when it could not be made.
class LARGE_FOLDER {
public:
    LARGE_FOLDER()
    {
        const std::u16string base = utf8_to_utf16(std::filesystem::temp_directory_path().string() + "/");
        path = utf16_to_utf8(platform_make_private_folder(base + u"bench_files_"));
        if (path.empty())
            return;
        path += "/";
        saved_path = path + "saved/";
        std::filesystem::create_directory(saved_path);
        const std::string command
            = std::string("'") + MAKE_DATABASE_PROGRAM + "' " + LARGE_DATABASE_ARGUMENTS + " '" + path + "'";
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "bench_files: make_database failed: %s\n", command.c_str());
            remove();
        }
    }
    ~LARGE_FOLDER() { remove(); }

    void remove()
    {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
        path.clear();
    }

    std::string path;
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

// A figure of /proc/self/status in bytes (VmRSS, VmHWM), or -1.
int64_t status_bytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, key.size() + 1, key + ":") == 0)
            return std::atoll(line.c_str() + key.size() + 1) * 1024;
    return -1;
}

// Starts the peak resident size afresh at the current size; false where
// the system cannot.
bool reset_peak_memory()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return bool(clear);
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

void files_read_plainly(benchmark::State& state)
{
    const LARGE_FOLDER& large = large_folder();
    if (large.path.empty()) {
        state.SkipWithError("no large database");
        return;
    }
    int64_t bytes = 0;
    for (auto _ : state)
        bytes += read_plainly(large.path, LOADED_FILES);
    state.SetBytesProcessed(bytes);
}

void files_cat(benchmark::State& state)
{
    const LARGE_FOLDER& large = large_folder();
    if (large.path.empty()) {
        state.SkipWithError("no large database");
        return;
    }
    for (auto _ : state) {
        const double taken = cat_seconds(large.path, LOADED_FILES);
        if (taken < 0) {
            state.SkipWithError("cat did not run");
            return;
        }
        state.SetIterationTime(taken);
    }
    state.SetBytesProcessed(total_size(large.path, LOADED_FILES) * int64_t(state.iterations()));
}

// The whole folder load, into a new database that replaces the held one.
// times_cat: the load's time over `cat` of the same files, run beside it;
// times_read: over a plain read of them in this process.
// peak_per_file_byte: how far the resident size rose above its
// size before the load, over the size of the files read.
void files_load(benchmark::State& state)
{
    const LARGE_FOLDER& large = large_folder();
    if (large.path.empty()) {
        state.SkipWithError("no large database");
        return;
    }
    const int64_t file_bytes = total_size(large.path, LOADED_FILES);
    double load_seconds = 0;
    double read_seconds = 0;
    double cat_total = 0;
    double peak_per_file_byte = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double cat_taken = cat_seconds(large.path, LOADED_FILES);
        if (cat_taken < 0) {
            state.SkipWithError("cat did not run");
            return;
        }
        cat_total += cat_taken;
        CLOCK::time_point start = CLOCK::now();
        read_plainly(large.path, LOADED_FILES);
        read_seconds += seconds_since(start);
        // The held database goes first, so that the peak is one load's.
        database().clear_records();
        const int64_t before = status_bytes("VmRSS");
        const bool peak_reset = reset_peak_memory();
        state.ResumeTiming();

        start = CLOCK::now();
        FOLDER folder = folder_of(large.path);
        if (!database().load_database_folder(folder, true)) {
            state.SkipWithError("the large database does not load");
            return;
        }
        load_seconds += seconds_since(start);

        state.PauseTiming();
        const int64_t peak = status_bytes("VmHWM");
        if (peak_reset && before >= 0 && peak >= before)
            peak_per_file_byte = std::max(peak_per_file_byte, double(peak - before) / double(file_bytes));
        state.ResumeTiming();
    }
    state.SetBytesProcessed(file_bytes * int64_t(state.iterations()));
    state.counters["file_MB"] = double(file_bytes) / 1e6;
    state.counters["times_cat"] = cat_total > 0 ? load_seconds / cat_total : 0;
    state.counters["times_read"] = read_seconds > 0 ? load_seconds / read_seconds : 0;
    state.counters["peak_per_file_byte"] = peak_per_file_byte;
}

// Saving every file of the folder (server, client, people, languages and
// the history index) into another folder; times_cat: the save's time over
// `cat` of the files it wrote, times_read: over a plain read of them.
void files_save(benchmark::State& state)
{
    const LARGE_FOLDER& large = large_folder();
    if (large.path.empty()) {
        state.SkipWithError("no large database");
        return;
    }
    FOLDER source = folder_of(large.path);
    if (database().get_club_table()->get_count() == 0 && !database().load_database_folder(source, true)) {
        state.SkipWithError("the large database does not load");
        return;
    }
    double save_seconds = 0;
    double read_seconds = 0;
    double cat_total = 0;
    int64_t saved_bytes = 0;
    for (auto _ : state) {
        const CLOCK::time_point start = CLOCK::now();
        FOLDER folder = folder_of(large.saved_path);
        if (!database().save_database_folder(folder)) {
            state.SkipWithError("the large database does not save");
            return;
        }
        save_seconds += seconds_since(start);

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
    state.SetBytesProcessed(saved_bytes * int64_t(state.iterations()));
    state.counters["file_MB"] = double(saved_bytes) / 1e6;
    state.counters["times_cat"] = cat_total > 0 ? save_seconds / cat_total : 0;
    state.counters["times_read"] = read_seconds > 0 ? save_seconds / read_seconds : 0;
}

} // namespace

BENCHMARK(files_read_plainly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(files_cat)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(files_load)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(files_save)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
