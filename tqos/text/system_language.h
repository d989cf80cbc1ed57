#pragma once
#include "tqos/containers/container_instances.h"
#include "tqos/system/folder.h"
#include "tqos/system/stream.h"
#include "tqos/text/string.h"

#include <cstdint>

class TYPED_LIST;

// The user-interface languages: which are installed, which one is current,
// and the tables of the current one (the translation table of
// tqos/text/translation.h and the gender information the inflection reads).
//
// A language is a pair of files in the languages folder, named after the
// language ("French.ltc", "French.ltf"): the compiled language file, from
// which every translation is read, and the language text file it was
// compiled from, which only gives the display name ("LANGNAME:" line) and
// lets the loader notice a compiled file older than its text.
//
// Compiled language file: the versioned header of file_stream.h with the
// file type ".ltc", then, in the header's byte order:
//   u32     size in bytes of the text file it was compiled from
//   STRING  display name (may be empty)
//   records, each starting with a tag byte:
//     100 key          STRING: an English literal exactly as the code holds it
//     101 translation  STRING, u32 string id, and from version 4 on a check
//                      byte after every text that is not empty
//     102 end          the gender information follows and ends the file:
//                      u16 class count, per class a presence byte and, when
//                      present, u16 word count and per word three STRINGs
//                      (word, prefix form, suffix form)
// STRING is a u32 count, the UTF-16 units and, when the count is not 0, a
// 16-bit terminator.
//
// Loading is all or nothing: the file is read and checked completely before
// the tables change, so a damaged file leaves the language that was in use
// (tables and all) and says what is wrong with it.
//
// Until a language is selected the tables are empty and the current
// language is English: untranslated texts are the English literals
// themselves, and only English's grammar rules fit them.
class SYSTEM_LANGUAGE {
public:
    // [SECTION] Language ids
    static constexpr int8_t ENGLISH = 0;
    static constexpr int8_t SPANISH = 1;
    static constexpr int8_t DANISH = 2;
    static constexpr int8_t DUTCH = 3;
    static constexpr int8_t FRENCH = 4;
    static constexpr int8_t GERMAN = 5;
    static constexpr int8_t ITALIAN = 6;
    static constexpr int8_t NORWEGIAN = 7;
    static constexpr int8_t PORTUGUESE = 8;
    static constexpr int8_t SWEDISH = 9;
    static constexpr int8_t KOREAN = 10;
    static constexpr int8_t ENGLISH_US = 11;
    static constexpr int8_t CHINESE_SIMPLIFIED = 12;
    static constexpr int8_t JAPANESE = 13;
    static constexpr int8_t RUSSIAN = 14;
    static constexpr int8_t POLISH = 15;
    static constexpr int8_t CZECH = 16;
    static constexpr int8_t FAKE = 17;
    static constexpr int8_t HACKER = 18;
    static constexpr int32_t LANGUAGE_COUNT = 19;
    // language_id_from_name of a name outside the table.
    static constexpr uint8_t UNKNOWN_LANGUAGE = 255;

    // [SECTION] The compiled file's format, shared with the compiler
    static constexpr uint8_t KEY_RECORD = 100;
    static constexpr uint8_t TRANSLATION_RECORD = 101;
    static constexpr uint8_t END_RECORD = 102;
    // Files of this version and later carry check bytes.
    static constexpr uint16_t FIRST_CHECKED_VERSION = 4;
    // The version the compiler writes.
    static constexpr uint16_t COMPILED_FILE_VERSION = 4;
    // The text file's display-name line, looked for in its first lines.
    static constexpr int32_t NAME_LINES = 10;

    // The byte stored after a translation: (length mod 256) times (first
    // unit mod 256), low 8 bits, combined by exclusive or with the low byte
    // of the check value (get_language_table_check_value). It catches a text
    // cut short or shifted by a damaged count, which a plain read would
    // take as valid.
    static uint8_t check_byte(const char16_t* text, int32_t length);
    // The name of a "LANGNAME:" line: the character right after the colon
    // separates and is skipped whatever it is, then blanks; the rest of the
    // line is the name. False for a line that is no name line.
    static bool parse_name_line(const STRING& line, STRING& name);

    // One installed language. The file name is the name the folder listing
    // gave, without extension ("English"); the editor stores it as the
    // setting "Language".
    struct ENTRY {
        STRING file_name;
        STRING display_name;
        uint8_t id = UNKNOWN_LANGUAGE;
    };

    // A word of one grammatical class with the text that stands before and
    // after a value of that class; the form "<blank>" stands for nothing.
    class GENDER_INFO : public STREAMABLE {
    public:
        ~GENDER_INFO() override;
        // The three texts in their stream form: word, prefix, suffix.
        [[nodiscard]] bool write(OUTPUT_STREAM& stream) const override;
        [[nodiscard]] bool read(INPUT_STREAM& stream) override;

        STRING word;
        STRING prefix_form;
        STRING suffix_form;
    };

    // The words of one class, owned.
    class GENDER_INFO_ARRAY : public DEL_STEP_ARRAY<GENDER_INFO*, int16_t, 10> {
    public:
        ~GENDER_INFO_ARRAY() override;
        // Replaces the words with a u16 count and that many words. A count
        // above the list's limit, or a word that cannot be read, answers
        // false (the words read so far stay; the caller drops the array).
        [[nodiscard]] bool read(INPUT_STREAM& stream);
    };

    // The classes by number, owned; a class may have no array.
    class GENDER_INFO_ARRAY_LIST : public DEL_STEP_ARRAY<GENDER_INFO_ARRAY*, int16_t, 10> {
    public:
        ~GENDER_INFO_ARRAY_LIST() override;
        // Replaces the classes with a u16 count and, per class, a presence
        // byte and (when not 0) its array. False on a count above the
        // list's limit or a class that cannot be read.
        [[nodiscard]] bool read(INPUT_STREAM& stream);
    };

