#pragma once
#include "database/editor/forward.h"
#include "database/editor/panels/shared/kept_record_page.h"
#include "database/editor/panels/shared/record_page.h"
#include "database/editor/panels/shared/record_page_class.h"

#include <vector>

class DATA_ITEM_LIST;
class TABLE;
class TEAM;

// COMPETITION_TEAM_PANEL ('cmtp', layout "competition team"): the teams
// that play in a competition (those whose division it is), a row per team
// in the table 'tmtb' in the order of the table of teams. A listed team is
// exchanged for a team picked in the record picker ('swap'); 'filt' shows
// the club page filtered to the competition's clubs.
//
// An exchange swaps the two teams' divisions, last divisions and last
// positions and, when the teams belong to different nations, their clubs'
// other divisions. It is checked first and made whole as one undoable
// step, or not at all: no half-exchanged pair is ever left.
//
//   set_record -> the competition's teams -> a row each, 'filt', 'swap'
//   'swap' -> picker -> 'adit' -> exchange_teams -> the row shows the new team
class COMPETITION_TEAM_PANEL : public KEPT_RECORD_PAGE {
public:
    static constexpr uint32_t TEAM_TABLE = four_char_code("tmtb");
    static constexpr uint32_t SWAP = four_char_code("swap");
    static constexpr uint32_t SHOW_CLUBS = four_char_code("filt");
    static constexpr uint32_t SELECTION_CHANGED = four_char_code("tems");

    TQ_PAGE_CLASS_WITH_LAYOUT(COMPETITION_TEAM_PANEL)
    // The competition; null keeps nothing and answers false.
    bool set_record(const TYPED_VALUE& record) override;
    bool set_initial_focus() override { return true; }
    bool on_widget_message(uint32_t widget_id, EVENT& event) override;

    // The table indexes of the listed teams, row n showing entry n.
    const std::vector<int32_t>& get_team_list() const { return teams; }
    TABLE* get_table();

protected:
    // 'swap', the picker's reply, 'filt' and the table's selection.
    bool is_own_event(uint32_t id) const override;

private:
    DATABASE_RECORD* kept_record() override { return competition.get(); }
    void fill_team_list();
    void fill_table();
    void fill_row(int32_t row);
    bool refresh_swap();
    bool on_swap();
    bool swap_team(const EVENT& reply);
    bool show_clubs();
    DATA_ITEM_LIST* get_team_list_choices();

    PAGE_RECORD competition;
    std::vector<int32_t> teams;
    CACHED_CHILD table;
    CACHED_CHILD swap_button;
    CACHED_CHILD filter_button;
    DATA_ITEM_LIST* choices = nullptr;
};

// Exchanges the competition places of two teams through the editor's
// setters as one undoable step: division, last division and last position
// each way and, when their nations differ, the other divisions of their
// clubs' first teams. Refused (false, nothing changed, nothing recorded)
// when either is missing, both are one team, or the nations differ and a
// team has no club with a first team; should a setter still refuse, the
// steps before it are undone.
bool exchange_teams(DATABASE_EDITOR& editor, TEAM& listed, TEAM& picked);
