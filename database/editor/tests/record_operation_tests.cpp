// Creating and deleting records, new people and changes of a person's kind.

#include "database/code/records/people/actual_plr_and_non_plr.h"
#include "database/code/records/competitions/award.h"
#include "database/code/records/world/city.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/world/continent.h"
#include "database/code/files/histories.h"
#include "database/code/records/world/injury.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/world/language.h"
#include "database/code/records/clubs/national_team.h"
#include "database/code/records/people/official.h"
#include "database/code/records/people/person_names.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/files/starting_data.h"
#include "database/code/records/world/weather.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/new_person_records.h"
#include "database/editor/record_creation.h"
#include "database/editor/record_deletion.h"
#include "database/editor/setters/record_operation_setter_list.h"
#include "database/editor/tests/record_operation_test_support.h"
#include "database/code/records/people/base_playing_data.h"

#include <gtest/gtest.h>
#include <string>

namespace record_operation_tests {
namespace {

// Runs the editor's record operations on small worlds built afresh from CLUB_WORLD, so no test
// sees another's ids, slots or undo history. Making a record is expected to add nothing to the
// undo history, while a deletion or a change of a person's kind is expected to be one step that a
// single undo takes back. Records are mostly compared by pointer: a removed record is kept alive
// by the editor, so the tests can go on using it and can check that undo puts the same object back
// in the same slot. Table indices are read before an operation, because a record taken out of its
// table no longer knows its slot.
std::u16string text_of(const STRING& text)
{
    // The view is copied into a string of its own, so the result can be compared with a literal
    // without depending on the record's text.
    return std::u16string(text.view());
}

// The unique id counter is shared by the tables: the club takes 5000 and the city 5001, though
// they are stored in different tables. The first team, made between the two, takes no number from
// the counter, or the city would get 5002.
TEST(RECORD_CREATION, creators_take_consecutive_ids_whatever_the_table_and_record_nothing)
{
    CLUB_WORLD clubs;
    clubs.world.database.set_next_unique_id(5000);
    // A new record goes at the end of its table, so the count before the creation is the index it
    // must get.
    const int32_t clubs_before = clubs.table(RECORD_TYPE_CLUB).get_count();
    const int32_t teams_before = clubs.table(RECORD_TYPE_TEAM).get_count();

    CLUB* club = create_club(clubs.editor());
    CITY* city = create_city(clubs.editor());
    ASSERT_NE(club, nullptr);
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(club->get_unique_id(), 5000);
    EXPECT_EQ(city->get_unique_id(), 5001);
    EXPECT_EQ(club->get_table_index(), clubs_before);
    EXPECT_EQ(text_of(club->get_name()), u"New Club");
    EXPECT_EQ(text_of(club->get_short_name()), u"New Club");
    EXPECT_EQ(club->get_nation(), clubs.nation);
    ASSERT_EQ(club->get_team_count(), 1);
    EXPECT_EQ(club->get_team(0)->team_type, TEAM_TYPE_MAIN);
    EXPECT_EQ(club->get_team(0)->get_table_index(), teams_before) << "the first team is stored after the club";
    EXPECT_EQ(text_of(city->get_name()), u"New City");
    EXPECT_EQ(city->get_nation(), clubs.nation);
    EXPECT_EQ(city->get_attraction(), 10);
    // The two checks belong together. A creation leaves no step to undo, yet it marks the database
    // as modified, so an empty history does not mean that there is nothing to save.
    EXPECT_EQ(clubs.history().get_step_count(), 0);
    EXPECT_TRUE(clubs.editor().is_modified());
}

TEST(RECORD_CREATION, start_values_of_the_page_creators)
{
    CLUB_WORLD clubs;
    // The continent must be stored before the nation is created, since the new nation is expected
    // to be given it.
    auto* continent = clubs.world.add_record<CONTINENT>(RECORD_TYPE_CONTINENT, 3);
    // The two dates fall on different days of the year, 200 and 151, so that the loan checks below
    // can tell which of them a value comes from.
    clubs.world.database.set_header_dates(TQ_DATE(TQ_SHORT_DATE(200, 2004)), TQ_DATE(TQ_SHORT_DATE(151, 2005)));

    NATION* nation = create_nation(clubs.editor());
    ASSERT_NE(nation, nullptr);
    EXPECT_EQ(nation->continent.get(), continent);
    EXPECT_EQ(nation->uefa_coefficients.get_count(), 5);
    EXPECT_EQ(nation->reputation, 8000);
    ASSERT_EQ(nation->get_team_count(), 1);
    EXPECT_NE(dynamic_cast<NATIONAL_TEAM*>(nation->get_team(0)), nullptr);

    AWARD* award = create_award(clubs.editor());
    ASSERT_NE(award, nullptr);
    EXPECT_EQ(std::u16string(award->get_name().view()), u"New Award");
    EXPECT_EQ(award->get_voting(), 1);
    EXPECT_EQ(award->get_date_rule(), 3);

    INJURY* injury = create_injury(clubs.editor());
    ASSERT_NE(injury, nullptr);
    EXPECT_EQ(injury->get_injury_flags(), 0x0F);
    EXPECT_EQ(injury->get_oo28(), 2);
    EXPECT_EQ(injury->get_severity(), 4);
    EXPECT_EQ(injury->get_gkpc_percentage(), 255);

    STARTING_LOAN* loan = create_starting_loan(clubs.editor());
    ASSERT_NE(loan, nullptr);
    EXPECT_EQ(loan->start_date, TQ_SHORT_DATE(200, 2004));
    // The loan ends one year after its start, on day 200 of 2005. It does not end on the second
    // header date, which is day 151 of that year.
    EXPECT_EQ(loan->end_date, TQ_SHORT_DATE(200, 2005));
    EXPECT_EQ(loan->loan_fee, -1);

    // A null second argument is accepted here and still gives a row, with year 1900 and team -1.
    // create_starting_club_history, by contrast, refuses a null club.
    PLAYING_HISTORY* history = create_playing_history(clubs.editor(), nullptr);
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->year, 1900);
    EXPECT_EQ(history->team_id, -1);
    EXPECT_EQ(clubs.history().get_step_count(), 0);
}

// The type follows from how many teams the club already has. The home club starts with its main
// team, so the next is typed B, the one after it C, and with three teams in place the call returns
// null. An added team comes from a club made along with it and shares that club's unique id, which
// is how the test finds the emptied club afterwards.
TEST(RECORD_CREATION, added_teams_are_typed_by_their_place_and_a_fourth_is_refused)
{
    CLUB_WORLD clubs;
    TEAM* second = add_team_to_club(clubs.editor(), clubs.home);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->team_type, TEAM_TYPE_B);
    EXPECT_EQ(second->get_container(), clubs.home);
    TEAM* third = add_team_to_club(clubs.editor(), clubs.home);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->team_type, TEAM_TYPE_C);
    EXPECT_EQ(add_team_to_club(clubs.editor(), clubs.home), nullptr);
    // A null club is refused with a null result, just like a full one.
    EXPECT_EQ(add_team_to_club(clubs.editor(), nullptr), nullptr);
    // The club each team was made with stays, without nation or teams.
    auto* donor = dynamic_cast<CLUB*>(clubs.table(RECORD_TYPE_CLUB).find_record_by_id(second->get_unique_id()));
    ASSERT_NE(donor, nullptr);
    EXPECT_EQ(donor->get_team_count(), 0);
    EXPECT_EQ(donor->get_nation(), nullptr);
}

