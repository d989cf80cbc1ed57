#include "database/editor/panels/people/person_panel.h"

#include "database/code/records/people/actual_player.h"
#include "database/code/data_item_list.h"
#include "database/code/records/people/person.h"
#include "database/code/record_types.h"
#include "database/code/database_table.h"
#include "database/editor/database_editor.h"
#include "database/editor/editor_record_helpers.h"
#include "database/editor/new_person_records.h"
#include "database/editor/record_deletion.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/menu_item.h"
#include "ui/widgets/widget_iterator.h"

namespace {

constexpr uint32_t SHOW_EXCLUSIVELY = four_char_code("shwx");
constexpr uint32_t PAGE_MENU_GLOBAL = four_char_code("subo");
// The people's own list, apart from the choosers' lists of people.
constexpr uint32_t PERSON_LIST = four_char_code("pdil");

// Every record page below, shown or not, takes its first focus.
class INITIAL_FOCUS_ITERATOR : public WIDGET_ITERATOR {
public:
    bool visit(WIDGET* widget) override
    {
        if (auto* page = dynamic_cast<EDITOR_DATA_PANEL*>(widget))
            page->set_initial_focus();
        return false;
    }
};

} // namespace

PERSON_PANEL::PERSON_PANEL() = default;

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(PERSON_PANEL, "prsp", "person")

bool PERSON_PANEL::handle_message(uint32_t id, EVENT& event)
{
    if (id != four_char_code("init"))
        return EDITOR_PANEL::handle_message(id, event);
    show_default_page();
    const bool answered = EDITOR_PANEL::handle_message(id, event);
    // Before a database is loaded, or a person picked, the pages have
    // nothing to edit: their fields must not look open.
    if (!showing_person)
        set_children_disabled(true);
    return answered;
}

bool PERSON_PANEL::set_record(const TYPED_VALUE& record)
{
    const void* pointer = record.type_id() == TYPED_VALUE::TYPE_POINTER ? record.as_pointer() : nullptr;
    showing_person = dynamic_cast<const PERSON*>(static_cast<const DATABASE_RECORD*>(pointer)) != nullptr;
    set_children_disabled(!showing_person);
    return EDITOR_PANEL::set_record(record);
}

bool PERSON_PANEL::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (code == SHOWN_PAGE) {
        value = TYPED_VALUE(shown_page);
        return true;
    }
    return EDITOR_PANEL::get_property(code, value);
}

bool PERSON_PANEL::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code == SHOWN_PAGE) {
        show_page(value.as_unsigned_long());
        return true;
    }
    return EDITOR_PANEL::set_property(code, value);
}

bool PERSON_PANEL::show_page(uint32_t id)
{
    WIDGET* page = find_child(id);
    if (!page)
        return false;
    shown_page = id;
    EVENT show(SHOW_EXCLUSIVELY, 0);
    page->handle_message(SHOW_EXCLUSIVELY, show);
    return true;
}

void PERSON_PANEL::show_default_page()
{
    if (shown_page != NO_PAGE)
        return;
    show_page(get_property_value(FIRST_PAGE).as_unsigned_long());
}

bool PERSON_PANEL::set_initial_focus()
{
    show_page(DETAIL_PAGE);
    if (page_menu) {
        const int32_t index = page_menu->index_of_id(DETAIL_PAGE);
        if (MENU_ITEM* item = index >= 0 ? page_menu->get_item(index) : nullptr)
            page_menu->tick_exclusively(item);
        set_global(PAGE_MENU_GLOBAL, TYPED_VALUE(static_cast<const void*>(screen_menu)));
    }
    INITIAL_FOCUS_ITERATOR pages;
    find_widget(pages, RECURSIVE);
    return true;
}

int32_t PERSON_PANEL::create_record()
{
    DATABASE_EDITOR* editor = get_database_editor();
    if (!editor || !is_database_loaded())
        return -1;
    // A new person is always a player; the detail page's type changes his
    // kind afterwards.
    const DATABASE_RECORD* made = create_player(*editor, nullptr);
    return made ? made->get_table_index() : -1;
}

bool PERSON_PANEL::delete_current_record()
{
    DATA_ITEM_LIST* list = get_panel_data_item_list();
    DATABASE_EDITOR* editor = get_database_editor();
    if (!list || !editor)
        return false;
    return delete_person(*editor, list->get_current());
}

PERSON* PERSON_PANEL::current_person()
{
    DATA_ITEM_LIST* list = get_panel_data_item_list();
    const DATABASE_EDITOR* editor = get_database_editor();
    if (!list || !editor || list->get_current() < 0)
        return nullptr;
    return dynamic_cast<PERSON*>(editor->find_record(RECORD_TYPE_PERSON, list->get_current()));
}

bool PERSON_PANEL::get_current_record_name(STRING& out)
{
    const PERSON* person = current_person();
    if (!person)
        return false;
    person->render(out, "");
    return true;
}

bool PERSON_PANEL::can_delete_record()
{
    DATA_ITEM_LIST* list = get_panel_data_item_list();
    return list && list->get_entry_count() > 0 && list->get_current() != SUB_OPTIONS::NONE;
}

bool PERSON_PANEL::build_page_menu(MENU_ITEM_SOURCE* screen, MENU_ITEM_SOURCE* submenu)
{
    screen_menu = screen;
    page_menu = submenu;
    return EDITOR_PANEL::build_page_menu(screen, submenu);
}

void PERSON_PANEL::get_item_list(DATA_ITEM_LIST*& out)
{
    out = DATABASE_EDITOR::get_item_list(RECORD_TYPE_PERSON, PERSON_LIST);
}

bool PERSON_PANEL::select_record(int32_t table_index)
{
    const DATABASE_EDITOR* editor = get_database_editor();
    const DATABASE_TABLE_BASE* table = find_table(RECORD_TYPE_PERSON);
    if (table_index < 0 || !editor || !table || table_index >= table->get_count())
        return false;
    PERSON* person = dynamic_cast<PERSON*>(editor->find_record(RECORD_TYPE_PERSON, table_index));
    if (!person) {
        showing_person = false;
        set_children_disabled(true);
        return false;
    }
    STRING name;
    person->render(name, "");
    set_title(name);
    set_title_id(uint32_t(person->get_unique_id()));
    // The walk over the pages never stops early: its answer says nothing.
    (void)set_record(TYPED_VALUE(static_cast<const void*>(person)));
    return true;
}
