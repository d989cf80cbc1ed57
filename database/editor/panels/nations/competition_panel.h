#pragma once
#include "database/editor/panels/shared/listed_record_panel.h"

// COMPETITION_PANEL ('cmpp', layout "competition"): the editor screen's
// page of competitions, whose pages show the competition the record list
// has chosen.
class COMPETITION_PANEL : public LISTED_RECORD_PANEL {
public:
    COMPETITION_PANEL();
    ~COMPETITION_PANEL() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    void get_layout_name(TYPED_VALUE& out) const override;
};
