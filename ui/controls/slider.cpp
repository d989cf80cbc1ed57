/*
 * Lets the user choose a number by dragging a thumb along a track, pressing the track beside it,
 * using keys or running navigation actions. The shared base holds the value, the pressed and
 * hovered parts, the events and the optional items; the horizontal and vertical classes supply the
 * geometry that turns values into pixels and back. User input ends in set_value, which applies the
 * limits, redraws and sends the changed event, while a release sends the final one. A press acts
 * on the part found by the last hover test, so pointer moves have to be handled before it.
 */
#include "ui/controls/slider.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/flag_names.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "tqos/system/image_base.h"
#include "ui/skin/appearance.h"
#include "ui/skin/skin.h"
#include "ui/widgets/titled_box.h"

#include <algorithm>

static constexpr PROPERTY_CODE VALUE = four_char_code("valu");
static constexpr PROPERTY_CODE MINIMUM = four_char_code("minv");
static constexpr PROPERTY_CODE MAXIMUM = four_char_code("maxv");
static constexpr PROPERTY_CODE MINIMUM_ALLOWED = four_char_code("mina");
static constexpr PROPERTY_CODE MAXIMUM_ALLOWED = four_char_code("maxa");
static constexpr PROPERTY_CODE INTERVAL = four_char_code("intr");
static constexpr PROPERTY_CODE PAGE_INTERVAL = four_char_code("pint");
static constexpr PROPERTY_CODE FREQUENCY = four_char_code("freq");
static constexpr PROPERTY_CODE DRAW_NOTCHES = four_char_code("dnot");
static constexpr PROPERTY_CODE MIDDLE_NOTCH = four_char_code("dmno");
static constexpr PROPERTY_CODE NOTCH_TEXT = four_char_code("snot");
static constexpr PROPERTY_CODE TEXT_WIDTH = four_char_code("txtw");
static constexpr PROPERTY_CODE ALIGNMENT = four_char_code("algn");
static constexpr PROPERTY_CODE LOWEST = four_char_code("lwst");
static constexpr PROPERTY_CODE HIGHEST = four_char_code("hgst");
static constexpr PROPERTY_CODE DISABLED_TEXT = four_char_code("dtxt");
static constexpr PROPERTY_CODE ITEMS = four_char_code("itms");
static constexpr PROPERTY_CODE CHANGED_EVENT = four_char_code("chev");
static constexpr PROPERTY_CODE FINAL_EVENT = four_char_code("fnce");
static constexpr PROPERTY_CODE APPEARANCE_CODE = four_char_code("aprn");
static constexpr PROPERTY_CODE CURSOR = four_char_code("curs");
static constexpr PROPERTY_CODE POSITION = four_char_code("posn");
// INDEX, IS_NOTCH and TEXT are read from the menu items; the slider's own property switches do not
// handle them.
static constexpr PROPERTY_CODE INDEX = four_char_code("indx");
static constexpr PROPERTY_CODE IS_NOTCH = four_char_code("isnt");
static constexpr PROPERTY_CODE TEXT = four_char_code("text");
static constexpr PROPERTY_CODE DESCRIPTION = four_char_code("nvDS");
static constexpr uint32_t DECREASE = four_char_code("desl");
static constexpr uint32_t INCREASE = four_char_code("insl");
// The order is the part index used throughout: 0 is the track's body, 1 the thumb, 2 the notch.
static const char* const PART_NAMES[3] = { "body", "thumb", "notch" };

static EVENT* make_event(uint32_t id)
{
    EVENT* event = new EVENT(id, 0);
    event->set(EVENT::CODE_TARGET, TYPED_VALUE(EVENT::TARGET_THIS));
    return event;
}

// An event as the scroll bars take one: an event is copied, a property
// list becomes an event, a code names a new one.
static EVENT* event_from_value(const TYPED_VALUE& value)
{
    // A null pointer gives no event, and send_event then sends nothing. A copied event or one made
    // from a list keeps the target it came with, if any; only a bare code gets TARGET_THIS from
    // make_event.
    const int32_t type = value.type_id();
    if (type == TYPED_VALUE::TYPE_POINTER) {
        const EVENT* given = static_cast<const EVENT*>(value.as_pointer());
        return given ? new EVENT(*given) : nullptr;
    }
    if (type == TYPED_VALUE::TYPE_PROPERTY_LIST)
        return new EVENT(value.as_property_list(), 0);
    return make_event(value.as_unsigned_long());
}

// Steps are added in 64 bits and cut back here: a value of 2147483640 plus an interval of 100
// stops at 2147483647, where a 32-bit sum would overflow.
static int32_t clamp_long(int64_t wanted) { return int32_t(std::clamp<int64_t>(wanted, INT32_MIN, INT32_MAX)); }

// [SECTION] Construction

SLIDER_BASE::SLIDER_BASE()
{
    set_flags(0x400 | CLICKABLE | FOCUSABLE | NAVIGABLE, true);
    // press polls this timer to pace the steps while the track is held.
    repeat_timer.set_period(5 * get_skin().button_repeat_interval);
    // The slider owns both events: the destructor and set_property delete them, so nothing else
    // may own these pointers.
    changed_event = make_event(four_char_code("slvc"));
    final_changed_event = make_event(four_char_code("fnvc"));
    lowest_text.set_alignment(ALIGNMENT_FLAGS::LEFT);
    highest_text.set_alignment(ALIGNMENT_FLAGS::RIGHT);
}

