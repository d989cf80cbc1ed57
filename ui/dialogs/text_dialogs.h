#pragma once
#include "tqos/text/forward.h"
#include "ui/controls/forward.h"
#include "ui/dialogs/dialog.h"

#include <cstdint>

// The dialogs that ask for a line of text or for one item of a list. Their
// positive answer carries the text ('edit') or the chosen item's id.

// TEXT_DIALOG ('txdl'): a prompt and an entry box 'edit' (kind 5, layout
// "text dialog", 350 x 250). Every message passing the dialog gains the
// entry's text as 'edit', so the answer that closes it carries the text.
class TEXT_DIALOG : public DIALOG {
public:
    TEXT_DIALOG();
    ~TEXT_DIALOG() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    bool handle_message(uint32_t id, EVENT& event) override;
};

// EDIT_BOX_DIALOG ('ebdl'): a prompt and an entry box with OK and Cancel
// (kind 2) or Yes, No and Cancel (kind 4, set by 'type'); layout "editbox",
// centred. The answer named by the answer id carries 'edit'. With 'ales'
// false an empty entry disables 'ok  ' and 'yes '.
class EDIT_BOX_DIALOG : public DIALOG {
public:
    EDIT_BOX_DIALOG();
    ~EDIT_BOX_DIALOG() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    bool handle_message(uint32_t id, EVENT& event) override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    void set_answer_id(uint32_t id) { answer_id = id; }
    uint32_t get_answer_id() const { return answer_id; }

private:
    void update_buttons();

    uint32_t answer_id = four_char_code("NULL");
    bool allow_empty = true;
};

// LIST_DIALOG ('lidl'): a message ('mesg') and a table ('tabl') of items
// ('itms': property lists with 'id  ' and 'text'), kind 1, layout "list
// dialog", centred. Choosing a row ('seit' with 'slct') puts the row's id
// into the OK button's click event and enables OK, unless the id is
// 'NULL'. Escape leaves without a choice: the dialog closes with its
// cancel answer ('canc' unless bound otherwise).
class LIST_DIALOG : public DIALOG {
public:
    LIST_DIALOG();
    ~LIST_DIALOG() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    bool handle_message(uint32_t id, EVENT& event) override;

private:
    void fill();

    bool looked_up = false;
    WIDGET* message = nullptr;
    TABLE* table = nullptr;
};

// The text dialog: OK sends `ok_event` (Return in the entry too, unless it
// is 'NONE'), Cancel `cancel_event`; a maximum length of -1 sets none.
TEXT_DIALOG* show_text_dialog(const STRING& title, const STRING& prompt, const STRING& initial_text,
    uint32_t ok_event, uint32_t cancel_event, int16_t maximum_length);
// The edit-box dialog with up to four answers; an event whose id is 'NONE'
// stands for an answer the dialog does not offer.
EDIT_BOX_DIALOG* show_edit_box_dialog(const STRING& title, const STRING& prompt, const EVENT& ok_event,
    const EVENT& cancel_event, bool hide_text, const EVENT& yes_event, const EVENT& no_event,
    int16_t maximum_length);
