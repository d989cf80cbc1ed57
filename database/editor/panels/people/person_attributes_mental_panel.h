#pragma once
#include "database/editor/panels/people/person_number_page.h"
#include "database/editor/panels/shared/record_page_class.h"

// PERSON_ATTRIBUTES_MENTAL_PANEL ('pamn', layout "person attributes
// mental"): a person's eight personality values, the bytes of the
// PERSON_DATA record of his stored-person part, kept and shown as 1 to 20.
// A person without that record shows nothing and stores nothing.
class PERSON_ATTRIBUTES_MENTAL_PANEL : public PERSON_NUMBER_PAGE {
public:
    TQ_PAGE_CLASS_WITH_LAYOUT(PERSON_ATTRIBUTES_MENTAL_PANEL)

    static const FIELD_SCALE SCALE;

protected:
    bool read_shown(PERSON& person, const NUMBER_FIELD& field, int32_t& shown) override;
};
