// The filter widgets as the skin draws them, against golden pictures: the
// filter dialog with a rule of every value kind, the dialog of a filter
// without conditions (its placeholder row), the filter list dialog and a
// filter panel.
#include "database/editor/filters/person_rules.h"
#include "database/editor/filters/record_filters.h"
#include "database/editor/filters/tests/filter_widget_test_support.h"
#include "tqos/filters/compare_rule.h"
#include "tqos/filters/filter_list.h"
#include "ui/filters/filter_dialog.h"
#include "ui/filters/filter_list_dialog.h"
#include "ui/filters/filter_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Creates the dialog, hands it the filter and then shows it, so the rows are there for the first
// layout. Null means the class could not be made or is no FILTER_DIALOG; callers test for that
// with ASSERT_NE, because gtest's fatal assertions return without a value and so cannot stand in
// this function.
FILTER_DIALOG* show_dialog(FILTER_RIG& rig, FILTER* filter)
{
    auto* dialog = dynamic_cast<FILTER_DIALOG*>(create_widget_from_class(&FILTER_DIALOG::class_info(), PROPERTY_VALUE_LIST()));
    if (!dialog)
        return nullptr;
    dialog->set_property(FILTER_DIALOG::FILTER_CODE, TYPED_VALUE(static_cast<const void*>(filter)));
    // EXPECT records a failed show and still returns the dialog. The callers look into the dialog
    // after this returns, so show_modal must not wait here for it to close.
    EXPECT_TRUE(dialog->show_modal());
    rig.settle();
    return dialog;
}

} // namespace

// One rule for each way a value can look: two numbers, a choice, a record, the loan and wage rules
// as they are made, and a typed number in a disabled row.
TEST(FILTER_PICTURES, the_filter_dialog_with_a_rule_of_every_value_kind)
{
    FILTER_RIG rig;
    rig.add_club(701, "Harbour Town");
    // The club rule below holds 702, so this is the club it names; 701 is a second record that no
    // rule refers to.
    rig.add_club(702, "Lakeside Athletic");
    auto* filter = new PERSON_FILTER;
    auto* age = new PERSON_AGE_FILTER_RULE;
    // Between gives the row two value cells, 18 and 30 around an "And". A comparison with one
    // bound would leave one of the two numbers out of the picture.
    age->set_comparison(COMPARE_BETWEEN);
    age->set_property(FILTER_COMPARE_RULE::CODE_MINIMUM, TYPED_VALUE(int32_t(18)));
    age->set_property(FILTER_COMPARE_RULE::CODE_MAXIMUM, TYPED_VALUE(int32_t(30)));
    filter->add_rule(age);
    auto* foot = new PERSON_FOOT_FILTER_RULE;
    // False is Or. A foot rule starts out as And, so without this line the picture would have no
    // Or between its first two rows.
    foot->set_connector(false);
    filter->add_rule(foot);
    auto* club = new PERSON_CLUB_FILTER_RULE;
    club->set_property(FILTER_COMPARE_RULE::CODE_LEVEL, TYPED_VALUE(int32_t(702)));
    filter->add_rule(club);
    filter->add_rule(new PERSON_LOAN_FILTER_RULE);
    filter->add_rule(new PERSON_WAGE_FILTER_RULE);
    auto* shirt = new TYPED_NUMBER_RULE(four_char_code("shrt"), "Squad Number", 9);
    // The disabled rule puts a row with disabled cells and a cleared enable box into the picture.
    shirt->set_enabled(false);
    filter->add_rule(shirt);
    // The name rule is not added here: a person filter is made with one, and this sets its text.
    filter->set_name_rule_text(STRING("Smith"));
    FILTER_DIALOG* dialog = show_dialog(rig, filter);
    ASSERT_NE(dialog, nullptr);
    rig.expect_picture("filter_dialog_rules", dialog);
}

