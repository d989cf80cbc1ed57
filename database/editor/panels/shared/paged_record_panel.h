#pragma once
#include "database/editor/forward.h"
#include "database/editor/panel_framework/editor_panel.h"

class MENU_ITEM;

// PAGED_RECORD_PANEL: a record-type page that shows one of its pages at a
// time, picked from its submenu of the editor screen's page menu.
//
// 'poss' is the page shown: 'NULL' until a page has been shown; writing it
// shows the page of that id alone ('shwx'); an id that names no page
// changes nothing. On 'init' the page named by the skin's 'dsub' is shown
// once. The first focus shows the detail page 'dtls', ticks its menu entry
// and gives every page below its own first focus.
class PAGED_RECORD_PANEL : public EDITOR_PANEL {
public:
    static constexpr uint32_t DETAIL_PAGE = four_char_code("dtls");
    static constexpr PROPERTY_CODE SHOWN_PAGE = four_char_code("poss");
    static constexpr PROPERTY_CODE FIRST_PAGE = four_char_code("dsub");
    static constexpr uint32_t NO_PAGE = four_char_code("NULL");

    using CREATOR = DATABASE_RECORD* (*)(DATABASE_EDITOR& editor);
    using DELETER = bool (*)(DATABASE_EDITOR& editor, int32_t table_index);
    // A creator of the record class's own create function (which answers
    // its own class): `creator_of<create_city>`.
    template <auto CREATE>
    static DATABASE_RECORD* creator_of(DATABASE_EDITOR& editor)
    {
        return CREATE(editor);
    }

    PAGED_RECORD_PANEL();
    ~PAGED_RECORD_PANEL() override;

    bool handle_message(uint32_t id, EVENT& event) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;
    bool set_initial_focus() override;
    bool has_several_pages() override { return true; }
    // Keeps both menus, then one entry per page.
    bool build_page_menu(MENU_ITEM_SOURCE* screen_menu, MENU_ITEM_SOURCE* submenu) override;

    uint32_t get_shown_page() const { return shown_page; }
    MENU_ITEM_SOURCE* get_page_menu() const { return page_menu; }

    // The first ticked entry of the menu, submenus searched in order; null
    // for none.
    static MENU_ITEM* find_ticked_item(const MENU_ITEM_SOURCE* menu);

protected:
    // Shows the child of that id alone; false when there is none.
    bool show_page(uint32_t id);
    // Hands the editor screen the page menu as it now stands ('subo').
    void publish_page_menu();
    // Shows the page alone and ticks its entry in the page menu.
    void show_and_tick_page(uint32_t id);
    // The page's entry greyed (a click on it then does nothing) or open
    // again; whether it changed.
    bool grey_page_entry(uint32_t id, bool greyed);
    // What choosing an empty place of the table does to the pages' widgets.
    enum class EMPTY_PLACE : uint8_t { DISABLES_PAGES, LEAVES_PAGES };
    // The record at the place of the table becomes the record shown: the
    // title, the title id and every visible page. The pages' widgets are
    // disabled for an empty place (and enabled for a record) unless told to
    // leave them. False for a place outside the table or an empty one.
    bool select_record_in_table(
        int32_t record_type, int32_t table_index, EMPTY_PLACE empty = EMPTY_PLACE::DISABLES_PAGES);
    // Every detail page below, shown or not, takes its first focus.
    void give_pages_first_focus();
    // A new record through the creator, once a database is loaded: its
    // table index, or -1.
    int32_t create_record_with(CREATOR creator);
    // The record list's current record through the deleter; false without
    // a list or an editor.
    bool delete_current_record_with(DELETER deleter);
    // Called after a page has been shown.
    virtual void page_shown(WIDGET* page, uint32_t id);

private:
    uint32_t shown_page = NO_PAGE;
    MENU_ITEM_SOURCE* page_menu = nullptr;
    MENU_ITEM_SOURCE* screen_menu = nullptr;
};
