// The editor's field setters with undo recording, and undo-all, on a large
// database, against plain writes of the same values into a hash map in the
// same run; the editor's load and save passes against the file layer
// alone; and the editor's save of a season changed on a playing-history
// pair of 250,000 lists (1,000,000 nodes), against the same save without
// the change.
//
// The database (250,000 people) is made at the start of the run by
// make_database into a private temporary folder, loaded once, and removed
// at the end. The setter is the bench's own row, built by the same
// machinery as the editor's (a mental attribute of the person's data). The
// pair is written beside a copy of the database's files, with an index
// that gives every person a list of four seasons.
#include "bench/bench_main.h"
#include "bench/large_database.h"
#include "database/code/database.h"
#include "database/code/files/database_reader.h"
#include "database/code/files/database_writer.h"
#include "database/code/records/people/person.h"
#include "database/code/files/histories.h"
#include "database/code/records/people/person_data.h"
#include "database/editor/database_editor.h"
#include "database/editor/field_setter.h"
#include "tqos/platform/files.h"
#include "tqos/platform/utf8.h"
#include "tqos/properties/symbol.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/folder.h"
#include "tqos/text/string.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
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

// [SECTION] A season changed on a large playing-history pair

constexpr int32_t PAIR_LISTS = 250000;
constexpr int32_t SEASONS_PER_LIST = 4;
constexpr int32_t NODE_BYTES = 17;

void put_long(std::vector<uint8_t>& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(uint8_t(value >> (8 * i)));
}

// A versioned file of the folder, its data in the bytes.
bool write_file(FOLDER& folder, const char* name, uint16_t version, const std::vector<uint8_t>& bytes)
{
    FILE_STREAM stream;
    if (!stream.open(folder, STRING(name), SYMBOL(".dat"), FILE_MODE::WRITE, version))
        return false;
    for (size_t done = 0; done < bytes.size();) {
        const int32_t n = int32_t(std::min<size_t>(bytes.size() - done, size_t(FILE_COPY_PIECE_SIZE)));
        if (!stream.write(bytes.data() + done, n))
            return false;
        done += size_t(n);
    }
    return stream.close_checked();
}

// The database's files copied into a folder of their own, with a pair of
// PAIR_LISTS lists of SEASONS_PER_LIST seasons each, every list's nodes in
// a row, and an index giving the n-th person by unique id the n-th list
// (those after the last list none). The person whose season the benchmark
// changes: the first of them whose seasons the people file does not hold.
// Empty when it could not be made.
struct PAIRED_FOLDER {
    explicit PAIRED_FOLDER(WORLD& loaded)
    {
        path = loaded.large.path + "paired/";
        std::filesystem::create_directory(path);
        for (const auto& entry : std::filesystem::directory_iterator(loaded.large.path))
            if (entry.is_regular_file())
                std::filesystem::copy_file(entry.path(), path + entry.path().filename().string());
        folder = FOLDER(STRING(utf8_to_utf16(path).c_str()));
        std::vector<int32_t> ids;
        const DATABASE_TABLE_BASE* people = loaded.database.get_table(RECORD_TYPE_PERSON);
        for (int32_t i = 0; i < people->get_count(); ++i)
            if (const DATABASE_RECORD* person = people->get_record(i))
                ids.push_back(person->get_unique_id());
        std::sort(ids.begin(), ids.end());
        ids.resize(std::min(ids.size(), size_t(PAIR_LISTS)));
        std::vector<int32_t> with_lines;
        const DATABASE_TABLE<PLAYING_HISTORY>* lines = loaded.database.get_playing_history_table();
        for (int32_t i = 0; i < lines->get_count(); ++i)
            if (const PLAYING_HISTORY* line = lines->get(i); line && line->get_person())
                with_lines.push_back(line->get_person()->get_unique_id());
        std::sort(with_lines.begin(), with_lines.end());
        for (const int32_t id : ids)
            if (!std::binary_search(with_lines.begin(), with_lines.end(), id)) {
                changed_person_id = id;
                break;
            }

        std::vector<uint8_t> index;
        put_long(index, uint32_t(ids.size()));
        for (size_t n = 0; n < ids.size(); ++n) {
            put_long(index, uint32_t(ids[n]));
            put_long(index, uint32_t(n));
        }
        std::vector<uint8_t> heads;
        std::vector<uint8_t> nodes;
        for (int32_t list = 0; list < PAIR_LISTS; ++list) {
            const int32_t first = list * SEASONS_PER_LIST * NODE_BYTES;
            put_long(heads, uint32_t(first));
            put_long(heads, uint32_t(first + (SEASONS_PER_LIST - 1) * NODE_BYTES));
            for (int32_t season = 0; season < SEASONS_PER_LIST; ++season) {
                const uint16_t year = uint16_t(1990 + season);
                nodes.insert(nodes.end(), { uint8_t(year), uint8_t(year >> 8), 0, 255, 255 });
                put_long(nodes, 0xFFFFFFFF); // no fee
                put_long(nodes, 0xFFFFFFFF); // no team
                const bool last = season + 1 == SEASONS_PER_LIST;
                put_long(nodes, last ? 0xFFFFFFFF : uint32_t(first + (season + 1) * NODE_BYTES));
            }
        }
        if (changed_person_id < 0 || !write_file(folder, "pl_hist_index", loaded.database.get_file_version(), index)
            || !write_file(folder, "pl_hist_id", 1, heads) || !write_file(folder, "pl_hist_dt", 1, nodes))
            path.clear();
    }

