#pragma once
#include "database/code/records/named_record.h"
#include "database/code/records/listed_language_entry.h"
#include "database/code/records/stored_fields.h"
#include "database/code/references/stored_reference.h"
#include "tqos/text/string.h"

#include <cstdint>

// CITY: a town or city of the world: its nation, position and height, its
// weather, its local language, the word for its people and the size of its
// population. Record type 2.
//
// Body (after the class byte; the same in both files): name gender (u8),
// latitude, longitude (floats), attraction (u8), nation, weather (indices),
// citizen name (text), its gender (u8), altitude (u16), inhabitants band
// (u8, from file version 207), local language (index, from file version
// 286), then the base fields. The name itself lives only in the language
// file (CITY_LANG); the citizen name is in both.
class CITY : public NAMED_RECORD<CITY> {
public:
    static constexpr int32_t RECORD_TYPE = RECORD_TYPE_CITY;
    static constexpr const char* KIND_NAME = "city";
    static constexpr uint16_t INHABITANTS_VERSION = 207;
    static constexpr uint16_t LOCAL_LANGUAGE_VERSION = 286;

    // Resolves nation, weather and local language; a nation found in this
    // pass counts the city once.
    bool link_references(const RECORD_LINKER& linker, RECORD_PARTS parts) override;
    // The stored fields of the body, in file order, for reading and writing.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    const STRING& get_citizen_name() const { return citizen_name; }
    void set_citizen_name(const STRING& new_name) { citizen_name = new_name; }
    uint8_t get_citizen_name_gender() const { return citizen_name_gender; }
    void set_citizen_name_gender(uint8_t gender) { citizen_name_gender = gender; }

    DATABASE_RECORD* get_nation() const { return nation.get(); }
    void set_nation(DATABASE_RECORD* new_nation) { nation.set(new_nation); }
    WEATHER* get_weather() const;
    void set_weather(WEATHER* new_weather);
    LANGUAGE* get_local_language() const;
    void set_local_language(LANGUAGE* language);
    const STORED_REFERENCE& get_nation_reference() const { return nation; }
    const STORED_REFERENCE& get_weather_reference() const { return weather; }
    const STORED_REFERENCE& get_local_language_reference() const { return local_language; }

    float get_latitude() const { return latitude; }
    void set_latitude(float value) { latitude = value; }
    float get_longitude() const { return longitude; }
    void set_longitude(float value) { longitude = value; }
    uint8_t get_attraction() const { return attraction; }
    void set_attraction(uint8_t value) { attraction = value; }
    uint16_t get_altitude() const { return altitude; }
    void set_altitude(uint16_t value) { altitude = value; }
    uint8_t get_inhabitants() const { return inhabitants; }
    void set_inhabitants(uint8_t value) { inhabitants = value; }

private:
    STORED_REFERENCE nation;
    float latitude = 0.0f;
    float longitude = 0.0f;
    uint8_t attraction = 0;
    STORED_REFERENCE weather;
    STORED_REFERENCE local_language;
    STRING citizen_name;
    uint8_t citizen_name_gender = 0;
    uint16_t altitude = 0;
    uint8_t inhabitants = 0;
};
extern template class LISTED_RECORD<CITY>;

// A city's texts in one language: u32 unique id, name, name gender,
// citizen name, citizen-name gender.
class CITY_LANG : public LISTED_NAME_ENTRY<CITY_LANG, CITY> {
public:
    static constexpr int32_t RECORD_TABLE = RECORD_TYPE_CITY;
    static constexpr GENDERED_NAME_ACCESS<CITY> NAMES[] = {
        { &CITY::get_name, &CITY::set_name, &CITY::get_name_gender, &CITY::set_name_gender },
        { &CITY::get_citizen_name, &CITY::set_citizen_name, &CITY::get_citizen_name_gender,
            &CITY::set_citizen_name_gender },
    };
};
extern template class LISTED_LANGUAGE_ENTRY<CITY_LANG, CITY, NAME_LANGUAGE_ENTRY>;
