/*
 * Checks how a setting is found among four sources: the values cached for the run, the command
 * line's among them, the files of the store, the defaults of a skin and the caller's own default.
 * The tests work on real files below a private desktop folder and look from two sides: through
 * get_setting, and straight at the store, past the cache. Cache, command line and skin defaults
 * are reached through free functions and outlast a single call, so several tests call
 * release_settings() to start a case or a round afresh. The store needs an application name, which
 * a TEST_CONTROL supplies.
 */
#include "tqos/system/settings.h"

#include "tqos/properties/four_char_code.h"
#include "tqos/properties/geometry.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/tests/file_test_support.h"
#include "tqos/tests/private_desktop.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

namespace {

// Also names a folder: the store lies inside "Corvane Ltd/Settings Test" below the config folder.
constexpr const char* APPLICATION = "Settings Test";

using BYTES = std::vector<uint8_t>;

// The value the run sees for a name, or nothing.
std::optional<std::u16string> seen(const char* name, bool use_store = true)
{
    TYPED_VALUE value;
    // The empty default and write_default=false keep this a mere look that puts no default into
    // the store. It can still fill the cache with what the store holds, and some tests depend on
    // that.
    if (!get_setting(SYMBOL(name), value, TYPED_VALUE(), /*write_default=*/false, use_store))
        return std::nullopt;
    // Values of all kinds are compared as text: the number 5 is seen as u"5", the flag true as
    // u"true".
    return value.as_string().to_u16string();
}

// What the store holds for a name, or nothing.
std::optional<std::u16string> stored(const char* name)
{
    TYPED_VALUE value;
    // Goes past the cache, so for the same name it can differ from what seen() returns.
    if (!read_registry_setting(SYMBOL(name), value))
        return std::nullopt;
    return value.as_string().to_u16string();
}

// Gives each test its own desktop folders and a known application. Members are built in the order
// they are declared and destroyed in reverse, so the desktop is there before the control and still
// there when the control goes.
class SETTINGS_TEST : public testing::Test {
protected:
    // The store keeps one file per setting, named exactly as the setting is, blanks included.
    std::string file(const char* name) const { return desktop.store(APPLICATION) + "/" + name; }

    PRIVATE_DESKTOP desktop;
    REPORT_CAPTURE boxes;
    // Nothing is stored while no application is known, so the tests need this member even where
    // they do not mention it.
    TEST_CONTROL control { APPLICATION };
};

} // namespace

// [SECTION] The store's documents

TEST_F(SETTINGS_TEST, stores_each_setting_as_a_utf16_document_ending_in_a_zero_unit)
{
    ASSERT_TRUE(write_registry_setting(SYMBOL("settings test five"), TYPED_VALUE(int32_t(5))));
    // Compared byte for byte, so a change in the layout of the document fails here even if the
    // reader would still understand it.
    EXPECT_EQ(read_file_bytes(file("settings test five")), setting_document(u"<integer id=\"valu\" value=\"5\"/>"));

    ASSERT_TRUE(write_registry_setting(SYMBOL("settings test flag"), TYPED_VALUE(true)));
    EXPECT_EQ(read_file_bytes(file("settings test flag")), setting_document(u"<boolean id=\"valu\" value=\"true\"/>"));
    // The key is the store's folder with a slash at its end, so a setting's name can be put
    // straight after it.
    EXPECT_EQ(settings_key(), STRING((desktop.store(APPLICATION) + "/").c_str()));
}

