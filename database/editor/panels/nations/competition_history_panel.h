#pragma once
#include "database/editor/panels/shared/entry_table_page.h"
#include "database/editor/panels/shared/record_page_class.h"

class DATA_ITEM_LIST;

// COMPETITION_HISTORY_PANEL ('cmhp', layout "competition history"): a
// competition's past editions, a row per entry of the table 'chst': the
// year, the winner, runner-up and third, the host stadium and the two host
// nations, each picked in the record picker from its button. Every change
// is an undoable edit.
//
// The columns follow the kind of the teams the history names: club teams
// show the stadium, national teams the hosts, no teams neither. A team
// stands at most once among the three places, and the second host is
// never the host.
class COMPETITION_HISTORY_PANEL : public ENTRY_TABLE_PAGE {
public:
    enum TEAM_KIND : int32_t { CLUB_TEAMS, NATIONAL_TEAMS, NO_TEAMS };
    enum COLUMN : int32_t { YEAR, WINNER, RUNNER_UP, THIRD, STADIUM, HOST, SECOND_HOST, COLUMN_COUNT };
    static constexpr uint16_t EMPTY_YEAR = 1900;

    TQ_PAGE_CLASS_WITH_LAYOUT(COMPETITION_HISTORY_PANEL)

    TEAM_KIND get_team_kind() const { return team_kind; }
    // Stores the record at the table index (-1 none) into the column of
    // entry n, as the picker's answer does.
    bool store_pick(int32_t index, COLUMN column, int32_t table_index);

protected:
    TQ_ENTRY_TABLE_PAGE_HOOKS
    void prepare_table(TABLE& table) override;

private:
    TEAM_KIND find_team_kind();
    bool open_chooser(int32_t index, COLUMN column);
    // The team list offers teams of the history's kind only.
    void keep_to_team_kind(DATA_ITEM_LIST* list);

    TEAM_KIND team_kind = NO_TEAMS;
    DATA_ITEM_LIST* lists[3] = {};
    // The column the open picker was opened for.
    COLUMN chooser_column = YEAR;
};
