/*
 * Turns mouse, wheel and property input into a clamped value and keeps the part rectangles in step
 * with it. Presses, drags and wheel steps all end in set_value, which moves the thumb and sends a
 * copy of the changed event. Layout measures the part pictures, sizes the thumb and splits the
 * track around it. Hit tests and drawing read those same rectangles, so both depend on a layout
 * having run. Each picture comes from a link that falls back to a set shared by all bars of the
 * concrete class.
 */
#include "ui/controls/scroll_bar.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "ui/skin/appearance.h"
#include "ui/skin/skin.h"

#include <algorithm>

static constexpr PROPERTY_CODE VALUE = four_char_code("valu");
static constexpr PROPERTY_CODE STATE = four_char_code("stat");
static constexpr PROPERTY_CODE SILENT_VALUE = four_char_code("vlse");
static constexpr PROPERTY_CODE UNIT = four_char_code("unit");
static constexpr PROPERTY_CODE PAGE = four_char_code("page");
static constexpr PROPERTY_CODE MAXIMUM = four_char_code("maxv");
static constexpr PROPERTY_CODE CHANGED_EVENT = four_char_code("chev");
static constexpr PROPERTY_CODE APPEARANCE_CODE = four_char_code("aprn");
static constexpr PROPERTY_CODE CURSOR = four_char_code("curs");
static constexpr PROPERTY_CODE POSITION = four_char_code("posn");
static constexpr PROPERTY_CODE MODIFIERS = four_char_code("mods");
static constexpr PROPERTY_CODE DELTA = four_char_code("dlta");
static constexpr PROPERTY_CODE FILE_CODE = four_char_code("file");
// This order (less, more, thumb, body) indexes the picture links and default sets. It is not the
// order of the PART enum, where MORE is 0 and LESS is 4, so the two kinds of index must not be
// mixed.
static const char* const PART_NAMES[4] = { "less", "more", "thumb", "body" };

// One shared set of default pictures per picture folder.
static APPEARANCE* make_default_part(APPEARANCE* (&set)[4], const char* folder, int32_t index)
{
    if (index < 0 || index > 3)
        return nullptr;
    // A picture is made on first request and then kept in the caller's static set. Bars share
    // these pointers, so no single bar may delete them.
    if (!set[index]) {
        STRING name(folder);
        name += "/";
        name += PART_NAMES[index];
        const bool body = index == 3;
        set[index] = new APPEARANCE(name, !body, body, body);
    }
    return set[index];
}

// The caller owns the returned event. Its target is preset, so a later 'evtg' leaves it alone
// while 'evtf' overwrites it.
static EVENT* make_changed_event(uint32_t id)
{
    EVENT* event = new EVENT(id, 0);
    event->set(EVENT::CODE_TARGET, TYPED_VALUE(EVENT::TARGET_THIS));
    return event;
}

// [SECTION] Construction

SCROLL_BAR_BASE::SCROLL_BAR_BASE(bool vertical) : vertical(vertical)
{
    set_flags(0x400 | CLICKABLE, true);
    changed_event = make_changed_event(four_char_code("sbcv"));
    repeat_timer.set_period(get_skin().button_repeat_delay);
}

SCROLL_BAR_BASE::~SCROLL_BAR_BASE() { delete changed_event; }

// Fills an empty link with the class default on first use. This cannot move into the constructor,
// because default_part is pure virtual until the derived object exists.
APPEARANCE* SCROLL_BAR_BASE::part_appearance(int32_t index)
{
    if (!part_links[index].get_appearance(0))
        part_links[index].set_default(0, default_part(index));
    return part_links[index].get(0);
}

APPEARANCE* SCROLL_BAR_BASE::get_less_part() { return part_appearance(0); }
APPEARANCE* SCROLL_BAR_BASE::get_more_part() { return part_appearance(1); }
APPEARANCE* SCROLL_BAR_BASE::get_thumb_part() { return part_appearance(2); }
APPEARANCE* SCROLL_BAR_BASE::get_body_part() { return part_appearance(3); }

// [SECTION] Messages

