/*
 * Judges text in two stages: a scan for the permitted shape, then a comparison of the parsed value
 * with the bounds. The sign of min_value steers the scan as well, deciding whether leading zeros
 * or a minus are accepted. Parsing comes last, so the conversions see only text that passed the
 * scan.
 */
#include "ui/attachments/is_number_attachment.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "tqos/text/string.h"

#include <cstdint>

static constexpr PROPERTY_CODE ALLOW_FRACTION = four_char_code("allf");
static constexpr PROPERTY_CODE MIN_VALUE = four_char_code("minv");
static constexpr PROPERTY_CODE MAX_VALUE = four_char_code("maxv");

IS_NUMBER_ATTACHMENT::~IS_NUMBER_ATTACHMENT() = default;

const PERSISTENT_CLASS_INFO& IS_NUMBER_ATTACHMENT::class_info()
{
    return CLASS_INFO_TEMPLATE<IS_NUMBER_ATTACHMENT>::instance(four_char_code("isno"), four_char_code("atch"),
        "IS_NUMBER_ATTACHMENT");
}

// "allow_fraction" is ours: skins had no word for it.
void IS_NUMBER_ATTACHMENT::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "allow_fraction", ALLOW_FRACTION },
        { "min_value", MIN_VALUE },
        { "max_value", MAX_VALUE },
    };
    register_property_words(words);
}

static bool is_digit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool IS_NUMBER_ATTACHMENT::is_valid(const STRING& text) const
{
    const int32_t length = text.get_length();
    if (length == 0)
        return true;
    int32_t zeros = 0;
    while (zeros < length && text.char_at(zeros) == u'0')
        ++zeros;
    // A single "0" is refused here too, as it lies below such a minimum anyway.
    if (zeros > 0 && min_value > 0)
        return false;

    int32_t at = 0;
    if (min_value < 0) {
        // One sign only: "--5" is not a number.
        if (text.char_at(0) == u'-')
            at = 1;
    } else {
        // No sign is stepped over here, so "-5" stops the digit loop at its first character and
        // fails the length test below.
        at = zeros;
    }
    while (at < length && is_digit(text.char_at(at)))
        ++at;
    // Digits are optional on both sides of the point, so "5." and ".5" both get through the scan.
    if (allow_fraction) {
        while (at < length && text.char_at(at) == u'.')
            ++at;
        while (at < length && is_digit(text.char_at(at)))
            ++at;
    }
    // Anything left over is a character the scan could not place, such as the "a" in "12a".
    if (at < length)
        return false;
    // Without bounds the answer rests on the scan alone, so a run of digits of any length is
    // valid.
    if (min_value == 0 && max_value == 0)
        return true;
    if (allow_fraction) {
        // Compared as doubles so the fraction counts: 10.5 is refused for a maximum of 10, where a
        // whole-number reading would drop the .5.
        const double value = text.to_double();
        return double(min_value) <= value && value <= double(max_value);
    }
    // Read wide first: a whole number past 32 bits would wrap into the range.
    const int64_t wide = text.to_int64();
    // For example, 4294967301 is 2^32 + 5 and could pass for 5 once cut to 32 bits.
    if (wide < int64_t(INT32_MIN) || wide > int64_t(INT32_MAX))
        return false;
    const int32_t value = text.to_long();
    return min_value <= value && value <= max_value;
}

bool IS_NUMBER_ATTACHMENT::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    case ALLOW_FRACTION: value = TYPED_VALUE(allow_fraction); return true;
    case MIN_VALUE: value = TYPED_VALUE(min_value); return true;
    case MAX_VALUE: value = TYPED_VALUE(max_value); return true;
    }
    return EDIT_BOX_ATTACHMENT::get_property(code, value);
}

bool IS_NUMBER_ATTACHMENT::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case ALLOW_FRACTION: allow_fraction = value.as_bool(); return true;
    // The bounds are not checked against each other; with the minimum above the maximum, only
    // empty text is valid.
    case MIN_VALUE: min_value = value.as_long(); return true;
    case MAX_VALUE: max_value = value.as_long(); return true;
    }
    return EDIT_BOX_ATTACHMENT::set_property(code, value);
}
