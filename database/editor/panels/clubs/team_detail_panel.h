#pragma once
#include "database/editor/panels/shared/linked_record_page.h"
#include "database/editor/panels/shared/record_page_class.h"

class CLUB;
class TEAM;

// TEAM_DETAIL_PANEL ('tdtp', layout "team detail"): one further team of a
// club (position 1 or 2 of its teams, chosen by 'sein'): its type, own
// name and short name (each shown as derived while the team has none of
// its own), reputation, manager, stadium and whether it is rented, home
// match day, division (shown only), last division and last position.
//
// The record given is the club. The senior team (position 0) is never
// shown here: it shares the club's unique id, and the club's own pages
// show it. A position the club lacks shows nothing and edits nothing.
class TEAM_DETAIL_PANEL : public LINKED_RECORD_PAGE {
public:
    enum CHILD : int32_t {
        TYPE, OWN_NAME, NAME, OWN_SHORT_NAME, SHORT_NAME, REPUTATION, RENT, HOME_DAY, DIVISION, DIVISION_SET,
        LAST_POSITION, CHILD_COUNT
    };
    static const uint32_t CHILD_IDS[CHILD_COUNT];
    enum GROUP : int32_t { MANAGER_GROUP, STADIUM_GROUP, LAST_DIVISION_GROUP, GROUP_COUNT };
    static constexpr PROPERTY_CODE TEAM_POSITION = four_char_code("sein");

    TQ_PAGE_CLASS_WITH_LAYOUT(TEAM_DETAIL_PANEL)

    // 'shwx' shows the manager again.
    bool handle_message(uint32_t id, EVENT& event) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    // 'sein' shows the club's team at that position.
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;
    // The club; null keeps what the page shows.
    bool set_record(const TYPED_VALUE& record) override;
    bool set_initial_focus() override { return true; }
    bool on_widget_message(uint32_t widget_id, EVENT& event) override;

    TEAM* get_team();
    bool has_own_name() const { return own_name; }
    bool has_own_short_name() const { return own_short_name; }

protected:
    // Fills the two pop-ups and shows the team again.
    void page_initialised() override;
    bool is_own_event(uint32_t id) const override;
    void record_shown(DATABASE_RECORD& shown) override;
    void refresh_fields() override;
    const DATABASE_RECORD* linked_record(int32_t group) override;
    void clear_link(int32_t group) override;
    void store_pick(int32_t group, int32_t table_index) override;
    void group_refreshed(int32_t group, WIDGET* box, WIDGET* button) override;

private:
    WIDGET* get_child(CHILD child);
    void fill_popups();
    bool refresh_name(bool short_name);
    bool refresh_number(CHILD child);
    bool refresh_rent();
    bool refresh_division();
    bool set_name(bool short_name, const STRING& text);
    bool set_own_name(bool short_name, bool is_set);
    bool set_number(CHILD child, const STRING& text);

    PAGE_RECORD club;
    CACHED_CHILD children[CHILD_COUNT];
    int8_t position = 0;
    bool own_name = false;
    bool own_short_name = false;
    bool popups_filled = false;
};
