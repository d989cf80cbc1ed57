/*
 * Holds one colour in two forms, a COLOUR and its hue, saturation and lightness as fractions, and
 * keeps six edit boxes, a selector and a swatch in step with both. A change arrives through
 * handle_message, as typing, a pick or a reset, or through set_property. Each path works out both
 * forms, stores them with set_new_colour and refreshes the widgets that did not cause the change.
 * Most of these steps are chained with &&, so a missing child stops whatever follows it, and the
 * order of a chain matters. On ACCEPT both forms are written into the event before the base dialog
 * handles it.
 */
#include "database/editor/dialogs/colour_dialog.h"

#include "database/editor/widget_property_codes.h"
#include "database/editor/widgets/hsl_selector.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_value.h"
#include "ui/descriptions/widget_creation.h"

#include <algorithm>

using namespace widget_property;

namespace {

// Indexed by COMPONENT: handle_message casts the position found here straight to that enum, so the
// two orders must match.
constexpr uint32_t CHANGE_EVENTS[COLOUR_DIALOG::COMPONENT_COUNT] = { four_char_code("chgr"), four_char_code("chgg"),
    four_char_code("chgb"), four_char_code("chgh"), four_char_code("chgs"), four_char_code("chgl") };

COLOUR colour_of(const COLOUR_VALUES& hsl)
{
    COLOUR colour;
    colour.from_hsl(hsl);
    return colour;
}

// A typed component: 0 to 255, a number beyond held to the nearer end.
uint8_t component_of(const STRING& text)
{
    // The clamp comes before the narrowing cast: 300 gives 255, where the cast alone would wrap it
    // to 44, and -5 gives 0.
    return uint8_t(std::clamp(text.parse_first_number(), 0, 255));
}

} // namespace

COLOUR_DIALOG::COLOUR_DIALOG() : DIALOG(2, { .file = "colour dialog", .width = 470, .height = 300 }) { }

TQ_DEFINE_WIDGET_CLASS(COLOUR_DIALOG, four_char_code("colr"))

// [SECTION] What the field keeps

COLOUR COLOUR_DIALOG::kept(COLOUR chosen) const
{
    return keeps == KEEPS::STREAM_FORM ? chosen.kept_by_stream_form() : chosen;
}

// [SECTION] Showing the colour

bool COLOUR_DIALOG::show_rgb(const COLOUR_VALUES& shown)
{
    return show_rgb(colour_of(shown));
}

bool COLOUR_DIALOG::show_rgb(COLOUR shown)
{
    const uint8_t bytes[] = { shown.get_red(), shown.get_green(), shown.get_blue() };
    for (const COMPONENT component : { RED, GREEN, BLUE }) {
        WIDGET* box = child(component);
        if (!box)
            return false;
        // The skipped box must still exist, since the lookup above comes first; neither its text
        // on screen nor its entry in texts changes.
        if (component == typed_into)
            continue;
        texts[component] = STRING(int32_t(bytes[component]));
        box->set_property(TEXT, TYPED_VALUE(texts[component]));
    }
    return true;
}

bool COLOUR_DIALOG::show_hsl(const COLOUR_VALUES& shown)
{
    const double fractions[] = { shown.first, shown.second, shown.third };
    for (const COMPONENT component : { HUE, SATURATION, LIGHTNESS }) {
        WIDGET* box = child(component);
        if (!box)
            return false;
        if (component == typed_into)
            continue;
        // HUE is the fourth enumerator, so subtracting it maps 3 to 5 onto 0 to 2. Adding 0.5
        // before the truncating cast rounds to nearest: a fraction of 0.5 gives 127.5, then 128.
        texts[component] = STRING(int32_t(fractions[component - HUE] * 255 + 0.5));
        box->set_property(TEXT, TYPED_VALUE(texts[component]));
    }
    return true;
}

bool COLOUR_DIALOG::set_new_colour(const COLOUR_VALUES& new_hsl)
{
    return set_new_colour(new_hsl, colour_of(new_hsl));
}

bool COLOUR_DIALOG::set_new_colour(const COLOUR_VALUES& new_hsl, COLOUR exact)
{
    // Both forms are stored before the swatch is looked up, so they change even when this answers
    // false. The fractions are stored as given; only the colour goes through kept.
    hsl = new_hsl;
    colour = kept(exact);
    WIDGET* swatch = new_colour_swatch.find(*this);
    if (!swatch)
        return false;
    swatch->set_property(COLOUR_CODE, TYPED_VALUE(colour));
    return true;
}

bool COLOUR_DIALOG::update_selector(const COLOUR_VALUES& shown)
{
    WIDGET* found = selector.find(*this);
    if (!found)
        return false;
    found->set_property(HSL, TYPED_VALUE(pack_hsl(shown)));
    return true;
}

// [SECTION] Changing the colour

