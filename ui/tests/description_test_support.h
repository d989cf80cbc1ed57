#pragma once
#include "tqos/properties/class_registry.h"
#include "tqos/properties/widget_property_names.h"
#include "ui/controls/label.h"
#include "ui/descriptions/widget_creation.h"
#include "ui/toolkit_classes.h"
#include "ui/widgets/widget.h"

// Descriptions name the widget library's LABEL ("label", 'labl').
using TEST_LABEL = LABEL;

// The vocabulary the toolkit has once the screen client manager started:
// its classes, the test label, the general words; descriptions cached.
inline void register_description_vocabulary()
{
    register_toolkit_classes();
    TEST_LABEL::class_info().register_class();
    register_widget_properties();
    override_xml_cache(true);
}
