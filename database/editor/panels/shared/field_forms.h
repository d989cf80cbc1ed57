#pragma once
#include <cstdint>

class EVENT;
class TYPED_VALUE;
class WIDGET;

// How a page's own field shows its value and what its widget sends: a
// number typed into an edit box ('text'), a check box ('valu') or a
// pop-up's item ('slct').
enum class FIELD_FORM : uint8_t { NUMBER, FLAG, CHOICE };

// The value in the widget: the decimal text, the tick (any value but 0)
// or the pop-up's item; false for an absent widget.
bool show_field_value(WIDGET* widget, FIELD_FORM form, int32_t value);

// The value the widget sent, as the field's setter takes it: a whole
// number, a bool or the item. False for a typed text that is no number or
// lies outside low to high: the page then shows the stored value again.
bool read_field_value(const EVENT& event, FIELD_FORM form, int32_t low, int32_t high, TYPED_VALUE& out);
