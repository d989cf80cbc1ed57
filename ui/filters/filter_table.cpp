/*
 * Builds a table that shows a filter's rules, one row each, as editable cells or as plain labels.
 * build_rows clears the table, finds the columns, and lets compare rules get a cell per column
 * while other rules place their own widgets across the whole row. Cells never change the filter
 * here: each is given an event holding the rule's index, and value cells also name the property
 * they edit. The switches kept as properties decide which rules and columns appear, and they are
 * read when rows are built.
 */
#include "ui/filters/filter_table.h"

#include "tqos/filters/compare_rule.h"
#include "tqos/filters/filter.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/widget_property_names.h"
#include "ui/attachments/is_number_attachment.h"
#include "ui/attachments/stick_to_sides_attachment.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/label.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/popup_button.h"

static constexpr PROPERTY_CODE LAYOUT_FILE = four_char_code("file");
static constexpr PROPERTY_CODE STATE = four_char_code("stat");
static constexpr PROPERTY_CODE HIDDEN = four_char_code("hidn");
static constexpr PROPERTY_CODE DISABLED = four_char_code("disa");
static constexpr PROPERTY_CODE TEXT = four_char_code("text");
static constexpr PROPERTY_CODE VALUE = four_char_code("valu");
static constexpr PROPERTY_CODE SELECTION = four_char_code("slct");
static constexpr PROPERTY_CODE ITEMS = four_char_code("itms");
static constexpr PROPERTY_CODE ID = four_char_code("id  ");
static constexpr PROPERTY_CODE INDEX = four_char_code("indx");
static constexpr PROPERTY_CODE ROW = four_char_code("row ");
static constexpr PROPERTY_CODE COLUMN = four_char_code("col ");
static constexpr PROPERTY_CODE COLUMN_SPAN = four_char_code("clsp");
static constexpr PROPERTY_CODE ALIGNMENT = four_char_code("algn");
static constexpr PROPERTY_CODE APPEARANCE_NAME = four_char_code("aprn");
static constexpr PROPERTY_CODE NAVIGATION_TEXT = four_char_code("nvDS");
static constexpr PROPERTY_CODE AUTO_SIZE = four_char_code("asiz");
static constexpr PROPERTY_CODE FIXED = four_char_code("fixe");
static constexpr PROPERTY_CODE SPECIAL = four_char_code("spec");
static constexpr PROPERTY_CODE HINT = four_char_code("hint");
static constexpr PROPERTY_CODE USE_MENU_FOR_PLUS_MINUS = four_char_code("umpm");
static constexpr PROPERTY_CODE CHANGED_EVENT = four_char_code("chev");

// The skin's classes of the editable cells.
static constexpr const char* SUBTLE_POPUP = "subtle_popup_blue";
static constexpr const char* POPUP_BUTTON_CLASS = "popup_button_blue";
static constexpr const char* ACTION_BUTTON_CLASS = "action_button_blue";
static constexpr const char* NUMBER_LIST = "blue_selection_list";

// The value cells span the three value columns unless the rule compares
// with two values.
static constexpr int32_t VALUE_COLUMNS = 3;

// The 'asiz' and 'spec' of the row buttons: sized to their text, and drawn
// as the small buttons of a row.
static constexpr int32_t ROW_BUTTON_AUTO_SIZE = 3;
static constexpr int32_t ROW_BUTTON_SPECIAL = 514;
// The "And" between two value cells, centred.
static constexpr int32_t CENTRED = 3;

// Positions of the columns for one build. A negative position means that the column gets no cells,
// and the code that builds a row tests for this before it creates one.
struct FILTER_TABLE::COLUMNS {
    int32_t enabled = -1;
    int32_t connector = -1;
    int32_t subject = -1;
    int32_t comparison = -1;
    int32_t value = -1;
    int32_t remove = -1;
    int32_t insert = -1;
};

