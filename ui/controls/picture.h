#pragma once
#include "tqos/properties/colour.h"
#include "tqos/text/string.h"
#include "ui/skin/composite_image.h"
#include "ui/widgets/widget.h"

#include <cstdint>

// PICTURE ('pict'): one skin picture named by 'file', at its natural size
// or, for a widget that sizes itself, scaled to the widget; optionally
// recoloured. Two rules: the three replacement colours ('rrep', 'grep',
// 'brep', kept as extra properties and used only when all three are given)
// repaint the picture weighted by its green and blue channels; a tint
// ('colr' with a threshold 'rthr' above 0) maps its brightness around the
// threshold onto one colour. Every change of a recolouring setting reloads
// the picture first, so colours never compound.
class PICTURE : public WIDGET {
public:
    PICTURE();
    ~PICTURE() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    bool handle_message(uint32_t id, EVENT& event) override;
    int16_t get_preferred_width() override;
    int16_t get_preferred_height() override;
    void draw_content(IMAGE_BASE& image) override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    const STRING& get_file_name() const { return file_name; }
    COMPOSITE_IMAGE& get_picture() { return picture; }
    bool is_dirty() const { return dirty; }

private:
    void load_if_empty();
    void fit_to_widget();
    void reload();

    STRING file_name;
    COMPOSITE_IMAGE picture;
    bool fit = true;
    COLOUR tint_colour;
    uint8_t tint_threshold = 0;
    bool dirty = false;
};
