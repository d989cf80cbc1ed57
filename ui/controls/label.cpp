/*
 * Shows a piece of text, a value turned into text, or a plain line. For the value labels,
 * VALUE_LABEL_BASE keeps the typed value and asks the subclass's describe_value for a text and a
 * sort key; the text then goes through LABEL, which lays out and redraws, and the key goes to
 * WIDGET. Writing 'valu' drives that path, while other codes fall through from font to label to
 * widget until one takes them. LINE stands apart and just draws itself within its rectangle.
 */
#include "ui/controls/label.h"

#include "tqos/properties/class_registry.h"
#include "tqos/system/image_base.h"
#include "tqos/text/money.h"
#include "ui/skin/skin.h"

#include <algorithm>
#include <cmath>

static constexpr PROPERTY_CODE TEXT = four_char_code("text");
static constexpr PROPERTY_CODE VALUE = four_char_code("valu");
static constexpr PROPERTY_CODE ALIGNMENT = four_char_code("algn");
static constexpr PROPERTY_CODE SIZING = four_char_code("szng");
static constexpr PROPERTY_CODE CLICK_EVENT = four_char_code("clke");
static constexpr PROPERTY_CODE CURSOR = four_char_code("curs");
static constexpr PROPERTY_CODE FORMAT = four_char_code("fmat");
static constexpr PROPERTY_CODE SORT_ORDER = four_char_code("srto");
static constexpr PROPERTY_CODE HINT = four_char_code("hint");
static constexpr PROPERTY_CODE COLOUR_CODE = four_char_code("colr");
static constexpr PROPERTY_CODE DASHED = four_char_code("dash");
static constexpr PROPERTY_CODE LINE_WIDTH = four_char_code("lnwd");

// The smallest size a "can_scale" label shrinks its font to.
static constexpr uint8_t SMALLEST_SCALED_SIZE = 10;

// [SECTION] LABEL

LABEL::LABEL()
{
    font.init_from_skin(FONT_SPEC_FLAGS::TEXT);
    const SKIN& skin = get_skin();
    set_width(int16_t(skin.default_control_width));
    set_height(int16_t(skin.default_control_height));
}

LABEL::~LABEL() = default;

const PERSISTENT_CLASS_INFO& LABEL::class_info()
{
    return CLASS_INFO_TEMPLATE<LABEL>::instance(four_char_code("labl"), four_char_code("widg"), "LABEL");
}

int16_t LABEL::get_preferred_width()
{
    // The measured width is 32 bits and the answer 16: without the clamp a text 40000 wide could
    // come out negative, where now it gives 32000.
    return int16_t(std::clamp<int32_t>(font.measure_text_width(text, /*all_advances=*/false), 0, 32000));
}

int16_t LABEL::get_preferred_height() { return int16_t(std::clamp<int32_t>(font.get_line_height(), 0, 32000)); }

void LABEL::draw_content(IMAGE_BASE& image)
{
    const RECTANGLE area = rectangle();
    if (!alignment.is_set(ALIGNMENT_FLAGS::CAN_SCALE)) {
        font.draw_text(image, text, area, alignment.get_bits(), /*draw_when_empty=*/false, nullptr, nullptr, nullptr);
        return;
    }
    // The shrinking works on a copy, so the label's own font keeps its size and a label made wider
    // later draws larger again.
    FONT_SPEC scaled = font;
    // Goes down one size at a time until the text fits. A font of size 14 can end at 13, 12, 11 or
    // 10, and at 10 it is drawn even if still too wide; a font that starts at 10 or below is not
    // shrunk.
    while (scaled.get_vertical_size() > SMALLEST_SCALED_SIZE
        && scaled.measure_text_width(text, /*all_advances=*/false) > area.width)
        scaled.set_size(uint8_t(scaled.get_vertical_size() - 1));
    scaled.draw_text(image, text, area, alignment.get_bits(), /*draw_when_empty=*/false, nullptr, nullptr, nullptr);
}

void LABEL::layout_change()
{
    invalidate();
    // A label of fixed size keeps its rectangle whatever its text or font, so a redraw is enough
    // for it.
    if (is_auto_sized())
        relayout_if_needed(/*forced=*/false);
}

bool LABEL::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    // The font is asked first, so a code it answers never reaches the cases below.
    if (font.get_property(code, value))
        return true;
    switch (code) {
    case TEXT:
    case VALUE: value = TYPED_VALUE(text); return true;
    case ALIGNMENT: {
        STRING names;
        alignment.to_text(names);
        value = TYPED_VALUE(names);
        return true;
    }
    case CURSOR: return false;
    }
    return WIDGET::get_property(code, value);
}

