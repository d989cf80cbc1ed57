/*
 * Shows a content widget through a mask and moves it with two scroll bars. On 'init' the box
 * builds its tree once: the bars and the mask are its children, and the content sits inside the
 * mask. Layout finds out which bars are needed, sets their ranges and places mask and content.
 * After that a bar change comes back as a SCROLLED event, and the widgets in the mask are shifted
 * by the difference. The bars hold the true position; scroll_x and scroll_y are the negated values
 * last applied.
 */
#include "ui/controls/scrolling_box.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/flag_names.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "ui/controls/scroll_bar.h"

#include <algorithm>

static constexpr PROPERTY_CODE FIT_HORIZONTAL = four_char_code("fith");
static constexpr PROPERTY_CODE FIT_VERTICAL = four_char_code("fitv");
static constexpr PROPERTY_CODE LEAVE_GAP = four_char_code("lgap");
static constexpr PROPERTY_CODE MINIMUM_CONTENT_WIDTH = four_char_code("mncw");
static constexpr PROPERTY_CODE MINIMUM_WIDTH = four_char_code("minw");
static constexpr PROPERTY_CODE ALIGNMENT = four_char_code("algn");
static constexpr PROPERTY_CODE HORIZONTAL_CLASS = four_char_code("hsbc");
static constexpr PROPERTY_CODE VERTICAL_CLASS = four_char_code("vsbc");
static constexpr PROPERTY_CODE BAR_CLASS = four_char_code("scbc");
static constexpr PROPERTY_CODE SELECTION = four_char_code("slct");
static constexpr PROPERTY_CODE STATE = four_char_code("stat");
static constexpr PROPERTY_CODE CURSOR = four_char_code("curs");
static constexpr PROPERTY_CODE ID = four_char_code("id  ");
static constexpr PROPERTY_CODE VALUE = four_char_code("valu");
static constexpr PROPERTY_CODE MAXIMUM = four_char_code("maxv");
static constexpr PROPERTY_CODE PAGE = four_char_code("page");
static constexpr PROPERTY_CODE UNIT = four_char_code("unit");
static constexpr PROPERTY_CODE CHANGED_EVENT = four_char_code("chev");
static constexpr PROPERTY_CODE KEY = four_char_code("key ");
static constexpr PROPERTY_CODE MODIFIERS = four_char_code("mods");
static constexpr PROPERTY_CODE DELTA = four_char_code("dlta");
static constexpr PROPERTY_CODE SIZING = four_char_code("szng");
static constexpr uint32_t SCROLLED = four_char_code("SBSC");
static constexpr uint32_t REVEAL_TICK = four_char_code("RVEL");
static constexpr uint32_t HORIZONTAL_ID = four_char_code("HBAR");
static constexpr uint32_t VERTICAL_ID = four_char_code("VBAR");

// A missing bar reads as 0, so callers need no null test of their own before reading.
static int32_t bar_long(const WIDGET* bar, PROPERTY_CODE code)
{
    return bar ? bar->get_property_value(code).as_long() : 0;
}

// Coordinates are 16 bits wide, so a length such as 40000 is held at 32767 instead of wrapping to
// a negative number.
static int16_t clamp_length(int32_t length)
{
    return int16_t(std::clamp<int32_t>(length, -32768, 32767));
}

// [SECTION] Construction

SCROLLING_BOX::SCROLLING_BOX()
{
    set_flags(0x400 | CLICKABLE | FOCUSABLE, true);
    // These are defaults only. Another class has to be set before 'init', because build creates
    // the bars once and does not exchange them later.
    horizontal_bar_class = &SCROLL_BAR_HORIZONTAL::class_info();
    vertical_bar_class = &SCROLL_BAR_VERTICAL::class_info();
}

SCROLLING_BOX::~SCROLLING_BOX() = default;

const PERSISTENT_CLASS_INFO& SCROLLING_BOX::class_info()
{
    return CLASS_INFO_TEMPLATE<SCROLLING_BOX>::instance(four_char_code("sbox"), four_char_code("widg"), "SCROLLING_BOX");
}

void SCROLLING_BOX::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "fit_content_horizontal", FIT_HORIZONTAL },
        { "fit_content_vertical", FIT_VERTICAL },
        { "leave_scrollbar_gap", LEAVE_GAP },
        { "minimum_content_width", MINIMUM_CONTENT_WIDTH },
    };
    register_property_words(words);
}

