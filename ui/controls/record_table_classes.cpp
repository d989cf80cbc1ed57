/*
 * Enters the classes a record table is built from, together with the edit, pop-up and progress
 * controls, into the class registry in one call. Every class hands over its own class info, and a
 * class with property words of its own registers those words just before it.
 */
#include "ui/controls/record_table_classes.h"

#include "tqos/properties/class_registry.h"
#include "ui/controls/column_heading.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/edit_control.h"
#include "ui/controls/popup_button.h"
#include "ui/controls/progress_bar.h"
#include "ui/controls/sortable_cell.h"
#include "ui/controls/table.h"

void register_record_table_classes()
{
    // The words are registered once, through COLUMN_HEADING; the heading variants that follow add
    // only their class info here.
    COLUMN_HEADING::register_property_names();
    COLUMN_HEADING::class_info().register_class();
    COLUMN_HEADING_ALTERNATIVE::class_info().register_class();
    COLUMN_HEADING_BLUE::class_info().register_class();
    COLUMN_HEADING_BLUE_ALTERNATIVE::class_info().register_class();
    COLUMN_HEADING_SUB::class_info().register_class();
    COLUMN_HEADING_BLUE_SUB::class_info().register_class();
    COLUMN_HEADING_SUB_ALTERNATIVE::class_info().register_class();
    NUMBER_CELL::class_info().register_class();
    CASH_CELL::class_info().register_class();
    DATE_CELL::class_info().register_class();
    TABLE::register_property_names();
    TABLE::class_info().register_class();
    EDIT_BOX::register_property_names();
    EDIT_BOX::class_info().register_class();
    EDIT_CONTROL::class_info().register_class();
    POPUP_BUTTON::register_property_names();
    POPUP_BUTTON::class_info().register_class();
    POPUP_WITH_LABEL::register_property_names();
    POPUP_WITH_LABEL::class_info().register_class();
    PROGRESS_BAR::class_info().register_class();
}
