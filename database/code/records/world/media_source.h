#pragma once
#include "database/code/records/listed_record.h"
#include "database/code/records/stored_fields.h"
#include "database/code/records/listed_language_entry.h"
#include "tqos/text/string.h"

#include <cstdint>
#include <vector>

// MEDIA_SOURCE: an outlet that reports on football (a newspaper, a radio
// station, a website, a bookmaker ...): how often it appears, what area it
// covers and its web address. Record type 7 (not sent in messages).
//
// Body (after the class byte):
//   both files     short name, its gender, name, its gender, media type
//                  (u8), the linked ids (signed count byte, then u32
//                  each), web address (text, from file version 232)
//   server file    period, scope (u8 each), area (i32)
//   base           table index, unique id
//
// The area is the unique id of a club, city, region, nation, continent or
// competition as the scope says, not a reference: it is looked up when
// needed.
class MEDIA_SOURCE : public LISTED_RECORD<MEDIA_SOURCE> {
public:
    static constexpr const char* KIND_NAME = "media_source";
    static constexpr uint16_t URL_VERSION = 232;

    // The stored fields of the body, in file order, for reading and writing.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    // The short name whatever the option; answers its gender.
    int8_t render(STRING& out, const char* option) const override;
    bool get_name_text(STRING& out, const char* option) const override;
    // A media source's name is never a link.
    bool get_link_properties(PROPERTY_VALUE_LIST& out, uint8_t link_kind) const override;

    const STRING& get_short_name() const { return short_name; }
    void set_short_name(const STRING& text) { short_name = text; }
    uint8_t get_short_name_gender() const { return short_name_gender; }
    void set_short_name_gender(uint8_t gender) { short_name_gender = gender; }
    const STRING& get_name() const { return name; }
    void set_name(const STRING& text) { name = text; }
    uint8_t get_name_gender() const { return name_gender; }
    void set_name_gender(uint8_t gender) { name_gender = gender; }
    uint8_t get_media_type() const { return media_type; }
    void set_media_type(uint8_t value) { media_type = value; }
    uint8_t get_period() const { return period; }
    void set_period(uint8_t value) { period = value; }
    uint8_t get_scope() const { return scope; }
    void set_scope(uint8_t value) { scope = value; }
    int32_t get_area() const { return area; }
    void set_area(int32_t value) { area = value; }
    const STRING& get_url() const { return url; }
    void set_url(const STRING& text) { url = text; }
    const std::vector<uint32_t>& get_linked_ids() const { return linked_ids; }

private:
    STRING short_name;
    uint8_t short_name_gender = 0;
    STRING name;
    uint8_t name_gender = 0;
    uint8_t media_type = 0;
    uint8_t period = 0;
    uint8_t scope = 0;
    int32_t area = -1;
    STRING url;
    std::vector<uint32_t> linked_ids;
};
extern template class LISTED_RECORD<MEDIA_SOURCE>;

// A media source's texts in one language: u32 unique id, short name, its
// gender, name, its gender.
class MEDIA_SOURCE_LANG : public LISTED_NAME_ENTRY<MEDIA_SOURCE_LANG, MEDIA_SOURCE> {
public:
    static constexpr int32_t RECORD_TABLE = RECORD_TYPE_MEDIA_SOURCE;
    static constexpr GENDERED_NAME_ACCESS<MEDIA_SOURCE> NAMES[] = {
        { &MEDIA_SOURCE::get_short_name, &MEDIA_SOURCE::set_short_name, &MEDIA_SOURCE::get_short_name_gender,
            &MEDIA_SOURCE::set_short_name_gender },
        { &MEDIA_SOURCE::get_name, &MEDIA_SOURCE::set_name, &MEDIA_SOURCE::get_name_gender,
            &MEDIA_SOURCE::set_name_gender },
    };
};
extern template class LISTED_LANGUAGE_ENTRY<MEDIA_SOURCE_LANG, MEDIA_SOURCE, NAME_LANGUAGE_ENTRY>;

// The translated name of a media type 1-9 ("Newspaper" ...); any other
// value leaves `out` as it was. Answers false.
bool media_source_type_text(int32_t type, STRING& out);
// The translated name of a scope 1-7 ("Club", "Local" ...); any other value
// leaves `out` as it was. Answers false.
bool media_source_scope_text(int32_t scope, STRING& out);
