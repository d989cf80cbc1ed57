#pragma once
#include "database/code/records/listed_language_entry.h"
#include "database/code/records/listed_record.h"
#include "database/code/records/stored_fields.h"
#include "tqos/text/string.h"

#include <cstdint>

// REGION: a group of nations within or across continents (Scandinavia, the
// Middle East ...). Record type 19. Its body is the base fields alone; its
// stored name and numbered adjective forms ("regionality") come from the
// language file, and the regions the system knows by unique id (1-14) show
// built-in texts.
class REGION : public LISTED_RECORD<REGION> {
public:
    static constexpr int32_t RECORD_TYPE = RECORD_TYPE_REGION;
    static constexpr const char* KIND_NAME = "region";

    // Refuses a reader without a database.
    bool start_reading(const RECORD_READER& reader) const { return reader.database() != nullptr; }
    // The stored fields of the body, for reading and writing: none of its
    // own, the texts live in the language file.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    // For an option holding "regionality", the form its first number names
    // (1 the first) when the region has it; otherwise the built-in
    // adjective ("regionality") or place name of ids 1-14; any other id
    // leaves `out` as it was. Gender 0.
    int8_t render(STRING& out, const char* option) const override;
    bool get_name_text(STRING& out, const char* option) const override;

    const STRING& get_name() const { return name; }
    void set_name(const STRING& text) { name = text; }
    const TEXT_FORMS& get_regionality_forms() const { return regionality_forms; }
    void set_regionality_forms(const TEXT_FORMS& forms);

private:
    STRING name;
    TEXT_FORMS regionality_forms;
};
extern template class LISTED_RECORD<REGION>;

// A region's texts in one language: u32 unique id, name, a count byte and
// that many adjective forms.
class REGION_LANG : public LISTED_LANGUAGE_ENTRY<REGION_LANG, REGION> {
public:
    static constexpr int32_t RECORD_TABLE = RECORD_TYPE_REGION;

    // The texts in file order, with the region fields they copy.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    const STRING& get_name() const { return name; }
    const TEXT_FORMS& get_forms() const { return forms; }

private:
    STRING name;
    TEXT_FORMS forms;
};
extern template class LISTED_LANGUAGE_ENTRY<REGION_LANG, REGION>;

// The built-in place name and adjective of a region id 1-14, null for any
// other.
const char* region_place_name(int32_t unique_id);
const char* region_adjective(int32_t unique_id);
