/*
 * Lays out and draws a row of segments along one horizontal bar, with an optional label on its
 * left. Each item carries its share of the bar, normally from 0 to 1; layout_chart turns the
 * shares into rectangles, and drawing and pointer tracking then work from those, so a layout has
 * to come first. The derived bars supply the pictures through virtual getters. The percentage bar
 * also turns an amount and its maximum into two items, value and filler, which go through the same
 * layout, and the comparison bar adds a notch at the middle.
 */
#include "ui/charts/stacked_bar_chart.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "tqos/system/image_base.h"
#include "ui/drawing/whole_numbers.h"
#include "ui/skin/appearance.h"
#include "ui/skin/shared_appearance.h"

#include <algorithm>
#include <cmath>
#include <string>

static constexpr PROPERTY_CODE LABEL_WIDTH = four_char_code("lwid");
static constexpr PROPERTY_CODE LABEL_FORMAT = four_char_code("bclt");
// Not a property but a value of LABEL_FORMAT: it picks the label that shows the remainder in
// brackets.
static constexpr PROPERTY_CODE BRACKETED_LABEL = four_char_code("bclb");
// On a segment this is its share of the bar; on the percentage bar itself it is a property list
// holding 'minv' and 'maxv'.
static constexpr PROPERTY_CODE VALUE = four_char_code("valu");
static constexpr PROPERTY_CODE MINIMUM_VALUE = four_char_code("minv");
static constexpr PROPERTY_CODE MAXIMUM_VALUE = four_char_code("maxv");
static constexpr PROPERTY_CODE BAR_VALUE_COLOUR = four_char_code("bavc");
static constexpr PROPERTY_CODE BAR_FILLER_COLOUR = four_char_code("bafc");
static constexpr PROPERTY_CODE BAR_COLOUR = four_char_code("barc");
static constexpr PROPERTY_CODE ITEMS = four_char_code("itms");
static constexpr PROPERTY_CODE TEXT = four_char_code("text");
static constexpr PROPERTY_CODE HINT = four_char_code("hint");
static constexpr PROPERTY_CODE POSITION = four_char_code("posn");

// The pictures of the three families of stacked bars, each shared by every
// bar of its family: the plain bar, the percentage bar and the comparison
// bar, whose empty-single picture is the percentage bar's.
enum STACKED_FAMILY { PLAIN_FAMILY, PERCENTAGE_FAMILY, COMPARISON_FAMILY };
enum STACKED_PART { SINGLE_PART, EMPTY_SINGLE_PART, LEFT_PART, MIDDLE_PART, RIGHT_PART, LABEL_PART, NOTCH_PART };

// FOLDERS follows the order of STACKED_FAMILY and NAMES that of STACKED_PART, because the enum
// values index them as well as the slots. A new family or part needs its entry at the same place
// and larger arrays.
static APPEARANCE* stacked_picture(STACKED_FAMILY family, STACKED_PART part)
{
    static APPEARANCE* pictures[3][7] = {};
    static const char* const FOLDERS[3]
        = { "charts/bar/horizontal/", "charts/bar/horizontal_percentage/", "charts/bar/horizontal_comparison/" };
    static const char* const NAMES[7] = { "single", "empty_single", "left", "middle", "right", "label", "notch" };
    // This string lives only until the function returns, so the pointer taken from it is good for
    // this call alone.
    const std::string name = std::string(FOLDERS[family]) + NAMES[part];
    return shared_appearance(pictures[family][part], name.c_str());
}

// [SECTION] STACKED_BAR_CHART

STACKED_BAR_CHART::STACKED_BAR_CHART() = default;
STACKED_BAR_CHART::~STACKED_BAR_CHART() = default;

bool STACKED_BAR_CHART::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case LABEL_WIDTH:
        // Label and bar both depend on this width, so a change needs a new layout as well as a
        // redraw; setting the same width again costs neither.
        if (value.as_short() != label_width) {
            label_width = value.as_short();
            request_layout();
            invalidate();
        }
        return true;
    // Only stored. The percentage bar looks at the format, and at whether there is a label width,
    // when a value arrives, so both have to be set before the value to affect its label text.
    case LABEL_FORMAT: label_format = value.as_unsigned_long(); return true;
    case BAR_COLOUR:
        CHART::set_property(code, value);
        // The colour plays no part in layout_chart, so a redraw without a layout is enough.
        invalidate();
        return true;
    }
    return CHART::set_property(code, value);
}

