// The whole-record stores: append, put in place, empty a place; never
// recorded, always marking modified; the removed record kept alive.
#include "database/code/records/competitions/award.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/world/continent.h"
#include "database/code/files/histories.h"
#include "database/code/records/world/injury.h"
#include "database/code/records/world/language.h"
#include "database/code/records/world/media_source.h"
#include "database/code/records/people/official.h"
#include "database/code/records/clubs/sponsor.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/clubs/stadium_change.h"
#include "database/code/files/starting_data.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/world/weather.h"
#include "database/editor/tests/editor_test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using STORE = bool (DATABASE_EDITOR::*)(DATABASE_RECORD*, TYPED_VALUE*, bool);

// Each row ties a store to the table it should change and to a factory for records it accepts, so
// one test body can run them all. The test finds the table by record_type, gets its records from
// make, and calls store through the member pointer on an editor of its own.
struct STORE_CASE {
    const char* name;
    STORE store;
    int32_t record_type;
    // Gives a new heap record on each call. The caller holds it until a table or a store takes it.
    std::function<DATABASE_RECORD*()> make;
};

// T needs a default constructor and DATABASE_RECORD as a base. The cast gives every lambda the
// same return type, whatever T is.
template <typename T>
std::function<DATABASE_RECORD*()> maker()
{
    return [] { return static_cast<DATABASE_RECORD*>(new T()); };
}

// The person row makes an OFFICIAL, so the person store is tried here through that one class. A
// row added here also needs the count at the start of the first test raised.
const STORE_CASE STORES[] = {
    { "city", &DATABASE_EDITOR::store_city, RECORD_TYPE_CITY, maker<CITY>() },
    { "club", &DATABASE_EDITOR::store_club, RECORD_TYPE_CLUB, maker<CLUB>() },
    { "team", &DATABASE_EDITOR::store_team, RECORD_TYPE_TEAM, maker<TEAM>() },
    { "continent", &DATABASE_EDITOR::store_continent, RECORD_TYPE_CONTINENT, maker<CONTINENT>() },
    { "nation", &DATABASE_EDITOR::store_nation, RECORD_TYPE_NATION, maker<NATION>() },
    { "person", &DATABASE_EDITOR::store_person, RECORD_TYPE_PERSON, maker<OFFICIAL>() },
    { "stadium", &DATABASE_EDITOR::store_stadium, RECORD_TYPE_STADIUM, maker<STADIUM>() },
    { "weather", &DATABASE_EDITOR::store_weather, RECORD_TYPE_WEATHER, maker<WEATHER>() },
    { "competition", &DATABASE_EDITOR::store_competition, RECORD_TYPE_COMP, maker<COMP>() },
    { "award", &DATABASE_EDITOR::store_award, RECORD_TYPE_AWARD, maker<AWARD>() },
    { "sponsor", &DATABASE_EDITOR::store_sponsor, RECORD_TYPE_SPONSOR, maker<SPONSOR>() },
    { "media source", &DATABASE_EDITOR::store_media_source, RECORD_TYPE_MEDIA_SOURCE, maker<MEDIA_SOURCE>() },
    { "language", &DATABASE_EDITOR::store_language, RECORD_TYPE_LANGUAGE, maker<LANGUAGE>() },
    { "injury", &DATABASE_EDITOR::store_injury, RECORD_TYPE_INJURY, maker<INJURY>() },
    { "starting injury", &DATABASE_EDITOR::store_starting_injury, RECORD_TYPE_STARTING_INJURY,
        maker<STARTING_INJURY>() },
    { "starting confidence", &DATABASE_EDITOR::store_starting_confidence, RECORD_TYPE_STARTING_CONFIDENCE,
        maker<STARTING_CONFIDENCE>() },
    { "starting future transfer", &DATABASE_EDITOR::store_starting_future_transfer,
        RECORD_TYPE_STARTING_FUTURE_TRANSFER, maker<STARTING_FUTURE_TRANSFER>() },
    { "starting loan", &DATABASE_EDITOR::store_starting_loan, RECORD_TYPE_STARTING_LOAN, maker<STARTING_LOAN>() },
    { "starting ban", &DATABASE_EDITOR::store_starting_ban, RECORD_TYPE_STARTING_BAN, maker<STARTING_BAN>() },
    { "starting retirement", &DATABASE_EDITOR::store_starting_retirement, RECORD_TYPE_STARTING_RETIREMENT,
        maker<STARTING_RETIREMENT>() },
    { "competition history", &DATABASE_EDITOR::store_comp_history, RECORD_TYPE_COMP_HISTORY, maker<COMP_HISTORY>() },
    { "person award history", &DATABASE_EDITOR::store_person_award_history, RECORD_TYPE_PERSON_AWARD_HISTORY,
        maker<PERSON_AWARD_HISTORY>() },
    { "playing history", &DATABASE_EDITOR::store_playing_history, RECORD_TYPE_PLAYING_HISTORY,
        maker<PLAYING_HISTORY>() },
    { "starting club debt", &DATABASE_EDITOR::store_starting_club_debt, RECORD_TYPE_STARTING_CLUB_DEBT,
        maker<STARTING_CLUB_DEBT>() },
    { "stadium change", &DATABASE_EDITOR::store_stadium_change, RECORD_TYPE_STADIUM_CHANGE, maker<STADIUM_CHANGE>() },
    { "starting club history", &DATABASE_EDITOR::store_starting_club_history, RECORD_TYPE_STARTING_CLUB_HISTORY,
        maker<STARTING_CLUB_HISTORY>() },
};

