/*
 * Turns a weekly amount into display money through CASH, either as a rounded number or as text
 * built in two passes, the cash amount first and then the translated per-week wording that
 * receives it as its first string.
 */
#include "database/code/rules/wage_texts.h"

#include "tqos/text/money.h"
#include "tqos/text/string.h"

namespace {

// The rounding mode whose step decides whether the long form is worth
// showing.
constexpr uint8_t LONG_FORM_TEST_ROUNDING = 8;
constexpr int64_t LONG_FORM_LARGEST_STEP = 400;

} // namespace

int64_t weekly_wage_display_value(int32_t weekly_amount, uint8_t rounding)
{
    return CASH(weekly_amount).display_value(rounding);
}

void format_wage_text(int32_t weekly_amount, STRING& out, uint8_t flags)
{
    const CASH cash(weekly_amount);
    // A display currency whose step is exactly 400 still gets the long form; at 401 the bit is
    // dropped here, before the format is picked below.
    if ((flags & WAGE_TEXT_LONG_CASH) && cash_rounding_step(0, LONG_FORM_TEST_ROUNDING) > LONG_FORM_LARGEST_STEP)
        flags = uint8_t((flags & ~WAGE_TEXT_LONG_CASH) | 0x01);

    const bool long_form = (flags & WAGE_TEXT_LONG_CASH) != 0;
    const bool no_rounding = (flags & WAGE_TEXT_NO_ROUNDING) != 0;
    const char* format = long_form
        ? (no_rounding ? "<%cash#1-long-roundnone>" : "<%cash#1-long-roundsmall>")
        : (no_rounding ? "<%cash#1-short-roundnone>" : "<%cash#1-short-roundsmall>");
    STRING cash_text(format);
    cash_text.substitute_client(1, &cash, NO_LINK_KIND);

    // Returning here leaves the amount without any translated wording.
    if (flags & WAGE_TEXT_CASH_ONLY) {
        out = cash_text;
        return;
    }
    // The pound sign is written as its Latin-1 byte: literals widen byte
    // for byte.
    out.assign_translated((flags & WAGE_TEXT_SHORT_SUFFIX) ? "<%string#1 - cash amount, e.g. \xA3" "12,000> p/w"
                                                           : "<%string#1 - cash amount, e.g. \xA3" "12,000> per week");
    out.substitute_string(1, cash_text);
}