SLIDER_BASE::~SLIDER_BASE()
{
    delete changed_event;
    delete final_changed_event;
}

void SLIDER_BASE::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "interval", INTERVAL },
        { "page_interval", PAGE_INTERVAL },
        { "notch_frequency", FREQUENCY },
        { "draw_notches", DRAW_NOTCHES },
        { "draw_middle_notch", MIDDLE_NOTCH },
        { "show_notch_text", NOTCH_TEXT },
        { "disabled_text", DISABLED_TEXT },
        { "final_changed_event", FINAL_EVENT },
    };
    register_property_words(words);
}

// The default picture is fetched on first use, not in the constructor, where a call to the virtual
// default_part would not reach the derived class. A link that already has an appearance keeps it.
APPEARANCE* SLIDER_BASE::part(int32_t index)
{
    if (!part_links[index].get_appearance(0))
        part_links[index].set_default(0, default_part(index));
    return part_links[index].get(0);
}

// Measured in the enabled state whatever state is drawn, so the geometry does not shift when the
// slider is hovered, pressed or disabled. A missing picture counts as 0 pixels.
int16_t SLIDER_BASE::part_width(int32_t index)
{
    APPEARANCE* picture = part(index);
    return picture ? picture->get_width(ENABLED) : int16_t(0);
}

int16_t SLIDER_BASE::part_height(int32_t index)
{
    APPEARANCE* picture = part(index);
    return picture ? picture->get_height(ENABLED) : int16_t(0);
}

// [SECTION] Value and input

void SLIDER_BASE::send_event(EVENT* event)
{
    if (!event)
        return;
    event->set(four_char_code("id  "), TYPED_VALUE(get_id()));
    event->set(VALUE, TYPED_VALUE(value));
    // Handlers work on a copy, because one that sets a new event property deletes the kept event
    // while this one is still being delivered.
    EVENT copy(*event);
    send_event_to_target(copy);
}

// The range is applied first and the allowed limits after it, so tighter limits win: with a range
// of 0 to 100 and maximum_allowed 60, a wanted 75 becomes 60. If the two limits contradict each
// other, the maximum wins because it comes last.
void SLIDER_BASE::set_value(int32_t new_value)
{
    if (new_value < minimum)
        new_value = minimum;
    else if (new_value > maximum)
        new_value = maximum;
    if (minimum_allowed != NO_LIMIT && new_value < minimum_allowed)
        new_value = minimum_allowed;
    if (maximum_allowed != NO_LIMIT && new_value > maximum_allowed)
        new_value = maximum_allowed;
    // An unchanged value sends nothing, so a key repeated at the end of the range raises no
    // further events.
    if (new_value == value)
        return;
    // Stored before the event goes out, since send_event reads the member.
    value = new_value;
    invalidate();
    send_event(changed_event);
}

// Codes 8 and 9 go to the ends, 10 and 11 move by a page, 12 to 15 by one interval. For another
// code false goes straight back to the caller, without a pass through WIDGET's handler.
bool SLIDER_BASE::handle_key(EVENT& event)
{
    switch (event.get(four_char_code("code")).as_long()) {
    case 8: set_value(minimum); return true;
    case 9: set_value(maximum); return true;
    case 10: set_value(clamp_long(int64_t(value) - page_interval)); return true;
    case 11: set_value(clamp_long(int64_t(value) + page_interval)); return true;
    case 12:
    case 15: set_value(clamp_long(int64_t(value) - interval)); return true;
    case 13:
    case 14: set_value(clamp_long(int64_t(value) + interval)); return true;
    }
    return false;
}

// The first call takes pressed_part from hover_part and acts at once. Later calls step along the
// track only when the timer's poll allows it, while a held thumb follows the pointer on each call.
void SLIDER_BASE::press(COORDINATE point)
{
    bool step = true;
    if (pressed_part == NO_PART) {
        repeat_timer.restart();
        // With no part hovered nothing is pressed yet, and the next call tries again after
        // update_hover below has looked up the part under the pointer.
        pressed_part = hover_part;
        if (pressed_part == THUMB)
            set_grab_offset(point);
        invalidate();
    } else if (pressed_part != THUMB) {
        step = repeat_timer.poll(/*restart_when_counting=*/false) != 0;
    }
    if (step) {
        switch (pressed_part) {
        case TRACK_BEFORE: set_value(clamp_long(int64_t(value) - page_interval)); break;
        case TRACK_AFTER: set_value(clamp_long(int64_t(value) + page_interval)); break;
        case THUMB: set_value(value_from_point(point)); break;
        }
    }
    // A step may have moved the thumb under the pointer or away from it, so the part is looked up
    // again.
    update_hover(point);
}

void SLIDER_BASE::release(COORDINATE point)
{
    // A release that ends no press on a part sends no final event.
    if (pressed_part == NO_PART)
        return;
    pressed_part = NO_PART;
    invalidate();
    // Sent even when the value ended where it began, as it marks the end of the press.
    // pressed_part is cleared first, so a handler that asks for the cursor no longer sees a held
    // thumb.
    send_event(final_changed_event);
    update_hover(point);
}

void SLIDER_BASE::update_hover(COORDINATE point)
{
    const int32_t now = hit_test_part(point);
    if (now == hover_part)
        return;
    // hover_part also decides the CURSOR property, so the pointer is refreshed together with the
    // picture.
    hover_part = now;
    request_pointer_update();
    invalidate();
}

