/*
 * Picks one of a stage name's three forms for an option and answers the gender byte that belongs
 * to it. The record and its language entry share one forms struct, so a single field order serves
 * both.
 */
#include "database/code/records/world/stage_name.h"
#include "database/code/records/stored_fields.h"

#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/record_types.h"
#include "tqos/system/stream.h"

#include <cstring>

template <typename FIELDS>
bool STAGE_NAME::transfer_fields(FIELDS& fields)
{
    return fields(forms);
}

template class LISTED_RECORD<STAGE_NAME>;

int8_t STAGE_NAME::render(STRING& out, const char* option) const
{
    // The null test must come first, as strstr needs a real string. "long" wins when an option
    // also holds "short".
    if (!option || !*option || std::strstr(option, "long")) {
        out = forms.long_name;
        return int8_t(forms.long_name_gender);
    }
    if (std::strstr(option, "short")) {
        out = forms.short_name;
        return int8_t(forms.short_name_gender);
    }
    if (std::strstr(option, "plural")) {
        out = forms.plural_name;
        return int8_t(forms.plural_name_gender);
    }
    out = forms.long_name;
    return int8_t(forms.long_name_gender);
}

// [SECTION] STAGE_NAME_LANG

template <typename FIELDS>
bool STAGE_NAME_LANG::transfer_fields(FIELDS& fields)
{
    // The setter replaces all three forms and their genders together.
    return fields(forms, &STAGE_NAME::get_forms, &STAGE_NAME::set_forms);
}

template class LISTED_LANGUAGE_ENTRY<STAGE_NAME_LANG, STAGE_NAME>;
