#include "database/code/records/world/language.h"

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

static_assert(LANGUAGE_NAME_COUNT == 68);

const char* language_english_name(int32_t unique_id)
{
    if (unique_id >= 1 && unique_id <= LANGUAGE_NAME_COUNT)
        return LANGUAGE_NAMES[unique_id - 1];
    if (unique_id >= FIRST_VARIANT_ID && unique_id < FIRST_VARIANT_ID + LANGUAGE_VARIANT_COUNT)
        return LANGUAGE_VARIANT_NAMES[unique_id - FIRST_VARIANT_ID];
    return nullptr;
}

bool language_shows_built_in_name(int32_t unique_id)
{
    return unique_id >= 1 && unique_id <= LANGUAGE_NAME_COUNT && LANGUAGE_NAMES[unique_id - 1];
}

LANGUAGE::LANGUAGE() = default;

LANGUAGE::~LANGUAGE() = default;

template <typename FIELDS>
bool LANGUAGE::transfer_fields(FIELDS& fields)
{
    return fields(name) && fields(name_gender) && fields(preserved_long) && fields(influence) && fields(difficulty)
        && fields(preserved_shorts)
        && fields.since(NATION_VERSION, nation, STORED_REFERENCE::unread(STORED_REFERENCE::NONE));
}

bool LANGUAGE::read_from_database(INPUT_STREAM* stream, bool, DATABASE* database, int32_t table_value,
    int32_t table_position, bool server)
{
    if (!stream || !database || table_position < 0)
        return false;
    RECORD_READER reader(*stream, database->get_file_version(), server ? RECORD_FILE::SERVER : RECORD_FILE::MAIN);
    if (!transfer_fields(reader))
        return false;
    if (!DATABASE_RECORD::read_from_database(stream, false, database, table_value, table_position, server))
        return false;
    DATABASE_TABLE<LANGUAGE>* table = database->get_language_table();
    if (!table || !table->put_record_at(this, table_position, true))
        return false;
    set_english_name();
    return true;
}

bool LANGUAGE::link_references(bool, DATABASE* database, bool)
{
    if (database)
        link_world_reference(nation, database, database->get_nation_table());
    return true;
}

bool LANGUAGE::write_to_database(OUTPUT_STREAM* stream, bool with_class_byte, bool server) const
{
    if (!stream)
        return false;
    if (with_class_byte && !stream->write_byte(0))
        return false;
    RECORD_WRITER writer(*stream, server ? RECORD_FILE::SERVER : RECORD_FILE::MAIN);
    if (!write_fields(*this, writer))
        return false;
    return DATABASE_RECORD::write_to_database(stream, false, server);
}

void LANGUAGE::set_english_name()
{
    const char* english = language_english_name(unique_id);
    english_name = english ? english : "";
}

int8_t LANGUAGE::render(STRING& out, const char* option) const
{
    get_name_text(out, option);
    return 0;
}

bool LANGUAGE::get_name_text(STRING& out, const char*) const
{
    if (language_shows_built_in_name(unique_id))
        out.assign_translated(LANGUAGE_NAMES[unique_id - 1]);
    else
        out = name;
    return true;
}

const char* LANGUAGE::get_kind_name() const
{
    return "language";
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
