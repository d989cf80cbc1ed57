// What happened before the game starts: competition, playing and award
// histories, the starting data (loans, injuries, transfers, debts, bans,
// friendlies, retirements, club histories).
#include "tools/database_generator/database_generator.h"

#include "database/code/records/competitions/award.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/world/continent.h"
#include "database/code/database.h"
#include "database/code/files/histories.h"
#include "database/code/records/world/injury.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/actual_person.h"
#include "database/code/records/people/person.h"
#include "database/code/rules/contract.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/files/starting_data.h"
#include "database/code/files/starting_data_operations.h"
#include "database/code/records/clubs/team.h"

#include <algorithm>

namespace {

// The person's loan contract with the club, or null.
const CONTRACT* loan_contract_with(const PERSON& person, const CLUB& club)
{
    // Only a person who has an actual person behind him can have contracts. For anyone else the
    // pointer is null, the loop condition fails at once and the function returns null.
    const ACTUAL_PERSON* actual = person.as_actual_person();
    for (int32_t c = 0; actual && c < actual->get_contract_count(); ++c) {
        const CONTRACT* contract = actual->get_contract(c);
        // All three tests must hold: a contract in that slot, of the loan type, with this very
        // club, matched by address. The first match in contract order is returned.
        if (contract && contract->get_contract_type() == CONTRACT::TYPE_LOAN
            && contract->get_team_container() == &club)
            return contract;
    }
    return nullptr;
}

} // namespace

