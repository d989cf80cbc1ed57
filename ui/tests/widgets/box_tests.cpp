// Plain, bordered and titled boxes on the default skin: their pictures,
// 'aprn' on the two-picture set, the title's parts and its gap.
#include "ui/widgets/titled_box.h"

#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "tqos/system/standard_folders.h"
#include "ui/skin/appearance.h"
#include "ui/skin/skin.h"
#include "ui/tests/drawing_test_support.h"
#include "ui/tests/skin_test_support.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Climbs three folders up from TQ_GOLDEN_FOLDER. weakly_canonical folds the '..' parts away and
// accepts a path whose end does not exist. The result has no closing slash, so the caller adds
// one.
std::string source_root()
{
    return std::filesystem::weakly_canonical(std::filesystem::path(TQ_GOLDEN_FOLDER) / ".." / ".." / "..").string();
}

class BOX_TEST : public SKIN_TEST {
protected:
    // The order matters: the application folder is set and the remembered folders are dropped
    // before load_skin, so that the skin is looked up in the source tree. The cache setting also
    // has to be off before the load to have an effect on it.
    BOX_TEST()
    {
        set_application_folder_path(STRING((source_root() + "/").c_str()));
        forget_standard_folders();
        forget_search_folders();
        set_setting(SYMBOL("cache_skin"), TYPED_VALUE(false));
        load_skin(STRING("metallic2006"), false);
        // The boxes' shared pictures may hold another test's skin.
        reload_appearances();
    }
    // A member is built before the constructor body runs, so the screen exists when the skin is
    // loaded. It also outlives the boxes that are local to a test body.
    SCOPED_SCREEN screen;
};

// Casts each UTF-16 unit to char, which is enough for ASCII names but would garble others. A null
// appearance gives "(none)" and a nameless one gives an empty string, so a test can tell them
// apart.
std::string name_of(APPEARANCE* appearance)
{
    if (!appearance)
        return "(none)";
    std::string out;
    for (char16_t c : appearance->get_name().view())
        out += char(c);
    return out;
}

} // namespace

TEST_F(BOX_TEST, without_aprn_each_box_draws_its_default_picture)
{
    PLAIN_BOX plain;
    BORDERED_BOX bordered;
    TITLED_BOX titled;
    // Compares pointers and not names: the plain box must hand out the very object that the skin
    // holds as its default.
    EXPECT_EQ(plain.get_appearance(), get_skin().get_default_appearance());
    EXPECT_EQ(name_of(plain.get_appearance()), "boxes/plain/paper");
    EXPECT_EQ(name_of(bordered.get_appearance()), "boxes/bordered/paper");
    EXPECT_EQ(name_of(titled.get_appearance()), "boxes/titled/paper");
    EXPECT_EQ(name_of(titled.get_title_appearance()), "boxes/titled/overlay");
    TITLED_BOX another;
    EXPECT_EQ(another.get_appearance(), titled.get_appearance()) << "one shared default";
}

TEST_F(BOX_TEST, aprn_on_a_titled_box_names_both_pictures)
{
    struct CASE {
        const char* name;
        TYPED_VALUE value;
        const char* paper;
        const char* overlay;
    };
    PROPERTY_VALUE_LIST with_file(four_char_code("file"), TYPED_VALUE("boxes/dialog/"));
    PROPERTY_VALUE_LIST without_file(four_char_code("fxdw"), TYPED_VALUE(false));
    // Text gets a slash and the part's name, so boxes/dialog yields boxes/dialog/paper and
    // boxes/dialog/overlay. The 'file' of a list is a prefix joined as it stands, which is why it
    // brings its own slash. Without 'file' the box holds appearances with empty names, not null
    // ones.
    const CASE cases[] = {
        { "text", TYPED_VALUE("boxes/dialog"), "boxes/dialog/paper", "boxes/dialog/overlay" },
        { "list with a file: no slash added", TYPED_VALUE(with_file), "boxes/dialog/paper", "boxes/dialog/overlay" },
        { "list without a file: unchanged names", TYPED_VALUE(without_file), "", "" },
    };
    for (const CASE& c : cases) {
        TITLED_BOX box;
        EXPECT_TRUE(box.set_property(four_char_code("aprn"), c.value)) << c.name;
        EXPECT_EQ(name_of(box.get_appearance()), c.paper) << c.name;
        EXPECT_EQ(name_of(box.get_title_appearance()), c.overlay) << c.name;
    }
    // The same joining without a box: the prefix x_ is combined with the endings in their given
    // order, so index 1 must be x_on.
    const std::vector<TYPED_VALUE> split
        = split_named_appearance(TYPED_VALUE(PROPERTY_VALUE_LIST(four_char_code("file"), TYPED_VALUE("x_"))), { "off", "on" });
    ASSERT_EQ(split.size(), 2u);
    EXPECT_TRUE(split[1].as_property_list().get(four_char_code("file")).equals_string(STRING("x_on")));

    // A plain box has a single picture, so its 'aprn' is already the full name and gets no ending.
    PLAIN_BOX plain;
    plain.set_property(four_char_code("aprn"), TYPED_VALUE("boxes/dialog/paper"));
    EXPECT_EQ(name_of(plain.get_appearance()), "boxes/dialog/paper");
}

