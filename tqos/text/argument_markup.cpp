// The STRING::substitute_ operations: one pass over a translated text per
// argument, replacing every tag of that argument's key.
//
//   substitute_number / _fraction / _string / _client
//        │ build the key ("number#1") and the value
//        ▼
//   substitute_argument ── for each tag of the key:
//        parse option word and closing bracket
//        render the value by kind  (number texts, two decimals, client render)
//        take the grammar blocks   ({before}<%tag>{after})
//        merge a doubled English article
//        inflect_word, then append (inside a link section when linked)
#include "tqos/text/argument_markup.h"

#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/xml_writer.h"
#include "tqos/text/characters.h"
#include "tqos/text/inflection.h"
#include "tqos/text/number_words.h"
#include "tqos/text/string.h"
#include "tqos/text/string_client.h"
#include "tqos/text/system_language.h"
#include "tqos/text/text_builder.h"

#include <cstdio>
#include <cstring>

// [SECTION] Helpers

namespace {
// A link section: LINK_MARKER, hidden link data, LINK_TEXT_MARKER, the
// shown text, LINK_MARKER.
constexpr char16_t LINK_MARKER = 1;
constexpr char16_t LINK_TEXT_MARKER = 2;

// A tag's option word, narrowed to 8 bits. A unit beyond Latin-1 becomes
// '?' rather than its low byte, so it cannot pass for a different option.
struct OPTION_WORD {
    char text[MAXIMUM_OPTION_LENGTH + 1] = {};
    int32_t length = 0;
    bool too_long = false;

    void add(char16_t unit)
    {
        if (length == MAXIMUM_OPTION_LENGTH) {
            too_long = true;
            return;
        }
        text[length++] = unit <= 0xFF ? char(uint8_t(unit)) : '?';
        text[length] = 0;
    }
    bool is(const char* word) const { return strcmp(text, word) == 0; }
};

// The text units, read with a 0 beyond the end as the algorithm expects.
struct SOURCE_TEXT {
    const char16_t* units;
    int32_t length;

    char16_t at(int32_t i) const { return i >= 0 && i < length ? units[i] : char16_t(0); }
    int32_t find(int32_t from, char16_t unit) const
    {
        for (int32_t i = from; i < length; ++i)
            if (units[i] == unit)
                return i;
        return length;
    }
    bool has_key_at(int32_t i, std::u16string_view key) const
    {
        if (i < 0 || int64_t(i) + int64_t(key.size()) > length)
            return false;
        return memcmp(units + i, key.data(), key.size() * sizeof(char16_t)) == 0;
    }
    // "<%" or "[%" at i, followed by the key and no further digit.
    bool has_tag_at(int32_t i, std::u16string_view key) const
    {
        const char16_t bracket = at(i);
        if ((bracket != u'<' && bracket != u'[') || at(i + 1) != u'%')
            return false;
        return has_key_at(i + 2, key) && !is_digit(at(i + 2 + int32_t(key.size())));
    }
    static bool is_digit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }
};

// kind_name "#" n, as "%hs#%d" would write it.
void build_key(TEXT_BUILDER& key, const char* kind_name, int16_t n)
{
    key.append_bytes(kind_name, int32_t(strlen(kind_name)));
    key.append_unit(u'#');
    char digits[DECIMAL_TEXT_SIZE];
    key.append_bytes(digits, format_decimal(n, digits));
}

std::u16string_view view_of(const TEXT_BUILDER& key)
{
    return { key.get_units(), size_t(key.get_length()) };
}
}

// Nothing to do unless a tag of the key is there, or a brace block (which
// the pass removes when it stands before ordinary text).
static bool needs_pass(const SOURCE_TEXT& text, std::u16string_view key)
{
    for (int32_t i = 0; i < text.length; ++i) {
        const char16_t unit = text.units[i];
        if (unit == u'{' || (unit == u'%' && text.has_tag_at(i - 1, key)))
            return true;
    }
    return false;
}

// Where the pass may have something to do; everything else is copied in
// runs.
static bool is_markup_unit(char16_t unit)
{
    return unit == u'<' || unit == u'[' || unit == u'{' || unit == LINK_MARKER;
}

