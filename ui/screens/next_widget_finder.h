#pragma once
#include "ui/widgets/widget_iterator.h"

#include <cstdint>

// NEXT_WIDGET_FINDER: finds the widget after `start` in a container's walk
// that has every `required` flag and none of the `excluded` ones. The first
// match is kept as a fallback, so that a walk that passes `start` without
// a later match wraps round to it. Without a start the first match wins.
// Tab walks forward, Shift+Tab backward.
class NEXT_WIDGET_FINDER : public WIDGET_ITERATOR {
public:
    // Visible, enabled and focusable.
    static constexpr uint32_t FOCUS_REQUIRED = 0x8006;
    // Not yet initialised.
    static constexpr uint32_t FOCUS_EXCLUDED = 0x0001;

    NEXT_WIDGET_FINDER(WIDGET* start, uint32_t required, uint32_t excluded);
    ~NEXT_WIDGET_FINDER() override;

    bool visit(WIDGET* widget) override;
    bool found_any() const { return get_result() != nullptr; }

protected:
    virtual bool qualifies(const WIDGET& widget) const;
    // A walk that finds nothing after its start answers nothing.
    void stop_at_the_end() { wraps = false; }

private:
    WIDGET* start = nullptr;
    bool passed_start = false;
    bool wraps = true;
    uint32_t required = 0;
    uint32_t excluded = 0;
};

// NAVIGATION_FINDER: the widget the navigation moves on to in a direction
// (1 up, 2 down, 3 left, 4 right): the next visible, enabled, initialised
// widget that can be navigated to and is not 'nvDI', in the order of the
// walk the direction chooses (forward for 2 and 4). It does not wrap: past
// the last widget there is nothing. Containers that walk their parts
// (tables) read the direction.
class NAVIGATION_FINDER : public NEXT_WIDGET_FINDER {
public:
    NAVIGATION_FINDER(WIDGET* start, int32_t direction);
    ~NAVIGATION_FINDER() override;

    int32_t get_direction() const override { return direction; }

protected:
    bool qualifies(const WIDGET& widget) const override;

private:
    int32_t direction = 0;
};
