#include "ui/skin/skin.h"

#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_link.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/file_stream.h"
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

class SKIN_LOAD_TEST : public SKIN_TEST {
protected:
    // A skin folder with its description: a parent and integer settings.
    void make_skin(const std::string& name, const std::string& parent,
        const std::vector<std::pair<std::string, std::string>>& settings)
    {
        std::string text = "<record>";
        if (!parent.empty())
            text += "<string id=\"prnt\" value=\"" + parent + "\"/>";
        for (const auto& [code, value] : settings)
            text += "<integer id=\"" + code + "\" value=\"" + value + "\"/>";
        write_text("skins/" + name + "/" + name + ".xml", text + "</record>");
    }
    std::string cache_file(const std::string& language, const std::string& name) const
    {
        FOLDER cache;
        EXPECT_TRUE(succeeded(cache.go_to_skin_cache_folder()));
        std::string path;
        for (char16_t unit : cache.get_path().view())
            path += char(unit);
        return path + language + "/" + name + ".dat";
    }
    std::string cache_folder() const
    {
        const std::string file = cache_file("x", "y");
        return file.substr(0, file.size() - std::string("x/y.dat").size());
    }
    // A fresh start: the index and the skin forgotten, as in a new run.
    static void restart()
    {
        clear_resource_index();
        destroy_skin();
    }
};

} // namespace

TEST_F(SKIN_LOAD_TEST, the_skin_named_first_overrides_its_parents_and_every_skin_overrides_the_settings)
{
    make_skin("alpha", "beta", { { "dcwd", "1" }, { "dcht", "1" } });
    make_skin("beta", "gamma", { { "dcwd", "2" }, { "mtcd", "2" } });
    make_skin("gamma", "", { { "dcwd", "3" }, { "hvtm", "3" }, { "sdin", "3" } });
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
    EXPECT_EQ(get_setting_string(SYMBOL("skin"), TYPED_VALUE(), false, true), STRING("alpha"));
}

TEST_F(SKIN_LOAD_TEST, an_unknown_skin_falls_back_to_the_default_skin)
{
    make_skin("metallic2006", "", { { "dcwd", "7" } });
    make_skin("other", "", { { "dcwd", "8" } });
    load_skin(STRING("no such skin"), false);
    EXPECT_EQ(get_skin().get_name(), STRING("metallic2006"));
    EXPECT_EQ(get_skin().default_control_width, 7);
    EXPECT_EQ(get_setting_string(SYMBOL("skin"), TYPED_VALUE(), false, true), STRING("metallic2006"));
    // The setting chooses the skin at start-up.
    restart();
    set_setting(SYMBOL("skin"), TYPED_VALUE(STRING("other")));
    load_skin_from_settings(false);
    EXPECT_EQ(get_skin().default_control_width, 8);
}

TEST_F(SKIN_LOAD_TEST, the_size_flags_pick_small_large_or_normal)
{
    PROPERTY_VALUE_LIST sizes;
    sizes.set(four_char_code("txss"), TYPED_VALUE(int32_t(8)));
    sizes.set(four_char_code("txsn"), TYPED_VALUE(int32_t(10)));
    sizes.set(four_char_code("txsl"), TYPED_VALUE(int32_t(12)));
    for (int i = 1; i <= 7; ++i)
        sizes.set(four_char_code("htm0") + uint32_t(i), TYPED_VALUE(int32_t(20 + i)));
    SKIN& skin = get_skin();
    skin.set_properties(sizes);
    struct CASE {
        uint32_t flags;
        uint8_t size;
    };
    for (const CASE& c : { CASE { 0, 10 }, CASE { 0x100, 12 }, CASE { 0x200, 8 }, CASE { 0x300, 8 } }) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(skin.get_text_size(c.flags), c.size);
    }
    for (int32_t size_class : { 1, 2, 4, 7 })
        EXPECT_EQ(skin.get_size_for_class(size_class), 20 + size_class);
    for (int32_t size_class : { 0, 3, 9, -1 })
        EXPECT_EQ(skin.get_size_for_class(size_class), 23) << size_class;
    EXPECT_EQ(skin.get_html_size(), 23);
}

TEST_F(SKIN_LOAD_TEST, the_cache_is_written_even_with_cache_skin_off_and_used_when_on)
{
    make_skin("alpha", "", { { "dcwd", "5" } });
    set_setting(SYMBOL("cache_skin"), TYPED_VALUE(false));
    load_skin(STRING("alpha"), false);
    // No language loaded: the folder "none".
    EXPECT_TRUE(std::filesystem::exists(cache_file("none", "alpha")));
    // With the cache off the folders are walked again.
    make_skin("alpha", "", { { "dcwd", "6" } });
    restart();
    load_skin(STRING("alpha"), false);
    EXPECT_EQ(get_skin().default_control_width, 6);
    // With it on, the cache answers, stale or not, and restores the index.
    set_setting(SYMBOL("cache_skin"), TYPED_VALUE(true));
    make_skin("alpha", "", { { "dcwd", "9" } });
    restart();
    load_skin(STRING("alpha"), false);
    EXPECT_EQ(get_skin().default_control_width, 6);
    EXPECT_TRUE(SYMBOL("alpha").has_property(four_char_code("xmfl")));
}

