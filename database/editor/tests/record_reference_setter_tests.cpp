/*
 * Calls the editor's setters that take a TYPED_VALUE and write it to a field of a record, mostly a
 * reference to another record given by its table index. A test builds a REFERENCE_WORLD, wraps a
 * target's index with index_of, calls the setter, then reads the field straight from the record.
 * The return value, the history's steps and the modified flag tell a change from a call that
 * changed nothing or was refused. Undo and redo then have to give back the old and the new values,
 * side effects such as a club's nation or a stadium's owner included. State set up directly on a
 * record is followed by forget() where a test goes on to count steps or undo down to nothing.
 */
#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/world/continent.h"
#include "database/code/records/world/language.h"
#include "database/code/records/world/region.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/files/starting_data.h"
#include "database/editor/setters/record_reference_setter_list.h"
#include "database/editor/tests/team_club_setter_test_support.h"

#include <gtest/gtest.h>

namespace {

using team_club_setter_tests::TEAM_CLUB_WORLD;

// The world of the team and club tests with the records the references
// point at: two of each kind, so that a change always has somewhere to go.
class REFERENCE_WORLD : public TEAM_CLUB_WORLD {
public:
    // The base class has built its world, main team, club and competition by the time this body
    // runs, so the additions join the same database. The numbers go up by i within a kind: the
    // continents get 300 and 301, the regions 310 and 311.
    REFERENCE_WORLD()
    {
        other_nation = world.add_nation(758);
        other_competition = world.add_record<COMP>(RECORD_TYPE_COMP, 901);
        for (int32_t i = 0; i < 2; ++i) {
            continents[i] = world.add_record<CONTINENT>(RECORD_TYPE_CONTINENT, 300 + i);
            regions[i] = world.add_record<REGION>(RECORD_TYPE_REGION, 310 + i);
            cities[i] = world.add_city(320 + i);
            languages[i] = world.add_record<LANGUAGE>(RECORD_TYPE_LANGUAGE, 330 + i);
            stadiums[i] = world.add_record<STADIUM>(RECORD_TYPE_STADIUM, 340 + i);
        }
        // An empty club: no teams, so no first team.
        bare_club = world.add_club(42);
    }