namespace {

STRING translated_text(const char* literal)
{
    STRING text;
    text.assign_translated(literal);
    return text;
}

// An event that a cell widget sends up: its id, the rule's index and any
// further entries.
TYPED_VALUE rule_event(uint32_t id, int32_t rule_index)
{
    PROPERTY_VALUE_LIST event(EVENT::CODE_ID, TYPED_VALUE(id));
    event.set(INDEX, TYPED_VALUE(rule_index));
    return TYPED_VALUE(event);
}

// The property code tells apart two cells of the same row: in a "between" rule the minimum and the
// maximum send the same id and the same index.
TYPED_VALUE value_event(int32_t rule_index, PROPERTY_CODE value_property)
{
    PROPERTY_VALUE_LIST event(EVENT::CODE_ID, TYPED_VALUE(FILTER_TABLE::SET_VALUE));
    event.set(INDEX, TYPED_VALUE(rule_index));
    event.set(FILTER_TABLE::VALUE_PROPERTY, TYPED_VALUE(uint32_t(value_property)));
    return TYPED_VALUE(event);
}

// A rule's value menu is made for the caller, who holds one reference; the
// pop-up takes its own.
void give_rule_menu(WIDGET* widget, const FILTER_COMPARE_RULE& rule)
{
    TYPED_VALUE menu;
    if (!rule.get_property(FILTER_COMPARE_RULE::CODE_VALUE_MENU, menu))
        return;
    if (widget)
        widget->set_property(ITEMS, menu);
    // The caller's reference is dropped only after the widget has been given the menu, so the menu
    // is still alive when the widget takes its own. It is dropped as well when there is no widget,
    // since the menu was made by then.
    if (MENU_ITEM* item = MENU_ITEM::from_pointer_value(menu))
        item->release();
}

// The filter keeps its rule menu; the pop-up holds a reference of its own.
TYPED_VALUE filter_menu(FILTER& filter)
{
    MENU_ITEM_SOURCE* menu = filter.build_rule_menu();
    return menu ? menu->as_value() : TYPED_VALUE();
}

// A value widget made to stand in a row of other widgets sticks to its
// parent's sides; in a table its parent is the whole table, and the cell
// gives it its place instead.
void let_cell_place(WIDGET* widget)
{
    if (!widget)
        return;
    // The whole list is walked, so several such attachments are all switched off. A null widget is
    // accepted above, which lets callers pass on a cell that could not be created before they test
    // it.
    for (EVENT_HANDLER* handler = widget->get_after_attachments(); handler; handler = handler->get_next_handler())
        if (auto* sides = dynamic_cast<STICK_TO_SIDES_ATTACHMENT*>(handler))
            sides->set_enabled(false);
}

// Finds the words for a value that is stored as a menu item's id, for the labels of a table that
// is not editable. The rule's menu is made for this one lookup and released again. The result is
// empty if there is no menu, no submenu or no item with that id.
STRING item_text(const FILTER_COMPARE_RULE& rule, const TYPED_VALUE& value)
{
    TYPED_VALUE menu;
    if (!rule.get_property(FILTER_COMPARE_RULE::CODE_VALUE_MENU, menu))
        return STRING();
    MENU_ITEM* item = MENU_ITEM::from_pointer_value(menu);
    if (!item)
        return STRING();
    STRING text;
    if (item->has_submenu()) {
        const auto* source = static_cast<MENU_ITEM_SOURCE*>(item);
        const int32_t found = source->index_of_id(value.as_unsigned_long());
        // The text is copied out before the release below, because the chosen item belongs to the
        // menu that is being given back.
        if (MENU_ITEM* chosen = found >= 0 ? source->get_item(found) : nullptr)
            text = chosen->get_text();
    }
    item->release();
    return text;
}

} // namespace

// [SECTION] The class

FILTER_TABLE::FILTER_TABLE()
{
    TABLE::set_property(LAYOUT_FILE, TYPED_VALUE("filter table"));
}

FILTER_TABLE::~FILTER_TABLE() = default;

const PERSISTENT_CLASS_INFO& FILTER_TABLE::class_info()
{
    return CLASS_INFO_TEMPLATE<FILTER_TABLE>::instance(CLASS_ID, four_char_code("widg"), "FILTER_TABLE");
}

