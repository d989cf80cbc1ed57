#pragma once
#include <cstdint>

// The HTML tokenizer every help page goes through: a small, non-validating
// scanner that splits a page into text runs, start and end tags,
// attributes, comments and declarations, resolves named character
// references, and calls the user's handlers in document order. It builds
// no tree; HTML_BASE_PARSER (html_base_parser.h) turns its calls into
// virtual operations for the rest of the program.
//
// It keeps a plain procedural interface: an opaque object checked by a
// magic number, one setter per kind of handler, one parse over a whole
// buffer, an error code with a fixed table of texts and the line of the
// fault. Every handler answers whether to go on; false stops the parse.
//
// Input: a buffer starting with the bytes FF FE is little-endian UTF-16,
// one starting with FE FF big-endian UTF-16 (the byte-order mark stays
// as the first character of the first text run); anything else is 8-bit,
// each byte one Latin-1 character. A zero character ends the text.
//
// Strings handed to handlers are zero-terminated 16-bit strings that live
// only for the call.

struct HTML_TOKENIZER;

// Any handler, as the generic setter takes it; the kinds below say which
// type it really is.
using HTML_HANDLER = void (*)();
using HTML_DOCUMENT_HANDLER = bool (*)(void* user_data);
// Text runs, comments and declarations.
using HTML_TEXT_HANDLER = bool (*)(void* user_data, const char16_t* text);
using HTML_TAG_HANDLER = bool (*)(void* user_data, const char16_t* name);
using HTML_ATTRIBUTE_HANDLER = bool (*)(void* user_data, const char16_t* name, const char16_t* value);
// The whole reference from "&" to ";" inclusive, and where to put the
// character it stands for.
using HTML_ENTITY_HANDLER = bool (*)(void* user_data, const char16_t* reference, char16_t* character);

// [SECTION] Handler kinds (the generic setter's selectors)
inline constexpr uint32_t HTML_DOCUMENT_START_HANDLER = 0x1234;
inline constexpr uint32_t HTML_DOCUMENT_END_HANDLER = 0x1235;
inline constexpr uint32_t HTML_TEXT_RUN_HANDLER = 0x1236;
inline constexpr uint32_t HTML_START_TAG_HANDLER = 0x1237;
inline constexpr uint32_t HTML_END_TAG_HANDLER = 0x1238;
inline constexpr uint32_t HTML_ATTRIBUTE_VALUE_HANDLER = 0x1239;
inline constexpr uint32_t HTML_COMMENT_HANDLER = 0x123A;
inline constexpr uint32_t HTML_DECLARATION_HANDLER = 0x123B;
inline constexpr uint32_t HTML_CHARACTER_ENTITY_HANDLER = 0x123C;

// [SECTION] Error codes (html_tokenizer_get_error_text has their texts)
enum HTML_TOKENIZER_ERROR : int32_t {
    HTML_OK = 0,
    HTML_NULL_PARSER = 1,
    HTML_INVALID_PARSER = 2,
    HTML_INVALID_HANDLER = 3,
    HTML_NULL_BUFFER = 4,
    HTML_UNICODE_IN_ASCII_BUILD = 5,
    HTML_ABORTED_IN_CALLBACK = 6,
    // Recorded only: the parse goes on and may still succeed.
    HTML_UNEXPECTED_END = 7,
    HTML_ATTRIBUTE_WITHOUT_VALUE = 8,
    HTML_VALUE_WITHOUT_OPEN_QUOTE = 9,
    HTML_VALUE_WITHOUT_CLOSE_QUOTE = 10,
    HTML_UNKNOWN_CHARACTER_REFERENCE = 11,
};

inline constexpr uint32_t HTML_TOKENIZER_MAGIC = 12345678;

// A new tokenizer that passes `user_data` to every handler. Every handler
// slot is empty but the entity handler's, which holds
// html_tokenizer_resolve_entity.
HTML_TOKENIZER* html_tokenizer_create(void* user_data);
// Nothing without an object.
void html_tokenizer_free(HTML_TOKENIZER* tokenizer);

// True when stored. No object: false; a wrong magic: code 2 and false; no
// handler: code 3 and false; a kind outside the table: false, the code
// unchanged. A handler can be replaced, never removed.
bool html_tokenizer_set_handler(HTML_TOKENIZER* tokenizer, HTML_HANDLER handler, uint32_t kind);
bool html_tokenizer_set_document_start_handler(HTML_TOKENIZER* tokenizer, HTML_DOCUMENT_HANDLER handler);
bool html_tokenizer_set_document_end_handler(HTML_TOKENIZER* tokenizer, HTML_DOCUMENT_HANDLER handler);
bool html_tokenizer_set_text_handler(HTML_TOKENIZER* tokenizer, HTML_TEXT_HANDLER handler);
bool html_tokenizer_set_start_tag_handler(HTML_TOKENIZER* tokenizer, HTML_TAG_HANDLER handler);
bool html_tokenizer_set_end_tag_handler(HTML_TOKENIZER* tokenizer, HTML_TAG_HANDLER handler);
bool html_tokenizer_set_attribute_handler(HTML_TOKENIZER* tokenizer, HTML_ATTRIBUTE_HANDLER handler);
bool html_tokenizer_set_comment_handler(HTML_TOKENIZER* tokenizer, HTML_TEXT_HANDLER handler);
bool html_tokenizer_set_declaration_handler(HTML_TOKENIZER* tokenizer, HTML_TEXT_HANDLER handler);

// True when the whole buffer was processed. No object: false; a wrong
// magic: code 2; no buffer: code 4. Every failure leaves a code other than
// 0, so a failed parse never reads "OK"; code 7 alone does not fail it.
bool html_tokenizer_parse(HTML_TOKENIZER* tokenizer, const uint8_t* bytes, uint32_t length);

// The last code stored (0 without an object). The tokenizer never resets
// it: a parse that succeeds may leave a code 7 behind.
int32_t html_tokenizer_get_error_code(const HTML_TOKENIZER* tokenizer);
// The code's text, or null for a code outside the table.
const char* html_tokenizer_get_error_text(int32_t code);
// 1 plus the line ends before where the scan stands (after a failure:
// where it stopped), a CR LF pair counting once; 0 without an object.
int32_t html_tokenizer_get_line_number(const HTML_TOKENIZER* tokenizer);

// The default entity handler: "&name;" for the five XML names and the 96
// names of HTML 4's Latin-1 set, compared with case. There are no numeric
// references: "&#...;" never resolves.
bool html_tokenizer_resolve_entity(void* user_data, const char16_t* reference, char16_t* character);
