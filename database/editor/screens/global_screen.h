#pragma once
#include "tqos/containers/reference.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/menu_item.h"
#include "ui/screens/screen.h"

#include <cstdint>

class SUB_OPTIONS;

// GLOBAL_SCREEN: the base of the editor's three screens (editor 2, options
// 3, info 4). It gives each of them:
//   pages          one child container ('asub', 'scrn' for the screen
//                  itself) holds the pages; one is shown at a time ('SUBO'
//                  with 'id  '), the first time 'dsub'
//   screen menu    built on 'init' from the pages (a page with pages of its
//                  own gives a submenu), published as the global 'subo';
//                  its ticks and collapsed submenus travel as 'sost'
//   globals        'subt' the subtitle (the version, then the page's),
//                  'csub' the page shown
//   the quit question on 'QUIT'
//   'file'         the layout name each screen answers
class GLOBAL_SCREEN : public SCREEN {
public:
    static constexpr uint32_t PAGE_CONTAINER = four_char_code("asub");
    static constexpr uint32_t FIRST_PAGE = four_char_code("dsub");
    static constexpr uint32_t THE_SCREEN_ITSELF = four_char_code("scrn");
    static constexpr uint32_t MENU_STATE = four_char_code("sost");
    static constexpr uint32_t SUBTITLE = four_char_code("subt");
    static constexpr uint32_t CURRENT_PAGE = four_char_code("csub");
    static constexpr uint32_t SCREEN_MENU = four_char_code("subo");
    static constexpr uint32_t SHOW_PAGE = four_char_code("SUBO");

    explicit GLOBAL_SCREEN(uint32_t screen_id);
    ~GLOBAL_SCREEN() override;

    bool handle_message(uint32_t id, EVENT& event) override;
    // Ready from the first question on.
    bool is_ready() override;
    // Not while the database editor loads or saves: the pass runs a step a
    // tick over tables that must not change under it, and the window only
    // paints its progress meanwhile.
    bool takes_user_input() const override;
    // 'file' the layout name; 'sost' the menu state (false without a menu).
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    // 'sost' is kept, and applied to the menu at the next 'scst'.
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    // The screen's layout in "screens/".
    virtual void get_layout_name(TYPED_VALUE& out) const = 0;
    // The options of a screen without pages; false here and in every screen
    // of the editor.
    virtual bool get_sub_options(SUB_OPTIONS& options);

    // Shows the page (hiding its siblings) when there is one, copying its
    // 'subt' to the screen's; the id becomes the current page either way.
    // True.
    bool show_sub_screen(uint32_t page_id);
    // 'disa' = !enabled on every item, submenus included.
    void update_screen_menu(bool enabled);
    // The quit question: with unsaved changes "Exit Editor - Unsaved
    // Changes" (Yes 'SAVE', No 'EXIT', Cancel 'NOEX'), then the pending
    // flag; otherwise "Exit Editor?" (Yes 'EXIT', No 'NOEX'). The system's
    // request to end ('sysq', a SIGTERM) asks only about unsaved changes:
    // without them the program ends at once. True.
    bool confirm_exit(const EVENT& quit);
    // The quit question's Yes: a save, after which the program ends only
    // when the save succeeded ('dbsv'). Nothing to save (no database)
    // drops the pending exit. A save already under way is the one asked
    // for; during a load the save is refused and the exit dropped. The
    // editor screen saves its own way.
    bool save_for_exit();
    // On 'dbsv' while the quit question's save is pending: 'EXIT' when the
    // save wrote everything; otherwise the pending exit is dropped. While
    // another save follows (asked during this one), the exit waits for it.
    void finish_exit_after_save();

    uint32_t get_current_sub_screen() const { return current_sub_screen; }
    bool is_exit_question_pending() const { return exit_question_pending; }
    MENU_ITEM_SOURCE* get_screen_menu() const { return screen_menu.get(); }

protected:
    void set_exit_question_pending(bool pending) { exit_question_pending = pending; }
    // While the database editor loads or saves, a command that reads or
    // changes the open database (save, open, undo) must not run: the
    // database is being replaced or written. True, with the user told why,
    // when the command is refused.
    static bool refuse_while_busy();

private:
    void build_screen_menu();
    bool build_menu_from_pages(CONTAINER& pages);
    void build_menu_from_options();

    uint32_t ready_state = 0;
    bool exit_question_pending = false;
    MENU_ITEM_SOURCE_REF screen_menu;
    TYPED_VALUE stored_menu_state { int32_t(0) };
    uint32_t current_sub_screen = 0;
};

// The menu state of a menu: per item, by its index, its 'cola' and 'tick'
// and, for a submenu, 'itms' with the same for its items.
PROPERTY_VALUE_LIST get_menu_state(const MENU_ITEM_SOURCE& menu);
// Items without an entry, or whose entry is no property list, are left
// alone; entries past the last item are ignored.
void apply_menu_state(MENU_ITEM_SOURCE& menu, const PROPERTY_VALUE_LIST& state);