bool SLIDER_BASE::handle_message(uint32_t id, EVENT& event)
{
    const COORDINATE point = event.get(POSITION).as_coordinate();
    switch (id) {
    case four_char_code("keyp"): return handle_key(event);
    case four_char_code("layo"):
        for (int32_t i = 0; i < 3; ++i)
            if (APPEARANCE* picture = part(i))
                picture->load_images();
        // Breaks instead of returning, so that WIDGET handles the message as well.
        break;
    case four_char_code("msdn"):
    case four_char_code("mssd"): press(point); return true;
    case four_char_code("msen"):
    case four_char_code("msmv"): update_hover(point); return true;
    case four_char_code("msex"):
        // Only the hover is dropped. pressed_part stays, so a drag goes on with the next press
        // message, even one from outside the slider.
        hover_part = NO_PART;
        invalidate();
        return true;
    case four_char_code("msuo"):
    case four_char_code("msup"): release(point); return true;
    }
    return WIDGET::handle_message(id, event);
}

bool SLIDER_BASE::add_navigation_actions(TYPED_LIST& actions)
{
    // Translators: the navigation legends of a slider's two directions.
    const char* const legends[2] = {
        "Decrease<COMMENT: navigation legend - lowers the value of the slider that has the focus>",
        "Increase<COMMENT: navigation legend - raises the value of the slider that has the focus>",
    };
    const uint32_t ids[2] = { DECREASE, INCREASE };
    for (int32_t i = 0; i < 2; ++i) {
        PROPERTY_VALUE_LIST action;
        // The cast to WIDGET comes first so that the void pointer holds the WIDGET address; code
        // that reads it back must cast to WIDGET and not to a slider class.
        action.set(four_char_code("objt"), TYPED_VALUE(static_cast<const void*>(static_cast<const WIDGET*>(this))));
        action.set(four_char_code("acte"), TYPED_VALUE(ids[i]));
        STRING legend;
        legend.assign_translated(legends[i]);
        action.set(DESCRIPTION, TYPED_VALUE(legend));
        actions.add_value(TYPED_VALUE(action));
    }
    return true;
}

// Reads back the code that add_navigation_actions stored under 'acte'. An action with another code
// is answered with false and changes nothing.
bool SLIDER_BASE::do_navigation_action(const PROPERTY_VALUE_LIST& action)
{
    const uint32_t id = action.get(four_char_code("acte")).as_unsigned_long();
    if (id == DECREASE)
        set_value(clamp_long(int64_t(value) - interval));
    else if (id == INCREASE)
        set_value(clamp_long(int64_t(value) + interval));
    else
        return false;
    return true;
}

// [SECTION] Items

void SLIDER_BASE::set_items(const TYPED_VALUE& given)
{
    // Only an item with a submenu replaces the current items. Otherwise the old ones stay and, if
    // there are any, their spans are worked out again.
    MENU_ITEM* item = MENU_ITEM_SOURCE::from_value(given);
    if (item && item->has_submenu())
        items = static_cast<MENU_ITEM_SOURCE*>(item);
    // Released only after the assignment above, which needs the object alive.
    if (item)
        item->release();
    if (items.is_empty())
        return;
    const int32_t count = items->item_count();
    // The number of values with both ends included, so 0 to 100 gives 101. It takes 64 bits
    // because the count of a full 32-bit range does not fit in 32.
    const int64_t range = int64_t(maximum) - minimum + 1;
    if (count > range) {
        // With more items than values the range is replaced by one value per item: 5 items on 0 to
        // 2 turn it into 0 to 4.
        minimum = 0;
        maximum = count - 1;
        value = 0;
        return;
    }
    auto indexed = [&](int32_t index) {
        MENU_ITEM* at = items->get_item(index);
        return at && at->has(INDEX);
    };
    int32_t fixed = 0;
    for (int32_t i = 0; i < count; ++i)
        fixed += indexed(i) ? 1 : 0;
    const int32_t shared = count - fixed;
    // An item that names its own index keeps this span of 1; the others are widened below.
    item_spans.assign(size_t(count), 1);
    // Items that all name their value cover one value each: nothing is
    // left to share out.
    if (shared == 0)
        return;
    // shared is at least 1 here, so the division is defined. Take 4 items without an index on 0 to
    // 100: per is 25, shortfall is 100 + 0 - 101 = -1, and the middle item, at index 2, gets 25 +
    // 1 = 26. The spans 25, 25, 26, 25 then cover all 101 values.
    const int32_t per = int32_t(range / shared);
    const int32_t shortfall = int32_t(int64_t(per) * shared + fixed - range);
    int32_t middle = count / 2;
    bool rising = true;
    for (int32_t guard = 0; guard <= 2 * count && indexed(middle); ++guard) {
        if (rising && middle < shared - 1) {
            ++middle;
        } else {
            rising = false;
            if (middle == 0)
                break;
            --middle;
        }
    }
    for (int32_t i = 0; i < count; ++i)
        if (!indexed(i))
            item_spans[size_t(i)] = i == middle ? per - shortfall : per;
}

MENU_ITEM* SLIDER_BASE::current_item() const
{
    if (items.is_empty())
        return nullptr;
    // Without spans the value itself is the item's index.
    if (item_spans.empty())
        return items->get_item(value);
    // The spans lie end to end from the minimum. With 25, 25, 26, 25 from 0, the third covers 50
    // to 75, so a value of 60 gives the item at index 2. A value outside the spans gives null,
    // which callers have to expect.
    int64_t start = minimum;
    for (size_t i = 0; i < item_spans.size(); ++i) {
        if (value >= start && value < start + item_spans[i])
            return items->get_item(int32_t(i));
        start += item_spans[i];
    }
    return nullptr;
}

