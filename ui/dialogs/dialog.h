#pragma once
#include "ui/controls/forward.h"
#include "ui/widgets/titled_box.h"

#include <cstdint>

// DIALOG ('dlog'): the base of every modal dialog. It is laid out from the
// skin's "dialog" layout, shown on a MODAL_SHEET of the modal layer, and
// shows the standard buttons of its kind:
//
//   1 'ok  '   2 'ok  ' 'canc'   3 'yes ' 'no  '   4 'yes ' 'no  ' 'canc'
//   5 'ok  ' 'canc' 'edit'       6 'sele' 'canc'
//
// A button reply is an event marked 'dlev'; the dialog adds itself as
// 'dlog', hands it to its action event ('acte'), else its event target
// ('evtg'), else the current screen, and closes unless the reply carries
// 'dcld'. Nothing blocks: the caller gets its answer as an ordinary event.
// Escape cancels (kind 1: accepts), Return and code 4 accept (a click on
// the default button, 'dbtn'); Tab and Shift+Tab take the keys from
// control to control of the dialog, round and round, as they do on a
// screen, and never to a widget beneath it; a click on the sheet cancels
// unless it carries 'sfmd'. Showing takes the keys from the widget that had them,
// telling it ('focl'), so that a box hands over what was typed into it.
// Closing gives them back to that widget (a box still being edited), in the
// dialog beneath or on the screen, else to the first widget there that
// takes them, unless the answer opened a dialog that took them; that one
// gives them back to the same widget when it closes. A menu still fading
// out beneath, whose choice opened the dialog, counts for no dialog.
// Its paper is the skin's dialog paper unless 'aprn' gives another.
//
// A dialog whose layout holds a wrapping text 'text' (a TEXT) fits it once
// shown, and again when its text changes: the dialog widens from its
// layout's width to its text's widest line (and its title), up to the
// window's width less a margin, and beyond that the text wraps; it is as
// tall as its lines and a margin need, up to the window's height, so that
// the text stands whole above the buttons its layout puts below it with
// no empty band under a short text.

// A dialog laid out from a skin layout of its own ('file') rather than the
// plain "dialog" one, at the size that layout was drawn for.
struct DIALOG_LAYOUT {
    const char* file;
    int16_t width;
    int16_t height;
};

class DIALOG : public TITLED_BOX {
public:
    static constexpr uint32_t OK = four_char_code("ok  ");
    static constexpr uint32_t CANCEL = four_char_code("canc");
    static constexpr uint32_t YES = four_char_code("yes ");
    static constexpr uint32_t NO = four_char_code("no  ");
    static constexpr uint32_t EDIT = four_char_code("edit");
    static constexpr uint32_t SELECT = four_char_code("sele");
    static constexpr uint32_t NONE = four_char_code("NULL");

    explicit DIALOG(uint32_t kind = 1);
    DIALOG(uint32_t kind, const DIALOG_LAYOUT& layout);
    ~DIALOG() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();
    // Dialogs alive now.
    static int32_t get_live_count();

    APPEARANCE* get_appearance() override;
    bool handle_message(uint32_t id, EVENT& event) override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    virtual void cancel();
    virtual bool accept();
    // The keys on to the next control of the dialog that takes them (the
    // one before, backward), from the last to the first; true when a
    // control took them.
    bool move_focus_among_controls(bool backward);
    virtual void close(bool remove);

    // False when there is no screen with a modal layer to show it on; the
    // dialog is then not shown and stays the caller's.
    bool show_modal();
    // Once shown: the widget that gets the keys when the dialog closes, in
    // place of the one that had them when it was shown (given back only
    // while it stands, shown and enabled, as that one would be).
    void give_keys_on_closing_to(WIDGET* widget) { focus_before = widget; }
    void set_button_reply(uint32_t button_id, uint32_t reply_id);
    // Sizes the dialog to its 'text' as said above; nothing while it is not
    // shown or has no such text.
    void fit_to_text();

    uint32_t get_kind() const { return kind; }
    void set_kind(uint32_t new_kind) { kind = new_kind; }
    void set_centre(bool on) { centre = on; }
    bool get_centre() const { return centre; }
    uint32_t get_cancel_reply() const { return cancel_reply; }
    uint32_t get_default_button() const { return default_button; }
    MODAL_SHEET* get_sheet() const { return sheet; }

private:
    void show_buttons_of_kind();
    bool deliver_reply(EVENT& reply);
    void remove_modal_sheet();

    uint32_t kind;
    bool centre = true;
    uint32_t cancel_reply = CANCEL;
    uint32_t default_button = OK;
    EVENT* action_event = nullptr;
    MODAL_SHEET* sheet = nullptr;
    EVENT_HANDLER* event_target = nullptr;
    uint32_t transition_in = NONE;
    uint32_t transition_out = NONE;
    bool remove_after_transition = false;
    bool own_paper = false;
    // The focus when the dialog was shown, given back on closing when it
    // still stands in the dialog beneath or on the screen; only compared
    // until then.
    WIDGET* focus_before = nullptr;
    // The size the layout gave: the least width a fitted dialog keeps; -1
    // until the first fit.
    int16_t layout_width = -1;
    int16_t layout_height = -1;
};
