// The formations and preferred moves pages on the sample database, laid
// out by the skin: "Not Set" for bytes of 0, the pop-ups ordered by name
// with the codes stored, the same code again recording nothing; a move's
// bit ticked and unticked in two steps, bit 32 in the high half, and bits
// 48 to 63 kept through every edit.
#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/people/person.h"
#include "database/editor/panels/people/person_attributes_formations_panel.h"
#include "database/editor/panels/people/person_attributes_playing_preferred_move_panel.h"
#include "database/editor/panels/shared/list_table.h"
#include "database/editor/panels/tests/sample_page_test_support.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/popup_button.h"
#include "ui/controls/table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

template <typename PAGE>
class PERSON_PAGE : public SAMPLE_PAGE_TEST<PAGE> {
protected:
    // The first stored person who passes.
    PERSON* first(bool (*wanted)(PERSON&))
    {
        const DATABASE_TABLE_BASE* people = this->world.database.get_table(RECORD_TYPE_PERSON);
        for (int32_t i = 0; i < people->get_count(); ++i)
            if (auto* person = dynamic_cast<PERSON*>(people->get_record(i)); person && wanted(*person))
                return person;
        return nullptr;
    }
};

using FORMATIONS_PAGE = PERSON_PAGE<PERSON_ATTRIBUTES_FORMATIONS_PANEL>;
using MOVES_PAGE = PERSON_PAGE<PERSON_ATTRIBUTES_PLAYING_PREFERRED_MOVE_PANEL>;

std::string selected_text(WIDGET* popup)
{
    auto* button = dynamic_cast<POPUP_BUTTON*>(popup);
    const MENU_ITEM* item = button ? button->find_item(button->get_selected_id()) : nullptr;
    return item ? plain_text(item->get_text()) : "";
}

} // namespace

TEST_F(FORMATIONS_PAGE, bytes_of_0_show_not_set_and_the_same_code_again_records_nothing)
{
    PERSON* staff = first([](PERSON& p) { return p.as_actual_non_player() != nullptr; });
    ASSERT_NE(staff, nullptr);
    ACTUAL_NON_PLAYER* part = staff->as_actual_non_player();
    part->set_preferred_formation(0);
    part->set_second_preferred_formation(0);
    part->set_defensive_formation(0);
    part->set_attacking_formation(0);
    show(staff);
    for (const char* id : { "prfo", "spfo", "defo", "atfo" })
        EXPECT_EQ(selected_text(child(id)), "Not Set") << id;

    // The items read in the order of their names, each with its code.
    const MENU_ITEM_SOURCE* items = dynamic_cast<POPUP_BUTTON*>(child("prfo"))->get_items();
    ASSERT_EQ(items->item_count(), PERSON_ATTRIBUTES_FORMATIONS_PANEL::FORMATION_COUNT);
    for (int32_t i = 1; i < items->item_count(); ++i)
        EXPECT_LE(plain_text(items->get_item(i - 1)->get_text()), plain_text(items->get_item(i)->get_text()));

    choose("defo", 3);
    EXPECT_EQ(part->get_defensive_formation(), 3);
    EXPECT_EQ(selected_text(child("defo")), "4-4-2");
    EXPECT_EQ(steps(), 1);
    choose("defo", 3);
    EXPECT_EQ(steps(), 1) << "the same code again records nothing";
    choose("defo", 40);
    EXPECT_EQ(part->get_defensive_formation(), 3) << "only the codes the pop-up offers";
}

TEST_F(MOVES_PAGE, a_moves_bit_is_ticked_and_unticked_in_two_steps_keeping_the_high_bits)
{
    PERSON* player = first([](PERSON& p) { return p.as_actual_player() != nullptr; });
    ASSERT_NE(player, nullptr);
    ACTUAL_PLAYER* part = player->as_actual_player();
    const uint64_t high = uint64_t(0xA5C3) << 48;
    part->preferred_moves = high;
    show(player);
    TABLE* table = page->get_table();
    ASSERT_EQ(count_data_rows(*table), PERSON_ATTRIBUTES_PLAYING_PREFERRED_MOVE_PANEL::MOVE_COUNT);
    WIDGET* row_32 = table->get_cell_widget(0, 32);
    ASSERT_NE(row_32, nullptr);
    EXPECT_EQ(plain_text(row_32->get_property_value(four_char_code("text")).as_string()),
        "Tries To Play Way Out Of Trouble");

    EXPECT_TRUE(page->set_move(uint64_t(1) << 32, true));
    EXPECT_EQ(part->preferred_moves, high | uint64_t(1) << 32);
    EXPECT_TRUE(row_32->get_property_value(four_char_code("valu")).as_bool());
    EXPECT_TRUE(page->set_move(uint64_t(1) << 32, false));
    EXPECT_EQ(part->preferred_moves, high);
    EXPECT_EQ(steps(), 2);
    ASSERT_TRUE(world.editor.undo());
    EXPECT_EQ(part->preferred_moves, high | uint64_t(1) << 32);
    ASSERT_TRUE(world.editor.undo());
    EXPECT_EQ(part->preferred_moves, high);

    // A person who is no stored player changes nothing.
    PERSON* official = first([](PERSON& p) { return p.is_official(); });
    ASSERT_NE(official, nullptr);
    show(official);
    EXPECT_FALSE(page->set_move(1, true));
}
