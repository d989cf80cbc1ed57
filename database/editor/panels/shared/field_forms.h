#pragma once
#include "database/editor/forward.h"
#include "tqos/text/forward.h"

#include <cstddef>
#include <cstdint>

class EVENT;
class POPUP_BUTTON;
class TYPED_VALUE;
class WIDGET;

// How a page's own field shows its value and what its widget sends: a
// number typed into an edit box ('text'), a check box ('valu') or a
// pop-up's item ('slct').
enum class FIELD_FORM : uint8_t { NUMBER, FLAG, CHOICE };

// A page's own field of a record, a row of the page's table: its widget,
// how it shows, the setter that stores it, how it is read from the record
// and what a typed number may be (low to high: the field's width).
template <typename RECORD>
struct RECORD_FIELD {
    uint32_t id;
    FIELD_FORM form;
    FIELD_SETTER setter;
    int32_t (*read)(const RECORD& record);
    int32_t low;
    int32_t high;
};

// The value in the widget: the decimal text, the tick (any value but 0)
// or the pop-up's item; false for an absent widget.
bool show_field_value(WIDGET* widget, FIELD_FORM form, int32_t value);

// The value the widget sent, as the field's setter takes it: a whole
// number, a bool or the item. False for a typed text that is no number or
// lies outside low to high: the page then shows the stored value again.
bool read_field_value(const EVENT& event, FIELD_FORM form, int32_t low, int32_t high, TYPED_VALUE& out);

// The value stored into the record through the setter as one undoable
// edit (the setter may still refuse it); false, storing nothing, without a
// record or an editor.
bool store_field_value(DATABASE_RECORD* record, FIELD_SETTER setter, TYPED_VALUE value);

// A number typed into a field's box, stored into the record through the
// setter as one undoable edit; a text that is no number or lies outside
// low to high stores nothing. Whether it was stored (the setter may still
// have refused it).
bool store_typed_number(DATABASE_RECORD* record, FIELD_SETTER setter, const STRING& text, int32_t low, int32_t high);

// A real number typed into a field's box, stored into the record through
// the setter as one undoable edit; a text that is no real number, or whose
// value the field's 32-bit real cannot hold, stores nothing. Whether it
// was stored.
bool store_typed_real(DATABASE_RECORD* record, FIELD_SETTER setter, const STRING& text);

// The range a field holds a number it keeps to: one beyond it is stored as
// the nearer end.
struct HELD_RANGE {
    int32_t lowest;
    int32_t highest;
};

// The same for a field that takes more than it keeps: a number in low to
// high is stored held to `held`.
bool store_typed_number(
    DATABASE_RECORD* record, FIELD_SETTER setter, const STRING& text, int32_t low, int32_t high, HELD_RANGE held);

// A box that holds what it keeps reads any whole number up to a hundred
// million either way, then holds it to its range.
inline constexpr int32_t ANY_TYPED_NUMBER = 100000000;
bool store_typed_held_number(DATABASE_RECORD* record, FIELD_SETTER setter, const STRING& text, HELD_RANGE held);

// The pop-up's items in the order of their texts; the ids stay.
void sort_by_text(POPUP_BUTTON& popup);

// The texts, translated, as the pop-up's items, their ids counting up from
// first_id.
void add_translated_items(POPUP_BUTTON& popup, const char* const* texts, int32_t count, int32_t first_id);
template <size_t COUNT>
void add_translated_items(POPUP_BUTTON& popup, const char* const (&texts)[COUNT], int32_t first_id = 0)
{
    add_translated_items(popup, texts, int32_t(COUNT), first_id);
}
