// The places of the generated world: languages, continents, nations,
// regions, weather, cities, stadiums and currencies. Every name is made up.
#include "tools/database_generator/database_generator.h"

#include "database/code/records/world/city.h"
#include "database/code/records/world/continent.h"
#include "database/code/records/world/currency.h"
#include "database/code/database.h"
#include "database/code/records/world/language.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/stored_fields.h"
#include "database/code/records/world/region.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/world/weather.h"

#include <string>

namespace {

struct NATION_PLAN {
    const char* name;
    const char* short_name;
    int32_t continent;
    const char* cities[4];
    const char* currency;
    const char* currency_code;
    const char* currency_symbol;
};

constexpr NATION_PLAN NATION_PLANS[] = {
    { "Republic of Aldoria", "Aldoria", 0, { "Westhaven", "Marlbury", "Kestrel Bay", "Oakridge" }, "Aldorian Crown",
        "ALC", "C" },
    { "Kingdom of Brevania", "Brevania", 0, { "Brevik", "Holmsund", "Tarnvik", "Skarpeth" }, "Brevanian Mark", "BVM",
        "M" },
    { "Costamar", "Costamar", 1, { "Puerto Velas", "San Anselmo", "Rivasol", "Montecardo" }, "Costamar Peso",
        "CMP", "P" },
    { "Federation of Dunmere", "Dunmere", 0, { "Dunmore", "Ashcombe", "Fellgate", "Ravensby" }, "Dunmere Pound",
        "DNP", "L" },
    { "Estovia", "Estovia", 1, { "Valdera", "Corvado", "Almena", "Tresca" }, "Estovian Real", "ESR", "R" },
    { "Farrowland", "Farrowland", 1, { "Port Farrow", "Greystead", "Linmouth", "Caldwick" }, "Farrow Dollar", "FWD",
        "$" },
};

// The first unique id of the records after the languages.
constexpr int32_t FIRST_WORLD_ID = 100;

const char* const STADIUM_WORDS[] = { "Park", "Road", "Arena", "Ground", "Stadium", "Meadow", "Lane", "Field" };

} // namespace

void generate_geography(DATABASE& database, GENERATED_WORLD& world, GENERATOR_RANDOM& random,
    const GENERATOR_SETTINGS& settings)
{
    // The languages first: the game expects English at unique id 8.
    database.set_next_unique_id(8);
    const char* const language_names[] = { "English", "Spanish", "Norwegian" };
    for (const char* name : language_names) {
        LANGUAGE* language = new LANGUAGE;
        language->set_name(name);
        language->set_influence(uint8_t(random.between(5, 20)));
        language->set_difficulty(uint8_t(random.between(3, 15)));
        add_generated_record(database, *database.get_language_table(), language);
        world.languages.push_back(language);
    }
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
        add_generated_record(database, *database.get_nation_table(), nation);
        world.nations.push_back(nation);
        world.clubs_of_nation.emplace_back();

        REGION* region = new REGION;
        region->set_name((std::string("Northern ") + plan.short_name + suffix).c_str());
        region->set_regionality_forms(TEXT_FORMS { STRING("northern"), STRING("from the north") });
        add_generated_record(database, *database.get_region_table(), region);
        nation->set_region(region);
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
void generate_stadiums(DATABASE& database, GENERATED_WORLD& world, GENERATOR_RANDOM& random, int32_t count)
{
    for (int32_t s = 0; s < count; ++s) {
        CITY* city = world.cities[size_t(s) % world.cities.size()];
        STADIUM* stadium = new STADIUM;
        std::string name = std::string(s % 2 ? "Victoria " : "Mill ")
            + STADIUM_WORDS[random.between(0, int32_t(std::size(STADIUM_WORDS)) - 1)];
        if (s >= int32_t(world.cities.size()))
            name.append(" ").append(std::to_string(s / int32_t(world.cities.size()) + 1));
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
