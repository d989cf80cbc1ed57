// Relationships, languages, kit colours, club history rows and
// coefficients, each edited and undone as a whole list.

#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/club_coefficient_history.h"
#include "database/code/records/world/language.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person_language_links.h"
#include "database/code/records/people/relationship.h"
#include "database/code/files/starting_data.h"
#include "database/editor/setters/list_value_setter_list.h"
#include "database/editor/setters/list_values.h"
#include "tqos/properties/symbol.h"
#include "database/editor/tests/record_operation_test_support.h"
#include "database/code/records/people/base_playing_data.h"

#include <gtest/gtest.h>

namespace record_operation_tests {
namespace {

// RELATIONSHIP_DATA: position, target, relation type, target kind, level.
TYPED_VALUE relationship_data(int8_t position, const DATABASE_RECORD* target, uint8_t type, uint8_t kind, int8_t level)
{
    // Position selects the operation in these tests: -1 adds a relationship, while an existing
    // index with the other slots zeroed removes that entry. The setters read the slots by order,
    // so the sequence of add calls must stay as it is.
    TYPED_LIST data;
    data.add(new TYPED_VALUE(position));
    data.add(new TYPED_VALUE(static_cast<const void*>(target)));
    // The casts give type and kind the same signed eight-bit type as position and level, since the
    // argument's C++ type picks the TYPED_VALUE constructor.
    data.add(new TYPED_VALUE(int8_t(type)));
    data.add(new TYPED_VALUE(int8_t(kind)));
    data.add(new TYPED_VALUE(level));
    return TYPED_VALUE(data);
}

// The value set_person_relationship_level takes: the relationship's index, then its new level.
// pair(0, 90) sets relationship 0 to level 90.
TYPED_VALUE pair(int8_t first, int8_t second)
{
    TYPED_LIST list;
    list.add(new TYPED_VALUE(first));
    list.add(new TYPED_VALUE(second));
    return TYPED_VALUE(list);
}

// Types 3 and 4 exclude each other for one target: with a type 3 entry for a club in the list,
// adding type 4 for the same club is refused.
constexpr uint8_t FAVOURITE_CLUB = 3;
constexpr uint8_t DISLIKED_CLUB = 4;
constexpr uint8_t CLUB_KIND = 1;

// Only the add, the level change and the removal record a step. The refused calls between them
// must record none, or the two undos at the end would land on the wrong state.
TEST(RELATIONSHIP_LISTS, adding_refusing_mirrors_levelling_and_removing_each_undo_the_whole_list)
{
    CLUB_WORLD clubs;
    ACTUAL_PLAYER* player = clubs.add_person(1000, nullptr, 1);
    DATABASE_EDITOR& editor = clubs.editor();

    TYPED_VALUE favourite = relationship_data(-1, clubs.home, FAVOURITE_CLUB, CLUB_KIND, 60);
    ASSERT_TRUE(set_person_relationship(editor, player, &favourite, false));
    ASSERT_EQ(player->get_relationship_count(), 1);
    EXPECT_EQ(player->get_relationship(0)->get_target(), clubs.home);
    EXPECT_EQ(clubs.history().get_step_count(), 1) << "recorded whatever the flag";

    TYPED_VALUE mirror = relationship_data(-1, clubs.home, DISLIKED_CLUB, CLUB_KIND, 20);
    EXPECT_FALSE(set_person_relationship(editor, player, &mirror, true));
    // A person related to himself gets the answer true, yet no step is recorded and no entry
    // added: the count is 0 once the only other entry is removed. A true result is therefore no
    // proof of a change.
    TYPED_VALUE himself = relationship_data(-1, player, 1, 3, 20);
    EXPECT_TRUE(set_person_relationship(editor, player, &himself, true));
    EXPECT_EQ(clubs.history().get_step_count(), 1);

    TYPED_VALUE level = pair(0, 90);
    ASSERT_TRUE(set_person_relationship_level(editor, player, &level, true));
    EXPECT_EQ(player->get_relationship(0)->level, 90);
    // Index 3 lies past the end of a list that holds one entry, so the level change is refused.
    TYPED_VALUE outside = pair(3, 90);
    EXPECT_FALSE(set_person_relationship_level(editor, player, &outside, true));

    TYPED_VALUE remove_first = relationship_data(0, nullptr, 0, 0, 0);
    ASSERT_TRUE(set_person_relationship(editor, player, &remove_first, true));
    EXPECT_EQ(player->get_relationship_count(), 0);

    // The removed entry comes back with the level it had when it was removed, 90, and not the 60
    // it was added with.
    ASSERT_TRUE(editor.undo());
    ASSERT_EQ(player->get_relationship_count(), 1);
    EXPECT_EQ(player->get_relationship(0)->level, 90);
    // This takes back the level change only. The add is still in the history, so the entry
    // remains, at 60.
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(player->get_relationship(0)->level, 60);
}

TEST(RELATIONSHIP_LISTS, undo_of_a_club_or_nation_edit_restores_that_container)
{
    for (bool club : { true, false }) {
        SCOPED_TRACE(club ? "club" : "nation");
        CLUB_WORLD clubs;
        // CLUB and NATION pointers have no common type of their own, so one arm is cast to
        // TEAM_CONTAINER and the other converts to match.
        TEAM_CONTAINER* container = club ? static_cast<TEAM_CONTAINER*>(clubs.home) : clubs.nation;
        TYPED_VALUE rival = relationship_data(-1, clubs.away, 5, CLUB_KIND, 70);
        ASSERT_TRUE(set_container_relationship(clubs.editor(), container, &rival, true));
        ASSERT_EQ(container->get_relationship_count(), 1);
        // The setter receives a plain TEAM_CONTAINER pointer, but the edit must carry the
        // container's real record type.
        EXPECT_EQ(clubs.history().get_edit(0)->get_record_type(), club ? RECORD_TYPE_CLUB : RECORD_TYPE_NATION);
        ASSERT_TRUE(clubs.editor().undo());
        EXPECT_EQ(container->get_relationship_count(), 0);
        ASSERT_TRUE(clubs.editor().redo());
        EXPECT_EQ(container->get_relationship_at(0)->get_target(), clubs.away);
    }
}

// The request is a flat list of language index and level in turn. Of the pairs (spoken, 12) and
// (own, 5), the first is stored with level 10 and the second is dropped, so each person ends with
// one link.
TEST(PERSON_LANGUAGES, levels_are_capped_the_nations_own_language_is_left_out_and_the_links_stay_sorted)
{
    CLUB_WORLD clubs;
    auto* own = clubs.world.add_record<LANGUAGE>(RECORD_TYPE_LANGUAGE, 600);
    auto* spoken = clubs.world.add_record<LANGUAGE>(RECORD_TYPE_LANGUAGE, 601);
    clubs.nation->add_language(own, 100);
    // The person numbered 1001 is added first, so table order and number order disagree. Links
    // sorted by number would put the other person first and fail the check on link 0.
    ACTUAL_PLAYER* later = clubs.add_person(1001, nullptr, 1);
    ACTUAL_PLAYER* earlier = clubs.add_person(1000, nullptr, 1);
    PERSON_LANGUAGE_LINK_LIST& links = clubs.world.database.get_person_language_links();

    TYPED_LIST pairs;
    pairs.add(new TYPED_VALUE(int32_t(spoken->get_table_index())));
    pairs.add(new TYPED_VALUE(int8_t(12)));
    pairs.add(new TYPED_VALUE(int32_t(own->get_table_index())));
    pairs.add(new TYPED_VALUE(int8_t(5)));
    TYPED_VALUE value(pairs);
    ASSERT_TRUE(set_person_languages(clubs.editor(), later, &value, true));
    ASSERT_TRUE(set_person_languages(clubs.editor(), earlier, &value, true));
    ASSERT_EQ(links.get_count(), 2);
    EXPECT_EQ(links.get_link(0)->get_person(), later) << "sorted by person (his table index is the lower)";
    EXPECT_EQ(links.get_link(0)->level, 10);
    EXPECT_EQ(links.get_link(0)->get_language(), spoken);

    TYPED_LIST read_back;
    ASSERT_TRUE(get_person_language_list(later, read_back));
    // Two values are one pair: the language's table index, then the level as capped.
    ASSERT_EQ(read_back.get_count(), 2);
    EXPECT_EQ(read_back.value_at(0).as_long(), spoken->get_table_index());
    EXPECT_EQ(read_back.value_at(1).as_char(), 10);

    // Undo takes back the second person's edit only; the first person's link must survive in the
    // shared list.
    ASSERT_TRUE(clubs.editor().undo());
    ASSERT_EQ(links.get_count(), 1);
    EXPECT_EQ(links.get_link(0)->get_person(), later);
}

TEST(PERSON_LANGUAGES, a_person_without_a_nationality_keeps_his_languages_and_is_refused)
{
    CLUB_WORLD clubs;
    auto* spoken = clubs.world.add_record<LANGUAGE>(RECORD_TYPE_LANGUAGE, 601);
    auto* other = clubs.world.add_record<LANGUAGE>(RECORD_TYPE_LANGUAGE, 602);
    ACTUAL_PLAYER* player = clubs.add_person(1000, nullptr, 1);
    PERSON_LANGUAGE_LINK_LIST& links = clubs.world.database.get_person_language_links();
    // The stored link and the request below differ in both language and level, so a list that was
    // cleared or half replaced before the refusal would show.
    ASSERT_TRUE(links.add(player, spoken, 6, true));
    player->set_nation(nullptr);

    TYPED_LIST pairs;
    pairs.add(new TYPED_VALUE(int32_t(other->get_table_index())));
    pairs.add(new TYPED_VALUE(int8_t(4)));
    TYPED_VALUE value(pairs);
    EXPECT_FALSE(set_person_languages(clubs.editor(), player, &value, true));
    ASSERT_EQ(links.get_count(), 1);
    EXPECT_EQ(links.get_link(0)->get_language(), spoken);
    EXPECT_EQ(links.get_link(0)->level, 6);
    EXPECT_EQ(clubs.history().get_step_count(), 0);
    EXPECT_FALSE(clubs.editor().is_modified());
}

// The value holds the set's index, two flags, three colours and the kit style. Editing set 1 of an
// empty list also creates set 0 with default colours, and both belong to one history step.
TEST(KIT_COLOURS, editing_one_set_tops_the_list_up_to_two_in_the_same_edit)
{
    CLUB_WORLD clubs;
    ASSERT_EQ(clubs.home->colour_pairs.get_count(), 0);
    TYPED_LIST data;
    data.add(new TYPED_VALUE(int8_t(1)));
    data.add(new TYPED_VALUE(false));
    data.add(new TYPED_VALUE(false));
    // A full channel comes back as 0xF8: five bits keep the top of 0xFF as 31, and 31 times 8 is
    // 248. Hence 0xFFFF0000 is expected below as 0xFFF80000.
    data.add(new TYPED_VALUE(COLOUR(0xFFFF0000u)));
    data.add(new TYPED_VALUE(COLOUR(0xFF00FF00u)));
    data.add(new TYPED_VALUE(COLOUR(0xFF0000FFu)));
    data.add(new TYPED_VALUE(int8_t(4)));
    TYPED_VALUE value(data);
    ASSERT_TRUE(set_colour_pair(clubs.editor(), clubs.home, &value, true));
    ASSERT_EQ(clubs.home->colour_pairs.get_count(), 2);
    // Taken by value, because the undo below empties the list and the redo's result is compared
    // with this copy.
    const DB_COLOUR_PAIR home_kit = clubs.home->colour_pairs.get(0);
    EXPECT_EQ(clubs.home->colour_pairs.get(1).kit_style, 4);
    // Every colour as the files keep it (five bits a channel), the
    // defaults of the top-up too: the page shows what a save and a load
    // give back.
    EXPECT_EQ(clubs.home->colour_pairs.get(1).foreground_colour, COLOUR(0xFFF80000u));
    EXPECT_EQ(clubs.home->colour_pairs.get(1).background_colour, COLOUR(0xFF00F800u));

    // The named colours pass through the same reduction before the comparison, so the check holds
    // whatever their exact channels are.
    EXPECT_EQ(home_kit.foreground_colour, COLOUR::from_named_colour(SYMBOL("white")).kept_by_stream_form());
    EXPECT_EQ(home_kit.background_colour, COLOUR::from_named_colour(SYMBOL("blue3")).kept_by_stream_form());
    EXPECT_EQ(clubs.history().get_step_count(), 1);

    // The top-up was part of the edit: undo gives the empty list back, and
    // redo the two kits.
    ASSERT_TRUE(clubs.editor().undo());
    EXPECT_EQ(clubs.home->colour_pairs.get_count(), 0);
    ASSERT_TRUE(clubs.editor().redo());
    ASSERT_EQ(clubs.home->colour_pairs.get_count(), 2);
    EXPECT_EQ(clubs.home->colour_pairs.get(1).kit_style, 4);
    EXPECT_EQ(clubs.home->colour_pairs.get(0).foreground_colour, home_kit.foreground_colour);
}

// Builds the twelve values of a row. Position -1 adds a row; an existing position with erase set
// deletes that one.
TYPED_VALUE history_row(int16_t position, bool erase, int16_t year, int8_t place)
{
    TYPED_LIST value;
    value.add(new TYPED_VALUE(position));
    value.add(new TYPED_VALUE(erase));
    value.add(new TYPED_VALUE(int32_t(-1)));
    value.add(new TYPED_VALUE(uint16_t(year)));
    // A range-for over a braced list needs one element type, so the literals are cast to match
    // place; a plain 30 would be an int and fail to compile.
    for (int8_t count : { place, int8_t(30), int8_t(20), int8_t(5), int8_t(5) })
        value.add(new TYPED_VALUE(count));
    for (int16_t goals : { int16_t(60), int16_t(30), int16_t(65) })
        value.add(new TYPED_VALUE(goals));
    return TYPED_VALUE(value);
}

// A deleted row leaves an empty slot instead of moving later rows down, which lets undo put the
// same object back at the same position.
TEST(CLUB_HISTORY_ROWS, an_added_row_is_undone_exactly_and_a_deleted_row_returns_to_its_place)
{
    CLUB_WORLD clubs;
    DATABASE_TABLE_BASE& rows = clubs.table(RECORD_TYPE_STARTING_CLUB_HISTORY);
    for (int16_t year : { int16_t(2001), int16_t(2002), int16_t(2003) }) {
        TYPED_VALUE added = history_row(-1, false, year, 1);
        ASSERT_TRUE(set_club_history_row(clubs.editor(), clubs.home, &added, true));
    }
    ASSERT_EQ(rows.get_count(), 3);
    // The three rows are only the starting state. With their steps cleared, the undos below can
    // reach nothing but the edits made after this point.
    clubs.history().clear(true);
    auto* middle = dynamic_cast<STARTING_CLUB_HISTORY*>(rows.get_record(1));
    ASSERT_EQ(middle->season_year, 2002);
    EXPECT_EQ(middle->goals_against, 30);

    // The row is chosen by its position; the year and place of 0 play no part in finding it.
    TYPED_VALUE erase = history_row(1, true, 0, 0);
    ASSERT_TRUE(set_club_history_row(clubs.editor(), clubs.home, &erase, true));
    EXPECT_EQ(rows.get_record(1), nullptr);
    ASSERT_TRUE(clubs.editor().undo());
    // The pointer itself is compared: undo brings back the same object, not a new row with equal
    // fields.
    EXPECT_EQ(rows.get_record(1), middle) << "back in its own place";
    EXPECT_EQ(middle->season_year, 2002);
    EXPECT_EQ(clubs.editor().find_club_history_records(clubs.home).size(), 3u);

    TYPED_VALUE added = history_row(-1, false, 2004, 2);
    ASSERT_TRUE(set_club_history_row(clubs.editor(), clubs.home, &added, true));
    ASSERT_EQ(clubs.editor().find_club_history_records(clubs.home).size(), 4u);
    ASSERT_TRUE(clubs.editor().undo());
    const auto after = clubs.editor().find_club_history_records(clubs.home);
    ASSERT_EQ(after.size(), 3u);
    // Taking back the added row must leave the older ones in their order, with 2002 still second.
    EXPECT_EQ(after[1], middle);

    // One value where a row needs twelve: the setter refuses the list.
    TYPED_LIST short_value;
    short_value.add(new TYPED_VALUE(int16_t(0)));
    TYPED_VALUE wrong(short_value);
    EXPECT_FALSE(set_club_history_row(clubs.editor(), clubs.home, &wrong, true));
}

TYPED_VALUE numbers(std::initializer_list<double> values)
{
    TYPED_LIST list;
    for (double value : values)
        list.add(new TYPED_VALUE(value));
    return TYPED_VALUE(list);
}

// The shorter list replaces all six values. Index 5 is checked because it lies past the three new
// ones, so an undo that only rewrote those would fail. The values are exact in binary, which
// allows an equality check on floats.
TEST(COEFFICIENTS, undo_gives_back_every_coefficient_of_a_nation)
{
    CLUB_WORLD clubs;
    for (float value : { 1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f })
        clubs.nation->uefa_coefficients.add(value);
    TYPED_VALUE three = numbers({ 7.0, 8.0, 9.0 });
    ASSERT_TRUE(set_nation_coefficients(clubs.editor(), clubs.nation, &three, true));
    ASSERT_EQ(clubs.nation->uefa_coefficients.get_count(), 3);
    ASSERT_TRUE(clubs.editor().undo());
    ASSERT_EQ(clubs.nation->uefa_coefficients.get_count(), 6);
    EXPECT_EQ(clubs.nation->uefa_coefficients.get(5), 6.5f);
    EXPECT_EQ(clubs.nation->uefa_coefficients.get(0), 1.5f);
}

TEST(COEFFICIENTS, a_club_set_to_zero_loses_its_history_and_undo_makes_it_again)
{
    CLUB_WORLD clubs;
    TYPED_VALUE five = numbers({ 1.0, 2.0, 3.0, 4.0, 5.0 });
    ASSERT_TRUE(set_club_coefficients(clubs.editor(), clubs.home, &five, true));
    // With both arguments false the call gives null when the club has no history, as the check
    // after zeroing shows.
    const CLUB_COEFFICIENT_HISTORY* history = clubs.home->get_coefficient_history(false, false);
    ASSERT_NE(history, nullptr);
    // Years count from 0, so index 4 is the last of the five values.
    EXPECT_DOUBLE_EQ(get_year_coefficient(history, 4), 5.0);

    TYPED_VALUE zero = numbers({ 0.0, 0.0, 0.0, 0.0, 0.0 });
    ASSERT_TRUE(set_club_coefficients(clubs.editor(), clubs.home, &zero, true));
    EXPECT_EQ(clubs.home->get_coefficient_history(false, false), nullptr);
    ASSERT_TRUE(clubs.editor().undo());
    // Fetched again, because the earlier pointer belongs to the history that the zeroing removed.
    history = clubs.home->get_coefficient_history(false, false);
    ASSERT_NE(history, nullptr);
    EXPECT_DOUBLE_EQ(get_year_coefficient(history, 2), 3.0);
    EXPECT_FALSE(set_club_coefficients(clubs.editor(), clubs.nation, &zero, true)) << "a nation is no club";
}

} // namespace
} // namespace record_operation_tests
