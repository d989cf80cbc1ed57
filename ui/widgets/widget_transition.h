#pragma once
#include "tqos/system/timer.h"
#include "ui/widgets/forward.h"

#include <cstdint>

class IMAGE;
class IMAGE_BASE;

// WIDGET_TRANSITION: a widget appearing or disappearing. The widget is
// rendered once into a picture of its own, and for 150 ms that picture is
// drawn instead of the widget, sliding or fading. The widget owns its
// transition (WIDGET::set_transition); the screen client counts running
// transitions so that it ticks quickly while they run, and its 'TRAN'
// ticks end a finished one.
class WIDGET_TRANSITION {
public:
    static constexpr uint32_t DURATION_MS = 150;
    static constexpr uint32_t NOT_STARTED = 0;
    static constexpr uint32_t RUNNING = 1;
    static constexpr uint32_t FINISHED = 2;

    explicit WIDGET_TRANSITION(WIDGET* widget);
    virtual ~WIDGET_TRANSITION();
    WIDGET_TRANSITION(const WIDGET_TRANSITION&) = delete;
    WIDGET_TRANSITION& operator=(const WIDGET_TRANSITION&) = delete;

    virtual void capture();
    // fraction: 0 at the start, 1 at the end.
    virtual void draw_frame(IMAGE_BASE& target, double fraction);
    virtual void finish(IMAGE_BASE& target);

    // Called by WIDGET::draw in place of the widget's own drawing: the
    // first call starts the animation, later calls draw the step the timer
    // has reached, and nothing is drawn once it has finished.
    void draw(IMAGE_BASE& target);

    uint32_t get_state() const { return state; }
    uint32_t get_start_event() const { return start_event; }
    uint32_t get_tick_kind() const { return tick_kind; }
    uint32_t get_end_event() const { return end_event; }
    // The event the widget is sent when the animation has ended ('TRAE'
    // unless its owner names another, as the slide-out panel does).
    void set_end_event(uint32_t event) { end_event = event; }
    IMAGE& get_picture() { return *picture; }

protected:
    WIDGET* get_widget() const { return widget; }

private:
    uint32_t state = NOT_STARTED;
    WIDGET* widget = nullptr;
    IMAGE* picture = nullptr;
    TIMER timer;
    uint32_t start_event = 0;
    uint32_t tick_kind = 0;
    uint32_t end_event = 0;
};

// Whether a transition started now would run to its end: only a screen
// client draws the frames and ticks the 'TRAN' that ends it. Without one a
// widget given a transition would draw one frame and then nothing, so
// callers show or hide at once instead.
bool can_run_transitions();

// Slides the widget in from, or out to, an offset given in fractions of
// its width and height: (0, -1) is one height above.
class WIDGET_TRANSITION_SLIDE : public WIDGET_TRANSITION {
public:
    WIDGET_TRANSITION_SLIDE(WIDGET* widget, bool sliding_in, float offset_x, float offset_y);
    ~WIDGET_TRANSITION_SLIDE() override;
    void capture() override;
    void draw_frame(IMAGE_BASE& target, double fraction) override;

private:
    bool sliding_in = false;
    float offset_x = 0;
    float offset_y = 0;
};

class WIDGET_TRANSITION_FADE : public WIDGET_TRANSITION {
public:
    WIDGET_TRANSITION_FADE(WIDGET* widget, bool fading_in);
    ~WIDGET_TRANSITION_FADE() override;
    void capture() override;
    void draw_frame(IMAGE_BASE& target, double fraction) override;

private:
    bool fading_in = false;
};
