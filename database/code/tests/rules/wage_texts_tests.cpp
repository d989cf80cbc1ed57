/*
 * Checks the text and the display value of a weekly wage against the cash code they build on. The
 * selected currency is state shared between the tests, so each one sets it before comparing
 * anything.
 */
#include "database/code/rules/wage_texts.h"

#include "database/code/tests/database_test_support.h"
#include "tqos/text/money.h"
#include "tqos/text/string.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::u16string wage_text(int32_t amount, uint8_t flags)
{
    // The filler would show up in the result if formatting appended to the string or left it
    // alone.
    STRING out("untouched");
    format_wage_text(amount, out, flags);
    return text_of(out);
}

} // namespace

TEST(WAGE_TEXTS, the_cash_text_is_followed_by_the_per_week_suffix)
{
    // The expected texts are in pounds, so no other currency may still be selected.
    cash_deselect_currency();
    struct CASE {
        const char* name;
        int32_t amount;
        uint8_t flags;
        const char16_t* expected;
    } cases[] = {
        { "short, rounded, long suffix", 12345, 0, u"\u00A312.25K per week" },
        { "short suffix", 12345, WAGE_TEXT_SHORT_SUFFIX, u"\u00A312.25K p/w" },
        { "long form", 12345, WAGE_TEXT_LONG_CASH, u"\u00A312,250 per week" },
        { "long form, no rounding", 12345, WAGE_TEXT_LONG_CASH | WAGE_TEXT_NO_ROUNDING, u"\u00A312,345 per week" },
        { "cash alone", 12345, WAGE_TEXT_CASH_ONLY, u"\u00A312.25K" },
        { "cash alone ignores the short suffix", 12345, WAGE_TEXT_CASH_ONLY | WAGE_TEXT_SHORT_SUFFIX, u"\u00A312.25K" },
    };
    for (const CASE& entry : cases) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(wage_text(entry.amount, entry.flags), entry.expected);
    }
}

TEST(WAGE_TEXTS, the_display_value_is_the_cash_display_value_of_the_weekly_amount)
{
    cash_deselect_currency();
    for (const int32_t amount : { 0, 1, 999, 12345, -500 }) {
        SCOPED_TRACE(amount);
        // The expected value comes from CASH itself, so this holds the two equal, for zero and
        // negative amounts too, without fixing any figure.
        EXPECT_EQ(weekly_wage_display_value(amount, 0), CASH(amount).display_value(0));
        EXPECT_EQ(weekly_wage_display_value(amount, 8), CASH(amount).display_value(8));
    }
}

TEST(WAGE_TEXTS, the_long_form_is_dropped_where_amounts_round_in_large_steps)
{
    cash_build_currency_table();
    int32_t large_step_currency = -1;
    int32_t small_step_currency = -1;
    // Takes the first selectable currency on each side of the limit, whatever its index; a step of
    // exactly 400 counts as small.
    for (int32_t index = 0; index < CURRENCY_COUNT; ++index) {
        if (!cash_select_currency(index))
            continue;
        const int64_t step = cash_rounding_step(0, 8);
        if (step > 400 && large_step_currency < 0)
            large_step_currency = index;
        if (step <= 400 && small_step_currency < 0)
            small_step_currency = index;
    }
    // An index still at -1 means no such currency was found, and the comparisons below would have
    // nothing to select.
    ASSERT_GE(large_step_currency, 0);
    ASSERT_GE(small_step_currency, 0);

    ASSERT_TRUE(cash_select_currency(large_step_currency));
    EXPECT_EQ(wage_text(1234567, WAGE_TEXT_LONG_CASH), wage_text(1234567, 0));
    // Only the long form is dropped: the no-rounding flag must still count, so it stands on both
    // sides.
    EXPECT_EQ(wage_text(1234567, WAGE_TEXT_LONG_CASH | WAGE_TEXT_NO_ROUNDING), wage_text(1234567, WAGE_TEXT_NO_ROUNDING));

    ASSERT_TRUE(cash_select_currency(small_step_currency));
    EXPECT_NE(wage_text(1234567, WAGE_TEXT_LONG_CASH), wage_text(1234567, 0));
    cash_deselect_currency();
}
