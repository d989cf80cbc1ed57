#pragma once
// A record-type page that answers every question of the screen with "no":
// no record, nothing to create or delete, no list. Tests derive from it and
// override only what they watch.
#include "database/editor/panel_framework/editor_panel.h"
#include "tqos/properties/typed_value.h"

#include <cstdint>

class STUB_RECORD_PANEL : public EDITOR_PANEL {
public:
    explicit STUB_RECORD_PANEL(const char* layout_name)
        : layout_name(layout_name)
    {
    }
    void get_layout_name(TYPED_VALUE& out) const override { out = TYPED_VALUE(layout_name); }
    bool set_initial_focus() override { return true; }
    int32_t create_record() override { return -1; }
    bool delete_current_record() override { return false; }
    bool can_create_record() override { return false; }
    bool can_delete_record() override { return false; }
    bool has_current_record() override { return false; }
    void get_item_list(DATA_ITEM_LIST*& out) override { out = nullptr; }
    bool select_record(int32_t) override { return false; }

private:
    const char* layout_name;
};
