/*
 * Keeps a panel's widgets in step with one borrowed filter and turns the user's edits into changes
 * of that filter. A filter arrives through a property or a global, and both ways end in
 * take_filter, which refreshes the menu, title, rules and buttons in turn. Later messages add,
 * delete or select rules; adding and deleting rebuild the rules, refresh the buttons and then tell
 * the parent. Table rows carry rule indices, which hold good only until the filter's rules change,
 * so a rebuild follows each change made here.
 */
#include "ui/filters/filter_panel.h"

#include "tqos/filters/filter.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/popup_button.h"
#include "ui/controls/table.h"

#include <algorithm>
#include <vector>

static constexpr PROPERTY_CODE LAYOUT_FILE = four_char_code("file");
static constexpr PROPERTY_CODE TITLE_TEXT = four_char_code("titl");
static constexpr PROPERTY_CODE ITEMS = four_char_code("itms");
static constexpr PROPERTY_CODE ID = four_char_code("id  ");
static constexpr PROPERTY_CODE ROW = four_char_code("row ");
static constexpr PROPERTY_CODE COLUMN = four_char_code("col ");
static constexpr PROPERTY_CODE MODE = four_char_code("mode");
static constexpr PROPERTY_CODE RULE_PROPERTIES = four_char_code("flpr");
static constexpr PROPERTY_CODE ALL_GLOBALS = four_char_code("allg");
static constexpr uint32_t GLOBALS_CHANGED = four_char_code("updg");

FILTER_PANEL::FILTER_PANEL()
{
    CONTAINER::set_property(LAYOUT_FILE, TYPED_VALUE("filter"));
    watch_globals();
}

FILTER_PANEL::~FILTER_PANEL() = default;

const PERSISTENT_CLASS_INFO& FILTER_PANEL::class_info()
{
    return CLASS_INFO_TEMPLATE<FILTER_PANEL>::instance(CLASS_ID, four_char_code("widg"), "FILTER_PANEL");
}

// [SECTION] Children

WIDGET* FILTER_PANEL::child(uint32_t id, WIDGET*& cached, bool& looked_up)
{
    // The flag is kept apart from the pointer so that a missing widget is remembered too and not
    // searched for again. Nothing resets the flag, so the first call must come once the layout's
    // children exist: a null found earlier would stay.
    if (!looked_up) {
        looked_up = true;
        cached = find_descendant(id, /*containers_only=*/false);
    }
    return cached;
}

CONTAINER* FILTER_PANEL::get_title_box()
{
    return dynamic_cast<CONTAINER*>(child(TITLE_BOX, title_box, title_box_looked_up));
}

CONTAINER* FILTER_PANEL::get_simple_rules()
{
    return dynamic_cast<CONTAINER*>(child(SIMPLE_RULES, simple_rules, simple_rules_looked_up));
}

TABLE* FILTER_PANEL::get_rules_table()
{
    return dynamic_cast<TABLE*>(child(RULES_TABLE, rules_table, rules_table_looked_up));
}

POPUP_BUTTON* FILTER_PANEL::get_add_menu()
{
    return dynamic_cast<POPUP_BUTTON*>(child(ADD_RULE, add_menu, add_menu_looked_up));
}

POPUP_BUTTON* FILTER_PANEL::get_rule_mode()
{
    return dynamic_cast<POPUP_BUTTON*>(child(RULE_MODE, rule_mode, rule_mode_looked_up));
}

// [SECTION] Taking a filter

bool FILTER_PANEL::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code == FILTER_CODE) {
        take_filter(static_cast<FILTER*>(value.as_pointer()));
        return true;
    }
    return CONTAINER::set_property(code, value);
}

