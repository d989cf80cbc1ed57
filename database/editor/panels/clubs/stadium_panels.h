#pragma once
#include "database/editor/panels/shared/creatable_record_panel.h"

// The editor screen's pages of stadiums ('stmp', layout "stadium") and of
// sponsors ('sprp', layout "sponsor"). A new stadium is "New Stadium" at
// the end of the table. Choosing an empty place of the stadium table
// disables the stadium's widgets; the sponsor page never disables its own.
class STADIUM_PANEL : public CREATABLE_RECORD_PANEL {
public:
    STADIUM_PANEL();
    ~STADIUM_PANEL() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    void get_layout_name(TYPED_VALUE& out) const override;
};

class SPONSOR_PANEL : public CREATABLE_RECORD_PANEL {
public:
    SPONSOR_PANEL();
    ~SPONSOR_PANEL() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    void get_layout_name(TYPED_VALUE& out) const override;
};