// Works from world's index lists, so clubs, people and competitions must already be there, with a
// competition at index n * 2 for each nation n that has clubs, and at least one club if there are
// people. The league and career lines are written for small worlds too; the starting data at the
// end needs twelve people and four clubs.
void generate_histories(DATABASE& database, GENERATED_WORLD& world, GENERATOR_RANDOM& random)
{
    // The last three seasons of every national league: the champions and
    // the places behind them, from the nation's clubs.
    const size_t nation_count = world.nations.size();
    for (size_t n = 0; n < nation_count; ++n) {
        const std::vector<int32_t>& clubs = world.clubs_of_nation[n];
        // The modulo and the clubs[0] lookups below need at least one club.
        if (clubs.empty())
            continue;
        for (uint16_t year = 2023; year <= 2025; ++year) {
            COMP_HISTORY* history = new COMP_HISTORY;
            // Competitions are taken two to a nation and the first of each pair is used: nation 3
            // gets index 6, and index 7 is passed over here.
            history->set_comp(world.comps[n * 2]);
            history->year = year;
            // The year rotates the order, so the champion changes from season to season. With four
            // clubs, 2023 % 4 is 3, so 2023 is won by the nation's club 3, 2024 by club 0 and 2025
            // by club 1. Stopping at clubs.size() keeps a club from being placed twice in one
            // season.
            for (int32_t place = 0; place < COMP_HISTORY::PLACED_TEAM_COUNT && place < int32_t(clubs.size()); ++place)
                history->set_team(place,
                    world.clubs[size_t(clubs[(size_t(place) + year) % clubs.size()])]->get_main_team());
            history->set_stadium(world.clubs[size_t(clubs[0])]->get_stadium());
            add_generated_record(database, *database.get_comp_history_table(), history);

            STARTING_CLUB_HISTORY* line = new STARTING_CLUB_HISTORY;
            line->competition.set(world.comps[n * 2]);
            line->season_year = year;
            line->team.set(world.clubs[size_t(clubs[0])]->get_main_team());
            // Gives 2 for 2023, 3 for 2024 and 1 for 2025.
            line->position = uint8_t(1 + year % 3);
            line->played = 30;
            line->won = uint8_t(random.between(10, 20));
            // The draws are limited by the games the wins leave, so the three results add up to
            // the 30 played and the losses can't fall below zero. With 14 won and 9 drawn, 7 are
            // lost and the points come to 51.
            line->drawn = uint8_t(random.between(2, 30 - line->won));
            line->lost = uint8_t(30 - line->won - line->drawn);
            line->goals_for = uint16_t(random.between(30, 80));
            line->goals_against = uint16_t(random.between(20, 60));
            line->points = uint16_t(line->won * 3 + line->drawn);
            add_generated_record(database, *database.get_starting_club_history_table(), line);
        }
        // Each first team's place in last season's table.
        const size_t last_season = 2025;
        // Undoes the rotation used for the 2025 history, so both agree. With four clubs, 2025 % 4
        // is 1: club 1 gets place 1, club 2 place 2 and club 0 place 4. Adding clubs.size() before
        // subtracting keeps the unsigned sum from wrapping below zero.
        for (size_t i = 0; i < clubs.size(); ++i)
            if (TEAM* team = world.clubs[size_t(clubs[i])]->get_main_team())
                team->last_position = uint8_t(1 + (i + clubs.size() - last_season % clubs.size()) % clubs.size());
    }

    // A career line for every third person at the club of the plan: his
    // appearances and goals of a season there, on loan when he plays there
    // on a loan (the season his loan began).
    const int32_t people = int32_t(world.people.size());
    for (int32_t p = 0; p < people; p += 3) {
        CLUB* club = world.clubs[size_t(p) % world.clubs.size()];
        PERSON* person = world.people[size_t(p)];
        const CONTRACT* loan = loan_contract_with(*person, *club);
        PLAYING_HISTORY* history = new PLAYING_HISTORY;
        history->set_person(person);
        history->set_team(club->get_main_team());
        // Without a loan the year is 2020 or 2023, since p moves in threes and p % 6 is then 0 or
        // 3.
        history->year = loan ? loan->start_date.get_year() : uint16_t(2020 + p % 6);
        history->first_byte = loan ? 1 : 0;
        history->second_byte = uint8_t(random.between(5, 38));
        // Reads the appearances just set, so it must come after them: 20 appearances allow at most
        // 6 goals.
        history->third_byte = uint8_t(random.between(0, history->second_byte / 3));
        add_generated_record(database, *database.get_playing_history_table(), history);
    }

    for (size_t a = 0; a < world.awards.size() && people >= 3; ++a) {
        PERSON_AWARD_HISTORY* history = new PERSON_AWARD_HISTORY;
        history->set_award(world.awards[a]);
        history->year = 2025;
        for (int32_t winner = 0; winner < PERSON_AWARD_HISTORY::WINNER_COUNT; ++winner) {
            AWARD_WINNER& entry = history->get_winner(winner);
            // Award 2 starts at person 14 and goes on to 17 and 20, wrapping round at the number
            // of people.
            entry.person.set(world.people[(a * 7 + size_t(winner) * 3) % size_t(people)]);
            entry.place = uint8_t(winner + 1);
        }
        add_generated_record(database, *database.get_person_award_history_table(), history);
    }

    // Starting data: a few of each kind.
    if (people < 12 || world.clubs.size() < 4)
        return;
    // Both helpers wrap their index, so a fixed number fits a world of any size past the check
    // above: with four clubs, team_at(5) is club 1.
    auto person_at = [&](int32_t p) { return world.people[size_t(p) % size_t(people)]; };
    auto team_at = [&](size_t c) { return world.clubs[c % world.clubs.size()]->get_main_team(); };
    add_starting_loan(database, person_at(1), team_at(3), TQ_SHORT_DATE(200, 2026), TQ_SHORT_DATE(150, 2027), 1, 0,
        250000);
    add_starting_injury(
        database, person_at(2), world.injuries[0], TQ_SHORT_DATE(190, 2026), TQ_SHORT_DATE(215, 2026), 0, 0, 3);
    // Kept in a variable because the call below takes its address.
    const TQ_SHORT_DATE later(20, 2027);
    add_starting_future_transfer(database, person_at(4), team_at(5), TQ_SHORT_DATE(1, 2027), 1500000, 12000, 3,
        &later);
    add_starting_club_debt(database, team_at(2), 4000000, 36, 1, 500000);
    add_starting_ban(database, person_at(5), 1, TQ_SHORT_DATE(200, 2026), 3);
    // A friendly needs two different nations, so a world with one goes without.
    if (nation_count >= 2)
        add_starting_international_friendly(database, world.nations[0], world.nations[1], TQ_SHORT_DATE(250, 2026),
            world.stadiums[0]);
    STARTING_AVERAGE_POINTS* points = add_starting_average_points(database, team_at(0), world.comps[0]);
    if (points) {
        points->add_games(30);
        points->add_points(61);
    }
    add_starting_manager_hof_record(database, 1, person_at(3), "Harlan", "Brackley", "", TQ_SHORT_DATE(40, 1961),
        world.nations[0], "Westhaven Athletic", team_at(0), world.nations[0], world.continents[0], 2, 1);

    // Confidence and retirement records are built here and put into their tables directly, as the
    // histories above are.
    STARTING_CONFIDENCE* confidence = new STARTING_CONFIDENCE;
    confidence->person.set(person_at(3));
    confidence->board_confidence = 70;
    confidence->fan_confidence = 55;
    add_generated_record(database, *database.get_starting_confidence_table(), confidence);

    STARTING_RETIREMENT* retirement = new STARTING_RETIREMENT(person_at(6), TQ_SHORT_DATE(140, 2027));
    add_generated_record(database, *database.get_starting_retirement_table(), retirement);
}
