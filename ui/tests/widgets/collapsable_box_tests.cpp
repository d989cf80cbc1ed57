// Collapsable box and background: folding and unfolding with their events,
// the toggle and the title band, and the background's plain fill and its
// global variable.
#include "ui/controls/boxes.h"

#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "ui/skin/skin.h"
#include "ui/tests/drawing_test_support.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>

namespace {

constexpr PROPERTY_CODE COLLAPSED = four_char_code("cola");

// A box 200 x 100 at (0, 0), without pictures: its title band is empty, so
// the toggle sits at the top-right corner with no size.
struct COLLAPSABLE_BOX_FIXTURE : ::testing::Test {
    // The hidden child is hidden before it is added, so the box has one child that was already out
    // of sight when it folds. Nothing in the fixture deletes the box or its children.
    COLLAPSABLE_BOX_FIXTURE()
    {
        parent.logged = { code_of("itsl"), code_of("shut") };
        // Each call appends to both vectors, with 0 or null for a missing entry, so equal
        // positions in them belong to the same event and their size counts the events heard.
        parent.on_message = [this](uint32_t, EVENT& event) {
            const PROPERTY_VALUE_LIST& selection = event.get(four_char_code("slct")).as_property_list();
            selected_ids.push_back(selection.find(four_char_code("id  ")) ? selection.find(four_char_code("id  "))->as_unsigned_long() : 0);
            selected_objects.push_back(selection.find(four_char_code("objt")) ? selection.find(four_char_code("objt"))->as_pointer() : nullptr);
        };
        box = new COLLAPSABLE_BOX;
        box->set_id(code_of("BOXX"));
        box->set_rectangle(RECTANGLE(0, 0, 200, 100));
        parent.add_child(box, false, -1);
        shown = sized_widget(10, 10);
        hidden = sized_widget(10, 10);
        hidden->hide();
        box->add_child(shown, false, -1);
        box->add_child(hidden, false, -1);
    }
    // Hands the event straight to the box, so no search for the widget under the point takes part;
    // the position only decides what the box itself makes of it.
    void mouse(uint32_t id, int16_t x, int16_t y)
    {
        EVENT event(id, 0);
        event.set(four_char_code("posn"), TYPED_VALUE(COORDINATE(x, y)));
        box->handle_message(id, event);
    }

    // Declared before the parent, which writes into it: members are built in this order and
    // destroyed in reverse, so the log outlives its writer.
    OFFERS log;
    LOGGING_CONTAINER parent { "parent", log };
    COLLAPSABLE_BOX* box = nullptr;
    WIDGET* shown = nullptr;
    WIDGET* hidden = nullptr;
    std::vector<uint32_t> selected_ids;
    std::vector<void*> selected_objects;
};

} // namespace

TEST_F(COLLAPSABLE_BOX_FIXTURE, folding_hides_the_children_and_unfolding_shows_only_those_shown_before)
{
    box->set_property(COLLAPSED, TYPED_VALUE(true));
    EXPECT_TRUE(box->is_collapsed());
    EXPECT_FALSE(shown->is_visible());
    EXPECT_FALSE(hidden->is_visible());
    EXPECT_TRUE(log.empty()) << "no closed event by default";
    // 'stat' reaches the same state as COLLAPSED: clearing it unfolds the box that the other
    // property folded.
    box->set_property(four_char_code("stat"), TYPED_VALUE(false));
    EXPECT_TRUE(shown->is_visible());
    EXPECT_FALSE(hidden->is_visible());
    ASSERT_EQ(log, (OFFERS { "parent:itsl" }));
    EXPECT_EQ(selected_ids, (std::vector<uint32_t> { code_of("BOXX") }));
    // The event carries a bare pointer, so this compares addresses: 'objt' must hold the very
    // address of the box.
    EXPECT_EQ(selected_objects, (std::vector<void*> { box }));
    // The same value again sends nothing.
    box->set_property(COLLAPSED, TYPED_VALUE(false));
    EXPECT_EQ(log.size(), 1u);
    // A configured closed event is sent on folding, with the same list.
    box->set_property(four_char_code("clos"), TYPED_VALUE(code_of("shut")));
    // The log was not cleared, so the expected list still starts with the earlier opening event;
    // only the second entry comes from this fold.
    box->set_property(COLLAPSED, TYPED_VALUE(true));
    EXPECT_EQ(log, (OFFERS { "parent:itsl", "parent:shut" }));
    EXPECT_EQ(selected_ids.size(), 2u);
    EXPECT_EQ(box->get_property_value(COLLAPSED).as_bool(), true);
}

