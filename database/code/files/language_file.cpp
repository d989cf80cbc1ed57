#include "database/code/files/language_file.h"

#include "database/code/database.h"
#include "database/code/files/database_file_error.h"
#include "database/code/files/database_language.h"
#include "database/code/files/database_writer.h"
#include "database/code/records/world/language.h"
#include "tqos/properties/symbol.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/folder.h"
#include "tqos/text/string.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// Index:
//   [SECTION] Reading the language file
//   [SECTION] Writing the language file

namespace {

constexpr const char* LANGUAGE_FILE = "lang_db.dat";
constexpr uint16_t WRITTEN_VERSION = 299;
// The bytes of one directory entry: u32 unique id, u32 block offset.
constexpr int64_t DIRECTORY_ENTRY_SIZE = 8;

const SYMBOL& dat_type()
{
    static const SYMBOL type(".dat");
    return type;
}

} // namespace

// [SECTION] Reading the language file

bool LANGUAGE_FILE_READER::read_directory(FOLDER& folder)
{
    if (!database.has_tables())
        return false;
    const char* file = LANGUAGE_FILE;
    FILE_INPUT_STREAM stream(folder, STRING("lang_db"), dat_type(), FILE_MODE::READ, 0);
    if (!stream.is_open()) {
        // A lang_db.dat that is there and cannot be read is not passed
        // over for an older file.
        if (stream.get_open_fault() != FILE_OPEN_FAULT::MISSING) {
            database.note_file_error(LANGUAGE_FILE, "directory", -1, -1, describe_open_failure(stream).c_str());
            return false;
        }
        const std::string lang_db_fault = describe_open_failure(stream);
        // The older name of the same file.
        file = "language_database.dat";
        if (!stream.open(folder, STRING("language_database"), dat_type(), FILE_MODE::READ, 0)) {
            const std::string reason = "lang_db.dat: " + lang_db_fault + "; language_database.dat: "
                + describe_open_failure(stream);
            database.note_file_error(LANGUAGE_FILE, "directory", -1, -1, reason.c_str());
            return false;
        }
    }
    if (!read_directory_entries(stream, file, nullptr)) {
        database.note_read_failure(file, stream);
        return false;
    }
    return true;
}

bool LANGUAGE_FILE_READER::read_directory_entries(FILE_STREAM& stream, const char* file, DIRECTORY* directory)
{
    const int32_t count_offset = file_offset_of(stream);
    uint8_t count = 0;
    if (!stream.read_byte(count)) {
        database.note_file_error(file, "directory", -1, count_offset, "the file ends before the language count");
        return false;
    }
    int64_t left = 0;
    if (!measure_bytes_left(stream, left)) {
        database.note_file_error(file, "directory", -1, count_offset, UNMEASURED_FILE);
        return false;
    }
    if (left >= 0 && int64_t(count) * DIRECTORY_ENTRY_SIZE > left) {
        char reason[120];
        std::snprintf(reason, sizeof reason, "a directory of %u languages is more than the %lld bytes left",
            unsigned(count), (long long)left);
        database.note_file_error(file, "directory", -1, count_offset, reason);
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        const int32_t entry_offset = file_offset_of(stream);
        uint32_t unique_id = 0;
        uint32_t block_offset = 0;
        if (!stream.read_unsigned_long(unique_id) || !stream.read_unsigned_long(block_offset)) {
            database.note_file_error(file, "directory", i, entry_offset, "the file ends inside the directory");
            return false;
        }
        // A language the database does not hold is passed over.
        if (LANGUAGE* language = database.get_language_table()->find(int32_t(unique_id)))
            language->set_block_offset(block_offset);
        else if (directory)
            directory->ids_not_held.push_back(unique_id);
    }
    if (directory)
        directory->count = count;
    // A seek, size or position the system would not give, met where the
    // reading went on, fails the directory as a read error does.
    if (stream.has_place_failed()) {
        database.note_file_error(file, "directory", -1, -1, describe_read_failure(stream).c_str());
        return false;
    }
    return true;
}

DATABASE_LANGUAGE* LANGUAGE_FILE_READER::load_language(LANGUAGE* language, FOLDER& folder)
{
    if (!language || language->get_block_offset() == LANGUAGE::NO_BLOCK)
        return nullptr;
    FILE_INPUT_STREAM stream(folder, STRING("lang_db"), dat_type(), FILE_MODE::READ, 0);
    if (!stream.is_open()) {
        database.note_file_error(LANGUAGE_FILE, "", -1, -1, describe_open_failure(stream).c_str());
        return nullptr;
    }
    return read_block(language, stream);
}