WIDGET_SCROLLER::~WIDGET_SCROLLER() = default;

// Returning false tells the search that this was not the wanted widget, so it goes on and every
// widget visited gets shifted.
bool WIDGET_SCROLLER::visit(WIDGET* widget)
{
    RECTANGLE moved = widget->rectangle();
    moved.left = int16_t(moved.left + dx);
    moved.top = int16_t(moved.top + dy);
    widget->set_layout_rectangle(moved);
    return false;
}

// [SECTION] Messages

bool SCROLLING_BOX::handle_message(uint32_t id, EVENT& event)
{
    switch (id) {
    case four_char_code("init"):
        GROUP_BOX::handle_message(id, event);
        build();
        return true;
    case four_char_code("layo"):
        // A sizing request only proposes a content size; bars, mask and scroll position are left
        // for the real layout.
        if (event.get(SIZING).as_bool())
            sizing_pass();
        else
            layout_content();
        return true;
    // Both bars send this same id. That is enough, since both values are read again whichever bar
    // moved.
    case SCROLLED: apply_scroll_bars(); return true;
    case REVEAL_TICK: reveal(); return true;
    // Only the id is kept here. The next layout sees it and subscribes to the tick that does the
    // revealing, so the widget is looked for once it has its place.
    case four_char_code("itsl"): {
        const TYPED_VALUE selection = event.get(SELECTION);
        if (selection.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST)
            if (const TYPED_VALUE* wanted = selection.as_property_list().find(ID))
                reveal_id = wanted->as_unsigned_long();
        return true;
    }
    case four_char_code("keyp"):
        if (on_key(event))
            return true;
        break;
    // The wheel goes to the vertical bar while that is shown and to the horizontal one only
    // otherwise. With no visible bar GROUP_BOX gets the event.
    case four_char_code("whlm"):
        if (vertical_bar && vertical_bar->is_visible())
            return vertical_bar->handle_message(id, event);
        if (horizontal_bar && horizontal_bar->is_visible())
            return horizontal_bar->handle_message(id, event);
        break;
    }
    return GROUP_BOX::handle_message(id, event);
}

bool SCROLLING_BOX::on_key(EVENT& event)
{
    const int32_t key = event.get(KEY).as_long();
    // The two keys act as one wheel notch on the vertical bar: 'g' sends delta -1, which raises
    // the value and scrolls down, and 't' scrolls up. The modifiers are 0, so the step is a unit
    // and not a page.
    if ((key != 'g' && key != 't') || !vertical_bar || !vertical_bar->is_visible())
        return false;
    EVENT wheel(four_char_code("whlm"), 0);
    wheel.set(MODIFIERS, TYPED_VALUE(int32_t(0)));
    wheel.set(DELTA, TYPED_VALUE(int32_t(key == 'g' ? -1 : 1)));
    return vertical_bar->handle_message(four_char_code("whlm"), wheel);
}

// [SECTION] Building and layout

void SCROLLING_BOX::build()
{
    // The mask doubles as the mark that the tree exists, so a second 'init' changes nothing.
    if (mask)
        return;
    scroll_x = scroll_y = 0;
    // The first child present at this point becomes the content. It is removed without being
    // destroyed because it is put into the mask further down.
    if (child_count() > 0) {
        content = child_at(0);
        remove_child(0, /*destroy=*/false);
    }
    const PROPERTY_VALUE_LIST none;
    horizontal_bar = create_child(horizontal_bar_class, none);
    if (horizontal_bar) {
        // Given as a number, 'chev' makes the bar build a new changed event with this id in place
        // of its default one.
        horizontal_bar->set_property(CHANGED_EVENT, TYPED_VALUE(SCROLLED));
        horizontal_bar->set_property(ID, TYPED_VALUE(HORIZONTAL_ID));
    }
    vertical_bar = create_child(vertical_bar_class, none);
    if (vertical_bar) {
        vertical_bar->set_property(CHANGED_EVENT, TYPED_VALUE(SCROLLED));
        vertical_bar->set_property(ID, TYPED_VALUE(VERTICAL_ID));
    }
    mask = static_cast<GROUP_BOX*>(create_child(&GROUP_BOX::class_info(), none));
    if (!mask)
        return;
    mask->set_id(four_char_code("MASK"));
    if (content) {
        mask->add_child(content, /*initialise=*/true, -1);
    } else {
        // A box without a child of its own gets an empty group, so there is still something to
        // fill and scroll.
        content = mask->create_child(&GROUP_BOX::class_info(), none);
        if (content)
            content->set_id(four_char_code("CONT"));
    }
}

