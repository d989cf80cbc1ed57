// Money entry: the check of typed amounts (currency symbols, digit groups,
// sign and range) and the drop-down of amounts with its stepping buttons.
#include "database/code/rules/wage_texts.h"
#include "database/editor/filters/person_rules.h"
#include "database/editor/filters/world_rules.h"
#include "database/editor/tests/editor_test_support.h"
#include "database/editor/widgets/cash_selection_list.h"
#include "database/editor/widgets/is_cash_attachment.h"
#include "tqos/properties/class_registry.h"
#include "tqos/text/money.h"
#include "ui/controls/label.h"
#include "ui/controls/popup_button.h"
#include "ui/tests/description_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The display currency for the life of the object; pounds afterwards.
struct SCOPED_CURRENCY {
    // EXPECT_TRUE notes a refused index as a failure of the running test but lets its body go on,
    // so the checks after it may then fail as well.
    explicit SCOPED_CURRENCY(int32_t index) { EXPECT_TRUE(cash_select_currency(index)); }
    // Nothing remembers the currency chosen before. Where two of these objects overlap, the end of
    // the inner one does not bring the outer one's currency back.
    ~SCOPED_CURRENCY() { cash_deselect_currency(); }
};

// Indexes as cash_select_currency takes them. The symbols and separators in the tables below hold
// only under the currency chosen by these numbers.
constexpr int32_t POUNDS = 0;
constexpr int32_t CROATIAN_KUNA = 5;
constexpr int32_t DUTCH_GUILDER = 11;

// The check gets its range through the properties 'minv' and 'maxv'. With 0 and 0 the tests below
// still expect amounts such as 1500 to pass, so that pair serves where the range is not what is
// tested. A minimum below zero is what lets a minus sign in.
std::unique_ptr<IS_CASH_ATTACHMENT> cash_check(int32_t minimum, int32_t maximum)
{
    auto check = std::make_unique<IS_CASH_ATTACHMENT>();
    check->set_property(four_char_code("minv"), TYPED_VALUE(minimum));
    check->set_property(four_char_code("maxv"), TYPED_VALUE(maximum));
    return check;
}

} // namespace

// [SECTION] IS_CASH_ATTACHMENT

TEST(IS_CASH_ATTACHMENT, strips_a_typed_amount_to_its_digits)
{
    // Pounds must stand for the whole table: they make the pound sign the amount's own symbol and
    // the dollar sign a foreign one.
    SCOPED_CURRENCY pounds(POUNDS);
    struct CASE {
        int32_t minimum;
        const char16_t* typed;
        bool accepted;
        const char* digits;
        bool negative;
    };
    const CASE cases[] = {
        { 0, u"\u00A31,500,000", true, "1500000", false },
        { 0, u"1,500", true, "1500", false },
        { 0, u"1500000", true, "1500000", false },
        { 0, u"1.500.000", true, "1500000", false },
        { 0, u"", true, "", false },
        { 0, u"\u00A3", true, "", false },
        // Another currency's symbol.
        { 0, u"$1,500", false, "", false },
        { 0, u"1500 Kn", false, "", false },
        // Separators stand between whole groups of three only: "1.5" is
        // not fifteen.
        { 0, u"1.5", false, "", false },
        { 0, u"1,50", false, "", false },
        { 0, u"12,5000", false, "", false },
        { 0, u"1234,500", false, "", false },
        { 0, u"1,,500", false, "", false },
        { 0, u",500", false, "", false },
        { 0, u"1,500,", false, "", false },
        // What 64 bits hold, and one more.
        { 0, u"9223372036854775807", true, "9223372036854775807", false },
        { 0, u"9223372036854775808", false, "", false },
        { 0, u"123456789012345678901234", false, "", false },
        // The sign only where negatives are allowed, and only one.
        { 0, u"-100", false, "", false },
        { -200, u"-100", true, "100", true },
        { -200, u"-", true, "", true },
        { -200, u"--100", false, "", false },
        { -200, u"-\u00A3100", true, "100", true },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(plain_text(STRING(c.typed)));
        // The maximum is 0 in every row and 1500000 is still accepted, so stripping does not look
        // at the top of the range. The minimum matters through its sign: "-100" is refused with 0
        // and taken with -200.
        auto check = cash_check(c.minimum, 0);
        STRING text(c.typed);
        // strip_cash_text changes both arguments in place, so each row needs a fresh text and a
        // sign that starts as POSITIVE. A negative result can then come from the call alone.
        IS_CASH_ATTACHMENT::SIGN sign = IS_CASH_ATTACHMENT::SIGN::POSITIVE;
        EXPECT_EQ(check->strip_cash_text(text, sign), c.accepted);
        // After a refusal neither the text nor the sign is looked at; the empty digits and the
        // false in the refused rows are mere fillers.
        if (!c.accepted)
            continue;
        EXPECT_EQ(plain_text(text), c.digits);
        EXPECT_EQ(sign == IS_CASH_ATTACHMENT::SIGN::NEGATIVE, c.negative);
    }
}

