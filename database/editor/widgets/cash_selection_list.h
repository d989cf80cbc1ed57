#pragma once
#include "database/editor/widget_class.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/text/string.h"
#include "ui/controls/plus_minus_button.h"

#include <cstdint>
#include <vector>

// CASH_SELECTION_LIST ('cssl'): a drop-down of money amounts (or weekly
// wages) between a minus and a plus button. The drop-down offers a fixed
// ladder of amounts (fill_amounts); the buttons step the amount by one
// displayed step of the display currency, so the value need not be on the
// ladder. Every amount is in base-currency units; the texts are in the
// display currency.
//
// The record filter panels make these in code and set them through their
// properties (no names are registered):
//   'cmnv' 'cmxv'   the minimum and maximum amount
//   'uswg'          wages: the texts are weekly wages
//   'ushs'          the long money forms instead of the short ones
//   'crst'          the rounding: 4 large, 8 small, 16 tiny, else none
//   'csab' 'csbs'   a special entry of value -1 before the ladder, and
//                   its text ("Any", "None" ...)
//   'valu' 'csvl'   the amount shown, set quietly
class CASH_SELECTION_LIST : public SELECTION_LIST {
public:
    static constexpr PROPERTY_CODE MAXIMUM = four_char_code("cmxv");
    static constexpr PROPERTY_CODE MINIMUM = four_char_code("cmnv");
    static constexpr PROPERTY_CODE WAGES = four_char_code("uswg");
    static constexpr PROPERTY_CODE LONG_FORM = four_char_code("ushs");
    static constexpr PROPERTY_CODE ROUNDING = four_char_code("crst");
    static constexpr PROPERTY_CODE SPECIAL_ENTRY = four_char_code("csab");
    static constexpr PROPERTY_CODE SPECIAL_TEXT = four_char_code("csbs");
    static constexpr PROPERTY_CODE CASH_VALUE = four_char_code("csvl");
    // The value of the special entry.
    static constexpr int32_t SPECIAL_VALUE = -1;

    // The fixed ladders (fill_amounts); 2 to 20 spread that many amounts
    // evenly from the minimum to the maximum.
    static constexpr int8_t UP_TO_20_MILLION = -1;
    static constexpr int8_t WAGES_UP_TO_40_THOUSAND = -2;
    static constexpr int8_t UP_TO_120_MILLION = -3;
    static constexpr int8_t UP_TO_1_MILLION = -4;
    static constexpr int8_t UP_TO_200_MILLION = -5;

    enum class QUIET : uint8_t { NO, YES };

    TQ_WIDGET_CLASS(CASH_SELECTION_LIST)

    bool handle_message(uint32_t id, EVENT& event) override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;
    // One displayed step down (the event's 'valu' below 0) or up; from the
    // minimum down to the special entry and back. True.
    bool step(EVENT& event) override;
    // Each button enabled while its step stays inside the range rounded
    // to the display.
    void on_value_changed() override;

    // The items again for a ladder (above); the amount shown stays.
    void fill_amounts(int8_t ladder);
    // Shows the amount (on the ladder or not), telling the owner unless
    // quiet, and brings the buttons up to date.
    void set_value(int32_t amount, QUIET quiet);
    // The amount shown; SPECIAL_VALUE for the special entry.
    int32_t get_value() const;
    // The text of an amount as the list shows it.
    STRING amount_text(int32_t amount) const;

    bool is_plus_allowed() const { return plus_allowed; }
    bool is_minus_allowed() const { return minus_allowed; }

private:
    uint8_t rounding_bits() const;
    std::vector<int32_t> ladder_amounts(int8_t ladder) const;

    int32_t maximum = 0;
    int32_t minimum = 0;
    bool wages = false;
    bool long_form = false;
    STRING format_template;
    uint8_t rounding = 4;
    bool special_entry = false;
    STRING special_text;
    bool plus_allowed = true;
    bool minus_allowed = true;
};
