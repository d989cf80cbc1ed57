// check_database: loads and links a database folder without the window
// and says whether it is whole.
//
//   check_database FOLDER
//
// Prints the number of records of every table, or the first error with
// its file, table, record and offset. Exit status 0 when the folder loaded,
// 1 when it did not, 2 for a wrong command line.
#include "database/code/database.h"
#include "database/code/database_file_error.h"
#include "tqos/platform/files.h"
#include "tqos/platform/utf8.h"
#include "tqos/system/folder.h"

#include <cstdio>
#include <string>

static bool file_exists(const std::string& path)
{
    return platform_exists(utf8_to_utf16(path));
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: check_database FOLDER\n");
        return 2;
    }
    std::string path = argv[1];
    if (path.empty() || path.back() != '/')
        path += '/';
    // A folder holds the server file, or only the client file.
    const bool server = file_exists(path + "server_db.dat") || !file_exists(path + "client_db.dat");

    DATABASE database;
    database.create_tables();
    FOLDER folder(STRING(utf8_to_utf16(path).c_str()));
    if (!database.load_database_folder(folder, server)) {
        const std::string error = utf16_to_utf8(std::u16string(database.get_file_error().describe().view()));
        std::printf("error: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s loaded and linked (%s file, version %u)\n", argv[1], server ? "server" : "client",
        unsigned(database.get_file_version()));
#define TQ_PRINT_TABLE_COUNT(CLASS, NAME, CODE, REGISTERED) \
    std::printf("%-32s %d\n", #NAME, int(database.get_##NAME##_table()->get_count()));
    DATABASE_ALL_TABLES(TQ_PRINT_TABLE_COUNT)
#undef TQ_PRINT_TABLE_COUNT
    return 0;
}
