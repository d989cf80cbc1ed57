#pragma once
#include "database/code/records/clubs/team.h"
#include "database/code/records/stored_fields.h"
#include "tqos/containers/array.h"
#include "tqos/text/date.h"

#include <cstdint>

// One player taken out of a national team while its timed flag held. The
// person stays a table index of the people file's person table.
struct NATIONAL_TEAM_REPLACEMENT {
    uint32_t person_index = 0xFFFFFFFF;
    uint32_t value = 0xFFFFFFFF;
    uint8_t flag = 0;
};

// NATIONAL_TEAM: a nation's team (class byte 11 in the team table): a TEAM
// with two dates, five bytes (one a flag that holds until an expiry date)
// and the list of players taken out while the flag held.
//
// The record is written as the class byte 11, then (server file only) its
// own part: the two dates, the five bytes, u8 count and per replacement
// u32 person index, u32 value, u8 flag; then, for the whole record, the TEAM
// part, the TEAM_BASE part and the identity. The reader mirrors it from the
// own part on.
class NATIONAL_TEAM : public TEAM {
public:

    bool read_from_database(RECORD_READER& reader, RECORD_PARTS parts) override;
    bool link_references(const RECORD_LINKER& linker, RECORD_PARTS parts) override;
    bool write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const override;
    // Its own stored fields (the server file's), in file order, for reading
    // and writing.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    // The flag, first cleared when the database's current date is past the
    // expiry date (a later year, or the same year and a later day).
    uint8_t get_timed_flag();
    // Appends {the person's table index, 0xFFFFFFFF, 0}; nothing without a
    // person. No test for a duplicate or of the flag: the caller asks the
    // flag first.
    void add_replacement(const DATABASE_RECORD* person);

    int8_t get_replacement_count() const { return replacements.get_count(); }
    NATIONAL_TEAM_REPLACEMENT get_replacement(int8_t index) const { return replacements.get(index); }

    TQ_SHORT_DATE first_date;
    TQ_SHORT_DATE flag_expiry_date;
    uint8_t byte_1 = 26;
    uint8_t byte_2 = 0;
    uint8_t timed_flag = 0;
    uint8_t byte_4 = 0;
    uint8_t byte_5 = 0;

private:
    ARRAY<NATIONAL_TEAM_REPLACEMENT, int8_t> replacements;
};

// A new, empty record of the team table's class that the class byte names
// (0 TEAM_BASE, 10 TEAM, 11 NATIONAL_TEAM), from the record pools; null for
// any other byte, which the loader treats as a damaged file.
TEAM_BASE* create_team_record(int32_t class_byte);
