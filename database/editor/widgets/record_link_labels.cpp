#include "database/editor/widgets/record_link_labels.h"

#include "database/code/database_record.h"
#include "database/editor/widget_property_codes.h"
#include "database/editor/widgets/record_link.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/attachments/centre_in_parent_attachment.h"
#include "ui/controls/basic_button.h"
#include "ui/widgets/container.h"
#include "ui/widgets/widget.h"

using namespace widget_property;

namespace {

constexpr PROPERTY_CODE SORT_TEXT = four_char_code("stxt");

} // namespace

bool RECORD_LINK_LABEL::set_record_link(WIDGET* widget, int32_t record_index, int32_t record_type, const char* option)
{
    if (!widget)
        return true;
    RECORD_LINK link(record_index, record_type);
    const STRING name = link.get_name(option);
    widget->set_property(TEXT, TYPED_VALUE(name));
    widget->set_property(HINT, TYPED_VALUE(link.get_hint()));
    const PROPERTY_VALUE_LIST& event = *link.get_hyperlink_event();
    widget->set_property(CLICK_EVENT, TYPED_VALUE(event));
    widget->set_property(SORT_TEXT, TYPED_VALUE(name));
    return true;
}

bool RECORD_LINK_LABEL::clear_record_link(WIDGET* widget)
{
    if (!widget)
        return true;
    widget->set_property(TEXT, TYPED_VALUE(STRING()));
    widget->set_property(HINT, TYPED_VALUE(STRING()));
    // A null event pointer leaves the link without an event, so a click
    // sends nothing.
    widget->set_property(CLICK_EVENT, TYPED_VALUE(static_cast<const void*>(nullptr)));
    return true;
}

bool RECORD_LINK_LABEL::set_link_of_type(
    WIDGET* widget, const DATABASE_RECORD* record, int32_t record_type, const char* option)
{
    if (!record)
        return clear_record_link(widget);
    return set_record_link(widget, record->get_table_index(), record_type, option);
}

WIDGET* RECORD_LINK_LABEL::make_no_link_label(const STRING& text)
{
    auto* none = new CLICKABLE_LABEL;
    none->set_property(four_char_code("aprn"), TYPED_VALUE("none"));
    none->set_property(AUTO_SIZE, TYPED_VALUE(int32_t(15)));
    none->set_property(TEXT, TYPED_VALUE(text));
    none->set_property(DISABLED, TYPED_VALUE(true));
    return none;
}

void RECORD_LINK_LABEL::add_to_row(CONTAINER& row, WIDGET* child)
{
    auto* centre = new CENTRE_IN_PARENT_ATTACHMENT;
    centre->set_property(ALIGNMENT, TYPED_VALUE(int32_t(0x0C)));
    child->add_attachment(centre, /*before=*/true);
    // A row filled again on a page already on show (another record, the
    // same one shown again) lays its new labels out at once; a row still
    // to be shown does so with its page's first layout.
    row.add_child(child, /*initialise=*/true, -1);
    row.request_layout();
}