TEST_F(SETTINGS_TEST, values_of_every_kind_read_back_as_they_were_stored)
{
    PROPERTY_VALUE_LIST placement;
    placement.set(four_char_code("full"), TYPED_VALUE(false));
    placement.set(four_char_code("rect"), TYPED_VALUE(RECTANGLE(10, 20, 300, 200)));
    struct CASE {
        const char* what;
        TYPED_VALUE value;
    };
    // The values sit at the edges of their kinds: 0xFFFFFFF0 would turn into -16 if it were read
    // as a signed long, and the texts hold the characters that XML gives a meaning of its own, and
    // line breaks.
    const CASE cases[] = {
        { "a negative long", TYPED_VALUE(int32_t(-42)) },
        { "a large unsigned long", TYPED_VALUE(uint32_t(0xFFFFFFF0u)) },
        { "false", TYPED_VALUE(false) },
        { "a text with markup characters", TYPED_VALUE(u"<a & \"b\" 'c'>") },
        { "a text of several lines", TYPED_VALUE(u"<%date#1-day>\n<%date#1-short>\n<%date#1-time>") },
        { "a rectangle", TYPED_VALUE(RECTANGLE(-5, 7, 1024, 768)) },
        // The reader gives a nested record an id entry of its own; the
        // stored list had none, and must not come back with one.
        { "a property list", TYPED_VALUE(placement) },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one name, so each write also has to replace a document of another kind.
        const SYMBOL name("settings test round trip");
        ASSERT_TRUE(write_registry_setting(name, c.value));
        TYPED_VALUE read;
        ASSERT_TRUE(read_registry_setting(name, read));
        EXPECT_TRUE(c.value == read) << "read back as "
                                     << testing::PrintToString(read.as_string().to_u16string());
        // The list went in with two entries, "full" and "rect"; a third would be the id that the
        // reader adds.
        if (c.value.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST) {
            EXPECT_EQ(read.as_property_list().get_count(), placement.get_count());
        }
    }
}

TEST_F(SETTINGS_TEST, a_value_stored_and_read_back_again_and_again_stays_the_same)
{
    // A folder name may hold any character, an escape character among
    // them; it must not cost the list its other folders.
    TYPED_LIST folders;
    folders.add_value(TYPED_VALUE(u"/home/ann/games/"));
    // U+001B is not allowed in an XML 1.0 document, not even as a character reference, so this
    // folder comes back whole only if writer and reader agree on some other way to carry it.
    folders.add_value(TYPED_VALUE(u"/home/ann/\u001b[31mred\u001b[0m/"));
    folders.add_value(TYPED_VALUE(u"/media/usb/"));
    // The inner list uses "valu", the same id that marks the value of the whole document, so the
    // reader has to keep the two levels apart.
    const PROPERTY_VALUE_LIST recent(four_char_code("valu"), TYPED_VALUE(folders));
    PROPERTY_VALUE_LIST placement;
    placement.set(four_char_code("full"), TYPED_VALUE(false));
    placement.set(four_char_code("rect"), TYPED_VALUE(RECTANGLE(10, 20, 300, 200)));
    // Lists within lists: "wind" leads to the placement, and "refo" leads through "valu" to the
    // three folder names.
    PROPERTY_VALUE_LIST nested(four_char_code("wind"), TYPED_VALUE(placement));
    nested.add(four_char_code("refo"), TYPED_VALUE(recent));

    struct CASE {
        const char* name;
        TYPED_VALUE value;
    };
    const CASE cases[] = {
        { "recent_folders", TYPED_VALUE(recent) },
        { "settings test nested lists", TYPED_VALUE(nested) },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        set_setting(SYMBOL(c.name), c.value);
        // One round would miss nothing that is lost at once, but text that is escaped again on
        // each write, or an entry gained on each read, shows best when the output of one round is
        // the input of the next.
        for (int32_t round = 1; round <= 3; ++round) {
            SCOPED_TRACE(round);
            // Without this the cache would answer get_setting below, and the file would not be
            // read at all.
            release_settings(); // as at the next start
            TYPED_VALUE read;
            ASSERT_TRUE(get_setting(SYMBOL(c.name), read, TYPED_VALUE(), /*write_default=*/false, /*use_store=*/true));
            // Equal lists have the same entries, at every depth.
            EXPECT_TRUE(c.value == read);
            // Stores the value just read, not the one the case began with, so small differences
            // cannot be covered up by writing the original again.
            set_setting(SYMBOL(c.name), read);
        }
    }
}

