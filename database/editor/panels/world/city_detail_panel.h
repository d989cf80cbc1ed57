#pragma once
#include "database/editor/panels/shared/linked_record_page.h"
#include "database/editor/panels/shared/record_page_class.h"

class CITY;

// CITY_DETAIL_PANEL ('ctdp', layout "city detail"): a city's name and the
// name of its citizens (each also in every language, locked while a change
// file has named the city), latitude, longitude, altitude, the 'attr'
// figure, the class of its inhabitants, its nation, language and weather,
// and the media sources that cover it.
//
// Once the city has a nation it can be replaced but not cleared; the
// language and the weather can be cleared. A typed number that is no
// number or does not fit its field is refused and the stored value shown
// again.
class CITY_DETAIL_PANEL : public LINKED_RECORD_PAGE {
public:
    enum CHILD : int32_t { LATITUDE, LONGITUDE, ALTITUDE, ATTR, INHABITANTS, MEDIA, CHILD_COUNT };
    static const uint32_t CHILD_IDS[CHILD_COUNT];
    enum GROUP : int32_t { NATION_GROUP, LANGUAGE_GROUP, WEATHER_GROUP, GROUP_COUNT };
    // The classes of inhabitants, 0 (unknown) to 15 (more than 20,000,000).
    static constexpr int32_t INHABITANT_CLASSES = 16;

    TQ_PAGE_CLASS_WITH_LAYOUT(CITY_DETAIL_PANEL)

    CITY* get_city();

protected:
    // Fills the inhabitants pop-up.
    void page_initialised() override;
    TQ_LINKED_PAGE_OWN_FIELDS
    const DATABASE_RECORD* linked_record(int32_t group) override;
    void group_refreshed(int32_t group, WIDGET* box, WIDGET* button) override;

private:
    WIDGET* get_child(CHILD child);
    bool store_child(CHILD child, const EVENT& event);
    bool refresh_child(CHILD child);
    void fill_inhabitants();

    CACHED_CHILD children[CHILD_COUNT];
    bool inhabitants_filled = false;
};