void FILTER_TABLE::register_property_names()
{
    // Only the four switches get names here; the two row looks are reached by their codes alone.
    static constexpr PROPERTY_WORD words[] = {
        { "show_enabled_column", SHOW_ENABLED_COLUMN },
        { "allow_filter_editing", ALLOW_FILTER_EDITING },
        { "show_compare_rules", SHOW_COMPARE_RULES },
        { "show_all_rules", SHOW_ALL_RULES },
    };
    register_property_words(words);
}

bool FILTER_TABLE::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    case SHOW_ENABLED_COLUMN: value = TYPED_VALUE(show_enabled_column); return true;
    case ALLOW_FILTER_EDITING: value = TYPED_VALUE(allow_filter_editing); return true;
    case SHOW_COMPARE_RULES: value = TYPED_VALUE(show_compare_rules); return true;
    case SHOW_ALL_RULES: value = TYPED_VALUE(show_all_rules); return true;
    case FIRST_ROW_LOOK: value = first_row_look; return true;
    case SECOND_ROW_LOOK: value = second_row_look; return true;
    }
    return TABLE::get_property(code, value);
}

bool FILTER_TABLE::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    // These cases only store the value. Rows that already stand are not rebuilt, so a new setting
    // shows after the next build_rows.
    switch (code) {
    case SHOW_ENABLED_COLUMN: show_enabled_column = value.as_bool(); return true;
    case ALLOW_FILTER_EDITING: allow_filter_editing = value.as_bool(); return true;
    case SHOW_COMPARE_RULES: show_compare_rules = value.as_bool(); return true;
    case SHOW_ALL_RULES: show_all_rules = value.as_bool(); return true;
    case FIRST_ROW_LOOK: first_row_look = value; return true;
    case SECOND_ROW_LOOK: second_row_look = value; return true;
    }
    return TABLE::set_property(code, value);
}

bool FILTER_TABLE::handle_message(uint32_t id, EVENT& event)
{
    // The table must lay out its cells first, since the centring below reads the rectangles that
    // this call sets.
    const bool answer = TABLE::handle_message(id, event);
    if (id != four_char_code("layo"))
        return answer;
    // The value cells that are made of parts (the number lists) arrange
    // them along the row but leave them at the height they were made at:
    // each part is centred in the row the table gave its cell.
    for (int32_t i = 0; i < child_count(); ++i) {
        auto* cell_container = dynamic_cast<CONTAINER*>(child_at(i));
        if (!cell_container)
            continue;
        const RECTANGLE& cell_area = cell_container->rectangle();
        for (int32_t j = 0; j < cell_container->child_count(); ++j) {
            WIDGET* part = cell_container->child_at(j);
            if (!part)
                continue;
            // For a cell with top 100 and height 30, a part 20 high belongs at 100 + (30 - 20) / 2
            // = 105. A part 40 high gets 95 and stands out equally above and below.
            const int32_t wanted = cell_area.top + (cell_area.height - part->rectangle().height) / 2;
            // The move is relative, so the present top is subtracted: from 100 to 105 is a move by
            // 5. A part already in place is not moved, and repeated layouts do not add up.
            if (wanted != part->rectangle().top)
                part->move_by(COORDINATE(0, int16_t(wanted - part->rectangle().top)));
        }
    }
    return answer;
}

// [SECTION] Comparisons

STRING FILTER_TABLE::get_comparison_text(uint8_t code)
{
    // The leading :: is needed. Without it the name would find this member again and the call
    // would never end.
    return ::get_comparison_text(code);
}

void FILTER_TABLE::fill_comparison_menu(POPUP_BUTTON* popup, uint8_t mask)
{
    if (!popup)
        return;
    // The mask holds one bit for each comparison that the rule allows, and COMPARISON_ORDER fixes
    // the order of the items whatever the bits' order. The code doubles as the item's id, so the
    // caller can select the current comparison by its code.
    for (const uint8_t code : COMPARISON_ORDER)
        if (mask & code)
            popup->add_item(get_comparison_text(code), code, MENU_ITEM_SOURCE::NO_EVENT);
}

// [SECTION] Building the rows

