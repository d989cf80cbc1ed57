#pragma once
#include "tqos/properties/property_link.h"
#include "ui/widgets/group_box.h"

#include <cstdint>

class APPEARANCE;

// PLAIN_BOX ('pbox'): a group box drawn with a skin picture behind its
// children (the skin's default box unless 'aprn' names another). Its
// rectangle for the children is the part inside the picture's borders.
class PLAIN_BOX : public GROUP_BOX {
public:
    PLAIN_BOX();
    ~PLAIN_BOX() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    virtual APPEARANCE* get_appearance();

    // Inside the picture's borders.
    void get_rectangle(RECTANGLE& out) const override;
    // The content grown by the picture's borders becomes the rectangle.
    void set_content_rectangle(const RECTANGLE& content) override;
    void draw_content(IMAGE_BASE& image) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

protected:
    // The property set on the link; with a change, the rectangle takes the
    // picture's fixed sizes and the box is invalidated. False for codes the
    // link does not take.
    bool set_link_property_and_fit(APPEARANCE_LINK<1>& link, PROPERTY_CODE code, const TYPED_VALUE& value);
    APPEARANCE_LINK<1>& get_box_link() { return box_link; }

private:
    APPEARANCE_LINK<1> box_link;
};

// BORDERED_BOX ('bbox'): a plain box whose default picture is
// "boxes/bordered/paper"; the base of the titled boxes and the dialogs.
class BORDERED_BOX : public PLAIN_BOX {
public:
    BORDERED_BOX();
    ~BORDERED_BOX() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
};

// The process-wide default pictures of the boxes, made on first use and
// kept until exit; flags 0 (no over state, no fixed size).
APPEARANCE* get_box_picture(const char* name);
