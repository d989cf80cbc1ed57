/*
 * Carries the record chosen in a list down to the visible pages that show it, and the changes made
 * on those pages back out to the lists. Selecting a record ends in EDITOR_PANEL::set_record, which
 * compares it with what was shown last, closes choosers and resets scrolling where needed, then
 * walks the widgets below. In the other direction a detail page reaches its record-type page by
 * climbing its ancestors, for titles, for the record type and for naming the place where a field
 * was changed. The record-type page caches its title and its choice list, and the current record
 * is looked up afresh from that list at each call.
 */
#include "database/editor/panel_framework/editor_panel.h"

#include "database/code/data_item_list.h"
#include "database/code/database_record.h"
#include "database/code/record_types.h"
#include "database/editor/database_editor.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/screens/global_screen.h"
#include "database/editor/widget_property_codes.h"
#include "database/editor/widgets/editor_titled_boxes.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/scrolling_box.h"
#include "ui/screens/screen.h"
#include "ui/widgets/widget_iterator.h"

using namespace widget_property;

namespace {

// The page a record-type page shows, and the page a tree of pages shows.
constexpr PROPERTY_CODE INNER_PAGE = four_char_code("poss");
constexpr PROPERTY_CODE TREE_PAGE = four_char_code("sopt");

// Visits every widget below; the visible record panels get the record.
class SET_RECORD_ITERATOR : public WIDGET_ITERATOR {
public:
    // Only a reference is kept, so the value passed in must outlive the walk.
    explicit SET_RECORD_ITERATOR(const TYPED_VALUE& record) : record(record) { }
    bool visit(WIDGET* widget) override
    {
        auto* panel = dynamic_cast<EDITOR_BASE_PANEL*>(widget);
        // Visibility is tested panel by panel at the moment of the visit, so a page hidden now
        // keeps its old record until a later set_record finds it visible.
        if (panel && panel->is_visible())
            panel->set_record(record);
        // False even after a panel took the record: several nested pages may be visible, and each
        // needs it.
        return false;
    }

private:
    const TYPED_VALUE& record;
};

// A detail page as the place where the user changes fields: the ids of the
// pages that show it, outermost first, each page of pages naming the page
// it shows ('poss' of the record-type page, 'sopt' of a tree of pages).
class PAGE_WORKPLACE : public DATABASE_EDITOR::WORKPLACE {
public:
    explicit PAGE_WORKPLACE(EDITOR_DATA_PANEL& page) : page(page) { }
    // Asks the record-type page rather than the list, because a page may show a record belonging
    // to the current one, such as a club's team.
    DATABASE_RECORD* record_shown() const override
    {
        EDITOR_PANEL* panel = page.find_enclosing<EDITOR_PANEL>();
        return panel ? panel->get_record_of_shown_page() : nullptr;
    }
    // Climbs from the page itself, collecting ids innermost first, and writes them out reversed.
    // With a tree of pages showing 7 inside a record-type page of id 3 that shows 5, inward
    // becomes 7, 5, 3 and ids becomes 3, 5, 7. Without a record-type page above, ids is left as it
    // was.
    void name_place(std::vector<uint32_t>& ids) const override
    {
        std::vector<uint32_t> inward;
        for (const CONTAINER* above = &page; above; above = above->get_parent()) {
            TYPED_VALUE shown;
            if (dynamic_cast<const EDITOR_PANEL*>(above)) {
                // A page that does not answer the property still gets an entry, 0, so the second
                // id is the inner page's wherever the list is filled.
                inward.push_back(above->get_property(INNER_PAGE, shown) ? shown.as_unsigned_long() : 0);
                inward.push_back(above->get_id());
                ids.assign(inward.rbegin(), inward.rend());
                return;
            }
            if (dynamic_cast<const EDITOR_DATA_PANEL*>(above) && above->get_property(TREE_PAGE, shown))
                inward.push_back(shown.as_unsigned_long());
        }
        // A page on no record-type page (a dialog's) is no place to show.
    }

private:
    EDITOR_DATA_PANEL& page;
};

// Brings every scrolling box it visits back to its left edge.
class LEFT_EDGE_ITERATOR : public WIDGET_ITERATOR {
public:
    bool visit(WIDGET* widget) override
    {
        if (auto* box = dynamic_cast<SCROLLING_BOX*>(widget))
            box->set_horizontal_scroll_position(0);
        return false;
    }
};

} // namespace

// [SECTION] EDITOR_BASE_PANEL

EDITOR_BASE_PANEL::EDITOR_BASE_PANEL() = default;

