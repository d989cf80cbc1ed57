// The record holders of nations and clubs.

#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/rules/transfer_info.h"
#include "database/editor/setters/record_holder_setter_list.h"
#include "database/editor/tests/record_operation_test_support.h"

#include <gtest/gtest.h>
#include <string>

namespace record_operation_tests {
namespace {

// Runs the setters for the appearances and goals records against nations and clubs, and checks
// what they leave behind in the container's STARTING_PLAYER_RECORD_INFO entry. Each test builds a
// CLUB_WORLD, passes values through its editor, and then looks the entry up again with entry_of,
// which yields null where there is none. The editor's modified flag, its undo and redo, and the
// step count of the history show whether the change was recorded as well as made.
STARTING_PLAYER_RECORD_INFO* entry_of(TEAM_CONTAINER* container)
{
    TRANSFER_INFO* found = nullptr;
    if (auto* club = dynamic_cast<CLUB*>(container))
        found = club->find_or_create_transfer_info(STARTING_PLAYER_RECORD_INFO::TYPE, false, -1);
    else if (auto* nation = dynamic_cast<NATION*>(container))
        found = nation->find_or_create_transfer_info(STARTING_PLAYER_RECORD_INFO::TYPE, false, -1);
    // A dynamic_cast of null gives null, so a missing entry and a container that is neither club
    // nor nation both come out as nullptr.
    return dynamic_cast<STARTING_PLAYER_RECORD_INFO*>(found);
}

// The read functions turn ids, counts and string lengths alike into int32_t, so one comparison
// with stored serves every row.
struct HOLDER_CASE {
    const char* name;
    FIELD_SETTER setter;
    bool club;
    TYPED_VALUE value;
    int32_t (*read)(const STARTING_PLAYER_RECORD_INFO&);
    int32_t stored;
};

// Each field made on a container without entry: the entry comes with the
// field and every other at its default, the database is marked modified,
// and undo of that first value takes the entry away again.
TEST(RECORD_HOLDERS, a_first_value_makes_the_entry_and_its_undo_removes_it)
{
    // The goals holder row uses id 0 on purpose: for a holder id 0 is a real value and makes an
    // entry, whereas a goals count of 0 clears the field.
    const HOLDER_CASE cases[] = {
        { "nation appearances holder", &set_nation_appearances_record_holder, false,
            TYPED_VALUE(int32_t(4711)), [](const STARTING_PLAYER_RECORD_INFO& e) { return e.appearances_holder_id; },
            4711 },
        { "club goals holder", &set_club_goals_record_holder, true, TYPED_VALUE(int32_t(0)),
            [](const STARTING_PLAYER_RECORD_INFO& e) { return e.goals_holder_id; }, 0 },
        { "nation goals count", &set_nation_goals_record_count, false, TYPED_VALUE(int16_t(33)),
            [](const STARTING_PLAYER_RECORD_INFO& e) { return int32_t(e.goals); }, 33 },
        { "club appearances first name", &set_club_appearances_record_first_name, true,
            TYPED_VALUE(STRING("Ann")),
            [](const STARTING_PLAYER_RECORD_INFO& e) { return int32_t(e.appearances_first_name.get_length()); }, 3 },
    };
    for (const HOLDER_CASE& row : cases) {
        SCOPED_TRACE(row.name);
        // A new world for each row, because two rows write to the nation and two to the club, and
        // each must start without an entry.
        CLUB_WORLD clubs;
        TEAM_CONTAINER* container = row.club ? static_cast<TEAM_CONTAINER*>(clubs.home) : clubs.nation;
        // The rows are const, so the setter is handed the address of a local copy.
        TYPED_VALUE value = row.value;
        ASSERT_TRUE(row.setter(clubs.editor(), container, &value, true));
        STARTING_PLAYER_RECORD_INFO* entry = entry_of(container);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(row.read(*entry), row.stored);
        EXPECT_TRUE(clubs.editor().is_modified());
        ASSERT_TRUE(clubs.editor().undo());
        EXPECT_EQ(entry_of(container), nullptr);
        ASSERT_TRUE(clubs.editor().redo());
        // The entry is looked up afresh after redo; the pointer taken before undo belongs to an
        // entry that has since been removed.
        ASSERT_NE(entry_of(container), nullptr);
        EXPECT_EQ(row.read(*entry_of(container)), row.stored);
    }
}

TEST(RECORD_HOLDERS, defaults_make_no_entry_and_the_last_cleared_field_removes_it)
{
    CLUB_WORLD clubs;
    // A count of -3 leaves the nation without an entry, just as a default would, yet the setter
    // succeeds and the history gains its one step.
    TYPED_VALUE negative(int16_t(-3));
    ASSERT_TRUE(set_nation_appearances_record_count(clubs.editor(), clubs.nation, &negative, true));
    EXPECT_EQ(entry_of(clubs.nation), nullptr);
    EXPECT_EQ(clubs.history().get_step_count(), 1) << "recorded all the same";

    TYPED_VALUE goals(int16_t(12));
    TYPED_VALUE none(int16_t(0));
    ASSERT_TRUE(set_club_goals_record_count(clubs.editor(), clubs.home, &goals, true));
    ASSERT_NE(entry_of(clubs.home), nullptr);
    // Goals go from none to 12, which makes the entry, and then to 0, which removes it because no
    // other field was set.
    ASSERT_TRUE(set_club_goals_record_count(clubs.editor(), clubs.home, &none, true));
    EXPECT_EQ(entry_of(clubs.home), nullptr);

    EXPECT_FALSE(set_club_goals_record_count(clubs.editor(), clubs.nation, &goals, true)) << "a nation is no club";
}

TEST(RECORD_HOLDERS, the_same_name_twice_is_two_steps_and_two_undos_restore_the_first)
{
    CLUB_WORLD clubs;
    TYPED_VALUE first(STRING("Ann"));
    TYPED_VALUE second(STRING("Bea"));
    ASSERT_TRUE(set_nation_goals_record_first_name(clubs.editor(), clubs.nation, &first, true));
    ASSERT_TRUE(set_nation_goals_record_first_name(clubs.editor(), clubs.nation, &second, true));
    ASSERT_TRUE(set_nation_goals_record_first_name(clubs.editor(), clubs.nation, &second, true));
    EXPECT_EQ(clubs.history().get_step_count(), 3);
    // The steps are Ann, Bea, Bea. The first undo goes from Bea to Bea and the second from Bea to
    // Ann; were the repeated name not a step of its own, the second undo would remove the entry.
    ASSERT_TRUE(clubs.editor().undo());
    ASSERT_TRUE(clubs.editor().undo());
    EXPECT_EQ(std::u16string(entry_of(clubs.nation)->goals_first_name.view()), u"Ann");
}

} // namespace
} // namespace record_operation_tests
