/*
 * Checks a club's sponsorship deal, from its stored bytes to the making of a new one. The steps of
 * the making are tested apart: the club's inputs and a draw give a score, the score gives a value,
 * some nations adjust that value, and the value with a second draw gives the years. generate_from
 * is then checked on its finished result with fixed draws, so the figures can be worked out by
 * hand. The tests share no deal or inputs and can run in any order.
 */
#include "database/code/records/clubs/club_sponsorship_deal.h"

#include "database/code/database.h"
#include "database/code/tests/club_test_support.h"

#include <gtest/gtest.h>

namespace {

// A club of reputation 1500 in a developed nation of league standard 10,
// without a division.
SPONSOR_DEAL_INPUTS plain_club(int32_t nation_id = 1)
{
    // The fields not set here keep their defaults, and the tests fill in a division, a city or an
    // attendance where they need one. Nation 1 has no adjustment of its own, so a deal made from
    // these inputs keeps the value of the score curve.
    SPONSOR_DEAL_INPUTS inputs;
    inputs.reputation = 1500;
    inputs.league_standard = 10;
    inputs.development_state = 1;
    inputs.nation_id = nation_id;
    return inputs;
}

} // namespace

TEST(CLUB_SPONSOR_DEAL, a_new_deal_is_empty)
{
    const CLUB_SPONSOR_DEAL deal;
    EXPECT_EQ(deal.get_sponsor(), nullptr);
    EXPECT_EQ(deal.value, 0);
    EXPECT_EQ(deal.end_date, TQ_SHORT_DATE(0, 1900));
    EXPECT_EQ(deal.years, 0);
}

TEST(CLUB_SPONSOR_DEAL, reads_its_stream_form_and_writes_the_same_bytes)
{
    const BYTES bytes = BYTE_BUILDER().u32(3).i32(46250).date(200, 2008).u8(3).bytes;
    CLUB_SPONSOR_DEAL deal;
    ASSERT_TRUE(read_all_of(deal, bytes));
    EXPECT_EQ(deal.get_sponsor_reference().get_stored_index(), 3u);
    EXPECT_EQ(deal.value, 46250);
    EXPECT_EQ(deal.end_date, TQ_SHORT_DATE(200, 2008));
    EXPECT_EQ(deal.years, 3);
    BYTES_STREAM out;
    ASSERT_TRUE(deal.write(out));
    EXPECT_EQ(out.bytes, bytes);

    for (size_t length = 0; length < bytes.size(); ++length) {
        CLUB_SPONSOR_DEAL truncated;
        BYTES_STREAM part = stream_of_prefix(bytes, length);
        EXPECT_FALSE(truncated.read(part)) << length;
    }
    expect_every_short_room_refused(bytes.size(), [&](BYTES_STREAM& limited) { return deal.write(limited); });
}

TEST(CLUB_SPONSOR_DEAL, links_its_sponsor_in_the_sponsor_table)
{
    // The tables are created but stay empty, so even index 0 has no sponsor to match. Linking
    // still answers true: an index outside the table counts as no sponsor, not as an error.
    DATABASE database;
    database.create_tables();
    database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);
    CLUB_SPONSOR_DEAL deal;
    BYTES_STREAM stream(BYTE_BUILDER().u32(0).i32(1).date(0, 1900).u8(0).bytes);
    ASSERT_TRUE(deal.read(stream));
    EXPECT_TRUE(deal.link(&database));
    EXPECT_EQ(deal.get_sponsor(), nullptr) << "an index beyond the (empty) table links to none";
    // After linking, the write follows the link and not the index first read, so the 0 comes out
    // as four 0xFF bytes, the stored form of no sponsor.
    BYTES_STREAM out;
    ASSERT_TRUE(deal.write(out));
    EXPECT_EQ(BYTES(out.bytes.begin(), out.bytes.begin() + 4), (BYTES { 0xFF, 0xFF, 0xFF, 0xFF }));
}

// [SECTION] The value of a generated deal

