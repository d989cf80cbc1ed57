// The editor's own widgets: the titled boxes and the option toggle buttons.
#include "database/editor/tests/editor_screen_test_support.h"
#include "database/editor/widgets/editor_titled_boxes.h"
#include "database/editor/widgets/option_toggle_button.h"
#include "tqos/properties/event.h"
#include "tqos/system/image_base.h"
#include "ui/tests/drawing_test_support.h"

#include <gtest/gtest.h>

namespace {

// Hands the child back in its own type, so a test can keep the pointer without a cast and nest the
// calls: add(add(&top, group()), group()) builds a chain from the outside in and answers the
// innermost container.
template <typename CHILD>
CHILD* add(CONTAINER* parent, CHILD* child)
{
    parent->add_child(child, false, -1);
    return child;
}

CONTAINER* group(uint32_t id = WIDGET::NO_ID)
{
    CONTAINER* made = new CONTAINER;
    made->set_id(id);
    return made;
}

bool is_checked(const OPTION_TOGGLE_BUTTON* button)
{
    return button->get_state() == CHECK_BOX::ON;
}

// The rightmost column where two pictures differ; -1 when they agree.
int32_t rightmost_difference(const IMAGE& a, const IMAGE& b)
{
    // Columns go from right to left, so the first pixel that differs settles the answer. The
    // pictures must have the same size, since b is read at a's coordinates; x is signed so that
    // the loop can end below 0.
    for (int16_t x = int16_t(a.get_width() - 1); x >= 0; --x)
        for (int16_t y = 0; y < a.get_height(); ++y)
            if (a.get_pixel(x, y) != b.get_pixel(x, y))
                return x;
    return -1;
}

} // namespace

TEST(ID_TITLED_BOX, shows_the_record_id_at_the_right_of_its_title_bar)
{
    SKINNED_DESKTOP skinned;
    // The rightmost ink of the id for a box of the width: where a box
    // drawn with the id differs from one drawn without.
    const auto id_ink_end = [](int16_t width) {
        // A new box for each width, so that its first drawing comes before any id was set.
        ID_TITLED_BOX box;
        box.set_rectangle(RECTANGLE(10, 10, width, 120));
        box.set_property(four_char_code("titl"), TYPED_VALUE("Cities"));
        box.send_init();
        IMAGE plain;
        plain.resize_and_fill(320, 140, COLOUR(0xFFFFFFFF));
        // Drawn before TITLE_ID is set: frame and title are then the same in both pictures, and
        // what differs is the id's ink.
        box.draw(plain);
        box.set_property(ID_TITLED_BOX::TITLE_ID, TYPED_VALUE(uint32_t(1234)));
        EXPECT_EQ(box.get_property_value(ID_TITLED_BOX::TITLE_ID).as_unsigned_long(), 1234u);
        EXPECT_EQ(plain_text(box.get_id_text()), "(ID=1234)");
        IMAGE with_id;
        // Same size and fill as the plain picture, or the background itself would count as a
        // difference. The 320 columns leave room for the widest box, which ends at 310.
        with_id.resize_and_fill(320, 140, COLOUR(0xFFFFFFFF));
        box.draw(with_id);
        return rightmost_difference(plain, with_id);
    };
    // The text ends one pixel inside its area, which stops 12 pixels short
    // of the box's right edge; the closing bracket's own margin is a pixel
    // or two.
    const int32_t right_edge = 10 + 300;
    const int32_t end = id_ink_end(300);
    // With the right edge at 310 the last ink column must lie from 294 to 296. Two equal pictures
    // would give -1, which passes this check but fails the next.
    EXPECT_LE(end, right_edge - 12 - 2);
    EXPECT_GE(end, right_edge - 12 - 4);
    // The narrower box ends at 260 instead of 310, so the ink has to move left by exactly 50
    // columns.
    EXPECT_EQ(id_ink_end(250), end - 50) << "it keeps to the right edge";
}

