#include "tqos/text/chunk_parser.h"

#include "tqos/properties/property_parser.h"
#include "tqos/text/characters.h"

// [SECTION] The driver

bool parse_with(const STRING& source, CHUNK_PARSER& parser)
{
    // A shared copy: the text stays the same even when it is the parser's
    // own chunk, which begin() empties.
    const STRING text = source;
    parser.begin();
    const int32_t length = text.get_length();
    int32_t at = parser.get_position();
    if (at < 0 || at >= length)
        return false;

    // Characters are read one at a time through char_at: the parser makes
    // texts as it goes, and a text made may move the characters of others.
    while (parser.is_skip(text.char_at(at))) {
        if (++at == length) {
            parser.set_position(length);
            parser.end();
            return parser.has_result();
        }
    }

    if (parser.collects_characters()) {
        for (; at < length && !parser.is_delimiter(text.char_at(at)); ++at)
            parser.add_char(text.char_at(at));
    } else {
        const int32_t first = at;
        while (at < length && !parser.is_delimiter(text.char_at(at)))
            ++at;
        parser.store_chunk(text, first, at - 1);
    }

    // Left on the delimiter: the next call's skip step passes over it when
    // it is also a skip character; parsers that skip nothing step over it
    // themselves in end().
    parser.set_position(at);
    parser.end();
    return parser.has_result();
}

// [SECTION] CHUNK_PARSER

CHUNK_PARSER::~CHUNK_PARSER() = default;

void CHUNK_PARSER::reset()
{
    position = 0;
    chunk = STRING();
}

void CHUNK_PARSER::begin()
{
    chunk = STRING();
}

void CHUNK_PARSER::store_chunk(const STRING& text, int32_t first, int32_t last)
{
    text.substring(first, last, chunk);
}

void CHUNK_PARSER::add_char(char16_t) { }

void CHUNK_PARSER::end() { }

bool CHUNK_PARSER::is_skip(char16_t unit)
{
    return is_blank_char(unit);
}

bool CHUNK_PARSER::is_delimiter(char16_t unit)
{
    return is_skip(unit);
}

bool CHUNK_PARSER::collects_characters()
{
    return false;
}

bool CHUNK_PARSER::has_result()
{
    return !chunk.is_empty();
}

// [SECTION] ITEM_PARSER

ITEM_PARSER::~ITEM_PARSER() = default;

void ITEM_PARSER::begin()
{
    found = false;
}

void ITEM_PARSER::store_chunk(const STRING& text, int32_t first, int32_t last)
{
    found = true;
    CHUNK_PARSER::store_chunk(text, first, last);
}

void ITEM_PARSER::end()
{
    ++position;
}

bool ITEM_PARSER::is_skip(char16_t)
{
    return false;
}

bool ITEM_PARSER::is_delimiter(char16_t unit)
{
    return unit == separator;
}

bool ITEM_PARSER::has_result()
{
    return found;
}

// [SECTION] VALUE_PARSER

VALUE_PARSER::~VALUE_PARSER() = default;

bool VALUE_PARSER::is_skip(char16_t unit)
{
    return unit != u'-' && (unit < u'0' || unit > u'9');
}

// [SECTION] Word parsers

WORD_PARSER::~WORD_PARSER() = default;

QUOTED_WORD_PARSER::~QUOTED_WORD_PARSER() = default;

void QUOTED_WORD_PARSER::reset()
{
    WORD_PARSER::reset();
    open_quote = 0;
}

bool QUOTED_WORD_PARSER::is_delimiter(char16_t unit)
{
    if (open_quote != 0) {
        // Blanks inside quotes belong to the word; the matching quote closes.
        if (unit == open_quote)
            open_quote = 0;
        return false;
    }
    if (unit == u'\'' || unit == u'"') {
        open_quote = unit;
        return false;
    }
    return is_skip(unit);
}

COMMA_SEPARATED_WORD_PARSER::~COMMA_SEPARATED_WORD_PARSER() = default;

bool COMMA_SEPARATED_WORD_PARSER::is_skip(char16_t unit)
{
    return unit == u',' || is_blank_char(unit);
}

// [SECTION] CONFIG_PARSER

CONFIG_PARSER::~CONFIG_PARSER() = default;

void CONFIG_PARSER::store_chunk(const STRING& text, int32_t first, int32_t last)
{
    CHUNK_PARSER::store_chunk(text, first, last);
    if (command == 0)
        match_keyword(chunk);
    else
        take_field(chunk);
}

