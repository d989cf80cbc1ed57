#include "database/code/files/database_writer.h"

#include "database/code/database.h"
#include "database/code/files/derived_values.h"
#include "database/code/files/language_file.h"
#include "database/code/files/main_file.h"
#include "database/code/files/people_file.h"
#include "database/code/records/stored_fields.h"
#include "database/code/records/world/language.h"
#include "tqos/platform/utf8.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/folder.h"
#include "tqos/system/replacing_file_set.h"
#include "database/code/records/people/person_language_links.h"
#include "database/code/records/people/position_weightings.h"
#include "database/code/records/world/common_name_link_list.h"

#include <string>
#include <utility>
#include <vector>

using namespace main_file;

// [SECTION] The header

bool DATABASE_WRITER::write_header(OUTPUT_STREAM& stream, bool server)
{
    DATABASE& d = database;
    if (!d.current_language && d.language_table)
        d.current_language = d.language_table->find(DEFAULT_LANGUAGE_ID);
    // Without a language of id 8 there is none to name.
    uint32_t language_index = STORED_REFERENCE::NONE;
    if (d.current_language && d.current_language->get_table_index() >= 0)
        language_index = uint32_t(d.current_language->get_table_index());
    if (!stream.write_unsigned_long(language_index))
        return false;
    if (!server)
        return true;
    return d.current_date.write(stream) && d.start_date.write(stream) && stream.write_byte(d.header_flag)
        && d.first_header_date.write(stream) && d.second_header_date.write(stream)
        && d.position_weightings->write(stream);
}

// [SECTION] Tables

bool DATABASE_WRITER::write_records(const DATABASE_TABLE_BASE& table, OUTPUT_STREAM& stream, bool server)
{
    const int32_t count = table.get_count();
    return stream.write_unsigned_long(uint32_t(count)) && write_record_range(table, stream, server, 0, count);
}

bool DATABASE_WRITER::write_record_range(const DATABASE_TABLE_BASE& table, OUTPUT_STREAM& stream, bool server,
    int32_t first, int32_t end)
{
    RECORD_WRITER writer(stream, record_file(server));
    for (int32_t i = first; i < end; ++i) {
        const DATABASE_RECORD* record = table.get_record(i);
        // The tables are closed up before a save; a slot left empty would
        // shift every later record's index.
        if (!record || !record->write_to_database(writer, CLASS_BYTE_USE::WRITTEN))
            return false;
    }
    return true;
}

// [SECTION] The main file and the folder

bool DATABASE_WRITER::write_main_file(FILE_STREAM& stream, bool server)
{
    DATABASE& d = database;
    const std::string file = main_file_label(server);
    const char* file_name = file.c_str();
    const auto failed = [&](const DATABASE_TABLE_BASE* table, const char* block) {
        d.note_file_error(file_name, table ? table_name_of(d, table) : block, -1, file_offset_of(stream),
            with_failure_reason("writing failed", stream).c_str());
        return false;
    };
    const auto write = [&](const DATABASE_TABLE_BASE* table) { return table && write_records(*table, stream, server); };

    // The server file holds what a load derives from the records.
    if (server)
        derive_values_for_saving(d);
    if (!write_header(stream, server))
        return failed(nullptr, "header");
    DATABASE_TABLE_BASE* const world_tables[] = { d.award_table, d.city_table, d.club_table, d.comp_table,
        d.continent_table, d.currency_table, d.injury_table, d.media_source_table, d.language_table, d.nation_table,
        d.first_name_table, d.second_name_table, d.common_name_table, d.region_table, d.sponsor_table,
        d.stadium_table, d.stadium_change_table, d.stage_name_table, server ? d.team_table : nullptr, d.weather_table,
        d.player_type_table };
    for (const DATABASE_TABLE_BASE* table : world_tables)
        if (table && !write(table))
            return failed(table, "");
    if (server) {
        for (const GATED_TABLE& gated_table : SERVER_TABLES)
            if (!write(gated_table.get(d)))
                return failed(gated_table.get(d), "");
        if (!d.person_language_links->write_to_stream(stream))
            return failed(nullptr, "person-language links");
        if (!d.common_name_links->write_block(stream))
            return failed(nullptr, "common-name links");
    }
    if (!stream.write_unsigned_long(stream.get_checksum()))
        return failed(nullptr, "checksum");
    return true;
}

