#pragma once
#include "database/editor/panels/world/reference_record_panel.h"

// INJURY_PANEL ('ijyp', layout "injury"): the editor screen's page of
// injuries. The editor screen offers neither creation nor deletion; both
// still work when called, and a deletion takes the starting injuries that
// use the injury with it, in one undo step.
class INJURY_PANEL : public REFERENCE_RECORD_PANEL {
public:
    INJURY_PANEL();
    ~INJURY_PANEL() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
};
