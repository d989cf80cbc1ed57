/*
 * Shows a person's languages as table rows and edits them through a flat list of pairs, language
 * index then level: 12, 7, 30, 10 is language 12 at level 7 and language 30 at level 10. Each edit
 * reads that list afresh, changes it and gives the whole list to set_person_languages as one
 * undoable edit. A language of the person's nation shows as native, with no level to type and no
 * way to remove it here. Rows carry places in the stored list, so the table must be refilled
 * whenever pairs are added or removed.
 */
#include "database/editor/panels/people/person_attribute_languages_panel.h"

#include "database/code/data_item_list.h"
#include "database/code/records/world/language.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/record_types.h"
#include "database/editor/database_editor.h"
#include "database/editor/dialogs/data_item_dialog.h"
#include "database/editor/panels/shared/list_table.h"
#include "database/editor/setters/list_value_setter_list.h"
#include "database/editor/setters/list_values.h"
#include "database/editor/widget_property_codes.h"
#include "database/editor/widgets/record_link_labels.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/basic_button.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/label.h"
#include "ui/controls/table.h"

using namespace widget_property;

namespace {

constexpr uint32_t ADD = four_char_code("add ");
constexpr uint32_t REMOVE = four_char_code("remv");
constexpr uint32_t PICKED = four_char_code("adit");
constexpr uint32_t SELECTION_CHANGED = four_char_code("plts");
// The hint "Range: 0 - 10" in add_row spells this limit out, so the two must change together.
constexpr int32_t HIGHEST_LEVEL = 10;

// Indexed by native_place, so the order is first, second, third. add_row fills tag 1 with the
// language and tag 2 with the nation.
const char* const NATIVE_HINTS[] = {
    "[%language#1-long] is the first language of [%nation#2-long].\nUse the nation panel to change the language.",
    "[%language#1-long] is the second language of [%nation#2-long].\nUse the nation panel to change the language.",
    "[%language#1-long] is the third language of [%nation#2-long].\nUse the nation panel to change the language.",
};

// Which of the nation's languages it is, 0 to 2; -1 for none.
int32_t native_place(const PERSON& person, const DATABASE_RECORD* language)
{
    const NATION* nation = person.get_nation();
    if (!nation || !language)
        return -1;
    // Records are compared by address. If a nation has the same language in two places, the
    // earlier one is returned.
    const LANGUAGE* own[] = { nation->get_first_language(), nation->get_second_language(),
        nation->get_third_language() };
    for (int32_t i = 0; i < 3; ++i)
        if (own[i] == language)
            return i;
    return -1;
}

} // namespace

PERSON_ATTRIBUTE_LANGUAGES_PANEL::PERSON_ATTRIBUTE_LANGUAGES_PANEL() = default;

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(PERSON_ATTRIBUTE_LANGUAGES_PANEL, "palg", "person attrib languages")

TABLE* PERSON_ATTRIBUTE_LANGUAGES_PANEL::get_list()
{
    return list.find_as<TABLE>(*this, LIST);
}

bool PERSON_ATTRIBUTE_LANGUAGES_PANEL::handle_message(uint32_t id, EVENT& event)
{
    // The list is filled first, and the message still goes on to the base class.
    if (id == four_char_code("shwx"))
        fill_list();
    return PERSON_PAGE::handle_message(id, event);
}

bool PERSON_ATTRIBUTE_LANGUAGES_PANEL::is_own_event(uint32_t id) const
{
    return id == ADD || id == PICKED || id == SELECTION_CHANGED || id == LEVEL_CHANGED || id == REMOVE;
}

bool PERSON_ATTRIBUTE_LANGUAGES_PANEL::on_widget_message(uint32_t widget_id, EVENT& event)
{
    // Without a loaded database the event counts as handled and no record is touched.
    if (!is_database_loaded())
        return true;
    switch (widget_id) {
    case ADD: {
        PERSON* shown = get_person();
        // The list is fetched at the first use of the button and kept for the later ones.
        if (!languages)
            languages = DATABASE_EDITOR::get_item_list(RECORD_TYPE_LANGUAGE, four_char_code("plgl"));
        if (!shown || !languages)
            return false;
        languages->set_current(0);
        // Several languages may be added at once.
        if (!open_record_picker(languages, *this, PICKS::SEVERAL))
            return false;
        // Noted only once the picker has opened, so a failed opening leaves no reply to wait for.
        pending.remember(PICKED, *shown, 0);
        return true;
    }
    case PICKED: {
        int32_t unused = 0;
        // Only the person the picker was opened for takes its picks.
        if (!pending.take_reply(PICKED, get_person(), unused))
            return true;
        return add_languages(read_picked_records(event));
    }
    case SELECTION_CHANGED: update_delete_button(); return true;
    // The event's index is the pair number that add_row gave the cell, not the row, which changes
    // when the table is sorted.
    case LEVEL_CHANGED: return set_level(event.get(INDEX).as_short(), event.get(TEXT).as_string());
    case REMOVE: return remove_selected();
    }
    return false;
}

