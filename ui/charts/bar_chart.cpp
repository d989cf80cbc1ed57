/*
 * Turns a list of items into bars with labels and lets the pointer or a controller pick one. A
 * layout fills two parallel rectangle lists, one entry per item, from the first rectangles and
 * steps the concrete class gives; drawing, hovering and navigation then work by index into these
 * lists. Rectangle and item are tied only by that index, so drawing, clicks and hints fetch the
 * item anew and do nothing when it is gone. The pointer path keeps its place in hovered_bar and
 * the controller path in navigated_bar; both end in the same select event.
 */
#include "ui/charts/bar_chart.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/flag_names.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "tqos/system/image_base.h"
#include "ui/drawing/whole_numbers.h"
#include "ui/skin/appearance.h"
#include "ui/skin/shared_appearance.h"
#include "ui/text/font_spec.h"

#include <algorithm>

static constexpr PROPERTY_CODE BAR_COLOUR = four_char_code("barc");
static constexpr PROPERTY_CODE SHOW_NEGATIVE_VALUES = four_char_code("shnv");
static constexpr PROPERTY_CODE ALLOW_SELECTION = four_char_code("alsl");
static constexpr PROPERTY_CODE POSITION = four_char_code("posn");
static constexpr PROPERTY_CODE VALUE = four_char_code("valu");
static constexpr PROPERTY_CODE TEXT = four_char_code("text");
static constexpr PROPERTY_CODE HINT = four_char_code("hint");
static constexpr PROPERTY_CODE TICK = four_char_code("tick");
static constexpr PROPERTY_CODE ITEM = four_char_code("item");
static constexpr PROPERTY_CODE COLOUR_CODE = four_char_code("colr");
static constexpr PROPERTY_CODE OBJECT = four_char_code("objt");
static constexpr PROPERTY_CODE ACTION = four_char_code("acte");
static constexpr PROPERTY_CODE NAVIGATION_DESCRIPTION = four_char_code("nvDS");

// The bar and label pictures of the two bar charts, each shared by every
// chart of its class.
enum BAR_CHART_PICTURE { VERTICAL_BAR, VERTICAL_LABEL, HORIZONTAL_BAR, HORIZONTAL_LABEL };

static APPEARANCE* bar_chart_picture(BAR_CHART_PICTURE which)
{
    // Static slots, null at first: the same slot goes to shared_appearance on every call for a
    // picture, whichever chart asks.
    static APPEARANCE* pictures[4] = {};
    // In the order of BAR_CHART_PICTURE, whose value indexes both arrays; a new picture needs its
    // place in the enum and in both of them.
    static const char* const NAMES[4] = { "charts/bar/vertical/bar", "charts/bar/vertical/label",
        "charts/bar/horizontal/bar", "charts/bar/horizontal/label" };
    return shared_appearance(pictures[which], NAMES[which]);
}

// [SECTION] BAR_CHART

BAR_CHART::BAR_CHART()
{
    text.get_font().init_from_skin(FONT_SPEC_FLAGS::TEXT);
    text.set_alignment(ALIGNMENT_FLAGS::CENTRE);
    set_flags(NAVIGABLE, true);
}

BAR_CHART::~BAR_CHART() = default;

void BAR_CHART::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "bar_colour", BAR_COLOUR },
        { "show_negative_values", SHOW_NEGATIVE_VALUES },
        { "allow_selection", ALLOW_SELECTION },
    };
    register_property_words(words);
}

// Forgets the navigated bar on 'focl', so that the next navigate_within enters from an end again.
// That message stops here; all others go on to CHART.
bool BAR_CHART::handle_message(uint32_t id, EVENT& event)
{
    if (id == four_char_code("focl")) {
        navigated_bar = -1;
        return true;
    }
    return CHART::handle_message(id, event);
}

