#pragma once
#include "database/editor/screens/global_screen.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/system/folder.h"

#include <cstdint>

class DATA_ITEM_PANEL;
class EDITOR_PANEL;
class FILTER;
class INPUT_STREAM;

// EDITOR_SCREEN: the screen on which a database is edited (layout
// "editor"), screen id 2. Its pages are the record-type pages (their ids
// their class codes); one record list ('dtip') follows the page shown,
// beside the menu bar and the progress panel.
//
// The screen starts the database editor's loads and saves, asks for undo
// and redo, has the current page create and delete records, follows record
// links and filters, and answers the database editor's notices:
//   'dbld' loaded      the pages forget their lists, the person page shows
//   'dbsv' saved, 'dbrs' undone or redone: every record list again
//   'dbed' one record changed by undo or redo: its page shows it
//   'dbms' the modified flag: the menu states again
//   'rsdi' the database is going: the pages forget their lists
// The menu states travel as screen globals (update_menu_state), which the
// menu bar applies.
//
// What the user typed counts: before the modified flag is read ('QUIT',
// 'OPN?') or a save starts, the focus leaves the focused widget, so that
// an edit box still being typed in hands its value to its page.
class EDITOR_SCREEN : public GLOBAL_SCREEN {
public:
    static constexpr uint32_t SCREEN_ID = 2;
    static constexpr uint32_t RECORD_LIST = four_char_code("dtip");
    static constexpr uint32_t PERSON_PAGE = four_char_code("prsp");
    // Set on a screen going back from the info screen's Open Editor: once
    // it has started it asks for a database as a new one would.
    static constexpr PROPERTY_CODE ASK_FOR_DATABASE = four_char_code("askd");
    enum class LOAD_DIALOG : uint8_t { NO, OPEN };
    enum class FORCE : uint8_t { NO, YES };

    explicit EDITOR_SCREEN(LOAD_DIALOG load_dialog = LOAD_DIALOG::NO);
    // From a saved state: the page it showed (with its inner page and the
    // team that shows), and no load dialog.
    explicit EDITOR_SCREEN(INPUT_STREAM& saved_state);
    ~EDITOR_SCREEN() override;

    bool handle_message(uint32_t id, EVENT& event) override;
    void get_layout_name(TYPED_VALUE& out) const override;
    // 'askd' true asks for a database once the screen has started.
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;
    // After the screen's own part: the page shown, the inner page it shows
    // ('NULL' for none), the team of a team page (-1 for none) and the
    // screen menu's state (its folders folded or not, its ticks).
    void save_extra_state(TQOS_MSG& stream) override;

    bool opens_load_dialog() const { return load_dialog == LOAD_DIALOG::OPEN; }

    // [SECTION] Pages and the record list (editor_screen.cpp)
    //
    // Shows the page, makes it current and connects the record list; true
    // only when every step succeeded.
    bool show_sub_screen(uint32_t page_id);
    // The page whose id is the current sub-screen becomes the current
    // panel when it is a record-type page; then the menu states.
    bool find_current_panel();
    // The record list shows the current page's list with its links; without
    // force, a list already shown only has its page show the current entry.
    bool connect_record_list(FORCE force);
    // Ticks the page's item of the screen menu (and its inner page).
    bool select_sub_screen_menu(uint32_t page_id);
    // The shared lists of the type rebuilt (for clubs the team lists too),
    // then 'dtiu' to every record list.
    bool broadcast_data_item_update(int32_t table_index, int32_t record_type);
    // For another database: the lists forget their lists, the pages their
    // lists and records.
    bool reset_panels();
    // The page shown again, as it was left, on a screen rebuilt from its
    // saved state; then the record list and the menu states.
    bool on_screen_start();
    bool on_sub_option(EVENT& event);
    // F1 to F12 show the pages of the screen menu; Escape, when nothing
    // took it, closes the current page's open choosers.
    bool on_key(EVENT& event);

    EDITOR_PANEL* get_current_panel() const { return current_panel; }
    DATA_ITEM_PANEL* get_record_list();
    const FOLDER& get_database_folder() const { return database_folder; }

