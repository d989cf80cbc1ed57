#pragma once
#include "database/editor/panels/shared/record_page_class.h"
#include "database/editor/panels/world/reference_record_panel.h"

// INJURY_PANEL ('ijyp', layout "injury"): the editor screen's page of
// injuries. The editor screen offers neither creation nor deletion; both
// still work when called, and a deletion takes the starting injuries that
// use the injury with it, in one undo step.
class INJURY_PANEL : public REFERENCE_RECORD_PANEL {
public:
    TQ_PAGE_CLASS(INJURY_PANEL)
};
