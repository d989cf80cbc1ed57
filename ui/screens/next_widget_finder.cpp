#include "ui/screens/next_widget_finder.h"

#include "ui/widgets/widget.h"

NEXT_WIDGET_FINDER::NEXT_WIDGET_FINDER(WIDGET* start, uint32_t required, uint32_t excluded)
    : start(start), required(required), excluded(excluded)
{
}

NEXT_WIDGET_FINDER::~NEXT_WIDGET_FINDER() = default;

bool NEXT_WIDGET_FINDER::visit(WIDGET* widget)
{
    if (!widget)
        return false;
    if (!widget->has_flags(required) || (widget->get_flags() & excluded) != 0) {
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
    if (!get_result())
        set_result(widget);
    if (widget == start)
        passed_start = true;
    return false;
}
