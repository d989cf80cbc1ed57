/*
 * Rebuilds a row of clickable links to the media sources that cover one record, found by scanning
 * the whole media source table for a matching scope and area. The row is emptied first, so a
 * repeated call replaces the links, and it ends up with either links parted by commas or a single
 * "None" label.
 */
#include "database/editor/panels/shared/media_links.h"

#include "database/code/database_table.h"
#include "database/code/records/world/media_source.h"
#include "database/code/record_types.h"
#include "database/editor/editor_messages.h"
#include "database/editor/editor_record_helpers.h"
#include "database/editor/widget_property_codes.h"
#include "database/editor/widgets/record_link_labels.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/basic_button.h"
#include "ui/controls/label.h"
#include "ui/widgets/container.h"

using namespace widget_property;

bool fill_media_links(CONTAINER& links, MEDIA_SCOPE scope, int32_t unique_id)
{
    links.remove_all_children(/*kill=*/true);
    const DATABASE_TABLE_BASE* sources = find_table(RECORD_TYPE_MEDIA_SOURCE);
    // The row is already empty at this point and stays so, without the "None" label.
    if (!sources)
        return false;
    for (int32_t index = 0; index < sources->get_count(); ++index) {
        const auto* source = dynamic_cast<const MEDIA_SOURCE*>(sources->get_record(index));
        // The area is compared with a unique id, not a table index. Null stands for a place
        // without a media source.
        if (!source || source->get_scope() != uint8_t(scope) || source->get_area() != unique_id)
            continue;
        // A comma goes before every link but the first: three sources give five children.
        if (links.child_count() > 0) {
            auto* comma = new LABEL;
            comma->set_property(AUTO_SIZE, TYPED_VALUE(int32_t(15)));
            comma->set_property(TEXT, TYPED_VALUE(",  "));
            RECORD_LINK_LABEL::add_to_row(links, comma);
        }
        auto* link = new CLICKABLE_LABEL;
        // Bare text, as the links the layouts place.
        link->set_property(four_char_code("aprn"), TYPED_VALUE("none"));
        link->set_property(AUTO_SIZE, TYPED_VALUE(int32_t(15)));
        RECORD_LINK_LABEL::add_to_row(links, link);
        RECORD_LINK_LABEL::set_link<RECORD_TYPE_MEDIA_SOURCE>(link, source, "");
    }
    if (links.child_count() == 0)
        RECORD_LINK_LABEL::add_to_row(links,
            RECORD_LINK_LABEL::make_no_link_label(translated_text("None<comment - no media source covers the record>")));
    return true;
}