TEST_F(SETTINGS_TEST, damaged_or_foreign_files_count_as_not_stored_and_show_nothing)
{
    // The starting point for three of the cases: whole, without its last two bytes, which are the
    // terminating UTF-16 unit, and cut after 120 bytes, or 60 units.
    const BYTES five = setting_document(u"<integer id=\"valu\" value=\"5\"/>");
    struct CASE {
        const char* what;
        BYTES bytes;
        // Nothing and an empty text are different answers here: a file that cannot be read counts
        // as not stored, while a readable document without a "valu" entry counts as found, with an
        // empty value.
        std::optional<std::u16string> expected;
    };
    const CASE cases[] = {
        { "the document as written", five, u"5" },
        { "without the terminating unit", BYTES(five.begin(), five.end() - 2), u"5" },
        { "cut off inside the record", BYTES(five.begin(), five.begin() + 120), std::nullopt },
        { "empty", BYTES(), std::nullopt },
        { "not XML at all", BYTES { 'h', 'e', 'l', 'l', 'o' }, std::nullopt },
        { "a document without a value", setting_document(u"<string id=\"othr\" value=\"x\"/>"), u"" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        write_file_bytes(file("settings test damaged"), c.bytes);
        // The same name is used in each case, so the value cached by the case before must go, or
        // the new bytes would not be looked at.
        release_settings();
        EXPECT_EQ(seen("settings test damaged"), c.expected);
    }
    // Checked once after the loop, because a report from any of the cases would still be in the
    // capture.
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(SETTINGS_TEST, a_failed_write_leaves_the_stored_value)
{
    const SYMBOL name("settings test kept");
    ASSERT_TRUE(write_registry_setting(name, TYPED_VALUE(u"old value")));
    // The file as it stands after a good write; the failed one must leave exactly these bytes.
    const BYTES before = read_file_bytes(file("settings test kept"));
    {
        // The new text alone takes 29 UTF-16 units, well past a limit of 10, so the document
        // cannot be written out. The block ends the limit before the files are looked at again.
        SCOPED_WRITE_LIMIT full_disk(10);
        EXPECT_FALSE(write_registry_setting(name, TYPED_VALUE(u"a new value that does not fit")));
    }
    EXPECT_EQ(read_file_bytes(file("settings test kept")), before);
    // Lists the whole folder, not just the setting's own file, so a leftover under any other name
    // is found too.
    EXPECT_EQ(PRIVATE_DESKTOP::entries_of(desktop.store(APPLICATION)),
        std::vector<std::string> { "settings test kept" })
        << "no half-written file may stay behind";
}

TEST_F(SETTINGS_TEST, names_that_cannot_be_file_names_live_in_the_cache_only)
{
    // The first two name folders, the third would lead into a folder below the store, and an empty
    // name leaves only the folder itself.
    for (const char* name : { "..", ".", "settings/test", "" }) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(write_registry_setting(SYMBOL(name), TYPED_VALUE(int32_t(1))));
    }
    set_setting(SYMBOL("../escaped"), TYPED_VALUE(u"kept"));
    // set_setting puts the value into the cache even when the store refuses the name, so the run
    // still sees what was set.
    EXPECT_EQ(seen("../escaped"), u"kept");
    EXPECT_FALSE(std::filesystem::exists(desktop.store(APPLICATION) + "/../escaped"));
    EXPECT_FALSE(std::filesystem::exists(desktop.config_path + "/Corvane Ltd/escaped"));
}

TEST(SETTINGS, nothing_is_stored_while_no_application_is_known)
{
    // A desktop without a TEST_CONTROL, which is why this test does not use the fixture: the
    // fixture would make an application known.
    PRIVATE_DESKTOP desktop;
    EXPECT_FALSE(write_registry_setting(SYMBOL("settings test orphan"), TYPED_VALUE(true)));
    set_setting(SYMBOL("settings test orphan"), TYPED_VALUE(true));
    // The direct write was refused, so this answer comes from the cache that set_setting filled.
    EXPECT_EQ(seen("settings test orphan"), u"true");
    EXPECT_TRUE(settings_key().is_empty());
    // Not even an empty folder may be made for a program without a name.
    EXPECT_TRUE(PRIVATE_DESKTOP::entries_of(desktop.config_path).empty());
}

TEST(SETTINGS, values_written_after_the_control_has_gone_are_still_stored)
{
    PRIVATE_DESKTOP desktop;
    {
        TEST_CONTROL control(APPLICATION);
        // Asked while the control lives. The write after the block has no control any more, so it
        // depends on the application's name being kept beyond the control's life.
        EXPECT_FALSE(settings_key().is_empty());
    }
    // As a window saving its placement while the program winds down.
    set_setting(SYMBOL("settings test late"), TYPED_VALUE(true));
    EXPECT_EQ(read_file_bytes(desktop.store(APPLICATION) + "/settings test late"),
        setting_document(u"<boolean id=\"valu\" value=\"true\"/>"));
}

// [SECTION] The order of sources

TEST_F(SETTINGS_TEST, reads_the_cache_then_the_store_then_the_defaults_then_the_callers_default)
{
    // One row for each way the sources can overlap. A null text means that the source has nothing
    // to offer.
    struct CASE {
        const char* what;
        const char* command_line; // the value given as -name=value, if any
        const char* in_store;
        const char* skin_default;
        const char* callers_default;
        bool write_default;
        bool use_store;
        std::optional<std::u16string> expected;
        std::optional<std::u16string> stored_after;
    };
    // The sources are taken away from the strongest down. Row four shows that write_default
    // concerns the caller's default only: a skin's default is returned, yet the store stays empty.
    // In row three the store holds a value that use_store=false keeps out of the answer, and the
    // file stays as it was.
    const CASE cases[] = {
        { "command line over all", "cmd", "store", "skin", "caller", true, true, u"cmd", u"store" },
        { "store over skin", nullptr, "store", "skin", "caller", true, true, u"store", u"store" },
        { "store not asked", nullptr, "store", "skin", "caller", true, false, u"skin", u"store" },
        { "skin over caller, not stored", nullptr, nullptr, "skin", "caller", true, true, u"skin", std::nullopt },
        { "caller's default stored", nullptr, nullptr, nullptr, "caller", true, true, u"caller", u"caller" },
        { "caller's default not stored", nullptr, nullptr, nullptr, "caller", false, true, u"caller", std::nullopt },
        { "nothing anywhere", nullptr, nullptr, nullptr, nullptr, true, true, std::nullopt, std::nullopt },
    };
    // Without blanks, since the command line is split into words at them.
    const SYMBOL name("settings_test_order");
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Both calls are needed: this one forgets the cache and the command line of the case
        // before, while reset_settings() removes the stored files and leaves the cache alone.
        release_settings();
        reset_settings();
        if (c.in_store) {
            ASSERT_TRUE(write_registry_setting(name, TYPED_VALUE(c.in_store)));
        }
        PROPERTY_VALUE_LIST skin;
        // Skin defaults are keyed by the symbol's id, not by its text.
        if (c.skin_default)
            skin.set(name.get_id(), TYPED_VALUE(c.skin_default));
        // Called even with an empty list, so that the defaults of the case before do not live on.
        set_setting_defaults(skin);
        if (c.command_line)
            parse_command_line(STRING("-settings_test_order=") + c.command_line, PROPERTY_VALUE_LIST());

        // A marker value: when nothing is found, get_setting must return false and leave the
        // caller's variable as it was.
        TYPED_VALUE out(u"untouched");
        const TYPED_VALUE callers_default = c.callers_default ? TYPED_VALUE(c.callers_default) : TYPED_VALUE();
        const bool found = get_setting(name, out, callers_default, c.write_default, c.use_store);
        EXPECT_EQ(found, c.expected.has_value());
        EXPECT_EQ(out.as_string().to_u16string(), c.expected.value_or(u"untouched"));
        // Read from the store after the look-up, to catch a default written where it should not
        // be, or not written where it should.
        EXPECT_EQ(stored("settings_test_order"), c.stored_after);
    }
}

