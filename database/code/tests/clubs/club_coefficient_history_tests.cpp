/*
 * Checks how a club's coefficient history is derived from its nation's seasons, then edited,
 * summed and streamed. Histories built from a nation or an array are held in the owning HISTORY
 * pointer, while the stream tests fill a default-constructed one. Seasons are compared as whole
 * thousandths through seasons_of; the float total and the integer total get their own expectations
 * because they can differ by a thousandth from the sum of the seasons. Tests that care about error
 * reports open a REPORT_CAPTURE before the calls they watch.
 */
#include "database/code/records/clubs/club_coefficient_history.h"

#include "database/code/records/clubs/nation.h"
#include "database/code/tests/club_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Walks from index 0 to get_count, so comparing the result checks the number and order of seasons
// as well as their values.
std::vector<int32_t> seasons_of(const CLUB_COEFFICIENT_HISTORY& history)
{
    std::vector<int32_t> values;
    for (int8_t i = 0; i < history.get_count(); ++i)
        values.push_back(history.get(i)->thousandths);
    return values;
}

using HISTORY = std::unique_ptr<CLUB_COEFFICIENT_HISTORY>;

} // namespace

TEST(CLUB_COEFFICIENT_HISTORY, takes_a_third_of_its_nations_seasons_in_thousandths)
{
    // The sixth season is there for the shifted case: starting at index 1, it takes 8 down to 1
    // and still fills five places.
    const float nation[] = { 10.0f, 8.0f, 6.0f, 4.0f, 2.0f, 1.0f };
    struct CASE {
        bool from_next_season;
        std::vector<int32_t> expected;
        // Not simply the sum of the expected seasons: 2640 + 1980 + 1320 + 660 + 330 is 6930, yet
        // the second case expects 6929.
        int32_t total_thousandths;
        float total;
    };
    // 10 x 0.33 held as a float is just below 3.3: 3299. The total is
    // summed in floats: 6.93 ends a hair below, so 6929.
    for (const CASE& c : { CASE { false, { 3299, 2640, 1980, 1320, 660 }, 9899, 9.899f },
             CASE { true, { 2640, 1980, 1320, 660, 330 }, 6929, 6.93f } }) {
        const HISTORY history(CLUB_COEFFICIENT_HISTORY::create_from_seasons(nation, 6, c.from_next_season,
            /*has_nation=*/true));
        EXPECT_EQ(seasons_of(*history), c.expected) << c.from_next_season;
        EXPECT_EQ(history->total_thousandths, c.total_thousandths) << c.from_next_season;
        EXPECT_FLOAT_EQ(history->total, c.total);
        EXPECT_EQ(history->first_byte, 0);
        EXPECT_EQ(history->second_byte, 0);
    }
}

// A nation made in the editor has five seasons: the next season's history
// looks one past them. That season is 0, and it is no fault to report.
TEST(CLUB_COEFFICIENT_HISTORY, a_season_the_nation_lacks_counts_as_0_without_a_report)
{
    NATION* nation = new NATION;
    for (float coefficient : { 10.0f, 8.0f, 6.0f, 4.0f, 2.0f })
        nation->uefa_coefficients.add(coefficient);
    // Opened ahead of the three creations, since they are what must stay silent.
    REPORT_CAPTURE reports;
    const HISTORY next(CLUB_COEFFICIENT_HISTORY::create_from_nation(nation, /*from_next_season=*/true));
    const HISTORY current(CLUB_COEFFICIENT_HISTORY::create_from_nation(nation, /*from_next_season=*/false));
    // A nation with no seasons still gives five zero seasons, because has_nation is true. A null
    // nation, in the next test, gives a count of 0 instead.
    const HISTORY empty_nation(CLUB_COEFFICIENT_HISTORY::create_from_seasons(nullptr, 0, /*from_next_season=*/true,
        /*has_nation=*/true));
    EXPECT_EQ(seasons_of(*next), (std::vector<int32_t> { 2640, 1980, 1320, 660, 0 }));
    EXPECT_EQ(seasons_of(*current), (std::vector<int32_t> { 3299, 2640, 1980, 1320, 660 }));
    EXPECT_EQ(seasons_of(*empty_nation), (std::vector<int32_t> { 0, 0, 0, 0, 0 }));
    EXPECT_EQ(reports.boxes.size(), 0u);
    // The three histories are destroyed after this, at the end of the scope, so their destructors
    // must not reach into the nation.
    delete nation;
}

TEST(CLUB_COEFFICIENT_HISTORY, without_a_nation_the_history_is_empty_with_totals_0)
{
    const HISTORY history(CLUB_COEFFICIENT_HISTORY::create_from_nation(nullptr, /*from_next_season=*/false));
    EXPECT_EQ(history->get_count(), 0);
    EXPECT_EQ(history->total, 0.0f);
    EXPECT_EQ(history->total_thousandths, 0);
}

TEST(CLUB_COEFFICIENT_HISTORY, a_season_is_answered_as_a_coefficient_and_0_outside_the_history)
{
    const float nation[] = { 10.0f, 8.0f, 6.0f, 4.0f, 2.0f };
    const HISTORY history(CLUB_COEFFICIENT_HISTORY::create_from_seasons(nation, 5, /*from_next_season=*/false,
        /*has_nation=*/true));
    REPORT_CAPTURE reports;
    // The thousandths must be divided in double: 3299 / 1000 worked out in float would miss 3.299
    // by far more than this comparison allows.
    EXPECT_DOUBLE_EQ(get_year_coefficient(history.get(), 0), 3.299);
    EXPECT_DOUBLE_EQ(get_year_coefficient(history.get(), 4), 0.66);
    // Reading one past the last season, before the first or from a null history quietly answers 0,
    // whereas set_year_coefficient reports a bad index.
    EXPECT_EQ(get_year_coefficient(history.get(), 5), 0.0);
    EXPECT_EQ(get_year_coefficient(history.get(), -1), 0.0);
    EXPECT_EQ(get_year_coefficient(nullptr, 0), 0.0);
    EXPECT_EQ(reports.boxes.size(), 0u);
}