TEST(DATA_ITEM_TITLED_BOX, closes_from_its_picture_or_a_double_click_on_its_title)
{
    SKINNED_DESKTOP skinned;
    CONTAINER parent;
    int closed = 0;
    // Plays the box's parent: it counts the SHUT messages that reach it and leaves the others to
    // CONTAINER.
    struct COUNTER : CONTAINER {
        int* closed = nullptr;
        bool handle_message(uint32_t id, EVENT& event) override
        {
            if (id == four_char_code("SHUT")) {
                ++*closed;
                return true;
            }
            return CONTAINER::handle_message(id, event);
        }
    } counter;
    counter.closed = &closed;
    auto* box = add(&counter, new DATA_ITEM_TITLED_BOX);
    // At the origin, so a position means the same point in the box and in its parent.
    box->set_rectangle(RECTANGLE(0, 0, 200, 100));
    EXPECT_TRUE(box->get_property_value(DATA_ITEM_TITLED_BOX::SHOW_CLOSE).as_bool());
    // Kept from while the picture is shown; the cases below aim at this area after SHOW_CLOSE is
    // turned off.
    const RECTANGLE close = box->get_close_rectangle();
    EXPECT_EQ(close.top, 8);
    EXPECT_EQ(close.left + close.width, 200 - 12);
    EXPECT_GT(close.width, 0);

    // What the box is to send when it is closed: the event SHUT, addressed to its parent, which is
    // the counter.
    PROPERTY_VALUE_LIST shut;
    shut.set(four_char_code("evid"), TYPED_VALUE(four_char_code("SHUT")));
    shut.set(EVENT::CODE_TARGET, TYPED_VALUE(four_char_code("prnt")));
    box->set_property(four_char_code("clos"), TYPED_VALUE(shut));
    struct CASE {
        const char* what;
        uint32_t id;
        COORDINATE at;
        // How many SHUT messages this one event must bring.
        int closes;
    };
    // The far corner, at left + width and top + height, pins the area's bounds as inclusive. The
    // two double clicks share x = 20 and differ in y, so only the height decides whether they hit
    // the title.
    const CASE cases[] = {
        { "a click on the picture", four_char_code("clic"), COORDINATE(int16_t(close.left + 1), int16_t(close.top + 1)), 1 },
        { "its far corner counts", four_char_code("clic"),
            COORDINATE(int16_t(close.left + close.width), int16_t(close.top + close.height)), 1 },
        { "a click on the title strip", four_char_code("clic"), COORDINATE(20, 10), 0 },
        { "a double click on the title strip", four_char_code("dclc"), COORDINATE(20, 10), 1 },
        { "a double click below it", four_char_code("dclc"), COORDINATE(20, 60), 0 },
    };
    // Without its picture the close area still answers.
    box->set_property(DATA_ITEM_TITLED_BOX::SHOW_CLOSE, TYPED_VALUE(false));
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Counted afresh for each case, so a close in one cannot hide a missing one in the next.
        closed = 0;
        EVENT event(c.id, 0);
        event.set(four_char_code("posn"), TYPED_VALUE(c.at));
        box->handle_event(event);
        EXPECT_EQ(closed, c.closes);
    }
    EVENT over(four_char_code("msmv"), 0);
    over.set(four_char_code("posn"), TYPED_VALUE(COORDINATE(int16_t(close.left + 2), int16_t(close.top + 2))));
    box->handle_event(over);
    EXPECT_TRUE(box->is_pointer_over_close());
}

