#pragma once
#include "tqos/properties/flag_names.h"
#include "ui/attachments/layout_attachment.h"
#include "ui/attachments/size_list.h"
#include <cstdint>

// ARRANGE_HORIZONTAL_ATTACHMENT ('arhz'): lays a container's children out
// in a row, 'gap ' apart, starting 'offs' in from the side the alignment
// names. Only the x and width of a child change.
//
//   'layo'  sizes ("100 -50 -50": pixels, or negative shares in percent);
//           children beyond the list are left where they are
//   'algn'  "left", "right", "middle"; "fill" gives every child the
//           same width; "extend" gives one child (the last for left, the
//           first for right, the middle one for middle) what the others
//           leave
//   'gap '  pixels between children (4)   'offs'  margin (4)
class ARRANGE_HORIZONTAL_ATTACHMENT : public LAYOUT_ATTACHMENT {
public:
    ARRANGE_HORIZONTAL_ATTACHMENT();
    ~ARRANGE_HORIZONTAL_ATTACHMENT() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    void apply_layout(WIDGET* widget) override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

private:
    LAYOUT_FLAGS alignment { LAYOUT_FLAGS::LEFT };
    SIZE_LIST sizes;
    int16_t gap = 4;
    int16_t offset = 4;
};