TEST(RECORD_CREATION, a_history_row_needs_a_first_team)
{
    CLUB_WORLD clubs;
    // This calls the add_club of the inner world, not the one of CLUB_WORLD, so the club gets
    // neither a nation nor a first team.
    CLUB* bare = clubs.world.add_club(77);
    EXPECT_EQ(create_starting_club_history(clubs.editor(), bare), nullptr);
    EXPECT_EQ(create_starting_club_history(clubs.editor(), nullptr), nullptr);
    // The refusals must come before a row is stored. A row made first and then abandoned would
    // show up in this count.
    EXPECT_EQ(clubs.table(RECORD_TYPE_STARTING_CLUB_HISTORY).get_count(), 0);
    STARTING_CLUB_HISTORY* row = create_starting_club_history(clubs.editor(), clubs.home);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->team.get(), CLUB_WORLD::first_team(clubs.home));
    EXPECT_EQ(row->season_year, 1900);
}

// The ids show the order in which the parts are made: the playing data takes 800, the names and
// the person data follow, and the player is numbered last. Apart from the 800 the test fixes just
// the order, not the exact numbers.
TEST(NEW_PERSON, a_new_player_is_complete_and_his_companions_are_numbered_first)
{
    CLUB_WORLD clubs;
    clubs.world.database.set_header_dates(TQ_DATE(TQ_SHORT_DATE(151, 2004)), TQ_DATE(TQ_SHORT_DATE(151, 2005)));
    clubs.world.database.set_next_unique_id(800);
    const int32_t people_before = clubs.table(RECORD_TYPE_PERSON).get_count();

    ACTUAL_PLAYER* player = create_player(clubs.editor(), nullptr);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->get_playing_data(), nullptr);
    ASSERT_NE(player->get_person_data(), nullptr);
    EXPECT_EQ(player->get_playing_data()->get_unique_id(), 800);
    // The two names took ids of their own between the companions.
    EXPECT_LT(player->get_person_data()->get_unique_id(), player->get_unique_id());
    EXPECT_GT(player->get_person_data()->get_unique_id(), 800);
    EXPECT_EQ(player->get_table_index(), people_before);
    EXPECT_EQ(player->get_club_job(), 1);
    EXPECT_EQ(player->get_nation(), clubs.nation);
    // The birthday is day 151 of 1985, which is 19 years before the first header date and 20
    // before the second. Both dates share the day, so this check does not tell which of them is
    // used.
    EXPECT_EQ(TQ_SHORT_DATE(player->get_date_of_birth()), TQ_SHORT_DATE(151, 1985));
    ASSERT_NE(player->get_first_name(), nullptr);
    EXPECT_EQ(text_of(player->get_first_name()->get_name()), u"New");
    EXPECT_EQ(text_of(player->get_second_name()->get_name()), u"Person");
    EXPECT_EQ(clubs.history().get_step_count(), 0) << "making a person is not an edit";
}

