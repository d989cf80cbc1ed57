/*
 * Checks how the legend shares out controller buttons among widgets that offer an action. Each
 * widget carries its text, its priority and perhaps a wished-for button as properties; accept
 * reads them into a record, and the tests then ask by button number which record got it. The
 * sharing depends on all records accepted so far, so the buttons are read only after the last
 * accept.
 */
#include "ui/widgets/navigation_legend.h"

#include "tqos/tests/test_support.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>
#include <string>

namespace {

constexpr PROPERTY_CODE DESCRIPTION = four_char_code("nvDS");
constexpr PROPERTY_CODE SORT_ORDER = four_char_code("nvSO");
constexpr PROPERTY_CODE BUTTON = four_char_code("nvBT");

// Without a button the property is left out altogether, which is how a widget says that it has no
// wish.
WIDGET* navigable(const char* text, int32_t priority, const char* button = nullptr)
{
    WIDGET* widget = new WIDGET;
    widget->set_property(DESCRIPTION, TYPED_VALUE(text));
    widget->set_property(SORT_ORDER, TYPED_VALUE(priority));
    if (button)
        widget->set_property(BUTTON, TYPED_VALUE(code_of(button)));
    return widget;
}

// Gives an empty text for a button without a record. Each unit is narrowed to a char, which is
// enough for the plain ASCII texts used here.
std::string text_on(const NAVIGATION_LEGEND& legend, int32_t button)
{
    const XBOX_NAVIGATION_ACTION* record = legend.button_record(button);
    if (!record)
        return "";
    std::string text;
    for (char16_t unit : record->text.view())
        text += char(unit);
    return text;
}

} // namespace

TEST(NAVIGATION_LEGEND, hands_buttons_out_by_priority_and_wish)
{
    SCOPED_SCREEN screen;
    CONTAINER holder;
    NAVIGATION_LEGEND legend;
    // Wanted buttons first; a wish for a taken button goes to the higher
    // priority; the rest fill the face buttons in order.
    WIDGET* low_wants_blue = navigable("low", 1, "xBLa");
    WIDGET* high_wants_blue = navigable("high", 5, "xBLa");
    WIDGET* plain = navigable("plain", 3);
    WIDGET* direction = navigable("up", 0, "xUPa");
    // "low" is accepted before "high" and still loses button 1, so a later widget can take a
    // button from an earlier one. "plain" (3) then gets 0, and "low" (1) gets 2, because 1 is
    // taken.
    for (WIDGET* widget : { low_wants_blue, high_wants_blue, plain, direction }) {
        holder.add_child(widget, false, -1);
        EXPECT_TRUE(legend.accept(widget));
    }
    WIDGET silent; // offers no action
    EXPECT_FALSE(legend.accept(&silent));
    EXPECT_FALSE(legend.accept(nullptr));
    EXPECT_EQ(text_on(legend, 1), "high");
    EXPECT_EQ(text_on(legend, 0), "plain"); // sorted before "low"
    EXPECT_EQ(text_on(legend, 2), "low");
    EXPECT_EQ(text_on(legend, 4), "up");
    EXPECT_EQ(text_on(legend, 3), "");
    // Each face button's text is the global of its code.
    TYPED_VALUE global;
    // Child 0 is "low", yet the answer is "high": the value belongs to the button's code and not
    // to the widget that is asked.
    holder.child_at(0)->get_global(four_char_code("xBLa"), global);
    EXPECT_EQ(global.as_string(), STRING("high"));
}

TEST(NAVIGATION_LEGEND, is_emptied_when_rebuilt_and_refuses_more_records_than_it_counts)
{
    REPORT_CAPTURE boxes;
    CONTAINER holder;
    NAVIGATION_LEGEND legend;
    for (int32_t i = 0; i < NAVIGATION_LEGEND::MAXIMUM_RECORDS; ++i) {
        WIDGET* widget = navigable("item", i);
        holder.add_child(widget, false, -1);
        ASSERT_TRUE(legend.accept(widget));
    }
    EXPECT_EQ(legend.record_count(), 127);
    // The highest priority of all does not help: a full legend refuses the newcomer and drops no
    // weaker record for it.
    WIDGET* one_too_many = navigable("extra", 1000);
    holder.add_child(one_too_many, false, -1);
    EXPECT_FALSE(legend.accept(one_too_many));
    EXPECT_EQ(legend.record_count(), 127);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, u"Warning");

    // Rebuilding only empties the legend. The widgets are still in the holder but must be offered
    // again, and the one refused before is now welcome.
    legend.rebuild();
    EXPECT_EQ(legend.record_count(), 0);
    EXPECT_EQ(legend.button_record(0), nullptr);
    EXPECT_TRUE(legend.accept(one_too_many));
    EXPECT_EQ(text_on(legend, 0), "extra");
}
