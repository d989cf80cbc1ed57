// The editor's record helpers: sort orders, relationship lookups, contract
// helpers, tidying, the attendance setters and the career-total recount.
#include "database/editor/editor_record_helpers.h"

#include "database/code/records/people/actual_player.h"
#include "database/code/rules/contract.h"
#include "database/code/rules/full_contract.h"
#include "database/code/files/histories.h"
#include "database/code/records/world/language.h"
#include "database/code/records/people/official.h"
#include "database/code/records/people/person_names.h"
#include "database/code/records/people/person_relationships.h"
#include "database/code/records/people/relationship.h"
#include "database/code/records/clubs/team_container.h"
#include "database/code/rules/transfer_info.h"
#include "database/editor/tests/editor_test_support.h"
#include "tqos/properties/typed_list.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs the editor's free helper functions on small records made in memory, either in an
// EDITOR_WORLD or straight on the stack, and checks results, return values and what null input
// gives. The sort comparators take addresses of record slots rather than records, so compare_names
// puts its two names into an array and passes the addresses of its elements. The tests share no
// state: each builds its own records. Within a test the order of steps often matters, since later
// checks build on dates, undo steps or entries left by earlier ones.
int compare_names(PERSON_NAME* a, PERSON_NAME* b)
{
    DATABASE_RECORD* slots[] = { a, b };
    return compare_person_names(&slots[0], &slots[1]);
}

} // namespace

TEST(EDITOR_RECORD_HELPERS, names_sort_by_text_then_by_their_nations)
{
    EDITOR_WORLD world;
    NATION* first_nation = world.add_nation(1);
    NATION* second_nation = world.add_nation(2);
    // The first name gets the nation added second, so the positive result expected against
    // ann_second cannot come from the order in which the names are declared.
    PERSON_NAME ann_first(STRING("Ann"), 0, second_nation);
    PERSON_NAME ann_second(STRING("Ann"), 0, first_nation);
    PERSON_NAME ann_stateless(STRING("Ann"), 0, nullptr);
    PERSON_NAME bob(STRING("Bob"), 0, first_nation);
    PERSON_NAME lower_ann(STRING("ann"), 0, first_nation);

    EXPECT_LT(compare_names(&ann_first, &bob), 0);
    EXPECT_GT(compare_names(&bob, &ann_first), 0);
    EXPECT_GT(compare_names(&ann_first, &ann_second), 0); // nation 1 after nation 0
    // Having no nation is a tie here, not a place before or after the names that have one.
    EXPECT_EQ(compare_names(&ann_first, &ann_stateless), 0);
    EXPECT_LT(compare_names(&ann_first, &lower_ann), 0); // unit by unit: 'A' before 'a'
    EXPECT_EQ(compare_names(&ann_first, nullptr), 0);
}

TEST(EDITOR_RECORD_HELPERS, surname_keys_are_made_once_per_person_while_a_cache_lives)
{
    EDITOR_WORLD world;
    OFFICIAL* first = world.add_record<OFFICIAL>(RECORD_TYPE_PERSON, 1);
    OFFICIAL* second = world.add_record<OFFICIAL>(RECORD_TYPE_PERSON, 2);
    DATABASE_RECORD* slots[] = { first, second };
    // The cache is never passed to the comparator, yet it counts the keys made there, so it has to
    // be alive before the first comparison.
    PERSON_SORT_KEY_CACHE cache;
    compare_people_by_surname(&slots[0], &slots[1]);
    compare_people_by_surname(&slots[1], &slots[0]);
    // The sort compares the same two people again, after both direct calls. The count still has to
    // be 2, one key per person, however many comparisons were made.
    world.database.get_table(RECORD_TYPE_PERSON)->sort_records(compare_people_by_surname, true);
    EXPECT_EQ(cache.get_made_count(), 2);
}

