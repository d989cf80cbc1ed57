// What the clubs have agreed with others: sponsorship deals, their
// continental coefficients of the last seasons, and standing transfer
// terms of every kind.
#include "tools/database_generator/database_generator.h"

#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/club_coefficient_history.h"
#include "database/code/records/clubs/club_sponsorship_deal.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/people/actual_person.h"
#include "database/code/rules/full_contract.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/database.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_names.h"
#include "database/code/records/clubs/sponsor.h"
#include "database/code/files/starting_data.h"
#include "database/code/files/starting_data_operations.h"
#include "database/code/records/clubs/team.h"
#include "database/code/rules/transfer_info.h"

namespace {

// Every type code that has a term class.
constexpr uint8_t TERM_TYPES[] = { MAX_PLAYERS_ON_LOAN_IN_SEASON_INFO::TYPE,
    NUMBER_OF_DISCOVERY_PLAYERS_IN_SEASON_INFO::TYPE, CLUB_SQUAD_SELECTION_TOTAL_VALUES_INFO::TYPE,
    PLAYER_FIRST_OPTION_INFO::TYPE, NEXT_SALE_PERCENTAGE_INFO::TYPE, APPEARANCE_MONEY_INFO::TYPE,
    PLAYER_BUY_BACK_INFO::TYPE, NUMBER_OF_NON_EU_PLAYERS_SIGNED_FROM_ABROAD_PER_SEASON_INFO::TYPE,
    STARTING_PLAYER_RECORD_INFO::TYPE, ARRANGED_FRIENDLY_INFO::TYPE, ITALY_MAX_NON_EEC_PLAYERS_INFO::TYPE,
    PROMOTION_CASH_INFO::TYPE, MAX_PLAYERS_ON_SHORT_TERM_LOAN_IN_SEASON_INFO::TYPE,
    MAX_PLAYERS_ON_LONG_TERM_LOAN_IN_SEASON_INFO::TYPE };

// A null name gives an empty string, so callers can pass on what a person returns without testing
// it first.
STRING name_text(const PERSON_NAME* name)
{
    return name ? name->get_name() : STRING();
}

// Fills a new term with values a club of that standing might have agreed;
// `other` is another club, `person` one of the club's people.
void fill_term(TRANSFER_INFO* term, CLUB* other, const PERSON* person, GENERATOR_RANDOM& random)
{
    // Without a person, the terms that name one hold -1 as his id.
    const int32_t person_id = person ? person->get_unique_id() : -1;
    // The type code alone decides the casts below, so a case may only name types whose class is,
    // or derives from, the class it casts to.
    switch (term->get_type()) {
    case MAX_PLAYERS_ON_LOAN_IN_SEASON_INFO::TYPE:
    case MAX_PLAYERS_ON_SHORT_TERM_LOAN_IN_SEASON_INFO::TYPE:
    case MAX_PLAYERS_ON_LONG_TERM_LOAN_IN_SEASON_INFO::TYPE:
        // The three loan limits are written through one class, so the short-term and long-term
        // kinds must stay derived from it.
        static_cast<MAX_PLAYERS_ON_LOAN_IN_SEASON_INFO*>(term)->max_players = uint8_t(random.between(2, 6));
        break;
    case NUMBER_OF_DISCOVERY_PLAYERS_IN_SEASON_INFO::TYPE:
    case NUMBER_OF_NON_EU_PLAYERS_SIGNED_FROM_ABROAD_PER_SEASON_INFO::TYPE:
        static_cast<COUNT_TRANSFER_INFO*>(term)->count = uint8_t(random.between(0, 3));
        break;
    case CLUB_SQUAD_SELECTION_TOTAL_VALUES_INFO::TYPE: {
        auto* values = static_cast<CLUB_SQUAD_SELECTION_TOTAL_VALUES_INFO*>(term);
        // The term may be one the club already had, with a list of its own, so the old list is
        // freed before the pointer is replaced. Deleting a null pointer does nothing.
        delete values->values;
        values->values = new SQUAD_VALUE_LIST;
        // The count is set first because the loop below runs up to it. Each value is a multiple of
        // 10,000, from 200,000 to 4,000,000.
        values->values->count = 5;
        for (int32_t i = 0; i < values->values->count; ++i)
            values->values->values[i] = random.between(20, 400) * 10000;
        values->date = TQ_DATE(190, 2026, 0);
        break;
    }
    case PLAYER_FIRST_OPTION_INFO::TYPE: {
        auto* option = static_cast<PLAYER_FIRST_OPTION_INFO*>(term);
        option->person_id = person_id;
        option->value = random.between(10, 300) * 10000;
        option->set_club(other);
        option->date = TQ_SHORT_DATE(int16_t(random.between(150, 240)), 2027);
        break;
    }
    case NEXT_SALE_PERCENTAGE_INFO::TYPE: {
        auto* share = static_cast<NEXT_SALE_PERCENTAGE_INFO*>(term);
        share->person_id = person_id;
        share->set_club(other);
        // Multiplying after the draw keeps the share a multiple of five: 10, 15, 20, 25 or 30.
        share->percentage = uint8_t(random.between(2, 6) * 5);
        share->marker = NEXT_SALE_PERCENTAGE_INFO::MADE_MARKER;
        break;
    }
    case APPEARANCE_MONEY_INFO::TYPE: {
        auto* money = static_cast<APPEARANCE_MONEY_INFO*>(term);
        money->person_id = person_id;
        money->set_club(other);
        money->amount = random.between(5, 50) * 1000;
        money->byte_1 = uint8_t(random.between(10, 40));
        break;
    }
    case PLAYER_BUY_BACK_INFO::TYPE: {
        auto* buy_back = static_cast<PLAYER_BUY_BACK_INFO*>(term);
        buy_back->person_id = person_id;
        buy_back->value = random.between(50, 500) * 10000;
        buy_back->set_club(other);
        break;
    }
    case STARTING_PLAYER_RECORD_INFO::TYPE: {
        // The club's record holders from long ago, known by name only.
        auto* records = static_cast<STARTING_PLAYER_RECORD_INFO*>(term);
        records->appearances_first_name = STRING("Wilfred");
        // The first name is fixed, while the second is borrowed from the person given. No holder's
        // id is set here; give_record_holders does that for the terms it is handed.
        records->appearances_second_name = person ? name_text(person->get_second_name()) : STRING("Hollins");
        records->appearances = uint16_t(random.between(450, 780));
        records->goals_first_name = STRING("Archibald");
        records->goals_second_name = STRING("Dunstan");
        records->goals = uint16_t(random.between(150, 330));
        break;
    }
    case ARRANGED_FRIENDLY_INFO::TYPE: {
        auto* friendly = static_cast<ARRANGED_FRIENDLY_INFO*>(term);
        // The other club is recorded twice, by its unique id here and through set_club below;
        // without one the id is -1.
        friendly->id = other ? other->get_unique_id() : -1;
        friendly->date = TQ_SHORT_DATE(int16_t(random.between(190, 225)), 2026);
        friendly->set_club(other);
        friendly->flag = 1;
        break;
    }
    case PROMOTION_CASH_INFO::TYPE: {
        auto* cash = static_cast<PROMOTION_CASH_INFO*>(term);
        cash->first_value = random.between(50, 300) * 10000;
        cash->set_club(other);
        // Derived from the first value rather than drawn, so it must come after it: a draw of 75
        // gives 750,000 and then 375,000.
        cash->second_value = cash->first_value / 2;
        break;
    }
    // ITALY_MAX_NON_EEC_PLAYERS_INFO, the one kind in TERM_TYPES without a case, ends here and
    // keeps the values it was created with.
    default:
        break;
    }
}

// The first player of the club, or of the nation when no club is given.
PERSON* first_player(const GENERATED_WORLD& world, const CLUB* club, const NATION* nation)
{
    // The search follows the order of world.people, so the same world gives the same player. When
    // a club is given the nation is not looked at. Callers must expect null when no player fits.
    for (PERSON* person : world.people)
        if (person->is_player() && (club ? person->get_club() == club : person->get_nation() == nation))
            return person;
    return nullptr;
}

// A club's or nation's record holders: the appearances record held by one
// of its players (his names and his unique id) where it has one, the goals
// record by a name from long ago.
void give_record_holders(TRANSFER_INFO* term, const PERSON* holder, uint16_t appearances, uint16_t goals)
{
    // The cast gives null for a null term as well as for one of another class, so callers can hand
    // over the result of find_or_create_transfer_info untested.
    auto* records = dynamic_cast<STARTING_PLAYER_RECORD_INFO*>(term);
    if (!records)
        return;
    records->appearances_holder_id = holder ? holder->get_unique_id() : -1;
    records->appearances_first_name = holder ? name_text(holder->get_first_name()) : STRING("Tobias");
    records->appearances_second_name = holder ? name_text(holder->get_second_name()) : STRING("Renwick");
    // A number fill_term has already drawn stays, and the argument only fills a zero. The holder's
    // names above are replaced in either case.
    if (records->appearances == 0)
        records->appearances = appearances;
    // The goals record is known by name only, so it points to no person in the database.
    records->goals_holder_id = -1;
    // The first name decides for both: names set earlier are kept as a pair, and an empty first
    // name has the two replaced together.
    if (records->goals_first_name.is_empty()) {
        records->goals_first_name = STRING("Archibald");
        records->goals_second_name = STRING("Dunstan");
    }
    if (records->goals == 0)
        records->goals = goals;
}

// A national manager: the first of the people who work as staff only,
// for his own nation, under a contract with it beside the one with his
// club. His nation, or null when nobody fits.
NATION* appoint_national_manager(const GENERATED_WORLD& world)
{
    for (PERSON* person : world.people) {
        ACTUAL_PERSON* actual = person->as_actual_person();
        auto* nation = dynamic_cast<NATION*>(person->get_nation());
        // A person who both plays and works as staff is passed over, and so is an official. The
        // cast above gives null when the person has no nation, which rules him out too.
        if (!actual || !nation || !person->as_non_player() || person->is_player() || person->as_official())
            continue;
        auto* contract = new FULL_CONTRACT;
        contract->set_person(person);
        contract->set_team_container(nation);
        contract->set_job(JOB_MANAGER);
        contract->weekly_wage = 4500;
        contract->start_date = TQ_SHORT_DATE(200, 2024);
        contract->end_date = TQ_SHORT_DATE(180, 2028);
        // The contract goes to the person before the nation takes him on, because add_person below
        // is given the address of its start date. A failure at either step ends the search with
        // null; the next person is not tried.
        if (!actual->add_owned_entry(contract))
            return nullptr;
        return nation->add_person(person, JOB_MANAGER, nullptr, &contract->start_date, DIRECT_PLACEMENT,
                   /*keep_link=*/false)
            ? nation
            : nullptr;
    }
    return nullptr;
}

} // namespace

