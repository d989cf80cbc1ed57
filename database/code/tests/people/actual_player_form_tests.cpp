/*
 * Tests the upkeep of a player's form record (starting, pruning, dropping and keeping it), the
 * recovery range of an injury and the choice of the team that plays today. Small subclasses of
 * ACTUAL_PLAYER override its getters, so a test places the player by assigning plain pointers. The
 * code under test then reads those pointers through the overrides. Several tests step one player
 * through a table of cases, so the state left by one row can matter to the next.
 */
#include "database/code/records/people/actual_player.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/player_form.h"
#include "database/code/records/people/player_injuries.h"
#include "database/code/records/clubs/team.h"
#include "database/code/tests/contract_test_support.h"
#include "database/code/records/people/actual_player_form.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A player whose club, nation and contract club a test sets.
class PLACED_PLAYER : public ACTUAL_PLAYER {
public:
    CLUB* get_club() const override { return club; }
    NATION* get_nation() const override { return nation; }
    CLUB* get_contract_club() const override { return contract_club; }

    // Null until a test assigns them, so a fresh player has no club, nation or contract club.
    CLUB* club = nullptr;
    NATION* nation = nullptr;
    CLUB* contract_club = nullptr;
};

// Keeps the teams a test makes in a list, since form entries merely point at them and the teams
// must outlive the form.
class PLAYER_FORM_UPKEEP : public ::testing::Test {
protected:
    // A team of the container, owned by the test.
    TEAM* team_of(TEAM_CONTAINER* container)
    {
        auto* team = new TEAM;
        team->set_container(container);
        teams.push_back(team);
        return team;
    }

    // Returns void because a failing ASSERT_TRUE leaves the function with a plain return. That
    // ends this helper, not the test that called it.
    void add_team_form(PLAYER_FORM* form, DATABASE_RECORD* team)
    {
        auto* team_form = new PLAYER_TEAM_FORM;
        team_form->team = team;
        ASSERT_TRUE(form->append(team_form));
    }

    void TearDown() override
    {
        // The form goes first, so no entry is left pointing at a deleted team. This also runs
        // after tests that hold no form, so drop_form must accept that.
        drop_form(player);
        for (TEAM* team : teams)
            delete team;
    }

    CONTRACT_WORLD world;
    CLUB other_club;
    PLACED_PLAYER player;
    std::vector<TEAM*> teams;
};

} // namespace

TEST_F(PLAYER_FORM_UPKEEP, pruning_keeps_only_the_teams_of_the_players_club_nation_and_contract_club)
{
    player.club = world.first_club;
    player.nation = world.nation;
    player.contract_club = world.second_club;
    TEAM* club_team = team_of(world.first_club);
    TEAM* nation_team = team_of(world.nation);
    TEAM* stranger = team_of(&other_club);
    TEAM* contract_team = team_of(world.second_club);
    auto* form = new PLAYER_FORM;
    // The stranger sits at positions 0, 2 and 5: at the front, in the middle and at the end. The
    // entries at 1, 3 and 4 must move up to 0, 1 and 2 in the same order.
    add_team_form(form, stranger);
    add_team_form(form, club_team);
    add_team_form(form, stranger);
    add_team_form(form, nation_team);
    add_team_form(form, contract_team);
    add_team_form(form, stranger);
    player.set_form(form);

    prune_form(player);
    ASSERT_EQ(form->get_count(), 3);
    EXPECT_EQ(form->get(0)->team, club_team);
    EXPECT_EQ(form->get(1)->team, nation_team);
    EXPECT_EQ(form->get(2)->team, contract_team);

    // Without a contract club its team counts as a stranger too, so the three entries left above
    // fall to two.
    player.contract_club = nullptr;
    ensure_form(player);
    ASSERT_EQ(player.get_form(), form) << "a held form is pruned, not replaced";
    ASSERT_EQ(form->get_count(), 2);
    EXPECT_EQ(form->get(1)->team, nation_team);
}

TEST_F(PLAYER_FORM_UPKEEP, a_missing_form_is_started_empty_and_dropping_deletes_it)
{
    ASSERT_EQ(player.get_form(), nullptr);
    ensure_form(player);
    ASSERT_NE(player.get_form(), nullptr);
    EXPECT_EQ(player.get_form()->get_count(), 0);
    drop_form(player);
    EXPECT_EQ(player.get_form(), nullptr);
    // A second drop with no form held must do nothing.
    drop_form(player);
    EXPECT_EQ(player.get_form(), nullptr);
}

