#pragma once
// What lies on the modal layer: the dialog or menu on top, as the screen,
// dialog and end-to-end tests look for it.
#include "ui/dialogs/dialog.h"
#include "ui/screens/screen.h"

#include <cstdint>

// The topmost widget of the class on the modal layer that `accept` takes, or
// null. The layer holds one sheet a modal level; the widget lies on a sheet.
template <typename WIDGET_CLASS, typename ACCEPT>
WIDGET_CLASS* top_modal_widget(ACCEPT accept)
{
    CONTAINER* layer = get_modal_layer();
    for (int32_t i = layer ? layer->child_count() - 1 : -1; i >= 0; --i) {
        auto* sheet = dynamic_cast<CONTAINER*>(layer->child_at(i));
        for (int32_t j = 0; sheet && j < sheet->child_count(); ++j)
            if (auto* widget = dynamic_cast<WIDGET_CLASS*>(sheet->child_at(j)); widget && accept(*widget))
                return widget;
    }
    return nullptr;
}

// The dialog on top of the modal layer, or null.
inline DIALOG* top_modal_dialog()
{
    return top_modal_widget<DIALOG>([](const DIALOG&) { return true; });
}
