/*
 * Checks how player form, attribute history and booking counts are read from bytes and written
 * back. The tests build their input by hand with BYTE_BUILDER, read it through a BYTES_STREAM,
 * then compare fields, the stream's cursor and the bytes of a new save. Form tests share the
 * fixture's database, which also counts the values a load had to mend, so those tests compare
 * counts before and after. Truncated input must fail at each length tried, and lists that are too
 * long keep only their newest entries. The booking tests need no database and also check what a
 * new season does to each counter.
 */
#include "database/code/records/people/player_booking_counts.h"
#include "database/code/records/people/player_form.h"

#include "database/code/database.h"
#include "database/code/files/mended_values.h"
#include "database/code/tests/byte_builder.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/tests/record_bytes.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A match form as a message stream holds it, with no team and no
// competition.
BYTE_BUILDER& match_bytes(BYTE_BUILDER& bytes, uint16_t day, uint8_t match_byte, bool with_stats)
{
    // The last byte is the mark that says whether stats follow. It must agree with the bytes
    // appended below, or a reader would take stats for the next match or the other way round.
    bytes.date(day, 2004).u32(0xFFFFFFFF).u16(0xFFFF).u8(match_byte).u8(with_stats ? 1 : 0);
    if (with_stats) {
        bytes.u16(0x1234);
        // Each byte is its index plus one, so stats_bytes[26] must read back as 27; a reader that
        // is off by one place shows at once.
        for (uint32_t i = 0; i < 27; ++i)
            bytes.u8(i + 1);
    }
    return bytes;
}

// Builds one snapshot of 57 bytes: 47 attributes counting up from `first`, nine position bytes 100
// to 108, and a flag of 0. The flag has to stay last, because other tests overwrite it through
// back() to get a snapshot with old values behind it.
BYTE_BUILDER& snapshot_bytes(BYTE_BUILDER& bytes, uint8_t first)
{
    for (uint32_t i = 0; i < 47; ++i)
        bytes.u8(first + i);
    for (uint32_t i = 0; i < 9; ++i)
        bytes.u8(100 + i);
    return bytes.u8(0);
}

// One team form of two matches (the second with stats) and a history of
// one snapshot.
BYTES form_bytes()
{
    BYTE_BUILDER bytes;
    // One team form, whose team index of 0xFFFFFFFF means none, holding two matches.
    bytes.u8(1).u32(0xFFFFFFFF).u8(2);
    match_bytes(bytes, 10, 7, /*with_stats=*/false);
    match_bytes(bytes, 17, 8, /*with_stats=*/true);
    // The first 1 marks the history as present, the second is its snapshot count.
    bytes.u8(1).u8(1);
    snapshot_bytes(bytes, 1);
    return bytes.bytes;
}

// The empty body is enough: the `database` that the tests below hand to read and write is
// inherited.
class PLAYER_FORM_TEST : public DATABASE_TABLES_TEST { };

// What a form read from `bytes` (all of them) saves, once `check` has
// looked at it as read, and that save read and saved again to the same
// bytes.
template <typename CHECK>
BYTES read_then_save_twice(const BYTES& bytes, DATABASE& database, CHECK check)
{
    BYTES_STREAM stream(bytes);
    PLAYER_FORM form;
    // EXPECT is used here rather than ASSERT because a gtest ASSERT returns without a value, which
    // a function returning BYTES cannot do.
    EXPECT_TRUE(form.read(stream, database));
    EXPECT_EQ(stream.cursor, bytes.size());
    // The check runs before anything is saved or reread, so a mended count it looks at comes from
    // the first read alone.
    check(form);
    BYTES_STREAM saved;
    EXPECT_TRUE(form.write(saved, database, false));
    BYTES_STREAM reread(saved.bytes);
    PLAYER_FORM again;
    EXPECT_TRUE(again.read(reread, database));
    BYTES_STREAM saved_again;
    EXPECT_TRUE(again.write(saved_again, database, false));
    // The second save is compared with the first and not with the input, since a save may rightly
    // differ from input that had to be mended.
    EXPECT_EQ(saved_again.bytes, saved.bytes);
    return saved.bytes;
}

} // namespace

// [SECTION] PLAYER_FORM

