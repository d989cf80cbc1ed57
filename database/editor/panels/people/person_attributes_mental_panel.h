#pragma once
#include "database/editor/panels/people/person_number_page.h"

// PERSON_ATTRIBUTES_MENTAL_PANEL ('pamn', layout "person attributes
// mental"): a person's eight personality values, the bytes of the
// PERSON_DATA record of his stored-person part, kept and shown as 1 to 20.
// A person without that record shows nothing and stores nothing.
class PERSON_ATTRIBUTES_MENTAL_PANEL : public PERSON_NUMBER_PAGE {
public:
    PERSON_ATTRIBUTES_MENTAL_PANEL();
    ~PERSON_ATTRIBUTES_MENTAL_PANEL() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    void get_layout_name(TYPED_VALUE& out) const override;

protected:
    bool read_shown(PERSON& person, const NUMBER_FIELD& field, int32_t& shown) override;
};
