/*
 * Fills a drop-down with money or weekly wage amounts and steps the chosen one up or down by one
 * displayed step. The pop-up's selected id is the amount itself, so the list keeps no copy of its
 * value: get_value reads the id and set_value writes it. Range, rounding, wages and special entry
 * arrive first through set_property, then fill_amounts builds the items and the text template from
 * them. A change of value ends in on_value_changed, which works out the two flags that step obeys.
 */
#include "database/editor/widgets/cash_selection_list.h"

#include "database/code/rules/wage_texts.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/money.h"
#include "ui/controls/popup_button.h"

using namespace widget_property;

namespace {

constexpr PROPERTY_CODE ADVANCE_TO_NEAREST = four_char_code("adtn");
constexpr uint32_t ITEM_SELECTED = four_char_code("itsl");

// The fixed ladders, in base-currency units.
const std::vector<int32_t> FIXED_LADDERS[] = {
    { 0, 100000, 250000, 500000, 1000000, 2500000, 5000000, 10000000, 15000000, 20000000 },
    { 0, 250, 500, 1000, 2500, 5000, 10000, 20000, 40000 },
    { 0, 500000, 1000000, 2500000, 5000000, 10000000, 25000000, 50000000, 80000000, 120000000 },
    { 0, 10000, 20000, 50000, 100000, 200000, 500000, 1000000 },
    { 0, 10000, 100000, 500000, 1000000, 5000000, 10000000, 20000000, 100000000, 200000000 },
};
// A spread divides the range by the count less one, so a count of 1 would divide by zero.
constexpr int8_t FEWEST_SPREAD_AMOUNTS = 2;
constexpr int8_t MOST_SPREAD_AMOUNTS = 20;

// The #1 in each template is the slot amount_text fills with the amount.
const char* template_for(bool long_form, uint8_t rounding)
{
    switch (rounding) {
    case CASH_ROUND_LARGE: return long_form ? "<%cash#1-long-roundlarge>" : "<%cash#1-short-roundlarge>";
    case CASH_ROUND_SMALL: return long_form ? "<%cash#1-long-roundsmall>" : "<%cash#1-short-roundsmall>";
    case CASH_ROUND_TINY: return long_form ? "<%cash#1-long-roundtiny>" : "<%cash#1-short-roundtiny>";
    }
    return long_form ? "<%cash#1-long>" : "<%cash#1-short>";
}

// Whether the pop-up shows no amount yet, or none any more.
bool shows_nothing(uint32_t selected)
{
    return selected == POPUP_BUTTON::NEVER_CHOSEN || selected == POPUP_BUTTON::CLEARED;
}

} // namespace

CASH_SELECTION_LIST::CASH_SELECTION_LIST() = default;

TQ_DEFINE_WIDGET_CLASS(CASH_SELECTION_LIST, four_char_code("cssl"))

uint8_t CASH_SELECTION_LIST::rounding_bits() const
{
    switch (rounding) {
    case CASH_ROUND_LARGE:
    case CASH_ROUND_SMALL:
    case CASH_ROUND_TINY: return rounding;
    }
    return CASH_NO_ROUNDING;
}

// [SECTION] Texts and values

STRING CASH_SELECTION_LIST::amount_text(int32_t amount) const
{
    // Without a special entry, -1 is formatted like other amounts.
    if (amount == SPECIAL_VALUE && special_entry)
        return special_text;
    STRING text;
    if (wages) {
        // Per week with the short mark, in the long or the short money form.
        const uint8_t form = long_form ? WAGE_TEXT_SHORT_SUFFIX | WAGE_TEXT_LONG_CASH : WAGE_TEXT_SHORT_SUFFIX;
        format_wage_text(amount, text, form);
        return text;
    }
    // The template is built in fill_amounts, so a later change of long form or rounding reaches
    // these texts at the next fill; the wage branch reads long_form directly.
    const CASH cash(amount);
    text = format_template;
    text.substitute_client(1, &cash, NO_LINK_KIND);
    return text;
}

int32_t CASH_SELECTION_LIST::get_value() const
{
    // While nothing is chosen this returns the pop-up's own marker cast to a number, which is why
    // fill_amounts checks shows_nothing before reusing an id.
    const POPUP_BUTTON* popup = get_popup();
    return popup ? int32_t(popup->get_selected_id()) : 0;
}

void CASH_SELECTION_LIST::set_value(int32_t amount, QUIET quiet)
{
    // The text goes along with the id because the amount may have no item of its own. -1 survives
    // the trip through uint32_t and comes back as -1.
    if (POPUP_BUTTON* popup = get_popup())
        popup->select_item(amount_text(amount), uint32_t(amount), quiet == QUIET::YES);
    on_value_changed();
}

// [SECTION] The ladder

