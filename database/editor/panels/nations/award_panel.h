#pragma once
#include "database/editor/panels/shared/listed_record_panel.h"
#include "database/editor/panels/shared/record_page_class.h"

// AWARD_PANEL ('awdp', layout "award"): the editor screen's page of
// awards, whose pages show the award the record list has chosen. Awards
// are neither created nor deleted from the screen.
class AWARD_PANEL : public LISTED_RECORD_PANEL {
public:
    TQ_PAGE_CLASS_WITH_LAYOUT(AWARD_PANEL)
    // Only while the list holds awards and one of them is chosen.
    bool has_current_record() override;
};
