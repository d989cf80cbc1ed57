// The editor's own road on a large database, as a user meets it in the
// program's window. The program itself runs in this process (its kernel,
// its window on SDL's headless driver, the editor screen and the database
// editor), and each benchmark drives it pass by pass of the main loop, as
// the user's clicks would:
//   a folder opened (the load dialog's answer) until the person list is
//     shown, beside the file layer's load of the same folder, and that
//     beside `cat` of the same files;
//   Ctrl+S until the save is over, beside the file layer's save;
//   a click on the person list's Name heading, its first sort, from the
//     button pressed to the list drawn with the heading's arrow, beside
//     std::sort of the same names made from the records (the making
//     included);
//   two words searched in the record list (typed, then Return), beside a
//     loop that makes each name, folds it once and looks for both words;
//   the program's peak memory with the folder loaded (a run of its own,
//     made first while this process is small), beside the files' size.
// On two large folders of 250,000 people and 5,000 clubs, made at the start
// by make_database: the named shape (every person named, every record
// named in three languages, a human manager with saved filters) and the
// plain one the other benchmarks use.
#include "bench/bench_main.h"
#include "bench/bench_support.h"
#include "bench/file_peers.h"
#include "bench/large_database.h"
#include "bench/plain_name_search.h"
#include "database/code/data_item_list.h"
#include "database/code/database.h"
#include "database/code/files/database_reader.h"
#include "database/code/files/database_writer.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_names.h"
#include "database/editor/database_editor.h"
#include "database/editor/editor_application.h"
#include "database/editor/filters/db_record_filter.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/screens/editor_screen.h"
#include "tqos/platform/sdl_window.h"
#include "tqos/platform/utf8.h"
#include "tqos/properties/event.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/error_report.h"
#include "tqos/system/file_name.h"
#include "tqos/system/folder.h"
#include "tqos/system/kernel.h"
#include "tqos/system/main_loop.h"
#include "tqos/system/mouse_state.h"
#include "tqos/system/process.h"
#include "tqos/system/result_code.h"
#include "tqos/system/standard_folders.h"
#include "tqos/text/string.h"
#include "ui/controls/table.h"
#include "ui/screen_client_manager.h"
#include "ui/screens/screen_client.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* LOAD_IN_THE_PROGRAM = "--load-in-the-program";
constexpr uint32_t OPEN_REPLY = four_char_code("OPEN");
constexpr uint32_t START_FOLDER = four_char_code("sfol");
constexpr uint32_t SAVE_COMMAND = four_char_code("SAVE");
constexpr uint32_t SEARCH_RETURN = four_char_code("fret");
// The most passes a load or a save may take before the run gives up.
constexpr int32_t PASS_LIMIT = 200000;

// [SECTION] Driving the program

// The longest pass of the last run_until and how many there were: while a
// load or a save runs, how long the window waits between two paints.
struct PASSES {
    int32_t count = 0;
    double longest_seconds = 0;
};

// One pass of the main loop, without its wait: the window's events, then
// one tick of every process (the editor's, the screens' layout and
// redraw).
void run_pass()
{
    dispatch_window_events();
    if (CONTROL* control = get_control())
        (void)control->tick();
}

// Passes until `done`, then two more, so that what the last one changed is
// laid out and drawn; false when it never came.
bool run_until(const std::function<bool()>& done, PASSES* passes = nullptr)
{
    for (int32_t pass = 0; pass < PASS_LIMIT; ++pass) {
        if (done()) {
            run_pass();
            run_pass();
            return true;
        }
        const BENCH_CLOCK::time_point start = BENCH_CLOCK::now();
        run_pass();
        if (passes) {
            ++passes->count;
            passes->longest_seconds = std::max(passes->longest_seconds, seconds_since(start));
        }
    }
    return false;
}

// The editor screen once it is current and open.
EDITOR_SCREEN* editor_screen()
{
    SCREEN_CLIENT* client = get_screen_client_manager().get_client(0);
    if (!client || client->get_incoming())
        return nullptr;
    auto* screen = dynamic_cast<EDITOR_SCREEN*>(client->get_current());
    return screen && !(screen->get_screen_flags() & SCREEN::OPENED) ? screen : nullptr;
}

// From the info screen the program starts on to the editor screen, as its
// Edit button goes, without the load dialog.
bool open_editor_screen()
{
    SCREEN_CLIENT* client = get_screen_client_manager().get_client(0);
    if (!client || !run_until([client] { return client->get_current() && !client->get_incoming(); }))
        return false;
    EVENT go(four_char_code("GOTO"), 0);
    SCREEN::make_goto_event(go, new EDITOR_SCREEN);
    client->get_current()->handle_event(go);
    return run_until([] { return editor_screen() != nullptr; });
}

