/*
 * Checks how long a loaded picture or text lives behind its proxy, and when the file is read
 * again. A proxy finds its file through the root symbol's folder property and hands out counted
 * handles; the cache flag decides whether the resource outlasts the last of them. Tests rewrite
 * the picture on disk with another colour between requests, so the pixel shows whether memory or
 * the file answered.
 */
#include "ui/drawing/resource.h"

#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/folder.h"
#include "tqos/system/image_base.h"
#include "tqos/tests/file_test_support.h"
#include "ui/drawing/image_importer.h"
#include "ui/tests/drawing_test_support.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A root folder symbol of our own over a scratch folder, with a picture
// "pictures/dot" whose one pixel the test can change on disk.
class RESOURCE_TEST : public testing::Test {
protected:
    // The counter gives each test a root symbol of its own, so a folder property set by an earlier
    // test can't be picked up through a shared name.
    RESOURCE_TEST() : root(SYMBOL(STRING(("resource_tests_root_" + std::to_string(++made)).c_str())))
    {
        root.set_property(four_char_code("fold"), TYPED_VALUE(scratch.folder()));
        scratch.make_folder("pictures");
        put_dot(0xFF0000FF);
    }

    // Fatal assertions need a function returning void, so the constructor can't hold this one
    // directly.
    void put_dot(uint32_t colour) { ASSERT_TRUE(write_test_png(scratch.native("pictures/dot.png"), 1, 1, { colour })); }

    static uint32_t dot_of(const PICTURE_RESOURCE& picture)
    {
        return picture ? picture->get_image()->get_pixel(0, 0) : 0;
    }

    static inline int made = 0;
    SCRATCH_FOLDER scratch;
    SYMBOL root;
};

} // namespace

TEST_F(RESOURCE_TEST, an_uncached_picture_is_shared_while_used_and_freed_with_its_last_user)
{
    PICTURE_PROXY proxy(SYMBOL("pictures/dot"), root, /*cache=*/false);
    {
        PICTURE_RESOURCE first = proxy.get_picture();
        put_dot(0xFF00FF00);
        PICTURE_RESOURCE second = proxy.get_picture();
        EXPECT_EQ(first.get(), second.get()) << "loaded once";
        EXPECT_EQ(dot_of(second), 0xFF0000FFu);
        // first, second and the proxy make 3. The proxy's own reference doesn't keep an uncached
        // picture: once both handles go, it lets go as well.
        EXPECT_EQ(first->get_reference_count(), 3u) << "two users and the proxy";
    }
    EXPECT_FALSE(proxy.is_loaded()) << "freed with its last user";
    EXPECT_EQ(dot_of(proxy.get_picture()), 0xFF00FF00u) << "loaded again on the next request";
}

TEST_F(RESOURCE_TEST, a_cached_picture_stays_loaded)
{
    PICTURE_PROXY proxy(SYMBOL("pictures/dot"), root, /*cache=*/true);
    { PICTURE_RESOURCE user = proxy.get_picture(); }
    EXPECT_TRUE(proxy.is_loaded());
    put_dot(0xFF00FF00);
    EXPECT_EQ(dot_of(proxy.get_picture()), 0xFF0000FFu);
    proxy.get_resource(/*reload=*/true);
    EXPECT_EQ(dot_of(proxy.get_picture()), 0xFF00FF00u) << "a reload reads the file again";
}

TEST_F(RESOURCE_TEST, a_new_request_drops_the_loaded_picture)
{
    PICTURE_PROXY proxy(SYMBOL("pictures/dot"), root, /*cache=*/true);
    proxy.set_request(100, PICTURE_PROXY::NO_SIZE, 0);
    proxy.load();
    // set_request itself drops the picture, before any load. The load that follows gives the
    // repeated request something to keep.
    proxy.set_request(200, PICTURE_PROXY::NO_SIZE, 0);
    EXPECT_FALSE(proxy.is_loaded()) << "another width reloads";
    proxy.load();
    proxy.set_request(200, PICTURE_PROXY::NO_SIZE, 0);
    EXPECT_TRUE(proxy.is_loaded()) << "the same request keeps it";
    // The flags passed are 0, so the natural size flag comes from both sizes being absent.
    proxy.set_request(PICTURE_PROXY::NO_SIZE, PICTURE_PROXY::NO_SIZE, 0);
    EXPECT_EQ(proxy.get_load_flags(), IMAGE_BASE::LOAD_NATURAL_SIZE) << "no size means the natural size";
}

TEST_F(RESOURCE_TEST, users_keep_a_resource_whose_proxy_let_go)
{
    PICTURE_RESOURCE kept;
    {
        PICTURE_PROXY proxy(SYMBOL("pictures/dot"), root, /*cache=*/false);
        kept = proxy.get_picture();
    }
    ASSERT_TRUE(kept);
    // The proxy clears the picture's pointer back to it when it goes, so a surviving user sees
    // null and not a dead proxy.
    EXPECT_EQ(kept->get_proxy(), nullptr);
    EXPECT_EQ(dot_of(kept), 0xFF0000FFu);
}

TEST_F(RESOURCE_TEST, missing_files_give_empty_handles)
{
    PICTURE_PROXY missing(SYMBOL("pictures/none"), root, false);
    EXPECT_FALSE(missing.get_picture());
    PICTURE_PROXY no_folder(SYMBOL("nowhere/dot"), root, false);
    EXPECT_FALSE(no_folder.get_picture());
    TEXT_PROXY text(SYMBOL("pictures/dot"), root, false, false);
    EXPECT_FALSE(text.get_text()) << "texts are .xml or .htm";
}

TEST_F(RESOURCE_TEST, texts_are_read_whole)
{
    scratch.write("empty.xml", "");
    scratch.write("page.htm", "<p>page</p>");
    scratch.write("both.xml", "<xml/>");
    scratch.write("both.htm", "<p/>");
    struct CASE {
        const char* name;
        std::string bytes;
    };
    const CASE cases[] = {
        { "empty", "" },
        { "page", "<p>page</p>" },
        { "both", "<xml/>" }, // .xml is asked for first
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        TEXT_PROXY proxy(SYMBOL(c.name), root, false, /*translate=*/true);
        const uint8_t* bytes = nullptr;
        // Starts at 99 so that a call leaving the length untouched fails on the empty file. That
        // file still counts as success, with null bytes and length 0, so only the return value
        // tells it from a missing one.
        uint32_t length = 99;
        ASSERT_TRUE(proxy.get_data(bytes, length));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), length), c.bytes);
        if (c.bytes.empty()) {
            EXPECT_EQ(bytes, nullptr);
        }
        EXPECT_TRUE(proxy.get_text()->is_translated());
    }
}

TEST_F(RESOURCE_TEST, a_standard_folder_name_makes_the_folder_once)
{
    SYMBOL named(STRING(("resource_tests_named_" + std::to_string(++made)).c_str()));
    named.set_property(four_char_code("flnm"), TYPED_VALUE("no_such_standard_folder"));
    PICTURE_PROXY proxy(SYMBOL("dot"), named, false);
    // Called for its effect: the folder it makes is left on the symbol under "fold", the property
    // the fixture sets by hand for the other tests. Even an unknown standard name ends with a
    // folder there.
    proxy.get_folder();
    EXPECT_EQ(named.get_property(four_char_code("fold")).type_id(), TYPED_VALUE::TYPE_FOLDER);
}