bool LABEL::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    bool layout_changed = false;
    bool redraw = false;
    if (font.set_property(code, value, layout_changed, redraw)) {
        // layout_change already invalidates, so a separate redraw is asked for just when the
        // layout stays as it was.
        if (layout_changed)
            layout_change();
        else if (redraw)
            invalidate();
        return true;
    }
    switch (code) {
    case TEXT:
    case VALUE: {
        const STRING given = value.as_string();
        // The comparison is with the text as kept, after stripping. A given text that loses link
        // markers therefore differs from it each time, and is set and laid out again.
        if (given == text)
            return true;
        text = given;
        text.strip_link_markers();
        layout_change();
        return true;
    }
    case ALIGNMENT:
        alignment.from_typed_value(value);
        invalidate();
        return true;
    case SIZING: {
        LAYOUT_FLAGS sizing;
        sizing.from_typed_value(value);
        const uint32_t bits = sizing.get_bits();
        // Both flags are cleared first, so a sizing that names neither direction ends automatic
        // sizing. Each comparison below asks for the whole of its constant, not just some bits of
        // it.
        set_flags(AUTO_WIDTH | AUTO_HEIGHT, false);
        set_flags(AUTO_WIDTH, (bits & LAYOUT_FLAGS::HORIZONTAL) == LAYOUT_FLAGS::HORIZONTAL);
        set_flags(AUTO_HEIGHT, (bits & LAYOUT_FLAGS::VERTICAL) == LAYOUT_FLAGS::VERTICAL);
        layout_change();
        return true;
    }
    case CLICK_EVENT: return false;
    }
    return WIDGET::set_property(code, value);
}

// [SECTION] Value labels

VALUE_LABEL_BASE::~VALUE_LABEL_BASE() = default;

bool VALUE_LABEL_BASE::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    // Reading the value gives back the typed value as it was set; reading the text gives what
    // describe_value made of it.
    if (code == VALUE) {
        value = held;
        return true;
    }
    return LABEL::get_property(code, value);
}

bool VALUE_LABEL_BASE::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code != VALUE)
        return LABEL::set_property(code, value);
    // The first write is described even if it equals the initial contents of held, and a null is
    // described each time. The types are compared as well, because one value can read differently
    // by type: a YES_NO_LABEL shows a word for a bool but "-" for a number.
    if (has_value && value.type_id() != TYPED_VALUE::TYPE_NULL && value.type_id() == held.type_id() && value == held)
        return true;
    held = value;
    has_value = true;
    STRING text;
    int32_t sort_key = NO_SORT_KEY;
    describe_value(held, text, sort_key);
    // Written as TEXT straight to LABEL, so held stays untouched. LABEL stops early when the text
    // is the same, but the sort key is still written, as two values can share one text.
    LABEL::set_property(TEXT, TYPED_VALUE(text));
    WIDGET::set_property(SORT_ORDER, TYPED_VALUE(sort_key));
    return true;
}

REAL_NUMBER_LABEL::~REAL_NUMBER_LABEL() = default;

const PERSISTENT_CLASS_INFO& REAL_NUMBER_LABEL::class_info()
{
    return CLASS_INFO_TEMPLATE<REAL_NUMBER_LABEL>::instance(four_char_code("rnlb"), four_char_code("widg"), "REAL_NUMBER_LABEL");
}

void REAL_NUMBER_LABEL::describe_value(const TYPED_VALUE& value, STRING& text, int32_t& sort_key)
{
    if (value.type_id() == TYPED_VALUE::TYPE_STRING) {
        text = value.as_string();
        sort_key = NO_SORT_KEY;
        return;
    }
    TYPED_VALUE format;
    if (!get_property(FORMAT, format) || format.as_string().is_empty()) {
        format = TYPED_VALUE("<%fraction#1-4.2>");
        // FORMAT is not VALUE, so this call passes down to LABEL and does not start describe_value
        // again.
        set_property(FORMAT, format);
    }
    text = format.as_string();
    text.substitute_fraction(1, value.as_real());
    // The key counts hundredths, cut towards zero: 12.349 gives 1234, so values that differ only
    // below a hundredth can sort as equal.
    const double scaled = std::trunc(value.as_real() * 100.0);
    // Converting a double beyond the range of int32_t is undefined, so the ends are tested before
    // the cast: 30000000.0 scales to 3000000000 and gives INT32_MAX.
    sort_key = scaled >= 2147483647.0 ? INT32_MAX : scaled <= -2147483648.0 ? INT32_MIN : int32_t(scaled);
}

PERCENTAGE_LABEL::~PERCENTAGE_LABEL() = default;

const PERSISTENT_CLASS_INFO& PERCENTAGE_LABEL::class_info()
{
    return CLASS_INFO_TEMPLATE<PERCENTAGE_LABEL>::instance(four_char_code("conl"), four_char_code("widg"), "PERCENTAGE_LABEL");
}

void PERCENTAGE_LABEL::describe_value(const TYPED_VALUE& value, STRING& text, int32_t& sort_key)
{
    if (value.type_id() == TYPED_VALUE::TYPE_STRING) {
        text = value.as_string();
        sort_key = NO_SORT_KEY;
        return;
    }
    // The value is a whole percentage, not a fraction: 42 shows as 42% and sorts as 42.
    text = "<%number#1>%";
    text.substitute_number(1, value.as_long());
    sort_key = value.as_long();
}

YES_NO_LABEL::~YES_NO_LABEL() = default;

