#pragma once
#include "database/editor/panels/shared/record_page_class.h"
#include "database/editor/panels/world/reference_record_panel.h"

// CONTINENT_PANEL ('ctnp', layout "continent"): the editor screen's page of
// continents, a fixed set: neither creation nor deletion is offered.
class CONTINENT_PANEL : public REFERENCE_RECORD_PANEL {
public:
    TQ_PAGE_CLASS(CONTINENT_PANEL)
};
