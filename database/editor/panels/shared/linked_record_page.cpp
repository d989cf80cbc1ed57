/*
 * Runs a detail page made of name boxes, groups of linked records and, on some pages, player
 * record holders. Showing a record resets the tick of each group from the record, then refreshes
 * names, fields and links. Messages are first matched against the ids shared by such pages, then
 * against the page's own. Edits go through setters, after which the touched group is drawn again
 * from the record. One chooser serves the groups and the holders alike, so opening, closing and
 * restoring it all pass through toggle_record_chooser.
 */
#include "database/editor/panels/shared/linked_record_page.h"

#include "database/code/data_item_list.h"
#include "database/code/database_record.h"
#include "database/code/records/people/person.h"
#include "database/code/rules/transfer_info.h"
#include "database/editor/database_editor.h"
#include "database/editor/filters/person_rules.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/filters/filter.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/basic_button.h"

#include <cassert>

using namespace widget_property;


LINKED_RECORD_PAGE::LINKED_RECORD_PAGE(int32_t record_type, const LINKED_GROUP_ROW* groups, int32_t group_count,
    const NAMES* name_rows, const HOLDERS* player_records)
    : record(record_type), groups(groups), group_count(group_count),
      title_field(name_rows ? name_rows->title_field : NO_NAME_TITLES), holder_rows(player_records)
{
    assert(group_count <= MOST_GROUPS && "a page of more linked records than it keeps");
    // Names and holders exist only on pages that pass their tables; the other methods test these
    // pointers before using them.
    if (name_rows)
        names = std::make_unique<NAME_FIELDS>(
            name_rows->rows, name_rows->count, name_rows->kind, name_rows->language_setter, name_rows->is_locked);
    if (player_records)
        holders = std::make_unique<RECORD_HOLDERS>(player_records->setters, player_records->list_tags);
}

LINKED_RECORD_PAGE::~LINKED_RECORD_PAGE() = default;

STARTING_PLAYER_RECORD_INFO* LINKED_RECORD_PAGE::get_player_records()
{
    DATABASE_RECORD* shown = record.get();
    return shown && holder_rows ? holder_rows->find_records(*shown) : nullptr;
}

WIDGET* LINKED_RECORD_PAGE::get_group_child(int32_t group, int32_t part)
{
    const LINKED_RECORD_IDS& ids = groups[group].ids;
    // Parts are numbered 0 for the box, 1 for the label and 2 for the button; callers pass these
    // numbers directly.
    const uint32_t part_ids[] = { ids.box, ids.label, ids.button };
    WIDGET* widget = group_widgets[group][part].find(*this, part_ids[part]);
    // The name label is a record link or nothing.
    if (part == 1)
        return dynamic_cast<CLICKABLE_LABEL*>(widget);
    return widget;
}

// [SECTION] Showing the record

bool LINKED_RECORD_PAGE::set_record(const TYPED_VALUE& value)
{
    DATABASE_RECORD* shown = static_cast<DATABASE_RECORD*>(const_cast<void*>(value.as_pointer()));
    record.set(shown);
    shown = record.get();
    // A null record counts as handled: nothing is redrawn, and on_widget_message ignores events
    // until a record is shown.
    if (!shown)
        return true;
    record_shown(*shown);
    // The linked flags hold the ticks, which may differ from the record while a ticked group waits
    // for a pick. They are reset here, before refresh_links reads them, so that no tick carries
    // over from the previous record.
    for (int32_t group = 0; group < group_count; ++group)
        linked[group] = is_link_set(group);
    if (holders)
        holders->take_flags(get_player_records());
    refresh_names();
    refresh_fields();
    refresh_links();
    return true;
}

const DATABASE_RECORD* LINKED_RECORD_PAGE::linked_record(int32_t)
{
    // By default no group has a link, so is_link_set is false as well until a page supplies its
    // own lookup.
    return nullptr;
}

bool LINKED_RECORD_PAGE::is_link_set(int32_t group)
{
    return linked_record(group) != nullptr;
}

