// Foreign and EEC status, the reputation another person sees, the
// people-file order, position competence and national-team eligibility.
#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/actual_person.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/clubs/club.h"
#include "database/code/rules/contract.h"
#include "database/code/database.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person_data.h"
#include "database/code/records/people/person_nationality.h"
#include "database/code/records/people/person_relationships.h"
#include "database/code/records/people/relationship.h"
#include "database/code/records/clubs/team.h"
#include "database/code/rules/player_eligibility.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/tests/record_bytes.h"
#include "database/code/records/people/base_playing_data.h"

#include <gtest/gtest.h>

namespace {

// Shared setup: four nation records with fixed ids and one playing-data row. The tests name
// nations by index, so the order of the ids in SetUp is part of what they rely on.
class PERSON_NATIONALITY_TEST : public DATABASE_TABLES_TEST {
protected:
    void SetUp() override
    {
        DATABASE_TABLES_TEST::SetUp();
        // The current date is pinned in 2005 because the eligibility cases work out a birth year
        // as 2005 less the wanted age. Moving it would shift every age in that table.
        database.set_current_date(TQ_DATE(0, 1, 6, 2005, 0));
        // Index 2 (id 791) and index 3 (id 788) are the nations whose own rules the tests below
        // exercise. Indexes 0 and 1 serve as ordinary nations for the players and clubs.
        const int32_t ids[] = { 50, 51, 791, 788 };
        for (int32_t i = 0; i < 4; ++i)
            nations[i] = append_with_id<NATION>(database.get_nation_table(), ids[i]);
        data = append_new<PLAYING_DATA>(database.get_playing_data_table());
    }

    // Builds a team whose container is a nation instead of a club. Each call appends a fresh team,
    // so two calls for the same nation yield two distinct records.
    TEAM* national_team(NATION* nation, int32_t type)
    {
        TEAM* team = new TEAM;
        team->team_type = type;
        database.get_team_table()->append_record(team);
        team->set_container(nation);
        return team;
    }

    // A further nationality is a type 7 entry at level 100 pointing at the nation. A failed
    // ASSERT_TRUE leaves this helper, not the calling test, which would run on without the entry.
    static void add_further_nationality(ACTUAL_PERSON& person, NATION* nation)
    {
        ASSERT_TRUE(person.get_relationship_list(true)->add_entry(nation, 7, 100, RELATIONSHIP::KIND_NATION));
    }

