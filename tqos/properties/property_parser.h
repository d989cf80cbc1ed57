#pragma once
#include "tqos/containers/step_array.h"
#include "tqos/properties/forward.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/xml_parser.h"
#include "tqos/text/string.h"

#include <cstdint>

// PROPERTY_PARSER: reads a description document into one property list.
// Every value element becomes one typed value stored under its id in the
// element that encloses it; the outermost record fills the result.
//
//   <record>                                 result:
//       <integer id="widt" value="12"/>        'widt' = "12" (a string)
//       <record id="abcd">                     'abcd' = { 'id  ' = 'abcd',
//           <string value="Hello"/>                       'text' = "Hello" }
//       </record>
//   </record>
//
// Elements read, with the id each takes when it names none:
//   record        a property list ('id  ' from its id attribute, 0 without);
//                 its attributes become entries of its own list, and text
//                 directly inside it, trimmed piece by piece, its 'text'
//   string        a string ('text'): its value attribute followed by its
//                 content; the content's ends are trimmed of blanks and
//                 line breaks (a value attribute alone is kept exactly);
//                 "<<" reads as "<", undoing the writer's doubling, and
//                 "<#x1b;" behind a single "<" as the unit XML cannot carry
//                 that the writer wrote so (xml_writer.h)
//   integer,      the value attribute's text, as a string ('valu'); numbers
//   unsigned      are read from it when the value is used
//   large         a 64-bit number ('valu')
//   real          a real ('valu')
//   boolean       a bool ('valu'): true for a non-zero number, "yes",
//                 "true" or "ok"
//   date          a date from day, month (0-11) and year, with hours and
//                 minutes as its time of day ('date'); nothing without
//                 all of day, month and year
//   rectangle     left, top, right, bottom, width, height ('rect')
//   coordinate    x and y ('valu')
//   colour        red, green, blue and alpha (255 when absent) ('colr')
//   list          a typed list of its values; their ids are ignored (0)
//   folder        the folder its nested list describes (0)
// Any other element is skipped with everything inside it.
//
// Attribute names and id texts become codes by xml_name_to_code. A value
// element missing what it needs adds nothing; a value with no enclosing
// element is dropped.
//
// Further elements of skin, screen and panel files:
//   event,        synonyms of record
//   properties
//   flags         a string that is never translated
//   true, false   a bool ('valu') whatever the attributes say
//   return        a line feed added to the enclosing string or record text
//   colour        with a name and red: defines the named colour (its
//                 symbol's 'colr') and adds nothing; with a name alone:
//                 the symbol, a reference to the named colour
//   class         a class defined by data (define_subclass) from the
//                 element's 'clas', 'prnt' and the other entries
// A string's 'url ', 'clke' and 'conx' attributes make its text a link.
//
// A translating parser (description files) passes the texts meant for the
// user through the translation: strings, the 'text', 'titl', 'subt' and
// 'hint' attributes, text inside records, and 'name' on records. The
// translation reads the writer's doubled "<" as one; a parser that does not
// translate (the settings) undoes the doubling itself, so no round trip
// doubles a bracket.

// What the parser collects values into while an element is open. A plain
// context stands for an element the parser does not know, and swallows
// everything inside it.
class PARSER_CONTEXT {
public:
    explicit PARSER_CONTEXT(SYMBOL element) : element(element) { }
    PARSER_CONTEXT(const PARSER_CONTEXT&) = delete;
    PARSER_CONTEXT& operator=(const PARSER_CONTEXT&) = delete;
    virtual ~PARSER_CONTEXT();

    // Text of the element; DIRECT joins it to earlier text as it is,
    // WITH_BLANK puts a blank between the two.
    enum class TEXT_JOIN { DIRECT, WITH_BLANK };
    virtual void add_text(const STRING& text, TEXT_JOIN join);
    // A value of a child element under its id.
    virtual void add_value(PROPERTY_CODE code, const TYPED_VALUE& value);
    // Whether character data reaches this context untrimmed.
    virtual bool keeps_blanks() const { return false; }

    // The code the element's value is stored under in the enclosing one.
    PROPERTY_CODE id = 0;
    SYMBOL element;
};

// A record: values are set into a property list (replacing an entry of the
// same code), text is added to its 'text'. The list is the parser's result
// for the outermost record and a pooled list of the context's own below it.
class RECORD_CONTEXT : public PARSER_CONTEXT {
public:
    // Without a list the context makes one of its own.
    RECORD_CONTEXT(SYMBOL element, PROPERTY_VALUE_LIST* target = nullptr);
    ~RECORD_CONTEXT() override;

    void add_text(const STRING& text, TEXT_JOIN join) override;
    void add_value(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    PROPERTY_VALUE_LIST& get_list() const { return *list; }

private:
    PROPERTY_VALUE_LIST* list;
    bool owns_list;
};

class STRING_CONTEXT : public PARSER_CONTEXT {
public:
    STRING_CONTEXT(SYMBOL element, bool translatable) : PARSER_CONTEXT(element), translatable(translatable) { }
    ~STRING_CONTEXT() override;