TEST(IS_CASH_ATTACHMENT, reads_the_symbols_of_the_display_currency)
{
    struct CASE {
        int32_t currency;
        const char16_t* typed;
        bool accepted;
    };
    // The guilder rows take an amount apart from both ends: "f " in front, ",-" behind, and
    // "1.500" between them as whole groups. "f 1.500," is the same amount with its suffix half
    // typed and is accepted, while "f 1.50,-" fails for its group of two digits.
    const CASE cases[] = {
        { CROATIAN_KUNA, u"1.500.000 Kn", true },
        { CROATIAN_KUNA, u"1500 Kn", true },
        { CROATIAN_KUNA, u"1500 EUR", false },
        { CROATIAN_KUNA, u"\u00A31500", false },
        // A suffix that starts with a separator: ",-" after the digits.
        { DUTCH_GUILDER, u"f 1.500,-", true },
        { DUTCH_GUILDER, u"f 1.500,", true },
        { DUTCH_GUILDER, u"f 1.50,-", false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(plain_text(STRING(c.typed)));
        // Chosen before the check is made and given up at the end of each turn, so no row runs
        // under the currency of the row before it.
        SCOPED_CURRENCY currency(c.currency);
        EXPECT_EQ(cash_check(0, 0)->is_valid(STRING(c.typed)), c.accepted);
    }
}

// The range is in base-currency units and compared in the display
// currency; the edit box hears it through 'vldt'.
TEST(IS_CASH_ATTACHMENT, keeps_a_typed_amount_inside_its_range)
{
    SCOPED_CURRENCY pounds(POUNDS);
    auto check = cash_check(-200, 200);
    struct CASE {
        const char16_t* typed;
        bool accepted;
    };
    // Both ends belong to the range: 200 passes and 201 does not. The empty text and the lone
    // minus pass because they hold no amount yet that could lie outside it.
    const CASE cases[] = {
        { u"-500", false },
        { u"-100", true },
        { u"--100", false },
        { u"-200", true },
        { u"200", true },
        { u"201", false },
        { u"-", true },
        { u"", true },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(plain_text(STRING(c.typed)));
        EXPECT_EQ(check->is_valid(STRING(c.typed)), c.accepted);
        EVENT validate(four_char_code("vldt"), 0);
        validate.set(four_char_code("text"), TYPED_VALUE(STRING(c.typed)));
        // The verdict comes back twice, and both times true means refused: for "201" handle_event
        // returns true and sets 'nvld'. For "200" it returns false and 'nvld' reads as false, so
        // the return value must not be taken for "valid".
        EXPECT_EQ(check->handle_event(validate), !c.accepted);
        EXPECT_EQ(validate.get(four_char_code("nvld")).as_bool(), !c.accepted);
    }
    // In a currency worth ten pounds to the pound the range is ten times
    // wider.
    SCOPED_CURRENCY kuna(CROATIAN_KUNA);
    // The top is worked out by CASH instead of being written down, so the test does not depend on
    // the exact rate. The check was given its range while pounds were chosen, yet it must take
    // this larger number: the range has to be converted when a text is checked, not when the
    // property is set.
    const int64_t top = CASH(200).display_value(CASH_NO_ROUNDING);
    EXPECT_GT(top, 2000);
    EXPECT_TRUE(check->is_valid(STRING(std::to_string(top).c_str())));
    EXPECT_FALSE(check->is_valid(STRING(std::to_string(top + 1).c_str())));
}

// [SECTION] CASH_SELECTION_LIST

namespace {

// The side buttons' classes as the skin defines them.
void define_side_button_classes()
{
    // Each class takes over the internal button class named by 'prnt' and sets a width of its own.
    // The fixture's constructor runs this before a test makes a list.
    for (const char* name : { "selection_plus", "selection_minus" }) {
        PROPERTY_VALUE_LIST definition;
        definition.set(four_char_code("clas"), TYPED_VALUE(name));
        definition.set(four_char_code("prnt"), TYPED_VALUE("PLUS_MINUS_BUTTON::INTERNAL_BUTTON"));
        definition.set(four_char_code("widt"), TYPED_VALUE(int32_t(20)));
        define_subclass(definition);
    }
}

// The list's owner: writes down the amounts the list tells it of.
class OWNER : public CONTAINER {
public:
    // Notes the amount and then still hands the message to CONTAINER, so the owner otherwise
    // behaves as a plain container. The amount is read as a signed number, which lets the special
    // entry arrive as -1.
    bool handle_message(uint32_t id, EVENT& event) override
    {
        if (id == four_char_code("itsl"))
            told.push_back(event.get(four_char_code("slct")).as_long());
        return CONTAINER::handle_message(id, event);
    }
    // In order of arrival, from all lists of the fixture, since they share this one owner. A value
    // set with QUIET::YES is expected to leave nothing here.
    std::vector<int32_t> told;
};

struct CASH_LIST_FIXTURE : testing::Test {
    CASH_LIST_FIXTURE()
    {
        register_description_vocabulary();
        define_side_button_classes();
    }
    // Runs before the members are destroyed, so the lists leave the owner while it and the chosen
    // currency are still whole.
    ~CASH_LIST_FIXTURE() override { owner.remove_all_children(true); }

    // The list is created bare, put under the owner and only then given its properties, so it
    // already has its parent when they are applied. Returns null if the class registry gives no
    // CASH_SELECTION_LIST; callers stop on that with ASSERT_NE.
    CASH_SELECTION_LIST* make(const PROPERTY_VALUE_LIST& properties)
    {
        auto* list = dynamic_cast<CASH_SELECTION_LIST*>(
            create_widget_from_class(&CASH_SELECTION_LIST::class_info(), PROPERTY_VALUE_LIST()));
        if (!list)
            return nullptr;
        owner.add_child(list, false, -1);
        list->apply_properties(properties);
        return list;
    }
    // The event goes straight to the button, without a mouse position or a look at whether it is
    // enabled. The tests use this to press a disabled button and see that the value stays.
    static void press(WIDGET* side)
    {
        EVENT click(four_char_code("clic"), 0);
        side->handle_event(click);
    }
    // The texts in menu order; a popup without an item source gives an empty vector.
    static std::vector<std::string> item_texts(CASH_SELECTION_LIST& list)
    {
        std::vector<std::string> texts;
        const MENU_ITEM_SOURCE* items = list.get_popup()->get_items();
        for (int32_t i = 0; items && i < items->item_count(); ++i)
            texts.push_back(plain_text(items->get_item(i)->get_text()));
        return texts;
    }
    // The text on the popup button itself, which may be an amount that none of the menu's items
    // has.
    static std::string shown(CASH_SELECTION_LIST& list)
    {
        return plain_text(list.get_popup()->get_property_value(four_char_code("text")).as_string());
    }

    // Declared before the owner because members are destroyed in reverse order: the owner goes
    // first, with pounds still chosen.
    SCOPED_CURRENCY pounds { POUNDS };
    OWNER owner;
};

PROPERTY_VALUE_LIST range(int32_t minimum, int32_t maximum)
{
    PROPERTY_VALUE_LIST properties;
    properties.set(CASH_SELECTION_LIST::MINIMUM, TYPED_VALUE(minimum));
    properties.set(CASH_SELECTION_LIST::MAXIMUM, TYPED_VALUE(maximum));
    return properties;
}

// The expected wording comes from the wage formatter, so the tests check which amount and flags
// the list uses, not the formatter's own output.
std::string wage_text(int32_t amount, uint8_t flags)
{
    STRING text;
    format_wage_text(amount, text, flags);
    return plain_text(text);
}

} // namespace

TEST_F(CASH_LIST_FIXTURE, the_wage_ladder_shows_nine_wages_and_stops_at_its_maximum)
{
    PROPERTY_VALUE_LIST properties = range(0, 40000);
    properties.set(CASH_SELECTION_LIST::WAGES, TYPED_VALUE(true));
    CASH_SELECTION_LIST* list = make(properties);
    ASSERT_NE(list, nullptr);
    list->set_property(CASH_SELECTION_LIST::CASH_VALUE, TYPED_VALUE(int32_t(20000)));
    list->fill_amounts(CASH_SELECTION_LIST::WAGES_UP_TO_40_THOUSAND);
    const std::vector<std::string> texts = item_texts(*list);
    ASSERT_EQ(texts.size(), 9u);
    const int32_t amounts[] = { 0, 250, 500, 1000, 2500, 5000, 10000, 20000, 40000 };
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i], wage_text(amounts[i], WAGE_TEXT_SHORT_SUFFIX));
    // One text spelled out, as the loop above would also pass if the formatter's wording changed.
    // The literal is split because a hex escape swallows every hex digit after it: "\xA3250" would
    // be read as a single character.
    EXPECT_EQ(texts[1], "\xA3" "250 p/w");
    // The amount shown survives the filling.
    EXPECT_EQ(list->get_value(), 20000);
    EXPECT_TRUE(list->get_plus_button()->is_enabled());
    EXPECT_TRUE(list->get_popup()->get_property_value(four_char_code("adtn")).as_bool());

    // Set quietly, so that the empty list of told amounts further down also proves that the press
    // at the maximum told the owner nothing.
    list->set_value(40000, CASH_SELECTION_LIST::QUIET::YES);
    EXPECT_FALSE(list->is_plus_allowed());
    EXPECT_FALSE(list->get_plus_button()->is_enabled());
    EXPECT_TRUE(list->get_minus_button()->is_enabled());
    press(list->get_plus_button());
    EXPECT_EQ(list->get_value(), 40000);
    EXPECT_TRUE(owner.told.empty());

    // The long form writes the amount in full.
    list->set_property(CASH_SELECTION_LIST::LONG_FORM, TYPED_VALUE(true));
    list->fill_amounts(CASH_SELECTION_LIST::WAGES_UP_TO_40_THOUSAND);
    EXPECT_EQ(item_texts(*list).back(), wage_text(40000, WAGE_TEXT_SHORT_SUFFIX | WAGE_TEXT_LONG_CASH));
}

