#pragma once
#include "tqos/system/file_stream.h"
#include "tqos/system/folder.h"
#include "tqos/text/string.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// REPLACING_FILE_SET: several files of one folder saved as one, so that
// after a failure, or a crash at any moment, the folder holds either every
// old file or every new one.
//
// Each file is written into a new hidden file beside it (".name.new-" and
// six letters or digits, through a REPLACING_FILE_OUTPUT_STREAM). commit() then
//   1. writes every new file out to the disk and closes it;
//   2. writes the commit file ".save_in_progress", which names every file
//      of the set, its new file and the name its old file moves to
//      (".name.old"), and puts it in place with one rename: from here on
//      the save is decided;
//   3. file by file, moves the old file aside and the new one in;
//   4. removes the commit file, then the old files.
// A failure in step 3 moves everything back, last file first (each new
// file to its new name, each old file in), then removes the commit file and
// the new files: the folder is as it was. A crash leaves the commit file,
// and finish_interrupted_save carries the moves out from it: every new file
// is whole on the disk from step 1 on. So does a second fault, when moving
// back fails or the commit file cannot be removed after it: the new files
// are kept on purpose, and the failure says that the next load of the
// folder completes the save with them.
//
// Commit file: u32 signature 'SVIP' (53 56 49 50), u32 file count n (1 to
// 64), n times (u8 1 when there was an old file, else 0; the file's name,
// its new file's name and its old file's name, each a u16 byte count and
// that many UTF-8 bytes), then the signature again. Names are names in the
// folder, never paths.
class REPLACING_FILE_SET {
public:
    static constexpr const char* COMMIT_FILE_NAME = ".save_in_progress";
    static constexpr int32_t MOST_FILES = 64;

    explicit REPLACING_FILE_SET(const FOLDER& folder);
    REPLACING_FILE_SET(const REPLACING_FILE_SET&) = delete;
    REPLACING_FILE_SET& operator=(const REPLACING_FILE_SET&) = delete;
    // Without a commit every new file is thrown away.
    ~REPLACING_FILE_SET();

    // A new file for name + extension in the folder, opened "wb" at the
    // version through a buffer of the capacity (0: the stream's own). The
    // file opened before is complete by then: its rest goes to the disk,
    // and when that fails it is the file that failed. Null, with the failure
    // noted, when that happens or the new file cannot be made.
    REPLACING_FILE_OUTPUT_STREAM* open(const STRING& name, const SYMBOL& extension, uint16_t version,
        int32_t buffer_capacity = 0);
    // The same for a file written without a header (open_raw), in the
    // machine's byte order: a file copied as it lies.
    REPLACING_FILE_OUTPUT_STREAM* open_raw(const STRING& name, const SYMBOL& extension);
    // The caller's write into a file of the set failed: notes the file
    // whose write failed first (a file opened before may have failed
    // writing out what its buffer held, unseen until now). False.
    bool fail_writing(const REPLACING_FILE_OUTPUT_STREAM& stream);
    // A file of the set cannot be written for a reason of the caller's (what
    // it copies cannot be read): noted as the set's failure, unless one was
    // noted before. False.
    // `failed_at_folder`: the reason names a folder that could not be looked at
    // or listed, and not the file.
    bool fail_file(const STRING& name, const std::string& reason, bool failed_at_folder = false);
    // Puts every file in place as one (above). False, with the failure
    // noted, when the folder was left as it was, or, when even moving back
    // failed (or the commit file could not be removed after it), with the
    // commit file there for finish_interrupted_save and the failure saying
    // so.
    [[nodiscard]] bool commit();

    // The first failure: the file's name ("server_db.dat") and why, with
    // the system's reason when it gave one ("writing failed: no space is
    // left on the device").
    bool has_failed() const { return !failed_file.is_empty(); }
    const STRING& get_failed_file() const { return failed_file; }
    const std::string& get_failure_reason() const { return failure_reason; }
    // The failure is a folder's (its look, or its listing while a file's
    // name in another case was sought), which the reason names: the file
    // is the one the set was at, and may not be there.
    bool has_folder_failed() const { return folder_failed; }

private:
    // A new member for name + extension, opened by `open_stream`; as open.
    template <typename OPEN>
    REPLACING_FILE_OUTPUT_STREAM* add_member(
        const STRING& name, const SYMBOL& extension, int32_t buffer_capacity, const OPEN& open_stream);

    struct MEMBER {
        STRING name;
        std::unique_ptr<REPLACING_FILE_OUTPUT_STREAM> stream;
        std::u16string target_path;
        std::u16string new_path;
        std::u16string old_path;
        bool had_old_file = false;
        // How far step 3 got: the old file moved aside, the new one in.
        bool old_moved = false;
        bool new_moved = false;
    };
    void note_failure(const STRING& name, const std::string& reason, bool failed_at_folder = false);
    // The same for a failure of the member's stream, with the stream's
    // reason from the system.
    void note_stream_failure(const MEMBER& member, const char* what);
    // False, with the system's reason in `reason` when it gave one, when
    // the commit file could not be written or put in place.
    bool write_commit_file(std::string& reason);
    // Moves the files back, from member `last` down. False at the first
    // move that fails, with the file, the move and the system's reason in
    // `failure`.
    bool move_back(int32_t last, std::string& failure);
    void discard_new_files();

    FOLDER folder;
    std::vector<MEMBER> members;
    STRING failed_file;
    std::string failure_reason;
    bool folder_failed = false;
    // The new files are in place, or wait for finish_interrupted_save.
    bool keep_new_files = false;
};

// What a save of these files (names in the folder: "server_db.dat") left in
// the folder when it was cut short is dealt with before the folder is read
// or written again: a commit file is carried out (its new files put in
// place, the old ones removed) and removed; then every hidden new or old
// file of the named files, and of the commit file, is removed. True when
// the folder holds no unfinished save any more, also when it held none.
// False, with the reason in `error`, when a commit file cannot be read or
// carried out: the folder may then mix old and new files and must not be
// read as a whole. When the look for the commit file failed in a folder
// that cannot be listed either, `error` says that the folder could not be
// listed ("the folder F could not be listed: ...", its path as
// text_with_paths_from_native carries it) and `folder_failed`, when given,
// is set: the words name no file.
bool finish_interrupted_save(
    const FOLDER& folder, const std::vector<STRING>& file_names, STRING& error, bool* folder_failed = nullptr);
