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
#include "bench/file_peers.h"
#include "bench/large_database.h"
#include "database/code/database.h"
#include "database/code/files/database_reader.h"
#include "database/code/files/database_writer.h"
#include "tqos/platform/files.h"
#include "tqos/platform/utf8.h"
#include "tqos/system/folder.h"
#include "tqos/text/string.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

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

// check_database's peak of a load of the folder.
int64_t peak_of_a_load(const std::string& folder)
{
    return peak_of_a_run(CHECK_DATABASE_PROGRAM, { folder });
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
    const int64_t file_bytes = total_size(large.path, LOADED_DATABASE_FILES);
    FOLDER first = folder_of(large.path);
    if (!DATABASE_READER(database()).load_folder(first, /*server=*/true)) {
        state.SkipWithError("the large database does not load");
        return;
    }
    double read_seconds = 0;
    double cat_total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double cat_taken = cat_seconds(large.path, LOADED_DATABASE_FILES);
        if (cat_taken < 0) {
            state.SkipWithError("cat did not run");
            return;
        }
        cat_total += cat_taken;
        const BENCH_CLOCK::time_point start = BENCH_CLOCK::now();
        read_plainly(large.path, LOADED_DATABASE_FILES);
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
    state.counters["files_MB"] = double(total_size(large.path, LOADED_DATABASE_FILES)) / 1e6;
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
        const double cat_taken = cat_seconds(large.saved_path, SAVED_DATABASE_FILES);
        if (cat_taken < 0) {
            state.SkipWithError("cat did not run");
            return;
        }
        cat_total += cat_taken;
        const BENCH_CLOCK::time_point read_start = BENCH_CLOCK::now();
        saved_bytes = read_plainly(large.saved_path, SAVED_DATABASE_FILES);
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
