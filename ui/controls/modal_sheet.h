#pragma once
#include "tqos/properties/property_link.h"
#include "ui/widgets/container.h"

// MODAL_SHEET ('msht'): the full-layer container a dialog or a pop-up menu
// is shown on. It covers its parent (the modal layer), darkens what lies
// beneath ('dark'), swallows keys, moves and the wheel (handing the editing
// shortcuts, Ctrl+A and the like, to the focus when it lies on the sheet,
// and keeping the commands from the screen beneath), and turns clicks,
// double clicks, releases and the screen being left into the events its
// creator chose ('clke', 'dcle', 'msue', 'clos'; a bare id is aimed at the
// current screen). It closes nothing itself.
//
// The sheet holds the keys from the moment it is shown until what stands on
// it lets go of them, as a dialog or a menu closing gives them back: while
// it holds them, no key goes to a widget beneath it (see SCREEN's
// send_key). Each sheet has a number of its own, never given again, by
// which the screen knows where a keystroke began.
class MODAL_SHEET : public CONTAINER {
public:
    MODAL_SHEET();
    ~MODAL_SHEET() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    bool handle_message(uint32_t id, EVENT& event) override;
    void draw_content(IMAGE_BASE& image) override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    bool is_dark() const { return dark; }
    EVENT* get_link_event(PROPERTY_CODE code) const;

    bool holds_keys() const { return keys_held; }
    void let_go_of_keys() { keys_held = false; }
    uint32_t get_serial() const { return serial; }

private:
    bool send_link(EVENT_LINK& link);
    void offer_edit_command(const EVENT& key);

    bool dark = true;
    bool keys_held = true;
    uint32_t serial;
    EVENT_LINK click_event { EVENT_LINK::CLICK, four_char_code("scrn") };
    EVENT_LINK double_click_event { EVENT_LINK::DOUBLE_CLICK, four_char_code("scrn") };
    EVENT_LINK mouse_up_event { four_char_code("msue"), four_char_code("scrn") };
    EVENT_LINK close_event { EVENT_LINK::CLOSED, four_char_code("scrn") };
};