// [SECTION] Drawing

void SLIDER_BASE::draw_notch_at(IMAGE_BASE& image, int32_t for_value, bool horizontal)
{
    APPEARANCE* notch = part(2);
    if (!notch)
        return;
    const int16_t width = part_width(2);
    const int16_t height = part_height(2);
    RECTANGLE thumb;
    get_thumb_rectangle(thumb);
    // A value's position is that of the thumb's leading edge, so half the thumb is added to put
    // the notch where the thumb's middle comes to rest.
    const int32_t along = position_from_value(for_value) + (horizontal ? thumb.width / 2 : thumb.height / 2);
    RECTANGLE area;
    if (horizontal) {
        const int32_t centre = thumb.top + thumb.height / 2;
        area = RECTANGLE(RECTANGLE::narrow(along), RECTANGLE::narrow(centre - height / 2), width, height);
    } else {
        const int32_t centre = rectangle().left + rectangle().width / 2;
        area = RECTANGLE(RECTANGLE::narrow(centre - width / 2), RECTANGLE::narrow(along), width, height);
    }
    notch->draw(image, area, is_enabled() ? ENABLED : 0);
}

void SLIDER_BASE::draw_content(IMAGE_BASE& image)
{
    RECTANGLE track;
    get_track_rectangle(track);
    // Painted from back to front: body, notches, texts and then the thumb, which has to stay last
    // or the notches would show on top of it.
    if (APPEARANCE* body = part(0))
        body->draw(image, track, get_flags());
    if (notches_drawn || draw_middle_notch)
        draw_notches(image);
    if (show_notch_text) {
        // With items set, the current item's text takes the place of both end texts; the
        // horizontal track reserves its room by the same rule.
        if (!items.is_empty()) {
            draw_item_text(image);
        } else {
            if (!lowest_text.get_text().is_empty())
                draw_lowest_text(image);
            if (!highest_text.get_text().is_empty())
                draw_highest_text(image);
        }
    }
    // Pressed is tested before hovered, so a dragged thumb keeps its pressed look when the pointer
    // slips off it.
    uint32_t state = 0x04;
    if (!is_enabled())
        state = 0;
    else if (pressed_part == THUMB)
        state = 0xC4;
    else if (hover_part == THUMB)
        state = 0x84;
    RECTANGLE thumb;
    get_thumb_rectangle(thumb);
    if (APPEARANCE* picture = part(1))
        picture->draw(image, thumb, state);
}

// [SECTION] Properties

bool SLIDER_BASE::get_property(PROPERTY_CODE code, TYPED_VALUE& out) const
{
    switch (code) {
    case VALUE: out = TYPED_VALUE(value); return true;
    case MINIMUM: out = TYPED_VALUE(minimum); return true;
    case MAXIMUM: out = TYPED_VALUE(maximum); return true;
    case INTERVAL: out = TYPED_VALUE(interval); return true;
    case PAGE_INTERVAL: out = TYPED_VALUE(page_interval); return true;
    case FREQUENCY: out = TYPED_VALUE(notch_frequency); return true;
    case DRAW_NOTCHES: out = TYPED_VALUE(notches_drawn); return true;
    case MIDDLE_NOTCH: out = TYPED_VALUE(draw_middle_notch); return true;
    case NOTCH_TEXT: out = TYPED_VALUE(show_notch_text); return true;
    case TEXT_WIDTH: out = TYPED_VALUE(text_width); return true;
    case ALIGNMENT: ALIGNMENT_FLAGS(track_alignment).to_typed_value(out); return true;
    case LOWEST: out = TYPED_VALUE(lowest_text.get_text()); return true;
    case HIGHEST: out = TYPED_VALUE(highest_text.get_text()); return true;
    case DISABLED_TEXT: out = TYPED_VALUE(disabled_text.get_text()); return true;
    case ITEMS:
        if (items.is_empty())
            return false;
        out = items->as_value();
        return true;
    case CHANGED_EVENT:
    case FINAL_EVENT: {
        const EVENT* event = code == CHANGED_EVENT ? changed_event : final_changed_event;
        // Handed out as a property list, a form that event_from_value can turn back into an event,
        // so the slider's own pointer is not given away.
        if (event)
            out = TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(*event));
        return true;
    }
    case CURSOR: {
        // The answer follows the hovered part: 3 over the thumb, 4 while it is held, WIDGET's own
        // answer over the track, and 0 elsewhere, such as over an end text. A disabled slider
        // gives no answer.
        if (!is_enabled())
            return false;
        if (hover_part == THUMB) {
            out = TYPED_VALUE(int32_t(pressed_part == THUMB ? 4 : 3));
            return true;
        }
        if (hover_part == TRACK_BEFORE || hover_part == TRACK_AFTER)
            return WIDGET::get_property(code, out);
        out = TYPED_VALUE(int32_t(0));
        return true;
    }
    }
    return WIDGET::get_property(code, out);
}

