/*
 * Turns the events sent by the rule tables into changes of one filter and shows the result.
 * handle_message picks a helper by message id; the helper finds the rule through the event's row
 * index, changes it and usually ends in filter_changed, which marks the filter and rebuilds both
 * tables. A value edit marks the filter but skips the rebuild. Tables and import menu are looked
 * up on first use and the answer is kept, so the child widgets have to exist by then. The 'init'
 * message does the first fill of both.
 */
#include "ui/filters/filter_dialog.h"

#include "tqos/filters/compare_rule.h"
#include "tqos/filters/filter.h"
#include "tqos/filters/filter_list.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/popup_button.h"
#include "ui/filters/filter_table.h"

static constexpr PROPERTY_CODE ID = four_char_code("id  ");
static constexpr PROPERTY_CODE INDEX = four_char_code("indx");
static constexpr PROPERTY_CODE RULE_PROPERTIES = four_char_code("flpr");
static constexpr PROPERTY_CODE SELECTION = four_char_code("slct");
static constexpr PROPERTY_CODE VALUE = four_char_code("valu");
static constexpr PROPERTY_CODE TEXT = four_char_code("text");
static constexpr PROPERTY_CODE DISABLED = four_char_code("disa");
static constexpr PROPERTY_CODE HIDDEN = four_char_code("hidn");
static constexpr PROPERTY_CODE CLICK_EVENT = four_char_code("clke");
static constexpr PROPERTY_CODE DONT_CLOSE = four_char_code("dcld");
static constexpr PROPERTY_CODE TABLE_STATE = four_char_code("stat");
static constexpr PROPERTY_CODE TOP_ROW = four_char_code("topr");
// Same code as VALUE under a second name: here it is a key inside the table state list, beside
// TOP_ROW, and not the value carried by an edit event.
static constexpr PROPERTY_CODE SCROLL_POSITION = four_char_code("valu");
// The kind tag that asks a filter for its default rule.
static constexpr uint32_t DEFAULT_KIND = four_char_code("defa");

FILTER_DIALOG::FILTER_DIALOG() : DIALOG(2, { .file = "filter dialog", .width = 850, .height = 400 }) { }

FILTER_DIALOG::~FILTER_DIALOG()
{
    delete filter;
    delete import_list;
}

const PERSISTENT_CLASS_INFO& FILTER_DIALOG::class_info()
{
    return CLASS_INFO_TEMPLATE<FILTER_DIALOG>::instance(CLASS_ID, four_char_code("widg"), "FILTER_DIALOG");
}

void FILTER_DIALOG::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "always_add_all_rules", ALWAYS_ADD_ALL_RULES },
    };
    register_property_words(words);
}

// [SECTION] Properties

bool FILTER_DIALOG::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    // The pointer goes out untyped, so a reader has to cast it back to FILTER*, just as
    // set_property does on the way in.
    case FILTER_CODE: value = TYPED_VALUE(static_cast<const void*>(filter)); return true;
    case ALWAYS_ADD_ALL_RULES: value = TYPED_VALUE(always_add_all_rules); return true;
    }
    return DIALOG::get_property(code, value);
}

bool FILTER_DIALOG::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    // The cast is unchecked, so the value must hold a FILTER pointer. Going through the virtual
    // setter lets a derived dialog's override see filters given as a property too.
    case FILTER_CODE: set_filter(static_cast<FILTER*>(value.as_pointer())); return true;
    // Only stored here. It is read when a filter is set, so it has to be given before the filter;
    // one already held gets no extra rules.
    case ALWAYS_ADD_ALL_RULES: always_add_all_rules = value.as_bool(); return true;
    }
    return DIALOG::set_property(code, value);
}

void FILTER_DIALOG::set_filter(FILTER* new_filter)
{
    filter = new_filter;
    if (filter && always_add_all_rules)
        add_all_rules(filter->build_rule_menu());
}

