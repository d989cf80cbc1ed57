#pragma once
#include "tqos/containers/step_array.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/text/string.h"

#include <cstdint>

// Chunk parsers: the one family of small tokenisers behind every cutting of
// a text into words, items, numbers or fields. A parser does not walk the
// text itself; the driver `parse_with` does, one chunk per call, and asks
// the parser's virtual operations which characters to skip before a chunk,
// which character ends it and what to keep of it.
//
//   parse_with(text, parser)              one call:
//     begin()                             prepare for one chunk
//     skip while is_skip(c)               (text used up: end(), has_result())
//     collects_characters() ?
//       add_char(c) until is_delimiter    character by character
//       : store_chunk(text, first, last)  or one substring up to is_delimiter
//     position = where the scan stopped   (on the delimiter, or the length)
//     end(); answer has_result()
//
// Callers loop until the driver answers false, calling reset() first when a
// parser is reused on another text. Between calls the position, the chunk
// and the members' own fields are the caller's to read.
//
// Cost: chunks are cut as substrings of the text, so nothing is allocated
// per character; only EMBEDDED_PARSER builds its chunk one unit at a time.

class CHUNK_PARSER {
public:
    CHUNK_PARSER() = default;
    CHUNK_PARSER(const CHUNK_PARSER&) = default;
    CHUNK_PARSER& operator=(const CHUNK_PARSER&) = default;
    virtual ~CHUNK_PARSER();

    // Position 0 and an empty chunk, for a new text.
    virtual void reset();
    // Called first in every call of the driver: empties the chunk.
    virtual void begin();
    // The chunk becomes the text's units first..last inclusive; last below
    // first gives the empty chunk.
    virtual void store_chunk(const STRING& text, int32_t first, int32_t last);
    // Used in place of store_chunk when collects_characters() holds.
    virtual void add_char(char16_t unit);
    // Called last in every call that got past the position check, after the
    // position is stored.
    virtual void end();
    // Skipped before a chunk: blank, tab, line feed, carriage return.
    virtual bool is_skip(char16_t unit);
    // Ends a chunk: whatever is_skip says, so a member that changes the skip
    // test changes both.
    virtual bool is_delimiter(char16_t unit);
    virtual bool collects_characters();
    // The driver's answer: the chunk is not empty.
    virtual bool has_result();

    int32_t get_position() const { return position; }
    void set_position(int32_t new_position) { position = new_position; }
    const STRING& get_chunk() const { return chunk; }

protected:
    // The index of the next unit to examine.
    int32_t position = 0;
    // The chunk found last.
    STRING chunk;
};

// One step of `parser` over `text`: see the diagram above. False at once
// when the parser's position lies outside the text (the position is left as
// it is and end() is not called).
bool parse_with(const STRING& text, CHUNK_PARSER& parser);

// [SECTION] The text system's parsers

// The items between separators, empty items included: "a,,b" gives a, the
// empty item and b. Nothing is skipped, and every call steps over the
// separator that ended its item, so a text ending in a separator ("a,")
// yields no trailing empty item. The folder walk splits paths at '/' with it.
class ITEM_PARSER : public CHUNK_PARSER {
public:
    explicit ITEM_PARSER(char16_t separator) : separator(separator) { }
    ~ITEM_PARSER() override;

    // Clears the found flag only: the last item stays readable.
    void begin() override;
    void store_chunk(const STRING& text, int32_t first, int32_t last) override;
    void end() override;
    bool is_skip(char16_t unit) override;
    bool is_delimiter(char16_t unit) override;
    // Whether this call cut an item, empty or not.
    bool has_result() override;

    char16_t get_separator() const { return separator; }

private:
    char16_t separator;
    bool found = false;
};

// Runs of digits and minus signs: everything else is skipped, so "width 12,
// height -3px" gives 12 and -3. A minus inside a run does not end it ("1-2").
class VALUE_PARSER : public CHUNK_PARSER {
public:
    ~VALUE_PARSER() override;

    bool is_skip(char16_t unit) override;
};

// [SECTION] Word parsers of the description files and the command line

// The common base of the word parsers.
class WORD_PARSER : public CHUNK_PARSER {
public:
    ~WORD_PARSER() override;
};

// Blank-separated words, where a phrase in apostrophes or double quotes stays
// in one word, quotes included: -x "a b" 'c d' gives -x, "a b" and 'c d'. A
// quote may open inside a word (a"b c"d is one word), a quote that never
// closes runs to the end of the text, and the other kind of quote inside a
// quoted phrase is an ordinary character. The command-line reader uses it.
class QUOTED_WORD_PARSER : public WORD_PARSER {
public:
    ~QUOTED_WORD_PARSER() override;

    // Also forgets a quote left open by the last text.
    void reset() override;
    bool is_delimiter(char16_t unit) override;

    // The quote that is open, 0 when none.
    char16_t get_open_quote() const { return open_quote; }

private:
    char16_t open_quote = 0;
};

// Words separated by commas and blanks, in any mix: ",,bold ,  italic,"
// gives bold and italic. The flag names of FLAGS::from_text go through it.
class COMMA_SEPARATED_WORD_PARSER : public WORD_PARSER {
public:
    ~COMMA_SEPARATED_WORD_PARSER() override;