bool SLIDER_BASE::set_property(PROPERTY_CODE code, const TYPED_VALUE& given)
{
    // Both helpers ask for a layout only on a real change, but return true either way, because the
    // property is known.
    auto relayout_long = [&](int32_t& field, int32_t wanted) {
        if (field != wanted) {
            field = wanted;
            relayout_if_needed(/*forced=*/false);
        }
        return true;
    };
    auto relayout_flag = [&](bool& field) {
        if (field != given.as_bool()) {
            field = given.as_bool();
            relayout_if_needed(/*forced=*/false);
        }
        return true;
    };
    switch (code) {
    case VALUE:
        // Stored as given: the next user change brings it into range.
        if (given.as_long() != value) {
            // No changed event goes out from here, unlike in set_value, so a handler that writes
            // the value back starts no loop.
            value = given.as_long();
            relayout_if_needed(/*forced=*/false);
        }
        return true;
    // set_items fits the spans to the range, so once there are items a new minimum or maximum is
    // accepted but ignored. A range meant for the items has to be set before them.
    case MINIMUM: return items.is_empty() ? relayout_long(minimum, given.as_long()) : true;
    case MAXIMUM: return items.is_empty() ? relayout_long(maximum, given.as_long()) : true;
    case MINIMUM_ALLOWED: return relayout_long(minimum_allowed, given.as_long());
    case MAXIMUM_ALLOWED: return relayout_long(maximum_allowed, given.as_long());
    case INTERVAL: return relayout_long(interval, given.as_long());
    case PAGE_INTERVAL: return relayout_long(page_interval, given.as_long());
    // A negative step is cut to 0, which stands for no evenly spaced notches; the loops in
    // notch_values need a step above 0 to come to an end.
    case FREQUENCY: return relayout_long(notch_frequency, std::max(given.as_long(), int32_t(0)));
    case DRAW_NOTCHES: return relayout_flag(notches_drawn);
    case MIDDLE_NOTCH: return relayout_flag(draw_middle_notch);
    case NOTCH_TEXT: return relayout_flag(show_notch_text);
    case TEXT_WIDTH: text_width = given.as_short(); return true;
    case ALIGNMENT: {
        ALIGNMENT_FLAGS flags;
        flags.from_typed_value(given);
        track_alignment = flags.get_bits();
        return true;
    }
    case LOWEST: lowest_text.set_text(given.as_string()); return true;
    case HIGHEST: highest_text.set_text(given.as_string()); return true;
    case DISABLED_TEXT: disabled_text.set_text(given.as_string()); return true;
    case ITEMS: set_items(given); return true;
    case CHANGED_EVENT:
        delete changed_event;
        changed_event = event_from_value(given);
        return true;
    case FINAL_EVENT:
        delete final_changed_event;
        final_changed_event = event_from_value(given);
        return true;
    case EVENT::CODE_TARGET:
    case EVENT::CODE_FORCE_TARGET:
        // A plain target only fills in an event that has none. Events built by make_event already
        // have one, so it takes CODE_FORCE_TARGET to redirect them.
        for (EVENT* event : { changed_event, final_changed_event })
            if (event && (code == EVENT::CODE_FORCE_TARGET || !event->has(EVENT::CODE_TARGET)))
                event->set(EVENT::CODE_TARGET, given);
        return WIDGET::set_property(code, given);
    case APPEARANCE_CODE: {
        bool any_changed = false;
        // The names must stand in part index order, because the results are handed to part_links
        // by position.
        const std::vector<TYPED_VALUE> parts = split_named_appearance(given, { "body", "thumb", "notch" });
        for (int32_t i = 0; i < 3; ++i) {
            bool changed = false;
            part_links[i].set_property(code, parts[size_t(i)], changed);
            any_changed = any_changed || changed;
        }
        if (any_changed)
            invalidate();
        return WIDGET::set_property(code, given);
    }
    }
    return WIDGET::set_property(code, given);
}

// [SECTION] SLIDER_HORIZONTAL

SLIDER_HORIZONTAL::~SLIDER_HORIZONTAL() = default;

const PERSISTENT_CLASS_INFO& SLIDER_HORIZONTAL::class_info()
{
    return CLASS_INFO_TEMPLATE<SLIDER_HORIZONTAL>::instance(four_char_code("hsld"), four_char_code("widg"), "SLIDER_HORIZONTAL");
}

// The caller passes its own static array, so the sliders of one class share their pictures and
// must not delete them. Each is built on first use: index 1 in "slider/vertical" is named
// "slider/vertical/thumb".
static APPEARANCE* make_part(APPEARANCE* (&set)[3], const char* folder, int32_t index)
{
    if (index < 0 || index > 2)
        return nullptr;
    if (!set[index]) {
        STRING name(folder);
        name += "/";
        name += PART_NAMES[index];
        set[index] = index == 0
            ? new APPEARANCE(name, /*use_over=*/false, /*fixed_width=*/false, /*fixed_height=*/true)
            : new APPEARANCE(name, /*use_over=*/true, /*fixed_width=*/false, /*fixed_height=*/false);
    }
    return set[index];
}

APPEARANCE* SLIDER_HORIZONTAL::default_part(int32_t index) const
{
    static APPEARANCE* set[3] = {};
    return make_part(set, "slider/horizontal", index);
}

bool SLIDER_HORIZONTAL::handle_message(uint32_t id, EVENT& event)
{
    if (id == four_char_code("keyp")) {
        const int32_t key = event.get(four_char_code("key ")).as_long();
        // These two letters are tried first. Other keys go on to the base, which reads the 'code'
        // field instead of 'key '.
        if (key == 'a' || key == 'd') {
            set_value(clamp_long(int64_t(value) + (key == 'a' ? -interval : interval)));
            return true;
        }
    }
    return SLIDER_BASE::handle_message(id, event);
}

