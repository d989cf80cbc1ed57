/*
 * Drives a colour property of a widget back and forth between two colours. Messages to the widget
 * decide when ticks arrive, each tick works out a colour from the timer's progress and the current
 * direction, and the widget is written to only when that colour differs from the last one written.
 * The first colour can come from the widget itself, so 'init' has to read it before a tick
 * overwrites the property.
 */
#include "ui/attachments/flash_colour_attachment.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "ui/widgets/widget.h"

static constexpr PROPERTY_CODE RATE = four_char_code("rate");
static constexpr PROPERTY_CODE COLOUR_1 = four_char_code("col1");
static constexpr PROPERTY_CODE COLOUR_2 = four_char_code("col2");
static constexpr PROPERTY_CODE COLOUR_PROPERTY = four_char_code("prop");

FLASH_COLOUR_ATTACHMENT::FLASH_COLOUR_ATTACHMENT() : timer(0, 1000) { }

FLASH_COLOUR_ATTACHMENT::~FLASH_COLOUR_ATTACHMENT() = default;

const PERSISTENT_CLASS_INFO& FLASH_COLOUR_ATTACHMENT::class_info()
{
    return CLASS_INFO_TEMPLATE<FLASH_COLOUR_ATTACHMENT>::instance(four_char_code("flcl"), four_char_code("atch"),
        "FLASH_COLOUR_ATTACHMENT");
}

// "get_property" and "set_property" belong to the global attachments, so
// the two colours have words of their own.
void FLASH_COLOUR_ATTACHMENT::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "colour_property", COLOUR_PROPERTY },
        { "flash_colour_1", COLOUR_1 },
        { "flash_colour_2", COLOUR_2 },
        { "rate", RATE },
    };
    register_property_words(words);
}

bool FLASH_COLOUR_ATTACHMENT::handle_message(uint32_t id, EVENT& event)
{
    // The base still gets the message, as 'ENAT' has to reach it for a disabled attachment to be
    // enabled again.
    if (!is_enabled())
        return ATTACHMENT::handle_message(id, event);
    WIDGET* widget = dynamic_cast<WIDGET*>(event.get_current_handler());
    if (!widget)
        return ATTACHMENT::handle_message(id, event);
    switch (id) {
    case four_char_code("init"):
        widget->subscribe(FLASH_TICK);
        // Taken once: a later 'init' keeps this colour instead of picking up one that a tick has
        // left in the property.
        if (!has_colour_1) {
            colour_1 = widget->get_property_value(colour_property).as_colour();
            has_colour_1 = true;
        }
        return false;
    case FLASH_TICK:
        tick(widget);
        return true;
    case four_char_code("hidn"):
    case four_char_code("hidp"):
    case four_char_code("dsbd"):
        widget->unsubscribe(FLASH_TICK);
        return false;
    case four_char_code("shwn"):
    case four_char_code("shwp"):
    case four_char_code("enbd"):
        widget->subscribe(FLASH_TICK);
        return false;
    }
    return ATTACHMENT::handle_message(id, event);
}

// Each byte from `from` towards `to`, truncated towards zero.
static COLOUR interpolate(COLOUR from, COLOUR to, double t)
{
    uint32_t word = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // From 100 to 75 at t = 0.5 the step is -12.5, cut to -12, so the byte becomes 88.
        const int32_t a = int32_t((from.get_word() >> shift) & 0xFF);
        const int32_t b = int32_t((to.get_word() >> shift) & 0xFF);
        const int32_t c = a + int32_t(double(b - a) * t);
        word |= uint32_t(c & 0xFF) << shift;
    }
    return COLOUR(word);
}

void FLASH_COLOUR_ATTACHMENT::tick(WIDGET* widget)
{
    // A flip turns the fade round: where it ran from colour 1 to colour 2, it now starts at colour
    // 2 and goes back.
    if (timer.has_expired())
        direction = !direction;
    double t = timer.fraction_elapsed();
    // Beyond 1 a byte could leave its range and wrap in the mask: from 0 to 200 at 1.5 gives 300,
    // which would be stored as 44.
    if (t > 1.0)
        t = 1.0;
    const COLOUR colour = direction ? interpolate(colour_2, colour_1, t) : interpolate(colour_1, colour_2, t);
    // Close ticks can round to the same colour. A colour written to the property by other code
    // stays until the computed one changes.
    if (!has_last_applied || colour.get_word() != last_applied.get_word()) {
        widget->set_property(colour_property, TYPED_VALUE(colour));
        last_applied = colour;
        has_last_applied = true;
    }
}

bool FLASH_COLOUR_ATTACHMENT::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    case RATE: value = TYPED_VALUE(timer.get_period()); return true;
    case COLOUR_1:
        // A colour not yet known is left unanswered; colour 1 becomes known by being set or at
        // 'init'.
        if (!has_colour_1)
            return false;
        value = TYPED_VALUE(colour_1);
        return true;
    case COLOUR_2:
        if (!has_colour_2)
            return false;
        value = TYPED_VALUE(colour_2);
        return true;
    case COLOUR_PROPERTY: value = TYPED_VALUE(colour_property); return true;
    }
    return ATTACHMENT::get_property(code, value);
}

bool FLASH_COLOUR_ATTACHMENT::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case RATE: timer.set_period(value.as_unsigned_long()); return true;
    case COLOUR_1:
        colour_1 = value.as_colour();
        has_colour_1 = true;
        return true;
    case COLOUR_2:
        colour_2 = value.as_colour();
        has_colour_2 = true;
        return true;
    case COLOUR_PROPERTY: colour_property = value.as_unsigned_long(); return true;
    }
    return ATTACHMENT::set_property(code, value);
}
