#pragma once
#include "database/editor/panels/shared/creatable_record_panel.h"
#include "database/editor/panels/shared/record_page_class.h"

// The editor screen's pages of stadiums ('stmp', layout "stadium") and of
// sponsors ('sprp', layout "sponsor"). A new stadium is "New Stadium" at
// the end of the table. Choosing an empty place of the stadium table
// disables the stadium's widgets; the sponsor page never disables its own.
class STADIUM_PANEL : public CREATABLE_RECORD_PANEL {
public:
    TQ_PAGE_CLASS_WITH_LAYOUT(STADIUM_PANEL)
};

class SPONSOR_PANEL : public CREATABLE_RECORD_PANEL {
public:
    TQ_PAGE_CLASS_WITH_LAYOUT(SPONSOR_PANEL)
};
