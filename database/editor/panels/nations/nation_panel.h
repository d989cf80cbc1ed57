#pragma once
#include "database/editor/panels/shared/listed_record_panel.h"

// NATION_PANEL ('ntnp', layout "nation"): the editor screen's page of
// nations, whose pages show the nation the record list has chosen.
class NATION_PANEL : public LISTED_RECORD_PANEL {
public:
    NATION_PANEL();
    ~NATION_PANEL() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    void get_layout_name(TYPED_VALUE& out) const override;
};
