// The record list on the person list of a large database (250,000 people):
// a new list shown (its rows counted, the ones in view filled and drawn)
// against a plain loop over the same records taking their names, and the
// list sorted by its name heading, both ways in turn, against std::sort of
// the same names; and the list filtered again as its search box's Return
// does, with a two-word search text, with an age and a club rule, and with
// an On Loan rule, each against a plain loop testing the same conditions
// over the same records. All in one run, with the default skin's fonts.
//
// The database is made at the start of the run by make_database into a
// private temporary folder, loaded once, and removed at the end.
#include "bench/bench_main.h"
#include "bench/bench_support.h"
#include "bench/large_database.h"
#include "bench/plain_name_search.h"
#include "database/code/database.h"
#include "database/code/database_list.h"
#include "database/code/records/people/actual_person.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/people/person.h"
#include "database/code/record_types.h"
#include "database/code/files/starting_data.h"
#include "database/editor/filters/db_record_filter.h"
#include "database/editor/filters/person_rules.h"
#include "database/editor/filters/record_filters.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "tqos/platform/utf8.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/folder.h"
#include "tqos/system/image_base.h"
#include "ui/controls/table.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

constexpr int16_t WIDTH = 260;
constexpr int16_t HEIGHT = 640;
constexpr uint32_t LIST_TAG = 0x626E726C; // 'bnrl'

// The loaded database and its person list.
struct WORLD {
    WORLD()
    {
        prepare_bench_skin("bench_record_list", "Record List Benchmark", SOURCE_ROOT "/");
        if (!large.load_into(database))
            return;
        people = database.get_person_table();
        list = std::make_unique<DATABASE_LIST<PERSON>>(
            people, LIST_TAG, STRING("People"), new PERSON_FILTER, "reversed");
        list->rebuild();
        for (int32_t i = 0; i < list->get_count(); ++i)
            names.emplace_back(list->get_or_create_option(i)->text.view());
        pick_filter_subjects();
    }
    // Two words of one person's shown name, and a club with people.
    void pick_filter_subjects()
    {
        for (int32_t i = people->get_count() / 2; i < people->get_count(); ++i) {
            const PERSON* person = dynamic_cast<const PERSON*>(people->get_record(i));
            if (!person || !person->get_club())
                continue;
            STRING shown;
            person->render(shown, "reversed");
            const std::u16string text(shown.view());
            const size_t blank = text.find_first_of(u" ,");
            if (blank == std::u16string::npos)
                continue;
            const size_t second = text.find_first_not_of(u" ,", blank);
            first_word = text.substr(0, blank);
            second_word = text.substr(second, text.find_first_of(u" ,", second) - second);
            club = person->get_club();
            return;
        }
    }

    LARGE_DATABASE_FOLDER large { "bench_record_list" };
    DATABASE database;
    DATABASE_TABLE<PERSON>* people = nullptr;
    std::unique_ptr<DATABASE_LIST<PERSON>> list;
    std::vector<std::u16string> names;
    std::u16string first_word;
    std::u16string second_word;
    const CLUB* club = nullptr;
};

WORLD* loaded_world(benchmark::State& state)
{
    static WORLD held;
    if (!held.list) {
        state.SkipWithError("no database");
        return nullptr;
    }
    return &held;
}

IMAGE& image()
{
    static IMAGE made;
    if (made.get_width() != WIDTH)
        made.allocate(WIDTH, HEIGHT);
    return made;
}

// A record list as the skin's layout makes it: the panel with its table of
// one name column under a heading.
struct RECORD_LIST {
    RECORD_LIST()
    {
        table = new TABLE;
        table->set_id(DATA_ITEM_PANEL::TABLE_ID);
        panel.add_child(table, /*initialise=*/false, -1);
        table->set_rectangle(RECTANGLE(0, 0, WIDTH, HEIGHT));
        table->set_property(four_char_code("layo"), TYPED_VALUE("-1"));
        TYPED_LIST headings;
        headings.add_value(TYPED_VALUE("Name"));
        table->set_property(four_char_code("hdgs"), TYPED_VALUE(headings));
        table->set_property(four_char_code("mode"), TYPED_VALUE("select_rows,stripe_rows,"));
        EVENT init(four_char_code("init"), EVENT::NO_BUBBLE);
        panel.handle_event(init);
    }
    // Shown as a new list: counted, the rows in view filled, drawn.
    void show(DATA_ITEM_LIST& list)
    {
        panel.set_data_item_list(&list);
        table->layout_rows();
        table->draw(image());
    }
    // What the search box's Return does: the list filtered again, its rows
    // counted and its heading's count shown.
    void filter_again()
    {
        EVENT filter(four_char_code("fret"), 0);
        panel.handle_event(filter);
    }
    void click_name_heading()
    {
        EVENT sort(four_char_code("sort"), 0);
        sort.set(four_char_code("col "), TYPED_VALUE(int32_t(0)));
        table->handle_event(sort);
    }

