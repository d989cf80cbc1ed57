#pragma once
#include "database/editor/panels/shared/linked_record_page.h"
#include "database/editor/panels/shared/record_page_class.h"

class CLUB;

// CLUB_DETAIL_PANEL ('cdtp', layout "club detail"): a club's five names
// (each also in every language), nation, reputation, the two numbers
// 'mora' (0 to 20) and 'yefo', its manager and its two player records.
//
// The nation is locked while the first team has a division. Unticking the
// manager makes him leave the club. A typed number that is no number or
// does not fit its field stores nothing and the stored value is shown
// again; the reputation takes no number below what a load gives back (1),
// and 'mora' takes any whole number and stores it held to 1 to 20, as a
// load lifts a morale below 1.
class CLUB_DETAIL_PANEL : public LINKED_RECORD_PAGE {
public:
    enum CHILD : int32_t { REPUTATION, MORA, YEFO, CHILD_COUNT };
    static const uint32_t CHILD_IDS[CHILD_COUNT];
    enum GROUP : int32_t { NATION_GROUP, MANAGER_GROUP, GROUP_COUNT };
    static constexpr uint32_t REPUTATION_EVENT = four_char_code("strp");
    static constexpr int32_t LOWEST_MORA = 1; // the least morale a load keeps
    static constexpr int32_t HIGHEST_MORA = 20;

    TQ_PAGE_CLASS_WITH_LAYOUT(CLUB_DETAIL_PANEL)

    // 'shwx' shows the manager again (another page may have changed him).
    bool handle_message(uint32_t id, EVENT& event) override;

    CLUB* get_club();

protected:
    TQ_LINKED_PAGE_OWN_FIELDS
    const DATABASE_RECORD* linked_record(int32_t group) override;
    void clear_link(int32_t group) override;
    void store_pick(int32_t group, int32_t table_index) override;
    void group_refreshed(int32_t group, WIDGET* box, WIDGET* button) override;

private:
    WIDGET* get_child(CHILD child) { return children[child].find(*this, CHILD_IDS[child]); }
    bool refresh_number(CHILD child);
    bool set_number(CHILD child, const STRING& text);

    CACHED_CHILD children[CHILD_COUNT];
};
