#pragma once
#include "database/editor/panels/shared/paged_record_panel.h"
#include "database/editor/panels/shared/record_page.h"
#include "database/editor/panels/shared/record_page_class.h"

class CLUB;

// CLUB_PANEL ('clbp', layout "club"): the editor screen's page of clubs.
// Besides the club's own pages its page menu holds one submenu ('ctit') for
// each further team (positions 1 and 2 of the club's teams), titled by the
// team's "short_abb" form, with those of the team pages 'tdet', 'tsqd' and
// 'tstf' that the layout holds; each entry's 'indx' is the team's position. A team page shows the team
// of its 'sein', which the club page keeps equal to the ticked entry's
// 'indx'. The senior team has no submenu: the club's own pages show it.
//
// The submenus are built again whenever another club arrives or the club's
// team count no longer matches them (an undone team deletion), keeping the
// ticked team page when the new club has that team, else showing the
// first page.
class CLUB_PANEL : public PAGED_RECORD_PANEL {
public:
    static constexpr uint32_t TEAM_MENU = four_char_code("ctit");
    static constexpr uint32_t TEAM_DETAIL_PAGE = four_char_code("tdet");
    static constexpr uint32_t TEAM_SQUAD_PAGE = four_char_code("tsqd");
    static constexpr uint32_t TEAM_STAFF_PAGE = four_char_code("tstf");
    static constexpr PROPERTY_CODE TEAM_POSITION = four_char_code("sein");
    static constexpr int32_t MOST_TEAMS = 3;

    TQ_PAGE_CLASS_WITH_LAYOUT(CLUB_PANEL)

    // Null forgets the club, takes the team submenus away and shows the
    // first page in place of a team page.
    bool set_record(const TYPED_VALUE& record) override;
    // A new club; its table index, or -1.
    int32_t create_record() override;
    bool delete_current_record() override;
    bool can_create_record() override { return true; }
    bool get_current_record_name(STRING& out) override;
    // Never a league-body club, one of the fixed clubs or a club whose main
    // team has a division; otherwise as the record list allows.
    bool can_delete_record() override;
    bool has_current_record() override { return true; }
    bool can_add_team() override;
    // While the last of two or three teams has no division and the
    // deletion can take it (it came with a club of its own).
    bool can_delete_team() override;
    void get_item_list(DATA_ITEM_LIST*& out) override;
    bool select_record(int32_t table_index) override;

    // A further team; the club's table index, 0 when none was added.
    int32_t add_team();
    // The removed team's table index, -1 when none was.
    int32_t delete_last_team();
    // The "short" form of the team the deletion would take; false when
    // there is none.
    bool get_last_team_name(STRING& out);

    CLUB* get_club();
    static bool is_team_page(uint32_t id);
    // On a team page, the team of its position; else the club.
    DATABASE_RECORD* get_record_of_shown_page() override;

protected:
    void page_shown(WIDGET* page, uint32_t id) override;

private:
    // True when the wanted team page was ticked again.
    bool build_team_menus(CLUB* club, int32_t wanted_position, uint32_t wanted_page);
    int32_t count_team_menus() const;
    void apply_team_position();
    void rebuild();

    PAGE_RECORD club;
};
