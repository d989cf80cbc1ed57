/*
 * Exercises the setters that write team fields and the style bytes of clubs and nations, and the
 * helper that fills kit colour pairs. A test builds a small world, clears the history, hands a
 * typed value to a setter, then checks the stored field, the step count and what undo or redo
 * brings back. The step counts are absolute, so the clearing has to come after the set-up and
 * before the call under test. A team may share its unique id with a club, and then a change to the
 * team reaches that club too.
 */
#include "database/editor/setters/kit_colour_pairs.h"
#include "database/editor/setters/team_setter_list.h"
#include "database/editor/tests/team_club_setter_test_support.h"

#include <gtest/gtest.h>

using namespace team_club_setter_tests;

// [SECTION] Team details

TEST(TEAM_SETTERS, store_compare_record_and_undo_team_fields)
{
    // Reputation is read as 16 bits because its rows store 2000, which a byte could not hold. The
    // other three fields are single bytes, so 300 comes back as 300 - 256 = 44.
    const NUMBER_FIELD reputation = WORLD_NUMBER_FIELD(reserves, reputation, uint16_t);
    const NUMBER_FIELD homd = WORLD_NUMBER_FIELD(reserves, homd, uint8_t);
    const NUMBER_FIELD last_position = WORLD_NUMBER_FIELD(reserves, last_position, uint8_t);
    const NUMBER_FIELD national_position = WORLD_NUMBER_FIELD(national_team, last_position, uint8_t);
    const int32_t team = RECORD_TYPE_TEAM;
    // Most rows pair a value that differs with the value already held. The two flags after the
    // expected stored value are true for a change and false for an unchanged value.
    const NUMBER_SETTER_CASE cases[] = {
        { "reputation", &set_team_reputation, reputation, 100, 2000, true, 2000, true, true, team },
        { "reputation unchanged", &set_team_reputation, reputation, 2000, 2000, true, 2000, false,
            false, team },
        { "homd", &set_team_homd, homd, 5, 9, true, 9, true, true, team },
        { "homd unchanged", &set_team_homd, homd, 9, 9, true, 9, false, false, team },
        { "last position", &set_team_last_position, last_position, 0, 12, true, 12, true, true,
            team },
        // The low 8 bits of the value.
        { "last position 300", &set_team_last_position, last_position, 0, 300, true, 44, true, true,
            team },
        { "last position unchanged", &set_team_last_position, last_position, 7, 7, true, 7, false,
            false, team },
        { "a national team is a team", &set_team_last_position, national_position, 1, 3, true, 3,
            true, true, team },
    };
    check_cases(cases);
}

TEST(TEAM_SETTERS, refuse_what_is_not_a_team_or_a_container)
{
    // Team setters get clubs, nations, a competition or no record. Style setters get a team, a
    // competition or no record, but not a club or nation, since those two are containers they
    // accept.
    const WRONG_RECORD_CASE cases[] = {
        { "type of a club", &set_team_type, WORLD_RECORD(club) },
        { "name of a nation", &set_team_name, WORLD_RECORD(nation) },
        { "short name of a competition", &set_team_short_name, WORLD_RECORD(competition) },
        { "reputation of a club", &set_team_reputation, WORLD_RECORD(club) },
        { "homd of nothing", &set_team_homd, no_record },
        { "last position of a nation", &set_team_last_position, WORLD_RECORD(nation) },
        { "style of a team", &set_team_container_attacking, WORLD_RECORD(main_team) },
        { "formation of a competition", &set_team_container_preferred_formation,
            WORLD_RECORD(competition) },
        { "style of nothing", &set_team_container_width, no_record },
    };
    check_cases(cases);
}

