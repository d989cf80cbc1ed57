#pragma once
#include "tqos/platform/files.h"
#include "tqos/platform/utf8.h"
#include "tqos/system/folder.h"
#include "tqos/text/string.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

using BYTES = std::vector<uint8_t>;

// A private folder (mkdtemp) beside the test program, removed with
// everything in it when the test ends. Links inside are removed, never
// followed.
class SCRATCH_FOLDER {
public:
    SCRATCH_FOLDER()
    {
        const std::u16string program = platform_executable_path();
        const std::u16string beside = program.substr(0, program.rfind(u'/') + 1);
        path = utf16_to_utf8(platform_make_private_folder(beside + u"file_tests_"));
        EXPECT_FALSE(path.empty()) << "no scratch folder";
    }
    SCRATCH_FOLDER(const SCRATCH_FOLDER&) = delete;
    SCRATCH_FOLDER& operator=(const SCRATCH_FOLDER&) = delete;
    ~SCRATCH_FOLDER()
    {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }

    // The scratch folder as a FOLDER, with its trailing "/".
    FOLDER folder() const { return FOLDER(text()); }
    STRING text() const { return STRING(utf8_to_utf16(path + "/").c_str()); }
    std::string native(const std::string& name) const { return path + "/" + name; }

    void make_folder(const std::string& name) const { std::filesystem::create_directories(native(name)); }
    void write(const std::string& name, const BYTES& bytes) const
    {
        std::ofstream out(native(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    void write(const std::string& name, const std::string& text) const { write(name, BYTES(text.begin(), text.end())); }
    BYTES read(const std::string& name) const
    {
        std::ifstream in(native(name), std::ios::binary);
        return BYTES(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool exists(const std::string& name) const
    {
        std::error_code ignored;
        return std::filesystem::exists(std::filesystem::symlink_status(native(name), ignored));
    }
    // Every name in the folder, hidden ones included, sorted.
    std::vector<std::string> names(const std::string& subfolder = "") const
    {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(native(subfolder)))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    std::string path;
};

// Makes every write of the file layer fail after `bytes` more bytes, for as
// long as it lives.
class SCOPED_WRITE_LIMIT {
public:
    explicit SCOPED_WRITE_LIMIT(int64_t bytes) { set_platform_write_limit(bytes); }
    SCOPED_WRITE_LIMIT(const SCOPED_WRITE_LIMIT&) = delete;
    SCOPED_WRITE_LIMIT& operator=(const SCOPED_WRITE_LIMIT&) = delete;
    ~SCOPED_WRITE_LIMIT() { set_platform_write_limit(-1); }
};

// While it lives, a read or a write of the file layer that asks for more
// than `bytes` bytes at once fails: what goes through in pieces passes.
class SCOPED_TRANSFER_LIMIT {
public:
    explicit SCOPED_TRANSFER_LIMIT(int64_t bytes) { set_platform_transfer_limit(bytes); }
    SCOPED_TRANSFER_LIMIT(const SCOPED_TRANSFER_LIMIT&) = delete;
    SCOPED_TRANSFER_LIMIT& operator=(const SCOPED_TRANSFER_LIMIT&) = delete;
    ~SCOPED_TRANSFER_LIMIT() { set_platform_transfer_limit(-1); }
};

// While it lives, the reads and writes of the file layer are recorded:
// `take` ends the record and gives it.
class SCOPED_TRANSFER_RECORD {
public:
    SCOPED_TRANSFER_RECORD() { platform_start_transfer_record(); }
    SCOPED_TRANSFER_RECORD(const SCOPED_TRANSFER_RECORD&) = delete;
    SCOPED_TRANSFER_RECORD& operator=(const SCOPED_TRANSFER_RECORD&) = delete;
    ~SCOPED_TRANSFER_RECORD() { (void)platform_stop_transfer_record(); }
    PLATFORM_TRANSFER_RECORD take() { return platform_stop_transfer_record(); }
};

// While it lives, every file of the name measures `bytes` more than it
// holds (set_platform_file_padding).
class SCOPED_FILE_PADDING {
public:
    SCOPED_FILE_PADDING(std::string_view name, int64_t bytes) { set_platform_file_padding(name, bytes); }
    SCOPED_FILE_PADDING(const SCOPED_FILE_PADDING&) = delete;
    SCOPED_FILE_PADDING& operator=(const SCOPED_FILE_PADDING&) = delete;
    ~SCOPED_FILE_PADDING() { set_platform_file_padding("", 0); }
};

// While it lives, the file layer meets a fault on every file of the name
// (set_platform_file_fault).
class SCOPED_FILE_FAULT {
public:
    SCOPED_FILE_FAULT(
        std::string_view name, PLATFORM_FILE_FAULT fault, int error, int64_t offset = 0, bool once = false)
    {
        set_platform_file_fault(name, fault, error, offset, once);
    }
    SCOPED_FILE_FAULT(const SCOPED_FILE_FAULT&) = delete;
    SCOPED_FILE_FAULT& operator=(const SCOPED_FILE_FAULT&) = delete;
    ~SCOPED_FILE_FAULT() { set_platform_file_fault("", PLATFORM_FILE_FAULT::OPEN, 0); }
};

// While it lives, a new file made beside an old one cannot be given the
// old one's permissions, as on a file system that refuses them.
class SCOPED_PERMISSIONS_REFUSED {
public:
    SCOPED_PERMISSIONS_REFUSED() { set_platform_permissions_refused(true); }
    SCOPED_PERMISSIONS_REFUSED(const SCOPED_PERMISSIONS_REFUSED&) = delete;
    SCOPED_PERMISSIONS_REFUSED& operator=(const SCOPED_PERMISSIONS_REFUSED&) = delete;
    ~SCOPED_PERMISSIONS_REFUSED() { set_platform_permissions_refused(false); }
};

// While it lives, counts the renames and deletions of the file layer and
// makes renames fail: from the `first_failing`-th rename on (1 for the
// first), `failing_count` of them, or every one for a count of -1. A first
// of 0 fails none and only counts. Deletions fail too when asked.
class SCOPED_RENAME_FAULT {
public:
    enum class DELETIONS { ALLOWED, REFUSED };
    SCOPED_RENAME_FAULT(int32_t first_failing, int32_t failing_count, DELETIONS deletions = DELETIONS::ALLOWED)
    {
        renames = deletions_seen = 0;
        first = first_failing;
        count = failing_count;
        deletions_refused = deletions == DELETIONS::REFUSED;
        set_platform_file_change_hook(&decide);
    }
    SCOPED_RENAME_FAULT(const SCOPED_RENAME_FAULT&) = delete;
    SCOPED_RENAME_FAULT& operator=(const SCOPED_RENAME_FAULT&) = delete;
    ~SCOPED_RENAME_FAULT() { set_platform_file_change_hook(nullptr); }

    static int32_t get_renames() { return renames; }
    static int32_t get_deletions() { return deletions_seen; }

private:
    static bool decide(PLATFORM_FILE_CHANGE change)
    {
        if (change == PLATFORM_FILE_CHANGE::DELETE) {
            ++deletions_seen;
            return !deletions_refused;
        }
        ++renames;
        if (first <= 0 || renames < first)
            return true;
        return count >= 0 && renames >= first + count;
    }

    static inline int32_t renames = 0;
    static inline int32_t deletions_seen = 0;
    static inline int32_t first = 0;
    static inline int32_t count = 0;
    static inline bool deletions_refused = false;
};

// While it lives, the `nth` sync (or close) of a file of the file layer
// fails as on a device error.
class SCOPED_FILE_STEP_FAULT {
public:
    SCOPED_FILE_STEP_FAULT(PLATFORM_FILE_STEP step, int32_t nth) { set_platform_file_step_fault(step, nth); }
    SCOPED_FILE_STEP_FAULT(const SCOPED_FILE_STEP_FAULT&) = delete;
    SCOPED_FILE_STEP_FAULT& operator=(const SCOPED_FILE_STEP_FAULT&) = delete;
    ~SCOPED_FILE_STEP_FAULT() { set_platform_file_step_fault(PLATFORM_FILE_STEP::SYNC, 0); }
};

// The words for the system's refusal of a new folder in /sys, a folder of
// the system's own: nobody may make one there, root included (as others it
// is a folder they may not write in, and read-only where so mounted).
inline std::string words_for_a_folder_refused_in_sys()
{
    struct statvfs system {};
    if (statvfs("/sys", &system) == 0 && (system.f_flag & ST_RDONLY))
        return "the file system is read-only";
    return geteuid() == 0 ? "operation not permitted" : "permission denied";
}

inline std::u16string wide_text(const STRING& text)
{
    return std::u16string(text.view());
}
