#pragma once
#include "database/editor/panel_framework/layout_child.h"
#include "database/editor/widget_class.h"
#include "tqos/properties/colour.h"
#include "tqos/text/string.h"
#include "ui/dialogs/dialog.h"

#include <cstdint>

// COLOUR_DIALOG ('colr', layout "colour dialog"): a colour chosen with the
// selector 'hsls', typed as red, green and blue ('red ', 'gren', 'blue')
// or as hue, saturation and lightness ('hue ', 'satr', 'lght'), each
// 0 to 255, and shown on the swatch 'newc'. Every way of changing it
// updates the others; a typed text stays as the user types it, and once he
// is done with the box (he leaves it, or presses Return) it shows the
// value the colour holds: a number beyond 0 to 255 held to that range. The
// accepting reply ('ncol') carries 'colr' and 'hsl '.
//
// Edit box events: 'chgr', 'chgg', 'chgb', 'chgh', 'chgs', 'chgl' at
// every change, 'chgd' when the typing in a box is done; the selector's
// change event 'nhsl'; 'dflt' with 'colr' resets the colour.
//
// Opened for a field the files keep in COLOUR's 16-bit stream form, the
// dialog holds the colour as the field will keep it, whichever way it was
// chosen: the swatch, OK's reply and the red, green and blue boxes show
// that colour (the red box 248 once 255 typed there is done), so that what
// the user accepts is what the page, the dialog opened again, and the
// files after a save and a load show. The hue, saturation and lightness
// stay as the user typed or picked them, as they do for a colour of every
// bit (which is itself the nearest colour to them): taken again from each
// colour kept, they would wander with every box typed into.
class COLOUR_DIALOG : public DIALOG {
public:
    // What the field edited keeps of a colour: every bit, or the 16-bit
    // stream form (a record's colours).
    enum class KEEPS : uint8_t { EVERY_BIT, STREAM_FORM };

    static constexpr PROPERTY_CODE COLOUR_CODE = four_char_code("colr");
    static constexpr PROPERTY_CODE HSL = four_char_code("hsl ");
    static constexpr uint32_t NEW_COLOUR = four_char_code("newc");
    static constexpr uint32_t SELECTOR = four_char_code("hsls");
    static constexpr uint32_t ACCEPT = four_char_code("ncol");
    static constexpr uint32_t TYPING_DONE = four_char_code("chgd");

    // The components in the order of the texts: red, green, blue, hue,
    // saturation, lightness.
    enum COMPONENT : uint8_t { RED, GREEN, BLUE, HUE, SATURATION, LIGHTNESS, COMPONENT_COUNT };

    TQ_WIDGET_CLASS(COLOUR_DIALOG)

    bool handle_message(uint32_t id, EVENT& event) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    // Each answers false when a child it needs is missing.
    bool show_rgb(const COLOUR_VALUES& hsl);
    bool show_rgb(COLOUR shown);
    bool show_hsl(const COLOUR_VALUES& hsl);
    bool set_new_colour(const COLOUR_VALUES& hsl);
    // The exact colour beside its hue, saturation and lightness: a colour
    // given or typed as red, green and blue keeps its bytes, which the way
    // through hue, saturation and lightness can move by one.
    bool set_new_colour(const COLOUR_VALUES& hsl, COLOUR exact);
    bool update_selector(const COLOUR_VALUES& hsl);
    // A typed component (the others as they are) becomes the colour: red,
    // green or blue, or hue, saturation or lightness. A number beyond 0 to
    // 255 is held to that range. The box typed into keeps the typing; the
    // others show the colour.
    bool set_from_typed_component(COMPONENT component, const STRING& text);
    // Every box shows the value the colour holds, the one typed into too:
    // the typing there is done.
    bool show_stored_values();
    // A colour given stays exactly that colour (as the field keeps it).
    bool set_from_colour(COLOUR new_colour);
    // Set by the opener before the colour is given.
    void set_keeps(KEEPS kept) { keeps = kept; }

    COLOUR get_colour() const { return colour; }
    const COLOUR_VALUES& get_hsl() const { return hsl; }

private:
    WIDGET* child(COMPONENT component) { return component_boxes[component].find(*this); }
    // The colour as the field edited keeps it.
    COLOUR kept(COLOUR chosen) const;

    LAYOUT_CHILD<> new_colour_swatch { NEW_COLOUR, LAYOUT_DEPTH::ANY_DEPTH };
    LAYOUT_CHILD<> selector { SELECTOR, LAYOUT_DEPTH::ANY_DEPTH };
    // In the order of COMPONENT.
    LAYOUT_CHILD<> component_boxes[COMPONENT_COUNT] { LAYOUT_CHILD<>(four_char_code("red "), LAYOUT_DEPTH::ANY_DEPTH),
        LAYOUT_CHILD<>(four_char_code("gren"), LAYOUT_DEPTH::ANY_DEPTH),
        LAYOUT_CHILD<>(four_char_code("blue"), LAYOUT_DEPTH::ANY_DEPTH),
        LAYOUT_CHILD<>(four_char_code("hue "), LAYOUT_DEPTH::ANY_DEPTH),
        LAYOUT_CHILD<>(four_char_code("satr"), LAYOUT_DEPTH::ANY_DEPTH),
        LAYOUT_CHILD<>(four_char_code("lght"), LAYOUT_DEPTH::ANY_DEPTH) };
    COLOUR_VALUES hsl;
    COLOUR colour;
    STRING texts[COMPONENT_COUNT];
    // The box whose typing set_from_typed_component takes, which the
    // showing of the colour passes by; COMPONENT_COUNT for none.
    COMPONENT typed_into = COMPONENT_COUNT;
    KEEPS keeps = KEEPS::EVERY_BIT;
};

// A colour dialog on the modal layer, showing the colour as the field it
// edits keeps it; null when none could be made. The caller aims its reply
// ('evtg').
COLOUR_DIALOG* open_colour_dialog(COLOUR colour, COLOUR_DIALOG::KEEPS keeps = COLOUR_DIALOG::KEEPS::EVERY_BIT);
