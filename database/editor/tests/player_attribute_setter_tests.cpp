// The player attribute setters: the playing attributes (entries 25 to 78
// of a player's PLAYING_DATA block), height, weight and preferred moves.
#include "database/editor/setters/player_attribute_setter_list.h"
#include "database/editor/tests/player_setter_test_support.h"

#include <gtest/gtest.h>

namespace {

// Each with the page widget that calls it; Long Shots (29) and Long
// Throws (55) share 'long': they are on different pages.
const PLAYING_DATA_ENTRY_ROW ATTRIBUTE_ROWS[] = {
    { &set_player_crossing, 25 }, // 'cros'
    { &set_player_dribbling, 26 }, // 'drbl'
    { &set_player_finishing, 27 }, // 'fnsh'
    { &set_player_heading, 28 }, // 'head'
    { &set_player_long_shots, 29 }, // 'long'
    { &set_player_marking, 30 }, // 'mark'
    { &set_player_movement, 31 }, // 'move'
    { &set_player_passing, 32 }, // 'pass'
    { &set_player_penalties, 33 }, // 'pens'
    { &set_player_tackling, 34 }, // 'tack'
    { &set_player_vision, 35 }, // 'visn'
    { &set_player_handling, 36 }, // 'hand'
    { &set_player_aerial_ability, 37 }, // 'arel'
    { &set_player_command_of_area, 38 }, // 'cmnd'
    { &set_player_communication, 39 }, // 'comm'
    { &set_player_kicking, 40 }, // 'kick'
    { &set_player_throwing, 41 }, // 'thrw'
    { &set_player_anticipation, 42 }, // 'antp'
    { &set_player_decisions, 43 }, // 'desc'
    { &set_player_one_on_ones, 44 }, // 'oneo'
    { &set_player_positioning, 45 }, // 'spos'
    { &set_player_reflexes, 46 }, // 'rflx'
    { &set_player_first_touch, 47 }, // 'frst'
    { &set_player_technique, 48 }, // 'tcnq'
    { &set_player_left_foot, 49 }, // 'left'
    { &set_player_right_foot, 50 }, // 'rght'
    { &set_player_flair, 51 }, // 'flar'
    { &set_player_corners, 52 }, // 'corn'
    { &set_player_teamwork, 53 }, // 'team'
    { &set_player_work_rate, 54 }, // 'work'
    { &set_player_long_throws, 55 }, // 'long'
    { &set_player_eccentricity, 56 }, // 'esnt'
    { &set_player_rushing_out, 57 }, // 'rush'
    { &set_player_tendency_to_punch_ball, 58 }, // 'pnch'
    { &set_player_acceleration, 59 }, // 'accl'
    { &set_player_free_kicks, 60 }, // 'free'
    { &set_player_strength, 61 }, // 'srng'
    { &set_player_stamina, 62 }, // 'stmn'
    { &set_player_pace, 63 }, // 'pace'
    { &set_player_jumping, 64 }, // 'jump'
    { &set_player_leadership, 65 }, // 'lead'
    { &set_player_dirtiness, 66 }, // 'drty'
    { &set_player_balance, 67 }, // 'baln'
    { &set_player_bravery, 68 }, // 'brvr'
    { &set_player_consistency, 69 }, // 'cnst'
    { &set_player_aggression, 70 }, // 'agrs'
    { &set_player_agility, 71 }, // 'aglt'
    { &set_player_important_matches, 72 }, // 'impr'
    { &set_player_injury_proneness, 73 }, // 'injy'
    { &set_player_versatility, 74 }, // 'vers'
    { &set_player_natural_fitness, 75 }, // 'natr'
    { &set_player_determination, 76 }, // 'detr'
    { &set_player_composure, 77 }, // 'cosu'
    { &set_player_concentration, 78 }, // 'conc'
};

} // namespace

// Checks the whole table through one shared helper, which seeds a row's entry with 5, sets it to
// 17, compares the entire block, then undoes and redoes the change.
TEST(PLAYER_ATTRIBUTE_SETTERS, each_writes_its_own_entry_and_undoes_through_the_replay)
{
    // Entries 25 to 78 make 78 - 25 + 1 = 54 rows, so adding an attribute to the block without a
    // row here stops the test. The count alone does not show that a row is paired with the right
    // entry; the helper's comparison of the block does that.
    ASSERT_EQ(
        std::size(ATTRIBUTE_ROWS), size_t(BASE_PLAYING_DATA::LAST_ATTRIBUTE - BASE_PLAYING_DATA::FIRST_ATTRIBUTE + 1));
    // The helper builds a new world for each row, so no history carries over. A failed ASSERT
    // inside it ends only that call, and the loop goes on with the next row; the helper's trace
    // tells which entry failed.
    for (const PLAYING_DATA_ENTRY_ROW& row : ATTRIBUTE_ROWS)
        expect_entry_setter_writes_its_entry(row);
}