// A team without a twin club: only its own type changes, as one step.
TEST(TEAM_SETTERS, type_of_a_team_without_a_twin_club)
{
    TEAM_CLUB_WORLD w;
    w.forget();
    TYPED_VALUE type{ int32_t(TEAM_TYPE_B) };
    ASSERT_TRUE(set_team_type(w.editor(), w.reserves, &type, true));
    EXPECT_EQ(w.reserves->team_type, TEAM_TYPE_B);
    // With no twin to rename there are no markers around the edit, so the history holds the type
    // change alone.
    EXPECT_EQ(w.history().get_step_count(), 1);
    EXPECT_EQ(text_of(w.club->name), u"Rovers FC");
    // Setting the type already held succeeds but adds no step, so the single undo below still
    // takes back the real change.
    EXPECT_TRUE(set_team_type(w.editor(), w.reserves, &type, true)) << "unchanged";
    EXPECT_EQ(w.history().get_step_count(), 1);
    EXPECT_TRUE(w.editor().undo());
    EXPECT_EQ(w.reserves->team_type, TEAM_TYPE_RESERVES);

    // The byte is widened with its sign.
    TYPED_VALUE negative{ int32_t(0x1FF) };
    // 0x1FF is cut to its low byte, 0xFF, which reads as -1 in a signed byte and not as 255.
    ASSERT_TRUE(set_team_type(w.editor(), w.reserves, &negative, true));
    EXPECT_EQ(w.reserves->team_type, -1);
}

// The reserve team that is also a club of its own (same unique id): a
// change of its type renames the twin club from the team's new texts, and
// one undo puts back the twin's own names, not names made from the old type.
TEST(TEAM_SETTERS, type_change_renames_the_twin_club_and_undoes_as_one_step)
{
    TEAM_CLUB_WORLD w;
    // The id has to be the one the reserve team carries, as that match is what makes this club the
    // twin.
    CLUB* twin = w.world.add_club(501);
    // These texts cannot be built from the club's names and a team type, so the undo check can
    // tell restored names from recomputed ones.
    twin->name = "Rovers Second Club";
    twin->short_name = "Rovers 2";
    w.forget();

    TYPED_VALUE type{ int32_t(TEAM_TYPE_B) };
    ASSERT_TRUE(set_team_type(w.editor(), w.reserves, &type, true));
    EXPECT_EQ(w.reserves->team_type, TEAM_TYPE_B);
    // The long form is the club's name, Rovers FC, with B added; the short form starts from Rovers
    // United instead.
    EXPECT_EQ(text_of(twin->name), u"Rovers FC B");
    EXPECT_EQ(text_of(twin->short_name), u"Rovers United B");
    EXPECT_EQ(text_of(w.club->name), u"Rovers FC") << "the team's own club is not its twin";
    // The twin's names are recorded ahead of the type. Undone from last to first, the type goes
    // back before them, so the twin's own texts are written last and stand over any name made from
    // the type.
    EXPECT_EQ(w.history().get_step_count(), 5) << "marker, twin name, twin short name, type, marker";

    EXPECT_TRUE(w.editor().undo());
    EXPECT_EQ(w.reserves->team_type, TEAM_TYPE_RESERVES);
    EXPECT_EQ(text_of(twin->name), u"Rovers Second Club");
    EXPECT_EQ(text_of(twin->short_name), u"Rovers 2");
    // One undo used up all five steps, both markers included.
    EXPECT_FALSE(w.editor().can_undo());

    EXPECT_TRUE(w.editor().redo());
    EXPECT_EQ(w.reserves->team_type, TEAM_TYPE_B);
    EXPECT_EQ(text_of(twin->name), u"Rovers FC B");
    EXPECT_EQ(text_of(twin->short_name), u"Rovers United B");

    // A replay (record_undo off) renames the twin without recording.
    w.forget();
    TYPED_VALUE under_21{ int32_t(TEAM_TYPE_UNDER_21) };
    ASSERT_TRUE(set_team_type(w.editor(), w.reserves, &under_21, false));
    EXPECT_EQ(text_of(twin->name), u"Rovers FC Under 21s");
    EXPECT_EQ(w.history().get_step_count(), 0);
    // A change made without recording still counts as unsaved.
    EXPECT_TRUE(w.editor().is_modified());
}

