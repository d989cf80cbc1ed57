#pragma once
#include "tqos/properties/forward.h"
#include "ui/widgets/group_box.h"
#include "ui/widgets/widget_iterator.h"

#include <cstdint>

// SCROLLING_BOX ('sbox'): shows one content widget, which may be larger
// than the box, through a clipping window (the mask, 'MASK') with a
// horizontal ('HBAR') and a vertical ('VBAR') scroll bar that show only when
// the content overflows. The box's first child at 'init' becomes the
// content; a box without children gets an empty group 'CONT'.
//
// A content as wide as the box ('fith' false) is never made narrower than
// it needs: 'mncw' (minimum_content_width), or, for a shown part of it (a
// child of the content) that names a minimum_width ('minw') of its own,
// that width instead; the widest need counts. In a narrower box it scrolls
// sideways. So a box of pages laid out for one width can show a page that
// scrolls its own wide part, and keep that page's other part in sight.
//
// Scrolling never lays the content out again: every widget inside the mask
// is shifted by the change and the box is redrawn. Until 'init' has built
// the bars and the mask, the scroll operations do nothing.
class SCROLLING_BOX : public GROUP_BOX {
public:
    // The gap between the content and a bar, in pixels.
    static constexpr int16_t BAR_GAP = 5;

    SCROLLING_BOX();
    ~SCROLLING_BOX() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    bool handle_message(uint32_t id, EVENT& event) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    // {'HBAR', 'VBAR'}: the bars' values, each present when its bar exists.
    virtual bool get_scroll_state(TYPED_VALUE& out) const;
    // A saved value above a bar's maximum raises the maximum first, so a
    // state restored before the next layout is kept until that layout.
    virtual bool set_scroll_state(const TYPED_VALUE& state);

    // Makes the content rows top .. bottom (pixels from the content's top)
    // visible, with a margin of 10 pixels, at the window's bottom when
    // `align_bottom` is set.
    void scroll_to_show(int32_t top, int32_t bottom, bool align_bottom);
    void set_vertical_scroll_position(int32_t position);
    int32_t get_vertical_scroll_position() const;
    // The sideways position, kept within the bar's range as the vertical
    // one is.
    void set_horizontal_scroll_position(int32_t position);
    int32_t get_horizontal_scroll_position() const;

    void build();
    void layout_content();
    void apply_scroll_bars();
    // Brings the widget's top to the window's top, as near as the range
    // allows.
    void reveal_child(WIDGET* widget);
    bool on_key(EVENT& event);

    WIDGET* get_horizontal_bar() const { return horizontal_bar; }
    WIDGET* get_vertical_bar() const { return vertical_bar; }
    GROUP_BOX* get_mask() const { return mask; }
    WIDGET* get_content() const { return content; }
    int16_t get_scroll_x() const { return scroll_x; }
    int16_t get_scroll_y() const { return scroll_y; }

private:
    // The bar's value, lowered to its maximum, and the content moved.
    void set_scroll_position(WIDGET* bar, int32_t position);
    void sizing_pass();
    // The least width the content is laid out at (see above).
    int16_t get_needed_content_width() const;
    void place_content(const RECTANGLE& area);
    void reveal();

    WIDGET* horizontal_bar = nullptr;
    bool content_width_fixed = true;
    WIDGET* vertical_bar = nullptr;
    bool content_height_fixed = false;
    int16_t minimum_content_width = 0;
    GROUP_BOX* mask = nullptr;
    WIDGET* content = nullptr;
    int16_t scroll_x = 0;
    int16_t scroll_y = 0;
    uint32_t reveal_id = NO_ID;
    uint32_t alignment = 0x05;
    const PERSISTENT_CLASS_INFO* horizontal_bar_class = nullptr;
    const PERSISTENT_CLASS_INFO* vertical_bar_class = nullptr;
};

// Moves every widget it visits by a fixed amount; never stops the walk.
class WIDGET_SCROLLER : public WIDGET_ITERATOR {
public:
    WIDGET_SCROLLER(int16_t dx, int16_t dy) : dx(dx), dy(dy) { }
    ~WIDGET_SCROLLER() override;

    bool visit(WIDGET* widget) override;

private:
    int16_t dx;
    int16_t dy;
};
