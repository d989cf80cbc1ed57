/*
 * Turns a language's .ltf text file into its .ltc compiled form in one pass over the lines.
 * Translation records are serialized into memory as their lines are read, while the display name
 * and gender words are collected on the side, because the output puts the name before the records
 * and the gender table after them. The output stream is opened only once the entire text has been
 * accepted, so a bad line leaves the compiled file untouched. The first step that fails fills the
 * caller's error string, and its false return ends the run.
 */
#include "tqos/text/language_compiler.h"

#include "tqos/properties/symbol.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/folder.h"
#include "tqos/system/message.h"
#include "tqos/text/characters.h"
#include "tqos/text/string.h"
#include "tqos/text/system_language.h"

namespace {
constexpr char16_t GENDER_LINE_START[] = u"GENDER:";
constexpr int32_t GENDER_LINE_START_LENGTH = 7;
// Classes are indexed by a 16-bit signed number.
constexpr int32_t LARGEST_CLASS = 32766;

// One field of a line with its escapes replaced. False at a backslash that
// starts no escape.
bool unescape(const STRING& line, int32_t from, int32_t to, STRING& out)
{
    out.clear();
    for (int32_t i = from; i < to; ++i) {
        const char16_t unit = line.char_at(i);
        if (unit != u'\\') {
            out.append_char(unit);
            continue;
        }
        // The bound is the end of the field, not of the line, so a backslash just before a tab
        // fails instead of swallowing the separator.
        if (++i >= to)
            return false;
        switch (line.char_at(i)) {
        case u't': out.append_char(u'\t'); continue;
        case u'n': out.append_char(u'\n'); continue;
        case u'r': out.append_char(u'\r'); continue;
        case u'\\': out.append_char(u'\\'); continue;
        case u'u': break;
        default: return false;
        }
        if (i + 4 >= to)
            return false;
        int32_t value = 0;
        for (int32_t digit = 1; digit <= 4; ++digit) {
            const int32_t digit_value = hex_digit_value(line.char_at(i + digit));
            if (digit_value < 0)
                return false;
            value = value * 16 + digit_value;
        }
        out.append_char(char16_t(value));
        // This stops on the last digit; the loop's own increment then steps past it.
        i += 4;
    }
    return true;
}

// Good for one compile: the counters and records grow from line to line and are not reset. The
// name and the error string are held by reference and must outlive the object.
class LANGUAGE_COMPILER {
public:
    LANGUAGE_COMPILER(const FOLDER& folder, const FILE_NAME& name, STRING& error)
        : folder(folder), name(name), error(error)
    {
    }

    bool compile();

private:
    bool read_text_file();
    bool take_line(const STRING& line);
    bool take_gender_line(const STRING& line);
    bool take_translation_line(const STRING& line);
    bool write_compiled_file();
    bool write_genders(OUTPUT_STREAM& out) const;
    bool fail(const char* literal);

