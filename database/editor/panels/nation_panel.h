#pragma once
#include "database/editor/panels/paged_record_panel.h"

// NATION_PANEL ('ntnp', layout "nation"): the editor screen's page of
// nations. It keeps no nation of its own: the record list's current entry
// is the nation, and the pages below show it. Nations are neither made
// nor deleted here: the world's nations are fixed.
class NATION_PANEL : public PAGED_RECORD_PANEL {
public:
    NATION_PANEL();
    ~NATION_PANEL() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    void get_layout_name(TYPED_VALUE& out) const override;

    // Every page below takes its first focus; the page shown stays.
    bool set_initial_focus() override;
    // Only when called directly: the screen never offers it.
    int32_t create_record() override;
    bool delete_current_record() override;
    bool can_create_record() override { return false; }
    bool get_current_record_name(STRING&) override { return false; }
    bool can_delete_record() override { return false; }
    bool has_current_record() override { return true; }
    void get_item_list(DATA_ITEM_LIST*& out) override;
    // False for an index outside the table or an empty place.
    bool select_record(int32_t table_index) override;
};
