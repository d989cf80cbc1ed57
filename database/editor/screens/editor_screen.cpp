#include "database/editor/screens/editor_screen.h"

#include "database/code/data_item_list.h"
#include "database/code/record_types.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/database_editor.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/panel_framework/editor_panel.h"
#include "database/editor/panels/shared/page_tree_panel.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/event.h"
#include "tqos/system/message.h"
#include "tqos/system/stream.h"
#include "tqos/system/window.h"
#include "ui/controls/menu_item.h"
#include "ui/widgets/widget_iterator.h"

// [SECTION] Index
//   construction and saved state
//   finding the current page, connecting the record list, switching pages
//   the screen menu, the function keys, the screen's start, the place of
//     a field an undo or a redo changed
//   telling the record lists about changed records; resetting the pages
// The commands and the database editor's notices are in
// editor_screen_commands.cpp.

using namespace widget_property;

namespace {

constexpr PROPERTY_CODE INNER_PAGE = four_char_code("poss");
constexpr PROPERTY_CODE TEAM_POSITION = four_char_code("sein");
constexpr uint32_t NO_ID = four_char_code("NULL");
// F1 to F12 are the key codes 32 to 43.
constexpr int32_t FIRST_FUNCTION_KEY = 32;

// The first record-type page of the type.
class PAGE_OF_TYPE_ITERATOR : public WIDGET_ITERATOR {
public:
    explicit PAGE_OF_TYPE_ITERATOR(int32_t record_type) : record_type(record_type) { }
    bool visit(WIDGET* widget) override
    {
        auto* page = dynamic_cast<EDITOR_PANEL*>(widget);
        if (!page || page->get_record_type() != record_type)
            return false;
        set_result(page);
        return true;
    }

private:
    int32_t record_type;
};

// The entry of an inner page in a page's submenu, at any depth. A page
// that shows one of the club's teams ('sein') has an entry per team: the
// entry of the team it shows ('indx').
MENU_ITEM* find_inner_page_entry(const MENU_ITEM_SOURCE& menu, uint32_t page_id, int32_t team_position)
{
    for (int32_t i = 0; i < menu.item_count(); ++i) {
        MENU_ITEM* item = menu.get_item(i);
        if (!item)
            continue;
        if (item->get_item_id() == page_id
            && (team_position < 0 || item->get(INDEX).as_long() == team_position))
            return item;
        if (!item->has_submenu())
            continue;
        if (MENU_ITEM* inner = find_inner_page_entry(static_cast<const MENU_ITEM_SOURCE&>(*item), page_id, team_position))
            return inner;
    }
    return nullptr;
}

void untick_every_entry(MENU_ITEM_SOURCE& menu)
{
    for (int32_t i = 0; i < menu.item_count(); ++i) {
        MENU_ITEM* item = menu.get_item(i);
        if (!item)
            continue;
        item->set(TICK, TYPED_VALUE(false));
        if (item->has_submenu())
            untick_every_entry(static_cast<MENU_ITEM_SOURCE&>(*item));
    }
}

// The place of a team among its club's teams, which names its team pages;
// -1 for any other record.
int32_t team_position_of(int32_t record_type, int32_t table_index)
{
    const DATABASE_EDITOR* editor = get_database_editor();
    const auto* team = record_type == RECORD_TYPE_TEAM && editor
        ? dynamic_cast<const TEAM*>(editor->find_record(RECORD_TYPE_TEAM, table_index))
        : nullptr;
    const CLUB* club = team ? team->get_club() : nullptr;
    for (int32_t position = 0; club && position < club->get_team_count(); ++position)
        if (club->get_team(position) == team)
            return position;
    return -1;
}

// The container itself when it is a tree of pages, else the first tree of
// pages inside it; null for none.
PAGE_TREE_PANEL* first_page_tree(CONTAINER& holder)
{
    if (auto* tree = dynamic_cast<PAGE_TREE_PANEL*>(&holder))
        return tree;
    class TREE_FINDER : public WIDGET_ITERATOR {
    public:
        bool visit(WIDGET* widget) override
        {
            if (!dynamic_cast<PAGE_TREE_PANEL*>(widget))
                return false;
            set_result(widget);
            return true;
        }
    } finder;
    holder.find_widget(finder, CONTAINER::RECURSIVE);
    return dynamic_cast<PAGE_TREE_PANEL*>(finder.get_result());
}

// Every record-type page: its list forgotten, or its record.
class EACH_PAGE_ITERATOR : public WIDGET_ITERATOR {
public:
    enum class ACTION : uint8_t { FORGET_LIST, FORGET_RECORD };
    explicit EACH_PAGE_ITERATOR(ACTION action) : action(action) { }
    bool visit(WIDGET* widget) override
    {
        auto* page = dynamic_cast<EDITOR_PANEL*>(widget);
        if (!page)
            return false;
        if (action == ACTION::FORGET_LIST)
            page->drop_item_list();
        else
            page->set_record(TYPED_VALUE(int32_t(0)));
        return false;
    }

private:
    ACTION action;
};

} // namespace

