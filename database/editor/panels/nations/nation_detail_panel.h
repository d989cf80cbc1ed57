#pragma once
#include "database/editor/panels/shared/linked_record_page.h"
#include "database/editor/panels/shared/record_page_class.h"

class NATION;

// NATION_DETAIL_PANEL ('ndtp', layout "nation detail"): a nation's four
// names (each also in every language; the three-letter name always in
// capitals), its region, reputation, continent, capital, national stadium
// and manager, and its two player records.
//
// Once the continent is ticked it cannot be cleared here. Unticking the
// manager takes him off the nation's staff. Every region of the database
// is offered, however many there are.
class NATION_DETAIL_PANEL : public LINKED_RECORD_PAGE {
public:
    enum CHILD : int32_t { REGION, REPUTATION, CHILD_COUNT };
    static const uint32_t CHILD_IDS[CHILD_COUNT];
    enum GROUP : int32_t { CONTINENT_GROUP, CAPITAL_GROUP, STADIUM_GROUP, MANAGER_GROUP, GROUP_COUNT };

    TQ_PAGE_CLASS_WITH_LAYOUT(NATION_DETAIL_PANEL)

    NATION* get_nation();

protected:
    // Fills the region pop-up and shows the nation again.
    void page_initialised() override;
    TQ_LINKED_PAGE_OWN_FIELDS
    STRING name_typed(int32_t field, const STRING& text) override;
    const DATABASE_RECORD* linked_record(int32_t group) override;
    void clear_link(int32_t group) override;
    void group_refreshed(int32_t group, WIDGET* box, WIDGET* button) override;

private:
    WIDGET* get_child(CHILD child);
    bool refresh_region();
    bool refresh_reputation();
    void fill_regions();
    bool set_group_record(int32_t group, int32_t table_index);

    CACHED_CHILD children[CHILD_COUNT];
    bool regions_filled = false;
};
