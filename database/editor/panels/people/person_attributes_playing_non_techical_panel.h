#pragma once
#include "database/editor/panels/people/playing_attribute_page.h"
#include "database/editor/panels/shared/record_page_class.h"

// PERSON_ATTRIBUTES_PLAYING_NON_TECHICAL_PANEL ('papn', layout "person
// attrib play non tec"; the class name is spelled so): a player's 30
// physical, mental and set-piece attributes (entries 49 to 78) and his
// height and weight, two numbers of the player himself that increase,
// decrease and set all leave alone.
class PERSON_ATTRIBUTES_PLAYING_NON_TECHICAL_PANEL : public PLAYING_ATTRIBUTE_PAGE {
public:
    TQ_PAGE_CLASS_WITH_LAYOUT(PERSON_ATTRIBUTES_PLAYING_NON_TECHICAL_PANEL)

protected:
    // Height and weight show for a stored player without playing data too.
    bool read_shown(PERSON& person, const NUMBER_FIELD& field, int32_t& shown) override;
    bool make_stored_value(PERSON& person, const NUMBER_FIELD& field, int32_t shown, TYPED_VALUE& value) override;
};
