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

// Digits, blanks and at most one '-', with at least one digit: what a
// number field shows.
bool is_number_text(const STRING& text)
{
    bool digit_seen = false;
    bool minus_seen = false;
    for (const char16_t unit : text.view()) {
        if (unit >= u'0' && unit <= u'9') {
            digit_seen = true;
            continue;
        }
        if (unit == u' ')
            continue;
        if (unit == u'-' && !minus_seen) {
            minus_seen = true;
            continue;
        }
        return false;
    }
    return digit_seen;
}

bool send_screen_event(WIDGET* sender, EVENT& event)
{
    if (!sender)
        return false;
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
    TYPED_VALUE current;
    if (!widget || !widget->get_property(TEXT, current))
        return false;
    const STRING text = current.as_string();
    bool write = false;
    if (text.is_empty())
        write = number != 0 || when_empty == WHEN_EMPTY::WRITE;
    else
        write = !is_number_text(text) || text.to_long() != number;
    if (!write)
        return true;
    return widget->set_property(TEXT, TYPED_VALUE(STRING(number)));
}

bool select_index_in_list(DATA_ITEM_LIST* list, int32_t table_index, WIDGET* chooser)
{
    if (!list || !chooser)
        return false;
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