TEST(NEW_PERSON, companions_and_officials)
{
    CLUB_WORLD clubs;
    clubs.world.database.set_next_unique_id(10);
    // No editor is passed, yet the ids 10 and 11 come from the counter set just above, so the
    // function reaches this world's database by itself.
    NON_PLAYING_DATA* first = create_non_playing_data();
    NON_PLAYING_DATA* second = create_non_playing_data();
    EXPECT_EQ(first->get_unique_id(), 10);
    EXPECT_EQ(second->get_unique_id(), 11);

    OFFICIAL* official = create_official(clubs.editor(), nullptr);
    ASSERT_NE(official, nullptr);
    EXPECT_EQ(official->get_nation(), clubs.nation);
    EXPECT_EQ(official->league_id, -1);

    // With a model: his place, his stored-person part and his
    // nationality.
    NATION* elsewhere = clubs.world.add_nation(12);
    ACTUAL_PLAYER* model = clubs.add_person(1000, nullptr, 0);
    // The model is moved to a nation other than the one new records get by default. Otherwise the
    // nationality check below would pass even if nothing were taken from the model.
    model->set_nation(elsewhere);
    // Place and person data are read now, because the model gives up both to the official who
    // replaces him.
    const int32_t place = model->get_table_index();
    PERSON_DATA* data = model->get_person_data();
    OFFICIAL* replacing = create_official(clubs.editor(), model);
    ASSERT_NE(replacing, nullptr);
    EXPECT_EQ(replacing->get_table_index(), place);
    EXPECT_EQ(clubs.table(RECORD_TYPE_PERSON).get_record(place), static_cast<DATABASE_RECORD*>(replacing));
    // The same PERSON_DATA object is handed over, not a copy, so the pointer itself is compared.
    EXPECT_EQ(replacing->get_person_data(), data);
    EXPECT_EQ(replacing->get_nation(), elsewhere);
    EXPECT_TRUE(clubs.editor().holds_removed_record(model)) << "the model stays alive, kept by the editor";
}