bool STACKED_BAR_CHART::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    case LABEL_WIDTH: value = TYPED_VALUE(label_width); return true;
    case LABEL_FORMAT: value = TYPED_VALUE(label_format); return true;
    }
    return CHART::get_property(code, value);
}

// Picks the picture by the segment's place in the row. Two items are a special case, since a share
// of 0 or less leaves the other to fill the bar alone: with shares 1 and 0 the first gets the
// single picture, with 0 and 1 the second gets the empty single one. Otherwise the ends get left
// and right and those between get middle; a lone item counts as the first and gets left.
APPEARANCE* STACKED_BAR_CHART::get_segment_image(int32_t index)
{
    if (!item_at(index))
        return nullptr;
    const int32_t count = items->item_count();
    if (count == 2) {
        // With two items, one of these neighbours is always outside the list, so this relies on
        // item_at giving null there.
        const MENU_ITEM* next = item_at(index + 1);
        const MENU_ITEM* previous = item_at(index - 1);
        if (next && next->get(VALUE).as_real() <= 0.0)
            return get_single_image();
        if (previous && previous->get(VALUE).as_real() <= 0.0)
            return get_empty_single_image();
    }
    if (index == 0)
        return get_left_image();
    if (index == count - 1)
        return get_right_image();
    return get_middle_image();
}

// What the label leaves of the widget. Layout, clipping and the comparison bar's notch all start
// from this rectangle, so they agree on where the bar begins.
RECTANGLE STACKED_BAR_CHART::bar_area() const
{
    const RECTANGLE& area = rectangle();
    return RECTANGLE(RECTANGLE::narrow(area.left + label_width), area.top,
        RECTANGLE::narrow(area.width - label_width), area.height);
}

// [SECTION] Layout

void STACKED_BAR_CHART::layout_chart(EVENT&)
{
    if (!items)
        return;
    // The list owns its rectangles: the old ones are deleted, while the list keeps its memory for
    // the new ones.
    segment_rectangles.clear(/*delete_elements=*/true, /*free_memory=*/false);
    const RECTANGLE& area = rectangle();
    label_rectangle = RECTANGLE(area.left, area.top, label_width, area.height);
    const RECTANGLE bar = bar_area();
    int16_t borders[6] = {};
    int32_t leading = 0;
    int32_t trailing = 0;
    // The borders of the two end pictures take room of their own, which is held back before the
    // shares are worked out. A missing picture leaves its border at 0.
    if (APPEARANCE* left = get_left_image()) {
        left->get_borders(ENABLED, borders);
        leading = borders[0];
    }
    if (APPEARANCE* right = get_right_image()) {
        right->get_borders(ENABLED, borders);
        trailing = borders[2];
    }
    int32_t used = 0;
    for (int32_t i = 0; i < items->item_count(); ++i) {
        APPEARANCE* picture = get_segment_image(i);
        if (!picture)
            continue;
        const double value = items->get_item(i)->get(VALUE).as_real();
        RECTANGLE segment = bar;
        // Whatever width this leaves is replaced below; its left, top and height are kept as the
        // starting point.
        picture->apply_fixed_size(ENABLED, segment);
        segment.left = RECTANGLE::narrow(segment.left + used);
        // Pictures are told apart by pointer, so a getter has to return the same object each time
        // it is called.
        const bool whole_bar = picture == get_single_image() || picture == get_empty_single_image();
        int32_t room = bar.width;
        // A single picture covers the bar without the end pieces, so its share is taken of the
        // full width. A share of 0 stays 0 wide and gets no border either.
        if (!whole_bar && value != 0.0)
            room -= leading + trailing;
        // In a bar of 200 pixels with end borders of 6 each, 188 are shared out. For shares 0.3
        // and 0.7, 188 * 0.3 = 56.4 is cut to 56, and the left border makes it 62; the right
        // segment then takes 200 - 62 = 138.
        int32_t width = truncated_whole(room * value);
        if (value != 0.0) {
            if (picture == get_left_image())
                width += leading;
            // The size of the last share is ignored here: the right segment takes all that is
            // left, so the fractions cut from the segments before it leave no gap at the end.
            if (picture == get_right_image())
                width = area.width - label_width - used;
        }
        // The inset comes off both top and bottom: at 2, a segment 20 high starts 2 lower and is
        // 16 high.
        segment.top = RECTANGLE::narrow(segment.top + segment_inset);
        segment.width = RECTANGLE::narrow(width);
        segment.height = RECTANGLE::narrow(segment.height - 2 * segment_inset);
        used += width;
        if (segment_rectangles.add(new RECTANGLE(segment)) < 0)
            break;
    }
}

// [SECTION] Drawing

