#pragma once
#include "tqos/properties/typed_value.h"
#include "tqos/text/forward.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

class CONTAINER;
class DATABASE_RECORD;
class WIDGET;

// What every record page shares:
//
//   CACHED_CHILD    one child the page uses, looked up by its id on first
//                   use and never again (a child of the wrong class, or
//                   none, is absent for the life of the page)
//   PAGE_RECORD     the record a page shows, dropped as soon as its table
//                   no longer holds it (a change of kind, a deletion, an
//                   undo, a reload), so no page ever reads a freed record
//   read_typed_number, read_typed_real, clamped_number_string
//                   the texts of number fields
//   show_widget     a group shown or hidden by what the record is
//   enable_widget, show_part_lacking
//                   a field opened or greyed, and a field of a part the
//                   record lacks emptied and greyed

class CACHED_CHILD {
public:
    WIDGET* find(CONTAINER& page, uint32_t id);
    // Null when the child is of another class.
    template <typename CLASS>
    CLASS* find_as(CONTAINER& page, uint32_t id)
    {
        return dynamic_cast<CLASS*>(find(page, id));
    }

private:
    WIDGET* widget = nullptr;
    bool looked_up = false;
};

class PAGE_RECORD {
public:
    explicit PAGE_RECORD(int32_t record_type) : record_type(record_type) { }

    // Keeps the record with its place and unique id; null keeps none.
    void set(DATABASE_RECORD* new_record);
    // The record while its table still holds it at the same place with
    // the same unique id; otherwise it is dropped and the answer is null.
    // Only the record the table answers is ever read.
    DATABASE_RECORD* get();
    // Whether a record is kept, without checking it.
    bool is_set() const { return record != nullptr; }

private:
    const int32_t record_type;
    DATABASE_RECORD* record = nullptr;
    int32_t table_index = -1;
    int32_t unique_id = -1;
};

// A number the user typed: decimal digits with at most one leading minus
// sign, blanks around them allowed; false for anything else (an empty
// text, letters, a hexadecimal form) and for a value outside low to high.
bool read_typed_number(const STRING& text, int32_t low, int32_t high, int32_t& value);

// The range a typed number keeps to fit a signed field of 8, 16 or 32
// bits.
inline constexpr int32_t BYTE_LOW = std::numeric_limits<int8_t>::min();
inline constexpr int32_t BYTE_HIGH = std::numeric_limits<int8_t>::max();
inline constexpr int32_t SHORT_LOW = std::numeric_limits<int16_t>::min();
inline constexpr int32_t SHORT_HIGH = std::numeric_limits<int16_t>::max();
inline constexpr int32_t LONG_LOW = std::numeric_limits<int32_t>::min();
inline constexpr int32_t LONG_HIGH = std::numeric_limits<int32_t>::max();

// A real number the user typed: an optional sign, decimal digits with at
// most one point, blanks around them allowed; false for anything else.
bool read_typed_real(const STRING& text, double& value);
// The same for a field kept as a 32-bit real: false too for a value that
// such a real cannot hold, which it would keep as infinity.
bool read_typed_single_real(const STRING& text, double& value);

// The decimal text of the value held to low to high.
STRING clamped_number_string(int32_t value, int32_t low, int32_t high);

// The place of the id in a table of ids; -1 for an id it does not hold.
template <typename ID, size_t COUNT>
int32_t index_of_id(const ID (&ids)[COUNT], uint32_t id)
{
    for (size_t i = 0; i < COUNT; ++i)
        if (ids[i] == id)
            return int32_t(i);
    return -1;
}

// The record a page's set_record was given (a pointer value), as the
// class; null for none or for a record of another class.
template <typename RECORD_CLASS>
RECORD_CLASS* given_record(const TYPED_VALUE& value)
{
    return dynamic_cast<RECORD_CLASS*>(static_cast<DATABASE_RECORD*>(const_cast<void*>(value.as_pointer())));
}

// The records of the class among the records, in their order.
template <typename RECORD_CLASS>
std::vector<RECORD_CLASS*> records_of_class(const std::vector<DATABASE_RECORD*>& records)
{
    std::vector<RECORD_CLASS*> found;
    for (DATABASE_RECORD* record : records)
        if (auto* typed = dynamic_cast<RECORD_CLASS*>(record))
            found.push_back(typed);
    return found;
}

// A real number as the interface language writes a fraction.
STRING fraction_text(double value);

// Shows or hides the widget; nothing for an absent one.
void show_widget(WIDGET* widget, bool shown);

// Opens or greys the widget; nothing for an absent one.
void enable_widget(WIDGET* widget, bool enabled);

// A field of a part the record shown lacks (the accounts of a club that
// keeps none, the playing data of a youth player): emptied, no text and no
// tick, and greyed, so that it shows nothing of the record shown before it
// and takes no click or key, which could store nothing. A record with the
// part opens the field again as its value is shown. Nothing for an absent
// field.
void show_part_lacking(WIDGET* field);

// The keyboard focus to the widget on the screen shown; nothing for an
// absent widget or without a screen. True either way, as a page's
// set_initial_focus answers.
bool focus_widget(WIDGET* widget);
