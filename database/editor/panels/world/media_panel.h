#pragma once
#include "database/editor/panels/shared/creatable_record_panel.h"
#include "database/editor/panels/shared/record_page_class.h"

// MEDIA_PANEL ('mdap', layout "media"): the editor screen's page of media
// sources, which the user creates and deletes.
class MEDIA_PANEL : public CREATABLE_RECORD_PANEL {
public:
    TQ_PAGE_CLASS_WITH_LAYOUT(MEDIA_PANEL)
};
