#pragma once
#include "database/code/database_record.h"
#include "database/code/forward.h"
#include "database/code/records/stored_fields.h"
#include "tqos/containers/step_array.h"
#include "tqos/system/stream.h"
#include "tqos/text/string.h"

#include <cstdint>

// PERSON_NAME: one name text shared by every person who bears it. A person
// holds references to a first, a second (family) and a common name record,
// each kind kept in a table of its own, so that a name borne by thousands of
// people is stored once.
//
//   name        the text
//   nation      the nation the name belongs to, null for none; some nations
//               write names family name first
//   use_count   how many persons use the record; FIXED_USE_COUNT for a name
//               built as fixed
//
// Stream body: class byte (always), name, u16 use count, u32 nation table
// index (0xFFFFFFFF for none), then the identity. The reader does not read
// the class byte: the loader read it to choose the kind.
class PERSON_NAME : public DATABASE_RECORD {
public:
    static constexpr uint16_t FIXED_USE_COUNT = 0xFFFF;
    static constexpr uint32_t NO_NATION_INDEX = 0xFFFFFFFF;

    // The empty name, no nation, use count 0.
    PERSON_NAME();
    // A fixed flag above 0 makes the use count FIXED_USE_COUNT.
    PERSON_NAME(const STRING& text, int32_t fixed, NATION* nation);
    ~PERSON_NAME() override;

    const STRING& get_name() const { return name; }
    void set_name(const STRING& text) { name = text; }
    NATION* get_nation() const { return nation; }
    void set_nation(NATION* record);
    uint16_t get_use_count() const { return use_count; }
    void set_use_count(uint16_t count) { use_count = count; }

    // Whether the name's nation writes names family name first.
    bool has_family_name_first_nation() const;
    static bool is_family_name_first_nation(int32_t nation_unique_id);

    // The class byte the record writes: 0 for the base, 13-15 for the kinds.
    virtual uint8_t get_class_byte() const;

    // -1 for the base; the kinds answer their table's code.
    int32_t get_record_type() const override;
    // Reads the body after the class byte; the loader puts the record in
    // the name table it is reading. False at the first read that fails.
    bool read_from_database(RECORD_READER& reader, RECORD_PARTS parts) override;
    // Turns the stored nation index into the nation record (none for
    // 0xFFFFFFFF or an index beyond the nation table); a linked name is left
    // as it is.
    bool link_references(const RECORD_LINKER& linker, RECORD_PARTS parts) override;
    bool write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const override;

private:
    // The stored body, for reading and writing: the text, the use count and
    // the nation's table index. A reader hands it locals, so that a read cut
    // short leaves the name as it was; a writer, the index of the nation's
    // present place.
    template <typename FIELDS, typename TEXT>
    static bool transfer_body(FIELDS& fields, TEXT& text, uint16_t& count, uint32_t& index)
    {
        return fields(text) && fields(count) && fields(index);
    }

    STRING name;
    NATION* nation = nullptr;
    // The nation's table index as read, while the name is not linked.
    uint32_t nation_index = NO_NATION_INDEX;
    uint16_t use_count = 0;
};

class PERSON_FIRST_NAME final : public PERSON_NAME {
public:
    static constexpr uint8_t CLASS_BYTE = 13;
    using PERSON_NAME::PERSON_NAME;
    ~PERSON_FIRST_NAME() override;
    uint8_t get_class_byte() const override;
    int32_t get_record_type() const override;
};

class PERSON_SECOND_NAME final : public PERSON_NAME {
public:
    static constexpr uint8_t CLASS_BYTE = 14;
    using PERSON_NAME::PERSON_NAME;
    ~PERSON_SECOND_NAME() override;
    uint8_t get_class_byte() const override;
    int32_t get_record_type() const override;
};

class PERSON_COMMON_NAME final : public PERSON_NAME {
public:
    static constexpr uint8_t CLASS_BYTE = 15;
    using PERSON_NAME::PERSON_NAME;
    ~PERSON_COMMON_NAME() override;
    uint8_t get_class_byte() const override;
    int32_t get_record_type() const override;
};

// A table comparison (two record slots): names without a nation first, then
// by ascending table index of the nation, then by falling use count. It
// compares values three ways, never by subtracting indices, so the order
// is the same on every run and every machine. Empty slots sort last.
int compare_person_names_by_nation(const void* a, const void* b);

// PERSON_STEP_ARRAY: a list of persons (not owned) with a stream form: each
// person's record reference, then the empty reference as the terminator.
// Reading resolves each reference through the running database and keeps
// the persons it finds.
class PERSON_STEP_ARRAY : public STEP_ARRAY<PERSON*, int32_t, 50>, public STREAMABLE {
public:
    PERSON_STEP_ARRAY();
    ~PERSON_STEP_ARRAY() override;

    // Null elements are skipped. False as soon as one write fails.
    bool write(OUTPUT_STREAM& stream) const override;
    // Empties the list, then reads up to the terminator. A reference that
    // names no record, or a record that is not a person, is skipped. A
    // failed read stops the loop and answers false; what was read before
    // stays in the list.
    bool read(INPUT_STREAM& stream) override;
};

// A person's name in a named format ("full", "reversed", "surname",
// "initial_surname", "two_line", "first", "reversed_nocomma",
// "reversed_nocomma_full", "reversed_initial", with "no_nick_name" to leave
// the nick name out). Any text may be null or empty. When no rule finds a
// text to give, `out` is left as it was, except for the plain format, which
// empties it. Always answers false.
bool person_name_text(STRING& out, const STRING* first, const STRING* second, const STRING* common,
    const STRING* nick, const char* format, bool family_name_first);