TEST(PLAYER_ATTRIBUTE_SETTERS, a_field_out_of_reach_answers_false_and_nothing_is_recorded)
{
    // The two flags choose the person to build. with_playing_data is read only when
    // with_player_part is true, since a non-player is added before it is looked at.
    struct CASE {
        const char* what;
        bool with_player_part;
        bool with_playing_data;
        FIELD_SETTER setter;
        TYPED_VALUE value;
    };
    const CASE cases[] = {
        { "attribute of a non-player", false, false, &set_player_crossing, TYPED_VALUE(int32_t(9)) },
        { "attribute without PLAYING_DATA", true, false, &set_player_crossing,
            TYPED_VALUE(int32_t(9)) },
        { "height of a non-player", false, false, &set_player_height, TYPED_VALUE(int32_t(180)) },
        { "weight of a non-player", false, false, &set_player_weight, TYPED_VALUE(int32_t(75)) },
        { "moves of a non-player", false, false, &set_player_preferred_moves,
            TYPED_VALUE(int64_t(6)) },
    };
    // Each case gets its own world, so an edit wrongly recorded by one case cannot make a later
    // one fail.
    for (const CASE& test : cases) {
        SCOPED_TRACE(test.what);
        EDITOR_WORLD world;
        // The cast gives both arms of the outer conditional a common type: pointers to
        // ACTUAL_NON_PLAYER and ACTUAL_PLAYER do not convert to each other, but the player pointer
        // does convert to PERSON*.
        PERSON* person = !test.with_player_part ? static_cast<PERSON*>(add_person<ACTUAL_NON_PLAYER>(world, 1))
            : test.with_playing_data            ? add_player_with_playing_data(world, 1)
                                                : add_person<ACTUAL_PLAYER>(world, 1);
        EXPECT_FALSE(call_setter(world, test.setter, person, test.value));
        EXPECT_TRUE(nothing_recorded_or_marked(world));
    }

    // These two go to the setters directly, because call_setter accepts only a PERSON*. A setter
    // takes any record, so it has to find out for itself that a club has no such field, and it
    // must also cope with null.
    EDITOR_WORLD world;
    TYPED_VALUE value(int32_t(9));
    EXPECT_FALSE(set_player_crossing(world.editor, world.add_club(1), &value, true));
    EXPECT_FALSE(set_player_height(world.editor, nullptr, &value, true));
    EXPECT_TRUE(nothing_recorded_or_marked(world));
}

TEST(PLAYER_ATTRIBUTE_SETTERS, height_and_weight_live_in_the_player_part_not_in_the_block)
{
    // A player without PLAYING_DATA still has a height and a weight.
    EDITOR_WORLD world;
    // add_person attaches no PLAYING_DATA, so these calls can succeed only if the setters write to
    // the player record itself. The crossing setter refuses the same kind of player in the test
    // above.
    ACTUAL_PLAYER* player = add_person<ACTUAL_PLAYER>(world, 1);
    EXPECT_TRUE(call_setter(world, &set_player_height, player, TYPED_VALUE(int32_t(183))));
    EXPECT_TRUE(call_setter(world, &set_player_weight, player, TYPED_VALUE(int32_t(79))));
    EXPECT_EQ(player->height, 183);
    EXPECT_EQ(player->weight, 79);
}

TEST(PLAYER_ATTRIBUTE_SETTERS, the_current_attribute_answers_false_and_a_wide_value_keeps_its_low_byte)
{
    EDITOR_WORLD world;
    // The starting 16 is written straight into the block, not through a setter, so the history is
    // still empty and the first call below can be checked for recording nothing.
    const auto [player, data] = add_player_with_entry(world, 1, 63, 16); // pace

    EXPECT_FALSE(call_setter(world, &set_player_pace, player, TYPED_VALUE(int32_t(16))));
    EXPECT_TRUE(nothing_recorded_or_marked(world));

    // 200 is 0xC8, which read as a signed byte is 200 - 256 = -56. The cast to int8_t makes the
    // comparison hold whether the block stores its bytes signed or unsigned.
    EXPECT_TRUE(call_setter(world, &set_player_pace, player, TYPED_VALUE(int32_t(200))));
    EXPECT_EQ(int8_t(data->values[63]), -56);
    // The edit holds the value as narrowed, -56 and not the 200 that was passed.
    EXPECT_EQ(values_of(*world.editor.get_history()->get_edit(0)), (std::vector<int64_t> { 16, -56 }));
}

