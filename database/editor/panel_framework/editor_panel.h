#pragma once
#include "database/editor/panel_framework/list_event_links.h"
#include "tqos/text/string.h"
#include "ui/widgets/container.h"

#include <cstdint>

class DATA_ITEM_LIST;
class DATABASE_RECORD;
class MENU_ITEM_SOURCE;

// The bases of every page on which the editor shows and changes a record:
//
//   EDITOR_BASE_PANEL     every record panel: set the record shown, the
//                         title and id, the first focus, the layout name
//   EDITOR_PANEL          a record-type page (a sub-screen of the editor
//                         screen; its id is its class tag): its choice
//                         list, record creation and deletion, its pages
//   EDITOR_DATA_PANEL     a detail page: one group of fields of the
//                         record, each field's changes handled by the
//                         widget's id
//
// The road of showing a record: the record list sends 'dits' with 'slct'
// (the table index) through the page's select link -> select_record ->
// set_title, set_title_id, set_record -> every visible detail page's
// set_record, which refreshes its widgets (set_widget_text ...).
class EDITOR_BASE_PANEL : public CONTAINER {
public:
    static constexpr PROPERTY_CODE LAYOUT_FILE = four_char_code("file");

    EDITOR_BASE_PANEL();
    ~EDITOR_BASE_PANEL() override;

    // The record as a pointer value, or a value that is no pointer (null,
    // the long 0) for none.
    virtual bool set_record(const TYPED_VALUE& record) = 0;
    virtual void set_title(STRING title) = 0;
    virtual void set_title_id(uint32_t id) = 0;
    virtual bool set_initial_focus() = 0;
    // Whether the database editor has a database loaded.
    virtual bool is_database_loaded() const;
    // The panel's layout in "panels/".
    virtual void get_layout_name(TYPED_VALUE& out) const = 0;

    // 'file' the layout name.
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;

protected:
    // Every scrolling box below goes back to its left edge: a page shown
    // instead of another starts there, whatever the last was scrolled to.
    void show_from_left_edge();
};

// A detail page.
class EDITOR_DATA_PANEL : public EDITOR_BASE_PANEL {
public:
    EDITOR_DATA_PANEL();
    ~EDITOR_DATA_PANEL() override;

    // Both go to the nearest EDITOR_BASE_PANEL above the parent (the
    // direct parent is passed over); nowhere when there is none.
    void set_title(STRING title) override;
    void set_title_id(uint32_t id) override;
    bool set_initial_focus() override { return true; }

    // One child widget's message, by the child's id; a page answers true
    // and does nothing while no database is loaded.
    virtual bool on_widget_message(uint32_t widget_id, EVENT& event) = 0;

    // While the page handles an event, it is the database editor's
    // workplace: a field its controls change is noted as shown on it, by
    // the ids of the pages that show it (the record-type page, the page it
    // shows and, in a tree of pages, the tree's page), so that an undo or a
    // redo of the field can show it there.
    bool dispatch_event(EVENT& event) override;

    // 'dtiu' with 'indx' (the record's table index) and 'type' (the
    // enclosing record-type page's record type) to every record list of
    // the current screen. Nothing without a record or such a page.
    void notify_record_changed(const DATABASE_RECORD* record);

    // Above the parent, the first ancestor of the class; null for none.
    template <typename PANEL>
    PANEL* find_enclosing() const;
};

// A record-type page.
class EDITOR_PANEL : public EDITOR_BASE_PANEL {
public:
    static constexpr uint32_t SELECT_RECORD = four_char_code("dits");
    static constexpr uint32_t HEADING = four_char_code("edpl");

    // [SECTION] What the editor screen drives
    //
    // Every visible EDITOR_BASE_PANEL anywhere below gets the record; the
    // walk never stops early. Another record than the one shown closes the
    // pages' open choosers first; another record or page is shown from its
    // left edge.
    bool set_record(const TYPED_VALUE& record) override;
    // "<title>: <text>" on the heading 'edpl'.
    void set_title(STRING text) override;
    // 'ttid' on the heading 'edpl'.
    void set_title_id(uint32_t id) override;
    // A new record of the page's type; its table index, or -1.
    virtual int32_t create_record() = 0;
    virtual bool delete_current_record() = 0;
    virtual bool can_create_record() = 0;
    // False when there is no current record.
    virtual bool get_current_record_name(STRING& out);
    virtual bool can_delete_record() = 0;
    virtual bool has_current_record() = 0;
    // Clubs only.
    virtual bool can_add_team();
    virtual bool can_delete_team();
    // Whether the screen menu shows the page as a submenu of its pages.
    virtual bool has_several_pages();
    // One item per visible child of the 'asub' container, its 'name' as
    // text and its id as value, sending 'SUBO'. False without a submenu or
    // such a container.
    virtual bool build_page_menu(MENU_ITEM_SOURCE* screen_menu, MENU_ITEM_SOURCE* submenu);
    // The page's choice list (DATABASE_EDITOR::get_item_list with a tag of
    // its own).
    virtual void get_item_list(DATA_ITEM_LIST*& out) = 0;
    // The record at the table index becomes the page's record.
    virtual bool select_record(int32_t table_index) = 0;

    // [SECTION] Overrides
    // 'dits' selects 'slct'; 'init' makes the select link first.
    bool handle_message(uint32_t id, EVENT& event) override;
    // 'sele' and 'dcle' answer the links' events (true when empty too).
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    // 'sele' and 'dcle' replace the links' events; 'evtf' and 'evtg' aim
    // them (and go on to the container).
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    // [SECTION] Helpers
    //
    // The page's own 'titl', read once.
    const STRING& get_title();
    // The cached choice list, fetched while there is none; a list fetched
    // without a current entry gets entry 0. Null for none.
    DATA_ITEM_LIST* get_panel_data_item_list();
    // The editor screen lets go of it when the database changes.
    void drop_item_list() { item_list = nullptr; }
    // The type of the page's choice list; RECORD_TYPE_NONE without one.
    int32_t get_record_type();
    // The record the choice list has current; null for none.
    DATABASE_RECORD* get_current_record();
    // The record the page shown shows: the current one, unless the page
    // shows a record of its (a club's team page, the team).
    virtual DATABASE_RECORD* get_record_of_shown_page() { return get_current_record(); }
    // 'disa' on every child of every container child: two levels down.
    void set_children_disabled(bool disabled);
    // The select link becomes a new 'dits' aimed at the page itself.
    bool init_select_link();
    EVENT* get_select_event() const { return list_links.select.get_event(); }

private:
    LIST_EVENT_LINKS list_links;
    STRING title;
    DATA_ITEM_LIST* item_list = nullptr;
    // The visible child of the 'asub' container; null for none.
    const WIDGET* find_shown_page();

    // The record last handed to the pages and the page shown then
    // (compared only).
    const void* shown_record = nullptr;
    const WIDGET* shown_page = nullptr;
};

template <typename PANEL>
PANEL* EDITOR_DATA_PANEL::find_enclosing() const
{
    CONTAINER* parent = get_parent();
    for (CONTAINER* above = parent ? parent->get_parent() : nullptr; above; above = above->get_parent())
        if (PANEL* panel = dynamic_cast<PANEL*>(above))
            return panel;
    return nullptr;
}
