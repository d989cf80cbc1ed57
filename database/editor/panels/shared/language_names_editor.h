#pragma once
#include "database/editor/forward.h"
#include "tqos/properties/four_char_code.h"

#include <cstdint>

class CONTAINER;
class DATABASE_RECORD;
class EVENT;
class LANGUAGE_EDITOR_DIALOG;
struct LANGUAGE_NAME_KIND;

// A name of a record in every language, edited in the language editor
// dialog from a page's name button. The dialog lists every language of the
// database but those that carry no names (is_language_left_out), in the
// database's order, with the record's name in each ("" where it has
// none). Its OK reply ('ok  ') becomes one undoable edit through the
// kind's names setter: the current language's text is the record's own
// field, a language where the record has names takes the text (an empty
// one empties it), and a language without takes a new entry only for a
// text that is not empty.
//
// The page keeps which field of which record the dialog is for: a reply
// for another record, or from another dialog, is dropped.
class LANGUAGE_NAMES_EDITOR {
public:
    static constexpr uint32_t REPLY = four_char_code("ok  ");

    // Opens the dialog on the field; false when none could be shown.
    bool open(CONTAINER& page, uint32_t button_id, DATABASE_RECORD& record, const LANGUAGE_NAME_KIND& kind,
        int32_t field);
    // The reply stored through the setter for the record shown: the
    // button the dialog was opened from, 0 when the reply was dropped.
    uint32_t store_reply(const EVENT& reply, DATABASE_RECORD* shown, FIELD_SETTER setter);

private:
    const LANGUAGE_NAME_KIND* kind = nullptr;
    const void* dialog = nullptr;
    uint32_t button = 0;
    int32_t field = 0;
    int32_t record_type = -1;
    int32_t unique_id = -1;
};
