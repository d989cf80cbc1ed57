/*
 * Stores and renders a continent and moves its texts between the record and its language entry.
 * The body read by CONTINENT holds genders and numbers but no strings; those arrive through
 * CONTINENT_LANG, which uses the record's getters and setters. render then picks one of the texts
 * by words found in an option and returns the gender that goes with it.
 */
#include "database/code/records/world/continent.h"
#include "database/code/records/stored_fields.h"

#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/record_types.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/stream.h"

#include <cstring>

void CONTINENT::add_related_references(TYPED_LIST& list) const
{
    const DATABASE* database = get_database();
    if (!database || !database->get_continent_table())
        return;
    const DATABASE_TABLE<CONTINENT>* table = database->get_continent_table();
    for (int32_t i = 0; i < table->get_count(); ++i) {
        const DATABASE_RECORD* continent = table->get_record(i);
        // A table slot may be empty, so it is skipped rather than asked for its reference value.
        if (!continent)
            continue;
        list.add_value(continent->get_reference_value());
    }
}

bool CONTINENT::omits_related_items() const
{
    return true;
}

template <typename FIELDS>
bool CONTINENT_TEXTS::transfer_fields(FIELDS& fields)
{
    return fields(name) && fields(name_gender) && fields(three_letter_name) && fields(continentality)
        && fields(federation_name) && fields(federation_name_gender) && fields(federation_short_name)
        && fields(federation_short_name_gender);
}

template <typename FIELDS>
bool CONTINENT::transfer_fields(FIELDS& fields)
{
    // The && chain stops at the first field that fails, leaving the later members with the values
    // they had.
    return fields(texts.name_gender) && fields(texts.federation_name_gender)
        && fields(texts.federation_short_name_gender) && fields(regional_strength) && fields(preserved_byte);
}

// Instantiated here because the bodies of the field templates are visible only in this file; the
// header just declares them.
template class LISTED_RECORD<CONTINENT>;

void CONTINENT::finish_reading(const RECORD_READER& reader)
{
    // inherited_value is not among the transferred fields, so a read from any other file leaves it
    // as it was.
    if (reader.is_server_file())
        inherited_value = 0;
}

bool CONTINENT::get_property(PROPERTY_CODE, TYPED_VALUE&) const
{
    // The base class is not asked either, and `value` stays untouched.
    return false;
}

void CONTINENT::get_display_name(STRING& out) const
{
    if (unique_id == WORLD_ID)
        out.assign_translated("World");
    else
        out = texts.name;
}

int8_t CONTINENT::render(STRING& out, const char* option) const
{
    // The tests run in this fixed order, whatever the order of words in the option: "federation
    // long" gives the display name. The gender is the stored one even when the text is "World".
    if (!option || !*option || std::strstr(option, "long")) {
        get_display_name(out);
        return int8_t(texts.name_gender);
    }
    if (const char* word = std::strstr(option, "continentality")) {
        // At worst this reads the terminating zero, which fails the digit test below.
        const char digit = word[std::strlen("continentality")];
        // With three forms, "continentality3" takes index 2, while "continentality4" fails 4 <= 3
        // and gives the plain adjective.
        if (digit >= '1' && digit <= '6' && size_t(digit - '0') <= continentality_forms.size())
            out = continentality_forms[size_t(digit - '1')];
        else
            out = texts.continentality;
        // No gender is stored for the adjective or its forms, hence 0.
        return 0;
    }
    if (std::strstr(option, "3letter")) {
        out = texts.three_letter_name;
        return 0;
    }
    // Must come before the "federation" test, which would also match "federation_short".
    if (std::strstr(option, "federation_short")) {
        out = texts.federation_short_name;
        return int8_t(texts.federation_short_name_gender);
    }
    if (std::strstr(option, "federation")) {
        out = texts.federation_name;
        return int8_t(texts.federation_name_gender);
    }
    get_display_name(out);
    return int8_t(texts.name_gender);
}

void CONTINENT::set_continentality_forms(const TEXT_FORMS& forms)
{
    assign_text_forms(continentality_forms, forms);
}

int compare_continent_names(const void* a, const void* b)
{
    // Each argument points to a slot that holds a record pointer, hence the extra dereference. The
    // cast is unchecked: both slots must hold continents.
    const CONTINENT* first = static_cast<const CONTINENT*>(*static_cast<DATABASE_RECORD* const*>(a));
    const CONTINENT* second = static_cast<const CONTINENT*>(*static_cast<DATABASE_RECORD* const*>(b));
    // An empty slot sorts first, as in the table's own orders.
    if (!first || !second)
        return first ? 1 : (second ? -1 : 0);
    const int32_t order = first->get_name().compare(second->get_name(), /*case_sensitive=*/true);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// [SECTION] CONTINENT_LANG

STRING* CONTINENT_LANG::get_text_field(int32_t field)
{
    // The position in this array is the field number callers pass, so reordering it changes what
    // they edit. The bound 5 below must match its length.
    STRING* const fields[] = { &texts.name, &texts.three_letter_name, &texts.continentality, &texts.federation_name,
        &texts.federation_short_name };
    return field >= 0 && field < 5 ? fields[field] : nullptr;
}

template <typename FIELDS>
bool CONTINENT_LANG::transfer_fields(FIELDS& fields)
{
    // The texts come before the forms in the file, and each member is paired with the record's
    // getter and setter for the same data.
    return fields(texts, &CONTINENT::get_texts, &CONTINENT::set_texts)
        && fields(forms, &CONTINENT::get_continentality_forms, &CONTINENT::set_continentality_forms);
}

template class LISTED_LANGUAGE_ENTRY<CONTINENT_LANG, CONTINENT>;
