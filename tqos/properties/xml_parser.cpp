/*
 * Drives Expat over a whole document held in memory, in a STRING or in a stream, and passes what
 * it finds to the virtual operations of XML_PARSER. Each way in calls begin_document, feeds bytes
 * through parse_block, and ends in either parse_finished or report_failure. Expat's callbacks get
 * the XML_PARSER_STATE as user data, find the owner through it, and convert names and text before
 * calling the reader. The stop flag in that state links stop_with_error with the callbacks and the
 * report. The last function turns names into property codes and needs no parser.
 */
#include "tqos/properties/xml_parser.h"

#include "tqos/platform/utf8.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/error_report.h"
#include "tqos/system/memory.h"
#include "tqos/system/stream.h"
#include "tqos/text/common_string_heap.h"

#include <expat.h>

#include <cstring>
#include <string>
#include <type_traits>

// Debian builds Expat for UTF-8: names, values, character data and messages
// all arrive as UTF-8 and are converted to STRING here, nowhere else.
static_assert(std::is_same_v<XML_Char, char>, "the UTF-8 build of Expat");

static constexpr int32_t STREAM_BLOCK_SIZE = 4096;
// The error context runs from the error towards the end of the input; a
// box holding a whole file helps nobody, so it stops after this many units.
static constexpr int32_t LARGEST_CONTEXT = 1024;

// Passed to Expat as user data, and kept out of the header so that users of XML_PARSER need not
// include expat.h.
struct XML_PARSER_STATE {
    XML_PARSER* owner = nullptr;
    XML_Parser parser = nullptr;
    // Set by stop_with_error: the callbacks that Expat still makes after a
    // stop are ignored, and the report carries this message.
    bool stopped = false;
    STRING stop_message;
};

// [SECTION] UTF-8 from the library

static STRING string_from_utf8(const char* text, size_t byte_count)
{
    if (!text || byte_count == 0)
        return STRING();
    const std::u16string wide = utf8_to_utf16(std::string_view(text, byte_count));
    // Text longer than a STRING may be is cut to the maximum, which also keeps the cast to int32_t
    // in range.
    const size_t kept = wide.size() < size_t(MAXIMUM_STRING_LENGTH) ? wide.size() : size_t(MAXIMUM_STRING_LENGTH);
    return STRING(wide.data(), int32_t(kept));
}

static STRING string_from_utf8(const char* text)
{
    // The null test matters for error messages: XML_ErrorString answers null for a code it has no
    // text for.
    return text ? string_from_utf8(text, strlen(text)) : STRING();
}

// [SECTION] XML_ATTRIBUTES

XML_ATTRIBUTES::XML_ATTRIBUTES(const char* const* pairs) : pairs(pairs)
{
    if (!pairs)
        return;
    // Names stand at even places, so the first null there ends the list. For "id", "main",
    // "width", "400", null the loop stops at place 4 with a count of 2.
    while (pairs[2 * count])
        ++count;
}

STRING XML_ATTRIBUTES::name_at(int32_t index) const
{
    if (index < 0 || index >= count)
        return STRING();
    return string_from_utf8(pairs[2 * index]);
}

STRING XML_ATTRIBUTES::value_at(int32_t index) const
{
    if (index < 0 || index >= count)
        return STRING();
    return string_from_utf8(pairs[2 * index + 1]);
}

// [SECTION] The library's callbacks

static SYMBOL element_symbol(const XML_Char* name)
{
    STRING lower = string_from_utf8(name);
    lower.to_lower();
    return SYMBOL(lower);
}

static XML_PARSER* receiving_parser(void* user_data)
{
    // The flag is tested once per callback. A reader that stops in before_start_element therefore
    // still gets start_element for that element, but nothing after it.
    XML_PARSER_STATE* state = static_cast<XML_PARSER_STATE*>(user_data);
    if (!state || state->stopped)
        return nullptr;
    return state->owner;
}

static void XMLCALL xml_start_element_callback(void* user_data, const XML_Char* name, const XML_Char** attributes)
{
    XML_PARSER* parser = receiving_parser(user_data);
    if (!parser)
        return;
    const SYMBOL element = element_symbol(name);
    const XML_ATTRIBUTES list(attributes);
    parser->before_start_element(element, list);
    parser->start_element(element, list);
}

static void XMLCALL xml_end_element_callback(void* user_data, const XML_Char* name)
{
    XML_PARSER* parser = receiving_parser(user_data);
    if (!parser)
        return;
    const SYMBOL element = element_symbol(name);
    parser->before_end_element(element);
    parser->end_element(element);
}

static void XMLCALL xml_character_data_callback(void* user_data, const XML_Char* text, int length)
{
    XML_PARSER* parser = receiving_parser(user_data);
    if (!parser || length <= 0)
        return;
    const std::u16string wide = utf8_to_utf16(std::string_view(text, size_t(length)));
    // UTF-16 never needs more units than UTF-8 needs bytes, so the size fits wherever the length
    // did. The units live only until this call returns; a reader that wants them later has to copy
    // them.
    parser->character_data(wide.data(), int32_t(wide.size()));
}

