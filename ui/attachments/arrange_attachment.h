#pragma once
#include "tqos/properties/flag_names.h"
#include "ui/attachments/layout_attachment.h"
#include "ui/attachments/size_list.h"

#include <cstdint>

// ARRANGE_ATTACHMENT: lays a container's children out one after the other
// along one axis, 'gap ' apart, starting 'offs' in from the side the
// alignment names. Only a child's place and size along the axis change.
// The row ('arhz') and the column ('arve') are this one rule:
//
//   'layo'  sizes ("100 -50 -50": pixels, or negative shares in percent);
//           children beyond the list are left where they are
//   'algn'  the near side ("left", "top"), the far side ("right",
//           "bottom") or "middle"; "fill" shares the length out; "extend"
//           gives one child (the last for the near side, the first for the
//           far side, the middle one for middle) what the others leave
//   'gap '  pixels between children (4); negative overlaps them
//   'offs'  the margin at either end (4)
//
// The axes differ where their descriptions do: a row shares out by "fill"
// equal widths and centres the pixels left over, a column gives them to
// its first children; an extended child in a row reaches the row's far
// edge, one in a column stops the margin short of it.
class ARRANGE_ATTACHMENT : public LAYOUT_ATTACHMENT {
public:
    enum class AXIS : uint8_t { HORIZONTAL, VERTICAL };

    ~ARRANGE_ATTACHMENT() override;

    void apply_layout(WIDGET* widget) override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

protected:
    explicit ARRANGE_ATTACHMENT(AXIS axis);

private:
    // The children that take part, counted.
    int32_t count_taking_part(CONTAINER& container, int32_t count) const;

    AXIS axis;
    LAYOUT_FLAGS alignment;
    SIZE_LIST sizes;
    int16_t gap = 4;
    int16_t offset = 4;
};

// ARRANGE_HORIZONTAL_ATTACHMENT ('arhz'): a row, from the left by default.
class ARRANGE_HORIZONTAL_ATTACHMENT : public ARRANGE_ATTACHMENT {
public:
    ARRANGE_HORIZONTAL_ATTACHMENT();
    ~ARRANGE_HORIZONTAL_ATTACHMENT() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
};

// ARRANGE_VERTICAL_ATTACHMENT ('arve'): a column, from the top by default;
// children are never moved sideways.
class ARRANGE_VERTICAL_ATTACHMENT : public ARRANGE_ATTACHMENT {
public:
    ARRANGE_VERTICAL_ATTACHMENT();
    ~ARRANGE_VERTICAL_ATTACHMENT() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
};
