// check_database: loads and links a database folder without the window
// and says whether it is whole.
//
//   check_database FOLDER
//   check_database --save-to OUTPUT_FOLDER FOLDER
//
// A save that a crash cut short is finished first. Prints the number of
// records of every table and what the load found wanting without failing
// ("warning: ..."), or the first error with its file, table, record and
// offset. With --save-to the database loaded is
// then saved into OUTPUT_FOLDER (made when missing), so that a load and a
// save can be checked from the command line: the files written are those
// the program would write. Exit status 0 when the folder loaded (and was
// saved), 1 when it did not, 2 for a wrong command line. Only a folder with
// a server file can be saved.
#include "database/code/database.h"
#include "database/code/files/database_file_error.h"
#include "database/code/files/database_reader.h"
#include "database/code/files/database_writer.h"
#include "database/editor/filters/record_filters.h"
#include "tqos/platform/files.h"
#include "tqos/platform/utf8.h"
#include "tqos/system/folder.h"

#include <cstdio>
#include <cstring>
#include <string>

static bool file_exists(const std::string& path)
{
    return platform_exists(utf8_to_utf16(path));
}

static std::string with_separator(std::string path)
{
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

static std::string error_text(const DATABASE& database)
{
    return database.get_file_error().describe().to_utf8();
}

static int usage()
{
    std::fprintf(stderr, "usage: check_database FOLDER\n"
                         "       check_database --save-to OUTPUT_FOLDER FOLDER\n");
    return 2;
}

int main(int argc, char** argv)
{
    std::string input;
    std::string output;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--save-to") == 0 && i + 1 < argc && output.empty()) {
            output = argv[++i];
            if (output.empty())
                return usage();
        } else if (argv[i][0] != '-' && input.empty()) {
            input = argv[i];
        } else {
            return usage();
        }
    }
    if (input.empty())
        return usage();
    // A human manager's saved filters read as they do in the program.
    register_stored_filter_classes();
    const std::string path = with_separator(input);
    DATABASE database;
    database.create_tables();
    FOLDER folder(STRING(utf8_to_utf16(path).c_str()));
    // A save cut short is finished first: until then the folder's main file
    // may stand aside under another name.
    if (!database.finish_interrupted_save(folder)) {
        std::printf("error: %s\n", error_text(database).c_str());
        return 1;
    }
    // A folder holds the server file, or only the client file.
    const bool server = file_exists(path + "server_db.dat") || !file_exists(path + "client_db.dat");
    // What a save writes is a whole folder, which a client file cannot
    // give: it lacks the teams and the histories.
    if (!server && !output.empty()) {
        std::printf("error: %s holds no server file; only a folder with one can be saved\n", input.c_str());
        return 1;
    }

    if (!DATABASE_READER(database).load_folder(folder, server)) {
        std::printf("error: %s\n", error_text(database).c_str());
        return 1;
    }
    std::printf("%s loaded and linked (%s file, version %u)\n", input.c_str(), server ? "server" : "client",
        unsigned(database.get_file_version()));
    for (const STRING& warning : database.get_load_warnings())
        std::printf("warning: %s\n", warning.to_utf8().c_str());
#define TQ_PRINT_TABLE_COUNT(CLASS, NAME, CODE, REGISTERED) \
    std::printf("%-32s %d\n", #NAME, int(database.get_##NAME##_table()->get_count()));
    DATABASE_ALL_TABLES(TQ_PRINT_TABLE_COUNT)
#undef TQ_PRINT_TABLE_COUNT
    if (output.empty())
        return 0;

    const std::string output_path = with_separator(output);
    std::string reason;
    if (!platform_create_folder_path(utf8_to_utf16(output_path), reason)) {
        std::printf("error: the folder %s could not be made: %s\n", output.c_str(), reason.c_str());
        return 1;
    }
    FOLDER output_folder(STRING(utf8_to_utf16(output_path).c_str()));
    if (!DATABASE_WRITER(database).save_folder(output_folder)) {
        std::printf("error: saving into %s: %s\n", output.c_str(), error_text(database).c_str());
        return 1;
    }
    std::printf("saved into %s\n", output.c_str());
    return 0;
}