// Three references of two sorts point at the city: two stadiums and one place of birth. Clearing
// them and emptying the slot must form one group. If they were separate steps, the first undo
// would bring back just a part and can_undo would still be true.
TEST(RECORD_DELETION, a_grouped_deletion_clears_every_reference_in_one_undo_step)
{
    CLUB_WORLD clubs;
    CITY* city = clubs.world.add_city(300);
    auto* first = clubs.world.add_record<STADIUM>(RECORD_TYPE_STADIUM, 301);
    auto* second = clubs.world.add_record<STADIUM>(RECORD_TYPE_STADIUM, 302);
    first->set_city(city);
    second->set_city(city);
    ACTUAL_PLAYER* native = clubs.add_person(1000, nullptr, 1);
    native->set_city_of_birth(city);
    const int32_t index = city->get_table_index();

    ASSERT_TRUE(delete_city(clubs.editor(), index));
    EXPECT_EQ(first->get_city(), nullptr);
    EXPECT_EQ(second->get_city(), nullptr);
    EXPECT_EQ(native->get_city_of_birth(), nullptr);
    // The slot is left empty instead of being closed up, so the records behind it keep their
    // indices and undo can put the city back where it was.
    EXPECT_EQ(clubs.table(RECORD_TYPE_CITY).get_record(index), nullptr);

    // One undo: the city back in its slot and every reference to it.
    ASSERT_TRUE(clubs.editor().undo());
    EXPECT_FALSE(clubs.editor().can_undo());
    EXPECT_EQ(clubs.table(RECORD_TYPE_CITY).get_record(index), city);
    EXPECT_EQ(city->get_table_index(), index);
    EXPECT_EQ(first->get_city(), city);
    EXPECT_EQ(second->get_city(), city);
    EXPECT_EQ(native->get_city_of_birth(), city);
    // And again, one redo.
    ASSERT_TRUE(clubs.editor().redo());
    EXPECT_EQ(clubs.table(RECORD_TYPE_CITY).get_record(index), nullptr);
    EXPECT_EQ(first->get_city(), nullptr);
    EXPECT_EQ(native->get_city_of_birth(), nullptr);
}

// A deleted record leaves no reference behind it: each deletion clears the
// references in one group, which one undo gives back.
TEST(RECORD_DELETION, plain_deletions_clear_the_references_to_the_record_in_one_group)
{
    // One row for each deletion under test. The order of the rows matters: the position of a row
    // also picks its target from the list in the loop, so a new row needs its target at the same
    // position there.
    struct CASE {
        const char* name;
        int32_t record_type;
        bool (*remove)(DATABASE_EDITOR&, int32_t);
    } cases[] = {
        { "continent", RECORD_TYPE_CONTINENT, &delete_continent },
        { "nation", RECORD_TYPE_NATION, &delete_nation },
        { "competition", RECORD_TYPE_COMP, &delete_competition },
        { "language", RECORD_TYPE_LANGUAGE, &delete_language },
        { "stadium", RECORD_TYPE_STADIUM, &delete_stadium },
    };
    // The row must be taken by reference, because its address is used below to work out its
    // position in the array. With a copy that subtraction would be meaningless.
    for (const CASE& row : cases) {
        SCOPED_TRACE(row.name);
        // A fresh world for each row keeps the history empty before the deletion, which the check
        // for a single undo step relies on.
        CLUB_WORLD clubs;
        auto* continent = clubs.world.add_record<CONTINENT>(RECORD_TYPE_CONTINENT, 200);
        auto* competition = clubs.world.add_record<COMP>(RECORD_TYPE_COMP, 201);
        auto* language = clubs.world.add_record<LANGUAGE>(RECORD_TYPE_LANGUAGE, 202);
        auto* stadium = clubs.world.add_record<STADIUM>(RECORD_TYPE_STADIUM, 203);
        auto* award = clubs.world.add_record<AWARD>(RECORD_TYPE_AWARD, 204);
        CITY* city = clubs.world.add_city(205);
        clubs.nation->continent.set(continent);
        clubs.nation->add_language(language, 100);
        clubs.nation->national_stadium.set(stadium);
        award->set_continent(continent);
        award->set_nation(clubs.nation);
        award->set_competition(competition);
        city->set_nation(clubs.nation);
        CLUB_WORLD::first_team(clubs.home)->set_competition(competition, 0);
        clubs.home->set_stadium(stadium);
        const DATABASE_RECORD* targets[] = { continent, clubs.nation, competition, language, stadium };
        // The distance from the start of the array is the row's index: for the stadium row it is
        // 4, which picks the stadium, the fifth target.
        const DATABASE_RECORD* target = targets[&row - cases];
        // Counts how many of the chosen holders still point at the target, reading them anew at
        // each call. For the nation these are the award, the city and the home club, so up to 3.
        // The away club belongs to the nation too but is not counted. The stadium row is handled
        // by the default case.
        auto refers = [&]() {
            switch (row.record_type) {
            case RECORD_TYPE_CONTINENT:
                return int(clubs.nation->continent.get() == target) + int(award->get_continent() == target);
            case RECORD_TYPE_NATION:
                return int(award->get_nation() == target) + int(city->get_nation() == target)
                    + int(clubs.home->get_nation() == target);
            case RECORD_TYPE_COMP:
                return int(award->get_competition() == target)
                    + int(CLUB_WORLD::first_team(clubs.home)->get_division() == target);
            case RECORD_TYPE_LANGUAGE:
                return int(clubs.nation->get_first_language() == target);
            default:
                return int(clubs.home->get_stadium() == target) + int(clubs.nation->get_national_stadium() == target);
            }
        };
        const int before = refers();
        // Without this check a set-up that made no reference would pass unnoticed, as the count
        // would be 0 both before and after.
        ASSERT_GT(before, 0);
        const int32_t index = target->get_table_index();

        ASSERT_TRUE(row.remove(clubs.editor(), index));
        EXPECT_EQ(refers(), 0);
        EXPECT_EQ(clubs.table(row.record_type).get_record(index), nullptr);
        EXPECT_EQ(target->get_table_index(), -1) << "out of its table, it names no slot";
        ASSERT_TRUE(clubs.editor().undo());
        EXPECT_FALSE(clubs.editor().can_undo()) << "one step";
        EXPECT_EQ(clubs.table(row.record_type).get_record(index), target) << "back in its slot";
        EXPECT_EQ(refers(), before);
    }
}

