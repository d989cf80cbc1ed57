#pragma once
#include "tqos/platform/files.h"
#include "tqos/text/string.h"

#include <string>
#include <vector>

class FOLDER;

// The files of a database folder that a load read only in part: a file cut
// short or damaged whose whole entries were kept, blocks, entries or bytes
// after what was read that the load passed over. Each is known by its name
// and the folder (its path) it lies in, with what was left unread; a path
// to the same folder by another way (a link, "./") is the same folder.
//
// A save into that folder never writes over such a file, so that what
// nobody could read is never lost: a file that stands alone (the
// playing-history index, the language file) stays as it is while the save
// writes the others, and a file the others must agree with (the main file,
// the people file) makes a save into that folder fail before anything is
// written. A save into another folder writes what was read. A new load
// starts with none.
class FILES_READ_IN_PART {
public:
    // `file` as the folder names it ("lang_db.dat"); `what` what the load
    // left of it unread, in the system's words. A file noted again keeps
    // the last note.
    void note(const char* file, const STRING& folder_path, const std::string& what);
    void forget(const char* file);
    void clear() { files.clear(); }
    void swap_contents(FILES_READ_IN_PART& other) { files.swap(other.files); }

    // YES, with what the load left unread of the file, when the target is
    // the folder it was read from; NO when the load read it whole or the
    // target is another folder; FAILED, with the system's reason, when the
    // two folders cannot be told apart (a folder that may be that one is no
    // other).
    PLATFORM_LOOK find_in(const char* file, const FOLDER& target, const std::string*& what, std::string& failure) const;
    // The same answer turned round, for a file that stands alone: YES when
    // a save into the target may write the file (another folder, or the
    // load read it whole), NO when it is to stay as it is, FAILED as above.
    PLATFORM_LOOK may_replace(const char* file, const FOLDER& target, std::string& failure) const;

private:
    struct FILE_READ_IN_PART {
        std::string file;
        STRING folder_path;
        std::string what;
    };
    std::vector<FILE_READ_IN_PART> files;
};