// [SECTION] Construction and saved state

EDITOR_SCREEN::EDITOR_SCREEN(LOAD_DIALOG load_dialog) : GLOBAL_SCREEN(SCREEN_ID), load_dialog(load_dialog) { }

EDITOR_SCREEN::EDITOR_SCREEN(INPUT_STREAM& saved_state) : GLOBAL_SCREEN(SCREEN_ID), load_dialog(LOAD_DIALOG::NO)
{
    uint32_t page = 0;
    if (!saved_state.read_unsigned_long(page))
        return;
    // The layout is loaded when the screen opens: until then the page is
    // only named, and shown once the screen starts.
    GLOBAL_SCREEN::show_sub_screen(page);
    page_left_pending = true;
    uint32_t inner = 0;
    int32_t team = -1;
    if (saved_state.read_unsigned_long(inner) && saved_state.read_long(team)) {
        inner_page_left = inner;
        team_position_left = team;
    }
    PROPERTY_VALUE_LIST menu_state;
    if (menu_state.read(saved_state))
        menu_left = menu_state;
}

EDITOR_SCREEN::~EDITOR_SCREEN() = default;

void EDITOR_SCREEN::get_layout_name(TYPED_VALUE& out) const
{
    out = TYPED_VALUE("editor");
}

bool EDITOR_SCREEN::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code == ASK_FOR_DATABASE) {
        load_dialog = value.as_bool() ? LOAD_DIALOG::OPEN : LOAD_DIALOG::NO;
        return true;
    }
    return GLOBAL_SCREEN::set_property(code, value);
}

void EDITOR_SCREEN::save_extra_state(TQOS_MSG& stream)
{
    GLOBAL_SCREEN::save_extra_state(stream);
    (void)stream.write_unsigned_long(get_current_sub_screen());
    auto* pages = dynamic_cast<CONTAINER*>(find_child(get_current_sub_screen()));
    uint32_t inner = NO_ID;
    TYPED_VALUE shown;
    if (pages && pages->get_property(INNER_PAGE, shown))
        inner = shown.as_unsigned_long();
    const WIDGET* inner_page = pages && inner != NO_ID && inner != 0 ? pages->find_child(inner) : nullptr;
    TYPED_VALUE position;
    const int32_t team_position
        = inner_page && inner_page->get_property(TEAM_POSITION, position) ? position.as_long() : -1;
    (void)stream.write_unsigned_long(inner);
    (void)stream.write_long(team_position);
    if (const MENU_ITEM_SOURCE* menu = get_screen_menu())
        (void)get_menu_state(*menu).write(stream);
}

DATA_ITEM_PANEL* EDITOR_SCREEN::get_record_list()
{
    if (!record_list_looked_up) {
        record_list = dynamic_cast<DATA_ITEM_PANEL*>(find_child(RECORD_LIST));
        record_list_looked_up = true;
    }
    return record_list;
}

