#pragma once
#include "database/editor/panels/shared/linked_record_page.h"
#include "database/editor/panels/shared/record_page_class.h"

class INJURY;
class POPUP_BUTTON;

// INJURY_DETAIL_PANEL ('ijdp', layout "injury detail"): an injury's name
// and sentence name (each also in every language), its category, cause,
// season and seriousness, the four flags of its flag byte, its two other
// flags and 'oo28', its chance and its numbers.
//
// The category and cause pop-ups list their entries by text; season and
// seriousness keep their own order. A typed number that is no number or
// does not fit its field is refused and the stored value shown again.
class INJURY_DETAIL_PANEL : public LINKED_RECORD_PAGE {
public:
    enum FIELD : int32_t { CATEGORY, CAUSE, SEASON, PHYS, SPEC, INJE, ISOL, ISCO, CHANCE, MINIMUM_DAYS, EXTRA_DAYS,
        INAT, ISRC, SERIOUSNESS, MAPC, GKPC, DCPC, OO28, FIELD_COUNT };
    static const uint32_t FIELD_IDS[FIELD_COUNT];

    TQ_PAGE_CLASS_WITH_LAYOUT(INJURY_DETAIL_PANEL)

    INJURY* get_injury();

protected:
    // Fills the four pop-ups and shows the injury again.
    void page_initialised() override;
    TQ_LINKED_PAGE_FIELD_TABLE

private:
    WIDGET* get_field_widget(FIELD field) { return widgets[field].find(*this, FIELD_IDS[field]); }
    void fill_choices();
    bool store_field(FIELD field, const EVENT& event);
    bool refresh_field(FIELD field);

    CACHED_CHILD widgets[FIELD_COUNT];
};
