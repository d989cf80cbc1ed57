#pragma once
#include "ui/attachments/attachment.h"
#include "ui/widgets/forward.h"

#include <cstdint>

// MOVEABLE_ATTACHMENT ('mvat'): the user drags the widget with the mouse.
// The press remembers where in the widget it was grabbed (and, with
// 'disl', takes the widget out of layout); each move while held puts the
// widget's centre back at the same distance from the pointer. With 'kinp'
// the widget stays wholly inside its parent's area; with 'pinp' only the
// pointer is held there. With 'ignc' presses on the widget's children are
// left to them.
class MOVEABLE_ATTACHMENT : public ATTACHMENT {
public:
    ~MOVEABLE_ATTACHMENT() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    bool handle_message(uint32_t id, EVENT& event) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

private:
    void grab(WIDGET* widget, const EVENT& event);
    void drag(WIDGET* widget, const EVENT& event);

    uint32_t mode = 15;
    int16_t grab_x = 0;
    int16_t grab_y = 0;
    bool disable_layouts = true;
    bool request_layout = false;
    bool pin_in_parent = false;
    bool keep_in_parent = true;
    bool ignore_clicks_on_children = true;
};
