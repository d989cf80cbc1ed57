#include "tqos/properties/xml_writer.h"

#include "tqos/properties/colour.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/geometry.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/xml_parser.h"
#include "tqos/system/folder.h"
#include "tqos/system/memory.h"
#include "tqos/system/message.h"
#include "tqos/text/common_string_heap.h"
#include "tqos/text/date.h"
#include "tqos/text/string.h"

#include <cstdio>
#include <cstring>

static constexpr PROPERTY_CODE NO_ID = four_char_code("NULL");

// [SECTION] Layout

static void append_indentation(STRING& text, int32_t depth)
{
    for (int32_t i = 0; i < depth; ++i)
        text += u'\t';
}

// How long format_xml_element's text would be, counted before it is built
// so that a text the STRING cannot hold is noticed instead of being cut.
static int64_t element_length(const STRING& tag, const STRING& attributes, const STRING& content, int32_t depth)
{
    const int64_t indentation = depth > 0 ? depth : 0;
    const int64_t line_end = depth == -1 ? 0 : 2;
    int64_t length = indentation + 1 + tag.get_length() + attributes.get_length() + line_end;
    if (content.is_empty())
        return length + 2;
    return length + 1 + line_end + content.get_length() + indentation + 2 + tag.get_length() + 1;
}

STRING format_xml_element(const STRING& tag, const STRING& attributes, const STRING& content, int32_t depth)
{
    STRING text;
    append_indentation(text, depth);
    text += u'<';
    text += tag;
    text += attributes;
    if (content.is_empty()) {
        text += "/>";
    } else {
        text += u'>';
        if (depth != -1)
            text += "\r\n";
        text += content;
        append_indentation(text, depth);
        text += "</";
        text += tag;
        text += u'>';
    }
    if (depth != -1)
        text += "\r\n";
    return text;
}

// format_xml_element into `out`, answering whether it fitted.
static bool write_element(STRING& out, const char* tag, const STRING& attributes, const STRING& content, int32_t depth)
{
    const STRING tag_text(tag);
    out = format_xml_element(tag_text, attributes, content, depth);
    return element_length(tag_text, attributes, content, depth) <= MAXIMUM_STRING_LENGTH;
}

STRING format_xml_attribute(const STRING& name, const STRING& value)
{
    if (name.is_empty() || value.is_empty())
        return STRING();
    STRING text(" ");
    text += name;
    text += "=\"";
    text += value;
    text += u'"';
    return text;
}

STRING format_xml_id_attribute(PROPERTY_CODE id)
{
    if (id == NO_ID)
        return STRING();
    STRING text;
    text.assign_four_char_code(id);
    if (xml_name_to_code(text) != id)
        text.format("0x%08x", unsigned(id));
    return format_xml_attribute(STRING("id"), text);
}

// [SECTION] Strings
//
// The reader trims blanks, tabs and line breaks from both ends of a text
// written as content (they are the writer's own layout), and the XML rules
// turn tabs and line breaks inside an attribute value into blanks. So a text
// goes into the value attribute unless it has several lines, and the
// characters that would be changed on the way back are written as character
// references. A text of several lines that begins or ends with white space
// would lose it as content, so it goes into the attribute too.
//
// Some units XML cannot carry at all, not even as character references
// (a document holding one is refused whole when it is read). Such a unit is
// written as "<#x" and its hexadecimal digits and ";", behind one escaped
// bracket ("&lt;#x1b;"). Every ordinary "<" is written doubled, so a single
// bracket never begins ordinary text and the reader tells the two apart.

bool xml_cannot_carry(char16_t unit)
{
    if (unit < 0x20)
        return unit != u'\t' && unit != u'\n' && unit != u'\r';
    return (unit >= 0xD800 && unit <= 0xDFFF) || unit == 0xFFFE || unit == 0xFFFF;
}

static bool is_high_surrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

