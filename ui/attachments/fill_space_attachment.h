#pragma once
#include "tqos/properties/flag_names.h"
#include "ui/attachments/layout_attachment.h"

#include <cstdint>

// FILL_SPACE_ATTACHMENT ('fils'): gives the widget the largest free area of
// its parent's content rectangle: each visible sibling (its 'arct' when it
// answers one) cuts the area to the largest of the parts right, left,
// below or above it (the side parts overlap the sibling by two pixels).
// The result is shrunk by 'inse'.
//
//   'inse'  inset in pixels
class FILL_SPACE_ATTACHMENT : public LAYOUT_ATTACHMENT {
public:
    FILL_SPACE_ATTACHMENT();
    ~FILL_SPACE_ATTACHMENT() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    void apply_layout(WIDGET* widget) override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;
    static void register_property_names();

private:
    uint16_t inset = 0;
};
