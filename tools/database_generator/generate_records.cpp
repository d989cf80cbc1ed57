// The records the world refers to by kind: sponsors, awards, injuries,
// media sources, stage names, player types and competitions; then the
// clubs with their teams and the nations' teams.
#include "tools/database_generator/database_generator.h"

#include "database/code/records/competitions/award.h"
#include "database/code/records/world/city.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/club_finance.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/world/continent.h"
#include "database/code/database.h"
#include "database/code/records/world/injury.h"
#include "database/code/records/world/media_source.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/player_type.h"
#include "database/code/records/stored_fields.h"
#include "database/code/records/clubs/sponsor.h"
#include "database/code/records/world/stage_name.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_base.h"

#include <algorithm>
#include <string>

void generate_reference_records(DATABASE& database, GENERATED_WORLD& world, GENERATOR_RANDOM& random)
{
    const char* const sponsor_names[] = { "Harrowgate Ales", "Bluefin Insurance", "Corrow Motors",
        "Pellham Telecom", "Stonebridge Bank", "Quayside Shipping" };
    for (const char* name : sponsor_names) {
        SPONSOR* sponsor = new SPONSOR;
        sponsor->set_name(name);
        add_generated_record(database, *database.get_sponsor_table(), sponsor);
    }

    const char* const injury_names[][2] = { { "Hamstring strain", "a strained hamstring" },
        { "Twisted ankle", "a twisted ankle" }, { "Broken leg", "a broken leg" },
        { "Knee ligament damage", "damaged knee ligaments" }, { "Concussion", "concussion" } };
    int32_t injury_number = 0;
    for (const auto& names : injury_names) {
        INJURY* injury = new INJURY;
        injury->set_name(names[0]);
        injury->set_sentence_name(names[1]);
        injury->set_category(uint8_t(injury_number % 3));
        injury->set_chance(float(random.between(1, 40)) / 10.0f);
        // A seriousness of the five the editor offers.
        injury->set_severity(uint8_t(1 + injury_number * 2 % 5));
        injury->set_minimum_days(int16_t(3 + injury_number * 12));
        injury->set_extra_days(int16_t(random.between(2, 30)));
        add_generated_record(database, *database.get_injury_table(), injury);
        world.injuries.push_back(injury);
        ++injury_number;
    }

    const char* const stage_names[][3] = { { "Group Stage", "Groups", "Group Stages" },
        { "Quarter-Final", "QF", "Quarter-Finals" }, { "Semi-Final", "SF", "Semi-Finals" }, { "Final", "F", "Finals" } };
    for (const auto& names : stage_names) {
        STAGE_NAME* stage = new STAGE_NAME;
        stage->set_long_name(names[0], 0);
        stage->set_short_name(names[1], 0);
        stage->set_plural_name(names[2], 0);
        add_generated_record(database, *database.get_stage_name_table(), stage);
    }

    const char* const player_type_phrases[][2] = { { "a target man", "target men" },
        { "a ball-playing defender", "ball-playing defenders" }, { "a box-to-box midfielder", "box-to-box midfielders" } };
    for (const auto& phrases : player_type_phrases) {
        PLAYER_TYPE* type = new PLAYER_TYPE;
        type->set_forms(TEXT_FORMS { STRING(phrases[0]), STRING(phrases[1]) });
        add_generated_record(database, *database.get_player_type_table(), type);
    }

    // Per nation a league and a cup; per continent a club competition.
    for (size_t n = 0; n < world.nations.size(); ++n) {
        const std::string nation_name(world.nations[n]->get_short_name().view().begin(),
            world.nations[n]->get_short_name().view().end());
        for (int32_t kind = 0; kind < 2; ++kind) {
            COMP* comp = new COMP;
            const std::string name = nation_name + (kind == 0 ? " Premier League" : " Cup");
            comp->set_name(name.c_str(), 0);
            comp->set_short_name((nation_name + (kind == 0 ? " League" : " Cup")).c_str(), 0);
            comp->set_three_letter_name(kind == 0 ? "PRL" : "CUP");
            comp->set_nation(world.nations[n]);
            add_generated_record(database, *database.get_comp_table(), comp);
            world.comps.push_back(comp);
        }
    }
    for (CONTINENT* continent : world.continents) {
        COMP* comp = new COMP;
        comp->set_name("Champions Trophy", 0);
        comp->set_short_name("Champions", 0);
        comp->set_three_letter_name("CHT");
        comp->set_continent(continent);
        add_generated_record(database, *database.get_comp_table(), comp);
        world.comps.push_back(comp);
    }

    // The media: a city's evening paper, a national radio station and a
    // website that follows a competition, each with the area its scope
    // names by unique id.
    struct MEDIA_PLAN {
        const char* names[3];
        uint8_t type;
        uint8_t scope;
        const DATABASE_RECORD* area;
    };
    const MEDIA_PLAN media_plans[] = {
        { { "Westhaven Evening Post", "Evening Post", "www.eveningpost.example" }, 1, 2, world.cities[0] },
        { { "Matchday Radio", "Matchday", "www.matchdayradio.example" }, 4, 4, world.nations[0] },
        { { "Brevik Sports Daily", "Sports Daily", "www.sportsdaily.example" }, 6, 7, world.comps[2] },
    };
    int32_t media_number = 0;
    for (const MEDIA_PLAN& plan : media_plans) {
        MEDIA_SOURCE* source = new MEDIA_SOURCE;
        source->set_name(plan.names[0]);
        source->set_short_name(plan.names[1]);
        source->set_url(plan.names[2]);
        source->set_media_type(plan.type);
        source->set_period(uint8_t(1 + media_number % 2));
        source->set_scope(plan.scope);
        source->set_area(plan.area->get_unique_id());
        add_generated_record(database, *database.get_media_source_table(), source);
        ++media_number;
    }

    int32_t award_number = 0;
    for (COMP* comp : world.comps) {
        if (award_number >= 4)
            break;
        AWARD* award = new AWARD;
        const std::string name = "Player of the Year " + std::to_string(award_number + 1);
        award->set_name(name.c_str());
        award->set_short_name("Player of the Year");
        award->set_competition(comp);
        award->set_reputation(uint16_t(random.between(100, 200)));
        award->set_category(uint8_t(award_number % 3));
        // Voted for by the club managers in the competition, in the nation,
        // by all club managers or by all managers.
        static const uint8_t VOTERS[] = { 2, 3, 6, 8 };
        award->set_voting(VOTERS[award_number % 4]);
        award->set_award_date(TQ_SHORT_DATE(int16_t(140 + award_number), 2026));
        add_generated_record(database, *database.get_award_table(), award);
        world.awards.push_back(award);
        ++award_number;
    }
}

