/*
 * Decides, person by person during a reduced load of the people file, who stays in the person
 * table. prepare must run first: it sorts the always-keep list and gathers the persons whose loans
 * or transfers lead to active nations. select then takes the persons in file order, asks the fixed
 * keep rules, the per-nation quota tests and the officials' test in turn, and either removes the
 * person or marks the data records he names as needed. The counters behind the quotas belong to
 * the nation whose group is being read, so they depend on the file's grouping by nation. Some
 * rules draw from the global random generator, so two loads need not keep the same persons.
 */
#include "database/code/files/people_selection.h"

#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/world/continent.h"
#include "database/code/database.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/official.h"
#include "database/code/records/people/person.h"
#include "database/code/files/starting_data.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_base.h"
#include "tqos/system/random.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

// Index:
//   [SECTION] The world fields
//   [SECTION] The keep rules
//   [SECTION] The quota tests
//   [SECTION] One person-list read

namespace {

// Persons kept whatever else is true of them.
constexpr int32_t KEPT_PERSON_IDS[] = { 115551, 115853, 121541, 124773, 124774, 135616, 148805, 555310, 2003790,
    2003791, 2005056, 2005788, 2006003, 4000387, 4000388, 4000630, 4001432, 5102229, 5109475, 5111847, 5114147,
    5114148, 5114269, 5114270, 5114271, 5114272, 5114273, 5114274, 5114275, 5114276, 5114326, 5114327, 5114328,
    5114329, 5114330, 5120108, 5120109, 7640107 };

// The players kept (and, when actual players, marked) by default: the
// always-keep list is filled with them when it is empty.
constexpr int32_t ALWAYS_KEPT_IDS[] = { 856957, 365, 7200105, 4752, 854399, 601745, 4571, 850806, 117881, 11004, 54,
    10152, 850009, 120650, 2011268, 856589, 3700276, 3700138, 601082, 600669, 856953, 4201376, 850104, 601706, 3219,
    12201, 165, 142525, 850881, 353, 856882, 850879, 15784, 850015, 14408, 859178, 851468, 115825 };

// The nations whose better players and whose clubs' players are kept.
constexpr int32_t FAVOURED_NATION_IDS[] = { 801, 45, 1435, 110, 768, 772, 112, 791, 134, 135, 798, 799, 802, 789,
    785, 786, 764, 797, 757, 787, 761, 775, 379 };

// Two persons who stay only as officials who pass the officials' test.
constexpr int32_t OFFICIAL_TESTED_IDS[] = { 8654, 304511 };

// The base number for an active nation in the share calculation of select, far above what the
// formula in nation_quota gives other nations.
constexpr int32_t ACTIVE_NATION_QUOTA = 100000;
// While the group's player count is below this, is_player_wanted accepts any player of an active
// nation without looking at his ability.
constexpr int32_t ACTIVE_NATION_PLAYER_LIMIT = 1250;
constexpr uint8_t NATION_RETAINS_PLAYERS = 0x01;
constexpr uint8_t CLUB_RETAINS_PLAYERS = 0x08;
constexpr uint8_t CLUB_EXCLUDED = 0x20;

// Searches from end to end, so the id lists above may stand in any order.
template <size_t N>
bool id_in(const int32_t (&ids)[N], int32_t id)
{
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// [SECTION] The world fields

CONTINENT* continent_of(const NATION* nation)
{
    return nation ? nation->get_continent() : nullptr;
}

// The -1 for a null record lets callers compare with a positive id without a null test of their
// own; a match also proves that the pointer is not null.
int32_t id_of(const DATABASE_RECORD* record)
{
    return record ? record->get_unique_id() : -1;
}

// The nation must not be null, here and in nation_standing; callers test it first.
int16_t nation_reputation(const NATION* nation)
{
    return int16_t(nation->reputation);
}

int8_t nation_standing(const NATION* nation)
{
    return int8_t(nation->league_standard);
}

// How many of a nation's people a quota test keeps: none for a nation
// below the low reputation, one more for each `step` above it, counted up
// to the high one.
int32_t reputation_quota(const NATION* nation, int32_t low, int32_t high, int32_t step)
{
    // With low 5250, high 7500 and step 150, a reputation of 6000 gives (6000 - 5250) / 150 = 5,
    // and anything from 7500 up gives 15. A reputation of exactly `low` still gives 0.
    const int32_t reputation = nation_reputation(nation);
    return reputation < low ? 0 : (std::min(reputation, high) - low) / step;
}

bool nation_retains_players(const NATION* nation)
{
    return nation && (nation->flags & NATION_RETAINS_PLAYERS) != 0;
}

// The level of a division: the competition's signed byte, -1 when it was
// never set; 0 or below is a top division.
int8_t division_level(const COMP* division)
{
    return division->get_group_number();
}

COMP* club_division(const CLUB* club)
{
    return club ? club->get_division() : nullptr;
}

bool club_in_top_division(const CLUB* club)
{
    // A club without a division is not in a top one, but a division whose level was never set (-1)
    // counts as top. A true answer proves that the club is not null, which callers rely on.
    const COMP* division = club_division(club);
    return division && division_level(division) <= 0;
}

int16_t team_reputation(const TEAM_BASE* team)
{
    // A team base that is not a full TEAM, or a null one, counts as reputation 0 and so fails
    // every "more than" test on it.
    const TEAM* full_team = dynamic_cast<const TEAM*>(team);
    return full_team ? int16_t(full_team->reputation) : 0;
}

bool favoured_club(const CLUB* club)
{
    if (!club)
        return false;
    const int32_t id = club->get_unique_id();
    return id == 5007012 || id == 5110769 || (club->flags & CLUB_RETAINS_PLAYERS) != 0;
}

// A nation named by unique id; a missing one is not active.
bool nation_id_active(const DATABASE& database, int32_t unique_id)
{
    const DATABASE_TABLE<NATION>* nations = database.get_nation_table();
    return nations && nation_is_active(nations->find(unique_id));
}

// True when the generator gives 0 for n, so a larger n makes a rarer keep. The generator is
// shared: adding, removing or reordering draws can change the outcome of later ones.
bool draw(int32_t n)
{
    return get_global_random().random(n) == 0;
}

// The nation's field serves here as a counter of kept players with a playing-data record;
// start_group sets it back to 0.
void add_kept_player(NATION* nation)
{
    if (nation)
        ++nation->preserved_server_long_1;
}

void add_kept_staff(NATION* nation)
{
    if (nation)
        ++nation->staff_count;
}

// A stored index that names a slot: not all ones and not negative.
bool names_slot(uint32_t stored_index)
{
    return int32_t(stored_index) >= 0;
}

} // namespace

// An active nation is one with a non-zero supd_value; null counts as inactive, so callers may pass
// a nation they have not tested.
bool nation_is_active(const NATION* nation)
{
    return nation && nation->supd_value != 0;
}

bool continent_is_active(const CONTINENT* continent)
{
    return continent && continent->get_preserved_byte() != 0;
}

// [SECTION] The keep rules

void REDUCED_PEOPLE_SELECTION::fill_always_keep_list()
{
    // Adds to the database's own list in the order above, which is not sorted; prepare sorts it
    // afterwards.
    for (int32_t id : ALWAYS_KEPT_IDS)
        database.get_always_keep_ids().add(id);
}

// The rules run from top to bottom and the first that returns decides, so moving one changes who
// reaches those below it. False is not yet a removal: select still tries the quota, loan and
// official tests.
bool REDUCED_PEOPLE_SELECTION::must_keep_person(PERSON* person) const
{
    if (!person)
        return false;
    const int32_t id = person->get_unique_id();
    NATION* nation = person->get_nation();
    NATION* second_nation = person->get_declared_nation();
    TEAM_BASE* team = person->get_club_team();
    CLUB* club = person->get_club();
    NATION* team_nation = team ? team->get_nation() : nullptr;
    TEAM_CONTAINER* owner = team ? team->get_container() : nullptr;
    const CONTINENT* continent_1 = continent_of(nation);
    const CONTINENT* continent_2 = continent_of(second_nation);
    const CONTINENT* continent_3 = continent_of(team_nation);
    const PLAYER* player = person->as_player();
    const NON_PLAYER* staff = person->as_non_player();
    // Someone who is not a player gets ability and potential 0, which fails the minimums below and
    // also the tests for negative potentials.
    const int32_t ability = player ? player->get_current_ability() : 0;
    const int32_t potential = player ? player->get_potential_ability() : 0;
    const int32_t appearances = person->get_international_apps();
    const int8_t size = database.get_database_size();

    if (id_in(KEPT_PERSON_IDS, id))
        return true;
    // The id match comes first because it proves the club is not null before its flags are read.
    if (id_of(club) == 151988 && (club->flags & (CLUB_RETAINS_PLAYERS | CLUB_EXCLUDED)) == 0)
        return true;
    for (const CONTINENT* continent : { continent_1, continent_2 })
        if (id_of(continent) == 5 && continent_is_active(continent))
            return true;
    // Here the nation of the person's team counts, whatever his own nations are.
    if (continent_3) {
        const bool nation_1435_active = nation_id_active(database, 1435);
        if (id_of(continent_3) == 5 && nation_1435_active)
            return true;
        if (id_of(continent_3) == 2 && nation_1435_active && player && player->get_current_reputation() > 85)
            return true;
    }
    if ((id_of(nation) == 109 || id_of(second_nation) == 109) && nation_id_active(database, 125))
        return true;
    if (nation_id_active(database, 111) && id_of(team_nation) == 110 && player && ability >= 75)
        return true;
    // Both nations are looked at, so a person whose two nations lie on this continent can get two
    // draws.
    for (const CONTINENT* continent : { continent_1, continent_2 })
        if (id_of(continent) == 6 && nation_id_active(database, 379)) {
            if (ability > 130)
                return true;
            if (draw(25))
                return true;
        }
    // A team that its owner does not list is a damaged one.
    if (team && (!owner || owner->get_team_count() == 0))
        return false;

    // One draw made ahead and reused by several rules below, so that its result is the same in all
    // of them. It can only succeed on an active continent. From here on a person with a team also
    // has an owner that lists at least one team.
    bool chance = false;
    if (continent_is_active(continent_1) || (team && continent_is_active(continent_3)))
        chance = draw(4);

    // Size 3 has its own rules and every path in this block returns, so nothing below applies to
    // it.
    if (size == 3) {
        if (favoured_club(club) || nation_retains_players(nation) || nation_is_active(nation))
            return true;
        // One team of the owner in an active nation is enough, even when the person belongs to
        // another of its teams.
        if (owner)
            for (int32_t i = 0; i < owner->get_team_count(); ++i) {
                const TEAM* owned = owner->get_team(i);
                if (owned && nation_is_active(owned->get_nation()))
                    return true;
            }
        // The owner's first team sets the reputation here, not the person's own. Reading it relies
        // on the test above that a team has an owner with teams.
        if (team && team_reputation(owner->get_team(0)) >= 7000
            && (potential > 105 || potential <= -7 || ability > 80 || person->as_actual_non_player()))
            return true;
        if (appearances > 0)
            return true;
        // A person without a team ends here too, before any draw is made.
        if (!team || team_reputation(team) <= 1000)
            return false;
        if (ability > 60 || potential <= -7 || potential > 105)
            return draw(75);
        return false;
    }

    if (favoured_club(club) || nation_retains_players(nation))
        return true;
    // Counts by the nation of the national team he serves, which need not be his own nation.
    if (const TEAM_BASE* national_team = person->get_national_team())
        if (nation_is_active(national_team->get_nation()))
            return true;
    if (player && player->get_world_reputation() > 105)
        return true;

    // The potential band: a potential range (negative) as it is, a
    // potential above 100 reduced by age and turned into its range.
    int32_t band = potential;
    const int32_t age = person->get_age(nullptr);
    if (potential > 100) {
        // Every year over 20 takes off 5, and younger persons gain nothing. Potential 150 at age
        // 24 becomes 130 and so band -7; potential 130 at age 30 becomes 80, which stays a
        // positive number and matches none of the band tests below.
        band = potential - std::max(0, (age - 20) * 5);
        if (band > 180)
            band = -10;
        else if (band > 160)
            band = -9;
        else if (band > 140)
            band = -8;
        else if (band > 120)
            band = -7;
        else if (band > 100)
            band = -6;
        else if (band > 80)
            band = -5;
    }
    if (continent_1 && id_of(continent_1) != 3 && id_of(continent_1) != 4 && chance)
        --band;

    if (ability >= 150 || band == -10 || band == -9)
        return true;
    // The draw stands before `chance`, so it is made even when `chance` alone would keep the
    // person.
    if (band == -8 && size >= 1) {
        if (draw(10) || chance)
            return true;
    } else if (band == -7 && size >= 1 && chance) {
        if (draw(4))
            return true;
    }
    // The reverse of draw: the person stays unless the generator gives 0. It is a further try for
    // those who failed the draw(4) above.
    if (nation_is_active(nation) && size >= 1 && band == -7 && chance && age < 24)
        if (get_global_random().random(3) != 0)
            return true;
    if (size >= 2) {
        if (band == -6 && chance && draw(10))
            return true;
        if (band == -5 && chance && draw(25))
            return true;
    }

    NATION* club_nation = club ? club->get_nation() : nullptr;
    // club_in_top_division also guards the use of `club` in this condition. Apart from managers of
    // national teams, belonging to such a club is not enough: ability, appearances or a draw must
    // add to it.
    if (club_in_top_division(club) && club_nation && nation_standing(club_nation) > 11
        && club->get_team_reputation() > 7000 && continent_is_active(continent_of(club_nation))) {
        if (job_is_manager(person->get_national_job()))
            return true;
        if (staff && staff->get_current_ability() > 80)
            return true;
        if (player) {
            if ((appearances > 0 && ability > 100) || (appearances > 20 && ability > 80))
                return true;
            // The smaller the database, the higher the ability asked and the rarer the draw: above
            // 80 with draw(8) at size 0, above 70 with draw(6) at size 1, above 60 with draw(4) at
            // size 2.
            if (size == 0) {
                if (ability > 80 && draw(8))
                    return true;
            } else if (size == 1) {
                if (ability > 70 && draw(6))
                    return true;
            } else if (ability > 60 && draw(4)) {
                return true;
            }
        }
    }

    if (nation_is_active(nation)) {
        if (staff && job_is_manager(staff->get_staff_club_job())
            && (staff->get_current_ability() > 80 || staff->get_current_reputation() > 80))
            return true;
        if (player && (ability > 40 || player->get_current_reputation() > 60)
            && id_in(FAVOURED_NATION_IDS, id_of(nation)))
            return true;
    }

    // An active club nation also proves that there is a club, so it is used below without a test.
    if (nation_is_active(club_nation)) {
        if (appearances > 0)
            return true;
        if (staff && job_is_manager(staff->get_staff_club_job())
            && (staff->get_current_ability() > 60 || appearances > 0))
            return true;
        // Someone at a club of a favoured nation who fails both tests here goes on to the last
        // chance below.
        if (id_in(FAVOURED_NATION_IDS, id_of(club_nation))) {
            if (ability > 40 || potential <= -5 || potential > 60)
                return true;
            if (draw(4))
                return true;
        } else if (size == 2) {
            if (club->get_reputation() > 1250 && draw(250))
                return true;
        } else {
            // Sizes 0 and 1 end here, so the last chance is open to them only for clubs of nations
            // that are not active.
            return false;
        }
    }

    // Last chance: a player of a team in a top division of an active
    // continent.
    if (club_nation && continent_is_active(continent_of(club_nation)) && club_in_top_division(club) && player && team) {
        const bool good_enough = size == 2 ? ability > 60 && team_reputation(team) > 3250
                                           : ability > 80 && team_reputation(team) > 4250;
        // Passing the marks earns only a draw, not a place.
        if (good_enough)
            return draw(250);
    }
    return false;
}

// [SECTION] The quota tests

bool REDUCED_PEOPLE_SELECTION::is_player_wanted(const PLAYER* player, int32_t kept_players) const
{
    // Asked by select for players the keep rules did not take. `kept_players` is the running count
    // of the nation's group; as the file lists each nation by rating, highest first, the early
    // places go to its best-rated persons.
    if (!player)
        return false;
    const NATION* nation = player->get_nation();
    const CLUB* club = player->get_club();
    if (!nation)
        return false;
    if (nation_is_active(nation) && kept_players < ACTIVE_NATION_PLAYER_LIMIT)
        return true;

    // The larger the database, the lower the ability threshold, and in general the lower the
    // reputation at which a nation gets a quota.
    const bool continent_active = continent_is_active(continent_of(nation));
    const int8_t size = database.get_database_size();
    int32_t threshold = 100;
    int32_t low = continent_active ? 5250 : 5750;
    int32_t high = 7500;
    if (size == 3) {
        threshold = 60;
        low = 4250;
        high = 10000;
    } else if (size == 2) {
        threshold = 80;
        low = 4250;
    } else if (size == 1) {
        threshold = 90;
        low = 4750;
    }
    // Sizes 2 and 3 skip this test, so only there can a player from an inactive continent pass
    // without a top-division club.
    if (size != 2 && size != 3 && !continent_active && !club_in_top_division(club))
        return false;

    // At size 1 a nation of reputation 6250 gets (6250 - 4750) / 150 = 10 places, or 5 when its
    // continent is inactive.
    int32_t quota = reputation_quota(nation, low, high, 150);
    if (!continent_active)
        quota /= 2;

    const int32_t ability = player->get_current_ability();
    if (kept_players < quota && club_in_top_division(club) && ability > threshold)
        return true;
    // From here on the quota no longer matters: an outstanding player is wanted however many his
    // nation already has.
    if (player->get_world_reputation() > 149 || ability > 150)
        return true;
    if (size == 2 || size == 3) {
        const int32_t potential = player->get_potential_ability();
        if (potential > 150 || potential < -4)
            return true;
        if (player->get_home_reputation() > 160 && ability > threshold)
            return true;
        if (player->get_current_reputation() > 155 && ability > threshold)
            return true;
    }
    return false;
}

bool REDUCED_PEOPLE_SELECTION::is_staff_wanted(const NON_PLAYER* staff, int32_t kept_staff) const
{
    if (!staff)
        return false;
    const NATION* nation = staff->get_nation();
    const CLUB* club = staff->get_club();
    if (!nation)
        return false;

    // The step of 500 keeps staff quotas small: at most (7500 - 4250) / 500 = 6 at size 2 and
    // (10000 - 4250) / 500 = 11 at size 3, halved on an inactive continent.
    const int8_t size = database.get_database_size();
    const int32_t low = size == 3 || size == 2 ? 4250 : 5250;
    const int32_t high = size == 3 ? 10000 : 7500;
    int32_t quota = reputation_quota(nation, low, high, 500);

    const TEAM_BASE* national_team = staff->get_national_team();
    if (!continent_is_active(continent_of(nation))) {
        quota /= 2;
        if (!national_team && !club_in_top_division(club))
            return false;
    }
    const bool club_manager = job_is_manager(staff->get_staff_club_job());
    const bool national_manager = job_is_manager(staff->get_staff_national_job());
    // Only managers, of a club or a national team, can use the quota; other staff must pass on
    // reputation, or at size 3 also on ability or potential.
    if (kept_staff < quota && (club_manager || national_manager))
        return true;
    const int32_t ability = staff->get_current_ability();
    if (staff->get_world_reputation() >= 150)
        return true;
    if (national_team && national_manager)
        return true;
    if (club && club->get_reputation() > 6750 && club_manager && ability > 144)
        return true;
    if (size == 3) {
        const int32_t potential = staff->get_potential_ability();
        if (potential >= 150 || potential < 0 || ability >= 150 || staff->get_current_reputation() >= 155
            || staff->get_home_reputation() >= 160)
            return true;
    }
    return false;
}

// [SECTION] One person-list read

int32_t REDUCED_PEOPLE_SELECTION::nation_quota(const NATION* nation, int8_t size)
{
    if (!nation)
        return 0;
    if (nation_is_active(nation))
        return ACTIVE_NATION_QUOTA;
    // Standing 12 and reputation 6000 give (500 * 12 + 6000) / 20 = 600. An inactive continent
    // makes that 300, which the switch turns into 75 at size 0, 150 at size 1 and 450 at size 3.
    int32_t quota = (500 * int32_t(nation_standing(nation)) + int32_t(nation_reputation(nation))) / 20;
    const CONTINENT* continent = continent_of(nation);
    if (!continent)
        quota /= 10;
    else if (!continent_is_active(continent))
        quota /= 2;
    switch (size) {
    case 0:
        return quota / 4;
    case 1:
        return quota / 2;
    case 3:
        return quota * 3 / 2;
    default:
        return quota;
    }
}

// Must run before the first select, with the teams of the starting loans and transfers already
// linked, since their nations are read here.
void REDUCED_PEOPLE_SELECTION::prepare()
{
    // Sorted even when the change files added to it, as it is searched by
    // halving.
    STEP_ARRAY<int32_t, int32_t, 200>& always_kept = database.get_always_keep_ids();
    if (always_kept.is_empty())
        fill_always_keep_list();
    std::sort(always_kept.get_pointer(0), always_kept.get_pointer(0) + always_kept.get_count());

    loan_indices.clear();
    // Keeps the person's stored table index, not a pointer, because select compares it with the
    // table index of the person in hand. Only moves to a team of an active nation count.
    auto add_when_active = [this](const STORED_REFERENCE& person, const STORED_REFERENCE& team_reference) {
        const TEAM_BASE* team = record_as<TEAM_BASE>(team_reference.get());
        const uint32_t index = person.get_stored_index();
        if (team && nation_is_active(team->get_nation()) && names_slot(index))
            loan_indices.push_back(int32_t(index));
    };
    if (const DATABASE_TABLE<STARTING_LOAN>* loans = database.get_starting_loan_table())
        for (int32_t i = 0; i < loans->get_count(); ++i)
            if (const STARTING_LOAN* loan = loans->get(i))
                add_when_active(loan->person, loan->loan_team);
    if (const DATABASE_TABLE<STARTING_FUTURE_TRANSFER>* transfers = database.get_starting_future_transfer_table())
        for (int32_t i = 0; i < transfers->get_count(); ++i)
            if (const STARTING_FUTURE_TRANSFER* transfer = transfers->get(i))
                add_when_active(transfer->person, transfer->buying_team);
    // select searches this list by halving. Duplicates, as from a person with both a loan and a
    // transfer, do no harm there.
    std::sort(loan_indices.begin(), loan_indices.end());
}

// Starts the counts afresh, so a nation whose persons stood in two separate runs would get its
// quota twice and lose the counts of its first run.
void REDUCED_PEOPLE_SELECTION::start_group(NATION* nation)
{
    group_nation = nation;
    kept_players = 0;
    kept_staff = 0;
    quota_players = 0;
    nation->preserved_server_long_1 = 0;
    nation->staff_count = 0;
    quota = nation_quota(nation, database.get_database_size());
}

// Answers whether the person stays. After false he has been taken out of the table or deleted, and
// the caller must not use the pointer again.
bool REDUCED_PEOPLE_SELECTION::select(PERSON* person)
{
    NATION* nation = person->get_nation();
    // A person without a nation starts no group and is measured against the counts and quota
    // already standing.
    if (nation && nation != group_nation)
        start_group(nation);
    const int8_t size = database.get_database_size();
    const int32_t id = person->get_unique_id();

    bool drop = !must_keep_person(person);

    if (PLAYER* player = person->as_player()) {
        STEP_ARRAY<int32_t, int32_t, 200>& always_kept = database.get_always_keep_ids();
        const int32_t count = always_kept.get_count();
        const int32_t* first = count > 0 ? always_kept.get_pointer(0) : nullptr;
        if (first && std::binary_search(first, first + count, id)) {
            drop = false;
            if (person->as_actual_player()) {
                // Runs backwards so that a removal does not shift entries still to be looked at,
                // and keeps the order because later persons are searched for by halving in the
                // same list.
                for (int32_t i = always_kept.get_count() - 1; i >= 0; --i)
                    if (always_kept.get(i) == id)
                        always_kept.remove(i, /*delete_removed=*/false, /*keep_order=*/true);
                person->set_flags(uint16_t(person->get_flags() | PERSON::FLAG_MARKED));
            }
            ++kept_players;
        } else if (!drop) {
            ++kept_players;
        } else {
            // The share of the quota still open shrinks as quota players make up more of those
            // kept. With 10 quota players among 40 kept it is 50 - 1000 / 40 = 25, so a quota of
            // 600 is full above 150. With 30 among 60 the share is 0 and the quota is full. The
            // max avoids a division by zero before anyone is kept.
            const int32_t share
                = std::clamp(50 - (100 * quota_players) / std::max(kept_players, int32_t(1)), int32_t(0), int32_t(100));
            const bool quota_full = size != 3 && int64_t(kept_players) > int64_t(share) * quota / 100;
            if (!quota_full && is_player_wanted(player, kept_players)) {
                ++kept_players;
                ++quota_players;
                drop = false;
            }
            // A player with a loan or transfer to an active nation stays even when the quota is
            // full or is_player_wanted refused him.
            const int32_t position = person->get_table_index();
            if (std::binary_search(loan_indices.begin(), loan_indices.end(), position))
                drop = false;
        }
    }

    // Someone already kept as a player is counted here too if he is also staff; the quota test is
    // only for those still to be dropped.
    if (const NON_PLAYER* staff = person->as_non_player()) {
        if (!drop) {
            ++kept_staff;
        } else if (is_staff_wanted(staff, kept_staff)) {
            drop = false;
            ++kept_staff;
        }
    }

    bool keep = !drop;
    // For the two listed ids this test replaces every decision above, even a keep. For the others
    // it is a second chance, open only to officials who have a nation.
    if (drop || id_in(OFFICIAL_TESTED_IDS, id)) {
        const OFFICIAL* official = person->as_official();
        const NATION* official_nation = official ? official->get_nation() : nullptr;
        keep = official_nation
            && (nation_is_active(official_nation) || official->get_current_reputation() >= 150);
    }
    // Comes last so that it overrules even the always-keep list. A person with no nation at all is
    // not affected.
    if (keep && nation && !nation->get_continent())
        keep = false;

    if (!keep) {
        DATABASE_TABLE<PERSON>* persons = database.get_person_table();
        // If the person already stands in his slot, the slot is emptied through the table;
        // otherwise the table does not hold him there and he is deleted directly.
        const int32_t position = person->get_table_index();
        if (persons->get_record(position) == person)
            persons->put_record_at(nullptr, position, true);
        else
            delete person;
        return false;
    }
    keep_data_of(person);
    return true;
}

// Runs only for persons who stay, so records named by removed persons alone are not marked here.
// The data sections follow the person list in the file, so the marks are in place before their
// records are read. An index that names no slot marks nothing.
void REDUCED_PEOPLE_SELECTION::keep_data_of(PERSON* person)
{
    if (ACTUAL_PERSON* stored = person->as_actual_person()) {
        const uint32_t index = stored->get_stored_person_data_index();
        if (names_slot(index))
            database.mark_record_needed(*database.get_person_data_table(), int32_t(index));
    }
    if (ACTUAL_PLAYER* player = person->as_actual_player()) {
        const uint32_t index = player->get_stored_playing_data_index();
        if (names_slot(index)) {
            ++kept_players;
            database.mark_record_needed(*database.get_playing_data_table(), int32_t(index));
            // Counts for the nation of the running group, which may still be null while the
            // persons without a nation are read.
            add_kept_player(group_nation);
        }
    }
    if (ACTUAL_NON_PLAYER* staff = person->as_actual_non_player()) {
        const uint32_t index = staff->get_stored_non_playing_data_index();
        if (names_slot(index)) {
            ++kept_staff;
            database.mark_record_needed(*database.get_non_playing_data_table(), int32_t(index));
            add_kept_staff(group_nation);
        }
    }
}