    FOLDER folder;
    const FILE_NAME& name;
    STRING& error;
    int32_t line_number = 0;
    uint32_t text_size = 0;
    // Runs on across all literals in file order, so a translation inserted in the text shifts the
    // numbers of those after it.
    uint32_t next_string_id = 1;
    STRING display_name;
    // The key and translation records, in file order.
    MESSAGE records;
    // Indexed by class number; a class without a GENDER line below the highest one used is a null
    // slot.
    SYSTEM_LANGUAGE::GENDER_INFO_ARRAY_LIST genders;
};

bool LANGUAGE_COMPILER::fail(const char* literal)
{
    STRING file = name;
    file += ".ltf";
    error.assign_translated(literal).substitute_string(1, file).substitute_number(1, line_number);
    return false;
}

bool LANGUAGE_COMPILER::compile()
{
    error.clear();
    return read_text_file() && write_compiled_file();
}

bool LANGUAGE_COMPILER::read_text_file()
{
    FILE_STREAM text;
    if (!text.open(folder, name, SYMBOL(".ltf"), FILE_MODE::TEXT_READ, 0))
        return fail("The language text file <%string#1> cannot be read.");
    const int64_t size = text.get_size();
    text_size = size > 0 && size <= int64_t(UINT32_MAX) ? uint32_t(size) : 0;
    STRING line;
    for (;;) {
        if (!succeeded(text.read_line(line)))
            return fail("The language text file <%string#1> cannot be read after line <%number#1>.");
        ++line_number;
        if (!take_line(line))
            return false;
        if (text.at_end())
            return true;
    }
}

bool LANGUAGE_COMPILER::take_line(const STRING& line)
{
    if (line.is_empty() || line.char_at(0) == u'#')
        return true;
    STRING parsed_name;
    if (SYSTEM_LANGUAGE::parse_name_line(line, parsed_name)) {
        // The program reads the name from the first lines only.
        if (line_number > SYSTEM_LANGUAGE::NAME_LINES)
            return fail("<%string#1>, line <%number#1>: the LANGNAME line must be one of the first 10 lines.");
        display_name = parsed_name;
        return true;
    }
    bool is_gender_line = line.get_length() >= GENDER_LINE_START_LENGTH;
    for (int32_t i = 0; is_gender_line && i < GENDER_LINE_START_LENGTH; ++i)
        is_gender_line = line.char_at(i) == GENDER_LINE_START[i];
    if (is_gender_line)
        return take_gender_line(line);
    return take_translation_line(line);
}

// "GENDER:", blanks, the class number, then word, prefix and suffix forms
// separated by tabs.
bool LANGUAGE_COMPILER::take_gender_line(const STRING& line)
{
    int32_t i = GENDER_LINE_START_LENGTH;
    while (line.char_at(i) == u' ')
        ++i;
    int32_t class_number = 0;
    const int32_t digits_start = i;
    // Stopping once the limit is passed keeps the number from overflowing: it can reach 327669 at
    // most. The limit itself leaves room for the array's count, one more than the highest index,
    // in 16 signed bits.
    while (line.char_at(i) >= u'0' && line.char_at(i) <= u'9' && class_number <= LARGEST_CLASS)
        class_number = class_number * 10 + (line.char_at(i++) - u'0');
    if (i == digits_start || class_number > LARGEST_CLASS || line.char_at(i) != u'\t')
        return fail("<%string#1>, line <%number#1>: a GENDER line starts with a class number from 0 to 32766 and a "
                    "tab.");

    STRING fields[3];
    int32_t field_start = i + 1;
    for (int32_t field = 0; field < 3; ++field) {
        const int32_t tab = line.find_char(field_start, u'\t');
        const bool last = field == 2;
        // find_char gives the line's length when there is no tab. The first two fields must
        // therefore end at a tab and the third at the end of the line; both a missing and a
        // surplus field fail here. Empty fields are accepted.
        if (last != (tab == line.get_length()))
            return fail("<%string#1>, line <%number#1>: a GENDER line holds a class, a word, a prefix form and a "
                        "suffix form, separated by tabs.");
        if (!unescape(line, field_start, tab, fields[field]))
            return fail("<%string#1>, line <%number#1>: a backslash that starts no escape.");
        field_start = tab + 1;
    }

    // Allocated only after all three fields have parsed, so the early returns have nothing to
    // release.
    auto* info = new SYSTEM_LANGUAGE::GENDER_INFO;
    info->word = fields[0];
    info->prefix_form = fields[1];
    info->suffix_form = fields[2];
    const auto index = int16_t(class_number);
    // The first line of a class creates its array; later lines with the same number append to it
    // in file order.
    if (index >= genders.get_count() || !genders.get(index))
        genders.set(new SYSTEM_LANGUAGE::GENDER_INFO_ARRAY, index);
    genders.get(index)->add(info);
    return true;
}

// The literal and its translations, separated by tabs.
bool LANGUAGE_COMPILER::take_translation_line(const STRING& line)
{
    const int32_t first_tab = line.find_char(0, u'\t');
    if (first_tab == 0 || first_tab == line.get_length())
        return fail("<%string#1>, line <%number#1>: a literal needs a tab and at least one translation after it.");
    STRING key;
    if (!unescape(line, 0, first_tab, key))
        return fail("<%string#1>, line <%number#1>: a backslash that starts no escape.");
    records.write_byte(SYSTEM_LANGUAGE::KEY_RECORD);
    if (!key.write(records))
        return fail("The language text file <%string#1> is too large.");

    STRING translation;
    // The "<=" lets a trailing tab count as an empty last translation. In "Goal", tab, "Tor", tab,
    // the length is 9: fields start at 5 and 9, and the next start, 10, ends the loop.
    for (int32_t field_start = first_tab + 1; field_start <= line.get_length();) {
        const int32_t tab = line.find_char(field_start, u'\t');
        if (!unescape(line, field_start, tab, translation))
            return fail("<%string#1>, line <%number#1>: a backslash that starts no escape.");
        // An empty translation still gets a record and uses up a number, but has no check byte, so
        // a reader must look at the text's length before expecting one.
        bool written = records.write_byte(SYSTEM_LANGUAGE::TRANSLATION_RECORD) && translation.write(records)
            && records.write_unsigned_long(next_string_id++);
        if (written && !translation.is_empty())
            written = records.write_byte(SYSTEM_LANGUAGE::check_byte(translation.get_chars(), translation.get_length()));
        if (!written)
            return fail("The language text file <%string#1> is too large.");
        field_start = tab + 1;
    }
    return true;
}

bool LANGUAGE_COMPILER::write_genders(OUTPUT_STREAM& out) const
{
    // This is the highest class plus one, not the number of classes in use. With only classes 0
    // and 2 it is 3, and the presence bytes are 1, 0, 1, each 1 followed by its word count and
    // words.
    if (!out.write_unsigned_short(uint16_t(genders.get_count())))
        return false;
    for (int16_t index = 0; index < genders.get_count(); ++index) {
        const SYSTEM_LANGUAGE::GENDER_INFO_ARRAY* words = genders.get(index);
        if (!out.write_byte(words ? 1 : 0))
            return false;
        if (!words)
            continue;
        if (!out.write_unsigned_short(uint16_t(words->get_count())))
            return false;
        for (int16_t i = 0; i < words->get_count(); ++i) {
            if (!words->get(i)->write(out))
                return false;
        }
    }
    return true;
}

bool LANGUAGE_COMPILER::write_compiled_file()
{
    REPLACING_FILE_OUTPUT_STREAM out(
        folder, name, SYMBOL(".ltc"), FILE_MODE::WRITE, SYSTEM_LANGUAGE::COMPILED_FILE_VERSION);
    // The order is the file's layout. No record count is written, so the end mark is what
    // separates the records from the genders. The commit stands last so that any failed write
    // skips it.
    const bool written = out.is_open() && out.write_unsigned_long(text_size) && display_name.write(out)
        && out.write(records.get_bytes(), int32_t(records.length())) && out.write_byte(SYSTEM_LANGUAGE::END_RECORD)
        && write_genders(out) && out.commit();
    if (written)
        return true;
    // Built here and not through fail(), which would name the .ltf file.
    STRING file = name;
    file += ".ltc";
    error.assign_translated("The compiled language file <%string#1> cannot be written; the old one stays.")
        .substitute_string(1, file);
    return false;
}
}

bool compile_language(const FOLDER& folder, const FILE_NAME& name, STRING& error)
{
    return LANGUAGE_COMPILER(folder, name, error).compile();
}