bool SCROLL_BAR_BASE::handle_message(uint32_t id, EVENT& event)
{
    const COORDINATE point = event.get(POSITION).as_coordinate();
    switch (id) {
    // The press has already done the work, so clicks are swallowed here and do not reach WIDGET.
    case four_char_code("clic"):
    case four_char_code("dclc"): return true;
    // Initialisation and layout do the bar's own part and then still go on to WIDGET at the end.
    case four_char_code("init"): apply_body_size(); break;
    case four_char_code("layo"): layout(); break;
    case four_char_code("msdn"):
        // The first step happens at once with the press; the restarted timer only holds back the
        // repeats that follow while the button stays down.
        repeat_timer.restart();
        apply_press(point);
        return true;
    case four_char_code("msen"):
    case four_char_code("msmv"): update_hover(point); return true;
    case four_char_code("msex"):
        hover_part = NO_PART;
        invalidate();
        return true;
    case four_char_code("mssd"):
        // A held thumb follows the pointer on every such message, whereas buttons and track step
        // again only when the timer reports that its period has run out.
        if (pressed_part == THUMB || repeat_timer.poll(/*restart_when_counting=*/false) > 0) {
            apply_press(point);
            return true;
        }
        break;
    case four_char_code("msuo"):
    case four_char_code("msup"): release(point); return true;
    case four_char_code("whlm"): {
        // Bit 0 of the modifiers selects page instead of unit. A positive delta lowers the value:
        // at value 50 with unit 5, delta 1 gives 45 and delta -1 gives 55. The product is formed
        // in 64 bits so that large steps cannot overflow before the clamp.
        const int32_t step = (event.get(MODIFIERS).as_long() & 1) ? page : unit;
        set_value(int32_t(std::clamp<int64_t>(int64_t(value) - int64_t(step) * event.get(DELTA).as_long(), INT32_MIN, INT32_MAX)), false);
        return true;
    }
    }
    return WIDGET::handle_message(id, event);
}

// [SECTION] Value

int16_t SCROLL_BAR_BASE::compute_thumb_offset(int32_t for_value) const
{
    // Without a range there is nothing to divide by, and the thumb rests at the track's start.
    // Otherwise the value is scaled to the room left beside the thumb: track 100, thumb 20,
    // maximum 200 and value 50 give 80 * 50 / 200 = 20.
    if (maximum <= 0)
        return 0;
    // In 64 bits: a maximum of 250,000 or more times a track of a few
    // hundred pixels passes 2^31 long before the division.
    return int16_t(int64_t(track_length - thumb_length) * for_value / maximum);
}

void SCROLL_BAR_BASE::set_value(int32_t new_value, bool silent)
{
    if (new_value < 0)
        new_value = 0;
    else if (new_value > maximum)
        new_value = maximum;
    // An unchanged value sends nothing and repaints nothing, so holding a button at the end of the
    // range does not flood the parent with events.
    if (new_value == value)
        return;
    value = new_value;
    thumb_offset = compute_thumb_offset(value);
    place_thumb();
    invalidate();
    // Silent changes leave only here, after the thumb has been moved and a repaint requested. A
    // bar whose event was set to null takes the same way out.
    if (silent || !changed_event)
        return;
    changed_event->set(four_char_code("id  "), TYPED_VALUE(get_id()));
    changed_event->set(VALUE, TYPED_VALUE(value));
    // A copy is sent because a handler may set 'chev' on this bar, which deletes the stored event
    // while the send is still running.
    EVENT event(*changed_event);
    send_event_to_target(event);
}

