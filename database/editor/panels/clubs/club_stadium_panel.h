#pragma once
#include "database/editor/panels/shared/date_field.h"
#include "database/editor/panels/shared/linked_record_page.h"
#include "database/editor/panels/shared/record_page_class.h"

class CLUB;
class STADIUM_CHANGE;

// CLUB_STADIUM_PANEL ('cstd', layout "club stadium"): the ground side of a
// club: its stadium and whether it rents it, its reserve stadium, the home
// match day of its main team, its attendances and facility figures, and its
// two planned changes of ground, an expansion and a move, each with its
// dates and a ground used meanwhile.
//
// Picking the club's stadium makes it the old stadium of the planned
// changes too, in the same undo step. A planned change is made whole (team,
// type, old stadium, capacity) in one undo step, and unticked it is
// deleted. The page's chooser opens no record on a double click.
class CLUB_STADIUM_PANEL : public LINKED_RECORD_PAGE {
public:
    enum GROUP : int32_t { STADIUM_GROUP, RESERVE_GROUP, EXPANSION_GROUND_GROUP, NEW_STADIUM_GROUP,
        MOVE_GROUND_GROUP, GROUP_COUNT };
    enum CHILD : int32_t { RENT, HOME_DAY, AVERAGE, LOWEST, HIGHEST, HFPC, TRAINING, ACADEMY, YOUTH, EXPANDS,
        CAPACITY, EXPANSION_START, EXPANSION_END, EXPANSION_BOX, MOVE_START, MOVE_END, MOVE_BOX, CHILD_COUNT };
    static const uint32_t CHILD_IDS[CHILD_COUNT];

    TQ_PAGE_CLASS_WITH_LAYOUT(CLUB_STADIUM_PANEL)

    bool on_widget_message(uint32_t widget_id, EVENT& event) override;
    bool set_initial_focus() override { return true; }

    CLUB* get_club();
    // The club's planned changes, found again on every call; null for none.
    STADIUM_CHANGE* get_expansion();
    STADIUM_CHANGE* get_move();

protected:
    // Fills the home days.
    void page_initialised() override;
    bool is_own_event(uint32_t id) const override;
    void refresh_fields() override;
    const DATABASE_RECORD* linked_record(int32_t group) override;
    bool is_link_set(int32_t group) override;
    void clear_link(int32_t group) override;
    void store_pick(int32_t group, int32_t table_index) override;
    void group_refreshed(int32_t group, WIDGET* box, WIDGET* button) override;

private:
    WIDGET* get_child(CHILD child);
    STADIUM_CHANGE* find_change(uint8_t change_type);
    bool refresh_number(CHILD child);
    bool set_number(CHILD child, const STRING& text);
    bool refresh_rent();
    bool refresh_home_day();
    bool refresh_expansion();
    bool refresh_move();
    bool set_planned_change(uint8_t change_type, bool wanted);
    bool open_date_chooser(CHILD child);
    bool store_date(const EVENT& reply);

    CACHED_CHILD children[CHILD_COUNT];
    DATE_CHOOSER dates;
    bool days_filled = false;
};
