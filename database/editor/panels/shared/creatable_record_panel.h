#pragma once
#include "database/editor/panels/shared/listed_record_panel.h"

// CREATABLE_RECORD_PANEL: a record-type page of one page whose records the
// user creates and deletes from the editor screen. The record list's
// current entry is the record shown; it is named in the delete question,
// and a page that cannot name it cannot delete it.
class CREATABLE_RECORD_PANEL : public LISTED_RECORD_PANEL {
public:
    ~CREATABLE_RECORD_PANEL() override;

    bool can_create_record() override { return true; }
    // The current record's name; false without one.
    bool get_current_record_name(STRING& out) override;
    // While the list holds an entry and one is current.
    bool can_delete_record() override;
    bool has_several_pages() override { return false; }
    bool select_record(int32_t table_index) override;

protected:
    CREATABLE_RECORD_PANEL(
        int32_t record_type, uint32_t list_tag, CREATOR creator, DELETER deleter, EMPTY_PLACE empty_place);

private:
    const int32_t shown_type;
    const EMPTY_PLACE empty_place;
};
