#pragma once
#include "database/editor/panels/shared/record_page_class.h"
#include "database/editor/panels/world/reference_record_panel.h"

// LANGUAGE_PANEL ('lngp', layout "language"): the editor screen's page of
// languages; neither creation nor deletion is offered.
class LANGUAGE_PANEL : public REFERENCE_RECORD_PANEL {
public:
    TQ_PAGE_CLASS(LANGUAGE_PANEL)
};