// The base version goes by the kind tag alone. An override can use the properties to tell apart
// several rules that share a tag.
FILTER_RULE* FILTER_DIALOG::find_rule(FILTER* in, uint32_t kind_tag, const PROPERTY_VALUE_LIST&)
{
    return in ? in->find_rule(kind_tag) : nullptr;
}

bool FILTER_DIALOG::show_rule(FILTER_RULE*)
{
    return true;
}

void FILTER_DIALOG::set_import_list(FILTER_LIST* list)
{
    // Without this test, handing over the list already held would delete it and then keep the
    // dangling pointer.
    if (list == import_list)
        return;
    delete import_list;
    import_list = list;
    fill_import_menu();
}

// [SECTION] Children

FILTER_TABLE* FILTER_DIALOG::get_first_table()
{
    // The flag is separate from the pointer so that a failed search is remembered as well. A null
    // answer, from a missing widget or one of another class, is final: a call made before the
    // children exist would leave the dialog without this table for good.
    if (!first_table_looked_up) {
        first_table_looked_up = true;
        first_table = dynamic_cast<FILTER_TABLE*>(find_descendant(FIRST_TABLE, /*containers_only=*/false));
    }
    return first_table;
}

FILTER_TABLE* FILTER_DIALOG::get_second_table()
{
    if (!second_table_looked_up) {
        second_table_looked_up = true;
        second_table = dynamic_cast<FILTER_TABLE*>(find_descendant(SECOND_TABLE, /*containers_only=*/false));
    }
    return second_table;
}

POPUP_BUTTON* FILTER_DIALOG::get_import_menu()
{
    if (!import_menu_looked_up) {
        import_menu_looked_up = true;
        import_menu = dynamic_cast<POPUP_BUTTON*>(find_descendant(IMPORT_MENU, /*containers_only=*/false));
    }
    return import_menu;
}

// [SECTION] Refreshing

void FILTER_DIALOG::refresh_tables()
{
    if (!filter)
        return;
    // Both tables get the whole filter. The rebuild comes before the scrolling below because the
    // row count and the absolute row index have to be those of the new rows.
    FILTER_TABLE* first = get_first_table();
    if (first)
        first->build_rows(filter);
    if (FILTER_TABLE* second = get_second_table())
        second->build_rows(filter);
    // The request is cleared only once it is carried out, so it stays pending while the first
    // table is missing or has no rows.
    if (scroll_to_end && first && first->get_row_count() > 0) {
        // As a kept scroll position, which the rebuilt table takes over the
        // one it kept itself; the table stops at its last full page.
        const int32_t last_row = first->get_row_count() - 1;
        // With 12 rows, last_row is 11: the scroll position is 11 and the top row is whatever
        // absolute index the table gives for row 11.
        PROPERTY_VALUE_LIST last(TOP_ROW, TYPED_VALUE(first->to_absolute(last_row)));
        last.set(SCROLL_POSITION, TYPED_VALUE(last_row));
        first->set_property(TABLE_STATE, TYPED_VALUE(last));
        scroll_to_end = false;
    }
}

void FILTER_DIALOG::filter_changed()
{
    if (!filter)
        return;
    // The flag is added to the ones already set, which keeps the others as they are.
    filter->set_flags(filter->get_flags() | FILTER::MODIFIED);
    refresh_tables();
}

