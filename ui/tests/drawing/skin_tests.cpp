/*
 * Writes small skin folders into a test data folder, loads them and checks what the loaded skin,
 * its settings and its cache file then hold. A test puts its files on disk first, loads a skin,
 * then reads the values from the single skin object that get_skin returns. That object and the
 * resource index outlive a load, so a test that wants a new start calls restart between two loads.
 * The cache tests read two signs: the width tells which source answered, and the captured log
 * lines tell whether an old cache was thrown away.
 */
#include "ui/skin/skin.h"

#include "tqos/platform/message_box.h"
#include "tqos/platform/utf8.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_link.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/error_report.h"
#include "tqos/system/kernel.h"
#include "tqos/system/settings.h"
#include "tqos/system/version.h"
#include "ui/screen_client_manager.h"
#include "ui/skin/appearance.h"
#include "tqos/tests/file_test_support.h"
#include "ui/tests/skin_test_support.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Adds the writing of skin folders, the finding of cache files on disk and a simulated new start
// to the base fixture. None of these helpers loads a skin; a test makes its files first and then
// loads.
class SKIN_LOAD_TEST : public SKIN_TEST {
protected:
    // A skin folder with its description: a parent and integer settings.
    void make_skin(const std::string& name, const std::string& parent,
        const std::vector<std::pair<std::string, std::string>>& settings)
    {
        // The text is joined without escaping, so names, codes and values must hold no quotes,
        // ampersands or angle brackets.
        std::string text = "<record>";
        // An empty parent leaves the prnt entry out, so the record names no parent at all.
        if (!parent.empty())
            text += "<string id=\"prnt\" value=\"" + parent + "\"/>";
        // Values come as text but are written as integer entries, so each must spell a number.
        for (const auto& [code, value] : settings)
            text += "<integer id=\"" + code + "\" value=\"" + value + "\"/>";
        // Folder and file share the skin's name. Each call writes the complete record, so calling
        // again with the same name replaces the earlier settings and merges nothing; several tests
        // change a skin this way.
        write_text("skins/" + name + "/" + name + ".xml", text + "</record>");
    }
    std::string cache_file(const std::string& language, const std::string& name) const
    {
        // The program's own FOLDER is asked for the place, so the path follows wherever the
        // program puts its cache. EXPECT is used because ASSERT cannot stand in a function that
        // returns a value.
        FOLDER cache;
        EXPECT_TRUE(succeeded(cache.go_to_skin_cache_folder()));
        std::string path;
        // Each UTF-16 unit becomes one char, which is right only while the path is plain ASCII.
        for (char16_t unit : cache.get_path().view())
            path += char(unit);
        // The language follows the folder path directly, so that path has to end in a slash.
        return path + language + "/" + name + ".dat";
    }
    std::string cache_folder() const
    {
        // Builds a path with a known tail and cuts the tail's seven characters off again, which
        // leaves the cache folder with its closing slash.
        const std::string file = cache_file("x", "y");
        return file.substr(0, file.size() - std::string("x/y.dat").size());
    }
    // A fresh start: the index and the skin forgotten, as in a new run.
    static void restart()
    {
        // Only what is in memory goes; the skin files and the cache on disk stay. The next load
        // must therefore take its values from one of those two.
        clear_resource_index();
        destroy_skin();
    }
};

// The lines written to the program's log while it lives.
class LOG_CAPTURE : public MESSAGE_BOX_OBSERVER {
public:
    // The observer is a raw pointer to this object, and the destructor sets it to null, not back
    // to an earlier one. Two captures must not overlap: the end of the first would silence the
    // second. That is why some tests close a block around the first capture.
    LOG_CAPTURE() { set_message_box_observer(this); }
    ~LOG_CAPTURE() override { set_message_box_observer(nullptr); }
    void message_box_shown(std::u16string_view title, std::u16string_view text) override
    {
        // Kept as title, colon and text in UTF-8, so a test can compare a whole box with an
        // ordinary string literal.
        boxes.push_back(std::string(utf16_to_utf8(title)) + ": " + utf16_to_utf8(text));
    }
    void log_line_written(std::u16string_view line) override { lines.push_back(utf16_to_utf8(line)); }

