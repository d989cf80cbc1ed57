#pragma once
#include "tqos/properties/symbol.h"
#include "tqos/text/forward.h"

#include <cstdint>

struct HTML_TOKENIZER;

// HTML_BASE_PARSER: how the program reads HTML. It owns one tokenizer
// (html_tokenizer.h), hooks the handlers its event mask chooses, and turns
// each event into a virtual operation with STRING and SYMBOL arguments:
// tag names lower-cased into symbols, attribute names, comments and
// declarations lower-cased, text and attribute values as written.
//
// Every operation answers whether to go on; the base versions go on. A
// reader that has what it needs answers false and ignores the failed
// result.
class HTML_BASE_PARSER {
public:
    // [SECTION] Event mask
    static constexpr uint32_t DOCUMENT_START = 0x01;
    static constexpr uint32_t DOCUMENT_END = 0x02;
    static constexpr uint32_t START_TAGS = 0x04;
    static constexpr uint32_t END_TAGS = 0x08;
    static constexpr uint32_t TEXT = 0x10;
    // What the page readers pass; the title reader passes only start tags
    // and text.
    static constexpr uint32_t PAGE_EVENTS = DOCUMENT_END | START_TAGS | END_TAGS | TEXT;
    static constexpr uint32_t TITLE_EVENTS = START_TAGS | TEXT;

    // Attributes are hooked with DOCUMENT_END or TEXT, comments with
    // START_TAGS or TEXT, declarations with END_TAGS or TEXT: they have no
    // bits of their own.
    explicit HTML_BASE_PARSER(uint32_t event_mask);
    virtual ~HTML_BASE_PARSER();
    HTML_BASE_PARSER(const HTML_BASE_PARSER&) = delete;
    HTML_BASE_PARSER& operator=(const HTML_BASE_PARSER&) = delete;

    virtual bool on_document_start();
    virtual bool on_document_end();
    virtual bool on_start_tag(const SYMBOL& name);
    virtual bool on_end_tag(const SYMBOL& name);
    virtual bool on_text(const STRING& text);
    virtual bool on_attribute(const STRING& name, const STRING& value);
    virtual bool on_comment(const STRING& text);
    virtual bool on_declaration(const STRING& text);

    // The whole buffer; false when it could not be read to its end.
    bool parse(const uint8_t* bytes, uint32_t length);
    int32_t get_error_code() const;
    // The code's text, "" for a code without one.
    const char* get_error_text() const;
    int32_t get_line_number() const;

private:
    HTML_TOKENIZER* tokenizer = nullptr;
};
