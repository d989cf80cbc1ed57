/*
 * Builds small skin folders on disk, registers them as data subfolders and checks which names then
 * find which resource. Registration turns files and config.xml settings into properties on
 * symbols, and the lookups for pictures, fonts, mappings and property lists start from those
 * names. The files have to be written before register_data_subfolder runs, because the names come
 * from its scan. Pictures are a single pixel of a known colour, so the colour tells which file
 * answered.
 */
#include "ui/skin/resource_index.h"

#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "tqos/system/random.h"
#include "ui/tests/skin_test_support.h"
#include "ui/text/font.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

class RESOURCE_INDEX_TEST : public SKIN_TEST {
protected:
    // Gives 0 when the name finds nothing. The colours written here all have 0xFF in the top byte,
    // so 0 can't be mistaken for a pixel. The name goes without its leading "graphics/", while
    // follow_mappings takes it in full.
    uint32_t picture_colour(const char* name)
    {
        PICTURE_RESOURCE picture;
        find_picture(picture, STRING(name), PICTURE_PROXY::NO_SIZE, PICTURE_PROXY::NO_SIZE, 0);
        return picture ? picture->get_image()->get_pixel(0, 0) : 0;
    }
    static const TYPED_VALUE& property(const char* name, const char (&code)[5])
    {
        return SYMBOL(name).get_property(four_char_code(code));
    }
};

} // namespace

TEST_F(RESOURCE_INDEX_TEST, the_first_registration_of_a_name_wins)
{
    // Paper and paper collide only once lower-cased. "other" exists in the second folder alone and
    // shows that this folder was registered too, with just its duplicate passed over.
    write_picture("first/graphics/boxes/plain/Paper", 1, 1, 0xFF0000FF);
    write_picture("second/graphics/boxes/plain/paper", 1, 1, 0xFF00FF00);
    write_picture("second/graphics/boxes/plain/other", 1, 1, 0xFF00FF00);
    register_data_subfolder("first");
    register_data_subfolder("second");
    // Names are lower-cased at registration.
    EXPECT_EQ(picture_colour("boxes/plain/paper"), 0xFF0000FFu);
    EXPECT_EQ(picture_colour("boxes/plain/other"), 0xFF00FF00u);
    EXPECT_TRUE(picture_exists(STRING("boxes/plain/paper")));
    EXPECT_FALSE(picture_exists(STRING("boxes/plain/none")));
    PICTURE_RESOURCE none;
    find_picture(none, STRING("boxes/plain/none"), PICTURE_PROXY::NO_SIZE, PICTURE_PROXY::NO_SIZE, 0);
    EXPECT_TRUE(none.is_empty());
}

TEST_F(RESOURCE_INDEX_TEST, the_mappings_example_loads_the_mapped_picture)
{
    write_picture("skin/graphics/backgrounds/main", 1, 1, 0xFF111111);
    write_picture("skin/graphics/backgrounds/main2", 1, 1, 0xFF222222);
    // "to" is a full resource name, while "from" is relative to the folder holding the config:
    // "main2" becomes "graphics/backgrounds/main2". A file exists under the "to" name as well, so
    // the mapping has to win over it for 0xFF222222 to come back.
    write_text("skin/graphics/backgrounds/config.xml",
        "<record><list id=\"mappings\"><record to=\"graphics/backgrounds/main\" from=\"main2\"/></list></record>");
    register_data_subfolder("skin");
    EXPECT_EQ(picture_colour("backgrounds/main"), 0xFF222222u);
    STRING resolved;
    // True means that a mapping was followed. main2 has none, so the second call returns false and
    // the name stands as it is.
    EXPECT_TRUE(follow_mappings(STRING("graphics/backgrounds/main"), resolved));
    EXPECT_EQ(resolved, STRING("graphics/backgrounds/main2"));
    EXPECT_FALSE(follow_mappings(STRING("graphics/backgrounds/main2"), resolved));
    EXPECT_EQ(resolved, STRING("graphics/backgrounds/main2"));
}

TEST_F(RESOURCE_INDEX_TEST, a_mapping_in_the_registered_folder_itself_has_no_leading_slash)
{
    write_picture("skin/top", 1, 1, 0xFF333333);
    // The config lies in the registered folder, whose own path within the index is empty. Putting
    // a slash between that and "top" would give "/top", which is not the picture's name.
    write_text("skin/config.xml", "<record><list id=\"mappings\"><record to=\"graphics/alias\" from=\"top\"/></list></record>");
    register_data_subfolder("skin");
    STRING resolved;
    follow_mappings(STRING("graphics/alias"), resolved);
    EXPECT_EQ(resolved, STRING("top"));
}

