/*
 * Moves a line of text leftwards through a frame, driven by tick messages. update_subscription
 * decides whether ticks arrive, advance turns elapsed time into scroll_offset, and draw_label
 * places the text by that offset under a narrowed clip. A new text goes through set_text, which
 * clears measured, so that the next tick measures it and puts it at the right edge. Showing,
 * initialising and a new text all lead to update_subscription, since its answer depends on them.
 */
#include "ui/controls/ticker.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/flag_names.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "ui/skin/appearance.h"

static constexpr PROPERTY_CODE TEXT = four_char_code("text");
static constexpr PROPERTY_CODE VALUE = four_char_code("valu");
static constexpr PROPERTY_CODE CLICKS_DISABLED = four_char_code("DTCE");
static constexpr PROPERTY_CODE SPEED = four_char_code("sped");
static constexpr uint32_t TICK = four_char_code("TICK");

static APPEARANCE* frame_picture()
{
    static APPEARANCE* const frame
        = new APPEARANCE(STRING("ticker/frame"), /*use_over=*/false, /*fixed_width=*/false, /*fixed_height=*/true);
    return frame;
}

TICKER::TICKER()
{
    set_flags(CLICKABLE, true);
    label.get_font().set_colour(COLOUR::from_named_colour(SYMBOL("green3")));
    label.set_alignment(ALIGNMENT_FLAGS::LEFT | ALIGNMENT_FLAGS::CENTRE_Y);
    appearance_link.set_default(0, frame_picture());
}

TICKER::~TICKER() = default;

const PERSISTENT_CLASS_INFO& TICKER::class_info()
{
    return CLASS_INFO_TEMPLATE<TICKER>::instance(four_char_code("tick"), four_char_code("widg"), "TICKER");
}

bool TICKER::handle_message(uint32_t id, EVENT& event)
{
    switch (id) {
    case four_char_code("clic"): return on_click(event);
    case four_char_code("dclc"): return on_double_click(event);
    case TICK: advance(); return true;
    // Hiding unsubscribes directly, without asking is_visible(); showing goes through the full
    // test, as a shown ticker may still be empty or disabled.
    case four_char_code("hidn"):
    case four_char_code("hidp"): unsubscribe(TICK); break;
    case four_char_code("shwn"):
    case four_char_code("shwp"): update_subscription(); break;
    case four_char_code("init"): {
        if (APPEARANCE* frame = get_appearance())
            frame->set_caching(true);
        // The base goes first, because update_subscription asks is_initialised().
        const bool answer = LABELLED_BUTTON::handle_message(id, event);
        update_subscription();
        return answer;
    }
    }
    return LABELLED_BUTTON::handle_message(id, event);
}

void TICKER::set_layout_rectangle(const RECTANGLE& new_rectangle)
{
    if (new_rectangle.width != rectangle().width || new_rectangle.height != rectangle().height)
        if (APPEARANCE* frame = get_appearance()) {
            frame->set_caching(false);
            frame->set_caching(true);
        }
    LABELLED_BUTTON::set_layout_rectangle(new_rectangle);
}

bool TICKER::on_click(EVENT& event)
{
    if (clicks_disabled || !ticker_click_link.get_event())
        return false;
    send_configured_event(ticker_click_link, event);
    return true;
}

bool TICKER::on_double_click(EVENT& event)
{
    // Without an event of its own a double click counts as a click, and on_click then repeats the
    // test for disabled clicks.
    if (clicks_disabled || !ticker_double_click_link.get_event())
        return on_click(event);
    send_configured_event(ticker_double_click_link, event);
    return true;
}

void TICKER::draw_label(IMAGE_BASE& image)
{
    const RECTANGLE saved = image.get_clip_rectangle();
    RECTANGLE area;
    get_label_rectangle(area);
    // The moving text is cut at the inside of the frame, never drawn over
    // its border; it is placed in the whole frame whatever the clip.
    RECTANGLE clip = area;
    image.clip_rectangle(clip);
    image.set_clip_rectangle(clip);
    // With the label area at 10, an offset of 200 starts the text at 210 and one of -50 at -40.
    area.left = RECTANGLE::narrow(int32_t(area.left) + scroll_offset);
    label.draw(image, area, is_enabled());
    image.set_clip_rectangle(saved);
}

// [SECTION] Text, ticks and scrolling

void TICKER::set_text(const STRING& text)
{
    if (text == label.get_text())
        return;
    // Calls the base's set_property: this class's own would come back to set_text, whose label
    // text has not changed yet, without end.
    LABELLED_BUTTON::set_property(TEXT, TYPED_VALUE(text));
    scroll_offset = 0;
    text_width = 0;
    measured = false;
    update_subscription();
}

void TICKER::update_subscription()
{
    const bool wanted = !label.get_text().is_empty() && is_initialised() && is_visible() && is_enabled();
    // HAS_SUBSCRIPTIONS serves as the record of the present state, so repeated calls neither
    // subscribe twice nor unsubscribe twice.
    if (wanted == has_flags(HAS_SUBSCRIPTIONS))
        return;
    if (wanted)
        subscribe(TICK);
    else
        unsubscribe(TICK);
}

void TICKER::advance()
{
    // A text whose font is missing measures 0 wide: it still scrolls.
    if (!measured) {
        measured = true;
        text_width = label.measure_text_width();
        scroll_offset = rectangle().width;
        step_timer.restart();
        return;
    }
    // Late ticks don't slow the text: at 20 ms a period, 65 ms hold 3 whole periods and move it 3
    // pixels.
    const int32_t steps = step_timer.poll(/*restart_when_counting=*/true);
    if (steps == 0)
        return;
    scroll_offset -= steps;
    // In a 200 wide ticker a text of 120 runs from 200 down to -120; the step below that starts it
    // at 200 again.
    if (scroll_offset < -text_width)
        scroll_offset = rectangle().width;
    invalidate();
}

// [SECTION] Properties

bool TICKER::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (ticker_click_link.get_property(code, value) || ticker_double_click_link.get_property(code, value))
        return true;
    switch (code) {
    case CLICKS_DISABLED: value = TYPED_VALUE(clicks_disabled); return true;
    case SPEED: value = TYPED_VALUE(step_timer.get_period()); return true;
    }
    return LABELLED_BUTTON::get_property(code, value);
}

bool TICKER::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    // Both calls are made before the test, so a value that both links accept reaches both; joined
    // by || the second would be skipped.
    const bool click = ticker_click_link.set_property(code, value);
    const bool double_click = ticker_double_click_link.set_property(code, value);
    if (click || double_click)
        return true;
    switch (code) {
    case TEXT:
    case VALUE: set_text(value.as_string()); return true;
    case CLICKS_DISABLED: clicks_disabled = value.as_bool(); return true;
    case SPEED:
        if (value.as_unsigned_long() != step_timer.get_period())
            step_timer.set_period(value.as_unsigned_long());
        return true;
    }
    return LABELLED_BUTTON::set_property(code, value);
}
