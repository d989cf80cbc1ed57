#pragma once
#include "database/code/forward.h"
#include "tqos/system/forward.h"
#include "tqos/text/string.h"

#include <cstdint>
#include <memory>
#include <vector>

// NICK_NAME: one nick name of a person and the key it is stored under.
// 0xFFFFFFFF is never a key.
class NICK_NAME {
public:
    static constexpr uint32_t NO_KEY = 0xFFFFFFFF;

    STRING text;
    uint32_t key = NO_KEY;
};

// NICK_NAME_ARRAY: a person's nick names, owned, in the order they were
// added, at most one per key when filled through set. The count is a signed
// byte in the files, so the list holds at most 127 entries.
//
// Stream body: u8 count, then per entry its text and u32 key. A count byte
// of 128 or more reads as no entries.
class NICK_NAME_ARRAY {
public:
    static constexpr int32_t MAXIMUM_COUNT = 127;

    int32_t get_count() const { return int32_t(entries.size()); }
    // Null outside 0..count-1.
    NICK_NAME* get_entry(int32_t index) const;

    bool contains(uint32_t key) const { return find(key) != nullptr; }
    // The first entry with the key, or null.
    NICK_NAME* find(uint32_t key) const;
    // Copies the text of the first entry with the key; false when none.
    bool get(uint32_t key, STRING& out) const;
    // Replaces the text of the entry with the key, or appends a new entry.
    // False for the key 0xFFFFFFFF, and (with a warning) when a new entry
    // would pass the 127 the files can count.
    bool set(uint32_t key, const STRING& text);
    // Deletes the first entry with the key, keeping the others in order.
    bool remove(uint32_t key);
    // Deletes every entry.
    void clear() { entries.clear(); }
    // Takes the entries of the other list (appended in their order); the
    // other list is left empty.
    void take_entries_from(NICK_NAME_ARRAY& other);
    // Appends an entry made elsewhere.
    void append(std::unique_ptr<NICK_NAME> entry);

    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const;
    // Appends what it reads; an entry whose read fails is dropped and the
    // read answers false.
    [[nodiscard]] bool read(INPUT_STREAM& stream);

private:
    std::vector<std::unique_ptr<NICK_NAME>> entries;
};
