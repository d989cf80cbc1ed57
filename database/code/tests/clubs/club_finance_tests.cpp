/*
 * Checks club finances of the basic, full and league kinds: their stream forms across file
 * versions, and how postings move balance, budgets and ledgers. The byte builders nest: ledger
 * feeds full_form_head, which full_form extends with the version-gated parts and ends with
 * basic_form. read_framed passes such bytes to read_club_finance, which picks the kind from the
 * leading byte, and written returns what write_club_finance makes of the result. Reading follows
 * the version of the database passed in, while writing takes no version and produces the newest
 * form. The posting and budget tests build finances directly, with no club.
 */
#include "database/code/records/clubs/club_finance.h"

#include "database/code/database.h"
#include "database/code/tests/club_test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A database whose file version the readers take.
struct VERSIONED_DATABASE {
    explicit VERSIONED_DATABASE(uint16_t version) { database.set_file_version(version); }
    DATABASE database;
};

// The basic form: balance, benefactor and (from version 295) the carried
// amount and date.
BYTE_BUILDER basic_form(uint16_t version, int32_t balance, uint8_t benefactor, int32_t carried, uint32_t day,
    uint32_t year)
{
    // Below version 295 the carried amount, day and year arguments have no effect.
    BYTE_BUILDER bytes;
    bytes.i32(balance).u8(benefactor);
    if (version >= 295)
        bytes.i32(carried).date(day, year);
    return bytes;
}

// A ledger whose category n (1 to 23) holds base + n and whose tag is
// `tag`, in the stream order: 1-8, 10-13, 15-23, 14, then (278 on) the tag
// and category 9.
BYTE_BUILDER ledger(int32_t base, int32_t tag, uint16_t version)
{
    // Since the value encodes the category number, a category read into the wrong place shows up
    // as a wrong number.
    BYTE_BUILDER bytes;
    for (int32_t n = 1; n <= 8; ++n)
        bytes.i32(base + n);
    for (int32_t n = 10; n <= 13; ++n)
        bytes.i32(base + n);
    for (int32_t n = 15; n <= 23; ++n)
        bytes.i32(base + n);
    bytes.i32(base + 14);
    // An older ledger holds 22 categories and no tag, so `tag` is ignored here and the reader is
    // expected to leave -1.
    if (version >= 278)
        bytes.i32(tag).i32(base + 9);
    return bytes;
}

// The full form at a version, with recognisable values: running total of
// category n is 1000 + n; the ledgers this period, last period, last
// season, this season are based at 2000, 3000, 4000, 5000; two closed
// ledgers (6000, 7000) and one set of five totals where the version has
// them.
BYTE_BUILDER full_form_head(uint16_t version)
{
    BYTE_BUILDER bytes;
    bytes.i32(-250000).i32(750000); // season transfer budget, transfer budget
    // Twenty of the 23 running totals. Categories 22 and 10 follow the wage fields below, and
    // category 9 comes in the part that full_form adds from version 278.
    for (int32_t n : { 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 23, 14 })
        bytes.i32(1000 + n);
    bytes.u8(7).u8(2);                                  // stored flag, transfer restriction
    bytes.i32(61000).i32(52000).i32(43000).u32(0x81u);  // wage figure b, wage bill, wage figure a, reasons
    bytes.i32(1000 + 22).i32(1000 + 10);
    bytes.i32(333333).i32(90000); // expected match income, wage budget
    bytes.append(ledger(2000, 21, version).bytes)
        .append(ledger(3000, 31, version).bytes)
        .append(ledger(4000, 41, version).bytes)
        .append(ledger(5000, 51, version).bytes);
    bytes.i32(4321).f64(0.21875).u8(1).i32(75).u8(1).u8(1).u8(1); // attendance ... flag b
    bytes.date(10, 2004).date(20, 2005);
    return bytes;
}

