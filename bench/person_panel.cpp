// The person panel on a large database: 1,000 persons selected in turn, as
// the record list selects them, with the detail page shown in one panel
// and the technical attributes page in another, each selection redrawn;
// against the table lookups of the same persons alone.
//
// The database (250,000 people) is made at the start of the run by
// make_database into a private temporary folder, loaded once through the
// editor's database, and removed at the end. The panels are made from the
// default skin as the program makes them.
#include "bench/bench_main.h"
#include "bench/bench_support.h"
#include "bench/large_database.h"
#include "database/code/database.h"
#include "database/code/records/people/person.h"
#include "database/editor/database_editor.h"
#include "database/editor/editor_application.h"
#include "database/editor/panels/people/person_attributes_panel.h"
#include "database/editor/panels/people/person_panel.h"
#include "tqos/properties/event.h"
#include "tqos/properties/widget_property_names.h"
#include "tqos/system/folder.h"
#include "ui/descriptions/widget_creation.h"
#include "ui/screens/screen.h"
#include "ui/toolkit_classes.h"

#include <algorithm>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int16_t WIDTH = 1024;
constexpr int16_t HEIGHT = 768;
constexpr int32_t SELECTIONS = 1000;

struct WORLD {
    WORLD()
    {
        if (!large.load_into(database))
            return;
        editor.set_loaded(true);
        // Every 250th person, so that the selections go across the table.
        const DATABASE_TABLE_BASE* people = database.get_table(RECORD_TYPE_PERSON);
        const int32_t step = std::max<int32_t>(1, people->get_count() / SELECTIONS);
        for (int32_t i = 0; i < people->get_count() && int32_t(chosen.size()) < SELECTIONS; i += step)
            chosen.push_back(i);
        make_screen();
    }
    ~WORLD() { set_current_screen(nullptr); }

    void make_screen()
    {
        prepare_bench_skin("bench_person_panel", "Person Panel Benchmark", SOURCE_ROOT "/");
        register_toolkit_classes();
        register_widget_properties();
        register_editor_classes();
        screen.set_window(&window);
        screen.set_rectangle(RECTANGLE(WIDTH, HEIGHT));
        set_current_screen(&screen);
        detail = make_panel(RECTANGLE(0, 0, WIDTH / 2, HEIGHT));
        technical = make_panel(RECTANGLE(WIDTH / 2, 0, WIDTH / 2, HEIGHT));
        screen.send_init();
        technical->set_property(PERSON_PANEL::SHOWN_PAGE, TYPED_VALUE(four_char_code("attr")));
        if (auto* tree = dynamic_cast<PERSON_ATTRIBUTES_PANEL*>(technical->find_child(four_char_code("attr"))))
            tree->show_page(four_char_code("tchp"));
        screen.relayout();
        screen.invalidate_window();
        screen.redraw_dirty_rectangles();
    }
    PERSON_PANEL* make_panel(const RECTANGLE& area)
    {
        auto* panel = dynamic_cast<PERSON_PANEL*>(screen.create_child(&PERSON_PANEL::class_info(), PROPERTY_VALUE_LIST()));
        if (panel)
            panel->set_rectangle(area);
        return panel;
    }

    LARGE_DATABASE_FOLDER large { "bench_person_panel" };
    DATABASE database;
    DATABASE_EDITOR editor;
    std::vector<int32_t> chosen;
    BENCH_WINDOW window { WIDTH, HEIGHT };
    SCREEN screen;
    PERSON_PANEL* detail = nullptr;
    PERSON_PANEL* technical = nullptr;
};

WORLD& world()
{
    static WORLD held;
    return held;
}

void BM_select_and_redraw(benchmark::State& state)
{
    WORLD& loaded = world();
    if (loaded.chosen.empty() || !loaded.detail || !loaded.technical) {
        state.SkipWithError("no database or panels");
        return;
    }
    size_t next = 0;
    for (auto _ : state) {
        // The record list's selection event, as each panel gets it.
        EVENT pick(EDITOR_PANEL::SELECT_RECORD, 0);
        pick.set(four_char_code("slct"), TYPED_VALUE(loaded.chosen[next]));
        loaded.detail->handle_message(pick.get_id(), pick);
        loaded.technical->handle_message(pick.get_id(), pick);
        loaded.screen.redraw_dirty_rectangles();
        next = (next + 1) % loaded.chosen.size();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_select_and_redraw)->Unit(benchmark::kMillisecond);

void BM_table_lookups_alone(benchmark::State& state)
{
    WORLD& loaded = world();
    if (loaded.chosen.empty()) {
        state.SkipWithError("no database");
        return;
    }
    size_t next = 0;
    for (auto _ : state) {
        PERSON* person = dynamic_cast<PERSON*>(loaded.editor.find_record(RECORD_TYPE_PERSON, loaded.chosen[next]));
        benchmark::DoNotOptimize(person);
        next = (next + 1) % loaded.chosen.size();
    }
}
BENCHMARK(BM_table_lookups_alone)->Unit(benchmark::kMillisecond);

const BENCH_FIGURE figures[] = {
    { "person panel: one of 1,000 persons selected, detail and technical pages redrawn", "BM_select_and_redraw",
        "the person's table lookup alone", "BM_table_lookups_alone" },
};

} // namespace

TQ_BENCH_MAIN(figures)