    // [SECTION] Commands (editor_screen_commands.cpp)
    bool update_menu_state();
    bool ask_load_database(EVENT& event);
    bool show_load_dialog(EVENT& event);
    bool on_load_reply(EVENT& event);
    // The info screen instead of this one: a fresh start without a
    // database, and with one the way back here.
    void go_to_info_screen();
    bool load_database(bool backup);
    bool show_save_dialog();
    bool save_database(EVENT& event);
    bool create_record();
    bool confirm_delete_record();
    bool delete_record();
    bool add_team();
    bool confirm_delete_team();
    bool delete_team();
    bool follow_hyperlink(uint32_t target_panel, int32_t table_index);
    bool apply_filter(uint32_t target_panel, FILTER* filter);
    // The record an undo or a redo changed shown on its page, with the
    // page that holds the field changed when its place is known (`place`,
    // or a group record's that the page shown shows). A place on the page
    // of another record, which it names (`place_record`: a player's club
    // cleared on his club's Squad page), is shown with that record.
    bool open_record(int32_t record_type, int32_t table_index, const PROPERTY_VALUE_LIST* group_records = nullptr,
        const PROPERTY_VALUE_LIST* place = nullptr, const PROPERTY_VALUE_LIST* place_record = nullptr);
    // The page a record is shown on (a team on its club's page, a national
    // team on its nation's) and the index of the record that page shows;
    // false when no page shows it.
    bool page_showing(int32_t record_type, int32_t table_index, uint32_t& page_id, int32_t& index);
    bool confirm_undo_all();
    // The focus leaves the focused widget (an edit box hands over what was
    // typed), then 'dbbs' to every widget; the widget then has the keys
    // again, so that a dialog the command opens gives them back to it.
    void finish_pending_edits();
    // What a box tells around the hand-overs of its typing: the database
    // editor keeps what a typing put aside stored, and takes it back when
    // the typing finishes.
    bool on_typing_notice(EVENT& event);

private:
    void refresh_after_change();
    // The menu states again and the busy pointer released, the lists left
    // as they are.
    void refresh_menus();
    void release_busy_pointer();
    EDITOR_PANEL* find_page_of_type(int32_t record_type);
    // "Delete <name>": Yes sends the reply to the screen.
    bool ask_delete_question(const STRING& name, uint32_t reply);
    bool start_save_into(const FOLDER* folder);
    // The submenu of the page shown in the screen menu; null for none.
    MENU_ITEM_SOURCE* shown_page_submenu();
    // On a screen rebuilt from its saved state, the inner page it left is
    // ticked in its page's submenu (with its team) and shown.
    void show_inner_page_left();
    // The current page's inner page of the id ticked in its submenu (the
    // entry of the team at the position, for a team page; -1 for any) and
    // shown; false, nothing changed, when the submenu offers no such entry
    // or has it greyed.
    bool show_inner_page(uint32_t inner_page, int32_t team_position);
    // The place an undo or a redo names for the field it changed ('plac':
    // the record-type page, its inner page, the page of a tree of pages
    // inside) shown for the record the current page shows, a team's on the
    // page of that team; nothing for a place of another page.
    void show_place_of_field(const PROPERTY_VALUE_LIST& place, int32_t record_type, int32_t table_index);

    DATA_ITEM_PANEL* record_list = nullptr;
    bool record_list_looked_up = false;
    EDITOR_PANEL* current_panel = nullptr;
    // The folder chosen in the load dialog, and whether its load is under
    // way: it becomes a recent folder only when it has loaded.
    FOLDER database_folder;
    bool load_on_trial = false;
    LOAD_DIALOG load_dialog;
    // What a saved state names, until the screen has started and shown it.
    bool page_left_pending = false;
    uint32_t inner_page_left = 0;
    int32_t team_position_left = -1;
    PROPERTY_VALUE_LIST menu_left;
    // What the delete questions ask about, kept with the question so that
    // the answer deletes that record whatever is current by then.
    int32_t delete_record_type = -1;
    int32_t delete_unique_id = -1;
    int32_t delete_team_club_id = -1;
    int32_t delete_team_id = -1;
    // The folder a Save As chose, while the question about the files it
    // replaces is open.
    FOLDER save_as_folder;
    bool save_as_pending = false;
    // A Save As is under way: its folder becomes a recent one only when
    // every file was written there.
    bool save_as_on_trial = false;
    // A save was asked while one ran: it starts when that one has ended.
    bool save_wanted = false;
    // The typing finishing took back what was stored while it was put
    // aside: the pages show the records again once it is stored.
    bool typing_taken_back = false;
    int32_t busy_count = 0;
};
