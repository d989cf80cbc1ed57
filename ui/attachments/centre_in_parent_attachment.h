#pragma once
#include "tqos/properties/flag_names.h"
#include "ui/attachments/layout_attachment.h"

#include <cstdint>

// CENTRE_IN_PARENT_ATTACHMENT ('cenp'): centres the widget in its parent's
// content rectangle, on both axes ('algn' "all", the default) or on the
// axes whose two side bits the alignment holds, moved by 'offs'. The size
// never changes. Halves truncate towards zero.
//
//   'algn'  alignment (LAYOUT_FLAGS)     'offs'  offset in pixels
class CENTRE_IN_PARENT_ATTACHMENT : public LAYOUT_ATTACHMENT {
public:
    CENTRE_IN_PARENT_ATTACHMENT();
    ~CENTRE_IN_PARENT_ATTACHMENT() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    void apply_layout(WIDGET* widget) override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

private:
    LAYOUT_FLAGS alignment { LAYOUT_FLAGS::ALL };
    int16_t offset = 0;
};
