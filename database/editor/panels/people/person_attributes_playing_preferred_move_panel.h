#pragma once
#include "database/editor/panel_framework/editor_panel.h"
#include "database/editor/panels/shared/record_page.h"
#include "database/editor/panels/shared/record_page_class.h"

#include <cstdint>

class PERSON;
class TABLE;

// PERSON_ATTRIBUTES_PLAYING_PREFERRED_MOVE_PANEL ('papm', layout "person att
// play pref move"): a player's preferred moves, 48 named rows of the table
// 'pmtb' with a check box each; move n is bit n of the player's 64-bit
// mask. Ticking or unticking changes that bit only: bits 48 to 63 are
// kept. A person who is no stored player changes nothing.
class PERSON_ATTRIBUTES_PLAYING_PREFERRED_MOVE_PANEL : public EDITOR_DATA_PANEL {
public:
    static constexpr int32_t MOVE_COUNT = 48;
    static constexpr uint32_t MOVE_CHANGED = four_char_code("mpve");

    TQ_PAGE_CLASS_WITH_LAYOUT(PERSON_ATTRIBUTES_PLAYING_PREFERRED_MOVE_PANEL)

    // 'init' makes the rows; 'mpve' goes to on_widget_message.
    bool handle_message(uint32_t id, EVENT& event) override;
    bool set_record(const TYPED_VALUE& record) override;
    bool on_widget_message(uint32_t widget_id, EVENT& event) override;

    PERSON* get_person();
    TABLE* get_table();
    bool refresh();
    bool set_move(uint64_t bits, bool ticked);

private:
    void fill_moves();

    CACHED_CHILD table;
    PAGE_RECORD person;
    bool filled = false;
};