// Fills the menu in two groups, each sorted by itself. An item's id is the filter's index in the
// import list, so sorting moves the items without breaking the way back to the filter in
// import_filter.
void FILTER_DIALOG::fill_import_menu()
{
    POPUP_BUTTON* menu = get_import_menu();
    if (!menu || !import_list)
        return;
    menu->clear_items();
    // The user's own filters first, by name, then the fixed ones.
    int32_t added = 0;
    for (int32_t i = 0; i < import_list->get_count(); ++i) {
        const FILTER* offered = import_list->get(i);
        if (offered && offered->is_editable()) {
            menu->add_item(offered->get_name(), uint32_t(i));
            ++added;
        }
    }
    MENU_ITEM_SOURCE* items = menu->get_items();
    if (added > 0 && items) {
        // Sorted before the separator is added, so the separator stays below the group.
        items->sort_items(0, -1, /*by_runs=*/false);
        menu->add_separator();
    }
    // With 3 editable and 2 fixed filters, items 0 to 2 and the separator at 3 are in place, so
    // this is 4. The second group then fills 4 and 5, and only that range is sorted below. With a
    // single fixed filter the count is 5, not above 4 + 1, and there is nothing to sort.
    const int32_t fixed_start = items ? items->item_count() : 0;
    for (int32_t i = 0; i < import_list->get_count(); ++i) {
        const FILTER* offered = import_list->get(i);
        if (offered && !offered->is_editable())
            menu->add_item(offered->get_name(), uint32_t(i));
    }
    if ((items = menu->get_items()) && items->item_count() > fixed_start + 1)
        items->sort_items(fixed_start, items->item_count() - 1, /*by_runs=*/false);
}

// [SECTION] Messages

bool FILTER_DIALOG::handle_message(uint32_t id, EVENT& event)
{
    switch (id) {
    case four_char_code("init"): {
        refresh_tables();
        fill_import_menu();
        return DIALOG::handle_message(id, event);
    }
    case FILTER_TABLE::SET_KIND: {
        bool changed = false;
        // The flag is dropped here because set_rule_kind has already marked the filter and rebuilt
        // the tables if it changed something.
        return set_rule_kind(event, changed);
    }
    case FILTER_TABLE::INSERT_RULE: return insert_rule(event);
    case FILTER_TABLE::REMOVE_RULE:
        if (filter) {
            filter->remove_rule_at(event.get(INDEX).as_long(), /*delete_rule=*/true);
            filter_changed();
        }
        return true;
    case FILTER_TABLE::SET_VALUE: return set_rule_value(event);
    case FILTER_TABLE::SET_ENABLED:
        if (FILTER_COMPARE_RULE* rule = compare_rule_at(event))
            rule->set_enabled(event.get(VALUE).as_bool());
        filter_changed();
        return true;
    case FILTER_TABLE::SET_COMPARISON:
        if (FILTER_COMPARE_RULE* rule = compare_rule_at(event))
            rule->set_comparison(event.get(SELECTION).as_unsigned_char());
        filter_changed();
        return true;
    // The connector has two states: selection 0 gives false and any other selection true.
    case FILTER_TABLE::SET_CONNECTOR:
        if (FILTER_COMPARE_RULE* rule = compare_rule_at(event))
            rule->set_connector(event.get(SELECTION).as_unsigned_char() != 0);
        filter_changed();
        return true;
    case CLEAR_RULES:
        if (filter) {
            filter->reset_rules(/*keep_other_rules=*/true);
            filter_changed();
        }
        return true;
    // The code that names the pop-up widget is also the message its choice arrives under.
    case IMPORT_MENU: return import_filter(event);
    case APPLY: return apply();
    }
    return DIALOG::handle_message(id, event);
}

// Finds the rule an event is about. Null covers three cases: no filter, an index outside the
// rules, and a rule that is not a compare rule.
FILTER_COMPARE_RULE* FILTER_DIALOG::compare_rule_at(const EVENT& event) const
{
    if (!filter)
        return nullptr;
    const int32_t index = event.get(INDEX).as_long();
    if (index < 0 || index >= filter->get_rule_count())
        return nullptr;
    FILTER_RULE* rule = filter->get_rule(index);
    return rule ? rule->as_compare_rule() : nullptr;
}

