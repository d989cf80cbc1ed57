// The technical page, the model of the number pages, and its sisters on
// the playing attribute block: the non-technical and position pages.
#include "database/code/records/people/actual_player.h"
#include "database/code/records/people/base_playing_data.h"
#include "database/editor/panels/people/person_attributes_playing_non_techical_panel.h"
#include "database/editor/panels/people/person_attributes_playing_techical_panel.h"
#include "database/editor/panels/people/person_attributes_position_panel.h"
#include "database/editor/panels/tests/page_test_support.h"
#include "database/editor/setters/player_attribute_setter_list.h"
#include "database/editor/setters/position_rating_setter_list.h"
#include "database/editor/tests/player_setter_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr uint32_t CROSSING = four_char_code("cros");
constexpr uint32_t POSITIONING = four_char_code("spos");
constexpr uint32_t TECHNIQUE = four_char_code("tcnq");
constexpr uint32_t PENALTIES = four_char_code("pens");

// At current ability 100 a relative attribute reads
// floor((2 x offset + 100) / 10 + 0.5): the offset -25 reads 5, 0 reads
// 10 and 23 to 27 read 15. An absolute attribute reads
// floor((byte + 2) / 5): 23 to 27 read 5, 98 to 100 read 20.
constexpr int8_t RELATIVE_FIVE = -25;
constexpr int8_t ABSOLUTE_FIVE = 25;

ACTUAL_PLAYER* add_player_reading_five(EDITOR_WORLD& world, int32_t unique_id)
{
    ACTUAL_PLAYER* player = add_player_with_playing_data(world, unique_id);
    player->set_current_ability(100);
    PLAYING_DATA& data = *player->get_playing_data();
    for (int32_t entry = 0; entry < BASE_PLAYING_DATA::VALUE_COUNT; ++entry)
        data.values[entry] = uint8_t(entry < 25 ? 5 : ACTUAL_PLAYER::is_relative_attribute(entry) ? RELATIVE_FIVE
                                                                                                   : ABSOLUTE_FIVE);
    return player;
}

int8_t byte_at(const ACTUAL_PLAYER* player, int32_t entry)
{
    return int8_t(player->get_playing_data()->values[entry]);
}

} // namespace

TEST(PERSON_ATTRIBUTES_PLAYING_TECHICAL_PANEL, shows_each_entry_as_the_player_reads_it)
{
    EDITOR_WORLD world;
    PAGE_RIG<PERSON_ATTRIBUTES_PLAYING_TECHICAL_PANEL> rig(world);
    ACTUAL_PLAYER* player = add_player_reading_five(world, 41);
    player->get_playing_data()->values[25] = 0;  // relative: reads 10
    player->get_playing_data()->values[33] = 100; // penalties, absolute: reads 20
    player->get_playing_data()->values[45] = 27;  // positioning, relative: reads 15
    rig.show(player);
    EXPECT_EQ(rig.text_of(CROSSING), "10");
    EXPECT_EQ(rig.text_of(PENALTIES), "20");
    EXPECT_EQ(rig.text_of(POSITIONING), "15");
    EXPECT_EQ(rig.text_of(TECHNIQUE), "5");
    EXPECT_EQ(rig.steps(), 0);
}

TEST(PERSON_ATTRIBUTES_PLAYING_TECHICAL_PANEL, stores_the_byte_that_reads_the_typed_value_and_refuses_the_rest)
{
    struct CASE {
        const char* typed;
        const char* shown;
        int8_t stored; // the byte of crossing afterwards (relative, old offset -25)
    };
    const CASE cases[] = {
        { "15", "15", 23 },  // the offset nearest -25 that reads 15
        { "07", "7", -17 }, // 7: leading zeros are a number; the box shows the value stored
        { " 6 ", "6", -22 },
        { "5-3", "5", RELATIVE_FIVE }, // refused, though it reads as the value shown
        { "1", "1", -43 }, // every offset up to -43 reads 1: the nearest is -43
        { "0", "5", RELATIVE_FIVE },
        { "21", "5", RELATIVE_FIVE },
        { "-3", "5", RELATIVE_FIVE },
        { "x", "5", RELATIVE_FIVE },
        { "", "5", RELATIVE_FIVE },
        { "0x0f", "5", RELATIVE_FIVE },
        { "5", "5", RELATIVE_FIVE }, // the value shown: nothing recorded
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.typed);
        EDITOR_WORLD world;
        PAGE_RIG<PERSON_ATTRIBUTES_PLAYING_TECHICAL_PANEL> rig(world);
        ACTUAL_PLAYER* player = add_player_reading_five(world, 41);
        rig.show(player);
        rig.type(CROSSING, c.typed);
        EXPECT_EQ(rig.text_of(CROSSING), c.shown);
        EXPECT_EQ(byte_at(player, 25), c.stored);
        EXPECT_EQ(rig.steps(), c.stored == RELATIVE_FIVE ? 0 : 1);
        EXPECT_FALSE(c.stored == RELATIVE_FIVE && world.editor.is_modified());
    }
}

