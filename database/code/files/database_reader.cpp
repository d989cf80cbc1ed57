#include "database/code/files/database_reader.h"

#include "database/code/database.h"
#include "database/code/files/main_file.h"
#include "database/code/files/starting_data.h"
#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/person.h"
#include "database/code/records/world/language.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/folder.h"
#include "tqos/system/process.h"
#include "tqos/text/system_language.h"

#include <string>

using namespace main_file;

namespace {

constexpr int32_t SERVER_LOAD_STEPS = 11;
constexpr int32_t CLIENT_LOAD_STEPS = 8;

} // namespace

// [SECTION] The header

bool DATABASE_READER::read_header(INPUT_STREAM& stream, bool server)
{
    DATABASE& d = database;
    if (!d.header_language.read(stream))
        return false;
    if (!server)
        return true;
    if (!d.current_date.read(stream) || !d.start_date.read(stream) || !stream.read_byte(d.header_flag))
        return false;
    if (d.file_version >= FIRST_VERSION_WITH_FURTHER_DATES
        && (!d.first_header_date.read(stream) || !d.second_header_date.read(stream)))
        return false;
    // Positions the file does not hold keep their blocks.
    if (d.file_version >= FIRST_VERSION_WITH_WEIGHTINGS && !d.position_weightings.read(stream))
        return false;
    return true;
}

// [SECTION] Loading the main file

bool DATABASE_READER::load_main_file(FOLDER& folder, bool server, bool count_only, uint16_t* steps,
    void (*progress)())
{
    if (count_only) {
        if (steps)
            *steps = uint16_t(*steps + (server ? SERVER_LOAD_STEPS : CLIENT_LOAD_STEPS));
        return true;
    }
    DATABASE& d = database;
    const auto step_done = [&](bool call_progress) {
        if (steps)
            ++*steps;
        if (call_progress && progress)
            progress();
    };
    const std::string file = main_file_label(server);
    const char* file_name = file.c_str();
    d.clear_file_error();

    // Step 1: a fresh spare non-player, every table emptied, the file
    // opened and its header read.
    if (server) {
        delete d.default_non_player;
        d.default_non_player = nullptr;
        if (PERSON* person = create_person(1)) {
            d.default_non_player = dynamic_cast<ACTUAL_NON_PLAYER*>(person);
            if (d.default_non_player)
                d.default_non_player->reset_fields();
            else
                delete person;
        }
    }
    d.clear_records(TABLE_ROOM::KEEP);
    d.common_name_links.clear();
    d.header_language = STORED_REFERENCE();
    d.set_server(server);
    if (!d.finish_interrupted_save(folder))
        return false;
    FILE_STREAM stream;
    (void)stream.set_buffer_capacity(DATABASE_FILE_BUFFER_SIZE);
    if (!stream.open(folder, STRING(main_file_name(server)), SYMBOL(".dat"), FILE_MODE::READ, 0)) {
        d.note_file_error(file_name, "", -1, 0, describe_open_fault(stream.get_open_fault()));
        return false;
    }
    d.file_version = stream.get_version();
    const uint16_t file_version = d.file_version;
    const int32_t header_offset = file_offset_of(stream);
    if (!read_header(stream, server)) {
        d.note_file_error(file_name, "header", -1, header_offset, "the header block does not read whole");
        return false;
    }
    step_done(true);

    // Steps 2 to 6: the world tables.
    const auto load = [&](DATABASE_TABLE_BASE* table) {
        return table && d.load_table(*table, stream, server, false, file_name);
    };
    if (!load(d.award_table) || !load(d.city_table))
        return false;
    step_done(true);
    if (!load(d.club_table))
        return false;
    step_done(true);
    if (!load(d.comp_table) || !load(d.continent_table)
        || (file_version >= FIRST_VERSION_WITH_CURRENCIES && !load(d.currency_table)) || !load(d.injury_table)
        || (file_version >= FIRST_VERSION_WITH_MEDIA_SOURCES && !load(d.media_source_table))
        || !load(d.language_table))
        return false;
    step_done(true);
    if (!load(d.nation_table) || !load(d.first_name_table) || !load(d.second_name_table)
        || !load(d.common_name_table) || !load(d.region_table))
        return false;
    step_done(true);
    if (!load(d.sponsor_table) || !load(d.stadium_table) || !load(d.stadium_change_table)
        || !load(d.stage_name_table) || (server && !load(d.team_table)) || !load(d.weather_table)
        || !load(d.player_type_table))
        return false;
    step_done(true);

    // Steps 7 to 9: what only the server file holds.
    if (server) {
        for (const GATED_TABLE& gated_table : SERVER_TABLES)
            if (file_version >= gated_table.first_version && !load(gated_table.get(d)))
                return false;
        step_done(true);

        const int32_t links_offset = file_offset_of(stream);
        // The list takes no room for the count before its links arrive, so
        // a damaged count ends at the end of the file.
        if (!d.person_language_links.read_from_stream(stream)) {
            d.note_file_error(file_name, "person-language links", -1, links_offset,
                "the block does not read whole");
            return false;
        }
        step_done(true);

        const int32_t common_offset = file_offset_of(stream);
        if (!d.common_name_links.read_block(stream, bytes_left_in(stream))) {
            d.note_file_error(file_name, "common-name links", -1, common_offset,
                "the block does not read whole or its count is more than the rest of the file can hold");
            return false;
        }
        // The checksum word: read, never examined.
        const int32_t checksum_offset = file_offset_of(stream);
        uint32_t checksum = 0;
        if (file_version >= FIRST_VERSION_WITH_CHECKSUM && !stream.read_unsigned_long(checksum)) {
            d.note_file_error(file_name, "checksum", -1, checksum_offset, "the file ends before the checksum word");
            return false;
        }
        step_done(true);
    }
    stream.close();

    // Step 10: the first linking pass, then the club-history lines in
    // their order.
    if (!d.link_all_records(MAIN_FILE_REFERENCE_PASS))
        return false;
    d.starting_club_history_table->sort_records(compare_starting_club_histories, true);
    step_done(false);

    // Step 11: the language file's directory and the language of id 8.
    if (!d.read_language_directory(folder)) {
        d.note_file_error("lang_db.dat", "directory", -1, -1, "the language file's directory could not be read");
        return false;
    }
    d.current_language = nullptr;
    d.set_current_language(d.language_table->find(DEFAULT_LANGUAGE_ID), &folder);
    if (d.default_non_player)
        d.default_non_player->set_new_non_player_defaults();
    step_done(true);

    // Step 12, client file only: the language the program runs in.
    if (!server) {
        d.select_language_by_name(get_system_language().get_current_entry(), folder);
        d.file_version = NEWEST_MAIN_FILE_VERSION;
    }
    return true;
}