// The content's widgets go with it wherever it is put: a content whose own
// layout does not place them again would otherwise leave them behind.
void SCROLLING_BOX::place_content(const RECTANGLE& area)
{
    // move_by takes a distance, not a place: from left 10 to left 30 it is given 20. The layout
    // rectangle set afterwards brings the new size.
    const RECTANGLE now = content->rectangle();
    if (area.left != now.left || area.top != now.top)
        content->move_by(COORDINATE(int16_t(area.left - now.left), int16_t(area.top - now.top)));
    content->set_layout_rectangle(area);
}

void SCROLLING_BOX::sizing_pass()
{
    if (!content)
        return;
    RECTANGLE area = content->rectangle();
    // A fixed width follows the box but does not fall below what the parts need; a width that is
    // not fixed stays as the content has it.
    if (content_width_fixed)
        area.width = std::max(rectangle().width, get_needed_content_width());
    if (content_height_fixed)
        area.height = rectangle().height;
    content->set_layout_rectangle(area);
}

// Returns the largest need among the visible parts. A part's own 'minw' replaces the box's minimum
// for that part, even when it is smaller: with a minimum of 200, a lone part asking for 120 gives
// 120, but a second part without 'minw' raises it to 200. With no visible part the minimum itself
// counts.
int16_t SCROLLING_BOX::get_needed_content_width() const
{
    const auto* parts = dynamic_cast<const CONTAINER*>(content);
    int16_t needed = 0;
    bool any_shown = false;
    for (int32_t i = 0; parts && i < parts->child_count(); ++i) {
        const WIDGET* part = parts->child_at(i);
        if (!part || !part->is_visible())
            continue;
        any_shown = true;
        TYPED_VALUE own;
        const int16_t part_needs = part->get_property(MINIMUM_WIDTH, own)
            ? int16_t(std::clamp<int32_t>(own.as_long(), 0, 32767))
            : minimum_content_width;
        needed = std::max(needed, part_needs);
    }
    return any_shown ? needed : minimum_content_width;
}