TEST_F(CASH_LIST_FIXTURE, steps_from_the_minimum_to_the_special_entry_and_back)
{
    PROPERTY_VALUE_LIST properties = range(0, 20000000);
    properties.set(CASH_SELECTION_LIST::SPECIAL_ENTRY, TYPED_VALUE(true));
    properties.set(CASH_SELECTION_LIST::SPECIAL_TEXT, TYPED_VALUE("Any"));
    CASH_SELECTION_LIST* list = make(properties);
    ASSERT_NE(list, nullptr);
    list->fill_amounts(CASH_SELECTION_LIST::UP_TO_20_MILLION);
    std::vector<std::string> texts = item_texts(*list);
    // Ten amounts and the special entry, which comes first. An item's id is its amount, so the
    // special value -1 shows up as uint32_t(-1).
    ASSERT_EQ(texts.size(), 11u);
    EXPECT_EQ(texts[0], "Any");
    EXPECT_EQ(list->get_popup()->get_items()->get_item(0)->get_item_id(), uint32_t(-1));

    list->set_value(0, CASH_SELECTION_LIST::QUIET::YES);
    EXPECT_TRUE(list->is_minus_allowed()) << "the minimum steps down to the special entry";
    press(list->get_minus_button());
    EXPECT_EQ(list->get_value(), CASH_SELECTION_LIST::SPECIAL_VALUE);
    EXPECT_EQ(shown(*list), "Any");
    EXPECT_FALSE(list->get_minus_button()->is_enabled());
    press(list->get_minus_button());
    EXPECT_EQ(list->get_value(), CASH_SELECTION_LIST::SPECIAL_VALUE);
    press(list->get_plus_button());
    EXPECT_EQ(list->get_value(), 0);
    // Three presses but two messages: the second minus press, made on the special entry, changed
    // nothing and told nothing.
    EXPECT_EQ(owner.told, (std::vector<int32_t> { -1, 0 }));

    // Up by one displayed step: a value off the ladder, shown all the same.
    press(list->get_plus_button());
    // The size of the step is left open; the test asks only that it lies above 0 and below 100000.
    const int32_t stepped = list->get_value();
    EXPECT_GT(stepped, 0);
    EXPECT_LT(stepped, 100000);
    CASH expected(stepped);
    STRING text("<%cash#1-short-roundlarge>");
    text.substitute_client(1, &expected, NO_LINK_KIND);
    EXPECT_EQ(shown(*list), plain_text(text));
}

