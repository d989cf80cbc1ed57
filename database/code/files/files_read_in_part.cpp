/*
 * Keeps one note per file name, saying which folder the file was partly read from, and answers by
 * comparing that folder with the target of a save.
 */
#include "database/code/files/files_read_in_part.h"

#include "tqos/system/folder.h"

#include <algorithm>

void FILES_READ_IN_PART::note(const char* file, const STRING& folder_path, const std::string& what)
{
    // Dropping the older note first keeps names unique, even across folders; find_in relies on
    // this when it returns at the first name that matches.
    forget(file);
    files.push_back({ file, folder_path, what });
}

void FILES_READ_IN_PART::forget(const char* file)
{
    files.erase(std::remove_if(files.begin(), files.end(),
                    [file](const FILE_READ_IN_PART& noted) { return noted.file == file; }),
        files.end());
}

PLATFORM_LOOK FILES_READ_IN_PART::find_in(
    const char* file, const FOLDER& target, const std::string*& what, std::string& failure) const
{
    what = nullptr;
    for (const FILE_READ_IN_PART& noted : files) {
        if (noted.file != file)
            continue;
        const PLATFORM_LOOK same = FOLDER(noted.folder_path).is_same_folder(target, failure);
        // The pointer leads into the list itself, so use it before the next note or forget.
        if (same == PLATFORM_LOOK::YES)
            what = &noted.what;
        return same;
    }
    return PLATFORM_LOOK::NO;
}

PLATFORM_LOOK FILES_READ_IN_PART::may_replace(const char* file, const FOLDER& target, std::string& failure) const
{
    const std::string* what = nullptr;
    const PLATFORM_LOOK read_in_part = find_in(file, target, what, failure);
    if (read_in_part == PLATFORM_LOOK::FAILED)
        return read_in_part;
    return read_in_part == PLATFORM_LOOK::YES ? PLATFORM_LOOK::NO : PLATFORM_LOOK::YES;
}
