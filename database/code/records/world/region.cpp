/*
 * Turns a region into display text: a stored regionality form picked by number when the option
 * asks for one, otherwise a built-in text passed through translation. Both render and
 * get_name_text take the same path, since render only forwards and adds gender 0. The stored name
 * is not consulted on that path; it is reached through its getter and setter, which REGION_LANG
 * uses together with those of the forms.
 */
#include "database/code/records/world/region.h"
#include "database/code/records/stored_fields.h"

#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/record_types.h"
#include "tqos/system/stream.h"

#include <cstring>

struct REGION_TEXTS {
    const char* place_name;
    const char* adjective;
};

// By unique id, from 1.
static constexpr REGION_TEXTS REGION_TABLE[] = {
    { "Africa", "African" },
    { "Asia", "Asian" },
    { "Caribbean<COMMENT Region as in Europe>", "Caribbean<COMMENT Regionality as in European>" },
    { "Central America", "Central American" },
    { "Central Europe", "Central European" },
    { "Eastern Europe", "Eastern European" },
    { "Middle East", "Middle Eastern" },
    { "North Africa", "North African" },
    { "North America", "North American" },
    { "Oceania", "Oceanic" },
    { "Scandinavia", "Scandinavian" },
    { "South America", "South American" },
    { "South Europe", "South European" },
    { "UK & Ireland", "UK & Irish" },
};
// Counted from the table, so the bounds of both lookups follow its size. The row's position is the
// id: a row put in the middle would shift the ids after it.
static constexpr int32_t REGION_TABLE_COUNT = int32_t(sizeof(REGION_TABLE) / sizeof(REGION_TABLE[0]));

const char* region_place_name(int32_t unique_id)
{
    // Id 1 reads row 0 and id 14 row 13; 0, negatives and 15 give null before the table is
    // touched.
    return unique_id >= 1 && unique_id <= REGION_TABLE_COUNT ? REGION_TABLE[unique_id - 1].place_name : nullptr;
}

const char* region_adjective(int32_t unique_id)
{
    return unique_id >= 1 && unique_id <= REGION_TABLE_COUNT ? REGION_TABLE[unique_id - 1].adjective : nullptr;
}

template <typename FIELDS>
bool REGION::transfer_fields(FIELDS&)
{
    return true;
}

template class LISTED_RECORD<REGION>;

int8_t REGION::render(STRING& out, const char* option) const
{
    get_name_text(out, option);
    return 0;
}

bool REGION::get_name_text(STRING& out, const char* option) const
{
    const bool regionality = option && std::strstr(option, "regionality");
    if (regionality) {
        // A first number of 2 gives form 1, the second entry. A number of 0 gives -1, and 3 with
        // two forms stored fails the size test; both fall through to the built-in adjective.
        const int8_t form = int8_t(STRING(option).parse_first_number() - 1);
        if (form >= 0 && size_t(form) < regionality_forms.size()) {
            out = regionality_forms[size_t(form)];
            return true;
        }
    }
    const char* text = regionality ? region_adjective(unique_id) : region_place_name(unique_id);
    if (!text)
        return false;
    // Only the built-in texts go through translation; a stored form above is copied as it stands.
    out.assign_translated(text);
    return true;
}

void REGION::set_regionality_forms(const TEXT_FORMS& forms)
{
    assign_text_forms(regionality_forms, forms);
}

// [SECTION] REGION_LANG

template <typename FIELDS>
bool REGION_LANG::transfer_fields(FIELDS& fields)
{
    return fields(name, &REGION::get_name, &REGION::set_name)
        && fields(forms, &REGION::get_regionality_forms, &REGION::set_regionality_forms);
}

template class LISTED_LANGUAGE_ENTRY<REGION_LANG, REGION>;
