/*
 * Checks how the editor looks up records and how it orders and closes up its tables, on small
 * worlds built in memory. Each test starts from a fresh world and adds records in a chosen order,
 * so that the slot each one takes is known before the editor is asked. The lookup tests compare
 * what comes back with those slots, and expect -1, a null pointer or an empty list where nothing
 * matches. The order tests run an operation over whole tables, then read them back slot by slot,
 * checking in most cases that each record's own table index was renumbered to match its slot.
 */
#include "database/code/files/histories.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/people/person_names.h"
#include "database/code/records/world/nick_names.h"
#include "database/editor/editor_record_helpers.h"
#include "database/code/records/people/player_type.h"
#include "database/code/records/clubs/stadium_change.h"
#include "database/code/records/world/stage_name.h"
#include "database/code/files/starting_data.h"
#include "database/editor/record_deletion.h"
#include "database/editor/tests/team_club_setter_test_support.h"

#include <gtest/gtest.h>
#include <string>

#include <tuple>
#include <vector>

using team_club_setter_tests::TEAM_CLUB_WORLD;

// [SECTION] Finding a record by code and table index

TEST(RECORD_LOOKUP, finds_by_code_and_index_inside_the_table_only)
{
    EDITOR_WORLD world;
    // Each of the four tables gets a single record, so index 0 is the only valid index in it and
    // index 1 is already past the end.
    CITY* city = world.add_city(10);
    auto* stage_name = world.add_record<STAGE_NAME>(RECORD_TYPE_STAGE_NAME, 11);
    auto* player_type = world.add_record<PLAYER_TYPE>(RECORD_TYPE_PLAYER_TYPE, 12);
    auto* first_name = world.add_record<PERSON_FIRST_NAME>(RECORD_TYPE_FIRST_NAME, 13);

    struct CASE {
        int32_t code;
        int32_t index;
        const DATABASE_RECORD* expected;
    };
    // The last four rows pair their code with index 0, an index that does find a record in each of
    // the four filled tables, so a null result there can come only from the code.
    const CASE cases[] = {
        { RECORD_TYPE_CITY, 0, city },
        { RECORD_TYPE_STAGE_NAME, 0, stage_name },
        { RECORD_TYPE_PLAYER_TYPE, 0, player_type },
        { RECORD_TYPE_FIRST_NAME, 0, first_name },
        { RECORD_TYPE_CITY, 1, nullptr },   // the table's count
        { RECORD_TYPE_CITY, -1, nullptr },  // negative: none, never a bad access
        { RECORD_TYPE_CITY, -70000, nullptr },
        { 4, 0, nullptr },
        { 13, 0, nullptr },
        { 43, 0, nullptr },
        { -3, 0, nullptr },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.index);
        EXPECT_EQ(world.editor.find_record(c.code, c.index), c.expected);
    }
}

// [SECTION] Sub-records of persons and clubs

TEST(RECORD_LOOKUP, sub_record_finders_take_the_first_match_and_pass_over_empty_slots)
{
    TEAM_CLUB_WORLD w;
    EDITOR_WORLD& world = w.world;
    // Any record stands for the person: the finders compare identity.
    CITY* person = world.add_city(1);
    CITY* other_person = world.add_city(2);
    // The order fixes the slots: other_person's injury takes 0, person's two take 1 and 2. A
    // finder that returned the first injury of anyone would answer 0, and one that returned the
    // last match would answer 2.
    for (CITY* owner : { other_person, person, person }) {
        auto* injury = world.add_record<STARTING_INJURY>(RECORD_TYPE_STARTING_INJURY, 100 + owner->get_unique_id());
        injury->person.set(owner);
    }
    DATABASE_TABLE_BASE* injuries = world.database.get_table(RECORD_TYPE_STARTING_INJURY);
    // Slot 1 is the first of person's two injuries; emptying it next leaves a hole in the table,
    // which the search must step over to reach slot 2 without counting the later record down to 1.
    EXPECT_EQ(w.editor().find_starting_injury_index(person), 1);
    (void)injuries->put_record_at(nullptr, 1, /*delete_replaced=*/true);
    EXPECT_EQ(w.editor().find_starting_injury_index(person), 2);
    // Slot 1 is empty by now, so this also shows that a null person is not matched with an empty
    // slot.
    EXPECT_EQ(w.editor().find_starting_injury_index(nullptr), -1);

    auto* retirement = world.add_record<STARTING_RETIREMENT>(RECORD_TYPE_STARTING_RETIREMENT, 200);
    // A retirement names its person by unique id, where the injury above holds a pointer to the
    // record, so this finder has to compare ids.
    retirement->person_id = person->get_unique_id();
    EXPECT_EQ(w.editor().find_starting_retirement_index(person), 0);
    EXPECT_EQ(w.editor().find_starting_retirement_index(other_person), -1);
}

