// Labels, value labels with their sort keys, and lines.
#include "ui/controls/label.h"
#include "ui/controls/labelled_button_with_icon.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "ui/skin/appearance.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>

namespace {

// Sets properties on labels, lines and a labelled button and checks what they derive from them:
// texts, sort keys, hints, flags, sizes, dirty rectangles and pixels. The value label classes
// share one table, whose loop creates each label from its class info and sees it only as a WIDGET.
// Expected sizes are taken from a second widget, not from fixed numbers.
constexpr PROPERTY_CODE TEXT = four_char_code("text");
constexpr PROPERTY_CODE VALUE = four_char_code("valu");
constexpr PROPERTY_CODE SORT_ORDER = four_char_code("srto");
constexpr PROPERTY_CODE HINT = four_char_code("hint");

STRING text_of(const WIDGET& widget) { return widget.get_property_value(TEXT).as_string(); }

} // namespace

TEST(LABEL, link_markers_are_stripped_and_an_unchanged_text_redraws_nothing)
{
    // Declared before the label, so that the label is destroyed first, while the screen still
    // exists.
    SCOPED_SCREEN scope;
    LABEL label;
    EVENT init(four_char_code("init"), 0);
    label.handle_event(init);
    label.set_rectangle(RECTANGLE(0, 0, 50, 10));
    // Unit 1 opens the link, unit 2 ends its hidden part "p=1", and a second unit 1 closes it.
    // Stripping takes out the three markers and the hidden part, which leaves "See " and "here"
    // joined.
    const char16_t linked[] = { u'S', u'e', u'e', u' ', 1, u'p', u'=', u'1', 2, u'h', u'e', u'r', u'e', 1, 0 };
    label.set_property(TEXT, TYPED_VALUE(linked));
    EXPECT_EQ(text_of(label), STRING("See here"));
    // Drops whatever the first text marked dirty, so that the counts below start from nothing.
    scope.screen.clear_dirty_rectangles();
    // This equals what stripping left, not the text that was set, so the label has to compare with
    // the stripped form.
    label.set_property(TEXT, TYPED_VALUE("See here"));
    EXPECT_EQ(scope.screen.dirty_rectangle_count(), 0);
    label.set_property(TEXT, TYPED_VALUE("Elsewhere"));
    EXPECT_EQ(scope.screen.dirty_rectangle_count(), 1);
}

TEST(LABEL, sizing_refuses_clicks_and_never_asks_for_a_pointer)
{
    struct CASE {
        const char* sizing;
        bool auto_width;
        bool auto_height;
    };
    const CASE cases[] = {
        { "horizontal", true, false },
        { "vertical", false, true },
        { "all", true, true },
        { "left", false, false },
    };
    // One label goes through all the cases, so each sizing must also clear the flags of the one
    // before: "left" has to undo both flags that "all" set.
    LABEL label;
    for (const CASE& c : cases) {
        label.set_property(four_char_code("szng"), TYPED_VALUE(c.sizing));
        EXPECT_EQ(label.has_flags(WIDGET::AUTO_WIDTH), c.auto_width) << c.sizing;
        EXPECT_EQ(label.has_flags(WIDGET::AUTO_HEIGHT), c.auto_height) << c.sizing;
    }
    EXPECT_FALSE(label.set_property(four_char_code("clke"), TYPED_VALUE(code_of("PRES"))));
    TYPED_VALUE shape;
    EXPECT_FALSE(label.get_property(four_char_code("curs"), shape));
}

TEST(VALUE_LABELS, values_give_their_texts_and_sort_keys)
{
    struct CASE {
        const char* what;
        const PERSISTENT_CLASS_INFO& info;
        TYPED_VALUE value;
        const char* text; // null: not "-", not checked further
        int32_t sort_key;
    };
    // Reals sort by a hundred times their value, so 3.14159 gives 314 and -0.5 gives -50, while
    // percentages sort by the number itself. Texts that are no number get -1000000, which puts
    // them below the numbers here. A VALUE_LABEL shows amounts from 500 up; 499 and a missing
    // amount both give "-" and -100000.
    const CASE cases[] = {
        { "real", REAL_NUMBER_LABEL::class_info(), TYPED_VALUE(3.14159), "3.14", 314 },
        { "negative real", REAL_NUMBER_LABEL::class_info(), TYPED_VALUE(-0.5), nullptr, -50 },
        { "real from text", REAL_NUMBER_LABEL::class_info(), TYPED_VALUE("n/a"), "n/a", -1000000 },
        { "percentage", PERCENTAGE_LABEL::class_info(), TYPED_VALUE(int32_t(45)), "45%", 45 },
        { "percentage from text", PERCENTAGE_LABEL::class_info(), TYPED_VALUE("none"), "none", -1000000 },
        { "yes", YES_NO_LABEL::class_info(), TYPED_VALUE(true), "Yes", 2 },
        { "no", YES_NO_LABEL::class_info(), TYPED_VALUE(false), "No", 1 },
        { "a number is no truth value", YES_NO_LABEL::class_info(), TYPED_VALUE(int32_t(1)), "-", -1000000 },
        { "too small to show", VALUE_LABEL::class_info(), TYPED_VALUE(int32_t(499)), "-", -100000 },
        { "no amount", VALUE_LABEL::class_info(), TYPED_VALUE(), "-", -100000 },
        { "shown", VALUE_LABEL::class_info(), TYPED_VALUE(int32_t(500)), nullptr, 500 },
    };
    for (const CASE& c : cases) {
        PERSISTENT* made = c.info.create_instance();
        WIDGET* label = dynamic_cast<WIDGET*>(made);
        ASSERT_NE(label, nullptr) << c.what;
        label->set_property(VALUE, c.value);
        if (c.text)
            EXPECT_EQ(text_of(*label), STRING(c.text)) << c.what;
        else
            EXPECT_FALSE(text_of(*label) == STRING("-")) << c.what;
        EXPECT_EQ(label->get_property_value(SORT_ORDER).as_long(), c.sort_key) << c.what;
        // The loop owns each instance it creates and deletes it through the pointer
        // create_instance returned.
        delete made;
    }
}

