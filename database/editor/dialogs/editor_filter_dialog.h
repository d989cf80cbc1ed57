#pragma once
#include "database/editor/widget_class.h"
#include "tqos/properties/four_char_code.h"
#include "ui/filters/filter_dialog.h"

#include <cstdint>

class FILTER_LIST_DIALOG;

// EDITOR_FILTER_DIALOG ('efdg'): the record list's filter dialog, the
// filter dialog under the editor's own class. It edits a copy of the list's
// filter, so the list's own filter changes only when the user confirms.
//
// It offers the user's saved filters (SAVED_FILTERS) of its filter's class
// in the import pop-up 'impo'. 'svfl' keeps the working copy among the
// saved filters under a name the user types; 'mgfl' opens the filter list
// dialog on a copy of the saved filters, and when that closes (by OK or
// Cancel: its changes are made at once) the saved filters take the copy's
// contents.
class EDITOR_FILTER_DIALOG : public FILTER_DIALOG {
public:
    static constexpr uint32_t SAVE_FILTER = four_char_code("svfl");
    static constexpr uint32_t MANAGE_FILTERS = four_char_code("mgfl");
    // The replies of the dialogs it opens.
    static constexpr uint32_t SAVE_NAME_GIVEN = four_char_code("svnm");
    static constexpr uint32_t MANAGER_CLOSED = four_char_code("mgcl");

    TQ_WIDGET_CLASS(EDITOR_FILTER_DIALOG)

    bool handle_message(uint32_t id, EVENT& event) override;
    // Offers the saved filters of the new filter's class for import.
    void set_filter(FILTER* new_filter) override;

private:
    bool ask_for_save_name();
    bool save_filter(const EVENT& event);
    bool open_filter_manager();
    bool take_managed_filters(const EVENT& event);
    void offer_saved_filters();
};

// A filter dialog on the modal layer editing a copy of the filter (made
// editable); the reply becomes the click event of its 'ok  ' button and
// carries the copy as 'filt'. Null, and nothing shown, without a filter or
// when no copy or dialog could be made.
EDITOR_FILTER_DIALOG* open_editor_filter_dialog(const FILTER* filter, const PROPERTY_VALUE_LIST& reply);
