// The record table's data model and sorting: row addressing, rows made on
// demand, cells, selection through removal, heading clicks, the row order
// (checked to be a strict order), and the saved sort state.
#include "ui/controls/table.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/label.h"
#include "ui/controls/scroll_bar.h"
#include "ui/printing/print_manager.h"
#include "ui/screens/drag_record.h"
#include "ui/widgets/widget_iterator.h"
#include "ui/skin/appearance.h"
#include "ui/skin/skin.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Drives the record table through its calls and events, and checks row addressing, sorting,
// selection, layout, navigation, printing and saved state. Tests put cells in with place_cell() or
// let an OWNER parent fill rows when the table sends 'gtrd'; the requests the owner records show
// what the table asked for. click_heading() makes a sort choice, and sort_now() or layout_rows()
// then moves the rows, so order_of() is read after both. Row arguments count from the first data
// row, with heading and footer at negative numbers, unless a test converts them with
// to_absolute().
constexpr PROPERTY_CODE ROW_CODE = four_char_code("row ");
constexpr PROPERTY_CODE COLUMN_CODE = four_char_code("col ");
constexpr PROPERTY_CODE SORT_ORDER = four_char_code("srto");
constexpr PROPERTY_CODE SORT_TEXT = four_char_code("stxt");
constexpr PROPERTY_CODE ID = four_char_code("id  ");
constexpr PROPERTY_CODE TEXT = four_char_code("text");
constexpr PROPERTY_CODE INDEX = four_char_code("indx");
constexpr uint32_t NO_ID = ROW::NO_ID;

// Shared by every COUNTED_CELL, so a test sets it to zero before it makes its cells.
int destroyed_cells = 0;

// A cell widget that counts its deletion.
class COUNTED_CELL : public WIDGET {
public:
    ~COUNTED_CELL() override { ++destroyed_cells; }
};

// A cell with a sort value and optional sort text, placed by hand.
WIDGET* place_cell(TABLE& table, int32_t column, int32_t row, int32_t sort_value, const char* text = nullptr,
    WIDGET* widget = nullptr)
{
    if (!widget)
        widget = new WIDGET;
    // The height of 20 is the row height the layout tests count with: five such rows fill a table
    // 100 pixels high.
    widget->set_rectangle(RECTANGLE(0, 0, 10, 20));
    // The table learns the cell's place from its row and column properties alone, so they are set
    // before add_child() hands the widget over.
    widget->set_property(ROW_CODE, TYPED_VALUE(row));
    widget->set_property(COLUMN_CODE, TYPED_VALUE(column));
    widget->set_property(SORT_ORDER, TYPED_VALUE(sort_value));
    // Without a text the property stays unset instead of being set to an empty string.
    if (text)
        widget->set_property(SORT_TEXT, TYPED_VALUE(text));
    table.add_child(widget, false, -1);
    return widget;
}

TYPED_LIST list_of(std::initializer_list<TYPED_VALUE> values)
{
    // The order of the arguments is kept, because the table reads it as the column order for
    // headings and as the field order for a navigation state.
    TYPED_LIST list;
    for (const TYPED_VALUE& value : values)
        list.add_value(value);
    return list;
}

// An owner that fills the rows the table asks for and records each request.
class OWNER : public CONTAINER {
public:
    bool handle_message(uint32_t id, EVENT& event) override
    {
        if (id == four_char_code("gtrd")) {
            const int32_t from = event.get(four_char_code("frmr")).as_long();
            const int32_t to = event.get(four_char_code("torw")).as_long();
            // The range includes both ends: five rows from the top arrive as 0 and 4.
            requests.emplace_back(from, to);
            const bool keys_only = event.get(TABLE::SORT_KEYS_ONLY).as_bool();
            // Grows in step with requests, so the same index in both vectors describes one
            // request.
            keys_only_requests.push_back(keys_only);
            // A request for keys goes to fill when fill_keys is not set, so an owner that can only
            // make widgets still answers it.
            if (keys_only && fill_keys)
                fill_keys(from, to);
            else if (fill)
                fill(from, to);
            // The request counts as handled even when nothing was filled; such rows simply stay
            // without cells.
            return true;
        }
        return CONTAINER::handle_message(id, event);
    }
    std::vector<std::pair<int32_t, int32_t>> requests;
    std::vector<bool> keys_only_requests;
    std::function<void(int32_t, int32_t)> fill;
    // Answers a request for sort keys only, when set.
    std::function<void(int32_t, int32_t)> fill_keys;
};

// The creation indices of the data rows, in their current order.
std::vector<int32_t> order_of(TABLE& table)
{
    std::vector<int32_t> order;
    // The row count includes the heading and footer rows, which are taken off here because
    // get_row_property() counts from the first data row.
    for (int32_t row = 0; row < table.get_row_count() - table.get_first_data_row(); ++row) {
        TYPED_VALUE index;
        // A row whose index cannot be read, such as one that has not been made, appears as -1, so
        // the result has one entry per data row.
        order.push_back(table.get_row_property(row, INDEX, index) ? index.as_long() : -1);
    }
    return order;
}

void sort_now(TABLE& table)
{
    // The table sorts when it handles this event, if a sort is due. Sending it directly lets a
    // test sort without placing rows in view, as layout_rows() would.
    EVENT layout(four_char_code("layo"), EVENT::NO_BUBBLE);
    table.handle_event(layout);
}

void click_heading(TABLE& table, int32_t column, uint32_t modifiers = 0)
{
    // The event goes straight to the table instead of through a heading widget, so this also works
    // for a table without headings. Modifier 1 stands for Shift.
    EVENT click(four_char_code("sort"), 0);
    click.set(COLUMN_CODE, TYPED_VALUE(column));
    click.set(four_char_code("mods"), TYPED_VALUE(modifiers));
    table.handle_event(click);
}

} // namespace

TEST(TABLE_MODEL, row_arguments_reach_the_heading_the_footer_and_the_data_rows)
{
    TABLE table;
    table.set_property(four_char_code("layo"), TYPED_VALUE("40,-1"));
    table.set_property(four_char_code("hdgs"), TYPED_VALUE(list_of({ TYPED_VALUE("Name"), TYPED_VALUE("Club") })));
    table.set_property(four_char_code("ftrs"), TYPED_VALUE(list_of({ TYPED_VALUE("Total"), TYPED_VALUE("") })));
    // The heading and the footer each take one row ahead of the data, so the first data row has
    // absolute index 2.
    ASSERT_EQ(table.get_first_data_row(), 2);
    WIDGET* first = place_cell(table, 0, 0, 5);
    EXPECT_EQ(table.get_cell_widget(0, -1)->get_property_value(four_char_code("text")).as_string(), STRING("Name"));
    EXPECT_EQ(table.get_cell_widget(0, -2)->get_property_value(four_char_code("text")).as_string(), STRING("Total"));
    EXPECT_EQ(table.get_cell_widget(0, 0), first);
    // Both a column without a widget in an existing row and a row that does not exist answer with
    // null.
    EXPECT_EQ(table.get_cell_widget(1, 0), nullptr);
    EXPECT_EQ(table.get_cell_widget(0, 1), nullptr);
    EXPECT_EQ(table.find_row_containing_widget(first), 0);

    // Each kind of row gets its own id, so that the searches below show which row was found.
    table.set_row_property(-2, ID, TYPED_VALUE(uint32_t(77)));
    table.set_row_property(-1, ID, TYPED_VALUE(uint32_t(66)));
    table.set_row_property(0, ID, TYPED_VALUE(uint32_t(55)));
    EXPECT_EQ(table.find_row_by_id(77), -2);
    // A match on the heading row answers -1, the same as no match.
    EXPECT_EQ(table.find_row_by_id(66), -1);
    EXPECT_EQ(table.find_row_by_id(55), 0);
    EXPECT_EQ(table.find_row_by_id(44), -1);
    // This property counts data rows alone: one here, although the table holds three rows with
    // heading and footer.
    EXPECT_EQ(table.get_property_value(four_char_code("rowc")).as_long(), 1);
}

TEST(TABLE_MODEL, row_count_makes_only_the_last_row_and_never_shortens)
{
    TABLE table;
    table.set_property(four_char_code("layo"), TYPED_VALUE("-1"));
    table.set_property(four_char_code("hdgs"), TYPED_VALUE(list_of({ TYPED_VALUE("Name") })));
    // A count of zero data rows leaves just the heading row.
    table.set_property(four_char_code("rowc"), TYPED_VALUE(int32_t(0)));
    EXPECT_EQ(table.get_row_count(), 1);
    table.set_property(four_char_code("rowc"), TYPED_VALUE(int32_t(5)));
    ASSERT_EQ(table.get_row_count(), 6);
    // Growing to five rows makes the last one only. Rows 0 to 3 count towards the length but have
    // no row object until something needs them.
    for (int32_t row = 0; row < 4; ++row)
        EXPECT_EQ(table.find_row(row), nullptr) << row;
    ASSERT_NE(table.find_row(4), nullptr);
    // The index is given in absolute terms when the row is made: data row 4 lies behind one
    // heading row, hence 5.
    EXPECT_EQ(table.find_row(4)->index, 5);
    // A smaller count is ignored, so rows leave the table through remove_row() or clear() and not
    // through this property.
    table.set_property(four_char_code("rowc"), TYPED_VALUE(int32_t(2)));
    EXPECT_EQ(table.get_row_count(), 6);
}

TEST(TABLE_MODEL, a_second_widget_in_a_cell_deletes_the_first)
{
    destroyed_cells = 0;
    TABLE table;
    table.set_property(four_char_code("layo"), TYPED_VALUE("-1,-1"));
    // Both widgets name column 1 of row 0, so the second takes the place of the first.
    place_cell(table, 1, 0, 1, nullptr, new COUNTED_CELL);
    WIDGET* second = place_cell(table, 1, 0, 2, nullptr, new COUNTED_CELL);
    // Exactly one deletion at this point shows that the old widget goes at once and that the new
    // one is kept.
    EXPECT_EQ(destroyed_cells, 1);
    EXPECT_EQ(table.get_cell_widget(1, 0), second);
    EXPECT_TRUE(table.find_row(0)->is_filled());
}

TEST(TABLE_MODEL, a_widget_outside_the_layout_is_not_adopted)
{
    TABLE table;
    // A table without a layout has no columns, so even column 0 lies outside it.
    EXPECT_EQ(table.create_cell_widget(0, 0, &LABEL::class_info(), PROPERTY_VALUE_LIST()), nullptr);
    table.set_property(four_char_code("layo"), TYPED_VALUE("-1"));
    EXPECT_EQ(table.create_cell_widget(1, 0, &LABEL::class_info(), PROPERTY_VALUE_LIST()), nullptr);
    // The refused widgets must not leave a row behind.
    EXPECT_EQ(table.get_row_count(), 0);
    WIDGET* made = table.create_cell_widget_sorted(0, 3, &LABEL::class_info(), PROPERTY_VALUE_LIST(), 12);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(table.get_cell_widget(0, 3), made);
    // Placing a cell in row 3 lengthens the table to four rows.
    EXPECT_EQ(table.get_row_count(), 4);
}

