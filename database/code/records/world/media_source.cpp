/*
 * Stores media sources and gives them their texts. The short name serves as the display text in
 * both render and get_name_text, whatever option is passed; the longer name is only stored and
 * translated. Type and scope numbers become words through one shared helper that counts from 1.
 */
#include "database/code/records/world/media_source.h"
#include "database/code/records/stored_fields.h"

#include "database/code/database.h"
#include "database/code/database_table.h"
#include "tqos/system/stream.h"

template <typename FIELDS>
bool MEDIA_SOURCE::transfer_fields(FIELDS& fields)
{
    // The order is the file layout for reading and writing alike, so a new field needs its own
    // version test to keep older files readable.
    return fields(short_name) && fields(short_name_gender) && fields(name) && fields(name_gender) && fields(media_type)
        && fields(linked_ids) && fields.since(URL_VERSION, url) && fields.server_only(period)
        && fields.server_only(scope) && fields.server_only(area);
}

template class LISTED_RECORD<MEDIA_SOURCE>;

int8_t MEDIA_SOURCE::render(STRING& out, const char*) const
{
    out = short_name;
    return int8_t(short_name_gender);
}

bool MEDIA_SOURCE::get_name_text(STRING& out, const char*) const
{
    out = short_name;
    return true;
}

bool MEDIA_SOURCE::get_link_properties(PROPERTY_VALUE_LIST&, uint8_t) const
{
    return false;
}

// The translated text of a value numbered from 1 in `texts`; any other
// value leaves `out` as it was.
template <size_t COUNT>
static bool assign_numbered_text(const char* const (&texts)[COUNT], int32_t value, STRING& out)
{
    // Testing for at least 1 first keeps a negative value from turning into a huge size_t. Type 7
    // takes slot 6, "Bookmaker"; 0 and 10 change nothing.
    if (value >= 1 && size_t(value) <= COUNT)
        out.assign_translated(texts[value - 1]);
    return false;
}

bool media_source_type_text(int32_t type, STRING& out)
{
    static const char* const TYPE_NAMES[] = {
        "Newspaper", "Magazine", "Fanzine", "Radio Station", "TV Programme", "Website", "Bookmaker",
        "Injury Sponsor", "Kit Sponsor",
    };
    return assign_numbered_text(TYPE_NAMES, type, out);
}

bool media_source_scope_text(int32_t scope, STRING& out)
{
    static const char* const SCOPE_NAMES[] = {
        "Club", "Local<COMMENT club reputation>", "Regional<COMMENT club reputation>",
        "National<COMMENT club reputation>", "Continental", "Worldwide", "Competition",
    };
    return assign_numbered_text(SCOPE_NAMES, scope, out);
}

// [SECTION] MEDIA_SOURCE_LANG

template class LISTED_LANGUAGE_ENTRY<MEDIA_SOURCE_LANG, MEDIA_SOURCE, NAME_LANGUAGE_ENTRY>;
