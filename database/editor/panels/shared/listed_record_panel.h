#pragma once
#include "database/editor/forward.h"
#include "database/editor/panels/shared/paged_record_panel.h"

// LISTED_RECORD_PANEL: a record-type page of a fixed world (nations,
// competitions) that keeps no record of its own: the record list's
// current entry is the record, and the pages below show it. The editor
// screen never offers creation or deletion; the operations still work
// when called directly.
class LISTED_RECORD_PANEL : public PAGED_RECORD_PANEL {
public:
    ~LISTED_RECORD_PANEL() override;

    // Every page below takes its first focus; the page shown stays.
    bool set_initial_focus() override;
    int32_t create_record() override;
    bool delete_current_record() override;
    bool can_create_record() override { return false; }
    bool get_current_record_name(STRING&) override { return false; }
    bool can_delete_record() override { return false; }
    bool has_current_record() override { return true; }
    void get_item_list(DATA_ITEM_LIST*& out) override;
    // False for an index outside the table or an empty place.
    bool select_record(int32_t table_index) override;

protected:
    LISTED_RECORD_PANEL(int32_t record_type, uint32_t list_tag, CREATOR creator, DELETER deleter);

private:
    const int32_t record_type;
    const uint32_t list_tag;
    const CREATOR creator;
    const DELETER deleter;
};