TEST_F(SETTINGS_TEST, the_command_line_wins_for_the_whole_run)
{
    const SYMBOL name("settings_test_windowed");
    parse_command_line(STRING("-settings_test_windowed=cmd"), PROPERTY_VALUE_LIST());
    // A default written into the store meanwhile changes nothing: the cache
    // is asked first.
    EXPECT_EQ(get_setting_string(name, TYPED_VALUE(u"written"), /*write_default=*/true, /*use_store=*/true), STRING("cmd"));
    // Puts a competing value into the store by force, past the cache.
    ASSERT_TRUE(write_registry_setting(name, TYPED_VALUE(u"written")));
    EXPECT_EQ(seen("settings_test_windowed"), u"cmd");

    // Replaces the command line's value for now, in the cache as well as in the store.
    set_setting(name, TYPED_VALUE(u"set"));
    EXPECT_EQ(seen("settings_test_windowed"), u"set");
    EXPECT_EQ(stored("settings_test_windowed"), u"set");
    // Loading a skin brings the command line's value back.
    set_setting_defaults(PROPERTY_VALUE_LIST());
    EXPECT_EQ(seen("settings_test_windowed"), u"cmd");
}

TEST_F(SETTINGS_TEST, a_skin_load_forgets_cached_values_but_not_the_command_line)
{
    ASSERT_TRUE(write_registry_setting(SYMBOL("settings test stored"), TYPED_VALUE(u"first")));
    parse_command_line(STRING("-settings_test_given"), PROPERTY_VALUE_LIST());
    // This first look also puts "first" into the cache; without it the next one would find
    // "second" in the store.
    EXPECT_EQ(seen("settings test stored"), u"first");
    // Changed behind the cache's back: the run keeps what it read...
    ASSERT_TRUE(write_registry_setting(SYMBOL("settings test stored"), TYPED_VALUE(u"second")));
    EXPECT_EQ(seen("settings test stored"), u"first");
    // ...until a skin is loaded.
    set_setting_defaults(PROPERTY_VALUE_LIST());
    EXPECT_EQ(seen("settings test stored"), u"second");
    // With the store not asked and the skin's defaults empty, only the command line can supply
    // this value. A word without "=" stands for true.
    EXPECT_EQ(seen("settings_test_given", /*use_store=*/false), u"true");
}

