/*
 * Adds a length limit to the edit box attachment by overriding its is_valid test and exposing the
 * limit as a property.
 */
#pragma once
#include "ui/attachments/edit_box_attachment.h"

#include <cstdint>

// MAX_LENGTH_ATTACHMENT ('mxln'): text of at most 'lgth' characters.
class MAX_LENGTH_ATTACHMENT : public EDIT_BOX_ATTACHMENT {
public:
    ~MAX_LENGTH_ATTACHMENT() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    bool is_valid(const STRING& text) const override;

    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

private:
    // Until 'lgth' is set, the limit of 0 lets only empty text pass.
    int32_t maximum_length = 0;
};