TEST_F(PLAYER_FORM_TEST, reads_the_hand_written_form_and_writes_it_back)
{
    const BYTES bytes = form_bytes();
    BYTES_STREAM stream(bytes);
    PLAYER_FORM form;
    ASSERT_TRUE(form.read(stream, database));
    EXPECT_EQ(stream.cursor, bytes.size());
    ASSERT_EQ(form.get_count(), 1);
    const PLAYER_TEAM_FORM* team_form = form.get(0);
    EXPECT_EQ(team_form->team, nullptr);
    ASSERT_EQ(team_form->get_count(), 2);
    EXPECT_EQ(team_form->get(0)->date.get_day_of_year(), 10);
    EXPECT_EQ(team_form->get(0)->match_byte, 7);
    EXPECT_EQ(team_form->get(0)->stats, nullptr);
    ASSERT_NE(team_form->get(1)->stats, nullptr);
    EXPECT_EQ(team_form->get(1)->stats->stats_value, 0x1234);
    // The 27 stats bytes count from 1, so the last one, at index 26, is 27.
    EXPECT_EQ(team_form->get(1)->stats->stats_bytes[26], 27);
    ASSERT_NE(form.get_attribute_history(), nullptr);
    ASSERT_EQ(form.get_attribute_history()->get_count(), 1);
    // The snapshot was built with first = 1, so attribute 46 is 1 + 46 = 47, and the last of the
    // nine position bytes is 100 + 8 = 108.
    EXPECT_EQ(form.get_attribute_history()->get(0)->attributes[46], 47);
    EXPECT_EQ(form.get_attribute_history()->get(0)->positions.bytes[8], 108);

    BYTES_STREAM out;
    ASSERT_TRUE(form.write(out, database, false));
    EXPECT_EQ(out.bytes, bytes);
}

// A match's stats or the history marked by another byte than 0 or 1 is
// read as absent, which a save writes as 0: the load says so, and what was
// saved reads and saves the same again.
TEST_F(PLAYER_FORM_TEST, a_part_marked_by_another_byte_than_0_or_1_is_read_as_absent_and_told)
{
    // One team form of one match without stats, marked by `stats_mark`,
    // then the history's mark and, for 1, one snapshot.
    const auto marked = [](uint8_t stats_mark, uint8_t history_mark) {
        BYTE_BUILDER bytes;
        bytes.u8(1).u32(0xFFFFFFFF).u8(1);
        bytes.date(10, 2004).u32(0xFFFFFFFF).u16(0xFFFF).u8(7).u8(stats_mark);
        bytes.u8(history_mark);
        // Only a mark of 1 is followed by a count and a snapshot. With a mark such as 2 the input
        // ends here, so a reader that took it for present would run out of bytes.
        if (history_mark == 1)
            snapshot_bytes(bytes.u8(1), 1);
        return bytes.bytes;
    };
    struct CASE {
        uint8_t stats_mark;
        uint8_t history_mark;
        uint32_t told;
    };
    // Each odd mark counts on its own: { 3, 4 } has one on the stats and one on the history and is
    // told twice, while the proper marks 0 and 1 are told not at all.
    const CASE cases[] = { { 2, 0, 1 }, { 255, 0, 1 }, { 0, 2, 1 }, { 0, 128, 1 }, { 3, 4, 2 }, { 0, 0, 0 },
        { 0, 1, 0 } };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "stats " << int(c.stats_mark) << ", history " << int(c.history_mark));
        const auto told = [&] { return database.get_mended_values().count_of(MENDED_VALUE::PERSON_PRESENCE_FLAG); };
        // The database lives through the whole loop and its count keeps growing, so each case is
        // measured as a difference.
        const uint32_t told_before = told();
        const BYTES saved = read_then_save_twice(marked(c.stats_mark, c.history_mark), database,
            [&](const PLAYER_FORM&) { EXPECT_EQ(told() - told_before, c.told); });
        // The expected save has stats mark 0 throughout, and keeps the history only where its mark
        // was exactly 1.
        EXPECT_EQ(saved, marked(0, c.history_mark == 1 ? 1 : 0));
        // By now the saved bytes have been read as well, so an unchanged difference shows that the
        // second read had nothing to mend.
        EXPECT_EQ(told() - told_before, c.told) << "what was saved holds nothing to tell";
    }
}