// Must agree with the top chosen in get_track_rectangle, or the thumb leaves the body. For a
// bottom-aligned body 10 high in a widget 40 high at 0, the line is 40 - 5 - 1 = 34 and the body
// starts at 40 - 10 - 1 = 29, 5 pixels above it.
int32_t SLIDER_HORIZONTAL::centre_line()
{
    const RECTANGLE& own = rectangle();
    const int32_t body = part_height(0);
    if (track_alignment & ALIGNMENT_FLAGS::TOP)
        return own.top + body / 2;
    if (track_alignment & ALIGNMENT_FLAGS::BOTTOM)
        return own.top + own.height - body / 2 - 1;
    return own.top + own.height / 2;
}

void SLIDER_HORIZONTAL::get_track_rectangle(RECTANGLE& out)
{
    const RECTANGLE& own = rectangle();
    const int32_t body = part_height(0);
    out = own;
    int32_t top = own.top + own.height / 2 - body / 2;
    if (track_alignment & ALIGNMENT_FLAGS::TOP)
        top = own.top;
    else if (track_alignment & ALIGNMENT_FLAGS::BOTTOM)
        top = own.top + own.height - body - 1;
    out.top = RECTANGLE::narrow(top);
    // The height runs from the body's top down to the widget's bottom, not just over the body, and
    // is held at 0 when the top lies below the widget.
    out.height = RECTANGLE::narrow(std::max<int32_t>(own.height - (top - own.top), 0));
    if (!show_notch_text)
        return;
    if (!items.is_empty()) {
        // The item text stands on the right only, so the track keeps its left edge and the end
        // texts get no room.
        out.width = RECTANGLE::narrow(out.width - text_width);
        return;
    }
    const bool has_lowest = !lowest_text.get_text().is_empty();
    const bool has_highest = !highest_text.get_text().is_empty();
    // A text_width of 0 means not set yet: the wider of the two texts is measured and kept in the
    // member, so both sides reserve the same room and later calls need not measure again.
    if (text_width == 0) {
        int32_t widest = 0;
        if (has_lowest)
            widest = lowest_text.measure_text_width();
        if (has_highest)
            widest = std::max(widest, highest_text.measure_text_width());
        text_width = RECTANGLE::narrow(widest);
    }
    // Each text present takes text_width from its own side: a widget 200 wide at 0 with both texts
    // and a text_width of 40 keeps a track of 120 that starts at 40.
    if (has_lowest) {
        out.left = RECTANGLE::narrow(out.left + text_width);
        out.width = RECTANGLE::narrow(out.width - text_width);
    }
    if (has_highest)
        out.width = RECTANGLE::narrow(out.width - text_width);
}

void SLIDER_HORIZONTAL::get_lowest_text_rectangle(RECTANGLE& out)
{
    RECTANGLE track;
    get_track_rectangle(track);
    const RECTANGLE& own = rectangle();
    // Leaves a gap of 4 pixels before the track: with the track at 40 in a widget at 0, the text
    // is 36 wide. hit_test_part counts on this gap.
    out = RECTANGLE(own.left, RECTANGLE::narrow(track.top + 1), RECTANGLE::narrow(track.left - own.left - 4),
        RECTANGLE::narrow(own.top + own.height - track.top - 1));
}

void SLIDER_HORIZONTAL::get_highest_text_rectangle(RECTANGLE& out)
{
    RECTANGLE track;
    get_track_rectangle(track);
    const RECTANGLE& own = rectangle();
    const int32_t left = track.left + track.width + 4;
    out = RECTANGLE(RECTANGLE::narrow(left), RECTANGLE::narrow(track.top + 1),
        RECTANGLE::narrow(own.left + own.width - left), RECTANGLE::narrow(own.top + own.height - track.top - 1));
}

void SLIDER_HORIZONTAL::get_item_text_rectangle(RECTANGLE& out)
{
    RECTANGLE track;
    get_track_rectangle(track);
    const RECTANGLE& own = rectangle();
    const int32_t left = own.left + track.width + 5;
    out = RECTANGLE(RECTANGLE::narrow(left), RECTANGLE::narrow(track.top + 1),
        RECTANGLE::narrow(own.left + own.width - left), RECTANGLE::narrow(own.top + own.height - track.top - 1));
}

int16_t SLIDER_HORIZONTAL::position_from_value(int32_t for_value)
{
    RECTANGLE track;
    get_track_rectangle(track);
    const int64_t range = int64_t(maximum) - minimum;
    // A range of a single value would mean a division by 0 below, so the thumb rests at the
    // track's start.
    if (range == 0)
        return track.left;
    // The position is the thumb's left edge, so it travels over the track less the thumb's width.
    // With a track 110 wide at 10, a thumb 10 wide and a range of 0 to 100, room is 100 and the
    // value 25 lands at 10 + 25 = 35.
    const int32_t room = track.width - part_width(1);
    auto plain = [&](int32_t v) { return int32_t(double(int64_t(v) - minimum) / double(range) * room); };
    // The middle value is put at half the room instead of being scaled, so its notch and the thumb
    // on it sit in the middle whatever fraction of the range the value makes.
    if (draw_middle_notch && for_value == middle_value())
        return RECTANGLE::narrow(track.left + (plain(maximum) - plain(minimum)) / 2);
    return RECTANGLE::narrow(track.left + plain(for_value));
}

