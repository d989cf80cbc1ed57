#pragma once
#include "tqos/properties/four_char_code.h"
#include "tqos/text/forward.h"

#include <cstdint>
#include <vector>

class EVENT;
class PROPERTY_VALUE_LIST;
class TABLE;
class TYPED_VALUE;
class WIDGET;

// The lists a page fills itself, row by row, and the record picker that
// adds to them.

// The table indices of the rows picked in the record picker whose reply
// ('adit', the picker under 'dlog') is the event, in order; -1 for a
// picker closed with nothing picked. Empty without a picker.
std::vector<int32_t> read_picked_records(const EVENT& reply);
// The rows of a table below its headings.
int32_t count_data_rows(const TABLE& table);
// Empties the list, its columns kept, nothing selected.
void clear_list_table(TABLE& table);
// Empties a table to be filled anew as clear_list_table does, a table not
// yet initialised too, and answers the sort it had, for the caller to put
// back with set_sort_state once the rows are in.
TYPED_VALUE empty_for_refill(TABLE& table);
// A widget inside a cell (a label, a box, a button beside it) kept to the
// row's height, two pixels in from top and bottom; the table places the
// cell itself, and the cell's own arrangement the widget along it.
void keep_to_row_height(WIDGET* widget);
// The properties of a record link in a cell: a clickable label drawn
// without the button picture, which would cut into the text at the
// cell's edge.
PROPERTY_VALUE_LIST plain_link_label();
// An edit box in the cell showing the value, taking numbers from low to
// high only, sorted by the value; when an edit ends it sends the event
// `changed` with 'indx' = index. The hint is a literal, translated.
WIDGET* make_number_cell(TABLE& table, int32_t column, int32_t row, uint32_t changed, int16_t index,
    const char* hint, int32_t low, int32_t high, int32_t value);