// Two ways of treating dependants: a starting injury is deleted together with its injury, while a
// city stays and just loses its weather. The second starting injury names another injury and shows
// that the deletion picks its rows by reference.
TEST(RECORD_DELETION, an_injury_takes_its_starting_injuries_and_a_weather_leaves_its_cities)
{
    CLUB_WORLD clubs;
    auto* injury = clubs.world.add_record<INJURY>(RECORD_TYPE_INJURY, 500);
    auto* other_injury = clubs.world.add_record<INJURY>(RECORD_TYPE_INJURY, 501);
    auto* suffered = clubs.world.add_record<STARTING_INJURY>(RECORD_TYPE_STARTING_INJURY, 502);
    auto* unrelated = clubs.world.add_record<STARTING_INJURY>(RECORD_TYPE_STARTING_INJURY, 503);
    suffered->injury.set(injury);
    unrelated->injury.set(other_injury);
    ASSERT_TRUE(delete_injury(clubs.editor(), injury->get_table_index()));
    EXPECT_EQ(clubs.table(RECORD_TYPE_STARTING_INJURY).get_record(0), nullptr);
    EXPECT_EQ(clubs.table(RECORD_TYPE_STARTING_INJURY).get_record(1), unrelated);
    EXPECT_EQ(clubs.table(RECORD_TYPE_INJURY).get_record(0), nullptr);

    auto* weather = clubs.world.add_record<WEATHER>(RECORD_TYPE_WEATHER, 600);
    CITY* city = clubs.world.add_city(601);
    city->set_weather(weather);
    ASSERT_TRUE(delete_weather(clubs.editor(), weather->get_table_index()));
    EXPECT_EQ(city->get_weather(), nullptr);
    // By now the history holds two steps. Undo takes the latest first, so the weather returns
    // before the injury does.
    ASSERT_TRUE(clubs.editor().undo());
    EXPECT_EQ(clubs.table(RECORD_TYPE_WEATHER).get_record(0), weather);
    EXPECT_EQ(city->get_weather(), weather);
    // The injury's undo gives its starting injury back too.
    ASSERT_TRUE(clubs.editor().undo());
    EXPECT_EQ(clubs.table(RECORD_TYPE_INJURY).get_record(0), injury);
    EXPECT_EQ(clubs.table(RECORD_TYPE_STARTING_INJURY).get_record(0), suffered);
    EXPECT_EQ(suffered->injury.get(), injury);
}

// Index 5 lies beyond the single city, index 9 beyond the two clubs, and index 0 is already too
// high for the empty sponsor table. Each call must return false and leave the tables alone.
TEST(RECORD_DELETION, an_index_beyond_the_table_or_an_empty_table_deletes_nothing)
{
    CLUB_WORLD clubs;
    clubs.world.add_city(300);
    EXPECT_FALSE(delete_city(clubs.editor(), 5));
    EXPECT_FALSE(delete_sponsor(clubs.editor(), 0)) << "empty table";
    EXPECT_FALSE(delete_club(clubs.editor(), 9));
    EXPECT_EQ(clubs.table(RECORD_TYPE_CITY).get_count(), 1);
    // The count alone would not prove much, since a deletion leaves its empty slot in the table.
    // The record itself has to be looked at.
    EXPECT_NE(clubs.table(RECORD_TYPE_CITY).get_record(0), nullptr);
}

