#pragma once
#include "database/code/record_types.h"
#include "database/code/records/stored_field_blocks.h"

#include <cstdint>

// The people file keeps the bulky numbers of a person in records of their
// own, each in its own table and referred to from the person:
//
//   PERSON_DATA        record type 13   personality, eight signed bytes
//   NON_PLAYING_DATA   record type 10   a non-player's forty coaching and
//                                       staff attributes
//
// (A player's ratings and attributes, PLAYING_DATA, live beside their
// attribute block in base_playing_data.h.)
//
// Each is a SERVER_RUN_RECORD: only the server form of the people file
// carries the values; the client form is the class byte and the identity.
// Every byte is 0 when a record is made.

class PERSON_DATA : public SERVER_RUN_RECORD<PERSON_DATA> {
public:
    static constexpr int32_t RECORD_TYPE = RECORD_TYPE_PERSON_DATA;

    // The eight values in stream order.
    enum FIELD : int32_t {
        ADAPTABILITY,
        AMBITION,
        LOYALTY,
        PRESSURE,
        PROFESSIONALISM,
        SPORTSMANSHIP,
        TEMPERAMENT,
        CONTROVERSY,
    };
    static constexpr int32_t FIELD_COUNT = 8;
    static constexpr int32_t RUN_SIZE = FIELD_COUNT;

    // The eight values in stream order, for reading and writing.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    // A field outside 0-7 reads 0 and sets nothing.
    int8_t get_value(int32_t field) const;
    void set_value(int32_t field, int8_t value);
    // The editor's property tag of a field ('adpt' ... 'cntv'), 0 outside
    // 0-7; and the field of a tag, -1 for a tag that names none.
    static uint32_t get_field_tag(int32_t field);
    static int32_t find_field_by_tag(uint32_t tag);

    int8_t adaptability = 0;
    int8_t ambition = 0;
    int8_t loyalty = 0;
    int8_t pressure = 0;
    int8_t professionalism = 0;
    int8_t sportsmanship = 0;
    int8_t temperament = 0;
    int8_t controversy = 0;
};

// The forty staff attribute bytes of a non-player. The first 34 have been
// in every file; bytes 34-39 came with file version 254.
class BASE_NON_PLAYING_DATA {
public:
    static constexpr int32_t VALUE_COUNT = 40;
    static constexpr int32_t OLD_VALUE_COUNT = 34;
    static constexpr uint16_t FIRST_VERSION_WITH_ALL_VALUES = 254;

    virtual ~BASE_NON_PLAYING_DATA() = default;

    // All 40 bytes 0.
    void clear();
    // The editor's property tag of a byte ('attk' ... 'cota'); 0 for byte
    // 38, which the editor does not show, and outside 0-39. The byte of a
    // tag is -1 for a tag that names none.
    static uint32_t get_value_tag(int32_t index);
    static int32_t find_value_by_tag(uint32_t tag);

    uint8_t values[VALUE_COUNT] = {};
};

// Always written with the 40 bytes in the server form.
class NON_PLAYING_DATA : public SERVER_RUN_RECORD<NON_PLAYING_DATA>, public BASE_NON_PLAYING_DATA {
public:
    static constexpr int32_t RECORD_TYPE = RECORD_TYPE_NON_PLAYING_DATA;
    static constexpr int32_t RUN_SIZE = VALUE_COUNT;

    // The values of the current form, for reading and writing.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);
    // The file's version decides whether the server form holds 40 bytes or
    // the older 34 (the six newest then keep what they held, 0 for a new
    // record).
    bool read_run(RECORD_READER& reader);
};

extern template class SERVER_RUN_RECORD<PERSON_DATA>;
extern template class SERVER_RUN_RECORD<NON_PLAYING_DATA>;
