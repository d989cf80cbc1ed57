#pragma once
#include "database/code/database_record.h"
#include "database/code/forward.h"
#include "tqos/system/field_block.h"
#include "tqos/system/stream.h"

#include <cstdint>
#include <type_traits>

// STORED_REFERENCE: a reference field of a record kept in a database file.
// In the file it is the target's u32 table index, 0xFFFFFFFF for none; in
// memory it holds the index read until the tables are linked, and the
// record afterwards. Both live in one 64-bit word, told apart by its lowest
// bit: a linked field holds the record's full pointer (records are never at
// an odd address), an unlinked one the index shifted up with that bit set.
// So a pointer never has to fit in the file's 32 bits, an index never
// passes for a pointer, and a record with a dozen references stays small.
//
//   read      stores the index; not linked yet
//   link      the index becomes the record at that position of the table,
//             none for 0xFFFFFFFF or an index at or beyond the table's count
//   write     the linked record's table index, or, before linking, the
//             index read (so a record that was never linked writes back
//             what it read)
//
// Linking happens once: a second pass over an already linked field leaves
// it alone.
class STORED_REFERENCE {
public:
    static constexpr uint32_t NONE = 0xFFFFFFFF;

    STORED_REFERENCE() = default;
    explicit STORED_REFERENCE(DATABASE_RECORD* target) : word(word_of(target)) { }

    // The linked record; null before linking and for none.
    DATABASE_RECORD* get() const
    {
        return is_linked() ? reinterpret_cast<DATABASE_RECORD*>(static_cast<uintptr_t>(word)) : nullptr;
    }
    // Points the field at a record (or none); it counts as linked.
    void set(DATABASE_RECORD* target);
    bool is_linked() const { return (word & INDEX_BIT) == 0; }
    // The index read and not yet linked; NONE once linked.
    uint32_t get_stored_index() const { return is_linked() ? NONE : uint32_t(word >> 1); }
    // As if the index had been read from a file.
    void set_stored_index(uint32_t index) { word = uint64_t(index) << 1 | INDEX_BIT; }
    // A field holding `index` as if read, not yet linked.
    static STORED_REFERENCE unread(uint32_t index)
    {
        STORED_REFERENCE reference;
        reference.set_stored_index(index);
        return reference;
    }

    // The u32 the file holds for the field: see above. A linked record that
    // is outside its table (negative index) counts as none. Inline, as is
    // write: a person's save writes a few dozen references.
    uint32_t get_file_index() const
    {
        if (!is_linked())
            return get_stored_index();
        const DATABASE_RECORD* record = get();
        if (!record || record->get_table_index() < 0)
            return NONE;
        return uint32_t(record->get_table_index());
    }

    // Resolves the stored index in `table` (null: none) unless linked.
    void link(const DATABASE_TABLE_BASE* table);

    // Inline: a person alone holds a dozen references.
    [[nodiscard]] bool read(INPUT_STREAM& stream)
    {
        uint32_t index = NONE;
        if (!stream.read_unsigned_long(index))
            return false;
        set_stored_index(index);
        return true;
    }
    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const { return stream.write_unsigned_long(get_file_index()); }
    // The same u32, into a block of fields.
    static constexpr int32_t FILE_SIZE = 4;
    template <int32_t CAPACITY>
    [[gnu::always_inline]] void put(FIELD_BLOCK<CAPACITY>& block) const
    {
        block.put_unsigned_long(get_file_index());
    }
    // Starts bringing what write reads of the linked record into the
    // cache; nothing for an unlinked field or none. Inline: a person's save
    // asks it of a dozen fields.
    void prefetch_for_write() const
    {
        if (const DATABASE_RECORD* record = get())
            record->prefetch_table_index();
    }

private:
    static constexpr uint64_t INDEX_BIT = 1;
    static uint64_t word_of(DATABASE_RECORD* target) { return uint64_t(reinterpret_cast<uintptr_t>(target)); }

    // Unlinked, index NONE.
    uint64_t word = uint64_t(NONE) << 1 | INDEX_BIT;
};

// [SECTION] The database's reference passes
//
// The database links every table once after the main file (pass 1) and
// once more after the people file (pass 2). A reference to a world record
// (club, team, nation, competition, award, stadium, injury, continent)
// links in either pass, whichever comes first: the world tables are whole
// after the main file, and the records of the people file are linked only
// in pass 2. A reference to a person or a name links only in pass 2, when
// the people file has been read. In any other pass both leave the field
// alone.
//
// The persons themselves are linked once, as the people file is read
// (the reading pass): world references and names link at once, as does a
// reference to a person read already; what names a person still to come
// or a record of the sections after the persons is put on the database's
// list of pending person links (DATABASE::defer_people_link) and linked,
// as pass 2 would have linked it, when pass 2 reaches the person table.
// An index beyond its table waits too, so that the one reported is still
// the first in table order.
// An index beyond its table links as none and is told to the database
// (DATABASE::note_bad_reference), which fails the load that linked it.
inline constexpr uint8_t MAIN_FILE_REFERENCE_PASS = 1;
inline constexpr uint8_t PEOPLE_FILE_REFERENCE_PASS = 2;
inline constexpr uint8_t PEOPLE_FILE_READING_PASS = 3;