// A club's debts are split by lender: the own debt is the first one with lender 0 on the main
// team, and the further debts are those with another lender on any team of the club. The four
// records are laid out so that each rule decides at least one of them.
TEST(RECORD_LOOKUP, the_own_debt_and_the_further_debts_of_a_club_never_mix)
{
    TEAM_CLUB_WORLD w;
    EDITOR_WORLD& world = w.world;
    // This club is given no team, so finders that go through a club's teams have nothing to follow
    // and must answer -1 or an empty list.
    CLUB* team_less = world.add_club(43);
    struct DEBT {
        DATABASE_RECORD* team;
        uint8_t lender;
    };
    // These become ids 600 to 603 in slots 0 to 3. Slots 0 and 1 have a lender and are further
    // debts, slot 2 is the own debt, and slot 3, a second debt with lender 0, turns up in neither
    // answer.
    const DEBT debts[] = { { w.reserves, 1 }, { w.main_team, 2 }, { w.main_team, 0 }, { w.main_team, 0 } };
    int32_t id = 600;
    for (const DEBT& d : debts) {
        auto* debt = world.add_record<STARTING_CLUB_DEBT>(RECORD_TYPE_STARTING_CLUB_DEBT, id++);
        debt->team.set(d.team);
        debt->lender = d.lender;
    }
    // The answer is a slot in the whole debt table, not a position among the club's debts of that
    // kind: slots 0 and 1 are passed over because their lender is not 0.
    EXPECT_EQ(w.editor().find_starting_club_debt_index(w.club), 2);
    const std::vector<DATABASE_RECORD*> further = w.editor().find_club_debt_records(w.club);
    ASSERT_EQ(further.size(), 2u);
    EXPECT_EQ(further[0]->get_unique_id(), 600) << "any team of the club, in table order";
    EXPECT_EQ(further[1]->get_unique_id(), 601);
    EXPECT_EQ(w.editor().find_starting_club_debt_index(team_less), -1);
    EXPECT_TRUE(w.editor().find_club_debt_records(nullptr).empty());

    // Stadium changes and history lines hang on the first team only.
    auto* move = world.add_record<STADIUM_CHANGE>(RECORD_TYPE_STADIUM_CHANGE, 700);
    // The type 1 change sits on the reserves, so asking the club for it gives -1 although the
    // record exists; the type 2 change on the main team is found in slot 1.
    move->set_team(w.reserves);
    move->set_change_type(1);
    auto* expansion = world.add_record<STADIUM_CHANGE>(RECORD_TYPE_STADIUM_CHANGE, 701);
    expansion->set_team(w.main_team);
    expansion->set_change_type(2);
    EXPECT_EQ(w.editor().find_stadium_change_type1_index(w.club), -1);
    EXPECT_EQ(w.editor().find_stadium_change_type2_index(w.club), 1);
    EXPECT_EQ(w.editor().find_stadium_change_type2_index(team_less), -1);
    auto* line = world.add_record<STARTING_CLUB_HISTORY>(RECORD_TYPE_STARTING_CLUB_HISTORY, 800);
    line->team.set(w.main_team);
    EXPECT_EQ(w.editor().find_club_history_records(w.club).size(), 1u);
    EXPECT_TRUE(w.editor().find_club_history_records(team_less).empty());
}

// The finder gathers every history line that points at the competition, keeping table order. With
// another competition's line in the middle, the result must be slots 0 and 2, which a search that
// stopped at the first mismatch would not give.
TEST(RECORD_LOOKUP, history_lists_of_a_competition_and_an_award_in_table_order)
{
    TEAM_CLUB_WORLD w;
    EDITOR_WORLD& world = w.world;
    auto* other = world.add_record<COMP>(RECORD_TYPE_COMP, 901);
    for (const COMP* comp : { w.competition, other, w.competition }) {
        // The id is worked out before the record is added, from the count at that moment, so the
        // three lines get ids 1000, 1001 and 1002.
        auto* history = world.add_record<COMP_HISTORY>(RECORD_TYPE_COMP_HISTORY, 1000 + world.database.get_table(RECORD_TYPE_COMP_HISTORY)->get_count());
        history->set_comp(const_cast<COMP*>(comp));
    }
    const std::vector<DATABASE_RECORD*> found = w.editor().find_referring_records(w.competition);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->get_table_index(), 0);
    EXPECT_EQ(found[1]->get_table_index(), 2);
    EXPECT_TRUE(w.editor().find_referring_records(nullptr).empty());
    EXPECT_TRUE(w.editor().find_award_history_records(nullptr).empty());
}

