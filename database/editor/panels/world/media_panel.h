#pragma once
#include "database/editor/panels/shared/creatable_record_panel.h"

// MEDIA_PANEL ('mdap', layout "media"): the editor screen's page of media
// sources, which the user creates and deletes.
class MEDIA_PANEL : public CREATABLE_RECORD_PANEL {
public:
    MEDIA_PANEL();
    ~MEDIA_PANEL() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    void get_layout_name(TYPED_VALUE& out) const override;
};
