/*
 * Tests the language system from files on disk to translated texts. The tests write ".ltc" and
 * ".ltf" files into a scratch folder, find, load, select or compile them, and then ask for
 * translations and gender forms. Those answers come from tables shared by the program, not from
 * the SYSTEM_LANGUAGE object, so the fixture clears the tables around each test. load_language
 * takes a folder and a name directly, while select_language works on the entries that an earlier
 * find_languages has made. Expected bytes are spelled out by FILE_BYTES, so the reader and the
 * compiler are checked against the format and not only against each other.
 */
#include "tqos/text/system_language.h"

#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/error_report.h"
#include "tqos/system/settings.h"
#include "tqos/system/system_information.h"
#include "tqos/tests/file_test_support.h"
#include "tqos/tests/test_support.h"
#include "tqos/text/common_string_heap.h"
#include "tqos/text/language_compiler.h"
#include "tqos/text/number_words.h"
#include "tqos/text/translation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Returns a copy, which stays valid when the STRING was a temporary, and which the test macros can
// compare with a u"" literal.
std::u16string text_of(const STRING& text)
{
    return std::u16string(text.view());
}

// Failure messages go to a narrow stream, so the text is turned into UTF-8 for them.
std::string shown(const STRING& text)
{
    return utf16_to_utf8(text.view());
}

// Looks the literal up in the shared tables, whichever SYSTEM_LANGUAGE filled them. A literal
// without a translation comes back unchanged, which is how the tests recognise a missing key.
// variant picks among the translations of one key, counted from 0.
std::u16string translated(const char* literal, int32_t variant = 0)
{
    return text_of(STRING().assign_translated(literal, variant));
}