// [SECTION] The two orders of the tables

TEST(EDITOR_TABLE_ORDER, display_order_ignores_case_and_unique_id_order_restores_the_file_order)
{
    // Ids count down from 50 as the names are added, so "beta" has 50 and "ALPHA" 47. Neither the
    // order by name nor the order by id is then the order of adding, and each call has to move
    // records.
    EDITOR_WORLD world;
    const char* names[] = { "beta", "Alpha", "alpha two", "ALPHA" };
    int32_t id = 50;
    for (const char* name : names)
        world.add_city(id--)->set_name(STRING(name));
    world.editor.prepare_loaded_database(/*by_name=*/true, /*with_people=*/false);
    const DATABASE_TABLE<CITY>* cities = world.database.get_city_table();
    std::vector<std::string> order;
    for (int32_t i = 0; i < cities->get_count(); ++i) {
        EXPECT_EQ(cities->get(i)->get_table_index(), i);
        order.push_back(std::string(cities->get(i)->get_name().view().begin(), cities->get(i)->get_name().view().end()));
    }
    // "Alpha" and "ALPHA" are level: either may come first.
    EXPECT_EQ(order[2], "alpha two");
    EXPECT_EQ(order[3], "beta");

    world.editor.prepare_loaded_database(/*by_name=*/false, /*with_people=*/false);
    // Back in id order the cities run 47, 48, 49, 50, that is "ALPHA", "alpha two", "Alpha",
    // "beta", which also settles the two names that were level by name.
    for (int32_t i = 0; i < cities->get_count(); ++i)
        EXPECT_EQ(cities->get(i)->get_unique_id(), 47 + i);
}

// The persons in display order: each one's "surname, first" key (accents
// off, unit by unit) no greater than the next one's.
static void expect_people_in_key_order(EDITOR_WORLD& world)
{
    // Comparing neighbours is enough to prove the whole table sorted, and equal keys pass. The key
    // cache serves only the failure message; the verdict comes from the comparison function.
    const DATABASE_TABLE_BASE* people = world.database.get_table(RECORD_TYPE_PERSON);
    PERSON_SORT_KEY_CACHE keys;
    for (int32_t i = 0; i < people->get_count(); ++i) {
        EXPECT_EQ(people->get_record(i)->get_table_index(), i);
        if (i == 0)
            continue;
        // The comparison takes pointers to table slots, in the manner of a qsort callback, so the
        // two records are put in a local array whose elements can be pointed at.
        DATABASE_RECORD* pair[] = { people->get_record(i - 1), people->get_record(i) };
        EXPECT_LE(compare_people_by_surname(&pair[0], &pair[1]), 0)
            << keys.key_of(*dynamic_cast<PERSON*>(pair[0])).to_utf8() << " before "
            << keys.key_of(*dynamic_cast<PERSON*>(pair[1])).to_utf8();
    }
}

