// The spoken languages page on the sample database, laid out by the skin:
// native languages shown apart and never kept selected, languages added
// several at once at level 5 in one step, a level changed, and a removal
// that keeps the others.
#include "database/code/records/world/language.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/editor/panels/people/person_attribute_languages_panel.h"
#include "database/editor/panels/shared/list_table.h"
#include "database/editor/panels/tests/sample_page_test_support.h"
#include "database/editor/setters/list_value_setter_list.h"
#include "database/editor/setters/list_values.h"
#include "tqos/properties/typed_list.h"
#include "ui/controls/table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the spoken languages page against a person taken from the sample database and checks both
// the rows shown and the list stored for him. Set-up picks someone whose nation has a first
// language, notes two other languages by table index, and empties his list so that each test
// starts from a known state. Tests then either act through the page or store a list directly and
// show him again. Results are read back through pairs() for the stored data and cell_text() for
// the screen.
class LANGUAGES_PAGE : public SAMPLE_PAGE_TEST<PERSON_ATTRIBUTE_LANGUAGES_PANEL> {
protected:
    void SetUp() override
    {
        SAMPLE_PAGE_TEST::SetUp();
        // The nation and its first language are both required here because the native language is
        // read through them just below, without a further check.
        person = first_record<PERSON>(world.database, RECORD_TYPE_PERSON, [](PERSON& candidate) {
            return candidate.as_actual_person() && candidate.get_nation() && candidate.get_nation()->get_first_language();
        });
        ASSERT_NE(person, nullptr);
        native = person->get_nation()->get_first_language();
        // Two languages that are not his nation's first.
        const DATABASE_TABLE_BASE* languages = world.database.get_table(RECORD_TYPE_LANGUAGE);
        // Table indexes are kept rather than pointers, since the language lists and the page's add
        // call take indexes.
        for (int32_t i = 0; i < languages->get_count() && others.size() < 2; ++i)
            if (languages->get_record(i) != native)
                others.push_back(i);
        ASSERT_EQ(others.size(), 2u);
        // He speaks none of them yet.
        TYPED_LIST none;
        TYPED_VALUE nothing(none);
        // Storing an empty list removes whatever the sample gave him, so the first test can expect
        // exactly two pairs after adding two.
        ASSERT_TRUE(set_person_languages(world.editor, person, &nothing, false));
        show_again();
    }
    // Needed after a list is stored straight through the editor, so that the page's rows are read
    // from the new list.
    void show_again() { show_exclusively(person); }
    // (table index, level) per pair, as the person's links give them.
    std::vector<std::pair<int32_t, int32_t>> pairs()
    {
        TYPED_LIST list;
        EXPECT_TRUE(get_person_language_list(person, list));
        std::vector<std::pair<int32_t, int32_t>> out;
        // The list is flat: index, level, index, level. Four values give pairs at k = 0 and k = 2,
        // and the k + 1 bound keeps a trailing index without a level from being read.
        for (int16_t k = 0; k + 1 < list.get_count(); k = int16_t(k + 2))
            out.emplace_back(list.value_at(k).as_long(), list.value_at(int16_t(k + 1)).as_char());
        return out;
    }
    // Takes the row first, while the table's own call takes the column first. A missing cell gives
    // an empty text, so a comparison fails instead of crashing.
    std::string cell_text(int32_t row, int32_t column)
    {
        WIDGET* cell = page->get_list()->get_cell_widget(column, row);
        return cell ? plain_text(cell->get_property_value(four_char_code("text")).as_string()) : "";
    }

    PERSON* person = nullptr;
    const LANGUAGE* native = nullptr;
    std::vector<int32_t> others;
};

} // namespace

TEST_F(LANGUAGES_PAGE, two_added_in_one_picker_are_one_step_at_level_5)
{
    // Counted beforehand because set-up has already changed the person through the same editor.
    const int32_t steps_before = steps();
    // The -1 at the end yields no pair: three values go in and two languages come out.
    ASSERT_TRUE(page->add_languages({ others[0], others[1], -1 }));
    EXPECT_EQ(steps(), steps_before + 1);
    auto after = pairs();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[after.size() - 2], std::make_pair(others[0], 5));
    EXPECT_EQ(after.back(), std::make_pair(others[1], 5));
    EXPECT_FALSE(page->add_languages({ others[0] })) << "a language he speaks already is not added again";
    EXPECT_EQ(count_data_rows(*page->get_list()), int32_t(after.size()));

    // A level is stored as typed; one outside 0 to 10 is not.
    const int32_t last = int32_t(after.size()) - 1;
    EXPECT_TRUE(page->set_level(last, STRING("8")));
    // The refused 11 leaves the 8 stored just before it, which the next check reads back.
    EXPECT_FALSE(page->set_level(last, STRING("11")));
    EXPECT_EQ(pairs().back().second, 8);
}

TEST_F(LANGUAGES_PAGE, the_nations_language_shows_native_and_cannot_stay_selected)
{
    TYPED_LIST spoken;
    // The nation's first language is linked without a level.
    spoken.add(new TYPED_VALUE(int32_t(native->get_table_index())));
    // Levels go in as int8_t and indexes as int32_t, matching how pairs() reads them.
    spoken.add(new TYPED_VALUE(int8_t(-1)));
    spoken.add(new TYPED_VALUE(others[0]));
    spoken.add(new TYPED_VALUE(int8_t(5)));
    TYPED_VALUE value(spoken);
    ASSERT_TRUE(set_person_languages(world.editor, person, &value, true));
    show_again();
    ASSERT_EQ(count_data_rows(*page->get_list()), 2);
    EXPECT_EQ(cell_text(0, 1), "Native Language");
    WIDGET* link = page->get_list()->get_cell_widget(0, 0);
    ASSERT_NE(link, nullptr);
    EXPECT_NE(plain_text(link->get_property_value(four_char_code("hint")).as_string()).find("is the first language of"),
        std::string::npos);
    EXPECT_EQ(cell_text(1, 1), "5");

    TABLE* table = page->get_list();
    table->select_row(0, true);
    // The row is selected on the table directly, so the page has to be told; its answer to this
    // event drops the native row and leaves the delete button disabled.
    tell("plts", TYPED_VALUE(true));
    EXPECT_EQ(table->count_selected_rows(), 0);
    EXPECT_FALSE(child("delt")->is_enabled());
    table->select_row(1, true);
    tell("plts", TYPED_VALUE(true));
    EXPECT_TRUE(child("delt")->is_enabled());
}

TEST_F(LANGUAGES_PAGE, removing_the_second_of_three_keeps_the_others)
{
    TYPED_LIST spoken;
    for (const int32_t index : { int32_t(native->get_table_index()), others[0], others[1] }) {
        // Gives the native language level -1 and the other two level 3, three pairs in all.
        spoken.add(new TYPED_VALUE(index));
        spoken.add(new TYPED_VALUE(int8_t(index == native->get_table_index() ? -1 : 3)));
    }
    TYPED_VALUE value(spoken);
    ASSERT_TRUE(set_person_languages(world.editor, person, &value, true));
    show_again();
    const auto before = pairs();
    ASSERT_EQ(before.size(), 3u);
    // The 2 is not a row number counted from zero: before[1] is what goes, the pair that starts at
    // position 2 of the flat list.
    ASSERT_TRUE(page->remove_language(2));
    const auto after = pairs();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[2]);
    EXPECT_FALSE(page->remove_language(-1)) << "a native row removes nothing";
}