bool editor_is_idle()
{
    const DATABASE_EDITOR* editor = get_database_editor();
    return editor && editor->get_state() == DATABASE_EDITOR::STATE::IDLE;
}

FOLDER folder_of(const std::string& path)
{
    return FOLDER(STRING(utf8_to_utf16(path).c_str()));
}

// The folder chosen in the load dialog, until the load is over and the
// person list shown; whether the editor loaded it. The backup question is
// answered once and for all beforehand: the folder of copies is there.
bool open_folder_in_the_program(const std::string& path, PASSES* passes = nullptr)
{
    EDITOR_SCREEN* screen = editor_screen();
    if (!screen)
        return false;
    FOLDER folder = folder_of(path);
    FOLDER copies(SYMBOL("user_folder"));
    if (!succeeded(copies.create_folder(FILE_NAME("backup"), /*enter=*/true))
        || !succeeded(copies.create_folder(FILE_NAME(DATABASE_EDITOR::get_backup_folder_name(folder)), true)))
        return false;
    EVENT reply(OPEN_REPLY, 0);
    reply.set(START_FOLDER, TYPED_VALUE(folder));
    screen->handle_event(reply);
    return run_until(editor_is_idle, passes) && get_database_editor()->is_loaded();
}

// Ctrl+S, until the save is over; whether it wrote everything.
bool save_in_the_program(PASSES* passes = nullptr)
{
    EDITOR_SCREEN* screen = editor_screen();
    if (!screen)
        return false;
    EVENT save(SAVE_COMMAND, 0);
    screen->handle_event(save);
    return run_until(editor_is_idle, passes) && get_database_editor()->did_last_save_succeed();
}

DATA_ITEM_PANEL* record_list()
{
    EDITOR_SCREEN* screen = editor_screen();
    return screen ? screen->get_record_list() : nullptr;
}

// [SECTION] The folders

// A large folder, the program's peak with it loaded (measured first), a
// database the file layer loads it into, and a folder for that one's
// saves.
struct ROUND {
    ROUND(const char* name, LARGE_DATABASE_FOLDER::SHAPE shape) : name(name), large(name, shape)
    {
        if (large.path.empty())
            return;
        saved_path = large.path + "saved/";
        std::filesystem::create_directory(saved_path);
    }

    std::string name;
    LARGE_DATABASE_FOLDER large;
    std::string saved_path;
    int64_t peak_bytes = -1;
    std::unique_ptr<DATABASE> peer;
    // A hash of each file as it was made, to tell an editor's save that
    // changed them.
    std::vector<size_t> made_files;
    bool saved_files_checked = false;
};

std::vector<std::unique_ptr<ROUND>>& rounds()
{
    static std::vector<std::unique_ptr<ROUND>> made;
    return made;
}

size_t hash_of_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return std::hash<std::string>()(bytes);
}

// The database the file layer loads, beside the program's own: the
// program's stays process 8.
DATABASE& peer_database(ROUND& round)
{
    if (!round.peer) {
        PROCESS* program = get_database();
        round.peer = std::make_unique<DATABASE>();
        register_process(program);
        round.peer->create_tables();
    }
    return *round.peer;
}

// [SECTION] Loading and saving

void editor_load(benchmark::State& state, ROUND* round)
{
    PASSES passes;
    for (auto _ : state) {
        passes = PASSES();
        if (!open_folder_in_the_program(round->large.path, &passes)) {
            state.SkipWithError("the editor did not load the folder");
            return;
        }
    }
    state.counters["passes"] = double(passes.count);
    state.counters["longest_pass_ms"] = passes.longest_seconds * 1000.0;
    state.counters["quarter_second_ms"] = 250.0;
}

void file_layer_load(benchmark::State& state, ROUND* round)
{
    DATABASE& database = peer_database(*round);
    double cat_total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double cat_taken = cat_seconds(round->large.path, LOADED_DATABASE_FILES);
        if (cat_taken < 0) {
            state.SkipWithError("cat did not run");
            return;
        }
        cat_total += cat_taken;
        state.ResumeTiming();
        FOLDER folder = folder_of(round->large.path);
        if (!DATABASE_READER(database).load_folder(folder, /*server=*/true)) {
            state.SkipWithError("the file layer did not load the folder");
            return;
        }
    }
    state.counters["cat_seconds"] = cat_total / double(state.iterations());
}