TEST(EDITOR_RECORD_HELPERS, relationship_lookups_accept_the_mirrored_type)
{
    EDITOR_WORLD world;
    OFFICIAL* person = world.add_record<OFFICIAL>(RECORD_TYPE_PERSON, 1);
    CLUB* club = world.add_club(2);
    CLUB* other_club = world.add_club(3);
    PERSON_RELATIONSHIPS* list = person->get_relationship_list(true);
    ASSERT_NE(list, nullptr);
    // An entry of the same type for another club comes first, so a lookup that matched the type
    // and ignored the target would answer 0 instead of 1.
    list->add_entry(other_club, 2, 10, RELATIONSHIP::KIND_CLUB);
    list->add_entry(club, 2, 10, RELATIONSHIP::KIND_CLUB);
    list->add_entry(club, 5, 10, RELATIONSHIP::KIND_CLUB);

    // The result is a position in the list. Type 1 finds the entry stored as type 2, asking for 2
    // finds the same entry, and type 3 matches neither 2 nor 5 and gives -1.
    EXPECT_EQ(find_person_relationship(person, club, 1), 1);
    EXPECT_EQ(find_person_relationship(person, club, 2), 1);
    EXPECT_EQ(find_person_relationship(person, club, 5), 2);
    EXPECT_EQ(find_person_relationship(person, club, 3), -1);
    EXPECT_EQ(find_person_relationship_of_type(person, 5), 2);
    // The lookup by type alone does not mirror: type 1 finds nothing although two entries of type
    // 2 are stored.
    EXPECT_EQ(find_person_relationship_of_type(person, 1), -1);
    EXPECT_EQ(find_person_relationship(nullptr, club, 1), -1);

    RELATIONSHIP entry;
    entry.set_target(person, RELATIONSHIP::KIND_PERSON);
    entry.type = 3;
    club->add_relationship(entry);
    // Types 3 and 4 mirror each other as 1 and 2 do: the entry stored as 3 answers to 4, but not
    // to 1.
    EXPECT_EQ(find_container_relationship(club, person, 4), 0);
    EXPECT_EQ(find_container_relationship(club, person, 1), -1);
    EXPECT_EQ(find_container_relationship(nullptr, person, 4), -1);
}

TEST(EDITOR_RECORD_HELPERS, unset_contract_dates_get_their_defaults)
{
    std::unique_ptr<CONTRACT> contract(create_contract(0));
    // False does not mean that nothing was done: both dates are filled by this call. It tells that
    // they were not already set.
    EXPECT_FALSE(fill_default_contract_dates(contract.get()));
    EXPECT_EQ(contract->start_date, TQ_SHORT_DATE(1, 6, 2001, 0));
    EXPECT_EQ(contract->end_date, TQ_SHORT_DATE(1, 7, 2006, 0));
    EXPECT_EQ(contract->start_date.get_year(), 2001);

    const TQ_SHORT_DATE start(10, 3, 2004, 0);
    contract->start_date = start;
    // Only the start was replaced; the end still holds the default from the first call. With both
    // dates set the answer is true and the start is left alone.
    EXPECT_TRUE(fill_default_contract_dates(contract.get()));
    EXPECT_EQ(contract->start_date, start);
    EXPECT_FALSE(fill_default_contract_dates(nullptr));
}

TEST(EDITOR_RECORD_HELPERS, a_copied_contract_carries_its_terms)
{
    std::unique_ptr<CONTRACT> source(create_contract(0));
    // The terms set below are members of FULL_CONTRACT, so the test depends on create_contract(0)
    // making that class.
    auto* full = dynamic_cast<FULL_CONTRACT*>(source.get());
    ASSERT_NE(full, nullptr);
    full->start_date = TQ_SHORT_DATE(2, 2002);
    full->end_date = TQ_SHORT_DATE(5, 2007);
    full->weekly_wage = 12500;
    full->squad_number = 9;
    full->set_squad_status(3);
    full->set_job(16);
    full->employment = 0;
    full->flags = 1;

    // Source and copy are each deleted by their own pointer, so copy_contract has to return a new
    // object; handing back the source would delete it twice.
    std::unique_ptr<CONTRACT> copy(copy_contract(source.get()));
    auto* full_copy = dynamic_cast<FULL_CONTRACT*>(copy.get());
    ASSERT_NE(full_copy, nullptr);
    EXPECT_EQ(full_copy->start_date, full->start_date);
    EXPECT_EQ(full_copy->end_date, full->end_date);
    EXPECT_EQ(full_copy->weekly_wage, 12500);
    EXPECT_EQ(full_copy->get_squad_number(false), 9);
    EXPECT_EQ(full_copy->get_squad_status(), 3);
    EXPECT_EQ(full_copy->get_job(), 16);
    EXPECT_FALSE(full_copy->is_full_time());
    EXPECT_TRUE(full_copy->get_flags_bit0());
    EXPECT_EQ(copy_contract(nullptr), nullptr);

    // A contract made with kind 1 must keep that kind through the copy.
    std::unique_ptr<CONTRACT> loan(create_contract(1));
    std::unique_ptr<CONTRACT> loan_copy(copy_contract(loan.get()));
    ASSERT_NE(loan_copy, nullptr);
    EXPECT_EQ(loan_copy->get_contract_type(), 1);
}