// [SECTION] XML_PARSER

XML_PARSER::XML_PARSER() : state(new XML_PARSER_STATE)
{
    state->owner = this;
    // No encoding named: the library finds UTF-8 or UTF-16 from the first
    // bytes and any XML declaration.
    state->parser = XML_ParserCreate(nullptr);
}

XML_PARSER::~XML_PARSER()
{
    if (state->parser)
        XML_ParserFree(state->parser);
    delete state;
}

void XML_PARSER::reset() { }

void XML_PARSER::before_start_element(SYMBOL, const XML_ATTRIBUTES&) { }

void XML_PARSER::before_end_element(SYMBOL) { }

void XML_PARSER::parse_finished() { }

void XML_PARSER::report_error(const STRING&, const STRING&, int32_t) { }

bool XML_PARSER::begin_document(INPUT_ENCODING encoding)
{
    if (!state->parser)
        return false;
    // Resetting lets one object read several documents; the library forgets
    // its handlers and user data with the old document, so they are set
    // again each time.
    const char* encoding_name = encoding == INPUT_ENCODING::UTF16_LITTLE_ENDIAN ? "UTF-16LE" : nullptr;
    if (XML_ParserReset(state->parser, encoding_name) == XML_FALSE)
        return false;
    XML_SetUserData(state->parser, state);
    XML_SetElementHandler(state->parser, xml_start_element_callback, xml_end_element_callback);
    XML_SetCharacterDataHandler(state->parser, xml_character_data_callback);
    // A stop left over from the previous document would silence every callback of this one.
    state->stopped = false;
    state->stop_message = STRING();
    // Comes last, so a reader's state is cleared only when the library is ready for the new
    // document.
    reset();
    return true;
}

bool XML_PARSER::parse_block(const void* bytes, int32_t byte_count, bool final)
{
    // After stop_with_error Expat answers an error status here too, so a stopped parse takes the
    // same failure path as malformed XML.
    return XML_Parse(state->parser, static_cast<const char*>(bytes), byte_count > 0 ? byte_count : 0,
               final ? XML_TRUE : XML_FALSE)
        == XML_STATUS_OK;
}

bool XML_PARSER::parse(const void* bytes, int32_t byte_count)
{
    if (!begin_document(INPUT_ENCODING::DETECT))
        return false;
    // Null input is read as an empty document, which fails and is reported, since XML needs a root
    // element.
    if (!bytes)
        byte_count = 0;
    if (!parse_block(bytes, byte_count, /*final=*/true)) {
        report_failure(static_cast<const uint8_t*>(bytes), byte_count < 2 ? byte_count : 2, INPUT_ENCODING::DETECT);
        return false;
    }
    parse_finished();
    return true;
}

bool XML_PARSER::parse_string(const STRING& text)
{
    if (!state->parser)
        return false;
    // The units as UTF-16 in little-endian order, with the encoding named so
    // that a declaration inside the text cannot make the library read them
    // as something else.
    const int32_t length = text.get_length();
    // The two extra bytes keep the request above zero for an empty text; they are not handed to
    // the library.
    uint8_t* bytes = static_cast<uint8_t*>(allocate_memory(size_t(length) * 2 + 2));
    for (int32_t i = 0; i < length; ++i) {
        const char16_t unit = text.char_at(i);
        // Low byte first: the unit 0x20AC becomes AC 20.
        bytes[2 * i] = uint8_t(unit & 0xFF);
        bytes[2 * i + 1] = uint8_t(unit >> 8);
    }
    bool well_formed = begin_document(INPUT_ENCODING::UTF16_LITTLE_ENDIAN);
    if (well_formed && !parse_block(bytes, length * 2, /*final=*/true)) {
        report_failure(bytes, length > 0 ? 2 : 0, INPUT_ENCODING::UTF16_LITTLE_ENDIAN);
        well_formed = false;
    } else if (well_formed) {
        parse_finished();
    }
    // Released only after the report, which reads the first bytes again.
    release_memory(bytes);
    return well_formed;
}

bool XML_PARSER::parse_stream(INPUT_STREAM& stream)
{
    if (!begin_document(INPUT_ENCODING::DETECT))
        return false;
    uint8_t block[STREAM_BLOCK_SIZE];
    uint8_t first_bytes[2] = {};
    int32_t first_count = 0;
    for (;;) {
        int32_t count = 0;
        const bool read = stream.read_some(block, STREAM_BLOCK_SIZE, &count);
        if (count <= 0)
            break;
        // The first two bytes are gathered across blocks, because a read may deliver a single
        // byte.
        for (int32_t i = 0; i < count && first_count < 2; ++i)
            first_bytes[first_count++] = block[i];
        if (!parse_block(block, count, /*final=*/false)) {
            report_failure(first_bytes, first_count, INPUT_ENCODING::DETECT);
            return false;
        }
        // A read that answers false may still have delivered bytes, so they are parsed before the
        // loop ends.
        if (!read)
            break;
    }
    // An empty final block ends the document; an element still open, or a stream without any
    // bytes, fails here.
    if (!parse_block(nullptr, 0, /*final=*/true)) {
        report_failure(first_bytes, first_count, INPUT_ENCODING::DETECT);
        return false;
    }
    parse_finished();
    return true;
}

