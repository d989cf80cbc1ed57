#pragma once
#include "database/code/files/mended_values.h"
#include "database/code/forward.h"
#include "database/code/references/stored_reference.h"
#include "tqos/system/forward.h"

#include <cstdint>

// RELATIONSHIP: one typed, levelled link from a person, club or nation to
// another record or to a plain value, 8 bytes in the files:
//
//   u8 target kind   0 none, 1 club, 2 nation, 3 person, 4 team,
//                    5 stadium, 6 and 51-55 a plain 32-bit value
//   u8 type          the relation type (5 rival club, 6 rival nation,
//                    23 a club's reserve ground ...)
//   u8 level         strength 0-100, or a key for the keyed team types
//   u8 extra         a further byte, 0 unless a caller sets it
//   u32 target       the target's table index (0xFFFFFFFF none), or the
//                    plain value
//
// Entries are held by value in arrays that move them as raw bytes, so the
// class stays trivially copyable.
//
// A stored person keeps its entries in PERSON_RELATIONSHIPS
// (person_relationships.h).
class RELATIONSHIP {
public:
    static constexpr uint8_t KIND_NONE = 0;
    static constexpr uint8_t KIND_CLUB = 1;
    static constexpr uint8_t KIND_NATION = 2;
    static constexpr uint8_t KIND_PERSON = 3;
    static constexpr uint8_t KIND_TEAM = 4;
    static constexpr uint8_t KIND_STADIUM = 5;

    // Kinds 6 and 51-55 carry a number, never converted to a record.
    static bool is_plain_value_kind(uint8_t kind) { return kind == 6 || (kind >= 51 && kind <= 55); }

    [[nodiscard]] bool read_from_stream(INPUT_STREAM& stream);
    // The entry's stored fields, for reading and writing.
    template <typename RUN>
    bool transfer_fields(RUN& run);
    // The plain value for the plain kinds, otherwise the target's table
    // index (0xFFFFFFFF for none; before linking, the index read).
    [[nodiscard]] bool write_to_stream(OUTPUT_STREAM& stream) const;
    // Kinds 1-5 resolve the target in their table (a person only in the
    // people-file pass); the answer is false when the target is then none,
    // and an index that named no record is kept, unlinked, so that the
    // entry writes back what it was read with. A reference the current
    // pass does not resolve stays as read and answers true, so an entry is
    // judged only in the pass that links it. Plain kinds: nothing, true.
    // Every other kind loses its target: true, and a target index that was
    // not none is noted in the database as `lost_target`.
    bool link_references(
        const DATABASE* database, MENDED_VALUE lost_target = MENDED_VALUE::PERSON_RELATIONSHIP_TARGET);

    // The linked target; null before linking, for none and for plain kinds.
    DATABASE_RECORD* get_target() const;
    // The 32-bit word of a plain-value kind (the index read otherwise).
    uint32_t get_plain_value() const { return target.get_stored_index(); }
    void set_plain_value(uint32_t value) { target.set_stored_index(value); }
    // The target as it stands in the file: a table index, 0xFFFFFFFF none.
    uint32_t get_target_file_index() const { return target.get_file_index(); }
    // Whether the entry's target is this record (linked entries only).
    bool targets(const DATABASE_RECORD* record) const { return record && get_target() == record; }

    // The record and its kind (KIND_CLUB ... KIND_STADIUM).
    void set_target(DATABASE_RECORD* record, uint8_t kind);

    bool is_nationality() const { return type >= 7 && type <= 9; }
    bool is_team_key_entry() const { return type >= 25 && type <= 29; }

    STORED_REFERENCE target;
    uint8_t target_kind = KIND_NONE;
    uint8_t type = 0;
    int8_t level = 0;
    uint8_t extra = 0;
};
