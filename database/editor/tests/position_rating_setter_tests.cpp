// The position rating setters: one per entry 0 to 24 of a player's
// PLAYING_DATA block.
#include "database/code/records/people/official.h"
#include "database/editor/setters/position_rating_setter_list.h"
#include "database/editor/tests/player_setter_test_support.h"

#include <gtest/gtest.h>

namespace {

// The number in each row is what the test trusts: a setter that writes any other entry fails,
// whatever its name suggests. The rows must cover each rating entry once, 0 to 24, which makes 25.
const PLAYING_DATA_ENTRY_ROW RATING_ROWS[] = {
    { &set_player_rating_goalkeeper, 0 }, // 'goal'
    { &set_player_rating_sweeper, 1 }, // 'swep'
    { &set_player_rating_defender, 2 }, // 'defn'
    { &set_player_rating_defensive_midfielder, 3 }, // 'defm'
    { &set_player_rating_midfielder, 4 }, // 'midf'
    { &set_player_rating_attacking_midfielder, 5 }, // 'atkm'
    { &set_player_rating_attacker, 6 }, // 'attk'
    { &set_player_rating_wing_back, 7 }, // 'wing'
    { &set_player_rating_free_role, 8 }, // 'free'
    { &set_player_rating_right_side, 9 }, // 'rght'
    { &set_player_rating_left_side, 10 }, // 'left'
    { &set_player_rating_central, 11 }, // 'cent'
    { &set_player_rating_left_back, 12 }, // 'defl'
    { &set_player_rating_centre_back, 13 }, // 'defc'
    { &set_player_rating_right_back, 14 }, // 'defr'
    { &set_player_rating_defensive_midfielder_centre, 15 }, // 'demc'
    { &set_player_rating_left_midfielder, 16 }, // 'midl'
    { &set_player_rating_central_midfielder, 17 }, // 'midc'
    { &set_player_rating_right_midfielder, 18 }, // 'midr'
    { &set_player_rating_left_winger, 19 }, // 'atml'
    { &set_player_rating_attacking_midfielder_centre, 20 }, // 'atmc'
    { &set_player_rating_right_winger, 21 }, // 'atmr'
    { &set_player_rating_attacker_centre, 22 }, // 'attc'
    { &set_player_rating_left_wing_back, 23 }, // 'wbls'
    { &set_player_rating_right_wing_back, 24 }, // 'wbrs'
};

} // namespace

TEST(POSITION_RATING_SETTERS, each_writes_its_own_entry_and_undoes_through_the_replay)
{
    // Entries 3 and 15 share the name "Defensive Midfielder", 5 and 20
    // "Attacking Midfielder", and 22 has none: the table tells them apart.
    ASSERT_EQ(std::size(RATING_ROWS), size_t(BASE_PLAYING_DATA::POSITION_COUNT));
    // Each row runs on its own player, whose other entries are all 0, so a setter that writes a
    // neighbouring entry shows a 17 where a 0 is expected.
    for (const PLAYING_DATA_ENTRY_ROW& row : RATING_ROWS)
        expect_entry_setter_writes_its_entry(row);
}

// A rating needs a person with a player part and a PLAYING_DATA record attached. The cases take
// these away in turn, down to having no person at all.
TEST(POSITION_RATING_SETTERS, a_person_without_a_rating_block_answers_false_and_nothing_is_recorded)
{
    // The person has to be added to the world of the running case, so a row holds a function that
    // makes him and not a pointer. The lambdas capture nothing and name PERSON* as their result,
    // which lets them all convert to this one pointer type.
    struct CASE {
        const char* what;
        PERSON* (*make)(EDITOR_WORLD&);
    };
    const CASE cases[] = {
        { "a stored non-player",
            [](EDITOR_WORLD& world) -> PERSON* { return add_person<ACTUAL_NON_PLAYER>(world, 1); } },
        { "an official", [](EDITOR_WORLD& world) -> PERSON* { return add_person<OFFICIAL>(world, 1); } },
        { "a player without PLAYING_DATA",
            [](EDITOR_WORLD& world) -> PERSON* { return add_person<ACTUAL_PLAYER>(world, 1); } },
        { "no record", [](EDITOR_WORLD&) -> PERSON* { return nullptr; } },
    };
    for (const CASE& test : cases) {
        SCOPED_TRACE(test.what);
        EDITOR_WORLD world;
        PERSON* person = test.make(world);
        EXPECT_FALSE(
            call_setter(world, &set_player_rating_goalkeeper, person, TYPED_VALUE(int32_t(12))));
        EXPECT_TRUE(nothing_recorded_or_marked(world));
    }

    // A city is not a PERSON and cannot go through call_setter, so the setter is called directly,
    // with the value passed by pointer.
    EDITOR_WORLD world;
    TYPED_VALUE value(int32_t(12));
    EXPECT_FALSE(set_player_rating_goalkeeper(world.editor, world.add_city(1), &value, true));
    EXPECT_TRUE(nothing_recorded_or_marked(world));
}

