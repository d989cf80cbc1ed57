#pragma once
#include "database/editor/panels/shared/linked_record_page.h"
#include "database/editor/panels/shared/record_page_class.h"

class WEATHER;

// WEATHER_DETAIL_PANEL ('whdp', layout "weather detail"): a weather
// record's name and, for the season the record page picked ('poss', 0
// spring to 3 winter), the day the season starts and its seventeen wind,
// rain and temperature values.
//
// Every value goes to its setter with the season in bits 16 to 23 and the
// number below; a typed number that is no number or does not fit its
// field (16 bits for the start day, 8 for the others) is refused and the
// stored one shown again, so a number never reaches the season bits.
class WEATHER_DETAIL_PANEL : public LINKED_RECORD_PAGE {
public:
    enum FIELD : int32_t { NAME, START_DAY, CALM, BREEZY, GUSTY, STRONG, GALE, DRY, WET, DRIZZLE, SHOWERS, DOWNPOUR,
        FREEZING, COLD, MILD, FINE, WARM, HOT, VERY_HOT, FIELD_COUNT };
    static const uint32_t FIELD_IDS[FIELD_COUNT];

    TQ_PAGE_CLASS_WITH_LAYOUT(WEATHER_DETAIL_PANEL)

    // The keyboard focus to the name.
    bool set_initial_focus() override;
    // 'poss' the season shown; written (0 to 3), every field shows that
    // season. Anything else changes nothing.
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    WEATHER* get_weather();
    int32_t get_season() const { return season; }

protected:
    TQ_LINKED_PAGE_FIELD_TABLE

private:
    WIDGET* get_field_widget(FIELD field) { return widgets[field].find(*this, FIELD_IDS[field]); }
    bool store_field(FIELD field, const STRING& typed);
    bool refresh_field(FIELD field);

    CACHED_CHILD widgets[FIELD_COUNT];
    int32_t season = 0;
};