    // The records are added through the inherited world, and this class does not delete them. The
    // pointers are valid for as long as the REFERENCE_WORLD they came from.
    NATION* other_nation = nullptr;
    COMP* other_competition = nullptr;
    CONTINENT* continents[2] = {};
    REGION* regions[2] = {};
    CITY* cities[2] = {};
    LANGUAGE* languages[2] = {};
    STADIUM* stadiums[2] = {};
    CLUB* bare_club = nullptr;
};

// Gives a reference the form the setters take. A null record becomes -1, so a field that holds
// nothing can be passed back as the value it already has.
TYPED_VALUE index_of(const DATABASE_RECORD* record)
{
    return TYPED_VALUE(int32_t(record ? record->get_table_index() : -1));
}

// One reference setter: the record it is called on, the field as the test
// reads it, and the two records it is set to in turn.
struct REFERENCE_CASE {
    // Shown by SCOPED_TRACE when a check fails, since the rows share one test body.
    const char* name;
    FIELD_SETTER setter;
    // The record type the edit in the history has to carry. It follows the record the setter is
    // called on, not where the value is stored: "club last division" reads the main team's field
    // but expects RECORD_TYPE_CLUB.
    int32_t record_type;
    // Functions rather than pointers, because the table is set up before any world exists and each
    // row is run in a world of its own.
    DATABASE_RECORD* (*record)(REFERENCE_WORLD&);
    const DATABASE_RECORD* (*read)(REFERENCE_WORLD&);
    // Has to differ from what the field holds in a new world. Otherwise the first set is no
    // change, and the counts of two steps and three values fail. The club has a nation from the
    // start, so its row goes to other_nation before nation.
    DATABASE_RECORD* (*first)(REFERENCE_WORLD&);
    DATABASE_RECORD* (*second)(REFERENCE_WORLD&);
};

// The lambda captures nothing, so it converts to the plain function pointer in REFERENCE_CASE. The
// return type is spelled out because the expressions yield TEAM*, CLUB* and other pointers, which
// would otherwise give lambdas of the wrong type. The expression has to call the world w.
#define WORLD(EXPRESSION) [](REFERENCE_WORLD& w) -> DATABASE_RECORD* { return EXPRESSION; }
// As WORLD, but returning a const pointer, since the read side is just compared.
#define READ(EXPRESSION) [](REFERENCE_WORLD& w) -> const DATABASE_RECORD* { return EXPRESSION; }

// Several club rows read through main_team, because those fields of a club are kept on its first
// team. The reserve stadium is kept as a relationship, which may not be there yet, so its read
// gives null until one is found. To add a setter, add a row whose two targets differ from each
// other and from the starting value.
const REFERENCE_CASE reference_cases[] = {
    { "team last division", &set_team_last_division, RECORD_TYPE_TEAM, WORLD(w.main_team),
        READ(w.main_team->get_last_division()), WORLD(w.competition), WORLD(w.other_competition) },
    { "club nation", &set_club_nation, RECORD_TYPE_CLUB, WORLD(w.club), READ(w.club->get_nation()),
        WORLD(w.other_nation), WORLD(w.nation) },
    { "club last division", &set_club_last_division, RECORD_TYPE_CLUB, WORLD(w.club),
        READ(w.main_team->get_last_division()), WORLD(w.competition), WORLD(w.other_competition) },
    { "club other division", &set_club_other_division, RECORD_TYPE_CLUB, WORLD(w.club),
        READ(w.main_team->get_other_division()), WORLD(w.competition), WORLD(w.other_competition) },
    { "club continental cup", &set_club_continental_cup, RECORD_TYPE_CLUB, WORLD(w.club),
        READ(w.main_team->get_competition()), WORLD(w.competition), WORLD(w.other_competition) },
    { "nation continent", &set_nation_continent, RECORD_TYPE_NATION, WORLD(w.nation),
        READ(w.nation->get_continent()), WORLD(w.continents[0]), WORLD(w.continents[1]) },
    { "nation region", &set_nation_region, RECORD_TYPE_NATION, WORLD(w.nation),
        READ(w.nation->get_region()), WORLD(w.regions[0]), WORLD(w.regions[1]) },
    { "nation city", &set_nation_city, RECORD_TYPE_NATION, WORLD(w.nation),
        READ(w.nation->get_capital()), WORLD(w.cities[0]), WORLD(w.cities[1]) },
    { "nation stadium", &set_nation_stadium, RECORD_TYPE_NATION, WORLD(w.nation),
        READ(w.nation->get_national_stadium()), WORLD(w.stadiums[0]), WORLD(w.stadiums[1]) },
    { "competition continent", &set_competition_continent, RECORD_TYPE_COMP,
        WORLD(w.competition), READ(w.competition->get_continent()), WORLD(w.continents[0]),
        WORLD(w.continents[1]) },
    { "competition nation", &set_competition_nation, RECORD_TYPE_COMP, WORLD(w.competition),
        READ(w.competition->get_nation()), WORLD(w.nation), WORLD(w.other_nation) },
    { "club reserve stadium", &set_club_reserve_stadium, RECORD_TYPE_CLUB, WORLD(w.club),
        READ(w.club->find_relationship_by_type(23) ? w.club->find_relationship_by_type(23)->get_target() : nullptr),
        WORLD(w.stadiums[0]), WORLD(w.stadiums[1]) },
};

} // namespace