std::vector<int32_t> CASH_SELECTION_LIST::ladder_amounts(int8_t ladder) const
{
    // Ladder -1 takes row 0 and -5 takes row 4; 0, 1 and numbers outside both ranges give no
    // amounts.
    if (ladder < 0 && ladder >= -int8_t(std::size(FIXED_LADDERS)))
        return FIXED_LADDERS[-ladder - 1];
    std::vector<int32_t> amounts;
    if (ladder < FEWEST_SPREAD_AMOUNTS || ladder > MOST_SPREAD_AMOUNTS)
        return amounts;
    // Whole-number division: 0 to 1000 with 5 amounts gives 250 and ends on 1000, while 0 to 100
    // with 4 gives 33 and ends on 99.
    const int32_t spacing = (maximum - minimum) / (ladder - 1);
    int64_t last_shown = 0;
    for (int32_t i = 0; i < ladder; ++i) {
        const int32_t amount = minimum + spacing * i;
        // Two amounts that look alike in the display currency make one item.
        const int64_t shown = CASH(amount).display_value(rounding_bits());
        // The empty check keeps a first amount that displays as 0, which equals the starting
        // last_shown.
        if (!amounts.empty() && shown == last_shown)
            continue;
        amounts.push_back(amount);
        last_shown = shown;
    }
    return amounts;
}

void CASH_SELECTION_LIST::fill_amounts(int8_t ladder)
{
    POPUP_BUTTON* popup = get_popup();
    if (!popup)
        return;
    // Read before the items are cleared, and set again after the template is rebuilt, so that its
    // text takes the new form.
    const uint32_t shown = popup->get_selected_id();
    popup->clear_items();
    const std::vector<int32_t> amounts = ladder_amounts(ladder);
    format_template = wages ? STRING() : STRING(template_for(long_form, rounding));
    if (!shows_nothing(shown))
        set_value(int32_t(shown), QUIET::YES);
    if (special_entry)
        add_item(special_text, uint32_t(SPECIAL_VALUE));
    for (const int32_t amount : amounts)
        add_item(amount_text(amount), uint32_t(amount));
    // Needed when nothing was shown, since set_value was then skipped and the buttons would keep
    // their old state.
    on_value_changed();
    set_property(ADVANCE_TO_NEAREST, TYPED_VALUE(true));
}

// [SECTION] Stepping

void CASH_SELECTION_LIST::on_value_changed()
{
    // With either button absent, both flags stay as they were, at first true.
    if (!minus_button || !plus_button)
        return;
    const int32_t value = get_value();
    const uint8_t bits = rounding_bits();
    if (value == minimum && special_entry) {
        minus_allowed = true;
    } else {
        // Both sides are compared as display amounts, so a minimum that is not a round figure in
        // the display currency can still be reached.
        CASH lowest(minimum);
        CASH lower(value);
        minus_allowed = lower.step_down(bits) >= lowest.round_to_display(bits);
    }
    CASH highest(maximum);
    CASH higher(value);
    plus_allowed = higher.step_up(bits) <= highest.round_to_display(bits);
    minus_allowed ? minus_button->enable() : minus_button->disable();
    plus_allowed ? plus_button->enable() : plus_button->disable();
}

// One display step either way, for wages too: wages are always shown per
// week and nothing lets the user choose another wage period, so there is
// no per-annum step that repeats until the yearly figure changes.
bool CASH_SELECTION_LIST::step(EVENT& event)
{
    const int32_t direction = event.get(VALUE).as_long();
    const int32_t value = get_value();
    CASH amount(value);
    if (direction < 0) {
        if (!minus_allowed)
            return true;
        // With a minimum of 0 and a special entry, minus goes from 0 to -1, and plus goes from -1
        // to 0 instead of one step up from -1.
        set_value(value == minimum && special_entry ? SPECIAL_VALUE : amount.step_down(rounding_bits()), QUIET::NO);
    } else if (direction > 0) {
        if (!plus_allowed)
            return true;
        set_value(value == SPECIAL_VALUE && special_entry ? minimum : amount.step_up(rounding_bits()), QUIET::NO);
    }
    return true;
}

// [SECTION] Messages and properties

bool CASH_SELECTION_LIST::handle_message(uint32_t id, EVENT& event)
{
    // An amount picked from the drop-down moves the buttons' limits too;
    // the owner still hears of the choice.
    if (id == ITEM_SELECTED)
        on_value_changed();
    return SELECTION_LIST::handle_message(id, event);
}

bool CASH_SELECTION_LIST::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    // MAXIMUM is the class's own 'cmxv', which hides the 'maxv' of widget_property. Range and
    // format properties are just stored here: items and buttons follow at the next fill_amounts.
    case MAXIMUM: maximum = value.as_long(); return true;
    case MINIMUM: minimum = value.as_long(); return true;
    case WAGES: wages = value.as_bool(); return true;
    case LONG_FORM: long_form = value.as_bool(); return true;
    case ROUNDING: rounding = value.as_unsigned_char(); return true;
    case SPECIAL_ENTRY: special_entry = value.as_bool(); return true;
    case SPECIAL_TEXT: special_text = value.as_string(); return true;
    case VALUE:
    case CASH_VALUE: set_value(value.as_long(), QUIET::YES); return true;
    }
    return SELECTION_LIST::set_property(code, value);
}
