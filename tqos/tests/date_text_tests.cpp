/*
 * Checks the text that dates and times of day give for an option word, the selected date format
 * and the active translations. The translation table and the date format are shared by the whole
 * program, so every test runs on a fixture that resets both around it. Most tests send a date
 * through render into an empty STRING and compare the characters with a literal. Later ones fill
 * date tags inside longer texts, and the last one sends the format through a private settings
 * store and reads it back.
 */
#include "tqos/text/date_text.h"

#include "tqos/system/settings.h"
#include "tqos/tests/private_desktop.h"
#include "tqos/text/argument_markup.h"
#include "tqos/text/date.h"
#include "tqos/text/string.h"
#include "tqos/text/translation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Copies the characters out, so the result stays valid after a local STRING, such as the one in
// render, is gone.
std::u16string text_of(const STRING& text)
{
    return std::u16string(text.view());
}

// The result of the date's own render is dropped here, so an unknown option would show up as an
// empty text. Tests that care about the result call the date directly.
std::u16string render(const STRING_CLIENT& date, const char* option)
{
    STRING out;
    date.render(out, option);
    return text_of(out);
}

// Adds the key and one variant for it to the shared table, where they stay until the fixture's
// reset clears them. The lengths are passed along because a string_view need not end in a zero.
void translate_as(std::u16string_view key, std::u16string_view text)
{
    COMMON_STRING_DICTIONARY<char16_t>& table = get_translation_table();
    table.add_variant(table.add_key(key.data(), int32_t(key.size())), text.data(), int32_t(text.size()), 1);
}

// English, day first, before and after each test.
class DATE_TEXT : public ::testing::Test {
protected:
    // Resetting on the way in guards against what other tests of the same program left behind;
    // resetting on the way out keeps this test's translations and format from reaching them.
    DATE_TEXT() { reset(); }
    ~DATE_TEXT() override { reset(); }
    static void reset()
    {
        get_translation_table().clear();
        select_date_format(DATE_FORMAT_DAY_FIRST);
    }

    // Sunday 5 June 2005.
    const TQ_SHORT_DATE sunday { 5, 5, 2005, 0 };
};

}

// [SECTION] Forms of one date

TEST_F(DATE_TEXT, renders_one_date_in_every_form_and_date_format)
{
    // The day counts from 1 and the month from 0, so sunday, made from 5, 5, 2005, prints as
    // 5.6.2005 with June as 6. Rows with three equal texts are forms the date format does not
    // touch, for example the reversed ones and month_date_only, which puts the month first under
    // day first too.
    const struct {
        const char* option;
        const char16_t* day_first;
        const char16_t* month_first;
        const char16_t* other_format; // date format 2
    } cases[] = {
        { nullptr, u"5.6.2005", u"6.5.2005", u"5.6.2005" },
        { "", u"5.6.2005", u"6.5.2005", u"5.6.2005" },
        { "short", u"5.6.2005", u"6.5.2005", u"5.6.2005" },
        { "short_reversed", u"2005.6.5", u"2005.6.5", u"2005.6.5" },
        { "short_reversed_leading_zero", u"2005.06.05", u"2005.06.05", u"2005.06.05" },
        { "shortest", u"5.6.05", u"6.5.05", u"5.6.05" },
        { "short_day", u"Sun, 5.6.2005", u"Sun, 6.5.2005", u"Sun, 5.6.2005" },
        { "day", u"Sunday", u"Sunday", u"Sunday" },
        { "month", u"June", u"June", u"June" },
        { "short_month_and_year", u"Jun 2005", u"Jun 2005", u"Jun 2005" },
        { "month_and_year", u"June 2005", u"June 2005", u"June 2005" },
        { "long_no_day", u"5th June 2005", u"June 5th 2005", u"5th June 2005" },
        { "long", u"Sunday 5th June 2005", u"Sunday June 5th 2005", u"Sunday 5th June 2005" },
        { "medium_no_year", u"Sunday 5th June", u"Sunday June 5th", u"Sunday 5th June" },
        { "short_no_year", u"5th Jun", u"Jun 5th", u"5th Jun" },
        { "shortest_no_year", u"5.6", u"6.5", u"5.6" },
        { "shortest_no_year_leading_zero", u"05.06", u"06.05", u"05.06" },
        { "month_date_only", u"June 5th", u"June 5th", u"June 5th" },
        { "month_year", u"June 2005", u"June 2005", u"June 2005" },
        { "short_day_month", u"Sun 5th Jun", u"Sun Jun 5th", u"Sun 5th Jun" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option ? c.option : "(null)");
        select_date_format(DATE_FORMAT_DAY_FIRST);
        EXPECT_EQ(render(sunday, c.option), c.day_first);
        select_date_format(DATE_FORMAT_MONTH_FIRST);
        EXPECT_EQ(render(sunday, c.option), c.month_first);
        // Format 2 must read like day first in every row; only month first reorders the parts.
        select_date_format(2);
        EXPECT_EQ(render(sunday, c.option), c.other_format);
    }
}

