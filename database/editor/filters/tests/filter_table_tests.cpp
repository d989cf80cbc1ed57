// The filter table: which rows a filter gives, what each cell holds, and
// the event each editable cell sends up.
#include "database/editor/filters/data_item_filter_panel.h"
#include "database/editor/filters/person_rules.h"
#include "database/editor/filters/record_filters.h"
#include "database/editor/filters/tests/filter_widget_test_support.h"
#include "tqos/filters/compare_rule.h"
#include "ui/attachments/is_number_attachment.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/label.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/plus_minus_button.h"
#include "ui/controls/popup_button.h"

#include <gtest/gtest.h>

namespace {

// The links under which a cell keeps the event it sends: pop-ups and value lists use SELECT, the
// enable box and the delete button use CLICK. Asking a cell for the wrong one would not find its
// event.
constexpr PROPERTY_CODE SELECT = EVENT_LINK::SELECT;
constexpr PROPERTY_CODE CLICK = EVENT_LINK::CLICK;

// A person filter holding the rules given (before its name rule).
std::unique_ptr<PERSON_FILTER> person_filter(std::initializer_list<FILTER_RULE*> rules)
{
    auto filter = std::make_unique<PERSON_FILTER>();
    // The rules keep the order given and end up before the name rule that the filter already has.
    // So the first one given has index 0, and the name rule is at get_rule_count() - 1.
    for (FILTER_RULE* rule : rules)
        filter->add_rule(rule);
    return filter;
}

// An age rule with the comparison given, joined to the rule before it by And (true) or Or (false).
// The rule is raw and goes straight into person_filter.
FILTER_COMPARE_RULE* age(uint8_t comparison, bool and_connector = true)
{
    auto* rule = new PERSON_AGE_FILTER_RULE;
    rule->set_comparison(comparison);
    rule->set_connector(and_connector);
    return rule;
}

// The ids of a pop-up's items in menu order. A null pop-up or one without an item source gives the
// same empty list as an empty menu, so a test that needs the widget to exist must check that
// separately.
std::vector<uint32_t> item_ids(POPUP_BUTTON* popup)
{
    std::vector<uint32_t> ids;
    MENU_ITEM_SOURCE* items = popup ? popup->get_items() : nullptr;
    for (int32_t i = 0; items && i < items->item_count(); ++i)
        ids.push_back(items->get_item(i)->get_item_id());
    return ids;
}

} // namespace

// [SECTION] Rows

