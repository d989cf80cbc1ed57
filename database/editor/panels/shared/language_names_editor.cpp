/*
 * Opens a dialog on one name field of a record in the database's languages and stores the answer
 * as a single edit. Opening captures the record's names into a flat list, picks the chosen field
 * out of it, and remembers dialog, button, field and record. The reply is checked against that
 * memory, then merged into a freshly captured list, which goes to the setter whole.
 */
#include "database/editor/panels/shared/language_names_editor.h"

#include "database/code/database.h"
#include "database/code/files/database_language.h"
#include "database/code/records/world/language.h"
#include "database/editor/database_editor.h"
#include "database/editor/dialogs/language_editor_dialog.h"
#include "database/editor/language_names.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string.h"
#include "ui/widgets/container.h"

using namespace widget_property;

namespace {

constexpr PROPERTY_CODE BUTTON = four_char_code("lstp");

} // namespace

bool LANGUAGE_NAMES_EDITOR::open(
    CONTAINER& page, uint32_t button_id, DATABASE_RECORD& record, const LANGUAGE_NAME_KIND& name_kind, int32_t name_field)
{
    DATABASE* database = get_database();
    if (!database)
        return false;
    TYPED_LIST all;
    capture_language_names(*database, record, name_kind, all);
    TYPED_LIST names;
    TYPED_LIST texts;
    // Each language takes one flag followed by its names. With three name fields the stride is 4,
    // so field 1 of the language at position 2 is at 2 * 4 + 1 + 1 = 10.
    const int32_t stride = name_kind.field_count + 1;
    for (int32_t position = 0; DATABASE_LANGUAGE* language = database->get_language_at(position); ++position) {
        // The position still advances past a language left out, since the captured list has a slot
        // for it.
        if (is_language_left_out(language->get_language()))
            continue;
        STRING name;
        if (language->get_language())
            language->get_language()->render(name, "");
        names.add_value(TYPED_VALUE(name));
        texts.add_value(all.value_at(int16_t(position * stride + 1 + name_field)));
    }
    LANGUAGE_EDITOR_DIALOG* opened = open_language_editor_dialog(names, texts);
    if (!opened)
        return false;
    opened->set_property(EVENT::CODE_TARGET, TYPED_VALUE(static_cast<const void*>(static_cast<EVENT_HANDLER*>(&page))));
    opened->set_property(BUTTON, TYPED_VALUE(button_id));
    kind = &name_kind;
    // Kept as a WIDGET address because store_reply compares it with the reply's pointer and casts
    // that back through WIDGET.
    dialog = static_cast<const void*>(static_cast<WIDGET*>(opened));
    button = button_id;
    field = name_field;
    record_type = record.get_record_type();
    unique_id = record.get_unique_id();
    return true;
}

uint32_t LANGUAGE_NAMES_EDITOR::store_reply(const EVENT& reply, DATABASE_RECORD* shown, FIELD_SETTER setter)
{
    const void* from = reply.get(DIALOG_VALUE).as_pointer();
    const uint32_t answered = button;
    // Cleared before the checks, so even a dropped reply uses up the opening and a second one
    // returns 0.
    button = 0;
    DATABASE* database = get_database();
    DATABASE_EDITOR* editor = get_database_editor();
    if (!answered || !from || from != dialog || !shown || !database || !editor
        || shown->get_record_type() != record_type || shown->get_unique_id() != unique_id)
        return 0;
    auto* opened = dynamic_cast<LANGUAGE_EDITOR_DIALOG*>(static_cast<WIDGET*>(const_cast<void*>(from)));
    if (!opened)
        return 0;
    TYPED_LIST texts;
    opened->collect_texts(texts);
    TYPED_LIST old;
    capture_language_names(*database, *shown, *kind, old);
    TYPED_LIST names;
    const int32_t stride = kind->field_count + 1;
    int16_t next_text = 0;
    for (int32_t position = 0; DATABASE_LANGUAGE* language = database->get_language_at(position); ++position) {
        const int16_t at = int16_t(position * stride);
        bool has_names = old.value_at(at).as_bool();
        // The dialog's texts have no slot for languages left out, so next_text advances only for
        // those listed. This test must match the one in open, or texts would land in the wrong
        // language.
        const bool takes_text = !is_language_left_out(language->get_language()) && next_text < texts.get_count();
        const STRING text = takes_text ? texts.value_at(next_text++).as_string() : STRING();
        if (takes_text && !has_names && !text.is_empty())
            has_names = true;
        names.add_value(TYPED_VALUE(has_names));
        for (int32_t name_field = 0; name_field < kind->field_count; ++name_field) {
            // Only the edited field takes the new text; the other names are passed on as captured,
            // because the setter receives the full list.
            const bool replaced = takes_text && has_names && name_field == field;
            names.add_value(replaced ? TYPED_VALUE(text) : old.value_at(int16_t(at + 1 + name_field)));
        }
    }
    TYPED_VALUE value(names);
    setter(*editor, shown, &value, true);
    return answered;
}
