// The person choice list of a large database: built with no search text,
// against a plain loop collecting the same table indices; built with a
// two-word search text, with an age and a club rule, and with an On Loan
// rule, each against a plain loop testing the same conditions over the
// same records; 1,000 entries
// found by table index and 1,000 current entries found again by unique id,
// against std::lower_bound over sorted arrays of the same keys. All in one
// run.
//
// The database (250,000 people) is made at the start of the run by
// make_database into a private temporary folder, loaded once, and removed
// at the end.
#include "bench/bench_main.h"
#include "bench/large_database.h"
#include "database/code/database.h"
#include "database/code/database_list.h"
#include "database/code/person.h"
#include "database/code/actual_person.h"
#include "database/code/club.h"
#include "database/code/db_record_filter_item.h"
#include "database/code/record_types.h"
#include "database/code/starting_data.h"
#include "database/editor/filters/person_rules.h"
#include "database/editor/filters/record_filters.h"
#include "tqos/filters/filter_context.h"
#include "tqos/platform/files.h"
#include "tqos/platform/utf8.h"
#include "tqos/system/folder.h"
#include "tqos/text/string.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <unordered_set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int32_t LOOKUPS = 1000;
constexpr uint32_t LIST_TAG = 0x626E646C; // 'bndl'

// The loaded world: the database, the person list over it, and the keys
// the lookups ask for.
struct WORLD {
    WORLD()
    {
        if (large.path.empty())
            return;
        database.create_tables();
        FOLDER folder(STRING(utf8_to_utf16(large.path).c_str()));
        if (!database.load_database_folder(folder, true)) {
            std::fprintf(stderr, "bench_choice_list: the large database could not be loaded\n");
            return;
        }
        people = database.get_person_table();
        list = std::make_unique<DATABASE_LIST<PERSON>>(
            people, LIST_TAG, STRING("People"), new PERSON_FILTER, "reversed");
        // The same keys, sorted, for the peers.
        for (int32_t i = 0; i < people->get_count(); ++i)
            if (const DATABASE_RECORD* person = people->get_record(i)) {
                indices.push_back(i);
                by_unique_id.emplace_back(person->get_unique_id(), i);
            }
        std::sort(by_unique_id.begin(), by_unique_id.end());
        pick_filter_subjects();
        std::mt19937 random(2006);
        std::uniform_int_distribution<size_t> pick(0, indices.size() - 1);
        for (int32_t k = 0; k < LOOKUPS; ++k) {
            const int32_t index = indices[pick(random)];
            sought_indices.push_back(index);
            sought_unique_ids.push_back(people->get_record(index)->get_unique_id());
        }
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
    ~WORLD()
    {
        list.reset();
    }

    LARGE_DATABASE_FOLDER large { "bench_choice_list" };
    DATABASE database;
    DATABASE_TABLE<PERSON>* people = nullptr;
    std::unique_ptr<DATABASE_LIST<PERSON>> list;
    std::vector<int32_t> indices;
    std::vector<std::pair<int32_t, int32_t>> by_unique_id;
    std::vector<int32_t> sought_indices;
    std::vector<int32_t> sought_unique_ids;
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

void BM_person_list_rebuild(benchmark::State& state)
{
    WORLD* world = loaded_world(state);
    if (!world)
        return;
    for (auto _ : state) {
        world->list->rebuild();
        benchmark::DoNotOptimize(world->list->get_count());
    }
}

// The peer: the table indices of the records, collected by a plain loop.
void BM_plain_index_loop(benchmark::State& state)
{
    WORLD* world = loaded_world(state);
    if (!world)
        return;
    std::vector<int32_t> collected;
    for (auto _ : state) {
        collected.clear();
        collected.reserve(size_t(world->people->get_count()));
        for (int32_t i = 0; i < world->people->get_count(); ++i)
            if (world->people->get_record(i))
                collected.push_back(i);
        benchmark::DoNotOptimize(collected.data());
    }
}

void BM_find_option_by_id_1000(benchmark::State& state)
{
    WORLD* world = loaded_world(state);
    if (!world)
        return;
    world->list->rebuild();
    for (auto _ : state)
        for (const int32_t index : world->sought_indices)
            benchmark::DoNotOptimize(world->list->find_option_by_id(index));
}

void BM_current_from_unique_id_1000(benchmark::State& state)
{
    WORLD* world = loaded_world(state);
    if (!world)
        return;
    for (auto _ : state)
        for (const int32_t unique_id : world->sought_unique_ids) {
            world->list->set_current(unique_id);
            world->list->current_from_unique_id();
            benchmark::DoNotOptimize(world->list->get_current());
        }
}

// The peer of both lookups: std::lower_bound over the sorted keys.
void BM_lower_bound_1000(benchmark::State& state)
{
    WORLD* world = loaded_world(state);
    if (!world)
        return;
    for (auto _ : state)
        for (const int32_t index : world->sought_indices)
            benchmark::DoNotOptimize(std::lower_bound(world->indices.begin(), world->indices.end(), index));
}

void BM_lower_bound_by_unique_id_1000(benchmark::State& state)
{
    WORLD* world = loaded_world(state);
    if (!world)
        return;
    for (auto _ : state)
        for (const int32_t unique_id : world->sought_unique_ids)
            benchmark::DoNotOptimize(std::lower_bound(world->by_unique_id.begin(), world->by_unique_id.end(),
                std::make_pair(unique_id, int32_t(-1)))
                                         ->second);
}

// [SECTION] Filtering

PERSON_FILTER& person_filter(WORLD& world)
{
    auto* filter = static_cast<PERSON_FILTER*>(world.list->get_filter());
    filter->reset_rules(/*keep_other_rules=*/false);
    filter->add_rule(filter->create_rule(DB_RECORD_NAME_FILTER_RULE::KIND_TAG));
    return *filter;
}

// Rebuilds the list with the filter as set up, then takes the rules away.
void rebuild_filtered(benchmark::State& state, WORLD& world)
{
    for (auto _ : state) {
        world.list->rebuild();
        benchmark::DoNotOptimize(world.list->get_count());
    }
    state.counters["entries"] = double(world.list->get_count());
    person_filter(world);
}

void BM_person_list_two_word_search(benchmark::State& state)
{
    WORLD* world = loaded_world(state);
    if (!world)
        return;
    person_filter(*world).set_name_rule_text(
        STRING((world->second_word + u" " + world->first_word).c_str()));
    rebuild_filtered(state, *world);
}

// The peer: each person's shown text, folded, searched for both words.
void BM_plain_two_word_loop(benchmark::State& state)
{
    WORLD* world = loaded_world(state);
    if (!world)
        return;
    const std::u16string first(search_fold(STRING(world->first_word.c_str()), false).view());
    const std::u16string second(search_fold(STRING(world->second_word.c_str()), false).view());
    std::vector<int32_t> collected;
    for (auto _ : state) {
        collected.clear();
        for (int32_t i = 0; i < world->people->get_count(); ++i) {
            const PERSON* person = world->people->get(i);
            if (!person)
                continue;
            STRING shown;
            person->render(shown, "reversed");
            const std::u16string folded(search_fold(shown, false).view());
            if (folded.find(first) != std::u16string::npos && folded.find(second) != std::u16string::npos)
                collected.push_back(i);
        }
        benchmark::DoNotOptimize(collected.data());
    }
    state.counters["entries"] = double(collected.size());
}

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

void BM_person_list_on_loan(benchmark::State& state)
{
    WORLD* world = loaded_world(state);
    if (!world)
        return;
    person_filter(*world).add_rule(new PERSON_LOAN_FILTER_RULE);
    rebuild_filtered(state, *world);
}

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

} // namespace

BENCHMARK(BM_person_list_two_word_search)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plain_two_word_loop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_person_list_age_and_club)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plain_age_and_club_loop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_person_list_on_loan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plain_on_loan_loop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_person_list_rebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plain_index_loop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_find_option_by_id_1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_lower_bound_1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_current_from_unique_id_1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_lower_bound_by_unique_id_1000)->Unit(benchmark::kMicrosecond);

namespace {

const BENCH_FIGURE figures[] = {
    { "person choice list of 250,000 built", "BM_person_list_rebuild", "a loop collecting the indices",
        "BM_plain_index_loop" },
    { "1,000 entries found by index", "BM_find_option_by_id_1000", "std::lower_bound", "BM_lower_bound_1000" },
    { "1,000 current entries found by unique id", "BM_current_from_unique_id_1000", "std::lower_bound",
        "BM_lower_bound_by_unique_id_1000" },
    { "person list filtered by two search words", "BM_person_list_two_word_search",
        "a loop folding and searching the shown texts", "BM_plain_two_word_loop" },
    { "person list filtered by age and club", "BM_person_list_age_and_club", "a loop testing age and club",
        "BM_plain_age_and_club_loop" },
    { "person list filtered by On Loan", "BM_person_list_on_loan", "a loop over the loans, then the people",
        "BM_plain_on_loan_loop" },
};

} // namespace

TQ_BENCH_MAIN(figures)
