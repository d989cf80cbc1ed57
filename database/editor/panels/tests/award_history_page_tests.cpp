// The award history page on its skin layout: new rows and when empty ones
// go, places ticked and cleared, years refused past the field, every edit
// an undoable step that an undo never deletes, deleting the first selected
// row only, and clearing after the question, undone in one step.
#include "database/code/records/competitions/award.h"
#include "database/code/database_table.h"
#include "database/code/files/histories.h"
#include "database/code/records/people/person.h"
#include "database/editor/panels/nations/award_history_panel.h"
#include "database/editor/panels/tests/skinned_page_test_support.h"
#include "tqos/properties/event.h"
#include "ui/controls/table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The rig holds two awards: the tests work on `award`, and `other` is there to turn the page to,
// which is the moment when empty rows go.
struct HISTORY_RIG : SKINNED_ENTRY_PAGE_RIG<AWARD_HISTORY_PANEL> {
    HISTORY_RIG()
    {
        award = world.add_record<AWARD>(RECORD_TYPE_AWARD, 500);
        award->set_name(STRING("Player Of The Year"));
        other = world.add_record<AWARD>(RECORD_TYPE_AWARD, 501);
    }
    void type_year(int32_t index, const char* text) { send(four_char_code("year"), index, four_char_code("text"), TYPED_VALUE(text)); }
    // The row is looked up by its id, which is the entry's index, and not by its position in the
    // table. Column 0 holds the year, so a place is one column further on: place 2 is in column 3.
    // The row has to exist; a cell that is no container gives null.
    WIDGET* place_child(int32_t index, int32_t place, const char* id)
    {
        const int32_t row = table()->find_row_by_id(uint32_t(index));
        auto* cell = dynamic_cast<CONTAINER*>(table()->get_cell_widget(place + 1, row));
        return cell ? cell->find_child(code_of(id)) : nullptr;
    }
    // This reads the text the table shows, not the record's field, so a test can check both after
    // an edit.
    std::string year_text(int32_t index)
    {
        const int32_t row = table()->find_row_by_id(uint32_t(index));
        return plain_text(table()->get_cell_widget(0, row)->get_property_value(four_char_code("text")).as_string());
    }
    PERSON_AWARD_HISTORY* entry(int32_t index) { return dynamic_cast<PERSON_AWARD_HISTORY*>(page->get_entry(index)); }
    // The entries the table holds; a deletion leaves an empty slot.
    int32_t history_count() { return count_records(world.database, RECORD_TYPE_PERSON_AWARD_HISTORY); }
    // Empty slots are skipped, since the entry that survives need not be in the first one.
    PERSON_AWARD_HISTORY* first_history()
    {
        const DATABASE_TABLE_BASE* table = world.database.get_table(RECORD_TYPE_PERSON_AWARD_HISTORY);
        for (int32_t i = 0; i < table->get_count(); ++i)
            if (auto* history = dynamic_cast<PERSON_AWARD_HISTORY*>(table->get_record(i)))
                return history;
        return nullptr;
    }
    // The entry is written straight into the database and not through the page, so the page has to
    // be shown again before it lists it. The id is derived from the year: 1990 gives 10990.
    PERSON_AWARD_HISTORY* add_entry(uint16_t year)
    {
        auto* history = world.add_record<PERSON_AWARD_HISTORY>(RECORD_TYPE_PERSON_AWARD_HISTORY, 9000 + year);
        history->set_award(award);
        history->year = year;
        return history;
    }

    AWARD* award = nullptr;
    AWARD* other = nullptr;
};

} // namespace

TEST(AWARD_HISTORY_PANEL, a_new_row_starts_empty_and_goes_when_the_page_turns_to_another_award)
{
    HISTORY_RIG rig;
    ASSERT_NE(rig.page, nullptr);
    ASSERT_NE(rig.table(), nullptr);
    rig.show(rig.award);
    rig.send(four_char_code("adsd"));
    // Row ids are entry indexes, so with one entry id 0 is found and id 1 gives a negative row.
    ASSERT_EQ(rig.page->get_entry_count(), 1);
    EXPECT_GE(rig.table()->find_row_by_id(0), 0);
    EXPECT_LT(rig.table()->find_row_by_id(1), 0);
    // 1900 is the year that a new entry starts with.
    EXPECT_EQ(rig.year_text(0), "1900");
    // In an empty place the tick is off, the chooser button is hidden, and the name can be typed
    // but has no text yet.
    for (int32_t place = 0; place < AWARD_HISTORY_PANEL::PLACE_COUNT; ++place) {
        SCOPED_TRACE(place);
        EXPECT_FALSE(rig.place_child(0, place, "pvwi")->get_property_value(four_char_code("valu")).as_bool());
        EXPECT_TRUE(rig.place_child(0, place, "slpw")->get_property_value(four_char_code("hidn")).as_bool());
        EXPECT_FALSE(rig.place_child(0, place, "pnwi")->get_property_value(four_char_code("disa")).as_bool());
        EXPECT_EQ(plain_text(rig.place_child(0, place, "pnwi")->get_property_value(four_char_code("text")).as_string()), "");
    }
    // Shown again (a page switch, an undo) it stays.
    rig.show(rig.award);
    EXPECT_EQ(rig.history_count(), 1);
    // Only turning to another award removes the empty entry. Showing the same award again must
    // keep it, or a row would vanish before its year could be typed.
    rig.show(rig.other);
    EXPECT_EQ(rig.history_count(), 0);
}

