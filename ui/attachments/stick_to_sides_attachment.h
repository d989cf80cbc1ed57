#pragma once
#include "tqos/properties/flag_names.h"
#include "ui/attachments/layout_attachment.h"

#include <cstdint>

// STICK_TO_SIDES_ATTACHMENT ('stks'): keeps the widget against the chosen
// sides of its parent's area, shrunk by 'inse' on every side. With both
// sides of an axis the widget spans it; with one side it moves against
// that side, or with "extend" stretches to it keeping its other edge.
//
//   'algn'  sides (LAYOUT_FLAGS, "all")   'inse'  inset in pixels (4)
class STICK_TO_SIDES_ATTACHMENT : public LAYOUT_ATTACHMENT {
public:
    STICK_TO_SIDES_ATTACHMENT();
    ~STICK_TO_SIDES_ATTACHMENT() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    void apply_layout(WIDGET* widget) override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

private:
    int16_t inset = 4;
    LAYOUT_FLAGS sides { LAYOUT_FLAGS::ALL };
};