    NATION* nations[4] = {};
    PLAYING_DATA* data = nullptr;
};

// [SECTION] Foreign status

TEST_F(PERSON_NATIONALITY_TEST, own_and_further_nationalities_are_not_foreign_and_a_missing_one_never_counts_strictly)
{
    // This player has no nation yet. With the first flag false that makes him foreign; with it
    // true a missing nationality is not held against him. A null nation to compare with answers
    // false.
    ACTUAL_PLAYER player;
    EXPECT_TRUE(is_foreign_for_nation(player, nations[0], false, false));
    EXPECT_FALSE(is_foreign_for_nation(player, nations[0], true, false));
    EXPECT_FALSE(is_foreign_for_nation(player, nullptr, false, false));

    player.set_nation(nations[0]);
    EXPECT_FALSE(is_foreign_for_nation(player, nations[0], false, false));
    EXPECT_TRUE(is_foreign_for_nation(player, nations[1], false, false));
    EXPECT_TRUE(is_foreign_for_nation(player, nations[1], true, false));
    // The same nation that was foreign a moment ago stops being so through the relationship entry
    // alone; the player's main nation stays nations[0].
    add_further_nationality(player, nations[1]);
    EXPECT_FALSE(is_foreign_for_nation(player, nations[1], false, false));
    EXPECT_FALSE(is_foreign_for_nation(player, nations[1], true, false));
}

TEST_F(PERSON_NATIONALITY_TEST, nation_rules_decide_for_the_appearances_nation)
{
    struct CASE {
        uint8_t international_apps;
        int32_t joined_year; // 0 unset
        bool foreign;
    };
    // Twelve appearances clear the player although he joined as late as 2003. With three, the
    // joining year decides: 2001 is early enough and 2002 is not, seen from the 2005 date of the
    // fixture. An unset date gives no exemption.
    const CASE cases[] = {
        { 12, 2003, false },
        { 3, 2001, false },
        { 3, 2003, true },
        { 3, 2002, true },
        { 3, 0, true },
    };
    for (const CASE& c : cases) {
        ACTUAL_PLAYER player;
        player.set_nation(nations[0]);
        player.set_international_apps(c.international_apps);
        // Year 0 is a marker, so no date is built from it and the player keeps the joining date he
        // was created with.
        if (c.joined_year)
            player.set_date_joined_club(TQ_DATE(10, uint16_t(c.joined_year), 0));
        EXPECT_EQ(is_foreign_for_nation(player, nations[2], false, true), c.foreign)
            << int32_t(c.international_apps) << " " << c.joined_year;
        // With the last flag false the same player is foreign in every case, so the exemptions
        // above come from the nation rules alone.
        EXPECT_TRUE(is_foreign_for_nation(player, nations[2], false, false));
    }
}

TEST_F(PERSON_NATIONALITY_TEST, the_contract_date_nation_counts_old_contracts_of_non_eec_nationals_as_home)
{
    // Declared before the player so that it is destroyed after him: the contract he holds points
    // at this club.
    CLUB club;
    ACTUAL_PLAYER player;
    player.set_nation(nations[0]);
    EXPECT_TRUE(is_foreign_for_nation(player, nations[3], false, true));
    CONTRACT* contract = create_contract(0);
    contract->set_team_container(&club);
    // Days count from 0, so day 364 is the last day of 1997 and day 0 of 1998 is the very next
    // one. The two dates sit on either side of the limit. The contract pointer stays in use after
    // the player has taken the entry, to move the date.
    contract->start_date = TQ_SHORT_DATE(364, 1997);
    ASSERT_TRUE(player.add_owned_entry(contract));
    EXPECT_FALSE(is_foreign_for_nation(player, nations[3], false, true));
    contract->start_date = TQ_SHORT_DATE(0, 1998);
    EXPECT_TRUE(is_foreign_for_nation(player, nations[3], false, true));

    // An EEC national is foreign there whatever his contract.
    contract->start_date = TQ_SHORT_DATE(364, 1997);
    // Membership 2 is what turns nations[0] into an EEC nation here. The start date has just gone
    // back to the one that counted as home, so the changed answer is due to the membership.
    nations[0]->set_group_membership(2);
    EXPECT_TRUE(is_eec_national_for(player, nations[3]));
    EXPECT_TRUE(is_foreign_for_nation(player, nations[3], false, true));
}

TEST_F(PERSON_NATIONALITY_TEST, foreign_at_a_club_asks_the_first_team_and_a_club_without_teams_answers_no)
{
    CLUB* club = append_new<CLUB>(database.get_club_table());
    ACTUAL_PLAYER player;
    player.set_nation(nations[0]);
    EXPECT_FALSE(is_foreign_at_club(player, club, false, false));
    EXPECT_FALSE(is_foreign_at_club(player, nullptr, false, false));
    club->set_nation(nations[1]);
    // The link is made from both sides: the team names the club as its container, and the club's
    // list receives the team. Until then the club has no team to ask and the answer is false.
    TEAM* team = append_new<TEAM>(database.get_team_table());
    team->set_container(club);
    ASSERT_TRUE(club->append_team(team));
    EXPECT_TRUE(is_foreign_at_club(player, club, false, false));
    // Changing the club's nation alone flips the answer, with player and team untouched.
    club->set_nation(nations[0]);
    EXPECT_FALSE(is_foreign_at_club(player, club, false, false));
}

// [SECTION] Reputation scope

TEST_F(PERSON_NATIONALITY_TEST, reputation_seen_by_another_person_follows_the_scope)
{
    ACTUAL_PLAYER seen;
    // Three different values, so that the number returned shows which reputation was used: 6000
    // for scope 1 and 3001 for scope 3.
    seen.world_reputation = 6000;
    seen.current_reputation = 5000;
    seen.home_reputation = 3001;
    ACTUAL_PLAYER observer;
    EXPECT_EQ(get_reputation_scope(seen, nullptr), 1);
    EXPECT_EQ(get_reputation_seen_by(seen, nullptr, true), 6000);
    // Both without nationality and club team.
    EXPECT_EQ(get_reputation_scope(seen, &observer), 3);
    EXPECT_EQ(get_reputation_seen_by(seen, &observer, true), 3001);
    // With the last argument false, scope 3 yields 0 instead of the home reputation.
    EXPECT_EQ(get_reputation_seen_by(seen, &observer, false), 0);

    // Different nations: international appearances above 100 less a
    // seventy-fifth of the nation's reputation widen the scope.
    seen.set_nation(nations[0]);
    observer.set_nation(nations[1]);
    EXPECT_EQ(get_reputation_scope(seen, &observer), 1);
    nations[0]->reputation = 7499; // 100 - 99 = 1
    seen.set_international_apps(1);
    EXPECT_EQ(get_reputation_scope(seen, &observer), 1);
    // 7500 / 75 is 100, which brings the threshold down to 0, and the single appearance now
    // exceeds it. At 7499 the threshold was 1, and 1 is not above 1.
    nations[0]->reputation = 7500;
    EXPECT_EQ(get_reputation_scope(seen, &observer), 4);
    // Matches the mean of world and home reputation cut to a whole number: (6000 + 3001) / 2 =
    // 4500.5. The next pair puts the odd point on the world side and gives 4500 again.
    EXPECT_EQ(get_reputation_seen_by(seen, &observer, true), 4500);
    seen.home_reputation = 3000;
    seen.world_reputation = 6001;
    EXPECT_EQ(get_reputation_seen_by(seen, &observer, true), 4500);
}

TEST_F(PERSON_NATIONALITY_TEST, people_file_order_keeps_nations_together_and_puts_the_prominent_first)
{
    ACTUAL_PLAYER a;
    ACTUAL_PLAYER b;
    a.set_nation(nations[0]);
    b.set_nation(nations[0]);
    a.world_reputation = 100;
    a.current_reputation = 301; // half is 150.5: 150
    b.world_reputation = 140;
    // Ability 160 outweighs the world reputation of 140, so b stands at 160 against 150 for a. The
    // comparison gives 160 - 150 = 10, and a positive result places the second person first.
    b.current_ability = 160;
    EXPECT_EQ(compare_persons_for_people_file(&a, &b), 10);
    EXPECT_EQ(compare_persons_for_people_file(&b, &a), -10);
    b.set_nation(nations[1]);
    // Across nations the test fixes no direction. It asks that the answer is not 0 and changes
    // sign when the arguments swap, which a sort depends on.
    const int32_t ab = compare_persons_for_people_file(&a, &b);
    EXPECT_NE(ab, 0);
    EXPECT_EQ(ab < 0, compare_persons_for_people_file(&b, &a) > 0);
}

TEST(WHOLE_YEARS_BETWEEN, counts_a_year_only_once_its_day_is_reached)
{
    // 2004 - 1980 is 24, less one because day 199 comes before day 200. On day 200 itself the year
    // counts.
    EXPECT_EQ(whole_years_between(TQ_SHORT_DATE(200, 1980), TQ_SHORT_DATE(199, 2004)), 23);
    EXPECT_EQ(whole_years_between(TQ_SHORT_DATE(200, 1980), TQ_SHORT_DATE(200, 2004)), 24);
}

// [SECTION] Competence in positions

TEST_F(PERSON_NATIONALITY_TEST, competence_in_the_places_of_a_position_mask)
{
    // These are indexes into the ratings, not bits of the mask: LEFT is index 10, while the
    // left-sided cases set bit 0x0080.
    enum : int32_t { GK = 0, SW = 1, D = 2, DM = 3, M = 4, AM = 5, A = 6, RIGHT = 9, LEFT = 10, CENTRAL = 11,
        DL = 12, DC = 13, ML = 16, ST = 22, WBL = 23 };
    struct RATING {
        int32_t index;
        uint8_t value;
    };
    struct CASE {
        uint16_t mask;
        std::vector<RATING> ratings;
        uint8_t flag_byte;
        bool competent;
    };
    // Ratings of 14 and 15 bracket the pass mark. For a single place such as 0x0084 its own rating
    // decides, and 20s in D and LEFT do not rescue a 14 in DL. Mask 0x0010 also passes on AM or
    // DM. Mask 0x0094 covers two places, so a 14 in ML fails it despite a 20 in DL. An empty mask
    // passes, and 0x2000 follows flag_byte.
    const CASE cases[] = {
        { 0x0000, {}, 0, true },
        { 0x0084, { { DL, 15 } }, 0, true },
        { 0x0084, { { DL, 14 }, { D, 20 }, { LEFT, 20 } }, 0, false },
        { 0x0010, { { AM, 15 } }, 0, true },
        { 0x0010, { { DM, 15 } }, 0, true },
        { 0x0010, { { M, 14 }, { DM, 14 }, { AM, 14 } }, 0, false },
        { 0x0088, { { WBL, 15 } }, 0, true },
        { 0x0088, { { WBL, 14 }, { DM, 20 }, { LEFT, 20 } }, 0, false },
        { 0x0082, { { SW, 20 }, { LEFT, 20 }, { DL, 20 } }, 0, false },
        { 0x0001, { { GK, 14 } }, 0, false },
        { 0x0001, { { GK, 15 } }, 0, true },
        { 0x0140, { { ST, 15 } }, 0, true },
        { 0x0140, { { ST, 14 }, { A, 20 }, { CENTRAL, 20 } }, 0, false },
        { 0x0104, { { DC, 14 }, { D, 20 }, { CENTRAL, 20 } }, 0, false },
        { 0x0304, { { DC, 15 }, { D, 20 }, { CENTRAL, 20 } }, 0, true },
        { 0x0094, { { D, 20 }, { M, 20 }, { DL, 20 }, { ML, 20 }, { LEFT, 20 } }, 0, true },
        { 0x0094, { { D, 20 }, { M, 20 }, { DL, 20 }, { ML, 14 }, { LEFT, 20 } }, 0, false },
        { 0x0880, { { RIGHT, 20 }, { LEFT, 20 } }, 0, true },
        { 0x2000, {}, 0, false },
        { 0x2000, {}, 1, true },
    };
    ACTUAL_PLAYER player;
    player.set_playing_data(data);
    for (const CASE& c : cases) {
        // The row is shared by all cases, so it is reset first; otherwise a 20 from an earlier
        // case would leak into this one.
        for (uint8_t& value : data->values)
            value = 1;
        for (const RATING& rating : c.ratings)
            data->values[rating.index] = rating.value;
        data->flag_byte = c.flag_byte;
        EXPECT_EQ(is_competent_in_positions(player, c.mask), c.competent) << std::hex << c.mask;
    }
}

// [SECTION] National-team eligibility

TEST_F(PERSON_NATIONALITY_TEST, national_team_eligibility_by_age_nationality_and_appearances)
{
    struct CASE {
        int32_t age;
        int32_t team_type;
        // An index into nations. The team under test belongs to nations[0], so 1 means a foreign
        // main nationality.
        int32_t nation; // the player's
        bool further_nation;
        uint8_t international_apps;
        bool eligible;
    };
    // Type 10 takes a player of 21 but not 22, type 9 takes 22 but not 24, and type 0 still takes
    // 30. A further nationality opens the side with no appearances, and one appearance closes it.
    const CASE cases[] = {
        { 22, 10, 0, false, 0, false },
        { 22, 9, 0, false, 0, true },
        { 21, 10, 0, false, 0, true },
        { 21, 18, 0, false, 0, false },
        { 24, 9, 0, false, 0, false },
        { 30, 0, 0, false, 30, true },
        { 30, 0, 1, true, 1, false },
        { 30, 0, 1, true, 0, true },
        { 30, 0, 1, false, 0, false },
    };
    for (const CASE& c : cases) {
        ACTUAL_PLAYER player;
        // The birthday falls earlier in the year than the fixture's current date, so the year
        // difference is the full age: 21 gives 1984.
        player.set_date_of_birth(TQ_DATE(0, 1, 0, 2005 - c.age, 0));
        player.set_nation(nations[c.nation]);
        player.set_international_apps(c.international_apps);
        if (c.further_nation)
            add_further_nationality(player, nations[0]);
        TEAM* team = national_team(nations[0], c.team_type);
        EXPECT_EQ(is_eligible_for_national_team(player, team), c.eligible) << c.age << " " << c.team_type;
    }

    // A player already in another nation's side is not eligible.
    ACTUAL_PLAYER player;
    player.set_nation(nations[0]);
    player.set_national_team(national_team(nations[1], 0));
    EXPECT_FALSE(is_eligible_for_national_team(player, national_team(nations[0], 0)));
    // The default entry goes in before the national team is cleared. The second refusal therefore
    // comes without the other nation's side to explain it.
    player.add_default_relationship();
    player.set_national_team(nullptr);
    EXPECT_FALSE(is_eligible_for_national_team(player, national_team(nations[0], 0)));
}

TEST_F(PERSON_NATIONALITY_TEST, non_eec_players_are_counted_by_the_club_nation)
{
    CLUB club;
    club.set_nation(nations[1]);
    ACTUAL_PLAYER player;
    // The answer is a number, 0 or 1, so it can be summed over a squad. A null player adds 0,
    // while a player without a nation adds 1.
    EXPECT_EQ(is_non_eec_player(nullptr, &club), 0);
    EXPECT_EQ(is_non_eec_player(&player, &club), 1);
    player.set_nation(nations[1]);
    EXPECT_EQ(is_non_eec_player(&player, &club), 0);
    player.set_nation(nations[0]);
    EXPECT_EQ(is_non_eec_player(&player, &club), 1);
    // Only the player's nation gains the membership; the club's nation is left as it was, and that
    // is enough to stop him counting.
    nations[0]->set_group_membership(2);
    EXPECT_EQ(is_non_eec_player(&player, &club), 0);
}

} // namespace