static bool is_low_surrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Whether the unit at `index` must be written in our own form: a surrogate
// half that is part of a pair is carried as the pair's character.
static bool needs_own_form(const STRING& text, int32_t index)
{
    const char16_t unit = text.char_at(index);
    if (!xml_cannot_carry(unit))
        return false;
    if (is_high_surrogate(unit))
        return !(index + 1 < text.get_length() && is_low_surrogate(text.char_at(index + 1)));
    if (is_low_surrogate(unit))
        return !(index > 0 && is_high_surrogate(text.char_at(index - 1)));
    return true;
}

static bool is_layout_blank(char16_t unit)
{
    return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r';
}

enum class STRING_PLACE { ATTRIBUTE, CONTENT };

// Room for the tag, the id and the attribute name around a string's text.
static constexpr int64_t STRING_ELEMENT_ROOM = 64;

// The XML text of one character. "<" is doubled: the text system reads a
// doubled bracket as one when it strips translator comments from a
// translated text, and the reader that does not translate undoes it.
static const char* escape_of(char16_t unit, STRING_PLACE place)
{
    switch (unit) {
    case u'<': return "&lt;&lt;";
    case u'>': return "&gt;";
    case u'&': return "&amp;";
    case u'\'': return "&apos;";
    case u'"': return "&quot;";
    case u'\r': return "&#13;";
    case u'\n': return place == STRING_PLACE::ATTRIBUTE ? "&#10;" : nullptr;
    case u'\t': return place == STRING_PLACE::ATTRIBUTE ? "&#9;" : nullptr;
    }
    return nullptr;
}

// The written form of the unit at `index`, or null when the unit is written
// as it is. A form made for this one unit is kept in `own`.
static const char* escape_at(const STRING& text, int32_t index, STRING_PLACE place, char (&own)[16])
{
    if (const char* escape = escape_of(text.char_at(index), place))
        return escape;
    if (!needs_own_form(text, index))
        return nullptr;
    snprintf(own, sizeof own, "&lt;#x%x;", unsigned(text.char_at(index)));
    return own;
}

static int64_t escaped_length(const STRING& text, STRING_PLACE place)
{
    int64_t length = 0;
    char own[16];
    for (int32_t i = 0; i < text.get_length(); ++i) {
        const char* escape = escape_at(text, i, place, own);
        length += escape ? int64_t(strlen(escape)) : 1;
    }
    return length;
}

// Built in one buffer: appending to a STRING unit by unit would copy the
// text once per unit.
static STRING escaped_text(const STRING& text, STRING_PLACE place)
{
    const int64_t length = escaped_length(text, place);
    const int32_t kept = length < MAXIMUM_STRING_LENGTH ? int32_t(length) : MAXIMUM_STRING_LENGTH;
    char16_t* units = static_cast<char16_t*>(allocate_memory(size_t(kept + 8) * sizeof(char16_t)));
    int32_t n = 0;
    char own[16];
    for (int32_t i = 0; i < text.get_length() && n < kept; ++i) {
        const char* escape = escape_at(text, i, place, own);
        if (!escape) {
            units[n++] = text.char_at(i);
            continue;
        }
        for (const char* c = escape; *c && n < kept; ++c)
            units[n++] = char16_t(*c);
    }
    STRING result(units, n);
    release_memory(units);
    return result;
}

static bool has_line_break(const STRING& text)
{
    for (int32_t i = 0; i < text.get_length(); ++i)
        if (text.char_at(i) == u'\n' || text.char_at(i) == u'\r')
            return true;
    return false;
}

static bool write_string_xml(STRING& out, const STRING& text, int32_t depth, PROPERTY_CODE id)
{
    const int32_t length = text.get_length();
    const bool blank_ends = length > 0 && (is_layout_blank(text.char_at(0)) || is_layout_blank(text.char_at(length - 1)));
    const STRING_PLACE place = has_line_break(text) && !blank_ends ? STRING_PLACE::CONTENT : STRING_PLACE::ATTRIBUTE;
    const bool fits = escaped_length(text, place) + STRING_ELEMENT_ROOM + (depth > 0 ? 2 * depth : 0)
        <= MAXIMUM_STRING_LENGTH;
    const STRING id_attribute = format_xml_id_attribute(id);
    const STRING escaped = escaped_text(text, place);
    if (place == STRING_PLACE::ATTRIBUTE)
        return write_element(out, "string", id_attribute + format_xml_attribute(STRING("value"), escaped), STRING(),
                   depth)
            && fits;
    return write_element(out, "string", id_attribute, escaped, depth) && fits;
}

