#pragma once
#include "tqos/properties/flag_names.h"
#include "ui/attachments/layout_attachment.h"

#include <cstdint>

// AROUND_CENTRE_ATTACHMENT ('acep'): puts the widget on a circle round its
// parent's centre: angle 0 is straight up, angles grow clockwise. The
// alignment (ALIGNMENT_FLAGS) says which point of the widget lies there:
// its left or right edge, top or bottom edge, or its centre.
//
//   'radi'  radius: pixels, or a real number as a fraction of the smaller
//           half-extent of the parent
//   'angl'  degrees      'offs'  {'left', 'top'}: a shift of the centre
class AROUND_CENTRE_ATTACHMENT : public LAYOUT_ATTACHMENT {
public:
    // Centred, radius and angle 0.
    AROUND_CENTRE_ATTACHMENT();
    // The alignment has no property: code that places a widget so gives it
    // here.
    AROUND_CENTRE_ATTACHMENT(ALIGNMENT_FLAGS alignment, int16_t radius, int16_t angle);
    ~AROUND_CENTRE_ATTACHMENT() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    void apply_layout(WIDGET* widget) override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;
    static void register_property_names();

private:
    ALIGNMENT_FLAGS alignment;
    int16_t radius = 0;
    double radius_fraction = 0.0;
    int16_t angle = 0;
    int16_t offset_x = 0;
    int16_t offset_y = 0;
};
