#pragma once
#include "database/editor/panels/shared/linked_record_page.h"
#include "database/editor/panels/shared/record_page_class.h"

#include <vector>

class CLUB;
class TABLE;
class TEAM;

// CLUB_COMPETITIONS_PANEL ('ccmp', layout "club competitions"): the
// competitions of a club's senior team (its division, shown only, with a
// hint that sends the user to the competition page; the last division, the
// further competition 'cocu' with its number 'succ', the other division,
// each linked through the page's one chooser 'dtip'; the last position),
// the club's weighted divisions, and for a club of the continent of unique
// id 3 its five seasons' coefficients with their total.
//
// The weighted divisions change as one undoable list through the database
// editor: an add appends weight 0 without competition, a removal takes the
// entry named by the first selected row's id (a sorted table removes the
// entry selected), and a clear empties the list without a question.
class CLUB_COMPETITIONS_PANEL : public LINKED_RECORD_PAGE {
public:
    enum GROUP : int32_t { LAST_DIVISION_GROUP, COCU_GROUP, OTHER_DIVISION_GROUP, GROUP_COUNT };
    static constexpr uint32_t WEIGHTS_TABLE = four_char_code("clrd");
    static constexpr uint32_t COEFFICIENT_BOX = four_char_code("uebo");
    static constexpr uint32_t COEFFICIENT_TABLE = four_char_code("ueco");
    static constexpr int32_t SEASON_COUNT = 5;
    static constexpr int32_t COEFFICIENT_CONTINENT = 3;

    // A weighted division: its weight and its competition's unique id.
    struct WEIGHTED_DIVISION {
        int32_t weight;
        int32_t competition_id;
        bool operator==(const WEIGHTED_DIVISION&) const = default;
    };

    TQ_PAGE_CLASS_WITH_LAYOUT(CLUB_COMPETITIONS_PANEL)

    bool set_initial_focus() override { return true; }

    CLUB* get_club();
    std::vector<WEIGHTED_DIVISION> get_weighted_divisions();

protected:
    // Shows the club again.
    void page_initialised() override;
    TQ_LINKED_PAGE_OWN_FIELDS
    const DATABASE_RECORD* linked_record(int32_t group) override;

private:
    TEAM* get_senior_team();
    TABLE* get_weights_table();
    bool refresh_division();
    bool refresh_number(uint32_t id);
    bool set_number(uint32_t id, const STRING& text);
    bool store_weighted_divisions(const std::vector<WEIGHTED_DIVISION>& entries);
    bool fill_weights();
    bool refresh_weight_row(int32_t entry);
    bool set_weight(int32_t entry, const STRING& text);
    bool remove_selected_weight();
    void open_weight_chooser(int32_t entry);
    bool on_weight_chosen(EVENT& event);
    void release_weight_toggle(EVENT& event);
    bool refresh_coefficients();
    bool set_coefficient(int32_t season, const STRING& text);

    CACHED_CHILD division_label;
    CACHED_CHILD last_position_box;
    CACHED_CHILD number_box;
    CACHED_CHILD weights_table;
    CACHED_CHILD coefficient_box;
    CACHED_CHILD coefficient_table;
    DATA_ITEM_LIST* weight_list = nullptr;
};
