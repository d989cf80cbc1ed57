/*
 * Opens and closes a panel after a delay, driven by messages. Mouse entry and exit start the timer
 * and subscribe the widget to SLIDE_TICK; the tick that finds the timer expired ends the
 * subscription and calls open or close. These start a slide whose end event comes back through
 * handle_message to slid_in or slid_out, or call that last step directly when transitions cannot
 * run. The widget's current size, compared with hidden_size, tells whether the panel is collapsed.
 */
#include "ui/attachments/slide_out_attachment.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "ui/screens/screen.h"
#include "ui/widgets/widget.h"
#include "ui/widgets/widget_transition.h"

static constexpr PROPERTY_CODE MODE = four_char_code("mode");
static constexpr PROPERTY_CODE HIDDEN_SIZE = four_char_code("hids");
static constexpr PROPERTY_CODE REQUEST_LAYOUT = four_char_code("rlay");
// SLID_IN ends an opening and SLID_OUT ends a closing: the names follow the transition, not the
// panel's state.
static constexpr uint32_t SLID_IN = four_char_code("sinf");
static constexpr uint32_t SLID_OUT = four_char_code("souf");

static constexpr uint32_t LEFT = 1;
static constexpr uint32_t TOP = 4;
static constexpr uint32_t BOTTOM = 8;

SLIDE_OUT_ATTACHMENT::SLIDE_OUT_ATTACHMENT() : timer(0, 1000) { }

SLIDE_OUT_ATTACHMENT::~SLIDE_OUT_ATTACHMENT() = default;

const PERSISTENT_CLASS_INFO& SLIDE_OUT_ATTACHMENT::class_info()
{
    return CLASS_INFO_TEMPLATE<SLIDE_OUT_ATTACHMENT>::instance(four_char_code("soat"), four_char_code("atch"),
        "SLIDE_OUT_ATTACHMENT");
}

void SLIDE_OUT_ATTACHMENT::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "mode", MODE },
        { "hidden_size", HIDDEN_SIZE },
        { "request_layout", REQUEST_LAYOUT },
    };
    register_property_words(words);
}

int32_t SLIDE_OUT_ATTACHMENT::size_of(const WIDGET* widget) const
{
    return is_vertical() ? widget->rectangle().height : widget->rectangle().width;
}

bool SLIDE_OUT_ATTACHMENT::handle_message(uint32_t id, EVENT& event)
{
    WIDGET* widget = dynamic_cast<WIDGET*>(event.get_current_handler());
    if (!is_enabled() || !widget)
        return ATTACHMENT::handle_message(id, event);
    switch (id) {
    case four_char_code("init"): widget->set_flags(WIDGET::CLICKABLE, true); return false;
    case four_char_code("msen"):
        // Entry starts the wait only for a collapsed panel whose open size is known; otherwise
        // there is nothing to open.
        if (shown_size != SIZE_UNKNOWN && is_at_hidden_size(widget)) {
            widget->subscribe(SLIDE_TICK);
            timer.restart();
        }
        return false;
    case four_char_code("msex"):
        widget->subscribe(SLIDE_TICK);
        timer.restart();
        return false;
    case SLIDE_TICK:
        // A modal layer cancels the wait instead of pausing it. Once the layer is gone, nothing
        // happens until the mouse enters or leaves again.
        if (get_modal_layer_count() > 0) {
            widget->unsubscribe(SLIDE_TICK);
        } else if (timer.has_expired()) {
            widget->unsubscribe(SLIDE_TICK);
            // The size at expiry decides the direction, not the message that started the wait.
            if (is_at_hidden_size(widget))
                open(widget);
            else
                close(widget);
        }
        return true;
    case SLID_OUT: slid_out(widget); return true;
    case SLID_IN: slid_in(widget); return true;
    }
    return ATTACHMENT::handle_message(id, event);
}