// A snapshot of the history whose flag byte is not 0 is followed by the
// old values an older writer put there: they are dropped, and a save
// writes the flag 0. The load says so, and what was saved reads and saves
// the same again without a word.
TEST_F(PLAYER_FORM_TEST, a_snapshots_old_values_are_dropped_and_told)
{
    // No team forms, a history of one snapshot with the flag and, after
    // one other than 0, the five words and four bytes.
    const auto flagged = [](uint8_t flag) {
        BYTE_BUILDER bytes;
        snapshot_bytes(bytes.u8(0).u8(1).u8(1), 3);
        // The flag is the last byte snapshot_bytes wrote, so it must be replaced before the old
        // values are appended.
        bytes.bytes.back() = flag;
        // Five words and four bytes make 5 * 2 + 4 = 14 bytes.
        if (flag != 0)
            for (uint32_t i = 0; i < 14; ++i)
                bytes.u8(0xA0 + i);
        return bytes.bytes;
    };
    struct CASE {
        uint8_t flag;
        uint32_t told;
    };
    const CASE cases[] = { { 1, 1 }, { 200, 1 }, { 0, 0 } };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "flag " << int(c.flag));
        const auto told = [&] { return database.get_mended_values().count_of(MENDED_VALUE::SNAPSHOT_OLD_VALUES); };
        const uint32_t told_before = told();
        // An ASSERT that fails in this lambda leaves only the lambda; the helper still goes on to
        // save and reread.
        const BYTES saved = read_then_save_twice(flagged(c.flag), database, [&](const PLAYER_FORM& form) {
            ASSERT_NE(form.get_attribute_history(), nullptr);
            ASSERT_EQ(form.get_attribute_history()->get_count(), 1);
            // Built with first = 3, so attribute 46 is 3 + 46 = 49; the old values behind the flag
            // have not touched it.
            EXPECT_EQ(form.get_attribute_history()->get(0)->attributes[46], 49);
            EXPECT_EQ(told() - told_before, c.told);
        });
        EXPECT_EQ(saved, flagged(0));
        EXPECT_EQ(told() - told_before, c.told) << "what was saved holds nothing to tell";
    }
}

TEST_F(PLAYER_FORM_TEST, skipping_the_history_writes_a_zero_flag)
{
    BYTES_STREAM stream(form_bytes());
    PLAYER_FORM form;
    ASSERT_TRUE(form.read(stream, database));
    BYTES_STREAM out;
    // The last argument, true, leaves the history out of the save.
    ASSERT_TRUE(form.write(out, database, true));
    BYTES expected = form_bytes();
    // Cuts off the snapshot count (1), the attributes (47), the positions (9) and the flag (1).
    // What is then the last byte is the history's mark, which the next line sets to 0.
    expected.resize(expected.size() - (1 + 47 + 9 + 1));
    expected.back() = 0;
    EXPECT_EQ(out.bytes, expected);
}

TEST_F(PLAYER_FORM_TEST, every_truncation_fails_and_every_short_write_is_reported)
{
    const BYTES bytes = form_bytes();
    // Stops one short of the full size, since the whole input is valid and is read after the loop.
    for (size_t length = 0; length < bytes.size(); ++length) {
        BYTES_STREAM stream(BYTES(bytes.begin(), bytes.begin() + std::ptrdiff_t(length)));
        PLAYER_FORM form;
        EXPECT_FALSE(form.read(stream, database)) << "first " << length << " bytes";
    }
    BYTES_STREAM stream(bytes);
    PLAYER_FORM form;
    ASSERT_TRUE(form.read(stream, database));
    expect_every_short_room_refused(bytes.size(), [&](BYTES_STREAM& out) { return form.write(out, database, false); });
}

TEST_F(PLAYER_FORM_TEST, a_team_form_keeps_the_last_twenty_matches)
{
    BYTE_BUILDER bytes;
    // A team form read by itself starts at its team index; the leading count of team forms belongs
    // to PLAYER_FORM.
    bytes.u32(0xFFFFFFFF).u8(25);
    for (uint16_t i = 0; i < 25; ++i)
        match_bytes(bytes, i, uint8_t(i), /*with_stats=*/false);
    // A stray byte behind the last match: the cursor must stop in front of it, which shows that
    // the five dropped matches were read through and nothing beyond.
    bytes.u8(0xEE);
    BYTES_STREAM stream(bytes.bytes);
    PLAYER_TEAM_FORM team_form;
    ASSERT_TRUE(team_form.read(stream, database));
    EXPECT_EQ(stream.cursor, bytes.size() - 1) << "every match is consumed";
    ASSERT_EQ(team_form.get_count(), 20);
    // Of matches 0 to 24 the first 25 - 20 = 5 are dropped, so the list runs from 5 to 24 in its
    // old order.
    EXPECT_EQ(team_form.get(0)->match_byte, 5);
    EXPECT_EQ(team_form.get(19)->match_byte, 24);

    BYTES_STREAM out;
    ASSERT_TRUE(team_form.write(out, database));
    BYTE_BUILDER expected;
    expected.u32(0xFFFFFFFF).u8(20);
    for (uint16_t i = 5; i < 25; ++i)
        match_bytes(expected, i, uint8_t(i), /*with_stats=*/false);
    EXPECT_EQ(out.bytes, expected.bytes);
}