TEST(RECORD_REFERENCE_SETTERS, each_reference_changes_undoes_and_redoes_by_table_index)
{
    // A new world for each row keeps the history empty at the start, so the counts below are those
    // of this row alone.
    for (const REFERENCE_CASE& c : reference_cases) {
        SCOPED_TRACE(c.name);
        REFERENCE_WORLD w;
        DATABASE_RECORD* record = c.record(w);
        DATABASE_RECORD* first = c.first(w);
        DATABASE_RECORD* second = c.second(w);
        // Read before any setter runs. It may be null, in which case the "same" value below is -1
        // and the last undo has to bring back null.
        const DATABASE_RECORD* before = c.read(w);

        // The value the field holds already: true, nothing recorded.
        TYPED_VALUE same = index_of(before);
        EXPECT_TRUE(c.setter(w.editor(), record, &same, true));
        EXPECT_EQ(w.history().get_step_count(), 0);
        EXPECT_FALSE(w.editor().is_modified());

        TYPED_VALUE to_first = index_of(first);
        TYPED_VALUE to_second = index_of(second);
        // Asserted, not just expected: if a set fails, the counts and undos that follow would tell
        // nothing.
        ASSERT_TRUE(c.setter(w.editor(), record, &to_first, true));
        EXPECT_EQ(c.read(w), first);
        ASSERT_TRUE(c.setter(w.editor(), record, &to_second, true));
        EXPECT_EQ(c.read(w), second);
        EXPECT_TRUE(w.editor().is_modified());
        // Two changes of one field of one record: one edit, three values.
        ASSERT_EQ(w.history().get_step_count(), 2);
        // Stops here unless there is one edit, because get_edit(0) is used next.
        ASSERT_EQ(w.history().get_edit_count(), 1);
        EXPECT_EQ(w.history().get_edit(0)->get_record_type(), c.record_type);
        EXPECT_EQ(w.history().get_edit(0)->get_count(), 3);

        // The values held are before, first, second. Two undos walk back from second to first to
        // before, and two redos walk forward to second again.
        EXPECT_TRUE(w.editor().undo());
        EXPECT_EQ(c.read(w), first);
        EXPECT_TRUE(w.editor().undo());
        EXPECT_EQ(c.read(w), before);
        EXPECT_TRUE(w.editor().redo());
        EXPECT_TRUE(w.editor().redo());
        EXPECT_EQ(c.read(w), second);

        // Another class of record: false, nothing recorded or marked.
        w.forget();
        // A city is not the record any row's setter works on. The index passed was accepted above,
        // so the refusal comes from the record and not from the value; the same goes for the null
        // record.
        EXPECT_FALSE(c.setter(w.editor(), w.cities[0], &to_first, true));
        EXPECT_FALSE(c.setter(w.editor(), nullptr, &to_first, true));
        EXPECT_EQ(w.history().get_step_count(), 0);
        EXPECT_FALSE(w.editor().is_modified());
    }
}

TEST(RECORD_REFERENCE_SETTERS, an_index_outside_the_table_is_none)
{
    REFERENCE_WORLD w;
    ASSERT_NE(w.club->get_nation(), nullptr);
    // Valid indexes run from 0 to count - 1, so count itself is the first one outside and tests
    // the boundary.
    const int32_t count = w.world.database.get_table(RECORD_TYPE_NATION)->get_count();
    for (const int32_t outside : { count, count + 7, -1, -20 }) {
        SCOPED_TRACE(outside);
        // Puts a real nation back without the setter, so that clearing it is a change in each
        // round. forget() then drops what the round before recorded, which makes the expected step
        // count 1 every time.
        w.club->set_nation(w.nation);
        w.forget();
        TYPED_VALUE value(outside);
        EXPECT_TRUE(set_club_nation(w.editor(), w.club, &value, true));
        EXPECT_EQ(w.club->get_nation(), nullptr);
        EXPECT_EQ(w.history().get_step_count(), 1);
        // Again: none already, nothing more happens.
        EXPECT_TRUE(set_club_nation(w.editor(), w.club, &value, true));
        EXPECT_EQ(w.history().get_step_count(), 1);
    }
}