TEST(TABLE_MODEL, column_defaults_reach_new_cell_widgets)
{
    TABLE table;
    // One list per column describes the layout here, so no width string is set in this test.
    PROPERTY_VALUE_LIST entry;
    entry.set(four_char_code("widt"), TYPED_VALUE(int32_t(-1)));
    entry.set(four_char_code("id  "), TYPED_VALUE(four_char_code("name")));
    // A property list inside the column's list: these are the properties each new cell of the
    // column starts with.
    entry.set(four_char_code("clpr"), TYPED_VALUE(PROPERTY_VALUE_LIST(four_char_code("text"), TYPED_VALUE("Unnamed"))));
    PROPERTY_VALUE_LIST second;
    second.set(four_char_code("widt"), TYPED_VALUE(int32_t(60)));
    second.set(four_char_code("srtd"), TYPED_VALUE(true));
    table.set_property(four_char_code("cdpr"), TYPED_VALUE(list_of({ TYPED_VALUE(entry), TYPED_VALUE(second) })));
    ASSERT_EQ(table.get_column_count(), 2);
    EXPECT_EQ(table.find_column_by_id(four_char_code("name"), false), 0);
    EXPECT_EQ(table.get_current_layout()->column_at(1)->width, 60);
    EXPECT_EQ(table.get_current_layout()->column_at(1)->sort_priority, COLUMN::SORT_DISABLED);
    // No text is passed, so "Unnamed" can only come from the column's defaults.
    WIDGET* made = table.create_cell_widget(0, 0, &LABEL::class_info(), PROPERTY_VALUE_LIST());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->get_property_value(four_char_code("text")).as_string(), STRING("Unnamed"));
}

TEST(TABLE_MODEL, removing_the_selected_row_empties_the_whole_selection)
{
    TABLE table;
    table.set_property(four_char_code("layo"), TYPED_VALUE("-1"));
    for (int32_t row = 0; row < 4; ++row)
        place_cell(table, 0, row, row);
    // The table has no heading or footer, so absolute and relative rows are the same here. The two
    // calls select rows 1 and 3 together.
    table.toggle_row_selection(table.to_absolute(1), true, false, true);
    table.toggle_row_selection(table.to_absolute(3), true, false, true);
    ASSERT_EQ(table.count_selected_rows(), 2);
    // Row 0 is not selected. Its removal moves the selected rows from 1 and 3 to 0 and 2 without
    // dropping either.
    table.remove_row(0);
    EXPECT_EQ(table.count_selected_rows(), 2);
    EXPECT_EQ(table.get_first_selected_row(), 2); // the newest: row 3, now 2
    // Row 0 is now the former row 1, which is selected. Removing it also drops the other selected
    // row, so the count goes from 2 to 0 and not to 1.
    table.remove_row(0);
    EXPECT_EQ(table.count_selected_rows(), 0);
    EXPECT_EQ(table.get_first_selected_row(), -1);
    EXPECT_EQ(table.get_row_count(), 2);
    // Outside the list nothing changes and the argument comes back.
    EXPECT_EQ(table.remove_row(9), 9);
    EXPECT_EQ(table.get_row_count(), 2);
}

TEST(TABLE_PROPERTIES, block_count_table_properties_and_refused_codes)
{
    TABLE table;
    // A block count below one is raised to one.
    table.set_property(four_char_code("blct"), TYPED_VALUE(int32_t(0)));
    EXPECT_EQ(table.get_block_count(), 1);
    PROPERTY_VALUE_LIST applied;
    // This id names the property list itself. It must not become the id of the table, which is
    // checked below.
    applied.add(ID, TYPED_VALUE(four_char_code("tapr")));
    applied.add(four_char_code("blct"), TYPED_VALUE(int32_t(3)));
    applied.add(four_char_code("mode"), TYPED_VALUE("select_rows,manual_sort,"));
    table.set_property(four_char_code("tapr"), TYPED_VALUE(applied));
    EXPECT_EQ(table.get_block_count(), 3);
    EXPECT_EQ(table.get_id(), WIDGET::NO_ID);
    EXPECT_TRUE(table.has_table_flags(TABLE_FLAGS::SELECT_ROWS | TABLE_FLAGS::MANUAL_SORT));
    // These two codes are refused: set_property() answers false.
    EXPECT_FALSE(table.set_property(four_char_code("both"), TYPED_VALUE(true)));
    EXPECT_FALSE(table.set_property(four_char_code("toph"), TYPED_VALUE(true)));
}

TEST(TABLE_SORTING, heading_clicks_reverse_add_remove_and_respect_disabled_columns)
{
    // The priorities are those expected after the step, one per column, with 0 for the primary
    // column. The direction belongs to the layout as a whole, not to single columns.
    struct STEP {
        int32_t column;
        uint32_t modifiers;
        std::vector<int32_t> priorities;
        int32_t sorted_count;
        bool ascending;
    };
    const int32_t N = COLUMN::NOT_SORTED;
    const int32_t D = COLUMN::SORT_DISABLED;
    // Each step starts from the state the one before it left, so the order matters. For example,
    // Shift on column 0 removes priority 0 from { 0, 2, 1 }, and the remaining columns move up to
    // give { N, 1, 0 }.
    const STEP steps[] = {
        { 0, 0, { 0, N, N, D }, 1, true },
        { 0, 0, { 0, N, N, D }, 1, false }, // again: reversed
        { 2, 1, { 0, N, 1, D }, 2, false }, // Shift adds
        { 1, 1, { 0, 2, 1, D }, 3, false },
        { 0, 1, { N, 1, 0, D }, 2, false }, // Shift on a sorted column removes it
        { 3, 1, { N, 1, 0, D }, 2, false }, // a disabled column is left alone
        { 1, 0, { N, 0, N, D }, 1, false }, // exclusive: its own direction
        { 3, 0, { N, N, N, D }, 0, true },  // clicking a disabled heading clears the sort
    };
    TABLE table;
    table.set_property(four_char_code("layo"), TYPED_VALUE("10,10,10,10"));
    // Column 1 starts out descending when it becomes the only sort column, which the step that
    // clicks it alone relies on.
    table.set_column_property(1, four_char_code("srta"), TYPED_VALUE(false));
    table.set_column_property(3, four_char_code("srtd"), TYPED_VALUE(true));
    int32_t step_number = 0;
    for (const STEP& step : steps) {
        // Clicks alone are enough here: the test reads the layout, and there are no rows to sort.
        click_heading(table, step.column, step.modifiers);
        const LAYOUT& layout = *table.get_current_layout();
        std::vector<int32_t> priorities;
        for (int32_t i = 0; i < layout.column_count(); ++i)
            priorities.push_back(layout.column_at(i)->sort_priority);
        EXPECT_EQ(priorities, step.priorities) << "step " << step_number;
        EXPECT_EQ(layout.sorted_count, step.sorted_count) << "step " << step_number;
        // With no sorted column the direction has no meaning, so the value in the last step is not
        // compared.
        if (step.sorted_count > 0) {
            EXPECT_EQ(layout.ascending, step.ascending) << "step " << step_number;
        }
        ++step_number;
    }
}

TEST(TABLE_SORTING, manual_sort_keeps_the_rows_and_records_only_with_store_sort_state)
{
    // "recorded" says whether the click reaches the layout's sort state, "rows_sorted" whether the
    // table then moves its rows.
    struct CASE {
        const char* mode;
        bool recorded;
        bool rows_sorted;
    };
    const CASE cases[] = {
        { "", true, true },
        { "manual_sort,", false, false },
        { "manual_sort,store_sort_state,", true, false },
    };
    for (const CASE& c : cases) {
        TABLE table;
        table.set_property(four_char_code("layo"), TYPED_VALUE("10"));
        table.set_property(four_char_code("mode"), TYPED_VALUE(c.mode));
        // The values fall from 3 to 1 as the rows go down, so an ascending sort turns 0, 1, 2 into
        // 2, 1, 0 and cannot be mistaken for rows left alone.
        for (int32_t row = 0; row < 3; ++row)
            place_cell(table, 0, row, 3 - row);
        click_heading(table, 0);
        sort_now(table);
        // Comparing two bools also checks the negative cases: a click that should not be recorded
        // must leave the count at something other than one.
        EXPECT_EQ(table.get_current_layout()->sorted_count == 1, c.recorded) << c.mode;
        EXPECT_EQ(order_of(table) == std::vector<int32_t>({ 2, 1, 0 }), c.rows_sorted) << c.mode;
    }
}

// An owner that fills its rows again (a record list after a save or a new
// filter) puts them in its own order: the table sorts them as its heading
// says, so that the heading's arrow and the rows never disagree.
TEST(TABLE_SORTING, rows_put_in_again_are_sorted_as_the_headings_say)
{
    for (const char* mode : { "", "manual_sort," }) {
        SCOPED_TRACE(mode);
        TABLE table;
        table.set_property(four_char_code("layo"), TYPED_VALUE("10"));
        table.set_property(four_char_code("mode"), TYPED_VALUE(mode));
        table.send_init();
        // The rows arrive in ascending order, the opposite of what the headings will ask for, so a
        // sort that is left out shows up.
        const auto fill = [&table] {
            for (int32_t row = 0; row < 3; ++row)
                place_cell(table, 0, row, row);
        };
        fill();
        // Twice on the heading: descending.
        click_heading(table, 0);
        click_heading(table, 0);
        sort_now(table);
        // With manual_sort the clicks are not recorded, so the direction stays ascending and the
        // rows keep the owner's order.
        const bool sorts = std::string(mode).empty();
        ASSERT_EQ(table.get_current_layout()->ascending, !sorts);
        // The rows go, but the columns and their sort state stay, so the refilled rows have a
        // heading to follow.
        table.clear(/*keep_layouts=*/true);
        fill();
        // No heading is clicked after the refill: putting rows in has to be enough to make a new
        // sort due.
        sort_now(table);
        EXPECT_EQ(table.get_current_layout()->ascending, !sorts);
        EXPECT_EQ(order_of(table), sorts ? std::vector<int32_t>({ 2, 1, 0 }) : std::vector<int32_t>({ 0, 1, 2 }));
    }
}

TEST(TABLE_SORTING, rows_order_by_value_then_text_then_id_and_keep_their_index)
{
    OWNER owner;
    TABLE* table = new TABLE;
    owner.add_child(table, false, -1);
    // The second column stays empty; the sort uses column 0 alone.
    table->set_property(four_char_code("layo"), TYPED_VALUE("10,10"));
    struct ROW_DATA {
        int32_t value;
        const char* text;
        uint32_t id;
    };
    // Rows 0..5 as created; the expected ascending order is below.
    const ROW_DATA data[] = {
        { 5, "b", 3 },
        { 5, "a", 9 },
        { 1, "z", 4 },
        { 5, "b", NO_ID },
        { 5, "b", 2 },
        { 9, "a", 1 },
    };
    for (int32_t row = 0; row < 6; ++row) {
        place_cell(*table, 0, row, data[row].value, data[row].text);
        table->set_row_property(row, ID, TYPED_VALUE(data[row].id));
    }
    // A row made through "row_count" that the owner fills on request.
    table->set_property(four_char_code("rowc"), TYPED_VALUE(int32_t(8)));
    // Answers for row 6 alone, whatever range is asked for, and leaves an existing cell in place.
    // Row 7 stays empty on purpose.
    owner.fill = [table](int32_t, int32_t) {
        if (!table->get_cell_widget(0, 6))
            place_cell(*table, 0, 6, 0, "m");
    };
    click_heading(*table, 0);
    sort_now(*table);
    // Sorting needs the keys of the whole table, so the table asks once for the full range,
    // including rows that already have cells.
    ASSERT_EQ(owner.requests.size(), 1u);
    EXPECT_EQ(owner.requests[0], std::make_pair(0, 7));
    // Row 7 was never filled: it has no cells and sorts after every other.
    EXPECT_EQ(order_of(*table), std::vector<int32_t>({ 6, 2, 1, 3, 4, 0, 5, 7 }));
    click_heading(*table, 0);
    sort_now(*table);
    // The exact reverse of the ascending order, except that the row without cells stays last in
    // both directions.
    EXPECT_EQ(order_of(*table), std::vector<int32_t>({ 5, 0, 4, 3, 1, 2, 6, 7 }));
}