    // Log lines and boxes are kept apart, each in order of arrival, so a test can demand exactly
    // one of a kind or none.
    std::vector<std::string> lines;
    std::vector<std::string> boxes;
};

} // namespace

// Each value is the number of the level that wrote it: 1 alpha, 2 beta, 3 gamma, 4 gamma's
// settings file. dcwd stands in all four and must give 1, mtcd starts at beta and gives 2, and
// sdiv stands only in the settings file and gives 4.
TEST_F(SKIN_LOAD_TEST, the_skin_named_first_overrides_its_parents_and_every_skin_overrides_the_settings)
{
    make_skin("alpha", "beta", { { "dcwd", "1" }, { "dcht", "1" } });
    make_skin("beta", "gamma", { { "dcwd", "2" }, { "mtcd", "2" } });
    make_skin("gamma", "", { { "dcwd", "3" }, { "hvtm", "3" }, { "sdin", "3" } });
    // Three of these codes also stand in gamma's description with the value 3, so a 4 in any of
    // them would mean that the settings file had wrongly won.
    write_text("skins/gamma/settings/settings.xml",
        record_of({ { "dcwd", "4" }, { "hvtm", "4" }, { "sdin", "4" }, { "sdiv", "4" } }));
    load_skin(STRING("alpha"), false);
    const SKIN& skin = get_skin();
    EXPECT_EQ(skin.get_name(), STRING("alpha"));
    EXPECT_EQ(skin.default_control_width, 1);
    EXPECT_EQ(skin.default_control_height, 1);
    EXPECT_EQ(skin.double_click_time, 2u);
    EXPECT_EQ(skin.hover_time, 3u);
    EXPECT_EQ(skin.screen_repeat_delay, 3u);
    EXPECT_EQ(skin.screen_repeat_interval, 4u);
    // Nothing in this test sets the skin setting; the load itself has stored the name.
    EXPECT_EQ(get_setting_string(SYMBOL("skin"), TYPED_VALUE(), false, true), STRING("alpha"));
}

// The two skins give different widths, 7 and 8, so the width alone shows which of them was loaded.
TEST_F(SKIN_LOAD_TEST, an_unknown_skin_falls_back_to_the_default_skin)
{
    make_skin("metallic2006", "", { { "dcwd", "7" } });
    make_skin("other", "", { { "dcwd", "8" } });
    load_skin(STRING("no such skin"), false);
    EXPECT_EQ(get_skin().get_name(), STRING("metallic2006"));
    EXPECT_EQ(get_skin().default_control_width, 7);
    // The setting holds the name of the skin that was really loaded, not the unknown one that was
    // asked for.
    EXPECT_EQ(get_setting_string(SYMBOL("skin"), TYPED_VALUE(), false, true), STRING("metallic2006"));
    // The setting chooses the skin at start-up.
    restart();
    set_setting(SYMBOL("skin"), TYPED_VALUE(STRING("other")));
    load_skin_from_settings(false);
    EXPECT_EQ(get_skin().default_control_width, 8);
}

// Every size is a different number, so an answer shows which property it came from.
TEST_F(SKIN_LOAD_TEST, the_size_flags_pick_small_large_or_normal)
{
    PROPERTY_VALUE_LIST sizes;
    sizes.set(four_char_code("txss"), TYPED_VALUE(int32_t(8)));
    sizes.set(four_char_code("txsn"), TYPED_VALUE(int32_t(10)));
    sizes.set(four_char_code("txsl"), TYPED_VALUE(int32_t(12)));
    // Adding i to the code steps its last character from 0 to 1 up to 7, which relies on that
    // character lying in the lowest byte. With i = 3 the code becomes htm3 and its value 23.
    for (int i = 1; i <= 7; ++i)
        sizes.set(four_char_code("htm0") + uint32_t(i), TYPED_VALUE(int32_t(20 + i)));
    SKIN& skin = get_skin();
    skin.set_properties(sizes);
    struct CASE {
        uint32_t flags;
        uint8_t size;
    };
    // 0x100 picks large and 0x200 small; with both set, as in 0x300, small wins.
    for (const CASE& c : { CASE { 0, 10 }, CASE { 0x100, 12 }, CASE { 0x200, 8 }, CASE { 0x300, 8 } }) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(skin.get_text_size(c.flags), c.size);
    }
    for (int32_t size_class : { 1, 2, 4, 7 })
        EXPECT_EQ(skin.get_size_for_class(size_class), 20 + size_class);
    // 0, 9 and -1 lie outside the seven classes and get the 23 of class 3; the 3 in this list
    // reaches the same number directly.
    for (int32_t size_class : { 0, 3, 9, -1 })
        EXPECT_EQ(skin.get_size_for_class(size_class), 23) << size_class;
    EXPECT_EQ(skin.get_html_size(), 23);
}

