/*
 * Checks how a fixture record pairs two teams with a day, a kind and some tail values, and how its
 * table searches and adds them. The search answers the match with the highest index, so later
 * entries win over earlier ones. add_fixture builds on that order: whatever it stores or updates
 * ends up last. The fixture class supplies three bare records as teams and an empty table for each
 * test.
 */
#include "database/code/records/competitions/fixture_record.h"

#include "database/code/references/database_record_reference.h"
#include "database/code/record_types.h"
#include "database/code/tests/database_test_support.h"

#include <gtest/gtest.h>

namespace {

const TQ_DATE FIRST_DAY(10, 2006, 3);
const TQ_DATE SECOND_DAY(11, 2006, 0);

// Allocated with new and handed to a table by the callers; no test deletes one itself. The tail
// argument goes into tail slot 0, where a test can tell old values from new.
FIXTURE_RECORD* make_fixture(DATABASE_RECORD* home, DATABASE_RECORD* away, const TQ_DATE& day, uint8_t kind,
    int32_t tail = 0)
{
    FIXTURE_RECORD* fixture = new FIXTURE_RECORD(home, away, day);
    fixture->set_kind(kind);
    fixture->set_tail_value(0, tail);
    return fixture;
}

class FIXTURES : public ::testing::Test {
protected:
    TEST_RECORD home { 1 };
    TEST_RECORD away { 2 };
    TEST_RECORD other { 3 };
    // Declared after the team records so that it is destroyed before them: its entries hold plain
    // pointers to those records.
    FIXTURE_TABLE table;
};

} // namespace

TEST(FIXTURE_RECORD, is_type_43_and_names_no_record)
{
    const FIXTURE_RECORD fixture;
    EXPECT_EQ(fixture.get_record_type(), RECORD_TYPE_FIXTURE);
    DATABASE_RECORD_REFERENCE reference;
    EXPECT_TRUE(fixture.make_reference(reference).is_none()) << "left as the caller made it";
    TYPED_VALUE value;
    EXPECT_FALSE(fixture.get_property(four_char_code("unid"), value));
    EXPECT_FALSE(fixture.collect_ancestor_entries(value));
    BYTES_STREAM stream;
    EXPECT_FALSE(fixture.write(stream));
    EXPECT_TRUE(stream.bytes.empty());
    EXPECT_EQ(fixture.get_team(2), nullptr);
}

TEST_F(FIXTURES, name_text_names_both_teams)
{
    STRING text;
    const FIXTURE_RECORD fixture(&home, nullptr, FIRST_DAY);
    // The answer is false although text is still filled, so the result says nothing about whether
    // there is text to show.
    EXPECT_FALSE(fixture.get_name_text(text, ""));
    EXPECT_EQ(text_of(text), u"Unknown Record v ") << "a side without a team stays empty";
}

TEST_F(FIXTURES, find_answers_the_newest_fixture_of_the_team_on_the_day)
{
    // Starts at 99 so that the -1 below proves a failed search writes the position too.
    int32_t position = 99;
    EXPECT_EQ(table.find_fixture(&home, FIRST_DAY, &position), nullptr);
    EXPECT_EQ(position, -1);

    table.add(make_fixture(&home, &away, FIRST_DAY, 1));
    table.add(make_fixture(&other, &home, SECOND_DAY, 1));
    table.add(make_fixture(&away, &home, FIRST_DAY, 2));
    table.add(make_fixture(nullptr, nullptr, FIRST_DAY, 1));

    // Entries 0 and 2 both hold home on this day, with kinds 1 and 2. The kind plays no part in
    // the search, and the later index wins.
    EXPECT_EQ(table.find_fixture(&home, FIRST_DAY, &position), table.get(2));
    EXPECT_EQ(position, 2);
    EXPECT_EQ(table.find_fixture(&home, SECOND_DAY, &position), table.get(1)) << "the second side counts";
    EXPECT_EQ(table.find_fixture(&other, FIRST_DAY, &position), nullptr);
    EXPECT_EQ(position, -1);
    // The time of day is not part of the day.
    EXPECT_EQ(table.find_fixture(&away, TQ_DATE(10, 2006, 0)), table.get(2));
    EXPECT_EQ(table.find_fixture(&away, TQ_DATE(10, 2007, 3)), nullptr) << "another year";
    // A search never matches fixtures because their fields are empty.
    EXPECT_EQ(table.find_fixture(nullptr, FIRST_DAY, &position), nullptr);
}

TEST_F(FIXTURES, add_refreshes_replaces_or_appends)
{
    const FIXTURE_RECORD* first = table.add_fixture(make_fixture(&home, &away, FIRST_DAY, 1, 100));
    EXPECT_EQ(first, table.get(0));
    table.add_fixture(make_fixture(&other, &away, SECOND_DAY, 1));
    ASSERT_EQ(table.get_count(), 2);

    // Same team, day and kind: the held entry takes the new values and
    // becomes the newest; the table keeps its length.
    FIXTURE_RECORD* refresh = make_fixture(&home, &other, FIRST_DAY, 1, 200);
    refresh->set_tail_value(2, 7);
    refresh->set_tail_byte(5);
    FIXTURE_RECORD* standing = table.add_fixture(refresh);
    ASSERT_EQ(table.get_count(), 2);
    EXPECT_EQ(standing, table.get(1));
    EXPECT_EQ(standing->get_team(1), &away) << "only the values after the teams are taken";
    EXPECT_EQ(standing->get_tail_value(0), 200);
    EXPECT_EQ(standing->get_tail_value(2), 7);
    EXPECT_EQ(standing->get_tail_byte(), 5);

    // Another kind: the old entry goes, the others keep their order.
    table.add_fixture(make_fixture(&other, &home, TQ_DATE(1, 2006, 0), 1));
    // The table now holds the SECOND_DAY entry, the refreshed one and the day 1 entry. Kind 2
    // against the held kind 1 drops index 1, day 1 moves from index 2 to 1, and the replacement
    // lands at 2.
    FIXTURE_RECORD* replacement = make_fixture(&home, &away, FIRST_DAY, 2, 300);
    EXPECT_EQ(table.add_fixture(replacement), replacement);
    ASSERT_EQ(table.get_count(), 3);
    EXPECT_EQ(table.get(0)->get_team(0), &other);
    EXPECT_EQ(table.get(1)->get_date(), TQ_DATE(1, 2006, 0));
    EXPECT_EQ(table.get(2), replacement);
    EXPECT_EQ(table.add_fixture(nullptr), nullptr);
}