DATABASE_LANGUAGE* LANGUAGE_FILE_READER::read_block(LANGUAGE* language, FILE_STREAM& stream)
{
    const uint32_t offset = language->get_block_offset();
    const int32_t size = stream.get_size();
    const int32_t block_offset
        = int32_t(std::min<int64_t>(int64_t(stream.get_data_start()) + int64_t(offset), INT32_MAX));
    const bool placed = size >= 0 && offset < uint32_t(size) && stream.seek(int32_t(offset));
    // The system would not give the size or go to the block: no block
    // beyond the end.
    if (!placed && stream.has_read_failed()) {
        database.note_file_error(LANGUAGE_FILE, "language block", language->get_table_index(), block_offset,
            describe_read_failure(stream).c_str());
        return nullptr;
    }
    if (!placed) {
        char reason[120];
        std::snprintf(reason, sizeof reason, "the block of language %d lies beyond the end of the file",
            int(language->get_unique_id()));
        database.note_file_error(LANGUAGE_FILE, "language block", language->get_table_index(), block_offset, reason);
        return nullptr;
    }
    DATABASE_LANGUAGE* block = new DATABASE_LANGUAGE(language);
    if (!block->read(stream) || stream.has_place_failed()) {
        // A block cut short would apply only some of its names.
        delete block;
        char reason[120];
        std::snprintf(reason, sizeof reason, "the block of language %d cannot be read whole (it fails at offset %d)",
            int(language->get_unique_id()), int(file_offset_of(stream)));
        database.note_file_error(LANGUAGE_FILE, "language block", language->get_table_index(), block_offset, reason);
        database.note_read_failure(LANGUAGE_FILE, stream);
        return nullptr;
    }
    return block;
}

bool LANGUAGE_FILE_READER::load_blocks(FOLDER& folder)
{
    database.delete_language_list();
    database.get_files_read_in_part().forget(LANGUAGE_FILE);
    if (!database.has_tables())
        return false;
    // The blocks stand in the file in the order of the directory, which
    // is the order the list is written back in.
    std::vector<LANGUAGE*> languages;
    for (int32_t i = 0; i < database.get_language_table()->get_count(); ++i)
        if (LANGUAGE* language = database.get_language_table()->get(i))
            if (language->get_block_offset() != LANGUAGE::NO_BLOCK)
                languages.push_back(language);
    std::sort(languages.begin(), languages.end(), [](const LANGUAGE* a, const LANGUAGE* b) {
        if (a->get_block_offset() != b->get_block_offset())
            return a->get_block_offset() < b->get_block_offset();
        return a->get_table_index() < b->get_table_index();
    });
    const auto failed = [this] {
        database.delete_language_list();
        return false;
    };
    FILE_INPUT_STREAM stream(folder, STRING("lang_db"), dat_type(), FILE_MODE::READ, 0);
    if (!stream.is_open()) {
        // The directory came from the file's older name, and named no
        // language of the database: there is no block to read.
        if (languages.empty() && stream.get_open_fault() == FILE_OPEN_FAULT::MISSING) {
            database.make_language_list();
            return true;
        }
        database.note_file_error(LANGUAGE_FILE, "", -1, -1, describe_open_failure(stream).c_str());
        return false;
    }
    // The directory again, as the blocks' reading sees it, and each block:
    // the bytes the reading went over, from the first byte after the
    // header.
    DIRECTORY directory;
    if (!read_directory_entries(stream, LANGUAGE_FILE, &directory)) {
        database.note_read_failure(LANGUAGE_FILE, stream);
        return false;
    }
    const auto read_to = [this, &stream](int64_t& end) {
        end = stream.position();
        if (end >= 0)
            return true;
        database.note_file_error(LANGUAGE_FILE, "", -1, -1, describe_read_failure(stream).c_str());
        return false;
    };
    std::vector<std::pair<int64_t, int64_t>> spans(1, { 0, 0 });
    if (!read_to(spans[0].second))
        return false;
    for (LANGUAGE* language : languages) {
        DATABASE_LANGUAGE* block = read_block(language, stream);
        if (!block || !database.add_language(block))
            return failed();
        spans.emplace_back(int64_t(language->get_block_offset()), 0);
        if (!read_to(spans.back().second))
            return failed();
    }
    const int32_t size = stream.get_size();
    if (size < 0) {
        database.note_file_error(LANGUAGE_FILE, "", -1, -1, describe_read_failure(stream).c_str());
        return failed();
    }
    // A file that lists no language is still the folder's language file: a
    // save writes it back, so that the folder it saves into loads.
    database.make_language_list();
    note_blocks_not_read(folder, directory, spans, size);
    return true;
}