TEST_F(PLAYER_FORM_TEST, a_form_count_beyond_a_signed_byte_is_refused)
{
    // 128 is the first value that turns negative as a signed byte (-128). The read has to fail on
    // it, not treat it as an empty list.
    BYTES_STREAM stream(BYTE_BUILDER().u8(128).bytes);
    PLAYER_FORM form;
    EXPECT_FALSE(form.read(stream, database));
    EXPECT_EQ(form.get_count(), 0);
}

// [SECTION] PLAYER_ATTRIBUTE_HISTORY

TEST(PLAYER_ATTRIBUTE_HISTORY, keeps_the_last_twelve_snapshots_read)
{
    BYTE_BUILDER bytes;
    bytes.u8(13);
    // Each snapshot's first attribute is its own number, so after 13 are read, number 0 has been
    // dropped and 1 to 12 remain.
    for (uint8_t i = 0; i < 13; ++i)
        snapshot_bytes(bytes, i);
    BYTES_STREAM stream(bytes.bytes);
    PLAYER_ATTRIBUTE_HISTORY history;
    history.append(new PLAYER_ATTRIBUTE_SNAPSHOT);
    ASSERT_TRUE(history.read(stream));
    EXPECT_EQ(stream.cursor, bytes.size());
    ASSERT_EQ(history.get_count(), 12) << "what the history held before is replaced";
    EXPECT_EQ(history.get(0)->attributes[0], 1);
    EXPECT_EQ(history.get(11)->attributes[0], 12);
}

TEST(PLAYER_ATTRIBUTE_SNAPSHOT, an_old_trailing_block_is_consumed)
{
    BYTE_BUILDER bytes;
    snapshot_bytes(bytes, 3);
    // A flag other than 0 announces the 14 old bytes appended next.
    bytes.bytes.back() = 1;
    for (uint32_t i = 0; i < 14; ++i)
        bytes.u8(0xA0 + i);
    bytes.u8(0x5A);
    BYTES_STREAM stream(bytes.bytes);
    PLAYER_ATTRIBUTE_SNAPSHOT snapshot;
    ASSERT_TRUE(snapshot.read(stream));
    EXPECT_EQ(stream.cursor, bytes.size() - 1) << "the fourteen old bytes are read and dropped";
    // The final byte, 0x5A, is not part of the snapshot, so a cut that removes only that byte
    // would still be complete. The loop therefore ends one length earlier: of 72 bytes it tries 0
    // to 70.
    for (size_t length = 0; length + 1 < bytes.size(); ++length) {
        BYTES_STREAM cut(BYTES(bytes.bytes.begin(), bytes.bytes.begin() + std::ptrdiff_t(length)));
        PLAYER_ATTRIBUTE_SNAPSHOT partial;
        EXPECT_FALSE(partial.read(cut)) << "first " << length << " bytes";
    }
}

// [SECTION] Booking counts

namespace {

// The body leaves out the type, which goes to the factory instead of being read from the stream.
struct BOOKING_CASE {
    uint8_t type;
    BYTES body;
};

} // namespace

TEST(PLAYER_BOOKING_COUNT, each_type_reads_its_hand_written_body_and_writes_it_back)
{
    // Each body ends in the same three bytes, 9, 4 and 2, for code, count and second_count.
    // Whatever a type adds comes before them, so type 0 has 3 bytes and type 3 has 8.
    const BOOKING_CASE cases[] = {
        { 0, BYTE_BUILDER().u8(9).u8(4).u8(2).bytes },
        { 1, BYTE_BUILDER().u16(0x0305).u8(9).u8(4).u8(2).bytes },
        { 2, BYTE_BUILDER().u16(0x0607).u8(9).u8(4).u8(2).bytes },
        { 3, BYTE_BUILDER().u8(1).u8(2).u8(3).u16(0x0A0B).u8(9).u8(4).u8(2).bytes },
        { 4, BYTE_BUILDER().u8(6).u8(9).u8(4).u8(2).bytes },
    };
    for (const BOOKING_CASE& entry : cases) {
        SCOPED_TRACE(int32_t(entry.type));
        // The caller owns what the factory returns, hence the unique_ptr.
        std::unique_ptr<PLAYER_BOOKING_COUNT> count(create_booking_count(entry.type));
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->get_type_code(), entry.type);
        BYTES_STREAM stream(entry.body);
        ASSERT_TRUE(count->read(stream, nullptr));
        EXPECT_EQ(stream.cursor, entry.body.size());
        EXPECT_EQ(count->code, 9);
        EXPECT_EQ(count->count, 4);
        EXPECT_EQ(count->second_count, 2);
        BYTES_STREAM out;
        ASSERT_TRUE(count->write(out));
        EXPECT_EQ(out.bytes, entry.body);
        for (size_t length = 0; length < entry.body.size(); ++length) {
            BYTES_STREAM cut(BYTES(entry.body.begin(), entry.body.begin() + std::ptrdiff_t(length)));
            std::unique_ptr<PLAYER_BOOKING_COUNT> partial(create_booking_count(entry.type));
            EXPECT_FALSE(partial->read(cut, nullptr)) << "first " << length << " bytes";
        }
    }
}

