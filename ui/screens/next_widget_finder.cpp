/*
 * Picks the widget after a start from those a container's walk hands to visit() one by one;
 * passed_start is never reset, so each walk needs a new finder.
 */
#include "ui/screens/next_widget_finder.h"

#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "ui/widgets/widget.h"

NEXT_WIDGET_FINDER::NEXT_WIDGET_FINDER(WIDGET* start, uint32_t required, uint32_t excluded)
    : start(start), required(required), excluded(excluded)
{
}

NEXT_WIDGET_FINDER::~NEXT_WIDGET_FINDER() = default;

bool NEXT_WIDGET_FINDER::qualifies(const WIDGET& widget) const
{
    return widget.has_flags(required) && (widget.get_flags() & excluded) == 0;
}

bool NEXT_WIDGET_FINDER::visit(WIDGET* widget)
{
    if (!widget)
        return false;
    if (!qualifies(*widget)) {
        // A start that no longer qualifies (hidden, disabled) is still
        // where the walk moves on from.
        if (widget == start)
            passed_start = true;
        return false;
    }
    if (passed_start || !start) {
        set_result(widget);
        return true;
    }
    // Walking A, B, C from B keeps A here; C then replaces it, or A stays the result if C does not
    // qualify. A start met first is kept itself.
    if (wraps && !get_result())
        set_result(widget);
    // Set only after the test above, or the start would be taken as its own successor.
    if (widget == start)
        passed_start = true;
    return false;
}

// [SECTION] NAVIGATION_FINDER

static constexpr uint32_t NAVIGATION_REQUIRED = WIDGET::VISIBLE | WIDGET::ENABLED | WIDGET::NAVIGABLE;

NAVIGATION_FINDER::NAVIGATION_FINDER(WIDGET* start, int32_t direction)
    : NEXT_WIDGET_FINDER(start, NAVIGATION_REQUIRED, WIDGET::NOT_INITIALISED), direction(direction)
{
    // Without the fallback the result stays null past the last match, which SCREEN::navigate takes
    // as nothing further that way.
    stop_at_the_end();
}

NAVIGATION_FINDER::~NAVIGATION_FINDER() = default;

bool NAVIGATION_FINDER::qualifies(const WIDGET& widget) const
{
    return NEXT_WIDGET_FINDER::qualifies(widget)
        && !widget.get_property_value(four_char_code("nvDI")).as_bool();
}
