/*
 * Remembers one page id and shows the widget below that has it. A choice in the tree arrives at
 * on_widget_message as the chosen event, while code goes through show_page or the SHOWN_PAGE
 * property; both store the id and use show_widget. A new record is handed to the pages before the
 * page is shown again, because a page that fills itself on being shown must already have it.
 */
#include "database/editor/panels/shared/page_tree_panel.h"

#include "database/editor/widget_property_codes.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/tree_menu.h"
#include "ui/widgets/widget_iterator.h"

using namespace widget_property;

namespace {

constexpr uint32_t SHOW = four_char_code("shwx");

class EVERY_PAGE_ITERATOR : public WIDGET_ITERATOR {
public:
    explicit EVERY_PAGE_ITERATOR(const TYPED_VALUE& record) : record(record) { }
    bool visit(WIDGET* widget) override
    {
        if (auto* page = dynamic_cast<EDITOR_BASE_PANEL*>(widget))
            page->set_record(record);
        // False keeps the walk going, so pages after this one get the record too.
        return false;
    }

private:
    const TYPED_VALUE& record;
};

} // namespace

// The id array is kept by pointer and must outlive the panel.
PAGE_TREE_PANEL::PAGE_TREE_PANEL(uint32_t chosen_event, uint32_t first_page, const uint32_t* page_ids, int32_t page_count,
    ON_NULL_RECORD on_null_record)
    : chosen_event(chosen_event), page_ids(page_ids), page_count(page_count), on_null_record(on_null_record),
      page(first_page)
{
}

PAGE_TREE_PANEL::~PAGE_TREE_PANEL() = default;

bool PAGE_TREE_PANEL::set_record(const TYPED_VALUE& record)
{
    hand_to_pages(record);
    // With PAGE_LEFT a null record still reaches the pages, but the page shown gets no new show
    // message.
    if (record.as_pointer() || on_null_record == ON_NULL_RECORD::PAGE_SHOWN_AGAIN)
        show_page(get_page());
    return true;
}

TREE_MENU* PAGE_TREE_PANEL::get_tree()
{
    return tree.find_as<TREE_MENU>(*this, TREE);
}

bool PAGE_TREE_PANEL::is_tree_page(uint32_t id) const
{
    for (int32_t i = 0; i < page_count; ++i)
        if (page_ids[i] == id)
            return true;
    return false;
}

bool PAGE_TREE_PANEL::handle_message(uint32_t id, EVENT& event)
{
    // The chosen event is taken here before the base class sees it; other messages go on to the
    // base.
    if (id == chosen_event)
        return on_widget_message(id, event);
    return EDITOR_DATA_PANEL::handle_message(id, event);
}

bool PAGE_TREE_PANEL::on_widget_message(uint32_t widget_id, EVENT& event)
{
    // Without a database the message counts as handled and the remembered page stays as it was.
    if (!is_database_loaded())
        return true;
    if (widget_id != chosen_event)
        return false;
    const uint32_t chosen = event.get(SELECTION).as_unsigned_long();
    // Another page comes up from its left edge, as another record page
    // does: the scroll made for the last would cut this one's labels off.
    if (chosen != page)
        show_from_left_edge();
    page = chosen;
    // The page gets the tree's own event under the SHOW id; show_page has no event to pass on and
    // makes one.
    if (WIDGET* shown = find_child(page))
        show_widget(*shown, event);
    return true;
}

bool PAGE_TREE_PANEL::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (code == SHOWN_PAGE) {
        value = TYPED_VALUE(page);
        return true;
    }
    return EDITOR_DATA_PANEL::get_property(code, value);
}

bool PAGE_TREE_PANEL::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code == SHOWN_PAGE)
        return show_page(value.as_unsigned_long());
    return EDITOR_DATA_PANEL::set_property(code, value);
}

bool PAGE_TREE_PANEL::show_page(uint32_t id)
{
    WIDGET* menu = get_tree();
    // An id outside the tree's list leaves the mark where it is, yet is still remembered and
    // shown.
    if (menu && is_tree_page(id))
        menu->set_property(SELECTION, TYPED_VALUE(id));
    if (id != page)
        show_from_left_edge();
    page = id;
    if (WIDGET* shown = find_child(id)) {
        EVENT show(SHOW, 0);
        show_widget(*shown, show);
    }
    return true;
}

void PAGE_TREE_PANEL::show_widget(WIDGET& shown, EVENT& event)
{
    shown.handle_message(SHOW, event);
    // A page can be a container as well, so the second cast keeps it out: it has had its own SHOW,
    // and what lies inside it is its own affair.
    if (auto* group = dynamic_cast<CONTAINER*>(&shown); group && !dynamic_cast<EDITOR_BASE_PANEL*>(&shown))
        show_pages_in(*group);
}

// Goes down through plain containers and stops at each page. For a group holding page A and an
// inner container with page B, A and B get one SHOW each, but pages nested inside A get none from
// here. Each page has a fresh event, so nothing one page does to it reaches the next.
void PAGE_TREE_PANEL::show_pages_in(CONTAINER& group)
{
    for (int32_t i = 0; i < group.child_count(); ++i) {
        WIDGET* child = group.child_at(i);
        if (dynamic_cast<EDITOR_BASE_PANEL*>(child)) {
            EVENT show(SHOW, 0);
            child->handle_message(show.get_id(), show);
        } else if (auto* inner = dynamic_cast<CONTAINER*>(child)) {
            show_pages_in(*inner);
        }
    }
}

void PAGE_TREE_PANEL::hand_to_pages(const TYPED_VALUE& record)
{
    EVERY_PAGE_ITERATOR pages(record);
    find_widget(pages, RECURSIVE);
}