void FILTER_TABLE::build_rows(FILTER* filter)
{
    // The state is read before the rows are cleared and put back once the new rows stand, so that
    // a rebuild keeps it. If the table reports none, nothing is put back.
    TYPED_VALUE kept_state;
    const bool has_state = get_property(STATE, kept_state);
    clear(/*keep_layouts=*/true);

    COLUMNS columns;
    // Hidden columns are included because this method hides some itself and must still find them
    // on the next build.
    columns.enabled = find_column_by_id(ENABLED_COLUMN, /*include_hidden=*/true);
    columns.connector = find_column_by_id(CONNECTOR_COLUMN, /*include_hidden=*/true);
    columns.subject = find_column_by_id(SUBJECT_COLUMN, /*include_hidden=*/true);
    columns.comparison = find_column_by_id(COMPARISON_COLUMN, /*include_hidden=*/true);
    columns.value = find_column_by_id(FIRST_VALUE_COLUMN, /*include_hidden=*/true);
    columns.remove = find_column_by_id(DELETE_COLUMN, /*include_hidden=*/true);
    columns.insert = find_column_by_id(INSERT_COLUMN, /*include_hidden=*/true);
    if (!show_enabled_column && columns.enabled >= 0)
        set_column_property(columns.enabled, HIDDEN, TYPED_VALUE(true));
    if (!allow_filter_editing) {
        // These two positions are also set to -1, so no buttons are created for a table that
        // cannot be edited. The enabled column is merely hidden above and keeps its position.
        for (int32_t* column : { &columns.remove, &columns.insert }) {
            if (*column >= 0)
                set_column_property(*column, HIDDEN, TYPED_VALUE(true));
            *column = -1;
        }
    }

    int32_t row = 0;
    if (filter) {
        // With both switches off only the other rules appear, with show_compare_rules alone only
        // the compare rules, and with show_all_rules both, compare rules first. The row number is
        // passed by reference so that the second group continues below the first.
        if (show_compare_rules || show_all_rules)
            build_compare_rows(*filter, columns, row);
        if (!show_compare_rules || show_all_rules)
            build_other_rows(*filter, row);
    }
    if (has_state)
        set_property(STATE, kept_state);
}

void FILTER_TABLE::build_compare_rows(FILTER& filter, const COLUMNS& columns, int32_t& row)
{
    bool has_compare_rule = false;
    // Invisible compare rules count here as well, so a filter that has only those gets no
    // placeholder row.
    for (int32_t i = 0; i < filter.get_rule_count(); ++i)
        if (FILTER_RULE* rule = filter.get_rule(i); rule && rule->as_compare_rule())
            has_compare_rule = true;
    int32_t look = 0;
    // Index -1 stands for the placeholder, a row without a rule from which the first condition can
    // be added. It is built only for an editable table whose filter has no compare rule; from 0 on
    // the index names a rule.
    for (int32_t index = -1; index < filter.get_rule_count(); ++index) {
        FILTER_COMPARE_RULE* rule = nullptr;
        if (index == -1) {
            if (has_compare_rule || !allow_filter_editing)
                continue;
        } else {
            FILTER_RULE* any = filter.get_rule(index);
            rule = any ? any->as_compare_rule() : nullptr;
            if (!rule || !rule->is_visible())
                continue;
            // The look changes at a rule with a connector other than 0 and then stays, so that
            // rules which follow one another without such a connector look alike. Connectors 0, 0,
            // 1, 0 give the looks 0, 0, 1, 1. Invisible rules are skipped before this and change
            // nothing.
            if (rule->get_connector())
                look = 1 - look;
        }
        build_rule_row(filter, columns, row, index, rule);
        set_row_property(row, APPEARANCE_NAME, look == 0 ? first_row_look : second_row_look);
        // Skipped rules make row and index drift apart, so the row remembers which rule it shows.
        // The placeholder's row holds -1.
        set_row_property(row, INDEX, TYPED_VALUE(index));
        ++row;
    }
}

