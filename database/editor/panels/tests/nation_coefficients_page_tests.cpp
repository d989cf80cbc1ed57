// The nation coefficients and nation preferences pages on the sample
// database, laid out by the skin: the coefficient box only for the
// continent of unique id 3, seasons named back from 2004/2005, a typed
// coefficient stored with the whole list as one step and its total shown
// at once, refused texts; the preference tree's page kept from nation to
// nation and handed every nation.
#include "database/code/records/world/continent.h"
#include "database/code/records/clubs/nation.h"
#include "database/editor/panels/nations/nation_coefficients_panel.h"
#include "database/editor/panels/nations/nation_preferences_panel.h"
#include "database/editor/panels/shared/list_table.h"
#include "database/editor/panels/shared/relationships_panel.h"
#include "database/editor/panels/tests/sample_page_test_support.h"
#include "ui/controls/table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The cast gives null for a record that is no nation, and the tests use the result unchecked, so
// the short name passed in has to be one the sample database holds.
NATION* nation_named(const DATABASE& database, const char* short_name)
{
    return dynamic_cast<NATION*>(find_record_by_text(database, RECORD_TYPE_NATION, "short", short_name));
}

// The helpers look at the page from two sides: rows() and cell() read the texts on display,
// stored() reads the nation's own list. A test needs both, since a refused text must leave the
// record alone and also put the old figure back in the cell.
class COEFFICIENTS_PAGE : public SAMPLE_PAGE_TEST<NATION_COEFFICIENTS_PANEL> {
protected:
    // The texts of the table's two columns, row by row ("" for no cell).
    std::vector<std::pair<std::string, std::string>> rows()
    {
        std::vector<std::pair<std::string, std::string>> out;
        TABLE* table = page->get_table();
        // Row 0 is the total, row 1 a blank line and the seasons start at row 2, so five seasons
        // make seven rows. A nation without seasons has the total row alone.
        for (int32_t row = 0; row < count_data_rows(*table); ++row)
            out.emplace_back(cell(row, 0), cell(row, 1));
        return out;
    }
    std::string cell(int32_t row, int32_t column)
    {
        // The table wants the column first, while this helper takes the row first; swapping them
        // here lets the tests write cell(4, 1) for row 4, column 1.
        WIDGET* widget = page->get_table()->get_cell_widget(column, row);
        // A cell without a widget and a widget with an empty text both give "", so the two cannot
        // be told apart in rows().
        return widget ? plain_text(widget->get_property_value(four_char_code("text")).as_string()) : "";
    }
    // The season is the place in the nation's list, counted from 0, and not the table row: season
    // 2 is shown in row 4.
    void type_coefficient(int32_t season, const char* text)
    {
        EVENT edited(NATION_COEFFICIENTS_PANEL::COEFFICIENT_CHANGED, 0);
        edited.set(four_char_code("indx"), TYPED_VALUE(int8_t(season)));
        edited.set(four_char_code("text"), TYPED_VALUE(text));
        // The event goes straight to the page, so the cell's widget never receives the text. A
        // test that wants to see the page put an old text back must write the typed text into the
        // widget itself.
        page->handle_message(edited.get_id(), edited);
    }
    std::vector<float> stored(const NATION& nation)
    {
        std::vector<float> out;
        for (int32_t i = 0; i < nation.uefa_coefficients.get_count(); ++i)
            out.push_back(nation.uefa_coefficients.get(uint8_t(i)));
        return out;
    }
};

} // namespace

TEST_F(COEFFICIENTS_PAGE, only_a_nation_of_the_continent_of_unique_id_3_shows_its_seasons)
{
    NATION* brevania = nation_named(world.database, "Brevania");
    // The continent's id decides whether the box is shown, so the sample data is checked first;
    // otherwise a changed sample would look like a failure of the page.
    ASSERT_EQ(brevania->get_continent()->get_unique_id(), 3);
    show(brevania);
    EXPECT_FALSE(flag_of("uebo", "hidn"));
    // The total is the plain sum of the list: 8.50 + 12.00 + 9.75 + 14.25 + 11.50 = 56.00. The
    // last entry of the list is the latest season.
    const std::vector<std::pair<std::string, std::string>> expected = {
        { "Total Coefficient", "56.00" },
        { "", "" },
        { "Coefficient 2000/2001", "8.50" },
        { "Coefficient 2001/2002", "12.00" },
        { "Coefficient 2002/2003", "9.75" },
        { "Coefficient 2003/2004", "14.25" },
        { "Coefficient 2004/2005", "11.50" },
    };
    EXPECT_EQ(rows(), expected);
    EXPECT_TRUE(page->get_table()->get_cell_widget(1, 0)->get_property_value(four_char_code("disa")).as_bool())
        << "the total is never typed";

    NATION* costamar = nation_named(world.database, "Costamar");
    ASSERT_NE(costamar->get_continent()->get_unique_id(), 3);
    // The same page goes from a nation with the box to one without, so the box has to be hidden
    // again on showing and not merely start out hidden.
    show(costamar);
    EXPECT_TRUE(flag_of("uebo", "hidn"));
}