// Serves both the first press and its repeats. The pressed part is taken from hover_part, not from
// the point, so stepping stops when the pointer leaves the button. A pressed thumb is kept until
// release, wherever the pointer goes.
void SCROLL_BAR_BASE::apply_press(COORDINATE point)
{
    if (pressed_part != THUMB && hover_part != pressed_part) {
        pressed_part = hover_part;
        if (pressed_part == THUMB)
            grab_offset = offset_along_track(point);
        invalidate();
    }
    switch (pressed_part) {
    // The sums are made in 64 bits and only limited to the 32-bit range here; set_value then
    // brings them into 0 .. maximum.
    case MORE: set_value(int32_t(std::min<int64_t>(int64_t(value) + unit, INT32_MAX)), false); break;
    case TRACK_AFTER: set_value(int32_t(std::min<int64_t>(int64_t(value) + page, INT32_MAX)), false); break;
    case TRACK_BEFORE: set_value(int32_t(std::max<int64_t>(int64_t(value) - page, INT32_MIN)), false); break;
    case LESS: set_value(int32_t(std::max<int64_t>(int64_t(value) - unit, INT32_MIN)), false); break;
    case THUMB: {
        // A thumb that fills the track has nowhere to go: the value stays.
        const int32_t room = track_length - thumb_length;
        if (room <= 0)
            break;
        // The reverse of compute_thumb_offset: with 80 pixels of room and maximum 200, a thumb
        // offset of 20 becomes 20 * 200 / 80 = 50. A pointer beyond the track gives values outside
        // the range, which set_value limits.
        const int64_t wanted = int64_t(thumb_offset_from_point(point, grab_offset)) * maximum / room;
        set_value(int32_t(std::clamp<int64_t>(wanted, INT32_MIN, INT32_MAX)), false);
        break;
    }
    }
    // The step may have moved the thumb under a resting pointer, so the hover part is tested
    // again. Paging in the track thus ends when the thumb arrives, and the next repeat grabs the
    // thumb.
    const int32_t now = hit_test_part(point);
    if (now != hover_part) {
        hover_part = now;
        request_pointer_update();
        invalidate();
    }
}

void SCROLL_BAR_BASE::release(COORDINATE point)
{
    if (pressed_part == NO_PART)
        return;
    // Cleared before the repaint so that the part loses its pressed look even if the pointer has
    // not left it.
    pressed_part = NO_PART;
    invalidate();
    const int32_t now = hit_test_part(point);
    if (now != hover_part) {
        hover_part = now;
        request_pointer_update();
        invalidate();
    }
}

void SCROLL_BAR_BASE::update_hover(COORDINATE point)
{
    const int32_t now = hit_test_part(point);
    if (now != hover_part) {
        hover_part = now;
        request_pointer_update();
        invalidate();
    }
}

// Lets the body picture impose its fixed size on the bar's own rectangle. SCROLLING_BOX later
// takes the bar's thickness from that rectangle.
void SCROLL_BAR_BASE::apply_body_size()
{
    if (APPEARANCE* body = get_body_part()) {
        RECTANGLE area = rectangle();
        body->apply_fixed_size(ENABLED, area);
        set_rectangle(area);
    }
}

// The first match in PART order wins, which matters because neighbouring parts overlap. The thumb
// wins its first pixel from the track before it, but the track after it wins the thumb's last
// pixel.
int32_t SCROLL_BAR_BASE::hit_test_part(COORDINATE point) const
{
    for (int32_t part = 0; part < PARTS; ++part) {
        const RECTANGLE& area = part_rectangles[part];
        if (point.x >= area.left && point.x <= area.left + area.width - 1 && point.y >= area.top
            && point.y <= area.top + area.height - 1)
            return part;
    }
    return NO_PART;
}

int16_t SCROLL_BAR_BASE::get_body_width()
{
    APPEARANCE* body = get_body_part();
    return body ? body->get_width(ENABLED) : int16_t(0);
}

uint32_t SCROLL_BAR_BASE::get_part_state(int32_t part) const
{
    if (!is_enabled())
        return 0;
    // Pressed is tested before hover because a held part is usually both.
    if (part == pressed_part)
        return 0xC4;
    if (part == hover_part)
        return 0x84;
    return 0x04;
}

// [SECTION] Layout