TEST_F(SETTINGS_TEST, remove_forgets_the_cached_value_and_reset_the_stored_ones)
{
    const SYMBOL name("settings test removed");
    set_setting(name, TYPED_VALUE(u"stored"));
    // Cache and store now hold different texts, so each answer below tells which of the two gave
    // it.
    ASSERT_TRUE(write_registry_setting(name, TYPED_VALUE(u"changed in the store")));

    remove_setting(name);
    // The store is left out to show that the cache is empty; asking it as well would find the
    // other text.
    EXPECT_EQ(seen("settings test removed", /*use_store=*/false), std::nullopt);
    // This look caches the store's text again, and the check after the reset depends on it.
    EXPECT_EQ(seen("settings test removed"), u"changed in the store");

    reset_settings();
    EXPECT_FALSE(std::filesystem::exists(desktop.store(APPLICATION)));
    // Only the store's own folder goes; the application's folder around it stays.
    EXPECT_TRUE(std::filesystem::exists(desktop.config_path + "/Corvane Ltd/" + APPLICATION));
    EXPECT_EQ(seen("settings test removed"), u"changed in the store") << "the cache is not reset";
    EXPECT_EQ(stored("settings test removed"), std::nullopt);
}

// [SECTION] The command line

TEST_F(SETTINGS_TEST, command_line_words_set_settings_for_the_run)
{
    struct CASE {
        const char* command_line;
        const char* name;
        std::optional<std::u16string> expected;
    };
    // One or two leading dashes mark a setting, and a third belongs to its name. The name ends at
    // the first "=", so "--settings_test_a=1=2" gives "1=2". A missing or empty value means true.
    // Double quotes are taken off only when they enclose something, and single quotes are ordinary
    // characters. Words that do not begin with a dash are passed over, and of two words with the
    // same name the later one counts.
    const CASE cases[] = {
        { "-settings_test_a", "settings_test_a", u"true" },
        { "--settings_test_a", "settings_test_a", u"true" },
        { "-settings_test_a=1", "settings_test_a", u"1" },
        { "-settings_test_a=", "settings_test_a", u"true" },
        { "-settings_test_a=\"a b\"", "settings_test_a", u"a b" },
        { "-settings_test_a=\"\"", "settings_test_a", u"\"\"" },
        { "--settings_test_a=1=2", "settings_test_a", u"1=2" },
        { "-settings_test_a='a b'", "settings_test_a", u"'a b'" },
        // An open quote takes the rest of the line into the word.
        { "-settings_test_a=\"x y -settings_test_b", "settings_test_a", u"\"x y -settings_test_b" },
        { "-settings_test_a=\"x y -settings_test_b", "settings_test_b", std::nullopt },
        { "\"-settings_test_a\" settings_test_a", "settings_test_a", std::nullopt },
        { "plain words -settings_test_a=2 -settings_test_a=3", "settings_test_a", u"3" },
        { "---settings_test_a", "-settings_test_a", u"true" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.command_line);
        // Words from earlier cases would otherwise still be seen in the rows that expect nothing.
        release_settings();
        parse_command_line(STRING(c.command_line), PROPERTY_VALUE_LIST());
        EXPECT_EQ(seen(c.name, /*use_store=*/false), c.expected);
    }
}