TEST(PERSON_ATTRIBUTES_PLAYING_TECHICAL_PANEL, stores_positioning_in_entry_45_and_absolute_values_as_the_smallest_byte)
{
    EDITOR_WORLD world;
    PAGE_RIG<PERSON_ATTRIBUTES_PLAYING_TECHICAL_PANEL> rig(world);
    ACTUAL_PLAYER* player = add_player_reading_five(world, 41);
    rig.show(player);
    rig.type(POSITIONING, "10");
    EXPECT_EQ(byte_at(player, 45), -2); // -2 to 2 read 10: the nearest to -25
    rig.type(PENALTIES, "20");
    EXPECT_EQ(byte_at(player, 33), 98);
    EXPECT_EQ(rig.text_of(PENALTIES), "20");
    for (int32_t entry = 25; entry <= 48; ++entry) {
        if (entry == 33 || entry == 45)
            continue;
        EXPECT_EQ(byte_at(player, entry), RELATIVE_FIVE) << "entry " << entry;
    }
}

TEST(PERSON_ATTRIBUTES_PLAYING_TECHICAL_PANEL, increases_every_field_in_one_undo_step_and_leaves_the_ends_alone)
{
    EDITOR_WORLD world;
    PAGE_RIG<PERSON_ATTRIBUTES_PLAYING_TECHICAL_PANEL> rig(world);
    ACTUAL_PLAYER* player = add_player_reading_five(world, 41);
    const auto values = [&] {
        const PLAYING_DATA& data = *player->get_playing_data();
        return std::vector<uint8_t>(std::begin(data.values), std::end(data.values));
    };
    const std::vector<uint8_t> before = values();
    rig.show(player);
    rig.press(PERSON_NUMBER_PAGE::INCREASE_ALL);
    EXPECT_EQ(rig.steps(), 24 + 2) << "24 fields between the group's two markers";
    EXPECT_EQ(rig.undo_steps(), 1);
    for (int32_t i = 0; i < rig.page.get_field_count(); ++i)
        EXPECT_EQ(rig.text_of(rig.page.get_field(i).id), "6");
    const std::vector<uint8_t> increased = values();
    // One undo gives back every field, the first changed and the last;
    // one redo makes them all again.
    ASSERT_TRUE(world.editor.undo());
    EXPECT_EQ(values(), before);
    EXPECT_FALSE(world.editor.can_undo());
    ASSERT_TRUE(world.editor.redo());
    EXPECT_EQ(values(), increased);
    EXPECT_FALSE(world.editor.can_redo());

    EDITOR_WORLD ends_world;
    PAGE_RIG<PERSON_ATTRIBUTES_PLAYING_TECHICAL_PANEL> ends(ends_world);
    ACTUAL_PLAYER* top = add_player_with_playing_data(ends_world, 42);
    top->set_current_ability(200);
    for (int32_t entry = 25; entry <= 48; ++entry)
        top->get_playing_data()->values[entry] = 100; // reads 20 either way
    ends.show(top);
    ends.press(PERSON_NUMBER_PAGE::INCREASE_ALL);
    EXPECT_EQ(ends.steps(), 0);
    ACTUAL_PLAYER* bottom = add_player_with_playing_data(ends_world, 43);
    for (int32_t entry = 25; entry <= 48; ++entry)
        bottom->get_playing_data()->values[entry] = uint8_t(int8_t(-100)); // reads 1 either way
    ends.show(bottom);
    ends.press(PERSON_NUMBER_PAGE::DECREASE_ALL);
    EXPECT_EQ(ends.steps(), 0);
    EXPECT_FALSE(ends_world.editor.is_modified());
}

