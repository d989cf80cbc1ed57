#pragma once
#include "database/editor/panels/people/playing_attribute_page.h"

// PERSON_ATTRIBUTES_PLAYING_TECHICAL_PANEL ('papt', layout "person attrib
// play tech"; the class name is spelled so): a player's 24 technical and
// goalkeeping attributes, entries 25 to 48 of his playing attributes.
class PERSON_ATTRIBUTES_PLAYING_TECHICAL_PANEL : public PLAYING_ATTRIBUTE_PAGE {
public:
    PERSON_ATTRIBUTES_PLAYING_TECHICAL_PANEL();
    ~PERSON_ATTRIBUTES_PLAYING_TECHICAL_PANEL() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    void get_layout_name(TYPED_VALUE& out) const override;
};
