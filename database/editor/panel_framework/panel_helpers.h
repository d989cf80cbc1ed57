#pragma once
#include "tqos/text/forward.h"

#include <cstdint>

class DATA_ITEM_LIST;
class DATABASE_RECORD;
class FILTER;
class WIDGET;

// What every record panel calls to refresh its widgets and to send the
// editor screen where to go. Each takes null widgets and lists and then
// answers false, doing nothing.

// Writes 'text' only when it differs. False for a null widget or one
// without 'text'; true otherwise (or the answer of the write).
bool set_widget_text(WIDGET* widget, const STRING& text);

enum class WHEN_EMPTY : uint8_t { LEAVE_EMPTY, WRITE };
// Writes the number as decimal text unless the widget shows exactly that
// text: a text that merely reads as the number ("12 ", "12-3") gives way
// too. An empty text counts as 0 and takes a 0 only with WHEN_EMPTY::WRITE.
bool set_widget_number_text(WIDGET* widget, int32_t number, WHEN_EMPTY when_empty);

// A table index of 0 or more becomes the list's current entry (-1 leaves
// it). Answers the chooser's 'sltd'; false without a list or chooser.
bool select_index_in_list(DATA_ITEM_LIST* list, int32_t table_index, WIDGET* chooser);
// The same with the record's table index, -1 for none.
bool select_record_in_list(DATA_ITEM_LIST* list, const DATABASE_RECORD* record, WIDGET* chooser);

// 'hypr' with 'targ' (the page's class tag), 'slct' and 'evtg' = 'scrn',
// given to the widget: the editor screen opens the page on the record.
bool send_hyperlink_event(WIDGET* sender, uint32_t target_panel, int32_t selection);
// 'FILT' with 'targ' and 'filt' (the filter as a pointer), the same way:
// the editor screen puts the filter on that page's list.
bool send_filter_event(WIDGET* sender, uint32_t target_panel, FILTER* filter);
