/*
 * Puts the toolkit's widget and attachment classes into the class registry in one straight run,
 * with no conditions and no result. The first part registers single classes through their
 * class_info(); the second calls the group functions of controls, dialogs, charts and other
 * modules, which register their own classes. Nothing is kept here: the state these calls build up,
 * and which makes their order matter, is in the registry.
 */
#include "ui/toolkit_classes.h"

#include "tqos/properties/class_registry.h"
#include "ui/attachments/arrange_attachment.h"
#include "ui/attachments/arrange_items_attachment.h"
#include "ui/attachments/around_centre_attachment.h"
#include "ui/attachments/autosize_attachment.h"
#include "ui/attachments/behaviour_attachment_classes.h"
#include "ui/attachments/centre_in_parent_attachment.h"
#include "ui/attachments/fill_space_attachment.h"
#include "ui/attachments/fit_children_attachment.h"
#include "ui/attachments/is_number_attachment.h"
#include "ui/attachments/offset_parent_attachment.h"
#include "ui/attachments/stick_to_object_attachment.h"
#include "ui/attachments/stick_to_sides_attachment.h"
#include "ui/charts/chart_classes.h"
#include "ui/controls/control_classes.h"
#include "ui/controls/peripheral_control_classes.h"
#include "ui/controls/record_table_classes.h"
#include "ui/controls/selection_classes.h"
#include "ui/dialogs/choice_dialog_classes.h"
#include "ui/filters/filter_classes.h"
#include "ui/help/help_classes.h"
#include "ui/pitch/pitch_classes.h"
#include "ui/screens/screen_client.h"
#include "ui/widgets/group_box.h"
#include "ui/widgets/plain_box.h"
#include "ui/widgets/titled_box.h"

// The order is the skins' registration order: a class registered later
// takes over the words an earlier one registered. Each later toolkit class
// takes its place in this list.
void register_toolkit_classes()
{
    SCREEN_CLIENT::class_info().register_class();
    GROUP_BOX::class_info().register_class();
    PLAIN_BOX::class_info().register_class();
    BORDERED_BOX::class_info().register_class();
    TITLED_BOX::class_info().register_class();
    // Attachments follow the boxes, so a word registered by both a box and an attachment ends up
    // with the attachment.
    AROUND_CENTRE_ATTACHMENT::class_info().register_class();
    ARRANGE_HORIZONTAL_ATTACHMENT::class_info().register_class();
    ARRANGE_ITEMS_ATTACHMENT::class_info().register_class();
    ARRANGE_VERTICAL_ATTACHMENT::class_info().register_class();
    AUTOSIZE_ATTACHMENT::class_info().register_class();
    CENTRE_IN_PARENT_ATTACHMENT::class_info().register_class();
    FILL_SPACE_ATTACHMENT::class_info().register_class();
    FIT_CHILDREN_ATTACHMENT::class_info().register_class();
    OFFSET_PARENT_ATTACHMENT::class_info().register_class();
    STICK_TO_OBJECT_ATTACHMENT::class_info().register_class();
    STICK_TO_SIDES_ATTACHMENT::class_info().register_class();
    IS_NUMBER_ATTACHMENT::class_info().register_class();
    // From here each call registers a whole group, whose inner order is set in its own function.
    // Moving a call moves the group: a word shared by a control and a chart class belongs to the
    // chart only while register_chart_classes() runs after register_control_classes().
    register_control_classes();
    register_peripheral_control_classes();
    register_record_table_classes();
    register_behaviour_attachment_classes();
    register_choice_dialog_classes();
    register_selection_classes();
    register_help_classes();
    register_chart_classes();
    register_pitch_classes();
    register_filter_widget_classes();
}
