#pragma once
#include "tqos/properties/forward.h"
#include "tqos/properties/symbol.h"
#include "tqos/system/forward.h"
#include "tqos/text/string.h"

#include <cstdint>

// XML_PARSER: the one wrapper over the XML library. Every XML document of
// the system goes through it: skin, screen, panel and widget descriptions,
// the settings documents and the XML embedded in display text. It turns
// the library's callbacks into virtual operations that the description
// readers (PROPERTY_PARSER and the widget parser built on it) implement.
//
//   parse / parse_string / parse_stream
//     -> reset()
//     -> for each element:  before_start_element, start_element
//                           character_data (any number of pieces)
//                           before_end_element, end_element
//     -> parse_finished()                           on success
//     -> report_error(message, context, line)       on failure
//
// Element names arrive lower-cased, as SYMBOLs, so the readers dispatch by
// comparing handles and a document may write Record or RECORD. Attribute
// names arrive as written.
//
// Every parse is a whole document: the input is followed by the library's
// final call, so a document that simply stops (an element left open) is an
// error like any other. A parser may parse several documents one after the
// other; each starts afresh, while what the subclass built stays until it
// clears it.

struct XML_PARSER_STATE;

// The attributes of one element, in document order: names and values as
// written, entities and character references resolved. A view of the
// library's null-terminated array of UTF-8 name/value pairs, valid only
// during the start_element call that hands it over.
class XML_ATTRIBUTES {
public:
    // `pairs`: name, value, name, value ..., then a null pointer.
    explicit XML_ATTRIBUTES(const char* const* pairs);

    int32_t get_count() const { return count; }
    // Empty outside 0 ... count - 1.
    STRING name_at(int32_t index) const;
    STRING value_at(int32_t index) const;

private:
    const char* const* pairs;
    int32_t count = 0;
};

class XML_PARSER {
public:
    // When the library makes no parser the object still works: every parse
    // answers false and reports nothing.
    XML_PARSER();
    XML_PARSER(const XML_PARSER&) = delete;
    XML_PARSER& operator=(const XML_PARSER&) = delete;
    virtual ~XML_PARSER();

    // [SECTION] Parsing
    //
    // Each answers whether the document was well-formed.

    // A document held in memory, 8-bit (UTF-8 unless its declaration names
    // another encoding) or UTF-16 in either byte order (found from a
    // byte-order mark or from the first character, as for a settings
    // document). Only the document's bytes: a terminating zero is not part
    // of it.
    bool parse(const void* bytes, int32_t byte_count);
    // XML text held in a STRING. Every character reaches the reader as it
    // is, whatever encoding an XML declaration in the text names.
    bool parse_string(const STRING& text);
    // A document read from the stream's current position to its end, in
    // blocks of 4096 bytes. The caller opens the file and names it with
    // set_file_name for the error report.
    bool parse_stream(INPUT_STREAM& stream);

    // The name the error report shows; empty until set.
    void set_file_name(const STRING& name) { file_name = name; }
    const STRING& get_file_name() const { return file_name; }

    // [SECTION] What the readers implement
    //
    // Called by the parse, never by users of a finished parser.

    // At the start of every parse. Does nothing here.
    virtual void reset();
    virtual void before_start_element(SYMBOL element, const XML_ATTRIBUTES& attributes);
    virtual void start_element(SYMBOL element, const XML_ATTRIBUTES& attributes) = 0;
    virtual void before_end_element(SYMBOL element);
    virtual void end_element(SYMBOL element) = 0;
    // One piece of character data, not terminated. The library may cut one
    // run of text into several pieces (at line ends and references); the
    // reader joins them.
    virtual void character_data(const char16_t* text, int32_t count) = 0;
    // After a well-formed document. Does nothing here.
    virtual void parse_finished();
    // A document that is not well-formed: the library's message (or the one
    // given to stop_with_error), the text from the place of the error on,
    // and the line. Does nothing here; the description readers show it.
    virtual void report_error(const STRING& message, const STRING& context, int32_t line);

protected:
    // Ends the parse in progress from inside a callback; the parse answers
    // false and report_error receives `message`. Readers use it for input
    // that is well-formed XML but would break them (nesting too deep).
    void stop_with_error(const STRING& message);

    // The one modal box of a malformed document, titled "XML parsing
    // error!": the message, " at line ", the line, " of ", the file name,
    // an empty line and the context.
    void show_error_box(const STRING& message, const STRING& context, int32_t line) const;

private:
    enum class INPUT_ENCODING { DETECT, UTF16_LITTLE_ENDIAN };

    // Readies the library for a new document, then calls reset().
    bool begin_document(INPUT_ENCODING encoding);
    // Hands one block to the library; `final` ends the document.
    bool parse_block(const void* bytes, int32_t byte_count, bool final);
    // Builds the message, context and line of the failed parse and calls
    // report_error. `first_bytes` are the document's first two bytes (or
    // fewer), from which the context's encoding is told.
    void report_failure(const uint8_t* first_bytes, int32_t first_count, INPUT_ENCODING encoding);

    XML_PARSER_STATE* state = nullptr;
    STRING file_name;
};

// How description documents turn an attribute name, or the text of an id,
// into a four-character code: a word registered with a code (its lower-case
// symbol's 'id  ' property: "right" gives 'rght') answers that code;
// otherwise the text as written reads as a number ("0x" and hexadecimal
// digits, or decimal digits) or has its first four characters packed,
// padded with blanks ("day" gives 'day ').
PROPERTY_CODE xml_name_to_code(const STRING& name);
