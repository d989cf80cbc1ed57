#include "tqos/text/money.h"

#include "tqos/properties/property_value_list.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/settings.h"
#include "tqos/tests/private_desktop.h"
#include "tqos/text/argument_markup.h"
#include "tqos/text/string.h"
#include "tqos/text/translation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

constexpr int32_t POUND = 0;
constexpr int32_t CROATIAN_KUNA = 5;
constexpr int32_t EURO = 7;
constexpr int32_t FRENCH_FRANC = 9;
constexpr int32_t JAPANESE_YEN = 15;
constexpr int32_t NO_CURRENCY = 18;
constexpr int32_t TURKISH_LIRA = 23;
constexpr int32_t US_DOLLAR = 24;
constexpr int32_t SOUTH_KOREAN_WON = 25;

std::u16string text_of(const STRING& text)
{
    return std::u16string(text.view());
}

std::u16string render(int32_t amount, const char* option)
{
    STRING out;
    CASH(amount).render(out, option);
    return text_of(out);
}

void translate_as(std::u16string_view key, std::u16string_view text)
{
    COMMON_STRING_DICTIONARY<char16_t>& table = get_translation_table();
    table.add_variant(table.add_key(key.data(), int32_t(key.size())), text.data(), int32_t(text.size()), 1);
}

// Gives a row another rate (and unit) while it lives, as a currency record
// of the database does, then puts the table's own back.
class SCOPED_RATE {
public:
    SCOPED_RATE(int32_t index, double rate) : SCOPED_RATE(index, rate, cash_currency_record(index)->unit) { }
    SCOPED_RATE(int32_t index, double rate, double unit) : row(*cash_currency_record(index))
    {
        old_rate = row.rate;
        old_unit = row.unit;
        row.rate = rate;
        row.unit = unit;
    }
    ~SCOPED_RATE()
    {
        row.rate = old_rate;
        row.unit = old_unit;
    }

private:
    CURRENCY_INFO& row;
    double old_rate;
    double old_unit;
};

// English, the pound selected, before each test; nothing selected after.
class MONEY : public ::testing::Test {
protected:
    MONEY()
    {
        get_translation_table().clear();
        cash_select_currency(POUND);
    }
    ~MONEY() override
    {
        get_translation_table().clear();
        cash_deselect_currency();
    }
};

}

// [SECTION] Text forms

TEST_F(MONEY, renders_pounds_in_the_short_and_long_forms)
{
    const struct {
        int32_t amount;
        const char* option;
        const char16_t* expected;
    } cases[] = {
        { 12345, "short", u"\u00A312.34K" },
        { 12000, "short", u"\u00A312K" },
        { 12300, "short", u"\u00A312.3K" },
        { 12050, "short", u"\u00A312.05K" },
        { 999, "short", u"\u00A3999" },
        { 0, "short", u"\u00A30" },
        { 123456, "short", u"\u00A3123K" },
        { 1234567, "short", u"\u00A31.23M" },
        { 1000000, "", u"\u00A31M" },
        { 2147483647, nullptr, u"\u00A32.14B" },
        { -5000, "short", u"-\u00A35K" },
        { 12345, "long", u"\u00A312,345" },
        { 123456, "long", u"\u00A3123,456" },
        { 1234567, "long", u"\u00A31,234,567" },
        { 123, "long", u"\u00A3123" },
        { -1234, "long", u"-\u00A31,234" },
        { 12345, "numberonly", u"12345" },
        // The bare digits: no sign, no symbols.
        { -5000, "numberonly", u"5000" },
        { -1234, "long numberonly", u"1234" },
        { 12345, "prefixonly", u"\u00A3" },
        { 12345, "appendonly", u"" },
        // The words are looked for anywhere in the option.
        { 12345, "short-roundlarge", u"\u00A312K" },
        { 12345, "long roundsmall", u"\u00A312,250" },
        { 12345, "roundnone", u"\u00A312.34K" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option ? c.option : "(null)");
        EXPECT_EQ(render(c.amount, c.option), c.expected) << c.amount;
    }
}

