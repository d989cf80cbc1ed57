// The editor's field setters with undo recording, and undo-all, on a large
// database, against plain writes of the same values into a hash map in the
// same run; and the editor's load and save passes against the file layer
// alone.
//
// The database (250,000 people) is made at the start of the run by
// make_database into a private temporary folder, loaded once, and removed
// at the end. The setter is the bench's own row, built by the same
// machinery as the editor's (a mental attribute of the person's data).
#include "bench/bench_main.h"
#include "bench/large_database.h"
#include "database/code/database.h"
#include "database/code/files/database_reader.h"
#include "database/code/files/database_writer.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_data.h"
#include "database/editor/database_editor.h"
#include "database/editor/field_setter.h"
#include "tqos/platform/files.h"
#include "tqos/platform/utf8.h"
#include "tqos/system/folder.h"
#include "tqos/text/string.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int32_t EDITS = 100000;

DEFINE_FIELD_SETTER(bench_person_adaptability, PERSON, record.get_person_data(), holder.adaptability,
    holder.adaptability = value, SIGNED_8_KIND, CLAMP_TO(1, 120), UNCHANGED_TRUE, UNDO_YES)

// The loaded world: the database, the editor and the people edited.
struct WORLD {
    WORLD()
    {
        if (!large.load_into(database))
            return;
        folder_path = large.folder();
        collect_people();
    }
    // The people the setter benchmarks edit; again after every load, which
    // replaces every record.
    void collect_people()
    {
        people_edited.clear();
        const DATABASE_TABLE_BASE* people = database.get_table(RECORD_TYPE_PERSON);
        for (int32_t i = 0; i < people->get_count() && int32_t(people_edited.size()) < EDITS; ++i) {
            auto* person = dynamic_cast<PERSON*>(people->get_record(i));
            if (person && person->get_person_data())
                people_edited.push_back(person);
        }
    }
    LARGE_DATABASE_FOLDER large { "bench_editor" };
    FOLDER folder_path;
    DATABASE database;
    DATABASE_EDITOR editor;
    std::vector<DATABASE_RECORD*> people_edited;
};

WORLD& world()
{
    static WORLD held;
    return held;
}

// The world, or null with the benchmark skipped when no database was
// made for it.
WORLD* world_with_people(benchmark::State& state)
{
    WORLD& loaded = world();
    if (loaded.people_edited.empty()) {
        state.SkipWithError("no database");
        return nullptr;
    }
    return &loaded;
}

// The world, or null with the benchmark skipped when the editor has not
// loaded its database.
WORLD* world_loaded_by_editor(benchmark::State& state)
{
    WORLD& loaded = world();
    if (!loaded.editor.is_loaded()) {
        state.SkipWithError("no database loaded through the editor");
        return nullptr;
    }
    return &loaded;
}

