#pragma once
#include "tqos/properties/colour.h"
#include "ui/text/multi_line_string.h"
#include "ui/widgets/widget.h"

#include <cstdint>

// TEXT ('text'): a block of word-wrapped text that may hold links. A
// hovered link is underlined in the link colour ('lcol', "hyperlink" by
// default); a click, double click or context menu on it sends the link's
// 'clke', 'dcle' or 'conx' event with its 'shrd' list. Keyboard and pad
// navigation step from link to link, and the current one is underlined
// while the text holds the navigation; a text in a scrolling box keeps the
// current link in view. With "show_all_on_navigate" every link with a
// described click event is offered as a navigation action.
class TEXT : public WIDGET {
public:
    TEXT();
    ~TEXT() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    bool handle_message(uint32_t id, EVENT& event) override;
    int16_t get_preferred_width() override;
    int16_t get_preferred_height() override;
    void draw_content(IMAGE_BASE& image) override;
    bool add_navigation_actions(TYPED_LIST& actions) override;
    bool do_navigation_action(const PROPERTY_VALUE_LIST& action) override;
    bool get_navigation_state(TYPED_VALUE& out) override;
    bool set_navigation_state(const TYPED_VALUE& state) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    // Directions 2 and 4 are forward, all others backward. From no link
    // the navigation enters at the first or the last; past either end it
    // leaves the text.
    int32_t can_navigate_within(int32_t direction) override;
    void navigate_within(int32_t direction) override;
    void scroll_enclosing_to_show(int32_t direction) override;

    // Sends the link's event of that code ('clke', 'dcle', 'conx');
    // false when the link has none.
    bool send_link_event(const HOT_SPOT& link, PROPERTY_CODE code);
    // The event the link would send for that code, its shared list merged
    // in; false when the link has none.
    bool make_link_event(const HOT_SPOT& link, PROPERTY_CODE code, PROPERTY_VALUE_LIST& out) const;

    CLICKABLE_TEXT& get_text() { return text; }
    const HOT_SPOT* get_hovered_link() const { return hovered; }
    int32_t get_navigation_index() const { return navigation_index; }

private:
    void lay_out_text();
    void underline(IMAGE_BASE& image, const HOT_SPOT& link);
    // The description of the link's click event: its own 'nvDS', else what
    // the current screen says of the event; false without either.
    bool describe_link(const HOT_SPOT& link, TYPED_VALUE& out) const;

    CLICKABLE_TEXT text;
    const HOT_SPOT* hovered = nullptr;
    COLOUR link_colour;
    int32_t navigation_index = -1;
    bool show_all_on_navigate = false;
};