TEST(RECORD_REFERENCE_SETTERS, a_club_without_a_first_team_refuses_its_team_fields)
{
    REFERENCE_WORLD w;
    TYPED_VALUE competition = index_of(w.competition);
    // These four write to fields kept on the first team, so a club with no team has nowhere to put
    // the value, even though the competition's index is valid.
    const FIELD_SETTER setters[] = { &set_club_division, &set_club_last_division,
        &set_club_other_division, &set_club_continental_cup };
    for (FIELD_SETTER setter : setters)
        EXPECT_FALSE(setter(w.editor(), w.bare_club, &competition, true));
    TYPED_VALUE rented(true);
    TYPED_VALUE not_rented(false);
    // No stadium: renting is what it is already; owning one is refused.
    EXPECT_TRUE(set_club_stadium_rented(w.editor(), w.bare_club, &rented, true));
    EXPECT_FALSE(set_club_stadium_rented(w.editor(), w.bare_club, &not_rented, true));
    TYPED_VALUE debt(int32_t(5000));
    EXPECT_FALSE(set_club_starting_debt(w.editor(), w.bare_club, &debt, true));
    // Checked once after all the calls: a step left by any of them, refused or accepted without a
    // change, would show here.
    EXPECT_EQ(w.history().get_step_count(), 0);
    EXPECT_FALSE(w.editor().is_modified());
}

TEST(RECORD_REFERENCE_SETTERS, a_division_with_a_nation_moves_the_club_and_one_undo_moves_both_back)
{
    REFERENCE_WORLD w;
    // The nation on the division is what makes the club move. It is set before the loop and
    // differs from the nation the club is given in each round.
    w.other_competition->set_nation(w.other_nation);
    struct CASE {
        const char* name;
        FIELD_SETTER setter;
        DATABASE_RECORD* record;
    };
    // The same change reached from both ends: on the team itself, and on the club, which passes it
    // to its first team.
    const CASE cases[] = { { "team", &set_team_division, w.main_team },
        { "club", &set_club_division, w.club } };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // Both fields are put back directly, past the setters, and forget() follows, so the single
        // undo below has just this round's change to take back.
        w.club->set_nation(w.nation);
        w.main_team->get_division_reference().set(nullptr);
        w.forget();
        TYPED_VALUE division = index_of(w.other_competition);
        EXPECT_TRUE(c.setter(w.editor(), c.record, &division, true));
        EXPECT_EQ(w.main_team->get_division(), w.other_competition);
        EXPECT_EQ(w.club->get_nation(), w.other_nation);
        EXPECT_TRUE(w.editor().undo());
        EXPECT_EQ(w.main_team->get_division(), nullptr);
        EXPECT_EQ(w.club->get_nation(), w.nation);
        // With an empty history before the set, nothing left after one undo shows that the
        // division and the nation were recorded as one group.
        EXPECT_FALSE(w.editor().can_undo());
    }
}

TEST(RECORD_REFERENCE_SETTERS, stadiums_of_teams_and_clubs_give_an_unowned_stadium_its_club)
{
    REFERENCE_WORLD w;
    TYPED_VALUE first = index_of(w.stadiums[0]);
    TYPED_VALUE second = index_of(w.stadiums[1]);
    // The second stadium has an owner already, and not the club that is about to use it, so a
    // setter that overwrote owners would be caught.
    w.stadiums[1]->set_owner(w.bare_club);

    EXPECT_TRUE(set_team_stadium(w.editor(), w.main_team, &first, true));
    EXPECT_EQ(w.main_team->get_stadium(), w.stadiums[0]);
    EXPECT_EQ(w.stadiums[0]->get_owner(), w.club);
    EXPECT_TRUE(set_club_stadium(w.editor(), w.club, &second, true));
    EXPECT_EQ(w.main_team->get_stadium(), w.stadiums[1]);
    EXPECT_EQ(w.stadiums[1]->get_owner(), w.bare_club) << "an owned stadium keeps its owner";

    // One undo each: the club's stadium back, then the team's stadium and
    // its owner together.
    EXPECT_TRUE(w.editor().undo());
    // The first undo takes back the pick of the second stadium, so the main team is at the first
    // one again. The next undo takes back that pick too, and with it the owner it gave.
    EXPECT_EQ(w.main_team->get_stadium(), w.stadiums[0]);
    EXPECT_TRUE(w.editor().undo());
    EXPECT_EQ(w.stadiums[0]->get_owner(), nullptr);

    // None on the club clears its first team's own stadium.
    TYPED_VALUE none(int32_t(-1));
    // The undos have taken the team's stadium away, so one is set directly to give the setter
    // something to clear.
    w.main_team->set_stadium(w.stadiums[0]);
    EXPECT_TRUE(set_club_stadium(w.editor(), w.club, &none, true));
    EXPECT_EQ(w.main_team->get_stadium(), nullptr);
}

