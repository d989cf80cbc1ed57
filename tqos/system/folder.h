#pragma once
#include "tqos/containers/container_instances.h"
#include "tqos/containers/reference.h"
#include "tqos/platform/files.h"
#include "tqos/properties/symbol.h"
#include "tqos/system/file_name.h"
#include "tqos/system/result_code.h"
#include "tqos/system/stream.h"
#include "tqos/text/date.h"
#include "tqos/text/string.h"

#include <cstdint>

// Folders and the abstract file containers.
//
// Every file of the system is named by a FOLDER, a FILE_NAME and an
// extension SYMBOL (".dat", or "*", "fold" and "file", which add nothing to
// the name). A FOLDER is a position in the file system that moves (into a
// subfolder, to its parent, to a standard folder), creates and deletes
// folders and files, copies files, lists its entries and opens streams on
// its files. It is also a value (typed value 12): it persists as a
// description relative to a standard folder or to the root.
//
// Paths: an absolute path with a trailing "/" ("/home/ann/data/"). The
// file system's top folder is "/", the one "drive" of this system; above it
// is the root of the computer, the empty path, whose only entry is "/".
//
// Names are compared without regard to case, as on the system the files
// come from: when a name given here does not exist exactly, the entry whose
// name differs only in case is used (tqos/platform/files.h keeps one scan
// per folder for that).
//
// Result codes: RESULT_CODE::SUCCESS or FAILURE. A failed move leaves the
// path as it was, unless the operation says otherwise. Nothing reports to
// the user.
//
// A look at the file system answers yes, no, or that the system could not
// look (PLATFORM_LOOK::FAILED, with its reason): code that reads or writes
// a user's files asks look_for_file and is_same_folder, which tell the
// third answer apart, and takes it for neither.

class FILE_DESC_LIST;
class REPLACING_FILE_OUTPUT_STREAM;
enum class FILE_MODE : uint8_t; // file_stream.h
class TYPED_LIST;

// [SECTION] The abstract containers

// Code that reads or writes files through these interfaces does not need to
// know that they live in a folder of the file system.
class BASE_FILE_CONTAINER {
public:
    virtual ~BASE_FILE_CONTAINER();
    virtual RESULT_CODE delete_file(const FILE_NAME& name, const SYMBOL& extension) = 0;
    virtual RESULT_CODE find_file(const FILE_NAME& name, const SYMBOL& extension) const = 0;
    virtual RESULT_CODE go_to_parent() = 0;
    virtual RESULT_CODE enter_folder(const FILE_NAME& name) = 0;
};

class FILE_INPUT_CONTAINER : public virtual BASE_FILE_CONTAINER {
public:
    ~FILE_INPUT_CONTAINER() override;
    // An empty handle when the file did not open.
    virtual REFERENCE_COUNTER<INPUT_STREAM> open_input_stream(const FILE_NAME& name, const SYMBOL& extension,
        FILE_MODE mode, uint16_t version)
        = 0;
    // Without a header; this default opens nothing.
    virtual REFERENCE_COUNTER<INPUT_STREAM> open_raw_input_stream(const FILE_NAME& name, const SYMBOL& extension,
        bool native_order, FILE_MODE mode);
};

class FILE_OUTPUT_CONTAINER : public virtual BASE_FILE_CONTAINER {
public:
    ~FILE_OUTPUT_CONTAINER() override;
    virtual REFERENCE_COUNTER<OUTPUT_STREAM> open_output_stream(const FILE_NAME& name, const SYMBOL& extension,
        FILE_MODE mode, uint16_t version)
        = 0;
    // This default creates nothing and answers FAILURE.
    virtual RESULT_CODE create_folder(const FILE_NAME& name, bool enter);
    // This default opens nothing.
    virtual REFERENCE_COUNTER<OUTPUT_STREAM> open_raw_output_stream(const FILE_NAME& name,
        const SYMBOL& extension, bool native_order, FILE_MODE mode);
};

// The reading side of a folder.
class BASE_INPUT_FOLDER : public FILE_INPUT_CONTAINER {
public:
    ~BASE_INPUT_FOLDER() override;
};

// The writing side of a folder.
class BASE_OUTPUT_FOLDER : public FILE_OUTPUT_CONTAINER {
public:
    ~BASE_OUTPUT_FOLDER() override;
};

// [SECTION] BASE_FOLDER: what every kind of folder does the same way

class BASE_FOLDER : public BASE_INPUT_FOLDER, public BASE_OUTPUT_FOLDER, public STREAMABLE {
public:
    ~BASE_FOLDER() override;

