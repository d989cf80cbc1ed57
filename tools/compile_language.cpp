// compile_language: makes the compiled language files (".ltc") the program
// reads from their language text files (".ltf"), which are what translators
// edit. The shipped languages in data/languages are made with it:
//
//     compile_language data/languages/Fake
//
// Each argument names a text file, with or without its ".ltf"; the compiled
// file is written beside it. "--check-value=N" compiles for an application
// that sets its own language-table check value (decimal or 0x...).
#include "tqos/platform/utf8.h"
#include "tqos/system/folder.h"
#include "tqos/text/language_compiler.h"
#include "tqos/text/string.h"
#include "tqos/text/system_language.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

static bool compile_one(const std::string& argument)
{
    std::filesystem::path path = std::filesystem::absolute(argument);
    if (path.extension() == ".ltf")
        path.replace_extension();
    const std::u16string folder_path = path_from_native(path.parent_path().string() + "/");
    const std::u16string name = path_from_native(path.filename().string());
    const FOLDER folder(STRING(folder_path.data(), int32_t(folder_path.size())));
    STRING error;
    if (compile_language(folder, FILE_NAME(STRING(name.data(), int32_t(name.size()))), error))
        return true;
    std::fprintf(stderr, "compile_language: %s\n", text_with_paths_to_native(error.view()).c_str());
    return false;
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: compile_language [--check-value=N] LANGUAGE_TEXT_FILE...\n");
        return 2;
    }
    bool all_compiled = true;
    for (int i = 1; i < argc; ++i) {
        static constexpr char CHECK_VALUE_OPTION[] = "--check-value=";
        if (std::strncmp(argv[i], CHECK_VALUE_OPTION, sizeof CHECK_VALUE_OPTION - 1) == 0) {
            set_language_table_check_value(uint16_t(STRING(argv[i] + sizeof CHECK_VALUE_OPTION - 1).to_long()));
            continue;
        }
        all_compiled = compile_one(argv[i]) && all_compiled;
    }
    return all_compiled ? 0 : 1;
}
