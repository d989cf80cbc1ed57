// The number pages outside the playing attribute block: coaching, mental
// and reputation, on one person of each kind.
#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/person_data.h"
#include "database/editor/panels/people/person_attributes_coaching_panel.h"
#include "database/editor/panels/people/person_attributes_mental_panel.h"
#include "database/editor/panels/people/person_attributes_reputation_panel.h"
#include "database/editor/panels/tests/page_test_support.h"
#include "database/editor/setters/person_detail_setter_list.h"
#include "database/editor/setters/person_setter_parts.h"
#include "database/editor/tests/person_setter_test_support.h"
#include "database/editor/tests/player_setter_test_support.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr uint32_t MARKING = four_char_code("mark");
constexpr uint32_t COACHING_ATTACKING = four_char_code("coat");
constexpr uint32_t JUDGING_ABILITY = four_char_code("judg");

} // namespace

TEST(PERSON_ATTRIBUTES_COACHING_PANEL, edits_the_non_player_bytes_and_never_byte_38)
{
    PERSON_SETTER_WORLD people;
    PAGE_RIG<PERSON_ATTRIBUTES_COACHING_PANEL> rig(people.world);
    NON_PLAYING_DATA& data = people.staff_records[1]; // the player and non-player's
    for (int32_t entry = 0; entry < 40; ++entry)
        data.values[entry] = uint8_t(10 + entry % 5);
    data.values[STAFF_UNEDITED_BYTE] = 77;
    rig.show(people.both);
    EXPECT_EQ(rig.text_of(MARKING), "12"); // byte 7
    rig.type(four_char_code("free"), "3");
    EXPECT_EQ(data.values[STAFF_FREE_ROLES], 3);
    EXPECT_EQ(rig.text_of(MARKING), "12");
    const auto values = [&] { return std::vector<uint8_t>(std::begin(data.values), std::end(data.values)); };
    const std::vector<uint8_t> typed = values();
    rig.press(PERSON_NUMBER_PAGE::SET_ALL, 20);
    const std::vector<uint8_t> set_all = values();
    rig.press(PERSON_NUMBER_PAGE::INCREASE_ALL);
    rig.press(PERSON_NUMBER_PAGE::DECREASE_ALL);
    const std::vector<uint8_t> decreased = values();
    EXPECT_EQ(data.values[STAFF_MARKING], 19);
    EXPECT_EQ(rig.text_of(MARKING), "19");
    EXPECT_EQ(data.values[STAFF_UNEDITED_BYTE], 77);
    // The box typed, then one step for the 39 fields set to 20, none for
    // no field raised past 20, one for the 39 lowered to 19.
    EXPECT_EQ(rig.undo_steps(), 3);
    ASSERT_TRUE(people.editor().undo());
    EXPECT_EQ(values(), set_all) << "one undo gives back every field Decrease All changed";
    ASSERT_TRUE(people.editor().undo());
    EXPECT_EQ(values(), typed) << "and one every field Set All changed";
    ASSERT_TRUE(people.editor().redo());
    ASSERT_TRUE(people.editor().redo());
    EXPECT_EQ(values(), decreased) << "two redos make both again";

    // A player who is no non-player shows nothing here, greyed, and a
    // text given the box gives way to nothing.
    rig.show(people.player);
    EXPECT_EQ(rig.text_of(MARKING), "");
    EXPECT_FALSE(rig.boxes[MARKING]->is_enabled());
    rig.type(MARKING, "5");
    EXPECT_EQ(rig.text_of(MARKING), "");
    EXPECT_EQ(rig.undo_steps(), 3);
}

