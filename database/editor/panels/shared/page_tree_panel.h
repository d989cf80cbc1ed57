#pragma once
#include "database/editor/panel_framework/editor_panel.h"
#include "database/editor/panels/shared/record_page.h"

#include <cstdint>

class TREE_MENU;

// PAGE_TREE_PANEL: a record page that groups pages behind one tree menu
// 'tree'. Picking an entry (the tree's select event) shows the page below
// with the entry's id ('shwx', so that it fills itself); 'sopt' reads and
// sets the page shown. The page remembered survives a change of record.
// Another page than the one shown comes up from its left edge.
//
// An entry may name a group of pages instead (a container that is no
// page): the group is shown, and every page in it is shown again too, so
// that a page that fills itself when shown does so for the record the page
// handed it while it was hidden. Being shown hides a page's siblings, so
// each page of a group stands alone in its own place.
class PAGE_TREE_PANEL : public EDITOR_DATA_PANEL {
public:
    static constexpr uint32_t SHOWN_PAGE = four_char_code("sopt");
    static constexpr uint32_t TREE = four_char_code("tree");

    ~PAGE_TREE_PANEL() override;

    bool handle_message(uint32_t id, EVENT& event) override;
    // Every page below gets the record, shown or not; the page shown is
    // shown again, so that its list is rebuilt for the record.
    bool set_record(const TYPED_VALUE& record) override;
    bool on_widget_message(uint32_t widget_id, EVENT& event) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    // Marks the entry (one of the tree's pages) and shows the page of the
    // id, when there is one; the id is remembered either way.
    bool show_page(uint32_t id);
    uint32_t get_page() const { return page; }

protected:
    // Whether a null record shows the page shown again too.
    enum class ON_NULL_RECORD : uint8_t { PAGE_SHOWN_AGAIN, PAGE_LEFT };

    // The tree's select event, the page shown first, and the ids the tree
    // may mark.
    PAGE_TREE_PANEL(uint32_t chosen_event, uint32_t first_page, const uint32_t* page_ids, int32_t page_count,
        ON_NULL_RECORD on_null_record = ON_NULL_RECORD::PAGE_LEFT);

    // Every record page below, shown or not, gets the record.
    void hand_to_pages(const TYPED_VALUE& record);
    TREE_MENU* get_tree();

private:
    bool is_tree_page(uint32_t id) const;
    void show_widget(WIDGET& shown, EVENT& event);
    void show_pages_in(CONTAINER& group);

    const uint32_t chosen_event;
    const uint32_t* const page_ids;
    const int32_t page_count;
    const ON_NULL_RECORD on_null_record;
    CACHED_CHILD tree;
    uint32_t page;
};
