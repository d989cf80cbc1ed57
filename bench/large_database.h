#pragma once
// The generated large database the database benchmarks work on (250,000
// people, 5,000 clubs), made by make_database in a separate process, so
// that its memory is not the benchmark's, into a private temporary folder
// that goes with the object. A benchmark using it defines
// MAKE_DATABASE_PROGRAM as the path of make_database. The named shape
// (make_database --named) gives every person a name of his own, names
// every record in every language and gives the human manager saved
// filters.

#include "database/code/database.h"
#include "database/code/files/database_reader.h"
#include "tqos/platform/files.h"
#include "tqos/platform/utf8.h"
#include "tqos/system/folder.h"
#include "tqos/text/string.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

class LARGE_DATABASE_FOLDER {
public:
    enum class SHAPE { PLAIN, NAMED };

    // `benchmark_name` names the temporary folder and the error message.
    explicit LARGE_DATABASE_FOLDER(const char* benchmark_name, SHAPE shape = SHAPE::PLAIN)
        : benchmark_name(benchmark_name)
    {
        const std::u16string base = utf8_to_utf16(std::filesystem::temp_directory_path().string() + "/");
        path = utf16_to_utf8(platform_make_private_folder(base + utf8_to_utf16(benchmark_name) + u"_"));
        if (path.empty()) {
            std::fprintf(stderr, "%s: no temporary folder could be made\n", benchmark_name);
            return;
        }
        path += "/";
        const std::string command = std::string("'") + MAKE_DATABASE_PROGRAM + "' --large "
            + (shape == SHAPE::NAMED ? "--named " : "") + "--seed 1 --people 250000 --clubs 5000 '" + path + "'";
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "%s: make_database failed: %s\n", benchmark_name, command.c_str());
            remove();
        }
    }
    ~LARGE_DATABASE_FOLDER() { remove(); }
    LARGE_DATABASE_FOLDER(const LARGE_DATABASE_FOLDER&) = delete;
    LARGE_DATABASE_FOLDER& operator=(const LARGE_DATABASE_FOLDER&) = delete;

    void remove()
    {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
        path.clear();
    }

    FOLDER folder() const { return FOLDER(STRING(utf8_to_utf16(path).c_str())); }

    // Makes the database's tables and loads the folder into them; false,
    // with a message, when the folder was not made or does not load.
    bool load_into(DATABASE& database) const
    {
        if (path.empty())
            return false;
        database.create_tables();
        FOLDER loaded = folder();
        if (DATABASE_READER(database).load_folder(loaded, /*server=*/true))
            return true;
        std::fprintf(stderr, "%s: the large database could not be loaded\n", benchmark_name);
        return false;
    }

    // The folder with a trailing "/", or empty when it could not be made.
    std::string path;

private:
    const char* benchmark_name;
};