TEST(TABLE_SORTING, the_row_order_is_strict_weak_and_total)
{
    // Rows of every shape: short, without widget, equal values and texts,
    // NULL and real ids, equal ids.
    TABLE table;
    table.set_property(four_char_code("layo"), TYPED_VALUE("10,10"));
    std::vector<int32_t> rows; // absolute indices: the table has no heading
    int32_t next = 0;
    // Two values, two texts, three ids and three states of the second cell give 36 rows.
    for (int32_t value : { 1, 2 })
        for (const char* text : { "a", "b" })
            for (uint32_t id : { NO_ID, uint32_t(1), uint32_t(2) })
                for (int32_t second : { -1, 0, 3 }) {
                    // The last loop runs fastest, so the row number follows from the nesting: 9
                    // rows per text and 3 per id. Row 9 is therefore value 1, text "b" and no id.
                    const int32_t row = next++;
                    place_cell(table, 0, row, value, text);
                    // With -1 the row gets no second cell at all, which differs from a second cell
                    // whose value is 0.
                    if (second >= 0)
                        place_cell(table, 1, row, second);
                    table.set_row_property(row, ID, TYPED_VALUE(id));
                    rows.push_back(row);
                }
    const int32_t bare = table.get_row_count(); // no cells at all
    // make_row() takes an absolute index and adds a row without placing a cell.
    ASSERT_TRUE(table.make_row(bare));
    rows.push_back(bare);
    // A first cell without a widget: only the second column is placed.
    place_cell(table, 1, int32_t(rows.size()), 0);
    rows.push_back(int32_t(rows.size()));

    LAYOUT& layout = *table.get_current_layout();
    // Column 0 becomes the primary sort column and column 1 is added behind it, so the second
    // cells take part in the comparison.
    for (const auto& [first, exclusive] : { std::pair(0, true), std::pair(1, false) })
        layout.click_column(first, exclusive);
    // Rows 3 and 9: value 1, texts "a" and "b", ids 1 and NULL, no second
    // cell; the texts decide, read from the widgets.
    table.make_sort_keys_known();
    // The sorter is made after the keys are known, because it compares stored keys.
    ROW_SORTER by_text(table, true);
    EXPECT_LT(by_text.compare_rows(rows[3], rows[9]), 0);
    EXPECT_GT(by_text.compare_rows(rows[9], rows[3]), 0);
    // Both directions are checked, since rows without cells do not simply change sides when the
    // order is reversed.
    for (bool ascending : { true, false }) {
        ROW_SORTER sorter(table, ascending);
        const size_t n = rows.size();
        for (size_t a = 0; a < n; ++a) {
            // A row must compare equal to itself; a sort algorithm may do so and relies on the
            // answer.
            ASSERT_EQ(sorter.compare_rows(rows[a], rows[a]), 0) << a;
            for (size_t b = 0; b < n; ++b) {
                if (a == b)
                    continue;
                const int ab = sorter.compare_rows(rows[a], rows[b]);
                // Two different rows must never tie, so the sorted order does not depend on the
                // order the rows had before.
                ASSERT_NE(ab, 0) << a << " " << b;
                // Swapping the arguments has to flip the sign, otherwise the result would depend
                // on which row is passed first.
                ASSERT_EQ(ab, -sorter.compare_rows(rows[b], rows[a])) << a << " " << b;
                for (size_t c = 0; c < n; ++c) {
                    // Transitivity: if a comes before b and b before c, then a comes before c.
                    // Trying every triple also covers chains that pass through the rows without
                    // cells, where such an order breaks most easily.
                    if (ab < 0 && sorter.compare_rows(rows[b], rows[c]) < 0) {
                        ASSERT_LT(sorter.compare_rows(rows[a], rows[c]), 0) << a << " " << b << " " << c;
                    }
                }
            }
        }
    }
}

TEST(TABLE_SORTING, the_sort_state_round_trips_and_skips_missing_columns)
{
    TABLE table;
    table.set_property(four_char_code("layo"), TYPED_VALUE("10,10,10"));
    // Two clicks make column 2 the descending primary column, and the Shift click adds column 0
    // behind it.
    click_heading(table, 2);
    click_heading(table, 2);
    click_heading(table, 0, 1);
    TYPED_VALUE state;
    ASSERT_TRUE(table.get_sort_state(state));
    const PROPERTY_VALUE_LIST& saved = state.as_property_list();
    // The state holds the number of sorted columns, then the column indices under the keys 0, 1
    // and so on in order of priority, and one direction for all of them.
    EXPECT_EQ(saved.get(four_char_code("itms")).as_long(), 2);
    EXPECT_EQ(saved.get(0).as_long(), 2);
    EXPECT_EQ(saved.get(1).as_long(), 0);
    EXPECT_FALSE(saved.get(four_char_code("srta")).as_bool());

    TABLE other;
    other.set_property(four_char_code("layo"), TYPED_VALUE("10,10,10"));
    other.set_property(four_char_code("srts"), state);
    const LAYOUT& layout = *other.get_current_layout();
    EXPECT_EQ(layout.column_at(2)->sort_priority, 0);
    EXPECT_EQ(layout.column_at(0)->sort_priority, 1);
    EXPECT_EQ(layout.column_at(1)->sort_priority, COLUMN::NOT_SORTED);
    EXPECT_FALSE(layout.ascending);
    // Restoring a state moves no rows by itself; it marks the table so that the next sort does.
    EXPECT_TRUE(other.has_table_flags(TABLE_FLAGS::NEEDS_SORTING));

    // The primary column is gone: nothing is sorted, and the count says so.
    TABLE narrower;
    // Column 0 exists here and was saved as the secondary column, yet it is not promoted when
    // primary column 2 is missing.
    narrower.set_property(four_char_code("layo"), TYPED_VALUE("10"));
    narrower.set_property(four_char_code("srts"), state);
    EXPECT_EQ(narrower.get_current_layout()->column_at(0)->sort_priority, COLUMN::NOT_SORTED);
    EXPECT_EQ(narrower.get_current_layout()->sorted_count, 0);
    // With nothing sorted there is no state to save, and the call answers false, as it does for a
    // table without a layout.
    EXPECT_FALSE(narrower.get_sort_state(state));

    TABLE without_layout;
    EXPECT_FALSE(without_layout.get_sort_state(state));
}

TEST(TABLE_SORTING, a_default_sort_column_applies_at_the_first_sort)
{
    TABLE table;
    table.set_property(four_char_code("layo"), TYPED_VALUE("10,10"));
    table.set_column_property(1, ID, TYPED_VALUE(four_char_code("age ")));
    // The default column is named by its id and not by its index, so the id is given to the column
    // first.
    table.set_property(four_char_code("tsdc"), TYPED_VALUE(four_char_code("age ")));
    for (int32_t row = 0; row < 3; ++row) {
        place_cell(table, 0, row, row);
        // Column 1 holds 10, 9 and 8, so sorting by it reverses the rows, while sorting by column
        // 0 would leave them as they are.
        place_cell(table, 1, row, 10 - row);
    }
    // No heading was clicked, so the default column is the one source of a sort order.
    sort_now(table);
    EXPECT_EQ(table.get_current_layout()->column_at(1)->sort_priority, 0);
    EXPECT_EQ(order_of(table), std::vector<int32_t>({ 2, 1, 0 }));
}

namespace {

// Tables laid out with rows of 20 pixels unless a case says otherwise.
class TABLE_LAYOUT : public testing::Test {
protected:
    // The skin is shared with other tests. The initialiser list saves its height before the body
    // changes it, and the destructor puts it back.
    TABLE_LAYOUT() : earlier_height(get_skin().default_control_height)
    {
        get_skin().default_control_height = 20;
    }
    ~TABLE_LAYOUT() override { get_skin().default_control_height = earlier_height; }

    // A table of the owner at the rectangle with `rows` filled rows.
    TABLE* make_table(OWNER& owner, RECTANGLE area, const char* widths, int32_t filled_rows, bool initialise)
    {
        TABLE* table = new TABLE;
        owner.add_child(table, false, -1);
        table->set_rectangle(area);
        table->set_property(four_char_code("layo"), TYPED_VALUE(widths));
        // Tests that look at the scroll bar pass true, because the table makes its bar when it
        // handles 'init'.
        if (initialise) {
            EVENT init(four_char_code("init"), EVENT::NO_BUBBLE);
            table->handle_event(init);
        }
        // Fills column 0 alone, with the row number as sort value; other columns are left to the
        // test.
        for (int32_t row = 0; row < filled_rows; ++row)
            place_cell(*table, 0, row, row);
        return table;
    }
    static std::vector<int16_t> widths_of(const TABLE& table)
    {
        std::vector<int16_t> widths;
        const LAYOUT& layout = *table.get_current_layout();
        // A column without a visible position is hidden and is reported as -1, whatever width it
        // was last given.
        for (int32_t i = 0; i < layout.column_count(); ++i)
            widths.push_back(layout.column_at(i)->visible_position >= 0 ? layout.column_at(i)->allocated_width
                                                                        : int16_t(-1));
        return widths;
    }

    uint16_t earlier_height;
};

} // namespace

TEST_F(TABLE_LAYOUT, a_scroll_bar_class_given_after_start_makes_the_bar_at_once)
{
    // The table finds the class by its name, so it has to be registered before the name is set.
    SCROLL_BAR_VERTICAL::class_info().register_class();
    OWNER owner;
    TABLE* table = new TABLE;
    owner.add_child(table, false, -1);
    // An unknown class name leaves the table without a bar when it starts, so the bar found later
    // must come from the second name.
    table->set_property(four_char_code("scbc"), TYPED_VALUE("NO_SUCH_CLASS"));
    table->set_property(four_char_code("layo"), TYPED_VALUE("-1"));
    EVENT init(four_char_code("init"), EVENT::NO_BUBBLE);
    table->handle_event(init);
    EXPECT_EQ(table->get_scroll_bar(), nullptr);
    table->set_property(four_char_code("scbc"), TYPED_VALUE("SCROLL_BAR_VERTICAL"));
    ASSERT_NE(table->get_scroll_bar(), nullptr);
    EXPECT_EQ(table->get_scroll_bar()->get_id(), four_char_code("VBAR"));
}

