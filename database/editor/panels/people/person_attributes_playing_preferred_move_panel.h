#pragma once
#include "database/editor/panels/people/person_page.h"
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
class PERSON_ATTRIBUTES_PLAYING_PREFERRED_MOVE_PANEL : public PERSON_PAGE {
public:
    static constexpr int32_t MOVE_COUNT = 48;
    static constexpr uint32_t MOVE_CHANGED = four_char_code("mpve");

    TQ_PAGE_CLASS_WITH_LAYOUT(PERSON_ATTRIBUTES_PLAYING_PREFERRED_MOVE_PANEL)

    bool on_widget_message(uint32_t widget_id, EVENT& event) override;

    TABLE* get_table();
    bool refresh();
    bool set_move(uint64_t bits, bool ticked);

protected:
    // 'mpve'.
    bool is_own_event(uint32_t id) const override;
    // Makes the rows.
    void page_initialised() override { fill_moves(); }
    void show_person(PERSON& shown) override;

private:
    void fill_moves();

    CACHED_CHILD table;
    bool filled = false;
};
