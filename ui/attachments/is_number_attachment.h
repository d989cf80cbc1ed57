#pragma once
#include "ui/attachments/edit_box_attachment.h"

#include <cstdint>

// IS_NUMBER_ATTACHMENT ('isno'): lets an edit box hold only a number,
// whole or (with 'allf') with a fraction, inside 'minv' ... 'maxv' unless
// both are 0. Empty text is always valid, so a box may be cleared.
//
// With a minimum above 0 a leading zero is refused ("05" for 1 ... 99),
// and only with a minimum below 0 may the text start with '-'.
class IS_NUMBER_ATTACHMENT : public EDIT_BOX_ATTACHMENT {
public:
    ~IS_NUMBER_ATTACHMENT() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    bool is_valid(const STRING& text) const override;

    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

private:
    bool allow_fraction = false;
    int32_t min_value = 0;
    int32_t max_value = 0;
};