void XML_PARSER::stop_with_error(const STRING& message)
{
    // The first stop wins: a later one does not replace its message.
    if (!state->parser || state->stopped)
        return;
    state->stopped = true;
    state->stop_message = message;
    XML_StopParser(state->parser, XML_FALSE);
}

// [SECTION] Error reports

enum class TEXT_FORM { EIGHT_BIT, UTF16_LITTLE_ENDIAN, UTF16_BIG_ENDIAN };

// A byte-order mark, or a zero byte in the first character ("<" is never
// zero), says UTF-16; anything else is 8-bit text, read as UTF-8.
static TEXT_FORM document_text_form(const uint8_t* first_bytes, int32_t first_count)
{
    if (first_count < 2)
        return TEXT_FORM::EIGHT_BIT;
    // "<" is 00 3C in big-endian order and 3C 00 in little-endian order, while "<?" in 8-bit text
    // is 3C 3F and passes both tests.
    if ((first_bytes[0] == 0xFE && first_bytes[1] == 0xFF) || first_bytes[0] == 0)
        return TEXT_FORM::UTF16_BIG_ENDIAN;
    if ((first_bytes[0] == 0xFF && first_bytes[1] == 0xFE) || first_bytes[1] == 0)
        return TEXT_FORM::UTF16_LITTLE_ENDIAN;
    return TEXT_FORM::EIGHT_BIT;
}

static STRING context_text(const char* buffer, int offset, int size, TEXT_FORM form)
{
    if (!buffer || offset < 0 || offset >= size)
        return STRING();
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(buffer);
    if (form == TEXT_FORM::EIGHT_BIT) {
        // A UTF-16 unit comes from at most three UTF-8 bytes, so 3072 bytes are enough for 1024
        // units; plain ASCII gives up to 3072 units and is truncated below. With offset 100 and
        // size 10000 the end is 3172.
        const int end = size - offset > LARGEST_CONTEXT * 3 ? offset + LARGEST_CONTEXT * 3 : size;
        STRING text = string_from_utf8(buffer + offset, size_t(end - offset));
        text.truncate(LARGEST_CONTEXT);
        return text;
    }
    STRING text;
    // An odd offset is rounded down to the start of its unit, 7 to 6, and a single byte left at
    // the end is ignored.
    for (int i = offset & ~1; i + 1 < size && text.get_length() < LARGEST_CONTEXT; i += 2) {
        const char16_t unit = form == TEXT_FORM::UTF16_LITTLE_ENDIAN ? char16_t(bytes[i] | bytes[i + 1] << 8)
                                                                   : char16_t(bytes[i] << 8 | bytes[i + 1]);
        text.append_char(unit);
    }
    return text;
}

void XML_PARSER::report_failure(const uint8_t* first_bytes, int32_t first_count, INPUT_ENCODING encoding)
{
    STRING message = state->stop_message;
    // For a stopped parse the library would only say that parsing was aborted, so the reader's own
    // message is kept.
    if (!state->stopped)
        message = string_from_utf8(XML_ErrorString(XML_GetErrorCode(state->parser)));
    const XML_Size line_number = XML_GetCurrentLineNumber(state->parser);
    const int32_t line = line_number > XML_Size(INT32_MAX) ? INT32_MAX : int32_t(line_number);

    // A STRING's form is known and not guessed: a text starting with U+4E2D has the bytes 2D 4E,
    // which would pass for 8-bit text.
    const TEXT_FORM form = encoding == INPUT_ENCODING::UTF16_LITTLE_ENDIAN
        ? TEXT_FORM::UTF16_LITTLE_ENDIAN
        : document_text_form(first_bytes, first_count);
    // The library may answer null and leave both numbers unset; the zeros then give an empty
    // context.
    int offset = 0;
    int size = 0;
    const char* buffer = XML_GetInputContext(state->parser, &offset, &size);
    report_error(message, context_text(buffer, offset, size, form), line);
}

void XML_PARSER::show_error_box(const STRING& message, const STRING& context, int32_t line) const
{
    STRING text = message;
    text += " at line ";
    text += STRING(line);
    text += " of ";
    text += file_name;
    text += "\n\n";
    text += context;
    show_message_box(STRING("XML parsing error!"), text);
}

// [SECTION] Names and ids

PROPERTY_CODE xml_name_to_code(const STRING& name)
{
    STRING lower = name;
    lower.to_lower();
    // The property belongs to the word and not to this temporary SYMBOL, which is gone before the
    // value is read below.
    const TYPED_VALUE& registered = SYMBOL(lower).get_property(four_char_code("id  "));
    if (registered.type_id() != TYPED_VALUE::TYPE_NULL)
        return registered.as_unsigned_long();
    // The fallback takes the name as written, so case counts here: "Right" finds 'rght' above, but
    // an unregistered "Day" gives 'Day ' and not 'day '.
    return PROPERTY_CODE(name.to_long());
}
