#pragma once
#include "tqos/properties/geometry.h"
#include "ui/attachments/attachment.h"
#include "ui/attachments/forward.h"
#include "ui/widgets/forward.h"

#include <cstdint>

// LAYOUT_ATTACHMENT: the base of every layout rule. On 'layo' the rule
// computes a rectangle for the widget that carries it, or (with
// 'laye', layout_children) for each of that widget's children, and places
// it. A widget takes part when it is visible, not excluded from layout
// ('dsla'), and its embed_in_frame flag equals the rule's 'einf', so frame
// parts and content parts can carry separate rules.
//
// The rule never answers 'layo': the event goes on to the widget and its
// children.
class LAYOUT_ATTACHMENT : public ATTACHMENT {
public:
    explicit LAYOUT_ATTACHMENT(bool layout_children = false) : layout_children(layout_children) { }
    ~LAYOUT_ATTACHMENT() override;

    bool handle_message(uint32_t id, EVENT& event) override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    // The rule itself, for one widget.
    virtual void apply_layout(WIDGET* widget) = 0;

    bool qualifies(const WIDGET* widget) const;
    // set_layout_rectangle, unless the widget is excluded from layout.
    static void place_widget(WIDGET* widget, const RECTANGLE& rectangle);
    // What a rule measures against: the parent's content rectangle, or its
    // whole rectangle for a widget embedded in its frame.
    static bool get_parent_area(const WIDGET* widget, RECTANGLE& out);

    bool get_layout_children() const { return layout_children; }
    bool get_embed_in_frame() const { return embed_in_frame; }

protected:
    // [SECTION] Runs: a row or a column of children, for the arranging rules
    //
    // Gives the first children, at most as many as the list holds (`count`
    // is cut to that), their sizes from the list out of `length` less the
    // gaps, as widths (horizontal) or heights. Answers the run's whole
    // length, gaps included.
    static int32_t size_run_from_list(
        CONTAINER& container, SIZE_LIST& sizes, int32_t& count, int32_t length, int32_t gap, bool horizontal);
    // Where a run `total` long starts along an axis of the area that begins
    // at `origin` and is `length` long: `margin` in from the near side (for
    // the near side itself, "fill", and any side with "extend"), `margin`
    // in from the far side, or centred ("middle"); at the origin for any
    // other side.
    static int32_t run_start(int32_t origin, int32_t length, int32_t total, int32_t margin, uint32_t side,
        uint32_t near_side, uint32_t far_side, bool extend);
    // Places the taking-part children among the first `count` one after
    // the other from `position`, `gap` apart. Only their place and size
    // along the axis change; the one numbered `special` among them (from 0)
    // is given `special_length`.
    void place_run(CONTAINER& container, int32_t count, int32_t position, int32_t gap, int32_t special,
        int32_t special_length, bool horizontal) const;

private:
    bool layout_children;
    bool embed_in_frame = false;
};

// sin or cos of the angle in degrees times the radius, truncated towards
// zero.
int32_t scaled_sine_of_degrees(int16_t angle, int32_t radius);
int32_t scaled_cosine_of_degrees(int16_t angle, int32_t radius);

// Relayouts the widget ('layo' down its subtree) with the sizing flags in
// 'szng', so that its size is final before a rule measures it.
void relayout_with_sizing(WIDGET* widget, uint32_t sizing);