// A file that cannot be opened gives empty bytes and no error, so a missing file shows up as a
// failed comparison in the caller.
BYTES read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return BYTES(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// size must lie between 0 and the number of bytes; it is not checked.
BYTES truncated_copy(const BYTES& bytes, int32_t size)
{
    return BYTES(bytes.begin(), bytes.begin() + size);
}

// The bytes of a file, written field by field from the format's tables: a
// reader and a writer that shared a mistake could not both pass these.
// Little-endian unless built for a file in the other byte order.
class FILE_BYTES {
public:
    explicit FILE_BYTES(bool big_endian = false) : big_endian(big_endian) { }

    // Each writer returns the object, so that one record can be written as one chain of calls.
    FILE_BYTES& u8(uint8_t value)
    {
        bytes.push_back(value);
        return *this;
    }
    FILE_BYTES& u16(uint16_t value)
    {
        if (big_endian)
            return u8(uint8_t(value >> 8)).u8(uint8_t(value));
        return u8(uint8_t(value)).u8(uint8_t(value >> 8));
    }
    // The halves are swapped here and the bytes within them by u16. Both are needed: 0x2E6C7463
    // becomes 2E 6C 74 63 in big-endian order and 63 74 6C 2E in little-endian order.
    FILE_BYTES& u32(uint32_t value)
    {
        if (big_endian)
            return u16(uint16_t(value >> 16)).u16(uint16_t(value));
        return u16(uint16_t(value)).u16(uint16_t(value >> 16));
    }
    // The stream form of a STRING: count, units, and a 0 unit unless empty.
    FILE_BYTES& text(std::u16string_view units)
    {
        // The count leaves out the closing 0 unit. "Stade" takes 4 + 5 * 2 + 2 = 16 bytes, an
        // empty text just the 4 of its count.
        u32(uint32_t(units.size()));
        for (char16_t unit : units)
            u16(unit);
        if (!units.empty())
            u16(0);
        return *this;
    }
    // The versioned header of a ".ltc" file: format 2, byte order (1 for
    // little-endian values, 0 for swapped ones), the file type ".ltc" as a
    // code (0x2E6C7463) in the file's order, the version, flags 0.
    FILE_BYTES& header(uint16_t version)
    {
        // These two are single bytes, so a reader can take them before it knows the byte order.
        // With the 4 of the type, 2 of the version and 1 of the flags the header is 9 bytes long,
        // which is why later messages speak of byte 9.
        u8(2).u8(big_endian ? 0 : 1);
        u32(0x2E6C7463);
        return u16(version).u8(0);
    }
    // Called between two records, this is also the offset at which the next one will start.
    int32_t size() const { return int32_t(bytes.size()); }

    BYTES bytes;
    bool big_endian;
};

// A language file whose places tests break on purpose.
struct FRENCH_FILE {
    FILE_BYTES file;
    // Offsets noted while the file is written. In version 4 the text size is at 9, the name at 13,
    // the first key at 35, its translation at 56, the check byte at 77, the second key at 78, the
    // end record at 121 and the gender count at 122. The damage tests expect some of these numbers
    // in their messages, so a change to the texts below moves them.
    int32_t text_size_at, name_at, first_key_at, first_translation_at, check_byte_at, second_key_at, end_at,
        genders_at;

    explicit FRENCH_FILE(bool big_endian = false, uint16_t version = 4) : file(big_endian)
    {
        file.header(version);
        text_size_at = file.size();
        file.u32(0); // no text file to compare with
        name_at = file.size();
        file.text(u"Fran\u00E7ais");
        first_key_at = file.size();
        file.u8(100).text(u"Stadium");
        first_translation_at = file.size();
        // Record kind 101 is a translation of the key before it: the text, then its string id,
        // here 7.
        file.u8(101).text(u"Stade").u32(7);
        check_byte_at = file.size();
        // The check byte is the number of units times the first unit, cut to 8 bits and combined
        // with 0x5A by exclusive or. Version 3 has none, so check_byte_at then equals
        // second_key_at.
        if (version >= 4)
            file.u8(0xC5); // 5 * 'S' (0x53) = 0x19F, low byte 0x9F, ^ 0x5A
        second_key_at = file.size();
        file.u8(100).text(u"Player");
        file.u8(101).text(u"Joueur").u32(8);
        if (version >= 4)
            file.u8(0xE6); // 6 * 'J' (0x4A) = 0x1BC, low byte 0xBC, ^ 0x5A
        end_at = file.size();
        file.u8(102);
        genders_at = file.size();
        // Classes are numbered by their place, starting at 0. Each opens with a byte that says
        // whether it is present; a present one goes on with its number of words, and each word has
        // three texts: the word, its prefix form and its suffix form.
        file.u16(2); // two classes
        file.u8(0); // class 0: none
        file.u8(1).u16(1).text(u"de").text(u"du ").text(u"<blank>"); // class 1: one word
    }
};

// A language file with one translation and no gender information.
BYTES one_translation_file(std::u16string_view key, std::u16string_view translation, uint32_t text_size = 0)
{
    FILE_BYTES file;
    // A text size of 0 means that no ".ltf" file is compared on loading. A test of that comparison
    // passes the real size instead.
    file.header(4).u32(text_size).text(u"");
    file.u8(100).text(key);
    file.u8(101).text(translation).u32(1);
    // An empty translation has no first unit to compute from and is stored without a check byte;
    // writing one would shift the records behind it.
    if (!translation.empty())
        file.u8(SYSTEM_LANGUAGE::check_byte(translation.data(), int32_t(translation.size())));
    file.u8(102).u16(0);
    return file.bytes;
}

// A language system that prefers the language it is told to.
class TEST_LANGUAGE : public SYSTEM_LANGUAGE {
public:
    explicit TEST_LANGUAGE(const char16_t* preferred_name = u"") : preferred_name(preferred_name) { }
    // Replaces the user's own language, so that the preference does not depend on the machine the
    // tests run on.
    void get_preferred_language_name(STRING& out) const override { out = preferred_name; }

    STRING preferred_name;
};

// The tables are the program's own: every test starts and ends with them
// empty.
class SYSTEM_LANGUAGE_FILES : public ::testing::Test {
protected:
    SYSTEM_LANGUAGE_FILES() { SYSTEM_LANGUAGE::clear_language_tables(); }
    ~SYSTEM_LANGUAGE_FILES() override
    {
        SYSTEM_LANGUAGE::clear_language_tables();
        // The setting outlives the test object just as the tables do. Left behind, it would steer
        // a later test that selects by setting.
        remove_setting(SYMBOL("Language"));
    }

    FOLDER folder() const { return scratch.folder(); }
    void load_german(SYSTEM_LANGUAGE& language)
    {
        scratch.write("German.ltc", one_translation_file(u"Stadium", u"Stadion"));
        // ASSERT_TRUE leaves only this helper when it fails, not the test that called it. It also
        // requires a function that returns void.
        ASSERT_TRUE(language.load_language(folder(), FILE_NAME("German"))) << shown(language.get_load_error());
        SYSTEM_LANGUAGE::GENDER_INFO_ARRAY_LIST& genders = get_gender_info_list();
        auto* words = new SYSTEM_LANGUAGE::GENDER_INFO_ARRAY;
        auto* info = new SYSTEM_LANGUAGE::GENDER_INFO;
        info->word = "der";
        info->prefix_form = "dem ";
        words->add(info);
        // The file just loaded has no gender classes, so the one added by hand becomes class 0,
        // with the form "dem " for "der". The tests use it to see whether gender information
        // survives a failed load.
        genders.add(words);
    }

    SCRATCH_FOLDER scratch;
};

// For tests that care only about the prefix form; an empty result means that nothing was found.
STRING gender_prefix(int16_t class_number, const char16_t* word)
{
    STRING prefix;
    STRING suffix;
    SYSTEM_LANGUAGE::find_gender_info(class_number, STRING(word), prefix, suffix);
    return prefix;
}

}

// [SECTION] Names and ids