namespace {

// What the user sees of a widget of a row: the widget, or, for one made of
// parts (a value list with its side buttons), each part that shows.
void collect_shown_parts(WIDGET* widget, std::vector<WIDGET*>& parts)
{
    // Null is expected here, because the caller passes the cell of each column and some cells have
    // no widget, such as the connector of the first row. A part without width or height covers
    // nothing, so it cannot be a neighbour of the button.
    if (!widget || !widget->is_visible() || widget->rectangle().width <= 0 || widget->rectangle().height <= 0)
        return;
    auto* container = dynamic_cast<CONTAINER*>(widget);
    // A container without children counts as a widget of its own. One with children is left out in
    // favour of its parts, so that empty room inside its rectangle is not taken for something the
    // user sees.
    if (!container || container->child_count() == 0) {
        parts.push_back(widget);
        return;
    }
    for (int32_t i = 0; i < container->child_count(); ++i)
        collect_shown_parts(container->child_at(i), parts);
}

// Used in failure messages: a widget with the text Del at left 500 and top 40, 30 wide and 20
// high, reads 'Del' at 500,40 30x20.
std::string describe(const WIDGET* widget)
{
    const RECTANGLE& area = widget->rectangle();
    const std::string text = plain_text(widget->get_property_value(TEXT_CODE).as_string());
    return "'" + text + "' at " + std::to_string(area.left) + "," + std::to_string(area.top) + " "
        + std::to_string(area.width) + "x" + std::to_string(area.height);
}

} // namespace

// The dialog of rules of several value kinds, as the 1024 x 768 window
// shows it: each row's "Del" button keeps a gap from the value controls
// before it (a value list's side buttons included), and stands as tall as
// the face of the row's "Add" pop-up, level with it.
TEST(FILTER_PICTURES, the_delete_button_of_a_rule_row_stands_apart_and_matches_the_add_button)
{
    FILTER_RIG rig;
    rig.add_club(702, "Lakeside Athletic");
    auto* filter = new PERSON_FILTER;
    auto* age = new PERSON_AGE_FILTER_RULE;
    // Between fills both value cells, which brings the second value list close to the delete
    // button.
    age->set_comparison(COMPARE_BETWEEN);
    filter->add_rule(age);
    filter->add_rule(new PERSON_FOOT_FILTER_RULE);
    auto* club = new PERSON_CLUB_FILTER_RULE;
    club->set_property(FILTER_COMPARE_RULE::CODE_LEVEL, TYPED_VALUE(int32_t(702)));
    filter->add_rule(club);
    filter->add_rule(new PERSON_WAGE_FILTER_RULE);
    FILTER_DIALOG* dialog = show_dialog(rig, filter);
    ASSERT_NE(dialog, nullptr);
    auto* table = dynamic_cast<TABLE*>(dialog->find_descendant(FILTER_DIALOG::FIRST_TABLE, false));
    ASSERT_NE(table, nullptr);
    // Cells are fetched by column position, while the table's constants are column ids, so both
    // ids are turned into positions first. A negative position means the column is missing, and
    // the loop below must not run with it.
    const int32_t remove = table->find_column_by_id(FILTER_TABLE::DELETE_COLUMN, false);
    const int32_t insert = table->find_column_by_id(FILTER_TABLE::INSERT_COLUMN, false);
    ASSERT_GE(remove, 0);
    ASSERT_GE(insert, 0);
    // The smallest distance in pixels: if the neighbour starts at 400 and is 80 wide, it ends at
    // 480 and the button may start at 483 or later.
    constexpr int32_t GAP = 3;
    // One pass for each rule added above: age, foot, club, wage. The filter's own name rule is not
    // among them.
    for (int32_t row = 0; row < 4; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        WIDGET* del = table->get_cell_widget(remove, row);
        WIDGET* add = table->get_cell_widget(insert, row);
        ASSERT_NE(del, nullptr);
        ASSERT_NE(add, nullptr);
        std::vector<WIDGET*> before;
        // Collects from all columns left of the delete button, because a value can span several
        // columns and the cell directly before the button may then be empty. The parts' rectangles
        // are compared with the button's as they are, which relies on both being measured from the
        // same origin.
        for (int32_t column = 0; column < remove; ++column)
            collect_shown_parts(table->get_cell_widget(column, row), before);
        ASSERT_FALSE(before.empty());
        // The neighbour is the part whose right edge lies furthest right, whichever column it came
        // from. max_element gives the end of an empty vector, so the check for parts has to come
        // before this dereference.
        const WIDGET* neighbour = *std::max_element(before.begin(), before.end(), [](const WIDGET* a, const WIDGET* b) {
            return a->rectangle().left + a->rectangle().width < b->rectangle().left + b->rectangle().width;
        });
        EXPECT_GE(del->rectangle().left, neighbour->rectangle().left + neighbour->rectangle().width + GAP)
            << describe(neighbour) << " runs into " << describe(del);
        // A pop-up's face is its picture, drawn in the middle of its place.
        const int32_t face = add->get_preferred_height();
        EXPECT_EQ(del->rectangle().height, face) << describe(del) << ", " << describe(add);
        // With the pop-up's place at top 100 and 30 high and a face of 20, the face starts (30 -
        // 20) / 2 = 5 lower, so the button's top must be 105. An odd difference rounds down: 9
        // gives 4.
        EXPECT_EQ(del->rectangle().top, add->rectangle().top + (add->rectangle().height - face) / 2)
            << describe(del) << ", " << describe(add);
    }
}

