#pragma once
#include "database/code/records/listed_record.h"
#include "database/code/records/listed_language_entry.h"
#include "database/code/records/stored_fields.h"
#include "tqos/text/string.h"

#include <cstdint>

// A continent's names, each gendered one beside its gender byte, in the
// order of its language entry: the record holds them and its language entry
// carries them. The continentality forms travel apart, as the record keeps
// only as many as it has room for.
struct CONTINENT_TEXTS {
    STRING name;
    uint8_t name_gender = 0;
    STRING three_letter_name;
    STRING continentality;
    STRING federation_name;
    uint8_t federation_name_gender = 0;
    STRING federation_short_name;
    uint8_t federation_short_name_gender = 0;

    // The names in the order above, for reading and writing.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);
};

// CONTINENT: a continent and its football federation: its names, its
// adjective forms ("continentality"), the federation's names and a
// regional strength. Record type 5.
//
// Body (after the class byte; both files, every version): name gender,
// federation name gender, federation short name gender (u8 each), regional
// strength (float), a kept byte, then the base fields. Every text lives in
// the language file (CONTINENT_LANG).
class CONTINENT : public LISTED_RECORD<CONTINENT> {
public:
    static constexpr int32_t RECORD_TYPE = RECORD_TYPE_CONTINENT;
    static constexpr const char* KIND_NAME = "continent";
    static constexpr bool NAME_TEXT_RENDERED = true;
    // The continent that stands for the whole world; it is always shown as
    // "World".
    static constexpr int32_t WORLD_ID = 7;

    // Every continent of the table, itself included, in table order.
    void add_related_references(TYPED_LIST& list) const override;
    bool omits_related_items() const override;
    // A read from the server file clears the inherited value.
    void finish_reading(const RECORD_READER& reader);
    // The stored fields of the body, in file order, for reading and writing.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);
    // A continent exposes no properties.
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;

    // By the first word the option holds: none or "long" the display name;
    // "continentality" the numbered form (the digit after the word, 1-6)
    // or the plain adjective; "3letter" the three-letter name;
    // "federation_short" and "federation" the federation's names; anything
    // else the display name.
    int8_t render(STRING& out, const char* option) const override;

    // The name, or the translated "World" for the world continent.
    void get_display_name(STRING& out) const;

    const CONTINENT_TEXTS& get_texts() const { return texts; }
    void set_texts(const CONTINENT_TEXTS& new_texts) { texts = new_texts; }
    const STRING& get_name() const { return texts.name; }
    void set_name(const STRING& text) { texts.name = text; }
    uint8_t get_name_gender() const { return texts.name_gender; }
    const STRING& get_three_letter_name() const { return texts.three_letter_name; }
    void set_three_letter_name(const STRING& text) { texts.three_letter_name = text; }
    const STRING& get_continentality() const { return texts.continentality; }
    void set_continentality(const STRING& text) { texts.continentality = text; }
    const STRING& get_federation_name() const { return texts.federation_name; }
    void set_federation_name(const STRING& text) { texts.federation_name = text; }
    uint8_t get_federation_name_gender() const { return texts.federation_name_gender; }
    const STRING& get_federation_short_name() const { return texts.federation_short_name; }
    void set_federation_short_name(const STRING& text) { texts.federation_short_name = text; }
    uint8_t get_federation_short_name_gender() const { return texts.federation_short_name_gender; }
    float get_regional_strength() const { return regional_strength; }
    void set_regional_strength(float value) { regional_strength = value; }
    uint8_t get_preserved_byte() const { return preserved_byte; }
    const TEXT_FORMS& get_continentality_forms() const { return continentality_forms; }
    void set_continentality_forms(const TEXT_FORMS& forms);
    uint32_t get_inherited_value() const { return inherited_value; }
    void set_inherited_value(uint32_t value) { inherited_value = value; }

private:
    CONTINENT_TEXTS texts;
    float regional_strength = 0.0f;
    uint8_t preserved_byte = 0;
    TEXT_FORMS continentality_forms;
    // Only a read from the server file sets it.
    uint32_t inherited_value = 0;
};
extern template class LISTED_RECORD<CONTINENT>;

// Orders two continent slots by their names, case-sensitively.
int compare_continent_names(const void* a, const void* b);

// A continent's texts in one language: u32 unique id, name, name gender,
// three-letter name, continentality, federation name, its gender,
// federation short name, its gender, a count byte and that many
// continentality forms.
class CONTINENT_LANG : public LISTED_LANGUAGE_ENTRY<CONTINENT_LANG, CONTINENT> {
public:
    static constexpr int32_t RECORD_TABLE = RECORD_TYPE_CONTINENT;

    // The names, then the continentality forms, with the continent's they
    // copy.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    const CONTINENT_TEXTS& get_texts() const { return texts; }
    const TEXT_FORMS& get_forms() const { return forms; }
    // The name, three-letter name, continentality, federation name and
    // federation short name (0 to 4) to change in place; null for any other.
    STRING* get_text_field(int32_t field);

private:
    CONTINENT_TEXTS texts;
    TEXT_FORMS forms;
};
extern template class LISTED_LANGUAGE_ENTRY<CONTINENT_LANG, CONTINENT>;