void LINKED_RECORD_PAGE::record_shown(DATABASE_RECORD& shown)
{
    set_title_id(uint32_t(shown.get_unique_id()));
}

void LINKED_RECORD_PAGE::refresh_names()
{
    DATABASE_RECORD* shown = record.get();
    if (shown && names)
        names->refresh_all(*this, *shown);
}

void LINKED_RECORD_PAGE::refresh_links()
{
    for (int32_t group = 0; group < group_count; ++group)
        refresh_group(group);
    refresh_holders();
    // Comes last because it may open the chooser again, which needs the groups and holders already
    // showing the new record.
    restore_record_chooser();
}

bool LINKED_RECORD_PAGE::refresh_group(int32_t group)
{
    if (!record.get())
        return false;
    // The tick and the link are passed separately, so a ticked group with no record yet can still
    // be shown as such. group_refreshed runs only when this succeeds.
    if (!refresh_linked_record(*this, chooser, group_widgets[group], groups[group].ids, linked[group],
            is_link_set(group), linked_record(group), groups[group].show_link))
        return false;
    group_refreshed(group, get_group_child(group, 0), get_group_child(group, 2));
    return true;
}

void LINKED_RECORD_PAGE::group_refreshed(int32_t, WIDGET*, WIDGET*) { }

void LINKED_RECORD_PAGE::refresh_holders()
{
    if (!holders)
        return;
    for (int32_t kind = 0; kind < RECORD_HOLDERS::KIND_COUNT; ++kind)
        holders->refresh(*this, chooser, RECORD_HOLDERS::KIND(kind), get_player_records());
}

bool LINKED_RECORD_PAGE::set_initial_focus()
{
    return focus_widget(names ? names->get_box(*this, 0) : nullptr);
}

// [SECTION] Messages

bool LINKED_RECORD_PAGE::is_shared_event(uint32_t id) const
{
    // An id that on_shared_message handles has to be accepted here too, since handle_message uses
    // this test to decide what reaches it.
    if (names && (names->find_box(id) >= 0 || names->find_button(id) >= 0))
        return true;
    for (int32_t group = 0; group < group_count; ++group) {
        const LINKED_RECORD_IDS& ids = groups[group].ids;
        if (id == ids.box || id == ids.button || id == ids.select_event)
            return true;
    }
    if (holders && RECORD_HOLDERS::is_own_event(id))
        return true;
    return id == RECORD_CHOOSER::CLOSE_CHOOSER || (names && id == LANGUAGE_NAMES_EDITOR::REPLY);
}

STRING LINKED_RECORD_PAGE::name_typed(int32_t, const STRING& text)
{
    return text;
}

void LINKED_RECORD_PAGE::name_stored(int32_t field, const STRING& text)
{
    if (!names || title_field == NO_NAME_TITLES)
        return;
    // With title_field 0, storing field 1 leaves the title alone; with EVERY_NAME_TITLES any
    // stored field becomes the title.
    if (title_field != EVERY_NAME_TITLES && field != title_field)
        return;
    set_title(text);
    notify_record_changed(record.get());
}

bool LINKED_RECORD_PAGE::handle_message(uint32_t id, EVENT& event)
{
    // There is no return here: 'init' goes on to the base panel unless the page claims it as its
    // own event.
    if (id == four_char_code("init"))
        page_initialised();
    if (is_shared_event(id) || is_own_event(id))
        return on_widget_message(id, event);
    return EDITOR_DATA_PANEL::handle_message(id, event);
}

bool LINKED_RECORD_PAGE::on_widget_message(uint32_t widget_id, EVENT& event)
{
    // Without a loaded database or a record the event is reported as handled, so nothing is stored
    // and it goes no further.
    if (!is_database_loaded() || !record.get())
        return true;
    if (on_shared_message(widget_id, event))
        return true;
    return on_own_message(widget_id, event);
}

// The index into field_ids is the field number that on_own_field receives; -1 marks an id that is
// not the page's.
int32_t LINKED_RECORD_PAGE::find_own_field(uint32_t id) const
{
    for (size_t field = 0; field < field_ids.size(); ++field)
        if (field_ids[field] == id)
            return int32_t(field);
    return -1;
}