TEST(PERSON_ATTRIBUTES_PLAYING_TECHICAL_PANEL, keeps_the_byte_of_every_field_the_user_did_not_change)
{
    EDITOR_WORLD world;
    PAGE_RIG<PERSON_ATTRIBUTES_PLAYING_TECHICAL_PANEL> rig(world);
    ACTUAL_PLAYER* player = add_player_reading_five(world, 41);
    // Bytes that read 5 but are not the bytes the page would choose.
    player->get_playing_data()->values[26] = uint8_t(int8_t(-23));
    player->get_playing_data()->values[33] = 27;
    rig.show(player);
    rig.type(CROSSING, "9");
    rig.press(PERSON_NUMBER_PAGE::SET_ALL, 9);
    EXPECT_EQ(byte_at(player, 26), -7); // the nearest offset reading 9
    rig.type(four_char_code("drbl"), "5");
    EXPECT_EQ(byte_at(player, 26), -23);
    EXPECT_EQ(byte_at(player, 33), 43); // the smallest byte reading 9
    // Set all to a value off the scale changes nothing.
    const int32_t before = rig.steps();
    rig.press(PERSON_NUMBER_PAGE::SET_ALL, 25);
    EXPECT_EQ(rig.steps(), before);
}

TEST(PERSON_ATTRIBUTES_PLAYING_TECHICAL_PANEL, shows_nothing_and_stores_nothing_without_playing_data_or_a_database)
{
    EDITOR_WORLD world;
    PAGE_RIG<PERSON_ATTRIBUTES_PLAYING_TECHICAL_PANEL> rig(world);
    ACTUAL_PLAYER* player = add_player_reading_five(world, 41);
    rig.show(player);
    ACTUAL_PLAYER* without = add_person<ACTUAL_PLAYER>(world, 42);
    rig.show(without);
    // Nothing of the last player's: the box empty and greyed.
    EXPECT_EQ(rig.text_of(CROSSING), "");
    EXPECT_FALSE(rig.boxes[CROSSING]->is_enabled());
    rig.type(CROSSING, "12");
    rig.press(PERSON_NUMBER_PAGE::INCREASE_ALL);
    EXPECT_EQ(rig.text_of(CROSSING), ""); // the text typed gives way to nothing
    EXPECT_EQ(rig.steps(), 0);
    // The player with playing data shown again: his value, open to typing.
    rig.show(player);
    EXPECT_EQ(rig.text_of(CROSSING), "5");
    EXPECT_TRUE(rig.boxes[CROSSING]->is_enabled());

    world.editor.set_loaded(false);
    rig.type(CROSSING, "12");
    rig.press(PERSON_NUMBER_PAGE::INCREASE_ALL);
    EXPECT_EQ(byte_at(player, 25), RELATIVE_FIVE);
    EXPECT_EQ(rig.steps(), 0);
}

TEST(PERSON_ATTRIBUTES_PLAYING_TECHICAL_PANEL, drops_a_player_his_table_no_longer_holds)
{
    EDITOR_WORLD world;
    PAGE_RIG<PERSON_ATTRIBUTES_PLAYING_TECHICAL_PANEL> rig(world);
    ACTUAL_PLAYER* player = add_player_reading_five(world, 41);
    rig.show(player);
    ASSERT_EQ(rig.page.get_person(), player);
    // The record leaves its table, as a change of kind or a deletion takes
    // it out: the page lets go of it before reading it again.
    ASSERT_TRUE(world.editor.take_out_of_table(RECORD_TYPE_PERSON, player));
    EXPECT_EQ(rig.page.get_person(), nullptr);
    rig.type(CROSSING, "12");
    EXPECT_EQ(byte_at(player, 25), RELATIVE_FIVE);
    ASSERT_TRUE(world.editor.put_back_in_table(RECORD_TYPE_PERSON, player, 0));
    EXPECT_EQ(rig.page.get_person(), nullptr);
}

