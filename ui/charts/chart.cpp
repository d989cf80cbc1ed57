/*
 * Holds the items and the label text for the bar widgets and routes messages and properties
 * between them, the container and the concrete chart. Layout, pointer and click messages call the
 * concrete class's methods and then still reach the container. A property is tried as the item
 * source, then on the text block, then on the container, with the hint kept away from the text.
 * Drawing one item means choosing its colour, putting it into the picture and drawing that
 * clipped.
 */
#include "ui/charts/chart.h"

#include "tqos/properties/event.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "ui/skin/appearance.h"
#include "ui/skin/composite_image.h"

static constexpr PROPERTY_CODE ITEMS = four_char_code("itms");
static constexpr PROPERTY_CODE HINT = four_char_code("hint");
static constexpr PROPERTY_CODE SIZING = four_char_code("szng");
static constexpr PROPERTY_CODE BAR_COLOUR = four_char_code("barc");
static constexpr PROPERTY_CODE BOX_COLOUR = four_char_code("bcol");
static constexpr PROPERTY_CODE REPLACEMENT_COLOUR = four_char_code("rclr");
static constexpr PROPERTY_CODE REPLACEMENT_THRESHOLD = four_char_code("rthr");

// Grey 85 of a bar picture becomes the bar's colour; lighter and darker
// greys shade it toward the skin's white and black.
static constexpr uint8_t BAR_THRESHOLD = 85;

// [SECTION] CHART

CHART::CHART() : items(new MENU_ITEM_SOURCE)
{
    set_flags(CLICKABLE, true);
}

CHART::~CHART() = default;

MENU_ITEM* CHART::item_at(int32_t index) const
{
    if (!items || index < 0 || index >= items->item_count())
        return nullptr;
    return items->get_item(index);
}

bool CHART::handle_message(uint32_t id, EVENT& event)
{
    switch (id) {
    case four_char_code("layo"):
        // A layout marked 'szng' leaves the concrete chart's rectangles alone, though the
        // container still gets the message.
        if (!event.get(SIZING).as_bool())
            layout_chart(event);
        break;
    case four_char_code("clic"): on_click(event); break;
    case four_char_code("msen"):
    case four_char_code("msmv"): track_pointer(event); break;
    }
    return CONTAINER::handle_message(id, event);
}

bool CHART::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (code == ITEMS) {
        value = items ? items->as_value() : TYPED_VALUE();
        return true;
    }
    if (code == HINT && get_hint(value))
        return true;
    // The hint skips the text block, so that without a hovered hint the container's own is the
    // answer.
    if (code != HINT && text.get_property(code, value))
        return true;
    return CONTAINER::get_property(code, value);
}

bool CHART::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code == ITEMS) {
        MENU_ITEM* given = MENU_ITEM_SOURCE::from_value(value);
        // has_submenu is what tells a source from a plain item, so it must be tested before the
        // cast. The release has to follow the assignment: items takes its own reference first, and
        // only then is the one from from_value given up.
        items = given && given->has_submenu() ? static_cast<MENU_ITEM_SOURCE*>(given) : nullptr;
        if (given)
            given->release();
        request_layout();
        invalidate();
        return true;
    }
    bool changed = false;
    bool needs_layout = false;
    if (code != HINT && text.set_property(code, value, changed, needs_layout)) {
        if (changed || needs_layout)
            invalidate();
        return true;
    }
    return CONTAINER::set_property(code, value);
}

COLOUR CHART::colour_for(const MENU_ITEM& item) const
{
    if (const TYPED_VALUE* own = item.find(BAR_COLOUR); own && own->type_id() != TYPED_VALUE::TYPE_NULL)
        return COLOUR::from_value(*own);
    TYPED_VALUE chart_colour;
    // Asks the container directly, since CHART::get_property would let the text block answer
    // first.
    if (CONTAINER::get_property(BAR_COLOUR, chart_colour))
        return COLOUR::from_value(chart_colour);
    return COLOUR::from_named_colour(SYMBOL("red1"));
}

void CHART::draw_item_picture(
    IMAGE_BASE& image, const MENU_ITEM& item, const RECTANGLE& area, APPEARANCE& appearance, const RECTANGLE& bounds)
{
    const uint32_t state = get_flags() & ~MOUSE_OVER;
    const COLOUR colour = colour_for(item);
    bool changed = false;
    // The kind is read for the same state that is drawn below, as each state may have its own
    // image. The picture may be shared by several charts, so the colour is set anew before every
    // draw.
    if (appearance.select_state_image(state).get_kind() == COMPOSITE_IMAGE::STYLED_BOX) {
        appearance.set_property(BOX_COLOUR, TYPED_VALUE(colour), changed);
    } else {
        appearance.set_property(REPLACEMENT_COLOUR, TYPED_VALUE(colour), changed);
        appearance.set_property(REPLACEMENT_THRESHOLD, TYPED_VALUE(uint32_t(BAR_THRESHOLD)), changed);
    }
    const CLIP_SCOPE clip(image, bounds);
    if (clip.is_empty() || area.is_empty())
        return;
    appearance.draw(image, area, state);
}
