#pragma once
#include "tqos/system/forward.h"
#include "tqos/text/string.h"

#include <cstddef>
#include <cstdint>
#include <utility>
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
    // Empties the list and gives its storage back; the list holds no file
    // short of whole.
    void clear()
    {
        std::vector<PERSON_PLAYING_HISTORY_INDEX>().swap(entries);
        folder_not_read_whole = STRING();
    }
    void swap_contents(PLAYING_HISTORY_INDEX_LIST& other)
    {
        entries.swap(other.entries);
        std::swap(folder_not_read_whole, other.folder_not_read_whole);
    }

    // The folder (its path) whose pl_hist_index.dat the list does not hold
    // whole: the file was cut short or damaged, or a reduced load gave its
    // values to the persons. A save into that folder leaves that file as it
    // is, whatever the list holds, so that entries nobody could read are
    // never written over. Empty while the list holds its folder's index
    // whole, or that folder had none.
    const STRING& get_folder_not_read_whole() const { return folder_not_read_whole; }
    void note_file_not_read_whole(const STRING& folder_path) { folder_not_read_whole = folder_path; }

    // A binary search by person id (compared as signed numbers): on a list
    // that is not in ascending order it may miss entries that are there.
    // False when no entry has the id.
    bool find_value(int32_t person_id, uint32_t& out_value) const;

    // The count and every entry; false at the first write that fails.
    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const;

private:
    std::vector<PERSON_PLAYING_HISTORY_INDEX> entries;
    STRING folder_not_read_whole;
};