// The setting governs only whether a cache is read. Each phase builds on the cache that the phase
// before it left behind.
TEST_F(SKIN_LOAD_TEST, the_cache_is_written_even_with_cache_skin_off_and_used_when_on)
{
    make_skin("alpha", "", { { "dcwd", "5" } });
    set_setting(SYMBOL("cache_skin"), TYPED_VALUE(false));
    load_skin(STRING("alpha"), false);
    // No language loaded: the folder "none".
    EXPECT_TRUE(std::filesystem::exists(cache_file("none", "alpha")));
    // With the cache off the folders are walked again.
    make_skin("alpha", "", { { "dcwd", "6" } });
    // The load after this one must give 6, not the cached 5. It also writes a cache holding 6,
    // which the last phase needs.
    restart();
    load_skin(STRING("alpha"), false);
    EXPECT_EQ(get_skin().default_control_width, 6);
    // With it on, the cache answers and restores the index while the files
    // it was made from keep their sizes and times: a change that keeps both
    // is not seen, and the cache's settings stand.
    set_setting(SYMBOL("cache_skin"), TYPED_VALUE(true));
    const std::string description = data_path() + "skins/alpha/alpha.xml";
    // The time is taken before the file is rewritten and put back afterwards. Changing 6 to 9
    // keeps the length, so neither size nor time shows the change.
    const auto written = std::filesystem::last_write_time(description);
    make_skin("alpha", "", { { "dcwd", "9" } });
    std::filesystem::last_write_time(description, written);
    restart();
    LOG_CAPTURE log;
    load_skin(STRING("alpha"), false);
    EXPECT_EQ(get_skin().default_control_width, 6);
    // The restart emptied the index, so this property can only have come back with the load that
    // used the cache.
    EXPECT_TRUE(SYMBOL("alpha").has_property(four_char_code("xmfl")));
    EXPECT_TRUE(log.lines.empty());
}

// The cache holds what it was made from: a skin file changed, added or
// removed, a folder the walk looked for made since, or other search folders
// make it useless. It is thrown away with a line in the log and made again,
// and the next start uses the new one.
TEST_F(SKIN_LOAD_TEST, a_cache_made_from_other_skin_files_is_thrown_away_and_made_again)
{
    // One step of a chain: change alters the skin files, and width is what the skin must give with
    // all the changes up to that step in place.
    struct CASE {
        const char* what;
        std::function<void()> change;
        int32_t width; // the width the skin gives after the change
    };
    // The order matters, as each change works on the files the earlier ones left: the picture
    // removed is the one added just before. The added settings file says 13, but the description's
    // 12 overrides it. The file in the language folder then overrides both with 14, which stays
    // once the settings are gone.
    const CASE cases[] = {
        { "a description rewritten", [&] { make_skin("alpha", "", { { "dcwd", "12" } }); }, 12 },
        { "a settings file added", [&] { write_text("skins/alpha/settings/settings.xml", record_of({ { "dcwd", "13" }, { "hvtm", "1" } })); }, 12 },
        { "a picture added", [&] { write_picture("skins/alpha/graphics/new", 1, 1, 0xFF000001); }, 12 },
        { "a picture removed", [&] { std::filesystem::remove(data_path() + "skins/alpha/graphics/new.png"); }, 12 },
        { "the skin's language folder made", [&] { write_text("skins/alpha/none/alpha.xml", record_of({ { "dcwd", "14" } })); }, 14 },
        { "the settings removed", [&] { std::filesystem::remove_all(data_path() + "skins/alpha/settings"); }, 14 },
    };
    make_skin("alpha", "", { { "dcwd", "5" } });
    load_skin(STRING("alpha"), false);
    const std::string cache = cache_file("none", "alpha");
    ASSERT_TRUE(std::filesystem::exists(cache));
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        restart();
        {
            // The block ends this capture before the next one is made, so that its destructor does
            // not unhook the second.
            LOG_CAPTURE log;
            load_skin(STRING("alpha"), false);
            EXPECT_EQ(get_skin().default_control_width, c.width);
            // An ASSERT, because the next check reads the first line and must not run on an empty
            // list.
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_EQ(log.lines[0],
                "The skin cache " + cache + " was made from other skin files than there are now: it was removed "
                "and is made again.");
        }
        EXPECT_TRUE(std::filesystem::exists(cache));
        // The second start runs on unchanged files. Without it, a cache that was thrown away and
        // rebuilt at every start would pass unnoticed.
        restart();
        LOG_CAPTURE log;
        load_skin(STRING("alpha"), false);
        EXPECT_EQ(get_skin().default_control_width, c.width);
        EXPECT_TRUE(log.lines.empty()) << "the cache made again serves";
    }
}