TEST_F(BOX_TEST, the_title_parts_answer_clicks_and_set_the_pointer_shape)
{
    OFFERS log;
    LOGGING_CONTAINER parent("parent", log);
    // Only 'edit' is logged, so the moves and clicks sent below cannot add to the count.
    parent.logged = { four_char_code("edit") };
    TITLED_BOX* box = new TITLED_BOX;
    parent.add_child(box, false, -1);
    box->set_rectangle(RECTANGLE(100, 100, 300, 200));
    // 1701079412 is 0x65646974, the bytes of the letters 'edit', the id the parent logs. The
    // literal is split after \x02 because a hex escape takes in every hex digit that follows, and
    // would swallow the E and d of Edit. The second \x01 ends the link, leaving the other words as
    // plain title.
    box->set_property(four_char_code("titl"),
        TYPED_VALUE(STRING(u"\x01<record><integer id=\"clke\" value=\"1701079412\"/></record>\x02" u"Edit\x01 the player")));
    const RECTANGLE title = box->get_title_rectangle();
    ASSERT_GT(title.width, 0);

    struct CASE {
        const char* name;
        COORDINATE point;
        int32_t shape;
        bool click_answered;
    };
    // The title points are derived from the measured rectangle instead of being fixed numbers. The
    // first lies 2 pixels past the text inset, the second 3 pixels short of the right end. The box
    // spans 100 to 400 across and 100 to 300 down, so (250, 250) is well inside it.
    const CASE cases[] = {
        { "over the link", COORDINATE(int16_t(title.left + box->get_text_inset() + 2), int16_t(title.top + 3)), 1, true },
        { "over the rest of the title", COORDINATE(int16_t(title.left + title.width - 3), int16_t(title.top + 3)), 0, false },
        { "in the box", COORDINATE(250, 250), 0, false },
    };
    for (const CASE& c : cases) {
        log.clear();
        // The move is sent before 'curs' is read, because the shape depends on the part under the
        // pointer.
        EVENT move(four_char_code("msmv"), four_char_code("posn"), TYPED_VALUE(c.point), 0);
        EXPECT_TRUE(box->handle_event(move));
        EXPECT_EQ(box->get_property_value(four_char_code("curs")).as_long(), c.shape) << c.name;
        EVENT click(four_char_code("clic"), four_char_code("posn"), TYPED_VALUE(c.point), EVENT::NO_BUBBLE);
        EXPECT_EQ(box->handle_event(click), c.click_answered) << c.name;
        EXPECT_EQ(log.size(), c.click_answered ? 1u : 0u) << c.name << ": the part's event bubbles up";
    }
    EVENT left(four_char_code("msex"), 0);
    box->handle_event(left);
    EXPECT_EQ(box->get_hovered_part(), nullptr);
}

TEST_F(BOX_TEST, an_empty_title_still_leaves_a_gap_of_two_insets_and_one_line)
{
    TITLED_BOX box;
    box.set_rectangle(RECTANGLE(10, 20, 200, 100));
    // This copy is taken while the title is empty, so it still holds the old size when the checks
    // after 'titl' compare against it.
    const RECTANGLE title = box.get_title_rectangle();
    EXPECT_EQ(title.width, 2 * box.get_text_inset());
    EXPECT_GT(title.height, 0) << "one line high";
    EXPECT_EQ(title.left, 10 + box.get_horizontal_inset());
    EXPECT_EQ(title.top, 20 + box.get_vertical_inset());
    box.set_property(four_char_code("titl"), TYPED_VALUE("Players"));
    EXPECT_GT(box.get_title_rectangle().width, title.width);
    EXPECT_EQ(box.get_title_rectangle().height, title.height);
}

// A titled box greyed with what it holds (a page's section of a part the
// record lacks) keeps its frame and title band. The section picture of the
// skin has no disabled look of its own: the box drew nothing there, and
// the greyed contents stood loose on the page.
TEST_F(BOX_TEST, a_disabled_titled_box_without_a_disabled_picture_draws_its_frame_as_enabled)
{
    // Each run builds a new box, so the two pictures differ only by the disable call. The
    // background 0xFF123456 marks pixels the box left alone.
    const auto draw = [](IMAGE& image, bool enabled) {
        TITLED_BOX box;
        box.set_property(four_char_code("aprn"), TYPED_VALUE("boxes/subsection"));
        box.set_property(four_char_code("titl"), TYPED_VALUE(STRING("Co-ownership")));
        box.set_rectangle(RECTANGLE(0, 0, 300, 120));
        if (!enabled)
            box.disable();
        fill_image(image, 300, 120, 0xFF123456);
        box.draw_content(image);
    };
    IMAGE enabled;
    IMAGE disabled;
    draw(enabled, true);
    draw(disabled, false);
    // Guards the premise: if the skin had a disabled picture, the pixel checks would not exercise
    // the fallback. The images are loaded first, as an empty result before loading would prove
    // nothing.
    TITLED_BOX probe;
    probe.set_property(four_char_code("aprn"), TYPED_VALUE("boxes/subsection"));
    APPEARANCE* frame = probe.get_appearance();
    ASSERT_NE(frame, nullptr);
    frame->load_images();
    ASSERT_TRUE(frame->get_image(APPEARANCE::DISABLED).is_empty()) << "the skin's section has no disabled look";
    // The frame's corners, its edges and its body, outside the title's
    // words, which grey.
    const struct {
        // In a 300 by 120 image, 298 and 118 lie one pixel in from the right and bottom edges,
        // while x 0 and y 119 are the left and bottom edges themselves.
        int16_t x, y;
    } points[] = { { 1, 1 }, { 298, 1 }, { 1, 118 }, { 298, 118 }, { 150, 60 }, { 0, 60 }, { 150, 119 } };
    for (const auto& p : points) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        // Equality alone would also hold if neither box had drawn anything, so the background is
        // ruled out first.
        EXPECT_NE(disabled.get_pixel(p.x, p.y), 0xFF123456u) << "drawn";
        EXPECT_EQ(disabled.get_pixel(p.x, p.y), enabled.get_pixel(p.x, p.y));
    }
}
