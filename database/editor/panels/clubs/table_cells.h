#pragma once
#include <cstdint>

class CONTAINER;
class DATA_ITEM_DIALOG;
class DATA_ITEM_LIST;
class DATABASE_RECORD;
class EVENT;
class EVENT_HANDLER;
class STRING;
class TABLE;
class TYPED_LIST;
class TYPED_VALUE;
class WIDGET;

// The cells of the club pages' tables of sub-records (history lines,
// weighted divisions): each cell's event carries 'indx' = the entry's
// place in the page's list, which is also its row's id, so a sorted table
// still names the right entry.

enum class NUMBER_FORM : uint8_t { WHOLE, WITH_FRACTION };
// A number box sending `event` as it is typed; its validator takes numbers
// of the form from lowest to highest, and its hint is the given text.
WIDGET* add_number_cell(TABLE& table, int32_t column, int32_t row, uint32_t event, int32_t entry, int32_t lowest,
    int32_t highest, const STRING& hint, NUMBER_FORM form = NUMBER_FORM::WHOLE);

// "[%number#1] - [%number#2]" with the range.
STRING range_hint(int32_t lowest, int32_t highest);

// A competition's name linking to its page, with the toggle beside it that
// opens the record picker ('clke' = `event` with 'indx' = entry), in one
// group box.
CONTAINER* add_link_cell(TABLE& table, int32_t column, int32_t row, uint32_t label_id, uint32_t toggle_id,
    uint32_t event, int32_t entry, const char* show_hint, const char* hide_hint);

// A money box sending `event` with 'indx' = entry when an edit ends (on
// Return, or on leaving the box), taking amounts from 0 to `highest` in the
// display currency, with its range as its hint.
WIDGET* add_money_cell(TABLE& table, int32_t column, int32_t row, uint32_t event, int32_t entry, int32_t highest);

// The link cell of the entry's row shows the record through `show_link`
// (a null record clears it) and takes its name as its own text.
using SHOW_LINK = bool (*)(WIDGET* label, const DATABASE_RECORD* record, const char* option);
bool show_record_cell(
    TABLE& table, int32_t column, int32_t entry, uint32_t label_id, const DATABASE_RECORD* record, SHOW_LINK show_link);
// The same for a competition.
bool show_competition_cell(TABLE& table, int32_t column, int32_t entry, uint32_t label_id,
    const DATABASE_RECORD* competition);

// The entry's toggle pops out (its picker closed or answered).
void release_link_toggle(TABLE& table, int32_t column, int32_t entry, uint32_t toggle_id);

// The record picker a link cell's toggle opens for its entry, one record
// picked, answering the page; the picker keeps the entry ('indx'), so that
// its reply and its cancel name the row. Null when none opened.
DATA_ITEM_DIALOG* open_link_cell_picker(DATA_ITEM_LIST* list, EVENT_HANDLER& page, int32_t entry);
// The entry the picker that sent the reply was opened for; -1 for a reply
// that no picker sent.
int32_t entry_of_link_cell_picker(const EVENT& reply);

// The items of an entry as its setter takes them, with one item replaced.
TYPED_LIST with_item(const TYPED_LIST& items, int16_t item, const TYPED_VALUE& value);