namespace {

// A further team of the club, made as the editor adds one: the first team
// of a new club, its twin, which then passes it to the club.
void add_team_with_twin(DATABASE& database, CLUB& club)
{
    CLUB* twin = new CLUB;
    twin->flags = 0;
    twin->make_full_finance(/*mls=*/false, /*randomise=*/false);
    // Beyond what the editor gives a new club: figures that need no repair
    // on loading (the team draws a tenth of its club's crowd) and its
    // club's way of playing.
    twin->set_ground_figures(std::max(250, club.average_attendance / 10), std::max(150, club.minimum_attendance / 10),
        5000, club.training_facilities, club.youth_academy, club.youth_setup);
    copy_playing_style(club, *twin);
    add_generated_record(database, *database.get_club_table(), twin);
    if (twin->add_team(TEAM_TYPE_MAIN, 0))
        (void)club.take_twin_team(*twin);
}

} // namespace

void generate_clubs(DATABASE& database, GENERATED_WORLD& world, GENERATOR_RANDOM& random,
    const GENERATOR_SETTINGS& settings)
{
    const char* const first_words[] = { "Athletic", "United", "Rovers", "Wanderers", "City", "Albion", "Town",
        "Rangers" };
    const int32_t club_count = settings.large ? settings.clubs : int32_t(world.nations.size()) * 3;
    generate_stadiums(database, world, random,
        settings.large ? std::max(club_count, int32_t(world.cities.size())) : int32_t(world.cities.size()));
    for (int32_t c = 0; c < club_count; ++c) {
        const size_t nation_index = size_t(c) % world.nations.size();
        const size_t city_slot = (size_t(c) / world.nations.size()) % 4;
        CITY* city = world.cities[nation_index * 4 + city_slot];
        const std::string city_name(city->get_name().view().begin(), city->get_name().view().end());
        std::string name = city_name + " " + first_words[(size_t(c) / 3) % std::size(first_words)];
        if (c >= int32_t(world.nations.size()) * 4)
            name.append(" ").append(std::to_string(c));
        CLUB* club = new CLUB;
        club->set_names((name + " Football Club").c_str(), name.c_str());
        club->set_nation(world.nations[nation_index]);
        const int32_t average = random.between(8, 300) * 100;
        // The highest attendance is at least 5000, as the game counts it.
        club->set_ground_figures(average, average * random.between(50, 90) / 100,
            std::max(5000, average * random.between(125, 160) / 100), uint8_t(random.between(4, 18)), uint8_t(random.between(3, 17)),
            uint8_t(random.between(3, 17)));
        generate_playing_style(*club, random);
        add_generated_record(database, *database.get_club_table(), club);
        club->add_team(TEAM_TYPE_MAIN, 0);
        // The first team plays in its nation's league, as it did last
        // season.
        if (TEAM* team = club->get_main_team()) {
            team->get_division_reference().set(world.comps[nation_index * 2]);
            team->get_last_division_reference().set(world.comps[nation_index * 2]);
        }
        // The large database keeps reserve and under-21 sides of the
        // game's own making.
        if (settings.large && c % 2 == 0)
            club->add_team(TEAM_TYPE_RESERVES, 0);
        if (settings.large && c == CLUB_WITH_THREE_TEAMS)
            club->add_team(TEAM_TYPE_UNDER_21, 0);
        club->set_reputation(uint16_t(random.between(1000, 9000)));
        // The bigger clubs keep full accounts, the others a balance alone.
        const int32_t balance = random.between(-200, 3000) * 10000;
        if (c % 3 == 0) {
            CLUB_FINANCE* finance = new CLUB_FINANCE(club, balance);
            finance->transfer_budget = random.between(0, 500) * 10000;
            finance->wage_budget = random.between(20, 400) * 1000;
            club->set_finance(finance);
        } else if (c % 3 == 1) {
            CLUB_FINANCE_BASE* finance = new CLUB_FINANCE_BASE;
            finance->balance = balance;
            club->set_finance(finance);
        }
        world.clubs.push_back(club);
        world.club_cities.push_back(city);
        world.clubs_of_nation[nation_index].push_back(c);
    }
    // The sample's further teams are made as the editor adds them, each
    // with the club made for it: every other club has a B team, and one
    // club a C team too, the most teams a club has.
    for (int32_t c = 0; !settings.large && c < club_count; c += 2) {
        CLUB* club = world.clubs[size_t(c)];
        add_team_with_twin(database, *club);
        if (c == CLUB_WITH_THREE_TEAMS)
            add_team_with_twin(database, *club);
    }
    for (NATION* nation : world.nations)
        nation->add_team(TEAM_TYPE_MAIN, 0);
    // A main team takes its container's unique id, so the nations' teams
    // come before the clubs' by id: the table stands in unique-id order, as
    // every table does.
    database.get_team_table()->sort_records(compare_records_by_unique_id, /*renumber=*/true);
}