// A ground picked for a further team (which plays at its club's ground,
// having none of its own, or at a ground of its own) or for the club,
// undone and redone: every field the pick touched comes back as it was,
// the team's own ground (none included), both grounds' owners, the new
// ground's negative capacity (a ground out of use, its seating kept) and
// kept byte; the old ground, rented and with a kept byte of its own, is
// left as it was throughout: the undo writes the team's ground alone, and
// the steps beside it give back the rest.
TEST(RECORD_REFERENCE_SETTERS, a_ground_picked_and_undone_gives_back_every_field_it_touched)
{
    // club tells whether the setter is called on the club, which acts on the main team, or on the
    // reserves. own_ground tells whether that team starts with old_ground or with no ground of its
    // own.
    struct CASE {
        const char* name;
        FIELD_SETTER setter;
        bool club;
        bool own_ground;
    };
    const CASE cases[] = { { "further team", &set_team_stadium, false, false },
        { "further team with a ground of its own", &set_team_stadium, false, true },
        { "club", &set_club_stadium, true, true } };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        REFERENCE_WORLD w;
        STADIUM* old_ground = w.stadiums[0];
        STADIUM* new_ground = w.stadiums[1];
        // Done in all three cases, so that the reserves without a ground have a club ground to
        // fall back on. Setting the reference alone leaves the stadium without an owner, which the
        // checks on old_ground rely on.
        w.main_team->get_stadium_reference().set(old_ground);
        old_ground->set_preserved_byte(3);
        // A pick turns the capacity from -20000 to 20000 and the preserved byte from 5 to 0. The
        // values are chosen so that neither already equals its result, and an undo that missed one
        // would show.
        new_ground->set_capacity(-20000);
        new_ground->set_seating_capacity(15000);
        new_ground->set_preserved_byte(5);
        TEAM* team = c.club ? w.main_team : w.reserves;
        STADIUM* own_before = c.own_ground ? old_ground : nullptr;
        team->get_stadium_reference().set(own_before);
        w.forget();
        // Reads the reference held by the team itself, as a team with no ground of its own has to
        // read as null here and not as its club's ground.
        const auto own = [&] { return team->get_stadium_reference().get(); };
        const auto expect_picked = [&] {
            EXPECT_EQ(own(), new_ground);
            EXPECT_EQ(new_ground->get_owner(), w.club);
            EXPECT_EQ(new_ground->get_capacity(), 20000);
            EXPECT_EQ(new_ground->get_preserved_byte(), 0);
        };
        // Run after the pick, the undo and the redo alike, since any of the three could write to
        // the ground being left.
        const auto expect_old_ground_untouched = [&] {
            EXPECT_EQ(old_ground->get_owner(), nullptr);
            EXPECT_EQ(old_ground->get_preserved_byte(), 3);
        };

        TYPED_VALUE picked = index_of(new_ground);
        // The cast gives both branches of the conditional a common type; CLUB* and TEAM* have none
        // of their own.
        EXPECT_TRUE(c.setter(w.editor(), c.club ? static_cast<DATABASE_RECORD*>(w.club) : team, &picked, true));
        expect_picked();
        expect_old_ground_untouched();

        EXPECT_TRUE(w.editor().undo());
        EXPECT_FALSE(w.editor().can_undo()) << "one step";
        EXPECT_EQ(own(), own_before);
        EXPECT_EQ(new_ground->get_owner(), nullptr);
        EXPECT_EQ(new_ground->get_capacity(), -20000);
        EXPECT_EQ(new_ground->get_seating_capacity(), 15000);
        EXPECT_EQ(new_ground->get_preserved_byte(), 5);
        expect_old_ground_untouched();

        EXPECT_TRUE(w.editor().redo());
        expect_picked();
        expect_old_ground_untouched();
    }
}

