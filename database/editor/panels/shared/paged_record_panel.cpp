/*
 * Switches between the child pages of a record panel and keeps the page menu in step with them.
 * Showing goes through show_page, which stores the id only once the child is found;
 * show_and_tick_page adds the menu tick and publishes the menu. The menus come from
 * build_page_menu, and until it has run pages can be shown but nothing is ticked. Choosing a
 * record by its place in the table sets the title and then passes the record down to the pages.
 */
#include "database/editor/panels/shared/paged_record_panel.h"

#include "database/code/data_item_list.h"
#include "database/code/database_record.h"
#include "database/code/database_table.h"
#include "database/editor/database_editor.h"
#include "database/editor/editor_record_helpers.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/menu_item.h"
#include "ui/widgets/widget_iterator.h"

using namespace widget_property;

namespace {

constexpr uint32_t SHOW_EXCLUSIVELY = four_char_code("shwx");
constexpr uint32_t PAGE_MENU_GLOBAL = four_char_code("subo");

// Every detail page below, shown or not, takes its first focus.
class PAGE_FOCUS_ITERATOR : public WIDGET_ITERATOR {
public:
    bool visit(WIDGET* widget) override
    {
        if (auto* page = dynamic_cast<EDITOR_DATA_PANEL*>(widget))
            page->set_initial_focus();
        // False keeps the walk going to the remaining pages.
        return false;
    }
};

} // namespace

PAGED_RECORD_PANEL::PAGED_RECORD_PANEL() = default;

PAGED_RECORD_PANEL::~PAGED_RECORD_PANEL() = default;

bool PAGED_RECORD_PANEL::handle_message(uint32_t id, EVENT& event)
{
    // A page already shown is not replaced by a later init. If FIRST_PAGE names no child, the
    // shown page stays NO_PAGE and the next init tries again.
    if (id == four_char_code("init") && shown_page == NO_PAGE)
        show_page(get_property_value(FIRST_PAGE).as_unsigned_long());
    return EDITOR_PANEL::handle_message(id, event);
}

bool PAGED_RECORD_PANEL::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (code == SHOWN_PAGE) {
        value = TYPED_VALUE(shown_page);
        return true;
    }
    return EDITOR_PANEL::get_property(code, value);
}

bool PAGED_RECORD_PANEL::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code == SHOWN_PAGE) {
        show_page(value.as_unsigned_long());
        return true;
    }
    return EDITOR_PANEL::set_property(code, value);
}

bool PAGED_RECORD_PANEL::show_page(uint32_t id)
{
    WIDGET* page = find_child(id);
    if (!page)
        return false;
    shown_page = id;
    EVENT show(SHOW_EXCLUSIVELY, 0);
    page->handle_message(SHOW_EXCLUSIVELY, show);
    // Called last, so an override that asks for the shown page already gets the new id.
    page_shown(page, id);
    return true;
}

void PAGED_RECORD_PANEL::page_shown(WIDGET*, uint32_t) { }

void PAGED_RECORD_PANEL::publish_page_menu()
{
    // The whole screen menu is handed over, not the submenu; before build_page_menu has run this
    // is a null pointer.
    set_global(PAGE_MENU_GLOBAL, TYPED_VALUE(static_cast<const void*>(screen_menu)));
}

// Searches depth first, testing an entry before its submenu. With an unticked A whose submenu
// holds a ticked B, followed by a ticked C, the answer is B.
MENU_ITEM* PAGED_RECORD_PANEL::find_ticked_item(const MENU_ITEM_SOURCE* menu)
{
    if (!menu)
        return nullptr;
    for (int32_t i = 0; i < menu->item_count(); ++i) {
        MENU_ITEM* item = menu->get_item(i);
        if (!item)
            continue;
        if (item->get(TICK).as_bool())
            return item;
        if (!item->has_submenu())
            continue;
        if (MENU_ITEM* inner = find_ticked_item(static_cast<const MENU_ITEM_SOURCE*>(item)))
            return inner;
    }
    return nullptr;
}