// Makes one pass over the clubs, then sets the record holders of one club and one nation. The
// random source is shared with the families generated later, so adding, removing or reordering a
// draw here changes their values for the same seed too.
void generate_club_dealings(DATABASE& database, GENERATED_WORLD& world, GENERATOR_RANDOM& random)
{
    DATABASE_TABLE<SPONSOR>& sponsors = *database.get_sponsor_table();
    const size_t club_count = world.clubs.size();
    // Counts on across the clubs instead of starting again for each. With fourteen kinds and two
    // per club, clubs 0 to 6 receive every kind once and club 7 begins again with the first; a
    // smaller world lacks some kinds.
    size_t next_term = 0;
    for (size_t c = 0; c < club_count; ++c) {
        CLUB* club = world.clubs[c];
        // Most clubs have a shirt sponsor.
        if (c % 4 != 3 && sponsors.get_count() > 0) {
            CLUB_SPONSOR_DEAL* deal = new CLUB_SPONSOR_DEAL;
            // The sponsors are shared out in turn: with ten of them, club 12 gets sponsor 2. The
            // count tested above also keeps this remainder from dividing by zero.
            deal->set_sponsor(sponsors.get(int32_t(c % size_t(sponsors.get_count()))));
            deal->value = random.between(20, 900) * 10000;
            deal->years = uint8_t(random.between(2, 5));
            // Follows from the years drawn just before: a deal of three years ends in 2028.
            deal->end_date = TQ_SHORT_DATE(180, uint16_t(2025 + deal->years));
            // The club's earlier deal is freed before the pointer to it is overwritten.
            delete club->sponsor_deal;
            club->sponsor_deal = deal;
        }
        // The clubs that play in the continental competitions: five
        // seasons of coefficients, oldest first.
        if (c % 3 == 0) {
            CLUB_COEFFICIENT_HISTORY* history = new CLUB_COEFFICIENT_HISTORY;
            for (int32_t season = 0; season < CLUB_COEFFICIENT_HISTORY::SEASON_COUNT; ++season)
                history->add(new UEFA_TEAM_YEAR_COEFFICIENT(random.between(0, 48) * 250));
            // The total is worked out once all the seasons are in, so it has to follow the loop.
            history->recompute_total();
            club->delete_coefficient_history();
            club->coefficient_history = history;
        }
        // Standing transfer terms, two per club, every kind in turn.
        CLUB* other = world.clubs[(c + 1) % club_count];
        // People are taken by position: club 3 gets person 3, and a club beyond the end of the
        // list gets null, for which fill_term has its own values.
        const PERSON* person = c < world.people.size() ? world.people[c] : nullptr;
        for (int32_t t = 0; t < 2; ++t) {
            const uint8_t type = TERM_TYPES[next_term++ % std::size(TERM_TYPES)];
            // Asking by type can return a term the club already holds, and fill_term then
            // overwrites its values.
            TRANSFER_INFO* term = club->find_or_create_transfer_info(type, /*create=*/true, -1);
            if (term)
                fill_term(term, other, person, random);
        }
    }
    // This comes after the loop because club 4 starts at term 8, the starting player record. Its
    // numbers are then already drawn, so 612 and 214 serve only where a number is still zero,
    // while the holder becomes a player of the club if it has one.
    if (world.clubs.size() > size_t(CLUB_WITH_THREE_TEAMS)) {
        CLUB* club = world.clubs[CLUB_WITH_THREE_TEAMS];
        give_record_holders(club->find_or_create_transfer_info(STARTING_PLAYER_RECORD_INFO::TYPE, /*create=*/true, -1),
            first_player(world, club, nullptr), 612, 214);
    }
    // Only the nation that actually took on a manager gets record holders; when nobody could be
    // appointed, this step is left out.
    if (NATION* nation = appoint_national_manager(world))
        give_record_holders(nation->find_or_create_transfer_info(STARTING_PLAYER_RECORD_INFO::TYPE, /*create=*/true,
            -1),
            first_player(world, nullptr, nation), 98, 41);
}