EDITOR_BASE_PANEL::~EDITOR_BASE_PANEL() = default;

bool EDITOR_BASE_PANEL::is_database_loaded() const
{
    // No editor counts as no database loaded.
    const DATABASE_EDITOR* editor = get_database_editor();
    return editor && editor->is_loaded();
}

bool EDITOR_BASE_PANEL::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (code == LAYOUT_FILE) {
        get_layout_name(value);
        return true;
    }
    return CONTAINER::get_property(code, value);
}

void EDITOR_BASE_PANEL::show_from_left_edge()
{
    LEFT_EDGE_ITERATOR left_edge;
    find_widget(left_edge, RECURSIVE);
}

// [SECTION] EDITOR_DATA_PANEL

EDITOR_DATA_PANEL::EDITOR_DATA_PANEL() = default;

EDITOR_DATA_PANEL::~EDITOR_DATA_PANEL() = default;

void EDITOR_DATA_PANEL::set_title(STRING title)
{
    // The nearest base panel above may itself be a detail page, as in a tree of pages; its own
    // set_title then passes the text further up until a record-type page puts it in its heading.
    if (EDITOR_BASE_PANEL* panel = find_enclosing<EDITOR_BASE_PANEL>())
        panel->set_title(title);
}

void EDITOR_DATA_PANEL::set_title_id(uint32_t id)
{
    if (EDITOR_BASE_PANEL* panel = find_enclosing<EDITOR_BASE_PANEL>())
        panel->set_title_id(id);
}

bool EDITOR_DATA_PANEL::dispatch_event(EVENT& event)
{
    // Declared before at_work and so destroyed after it: the workplace object exists for as long
    // as the guard that was given it.
    const PAGE_WORKPLACE here(*this);
    const DATABASE_EDITOR::AT_WORKPLACE at_work(get_database_editor(), here);
    return EDITOR_BASE_PANEL::dispatch_event(event);
}

void EDITOR_DATA_PANEL::notify_record_changed(const DATABASE_RECORD* record)
{
    EDITOR_PANEL* page = find_enclosing<EDITOR_PANEL>();
    // The update goes to the whole screen, not just this page, since lists elsewhere on it may
    // show the same record's name.
    SCREEN* screen = get_current_screen();
    if (!record || !page || !screen)
        return;
    EVENT update(DATA_ITEM_PANEL::RECORDS_CHANGED, 0);
    update.set(INDEX, TYPED_VALUE(record->get_table_index()));
    update.set(TYPE, TYPED_VALUE(page->get_record_type()));
    DATA_ITEM_PANEL::send_to_every_list(*screen, update);
}

// [SECTION] EDITOR_PANEL

bool EDITOR_PANEL::set_record(const TYPED_VALUE& record)
{
    // A chooser opened for one record does not stay open over the next;
    // the same record shown again (after an edit, an undo) keeps it.
    if (record.as_pointer() != shown_record)
        DATA_ITEM_PANEL::close_choosers(*this);
    // Another record or another page starts at its left edge: a sideways
    // scroll made for one page would cut the next one's labels off, or
    // show a narrower page blank. The same page and record shown again
    // keep their place.
    const WIDGET* page = find_shown_page();
    if (record.as_pointer() != shown_record || page != shown_page)
        show_from_left_edge();
    // Remembered only after both comparisons above; stored sooner, a new record would look like
    // the one already shown, and its choosers and scroll position would be left alone.
    shown_record = record.as_pointer();
    shown_page = page;
    SET_RECORD_ITERATOR iterator(record);
    return find_widget(iterator, RECURSIVE);
}

const WIDGET* EDITOR_PANEL::find_shown_page()
{
    // An id of 0 means the page has no container of pages; the result is then null, and only a
    // change of record resets the scrolling.
    const uint32_t pages_id = get_property_value(GLOBAL_SCREEN::PAGE_CONTAINER).as_unsigned_long();
    CONTAINER* pages = pages_id != 0 ? find_child_container(pages_id) : nullptr;
    // The first visible child in child order counts as the page shown.
    for (int32_t i = 0; pages && i < pages->child_count(); ++i)
        if (const WIDGET* page = pages->child_at(i); page && page->is_visible())
            return page;
    return nullptr;
}

void EDITOR_PANEL::set_title(STRING text)
{
    // With the title "Club" and the text "Rovers" the heading reads "Club: Rovers".
    STRING heading("<%string#1>: <%string#2>");
    heading.substitute_string(1, get_title());
    heading.substitute_string(2, text);
    set_child_property(HEADING, TITLE, TYPED_VALUE(heading));
}