    std::string path;
    FOLDER folder;
    int32_t changed_person_id = -1;
};

// The paired folder, opened by the editor the first time it is asked for;
// null, with the benchmark skipped, when it could not be made or loaded.
PAIRED_FOLDER* paired_folder_opened(benchmark::State& state)
{
    static std::unique_ptr<PAIRED_FOLDER> paired;
    WORLD* loaded = world_with_people(state);
    if (!loaded)
        return nullptr;
    if (!paired) {
        paired = std::make_unique<PAIRED_FOLDER>(*loaded);
        if (!paired->path.empty()) {
            loaded->editor.start_load(paired->folder, /*backup=*/false);
            run_pass(loaded->editor);
        }
    }
    if (paired->path.empty() || !loaded->editor.is_loaded()
        || !loaded->editor.get_database_folder().same_path(paired->folder)) {
        state.SkipWithError("no paired folder loaded through the editor");
        return nullptr;
    }
    return paired.get();
}

// The year of the first season of the person's four, as the History page
// hands a change back.
bool change_a_season(DATABASE_EDITOR& editor, int32_t person_id, int16_t year)
{
    auto* person = dynamic_cast<PERSON*>(world().database.get_table(RECORD_TYPE_PERSON)->find_record_by_id(person_id));
    if (!person)
        return false;
    std::unique_ptr<PLAYING_HISTORY_LIST> seasons(editor.get_playing_history(person));
    if (seasons->get_count() != SEASONS_PER_LIST)
        return false;
    seasons->get(0)->year = uint16_t(year);
    return editor.write_playing_history(person, seasons.get());
}

void BM_save_a_season_changed_on_a_large_pair(benchmark::State& state)
{
    PAIRED_FOLDER* paired = paired_folder_opened(state);
    if (!paired)
        return;
    DATABASE_EDITOR& editor = world().editor;
    int16_t year = 1980;
    for (auto _ : state) {
        state.PauseTiming();
        const bool changed = change_a_season(editor, paired->changed_person_id, --year);
        state.ResumeTiming();
        if (!changed) {
            state.SkipWithError("the season was not changed");
            return;
        }
        editor.start_save();
        run_pass(editor);
        if (!editor.did_last_save_succeed()) {
            state.SkipWithError("the editor's save failed");
            return;
        }
    }
}

void BM_save_beside_a_large_pair_unchanged(benchmark::State& state)
{
    if (!paired_folder_opened(state))
        return;
    for (auto _ : state) {
        world().editor.start_save();
        run_pass(world().editor);
        if (!world().editor.did_last_save_succeed())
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
BENCHMARK(BM_save_beside_a_large_pair_unchanged)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_save_a_season_changed_on_a_large_pair)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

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
    { "editor: save a season changed on a history pair of 250,000 lists", "BM_save_a_season_changed_on_a_large_pair",
        "the same save without the change", "BM_save_beside_a_large_pair_unchanged" },
};

} // namespace

TQ_BENCH_MAIN(figures)
