#include "database/editor/panels/shared/media_links.h"

#include "database/code/database_table.h"
#include "database/code/records/world/media_source.h"
#include "database/code/record_types.h"
#include "database/editor/editor_messages.h"
#include "database/editor/editor_record_helpers.h"
#include "database/editor/widget_property_codes.h"
#include "database/editor/widgets/record_link_labels.h"
#include "tqos/properties/typed_value.h"
#include "ui/attachments/centre_in_parent_attachment.h"
#include "ui/controls/basic_button.h"
#include "ui/controls/label.h"
#include "ui/widgets/container.h"

using namespace widget_property;

namespace {

// The row places its children side by side only: each centres itself in
// the row's height, or it would stay where it was made, above the row. A
// label sizes itself to its text, so centred it stands on the line of the
// row's caption.
void add_to_row(CONTAINER& links, WIDGET* child)
{
    auto* centre = new CENTRE_IN_PARENT_ATTACHMENT;
    centre->set_property(ALIGNMENT, TYPED_VALUE(int32_t(0x0C)));
    child->add_attachment(centre, /*before=*/true);
    links.add_child(child, /*initialise=*/false, -1);
}

// Greyed "None", as an unset link reads "Not Set": the row's caption never
// stands alone.
WIDGET* make_no_media_label()
{
    auto* none = new CLICKABLE_LABEL;
    none->set_property(four_char_code("aprn"), TYPED_VALUE("none"));
    none->set_property(AUTO_SIZE, TYPED_VALUE(int32_t(15)));
    none->set_property(TEXT, TYPED_VALUE(translated_text("None<comment - no media source covers the record>")));
    none->set_property(DISABLED, TYPED_VALUE(true));
    return none;
}

} // namespace

bool fill_media_links(CONTAINER& links, MEDIA_SCOPE scope, int32_t unique_id)
{
    links.remove_all_children(/*kill=*/true);
    const DATABASE_TABLE_BASE* sources = find_table(RECORD_TYPE_MEDIA_SOURCE);
    if (!sources)
        return false;
    for (int32_t index = 0; index < sources->get_count(); ++index) {
        const auto* source = dynamic_cast<const MEDIA_SOURCE*>(sources->get_record(index));
        if (!source || source->get_scope() != uint8_t(scope) || source->get_area() != unique_id)
            continue;
        if (links.child_count() > 0) {
            auto* comma = new LABEL;
            comma->set_property(AUTO_SIZE, TYPED_VALUE(int32_t(15)));
            comma->set_property(TEXT, TYPED_VALUE(",  "));
            add_to_row(links, comma);
        }
        auto* link = new CLICKABLE_LABEL;
        // Bare text, as the links the layouts place.
        link->set_property(four_char_code("aprn"), TYPED_VALUE("none"));
        link->set_property(AUTO_SIZE, TYPED_VALUE(int32_t(15)));
        add_to_row(links, link);
        RECORD_LINK_LABEL::set_link<RECORD_TYPE_MEDIA_SOURCE>(link, source, "");
    }
    if (links.child_count() == 0)
        add_to_row(links, make_no_media_label());
    return true;
}