namespace {

// A heading cell with fixed insets, in place of skin pictures.
class INSET_HEADING : public WIDGET {
public:
    static const PERSISTENT_CLASS_INFO& class_info()
    {
        return CLASS_INFO_TEMPLATE<INSET_HEADING>::instance(four_char_code("tihd"), four_char_code("widg"), "INSET_HEADING");
    }
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    // Gives fixed numbers for the margins beside the first and last column and for the insets of a
    // cell, so the test can compute positions without a skin. Other properties go to WIDGET.
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override
    {
        switch (code) {
        case four_char_code("fcin"): value = TYPED_VALUE(int32_t(6)); return true;
        case four_char_code("lcin"): value = TYPED_VALUE(int32_t(9)); return true;
        case four_char_code("left"): value = TYPED_VALUE(int32_t(4)); return true;
        case four_char_code("rght"): value = TYPED_VALUE(int32_t(5)); return true;
        }
        return WIDGET::get_property(code, value);
    }
};

} // namespace

TEST_F(TABLE_LAYOUT, the_heading_gives_the_margins_and_the_default_insets)
{
    INSET_HEADING::class_info().register_class();
    OWNER owner;
    TABLE* table = make_table(owner, RECTANGLE(0, 0, 200, 200), "-1,-1", 0, true);
    // Named before the headings are given, so that the heading cells are made from this class.
    table->set_property(four_char_code("hcls"), TYPED_VALUE("INSET_HEADING"));
    table->set_property(four_char_code("hdgs"), TYPED_VALUE(list_of({ TYPED_VALUE("Name"), TYPED_VALUE("Age") })));
    EXPECT_EQ(table->get_left_margin(), 6);
    EXPECT_EQ(table->get_right_margin(), 9); // taken, not added
    WIDGET* cell = place_cell(*table, 0, 0, 0);
    // Column 1 gets its own left inset of 7, which replaces the heading's 4.
    table->set_column_property(1, four_char_code("left"), TYPED_VALUE(int32_t(7)));
    WIDGET* own_inset = place_cell(*table, 1, 0, 0);
    table->layout_rows();
    // A data cell sits inside its column's insets, the heading's standing
    // for a column without its own.
    const COLUMN& first = *table->get_current_layout()->column_at(0);
    // The left margin of 6 plus the heading's inset of 4 puts the first cell at 10.
    EXPECT_EQ(cell->rectangle().left, 6 + 4);
    EXPECT_EQ(cell->rectangle().width, first.allocated_width - 4 - 5);
    // Counts the margin once, then the whole width of the first column, then the column's own
    // inset of 7.
    EXPECT_EQ(own_inset->rectangle().left, 6 + first.allocated_width + 7);
}

TEST(TABLE_PROPERTIES, the_selection_appearance_renames_the_highlight_of_every_table)
{
    TABLE first;
    TABLE second;
    APPEARANCE* highlight = first.get_row_hilight_image();
    ASSERT_NE(highlight, nullptr);
    // Kept as a value, since the name of the appearance itself is about to change.
    const STRING earlier = highlight->get_name();
    first.set_property(four_char_code("sapp"), TYPED_VALUE("table/row_custom"));
    // The same object serves both tables, which is why a property set on the first is seen through
    // the second.
    EXPECT_EQ(second.get_row_hilight_image(), highlight);
    EXPECT_TRUE(second.get_row_hilight_image()->get_name() == STRING("table/row_custom"));
    // Puts the name back, because the shared appearance outlives this test.
    first.set_property(four_char_code("sapp"), TYPED_VALUE(earlier));
    EXPECT_TRUE(highlight->get_name() == earlier);
}

TEST_F(TABLE_LAYOUT, proportional_columns_share_the_width_and_auto_hiding_takes_the_top_priority)
{
    struct CASE {
        const char* widths;
        int16_t table_width;
        bool auto_hide;
        std::vector<std::pair<int32_t, int32_t>> priorities; // column, auto-hide priority
        std::vector<int16_t> expected;                       // -1: hidden
    };
    // Equal shares of 100 give 33 each, and the pixel left over goes to the first column. With 101
    // and shares of 2, 1 and 1 a unit is 25, so the first gets 50 and the spare pixel. A fixed
    // width is taken off first: 30 leaves 70. Three fixed columns of 40 need 120 and simply stick
    // out of a table 100 wide.
    const CASE cases[] = {
        { "-1,-1,-1", 100, false, {}, { 34, 33, 33 } },
        { "-2,-1,-1", 101, false, {}, { 51, 25, 25 } },
        { "30,-1", 100, false, {}, { 30, 70 } },
        { "40,40,40", 100, false, {}, { 40, 40, 40 } },
        { "40,40,40", 100, true, {}, { 50, 50, -1 } },
        { "40,40,40", 100, true, { { 1, 5 }, { 2, 5 } }, { 100, -1, -1 } },
        { "40,40,40", 130, true, {}, { 44, 43, 43 } },
    };
    for (const CASE& c : cases) {
        OWNER owner;
        TABLE* table = make_table(owner, RECTANGLE(0, 0, c.table_width, 200), c.widths, 1, false);
        // Hiding the last of three 40 pixel columns leaves 80 of 100, and the spare 20 widens the
        // others to 50 each. Columns with the same raised priority go together, although hiding
        // one would have been enough. At 130 nothing is hidden, and the spare 10 is shared out as
        // 4, 3 and 3.
        if (c.auto_hide)
            table->set_property(four_char_code("mode"), TYPED_VALUE("auto_hide_columns,"));
        // Set after the layout string, which makes the columns these priorities belong to.
        for (const auto& [column, priority] : c.priorities)
            table->set_column_property(column, four_char_code("ahpr"), TYPED_VALUE(priority));
        table->layout_rows();
        EXPECT_EQ(widths_of(*table), c.expected) << c.widths << " in " << c.table_width;
    }
}

TEST_F(TABLE_LAYOUT, the_scroll_bar_follows_whether_the_rows_fit)
{
    struct CASE {
        const char* name;
        int32_t rows;
        bool force;
        bool visible;
        bool enabled;
        int32_t page;
        int32_t maximum;
    };
    // The table is 100 pixels high and shows five rows of 20. Four rows fit; twelve give a page of
    // 5 and a maximum of 12 - 5 = 7, the top row at which the last row is in view.
    const CASE cases[] = {
        { "fitting rows hide the bar", 4, false, false, true, 0, 0 },
        { "fitting rows with a forced bar disable it", 4, true, true, false, 0, 0 },
        { "too many rows show it", 12, false, true, true, 5, 7 },
    };
    for (const CASE& c : cases) {
        // Rows of one fixed height and rows measured from their cells must lead to the same bar.
        for (bool fixed : { true, false }) {
            OWNER owner;
            TABLE* table = make_table(owner, RECTANGLE(0, 0, 100, 100), "-1", c.rows, true);
            table->set_property(four_char_code("fixr"), TYPED_VALUE(fixed));
            table->set_property(four_char_code("fcsb"), TYPED_VALUE(c.force));
            table->layout_rows();
            WIDGET* bar = table->get_scroll_bar();
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->is_visible(), c.visible) << c.name << (fixed ? ", fixed rows" : ", measured rows");
            EXPECT_EQ(bar->is_enabled(), c.enabled) << c.name;
            // A page of 0 marks a case where page and maximum are not compared.
            if (c.page > 0) {
                EXPECT_EQ(bar->get_property_value(four_char_code("page")).as_long(), c.page) << c.name;
                EXPECT_EQ(bar->get_property_value(four_char_code("maxv")).as_long(), c.maximum) << c.name;
                EXPECT_EQ(table->get_rows_shown(), 5) << c.name;
            }
        }
    }
}

TEST_F(TABLE_LAYOUT, half_rows_are_shown_counted_or_cut_away)
{
    struct CASE {
        const char* name;
        bool allow_half;
        bool hide_half;
        int32_t rows_shown;
        int32_t page;
        int16_t height;
    };
    // A height of 90 holds four whole rows and 10 pixels of a fifth. Counting the fifth makes five
    // rows shown, but the page stays 4, so paging does not skip the row that was cut. Hiding it
    // shrinks the table to 4 * 20 = 80.
    const CASE cases[] = {
        { "whole rows only", false, false, 4, 4, 90 },
        { "allow_half_rows counts the last but pages one less", true, false, 5, 4, 90 },
        { "hide_half_rows shrinks the table", false, true, 4, 4, 80 },
    };
    for (const CASE& c : cases) {
        OWNER owner;
        TABLE* table = make_table(owner, RECTANGLE(0, 0, 100, 90), "-1", 10, true);
        table->set_property(four_char_code("ahrw"), TYPED_VALUE(c.allow_half));
        table->set_property(four_char_code("hhrw"), TYPED_VALUE(c.hide_half));
        table->layout_rows();
        EXPECT_EQ(table->get_rows_shown(), c.rows_shown) << c.name;
        EXPECT_EQ(table->get_scroll_bar()->get_property_value(four_char_code("page")).as_long(), c.page) << c.name;
        EXPECT_EQ(table->rectangle().height, c.height) << c.name;
    }
}

TEST_F(TABLE_LAYOUT, unfilled_rows_in_view_are_requested_once_per_placed_range)
{
    OWNER owner;
    TABLE* table = make_table(owner, RECTANGLE(0, 0, 100, 100), "-1", 0, true);
    // A thousand rows are announced but none is filled, so what the table asks for shows what it
    // needs.
    table->set_property(four_char_code("rowc"), TYPED_VALUE(int32_t(1000)));
    owner.fill = [table](int32_t from, int32_t to) {
        for (int32_t row = from; row <= to; ++row)
            place_cell(*table, 0, row, row);
    };
    table->layout_rows();
    ASSERT_EQ(owner.requests.size(), 1u);
    // The view holds five rows, and the table asks for these in one request.
    EXPECT_EQ(owner.requests[0], std::make_pair(0, 4));
    EXPECT_EQ(table->get_cell_widget(0, 4)->get_parent(), table);
    // The rows in view are filled now, so laying them out again asks for nothing.
    table->layout_rows();
    EXPECT_EQ(owner.requests.size(), 1u);

    table->set_property(four_char_code("topr"), TYPED_VALUE(int32_t(500)));
    table->layout_rows();
    ASSERT_EQ(owner.requests.size(), 2u);
    EXPECT_EQ(owner.requests[1], std::make_pair(500, 504));
    // The rows in view are the table's children, with the scroll bar.
    EXPECT_EQ(table->child_count(), 6);
    // Positions count from the top row: (502 - 500) * 20 = 40.
    EXPECT_EQ(table->get_cell_widget(0, 502)->rectangle().top, 40);
}

namespace {

// An owner of a selecting table that records its select events.
class SELECTION_OWNER : public OWNER {
public:
    bool handle_message(uint32_t id, EVENT& event) override
    {
        if (id == four_char_code("itsl")) {
            const PROPERTY_VALUE_LIST& row = event.get(four_char_code("slct")).as_property_list();
            // An event whose row carries no index is recorded as -1.
            selections.push_back(row.has(INDEX) ? row.get(INDEX).as_long() : -1);
            return true;
        }
        // Requests for rows still have to reach OWNER, which records and answers them.
        return OWNER::handle_message(id, event);
    }
    std::vector<int32_t> selections;
};

std::vector<int32_t> selected_indices(const TABLE& table)
{
    TYPED_LIST rows;
    table.get_selected_rows(rows);
    std::vector<int32_t> indices;
    for (int16_t i = 0; i < rows.get_count(); ++i)
        indices.push_back(rows.value_at(i).as_property_list().get(INDEX).as_long());
    // Sorted so that a test can compare which rows are selected without depending on the order in
    // which they were chosen.
    std::sort(indices.begin(), indices.end());
    return indices;
}

} // namespace

