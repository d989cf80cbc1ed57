// The database folder reader under libFuzzer: each input is a folder's
// main file, people file and language file (database_folder_input.h),
// written into a private scratch folder and loaded with
// DATABASE_READER::load_folder. Loading must fail cleanly or succeed;
// a folder that loaded must save, the saved folder must load again, and
// saving that must give the same bytes. A folder whose main or people
// file the load read only in part refuses a save into itself, by design:
// its cycle runs through a save into another folder.
#include "fuzz/database_folder_input.h"

#include "database/code/database.h"
#include "database/code/files/database_reader.h"
#include "database/code/files/database_writer.h"
#include "database/code/files/mended_values.h"
#include "database/editor/filters/record_filters.h"
#include "tqos/platform/files.h"
#include "tqos/platform/utf8.h"
#include "tqos/system/folder.h"
#include "tqos/text/string.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct FUZZ_STATE {
    std::string path;
    DATABASE* database = nullptr;
};

FUZZ_STATE state;

void remove_scratch_folder()
{
    std::error_code ignored;
    if (!state.path.empty())
        std::filesystem::remove_all(state.path, ignored);
}

void write_file(const std::string& name, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(state.path + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "fuzz_database_folder: cannot write %s%s\n", state.path.c_str(), name.c_str());
        std::abort();
    }
}

std::vector<uint8_t> read_file(const std::string& folder_path, const std::string& name)
{
    std::ifstream in(folder_path + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

[[noreturn]] void fail(const char* what)
{
    const STRING error = state.database->get_file_error().describe();
    std::fprintf(stderr, "fuzz_database_folder: %s: %s\n", what, utf16_to_utf8(std::u16string(error.view())).c_str());
    std::abort();
}

bool save(FOLDER& folder, bool server)
{
    DATABASE_WRITER writer(*state.database);
    return server ? writer.save_folder(folder) : writer.save_main_file(folder, false);
}

// Whether the load left part of the file unread in the folder, which a
// save into that folder then refuses to write over.
bool read_in_part(const char* file, const FOLDER& folder)
{
    const std::string* what = nullptr;
    std::string failure;
    return state.database->get_files_read_in_part().find_in(file, folder, what, failure) != PLATFORM_LOOK::NO;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // In memory when the system has a memory file system, so that the
    // thousands of writes a second never reach a disk.
    const std::u16string base = std::filesystem::is_directory("/dev/shm") ? u"/dev/shm/" : u"/tmp/";
    state.path = utf16_to_utf8(platform_make_private_folder(base + u"fuzz_database_folder_"));
    if (state.path.empty()) {
        std::fprintf(stderr, "fuzz_database_folder: no scratch folder\n");
        std::abort();
    }
    state.path += "/";
    std::atexit(remove_scratch_folder);
    // A human manager's saved filters read as they do in the program, so
    // that the inputs reach the filters' own readers.
    register_stored_filter_classes();
    state.database = new DATABASE;
    state.database->create_tables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const DATABASE_FOLDER_INPUT input = split_database_folder_input(data, size);
    const std::string main_name = input.server ? "server_db.dat" : "client_db.dat";
    write_file(main_name, input.main_file);
    write_file("people_db.dat", input.people_file);
    write_file("lang_db.dat", input.language_file);

    FOLDER folder { STRING(path_from_native(state.path).c_str()) };
    if (!DATABASE_READER(*state.database).load_folder(folder, input.server)) {
        if (!state.database->get_file_error().is_set())
            fail("a failed load set no error");
        return 0;
    }
    std::string saved_path = state.path;
    if (read_in_part(main_name.c_str(), folder) || read_in_part("people_db.dat", folder)) {
        saved_path += "elsewhere/";
        std::error_code ignored;
        std::filesystem::remove_all(saved_path, ignored);
        std::filesystem::create_directory(saved_path);
        // A client save writes the main file alone, beside the others.
        if (!input.server)
            for (const char* name : { "people_db.dat", "lang_db.dat" })
                std::filesystem::copy_file(state.path + name, saved_path + name);
    }
    FOLDER saved { STRING(path_from_native(saved_path).c_str()) };
    if (!save(saved, input.server))
        fail("a loaded folder does not save");
    const std::vector<uint8_t> saved_main = read_file(saved_path, main_name);
    const std::vector<uint8_t> saved_people = read_file(saved_path, "people_db.dat");
    const std::vector<uint8_t> saved_languages = read_file(saved_path, "lang_db.dat");
    if (!DATABASE_READER(*state.database).load_folder(saved, input.server))
        fail("a saved folder does not load");
    // What a save wrote is what the next load takes: it has nothing to mend.
    // A client save writes its main file alone, so what the load mended in
    // the people file it mends again at every load.
    for (const std::string& mended : state.database->get_mended_values().describe(main_name.c_str())) {
        if (!input.server && mended.rfind("people_db.dat:", 0) == 0)
            continue;
        std::fprintf(stderr, "fuzz_database_folder: %s\n", mended.c_str());
        fail("a saved folder loads with values read otherwise than it holds");
    }
    if (!save(saved, input.server))
        fail("a reloaded folder does not save");
    if (read_file(saved_path, main_name) != saved_main || read_file(saved_path, "people_db.dat") != saved_people
        || read_file(saved_path, "lang_db.dat") != saved_languages)
        fail("a reloaded folder saves other bytes");
    return 0;
}
