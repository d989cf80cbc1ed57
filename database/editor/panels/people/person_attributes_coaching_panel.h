#pragma once
#include "database/editor/panels/people/person_number_page.h"
#include "database/editor/panels/shared/record_page_class.h"

// PERSON_ATTRIBUTES_COACHING_PANEL ('pach', layout "person attributes
// coaching"): the 39 staff attributes of a person's non-player part, bytes
// of his NON_PLAYING_DATA record, shown as he reads them (attribute_scale.h):
// those below entry 26 as they are, 0 to 20, the rest as the ratings the
// records compute from them, 1 to 20, each stored as the byte that reads
// the value chosen. Byte 38 is neither shown nor changed. A person who is
// player and non-player sees his non-player values here.
class PERSON_ATTRIBUTES_COACHING_PANEL : public PERSON_NUMBER_PAGE {
public:
    TQ_PAGE_CLASS_WITH_LAYOUT(PERSON_ATTRIBUTES_COACHING_PANEL)

    // The scales of the entries kept as they are and of the rated ones.
    static const FIELD_SCALE RAW_SCALE;
    static const FIELD_SCALE RATED_SCALE;

protected:
    bool read_shown(PERSON& person, const NUMBER_FIELD& field, int32_t& shown) override;
    bool make_stored_value(PERSON& person, const NUMBER_FIELD& field, int32_t shown, TYPED_VALUE& value) override;
};