const PERSISTENT_CLASS_INFO& YES_NO_LABEL::class_info()
{
    return CLASS_INFO_TEMPLATE<YES_NO_LABEL>::instance(four_char_code("yenl"), four_char_code("widg"), "YES_NO_LABEL");
}

void YES_NO_LABEL::describe_value(const TYPED_VALUE& value, STRING& text, int32_t& sort_key)
{
    // Anything but a bool, null included, counts as not known and shows "-".
    if (value.type_id() != TYPED_VALUE::TYPE_BOOL) {
        text = "-";
        sort_key = NO_SORT_KEY;
        return;
    }
    text.assign_translated(value.as_bool() ? "Yes" : "No");
    // The order comes from these keys, not from the translated words, so No (1) stays below Yes
    // (2) whatever the language.
    sort_key = value.as_bool() ? 2 : 1;
}

VALUE_LABEL::~VALUE_LABEL() = default;

const PERSISTENT_CLASS_INFO& VALUE_LABEL::class_info()
{
    return CLASS_INFO_TEMPLATE<VALUE_LABEL>::instance(four_char_code("vlab"), four_char_code("widg"), "VALUE_LABEL");
}

void VALUE_LABEL::describe_value(const TYPED_VALUE& value, STRING& text, int32_t& sort_key)
{
    // Null is ruled out before the value is read as a number, so a missing amount and one below
    // SMALLEST_SHOWN are shown alike.
    const bool shown = value.type_id() != TYPED_VALUE::TYPE_NULL && value.as_long() >= SMALLEST_SHOWN;
    if (!shown) {
        text = "-";
        sort_key = HIDDEN_SORT_KEY;
        // An amount too small to show has no hint either: the tool tip of
        // an earlier, larger amount would contradict the "-".
        WIDGET::set_property(HINT, TYPED_VALUE(STRING()));
        return;
    }
    const CASH amount(value.as_long());
    text = "<%cash#1-roundlarge-short>";
    text.substitute_client(1, &amount, NO_LINK_KIND);
    // The hint carries the long form of the amount that the label shows in short form, and is
    // rewritten along with it.
    STRING hint("<%cash#1-roundlarge-long>");
    hint.substitute_client(1, &amount, NO_LINK_KIND);
    WIDGET::set_property(HINT, TYPED_VALUE(hint));
    // The key is the amount itself, not its rounded text, so amounts that look the same in the
    // label still sort by size.
    sort_key = value.as_long();
}

// [SECTION] LINE

LINE::LINE() : colour(COLOUR::from_named_colour(SYMBOL("black"))) { }

LINE::~LINE() = default;

const PERSISTENT_CLASS_INFO& LINE::class_info()
{
    return CLASS_INFO_TEMPLATE<LINE>::instance(four_char_code("line"), four_char_code("widg"), "LINE");
}

bool LINE::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case COLOUR_CODE: colour = value.as_colour(); return true;
    case DASHED: dashed = value.as_bool(); return true;
    case LINE_WIDTH: line_width = value.as_short(); return true;
    }
    return WIDGET::set_property(code, value);
}

void LINE::draw_content(IMAGE_BASE& image)
{
    const RECTANGLE area = rectangle();
    static constexpr int8_t PERIOD = 4;
    static constexpr uint8_t GAP = 2;
    // A thin line follows the shape of its rectangle: horizontal at a height of 1, vertical at a
    // width of 1, otherwise a diagonal from the top left to the bottom right pixel. That last
    // pixel is inside the rectangle, hence the -1: left 10 with width 5 ends at 14.
    if (line_width < 2) {
        if (area.height == 1)
            image.draw_horizontal_line(area, colour, dashed, PERIOD, GAP);
        else if (area.width == 1)
            image.draw_vertical_line(area, colour, dashed, PERIOD, GAP);
        else
            image.draw_bresenham_line(COORDINATE(area.left, area.top),
                COORDINATE(int16_t(area.left + area.width - 1), int16_t(area.top + area.height - 1)), colour, dashed,
                PERIOD, GAP);
        return;
    }
    // Side by side across the shorter side, centred on it.
    if (area.width >= area.height) {
        // With top 20, height 10 and line width 3 the first row is 20 + 5 - 1 = 24, and rows 24,
        // 25 and 26 are drawn. A thick line is never diagonal, and a square rectangle gives a
        // horizontal one.
        const int32_t first = area.top + area.height / 2 - line_width / 2;
        for (int32_t i = 0; i < line_width; ++i)
            image.draw_horizontal_line(RECTANGLE(area.left, int16_t(first + i), area.width, 1), colour, dashed, PERIOD, GAP);
    } else {
        // The same sum along the width: left 0, width 8 and line width 2 give columns 3 and 4.
        const int32_t first = area.left + area.width / 2 - line_width / 2;
        for (int32_t i = 0; i < line_width; ++i)
            image.draw_vertical_line(RECTANGLE(int16_t(first + i), area.top, 1, area.height), colour, dashed, PERIOD, GAP);
    }
}