// Changes to the same field of the same person are appended to one edit, while the step count
// grows with each change. Undo therefore walks back through the values of that edit and does not
// drop the edit whole.
TEST(PLAYER_ATTRIBUTE_SETTERS, two_changes_of_one_attribute_share_an_edit_and_undo_one_at_a_time)
{
    EDITOR_WORLD world;
    const auto [player, data] = add_player_with_entry(world, 1, 62, 10); // stamina
    ASSERT_TRUE(call_setter(world, &set_player_stamina, player, TYPED_VALUE(int32_t(12))));
    ASSERT_TRUE(call_setter(world, &set_player_stamina, player, TYPED_VALUE(int32_t(15))));

    const DATABASE_EDIT_HISTORY& history = *world.editor.get_history();
    ASSERT_EQ(history.get_edit_count(), 1);
    EXPECT_EQ(values_of(*history.get_edit(0)), (std::vector<int64_t> { 10, 12, 15 }));
    EXPECT_EQ(history.get_step_count(), 2);
    // Starting from 15, the first undo steps back to 12 and the second to the original 10.
    for (int32_t expected : { 12, 10 }) {
        ASSERT_TRUE(world.editor.undo());
        EXPECT_EQ(data->values[62], expected);
    }
}

// Unlike the attribute setters, these two do not compare with the stored value first: a repeated
// 180 answers true, marks the database and adds a step of its own.
TEST(PLAYER_ATTRIBUTE_SETTERS, height_and_weight_record_and_write_every_call_even_unchanged)
{
    // The member pointer lets the test read the stored number directly, without going through a
    // getter.
    struct CASE {
        const char* what;
        FIELD_SETTER setter;
        uint16_t ACTUAL_PLAYER::*field;
    };
    const CASE cases[] = {
        { "height", &set_player_height, &ACTUAL_PLAYER::height },
        { "weight", &set_player_weight, &ACTUAL_PLAYER::weight },
    };
    for (const CASE& test : cases) {
        SCOPED_TRACE(test.what);
        EDITOR_WORLD world;
        // 0 is "not known": the player's getters would make a figure up,
        // but undo must bring the stored 0 back.
        ACTUAL_PLAYER* player = add_person<ACTUAL_PLAYER>(world, 1);
        ASSERT_TRUE(call_setter(world, test.setter, player, TYPED_VALUE(int32_t(180))));
        // Clearing the flag and the notes after the first call means that what is seen below comes
        // from the second, unchanged call alone. The history is kept, so both calls can be counted
        // there.
        world.editor.set_modified(false);
        world.screen.notes.clear();
        EXPECT_TRUE(call_setter(world, test.setter, player, TYPED_VALUE(int32_t(180))));
        EXPECT_TRUE(world.editor.is_modified());
        EXPECT_EQ(world.screen.count(DATABASE_EDITOR::EVENT_MODIFIED), 1);

        const DATABASE_EDIT_HISTORY& history = *world.editor.get_history();
        ASSERT_EQ(history.get_edit_count(), 1);
        // The 0 is the value before the first call, and each call then appended its 180, giving
        // three values for two steps.
        EXPECT_EQ(values_of(*history.get_edit(0)), (std::vector<int64_t> { 0, 180, 180 }));
        EXPECT_EQ(history.get_step_count(), 2);

        // The first undo goes from the second 180 to the first, so the field looks the same
        // afterwards. Only the second undo reaches the 0.
        ASSERT_TRUE(world.editor.undo());
        EXPECT_EQ(player->*test.field, 180);
        ASSERT_TRUE(world.editor.undo());
        EXPECT_EQ(player->*test.field, 0);
    }
}

// The third way of treating an unchanged value: the answer is true, as for height and weight, but
// nothing is written to the history, as for the attributes.
TEST(PLAYER_ATTRIBUTE_SETTERS, preferred_moves_keep_all_64_bits_and_an_unchanged_mask_answers_true)
{
    EDITOR_WORLD world;
    ACTUAL_PLAYER* player = add_person<ACTUAL_PLAYER>(world, 1);
    // Set directly on the record, so the history starts empty and 0x5 becomes the old value of the
    // first edit.
    player->preferred_moves = 0x5;
    // Bits 63, 40 and 0 are set. Passing through 32 bits anywhere would lose the upper two, and
    // bit 63 makes the signed number negative, so its sign has to survive as well.
    const int64_t mask = int64_t(0x8000000000000001ULL | (1ULL << 40));

    EXPECT_TRUE(call_setter(world, &set_player_preferred_moves, player, TYPED_VALUE(int64_t(0x5))));
    EXPECT_TRUE(nothing_recorded_or_marked(world));

    ASSERT_TRUE(call_setter(world, &set_player_preferred_moves, player, TYPED_VALUE(mask)));
    EXPECT_EQ(player->preferred_moves, uint64_t(mask));
    // values_of reads each value as a 64-bit number, so a mask cut short in the history would show
    // up here even if the record itself were right.
    EXPECT_EQ(values_of(*world.editor.get_history()->get_edit(0)), (std::vector<int64_t> { 0x5, mask }));
    ASSERT_TRUE(world.editor.undo());
    EXPECT_EQ(player->preferred_moves, 0x5u);
    // Redo takes the mask from the history and not from the caller, so this checks that the replay
    // also writes back all 64 bits.
    ASSERT_TRUE(world.editor.redo());
    EXPECT_EQ(player->preferred_moves, uint64_t(mask));
}