// [SECTION] Loading a folder into a new database

bool DATABASE_READER::load_folder(FOLDER& folder, bool server, void (*progress)())
{
    DATABASE& d = database;
    d.clear_file_error();
    // The new database takes the process slot while it reads, so that the
    // records, which find the database being loaded through it, find the
    // new one; the slot is given back whatever the outcome.
    PROCESS* registered = get_database();
    DATABASE* loaded = new DATABASE;
    // As start_up makes it, without registering anything global again.
    loaded->create_tables();
    d.lend_room_to(*loaded);
    if (d.playing_history_file)
        loaded->playing_history_file = DATABASE::make_playing_history_file();
    // Every language block comes into memory, so that a save writes the
    // language file back as it was read.
    const bool whole = DATABASE_READER(*loaded).load_main_file(folder, server, false, nullptr, progress)
        && loaded->load_people(folder, 0, /*apply_edits=*/false, nullptr) && loaded->load_language_blocks(folder);
    if (whole)
        d.swap_loaded_contents(*loaded);
    else
        d.file_error = loaded->get_file_error();
    register_process(registered ? registered : &d);
    // What the new database holds now (the old contents after a success,
    // the partial load after a failure) goes with it, but for its tables'
    // arrays; the record pools stay, as this database's records live in
    // them.
    d.keep_room_of(*loaded);
    delete loaded;
    return whole;
}
