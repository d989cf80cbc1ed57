/*
 * Runs the registered benchmarks and turns their results into the table of figures. While Google
 * Benchmark runs, LOG_WATCH counts reported messages and FIGURE_REPORTER empties that count into a
 * RESULT kept by run name. When the runs are over, run_benchmarks looks up both sides of a figure
 * in those results, formats them, works out the ratio and writes the line to stdout and the .tsv
 * file. The exit code is 1 if a run failed, a counter was missing or an argument was not
 * recognised. The watch has to be installed before the runs, and the results are complete only
 * after them.
 */
#include "bench/bench_main.h"

#include "tqos/platform/message_box.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// Counts the messages reported while a benchmark runs, in place of showing
// them.
class LOG_WATCH : public MESSAGE_BOX_OBSERVER {
public:
    void message_box_shown(std::u16string_view, std::u16string_view text) override
    {
        // Only the first text is kept, as a copy, so the view need not outlive the call; later
        // messages just raise the count.
        if (count++ == 0)
            first.assign(text.begin(), text.end());
    }
    // Hands over the tally and resets it, so that a message is charged to one batch of reports and
    // not to the next.
    void take(size_t& taken, std::u16string& text)
    {
        taken = count;
        text = first;
        count = 0;
        first.clear();
    }

private:
    size_t count = 0;
    std::u16string first;
};

struct RESULT {
    double seconds = 0;
    std::map<std::string, double> counters;
    // Empty means that the run succeeded.
    std::string failure;
    // True once the values come from a median and not from a single repetition.
    bool median = false;
};

// A code unit of 0x80 or above becomes one '?', so a surrogate pair gives two.
std::string ascii_of(const std::u16string& text)
{
    std::string ascii;
    for (const char16_t unit : text)
        ascii += unit < 0x80 ? char(unit) : '?';
    return ascii;
}

// Leaves out the suffixes the library adds for options such as real time or repeats, so a figure
// can ask for plain "key_order_radix/1".
std::string name_of(const benchmark::BenchmarkReporter::Run& run)
{
    return run.run_name.args.empty() ? run.run_name.function_name
                                     : run.run_name.function_name + "/" + run.run_name.args;
}

// Google Benchmark's console output, and the medians kept by run name.
class FIGURE_REPORTER : public benchmark::ConsoleReporter {
public:
    explicit FIGURE_REPORTER(LOG_WATCH& watch) : watch(watch) { }

    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        size_t logged = 0;
        std::u16string first;
        // Taken once for the whole batch, before the loop, because taking clears the count.
        watch.take(logged, first);
        for (const Run& run : reports) {
            const bool is_median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !is_median)
                continue;
            RESULT& result = results[name_of(run)];
            // Single runs stand in when there is no median, as with one repetition; once a median
            // is stored they no longer replace it.
            if (result.median && !is_median)
                continue;
            result.median = is_median;
            // The machine is shared: a benchmark's own CPU time is what it
            // costs, unless it waits on other processes or on the disk and
            // says so with UseRealTime.
            const bool real_time = run.run_name.time_type.find("real_time") != std::string::npos;
            // The adjusted times are per iteration in the run's own unit, and the division brings
            // them to seconds: 2.5 in milliseconds is 2.5 / 1000 = 0.0025.
            result.seconds = (real_time ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime())
                / benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const auto& [counter_name, counter] : run.counters)
                result.counters[counter_name] = counter.value;
            // A failure is set here but not cleared by a later good report, so one bad repetition
            // still fails the benchmark.
            if (run.error_occurred)
                result.failure = "error: " + run.error_message;
            if (logged > 0)
                result.failure = "logged " + std::to_string(logged) + " messages while running, first: \""
                    + ascii_of(first) + "\"";
        }
    }

    std::map<std::string, RESULT> results;

private:
    LOG_WATCH& watch;
};

std::string format_seconds(double seconds)
{
    struct UNIT {
        double size;
        const char* name;
    };
    // Ordered from large to small, since the first unit the value reaches is used: 0.0025 misses
    // 1, reaches 1e-3 and prints "2.5 ms". Nanoseconds take whatever is left, zero included.
    static constexpr UNIT units[] = { { 1, "s" }, { 1e-3, "ms" }, { 1e-6, "us" }, { 1e-9, "ns" } };
    for (const UNIT& unit : units)
        if (seconds >= unit.size || unit.size == 1e-9) {
            char text[32];
            std::snprintf(text, sizeof text, "%.3g %s", seconds / unit.size, unit.name);
            return text;
        }
    return "?";
}