TEST(EDITOR_RECORD_HELPERS, tidying_clears_the_save_bits_and_empty_languages)
{
    CLUB club;
    club.flags = 0xFF;
    tidy_club(&club);
    // Starting from all bits set shows that one bit alone is cleared: 0xFF without 0x08 is 0xF7.
    EXPECT_EQ(club.flags, 0xF7);

    NATION nation;
    nation.flags = 0x03;
    LANGUAGE language;
    // The casts give all three elements one type, which the braced list needs. The entry to keep
    // stands between two empty ones, so removal has to work on both sides of it.
    for (LANGUAGE* entry_language : { static_cast<LANGUAGE*>(nullptr), &language, static_cast<LANGUAGE*>(nullptr) }) {
        NATION_LANGUAGE entry;
        entry.language.set(entry_language);
        nation.languages.add(entry);
    }
    tidy_nation(&nation);
    ASSERT_EQ(nation.languages.get_count(), 1);
    EXPECT_EQ(nation.languages.element(0).language.get(), &language);
    // Of the two bits set, 0x01 is cleared and 0x02 stays.
    EXPECT_EQ(nation.flags, 0x02);

    NATION empty;
    // Neighbouring empty entries catch a loop that steps on after a removal: it would remove
    // position 0, skip the entry that moved into its place, remove position 1 and leave one
    // behind.
    for (int32_t i = 0; i < 3; ++i)
        empty.languages.add(NATION_LANGUAGE());
    tidy_nation(&empty);
    EXPECT_EQ(empty.languages.get_count(), 0);
    tidy_club(nullptr);
    tidy_nation(nullptr);
}

TEST(EDITOR_RECORD_HELPERS, attendance_setters_clamp_and_record_each_change_once)
{
    EDITOR_WORLD world;
    CLUB* club = world.add_club(1);
    CITY* city = world.add_city(2);
    // Pairs a setter with the member it writes, so that one loop can put the three attendance
    // fields through the same steps.
    struct CASE {
        FIELD_SETTER setter;
        int32_t CLUB::*field;
    };
    const CASE cases[] = { { &set_club_minimum_attendance, &CLUB::minimum_attendance },
        { &set_club_maximum_attendance, &CLUB::maximum_attendance },
        { &set_club_average_attendance, &CLUB::average_attendance } };
    for (const CASE& c : cases) {
        TYPED_VALUE too_many(int32_t(600000));
        TYPED_VALUE negative(int32_t(-5));
        EXPECT_TRUE(c.setter(world.editor, club, &too_many, true));
        EXPECT_EQ(club->*c.field, 500000);
        // True means that the value was accepted, not that the field changed: it already holds
        // 500000, and no undo step is added.
        EXPECT_TRUE(c.setter(world.editor, club, &too_many, true)); // unchanged
        EXPECT_TRUE(c.setter(world.editor, club, &negative, true));
        EXPECT_EQ(club->*c.field, 0);
        // A record that is not a club is refused, and the refusal adds no step to the history
        // either.
        EXPECT_FALSE(c.setter(world.editor, city, &negative, true));
    }
    // Two changes of each field; the unchanged value records nothing.
    EXPECT_EQ(world.editor.get_history()->get_step_count(), 6);
    EXPECT_TRUE(world.editor.is_modified());
    // Undo runs backwards through the setters, average first and minimum last. Each field goes
    // from 0 to 500000 and then to the 10000 it started with.
    for (int32_t step = 0; step < 6; ++step)
        ASSERT_TRUE(world.editor.undo());
    EXPECT_EQ(club->minimum_attendance, 10000);
    EXPECT_EQ(club->maximum_attendance, 10000);
    EXPECT_EQ(club->average_attendance, 10000);
}

TEST(EDITOR_RECORD_HELPERS, person_class_bytes_follow_the_kind)
{
    OFFICIAL official;
    EXPECT_EQ(get_person_class_byte(&official), 4);
    ACTUAL_PLAYER player;
    EXPECT_EQ(get_person_class_byte(&player), 2);
    EXPECT_EQ(get_person_class_byte(nullptr), 0);
}

TEST(EDITOR_RECORD_HELPERS, an_empty_starting_player_record_has_nothing_at_all)
{
    STARTING_PLAYER_RECORD_INFO record;
    EXPECT_TRUE(starting_player_record_is_empty(&record));
    record.goals = 1;
    EXPECT_FALSE(starting_player_record_is_empty(&record));
    // The field is put back before the next one is set, so each check has a single reason to find
    // the record not empty.
    record.goals = 0;
    record.appearances_second_name = STRING("Smith");
    EXPECT_FALSE(starting_player_record_is_empty(&record));
    record.appearances_second_name = STRING();
    record.goals_holder_id = 4;
    EXPECT_FALSE(starting_player_record_is_empty(&record));
    // A null record is not reported as empty, so false alone does not prove that there is a record
    // with content.
    EXPECT_FALSE(starting_player_record_is_empty(nullptr));
}