TEST_F(RESOURCE_INDEX_TEST, substitutions_auto_maps_and_several_mappings)
{
    for (const char* name : { "one", "two", "three" })
        write_picture(std::string("skin/graphics/pool/") + name, 1, 1, 0xFF000000);
    write_picture("skin/graphics/other", 1, 1, 0xFF444444);
    write_text("skin/graphics/pool/config.xml", "<record><boolean id=\"auto_map\" value=\"true\"/></record>");
    write_text("skin/config.xml",
        "<record><list id=\"substitutions\"><record to=\"graphics/stand_in\" from=\"graphics/other\"/></list></record>");
    register_data_subfolder("skin");
    EXPECT_EQ(picture_colour("stand_in"), 0xFF444444u);
    // auto_map turns the folder's own name into a mapping: "graphics/pool" gets one entry for each
    // of its pictures. The config.xml beside them isn't counted, hence 3.
    const TYPED_VALUE& maps = property("graphics/pool", "maps");
    ASSERT_EQ(maps.type_id(), TYPED_VALUE::TYPE_TYPED_LIST);
    EXPECT_EQ(maps.as_typed_list().get_count(), 3);
    // The seeded generator picks among the three; every one comes up.
    get_global_random().set_seeds(7, 11);
    std::set<std::u16string> picked;
    // With even odds, sixty draws miss a given name with a chance of (2/3)^60, about 3 in 100
    // billion. The fixed seeds make the outcome repeatable.
    for (int i = 0; i < 60; ++i) {
        STRING resolved;
        EXPECT_TRUE(follow_mappings(STRING("graphics/pool"), resolved));
        picked.insert(std::u16string(resolved.view()));
    }
    EXPECT_EQ(picked.size(), 3u);
    // The same seed picks the same sequence.
    std::vector<std::u16string> first;
    std::vector<std::u16string> second;
    // Each run reseeds first; otherwise the second would carry on where the first stopped. Vectors
    // keep the order and the repeats, which a set would lose.
    for (auto* run : { &first, &second }) {
        get_global_random().set_seeds(3, 5);
        for (int i = 0; i < 10; ++i) {
            STRING resolved;
            follow_mappings(STRING("graphics/pool"), resolved);
            run->push_back(std::u16string(resolved.view()));
        }
    }
    EXPECT_EQ(first, second);
}

TEST_F(RESOURCE_INDEX_TEST, a_mapping_cycle_ends_and_names_with_dots_are_refused)
{
    write_picture("skin/graphics/a", 1, 1, 0xFF000000);
    // Each loop name maps to the other, so following them never reaches a name without a mapping
    // and follow_mappings has to stop by itself.
    write_text("skin/config.xml",
        "<record><list id=\"substitutions\">"
        "<record to=\"loop/a\" from=\"loop/b\"/><record to=\"loop/b\" from=\"loop/a\"/>"
        "<record to=\"graphics/escape\" from=\"../../etc/passwd\"/></list></record>");
    register_data_subfolder("skin");
    STRING resolved;
    EXPECT_TRUE(follow_mappings(STRING("loop/a"), resolved));
    // Either name will do, as it depends on the number of steps taken: an even number ends on
    // loop/a, an odd one on loop/b.
    EXPECT_TRUE(resolved == STRING("loop/a") || resolved == STRING("loop/b"));
    // The entry is dropped at registration, so the name carries no mapping for a later lookup to
    // follow.
    EXPECT_FALSE(SYMBOL("graphics/escape").has_property(four_char_code("maps")));
}

TEST_F(RESOURCE_INDEX_TEST, folder_settings_keywords)
{
    write_picture("skin/skipped/graphics/hidden", 1, 1, 0xFF000000);
    write_text("skin/skipped/config.xml", "<record><boolean id=\"dont_scan\" value=\"true\"/></record>");
    write_picture("skin/flat/top", 1, 1, 0xFF000000);
    write_picture("skin/flat/below/deep", 1, 1, 0xFF000000);
    write_text("skin/flat/config.xml", "<record><boolean id=\"dont_recurse\" value=\"true\"/></record>");
    write_text("skin/plain/page.xml", "<record><string id=\"text\" value=\"x\"/></record>");
    write_text("skin/plain/config.xml",
        "<record><boolean id=\"dont_translate\" value=\"true\"/><boolean id=\"cache\" value=\"true\"/></record>");
    write_picture("skin/kept/eager", 1, 1, 0xFF000000);
    write_text("skin/kept/config.xml", "<record><boolean id=\"preload\" value=\"true\"/></record>");
    write_picture("skin/loose/lazy", 1, 1, 0xFF000000);
    register_data_subfolder("skin");

    // dont_scan: nothing registered, but the settings are stored.
    EXPECT_FALSE(SYMBOL("skipped/graphics/hidden").has_property(four_char_code("imfl")));
    // Settings are kept under the folder's full path, not under an index name such as "skipped".
    // The closing slash is part of the symbol's name; without it this would ask a different
    // symbol.
    const std::string skipped = data_path() + "skin/skipped/";
    EXPECT_TRUE(SYMBOL(skipped.c_str()).get_property(four_char_code("conf")).as_property_list().get_bool(
        four_char_code("dscn")));
    // dont_recurse: the folder's files only.
    EXPECT_TRUE(SYMBOL("flat/top").has_property(four_char_code("imfl")));
    EXPECT_FALSE(SYMBOL("flat/below/deep").has_property(four_char_code("imfl")));
    // dont_translate and cache.
    EXPECT_FALSE(property("plain/page", "xmst").as_bool());
    EXPECT_TRUE(property("plain/page", "xmsc").as_bool());
    // preload without cache keeps the picture loaded; nothing else is.
    auto* eager = static_cast<RESOURCE_PROXY*>(property("kept/eager", ".img").as_pointer());
    ASSERT_NE(eager, nullptr);
    EXPECT_TRUE(eager->is_loaded());
    // Cached although the config asks only for preload: an uncached proxy frees its picture with
    // the last user, and nobody holds a handle here.
    EXPECT_TRUE(eager->is_cached());
    auto* lazy = static_cast<RESOURCE_PROXY*>(property("loose/lazy", ".img").as_pointer());
    ASSERT_NE(lazy, nullptr);
    EXPECT_FALSE(lazy->is_loaded());
}

