// The record table drawn with the default skin: a sorted table with a
// selected row and striped rows.
#include "tqos/properties/typed_list.h"
#include "ui/controls/label.h"
#include "ui/controls/table.h"
#include "ui/tests/default_skin_pictures.h"

#include <gtest/gtest.h>

namespace {

// Adds nothing to its base; it only gives these tests a suite name of their own.
class TABLE_PICTURES : public DEFAULT_SKIN_PICTURES { };

} // namespace

// Mode, layout and headings are set first, then init is sent, and the cells come after it. The
// picture is taken last, once the rows are sorted, laid out and selected.
TEST_F(TABLE_PICTURES, a_sorted_table_with_a_selection)
{
    CONTAINER owner;
    TABLE* table = new TABLE;
    owner.add_child(table, false, -1);
    // The table is 280 by 120 at 8, 8 and the picture 296 by 136, which leaves 8 pixels free on
    // every side.
    table->set_rectangle(RECTANGLE(8, 8, 280, 120));
    table->set_property(four_char_code("mode"), TYPED_VALUE("select_rows,stripe_rows,"));
    table->set_property(four_char_code("layo"), TYPED_VALUE("-1,50,70"));
    TYPED_LIST headings;
    for (const char* heading : { "Player", "Age", "Value" })
        headings.add_value(TYPED_VALUE(heading));
    table->set_property(four_char_code("hdgs"), TYPED_VALUE(headings));
    EVENT init(four_char_code("init"), EVENT::NO_BUBBLE);
    // No event loop runs here, so the test sends init by hand.
    table->handle_event(init);
    struct PLAYER {
        const char* name;
        int32_t age;
        const char* value;
    };
    const PLAYER players[] = { { "Alan Smith", 24, "1.2M" }, { "Bo Lind", 31, "300K" }, { "Carl Mertens", 19, "4.5M" },
        { "Dino Russo", 27, "2.0M" }, { "Emil Haas", 22, "750K" }, { "Frank Moyo", 35, "50K" } };
    for (int32_t row = 0; row < 6; ++row) {
        const PLAYER& player = players[row];
        PROPERTY_VALUE_LIST name(four_char_code("text"), TYPED_VALUE(player.name));
        table->create_cell_widget(0, row, &LABEL::class_info(), name);
        PROPERTY_VALUE_LIST age(four_char_code("text"), TYPED_VALUE(player.age).as_string());
        // The label shows the age as text, while the number goes along as the sort key, so the
        // order follows the value and not the spelling: as text, 100 would come before 24.
        table->create_cell_widget_sorted(1, row, &LABEL::class_info(), age, player.age);
        PROPERTY_VALUE_LIST value(four_char_code("text"), TYPED_VALUE(player.value));
        table->create_cell_widget(2, row, &LABEL::class_info(), value);
    }
    EVENT sort(four_char_code("sort"), 0);
    // Column 1 holds the ages, which were added out of order as 24, 31, 19, 27, 22, 35, so the
    // sorting shows in the picture.
    sort.set(four_char_code("col "), TYPED_VALUE(int32_t(1)));
    table->handle_event(sort);
    table->layout_rows();
    table->select_row(2, true);
    // Stops the test here if there is no scroll bar, as the next line uses the pointer.
    ASSERT_NE(table->get_scroll_bar(), nullptr);
    EXPECT_TRUE(table->get_scroll_bar()->is_visible());
    IMAGE image;
    fill(image, 296, 136);
    table->draw(image);
    // The whole picture is compared with a stored one, so a deliberate change of the table's or
    // the skin's look needs a new reference.
    expect_golden_picture("table_sorted_selection", image);
}

// Covers how column and row looks combine: strips behind whole columns, and one row with an
// appearance of its own.
TEST_F(TABLE_PICTURES, column_strips_and_a_row_of_its_own_appearance)
{
    CONTAINER owner;
    TABLE* table = new TABLE;
    owner.add_child(table, false, -1);
    table->set_rectangle(RECTANGLE(8, 8, 240, 100));
    table->set_property(four_char_code("mode"), TYPED_VALUE("fill_columns,fill_custom_rows,"));
    table->set_property(four_char_code("layo"), TYPED_VALUE("-1,60,60"));
    EVENT init(four_char_code("init"), EVENT::NO_BUBBLE);
    table->handle_event(init);
    for (int32_t row = 0; row < 4; ++row)
        for (int32_t column = 0; column < 3; ++column) {
            // Row times 3 plus column gives every cell its own number from 0 to 11, so a cell in
            // the wrong place is easy to see: row 2, column 1 shows 7.
            PROPERTY_VALUE_LIST text(four_char_code("text"), TYPED_VALUE(int32_t(row * 3 + column)).as_string());
            table->create_cell_widget(column, row, &LABEL::class_info(), text);
        }
    // The two right columns are boxed from top to bottom, the last ending
    // at the table's edge; row 2 has its own picture; the other rows draw
    // nothing of their own.
    table->set_column_property(1, four_char_code("aprn"), TYPED_VALUE(""));
    table->set_column_property(1, four_char_code("bsty"), TYPED_VALUE("no_border"));
    table->set_column_property(1, four_char_code("bcol"), TYPED_VALUE(uint32_t(0xFFB0C8E8)));
    table->set_column_property(2, four_char_code("bsty"), TYPED_VALUE("outlined"));
    table->set_column_property(2, four_char_code("bcol"), TYPED_VALUE(uint32_t(0xFFE8C8B0)));
    table->set_row_property(2, four_char_code("aprn"), TYPED_VALUE("table/row_hilight"));
    // The numbers stand a little in from the strips' and the box's edges.
    for (int32_t column = 0; column < 3; ++column)
        table->set_column_property(column, four_char_code("left"), TYPED_VALUE(int32_t(8)));
    // The column answers for its appearance before its own properties.
    TYPED_VALUE appearance;
    // The property was set as a text but comes back as a pointer to an APPEARANCE. Even the empty
    // name makes one, so the pointer must not be null and its name has length 0.
    ASSERT_TRUE(table->get_column_property(1, four_char_code("aprn"), appearance));
    ASSERT_NE(appearance.as_pointer(), nullptr);
    EXPECT_TRUE(static_cast<const APPEARANCE*>(appearance.as_pointer())->get_name().get_length() == 0);
    // Column 0 was given only a left margin, so it has no appearance to answer with.
    EXPECT_FALSE(table->get_column_property(0, four_char_code("aprn"), appearance));
    table->layout_rows();
    IMAGE image;
    // Again 8 pixels around the table: 8 + 240 + 8 = 256 and 8 + 100 + 8 = 116.
    fill(image, 256, 116);
    table->draw(image);
    expect_golden_picture("table_column_strips_and_row_appearance", image);
}