// Appends the gated parts in stream order, which is not version order: the 281 totals sit before
// the 279 date. A file of version 279 or 280 therefore goes straight from the closed ledgers to
// the date. The bytes 2 and 1 are the counts of closed ledgers and of sets of five totals, and the
// basic form comes last.
BYTE_BUILDER full_form(uint16_t version)
{
    BYTE_BUILDER bytes = full_form_head(version);
    if (version >= 278) {
        bytes.i32(1000 + 9).u8(2);
        bytes.append(ledger(6000, 61, version).bytes).append(ledger(7000, 71, version).bytes);
    }
    if (version >= 281)
        bytes.u8(1).i32(11).i32(-12).i32(13).i32(-14).i32(15);
    if (version >= 279)
        bytes.date(30, 2006);
    return bytes.append(basic_form(version, -98765, 1, 444, 40, 2007).bytes);
}

// Takes ownership of the finance that the reader hands out through its pointer argument. Full and
// league finances are later deleted through this base pointer, which needs a virtual destructor in
// CLUB_FINANCE_BASE. The database is gone once this returns, so the finance must not need it
// afterwards. A null result alone does not mean failure, as some kinds read successfully into no
// finance; `ok` tells the two apart.
std::unique_ptr<CLUB_FINANCE_BASE> read_framed(const BYTES& bytes, uint16_t version, bool* ok = nullptr)
{
    VERSIONED_DATABASE context(version);
    BYTES_STREAM stream(bytes);
    CLUB_FINANCE_BASE* finance = nullptr;
    const bool read = read_club_finance(stream, &context.database, nullptr, finance);
    if (ok)
        *ok = read;
    return std::unique_ptr<CLUB_FINANCE_BASE>(finance);
}

// Accepts null, for which the writer emits the kind for no finance. A failed write marks the test
// as failed but still returns the bytes gathered so far.
BYTES written(const CLUB_FINANCE_BASE* finance)
{
    BYTES_STREAM stream;
    EXPECT_TRUE(write_club_finance(stream, finance));
    return stream.bytes;
}

} // namespace

// [SECTION] Ledgers

TEST(FINANCE_RECORD, is_reset_to_zero_with_tag_minus_one_and_gives_its_profit)
{
    FINANCE_RECORD record;
    EXPECT_EQ(record.tag, -1);
    record.categories[FINANCE_RECORD::EXPENSE_1] = 300;
    record.categories[FINANCE_RECORD::TRANSFER_FEES_PAID] = 200;
    record.categories[FINANCE_RECORD::INCOME_1] = 1000;
    record.categories[FINANCE_RECORD::INCOME_11] = 50;
    record.tag = 9;
    // Income 1000 + 50 less expenses 300 + 200 gives 550.
    EXPECT_EQ(record.get_profit(), 550) << "categories 13-23 less 1-12";
    FINANCE_RECORD copy;
    // Assigned to an existing record rather than constructed from one, so it is the assignment
    // operator that must carry the tag along with the categories.
    copy = record;
    EXPECT_EQ(copy.tag, 9);
    EXPECT_EQ(copy.categories[FINANCE_RECORD::INCOME_11], 50);
    record.reset();
    EXPECT_EQ(record.get_profit(), 0);
    EXPECT_EQ(record.tag, -1);
}

// [SECTION] The basic finance and its framing

TEST(CLUB_FINANCE_BASE, reads_the_basic_form_behind_kind_0_and_writes_it_back)
{
    const BYTE_BUILDER bytes = BYTE_BUILDER().u8(0).append(basic_form(299, 1234567, 1, -5, 40, 2005).bytes);
    bool ok = false;
    const auto finance = read_framed(bytes.bytes, 299, &ok);
    ASSERT_TRUE(ok);
    ASSERT_NE(finance, nullptr);
    EXPECT_EQ(finance->get_kind(), CLUB_FINANCE_KIND_BASIC);
    EXPECT_FALSE(finance->is_full_finance());
    EXPECT_EQ(finance->balance, 1234567);
    EXPECT_EQ(finance->has_benefactor, 1);
    EXPECT_EQ(finance->carried_amount, -5);
    EXPECT_EQ(finance->carried_date, TQ_SHORT_DATE(40, 2005));
    EXPECT_EQ(written(finance.get()), bytes.bytes);
}