// A skin that is nowhere (an empty data folder) is not loaded: nothing of
// it is kept, above all no cache that would stand for the skin at every
// later start, and the start ends with an error naming where it looked.
TEST_F(SKIN_LOAD_TEST, a_skin_that_is_not_there_leaves_no_cache_and_ends_the_start)
{
    // This capture lives through the whole test, so the single box expected further down counts
    // for both failed attempts together.
    LOG_CAPTURE log;
    load_skin(STRING("metallic2006"), false);
    EXPECT_FALSE(get_skin().is_loaded());
    EXPECT_FALSE(std::filesystem::exists(cache_file("none", "metallic2006")));
    // A failed load stores no name, unlike the fallback to a default skin that exists.
    EXPECT_EQ(get_setting_string(SYMBOL("skin"), TYPED_VALUE(), false, true), STRING());

    restart();
    SCREEN_CLIENT_MANAGER manager;
    manager.load_chosen_skin();
    ASSERT_EQ(log.boxes.size(), 1u);
    const std::string data = data_path();
    // The wording is compared only up to the first folder listed, since the folders depend on
    // where the test runs. If no such folder were listed, the whole text would be compared and the
    // check would fail.
    EXPECT_EQ(log.boxes[0].substr(0, log.boxes[0].find("\n" + data)),
        "Error: Unable to load the skin \"metallic2006\".\n\nIt was looked for in:");
    EXPECT_NE(log.boxes[0].find("\n" + data + "skins/metallic2006/"), std::string::npos) << log.boxes[0];
    // The error only requests the end of the program, so the test can go on and try again with the
    // skin in place.
    EXPECT_TRUE(is_quit_requested());
    EXPECT_FALSE(std::filesystem::exists(cache_file("none", "metallic2006")));

    // Once the skin is there the start loads it.
    restart();
    make_skin("metallic2006", "", { { "dcwd", "7" } });
    load_skin(STRING("metallic2006"), false);
    EXPECT_TRUE(get_skin().is_loaded());
    EXPECT_EQ(get_skin().default_control_width, 7);
}

// The second argument takes the reason for a refusal. The same folder is tried three times: empty,
// with a bare skin folder, and with a description in it.
TEST_F(SKIN_LOAD_TEST, a_data_folder_serves_only_with_the_default_skin)
{
    STRING missing;
    EXPECT_FALSE(data_folder_holds_default_skin(data_folder(), missing));
    EXPECT_EQ(missing, STRING("its \"data\" holds no skin \"metallic2006\""));
    std::filesystem::create_directories(data_path() + "skins/metallic2006");
    EXPECT_FALSE(data_folder_holds_default_skin(data_folder(), missing)) << "a folder without its description";
    make_skin("metallic2006", "", {});
    // Emptied because the refusals before left their text in it; the last check then shows that a
    // success writes no reason.
    missing = STRING();
    EXPECT_TRUE(data_folder_holds_default_skin(data_folder(), missing));
    EXPECT_TRUE(missing.is_empty());
}

