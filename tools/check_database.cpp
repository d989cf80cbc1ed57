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
// the program would write, the playing-history files among them, and a
// folder the program would refuse to open for editing (a database file
// whose header is damaged, and, when OUTPUT_FOLDER is FOLDER, one that
// cannot be written) is refused. Exit status 0 when the folder loaded (and
// was saved), 1 when it did not, 2 for a wrong command line. Only a folder
// with a server file can be saved.
#include "database/code/database.h"
#include "database/code/files/database_file_error.h"
#include "database/code/files/database_reader.h"
#include "database/code/files/database_writer.h"
#include "database/editor/filters/record_filters.h"
#include "database/editor/history_file.h"
#include "tqos/platform/files.h"
#include "tqos/platform/utf8.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/folder.h"
#include "tqos/system/replacing_file_set.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Whether anything stands at the path: a file, or a link even to nothing,
// which the load then names with what is wrong with it rather than take
// it for a missing file.
static bool entry_is_there(const std::string& path)
{
    PLATFORM_FILE_INFO info;
    platform_get_file_info(utf8_to_utf16(path), info);
    return info.exists || info.is_link;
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
    const bool server = entry_is_there(path + "server_db.dat") || !entry_is_there(path + "client_db.dat");
    // What a save writes is a whole folder, which a client file cannot
    // give: it lacks the teams and the histories.
    if (!server && !output.empty()) {
        std::printf("error: %s holds no server file; only a folder with one can be saved\n", input.c_str());
        return 1;
    }
    const std::string output_path = output.empty() ? std::string() : with_separator(output);
    FOLDER output_folder(STRING(utf8_to_utf16(output_path).c_str()));
    // What the program refuses to open for editing is not saved either: its
    // files must open as database files, and be writable where the save
    // writes into them.
    if (!output.empty()) {
        const FILE_MODE mode = output_folder.is_same_folder(folder) ? FILE_MODE::UPDATE : FILE_MODE::READ;
        std::vector<STRING> names;
        STRING failed;
        std::string why;
        if (!check_database_files(folder, mode, names, failed, why)) {
            std::printf("error: the database file '%s' cannot be opened for editing: %s\n",
                failed.to_utf8().c_str(), why.c_str());
            return 1;
        }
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

    std::string reason;
    if (!platform_create_folder_path(utf8_to_utf16(output_path), reason)) {
        std::printf("error: the folder %s could not be made: %s\n", output.c_str(), reason.c_str());
        return 1;
    }
    // The playing-history files go with the database, as the program's
    // save takes them: into another folder whole, as read.
    HISTORY_FILE histories;
    histories.reset(folder);
    const auto write_histories = [&](REPLACING_FILE_SET& set) { return histories.write_into(set, output_folder); };
    if (!DATABASE_WRITER(database).save_folder(output_folder, write_histories)) {
        std::printf("error: saving into %s: %s\n", output.c_str(), error_text(database).c_str());
        return 1;
    }
    std::printf("saved into %s\n", output.c_str());
    return 0;
}