// The cast drops the record's static class, so nothing in the argument's type tells a store which
// kind of record it is given. The tests with a record of the wrong class depend on this.
TYPED_VALUE pointer_to(DATABASE_RECORD* record)
{
    return TYPED_VALUE(static_cast<const void*>(record));
}

} // namespace

TEST(RECORD_STORE, each_store_appends_puts_in_place_and_empties_a_place_without_recording)
{
    EXPECT_EQ(std::size(STORES), 26u);
    for (const STORE_CASE& c : STORES) {
        SCOPED_TRACE(c.name);
        // A fresh world for each row, so that the modified mark, the history and the table's
        // places start clean.
        EDITOR_WORLD world;
        DATABASE_TABLE_BASE* table = world.database.get_table(c.record_type);
        // The table is used straight away, so a null one must stop the test. The assertion ends
        // the whole test, not just this row.
        ASSERT_NE(table, nullptr);
        // Fills places 0, 1 and 2 through the table itself, not the editor, so the modified mark
        // checked below has to come from the store.
        for (int32_t i = 0; i < 3; ++i)
            table->append_record(c.make());

        // A new record (index -1) is appended.
        DATABASE_RECORD* added = c.make();
        TYPED_VALUE added_value = pointer_to(added);
        // The first argument is the record to take out, null here; the second carries the record
        // to put in.
        EXPECT_TRUE((world.editor.*c.store)(nullptr, &added_value, true));
        EXPECT_EQ(added->get_table_index(), 3);
        EXPECT_EQ(table->get_record(3), added);
        EXPECT_TRUE(world.editor.is_modified());

        // A record with an index beyond the table: the table grows with
        // empty places up to it.
        DATABASE_RECORD* placed = c.make();
        // The table holds four records, in places 0 to 3. Index 6 makes it grow to seven places,
        // with 4 and 5 left null, so code that walks a table must expect null records.
        placed->set_table_index(6);
        TYPED_VALUE placed_value = pointer_to(placed);
        EXPECT_TRUE((world.editor.*c.store)(nullptr, &placed_value, true));
        EXPECT_EQ(table->get_count(), 7);
        EXPECT_EQ(table->get_record(4), nullptr);
        EXPECT_EQ(table->get_record(5), nullptr);
        EXPECT_EQ(table->get_record(6), placed);

        // Removal empties the place; the record lives on with its index.
        DATABASE_RECORD* removed = table->get_record(1);
        // A zero integer, not a null pointer to the value, is how a caller says that no record
        // comes in.
        TYPED_VALUE none(int32_t(0));
        // The stores above have already set the mark. Clearing it lets the later check show that
        // removal sets it too.
        world.editor.set_modified(false);
        EXPECT_TRUE((world.editor.*c.store)(removed, &none, true));
        EXPECT_EQ(table->get_record(1), nullptr);
        // The places after the emptied one don't move up, so the indices of the other records stay
        // valid.
        EXPECT_EQ(table->get_count(), 7);
        EXPECT_EQ(removed->get_table_index(), 1);
        EXPECT_TRUE(world.editor.holds_removed_record(removed));
        EXPECT_TRUE(world.editor.is_modified());

        // Put back where it was, it is the table's again.
        TYPED_VALUE back = pointer_to(removed);
        // The record still carries index 1, so it goes back to that place and isn't appended as an
        // eighth.
        EXPECT_TRUE((world.editor.*c.store)(nullptr, &back, true));
        EXPECT_EQ(table->get_record(1), removed);
        // The editor must let go of it here: it deletes the records it keeps, and this one is back
        // in the table.
        EXPECT_FALSE(world.editor.holds_removed_record(removed));

        // Four stores have succeeded by now, yet there is no step or edit, and so nothing for undo
        // to take back.
        EXPECT_EQ(world.editor.get_history()->get_step_count(), 0);
        EXPECT_EQ(world.editor.get_history()->get_edit_count(), 0);
        EXPECT_FALSE(world.editor.undo());
    }
}