TEST(RECORD_REFERENCE_SETTERS, renting_hands_the_stadium_back_and_one_undo_owns_it_again)
{
    REFERENCE_WORLD w;
    // Team and owner are set directly, so the history holds nothing but the renting when its steps
    // are counted.
    w.main_team->set_stadium(w.stadiums[0]);
    w.stadiums[0]->set_owner(w.club);
    TYPED_VALUE rented(true);
    EXPECT_TRUE(set_club_stadium_rented(w.editor(), w.club, &rented, true));
    EXPECT_EQ(w.stadiums[0]->get_owner(), nullptr);
    // The flag's edit and the owner's edit, bracketed as one group.
    EXPECT_EQ(w.history().get_step_count(), 4);
    // The four steps are two edits and the two marks around them. One undo has to run back through
    // the whole group, leaving nothing to undo.
    EXPECT_TRUE(w.editor().undo());
    EXPECT_EQ(w.stadiums[0]->get_owner(), w.club);
    EXPECT_FALSE(w.editor().can_undo());
}

TEST(RECORD_REFERENCE_SETTERS, a_nation_language_slot_beyond_the_list_grows_it_at_level_100)
{
    REFERENCE_WORLD w;
    // The list starts with one entry, at level 40. Setting the third slot makes it three long: the
    // slot skipped over is filled with no language at level 0, and the new one gets level 100.
    w.nation->add_language(w.languages[0], 40);
    TYPED_VALUE third = index_of(w.languages[1]);
    EXPECT_TRUE(set_nation_third_language(w.editor(), w.nation, &third, true));
    ASSERT_EQ(w.nation->languages.get_count(), 3);
    EXPECT_EQ(w.nation->get_second_language(), nullptr);
    EXPECT_EQ(w.nation->get_second_language_level(), 0);
    EXPECT_EQ(w.nation->get_third_language(), w.languages[1]);
    EXPECT_EQ(w.nation->get_third_language_level(), 100);

    struct CASE {
        FIELD_SETTER setter;
        // A pointer to a member function, so that one loop can read back the level that belongs to
        // each setter.
        uint8_t (NATION::*level)() const;
    };
    const CASE cases[] = { { &set_nation_first_language_level, &NATION::get_first_language_level },
        { &set_nation_second_language_level, &NATION::get_second_language_level },
        { &set_nation_third_language_level, &NATION::get_third_language_level } };
    for (const CASE& c : cases) {
        // The levels found are 40, 0 and 100. The second slot has no language, yet its level can
        // still be set to 7 and undone. Each undo leaves the list as it was for the code after the
        // loop.
        const uint8_t before = (w.nation->*c.level)();
        TYPED_VALUE level(int32_t(7));
        EXPECT_TRUE(c.setter(w.editor(), w.nation, &level, true));
        EXPECT_EQ((w.nation->*c.level)(), 7);
        EXPECT_TRUE(w.editor().undo());
        EXPECT_EQ((w.nation->*c.level)(), before);
    }
    // Choosing the first language again puts its level back to 100; one
    // undo gives back the old language with its old level. The language
    // the slot holds already records nothing.
    TYPED_VALUE level(int32_t(30));
    // 30 differs from both the 100 a new choice gives and the 40 the list began with, so the undo
    // below can be seen to restore this very level.
    ASSERT_TRUE(set_nation_first_language_level(w.editor(), w.nation, &level, true));
    const LANGUAGE* old_language = w.nation->get_first_language();
    const int32_t steps = w.history().get_step_count();
    // Clears the flag but keeps the history, which is why the step count is compared with the one
    // just taken and not with 0.
    w.editor().set_modified(false);
    TYPED_VALUE same = index_of(old_language);
    EXPECT_TRUE(set_nation_first_language(w.editor(), w.nation, &same, true));
    EXPECT_EQ(w.history().get_step_count(), steps);
    EXPECT_FALSE(w.editor().is_modified());
    TYPED_VALUE first = index_of(w.languages[1]);
    EXPECT_TRUE(set_nation_first_language(w.editor(), w.nation, &first, true));
    EXPECT_EQ(w.nation->get_first_language(), w.languages[1]);
    EXPECT_EQ(w.nation->get_first_language_level(), 100);
    EXPECT_TRUE(w.editor().undo());
    EXPECT_EQ(w.nation->get_first_language(), old_language);
    EXPECT_EQ(w.nation->get_first_language_level(), 30);
    EXPECT_TRUE(w.editor().redo());
    EXPECT_EQ(w.nation->get_first_language(), w.languages[1]);
    EXPECT_EQ(w.nation->get_first_language_level(), 100);
}