TEST(TEAM_SETTERS, names_carry_over_to_the_twin_club)
{
    struct CASE {
        const char* name;
        FIELD_SETTER setter;
        // Must differ from value_in, because an unchanged text records nothing and the count of
        // four steps would fail.
        const char16_t* team_before;
        // Also the text expected in the team's own field afterwards: an empty name is stored as
        // empty, and only the twin receives the composed one.
        const char16_t* value_in;
        const char16_t* twin_after; // the twin's name (name setter) or short name
    };
    // The composed names differ by form: Rovers FC with Reserves for the name, Rovers United with
    // Res. for the short name.
    const CASE cases[] = {
        // An empty name: the twin takes the name the team now shows.
        { "empty name", &set_team_name, u"Old Reserves", u"", u"Rovers FC Reserves" },
        { "name", &set_team_name, u"", u"Rovers Academy", u"Rovers Academy" },
        { "short name", &set_team_short_name, u"", u"Rov Res", u"Rov Res" },
        { "empty short name", &set_team_short_name, u"Rov Res", u"", u"Rovers United Res." },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        TEAM_CLUB_WORLD w;
        CLUB* twin = w.world.add_club(501);
        twin->name = "Twin Name";
        twin->short_name = "Twin Short";
        // Any setter other than the short name's is taken for the name setter, so a row with a
        // third setter would check the wrong pair of fields.
        const bool short_form = c.setter == &set_team_short_name;
        // References to the live fields, so the checks after the setter, undo and redo read the
        // current text through them.
        STRING& team_field = short_form ? w.reserves->short_name : w.reserves->name;
        STRING& twin_field = short_form ? twin->short_name : twin->name;
        // Written straight into the field, past the setter, so the twin keeps its own names until
        // the call under test.
        team_field = STRING(c.team_before);
        w.forget();

        TYPED_VALUE value{ STRING(c.value_in) };
        ASSERT_TRUE(c.setter(w.editor(), w.reserves, &value, true));
        EXPECT_EQ(text_of(team_field), c.value_in);
        EXPECT_EQ(text_of(twin_field), c.twin_after);
        // One step fewer than a type change, since only the twin's matching text is renamed.
        EXPECT_EQ(w.history().get_step_count(), 4) << "marker, twin, team, marker";

        EXPECT_TRUE(w.editor().undo());
        EXPECT_EQ(text_of(team_field), c.team_before);
        EXPECT_EQ(text_of(twin_field), short_form ? u"Twin Short" : u"Twin Name");
        EXPECT_TRUE(w.editor().redo());
        EXPECT_EQ(text_of(team_field), c.value_in);
        EXPECT_EQ(text_of(twin_field), c.twin_after);

        // After the redo the team already holds value_in, so once the history is cleared the same
        // call must leave no step and no modified mark.
        w.forget();
        EXPECT_TRUE(c.setter(w.editor(), w.reserves, &value, true)) << "unchanged";
        EXPECT_EQ(w.history().get_step_count(), 0);
        EXPECT_FALSE(w.editor().is_modified());
    }
}

// The main team shares its club's unique id: naming it names the club, and
// undo gives the club its name back.
TEST(TEAM_SETTERS, main_team_name_renames_its_own_club)
{
    TEAM_CLUB_WORLD w;
    w.forget();
    TYPED_VALUE value{ STRING("Rovers Town") };
    ASSERT_TRUE(set_team_name(w.editor(), w.main_team, &value, true));
    EXPECT_EQ(text_of(w.club->name), u"Rovers Town");
    EXPECT_TRUE(w.editor().undo());
    // The team's name goes back to empty, which holds no trace of Rovers FC, so the club's old
    // name has to come back from its own recorded text.
    EXPECT_EQ(text_of(w.main_team->name), u"");
    EXPECT_EQ(text_of(w.club->name), u"Rovers FC");
}

// [SECTION] Team container styles

