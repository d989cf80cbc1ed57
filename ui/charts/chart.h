#pragma once
#include "tqos/properties/colour.h"
#include "tqos/properties/geometry.h"
#include "ui/controls/menu_item.h"
#include "ui/drawing/clip_scope.h"
#include "ui/skin/forward.h"
#include "ui/text/multi_line_string.h"
#include "ui/widgets/container.h"

#include <cstdint>

// CHART: the base of the widgets that draw the items of a menu source
// ('itms') as bars: each item's property list carries its 'valu' (a length
// as a fraction of the full one), 'text', 'hint', 'barc' (its colour) and
// 'tick'. The chart's own text block is the template of the bar labels, or
// the single label of a stacked bar. Charts are fed only through their
// properties; what they give back is their drawing, their hints and the
// select events of the bar charts.
//
// Replacing the items asks for a layout and a redraw; until the layout has
// run, drawing pairs the old rectangles with the new items index by index,
// so every use of an index goes through item_at, which answers null beyond
// the source.
class CHART : public CONTAINER {
public:
    CHART();
    ~CHART() override;

    bool handle_message(uint32_t id, EVENT& event) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    virtual void layout_chart(EVENT& event) = 0;
    virtual void track_pointer(EVENT& event) = 0;
    virtual void on_click(EVENT& event) = 0;
    // The hovered item's hint; false when there is none.
    virtual bool get_hint(TYPED_VALUE& out) const = 0;

    // Null when the chart holds no source (a value given to 'itms' that was
    // no source leaves none).
    MENU_ITEM_SOURCE* get_items() const { return items.get(); }
    // Null without a source or beyond its items.
    MENU_ITEM* item_at(int32_t index) const;
    MULTI_LINE_STRING& get_text_block() { return text; }

protected:
    // The colour of an item's bar: the item's 'barc', else the chart's,
    // else the skin's "red1".
    COLOUR colour_for(const MENU_ITEM& item) const;
    // An item's picture over its rectangle in the chart's state without
    // the pointer (hovering never changes a bar): a drawn box takes the
    // colour as its box colour, a picture is recoloured around it. The
    // drawing is held inside `bounds`, so that a value beyond its range
    // never reaches past the chart's own room.
    void draw_item_picture(IMAGE_BASE& image, const MENU_ITEM& item, const RECTANGLE& area, APPEARANCE& appearance,
        const RECTANGLE& bounds);

    MENU_ITEM_SOURCE_REF items;
    MULTI_LINE_STRING text;
};
