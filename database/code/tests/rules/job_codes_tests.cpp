/*
 * Checks how a one-byte job code is classified, changed and turned into a title. Bit 0 of the code
 * says that the person also plays, and the even remainder is the staff role, so 19 is role 18 plus
 * the player bit. The tests are tables of codes and expected results: first the yes/no predicates,
 * then the removal of a role, which edits the code in place, and last the title text, with and
 * without a team. The tests share no state, so each can run alone.
 */
#include "database/code/rules/job_codes.h"

#include "database/code/records/clubs/team_base.h"
#include "database/code/tests/database_test_support.h"
#include "tqos/text/string.h"

#include <gtest/gtest.h>

#include <string>

// [SECTION] Predicates

TEST(JOB_CODES, predicates_classify_every_role_with_or_without_the_player_bit)
{
    // Columns: chairman, director, wide director, board, manager, caretaker
    // manager, caretaker assistant, caretaker coach, assistant manager,
    // coach, scout, physio.
    struct CASE {
        // Even, with the player bit clear, because the loop adds that bit itself.
        uint8_t role;
        // One character per predicate in the column order above, with a dot for "no". Row 26,
        // ".....KX.A...", is a caretaker manager, caretaker assistant and assistant manager at
        // once, yet not a manager in column five.
        const char* expected;
    };
    const CASE cases[] = {
        { 0, "............" },
        { 2, ".........C.." },
        { 4, "H..B........" },
        { 6, ".DWB........" },
        { 8, "..WB........" },
        { 10, "..WB........" },
        { 12, "...........P" },
        { 14, "..........S." },
        { 16, "....M......." },
        { 18, "....M....C.." },
        { 20, "........A..." },
        { 22, "............" },
        { 24, "..WB........" },
        { 26, ".....KX.A..." },
        { 28, ".....K.Y.C.." },
        { 30, ".....K.Y.C.." },
        { 32, "............" },
        { 34, ".........C.." },
        { 36, ".........C.." },
        { 38, ".........C.." },
        { 40, "....M......." },
        { 42, "....M......." },
        { 44, "............" },
        { 46, ".........C.." },
        { 48, ".........C.." },
        { 50, "...........P" },
        { 52, "....M......." },
    };
    for (const CASE& c : cases) {
        // Running each row with the bit clear and set proves that the role predicates ignore it:
        // role 18 is tested as 18 and 19 against the same string.
        for (uint8_t player_bit = 0; player_bit < 2; ++player_bit) {
            const uint8_t code = uint8_t(c.role | player_bit);
            SCOPED_TRACE(int(code));
            std::string got;
            // The order of these appends must match the columns of the table; swapping two of them
            // would compare answers with the wrong column.
            got += job_is_chairman(code) ? 'H' : '.';
            got += job_is_director(code, /*wide=*/false) ? 'D' : '.';
            got += job_is_director(code, /*wide=*/true) ? 'W' : '.';
            got += job_is_board_member(code) ? 'B' : '.';
            got += job_is_manager(code) ? 'M' : '.';
            got += job_is_caretaker_manager(code) ? 'K' : '.';
            got += job_is_caretaker_assistant_manager(code) ? 'X' : '.';
            got += job_is_caretaker_coach(code) ? 'Y' : '.';
            got += job_is_assistant_manager(code) ? 'A' : '.';
            got += job_is_coach(code) ? 'C' : '.';
            got += job_is_scout(code) ? 'S' : '.';
            got += job_is_physio(code) ? 'P' : '.';
            EXPECT_EQ(got, c.expected);
            EXPECT_EQ(job_is_player(code), player_bit == 1);
            // Codes 0 and 1 both have no staff role: playing alone does not count as one.
            EXPECT_EQ(job_has_staff_role(code), c.role != 0);
            // With the flag true, the answer is simply "not on the board", so scouts and physios
            // pass while roles 4, 6, 8, 10 and 24 fail.
            EXPECT_EQ(job_is_staff_or_manager(code, true), !job_is_board_member(code));
            // With the flag false, caretaker roles 26, 28 and 30 are refused, as they are not
            // managers by this predicate.
            EXPECT_EQ(job_is_staff_or_manager(code, false), job_is_manager(code));
        }
    }
}

TEST(JOB_CODES, staff_or_manager_counts_no_role_as_staff)
{
    EXPECT_TRUE(job_is_staff_or_manager(0, true));
    EXPECT_TRUE(job_is_staff_or_manager(1, true));
    EXPECT_FALSE(job_is_staff_or_manager(0, false));
    EXPECT_FALSE(job_is_staff_or_manager(25, true)) << "a general manager who plays is still on the board";
}

// [SECTION] Removing a role

