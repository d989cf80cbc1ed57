#pragma once
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/forward.h"

#include <cstdint>
#include <vector>

class CONTAINER;
class DATA_ITEM_DIALOG;
class DATA_ITEM_LIST;
class EVENT;
class EVENT_HANDLER;
class IS_NUMBER_ATTACHMENT;
class PROPERTY_VALUE_LIST;
class TABLE;
class WIDGET;

// The lists a page fills itself, row by row, and the record picker that
// adds to them.

// How many records the record picker takes.
enum class PICKS : uint8_t { ONE, SEVERAL };
// The record picker over the list on the modal layer, replying ('adit') to
// the page; null when none could be opened.
DATA_ITEM_DIALOG* open_record_picker(DATA_ITEM_LIST* list, EVENT_HANDLER& page, PICKS picks);
// The record picker that sent the reply (under 'dlog'); null for none.
DATA_ITEM_DIALOG* picker_of_reply(const EVENT& reply);
// The table indices of the rows picked in the record picker whose reply
// ('adit', the picker under 'dlog') is the event, in order; -1 for a
// picker closed with nothing picked. Empty without a picker.
std::vector<int32_t> read_picked_records(const EVENT& reply);
// The rows of a table below its headings.
int32_t count_data_rows(const TABLE& table);
// Empties the list, its columns kept, nothing selected.
void clear_list_table(TABLE& table);
// The sort a table has, read before its rows are filled anew or changed,
// to be put back once they are in: either as it was read, a table never
// sorted included (which then takes its default sort, if it has one), or
// only when the table was sorted.
class KEPT_SORT {
public:
    explicit KEPT_SORT(const TABLE& table);

    void put_back(TABLE& table) const;
    void put_back_if_sorted(TABLE& table) const;

private:
    TYPED_VALUE state;
    bool sorted = false;
};
// The rows of a sorted table in its sort again, after one of them changed.
void sort_again(TABLE& table);
// Empties a table to be filled anew as clear_list_table does, a table not
// yet initialised too, and answers the sort it had.
KEPT_SORT empty_for_refill(TABLE& table);
// A group box in the cell holding its children in a row (the arrangement's
// alignment given), four pixels apart and four in from its start; null
// when the table makes no cell.
CONTAINER* make_row_cell(TABLE& table, int32_t column, int32_t row, int32_t alignment);
// A widget inside a cell (a label, a box, a button beside it) kept to the
// row's height, two pixels in from top and bottom; the table places the
// cell itself, and the cell's own arrangement the widget along it.
void keep_to_row_height(WIDGET* widget);
// Every child of a cell kept at the cell's top and bottom, however tall the
// table makes the row: one rule on the cell, measured against the cell's
// own area, so each child spans the cell's whole height.
void keep_children_to_cell_height(CONTAINER* cell);
// A box in a row that stores what is typed sends its edit once the user
// has stopped typing for half a second, not at every key: a number typed
// is stored once, not digit by digit.
void delay_edits(WIDGET* box);
// The box takes typed numbers (amounts, with a cash validator) from low to
// high only: the validator, given that range, goes before the box's own
// attachments.
void keep_in_range(WIDGET& box, IS_NUMBER_ATTACHMENT* validator, int32_t low, int32_t high);
// The properties of a record link in a cell: a clickable label drawn
// without the button picture, which would cut into the text at the
// cell's edge.
PROPERTY_VALUE_LIST plain_link_label();
// An edit box in the cell showing the value, taking numbers from low to
// high only, sorted by the value; when an edit ends it sends the event
// `changed` with 'indx' = index. The hint is a literal, translated.
WIDGET* make_number_cell(TABLE& table, int32_t column, int32_t row, uint32_t changed, int16_t index,
    const char* hint, int32_t low, int32_t high, int32_t value);