void editor_save(benchmark::State& state, ROUND* round)
{
    // Run alone, the save opens the folder first, untimed.
    if ((!editor_is_idle() || !get_database_editor()->is_loaded()) && !open_folder_in_the_program(round->large.path)) {
        state.SkipWithError("no database loaded through the editor");
        return;
    }
    PASSES passes;
    for (auto _ : state) {
        passes = PASSES();
        if (!save_in_the_program(&passes)) {
            state.SkipWithError("the editor's save failed");
            return;
        }
        if (!round->saved_files_checked) {
            round->saved_files_checked = true;
            state.PauseTiming();
            for (size_t i = 0; i < SAVED_DATABASE_FILES.size(); ++i)
                if (hash_of_file(round->large.path + SAVED_DATABASE_FILES[i]) != round->made_files[i]) {
                    state.SkipWithError("the editor's save of an unchanged database changed its files");
                    return;
                }
            state.ResumeTiming();
        }
    }
    state.counters["passes"] = double(passes.count);
    state.counters["longest_pass_ms"] = passes.longest_seconds * 1000.0;
    state.counters["quarter_second_ms"] = 250.0;
}

void file_layer_save(benchmark::State& state, ROUND* round)
{
    DATABASE& database = peer_database(*round);
    // The records it writes find their database through the process slot.
    PROCESS* program = get_database();
    register_process(&database);
    for (auto _ : state) {
        FOLDER folder = folder_of(round->saved_path);
        if (!DATABASE_WRITER(database).save_folder(folder)) {
            state.SkipWithError("the file layer's save failed");
            break;
        }
    }
    register_process(program);
}

// The peak resident size of a run of the program that opens the folder
// through its window and quits once the person list shows, against the
// size of the files it read.
void peak_memory(benchmark::State& state, ROUND* round)
{
    for (auto _ : state)
        if (round->peak_bytes < 0) {
            state.SkipWithError("the program's run with the folder failed");
            return;
        }
    state.counters["peak_MB"] = double(round->peak_bytes) / 1e6;
    state.counters["files_MB"] = double(total_size(round->large.path, LOADED_DATABASE_FILES)) / 1e6;
}

// [SECTION] The record list

// Whether the table is sorted by any column.
bool is_sorted(const TABLE& table)
{
    TYPED_VALUE state;
    return table.get_sort_state(state);
}

// The person list shown afresh, unsorted and its entries not made yet, as
// after a load, with the pointer resting on its Name heading: the next
// click there is the list's first sort. The heading, or null.
WIDGET* show_fresh_person_list()
{
    DATA_ITEM_PANEL* panel = record_list();
    DATA_ITEM_LIST* list = panel ? panel->get_data_item_list() : nullptr;
    TABLE* table = panel ? panel->get_table() : nullptr;
    auto* window = dynamic_cast<TQ_WINDOW_PLATFORM*>(get_screen_client_manager().get_window());
    if (!list || !table || !window || list->get_record_type() != RECORD_TYPE_PERSON)
        return nullptr;
    PROPERTY_VALUE_LIST unsorted;
    unsorted.set(four_char_code("itms"), TYPED_VALUE(int32_t(0)));
    table->set_sort_state(TYPED_VALUE(unsorted));
    list->set_stale(true);
    panel->fill_rows();
    run_pass();
    run_pass();
    WIDGET* heading = table->get_cell_widget(0, -1);
    if (!heading || is_sorted(*table))
        return nullptr;
    const RECTANGLE& area = heading->rectangle();
    window->on_mouse_move(RECTANGLE::narrow(area.left + area.width / 2), RECTANGLE::narrow(area.top + area.height / 2), 0);
    run_pass();
    return heading;
}

// The click's whole road, as the window system brings it: the button
// pressed and let go on the heading, the heading's event, the sort, the
// rows given again and the list drawn with the heading's arrow.
void first_sort_by_name(benchmark::State& state, ROUND*)
{
    for (auto _ : state) {
        state.PauseTiming();
        WIDGET* heading = show_fresh_person_list();
        auto* window = dynamic_cast<TQ_WINDOW_PLATFORM*>(get_screen_client_manager().get_window());
        if (!heading || !window) {
            state.SkipWithError("the record list shows no unsorted person list");
            return;
        }
        TABLE* table = record_list()->get_table();
        state.ResumeTiming();
        window->on_mouse_button(MOUSE_STATE::LEFT, /*down=*/true, 0);
        run_pass();
        window->on_mouse_button(MOUSE_STATE::LEFT, /*down=*/false, 0);
        if (!run_until([table] { return is_sorted(*table); })) {
            state.SkipWithError("the click on the Name heading did not sort the list");
            return;
        }
    }
}