void FILTER_TABLE::build_other_rows(FILTER& filter, int32_t& row)
{
    const int32_t span = get_column_count();
    for (int32_t index = 0; index < filter.get_rule_count(); ++index) {
        FILTER_RULE* rule = filter.get_rule(index);
        if (!rule || rule->as_compare_rule())
            continue;
        // The rule makes its own widgets and is only told where: column 0 of this row, spanning
        // all columns.
        PROPERTY_VALUE_LIST place(COLUMN, TYPED_VALUE(int32_t(0)));
        place.set(ROW, TYPED_VALUE(row));
        place.set(COLUMN_SPAN, TYPED_VALUE(span));
        rule->add_widgets(this, place);
        WIDGET* first = get_cell_widget(0, row);
        // A rule that left the first cell empty or invisible would show as a blank line, so its
        // row is hidden. The row still counts, and the next rule goes below it.
        if (!first || !first->is_visible())
            set_row_property(row, HIDDEN, TYPED_VALUE(true));
        ++row;
    }
}

// Builds the cells of one compare rule, or of the placeholder if the rule is null. Each cell is
// created with its event, then filled, and the cells of a disabled rule are switched off after
// that. The check box and the two row buttons are left out of this, so a disabled rule can still
// be enabled again or removed.
void FILTER_TABLE::build_rule_row(
    FILTER& filter, const COLUMNS& columns, int32_t row, int32_t index, FILTER_COMPARE_RULE* rule)
{
    const bool placeholder = rule == nullptr;
    const bool disabled = rule && !rule->is_enabled();
    const auto mark_disabled = [disabled](PROPERTY_VALUE_LIST& properties) {
        if (disabled)
            properties.set(DISABLED, TYPED_VALUE(true));
    };

    if (columns.enabled >= 0 && rule) {
        PROPERTY_VALUE_LIST properties(VALUE, TYPED_VALUE(rule->is_enabled()));
        properties.set(EVENT_LINK::CLICK, rule_event(SET_ENABLED, index));
        create_cell_widget(columns.enabled, row, &CHECK_BOX::class_info(), properties);
    }

    // The test is on the row, not the index: the topmost row has no rule above it to be connected
    // to. If rules 0 and 1 are hidden, rule 2 stands in row 0 and gets no connector cell.
    if (columns.connector >= 0 && rule && row > 0) {
        // Reduced to 0 or 1 because the value is used below as the id of the item to select, and
        // the pop-up has only these two ids.
        const uint8_t connector = rule->get_connector() ? 1 : 0;
        if (!allow_filter_editing) {
            create_label_cell(columns.connector, row, FILTER_COMPARE_RULE::get_connector_text(connector), 1);
        } else {
            PROPERTY_VALUE_LIST properties(EVENT_LINK::SELECT, rule_event(SET_CONNECTOR, index));
            mark_disabled(properties);
            if (auto* popup = dynamic_cast<POPUP_BUTTON*>(
                    create_named_cell(columns.connector, row, SUBTLE_POPUP, properties))) {
                popup->add_item(FILTER_COMPARE_RULE::get_connector_text(1), 1);
                popup->add_item(FILTER_COMPARE_RULE::get_connector_text(0), 0);
                popup->set_property(SELECTION, TYPED_VALUE(uint32_t(connector)));
            }
        }
    }

    if (columns.subject >= 0) {
        if (!allow_filter_editing) {
            if (rule)
                create_label_cell(columns.subject, row, rule->get_subject_text(), 1);
        } else {
            // For the placeholder the event carries index -1, by which its receiver can tell that
            // there is no rule to change yet.
            PROPERTY_VALUE_LIST properties(EVENT_LINK::SELECT, rule_event(SET_KIND, index));
            mark_disabled(properties);
            if (placeholder)
                properties.set(TEXT, TYPED_VALUE(translated_text("Add Condition<COMMENT - filter dialog text>")));
            else
                properties.set(NAVIGATION_TEXT,
                    TYPED_VALUE(translated_text("Select Condition<COMMENT - filter dialog text>")));
            WIDGET* popup = create_named_cell(
                columns.subject, row, placeholder ? POPUP_BUTTON_CLASS : SUBTLE_POPUP, properties);
            if (popup) {
                // Items come first, then the selection, which refers to one of them. The text is
                // set last so that the rule's own subject text, or the placeholder's prompt, is
                // what finally stands in the cell.
                popup->set_property(ITEMS, filter_menu(filter));
                if (rule) {
                    popup->set_property(SELECTION, TYPED_VALUE(rule->get_kind_tag()));
                    popup->set_property(TEXT, TYPED_VALUE(rule->get_subject_text()));
                } else {
                    popup->set_property(TEXT, properties.get(TEXT));
                }
            }
        }
    }

    if (columns.comparison >= 0) {
        if (!allow_filter_editing) {
            if (rule)
                create_label_cell(columns.comparison, row, get_comparison_text(rule->get_comparison()), 1);
        } else {
            // The placeholder gets this pop-up without an event or items, so its row has the same
            // cells as a rule's but offers no comparison before a kind is chosen.
            PROPERTY_VALUE_LIST properties;
            if (rule) {
                properties.set(EVENT_LINK::SELECT, rule_event(SET_COMPARISON, index));
                properties.set(NAVIGATION_TEXT,
                    TYPED_VALUE(translated_text("Set Rule<COMMENT - filter dialog: button that chooses how a "
                                                   "filter rule compares>")));
                mark_disabled(properties);
            }
            auto* popup = dynamic_cast<POPUP_BUTTON*>(
                create_named_cell(columns.comparison, row, SUBTLE_POPUP, properties));
            if (popup && rule) {
                fill_comparison_menu(popup, rule->get_comparison_mask());
                popup->set_property(SELECTION, TYPED_VALUE(uint32_t(rule->get_comparison())));
            }
        }
    }

    if (columns.value >= 0)
        create_value_cells(columns.value, row, index, rule);
    // A pop-up enables itself when it gets its items, so a disabled rule's
    // cells are disabled once they are filled.
    if (disabled) {
        for (const int32_t column : { columns.connector, columns.subject, columns.comparison, columns.value,
                 columns.value + 1, columns.value + 2 })
            if (WIDGET* widget = column >= 0 ? get_cell_widget(column, row) : nullptr)
                widget->disable();
    }

    if (columns.remove >= 0) {
        PROPERTY_VALUE_LIST properties(TEXT, TYPED_VALUE(translated_text("Del")));
        properties.set(AUTO_SIZE, TYPED_VALUE(ROW_BUTTON_AUTO_SIZE));
        properties.set(SPECIAL, TYPED_VALUE(ROW_BUTTON_SPECIAL));
        properties.set(HINT,
            TYPED_VALUE(translated_text("Remove filter row<COMMENT - hint for the button that removes a row "
                                           "from the filter dialog>")));
        // There is nothing to remove in the placeholder's row, so its button is disabled and gets
        // no event at all.
        if (placeholder)
            properties.set(DISABLED, TYPED_VALUE(true));
        else
            properties.set(EVENT_LINK::CLICK, rule_event(REMOVE_RULE, index));
        create_named_cell(columns.remove, row, ACTION_BUTTON_CLASS, properties);
    }

    if (columns.insert >= 0) {
        PROPERTY_VALUE_LIST properties(TEXT, TYPED_VALUE(translated_text("Add")));
        properties.set(AUTO_SIZE, TYPED_VALUE(ROW_BUTTON_AUTO_SIZE));
        properties.set(FIXED, TYPED_VALUE(true));
        properties.set(SPECIAL, TYPED_VALUE(ROW_BUTTON_SPECIAL));
        properties.set(HINT,
            TYPED_VALUE(translated_text("Insert filter row<COMMENT - hint for the button that inserts a row "
                                           "into the filter dialog>")));
        if (placeholder)
            properties.set(DISABLED, TYPED_VALUE(true));
        else
            properties.set(EVENT_LINK::SELECT, rule_event(INSERT_RULE, index));
        if (WIDGET* popup = create_named_cell(columns.insert, row, POPUP_BUTTON_CLASS, properties)) {
            popup->set_property(ITEMS, filter_menu(filter));
            // A pop-up with items enables itself; the placeholder's stays off.
            popup->set_property(TEXT, properties.get(TEXT));
            if (placeholder)
                popup->disable();
        }
    }
}

