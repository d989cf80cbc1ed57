/*
 * Plays a widget's appearance or disappearance as a state machine that advances only when it is
 * drawn. The first draw subscribes the widget to ticks, captures its picture and announces the
 * start; later draws turn elapsed time into a fraction for the subclass to render. The base hooks
 * are empty, so slide and fade supply the capture and the frames.
 */
#include "ui/widgets/widget_transition.h"

#include "tqos/properties/four_char_code.h"
#include "tqos/system/image_base.h"
#include "ui/screens/screen.h"
#include "ui/widgets/widget.h"

WIDGET_TRANSITION::WIDGET_TRANSITION(WIDGET* widget)
    : widget(widget), picture(new IMAGE), timer(TIMER::COUNTING, DURATION_MS), start_event(four_char_code("TRAS")),
      tick_kind(four_char_code("TRAN")), end_event(four_char_code("TRAE"))
{
}

WIDGET_TRANSITION::~WIDGET_TRANSITION()
{
    delete picture;
}

void WIDGET_TRANSITION::capture() { }

void WIDGET_TRANSITION::draw_frame(IMAGE_BASE&, double) { }

void WIDGET_TRANSITION::finish(IMAGE_BASE&) { }

void WIDGET_TRANSITION::draw(IMAGE_BASE& target)
{
    switch (state) {
    case NOT_STARTED:
        if (widget)
            widget->subscribe(tick_kind);
        capture();
        state = RUNNING;
        if (widget)
            widget->send_event(start_event, 0);
        // Restarted after the capture and the start event, so the time those take does not shorten
        // the animation.
        timer.restart();
        draw_frame(target, 0.0);
        return;
    case RUNNING: {
        const double fraction = timer.fraction_elapsed();
        if (fraction < 1.0) {
            draw_frame(target, fraction);
            return;
        }
        // The last frame uses exactly 1.0 however late the draw comes, so subclasses never see a
        // larger fraction.
        draw_frame(target, 1.0);
        finish(target);
        state = FINISHED;
        return;
    }
    default: return;
    }
}

bool can_run_transitions()
{
    const SCREEN* screen = get_current_screen();
    return screen && screen->get_client();
}

// [SECTION] Slide

WIDGET_TRANSITION_SLIDE::WIDGET_TRANSITION_SLIDE(WIDGET* widget, bool sliding_in, float offset_x, float offset_y)
    : WIDGET_TRANSITION(widget), sliding_in(sliding_in), offset_x(offset_x), offset_y(offset_y)
{
}

WIDGET_TRANSITION_SLIDE::~WIDGET_TRANSITION_SLIDE() = default;

void WIDGET_TRANSITION_SLIDE::capture()
{
    WIDGET* widget = get_widget();
    if (!widget)
        return;
    widget->render_to_image(get_picture(), /*resize=*/true);
    // Fractions become pixels in place, so this must run only once per transition: -1 on a height
    // of 80 becomes -80, and a second pass would give -6400.
    offset_x *= float(widget->rectangle().width);
    offset_y *= float(widget->rectangle().height);
}

void WIDGET_TRANSITION_SLIDE::draw_frame(IMAGE_BASE& target, double fraction)
{
    const WIDGET* widget = get_widget();
    if (!widget)
        return;
    // The share of the offset applied now. With -80 and fraction 0.25, sliding in draws 60 above
    // the final place, sliding out 20 above.
    const float k = float(sliding_in ? 1.0 - fraction : fraction);
    const int32_t x = widget->rectangle().left + int32_t(offset_x * k);
    const int32_t y = widget->rectangle().top + int32_t(offset_y * k);
    target.draw_image(int16_t(x), int16_t(y), &get_picture(), IMAGE_BASE::BLEND, 255);
}

// [SECTION] Fade

WIDGET_TRANSITION_FADE::WIDGET_TRANSITION_FADE(WIDGET* widget, bool fading_in)
    : WIDGET_TRANSITION(widget), fading_in(fading_in)
{
}

WIDGET_TRANSITION_FADE::~WIDGET_TRANSITION_FADE() = default;

void WIDGET_TRANSITION_FADE::capture()
{
    if (WIDGET* widget = get_widget())
        widget->render_to_image(get_picture(), /*resize=*/true);
}

void WIDGET_TRANSITION_FADE::draw_frame(IMAGE_BASE& target, double fraction)
{
    const WIDGET* widget = get_widget();
    if (!widget)
        return;
    // Opacity runs opposite ways for the two directions; halfway, 127.5 is truncated to 127.
    const double alpha = fading_in ? fraction : 1.0 - fraction;
    target.draw_image(widget->rectangle().left, widget->rectangle().top, &get_picture(), IMAGE_BASE::BLEND,
        uint8_t(int32_t(alpha * 255)));
}
