// The club competitions page: the division's hint, the linked
// competitions, the weighted divisions changed as one undoable list (and
// removed by the selected row's entry, however sorted), and the seasons'
// coefficients for the clubs of one continent.
#include "database/code/records/clubs/club_coefficient_history.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/world/continent.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/panels/clubs/club_competitions_panel.h"
#include "database/editor/panels/tests/picker_test_support.h"
#include "database/editor/panels/tests/page_test_support.h"
#include "database/editor/setters/record_reference_setter_list.h"
#include "database/editor/tests/record_operation_test_support.h"
#include "ui/controls/basic_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace record_operation_tests;

namespace {

using WEIGHTED = CLUB_COMPETITIONS_PANEL::WEIGHTED_DIVISION;

// Puts the page together with a widget under each id the tests use, over the home club and three
// competitions. Setting up a club or its nation does not refresh the page; a test calls show() for
// that.
struct COMPETITIONS_RIG : CLUB_WORLD_PAGE_RIG<CLUB_COMPETITIONS_PANEL> {
    COMPETITIONS_RIG()
    {
        add_each<CLICKABLE_LABEL>({ "divn", "ldiv", "cocu", "otdi" });
        add_each<CHECK_BOX>({ "ldvv", "cocv", "otdv", "ldob", "ccob", "odob" });
        add_each<EDIT_BOX>({ "lpos", "succ" });
        add(new DATA_ITEM_PANEL, "dtip");
        weights = add(new TABLE, "clrd");
        weights->set_property(four_char_code("layo"), TYPED_VALUE("60,-1"));
        // The coefficient table goes inside a box of its own and not directly on the page, so it
        // gets its id by hand. The tests read the box's hidden flag to see whether the
        // coefficients are on view.
        coefficient_box = add(new CONTAINER, "uebo");
        coefficients = new TABLE;
        coefficients->set_id(code_of("ueco"));
        coefficients->set_property(four_char_code("layo"), TYPED_VALUE("180,80"));
        coefficient_box->add_child(coefficients, false, -1);
        club = clubs.home;
        // The competitions get the unique ids 700, 701 and 702. These differ from their table
        // indexes, so a test can tell which of the two was stored.
        for (int32_t i = 0; i < 3; ++i)
            leagues.push_back(clubs.world.add_record<COMP>(RECORD_TYPE_COMP, 700 + i));
    }
    void show() { page->set_record(TYPED_VALUE(static_cast<const void*>(club))); }
    // Sends what a table cell would send: the entry's index and the typed text in one event. The
    // index is the position in the page's list or the season, not the row on the screen.
    void tell_entry(const char* id, int32_t entry, const char* text)
    {
        EVENT event(code_of(id), 0);
        event.set(four_char_code("indx"), TYPED_VALUE(entry));
        event.set(four_char_code("text"), TYPED_VALUE(text));
        page->handle_message(event.get_id(), event);
    }
    std::string hint_of(const char* id) { return plain_text(child(id)->get_property_value(four_char_code("hint")).as_string()); }
    std::string coefficient_text(int32_t row)
    {
        return plain_text(coefficients->get_cell_widget(1, row)->get_property_value(four_char_code("text")).as_string());
    }
    int32_t steps() { return clubs.history().get_step_count(); }

    TABLE* weights = nullptr;
    CONTAINER* coefficient_box = nullptr;
    TABLE* coefficients = nullptr;
    CLUB* club = nullptr;
    std::vector<COMP*> leagues;
};

} // namespace

TEST(CLUB_COMPETITIONS_PANEL, the_division_hint_sends_the_user_to_the_competition_page)
{
    COMPETITIONS_RIG rig;
    rig.show();
    EXPECT_EQ(rig.hint_of("divn"), "Use the competition panel to set division");
    // The division is handed over as a table index, and the same value is stored a second time
    // further down. The hint must read the same after both.
    TYPED_VALUE division(rig.leagues[0]->get_table_index());
    ASSERT_TRUE(set_club_division(rig.clubs.editor(), rig.club, &division, true));
    rig.show();
    // A competition's link has no hint of its own: the text alone.
    EXPECT_EQ(rig.hint_of("divn"), "Use the competition panel to change the division");
    ASSERT_TRUE(set_club_division(rig.clubs.editor(), rig.club, &division, true));
    rig.show();
    EXPECT_EQ(rig.hint_of("divn"), "Use the competition panel to change the division")
        << "showing the club again adds nothing";
}

TEST(CLUB_COMPETITIONS_PANEL, unticking_the_other_division_stores_none_as_one_step)
{
    COMPETITIONS_RIG rig;
    rig.show();
    rig.tell("otdv", TYPED_VALUE(true));
    rig.tell("otdi", TYPED_VALUE(rig.leagues[1]->get_table_index()), four_char_code("slct"));
    EXPECT_EQ(rig.club->get_team(0)->get_other_division(), rig.leagues[1]);
    // The count is taken after the tick and the pick, so the one extra step belongs to the
    // unticking alone.
    const int32_t steps = rig.steps();
    rig.tell("otdv", TYPED_VALUE(false));
    EXPECT_EQ(rig.club->get_team(0)->get_other_division(), nullptr);
    EXPECT_EQ(rig.steps(), steps + 1);
    EXPECT_TRUE(rig.disabled("otdi"));
}