TEST(VALUE_LABELS, the_same_value_changes_nothing_and_a_small_amount_drops_the_old_hint)
{
    REAL_NUMBER_LABEL real;
    real.set_property(VALUE, TYPED_VALUE(2.5));
    // A planted key that 2.5 would not produce, as its own is 250. If setting the same value again
    // recomputed the key, -7 would be lost.
    real.set_property(SORT_ORDER, TYPED_VALUE(int32_t(-7)));
    real.set_property(VALUE, TYPED_VALUE(2.5));
    EXPECT_EQ(real.get_property_value(SORT_ORDER).as_long(), -7);
    EXPECT_EQ(real.get_property_value(VALUE).as_real(), 2.5);

    VALUE_LABEL amount;
    amount.set_property(VALUE, TYPED_VALUE(int32_t(2500000)));
    const STRING large_hint = amount.get_property_value(HINT).as_string();
    EXPECT_FALSE(large_hint.is_empty());
    EXPECT_FALSE(large_hint == text_of(amount)); // the long form, not the short one
    // 20 is below the 500 an amount needs to be shown. The hint must go along with the text, or
    // the label would show "-" and still explain 2500000.
    amount.set_property(VALUE, TYPED_VALUE(int32_t(20)));
    EXPECT_EQ(text_of(amount), STRING("-"));
    EXPECT_TRUE(amount.get_property_value(HINT).as_string().is_empty());
}

TEST(LINE, a_thick_line_is_one_pixel_lines_centred_across_the_shorter_side)
{
    IMAGE image;
    image.allocate(12, 9);
    image.fill_rectangle_alpha(RECTANGLE(0, 0, 12, 9), COLOUR(0xFFFFFFFF), 255);
    LINE line;
    // Covers columns 1 to 10 and rows 1 to 7, which leaves a white border of one pixel in the
    // image to reveal drawing outside the line's rectangle.
    line.set_rectangle(RECTANGLE(1, 1, 10, 7));
    line.set_property(four_char_code("lnwd"), TYPED_VALUE(int16_t(3)));
    line.set_property(four_char_code("colr"), TYPED_VALUE(COLOUR(0xFF000000)));
    line.draw_content(image);
    // Filled in by the call below and counted in pixels, as it multiplies an index into 32-bit
    // values.
    uint16_t stride = 0;
    const uint32_t* pixels = static_cast<const uint32_t*>(image.region_address_for_read(RECTANGLE(0, 0, 12, 9), stride));
    for (int y = 0; y < 9; ++y) {
        // The middle of rows 1 to 7 is row 4, and a thickness of three around it gives rows 3 to
        // 5.
        const bool drawn_row = y >= 3 && y <= 5; // 1 + 7 / 2 - 3 / 2 = 3
        for (int x = 0; x < 12; ++x) {
            const bool inside = drawn_row && x >= 1 && x <= 10;
            // Comparing two truth values checks both directions: pixels inside must be black and
            // pixels outside must not be.
            EXPECT_EQ(pixels[y * stride + x] == 0xFF000000u, inside) << x << ", " << y;
        }
    }
}

namespace {

// Supplies no icon image, so the test needs no picture. The unnamed namespace keeps this class
// local, so it does not collide with the ICON_BUTTON that the keyboard button tests use.
class ICON_BUTTON : public LABELLED_BUTTON_WITH_ICON {
public:
    APPEARANCE* get_icon_image() override { return nullptr; }
};

} // namespace

TEST(LABELLED_BUTTON_WITH_ICON, without_its_icon_it_measures_as_a_labelled_button)
{
    ICON_BUTTON button;
    button.set_property(TEXT, TYPED_VALUE("Sort"));
    CLICKABLE_LABEL plain;
    plain.set_property(TEXT, TYPED_VALUE("Sort"));
    button.set_property(four_char_code("icen"), TYPED_VALUE(false));
    // Compared with a plain label of the same text, so the check holds whatever font measures it.
    EXPECT_EQ(button.get_preferred_width(), plain.get_preferred_width());
    EXPECT_EQ(button.get_preferred_height(), plain.get_preferred_height());
    RECTANGLE ours;
    RECTANGLE theirs;
    button.get_label_rectangle(ours);
    plain.get_label_rectangle(theirs);
    EXPECT_EQ(ours, theirs);
    button.set_property(four_char_code("icsp"), TYPED_VALUE(int32_t(6)));
    EXPECT_EQ(button.get_property_value(four_char_code("icsp")).as_long(), 6);
}
