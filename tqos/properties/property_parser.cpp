#include "tqos/properties/property_parser.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/colour.h"
#include "tqos/properties/event.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/geometry.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "tqos/properties/xml_writer.h"
#include "tqos/system/folder.h"
#include "tqos/system/memory.h"
#include "tqos/system/message.h"
#include "tqos/text/date.h"

// Element start and end, by element:
//
//   start_element --+-- record ------> push RECORD_CONTEXT
//                   +-- string ------> push STRING_CONTEXT
//                   +-- list --------> push TYPED_LIST_CONTEXT
//                   +-- folder ------> push FOLDER_CONTEXT
//                   +-- integer, real, date ... (value elements)
//                   |                  add one value, push nothing
//                   +-- anything else  push a plain PARSER_CONTEXT
//
//   end_element: when the closing element is the open context's, pop it and
//   hand what it built to the context below.

static constexpr PROPERTY_CODE ID = four_char_code("id  ");
static constexpr PROPERTY_CODE VALUE = four_char_code("valu");
static constexpr PROPERTY_CODE TEXT = four_char_code("text");
static constexpr PROPERTY_CODE NAME = four_char_code("name");

// [SECTION] Contexts

PARSER_CONTEXT::~PARSER_CONTEXT() = default;

void PARSER_CONTEXT::add_text(const STRING&, TEXT_JOIN) { }

void PARSER_CONTEXT::add_value(PROPERTY_CODE, const TYPED_VALUE&) { }

RECORD_CONTEXT::RECORD_CONTEXT(SYMBOL element, PROPERTY_VALUE_LIST* target)
    : PARSER_CONTEXT(element), list(target), owns_list(target == nullptr)
{
    if (owns_list)
        list = PROPERTY_VALUE_LIST::new_pooled(PROPERTY_VALUE_LIST());
}

RECORD_CONTEXT::~RECORD_CONTEXT()
{
    if (owns_list)
        PROPERTY_VALUE_LIST::delete_pooled(list);
}

void RECORD_CONTEXT::add_text(const STRING& text, TEXT_JOIN join)
{
    STRING joined = list->get(TEXT).as_string();
    if (join == TEXT_JOIN::WITH_BLANK && !joined.is_empty())
        joined += u' ';
    joined += text;
    list->set(TEXT, TYPED_VALUE(joined));
}

void RECORD_CONTEXT::add_value(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    list->set(code, value);
}

STRING_CONTEXT::~STRING_CONTEXT() = default;

void STRING_CONTEXT::add_text(const STRING& piece, TEXT_JOIN join)
{
    if (join == TEXT_JOIN::WITH_BLANK && !text.is_empty())
        text += u' ';
    text += piece;
    has_content = true;
}

TYPED_LIST_CONTEXT::~TYPED_LIST_CONTEXT() = default;

void TYPED_LIST_CONTEXT::add_value(PROPERTY_CODE, const TYPED_VALUE& value)
{
    list.add_value(value);
}

FOLDER_CONTEXT::~FOLDER_CONTEXT() = default;

void FOLDER_CONTEXT::add_value(PROPERTY_CODE, const TYPED_VALUE& value)
{
    if (has_description || value.type_id() != TYPED_VALUE::TYPE_TYPED_LIST)
        return;
    description.assign(value.as_typed_list());
    has_description = true;
}

// [SECTION] Element names

// Looked up for each parser rather than kept for the run: the symbol table
// can be destroyed and made again, and handles kept across that would
// dangle.
struct PROPERTY_ELEMENTS {
    SYMBOL record { "record" };
    SYMBOL event { "event" };
    SYMBOL properties { "properties" };
    SYMBOL flags { "flags" };
    SYMBOL true_value { "true" };
    SYMBOL false_value { "false" };
    SYMBOL return_element { "return" };
    SYMBOL class_element { "class" };
    SYMBOL string { "string" };
    SYMBOL integer { "integer" };
    SYMBOL unsigned_integer { "unsigned" };
    SYMBOL large { "large" };
    SYMBOL real { "real" };
    SYMBOL boolean { "boolean" };
    SYMBOL date { "date" };
    SYMBOL rectangle { "rectangle" };
    SYMBOL coordinate { "coordinate" };
    SYMBOL colour { "colour" };
    SYMBOL list { "list" };
    SYMBOL folder { "folder" };
};

// [SECTION] Attributes