// A place cell made larger than its widgets (a taller row, a wider
// column): the name and the chooser button reach from the cell's top to
// its bottom, the tick box stays in the middle at its own height, and the
// name takes the width up to the cell's right edge.
TEST(AWARD_HISTORY_PANEL, the_widgets_of_a_place_keep_to_the_sides_of_a_cell_larger_than_they_are)
{
    HISTORY_RIG rig;
    PERSON_AWARD_HISTORY* history = rig.add_entry(1990);
    // The person is needed because an empty place hides its chooser button, and a hidden widget
    // would leave nothing to measure.
    history->get_winner(1).person.set(rig.world.add_record<PERSON>(RECORD_TYPE_PERSON, 77));
    rig.layout.root.send_init();
    rig.show(rig.award);
    ASSERT_NE(rig.table(), nullptr);
    ASSERT_TRUE(rig.place_child(0, 1, "slpw")->is_visible()) << "a place with a person shows its chooser button";
    // Columns 1 to 3 are the places, and the tick box is named separately because it alone keeps
    // its own height.
    expect_widgets_at_cell_sides(rig.layout.root, *rig.table(), rig.table()->find_row_by_id(0), { 1, 2, 3 },
        four_char_code("pvwi"));
}

TEST(AWARD_HISTORY_PANEL, an_entry_of_1900_with_only_a_second_place_name_survives)
{
    HISTORY_RIG rig;
    // Both entries have the year that a new row starts with, so the year cannot tell them apart.
    // The name in the second place, without a person or a winner, has to be enough to keep the
    // first, while the other goes.
    rig.add_entry(1900)->get_winner(1).text = STRING("A. Runner");
    rig.add_entry(1900);
    rig.show(rig.award);
    rig.show(rig.other);
    ASSERT_EQ(rig.history_count(), 1);
    ASSERT_NE(rig.first_history(), nullptr);
    EXPECT_EQ(plain_text(rig.first_history()->get_winner(1).text), "A. Runner");
}

TEST(AWARD_HISTORY_PANEL, years_are_undoable_refused_past_the_field_and_an_undo_never_deletes_the_row)
{
    HISTORY_RIG rig;
    rig.show(rig.award);
    rig.send(four_char_code("adsd"));
    // Adding the row was an edit too, so the mark is cleared here to let the check below see the
    // typed year alone.
    rig.world.editor.set_modified(false);
    // 70000 is more than the 65535 that 16 bits hold. Cut to 16 bits it would be stored as 4464,
    // so the page has to refuse it and show the old year again.
    rig.type_year(0, "70000");
    EXPECT_EQ(rig.entry(0)->year, 1900) << "a year past the field is refused";
    EXPECT_EQ(rig.year_text(0), "1900");
    rig.type_year(0, "1998");
    EXPECT_EQ(rig.entry(0)->year, 1998);
    EXPECT_TRUE(rig.world.editor.is_modified());
    ASSERT_TRUE(rig.world.editor.undo());
    // The screen shows the award again after an undo.
    rig.show(rig.award);
    // The undo leaves the entry as empty as a new one. Showing the award must not take that as a
    // reason to delete it, and the redo has to stay possible afterwards.
    ASSERT_EQ(rig.page->get_entry_count(), 1) << "the empty row is kept";
    EXPECT_EQ(rig.entry(0)->year, 1900);
    EXPECT_TRUE(rig.world.editor.can_redo());
    ASSERT_TRUE(rig.world.editor.redo());
    rig.show(rig.award);
    EXPECT_EQ(rig.entry(0)->year, 1998);
    EXPECT_EQ(rig.year_text(0), "1998");
}