TEST(CLUB_FINANCE_BASE, an_older_file_has_no_carried_amount_and_the_writer_adds_it)
{
    // 294 is the last version without the carried fields, so this pins the gate from below.
    const BYTE_BUILDER old = BYTE_BUILDER().u8(0).append(basic_form(294, -70, 0, 0, 0, 0).bytes);
    bool ok = false;
    const auto finance = read_framed(old.bytes, 294, &ok);
    ASSERT_TRUE(ok);
    ASSERT_NE(finance, nullptr);
    EXPECT_EQ(finance->balance, -70);
    EXPECT_EQ(finance->carried_amount, 0);
    // The carried date that was never read is written as day 0 of 1900, and the form grows to the
    // one used from version 295.
    EXPECT_EQ(written(finance.get()), BYTE_BUILDER().u8(0).append(basic_form(299, -70, 0, 0, 0, 1900).bytes).bytes);
}

TEST(CLUB_FINANCE_BASE, kind_2_and_unknown_kinds_leave_the_club_without_finance_and_read_nothing_more)
{
    for (uint8_t kind : { 2, 4, 255 }) {
        // The four bytes after the kind are bait: the position must stay at 1.
        BYTES_STREAM stream(BYTE_BUILDER().u8(kind).i32(1).bytes);
        CLUB_FINANCE_BASE stale;
        // Points at a stack object beforehand, so the reader has to overwrite the pointer with
        // null and must not delete what it pointed to.
        CLUB_FINANCE_BASE* finance = &stale;
        EXPECT_TRUE(read_club_finance(stream, nullptr, nullptr, finance)) << int(kind);
        EXPECT_EQ(finance, nullptr) << int(kind);
        EXPECT_EQ(stream.position(), 1) << int(kind);
    }
    // Kind 2 is what the writer gives for a null finance, so a club without one survives a save
    // and a load.
    EXPECT_EQ(written(nullptr), BYTES { 2 });
}

TEST(CLUB_FINANCE_BASE, the_club_read_with_it_becomes_its_owner_unless_it_has_one)
{
    VERSIONED_DATABASE context(299);
    // No kind byte here, because read_from_database is called directly and takes the body alone.
    const BYTES bytes = basic_form(299, 1, 0, 0, 0, 1900).bytes;
    // Only compared, never reached through.
    alignas(8) static char first_club[8];
    alignas(8) static char second_club[8];
    CLUB* first = reinterpret_cast<CLUB*>(first_club);
    CLUB* second = reinterpret_cast<CLUB*>(second_club);
    CLUB_FINANCE_BASE finance;
    BYTES_STREAM stream(bytes);
    ASSERT_TRUE(finance.read_from_database(stream, &context.database, first));
    EXPECT_EQ(finance.get_club(), first);
    // A fresh stream, as the first one has been read to its end. The second club must not replace
    // the first, even though the read itself succeeds.
    BYTES_STREAM again(bytes);
    ASSERT_TRUE(finance.read_from_database(again, &context.database, second));
    EXPECT_EQ(finance.get_club(), first);
}

