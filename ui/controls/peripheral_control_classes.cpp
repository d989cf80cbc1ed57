#include "ui/controls/peripheral_control_classes.h"

#include "tqos/properties/class_registry.h"
#include "ui/controls/action_menu.h"
#include "ui/controls/action_panel.h"
#include "ui/controls/boxes.h"
#include "ui/controls/breadcrumbs.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/multi_box.h"
#include "ui/controls/picture.h"
#include "ui/controls/radio_button.h"
#include "ui/controls/scrolling_box.h"
#include "ui/controls/slider.h"
#include "ui/controls/step_lists.h"
#include "ui/controls/tab_strip.h"
#include "ui/controls/text.h"
#include "ui/controls/text_button.h"
#include "ui/controls/ticker.h"
#include "ui/controls/tree_menu.h"
#include "ui/dialogs/keyboard_dialog.h"
#include "ui/dialogs/small_dialogs.h"

void register_peripheral_control_classes()
{
    BREADCRUMBS::class_info().register_class();
    SUBSECTION_BOX::class_info().register_class();
    COLLAPSABLE_BOX::class_info().register_class();
    BACKGROUND::class_info().register_class();
    ICON_BUTTON::class_info().register_class();
    ACTION_BUTTON::register_property_names();
    ACTION_BUTTON::class_info().register_class();
    ACTION_MENU::register_property_names();
    ACTION_MENU::class_info().register_class();
    ACTION_PANEL::class_info().register_class();
    MULTI_BOX::register_property_names();
    MULTI_BOX::class_info().register_class();
    PICTURE::register_property_names();
    PICTURE::class_info().register_class();
    TAB_STRIP::class_info().register_class();
    TEXT::register_property_names();
    TEXT::class_info().register_class();
    TEXT_BUTTON::class_info().register_class();
    KEYBOARD_BUTTON::register_property_names();
    KEYBOARD_BUTTON::class_info().register_class();
    RADIO_BUTTON::class_info().register_class();
    TICKER::class_info().register_class();
    SLIDER_BASE::register_property_names();
    SLIDER_HORIZONTAL::class_info().register_class();
    SLIDER_VERTICAL::class_info().register_class();
    TREE_MENU::class_info().register_class();
    KEYBOARD_DIALOG::class_info().register_class();
    USERNAME_PASSWORD_DIALOG::class_info().register_class();
    SCREEN_RESIZE_DIALOG::class_info().register_class();
    SCROLLING_BOX::register_property_names();
    SCROLLING_BOX::class_info().register_class();
    SELECTION_LIST::register_property_names();
    UP_DOWN_LIST::class_info().register_class();
    LEFT_RIGHT_LIST::class_info().register_class();
}
