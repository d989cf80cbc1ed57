#pragma once
#include "database/editor/panel_framework/layout_child.h"
#include "database/editor/widget_class.h"
#include "tqos/properties/forward.h"
#include "ui/dialogs/dialog.h"

#include <cstdint>

class TABLE;

// LANGUAGE_EDITOR_DIALOG ('laed', layout "language editor dialog"): one
// text of a record (a name) in every language of the database, as the
// rows of the table 'latb' (column 0 the language, column 1 an edit box
// with the text), and a button 'copy' that copies the selected row's text
// into every row. Each row's 'id  ' is its language's index, so the texts
// come back in language order however the rows were sorted. Kind 2; the
// caller reads the texts (collect_texts) when the reply arrives.
class LANGUAGE_EDITOR_DIALOG : public DIALOG {
public:
    static constexpr uint32_t TABLE_ID = four_char_code("latb");
    static constexpr uint32_t COPY = four_char_code("copy");
    static constexpr int32_t LANGUAGE_COLUMN = 0;
    static constexpr int32_t TEXT_COLUMN = 1;

    TQ_WIDGET_CLASS(LANGUAGE_EDITOR_DIALOG)

    bool handle_message(uint32_t id, EVENT& event) override;

    // One row per language, as far as both lists reach; false without the
    // table.
    bool fill(const TYPED_LIST& names, const TYPED_LIST& texts);
    // The texts appended in language order; a language without its row
    // adds nothing.
    void collect_texts(TYPED_LIST& out);
    // The selected row's text into every row; false without a selection.
    bool copy_to_all();
    // 'copy' disabled while no row is selected.
    void update_copy_button();

private:
    TABLE* get_table();
    WIDGET* get_copy_button();

    LAYOUT_CHILD<TABLE> table { TABLE_ID, LAYOUT_DEPTH::ANY_DEPTH };
    LAYOUT_CHILD<> copy_button { COPY, LAYOUT_DEPTH::ANY_DEPTH };
    int32_t language_count = 0;
};

// A language editor on the modal layer, filled; null when none could be
// made. The caller aims its reply ('evtg') and adds what it wants back.
LANGUAGE_EDITOR_DIALOG* open_language_editor_dialog(const TYPED_LIST& names, const TYPED_LIST& texts);
