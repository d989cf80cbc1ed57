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

// Names joined as a reader says them: "A", "A and B", "A, B and C".
std::string joined_names(const std::vector<std::string>& names)
{
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

std::string language_name(const LANGUAGE& language)
{
    const std::string name = language.get_name().to_utf8();
    return name.empty() ? "the language of id " + std::to_string(language.get_unique_id()) : name;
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
            database.note_open_failure(LANGUAGE_FILE, "directory", -1, stream);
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
    // Which entries are in doubt only the blocks tell: each is read, and
    // let go.
    DIRECTORY directory;
    std::vector<std::pair<int64_t, int64_t>> spans;
    if (!read_directory_entries(stream, file, directory) || !read_blocks(stream, directory, nullptr, spans)) {
        database.note_read_failure(file, stream);
        return false;
    }
    return true;
}

bool LANGUAGE_FILE_READER::read_directory_entries(FILE_STREAM& stream, const char* file, DIRECTORY& directory)
{
    directory = DIRECTORY();
    const int64_t count_offset = file_offset_of(stream);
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
        const int64_t entry_offset = file_offset_of(stream);
        ENTRY entry;
        if (!stream.read_unsigned_long(entry.unique_id) || !stream.read_unsigned_long(entry.offset)) {
            database.note_file_error(file, "directory", i, entry_offset, "the file ends inside the directory");
            return false;
        }
        // A language the database does not hold is passed over.
        entry.language = database.get_language_table()->find(int32_t(entry.unique_id));
        directory.entries.push_back(entry);
    }
    directory.end = 1 + int64_t(count) * DIRECTORY_ENTRY_SIZE;
    // A seek, size or position the system would not give, met where the
    // reading went on, fails the directory as a read error does.
    if (stream.has_place_failed()) {
        database.note_file_error(file, "directory", -1, -1, describe_read_failure(stream).c_str());
        return false;
    }
    return true;
}

bool LANGUAGE_FILE_READER::read_blocks(FILE_STREAM& stream, DIRECTORY& directory,
    std::vector<DATABASE_LANGUAGE*>* blocks, std::vector<std::pair<int64_t, int64_t>>& spans)
{
    std::vector<ENTRY>& entries = directory.entries;
    const auto has_block = [](const ENTRY& entry) { return entry.offset != LANGUAGE::NO_BLOCK; };
    // What the directory alone shows: a block starting inside the
    // directory; among the others, an id named twice, blocks out of the
    // directory's order or sharing a start.
    const auto inside_directory = [&directory, &has_block](const ENTRY& entry) {
        return has_block(entry) && int64_t(entry.offset) < directory.end;
    };
    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i].in_doubt = entries[i].in_doubt || inside_directory(entries[i]);
        for (size_t j = i + 1; j < entries.size(); ++j) {
            const bool named_twice = entries[i].unique_id == entries[j].unique_id;
            const bool out_of_order = has_block(entries[i]) && has_block(entries[j]) && !inside_directory(entries[i])
                && !inside_directory(entries[j]) && entries[j].offset <= entries[i].offset;
            if (named_twice || out_of_order)
                entries[i].in_doubt = entries[j].in_doubt = true;
        }
    }
    // The blocks of the languages held, in the order of the file: one that
    // runs over the start of another's is in doubt, and so is that other.
    std::vector<size_t> order;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].language && has_block(entries[i]))
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&entries](size_t a, size_t b) {
        return entries[a].offset < entries[b].offset;
    });
    // A block read whole that runs over no start stays so: the starts the
    // blocks after it run over lie further on.
    spans.assign(1, { 0, directory.end });
    std::vector<DATABASE_LANGUAGE*> read;
    const auto let_go = [&read] {
        for (DATABASE_LANGUAGE* block : read)
            delete block;
        return false;
    };
    for (const size_t i : order) {
        ENTRY& entry = entries[i];
        if (entry.in_doubt)
            continue;
        DATABASE_LANGUAGE* block = read_block(entry.language, entry.offset, stream);
        if (!block)
            return let_go();
        const int64_t end = stream.position();
        if (end < 0) {
            delete block;
            database.note_file_error(LANGUAGE_FILE, "", -1, -1, describe_read_failure(stream).c_str());
            return let_go();
        }
        for (ENTRY& other : entries)
            if (&other != &entry && has_block(other) && other.offset > entry.offset && other.offset < end)
                entry.in_doubt = other.in_doubt = true;
        if (entry.in_doubt) {
            delete block;
            continue;
        }
        read.push_back(block);
        spans.emplace_back(int64_t(entry.offset), end);
    }
    for (const ENTRY& entry : entries)
        if (entry.language)
            entry.language->set_block_offset(entry.in_doubt ? LANGUAGE::NO_BLOCK : entry.offset);
    if (blocks)
        blocks->insert(blocks->end(), read.begin(), read.end());
    else
        let_go();
    return true;
}

DATABASE_LANGUAGE* LANGUAGE_FILE_READER::load_language(LANGUAGE* language, FOLDER& folder)
{
    if (!language || language->get_block_offset() == LANGUAGE::NO_BLOCK)
        return nullptr;
    FILE_INPUT_STREAM stream(folder, STRING("lang_db"), dat_type(), FILE_MODE::READ, 0);
    if (!stream.is_open()) {
        database.note_open_failure(LANGUAGE_FILE, "", -1, stream);
        return nullptr;
    }
    return read_block(language, language->get_block_offset(), stream);
}

