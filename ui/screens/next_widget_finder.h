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

private:
    WIDGET* start = nullptr;
    bool passed_start = false;
    uint32_t required = 0;
    uint32_t excluded = 0;
};
