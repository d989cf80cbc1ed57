/*
 * Refreshes widgets, keeps a list's current entry in step with a record and passes navigation
 * events on for the pages. The text writers read the widget's text first and write only on a
 * difference. The record selector turns a record into its table index and calls the index version.
 * Both event senders fill in their own values and then share one local function.
 */
#include "database/editor/panel_framework/panel_helpers.h"

#include "database/code/data_item_list.h"
#include "database/code/database_record.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string.h"
#include "ui/widgets/widget.h"

using namespace widget_property;

namespace {

bool send_screen_event(WIDGET* sender, EVENT& event)
{
    if (!sender)
        return false;
    // The sender's own handle_event gets the event; this value marks it as meant for the screen,
    // so both public senders get the same target from one place.
    event.set(EVENT::CODE_TARGET, TYPED_VALUE(EVENT::TARGET_SCREEN));
    return sender->handle_event(event);
}

} // namespace

bool set_widget_text(WIDGET* widget, const STRING& text)
{
    TYPED_VALUE current;
    if (!widget || !widget->get_property(TEXT, current))
        return false;
    if (current.as_string() == text)
        return true;
    return widget->set_property(TEXT, TYPED_VALUE(text));
}

bool set_widget_number_text(WIDGET* widget, int32_t number, WHEN_EMPTY when_empty)
{
    // With the number 0 and an empty box, LEAVE_EMPTY gives true without a write, while WRITE puts
    // "0" there. The number 5 is written into an empty box either way.
    TYPED_VALUE current;
    if (!widget || !widget->get_property(TEXT, current))
        return false;
    const STRING text = current.as_string();
    const STRING shown(number);
    // Anything but the number's own text gives way, a text that reads as the
    // number too ("12 ", "12-3", "012"): it is either refused or stored, and
    // the box shows what is stored.
    const bool write = text.is_empty() ? number != 0 || when_empty == WHEN_EMPTY::WRITE : !(text == shown);
    if (!write)
        return true;
    return widget->set_property(TEXT, TYPED_VALUE(shown));
}

bool select_index_in_list(DATA_ITEM_LIST* list, int32_t table_index, WIDGET* chooser)
{
    if (!list || !chooser)
        return false;
    // A negative index skips only this step: the answer still tells whether the chooser is
    // pressed.
    if (table_index >= 0)
        list->set_current(table_index);
    return chooser->get_property_value(PRESSED_IN).as_bool();
}

bool select_record_in_list(DATA_ITEM_LIST* list, const DATABASE_RECORD* record, WIDGET* chooser)
{
    return select_index_in_list(list, record ? record->get_table_index() : -1, chooser);
}

bool send_hyperlink_event(WIDGET* sender, uint32_t target_panel, int32_t selection)
{
    EVENT link(four_char_code("hypr"), 0);
    link.set(TARGET_PANEL, TYPED_VALUE(target_panel));
    link.set(SELECTION, TYPED_VALUE(selection));
    return send_screen_event(sender, link);
}

bool send_filter_event(WIDGET* sender, uint32_t target_panel, FILTER* filter)
{
    EVENT request(four_char_code("FILT"), 0);
    request.set(TARGET_PANEL, TYPED_VALUE(target_panel));
    request.set(FILTER_VALUE, TYPED_VALUE(static_cast<const void*>(filter)));
    return send_screen_event(sender, request);
}