DATABASE_LANGUAGE* LANGUAGE_FILE_READER::read_block(LANGUAGE* language, uint32_t offset, FILE_STREAM& stream)
{
    const int64_t size = stream.get_size();
    const int64_t block_offset = int64_t(stream.get_data_start()) + int64_t(offset);
    const bool placed = size >= 0 && int64_t(offset) < size && stream.seek(int64_t(offset));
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
        std::snprintf(reason, sizeof reason,
            "the block of language %d cannot be read whole (it fails at offset %lld)", int(language->get_unique_id()),
            (long long)file_offset_of(stream));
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
    FILE_INPUT_STREAM stream(folder, STRING("lang_db"), dat_type(), FILE_MODE::READ, 0);
    if (!stream.is_open()) {
        // The directory came from the file's older name, and named no
        // language of the database: there is no block to read.
        bool any_block = false;
        for (int32_t i = 0; i < database.get_language_table()->get_count(); ++i)
            if (const LANGUAGE* language = database.get_language_table()->get(i))
                any_block = any_block || language->get_block_offset() != LANGUAGE::NO_BLOCK;
        if (!any_block && stream.get_open_fault() == FILE_OPEN_FAULT::MISSING) {
            database.make_language_list();
            return true;
        }
        database.note_open_failure(LANGUAGE_FILE, "", -1, stream);
        return false;
    }
    // The blocks in the order they stand in the file, which is the order
    // the list is written back in.
    DIRECTORY directory;
    std::vector<DATABASE_LANGUAGE*> blocks;
    std::vector<std::pair<int64_t, int64_t>> spans;
    if (!read_directory_entries(stream, LANGUAGE_FILE, directory) || !read_blocks(stream, directory, &blocks, spans)) {
        database.note_read_failure(LANGUAGE_FILE, stream);
        return false;
    }
    const int64_t size = stream.get_size();
    if (size < 0)
        database.note_file_error(LANGUAGE_FILE, "", -1, -1, describe_read_failure(stream).c_str());
    // A file that lists no language is still the folder's language file: a
    // save writes it back, so that the folder it saves into loads.
    database.make_language_list();
    bool added = size >= 0;
    for (DATABASE_LANGUAGE* block : blocks) {
        if (added)
            added = database.add_language(block);
        else
            delete block;
    }
    if (!added) {
        database.delete_language_list();
        return false;
    }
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
    std::vector<std::string> ids_not_held;
    bool entry_not_read = false;
    for (const ENTRY& entry : directory.entries) {
        if (!entry.language)
            ids_not_held.push_back(std::to_string(entry.unique_id));
        entry_not_read = entry_not_read || database.find_language_index(entry.language) < 0;
    }
    if (unread == 0 && !entry_not_read)
        return;

    // The languages of the database whose names were read, those whose
    // names were not, and of those the ones whose entry is in doubt.
    std::vector<std::string> read;
    std::vector<std::string> not_read;
    std::vector<std::string> in_doubt;
    for (int32_t i = 0; i < database.get_language_table()->get_count(); ++i) {
        const LANGUAGE* language = database.get_language_table()->get(i);
        if (!language)
            continue;
        (database.find_language_index(language) >= 0 ? read : not_read).push_back(language_name(*language));
        for (const ENTRY& entry : directory.entries)
            if (entry.language == language && entry.in_doubt) {
                in_doubt.push_back(language_name(*language));
                break;
            }
    }
    std::string what;
    if (!not_read.empty())
        what = "the names in " + joined_names(not_read) + " could not be read";
    if (!in_doubt.empty())
        what += " (the file does not tell where "
            + (in_doubt == not_read ? std::string("they") : "those in " + joined_names(in_doubt))
            + " lie, so the database keeps the names its main file gives)";
    if (!ids_not_held.empty()) {
        what += what.empty() ? "the names of " : ", and those of ";
        what += ids_not_held.size() == 1 ? "a language the database does not hold (id "
                                         : std::to_string(ids_not_held.size())
                + " languages the database does not hold (ids ";
        what += joined_names(ids_not_held) + ") were passed over";
    }
    if (what.empty())
        what = "part of it holds no language's names and was not read";
    database.get_files_read_in_part().note(LANGUAGE_FILE, folder.get_path(), what);
    std::string warning = std::string(LANGUAGE_FILE) + " is not read whole: " + what + ".";
    warning += " A save into this folder keeps the file as it is; one into another folder has ";
    warning += read.empty() ? "the names of no language." : "the names in " + joined_names(read) + " only.";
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
    // What fails here is the look at a folder, which the failure names.
    if (wanted == PLATFORM_LOOK::FAILED)
        database.note_file_error("", "", -1, -1, failure.c_str());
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
    // give, or one past what an offset can name, fails the write rather
    // than send a block somewhere else.
    const auto place = [&stream](int64_t& at) {
        at = stream.position();
        return at >= 0 && at < int64_t(LANGUAGE::NO_BLOCK);
    };
    int64_t directory_position = -1;
    bool written = stream.write_byte(uint8_t(count)) && place(directory_position);
    for (int32_t i = 0; written && i < 2 * count; ++i)
        written = stream.write_unsigned_long(0);
    // Each block where it starts; then the directory over the zeros.
    for (int32_t i = 0; written && i < count; ++i) {
        const DATABASE_LANGUAGE* block = database.get_language_at(i);
        int64_t block_position = -1;
        written = place(block_position);
        if (written) {
            block->get_language()->set_block_offset(uint32_t(block_position));
            written = block->write(stream);
        }
    }
    int64_t end_position = -1;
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
