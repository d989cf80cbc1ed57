#pragma once
#include "database/editor/panels/shared/kept_record_page.h"
#include "database/editor/panels/shared/record_page.h"
#include "database/editor/panels/shared/record_page_class.h"

#include <vector>

class CLUB;
class DATA_ITEM_LIST;
class STARTING_CLUB_HISTORY;
class TABLE;
class TYPED_LIST;

// CLUB_HISTORY_PANEL ('clhp', layout "club history"): a club's past
// seasons, a row per history line of its senior team in table order: the
// year, the division (a link, picked in the record picker through the
// row's toggle), the position, the games played, won, drawn and lost, the
// goals for and against and the points.
//
// Every change, adding and removing lines included, is one undoable step
// through the database editor's history-row setter, which takes a whole
// line. A row's id and its events' 'indx' are the line's place in the
// club's list, so a sorted table edits the right line; a sorted table
// keeps its sort after an edit, an add or a removal. A number the cell
// shows already changes nothing; a text that is not a whole number inside
// the column's range is refused and the stored figure shown again.
class CLUB_HISTORY_PANEL : public KEPT_RECORD_PAGE {
public:
    static constexpr uint32_t TABLE_ID = four_char_code("clht");
    static constexpr uint32_t REMOVE_BUTTON = four_char_code("delt");
    static constexpr int32_t COLUMN_COUNT = 10;
    static constexpr int32_t DIVISION_COLUMN = 1;
    // The list items of a line, as the setter takes it.
    enum ITEM : int16_t { ENTRY, DELETE, DIVISION, YEAR, FIRST_BYTE_FIGURE = 4, FIRST_SHORT_FIGURE = 9, ITEM_COUNT = 12 };

    TQ_PAGE_CLASS_WITH_LAYOUT(CLUB_HISTORY_PANEL)

    // The club; null answers false and keeps what the page shows.
    bool set_record(const TYPED_VALUE& record) override;
    bool set_initial_focus() override { return true; }
    bool on_widget_message(uint32_t widget_id, EVENT& event) override;

    CLUB* get_club();
    TABLE* get_table();
    // The club's lines, asked of the database editor each time: an undo
    // may take a line away at any moment.
    std::vector<STARTING_CLUB_HISTORY*> get_lines();
    // The twelve items of line `entry`; for a place outside the list a new
    // line's: no division, year 0 and zeros.
    TYPED_LIST build_line_values(int32_t entry);

protected:
    // The page's ids and the figures' events.
    bool is_own_event(uint32_t id) const override;

private:
    DATABASE_RECORD* kept_record() override;
    bool fill_table();
    bool add_row(int32_t entry);
    bool refresh_row(int32_t entry);
    bool store_line(const TYPED_LIST& values);
    bool set_figure(int32_t column, int32_t entry, const STRING& text);
    bool add_line();
    bool remove_selected_line();
    void confirm_clear();
    bool clear_lines();
    void update_remove_button();
    void open_division_chooser(int32_t entry);
    bool on_division_chosen(EVENT& event);
    void release_division_toggle(EVENT& event);
    DATA_ITEM_LIST* get_division_list();

    PAGE_RECORD club;
    DATA_ITEM_LIST* division_list = nullptr;
    CACHED_CHILD table;
    CACHED_CHILD remove_button;
};