TEST_F(TABLE_LAYOUT, clicks_select_rows_by_the_mode)
{
    struct CLICK {
        int32_t row;
        uint32_t modifiers;
    };
    struct CASE {
        const char* name;
        const char* mode;
        std::vector<CLICK> clicks;
        std::vector<int32_t> selected;
    };
    // Modifier 1 is Shift and 2 is Ctrl. In the Shift case the clicks give 1, then 1 and 3, then
    // 1, 3 and 4; the second click on 3 takes it out again and leaves 1 and 4.
    const CASE cases[] = {
        { "a click selects one row", "select_rows,", { { 1, 0 }, { 3, 0 } }, { 3 } },
        { "clicking the selected row empties the selection", "select_rows,", { { 1, 0 }, { 1, 0 } }, {} },
        { "the last row may stay", "select_rows,dont_allow_empty_selection,", { { 1, 0 }, { 1, 0 } }, { 1 } },
        { "Shift toggles one and keeps the others", "select_rows,select_multiple,",
            { { 1, 0 }, { 3, 1 }, { 4, 1 }, { 3, 1 } }, { 1, 4 } },
        { "Ctrl adds", "select_rows,select_multiple,", { { 1, 0 }, { 2, 2 } }, { 1, 2 } },
        { "without select_multiple modifiers do nothing", "select_rows,", { { 1, 0 }, { 2, 1 } }, { 2 } },
        { "a row that cannot be selected", "select_rows,", { { 1, 0 }, { 5, 0 } }, { 1 } },
        { "no selection mode", "", { { 1, 0 } }, {} },
    };
    for (const CASE& c : cases) {
        OWNER owner;
        // Eight rows of 20 need 160 of the 200 pixels, so no row is out of view and the table does
        // not scroll between clicks.
        TABLE* table = make_table(owner, RECTANGLE(0, 0, 100, 200), "-1", 8, true);
        table->set_property(four_char_code("mode"), TYPED_VALUE(c.mode));
        table->set_row_property(5, four_char_code("!sel"), TYPED_VALUE(true));
        // The rows must have their places before a click position can be turned into a row.
        table->layout_rows();
        for (const CLICK& click : c.clicks) {
            EVENT event(four_char_code("clic"), 0);
            // Five pixels below the top edge of the row: row 3 is clicked at y 65.
            event.set(four_char_code("posn"), TYPED_VALUE(COORDINATE(20, int16_t(click.row * 20 + 5))));
            event.set(four_char_code("mods"), TYPED_VALUE(click.modifiers));
            table->handle_event(event);
        }
        EXPECT_EQ(selected_indices(*table), c.selected) << c.name;
    }
}

TEST_F(TABLE_LAYOUT, keys_select_over_rows_that_cannot_be_selected_or_scroll)
{
    struct CASE {
        const char* name;
        bool by_rows;
        int32_t start;
        int32_t code;
        int32_t selected; // -1: none
        int32_t top;      // relative top row afterwards
    };
    // Twenty rows, five in view; rows 6, 18 and 19 cannot be selected.
    const CASE cases[] = {
        { "down", true, 2, 15, 3, 0 },
        { "down over a row that cannot be selected", true, 5, 15, 7, 3 },
        { "up over it", true, 7, 14, 5, 1 },
        { "down past the last selectable row", true, 17, 15, 17, 13 },
        { "to the end", true, 2, 9, 17, 13 },
        { "to the start", true, 9, 8, 0, 0 },
        { "page down", true, 0, 11, 5, 1 },
        { "without select_rows Down scrolls", false, -1, 15, -1, 1 },
        { "and End scrolls to the bottom", false, -1, 9, -1, 15 },
    };
    for (const CASE& c : cases) {
        SELECTION_OWNER owner;
        TABLE* table = make_table(owner, RECTANGLE(0, 0, 100, 100), "-1", 20, true);
        if (c.by_rows)
            table->set_property(four_char_code("mode"), TYPED_VALUE("select_rows,"));
        for (int32_t row : { 6, 18, 19 })
            table->set_row_property(row, four_char_code("!sel"), TYPED_VALUE(true));
        table->layout_rows();
        // Sets the starting row without an event; otherwise it would appear among the recorded
        // selections, which must hold the effect of the key alone.
        if (c.start >= 0)
            table->toggle_row_selection(table->to_absolute(c.start), false, false, true);
        EVENT key(four_char_code("keyp"), 0);
        key.set(four_char_code("code"), TYPED_VALUE(c.code));
        // The key counts as handled even when the selection cannot move on.
        EXPECT_TRUE(table->handle_event(key)) << c.name;
        // The new top row is read after another layout, which settles the scroll position.
        table->layout_rows();
        EXPECT_EQ(table->get_first_selected_row(), c.selected) << c.name;
        EXPECT_EQ(table->to_relative(table->get_top_row()), c.top) << c.name;
        // Staying on the selected row changes nothing and tells nobody.
        if (c.by_rows) {
            EXPECT_EQ(owner.selections,
                c.selected == c.start ? std::vector<int32_t>() : std::vector<int32_t>({ c.selected }))
                << c.name;
        }
    }
}

TEST_F(TABLE_LAYOUT, select_all_sends_one_event_and_an_unfilled_row_is_requested)
{
    SELECTION_OWNER owner;
    TABLE* table = make_table(owner, RECTANGLE(0, 0, 100, 100), "-1", 6, true);
    table->set_property(four_char_code("mode"), TYPED_VALUE("select_rows,select_multiple,"));
    table->select_all_rows();
    // One event for the whole step, not one for each of the six rows.
    EXPECT_EQ(owner.selections.size(), 1u);
    EXPECT_EQ(table->count_selected_rows(), 6);

    // Lengthens the table, so that row 30 exists in the count but has no cells.
    table->set_property(four_char_code("rowc"), TYPED_VALUE(int32_t(40)));
    // Drops earlier requests, so that the first entry belongs to the selection of row 30.
    owner.requests.clear();
    table->select_row(30, false);
    ASSERT_FALSE(owner.requests.empty());
    // The row is asked for on its own first. Only this entry is compared, since requests for the
    // rows in view may follow.
    EXPECT_EQ(owner.requests[0], std::make_pair(30, 30));
}

TEST_F(TABLE_LAYOUT, printing_leaves_out_hidden_columns_and_unfilled_rows)
{
    OWNER owner;
    TABLE* table = make_table(owner, RECTANGLE(0, 0, 300, 200), "-1,-1,-1", 0, false);
    TYPED_LIST headings;
    for (const char* heading : { "Name", "Club", "Age" })
        headings.add_value(TYPED_VALUE(heading));
    table->set_property(four_char_code("hdgs"), TYPED_VALUE(headings));
    // The hidden column still gets cells below, so their absence from the print comes from the
    // column and not from missing data.
    table->set_column_property(1, four_char_code("hidn"), TYPED_VALUE(true));
    table->set_property(four_char_code("rowc"), TYPED_VALUE(int32_t(4)));
    // Rows 1 and 3 stay without cells: this owner has no fill function, so a request for them
    // brings nothing.
    for (int32_t row : { 0, 2 })
        for (int32_t column = 0; column < 3; ++column) {
            // The text encodes the place as row * 10 + column, so "22" is row 2, column 2.
            PROPERTY_VALUE_LIST text(TEXT, TYPED_VALUE(std::to_string(row * 10 + column).c_str()));
            table->create_cell_widget(column, row, &LABEL::class_info(), text);
        }
    // A table is not printable until the property below says so.
    EXPECT_FALSE(table->is_printable_now());
    table->set_property(four_char_code("prnt"), TYPED_VALUE(true));
    ASSERT_TRUE(table->is_printable_now());
    ASSERT_TRUE(table->print_table(1));
    const PRINT_MANAGER& printer = get_print_manager();
    ASSERT_EQ(printer.get_column_count(), 2);
    std::vector<std::u16string> printed;
    for (int32_t c = 0; c < 2; ++c)
        for (int32_t r = 0; r < printer.get_column(c)->cells.get_count(); ++r)
            if (const STRING* cell = printer.get_column(c)->cells.get(r))
                printed.push_back(std::u16string(cell->view()));
    // Column by column, each with its heading first. "Club" and the texts 1 and 21 are missing
    // with the hidden column, and rows 1 and 3 leave no entries.
    EXPECT_EQ(printed, std::vector<std::u16string>({ u"Name", u"0", u"20", u"Age", u"2", u"22" }));
    table->hide();
    EXPECT_FALSE(table->print_table(1));
}

TEST(TABLE_PRINTING, a_printable_table_counts_once_while_shown)
{
    SCOPED_SCREEN scope;
    TABLE table;
    table.set_property(four_char_code("prnt"), TYPED_VALUE(true));
    // Reads the count of printable tables back through the table itself.
    const auto count = [&table] {
        TYPED_VALUE value;
        table.get_global(four_char_code("pnis"), value);
        return value.as_long();
    };
    // Each of these three messages can tell a table that it is on show; receiving all of them must
    // still count it once.
    const uint32_t messages[] = { four_char_code("init"), four_char_code("shwn"), four_char_code("shwp") };
    for (uint32_t id : messages) {
        EVENT event(id, EVENT::NO_BUBBLE);
        table.handle_message(id, event);
    }
    EXPECT_EQ(count(), 1);
    EVENT hidden(four_char_code("hidn"), EVENT::NO_BUBBLE);
    table.handle_message(four_char_code("hidn"), hidden);
    // The repeated message must not take the table off the count a second time.
    table.handle_message(four_char_code("hidn"), hidden);
    EXPECT_EQ(count(), 0);
}

namespace {

// A handler cell that records the drag events it receives.
class DRAG_LOG_CELL : public WIDGET {
public:
    // Keeps a reference to the caller's log, so the log has to outlive the cell.
    explicit DRAG_LOG_CELL(std::vector<std::string>& log) : log(log) { }
    bool handle_message(uint32_t id, EVENT& event) override
    {
        // A message id packs four characters with the first in the highest byte; this unpacks them
        // into a readable name.
        const char name[5] = { char(id >> 24), char(id >> 16), char(id >> 8), char(id), 0 };
        // The drag messages used here begin with 'd'. Any other message beginning so would be
        // logged and answered as well.
        if (name[0] == 'd') {
            TYPED_VALUE row;
            get_property(four_char_code("row "), row);
            log.push_back(std::string(name) + " " + std::to_string(row.as_long()));
            return true;
        }
        return WIDGET::handle_message(id, event);
    }
    std::vector<std::string>& log;
};

} // namespace

