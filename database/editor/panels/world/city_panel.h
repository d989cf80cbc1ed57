#pragma once
#include "database/editor/panels/shared/record_page_class.h"
#include "database/editor/panels/world/reference_record_panel.h"

// CITY_PANEL ('ctyp', layout "city"): the editor screen's page of cities,
// which the user may create and delete. A deleted city leaves no stadium,
// capital or person naming it, all in one undo step.
class CITY_PANEL : public REFERENCE_RECORD_PANEL {
public:
    TQ_PAGE_CLASS(CITY_PANEL)
};
