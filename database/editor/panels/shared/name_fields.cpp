/*
 * Runs rows of an edit box and a language button over one record, where a row's index also picks
 * the name field of the kind and the cached widgets. Typed text goes through store to the row's
 * setter, while a language button goes through open_languages and its answer comes back through
 * store_reply. Either way a stored change ends in refresh, which reads the record again, so the
 * box shows what the record holds and not what was typed. The rows and the kind are not copied and
 * must outlive the object.
 */
#include "database/editor/panels/shared/name_fields.h"

#include "database/code/database.h"
#include "database/code/database_record.h"
#include "database/editor/database_editor.h"
#include "database/editor/language_names.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string.h"
#include "ui/widgets/container.h"

#include <cassert>

using namespace widget_property;


NAME_FIELDS::NAME_FIELDS(const NAME_FIELD_ROW* rows, int32_t count, const LANGUAGE_NAME_KIND& kind,
    FIELD_SETTER language_setter, LOCK_TEST is_locked)
    : rows(rows), count(count), kind(kind), language_setter(language_setter), is_locked(is_locked)
{
    // The box and button caches have MOST_FIELDS places and are indexed by field without a further
    // test, so the row count must stay within them.
    assert(count <= MOST_FIELDS && count == kind.field_count && "one row per name field of the kind");
}

bool NAME_FIELDS::never_locked(const DATABASE&, const DATABASE_RECORD&)
{
    return false;
}

int32_t NAME_FIELDS::find_box(uint32_t id) const
{
    for (int32_t field = 0; field < count; ++field)
        if (rows[field].box == id)
            return field;
    return -1;
}

int32_t NAME_FIELDS::find_button(uint32_t id) const
{
    for (int32_t field = 0; field < count; ++field)
        if (rows[field].button == id)
            return field;
    return -1;
}

bool NAME_FIELDS::refresh(CONTAINER& page, DATABASE_RECORD& record, int32_t field)
{
    WIDGET* box = boxes[field].find(page, rows[field].box);
    WIDGET* button = buttons[field].find(page, rows[field].button);
    const DATABASE* database = get_database();
    if (!box)
        return false;
    // Without a database there is no lock to test and the widgets are left enabled.
    const bool locked = database && is_locked(*database, record);
    box->set_property(DISABLED, TYPED_VALUE(locked));
    // The box is required but the button is optional: a page without one still shows the name.
    if (button)
        button->set_property(DISABLED, TYPED_VALUE(locked));
    STRING text;
    // With a form the box shows the record's rendering, which can differ from what get_text gives
    // for the same field.
    if (rows[field].form)
        record.render(text, rows[field].form);
    else
        text = get_text(record, field);
    return set_widget_text(box, text);
}

STRING NAME_FIELDS::get_text(DATABASE_RECORD& record, int32_t field) const
{
    return kind.get_field(record, field);
}

void NAME_FIELDS::refresh_all(CONTAINER& page, DATABASE_RECORD& record)
{
    for (int32_t field = 0; field < count; ++field)
        refresh(page, record, field);
}

bool NAME_FIELDS::store(CONTAINER& page, DATABASE_RECORD& record, int32_t field, const STRING& text)
{
    TYPED_VALUE value(text);
    // Needs a database editor to exist. Whatever the setter makes of the text, the refresh below
    // shows the result.
    rows[field].setter(*get_database_editor(), &record, &value, true);
    return refresh(page, record, field);
}

bool NAME_FIELDS::open_languages(CONTAINER& page, DATABASE_RECORD& record, uint32_t button_id)
{
    const int32_t field = find_button(button_id);
    if (field < 0)
        return false;
    return languages.open(page, button_id, record, kind, field);
}

int32_t NAME_FIELDS::store_reply(CONTAINER& page, const EVENT& reply, DATABASE_RECORD* record)
{
    // The id that comes back is looked up among the row buttons. One that no row has gives -1, and
    // then the record, which may be null, is not dereferenced here.
    const int32_t field = find_button(languages.store_reply(reply, record, language_setter));
    if (field >= 0)
        refresh(page, *record, field);
    return field;
}