    void add_text(const STRING& piece, TEXT_JOIN join) override;
    bool keeps_blanks() const override { return true; }

    STRING text;
    // Whether any character data came, as opposed to the value attribute
    // alone: only content carries layout to trim.
    bool has_content = false;
    // The parser translates and the element is a string (not flags).
    bool translatable;
};

// A list: each value is appended, whatever its id.
class TYPED_LIST_CONTEXT : public PARSER_CONTEXT {
public:
    explicit TYPED_LIST_CONTEXT(SYMBOL element) : PARSER_CONTEXT(element) { }
    ~TYPED_LIST_CONTEXT() override;

    void add_value(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    TYPED_LIST list;
};

// A folder: keeps the description list written inside it.
class FOLDER_CONTEXT : public PARSER_CONTEXT {
public:
    explicit FOLDER_CONTEXT(SYMBOL element) : PARSER_CONTEXT(element) { }
    ~FOLDER_CONTEXT() override;

    void add_value(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    TYPED_LIST description;
    bool has_description = false;
};

struct PROPERTY_ELEMENTS;

class PROPERTY_PARSER : public XML_PARSER {
public:
    // Description files are read translating; documents the program writes
    // for itself (the settings) are not.
    explicit PROPERTY_PARSER(bool translate = false);
    // Contexts left open by a failed parse go with the parser.
    ~PROPERTY_PARSER() override;

    // What the parse built; after a failed parse, what was built before the
    // error. A second document read by the same parser adds to it.
    PROPERTY_VALUE_LIST& result() { return result_list; }
    const PROPERTY_VALUE_LIST& result() const { return result_list; }

    // Whether a record's id attribute also becomes an entry of its own list
    // ('id  ', as description files are read; the default). Documents the
    // program writes for itself, such as the settings, turn it off: there
    // the id only names the entry the record is kept under, and each entry
    // the list had is written as an element, so the list reads back with
    // exactly the entries it was written with instead of gaining one at
    // each save.
    void set_record_ids_kept(bool kept) { record_ids_kept = kept; }

    // Drops the contexts a failed parse left open.
    void reset() override;
    void start_element(SYMBOL element, const XML_ATTRIBUTES& attributes) override;
    void end_element(SYMBOL element) override;
    void character_data(const char16_t* text, int32_t count) override;
    // Shows the "XML parsing error!" box.
    void report_error(const STRING& message, const STRING& context, int32_t line) override;

    // Elements may nest this deep. Deeper documents are refused: the values
    // they would build nest deep enough to exhaust the stack when they are
    // copied or destroyed.
    static constexpr int32_t LARGEST_DEPTH = 200;

    bool is_translating() const { return translate; }

protected:
    // The attributes into `list`, as collect_xml_attributes does, with the
    // user texts translated when the parser translates ('name' only when
    // `translate_name`).
    void collect_attributes(const XML_ATTRIBUTES& attributes, PROPERTY_VALUE_LIST& list, bool translate_name) const;
    // A record-like element (record, event, properties) or a class.
    bool is_record_element(SYMBOL element) const;
    // Null when no element is open.
    PARSER_CONTEXT* current_context() const;
    void push_context(PARSER_CONTEXT* context);
    // The context of the element that closes; null when none is open.
    PARSER_CONTEXT* pop_context();
    // Adds the value to the open element's context; dropped when none.
    void add_value(PROPERTY_CODE code, const TYPED_VALUE& value);

private:
    void drop_contexts();
    void start_record(SYMBOL element, const XML_ATTRIBUTES& attributes);
    void start_class(SYMBOL element, const XML_ATTRIBUTES& attributes);
    void start_string(SYMBOL element, const XML_ATTRIBUTES& attributes, bool translatable);
    void read_colour(const XML_ATTRIBUTES& attributes);
    void end_string(STRING_CONTEXT& context);
    void end_folder(FOLDER_CONTEXT& context);

    STACK<PARSER_CONTEXT*, int16_t, 5> contexts;
    PROPERTY_VALUE_LIST result_list;
    const PROPERTY_ELEMENTS* elements;
    bool record_ids_kept = true;
    bool translate;
};

// Each attribute into `list` under its code (xml_name_to_code), in document
// order, replacing an entry of the same code; the id's text turned into a
// code and kept as an unsigned long, every other value as its string.
void collect_xml_attributes(const XML_ATTRIBUTES& attributes, PROPERTY_VALUE_LIST& list);
// The attributes collected over a list that holds 'id  ' = default_id, so
// an element without an id attribute has that id.
PROPERTY_VALUE_LIST xml_attributes_with_id(const XML_ATTRIBUTES& attributes, PROPERTY_CODE default_id);