int32_t SLIDER_HORIZONTAL::value_from_point(COORDINATE point)
{
    RECTANGLE track;
    get_track_rectangle(track);
    const int32_t room = track.width - part_width(1);
    // A thumb that fills its track cannot be dragged anywhere.
    if (room <= 0)
        return value;
    const double range = double(int64_t(maximum) - minimum);
    // Reverses position_from_value, with 0.5 added for rounding. In a track 110 wide at 10 with a
    // thumb of 10, a range of 0 to 100 and no grab offset, x = 35 gives 0.25 * 100 + 0.5 = 25.5,
    // cut to 25. A pointer beyond the track gives a value outside the range, which set_value
    // brings back.
    return clamp_long(int64_t(minimum) + int64_t(double(point.x - grab_offset - track.left) / room * range + 0.5));
}

// Pressing at 38 on a thumb that stands at 35 stores 3, which value_from_point takes off again, so
// the thumb's edge does not jump to the pointer.
void SLIDER_HORIZONTAL::set_grab_offset(COORDINATE point) { grab_offset = int16_t(point.x - position_from_value(value)); }

void SLIDER_HORIZONTAL::get_thumb_rectangle(RECTANGLE& out)
{
    RECTANGLE track;
    get_track_rectangle(track);
    const int16_t width = part_width(1);
    const int16_t height = part_height(1);
    int32_t x = position_from_value(value);
    // Holds back a thumb whose value lies above the maximum, as one stored through set_property
    // may.
    if (x + width - 1 > track.left + track.width - 1)
        x = track.left + track.width - width - 1;
    out = RECTANGLE(RECTANGLE::narrow(x), RECTANGLE::narrow(centre_line() - height / 2), width, height);
}

// The far edges are exclusive: an area at 10 with a width of 5 holds 10 to 14, and one without
// width or height holds no point.
static bool contains(const RECTANGLE& area, COORDINATE point)
{
    return point.x >= area.left && point.x <= area.left + area.width - 1 && point.y >= area.top
        && point.y <= area.top + area.height - 1;
}

int32_t SLIDER_HORIZONTAL::hit_test_part(COORDINATE point)
{
    RECTANGLE thumb;
    get_thumb_rectangle(thumb);
    // The thumb is tested before the widget's bounds, because it lies over the track and a tall
    // one may reach outside the widget.
    if (contains(thumb, point))
        return THUMB;
    if (!contains(rectangle(), point))
        return NO_PART;
    if (point.x < thumb.left) {
        if (show_notch_text && !lowest_text.get_text().is_empty()) {
            RECTANGLE text;
            get_lowest_text_rectangle(text);
            // With the gap of 4 this limit is the track's left edge: a text at 0 that is 36 wide
            // gives 0 + 36 - 1 + 5 = 40. A press on the text or the gap therefore moves nothing.
            if (point.x < text.left + text.width - 1 + 5)
                return NO_PART;
        }
        return TRACK_BEFORE;
    }
    if (show_notch_text && !items.is_empty()) {
        RECTANGLE text;
        get_item_text_rectangle(text);
        return point.x > text.left - 5 ? NO_PART : TRACK_AFTER;
    }
    if (show_notch_text && !highest_text.get_text().is_empty()) {
        RECTANGLE text;
        get_highest_text_rectangle(text);
        // text.left - 5 is the last pixel of the track: for a track of 120 at 40 the text starts
        // at 164, and 159 still counts as track.
        return point.x > text.left - 5 ? NO_PART : TRACK_AFTER;
    }
    return TRACK_AFTER;
}

std::vector<int32_t> SLIDER_HORIZONTAL::notch_values() const
{
    std::vector<int32_t> values;
    if (notches_drawn && notch_frequency > 0) {
        // v has 64 bits so that the step past a maximum near the 32-bit limit ends the loop
        // instead of overflowing. The maximum is added separately to give the end its notch: 0 to
        // 10 by 4 gives 0, 4, 8 and 10.
        for (int64_t v = minimum; v <= maximum; v += notch_frequency)
            values.push_back(int32_t(v));
        values.push_back(maximum);
    } else if (notches_drawn) {
        // Without a frequency, the items flagged as notches mark the values they name.
        if (!items.is_empty())
            for (int32_t i = 0; i < items->item_count(); ++i)
                if (MENU_ITEM* item = items->get_item(i); item && item->get_bool(IS_NOTCH))
                    values.push_back(item->get(INDEX).as_long());
    } else if (draw_middle_notch) {
        values.push_back(middle_value());
    }
    return values;
}

void SLIDER_HORIZONTAL::draw_notches(IMAGE_BASE& image)
{
    for (int32_t v : notch_values())
        draw_notch_at(image, v, /*horizontal=*/true);
}

void SLIDER_HORIZONTAL::draw_lowest_text(IMAGE_BASE& image)
{
    RECTANGLE area;
    get_lowest_text_rectangle(area);
    lowest_text.draw(image, area, true);
}

void SLIDER_HORIZONTAL::draw_highest_text(IMAGE_BASE& image)
{
    RECTANGLE area;
    get_highest_text_rectangle(area);
    highest_text.draw(image, area, true);
}

