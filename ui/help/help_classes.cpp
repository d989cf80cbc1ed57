/*
 * Puts the help browser's four widget classes into the class registry with one call, so that they
 * can then be created by name.
 */
#include "ui/help/help_classes.h"

#include "tqos/properties/class_registry.h"
#include "ui/help/html_help_dialog.h"
#include "ui/help/html_index_panel.h"
#include "ui/help/html_panel.h"
#include "ui/help/wrappable_glyph_container.h"

void register_help_classes()
{
    WRAPPABLE_GLYPH_CONTAINER::class_info().register_class();
    HTML_PANEL::class_info().register_class();
    HTML_INDEX_PANEL::class_info().register_class();
    HTML_HELP_DIALOG::class_info().register_class();
}