// The select event link is offered each property first; what neither it nor the switch takes goes
// to CHART.
bool BAR_CHART::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (select_event.set_property(code, value))
        return true;
    switch (code) {
    case SHOW_NEGATIVE_VALUES:
        // Only a redraw is needed: the rectangles hold a bar's full room, and bar_extent applies
        // this flag while drawing.
        if (value.as_bool() != show_negative_values) {
            show_negative_values = value.as_bool();
            invalidate();
        }
        return true;
    case ALLOW_SELECTION: allow_selection = value.as_bool(); return true;
    case BAR_COLOUR:
        // The base class stores the colour, where colour_for looks it up; this case adds the
        // redraw and reports the property as taken whatever the base answers.
        CHART::set_property(code, value);
        invalidate();
        return true;
    }
    return CHART::set_property(code, value);
}

// [SECTION] Layout

void BAR_CHART::layout_chart(EVENT&)
{
    if (!items)
        return;
    // Both lists are rebuilt from nothing, since index i must mean the same item in each. Without
    // a source the method has already returned and the old rectangles stay.
    label_rectangles.clear(/*delete_elements=*/true, /*free_memory=*/false);
    bar_rectangles.clear(/*delete_elements=*/true, /*free_memory=*/false);
    RECTANGLE bar;
    RECTANGLE label;
    COORDINATE bar_step;
    COORDINATE label_step;
    // The steps are settled here, before the pictures are given the first rectangles, so a fixed
    // picture size does not alter the distance from one bar to the next.
    get_bar_layout(bar, bar_step, label, label_step);
    if (APPEARANCE* picture = get_bar_image())
        picture->apply_fixed_size(ENABLED, bar);
    if (APPEARANCE* picture = get_label_image())
        picture->apply_fixed_size(ENABLED, label);
    for (int32_t i = 0; i < items->item_count(); ++i) {
        // The label goes in first, so a failed add can leave one label more than there are bars.
        // Readers that need both lists therefore stop at the smaller count.
        if (label_rectangles.add(new RECTANGLE(label)) < 0 || bar_rectangles.add(new RECTANGLE(bar)) < 0)
            break;
        label.left = RECTANGLE::narrow(label.left + label_step.x);
        label.top = RECTANGLE::narrow(label.top + label_step.y);
        bar.left = RECTANGLE::narrow(bar.left + bar_step.x);
        bar.top = RECTANGLE::narrow(bar.top + bar_step.y);
    }
}

// [SECTION] Drawing

void BAR_CHART::draw_content(IMAGE_BASE& image)
{
    if (!items)
        return;
    APPEARANCE* bar_picture = get_bar_image();
    APPEARANCE* label_picture = get_label_image();
    if (!bar_picture || !label_picture)
        return;
    bar_picture->load_images();
    label_picture->load_images();
    const int32_t count = std::min<int32_t>(label_rectangles.get_count(), bar_rectangles.get_count());
    for (int32_t i = 0; i < count; ++i) {
        // Between new items and the next layout the source may be shorter.
        const MENU_ITEM* item = item_at(i);
        if (!item)
            continue;
        draw_label(image, *item, *label_rectangles.get(int16_t(i)), *label_picture);
        draw_bar(image, *item, *bar_rectangles.get(int16_t(i)), *bar_picture);
    }
}

void BAR_CHART::draw_label(IMAGE_BASE& image, const MENU_ITEM& item, const RECTANGLE& area, APPEARANCE& appearance)
{
    RECTANGLE bounds = area;
    intersect_rectangles(bounds, rectangle());
    const CLIP_SCOPE clip(image, bounds);
    if (clip.is_empty())
        return;
    // A ticked label stands on the label picture's pressed face, so that
    // the light selection colour of its text keeps its contrast.
    const bool ticked = item.get_bool(TICK);
    // The chart's own pressed and hover flags are taken out, as they would otherwise show on every
    // label at once; here the pressed face stands for the tick alone.
    uint32_t state = get_flags() & ~(PRESSED | MOUSE_OVER);
    if (ticked)
        state |= PRESSED;
    appearance.draw(image, area, state);
    // A copy, so that one item's text and colour do not leak into the next label or into the
    // chart's template. The two flags are only there for the calls and are not read.
    MULTI_LINE_STRING label = text;
    bool changed = false;
    bool needs_layout = false;
    for (int16_t i = 0; i < item.get_count(); ++i)
        if (item.id_at(i) != VALUE)
            label.set_property(item.id_at(i), item.value_at(i), changed, needs_layout);
    // Set after the item's own properties, so that the selection colour wins over a 'colr' the
    // item carries.
    if (ticked)
        label.set_property(COLOUR_CODE, TYPED_VALUE(COLOUR::from_named_colour(SYMBOL("selection"))), changed,
            needs_layout);
    label.draw(image, area, is_enabled());
}

