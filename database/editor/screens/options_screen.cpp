/*
 * Fills the lists of skins, languages, currencies and date formats, records what the user picks
 * and applies it only on 'conf'. 'scst' has to come first, because it loads the current settings
 * into the chosen_ fields that apply_options compares. Until 'conf' a pick changes only its field
 * and, for a skin, the details on view, so 'canc' has nothing to undo. A new skin or language is
 * finished by change_skin, which does one step per idle message, counted down in pending_step, and
 * leaves the screen at step 0.
 */
#include "database/editor/screens/options_screen.h"

#include "database/editor/database_editor.h"
#include "database/editor/editor_messages.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/event.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_list.h"
#include "tqos/system/mouse_state.h"
#include "tqos/system/settings.h"
#include "tqos/system/window.h"
#include "tqos/text/date_text.h"
#include "tqos/text/money.h"
#include "tqos/text/system_language.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/popup_button.h"
#include "ui/dialogs/question_dialogs.h"
#include "ui/screens/client_commands.h"
#include "ui/screens/screen_client.h"
#include "ui/skin/skin.h"

#include <algorithm>

using namespace widget_property;

namespace {

constexpr uint32_t IDLE = four_char_code("idle");
constexpr uint32_t NO_BUTTONS = four_char_code("nbtn");

} // namespace

OPTIONS_SCREEN::OPTIONS_SCREEN() : GLOBAL_SCREEN(SCREEN_ID) { }

// pointer_locked is set in step 4 of change_skin and cleared in step 0, so it is still true here
// only when the screen goes away between the two.
OPTIONS_SCREEN::~OPTIONS_SCREEN()
{
    // A screen closed in the middle of a skin change gives the pointer back.
    if (pointer_locked)
        if (TQ_WINDOW* window = get_window())
            window->get_mouse_state().unlock_mouse_pointer();
}

// Null both when the layout has no such child and when the child is not a popup button; the fill
// methods then skip that list.
POPUP_BUTTON* OPTIONS_SCREEN::popup(LAYOUT_CHILD<>& cached)
{
    return dynamic_cast<POPUP_BUTTON*>(cached.find(*this));
}

void OPTIONS_SCREEN::get_layout_name(TYPED_VALUE& out) const
{
    out = TYPED_VALUE("options");
}

bool OPTIONS_SCREEN::handle_message(uint32_t id, EVENT& event)
{
    // Null when the event carries no selection; the list messages then keep the earlier choice.
    const TYPED_VALUE* picked = event.find(SELECTION);
    switch (id) {
    case four_char_code("scst"): init_options(); break;
    case four_char_code("lgms"):
        if (picked)
            chosen_language = int8_t(picked->as_long());
        return true;
    case four_char_code("crms"):
        if (picked)
            chosen_currency = int8_t(picked->as_long());
        return true;
    case four_char_code("dfms"):
        if (picked)
            chosen_date_format = int8_t(picked->as_long());
        // Unlike the other three list messages, this one also goes on to the base class after the
        // choice is recorded.
        break;
    case four_char_code("skms"):
        if (picked)
            show_skin_details(picked->as_long());
        return true;
    case four_char_code("conf"): return apply_options();
    case four_char_code("canc"): leave(); return true;
    case IDLE: change_skin(); return true;
    }
    return GLOBAL_SCREEN::handle_message(id, event);
}

void OPTIONS_SCREEN::leave()
{
    go_back();
}

// [SECTION] Filling the lists