// [SECTION] Value cells

void FILTER_TABLE::create_value_cells(int32_t column, int32_t row, int32_t index, FILTER_COMPARE_RULE* rule)
{
    // The placeholder has no comparison; its 0 matches none of the cases and leads to the default,
    // one cell across all value columns.
    const uint8_t comparison = rule ? rule->get_comparison() : 0;
    switch (comparison) {
    // Two values need three neighbouring cells of one column each. With the value column at 4, the
    // minimum goes into 4, the word into 5 and the maximum into 6.
    case COMPARE_BETWEEN: {
        create_value_cell(column, row, index, rule, FILTER_COMPARE_RULE::CODE_MINIMUM, 1);
        if (WIDGET* join = create_label_cell(column + 1, row,
                translated_text("And<COMMENT - separates the two values of an 'Is Between' filter rule, 5 "
                                   "characters at most>"),
                1))
            join->set_property(ALIGNMENT, TYPED_VALUE(CENTRED));
        create_value_cell(column + 2, row, index, rule, FILTER_COMPARE_RULE::CODE_MAXIMUM, 1);
        return;
    }
    // A rule with one limit edits the same property as the matching end of a "between" rule: "at
    // most" the maximum, "at least" the minimum. The remaining comparisons edit the level.
    case COMPARE_AT_MOST:
        create_value_cell(column, row, index, rule, FILTER_COMPARE_RULE::CODE_MAXIMUM, VALUE_COLUMNS);
        return;
    case COMPARE_AT_LEAST:
        create_value_cell(column, row, index, rule, FILTER_COMPARE_RULE::CODE_MINIMUM, VALUE_COLUMNS);
        return;
    default: create_value_cell(column, row, index, rule, FILTER_COMPARE_RULE::CODE_LEVEL, VALUE_COLUMNS); return;
    }
}

