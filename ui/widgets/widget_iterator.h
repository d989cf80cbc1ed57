#pragma once
#include "ui/widgets/forward.h"

#include <cstdint>

// WIDGET_ITERATOR: the visitor of the container searches (find_widget,
// find_visible_widget). visit answers true to stop the walk; a search that
// is not stopped answers whether the iterator holds a result.
class WIDGET_ITERATOR {
public:
    WIDGET_ITERATOR() = default;
    virtual ~WIDGET_ITERATOR();

    virtual bool visit(WIDGET* widget) = 0;
    virtual bool has_result() const { return result != nullptr; }
    virtual void reset() { result = nullptr; }
    virtual void set_result(WIDGET* widget) { result = widget; }
    // The direction of a navigation search (1 up, 2 down, 3 left,
    // 4 right); 0 when the search has none.
    virtual int32_t get_direction() const { return 0; }
    WIDGET* get_result() const { return result; }

private:
    WIDGET* result = nullptr;
};