// Works by trial. The content is laid out as if the bars in question were needed, and its
// resulting size then decides which bars are shown. If the room kept for a bar turns out to be
// free, the content is laid out a second time with that room added.
void SCROLLING_BOX::layout_content()
{
    const RECTANGLE box = rectangle();
    const int16_t width = box.width;
    const int16_t height = box.height;
    if (width < 1 || height < 1 || !content || !mask)
        return;
    // The thickness comes from the bars' present rectangles and is read even when they are hidden,
    // since room must be kept for them before the decision.
    const int16_t bar_width = vertical_bar ? vertical_bar->rectangle().width : int16_t(0);
    const int16_t bar_height = horizontal_bar ? horizontal_bar->rectangle().height : int16_t(0);
    const int16_t needed_width = get_needed_content_width();
    RECTANGLE trial(box.left, box.top, width, height);
    bool need_vertical = true;
    bool need_horizontal = true;
    if (content_height_fixed) {
        // A fixed height never needs a vertical bar. If the width is free, a horizontal bar may
        // appear, so its height and the gap are kept clear first.
        trial.height = content_width_fixed ? height : clamp_length(height - bar_height - BAR_GAP);
        need_vertical = false;
    }
    if (content_width_fixed) {
        trial.width = content_height_fixed ? width : clamp_length(width - bar_width - BAR_GAP);
        need_horizontal = false;
        // A content that needs more room than the box has keeps its width
        // and scrolls sideways, rather than being squeezed until it cuts.
        if (trial.width < needed_width) {
            trial.width = needed_width;
            need_horizontal = true;
            if (content_height_fixed)
                trial.height = clamp_length(height - bar_height - BAR_GAP);
        }
    }
    place_content(trial);
    // The content may change its own size here, which is why width and height are read back rather
    // than taken from the trial.
    content->relayout();
    int16_t content_width = content->rectangle().width;
    int16_t content_height = content->rectangle().height;
    bool again = false;
    if (!content_height_fixed) {
        need_vertical = content_height > height;
        // The content fits without the vertical bar, so the width held back for bar and gap is
        // returned to it.
        if (content_width_fixed && !need_vertical) {
            trial.width = clamp_length(content_width + bar_width + BAR_GAP);
            again = true;
        }
    }
    if (!content_width_fixed) {
        need_horizontal = content_width > width;
        if (content_height_fixed && !need_horizontal) {
            trial.height = clamp_length(content_height + bar_height + BAR_GAP);
            again = true;
        }
    }
    // Only the sizes are read again after the second pass. The decision about the bars stands, so
    // the layout cannot swing back and forth between two states.
    if (again) {
        place_content(trial);
        content->relayout();
        content_width = content->rectangle().width;
        content_height = content->rectangle().height;
    }

    RECTANGLE window(box.left, box.top, width, height);
    if (vertical_bar) {
        if (need_vertical) {
            vertical_bar->show();
            // The range is the hidden part of the content. A content of 500 in a box of 300 gives
            // 200; a horizontal bar covers the bottom edge, so its height and the gap are added to
            // let the last line come clear of it.
            int32_t maximum = content_height - height;
            if (need_horizontal)
                maximum += bar_height + BAR_GAP;
            // One step is a fifth of the visible height, 60 for a box of 300, and at least 1 so
            // that a tiny box still scrolls.
            vertical_bar->set_property(UNIT, TYPED_VALUE(std::max<int32_t>(height / 5, 1)));
            vertical_bar->set_property(PAGE, TYPED_VALUE(int32_t(height)));
            RECTANGLE place(int16_t(box.left + width - bar_width), box.top, bar_width, height);
            // Where both bars are shown, the vertical one ends above the horizontal one and the
            // corner stays free.
            if (need_horizontal)
                place.height = clamp_length(height - bar_height);
            vertical_bar->set_layout_rectangle(place);
            vertical_bar->set_property(MAXIMUM, TYPED_VALUE(int32_t(clamp_length(maximum))));
            // Read after the maximum is set, because a lower maximum can pull the value down
            // without any event.
            scroll_y = int16_t(-bar_long(vertical_bar, VALUE));
            window.width = clamp_length(window.width - bar_width);
        } else {
            vertical_bar->hide();
            // This must come before the maximum is set to 0. Setting the value sends the event
            // through which scroll_y returns to 0, while lowering the maximum first would clear
            // the value silently and leave the old offset in use.
            vertical_bar->set_property(VALUE, TYPED_VALUE(int32_t(0)));
            // A content that fits has no lower place: no later scroll (to
            // an anchor, to a remembered place) may take its top out of
            // sight with no bar to bring it back.
            vertical_bar->set_property(MAXIMUM, TYPED_VALUE(int32_t(0)));
        }
    }
    if (horizontal_bar) {
        if (need_horizontal) {
            horizontal_bar->show();
            int32_t maximum = content_width - width;
            if (need_vertical)
                maximum += bar_width + BAR_GAP;
            horizontal_bar->set_property(UNIT, TYPED_VALUE(std::max<int32_t>(width / 5, 1)));
            horizontal_bar->set_property(PAGE, TYPED_VALUE(int32_t(width)));
            RECTANGLE place(box.left, int16_t(box.top + height - bar_height), width, bar_height);
            if (need_vertical)
                place.width = clamp_length(width - bar_width);
            horizontal_bar->set_layout_rectangle(place);
            horizontal_bar->set_property(MAXIMUM, TYPED_VALUE(int32_t(clamp_length(maximum))));
            scroll_x = int16_t(-bar_long(horizontal_bar, VALUE));
            window.height = clamp_length(window.height - bar_height);
        } else {
            horizontal_bar->hide();
            horizontal_bar->set_property(VALUE, TYPED_VALUE(int32_t(0)));
            horizontal_bar->set_property(MAXIMUM, TYPED_VALUE(int32_t(0)));
        }
    }
    mask->set_layout_rectangle(window);
    // A waiting reveal is left to the tick, after this layout has finished.
    if (reveal_id != NO_ID)
        subscribe(REVEAL_TICK);

    const RECTANGLE now = content->rectangle();
    int32_t x = window.left + scroll_x;
    int32_t y = window.top + scroll_y;
    // Alignment counts only in a direction without a bar. A content 200 high in a window of 300 is
    // placed 100 below the top when aligned to the bottom.
    if (!need_vertical && (alignment & LAYOUT_FLAGS::BOTTOM))
        y = window.top + window.height - now.height;
    if (!need_horizontal && (alignment & LAYOUT_FLAGS::RIGHT))
        x = window.left + window.width - now.width;
    if (x != now.left || y != now.top)
        content->move_by(COORDINATE(int16_t(x - now.left), int16_t(y - now.top)));
}