void collect_xml_attributes(const XML_ATTRIBUTES& attributes, PROPERTY_VALUE_LIST& list)
{
    for (int32_t i = 0; i < attributes.get_count(); ++i) {
        const PROPERTY_CODE code = xml_name_to_code(attributes.name_at(i));
        const STRING value = attributes.value_at(i);
        if (code == ID)
            list.set(code, TYPED_VALUE(uint32_t(xml_name_to_code(value))));
        else
            list.set(code, TYPED_VALUE(value));
    }
}

PROPERTY_VALUE_LIST xml_attributes_with_id(const XML_ATTRIBUTES& attributes, PROPERTY_CODE default_id)
{
    PROPERTY_VALUE_LIST list(ID, TYPED_VALUE(uint32_t(default_id)));
    collect_xml_attributes(attributes, list);
    return list;
}

// [SECTION] Value elements

static PROPERTY_CODE id_of(const PROPERTY_VALUE_LIST& list)
{
    return list.get(ID).as_unsigned_long();
}

// Moves the near edge to `edge` while the far edge stays: the extent shrinks
// by the move, never below 0.
static void move_near_edge(int16_t& near, int16_t& extent, int16_t edge)
{
    const int32_t moved = int32_t(extent) - (int32_t(edge) - int32_t(near));
    near = edge;
    extent = int16_t(moved <= 0 ? 0 : moved > INT16_MAX ? INT16_MAX : moved);
}

static TYPED_VALUE rectangle_value(const PROPERTY_VALUE_LIST& list)
{
    RECTANGLE_BASE<int16_t, int32_t, 32767> rectangle;
    if (const TYPED_VALUE* left = list.find(four_char_code("left")))
        move_near_edge(rectangle.left, rectangle.width, left->as_short());
    if (const TYPED_VALUE* right = list.find(four_char_code("rght")))
        rectangle.width = int16_t(right->as_short() - rectangle.left + 1);
    if (const TYPED_VALUE* top = list.find(four_char_code("top ")))
        move_near_edge(rectangle.top, rectangle.height, top->as_short());
    if (const TYPED_VALUE* bottom = list.find(four_char_code("botm")))
        rectangle.height = int16_t(bottom->as_short() - rectangle.top + 1);
    if (const TYPED_VALUE* width = list.find(four_char_code("widt")))
        rectangle.width = width->as_short();
    if (const TYPED_VALUE* height = list.find(four_char_code("heig")))
        rectangle.height = height->as_short();
    return TYPED_VALUE(rectangle);
}

static TYPED_VALUE colour_value(const PROPERTY_VALUE_LIST& list)
{
    const TYPED_VALUE* alpha = list.find(four_char_code("alph"));
    const uint32_t word = uint32_t(alpha ? alpha->as_unsigned_char() : 255) << 24
        | uint32_t(list.get(four_char_code("red ")).as_unsigned_char()) << 16
        | uint32_t(list.get(four_char_code("gree")).as_unsigned_char()) << 8
        | uint32_t(list.get(four_char_code("blue")).as_unsigned_char());
    return TYPED_VALUE(COLOUR(word));
}

// A date needs its day, month and year; the hours and minutes, when given,
// are its time of day (the writer writes 0 and 0 for none).
static bool date_value(const PROPERTY_VALUE_LIST& list, TYPED_VALUE& value)
{
    const TYPED_VALUE* day = list.find(four_char_code("day "));
    const TYPED_VALUE* month = list.find(four_char_code("mont"));
    const TYPED_VALUE* year = list.find(four_char_code("year"));
    if (!day || !month || !year)
        return false;
    TQ_DATE date(TQ_SHORT_DATE(day->as_short(), month->as_char(), year->as_unsigned_short(), 0));
    const TYPED_VALUE* hours = list.find(four_char_code("hour"));
    const TYPED_VALUE* minutes = list.find(four_char_code("minu"));
    if (hours || minutes)
        date.set_time_of_day((hours ? hours->as_long() : 0) * 100 + (minutes ? minutes->as_long() : 0));
    value = TYPED_VALUE(date);
    return true;
}