void FILTER_TABLE::create_value_cell(
    int32_t column, int32_t row, int32_t index, FILTER_COMPARE_RULE* rule, PROPERTY_CODE code, int32_t span)
{
    // The placeholder must count as a menu choice: that is the only case below that tests for a
    // missing rule, while the others use the rule at once.
    const uint8_t kind = rule ? rule->get_value_kind() : uint8_t(FILTER_COMPARE_RULE::VALUE_MENU_CHOICE);
    TYPED_VALUE value;
    const bool has_value = rule && rule->get_property(code, value);

    if (!allow_filter_editing) {
        STRING text;
        if (has_value) {
            switch (kind) {
            // A menu choice is stored as an item's id, which would mean nothing to the reader, so
            // its text is looked up. A rule with a widget of its own words its value itself, and
            // other kinds are written out as they are. Without a value the label is still created,
            // but empty.
            case FILTER_COMPARE_RULE::VALUE_MENU_CHOICE: text = item_text(*rule, value); break;
            case FILTER_COMPARE_RULE::VALUE_OWN_WIDGET: text = rule->get_value_text(value); break;
            default: text = value.as_string(); break;
            }
        }
        create_label_cell(column, row, text, span);
        return;
    }

    PROPERTY_VALUE_LIST properties(COLUMN_SPAN, TYPED_VALUE(span));
    if (rule && !rule->is_enabled())
        properties.set(DISABLED, TYPED_VALUE(true));
    const TYPED_VALUE event = value_event(index, code);
    const STRING set_value
        = translated_text("Set Value<COMMENT - filter dialog: button that sets the value of a filter rule>");

    switch (kind) {
    case FILTER_COMPARE_RULE::VALUE_MENU_CHOICE: {
        properties.set(EVENT_LINK::SELECT, event);
        properties.set(NAVIGATION_TEXT, TYPED_VALUE(set_value));
        WIDGET* popup = create_named_cell(column, row, SUBTLE_POPUP, properties);
        // The placeholder stops here with an empty pop-up, since only a rule can supply a menu.
        if (!popup || !rule)
            return;
        give_rule_menu(popup, *rule);
        if (has_value)
            popup->set_property(SELECTION, value);
        return;
    }
    case FILTER_COMPARE_RULE::VALUE_TYPED_TEXT: {
        // Typed text is reported through the box's changed event; the other kinds of cell report a
        // selection.
        properties.set(CHANGED_EVENT, event);
        WIDGET* box = create_cell_widget(column, row, &EDIT_BOX::class_info(), properties);
        if (!box)
            return;
        TYPED_VALUE highest;
        // The highest value decides whether the box gets a number check at all. The lowest value
        // and the flags are optional additions to it, and a rule that offers only those gets no
        // check.
        if (rule->get_property(FILTER_COMPARE_RULE::CODE_HIGHEST_OFFERED, highest)) {
            PROPERTY_VALUE_LIST limits(FILTER_COMPARE_RULE::CODE_HIGHEST_OFFERED, highest);
            TYPED_VALUE more;
            if (rule->get_property(FILTER_COMPARE_RULE::CODE_LOWEST_OFFERED, more))
                limits.set(FILTER_COMPARE_RULE::CODE_LOWEST_OFFERED, more);
            if (rule->get_property(FILTER_COMPARE_RULE::CODE_VALIDATOR_FLAGS, more))
                limits.set(FILTER_COMPARE_RULE::CODE_VALIDATOR_FLAGS, more);
            auto* attachment = dynamic_cast<ATTACHMENT*>(create_from_class_info(&IS_NUMBER_ATTACHMENT::class_info()));
            if (attachment) {
                for (int16_t i = 0; i < limits.get_count(); ++i)
                    attachment->set_property(limits.id_at(i), limits.value_at(i));
                box->add_attachment(attachment, /*before=*/false);
            }
        }
        if (has_value)
            box->set_property(TEXT, TYPED_VALUE(value.as_string()));
        return;
    }
    case FILTER_COMPARE_RULE::VALUE_OWN_WIDGET: {
        const PERSISTENT_CLASS_INFO* info = rule->get_value_widget_class();
        // A rule that names no widget class gets no value cell.
        if (!info)
            return;
        properties.set(EVENT_LINK::SELECT, event);
        WIDGET* widget = create_cell_widget(column, row, info, properties);
        let_cell_place(widget);
        // The rule prepares the widget before it receives a value. If the preparation fails, the
        // cell stays but its value is not set.
        if (!widget || !rule->set_up_value_widget(widget))
            return;
        if (has_value)
            widget->set_property(VALUE, rule->to_widget_value(code, value));
        return;
    }
    case FILTER_COMPARE_RULE::VALUE_NUMBER_LIST: {
        properties.set(EVENT_LINK::SELECT, event);
        properties.set(NAVIGATION_TEXT, TYPED_VALUE(set_value));
        properties.set(USE_MENU_FOR_PLUS_MINUS, TYPED_VALUE(false));
        WIDGET* list = create_named_cell(column, row, NUMBER_LIST, properties);
        if (!list)
            return;
        let_cell_place(list);
        give_rule_menu(list, *rule);
        // Each limit is passed on only if the rule has it, so a list may be bounded at one end, at
        // both or not at all. The selection follows last, when menu and limits are in place.
        for (const PROPERTY_CODE bound : { FILTER_COMPARE_RULE::CODE_LOWEST_OFFERED, FILTER_COMPARE_RULE::CODE_HIGHEST_OFFERED }) {
            TYPED_VALUE limit;
            if (rule->get_property(bound, limit))
                list->set_property(bound, limit);
        }
        if (has_value)
            list->set_property(SELECTION, value);
        return;
    }
    }
}

// [SECTION] Cells

WIDGET* FILTER_TABLE::create_named_cell(
    int32_t column, int32_t row, const char* class_name, const PROPERTY_VALUE_LIST& properties)
{
    // The widget is made from a class name of the skin, so its C++ type is not fixed here. Callers
    // that need a pop-up's own methods therefore cast the result and test it.
    return create_cell_widget_by_name(column, row, class_name, properties);
}

WIDGET* FILTER_TABLE::create_label_cell(int32_t column, int32_t row, const STRING& text, int32_t span)
{
    PROPERTY_VALUE_LIST properties(TEXT, TYPED_VALUE(text));
    // A span of 1 is left out of the properties. The label is returned so that the caller can
    // adjust it, as the "And" between two values is centred after it is made.
    if (span != 1)
        properties.set(COLUMN_SPAN, TYPED_VALUE(span));
    return create_cell_widget(column, row, &LABEL::class_info(), properties);
}
