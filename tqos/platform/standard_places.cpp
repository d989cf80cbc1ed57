/*
 * Works out folder paths from environment variables or fixed places and answers them as UTF-16
 * text ending in a slash, or empty text when no place can be named. Paths are built and tested as
 * native bytes and pass through path_from_native only at the end, so a name that is not UTF-8
 * reaches the system calls unchanged. The environment is read again on each call.
 */
#include "tqos/platform/standard_places.h"

#include "tqos/platform/utf8.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

static bool is_folder(const std::string& path)
{
    // stat follows symbolic links, so a link to a folder counts as one.
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

static std::string with_separator(std::string path)
{
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

// Makes every missing folder of the absolute path, each for this user
// alone. Folders that exist are left as they are.
static bool make_private_folders(const std::string& path)
{
    // Starting at 1 skips the root. Only text before a slash is made, so the path must end in one:
    // "/a/b/" makes "/a", then "/a/b".
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    // mkdir also answers EEXIST for a plain file, so the finished path is tested.
    return is_folder(path);
}

std::u16string platform_xdg_base_folder(const char* variable, const char* fallback, bool create)
{
    std::string path;
    const char* value = getenv(variable);
    if (value && value[0] == '/') {
        path = with_separator(value);
    } else {
        const char* home = getenv("HOME");
        // A relative or missing home names no place: guessing one could
        // scatter the user's files into the working folder.
        if (!home || home[0] != '/')
            return {};
        path = with_separator(home) + fallback + "/";
    }
    if (create && !make_private_folders(path))
        return {};
    return path_from_native(path);
}

std::u16string platform_home_folder()
{
    const char* home = getenv("HOME");
    if (!home || home[0] != '/' || !is_folder(home))
        return {};
    return path_from_native(with_separator(home));
}

std::u16string platform_user_data_home(bool create)
{
    return platform_xdg_base_folder("XDG_DATA_HOME", ".local/share", create);
}

std::u16string platform_temporary_root()
{
    const char* value = getenv("TMPDIR");
    if (value && value[0] == '/')
        return path_from_native(with_separator(value));
    return u"/tmp/";
}

std::u16string platform_fonts_folder()
{
    static const char* const FONTS = "/usr/share/fonts/";
    return is_folder(FONTS) ? path_from_native(FONTS) : std::u16string();
}