// Seconds per change of the EDITS a run makes, scaled to nanoseconds.
benchmark::Counter nanoseconds_per_change()
{
    return benchmark::Counter(
        double(EDITS) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Above the 1 to 20 of the made database, and different on every round.
int32_t value_for(int32_t edit, int32_t round)
{
    return 21 + (edit * 7 + round * 13) % 100;
}

void edit_all(WORLD& loaded, int32_t round)
{
    for (int32_t i = 0; i < EDITS; ++i) {
        TYPED_VALUE value(value_for(i, round));
        (void)set_bench_person_adaptability(loaded.editor,
            loaded.people_edited[size_t(i % int32_t(loaded.people_edited.size()))], &value, /*record_undo=*/true);
    }
}

void BM_setter_with_undo(benchmark::State& state)
{
    WORLD* loaded = world_with_people(state);
    if (!loaded)
        return;
    int32_t round = 0;
    for (auto _ : state) {
        edit_all(*loaded, ++round);
        state.PauseTiming();
        loaded->editor.undo_all();
        state.ResumeTiming();
    }
    state.counters["ns_per_edit"] = nanoseconds_per_change();
}

void BM_undo_all(benchmark::State& state)
{
    WORLD* loaded = world_with_people(state);
    if (!loaded)
        return;
    int32_t round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        edit_all(*loaded, ++round);
        state.ResumeTiming();
        loaded->editor.undo_all();
    }
}

// The same values written into a hash map keyed by the record, as plain
// as a change can be kept.
void BM_plain_map_writes(benchmark::State& state)
{
    WORLD* loaded = world_with_people(state);
    if (!loaded)
        return;
    int32_t round = 0;
    for (auto _ : state) {
        std::unordered_map<const DATABASE_RECORD*, int32_t> written;
        ++round;
        for (int32_t i = 0; i < EDITS; ++i)
            written[loaded->people_edited[size_t(i % int32_t(loaded->people_edited.size()))]] = value_for(i, round);
        benchmark::DoNotOptimize(written.size());
    }
    state.counters["ns_per_write"] = nanoseconds_per_change();
}

// [SECTION] Loading, sorting and saving through the editor, against the
// file layer alone. The editor's load pass reads through the same file
// layer and then sorts every display table, the people by name and the
// name tables; its save pass rationalises, sorts into unique-id order
// (indexing the name tables by nation), writes through the file layer and
// sorts back. The difference between each pair is the editor's own work.

// The ticks of a pass, until the editor is idle again.
void run_pass(DATABASE_EDITOR& editor)
{
    do
        (void)editor.tick();
    while (editor.get_state() != DATABASE_EDITOR::STATE::IDLE);
}

void BM_load_file_layer_alone(benchmark::State& state)
{
    WORLD* loaded = world_with_people(state);
    if (!loaded)
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(DATABASE_READER(loaded->database).load_folder(loaded->folder_path, /*server=*/true));
    loaded->collect_people();
}

void BM_load_through_editor(benchmark::State& state)
{
    WORLD* loaded = world_with_people(state);
    if (!loaded)
        return;
    for (auto _ : state) {
        loaded->editor.start_load(loaded->folder_path, /*backup=*/false);
        run_pass(loaded->editor);
        if (!loaded->editor.is_loaded())
            state.SkipWithError("the editor's load failed");
    }
    loaded->collect_people();
}

// Unique-id order and back to display order, people included, as a save
// of an unchanged database makes them: the display order kept and put back.
void BM_sort_both_orders(benchmark::State& state)
{
    WORLD* loaded = world_loaded_by_editor(state);
    if (!loaded)
        return;
    for (auto _ : state) {
        const std::vector<std::vector<DATABASE_RECORD*>> kept = loaded->editor.keep_display_order();
        loaded->editor.prepare_loaded_database(/*by_name=*/false, /*with_people=*/true);
        if (!loaded->editor.restore_display_order(kept))
            state.SkipWithError("the display order was not kept");
    }
}

void BM_save_file_layer_alone(benchmark::State& state)
{
    WORLD* loaded = world_loaded_by_editor(state);
    if (!loaded)
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(DATABASE_WRITER(loaded->database).save_folder(loaded->folder_path));
}

void BM_save_through_editor(benchmark::State& state)
{
    WORLD* loaded = world_loaded_by_editor(state);
    if (!loaded)
        return;
    for (auto _ : state) {
        loaded->editor.start_save();
        run_pass(loaded->editor);
        if (!loaded->editor.did_last_save_succeed())
            state.SkipWithError("the editor's save failed");
    }
}

} // namespace

BENCHMARK(BM_setter_with_undo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_undo_all)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plain_map_writes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_load_file_layer_alone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_load_through_editor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_sort_both_orders)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_save_file_layer_alone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_save_through_editor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

namespace {

const BENCH_FIGURE figures[] = {
    { "editor: 100,000 field edits with undo", "BM_setter_with_undo", "writes into a std::unordered_map",
        "BM_plain_map_writes" },
    { "editor: undo 100,000 field edits", "BM_undo_all", "writes into a std::unordered_map", "BM_plain_map_writes" },
    { "editor: load 250,000 people", "BM_load_through_editor", "the file layer's load", "BM_load_file_layer_alone" },
    { "editor: the save's sorts, into unique-id order and back", "BM_sort_both_orders", "the file layer's save",
        "BM_save_file_layer_alone" },
    { "editor: save an unchanged database", "BM_save_through_editor", "the file layer's save",
        "BM_save_file_layer_alone" },
};

} // namespace

TQ_BENCH_MAIN(figures)
