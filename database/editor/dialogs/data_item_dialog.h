#pragma once
#include "database/editor/panel_framework/layout_child.h"
#include "database/editor/widget_class.h"
#include "tqos/properties/forward.h"
#include "ui/dialogs/dialog.h"

#include <cstdint>

class DATA_ITEM_LIST;
class DATA_ITEM_PANEL;
class TABLE;

// DATA_ITEM_DIALOG ('dtid', layout "data item dialog"): the record picker.
// A record list 'dtip' shows a choice list in its table 'ttid'; the user
// picks rows and confirms ('adst', enabled by the first pick; Return in
// the search box with nothing typed since a row was picked, or Return that
// reaches the dialog, confirms as it does), double-clicks a row, or clears
// the choice ('clsl'). Either way the
// dialog replies 'adit' (marked 'dlev') to its 'evtg' and closes; the
// caller reads get_selection while it handles the reply.
//
// 'slct' and 'mlts' (several rows) pass to the record list; 'shcb' false
// hides the clear button.
class DATA_ITEM_DIALOG : public DIALOG {
public:
    static constexpr uint32_t PANEL = four_char_code("dtip");
    static constexpr uint32_t CONFIRM = four_char_code("adst");
    static constexpr uint32_t CLEAR = four_char_code("clsl");
    static constexpr uint32_t RECORD_TABLE = four_char_code("ttid");
    static constexpr uint32_t REPLY = four_char_code("adit");
    static constexpr PROPERTY_CODE SELECT = four_char_code("slct");
    static constexpr PROPERTY_CODE SEVERAL = four_char_code("mlts");
    static constexpr PROPERTY_CODE SHOW_CLEAR = four_char_code("shcb");

    TQ_WIDGET_CLASS(DATA_ITEM_DIALOG)

    bool handle_message(uint32_t id, EVENT& event) override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    // The list into the record list; false without one.
    bool set_list(DATA_ITEM_LIST* list);
    // The rows are the record list's table ('ttid', else the list's own).
    // One property list per selected row ('id  ', 'indx', 'item', 'intd'),
    // or one holding only 'id  ' -1 when none is selected; nothing without
    // the table.
    void get_selection(TYPED_LIST& out);
    // 'adit' to the caller, then the dialog closes.
    void send_reply();
    // The record list 'dtip'; null without one.
    DATA_ITEM_PANEL* get_panel();

private:
    TABLE* get_table();

    LAYOUT_CHILD<DATA_ITEM_PANEL> panel { PANEL, LAYOUT_DEPTH::ANY_DEPTH };
    TABLE* table = nullptr;
    bool table_looked_up = false;
    LAYOUT_CHILD<> confirm_button { CONFIRM, LAYOUT_DEPTH::ANY_DEPTH };
    LAYOUT_CHILD<> clear_button { CLEAR, LAYOUT_DEPTH::ANY_DEPTH };
};

// A picker over the list on the modal layer, nothing selected, the keys in
// its search box with the list's last search selected. With a null list
// the dialog is made but neither filled nor shown. Null when no dialog
// could be made (or shown).
DATA_ITEM_DIALOG* open_data_item_dialog(DATA_ITEM_LIST* list);