bool LINKED_RECORD_PAGE::is_own_event(uint32_t id) const
{
    return find_own_field(id) >= 0;
}

bool LINKED_RECORD_PAGE::on_own_message(uint32_t id, EVENT& event)
{
    const int32_t field = find_own_field(id);
    return field >= 0 && on_own_field(field, event);
}

bool LINKED_RECORD_PAGE::on_own_field(int32_t, EVENT&)
{
    return false;
}

void LINKED_RECORD_PAGE::show_record_again()
{
    if (DATABASE_RECORD* shown = record.get())
        set_record(TYPED_VALUE(static_cast<const void*>(shown)));
}

bool LINKED_RECORD_PAGE::on_shared_message(uint32_t id, const EVENT& event)
{
    DATABASE_RECORD* shown = record.get();
    if (!shown)
        return is_shared_event(id);
    if (names) {
        if (const int32_t field = names->find_box(id); field >= 0) {
            // The text returned by name_typed is used for both the store and the title, so a page
            // that alters it keeps the two in step.
            const STRING text = name_typed(field, event.get(TEXT).as_string());
            names->store(*this, *shown, field, text);
            name_stored(field, text);
            return true;
        }
        if (names->find_button(id) >= 0) {
            names->open_languages(*this, *shown, id);
            return true;
        }
        if (id == LANGUAGE_NAMES_EDITOR::REPLY) {
            // A negative field means the reply was not stored. Otherwise the title text is read
            // back from the record, as the reply handler returns only the field.
            const int32_t field = names->store_reply(*this, event, shown);
            if (field >= 0)
                name_stored(field, names->get_text(*shown, field));
            return true;
        }
    }
    if (id == RECORD_CHOOSER::CLOSE_CHOOSER)
        return toggle_record_chooser(id, /*pressed=*/false);
    if (holders) {
        for (const LINKED_RECORD_IDS& ids : RECORD_HOLDERS::GROUPS)
            if (id == ids.button)
                return toggle_record_chooser(id, event.get(VALUE).as_bool());
        if (holders->on_message(*this, chooser, *shown, holder_rows->find_records, id, event))
            return true;
    }
    for (int32_t group = 0; group < group_count; ++group) {
        const LINKED_RECORD_IDS& ids = groups[group].ids;
        if (id == ids.button)
            return toggle_record_chooser(id, event.get(VALUE).as_bool());
        if (id == ids.box) {
            // Ticking stores nothing; it only marks the group so that refresh_group can offer the
            // chooser. Unticking a group that never got a pick finds no link set, skips clear_link
            // and simply drops the tick.
            linked[group] = event.get(VALUE).as_bool();
            if (!linked[group]) {
                // A tick that only offered its chooser takes nothing away.
                if (is_link_set(group))
                    clear_link(group);
                // The tick shows what the record holds: a link it keeps (a
                // team without a ground of its own plays at its club's)
                // stays ticked.
                linked[group] = linked_record(group) != nullptr;
            }
            return refresh_group(group);
        }
        if (id == ids.select_event) {
            store_pick(group, event.get(SELECTION).as_long());
            // A tick already on stays on even if the setter did not take the pick; a tick that was
            // off comes on only when the record now has a link.
            linked[group] = linked[group] || linked_record(group) != nullptr;
            return refresh_group(group);
        }
    }
    return false;
}

// [SECTION] The record chooser

// A list of persons that holds no person-type rule takes one for the
// level and is filled again. Asked on every fetch, since loading another
// database clears the list's compare rules.
void keep_person_type(DATA_ITEM_LIST* list, int32_t level)
{
    FILTER* filter = list ? list->get_filter() : nullptr;
    // Finding the rule by its tag keeps repeated fetches from adding a second one.
    if (!filter || filter->find_rule(PERSON_TYPE_FILTER_RULE::KIND_TAG))
        return;
    auto* rule = new PERSON_TYPE_FILTER_RULE;
    rule->set_property(FILTER_COMPARE_RULE::CODE_LEVEL, TYPED_VALUE(level));
    filter->add_rule(rule);
    // The new rule affects the contents only once the list is rebuilt; clearing the stale mark
    // then records that it is up to date.
    list->rebuild();
    list->set_stale(false);
}

