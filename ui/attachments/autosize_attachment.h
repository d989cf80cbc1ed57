#pragma once
#include "tqos/properties/flag_names.h"
#include "ui/attachments/layout_attachment.h"

#include <cstdint>

// AUTOSIZE_ATTACHMENT ('asiz'): marks the widget (or, with 'laye', every
// child of it) as sizing itself on 'init': auto width when 'szng' holds
// both left and right, auto height with both top and bottom. The sizing
// itself is the widgets' own, on 'layo'.
//
//   'szng'  sizing (LAYOUT_FLAGS, "all")
class AUTOSIZE_ATTACHMENT : public LAYOUT_ATTACHMENT {
public:
    AUTOSIZE_ATTACHMENT();
    ~AUTOSIZE_ATTACHMENT() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    void apply_layout(WIDGET* widget) override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;
    bool handle_message(uint32_t id, EVENT& event) override;

private:
    LAYOUT_FLAGS sizing { LAYOUT_FLAGS::ALL };
};
