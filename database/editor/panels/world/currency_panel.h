#pragma once
#include "database/editor/panels/world/reference_record_panel.h"

// CURRENCY_PANEL ('curp', layout "currency"): the editor screen's page of
// currencies, which are edited but never made or removed: creation answers
// -1 and deletion false, even when called directly.
class CURRENCY_PANEL : public REFERENCE_RECORD_PANEL {
public:
    CURRENCY_PANEL();
    ~CURRENCY_PANEL() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    // Every page below takes no first focus of its own.
    bool set_initial_focus() override { return true; }
};
