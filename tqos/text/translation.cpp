// STRING::assign_translated and STRING::translate: the lookup of English
// literals in the active language's table, and the removal of translator
// comments from the result.
#include "tqos/text/translation.h"

#include "tqos/text/common_string_heap.h"
#include "tqos/text/string.h"
#include "tqos/text/text_builder.h"

COMMON_STRING_DICTIONARY<char16_t>& get_translation_table()
{
    return *get_string_family<char16_t>().get_dictionary();
}

// Only the space counts as a blank around a literal: a literal that ends in
// a tab or a line break is looked up without it, and it is not put back.
static bool is_cut_at_end(char16_t unit)
{
    return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r';
}

static int32_t c_string_length(const char* text)
{
    if (!text)
        return 0;
    int32_t n = 0;
    while (text[n] && n < MAXIMUM_STRING_LENGTH)
        ++n;
    return n;
}

static void insert_blanks(STRING& text, int32_t index, int32_t count)
{
    static constexpr char16_t BLANKS[32] = { u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ',
        u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ',
        u' ', u' ', u' ' };
    while (count > 0) {
        const int32_t n = count < 32 ? count : 32;
        text.insert(index, BLANKS, n);
        index += n;
        count -= n;
    }
}

// A literal that ends in a blank is looked up without its blanks (a key
// never ends in one: "Capacity: " is the key "Capacity:"), and they are put
// back around the translation.
STRING& STRING::assign_translated(const char* literal, int32_t variant)
{
    const int32_t length = c_string_length(literal);
    if (length == 0) {
        clear();
        return *this;
    }
    if (literal[length - 1] == ' ') {
        assign_c_string(literal, length);
        return translate(variant);
    }
    int32_t blanks = 0;
    while (literal[blanks] == ' ')
        ++blanks;
    adopt_record(get_translation_table().translate_c_string(literal + blanks, length - blanks, uint32_t(variant)));
    strip_comments();
    insert_blanks(*this, 0, blanks);
    return *this;
}

STRING& STRING::translate(int32_t variant)
{
    const int32_t length = get_length();
    int32_t leading = 0;
    while (leading < length && char_at(leading) == u' ')
        ++leading;
    if (leading == length)
        return *this;
    int32_t trailing = 0;
    while (char_at(length - 1 - trailing) == u' ')
        ++trailing;
    int32_t end = length;
    while (end > leading && is_cut_at_end(char_at(end - 1)))
        --end;

    // The lookup copies what it needs before this text lets its record go.
    adopt_record(get_translation_table().translate(get_chars() + leading, end - leading, uint32_t(variant)));
    strip_comments();
    insert_blanks(*this, 0, leading);
    insert_blanks(*this, get_length(), trailing);
    return *this;
}

// One scan, left to right. A text without brackets (most translations) is
// left alone, so a shared translation stays shared.
STRING& STRING::strip_comments()
{
    const int32_t length = get_length();
    const char16_t* text = get_chars();
    int32_t start = 0;
    while (start < length && text[start] != u'<' && text[start] != u'[')
        ++start;
    if (start == length)
        return *this;

    TEXT_BUILDER result;
    result.reserve(length);
    result.append(text, start);
    int32_t i = start;
    while (i < length) {
        const char16_t bracket = text[i];
        if (bracket != u'<' && bracket != u'[') {
            result.append_unit(bracket);
            ++i;
            continue;
        }
        const char16_t after = i + 1 < length ? text[i + 1] : char16_t(0);
        if (after == bracket || after == u'%') {
            // A doubled bracket is the bracket itself, and what follows the
            // pair is ordinary text; "%" opens an argument tag, which stays.
            result.append_unit(bracket);
            i += after == bracket ? 2 : 1;
            continue;
        }
        const char16_t closing = bracket == u'<' ? u'>' : u']';
        int32_t close = i + 1;
        while (close < length && text[close] != closing)
            ++close;
        if (close == length) {
            // Unclosed: the bracket and everything after it stay.
            result.append(text + i, length - i);
            break;
        }
        i = close + 1;
    }
    if (result.get_length() != length)
        assign(result.get_units(), result.get_length());
    return *this;
}
