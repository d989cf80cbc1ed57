/*
 * Holds one filter for the time a dialog is open and hands it out through a property or a getter.
 * The filter arrives as an untyped pointer, so whoever sets the property must have stored a FILTER
 * pointer.
 */
#include "database/editor/filters/filter_dialog.h"

#include "tqos/filters/filter.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/typed_value.h"

FILTER_DIALOG::FILTER_DIALOG() : DIALOG(2)
{
    DIALOG::set_property(four_char_code("file"), TYPED_VALUE("filter dialog"));
    set_width(850);
    set_height(400);
}

FILTER_DIALOG::~FILTER_DIALOG()
{
    // Deleting needs the full FILTER type, hence the include above; a dialog without a filter
    // deletes null, which does nothing.
    delete filter;
}

const PERSISTENT_CLASS_INFO& FILTER_DIALOG::class_info()
{
    return CLASS_INFO_TEMPLATE<FILTER_DIALOG>::instance(four_char_code("fldg"), four_char_code("widg"), "FILTER_DIALOG");
}

bool FILTER_DIALOG::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (code == FILTER_CODE) {
        value = TYPED_VALUE(static_cast<const void*>(filter));
        return true;
    }
    return DIALOG::get_property(code, value);
}

bool FILTER_DIALOG::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code == FILTER_CODE) {
        set_filter(static_cast<FILTER*>(value.as_pointer()));
        return true;
    }
    return DIALOG::set_property(code, value);
}