TEST_F(COEFFICIENTS_PAGE, a_typed_coefficient_updates_the_total_and_one_undo_gives_back_all_five)
{
    NATION* nation = nation_named(world.database, "Brevania");
    show(nation);
    const std::vector<float> before = stored(*nation);
    // Season 2 goes from 9.75 to 10.5, which lifts the total by 0.75 from 56.00 to 56.75.
    type_coefficient(2, "10.5");
    // Floats are compared exactly here. That works because each of these figures is a sum of
    // halves and quarters, which a float holds without rounding.
    EXPECT_EQ(stored(*nation), (std::vector<float> { 8.5f, 12.0f, 10.5f, 14.25f, 11.5f }));
    EXPECT_EQ(cell(4, 1), "10.50");
    EXPECT_EQ(cell(0, 1), "56.75");
    type_coefficient(4, "0");
    EXPECT_EQ(steps(), 2);
    // Two edits made two steps, so two undos are needed before the list can equal the copy taken
    // at the start.
    ASSERT_TRUE(world.editor.undo());
    ASSERT_TRUE(world.editor.undo());
    EXPECT_EQ(stored(*nation), before);
    show(nation);
    EXPECT_EQ(cell(0, 1), "56.00");
}

TEST_F(COEFFICIENTS_PAGE, a_cell_emptied_or_holding_no_coefficient_stores_nothing)
{
    NATION* nation = nation_named(world.database, "Brevania");
    show(nation);
    // The flag is cleared after showing, so that a set flag at the end could only come from the
    // refused texts.
    world.editor.set_modified(false);
    // One text for each way to fail: empty, no number, above the limit, below zero, and a number
    // with a second point.
    for (const char* typed : { "", "much", "50.5", "-1", "1.2.3" }) {
        SCOPED_TRACE(typed);
        // The widget is given the bad text before the page hears of it. Without this the cell
        // would still read 12.00 from the first showing and the check below would pass even if the
        // page restored nothing.
        page->get_table()->get_cell_widget(1, 3)->set_property(four_char_code("text"), TYPED_VALUE(typed));
        type_coefficient(1, typed);
        EXPECT_EQ(cell(3, 1), "12.00") << "the stored value shown again";
    }
    EXPECT_EQ(steps(), 0);
    EXPECT_FALSE(world.editor.is_modified());
    // Five seasons have the places 0 to 4, so 5 is the first one past the end.
    EXPECT_FALSE(page->set_coefficient(5, STRING("3"))) << "a season the nation lacks";
    // The limit itself is accepted: 50 is stored, while 50.5 was refused above.
    EXPECT_TRUE(page->set_coefficient(1, STRING("50")));
}

TEST_F(COEFFICIENTS_PAGE, another_number_of_seasons_names_the_rows_anew)
{
    NATION* brevania = nation_named(world.database, "Brevania");
    NATION* aldoria = nation_named(world.database, "Aldoria");
    // Both nations share the continent, so the box is shown for both and only the number of
    // seasons differs.
    ASSERT_EQ(aldoria->get_continent(), brevania->get_continent());
    show(aldoria);
    EXPECT_EQ(rows(), (std::vector<std::pair<std::string, std::string>> { { "Total Coefficient", "0.00" } }))
        << "no seasons: the total alone";
    // Showing Brevania in between fills the table with seven rows, so the next showing has to
    // shrink it to four and cannot build on an empty table.
    show(brevania);
    aldoria->uefa_coefficients.add(3.0f);
    aldoria->uefa_coefficients.add(4.5f);
    show(aldoria);
    // Names are counted back from the last entry, so the first entry's name depends on the list's
    // length: 2003/2004 with two seasons, 2000/2001 with five.
    const std::vector<std::pair<std::string, std::string>> expected = {
        { "Total Coefficient", "7.50" },
        { "", "" },
        { "Coefficient 2003/2004", "3.00" },
        { "Coefficient 2004/2005", "4.50" },
    };
    EXPECT_EQ(rows(), expected);
}