// Fills in one club with fixed values and draws nothing at random, so its figures do not depend on
// the seed. It runs after generate_club_dealings and adds to what that left on the club. A world
// too small to have this club is left as it is.
void generate_money_matters(DATABASE& database, GENERATED_WORLD& world)
{
    if (world.clubs.size() <= size_t(CLUB_WITH_THREE_TEAMS))
        return;
    CLUB& club = *world.clubs[CLUB_WITH_THREE_TEAMS];
    // The first division gets 7 and the second 3. The limit of two matters: a third would go below
    // zero and wrap round to 255.
    for (size_t c = 0; c < 2 && c < world.comps.size(); ++c)
        club.regional_divisions.add(CLUB_REGIONAL_DIVISION { uint8_t(7 - c * 4), world.comps[c]->get_unique_id() });
    // The loop in generate_club_dealings gives histories to clubs whose index divides by three, so
    // club 4 has none from there. Asking with create off keeps the question itself from making
    // one.
    if (!club.get_coefficient_history(/*create=*/false, /*from_next_season=*/false)) {
        CLUB_COEFFICIENT_HISTORY* history = new CLUB_COEFFICIENT_HISTORY;
        // In thousandths, so 4250 stands for 4.25; the array must have one value for each season
        // of the history.
        const int32_t seasons[CLUB_COEFFICIENT_HISTORY::SEASON_COUNT] = { 4250, 8500, 12000, 6750, 10250 };
        for (int32_t thousandths : seasons)
            history->add(new UEFA_TEAM_YEAR_COEFFICIENT(thousandths));
        history->recompute_total();
        club.coefficient_history = history;
    }
    DATABASE_RECORD* team = club.get_main_team();
    add_starting_club_debt(database, team, 2500000, 48, STARTING_CLUB_DEBT::LENDER_BANK, 0);
    add_starting_club_debt(database, team, 600000, 12, STARTING_CLUB_DEBT::LENDER_CHAIRMAN, 0);
    // Zero in the lender's place makes this the club's own debt entry, beside the two loans above.
    add_starting_club_debt(database, team, 150000, 0, 0, 0);
    const PERSON* player = first_player(world, &club, nullptr);
    const int8_t percentages[] = { 15, 25 };
    for (size_t i = 0; i < std::size(percentages); ++i) {
        // Counts on from the club and wraps at the end of the list: clubs 6 and 7 in a large
        // world, 1 and 2 in one of five. With at least five clubs, which the test at the top
        // ensures, the club never owes a share to itself.
        CLUB* seller = world.clubs[(size_t(CLUB_WITH_THREE_TEAMS) + 2 + i) % world.clubs.size()];
        // The first share is tied to a player, when the club has one, and the second names nobody.
        // Both have the same type, so they are added directly instead of being looked up by type.
        club.transfer_infos.add(new NEXT_SALE_PERCENTAGE_INFO(i == 0 ? player : nullptr, seller,
            uint8_t(percentages[i])));
    }
}
