#pragma once
#include "ui/widgets/forward.h"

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
    WIDGET* get_result() const { return result; }

private:
    WIDGET* result = nullptr;
};