// [SECTION] Pages and the record list

bool EDITOR_SCREEN::find_current_panel()
{
    auto* page = dynamic_cast<EDITOR_PANEL*>(find_child(get_current_sub_screen()));
    if (!page)
        return true;
    current_panel = page;
    return update_menu_state();
}

bool EDITOR_SCREEN::connect_record_list(FORCE force)
{
    DATA_ITEM_PANEL* list_panel = get_record_list();
    if (!list_panel || !current_panel)
        return false;
    DATA_ITEM_LIST* list = current_panel->get_panel_data_item_list();
    if (force == FORCE::NO && list_panel->get_data_item_list() == list) {
        // The list already shows these rows: the page only shows the
        // current entry again.
        if (list) {
            EVENT select(EDITOR_PANEL::SELECT_RECORD, 0);
            select.set(SELECTION, TYPED_VALUE(uint32_t(list->get_current())));
            current_panel->handle_event(select);
        }
        return true;
    }
    for (const PROPERTY_CODE link : { SELECT_EVENT, DOUBLE_CLICK_EVENT }) {
        TYPED_VALUE value;
        if (!current_panel->get_property(link, value) || !list_panel->set_property(link, value))
            return false;
    }
    if (!list_panel->set_data_item_list(list))
        return false;
    // Showing a list is quiet; the page shows its current record itself.
    if (list && list->get_current() != SUB_OPTIONS::NONE) {
        EVENT select(EDITOR_PANEL::SELECT_RECORD, 0);
        select.set(SELECTION, TYPED_VALUE(uint32_t(list->get_current())));
        current_panel->handle_event(select);
    }
    return true;
}

bool EDITOR_SCREEN::show_sub_screen(uint32_t page_id)
{
    return GLOBAL_SCREEN::show_sub_screen(page_id) && find_current_panel() && connect_record_list(FORCE::NO);
}

bool EDITOR_SCREEN::select_sub_screen_menu(uint32_t page_id)
{
    MENU_ITEM_SOURCE* menu = get_screen_menu();
    const int32_t index = menu ? menu->index_of_id(page_id) : -1;
    if (MENU_ITEM* item = index >= 0 ? menu->get_item(index) : nullptr) {
        menu->tick_exclusively(item);
        auto* submenu = dynamic_cast<MENU_ITEM_SOURCE*>(item);
        auto* pages = dynamic_cast<CONTAINER*>(find_child(page_id));
        if (submenu && pages) {
            uint32_t inner = pages->get_property_value(INNER_PAGE).as_unsigned_long();
            if (inner == NO_ID || inner == 0)
                inner = pages->get_property_value(FIRST_PAGE).as_unsigned_long();
            // A team page names the team it shows.
            const WIDGET* inner_page = inner != NO_ID && inner != 0 ? pages->find_child(inner) : nullptr;
            TYPED_VALUE position;
            const int32_t team_position
                = inner_page && inner_page->get_property(TEAM_POSITION, position) ? position.as_long() : -1;
            if (MENU_ITEM* inner_item = inner_page ? find_inner_page_entry(*submenu, inner, team_position) : nullptr) {
                untick_every_entry(*submenu);
                // The inner page's entry is the one ticked: the tree shows
                // one row, the page the screen shows.
                item->set(TICK, TYPED_VALUE(false));
                inner_item->set(TICK, TYPED_VALUE(true));
            }
        }
    }
    set_global(SCREEN_MENU, TYPED_VALUE(static_cast<const void*>(menu)));
    return true;
}

bool EDITOR_SCREEN::on_sub_option(EVENT& event)
{
    uint32_t page_id = event.get(ITEM_ID).as_unsigned_long();
    const uint32_t owner = event.get(PAGE_SELECTED).as_unsigned_long();
    if (owner != 0) {
        // An inner page of a page with pages of its own.
        if (WIDGET* page = find_child(owner))
            page->set_property(INNER_PAGE, TYPED_VALUE(page_id));
        page_id = owner;
    }
    return show_sub_screen(page_id);
}