TEST(SYSTEM_LANGUAGE, ids_come_from_the_lower_cased_name)
{
    // 255 stands for a name that is no known language. Case is ignored, but blanks count: "English
    // (US)" is 11 and "English(US)" is unknown.
    const struct {
        const char16_t* name;
        uint8_t id;
    } cases[] = {
        { u"English", 0 },
        { u"SPANISH", 1 },
        { u"French", 4 },
        { u"norwegian", 7 },
        { u"English (US)", 11 },
        { u"Chinese (Simplified)", 12 },
        { u"Czech", 16 },
        { u"Fake", 17 },
        { u"Hacker", 18 },
        { u"English(US)", 255 }, // compared exactly after lower-casing
        { u"Klingon", 255 },
        { u"", 255 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SYSTEM_LANGUAGE::language_id_from_name(STRING(c.name)), c.id) << std::u16string(c.name).size();
}

// "LANGNAME:" and one separator character, whatever it is, then blanks.
TEST(SYSTEM_LANGUAGE, reads_the_display_name_from_a_name_line)
{
    // The mark must stand at the very start of the line and in capitals. Blanks before the name
    // are skipped, those after it are kept. A line with nothing behind the mark is still a name
    // line, with an empty name.
    const struct {
        const char16_t* line;
        bool is_name_line;
        const char16_t* name;
    } cases[] = {
        { u"LANGNAME: Deutsch", true, u"Deutsch" },
        { u"LANGNAME:    Deutsch", true, u"Deutsch" },
        { u"LANGNAME:\tDeutsch ", true, u"Deutsch " },
        { u"LANGNAME:Deutsch", true, u"eutsch" }, // the separator is missing
        { u"LANGNAME: ", true, u"" },
        { u"LANGNAME:", true, u"" },
        { u"langname: Deutsch", false, u"" },
        { u" LANGNAME: Deutsch", false, u"" },
        { u"LANGNAME", false, u"" },
    };
    for (const auto& c : cases) {
        STRING name;
        EXPECT_EQ(SYSTEM_LANGUAGE::parse_name_line(STRING(c.line), name), c.is_name_line) << shown(STRING(c.line));
        // The name is compared only for name lines; for the others the test makes no demand on the
        // argument.
        if (c.is_name_line) {
            EXPECT_EQ(text_of(name), c.name);
        }
    }
}

// [SECTION] Finding the languages

TEST_F(SYSTEM_LANGUAGE_FILES, finds_one_entry_per_language_and_keeps_the_compiled_one)
{
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, \xE7
    // would swallow the "a" of "ais". "Espa\xF1ol" further down needs no split, since "o" is no
    // hex digit.
    scratch.write("french.ltf", std::string("LANGNAME: Fran\xE7" "ais (texte)\r\n"));
    scratch.write("French.ltc", FRENCH_FILE().file.bytes);
    scratch.write("English (US).ltf", std::string("# American\r\nLANGNAME: American English\r\n"));
    // A valid file, but its name is no known language, so it gets no entry and is not counted.
    scratch.write("Klingon.ltc", FRENCH_FILE().file.bytes);
    scratch.write("notes.txt", std::string("not a language"));

    TEST_LANGUAGE language;
    language.find_languages(folder());

    // The compiled file is listed after every text file, so its entry stays.
    EXPECT_EQ(text_of(language.get_entry(SYSTEM_LANGUAGE::FRENCH)), u"French");
    EXPECT_EQ(text_of(language.get_entry(SYSTEM_LANGUAGE::ENGLISH_US)), u"English (US)");
    // English needs no file: it is offered beside the files' languages.
    EXPECT_EQ(text_of(language.get_entry(SYSTEM_LANGUAGE::ENGLISH)), u"English");
    EXPECT_TRUE(language.get_entry(255).is_empty());
    EXPECT_EQ(language.get_found_count(), 4); // both French files count, and English
    // No language is preferred, because a TEST_LANGUAGE built without a name answers with an empty
    // one.
    EXPECT_EQ(language.get_preferred_language(), -1);
    // Finding loads nothing.
    EXPECT_EQ(language.get_current_language(), SYSTEM_LANGUAGE::ENGLISH);
    EXPECT_EQ(translated("Stadium"), u"Stadium");

    TYPED_LIST list;
    ASSERT_TRUE(language.get_language_list(list));
    // The list has one item per language, in the order of the ids 0, 4 and 11, where the count
    // above was per file.
    ASSERT_EQ(list.get_count(), 3);
    const PROPERTY_VALUE_LIST& english = list.value_at(0).as_property_list();
    // The key is padded with two blanks, since a code has to have four characters.
    EXPECT_EQ(english.get(four_char_code("id  ")).as_long(), 0);
    EXPECT_EQ(text_of(english.get(four_char_code("text")).as_string()), u"English");
    const PROPERTY_VALUE_LIST& french = list.value_at(1).as_property_list();
    EXPECT_EQ(french.get(four_char_code("id  ")).as_long(), 4);
    EXPECT_EQ(french.get(four_char_code("indx")).as_long(), 4);
    EXPECT_EQ(text_of(french.get(four_char_code("name")).as_string()), u"French");
    EXPECT_EQ(text_of(french.get(four_char_code("text")).as_string()), u"Fran\u00E7ais"); // from the compiled file
    const PROPERTY_VALUE_LIST& american = list.value_at(2).as_property_list();
    EXPECT_EQ(american.get(four_char_code("id  ")).as_long(), 11);
    EXPECT_EQ(text_of(american.get(four_char_code("text")).as_string()), u"American English");
}

TEST_F(SYSTEM_LANGUAGE_FILES, prefers_the_language_the_user_works_in)
{
    scratch.write("German.ltc", one_translation_file(u"Stadium", u"Stadion"));
    scratch.write("French.ltc", one_translation_file(u"Stadium", u"Stade"));

    // The preferred name goes through the same lower-casing as file names, so "GERMAN" matches
    // German.ltc.
    TEST_LANGUAGE german_user(u"GERMAN");
    german_user.find_languages(folder());
    EXPECT_EQ(german_user.get_preferred_language(), SYSTEM_LANGUAGE::GERMAN);

    // Dutch is a known language but has no file here, so there is no preference, rather than a
    // preference that could not be loaded.
    TEST_LANGUAGE dutch_user(u"Dutch");
    dutch_user.find_languages(folder());
    EXPECT_EQ(dutch_user.get_preferred_language(), -1);
    // Without a preference and without an id, English.
    EXPECT_EQ(dutch_user.select_language(-1), SYSTEM_LANGUAGE::ENGLISH);
    EXPECT_EQ(translated("Stadium"), u"Stadium");
}

TEST_F(SYSTEM_LANGUAGE_FILES, runs_in_english_when_no_language_is_installed)
{
    scratch.write("Klingon.ltc", one_translation_file(u"Stadium", u"Qajunpaq"));
    TEST_LANGUAGE language(u"German");
    language.find_languages(folder());

    EXPECT_EQ(language.get_found_count(), 1);
    // With no usable file the preference is English itself and not -1, although the user asked for
    // German. The single counted entry is English too.
    EXPECT_EQ(language.get_preferred_language(), SYSTEM_LANGUAGE::ENGLISH);
    EXPECT_EQ(text_of(language.get_entry(SYSTEM_LANGUAGE::ENGLISH)), u"English");

    REPORT_CAPTURE capture;
    EXPECT_EQ(language.select_language(SYSTEM_LANGUAGE::ENGLISH), SYSTEM_LANGUAGE::ENGLISH);
    EXPECT_TRUE(capture.boxes.empty()); // English needs no file
    EXPECT_EQ(text_of(language.get_current_entry()), u"English");
}

TEST_F(SYSTEM_LANGUAGE_FILES, display_names_come_from_the_compiled_file_then_the_text_file)
{
    scratch.write("Named.ltc", FILE_BYTES().header(4).u32(0).text(u"Stored").u8(102).u16(0).bytes);
    scratch.write("Named.ltf", std::string("LANGNAME: From text\r\n"));
    scratch.write("Unnamed.ltc", FILE_BYTES().header(4).u32(0).text(u"").u8(102).u16(0).bytes);
    scratch.write("Unnamed.ltf", std::string("LANGNAME: From text\r\n"));
    // The count promises 10 units and the file ends there. With no text file of that name either,
    // the file name is used.
    scratch.write("Short.ltc", FILE_BYTES().header(4).u32(0).u32(10).bytes); // the name is cut short
    std::string late;
    for (int i = 0; i < 10; ++i)
        late += "# line\r\n";
    scratch.write("Late.ltf", late + "LANGNAME: Too late\r\n");
    // A name line without a name counts as an answer: the result is empty and does not fall back
    // to the file name, unlike an empty name in a compiled file.
    scratch.write("Empty.ltf", std::string("LANGNAME:\r\n"));
    scratch.write("Last.ltf", std::string("# first\r\nLANGNAME: No line end"));

    const struct {
        const char* file;
        bool try_compiled;
        const char16_t* name;
    } cases[] = {
        { "Named", true, u"Stored" },
        { "Named", false, u"From text" },
        { "Unnamed", true, u"Unnamed" }, // an empty stored name: the file name, not the text file
        { "Short", true, u"Short" },
        { "Late", true, u"Late" }, // only the first 10 lines are read
        { "Empty", true, u"" },
        { "Last", true, u"No line end" },
        { "Missing", true, u"Missing" },
    };
    // read_language_name works straight from the folder, so no find_languages is needed first.
    const SYSTEM_LANGUAGE language;
    for (const auto& c : cases)
        EXPECT_EQ(text_of(language.read_language_name(folder(), FILE_NAME(c.file), c.try_compiled)), c.name)
            << c.file;
}

// [SECTION] Loading

TEST_F(SYSTEM_LANGUAGE_FILES, loads_translations_and_gender_information)
{
    scratch.write("French.ltc", FRENCH_FILE().file.bytes);
    SYSTEM_LANGUAGE language;
    ASSERT_TRUE(language.load_language(folder(), FILE_NAME("French"))) << shown(language.get_load_error());

    EXPECT_EQ(translated("Stadium"), u"Stade");
    EXPECT_EQ(translated("Player"), u"Joueur");
    EXPECT_EQ(translated("Coach"), u"Coach");
    // The 7 passed here is the length of "Stadium". The string id 7 checked below is a different
    // number, the one FRENCH_FILE stores with the translation.
    const auto* key = get_translation_table().find(u"Stadium", 7);
    ASSERT_NE(key, nullptr);
    ASSERT_NE(key->variants, nullptr);
    EXPECT_EQ(key->variants->first->string_id, 7);

    STRING prefix;
    STRING suffix;
    SYSTEM_LANGUAGE::find_gender_info(1, STRING("de"), prefix, suffix);
    EXPECT_EQ(text_of(prefix), u"du ");
    EXPECT_EQ(text_of(suffix), u"<blank>");
    // Class 0 is marked absent; -1 and 2 are outside the list.
    for (int16_t class_number : { int16_t(0), int16_t(-1), int16_t(2) }) {
        // On the first pass prefix and suffix still hold the forms of class 1, so this also shows
        // that a lookup without a result empties them.
        SYSTEM_LANGUAGE::find_gender_info(class_number, STRING("de"), prefix, suffix);
        EXPECT_TRUE(prefix.is_empty() && suffix.is_empty()) << class_number;
    }
    SYSTEM_LANGUAGE::find_gender_info(1, STRING(""), prefix, suffix);
    EXPECT_TRUE(prefix.is_empty());
}

TEST_F(SYSTEM_LANGUAGE_FILES, reads_swapped_files_and_files_without_check_bytes)
{
    // Three of the four combinations; the test before this one loads the little-endian file of
    // version 4.
    const struct {
        const char* name;
        bool big_endian;
        uint16_t version;
    } cases[] = {
        { "Swapped", true, 4 },
        { "Version three", false, 3 },
        { "Swapped three", true, 3 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scratch.write(std::string(c.name) + ".ltc", FRENCH_FILE(c.big_endian, c.version).file.bytes);
        SYSTEM_LANGUAGE language;
        ASSERT_TRUE(language.load_language(folder(), FILE_NAME(c.name))) << shown(language.get_load_error());
        EXPECT_EQ(translated("Player"), u"Joueur");
        EXPECT_EQ(text_of(gender_prefix(1, u"de")), u"du ");
        // Without this a row could pass on the translations the previous row left in the tables.
        SYSTEM_LANGUAGE::clear_language_tables();
    }
}

TEST_F(SYSTEM_LANGUAGE_FILES, keeps_the_order_of_the_records)
{
    FILE_BYTES file;
    file.header(4).u32(0).text(u"");
    file.u8(101).text(u"Orphan").u32(1).u8(SYSTEM_LANGUAGE::check_byte(u"Orphan", 6)); // before any key: dropped
    file.u8(100).text(u"Draw");
    file.u8(101).text(u"Nul").u32(2).u8(SYSTEM_LANGUAGE::check_byte(u"Nul", 3));
    // Two translation records follow this key. They become variants 0 and 1 in the order of the
    // file.
    file.u8(100).text(u"Won");
    file.u8(101).text(u"Victoire").u32(3).u8(SYSTEM_LANGUAGE::check_byte(u"Victoire", 8));
    file.u8(101).text(u"Gagn\u00E9").u32(4).u8(SYSTEM_LANGUAGE::check_byte(u"Gagn\u00E9", 5));
    file.u8(100).text(u"Draw"); // the key again: only what follows counts
    file.u8(101).text(u"Match nul").u32(5).u8(SYSTEM_LANGUAGE::check_byte(u"Match nul", 9));
    file.u8(100).text(u"Lost");
    file.u8(101).text(u"").u32(6); // an empty translation has no check byte
    file.u8(102).u16(0);
    scratch.write("French.ltc", file.bytes);

    SYSTEM_LANGUAGE language;
    ASSERT_TRUE(language.load_language(folder(), FILE_NAME("French"))) << shown(language.get_load_error());
    EXPECT_EQ(translated("Draw"), u"Match nul");
    // "Draw" has only one translation left, so asking for variant 1 falls back to it.
    EXPECT_EQ(translated("Draw", 1), u"Match nul");
    EXPECT_EQ(translated("Won", 1), u"Gagn\u00E9");
    EXPECT_EQ(translated("Orphan"), u"Orphan");
    // An empty translation is a translation: the result is empty, not the literal "Lost".
    EXPECT_EQ(translated("Lost"), u"");
}

// A damaged language file never costs the language in use: whatever is
// wrong, the load fails, says which file and where, and the tables stay.
TEST_F(SYSTEM_LANGUAGE_FILES, a_damaged_file_leaves_the_language_in_use)
{
    const FRENCH_FILE good;
    const int32_t end = good.file.size();
    struct CASE {
        const char* what;
        BYTES bytes;
        const char16_t* message;
    };
    auto truncated = [&](int32_t size) { return truncated_copy(good.file.bytes, size); };
    // Works on a copy, so that each case has exactly one fault. Turning the "S" of "Stade" into
    // "T" shows what the check byte catches: 5 * 0x54 = 0x1A4, low byte 0xA4, with 0x5A gives
    // 0xFE, while the file still says 0xC5.
    auto changed = [&](int32_t at, uint8_t value) {
        BYTES bytes = good.file.bytes;
        bytes[size_t(at)] = value;
        return bytes;
    };
    BYTES wrong_type = good.file.bytes;
    wrong_type[2] = 'f'; // ".ltf" is not the compiled file's type
    BYTES huge_count = good.file.bytes;
    huge_count[size_t(good.first_key_at + 3)] = 0x01; // the key's count becomes 0x00010007
    // This is the lowest byte of the count. 200 units would need 400 bytes, and the good file has
    // 170.
    BYTES long_count = changed(good.first_key_at + 1, 200); // 200 units, far more than the file holds

    // A message gives the byte where the damaged record starts, not where the file was cut: the
    // key cut at byte 45 is reported at 35, the string id cut at 75 at byte 56. The last case
    // turns the number of gender classes into 0x8002.
    const std::vector<CASE> cases = {
        { "empty file", {}, u"is not a compiled language file" },
        { "cut in the header", truncated(5), u"is not a compiled language file" },
        { "wrong file type", wrong_type, u"is not a compiled language file" },
        { "cut in the text size", truncated(good.text_size_at + 2), u"ends inside the record at byte 9." },
        { "cut in the display name", truncated(good.name_at + 7), u"ends inside the record at byte 13." },
        { "no records", truncated(good.first_key_at), u"ends at byte 35 without its end record." },
        { "cut in a key", truncated(good.first_key_at + 10), u"ends inside the record at byte 35." },
        { "cut in a string id", truncated(good.check_byte_at - 2), u"ends inside the record at byte 56." },
        { "cut before a check byte", truncated(good.check_byte_at), u"ends inside the record at byte 56." },
        { "wrong check byte", changed(good.check_byte_at, 0xC4), u"the translation at byte 56 fails its check." },
        { "text changed under its check byte", changed(good.first_translation_at + 5, 'T'), u"fails its check" },
        { "unknown record", changed(good.second_key_at, 103), u"unknown record kind 103 at byte 78." },
        { "count beyond 65535", huge_count, u"longer than 65535 characters" },
        { "count beyond the file", long_count, u"ends inside the record at byte 35." },
        { "no end record", truncated(good.end_at), u"without its end record" },
        { "cut in the gender count", truncated(good.genders_at + 1), u"gender information at byte" },
        { "cut in a gender word", truncated(end - 3), u"gender information at byte" },
        { "too many gender classes", changed(good.genders_at + 1, 0x80), u"gender information at byte" },
    };

    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        SYSTEM_LANGUAGE language;
        // Sets up the language in use afresh for every row. The layout property below is set after
        // this, so that only the French load could remove it.
        load_german(language);
        scratch.write("French.ltc", c.bytes);
        SYMBOL layout("language test: parsed layout");
        layout.set_property(four_char_code("prop"), TYPED_VALUE(int32_t(1)));

        EXPECT_FALSE(language.load_language(folder(), FILE_NAME("French")));
        const std::u16string error = text_of(language.get_load_error());
        EXPECT_NE(error.find(u"French.ltc"), std::u16string::npos) << utf16_to_utf8(error);
        EXPECT_NE(error.find(c.message), std::u16string::npos) << utf16_to_utf8(error);

        EXPECT_EQ(translated("Stadium"), u"Stadion");
        // "Player" must stay untranslated: in the cases that fail only at the end record or in the
        // gender information, its French translation had already been read correctly.
        EXPECT_EQ(translated("Player"), u"Player");
        EXPECT_EQ(text_of(gender_prefix(0, u"der")), u"dem ");
        EXPECT_TRUE(layout.has_property(four_char_code("prop"))); // nothing to parse again
    }
}

TEST_F(SYSTEM_LANGUAGE_FILES, checks_the_compiled_file_against_its_text_file)
{
    // The name line is 19 bytes and the other 17, line ends included. The 8 bytes of "# more" with
    // its line end make 44, the number the message has to give.
    const std::string text = "LANGNAME: Deutsch\r\nStadium\tStadion\r\n"; // 36 bytes
    scratch.write("German.ltf", text);
    scratch.write("German.ltc", one_translation_file(u"Stadium", u"Stadion", 36));
    SYSTEM_LANGUAGE language;
    EXPECT_TRUE(language.load_language(folder(), FILE_NAME("German"))) << shown(language.get_load_error());
    EXPECT_EQ(translated("Stadium"), u"Stadion");

    // The text file was edited after compiling.
    scratch.write("German.ltf", text + "# more\r\n");
    EXPECT_FALSE(language.load_language(folder(), FILE_NAME("German")));
    EXPECT_EQ(text_of(language.get_load_error()),
        u"The language file German.ltc was compiled from a text file of 36 bytes, but the text file now has 44 "
        u"bytes: compile the language again.");
    // This is still the translation of the first load, as the refused one changed nothing.
    EXPECT_EQ(translated("Stadium"), u"Stadion");

    // Without the text file there is nothing to compare.
    std::filesystem::remove(scratch.native("German.ltf"));
    EXPECT_TRUE(language.load_language(folder(), FILE_NAME("German")));
}

// [SECTION] Selecting

TEST_F(SYSTEM_LANGUAGE_FILES, selecting_loads_the_language_or_reports_and_keeps_the_old_one)
{
    scratch.write("German.ltc", one_translation_file(u"Stadium", u"Stadion"));
    // Byte 40 lies inside the first key, which runs from 35 to 56, so the file can be listed by
    // its name but not loaded.
    scratch.write("French.ltc", truncated_copy(FRENCH_FILE().file.bytes, 40));
    scratch.write("Spanish.ltf", std::string("LANGNAME: Espa\xF1ol\r\n")); // never compiled
    TEST_LANGUAGE language(u"German");
    language.find_languages(folder());

    EXPECT_EQ(language.select_language(SYSTEM_LANGUAGE::GERMAN), SYSTEM_LANGUAGE::GERMAN);
    EXPECT_EQ(translated("Stadium"), u"Stadion");
    EXPECT_EQ(text_of(language.get_current_entry()), u"German");

    for (int8_t broken : { SYSTEM_LANGUAGE::FRENCH, SYSTEM_LANGUAGE::SPANISH }) {
        // A new capture for each language, so that the one box counted below belongs to this
        // selection.
        REPORT_CAPTURE capture;
        // On failure the return value is the language that stays in use, not the one asked for and
        // not an error code.
        EXPECT_EQ(language.select_language(broken), SYSTEM_LANGUAGE::GERMAN);
        ASSERT_EQ(capture.boxes.size(), 1u);
        EXPECT_EQ(capture.boxes[0].text, text_of(language.get_load_error()));
        EXPECT_EQ(language.get_current_language(), SYSTEM_LANGUAGE::GERMAN);
        EXPECT_EQ(translated("Stadium"), u"Stadion");
        EXPECT_FALSE(is_quit_requested()); // a warning, not an error
    }

    // An id without an entry takes the preferred language.
    EXPECT_EQ(language.select_language(SYSTEM_LANGUAGE::KOREAN), SYSTEM_LANGUAGE::GERMAN);
    EXPECT_EQ(language.select_language(100), SYSTEM_LANGUAGE::GERMAN);
}

TEST_F(SYSTEM_LANGUAGE_FILES, a_new_language_makes_layouts_parse_again)
{
    scratch.write("German.ltc", one_translation_file(u"Stadium", u"Stadion"));
    TEST_LANGUAGE language;
    language.find_languages(folder());
    SYMBOL layout("language test: screen layout");
    layout.set_property(four_char_code("prop"), TYPED_VALUE(int32_t(1)));
    layout.set_property(four_char_code("!xml"), TYPED_VALUE("<screen/>"));

    ASSERT_EQ(language.select_language(SYSTEM_LANGUAGE::GERMAN), SYSTEM_LANGUAGE::GERMAN);
    // Both properties have to go with the switch; a layout that kept them would go on showing
    // texts in the old language.
    EXPECT_FALSE(layout.has_property(four_char_code("prop")));
    EXPECT_FALSE(layout.has_property(four_char_code("!xml")));
}

TEST_F(SYSTEM_LANGUAGE_FILES, the_setting_names_the_language_by_its_file)
{
    scratch.write("German.ltc", one_translation_file(u"Stadium", u"Stadion"));
    scratch.write("French.ltc", one_translation_file(u"Stadium", u"Stade"));
    TEST_LANGUAGE language(u"German");
    language.find_languages(folder());

    EXPECT_EQ(language.select_language_from_setting(), SYSTEM_LANGUAGE::GERMAN); // no setting: preferred

    // The setting is matched without regard to case, like a file name.
    set_setting(SYMBOL("Language"), TYPED_VALUE("french"));
    EXPECT_EQ(language.select_language_from_setting(), SYSTEM_LANGUAGE::FRENCH);
    EXPECT_EQ(translated("Stadium"), u"Stade");

    set_setting(SYMBOL("Language"), TYPED_VALUE("Klingon"));
    // French is in use at this point. An unknown name leads to the preferred language and does not
    // simply keep the current one.
    EXPECT_EQ(language.select_language_from_setting(), SYSTEM_LANGUAGE::GERMAN);
    // Stores the language now in use by its name, which replaces the unusable "Klingon".
    language.store_language_setting();
    EXPECT_EQ(text_of(get_setting_string(SYMBOL("Language"), TYPED_VALUE(), /*write_default=*/false, /*use_store=*/false)), u"German");
}

TEST_F(SYSTEM_LANGUAGE_FILES, reset_forgets_everything)
{
    scratch.write("German.ltc", one_translation_file(u"Stadium", u"Stadion"));
    TEST_LANGUAGE language(u"German");
    language.find_languages(folder());
    ASSERT_EQ(language.select_language(SYSTEM_LANGUAGE::GERMAN), SYSTEM_LANGUAGE::GERMAN);

    // Clears the object and the shared tables alike. Even the entry that English has without a
    // file is gone, so the count is 0 until languages are searched for again.
    language.reset();
    EXPECT_EQ(language.get_current_language(), SYSTEM_LANGUAGE::ENGLISH);
    EXPECT_EQ(language.get_preferred_language(), -1);
    EXPECT_EQ(language.get_found_count(), 0);
    EXPECT_TRUE(language.get_entry(SYSTEM_LANGUAGE::GERMAN).is_empty());
    EXPECT_EQ(translated("Stadium"), u"Stadium");
}

// The program's language system is the user's keyboard language.
TEST(SYSTEM_LANGUAGE, the_global_language_system_prefers_the_users_language)
{
    // The cast to the base class makes the two addresses comparable: both functions must hand out
    // one and the same object.
    EXPECT_EQ(static_cast<const SYSTEM_LANGUAGE*>(&get_keyboard_language()), &get_system_language());
    STRING preferred;
    get_system_language().get_preferred_language_name(preferred);
    STRING keyboard;
    get_keyboard_language().get_preferred_language_name(keyboard);
    EXPECT_FALSE(preferred.is_empty());
    EXPECT_EQ(text_of(preferred), text_of(keyboard));
}

// [SECTION] The compiler

TEST_F(SYSTEM_LANGUAGE_FILES, compiles_a_text_file_into_the_bytes_of_the_format)
{
    const std::string text = "LANGNAME: Test\r\n"
                             "# a comment\r\n"
                             "\r\n"
                             "Goal\tBut\tBut !\r\n"
                             "Tab\\there\t\\u00C0 \\\\\r\n"
                             "GENDER: 1\tle\tdu \t<blank>\r\n";
    scratch.write("French.ltf", text);
    STRING error;
    ASSERT_TRUE(compile_language(folder(), FILE_NAME("French"), error)) << shown(error);

    FILE_BYTES expected;
    expected.header(4).u32(uint32_t(text.size())).text(u"Test");
    expected.u8(100).text(u"Goal");
    // Each field after the literal becomes a record of its own. The string ids run on through the
    // file, so "But", "But !" and the translation of the next key get 1, 2 and 3.
    expected.u8(101).text(u"But").u32(1).u8(0x9C); // 3 * 'B' (0x42) = 0xC6, ^ 0x5A
    expected.u8(101).text(u"But !").u32(2).u8(0x10); // 5 * 0x42 = 0x14A, low byte 0x4A, ^ 0x5A
    expected.u8(100).text(u"Tab\there");
    expected.u8(101).text(u"\u00C0 \\").u32(3).u8(0x1A); // 3 * 0xC0 = 0x240, low byte 0x40, ^ 0x5A
    // The text names only class 1. Class 0 still has to be written, marked absent, because a class
    // is known by its place; hence the count of 2.
    expected.u8(102).u16(2).u8(0).u8(1).u16(1).text(u"le").text(u"du ").text(u"<blank>");
    EXPECT_EQ(scratch.read("French.ltc"), expected.bytes);

    // Loading the result also compares the stored text size with French.ltf, which lies in the
    // same folder.
    SYSTEM_LANGUAGE language;
    ASSERT_TRUE(language.load_language(folder(), FILE_NAME("French"))) << shown(language.get_load_error());
    EXPECT_EQ(translated("Goal", 1), u"But !");
    EXPECT_EQ(text_of(gender_prefix(1, u"le")), u"du ");
}

TEST_F(SYSTEM_LANGUAGE_FILES, a_faulty_text_file_names_its_line_and_keeps_the_compiled_file)
{
    // 40000 is refused like "x": class numbers are passed as int16_t, which ends at 32767. The
    // last GENDER row has three fields and lacks the suffix form.
    const struct {
        const char* text;
        const char16_t* error;
    } cases[] = {
        { "Goal\tBut\r\nStadium\r\n", u"French.ltf, line 2: a literal needs a tab and at least one translation" },
        { "\tBut\r\n", u"French.ltf, line 1: a literal needs a tab" },
        { "Goal\tB\\ut\r\n", u"French.ltf, line 1: a backslash that starts no escape." },
        { "Goal\tB\\u12\r\n", u"French.ltf, line 1: a backslash that starts no escape." },
        { "GENDER: x\tle\tdu \t\r\n", u"French.ltf, line 1: a GENDER line starts with a class number" },
        { "GENDER: 40000\tle\tdu \t\r\n", u"French.ltf, line 1: a GENDER line starts with a class number" },
        { "GENDER: 1\tle\tdu \r\n", u"French.ltf, line 1: a GENDER line holds a class, a word" },
        { "#\r\n#\r\n#\r\n#\r\n#\r\n#\r\n#\r\n#\r\n#\r\n#\r\nLANGNAME: Late\r\n",
            u"French.ltf, line 11: the LANGNAME line must be one of the first 10 lines." },
    };
    const BYTES old_file = one_translation_file(u"Stadium", u"Stade");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        scratch.write("French.ltc", old_file);
        scratch.write("French.ltf", std::string(c.text));
        STRING error;
        EXPECT_FALSE(compile_language(folder(), FILE_NAME("French"), error));
        // Position 0 means that the message begins with the expected words; what follows them is
        // free.
        EXPECT_EQ(text_of(error).find(c.error), 0u) << shown(error);
        EXPECT_EQ(scratch.read("French.ltc"), old_file);
    }

    STRING error;
    EXPECT_FALSE(compile_language(folder(), FILE_NAME("Missing"), error));
    EXPECT_EQ(text_of(error), u"The language text file Missing.ltf cannot be read.");
}