TEST(PERSON_ATTRIBUTES_COACHING_PANEL, rated_entries_show_and_step_the_rating_the_records_read)
{
    // A rated entry's byte is an offset from the current ability: the page
    // shows and steps the rating, and stores a byte that reads the step.
    struct CASE {
        int16_t ability;
        int8_t raw;
        int32_t rating;
        int32_t increased;
        int32_t decreased;
    };
    const CASE cases[] = {
        { 100, 40, 18, 19, 17 },  // a plain byte step would give 15 either way
        { 100, 127, 20, 20, 19 }, // at the top: an increase keeps the byte
        { 100, -128, 1, 2, 1 },   // at the bottom: a decrease keeps the byte
        { 0, 0, 7, 8, 6 },
        { 200, -128, 4, 5, 4 },   // no byte reads 3 at this ability
        { 200, 40, 20, 20, 19 },
    };
    for (const CASE& c : cases) {
        for (const uint32_t button : { PERSON_NUMBER_PAGE::INCREASE_ALL, PERSON_NUMBER_PAGE::DECREASE_ALL }) {
            const bool up = button == PERSON_NUMBER_PAGE::INCREASE_ALL;
            SCOPED_TRACE(testing::Message() << "ability " << c.ability << ", byte " << int32_t(c.raw) << (up ? ", up" : ", down"));
            PERSON_SETTER_WORLD people;
            PAGE_RIG<PERSON_ATTRIBUTES_COACHING_PANEL> rig(people.world);
            people.staff->set_current_ability(c.ability);
            NON_PLAYING_DATA& data = people.staff_records[0];
            for (int32_t entry = 0; entry < NON_PLAYING_DATA::VALUE_COUNT; ++entry)
                data.values[entry] = uint8_t(entry < ACTUAL_NON_PLAYER::FIRST_RATED_ATTRIBUTE ? 10 : c.raw);
            rig.show(people.staff);
            EXPECT_EQ(rig.text_of(COACHING_ATTACKING), std::to_string(c.rating));
            EXPECT_EQ(rig.text_of(JUDGING_ABILITY), std::to_string(c.rating));
            rig.press(button);
            const int32_t expected = up ? c.increased : c.decreased;
            for (const NON_PLAYING_DATA_BYTE entry : { STAFF_COACHING_ATTACKING, STAFF_JUDGING_ABILITY, STAFF_CCHG }) {
                const int8_t byte = int8_t(data.values[entry]);
                EXPECT_EQ(people.staff->get_staff_rating(byte), expected) << entry;
                if (expected == c.rating) {
                    EXPECT_EQ(byte, c.raw) << "a rating that does not move keeps its byte";
                }
            }
            EXPECT_EQ(rig.text_of(COACHING_ATTACKING), std::to_string(expected));
            EXPECT_EQ(data.values[STAFF_MARKING], up ? 11 : 9) << "the bytes below 26 are the values";
            EXPECT_EQ(data.values[STAFF_UNEDITED_BYTE], uint8_t(c.raw));
        }
    }
}

TEST(PERSON_ATTRIBUTES_COACHING_PANEL, typed_values_keep_to_each_entrys_scale_and_other_bytes_stay)
{
    PERSON_SETTER_WORLD people;
    PAGE_RIG<PERSON_ATTRIBUTES_COACHING_PANEL> rig(people.world);
    people.staff->set_current_ability(100);
    NON_PLAYING_DATA& data = people.staff_records[0];
    for (int32_t entry = 0; entry < NON_PLAYING_DATA::VALUE_COUNT; ++entry)
        data.values[entry] = uint8_t(entry < ACTUAL_NON_PLAYER::FIRST_RATED_ATTRIBUTE ? 1 : 40);
    data.values[STAFF_WIDTH] = 25; // beyond 0-20, as a file may hold
    std::vector<uint8_t> before(std::begin(data.values), std::end(data.values));
    rig.show(people.staff);
    EXPECT_EQ(rig.text_of(four_char_code("widt")), "25");

    struct CASE {
        uint32_t field;
        const char* typed;
        const char* shown;
    };
    const CASE cases[] = {
        { MARKING, "0", "0" },               // 0 is a value below entry 26
        { MARKING, "21", "0" },              // refused
        { MARKING, "0-3", "0" },             // refused, though it reads as 0
        { MARKING, "0 ", "0" },              // 0 again: the box shows it plainly
        { COACHING_ATTACKING, "0", "18" },   // a rating is 1 to 20: refused
        { COACHING_ATTACKING, "21", "18" },  // refused
        { COACHING_ATTACKING, "19", "19" },
        { COACHING_ATTACKING, "1", "1" },
        { JUDGING_ABILITY, "20", "20" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " " << c.typed);
        rig.type(c.field, c.typed);
        EXPECT_EQ(rig.text_of(c.field), c.shown);
    }
    EXPECT_EQ(data.values[STAFF_MARKING], 0);
    EXPECT_EQ(people.staff->get_staff_rating(int8_t(data.values[STAFF_COACHING_ATTACKING])), 1);
    EXPECT_EQ(people.staff->get_staff_rating(int8_t(data.values[STAFF_JUDGING_ABILITY])), 20);
    // The nearest byte that reads 20 from 40, not any byte that does.
    EXPECT_EQ(people.staff->get_staff_rating(int8_t(data.values[STAFF_JUDGING_ABILITY] - 1)), 19);
    for (int32_t entry = 0; entry < NON_PLAYING_DATA::VALUE_COUNT; ++entry) {
        if (entry != STAFF_MARKING && entry != STAFF_COACHING_ATTACKING && entry != STAFF_JUDGING_ABILITY) {
            EXPECT_EQ(data.values[entry], before[size_t(entry)]) << "entry " << entry << " was not typed into";
        }
    }

    // Decrease reaches 0 below entry 26; a value beyond 20 comes back to 20.
    rig.press(PERSON_NUMBER_PAGE::DECREASE_ALL);
    EXPECT_EQ(data.values[STAFF_ATTACKING], 0);
    EXPECT_EQ(data.values[STAFF_MARKING], 0);
    EXPECT_EQ(data.values[STAFF_WIDTH], 20);
}

