#pragma once
#include "tqos/text/string.h"

#include <cstdint>
#include <string>
#include <vector>

class AWARD;
class CITY;
class CLUB;
class COMP;
class CONTINENT;
class DATABASE;
class DATABASE_RECORD;
class DATABASE_TABLE_BASE;
class INJURY;
class LANGUAGE;
class NATION;
class NON_PLAYING_DATA;
class PERSON;
class PLAYING_DATA;
class STADIUM;
class TEAM_CONTAINER;

// What make_database builds: the small sample the program ships in
// data/db, or a large database of a given size for the benchmarks, the
// same for the same seed.
struct GENERATOR_SETTINGS {
    bool large = false;
    // The named shape of the large database: every person named from a
    // wide stock of names, every language naming every record, one human
    // manager with saved filters (generate_named_world.cpp).
    bool named = false;
    uint32_t seed = 1;
    int32_t people = 0;
    int32_t clubs = 0;
};

// A small deterministic random source (xorshift), so that a seed gives the
// same database on every machine and with every library.
class GENERATOR_RANDOM {
public:
    explicit GENERATOR_RANDOM(uint32_t seed);
    uint32_t next();
    // In [low, high].
    int32_t between(int32_t low, int32_t high);

private:
    uint64_t state;
};

// The records made so far, for the later families to refer to.
struct GENERATED_WORLD {
    std::vector<CONTINENT*> continents;
    std::vector<NATION*> nations;
    std::vector<LANGUAGE*> languages;
    std::vector<CITY*> cities;
    std::vector<STADIUM*> stadiums;
    std::vector<COMP*> comps;
    std::vector<CLUB*> clubs;
    // The city each club of `clubs` is named after.
    std::vector<CITY*> club_cities;
    std::vector<PERSON*> people;
    std::vector<INJURY*> injuries;
    std::vector<AWARD*> awards;
    // Per nation, the indices of its clubs in `clubs`.
    std::vector<std::vector<int32_t>> clubs_of_nation;
};

// A club or nation seats a person as the game finds him: players in the
// squad of the team, coaches on its staff, scouts in the club's list.
inline constexpr uint8_t DIRECT_PLACEMENT = 0xFF;

// The sample's club with three teams, whose appearances record one of its
// players holds.
inline constexpr int32_t CLUB_WITH_THREE_TEAMS = 4;

// The sample's club the club list shows first, which the editor opens the
// clubs on: it rents its ground, keeps a reserve stadium and plans a move,
// so that its stadium page shows them all.
inline constexpr int32_t CLUB_LISTED_FIRST = 16;

// Each family of records, in the order generate_database calls them.
void generate_geography(DATABASE& database, GENERATED_WORLD& world, GENERATOR_RANDOM& random,
    const GENERATOR_SETTINGS& settings);
void generate_reference_records(DATABASE& database, GENERATED_WORLD& world, GENERATOR_RANDOM& random);
void generate_clubs(DATABASE& database, GENERATED_WORLD& world, GENERATOR_RANDOM& random,
    const GENERATOR_SETTINGS& settings);
void generate_people(DATABASE& database, GENERATED_WORLD& world, GENERATOR_RANDOM& random,
    const GENERATOR_SETTINGS& settings);
void generate_stadiums(DATABASE& database, GENERATED_WORLD& world, GENERATOR_RANDOM& random, int32_t count);
void generate_histories(DATABASE& database, GENERATED_WORLD& world, GENERATOR_RANDOM& random);
void generate_language_blocks(DATABASE& database, GENERATED_WORLD& world, const GENERATOR_SETTINGS& settings);
// After the people: the clubs' kits and rivals, the people's favourites.
void generate_links(GENERATED_WORLD& world, GENERATOR_RANDOM& random);
// After the people: sponsorship deals, coefficients and transfer terms.
void generate_club_dealings(DATABASE& database, GENERATED_WORLD& world, GENERATOR_RANDOM& random);
// After the languages, so that the records it adds take the last unique
// ids but those of the planned ground changes: the club
// with three teams shows every page of a club filled (the divisions it is
// weighed in, coefficients, loans from a bank and from its chairman beside
// its own debt entry, clubs owed a share of the next sale of its players).
void generate_money_matters(DATABASE& database, GENERATED_WORLD& world);
// After the histories: each person's first career line, by person id.
void generate_playing_history_index(DATABASE& database);
// Through the editor's own setters (generate_grounds.cpp): after the
// clubs, every club's ground, owned or rented, and every nation's stadium;
// last, a reserve stadium and two planned changes of a ground, whose
// records take the last unique ids.
void generate_home_grounds(DATABASE& database, const GENERATED_WORLD& world);
void generate_ground_changes(DATABASE& database, const GENERATED_WORLD& world);

// A player's attribute block for the n-th player (which also picks his
// role in the squad), and a member of staff's attributes; not yet in a
// table.
PLAYING_DATA* make_playing_data(GENERATOR_RANDOM& random, int32_t number);
NON_PLAYING_DATA* make_non_playing_data(GENERATOR_RANDOM& random);

// The named shape: the stocks of first names and surnames (each in the
// order of its text), the kind of the n-th person, and the human manager's
// saved filters, given once the clubs and people are made.
const std::vector<STRING>& named_first_names();
const std::vector<STRING>& named_second_names();
int32_t named_person_kind(int32_t number);
void give_saved_filters(GENERATED_WORLD& world);

// Fills an empty database (tables made) with the records the settings ask
// for.
void generate_database(DATABASE& database, const GENERATOR_SETTINGS& settings);

// Fills a new database and saves it into the folder (a path ending in
// "/", made when missing) through the database's own save functions, then
// loads and saves it once more (see the .cpp). False, with the reason, when
// the folder cannot be made or a save or the load fails.
bool make_database_folder(const STRING& folder_path, const GENERATOR_SETTINGS& settings, std::string& error);

// The record gets the next unique id and goes at the end of its table.
void add_generated_record(DATABASE& database, DATABASE_TABLE_BASE& table, DATABASE_RECORD* record);
// The record takes the unique id under which the game knows it (a
// language, a region) and goes at the end of its table.
void add_record_with_id(DATABASE_TABLE_BASE& table, DATABASE_RECORD* record, int32_t unique_id);

// The thirteen playing-style ratings (1-20) and the four formations of a
// club or a nation.
void generate_playing_style(TEAM_CONTAINER& container, GENERATOR_RANDOM& random);
void copy_playing_style(const TEAM_CONTAINER& from, TEAM_CONTAINER& to);