// Checking one toggle of a group unchecks the others of the group, and no
// other; the tooltip follows the state.
TEST(OPTION_TOGGLE_BUTTON, checking_one_of_a_group_unchecks_the_others)
{
    OPTION_TOGGLE_BUTTON::register_property_names();
    CONTAINER top;
    CONTAINER* grandparent = add(&top, group());
    OPTION_TOGGLE_BUTTON* buttons[3];
    // Each button gets a parent of its own under one shared grandparent. No GROUP is set, so that
    // grandparent is what binds the three together.
    for (OPTION_TOGGLE_BUTTON*& button : buttons) {
        CONTAINER* parent = add(grandparent, group());
        button = add(parent, new OPTION_TOGGLE_BUTTON);
        button->set_property(OPTION_TOGGLE_BUTTON::HINT, TYPED_VALUE("Show the section"));
        button->set_property(OPTION_TOGGLE_BUTTON::CHECKED_HINT, TYPED_VALUE("Hide the section"));
    }
    // Also below top, but under a different grandparent: a search that went up too far would
    // uncheck it.
    OPTION_TOGGLE_BUTTON* elsewhere = add(add(add(&top, group()), group()), new OPTION_TOGGLE_BUTTON);
    elsewhere->set_property(four_char_code("slct"), TYPED_VALUE(true));
    ASSERT_TRUE(is_checked(elsewhere));

    EVENT click(four_char_code("clic"), 0);
    buttons[0]->handle_event(click);
    EXPECT_TRUE(is_checked(buttons[0]));
    // HINT reads back the checked text while the button is on, and its own text again once it is
    // off, as checked further down.
    EXPECT_EQ(plain_text(buttons[0]->get_property_value(OPTION_TOGGLE_BUTTON::HINT).as_string()), "Hide the section");
    // Checked through the property this time, not by a click: the others of the group must give
    // way just the same.
    buttons[1]->set_property(four_char_code("slct"), TYPED_VALUE(true));
    EXPECT_TRUE(is_checked(buttons[1]));
    EXPECT_FALSE(is_checked(buttons[0]));
    EXPECT_EQ(plain_text(buttons[0]->get_property_value(OPTION_TOGGLE_BUTTON::HINT).as_string()), "Show the section");
    EXPECT_FALSE(is_checked(buttons[2]));
    EXPECT_TRUE(is_checked(elsewhere)) << "under another grandparent";
    EXPECT_EQ(buttons[1]->find_option_group(), grandparent);

    // Unchecking touches only the button itself.
    buttons[1]->handle_event(click);
    EXPECT_FALSE(is_checked(buttons[1]));
    EXPECT_TRUE(is_checked(elsewhere));
}

TEST(OPTION_TOGGLE_BUTTON, a_named_group_may_lie_further_up)
{
    CONTAINER section;
    section.set_id(four_char_code("sect"));
    // The section is one level above the grandparent of the buttons put here, and left and right
    // have different grandparents, so only the GROUP name can join the two buttons.
    CONTAINER* left = add(add(&section, group()), group());
    CONTAINER* right = add(add(&section, group()), group());
    OPTION_TOGGLE_BUTTON* first = add(left, new OPTION_TOGGLE_BUTTON);
    OPTION_TOGGLE_BUTTON* second = add(right, new OPTION_TOGGLE_BUTTON);
    for (OPTION_TOGGLE_BUTTON* button : { first, second })
        button->set_property(OPTION_TOGGLE_BUTTON::GROUP, TYPED_VALUE(four_char_code("sect")));
    EXPECT_EQ(first->get_property_value(OPTION_TOGGLE_BUTTON::GROUP).as_unsigned_long(), four_char_code("sect"));
    first->set_property(four_char_code("slct"), TYPED_VALUE(true));
    second->set_property(four_char_code("slct"), TYPED_VALUE(true));
    EXPECT_FALSE(is_checked(first));
    EXPECT_TRUE(is_checked(second));
    EXPECT_EQ(first->find_option_group(), &section);

    // A name no ancestor has: no group, and nothing else changes.
    OPTION_TOGGLE_BUTTON* lone = add(left, new OPTION_TOGGLE_BUTTON);
    lone->set_property(OPTION_TOGGLE_BUTTON::GROUP, TYPED_VALUE(four_char_code("none")));
    lone->set_property(four_char_code("slct"), TYPED_VALUE(true));
    EXPECT_EQ(lone->find_option_group(), nullptr);
    EXPECT_TRUE(is_checked(second));
}