TEST(PERSON_ATTRIBUTES_MENTAL_PANEL, stores_nothing_without_person_data_and_keeps_the_ends)
{
    PERSON_SETTER_WORLD people;
    PAGE_RIG<PERSON_ATTRIBUTES_MENTAL_PANEL> rig(people.world);
    PERSON_DATA& personality = people.personality[0];
    personality.ambition = 20;
    personality.loyalty = 1;
    rig.show(people.player);
    EXPECT_EQ(rig.text_of(four_char_code("ambt")), "20");
    rig.press(PERSON_NUMBER_PAGE::INCREASE_ALL);
    EXPECT_EQ(personality.ambition, 20);
    EXPECT_EQ(personality.loyalty, 2);
    rig.press(PERSON_NUMBER_PAGE::DECREASE_ALL);
    rig.press(PERSON_NUMBER_PAGE::DECREASE_ALL);
    EXPECT_EQ(personality.loyalty, 1);
    const int32_t steps = rig.steps();
    rig.type(four_char_code("loyl"), "200"); // does not fit the scale
    EXPECT_EQ(personality.loyalty, 1);
    EXPECT_EQ(rig.text_of(four_char_code("loyl")), "1");

    // A retired person has no person data: nothing of the player's shows,
    // and the boxes are greyed.
    rig.show(people.retired);
    EXPECT_EQ(rig.text_of(four_char_code("ambt")), "");
    EXPECT_FALSE(rig.boxes[four_char_code("ambt")]->is_enabled());
    rig.type(four_char_code("ambt"), "4");
    rig.press(PERSON_NUMBER_PAGE::INCREASE_ALL);
    EXPECT_EQ(rig.text_of(four_char_code("ambt")), "");
    EXPECT_EQ(rig.steps(), steps);

    // Every value at the top of the scale: an increase stores nothing.
    for (int32_t field = 0; field < rig.page.get_field_count(); ++field)
        personality.set_value(rig.page.get_field(field).entry, 20);
    rig.show(people.player);
    people.editor().set_modified(false);
    rig.press(PERSON_NUMBER_PAGE::INCREASE_ALL);
    EXPECT_EQ(rig.steps(), steps);
    EXPECT_FALSE(people.editor().is_modified());
    EXPECT_EQ(rig.text_of(four_char_code("ambt")), "20");
    EXPECT_EQ(personality.ambition, 20);
}

