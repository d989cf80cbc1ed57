#pragma once
#include "tqos/text/string.h"
#include "ui/dialogs/dialog.h"

#include <cstdint>

// KEYBOARD_DIALOG ('kbDG'): edits a text with an on-screen keyboard laid out
// by the skin ("keyboard dialog"): its edit box 'kdTX' and key buttons that
// send 'kdIC' (a character, 'kbCD'), 'dele', 'cler', 'rset' and 'shft'.
// Every other message passing the dialog, the OK answer included, gains
// 'edit' = the box's text as it stands.
class KEYBOARD_DIALOG : public DIALOG {
public:
    KEYBOARD_DIALOG();
    ~KEYBOARD_DIALOG() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    bool handle_message(uint32_t id, EVENT& event) override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    const STRING& get_initial_text() const { return initial_text; }

private:
    WIDGET* edit_box();

    WIDGET* keyboard_box = nullptr;
    STRING initial_text;
};

// Opens the keyboard dialog on the text; OK answers `reply` with 'edit'.
// Null when it could not be made or shown.
KEYBOARD_DIALOG* show_keyboard_dialog(const STRING& title, const STRING& text, uint32_t reply);