// The persons' names as the person list shows them.
std::vector<std::u16string> names_from_the_records()
{
    std::vector<std::u16string> names;
    const DATABASE* database = get_database();
    const DATABASE_TABLE<PERSON>* people = database ? database->get_person_table() : nullptr;
    for (int32_t i = 0; people && i < people->get_count(); ++i)
        if (const PERSON* person = people->get(i)) {
            STRING name;
            person->render(name, "reversed");
            names.emplace_back(name.view());
        }
    return names;
}

void std_sort_of_names(benchmark::State& state, ROUND*)
{
    for (auto _ : state) {
        std::vector<std::u16string> names = names_from_the_records();
        std::sort(names.begin(), names.end());
        benchmark::DoNotOptimize(names.data());
    }
}

// Two words of a person's name as the list shows it: his surname and his
// first name.
std::u16string two_search_words()
{
    const DATABASE* database = get_database();
    const DATABASE_TABLE<PERSON>* people = database ? database->get_person_table() : nullptr;
    for (int32_t i = people ? people->get_count() / 2 : 0; people && i < people->get_count(); ++i) {
        const PERSON* person = people->get(i);
        if (!person || !person->get_first_name() || !person->get_second_name())
            continue;
        std::u16string words(person->get_second_name()->get_name().view());
        words += u' ';
        words += person->get_first_name()->get_name().view();
        return words;
    }
    return std::u16string();
}

void two_word_search(benchmark::State& state, ROUND*)
{
    DATA_ITEM_PANEL* panel = record_list();
    const std::u16string words = two_search_words();
    if (!panel || words.empty()) {
        state.SkipWithError("no record list or no names to search for");
        return;
    }
    panel->set_property(DATA_ITEM_PANEL::FILTER_BOX, TYPED_VALUE(STRING(words.c_str())));
    int32_t found = 0;
    for (auto _ : state) {
        EVENT enter(SEARCH_RETURN, 0);
        panel->handle_event(enter);
        run_pass();
        found = panel->get_data_item_list() ? panel->get_data_item_list()->get_entry_count() : 0;
    }
    state.counters["entries"] = double(found);
    panel->set_property(DATA_ITEM_PANEL::FILTER_BOX, TYPED_VALUE(STRING()));
    EVENT enter(SEARCH_RETURN, 0);
    panel->handle_event(enter);
    run_pass();
}

void plain_two_word_loop(benchmark::State& state, ROUND*)
{
    const std::u16string words = two_search_words();
    const size_t blank = words.find(u' ');
    run_plain_two_word_loop(
        state, *get_database()->get_person_table(), words.substr(0, blank), words.substr(blank + 1));
}

// Opens the round's folder in the program before its benchmarks, untimed,
// when the program holds another.
void ensure_open(benchmark::State& state, ROUND* round)
{
    // The file layer's database is not needed any more.
    round->peer.reset();
    for (auto _ : state)
        if (!open_folder_in_the_program(round->large.path)) {
            state.SkipWithError("the editor did not load the folder");
            return;
        }
}

// [SECTION] The table of figures

struct FIGURE_TEXTS {
    std::string name;
    std::string ours;
    std::string peer_name;
    std::string peer;
    const char* counter;
    const char* peer_counter;
    const char* unit;
};

std::vector<FIGURE_TEXTS>& figure_texts()
{
    static std::vector<FIGURE_TEXTS> texts;
    return texts;
}