TEST_F(SETTINGS_TEST, command_line_words_reach_readers_of_registered_names)
{
    // Values handed over beside the command line; they are readable as settings in the same way as
    // its words.
    PROPERTY_VALUE_LIST start;
    start.set(SYMBOL("settings_test_start").get_id(), TYPED_VALUE(u"from the start"));
    // Parsed before anything has asked for "power_save": the word and the
    // reader must still agree on the id, the registered code 'pwrs'.
    parse_command_line(STRING("-power_save=5 - -=x"), start);
    EXPECT_EQ(SYMBOL("power_save").get_id(), four_char_code("pwrs"));
    TYPED_VALUE power_save;
    ASSERT_TRUE(get_setting(SYMBOL("power_save"), power_save, TYPED_VALUE(), /*write_default=*/false, /*use_store=*/false));
    // The word brought "5" in from the command line, and a reader that wants a number must get
    // one.
    EXPECT_EQ(power_save.as_long(), 5);
    EXPECT_EQ(seen("settings_test_start", /*use_store=*/false), u"from the start");
    EXPECT_EQ(seen("", /*use_store=*/false), std::nullopt) << "\"-\" and \"-=x\" name nothing";
}

TEST_F(SETTINGS_TEST, the_documented_defaults_write_what_they_say)
{
    // "cache_skin" is read with true as a default that is written when
    // absent; "power_save" has no default and writes nothing.
    EXPECT_TRUE(get_setting_bool(SYMBOL("cache_skin"), TYPED_VALUE(true), /*write_default=*/true, /*use_store=*/true));
    EXPECT_EQ(read_file_bytes(file("cache_skin")), setting_document(u"<boolean id=\"valu\" value=\"true\"/>"));
    // 99 is a marker: the failed look-up must not change it.
    TYPED_VALUE power_save(int32_t(99));
    // write_default is true here, but an empty default gives it nothing to write.
    EXPECT_FALSE(get_setting(SYMBOL("power_save"), power_save, TYPED_VALUE(), /*write_default=*/true, /*use_store=*/true));
    EXPECT_EQ(power_save.as_long(), 99);
    EXPECT_FALSE(std::filesystem::exists(file("power_save")));
}

TEST_F(SETTINGS_TEST, a_reset_never_empties_what_a_linked_store_points_to)
{
    const std::string elsewhere = PRIVATE_DESKTOP::make(desktop.root.path + "/elsewhere");
    std::ofstream(elsewhere + "/precious") << "kept";
    // Makes the folder around the store but not the store itself, since a link cannot be made
    // where something already stands.
    std::filesystem::create_directories(desktop.config_path + "/Corvane Ltd/" + APPLICATION);
    std::filesystem::create_directory_symlink(elsewhere, desktop.store(APPLICATION));

    reset_settings();
    // symlink_status looks at the link itself. A plain exists() follows it, and would also answer
    // false for a link left behind whose target had gone.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(desktop.store(APPLICATION))));
    EXPECT_TRUE(std::filesystem::exists(elsewhere + "/precious"));
}