TEST_F(SKIN_LOAD_TEST, a_cache_of_another_version_a_truncated_one_or_a_foreign_one_is_rebuilt)
{
    make_skin("alpha", "", { { "dcwd", "5" } });
    load_skin(STRING("alpha"), false);
    const std::string path = cache_file("none", "alpha");
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    ASSERT_GT(whole.size(), 40u);

    // The program version follows the header, field by field.
    FILE_STREAM stream;
    FOLDER folder(STRING(path.substr(0, path.rfind('/') + 1).c_str()));
    ASSERT_TRUE(stream.open(folder, STRING("alpha"), SYMBOL(".dat"), FILE_MODE::READ, 3));
    uint8_t version_bytes[9] = {};
    ASSERT_TRUE(stream.read(version_bytes, 9));
    const VERSION running = get_kernel() ? get_kernel()->get_version() : VERSION();
    const uint32_t build = running.get_build();
    const uint8_t expected[9] = { running.get_major(), running.get_minor(), running.get_revision(),
        running.get_stage(), uint8_t(build), uint8_t(build >> 8), uint8_t(build >> 16), uint8_t(build >> 24),
        running.get_kind() };
    EXPECT_EQ(std::vector<uint8_t>(version_bytes, version_bytes + 9), std::vector<uint8_t>(expected, expected + 9));
    const int32_t version_at = stream.get_data_start();
    stream.close();

    struct CASE {
        const char* what;
        std::function<std::vector<char>(std::vector<char>)> damage;
    };
    const CASE cases[] = {
        { "another program version",
            [&](std::vector<char> bytes) {
                bytes[size_t(version_at)] = char(bytes[size_t(version_at)] + 1);
                return bytes;
            } },
        { "cut inside the symbol records", [](std::vector<char> bytes) { return std::vector<char>(bytes.begin(), bytes.end() - 3); } },
        { "cut at the end marker", [](std::vector<char> bytes) { return std::vector<char>(bytes.begin(), bytes.end() - 1); } },
        { "not a cache file", [](std::vector<char> bytes) {
             std::fill(bytes.begin(), bytes.begin() + 8, 'x');
             return bytes;
         } },
    };
    int32_t width = 10;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        make_skin("alpha", "", { { "dcwd", std::to_string(++width) } });
        const std::vector<char> damaged = c.damage(whole);
        std::ofstream(path, std::ios::binary).write(damaged.data(), std::streamsize(damaged.size()));
        restart();
        load_skin(STRING("alpha"), false);
        EXPECT_EQ(get_skin().default_control_width, width);
        // Rewritten whole: the next start reads it.
        restart();
        load_skin(STRING("alpha"), false);
        EXPECT_EQ(get_skin().default_control_width, width);
    }
}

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
    std::filesystem::create_directory_symlink(outside, cache + "link");
    std::ofstream(cache + "clear.txt") << "";
    make_skin("alpha", "", { { "dcwd", "6" } });
    restart();
    load_skin(STRING("alpha"), false);
    EXPECT_EQ(get_skin().default_control_width, 6);
    EXPECT_FALSE(std::filesystem::exists(cache + "english"));
    EXPECT_FALSE(std::filesystem::exists(cache + "clear.txt"));
    EXPECT_TRUE(std::filesystem::exists(outside + "/keep.txt"));
    EXPECT_TRUE(std::filesystem::exists(cache_file("none", "alpha")));
}

TEST_F(SKIN_LOAD_TEST, listing_the_installed_skins)
{
    write_text("skins/alpha/alpha.xml",
        "<record><string id=\"name\" value=\"Alpha\"/><string id=\"auth\" value=\"Ann\"/>"
        "<string id=\"desc\" value=\"Light\"/><string id=\"vers\" value=\"2.1\"/></record>");
    write_text("skins/bare/bare.xml", "<record><string id=\"name\" value=\"Bare\"/></record>");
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
    EXPECT_EQ(version, STRING("1.00"));
    EXPECT_EQ(author, STRING());
    EXPECT_FALSE(list_skins(2, folder, name, author, description, version));
    EXPECT_EQ(folder, STRING("broken"));
    EXPECT_TRUE(list_skins(-1, folder, name, author, description, version));
    EXPECT_EQ(folder, STRING("metallic2006"));
}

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
    manager.release_resources();
    EXPECT_FALSE(picture_exists(STRING("x")));
}

TEST_F(SKIN_LOAD_TEST, property_links_make_their_appearances_through_the_skin)
{
    write_picture("skins/alpha/graphics/x", 2, 1, 0xFF000001);
    make_skin("alpha", "", {});
    load_skin(STRING("alpha"), false);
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

TEST_F(SKIN_LOAD_TEST, a_cache_write_that_fails_leaves_the_old_cache_whole)
{
    make_skin("alpha", "", { { "dcwd", "5" } });
    load_skin(STRING("alpha"), false);
    const std::string path = cache_file("none", "alpha");
    std::ifstream before_stream(path, std::ios::binary);
    const std::vector<char> before((std::istreambuf_iterator<char>(before_stream)), std::istreambuf_iterator<char>());
    before_stream.close();
    set_setting(SYMBOL("cache_skin"), TYPED_VALUE(false));
    make_skin("alpha", "", { { "dcwd", "6" } });
    restart();
    {
        SCOPED_WRITE_LIMIT limit(64);
        load_skin(STRING("alpha"), false);
    }
    EXPECT_EQ(get_skin().default_control_width, 6);
    std::ifstream after_stream(path, std::ios::binary);
    const std::vector<char> after((std::istreambuf_iterator<char>(after_stream)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, before);
    // No partial file is left beside it.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(path.substr(0, path.rfind('/'))))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u);
}