void STACKED_BAR_CHART::draw_content(IMAGE_BASE& image)
{
    if (!items)
        return;
    APPEARANCE* pictures[6] = { get_single_image(), get_empty_single_image(), get_left_image(), get_middle_image(),
        get_right_image(), get_label_image() };
    for (APPEARANCE* picture : pictures)
        if (picture)
            picture->load_images();
    // Without a label picture the label's text is not drawn either.
    if (pictures[5])
        draw_label(image, *pictures[5]);
    for (int16_t i = 0; i < segment_rectangles.get_count(); ++i) {
        // The rectangles date from the last layout, so an index may no longer have an item or a
        // picture; such a segment is skipped.
        const MENU_ITEM* item = item_at(i);
        APPEARANCE* picture = get_segment_image(i);
        if (item && picture)
            draw_segment(image, *item, *segment_rectangles.get(i), *picture);
    }
}

void STACKED_BAR_CHART::draw_label(IMAGE_BASE& image, APPEARANCE& appearance)
{
    // Only the clip is cut to the widget. The label is still drawn in its full rectangle, so one
    // too wide is cut off rather than squeezed.
    RECTANGLE bounds = label_rectangle;
    intersect_rectangles(bounds, rectangle());
    const CLIP_SCOPE clip(image, bounds);
    if (clip.is_empty())
        return;
    appearance.draw(image, label_rectangle, get_flags());
    MULTI_LINE_STRING label = text;
    label.draw(image, label_rectangle, is_enabled());
}

void STACKED_BAR_CHART::draw_segment(
    IMAGE_BASE& image, const MENU_ITEM& item, const RECTANGLE& area, APPEARANCE& appearance)
{
    // A share beyond 0 to 1 (a value above its maximum) stays inside the
    // bar.
    RECTANGLE bounds = bar_area();
    intersect_rectangles(bounds, rectangle());
    draw_item_picture(image, item, area, appearance, bounds);
}

// [SECTION] Pointer and hint

void STACKED_BAR_CHART::track_pointer(EVENT& event)
{
    // The segment found last is tried first, which spares the search while the pointer stays
    // inside it. The index is checked against the count because a new layout may have left fewer
    // segments. A point in no segment leaves hovered_segment as it was.
    const COORDINATE point = event.get(POSITION).as_coordinate();
    const int16_t count = segment_rectangles.get_count();
    if (hovered_segment >= 0 && hovered_segment < count && segment_rectangles.get(hovered_segment)->contains(point))
        return;
    for (int16_t i = 0; i < count; ++i)
        if (segment_rectangles.get(i)->contains(point)) {
            hovered_segment = i;
            return;
        }
}

// Clicking a segment does nothing at this level.
void STACKED_BAR_CHART::on_click(EVENT&) { }

bool STACKED_BAR_CHART::get_hint(TYPED_VALUE& out) const
{
    // The hint is that of the segment under the pointer. When there is none, out is left untouched
    // and the caller learns it from the result.
    const MENU_ITEM* item = item_at(hovered_segment);
    if (!item || !item->has(HINT))
        return false;
    out = item->get(HINT);
    return true;
}

// [SECTION] HORIZONTAL_STACKED_BAR_CHART

HORIZONTAL_STACKED_BAR_CHART::HORIZONTAL_STACKED_BAR_CHART() = default;
HORIZONTAL_STACKED_BAR_CHART::~HORIZONTAL_STACKED_BAR_CHART() = default;

const PERSISTENT_CLASS_INFO& HORIZONTAL_STACKED_BAR_CHART::class_info()
{
    return CLASS_INFO_TEMPLATE<HORIZONTAL_STACKED_BAR_CHART>::instance(
        four_char_code("hsbc"), four_char_code("widg"), "HORIZONTAL_STACKED_BAR_CHART");
}

APPEARANCE* HORIZONTAL_STACKED_BAR_CHART::get_single_image() { return stacked_picture(PLAIN_FAMILY, SINGLE_PART); }
APPEARANCE* HORIZONTAL_STACKED_BAR_CHART::get_empty_single_image()
{
    return stacked_picture(PLAIN_FAMILY, EMPTY_SINGLE_PART);
}
APPEARANCE* HORIZONTAL_STACKED_BAR_CHART::get_left_image() { return stacked_picture(PLAIN_FAMILY, LEFT_PART); }
APPEARANCE* HORIZONTAL_STACKED_BAR_CHART::get_middle_image() { return stacked_picture(PLAIN_FAMILY, MIDDLE_PART); }
APPEARANCE* HORIZONTAL_STACKED_BAR_CHART::get_right_image() { return stacked_picture(PLAIN_FAMILY, RIGHT_PART); }
APPEARANCE* HORIZONTAL_STACKED_BAR_CHART::get_label_image() { return stacked_picture(PLAIN_FAMILY, LABEL_PART); }