// A null counter means the run's time, which counts as found. A missing counter gives "-" and
// clears found, which the caller turns into a failure.
std::string format_value(const RESULT& result, const char* counter, const char* unit, bool& found)
{
    if (!counter) {
        found = true;
        return format_seconds(result.seconds);
    }
    const auto value = result.counters.find(counter);
    found = value != result.counters.end();
    if (!found)
        return "-";
    if (unit && std::string(unit) == "s")
        return format_seconds(value->second);
    char text[48];
    std::snprintf(text, sizeof text, "%.3g%s%s", value->second, unit ? " " : "", unit ? unit : "");
    return text;
}

// The number behind format_value's text. A missing counter gives 0, the same as a real zero, so
// callers check the found flags first.
double value_of(const RESULT& result, const char* counter)
{
    if (!counter)
        return result.seconds;
    const auto value = result.counters.find(counter);
    return value == result.counters.end() ? 0 : value->second;
}

} // namespace

int run_benchmarks(int argc, char** argv, std::span<const BENCH_FIGURE> figures)
{
    // Three repetitions give each figure a median, unless the command line
    // asks otherwise (its flags come later and win).
    std::vector<char*> arguments;
    arguments.push_back(argv[0]);
    // Writable static arrays, because the library takes arguments as char* and not as const text.
    static char repetitions[] = "--benchmark_repetitions=3";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    arguments.push_back(repetitions);
    arguments.push_back(aggregates);
    for (int i = 1; i < argc; ++i)
        arguments.push_back(argv[i]);
    int count = int(arguments.size());
    // Removes the flags it recognises and lowers count, so anything left after the program name is
    // an unknown argument.
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    LOG_WATCH watch;
    set_message_box_observer(&watch);
    FIGURE_REPORTER reporter(watch);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The watch is a local, so it is detached before it goes out of scope.
    set_message_box_observer(nullptr);
    benchmark::Shutdown();

    const std::filesystem::path program = std::filesystem::absolute(argv[0]);
    const std::filesystem::path folder = program.parent_path() / "results";
    // With an error code a folder that cannot be made does not throw, and the table is still
    // printed.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::ofstream tsv(folder / (program.filename().string() + ".tsv"), std::ios::trunc);
    int failures = 0;
    std::printf("\n%-58s %12s  %-40s %12s  %7s\n", "figure", "median", "peer", "peer median", "ratio");
    for (const BENCH_FIGURE& figure : figures) {
        const auto ours = reporter.results.find(figure.ours);
        const auto peer = reporter.results.find(figure.peer);
        if (ours == reporter.results.end() || peer == reporter.results.end()) {
            // Filtered out by --benchmark_filter: nothing to say.
            continue;
        }
        bool ours_found = false;
        bool peer_found = false;
        const std::string our_text = format_value(ours->second, figure.counter, figure.unit, ours_found);
        const std::string peer_text = format_value(peer->second, figure.peer_counter, figure.unit, peer_found);
        const double peer_value = value_of(peer->second, figure.peer_counter);
        std::string ratio = "-";
        // Ours over the peer's, so 2 ms against 4 ms gives 0.50. A peer value of zero leaves "-"
        // in place of a division by zero.
        if (ours_found && peer_found && peer_value > 0) {
            char text[32];
            std::snprintf(text, sizeof text, "%.2f", value_of(ours->second, figure.counter) / peer_value);
            ratio = text;
        }
        std::string failure = !ours->second.failure.empty() ? ours->second.failure : peer->second.failure;
        // Only a missing counter is counted here. Failures of the runs are counted in the loop
        // below, once for each run even if several figures share it.
        if (failure.empty() && (!ours_found || !peer_found)) {
            failure = "counter missing";
            ++failures;
            std::fprintf(stderr, "FAILED %s: a counter is missing\n", figure.name);
        }
        if (!failure.empty())
            ratio = "FAILED";
        std::printf("%-58s %12s  %-40s %12s  %7s\n", figure.name, our_text.c_str(), figure.peer_name,
            peer_text.c_str(), ratio.c_str());
        tsv << figure.name << '\t' << our_text << '\t' << figure.peer_name << '\t' << peer_text << '\t' << ratio << '\n';
    }
    // Goes through the results and not the figures, so a failed benchmark that no figure names
    // still fails the program.
    for (const auto& [name, result] : reporter.results)
        if (!result.failure.empty()) {
            ++failures;
            std::fprintf(stderr, "FAILED %s: %s\n", name.c_str(), result.failure.c_str());
        }
    std::fflush(stdout);
    return failures == 0 ? 0 : 1;
}