// Answers false for an element that is not a value element.
static bool read_value_element(const PROPERTY_ELEMENTS& elements, SYMBOL element, const XML_ATTRIBUTES& attributes,
    PROPERTY_CODE& id, TYPED_VALUE& value)
{
    if (element == elements.integer || element == elements.unsigned_integer || element == elements.large
        || element == elements.real || element == elements.boolean || element == elements.coordinate) {
        const PROPERTY_VALUE_LIST list = xml_attributes_with_id(attributes, VALUE);
        id = id_of(list);
        const TYPED_VALUE* text = list.find(VALUE);
        if (element == elements.boolean)
            value = TYPED_VALUE(text ? text->as_string().to_bool() : false);
        else if (element == elements.coordinate)
            value = TYPED_VALUE(COORDINATE_BASE<int16_t, int32_t>(
                list.get(four_char_code("x   ")).as_short(), list.get(four_char_code("y   ")).as_short()));
        else if (!text)
            value = TYPED_VALUE();
        else if (element == elements.large)
            value = TYPED_VALUE(int64_t(text->as_string().to_int64()));
        else if (element == elements.real)
            value = TYPED_VALUE(text->as_string().to_double());
        else
            value = *text; // the digits, as a string
        return true;
    }
    if (element == elements.true_value || element == elements.false_value) {
        id = id_of(xml_attributes_with_id(attributes, VALUE));
        value = TYPED_VALUE(element == elements.true_value);
        return true;
    }
    if (element == elements.date) {
        const PROPERTY_VALUE_LIST list = xml_attributes_with_id(attributes, four_char_code("date"));
        id = id_of(list);
        if (!date_value(list, value))
            value = TYPED_VALUE();
        return true;
    }
    if (element == elements.rectangle) {
        const PROPERTY_VALUE_LIST list = xml_attributes_with_id(attributes, four_char_code("rect"));
        id = id_of(list);
        value = rectangle_value(list);
        return true;
    }
    if (element == elements.colour) {
        const PROPERTY_VALUE_LIST list = xml_attributes_with_id(attributes, four_char_code("colr"));
        id = id_of(list);
        const TYPED_VALUE* name = list.find(NAME);
        if (!name) {
            value = colour_value(list);
        } else if (list.has(four_char_code("red "))) {
            // A definition: the name's symbol carries the colour; the
            // enclosing element gets nothing.
            SYMBOL(name->as_string()).set_property(four_char_code("colr"), colour_value(list));
            value = TYPED_VALUE();
        } else {
            value = TYPED_VALUE(SYMBOL(name->as_string()));
        }
        return true;
    }
    return false;
}

// [SECTION] PROPERTY_PARSER

// The attribute words the value elements read, with the codes the widget
// vocabulary gives them. Registering them here keeps the reading of a
// document independent of whether the toolkit has started: unregistered,
// "right" would pack into 'righ' and "Value" into 'Valu', and a rectangle
// or a number read early (a window's placement among the settings) would
// lose its fields. The codes are the vocabulary's own, so registering them
// again changes nothing.
static constexpr PROPERTY_WORD ELEMENT_WORDS[] = {
    { "id", four_char_code("id  ") },
    { "value", four_char_code("valu") },
    { "left", four_char_code("left") },
    { "top", four_char_code("top ") },
    { "right", four_char_code("rght") },
    { "bottom", four_char_code("botm") },
    { "width", four_char_code("widt") },
    { "height", four_char_code("heig") },
};

PROPERTY_PARSER::PROPERTY_PARSER(bool translate) : elements(new PROPERTY_ELEMENTS), translate(translate)
{
    register_property_words(ELEMENT_WORDS);
}

PROPERTY_PARSER::~PROPERTY_PARSER()
{
    drop_contexts();
    delete elements;
}

void PROPERTY_PARSER::drop_contexts()
{
    while (!contexts.is_empty())
        delete contexts.pop();
}

void PROPERTY_PARSER::reset()
{
    drop_contexts();
}

PARSER_CONTEXT* PROPERTY_PARSER::current_context() const
{
    return contexts.is_empty() ? nullptr : contexts.top();
}

void PROPERTY_PARSER::push_context(PARSER_CONTEXT* context)
{
    contexts.push(context);
}

PARSER_CONTEXT* PROPERTY_PARSER::pop_context()
{
    return contexts.is_empty() ? nullptr : contexts.pop();
}

void PROPERTY_PARSER::add_value(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (PARSER_CONTEXT* context = current_context())
        context->add_value(code, value);
}

void PROPERTY_PARSER::report_error(const STRING& message, const STRING& context, int32_t line)
{
    show_error_box(message, context, line);
}