TEST_F(TABLE_LAYOUT, drags_reach_the_handler_cell_of_the_row_under_the_pointer)
{
    // Declared before the owner, and so destroyed after it and the cells that write to it.
    std::vector<std::string> log;
    OWNER owner;
    TABLE* table = make_table(owner, RECTANGLE(0, 0, 200, 200), "-1,-1", 0, true);
    table->set_property(four_char_code("mode"), TYPED_VALUE("drag_rows,drop_on_rows,"));
    table->set_column_property(1, ID, TYPED_VALUE(four_char_code("hand")));
    for (int32_t row = 0; row < 5; ++row) {
        place_cell(*table, 0, row, row);
        DRAG_LOG_CELL* handler = new DRAG_LOG_CELL(log);
        handler->set_id(four_char_code("hdl0") + uint32_t(row));
        place_cell(*table, 1, row, 0, nullptr, handler);
    }
    // Names the handler column by its id, so the pointer may be over column 0 and the event still
    // goes to the cell in column 1.
    table->set_property(four_char_code("tdhc"), TYPED_VALUE(four_char_code("hand")));
    table->layout_rows();
    // The handle keeps the record for the whole test, while the events carry a plain pointer to
    // it.
    DRAG_HANDLE record(new DRAG_RECORD(table, 0, 1));
    const auto drag = [table, &record](uint32_t id, int32_t row) {
        EVENT event(id, 0);
        // The x of 20 lies in the first column, away from the handler cells; y falls inside the
        // given row.
        event.set(four_char_code("posn"), TYPED_VALUE(COORDINATE(20, int16_t(row * 20 + 5))));
        event.set(four_char_code("drgr"), TYPED_VALUE(static_cast<const void*>(record.get())));
        return table->handle_event(event);
    };
    drag(four_char_code("drgs"), 1);
    // The handler of the start row stands as both source and target.
    EXPECT_EQ(record->get_source(), table->get_cell_widget(1, 1));
    EXPECT_EQ(record->get_target(), table->get_cell_widget(1, 1));
    // Row 1's handler is already the target since the start, so entering its row again sends it
    // nothing, and the log below has no "dgen 1".
    drag(four_char_code("dgen"), 1);
    drag(four_char_code("dgen"), 3);
    EXPECT_EQ(record->get_target(), table->get_cell_widget(1, 3));
    drag(four_char_code("dgdp"), 3);
    EXPECT_EQ(log, std::vector<std::string>({ "drgs 1", "dgen 3", "dgdp 3" }));
    // The source stays the start row's handler while the target moves.
    EXPECT_EQ(record->get_source(), table->get_cell_widget(1, 1));
    // A row without a handler refuses to start a drag.
    table->set_row_property(4, four_char_code("rddh"), TYPED_VALUE(four_char_code("NULL")));
    EVENT refused(four_char_code("drgs"), 0);
    // A y of 85 lies in row 4, which covers 80 to 99.
    refused.set(four_char_code("posn"), TYPED_VALUE(COORDINATE(20, 85)));
    table->handle_event(refused);
    EXPECT_FALSE(refused.get(four_char_code("drok")).as_bool());
    // Tells a refusal that the table wrote into the event from a property that was never set.
    EXPECT_TRUE(refused.has(four_char_code("drok")));
}

TEST_F(TABLE_LAYOUT, navigation_moves_through_the_heading_and_the_rows)
{
    OWNER owner;
    TABLE* table = make_table(owner, RECTANGLE(0, 0, 200, 200), "-1,-1", 0, true);
    TYPED_LIST headings;
    headings.add_value(TYPED_VALUE("Name"));
    headings.add_value(TYPED_VALUE("Age"));
    table->set_property(four_char_code("hdgs"), TYPED_VALUE(headings));
    // Leaves column 1 as the one heading that navigation can stop at.
    table->set_column_property(0, four_char_code("srtd"), TYPED_VALUE(true));
    table->set_property(four_char_code("mode"), TYPED_VALUE("navigate_rows,select_rows,select_on_navigate,"));
    for (int32_t row = 0; row < 4; ++row) {
        place_cell(*table, 0, row, row);
        place_cell(*table, 1, row, row);
    }
    // Marks row 2 to be passed by when moving down.
    table->set_row_property(2, four_char_code("nvDI"), TYPED_VALUE(true));
    table->layout_rows();

    EXPECT_EQ(table->can_navigate_within(2), 1);
    // Direction 2 is down. From outside, the first step enters the heading row and the next one
    // reaches the first data row.
    table->navigate_within(2);
    EXPECT_TRUE(table->is_heading_navigation());
    // The sortable column only: the first is sort-disabled.
    EXPECT_EQ(table->get_navigated_column(), 1);
    EXPECT_TRUE(table->get_cell_widget(1, -1)->has_flags(TABLE::NAVIGATION_TARGET));
    table->navigate_within(2);
    EXPECT_FALSE(table->is_heading_navigation());
    EXPECT_FALSE(table->get_cell_widget(1, -1)->has_flags(TABLE::NAVIGATION_TARGET));
    EXPECT_EQ(table->to_relative(table->get_navigated_row()), 0);
    // The mark is seen on column 1 as well, so it covers the row and not just its first cell.
    EXPECT_TRUE(table->get_cell_widget(1, 0)->has_flags(TABLE::NAVIGATED_ROW_MARK));
    // With select_on_navigate, reaching a row also selects it.
    EXPECT_EQ(table->get_first_selected_row(), 0);
    table->navigate_within(2);
    table->navigate_within(2); // over row 2, which navigation passes by
    EXPECT_EQ(table->to_relative(table->get_navigated_row()), 3);
    EXPECT_FALSE(table->get_cell_widget(1, 0)->has_flags(TABLE::NAVIGATED_ROW_MARK));
    // Row 3 is the last, so nothing is left further down.
    EXPECT_EQ(table->can_navigate_within(2), 0);

    TYPED_VALUE state;
    ASSERT_TRUE(table->get_navigation_state(state));
    // Losing the navigation focus clears the navigated row; the state taken before it brings row 3
    // back.
    EVENT lost(four_char_code("nFoL"), EVENT::NO_BUBBLE);
    table->handle_event(lost);
    EXPECT_EQ(table->get_navigated_row(), -1);
    EXPECT_TRUE(table->set_navigation_state(state));
    EXPECT_EQ(table->to_relative(table->get_navigated_row()), 3);
    TYPED_LIST short_state;
    short_state.add_value(TYPED_VALUE(int32_t(1)));
    // A state with too few fields is refused; set_navigated() below shows a complete one with
    // five.
    EXPECT_FALSE(table->set_navigation_state(TYPED_VALUE(short_state)));

    // "f" and "h" jump to the ends while the table is the navigation target.
    table->set_flags(TABLE::NAVIGATION_TARGET, true);
    EVENT first(four_char_code("keyp"), 0);
    first.set(four_char_code("key "), TYPED_VALUE(int32_t('f')));
    EXPECT_TRUE(table->handle_event(first));
    EXPECT_EQ(table->to_relative(table->get_navigated_row()), 0);
    EXPECT_EQ(table->get_first_selected_row(), 0);
}

TEST_F(TABLE_LAYOUT, the_saved_state_round_trips)
{
    OWNER owner;
    TABLE* table = make_table(owner, RECTANGLE(0, 0, 200, 100), "-1,-1", 0, true);
    for (int32_t row = 0; row < 20; ++row) {
        place_cell(*table, 0, row, row);
        // Column 1 falls as column 0 rises, so sorting by it reverses the rows and differs visibly
        // from the order they were placed in.
        place_cell(*table, 1, row, 20 - row);
        table->set_row_property(row, ID, TYPED_VALUE(uint32_t(100 + row)));
    }
    table->set_property(four_char_code("mode"), TYPED_VALUE("select_rows,select_multiple,"));
    click_heading(*table, 1);
    // Lets the sort happen before a row is selected and the table scrolled. The row with id 107
    // then stands at place 20 - 1 - 7 = 12.
    table->layout_rows();
    table->select_rows_by_id(TYPED_VALUE(uint32_t(107)), true);
    table->set_property(four_char_code("topr"), TYPED_VALUE(int32_t(6)));
    table->layout_rows();
    const TYPED_VALUE state = table->get_property_value(four_char_code("stat"));

    OWNER other_owner;
    // The same rows in their original order, neither sorted nor selected, so what matches below
    // comes from the state.
    TABLE* other = make_table(other_owner, RECTANGLE(0, 0, 200, 100), "-1,-1", 0, true);
    for (int32_t row = 0; row < 20; ++row) {
        place_cell(*other, 0, row, row);
        place_cell(*other, 1, row, 20 - row);
        other->set_row_property(row, ID, TYPED_VALUE(uint32_t(100 + row)));
    }
    other->set_property(four_char_code("stat"), state);
    other->layout_rows();
    // The selection is compared by id, because the row stands at another place once the rows are
    // sorted.
    EXPECT_EQ(other->get_first_selected_row_id(), 107u);
    EXPECT_EQ(other->get_current_layout()->column_at(1)->sort_priority, 0);
    EXPECT_EQ(other->get_top_row(), table->get_top_row());
    EXPECT_EQ(order_of(*other), order_of(*table));
}

namespace {

// A directed search that stops at the first widget marked navigable.
class DIRECTED_FINDER : public WIDGET_ITERATOR {
public:
    explicit DIRECTED_FINDER(int32_t direction) : direction(direction) { }
    // Answering true ends the search with this widget as its result; false lets the table go on to
    // the next one.
    bool visit(WIDGET* widget) override
    {
        if (!widget->has_flags(WIDGET::NAVIGABLE))
            return false;
        set_result(widget);
        return true;
    }
    // The table asks for the direction to decide which rows and columns to try.
    int32_t get_direction() const override { return direction; }
    int32_t direction;
};

void set_navigated(TABLE& table, int32_t row, int32_t cell_row, int32_t cell_column)
{
    // The fields are the navigated row, the row and column of the navigated cell, and two more
    // that stay fixed here. A -1 in the first three means none.
    table.set_navigation_state(TYPED_VALUE(list_of({ TYPED_VALUE(row), TYPED_VALUE(cell_row),
        TYPED_VALUE(cell_column), TYPED_VALUE(int32_t(0)), TYPED_VALUE(int32_t(-1)) })));
}

// A parent that answers and records the 'open' events reaching it.
class EVENT_LOG_OWNER : public OWNER {
public:
    bool handle_message(uint32_t id, EVENT& event) override
    {
        if (id != four_char_code("open"))
            return OWNER::handle_message(id, event);
        // Records the event before it is answered, so a test can see that it arrived exactly once.
        ids.push_back(id);
        return true;
    }
    std::vector<uint32_t> ids;
};

} // namespace