// [SECTION] The list

bool PERSON_ATTRIBUTE_LANGUAGES_PANEL::fill_list()
{
    TABLE* table = get_list();
    PERSON* shown = get_person();
    if (!table)
        return false;
    // Has to be created before the table is cleared, and is put back only after all rows are in.
    const KEPT_SORT sort(*table);
    clear_list_table(*table);
    TYPED_LIST pairs;
    if (shown && get_person_language_list(shown, pairs)) {
        DATABASE_EDITOR* editor = get_database_editor();
        // k numbers the stored pairs and moves on even when a language is not found, so the ids
        // given to the rows still fit the stored list. The bound leaves out a last item without a
        // partner: with 5 items only pairs 0 and 1 are read.
        for (int16_t k = 0; 2 * k + 1 < pairs.get_count(); ++k) {
            const DATABASE_RECORD* language = editor->find_record(RECORD_TYPE_LANGUAGE, pairs.value_at(int16_t(2 * k)).as_long());
            if (!language)
                continue;
            // A native language shows as such whatever level is stored for it; the stored level
            // itself is not changed.
            const int8_t level = native_place(*shown, language) >= 0 ? NATIVE : pairs.value_at(int16_t(2 * k + 1)).as_char();
            add_row(k, language, level);
        }
    }
    sort.put_back_if_sorted(*table);
    update_delete_button();
    return shown != nullptr;
}

// NATIVE may be passed only for a language native_place finds, because its place picks the hint.
void PERSON_ATTRIBUTE_LANGUAGES_PANEL::add_row(int32_t pair, const DATABASE_RECORD* language, int8_t level)
{
    TABLE* table = get_list();
    PERSON* shown = get_person();
    const int32_t row = count_data_rows(*table);
    // Drawn without a label's frame, whose edges would cover the first
    // and last letters of the name in a cell of the row's width.
    PROPERTY_VALUE_LIST plain;
    plain.set(four_char_code("aprn"), TYPED_VALUE(int32_t(0)));
    WIDGET* link = table->create_cell_widget(0, row, &CLICKABLE_LABEL::class_info(), plain);
    RECORD_LINK_LABEL::set_link<RECORD_TYPE_LANGUAGE>(link, language, "");
    if (level == NATIVE) {
        PROPERTY_VALUE_LIST properties;
        STRING native;
        properties.set(TEXT, TYPED_VALUE(native.assign_translated("Native Language")));
        // Lies below the levels that can be typed, 0 to 10.
        properties.set(SORT_VALUE, TYPED_VALUE(int32_t(-1)));
        table->create_cell_widget(1, row, &LABEL::class_info(), properties);
        STRING hint;
        hint.assign_translated(NATIVE_HINTS[native_place(*shown, language)]);
        hint.substitute_client(1, language, NO_LINK_KIND);
        hint.substitute_client(2, shown->get_nation(), NO_LINK_KIND);
        if (link)
            link->set_property(HINT, TYPED_VALUE(hint));
        // -1 marks the row as one that cannot be removed; update_delete_button and remove_language
        // both rely on it.
        table->set_row_property(row, ITEM_ID, TYPED_VALUE(int16_t(-1)));
        return;
    }
    // The cell carries the pair number, the row the place of the pair's first item: the third pair
    // has 2 in its cell and 4 as its row id.
    make_number_cell(*table, 1, row, LEVEL_CHANGED, int16_t(pair), "Range: 0 - 10", 0, HIGHEST_LEVEL, level);
    table->set_row_property(row, ITEM_ID, TYPED_VALUE(int16_t(2 * pair)));
}

void PERSON_ATTRIBUTE_LANGUAGES_PANEL::update_delete_button()
{
    TABLE* table = get_list();
    WIDGET* button = remove_button.find(*this, four_char_code("delt"));
    if (!table || !button)
        return;
    bool removable = false;
    if (table->count_selected_rows() > 0) {
        TYPED_VALUE id;
        table->get_row_property(table->get_first_selected_row(), ITEM_ID, id);
        removable = id.as_short() != -1;
        // A native row cannot stay selected.
        if (!removable)
            table->clear_selection();
    }
    // The button stays disabled with nothing selected as well as for a native row.
    button->set_property(DISABLED, TYPED_VALUE(!removable));
}

