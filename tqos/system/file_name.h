#pragma once
#include "tqos/text/string.h"

// FILE_NAME: the name of a file or folder without its folder and, in most
// uses, without its extension ("server_db", "backup"). It is a STRING with
// the two things file names need on a file system that ignores case and
// forbids some characters: comparison without regard to case, and repair of
// a name a user typed. It adds no field, so it streams as a STRING and comes
// from the same "STRING" pool.
class FILE_NAME : public STRING {
public:
    FILE_NAME() = default;
    FILE_NAME(const char* text) : STRING(text) { }
    FILE_NAME(const char16_t* text) : STRING(text) { }
    // Shares the other text.
    FILE_NAME(const STRING& text) : STRING(text) { }
    FILE_NAME(const FILE_NAME& other) = default;
    ~FILE_NAME() override;

    FILE_NAME& operator=(const FILE_NAME& other);
    FILE_NAME& operator=(const STRING& other);
    FILE_NAME& operator=(const char* text);

    // Equal ignoring case (the system's own case tables): Server_DB and
    // server_db name one file.
    bool operator==(const STRING& other) const { return compare(other, /*case_sensitive=*/false) == 0; }

    // Makes the name safe to hand to the file system as one name: each of
    // the nine characters a name may not hold (: / \ " * ? < > |) and the
    // null character become "_", and a name that is "." or ".." becomes
    // "_" or "__", so a repaired name can never climb out of its folder.
    // Length and case stay; a name that needs nothing keeps its shared text.
    void make_legal();

    // Whether the character may not appear in a file name.
    static bool is_forbidden_char(char16_t unit);
};

static_assert(sizeof(FILE_NAME) == sizeof(STRING), "a FILE_NAME comes from the STRING pool");

// A name that is the device name AUX in any case becomes "aux0" (true);
// every other name is left alone (false). Used on names a user types.
bool replace_reserved_device_name(STRING& name);