void SCROLL_BAR_BASE::measure_parts(APPEARANCE* less, APPEARANCE* more, APPEARANCE* thumb, int16_t& less_length,
    int16_t& less_overlap, int16_t& more_length, int16_t& more_overlap, int16_t& thumb_natural)
{
    int16_t borders[6] = {};
    // A part without a picture keeps length and overlap 0, so the track simply runs on to the
    // bar's end on that side.
    less_length = less_overlap = more_length = more_overlap = thumb_natural = 0;
    if (less) {
        less->get_borders(ENABLED, borders);
        less_length = vertical ? less->get_height(ENABLED) : less->get_width(ENABLED);
        // The overlap is the border on the side facing the track: entry 3 or 2 for the less
        // button, entry 1 or 0 for the more button. The track reaches under these borders.
        less_overlap = vertical ? borders[3] : borders[2];
    }
    if (more) {
        more->get_borders(ENABLED, borders);
        more_length = vertical ? more->get_height(ENABLED) : more->get_width(ENABLED);
        more_overlap = vertical ? borders[1] : borders[0];
    }
    thumb_ends = 0;
    if (thumb) {
        thumb->get_borders(ENABLED, borders);
        thumb_ends = int16_t(vertical ? borders[1] + borders[3] : borders[0] + borders[2]);
        thumb_natural = vertical ? thumb->get_height(ENABLED) : thumb->get_width(ENABLED);
    }
    // A bar of 200 with two buttons of 16 and overlaps of 2 has a track of 200 - 16 - 16 + 2 + 2 =
    // 172.
    track_length = int16_t(length_of(rectangle()) - less_length - more_length + less_overlap + more_overlap);
}

void SCROLL_BAR_BASE::layout()
{
    APPEARANCE* less = get_less_part();
    APPEARANCE* more = get_more_part();
    APPEARANCE* thumb = get_thumb_part();
    int16_t less_length = 0;
    int16_t less_overlap = 0;
    int16_t more_length = 0;
    int16_t more_overlap = 0;
    int16_t thumb_natural = 0;
    measure_parts(less, more, thumb, less_length, less_overlap, more_length, more_overlap, thumb_natural);
    // Buttons longer than the bar together would leave a negative track.
    if (track_length < 0)
        track_length = 0;
    int32_t length = thumb_natural;
    // The thumb takes the share of the track that page has in maximum + page: track 172, page 10
    // and maximum 90 give 17. If that sum is 0, the natural length stays and the division is
    // skipped.
    if (int64_t(maximum) + page != 0)
        length = int32_t(int64_t(track_length) * page / (int64_t(maximum) + page));
    // The picture's natural length is the lower limit, so a computed 17 becomes 24 for a thumb
    // picture 24 long.
    thumb_length = int16_t(std::clamp<int32_t>(std::max<int32_t>(length, thumb_natural), 0, 32767));
    layout_parts(thumb, less_length, less_overlap, more_length, more_overlap);
    // Has to follow layout_parts, which may still change thumb_length to suit the thumb picture.
    thumb_offset = compute_thumb_offset(value);
    place_thumb();
}

// Sets the fixed ends of all parts; the track pieces are provisional until place_thumb cuts them
// at the thumb.
void SCROLL_BAR_BASE::layout_parts(APPEARANCE* thumb, int16_t less_length, int16_t less_overlap, int16_t more_length,
    int16_t more_overlap)
{
    const RECTANGLE bar = rectangle();
    RECTANGLE& less = part_rectangles[LESS];
    RECTANGLE& more = part_rectangles[MORE];
    RECTANGLE& before = part_rectangles[TRACK_BEFORE];
    RECTANGLE& after = part_rectangles[TRACK_AFTER];
    RECTANGLE& knob = part_rectangles[THUMB];
    less = bar;
    more = bar;
    before = bar;
    after = bar;
    if (vertical) {
        less.height = less_length;
        more.top = int16_t(bar.top + bar.height - more_length);
        more.height = more_length;
        track_start = int16_t(less.top + less_length - less_overlap);
        before.top = track_start;
        const int16_t after_end = int16_t(more.top + more_overlap);
        after.top = track_start;
        // The end is inclusive, hence the + 1. From 14 to 186 the height is 173, and place_thumb
        // gets 186 back as top + height - 1.
        after.height = int16_t(after_end - after.top + 1);
        knob = RECTANGLE(bar.left, track_start, bar.width, thumb_length);
    } else {
        less.width = less_length;
        more.left = int16_t(bar.left + bar.width - more_length);
        more.width = more_length;
        track_start = int16_t(less.left + less_length - less_overlap);
        before.left = track_start;
        const int16_t after_end = int16_t(more.left + more_overlap);
        after.left = track_start;
        after.width = int16_t(after_end - after.left + 1);
        knob = RECTANGLE(track_start, bar.top, thumb_length, bar.height);
    }
    // The picture may shrink or fix the thumb's rectangle. The thumb is then centred across the
    // bar, and its real length is read back for the offset and drag calculations.
    if (thumb)
        thumb->get_content_rectangle(ENABLED, knob, /*inward=*/true, /*apply_fixed=*/true);
    if (vertical) {
        knob.left = int16_t(bar.left + bar.width / 2 - knob.width / 2);
        thumb_length = knob.height;
    } else {
        knob.top = int16_t(bar.top + bar.height / 2 - knob.height / 2);
        thumb_length = knob.width;
    }
}