bool COLOUR_DIALOG::set_from_typed_component(COMPONENT component, const STRING& text)
{
    COLOUR_VALUES new_hsl = hsl;
    COLOUR composed;
    // Relies on RED, GREEN and BLUE coming first in COMPONENT. This branch starts from the stored
    // bytes, the other from the stored fractions, so the two components not typed keep their
    // values.
    if (component <= BLUE) {
        uint8_t bytes[] = { colour.get_red(), colour.get_green(), colour.get_blue() };
        bytes[component] = component_of(text);
        composed = kept(COLOUR::from_channels(bytes[RED], bytes[GREEN], bytes[BLUE]));
        // The fractions come from the colour after kept, so with STREAM_FORM a typed red of 255
        // gives the hue, saturation and lightness of red 248.
        composed.to_hsl(new_hsl);
    } else {
        // Pointers into new_hsl let one index replace a single fraction: a typed 51 becomes 0.2.
        // Here new_hsl stays as typed and only composed goes through kept.
        double* fractions[] = { &new_hsl.first, &new_hsl.second, &new_hsl.third };
        *fractions[component - HUE] = double(component_of(text)) / 255;
        composed = kept(colour_of(new_hsl));
    }
    // The box typed into keeps the typing as it is, caret and all, and
    // keeps as its owner's text the value shown before: once the typing is
    // done (the box left, Return), the box hands it over, and shows the
    // value the colour holds.
    typed_into = component;
    // set_new_colour comes last, so a missing box or selector leaves the stored colour as it was.
    const bool shown
        = update_selector(new_hsl) && show_rgb(composed) && show_hsl(new_hsl) && set_new_colour(new_hsl, composed);
    // Reset before the early return as well; otherwise later refreshes would go on skipping this
    // box.
    typed_into = COMPONENT_COUNT;
    if (!shown)
        return false;
    texts[component] = text;
    // A text handed in otherwise than typed there is shown as it came.
    WIDGET* box = child(component);
    // The box needs no null check: the chain above succeeds only if show_rgb and show_hsl found
    // all six.
    if (box->get_property_value(TEXT).as_string() != text)
        box->set_property(TEXT, TYPED_VALUE(text));
    return true;
}

// Works because typed_into is COMPONENT_COUNT outside set_from_typed_component, so no box is
// skipped.
bool COLOUR_DIALOG::show_stored_values()
{
    return show_rgb(colour) && show_hsl(hsl);
}

bool COLOUR_DIALOG::set_from_colour(COLOUR new_colour)
{
    const COLOUR exact
        = kept(COLOUR::from_channels(new_colour.get_red(), new_colour.get_green(), new_colour.get_blue()));
    COLOUR_VALUES new_hsl;
    exact.to_hsl(new_hsl);
    return show_rgb(exact) && show_hsl(new_hsl) && update_selector(new_hsl) && set_new_colour(new_hsl, exact);
}

bool COLOUR_DIALOG::handle_message(uint32_t id, EVENT& event)
{
    for (uint8_t component = 0; component < COMPONENT_COUNT; ++component) {
        if (id != CHANGE_EVENTS[component])
            continue;
        // The result is dropped: the event counts as handled even when a child is missing.
        set_from_typed_component(COMPONENT(component), event.get(TEXT).as_string());
        return true;
    }
    switch (id) {
    case TYPING_DONE: show_stored_values(); return true;
    case four_char_code("nhsl"): {
        // The selector already shows the pick, so it is not updated. set_new_colour must run
        // first, because show_rgb then reads the member it has just stored, already in the form
        // the field keeps.
        const COLOUR_VALUES picked = unpack_hsl(event.get(HSL).as_unsigned_long());
        (void)(set_new_colour(picked) && show_hsl(picked) && show_rgb(colour));
        return true;
    }
    case four_char_code("dflt"): set_from_colour(event.get(COLOUR_CODE).as_colour()); return true;
    // Breaks instead of returning, so the base dialog receives the event with both values in it.
    case ACCEPT:
        event.set(COLOUR_CODE, TYPED_VALUE(colour));
        event.set(HSL, TYPED_VALUE(pack_hsl(hsl)));
        break;
    }
    return DIALOG::handle_message(id, event);
}

bool COLOUR_DIALOG::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    case COLOUR_CODE: value = TYPED_VALUE(colour); return true;
    case HSL: value = TYPED_VALUE(pack_hsl(hsl)); return true;
    }
    return DIALOG::get_property(code, value);
}

bool COLOUR_DIALOG::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case COLOUR_CODE: set_from_colour(COLOUR::from_value(value)); return true;
    case HSL: {
        // The fractions are stored as they arrive rather than taken again from the colour;
        // show_rgb comes last because it reads the colour set_new_colour stores.
        const COLOUR_VALUES new_hsl = unpack_hsl(value.as_unsigned_long());
        (void)(update_selector(new_hsl) && set_new_colour(new_hsl) && show_hsl(new_hsl) && show_rgb(colour));
        return true;
    }
    }
    return DIALOG::set_property(code, value);
}

COLOUR_DIALOG* open_colour_dialog(COLOUR colour, COLOUR_DIALOG::KEEPS keeps)
{
    auto* dialog = dynamic_cast<COLOUR_DIALOG*>(create_widget_from_class(&COLOUR_DIALOG::class_info(), PROPERTY_VALUE_LIST()));
    if (!dialog)
        return nullptr;
    // Must precede the COLOUR_CODE property below: set_from_colour passes the colour through kept,
    // which reads this setting at that moment.
    dialog->set_keeps(keeps);
    // OK accepts with the colour, Cancel cancels.
    dialog->set_button_reply(DIALOG::OK, COLOUR_DIALOG::ACCEPT);
    dialog->set_button_reply(DIALOG::CANCEL, DIALOG::CANCEL);
    if (!dialog->show_modal()) {
        delete dialog;
        return nullptr;
    }
    dialog->set_property(COLOUR_DIALOG::COLOUR_CODE, TYPED_VALUE(colour));
    return dialog;
}