bool FILTER_PANEL::set_data(EVENT& event)
{
    // An event that names neither the filter nor all globals is answered with true and leaves the
    // current filter alone.
    if (!event.has(FILTER_CODE) && !event.has(ALL_GLOBALS))
        return true;
    TYPED_VALUE global;
    FILTER* wanted = nullptr;
    // A cleared global holds the number 0, which reads as no filter.
    if (get_global(FILTER_CODE, global) && global.type_id() == TYPED_VALUE::TYPE_POINTER)
        wanted = static_cast<FILTER*>(global.as_pointer());
    take_filter(wanted);
    return true;
}

void FILTER_PANEL::take_filter(FILTER* new_filter)
{
    if (new_filter == filter)
        return;
    // The pointer is stored first because the refreshes below read the member, not the argument. A
    // null filter goes through them as well, so that the old rules are cleared and the editing
    // controls hidden.
    filter = new_filter;
    fill_rule_menu();
    refresh_title();
    rebuild_rules();
    update_buttons();
}

// [SECTION] Refreshing

void FILTER_PANEL::refresh_title()
{
    CONTAINER* box = get_title_box();
    if (!box || !filter)
        return;
    STRING text;
    const STRING name = filter->get_name();
    if (name.is_empty()) {
        text.assign_translated("Filters");
    } else {
        // Only the prefix is translated; the name is appended unchanged. A filter named "Slow"
        // reads "Filter: Slow" where the prefix has no translation.
        text.assign_translated("Filter: ");
        text.append(name.get_chars(), name.get_length());
    }
    box->set_property(TITLE_TEXT, TYPED_VALUE(text));
}

void FILTER_PANEL::fill_rule_menu()
{
    POPUP_BUTTON* menu = get_add_menu();
    if (!menu || !filter)
        return;
    MENU_ITEM_SOURCE* items = filter->build_rule_menu();
    menu->set_property(ITEMS, items ? items->as_value() : TYPED_VALUE());
}

void FILTER_PANEL::rebuild_rules()
{
    TABLE* table = get_rules_table();
    CONTAINER* simple = get_simple_rules();
    // The rules are shared out between the two containers, so if either is missing nothing is
    // cleared or filled.
    if (!table || !simple)
        return;
    table->clear(/*keep_layouts=*/true);
    simple->remove_all_children(/*kill=*/true);
    if (!filter)
        return;
    // The row counts only the rules that go into the table, while i counts them all. With the
    // rules simple, A, simple, B, A gets row 0 with id 1 and B gets row 1 with id 3; deleting
    // relies on that id, not on the row number.
    int32_t row = 0;
    for (int32_t i = 0; i < filter->get_rule_count(); ++i) {
        FILTER_RULE* rule = filter->get_rule(i);
        if (!rule)
            continue;
        if (rule->is_simple_rule()) {
            rule->add_widgets(simple, PROPERTY_VALUE_LIST());
            continue;
        }
        PROPERTY_VALUE_LIST place(ROW, TYPED_VALUE(row));
        place.set(COLUMN, TYPED_VALUE(int32_t(0)));
        rule->add_widgets(table, place);
        table->set_row_property(row, ID, TYPED_VALUE(uint32_t(i)));
        ++row;
    }
}

void FILTER_PANEL::update_buttons()
{
    // Two separate questions: editable decides whether the controls are enabled, editing whether
    // they are shown. Both are false without a filter.
    const bool editable = filter && filter->is_editable();
    const bool editing = filter && !filter->all_rules_flagged();
    TABLE* table = get_rules_table();
    const int32_t selected = table ? table->count_selected_rows() : 0;
    if (!editing && table)
        table->set_property(MODE, TYPED_VALUE(uint32_t(0)));

    WIDGET* remove = child(DELETE_RULES, delete_button, delete_button_looked_up);
    WIDGET* select = child(SELECT_RULES, select_button, select_button_looked_up);
    WIDGET* heading = child(TITLE, title, title_looked_up);
    const struct {
        WIDGET* widget;
        bool enabled;
    } controls[] = {
        { remove, editable && selected >= 1 },
        { get_add_menu(), editable },
        { select, editable && filter && filter->get_rule_count() != selected },
        { get_rule_mode(), editable },
        { heading, editable },
    };
    for (const auto& control : controls) {
        if (!control.widget)
            continue;
        control.widget->set_shown(editing);
        if (control.enabled)
            control.widget->enable();
        else
            control.widget->disable();
    }
}