// Scales the full bar rectangle by the value, dropping fractions of a pixel. A square area counts
// as upright. For an upright area with top 0 and height 80, a value of 0.25 gives height 20 and
// top 60, so the bar stands on the bottom edge. The value is not limited here; draw_bar clips what
// reaches beyond.
RECTANGLE BAR_CHART::bar_extent(const RECTANGLE& area, double value) const
{
    const int32_t x = area.left;
    const int32_t y = area.top;
    const int32_t w = area.width;
    const int32_t h = area.height;
    const bool across = w > h;
    int32_t left = x;
    int32_t top = y;
    int32_t width = w;
    int32_t height = h;
    if (!show_negative_values) {
        if (across) {
            width = truncated_whole(w * value);
        } else {
            height = truncated_whole(h * value);
            top = y + h - height;
        }
    } else if (across) {
        const int32_t middle = x + w / 2;
        // Half the width is the full length on either side. With x 10, w 100 and a value of -0.5
        // the middle is 60, the width 25 and the left 36, so the bar covers 36 to 60; +0.5 covers
        // 60 to 84. The + 1 makes both directions share the middle pixel.
        width = truncated_whole(w * (value >= 0 ? value : -value) * 0.5);
        left = value >= 0 ? middle : middle - width + 1;
    } else {
        const int32_t middle = y + h / 2;
        height = truncated_whole(h * (value >= 0 ? value : -value) * 0.5);
        // Screen y grows downward, so here the positive bar is the one moved back from the middle,
        // and the negative one starts at it.
        top = value >= 0 ? middle - height + 1 : middle;
    }
    return RECTANGLE(RECTANGLE::narrow(left), RECTANGLE::narrow(top), RECTANGLE::narrow(width),
        RECTANGLE::narrow(height));
}

void BAR_CHART::draw_bar(IMAGE_BASE& image, const MENU_ITEM& item, const RECTANGLE& area, APPEARANCE& appearance)
{
    // The clip is the bar's full room within the chart, not the filled part: a value of 1.5 in a
    // room 100 wide asks for 150 pixels and shows 100.
    RECTANGLE bounds = area;
    intersect_rectangles(bounds, rectangle());
    draw_item_picture(image, item, bar_extent(area, item.get(VALUE).as_real()), appearance, bounds);
}

// [SECTION] Pointer, click and hint

void BAR_CHART::track_pointer(EVENT& event)
{
    const COORDINATE point = event.get(POSITION).as_coordinate();
    const int32_t count = std::min<int32_t>(label_rectangles.get_count(), bar_rectangles.get_count());
    // The hovered bar keeps the pointer while it is inside that bar and off its label, even if an
    // earlier bar's rectangle overlaps it. The test against count matters after a layout with
    // fewer bars.
    if (hovered_bar >= 0 && hovered_bar < count && bar_rectangles.get(hovered_bar)->contains(point)
        && !label_rectangles.get(hovered_bar)->contains(point))
        return;
    // The first match wins. When nothing matches, hovered_bar is left as it was.
    for (int16_t i = 0; i < count; ++i)
        if (bar_rectangles.get(i)->contains(point) || label_rectangles.get(i)->contains(point)) {
            hovered_bar = i;
            return;
        }
}

void BAR_CHART::send_select_event(MENU_ITEM& item)
{
    const EVENT* held = select_event.get_event();
    if (!held)
        return;
    // The item is written into a copy, so the event held by the link keeps no trace of this click.
    // Without a held event nothing is sent.
    EVENT event(*held);
    event.set(ITEM, item.as_value());
    send_event_to_target(event);
}