static void render_number(STRING& out, int32_t value, const OPTION_WORD& option)
{
    if (option.is("nth")) {
        out.assign_ordinal(value);
    } else if (option.is("text")) {
        out.assign_number_words(uint32_t(value), NUMBER_WORD_CASE::LOWER);
    } else if (option.is("Text")) {
        out.assign_number_words(uint32_t(value), NUMBER_WORD_CASE::CAPITALISED);
    } else if (option.is("time")) {
        out.assign_time_of_day(int16_t(value));
    } else if (option.is("02")) {
        char digits[16];
        const int written = snprintf(digits, sizeof digits, "%02d", int(value));
        out.assign_c_string(digits, written);
    } else {
        out.assign_number_text(value);
    }
}

// The parts of a fraction's option word, the "..." of a printf "%...lf":
// flags, then a width, then '.' and a precision.
namespace {
struct FRACTION_FORMAT {
    static constexpr int32_t MAXIMUM_WIDTH = 99;
    static constexpr int32_t MAXIMUM_PRECISION = 99;

    bool left_aligned = false;
    bool plus_sign = false;
    bool blank_sign = false;
    bool zero_padded = false;
    bool alternate = false;
    int32_t width = 0;
    int32_t precision = 6;
};
}

// Reads decimal digits at `at` into `value`, refusing a value above
// `maximum` (however many digits there are). Answers false when refused.
static bool read_bounded_number(const char*& at, int32_t maximum, int32_t& value)
{
    value = 0;
    for (; *at >= '0' && *at <= '9'; ++at) {
        value = value * 10 + (*at - '0');
        if (value > maximum)
            return false;
    }
    return true;
}

// Whether the option is flags, an optional width and an optional '.' with
// an optional precision, and nothing else, both numbers within bounds.
static bool parse_fraction_format(const char* option, FRACTION_FORMAT& format)
{
    const char* at = option;
    for (;; ++at) {
        if (*at == '-')
            format.left_aligned = true;
        else if (*at == '+')
            format.plus_sign = true;
        else if (*at == ' ')
            format.blank_sign = true;
        else if (*at == '0')
            format.zero_padded = true;
        else if (*at == '#')
            format.alternate = true;
        else
            break;
    }
    if (!read_bounded_number(at, FRACTION_FORMAT::MAXIMUM_WIDTH, format.width))
        return false;
    if (*at == '.') {
        ++at;
        // A '.' without digits is precision 0, as in printf.
        if (!read_bounded_number(at, FRACTION_FORMAT::MAXIMUM_PRECISION, format.precision))
            return false;
    }
    return *at == 0;
}

// With an option word the value is shown as printf's "%" option "lf" would
// show it (".1" one decimal, "08.3" zero-padded); without one, two
// decimals. The option comes from a language file, so it never reaches
// printf as text: it is read into its parts, and the format is built from
// those. Anything else shows "error".
static void render_fraction(STRING& out, double value, const OPTION_WORD& option)
{
    if (option.length == 0) {
        out.assign_two_decimals(value);
        return;
    }
    FRACTION_FORMAT parts;
    if (!parse_fraction_format(option.text, parts)) {
        out = "error";
        return;
    }
    char format[16];
    int32_t length = 0;
    format[length++] = '%';
    if (parts.left_aligned)
        format[length++] = '-';
    if (parts.plus_sign)
        format[length++] = '+';
    if (parts.blank_sign)
        format[length++] = ' ';
    if (parts.zero_padded)
        format[length++] = '0';
    if (parts.alternate)
        format[length++] = '#';
    memcpy(format + length, "*.*f", 5);
    // The longest text: a sign, 309 digits, the point and the largest
    // precision, or the largest width.
    char digits[512];
    const int written = snprintf(digits, sizeof digits, format, int(parts.width), int(parts.precision), value);
    if (written < 0) {
        out = "error";
        return;
    }
    out.assign_c_string(digits, written < int(sizeof digits) ? written : int(sizeof digits) - 1);
}

