#pragma once
#include "tqos/properties/flag_names.h"
#include "ui/attachments/layout_attachment.h"
#include "ui/attachments/size_list.h"
#include <cstdint>

// ARRANGE_VERTICAL_ATTACHMENT ('arve'): stacks a container's children top
// to bottom, 'gap ' apart, 'offs' in from the top and bottom. Only the y
// and height of a child change; children are never moved sideways.
//
//   'layo'  sizes, as the horizontal rule's; children beyond the list are
//           left where they are
//   'algn'  "top", "bottom", "middle"; "fill" shares the height out
//           (the first children one pixel more); "extend" gives one child
//           (the last for top, the first for bottom, the middle one for
//           middle) what the others leave
//   'gap '  pixels between children       'offs'  margin
class ARRANGE_VERTICAL_ATTACHMENT : public LAYOUT_ATTACHMENT {
public:
    ARRANGE_VERTICAL_ATTACHMENT();
    ~ARRANGE_VERTICAL_ATTACHMENT() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    void apply_layout(WIDGET* widget) override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

private:
    LAYOUT_FLAGS alignment { LAYOUT_FLAGS::TOP };
    SIZE_LIST sizes;
    uint16_t gap = 0;
    uint16_t offset = 0;
};