    DATA_ITEM_PANEL panel;
    TABLE* table = nullptr;
};

void BM_person_list_shown(benchmark::State& state)
{
    WORLD* world = loaded_world(state);
    if (!world)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        auto shown = std::make_unique<RECORD_LIST>();
        state.ResumeTiming();
        shown->show(*world->list);
        state.PauseTiming();
        shown.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_person_list_shown)->Unit(benchmark::kMillisecond);

// The peer of showing: a plain loop over the same records taking their
// names as the list shows them.
void BM_plain_loop_over_names(benchmark::State& state)
{
    WORLD* world = loaded_world(state);
    if (!world)
        return;
    std::vector<STRING> taken;
    for (auto _ : state) {
        taken.clear();
        taken.reserve(size_t(world->people->get_count()));
        for (int32_t i = 0; i < world->people->get_count(); ++i)
            if (const PERSON* person = world->people->get(i)) {
                STRING name;
                person->render(name, "reversed");
                taken.push_back(name);
            }
        benchmark::DoNotOptimize(taken.data());
    }
}
BENCHMARK(BM_plain_loop_over_names)->Unit(benchmark::kMillisecond);

void BM_sorted_by_name_heading(benchmark::State& state)
{
    WORLD* world = loaded_world(state);
    if (!world)
        return;
    RECORD_LIST shown;
    shown.show(*world->list);
    // The first sort asks for every name once; the runs measure the sorts.
    shown.click_name_heading();
    shown.table->sort_rows();
    for (auto _ : state) {
        shown.click_name_heading(); // the direction turns over each time
        shown.table->sort_rows();
    }
}
BENCHMARK(BM_sorted_by_name_heading)->Unit(benchmark::kMillisecond);

// The peer: std::sort of the same names, both ways in turn.
void BM_std_sort_names(benchmark::State& state)
{
    WORLD* world = loaded_world(state);
    if (!world)
        return;
    std::vector<std::u16string> names = world->names;
    bool reverse = false;
    for (auto _ : state) {
        if (reverse)
            std::sort(names.begin(), names.end(), std::greater<>());
        else
            std::sort(names.begin(), names.end());
        reverse = !reverse;
    }
}
BENCHMARK(BM_std_sort_names)->Unit(benchmark::kMillisecond);

// [SECTION] Filtering

// The list's filter with its name rule alone, the way a new list has it.
PERSON_FILTER& person_filter(WORLD& world)
{
    auto* filter = static_cast<PERSON_FILTER*>(world.list->get_filter());
    filter->reset_rules(/*keep_other_rules=*/false);
    filter->add_rule(filter->create_rule(DB_RECORD_NAME_FILTER_RULE::KIND_TAG));
    return *filter;
}

// The person list shown in a record list, the search text typed into its
// search box (reaching the list's name rule), and the list filtered again
// as the box's Return does, with the filter as set up; then the rules are
// taken away.
void rebuild_filtered(benchmark::State& state, WORLD& world, const STRING& search = STRING())
{
    RECORD_LIST shown;
    shown.show(*world.list);
    shown.panel.set_property(DATA_ITEM_PANEL::FILTER_BOX, TYPED_VALUE(search));
    for (auto _ : state) {
        shown.filter_again();
        benchmark::DoNotOptimize(world.list->get_count());
    }
    state.counters["entries"] = double(world.list->get_count());
    person_filter(world);
    world.list->rebuild();
}

void BM_person_list_two_word_search(benchmark::State& state)
{
    WORLD* world = loaded_world(state);
    if (!world)
        return;
    person_filter(*world);
    rebuild_filtered(state, *world, STRING((world->second_word + u" " + world->first_word).c_str()));
}
BENCHMARK(BM_person_list_two_word_search)->Unit(benchmark::kMillisecond);