TEST(FILTER_TABLE, a_filter_of_only_its_name_rule_shows_the_placeholder_row_while_editing_is_allowed)
{
    // Declared first here and in the tests below, so that it is destroyed after the filters and
    // tables made under it.
    FILTER_RIG rig;
    PERSON_FILTER filter;
    struct CASE {
        bool editing;
        int32_t rows;
    };
    // The same filter, without compare rules, is built both ways: with editing it gets one
    // placeholder row, without editing no row at all, so there are no cells to look at.
    for (const CASE c : { CASE { true, 1 }, CASE { false, 0 } }) {
        SCOPED_TRACE(c.editing ? "editing" : "not editing");
        auto table = make_filter_table(PROPERTY_VALUE_LIST(FILTER_TABLE::ALLOW_FILTER_EDITING, TYPED_VALUE(c.editing)));
        ASSERT_NE(table, nullptr);
        table->build_rows(&filter);
        EXPECT_EQ(table->get_row_count(), c.rows);
        if (!c.editing)
            continue;
        auto* subject = dynamic_cast<POPUP_BUTTON*>(cell(*table, FILTER_TABLE::SUBJECT_COLUMN, 0));
        ASSERT_NE(subject, nullptr);
        EXPECT_EQ(text_of(subject), "Add Condition");
        EXPECT_FALSE(item_ids(subject).empty());
        // The placeholder stands for no rule, so its event carries -1 where the event of a real
        // row carries an index from 0 up. Whoever handles the event must not use it as an index
        // unchecked.
        EXPECT_EQ(cell_event(subject, SELECT).get(INDEX_CODE).as_long(), -1);
        EXPECT_TRUE(item_ids(dynamic_cast<POPUP_BUTTON*>(cell(*table, FILTER_TABLE::COMPARISON_COLUMN, 0))).empty());
        auto* value = dynamic_cast<POPUP_BUTTON*>(cell(*table, FILTER_TABLE::FIRST_VALUE_COLUMN, 0));
        ASSERT_NE(value, nullptr);
        EXPECT_TRUE(item_ids(value).empty());
        // The placeholder keeps both buttons, disabled, since there is no rule to delete or to
        // insert after. A table without editing leaves the delete cell empty instead.
        for (const uint32_t button : { FILTER_TABLE::DELETE_COLUMN, FILTER_TABLE::INSERT_COLUMN }) {
            WIDGET* found = cell(*table, button, 0);
            ASSERT_NE(found, nullptr);
            EXPECT_FALSE(found->is_enabled());
            // As wide as their texts, not as their columns.
            EXPECT_TRUE(found->is_auto_sized());
        }
        EXPECT_EQ(text_of(cell(*table, FILTER_TABLE::DELETE_COLUMN, 0)), "Del");
        EXPECT_EQ(text_of(cell(*table, FILTER_TABLE::INSERT_COLUMN, 0)), "Add");
        // No rule means nothing to switch on or off and nothing to join, so these two cells stay
        // empty.
        EXPECT_EQ(cell(*table, FILTER_TABLE::ENABLED_COLUMN, 0), nullptr);
        EXPECT_EQ(cell(*table, FILTER_TABLE::CONNECTOR_COLUMN, 0), nullptr);
    }
}

// Rows follow the visible compare rules; each cell's event names the rule
// by its index in the filter, hidden rules included in the count.
TEST(FILTER_TABLE, hidden_rules_get_no_row_and_the_others_keep_their_filter_indices)
{
    FILTER_RIG rig;
    // Goes in at index 1, between the two visible rules, so that row numbers and filter indices
    // differ from the second row on.
    FILTER_COMPARE_RULE* hidden = age(COMPARE_AT_LEAST);
    hidden->set_visible(false);
    // Filter indices: 0 the Or age rule, 1 the hidden one, 2 the foot rule, 3 the name rule. Rows:
    // 0 for index 0 and 1 for index 2. The first rule is Or so that the check for its missing
    // connector cell below means something.
    auto filter = person_filter({ age(COMPARE_AT_LEAST, /*and_connector=*/false), hidden, new PERSON_FOOT_FILTER_RULE });
    auto table = make_filter_table();
    ASSERT_NE(table, nullptr);
    table->build_rows(filter.get());
    ASSERT_EQ(table->get_row_count(), 2);
    struct CASE {
        uint32_t column;
        PROPERTY_CODE link;
        uint32_t event;
    };
    // For each column, the link that holds the cell's event and the id that event must have. The
    // connector is left out, because the first row has none, and is checked on its own below.
    const CASE cases[] = {
        { FILTER_TABLE::ENABLED_COLUMN, CLICK, FILTER_TABLE::SET_ENABLED },
        { FILTER_TABLE::SUBJECT_COLUMN, SELECT, FILTER_TABLE::SET_KIND },
        { FILTER_TABLE::COMPARISON_COLUMN, SELECT, FILTER_TABLE::SET_COMPARISON },
        { FILTER_TABLE::FIRST_VALUE_COLUMN, SELECT, FILTER_TABLE::SET_VALUE },
        { FILTER_TABLE::DELETE_COLUMN, CLICK, FILTER_TABLE::REMOVE_RULE },
        { FILTER_TABLE::INSERT_COLUMN, SELECT, FILTER_TABLE::INSERT_RULE },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.event);
        // Pairs of row and filter index. If the second row sent its row number 1 instead of 2, the
        // event would change the hidden rule.
        for (const auto& [row, index] : { std::pair { 0, 0 }, std::pair { 1, 2 } }) {
            const PROPERTY_VALUE_LIST event = cell_event(cell(*table, c.column, row), c.link);
            EXPECT_EQ(event.get(EVENT::CODE_ID).as_unsigned_long(), c.event);
            EXPECT_EQ(event.get(INDEX_CODE).as_long(), index);
        }
    }
    // The first row never has a connector, even for an Or rule; the second
    // row's offers And (1) and Or (0).
    EXPECT_EQ(cell(*table, FILTER_TABLE::CONNECTOR_COLUMN, 0), nullptr);
    auto* connector = dynamic_cast<POPUP_BUTTON*>(cell(*table, FILTER_TABLE::CONNECTOR_COLUMN, 1));
    ASSERT_NE(connector, nullptr);
    // The item ids are the connector's value itself, 1 for And and 0 for Or, so the selected id
    // can be compared with the rule directly. The foot rule was not given a connector and shows
    // And.
    EXPECT_EQ(item_ids(connector), (std::vector<uint32_t> { 1, 0 }));
    EXPECT_EQ(connector->get_selected_id(), 1u);
    EXPECT_EQ(cell_event(connector, SELECT).get(EVENT::CODE_ID).as_unsigned_long(), FILTER_TABLE::SET_CONNECTOR);
    // The event also names the property that the chosen value belongs to. For a foot rule that is
    // the level, as it has a single choice and no range.
    EXPECT_EQ(cell_event(cell(*table, FILTER_TABLE::FIRST_VALUE_COLUMN, 1), SELECT).get(FILTER_TABLE::VALUE_PROPERTY)
                  .as_unsigned_long(),
        FILTER_COMPARE_RULE::CODE_LEVEL);
}