    // Streams on the files of this folder (the classes of file_stream.h).
    // An empty handle when the file did not open.
    REFERENCE_COUNTER<INPUT_STREAM> open_input_stream(const FILE_NAME& name, const SYMBOL& extension,
        FILE_MODE mode, uint16_t version) override;
    REFERENCE_COUNTER<INPUT_STREAM> open_raw_input_stream(const FILE_NAME& name, const SYMBOL& extension,
        bool native_order, FILE_MODE mode) override;
    REFERENCE_COUNTER<OUTPUT_STREAM> open_output_stream(const FILE_NAME& name, const SYMBOL& extension,
        FILE_MODE mode, uint16_t version) override;
    REFERENCE_COUNTER<OUTPUT_STREAM> open_raw_output_stream(const FILE_NAME& name, const SYMBOL& extension,
        bool native_order, FILE_MODE mode) override;
    // For files that hold the user's data: the stream writes a new file
    // beside the old one, which replaces the old one only when the caller's
    // REPLACING_FILE_OUTPUT_STREAM::commit finds that everything was
    // written. Mode WRITE (versioned) or TEXT_WRITE.
    REFERENCE_COUNTER<REPLACING_FILE_OUTPUT_STREAM> open_replacing_output_stream(const FILE_NAME& name,
        const SYMBOL& extension, FILE_MODE mode, uint16_t version);

    // The entries that pass the filter ("*" everything, "fold" folders, "file"
    // every file, an extension symbol such as ".dat" the files of that
    // kind), sorted by name compared in lower case. Unless `append`, the
    // list is emptied first. FAILURE when `list` is null or when the list is
    // empty afterwards.
    RESULT_CODE get_entries(const SYMBOL& filter, FILE_DESC_LIST* list, bool append = false,
        bool include_hidden = false);
    // Adds the entries without sorting them; FAILURE when the list is empty
    // afterwards.
    virtual RESULT_CODE list_entries(const SYMBOL& filter, FILE_DESC_LIST* list, bool include_hidden) = 0;

    virtual RESULT_CODE delete_folder(const FILE_NAME& name) = 0;
    virtual STRING get_name() const = 0;
    STRING get_display_name() const { return get_name(); }
    virtual RESULT_CODE set_path(const STRING& path) = 0;

    // Follows a path of names split at "/": "." and empty parts are
    // skipped, ".." goes to the parent, a leading "/" starts at the top
    // folder of the file system; every other part is entered (or, with
    // `create`, created and entered). False at the first step that fails;
    // the steps done before stay done.
    bool follow_relative_path(const STRING& path, bool create);

    // [SECTION] Finding the platform's places (standard_folders.cpp)
    //
    // Each moves the folder to a place the standard folders are made from
    // and answers SUCCESS there; on FAILURE the folder stands wherever the
    // fallbacks left it.
    virtual RESULT_CODE go_to_application_folder() = 0;
    virtual RESULT_CODE go_to_data_folder() = 0;
    virtual RESULT_CODE go_to_user_folder() = 0;
    virtual RESULT_CODE go_to_shared_user_folder() = 0;
    virtual RESULT_CODE go_to_fonts_folder() = 0;
    virtual RESULT_CODE go_to_temporary_folder() = 0;
    // Follows the setting "user_data_location" (command line or skin
    // defaults only, never the store) from where the folder stands;
    // FAILURE when it is empty or cannot be followed whole.
    RESULT_CODE go_to_user_data_location();
    // "cache" in the user folder, else in the data folder (or the
    // application folder), made when missing.
    RESULT_CODE go_to_skin_cache_folder();
};

// [SECTION] FOLDER

class FOLDER : public BASE_FOLDER {
public:
    // The application folder (get_application_folder_path).
    FOLDER();
    // A standard folder: the folder stored for the symbol (see
    // set_standard_folder_location). A symbol that is no standard folder
    // gives the root of the computer.
    explicit FOLDER(const SYMBOL& standard_folder);
    // A folder at the path (see set_path); whether it exists is not tested.
    explicit FOLDER(const STRING& path);
    FOLDER(const FOLDER& other);
    FOLDER& operator=(const FOLDER& other);
    ~FOLDER() override;

    // The path with its trailing "/"; empty at the root.
    const STRING& get_path() const { return path; }
    const SYMBOL& get_location() const { return location; }

    // Equal paths, compared exactly.
    bool same_path(const FOLDER& other) const { return path == other.path; }
    // YES for the same path, or another path to the same folder of the file
    // system ("db/" and "./db/", a link to it); NO for another folder, also
    // when either is not there; FAILED when either could not be looked at,
    // with the reason naming the folder in `reason` ("the folder /a/db
    // could not be looked at: permission denied").
    PLATFORM_LOOK is_same_folder(const FOLDER& other, std::string& reason) const;
    bool operator==(const FOLDER& other) const { return same_path(other); }
    void copy_path(const FOLDER& other) { path = other.path; }
    void copy_location(const FOLDER& other);
    bool is_root() const { return path.is_empty(); }