bool FILTER_DIALOG::set_rule_value(EVENT& event)
{
    FILTER_COMPARE_RULE* rule = compare_rule_at(event);
    // A rule found here also proves that the filter is set, which the flag update at the end
    // relies on.
    if (!rule)
        return false;
    // The event names the property to write, so one message serves every value widget of a row.
    // The value itself is taken from the first key present, in the order selection, value, text;
    // if all are absent, an empty value is converted.
    const PROPERTY_CODE code = event.get(FILTER_TABLE::VALUE_PROPERTY).as_unsigned_long();
    const TYPED_VALUE* value = event.find(SELECTION);
    if (!value)
        value = event.find(VALUE);
    if (!value)
        value = event.find(TEXT);
    const TYPED_VALUE given = rule->from_widget_value(code, value ? *value : TYPED_VALUE());
    rule->set_property(code, given);
    // A one-sided comparison keeps both bounds equal.
    if (rule->get_comparison() == COMPARE_AT_LEAST)
        rule->set_property(FILTER_COMPARE_RULE::CODE_MAXIMUM, given);
    else if (rule->get_comparison() == COMPARE_AT_MOST)
        rule->set_property(FILTER_COMPARE_RULE::CODE_MINIMUM, given);
    // The widget that sent the value shows it already: no rebuild under it.
    filter->set_flags(filter->get_flags() | FILTER::MODIFIED);
    return true;
}

// Puts a newly made rule of the requested kind in place of the one at the event's index, or
// appends it when the index is -1. A request that matches the present rule changes nothing and
// still answers true; false means there is no filter or no compare rule of that kind could be
// made.
bool FILTER_DIALOG::set_rule_kind(EVENT& event, bool& changed_filter)
{
    changed_filter = false;
    if (!filter)
        return false;
    const int32_t index = event.get(INDEX).as_long();
    const uint32_t kind_tag = event.get(ID).as_unsigned_long();
    // Appending is a change in itself. Otherwise a different kind tag or a differing extra
    // property is needed.
    bool changed = index == -1;
    FILTER_COMPARE_RULE* old_rule = index >= 0 ? compare_rule_at(event) : nullptr;
    if (old_rule && old_rule->get_kind_tag() != kind_tag)
        changed = true;

    FILTER_RULE* made = filter->create_rule(kind_tag);
    FILTER_COMPARE_RULE* rule = made ? made->as_compare_rule() : nullptr;
    if (!rule) {
        // The object may exist and still not be a compare rule, so it has to be freed; deleting
        // null does nothing.
        delete made;
        return false;
    }
    // Kinds with the same tag can differ in these properties. One that the old rule lacks or holds
    // with another value therefore counts as a change of kind.
    const TYPED_VALUE* extra = event.find(RULE_PROPERTIES);
    if (extra && extra->type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST) {
        const PROPERTY_VALUE_LIST& entries = extra->as_property_list();
        for (int16_t i = 0; i < entries.get_count(); ++i) {
            rule->set_property(entries.id_at(i), entries.value_at(i));
            TYPED_VALUE old_value;
            if (old_rule && (!old_rule->get_property(entries.id_at(i), old_value) || !(old_value == entries.value_at(i))))
                changed = true;
        }
    }
    // Choosing the kind a rule already has keeps the old rule, and with it the values the user
    // entered.
    if (!changed) {
        delete rule;
        return true;
    }
    const uint8_t mask = rule->get_comparison_mask();
    const uint8_t comparison = rule->get_comparison();
    // A comparison the new kind does not offer is replaced by the lowest one in its mask. With
    // mask 6 and comparison 1, 1 & 6 is 0 and not 1, so 6 & -6 = 2 is set.
    if ((comparison & mask) != comparison)
        rule->set_comparison(uint8_t(mask & -mask));
    if (index == -1)
        filter->add_rule(rule);
    else
        filter->set_rule(rule, index);
    filter_changed();
    changed_filter = true;
    return true;
}