TEST_F(RESOURCE_INDEX_TEST, a_font_is_found_by_its_family_name)
{
    copy_font("DejaVuSans.ttf", "skin/fonts/DejaVuSans.ttf");
    copy_font("DejaVuSerif.ttf", "skin/fonts/DejaVuSerif.ttf");
    register_data_subfolder("skin");
    FONT_RESOURCE sans;
    // One file answers to two names: DejaVuSans.ttf is "fonts/dejavusans" by its path and
    // "fonts/named/dejavu sans" by its family, both lower-cased.
    find_font(sans, STRING("fonts/named/dejavu sans"));
    ASSERT_FALSE(sans.is_empty());
    FONT_RESOURCE by_file;
    find_font(by_file, STRING("fonts/dejavusans"));
    EXPECT_EQ(by_file.get(), sans.get());
    FONT_RESOURCE serif;
    find_font(serif, STRING("fonts/named/dejavu serif"));
    ASSERT_FALSE(serif.is_empty());
    EXPECT_NE(font_of(serif), font_of(sans));
    FONT_RESOURCE none;
    find_font(none, STRING("fonts/named/no such family"));
    EXPECT_TRUE(none.is_empty());
}

TEST_F(RESOURCE_INDEX_TEST, parsed_descriptions_are_kept_while_cache_xml_is_on)
{
    write_text("skin/settings/settings.xml", record_of({ { "dcwd", "120" } }));
    register_data_subfolder("skin");
    PROPERTY_VALUE_LIST first;
    load_property_list_resource(STRING("settings/settings"), first);
    EXPECT_EQ(first.get(four_char_code("dcwd")).as_long(), 120);
    // The file changes; the kept parse answers.
    write_text("skin/settings/settings.xml", record_of({ { "dcwd", "130" } }));
    // A fresh list, so 120 can only come from the kept parse: the disk already says 130.
    PROPERTY_VALUE_LIST second;
    load_property_list_resource(STRING("settings/settings"), second);
    EXPECT_EQ(second.get(four_char_code("dcwd")).as_long(), 120);
    override_xml_cache(false);
    PROPERTY_VALUE_LIST third;
    load_property_list_resource(STRING("settings/settings"), third);
    EXPECT_EQ(third.get(four_char_code("dcwd")).as_long(), 130);
}

TEST_F(RESOURCE_INDEX_TEST, descriptions_reach_the_widget_description_loader)
{
    write_text("skin/panels/little.xml", "<panel><widget class=\"label\"/></panel>");
    register_data_subfolder("skin");
    EXPECT_TRUE(SYMBOL("panels/little").has_property(four_char_code("!xml")));
    EXPECT_NE(read_widget_description(SYMBOL("panels/little")), nullptr);
}

TEST_F(RESOURCE_INDEX_TEST, clearing_removes_every_resource_property)
{
    write_picture("skin/graphics/p", 1, 1, 0xFF000000);
    write_text("skin/d.xml", record_of({ { "dcwd", "1" } }));
    copy_font("DejaVuSans.ttf", "skin/f.ttf");
    register_data_subfolder("skin");
    PROPERTY_VALUE_LIST parsed;
    // Loading leaves the parse under "prop". Without it, the check for that code after clearing
    // would have nothing to prove.
    load_property_list_resource(STRING("d"), parsed);
    EXPECT_TRUE(SYMBOL("d").has_property(four_char_code("prop")));
    clear_resource_index();
    for (const char* name : { "graphics/p", "d", "f", "fonts/named/dejavu sans" }) {
        SCOPED_TRACE(name);
        // A symbol can still be asked after the clearing; a null list counts as cleared too.
        const PROPERTY_VALUE_LIST* left = SYMBOL(name).get_property_list();
        for (PROPERTY_CODE code : { four_char_code(".img"), four_char_code("imfl"), four_char_code(".xml"),
                 four_char_code("xmfl"), four_char_code("prop"), four_char_code("!xml"), four_char_code("font"),
                 four_char_code("fnfl"), four_char_code("maps") })
            EXPECT_FALSE(left && left->has(code)) << std::hex << code;
    }
    EXPECT_FALSE(picture_exists(STRING("p")));
}