TEST_F(TABLE_LAYOUT, cell_navigation_walks_to_the_nearest_navigable_cell)
{
    OWNER owner;
    TABLE* table = make_table(owner, RECTANGLE(0, 0, 300, 200), "-1,-1,-1", 0, true);
    table->set_property(four_char_code("mode"), TYPED_VALUE("navigate_cells,"));
    // Navigable: (0,0) (0,2) (1,1) (2,0) (3,2).
    const bool navigable[4][3] = { { true, false, true }, { false, true, false }, { true, false, false },
        { false, false, true } };
    for (int32_t row = 0; row < 4; ++row)
        for (int32_t column = 0; column < 3; ++column)
            place_cell(*table, column, row, row)->set_flags(WIDGET::NAVIGABLE, navigable[row][column]);
    table->layout_rows();
    struct CASE {
        int32_t row;
        int32_t column;
        int32_t direction;
        int32_t found_row;
        int32_t found_column;
    };
    // Directions are 1 up, 2 down, 3 left, 4 right and 0 none. Up and down leave the row and take
    // the navigable cell nearest in column: from column 2 of row 1 going up, column 2 wins over
    // column 0. Left and right stay within the row.
    const CASE cases[] = {
        { 0, 0, 4, 0, 2 }, // right over a cell that is not navigable
        { 0, 2, 4, -1, -1 }, // nothing further right
        { 0, 0, 2, 1, 1 },
        { 1, 1, 2, 2, 0 }, // the nearest column of the next row
        { 2, 0, 2, 3, 2 },
        { 2, 0, 1, 1, 1 },
        { 1, 2, 1, 0, 2 }, // the nearest column, not the first
        { 3, 2, 3, -1, -1 },
        { -1, -1, 2, 0, 0 }, // no navigated cell: from the top
        { -1, -1, 1, 3, 2 }, // ... or from the bottom
        { 1, 1, 0, 2, 0 }, // no direction: forward is down
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column << " towards " << c.direction);
        // Sets the starting cell anew, so that no case depends on where the last search ended.
        set_navigated(*table, -1, c.row, c.column);
        DIRECTED_FINDER finder(c.direction);
        // Up and left search backward; down, right and no direction search forward.
        const bool found = c.direction == 1 || c.direction == 3 ? table->find_visible_widget_backward(finder)
                                                                : table->find_visible_widget_forward(finder);
        EXPECT_EQ(found, c.found_row >= 0);
        // After a failed search the navigated cell is cleared, so -1 is expected for both row and
        // column.
        EXPECT_EQ(table->get_navigated_cell_row(), c.found_row);
        EXPECT_EQ(table->get_navigated_cell_column(), c.found_column);
        if (found) {
            EXPECT_EQ(finder.get_result(), table->get_cell_widget(c.found_column, c.found_row));
        }
    }
}

TEST_F(TABLE_LAYOUT, row_navigation_marks_the_found_row_and_brings_it_into_view)
{
    OWNER owner;
    // Sixty pixels show three rows, which leaves row 7 well out of view at first.
    TABLE* table = make_table(owner, RECTANGLE(0, 0, 200, 60), "-1,-1", 0, true);
    table->set_property(four_char_code("mode"), TYPED_VALUE("navigate_rows,"));
    for (int32_t row = 0; row < 10; ++row) {
        place_cell(*table, 0, row, row)->set_flags(WIDGET::NAVIGABLE, false);
        // Row 7 is the one row with a navigable cell, and that cell is in column 1.
        place_cell(*table, 1, row, row)->set_flags(WIDGET::NAVIGABLE, row == 7);
    }
    table->layout_rows();
    // If row 7 were already in view, the scroll check below would prove nothing.
    ASSERT_LT(table->get_last_visible_row(), 7);
    set_navigated(*table, 1, -1, -1);
    DIRECTED_FINDER down(2);
    EXPECT_TRUE(table->find_visible_widget_forward(down));
    // The search passes rows 2 to 6, which have nothing to stop at.
    EXPECT_EQ(table->get_navigated_row(), 7);
    // Read from column 0 although the widget was found in column 1: the whole row is marked.
    EXPECT_TRUE(table->get_cell_widget(0, 7)->has_flags(TABLE::NAVIGATED_ROW_MARK));
    // The search settles which row to show; the rows are placed anew here.
    table->layout_rows();
    EXPECT_LE(table->get_top_row(), 7);
    EXPECT_GE(table->get_last_visible_row(), 7);
    DIRECTED_FINDER further(2);
    EXPECT_FALSE(table->find_visible_widget_forward(further));
    // Rows 8 and 9 offer nothing, and the failed search clears the navigated row.
    EXPECT_EQ(table->get_navigated_row(), -1);
}

TEST_F(TABLE_LAYOUT, navigability_asks_the_navigated_row_and_passes_the_column_settings)
{
    OWNER owner;
    TABLE* table = make_table(owner, RECTANGLE(0, 0, 200, 200), "-1,-1", 0, true);
    table->set_property(four_char_code("mode"), TYPED_VALUE("navigate_rows,"));
    table->set_column_property(1, ID, TYPED_VALUE(four_char_code("name")));
    for (int32_t row = 0; row < 3; ++row) {
        place_cell(*table, 0, row, row)->set_flags(WIDGET::NAVIGABLE, false);
        // Row 1 is the one row that can answer yes, and only through column 1.
        place_cell(*table, 1, row, row)->set_flags(WIDGET::NAVIGABLE, row == 1);
    }
    PROPERTY_VALUE_LIST settings;
    // The settings are tied to a column by its id, so the column was given that id above.
    settings.set(ID, TYPED_VALUE(four_char_code("name")));
    settings.set(four_char_code("nvSO"), TYPED_VALUE(int32_t(3)));
    settings.set(four_char_code("nvBT"), TYPED_VALUE(four_char_code("butA")));
    table->set_property(four_char_code("nvSO"), TYPED_VALUE(list_of({ TYPED_VALUE(settings) })));
    table->set_property(four_char_code("nvSO"), TYPED_VALUE(int32_t(5))); // not a list: ignored
    table->layout_rows();
    // Makes the cells visible and enabled, so that the NAVIGABLE flag decides the answers below.
    for (int32_t row = 0; row < 3; ++row)
        for (int32_t column = 0; column < 2; ++column)
            table->get_cell_widget(column, row)->set_flags(WIDGET::VISIBLE | WIDGET::ENABLED, true);

    struct CASE {
        int32_t navigated_row;
        bool navigable;
    };
    for (const CASE c : { CASE { -1, false }, CASE { 0, false }, CASE { 1, true }, CASE { 2, false } }) {
        set_navigated(*table, c.navigated_row, -1, -1);
        // Being navigable depends on the current row: the table answers false without one, even
        // though row 1 could be navigated.
        EXPECT_EQ(table->is_navigable(), c.navigable) << c.navigated_row;
    }
    WIDGET* asked = table->get_cell_widget(1, 1);
    // The column's settings have reached the cell itself, and the later value that is not a list
    // has not replaced them.
    EXPECT_EQ(asked->get_property_value(four_char_code("nvSO")).as_long(), 3);
    EXPECT_EQ(asked->get_property_value(four_char_code("nvBT")).as_unsigned_long(), four_char_code("butA"));
    // A hidden column is never asked.
    table->set_column_property(1, four_char_code("hidn"), TYPED_VALUE(true));
    // The same row was navigable a moment ago, so the changed answer comes from hiding its column.
    set_navigated(*table, 1, -1, -1);
    EXPECT_FALSE(table->is_navigable());
}

TEST_F(TABLE_LAYOUT, row_actions_are_offered_for_the_navigated_row_and_sent_on)
{
    struct CASE {
        const char* name;
        bool as_list;
        size_t offered;
    };
    for (const CASE c : { CASE { "one action", false, 1 }, CASE { "a list, one disabled", true, 1 } }) {
        SCOPED_TRACE(c.name);
        EVENT_LOG_OWNER owner;
        TABLE* table = make_table(owner, RECTANGLE(0, 0, 200, 200), "-1", 3, true);
        // Describes an event to send on: its id, its target and the id under which the action is
        // known.
        PROPERTY_VALUE_LIST open;
        open.set(four_char_code("evid"), TYPED_VALUE(four_char_code("open")));
        open.set(four_char_code("evtg"), TYPED_VALUE(EVENT::TARGET_PARENT));
        open.set(ID, TYPED_VALUE(four_char_code("opn1")));
        // A copy that differs in its id and in being disabled, so it must be left out of the
        // offer.
        PROPERTY_VALUE_LIST disabled(open);
        disabled.set(ID, TYPED_VALUE(four_char_code("off1")));
        disabled.set(four_char_code("nvDI"), TYPED_VALUE(true));
        // The property takes either one action or a list of them, and both forms are tried here.
        table->set_property(four_char_code("nvRW"),
            c.as_list ? TYPED_VALUE(list_of({ TYPED_VALUE(disabled), TYPED_VALUE(open) })) : TYPED_VALUE(open));
        TYPED_LIST actions;
        table->add_navigation_actions(actions);
        EXPECT_EQ(actions.get_count(), 0) << "no navigated row";

        set_navigated(*table, 1, -1, -1);
        table->add_navigation_actions(actions);
        ASSERT_EQ(size_t(actions.get_count()), c.offered);
        const PROPERTY_VALUE_LIST& action = actions.value_at(0).as_property_list();
        // The action carries the table as its object, which ties it to the table that offered it.
        EXPECT_EQ(action.get(four_char_code("objt")).as_pointer(), static_cast<void*>(table));
        // A single action is offered under a fixed code, whatever id it has; in a list each action
        // goes by its own id, which tells them apart.
        const uint32_t expected_action = c.as_list ? four_char_code("opn1") : four_char_code("rnac");
        EXPECT_EQ(action.get(four_char_code("acte")).as_unsigned_long(), expected_action);

        // Passing the offered action back makes the table send the 'open' event to its parent.
        EXPECT_TRUE(table->do_navigation_action(action));
        EXPECT_EQ(owner.ids, std::vector<uint32_t>({ four_char_code("open") }));
        PROPERTY_VALUE_LIST unknown;
        unknown.set(four_char_code("acte"), TYPED_VALUE(four_char_code("zzzz")));
        // An action code the table does not know is refused.
        EXPECT_FALSE(table->do_navigation_action(unknown));
    }
}

TEST_F(TABLE_LAYOUT, gaining_navigation_scrolls_to_the_navigated_row_only_when_asked)
{
    for (const bool scroll : { false, true }) {
        OWNER owner;
        TABLE* table = make_table(owner, RECTANGLE(0, 0, 200, 60), "-1", 10, true);
        table->set_property(four_char_code("sc2s"), TYPED_VALUE(scroll));
        table->layout_rows();
        // Row 8 lies below the three rows in view. Setting the state alone does not scroll, as the
        // first round shows.
        set_navigated(*table, 8, -1, -1);
        EVENT gained(four_char_code("nFoG"), EVENT::NO_BUBBLE);
        table->handle_event(gained);
        table->layout_rows();
        // One comparison covers both rounds: row 8 comes into view with the property set and stays
        // out of it otherwise.
        EXPECT_EQ(table->get_last_visible_row() >= 8, scroll);
    }
}

namespace {

std::string ascii_of(const STRING& text)
{
    // Narrows each UTF-16 unit to a char, which is enough for the digits and ASCII letters used
    // here.
    const std::u16string_view units = text.view();
    return std::string(units.begin(), units.end());
}

// A lazily filled table of `count` rows: each row a label in column 0 with
// the row's number as text, sorting by a value with ties and a unique text,
// and an id of 1000 + the row. With `by_keys` the owner answers requests
// for sort keys without widgets.
struct LAZY_TABLE {
    // Repeats after seven rows, so rows 0, 7 and 14 share the value 0 and the text has to settle
    // their order.
    static int32_t value_of(int32_t row) { return row % 7; }
    // Since 37 and 200 share no factor, rows 0 to 199 all get different texts: row 1 gives
    // "t1037", row 6 gives "t1022". Rows 200 apart share a text but not a value, so the pair of
    // value and text stays unique in the tables sorted here. Four digits throughout make text
    // order equal number order.
    static std::string text_of(int32_t row) { return "t" + std::to_string(1000 + row * 37 % 200); }

