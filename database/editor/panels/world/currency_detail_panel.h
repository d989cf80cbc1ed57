#pragma once
#include "database/editor/panels/shared/linked_record_page.h"
#include "database/editor/panels/shared/record_page_class.h"

class CURRENCY_RECORD;

// CURRENCY_DETAIL_PANEL ('cudp', layout "currency detail"): a currency's
// name, short name, three-letter name and symbol, and its three exchange
// figures.
//
// A figure that is no number, 0 or below is refused and the stored one
// shown again: money is shown and typed through these figures, and a zero
// rate would divide by zero once the database is read again. The title
// and the record lists follow the stored name.
class CURRENCY_DETAIL_PANEL : public LINKED_RECORD_PAGE {
public:
    enum FIELD : int32_t { NAME, SHORT_NAME, THREE_LETTER_NAME, SYMBOL, EXCHANGE_RATE, SECOND_RATE, THIRD_RATE,
        FIELD_COUNT };
    static const uint32_t FIELD_IDS[FIELD_COUNT];

    TQ_PAGE_CLASS_WITH_LAYOUT(CURRENCY_DETAIL_PANEL)

    bool set_initial_focus() override { return true; }

    CURRENCY_RECORD* get_currency();

protected:
    // Shows the currency again.
    void page_initialised() override;
    TQ_LINKED_PAGE_FIELD_TABLE

private:
    bool store_field(FIELD field, const STRING& typed);
    bool refresh_field(FIELD field);

    CACHED_CHILD widgets[FIELD_COUNT];
};