// The kinds survive a save and a load: a league finance used to be written
// as a basic one and came back with the basic wage figures.
TEST(CLUB_FINANCE_BASE, every_kind_is_written_with_its_own_kind_and_reads_back_as_itself)
{
    MLS_FINANCE_BASE league;
    league.balance = 5000000;
    league.has_benefactor = 1;
    // The arguments are the club, none here, and the opening balance.
    CLUB_FINANCE full(nullptr, 2500000);
    full.transfer_budget = 12345;
    CLUB_FINANCE_BASE basic;
    basic.balance = -3;

    struct CASE {
        const CLUB_FINANCE_BASE* finance;
        uint8_t kind_byte;
        int32_t wage_figure;
    };
    // Basic and league finances share one body layout, so the kind byte is what separates them.
    // Wage figure a shows which class came back: 25000 for basic, 4000 for league, and 0 for the
    // full finance, where it is a stored field that nobody has set.
    for (const CASE& c : { CASE { &basic, 0, 25000 }, CASE { &full, 1, 0 }, CASE { &league, 3, 4000 } }) {
        const BYTES bytes = written(c.finance);
        // Guards the bytes[0] on the next line.
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes[0], c.kind_byte);
        bool ok = false;
        const auto back = read_framed(bytes, 299, &ok);
        ASSERT_TRUE(ok);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->get_kind(), c.finance->get_kind());
        EXPECT_EQ(back->is_full_finance(), c.finance->is_full_finance());
        EXPECT_EQ(back->get_balance(), c.finance->get_balance());
        EXPECT_EQ(back->has_benefactor, c.finance->has_benefactor);
        EXPECT_EQ(back->get_wage_figure_a(), c.wage_figure);
        EXPECT_EQ(written(back.get()), bytes) << "a second save writes the same bytes";
    }
}

// The league answers 4000 to all three questions, so a mix-up between the getters would show only
// in the basic figures, which all differ.
TEST(MLS_FINANCE_BASE, answers_the_league_wage_figures)
{
    MLS_FINANCE_BASE league;
    CLUB_FINANCE_BASE basic;
    EXPECT_EQ(league.get_wage_figure_a(), 4000);
    EXPECT_EQ(league.get_wage_bill(), 4000);
    EXPECT_EQ(league.get_wage_figure_b(), 4000);
    EXPECT_EQ(basic.get_wage_figure_a(), 25000);
    EXPECT_EQ(basic.get_wage_bill(), 1000);
    EXPECT_EQ(basic.get_wage_figure_b(), 67500);
}

// [SECTION] The full finance