TEST_F(COEFFICIENTS_PAGE, ranking_points_are_typed_in_sixteen_bits_and_undone)
{
    NATION* nation = nation_named(world.database, "Costamar");
    nation->fifa_ranking_points = 700;
    show(nation);
    EXPECT_EQ(text_of("fifa"), "700");
    // 40000 is past 32767, the largest signed sixteen-bit number, so the box goes back to the
    // stored 700.
    type("fifa", "40000");
    EXPECT_EQ(text_of("fifa"), "700");
    type("fifa", "1234");
    EXPECT_EQ(nation->fifa_ranking_points, 1234);
    // One step after two typed texts: the refused one left no step behind.
    EXPECT_EQ(steps(), 1);
    ASSERT_TRUE(world.editor.undo());
    EXPECT_EQ(nation->fifa_ranking_points, 700);
}

namespace {

class PREFERENCES_PAGE : public SAMPLE_PAGE_TEST<NATION_PREFERENCES_PANEL> {
protected:
    // This is the entry the tree itself marks, which can differ from the page id the panel
    // remembers; the test of an id without a page relies on that difference.
    uint32_t marked() { return child("tree")->get_property_value(four_char_code("slct")).as_unsigned_long(); }
    // The child is used unchecked, so the id must belong to a page the skin has laid out.
    bool is_shown(uint32_t id) { return !page->find_child(id)->get_property_value(four_char_code("hidn")).as_bool(); }
    void pick(uint32_t id)
    {
        EVENT chosen(NATION_PREFERENCES_PANEL::PAGE_CHOSEN, 0);
        chosen.set(four_char_code("slct"), TYPED_VALUE(id));
        page->handle_message(chosen.get_id(), chosen);
    }
};

} // namespace

TEST_F(PREFERENCES_PAGE, the_rival_nations_come_first_and_the_page_picked_stays_from_nation_to_nation)
{
    constexpr uint32_t RIVALS = NATION_PREFERENCES_PANEL::RIVAL_NATIONS;
    constexpr uint32_t CLUBS = NATION_PREFERENCES_PANEL::CLUBS;
    NATION* aldoria = nation_named(world.database, "Aldoria");
    NATION* brevania = nation_named(world.database, "Brevania");
    show(aldoria);
    EXPECT_EQ(marked(), RIVALS);
    EXPECT_TRUE(is_shown(RIVALS));
    EXPECT_FALSE(is_shown(CLUBS));

    pick(CLUBS);
    // The pick was made while Aldoria was shown; a new nation must not send the page back to the
    // rivals it started with.
    show(brevania);
    EXPECT_EQ(page->get_page(), CLUBS);
    EXPECT_TRUE(is_shown(CLUBS));
    EXPECT_FALSE(is_shown(RIVALS));
    // The hidden page is checked as well as the visible one. If only the visible page were handed
    // the nation, a later pick would bring up the relationships of the nation before.
    for (uint32_t id : { RIVALS, CLUBS }) {
        auto* relationships = dynamic_cast<RELATIONSHIPS_PANEL*>(page->find_child(id));
        ASSERT_NE(relationships, nullptr);
        EXPECT_EQ(relationships->get_owner(), brevania) << "shown or not, every page has the nation";
    }
}

TEST_F(PREFERENCES_PAGE, an_id_of_no_page_is_remembered_and_shows_nothing)
{
    show(nation_named(world.database, "Aldoria"));
    // Setting the property succeeds although no child has this id, and the id can be read back,
    // yet the rivals page stays in view.
    ASSERT_TRUE(page->set_property(PAGE_TREE_PANEL::SHOWN_PAGE, TYPED_VALUE(four_char_code("none"))));
    EXPECT_EQ(page->get_property_value(PAGE_TREE_PANEL::SHOWN_PAGE).as_unsigned_long(), four_char_code("none"));
    EXPECT_TRUE(is_shown(NATION_PREFERENCES_PANEL::RIVAL_NATIONS));
    EXPECT_EQ(marked(), NATION_PREFERENCES_PANEL::RIVAL_NATIONS) << "the tree keeps its mark";
}

TEST_F(PREFERENCES_PAGE, a_rival_added_on_the_shown_page_is_one_step_for_the_nation_shown)
{
    NATION* aldoria = nation_named(world.database, "Aldoria");
    NATION* brevania = nation_named(world.database, "Brevania");
    show(aldoria);
    auto* rivals = dynamic_cast<RELATIONSHIPS_PANEL*>(page->find_child(NATION_PREFERENCES_PANEL::RIVAL_NATIONS));
    ASSERT_NE(rivals, nullptr);
    const int32_t before = aldoria->get_relationship_count();
    // Entries are given by their place in the nation table, not by unique id.
    ASSERT_TRUE(rivals->add_entries({ brevania->get_table_index() }));
    EXPECT_EQ(aldoria->get_relationship_count(), before + 1);
    EXPECT_EQ(steps(), 1);
    // The rows are compared with the count of all the nation's relationships, so this also relies
    // on Aldoria having none that the rivals page leaves out.
    EXPECT_EQ(count_data_rows(*rivals->get_list()), before + 1);
}
