#pragma once
#include "tqos/properties/property_link.h"
#include "tqos/text/string.h"
#include "ui/controls/basic_button.h"
#include "ui/drawing/resource.h"

#include <cstdint>

// ICON_BUTTON ('ibtn'): a button that shows one picture ('file') centred in
// its rectangle, over the shared "icon" look while it has no picture. It
// is 32 x 32 unless its picture says otherwise.
class ICON_BUTTON : public COMPOSITE_BUTTON {
public:
    ICON_BUTTON();
    ~ICON_BUTTON() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    int16_t get_preferred_width() override;
    int16_t get_preferred_height() override;
    void draw_content(IMAGE_BASE& image) override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    void load_icon();

private:
    PICTURE_RESOURCE icon_picture;
    STRING icon_file;
    APPEARANCE_LINK<1> appearance_link;
};

// ACTION_BUTTON ('abtn'): a labelled button drawn with the shared
// "button/button" look; its outline is its label rectangle.
class ACTION_BUTTON : public LABELLED_BUTTON {
public:
    ACTION_BUTTON();
    ~ACTION_BUTTON() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    void get_outline_rectangle(RECTANGLE& out) const override;
};
