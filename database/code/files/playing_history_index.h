#pragma once
#include "tqos/system/forward.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The playing-history index of a database folder (pl_hist_index.dat): one
// 32-bit value per person, found by the person's unique id. The database
// reads it after the people file and writes it with the server file; the
// system never edits it.
//
// File form (a versioned ".dat" file; no checksum word):
//   u32 n, then n x (u32 person unique id, u32 value)
// The entries stand in ascending person-id order, as the lookup expects;
// nothing here sorts them.
class PERSON_PLAYING_HISTORY_INDEX {
public:
    // The value of an entry that was made and never read.
    static constexpr uint32_t NO_VALUE = 0xFFFFFFFF;
    // The bytes of one entry in the file.
    static constexpr int32_t FILE_SIZE = 8;

    PERSON_PLAYING_HISTORY_INDEX() = default;
    PERSON_PLAYING_HISTORY_INDEX(int32_t person_id, uint32_t value) : person_id(person_id), value(value) { }

    // Both fields change only when both were read.
    [[nodiscard]] bool read(INPUT_STREAM& stream);
    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const;

    int32_t person_id = -1;
    uint32_t value = NO_VALUE;
};

// The entries in file order.
class PLAYING_HISTORY_INDEX_LIST {
public:
    int32_t get_count() const { return int32_t(entries.size()); }
    bool is_empty() const { return entries.empty(); }
    const PERSON_PLAYING_HISTORY_INDEX& get(int32_t index) const { return entries[size_t(index)]; }
    void add(const PERSON_PLAYING_HISTORY_INDEX& entry) { entries.push_back(entry); }
    void reserve(int32_t count) { entries.reserve(size_t(count)); }
    // Empties the list and gives its storage back.
    void clear() { std::vector<PERSON_PLAYING_HISTORY_INDEX>().swap(entries); }
    void swap_contents(PLAYING_HISTORY_INDEX_LIST& other) { entries.swap(other.entries); }

    // A binary search by person id (compared as signed numbers): on a list
    // that is not in ascending order it may miss entries that are there.
    // False when no entry has the id.
    bool find_value(int32_t person_id, uint32_t& out_value) const;

    // The count and every entry; false at the first write that fails.
    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const;

private:
    std::vector<PERSON_PLAYING_HISTORY_INDEX> entries;
};
