#include "database/code/records/world/stage_name.h"
#include "database/code/records/stored_fields.h"

#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/record_types.h"
#include "tqos/system/stream.h"

#include <cstring>

STAGE_NAME::STAGE_NAME() = default;

STAGE_NAME::~STAGE_NAME() = default;

template <typename FIELDS>
bool STAGE_NAME::transfer_fields(FIELDS& fields)
{
    return fields(long_name) && fields(long_name_gender) && fields(short_name) && fields(short_name_gender)
        && fields(plural_name) && fields(plural_name_gender);
}

template class LISTED_RECORD<STAGE_NAME>;

int8_t STAGE_NAME::render(STRING& out, const char* option) const
{
    if (!option || !*option || std::strstr(option, "long")) {
        out = long_name;
        return int8_t(long_name_gender);
    }
    if (std::strstr(option, "short")) {
        out = short_name;
        return int8_t(short_name_gender);
    }
    if (std::strstr(option, "plural")) {
        out = plural_name;
        return int8_t(plural_name_gender);
    }
    out = long_name;
    return int8_t(long_name_gender);
}

// [SECTION] STAGE_NAME_LANG

STAGE_NAME_LANG::STAGE_NAME_LANG() = default;

STAGE_NAME_LANG::~STAGE_NAME_LANG() = default;

template <typename FIELDS>
bool STAGE_NAME_LANG::transfer_fields(FIELDS& fields)
{
    return fields.gendered(long_name, long_name_gender, &STAGE_NAME::get_long_name, &STAGE_NAME::get_long_name_gender,
               &STAGE_NAME::set_long_name)
        && fields.gendered(short_name, short_name_gender, &STAGE_NAME::get_short_name,
            &STAGE_NAME::get_short_name_gender, &STAGE_NAME::set_short_name)
        && fields.gendered(plural_name, plural_name_gender, &STAGE_NAME::get_plural_name,
            &STAGE_NAME::get_plural_name_gender, &STAGE_NAME::set_plural_name);
}

template class LISTED_LANGUAGE_ENTRY<STAGE_NAME_LANG, STAGE_NAME>;