// The side the mode names stays where it is.
void SLIDE_OUT_ATTACHMENT::resize(WIDGET* widget, int32_t size)
{
    RECTANGLE bounds = widget->rectangle();
    // Positive when growing. The top and left cases leave the origin alone; the other two move it
    // back by this amount. A bottom panel at top 500 and height 8, resized to 100, has a change of
    // 92 and moves to top 408, so its last row stays at 507.
    const int32_t change = size - (is_vertical() ? bounds.height : bounds.width);
    if (mode & TOP) {
        bounds.height = int16_t(size);
    } else if (mode & BOTTOM) {
        bounds.height = int16_t(size);
        bounds.top = int16_t(bounds.top - change);
    } else if (!(mode & LEFT)) {
        // Right is the case left over when no other bit is set, so a mode of 0 also counts as
        // right. The default of 3 has the left bit and keeps the left side.
        bounds.width = int16_t(size);
        bounds.left = int16_t(bounds.left - change);
    } else {
        bounds.width = int16_t(size);
    }
    widget->set_rectangle(bounds);
}

// Gives one unit on one axis, pointing at the side that stays. The bits are tested in the same
// order as in resize, so the slide and the change of size agree when several are set.
static void slide_direction(uint32_t mode, float& x, float& y)
{
    x = 0;
    y = 0;
    if (mode & TOP)
        y = -1;
    else if (mode & BOTTOM)
        y = 1;
    else if (!(mode & LEFT))
        x = 1;
    else
        x = -1;
}

void SLIDE_OUT_ATTACHMENT::open(WIDGET* widget)
{
    // SIZE_UNKNOWN is a marker and must not reach resize as a width or height.
    if (shown_size == SIZE_UNKNOWN || !is_at_hidden_size(widget))
        return;
    // The panel takes its full size before the slide starts, so slid_in has only the layout left
    // to request.
    resize(widget, shown_size);
    if (!can_run_transitions()) {
        slid_in(widget);
        return;
    }
    float x = 0;
    float y = 0;
    slide_direction(mode, x, y);
    auto* slide = new WIDGET_TRANSITION_SLIDE(widget, true, x, y);
    slide->set_end_event(SLID_IN);
    widget->set_transition(slide);
}

void SLIDE_OUT_ATTACHMENT::close(WIDGET* widget)
{
    // Learnt once and kept: later closes do not measure again, even if the panel has been resized
    // since.
    if (shown_size == SIZE_UNKNOWN)
        shown_size = uint16_t(size_of(widget));
    if (!can_run_transitions()) {
        slid_out(widget);
        return;
    }
    float x = 0;
    float y = 0;
    slide_direction(mode, x, y);
    auto* slide = new WIDGET_TRANSITION_SLIDE(widget, false, x, y);
    // The panel keeps its open size during the slide; only slid_out shrinks it to the strip.
    // Shrinking here would leave the transition just the strip to work on.
    slide->set_end_event(SLID_OUT);
    widget->set_transition(slide);
}

void SLIDE_OUT_ATTACHMENT::slid_out(WIDGET* widget)
{
    resize(widget, hidden_size);
    if (request_layout)
        widget->request_layout();
}

void SLIDE_OUT_ATTACHMENT::slid_in(WIDGET* widget)
{
    if (request_layout)
        widget->request_layout();
}

bool SLIDE_OUT_ATTACHMENT::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    case MODE: value = TYPED_VALUE(mode); return true;
    case HIDDEN_SIZE: value = TYPED_VALUE(hidden_size); return true;
    case REQUEST_LAYOUT: value = TYPED_VALUE(request_layout); return true;
    }
    return ATTACHMENT::get_property(code, value);
}

bool SLIDE_OUT_ATTACHMENT::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case MODE: mode = value.as_unsigned_long(); return true;
    case HIDDEN_SIZE: hidden_size = uint16_t(value.as_unsigned_long()); return true;
    case REQUEST_LAYOUT: request_layout = value.as_bool(); return true;
    }
    return ATTACHMENT::set_property(code, value);
}
