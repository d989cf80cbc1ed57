/*
 * Registers four filter widget classes, and just before the table's and the dialog's own class
 * registration it adds the property names of that class.
 */
#include "ui/filters/filter_classes.h"

#include "tqos/properties/class_registry.h"
#include "ui/filters/filter_dialog.h"
#include "ui/filters/filter_list_dialog.h"
#include "ui/filters/filter_panel.h"
#include "ui/filters/filter_table.h"

void register_filter_widget_classes()
{
    FILTER_PANEL::class_info().register_class();
    FILTER_TABLE::register_property_names();
    FILTER_TABLE::class_info().register_class();
    FILTER_DIALOG::register_property_names();
    FILTER_DIALOG::class_info().register_class();
    FILTER_LIST_DIALOG::class_info().register_class();
}
