#pragma once
#include "database/editor/panels/shared/listed_record_panel.h"

// AWARD_PANEL ('awdp', layout "award"): the editor screen's page of
// awards, whose pages show the award the record list has chosen. Awards
// are neither created nor deleted from the screen.
class AWARD_PANEL : public LISTED_RECORD_PANEL {
public:
    AWARD_PANEL();
    ~AWARD_PANEL() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    void get_layout_name(TYPED_VALUE& out) const override;
    // Only while the list holds awards and one of them is chosen.
    bool has_current_record() override;
};
