/*
 * Finds the dialog on top by walking the modal layer's children from last to first and returning
 * the first dialog inside one, or null without any.
 */
#include "database/editor/filters/tests/filter_widget_test_support.h"

#include "ui/screens/screen.h"

// The newest dialog of the modal layer.
WIDGET* EDITOR_SCREEN_RIG::top_dialog() const
{
    CONTAINER* layer = get_modal_layer();
    for (int32_t i = layer ? layer->child_count() - 1 : -1; i >= 0; --i) {
        auto* sheet = dynamic_cast<CONTAINER*>(layer->child_at(i));
        for (int32_t j = 0; sheet && j < sheet->child_count(); ++j)
            if (auto* dialog = dynamic_cast<DIALOG*>(sheet->child_at(j)))
                return dialog;
    }
    return nullptr;
}
