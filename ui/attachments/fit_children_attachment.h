#pragma once
#include "tqos/properties/flag_names.h"
#include "ui/attachments/layout_attachment.h"

#include <cstdint>

// FIT_CHILDREN_ATTACHMENT ('fitc'): sizes a container to its children, on
// the axes whose two side bits the alignment holds: to the largest child
// (the default), to the children's extent ("extend") or to their sum with
// gaps ("fill"), plus 'offs' and the container's frame. Only children of
// the rule's 'grup' count.
//
//   'algn'  alignment   'gap '   'offs' (4)   'grup'  group (0)
class FIT_CHILDREN_ATTACHMENT : public LAYOUT_ATTACHMENT {
public:
    FIT_CHILDREN_ATTACHMENT();
    ~FIT_CHILDREN_ATTACHMENT() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    void apply_layout(WIDGET* widget) override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;

private:
    uint16_t offset = 4;
    uint16_t gap = 0;
    LAYOUT_FLAGS alignment { LAYOUT_FLAGS::ALL };
    int16_t group = 0;
};