TEST(PERSON_ATTRIBUTES_REPUTATION_PANEL, shows_the_groups_of_the_persons_kinds)
{
    struct CASE {
        PERSON_KIND kind;
        bool playing_shown;
        bool non_playing_shown;
    };
    const CASE cases[] = {
        { PERSON_KIND::PLAYER, true, false },
        { PERSON_KIND::STAFF, false, true },
        { PERSON_KIND::BOTH, true, true },
        { PERSON_KIND::OFFICIAL, false, false },
    };
    PERSON_SETTER_WORLD people;
    PAGE_RIG<PERSON_ATTRIBUTES_REPUTATION_PANEL> rig(people.world);
    CONTAINER* playing = new CONTAINER;
    playing->set_id(four_char_code("plyg"));
    rig.page.add_child(playing, false, -1);
    CONTAINER* non_playing = new CONTAINER;
    non_playing->set_id(four_char_code("nonp"));
    rig.page.add_child(non_playing, false, -1);
    for (const CASE& c : cases) {
        SCOPED_TRACE(int32_t(c.kind));
        rig.show(people.person(c.kind));
        EXPECT_EQ(playing->is_visible(), c.playing_shown);
        EXPECT_EQ(non_playing->is_visible(), c.non_playing_shown);
    }
    rig.show(nullptr);
    EXPECT_FALSE(playing->is_visible());
    EXPECT_FALSE(non_playing->is_visible());
}

TEST(PERSON_ATTRIBUTES_REPUTATION_PANEL, edits_reputations_on_1_to_10000_and_abilities_on_0_to_200)
{
    PERSON_SETTER_WORLD people;
    PAGE_RIG<PERSON_ATTRIBUTES_REPUTATION_PANEL> rig(people.world);
    ACTUAL_PLAYER* player = people.player;
    player->set_current_ability(100); // holds the world reputation to 2500
    rig.show(player);
    rig.type(four_char_code("home"), "5000");
    EXPECT_EQ(player->get_home_reputation(), 5000);
    EXPECT_EQ(rig.text_of(four_char_code("home")), "5000");
    rig.type(four_char_code("home"), "12000");
    EXPECT_EQ(player->get_home_reputation(), 5000);
    EXPECT_EQ(rig.text_of(four_char_code("home")), "5000");
    rig.type(four_char_code("wrld"), "9000");
    EXPECT_EQ(player->get_world_reputation(), 2500);
    rig.type(four_char_code("curr"), "250");
    EXPECT_EQ(player->get_current_ability(), 100);
    rig.type(four_char_code("curr"), "200");
    rig.type(four_char_code("potn"), "200");
    const int32_t steps = rig.steps();
    rig.press(PERSON_NUMBER_PAGE::INCREASE_ALL);
    EXPECT_EQ(player->get_current_ability(), 200);
    EXPECT_EQ(player->get_home_reputation(), 5001);

    // Abilities at 200 and reputations at 10000: an increase stores
    // nothing.
    EDITOR_WORLD top_world;
    PAGE_RIG<PERSON_ATTRIBUTES_REPUTATION_PANEL> top(top_world);
    auto* best = add_person<ACTUAL_PLAYER>(top_world, 90);
    best->set_current_ability(200);
    best->set_potential_ability(200);
    best->set_home_reputation(10000);
    best->set_world_reputation(10000);
    best->current_reputation = 10000;
    top.show(best);
    EXPECT_EQ(top.text_of(four_char_code("curr")), "200");
    EXPECT_EQ(top.text_of(four_char_code("wrld")), "10000");
    top.press(PERSON_NUMBER_PAGE::INCREASE_ALL);
    EXPECT_EQ(top.steps(), 0);
    EXPECT_FALSE(top_world.editor.is_modified());

    // A world reputation above what the ability allows (as a file may hold
    // it) is never lowered by an increase.
    TYPED_VALUE low_ability(int32_t(20));
    set_player_current_ability(people.editor(), player, &low_ability, false);
    rig.show(player);
    const int16_t world_before = player->get_world_reputation();
    rig.press(PERSON_NUMBER_PAGE::INCREASE_ALL);
    EXPECT_EQ(player->get_world_reputation(), world_before);
    EXPECT_GT(rig.steps(), steps);
}