TEST(AWARD_HISTORY_PANEL, ticking_a_place_stores_nothing_and_unticking_clears_person_and_name_in_one_step)
{
    HISTORY_RIG rig;
    auto* person = rig.world.add_record<PERSON>(RECORD_TYPE_PERSON, 77);
    PERSON_AWARD_HISTORY* history = rig.add_entry(2001);
    rig.show(rig.award);
    // The steps are counted after the page is shown, so the comparison below sees only what the
    // tick does.
    const int32_t steps = rig.world.editor.get_history()->get_step_count();
    // The tick only switches the place over to choosing a person: the chooser button appears and
    // the name field is disabled. With no person chosen yet there is nothing to store, so no step
    // is recorded.
    rig.send(four_char_code("thiv"), 0, four_char_code("valu"), TYPED_VALUE(true));
    EXPECT_FALSE(rig.place_child(0, 2, "slpw")->get_property_value(four_char_code("hidn")).as_bool());
    EXPECT_TRUE(rig.place_child(0, 2, "pnwi")->get_property_value(four_char_code("disa")).as_bool());
    EXPECT_EQ(rig.world.editor.get_history()->get_step_count(), steps);

    // The person and the name are set behind the page's back, so the award is shown again for the
    // ticks to follow the record.
    history->get_winner(0).person.set(person);
    history->get_winner(0).text = STRING("J. Winner");
    rig.show(rig.award);
    EXPECT_TRUE(rig.place_child(0, 0, "pvwi")->get_property_value(four_char_code("valu")).as_bool());
    EXPECT_TRUE(rig.place_child(0, 0, "pnwi")->get_property_value(four_char_code("disa")).as_bool());
    rig.send(four_char_code("firv"), 0, four_char_code("valu"), TYPED_VALUE(false));
    EXPECT_EQ(history->get_winner(0).person.get(), nullptr);
    EXPECT_TRUE(history->get_winner(0).text.is_empty());
    EXPECT_TRUE(rig.place_child(0, 0, "slpw")->get_property_value(four_char_code("hidn")).as_bool());
    // One undo has to bring back both the person and the name, which shows that clearing them was
    // a single step.
    ASSERT_TRUE(rig.world.editor.undo());
    EXPECT_EQ(history->get_winner(0).person.get(), person);
    EXPECT_EQ(plain_text(history->get_winner(0).text), "J. Winner");

    rig.show(rig.award);
    // A name typed into the second place is a step of its own, and its undo leaves the place empty
    // again.
    rig.send(four_char_code("secn"), 0, four_char_code("text"), TYPED_VALUE("B. Second"));
    EXPECT_EQ(plain_text(history->get_winner(1).text), "B. Second");
    ASSERT_TRUE(rig.world.editor.undo());
    EXPECT_TRUE(history->get_winner(1).text.is_empty());
}

TEST(AWARD_HISTORY_PANEL, deletes_the_first_selected_row_only_and_clears_after_the_question)
{
    HISTORY_RIG rig;
    rig.add_entry(2001);
    rig.add_entry(2002);
    rig.add_entry(2003);
    rig.show(rig.award);
    choose_two_rows_to_delete(rig, four_char_code("ahts"));
    // A failed assertion in the helper ends only the helper, so the test has to stop itself before
    // it deletes from a wrong selection.
    if (HasFatalFailure())
        return;
    rig.send(four_char_code("remv"));
    // Two rows were chosen, yet only one of the three entries goes. The page and the database are
    // both checked, as each keeps a count of its own.
    ASSERT_EQ(rig.page->get_entry_count(), 2);
    EXPECT_EQ(rig.history_count(), 2);
    ASSERT_TRUE(rig.world.editor.undo());
    rig.show(rig.award);
    EXPECT_EQ(rig.page->get_entry_count(), 3);

    // The first message only asks. The entries go with the second one, which stands for the answer
    // to the question.
    rig.send(four_char_code("cler"));
    EXPECT_EQ(rig.page->get_entry_count(), 3) << "the question comes first";
    rig.send(four_char_code("clrc"));
    EXPECT_EQ(rig.page->get_entry_count(), 0);
    EXPECT_LT(rig.table()->find_row_by_id(0), 0);
    EXPECT_EQ(rig.history_count(), 0);
    // Cleared with one answer, every year comes back with one undo.
    ASSERT_TRUE(rig.world.editor.undo());
    EXPECT_EQ(rig.history_count(), 3) << "one undo gives back every year cleared";
}
