#pragma once
#include "tqos/properties/property_link.h"
#include "tqos/text/string.h"
#include "ui/text/multi_line_string.h"
#include "ui/widgets/widget.h"

#include <cstdint>

// BASIC_BUTTON: turns mouse, key and navigation input into its configured
// click ('clke') or double-click ('dcle') event. A button without a click
// event leaves 'clic' unanswered, so the click bubbles to its parent; a
// double click without its own event clicks. Return and Space click the
// focused button. The configured values win over the triggering event's
// when the two are merged.
class BASIC_BUTTON : public WIDGET {
public:
    BASIC_BUTTON();
    ~BASIC_BUTTON() override;

    bool handle_message(uint32_t id, EVENT& event) override;
    bool do_navigation_action(const PROPERTY_VALUE_LIST& action) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    virtual bool on_click(EVENT& event);
    virtual bool on_double_click(EVENT& event);
    virtual bool on_mouse_down(EVENT& event);
    virtual bool on_mouse_enter(EVENT& event);
    virtual bool on_mouse_exit(EVENT& event);
    virtual bool on_mouse_up(EVENT& event);
    virtual bool on_key_press(EVENT& event);

    // The link's event merged over `extra` (the configured values win;
    // with `extra_last` the other way round) and sent to its 'evtg'.
    bool send_configured_event(const EVENT_LINK& link, const PROPERTY_VALUE_LIST& extra, bool extra_last = false);

    EVENT* get_click_event() const { return click_link.get_event(); }

protected:
    // Space alone, which presses a button as it does on every desktop;
    // with Ctrl or Alt it is a shortcut's, not the button's.
    static bool is_space_press(const EVENT& event);

    EVENT_LINK click_link { EVENT_LINK::CLICK };
    EVENT_LINK double_click_link { EVENT_LINK::DOUBLE_CLICK };
};

// COMPOSITE_BUTTON: the common base of the picture-and-label buttons.
class COMPOSITE_BUTTON : public BASIC_BUTTON {
public:
    ~COMPOSITE_BUTTON() override;
};

// LABELLED_BUTTON: a button picture ('aprn') with a label over it; the
// label can be hidden ('ldis'), and then adds no height.
class LABELLED_BUTTON : public COMPOSITE_BUTTON {
public:
    LABELLED_BUTTON();
    ~LABELLED_BUTTON() override;

    virtual APPEARANCE* get_appearance();
    virtual void get_label_rectangle(RECTANGLE& out);
    virtual void draw_label(IMAGE_BASE& image);
    virtual int16_t get_label_width();

    void draw_appearance(IMAGE_BASE& image);
    int16_t get_preferred_width() override;
    int16_t get_preferred_height() override;
    void draw_content(IMAGE_BASE& image) override;
    bool handle_message(uint32_t id, EVENT& event) override;
    bool add_navigation_actions(TYPED_LIST& actions) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    bool is_label_hidden() const { return label_hidden; }
    const STRING& get_label_text() const { return label.get_text(); }
    MULTI_LINE_STRING& get_label() { return label; }

protected:
    APPEARANCE_LINK<1> appearance_link;
    MULTI_LINE_STRING label;
    bool label_hidden = false;
};

// CLICKABLE_LABEL ('clkl'): a single-line label that can be clicked: the
// text in the skin's text font, left-aligned and centred vertically, over
// the shared picture "clickable_label". The editor makes its record links
// of it (the name of a linked record, its tooltip and the jump to it);
// the dialogs make their buttons of it with a button picture and centred
// text.
class CLICKABLE_LABEL : public LABELLED_BUTTON {
public:
    CLICKABLE_LABEL();
    ~CLICKABLE_LABEL() override;
    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
};