TEST(CLUB_FINANCE, reads_the_full_form_field_by_field_and_writes_the_same_bytes)
{
    const BYTE_BUILDER bytes = BYTE_BUILDER().u8(1).append(full_form(299).bytes);
    bool ok = false;
    const auto read = read_framed(bytes.bytes, 299, &ok);
    ASSERT_TRUE(ok);
    ASSERT_NE(read, nullptr);
    // Has to stop the test on a mismatch: the static_cast below is undefined if the object is not
    // a CLUB_FINANCE.
    ASSERT_EQ(read->get_kind(), CLUB_FINANCE_KIND_FULL);
    const CLUB_FINANCE& finance = static_cast<const CLUB_FINANCE&>(*read);
    EXPECT_EQ(finance.season_transfer_budget, -250000);
    EXPECT_EQ(finance.transfer_budget, 750000);
    // Categories count from 1 and the array from 0. The loop also covers categories 9, 10 and 22,
    // which arrive apart from the others.
    for (int32_t n = 1; n <= 23; ++n)
        EXPECT_EQ(finance.running_totals[n - 1], 1000 + n) << "running total of category " << n;
    EXPECT_EQ(finance.stored_flag, 7);
    EXPECT_EQ(finance.transfer_restriction, 2);
    EXPECT_EQ(finance.wage_figure_b, 61000);
    EXPECT_EQ(finance.wage_bill, 52000);
    EXPECT_EQ(finance.wage_figure_a, 43000);
    EXPECT_EQ(finance.budget_reasons, 0x81u);
    EXPECT_EQ(finance.expected_match_income, 333333);
    EXPECT_EQ(finance.wage_budget, 90000);
    // Listed in stream order, so ledger l has base 2000 + 1000 * l and tag 21 + 10 * l; for l = 2,
    // last season, that is 4000 and 41.
    const FINANCE_RECORD* ledgers[] = { &finance.this_period, &finance.last_period, &finance.last_season,
        &finance.this_season };
    for (int32_t l = 0; l < 4; ++l) {
        for (int32_t n = 1; n <= 23; ++n)
            EXPECT_EQ(ledgers[l]->categories[n - 1], 2000 + 1000 * l + n) << "ledger " << l << " category " << n;
        EXPECT_EQ(ledgers[l]->tag, 21 + 10 * l);
    }
    EXPECT_EQ(finance.committed_attendance, 4321);
    // 0.21875 is 7/32, exact in binary, so plain equality is enough.
    EXPECT_EQ(finance.committed_attendance_ratio, 0.21875);
    EXPECT_EQ(finance.flag_a, 1);
    EXPECT_EQ(finance.sale_reinvest_percent, 75);
    EXPECT_EQ(finance.keep_given_balance, 1);
    EXPECT_EQ(finance.flag_d, 1);
    EXPECT_EQ(finance.flag_b, 1);
    EXPECT_EQ(finance.date_a, TQ_SHORT_DATE(10, 2004));
    EXPECT_EQ(finance.date_b, TQ_SHORT_DATE(20, 2005));
    ASSERT_EQ(finance.record_history.get_count(), 2);
    EXPECT_EQ(finance.record_history.get(0)->tag, 61);
    // The second closed ledger has base 7000, and EXPENSE_9 is the index of category 9, hence
    // 7009.
    EXPECT_EQ(finance.record_history.get(1)->categories[FINANCE_RECORD::EXPENSE_9], 7009);
    ASSERT_EQ(finance.totals_history.get_count(), 1);
    // The fourth of the five amounts; the alternating signs in the stream check that they are read
    // as signed.
    EXPECT_EQ(finance.totals_history.get(0)->amounts[3], -14);
    EXPECT_EQ(finance.budget_grant_date, TQ_SHORT_DATE(30, 2006));
    EXPECT_EQ(finance.balance, -98765);
    EXPECT_EQ(finance.has_benefactor, 1);
    EXPECT_EQ(finance.carried_amount, 444);
    EXPECT_EQ(finance.carried_date, TQ_SHORT_DATE(40, 2007));
    EXPECT_EQ(written(read.get()), bytes.bytes);
}

TEST(CLUB_FINANCE, older_files_leave_the_newer_parts_at_their_new_values_and_the_writer_adds_them)
{
    struct CASE {
        uint16_t version;
        int8_t records;
        int8_t totals;
        TQ_SHORT_DATE grant_date;
    };
    // The versions sit around the gates: 277 has none of the added parts, 278 adds tags, category
    // 9 and closed ledgers, 280 has the grant date but no totals, and 281 has both. The carried
    // amount is still missing at 281 and appears in the 299 row.
    const CASE cases[] = {
        { 277, 0, 0, TQ_SHORT_DATE() },
        { 278, 2, 0, TQ_SHORT_DATE() },
        { 280, 2, 0, TQ_SHORT_DATE(30, 2006) },
        { 281, 2, 1, TQ_SHORT_DATE(30, 2006) },
        { 299, 2, 1, TQ_SHORT_DATE(30, 2006) },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.version);
        bool ok = false;
        const auto read = read_framed(BYTE_BUILDER().u8(1).append(full_form(c.version).bytes).bytes, c.version, &ok);
        ASSERT_TRUE(ok);
        ASSERT_NE(read, nullptr);
        const CLUB_FINANCE& finance = static_cast<const CLUB_FINANCE&>(*read);
        EXPECT_EQ(finance.record_history.get_count(), c.records);
        EXPECT_EQ(finance.totals_history.get_count(), c.totals);
        EXPECT_EQ(finance.budget_grant_date, c.grant_date);
        const bool has_ninth = c.version >= 278;
        EXPECT_EQ(finance.running_totals[FINANCE_RECORD::EXPENSE_9], has_ninth ? 1009 : 0);
        EXPECT_EQ(finance.this_season.categories[FINANCE_RECORD::EXPENSE_9], has_ninth ? 5009 : 0);
        // Without a tag in the file the ledger keeps the -1 of a reset record, not 0.
        EXPECT_EQ(finance.this_season.tag, has_ninth ? 51 : -1);
        EXPECT_EQ(finance.balance, -98765) << "the basic form follows the gated parts";
        EXPECT_EQ(finance.carried_amount, c.version >= 295 ? 444 : 0);

        // Written back: the newest form, with what the old file lacked at
        // its new values.
        BYTES_STREAM again(written(read.get()));
        CLUB_FINANCE_BASE* reread = nullptr;
        // With a null database the reader takes the newest form, which is what the writer has just
        // produced.
        ASSERT_TRUE(read_club_finance(again, nullptr, nullptr, reread));
        const std::unique_ptr<CLUB_FINANCE_BASE> owned(reread);
        // Proves that reader and writer agree on the length; a gate applied on one side alone
        // would leave bytes over or run short.
        EXPECT_TRUE(again.at_end());
        const CLUB_FINANCE& newest = static_cast<const CLUB_FINANCE&>(*reread);
        EXPECT_EQ(newest.record_history.get_count(), c.records);
        EXPECT_EQ(newest.this_season.tag, has_ninth ? 51 : -1);
        EXPECT_EQ(newest.budget_grant_date, c.grant_date);
    }
}