TEST(EDITOR_RECORD_HELPERS, a_colour_pair_comes_from_values_three_to_six)
{
    TYPED_LIST list;
    // Positions count from 0: these three values fill 0 to 2 and must be passed over. The colours
    // stand at 3, 4 and 5, the kit style at 6.
    list.add_value(TYPED_VALUE(int32_t(1)));
    list.add_value(TYPED_VALUE(int32_t(2)));
    list.add_value(TYPED_VALUE(int32_t(3)));
    list.add_value(TYPED_VALUE(COLOUR(0xFF0A141Eu)));
    list.add_value(TYPED_VALUE(COLOUR(0xFF28323Cu)));
    list.add_value(TYPED_VALUE(COLOUR(0xFF46505Au)));
    list.add_value(TYPED_VALUE(int8_t(-3)));
    const DB_COLOUR_PAIR pair = make_colour_pair_from_list(list);
    EXPECT_EQ(pair.foreground_colour, COLOUR(0xFF0A141Eu));
    EXPECT_EQ(pair.background_colour, COLOUR(0xFF28323Cu));
    EXPECT_EQ(pair.outline_colour, COLOUR(0xFF46505Au));
    // The cast reads the stored byte as signed, so -3 compares equal even if the field itself
    // holds it as 253.
    EXPECT_EQ(int8_t(pair.kit_style), -3);
}

TEST(EDITOR_RECORD_HELPERS, history_offsets_off_the_grid_or_the_file_are_refused)
{
    const int32_t stride = PLAYING_HISTORY_ENTRY_SIZE + 4;
    struct CASE {
        int32_t offset;
        int32_t size;
        int32_t entry;
        // A refused offset is overwritten with -1; an accepted one is left as it was.
        int32_t offset_after;
    };
    // With a size of four strides, offset stride * 3 is entry 3, the last, while stride * 4 is
    // already the end and is refused. One byte off a multiple is refused too, and so is -stride,
    // although it divides evenly.
    const CASE cases[] = { { 0, 100, 0, 0 }, { stride * 3, stride * 4, 3, stride * 3 }, { stride * 4, stride * 4, -1, -1 },
        { stride + 1, 1000, -1, -1 }, { -stride, 1000, -1, -1 } };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.offset);
        // The function changes the offset it is given, so it gets a copy and the constant case
        // stays intact.
        int32_t offset = c.offset;
        EXPECT_EQ(check_history_offset(offset, c.size), c.entry);
        EXPECT_EQ(offset, c.offset_after);
    }
}

TEST(EDITOR_RECORD_HELPERS, career_totals_count_the_club_first_team_and_all_entries)
{
    EDITOR_WORLD world;
    ACTUAL_PLAYER* player = world.add_record<ACTUAL_PLAYER>(RECORD_TYPE_PERSON, 1);
    OFFICIAL* official = world.add_record<OFFICIAL>(RECORD_TYPE_PERSON, 2);
    PLAYING_HISTORY_LIST entries;
    PLAYING_HISTORY line;
    line.second_byte = 4; // A
    line.third_byte = 2;  // B
    PLAYING_HISTORY silent;
    entries.add(&line);
    // A null entry in the list must not stop the recount.
    entries.add(nullptr);
    entries.add(&silent);

    EXPECT_TRUE(recount_player_history_totals(player, &entries));
    const uint16_t* totals = player->get_career_totals(false);
    ASSERT_NE(totals, nullptr);
    // No contracted team: nothing counts for the club.
    const uint16_t expected[8] = { 0, 0, 0, 2, 2, 4, 2, 4 };
    // The 4s at positions 5 and 7 are A of the one line that was filled in; the null and the
    // untouched entry add nothing to them.
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_EQ(totals[i], expected[i]) << i;

    // The list refers to this same object, so changing it here changes what the next recount
    // reads.
    line.second_byte = 0;
    EXPECT_TRUE(recount_player_history_totals(player, &entries));
    // With A at 0 the line counts for nothing, though B is still 2. The recount succeeds, and the
    // player is left with no totals at all rather than eight zeros.
    EXPECT_EQ(player->get_career_totals(false), nullptr);

    // False is kept for input that cannot be recounted: a person who is not a player, or no list.
    EXPECT_FALSE(recount_player_history_totals(official, &entries));
    EXPECT_FALSE(recount_player_history_totals(player, nullptr));
}