// Without a special entry the minimum is as far as minus goes.
TEST_F(CASH_LIST_FIXTURE, minus_stops_at_the_minimum)
{
    CASH_SELECTION_LIST* list = make(range(0, 1000000));
    ASSERT_NE(list, nullptr);
    list->fill_amounts(CASH_SELECTION_LIST::UP_TO_1_MILLION);
    list->set_value(10000, CASH_SELECTION_LIST::QUIET::YES);
    EXPECT_TRUE(list->get_minus_button()->is_enabled());
    // The limit of 50 presses ends the loop even if the button never goes grey; the checks below
    // then fail instead of the test hanging.
    for (int32_t i = 0; i < 50 && list->get_minus_button()->is_enabled(); ++i)
        press(list->get_minus_button());
    EXPECT_EQ(list->get_value(), 0);
    EXPECT_FALSE(list->get_minus_button()->is_enabled());
}

TEST_F(CASH_LIST_FIXTURE, spreads_a_ladder_over_its_range_without_look_alikes)
{
    struct CASE {
        int32_t minimum;
        int32_t maximum;
        int8_t count;
        std::vector<uint32_t> ids;
    };
    // The amounts lie evenly between the ends: 0 to 100000 in 5 items gives steps of 100000 / 4 =
    // 25000. For 0 to 400 the step is 100, but all five amounts read the same when rounded, and
    // only the first, 0, stays.
    const CASE cases[] = {
        { 0, 100000, 5, { 0, 25000, 50000, 75000, 100000 } },
        { 1000000, 2000000, 2, { 1000000, 2000000 } },
        // Amounts that round to the same text make one item.
        { 0, 400, 5, { 0 } },
        // A count outside 2 to 20 gives nothing.
        { 0, 100000, 1, {} },
        { 0, 100000, 21, {} },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.count);
        CASH_SELECTION_LIST* list = make(range(c.minimum, c.maximum));
        ASSERT_NE(list, nullptr);
        list->fill_amounts(c.count);
        // Ids are compared because they hold the exact amounts, where the texts are rounded.
        std::vector<uint32_t> ids;
        const MENU_ITEM_SOURCE* items = list->get_popup()->get_items();
        for (int32_t i = 0; items && i < items->item_count(); ++i)
            ids.push_back(items->get_item(i)->get_item_id());
        EXPECT_EQ(ids, c.ids);
    }
}