    // The fill functions set here capture this object, so it must not be copied or moved after it
    // is made.
    LAZY_TABLE(int32_t count, bool by_keys, int16_t height = 100)
    {
        table = new TABLE;
        owner.add_child(table, false, -1);
        table->set_rectangle(RECTANGLE(0, 0, 100, height));
        table->set_property(four_char_code("layo"), TYPED_VALUE("-1"));
        EVENT init(four_char_code("init"), EVENT::NO_BUBBLE);
        table->handle_event(init);
        table->set_property(four_char_code("rowc"), TYPED_VALUE(count));
        // A place holds the row made at its 'indx' once the rows are sorted.
        owner.fill = [this](int32_t from, int32_t to) {
            for (int32_t place = from; place <= to; ++place) {
                // Once sorted, the place asked for and the row shown there differ; text, key and
                // id all have to follow the row and not the place.
                const int32_t row = made_at(place);
                PROPERTY_VALUE_LIST properties(TEXT, TYPED_VALUE(std::to_string(row).c_str()));
                properties.set(SORT_ORDER, TYPED_VALUE(value_of(row)));
                properties.set(SORT_TEXT, TYPED_VALUE(text_of(row).c_str()));
                table->create_cell_widget(0, place, &LABEL::class_info(), properties);
                table->set_row_property(place, ID, TYPED_VALUE(uint32_t(1000 + row)));
            }
        };
        // Without keys the function stays unset, and OWNER then answers a request for keys by
        // making widgets.
        if (by_keys)
            owner.fill_keys = [this](int32_t from, int32_t to) {
                for (int32_t place = from; place <= to; ++place) {
                    const int32_t row = made_at(place);
                    // Gives the same value and text that fill puts on its widgets, so both ways
                    // must lead to the same order.
                    table->set_cell_sort_key(0, place, value_of(row), STRING(text_of(row).c_str()));
                    table->set_row_property(place, ID, TYPED_VALUE(uint32_t(1000 + row)));
                }
            };
    }
    int32_t made_at(int32_t place) const
    {
        TYPED_VALUE index;
        // A row that has not been made yet has no index, and its place is the right answer then.
        return table->get_row_property(place, INDEX, index) ? index.as_long() : place;
    }
    // The creation indices in the order the owner's keys give.
    static std::vector<int32_t> expected_order(int32_t count, bool ascending)
    {
        std::vector<int32_t> order(static_cast<size_t>(count));
        for (int32_t row = 0; row < count; ++row)
            order[size_t(row)] = row;
        // Compares value first and text second. Descending swaps the two sides, which gives the
        // exact reverse because no two keys are equal.
        std::sort(order.begin(), order.end(), [ascending](int32_t a, int32_t b) {
            const auto key = [](int32_t row) { return std::make_pair(value_of(row), text_of(row)); };
            return ascending ? key(a) < key(b) : key(b) < key(a);
        });
        return order;
    }
    std::string text_at(int32_t row) const
    {
        const WIDGET* cell = table->get_cell_widget(0, row);
        // A dash stands for a row without a widget and cannot be confused with a row number.
        return cell ? ascii_of(cell->get_property_value(TEXT).as_string()) : std::string("-");
    }

    OWNER owner;
    TABLE* table = nullptr;
};

} // namespace

TEST_F(TABLE_LAYOUT, only_the_rows_in_view_hold_widgets_and_theirs_serve_the_rows_that_come_next)
{
    LAZY_TABLE lazy(1000, false);
    TABLE& table = *lazy.table;
    table.layout_rows();
    ASSERT_EQ(table.get_rows_shown(), 5);
    EXPECT_EQ(table.count_rows_with_widgets(), 5);
    // The pointers are kept to compare the widgets themselves, not their texts.
    std::vector<WIDGET*> first_page;
    for (int32_t row = 0; row < 5; ++row)
        first_page.push_back(table.get_cell_widget(0, row));

    table.set_property(four_char_code("topr"), TYPED_VALUE(int32_t(500)));
    table.layout_rows();
    EXPECT_EQ(table.count_rows_with_widgets(), 5);
    EXPECT_EQ(table.get_cell_widget(0, 0), nullptr);
    std::vector<WIDGET*> second_page;
    for (int32_t row = 500; row < 505; ++row) {
        second_page.push_back(table.get_cell_widget(0, row));
        // A widget taken over from another row must show the new row's number, not the old one.
        EXPECT_EQ(lazy.text_at(row), std::to_string(row));
    }
    // Which widget goes to which row is left open, so both pages are sorted and compared as sets.
    std::sort(first_page.begin(), first_page.end());
    std::sort(second_page.begin(), second_page.end());
    EXPECT_EQ(first_page, second_page) << "the widgets of the rows that left serve the rows that came";

    // Back at the top the rows are asked for again and show their own texts.
    lazy.owner.requests.clear();
    table.set_property(four_char_code("topr"), TYPED_VALUE(int32_t(0)));
    table.layout_rows();
    // Rows 0 to 4 were filled once, but their widgets were handed on, so the table has to ask for
    // them again.
    ASSERT_EQ(lazy.owner.requests.size(), 1u);
    EXPECT_EQ(lazy.owner.requests[0], std::make_pair(0, 4));
    for (int32_t row = 0; row < 5; ++row)
        EXPECT_EQ(lazy.text_at(row), std::to_string(row));
    EXPECT_EQ(table.count_rows_with_widgets(), 5);
}

TEST_F(TABLE_LAYOUT, rows_given_by_keys_and_rows_given_by_widgets_sort_alike)
{
    // Keeps the row numbers within the range where the texts are all different.
    constexpr int32_t COUNT = 200;
    for (const bool by_keys : { true, false }) {
        SCOPED_TRACE(by_keys ? "keys" : "widgets");
        LAZY_TABLE lazy(COUNT, by_keys);
        TABLE& table = *lazy.table;
        table.layout_rows();
        click_heading(table, 0);
        table.layout_rows();
        // The rows in view, then every row for its keys, then (when the
        // owner gave only keys) the widgets of the rows now in view.
        ASSERT_EQ(lazy.owner.keys_only_requests.size(), by_keys ? 3u : 2u);
        EXPECT_TRUE(lazy.owner.keys_only_requests[1]) << "the sort asks for keys";
        // The request for keys covers the whole table, not just the view.
        EXPECT_EQ(lazy.owner.requests[1], std::make_pair(0, COUNT - 1));
        EXPECT_EQ(order_of(table), LAZY_TABLE::expected_order(COUNT, true));
        // Only the rows in view have widgets, and they show their rows.
        EXPECT_EQ(table.count_rows_with_widgets(), 5);
        for (int32_t row = 0; row < 5; ++row) {
            TYPED_VALUE index;
            ASSERT_TRUE(table.get_row_property(row, INDEX, index));
            // The text is the row's creation number, so it must match the index of the row now
            // standing at this place.
            EXPECT_EQ(lazy.text_at(row), std::to_string(index.as_long()));
        }
        // Every row is known now: the next sort asks only for the widgets
        // of the rows that come into view.
        const size_t before = lazy.owner.keys_only_requests.size();
        click_heading(table, 0);
        table.layout_rows();
        // Counts the requests for keys alone; requests for widgets may still have been added.
        EXPECT_EQ(std::count(lazy.owner.keys_only_requests.begin() + std::ptrdiff_t(before),
                      lazy.owner.keys_only_requests.end(), true),
            0);
        EXPECT_EQ(order_of(table), LAZY_TABLE::expected_order(COUNT, false));
        // Forgotten keys are asked for again.
        const size_t forgotten = lazy.owner.keys_only_requests.size();
        // Makes the table drop the keys it knows, so the next sort has to ask once more.
        table.set_property(four_char_code("soin"), TYPED_VALUE(true));
        // The third click on the same heading returns to ascending.
        click_heading(table, 0);
        table.layout_rows();
        EXPECT_EQ(order_of(table), LAZY_TABLE::expected_order(COUNT, true));
        EXPECT_EQ(std::count(lazy.owner.keys_only_requests.begin() + std::ptrdiff_t(forgotten),
                      lazy.owner.keys_only_requests.end(), true),
            1);
    }
}

TEST_F(TABLE_LAYOUT, the_selection_follows_its_row_through_sorting_and_scrolling)
{
    LAZY_TABLE lazy(300, true);
    TABLE& table = *lazy.table;
    table.set_property(four_char_code("mode"), TYPED_VALUE("select_rows,"));
    table.layout_rows();
    click_heading(table, 0);
    table.layout_rows();
    // Id 1150 belongs to the row created as number 150.
    table.select_rows_by_id(TYPED_VALUE(uint32_t(1150)), true);
    table.layout_rows();
    const int32_t selected = table.get_first_selected_row();
    ASSERT_GE(selected, 0);
    // get_top_row() and get_last_visible_row() give absolute rows, so the selected row is
    // converted before it is compared.
    EXPECT_GE(table.to_absolute(selected), table.get_top_row());
    EXPECT_LE(table.to_absolute(selected), table.get_last_visible_row());
    // Reverses the order, so the selected row moves to another place while its id and index must
    // stay the same.
    click_heading(table, 0);
    table.layout_rows();
    EXPECT_EQ(table.get_first_selected_row_id(), 1150u);
    TYPED_VALUE index;
    ASSERT_TRUE(table.get_row_property(table.get_first_selected_row(), INDEX, index));
    EXPECT_EQ(index.as_long(), 150);
    // Row 150 has the value 3 and stands in the middle of the descending order, so going to the
    // top takes it out of view. The selection must outlast its widgets.
    table.set_property(four_char_code("topr"), TYPED_VALUE(int32_t(0)));
    table.layout_rows();
    EXPECT_EQ(table.get_first_selected_row_id(), 1150u);
    EXPECT_EQ(table.count_selected_rows(), 1);
}

// The owner fills rows as they come into view; printing asks it for every
// row it has not filled, and again for rows whose widgets went with the
// view, so that the whole table is printed.
TEST_F(TABLE_LAYOUT, printing_asks_for_rows_never_filled_and_again_for_rows_whose_widgets_went)
{
    LAZY_TABLE lazy(20, false);
    TABLE& table = *lazy.table;
    table.set_property(four_char_code("prnt"), TYPED_VALUE(true));
    table.layout_rows();
    // Moves the view from rows 0 to 4 on to 10 to 14, so the first five lose their widgets.
    table.set_property(four_char_code("topr"), TYPED_VALUE(int32_t(10)));
    table.layout_rows();
    // Makes sure that row 0 really has no widget left, or the second request would not be tested.
    ASSERT_EQ(table.get_cell_widget(0, 0), nullptr);
    ASSERT_TRUE(table.print_table(1));
    const PRINT_MANAGER& printer = get_print_manager();
    std::vector<std::string> printed;
    for (int32_t r = 0; r < printer.get_column(0)->cells.get_count(); ++r)
        if (const STRING* cell = printer.get_column(0)->cells.get(r))
            printed.push_back(ascii_of(*cell));
    // The untitled column, then every row: 0 to 4 and 10 to 14 had been in
    // view, the others never were.
    EXPECT_EQ(printed,
        std::vector<std::string>({ "", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14",
            "15", "16", "17", "18", "19" }));
    // The widgets made for printing do not stay: the table ends with those of the rows in view.
    EXPECT_EQ(table.count_rows_with_widgets(), 5);
}