// [SECTION] HORIZONTAL_PERCENTAGE_BAR

HORIZONTAL_PERCENTAGE_BAR::HORIZONTAL_PERCENTAGE_BAR() = default;
HORIZONTAL_PERCENTAGE_BAR::~HORIZONTAL_PERCENTAGE_BAR() = default;

const PERSISTENT_CLASS_INFO& HORIZONTAL_PERCENTAGE_BAR::class_info()
{
    return CLASS_INFO_TEMPLATE<HORIZONTAL_PERCENTAGE_BAR>::instance(
        four_char_code("hpeb"), four_char_code("widg"), "HORIZONTAL_PERCENTAGE_BAR");
}

void HORIZONTAL_PERCENTAGE_BAR::register_property_names()
{
    // The table is static, so it stays valid after the call.
    static constexpr PROPERTY_WORD words[] = {
        { "bar_value_colour", BAR_VALUE_COLOUR },
        { "bar_filler_colour", BAR_FILLER_COLOUR },
    };
    register_property_words(words);
}

APPEARANCE* HORIZONTAL_PERCENTAGE_BAR::get_single_image() { return stacked_picture(PERCENTAGE_FAMILY, SINGLE_PART); }
APPEARANCE* HORIZONTAL_PERCENTAGE_BAR::get_empty_single_image()
{
    return stacked_picture(PERCENTAGE_FAMILY, EMPTY_SINGLE_PART);
}
APPEARANCE* HORIZONTAL_PERCENTAGE_BAR::get_left_image() { return stacked_picture(PERCENTAGE_FAMILY, LEFT_PART); }
APPEARANCE* HORIZONTAL_PERCENTAGE_BAR::get_middle_image() { return stacked_picture(PERCENTAGE_FAMILY, MIDDLE_PART); }
APPEARANCE* HORIZONTAL_PERCENTAGE_BAR::get_right_image() { return stacked_picture(PERCENTAGE_FAMILY, RIGHT_PART); }
APPEARANCE* HORIZONTAL_PERCENTAGE_BAR::get_label_image() { return stacked_picture(PERCENTAGE_FAMILY, LABEL_PART); }

bool HORIZONTAL_PERCENTAGE_BAR::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    // Amount and maximum arrive together in this one property, so the segments are built once from
    // a matching pair.
    if (code == VALUE) {
        set_value(value);
        return true;
    }
    return HORIZONTAL_STACKED_BAR_CHART::set_property(code, value);
}

// Builds the two segments, the label and the hint from the value a and the
// maximum m, either -1 for "no value".
void HORIZONTAL_PERCENTAGE_BAR::set_value(const TYPED_VALUE& value)
{
    // Anything but a property list is read as an empty one. This is a named local because given
    // may refer to it until the end.
    const PROPERTY_VALUE_LIST empty;
    const PROPERTY_VALUE_LIST& given
        = value.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST ? value.as_property_list() : empty;
    const double amount = given.get(MINIMUM_VALUE).as_real();
    const double maximum = given.get(MAXIMUM_VALUE).as_real();
    const bool shown = amount > -1.0 || maximum > -1.0;
    // Without a maximum above 0 the whole counts as 1, which keeps the divisions below from
    // dividing by 0. The rest serves only the label, where it does not go below 0.
    const double whole = maximum <= 0.0 ? 1.0 : maximum;
    const double rest = std::max(whole - amount, 0.0);

    TYPED_VALUE own;
    // The colours are written into the segments here, so a colour has to be set before the value
    // to show in them.
    const COLOUR value_colour = CHART::get_property(BAR_VALUE_COLOUR, own)
        ? COLOUR::from_value(own)
        : COLOUR::from_named_colour(SYMBOL("blue1"));
    const COLOUR filler_colour = CHART::get_property(BAR_FILLER_COLOUR, own)
        ? COLOUR::from_value(own)
        : COLOUR::from_named_colour(SYMBOL("white"));

    const MENU_ITEM_SOURCE_REF source(new MENU_ITEM_SOURCE);
    if (shown) {
        MENU_ITEM* value_part = source->add_item(STRING(), MENU_ITEM::NO_ID);
        // An amount of 30 with a maximum of 40 gives shares of 0.75 and, for the filler, 0.25.
        value_part->set(VALUE, TYPED_VALUE(amount / whole));
        value_part->set(BAR_COLOUR, TYPED_VALUE(value_colour));
        MENU_ITEM* filler_part = source->add_item(STRING(), MENU_ITEM::NO_ID);
        // This share is not held at 0: 50 of 40 gives 1.25 and -0.25, and a second share of 0 or
        // less is what makes get_segment_image choose the single picture for the first.
        filler_part->set(VALUE, TYPED_VALUE((whole - amount) / whole));
        filler_part->set(BAR_COLOUR, TYPED_VALUE(filler_colour));
    }
    // A bar without room for a label gets neither text nor hint from here.
    if (get_label_width() > 0) {
        STRING label;
        if (amount <= 0.0 && maximum <= 0.0) {
            label = STRING("-");
        } else if (get_label_format() == BRACKETED_LABEL) {
            // This form shows amount and remainder, the other amount and whole: 30 of 40 reads "30
            // (10)" here and "30/40" there. Fractions are cut off.
            label = STRING("<%number#1> (<%number#2>)");
            label.substitute_number(2, truncated_whole(rest));
            label.substitute_number(1, truncated_whole(amount));
        } else {
            label.assign_translated(
                "<%number#1>/<%number#2>[COMMENT: percentage bar displaying value details: X/Y, 'X of possible Y']");
            label.substitute_number(2, truncated_whole(whole));
            label.substitute_number(1, truncated_whole(amount));
        }
        // The dash for "nothing to show" goes to the text only, not to the hint.
        if (!(label == STRING("-")))
            CHART::set_property(HINT, TYPED_VALUE(label));
        CHART::set_property(TEXT, TYPED_VALUE(label));
    }
    // With no value to show, this hands over a source without items, so that no segment is built
    // for it.
    CHART::set_property(ITEMS, source->as_value());
}