TEST(RECORD_REFERENCE_SETTERS, the_own_starting_debt_is_made_changed_and_removed_and_undone)
{
    REFERENCE_WORLD w;
    DATABASE_TABLE_BASE* debts = w.world.database.get_table(RECORD_TYPE_STARTING_CLUB_DEBT);
    // Gives -1 when the club has no entry, the same number that asks the setter to remove it, so
    // the loop below can compare the amount with the value set in all three rounds.
    const auto amount = [&]() -> int32_t {
        const int32_t index = w.editor().find_starting_club_debt_index(w.club);
        return index < 0 ? -1 : dynamic_cast<STARTING_CLUB_DEBT*>(debts->get_record(index))->amount;
    };
    // In order: 5000 makes the entry, 7000 changes it and -1 removes it. The undos at the end go
    // back through 7000 and 5000 to no entry, so the order matters.
    const int32_t steps[] = { 5000, 7000, -1 };
    for (const int32_t value : steps) {
        TYPED_VALUE typed(value);
        EXPECT_TRUE(set_club_starting_debt(w.editor(), w.club, &typed, true)) << value;
        EXPECT_EQ(amount(), value);
    }
    // No entry reads as -1: -1 is no change, another negative amount has
    // nothing to remove.
    TYPED_VALUE none(int32_t(-1));
    TYPED_VALUE other_negative(int32_t(-5));
    // Neither call may record a step. If one did, the first undo below would take that back
    // instead of the removal, and the amount would not return to 7000.
    EXPECT_TRUE(set_club_starting_debt(w.editor(), w.bare_club, &none, true));
    EXPECT_FALSE(set_club_starting_debt(w.editor(), w.bare_club, &other_negative, true));
    EXPECT_TRUE(w.editor().undo());
    EXPECT_EQ(amount(), 7000);
    EXPECT_TRUE(w.editor().undo());
    EXPECT_EQ(amount(), 5000);
    EXPECT_TRUE(w.editor().undo());
    EXPECT_EQ(amount(), -1);
}

