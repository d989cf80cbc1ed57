#pragma once
#include "database/editor/panels/shared/record_page_class.h"
#include "database/editor/panels/world/reference_record_panel.h"

// CURRENCY_PANEL ('curp', layout "currency"): the editor screen's page of
// currencies, which are edited but never made or removed: creation answers
// -1 and deletion false, even when called directly.
class CURRENCY_PANEL : public REFERENCE_RECORD_PANEL {
public:
    TQ_PAGE_CLASS(CURRENCY_PANEL)
    // Every page below takes no first focus of its own.
    bool set_initial_focus() override { return true; }
};
