// The controls drawn with the default skin: golden pictures of a question
// dialog over its sheet, buttons and check boxes in every state, an open
// menu with a sub-menu, both scroll bars and a row of labels; and the
// measures that need real fonts.
#include "tqos/platform/clock.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "tqos/system/settings.h"
#include "tqos/system/standard_folders.h"
#include "ui/controls/check_box.h"
#include "ui/controls/label.h"
#include "ui/controls/modal_menu.h"
#include "ui/controls/scroll_bar.h"
#include "ui/dialogs/question_dialogs.h"
#include "ui/skin/appearance.h"
#include "ui/tests/dialog_test_support.h"
#include "ui/tests/dialog_text_fit.h"
#include "ui/tests/skin_test_support.h"
#include "ui/tests/source_skin_picture_test.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Builds controls by hand, puts them in fixed states, draws them on a plain background and
// compares the image with a stored golden picture; a few tests measure sizes instead of drawing,
// or as well. Free-standing controls hang under a local CONTAINER and are drawn one by one, while
// the dialogs and the menu live under the fixture's modal root and are drawn through it. Both
// routes depend on order: place() initialises a control before its properties are set, and the
// target image is filled before anything is drawn into it.
class CONTROL_PICTURES : public SOURCE_SKIN_PICTURE_TEST {
protected:
    // A widget of the parent at the rectangle, initialised.
    template <typename CLASS>
    CLASS* place(CONTAINER& parent, CLASS* widget, RECTANGLE area)
    {
        // The widget joins its parent before send_init, and gets its rectangle last. No test
        // deletes a widget it has passed in here.
        parent.add_child(widget, false, -1);
        widget->send_init();
        widget->set_rectangle(area);
        return widget;
    }
    static void fill(IMAGE& image, int16_t width, int16_t height)
    {
        // Alpha 255 makes the fill opaque, so pixels that no control covers have a known colour
        // and cannot upset the comparison.
        image.allocate(width, height);
        image.fill_rectangle_alpha(RECTANGLE(0, 0, width, height), COLOUR(0xFFE9ECEF), 255);
    }
};

} // namespace

TEST_F(CONTROL_PICTURES, a_hidden_label_adds_no_height)
{
    CONTAINER parent;
    CHECK_BOX* box = place(parent, new CHECK_BOX, RECTANGLE(0, 0, 160, 20));
    box->set_property(four_char_code("text"), TYPED_VALUE("Show all players"));
    // The height of the picture alone, taken before the label is hidden, is the figure the box
    // must shrink to.
    const int16_t picture = box->get_appearance()->get_height(WIDGET::ENABLED);
    const int16_t with_label = box->get_preferred_height();
    // Without a loaded font the text height could be 0, and the next check would then pass without
    // proving anything.
    EXPECT_GT(box->get_label().get_text_height(), 0);
    EXPECT_GE(with_label, box->get_label().get_text_height());
    box->set_property(four_char_code("ldis"), TYPED_VALUE(true));
    EXPECT_EQ(box->get_preferred_height(), picture);
    // Hiding the label takes away height but not all the width: the preferred width must still
    // exceed the number measured above.
    EXPECT_GT(box->get_preferred_width(), picture);
}

TEST_F(CONTROL_PICTURES, a_question_dialog_over_its_sheet)
{
    // Root and layer get the size of the image drawn below, 400 by 300, before the dialog is
    // opened over them.
    modal->root.set_rectangle(RECTANGLE(0, 0, 400, 300));
    modal->layer->set_rectangle(RECTANGLE(0, 0, 400, 300));
    LABEL* beneath = new LABEL;
    modal->root.add_child(beneath, false, 0);
    beneath->send_init();
    beneath->set_rectangle(RECTANGLE(10, 270, 380, 20));
    beneath->set_property(four_char_code("text"), TYPED_VALUE("Beneath the sheet"));
    YES_NO_DIALOG* dialog = ask_question("Delete Player", "Do you want to delete this player?", four_char_code("yes!"),
        four_char_code("no!!"));
    ASSERT_NE(dialog, nullptr);
    // The move is relative to where ask_question placed the dialog, and the root is laid out again
    // before it is drawn.
    dialog->move_by(COORDINATE(25, 25));
    modal->root.relayout();
    IMAGE image;
    fill(image, 400, 300);
    modal->root.draw(image);
    expect_golden_picture("control_question_dialog", image);
}