TEST(RECORD_DELETION, deleting_a_club_moves_its_people_out_and_frees_its_stadium)
{
    CLUB_WORLD clubs;
    TEAM* team = CLUB_WORLD::first_team(clubs.home);
    ACTUAL_PLAYER* player = clubs.add_person(1000, team);
    ACTUAL_NON_PLAYER* coach = clubs.add_person<ACTUAL_NON_PLAYER>(1001, team, JOB_COACH);
    auto* stadium = clubs.world.add_record<STADIUM>(RECORD_TYPE_STADIUM, 301);
    stadium->set_owner(clubs.home);
    // The fan has no team and is tied to the club by his liking alone, so he tests that
    // relationships are cleared apart from the squad.
    ACTUAL_PLAYER* fan = clubs.add_person(1002, nullptr, 1);
    ASSERT_TRUE(fan->add_favourite_club(clubs.home, 50));
    const int32_t index = clubs.home->get_table_index();

    ASSERT_TRUE(delete_club(clubs.editor(), index));
    EXPECT_EQ(player->get_club_team(), nullptr);
    EXPECT_EQ(coach->get_club_team(), nullptr);
    EXPECT_EQ(stadium->get_owner(), nullptr);
    // The relationship is removed from his list, not kept with an empty target.
    EXPECT_EQ(fan->get_relationship_count(), 0);
    EXPECT_EQ(clubs.table(RECORD_TYPE_CLUB).get_record(index), nullptr);
    EXPECT_TRUE(clubs.editor().holds_removed_record(clubs.home));
    EXPECT_TRUE(clubs.editor().holds_removed_record(team));

    // One undo gives back the club, its team, its people, its stadium and
    // the fan's liking.
    ASSERT_TRUE(clubs.editor().undo());
    EXPECT_FALSE(clubs.editor().can_undo());
    EXPECT_EQ(clubs.table(RECORD_TYPE_CLUB).get_record(index), clubs.home);
    // Back in its table, the team must no longer be among the editor's removed records.
    EXPECT_FALSE(clubs.editor().holds_removed_record(team));
    EXPECT_EQ(clubs.home->get_team(0), team);
    EXPECT_EQ(player->get_club_team(), team);
    // Membership is held on both sides, the person's team and the team's squad, so both are
    // checked. in_squad reads the list of players, so it is not used for the coach.
    EXPECT_TRUE(in_squad(team, player));
    EXPECT_EQ(coach->get_club_team(), team);
    EXPECT_EQ(stadium->get_owner(), clubs.home);
    EXPECT_EQ(fan->get_relationship_count(), 1);
}

// The result is the table index of the deleted team, or -1 if nothing was deleted. A club with one
// team keeps it. An added team may go because the club it was made with, found by the shared id,
// has no teams left.
TEST(RECORD_DELETION, the_last_team_goes_only_with_its_own_club_never_another)
{
    CLUB_WORLD clubs;
    EXPECT_EQ(delete_last_team(clubs.editor(), clubs.home->get_table_index()), -1) << "one team only";

    TEAM* added = add_team_to_club(clubs.editor(), clubs.home);
    ASSERT_NE(added, nullptr);
    ACTUAL_PLAYER* player = clubs.add_person(1000, added);
    const int32_t team_index = added->get_table_index();
    EXPECT_EQ(delete_last_team(clubs.editor(), clubs.home->get_table_index()), team_index);
    EXPECT_EQ(clubs.home->get_team_count(), 1);
    EXPECT_EQ(player->get_club_team(), nullptr);
    EXPECT_EQ(clubs.table(RECORD_TYPE_TEAM).get_record(team_index), nullptr);

    // A last team whose id names a club with teams of its own (here the
    // away club's first team, moved over by hand): that club is not the
    // one made for the team, and nothing is deleted.
    TEAM* foreign = CLUB_WORLD::first_team(clubs.away);
    // The home club is back to one team, so the appended one becomes its second and therefore its
    // last.
    ASSERT_TRUE(clubs.home->append_team(foreign));
    EXPECT_EQ(delete_last_team(clubs.editor(), clubs.home->get_table_index()), -1);
    EXPECT_NE(clubs.table(RECORD_TYPE_CLUB).get_record(clubs.away->get_table_index()), nullptr);
    EXPECT_EQ(clubs.away->get_team_count(), 1);
}