TEST(CLUB_COMPETITIONS_PANEL, weighted_divisions_change_as_undoable_steps)
{
    COMPETITIONS_RIG rig;
    rig.show();
    const int32_t steps = rig.steps();
    rig.press("add ");
    // A new entry starts with weight 0 and -1 for no competition.
    EXPECT_EQ(rig.page->get_weighted_divisions(), (std::vector<WEIGHTED> { { 0, -1 } }));
    EXPECT_EQ(rig.steps(), steps + 1);
    EXPECT_TRUE(rig.clubs.world.editor.is_modified());
    rig.tell_entry("stlv", 0, "7");
    // The picker replies with a table index, but the list keeps the unique id: leagues[2] is
    // stored as 702.
    PICKER_REPLY reply({ rig.leagues[2]->get_table_index() });
    reply.picker->set_property(four_char_code("indx"), TYPED_VALUE(int32_t(0)));
    reply.tell(*rig.page);
    EXPECT_EQ(rig.page->get_weighted_divisions(), (std::vector<WEIGHTED> { { 7, 702 } }));
    // Two numbers out of range and a text that is no number: each must leave the weight at 7.
    for (const char* refused : { "11", "-1", "x" }) {
        rig.tell_entry("stlv", 0, refused);
        EXPECT_EQ(rig.page->get_weighted_divisions()[0].weight, 7) << refused;
    }
    // This undo also proves that the refused entries left no step behind: it takes back the pick,
    // so 702 becomes -1, while the weight typed before it stays 7.
    rig.clubs.editor().undo();
    EXPECT_EQ(rig.page->get_weighted_divisions(), (std::vector<WEIGHTED> { { 7, -1 } }));
    // Clearing is one step however many entries go, so a single undo brings the list back.
    rig.press("cler");
    EXPECT_TRUE(rig.page->get_weighted_divisions().empty());
    rig.clubs.editor().undo();
    EXPECT_EQ(rig.page->get_weighted_divisions().size(), 1u);
}

TEST(CLUB_COMPETITIONS_PANEL, remove_takes_the_selected_entry_of_a_sorted_table)
{
    COMPETITIONS_RIG rig;
    rig.show();
    for (const char* weight : { "5", "2", "9" }) {
        // Each new entry goes to the end of the list, so size minus one is the entry just added
        // and the list becomes 5, 2, 9.
        rig.press("add ");
        rig.tell_entry("stlv", int32_t(rig.page->get_weighted_divisions().size()) - 1, weight);
    }
    rig.weights->get_current_layout()->click_column(0, true);
    rig.weights->sort_rows();
    // The top row is the entry of weight 2, the second of the list.
    rig.weights->select_row(0, true);
    // Sorted by weight the rows read 2, 5, 9, while the row ids still give the places in the list.
    // The top row must therefore have id 1; if it had 0, the table would not be sorted and the
    // removal would prove nothing.
    ASSERT_EQ(rig.weights->get_first_selected_row_id(), 1u);
    // Removing by row number would take list entry 0, the weight 5. Going by the row's id takes
    // the 2 and leaves 5 and 9 in their list order.
    rig.press("remv");
    EXPECT_EQ(rig.page->get_weighted_divisions(), (std::vector<WEIGHTED> { { 5, -1 }, { 9, -1 } }));
}

// The page goes by the continent's unique id: with 4 the box is hidden, with 3 it is shown. The
// continent is changed directly on the nation, so the club has to be shown again each time.
TEST(CLUB_COMPETITIONS_PANEL, coefficients_show_only_for_the_continent_of_id_3)
{
    COMPETITIONS_RIG rig;
    auto* elsewhere = rig.clubs.world.add_record<CONTINENT>(RECORD_TYPE_CONTINENT, 4);
    rig.clubs.nation->set_continent(elsewhere);
    rig.show();
    EXPECT_TRUE(rig.coefficient_box->get_property_value(four_char_code("hidn")).as_bool());

    auto* europe = rig.clubs.world.add_record<CONTINENT>(RECORD_TYPE_CONTINENT, 3);
    rig.clubs.nation->set_continent(europe);
    rig.show();
    EXPECT_FALSE(rig.coefficient_box->get_property_value(four_char_code("hidn")).as_bool());
    for (int32_t season = 0; season < 2; ++season)
        rig.tell_entry("suec", season, "10");
    // The first two seasons are typed before the count, so the extra step is that of the third
    // season alone.
    const int32_t steps = rig.steps();
    // 2002/2003 is the third season.
    rig.tell_entry("suec", 2, "12.5");
    EXPECT_EQ(rig.steps(), steps + 1);
    const CLUB_COEFFICIENT_HISTORY* history = rig.club->get_coefficient_history(false, false);
    ASSERT_NE(history, nullptr);
    EXPECT_DOUBLE_EQ(get_year_coefficient(history, 0), 10.0);
    EXPECT_DOUBLE_EQ(get_year_coefficient(history, 2), 12.5);
    // The third season, index 2, is in row 4 of the table. Row 0 holds the total, 10 + 10 + 12.5 =
    // 32.50.
    EXPECT_EQ(rig.coefficient_text(4), "12.50");
    EXPECT_EQ(rig.coefficient_text(0), "32.50") << "the total";
    // 50.5 is above the limit, so the season keeps its 12.5; it is not cut down to 50.
    rig.tell_entry("suec", 2, "50.5");
    EXPECT_DOUBLE_EQ(get_year_coefficient(history, 2), 12.5) << "beyond 50 is refused";
}
