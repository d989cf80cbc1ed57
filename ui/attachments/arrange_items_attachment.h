#pragma once
#include "tqos/properties/flag_names.h"
#include "ui/attachments/layout_attachment.h"

#include <cstdint>

// ARRANGE_ITEMS_ATTACHMENT ('arit'): flows a container's children into
// rows, left to right, 'gap ' apart, starting 'offs' in from the left and
// top. A child that does not end before the right edge, or that answers
// 'folb' at all, starts a new row. With "middle" each row is centred
// (suited to rows of equal items: a row is placed again at the size of
// the child that closes it).
//
//   'algn'  alignment    'gap '  pixels between items and rows   'offs'
class ARRANGE_ITEMS_ATTACHMENT : public LAYOUT_ATTACHMENT {
public:
    ARRANGE_ITEMS_ATTACHMENT();
    ~ARRANGE_ITEMS_ATTACHMENT() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    void apply_layout(WIDGET* widget) override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

private:
    LAYOUT_FLAGS alignment { LAYOUT_FLAGS::LEFT };
    uint16_t gap = 0;
    uint16_t offset = 0;
};