TEST(CLUB_SPONSOR_DEAL, the_score_weighs_reputation_division_and_standing_and_moves_by_the_draw)
{
    // The score is weight x reputation x strength x 0.0025, plus a shift by the draw. The weight
    // is the division's reputation, or 5 without a division; the strength is 5 x (reputation /
    // standing), at most 20. Draw 0 adds 1000, draw 1 adds 500 and draw 2 takes off 500. For the
    // plain club 375 becomes 1375 and 875, while 375 - 500 = -125 is raised to the floor of 500.
    struct CASE {
        SPONSOR_DEAL_INPUTS inputs;
        int32_t draw;
        int32_t score;
    };
    SPONSOR_DEAL_INPUTS developing = plain_club();
    developing.development_state = 2; // standing 7
    developing.reputation = 5000;
    SPONSOR_DEAL_INPUTS poor = plain_club();
    poor.development_state = 3; // standing 5
    poor.reputation = 4;        // not above the standing: strength 5
    SPONSOR_DEAL_INPUTS in_division = plain_club();
    in_division.has_division = true;
    in_division.division_reputation = 0; // at least 1
    in_division.reputation = 9000;
    SPONSOR_DEAL_INPUTS strong = plain_club();
    strong.has_division = true;
    strong.division_reputation = 15;
    strong.reputation = 9000;
    const CASE cases[] = {
        // 5 x 1500 x 20 x 0.0025 = 375
        { plain_club(), 0, 1375 },
        { plain_club(), 1, 875 },
        { plain_club(), 2, 500 },
        { plain_club(), 3, 500 },
        // 5000 / 7 = 714, x 5 capped at 20: 5 x 5000 x 20 x 0.0025 = 1250
        { developing, 1, 1750 },
        // 5 x 4 x 5 x 0.0025 = 0.25
        { poor, 0, 1000 },
        // 1 x 9000 x 20 x 0.0025 = 450
        { in_division, 0, 1450 },
        // 15 x 9000 x 20 x 0.0025 = 6750
        { strong, 2, 6250 },
        { strong, 0, 7750 },
    };
    for (const CASE& c : cases)
        EXPECT_EQ(CLUB_SPONSOR_DEAL::calculate_score(c.inputs, c.draw), c.score)
            << c.inputs.reputation << " " << c.draw;

    SPONSOR_DEAL_INPUTS top = strong;
    top.division_reputation = 200;
    EXPECT_EQ(CLUB_SPONSOR_DEAL::calculate_score(top, 0), 12500) << "kept within 500 to 12500";
}

// The curve steps down after 500 (12500 at 500, 2550 at 501): the game's
// rule, taken as it is.
TEST(CLUB_SPONSOR_DEAL, the_value_follows_the_score_curve)
{
    // The pairs sit on both sides of each step of the curve, so a shifted boundary shows at once.
    // Up to 500 the value is 25 x the score (375 gives 9375); from 501 to 1500 it is 50 x (score -
    // 450), as in 50 x (1375 - 450) = 46250. The value also falls between 5750 and 5751.
    struct CASE {
        int32_t score;
        int32_t value;
    };
    for (const CASE& c : { CASE { 375, 9375 }, CASE { 500, 12500 }, CASE { 501, 2550 }, CASE { 600, 7500 },
             CASE { 1375, 46250 }, CASE { 1500, 52500 }, CASE { 1501, 62600 }, CASE { 3000, 212500 },
             CASE { 3001, 212750 }, CASE { 4250, 525000 }, CASE { 4251, 838000 }, CASE { 5750, 1587500 },
             CASE { 5751, 1463500 }, CASE { 7250, 2962500 }, CASE { 7251, 2964500 }, CASE { 12500, 13462500 } })
        EXPECT_EQ(CLUB_SPONSOR_DEAL::value_for_score(c.score), c.value) << c.score;
}

TEST(CLUB_SPONSOR_DEAL, some_nations_adjust_the_value)
{
    // The defaults describe a club outside a top division, so a row names only what its nation's
    // rule looks at. Value and score are given separately and need not lie on the score curve.
    struct CASE {
        const char* what;
        int32_t nation;
        int32_t value;
        int32_t score;
        int32_t expected;
        bool top = false;
        int32_t reputation = 1500;
        int32_t city = -1;
        int32_t attendance = 0;
        uint8_t status = 1;
    };
    const CASE cases[] = {
        { "no adjustment", 1, 46250, 1375, 46250 },
        { "764 unchanged", 764, 46250, 1375, 46250 },
        { "116", 116, 46250, 1375, 69375 },
        { "111 small", 111, 10000, 900, 30000 },
        { "111", 111, 25000, 950, 45000 },
        { "135 small", 135, 12500, 500, 15000 },
        { "135 middle", 135, 20000, 850, 20000 },
        { "135 large", 135, 42500, 1300, 33500 },
        { "damped", 801, 52500, 1500, 16500 },
        { "damped small", 775, 12500, 500, 12500 },
        { "757", 757, 600000, 3000, 550000 },
        { "758 semi-professional", 758, 12500, 500, 47500, false, 1500, -1, 0, 2 },
        { "758 professional", 758, 13500, 720, 22500 },
        { "772 low score", 772, 27500, 1000, 100000 },
        { "772 high score", 772, 112500, 2000, 112500 },
        { "771", 771, 100000, 1875, 105000 },
        { "763 top, strong, small", 763, 200000, 2875, 800000, true, 7000 },
        { "763 top, strong, middle", 763, 300000, 3350, 1100000, true, 7000 },
        { "763 top, strong, large", 763, 1350000, 5275, 3125000, true, 7000 },
        { "763 top, weaker, middle", 763, 300000, 3350, 575000, true, 6749 },
        { "763 top, weaker, large", 763, 1350000, 5275, 2125000, true, 6749 },
        { "763 not top", 763, 300000, 3350, 562500 },
        { "763 not top, small", 763, 100000, 1875, 200000 },
        { "763 top, city", 763, 200000, 2875, 1080000, true, 7000, 1300275 },
        { "802 small", 802, 100000, 1875, 150000 },
        { "802 top", 802, 100000, 1875, 525000, true },
        { "802 top, big club", 802, 100000, 1875, 1256250, true, 7000, -1, 8000 },
        { "802 large", 802, 2000000, 6300, 2100000 },
        { "791 city, crowd, top", 791, 100000, 1875, 560000, true, 1500, 1301073, 35000 },
        { "791 large", 791, 3000000, 7300, 4250000 },
    };
    for (const CASE& c : cases) {
        // A top-division row sets both flags, since top_division counts only together with
        // has_division. The city works as a factor: nation 763 gives 800000 for a strong top club,
        // and 1080000, 1.35 times as much, in city 1300275.
        SPONSOR_DEAL_INPUTS inputs = plain_club(c.nation);
        inputs.has_division = c.top;
        inputs.top_division = c.top;
        inputs.reputation = c.reputation;
        inputs.city_id = c.city;
        inputs.average_attendance = c.attendance;
        inputs.professional_status = c.status;
        EXPECT_EQ(CLUB_SPONSOR_DEAL::adjust_for_nation(c.value, c.score, inputs), c.expected) << c.what;
    }
}

