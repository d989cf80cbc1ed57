#include "database/editor/dialogs/data_item_dialog.h"

#include "database/code/data_item_list.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/table.h"
#include "ui/descriptions/widget_creation.h"

using namespace widget_property;

namespace {

constexpr PROPERTY_CODE DEFAULT_BUTTON = four_char_code("dbtn");
constexpr uint32_t DOUBLE_CLICKED = four_char_code("didc");
// Return in the record list's search box with a row picked and nothing
// typed since, offered to the dialog.
constexpr uint32_t LIST_RETURN = four_char_code("fret");

} // namespace

DATA_ITEM_DIALOG::DATA_ITEM_DIALOG() : DIALOG(2, { .file = "data item dialog", .width = 520, .height = 440 })
{
    // Return answers the row picked, as a click on Select does (and
    // nothing while Select is greyed).
    DIALOG::set_property(DEFAULT_BUTTON, TYPED_VALUE(CONFIRM));
}

TQ_DEFINE_WIDGET_CLASS(DATA_ITEM_DIALOG, four_char_code("dtid"))

DATA_ITEM_PANEL* DATA_ITEM_DIALOG::get_panel()
{
    return panel.find(*this);
}

TABLE* DATA_ITEM_DIALOG::get_table()
{
    if (!table_looked_up) {
        table = dynamic_cast<TABLE*>(find_descendant(RECORD_TABLE, /*containers_only=*/false));
        // The skin's record list keeps its rows in a table of its own.
        if (!table)
            if (DATA_ITEM_PANEL* list_panel = get_panel())
                table = list_panel->get_table();
        table_looked_up = true;
    }
    return table;
}

bool DATA_ITEM_DIALOG::set_list(DATA_ITEM_LIST* list)
{
    DATA_ITEM_PANEL* found = get_panel();
    if (!found)
        return false;
    // A row double-clicked answers it: the list tells its parent, the
    // dialog.
    found->set_property(DOUBLE_CLICK_EVENT, TYPED_VALUE(DOUBLE_CLICKED));
    return found->set_data_item_list(list);
}

void DATA_ITEM_DIALOG::get_selection(TYPED_LIST& out)
{
    TABLE* found = get_table();
    if (!found)
        return;
    if (found->count_selected_rows() > 0) {
        found->get_selected_rows(out);
        return;
    }
    out.add_value(TYPED_VALUE(PROPERTY_VALUE_LIST(ITEM_ID, TYPED_VALUE(int32_t(-1)))));
}

void DATA_ITEM_DIALOG::send_reply()
{
    // No target of its own: the reply comes to the dialog, which hands it
    // to its 'evtg' and then closes; it stays alive while the reply is
    // handled.
    EVENT reply(REPLY, 0);
    reply.set(DIALOG_REPLY, TYPED_VALUE(true));
    send_event_to_target(reply);
}

bool DATA_ITEM_DIALOG::handle_message(uint32_t id, EVENT& event)
{
    switch (id) {
    case four_char_code("itsl"):
        if (WIDGET* button = confirm_button.find(*this))
            button->enable();
        return true;
    case DOUBLE_CLICKED: send_reply(); return true;
    case LIST_RETURN: return accept();
    case CLEAR:
        set_property(SELECT, TYPED_VALUE(int32_t(-1)));
        send_reply();
        return true;
    }
    return DIALOG::handle_message(id, event);
}

bool DATA_ITEM_DIALOG::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case SELECT:
    case SEVERAL:
        if (DATA_ITEM_PANEL* found = get_panel())
            found->set_property(code, value);
        return true;
    case SHOW_CLEAR:
        if (WIDGET* button = clear_button.find(*this))
            button->set_property(HIDDEN, TYPED_VALUE(!value.as_bool()));
        return true;
    }
    return DIALOG::set_property(code, value);
}

DATA_ITEM_DIALOG* open_data_item_dialog(DATA_ITEM_LIST* list)
{
    auto* dialog = dynamic_cast<DATA_ITEM_DIALOG*>(
        create_widget_from_class(&DATA_ITEM_DIALOG::class_info(), PROPERTY_VALUE_LIST()));
    if (!dialog)
        return nullptr;
    // The confirm button replies as the double click does.
    dialog->set_button_reply(DATA_ITEM_DIALOG::CONFIRM, DATA_ITEM_DIALOG::REPLY);
    dialog->set_button_reply(DIALOG::CANCEL, DIALOG::CANCEL);
    if (!list)
        return dialog;
    list->set_current(SUB_OPTIONS::NONE);
    dialog->set_list(list);
    if (!dialog->show_modal()) {
        delete dialog;
        return nullptr;
    }
    // The picker opens to be searched: typing goes to its search box at
    // once, in place of the search the list kept from its last use.
    if (DATA_ITEM_PANEL* records = dialog->get_panel())
        records->give_keys_to_search_box();
    return dialog;
}