void EDITOR_PANEL::set_title_id(uint32_t id)
{
    set_child_property(HEADING, ID_TITLED_BOX::TITLE_ID, TYPED_VALUE(id));
}

bool EDITOR_PANEL::get_current_record_name(STRING&)
{
    // The base answer for a page without a name to give; the output string is not written.
    return false;
}

bool EDITOR_PANEL::can_add_team()
{
    return false;
}

bool EDITOR_PANEL::can_delete_team()
{
    return false;
}

bool EDITOR_PANEL::has_several_pages()
{
    return false;
}

bool EDITOR_PANEL::build_page_menu(MENU_ITEM_SOURCE*, MENU_ITEM_SOURCE* submenu)
{
    if (!submenu)
        return false;
    const uint32_t pages_id = get_property_value(GLOBAL_SCREEN::PAGE_CONTAINER).as_unsigned_long();
    if (pages_id == 0)
        return false;
    CONTAINER* pages = find_child_container(pages_id);
    if (!pages)
        return false;
    for (int32_t i = 0; i < pages->child_count(); ++i) {
        WIDGET* page = pages->child_at(i);
        if (!page || !page->is_visible())
            continue;
        MENU_ITEM* item = submenu->add_item(page->get_property_value(NAME).as_string(), page->get_id());
        item->set(SELECT_EVENT, TYPED_VALUE(GLOBAL_SCREEN::SHOW_PAGE));
    }
    // True once the container is found, even if no child was visible and the submenu gained no
    // items.
    return true;
}

bool EDITOR_PANEL::handle_message(uint32_t id, EVENT& event)
{
    if (id == SELECT_RECORD)
        return select_record(event.get(SELECTION).as_long());
    // No return here: the container must still get 'init' for its own setting up, whereas 'dits'
    // above ends with select_record's answer.
    if (id == four_char_code("init"))
        init_select_link();
    return CONTAINER::handle_message(id, event);
}

bool EDITOR_PANEL::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    // The links are asked first, so their codes never reach the panel's own properties.
    if (list_links.get_property(code, value))
        return true;
    return EDITOR_BASE_PANEL::get_property(code, value);
}

bool EDITOR_PANEL::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (list_links.set_property(code, value))
        return true;
    return CONTAINER::set_property(code, value);
}

const STRING& EDITOR_PANEL::get_title()
{
    // An empty title is not remembered as read, so it is asked for again at the next call; once
    // filled, later changes of the property go unnoticed.
    if (title.is_empty())
        title = get_property_value(TITLE).as_string();
    return title;
}

DATA_ITEM_LIST* EDITOR_PANEL::get_panel_data_item_list()
{
    if (item_list)
        return item_list;
    get_item_list(item_list);
    // Entry 0 is chosen only when the list is fetched. A cached list whose current entry is
    // cleared later is returned as it is, and get_current_record then answers null.
    if (item_list && item_list->get_current() == SUB_OPTIONS::NONE)
        item_list->set_current(0);
    return item_list;
}

int32_t EDITOR_PANEL::get_record_type()
{
    DATA_ITEM_LIST* list = get_panel_data_item_list();
    return list ? list->get_record_type() : RECORD_TYPE_NONE;
}

DATABASE_RECORD* EDITOR_PANEL::get_current_record()
{
    DATA_ITEM_LIST* list = get_panel_data_item_list();
    DATABASE_EDITOR* editor = get_database_editor();
    if (!list || !editor || list->get_current() == SUB_OPTIONS::NONE)
        return nullptr;
    // The list's current entry is a table index, which names a record only together with the
    // list's record type.
    return editor->find_record(list->get_record_type(), list->get_current());
}

void EDITOR_PANEL::set_children_disabled(bool disabled)
{
    for (int32_t i = 0; i < child_count(); ++i) {
        auto* group = dynamic_cast<CONTAINER*>(child_at(i));
        if (!group)
            continue;
        // Only the grandchildren are set; the groups themselves and direct children that are no
        // containers keep their state.
        for (int32_t j = 0; j < group->child_count(); ++j)
            if (WIDGET* widget = group->child_at(j))
                widget->set_property(DISABLED, TYPED_VALUE(disabled));
    }
}

bool EDITOR_PANEL::init_select_link()
{
    EVENT select(SELECT_RECORD, 0);
    // The target is the id the panel has at this moment, so the id must be set before 'init'
    // arrives.
    select.set(EVENT::CODE_TARGET, TYPED_VALUE(get_id()));
    list_links.select.set_event(TYPED_VALUE(static_cast<const void*>(&select)));
    return true;
}
