#pragma once
#include "database/editor/widget_class.h"
#include "tqos/properties/colour.h"
#include "tqos/properties/property_link.h"
#include "tqos/system/image_base.h"
#include "ui/widgets/widget.h"

#include <cstdint>

// Hue, saturation and lightness packed like a colour: each fraction times
// 255, truncated, hue in bits 16-23, saturation in 8-15, lightness in 0-7.
uint32_t pack_hsl(const COLOUR_VALUES& hsl);
COLOUR_VALUES unpack_hsl(uint32_t packed);

// HSL_SELECTOR ('hsls'): a saturation-lightness square for the current hue
// (saturation growing to the right, lightness downwards) beside a vertical
// hue bar, each with a marker. Pressing in the square or on the bar (or in
// the margin to its right) and dragging picks a colour; a drag keeps to the
// area it started in, held to its edges. Each pick sends the change event
// ('clre') with 'hsl ' (packed) and 'colr'. 'colr' and 'hsl ' set the
// colour quietly.
//
//   +--------------------------+ +--+ <
//   | square: w - 30 wide      | |  | hue bar 10 wide, 8 from the right
//   +--------------------------+ +--+
class HSL_SELECTOR : public WIDGET {
public:
    static constexpr PROPERTY_CODE COLOUR_CODE = four_char_code("colr");
    static constexpr PROPERTY_CODE HSL = four_char_code("hsl ");
    static constexpr PROPERTY_CODE CHANGE_EVENT = four_char_code("clre");

    enum class DRAG : uint8_t { NONE = 0, HUE_BAR = 1, SQUARE = 2 };

    // The destructor gives the change event back to its pool.
    TQ_WIDGET_CLASS(HSL_SELECTOR)

    bool handle_message(uint32_t id, EVENT& event) override;
    void draw_content(IMAGE_BASE& image) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    // Stores the colour, places both markers and redraws; sends nothing.
    void set_hsl(const COLOUR_VALUES& new_hsl);
    const COLOUR_VALUES& get_hsl() const { return hsl; }

    // The areas of the current rectangle (laid out on first need).
    const RECTANGLE& get_square() { return laid_out(square); }
    const RECTANGLE& get_hue_bar() { return laid_out(hue_bar); }
    const RECTANGLE& get_square_marker() { return laid_out(square_marker); }
    const RECTANGLE& get_hue_marker() { return laid_out(hue_marker); }
    DRAG get_drag() const { return drag; }

private:
    void layout_if_needed();
    // The area, once the current rectangle is laid out.
    const RECTANGLE& laid_out(const RECTANGLE& area);
    void place_markers();
    void build_images();
    // Picks the colour at the point for the current drag and tells the
    // change event's target.
    void apply_point(COORDINATE point);

    COLOUR_VALUES hsl;
    EVENT_LINK change_link { CHANGE_EVENT };
    IMAGE square_image;
    IMAGE hue_bar_image;
    IMAGE square_marker_image;
    IMAGE hue_marker_image;
    RECTANGLE square;
    RECTANGLE hue_bar;
    RECTANGLE hue_bar_click_area;
    RECTANGLE square_marker { 0, 0, 8, 8 };
    RECTANGLE hue_marker { 0, 0, 4, 5 };
    bool layout_needed = true;
    DRAG drag = DRAG::NONE;
};