// [SECTION] The shipped test language

// Fake.ltc is made from Fake.ltf by the compiler; both are shipped, and the
// program loads the compiled one.
TEST_F(SYSTEM_LANGUAGE_FILES, the_shipped_test_language_is_its_text_file_compiled)
{
    const FOLDER shipped(STRING(TQ_LANGUAGES_FOLDER));
    // File names are appended directly, so the folder has to end with its separator.
    const std::string shipped_native = TQ_LANGUAGES_FOLDER;
    // Compiles a copy in the scratch folder, so that the test does not overwrite the shipped file
    // it compares with.
    scratch.write("Fake.ltf", read_file(shipped_native + "Fake.ltf"));
    STRING error;
    ASSERT_TRUE(compile_language(folder(), FILE_NAME("Fake"), error)) << shown(error);
    EXPECT_EQ(scratch.read("Fake.ltc"), read_file(shipped_native + "Fake.ltc"))
        << "Fake.ltc is out of date: run compile_language data/languages/Fake";

    TEST_LANGUAGE language(u"fake");
    // From here on the shipped folder is used, so the texts checked below come from the shipped
    // Fake.ltc.
    language.find_languages(shipped);
    EXPECT_EQ(language.get_preferred_language(), SYSTEM_LANGUAGE::FAKE);
    ASSERT_EQ(language.select_language(SYSTEM_LANGUAGE::FAKE), SYSTEM_LANGUAGE::FAKE)
        << shown(language.get_load_error());
    EXPECT_EQ(text_of(language.read_language_name(shipped, FILE_NAME("Fake"), /*try_compiled=*/true)), u"Fake (pseudo-translation)");

    // The test language puts a text between the marks U+2039 and U+203A, which shows whether it
    // went through the tables.
    EXPECT_EQ(translated("Error"), u"\u2039Error\u203A");
    EXPECT_EQ(text_of(STRING().assign_number_words(7, NUMBER_WORD_CASE::LOWER)), u"\u2039seven\u203A");
    EXPECT_EQ(text_of(STRING().assign_ordinal(22)), u"\u203922nd\u203A");
    // 905 is 9 hours and 5 minutes written as one number, not 905 minutes, which would be 15h05.
    // The escape takes exactly four digits, so the 9 after 2039 is already part of the text.
    EXPECT_EQ(text_of(STRING().assign_time_of_day(905)), u"\u20399h05\u203A");
    // The capitalised word is a separate key without an entry in the file, so it comes back plain
    // and without marks.
    EXPECT_EQ(text_of(STRING().assign_number_words(7, NUMBER_WORD_CASE::CAPITALISED)), u"Seven"); // not in it
}
