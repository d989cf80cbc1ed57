#include "tools/check_database_command.h"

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

// Whether anything stands at the file's place: a file, or a link even to
// nothing, which the load then names with what is wrong with it rather
// than take it for a missing file. A file that cannot be looked at is
// neither there nor missing: FAILED, `failure` naming it.
static PLATFORM_LOOK look_for_database_file(const FOLDER& folder, const char* name, std::string& failure)
{
    STRING path;
    PLATFORM_FILE_INFO info;
    const PLATFORM_LOOK look = folder.look_for_file(FILE_NAME(name), SYMBOL(".dat"), path, info);
    if (look == PLATFORM_LOOK::FAILED)
        failure = with_file_named(
            (std::string(name) + ".dat").c_str(), describe_look_failure(info), info.folder_failed);
    return look;
}

static std::string with_separator(std::string path)
{
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

// The program's words as bytes to print: a path in them comes out as the
// user gave it, bytes that are not UTF-8 and all.
static std::string printable(const STRING& text)
{
    return text_with_paths_to_native(text.view());
}

static std::string error_text(const DATABASE& database)
{
    return printable(database.get_file_error().describe());
}

// The folders of the path that are not there yet, the deepest first: the
// ones a save into it makes, and takes away again when it fails, so that a
// refused save leaves no folder behind.
static std::vector<std::u16string> folders_not_there(std::u16string path)
{
    std::vector<std::u16string> missing;
    while (path.size() > 1 && path.back() == u'/')
        path.pop_back();
    PLATFORM_FILE_INFO info;
    while (!path.empty() && platform_look_at(path, info) == PLATFORM_LOOK::NO) {
        missing.push_back(path);
        const size_t slash = path.find_last_of(u'/');
        if (slash == std::u16string::npos || slash == 0)
            break;
        path.resize(slash);
    }
    return missing;
}

// Each folder given that is still empty goes, the deepest first.
static void take_away(const std::vector<std::u16string>& made)
{
    for (const std::u16string& folder : made)
        (void)platform_remove_folder(folder);
}

static int usage()
{
    std::fprintf(stderr, "usage: check_database FOLDER\n"
                         "       check_database --save-to OUTPUT_FOLDER FOLDER\n");
    return 2;
}

int run_check_database(const std::vector<std::string>& words, FILE* out)
{
    std::string input;
    std::string output;
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "--save-to" && i + 1 < words.size() && output.empty()) {
            output = words[++i];
            if (output.empty())
                return usage();
        } else if (!words[i].empty() && words[i][0] != '-' && input.empty()) {
            input = words[i];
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
    // The folders by their own bytes, as the system names them.
    FOLDER folder(STRING(path_from_native(path).c_str()));
    // A save cut short is finished first: until then the folder's main file
    // may stand aside under another name.
    if (!database.finish_interrupted_save(folder)) {
        std::fprintf(out, "error: %s\n", error_text(database).c_str());
        return 1;
    }
    // A folder holds the server file, or only the client file.
    std::string failure;
    const PLATFORM_LOOK server_file = look_for_database_file(folder, "server_db", failure);
    const PLATFORM_LOOK client_file
        = server_file == PLATFORM_LOOK::NO ? look_for_database_file(folder, "client_db", failure) : PLATFORM_LOOK::NO;
    if (server_file == PLATFORM_LOOK::FAILED || client_file == PLATFORM_LOOK::FAILED) {
        std::fprintf(out, "error: %s\n", failure.c_str());
        return 1;
    }
    const bool server = server_file == PLATFORM_LOOK::YES || client_file == PLATFORM_LOOK::NO;
    // What a save writes is a whole folder, which a client file cannot
    // give: it lacks the teams and the histories.
    if (!server && !output.empty()) {
        std::fprintf(out, "error: %s holds no server file; only a folder with one can be saved\n", input.c_str());
        return 1;
    }
    const std::string output_path = output.empty() ? std::string() : with_separator(output);
    FOLDER output_folder(STRING(path_from_native(output_path).c_str()));
    // What the program refuses to open for editing is not saved either: its
    // files must open as database files, and be writable where the save
    // writes into them.
    if (!output.empty()) {
        const PLATFORM_LOOK same = output_folder.is_same_folder(folder, failure);
        if (same == PLATFORM_LOOK::FAILED) {
            std::fprintf(out, "error: %s\n", failure.c_str());
            return 1;
        }
        const FILE_MODE mode = same == PLATFORM_LOOK::YES ? FILE_MODE::UPDATE : FILE_MODE::READ;
        std::vector<STRING> names;
        STRING failed;
        std::string why;
        if (!check_database_files(folder, mode, names, failed, why)) {
            if (failed.is_empty())
                std::fprintf(out, "error: %s\n", why.c_str());
            else
                std::fprintf(out, "error: the database file '%s' cannot be opened for editing: %s\n",
                    printable(failed).c_str(), why.c_str());
            return 1;
        }
    }

    if (!DATABASE_READER(database).load_folder(folder, server)) {
        std::fprintf(out, "error: %s\n", error_text(database).c_str());
        return 1;
    }
    std::fprintf(out, "%s loaded and linked (%s file, version %u)\n", input.c_str(), server ? "server" : "client",
        unsigned(database.get_file_version()));
    // The playing-history files are named as the program's load names
    // them when it does not read them whole.
    HISTORY_FILE histories;
    histories.reset(folder);
    for (const STRING& told : histories.describe_files_not_read_whole(database.get_playing_history_index()))
        database.note_load_warning(told);
    for (const STRING& warning : database.get_load_warnings())
        std::fprintf(out, "warning: %s\n", printable(warning).c_str());
#define TQ_PRINT_TABLE_COUNT(CLASS, NAME, CODE, REGISTERED) \
    std::fprintf(out, "%-32s %d\n", #NAME, int(database.get_##NAME##_table()->get_count()));
    DATABASE_ALL_TABLES(TQ_PRINT_TABLE_COUNT)
#undef TQ_PRINT_TABLE_COUNT
    if (output.empty())
        return 0;

    std::string reason;
    std::u16string unseen;
    const std::vector<std::u16string> made = folders_not_there(path_from_native(output_path));
    if (!platform_create_folder_path(path_from_native(output_path), reason, &unseen)) {
        take_away(made);
        // A folder the system could not look at may well be there: it is
        // named for what failed, the look.
        if (!unseen.empty())
            std::fprintf(out, "error: the folder %s could not be looked at: %s\n",
                text_with_paths_to_native(unseen).c_str(), reason.c_str());
        else
            std::fprintf(out, "error: the folder %s could not be made: %s\n", output.c_str(), reason.c_str());
        return 1;
    }
    // The playing-history files go with the database, as the program's
    // save takes them: into another folder whole, as read.
    const auto write_histories = [&](REPLACING_FILE_SET& set) { return histories.write_into(set, output_folder); };
    if (!DATABASE_WRITER(database).save_folder(output_folder, write_histories)) {
        take_away(made);
        std::fprintf(out, "error: saving into %s: %s\n", output.c_str(), error_text(database).c_str());
        return 1;
    }
    std::fprintf(out, "saved into %s\n", output.c_str());
    return 0;
}