void OPTIONS_SCREEN::init_options()
{
    // A later 'scst' must not fill the lists again: the items would be added a second time and
    // choices not yet applied would be overwritten by the current settings.
    if (initialised)
        return;
    initialised = true;
    fill_skin_list();
    fill_language_list();
    fill_currency_list();
    fill_date_format_list();
    if (WIDGET* full = find_child(FULL_SCREEN))
        full->set_property(VALUE, TYPED_VALUE(TQ_WINDOW::is_full_screen()));
    if (WIDGET* cache = find_child(CACHE_SKIN))
        cache->set_property(VALUE,
            TYPED_VALUE(get_setting_bool(SYMBOL("cache_skin"), TYPED_VALUE(true), /*write_default=*/false,
                /*use_store=*/true)));
    // Taken from the setting and not from the list, so that without the list widget apply_options
    // finds no difference and leaves the format alone. The list was filled just above, before its
    // selection is set.
    chosen_date_format = int8_t(get_date_format());
    if (WIDGET* formats = date_format.find(*this))
        formats->set_property(SELECTION, TYPED_VALUE(int32_t(chosen_date_format)));
    // What the menu bar and the buttons watch: nothing to edit here.
    for (const uint32_t name : { four_char_code("edop"), four_char_code("dbld"), four_char_code("dbsv"),
             four_char_code("edad"), four_char_code("eddl"), four_char_code("edat"), four_char_code("eddt"),
             four_char_code("edun"), four_char_code("edre"), four_char_code("edrs") })
        set_global(name, TYPED_VALUE(true));
    set_global(four_char_code("ibtn"), TYPED_VALUE(false));
    set_global(four_char_code("addl"), TYPED_VALUE(translated_text("Add[comment - menu bar|options screen]")));
    set_global(four_char_code("dell"), TYPED_VALUE(translated_text("Delete[comment - menu bar|options screen]")));
}

void OPTIONS_SCREEN::fill_skin_list()
{
    POPUP_BUTTON* skins = popup(skin);
    if (!skins)
        return;
    // Every skin of the data folder's "skins" is offered; a skin folder is
    // where the skin system itself loads it from.
    const int32_t count = count_skins();
    int32_t current = 0;
    for (int32_t index = 0; index < count; ++index) {
        STRING folder_name, display_name, author, description, version;
        if (!list_skins(index, folder_name, display_name, author, description, version))
            continue;
        // The item's id is the index list_skins uses, not its place in the popup. If index 1
        // cannot be read, the popup holds ids 0 and 2, and picking the second item still gives
        // show_skin_details the right skin, 2.
        skins->add_item(display_name.is_empty() ? folder_name : display_name, uint32_t(index));
        if (folder_name == get_skin().get_name())
            current = index;
    }
    skins->set_property(SELECTION, TYPED_VALUE(current));
    // Also sets chosen_skin, so confirming without touching the list compares the current skin
    // with itself. If no folder matches the current skin, index 0 is selected.
    show_skin_details(current);
}

void OPTIONS_SCREEN::fill_language_list()
{
    // -1 means no language was chosen. It stays when the layout has no language list, and
    // apply_options then reports no language change.
    chosen_language = -1;
    POPUP_BUTTON* languages = popup(language);
    if (!languages)
        return;
    TYPED_LIST listed;
    get_system_language().list_languages(listed);
    for (int16_t i = 0; i < listed.get_count(); ++i) {
        const PROPERTY_VALUE_LIST& entry = listed.value_at(i).as_property_list();
        const STRING text = entry.get(TEXT).as_string();
        if (!text.is_empty())
            languages->add_item(text, entry.get(ITEM_ID).as_unsigned_long());
    }
    if (MENU_ITEM_SOURCE* items = languages->get_items())
        items->sort_items(0, items->item_count() - 1, /*by_runs=*/false);
    // The selection is a language id, like the ids of the items, so it does not depend on the
    // order the sort has left them in.
    chosen_language = get_system_language().get_current_language();
    languages->set_property(SELECTION, TYPED_VALUE(int32_t(chosen_language)));
}

void OPTIONS_SCREEN::fill_currency_list()
{
    POPUP_BUTTON* currencies = popup(currency);
    if (!currencies)
        return;
    for (int32_t index = 0; index < CURRENCY_COUNT; ++index) {
        STRING name;
        // Currencies without a name are left out, but the others keep their own index as id.
        if (cash_get_currency_name(name, index) && !name.is_empty())
            currencies->add_item(name, uint32_t(index));
    }
    // A negative index, meaning no listed currency, is raised to 0 so that the popup has an item
    // to select.
    chosen_currency = int8_t(std::max(0, cash_get_currency_index()));
    currencies->set_property(SELECTION, TYPED_VALUE(int32_t(chosen_currency)));
}

void OPTIONS_SCREEN::fill_date_format_list()
{
    POPUP_BUTTON* formats = popup(date_format);
    // The layout may bring its own names for the two orders.
    if (!formats || (formats->get_items() && formats->get_items()->item_count() > 0))
        return;
    formats->add_item(translated_text("Day/Month/Year"), DATE_FORMAT_DAY_FIRST);
    formats->add_item(translated_text("Month/Day/Year"), DATE_FORMAT_MONTH_FIRST);
}