TEST(RECORD_STORE, a_record_of_another_class_counts_as_none)
{
    EDITOR_WORLD world;
    // The club and the city both stand at index 0 of their own tables. A store that went by index
    // alone would empty or overwrite the city's place when handed the club.
    CLUB* club = world.add_club(1);
    CITY* city = world.add_city(2);
    TYPED_VALUE none(int32_t(0));
    TYPED_VALUE club_value = pointer_to(club);

    // The three calls cover a wrong record to take out, a wrong record to put in, and no value at
    // all. Each leaves the store with nothing to do, so it answers false.
    EXPECT_FALSE(world.editor.store_city(club, &none, true));
    EXPECT_FALSE(world.editor.store_city(nullptr, &club_value, true));
    EXPECT_FALSE(world.editor.store_city(nullptr, nullptr, true));
    EXPECT_FALSE(world.editor.is_modified());
    EXPECT_EQ(world.database.get_city_table()->get_record(0), city);
    EXPECT_EQ(world.database.get_club_table()->get_record(0), club);
}

TEST(RECORD_STORE, a_record_replaced_in_its_place_is_kept_not_deleted)
{
    EDITOR_WORLD world;
    CITY* old_city = world.add_city(1);
    CITY* new_city = new CITY();
    // Index 0 is already taken by old_city. The store is not told of that record, as its first
    // argument is null, so it has to find it in the place itself.
    new_city->set_table_index(0);
    TYPED_VALUE value = pointer_to(new_city);
    EXPECT_TRUE(world.editor.store_city(nullptr, &value, true));
    EXPECT_EQ(world.database.get_city_table()->get_record(0), new_city);
    EXPECT_TRUE(world.editor.holds_removed_record(old_city));
    // The editor deletes what it keeps when it goes (the sanitiser run
    // shows nothing leaks).
}

TEST(RECORD_STORE, removing_a_record_that_is_not_in_its_place_changes_nothing)
{
    EDITOR_WORLD world;
    world.add_city(1);
    CITY* stray = new CITY();
    stray->set_table_index(0); // claims the place of another record
    TYPED_VALUE none(int32_t(0));
    // The store has to compare the record with the one in its place; trusting the index would take
    // out the city that belongs there.
    EXPECT_FALSE(world.editor.store_city(stray, &none, true));
    EXPECT_NE(world.database.get_city_table()->get_record(0), nullptr);
    // A refused store doesn't take the record over, so the test still owns it and must delete it.
    delete stray;
}