TEST_F(CASH_LIST_FIXTURE, the_money_rules_set_up_their_cash_list)
{
    PERSON_WAGE_FILTER_RULE wage;
    CLUB_CASH_FILTER_RULE cash;
    ASSERT_NE(wage.get_value_widget_class(), nullptr);
    LABEL label;
    // A widget of another class is refused with false.
    EXPECT_FALSE(wage.set_up_value_widget(&label));

    // The wage rule offers weekly wages up to 40,000, the cash rule amounts
    // up to 200 million: the same list set up by hand shows the same items.
    struct CASE {
        CASH_FILTER_RULE* rule;
        int32_t minimum;
        int32_t maximum;
        bool wages;
        int8_t ladder;
    };
    // The wage range reaches 120000 although its ladder ends at 40000, so the range cannot be read
    // off the last item.
    const CASE cases[] = {
        { &wage, 0, 120000, true, CASH_SELECTION_LIST::WAGES_UP_TO_40_THOUSAND },
        { &cash, -20000000, 200000000, false, CASH_SELECTION_LIST::UP_TO_200_MILLION },
    };
    for (const CASE& c : cases) {
        // Made without properties, so that whatever it shows was set up by the rule.
        CASH_SELECTION_LIST* set_up = make(PROPERTY_VALUE_LIST());
        ASSERT_NE(set_up, nullptr);
        ASSERT_TRUE(c.rule->set_up_value_widget(set_up));
        PROPERTY_VALUE_LIST properties = range(c.minimum, c.maximum);
        if (c.wages)
            properties.set(CASH_SELECTION_LIST::WAGES, TYPED_VALUE(true));
        properties.set(CASH_SELECTION_LIST::LONG_FORM, TYPED_VALUE(c.wages));
        CASH_SELECTION_LIST* by_hand = make(properties);
        by_hand->fill_amounts(c.ladder);
        // Without this, two lists that both stayed empty would pass as equal.
        EXPECT_FALSE(item_texts(*set_up).empty());
        EXPECT_EQ(item_texts(*set_up), item_texts(*by_hand));
    }
}