    bool is_skip(char16_t unit) override;
};

// [SECTION] Change-file lines

// The words of one line of a change file: blank-separated, with phrases in
// double quotes kept together, quotes included ("LOAN" "John Smith" gives
// two chunks, the second holding the blank). There is no apostrophe quoting.
// One parser lives for one line.
//
// The first chunk names the command; every following chunk fills the next
// pending field code, its double quotes removed, and the command runs once
// no code is pending. Which words name which commands, with which field
// codes, and what the commands do belong to the database's change-file
// reader, which derives from this class and supplies match_keyword and
// run_command.
class CONFIG_PARSER : public CHUNK_PARSER {
public:
    // An 8-bit index: a line never waits for more than 127 fields.
    using FIELD_CODES = STEP_ARRAY<uint32_t, int8_t, 10>;

    CONFIG_PARSER() = default;
    ~CONFIG_PARSER() override;

    // The base's chunk, then the keyword while no command is known, else
    // the next field.
    void store_chunk(const STRING& text, int32_t first, int32_t last) override;
    // A double quote flips the in-quotes flag; inside quotes nothing ends a
    // chunk, outside a blank does.
    bool is_delimiter(char16_t unit) override;
    // Always true: the reader stops on its own once no field is pending.
    bool has_result() override;

    // Empties the pending codes and appends the codes up to the 0 ending
    // the array.
    void set_expected_fields(const uint32_t* codes);

    int32_t get_command() const { return command; }
    void set_command(int32_t new_command) { command = new_command; }
    // The record-type code a name change names, -1 for none.
    int32_t get_name_type() const { return name_type; }
    void set_name_type(int32_t type) { name_type = type; }
    // Each field's text under its code.
    const PROPERTY_VALUE_LIST& get_fields() const { return fields; }
    const FIELD_CODES& get_pending_codes() const { return pending_codes; }
    bool has_pending_codes() const { return !pending_codes.is_empty(); }
    // From 1 for the first line of the file.
    int32_t get_line_number() const { return line_number; }
    void set_line_number(int32_t number) { line_number = number; }
    // True for the files that only mark what to retain, which know other
    // commands than the edit files.
    bool is_change_file_mode() const { return change_file_mode; }
    void set_change_file_mode(bool on) { change_file_mode = on; }

protected:
    // Looks for a command word in the first chunk; sets the command, the
    // name type and the expected fields when one is found, and leaves the
    // command 0 otherwise. This base knows no command.
    virtual void match_keyword(const STRING& keyword_chunk);
    // Called once every field is filled. This base does nothing.
    virtual void run_command();

private:
    void take_field(const STRING& field_chunk);

    bool in_quotes = false;
    int32_t command = 0;
    int32_t name_type = -1;
    PROPERTY_VALUE_LIST fields;
    FIELD_CODES pending_codes;
    int32_t line_number = 0;
    bool change_file_mode = false;
};

// [SECTION] Display text with embedded links

// The words of display text, one call each, where a link may be embedded:
// U+0001, an XML description document, U+0002, the linked words, U+0001.
// The properties the document describes belong to every linked word and are
// readable after each call that yields one; the document itself never
// becomes part of a word. With each word come the line breaks (line feeds
// and carriage returns, so CR LF counts two) and the blanks (spaces and
// tabs) skipped before it. The multi-line text layout and the clickable
// text cut their texts with it.
class EMBEDDED_PARSER : public CHUNK_PARSER {
public:
    EMBEDDED_PARSER() = default;
    ~EMBEDDED_PARSER() override;

    // Also forgets a link left open by the last text.
    void reset() override;
    void begin() override;
    void add_char(char16_t unit) override;
    void end() override;
    bool is_skip(char16_t unit) override;
    bool is_delimiter(char16_t unit) override;
    bool collects_characters() override;
    // A word, a link's properties, or a link's closing marker: a link with
    // neither properties nor words must not end the caller's loop early.
    bool has_result() override;

    int32_t get_line_breaks() const { return line_breaks; }
    int32_t get_blanks() const { return blanks; }
    // Valid until the next call's begin().
    const PROPERTY_VALUE_LIST& get_properties() const { return properties; }

protected:
    // The properties of an embedded document, read with translation.
    virtual void parse_document(const STRING& document, PROPERTY_VALUE_LIST& result);

private:
    enum STATE : int32_t {
        PLAIN_TEXT = 0,
        IN_DOCUMENT = 1,
        FIRST_LINKED_WORD = 2,
        FURTHER_LINKED_WORDS = 3,
        CLOSED_AFTER_FURTHER_WORD = 4,
        CLOSED_AFTER_FIRST_WORD = 5,
    };

    bool has_just_closed() const { return state == CLOSED_AFTER_FURTHER_WORD || state == CLOSED_AFTER_FIRST_WORD; }

    int32_t state = PLAIN_TEXT;
    int32_t line_breaks = 0;
    int32_t blanks = 0;
    PROPERTY_VALUE_LIST properties;
    // The part of a word collected before its link opened.
    STRING saved_text;
};
