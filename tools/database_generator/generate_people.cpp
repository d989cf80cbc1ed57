// The people of the generated world, every kind of person, with the name
// records they use.
#include "tools/database_generator/database_generator.h"

#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/actual_person.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/people/base_playing_data.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/rules/full_contract.h"
#include "database/code/rules/job_codes.h"
#include "database/code/rules/league_contract.h"
#include "database/code/rules/loan_contract.h"
#include "database/code/records/people/person_data.h"
#include "database/code/rules/trial_contract.h"
#include "database/code/database.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/world/language.h"
#include "database/code/records/people/official.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_names.h"
#include "database/code/records/clubs/team.h"

#include <algorithm>
#include <string>

namespace {

const char* const FIRST_NAMES[] = { "Alden", "Bram", "Corin", "Dario", "Emeric", "Fenn", "Goran", "Hale", "Ivo",
    "Jory", "Kasimir", "Lorcan", "Matteo", "Niall", "Orrin", "Piet", "Quillon", "Rafe", "Soren", "Tobin" };
const char* const SECOND_NAMES[] = { "Ashdown", "Brackley", "Corvell", "Dunstan", "Elverson", "Falkner", "Garrow",
    "Hollins", "Irvale", "Jessop", "Kettering", "Lindqvist", "Marchetti", "Norwood", "Ostrander", "Pellegrin",
    "Quarrie", "Rosswell", "Stavanger", "Thackery", "Ulverton", "Varga", "Whitcombe", "Yardley" };

template <size_t COUNT>
std::vector<STRING> name_stock(const char* const (&texts)[COUNT])
{
    return std::vector<STRING>(std::begin(texts), std::end(texts));
}

struct PERSON_PLAN {
    int32_t kind;
    size_t nation;
    int32_t first;
    int32_t second;
    int32_t club;
    // Only some kinds show the names they are given (the actual persons,
    // but not the youth players).
    bool named;
    // The common name the person is known by, or -1.
    int32_t common;
};

// Whether a person of the kind shows the names it is given: the persons
// the game makes up or keeps in outline, and the youth players, show none,
// and a name counts only the persons that show it.
bool shows_names(int32_t kind)
{
    PERSON* probe = create_person(kind);
    if (!probe)
        return false;
    PERSON_FIRST_NAME name;
    probe->set_first_name(&name);
    const bool shown = probe->get_first_name() == &name;
    probe->set_first_name(nullptr);
    delete probe;
    return shown;
}

// Abilities and reputations that follow the level of the person's
// attribute blocks, worked out without the random source, so that every
// other record of the sample comes out as before.
void give_standing(PERSON& person, int32_t number)
{
    const int16_t spread = int16_t(10 * (number % 4));
    if (ACTUAL_PLAYER* player = person.as_actual_player()) {
        const PLAYING_DATA* data = player->get_playing_data();
        int32_t sum = 0;
        for (int32_t entry = BASE_PLAYING_DATA::FIRST_ATTRIBUTE; data && entry <= BASE_PLAYING_DATA::LAST_ATTRIBUTE;
             ++entry)
            sum += data->values[entry];
        const int32_t count = BASE_PLAYING_DATA::LAST_ATTRIBUTE - BASE_PLAYING_DATA::FIRST_ATTRIBUTE + 1;
        const int16_t ability = int16_t(std::clamp(sum * 10 / count, 40, 180));
        player->current_ability = ability;
        player->potential_ability = int16_t(std::min(200, ability + 15 + spread));
        player->home_reputation = uint16_t(ability * 45);
        player->current_reputation = uint16_t(ability * 35);
        player->world_reputation = uint16_t(ability * 20);
        // Stored, so that nothing asks the game's random source for them.
        player->height = uint16_t(168 + (number * 7) % 27);
        player->weight = uint16_t(player->height - 100 + (number * 3) % 9);
    }
    if (ACTUAL_NON_PLAYER* staff = person.as_actual_non_player()) {
        const int16_t ability = int16_t(60 + 8 * (number % 10));
        staff->store_current_ability(ability);
        staff->store_potential_ability(int16_t(std::min(200, ability + spread)));
        staff->store_home_reputation(int16_t(ability * 40));
        staff->store_current_reputation(int16_t(ability * 30));
        staff->store_world_reputation(int16_t(ability * 15));
    }
    if (OFFICIAL* official = dynamic_cast<OFFICIAL*>(&person)) {
        official->current_ability = uint16_t(90 + 6 * (number % 10));
        official->potential_ability = uint16_t(official->current_ability + spread);
        official->current_reputation = uint16_t(official->current_ability - 20);
        int8_t* match_attributes[] = { &official->flow, &official->discipline, &official->importance,
            &official->pressure, &official->refereeing, &official->line, &official->time };
        int32_t step = 0;
        for (int8_t* attribute : match_attributes)
            *attribute = int8_t(8 + (number + 3 * step++) % 11);
    }
}

} // namespace

