#pragma once
// A database folder as the editor's tests compare it after a save: every
// name in it, none left out, with the bytes of each file.
//
//   file_bytes        the bytes of one file; none when it cannot be read
//   FOLDER_FILES      every entry of a folder by its name: a file with its
//                     bytes, a folder (its name ending in "/") with none
//   files_of_folder   a folder read so
//   same_folder_files whether two are the same: the names missing, added
//                     and changed when they are not
//
// A save writes the main files, the people and language files, the
// playing-history index and the history pair: a check of four of them
// would pass a save that left the pair or the index otherwise than it
// found them, or left a file behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

inline std::vector<char> file_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using FOLDER_FILES = std::map<std::string, std::vector<char>>;

inline FOLDER_FILES files_of_folder(const std::string& path)
{
    FOLDER_FILES files;
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator(path, failed)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory())
            files[name + "/"];
        else
            files[name] = file_bytes(entry.path().string());
    }
    return files;
}

inline ::testing::AssertionResult same_folder_files(const FOLDER_FILES& found, const FOLDER_FILES& expected)
{
    std::string missing;
    std::string added;
    std::string changed;
    for (const auto& [name, bytes] : expected) {
        const auto there = found.find(name);
        if (there == found.end())
            missing += " " + name;
        else if (there->second != bytes)
            changed += " " + name;
    }
    for (const auto& entry : found)
        if (!expected.count(entry.first))
            added += " " + entry.first;
    if (missing.empty() && added.empty() && changed.empty())
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult result = ::testing::AssertionFailure();
    if (!missing.empty())
        result << "missing:" << missing << ". ";
    if (!added.empty())
        result << "added:" << added << ". ";
    if (!changed.empty())
        result << "changed:" << changed << ".";
    return result;
}