TEST(CLUB_FINANCE, a_history_longer_than_the_ring_keeps_the_newest_60_and_a_negative_count_reads_none)
{
    // Starts from the head alone, because the parts after it need counts that full_form does not
    // offer.
    BYTE_BUILDER bytes = full_form_head(299);
    // The running total of category 9, then the count of closed ledgers.
    bytes.i32(9).u8(62);
    for (int32_t i = 0; i < 62; ++i)
        bytes.append(ledger(i * 100, i, 299).bytes);
    // As a signed byte 0xFF is -1. It must read no sets, so that the date follows directly.
    bytes.u8(0xFF); // a negative totals count
    bytes.date(1, 2001).append(basic_form(299, 77, 0, 0, 0, 1900).bytes);

    VERSIONED_DATABASE context(299);
    CLUB_FINANCE finance;
    BYTES_STREAM stream(bytes.bytes);
    ASSERT_TRUE(finance.read_from_database(stream, &context.database, nullptr));
    // All 62 ledgers must be taken off the stream although 60 are kept, or the fields after them
    // would be read from the wrong place.
    EXPECT_TRUE(stream.at_end());
    ASSERT_EQ(finance.record_history.get_count(), 60);
    // Tags run from 0 to 61. Dropping 0 and 1 leaves tag 2 at index 0 and tag 61 at index 59.
    EXPECT_EQ(finance.record_history.get(0)->tag, 2) << "the two oldest went";
    EXPECT_EQ(finance.record_history.get(59)->tag, 61);
    EXPECT_EQ(finance.totals_history.get_count(), 0);
    EXPECT_EQ(finance.balance, 77);
}

TEST(CLUB_FINANCE, every_truncation_fails_and_leaks_nothing)
{
    // One form for each kind that has a body, all in the newest layout, since the reader below
    // gets no database.
    for (const BYTES& bytes : { BYTE_BUILDER().u8(1).append(full_form(299).bytes).bytes,
             BYTE_BUILDER().u8(0).append(basic_form(299, 1, 1, 1, 1, 2000).bytes).bytes,
             BYTE_BUILDER().u8(3).append(basic_form(299, 1, 1, 1, 1, 2000).bytes).bytes }) {
        SCOPED_TRACE(testing::Message() << "kind " << int(bytes[0]));
        expect_every_prefix_refused(bytes, [](BYTES_STREAM& stream) {
            CLUB_FINANCE_BASE* finance = nullptr;
            const bool read = read_club_finance(stream, nullptr, nullptr, finance);
            // A finance that was begun and then failed must not be handed out; the pointer starts
            // as null and has to end as null.
            EXPECT_EQ(finance, nullptr);
            return read;
        });
    }
}