// Answers the grammatical info that goes with the rendered value.
static int16_t render_value(STRING& out, ARGUMENT_KIND kind, const ARGUMENT_VALUE& value,
    const OPTION_WORD& option, const char* option_override, int16_t grammatical_info)
{
    const bool reads_option = kind == ARGUMENT_KIND::NUMBER || kind == ARGUMENT_KIND::FRACTION
        || (kind == ARGUMENT_KIND::CLIENT && !option_override);
    if (reads_option && option.too_long) {
        out = "error";
        return 0;
    }
    switch (kind) {
    case ARGUMENT_KIND::NUMBER:
        render_number(out, value.number, option);
        return 0;
    case ARGUMENT_KIND::FRACTION:
        render_fraction(out, value.fraction, option);
        return 0;
    case ARGUMENT_KIND::STRING:
        if (value.text)
            out = *value.text;
        return grammatical_info;
    case ARGUMENT_KIND::C_STRING:
        out = value.c_string;
        return 0;
    case ARGUMENT_KIND::CLIENT:
        if (!value.client)
            return 0;
        return value.client->render(out, option_override ? option_override : option.text);
    }
    out = "error";
    return 0;
}

// "... the <%club#1>" filled with "The Strongest" shows the article once.
static void merge_english_article(const TEXT_BUILDER& out, STRING& value)
{
    const int8_t language = get_system_language().get_current_language();
    if (language != SYSTEM_LANGUAGE::ENGLISH && language != SYSTEM_LANGUAGE::ENGLISH_US)
        return;
    if (out.get_length() < 5 || value.get_length() < 5)
        return;
    static constexpr char16_t ARTICLE[4] = { u'T', u'H', u'E', u' ' };
    const char16_t* tail = out.get_units() + out.get_length() - 4;
    for (int32_t i = 0; i < 4; ++i) {
        if (to_upper_char(tail[i]) != ARTICLE[i] || to_upper_char(value.char_at(i)) != ARTICLE[i])
            return;
    }
    value.remove_range(0, 3);
}

// Unit 1, the links as one "record" element on one line, unit 2, the
// shown text, unit 1.
static void append_link_section(TEXT_BUILDER& out, const PROPERTY_VALUE_LIST& links, const STRING& shown)
{
    STRING xml;
    // A list too long for one text is cut; the shown text is what matters.
    (void)write_property_list_xml(xml, links, -1, four_char_code("NULL"), STRING("record"));
    out.append_unit(LINK_MARKER);
    out.append(xml.get_chars(), xml.get_length());
    out.append_unit(LINK_TEXT_MARKER);
    out.append(shown.get_chars(), shown.get_length());
    out.append_unit(LINK_MARKER);
}

// [SECTION] The pass

// The text is copied first: rendering a value makes new texts, which may
// move this text's characters to another heap.
STRING& STRING::substitute_argument(ARGUMENT_KIND kind, const ARGUMENT_VALUE& value, std::u16string_view key,
    const PROPERTY_VALUE_LIST* links, int16_t grammatical_info, const char* option_override)
{
    if (key.empty() || !needs_pass({ get_chars(), get_length() }, key))
        return *this;
    TEXT_BUILDER copy;
    copy.append(get_chars(), get_length());
    const SOURCE_TEXT text { copy.get_units(), copy.get_length() };
    const int32_t length = text.length;
    const bool linked = links && !links->is_empty();

    TEXT_BUILDER out;
    out.reserve(length + 32);
    int32_t i = 0;
    while (i < length) {
        const int32_t start = i;
        char16_t c = text.units[i];
        if (!is_markup_unit(c)) {
            int32_t run_end = i + 1;
            while (run_end < length && !is_markup_unit(text.units[run_end]))
                ++run_end;
            out.append(text.units + i, run_end - i);
            i = run_end;
            continue;
        }
        if (c == LINK_MARKER) {
            // The hidden data of an earlier argument's link is no markup,
            // whatever brackets or braces its values hold.
            const int32_t data_end = text.find(i + 1, LINK_TEXT_MARKER);
            if (data_end < text.find(i + 1, LINK_MARKER)) {
                out.append(text.units + i, data_end - i + 1);
                i = data_end + 1;
                continue;
            }
        }
        int32_t before_from = 0;
        int32_t before_to = 0;
        if (c == u'{') {
            // A brace right after a tag is that tag's after-block: ordinary
            // text for every other key.
            const char16_t previous = text.at(i - 1);
            const int32_t close = text.find(i + 1, u'}');
            if (previous == u'>' || previous == u']' || close == length) {
                out.append_unit(c);
                ++i;
                continue;
            }
            before_from = i + 1;
            before_to = close;
            i = close + 1;
            if (i >= length)
                break; // a block that ends the text belongs to nothing
            c = text.units[i];
        }
        if ((c != u'<' && c != u'[') || text.at(i + 1) != u'%') {
            // A block before ordinary text is dropped.
            out.append_unit(c);
            ++i;
            continue;
        }
        if (!text.has_tag_at(i, key)) {
            // Another key's tag keeps its block for that key's call.
            out.append(text.units + start, i - start + 1);
            ++i;
            continue;
        }

        const char16_t closing = c == u'<' ? u'>' : u']';
        OPTION_WORD option;
        int32_t word_end = i + 2 + int32_t(key.size());
        const char16_t separator = text.at(word_end);
        if (word_end < length && separator != u' ' && separator != closing) {
            ++word_end;
            while (word_end < length && text.units[word_end] != u' ' && text.units[word_end] != closing)
                option.add(text.units[word_end++]);
        }
        int32_t k = text.find(word_end, closing);

        STRING shown;
        const int16_t info = render_value(shown, kind, value, option, option_override, grammatical_info);
        STRING after;
        if (text.at(k + 1) == u'{') {
            const int32_t close = text.find(k + 2, u'}');
            if (close < length) {
                after.assign(text.units + k + 2, close - k - 2);
                k = close;
            }
        }
        merge_english_article(out, shown);
        const STRING before(text.units + before_from, before_to - before_from);
        const STRING replacement = inflect_word(before, shown, after, info);
        // An empty value between two blanks leaves one blank.
        if (replacement.is_empty() && out.last_unit() == u' ' && k + 1 < length && text.units[k + 1] == u' ')
            ++k;
        if (linked)
            append_link_section(out, *links, replacement);
        else
            out.append(replacement.get_chars(), replacement.get_length());
        i = k + 1;
    }
    assign(out.get_units(), out.get_length());
    return *this;
}