bool EDITOR_SCREEN::on_key(EVENT& event)
{
    if (event.get(KEY_CODE).as_long() == int32_t(INPUT_EVENT::KEY_ESCAPE))
        return current_panel && DATA_ITEM_PANEL::close_choosers(*current_panel);
    // With Alt, Ctrl or Shift a function key is the client's: Alt+F4 quits
    // and Shift+F1 to F10 go back through the screens.
    if (event.get(KEY_MODIFIERS).as_unsigned_long() != 0)
        return false;
    const int32_t position = event.get(KEY_CODE).as_long() - FIRST_FUNCTION_KEY;
    MENU_ITEM_SOURCE* menu = get_screen_menu();
    if (!menu || position < 0 || position >= menu->item_count())
        return false;
    const MENU_ITEM* item = menu->get_item(position);
    if (!item)
        return false;
    const uint32_t page_id = item->get_item_id();
    return select_sub_screen_menu(page_id) && GLOBAL_SCREEN::show_sub_screen(page_id) && find_current_panel()
        && connect_record_list(FORCE::YES);
}

MENU_ITEM_SOURCE* EDITOR_SCREEN::shown_page_submenu()
{
    MENU_ITEM_SOURCE* menu = get_screen_menu();
    const int32_t index = menu ? menu->index_of_id(get_current_sub_screen()) : -1;
    return index >= 0 ? dynamic_cast<MENU_ITEM_SOURCE*>(menu->get_item(index)) : nullptr;
}

void EDITOR_SCREEN::show_inner_page_left()
{
    auto* pages = dynamic_cast<CONTAINER*>(find_child(get_current_sub_screen()));
    MENU_ITEM_SOURCE* submenu = shown_page_submenu();
    if (!pages || !submenu || inner_page_left == NO_ID || inner_page_left == 0)
        return;
    // The entry is ticked before the page is shown: a team page takes its
    // team from the entry ticked.
    if (MENU_ITEM* entry = find_inner_page_entry(*submenu, inner_page_left, team_position_left)) {
        untick_every_entry(*submenu);
        entry->set(TICK, TYPED_VALUE(true));
    }
    pages->set_property(INNER_PAGE, TYPED_VALUE(inner_page_left));
}

bool EDITOR_SCREEN::show_inner_page(uint32_t inner_page, int32_t team_position)
{
    const uint32_t page_id = get_current_sub_screen();
    auto* pages = dynamic_cast<CONTAINER*>(find_child(page_id));
    MENU_ITEM_SOURCE* submenu = shown_page_submenu();
    MENU_ITEM* entry = submenu ? find_inner_page_entry(*submenu, inner_page, team_position) : nullptr;
    if (!pages || !entry || entry->get_bool(DISABLED))
        return false;
    // As a click on the entry: ticked first (a team page takes its team
    // from the entry ticked), then shown, and the record shown on it.
    untick_every_entry(*submenu);
    entry->set(TICK, TYPED_VALUE(true));
    pages->set_property(INNER_PAGE, TYPED_VALUE(inner_page));
    return show_sub_screen(page_id) && select_sub_screen_menu(page_id);
}

void EDITOR_SCREEN::show_place_of_field(const PROPERTY_VALUE_LIST& place, int32_t record_type, int32_t table_index)
{
    if (place.get_count() < 2 || !current_panel || place.value_at(0).as_unsigned_long() != current_panel->get_id())
        return;
    if (!show_inner_page(place.value_at(1).as_unsigned_long(), team_position_of(record_type, table_index)))
        return;
    // A tree of pages inside the inner page shows the page the field is
    // on, and each tree inside that one the next.
    auto* holder = dynamic_cast<CONTAINER*>(current_panel->find_child(place.value_at(1).as_unsigned_long()));
    for (int16_t level = 2; holder && level < place.get_count(); ++level) {
        const uint32_t shown = place.value_at(level).as_unsigned_long();
        PAGE_TREE_PANEL* tree = first_page_tree(*holder);
        if (!tree)
            return;
        tree->show_page(shown);
        holder = dynamic_cast<CONTAINER*>(tree->find_child(shown));
    }
}