// Sorts the same persons twice, without and then with a surname that holds ", ", so that both ways
// of ordering people are held to the same key order.
TEST(EDITOR_TABLE_ORDER, people_go_by_surname_then_first_name_as_their_whole_keys_order_them)
{
    // Names that sort one way alone and another with ", " after the
    // surname ("Ash" and "Ash Brook"), accents that go, a common name that
    // stands for both, and a nick name; the second case adds a surname
    // holding ", ", which the order by ranks cannot take.
    struct NAMES {
        // A null text means that the person gets no name record of that kind; one person below has
        // none at all and must still find a place in the order.
        const char16_t* first;
        const char16_t* second;
        const char16_t* common;
        const char16_t* nick;
    };
    // Taken alone, "Ash" comes before "Ash Brook". As keys, "Ash Brook, Abe" comes before "Ash,
    // Zed", because a space (0x20) is lower than a comma (0x2C). Ordering by surname first and
    // first name second would get this pair wrong.
    const std::vector<NAMES> plain = { { u"Zed", u"Ash", nullptr, nullptr }, { u"Abe", u"Ash Brook", nullptr, nullptr },
        { u"\u00c9mile", u"Ash", nullptr, nullptr }, { u"Emil", u"\u00c1sh", nullptr, nullptr },
        { u"Bo", u"Ash", u"Ashy", nullptr }, { u"Cy", nullptr, nullptr, nullptr }, { nullptr, u"Ashb", nullptr, nullptr },
        { u"Al", u"Zulu", nullptr, u"Ash" }, { nullptr, nullptr, nullptr, nullptr }, { u"Ann", u"ash", nullptr, nullptr } };
    const std::vector<NAMES> with_comma = [&plain] {
        std::vector<NAMES> names = plain;
        names.push_back({ u"Di", u"Ash, Jo", nullptr, nullptr });
        return names;
    }();
    for (const std::vector<NAMES>* cases : { &plain, &with_comma }) {
        EDITOR_WORLD world;
        NATION* nation = world.add_nation(1);
        int32_t id = 1000;
        // The pointer passed in is null and serves only to tell the lambda which name class to
        // create; it is then reused for the new record. Names and persons draw ids from the same
        // counter, so no two share one.
        const auto name_of = [&](auto* name, int32_t record_type, const char16_t* text) {
            name = world.add_record<std::remove_pointer_t<decltype(name)>>(record_type, id++);
            name->set_name(STRING(text));
            name->set_nation(nation);
            return name;
        };
        for (const NAMES& names : *cases) {
            auto* person = world.add_record<ACTUAL_PLAYER>(RECORD_TYPE_PERSON, id++);
            if (names.first)
                person->set_first_name(name_of(static_cast<PERSON_FIRST_NAME*>(nullptr), RECORD_TYPE_FIRST_NAME, names.first));
            if (names.second)
                person->set_second_name(
                    name_of(static_cast<PERSON_SECOND_NAME*>(nullptr), RECORD_TYPE_SECOND_NAME, names.second));
            if (names.common)
                person->set_common_name(
                    name_of(static_cast<PERSON_COMMON_NAME*>(nullptr), RECORD_TYPE_COMMON_NAME, names.common));
            // A nick name is stored per language, so it is set under the database's current
            // language.
            if (names.nick && person->get_nick_names())
                (void)person->get_nick_names()->set(uint32_t(world.database.get_current_language_id()), STRING(names.nick));
        }
        // Backwards first, so that the sort has work to do.
        DATABASE_TABLE_BASE* people = world.database.get_table(RECORD_TYPE_PERSON);
        // The callback receives pointers to slots, hence the double indirection. Subtracting b
        // from a in reverse gives descending ids, and the ids here are small enough for the
        // difference not to overflow.
        people->sort_records([](const void* a, const void* b) {
            return (*static_cast<DATABASE_RECORD* const*>(b))->get_unique_id()
                - (*static_cast<DATABASE_RECORD* const*>(a))->get_unique_id();
        }, /*renumber=*/true);
        world.editor.prepare_loaded_database(/*by_name=*/true, /*with_people=*/true);
        SCOPED_TRACE(cases == &plain ? "by ranks" : "by whole keys");
        expect_people_in_key_order(world);
    }
}

// Indexing sorts a name table by nation, then by falling use count, then by rising unique id, and
// notes on each nation where its run starts and how long it is. The names are added with the
// nations mixed, so the runs exist only if the sort made them.
TEST(EDITOR_TABLE_ORDER, name_tables_indexed_by_nation_give_each_nation_one_run)
{
    EDITOR_WORLD world;
    NATION* first = world.add_nation(1);
    NATION* second = world.add_nation(2);
    struct NAME {
        NATION* nation;
        uint16_t uses;
        int32_t id;
    };
    // The last name ties with the second: the lower unique id goes first,
    // wherever the table held them.
    const NAME names[] = { { second, 1, 10 }, { first, 3, 16 }, { nullptr, 0, 12 }, { second, 9, 13 },
        { first, 5, 14 }, { second, 2, 15 }, { first, 3, 11 } };
    for (const NAME& n : names) {
        auto* name = world.add_record<PERSON_FIRST_NAME>(RECORD_TYPE_FIRST_NAME, n.id);
        name->set_nation(n.nation);
        name->set_use_count(n.uses);
    }
    DATABASE_TABLE<PERSON_NAME>* table = world.database.get_person_name_table(RECORD_TYPE_FIRST_NAME);
    world.editor.index_person_names(*table);

    // One tuple per slot lets a single comparison check nation, uses and id together, and a
    // failure prints the whole order.
    std::vector<std::tuple<int32_t, int32_t, int32_t>> order; // nation id (-1 none), uses, unique id
    for (int32_t i = 0; i < table->get_count(); ++i) {
        const PERSON_NAME* name = table->get(i);
        EXPECT_EQ(name->get_table_index(), i);
        order.emplace_back(name->get_nation() ? name->get_nation()->get_unique_id() : -1, name->get_use_count(),
            name->get_unique_id());
    }
    // Names without a nation come after every nation's run: a name made
    // for a person of no nation never takes the place of the first name.
    EXPECT_EQ(order, (std::vector<std::tuple<int32_t, int32_t, int32_t>> { { 1, 5, 14 }, { 1, 3, 11 }, { 1, 3, 16 },
                         { 2, 9, 13 }, { 2, 2, 15 }, { 2, 1, 10 }, { -1, 0, 12 } }));
    // Slots 0 to 2 belong to the first nation and 3 to 5 to the second. Slot 6, the name without a
    // nation, lies outside both ranges.
    EXPECT_EQ(first->name_ranges[0].first, 0);
    EXPECT_EQ(first->name_ranges[0].count, 3);
    EXPECT_EQ(second->name_ranges[0].first, 3);
    EXPECT_EQ(second->name_ranges[0].count, 3);
}

