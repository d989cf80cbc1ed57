// The places of the generated world: languages, continents, nations,
// regions, weather, cities, stadiums and currencies. Every name is made up.
#include "tools/database_generator/database_generator.h"

#include "database/code/records/world/city.h"
#include "database/code/records/world/continent.h"
#include "database/code/records/world/currency.h"
#include "database/code/database.h"
#include "database/code/records/world/language.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person_names.h"
#include "database/code/records/stored_fields.h"
#include "database/code/records/world/region.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/world/weather.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// The regions the nations lie in: ids of the regions whose texts every
// record knows (a region of any other id shows no name).
constexpr int32_t CENTRAL_AMERICA = 4;
constexpr int32_t SCANDINAVIA = 11;
constexpr int32_t SOUTH_AMERICA = 12;
constexpr int32_t UK_AND_IRELAND = 14;

// A region's second adjective form (the first is its built-in adjective),
// in unique-id order.
struct REGION_PLAN {
    int32_t unique_id;
    const char* from_form;
};
constexpr REGION_PLAN REGION_PLANS[] = { { CENTRAL_AMERICA, "from Central America" },
    { SCANDINAVIA, "from Scandinavia" }, { SOUTH_AMERICA, "from South America" },
    { UK_AND_IRELAND, "from the UK and Ireland" } };

// The languages, by the unique ids under which the records know their
// names (English must be 8): each shows its built-in name whatever it
// stores.
struct LANGUAGE_PLAN {
    const char* name;
    int32_t unique_id;
};
// English, the language of the first continent, the second's, then the
// one a few nations speak beside them.
constexpr LANGUAGE_PLAN LANGUAGE_PLANS[] = { { "English", 8 }, { "Spanish", 24 }, { "Norwegian", 22 } };

struct NATION_PLAN {
    const char* name;
    const char* short_name;
    int32_t continent;
    // The region, by the unique id under which the records know its texts.
    int32_t region;
    const char* cities[4];
    const char* currency;
    const char* currency_code;
    const char* currency_symbol;
};

constexpr NATION_PLAN NATION_PLANS[] = {
    { "Republic of Aldoria", "Aldoria", 0, UK_AND_IRELAND, { "Westhaven", "Marlbury", "Kestrel Bay", "Oakridge" }, "Aldorian Crown",
        "ALC", "C" },
    { "Kingdom of Brevania", "Brevania", 0, SCANDINAVIA, { "Brevik", "Holmsund", "Tarnvik", "Skarpeth" }, "Brevanian Mark", "BVM",
        "M" },
    { "Costamar", "Costamar", 1, SOUTH_AMERICA, { "Puerto Velas", "San Anselmo", "Rivasol", "Montecardo" }, "Costamar Peso",
        "CMP", "P" },
    { "Federation of Dunmere", "Dunmere", 0, UK_AND_IRELAND, { "Dunmore", "Ashcombe", "Fellgate", "Ravensby" }, "Dunmere Pound",
        "DNP", "L" },
    { "Estovia", "Estovia", 1, SOUTH_AMERICA, { "Valdera", "Corvado", "Almena", "Tresca" }, "Estovian Real", "ESR", "R" },
    { "Farrowland", "Farrowland", 1, CENTRAL_AMERICA, { "Port Farrow", "Greystead", "Linmouth", "Caldwick" }, "Farrow Dollar", "FWD",
        "$" },
};

// The first unique id of the records after the languages.
constexpr int32_t FIRST_WORLD_ID = 100;

const char* const STADIUM_WORDS[] = { "Park", "Road", "Arena", "Ground", "Stadium", "Meadow", "Lane", "Field" };
// Short, so that a ground's name fits the narrow columns that show it.
const char* const STADIUM_FIRST_WORDS[] = { "Mill", "Oak", "Elm", "Ash", "Fox", "Bay", "Kings", "Abbey" };

} // namespace