TEST(POSITION_RATING_SETTERS, the_current_rating_answers_false_and_a_wide_value_keeps_its_low_byte)
{
    EDITOR_WORLD world;
    // Entry 13 is the centre back rating. It is filled in directly, so the 14 leaves no trace in
    // the history.
    const auto [player, data] = add_player_with_entry(world, 1, 13, 14);

    EXPECT_FALSE(call_setter(world, &set_player_rating_centre_back, player, TYPED_VALUE(int32_t(14))));
    EXPECT_TRUE(nothing_recorded_or_marked(world));
    // 270 is 14 in its low byte: still the current rating.
    EXPECT_FALSE(
        call_setter(world, &set_player_rating_centre_back, player, TYPED_VALUE(int32_t(270))));
    EXPECT_TRUE(nothing_recorded_or_marked(world));

    // The low byte of 200 differs from 14, so this one is written. As a signed byte it is 200 -
    // 256 = -56, and the history records that narrowed value.
    EXPECT_TRUE(call_setter(world, &set_player_rating_centre_back, player, TYPED_VALUE(int32_t(200))));
    EXPECT_EQ(int8_t(data->values[13]), -56);
    EXPECT_EQ(values_of(*world.editor.get_history()->get_edit(0)), (std::vector<int64_t> { 14, -56 }));
}

// An edit belongs to one setter as well as one person, so three different setters give three
// edits, where repeated calls of one setter would share a single edit.
TEST(POSITION_RATING_SETTERS, three_ratings_of_one_player_make_three_edits_undone_one_by_one)
{
    EDITOR_WORLD world;
    // A person who is both player and non-player is used here, which shows that the setters reach
    // the rating block of this kind too and not just that of a plain ACTUAL_PLAYER.
    ACTUAL_PLAYER_AND_NON_PLAYER* player = add_player_with_playing_data<ACTUAL_PLAYER_AND_NON_PLAYER>(world, 1);
    PLAYING_DATA& data = *player->get_playing_data();
    ASSERT_TRUE(call_setter(world, &set_player_rating_left_back, player, TYPED_VALUE(int32_t(15))));
    ASSERT_TRUE(call_setter(world, &set_player_rating_centre_back, player, TYPED_VALUE(int32_t(16))));
    ASSERT_TRUE(call_setter(world, &set_player_rating_right_back, player, TYPED_VALUE(int32_t(17))));
    EXPECT_EQ(world.editor.get_history()->get_edit_count(), 3);

    struct AFTER_UNDO {
        int32_t left_back, centre_back, right_back;
    };
    // The last change goes first: right back drops from 17 to 0, then centre back from 16, then
    // left back from 15. Checking all three entries after each undo shows that a step touches only
    // its own rating.
    const AFTER_UNDO expected[] = { { 15, 16, 0 }, { 15, 0, 0 }, { 0, 0, 0 } };
    for (const AFTER_UNDO& after : expected) {
        ASSERT_TRUE(world.editor.undo());
        EXPECT_EQ(data.values[12], after.left_back);
        EXPECT_EQ(data.values[13], after.centre_back);
        EXPECT_EQ(data.values[14], after.right_back);
    }
    // Three undos must use up the history, so the three calls recorded exactly one step each.
    EXPECT_FALSE(world.editor.can_undo());
}
