#pragma once
// How every benchmark program runs and reports. Google Benchmark runs each
// benchmark a few times (three repetitions unless the command line says
// otherwise); then the program prints one line per figure, in one format:
//
//     what is measured | our median | the peer | the peer's median | ratio
//
// and writes the same lines, tab-separated, to results/<program>.tsv beside
// the program, from which `make bench` makes its table and results.tsv.
// A figure is our code beside a standard peer measured in the same run
// (std::sort, memcpy, cat, one fwrite); a figure may read a counter of a
// run (bytes per row, peak memory) in place of its time. Times are the
// process's CPU time per iteration, so that a busy machine disturbs them
// less; a benchmark that waits on other processes or the disk (cat, file
// writes) is registered with UseRealTime and reports wall time.
//
// A benchmark that reports a message (through the error-reporting routine)
// while it runs fails, and so does its program: it would measure the
// logging, not the work.

#include <benchmark/benchmark.h>

#include <span>

struct BENCH_FIGURE {
    const char* name;
    // Our run and the peer's, as Google Benchmark names them ("BM_sort" or
    // "BM_sort/64").
    const char* ours;
    const char* peer_name;
    const char* peer;
    // A counter of the run to read in place of its time, and its unit.
    const char* counter = nullptr;
    const char* peer_counter = nullptr;
    const char* unit = nullptr;
};

int run_benchmarks(int argc, char** argv, std::span<const BENCH_FIGURE> figures);

#define TQ_BENCH_MAIN(figures)                                                                                         \
    int main(int argc, char** argv) { return run_benchmarks(argc, argv, figures); }