    // The last name of the path; "/" for the top folder; the computer's
    // name at the root.
    STRING get_name() const override;
    // The computer's name, then the path, without the trailing "/":
    // "host/home/ann/data". Made for people to read.
    STRING get_path_from_root() const;
    // The path as it is typed at a prompt, without the trailing "/":
    // "/home/ann/data" ("/" for the top folder, empty at the root).
    STRING get_typed_path() const;

    // [SECTION] Moving
    RESULT_CODE enter_folder(const FILE_NAME& name) override;
    // From the top folder "/" to the root; FAILURE at the root.
    RESULT_CODE go_to_parent() override;
    // The path becomes the text (with a "/" added when it lacks one; the
    // empty text is the root). SUCCESS when that folder exists, but the
    // path is set either way.
    RESULT_CODE set_path(const STRING& new_path) override;
    // An existing folder counts as created. With `enter`, the folder moves
    // into it.
    RESULT_CODE create_folder(const FILE_NAME& name, bool enter) override;
    // The same, with the system's reason for a FAILURE in `reason`, in the
    // program's words, for a message that says why.
    RESULT_CODE create_folder(const FILE_NAME& name, bool enter, STRING& reason);

    // [SECTION] Files
    // The full path of name + extension: on disk the entry whose name
    // differs only in case when no entry has the exact name (the name as
    // given when the system could not look). The empty text at the root,
    // and for a name that would leave the folder (one with a ".." part).
    STRING get_file_path(const FILE_NAME& name, const SYMBOL& extension) const;
    // Looks for name + extension: YES when an entry stands there (a file, a
    // folder, a link even to nothing; `info` says what), NO when none does,
    // FAILED when the system could not look at it or at the folder's names
    // (the reason in `info.failure_reason`). `path` as get_file_path gives
    // it: where a new one would go for NO, empty (with NO) for a name that
    // names no entry of the folder.
    PLATFORM_LOOK look_for_file(
        const FILE_NAME& name, const SYMBOL& extension, STRING& path, PLATFORM_FILE_INFO& info) const;
    // The answer alone.
    PLATFORM_LOOK look_for_file(const FILE_NAME& name, const SYMBOL& extension) const;
    // SUCCESS when the file (or a folder of that name) is there; FAILURE
    // when nothing is, and when the system could not look: where the two
    // differ, look_for_file tells them apart.
    RESULT_CODE find_file(const FILE_NAME& name, const SYMBOL& extension) const override;
    // Removes the file or link, or the folder of that name when it is
    // empty.
    RESULT_CODE delete_file(const FILE_NAME& name, const SYMBOL& extension) override;
    // The same, with the system's reason for a FAILURE in `reason`.
    RESULT_CODE delete_file(const FILE_NAME& name, const SYMBOL& extension, STRING& reason);
    // The folder must be empty.
    RESULT_CODE delete_folder(const FILE_NAME& name) override;
    // Replaces an existing destination; a failed copy leaves it as it was.
    RESULT_CODE copy_file(const FILE_NAME& name, const SYMBOL& extension, const FILE_NAME& destination_name,
        const SYMBOL& destination_extension, const FOLDER& destination) const;
    // The same, with what failed and the system's reason for a FAILURE in
    // `reason` ("writing failed: no space is left on the device").
    RESULT_CODE copy_file(const FILE_NAME& name, const SYMBOL& extension, const FILE_NAME& destination_name,
        const SYMBOL& destination_extension, const FOLDER& destination, STRING& reason) const;

    // [SECTION] Listing
    RESULT_CODE list_entries(const SYMBOL& filter, FILE_DESC_LIST* list, bool include_hidden) override;
    // The entries that pass the filter, as get_entries gives them, where a
    // listing cut short must not pass for a folder that holds fewer: SUCCESS
    // for a whole listing, even of nothing; FAILURE when the system could
    // not list the folder, with the reason naming it in `reason` ("the
    // folder /a/b/ could not be listed: ..."). Hidden entries only when
    // `include_hidden`.
    RESULT_CODE get_every_entry(
        const SYMBOL& filter, FILE_DESC_LIST& list, std::string& reason, bool include_hidden = true);

    // [SECTION] Standard folders
    // The folder takes the path stored for the standard folder and
    // remembers the symbol as its location. FAILURE, and nothing changes,
    // for a symbol that is no standard folder.
    RESULT_CODE set_location(const SYMBOL& standard_folder);

