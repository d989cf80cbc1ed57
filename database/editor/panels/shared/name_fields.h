#pragma once
#include "database/editor/forward.h"
#include "database/editor/panels/shared/language_names_editor.h"
#include "database/editor/panels/shared/record_page.h"

#include <cstdint>

class DATABASE;
class STRING;

// The name fields of a record page: each an edit box beside a button that
// opens the name in every language. The names and their buttons are
// locked (disabled) while a change file has set the record's names: the
// names are then the change file's to change.
struct NAME_FIELD_ROW {
    uint32_t box;
    uint32_t button;
    FIELD_SETTER setter;
    // The text form the box shows; null for the field as stored.
    const char* form;
};

class NAME_FIELDS {
public:
    static constexpr int32_t MOST_FIELDS = 5;
    using LOCK_TEST = bool (*)(const DATABASE& database, const DATABASE_RECORD& record);
    // The lock test of a kind no change file ever names: never locked.
    static bool never_locked(const DATABASE& database, const DATABASE_RECORD& record);

    // Rows in the order of the kind's fields; the names setter stores a
    // reply of the language editor as one edit.
    NAME_FIELDS(const NAME_FIELD_ROW* rows, int32_t count, const LANGUAGE_NAME_KIND& kind,
        FIELD_SETTER language_setter, LOCK_TEST is_locked);

    // The field whose box or button has the id; -1 for none.
    int32_t find_box(uint32_t id) const;
    int32_t find_button(uint32_t id) const;

    bool refresh(CONTAINER& page, DATABASE_RECORD& record, int32_t field);
    WIDGET* get_box(CONTAINER& page, int32_t field) { return boxes[field].find(page, rows[field].box); }
    // The field as the record holds it.
    STRING get_text(DATABASE_RECORD& record, int32_t field) const;
    void refresh_all(CONTAINER& page, DATABASE_RECORD& record);
    // The text through the field's setter, recorded for undo; then shown.
    bool store(CONTAINER& page, DATABASE_RECORD& record, int32_t field, const STRING& text);
    bool open_languages(CONTAINER& page, DATABASE_RECORD& record, uint32_t button_id);
    // The field the language editor's reply changed; -1 when it was
    // dropped. The field is shown again.
    int32_t store_reply(CONTAINER& page, const EVENT& reply, DATABASE_RECORD* record);

private:
    const NAME_FIELD_ROW* rows;
    int32_t count;
    const LANGUAGE_NAME_KIND& kind;
    FIELD_SETTER language_setter;
    LOCK_TEST is_locked;
    CACHED_CHILD boxes[MOST_FIELDS];
    CACHED_CHILD buttons[MOST_FIELDS];
    LANGUAGE_NAMES_EDITOR languages;
};