// The files of one save, put in place as one (REPLACING_FILE_SET): after
// a failure, or a crash at any moment, the folder holds every old file or
// every new one. Each failure is noted on the database, naming the file
// whose write failed first.
class SAVE_SET {
public:
    SAVE_SET(DATABASE& database, FOLDER& folder) : database(database), files(folder) { }

    // A new file for `name`.dat; null (the error noted) when it cannot be
    // made, or when the file before it failed to go to the disk.
    REPLACING_FILE_OUTPUT_STREAM* open(const char* name)
    {
        REPLACING_FILE_OUTPUT_STREAM* stream
            = files.open(STRING(name), SYMBOL(".dat"), NEWEST_MAIN_FILE_VERSION, DATABASE_FILE_BUFFER_SIZE);
        if (!stream) {
            note();
            return nullptr;
        }
        labels.emplace_back(stream, std::string(name) + ".dat");
        return stream;
    }
    // A write into `stream` failed. The writer may have noted where; when
    // an earlier file of the set is the one whose write failed first, that
    // file is named instead.
    bool fail(const REPLACING_FILE_OUTPUT_STREAM& stream)
    {
        (void)files.fail_writing(stream);
        for (const auto& [opened, label] : labels)
            if (opened == &stream && !(files.get_failed_file() == label.c_str()))
                database.clear_file_error();
        note();
        return false;
    }
    bool commit()
    {
        if (files.commit())
            return true;
        note();
        return false;
    }
    // Files of the caller's, into the same set; a writer that fails without
    // telling the set which file failed is noted as a failed write.
    bool write_more(const std::function<bool(REPLACING_FILE_SET&)>& writer)
    {
        if (writer(files))
            return true;
        if (!files.has_failed())
            note_unknown_failure();
        else
            note();
        return false;
    }

private:
    void note_unknown_failure() { database.note_file_error("", "", -1, -1, "writing failed"); }
    void note()
    {
        // A folder's failure names the folder, and no file.
        const std::string file
            = files.has_folder_failed() ? std::string() : utf16_to_utf8(std::u16string(files.get_failed_file().view()));
        database.note_file_error(file.c_str(), "", -1, -1, files.get_failure_reason().c_str());
    }

    DATABASE& database;
    REPLACING_FILE_SET files;
    std::vector<std::pair<const REPLACING_FILE_OUTPUT_STREAM*, std::string>> labels;
};

bool may_write_over(DATABASE& database, const FOLDER& folder, std::initializer_list<const char*> files)
{
    for (const char* file : files) {
        const std::string* what = nullptr;
        std::string failure;
        const PLATFORM_LOOK read_in_part = database.get_files_read_in_part().find_in(file, folder, what, failure);
        if (read_in_part == PLATFORM_LOOK::FAILED) {
            database.note_file_error(file, "", -1, -1, failure.c_str());
            return false;
        }
        if (read_in_part == PLATFORM_LOOK::NO)
            continue;
        const std::string reason = "the load did not read the file whole (" + *what
            + "), and a save into its folder would lose what it did not read: save the database into another folder";
        database.note_file_error(file, "", -1, -1, reason.c_str());
        return false;
    }
    return true;
}

// A folder whose names cannot be seen hides what a save must know before
// it writes there: an unfinished save's record and what it left, the files
// it replaces and those it keeps. The save is refused before it looks at
// anything in it, the words naming the folder ("the folder F could not be
// listed: ..."), and no file: a look into a folder that the user may
// neither list nor search fails too, and was told as the file's.
static bool may_write_into(DATABASE& database, const FOLDER& folder)
{
    FOLDER listed = folder;
    FILE_DESC_LIST entries;
    std::string unlisted;
    if (succeeded(listed.get_every_entry(SYMBOL("*"), entries, unlisted)))
        return true;
    database.note_file_error("", "", -1, -1, unlisted.c_str());
    return false;
}

