#pragma once
#include "database/editor/panels/shared/creatable_record_panel.h"
#include "database/editor/panels/shared/record_page_class.h"

// WEATHER_PANEL ('wthp', layout "weather"): the editor screen's page of
// weather records, which the user creates and deletes. Its page menu
// offers the four seasons; the season picked ('poss', 0 spring to 3
// winter) is the one the detail page 'dtls' shows and edits. A deleted
// weather record leaves no city naming it, in one undo step.
class WEATHER_PANEL : public CREATABLE_RECORD_PANEL {
public:
    static constexpr int32_t SEASON_COUNT = 4;

    TQ_PAGE_CLASS_WITH_LAYOUT(WEATHER_PANEL)

    bool has_several_pages() override { return true; }
    // The four seasons, then the pages of the layout's page container.
    bool build_page_menu(MENU_ITEM_SOURCE* screen_menu, MENU_ITEM_SOURCE* submenu) override;
    // 'poss' the season; written, it goes to 'dtls' as well (and is not
    // kept without one). A value outside 0 to 3 changes nothing.
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    int32_t get_season() const { return season; }

private:
    int32_t season = 0;
};
