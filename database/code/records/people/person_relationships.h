#pragma once
#include "database/code/forward.h"
#include "database/code/records/people/relationship.h"
#include "tqos/system/forward.h"

#include <cstdint>
#include <utility>
#include <vector>

// PERSON_RELATIONSHIPS: a stored person's relationship entries, made when
// first needed and deleted by its person when it becomes empty.
//
//   entries            the main list, at most 127 (its count is a signed
//                      byte in the files)
//   secondary_entries  entries of types 97 and 98, 32-bit count
//   legacy_byte        -1 when unset
//
// Stream body (inside the stored person's part):
//   u8 n, n entries; u32 m, m secondary entries; u8 legacy byte.
// Files before version 277 hold only the main list, with the secondary
// entries and the legacy byte (the extra byte of a type 69 entry) mixed
// into it; the reader sorts them out.
//
// Entries whose target does not resolve when linked are kept, with no
// target: the entry's type, level and extra byte are the person's data and
// are not thrown away for a missing record, and the entry writes back the
// index it was read with.
class PERSON_RELATIONSHIPS {
public:
    static constexpr int32_t MAXIMUM_COUNT = 127;
    // The liking changes add an entry only while the list holds at most
    // this many.
    static constexpr int32_t LIKING_ADD_LIMIT = 125;
    static constexpr uint16_t FIRST_VERSION_WITH_SECONDARY_LIST = 277;

    static constexpr uint8_t TYPE_FAVOURITE_STAFF = 1;
    static constexpr uint8_t TYPE_DISLIKED_STAFF = 2;
    static constexpr uint8_t TYPE_FAVOURITE_CLUB = 3;
    static constexpr uint8_t TYPE_DISLIKED_CLUB = 4;
    static constexpr uint8_t TYPE_RIVAL_CLUB = 5;
    static constexpr uint8_t TYPE_RIVAL_NATION = 6;
    static constexpr uint8_t TYPE_NATIONALITY = 7;
    static constexpr uint8_t TYPE_DECLARED_NATION = 8;
    static constexpr uint8_t TYPE_DECLARED_NATION_ADDED = 9;
    static constexpr uint8_t TYPE_DEFAULT = 10;
    static constexpr uint8_t TYPE_TEAM = 11;
    static constexpr uint8_t TYPE_OTHER_TEAM = 12;
    static constexpr uint8_t TYPE_KEY_RELEASED = 27;
    static constexpr uint8_t TYPE_LEGACY = 69;
    static constexpr uint8_t TYPE_SECONDARY_CLUB = 97;
    static constexpr uint8_t TYPE_SECONDARY_RECORD = 98;

    // The types that go when the person leaves a club.
    static bool is_club_bound_type(uint8_t type);

    int32_t get_count() const { return int32_t(entries.size()); }
    int32_t get_secondary_count() const { return int32_t(secondary_entries.size()); }
    // Both lists and the legacy byte at once: what an edit undone gives
    // back whole.
    const std::vector<RELATIONSHIP>& get_entries() const { return entries; }
    const std::vector<RELATIONSHIP>& get_secondary_entries() const { return secondary_entries; }
    void assign(std::vector<RELATIONSHIP> primary, std::vector<RELATIONSHIP> secondary, int8_t legacy)
    {
        entries = std::move(primary);
        secondary_entries = std::move(secondary);
        legacy_byte = legacy;
    }

    // Start bringing what write_to_stream reads into the cache, in two
    // steps for a writer that works some persons ahead: the entries, which
    // lie apart from the list; then, once those are in, what their targets
    // write.
    void prefetch_entries() const;
    void prefetch_targets() const;
    // Null outside the list.
    RELATIONSHIP* get_entry(int32_t index);
    const RELATIONSHIP* get_entry(int32_t index) const;
    RELATIONSHIP* get_secondary_entry(int32_t index);
    const RELATIONSHIP* get_secondary_entry(int32_t index) const;
    int8_t get_legacy_byte() const { return legacy_byte; }
    void set_legacy_byte(int8_t value) { legacy_byte = value; }
    bool is_empty() const { return entries.empty() && secondary_entries.empty() && legacy_byte == -1; }