void LANGUAGE_FILE_READER::note_blocks_not_read(const FOLDER& folder, const DIRECTORY& directory,
    std::vector<std::pair<int64_t, int64_t>>& spans, int64_t size)
{
    // The bytes no span covers, between the spans and after the last.
    std::sort(spans.begin(), spans.end());
    int64_t unread = 0;
    int64_t reached = 0;
    for (const auto& [start, end] : spans) {
        unread += std::max<int64_t>(start - reached, 0);
        reached = std::max(reached, end);
    }
    unread += std::max<int64_t>(size - reached, 0);
    const int32_t read = database.get_language_count();
    if (unread == 0 && read == directory.count)
        return;

    // What was left unread, then what a save does with the file.
    char part[200] = "its directory lists no language";
    if (read < directory.count)
        std::snprintf(part, sizeof part, "%d of the %d languages its directory lists could be read", int(read),
            int(directory.count));
    else if (directory.count > 0)
        std::snprintf(part, sizeof part, "its directory lists %d language%s", int(directory.count),
            directory.count == 1 ? "" : "s");
    std::string what = part;
    for (size_t i = 0; i < directory.ids_not_held.size(); ++i) {
        what += i == 0 ? " (the database holds no language of id " : ", ";
        what += std::to_string(directory.ids_not_held[i]);
    }
    if (!directory.ids_not_held.empty())
        what += ")";
    if (unread > 0) {
        std::snprintf(part, sizeof part, ", and %lld of its bytes lie outside the directory and the blocks read",
            (long long)unread);
        what += part;
    }
    database.get_files_read_in_part().note(LANGUAGE_FILE, folder.get_path(), what);
    if (read == 0)
        std::snprintf(part, sizeof part, "a language file of no language");
    else
        std::snprintf(part, sizeof part, "the %d language%s read", int(read), read == 1 ? "" : "s");
    const std::string warning = std::string(LANGUAGE_FILE) + " is not read whole: " + what
        + ". A save into this folder leaves the file as it is, and one into another folder writes " + part + ".";
    database.note_load_warning(STRING(warning.c_str()));
}

// [SECTION] Writing the language file

PLATFORM_LOOK LANGUAGE_FILE_WRITER::is_wanted(const FOLDER& folder, std::string& failure) const
{
    if (!database.has_language_list())
        return PLATFORM_LOOK::NO;
    return database.get_files_read_in_part().may_replace(LANGUAGE_FILE, folder, failure);
}

bool LANGUAGE_FILE_WRITER::save(FOLDER& folder)
{
    std::string failure;
    const PLATFORM_LOOK wanted = is_wanted(folder, failure);
    if (wanted == PLATFORM_LOOK::FAILED)
        database.note_file_error(LANGUAGE_FILE, "", -1, -1, failure.c_str());
    if (wanted != PLATFORM_LOOK::YES)
        return wanted == PLATFORM_LOOK::NO;
    return save_database_file(database, folder, "lang_db", LANGUAGE_FILE, WRITTEN_VERSION,
        [this](FILE_STREAM& stream) { return write(stream); });
}

bool LANGUAGE_FILE_WRITER::write(FILE_STREAM& stream)
{
    if (!database.has_language_list())
        return true;
    const int32_t count = database.get_language_count();
    // The directory names places in the file: a place the system would not
    // give fails the write rather than send a block somewhere else.
    const auto place = [&stream](int32_t& at) {
        at = stream.position();
        return at >= 0;
    };
    int32_t directory_position = -1;
    bool written = stream.write_byte(uint8_t(count)) && place(directory_position);
    for (int32_t i = 0; written && i < 2 * count; ++i)
        written = stream.write_unsigned_long(0);
    // Each block where it starts; then the directory over the zeros.
    for (int32_t i = 0; written && i < count; ++i) {
        const DATABASE_LANGUAGE* block = database.get_language_at(i);
        int32_t block_position = -1;
        written = place(block_position);
        if (written) {
            block->get_language()->set_block_offset(uint32_t(block_position));
            written = block->write(stream);
        }
    }
    int32_t end_position = -1;
    written = written && place(end_position) && stream.seek(directory_position);
    for (int32_t i = 0; written && i < count; ++i) {
        const LANGUAGE* language = database.get_language_at(i)->get_language();
        written = stream.write_unsigned_long(uint32_t(language->get_unique_id()))
            && stream.write_unsigned_long(language->get_block_offset());
    }
    written = written && stream.seek(end_position);
    if (!written)
        database.note_file_error(LANGUAGE_FILE, "", -1, -1, with_failure_reason("writing failed", stream).c_str());
    return written;
}
