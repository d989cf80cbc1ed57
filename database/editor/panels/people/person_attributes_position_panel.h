#pragma once
#include "database/editor/panels/people/playing_attribute_page.h"
#include "database/editor/panels/shared/record_page_class.h"

// PERSON_ATTRIBUTES_POSITION_PANEL ('paps', layout "person attributes
// position"): a player's 25 position ratings, entries 0 to 24 of his
// playing attributes, kept and shown as 1 to 20. Central (entry 11) comes
// before left side (entry 10) on the page.
class PERSON_ATTRIBUTES_POSITION_PANEL : public PLAYING_ATTRIBUTE_PAGE {
public:
    TQ_PAGE_CLASS_WITH_LAYOUT(PERSON_ATTRIBUTES_POSITION_PANEL)
};