void SLIDER_HORIZONTAL::draw_item_text(IMAGE_BASE& image)
{
    RECTANGLE area;
    get_item_text_rectangle(area);
    // The disabled text, when there is one, replaces the item's text; without it the item is still
    // drawn, in its disabled form.
    if (!is_enabled() && !disabled_text.get_text().is_empty()) {
        disabled_text.draw(image, area, false);
        return;
    }
    const MENU_ITEM* item = current_item();
    if (!item)
        return;
    MULTI_LINE_STRING label;
    label.set_text(item->get(TEXT).as_string());
    // The item's remaining properties style the label. TEXT is already set and VALUE is not meant
    // for the label, so both are skipped. The two result flags go unread because the label lives
    // only for this one drawing.
    for (int16_t i = 0; i < item->get_count(); ++i) {
        const PROPERTY_CODE code = item->id_at(i);
        if (code == VALUE || code == TEXT)
            continue;
        bool changed = false;
        bool needs_layout = false;
        label.set_property(code, item->value_at(i), changed, needs_layout);
    }
    // Set after the loop, so that an alignment carried by the item cannot replace it.
    label.set_alignment(ALIGNMENT_FLAGS::LEFT);
    label.draw(image, area, is_enabled());
}

// [SECTION] SLIDER_VERTICAL

SLIDER_VERTICAL::~SLIDER_VERTICAL() = default;

const PERSISTENT_CLASS_INFO& SLIDER_VERTICAL::class_info()
{
    return CLASS_INFO_TEMPLATE<SLIDER_VERTICAL>::instance(four_char_code("vsld"), four_char_code("widg"), "SLIDER_VERTICAL");
}

APPEARANCE* SLIDER_VERTICAL::default_part(int32_t index) const
{
    // A separate array from the horizontal one, so the two classes never share a picture.
    static APPEARANCE* set[3] = {};
    return make_part(set, "slider/vertical", index);
}

bool SLIDER_VERTICAL::handle_message(uint32_t id, EVENT& event)
{
    if (id == four_char_code("keyp")) {
        const int32_t key = event.get(four_char_code("key ")).as_long();
        if (key == 'w' || key == 's') {
            set_value(clamp_long(int64_t(value) + (key == 's' ? -interval : interval)));
            return true;
        }
    }
    return SLIDER_BASE::handle_message(id, event);
}

// The track is the whole widget: no room is set aside for texts, and track_alignment is not
// consulted.
void SLIDER_VERTICAL::get_track_rectangle(RECTANGLE& out) { out = rectangle(); }

void SLIDER_VERTICAL::get_item_text_rectangle(RECTANGLE& out) { out = RECTANGLE(); }

int16_t SLIDER_VERTICAL::position_from_value(int32_t for_value)
{
    const RECTANGLE& own = rectangle();
    const int64_t range = int64_t(maximum) - minimum;
    if (range == 0)
        return own.top;
    // The minimum is at the top and values grow downwards. In a widget 100 high at 0 with a thumb
    // 20 high, room is 80, so 50 in a range of 0 to 100 lands at 40.
    const int32_t room = own.height - part_height(1);
    return RECTANGLE::narrow(own.top + int32_t(double(int64_t(for_value) - minimum) / double(range) * room));
}

int32_t SLIDER_VERTICAL::value_from_point(COORDINATE point)
{
    const RECTANGLE& own = rectangle();
    const int32_t room = own.height - part_height(1);
    // A thumb as high as the widget has nowhere to go, and the division below needs a room above
    // 0.
    if (room <= 0)
        return value;
    const double range = double(int64_t(maximum) - minimum);
    return clamp_long(int64_t(minimum) + int64_t(double(point.y - grab_offset - own.top) / room * range + 0.5));
}

void SLIDER_VERTICAL::set_grab_offset(COORDINATE point) { grab_offset = int16_t(point.y - position_from_value(value)); }

void SLIDER_VERTICAL::get_thumb_rectangle(RECTANGLE& out)
{
    const RECTANGLE& own = rectangle();
    const int16_t width = part_width(1);
    const int16_t height = part_height(1);
    int32_t y = position_from_value(value);
    // The thumb's last row stays one pixel above the widget's: with 100 rows and a thumb of 20,
    // the maximum stands at 80 and would reach row 99, so it is drawn at 79. Dragging still
    // reckons with the 80 from position_from_value.
    if (y + height - 1 >= own.top + own.height - 1)
        y = own.top + own.height - height - 1;
    out = RECTANGLE(RECTANGLE::narrow(own.left + own.width / 2 - width / 2), RECTANGLE::narrow(y), width, height);
}

int32_t SLIDER_VERTICAL::hit_test_part(COORDINATE point)
{
    RECTANGLE thumb;
    get_thumb_rectangle(thumb);
    if (contains(thumb, point))
        return THUMB;
    if (!contains(rectangle(), point))
        return NO_PART;
    // Points on the thumb are already ruled out, but one beside a narrow thumb can get here; level
    // with its top or lower, it counts as after.
    return point.y >= thumb.top ? TRACK_AFTER : TRACK_BEFORE;
}

std::vector<int32_t> SLIDER_VERTICAL::notch_values() const
{
    std::vector<int32_t> values;
    // Both ends get a notch whatever the flags say, since draw_content has already decided that
    // notches are drawn. A frequency of 0 leaves just these two.
    values.push_back(minimum);
    if (notch_frequency > 0)
        for (int64_t v = int64_t(minimum) + notch_frequency; v <= maximum; v += notch_frequency)
            values.push_back(int32_t(v));
    values.push_back(maximum);
    return values;
}

void SLIDER_VERTICAL::draw_notches(IMAGE_BASE& image)
{
    for (int32_t v : notch_values())
        draw_notch_at(image, v, /*horizontal=*/false);
}
