/*
 * Gives the shared reference page two callbacks that do nothing, in place of a real creator and
 * deleter, so no path through this page adds or removes a currency.
 */
#include "database/editor/panels/world/currency_panel.h"

#include "database/code/record_types.h"
#include "tqos/properties/class_registry.h"

static DATABASE_RECORD* make_no_currency(DATABASE_EDITOR&)
{
    return nullptr;
}

static bool delete_no_currency(DATABASE_EDITOR&, int32_t)
{
    return false;
}

CURRENCY_PANEL::CURRENCY_PANEL()
    : REFERENCE_RECORD_PANEL(RECORD_TYPE_CURRENCY, four_char_code("cudl"), make_no_currency, delete_no_currency,
          "currency", OFFERS::NOTHING)
{
}

TQ_DEFINE_PAGE_CLASS(CURRENCY_PANEL, "curp")