bool save_database_file(DATABASE& database, FOLDER& folder, const char* name, const char* file, uint16_t version,
    const std::function<bool(FILE_STREAM&)>& write, const char* write_failed)
{
    if (!may_write_into(database, folder) || !database.finish_interrupted_save(folder))
        return false;
    REPLACING_FILE_OUTPUT_STREAM stream(folder, STRING(name), SYMBOL(".dat"), FILE_MODE::WRITE, version);
    if (!stream.is_open()) {
        database.note_file_error(
            file, "", -1, -1, with_failure_reason("the file cannot be created beside the old one", stream).c_str());
        return false;
    }
    if (!write(stream)) {
        stream.close();
        if (write_failed)
            database.note_file_error(file, "", -1, -1, with_failure_reason(write_failed, stream).c_str());
        return false;
    }
    if (!stream.commit()) {
        database.note_file_error(file, "", -1, -1,
            with_failure_reason("the file could not be written out whole or put in place", stream).c_str());
        return false;
    }
    return true;
}

// The server file brings the playing-history index and the language file
// with it.
static bool write_server_companions(DATABASE& database, SAVE_SET& set, FOLDER& folder)
{
    PEOPLE_FILE_WRITER people(database);
    std::string failure;
    bool folder_failed = false;
    const PLATFORM_LOOK index_wanted = people.playing_history_index_wanted(folder, failure, &folder_failed);
    if (index_wanted == PLATFORM_LOOK::FAILED) {
        database.note_file_error(folder_failed ? "" : "pl_hist_index.dat", "", -1, -1, failure.c_str());
        return false;
    }
    if (index_wanted == PLATFORM_LOOK::YES) {
        REPLACING_FILE_OUTPUT_STREAM* index = set.open("pl_hist_index");
        if (!index)
            return false;
        if (!people.write_playing_history_index(*index))
            return set.fail(*index);
    }
    const PLATFORM_LOOK languages_wanted = LANGUAGE_FILE_WRITER(database).is_wanted(folder, failure);
    // What fails here is the look at a folder, which the failure names.
    if (languages_wanted == PLATFORM_LOOK::FAILED) {
        database.note_file_error("", "", -1, -1, failure.c_str());
        return false;
    }
    if (languages_wanted == PLATFORM_LOOK::YES) {
        REPLACING_FILE_OUTPUT_STREAM* languages = set.open("lang_db");
        if (!languages)
            return false;
        if (!LANGUAGE_FILE_WRITER(database).write(*languages))
            return set.fail(*languages);
    }
    return true;
}

// The main file of the kind into the set.
static bool write_main_file_into(DATABASE_WRITER& writer, SAVE_SET& set, bool server)
{
    REPLACING_FILE_OUTPUT_STREAM* main = set.open(main_file_name(server));
    if (!main)
        return false;
    return writer.write_main_file(*main, server) || set.fail(*main);
}

bool DATABASE_WRITER::save_main_file(FOLDER& folder, bool server)
{
    database.clear_file_error();
    if (!may_write_into(database, folder) || !database.finish_interrupted_save(folder)
        || !may_write_over(database, folder, { main_file_label(server).c_str() }))
        return false;
    SAVE_SET set(database, folder);
    if (!write_main_file_into(*this, set, server))
        return false;
    if (server && !write_server_companions(database, set, folder))
        return false;
    return set.commit();
}

bool DATABASE_WRITER::save_folder(FOLDER& folder, const std::function<bool(REPLACING_FILE_SET&)>& more_files)
{
    return FOLDER_SAVE(database, folder, more_files).run_to_end() == FOLDER_SAVE::STATE::SAVED;
}

// [SECTION] A folder saved a step at a time

namespace {

// The share of the progress bar each stage ends at; the people file's
// records fill most of it.
constexpr int32_t PROGRESS_AFTER_SERVER_FILE = 90;
constexpr int32_t PROGRESS_AFTER_CLIENT_FILE = 140;
constexpr int32_t PROGRESS_AFTER_PEOPLE_FILE = 900;
constexpr int32_t PROGRESS_AFTER_MORE_FILES = 920;

} // namespace

FOLDER_SAVE::FOLDER_SAVE(DATABASE& database, FOLDER& folder, std::function<bool(REPLACING_FILE_SET&)> more_files)
    : database(database), folder(folder), more_files(std::move(more_files)), people(database)
{
}

FOLDER_SAVE::~FOLDER_SAVE()
{
    // A save given up half-way puts the person table back in its order;
    // the new files go with the set, the old ones stay.
    people.finish();
}