static const FIELD_SETTER STYLE_SETTERS[] = {
    &set_team_container_attacking,
    &set_team_container_depth,
    &set_team_container_directness,
    &set_team_container_flamboyance,
    &set_team_container_flexibility,
    &set_team_container_free_roles,
    &set_team_container_marking,
    &set_team_container_offside_trap,
    &set_team_container_pressing,
    &set_team_container_sitting_back,
    &set_team_container_tempo,
    &set_team_container_play,
    &set_team_container_width,
    &set_team_container_preferred_formation,
    &set_team_container_second_preferred_formation,
    &set_team_container_defensive_formation,
    &set_team_container_attacking_formation,
};

// The seventeen bytes in setter order.
static uint8_t* style_bytes(TEAM_CONTAINER& c, int32_t index)
{
    // The order must match STYLE_SETTERS entry for entry: index 10, for example, is tempo in both.
    // A setter added to one list needs its byte at the same place here, and the loops over 17 need
    // the new count.
    uint8_t* bytes[] = { &c.attacking, &c.depth, &c.directness, &c.flamboyance, &c.flexibility, &c.free_roles,
        &c.marking, &c.offside_trap, &c.pressing, &c.sitting_back, &c.tempo, &c.play, &c.width,
        &c.preferred_formation, &c.second_preferred_formation, &c.defensive_formation, &c.attacking_formation };
    // The index is not checked and must lie from 0 to 16. The pointer leads into the container
    // itself, so writing through it changes the record without the editor knowing.
    return bytes[index];
}

// Each style setter writes its own byte of a club or a nation, keeps the
// edit under the container's own table, and undoes onto that container.
TEST(TEAM_CONTAINER_SETTERS, each_style_byte_of_a_club_and_a_nation)
{
    TEAM_CLUB_WORLD w;
    // With equal indexes, an edit that kept only the index could be undone onto the wrong record;
    // the record type has to tell the club from the nation.
    ASSERT_EQ(w.club->get_table_index(), w.nation->get_table_index()) << "same index, different tables";
    for (int32_t s = 0; s < 17; ++s) {
        SCOPED_TRACE(s);
        w.forget();
        // Two different values, so a write that landed on the other container would show.
        TYPED_VALUE club_value{ int32_t(15) }, nation_value{ int32_t(7) };
        ASSERT_TRUE(STYLE_SETTERS[s](w.editor(), w.club, &club_value, true));
        ASSERT_TRUE(STYLE_SETTERS[s](w.editor(), w.nation, &nation_value, true));
        // Expecting 0 in the other sixteen bytes relies on each pass setting its own byte back to
        // 0 at the end.
        for (int32_t other = 0; other < 17; ++other) {
            EXPECT_EQ(*style_bytes(*w.club, other), other == s ? 15 : 0);
            EXPECT_EQ(*style_bytes(*w.nation, other), other == s ? 7 : 0);
        }
        ASSERT_EQ(w.history().get_edit_count(), 2);
        EXPECT_EQ(w.history().get_edit(0)->get_record_type(), RECORD_TYPE_CLUB);
        EXPECT_EQ(w.history().get_edit(1)->get_record_type(), RECORD_TYPE_NATION);

        // The nation was changed last, so it is undone first: its byte is 0 while the club's is
        // still 15.
        EXPECT_TRUE(w.editor().undo());
        EXPECT_EQ(*style_bytes(*w.nation, s), 0);
        EXPECT_EQ(*style_bytes(*w.club, s), 15);
        EXPECT_TRUE(w.editor().undo());
        EXPECT_EQ(*style_bytes(*w.club, s), 0);
        // Values from the other ends are stored as given.
        *style_bytes(*w.club, s) = 20;
        w.forget();
        TYPED_VALUE same{ int32_t(20) };
        EXPECT_TRUE(STYLE_SETTERS[s](w.editor(), w.club, &same, true)) << "unchanged";
        EXPECT_EQ(w.history().get_step_count(), 0);
        EXPECT_FALSE(w.editor().is_modified());
        *style_bytes(*w.club, s) = 0;
        *style_bytes(*w.nation, s) = 0;
    }
}