void BAR_CHART::on_click(EVENT&)
{
    MENU_ITEM* item = item_at(hovered_bar);
    if (!item)
        return;
    // Hold the item: the receiver of the event may replace the items.
    const MENU_ITEM_REF held(item);
    // The source is held as well, so that the tick below goes to the source the item came from,
    // even if the receiver has given the chart another one.
    const MENU_ITEM_SOURCE_REF source(items);
    send_select_event(*item);
    if (!allow_selection)
        return;
    source->tick_exclusively(item);
    invalidate();
}

bool BAR_CHART::get_hint(TYPED_VALUE& out) const
{
    // False, for no hovered item or one without a hint, lets CHART::get_property go on to the
    // container's own hint.
    const MENU_ITEM* item = item_at(hovered_bar);
    if (!item || !item->has(HINT))
        return false;
    out = item->get(HINT);
    return true;
}

// [SECTION] Controller navigation

int32_t BAR_CHART::can_navigate_within(int32_t direction)
{
    if (!allow_selection)
        return 0;
    // No bar is navigated yet, so a step in either direction can enter the chart.
    if (navigated_bar == -1)
        return 1;
    const int32_t count = bar_rectangles.get_count();
    if (count == 0)
        return 0;
    if (is_forward(direction))
        return navigated_bar + 1 < count ? 1 : 0;
    return navigated_bar - 1 >= 0 ? 1 : 0;
}

// Enters at the first bar going forward and at the last going back, then moves one at a time.
// Stepping past an end returns to -1: with 3 bars, forward from 2 gives 3, which becomes -1. An
// empty chart also ends at -1 in both directions.
void BAR_CHART::navigate_within(int32_t direction)
{
    const int32_t count = bar_rectangles.get_count();
    const bool forward = is_forward(direction);
    if (navigated_bar == -1)
        navigated_bar = forward ? 0 : count - 1;
    else
        navigated_bar += forward ? 1 : -1;
    if (navigated_bar < 0 || navigated_bar >= count)
        navigated_bar = -1;
    invalidate();
}

bool BAR_CHART::add_navigation_actions(TYPED_LIST& actions)
{
    const MENU_ITEM* item = item_at(navigated_bar);
    if (!item)
        return false;
    PROPERTY_VALUE_LIST action;
    // Cast to WIDGET before the type is lost: a void pointer can only be turned back into the type
    // it was made from, and a base may lie at another address than the object.
    action.add(OBJECT, TYPED_VALUE(static_cast<const void*>(static_cast<const WIDGET*>(this))));
    action.add(ACTION, TYPED_VALUE(navigated_bar));
    action.add(NAVIGATION_DESCRIPTION, item->get(TEXT));
    actions.add_value(TYPED_VALUE(action));
    return true;
}

// Works on navigated_bar and ignores the action passed in. Unlike on_click, it ticks before it
// sends the event, so the receiver already finds the item ticked and the source is not needed
// afterwards.
bool BAR_CHART::do_navigation_action(const PROPERTY_VALUE_LIST&)
{
    MENU_ITEM* item = item_at(navigated_bar);
    if (!item)
        return false;
    const MENU_ITEM_REF held(item);
    items->tick_exclusively(item);
    invalidate();
    send_select_event(*item);
    return true;
}

// [SECTION] VERTICAL_BAR_CHART

VERTICAL_BAR_CHART::VERTICAL_BAR_CHART() = default;
VERTICAL_BAR_CHART::~VERTICAL_BAR_CHART() = default;

const PERSISTENT_CLASS_INFO& VERTICAL_BAR_CHART::class_info()
{
    return CLASS_INFO_TEMPLATE<VERTICAL_BAR_CHART>::instance(
        four_char_code("vbch"), four_char_code("widg"), "VERTICAL_BAR_CHART");
}