// [SECTION] Storing

bool PERSON_ATTRIBUTE_LANGUAGES_PANEL::store(const TYPED_LIST& pairs)
{
    PERSON* shown = get_person();
    if (!shown)
        return false;
    TYPED_VALUE value(pairs);
    if (!set_person_languages(*get_database_editor(), shown, &value, /*record_undo=*/true))
        return false;
    // Pairs may have moved, so the rows are rebuilt to carry the new places; a refused edit leaves
    // the table as it was.
    fill_list();
    return true;
}

bool PERSON_ATTRIBUTE_LANGUAGES_PANEL::add_languages(const std::vector<int32_t>& indices)
{
    PERSON* shown = get_person();
    TYPED_LIST pairs;
    if (!shown || !get_person_language_list(shown, pairs))
        return false;
    // Looks at the even places only, so a level is never taken for a language index. It sees the
    // list as it grows, so an index that comes twice in the picks is added once.
    const auto speaks = [&](int32_t index) {
        for (int16_t k = 0; k + 1 < pairs.get_count(); k = int16_t(k + 2))
            if (pairs.value_at(k).as_long() == index)
                return true;
        return false;
    };
    bool added = false;
    for (const int32_t index : indices) {
        // A picker closed with nothing picked answers -1.
        if (index < 0 || !get_database_editor()->find_record(RECORD_TYPE_LANGUAGE, index) || speaks(index))
            continue;
        pairs.add(new TYPED_VALUE(index));
        pairs.add(new TYPED_VALUE(NEW_LEVEL));
        added = true;
    }
    // With nothing new to add no edit is made, and so no undo step either.
    return added && store(pairs);
}

bool PERSON_ATTRIBUTE_LANGUAGES_PANEL::set_level(int32_t pair, const STRING& text)
{
    PERSON* shown = get_person();
    TYPED_LIST pairs;
    int32_t level = 0;
    // A level that is no number from 0 to 10 stores nothing.
    if (!shown || !get_person_language_list(shown, pairs) || !read_typed_number(text, 0, HIGHEST_LEVEL, level))
        return false;
    // The level follows its language index: pair 2 has its level at item 5, so the list needs at
    // least 6 items.
    const int16_t at = int16_t(2 * pair + 1);
    if (pair < 0 || at >= pairs.get_count())
        return false;
    TYPED_LIST changed;
    // Copies each item and replaces just the one at the level's place.
    for (int16_t i = 0; i < pairs.get_count(); ++i)
        changed.add(i == at ? new TYPED_VALUE(int8_t(level)) : new TYPED_VALUE(pairs.value_at(i)));
    TYPED_VALUE value(changed);
    // No pair changes its place here, so the row ids stay right and the table is not refilled,
    // unlike in store.
    return set_person_languages(*get_database_editor(), shown, &value, /*record_undo=*/true);
}

// The position is that of the language index in the flat list, not a pair number: 4 drops items 4
// and 5, the third pair. The -1 of a native row is refused before anything is stored.
bool PERSON_ATTRIBUTE_LANGUAGES_PANEL::remove_language(int32_t position)
{
    PERSON* shown = get_person();
    TYPED_LIST pairs;
    if (position < 0 || !shown || !get_list() || !get_person_language_list(shown, pairs) || position + 1 >= pairs.get_count())
        return false;
    TYPED_LIST kept;
    for (int16_t i = 0; i < pairs.get_count(); ++i)
        if (i != position && i != position + 1)
            kept.add(new TYPED_VALUE(pairs.value_at(i)));
    return store(kept);
}

bool PERSON_ATTRIBUTE_LANGUAGES_PANEL::remove_selected()
{
    TABLE* table = get_list();
    bool removed = false;
    if (table && table->count_selected_rows() > 0) {
        TYPED_VALUE id;
        // The id is read while the row is still selected, before the selection is cleared and the
        // table rebuilt. With several rows selected only the first is removed.
        table->get_row_property(table->get_first_selected_row(), ITEM_ID, id);
        table->clear_selection();
        removed = remove_language(id.as_short());
    }
    // Also needed when nothing was removed, since the selection may have been cleared without a
    // refill.
    update_delete_button();
    return removed;
}