// The peer: each person's shown text, folded, searched for both words.
void BM_plain_two_word_loop(benchmark::State& state)
{
    WORLD* world = loaded_world(state);
    if (!world)
        return;
    run_plain_two_word_loop(state, *world->people, world->first_word, world->second_word);
}
BENCHMARK(BM_plain_two_word_loop)->Unit(benchmark::kMillisecond);

void BM_person_list_age_and_club(benchmark::State& state)
{
    WORLD* world = loaded_world(state);
    if (!world)
        return;
    PERSON_FILTER& filter = person_filter(*world);
    auto* age = new PERSON_AGE_FILTER_RULE;
    age->set_comparison(COMPARE_BETWEEN);
    filter.add_rule(age);
    auto* club = new PERSON_CLUB_FILTER_RULE;
    club->set_chosen_record(world->club);
    filter.add_rule(club);
    rebuild_filtered(state, *world);
}
BENCHMARK(BM_person_list_age_and_club)->Unit(benchmark::kMillisecond);

// The peer: the same age and club tests, called directly.
void BM_plain_age_and_club_loop(benchmark::State& state)
{
    WORLD* world = loaded_world(state);
    if (!world)
        return;
    std::vector<int32_t> collected;
    for (auto _ : state) {
        collected.clear();
        for (int32_t i = 0; i < world->people->get_count(); ++i) {
            const auto* person = dynamic_cast<const ACTUAL_PERSON*>(world->people->get_record(i));
            if (!person)
                continue;
            const int32_t age = int8_t(person->get_age(nullptr));
            if (age >= 21 && age <= 30 && person->get_club() == world->club)
                collected.push_back(i);
        }
        benchmark::DoNotOptimize(collected.data());
    }
    state.counters["entries"] = double(collected.size());
}
BENCHMARK(BM_plain_age_and_club_loop)->Unit(benchmark::kMillisecond);

void BM_person_list_on_loan(benchmark::State& state)
{
    WORLD* world = loaded_world(state);
    if (!world)
        return;
    person_filter(*world).add_rule(new PERSON_LOAN_FILTER_RULE);
    rebuild_filtered(state, *world);
}
BENCHMARK(BM_person_list_on_loan)->Unit(benchmark::kMillisecond);

// The peer: the persons of the starting loans gathered once, then each
// person looked up among them.
void BM_plain_on_loan_loop(benchmark::State& state)
{
    WORLD* world = loaded_world(state);
    if (!world)
        return;
    const DATABASE_TABLE_BASE* loans = world->database.get_table(RECORD_TYPE_STARTING_LOAN);
    std::vector<int32_t> collected;
    for (auto _ : state) {
        std::unordered_set<const DATABASE_RECORD*> on_loan;
        for (int32_t i = 0; loans && i < loans->get_count(); ++i)
            if (const auto* loan = dynamic_cast<const STARTING_LOAN*>(loans->get_record(i)))
                on_loan.insert(loan->person.get());
        collected.clear();
        for (int32_t i = 0; i < world->people->get_count(); ++i) {
            const DATABASE_RECORD* person = world->people->get_record(i);
            if (person && on_loan.count(person))
                collected.push_back(i);
        }
        benchmark::DoNotOptimize(collected.data());
    }
    state.counters["entries"] = double(collected.size());
}
BENCHMARK(BM_plain_on_loan_loop)->Unit(benchmark::kMillisecond);

const BENCH_FIGURE figures[] = {
    { "record list: the person list of 250,000 shown", "BM_person_list_shown", "a loop taking the same names",
        "BM_plain_loop_over_names" },
    { "record list: sorted by its name heading, both ways", "BM_sorted_by_name_heading",
        "std::sort of the same names", "BM_std_sort_names" },
    { "record list: the person list filtered by two search words", "BM_person_list_two_word_search",
        "a loop folding and searching the shown texts", "BM_plain_two_word_loop" },
    { "record list: the person list filtered by age and club", "BM_person_list_age_and_club",
        "a loop testing age and club", "BM_plain_age_and_club_loop" },
    { "record list: the person list filtered by On Loan", "BM_person_list_on_loan",
        "a loop over the loans, then the people", "BM_plain_on_loan_loop" },
};

} // namespace

TQ_BENCH_MAIN(figures)