bool EDITOR_SCREEN::on_screen_start()
{
    // The whole screen menu is enabled before the record list shows the
    // record: the page then greys the entries its record's kind lacks (an
    // official's Contract), which enabling the menu afterwards would undo.
    const DATABASE_EDITOR* editor = get_database_editor();
    update_screen_menu(editor && editor->is_loaded());
    // A screen rebuilt from its saved state shows the page it left before
    // the record list shows the record: a page takes the record only while
    // it is shown.
    if (page_left_pending) {
        GLOBAL_SCREEN::show_sub_screen(get_current_sub_screen());
        show_inner_page_left();
    }
    const bool started = find_current_panel() && update_menu_state() && connect_record_list(FORCE::NO);
    if (page_left_pending) {
        page_left_pending = false;
        // A club's team entries come with the club shown: a team page is
        // shown again once they are there, for the team of its entry.
        show_inner_page_left();
        // The Records tree as it was left: its folders folded or not, and
        // the entry of the page shown ticked.
        if (MENU_ITEM_SOURCE* menu = get_screen_menu())
            apply_menu_state(*menu, menu_left);
        select_sub_screen_menu(get_current_sub_screen());
    }
    if (load_dialog == LOAD_DIALOG::OPEN) {
        load_dialog = LOAD_DIALOG::NO;
        EVENT ask(four_char_code("OPN?"), 0);
        ask_load_database(ask);
    }
    return started;
}

// [SECTION] Changed records and a new database

bool EDITOR_SCREEN::broadcast_data_item_update(int32_t table_index, int32_t record_type)
{
    // The lists first: a record list told before would make its rows from
    // entries that the rebuild then changes (a record that left its
    // filter still a row, the count above it still counting it).
    LIST_DATA_ITEM_LIST* shared = get_list_data_item_list();
    for (int16_t i = 0; shared && i < shared->get_count(); ++i) {
        DATA_ITEM_LIST* list = shared->get(i);
        if (!list)
            continue;
        const int32_t type = list->get_record_type();
        // Records of any type may have changed (everything undone): a list
        // not shown now would come back with the names and rows it held
        // before, so each is made again when it is next shown.
        if (record_type < 0) {
            list->set_stale(true);
            continue;
        }
        if (type != record_type && !(record_type == RECORD_TYPE_CLUB && type == RECORD_TYPE_TEAM))
            continue;
        list->rebuild();
        list->set_stale(false);
    }
    EVENT update(DATA_ITEM_PANEL::RECORDS_CHANGED, 0);
    update.set(TYPE, TYPED_VALUE(record_type));
    if (table_index >= 0)
        update.set(INDEX, TYPED_VALUE(table_index));
    DATA_ITEM_PANEL::send_to_every_list(*this, update);
    return true;
}

bool EDITOR_SCREEN::reset_panels()
{
    EVENT forget(DATA_ITEM_PANEL::FORGET_LIST, 0);
    DATA_ITEM_PANEL::send_to_every_list(*this, forget);
    EACH_PAGE_ITERATOR forget_lists(EACH_PAGE_ITERATOR::ACTION::FORGET_LIST);
    find_widget(forget_lists, RECURSIVE);
    EACH_PAGE_ITERATOR forget_records(EACH_PAGE_ITERATOR::ACTION::FORGET_RECORD);
    find_widget(forget_records, RECURSIVE);
    return true;
}

EDITOR_PANEL* EDITOR_SCREEN::find_page_of_type(int32_t record_type)
{
    PAGE_OF_TYPE_ITERATOR pages(record_type);
    find_widget(pages, RECURSIVE);
    return dynamic_cast<EDITOR_PANEL*>(pages.get_result());
}
