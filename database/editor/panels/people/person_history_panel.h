#pragma once
#include "database/editor/panels/shared/entry_table_page.h"
#include "database/editor/panels/shared/record_page_class.h"
#include "database/editor/record_creation.h"

class DATA_ITEM_LIST;
class PERSON;
class PLAYING_HISTORY;

// PERSON_HISTORY_PANEL ('phsp', layout "person history"): a person's
// playing history, a row per season line in the table 'htbl': the year,
// the team (ticked and picked in the record picker through the row's
// toggle, "Unknown" without one), the fee (ticked, typed in the display
// currency), on loan, appearances and goals (each ticked, or "-" for not
// counted).
//
// Every edit, adding and deleting lines included, is an undoable step
// through the database editor. A line the user never gave anything, its
// year 1900 or earlier (a new line never given a year) and every other
// field as Add Season made it, is deleted when the page turns to another
// person or the screen is left; one an undo emptied stays for its redo. A
// line with a team, a fee, a loan or a count given is kept, with or without
// a year. Before a save ('dbbs') the list is handed back whole: the save
// leaves a line given nothing out of the files and takes nothing away.
// Handing back, which only happens after the page changed something, sorts
// the person's lines into his history files and counts his career totals
// again. After 'dbbs' the page lets the person go, so that no edit reaches
// a line the save moved; the screen shows him again after the save.
class PERSON_HISTORY_PANEL : public ENTRY_TABLE_PAGE {
public:
    // The year a new line holds until one is given, and any before it:
    // shown empty.
    static constexpr int16_t LAST_UNSET_YEAR = int16_t(FIRST_HISTORY_YEAR);
    static constexpr int32_t HIGHEST_COUNT = 99;
    static constexpr uint8_t NOT_COUNTED = 255;
    static constexpr int32_t NO_FEE = -1;
    static constexpr int32_t HIGHEST_FEE = 2000000000;
    enum COLUMN : int32_t { YEAR_COLUMN, TEAM_COLUMN, FEE_COLUMN, ON_LOAN_COLUMN, APPEARANCES_COLUMN, GOALS_COLUMN, COLUMN_COUNT };

    TQ_PAGE_CLASS_WITH_LAYOUT(PERSON_HISTORY_PANEL)

    // A person not shown before: the one shown till now is handed back,
    // then the new one's lines are read (from his history files when the
    // table has none yet).
    bool set_record(const TYPED_VALUE& record) override;
    bool handle_message(uint32_t id, EVENT& event) override;

    PERSON* get_person();
    PLAYING_HISTORY* get_line(int32_t index);
    // The child of the row's cell in the column; the cell itself for id 0.
    WIDGET* get_cell_child(int32_t index, COLUMN column, uint32_t id);

protected:
    TQ_ENTRY_TABLE_PAGE_HOOKS
    void leave_record() override;
    void entry_deleted() override { changed = true; }

private:
    bool store(int32_t index, FIELD_SETTER setter, TYPED_VALUE value);
    bool store_count(int32_t index, FIELD_SETTER setter, const STRING& text);
    bool store_fee(int32_t index, const STRING& text);
    bool tick_team(int32_t index, bool ticked);
    bool open_team_chooser(int32_t index);
    void hand_back();
    // The words under the table shown for a person whose seasons the
    // history files could not give, hidden otherwise.
    void show_whether_seasons_read();

    DATA_ITEM_LIST* teams = nullptr;
    CACHED_CHILD unread_words;
    // Whether the page changed the person's lines since he was shown.
    bool changed = false;
};
