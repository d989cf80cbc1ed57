/*
 * Hands the class descriptors of the labels, the check box, the line, the scroll bars, the modal
 * sheet and menu and the standard dialogs to the class registry, one call for each class.
 */
#include "ui/controls/control_classes.h"

#include "tqos/properties/class_registry.h"
#include "ui/controls/basic_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/label.h"
#include "ui/controls/modal_menu.h"
#include "ui/controls/modal_sheet.h"
#include "ui/controls/scroll_bar.h"
#include "ui/dialogs/dialog.h"
#include "ui/dialogs/question_dialogs.h"

// Each class supplies its own descriptor through a static class_info(), so a further control needs
// its header among the includes and one more call here. The function takes nothing and reports
// nothing back.
void register_control_classes()
{
    CHECK_BOX::class_info().register_class();
    CLICKABLE_LABEL::class_info().register_class();
    LABEL::class_info().register_class();
    REAL_NUMBER_LABEL::class_info().register_class();
    PERCENTAGE_LABEL::class_info().register_class();
    YES_NO_LABEL::class_info().register_class();
    VALUE_LABEL::class_info().register_class();
    LINE::class_info().register_class();
    SCROLL_BAR_VERTICAL::class_info().register_class();
    SCROLL_BAR_HORIZONTAL::class_info().register_class();
    SCROLL_BAR_VERTICAL_BLUE::class_info().register_class();
    SCROLL_BAR_HORIZONTAL_BLUE::class_info().register_class();
    MODAL_SHEET::class_info().register_class();
    MODAL_MENU::class_info().register_class();
    DIALOG::class_info().register_class();
    YES_NO_DIALOG::class_info().register_class();
    OK_DIALOG::class_info().register_class();
    YES_NO_CANCEL_DIALOG::class_info().register_class();
}