void generate_geography(DATABASE& database, GENERATED_WORLD& world, GENERATOR_RANDOM& random,
    const GENERATOR_SETTINGS& settings)
{
    // The languages first, each at its own unique id, the table in id
    // order.
    std::vector<std::pair<int32_t, LANGUAGE*>> by_id;
    for (const LANGUAGE_PLAN& plan : LANGUAGE_PLANS) {
        LANGUAGE* language = new LANGUAGE;
        language->set_name(plan.name);
        language->set_influence(uint8_t(random.between(5, 20)));
        language->set_difficulty(uint8_t(random.between(3, 15)));
        world.languages.push_back(language);
        by_id.emplace_back(plan.unique_id, language);
    }
    std::sort(by_id.begin(), by_id.end());
    for (const auto& [unique_id, language] : by_id)
        add_record_with_id(*database.get_language_table(), language, unique_id);
    database.set_next_unique_id(FIRST_WORLD_ID);

    const char* const continent_names[][4] = {
        { "Occidia", "OCC", "Occidian Football Union", "OFU" },
        { "Meridia", "MER", "Meridian Football Confederation", "MFC" },
    };
    for (const auto& names : continent_names) {
        // The first continent is the one whose nations keep coefficients:
        // the game knows it by its unique id. The next records keep the ids
        // they had before it took that one.
        const bool keeps_coefficients = &names == &continent_names[0];
        if (keeps_coefficients)
            database.set_next_unique_id(NATION::DEFAULT_CONTINENT_ID);
        CONTINENT* continent = new CONTINENT;
        continent->set_name(names[0]);
        continent->set_three_letter_name(names[1]);
        continent->set_continentality(std::string(names[0]).append("n").c_str());
        continent->set_federation_name(names[2]);
        continent->set_federation_short_name(names[3]);
        continent->set_regional_strength(float(random.between(60, 95)) / 100.0f);
        add_generated_record(database, *database.get_continent_table(), continent);
        world.continents.push_back(continent);
        if (keeps_coefficients)
            database.set_next_unique_id(FIRST_WORLD_ID + 1);
    }

    const char* const weather_names[] = { "Temperate maritime", "Northern cool", "Warm coastal" };
    std::vector<WEATHER*> weathers;
    for (int32_t pattern = 0; pattern < 3; ++pattern) {
        WEATHER* weather = new WEATHER;
        weather->set_name(weather_names[pattern]);
        for (int32_t season = 0; season < WEATHER::SEASON_COUNT; ++season) {
            WEATHER_SEASON* part = weather->get_season(season);
            part->sday = WEATHER::DEFAULT_START_DAYS[season];
            // Each group of likelihoods adds up to 100.
            const int32_t wind = random.between(20, 50);
            part->calm = uint8_t(wind);
            part->breezy = uint8_t((100 - wind) / 2);
            part->gusty = uint8_t((100 - wind) / 4);
            part->strong = uint8_t(100 - wind - part->breezy - part->gusty - 2);
            part->gale = 2;
            const int32_t dry = pattern == 2 ? random.between(50, 80) : random.between(20, 45);
            part->dry = uint8_t(dry);
            part->wet = uint8_t((100 - dry) / 3);
            part->drizzle = uint8_t((100 - dry) / 3);
            part->showers = uint8_t((100 - dry) / 6);
            part->downpour = uint8_t(100 - dry - part->wet - part->drizzle - part->showers);
            const int32_t warmth = pattern * 2 + (season == 1 || season == 2 ? 2 : 0);
            // The temperature likelihoods, coldest first.
            static constexpr uint8_t WEATHER_SEASON::*TEMPERATURES[] = { &WEATHER_SEASON::freezing,
                &WEATHER_SEASON::cold, &WEATHER_SEASON::mild, &WEATHER_SEASON::fine, &WEATHER_SEASON::warm,
                &WEATHER_SEASON::hot, &WEATHER_SEASON::very_hot };
            for (uint8_t WEATHER_SEASON::*temperature : TEMPERATURES)
                part->*temperature = 0;
            part->*TEMPERATURES[warmth > 6 ? 6 : warmth] = 60;
            part->*TEMPERATURES[warmth + 1 > 6 ? 5 : warmth + 1] = 40;
        }
        add_generated_record(database, *database.get_weather_table(), weather);
        weathers.push_back(weather);
    }

    // The regions the nations lie in, in unique-id order; each stores its
    // built-in name and two forms of its adjective.
    std::map<int32_t, REGION*> regions;
    for (const REGION_PLAN& plan : REGION_PLANS) {
        REGION* region = new REGION;
        region->set_name(region_place_name(plan.unique_id));
        region->set_regionality_forms(TEXT_FORMS { STRING(region_adjective(plan.unique_id)), STRING(plan.from_form) });
        add_record_with_id(*database.get_region_table(), region, plan.unique_id);
        regions[plan.unique_id] = region;
    }

    const int32_t plan_count = int32_t(std::size(NATION_PLANS));
    const int32_t nation_count = settings.large ? plan_count * 4 : plan_count;
    for (int32_t n = 0; n < nation_count; ++n) {
        const NATION_PLAN& plan = NATION_PLANS[n % plan_count];
        const std::string suffix = n < plan_count ? std::string() : std::string(" ").append(std::to_string(n / plan_count + 1));
        NATION* nation = new NATION;
        nation->set_names((plan.name + suffix).c_str(), (plan.short_name + suffix).c_str());
        nation->set_continent(world.continents[size_t(plan.continent)]);
        nation->set_group_membership(uint8_t(n % 3));
        // Developed, developing or third world; the standard of the league
        // and the nation's weight follow it.
        nation->development_state = uint8_t(1 + n % 3);
        nation->league_standard = uint8_t(random.between(14, 20) - 4 * (n % 3));
        nation->importance = uint8_t(random.between(5, 20));
        nation->economic_factor = uint8_t(random.between(5, 20));
        nation->reputation = uint16_t(random.between(2000, 9000) - 1500 * (n % 3));
        generate_playing_style(*nation, random);
        // The game names the people of a few of its nations family name
        // first, by the nation's unique id; the made-up nations pass over
        // those ids.
        int32_t unique_id = database.take_next_unique_id();
        while (PERSON_NAME::is_family_name_first_nation(unique_id))
            unique_id = database.take_next_unique_id();
        add_record_with_id(*database.get_nation_table(), nation, unique_id);
        world.nations.push_back(nation);
        world.clubs_of_nation.emplace_back();

        nation->set_region(regions[plan.region]);
        nation->add_language(world.languages[size_t(plan.continent)], 20);
        if (n % plan_count == 1)
            nation->add_language(world.languages[2], 16);
        if (n == 1) {
            // One nation of the small world speaks three languages and
            // has five seasons of coefficients, oldest first.
            nation->add_language(world.languages[1], 4);
            for (float coefficient : { 8.5f, 12.0f, 9.75f, 14.25f, 11.5f })
                nation->uefa_coefficients.add(coefficient);
        }

        CURRENCY_RECORD* currency = new CURRENCY_RECORD;
        currency->set_name((plan.currency + suffix).c_str());
        currency->set_short_name(plan.currency_symbol);
        currency->set_three_letter_code(plan.currency_code);
        currency->set_symbol(plan.currency_symbol);
        currency->set_exchange_rate(float(random.between(50, 400)) / 100.0f);
        currency->set_second_exchange_rate(float(random.between(50, 400)) / 100.0f);
        currency->set_third_exchange_rate(float(random.between(50, 400)) / 100.0f);
        add_generated_record(database, *database.get_currency_table(), currency);

        for (const char* city_name : plan.cities) {
            CITY* city = new CITY;
            city->set_name((city_name + suffix).c_str());
            city->set_citizen_name((std::string(city_name) + "er").c_str());
            city->set_nation(nation);
            city->set_weather(weathers[size_t(n % 3)]);
            city->set_local_language(world.languages[size_t(plan.continent)]);
            city->set_latitude(float(random.between(-4000, 6000)) / 100.0f);
            city->set_longitude(float(random.between(-3000, 3000)) / 100.0f);
            city->set_attraction(uint8_t(random.between(1, 10)));
            city->set_altitude(uint16_t(random.between(0, 900)));
            city->set_inhabitants(uint8_t(random.between(1, 10)));
            add_generated_record(database, *database.get_city_table(), city);
            world.cities.push_back(city);
            if (city_name == plan.cities[0])
                nation->set_capital(city);
        }
    }
}

