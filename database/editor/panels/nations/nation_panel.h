#pragma once
#include "database/editor/panels/shared/listed_record_panel.h"
#include "database/editor/panels/shared/record_page_class.h"

// NATION_PANEL ('ntnp', layout "nation"): the editor screen's page of
// nations, whose pages show the nation the record list has chosen.
class NATION_PANEL : public LISTED_RECORD_PANEL {
public:
    TQ_PAGE_CLASS_WITH_LAYOUT(NATION_PANEL)
};
