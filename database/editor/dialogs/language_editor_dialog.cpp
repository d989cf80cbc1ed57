/*
 * Lets the user edit one text in several languages as rows of a table and hands the results back.
 * open_language_editor_dialog builds the dialog, fills it and shows it; after that handle_message
 * drives it until the caller collects the texts. fill stores the language count and tags each row
 * with its language index, and collect_texts relies on both, so fill has to run first. The table
 * and the button are looked up at each use, and a method that lacks one gives up early.
 */
#include "database/editor/dialogs/language_editor_dialog.h"

#include "database/editor/widget_property_codes.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/label.h"
#include "ui/controls/table.h"
#include "ui/descriptions/widget_creation.h"

#include <algorithm>

using namespace widget_property;

LANGUAGE_EDITOR_DIALOG::LANGUAGE_EDITOR_DIALOG() : DIALOG(2, { .file = "language editor dialog", .width = 520, .height = 340 }) { }

TQ_DEFINE_WIDGET_CLASS(LANGUAGE_EDITOR_DIALOG, four_char_code("laed"))

TABLE* LANGUAGE_EDITOR_DIALOG::get_table()
{
    return table.find(*this);
}

WIDGET* LANGUAGE_EDITOR_DIALOG::get_copy_button()
{
    return copy_button.find(*this);
}

bool LANGUAGE_EDITOR_DIALOG::fill(const TYPED_LIST& names, const TYPED_LIST& texts)
{
    TABLE* found = get_table();
    if (!found)
        return false;
    // Two lists of different lengths pair only as far as the shorter.
    language_count = std::min<int32_t>(names.get_count(), texts.get_count());
    for (int32_t i = 0; i < language_count; ++i) {
        const PROPERTY_VALUE_LIST name(TEXT, TYPED_VALUE(names.value_at(int16_t(i)).as_string()));
        found->create_cell_widget(LANGUAGE_COLUMN, i, &LABEL::class_info(), name);
        const PROPERTY_VALUE_LIST text(TEXT, TYPED_VALUE(texts.value_at(int16_t(i)).as_string()));
        found->create_cell_widget(TEXT_COLUMN, i, &EDIT_BOX::class_info(), text);
        found->set_row_property(i, ITEM_ID, TYPED_VALUE(i));
    }
    // No row event has arrived yet at this point, so the button's first state is set here.
    update_copy_button();
    return true;
}

void LANGUAGE_EDITOR_DIALOG::collect_texts(TYPED_LIST& out)
{
    TABLE* found = get_table();
    if (!found)
        return;
    for (int32_t language = 0; language < language_count; ++language) {
        // Looks rows up by tag, not position: if sorting put language 0 in row 3, this gives 3 and
        // its text still comes out first.
        const int32_t row = found->find_row_by_id(uint32_t(language));
        if (row < 0)
            continue;
        if (WIDGET* cell = found->get_cell_widget(TEXT_COLUMN, row))
            out.add_value(cell->get_property_value(TEXT));
    }
}

bool LANGUAGE_EDITOR_DIALOG::copy_to_all()
{
    TABLE* found = get_table();
    if (!found)
        return false;
    const int32_t selected = found->get_first_selected_row();
    if (selected < 0)
        return false;
    WIDGET* source = found->get_cell_widget(TEXT_COLUMN, selected);
    if (!source)
        return false;
    const TYPED_VALUE text = source->get_property_value(TEXT);
    // Cell rows count from the first data row, as in fill: 6 rows with the first data row at 1
    // leave 5, numbered 0 to 4.
    const int32_t data_rows = found->get_row_count() - found->get_first_data_row();
    for (int32_t row = 0; row < data_rows; ++row)
        if (WIDGET* cell = found->get_cell_widget(TEXT_COLUMN, row))
            cell->set_property(TEXT, text);
    return true;
}

void LANGUAGE_EDITOR_DIALOG::update_copy_button()
{
    TABLE* found = get_table();
    WIDGET* button = get_copy_button();
    if (!found || !button)
        return;
    button->set_property(DISABLED, TYPED_VALUE(found->get_first_selected_row() < 0));
}

bool LANGUAGE_EDITOR_DIALOG::handle_message(uint32_t id, EVENT& event)
{
    // Both cases count as handled whatever their outcome, even a copy without a selection; other
    // ids go on to the base dialog.
    switch (id) {
    case COPY: copy_to_all(); return true;
    case four_char_code("tbsl"): update_copy_button(); return true;
    }
    return DIALOG::handle_message(id, event);
}

LANGUAGE_EDITOR_DIALOG* open_language_editor_dialog(const TYPED_LIST& names, const TYPED_LIST& texts)
{
    auto* dialog = dynamic_cast<LANGUAGE_EDITOR_DIALOG*>(
        create_widget_from_class(&LANGUAGE_EDITOR_DIALOG::class_info(), PROPERTY_VALUE_LIST()));
    if (!dialog)
        return nullptr;
    // The callers add what they want back to these replies.
    dialog->set_button_reply(DIALOG::OK, DIALOG::OK);
    dialog->set_button_reply(DIALOG::CANCEL, DIALOG::CANCEL);
    dialog->fill(names, texts);
    // A dialog that could not be shown still belongs to this function, which deletes it before
    // answering null.
    if (!dialog->show_modal()) {
        delete dialog;
        return nullptr;
    }
    return dialog;
}