    // No entries, nothing found, English current, no preferred language.
    SYSTEM_LANGUAGE();
    SYSTEM_LANGUAGE(const SYSTEM_LANGUAGE&) = delete;
    SYSTEM_LANGUAGE& operator=(const SYSTEM_LANGUAGE&) = delete;
    virtual ~SYSTEM_LANGUAGE();

    // The language the user would choose, as a file name compares with it
    // ("German"); empty in the base, which prefers nothing.
    virtual void get_preferred_language_name(STRING& out) const;

    // [SECTION] Finding the languages
    //
    // Makes an entry for every language file of the languages folder whose
    // name is a language of the id table (a compiled file wins over the text
    // file of the same language) and sets the preferred language. English
    // (id 0), whose texts are the literals, is an entry without a file too;
    // without any file it is the one entry, preferred. Nothing is loaded:
    // the current language stays as it was until select_language.
    void find_languages();
    // The same in the given folder, which select_language uses from then on.
    void find_languages(const FOLDER& languages_folder);

    // Makes the language of the id current and loads its tables; an id
    // without an entry takes the preferred language instead, and without
    // one English with empty tables. Answers the id current afterwards.
    // A language whose files cannot be loaded is reported (a warning that
    // names the file and the fault) and the language in use stays, tables
    // and all. English needs no file: its texts are the literals.
    int8_t select_language(int8_t id);
    // The language named by the setting "Language" (a file name), or the
    // preferred language when the setting is missing or names no entry.
    int8_t select_language_from_setting();
    // Stores the current language's file name as the setting "Language".
    void store_language_setting() const;

    // [SECTION] Loading the tables
    //
    // The language of that name: checks the compiled file against the size
    // of the text file (when there is one) and loads it. False, with the
    // tables as they were and the fault in get_load_error, when the compiled
    // file is missing or damaged.
    [[nodiscard]] bool load_language(const FOLDER& folder, const FILE_NAME& name);
    // Loads the compiled file. An expected size of 0 takes any; another
    // must equal the text size stored in the file.
    [[nodiscard]] bool load_compiled_language(const FOLDER& folder, const FILE_NAME& name, uint32_t expected_size);
    // Why the last load failed, for the user; empty after a success.
    const STRING& get_load_error() const { return load_error; }

    // The display name: the one stored in the compiled file (when trying it
    // and it opens), else the text file's "LANGNAME:" line; the file name
    // when neither gives one.
    STRING read_language_name(const FOLDER& folder, const FILE_NAME& name, bool try_compiled) const;

    // [SECTION] Queries
    // Lower-cased, then compared exactly with the id table; 255 otherwise.
    static uint8_t language_id_from_name(const STRING& name);
    int8_t get_current_language() const { return current; }
    int8_t get_preferred_language() const { return preferred; }
    uint8_t get_found_count() const { return found_count; }
    // The file name of the entry, or the empty text for an id without one.
    STRING get_current_entry() const { return get_entry(current); }
    STRING get_entry(int32_t id) const;
    const ENTRY* find_entry(int32_t id) const;
    // The id of the entry whose file name equals the name (case ignored);
    // -1 for none.
    int8_t find_language_by_file_name(const STRING& file_name) const;
    const FOLDER& get_languages_folder() const { return languages_folder; }

    // For every id with an entry, in id order, a property list of 'id  '
    // and 'indx' (the id), 'name' (the file name) and 'text' (the display
    // name). True when the list grew.
    bool get_language_list(TYPED_LIST& out) const;
    bool list_languages(TYPED_LIST& out) const { return get_language_list(out); }

    // [SECTION] Tables
    // The forms of the first word of the class equal to `word` (both empty
    // when there is none; a class number outside the list finds nothing).
    static void find_gender_info(int16_t class_number, const STRING& word, STRING& prefix_form, STRING& suffix_form);
    // Empties the translation table and the gender information.
    static void clear_language_tables();
    // Clears the tables and forgets every entry, as after construction.
    void reset();

private:
    void store_entry(ENTRY* entry);
    // Empty tables: the texts are the literals themselves.
    int8_t use_english_literals(int8_t english_id);

    DEL_STEP_ARRAY<ENTRY*, uint8_t, 10> entries;
    uint8_t found_count = 0;
    int8_t current = ENGLISH;
    int8_t preferred = -1;
    FOLDER languages_folder;
    STRING load_error;
};

// Built once, in container_instances.cpp: the language loader and the
// language compiler both make these lists.
TQ_EXTERN_DEL_STEP_ARRAY(int16_t, 10, SYSTEM_LANGUAGE::GENDER_INFO*);
TQ_EXTERN_DEL_STEP_ARRAY(int16_t, 10, SYSTEM_LANGUAGE::GENDER_INFO_ARRAY*);

// The value whose low byte is mixed into every check byte of the compiled
// language files. The program that writes the files and the one that reads
// them must use the same value: an application that sets its own does so
// before its languages are loaded, and compiles its files with it.
inline constexpr uint16_t DEFAULT_LANGUAGE_TABLE_CHECK_VALUE = 0x005A;
void set_language_table_check_value(uint16_t value);
uint16_t get_language_table_check_value();

// The program's language system: the user's keyboard language
// (LINUX_LANGUAGE in tqos/system/system_information.h), whose preferred
// language comes from the user's locale.
SYSTEM_LANGUAGE& get_system_language();

// The gender information of the current language, by class number.
SYSTEM_LANGUAGE::GENDER_INFO_ARRAY_LIST& get_gender_info_list();
