// The person setters with steps of their own: place of birth, nationality,
// names, an official's competition, the co-owning club and the contract
// dates.

#include "database/code/records/world/city.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/rules/full_contract.h"
#include "database/code/records/people/official.h"
#include "database/code/records/people/person_names.h"
#include "database/code/records/people/person_relationships.h"
#include "database/editor/setters/person_field_setter_list.h"
#include "database/editor/setters/person_field_setters.h"
#include "database/editor/tests/record_operation_test_support.h"
#include "database/code/records/people/base_playing_data.h"

#include <gtest/gtest.h>
#include <string>

namespace record_operation_tests {
namespace {

// Drives setters through the editor and checks what each leaves in the record and in the undo
// history. A test builds its own CLUB_WORLD, wraps the wanted value in a TYPED_VALUE and hands it
// to a setter; for references the value is a table index, with -1 for none. The answer alone does
// not tell whether something changed, since an unchanged value may also answer true, so the tests
// read the history's step count beside it. The name tests also look into the name table itself,
// where people share records. text_of gives an empty string for a null name, so that a missing
// name fails a comparison instead of crashing the test.
std::u16string text_of(const PERSON_NAME* name)
{
    return name ? std::u16string(name->get_name().view()) : std::u16string();
}

TEST(PERSON_FIELD_SETTERS, references_write_record_and_undo)
{
    CLUB_WORLD clubs;
    ACTUAL_PLAYER* player = clubs.add_person(1000, nullptr, 1);
    CITY* city = clubs.world.add_city(300);
    NATION* other = clubs.world.add_nation(301);

    TYPED_VALUE city_index = index_value(city);
    ASSERT_TRUE(set_person_place_of_birth(clubs.editor(), player, &city_index, true));
    EXPECT_EQ(player->get_city_of_birth(), city);
    EXPECT_TRUE(set_person_place_of_birth(clubs.editor(), player, &city_index, true)) << "unchanged";
    TYPED_VALUE nation_index = index_value(other);
    ASSERT_TRUE(set_person_nationality(clubs.editor(), player, &nation_index, true));
    EXPECT_EQ(player->get_nation(), other);
    // Three calls answered true, but the repeated city recorded nothing, so only the city and the
    // nation count as steps.
    EXPECT_EQ(clubs.history().get_step_count(), 2);

    // A nationality is never cleared: the answer says it was refused and
    // nothing changes.
    TYPED_VALUE none(int32_t(-1));
    EXPECT_FALSE(set_person_nationality(clubs.editor(), player, &none, true));
    EXPECT_EQ(player->get_nation(), other);
    EXPECT_EQ(clubs.history().get_step_count(), 2);

    // Steps come off in reverse order: the nationality returns to the nation add_person gave him,
    // then the place of birth returns to none.
    ASSERT_TRUE(clubs.editor().undo());
    EXPECT_EQ(player->get_nation(), clubs.nation);
    ASSERT_TRUE(clubs.editor().undo());
    EXPECT_EQ(player->get_city_of_birth(), nullptr);

    // The setters take a plain record, so the check of its type is theirs to make; a wrong type is
    // refused with false.
    EXPECT_FALSE(set_person_place_of_birth(clubs.editor(), city, &city_index, true)) << "a city is no person";
}

// Holding the nation as a relationship must not make the setter answer "unchanged" or refuse. Only
// the nation the person has as his own decides whether there is something to do.
TEST(PERSON_FIELD_SETTERS, a_nation_held_as_a_further_nationality_can_become_the_nationality)
{
    CLUB_WORLD clubs;
    ACTUAL_PLAYER* player = clubs.add_person(1000, nullptr, 1);
    NATION* second = clubs.world.add_nation(301);
    // The entry goes straight into the list, outside the editor, so the single undo below has only
    // the nationality to take back.
    ASSERT_TRUE(player->get_relationship_list(true)->add_entry(second, 7, 0, RELATIONSHIP::KIND_NATION));
    ASSERT_TRUE(player->holds_nationality_of(second));

    TYPED_VALUE second_index = index_value(second);
    ASSERT_TRUE(set_person_nationality(clubs.editor(), player, &second_index, true));
    EXPECT_EQ(player->get_nation(), second);
    ASSERT_TRUE(clubs.editor().undo());
    EXPECT_EQ(player->get_nation(), clubs.nation);
}

TEST(PERSON_FIELD_SETTERS, an_official_whose_competition_is_unknown_reads_as_none)
{
    CLUB_WORLD clubs;
    auto* official = clubs.world.add_record<OFFICIAL>(RECORD_TYPE_PERSON, 1000);
    auto* competition = clubs.world.add_record<COMP>(RECORD_TYPE_COMP, 900);
    // No competition with this id is added here. The setter has to read such a dangling id as no
    // competition, so that choosing none counts as unchanged: true, with no step.
    official->league_id = 12345;
    ACTUAL_PLAYER* player = clubs.add_person(1001, nullptr, 1);

    TYPED_VALUE none(int32_t(-1));
    EXPECT_TRUE(set_official_competition(clubs.editor(), official, &none, true));
    EXPECT_EQ(clubs.history().get_step_count(), 0);
    TYPED_VALUE first = index_value(competition);
    ASSERT_TRUE(set_official_competition(clubs.editor(), official, &first, true));
    // The value carries the competition's place in its table, but the official stores its unique
    // id, here 900.
    EXPECT_EQ(official->league_id, 900);
    // An index past the end of the table is taken as none and not refused: league_id goes from 900
    // to -1 as a recorded step, and the undo brings 900 back.
    TYPED_VALUE beyond(int32_t(5));
    ASSERT_TRUE(set_official_competition(clubs.editor(), official, &beyond, true));
    EXPECT_EQ(official->league_id, -1);
    ASSERT_TRUE(clubs.editor().undo());
    EXPECT_EQ(official->league_id, 900);
    EXPECT_FALSE(set_official_competition(clubs.editor(), player, &first, true));
}

// People with the same name point at one record that counts its uses. "Smith" is used twice, then
// once when the second person becomes "Adams", then not at all when the first follows, while
// "Adams" climbs to two.
TEST(PERSON_NAMES, names_are_shared_counted_and_kept_in_name_order)
{
    CLUB_WORLD clubs;
    ACTUAL_PLAYER* first = clubs.add_person(1000, nullptr, 1);
    ACTUAL_PLAYER* second = clubs.add_person(1001, nullptr, 1);
    DATABASE_TABLE_BASE& names = clubs.table(RECORD_TYPE_SECOND_NAME);

    TYPED_VALUE smith(STRING("Smith"));
    TYPED_VALUE adams(STRING("Adams"));
    ASSERT_TRUE(set_person_second_name(clubs.editor(), first, &smith, true));
    ASSERT_TRUE(set_person_second_name(clubs.editor(), second, &smith, true));
    ASSERT_EQ(names.get_count(), 1);
    EXPECT_EQ(first->get_second_name(), second->get_second_name());
    EXPECT_EQ(first->get_second_name()->get_use_count(), 2);
    // Setting the name he has must not count a further use. If it did, "Smith" would still have
    // two uses below after the second person leaves it, where one is expected.
    EXPECT_TRUE(set_person_second_name(clubs.editor(), first, &smith, true)) << "unchanged";
    EXPECT_EQ(clubs.history().get_step_count(), 2);

    ASSERT_TRUE(set_person_second_name(clubs.editor(), second, &adams, true));
    ASSERT_EQ(names.get_count(), 2);
    // "Adams" was added after "Smith" but belongs before it, so the new record has to be inserted
    // at 0 and not appended.
    EXPECT_EQ(text_of(dynamic_cast<PERSON_NAME*>(names.get_record(0))), u"Adams");
    // That insertion pushes "Smith" from 0 to 1. Each record remembers its own place, so the
    // places have to be renumbered whenever the table shifts.
    for (int32_t i = 0; i < names.get_count(); ++i)
        EXPECT_EQ(names.get_record(i)->get_table_index(), i);
    EXPECT_EQ(first->get_second_name()->get_use_count(), 1);

    // The last use of "Smith" goes: the record goes, and only it.
    ASSERT_TRUE(set_person_second_name(clubs.editor(), first, &adams, true));
    ASSERT_EQ(names.get_count(), 1);
    EXPECT_EQ(text_of(second->get_second_name()), u"Adams");
    EXPECT_EQ(second->get_second_name()->get_use_count(), 2);

    // The undone step had removed the "Smith" record, so the undo must supply that name again. The
    // second person's change to "Adams" is an earlier step and stays.
    ASSERT_TRUE(clubs.editor().undo());
    EXPECT_EQ(text_of(first->get_second_name()), u"Smith");
    EXPECT_EQ(text_of(second->get_second_name()), u"Adams");
}

// A name's remembered place is only a hint. With Anna, Bert and Carl at 0, 1 and 2, Carl is made
// to claim 1; a removal that trusted this would delete Bert, whom other people may still point at.
TEST(PERSON_NAMES, a_stale_table_index_never_removes_another_name)
{
    CLUB_WORLD clubs;
    DATABASE_TABLE_BASE& names = clubs.table(RECORD_TYPE_FIRST_NAME);
    PERSON_NAME* anna = find_or_add_person_name(RECORD_TYPE_FIRST_NAME, STRING("Anna"), clubs.nation);
    PERSON_NAME* bert = find_or_add_person_name(RECORD_TYPE_FIRST_NAME, STRING("Bert"), clubs.nation);
    PERSON_NAME* carl = find_or_add_person_name(RECORD_TYPE_FIRST_NAME, STRING("Carl"), clubs.nation);
    ASSERT_EQ(names.get_count(), 3);
    // Carl's remembered place is Bert's.
    carl->set_table_index(bert->get_table_index());
    // Each name was asked for once, so a single release drops Carl's last use and takes his record
    // out of the table.
    release_person_name(RECORD_TYPE_FIRST_NAME, carl);
    ASSERT_EQ(names.get_count(), 2);
    EXPECT_EQ(names.get_record(0), anna);
    EXPECT_EQ(names.get_record(1), bert);
    EXPECT_EQ(bert->get_table_index(), 1);
}

TEST(PERSON_CONTRACT_DATES, a_date_edit_makes_the_missing_contract_and_compares_by_day)
{
    CLUB_WORLD clubs;
    ACTUAL_PLAYER* player = clubs.add_person(1000, nullptr, 1);
    // The team is set directly because add_person without a team gives no contract. This makes the
    // state under test: a club, but no contract to hold a date.
    player->set_club_team(CLUB_WORLD::first_team(clubs.home));
    ASSERT_EQ(player->get_contract_count(), 0);

    TYPED_VALUE start(TQ_DATE(TQ_SHORT_DATE(40, 2003)));
    ASSERT_TRUE(set_person_club_contract_start(clubs.editor(), player, &start, true));
    ASSERT_EQ(player->get_contract_count(), 1);
    auto* contract = dynamic_cast<FULL_CONTRACT*>(player->get_contract(0));
    ASSERT_NE(contract, nullptr);
    // The contract made is with the club of his team and starts with fixed terms, employment 1 and
    // transfer status 2. The end date stays empty because only the start was given.
    EXPECT_EQ(contract->get_team_container(), clubs.home);
    EXPECT_EQ(contract->employment, 1);
    EXPECT_EQ(contract->transfer_status, 2);
    EXPECT_EQ(contract->start_date, TQ_SHORT_DATE(40, 2003));
    EXPECT_EQ(contract->end_date, TQ_SHORT_DATE());

    EXPECT_TRUE(clubs.editor().is_modified());

    // This value differs from the stored date only in its third part, 90. The contract keeps a
    // short date of day and year, so both are day 40 of 2003 and nothing is left to record.
    TYPED_VALUE later_same_day(TQ_DATE(40, 2003, 90));
    const int32_t steps = clubs.history().get_step_count();
    EXPECT_TRUE(set_person_club_contract_start(clubs.editor(), player, &later_same_day, true));
    EXPECT_EQ(clubs.history().get_step_count(), steps) << "the same day: nothing recorded";

    // The contract belongs to the edit that made it: one undo takes both.
    clubs.editor().set_modified(false);
    ASSERT_TRUE(clubs.editor().undo());
    EXPECT_EQ(player->get_contract_count(), 0) << "the contract goes with the date";
    EXPECT_FALSE(clubs.editor().can_undo());
    ASSERT_TRUE(clubs.editor().redo());
    ASSERT_EQ(player->get_contract_count(), 1);
    EXPECT_EQ(player->get_contract(0)->start_date, TQ_SHORT_DATE(40, 2003));
    // A second date on the contract made is an edit of its own.
    TYPED_VALUE end(TQ_DATE(TQ_SHORT_DATE(50, 2006)));
    // The contract exists by now, so this step holds the end date alone, and its undo empties the
    // date without removing the contract.
    ASSERT_TRUE(set_person_club_contract_end(clubs.editor(), player, &end, true));
    ASSERT_TRUE(clubs.editor().undo());
    ASSERT_EQ(player->get_contract_count(), 1);
    EXPECT_EQ(player->get_contract(0)->end_date, TQ_SHORT_DATE());

    ACTUAL_PLAYER* clubless = clubs.add_person(1001, nullptr, 1);
    // A missing contract can only be made with an employer: the first person has no club, and the
    // second has a club but no national team.
    EXPECT_FALSE(set_person_club_contract_end(clubs.editor(), clubless, &start, true));
    EXPECT_FALSE(set_person_nation_contract_start(clubs.editor(), player, &start, true)) << "no national team";
}

TEST(PERSON_CONTRACT_DATES, a_contract_of_another_kind_keeps_its_dates_and_gets_no_full_one_beside_it)
{
    // A player on trial at his club: his only contract there is a trial.
    CLUB_WORLD clubs;
    ACTUAL_PLAYER* player = clubs.add_person(1000, CLUB_WORLD::first_team(clubs.home));
    // add_person gives a contract along with the team; it has to go so that the trial is the only
    // one he holds.
    player->remove_contract(player->get_contract(0));
    CONTRACT* trial = create_contract(CONTRACT::TYPE_TRIAL);
    trial->set_team_container(clubs.home);
    trial->start_date = TQ_SHORT_DATE(10, 2001);
    ASSERT_TRUE(player->add_owned_entry(trial));
    // Building the case may have marked the database as modified. The mark is cleared here so that
    // the last check speaks of the setters alone.
    clubs.editor().set_modified(false);

    // A real date and an empty one, each through both setters, make four refusals. The empty date
    // matters because clearing must not touch the trial either.
    const TQ_DATE dates[] = { TQ_DATE(TQ_SHORT_DATE(40, 2003)), TQ_DATE() };
    for (const FIELD_SETTER setter : { &set_person_club_contract_start, &set_person_club_contract_end })
        for (const TQ_DATE& date : dates) {
            TYPED_VALUE value(date);
            EXPECT_FALSE(setter(clubs.editor(), player, &value, true));
        }
    ASSERT_EQ(player->get_contract_count(), 1) << "no second contract with his club";
    EXPECT_EQ(player->get_contract(0), trial);
    EXPECT_EQ(trial->start_date, TQ_SHORT_DATE(10, 2001));
    EXPECT_EQ(clubs.history().get_step_count(), 0);
    EXPECT_FALSE(clubs.editor().is_modified());
}

// Linking a co-owner marks his own contract and adds a second one with the other club. Each
// refusal therefore has to come before either change, or half a link would remain.
TEST(PERSON_CO_OWNER, a_choice_that_cannot_be_linked_changes_nothing)
{
    CLUB_WORLD clubs;
    ACTUAL_PLAYER* player = clubs.add_person(1000, CLUB_WORLD::first_team(clubs.home));
    // The club is added without a team, which leaves nothing to link the player to.
    CLUB* teamless = clubs.world.add_club(77);
    clubs.editor().set_modified(false);

    TYPED_VALUE value = index_value(teamless);
    EXPECT_FALSE(set_person_co_owner_club(clubs.editor(), player, &value, true));
    EXPECT_EQ(clubs.history().get_step_count(), 0);
    EXPECT_FALSE(clubs.editor().is_modified());
    EXPECT_EQ(player->get_contract_count(), 1);

    TYPED_VALUE none(int32_t(-1));
    EXPECT_FALSE(set_person_co_owner_club(clubs.editor(), player, &none, true)) << "no co-owner already";
    TYPED_VALUE own = index_value(clubs.home);
    EXPECT_FALSE(set_person_co_owner_club(clubs.editor(), player, &own, true)) << "his own club";
    EXPECT_EQ(clubs.history().get_step_count(), 0);
    // Bit 0 marks a contract as part of a co-ownership; after three refusals it must still be
    // clear on his own.
    EXPECT_FALSE(player->get_contract(0)->get_flags_bit0());

    TYPED_VALUE away = index_value(clubs.away);
    ASSERT_TRUE(set_person_co_owner_club(clubs.editor(), player, &away, true));
    ASSERT_EQ(player->get_contract_count(), 2);
    EXPECT_TRUE(player->get_contract(0)->get_flags_bit0());
    EXPECT_TRUE(player->get_contract(1)->get_flags_bit0());
    EXPECT_EQ(player->get_contract(1)->weekly_wage, 900);
    ASSERT_TRUE(clubs.editor().undo());
    // Adding the second contract and marking both is one step, so a single undo removes the one,
    // clears the mark on the other and leaves nothing further to undo.
    EXPECT_FALSE(clubs.editor().can_undo());
    ASSERT_EQ(player->get_contract_count(), 1);
    EXPECT_FALSE(player->get_contract(0)->get_flags_bit0());
}

} // namespace
} // namespace record_operation_tests
