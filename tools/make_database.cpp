// make_database: makes a database folder from the record classes.
//
//   make_database OUTPUT_FOLDER
//       the small sample database the program ships (data/db)
//   make_database --large [--named] --seed N --people P --clubs C OUTPUT_FOLDER
//       a large database for the benchmarks, the same for the same seed;
//       --named gives every person a name of a wide stock, names every
//       record in every language and gives the human manager saved filters
#include "tools/database_generator/database_generator.h"

#include "tqos/platform/utf8.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

static int usage()
{
    std::fprintf(stderr, "usage: make_database OUTPUT_FOLDER\n"
                         "       make_database --large [--named] --seed N --people P --clubs C OUTPUT_FOLDER\n");
    return 2;
}

static bool read_number(const char* text, int32_t low, int32_t& out)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!end || *end || end == text || value < low || value > 100000000)
        return false;
    out = int32_t(value);
    return true;
}

int main(int argc, char** argv)
{
    GENERATOR_SETTINGS settings;
    std::string output;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        int32_t value = 0;
        if (std::strcmp(argument, "--large") == 0) {
            settings.large = true;
            settings.people = 250000;
            settings.clubs = 5000;
        } else if (std::strcmp(argument, "--named") == 0) {
            settings.named = true;
        } else if ((std::strcmp(argument, "--seed") == 0 || std::strcmp(argument, "--people") == 0
                       || std::strcmp(argument, "--clubs") == 0)
            && i + 1 < argc) {
            if (!read_number(argv[++i], argument[2] == 's' ? 0 : 1, value))
                return usage();
            if (argument[2] == 's')
                settings.seed = uint32_t(value);
            else if (argument[2] == 'p')
                settings.people = value;
            else
                settings.clubs = value;
        } else if (argument[0] != '-' && output.empty()) {
            output = argument;
        } else {
            return usage();
        }
    }
    if (output.empty() || (settings.named && !settings.large))
        return usage();
    if (output.back() != '/')
        output += '/';
    std::string error;
    // The folder by its own bytes, as the system names it.
    if (!make_database_folder(STRING(path_from_native(output).c_str()), settings, error)) {
        std::fprintf(stderr, "make_database: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