// The entry removed by a negative amount comes back whole on undo, the
// months and second amount the setter never writes with it, in its own
// slot; a redo removes it again. An entry the setter made goes on undo and
// comes back, as it stood, on redo.
TEST(RECORD_REFERENCE_SETTERS, the_own_starting_debt_removed_or_made_comes_back_whole_through_undo_and_redo)
{
    REFERENCE_WORLD w;
    DATABASE_TABLE_BASE* debts = w.world.database.get_table(RECORD_TYPE_STARTING_CLUB_DEBT);
    // Looks the entry up on every call instead of keeping a pointer, because removing, undoing and
    // redoing change whether there is an entry at all.
    const auto entry = [&]() -> STARTING_CLUB_DEBT* {
        const int32_t index = w.editor().find_starting_club_debt_index(w.club);
        return index < 0 ? nullptr : dynamic_cast<STARTING_CLUB_DEBT*>(debts->get_record(index));
    };
    // Puts the whole entry into one string, so that a single comparison covers it. The table index
    // comes first and shows whether the entry returned to its own slot.
    const auto fields = [&]() -> std::string {
        const STARTING_CLUB_DEBT* debt = entry();
        if (!debt)
            return "none";
        return std::to_string(debt->get_table_index()) + " id " + std::to_string(debt->get_unique_id()) + ": "
            + std::to_string(debt->amount) + " over " + std::to_string(debt->months) + " months, "
            + std::to_string(debt->second_amount);
    };
    TYPED_VALUE made(int32_t(5000));
    // Asserted because entry() is dereferenced right after and would be null if nothing had been
    // made.
    ASSERT_TRUE(set_club_starting_debt(w.editor(), w.club, &made, true));
    // Written past the setter, so the history has no step for these two values. They can come back
    // only if the removal, and later the undo of the making, keeps the whole entry; as_made is
    // therefore taken after them.
    entry()->months = 24;
    entry()->second_amount = 900;
    const std::string as_made = fields();

    TYPED_VALUE none(int32_t(-1));
    ASSERT_TRUE(set_club_starting_debt(w.editor(), w.club, &none, true));
    EXPECT_EQ(fields(), "none");
    ASSERT_TRUE(w.editor().undo());
    EXPECT_EQ(fields(), as_made) << "the removal undone";
    ASSERT_TRUE(w.editor().redo());
    EXPECT_EQ(fields(), "none") << "and redone";
    ASSERT_TRUE(w.editor().undo());
    EXPECT_EQ(fields(), as_made);

    // The removal is already undone at this point, so this undo reaches the step before it, the
    // making. The redo has to bring back 24 months and 900 as well, though both were written after
    // that step was recorded.
    ASSERT_TRUE(w.editor().undo());
    EXPECT_EQ(fields(), "none") << "the making undone";
    ASSERT_TRUE(w.editor().redo());
    EXPECT_EQ(fields(), as_made) << "and redone";
}

TEST(RECORD_REFERENCE_SETTERS, only_a_person_who_plays_can_be_the_marked_player)
{
    REFERENCE_WORLD w;
    // Both are added as RECORD_TYPE_PERSON, so either index is a valid one for the setter. What
    // tells them apart is the class of the record.
    auto* player = w.world.add_record<ACTUAL_PLAYER>(RECORD_TYPE_PERSON, 2000);
    auto* coach = w.world.add_record<ACTUAL_NON_PLAYER>(RECORD_TYPE_PERSON, 2001);
    struct CASE {
        const char* name;
        int32_t index;
        const PERSON* stored;
        // The running total after the case, not the steps of the case alone, as the history is not
        // cleared in between.
        int32_t steps;
    };
    // The cases depend on their order. The coach's index clears the player set before it, which is
    // a change and makes 2 steps; -1 then finds the field empty and stays at 2; the player makes
    // 3.
    const CASE cases[] = {
        { "a player", player->get_table_index(), player, 1 },
        { "a coach counts as none", coach->get_table_index(), nullptr, 2 },
        { "none again: nothing more", -1, nullptr, 2 },
        { "the player again", player->get_table_index(), player, 3 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        TYPED_VALUE value(c.index);
        EXPECT_TRUE(set_club_marked_player(w.editor(), w.club, &value, true));
        EXPECT_EQ(w.club->get_marked_player(), c.stored);
        EXPECT_EQ(w.history().get_step_count(), c.steps);
    }
    // Takes back the last case alone, so the field returns to the none that the coach's index
    // left.
    EXPECT_TRUE(w.editor().undo());
    EXPECT_EQ(w.club->get_marked_player(), nullptr);
}