TEST(CLUB_SPONSOR_DEAL, a_top_division_needs_a_division)
{
    // The same value and score give 525000 for a top-division club of nation 802; without a
    // division the result is the 150000 of a club outside it.
    SPONSOR_DEAL_INPUTS inputs = plain_club(802);
    inputs.top_division = true; // but no division
    EXPECT_EQ(CLUB_SPONSOR_DEAL::adjust_for_nation(100000, 1875, inputs), 150000);
}

TEST(CLUB_SPONSOR_DEAL, the_length_grows_with_the_value)
{
    // Up to 5000000 the years are 2 plus the draw (46250 with draw 3 gives 5), and above that 3
    // plus the draw. Above 15000000 the result is also at least 4, so draws 0 and 1 both give 4. A
    // deal worth 0 gets 0 years even with draw 2.
    struct CASE {
        int32_t value;
        int32_t draw;
        uint8_t years;
    };
    for (const CASE& c : { CASE { 46250, 0, 2 }, CASE { 46250, 3, 5 }, CASE { 5000000, 0, 2 },
             CASE { 5000001, 0, 3 }, CASE { 5000001, 3, 6 }, CASE { 15000001, 0, 4 }, CASE { 15000001, 1, 4 },
             CASE { 15000001, 3, 6 }, CASE { 0, 2, 0 } })
        EXPECT_EQ(CLUB_SPONSOR_DEAL::years_for_value(c.value, c.draw), c.years) << c.value << " " << c.draw;
}

TEST(CLUB_SPONSOR_DEAL, a_generated_deal_ends_its_years_after_the_base_date_and_names_no_sponsor)
{
    CLUB_SPONSOR_DEAL deal;
    // A sponsor index is set first to show that generating clears it: the reference ends linked to
    // none.
    deal.sponsor.set_stored_index(4);
    const TQ_SHORT_DATE base(200, 2005);
    // Score draw 0 gives 375 + 1000 = 1375 and so 46250, and length draw 1 gives 2 + 1 = 3 years,
    // which moves the end from 2005 to 2008 on the same day of the year.
    deal.generate_from(plain_club(), 0, 1, &base);
    EXPECT_EQ(deal.value, 46250);
    EXPECT_EQ(deal.years, 3);
    EXPECT_EQ(deal.end_date, TQ_SHORT_DATE(200, 2008));
    EXPECT_TRUE(deal.get_sponsor_reference().is_linked());
    EXPECT_EQ(deal.get_sponsor(), nullptr);

    CLUB_SPONSOR_DEAL undated;
    // Without a base date the years are still worked out, but the end date stays at the empty
    // deal's default.
    undated.generate_from(plain_club(), 0, 0, nullptr);
    EXPECT_EQ(undated.end_date, TQ_SHORT_DATE(0, 1900));
    EXPECT_EQ(undated.years, 2);

    // Written with its presence and read back unchanged.
    BYTES_STREAM out;
    ASSERT_TRUE(deal.write(out));
    CLUB_SPONSOR_DEAL back;
    BYTES_STREAM in(out.bytes);
    ASSERT_TRUE(back.read(in));
    EXPECT_EQ(back.value, 46250);
    EXPECT_EQ(back.years, 3);
    EXPECT_EQ(back.end_date, TQ_SHORT_DATE(200, 2008));
    EXPECT_EQ(back.get_sponsor_reference().get_file_index(), STORED_REFERENCE::NONE);
}

TEST(CLUB_SPONSOR_DEAL, nothing_is_generated_without_a_club)
{
    // With a null club the value and end date keep their defaults, although a base date is given.
    CLUB_SPONSOR_DEAL deal;
    const TQ_SHORT_DATE base(1, 2001);
    deal.generate(nullptr, &base);
    EXPECT_EQ(deal.value, 0);
    EXPECT_EQ(deal.end_date, TQ_SHORT_DATE(0, 1900));
}
