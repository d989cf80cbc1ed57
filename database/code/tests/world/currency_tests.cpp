/*
 * Checks the currency record and its link to the display currencies that cash amounts are shown
 * in. Reading a record stores its body in the database table and also copies its three rates into
 * the display-currency row chosen by its unique id. Those rows and the selected currency are
 * shared state outside the record, so the fixture saves and restores the rows, and the money check
 * restores the selection itself.
 */
#include "database/code/records/world/currency.h"

#include "database/code/tests/world_record_test_support.h"
#include "tqos/text/money.h"

#include <gtest/gtest.h>

namespace {

// Body layout: four texts, three floats, then the identity. The id decides which display currency,
// if any, the read feeds. The rates 1.5, 2.0 and 0.25 are exact in binary, so they stay equal when
// a float is widened to double.
BYTES currency_body(uint32_t id)
{
    return BYTE_BUILDER()
        .text(u"Pound Sterling")
        .text(u"Pound")
        .text(u"GBP")
        .text(u"\u00a3")
        .f32(1.5f)
        .f32(2.0f)
        .f32(0.25f)
        .identity(0, id)
        .bytes;
}

// Keeps the display-currency rows a test may feed, and puts them back.
class CURRENCY_TEST : public WORLD_RECORD_TEST {
protected:
    // The rows are copied before the test body can read a record. The three numbers saved are the
    // ones a read overwrites; the row's name is left alone by a read and needs no copy.
    void SetUp() override
    {
        WORLD_RECORD_TEST::SetUp();
        for (int32_t i = 0; i < CURRENCY_COUNT; ++i) {
            const CURRENCY_INFO* row = cash_currency_record(i);
            saved[i][0] = row->rate;
            saved[i][1] = row->approximate_rate;
            saved[i][2] = row->unit;
        }
    }
    // Runs even when an assertion ends the test body early, so changed rates do not leak into the
    // next test.
    void TearDown() override
    {
        for (int32_t i = 0; i < CURRENCY_COUNT; ++i) {
            CURRENCY_INFO* row = cash_currency_record(i);
            row->rate = saved[i][0];
            row->approximate_rate = saved[i][1];
            row->unit = saved[i][2];
        }
    }

