#pragma once
#include "database/editor/panels/world/reference_record_panel.h"

// CONTINENT_PANEL ('ctnp', layout "continent"): the editor screen's page of
// continents, a fixed set: neither creation nor deletion is offered.
class CONTINENT_PANEL : public REFERENCE_RECORD_PANEL {
public:
    CONTINENT_PANEL();
    ~CONTINENT_PANEL() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
};
