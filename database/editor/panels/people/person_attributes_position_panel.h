#pragma once
#include "database/editor/panels/people/playing_attribute_page.h"

// PERSON_ATTRIBUTES_POSITION_PANEL ('paps', layout "person attributes
// position"): a player's 25 position ratings, entries 0 to 24 of his
// playing attributes, kept and shown as 1 to 20. Central (entry 11) comes
// before left side (entry 10) on the page.
class PERSON_ATTRIBUTES_POSITION_PANEL : public PLAYING_ATTRIBUTE_PAGE {
public:
    PERSON_ATTRIBUTES_POSITION_PANEL();
    ~PERSON_ATTRIBUTES_POSITION_PANEL() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    void get_layout_name(TYPED_VALUE& out) const override;
};