TEST_F(MONEY, writes_each_currency_with_its_own_symbols_and_separators)
{
    // Rate 1 makes the displayed value the amount.
    const struct {
        int32_t index;
        int32_t amount;
        const char* option;
        const char16_t* expected;
    } cases[] = {
        // Two groups in full, with the decimal separator and no marker.
        { CROATIAN_KUNA, 12345, "short", u"12,345 Kn" },
        { CROATIAN_KUNA, 123456, "short", u"123K Kn" },
        { CROATIAN_KUNA, 1234567, "short", u"1,23M Kn" },
        { CROATIAN_KUNA, 1234567, "long", u"1.234.567 Kn" },
        { SOUTH_KOREAN_WON, 12345678, "long", u"1234,5678 Won" },
        { SOUTH_KOREAN_WON, 123456789, "short", u"1.23M Won" },
        { EURO, 1500, "short", u"\u20AC1.5K" },
        { JAPANESE_YEN, 1234, "long", u"\u00A51,234" },
        { FRENCH_FRANC, 12345, "short", u"12,345 FF" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const SCOPED_RATE rate(c.index, 1.0);
        ASSERT_TRUE(cash_select_currency(c.index));
        EXPECT_EQ(render(c.amount, c.option), c.expected) << c.amount;
    }
}

TEST_F(MONEY, has_no_short_form_beyond_five_digit_groups)
{
    ASSERT_TRUE(cash_select_currency(TURKISH_LIRA));
    // 2147483647 pounds are 5368709118750000 lira: six groups.
    STRING out("unchanged");
    EXPECT_EQ(CASH(INT32_MAX).render(out, "short"), -1);
    EXPECT_EQ(text_of(out), u"unchanged");
    EXPECT_EQ(CASH(INT32_MAX).render(out, "long"), 0);
    EXPECT_EQ(text_of(out), u"5.368.709.118.700.000 TL");
}

TEST_F(MONEY, translates_the_texts_of_the_currency_when_it_is_selected)
{
    translate_as(u"\u00A3<comment UK Pound Sterling>", u"GBP ");
    translate_as(u"K<comment Thousands Marker 1,000>", u"k");
    translate_as(u"UK Pound Sterling", u"Pfund Sterling");
    // Still the texts of the earlier selection.
    EXPECT_EQ(render(12345, "short"), u"\u00A312.34K");

    ASSERT_TRUE(cash_select_currency(POUND));
    EXPECT_EQ(render(12345, "short"), u"GBP 12.34k");
    STRING name;
    EXPECT_TRUE(cash_get_currency_name(name, POUND));
    EXPECT_EQ(text_of(name), u"Pfund Sterling");
    // The row keeps the English texts without their comments.
    EXPECT_EQ(text_of(cash_currency_record(POUND)->prefix), u"\u00A3");
    EXPECT_EQ(text_of(cash_currency_record(FRENCH_FRANC)->name), u"French Franc");
}

// [SECTION] Display values and rounding

TEST_F(MONEY, rounds_display_values_on_the_ladders)
{
    const struct {
        int32_t amount;
        uint8_t bits;
        int64_t expected;
    } cases[] = {
        { 12345, CASH_NO_ROUNDING, 12345 },
        { 12345, CASH_ROUND_LARGE, 12000 },  // step 2,000 up to 30,000
        { 10000, CASH_ROUND_LARGE, 10000 },  // step 1,000 up to 10,000
        { 10999, CASH_ROUND_LARGE, 10000 },  // past it, step 2,000
        { 12345, CASH_ROUND_SMALL, 12250 },  // step 250 up to 20,000
        { 98, CASH_ROUND_SMALL, 100 },       // step 5 up to 100
        { 12345, CASH_ROUND_TINY, 12000 },   // plain thousands
        { -12500, CASH_ROUND_TINY, -13000 }, // halves away from zero
        { -12345, CASH_ROUND_LARGE, -12000 }, // negatives take the first rung
        { 0, CASH_ROUND_LARGE, 0 },
        { 60000000, CASH_ROUND_LARGE, 60000000 },
        { 60499999, CASH_ROUND_LARGE, 60000000 }, // step 1,000,000 at the top
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(CASH(c.amount).display_value(c.bits), c.expected) << int(c.bits);
    }
}

TEST_F(MONEY, scales_steps_by_the_currency_unit)
{
    const struct {
        int64_t value;
        uint8_t bits;
        int64_t expected;
    } pound_steps[] = {
        { 100, CASH_ROUND_SMALL, 5 },
        { 101, CASH_ROUND_SMALL, 10 },
        { -1000000, CASH_ROUND_SMALL, 5 },
        { 30001, CASH_ROUND_LARGE, 5000 },
        { 123, 0, 1000 },
        { 123, CASH_ROUND_TINY, 1000 },
    };
    for (const auto& c : pound_steps)
        EXPECT_EQ(cash_rounding_step(c.value, c.bits), c.expected) << c.value;

    // The dollar's unit is 2: 100 pounds are 178 dollars, rounded on the
    // small ladder (up to 200, steps of 10) to 180.
    ASSERT_TRUE(cash_select_currency(US_DOLLAR));
    EXPECT_EQ(cash_rounding_step(178, CASH_ROUND_SMALL), 10);
    EXPECT_EQ(cash_rounding_step(178, 0), 1000); // thousands are not scaled
    EXPECT_EQ(CASH(100).display_value(CASH_NO_ROUNDING), 178);
    EXPECT_EQ(CASH(100).display_value(CASH_ROUND_SMALL), 180);
}

TEST_F(MONEY, shows_currencies_of_many_units_in_hundred_thousands)
{
    ASSERT_TRUE(cash_select_currency(TURKISH_LIRA));
    EXPECT_EQ(CASH(1).display_value(CASH_NO_ROUNDING), 3700000);
    // Half a pound's worth is added away from zero, and not to nothing.
    EXPECT_EQ(CASH(-1).display_value(CASH_NO_ROUNDING), -3700000);
    EXPECT_EQ(CASH(0).display_value(CASH_NO_ROUNDING), 0);
    EXPECT_EQ(render(0, "long"), u"0 TL");
    // Their finest rounding is the small ladder: 3,700,000 lira are below
    // 100 units of 1,000,000, so the step is 5 units.
    EXPECT_EQ(CASH(1).display_value(CASH_ROUND_TINY), 5000000);
    EXPECT_EQ(CASH(1).display_value(CASH_ROUND_SMALL), 5000000);
    // A 32-bit amount times the rate needs 64 bits.
    EXPECT_EQ(CASH(2000000).display_value(CASH_NO_ROUNDING), 5000001200000);
}

TEST_F(MONEY, rounds_the_amount_to_what_is_displayed)
{
    CASH pounds(12345);
    EXPECT_EQ(pounds.round_to_display(CASH_ROUND_LARGE), 12000);
    EXPECT_EQ(pounds.get_amount(), 12000);

    ASSERT_TRUE(cash_select_currency(EURO));
    CASH euros(12345); // 18517 euros, shown as 18,000
    EXPECT_EQ(euros.round_to_display(CASH_ROUND_LARGE), 12000);
    CASH nothing(0);
    EXPECT_EQ(nothing.round_to_display(CASH_ROUND_LARGE), 0);

    // Without a rate there is nothing to round to: the amount stays.
    const SCOPED_RATE no_rate(EURO, 0.0);
    CASH kept(12345);
    EXPECT_EQ(kept.round_to_display(CASH_ROUND_LARGE), 12345);
}

// [SECTION] Stepping

TEST_F(MONEY, steps_to_the_next_displayed_value)
{
    const struct {
        int32_t amount;
        uint8_t bits;
        int32_t up;
        int32_t down;
    } cases[] = {
        { 12345, CASH_ROUND_LARGE, 14000, 10000 }, // shown as 12,000
        { 12000, CASH_ROUND_LARGE, 14000, 10000 },
        { 0, CASH_ROUND_LARGE, 1000, -1000 },
        { 100, CASH_ROUND_SMALL, 110, 95 }, // the rung above 100 steps by 10
        { 12345, CASH_NO_ROUNDING, 13345, 11345 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        CASH up(c.amount);
        EXPECT_EQ(up.step_up(c.bits), c.up);
        EXPECT_EQ(up.get_amount(), c.up);
        CASH down(c.amount);
        EXPECT_EQ(down.step_down(c.bits), c.down);
    }
}

TEST_F(MONEY, steps_through_many_rounds_where_one_pound_is_many_units)
{
    // 1 pound shows as 3,700,000 lira; the next amount that shows
    // differently is 2 pounds, 1,300 steps of 1,000 lira away.
    ASSERT_TRUE(cash_select_currency(TURKISH_LIRA));
    CASH lira(1);
    EXPECT_EQ(lira.step_up(CASH_NO_ROUNDING), 2);
    EXPECT_EQ(lira.step_down(CASH_NO_ROUNDING), 1);
}

TEST_F(MONEY, always_finishes_stepping)
{
    // At the end of 32 bits no amount shows more: the amount stays.
    CASH top(INT32_MAX);
    EXPECT_EQ(top.step_up(CASH_ROUND_LARGE), INT32_MAX);
    CASH bottom(INT32_MIN);
    EXPECT_EQ(bottom.step_down(CASH_ROUND_LARGE), INT32_MIN);

    // A currency record without a rate shows everything as 0.
    const SCOPED_RATE no_rate(POUND, 0.0);
    CASH stuck(500);
    EXPECT_EQ(stuck.step_up(CASH_ROUND_LARGE), 500);
    EXPECT_EQ(stuck.step_down(CASH_ROUND_SMALL), 500);

    // A rate so large that no amount in reach displays differently.
    const SCOPED_RATE huge(US_DOLLAR, 1e300, 0.0);
    ASSERT_TRUE(cash_select_currency(US_DOLLAR));
    CASH saturated(5);
    EXPECT_GT(saturated.display_value(CASH_NO_ROUNDING), 0);
    EXPECT_EQ(saturated.step_up(CASH_NO_ROUNDING), 5);
}

// [SECTION] The currency table and the display currency

TEST_F(MONEY, selects_only_currencies_with_a_rate)
{
    ASSERT_TRUE(cash_select_currency(US_DOLLAR));
    EXPECT_EQ(cash_get_currency_index(), US_DOLLAR);
    for (int32_t index : { NO_CURRENCY, CURRENCY_COUNT, -1 }) {
        EXPECT_FALSE(cash_select_currency(index)) << index;
        EXPECT_EQ(cash_get_currency_index(), US_DOLLAR);
    }
    EXPECT_EQ(render(100, "short"), u"$178");
    EXPECT_EQ(cash_currency_record(CURRENCY_COUNT), nullptr);
    EXPECT_EQ(cash_currency_record(-1), nullptr);
    EXPECT_EQ(cash_currency_record(SOUTH_KOREAN_WON)->group_size, 4);
    EXPECT_EQ(cash_currency_record(POUND)->group_size, 3);
}

TEST_F(MONEY, names_the_currencies_without_changing_the_selection)
{
    ASSERT_TRUE(cash_select_currency(EURO));
    const struct {
        int32_t index;
        bool found;
        const char16_t* name;
    } cases[] = {
        { POUND, true, u"UK Pound Sterling" },
        { FRENCH_FRANC, true, u"French Franc" },
        { 52, true, u"Macedonian (FYROM) Denar" },
        { NO_CURRENCY, false, u"" },
        { CURRENCY_COUNT, false, u"" },
        { -1, false, u"" },
    };
    for (const auto& c : cases) {
        STRING name("previous");
        EXPECT_EQ(cash_get_currency_name(name, c.index), c.found) << c.index;
        EXPECT_EQ(text_of(name), c.name);
    }
    EXPECT_EQ(cash_get_currency_index(), EURO);
}

TEST_F(MONEY, shows_pounds_until_a_currency_is_selected)
{
    cash_deselect_currency();
    EXPECT_EQ(cash_get_currency_index(), -1);
    EXPECT_EQ(render(12345, "short"), u"\u00A312.34K");
    EXPECT_EQ(CASH(12345).display_value(CASH_NO_ROUNDING), 12345);
    EXPECT_EQ(cash_get_currency_index(), -1);
}

TEST_F(MONEY, takes_a_rate_written_by_a_currency_record_at_once)
{
    ASSERT_TRUE(cash_select_currency(US_DOLLAR));
    const SCOPED_RATE database_rate(US_DOLLAR, 2.0);
    EXPECT_EQ(CASH(100).display_value(CASH_NO_ROUNDING), 200);
    EXPECT_EQ(cash_convert(100, POUND, US_DOLLAR), 200);
}

// [SECTION] Conversion and parsing

TEST_F(MONEY, converts_between_currencies_without_rounding)
{
    ASSERT_TRUE(cash_select_currency(EURO));
    const struct {
        int64_t amount;
        int32_t from;
        int32_t to;
        int64_t expected;
    } cases[] = {
        { 100, POUND, US_DOLLAR, 178 },
        { 150, EURO, POUND, 100 },
        { 150, EURO, US_DOLLAR, 178 },
        { 0, EURO, US_DOLLAR, 0 },
        { -300, EURO, POUND, -200 },
        { 10000000000, POUND, POUND, 10000000000 }, // beyond 32 bits
        { 1, POUND, TURKISH_LIRA, 3700000 },
        { 100, NO_CURRENCY, POUND, 0 },
        { 100, POUND, CURRENCY_COUNT, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(cash_convert(c.amount, c.from, c.to), c.expected) << c.from << " to " << c.to;
    }
    EXPECT_EQ(cash_get_currency_index(), EURO);
}

TEST_F(MONEY, reads_typed_amounts)
{
    const struct {
        const char16_t* text;
        int64_t expected;
    } cases[] = {
        { u"-\u00A31,200", -1200 },
        { u"1.5m", 15 },
        { u"", 0 },
        { u"\u00A3", 0 },
        { u"--", -1 },
        { u"+750", 750 },
        { u"\u00A3 12 345", 12345 },
        { u"12-3", 123 },    // a later sign is dropped
        { u" -5", 5 },       // only signs at the very start count
        { u"99999999999", 99999999999 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(cash_parse_text(STRING(c.text)), c.expected) << c.expected;
}

// [SECTION] Argument markup

TEST_F(MONEY, fills_cash_tags_of_translated_texts)
{
    const CASH wage(12345);
    const CASH fee(-5000);
    STRING text("Wage: [%cash#1-long] a week, <%cash#1> (fee <%cash#2-roundlarge>)");
    text.substitute_client(1, &wage, 0); // money has no links to give
    text.substitute_client(2, &fee, NO_LINK_KIND);
    EXPECT_EQ(text_of(text), u"Wage: \u00A312,345 a week, \u00A312.34K (fee -\u00A35K)");

    // An amount without a short form leaves an empty value.
    ASSERT_TRUE(cash_select_currency(TURKISH_LIRA));
    const CASH fortune(INT32_MAX);
    STRING worth("worth <%cash#1> in all");
    worth.substitute_client(1, &fortune, NO_LINK_KIND);
    EXPECT_EQ(text_of(worth), u"worth in all");

    PROPERTY_VALUE_LIST links;
    EXPECT_FALSE(wage.get_link_properties(links, 0));
    EXPECT_STREQ(wage.get_kind_name(), "cash");
}

// [SECTION] The setting "Currency"

namespace {
// A private settings store of its own, and the pound around it.
class CURRENCY_SETTING : public MONEY {
protected:
    PRIVATE_DESKTOP desktop;
    TEST_CONTROL control { "Money Test" };
};
}

TEST_F(CURRENCY_SETTING, keeps_the_display_currency_across_runs)
{
    // Nothing stored: the selection stays.
    cash_read_currency_setting();
    EXPECT_EQ(cash_get_currency_index(), POUND);

    EXPECT_FALSE(cash_set_currency(NO_CURRENCY));
    EXPECT_FALSE(std::filesystem::exists(desktop.store("Money Test") + "/Currency"));
    ASSERT_TRUE(cash_set_currency(US_DOLLAR));
    EXPECT_EQ(cash_get_currency_index(), US_DOLLAR);
    EXPECT_TRUE(std::filesystem::exists(desktop.store("Money Test") + "/Currency"));

    // The next run: nothing cached, the editor reads the store as it starts.
    release_settings();
    cash_deselect_currency();
    cash_read_currency_setting();
    EXPECT_EQ(cash_get_currency_index(), US_DOLLAR);

    // An index beyond the table is not taken.
    set_setting(SYMBOL("Currency"), TYPED_VALUE(uint8_t(CURRENCY_COUNT)));
    ASSERT_TRUE(cash_select_currency(EURO));
    cash_read_currency_setting();
    EXPECT_EQ(cash_get_currency_index(), EURO);
}