// [SECTION] Numbers and the small value types

// Numbers are read back through STRING::to_long, which holds decimal text
// to the signed 32-bit range; the upper half of the unsigned range is
// therefore written in hexadecimal, which it reads bit for bit.
static STRING unsigned_text(uint32_t number)
{
    STRING text;
    text.format(number > uint32_t(INT32_MAX) ? "0x%08x" : "%u", unsigned(number));
    return text;
}

// Six decimals, unless they lose the number (very small or very large
// values): then as many digits as it takes to read back the same number.
static STRING real_text(double number)
{
    STRING text;
    text.format("%f", number);
    if (!(text.to_double() == number))
        text.format("%.17g", number);
    return text;
}

static bool write_simple_element(STRING& out, const char* tag, PROPERTY_CODE id, const STRING& value, int32_t depth)
{
    return write_element(out, tag, format_xml_id_attribute(id) + format_xml_attribute(STRING("value"), value),
        STRING(), depth);
}

static STRING attribute(const char* name, const STRING& value)
{
    return format_xml_attribute(STRING(name), value);
}

static bool write_date_xml(STRING& out, const TQ_DATE& date, int32_t depth, PROPERTY_CODE id)
{
    const int32_t hours_and_minutes = date.time_of_day();
    const STRING attributes = format_xml_id_attribute(id) + attribute("day", STRING(date.day_of_month()))
        + attribute("month", STRING(date.month())) + attribute("year", STRING(int32_t(date.get_year())))
        + attribute("hours", STRING(hours_and_minutes / 100)) + attribute("minutes", STRING(hours_and_minutes % 100));
    return write_element(out, "date", attributes, STRING(), depth);
}

static bool write_rectangle_xml(STRING& out, const RECTANGLE_BASE<int16_t, int32_t, 32767>& rectangle, int32_t depth,
    PROPERTY_CODE id)
{
    const STRING attributes = format_xml_id_attribute(id) + attribute("left", STRING(rectangle.left))
        + attribute("top", STRING(rectangle.top)) + attribute("right", STRING(rectangle.right()))
        + attribute("bottom", STRING(rectangle.bottom()));
    return write_element(out, "rectangle", attributes, STRING(), depth);
}

static bool write_coordinate_xml(STRING& out, const COORDINATE_BASE<int16_t, int32_t>& coordinate, int32_t depth,
    PROPERTY_CODE id)
{
    const STRING attributes
        = format_xml_id_attribute(id) + attribute("x", STRING(coordinate.x)) + attribute("y", STRING(coordinate.y));
    return write_element(out, "coordinate", attributes, STRING(), depth);
}

static bool write_colour_xml(STRING& out, COLOUR colour, int32_t depth, PROPERTY_CODE id)
{
    const uint32_t word = colour.get_word();
    const STRING attributes = format_xml_id_attribute(id) + attribute("red", STRING(int32_t(word >> 16 & 0xFF)))
        + attribute("green", STRING(int32_t(word >> 8 & 0xFF))) + attribute("blue", STRING(int32_t(word & 0xFF)))
        + attribute("alpha", STRING(int32_t(word >> 24)));
    return write_element(out, "colour", attributes, STRING(), depth);
}

// A folder is written as its description, the typed list it streams as.
static bool write_folder_xml(STRING& out, const FOLDER& folder, int32_t depth, PROPERTY_CODE id)
{
    MESSAGE bytes;
    TYPED_LIST description;
    if (!folder.write(bytes) || !bytes.seek(0) || !description.read(bytes))
        return write_element(out, "folder", format_xml_id_attribute(id), STRING(), depth);
    STRING content;
    const bool complete = write_typed_list_xml(content, description, depth == -1 ? -1 : depth + 1, NO_ID);
    return write_element(out, "folder", format_xml_id_attribute(id), content, depth) && complete;
}

// [SECTION] Values and lists

