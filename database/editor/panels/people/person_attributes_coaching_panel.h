#pragma once
#include "database/editor/panels/people/person_number_page.h"
#include "database/editor/panels/shared/record_page_class.h"

// PERSON_ATTRIBUTES_COACHING_PANEL ('pach', layout "person attributes
// coaching"): the 39 staff attributes of a person's non-player part, bytes
// of his NON_PLAYING_DATA record kept and shown as 1 to 20. Byte 38 is
// neither shown nor changed. A person who is player and non-player sees
// his non-player values here.
class PERSON_ATTRIBUTES_COACHING_PANEL : public PERSON_NUMBER_PAGE {
public:
    TQ_PAGE_CLASS_WITH_LAYOUT(PERSON_ATTRIBUTES_COACHING_PANEL)

    // The scale of the staff attributes, the mental attributes' too.
    static const FIELD_SCALE SCALE;

protected:
    bool read_shown(PERSON& person, const NUMBER_FIELD& field, int32_t& shown) override;
};
