/*
 * Ties language records to two built-in tables of English names, both addressed by unique id. A
 * finished read stores the table's name as the record's English name, while get_name_text decides
 * at each call between the translated built-in name and the stored one. The nation is read as a
 * stored reference and becomes usable as a record only after link_references has run against the
 * database.
 */
#include "database/code/records/world/language.h"
#include "database/code/records/stored_fields.h"

#include "database/code/database.h"
#include "database/code/database_table.h"
#include "tqos/system/stream.h"

// Built-in English names by unique id, from id 1; id 34 has none.
static const char* const LANGUAGE_NAMES[] = {
    "Albanian", "Arabic", "Bulgarian", "Chinese", "Croatian", "Czech", "Dutch", "English", "Finnish", "French",
    "German", "Greek", "Hebrew", "Hungarian", "Italian", "Japanese", "Korean", "Polish", "Portuguese", "Romanian",
    "Russian", "Norwegian", "Serbian", "Spanish", "Turkish", "Burmese", "Malay", "Persian", "Slovak", "Swedish",
    "Icelandic", "Danish", "Afrikaans", nullptr, "Amharic", "Armenian", "Azeri", "Bangla", "Estonian", "Georgian",
    "Hindi", "Javanese", "Khmer", "Kyrgyz", "Lao", "Latvian", "Letzburgesch", "Lithuanian", "Macedonian",
    "Malagasy", "Maltese", "Sinhalese", "Slovenian", "Somali", "Swahili", "Tajik", "Tamil", "Thai", "Uzbek",
    "Vietnamese", "Mongol", "Bosnian", "Ukrainian", "Zulu", "Punjabi", "Cantonese", "Dzongkha", "Kazakh",
};
static constexpr int32_t LANGUAGE_NAME_COUNT = int32_t(sizeof(LANGUAGE_NAMES) / sizeof(LANGUAGE_NAMES[0]));

// The variants that only name the language in English, from id 1000000.
static constexpr int32_t FIRST_VARIANT_ID = 1000000;
static const char* const LANGUAGE_VARIANT_NAMES[] = {
    "Latin American", "Brazilian", "Chinese (Simple)", "Chinese (Traditional)", "English US",
};
static constexpr int32_t LANGUAGE_VARIANT_COUNT =
    int32_t(sizeof(LANGUAGE_VARIANT_NAMES) / sizeof(LANGUAGE_VARIANT_NAMES[0]));

// A name's position is its id minus one, so an entry added or dropped in the middle would rename
// every language after it. This catches a changed length, not two swapped entries; the null keeps
// the place of id 34.
static_assert(LANGUAGE_NAME_COUNT == 68);

const char* language_english_name(int32_t unique_id)
{
    // Id 8 reads slot 7, "English". Id 34 passes the range test and answers the null in its slot.
    if (unique_id >= 1 && unique_id <= LANGUAGE_NAME_COUNT)
        return LANGUAGE_NAMES[unique_id - 1];
    // Id 1000001 gives slot 1, "Brazilian".
    if (unique_id >= FIRST_VARIANT_ID && unique_id < FIRST_VARIANT_ID + LANGUAGE_VARIANT_COUNT)
        return LANGUAGE_VARIANT_NAMES[unique_id - FIRST_VARIANT_ID];
    return nullptr;
}

bool language_shows_built_in_name(int32_t unique_id)
{
    // The range tests come first because they guard the table lookup that follows them.
    return unique_id >= 1 && unique_id <= LANGUAGE_NAME_COUNT && LANGUAGE_NAMES[unique_id - 1];
}

template <typename FIELDS>
bool LANGUAGE::transfer_fields(FIELDS& fields)
{
    // The nation comes last and only from its version on; for older files the reference is given
    // as an unread NONE.
    return fields(name) && fields(name_gender) && fields(preserved_long) && fields(influence) && fields(difficulty)
        && fields(preserved_shorts)
        && fields.since(NATION_VERSION, nation, STORED_REFERENCE::unread(STORED_REFERENCE::NONE));
}

template class LISTED_RECORD<LANGUAGE>;

bool LANGUAGE::link_references(const RECORD_LINKER& linker, RECORD_PARTS)
{
    return linker.link_in_database(
        [&](DATABASE* database) { link_world_reference(nation, database, database->get_nation_table()); });
}

void LANGUAGE::set_english_name()
{
    // Ids without a built-in name answer null, which is turned into an empty text before it
    // reaches the STRING.
    const char* english = language_english_name(unique_id);
    english_name = english ? english : "";
}

bool LANGUAGE::get_name_text(STRING& out, const char*) const
{
    // The variants from 1000000 up fail this test, so they show their stored name although they do
    // have an English name.
    if (language_shows_built_in_name(unique_id))
        out.assign_translated(LANGUAGE_NAMES[unique_id - 1]);
    else
        out = name;
    return true;
}

uint16_t LANGUAGE::get_preserved_short(int32_t index) const
{
    if (index < 0 || index >= 3)
        return 0;
    return preserved_shorts[index];
}

int32_t current_language_id(const DATABASE* database)
{
    const LANGUAGE* language = database ? database->get_current_language() : nullptr;
    return language ? language->get_unique_id() : -1;
}