DATA_ITEM_LIST* LINKED_RECORD_PAGE::get_list(int32_t group)
{
    // The list is looked up once for each group and kept, so later calls reuse the same pointer.
    if (!lists[group])
        lists[group] = DATABASE_EDITOR::get_item_list(groups[group].record_type, groups[group].list_tag);
    if (groups[group].limit == LIST_LIMIT::NON_PLAYERS)
        keep_person_type(lists[group], PERSON_TYPE_NON_PLAYER);
    return lists[group];
}

bool LINKED_RECORD_PAGE::toggle_record_chooser(uint32_t id, bool pressed)
{
    if (!pressed) {
        // Closing does not depend on the id: the first group's button is handed over whichever
        // button opened the chooser, or null on a page without groups.
        chooser.close(*this, group_count > 0 ? get_group_child(0, 2) : nullptr);
        return true;
    }
    for (int32_t group = 0; group < group_count; ++group) {
        if (groups[group].ids.button != id)
            continue;
        chooser.open(*this, get_list(group), groups[group].ids, linked_record(group));
    }
    // Testing holders in the loop condition skips the loop on pages without them. An id that
    // matches no button opens nothing, yet still counts as handled.
    for (int32_t kind = 0; holders && kind < RECORD_HOLDERS::KIND_COUNT; ++kind) {
        if (RECORD_HOLDERS::GROUPS[kind].button != id)
            continue;
        const auto holder_kind = RECORD_HOLDERS::KIND(kind);
        chooser.open(*this, holders->get_list(holder_kind), RECORD_HOLDERS::GROUPS[kind],
            RECORD_HOLDERS::find_holder(get_player_records(), holder_kind));
    }
    return true;
}

void LINKED_RECORD_PAGE::restore_record_chooser()
{
    // The earlier pick is dropped first, as it belongs to what was shown before the refresh.
    chooser.forget_pick(*this);
    uint32_t open = 0;
    for (int32_t group = 0; group < group_count; ++group) {
        WIDGET* button = get_group_child(group, 2);
        // Each list is moved to the record now linked, whether or not its chooser will open. If
        // several calls return true, the last one wins, and holders are checked after groups.
        if (button && select_record_in_list(get_list(group), linked_record(group), button))
            open = groups[group].ids.button;
    }
    for (int32_t kind = 0; holders && kind < RECORD_HOLDERS::KIND_COUNT; ++kind) {
        const auto holder_kind = RECORD_HOLDERS::KIND(kind);
        WIDGET* button = holders->get_button(*this, holder_kind);
        if (button
            && select_record_in_list(
                holders->get_list(holder_kind), RECORD_HOLDERS::find_holder(get_player_records(), holder_kind), button))
            open = RECORD_HOLDERS::GROUPS[kind].button;
    }
    // Zero means that no button asked for its chooser, so it is not opened.
    if (open != 0)
        toggle_record_chooser(open, /*pressed=*/true);
}

void LINKED_RECORD_PAGE::clear_link(int32_t group)
{
    // The setter gets -1 in place of a table index, meaning no record.
    store_link(group, -1);
}

void LINKED_RECORD_PAGE::store_pick(int32_t group, int32_t table_index)
{
    store_link(group, table_index);
}

void LINKED_RECORD_PAGE::store_link(int32_t group, int32_t table_index)
{
    DATABASE_EDITOR* editor = get_database_editor();
    DATABASE_RECORD* shown = get_record();
    // A group without a setter stores nothing here, so its clear and pick leave the record
    // unchanged unless the page stores them another way.
    if (group < 0 || group >= group_count || !editor || !shown || !groups[group].setter)
        return;
    const FIELD_SETTER setter = groups[group].setter;
    TYPED_VALUE value(table_index);
    // The final true records the change for undo, making each pick or clearing a step of its own.
    setter(*editor, shown, &value, true);
}
