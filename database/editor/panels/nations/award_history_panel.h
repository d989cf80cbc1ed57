#pragma once
#include "database/editor/panels/shared/entry_table_page.h"
#include "database/editor/panels/shared/record_page_class.h"

class DATA_ITEM_LIST;

// AWARD_HISTORY_PANEL ('ahdp', layout "award history"): who won an award
// in past years, a row per entry of the table 'htbl': the year, then the
// first, second and third place, each a person picked in the record
// picker (its box 'pvwi' ticked, its name from the person) or a name
// typed in 'pnwi'. Every change is an undoable edit; a person picked
// brings his name in the same step.
class AWARD_HISTORY_PANEL : public ENTRY_TABLE_PAGE {
public:
    static constexpr int32_t PLACE_COUNT = 3;
    static constexpr uint16_t EMPTY_YEAR = 1900;

    TQ_PAGE_CLASS_WITH_LAYOUT(AWARD_HISTORY_PANEL)

protected:
    TQ_ENTRY_TABLE_PAGE_HOOKS

private:
    bool set_place_name(int32_t index, int32_t place, const STRING& text);
    bool tick_place(int32_t index, int32_t place, bool ticked);
    bool open_person_chooser(int32_t index, int32_t place);
    WIDGET* get_place_child(int32_t index, int32_t place, uint32_t id);

    DATA_ITEM_LIST* people = nullptr;
    // The place the open picker was opened for.
    int32_t chooser_place = -1;
};
