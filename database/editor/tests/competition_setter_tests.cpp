/*
 * Runs the competition setters against a small test world and checks what each one stores, what
 * the undo history records and what undo brings back. Number and text fields go through tables of
 * cases handed to the shared check_cases helpers, where a row gives the starting value, the value
 * set and the outcome expected. Colours are stepped through by hand, because their stored form
 * differs from the value given and their history is counted step by step. A last table hands
 * setters records that are not competitions.
 */
#include "database/editor/setters/competition_setter_list.h"
#include "database/editor/tests/team_club_setter_test_support.h"

#include <gtest/gtest.h>

using namespace team_club_setter_tests;

TEST(COMPETITION_SETTERS, store_record_and_undo_competition_fields)
{
    // The integer type given here matters to the expected values: at uint8_t, 0x105 (261) keeps
    // only its low byte and is expected back as 5.
    const NUMBER_FIELD type = WORLD_NUMBER_FIELD(competition, type, uint8_t);
    const NUMBER_FIELD reputation = WORLD_NUMBER_FIELD(competition, reputation, uint16_t);
    const NUMBER_FIELD squad_numbers = WORLD_NUMBER_FIELD(competition, uses_squad_numbers, bool);
    const int32_t code = RECORD_TYPE_COMP;
    // An equal value is treated differently by field. Setting reputation 7500 over 7500 expects
    // false, false, while the equal type and squad number rows expect true, true, so a comparison
    // added to or dropped from a setter fails here.
    const NUMBER_SETTER_CASE cases[] = {
        { "type", &set_competition_type, type, 1, 6, true, 6, true, true, code },
        // Not compared: the same type is a step of its own.
        { "type equal", &set_competition_type, type, 3, 3, true, 3, true, true, code },
        { "type low byte", &set_competition_type, type, 3, 0x105, true, 5, true, true, code },
        { "reputation", &set_competition_reputation, reputation, 1, 7500, true, 7500, true, true,
            code },
        { "reputation unchanged", &set_competition_reputation, reputation, 7500, 7500, true, 7500,
            false, false, code },
        { "squad numbers", &set_competition_uses_squad_numbers, squad_numbers, 0, 1, true, 1, true,
            true, code },
        { "squad numbers equal", &set_competition_uses_squad_numbers, squad_numbers, 0, 0, true, 0,
            true, true, code },
    };
    check_cases(cases);
}

TEST(COMPETITION_SETTERS, store_and_undo_competition_names_keeping_their_genders)
{
    // The starting name is written with gender 3, and the short name below with 4. The setters are
    // given text alone, so these numbers must survive the cases.
    const TEXT_FIELD name = { WORLD_RECORD(competition),
        [](TEAM_CLUB_WORLD& w) { return text_of(w.competition->get_name()); },
        [](TEAM_CLUB_WORLD& w, const char16_t* v) { w.competition->set_name(STRING(v), 3); } };
    const TEXT_FIELD short_name = { WORLD_RECORD(competition),
        [](TEAM_CLUB_WORLD& w) { return text_of(w.competition->get_short_name()); },
        [](TEAM_CLUB_WORLD& w, const char16_t* v) { w.competition->set_short_name(STRING(v), 4); } };
    const TEXT_FIELD three_letters = { WORLD_RECORD(competition),
        [](TEAM_CLUB_WORLD& w) { return text_of(w.competition->get_three_letter_name()); },
        [](TEAM_CLUB_WORLD& w, const char16_t* v) { w.competition->set_three_letter_name(STRING(v)); } };
    const int32_t code = RECORD_TYPE_COMP;
    // Names are compared, so "Test League" over itself is the one row expecting false.
    const TEXT_SETTER_CASE cases[] = {
        { "name", &set_competition_name, name, u"Test League", u"Premier Test League", true, code },
        { "name unchanged", &set_competition_name, name, u"Test League", u"Test League", false,
            code },
        { "short name", &set_competition_short_name, short_name, u"League", u"Premier", true, code },
        { "three letter name", &set_competition_three_letter_name, three_letters, u"TL", u"PTL", true,
            code },
    };
    TEAM_CLUB_WORLD w;
    // The three letter name's lambda passes no gender, so it is set here, before the cases run.
    w.competition->set_three_letter_name_gender(5);
    check_cases(w, cases);
    EXPECT_EQ(w.competition->get_name_gender(), 3);
    EXPECT_EQ(w.competition->get_short_name_gender(), 4);
    EXPECT_EQ(w.competition->get_three_letter_name_gender(), 5);
}

// Colours are not compared: two changes are two steps, and two undos bring
// back the colour from before the first, as it was where the files could
// not keep it; each change is stored as they keep it (five bits a channel).
TEST(COMPETITION_SETTERS, colours_undo_step_by_step)
{
    struct CASE {
        const char* name;
        FIELD_SETTER setter;
        bool foreground;
    };
    const CASE cases[] = {
        { "foreground", &set_competition_foreground_colour, true },
        { "background", &set_competition_background_colour, false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case keeps the other colour at its default; a shared one would
        // still hold the first case's 0xFF102035.
        TEAM_CLUB_WORLD w;
        COLOUR& field = c.foreground ? w.competition->colours.foreground_colour
                                     : w.competition->colours.background_colour;
        COLOUR& other = c.foreground ? w.competition->colours.background_colour
                                     : w.competition->colours.foreground_colour;
        // Written straight to the field, the blue 0x35 keeps low bits that five bits a channel
        // would cut to 0x30, so the last undo must restore the exact old value.
        field = COLOUR(0xFF102035u);
        w.forget();
        TYPED_VALUE red{ COLOUR(0xFFFF0000u) }, blue{ COLOUR(0xFF0000FFu) };
        ASSERT_TRUE(c.setter(w.editor(), w.competition, &red, true));
        ASSERT_TRUE(c.setter(w.editor(), w.competition, &blue, true));
        // Blue over blue still adds a step, so the first undo leaves the colour at 0xFF0000F8.
        ASSERT_TRUE(c.setter(w.editor(), w.competition, &blue, true));
        EXPECT_EQ(field, COLOUR(0xFF0000F8u));
        EXPECT_EQ(other, COLOUR());
        EXPECT_EQ(w.history().get_step_count(), 3);
        // The three steps share one edit, as they all change the same competition.
        EXPECT_EQ(w.history().get_edit_count(), 1);
        EXPECT_EQ(w.history().get_edit(0)->get_record_type(), RECORD_TYPE_COMP);
        EXPECT_TRUE(w.editor().undo());
        EXPECT_EQ(field, COLOUR(0xFF0000F8u));
        EXPECT_TRUE(w.editor().undo());
        EXPECT_EQ(field, COLOUR(0xFFF80000u));
        EXPECT_TRUE(w.editor().undo());
        EXPECT_EQ(field, COLOUR(0xFF102035u));
    }
}

TEST(COMPETITION_SETTERS, refuse_what_is_not_a_competition)
{
    // The setters share one signature that accepts any record, so the compiler can't catch these
    // pairings and the refusal has to happen at run time.
    const WRONG_RECORD_CASE cases[] = {
        { "name of a nation", &set_competition_name, WORLD_RECORD(nation) },
        { "type of a club", &set_competition_type, WORLD_RECORD(club) },
        { "colour of a team", &set_competition_foreground_colour, WORLD_RECORD(main_team) },
        { "squad numbers of nothing", &set_competition_uses_squad_numbers, no_record },
    };
    check_cases(cases);
}