// An index that cannot be read changes nothing: the earlier choice and its details stay. Otherwise
// the folder name is kept, not the display name, because load_skin and the comparison with the
// current skin both use the folder name.
void OPTIONS_SCREEN::show_skin_details(int32_t skin_index)
{
    STRING folder_name, display_name, author, description, version;
    if (!list_skins(skin_index, folder_name, display_name, author, description, version))
        return;
    chosen_skin = folder_name;
    if (author.is_empty())
        author = translated_text("Unknown<owner of skin>");
    if (version.is_empty())
        version = STRING("0.0");
    if (description.is_empty())
        description = translated_text("None given");
    if (WIDGET* shown = skin_author.find(*this))
        shown->set_property(TEXT, TYPED_VALUE(author));
    if (WIDGET* shown = skin_version.find(*this))
        shown->set_property(TEXT, TYPED_VALUE(version));
    if (WIDGET* shown = skin_description.find(*this))
        shown->set_property(TEXT, TYPED_VALUE(description));
}

// [SECTION] Applying

bool OPTIONS_SCREEN::apply_options()
{
    // Both comparisons are made before anything is applied, because the language switch below
    // would change what the second one reads.
    const bool skin_changed = chosen_skin != get_skin().get_name();
    SYSTEM_LANGUAGE& languages = get_system_language();
    const bool language_changed = chosen_language >= 0 && chosen_language != languages.get_current_language();
    // Full screen and skin caching are passed on at every 'conf', changed or not; the other
    // options are compared first.
    if (WIDGET* full = find_child(FULL_SCREEN))
        if (SCREEN_CLIENT* screen_client = get_client())
            set_client_full_screen(*screen_client, full->get_property_value(VALUE).as_bool());
    if (WIDGET* cache = find_child(CACHE_SKIN))
        set_setting(SYMBOL("cache_skin"), TYPED_VALUE(cache->get_property_value(VALUE).as_bool()));
    DATABASE_EDITOR* editor = get_database_editor();
    // The lists show the same records afterwards: the switch carries their
    // current entries over as unique ids.
    if (language_changed && editor)
        editor->change_language(chosen_language);
    if (editor && chosen_currency != cash_get_currency_index())
        editor->set_currency_setting(chosen_currency);
    if (editor && chosen_date_format != int8_t(get_date_format()))
        editor->set_date_format_setting(uint8_t(chosen_date_format));
    // The skin comes first when both have changed. The language itself has already been switched
    // above, so only one countdown is needed.
    if (skin_changed)
        pending_step = NEW_SKIN_STEP;
    else if (language_changed)
        pending_step = NEW_LANGUAGE_STEP;
    if (pending_step == NOTHING_PENDING) {
        leave();
        return true;
    }
    // The screen stays open from here; change_skin closes it when the countdown ends.
    subscribe(IDLE);
    return true;
}

// Does the work of one step per idle message and then counts down. From step 4 the order is notice
// and busy pointer, load, close the notice, release the screens, leave; a countdown that starts
// lower skips the steps above it.
void OPTIONS_SCREEN::change_skin()
{
    TQ_WINDOW* window = get_window();
    switch (pending_step) {
    case 4:
        // The notice goes up one message before the load, which leaves a chance to paint it. It
        // has no buttons, so step 2 closes it.
        if (skin_description.find(*this))
            show_ok_dialog(translated_text("Changing Skin"),
                translated_text("Loading image data for the new skin.\n\nPlease wait..."), NO_BUTTONS);
        if (window && !pointer_locked) {
            window->get_mouse_state().set_busy_pointer();
            pointer_locked = true;
        }
        break;
    case 3: load_skin(chosen_skin, /*reload=*/true); break;
    case 2:
        close_top_modal();
        clear_dirty_rectangles();
        break;
    case 1:
        request_screen_release();
        clear_dirty_rectangles();
        break;
    case 0:
        // The idle messages are stopped and the pointer is given back before the screen leaves.
        // Returning here skips the decrement, so pending_step stays 0 and does not fall to -1.
        unsubscribe(IDLE);
        if (window && pointer_locked) {
            window->get_mouse_state().unlock_mouse_pointer();
            pointer_locked = false;
        }
        leave();
        return;
    // With any other step value an idle message does nothing and the counter is left as it is.
    default: return;
    }
    --pending_step;
}
