// Column headings and the sortable cells of the record table.
#include "tqos/properties/event.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/date.h"
#include "ui/controls/column_heading.h"
#include "ui/controls/sortable_cell.h"
#include "ui/controls/table.h"
#include "ui/skin/appearance.h"
#include "ui/skin/skin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the heading cells of a table and the cells that sort by number, date and amount. The
// heading tests either lay out a table and read each heading's position back, or set properties on
// a lone heading and look at its icon, press state and events. The cell tests set a value and
// compare the shown text with the sort key, which can differ. SORT_COUNTER stands in for the table
// as parent where only the arrival of 'sort' events matters.
constexpr PROPERTY_CODE SORT_ORDER = four_char_code("srto");
constexpr PROPERTY_CODE TEXT = four_char_code("text");

// Narrows each UTF-16 unit to one char, which suits the ASCII names compared here.
std::string name_of(APPEARANCE* appearance)
{
    const STRING& name = appearance->get_name();
    return std::string(name.view().begin(), name.view().end());
}

// A parent that counts the 'sort' events reaching it.
class SORT_COUNTER : public CONTAINER {
public:
    bool handle_message(uint32_t id, EVENT& event) override
    {
        if (id == four_char_code("sort")) {
            ++sorts;
            // Answering true marks the event as handled; other messages keep the container's
            // behaviour.
            return true;
        }
        return CONTAINER::handle_message(id, event);
    }
    int sorts = 0;
};

} // namespace

TEST(COLUMN_HEADING, positions_follow_the_visible_columns)
{
    struct CASE {
        const char* widths;
        std::vector<int32_t> positions;
    };
    // Position 0 is the first of several columns, 1 a middle one, 2 the last and 3 a column that
    // stands alone. Two columns therefore give 0 and 2, with no middle.
    const CASE cases[] = { { "-1", { 3 } }, { "-1,-1,-1", { 0, 1, 2 } }, { "-1,-1", { 0, 2 } } };
    for (const CASE& c : cases) {
        CONTAINER owner;
        TABLE* table = new TABLE;
        owner.add_child(table, false, -1);
        table->set_rectangle(RECTANGLE(0, 0, 300, 100));
        table->set_property(four_char_code("layo"), TYPED_VALUE(c.widths));
        TYPED_LIST headings;
        for (size_t i = 0; i < c.positions.size(); ++i)
            headings.add_value(TYPED_VALUE("Heading"));
        table->set_property(four_char_code("hdgs"), TYPED_VALUE(headings));
        table->layout_rows();
        std::vector<int32_t> positions;
        for (size_t i = 0; i < c.positions.size(); ++i) {
            // Row -1 addresses the heading row.
            auto* heading = dynamic_cast<COLUMN_HEADING*>(table->get_cell_widget(int32_t(i), -1));
            ASSERT_NE(heading, nullptr);
            positions.push_back(heading->get_position());
            EXPECT_EQ(heading->get_property_value(four_char_code("col ")).as_long(), int32_t(i));
        }
        EXPECT_EQ(positions, c.positions) << c.widths;
        EXPECT_EQ(name_of(dynamic_cast<COLUMN_HEADING*>(table->get_cell_widget(0, -1))->get_appearance()),
            c.positions.size() == 1 ? "table/heading/green/plain/both" : "table/heading/green/plain/first");
    }
}

TEST(COLUMN_HEADING, sort_icons_and_positions_outside_the_range)
{
    struct CASE {
        int32_t priority;
        bool ascending;
        bool drawn;
        const char* icon;
    };
    // Priority 0 takes the primary icon; 1 and 2 both take the secondary one, in the direction
    // given by ascending.
    const CASE cases[] = {
        { 0, true, true, "icons/sort_ascending" },
        { 1, true, true, "icons/sort_ascending_secondary" },
        { 0, false, true, "icons/sort_descending" },
        { 2, false, true, "icons/sort_descending_secondary" },
        { COLUMN_HEADING::NOT_SORTED, true, false, nullptr },
        { COLUMN_HEADING::SORT_DISABLED, true, false, nullptr },
    };
    for (const CASE& c : cases) {
        COLUMN_HEADING heading;
        heading.set_property(SORT_ORDER, TYPED_VALUE(c.priority));
        heading.set_property(four_char_code("srta"), TYPED_VALUE(c.ascending));
        EXPECT_EQ(heading.get_property_value(four_char_code("icen")).as_bool(), c.drawn) << c.priority;
        if (c.icon) {
            EXPECT_EQ(name_of(heading.get_icon_image()), c.icon);
        }
    }
    COLUMN_HEADING heading;
    // Position 2 is accepted; 7 and -1 lie outside the range and leave it as it was.
    heading.set_property(four_char_code("type"), TYPED_VALUE(int32_t(2)));
    heading.set_property(four_char_code("type"), TYPED_VALUE(int32_t(7)));
    heading.set_property(four_char_code("type"), TYPED_VALUE(int32_t(-1)));
    EXPECT_EQ(heading.get_position(), 2);
}

