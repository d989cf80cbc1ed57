#pragma once
#include "database/editor/panel_framework/editor_panel.h"
#include "database/editor/panels/clubs/team_container_record.h"
#include "database/editor/panels/shared/colour_request.h"
#include "database/editor/panels/shared/record_page.h"
#include "database/editor/panels/shared/record_page_class.h"

class DB_COLOUR_PAIR;
class TABLE;
class TEAM_CONTAINER;

// TEAM_CONTAINER_COLOURS_PANEL ('tccl', layout "team container colours"):
// the kits of a club or a nation, the page both record pages hold. The
// table 'pfta' shows every kit ("strip") in five rows: its number, its
// foreground, background and outline colours as colour buttons beside a
// preview of the kit drawn in them, and its style in a pop-up. A record
// with fewer than two kits shows the default home and away kits.
//
// Every change is one undoable edit of the kit list: a colour chosen in
// the colour dialog, a style, a kit added ('add ': black, white and black,
// style 0), the selected kit deleted ('remv'; the first two cannot be,
// 'delt' is disabled on them) and all kits cleared ('cler': the empty
// list, whose undo gives back every kit). A record with fewer than two
// kits takes the default ones into the list with its first change.
//
// The table is built again whenever a record is given, the same one
// included, since undo and redo reach the page that way.
class TEAM_CONTAINER_COLOURS_PANEL : public EDITOR_DATA_PANEL {
public:
    static constexpr uint32_t KIT_TABLE = four_char_code("pfta");
    static constexpr uint32_t DELETE_BUTTON = four_char_code("delt");
    static constexpr uint32_t COLOUR_PRESSED = four_char_code("colr");
    static constexpr uint32_t COLOUR_CHOSEN = four_char_code("ncol");
    static constexpr uint32_t STYLE_CHOSEN = four_char_code("seki");
    static constexpr uint32_t ADD = four_char_code("add ");
    static constexpr uint32_t REMOVE = four_char_code("remv");
    static constexpr uint32_t CLEAR = four_char_code("cler");
    static constexpr uint32_t SELECTION_CHANGED = four_char_code("ptse");
    static constexpr int32_t ROWS_PER_KIT = 5;
    // Styles 1 to 33 have a preview; 0 is "None".
    static constexpr int32_t STYLE_COUNT = 34;
    enum COLOUR_KIND : int32_t { FOREGROUND, BACKGROUND, OUTLINE, COLOUR_KIND_COUNT };
    static const uint32_t COLOUR_KIND_IDS[COLOUR_KIND_COUNT];

    TQ_PAGE_CLASS_WITH_LAYOUT(TEAM_CONTAINER_COLOURS_PANEL)

    // 'shwx' builds the table; the page's ids go to on_widget_message.
    bool handle_message(uint32_t id, EVENT& event) override;
    bool set_record(const TYPED_VALUE& record) override;
    bool on_widget_message(uint32_t widget_id, EVENT& event) override;

    // Null once its table no longer holds the record shown.
    TEAM_CONTAINER* get_container() { return record.get(); }
    // The kit as the page shows it: stored, or the default of its place
    // (style 255 for a kit beyond the list).
    DB_COLOUR_PAIR get_kit(int32_t kit);

    bool fill_pfta();
    // 'delt' is enabled while a kit after the first two is selected.
    bool refresh_delt();
    bool choose_colour(int32_t kit, uint32_t kind);
    bool set_colour(const EVENT& reply);
    bool set_kit_style(int32_t kit, int32_t style);
    bool add_item();
    bool remove_selected();
    bool clear_all();

    TABLE* get_table();

private:
    void add_kit_rows(TABLE& table, int32_t kit);
    // One kit change through the editor; the table is built again when
    // it is taken.
    bool store(int32_t kit, bool add, bool remove, const DB_COLOUR_PAIR& colours);

    TEAM_CONTAINER_RECORD record;
    CACHED_CHILD table;
    CACHED_CHILD delete_button;
    COLOUR_REQUEST colour_request;
};