TEST(JOB_CODES, remove_role_rewrites_the_known_combinations)
{
    struct CASE {
        uint8_t code;
        // Either a staff role or 1, which stands for the player bit: removing 1 from 3 leaves 2.
        uint8_t role;
        uint8_t expected_code;
        // True exactly in the rows where the code changes; a refused removal must leave the code
        // as it was.
        bool expected_answer;
    };
    // The player bit survives the removal of a staff role: 27 without 16 becomes 21, just as 26
    // becomes 20. A combined role is not always split, as 18 keeps its value whether 16 or 2 is
    // removed.
    const CASE cases[] = {
        { 0, 16, 0, false },   // nothing to remove from
        { 16, 0, 16, false },  // no role to remove
        { 16, 17, 16, false }, // the one exception to "role equals code"
        { 17, 17, 0, true },
        { 2, 2, 0, true },
        { 3, 1, 2, true },
        { 2, 1, 2, false }, // the player bit was clear
        { 28, 2, 2, true },
        { 3, 2, 1, true },
        { 18, 2, 18, false },
        { 30, 34, 34, true },
        { 35, 34, 1, true },
        { 36, 34, 36, false },
        { 21, 20, 1, true },
        { 26, 20, 26, false },
        { 17, 16, 1, true },
        { 26, 16, 20, true },
        { 27, 16, 21, true },
        { 28, 16, 2, true },
        { 29, 16, 3, true },
        { 30, 16, 34, true },
        { 18, 16, 18, false },
        { 14, 12, 14, false }, // roles without rewrites change nothing
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << int(c.code) << " role " << int(c.role));
        // A copy, because the call writes the new code through its argument and the table is
        // const.
        uint8_t code = c.code;
        EXPECT_EQ(job_remove_role(code, c.role), c.expected_answer);
        EXPECT_EQ(int(code), int(c.expected_code));
    }
}

// [SECTION] Job titles

TEST(JOB_CODES, title_text_joins_player_and_roles_with_slashes)
{
    // The rows pass no team, so a manager's title stays plain here.
    struct CASE {
        uint8_t code;
        bool leave_out_player;
        bool short_form;
        const char16_t* expected;
    };
    const CASE cases[] = {
        { 19, false, false, u"Player/Manager/Coach" },
        { 19, true, false, u"Manager/Coach" },
        { 29, false, false, u"Player/Caretaker Manager" },
        { 26, false, false, u"Caretaker Manager" }, // the caretaker title ends the text
        { 44, false, false, u"" },
        { 1, true, false, u"" },
        { 1, false, false, u"Player" },
        { 1, false, true, u"Player" },
        { 3, false, true, u"Player/Coach" },
        { 4, false, false, u"Chairman" },
        { 6, false, false, u"Director" },
        { 8, false, false, u"Managing Director" },
        { 8, false, true, u"Man Dir" },
        { 10, false, false, u"Director of Football" },
        { 10, false, true, u"Dir Ft" },
        { 12, false, false, u"Physio" },
        { 50, false, false, u"Physio" },
        { 14, false, false, u"Scout" },
        { 20, false, false, u"Assistant Manager" },
        { 20, false, true, u"Asst Mgr" },
        { 22, false, false, u"Media Pundit" },
        { 22, false, true, u"Pundit" },
        { 24, false, false, u"General Manager" },
        { 24, false, true, u"Gen Mgr" },
        { 28, false, true, u"Ctak Mgr" },
        { 32, false, false, u"Referee" },
        { 34, false, false, u"Coach" },
        { 40, false, false, u"Manager" },
        { 52, false, true, u"Manager" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << int(c.code));
        // Starts non-empty so that a title appended to old text would fail, above all for code 44,
        // which must give an empty string.
        STRING out = "left over";
        job_title_text(out, c.code, c.leave_out_player, c.short_form, nullptr);
        EXPECT_EQ(text_of(out), c.expected);
    }
}

// The team type takes the place of the plain "Manager" part, while the player and coach parts
// around it stay. The same output string serves all three calls, so each must replace the previous
// title.
TEST(JOB_CODES, manager_title_of_a_team_names_its_team_type)
{
    const STRING team_type = "U21";
    STRING out;
    job_title_text_for_team_type(out, 16, /*leave_out_player=*/false, /*short_form=*/false, &team_type);
    EXPECT_EQ(text_of(out), u"U21 Team Manager");
    // The short form changes nothing here: 19 is 18 plus the player bit and still gives three full
    // parts.
    job_title_text_for_team_type(out, 19, /*leave_out_player=*/false, /*short_form=*/true, &team_type);
    EXPECT_EQ(text_of(out), u"Player/U21 Team Manager/Coach");
    job_title_text_for_team_type(out, 2, /*leave_out_player=*/false, /*short_form=*/false, &team_type);
    EXPECT_EQ(text_of(out), u"Coach") << "only managers are named after the team";
}

// Here the label comes from the team record's type rather than from the caller. The under-23 row
// uses role 20 to show that an assistant manager's title ignores the team.
TEST(JOB_CODES, manager_title_takes_the_short_type_label_of_the_team_given)
{
    struct CASE {
        int32_t team_type;
        uint8_t code;
        bool short_form;
        const char16_t* expected;
    };
    const CASE cases[] = {
        { TEAM_TYPE_UNDER_21, 16, false, u"U21 Team Manager" },
        { TEAM_TYPE_UNDER_21, 16, true, u"U21 Team Manager" },
        { TEAM_TYPE_UNDER_18, 19, false, u"Player/U18 Team Manager/Coach" },
        { TEAM_TYPE_MAIN, 16, false, u"Main Team Manager" },
        { TEAM_TYPE_UNDER_23, 20, false, u"Assistant Manager" },
        // A type with no label keeps the plain title rather than a bare
        // " Team Manager".
        { TEAM_TYPE_RESERVES, 16, false, u"Manager" },
        { TEAM_TYPE_RESERVES, 16, true, u"Manager" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.team_type << " code " << int(c.code));
        TEAM_BASE team;
        team.team_type = c.team_type;
        STRING out = "left over";
        job_title_text(out, c.code, /*leave_out_player=*/false, c.short_form, &team);
        EXPECT_EQ(text_of(out), c.expected);
    }
}