// Moves the thumb to thumb_offset and divides the track around it. With a track from 14 to 186,
// offset 20 and thumb length 24, the thumb covers 34 to 57, the piece before it 14 to 34 and the
// piece after it 57 to 186.
void SCROLL_BAR_BASE::place_thumb()
{
    RECTANGLE& knob = part_rectangles[THUMB];
    RECTANGLE& before = part_rectangles[TRACK_BEFORE];
    RECTANGLE& after = part_rectangles[TRACK_AFTER];
    if (vertical) {
        // The far end must be read before the top changes, since it is stored only as top plus
        // height.
        const int16_t after_end = int16_t(after.top + after.height - 1);
        knob.top = int16_t(track_start + thumb_offset);
        before.height = int16_t(knob.top - before.top + 1);
        after.top = int16_t(knob.top + knob.height - 1);
        after.height = int16_t(std::max(0, after_end - after.top + 1));
    } else {
        const int16_t after_end = int16_t(after.left + after.width - 1);
        knob.left = int16_t(track_start + thumb_offset);
        before.width = int16_t(knob.left - before.left + 1);
        after.left = int16_t(knob.left + knob.width - 1);
        after.width = int16_t(std::max(0, after_end - after.left + 1));
    }
}

int16_t SCROLL_BAR_BASE::offset_along_track(COORDINATE point)
{
    return int16_t(vertical ? point.y - part_rectangles[THUMB].top : point.x - part_rectangles[THUMB].left);
}

// Subtracting the grab offset keeps the grabbed pixel under the pointer. With the track starting
// at 14 and a thumb at 34 pressed at 40, the grab is 6; moving to 50 gives offset 50 - 14 - 6 =
// 30.
int32_t SCROLL_BAR_BASE::thumb_offset_from_point(COORDINATE point, int16_t grab)
{
    return (vertical ? point.y : point.x) - track_start - grab;
}

// The part rectangles use the same coordinates as the bar and must move with it, or hit tests and
// drawing would stay behind. The thumb offset counts from track_start and needs no change.
void SCROLL_BAR_BASE::move_by(COORDINATE delta)
{
    WIDGET::move_by(delta);
    for (RECTANGLE& area : part_rectangles) {
        area.left = int16_t(area.left + delta.x);
        area.top = int16_t(area.top + delta.y);
    }
    track_start = int16_t(track_start + (vertical ? delta.y : delta.x));
}

void SCROLL_BAR_BASE::draw_content(IMAGE_BASE& image)
{
    const RECTANGLE& before = part_rectangles[TRACK_BEFORE];
    const RECTANGLE& after = part_rectangles[TRACK_AFTER];
    // The body is drawn once over the whole track, not per piece. Buttons follow because their
    // borders lie over the track's ends, and the thumb comes last.
    RECTANGLE track = before;
    if (vertical)
        track.height = int16_t(std::max(before.top + before.height, after.top + after.height) - before.top);
    else
        track.width = int16_t(std::max(before.left + before.width, after.left + after.width) - before.left);
    if (APPEARANCE* body = get_body_part())
        body->draw(image, track, is_enabled() ? 0x04 : 0);
    if (APPEARANCE* more = get_more_part())
        more->draw(image, part_rectangles[MORE], get_part_state(MORE));
    if (APPEARANCE* less = get_less_part())
        less->draw(image, part_rectangles[LESS], get_part_state(LESS));
    if (thumb_length > 0)
        if (APPEARANCE* thumb = get_thumb_part())
            thumb->draw(image, part_rectangles[THUMB], get_part_state(THUMB));
}