TEST_F(COLLAPSABLE_BOX_FIXTURE, a_double_click_in_the_title_band_folds_and_a_plain_click_there_does_not)
{
    // The double click's height is taken from this rectangle: with a toggle at top 0 and height 0,
    // y is 0 + 0 - 2 = -2, while y = 50 lies well below it.
    const RECTANGLE toggle = box->get_toggle_rectangle();
    // A plain click below the toggle is the titled box's.
    mouse(code_of("clic"), 20, 50);
    EXPECT_FALSE(box->is_collapsed());
    // A double click above the toggle's bottom row folds; one lower does not.
    mouse(code_of("dclc"), 20, int16_t(toggle.top + toggle.height - 2));
    EXPECT_TRUE(box->is_collapsed());
    mouse(code_of("dclc"), 20, 50);
    // The box is already folded, so this checks that a double click below the band does not unfold
    // it either.
    EXPECT_TRUE(box->is_collapsed());
}

TEST(BACKGROUND_TEST, without_the_picture_setting_the_background_is_a_plain_fill_of_its_colour)
{
    // The skin is shared by the whole program, so the setting is put back at the end. The checks
    // between are EXPECTs, which go on after a failure and so still reach that line.
    const bool saved = get_skin().use_picture;
    get_skin().use_picture = false;
    BACKGROUND background;
    background.set_rectangle(RECTANGLE(1, 1, 2, 2));
    // A picture name is set on purpose: the plain fill must win because of the skin's setting, not
    // for want of a name.
    background.set_property(four_char_code("file"), TYPED_VALUE("backgrounds/none"));
    IMAGE image;
    // The starting colour shows what was left untouched: the background covers pixels 1 and 2 each
    // way, so (0, 0) must keep it.
    fill_image(image, 4, 4, 0xFF123456);
    background.draw_content(image);
    const uint32_t fill = COLOUR::from_named_colour(SYMBOL("background")).get_word();
    EXPECT_EQ(image.get_pixel(1, 1), fill);
    EXPECT_EQ(image.get_pixel(2, 2), fill);
    EXPECT_EQ(image.get_pixel(0, 0), 0xFF123456u);
    EXPECT_EQ(background.get_washed_image(), nullptr);
    get_skin().use_picture = saved;
}

TEST(BACKGROUND_TEST, the_watched_global_names_the_picture_except_while_the_screen_closes)
{
    SCOPED_SCREEN scoped;
    BACKGROUND* background = new BACKGROUND;
    scoped.screen.add_child(background, false, -1);
    // 'pprr' holds the id of the global variable to follow, not a picture name; the name is read
    // from the screen's variable.
    background->set_property(four_char_code("pprr"), TYPED_VALUE(code_of("wall")));
    scoped.screen.set_global(code_of("wall"), TYPED_VALUE("backgrounds/grass"));
    EVENT changed(four_char_code("updg"), 0);
    // The changed variable's id is the key in the event. The value true is no picture name; that
    // has to come from the global.
    changed.set(code_of("wall"), TYPED_VALUE(true));
    // While REBUILD is set the message must leave the name empty; the same event sent again after
    // the flag is cleared then takes it over.
    scoped.screen.set_screen_flags(SCREEN::REBUILD, true);
    background->handle_message(four_char_code("updg"), changed);
    EXPECT_TRUE(background->get_file_name().is_empty());
    scoped.screen.set_screen_flags(SCREEN::REBUILD, false);
    background->handle_message(four_char_code("updg"), changed);
    EXPECT_TRUE(background->get_file_name() == "backgrounds/grass");
    // Another variable is not followed; 'allg' is.
    scoped.screen.set_global(code_of("wall"), TYPED_VALUE("backgrounds/sand"));
    EVENT other(four_char_code("updg"), 0);
    other.set(code_of("back"), TYPED_VALUE(true));
    background->handle_message(four_char_code("updg"), other);
    // Still the old name, which shows two things: setting the global does not reach the background
    // by itself, and an event naming only 'back' is ignored.
    EXPECT_TRUE(background->get_file_name() == "backgrounds/grass");
    // The event still does not name 'wall'; 'allg' alone makes the background read its variable
    // again.
    other.set(four_char_code("allg"), TYPED_VALUE(true));
    background->handle_message(four_char_code("updg"), other);
    EXPECT_TRUE(background->get_file_name() == "backgrounds/sand");
}