bool PAGED_RECORD_PANEL::set_initial_focus()
{
    show_and_tick_page(DETAIL_PAGE);
    give_pages_first_focus();
    return true;
}

void PAGED_RECORD_PANEL::show_and_tick_page(uint32_t id)
{
    show_page(id);
    if (!page_menu)
        return;
    const int32_t index = page_menu->index_of_id(id);
    // Ticked over the whole screen menu, whose tree shows the one ticked
    // entry as the page shown.
    MENU_ITEM_SOURCE* whole = screen_menu ? screen_menu : page_menu;
    // An id without an entry leaves the present tick alone, though the menu is still published.
    if (MENU_ITEM* item = index >= 0 ? page_menu->get_item(index) : nullptr)
        whole->tick_exclusively(item);
    publish_page_menu();
}

bool PAGED_RECORD_PANEL::grey_page_entry(uint32_t id, bool greyed)
{
    // A missing menu and a missing entry both end as a null item, which the test below answers
    // with false.
    const int32_t index = page_menu ? page_menu->index_of_id(id) : -1;
    MENU_ITEM* item = index >= 0 ? page_menu->get_item(index) : nullptr;
    // An entry already in the wanted state counts as unchanged, which spares publishing the menu
    // again.
    if (!item || item->get_bool(DISABLED) == greyed)
        return false;
    item->set(DISABLED, TYPED_VALUE(greyed));
    publish_page_menu();
    return true;
}

void PAGED_RECORD_PANEL::give_pages_first_focus()
{
    PAGE_FOCUS_ITERATOR pages;
    find_widget(pages, RECURSIVE);
}

int32_t PAGED_RECORD_PANEL::create_record_with(CREATOR creator)
{
    DATABASE_EDITOR* editor = get_database_editor();
    if (!editor || !is_database_loaded())
        return -1;
    // The creator runs only with an editor and a loaded database. A null answer from it also
    // becomes -1, so callers have one failure value to test.
    const DATABASE_RECORD* made = creator(*editor);
    return made ? made->get_table_index() : -1;
}

bool PAGED_RECORD_PANEL::delete_current_record_with(DELETER deleter)
{
    DATA_ITEM_LIST* list = get_panel_data_item_list();
    DATABASE_EDITOR* editor = get_database_editor();
    if (!list || !editor)
        return false;
    // The list's current value is passed on unchecked, so a case with no current record is for the
    // deleter to handle.
    return deleter(*editor, list->get_current());
}

bool PAGED_RECORD_PANEL::build_page_menu(MENU_ITEM_SOURCE* screen, MENU_ITEM_SOURCE* submenu)
{
    // Both menus are kept as plain pointers and not deleted here, so they must stay alive until
    // another build replaces them or the panel goes.
    screen_menu = screen;
    page_menu = submenu;
    return EDITOR_PANEL::build_page_menu(screen, submenu);
}

bool PAGED_RECORD_PANEL::select_record_in_table(int32_t record_type, int32_t table_index, EMPTY_PLACE empty)
{
    const DATABASE_EDITOR* editor = get_database_editor();
    const DATABASE_TABLE_BASE* table = find_table(record_type);
    // A place outside the table leaves before anything changes, the pages' enabled state included.
    // For a table of 10, places 0 to 9 pass and 10 is refused.
    if (table_index < 0 || !editor || !table || table_index >= table->get_count())
        return false;
    DATABASE_RECORD* chosen = editor->find_record(record_type, table_index);
    // Done before the null test below so that it works both ways: an empty place disables the
    // widgets, and the next real record enables them again through the same call.
    if (empty == EMPTY_PLACE::DISABLES_PAGES)
        set_children_disabled(chosen == nullptr);
    if (!chosen)
        return false;
    STRING name;
    chosen->render(name, "");
    set_title(name);
    // The cast keeps the bits of a negative id: -1 becomes 4294967295.
    set_title_id(uint32_t(chosen->get_unique_id()));
    // The walk over the pages never stops early: its answer says nothing.
    (void)set_record(TYPED_VALUE(static_cast<const void*>(chosen)));
    return true;
}
