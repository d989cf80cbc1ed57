/*
 * Connects the tokenizer's plain function callbacks to the virtual operations of a parser object.
 * The constructor passes the object as user data and hooks handlers according to the event mask.
 * During parse each handler casts the user data back, converts the raw text and calls the matching
 * operation. The operation's answer returns unchanged to the tokenizer, where false ends the
 * reading.
 */
#include "ui/help/html_base_parser.h"

#include "tqos/text/string.h"
#include "ui/help/html_tokenizer.h"

// [SECTION] The tokenizer's handlers
//
// The user data is the parser. Without one every event goes on.

namespace {

HTML_BASE_PARSER* parser_of(void* user_data)
{
    return static_cast<HTML_BASE_PARSER*>(user_data);
}

// Works on a copy, so the tokenizer's own text stays as it was.
STRING lower_case(const char16_t* text)
{
    STRING lowered(text);
    lowered.to_lower();
    return lowered;
}

bool document_start(void* user_data)
{
    HTML_BASE_PARSER* parser = parser_of(user_data);
    return !parser || parser->on_document_start();
}

bool document_end(void* user_data)
{
    HTML_BASE_PARSER* parser = parser_of(user_data);
    return !parser || parser->on_document_end();
}

bool start_tag(void* user_data, const char16_t* name)
{
    HTML_BASE_PARSER* parser = parser_of(user_data);
    // Lowering before the symbol is made lets "TITLE" and "title" arrive as the same symbol, so
    // readers need to compare with one spelling only.
    return !parser || parser->on_start_tag(SYMBOL(lower_case(name)));
}

bool end_tag(void* user_data, const char16_t* name)
{
    HTML_BASE_PARSER* parser = parser_of(user_data);
    return !parser || parser->on_end_tag(SYMBOL(lower_case(name)));
}

bool text(void* user_data, const char16_t* run)
{
    HTML_BASE_PARSER* parser = parser_of(user_data);
    // Case is kept here because the run is page content, not a name to match.
    return !parser || parser->on_text(STRING(run));
}

bool attribute(void* user_data, const char16_t* name, const char16_t* value)
{
    HTML_BASE_PARSER* parser = parser_of(user_data);
    // Only the name is lowered: a value may be a title, a description or a file name whose case
    // matters.
    return !parser || parser->on_attribute(lower_case(name), STRING(value));
}

bool comment(void* user_data, const char16_t* body)
{
    HTML_BASE_PARSER* parser = parser_of(user_data);
    return !parser || parser->on_comment(lower_case(body));
}

bool declaration(void* user_data, const char16_t* body)
{
    HTML_BASE_PARSER* parser = parser_of(user_data);
    return !parser || parser->on_declaration(lower_case(body));
}

} // namespace

// [SECTION] HTML_BASE_PARSER

HTML_BASE_PARSER::HTML_BASE_PARSER(uint32_t event_mask) : tokenizer(html_tokenizer_create(this))
{
    if (event_mask & DOCUMENT_START)
        html_tokenizer_set_document_start_handler(tokenizer, document_start);
    if (event_mask & DOCUMENT_END)
        html_tokenizer_set_document_end_handler(tokenizer, document_end);
    if (event_mask & START_TAGS)
        html_tokenizer_set_start_tag_handler(tokenizer, start_tag);
    if (event_mask & END_TAGS)
        html_tokenizer_set_end_tag_handler(tokenizer, end_tag);
    if (event_mask & TEXT)
        html_tokenizer_set_text_handler(tokenizer, text);
    // From here on a handler is hooked when either of two bits is set. TITLE_EVENTS (0x14) thus
    // brings attributes, comments and declarations along with start tags and text, but no end tags
    // or document events. A reader with a narrow mask must expect these extra calls.
    if (event_mask & (DOCUMENT_END | TEXT))
        html_tokenizer_set_attribute_handler(tokenizer, attribute);
    if (event_mask & (START_TAGS | TEXT))
        html_tokenizer_set_comment_handler(tokenizer, comment);
    if (event_mask & (END_TAGS | TEXT))
        html_tokenizer_set_declaration_handler(tokenizer, declaration);
}

HTML_BASE_PARSER::~HTML_BASE_PARSER()
{
    html_tokenizer_free(tokenizer);
}

// The defaults let the reading continue, so a derived reader overrides just the events it needs.
bool HTML_BASE_PARSER::on_document_start() { return true; }
bool HTML_BASE_PARSER::on_document_end() { return true; }
bool HTML_BASE_PARSER::on_start_tag(const SYMBOL&) { return true; }
bool HTML_BASE_PARSER::on_end_tag(const SYMBOL&) { return true; }
bool HTML_BASE_PARSER::on_text(const STRING&) { return true; }
bool HTML_BASE_PARSER::on_attribute(const STRING&, const STRING&) { return true; }
bool HTML_BASE_PARSER::on_comment(const STRING&) { return true; }
bool HTML_BASE_PARSER::on_declaration(const STRING&) { return true; }

bool HTML_BASE_PARSER::parse(const uint8_t* bytes, uint32_t length)
{
    // The answer is also false when an operation stopped the reading on purpose, so a caller must
    // know its reader before taking false as an error.
    return tokenizer && html_tokenizer_parse(tokenizer, bytes, length);
}

int32_t HTML_BASE_PARSER::get_error_code() const
{
    return html_tokenizer_get_error_code(tokenizer);
}

const char* HTML_BASE_PARSER::get_error_text() const
{
    // Codes without a text give null, replaced here so that callers can use the result as a string
    // directly.
    const char* text = html_tokenizer_get_error_text(get_error_code());
    return text ? text : "";
}

int32_t HTML_BASE_PARSER::get_line_number() const
{
    return html_tokenizer_get_line_number(tokenizer);
}