void PROPERTY_PARSER::start_element(SYMBOL element, const XML_ATTRIBUTES& attributes)
{
    PROPERTY_CODE id = 0;
    TYPED_VALUE value;
    if (read_value_element(*elements, element, attributes, id, value)) {
        if (value.type_id() != TYPED_VALUE::TYPE_NULL)
            add_value(id, value);
        return;
    }

    if (contexts.get_count() >= LARGEST_DEPTH) {
        STRING message;
        message.format("elements nested more than %d deep", int(LARGEST_DEPTH));
        stop_with_error(message);
        return;
    }
    if (element == elements->return_element) {
        if (PARSER_CONTEXT* context = current_context())
            context->add_text(STRING("\n"), PARSER_CONTEXT::TEXT_JOIN::DIRECT);
        return;
    }
    if (is_record_element(element) && element != elements->class_element)
        return start_record(element, attributes);
    if (element == elements->class_element)
        return start_class(element, attributes);
    if (element == elements->string)
        return start_string(element, attributes, translate);
    if (element == elements->flags)
        return start_string(element, attributes, /*translatable=*/false);

    PARSER_CONTEXT* context = nullptr;
    if (element == elements->list)
        context = new TYPED_LIST_CONTEXT(element);
    else if (element == elements->folder)
        context = new FOLDER_CONTEXT(element);
    else
        context = new PARSER_CONTEXT(element);
    context->id = id_of(xml_attributes_with_id(attributes, 0));
    push_context(context);
}

bool PROPERTY_PARSER::is_record_element(SYMBOL element) const
{
    return element == elements->record || element == elements->event || element == elements->properties
        || element == elements->class_element;
}

// The texts meant for the user.
static bool is_user_text(PROPERTY_CODE code)
{
    return code == TEXT || code == four_char_code("titl") || code == four_char_code("subt")
        || code == four_char_code("hint");
}

void PROPERTY_PARSER::collect_attributes(const XML_ATTRIBUTES& attributes, PROPERTY_VALUE_LIST& list,
    bool translate_name) const
{
    collect_xml_attributes(attributes, list);
    if (!translate)
        return;
    for (int16_t i = 0; i < list.get_count(); ++i) {
        const PROPERTY_CODE code = list.id_at(i);
        if (!is_user_text(code) && !(translate_name && code == NAME))
            continue;
        STRING text = list.value_at(i).as_string();
        list.set(code, TYPED_VALUE(text.translate()));
    }
}

void PROPERTY_PARSER::start_class(SYMBOL element, const XML_ATTRIBUTES& attributes)
{
    RECORD_CONTEXT* context = new RECORD_CONTEXT(element);
    collect_attributes(attributes, context->get_list(), /*translate_name=*/false);
    push_context(context);
}

void PROPERTY_PARSER::start_record(SYMBOL element, const XML_ATTRIBUTES& attributes)
{
    // The outermost record is the result itself.
    RECORD_CONTEXT* context
        = contexts.is_empty() ? new RECORD_CONTEXT(element, &result_list) : new RECORD_CONTEXT(element);
    if (record_ids_kept) {
        collect_attributes(attributes, context->get_list(), /*translate_name=*/true);
        context->id = id_of(context->get_list());
    } else {
        PROPERTY_VALUE_LIST collected;
        collect_attributes(attributes, collected, /*translate_name=*/true);
        context->id = id_of(collected);
        collected.remove(ID);
        context->get_list().merge(collected);
    }
    push_context(context);
}

void PROPERTY_PARSER::start_string(SYMBOL element, const XML_ATTRIBUTES& attributes, bool translatable)
{
    const PROPERTY_VALUE_LIST list = xml_attributes_with_id(attributes, TEXT);
    STRING_CONTEXT* context = new STRING_CONTEXT(element, translatable);
    context->id = id_of(list);
    if (const TYPED_VALUE* value = list.find(VALUE)) {
        context->text = value->as_string();
        // Link properties make the text a link to an address, an event or
        // a context menu.
        PROPERTY_VALUE_LIST links;
        if (const TYPED_VALUE* address = list.find(four_char_code("url "))) {
            EVENT open(four_char_code("OURL"), 0);
            open.set(four_char_code("url "), TYPED_VALUE(address->as_string()));
            links.set(four_char_code("clke"), TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(open)));
        } else if (const TYPED_VALUE* click = list.find(four_char_code("clke"))) {
            links.set(four_char_code("clke"), *click);
        }
        if (const TYPED_VALUE* context_menu = list.find(four_char_code("conx")))
            links.set(four_char_code("conx"), *context_menu);
        if (links.get_count() > 0) {
            STRING marked("<%string#1>");
            marked.substitute_string(1, context->text, &links);
            context->text = marked;
        }
    }
    push_context(context);
}