void generate_people(DATABASE& database, GENERATED_WORLD& world, GENERATOR_RANDOM& random,
    const GENERATOR_SETTINGS& settings)
{
    // Every kind of person, players most of all.
    static constexpr int32_t KIND_CYCLE[] = { PERSON::CLASS_ACTUAL_PLAYER, PERSON::CLASS_ACTUAL_PLAYER,
        PERSON::CLASS_ACTUAL_PLAYER, PERSON::CLASS_ACTUAL_NON_PLAYER, PERSON::CLASS_ACTUAL_PLAYER_AND_NON_PLAYER,
        PERSON::CLASS_RETIRED_PERSON, PERSON::CLASS_VIRTUAL_NON_PLAYER, PERSON::CLASS_VIRTUAL_PLAYER,
        PERSON::CLASS_YOUTH_PLAYER, PERSON::CLASS_OFFICIAL, PERSON::CLASS_HUMAN_NON_PLAYER,
        PERSON::CLASS_ACTUAL_PLAYER };
    // The sample's people each show a name in the person list: the kinds
    // that can show none (retired people and the placeholders of other
    // databases, whose names the records never give) give their places to
    // players and staff.
    static constexpr int32_t NAMED_KIND_CYCLE[] = { PERSON::CLASS_ACTUAL_PLAYER, PERSON::CLASS_ACTUAL_PLAYER,
        PERSON::CLASS_ACTUAL_PLAYER, PERSON::CLASS_ACTUAL_NON_PLAYER, PERSON::CLASS_ACTUAL_PLAYER_AND_NON_PLAYER,
        PERSON::CLASS_ACTUAL_PLAYER, PERSON::CLASS_ACTUAL_NON_PLAYER, PERSON::CLASS_ACTUAL_PLAYER,
        PERSON::CLASS_YOUTH_PLAYER, PERSON::CLASS_OFFICIAL, PERSON::CLASS_HUMAN_NON_PLAYER,
        PERSON::CLASS_ACTUAL_PLAYER };
    static_assert(std::size(KIND_CYCLE) == std::size(NAMED_KIND_CYCLE));
    const int32_t* const kind_cycle = settings.large ? KIND_CYCLE : NAMED_KIND_CYCLE;
    const int32_t person_count = settings.large ? settings.people : int32_t(world.clubs.size()) * 6;
    // A few people known by one name, as some players are: every 16th
    // named person, of the third nation's names, in alphabetical order.
    const char* const COMMON_NAMES[] = { "Kikito", "Tinho", "Zequinha" };
    // A youth player shows none of the names he holds, only the nick name
    // he is known by in the current language.
    const char* const NICK_NAMES[] = { "Chico", "Danilo", "Edu", "Fabinho", "Guido", "Lalinho", "Nicolau", "Pepito",
        "Tinoco" };
    const uint32_t nick_name_language = uint32_t(world.languages[0]->get_unique_id());
    int32_t youth_count = 0;
    bool named_kinds[256] = {};
    for (int32_t kind : KIND_CYCLE)
        named_kinds[kind] = shows_names(kind);
    const std::vector<STRING> first_texts = settings.named ? named_first_names() : name_stock(FIRST_NAMES);
    const std::vector<STRING> second_texts = settings.named ? named_second_names() : name_stock(SECOND_NAMES);
    std::vector<PERSON_PLAN> plans;
    plans.reserve(size_t(person_count));
    int32_t named_count = 0;
    int32_t common_count = 0;
    for (int32_t p = 0; p < person_count; ++p) {
        PERSON_PLAN plan;
        plan.kind = settings.named ? named_person_kind(p) : kind_cycle[size_t(p) % std::size(KIND_CYCLE)];
        plan.club = p % int32_t(world.clubs.size());
        plan.nation = size_t(plan.club) % world.nations.size();
        plan.first = random.between(0, int32_t(first_texts.size()) - 1);
        plan.second = random.between(0, int32_t(second_texts.size()) - 1);
        plan.named = named_kinds[plan.kind];
        plan.common = -1;
        if (plan.named && ++named_count % 16 == 0 && common_count < int32_t(std::size(COMMON_NAMES)))
            plan.common = common_count++;
        plans.push_back(plan);
    }

    // The name records: per nation, the names its people use, most used
    // first, names used as often in the order of their text, as the name
    // tables keep them (and as the editor's save leaves them). Each counts
    // the persons that hold it.
    const size_t nation_count = world.nations.size();
    std::vector<std::vector<int32_t>> first_uses(nation_count, std::vector<int32_t>(first_texts.size()));
    std::vector<std::vector<int32_t>> second_uses(nation_count, std::vector<int32_t>(second_texts.size()));
    for (const PERSON_PLAN& plan : plans) {
        if (!plan.named)
            continue;
        ++first_uses[plan.nation][size_t(plan.first)];
        ++second_uses[plan.nation][size_t(plan.second)];
    }
    std::vector<std::vector<PERSON_FIRST_NAME*>> first_records(nation_count,
        std::vector<PERSON_FIRST_NAME*>(first_texts.size()));
    std::vector<std::vector<PERSON_SECOND_NAME*>> second_records(nation_count,
        std::vector<PERSON_SECOND_NAME*>(second_texts.size()));
    auto add_names = [&](auto& uses, auto& records, const std::vector<STRING>& texts, DATABASE_TABLE_BASE& table) {
        using NAME = std::remove_pointer_t<typename std::remove_reference_t<decltype(records[0])>::value_type>;
        for (size_t n = 0; n < nation_count; ++n) {
            std::vector<int32_t> order;
            for (size_t i = 0; i < uses[n].size(); ++i)
                if (uses[n][i] > 0)
                    order.push_back(int32_t(i));
            std::stable_sort(order.begin(), order.end(),
                [&](int32_t a, int32_t b) { return uses[n][size_t(a)] > uses[n][size_t(b)]; });
            for (int32_t i : order) {
                NAME* name = new NAME(texts[size_t(i)], 0, world.nations[n]);
                name->set_use_count(uint16_t(std::min(uses[n][size_t(i)], 0xFFFE)));
                add_generated_record(database, table, name);
                records[n][size_t(i)] = name;
            }
        }
    };
    add_names(first_uses, first_records, first_texts, *database.get_first_name_table());
    add_names(second_uses, second_records, second_texts, *database.get_second_name_table());

    std::vector<PERSON_COMMON_NAME*> common_names;
    for (int32_t c = 0; c < common_count; ++c) {
        PERSON_COMMON_NAME* name = new PERSON_COMMON_NAME(COMMON_NAMES[c], 0, world.nations[2 % nation_count]);
        name->set_use_count(1);
        add_generated_record(database, *database.get_common_name_table(), name);
        common_names.push_back(name);
    }

    int32_t number = 0;
    for (const PERSON_PLAN& plan : plans) {
        PERSON* person = create_person(plan.kind);
        if (plan.named) {
            person->set_first_name(first_records[plan.nation][size_t(plan.first)]);
            person->set_second_name(second_records[plan.nation][size_t(plan.second)]);
        }
        if (plan.common >= 0)
            person->set_common_name(common_names[size_t(plan.common)]);
        if (person->is_youth_player() && person->get_nick_names())
            (void)person->get_nick_names()->set(nick_name_language,
                STRING(NICK_NAMES[size_t(youth_count++) % std::size(NICK_NAMES)]));
        person->set_nation(world.nations[plan.nation]);
        const uint16_t birth_year = uint16_t(plan.kind == PERSON::CLASS_YOUTH_PLAYER ? random.between(2008, 2010)
                                                                                     : random.between(1966, 2007));
        person->set_date_of_birth(TQ_DATE(int16_t(random.between(0, 364)), birth_year, 0));
        add_generated_record(database, *database.get_person_table(), person);
        world.people.push_back(person);

        ACTUAL_PERSON* actual = dynamic_cast<ACTUAL_PERSON*>(person);
        if (actual) {
            PERSON_DATA* data = new PERSON_DATA;
            for (int32_t field = 0; field < PERSON_DATA::FIELD_COUNT; ++field)
                data->set_value(field, int8_t(random.between(1, 20)));
            add_generated_record(database, *database.get_person_data_table(), data);
            person->set_person_data(data);

            // The attribute blocks of the kinds that keep them.
            if (PLAYER* as_player = person->as_player()) {
                PLAYING_DATA* playing = make_playing_data(random, number);
                as_player->set_playing_data(playing);
                if (as_player->get_playing_data() == playing)
                    add_generated_record(database, *database.get_playing_data_table(), playing);
                else
                    delete playing;
            }
            if (NON_PLAYER* as_staff = person->as_non_player()) {
                NON_PLAYING_DATA* staff = make_non_playing_data(random);
                as_staff->set_non_playing_data(staff);
                if (as_staff->get_non_playing_data() == staff)
                    add_generated_record(database, *database.get_non_playing_data_table(), staff);
                else
                    delete staff;
            }

            give_standing(*person, number);

            // An official works in his nation's league, for no club; a
            // youth player is in no club's senior set-up yet.
            if (OFFICIAL* official = dynamic_cast<OFFICIAL*>(person))
                official->league_id = world.comps[plan.nation * 2]->get_unique_id();
            if (person->as_official() || person->is_youth_player()) {
                ++number;
                continue;
            }

            // Players are under contract at their club: a full contract,
            // or a loan, a trial or a league contract now and then.
            CLUB* club = world.clubs[size_t(plan.club)];
            const bool player = plan.kind == PERSON::CLASS_ACTUAL_PLAYER
                || plan.kind == PERSON::CLASS_ACTUAL_PLAYER_AND_NON_PLAYER;
            const uint8_t job = player ? JOB_PLAYER : (number % 2 ? JOB_COACH : JOB_SCOUT);
            CONTRACT* contract = nullptr;
            const int32_t variety = number % 11;
            if (player && variety == 1) {
                contract = new LOAN_CONTRACT;
            } else if (player && variety == 2) {
                contract = new TRIAL_CONTRACT;
            } else if (player && variety == 4 && !world.comps.empty()) {
                FULL_CONTRACT source;
                source.set_team_container(club);
                contract = new LEAGUE_CONTRACT(world.comps[plan.nation * 2], source);
            } else {
                contract = new FULL_CONTRACT;
            }
            contract->set_person(person);
            contract->set_team_container(club);
            contract->set_job(job);
            contract->weekly_wage = random.between(5, 400) * 100;
            contract->start_date = TQ_SHORT_DATE(int16_t(random.between(150, 240)), uint16_t(random.between(2021, 2026)));
            contract->end_date = TQ_SHORT_DATE(int16_t(random.between(150, 180)), uint16_t(random.between(2027, 2031)));
            actual->add_owned_entry(contract);
            (void)club->add_person(person, job, club->get_main_team(), &contract->start_date, DIRECT_PLACEMENT,
                /*keep_link=*/false);
            person->set_contract_end_date(TQ_DATE(contract->end_date));
        }
        ++number;
    }
}