// [SECTION] Scrolling

void SCROLLING_BOX::apply_scroll_bars()
{
    if (!mask)
        return;
    const int16_t old_x = scroll_x;
    const int16_t old_y = scroll_y;
    if (vertical_bar)
        scroll_y = int16_t(-bar_long(vertical_bar, VALUE));
    if (horizontal_bar)
        scroll_x = int16_t(-bar_long(horizontal_bar, VALUE));
    // Makes repeated calls harmless. The functions below call this after setting a bar, although
    // the bar's own event may have done the work already.
    if (scroll_x == old_x && scroll_y == old_y)
        return;
    invalidate();
    // Only the change is applied: a bar going from 0 to 60 takes scroll_y from 0 to -60 and moves
    // the widgets up by 60. The search starts at the mask, so the bars, which are children of the
    // box, stay put.
    WIDGET_SCROLLER scroller(int16_t(scroll_x - old_x), int16_t(scroll_y - old_y));
    mask->find_widget(scroller, RECURSIVE);
}

void SCROLLING_BOX::reveal()
{
    if (reveal_id != NO_ID && mask)
        if (WIDGET* found = mask->find_child(reveal_id))
            reveal_child(found);
    // The request is dropped even if no widget had the id, so the tick does not keep running.
    reveal_id = NO_ID;
    unsubscribe(REVEAL_TICK);
}

void SCROLLING_BOX::reveal_child(WIDGET* widget)
{
    if (!widget || !content || !vertical_bar)
        return;
    // The bar keeps any offset within its range; a widget above the
    // content's top brings the window back to the top.
    const int16_t offset = int16_t(widget->rectangle().top - content->rectangle().top);
    vertical_bar->set_property(VALUE, TYPED_VALUE(int32_t(offset)));
    apply_scroll_bars();
}

// Scrolls only if one of the two edges is out of view. Both are measured from the content's top,
// like the bar's value. A margin of 10 is left: with 300 visible, bottom 500 aligned at the bottom
// gives 210, and top 400 aligned at the top gives 390.
void SCROLLING_BOX::scroll_to_show(int32_t top, int32_t bottom, bool align_bottom)
{
    if (!vertical_bar || !mask)
        return;
    const int64_t position = bar_long(vertical_bar, VALUE);
    const int64_t visible = mask->rectangle().height;
    if (position <= top && top <= position + visible && position <= bottom && bottom <= position + visible)
        return;
    // Every new position, negative ones included, is clamped by the bar.
    const int64_t wanted = align_bottom ? int64_t(bottom) - visible + 10 : int64_t(top) - 10;
    vertical_bar->set_property(VALUE, TYPED_VALUE(int32_t(std::clamp<int64_t>(wanted, INT32_MIN, INT32_MAX))));
    apply_scroll_bars();
}

void SCROLLING_BOX::set_scroll_position(WIDGET* bar, int32_t position)
{
    if (!bar || bar_long(bar, VALUE) == position)
        return;
    // Only the upper end is limited here; a negative position is raised to 0 by the bar.
    position = std::min(position, bar_long(bar, MAXIMUM));
    bar->set_property(VALUE, TYPED_VALUE(position));
    apply_scroll_bars();
}

void SCROLLING_BOX::set_vertical_scroll_position(int32_t position)
{
    set_scroll_position(vertical_bar, position);
}

int32_t SCROLLING_BOX::get_vertical_scroll_position() const { return bar_long(vertical_bar, VALUE); }