bool CONFIG_PARSER::is_delimiter(char16_t unit)
{
    if (unit == u'"')
        in_quotes = !in_quotes;
    return !in_quotes && is_blank_char(unit);
}

bool CONFIG_PARSER::has_result()
{
    return true;
}

void CONFIG_PARSER::set_expected_fields(const uint32_t* codes)
{
    pending_codes.clear(/*delete_elements=*/true, /*free_memory=*/false);
    for (; *codes != 0; ++codes)
        pending_codes.add(*codes);
}

void CONFIG_PARSER::match_keyword(const STRING&) { }

void CONFIG_PARSER::run_command() { }

void CONFIG_PARSER::take_field(const STRING& field_chunk)
{
    // A chunk after the last field has no code to go under.
    if (pending_codes.is_empty())
        return;
    STRING value;
    for (int32_t at = 0; at < field_chunk.get_length(); ++at) {
        const char16_t unit = field_chunk.char_at(at);
        if (unit != u'"')
            value += unit;
    }
    fields.set(pending_codes.get(0), TYPED_VALUE(value));
    pending_codes.remove(0);
    if (pending_codes.is_empty())
        run_command();
}

// [SECTION] EMBEDDED_PARSER

static constexpr char16_t LINK_MARKER = u'\x01';
static constexpr char16_t LINK_TEXT_MARKER = u'\x02';

EMBEDDED_PARSER::~EMBEDDED_PARSER() = default;

void EMBEDDED_PARSER::reset()
{
    CHUNK_PARSER::reset();
    state = PLAIN_TEXT;
    line_breaks = 0;
    blanks = 0;
    properties.clear();
    saved_text = STRING();
}

void EMBEDDED_PARSER::begin()
{
    line_breaks = 0;
    blanks = 0;
    chunk = STRING();
    if (state == FIRST_LINKED_WORD) {
        state = FURTHER_LINKED_WORDS;
    } else if (has_just_closed()) {
        state = PLAIN_TEXT;
        properties.clear();
    }
}

void EMBEDDED_PARSER::add_char(char16_t unit)
{
    if (state == IN_DOCUMENT && unit == LINK_TEXT_MARKER) {
        PROPERTY_VALUE_LIST parsed;
        parse_document(chunk, parsed);
        properties = parsed;
        state = FIRST_LINKED_WORD;
        // The word goes on with what came before the link.
        chunk = saved_text;
        saved_text = STRING();
        return;
    }
    if (unit == LINK_MARKER) {
        state = IN_DOCUMENT;
        saved_text = chunk;
        chunk = STRING();
        return;
    }
    chunk += unit;
}

void EMBEDDED_PARSER::end()
{
    // Past the marker that closed the link, which is no blank to skip.
    if (has_just_closed())
        ++position;
}

bool EMBEDDED_PARSER::is_skip(char16_t unit)
{
    if (state == IN_DOCUMENT)
        return false;
    if (unit == u'\n' || unit == u'\r') {
        ++line_breaks;
        return true;
    }
    if (unit == u' ' || unit == u'\t') {
        ++blanks;
        return true;
    }
    return false;
}

bool EMBEDDED_PARSER::is_delimiter(char16_t unit)
{
    if (unit == LINK_MARKER) {
        if (state == FIRST_LINKED_WORD) {
            state = CLOSED_AFTER_FIRST_WORD;
            return true;
        }
        if (state == FURTHER_LINKED_WORDS) {
            state = CLOSED_AFTER_FURTHER_WORD;
            return true;
        }
        return false;
    }
    return state != IN_DOCUMENT && is_blank_char(unit);
}

bool EMBEDDED_PARSER::collects_characters()
{
    return true;
}

bool EMBEDDED_PARSER::has_result()
{
    return !chunk.is_empty() || !properties.is_empty() || has_just_closed();
}

void EMBEDDED_PARSER::parse_document(const STRING& document, PROPERTY_VALUE_LIST& result)
{
    result.clear();
    if (document.is_empty())
        return;
    // Texts embedded in display text are read as description files are:
    // translated.
    PROPERTY_PARSER parser(/*translate=*/true);
    parser.set_file_name(STRING("embedded string"));
    if (parser.parse_string(document))
        result.assign(parser.result());
}
