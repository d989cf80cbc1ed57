#include "database/editor/panels/shared/money_field.h"

#include "database/editor/widget_property_codes.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/money.h"
#include "tqos/text/string.h"
#include "ui/widgets/widget.h"

using namespace widget_property;

namespace {

// More digits than any 32-bit amount in any currency: refused before the
// parse could overflow.
constexpr int32_t MOST_DIGITS = 15;

STRING money_text(int32_t amount)
{
    // The markup is the program's own: nothing to translate.
    STRING text("[%cash#1-long]");
    const CASH cash(amount);
    text.substitute_client(1, &cash, NO_LINK_KIND);
    return text;
}

void set_money_hint(WIDGET& box, MONEY_HINT hint, int32_t lowest, int32_t highest)
{
    STRING range(hint == MONEY_HINT::SIGNED_UPPER ? "[%cash#1-long] - +[%cash#2-long]" : "[%cash#1-long] - [%cash#2-long]");
    const CASH low(lowest);
    const CASH high(highest);
    range.substitute_client(1, &low, NO_LINK_KIND);
    range.substitute_client(2, &high, NO_LINK_KIND);
    box.set_property(HINT, TYPED_VALUE(range));
}

} // namespace

bool refresh_money_field(WIDGET* box, int32_t amount, MONEY_HINT hint, int32_t lowest, int32_t highest)
{
    if (!box)
        return false;
    set_money_hint(*box, hint, lowest, highest);
    // A box the user has just typed into shows the amount stored (or kept,
    // when the text was refused) at once, the focus on it or not.
    const STRING text = money_text(amount);
    TYPED_VALUE shown;
    if (box->get_property(TEXT, shown) && shown.as_string() == text)
        return true;
    return box->set_property(TEXT, TYPED_VALUE(text));
}

bool refresh_unset_money_field(WIDGET* box, MONEY_HINT hint, int32_t lowest, int32_t highest)
{
    if (!box)
        return false;
    set_money_hint(*box, hint, lowest, highest);
    return box->set_property(TEXT, TYPED_VALUE(STRING()));
}

bool read_typed_money(const STRING& text, int32_t& amount)
{
    int32_t digits = 0;
    for (const char16_t unit : text.view())
        digits += unit >= u'0' && unit <= u'9' ? 1 : 0;
    if (digits == 0 || digits > MOST_DIGITS)
        return false;
    const int32_t display = cash_get_currency_index();
    const int64_t typed = cash_parse_text(text);
    const int64_t base = display > 0 ? cash_convert(typed, display, 0) : typed;
    if (base < INT32_MIN || base > INT32_MAX)
        return false;
    amount = int32_t(base);
    return true;
}