TEST(CLUB_FINANCE, every_failed_write_is_reported)
{
    bool ok = false;
    const auto finance = read_framed(BYTE_BUILDER().u8(1).append(full_form(299).bytes).bytes, 299, &ok);
    ASSERT_TRUE(ok);
    // Measured from a complete write, so that the helper knows how much room is enough.
    const size_t size = written(finance.get()).size();
    expect_every_short_room_refused(size, [&](BYTES_STREAM& stream) { return write_club_finance(stream, finance.get()); });
}

// [SECTION] Postings and budgets

TEST(CLUB_FINANCE, a_posting_books_the_absolute_amount_where_a_basic_finance_moves_the_balance_as_given)
{
    CLUB_FINANCE full(nullptr, 1000);
    // The full finance drops the sign and returns the amount booked: 1000 - 500 leaves 500. The
    // same amount goes into the running totals, this period and this season, while last season
    // stays untouched.
    EXPECT_EQ(full.post_expense_1(-500), 500);
    EXPECT_EQ(full.balance, 500);
    EXPECT_EQ(full.running_totals[FINANCE_RECORD::EXPENSE_1], 500);
    EXPECT_EQ(full.this_period.categories[FINANCE_RECORD::EXPENSE_1], 500);
    EXPECT_EQ(full.this_season.categories[FINANCE_RECORD::EXPENSE_1], 500);
    EXPECT_EQ(full.last_season.categories[FINANCE_RECORD::EXPENSE_1], 0);
    EXPECT_EQ(full.post_income_2(-300), 300);
    EXPECT_EQ(full.balance, 800);
    EXPECT_EQ(full.running_totals[FINANCE_RECORD::INCOME_2], 300);
    // `second` chooses the category: true books to 9, false to 8.
    full.post_expense_8_or_9(10, /*second=*/true);
    full.post_expense_8_or_9(20, /*second=*/false);
    EXPECT_EQ(full.this_period.categories[FINANCE_RECORD::EXPENSE_9], 10);
    EXPECT_EQ(full.this_period.categories[FINANCE_RECORD::EXPENSE_8], 20);
    EXPECT_EQ(full.this_period.get_profit(), 300 - 500 - 30);

    CLUB_FINANCE_BASE basic;
    basic.balance = 1000;
    // A basic finance keeps the sign, so an expense of -500 raises the balance: 1000 - (-500) =
    // 1500. The income of -300 then lowers it to 1200.
    EXPECT_EQ(basic.post_expense_1(-500), -500);
    EXPECT_EQ(basic.balance, 1500);
    EXPECT_EQ(basic.post_income_2(-300), -300);
    EXPECT_EQ(basic.balance, 1200);
}

TEST(CLUB_FINANCE, a_fee_received_adds_the_reinvested_share_to_a_budget_floored_at_zero)
{
    struct CASE {
        int32_t percent;
        int32_t budget;
        int32_t expected;
    };
    // The old budget is raised to 0 before the share is added: -200000 with 75 percent of 1000000
    // gives 750000, not 550000. A percentage above 100 counts as 100, so 150 adds 1000000. With -3
    // percent and a budget of -40 the result is 0.
    for (const CASE& c : { CASE { 75, -200000, 750000 }, CASE { 100, 5, 1000005 }, CASE { 150, 0, 1000000 },
             CASE { 0, 40, 40 }, CASE { -3, -40, 0 }, CASE { 33, 0, 330000 } }) {
        CLUB_FINANCE finance(nullptr, 0);
        finance.sale_reinvest_percent = c.percent;
        finance.transfer_budget = c.budget;
        // Returns the new transfer budget, unlike the other postings here, which return the amount
        // booked. The balance receives the whole fee whatever the percentage.
        EXPECT_EQ(finance.post_transfer_fee_received(1000000, true), c.expected) << c.percent;
        EXPECT_EQ(finance.transfer_budget, c.expected) << c.percent;
        EXPECT_EQ(finance.balance, 1000000);
        EXPECT_EQ(finance.running_totals[FINANCE_RECORD::TRANSFER_FEES_RECEIVED], 1000000);
    }
}