// One good cache is read into memory, and each case writes a damaged copy over the file. Each must
// lead to the same outcome: one log line with its reason, the right width from the skin files, and
// a new cache that the next start accepts silently.
TEST_F(SKIN_LOAD_TEST, a_cache_of_another_version_a_truncated_one_or_a_foreign_one_is_rebuilt)
{
    make_skin("alpha", "", { { "dcwd", "5" } });
    load_skin(STRING("alpha"), false);
    const std::string path = cache_file("none", "alpha");
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // The cases below cut or overwrite fixed numbers of bytes, so a very short file would put them
    // outside the buffer.
    ASSERT_GT(whole.size(), 40u);

    // The program version follows the header, field by field.
    FILE_STREAM stream;
    FOLDER folder(STRING(path.substr(0, path.rfind('/') + 1).c_str()));
    ASSERT_TRUE(stream.open(folder, STRING("alpha"), SYMBOL(".dat"), FILE_MODE::READ, 4));
    uint8_t version_bytes[9] = {};
    ASSERT_TRUE(stream.read(version_bytes, 9));
    // Without a kernel a default VERSION is compared instead, so the test does not depend on one
    // running.
    const VERSION running = get_kernel() ? get_kernel()->get_version() : VERSION();
    const uint32_t build = running.get_build();
    // Nine bytes: major, minor, revision and stage, then the build in four bytes with the lowest
    // first, then the kind. A build of 300 would be stored as 44, 1, 0, 0.
    const uint8_t expected[9] = { running.get_major(), running.get_minor(), running.get_revision(),
        running.get_stage(), uint8_t(build), uint8_t(build >> 8), uint8_t(build >> 16), uint8_t(build >> 24),
        running.get_kind() };
    EXPECT_EQ(std::vector<uint8_t>(version_bytes, version_bytes + 9), std::vector<uint8_t>(expected, expected + 9));
    // The offset of the first version byte in the file; two of the cases below aim their damage
    // with it.
    const int32_t version_at = stream.get_data_start();
    stream.close();

    struct CASE {
        const char* what;
        std::function<std::vector<char>(std::vector<char>)> damage;
        const char* reason;
    };
    // Each damage function takes the bytes by value, so no case sees another's damage. The cut at
    // version_at + 12 keeps the nine version bytes and three more: the version still matches and
    // the reading fails in what follows it.
    const CASE cases[] = {
        { "another program version",
            [&](std::vector<char> bytes) {
                // Changes the major number alone; everything else in the file stays as it was.
                bytes[size_t(version_at)] = char(bytes[size_t(version_at)] + 1);
                return bytes;
            },
            "was made by another version of the program" },
        { "cut inside the symbol records",
            [](std::vector<char> bytes) { return std::vector<char>(bytes.begin(), bytes.end() - 3); },
            "cannot be read" },
        { "cut at the end marker",
            [](std::vector<char> bytes) { return std::vector<char>(bytes.begin(), bytes.end() - 1); },
            "cannot be read" },
        { "cut in its sources",
            [&](std::vector<char> bytes) { return std::vector<char>(bytes.begin(), bytes.begin() + version_at + 12); },
            "cannot be read" },
        { "not a cache file",
            [](std::vector<char> bytes) {
                // Overwrites the start of the header, so the file is refused as foreign before its
                // version counts.
                std::fill(bytes.begin(), bytes.begin() + 8, 'x');
                return bytes;
            },
            "is not a skin cache of this program" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<char> damaged = c.damage(whole);
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the load. Opening it also empties the old file, so a shorter copy keeps no old
        // tail.
        std::ofstream(path, std::ios::binary).write(damaged.data(), std::streamsize(damaged.size()));
        restart();
        {
            LOG_CAPTURE log;
            load_skin(STRING("alpha"), false);
            EXPECT_EQ(get_skin().default_control_width, 5);
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_EQ(log.lines[0],
                "The skin cache " + path + " " + c.reason + ": it was removed and is made again.");
        }
        // Rewritten whole: the next start reads it.
        restart();
        LOG_CAPTURE log;
        load_skin(STRING("alpha"), false);
        EXPECT_EQ(get_skin().default_control_width, 5);
        EXPECT_TRUE(log.lines.empty());
    }
}

// The mere presence of clear.txt asks for the clearing; the file is empty.
TEST_F(SKIN_LOAD_TEST, a_clear_file_empties_the_cache_folder_without_following_links)
{
    make_skin("alpha", "", { { "dcwd", "5" } });
    load_skin(STRING("alpha"), false);
    const std::string cache = cache_folder();
    std::filesystem::create_directories(cache + "english");
    std::ofstream(cache + "english/alpha.dat") << "old";
    const std::string outside = desktop.root.path + "/outside";
    std::filesystem::create_directories(outside);
    std::ofstream(outside + "/keep.txt") << "keep";
    // A clearing that went through this link would delete keep.txt, which lies outside the cache
    // folder.
    std::filesystem::create_directory_symlink(outside, cache + "link");
    std::ofstream(cache + "clear.txt") << "";
    make_skin("alpha", "", { { "dcwd", "6" } });
    restart();
    load_skin(STRING("alpha"), false);
    EXPECT_EQ(get_skin().default_control_width, 6);
    EXPECT_FALSE(std::filesystem::exists(cache + "english"));
    // The request is used up with the clearing, so it does not repeat at each later start.
    EXPECT_FALSE(std::filesystem::exists(cache + "clear.txt"));
    EXPECT_TRUE(std::filesystem::exists(outside + "/keep.txt"));
    // The clearing comes before the new cache is written, so this file survives it.
    EXPECT_TRUE(std::filesystem::exists(cache_file("none", "alpha")));
}

TEST_F(SKIN_LOAD_TEST, listing_the_installed_skins)
{
    write_text("skins/alpha/alpha.xml",
        "<record><string id=\"name\" value=\"Alpha\"/><string id=\"auth\" value=\"Ann\"/>"
        "<string id=\"desc\" value=\"Light\"/><string id=\"vers\" value=\"2.1\"/></record>");
    write_text("skins/bare/bare.xml", "<record><string id=\"name\" value=\"Bare\"/></record>");
    // A folder without a description still counts as a skin, but listing it returns false and
    // gives only its folder name to go by.
    std::filesystem::create_directories(data_path() + "skins/broken");
    EXPECT_EQ(count_skins(), 3);
    STRING folder, name, author, description, version;
    ASSERT_TRUE(list_skins(0, folder, name, author, description, version));
    EXPECT_EQ(folder, STRING("alpha"));
    EXPECT_EQ(name, STRING("Alpha"));
    EXPECT_EQ(author, STRING("Ann"));
    EXPECT_EQ(description, STRING("Light"));
    EXPECT_EQ(version, STRING("2.1"));
    // Without a version it is 1.00, without an author none.
    ASSERT_TRUE(list_skins(1, folder, name, author, description, version));
    EXPECT_EQ(folder, STRING("bare"));
    // The strings still hold 2.1 and Ann from the call before, so these checks also show that each
    // call resets what a skin does not state.
    EXPECT_EQ(version, STRING("1.00"));
    EXPECT_EQ(author, STRING());
    EXPECT_FALSE(list_skins(2, folder, name, author, description, version));
    EXPECT_EQ(folder, STRING("broken"));
    // Index -1 stands for the default skin and succeeds, although no such folder was made here.
    EXPECT_TRUE(list_skins(-1, folder, name, author, description, version));
    EXPECT_EQ(folder, STRING("metallic2006"));
}

// Both skins have a picture of the same name that differs only in its pixel, so the drawn colour
// tells whose picture the appearance holds.
TEST_F(SKIN_LOAD_TEST, reloading_a_skin_replaces_the_index_and_reloads_live_appearances)
{
    write_picture("skins/alpha/graphics/x", 1, 1, 0xFF000001);
    write_picture("skins/beta/graphics/x", 1, 1, 0xFF000002);
    make_skin("alpha", "", {});
    make_skin("beta", "", {});
    load_skin(STRING("alpha"), false);
    APPEARANCE appearance(STRING("x"), false, false, false);
    IMAGE target;
    fill_image(target, 1, 1, 0);
    appearance.draw(target, RECTANGLE(0, 0, 1, 1), APPEARANCE::ENABLED_FLAG);
    EXPECT_EQ(target.get_pixel(0, 0), 0xFF000001u);
    // The true asks for the appearances already alive to be loaded again. The same object, made
    // under alpha, must draw beta's pixel afterwards.
    load_skin(STRING("beta"), true);
    appearance.draw(target, RECTANGLE(0, 0, 1, 1), APPEARANCE::ENABLED_FLAG);
    EXPECT_EQ(target.get_pixel(0, 0), 0xFF000002u);
}

TEST_F(SKIN_LOAD_TEST, the_client_manager_loads_the_chosen_skin_and_clears_the_index_at_shut_down)
{
    make_skin("alpha", "", { { "dcwd", "3" } });
    write_picture("skins/alpha/graphics/x", 1, 1, 0xFF000001);
    set_setting(SYMBOL("skin"), TYPED_VALUE(STRING("alpha")));
    SCREEN_CLIENT_MANAGER manager;
    manager.load_chosen_skin();
    EXPECT_EQ(get_skin().get_name(), STRING("alpha"));
    EXPECT_TRUE(picture_exists(STRING("x")));
    // The picture's file is still on disk; it is no longer found because the index was cleared.
    manager.release_resources();
    EXPECT_FALSE(picture_exists(STRING("x")));
}

// The link gets only a name and makes the appearance itself. The picture is 2 wide so that the
// width proves it was really loaded.
TEST_F(SKIN_LOAD_TEST, property_links_make_their_appearances_through_the_skin)
{
    write_picture("skins/alpha/graphics/x", 2, 1, 0xFF000001);
    make_skin("alpha", "", {});
    load_skin(STRING("alpha"), false);
    // A link with a single slot, which is why index 0 is read below.
    APPEARANCE_LINK<1> link;
    bool changed = false;
    EXPECT_TRUE(link.set_property(four_char_code("aprn"), TYPED_VALUE(STRING("x")), changed));
    EXPECT_TRUE(changed);
    APPEARANCE* made = link.get(0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->get_name(), STRING("x"));
    EXPECT_TRUE(made->is_loaded());
    EXPECT_EQ(made->get_width(APPEARANCE::ENABLED_FLAG), 2);
}

// The old file is compared byte for byte after a load whose cache write cannot finish.
TEST_F(SKIN_LOAD_TEST, a_cache_write_that_fails_leaves_the_old_cache_whole)
{
    make_skin("alpha", "", { { "dcwd", "5" } });
    load_skin(STRING("alpha"), false);
    const std::string path = cache_file("none", "alpha");
    std::ifstream before_stream(path, std::ios::binary);
    const std::vector<char> before((std::istreambuf_iterator<char>(before_stream)), std::istreambuf_iterator<char>());
    before_stream.close();
    // With the cache off the load walks the folders and then writes a cache again, which is the
    // write that has to fail.
    set_setting(SYMBOL("cache_skin"), TYPED_VALUE(false));
    make_skin("alpha", "", { { "dcwd", "6" } });
    restart();
    {
        // The limit ends with the block, and the skin file is written before it, so it only
        // affects what the load writes.
        SCOPED_WRITE_LIMIT limit(64);
        load_skin(STRING("alpha"), false);
    }
    // A failed cache write does not fail the load: the new width is in use.
    EXPECT_EQ(get_skin().default_control_width, 6);
    std::ifstream after_stream(path, std::ios::binary);
    const std::vector<char> after((std::istreambuf_iterator<char>(after_stream)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, before);
    // No partial file is left beside it.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(path.substr(0, path.rfind('/'))))
        files += entry.is_regular_file() ? 1 : 0;
    // Only the old cache may lie in the language folder; a leftover temporary file would make the
    // count 2.
    EXPECT_EQ(files, 1u);
}
