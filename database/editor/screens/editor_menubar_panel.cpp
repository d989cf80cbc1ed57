/*
 * Keeps the items of three pop-up menus in step with the screen's globals through a fixed table of
 * rows. On 'init' the panel forgets its cached buttons and starts watching the globals; each later
 * 'updg' then goes through every button, its menu items and the rows that match them. A matching
 * row copies its global's current value into one property of the item. The counted rows also
 * decide whether the File and Edit buttons themselves are disabled.
 */
#include "database/editor/screens/editor_menubar_panel.h"

#include "database/editor/database_editor.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/popup_button.h"

using namespace widget_property;

namespace {

constexpr uint32_t ALL_GLOBALS = four_char_code("allg");

// Whether a row has a say in its menu button's own state. Text rows and the rows of the program
// menu have none.
enum class COUNTS : uint8_t { NO, YES };

// One item property kept in step with one global. A 'text' row applies
// only when the update names its global itself: 'allg' says nothing new
// about texts.
struct MENU_ITEM_ROW {
    uint32_t button;
    uint32_t item;
    PROPERTY_CODE property;
    uint32_t global;
    COUNTS counts;
};

// An item may have several rows, and one global may drive several items: 'dbsv' sets both 'dbsv'
// and 'a100'. Rows apply in table order, so when an update names both 'addl' and 'addh', the text
// from 'addh' stays.
const MENU_ITEM_ROW MENU_ITEM_ROWS[] = {
    { EDITOR_MENUBAR_PANEL::FILE_BUTTON, four_char_code("dbld"), DISABLED, four_char_code("dbld"), COUNTS::YES },
    { EDITOR_MENUBAR_PANEL::FILE_BUTTON, four_char_code("dbsv"), DISABLED, four_char_code("dbsv"), COUNTS::YES },
    { EDITOR_MENUBAR_PANEL::FILE_BUTTON, four_char_code("a100"), DISABLED, four_char_code("dbsv"), COUNTS::YES },
    { EDITOR_MENUBAR_PANEL::EDIT_BUTTON, four_char_code("edad"), DISABLED, four_char_code("edad"), COUNTS::YES },
    { EDITOR_MENUBAR_PANEL::EDIT_BUTTON, four_char_code("edad"), TEXT, four_char_code("addl"), COUNTS::NO },
    { EDITOR_MENUBAR_PANEL::EDIT_BUTTON, four_char_code("edad"), TEXT, four_char_code("addh"), COUNTS::NO },
    { EDITOR_MENUBAR_PANEL::EDIT_BUTTON, four_char_code("eddl"), DISABLED, four_char_code("eddl"), COUNTS::YES },
    { EDITOR_MENUBAR_PANEL::EDIT_BUTTON, four_char_code("eddl"), TEXT, four_char_code("dell"), COUNTS::NO },
    { EDITOR_MENUBAR_PANEL::EDIT_BUTTON, four_char_code("eddl"), TEXT, four_char_code("delh"), COUNTS::NO },
    { EDITOR_MENUBAR_PANEL::EDIT_BUTTON, four_char_code("edat"), HIDDEN, four_char_code("edat"), COUNTS::YES },
    { EDITOR_MENUBAR_PANEL::EDIT_BUTTON, four_char_code("eddt"), HIDDEN, four_char_code("eddt"), COUNTS::YES },
    { EDITOR_MENUBAR_PANEL::EDIT_BUTTON, four_char_code("edun"), DISABLED, four_char_code("edun"), COUNTS::YES },
    { EDITOR_MENUBAR_PANEL::EDIT_BUTTON, four_char_code("edre"), DISABLED, four_char_code("edre"), COUNTS::YES },
    { EDITOR_MENUBAR_PANEL::EDIT_BUTTON, four_char_code("edrs"), DISABLED, four_char_code("edrs"), COUNTS::YES },
    { EDITOR_MENUBAR_PANEL::PROGRAM_BUTTON, four_char_code("edop"), DISABLED, four_char_code("edop"), COUNTS::NO },
    { EDITOR_MENUBAR_PANEL::PROGRAM_BUTTON, four_char_code("ibtn"), DISABLED, four_char_code("ibtn"), COUNTS::NO },
};

bool is_named(const EVENT& update, const MENU_ITEM_ROW& row)
{
    if (update.find(row.global))
        return true;
    // An update carrying only 'allg' matches the DISABLED and HIDDEN rows, while a TEXT row such
    // as 'addl' is passed over and the item keeps its title.
    return row.property != TEXT && update.find(ALL_GLOBALS);
}

} // namespace

EDITOR_MENUBAR_PANEL::EDITOR_MENUBAR_PANEL() = default;

TQ_DEFINE_WIDGET_CLASS(EDITOR_MENUBAR_PANEL, four_char_code("edmp"))

bool EDITOR_MENUBAR_PANEL::handle_message(uint32_t id, EVENT& event)
{
    if (id == four_char_code("updg")) {
        update_menu_bar(event);
        return true;
    }
    // Unlike 'updg', this message goes on to the container after the panel's own part.
    if (id == four_char_code("init")) {
        for (LAYOUT_CHILD<POPUP_BUTTON>& cached : buttons)
            cached.forget();
        // The screen being built is current by now, and its globals are
        // the ones to follow.
        watch_globals();
    }
    return CONTAINER::handle_message(id, event);
}

bool EDITOR_MENUBAR_PANEL::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (code == LAYOUT_FILE) {
        value = TYPED_VALUE("menu bar");
        return true;
    }
    return CONTAINER::get_property(code, value);
}

void EDITOR_MENUBAR_PANEL::update_menu_bar(const EVENT& update)
{
    const DATABASE_EDITOR* editor = get_database_editor();
    // Having no editor counts as having no database loaded.
    const bool loaded = editor && editor->is_loaded();
    for (LAYOUT_CHILD<POPUP_BUTTON>& cached : buttons) {
        POPUP_BUTTON* menu_button = cached.find(*this);
        MENU_ITEM_SOURCE* menu = menu_button ? menu_button->get_items() : nullptr;
        if (!menu)
            continue;
        bool named = false;
        bool usable = false;
        for (int32_t i = 0; i < menu->item_count(); ++i) {
            MENU_ITEM* item = menu->get_item(i);
            if (!item)
                continue;
            for (const MENU_ITEM_ROW& row : MENU_ITEM_ROWS) {
                // The button is compared as well as the item because ids repeat: 'edop' is both
                // the Edit button and an item of the program menu.
                if (row.button != cached.get_id() || row.item != item->get_item_id() || !is_named(update, row))
                    continue;
                TYPED_VALUE value;
                // The update only tells which globals to look at; the value itself is read through
                // the button.
                menu_button->get_global(row.global, value);
                item->set(row.property, value);
                if (row.counts == COUNTS::NO)
                    continue;
                named = true;
                // False means not disabled, or not hidden, and one such row is enough. With
                // 'allg', 'dbld' true and 'dbsv' false, File ends up enabled.
                if (!value.as_bool())
                    usable = true;
            }
        }
        // An update that says nothing about this menu's items says nothing
        // about the button either.
        if (cached.get_id() == FILE_BUTTON && named)
            menu_button->set_property(DISABLED, TYPED_VALUE(!usable));
        // Without a database the button is disabled even by an update that names none of its
        // items.
        if (cached.get_id() == EDIT_BUTTON && (named || !loaded))
            menu_button->set_property(DISABLED, TYPED_VALUE(!loaded || !usable));
    }
}