TEST_F(DATE_TEXT, leaves_the_text_alone_for_an_unknown_option_word)
{
    // Option words are compared exactly; the time forms belong to TQ_DATE.
    for (const char* option : { "Short", "short ", "long_nonsense", "time", "three_line", "time_am_pm" }) {
        SCOPED_TRACE(option);
        // The string starts filled, so a render that cleared it would be told apart from one that
        // left it alone.
        STRING out("unchanged");
        EXPECT_EQ(sunday.render(out, option), 0);
        EXPECT_EQ(text_of(out), u"unchanged");
    }
}

// The shortest form keeps the last two digits of the year with their leading zero: 2007 gives 07
// and 2000 gives 00, not 7 or 0.
TEST_F(DATE_TEXT, writes_the_year_with_two_digits_in_the_shortest_form)
{
    const struct {
        int32_t year;
        const char16_t* expected;
    } cases[] = {
        { 2000, u"1.1.00" },
        { 2007, u"1.1.07" },
        { 2010, u"1.1.10" },
        { 1999, u"1.1.99" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(render(TQ_SHORT_DATE(1, 0, c.year, 0), "shortest"), c.expected);
    }

    // Padding is for 0 to 9 only: 9 becomes 09 while 10 stays as it is. A negative number gets no
    // zero, so -5 stays -5.
    const struct {
        int32_t n;
        const char16_t* expected;
    } numbers[] = { { 0, u"00" }, { 1, u"01" }, { 9, u"09" }, { 10, u"10" }, { 99, u"99" }, { -5, u"-5" } };
    for (const auto& c : numbers) {
        // The old content must be replaced, not added to; the text compared is that of the string
        // the function returns.
        STRING out("previous");
        EXPECT_EQ(text_of(two_digit_number_text(out, c.n)), c.expected) << c.n;
    }
}

TEST_F(DATE_TEXT, follows_the_ordinals_at_month_ends)
{
    // 1st, 2nd, 3rd, 11th, 22nd and 31st: the ordinal comes from the number
    // texts, not from a suffix table of its own.
    const struct {
        // The day picks the ordinal and 11 is the trap: it takes th although it ends in 1, while
        // 31 takes st. Month 11 is December because months count from 0.
        int32_t day;
        int32_t month;
        const char16_t* expected;
    } cases[] = {
        { 1, 0, u"1st Jan" }, { 2, 1, u"2nd Feb" }, { 3, 2, u"3rd Mar" }, { 11, 3, u"11th Apr" },
        { 22, 4, u"22nd May" }, { 31, 11, u"31st Dec" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(render(TQ_SHORT_DATE(c.day, c.month, 2005, 0), "short_no_year"), c.expected);
}

// [SECTION] Names

TEST_F(DATE_TEXT, names_days_and_months_and_refuses_others)
{
    STRING out;
    // Days are numbered 1 to 7 from Sunday, but months 0 to 11 from January. The two ranges start
    // differently, so an index cannot be passed from one function to the other without care.
    EXPECT_TRUE(day_name(out, 1, NAME_FORM::FULL));
    EXPECT_EQ(text_of(out), u"Sunday");
    EXPECT_TRUE(day_name(out, 7, NAME_FORM::SHORT));
    EXPECT_EQ(text_of(out), u"Sat");
    EXPECT_TRUE(month_name(out, 0, NAME_FORM::FULL));
    EXPECT_EQ(text_of(out), u"January");
    EXPECT_TRUE(month_name(out, 4, NAME_FORM::SHORT));
    EXPECT_EQ(text_of(out), u"May");
    EXPECT_TRUE(month_name(out, 11, NAME_FORM::SHORT));
    EXPECT_EQ(text_of(out), u"Dec");

    // The four refused numbers lie just outside the ranges: 0 and 8 for days, -1 and 12 for
    // months. One string goes through all four calls, so a single one that touched it would fail
    // the last check.
    out = "kept";
    EXPECT_FALSE(day_name(out, 0, NAME_FORM::FULL));
    EXPECT_FALSE(day_name(out, 8, NAME_FORM::SHORT));
    EXPECT_FALSE(month_name(out, -1, NAME_FORM::FULL));
    EXPECT_FALSE(month_name(out, 12, NAME_FORM::SHORT));
    EXPECT_EQ(text_of(out), u"kept");
}

TEST_F(DATE_TEXT, translates_names_and_forms_into_the_active_language)
{
    // The keys are the literals with their translator comments; a language
    // may reorder the words and write the ordinal its own way.
    translate_as(u"Sunday", u"Sonntag");
    translate_as(u"June", u"Juni");
    translate_as(u"Sun<short for Sunday>", u"So");
    // The translator comment is part of the key and must match to the letter: June says "short
    // for" where May says "short name for". The comment also keeps the short May apart from the
    // full name, which is spelled the same.
    translate_as(u"Jun<short for June>", u"Jun.");
    translate_as(u"May<short name for May>", u"Mai");
    // The ordinal is a text of its own, filled in before it lands in a form. With this entry 5
    // becomes "5." in the long form and in short_day_month alike.
    translate_as(u"<%number#1 - eg 4th>th", u"<%number#1>.");
    translate_as(u"<%string#1 day of month> <%number#1-nth day of month> <%string#2 month> <%number#2 year>",
        u"<%string#1>, <%number#1-nth> <%string#2> <%number#2>");

    // The whole form is translated here: string 1 is Sonntag, number 1 as an ordinal is "5.",
    // string 2 is Juni and number 2 is 2005. The comma comes from the translated form.
    EXPECT_EQ(render(sunday, "long"), u"Sonntag, 5. Juni 2005");
    // This form has no translation, so the English order stays around the translated pieces. The
    // last dot belongs to the name "Jun.", not to the form.
    EXPECT_EQ(render(sunday, "short_day_month"), u"So 5. Jun.");
    EXPECT_EQ(render(TQ_SHORT_DATE(5, 4, 2005, 0), "short_month_and_year"), u"Mai 2005");
    // Forms without a translation stay English around translated names.
    EXPECT_EQ(render(sunday, "month_and_year"), u"Juni 2005");
}

// [SECTION] Times of day

TEST_F(DATE_TEXT, renders_the_time_forms_of_a_date_with_a_time)
{
    // The time of day is one number, hours times 100 plus minutes: 1330 is 13:30 and 615 is 6:15.
    const TQ_DATE afternoon(1330, 5, 5, 2005, 0);
    const TQ_DATE early(615, 5, 5, 2005, 0);
    // A date made from a short date has time 0, which the time form writes as 0:00.
    const TQ_DATE no_time(sunday);

    // The reversed form pads the date but not the time: 615 is written as 615 and 0 as 0. The rows
    // hold pointers to the three dates above, which must outlive the loop.
    const struct {
        const TQ_DATE* date;
        const char* option;
        const char16_t* expected;
    } cases[] = {
        { &afternoon, "time", u"13:30" },
        { &early, "time", u"6:15" },
        { &no_time, "time", u"0:00" },
        { &afternoon, "three_line", u"Sunday\n5 Jun 2005\n13:30" },
        { &early, "short_time_reverse_leading_zero", u"2005.06.05 615" },
        { &no_time, "short_time_reverse_leading_zero", u"2005.06.05 0" },
        // Every other option is the short date's.
        { &afternoon, "long", u"Sunday 5th June 2005" },
        { &afternoon, nullptr, u"5.6.2005" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option ? c.option : "(null)");
        EXPECT_EQ(render(*c.date, c.option), c.expected);
    }

    // Of the three lines only the middle one follows the date format, from "5 Jun 2005" to "Jun 5
    // 2005". The day is a plain number here, without an ordinal.
    select_date_format(DATE_FORMAT_MONTH_FIRST);
    EXPECT_EQ(render(afternoon, "three_line"), u"Sunday\nJun 5 2005\n13:30");
}

TEST_F(DATE_TEXT, marks_morning_and_afternoon)
{
    // The change comes at 1200 exactly: 1145 is still AM and 1200 is already PM.
    const struct {
        int32_t hhmm;
        const char16_t* expected;
    } cases[] = {
        { 1145, u"AM" }, { 1200, u"PM" }, { 600, u"AM" }, { 2345, u"PM" },
        { 0, u"AM" }, // no time of day
    };
    for (const auto& c : cases)
        EXPECT_EQ(render(TQ_DATE(c.hhmm, 5, 5, 2005, 0), "time_am_pm"), c.expected) << c.hhmm;

    // The bracketed comment is part of the key, though the English text shows only PM. A key of
    // plain PM would not be this entry.
    translate_as(u"PM[comment - time, afternoon]", u"nachm.");
    EXPECT_EQ(render(TQ_DATE(1300, 5, 5, 2005, 0), "time_am_pm"), u"nachm.");
}

// [SECTION] Argument markup

TEST_F(DATE_TEXT, fills_date_tags_of_translated_texts)
{
    const TQ_SHORT_DATE until(30, 5, 2007, 0);
    // The number in a tag picks the date and the word after the hyphen its form; a tag without a
    // word gets the short form. Tags in square and in angle brackets are both filled, while the
    // round brackets are ordinary text.
    STRING text("Signed on [%date#1-short_no_year], until <%date#2-long_no_day> (<%date#1>)");
    // This call must leave the tag numbered 2 for the next one, or the second date would read 2005
    // instead of 2007.
    text.substitute_client(1, &sunday, NO_LINK_KIND);
    text.substitute_client(2, &until, 0); // dates have no links to ask for
    EXPECT_EQ(text_of(text), u"Signed on 5th Jun, until 30th June 2007 (5.6.2005)");

    const TQ_DATE kick_off(1945, 5, 5, 2005, 0);
    STRING times("Kick-off <%date#1-time> <%date#1-time_am_pm>, <%date#1-day>");
    // One call fills all three tags, each with its own form of the same date: 1945 gives 19:45,
    // then PM, then the day name.
    times.substitute_client(1, &kick_off, NO_LINK_KIND);
    EXPECT_EQ(text_of(times), u"Kick-off 19:45 PM, Sunday");

    // The option override replaces every tag's word.
    STRING overridden("<%date#1-long> / <%date#1>");
    overridden.substitute_client(1, &sunday, NO_LINK_KIND, nullptr, "shortest");
    EXPECT_EQ(text_of(overridden), u"5.6.05 / 5.6.05");
}

TEST_F(DATE_TEXT, leaves_an_unknown_date_tag_empty)
{
    // A word no form knows renders nothing, and the blank after it goes.
    STRING text("on <%date#1-Long> at home");
    // The capital letter makes the word unknown. If the blank went uneaten, two would be left
    // between "on" and "at".
    text.substitute_client(1, &sunday, NO_LINK_KIND);
    EXPECT_EQ(text_of(text), u"on at home");
}

// [SECTION] The date format setting

namespace {
// A private settings store of its own, and the English day-first state
// around it.
class DATE_FORMAT_SETTING : public DATE_TEXT {
protected:
    // Declared before control, so it is built first and destroyed after it; the reset of the base
    // class runs last of all.
    PRIVATE_DESKTOP desktop;
    TEST_CONTROL control { "Date Text Test" };
};
}

TEST_F(DATE_FORMAT_SETTING, keeps_the_date_format_across_runs)
{
    // Nothing stored: day first, whatever was selected.
    select_date_format(DATE_FORMAT_MONTH_FIRST);
    read_date_format_setting();
    EXPECT_EQ(get_date_format(), DATE_FORMAT_DAY_FIRST);

    // Setting the format also stores it, while select_date_format changes only the format in use.
    // The checks below depend on that difference.
    set_date_format(DATE_FORMAT_MONTH_FIRST);
    EXPECT_EQ(get_date_format(), DATE_FORMAT_MONTH_FIRST);
    EXPECT_TRUE(std::filesystem::exists(desktop.store("Date Text Test") + "/Date Format"));

    // The next run: nothing cached, the editor reads the store as it starts.
    release_settings();
    // Day first is selected on purpose: month first can then only come from the store, not from a
    // value left in memory.
    select_date_format(DATE_FORMAT_DAY_FIRST);
    read_date_format_setting();
    EXPECT_EQ(get_date_format(), DATE_FORMAT_MONTH_FIRST);
    EXPECT_EQ(render(sunday, "short"), u"6.5.2005");

    // Any value is kept as it is, and reads like day first.
    set_date_format(7);
    release_settings();
    read_date_format_setting();
    // The stored 7 comes back as 7 and is not turned into a known format. Rendering then treats it
    // like day first, so the text is 5.6.2005.
    EXPECT_EQ(get_date_format(), 7);
    EXPECT_EQ(render(sunday, "short"), u"5.6.2005");
}
