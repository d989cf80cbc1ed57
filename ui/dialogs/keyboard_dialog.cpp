/*
 * Lets the user edit a text through on-screen key buttons and hands the result back inside the
 * dialog's answer. The opening function gives the start text first; it waits in a member until
 * 'init' has brought the layout, then goes into the edit box. Key messages are turned into calls
 * on that box. Other messages collect the box's text on their way to the base dialog.
 */
#include "ui/dialogs/keyboard_dialog.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/descriptions/widget_creation.h"

static constexpr PROPERTY_CODE TEXT = four_char_code("text");
static constexpr PROPERTY_CODE DEFAULT_TEXT = four_char_code("dfTX");
static constexpr PROPERTY_CODE EDITED = four_char_code("edit");

KEYBOARD_DIALOG::KEYBOARD_DIALOG() : DIALOG(0)
{
    set_rectangle(RECTANGLE(0, 0, 530, 280));
    DIALOG::set_property(four_char_code("file"), TYPED_VALUE("keyboard dialog"));
}

KEYBOARD_DIALOG::~KEYBOARD_DIALOG() = default;

const PERSISTENT_CLASS_INFO& KEYBOARD_DIALOG::class_info()
{
    return CLASS_INFO_TEMPLATE<KEYBOARD_DIALOG>::instance(four_char_code("kbDG"), four_char_code("widg"), "KEYBOARD_DIALOG");
}

// Only a box found is kept: before the layout is loaded there is none yet.
WIDGET* KEYBOARD_DIALOG::edit_box()
{
    // A box once found is not looked up again, so that child must live as long as the dialog does.
    if (!keyboard_box)
        keyboard_box = find_child(four_char_code("kdTX"));
    return keyboard_box;
}

bool KEYBOARD_DIALOG::handle_message(uint32_t id, EVENT& event)
{
    if (id == four_char_code("init")) {
        // The layout arrives with 'init': the text given before goes in now.
        const bool answer = DIALOG::handle_message(id, event);
        if (WIDGET* box = edit_box())
            box->set_property(TEXT, TYPED_VALUE(initial_text));
        return answer;
    }
    WIDGET* box = edit_box();
    if (box) {
        switch (id) {
        case four_char_code("kdIC"): return box->handle_message(id, event);
        case four_char_code("dele"): {
            // The box knows deletion as 'bspc', so the key's 'dele' is answered with a fresh event
            // of that id.
            EVENT back_space(four_char_code("bspc"), 0);
            return box->handle_message(four_char_code("bspc"), back_space);
        }
        case four_char_code("cler"): box->set_property(TEXT, TYPED_VALUE("")); return true;
        case four_char_code("rset"): box->set_property(TEXT, TYPED_VALUE(initial_text)); return true;
        case four_char_code("shft"): set_global(four_char_code("kbSH"), TYPED_VALUE(int32_t(0))); return true;
        }
        // Set before the base dialog sees the event, so that an answer it sends on already holds
        // the text.
        event.set(EDITED, box->get_property_value(TEXT));
    }
    return DIALOG::handle_message(id, event);
}

bool KEYBOARD_DIALOG::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code == DEFAULT_TEXT) {
        initial_text = value.as_string();
        // With no box yet the text is only kept, and 'init' puts it in later.
        if (WIDGET* box = edit_box())
            box->set_property(TEXT, TYPED_VALUE(initial_text));
        return true;
    }
    return DIALOG::set_property(code, value);
}

KEYBOARD_DIALOG* show_keyboard_dialog(const STRING& title, const STRING& text, uint32_t reply)
{
    KEYBOARD_DIALOG* dialog
        = dynamic_cast<KEYBOARD_DIALOG*>(create_widget_from_class(&KEYBOARD_DIALOG::class_info(), PROPERTY_VALUE_LIST()));
    if (!dialog)
        return nullptr;
    dialog->set_property(four_char_code("titl"), TYPED_VALUE(title));
    dialog->set_property(DEFAULT_TEXT, TYPED_VALUE(text));
    if (!dialog->show_modal()) {
        // A dialog that was not shown still belongs to this function.
        delete dialog;
        return nullptr;
    }
    dialog->set_button_reply(DIALOG::OK, reply);
    return dialog;
}