TEST(PLAYER_BOOKING_COUNT, the_factory_knows_only_types_zero_to_four)
{
    for (uint8_t type : { 5, 17, 254, 255 })
        EXPECT_EQ(create_booking_count(type), nullptr) << int32_t(type);
}

TEST(PLAYER_BOOKING_COUNT, a_new_season_resets_or_keeps_by_the_threshold)
{
    struct CASE {
        uint8_t count;
        uint8_t threshold;
        bool emptied;
    };
    // The count is kept if it is at least the threshold read as a signed byte; 255 is handled
    // apart and always empties. So 127 is the highest threshold a count can be held to, and from
    // 128 to 254 even a count of 0 is kept.
    const CASE cases[] = {
        { 7, 255, true },   // 255 always resets
        { 7, 3, false },    // reached: kept
        { 7, 7, false },
        { 2, 3, true },     // not reached
        { 0, 200, false },  // 200 is -56 as a signed byte: always reached
        { 0, 127, true },
    };
    for (const CASE& entry : cases) {
        SCOPED_TRACE(testing::Message() << int32_t(entry.count) << " against " << int32_t(entry.threshold));
        PLAYER_BOOKING_COUNT_POINTS count;
        count.count = entry.count;
        count.second_count = 5;
        count.points = 30;
        // The return value says whether the counter was emptied, not whether the call succeeded.
        EXPECT_EQ(count.new_season(entry.threshold), entry.emptied);
        EXPECT_EQ(count.count, entry.emptied ? 0 : entry.count);
        EXPECT_EQ(count.second_count, entry.emptied ? 0 : 5);
        EXPECT_EQ(count.points, 30) << "points survive the season";
    }
}

TEST(PLAYER_BOOKING_COUNT, the_ten_game_counter_always_forgets_its_games)
{
    PLAYER_BOOKING_COUNT_LAST_TEN_GAMES count;
    count.count = 7;
    count.recent_games = 9;
    // 7 reaches the threshold of 3, so the count is kept and the answer is false, yet the recent
    // games are cleared all the same.
    EXPECT_FALSE(count.new_season(3));
    EXPECT_EQ(count.recent_games, 0);
    EXPECT_EQ(count.count, 7);

    PLAYER_BOOKING_COUNT_LAST_FIVE_GAMES five;
    five.count = 1;
    five.recent_games = 4;
    EXPECT_TRUE(five.new_season(3));
    EXPECT_EQ(five.recent_games, 4) << "the five-game counter keeps its games";
}

TEST(PLAYER_BOOKING_COUNT, the_three_season_counter_shifts_its_seasons)
{
    PLAYER_BOOKING_COUNT_LAST_THREE_SEASONS count;
    count.season_counts[0] = 0;
    count.season_counts[1] = 2;
    count.season_counts[2] = 1;
    count.season_value = 40;
    count.count = 7;
    // The seasons move down one place and the newest becomes 0: 0, 2, 1 turns into 2, 1, 0. A
    // season that still holds something makes the answer false.
    EXPECT_FALSE(count.new_season(3)) << "last season is not empty";
    EXPECT_EQ(count.season_counts[0], 2);
    EXPECT_EQ(count.season_counts[1], 1);
    EXPECT_EQ(count.season_counts[2], 0);
    EXPECT_EQ(count.season_value, 0);
    EXPECT_EQ(count.count, 7) << "kept: the count reaches the threshold";

    // The threshold 255 empties the count, but the shift leaves 1, 0, 0, so the answer is still
    // false. The next call shifts that 1 out, and only then is the answer true.
    EXPECT_FALSE(count.new_season(255));
    EXPECT_EQ(count.count, 0);
    EXPECT_TRUE(count.new_season(255)) << "two seasons ago, last season and the count are all 0 now";
}