// The second starting injury has no person set, so it must survive. That shows the rows are chosen
// by whom they name, not dropped wholesale.
TEST(RECORD_DELETION, deleting_a_person_drops_his_starting_records)
{
    CLUB_WORLD clubs;
    ACTUAL_PLAYER* player = clubs.add_person(1000, CLUB_WORLD::first_team(clubs.home));
    auto* injury = clubs.world.add_record<STARTING_INJURY>(RECORD_TYPE_STARTING_INJURY, 400);
    injury->person.set(player);
    auto* other = clubs.world.add_record<STARTING_INJURY>(RECORD_TYPE_STARTING_INJURY, 401);
    const int32_t index = player->get_table_index();

    ASSERT_TRUE(delete_person(clubs.editor(), index));
    EXPECT_EQ(clubs.table(RECORD_TYPE_PERSON).get_record(index), nullptr);
    EXPECT_EQ(clubs.table(RECORD_TYPE_STARTING_INJURY).get_record(0), nullptr);
    EXPECT_EQ(clubs.table(RECORD_TYPE_STARTING_INJURY).get_record(1), other);
    EXPECT_FALSE(in_squad(CLUB_WORLD::first_team(clubs.home), player));

    // One undo: back in his slot, his squad and his starting injury.
    ASSERT_TRUE(clubs.editor().undo());
    EXPECT_FALSE(clubs.editor().can_undo());
    EXPECT_EQ(clubs.table(RECORD_TYPE_PERSON).get_record(index), static_cast<DATABASE_RECORD*>(player));
    EXPECT_EQ(clubs.table(RECORD_TYPE_STARTING_INJURY).get_record(0), injury);
    EXPECT_TRUE(in_squad(CLUB_WORLD::first_team(clubs.home), player));
    EXPECT_EQ(player->get_club_team(), CLUB_WORLD::first_team(clubs.home));
}

// A change of kind replaces the object in the person's slot by one of another class and moves over
// what belongs to him: id, club, contract, birthplace and person data. Player and coach are thus
// two objects, and undo and redo swap them in the same slot.
TEST(PERSON_KIND, a_player_turned_coach_keeps_club_terms_and_references_and_undo_brings_back_the_player)
{
    CLUB_WORLD clubs;
    TEAM* team = CLUB_WORLD::first_team(clubs.home);
    ACTUAL_PLAYER* player = clubs.add_person(1000, team);
    CITY* city = clubs.world.add_city(300);
    player->set_city_of_birth(city);
    auto* injury = clubs.world.add_record<STARTING_INJURY>(RECORD_TYPE_STARTING_INJURY, 400);
    injury->person.set(player);
    const int32_t index = player->get_table_index();
    // This count is also the index that the staff record made for the coach will take, and it is
    // used as such after the undo.
    const int32_t staff_records = clubs.table(RECORD_TYPE_NON_PLAYING_DATA).get_count();

    TYPED_VALUE non_player(int8_t(1));
    ASSERT_TRUE(set_person_kind(clubs.editor(), player, &non_player, true));
    // The person has to be fetched again from his slot, since the old pointer still leads to the
    // player object.
    auto* coach = dynamic_cast<ACTUAL_NON_PLAYER*>(clubs.table(RECORD_TYPE_PERSON).get_record(index));
    ASSERT_NE(coach, nullptr);
    EXPECT_EQ(coach->as_player(), nullptr);
    EXPECT_EQ(coach->get_unique_id(), 1000) << "the same person to every recorded edit";
    EXPECT_EQ(coach->get_club_team(), team);
    EXPECT_EQ(coach->get_club_job(), JOB_COACH);
    EXPECT_EQ(coach->get_city_of_birth(), city);
    EXPECT_EQ(coach->get_person_data(), clubs.table(RECORD_TYPE_PERSON_DATA).get_record(0));
    ASSERT_EQ(coach->get_contract_count(), 1);
    EXPECT_EQ(coach->get_contract(0)->weekly_wage, 900);
    EXPECT_FALSE(in_squad(team, coach));
    // Both objects are checked: the coach must not be listed as a player, and the replaced player
    // must not stay behind in the squad.
    EXPECT_FALSE(in_squad(team, player));
    EXPECT_EQ(team->get_staff_count(), 1);
    EXPECT_EQ(injury->person.get(), static_cast<DATABASE_RECORD*>(coach)) << "his starting injury names him still";
    EXPECT_EQ(clubs.table(RECORD_TYPE_NON_PLAYING_DATA).get_count(), staff_records + 1);

    ASSERT_TRUE(clubs.editor().undo());
    EXPECT_FALSE(clubs.editor().can_undo()) << "one step";
    EXPECT_EQ(clubs.table(RECORD_TYPE_PERSON).get_record(index), static_cast<DATABASE_RECORD*>(player));
    EXPECT_EQ(player->get_club_job(), 1);
    EXPECT_TRUE(in_squad(team, player));
    EXPECT_EQ(team->get_staff_count(), 0);
    ASSERT_EQ(player->get_contract_count(), 1);
    EXPECT_EQ(player->get_contract(0)->start_date, TQ_SHORT_DATE(10, 2001));
    const NON_PLAYING_DATA* made = coach->get_non_playing_data();
    EXPECT_EQ(clubs.table(RECORD_TYPE_NON_PLAYING_DATA).get_record(staff_records), nullptr)
        << "the staff record made for the coach goes with him";
    EXPECT_EQ(injury->person.get(), static_cast<DATABASE_RECORD*>(player));
    // Compacted, the tables can be saved (the slot the staff record left
    // must not stay).
    clubs.editor().rationalise_database();
    EXPECT_EQ(clubs.table(RECORD_TYPE_NON_PLAYING_DATA).get_count(), staff_records);

    // The redo comes after the tables were compacted, so the slot the staff record once had is
    // gone and the record must be stored anew. The count rises by one again.
    ASSERT_TRUE(clubs.editor().redo());
    EXPECT_EQ(clubs.table(RECORD_TYPE_PERSON).get_record(index), static_cast<DATABASE_RECORD*>(coach));
    EXPECT_EQ(coach->get_club_job(), JOB_COACH);
    EXPECT_EQ(coach->get_non_playing_data(), made) << "the same staff record comes back";
    EXPECT_EQ(clubs.table(RECORD_TYPE_NON_PLAYING_DATA).get_count(), staff_records + 1);
    EXPECT_EQ(injury->person.get(), static_cast<DATABASE_RECORD*>(coach));
    EXPECT_EQ(team->get_staff_count(), 1);
    EXPECT_FALSE(in_squad(team, player));
}

