#pragma once
#include "database/editor/panel_framework/editor_panel.h"
#include "database/editor/panels/shared/record_page_class.h"

class PERSON;

// PERSON_PANEL ('prsp', layout "person"): the editor screen's page of
// people. The record list picks a person by table index; the pages under
// the container named by 'asub' show him (the detail page 'dtls' first
// after a person is made, the page named by 'dsub' at the start). Only the
// page shown gets the person; a page shown later gets him when the editor
// screen selects him again.
//
// 'poss' is the page shown: 'NULL' until a page has been shown; writing
// it shows the page of that id (an id that names no page changes
// nothing).
class PERSON_PANEL : public EDITOR_PANEL {
public:
    static constexpr uint32_t DETAIL_PAGE = four_char_code("dtls");
    static constexpr PROPERTY_CODE SHOWN_PAGE = four_char_code("poss");
    static constexpr PROPERTY_CODE FIRST_PAGE = four_char_code("dsub");
    static constexpr uint32_t NO_PAGE = four_char_code("NULL");

    TQ_PAGE_CLASS_WITH_LAYOUT(PERSON_PANEL)

    // 'init' shows the first page once; until a person is shown the pages
    // are disabled.
    bool handle_message(uint32_t id, EVENT& event) override;
    // The pages are disabled while the record is no person (the editor
    // screen's reset hands over none) and enabled again with one.
    bool set_record(const TYPED_VALUE& record) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    // Shows the detail page, ticks it in the page menu and gives every
    // page below its first focus.
    bool set_initial_focus() override;
    // A new player, "New" "Person"; his table index, or -1.
    int32_t create_record() override;
    bool delete_current_record() override;
    bool can_create_record() override { return true; }
    bool get_current_record_name(STRING& out) override;
    bool can_delete_record() override;
    bool has_current_record() override { return true; }
    bool has_several_pages() override { return true; }
    bool build_page_menu(MENU_ITEM_SOURCE* screen_menu, MENU_ITEM_SOURCE* submenu) override;
    void get_item_list(DATA_ITEM_LIST*& out) override;
    // False for an index outside the table or an empty place.
    bool select_record(int32_t table_index) override;

    uint32_t get_shown_page() const { return shown_page; }

private:
    bool show_page(uint32_t id);
    void show_default_page();
    PERSON* current_person();

    uint32_t shown_page = NO_PAGE;
    bool showing_person = false;
    MENU_ITEM_SOURCE* page_menu = nullptr;
    MENU_ITEM_SOURCE* screen_menu = nullptr;
};
