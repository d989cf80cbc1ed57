#pragma once
#include "database/editor/panels/people/playing_attribute_page.h"
#include "database/editor/panels/shared/record_page_class.h"

// PERSON_ATTRIBUTES_PLAYING_TECHICAL_PANEL ('papt', layout "person attrib
// play tech"; the class name is spelled so): a player's 24 technical and
// goalkeeping attributes, entries 25 to 48 of his playing attributes.
class PERSON_ATTRIBUTES_PLAYING_TECHICAL_PANEL : public PLAYING_ATTRIBUTE_PAGE {
public:
    TQ_PAGE_CLASS_WITH_LAYOUT(PERSON_ATTRIBUTES_PLAYING_TECHICAL_PANEL)
};