    // One line per display currency, in the order rate, approximate rate, unit.
    double saved[CURRENCY_COUNT][3] = {};
};

TEST_F(CURRENCY_TEST, body_reads_every_field_and_writes_the_same_bytes)
{
    const BYTES body = currency_body(1);
    CURRENCY_RECORD* currency = read_record<CURRENCY_RECORD>(body, true);
    ASSERT_NE(currency, nullptr);
    EXPECT_EQ(database.get_currency_table()->get_record(0), currency);
    EXPECT_EQ(text_of(currency->get_name()), u"Pound Sterling");
    EXPECT_EQ(text_of(currency->get_short_name()), u"Pound");
    EXPECT_EQ(text_of(currency->get_three_letter_code()), u"GBP");
    EXPECT_EQ(text_of(currency->get_symbol()), u"\u00a3");
    EXPECT_FLOAT_EQ(currency->get_exchange_rate(), 1.5f);
    EXPECT_FLOAT_EQ(currency->get_second_exchange_rate(), 2.0f);
    EXPECT_FLOAT_EQ(currency->get_third_exchange_rate(), 0.25f);
    // Read as a server record and written as a client one: the layout does not depend on the file.
    EXPECT_EQ(written(*currency, false), BYTE_BUILDER().u8(0).append(body).bytes);
}

TEST_F(CURRENCY_TEST, reading_a_record_feeds_its_display_currency)
{
    // A copy, not a pointer, because the read below changes the row and a pointer would compare
    // the row with itself.
    const CURRENCY_INFO before = *cash_currency_record(0);
    // Unique id 1 names no display currency.
    ASSERT_NE(read_record<CURRENCY_RECORD>(currency_body(1), true), nullptr);
    for (int32_t i = 0; i < CURRENCY_COUNT; ++i)
        EXPECT_EQ(cash_currency_record(i)->rate, saved[i][0]) << i;

    // Unique id 86 maps to display currency 0. The exchange rates 1.5, 2.0 and 0.25 land in rate,
    // approximate rate and unit in that order, and the row keeps its own name.
    CURRENCY_RECORD* currency = read_record<CURRENCY_RECORD>(currency_body(86), true, 1);
    ASSERT_NE(currency, nullptr);
    const CURRENCY_INFO* row = cash_currency_record(0);
    EXPECT_EQ(row->rate, 1.5);
    EXPECT_EQ(row->approximate_rate, 2.0);
    EXPECT_EQ(row->unit, 0.25);
    EXPECT_EQ(text_of(row->name), text_of(before.name));

    // An edit reaches the display currency only when the record is read
    // again.
    currency->set_exchange_rate(3.0f);
    EXPECT_EQ(cash_currency_record(0)->rate, 1.5);
}

TEST_F(CURRENCY_TEST, money_is_shown_at_the_rate_the_record_gave)
{
    // Unique id 4 feeds display currency 1.
    BYTES body = currency_body(4);
    ASSERT_NE(read_record<CURRENCY_RECORD>(body, true), nullptr);
    // The selection is global. A negative index means that none was selected, and then it is
    // cleared at the end instead of set back.
    const int32_t previous = cash_get_currency_index();
    ASSERT_TRUE(cash_select_currency(1));
    // With the rate of 1.5 fed from the record, 1000 is shown as 1000 x 1.5 = 1500, with rounding
    // turned off.
    EXPECT_EQ(CASH(1000).display_value(CASH_NO_ROUNDING), 1500);
    if (previous >= 0)
        cash_select_currency(previous);
    else
        cash_deselect_currency();
}

TEST_F(CURRENCY_TEST, the_id_table_covers_every_display_currency_once)
{
    struct CASE {
        int32_t id;
        uint8_t position;
    };
    // Ids and positions follow no common order, so a few pairs are pinned. 255 is the answer for
    // ids without a display currency, including -1 and 96.
    const CASE cases[] = { { 86, 0 }, { 4, 1 }, { 2, 50 }, { 93, 52 }, { 95, 27 }, { 1, 255 }, { 3, 255 },
        { 96, 255 }, { -1, 255 } };
    for (const CASE& c : cases)
        EXPECT_EQ(currency_table_position(c.id), c.position) << c.id;
    // No position may come up twice, and the number found must equal the number of display
    // currencies; together these prove that each one has exactly one id. The range check has to
    // stop the test before the position is used as an index here.
    bool seen[CURRENCY_COUNT] = {};
    int32_t found = 0;
    for (int32_t id = 0; id < 200; ++id) {
        const uint8_t position = currency_table_position(id);
        if (position == CURRENCY_RECORD::NO_DISPLAY_POSITION)
            continue;
        ASSERT_LT(position, CURRENCY_COUNT);
        EXPECT_FALSE(seen[position]) << int(position);
        seen[position] = true;
        ++found;
    }
    EXPECT_EQ(found, CURRENCY_COUNT);
}

TEST_F(CURRENCY_TEST, renders_the_short_name_only_for_a_short_request)
{
    CURRENCY_RECORD currency;
    currency.set_name(STRING("Pound Sterling"));
    currency.set_short_name(STRING("Pound"));
    struct CASE {
        const char* option;
        const char16_t* text;
    };
    // "short" is found anywhere in the option, as "xshortx" shows, but "long" beside it brings
    // back the full name. A null option acts like an empty one.
    const CASE cases[] = { { "short", u"Pound" }, { "xshortx", u"Pound" }, { "long", u"Pound Sterling" },
        { "short long", u"Pound Sterling" }, { "", u"Pound Sterling" }, { nullptr, u"Pound Sterling" },
        { "other", u"Pound Sterling" } };
    for (const CASE& c : cases) {
        STRING text;
        EXPECT_EQ(currency.render(text, c.option), 0);
        EXPECT_EQ(text_of(text), c.text) << (c.option ? c.option : "(none)");
    }
    EXPECT_STREQ(currency.get_kind_name(), "currency");
}

TEST_F(CURRENCY_TEST, every_truncation_fails_and_every_refused_write_is_reported)
{
    expect_cut_reads_and_refused_writes_fail<CURRENCY_RECORD>(currency_body(1), true, *database.get_currency_table());
}

} // namespace