bool write_value_xml(STRING& out, const TYPED_VALUE& value, int32_t depth, PROPERTY_CODE id)
{
    switch (value.type_id()) {
    case TYPED_VALUE::TYPE_LONG: return write_simple_element(out, "integer", id, STRING(value.as_long()), depth);
    case TYPED_VALUE::TYPE_UNSIGNED_LONG:
        return write_simple_element(out, "unsigned", id, unsigned_text(value.as_unsigned_long()), depth);
    case TYPED_VALUE::TYPE_BOOL: return write_simple_element(out, "boolean", id, STRING(value.as_bool()), depth);
    case TYPED_VALUE::TYPE_COLOUR: return write_colour_xml(out, value.as_colour(), depth, id);
    case TYPED_VALUE::TYPE_REAL: return write_simple_element(out, "real", id, real_text(value.as_real()), depth);
    case TYPED_VALUE::TYPE_STRING: return write_string_xml(out, value.as_string(), depth, id);
    case TYPED_VALUE::TYPE_POINTER: return write_simple_element(out, "pointer", id, STRING("0"), depth);
    case TYPED_VALUE::TYPE_COORDINATE: return write_coordinate_xml(out, value.as_coordinate(), depth, id);
    case TYPED_VALUE::TYPE_RECTANGLE: return write_rectangle_xml(out, value.as_rectangle(), depth, id);
    case TYPED_VALUE::TYPE_PROPERTY_LIST:
        return write_property_list_xml(out, value.as_property_list(), depth, id, STRING("record"));
    case TYPED_VALUE::TYPE_TYPED_LIST: return write_typed_list_xml(out, value.as_typed_list(), depth, id);
    case TYPED_VALUE::TYPE_FOLDER: return write_folder_xml(out, value.as_folder(), depth, id);
    case TYPED_VALUE::TYPE_DATE: return write_date_xml(out, value.as_date(), depth, id);
    case TYPED_VALUE::TYPE_LARGE: {
        STRING text;
        text.format("%lld", static_cast<long long>(value.as_large()));
        return write_simple_element(out, "large", id, text, depth);
    }
    case TYPED_VALUE::TYPE_SYMBOL: {
        // A symbol in a description is a named colour's reference; the
        // reader makes a colour element with a name alone that symbol again.
        const STRING name = value.as_symbol().name();
        if (name.is_empty())
            break;
        const STRING attributes = format_xml_id_attribute(id) + attribute("name", name.xml_escaped());
        return write_element(out, "colour", attributes, STRING(), depth);
    }
    }
    // Null and data values, and the null symbol, have no element.
    out = STRING();
    return true;
}

// Appends one child element to the content, answering whether it fitted.
static bool append_child(STRING& content, const STRING& child)
{
    const bool fits = int64_t(content.get_length()) + child.get_length() <= MAXIMUM_STRING_LENGTH;
    content += child;
    return fits;
}

bool write_property_list_xml(STRING& out, const PROPERTY_VALUE_LIST& list, int32_t depth, PROPERTY_CODE id,
    const STRING& tag)
{
    const int32_t child_depth = depth == -1 ? -1 : depth + 1;
    STRING content;
    bool complete = true;
    for (int16_t i = 0; i < list.get_count(); ++i) {
        STRING child;
        complete = write_value_xml(child, list.value_at(i), child_depth, list.id_at(i)) && complete;
        complete = append_child(content, child) && complete;
    }
    out = format_xml_element(tag, format_xml_id_attribute(id), content, depth);
    return complete && element_length(tag, format_xml_id_attribute(id), content, depth) <= MAXIMUM_STRING_LENGTH;
}

bool write_typed_list_xml(STRING& out, const TYPED_LIST& list, int32_t depth, PROPERTY_CODE id)
{
    const int32_t child_depth = depth == -1 ? -1 : depth + 1;
    STRING content;
    bool complete = true;
    for (int16_t i = 0; i < list.get_count(); ++i) {
        STRING child;
        complete = write_value_xml(child, list.value_at(i), child_depth, NO_ID) && complete;
        complete = append_child(content, child) && complete;
    }
    return write_element(out, "list", format_xml_id_attribute(id), content, depth) && complete;
}
