#include "database/code/database.h"

#include "database/code/files/database_file_error.h"
#include "database/code/files/database_language.h"
#include "database/code/records/world/language.h"
#include "database/code/records/world/removed_record.h"
#include "tqos/properties/symbol.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/folder.h"
#include "tqos/text/string.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

// Index:
//   [SECTION] The language list
//   [SECTION] Reading the language file
//   [SECTION] Selecting the current language
//   [SECTION] Writing the language file

namespace {

constexpr const char* LANGUAGE_FILE = "lang_db.dat";
constexpr uint16_t WRITTEN_VERSION = 299;
// The bytes of one directory entry: u32 unique id, u32 block offset.
constexpr int64_t DIRECTORY_ENTRY_SIZE = 8;
// The list's count is one byte in the file.
constexpr size_t LARGEST_LANGUAGE_COUNT = 255;

const SYMBOL& dat_type()
{
    static const SYMBOL type(".dat");
    return type;
}

// The standard database folder; false while none is registered (then the
// root of the computer would stand in for it, and no change file is
// looked for there).
bool find_database_folder(FOLDER& out)
{
    static const SYMBOL name("database_folder");
    if (!is_standard_folder(name))
        return false;
    out = FOLDER(name);
    return true;
}

} // namespace

// [SECTION] The language list

uint8_t DATABASE::get_language_count() const
{
    return language_list ? uint8_t(language_list->size()) : 0;
}

DATABASE_LANGUAGE* DATABASE::get_language_at(int32_t position) const
{
    if (!language_list || position < 0 || size_t(position) >= language_list->size())
        return nullptr;
    return (*language_list)[size_t(position)];
}

bool DATABASE::add_language(DATABASE_LANGUAGE* block)
{
    if (!block || !block->get_language() || (language_list && language_list->size() >= LARGEST_LANGUAGE_COUNT)) {
        delete block;
        return false;
    }
    if (!language_list)
        language_list = new std::vector<DATABASE_LANGUAGE*>;
    language_list->push_back(block);
    return true;
}

int8_t DATABASE::find_language_index(const LANGUAGE* language) const
{
    if (!language_list)
        return -1;
    for (size_t i = language_list->size(); i-- > 0;)
        if ((*language_list)[i]->get_language() == language)
            return int8_t(i);
    return -1;
}

void DATABASE::delete_language_list()
{
    if (!language_list)
        return;
    for (DATABASE_LANGUAGE* block : *language_list)
        delete block;
    delete language_list;
    language_list = nullptr;
}

// [SECTION] Reading the language file

bool DATABASE::read_language_directory(FOLDER& folder)
{
    if (!has_tables())
        return false;
    const char* file = LANGUAGE_FILE;
    FILE_INPUT_STREAM stream(folder, STRING("lang_db"), dat_type(), FILE_MODE::READ, 0);
    if (!stream.is_open()) {
        const FILE_OPEN_FAULT lang_db_fault = stream.get_open_fault();
        // The older name of the same file.
        file = "language_database.dat";
        if (!stream.open(folder, STRING("language_database"), dat_type(), FILE_MODE::READ, 0)) {
            char reason[200];
            std::snprintf(reason, sizeof reason, "lang_db.dat: %s; language_database.dat: %s",
                describe_open_fault(lang_db_fault), describe_open_fault(stream.get_open_fault()));
            note_file_error(LANGUAGE_FILE, "directory", -1, -1, reason);
            return false;
        }
    }
    const int32_t count_offset = file_offset_of(stream);
    uint8_t count = 0;
    if (!stream.read_byte(count)) {
        note_file_error(file, "directory", -1, count_offset, "the file ends before the language count");
        return false;
    }
    const int64_t left = bytes_left_in(stream);
    if (left >= 0 && int64_t(count) * DIRECTORY_ENTRY_SIZE > left) {
        char reason[120];
        std::snprintf(reason, sizeof reason, "a directory of %u languages is more than the %lld bytes left",
            unsigned(count), (long long)left);
        note_file_error(file, "directory", -1, count_offset, reason);
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        const int32_t entry_offset = file_offset_of(stream);
        uint32_t unique_id = 0;
        uint32_t block_offset = 0;
        if (!stream.read_unsigned_long(unique_id) || !stream.read_unsigned_long(block_offset)) {
            note_file_error(file, "directory", i, entry_offset, "the file ends inside the directory");
            return false;
        }
        // A language the database does not hold is passed over.
        if (LANGUAGE* language = language_table->find(int32_t(unique_id)))
            language->set_block_offset(block_offset);
    }
    return true;
}

DATABASE_LANGUAGE* DATABASE::load_language(LANGUAGE* language, FOLDER& folder)
{
    if (!language || language->get_block_offset() == LANGUAGE::NO_BLOCK)
        return nullptr;
    FILE_INPUT_STREAM stream(folder, STRING("lang_db"), dat_type(), FILE_MODE::READ, 0);
    if (!stream.is_open()) {
        note_file_error(LANGUAGE_FILE, "", -1, -1, describe_open_fault(stream.get_open_fault()));
        return nullptr;
    }
    const uint32_t offset = language->get_block_offset();
    const int32_t size = stream.get_size();
    const int32_t block_offset
        = int32_t(std::min<int64_t>(int64_t(stream.get_data_start()) + int64_t(offset), INT32_MAX));
    if (size < 0 || offset >= uint32_t(size) || !stream.seek(int32_t(offset))) {
        char reason[120];
        std::snprintf(reason, sizeof reason, "the block of language %d lies beyond the end of the file",
            int(language->get_unique_id()));
        note_file_error(LANGUAGE_FILE, "language block", language->get_table_index(), block_offset, reason);
        return nullptr;
    }
    DATABASE_LANGUAGE* block = new DATABASE_LANGUAGE(language);
    if (!block->read(stream)) {
        // A block cut short would apply only some of its names.
        delete block;
        char reason[120];
        std::snprintf(reason, sizeof reason, "the block of language %d cannot be read whole (it fails at offset %d)",
            int(language->get_unique_id()), int(file_offset_of(stream)));
        note_file_error(LANGUAGE_FILE, "language block", language->get_table_index(), block_offset, reason);
        return nullptr;
    }
    return block;
}

