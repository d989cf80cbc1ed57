/*
 * Enters the dialog classes in the class registry; a description that names one of these kinds as
 * a child before this has run finds no class, and that child is left out.
 */
#include "ui/dialogs/choice_dialog_classes.h"

#include "tqos/properties/class_registry.h"
#include "ui/dialogs/date_dialog.h"
#include "ui/dialogs/file_select_dialog.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/dialogs/text_dialogs.h"

void register_choice_dialog_classes()
{
    DATE_DIALOG::class_info().register_class();
    FILE_SELECT_DIALOG::class_info().register_class();
    OPTIONS_DIALOG::class_info().register_class();
    OPTIONS_PANEL::class_info().register_class();
    TEXT_DIALOG::class_info().register_class();
    EDIT_BOX_DIALOG::class_info().register_class();
    LIST_DIALOG::class_info().register_class();
}
