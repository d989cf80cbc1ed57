/*
 * Decides whether typed text can stand as a money amount. is_valid gives a copy to
 * strip_cash_text, which takes off the sign, splits the rest into prefix, digit run and suffix,
 * checks each part and leaves bare digits; is_valid then compares the signed number with the
 * bounds. Symbols and group size come from the display currency, so a text accepted in one
 * currency may be refused in another.
 */
#include "database/editor/widgets/is_cash_attachment.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/money.h"
#include "tqos/text/string.h"

#include <limits>
#include <string>
#include <string_view>

namespace {

constexpr PROPERTY_CODE MINIMUM = four_char_code("minv");
constexpr PROPERTY_CODE MAXIMUM = four_char_code("maxv");
constexpr uint8_t DEFAULT_GROUP_SIZE = 3;

bool is_digit(char16_t unit)
{
    return unit >= u'0' && unit <= u'9';
}

bool is_separator(char16_t unit)
{
    return unit == u',' || unit == u'.';
}

// The characters an amount's digits are written with.
bool is_amount_unit(char16_t unit)
{
    return is_digit(unit) || is_separator(unit);
}

bool occurs_in(const STRING& text, std::u16string_view part)
{
    // Any piece of the symbol text will do, so a half-typed suffix passes: for "Kn", both "K" and
    // nothing at all are accepted.
    return part.empty() || text.view().find(part) != std::u16string_view::npos;
}

// The display currency's digits per group.
uint8_t group_size()
{
    const CURRENCY_INFO* currency = cash_currency_record(cash_get_currency_index());
    return currency && currency->group_size > 0 ? currency->group_size : DEFAULT_GROUP_SIZE;
}

// Whether the separators of a run stand only between whole groups: the
// first group 1 to `size` digits, every later one exactly `size`. A run
// without separators may be as long as it likes.
bool has_whole_groups(std::u16string_view run, uint8_t size)
{
    // With a size of 3, "1,500" closes a group of 1 at the comma and ends on a group of 3, so it
    // passes. "1.5" ends on a group of 1 and fails, and ",500" fails at the comma on an empty
    // group.
    size_t group_length = 0;
    bool first_group = true;
    for (const char16_t unit : run) {
        if (is_digit(unit)) {
            ++group_length;
            continue;
        }
        if (group_length == 0 || group_length > size || (!first_group && group_length != size))
            return false;
        first_group = false;
        group_length = 0;
    }
    return first_group || group_length == size;
}

// The digits as a number; false when they do not fit in 64 bits.
bool fits_in_64_bits(std::u16string_view digits)
{
    int64_t value = 0;
    for (const char16_t unit : digits) {
        const int64_t digit = unit - u'0';
        // Tested before multiplying, since signed overflow is undefined. After 922337203685477580
        // a digit of 7 still fits, while 8 lowers the limit to 922337203685477579 and is refused.
        if (value > (std::numeric_limits<int64_t>::max() - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    return true;
}

int32_t bound_of(const IS_NUMBER_ATTACHMENT& attachment, PROPERTY_CODE code)
{
    TYPED_VALUE value;
    // A bound the attachment does not answer for counts as 0.
    return attachment.get_property(code, value) ? value.as_long() : 0;
}

} // namespace

IS_CASH_ATTACHMENT::~IS_CASH_ATTACHMENT() = default;

const PERSISTENT_CLASS_INFO& IS_CASH_ATTACHMENT::class_info()
{
    return CLASS_INFO_TEMPLATE<IS_CASH_ATTACHMENT>::instance(
        four_char_code("isch"), four_char_code("atch"), "IS_CASH_ATTACHMENT");
}

// On refusal the text is left as it came, but the sign may already have been changed.
bool IS_CASH_ATTACHMENT::strip_cash_text(STRING& text, SIGN& sign) const
{
    sign = SIGN::POSITIVE;
    std::u16string typed(text.view());
    if (bound_of(*this, MINIMUM) < 0) {
        // A text of nothing but minus signs has no other character to find, so its whole length is
        // the count.
        const size_t minus_signs = typed.find_first_not_of(u'-') == std::u16string::npos
            ? typed.size()
            : typed.find_first_not_of(u'-');
        if (minus_signs >= 2)
            return false;
        if (minus_signs == 1) {
            sign = SIGN::NEGATIVE;
            typed.erase(0, 1);
        }
    }
    // Empty text, or a lone "-" while the minimum is negative, is accepted without digits, so an
    // amount can be typed from its first character.
    if (typed.empty()) {
        text.clear();
        return true;
    }

    // The amount itself plays no part: only the currency's symbols.
    STRING prefix;
    STRING suffix;
    const CASH symbols;
    symbols.render(prefix, "prefixonly");
    symbols.render(suffix, "appendonly");

    const std::u16string_view whole(typed);
    size_t run_start = 0;
    while (run_start < whole.size() && !is_amount_unit(whole[run_start]))
        ++run_start;
    if (!occurs_in(prefix, whole.substr(0, run_start)))
        return false;
    size_t run_end = run_start;
    while (run_end < whole.size() && is_amount_unit(whole[run_end]))
        ++run_end;
    // Separators that end the run belong to the suffix (",-" of "1.500,-"),
    // or to nothing.
    size_t digits_end = run_end;
    while (digits_end > run_start && is_separator(whole[digits_end - 1]))
        --digits_end;
    // For "1.500,-" the run stops at the minus sign, digits_end steps back over the comma, and
    // ",-" is the part that must occur in the suffix.
    if (!occurs_in(suffix, whole.substr(digits_end)))
        return false;
    const std::u16string_view run = whole.substr(run_start, digits_end - run_start);
    if (!has_whole_groups(run, group_size()))
        return false;

    std::u16string digits;
    for (const char16_t unit : run)
        if (is_digit(unit))
            digits.push_back(unit);
    if (!fits_in_64_bits(digits))
        return false;
    text = STRING(digits.c_str(), int32_t(digits.size()));
    return true;
}

bool IS_CASH_ATTACHMENT::is_valid(const STRING& candidate) const
{
    STRING digits = candidate;
    SIGN sign = SIGN::POSITIVE;
    if (!strip_cash_text(digits, sign))
        return false;
    const int32_t minimum = bound_of(*this, MINIMUM);
    const int32_t maximum = bound_of(*this, MAXIMUM);
    if (digits.is_empty() || (minimum == 0 && maximum == 0))
        return true;
    const int64_t magnitude = digits.to_int64();
    // The negation cannot overflow: strip_cash_text has refused digits above the 64-bit maximum,
    // and the magnitude is never negative.
    const int64_t amount = sign == SIGN::NEGATIVE ? -magnitude : magnitude;
    return CASH(minimum).display_value(CASH_NO_ROUNDING) <= amount
        && amount <= CASH(maximum).display_value(CASH_NO_ROUNDING);
}