// [SECTION] Properties

bool SCROLL_BAR_BASE::get_property(PROPERTY_CODE code, TYPED_VALUE& out) const
{
    switch (code) {
    case VALUE:
    case STATE: out = TYPED_VALUE(value); return true;
    case UNIT: out = TYPED_VALUE(unit); return true;
    case PAGE: out = TYPED_VALUE(page); return true;
    case MAXIMUM: out = TYPED_VALUE(maximum); return true;
    // Without an event the answer is still true, but the output is left untouched.
    case CHANGED_EVENT:
        if (changed_event)
            out = TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(*changed_event));
        return true;
    case CURSOR:
        // Only the thumb has its own cursor number, with another one while it is dragged;
        // elsewhere WIDGET answers.
        if (hover_part == THUMB) {
            out = TYPED_VALUE(int32_t(pressed_part == THUMB ? 4 : 3));
            return true;
        }
        break;
    }
    return WIDGET::get_property(code, out);
}

bool SCROLL_BAR_BASE::set_property(PROPERTY_CODE code, const TYPED_VALUE& new_value)
{
    switch (code) {
    case VALUE:
    case STATE: set_value(new_value.as_long(), /*silent=*/false); return true;
    case SILENT_VALUE: set_value(new_value.as_long(), true); return true;
    case UNIT:
        // Negative units and pages become 0. The unit has no influence on the geometry, so unlike
        // page it asks for no layout.
        if (new_value.as_long() != unit)
            unit = std::max(new_value.as_long(), int32_t(0));
        return true;
    case PAGE:
        if (new_value.as_long() != page) {
            page = std::max(new_value.as_long(), int32_t(0));
            request_layout();
        }
        return true;
    case MAXIMUM:
        if (new_value.as_long() != maximum) {
            maximum = new_value.as_long();
            // The value is lowered directly, without a changed event. An owner that lowers the
            // maximum has to read the value back, as SCROLLING_BOX does in its layout.
            if (value > maximum)
                value = maximum;
            request_layout();
        }
        return true;
    case CHANGED_EVENT: {
        // A pointer is copied (null turns the events off), a list becomes an event, and anything
        // else is taken as the id of a new one. The replacement is built before the old event is
        // deleted, so the bar can be given its own event.
        EVENT* replacement = nullptr;
        const int32_t type = new_value.type_id();
        if (type == TYPED_VALUE::TYPE_POINTER) {
            if (const EVENT* given = static_cast<const EVENT*>(new_value.as_pointer()))
                replacement = new EVENT(*given);
        } else if (type == TYPED_VALUE::TYPE_PROPERTY_LIST) {
            replacement = new EVENT(new_value.as_property_list(), 0);
        } else {
            replacement = make_changed_event(new_value.as_unsigned_long());
        }
        delete changed_event;
        changed_event = replacement;
        return true;
    }
    // 'evtg' only fills in a missing target, while 'evtf' replaces any target. Both are passed on
    // to WIDGET as well.
    case four_char_code("evtg"):
        if (changed_event && !changed_event->has(EVENT::CODE_TARGET))
            changed_event->set(EVENT::CODE_TARGET, new_value);
        return WIDGET::set_property(code, new_value);
    case four_char_code("evtf"):
        if (changed_event)
            changed_event->set(EVENT::CODE_TARGET, new_value);
        return WIDGET::set_property(code, new_value);
    case APPEARANCE_CODE: {
        // One value serves all four pictures. A plain name "a/b" becomes "a/b/less" and so on; a
        // list's 'file' gets the part name without a slash, so it must end in one itself; a list
        // without 'file' goes to every part unchanged.
        bool any_changed = false;
        for (int32_t i = 0; i < 4; ++i) {
            TYPED_VALUE given = new_value;
            if (new_value.type_id() != TYPED_VALUE::TYPE_PROPERTY_LIST) {
                STRING name = new_value.as_string();
                name += "/";
                name += PART_NAMES[i];
                given = TYPED_VALUE(name);
            } else if (const TYPED_VALUE* file = new_value.as_property_list().find(FILE_CODE)) {
                PROPERTY_VALUE_LIST copy(new_value.as_property_list());
                STRING name = file->as_string();
                name += PART_NAMES[i];
                copy.set(FILE_CODE, TYPED_VALUE(name));
                given = TYPED_VALUE(copy);
            }
            bool changed = false;
            part_links[i].set_property(code, given, changed);
            any_changed = any_changed || changed;
        }
        if (any_changed)
            invalidate();
        return true;
    }
    }
    return WIDGET::set_property(code, new_value);
}