    [[nodiscard]] bool read_from_stream(INPUT_STREAM& stream, uint16_t file_version);
    [[nodiscard]] bool write_to_stream(OUTPUT_STREAM& stream) const;
    // The stored fields, for reading and writing: the main entries (u8
    // count), then from version 277 the secondary entries (u32 count) and
    // the legacy byte, which older files kept in the main list. Reading adds
    // to the lists.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);
    // Links every entry; true.
    bool link_references(const DATABASE* database);

    // The three adders refuse, with a warning, an entry past the 127 the
    // files can count, and answer false then.
    bool add_entry(DATABASE_RECORD* target, uint8_t type, int8_t level, uint8_t kind);
    bool add_team_entry(TEAM_BASE* team, int8_t level, int32_t flag);
    bool add_default_entry();
    // An entry in the secondary list (types 97 and 98).
    bool add_secondary_entry(const RELATIONSHIP& entry);

    RELATIONSHIP* find_by_type(uint8_t type);
    const RELATIONSHIP* find_by_type(uint8_t type) const;
    RELATIONSHIP* find(uint8_t type, const DATABASE_RECORD* target);
    const RELATIONSHIP* find(uint8_t type, const DATABASE_RECORD* target) const;
    int32_t index_of(uint8_t type, const DATABASE_RECORD* target) const;
    int32_t get_level(uint8_t type, const DATABASE_RECORD* target) const;
    // +level of a favourite entry, -level of a disliked one, 0 for none.
    int32_t get_club_opinion(const DATABASE_RECORD* club) const;
    int32_t get_staff_opinion(const DATABASE_RECORD* person) const;

    // Removals keeping order. remove_entry takes the address of an entry
    // of this list (anything else: nothing).
    void remove_entry(const RELATIONSHIP* entry);
    void remove_at(int32_t index);
    // The last entry moves into the gap.
    void remove_at_by_swapping(int32_t index);
    void remove_secondary_at_by_swapping(int32_t index);
    void remove_disliked_staff(const DATABASE_RECORD* person);
    void remove_club_bound_entries();

    DATABASE_RECORD* get_team_entry(int32_t n, int32_t* out_kind) const;
    int32_t count_team_entries() const;
    bool holds_nationality_id(int32_t unique_id) const;

    bool find_team_key_entry(const DATABASE_RECORD* team, int8_t key, RELATIONSHIP** out);
    void set_team_key_entry(TEAM_BASE* team, int8_t key, uint8_t type, uint8_t extra);
    void release_team_key_entries(const DATABASE_RECORD* team, int8_t key, int8_t mode);
    bool has_default_entry() const { return find_by_type(TYPE_DEFAULT) != nullptr; }

    // The liking changes: a favourite and a disliked entry for one target
    // cancel each other. They stop silently when the list holds more than
    // 125 entries. Only add_disliked_staff keeps its note.
    void add_favourite_club(CLUB* club, int8_t amount, uint8_t note);
    void add_disliked_club(CLUB* club, int8_t amount, uint8_t note);
    void add_favourite_staff(PERSON* person, int8_t amount, uint8_t note);
    void add_disliked_staff(PERSON* person, int8_t amount, uint8_t note);

private:
    void change_liking(DATABASE_RECORD* target, uint8_t kind, uint8_t own_type, uint8_t opposite_type,
        int8_t amount, bool keep_note, uint8_t note);
    bool has_room(const char* what) const;
    // Moves the secondary entries and the legacy byte that a file before
    // version 277 kept in the main list out of it.
    void move_old_entries_out();

    std::vector<RELATIONSHIP> entries;
    std::vector<RELATIONSHIP> secondary_entries;
    int8_t legacy_byte = -1;
};