TEST(TEAM_CONTAINER_SETTERS, two_changes_of_one_byte_make_one_edit_of_three_values)
{
    TEAM_CLUB_WORLD w;
    // Set directly before the history is cleared, this 10 becomes the first value of the edit,
    // ahead of 12 and 18.
    w.club->tempo = 10;
    w.forget();
    TYPED_VALUE first{ int32_t(12) }, second{ int32_t(18) };
    ASSERT_TRUE(set_team_container_tempo(w.editor(), w.club, &first, true));
    ASSERT_TRUE(set_team_container_tempo(w.editor(), w.club, &second, true));
    ASSERT_EQ(w.history().get_edit_count(), 1);
    const DATABASE_EDIT* edit = w.history().get_edit(0);
    ASSERT_EQ(edit->get_count(), 3);
    EXPECT_EQ(edit->get(0)->as_long(), 10);
    EXPECT_EQ(edit->get(1)->as_long(), 12);
    EXPECT_EQ(edit->get(2)->as_long(), 18);
    // The shared edit still counts as two steps: the first undo goes from 18 to 12, the second
    // from 12 to 10.
    EXPECT_TRUE(w.editor().undo());
    EXPECT_TRUE(w.editor().undo());
    EXPECT_EQ(w.club->tempo, 10);
}

// [SECTION] Kit colour sets

TEST(TEAM_CONTAINER_SETTERS, ensure_two_colour_pairs_fills_home_and_away_only)
{
    // Three distinct colours, so that a mix-up between foreground, background and outline would
    // show.
    const COLOUR red(0xFFFF0000u), green(0xFF00FF00u), blue(0xFF0000FFu);
    struct CASE {
        int8_t before;
        int8_t after;
    };
    // Missing pairs are added up to two; a container that has two or three keeps its count.
    const CASE cases[] = { { 0, 2 }, { 1, 2 }, { 2, 2 }, { 3, 3 } };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.before);
        TEAM_CLUB_WORLD w;
        for (int8_t i = 0; i < c.before; ++i) {
            DB_COLOUR_PAIR pair;
            pair.foreground_colour = red;
            pair.background_colour = green;
            pair.outline_colour = blue;
            // Styles 5, 6 and 7 mark the pairs the test put in, as a pair added by the call has
            // style 0.
            pair.kit_style = uint8_t(5 + i);
            w.club->colour_pairs.add(pair);
        }
        // What the container shows for each kit before the call.
        COLOUR shown[2][3];
        // Has to be read before the call. With one pair, kit 1 has none of its own yet, and the
        // pair added for it must hold the colours the getters gave here.
        for (int32_t kit = 0; kit < 2; ++kit) {
            w.club->get_kit_first_colour(shown[kit][0], kit, false);
            w.club->get_kit_second_colour(shown[kit][1], kit, false);
            w.club->get_kit_third_colour(shown[kit][2], kit, false);
        }
        w.forget();
        // Returns true even when there was nothing to add.
        EXPECT_TRUE(ensure_two_colour_pairs(w.club));
        ASSERT_EQ(w.club->colour_pairs.get_count(), c.after);
        for (int8_t kit = 0; kit < 2; ++kit) {
            const DB_COLOUR_PAIR* pair = w.club->get_kit_colour_set(kit, false);
            ASSERT_NE(pair, nullptr);
            EXPECT_EQ(pair->foreground_colour, shown[kit][0]);
            EXPECT_EQ(pair->background_colour, shown[kit][1]);
            EXPECT_EQ(pair->outline_colour, shown[kit][2]);
            // With one pair before the call, kit 0 keeps style 5 and the added kit 1 has 0.
            EXPECT_EQ(pair->kit_style, kit < c.before ? 5 + kit : 0);
        }
        // The call is given only the container and no editor, so filling the pairs is neither an
        // undo step nor an unsaved change.
        EXPECT_EQ(w.history().get_step_count(), 0);
        EXPECT_FALSE(w.editor().is_modified());
    }
}