// Deleting a record empties its slot but leaves the table's count alone; rationalising then
// removes the empty slots, keeps the survivors in order and renumbers them.
TEST(EDITOR_TABLE_ORDER, rationalising_closes_up_the_slots_a_deletion_left)
{
    EDITOR_WORLD world;
    CLUB* clubs[4];
    for (int32_t i = 0; i < 4; ++i)
        clubs[i] = world.add_club(20 + i);
    CITY* city = world.add_city(30);
    world.add_city(31);
    TYPED_VALUE none;
    // Storing an empty value on a record deletes it. The club goes from the middle of its table
    // and the city from the front, so closing up is tried at both places.
    ASSERT_TRUE(world.editor.store_club(clubs[1], &none, false));
    ASSERT_TRUE(world.editor.store_city(city, &none, false));
    EXPECT_EQ(world.database.get_club_table()->get_count(), 4);

    world.editor.rationalise_database();
    const DATABASE_TABLE<CLUB>* table = world.database.get_club_table();
    ASSERT_EQ(table->get_count(), 3);
    // The deleted club's pointer is left out and not used again; clubs 20, 22 and 23 move to slots
    // 0, 1 and 2.
    const CLUB* expected[] = { clubs[0], clubs[2], clubs[3] };
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(table->get(i), expected[i]);
        EXPECT_EQ(table->get(i)->get_table_index(), i);
    }
    EXPECT_EQ(world.database.get_city_table()->get_count(), 1);
    EXPECT_EQ(world.database.get_city_table()->get(0)->get_unique_id(), 31);
}

// Deleting a nation or a club also empties the slots of starting records that name it, directly or
// through a team. Those tables need closing up as well, down to no slots at all when their only
// record went.
TEST(EDITOR_TABLE_ORDER, rationalising_closes_up_the_starting_records_a_deletion_took_with_what_they_named)
{
    EDITOR_WORLD world;
    NATION* home = world.add_nation(40);
    NATION* away = world.add_nation(41);
    CLUB* club = world.add_club(50);
    TEAM* team = world.add_team(club, 50);
    // The friendly names both nations, but only the home one is deleted below: losing one side is
    // enough to take the record away.
    auto* friendly = new STARTING_INTERNATIONAL_FRIENDLY(home, away, TQ_SHORT_DATE(200, 2026), nullptr);
    friendly->set_unique_id(60);
    world.database.get_starting_international_friendly_table()->append_record(friendly);
    // The points record names the team, not the club, so it goes only if deleting the club reaches
    // the records of its teams too.
    auto* points = new STARTING_AVERAGE_POINTS(team, nullptr);
    points->set_unique_id(61);
    world.database.get_starting_average_points_table()->append_record(points);

    ASSERT_TRUE(delete_nation(world.editor, home->get_table_index()));
    ASSERT_TRUE(delete_club(world.editor, club->get_table_index()));
    // Slot 0 can still be read and holds null, which shows that deletion by itself does not
    // shorten these tables.
    EXPECT_EQ(world.database.get_starting_international_friendly_table()->get_record(0), nullptr);
    EXPECT_EQ(world.database.get_starting_average_points_table()->get_record(0), nullptr);

    // No slot is left that a save could not write.
    world.editor.rationalise_database();
    EXPECT_EQ(world.database.get_starting_international_friendly_table()->get_count(), 0);
    EXPECT_EQ(world.database.get_starting_average_points_table()->get_count(), 0);
}