TEST(PLAYER_FORM_REMOVAL, removes_one_team_form_and_ignores_positions_outside)
{
    PLAYER_FORM form;
    for (int32_t n = 0; n < 3; ++n)
        ASSERT_TRUE(form.append(new PLAYER_TEAM_FORM));
    // Remembered by address, to show that removing position 1 moves the entry at 2 down to 1.
    PLAYER_TEAM_FORM* last = form.get(2);
    // The valid positions are 0 to 2, so -1 and 3 are the nearest ones outside on either side.
    form.remove_at(-1);
    form.remove_at(3);
    ASSERT_EQ(form.get_count(), 3);
    form.remove_at(1);
    ASSERT_EQ(form.get_count(), 2);
    EXPECT_EQ(form.get(1), last);
}

TEST_F(PLAYER_FORM_UPKEEP, recovery_ranges_need_an_injury_and_someone_to_judge_it)
{
    // Any start value other than -1 would do: it shows that the call writes both results even when
    // it returns false.
    int16_t low = 7;
    int16_t high = 7;
    EXPECT_FALSE(player.get_injury_recovery_range(nullptr, &low, &high));
    EXPECT_EQ(low, -1);
    EXPECT_EQ(high, -1);
    EXPECT_FALSE(player.get_worst_injury_recovery_range(&low, &high)) << "not injured";
    PLAYER_INJURY injury;
    // Set again because the earlier call left -1, which would hide a call that writes nothing.
    low = high = 7;
    player.club = world.first_club; // no teams, so no physio; no spare staff member either
    EXPECT_FALSE(player.get_injury_recovery_range(&injury, &low, &high));
    EXPECT_EQ(low, -1);
    EXPECT_EQ(high, -1);
}

namespace {

// A player whose teams and squad status a test sets.
class MATCH_DAY_PLAYER : public ACTUAL_PLAYER {
public:
    TEAM_BASE* get_national_team() const override { return national; }
    TEAM_BASE* get_club_team() const override { return club; }
    int32_t count_team_entries() const override { return int32_t(entries.size()); }
    // Has no bounds check, so n must lie between 0 and count_team_entries() - 1. The second
    // parameter is ignored and nothing is written through it.
    TEAM_BASE* get_team_entry(int32_t n, int32_t*) const override { return entries[size_t(n)]; }
    uint16_t get_squad_status() const override { return squad_status; }

    TEAM_BASE* national = nullptr;
    TEAM_BASE* club = nullptr;
    std::vector<TEAM_BASE*> entries;
    uint16_t squad_status = 0;
};

} // namespace

TEST(PLAYER_TEAM_PLAYING_TODAY, answers_the_first_team_whose_match_day_is_today)
{
    CONTRACT_WORLD world;
    const TQ_SHORT_DATE today(1, 6, 2003, 0);
    const TQ_SHORT_DATE tomorrow = today.add_days(1);
    const TQ_SHORT_DATE next_year(today.get_day_of_year(), 2004);
    TEAM extra, national, first_entry, second_entry, club;
    MATCH_DAY_PLAYER player;
    player.set_extra_team(&extra);
    player.national = &national;
    player.club = &club;
    player.entries = { &first_entry, &second_entry };

    // Bit n stands for teams[n] below, so the two orders must match. SECOND_ENTRY | CLUB is 24,
    // bits 3 and 4, which gives those two teams today's date and the other three tomorrow's.
    enum { EXTRA = 1, NATIONAL = 2, FIRST_ENTRY = 4, SECOND_ENTRY = 8, CLUB = 16 };
    struct CASE {
        int32_t playing;
        uint16_t squad_status;
        TEAM* expected;
    };
    const CASE cases[] = {
        { 0, 0, nullptr },
        { EXTRA | NATIONAL | CLUB, 0, &extra },
        { EXTRA | NATIONAL | CLUB, 1, &national }, // the extra team only while unplaced
        { EXTRA | FIRST_ENTRY, 2, &first_entry },
        { SECOND_ENTRY | CLUB, 0, &second_entry },
        { FIRST_ENTRY | SECOND_ENTRY, 0, &first_entry },
        { CLUB, 0, &club },
        { EXTRA, 3, nullptr },
    };
    TEAM* teams[] = { &extra, &national, &first_entry, &second_entry, &club };
    for (const CASE& test : cases) {
        SCOPED_TRACE(test.playing);
        // Sets all five match days in each row, so none carries over from the row before.
        for (int32_t bit = 0; bit < 5; ++bit)
            teams[bit]->set_match_day((test.playing & (1 << bit)) ? today : tomorrow);
        player.squad_status = test.squad_status;
        EXPECT_EQ(player.get_team_playing_today(), test.expected);
    }
    // The last row left the extra team playing today, but with squad status 3 it doesn't count.
    // The club is thus the one team that could be answered, and its date differs in the year
    // alone.
    club.set_match_day(next_year);
    EXPECT_EQ(player.get_team_playing_today(), nullptr) << "the same day of another year";
    player.set_extra_team(nullptr);
}