// [SECTION] HORIZONTAL_COMPARISON_BAR

HORIZONTAL_COMPARISON_BAR::HORIZONTAL_COMPARISON_BAR() = default;
HORIZONTAL_COMPARISON_BAR::~HORIZONTAL_COMPARISON_BAR() = default;

const PERSISTENT_CLASS_INFO& HORIZONTAL_COMPARISON_BAR::class_info()
{
    return CLASS_INFO_TEMPLATE<HORIZONTAL_COMPARISON_BAR>::instance(
        four_char_code("hcob"), four_char_code("widg"), "HORIZONTAL_COMPARISON_BAR");
}

// The empty-single picture is the percentage bar's.
APPEARANCE* HORIZONTAL_COMPARISON_BAR::get_single_image() { return stacked_picture(COMPARISON_FAMILY, SINGLE_PART); }
APPEARANCE* HORIZONTAL_COMPARISON_BAR::get_left_image() { return stacked_picture(COMPARISON_FAMILY, LEFT_PART); }
APPEARANCE* HORIZONTAL_COMPARISON_BAR::get_middle_image() { return stacked_picture(COMPARISON_FAMILY, MIDDLE_PART); }
APPEARANCE* HORIZONTAL_COMPARISON_BAR::get_right_image() { return stacked_picture(COMPARISON_FAMILY, RIGHT_PART); }
APPEARANCE* HORIZONTAL_COMPARISON_BAR::get_label_image() { return stacked_picture(COMPARISON_FAMILY, LABEL_PART); }
APPEARANCE* HORIZONTAL_COMPARISON_BAR::get_notch_image() { return stacked_picture(COMPARISON_FAMILY, NOTCH_PART); }

// The notch marks the half-way point of the bar itself: with a label on
// the left, the widget's middle would not be the bar's.
void HORIZONTAL_COMPARISON_BAR::draw_content(IMAGE_BASE& image)
{
    // The bar comes first so that the notch lies on top of it.
    HORIZONTAL_PERCENTAGE_BAR::draw_content(image);
    APPEARANCE* notch = get_notch_image();
    if (!notch)
        return;
    const RECTANGLE& area = rectangle();
    const CLIP_SCOPE clip(image, area);
    if (clip.is_empty())
        return;
    const RECTANGLE bar = bar_area();
    // With a label of 40 in a widget 200 wide starting at 0, the bar runs from 40 for 160 pixels
    // and its middle is 120, not 100. A notch 8 wide then starts at 116. It is drawn as ENABLED
    // whatever the widget's own flags.
    const int32_t middle = bar.left + bar.width / 2;
    notch->draw(image,
        RECTANGLE(RECTANGLE::narrow(middle - notch->get_width(ENABLED) / 2), area.top, area.width, area.height),
        ENABLED);
}