// Between fills the three value columns with two values around "And";
// every other comparison one value across the three, for the bound it
// compares with.
TEST(FILTER_TABLE, value_cells_follow_the_comparison)
{
    FILTER_RIG rig;
    struct CASE {
        uint8_t comparison;
        PROPERTY_CODE first;
        int32_t span;
        bool two_values;
    };
    // The property the first value cell edits, how many columns it spans, and whether a second
    // value follows. At Most edits the maximum although its cell stands in the first value column,
    // so the column alone does not tell which bound is meant.
    const CASE cases[] = {
        { COMPARE_BETWEEN, FILTER_COMPARE_RULE::CODE_MINIMUM, 1, true },
        { COMPARE_AT_LEAST, FILTER_COMPARE_RULE::CODE_MINIMUM, 3, false },
        { COMPARE_AT_MOST, FILTER_COMPARE_RULE::CODE_MAXIMUM, 3, false },
        { COMPARE_IS, FILTER_COMPARE_RULE::CODE_LEVEL, 3, false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(int(c.comparison));
        auto filter = person_filter({ age(c.comparison) });
        auto table = make_filter_table();
        ASSERT_NE(table, nullptr);
        table->build_rows(filter.get());
        WIDGET* first = cell(*table, FILTER_TABLE::FIRST_VALUE_COLUMN, 0);
        ASSERT_NE(first, nullptr);
        EXPECT_NE(dynamic_cast<SELECTION_LIST*>(first), nullptr);
        // A span of 3 covers the first value, join and second value columns, which is why the
        // other two cells must then be empty. With Between the span is 1 and leaves them their
        // room.
        EXPECT_EQ(first->get_property_value(SPAN_CODE).as_long(), c.span);
        EXPECT_EQ(cell_event(first, SELECT).get(FILTER_TABLE::VALUE_PROPERTY).as_unsigned_long(), c.first);
        WIDGET* join = cell(*table, FILTER_TABLE::VALUE_JOIN_COLUMN, 0);
        WIDGET* second = cell(*table, FILTER_TABLE::SECOND_VALUE_COLUMN, 0);
        if (!c.two_values) {
            EXPECT_EQ(join, nullptr);
            EXPECT_EQ(second, nullptr);
            continue;
        }
        // This "And" is a fixed word between the two bounds and has nothing to do with the rule's
        // connector.
        EXPECT_EQ(text_of(join), "And");
        ASSERT_NE(second, nullptr);
        // The second cell sends the maximum, so that the two lists of one row change different
        // bounds of the same rule.
        EXPECT_EQ(cell_event(second, SELECT).get(FILTER_TABLE::VALUE_PROPERTY).as_unsigned_long(),
            FILTER_COMPARE_RULE::CODE_MAXIMUM);
    }
}

// A run of rules joined by Or shares one look; every And changes it.
TEST(FILTER_TABLE, rows_change_their_look_at_every_and)
{
    FILTER_RIG rig;
    // The connectors are And, Or, And. Row 0 starts as a stripe, row 1 is joined by Or and keeps
    // that look, and row 2 is joined by And and switches to the plain row.
    auto filter = person_filter({ age(COMPARE_AT_LEAST, true), age(COMPARE_AT_MOST, false), age(COMPARE_IS, true) });
    auto table = make_filter_table();
    ASSERT_NE(table, nullptr);
    table->build_rows(filter.get());
    ASSERT_EQ(table->get_row_count(), 3);
    EXPECT_EQ(row_look(*table, 0), "table/stripe");
    EXPECT_EQ(row_look(*table, 1), "table/stripe");
    EXPECT_EQ(row_look(*table, 2), "table/row");
}

// Show all rules adds the name rule's own panel in a row of its own across
// every column; without the compare rules, only that row is left.
TEST(FILTER_TABLE, show_all_rules_gives_the_name_rule_a_row_of_its_own)
{
    FILTER_RIG rig;
    auto filter = person_filter({ age(COMPARE_AT_LEAST) });
    struct CASE {
        bool compare_rules;
        bool all_rules;
        int32_t rows;
        int32_t name_row;
    };
    // The filter holds an age rule and its name rule. In the last case the name rule gets its row
    // although show all rules is off: turning off the compare rules is enough. A name_row of -1
    // means that no such row is expected.
    const CASE cases[] = {
        { true, false, 1, -1 },
        { true, true, 2, 1 },
        { false, false, 1, 0 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.rows);
        PROPERTY_VALUE_LIST properties(FILTER_TABLE::SHOW_COMPARE_RULES, TYPED_VALUE(c.compare_rules));
        properties.set(FILTER_TABLE::SHOW_ALL_RULES, TYPED_VALUE(c.all_rules));
        auto table = make_filter_table(properties);
        ASSERT_NE(table, nullptr);
        table->build_rows(filter.get());
        EXPECT_EQ(table->get_row_count(), c.rows);
        if (c.name_row < 0)
            continue;
        // The panel is in the cell at position 0, fetched by position and not by column id, and
        // spans the full number of columns from there.
        auto* panel = dynamic_cast<DB_RECORD_NAME_FILTER_PANEL*>(table->get_cell_widget(0, c.name_row));
        ASSERT_NE(panel, nullptr);
        // Compares pointers: the panel must edit the filter's own rule, which is the last one, and
        // not a copy.
        EXPECT_EQ(panel->get_rule(), filter->get_rule(filter->get_rule_count() - 1));
        EXPECT_EQ(panel->get_property_value(SPAN_CODE).as_long(), table->get_column_count());
    }
}

// [SECTION] Cells

TEST(FILTER_TABLE, the_comparison_menu_lists_the_masks_comparisons_in_a_fixed_order)
{
    FILTER_RIG rig;
    POPUP_BUTTON popup;
    // The mask has one bit for each comparison and the item ids are those bits, so 0xFF gives all
    // eight. The menu order is its own and does not follow the size of the bits: 4 comes first, 1
    // fourth.
    FILTER_TABLE::fill_comparison_menu(&popup, 0xFF);
    EXPECT_EQ(item_ids(&popup), (std::vector<uint32_t> { 4, 8, 16, 1, 2, 128, 32, 64 }));
    EXPECT_EQ(plain_text(popup.get_items()->get_item(0)->get_text()), "Is At Least");
    POPUP_BUTTON range;
    // Three bits of the mask are set, 16, 1 and 2, and they appear in the same order as in the
    // full menu.
    FILTER_TABLE::fill_comparison_menu(&range, COMPARE_IS_OR_NOT | COMPARE_BETWEEN);
    EXPECT_EQ(item_ids(&range), (std::vector<uint32_t> { 16, 1, 2 }));
    // The items carry no event id of their own.
    EXPECT_EQ(popup.get_items()->get_item(0)->get(four_char_code("evid")).type_id(), TYPED_VALUE::TYPE_NULL);
    // 3 is two comparison bits together, 1 and 2, and so is no single comparison. The result is an
    // empty text.
    EXPECT_TRUE(FILTER_TABLE::get_comparison_text(3).is_empty());
}

// Each value kind makes its own widget, filled from the rule: a menu of
// choices, a typed number with its validator, the rule's own widget (here
// the record chooser), a number list.
TEST(FILTER_TABLE, each_value_kind_makes_its_own_widget)
{
    FILTER_RIG rig;
    auto* foot = new PERSON_FOOT_FILTER_RULE;
    foot->set_property(FILTER_COMPARE_RULE::CODE_LEVEL, TYPED_VALUE(int32_t(1)));
    auto* typed = new TYPED_NUMBER_RULE(four_char_code("tytr"), "Shirt", 42);
    auto* club = new PERSON_CLUB_FILTER_RULE;
    // The order here gives the rows checked below: 0 the choice, 1 the typed number, 2 the record
    // chooser, 3 the number list.
    auto filter = person_filter({ foot, typed, club, age(COMPARE_AT_LEAST) });
    auto table = make_filter_table();
    ASSERT_NE(table, nullptr);
    table->build_rows(filter.get());
    ASSERT_EQ(table->get_row_count(), 4);

    auto* choice = dynamic_cast<POPUP_BUTTON*>(cell(*table, FILTER_TABLE::FIRST_VALUE_COLUMN, 0));
    ASSERT_NE(choice, nullptr);
    // The item ids of a choice are the rule's level, so level 1, set above, selects the item
    // "Right".
    EXPECT_EQ(choice->get_selected_id(), 1u);
    EXPECT_EQ(text_of(choice), "Right");

    auto* box = dynamic_cast<EDIT_BOX*>(cell(*table, FILTER_TABLE::FIRST_VALUE_COLUMN, 1));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(text_of(box), "42");
    // The validator hangs on the edit box as an attachment. It answers to the compare rule's own
    // property code and holds the upper limit of 99, which is apart from the current value of 42.
    auto* validator = dynamic_cast<IS_NUMBER_ATTACHMENT*>(box->get_after_attachments());
    ASSERT_NE(validator, nullptr);
    TYPED_VALUE highest;
    ASSERT_TRUE(validator->get_property(FILTER_COMPARE_RULE::CODE_HIGHEST_OFFERED, highest));
    EXPECT_EQ(highest.as_long(), 99);

    auto* chooser = dynamic_cast<DATA_ITEM_FILTER_PANEL*>(cell(*table, FILTER_TABLE::FIRST_VALUE_COLUMN, 2));
    ASSERT_NE(chooser, nullptr);
    // The club rule was given no club. The chooser reports that as -1, and the label further down
    // shows it as "Not Set".
    EXPECT_EQ(chooser->get_value(), -1);
    // The club is turned into a FILTER_RULE pointer before it loses its type, because a base class
    // may have another address than the whole object and the comparison is of bare addresses.
    EXPECT_EQ(chooser->get_property_value(DATA_ITEM_FILTER_PANEL::RULE_CODE).as_pointer(),
        static_cast<const void*>(static_cast<FILTER_RULE*>(club)));

    WIDGET* number = cell(*table, FILTER_TABLE::FIRST_VALUE_COLUMN, 3);
    ASSERT_NE(number, nullptr);
    // The rule is At Least, so the number selected in the list must be its minimum. The test reads
    // it from the rule and so does not depend on the default age.
    EXPECT_EQ(number->get_property_value(four_char_code("slct")).as_long(),
        filter->get_rule(3)->as_compare_rule()->get_minimum());

    // Not editable: labels with the texts of the values.
    auto labels = make_filter_table(PROPERTY_VALUE_LIST(FILTER_TABLE::ALLOW_FILTER_EDITING, TYPED_VALUE(false)));
    ASSERT_NE(labels, nullptr);
    // A second table built from the same filter, so the labels must show the same values as the
    // widgets above.
    labels->build_rows(filter.get());
    EXPECT_EQ(text_of(cell(*labels, FILTER_TABLE::FIRST_VALUE_COLUMN, 0)), "Right");
    EXPECT_EQ(text_of(cell(*labels, FILTER_TABLE::FIRST_VALUE_COLUMN, 1)), "42");
    EXPECT_EQ(text_of(cell(*labels, FILTER_TABLE::FIRST_VALUE_COLUMN, 2)), "Not Set");
    EXPECT_EQ(text_of(cell(*labels, FILTER_TABLE::SUBJECT_COLUMN, 1)), "Shirt");
    EXPECT_EQ(text_of(cell(*labels, FILTER_TABLE::COMPARISON_COLUMN, 1)), "Is");
    EXPECT_EQ(text_of(cell(*labels, FILTER_TABLE::CONNECTOR_COLUMN, 1)), "And");
    // Without editing the delete cell is not made at all, where the placeholder row has a disabled
    // button.
    EXPECT_EQ(cell(*labels, FILTER_TABLE::DELETE_COLUMN, 0), nullptr);
}

// A disabled rule's editable cells are disabled; its enable box is not.
TEST(FILTER_TABLE, a_disabled_rules_cells_are_disabled_but_its_enable_box)
{
    FILTER_RIG rig;
    // The disabled rule comes second because the first row has no connector cell, and that cell is
    // to be checked too.
    FILTER_COMPARE_RULE* off = age(COMPARE_AT_LEAST, false);
    off->set_enabled(false);
    auto filter = person_filter({ age(COMPARE_IS), off });
    auto table = make_filter_table();
    ASSERT_NE(table, nullptr);
    table->build_rows(filter.get());
    for (const uint32_t column : { FILTER_TABLE::CONNECTOR_COLUMN, FILTER_TABLE::SUBJECT_COLUMN,
             FILTER_TABLE::COMPARISON_COLUMN, FILTER_TABLE::FIRST_VALUE_COLUMN }) {
        SCOPED_TRACE(column);
        ASSERT_NE(cell(*table, column, 1), nullptr);
        EXPECT_FALSE(cell(*table, column, 1)->is_enabled());
        // The same column in the enabled rule's row shows that the other row's state does not
        // spread. Row 0 has no connector, so its subject cell is checked in that turn; asking for
        // the connector would dereference null.
        EXPECT_TRUE(cell(*table, column == FILTER_TABLE::CONNECTOR_COLUMN ? FILTER_TABLE::SUBJECT_COLUMN : column, 0)
                        ->is_enabled());
    }
    auto* box = dynamic_cast<CHECK_BOX*>(cell(*table, FILTER_TABLE::ENABLED_COLUMN, 1));
    ASSERT_NE(box, nullptr);
    // The box has to stay enabled, as it is the cell of this row that switches the rule on again.
    EXPECT_TRUE(box->is_enabled());
    EXPECT_EQ(box->get_state(), CHECK_BOX::OFF);
}