// Works in two steps: a default rule is inserted below the event's row, then set_rule_kind
// replaces it with the kind asked for. From row 2 the default rule goes to index 3 and is replaced
// there; index -1 inserts at the top.
bool FILTER_DIALOG::insert_rule(EVENT& event)
{
    if (!filter)
        return false;
    const int32_t index = event.get(INDEX).as_long() + 1;
    // set_rule_kind reads the index from the event again, so it must name the new rule and not the
    // row the request came from.
    event.set(INDEX, TYPED_VALUE(index));
    FILTER_RULE* made = filter->create_rule(DEFAULT_KIND);
    if (!made || !made->as_compare_rule()) {
        delete made;
        return false;
    }
    // After the last row of the first table: no compare rule follows (a
    // record filter's name rule, which stays last, has no row there).
    scroll_to_end = true;
    // Runs before the insertion, while the index still names the rule that will follow the new
    // one. With 4 rules and index 4 the loop has nothing to test and the flag stays true. It has
    // to be settled before the rebuild that uses it.
    for (int32_t i = index; i < filter->get_rule_count(); ++i)
        if (FILTER_RULE* later = filter->get_rule(i); later && later->as_compare_rule())
            scroll_to_end = false;
    filter->insert_rule(made, index);
    bool changed = false;
    const bool answer = set_rule_kind(event, changed);
    // The inserted default rule stays even when the kind asked for is the
    // default one, and the filter has changed either way.
    if (!changed)
        filter_changed();
    return answer;
}

bool FILTER_DIALOG::import_filter(const EVENT& event)
{
    if (!filter || !import_list)
        return false;
    // An id too large for a signed index turns negative and is refused by the range test.
    const int32_t index = int32_t(event.get(ID).as_unsigned_long());
    if (index < 0 || index >= import_list->get_count())
        return false;
    FILTER* chosen = import_list->get(index);
    if (!chosen)
        return false;
    filter->import_from(chosen);
    filter_changed();
    return true;
}

// Replays the click event of the OK button with a mark that keeps the dialog open, so Apply
// confirms with whatever OK is set up to send. Without a button or a usable event nothing is sent,
// yet the message counts as handled.
bool FILTER_DIALOG::apply()
{
    WIDGET* ok_button = find_descendant(DIALOG::OK, /*containers_only=*/false);
    TYPED_VALUE click;
    if (!ok_button || !ok_button->get_property(CLICK_EVENT, click)
        || click.type_id() != TYPED_VALUE::TYPE_PROPERTY_LIST)
        return true;
    EVENT confirmed(click.as_property_list(), 0);
    confirmed.set(DONT_CLOSE, TYPED_VALUE(true));
    handle_event(confirmed);
    return true;
}

// Walks the menu depth first, so rules follow the order in which the items are read, submenus
// included. Separators and disabled items add no rule.
void FILTER_DIALOG::add_all_rules(MENU_ITEM_SOURCE* menu)
{
    if (!menu || !filter)
        return;
    for (int32_t i = 0; i < menu->item_count(); ++i) {
        MENU_ITEM* item = menu->get_item(i);
        if (!item || item->is_separator())
            continue;
        if (item->has_submenu()) {
            add_all_rules(static_cast<MENU_ITEM_SOURCE*>(item));
            continue;
        }
        if (item->get(DISABLED).as_bool())
            continue;
        const uint32_t kind_tag = item->get(ID).as_unsigned_long();
        const TYPED_VALUE* extra = item->find(RULE_PROPERTIES);
        // Stands in for missing properties, so that the search and the loop below need no null
        // test.
        const PROPERTY_VALUE_LIST none;
        const PROPERTY_VALUE_LIST& entries
            = extra && extra->type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST ? extra->as_property_list() : none;
        FILTER_RULE* rule = find_rule(filter, kind_tag, entries);
        if (rule) {
            // A rule already present is taken out undeleted and added again at the end, which puts
            // the rules in menu order. A filter holding size, name under a menu of name, size,
            // date goes through size, name and name, size to name, size, date. Its values are
            // kept.
            filter->remove_rule(rule, /*delete_rule=*/false);
        } else {
            rule = filter->create_rule(kind_tag);
            if (!rule)
                continue;
            // Set before the item's own properties, so an item that carries this property itself
            // has the last word.
            rule->set_property(DISABLED, TYPED_VALUE(true));
            for (int16_t j = 0; j < entries.get_count(); ++j)
                rule->set_property(entries.id_at(j), entries.value_at(j));
        }
        rule->set_property(HIDDEN, TYPED_VALUE(!show_rule(rule)));
        filter->add_rule(rule);
    }
}