// None of these four values may turn the player into anything. The values 1 and 4 do so in the
// other tests of this group.
TEST(PERSON_KIND, refused_kinds_record_nothing)
{
    CLUB_WORLD clubs;
    ACTUAL_PLAYER* player = clubs.add_person(1000, nullptr, 1);
    for (int8_t kind : { int8_t(2), int8_t(5), int8_t(0), int8_t(-1) }) {
        SCOPED_TRACE(int(kind));
        TYPED_VALUE value(kind);
        EXPECT_FALSE(set_person_kind(clubs.editor(), player, &value, true));
    }
    TYPED_VALUE value(int8_t(1));
    // The value is a valid kind here, so the refusal is due to the record, which is a city and not
    // a person.
    EXPECT_FALSE(set_person_kind(clubs.editor(), clubs.world.add_city(1), &value, true));
    EXPECT_EQ(clubs.history().get_step_count(), 0);
    // A refusal must not mark the database as modified either, unlike a creation, which does so
    // without recording a step.
    EXPECT_FALSE(clubs.editor().is_modified());
}

// Kind 4 gives an OFFICIAL. Unlike the change to coach, this one drops the club: the job becomes 0
// and the team null. The undo therefore has to seat the player in his team again, not just swap
// the objects.
TEST(PERSON_KIND, an_official_holds_no_club_job)
{
    CLUB_WORLD clubs;
    TEAM* team = CLUB_WORLD::first_team(clubs.home);
    ACTUAL_PLAYER* player = clubs.add_person(1000, team);
    const int32_t index = player->get_table_index();
    TYPED_VALUE official_kind(int8_t(4));
    ASSERT_TRUE(set_person_kind(clubs.editor(), player, &official_kind, true));
    auto* official = dynamic_cast<OFFICIAL*>(clubs.table(RECORD_TYPE_PERSON).get_record(index));
    ASSERT_NE(official, nullptr);
    EXPECT_EQ(official->get_club_job(), 0);
    EXPECT_EQ(official->get_club_team(), nullptr);
    EXPECT_FALSE(in_squad(team, official));

    ASSERT_TRUE(clubs.editor().undo());
    EXPECT_EQ(clubs.table(RECORD_TYPE_PERSON).get_record(index), static_cast<DATABASE_RECORD*>(player));
    EXPECT_EQ(player->get_club_team(), team);
    EXPECT_TRUE(in_squad(team, player));
}

} // namespace
} // namespace record_operation_tests
