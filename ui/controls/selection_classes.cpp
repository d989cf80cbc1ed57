/*
 * Registers four classes in one call: two controls and, right after each, the class nested inside
 * it.
 */
#include "ui/controls/selection_classes.h"

#include "tqos/properties/class_registry.h"
#include "ui/controls/plus_minus_button.h"

void register_selection_classes()
{
    PLUS_MINUS_BUTTON::class_info().register_class();
    PLUS_MINUS_BUTTON::INTERNAL_BUTTON::class_info().register_class();
    SELECTION_LIST::class_info().register_class();
    SELECTION_LIST::SELECTION_POPUP::class_info().register_class();
}
