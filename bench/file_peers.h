#pragma once
// The peers of the benchmarks that read and write database files: the
// files' sizes, `cat` of them into /dev/null, a plain read of them in this
// process, and the peak resident size of a child process, each measured
// beside our own work in the same run.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// The files a load reads, and the files a save writes.
inline const std::vector<std::string> LOADED_DATABASE_FILES { "server_db.dat", "people_db.dat", "lang_db.dat" };
inline const std::vector<std::string> SAVED_DATABASE_FILES { "server_db.dat", "client_db.dat", "people_db.dat",
    "lang_db.dat", "pl_hist_index.dat" };

using BENCH_CLOCK = std::chrono::steady_clock;

inline double seconds_since(BENCH_CLOCK::time_point start)
{
    return std::chrono::duration<double>(BENCH_CLOCK::now() - start).count();
}

inline int64_t total_size(const std::string& folder, const std::vector<std::string>& names)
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
inline int64_t read_plainly(const std::string& folder, const std::vector<std::string>& names)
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

// Starts the program directly (no shell) with its output going to
// /dev/null, found on the search path when asked; the child's id, or -1
// when it could not start. `argv` ends with a null pointer.
inline pid_t spawn_to_null(const char* program, std::vector<char*>& argv, bool search_path)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = search_path ? posix_spawnp(&child, program, &actions, nullptr, argv.data(), environ)
                                    : posix_spawn(&child, program, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? child : -1;
}

// Runs `cat` over the files with its output going to /dev/null, found on
// the search path and started directly (no shell); the seconds it took
// from start to exit, or -1 when it could not run or failed.
inline double cat_seconds(const std::string& folder, const std::vector<std::string>& names)
{
    std::vector<std::string> paths;
    for (const std::string& name : names)
        paths.push_back(folder + name);
    std::vector<char*> arguments { const_cast<char*>("cat") };
    for (std::string& path : paths)
        arguments.push_back(path.data());
    arguments.push_back(nullptr);

    const BENCH_CLOCK::time_point start = BENCH_CLOCK::now();
    const pid_t child = spawn_to_null("cat", arguments, /*search_path=*/true);
    if (child < 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return seconds_since(start);
}

// Runs the program with the arguments (its report going to /dev/null);
// the peak resident size it reached in bytes, or -1 when it failed. A
// child counts the resident size of the process that started it in its
// own peak until it replaces itself with the program it runs: measured
// while this process is still small.
inline int64_t peak_of_a_run(const std::string& program, std::vector<std::string> arguments)
{
    std::vector<char*> argv { const_cast<char*>(program.c_str()) };
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t child = spawn_to_null(program.c_str(), argv, /*search_path=*/false);
    if (child < 0)
        return -1;
    int status = 0;
    struct rusage usage {};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return int64_t(usage.ru_maxrss) * 1024;
}
