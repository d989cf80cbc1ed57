#pragma once
#include "database/editor/panel_framework/editor_panel.h"
#include "database/editor/panels/name_fields.h"
#include "database/editor/panels/record_chooser.h"
#include "database/editor/panels/record_holders.h"
#include "database/editor/panels/record_page.h"

class CLUB;
class DATA_ITEM_LIST;
class STARTING_PLAYER_RECORD_INFO;

// CLUB_DETAIL_PANEL ('cdtp', layout "club detail"): a club's five names
// (each also in every language), nation, reputation, the two numbers
// 'mora' (0 to 20) and 'yefo', its manager and its two player records, an
// appearances record and a goals record, each with a holder, his names and
// the count.
//
// The names and their language buttons are locked while a change file has
// set the club's names. The nation is locked while the first team has a
// division. Unticking the manager makes him leave the club. A holder
// picked from the list gives his names to the record before his id; while
// a holder is linked his names come from him and cannot be typed.
//
// A typed number that is no number or does not fit its field stores
// nothing and the stored value is shown again; 'mora' takes any whole
// number and stores it held to 0 to 20.
class CLUB_DETAIL_PANEL : public EDITOR_DATA_PANEL {
public:
    // The number boxes; the names and the player records have their own.
    enum CHILD : int32_t { LONG_NAME, REPUTATION, MORA, YEFO, CHILD_COUNT };
    static const uint32_t CHILD_IDS[CHILD_COUNT];
    enum GROUP : int32_t { NATION_GROUP, MANAGER_GROUP, GROUP_COUNT };
    static const LINKED_RECORD_IDS GROUPS[GROUP_COUNT];
    static constexpr uint32_t REPUTATION_EVENT = four_char_code("strp");
    static constexpr int32_t LOWEST_MORA = 0;
    static constexpr int32_t HIGHEST_MORA = 20;

    CLUB_DETAIL_PANEL();
    ~CLUB_DETAIL_PANEL() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    void get_layout_name(TYPED_VALUE& out) const override;

    // The ids of the page's widgets go to on_widget_message; 'shwx' shows
    // the manager again (another page may have changed him).
    bool handle_message(uint32_t id, EVENT& event) override;
    // Null keeps what the page shows.
    bool set_record(const TYPED_VALUE& record) override;
    // The keyboard focus to the long name.
    bool set_initial_focus() override;
    bool on_widget_message(uint32_t widget_id, EVENT& event) override;

    CLUB* get_club();
    WIDGET* get_child(CHILD child);
    WIDGET* get_group_child(GROUP group, int32_t part);
    bool is_linked(GROUP group) const { return linked[group]; }
    bool is_holder_linked(RECORD_HOLDERS::KIND kind) const { return holders.is_linked(kind); }
    // The club's player records; null while it has none.
    STARTING_PLAYER_RECORD_INFO* get_player_records();

private:
    static bool is_own_event(uint32_t id);
    void refresh_all();
    bool refresh_number(CHILD child);
    bool refresh_group(GROUP group);
    void refresh_holders();
    void restore_record_chooser();

    bool set_name(int32_t field, const STRING& text);
    bool set_number(CHILD child, const STRING& text);
    bool set_link_flag(GROUP group, bool is_set);
    bool pick(GROUP group, int32_t index);
    bool toggle_record_chooser(uint32_t id, bool pressed);
    bool store_language_names(const EVENT& reply);
    DATA_ITEM_LIST* get_list(GROUP group);
    const DATABASE_RECORD* linked_record(GROUP group);

    CACHED_CHILD children[CHILD_COUNT];
    CACHED_CHILD group_widgets[GROUP_COUNT][3];
    PAGE_RECORD club;
    RECORD_CHOOSER chooser;
    NAME_FIELDS names;
    RECORD_HOLDERS holders;
    DATA_ITEM_LIST* lists[GROUP_COUNT] = {};
    bool linked[GROUP_COUNT] = {};
};