void register_round(ROUND& round)
{
    const std::string suffix = "/" + round.name;
    const std::string what = "editor's road, 250,000 people (" + round.name + "): ";
    const auto add = [&](const char* name, void (*run)(benchmark::State&, ROUND*), bool real_time, int iterations) {
        benchmark::internal::Benchmark* made
            = benchmark::RegisterBenchmark((name + suffix).c_str(), run, &round)->Unit(benchmark::kMillisecond);
        if (real_time)
            made->UseRealTime();
        if (iterations > 0)
            made->Iterations(iterations);
    };
    // One iteration each, three repetitions: a median of three.
    add("peak_memory", peak_memory, true, 1);
    add("editor_load", editor_load, true, 1);
    add("file_layer_load", file_layer_load, true, 1);
    add("editor_save", editor_save, true, 1);
    add("file_layer_save", file_layer_save, true, 1);
    add("open_again", ensure_open, true, 1);
    add("first_sort_by_name", first_sort_by_name, false, 1);
    add("std_sort_of_names", std_sort_of_names, false, 1);
    add("two_word_search", two_word_search, false, 1);
    add("plain_two_word_loop", plain_two_word_loop, false, 1);

    const auto named = [&](const char* run) { return run + suffix; };
    std::vector<FIGURE_TEXTS>& texts = figure_texts();
    texts.push_back({ what + "load through the window", named("editor_load"), "the file layer's load",
        named("file_layer_load"), nullptr, nullptr, nullptr });
    texts.push_back({ what + "the file layer's load", named("file_layer_load"), "cat of the same files",
        named("file_layer_load"), nullptr, "cat_seconds", "s" });
    texts.push_back({ what + "the longest pass of a load", named("editor_load"), "a quarter of a second",
        named("editor_load"), "longest_pass_ms", "quarter_second_ms", "ms" });
    texts.push_back({ what + "save through the window (Ctrl+S)", named("editor_save"), "the file layer's save",
        named("file_layer_save"), nullptr, nullptr, nullptr });
    texts.push_back({ what + "the longest pass of a save", named("editor_save"), "a quarter of a second",
        named("editor_save"), "longest_pass_ms", "quarter_second_ms", "ms" });
    texts.push_back({ what + "first sort of the person list, a click on its Name heading", named("first_sort_by_name"),
        "std::sort of the names made from the records", named("std_sort_of_names"), nullptr, nullptr, nullptr });
    texts.push_back({ what + "two words searched in the record list", named("two_word_search"),
        "a loop folding each name once", named("plain_two_word_loop"), nullptr, nullptr, nullptr });
    texts.push_back({ what + "peak memory with the folder loaded", named("peak_memory"), "the files loaded",
        named("peak_memory"), "peak_MB", "files_MB", "MB" });
}

// [SECTION] The run

int bench_argc = 0;
char** bench_argv = nullptr;
int bench_status = 1;
std::string loaded_folder;

// The main loop's wait, where the run's work is done once the program
// stands: the benchmarks, or, in a run of its own, the one load whose
// peak is measured.
void run_once_the_program_stands(uint32_t)
{
    static bool ran = false;
    if (ran)
        return;
    ran = true;
    if (!open_editor_screen()) {
        std::fprintf(stderr, "bench_editor_road: the editor screen did not open\n");
        request_quit();
        return;
    }
    if (!loaded_folder.empty()) {
        bench_status = open_folder_in_the_program(loaded_folder) ? 0 : 1;
        request_quit();
        return;
    }
    std::vector<BENCH_FIGURE> figures;
    for (const FIGURE_TEXTS& text : figure_texts())
        figures.push_back({ text.name.c_str(), text.ours.c_str(), text.peer_name.c_str(), text.peer.c_str(),
            text.counter, text.peer_counter, text.unit });
    bench_status = run_benchmarks(bench_argc, bench_argv, figures);
    request_quit();
}

int run_the_program()
{
    set_application_folder_path(STRING(SOURCE_ROOT "/"));
    request_headless_video();
    set_main_loop_wait_function(run_once_the_program_stands);
    char program[] = "corvane_editor";
    char windowed[] = "-windowed";
    char* argv[] = { program, windowed, nullptr };
    (void)run_program(2, argv, create_application, destroy_application);
    return bench_status;
}

} // namespace

int main(int argc, char** argv)
{
    // The crash handler's helper run, should a run fault.
    if (argc > 1 && std::strcmp(argv[1], "--tq-crash-report") == 0)
        return run_program(argc, argv, create_application, destroy_application);
    // The benchmark library answers --help by ending the process from inside
    // its set-up, which must not happen while the program's loop runs.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0)
            return run_benchmarks(argc, argv, {});
    use_private_bench_home("bench_editor_road", "Editor Road Benchmark");
    if (argc == 3 && std::strcmp(argv[1], LOAD_IN_THE_PROGRAM) == 0) {
        loaded_folder = argv[2];
        return run_the_program();
    }
    rounds().push_back(std::make_unique<ROUND>("named", LARGE_DATABASE_FOLDER::SHAPE::NAMED));
    rounds().push_back(std::make_unique<ROUND>("plain", LARGE_DATABASE_FOLDER::SHAPE::PLAIN));
    for (const std::unique_ptr<ROUND>& round : rounds()) {
        if (round->large.path.empty())
            continue;
        // While this process is small: its peak would count in the child's.
        round->peak_bytes = peak_of_a_run("/proc/self/exe", { LOAD_IN_THE_PROGRAM, round->large.path });
        for (const std::string& name : SAVED_DATABASE_FILES)
            round->made_files.push_back(hash_of_file(round->large.path + name));
        register_round(*round);
    }
    bench_argc = argc;
    bench_argv = argv;
    return run_the_program();
}