// [SECTION] The operations by kind

STRING& STRING::substitute_number(int16_t n, int32_t value, const PROPERTY_VALUE_LIST* links)
{
    TEXT_BUILDER key;
    build_key(key, "number", n);
    ARGUMENT_VALUE argument;
    argument.number = value;
    return substitute_argument(ARGUMENT_KIND::NUMBER, argument, view_of(key), links, 0, nullptr);
}

STRING& STRING::substitute_fraction(int16_t n, double value, const PROPERTY_VALUE_LIST* links)
{
    TEXT_BUILDER key;
    build_key(key, "fraction", n);
    ARGUMENT_VALUE argument;
    argument.fraction = value;
    return substitute_argument(ARGUMENT_KIND::FRACTION, argument, view_of(key), links, 0, nullptr);
}

STRING& STRING::substitute_string(
    int16_t n, const STRING& value, const PROPERTY_VALUE_LIST* links, const char* kind_name, int16_t grammatical_info)
{
    TEXT_BUILDER key;
    build_key(key, kind_name ? kind_name : "string", n);
    // The value may be this very text, which the pass replaces.
    const STRING held(value);
    ARGUMENT_VALUE argument;
    argument.text = &held;
    return substitute_argument(ARGUMENT_KIND::STRING, argument, view_of(key), links, grammatical_info, nullptr);
}

STRING& STRING::substitute_client(
    int16_t n, const STRING_CLIENT* client, uint8_t link_kind, const char* kind_name, const char* option_override)
{
    if (!client)
        return *this;
    PROPERTY_VALUE_LIST links;
    const bool has_links = link_kind != NO_LINK_KIND && client->get_link_properties(links, link_kind);
    return substitute_client_with_links(n, client, has_links ? &links : nullptr, kind_name, option_override);
}

STRING& STRING::substitute_client_with_links(int16_t n, const STRING_CLIENT* client,
    const PROPERTY_VALUE_LIST* links, const char* kind_name, const char* option_override)
{
    if (!client)
        return *this;
    TEXT_BUILDER key;
    const char* kind = kind_name ? kind_name : client->get_kind_name();
    build_key(key, kind ? kind : "", n);
    ARGUMENT_VALUE argument;
    argument.client = client;
    return substitute_argument(ARGUMENT_KIND::CLIENT, argument, view_of(key), links, 0, option_override);
}