TEST(CLUB_COEFFICIENT_HISTORY, a_season_set_waits_for_the_totals_to_be_recomputed)
{
    const float nation[] = { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f };
    const HISTORY history(CLUB_COEFFICIENT_HISTORY::create_from_seasons(nation, 5, /*from_next_season=*/false,
        /*has_nation=*/true));
    ASSERT_EQ(history->total_thousandths, 1650);
    // The value set is stored as the club's own coefficient, 1.5 becoming 1500; the 0.33 share is
    // not applied again.
    history->set_year_coefficient(2, 1.5f);
    EXPECT_EQ(history->get(2)->thousandths, 1500);
    EXPECT_EQ(history->total_thousandths, 1650);
    // Until this call the total keeps its old 5 x 330 = 1650. The new seasons add up to 4 x 330 +
    // 1500 = 2820 in whole numbers.
    history->recompute_total();
    // 2.82 summed in floats falls just below; the thousandths truncate.
    EXPECT_EQ(history->total_thousandths, 2819);
    EXPECT_FLOAT_EQ(history->total, 2.82f);
}

TEST(CLUB_COEFFICIENT_HISTORY, a_season_outside_the_history_is_reported_and_not_stored)
{
    const float nation[] = { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f };
    const HISTORY history(CLUB_COEFFICIENT_HISTORY::create_from_seasons(nation, 5, /*from_next_season=*/false,
        /*has_nation=*/true));
    REPORT_CAPTURE reports;
    history->set_year_coefficient(5, 9.0f);
    history->set_year_coefficient(-1, 9.0f);
    // Must be an ASSERT, as the next lines index into the boxes.
    ASSERT_EQ(reports.boxes.size(), 2u);
    EXPECT_EQ(reports.boxes[0].text, u"invalid year 5, count 5");
    EXPECT_EQ(reports.boxes[1].text, u"invalid year -1, count 5");
    EXPECT_EQ(seasons_of(*history), (std::vector<int32_t> { 330, 330, 330, 330, 330 }));
}

// [SECTION] Stream form

TEST(CLUB_COEFFICIENT_HISTORY, reads_its_stream_form_and_writes_the_same_bytes)
{
    // Stream order: two bytes, the float total, the total in thousandths, a count byte, then the
    // seasons. A count below five is kept as it is, not padded.
    const BYTES bytes = BYTE_BUILDER().u8(7).u8(9).f32(1.5f).i32(1500).u8(2).i32(1000).i32(500).bytes;
    CLUB_COEFFICIENT_HISTORY history;
    ASSERT_TRUE(read_all_of(history, bytes));
    EXPECT_EQ(history.first_byte, 7);
    EXPECT_EQ(history.second_byte, 9);
    EXPECT_EQ(history.total, 1.5f);
    EXPECT_EQ(history.total_thousandths, 1500);
    EXPECT_EQ(seasons_of(history), (std::vector<int32_t> { 1000, 500 }));
    BYTES_STREAM out;
    ASSERT_TRUE(history.write(out));
    EXPECT_EQ(out.bytes, bytes);
}

TEST(CLUB_COEFFICIENT_HISTORY, a_stream_of_seven_seasons_keeps_the_last_five)
{
    BYTE_BUILDER bytes;
    bytes.u8(0).u8(0).f32(0.0f).i32(0).u8(7);
    for (int32_t season = 1; season <= 7; ++season)
        bytes.i32(season * 100);
    CLUB_COEFFICIENT_HISTORY history;
    BYTES_STREAM stream(bytes.bytes);
    ASSERT_TRUE(history.read(stream));
    EXPECT_EQ(seasons_of(history), (std::vector<int32_t> { 300, 400, 500, 600, 700 }));
    BYTES_STREAM out;
    ASSERT_TRUE(history.write(out));
    // The count follows 1 + 1 + 4 + 4 bytes, which puts it at offset 10.
    EXPECT_EQ(out.bytes[10], 5) << "written with the count it holds";
}

TEST(CLUB_COEFFICIENT_HISTORY, every_truncation_fails_and_every_failed_write_is_reported)
{
    const BYTES bytes = BYTE_BUILDER().u8(1).u8(2).f32(0.5f).i32(500).u8(2).i32(250).i32(250).bytes;
    // Covers cuts inside a field and between seasons: 15 of the 19 bytes hold the count of 2 but
    // just one season, and that must fail too.
    for (size_t length = 0; length < bytes.size(); ++length) {
        CLUB_COEFFICIENT_HISTORY history;
        BYTES_STREAM stream = stream_of_prefix(bytes, length);
        EXPECT_FALSE(history.read(stream)) << length;
    }
    // Filled from the whole form first, so that its written size equals the bytes.size() given to
    // the helper.
    CLUB_COEFFICIENT_HISTORY history;
    BYTES_STREAM stream(bytes);
    ASSERT_TRUE(history.read(stream));
    expect_every_short_room_refused(bytes.size(), [&](BYTES_STREAM& out) { return history.write(out); });
}