// A question's dialog keeps its layout's width for a short text, widens to
// a longer one up to the window's width less a margin, wraps beyond it, is
// as tall as its lines need with no empty band under a short text, keeps
// its buttons below the whole text, and fits again when its text changes.
TEST_F(CONTROL_PICTURES, a_question_dialog_fits_its_text)
{
    std::string lines;
    for (int i = 1; i <= 16; ++i)
        lines += "Line " + std::to_string(i) + " of the list.\n";
    // Twelve copies of a 49-character sentence make 588 characters without a line break, so any
    // break in the dialog comes from wrapping.
    std::string long_sentence;
    for (int i = 0; i < 12; ++i)
        long_sentence += "Every word of this sentence stays on the screen. ";
    struct CASE {
        const char* what;
        std::string text;
        int16_t width;  // -1: wider than the layout, narrower than the window
        int16_t height; // -1: taller than the layout
    };
    // The title, one line with room above and below it, and the buttons.
    constexpr int16_t ONE_LINE = 113;
    // 350 is the layout's own width and 640 - 32 = 608 the widest allowed. The sixteen numbered
    // lines are short, so that case keeps 350 and grows in height alone.
    const CASE cases[] = {
        { "short", "Do you want to delete this player?", 350, ONE_LINE },
        { "one long line", "There are unsaved changes. You will lose them if you load another database.", -1,
            ONE_LINE },
        { "wrapped", long_sentence, 640 - 32, 215 },
        { "many lines", lines, 350, -1 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        YES_NO_DIALOG* dialog = ask_question("Question", c.text.c_str(), four_char_code("yes!"), four_char_code("no!!"));
        ASSERT_NE(dialog, nullptr);
        const RECTANGLE box = dialog->rectangle();
        // A positive width is matched exactly; -1 accepts 351 to 607, which shows that the dialog
        // widened without reaching its limit.
        if (c.width > 0)
            EXPECT_EQ(box.width, c.width);
        else
            EXPECT_TRUE(box.width > 350 && box.width < 640 - 32) << box.width;
        // For -1 the height must pass 250, more than twice the 113 of a one-line question.
        if (c.height > 0)
            EXPECT_EQ(box.height, c.height);
        else
            EXPECT_GT(box.height, 250);
        EXPECT_EQ(text_fit_fault(*dialog), "");
        // In the middle of the window.
        EXPECT_LE(std::abs(box.left + box.width / 2 - 320), 1);
        // One pixel of slack allows for whole-number halves: a 113-high box at top 183 has its
        // middle at 183 + 56 = 239, not 240.
        EXPECT_LE(std::abs(box.top + box.height / 2 - 240), 1);
        // The std::string makes this compare characters; two const char pointers would compare
        // addresses. The picture is taken here because the text is replaced just below.
        if (c.what == std::string("wrapped")) {
            IMAGE image;
            fill(image, 640, 480);
            modal->root.draw(image);
            expect_golden_picture("control_wrapped_question_dialog", image);
        }
        // A short text brings it back to its layout's width and one line's
        // height.
        dialog->set_property(four_char_code("text"), TYPED_VALUE("Yes or no?"));
        // The same dialog is measured again, so the "many lines" case has to fall from over 250
        // back to 113.
        EXPECT_EQ(dialog->rectangle().width, 350);
        EXPECT_EQ(dialog->rectangle().height, ONE_LINE);
        // Closed at the end of the pass, so that the next case does not open its question over
        // this one.
        dialog->close(true);
    }
}

TEST_F(CONTROL_PICTURES, buttons_and_check_boxes_in_every_state)
{
    CONTAINER parent;
    struct STATE {
        uint32_t set;
        uint32_t clear;
    };
    // The index is the column. The first entry changes nothing, pressed goes together with
    // mouse-over, and the last one clears ENABLED.
    const STATE states[] = { { 0, 0 }, { WIDGET::MOUSE_OVER, 0 }, { WIDGET::PRESSED | WIDGET::MOUSE_OVER, 0 },
        { 0, WIDGET::ENABLED } };
    IMAGE image;
    fill(image, 420, 150);
    for (int32_t column = 0; column < 4; ++column) {
        // Columns start at 8, 110, 212 and 314; the last ends at 410, inside the 420-wide image.
        const int16_t x = int16_t(8 + column * 102);
        CLICKABLE_LABEL* button = place(parent, new CLICKABLE_LABEL, RECTANGLE(x, 8, 96, 24));
        button->set_property(four_char_code("aprn"), TYPED_VALUE("button/button"));
        // A button's text stands in its middle, as the dialogs' do.
        button->set_property(four_char_code("algn"), TYPED_VALUE("centre"));
        // Set again so that 96 by 24 holds whatever the appearance did to the rectangle.
        button->set_rectangle(RECTANGLE(x, 8, 96, 24));
        button->set_property(four_char_code("text"), TYPED_VALUE("Button"));
        for (int32_t row = 0; row < 3; ++row) {
            // Rows start at 44, 78 and 112, and the last ends at 136 of 150.
            CHECK_BOX* box = place(parent, new CHECK_BOX, RECTANGLE(x, int16_t(44 + row * 34), 96, 24));
            box->set_property(four_char_code("text"), TYPED_VALUE(row == 0 ? "Off" : row == 1 ? "On" : "Mixed"));
            // The row number doubles as the value: 0, 1 and 2 go with the texts Off, On and Mixed.
            box->set_property(four_char_code("slct"), TYPED_VALUE(row));
        }
    }
    for (int32_t i = 0; i < parent.child_count(); ++i) {
        WIDGET* widget = parent.child_at(i);
        // The state is worked back from the position: left 212 gives (212 - 8) / 102 = 2, the
        // pressed entry. The 8 and the 102 must match the placing loop above.
        const STATE& state = states[(widget->rectangle().left - 8) / 102];
        widget->set_flags(state.set, true);
        widget->set_flags(state.clear, false);
        widget->draw(image);
    }
    expect_golden_picture("control_buttons", image);
}

TEST_F(CONTROL_PICTURES, an_open_menu_with_a_submenu)
{
    modal->root.set_rectangle(RECTANGLE(0, 0, 360, 240));
    modal->layer->set_rectangle(RECTANGLE(0, 0, 360, 240));
    LABELLED_BUTTON* owner = place(modal->root, new CLICKABLE_LABEL, RECTANGLE(10, 10, 100, 24));
    owner->set_property(four_char_code("aprn"), TYPED_VALUE("menu/button"));
    owner->set_property(four_char_code("algn"), TYPED_VALUE("centre"));
    owner->set_rectangle(RECTANGLE(10, 10, 100, 24));
    owner->set_property(four_char_code("text"), TYPED_VALUE("File"));
    MENU_ITEM_SOURCE_REF contents(new MENU_ITEM_SOURCE);
    contents->add_item("Open", four_char_code("open"));
    contents->add_item("Save", four_char_code("save"))->set(four_char_code("tick"), TYPED_VALUE(true));
    contents->add_item("Save As", four_char_code("sava"))->set(four_char_code("disa"), TYPED_VALUE(true));
    contents->add_separator();
    // The separator counts as an entry, so this sub-menu has index 4, which select_item relies on
    // below.
    MENU_ITEM_SOURCE* recent = contents->add_submenu("Recent", four_char_code("rcnt"));
    recent->add_item("league.dat", 1);
    recent->add_item("players.dat", 2);
    contents->add_item("Quit", four_char_code("quit"));
    PROPERTY_VALUE_LIST properties;
    properties.set(four_char_code("itms"), contents->as_value());
    // A void pointer carries no type, so the owner is turned into a WIDGET pointer first; that is
    // the type it can be cast back to.
    properties.set(four_char_code("targ"), TYPED_VALUE(static_cast<const void*>(static_cast<WIDGET*>(owner))));
    properties.set(four_char_code("tbnd"), TYPED_VALUE(owner->rectangle()));
    properties.set(four_char_code("mode"), TYPED_VALUE(uint32_t(2)));
    MODAL_MENU* menu = MODAL_MENU::open_popup(properties);
    ASSERT_NE(menu, nullptr);
    menu->select_item(contents->get_item(4), false);
    // The fixture's clock is moved on by hand, so the test does not wait, and the sub-menu message
    // is then sent directly.
    clock.advance(400);
    MODAL_FIXTURE::send(*menu, four_char_code("subm"));
    // Makes sure the sub-menu is open before a picture is taken that is meant to show it.
    ASSERT_NE(recent->get_open_submenu(), nullptr);
    IMAGE image;
    fill(image, 360, 240);
    modal->root.draw(image);
    expect_golden_picture("control_menu", image);
}

TEST_F(CONTROL_PICTURES, both_scroll_bars)
{
    CONTAINER parent;
    SCROLL_BAR_VERTICAL* vertical = place(parent, new SCROLL_BAR_VERTICAL, RECTANGLE(8, 8, 16, 200));
    SCROLL_BAR_HORIZONTAL* horizontal = place(parent, new SCROLL_BAR_HORIZONTAL, RECTANGLE(40, 8, 200, 16));
    // The casts give both pointers one type, which the braced list needs.
    for (SCROLL_BAR_BASE* bar : { static_cast<SCROLL_BAR_BASE*>(vertical), static_cast<SCROLL_BAR_BASE*>(horizontal) }) {
        // The vertical bar takes its width from its own body, replacing the 16 it was placed with.
        bar->set_rectangle(bar == vertical ? RECTANGLE(8, 8, bar->get_body_width(), 200) : RECTANGLE(40, 8, 200, 16));
        bar->set_property(four_char_code("maxv"), TYPED_VALUE(int32_t(90)));
        bar->set_property(four_char_code("page"), TYPED_VALUE(int32_t(10)));
        bar->set_property(four_char_code("vlse"), TYPED_VALUE(int32_t(30)));
        // Laid out by hand once maximum, page and value are all set, because the bars are drawn
        // directly and not through the parent.
        bar->layout();
    }
    IMAGE image;
    fill(image, 248, 216);
    vertical->draw(image);
    horizontal->draw(image);
    expect_golden_picture("control_scroll_bars", image);
}

TEST_F(CONTROL_PICTURES, a_row_of_labels)
{
    CONTAINER parent;
    struct ENTRY {
        const PERSISTENT_CLASS_INFO& info;
        TYPED_VALUE value;
        int16_t width;
    };
    const ENTRY entries[] = {
        { LABEL::class_info(), TYPED_VALUE("Name"), 60 },
        { REAL_NUMBER_LABEL::class_info(), TYPED_VALUE(3.14159), 50 },
        { PERCENTAGE_LABEL::class_info(), TYPED_VALUE(int32_t(45)), 50 },
        { YES_NO_LABEL::class_info(), TYPED_VALUE(true), 40 },
        { VALUE_LABEL::class_info(), TYPED_VALUE(int32_t(2500000)), 80 },
        { VALUE_LABEL::class_info(), TYPED_VALUE(int32_t(20)), 30 },
    };
    IMAGE image;
    fill(image, 340, 40);
    int16_t x = 4;
    for (const ENTRY& entry : entries) {
        // place() dereferences what the cast returns, so every class in the table has to derive
        // from WIDGET.
        WIDGET* label = place(parent, dynamic_cast<WIDGET*>(entry.info.create_instance()), RECTANGLE(x, 4, entry.width, 20));
        label->set_property(four_char_code("valu"), entry.value);
        label->draw(image);
        // A gap of 4 follows each label: they start at 4, 68, 122, 176, 220 and 304, and the last
        // ends at 334 of 340.
        x = int16_t(x + entry.width + 4);
    }
    LINE* line = place(parent, new LINE, RECTANGLE(4, 30, 332, 1));
    line->set_property(four_char_code("dash"), TYPED_VALUE(true));
    line->draw(image);
    expect_golden_picture("control_labels", image);
}