TEST(CLUB_FINANCE, a_fee_paid_can_come_out_of_the_transfer_budget)
{
    CLUB_FINANCE finance(nullptr, 0);
    finance.transfer_budget = 100;
    // With false the fee is booked but the budget is left alone; with true it is also taken from
    // the budget, 100 - 300 = -200.
    EXPECT_EQ(finance.post_transfer_fee_paid(-300, false), 300);
    EXPECT_EQ(finance.transfer_budget, 100);
    EXPECT_EQ(finance.post_transfer_fee_paid(300, true), 300);
    EXPECT_EQ(finance.transfer_budget, -200);
    // The floor applies to the answer, not to the stored field, which stays at -200.
    EXPECT_EQ(finance.get_transfer_budget(), 0) << "a negative budget answers 0";
    EXPECT_EQ(finance.get_transfer_fees_paid_total(), 600);
    EXPECT_EQ(finance.balance, -600);
}

TEST(CLUB_FINANCE_BASE, answers_its_budgets_from_the_balance)
{
    CLUB_FINANCE_BASE basic;
    basic.balance = -1;
    // The transfer budget is floored at 0, while the available funds and the season budget pass
    // the negative balance through.
    EXPECT_EQ(basic.get_transfer_budget(), 0);
    EXPECT_EQ(basic.get_available_transfer_funds(), -1);
    EXPECT_EQ(basic.get_season_transfer_budget(), -1);
    // A basic finance has no separate budgets, so the addition lands in the balance: -1 + 11 = 10.
    basic.add_to_transfer_budgets(11);
    EXPECT_EQ(basic.balance, 10);
    EXPECT_EQ(basic.get_transfer_budget(), 10);
    EXPECT_TRUE(basic.can_spend_on_transfers());
    basic.set_has_benefactor();
    EXPECT_TRUE(basic.has_benefactor_flag());

    CLUB_FINANCE full(nullptr, 0);
    // Here both stored budgets rise, the current one and the season's.
    full.add_to_transfer_budgets(50);
    EXPECT_EQ(full.transfer_budget, 50);
    EXPECT_EQ(full.season_transfer_budget, 50);
    // The restriction bars spending even though 50 is left in the budget.
    full.transfer_restriction = 1;
    EXPECT_FALSE(full.can_spend_on_transfers());
    EXPECT_EQ(full.get_sale_reinvest_percent(), 100) << "a new full finance reinvests everything";
}

// A full finance with no finance level of its own answers 0; a basic one
// without a club goes by its balance.
TEST(CLUB_FINANCE_BASE, without_a_club_the_level_follows_the_balance)
{
    struct CASE {
        int32_t balance;
        int8_t level;
    };
    // Pairs on either side of each threshold. The upper ones must be exceeded: 17500000 is still
    // level 1 and 17500001 is level 2. The lower ones count when reached: -2500000 is already -1
    // and -7500000 is -2.
    for (const CASE& c : { CASE { 17500001, 2 }, CASE { 17500000, 1 }, CASE { 10500001, 1 }, CASE { 10500000, 0 },
             CASE { -2499999, 0 }, CASE { -2500000, -1 }, CASE { -7499999, -1 }, CASE { -7500000, -2 } }) {
        CLUB_FINANCE_BASE basic;
        basic.balance = c.balance;
        EXPECT_EQ(basic.get_finance_level(), c.level) << c.balance;
    }
    // The same balance in a basic finance would give level 2.
    EXPECT_EQ(CLUB_FINANCE(nullptr, 50000000).get_finance_level(), 0);
}
