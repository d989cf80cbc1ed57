#pragma once
#include "database/code/records/named_record.h"
#include "database/code/records/listed_language_entry.h"
#include "database/code/records/stored_fields.h"
#include "database/code/references/stored_reference.h"
#include "tqos/text/string.h"

#include <cstdint>

// STADIUM: one ground of the world: its city, a stadium near it, its size,
// pitch and condition, and the club that owns it. Record type 21.
//
// Body (after the class byte):
//   server file only   capacity, seating capacity, expansion capacity (i32
//                      each), facility flags (u8), owner (club index),
//                      decay (u8), used capacity (i32), pitch length and
//                      width (u16 each), pitch type, state, a kept byte,
//                      international use (u8 each), under-21 international
//                      use (u8, from file version 251)
//   both files         name gender (u8), city, nearby stadium (indices)
//   base               table index, unique id
// The name itself lives only in the language file (STADIUM_LANG).
class STADIUM : public NAMED_RECORD<STADIUM> {
public:
    static constexpr int32_t RECORD_TYPE = RECORD_TYPE_STADIUM;
    static constexpr const char* KIND_NAME = "stadium";
    // Facility flag bits.
    static constexpr uint8_t FACILITY_COVERED = 0x01;
    static constexpr uint8_t FACILITY_USLH = 0x02;
    static constexpr uint8_t FACILITY_NOTU = 0x04;
    static constexpr uint8_t FACILITY_SOON = 0x08;
    // The under-21 use byte came with this file version.
    static constexpr uint16_t UNDER21_USE_VERSION = 251;
    // Reading a server file lifts a smaller total capacity to this.
    static constexpr int32_t MINIMUM_CAPACITY = 750;
    // The least capacity a read of the server file keeps beside the seats:
    // no fewer than the seats, and with them at least MINIMUM_CAPACITY
    // (fewer than the seats, the seats are cut to the capacity).
    static int32_t lowest_capacity(int32_t seating_capacity);

    // A read from the server file lifts the capacity to the seats, and to
    // the least ground.
    void finish_reading(const RECORD_READER& reader);
    bool link_references(const RECORD_LINKER& linker, RECORD_PARTS parts) override;
    // The stored fields of the body, in file order, for reading and writing.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    // The nation of the stadium's city; null without a city.
    DATABASE_RECORD* get_nation() const;

    CITY* get_city() const;
    void set_city(CITY* new_city);
    STADIUM* get_nearby_stadium() const;
    void set_nearby_stadium(STADIUM* stadium) { nearby_stadium.set(stadium); }
    DATABASE_RECORD* get_owner() const { return owner.get(); }
    void set_owner(DATABASE_RECORD* club) { owner.set(club); }
    const STORED_REFERENCE& get_city_reference() const { return city; }
    const STORED_REFERENCE& get_nearby_stadium_reference() const { return nearby_stadium; }
    const STORED_REFERENCE& get_owner_reference() const { return owner; }

    int32_t get_capacity() const { return capacity; }
    void set_capacity(int32_t value) { capacity = value; }
    int32_t get_seating_capacity() const { return seating_capacity; }
    void set_seating_capacity(int32_t value) { seating_capacity = value; }
    int32_t get_used_capacity() const { return used_capacity; }
    void set_used_capacity(int32_t value) { used_capacity = value; }
    int32_t get_expansion_capacity() const { return expansion_capacity; }
    void set_expansion_capacity(int32_t value) { expansion_capacity = value; }
    uint8_t get_facility_flags() const { return facility_flags; }
    void set_facility_flags(uint8_t flags) { facility_flags = flags; }
    uint8_t get_decay() const { return decay; }
    void set_decay(uint8_t value) { decay = value; }
    uint8_t get_preserved_byte() const { return preserved_byte; }
    void set_preserved_byte(uint8_t value) { preserved_byte = value; }
    uint16_t get_pitch_length() const { return pitch_length; }
    void set_pitch_length(uint16_t value) { pitch_length = value; }
    uint16_t get_pitch_width() const { return pitch_width; }
    void set_pitch_width(uint16_t value) { pitch_width = value; }
    uint8_t get_pitch_type() const { return pitch_type; }
    void set_pitch_type(uint8_t value) { pitch_type = value; }
    uint8_t get_state() const { return state; }
    void set_state(uint8_t value) { state = value; }
    uint8_t get_international_use() const { return international_use; }
    void set_international_use(uint8_t value) { international_use = value; }
    uint8_t get_under21_international_use() const { return under21_international_use; }
    void set_under21_international_use(uint8_t value) { under21_international_use = value; }

private:
    STORED_REFERENCE city;
    STORED_REFERENCE nearby_stadium;
    int32_t capacity = 0;
    int32_t seating_capacity = 0;
    int32_t used_capacity = 0;
    int32_t expansion_capacity = 0;
    uint8_t facility_flags = 0;
    STORED_REFERENCE owner;
    uint8_t decay = 5;
    uint8_t preserved_byte = 0;
    uint16_t pitch_length = 0;
    uint16_t pitch_width = 0;
    uint8_t pitch_type = 0;
    uint8_t state = 0;
    uint8_t international_use = 0;
    uint8_t under21_international_use = 0;
};
extern template class LISTED_RECORD<STADIUM>;

// A stadium's name in one language: u32 unique id, name, name gender.
class STADIUM_LANG : public LISTED_NAME_ENTRY<STADIUM_LANG, STADIUM> {
public:
    static constexpr int32_t RECORD_TABLE = RECORD_TYPE_STADIUM;
    static constexpr GENDERED_NAME_ACCESS<STADIUM> NAMES[] = {
        { &STADIUM::get_name, &STADIUM::set_name, &STADIUM::get_name_gender, &STADIUM::set_name_gender },
    };
};
extern template class LISTED_LANGUAGE_ENTRY<STADIUM_LANG, STADIUM, NAME_LANGUAGE_ENTRY>;