void PROPERTY_PARSER::end_element(SYMBOL element)
{
    // Value elements pushed nothing, so only an element that opened the
    // current context closes anything.
    PARSER_CONTEXT* closing = current_context();
    if (!closing || closing->element != element)
        return;
    pop_context();
    if (element == elements->string || element == elements->flags) {
        end_string(static_cast<STRING_CONTEXT&>(*closing));
    } else if (element == elements->class_element) {
        define_subclass(static_cast<RECORD_CONTEXT*>(closing)->get_list());
    } else if (is_record_element(element)) {
        // A record with nothing below it wrote into the result directly.
        if (!contexts.is_empty())
            add_value(closing->id, TYPED_VALUE(static_cast<RECORD_CONTEXT*>(closing)->get_list()));
    } else if (element == elements->list) {
        add_value(closing->id, TYPED_VALUE(static_cast<TYPED_LIST_CONTEXT*>(closing)->list));
    } else if (element == elements->folder) {
        end_folder(static_cast<FOLDER_CONTEXT&>(*closing));
    }
    delete closing;
}

// The writer doubles each "<" (for the translation of user texts, whose
// comment stripping reads a doubled bracket as one). This reader does not
// translate, so it undoes the doubling itself; otherwise every save and
// load of a text would double its brackets again.
//
// A single bracket never comes from ordinary text, so "<#x1b;" behind one
// is the writer's form of a unit XML cannot carry. Only such units are read
// from it; anything else after a single bracket stays as written.
static bool read_own_unit(const char16_t* units, int32_t length, int32_t at, char16_t& unit, int32_t& next)
{
    if (at + 4 >= length || units[at + 1] != u'#' || units[at + 2] != u'x')
        return false;
    uint32_t value = 0;
    int32_t i = at + 3;
    for (; i < length && i < at + 7; ++i) {
        const char16_t c = units[i];
        int32_t digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0)
            break;
        value = value << 4 | uint32_t(digit);
    }
    if (i == at + 3 || i >= length || units[i] != u';' || !xml_cannot_carry(char16_t(value)))
        return false;
    unit = char16_t(value);
    next = i + 1;
    return true;
}

static void read_written_brackets(STRING& text)
{
    const int32_t length = text.get_length();
    const char16_t* units = text.get_chars();
    int32_t first = 0;
    while (first < length && units[first] != u'<')
        ++first;
    if (first >= length)
        return;
    char16_t* read = static_cast<char16_t*>(allocate_memory(size_t(length) * sizeof(char16_t)));
    int32_t n = 0;
    for (int32_t i = 0; i < length;) {
        char16_t unit = units[i];
        int32_t next = i + 1;
        if (unit == u'<' && next < length && units[next] == u'<')
            ++next;
        else if (unit == u'<')
            read_own_unit(units, length, i, unit, next);
        read[n++] = unit;
        i = next;
    }
    text.assign(read, n);
    release_memory(read);
}

void PROPERTY_PARSER::end_string(STRING_CONTEXT& context)
{
    STRING text = context.text;
    if (context.has_content) {
        text.trim_left();
        text.trim_right();
    }
    if (context.translatable)
        text.translate();
    else
        read_written_brackets(text);
    add_value(context.id, TYPED_VALUE(text));
}

// A folder streams as its description, so the description read here is
// streamed into a folder; one whose description no longer resolves adds
// nothing.
void PROPERTY_PARSER::end_folder(FOLDER_CONTEXT& context)
{
    if (!context.has_description)
        return;
    MESSAGE bytes;
    FOLDER folder;
    if (!context.description.write(bytes) || !bytes.seek(0) || !folder.read(bytes))
        return;
    add_value(context.id, TYPED_VALUE(folder));
}

void PROPERTY_PARSER::character_data(const char16_t* text, int32_t count)
{
    PARSER_CONTEXT* context = current_context();
    if (!context || count <= 0)
        return;
    STRING piece(text, count);
    // Outside a string each piece loses the layout around it; inside one,
    // pieces join exactly and only the whole text is trimmed at its end.
    if (!context->keeps_blanks()) {
        piece.trim_left();
        piece.trim_right();
        // A string translates its whole text once, at its end.
        if (translate && !piece.is_empty())
            piece.translate();
    }
    if (!piece.is_empty())
        context->add_text(piece, PARSER_CONTEXT::TEXT_JOIN::DIRECT);
}