FOLDER_SAVE::STATE FOLDER_SAVE::step()
{
    if (state != STATE::WRITING)
        return state;
    if (!run_stage()) {
        people.finish();
        set.reset();
        stage = STAGE::OVER;
        state = STATE::FAILED;
    } else if (stage == STAGE::OVER) {
        state = STATE::SAVED;
    }
    return state;
}

FOLDER_SAVE::STATE FOLDER_SAVE::run_to_end()
{
    while (step() == STATE::WRITING)
        continue;
    return state;
}

bool FOLDER_SAVE::run_stage()
{
    DATABASE_WRITER writer(database);
    switch (stage) {
    case STAGE::START:
        database.clear_file_error();
        if (!may_write_into(database, folder) || !database.finish_interrupted_save(folder)
            || !may_write_over(database, folder, { "server_db.dat", "client_db.dat", "people_db.dat" }))
            return false;
        set = std::make_unique<SAVE_SET>(database, folder);
        stage = STAGE::SERVER_FILE;
        return true;
    case STAGE::SERVER_FILE:
        stage = STAGE::COMPANIONS;
        return write_main_file_into(writer, *set, /*server=*/true);
    case STAGE::COMPANIONS:
        stage = STAGE::CLIENT_FILE;
        return write_server_companions(database, *set, folder);
    case STAGE::CLIENT_FILE:
        stage = STAGE::PEOPLE_FILE_OPEN;
        return write_main_file_into(writer, *set, /*server=*/false);
    case STAGE::PEOPLE_FILE_OPEN:
        people_stream = set->open("people_db");
        stage = STAGE::PEOPLE_FILE_RECORDS;
        return people_stream && (people.start(*people_stream) || fail_people_file());
    case STAGE::PEOPLE_FILE_RECORDS:
        switch (people.write_some(RECORDS_PER_STEP)) {
        case PEOPLE_FILE_WRITER::WRITE::MORE: return true;
        case PEOPLE_FILE_WRITER::WRITE::ALL:
            people.finish();
            stage = STAGE::MORE_FILES;
            return true;
        case PEOPLE_FILE_WRITER::WRITE::FAILED: return fail_people_file();
        }
        return false;
    case STAGE::MORE_FILES:
        stage = STAGE::COMMIT;
        return !more_files || set->write_more(more_files);
    case STAGE::COMMIT:
        stage = STAGE::OVER;
        return set->commit();
    case STAGE::OVER:
        return true;
    }
    return false;
}

bool FOLDER_SAVE::fail_people_file()
{
    people.finish();
    database.note_file_error("people_db.dat", "", -1, file_offset_of(*people_stream),
        with_failure_reason("writing failed", *people_stream).c_str());
    return set->fail(*people_stream);
}

int32_t FOLDER_SAVE::get_progress() const
{
    switch (stage) {
    case STAGE::START:
    case STAGE::SERVER_FILE: return 0;
    case STAGE::COMPANIONS:
    case STAGE::CLIENT_FILE: return PROGRESS_AFTER_SERVER_FILE;
    case STAGE::PEOPLE_FILE_OPEN: return PROGRESS_AFTER_CLIENT_FILE;
    case STAGE::PEOPLE_FILE_RECORDS: {
        const int64_t count = people.get_record_count();
        const int64_t share = count > 0
            ? people.get_records_written() * (PROGRESS_AFTER_PEOPLE_FILE - PROGRESS_AFTER_CLIENT_FILE) / count
            : 0;
        return PROGRESS_AFTER_CLIENT_FILE + int32_t(share);
    }
    case STAGE::MORE_FILES: return PROGRESS_AFTER_PEOPLE_FILE;
    case STAGE::COMMIT: return PROGRESS_AFTER_MORE_FILES;
    case STAGE::OVER: return PROGRESS_END;
    }
    return 0;
}

FOLDER_SAVE::FILE FOLDER_SAVE::get_file() const
{
    switch (stage) {
    case STAGE::START:
    case STAGE::SERVER_FILE:
    case STAGE::COMPANIONS: return FILE::SERVER;
    case STAGE::CLIENT_FILE: return FILE::CLIENT;
    case STAGE::PEOPLE_FILE_OPEN:
    case STAGE::PEOPLE_FILE_RECORDS: return FILE::PEOPLE;
    default: return FILE::NONE;
    }
}
