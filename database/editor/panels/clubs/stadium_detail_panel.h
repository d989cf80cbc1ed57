#pragma once
#include "database/editor/panels/shared/linked_record_page.h"
#include "database/editor/panels/shared/record_page_class.h"

class IS_NUMBER_ATTACHMENT;
class STADIUM;

// STADIUM_DETAIL_PANEL ('sdtp', layout "stadium detail"): a stadium's name
// (also in every language), its capacities, four flags, decay, pitch size
// and type, state, two international-use levels, and its city, owner club
// and neighbour stadium.
//
// The seating can never exceed the capacity: its box takes 0 to the
// capacity, and a capacity below it lowers it in the same undo step.
// Showing a stadium whose pitch type or state is 0 shows grass and good
// without writing anything.
class STADIUM_DETAIL_PANEL : public LINKED_RECORD_PAGE {
public:
    enum GROUP : int32_t { CITY_GROUP, OWNER_GROUP, NEIGHBOUR_GROUP, GROUP_COUNT };

    TQ_PAGE_CLASS_WITH_LAYOUT(STADIUM_DETAIL_PANEL)

    STADIUM* get_stadium();

    // The texts of the pop-ups' values; empty for a value without one.
    static STRING pitch_type_text(int32_t type);
    static STRING stadium_state_text(int32_t state);
    static STRING international_use_text(int32_t use);

protected:
    // Fills the pop-ups and shows the stadium again.
    void page_initialised() override;
    TQ_LINKED_PAGE_FIELD_TABLE
    const DATABASE_RECORD* linked_record(int32_t group) override;

private:
    bool refresh_field(int32_t row);
    void fill_popups();
    void attach_seating_check();

    static constexpr int32_t FIELD_COUNT = 15;
    CACHED_CHILD fields[FIELD_COUNT];
    IS_NUMBER_ATTACHMENT* seating_check = nullptr;
    bool popups_filled = false;
};