// A new person filter holds its name rule and no compare rule, which is the state that brings up
// the placeholder row.
TEST(FILTER_PICTURES, the_filter_dialog_without_conditions)
{
    FILTER_RIG rig;
    FILTER_DIALOG* dialog = show_dialog(rig, new PERSON_FILTER);
    ASSERT_NE(dialog, nullptr);
    rig.expect_picture("filter_dialog_placeholder", dialog);
}

TEST(FILTER_PICTURES, the_filter_list_dialog)
{
    FILTER_RIG rig;
    auto* list = new FILTER_LIST;
    for (const char* name : { "Young Strikers", "Free Agents", "Veteran Keepers", "Rich Clubs' Staff" }) {
        auto* filter = new PERSON_FILTER;
        filter->set_name(STRING(name));
        filter->set_flags(FILTER::EDITABLE);
        list->add(filter);
    }
    auto* dialog = dynamic_cast<FILTER_LIST_DIALOG*>(
        create_widget_from_class(&FILTER_LIST_DIALOG::class_info(), PROPERTY_VALUE_LIST()));
    ASSERT_NE(dialog, nullptr);
    // The list is complete before the dialog gets it, and the dialog has it before it is shown.
    dialog->set_property(FILTER_LIST_DIALOG::LIST_CODE, TYPED_VALUE(static_cast<const void*>(list)));
    ASSERT_TRUE(dialog->show_modal());
    rig.settle();
    auto* table = dynamic_cast<TABLE*>(dialog->find_descendant(FILTER_LIST_DIALOG::TABLE_ID, false));
    ASSERT_NE(table, nullptr);
    // The row is looked up by its id, so the dialog must have been settled first for the rows to
    // exist. The selection is not quiet, and the second settle lets whatever it sets off finish
    // before the picture is taken.
    table->select_row(table->find_row_by_id(2), /*quiet=*/false);
    rig.settle();
    rig.expect_picture("filter_list_dialog", dialog);
}

// The panel is no dialog, so the test gives it a plain container as parent and draws that into an
// image itself instead of going through the rig's expect_picture.
TEST(FILTER_PICTURES, a_filter_panel)
{
    FILTER_RIG rig;
    CONTAINER root;
    root.set_rectangle(RECTANGLE(0, 0, 420, 300));
    auto* panel = dynamic_cast<FILTER_PANEL*>(root.create_child(&FILTER_PANEL::class_info(), PROPERTY_VALUE_LIST()));
    ASSERT_NE(panel, nullptr);
    panel->set_rectangle(RECTANGLE(0, 0, 420, 300));
    root.send_init();
    PERSON_FILTER filter;
    filter.set_name(STRING("Young"));
    filter.set_flags(FILTER::EDITABLE);
    filter.add_rule(new PERSON_AGE_FILTER_RULE);
    filter.add_rule(new PERSON_FOOT_FILTER_RULE);
    filter.set_name_rule_text(STRING("Smith"));
    panel->set_property(FILTER_PANEL::FILTER_CODE, TYPED_VALUE(static_cast<const void*>(&filter)));
    // The golden picture shows the state after two layout passes, so removing one may change it.
    root.relayout();
    root.relayout();
    IMAGE image;
    // The image has the size of the root container. It is filled first because any pixel the
    // widgets leave unpainted keeps this colour and is compared with the golden picture too.
    image.resize_and_fill(420, 300, COLOUR::from_named_colour(SYMBOL("background")));
    root.draw(image);
    expect_golden_picture("filter_panel", image);
}