// How a person reference that waited is linked: as any other, or as a
// relationship's target, which keeps the index it read when its person is
// missing (so that saving writes back what was read).
enum class PEOPLE_LINK : uint8_t { PLAIN, RELATIONSHIP_TARGET };
// What else of a person waits for the pass after the people file: his
// playing data (found by a masked index), the nationality of his names
// (once his nation is known to be none) and what of a human manager names
// records by their place (his media decisions' persons, his filters).
enum class PERSON_FIX_UP : uint8_t { PLAYING_DATA, NATIONALITY_FROM_NAMES, HUMAN_MANAGER };

// Both are asked for every reference field of every record in both passes,
// and most fields are either linked already or, for a person's and a
// name's, left for the later pass: those cases return here, inline (the
// database's type is taken as a template parameter so that its pass can be
// read where DATABASE is whole), and only a field the pass links goes on to
// link_checked_reference.
void link_checked_reference(STORED_REFERENCE& reference, const DATABASE* database,
    const DATABASE_TABLE_BASE* table);
// The reading pass's link of a person or name reference: at once when its
// target is there to be found, else put on the pending list.
void link_or_defer_people_reference(STORED_REFERENCE& reference, const DATABASE* database,
    const DATABASE_TABLE_BASE* table, PEOPLE_LINK kind);
template <typename DATABASE_KIND>
inline void link_world_reference(STORED_REFERENCE& reference, const DATABASE_KIND* database,
    const DATABASE_TABLE_BASE* table)
{
    if (reference.is_linked() || !database)
        return;
    const uint8_t pass = database->get_reference_mode();
    if (pass == MAIN_FILE_REFERENCE_PASS || pass == PEOPLE_FILE_REFERENCE_PASS || pass == PEOPLE_FILE_READING_PASS)
        link_checked_reference(reference, database, table);
}
template <typename DATABASE_KIND>
inline void link_people_reference_as(STORED_REFERENCE& reference, const DATABASE_KIND* database,
    const DATABASE_TABLE_BASE* table, PEOPLE_LINK kind)
{
    if (reference.is_linked() || !database)
        return;
    const uint8_t pass = database->get_reference_mode();
    if (pass == PEOPLE_FILE_REFERENCE_PASS)
        link_checked_reference(reference, database, table);
    else if (pass == PEOPLE_FILE_READING_PASS)
        link_or_defer_people_reference(reference, database, table, kind);
}
template <typename DATABASE_KIND>
inline void link_people_reference(STORED_REFERENCE& reference, const DATABASE_KIND* database,
    const DATABASE_TABLE_BASE* table)
{
    link_people_reference_as(reference, database, table, PEOPLE_LINK::PLAIN);
}

// The record at a table index sent in a message: none for a negative index
// and for one at or beyond the table's count (or without a table).
DATABASE_RECORD* record_at_message_index(const DATABASE_TABLE_BASE* table, int32_t index);
// The table index a message sends for a record: -1 for none.
int32_t message_index_of(const DATABASE_RECORD* record);

// [SECTION] Reading a field whole
//
// Reads one fixed-width value into a record's field only when all its
// bytes came: a read that stops half-way leaves the field as it was, never
// torn. The width is the field's.
template <typename VALUE>
[[nodiscard, gnu::always_inline]] inline bool read_field(INPUT_STREAM& stream, VALUE& field)
{
    static_assert(std::is_integral_v<VALUE> && sizeof(VALUE) <= 4, "a field of 8, 16 or 32 bits");
    VALUE value {};
    bool complete = false;
    if constexpr (sizeof(VALUE) == 1)
        complete = stream.read_byte(value);
    else if constexpr (sizeof(VALUE) == 2 && std::is_signed_v<VALUE>)
        complete = stream.read_short(value);
    else if constexpr (sizeof(VALUE) == 2)
        complete = stream.read_unsigned_short(value);
    else if constexpr (std::is_signed_v<VALUE>)
        complete = stream.read_long(value);
    else
        complete = stream.read_unsigned_long(value);
    if (complete)
        field = value;
    return complete;
}
