#include "database/editor/dialogs/editor_filter_dialog.h"

#include "tqos/filters/filter.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_value.h"
#include "ui/descriptions/widget_creation.h"

EDITOR_FILTER_DIALOG::EDITOR_FILTER_DIALOG() = default;

EDITOR_FILTER_DIALOG::~EDITOR_FILTER_DIALOG() = default;

const PERSISTENT_CLASS_INFO& EDITOR_FILTER_DIALOG::class_info()
{
    return CLASS_INFO_TEMPLATE<EDITOR_FILTER_DIALOG>::instance(
        four_char_code("efdg"), four_char_code("widg"), "EDITOR_FILTER_DIALOG");
}

EDITOR_FILTER_DIALOG* open_editor_filter_dialog(const FILTER* filter, const PROPERTY_VALUE_LIST& reply)
{
    if (!filter)
        return nullptr;
    auto* copy = dynamic_cast<FILTER*>(create_from_class_info(&filter->get_class_info()));
    if (!copy)
        return nullptr;
    copy->copy_from(*filter);
    copy->set_flags(copy->get_flags() | FILTER::EDITABLE);
    auto* dialog = dynamic_cast<EDITOR_FILTER_DIALOG*>(
        create_widget_from_class(&EDITOR_FILTER_DIALOG::class_info(), PROPERTY_VALUE_LIST()));
    if (!dialog) {
        delete copy;
        return nullptr;
    }
    // From here on the dialog owns the copy.
    dialog->set_property(FILTER_DIALOG::FILTER_CODE, TYPED_VALUE(static_cast<const void*>(copy)));
    PROPERTY_VALUE_LIST confirmed(reply);
    confirmed.set(FILTER_DIALOG::FILTER_CODE, TYPED_VALUE(static_cast<const void*>(copy)));
    dialog->set_child_property(DIALOG::OK, four_char_code("clke"), TYPED_VALUE(confirmed));
    dialog->set_button_reply(DIALOG::CANCEL, DIALOG::CANCEL);
    if (!dialog->show_modal()) {
        delete dialog;
        return nullptr;
    }
    return dialog;
}