bool DATABASE::load_language_blocks(FOLDER& folder)
{
    delete_language_list();
    if (!has_tables())
        return false;
    // The blocks stand in the file in the order of the directory, which
    // is the order the list is written back in.
    std::vector<LANGUAGE*> languages;
    for (int32_t i = 0; i < language_table->get_count(); ++i)
        if (LANGUAGE* language = language_table->get(i))
            if (language->get_block_offset() != LANGUAGE::NO_BLOCK)
                languages.push_back(language);
    std::sort(languages.begin(), languages.end(), [](const LANGUAGE* a, const LANGUAGE* b) {
        if (a->get_block_offset() != b->get_block_offset())
            return a->get_block_offset() < b->get_block_offset();
        return a->get_table_index() < b->get_table_index();
    });
    for (LANGUAGE* language : languages) {
        DATABASE_LANGUAGE* block = load_language(language, folder);
        if (!block || !add_language(block)) {
            delete_language_list();
            return false;
        }
    }
    return true;
}

// [SECTION] Selecting the current language

bool DATABASE::set_current_language(LANGUAGE* language, FOLDER* folder)
{
    bool result = true;
    if (language != current_language) {
        DATABASE_LANGUAGE* block = nullptr;
        DATABASE_LANGUAGE* loaded = nullptr;
        const int8_t position = find_language_index(language);
        if (position >= 0) {
            block = get_language_at(position);
        } else if (folder) {
            block = loaded = load_language(language, *folder);
        } else {
            FOLDER database_folder;
            if (find_database_folder(database_folder))
                block = loaded = load_language(language, database_folder);
        }
        if (!block) {
            result = false;
        } else {
            if (removed_record_table)
                removed_record_table->clear_records();
            current_language = language;
            result = block->apply(*this);
            delete loaded;
            if (removed_record_table)
                removed_record_table->sort_records(compare_records_by_unique_id, /*renumber=*/true);
        }
    }
    // The change files of the language follow every selection.
    clear_name_change_lists();
    FOLDER database_folder;
    if (find_database_folder(database_folder))
        (void)apply_language_change_files(database_folder);
    return result;
}

bool DATABASE::select_language_by_name(const STRING& name, FOLDER& folder)
{
    if (!has_tables())
        return false;
    for (int32_t i = 0; i < language_table->get_count(); ++i) {
        LANGUAGE* language = language_table->get(i);
        if (!language)
            continue;
        const STRING& own_name = language->get_name();
        if (own_name.find(name, 0, /*case_sensitive=*/false) == 0
            || (own_name.equals_c_string("Chinese Simple") && name.equals_c_string("chinese (simplified)")))
            return set_current_language(language, &folder);
    }
    return language_table->get_count() == 0;
}

// [SECTION] Writing the language file

bool DATABASE::save_language_file(FOLDER& folder)
{
    if (!language_list)
        return true;
    if (!finish_interrupted_save(folder))
        return false;
    REPLACING_FILE_OUTPUT_STREAM stream(folder, STRING("lang_db"), dat_type(), FILE_MODE::WRITE, WRITTEN_VERSION);
    if (!stream.is_open()) {
        note_file_error(LANGUAGE_FILE, "", -1, -1, "the file cannot be created beside the old one");
        return false;
    }
    if (!write_language_file(stream)) {
        stream.close();
        return false;
    }
    if (!stream.commit()) {
        note_file_error(LANGUAGE_FILE, "", -1, -1, "the file could not be written out whole or put in place");
        return false;
    }
    return true;
}

bool DATABASE::write_language_file(FILE_STREAM& stream)
{
    if (!language_list)
        return true;
    const size_t count = language_list->size();
    bool written = stream.write_byte(uint8_t(count));
    const int32_t directory_position = stream.position();
    for (size_t i = 0; written && i < 2 * count; ++i)
        written = stream.write_unsigned_long(0);
    // Each block where it starts; then the directory over the zeros.
    for (size_t i = 0; written && i < count; ++i) {
        const DATABASE_LANGUAGE* block = (*language_list)[i];
        block->get_language()->set_block_offset(uint32_t(stream.position()));
        written = block->write(stream);
    }
    const int32_t end_position = written ? stream.position() : -1;
    written = written && stream.seek(directory_position);
    for (size_t i = 0; written && i < count; ++i) {
        const LANGUAGE* language = (*language_list)[i]->get_language();
        written = stream.write_unsigned_long(uint32_t(language->get_unique_id()))
            && stream.write_unsigned_long(language->get_block_offset());
    }
    written = written && stream.seek(end_position);
    if (!written)
        note_file_error(LANGUAGE_FILE, "", -1, -1, "a write failed");
    return written;
}
