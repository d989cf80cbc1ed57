#pragma once
#include "tqos/properties/flag_names.h"
#include "ui/controls/basic_button.h"

// LABELLED_BUTTON_WITH_ICON: a labelled button with an icon beside its
// label ('icen' on or off, 'icsp' pixels apart, 'ical' its alignment,
// "right,can_scale" at first). Its subclasses (the pop-up button, the
// column headings) give the icon; with the icon off it measures and draws
// exactly as a labelled button.
class LABELLED_BUTTON_WITH_ICON : public LABELLED_BUTTON {
public:
    LABELLED_BUTTON_WITH_ICON();
    ~LABELLED_BUTTON_WITH_ICON() override;

    int16_t get_preferred_width() override;
    int16_t get_preferred_height() override;
    void draw_content(IMAGE_BASE& image) override;
    void get_label_rectangle(RECTANGLE& out) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    virtual void draw_icon(IMAGE_BASE& image);
    virtual APPEARANCE* get_icon_image() = 0;

    // Where the icon goes, worked out against the unreduced label
    // rectangle. An alignment with neither "left" nor "right" centres it.
    RECTANGLE get_icon_rectangle();
    bool is_icon_drawn() { return icon_enabled && get_icon_image(); }

private:
    int16_t icon_width();
    int16_t icon_height();

    bool icon_enabled = true;
    int32_t icon_spacing = 4;
    ALIGNMENT_FLAGS icon_alignment { ALIGNMENT_FLAGS::RIGHT | ALIGNMENT_FLAGS::CAN_SCALE };
};
