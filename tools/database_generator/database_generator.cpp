#include "tools/database_generator/database_generator.h"

#include "database/code/database.h"
#include "database/code/database_record.h"
#include "database/code/database_table.h"
#include "database/code/files/database_reader.h"
#include "database/code/files/database_writer.h"
#include "database/code/records/world/game_records.h"
#include "database/code/records/clubs/team_container.h"
#include "database/editor/filters/record_filters.h"
#include "tqos/system/folder.h"
#include "tqos/platform/files.h"
#include "tqos/platform/utf8.h"

#include <string>

GENERATOR_RANDOM::GENERATOR_RANDOM(uint32_t seed) : state(0x9E3779B97F4A7C15ull ^ (uint64_t(seed) << 1 | 1u)) { }

uint32_t GENERATOR_RANDOM::next()
{
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return uint32_t(state >> 16);
}

int32_t GENERATOR_RANDOM::between(int32_t low, int32_t high)
{
    if (high <= low)
        return low;
    return low + int32_t(next() % uint32_t(high - low + 1));
}

void add_generated_record(DATABASE& database, DATABASE_TABLE_BASE& table, DATABASE_RECORD* record)
{
    record->set_unique_id(database.take_next_unique_id());
    table.append_record(record);
}

void add_record_with_id(DATABASE_TABLE_BASE& table, DATABASE_RECORD* record, int32_t unique_id)
{
    record->set_unique_id(unique_id);
    table.append_record(record);
}

namespace {

// The thirteen playing-style ratings and the four formations.
constexpr uint8_t TEAM_CONTAINER::*STYLE_RATINGS[] = { &TEAM_CONTAINER::attacking, &TEAM_CONTAINER::depth,
    &TEAM_CONTAINER::directness, &TEAM_CONTAINER::flamboyance, &TEAM_CONTAINER::flexibility,
    &TEAM_CONTAINER::free_roles, &TEAM_CONTAINER::marking, &TEAM_CONTAINER::offside_trap, &TEAM_CONTAINER::pressing,
    &TEAM_CONTAINER::sitting_back, &TEAM_CONTAINER::tempo, &TEAM_CONTAINER::play, &TEAM_CONTAINER::width };
constexpr uint8_t TEAM_CONTAINER::*FORMATIONS[] = { &TEAM_CONTAINER::preferred_formation,
    &TEAM_CONTAINER::second_preferred_formation, &TEAM_CONTAINER::defensive_formation,
    &TEAM_CONTAINER::attacking_formation };

} // namespace

void generate_playing_style(TEAM_CONTAINER& container, GENERATOR_RANDOM& random)
{
    for (uint8_t TEAM_CONTAINER::*rating : STYLE_RATINGS)
        container.*rating = uint8_t(random.between(1, 20));
    // Codes of the formation list (0 is "Not Set").
    for (uint8_t TEAM_CONTAINER::*formation : FORMATIONS)
        container.*formation = uint8_t(random.between(1, 25));
}

void copy_playing_style(const TEAM_CONTAINER& from, TEAM_CONTAINER& to)
{
    for (uint8_t TEAM_CONTAINER::*rating : STYLE_RATINGS)
        to.*rating = from.*rating;
    for (uint8_t TEAM_CONTAINER::*formation : FORMATIONS)
        to.*formation = from.*formation;
}

void generate_database(DATABASE& database, const GENERATOR_SETTINGS& settings)
{
    GENERATOR_RANDOM random(settings.seed);
    GENERATED_WORLD world;
    // Low ids are left to the records the game expects at fixed ids (the
    // English language has unique id 8).
    database.set_next_unique_id(1);
    database.set_current_date(TQ_DATE(200, 2026, 0));
    database.set_start_date(TQ_DATE(180, 2026, 0));
    // The two further dates as the editor writes them: it gives them 1 June
    // 2005 on every load, so a sample with other dates would change on its
    // first save.
    TQ_DATE editor_date;
    editor_date.set_date(1, 5, 2005, 0);
    database.set_header_dates(editor_date, editor_date);
    generate_geography(database, world, random, settings);
    generate_reference_records(database, world, random);
    generate_clubs(database, world, random, settings);
    generate_home_grounds(database, world);
    generate_people(database, world, random, settings);
    if (settings.named)
        give_saved_filters(world);
    generate_links(world, random);
    generate_club_dealings(database, world, random);
    generate_histories(database, world, random);
    generate_playing_history_index(database);
    generate_language_blocks(database, world, settings);
    generate_money_matters(database, world);
    generate_ground_changes(database, world);
}

bool make_database_folder(const STRING& folder_path, const GENERATOR_SETTINGS& settings, std::string& error)
{
    // The game and application records are never in a file, but the
    // databases made here have them, as the program's have; a human
    // manager's saved filters are read back through their classes.
    register_database_record_classes();
    register_stored_filter_classes();
    std::string reason;
    std::u16string unseen;
    if (!platform_create_folder_path(folder_path.view(), reason, &unseen)) {
        error = unseen.empty()
            ? "the folder " + text_with_paths_to_native(folder_path.view()) + " could not be made: " + reason
            : "the folder " + text_with_paths_to_native(unseen) + " could not be looked at: " + reason;
        return false;
    }
    DATABASE database;
    database.create_tables();
    generate_database(database, settings);
    FOLDER folder(folder_path);
    if (!DATABASE_WRITER(database).save_folder(folder)) {
        const STRING described = database.get_file_error().describe();
        error = text_with_paths_to_native(described.view());
        return false;
    }
    // Loading derives some numbers (a nation's city and club counts) and
    // repairs values the game cannot use (a club's attendances, status and
    // morale); the generator leaves those to the loader. One load and save
    // of what was written gives the files a load of them writes back
    // unchanged.
    DATABASE loaded;
    loaded.create_tables();
    if (!DATABASE_READER(loaded).load_folder(folder, /*server=*/true) || !DATABASE_WRITER(loaded).save_folder(folder)) {
        error = loaded.get_file_error().describe().to_utf8();
        return false;
    }
    return true;
}
