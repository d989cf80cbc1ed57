#pragma once
#include "tqos/properties/flag_names.h"
#include "ui/attachments/layout_attachment.h"

#include <cstdint>

// STICK_TO_OBJECT_ATTACHMENT ('stko'): lines one side of the widget up with
// a side of a sibling ('targ', found by id in the parent), 'offs' beyond
// it. With 'move' the widget moves there whole; otherwise only that side
// moves and the opposite one stays.
//
//   'gets'  the sibling's side   'sets'  the widget's side (LAYOUT_FLAGS)
//   'usea'  measure the sibling's 'arct'   'usec'  its content rectangle
class STICK_TO_OBJECT_ATTACHMENT : public LAYOUT_ATTACHMENT {
public:
    STICK_TO_OBJECT_ATTACHMENT();
    ~STICK_TO_OBJECT_ATTACHMENT() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    void apply_layout(WIDGET* widget) override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;
    static void register_property_names();

    static constexpr uint32_t MOVE = 1;
    static constexpr uint32_t USE_ACTIVE_RECTANGLE = 2;
    static constexpr uint32_t USE_CONTENT_RECTANGLE = 4;

private:
    int16_t offset = 0;
    uint32_t target = 0;
    LAYOUT_FLAGS get_side;
    LAYOUT_FLAGS set_side;
    FLAGS options;
};
