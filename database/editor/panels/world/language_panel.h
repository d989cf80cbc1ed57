#pragma once
#include "database/editor/panels/world/reference_record_panel.h"

// LANGUAGE_PANEL ('lngp', layout "language"): the editor screen's page of
// languages; neither creation nor deletion is offered.
class LANGUAGE_PANEL : public REFERENCE_RECORD_PANEL {
public:
    LANGUAGE_PANEL();
    ~LANGUAGE_PANEL() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
};
