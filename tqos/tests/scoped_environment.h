#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Sets (or, with a null value, clears) an environment variable for as long
// as it lives, then puts the old state back.
class SCOPED_VARIABLE {
public:
    SCOPED_VARIABLE(const char* name, const char* value) : name(name)
    {
        if (const char* old = getenv(name)) {
            had_value = true;
            old_value = old;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    SCOPED_VARIABLE(const SCOPED_VARIABLE&) = delete;
    SCOPED_VARIABLE& operator=(const SCOPED_VARIABLE&) = delete;
    ~SCOPED_VARIABLE()
    {
        if (had_value)
            setenv(name, old_value.c_str(), 1);
        else
            unsetenv(name);
    }

private:
    const char* name;
    bool had_value = false;
    std::string old_value;
};

// A fresh folder of its own under the system's temporary folder, removed
// with everything in it at the end.
class TEMPORARY_FOLDER {
public:
    TEMPORARY_FOLDER()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tqos_test_XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path = pattern;
    }
    TEMPORARY_FOLDER(const TEMPORARY_FOLDER&) = delete;
    TEMPORARY_FOLDER& operator=(const TEMPORARY_FOLDER&) = delete;
    ~TEMPORARY_FOLDER()
    {
        std::error_code ignored;
        if (!path.empty()) {
            // A test may have closed a folder inside to its owner.
            std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                std::filesystem::perm_options::add, ignored);
            std::filesystem::remove_all(path, ignored);
        }
    }

    std::string file(const std::string& name) const { return path + "/" + name; }

    std::string path;
};

inline std::string read_whole_file(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream contents;
    contents << stream.rdbuf();
    return contents.str();
}

inline bool file_exists(const std::string& path)
{
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}