// Shares the width left after count + 1 gaps equally, and splits the rounding remainder between
// the two ends. With width 100, gap 2 and 3 items, 92 pixels remain: bars of 30, the first 3 from
// the left, then at 35 and 67, leaving 3 on the right.
void VERTICAL_BAR_CHART::get_bar_layout(RECTANGLE& bar, COORDINATE& bar_step, RECTANGLE& label, COORDINATE& label_step)
{
    const RECTANGLE& area = rectangle();
    const int32_t count = items ? items->item_count() : 0;
    const int32_t available = area.width - (count + 1) * get_bar_gap();
    // At least 1, so that a chart without items does not divide by zero.
    const int32_t bar_width = available / std::max(count, 1);
    const int32_t text_height = text.get_text_height();
    const int32_t left = area.left + (available - bar_width * count) / 2 + get_bar_gap();
    bar = RECTANGLE(RECTANGLE::narrow(left), area.top, RECTANGLE::narrow(bar_width),
        RECTANGLE::narrow(area.height - get_label_gap() - text_height));
    // The label line sits on the chart's bottom edge; the bar's height above already leaves out
    // this line and the label gap.
    label = RECTANGLE(bar.left, RECTANGLE::narrow(area.top + area.height - text_height), bar.width,
        RECTANGLE::narrow(text_height));
    bar_step = COORDINATE(RECTANGLE::narrow(get_bar_gap() + bar_width), 0);
    label_step = bar_step;
}

APPEARANCE* VERTICAL_BAR_CHART::get_bar_image() { return bar_chart_picture(VERTICAL_BAR); }

APPEARANCE* VERTICAL_BAR_CHART::get_label_image() { return bar_chart_picture(VERTICAL_LABEL); }

// [SECTION] HORIZONTAL_BAR_CHART

HORIZONTAL_BAR_CHART::HORIZONTAL_BAR_CHART() = default;
HORIZONTAL_BAR_CHART::~HORIZONTAL_BAR_CHART() = default;

const PERSISTENT_CLASS_INFO& HORIZONTAL_BAR_CHART::class_info()
{
    return CLASS_INFO_TEMPLATE<HORIZONTAL_BAR_CHART>::instance(
        four_char_code("hbch"), four_char_code("widg"), "HORIZONTAL_BAR_CHART");
}

// The same sharing as in the vertical chart, but along the height: height 50, gap 2 and 4 items
// leave 40 pixels, so bars of 10 start at 2, 14, 26 and 38. The widest label then decides where
// all bars begin.
void HORIZONTAL_BAR_CHART::get_bar_layout(
    RECTANGLE& bar, COORDINATE& bar_step, RECTANGLE& label, COORDINATE& label_step)
{
    const RECTANGLE& area = rectangle();
    const int32_t count = items ? items->item_count() : 0;
    const int32_t available = area.height - (count + 1) * get_bar_gap();
    const int32_t bar_height = available / std::max(count, 1);
    const int32_t offset = (available - bar_height * count) / 2 + get_bar_gap();
    // Each label measured in the default text font, not the chart's own.
    int32_t label_width = 0;
    for (int32_t i = 0; i < count; ++i) {
        const MENU_ITEM* item = items->get_item(i);
        if (!item || !item->has(TEXT))
            continue;
        MULTI_LINE_STRING measured;
        measured.set_text(item->get(TEXT).as_string());
        label_width = std::max(label_width, measured.measure_text_width());
    }
    // With a widest label of 40 and a gap of 2, a chart 200 wide has bars starting 42 from its
    // left and 158 long at most.
    bar = RECTANGLE(RECTANGLE::narrow(area.left + get_label_gap() + label_width), RECTANGLE::narrow(area.top + offset),
        RECTANGLE::narrow(area.width - label_width - get_label_gap()), RECTANGLE::narrow(bar_height));
    label = RECTANGLE(area.left, bar.top, RECTANGLE::narrow(label_width), bar.height);
    bar_step = COORDINATE(0, RECTANGLE::narrow(get_bar_gap() + bar_height));
    label_step = bar_step;
}

APPEARANCE* HORIZONTAL_BAR_CHART::get_bar_image() { return bar_chart_picture(HORIZONTAL_BAR); }

APPEARANCE* HORIZONTAL_BAR_CHART::get_label_image() { return bar_chart_picture(HORIZONTAL_LABEL); }