// [SECTION] The four classes

SCROLL_BAR_VERTICAL::SCROLL_BAR_VERTICAL() : SCROLL_BAR_BASE(true) { }
SCROLL_BAR_VERTICAL::~SCROLL_BAR_VERTICAL() = default;
SCROLL_BAR_HORIZONTAL::SCROLL_BAR_HORIZONTAL() : SCROLL_BAR_BASE(false) { }
SCROLL_BAR_HORIZONTAL::~SCROLL_BAR_HORIZONTAL() = default;
SCROLL_BAR_VERTICAL_BLUE::~SCROLL_BAR_VERTICAL_BLUE() = default;
SCROLL_BAR_HORIZONTAL_BLUE::~SCROLL_BAR_HORIZONTAL_BLUE() = default;

// The static set belongs to this override, so each concrete class has its own pictures, shared by
// its instances.
APPEARANCE* SCROLL_BAR_VERTICAL::default_part(int32_t index) const
{
    static APPEARANCE* set[4] = {};
    return make_default_part(set, "scrollbar/vertical", index);
}

APPEARANCE* SCROLL_BAR_HORIZONTAL::default_part(int32_t index) const
{
    static APPEARANCE* set[4] = {};
    return make_default_part(set, "scrollbar/horizontal", index);
}

APPEARANCE* SCROLL_BAR_VERTICAL_BLUE::default_part(int32_t index) const
{
    static APPEARANCE* set[4] = {};
    return make_default_part(set, "scrollbar/vertical/blue", index);
}

APPEARANCE* SCROLL_BAR_HORIZONTAL_BLUE::default_part(int32_t index) const
{
    static APPEARANCE* set[4] = {};
    return make_default_part(set, "scrollbar/horizontal/blue", index);
}

// 'widg' is the same code that SCROLLING_BOX passes to find_class_info when a bar class is chosen
// by property.
const PERSISTENT_CLASS_INFO& SCROLL_BAR_VERTICAL::class_info()
{
    return CLASS_INFO_TEMPLATE<SCROLL_BAR_VERTICAL>::instance(four_char_code("sbar"), four_char_code("widg"), "SCROLL_BAR_VERTICAL");
}

const PERSISTENT_CLASS_INFO& SCROLL_BAR_HORIZONTAL::class_info()
{
    return CLASS_INFO_TEMPLATE<SCROLL_BAR_HORIZONTAL>::instance(four_char_code("hbar"), four_char_code("widg"), "SCROLL_BAR_HORIZONTAL");
}

const PERSISTENT_CLASS_INFO& SCROLL_BAR_VERTICAL_BLUE::class_info()
{
    return CLASS_INFO_TEMPLATE<SCROLL_BAR_VERTICAL_BLUE>::instance(four_char_code("sbra"), four_char_code("widg"), "SCROLL_BAR_VERTICAL_BLUE");
}

const PERSISTENT_CLASS_INFO& SCROLL_BAR_HORIZONTAL_BLUE::class_info()
{
    return CLASS_INFO_TEMPLATE<SCROLL_BAR_HORIZONTAL_BLUE>::instance(four_char_code("hbra"), four_char_code("widg"), "SCROLL_BAR_HORIZONTAL_BLUE");
}