TEST(COLUMN_HEADING, a_sort_disabled_heading_takes_no_press_and_sends_nothing)
{
    for (bool disabled : { false, true }) {
        SORT_COUNTER parent;
        COLUMN_HEADING* heading = new COLUMN_HEADING;
        parent.add_child(heading, false, -1);
        // Priority 0 makes the heading the primary sort column, which can be pressed.
        heading->set_property(SORT_ORDER, TYPED_VALUE(disabled ? COLUMN_HEADING::SORT_DISABLED : 0));
        EVENT down(four_char_code("msdn"), 0);
        heading->handle_event(down);
        EXPECT_EQ(heading->has_flags(WIDGET::PRESSED), !disabled);
        EVENT click(four_char_code("clic"), 0);
        heading->handle_event(click);
        EXPECT_EQ(parent.sorts, disabled ? 0 : 1);
        EXPECT_EQ(heading->get_property_value(four_char_code("curs")).as_long(), disabled ? 0 : 1);
    }
}

TEST(COLUMN_HEADING, the_text_also_describes_the_navigation)
{
    COLUMN_HEADING heading;
    heading.set_property(TEXT, TYPED_VALUE("Age"));
    EXPECT_EQ(heading.get_label_text(), STRING("Age"));
    // The description is built from the label text, so setting the text is enough to change it.
    const STRING description = heading.get_property_value(four_char_code("nvDS")).as_string();
    EXPECT_EQ(std::u16string(description.view()), u"Sort - Age");
}

TEST(SORTABLE_CELLS, keys_and_texts)
{
    NUMBER_CELL number;
    // The text is set before the value and must survive it: the cell shows "forty-two" but sorts
    // as 42.
    number.set_property(TEXT, TYPED_VALUE("forty-two"));
    number.set_property(four_char_code("valu"), TYPED_VALUE(int32_t(42)));
    EXPECT_EQ(number.get_property_value(SORT_ORDER).as_long(), 42);
    EXPECT_EQ(number.get_label_text(), STRING("forty-two"));

    DATE_CELL date;
    // A value that is not a date shows a dash and sorts by the reserved key.
    date.set_property(four_char_code("valu"), TYPED_VALUE("unknown"));
    EXPECT_EQ(date.get_label_text(), STRING("-"));
    EXPECT_EQ(date.get_property_value(SORT_ORDER).as_long(), DATE_CELL::NO_DATE_KEY);
    // A default date still counts as a date: its text is empty, and its key is the packed date.
    date.set_property(four_char_code("valu"), TYPED_VALUE(TQ_DATE()));
    EXPECT_TRUE(date.get_label_text().is_empty());
    EXPECT_EQ(date.get_property_value(SORT_ORDER).as_unsigned_long(), TQ_DATE().to_packed());
    const int32_t key = date.get_property_value(SORT_ORDER).as_long();
    // This property changes the text alone; the sort key stays the one that 'valu' gave.
    date.set_property(four_char_code("date"), TYPED_VALUE(TQ_DATE(40, 2006, 0)));
    EXPECT_FALSE(date.get_label_text().is_empty());
    EXPECT_EQ(date.get_property_value(SORT_ORDER).as_long(), key);
}

TEST(SORTABLE_CELLS, negative_cash_shows_brackets_in_red_and_a_positive_amount_drops_the_red)
{
    CASH_CELL cell;
    // Taken before a value is set, to check at the end that the red is gone.
    const COLOUR normal = cell.get_label().get_font().get_colour();
    cell.set_property(four_char_code("valu"), TYPED_VALUE(int32_t(-1500)));
    EXPECT_EQ(cell.get_property_value(SORT_ORDER).as_long(), -1500);
    const STRING text = cell.get_label_text();
    // At least one character has to stand between the two brackets, and the index of the last
    // character relies on a text that is not empty.
    ASSERT_GT(text.get_length(), 2);
    EXPECT_EQ(text.char_at(0), u'(');
    EXPECT_EQ(text.char_at(text.get_length() - 1), u')');
    // The brackets take the place of the minus sign.
    EXPECT_EQ(text.view().find(u'-'), std::u16string_view::npos);
    EXPECT_EQ(cell.get_label().get_font().get_colour().get_word(), COLOUR::from_named_colour(SYMBOL("red1")).get_word());
    cell.set_property(four_char_code("cusv"), TYPED_VALUE(true));
    EXPECT_EQ(cell.get_label_text().char_at(0), u'(');
    cell.set_property(four_char_code("valu"), TYPED_VALUE(int32_t(1500)));
    EXPECT_NE(cell.get_label_text().char_at(0), u'(');
    EXPECT_EQ(cell.get_label().get_font().get_colour().get_word(), normal.get_word());
}
