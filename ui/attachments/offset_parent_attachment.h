#pragma once
#include "tqos/properties/flag_names.h"
#include "ui/attachments/layout_attachment.h"

#include <cstdint>

// OFFSET_PARENT_ATTACHMENT ('offs'): a fixed place in the parent. With a
// zero size only the widget's 'left' and 'top' are set (it keeps its
// size); otherwise its whole 'rect'. Both are relative to the parent.
//
//   'rect'  the place
class OFFSET_PARENT_ATTACHMENT : public LAYOUT_ATTACHMENT {
public:
    OFFSET_PARENT_ATTACHMENT();
    ~OFFSET_PARENT_ATTACHMENT() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    void apply_layout(WIDGET* widget) override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

private:
    RECTANGLE place;
};