// One ground per city, more in the large database; clubs take them in turn.
// No two grounds share a name, so that a chooser of stadiums tells them
// apart: the grounds of one word take the first words in turn, and are
// numbered once every first word has been taken.
void generate_stadiums(DATABASE& database, GENERATED_WORLD& world, GENERATOR_RANDOM& random, int32_t count)
{
    std::map<int32_t, int32_t> named_before;
    for (int32_t s = 0; s < count; ++s) {
        CITY* city = world.cities[size_t(s) % world.cities.size()];
        STADIUM* stadium = new STADIUM;
        const int32_t word = random.between(0, int32_t(std::size(STADIUM_WORDS)) - 1);
        const int32_t before = named_before[word]++;
        const int32_t first_words = int32_t(std::size(STADIUM_FIRST_WORDS));
        std::string name = std::string(STADIUM_FIRST_WORDS[before % first_words]) + " " + STADIUM_WORDS[word];
        if (before >= first_words)
            name.append(" ").append(std::to_string(before / first_words + 1));
        stadium->set_name(name.c_str());
        stadium->set_city(city);
        const int32_t capacity = random.between(40, 600) * 100;
        stadium->set_capacity(capacity);
        stadium->set_seating_capacity(capacity * random.between(50, 100) / 100);
        stadium->set_used_capacity(capacity);
        stadium->set_expansion_capacity(capacity + random.between(0, 50) * 100);
        stadium->set_facility_flags(uint8_t(random.between(0, 7)));
        stadium->set_pitch_length(uint16_t(random.between(100, 110)));
        stadium->set_pitch_width(uint16_t(random.between(64, 75)));
        stadium->set_pitch_type(uint8_t(random.between(0, 1)));
        add_generated_record(database, *database.get_stadium_table(), stadium);
        world.stadiums.push_back(stadium);
    }
}