TEST(PERSON_ATTRIBUTES_PLAYING_NON_TECHICAL_PANEL, steps_the_attributes_on_the_read_scale_and_leaves_height_and_weight)
{
    EDITOR_WORLD world;
    PAGE_RIG<PERSON_ATTRIBUTES_PLAYING_NON_TECHICAL_PANEL> rig(world);
    ACTUAL_PLAYER* player = add_player_reading_five(world, 41);
    player->get_playing_data()->values[78] = 8; // concentration, relative: reads 12 at 100
    player->get_playing_data()->values[69] = 33; // consistency, absolute: reads 7
    TYPED_VALUE height_value(int32_t(183));
    set_player_height(world.editor, player, &height_value, false);
    TYPED_VALUE weight_value(int32_t(79));
    set_player_weight(world.editor, player, &weight_value, false);
    rig.show(player);
    EXPECT_EQ(rig.text_of(four_char_code("conc")), "12");
    EXPECT_EQ(rig.text_of(four_char_code("cnst")), "7");
    EXPECT_EQ(rig.text_of(four_char_code("heig")), "183");
    rig.press(PERSON_NUMBER_PAGE::INCREASE_ALL);
    EXPECT_EQ(rig.text_of(four_char_code("conc")), "13");
    EXPECT_EQ(rig.text_of(four_char_code("cnst")), "8");
    EXPECT_EQ(rig.text_of(four_char_code("heig")), "183");
    EXPECT_EQ(player->height, 183);
    EXPECT_EQ(player->weight, 79);
    EXPECT_EQ(rig.steps(), 30 + 2) << "30 fields between the group's two markers";
    EXPECT_EQ(rig.undo_steps(), 1);

    rig.type(four_char_code("long"), "9");
    EXPECT_EQ(byte_at(player, 55), 43);
    EXPECT_EQ(byte_at(player, 29), RELATIVE_FIVE); // long shots untouched
}

TEST(PERSON_ATTRIBUTES_PLAYING_NON_TECHICAL_PANEL, stores_a_height_that_fits_sixteen_bits_and_refuses_the_rest)
{
    struct CASE {
        const char* typed;
        int32_t stored;
    };
    const CASE cases[] = {
        { "190", 190 },
        { "32767", 32767 },
        { "32768", 183 }, // would read back negative
        { "40000", 183 },
        { "-5", 183 },
        { "x", 183 },
        { "", 183 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.typed);
        EDITOR_WORLD world;
        PAGE_RIG<PERSON_ATTRIBUTES_PLAYING_NON_TECHICAL_PANEL> rig(world);
        ACTUAL_PLAYER* player = add_player_reading_five(world, 41);
        TYPED_VALUE height_value(int32_t(183));
        set_player_height(world.editor, player, &height_value, false);
        rig.show(player);
        rig.type(four_char_code("heig"), c.typed);
        EXPECT_EQ(player->height, c.stored);
        EXPECT_EQ(rig.text_of(four_char_code("heig")), c.stored == 183 ? "183" : c.typed);
        EXPECT_EQ(rig.steps(), c.stored == 183 ? 0 : 1);
    }
}

TEST(PERSON_ATTRIBUTES_POSITION_PANEL, steps_the_ratings_as_stored_central_first)
{
    EDITOR_WORLD world;
    PAGE_RIG<PERSON_ATTRIBUTES_POSITION_PANEL> rig(world);
    ACTUAL_PLAYER* player = add_player_reading_five(world, 41);
    player->get_playing_data()->values[11] = 12;
    player->get_playing_data()->values[10] = 7;
    rig.show(player);
    EXPECT_EQ(rig.text_of(four_char_code("cent")), "12");
    rig.press(PERSON_NUMBER_PAGE::INCREASE_ALL);
    EXPECT_EQ(byte_at(player, 11), 13);
    EXPECT_EQ(byte_at(player, 10), 8);
    const DATABASE_EDIT_HISTORY& history = *world.editor.get_history();
    ASSERT_EQ(rig.steps(), 25 + 2) << "25 ratings between the group's two markers";
    // Central is stored before left side; right wing back last.
    std::vector<FIELD_SETTER> order;
    for (int32_t i = 0; i < history.get_edit_count(); ++i)
        order.push_back(history.get_edit(i)->get_field());
    const auto central = std::find(order.begin(), order.end(), &set_player_rating_central);
    const auto left = std::find(order.begin(), order.end(), &set_player_rating_left_side);
    EXPECT_LT(central, left);
    EXPECT_EQ(order.back(), &set_player_rating_right_wing_back);
    // Ratings are bytes as they stand: 0 and 21 are off the scale.
    rig.type(four_char_code("goal"), "0");
    rig.type(four_char_code("goal"), "21");
    EXPECT_EQ(byte_at(player, 0), 6);
    rig.type(four_char_code("goal"), "20");
    EXPECT_EQ(byte_at(player, 0), 20);
}