void FILTER_PANEL::send_filter_update(FILTER_RULE* rule)
{
    EVENT update(FILTER_UPDATED, 0);
    update.set(EVENT::CODE_TARGET, TYPED_VALUE(EVENT::TARGET_PARENT));
    update.set(FILTER_CODE, TYPED_VALUE(static_cast<const void*>(filter)));
    update.set(RULE_CODE, TYPED_VALUE(static_cast<const void*>(rule)));
    send_event_to_target(update);
}

// [SECTION] Messages

bool FILTER_PANEL::handle_message(uint32_t id, EVENT& event)
{
    // An event that carries a rule is passed on to the parent as a filter update, whatever its id.
    // Updates themselves are left out because they carry a rule entry too and would be sent again.
    if (id != FILTER_UPDATED) {
        const TYPED_VALUE* rule = event.find(RULE_CODE);
        if (rule && rule->type_id() == TYPED_VALUE::TYPE_POINTER && rule->as_pointer()) {
            send_filter_update(static_cast<FILTER_RULE*>(rule->as_pointer()));
            return true;
        }
    }
    switch (id) {
    case ADD_RULE: return add_rule(event);
    case DELETE_RULES: return delete_selected_rules();
    case SELECT_RULES:
        if (TABLE* table = get_rules_table())
            table->select_all_rows();
        update_buttons();
        return true;
    case ROWS_SELECTED: update_buttons(); return true;
    case GLOBALS_CHANGED:
        // The call is virtual: this class's version answers true, and an override that answers
        // false lets the container handle the message.
        if (set_data(event))
            return true;
        break;
    }
    return CONTAINER::handle_message(id, event);
}

bool FILTER_PANEL::add_rule(const EVENT& event)
{
    if (!filter)
        return true;
    FILTER_RULE* rule = filter->create_rule(event.get(ID).as_unsigned_long());
    if (!rule)
        return true;
    // As in the filter dialog: the menu item's properties make the rule
    // the one chosen ("Attribute > Crossing", not the first attribute).
    const TYPED_VALUE* extra = event.find(RULE_PROPERTIES);
    if (extra && extra->type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST) {
        const PROPERTY_VALUE_LIST& entries = extra->as_property_list();
        for (int16_t i = 0; i < entries.get_count(); ++i)
            rule->set_property(entries.id_at(i), entries.value_at(i));
    }
    // The rule gets its properties before it joins the filter, so the rebuild and the parent's
    // update both see it complete.
    filter->add_rule(rule);
    rebuild_rules();
    update_buttons();
    send_filter_update(rule);
    return true;
}

bool FILTER_PANEL::delete_selected_rules()
{
    TABLE* table = get_rules_table();
    if (!filter || !table)
        return true;
    TYPED_LIST selected;
    table->get_selected_rows(selected);
    std::vector<int32_t> indices;
    for (int16_t i = 0; i < selected.get_count(); ++i)
        indices.push_back(int32_t(selected.value_at(i).as_property_list().get(ID).as_unsigned_long()));
    // The order in which the table lists its selection does not matter after this. For rules 1 and
    // 3, removing 1 first would move the other to index 2, and index 3 would then name the wrong
    // rule or none.
    std::sort(indices.begin(), indices.end());
    // The highest index first keeps the lower ones valid.
    for (auto index = indices.rbegin(); index != indices.rend(); ++index)
        filter->remove_rule_at(*index, /*delete_rule=*/true);
    rebuild_rules();
    update_buttons();
    // The removed rules are deleted by now, so the update names no rule.
    send_filter_update(nullptr);
    return true;
}
