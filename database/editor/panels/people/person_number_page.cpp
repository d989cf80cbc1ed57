#include "database/editor/panels/people/person_number_page.h"

#include "database/code/records/people/person.h"
#include "database/code/record_types.h"
#include "database/editor/database_edit_history.h"
#include "database/editor/database_editor.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string.h"

using namespace widget_property;

PERSON_NUMBER_PAGE::PERSON_NUMBER_PAGE(const NUMBER_FIELD* fields, int32_t field_count)
    : fields(fields), field_count(field_count), widgets(new CACHED_CHILD[size_t(field_count)])
{
}

PERSON_NUMBER_PAGE::~PERSON_NUMBER_PAGE()
{
    delete[] widgets;
}

int32_t PERSON_NUMBER_PAGE::find_field(uint32_t id) const
{
    for (int32_t i = 0; i < field_count; ++i)
        if (fields[i].id == id)
            return i;
    return -1;
}

WIDGET* PERSON_NUMBER_PAGE::get_field_widget(int32_t index)
{
    return widgets[index].find(*this, fields[index].id);
}

bool PERSON_NUMBER_PAGE::is_own_event(uint32_t) const
{
    return false;
}

bool PERSON_NUMBER_PAGE::handle_message(uint32_t id, EVENT& event)
{
    if (find_field(id) >= 0 || id == INCREASE_ALL || id == DECREASE_ALL || id == SET_ALL)
        return on_widget_message(id, event);
    return PERSON_PAGE::handle_message(id, event);
}

void PERSON_NUMBER_PAGE::show_person(PERSON&)
{
    bool any_stepped = false;
    for (int32_t i = 0; i < field_count; ++i) {
        const bool has_value = refresh_field(i);
        any_stepped = any_stepped || (has_value && fields[i].scale->set_all_factor != 0);
    }
    // Increase, Decrease and Set All change nothing for a person who has
    // none of the values they step (a youth player keeps no playing data).
    for (int32_t command = 0; command < COMMAND_COUNT; ++command)
        enable_widget(commands[command].find(*this, COMMAND_IDS[command]), any_stepped);
    refresh_others();
}

bool PERSON_NUMBER_PAGE::on_widget_message(uint32_t widget_id, EVENT& event)
{
    if (!is_database_loaded())
        return true;
    if (widget_id == INCREASE_ALL)
        return increase_all();
    if (widget_id == DECREASE_ALL)
        return decrease_all();
    if (widget_id == SET_ALL)
        return set_all(event.get(SELECTION).as_string());
    const int32_t index = find_field(widget_id);
    if (index < 0)
        return false;
    set_field(index, event.get(TEXT).as_string());
    return true;
}

bool PERSON_NUMBER_PAGE::refresh_field(int32_t index)
{
    PERSON* shown_person = get_person();
    WIDGET* widget = get_field_widget(index);
    int32_t shown = 0;
    if (!shown_person || !widget)
        return false;
    // A person without the value shows nothing of the one shown before and
    // takes no text, which could be stored nowhere.
    if (!read_shown(*shown_person, fields[index], shown)) {
        show_part_lacking(widget);
        return false;
    }
    enable_widget(widget, true);
    return set_widget_number_text(widget, shown, WHEN_EMPTY::WRITE);
}

bool PERSON_NUMBER_PAGE::set_field(int32_t index, const STRING& text)
{
    PERSON* shown_person = get_person();
    const NUMBER_FIELD& field = fields[index];
    int32_t shown = 0;
    // Nothing to store into: the field shows the nothing he has again.
    if (!shown_person || !read_shown(*shown_person, field, shown))
        return refresh_field(index);
    int32_t typed = 0;
    TYPED_VALUE value;
    // A refused text stores nothing; the refresh shows the value again.
    if (read_typed_number(text, field.scale->lowest, field.scale->highest, typed) && typed != shown
        && make_stored_value(*shown_person, field, typed, value)) {
        DATABASE_EDITOR* editor = get_database_editor();
        field.setter(*editor, shown_person, &value, true);
    }
    return refresh_field(index);
}

bool PERSON_NUMBER_PAGE::make_stored_value(PERSON&, const NUMBER_FIELD&, int32_t shown, TYPED_VALUE& value)
{
    value = TYPED_VALUE(shown);
    return true;
}

bool PERSON_NUMBER_PAGE::step_all(int32_t step)
{
    // One command, one undo step: every field it changes comes back with
    // one Ctrl+Z, those out of sight past the page's edge too.
    EDIT_GROUP_MARKER together(get_edit_history(), /*record=*/true);
    for (int32_t i = 0; i < field_count; ++i) {
        // Each value is read just before its own field is stored: a page's
        // fields may read through one another (the current ability).
        PERSON* shown_person = get_person();
        int32_t shown = 0;
        if (!shown_person)
            return true;
        const FIELD_SCALE& scale = *fields[i].scale;
        if (scale.set_all_factor == 0 || !read_shown(*shown_person, fields[i], shown))
            continue;
        set_field(i, clamped_number_string(shown + step, scale.step_lowest, scale.step_highest));
    }
    return true;
}

bool PERSON_NUMBER_PAGE::set_all(const STRING& text)
{
    int32_t chosen = 0;
    const bool is_number = read_typed_number(text, INT32_MIN / 100, INT32_MAX / 100, chosen);
    EDIT_GROUP_MARKER together(get_edit_history(), /*record=*/true);
    for (int32_t i = 0; i < field_count; ++i) {
        const int32_t factor = fields[i].scale->set_all_factor;
        if (factor == 0)
            continue;
        set_field(i, factor == 1 || !is_number ? text : STRING(chosen * factor));
    }
    return true;
}