void SCROLLING_BOX::set_horizontal_scroll_position(int32_t position)
{
    set_scroll_position(horizontal_bar, position);
}

int32_t SCROLLING_BOX::get_horizontal_scroll_position() const { return bar_long(horizontal_bar, VALUE); }

// [SECTION] State and properties

bool SCROLLING_BOX::get_scroll_state(TYPED_VALUE& out) const
{
    PROPERTY_VALUE_LIST state;
    // A bar that does not exist is left out of the list, and set_scroll_state reads a missing
    // entry as 0.
    if (horizontal_bar)
        state.set(HORIZONTAL_ID, TYPED_VALUE(bar_long(horizontal_bar, VALUE)));
    if (vertical_bar)
        state.set(VERTICAL_ID, TYPED_VALUE(bar_long(vertical_bar, VALUE)));
    out = TYPED_VALUE(state);
    return true;
}

bool SCROLLING_BOX::set_scroll_state(const TYPED_VALUE& state)
{
    const PROPERTY_VALUE_LIST& list = state.as_property_list();
    WIDGET* bars[2] = { horizontal_bar, vertical_bar };
    const uint32_t names[2] = { HORIZONTAL_ID, VERTICAL_ID };
    for (int32_t i = 0; i < 2; ++i) {
        if (!bars[i])
            continue;
        const TYPED_VALUE* saved = list.find(names[i]);
        const int32_t value = saved ? saved->as_long() : 0;
        // The state may be restored before a layout has worked out the range, and a bar with
        // maximum 0 would cut a saved 400 to 0. The maximum is therefore raised for now; the next
        // layout sets the real one and so limits the value.
        if (value > bar_long(bars[i], MAXIMUM))
            bars[i]->set_property(MAXIMUM, TYPED_VALUE(value));
        bars[i]->set_property(VALUE, TYPED_VALUE(value));
    }
    return true;
}

bool SCROLLING_BOX::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    // The property is the opposite of the field: fitting to the content means that the size is not
    // fixed to the box.
    case FIT_HORIZONTAL: value = TYPED_VALUE(!content_width_fixed); return true;
    case FIT_VERTICAL: value = TYPED_VALUE(!content_height_fixed); return true;
    case ALIGNMENT: value = TYPED_VALUE(alignment); return true;
    case MINIMUM_CONTENT_WIDTH: value = TYPED_VALUE(int32_t(minimum_content_width)); return true;
    case STATE: return get_scroll_state(value);
    case CURSOR: value = TYPED_VALUE(int32_t(0)); return true;
    }
    return GROUP_BOX::get_property(code, value);
}

bool SCROLLING_BOX::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case FIT_HORIZONTAL:
    case FIT_VERTICAL: {
        // The reference lets both directions share the code below, and only a real change asks for
        // a new layout.
        bool& fixed = code == FIT_HORIZONTAL ? content_width_fixed : content_height_fixed;
        if (fixed != !value.as_bool()) {
            fixed = !value.as_bool();
            request_layout();
        }
        return true;
    }
    case MINIMUM_CONTENT_WIDTH:
        minimum_content_width = int16_t(std::max<int32_t>(value.as_long(), 0));
        request_layout();
        return true;
    case ALIGNMENT: {
        LAYOUT_FLAGS flags;
        flags.from_typed_value(value);
        alignment = flags.get_bits();
        return true;
    }
    case HORIZONTAL_CLASS:
    case VERTICAL_CLASS:
    case BAR_CLASS: {
        // An unknown class keeps the one there was.
        const PERSISTENT_CLASS_INFO* info = find_class_info(value, four_char_code("widg"));
        // 'hsbc' alone sets the horizontal class; both 'vsbc' and 'scbc' set the vertical one.
        if (info)
            (code == HORIZONTAL_CLASS ? horizontal_bar_class : vertical_bar_class) = info;
        return true;
    }
    case SELECTION:
        // Unlike 'itsl', this subscribes to the tick itself, so the reveal happens without waiting
        // for another layout.
        reveal_id = value.as_unsigned_long();
        subscribe(REVEAL_TICK);
        return true;
    case STATE: return set_scroll_state(value);
    }
    return GROUP_BOX::set_property(code, value);
}