    // [SECTION] The platform's places (standard_folders.cpp)
    //
    // Each works from any folder, the root of the computer included.
    //
    // The folder the program's data folders are in (get_application_folder_path).
    RESULT_CODE go_to_application_folder() override;
    // "data" in the application folder.
    RESULT_CODE go_to_data_folder() override;
    // The user data location, else "user data" beside the program, else
    // (for the first running copy of a named application) the user's data
    // folder, $XDG_DATA_HOME/Corvane/<application>, made when missing.
    RESULT_CODE go_to_user_folder() override;
    // This system has no documents folder that every user may write to:
    // FAILURE, at the application folder.
    RESULT_CODE go_to_shared_user_folder() override;
    // The system's fonts folder, else the application folder.
    RESULT_CODE go_to_fonts_folder() override;
    // The user's home folder, where the user's own files are (not the
    // program's: those are in the user folder). FAILURE, and the folder
    // stays where it was, when the system names none.
    RESULT_CODE go_to_home_folder();
    // The run's private temporary folder, made on first use (mkdtemp) in
    // the system's temporary folder, or when that cannot be written in
    // "temp" of the user folder. It belongs to this user and this run
    // alone, so nothing of another run or user is ever emptied.
    RESULT_CODE go_to_temporary_folder() override;

    // [SECTION] Persistence
    // [true, standard folder name] when `use_location` and the folder is
    // exactly the standard folder it was set to; otherwise [false, the
    // computer's name, "/", the names down to this folder's own].
    void describe(TYPED_LIST& out, bool use_location) const;
    // The folder a description names (with `create`, missing folders are
    // made on the way). On FAILURE the folder stays as it was. The location
    // is not taken over.
    RESULT_CODE resolve(const TYPED_LIST& description, bool create);
    // The description relative to a standard folder, as a typed list.
    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const override;
    // Reads a description and resolves it without creating anything; true
    // when the folder was found. A failed read leaves the folder as it was.
    [[nodiscard]] bool read(INPUT_STREAM& stream) override;
    // The "folder" element holding the description (absolute form) as a
    // "list" element one level deeper. Replaces the text of `out`; depth -1
    // writes no indentation and no line ends.
    void write_xml(STRING& out, int32_t depth, uint32_t id) const;

private:
    friend void set_standard_folder_location(const SYMBOL& name, FOLDER& folder);

    // The path of a child entry, or the empty text for a name that cannot
    // name one.
    STRING child_path(const FILE_NAME& name) const;

    STRING path;
    SYMBOL location;
};

// [SECTION] Listings

// One entry of a folder listing.
class FILE_DESC {
public:
    // Kind of the empty name, empty name, the application folder, day 0 of
    // 1900 without time.
    FILE_DESC();
    FILE_DESC(const FILE_DESC&);
    FILE_DESC& operator=(const FILE_DESC&);
    ~FILE_DESC();

    // "fold" for a folder; for a file the lower-cased extension with its
    // dot (".dat"), or "file" when its name has no dot.
    SYMBOL kind;
    // A folder's whole name, a file's name without its extension.
    FILE_NAME name;
    // The folder that was listed (path and location).
    FOLDER folder;
    // Last write, universal time.
    TQ_DATE date;
    // A symbolic link (to a folder or a file). Walks that change what they
    // visit (clearing a folder) remove a link itself and never go through
    // it, so they cannot reach outside their tree.
    bool is_link = false;
};

// Owns and deletes its entries.
class FILE_DESC_LIST : public DEL_STEP_ARRAY<FILE_DESC*, int32_t, 40> {
public:
    ~FILE_DESC_LIST() override;
};

// An owning list of folders, built once, in container_instances.cpp.
TQ_EXTERN_DEL_STEP_ARRAY(int32_t, 5, FOLDER*);

// Deletes everything inside the folder, subfolders first, hidden entries
// included. Links are removed, never followed. Entries that cannot be
// deleted stay; the answer is SUCCESS.
RESULT_CODE clear_folder_contents(const FOLDER& folder);

// The last "." splits a file's name: true with base and the lower-cased
// kind (".dat"); false with the whole name and the kind "file" when there
// is no dot.
bool split_file_name(const STRING& name, STRING& base, SYMBOL& kind);

// [SECTION] Standard folders
//
// A standard folder is a SYMBOL whose property 'floc' holds a FOLDER value.
// The standard folders of the system layer are set up on first use; the
// application registers its own with set_standard_folder_location.

// The folder's location becomes the symbol, and a copy of the folder is
// stored as the symbol's 'floc' (replacing an earlier one).
void set_standard_folder_location(const SYMBOL& name, FOLDER& folder);
bool is_standard_folder(const SYMBOL& name);
// Sets up the system layer's standard folders, once, as soon as the
// application's CONTROL exists (standard_folders.h); nothing before.
void initialise_standard_folders();
// The folder the program's data folders are in, with its trailing "/":
// the program's own folder, or for a program built inside the source tree
// without data beside it, the source tree.
void get_application_folder_path(STRING& out);
