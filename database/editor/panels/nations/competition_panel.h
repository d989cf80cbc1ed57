#pragma once
#include "database/editor/panels/shared/listed_record_panel.h"
#include "database/editor/panels/shared/record_page_class.h"

// COMPETITION_PANEL ('cmpp', layout "competition"): the editor screen's
// page of competitions, whose pages show the competition the record list
// has chosen.
class COMPETITION_PANEL : public LISTED_RECORD_PANEL {
public:
    TQ_PAGE_CLASS_WITH_LAYOUT(COMPETITION_PANEL)
};