namespace {

// A manager whose human flag a test can flip, so one object serves as both a human and a computer
// manager.
class HUMAN_MANAGER : public AGED_PERSON {
public:
    HUMAN_MANAGER() : AGED_PERSON(TQ_SHORT_DATE(1, 0, 1970, 0)) { }
    bool is_human_manager() const override { return human; }

    bool human = true;
};

// A player whose club team and contract team a test sets.
class FOLLOWED_PLAYER : public ACTUAL_PLAYER {
public:
    TEAM_BASE* get_club_team() const override { return club_team; }
    TEAM_BASE* get_contract_team() const override { return contract_team; }
    // Fixed at null, like the contract club, so the result of a row rests on the two teams and the
    // nation.
    CLUB* get_club() const override { return nullptr; }
    NATION* get_nation() const override { return nation; }
    CLUB* get_contract_club() const override { return nullptr; }

    TEAM_BASE* club_team = nullptr;
    TEAM_BASE* contract_team = nullptr;
    NATION* nation = nullptr;
};

} // namespace

TEST(PLAYER_FORM_TRACKING, the_form_is_kept_while_a_human_manager_follows_the_player)
{
    CONTRACT_WORLD world;
    HUMAN_MANAGER manager;
    world.first_team->get_manager_reference().set(&manager);
    FOLLOWED_PLAYER player;
    struct CASE {
        const char* name;
        bool club_team;
        bool contract_team;
        bool human;
        bool tracked;
    };
    const CASE cases[] = {
        { "nobody follows", false, false, true, false },
        { "club team's manager", true, false, true, true },
        { "contract team's manager", false, true, true, true },
        { "a computer manager", true, true, false, false },
    };
    for (const CASE& test : cases) {
        SCOPED_TRACE(test.name);
        player.club_team = test.club_team ? world.first_team : nullptr;
        player.contract_team = test.contract_team ? world.first_team : nullptr;
        manager.human = test.human;
        // Begins with a form held, so this update must either keep it or drop it.
        player.set_form(new PLAYER_FORM);
        update_form_tracking(player);
        EXPECT_EQ(player.get_form() != nullptr, test.tracked);
        // Begins again with none, so the second update must start a form exactly when the player
        // is tracked.
        drop_form(player);
        update_form_tracking(player);
        EXPECT_EQ(player.get_form() != nullptr, test.tracked) << "started afresh";
    }
    drop_form(player);
    // The manager is declared after the world and so destroyed before it. Clearing the reference
    // keeps the team from pointing at a dead object.
    world.first_team->get_manager_reference().set(nullptr);
}

TEST(PLAYER_FORM_TRACKING, the_form_is_kept_while_his_nation_lists_him)
{
    NATION nation;
    FOLLOWED_PLAYER player;
    // The number looked for in the nation's list. In { 3, 7 } it comes second, so a search that
    // checks just the first element would fail that row.
    player.set_table_index(7);
    struct CASE {
        const char* name;
        bool has_nation;
        std::vector<int32_t> listed;
        bool tracked;
    };
    const CASE cases[] = {
        { "no nation", false, { 7 }, false },
        { "the nation keeps no list", true, {}, false },
        { "listed by his table index", true, { 3, 7 }, true },
        { "another player listed", true, { 3 }, false },
    };
    for (const CASE& test : cases) {
        SCOPED_TRACE(test.name);
        // The elements are plain numbers, so there is nothing to delete. Emptying the list keeps
        // the 7 of one row out of the next.
        nation.manager_player_indices.clear(/*delete_elements=*/false, /*free_memory=*/true);
        for (int32_t index : test.listed)
            nation.manager_player_indices.add(index);
        player.nation = test.has_nation ? &nation : nullptr;
        // The form isn't dropped between rows, so the last row starts with the one made for { 3, 7
        // } and also checks that an update removes a held form.
        update_form_tracking(player);
        EXPECT_EQ(player.get_form() != nullptr, test.tracked);
    }
    drop_form(player);
}
