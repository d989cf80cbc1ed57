/*
 * Implements a button that shows the chosen item of a menu and opens that menu as a widget of its
 * own, and a variant with a caption beside it. The central state is selected_id and the items it
 * refers to. Choices from the menu, wheel steps, properties and restored state end in choose_item
 * or select_item, which store the id, refit the label and, unless quiet, send the select event.
 * While a menu is open, open_menu_widget points to it and the menu holds a pointer back;
 * forget_menu cuts both.
 */
#include "ui/controls/popup_button.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "tqos/system/image_base.h"
#include "ui/controls/modal_menu.h"
#include "ui/skin/appearance.h"
#include "ui/skin/skin.h"

#include <algorithm>

static constexpr PROPERTY_CODE ITEMS = four_char_code("itms");
static constexpr PROPERTY_CODE VALUE = four_char_code("valu");
static constexpr PROPERTY_CODE SELECTION = four_char_code("slct");
static constexpr PROPERTY_CODE STATE = four_char_code("stat");
static constexpr PROPERTY_CODE FIXED = four_char_code("fixe");
static constexpr PROPERTY_CODE DONT_SET_SELECTION = four_char_code("dssl");
static constexpr PROPERTY_CODE FORCE_TEXT_TO_FIT = four_char_code("ftfl");
static constexpr PROPERTY_CODE MODE = four_char_code("mode");
static constexpr PROPERTY_CODE SELECT_QUIETLY = four_char_code("psds");
static constexpr PROPERTY_CODE SAVE_ITEM_TICKS = four_char_code("svtk");
static constexpr PROPERTY_CODE AUTO_TICK_EXCLUSIVE = four_char_code("tkex");
static constexpr PROPERTY_CODE HINT = four_char_code("hint");
static constexpr PROPERTY_CODE HINT_ALTERNATIVE = four_char_code("hnta");
static constexpr PROPERTY_CODE CURSOR = four_char_code("curs");
static constexpr PROPERTY_CODE ADVANCE_TO_NEAREST = four_char_code("adtn");
static constexpr PROPERTY_CODE MENU_APPEARANCE = four_char_code("mapp");
static constexpr PROPERTY_CODE DRAW_ARROW = four_char_code("darr");
static constexpr PROPERTY_CODE APPEARANCE_NAME = four_char_code("aprn");
static constexpr PROPERTY_CODE TEXT = four_char_code("text");
static constexpr PROPERTY_CODE ALTERNATE_TEXT = four_char_code("atxt");
static constexpr PROPERTY_CODE ID = four_char_code("id  ");
static constexpr PROPERTY_CODE TICK = four_char_code("tick");
static constexpr PROPERTY_CODE ICON_ENABLED = four_char_code("icen");

// The shared pictures: closed, open, and the four arrows.
static APPEARANCE* shared_picture(int32_t index)
{
    static APPEARANCE* pictures[6] = {};
    static const char* const names[6] = { "menu/button", "menu/showing", "menu/up", "menu/down", "menu/left",
        "menu/right" };
    // Made on first request and then shared by the buttons. The images are loaded later, by
    // get_appearance or get_icon_image.
    if (!pictures[index])
        pictures[index]
            = new APPEARANCE(STRING(names[index]), /*use_over=*/true, /*fixed_width=*/false, /*fixed_height=*/false);
    return pictures[index];
}

POPUP_BUTTON::POPUP_BUTTON() : items(new MENU_ITEM_SOURCE)
{
    closed_picture = shared_picture(0);
    open_picture = shared_picture(1);
    // At first a choice is sent to the parent as 'itsl'; set_property offers codes to select_link,
    // which can change that.
    select_link.set_event(four_char_code("itsl"));
    if (EVENT* select = select_link.get_event())
        select->set(EVENT::CODE_TARGET, TYPED_VALUE(uint32_t(EVENT::TARGET_PARENT)));
    label.get_font().init_from_skin(FONT_SPEC_FLAGS::CONTROL);
    label.set_alignment(ALIGNMENT_FLAGS::LEFT | ALIGNMENT_FLAGS::CENTRE_Y);
    label.get_font().set_colour(COLOUR::from_named_colour(SYMBOL("menu")));
    selected_item_colour = COLOUR::from_named_colour(SYMBOL("menu selected"));
    const SKIN& skin = get_skin();
    set_width(int16_t(skin.default_control_width));
    set_height(int16_t(skin.default_control_height));
}

// An open menu has this button's address as its target, which must be cleared before the button is
// gone.
POPUP_BUTTON::~POPUP_BUTTON() { forget_menu(); }

const PERSISTENT_CLASS_INFO& POPUP_BUTTON::class_info()
{
    return CLASS_INFO_TEMPLATE<POPUP_BUTTON>::instance(four_char_code("pbtn"), four_char_code("widg"), "POPUP_BUTTON");
}

void POPUP_BUTTON::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "fixed", FIXED },
        { "draw_arrow", DRAW_ARROW },
        { "save_item_ticks", SAVE_ITEM_TICKS },
        { "advance_to_nearest", ADVANCE_TO_NEAREST },
        { "menu_appearance", MENU_APPEARANCE },
        { "dont_set_selection", DONT_SET_SELECTION },
        { "force_text_to_fit", FORCE_TEXT_TO_FIT },
        { "ticked", TICK },
        { "toggle_text", four_char_code("togt") },
        { "menu_mark", four_char_code("mmrk") },
        { "menu_key", four_char_code("mkey") },
        { "item_style", four_char_code("isty") },
        { "auto_tick", four_char_code("atck") },
        { "auto_tick_exclusive", AUTO_TICK_EXCLUSIVE },
    };
    register_property_words(words);
}

// measuring_open lets get_menu_bounds measure with the open picture while no menu is open.
APPEARANCE* POPUP_BUTTON::get_appearance()
{
    APPEARANCE* picture = open_menu_widget || measuring_open ? open_picture : closed_picture;
    if (picture && !picture->is_loaded())
        picture->load_images();
    return picture;
}

// The low byte of mode picks the arrow: 1 is up, 3 left, 4 right, and any other value down.
APPEARANCE* POPUP_BUTTON::get_icon_image()
{
    APPEARANCE* arrow = nullptr;
    switch (mode & 0xFF) {
    case 1: arrow = shared_picture(2); break;
    case 3: arrow = shared_picture(4); break;
    case 4: arrow = shared_picture(5); break;
    default: arrow = shared_picture(3); break;
    }
    if (!arrow->is_loaded())
        arrow->load_images();
    return arrow;
}

// Searches depth first, an item before its submenu, so the first of two items with the same id
// wins. The cast relies on the rule that an item with a submenu is itself a MENU_ITEM_SOURCE.
static MENU_ITEM* find_in(const MENU_ITEM_SOURCE& source, uint32_t id)
{
    for (int32_t i = 0; i < source.item_count(); ++i) {
        MENU_ITEM* item = source.get_item(i);
        if (!item)
            continue;
        if (item->get_item_id() == id)
            return item;
        if (item->has_submenu())
            if (MENU_ITEM* found = find_in(*static_cast<MENU_ITEM_SOURCE*>(item), id))
                return found;
    }
    return nullptr;
}

MENU_ITEM* POPUP_BUTTON::find_item(uint32_t id) const { return items ? find_in(*items, id) : nullptr; }

void POPUP_BUTTON::relayout_if_auto_sized()
{
    if (is_auto_sized())
        request_layout();
}

void POPUP_BUTTON::set_label_text(const STRING& text) { label.set_text(text); }

// The label measures the text it holds, so each candidate is set before it is measured. When the
// text must fit, the alternate is tried first and then characters are cut from the end. With 40
// units of room and 8 per character, "Settings" needs 64 and ends as "Setti", which is exactly 40.
// An empty text ends the loop even if there is no room at all.
void POPUP_BUTTON::fit_label_text(const STRING& text, const STRING* alternate)
{
    set_label_text(text);
    if (!force_text_to_fit) {
        invalidate();
        return;
    }
    RECTANGLE area;
    get_label_rectangle(area);
    if (alternate && label.measure_text_width() > area.width)
        set_label_text(*alternate);
    STRING shortened = label.get_text();
    while (!shortened.is_empty() && label.measure_text_width() > area.width) {
        shortened.truncate(shortened.get_length() - 1);
        set_label_text(shortened);
    }
    invalidate();
}

MENU_ITEM* POPUP_BUTTON::add_item(const STRING& text, uint32_t id, uint32_t event)
{
    MENU_ITEM* item = items->add_item(text, id, event);
    // A button without items is disabled, so gaining one enables it. With ENABLE_WITH_PARENT the
    // state is left alone here.
    if (!has_flags(ENABLE_WITH_PARENT))
        enable();
    invalidate();
    return item;
}

void POPUP_BUTTON::add_separator()
{
    if (!has_flags(ENABLE_WITH_PARENT))
        enable();
    invalidate();
    items->add_separator(/*force=*/false);
}

// Puts a fresh source in place instead of emptying the old one, and carries over the source's own
// properties, which would otherwise be lost with it. The selection and the label stay as they are.
void POPUP_BUTTON::clear_items()
{
    MENU_ITEM_SOURCE* fresh = new MENU_ITEM_SOURCE;
    if (items)
        for (int16_t i = 0; i < items->get_count(); ++i)
            fresh->set(items->id_at(i), items->value_at(i));
    items = fresh;
}

void POPUP_BUTTON::send_choice(MENU_ITEM* item)
{
    EVENT* configured = select_link.get_event();
    if (!configured)
        return;
    // Works on a copy, so that nothing from this item lingers in the configured event for the next
    // choice.
    EVENT event(*configured);
    for (int16_t i = 0; i < item->get_count(); ++i)
        event.set(item->id_at(i), item->value_at(i));
    // An item with an event id of its own is sent under that id instead of the configured one.
    if (const TYPED_VALUE* own_event = item->find(EVENT::CODE_ID))
        event.set_id(own_event->as_unsigned_long());
    // These are set after the item's properties were copied, so they win over equal codes. VALUE
    // falls back to the id: an item with id 7 and no 'valu' reports 7.
    event.set(SELECTION, TYPED_VALUE(item->get_item_id()));
    event.set(four_char_code("item"), item->as_value());
    // Converted to WIDGET before the pointer loses its type, because whoever casts it back needs
    // the address of the WIDGET part.
    event.set(four_char_code("targ"), TYPED_VALUE(static_cast<const void*>(static_cast<WIDGET*>(this))));
    const TYPED_VALUE* value = item->find(VALUE);
    event.set(VALUE, value ? *value : TYPED_VALUE(item->get_item_id()));
    send_event_to_target(event);
}

void POPUP_BUTTON::choose_item(MENU_ITEM* item, bool quiet)
{
    if (!item) {
        // Null clears the selection, but NEVER_CHOSEN stays, which keeps "nothing chosen yet"
        // apart from "chosen and then lost".
        if (selected_id != CLEARED && selected_id != NEVER_CHOSEN)
            selected_id = CLEARED;
        if (fixed) {
            invalidate();
        } else {
            set_label_text(STRING());
            invalidate();
            relayout_if_auto_sized();
        }
        return;
    }
    // Stored before the event goes out, so that a receiver asking the button gets the new
    // selection.
    selected_id = item->get_item_id();
    if (!fixed) {
        const TYPED_VALUE* alternate = item->find(ALTERNATE_TEXT);
        const STRING alternate_text = alternate ? alternate->as_string() : STRING();
        fit_label_text(item->get_text(), alternate ? &alternate_text : nullptr);
        relayout_if_auto_sized();
    }
    if (!quiet)
        send_choice(item);
}

// Serves values that need not be menu items: the id is stored without a look-up, and the event
// carries 0 as 'item'. SELECTION_LIST shows its stepped numbers this way.
void POPUP_BUTTON::select_item(const STRING& text, uint32_t id, bool quiet)
{
    selected_id = id;
    if (!fixed) {
        fit_label_text(text, nullptr);
        relayout_if_auto_sized();
    }
    if (quiet)
        return;
    EVENT* configured = select_link.get_event();
    if (!configured)
        return;
    EVENT event(*configured);
    event.set(SELECTION, TYPED_VALUE(id));
    event.set(four_char_code("item"), TYPED_VALUE(int32_t(0)));
    event.set(four_char_code("targ"), TYPED_VALUE(static_cast<const void*>(static_cast<WIDGET*>(this))));
    send_event_to_target(event);
}

// Does nothing for the id already selected or while there are no items. An id that is not found
// clears the selection.
void POPUP_BUTTON::select_by_id(uint32_t id, bool quiet, bool apply_choice)
{
    if (!has_items() || id == selected_id)
        return;
    MENU_ITEM* item = find_item(id);
    choose_item(item, quiet);
    // The owner is looked up because find_item also searches submenus, and the choice is applied
    // to the source that holds the item.
    if (apply_choice && item)
        if (MENU_ITEM_SOURCE* owner = items->find_parent(item))
            item->apply_choice(*owner);
}

// Moves the selection by delta among the top-level items and reports the new one. There is no
// wrap-around: a step past either end changes nothing.
void POPUP_BUTTON::step_selection(int32_t delta)
{
    if (!items)
        return;
    const int32_t step = delta > 0 ? 1 : -1;
    const int32_t count = items->item_count();
    int32_t index = items->index_of_id(selected_id);
    bool have_index = index >= 0;
    if (!have_index && get_property_value(ADVANCE_TO_NEAREST).as_bool()) {
        // The nearest item by id value on the side of the step.
        for (int32_t n = 0; n < count && !have_index; ++n) {
            // Runs upwards for a positive step and downwards for a negative one, so the first id
            // beyond the selected one is the nearest, provided the items are in ascending order of
            // id.
            const int32_t i = step > 0 ? n : count - 1 - n;
            const uint32_t id = items->get_item(i)->get_item_id();
            if (step > 0 ? id > selected_id : id < selected_id) {
                // One place short of the match, so that adding a delta of 1 or -1 lands on it.
                // With ids 10, 20, 30, a selected 25 and delta 1, the match is at 2, index becomes
                // 1 and start 2.
                index = i - step;
                have_index = true;
            }
        }
    }
    // With no known position the search begins at the first item, whatever the direction.
    int32_t start = 0;
    if (have_index) {
        // The nearest item was the first or the last one. With ids 10, 20, 30 and 5 selected,
        // index is -1 and start 0, even for a delta of 3.
        if (index < 0)
            start = 0;
        else if (index >= count)
            start = count - 1;
        else
            start = index + delta;
        if (start < 0)
            return;
    }
    MENU_ITEM* found = nullptr;
    // Disabled items are passed over one at a time in the direction of the step.
    while (start >= 0 && start < count) {
        MENU_ITEM* item = items->get_item(start);
        if (item && item->is_enabled()) {
            found = item;
            break;
        }
        start += step;
    }
    if (!found || found->get_item_id() == selected_id)
        return;
    choose_item(found, /*quiet=*/false);
    if (MENU_ITEM_SOURCE* owner = items->find_parent(found))
        found->apply_choice(*owner);
}

// Gives the rectangle the menu is placed against. The flag is up only for the one measurement;
// left set, it would make the closed button draw with the open picture.
void POPUP_BUTTON::get_menu_bounds(RECTANGLE& out)
{
    // The label rectangle as the open picture gives it.
    measuring_open = true;
    get_label_rectangle(out);
    measuring_open = false;
    // Moves the left edge to the button's while the right edge stays. For a button at 100 and a
    // label at 108 with width 60, moved is 8 and the result is 100 with width 68.
    const int32_t moved = out.left - rectangle().left;
    out.left = rectangle().left;
    out.width = int16_t(std::max<int32_t>(0, out.width + moved));
    // Only mode 4 keeps the label's extent, widened by the arrow if one is drawn; the other modes
    // use the button's full width.
    if ((mode & 0xFF) != 4)
        out.width = rectangle().width;
    else if (is_icon_drawn())
        out.width = int16_t(out.width + get_icon_image()->get_width(get_flags()));
}

// Hands the menu all it needs as properties: items, target, bounds and select event. The caller
// makes sure that no menu is open, except for do_navigation_action, which opens without a test.
void POPUP_BUTTON::open_menu(bool mouse_mode)
{
    RECTANGLE bounds;
    get_menu_bounds(bounds);
    PROPERTY_VALUE_LIST properties;
    properties.set(ITEMS, items->as_value());
    properties.set(four_char_code("targ"), TYPED_VALUE(static_cast<const void*>(static_cast<WIDGET*>(this))));
    // The list opens on the item the button shows, so that the keys step
    // on from it. A fixed button is a list of commands under a constant
    // caption: none of them is current.
    const bool shows_an_item = !fixed && selected_id != NEVER_CHOSEN && selected_id != CLEARED;
    // ALWAYS_TELL_SELECTION overrides both conditions, so the menu can then be given NEVER_CHOSEN
    // or CLEARED as its selection.
    if ((mode & ALWAYS_TELL_SELECTION) || (!dont_set_selection && shows_an_item))
        properties.set(SELECTION, TYPED_VALUE(selected_id));
    properties.set(MODE, TYPED_VALUE(mode));
    properties.set(four_char_code("tbnd"), TYPED_VALUE(bounds));
    properties.set(four_char_code("mmod"), TYPED_VALUE(mouse_mode));
    if (EVENT* select = select_link.get_event())
        properties.set(four_char_code("sele"), TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(*select)));
    properties.set(four_char_code("sicl"), TYPED_VALUE(selected_item_colour));
    if (const PROPERTY_VALUE_LIST* extra = get_extra_properties()) {
        // What the button stores as 'mapp' is the menu's own appearance name, so it changes its
        // code on the way.
        if (const TYPED_VALUE* appearance = extra->find(MENU_APPEARANCE)) {
            properties.set(APPEARANCE_NAME, *appearance);
            properties.set(four_char_code("inap"), TYPED_VALUE(true));
        }
        for (const PROPERTY_CODE transition : { four_char_code("trin"), four_char_code("trot") })
            if (const TYPED_VALUE* value = extra->find(transition))
                properties.set(transition, *value);
    }
    // From here on get_appearance returns the open picture, hence the redraw.
    open_menu_widget = MODAL_MENU::open_popup(properties);
    invalidate();
}

// The menu is told to drop its target before the pointer to it is given up, since afterwards there
// is no way to reach it. A second call does nothing.
void POPUP_BUTTON::forget_menu()
{
    if (!open_menu_widget)
        return;
    open_menu_widget->set_property(four_char_code("targ"), TYPED_VALUE(int32_t(0)));
    open_menu_widget = nullptr;
}

// Brings selection, label and enabled state into line with a new source. The button's extra 'tkex'
// is copied over first, because it was set on the source that has just been replaced.
void POPUP_BUTTON::items_changed()
{
    TYPED_VALUE exclusive;
    if (const PROPERTY_VALUE_LIST* extra = get_extra_properties())
        if (const TYPED_VALUE* value = extra->find(AUTO_TICK_EXCLUSIVE))
            if (items)
                items->set(AUTO_TICK_EXCLUSIVE, *value);
    if (!has_items()) {
        disable();
        if (selected_id != CLEARED && selected_id != NEVER_CHOSEN) {
            selected_id = CLEARED;
            if (!fixed) {
                set_label_text(STRING());
                relayout_if_auto_sized();
            }
            invalidate();
        }
        return;
    }
    enable();
    MENU_ITEM* current = find_item(selected_id);
    // The reset comes after the look-up, which needs the old id. If the old item is gone,
    // choose_item leaves NEVER_CHOSEN in place; without the reset it would turn the old id into
    // CLEARED.
    selected_id = NEVER_CHOSEN;
    choose_item(current, /*quiet=*/true);
    // A source with no id of its own takes the button's.
    const TYPED_VALUE* source_id = items->find(ID);
    if (!source_id || source_id->as_unsigned_long() == MENU_ITEM::NO_ID)
        items->set(ID, TYPED_VALUE(get_id()));
}

bool POPUP_BUTTON::handle_message(uint32_t id, EVENT& event)
{
    switch (id) {
    case four_char_code("init"): {
        const bool empty = !has_items();
        TYPED_VALUE arrow;
        // The closed picture decides whether the arrow is drawn.
        if (closed_picture)
            closed_picture->get_image_property(get_flags(), DRAW_ARROW, arrow);
        LABELLED_BUTTON_WITH_ICON::set_property(ICON_ENABLED, TYPED_VALUE(arrow.as_bool()));
        if (is_enabled() && empty)
            set_flags(ENABLED, false);
        // A selection made before now may have left the label empty; it gets the item's text here,
        // without sending an event.
        if (!fixed && label.get_text().is_empty() && selected_id != CLEARED && !empty)
            if (MENU_ITEM* item = find_item(selected_id))
                set_label_text(item->get_text());
        break;
    }
    case four_char_code("kill"): forget_menu(); break;
    case four_char_code("mcan"):
        forget_menu();
        invalidate();
        return true;
    case four_char_code("mits"):
        // Quiet, so the button sends nothing itself; the menu was given the select event in
        // open_menu.
        choose_item(MENU_ITEM::from_pointer_value(event.get(four_char_code("item"))), /*quiet=*/true);
        return true;
    case four_char_code("mssd"):
        // A press held beyond PRESS_PERIOD opens the menu in mouse mode while the button is still
        // down. A shorter one is left to on_mouse_up, which opens it without mouse mode. Both use
        // press_timer, restarted in on_mouse_down, and both test open_menu_widget so that one
        // press opens one menu.
        if (press_timer.elapsed() > int32_t(PRESS_PERIOD) && !open_menu_widget)
            open_menu(/*mouse_mode=*/true);
        return true;
    case four_char_code("whlm"):
        // The sign is turned round: a 'dlta' of 1 steps to the previous item. A fixed button
        // ignores the wheel but still answers the message.
        if (!fixed)
            step_selection(-event.get(four_char_code("dlta")).as_long());
        return true;
    }
    return LABELLED_BUTTON_WITH_ICON::handle_message(id, event);
}

bool POPUP_BUTTON::do_navigation_action(const PROPERTY_VALUE_LIST&)
{
    open_menu(/*mouse_mode=*/false);
    return true;
}

bool POPUP_BUTTON::on_key_press(EVENT& event)
{
    // Space, which presses a button, opens the list; Return is left to
    // what holds the button (a dialog's answer).
    if (!is_space_press(event))
        return LABELLED_BUTTON_WITH_ICON::on_key_press(event);
    if (!open_menu_widget && has_items())
        open_menu(/*mouse_mode=*/false);
    return true;
}

bool POPUP_BUTTON::on_mouse_down(EVENT& event)
{
    press_timer.restart();
    return LABELLED_BUTTON_WITH_ICON::on_mouse_down(event);
}

bool POPUP_BUTTON::on_mouse_up(EVENT& event)
{
    const bool answer = LABELLED_BUTTON_WITH_ICON::on_mouse_up(event);
    if (press_timer.elapsed() < int32_t(PRESS_PERIOD) && !open_menu_widget)
        open_menu(/*mouse_mode=*/false);
    return answer;
}

// The three kinds give the same state: the selected id and, with save_item_ticks, the ids of the
// ticked items. Submenus are not searched for ticks.
bool POPUP_BUTTON::save_state(TYPED_VALUE& out, uint32_t kind)
{
    if (kind != STATE && kind != four_char_code("csta") && kind != four_char_code("defs"))
        return LABELLED_BUTTON_WITH_ICON::save_state(out, kind);
    PROPERTY_VALUE_LIST state;
    state.set(SELECTION, TYPED_VALUE(selected_id));
    if (save_item_ticks && items) {
        TYPED_LIST ticked;
        for (int32_t i = 0; i < items->item_count(); ++i)
            if (MENU_ITEM* item = items->get_item(i))
                if (item->get_bool(TICK))
                    ticked.add_value(TYPED_VALUE(item->get_item_id()));
        state.set(ITEMS, TYPED_VALUE(ticked));
    }
    out = TYPED_VALUE(state);
    return true;
}

// Replays the saved choices as if they had been made again, events included, so that targets and
// ticks follow. Each replay moves the selection, so the saved one goes last: ticks 3, 5, 7 with 5
// saved replay as 3, 7, 5.
bool POPUP_BUTTON::restore_state(const TYPED_VALUE& value)
{
    const PROPERTY_VALUE_LIST& state = value.as_property_list();
    const uint32_t saved = state.get(SELECTION).as_unsigned_long();
    const auto replay = [this](uint32_t id) {
        // The test on selected_id means that restoring the selection already in place sends
        // nothing.
        if (!has_items() || id == selected_id)
            return;
        MENU_ITEM* item = find_item(id);
        choose_item(item, /*quiet=*/false);
        if (item)
            if (MENU_ITEM_SOURCE* owner = items->find_parent(item))
                item->apply_choice(*owner);
    };
    const TYPED_LIST& ticked = state.get(ITEMS).as_typed_list();
    for (int16_t i = 0; i < ticked.get_count(); ++i)
        if (ticked.value_at(i).as_unsigned_long() != saved)
            replay(ticked.value_at(i).as_unsigned_long());
    replay(saved);
    return true;
}

bool POPUP_BUTTON::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    // 'valu' is another name for the selection here, which lets PLUS_MINUS_BUTTON treat a pop-up
    // like any other value widget.
    if (code == VALUE)
        code = SELECTION;
    // The label answers first, then the select link; a code that either of them takes does not
    // reach the switch.
    if (label.get_property(code, value))
        return true;
    if (code == ITEMS) {
        value = items ? items->as_value() : TYPED_VALUE();
        return true;
    }
    if (select_link.get_property(code, value))
        return true;
    switch (code) {
    case DONT_SET_SELECTION: value = TYPED_VALUE(dont_set_selection); return true;
    case SAVE_ITEM_TICKS: value = TYPED_VALUE(save_item_ticks); return true;
    case SELECTION: value = TYPED_VALUE(selected_id); return true;
    // save_state is not const, though its body above only reads members.
    case STATE: return const_cast<POPUP_BUTTON*>(this)->save_state(value, STATE);
    case HINT:
    case HINT_ALTERNATIVE:
        // The hint follows the item on show; an item without one, or a fixed button, falls back to
        // the button's own.
        if (!fixed)
            if (const MENU_ITEM* item = find_item(selected_id))
                if (const TYPED_VALUE* hint = item->find(code)) {
                    value = *hint;
                    return true;
                }
        break;
    case CURSOR:
        if (!is_enabled())
            return false;
        value = TYPED_VALUE(int32_t(has_flags(PRESSED) ? 2 : 1));
        return true;
    }
    return LABELLED_BUTTON_WITH_ICON::get_property(code, value);
}

bool POPUP_BUTTON::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code == VALUE)
        code = SELECTION;
    bool changed = false;
    bool needs_layout = false;
    // The label gets each code first. A changed text needs a redraw, and a new layout only where
    // the button sizes itself.
    if (label.set_property(code, value, changed, needs_layout)) {
        if (changed || needs_layout)
            invalidate();
        if (needs_layout)
            relayout_if_auto_sized();
        return true;
    }
    if (code == APPEARANCE_NAME) {
        const STRING name = value.as_string();
        // The name is a prefix: "selection" gives "selection/button" and "selection/showing".
        // Assigning destroys the earlier pair, so the two plain pointers are set anew at once.
        own_closed_picture = std::make_unique<APPEARANCE>(
            name + "/button", /*use_over=*/true, /*fixed_width=*/false, /*fixed_height=*/false);
        own_open_picture = std::make_unique<APPEARANCE>(
            name + "/showing", /*use_over=*/true, /*fixed_width=*/false, /*fixed_height=*/false);
        closed_picture = own_closed_picture.get();
        open_picture = own_open_picture.get();
        invalidate();
        return true;
    }
    if (code == ITEMS) {
        MENU_ITEM* item = MENU_ITEM_SOURCE::from_value(value);
        // A value that is no item with a submenu leaves items null, and items_changed then
        // disables the button. The release waits until items has been assigned, so that the object
        // is still held while it is taken over.
        items = item && item->has_submenu() ? static_cast<MENU_ITEM_SOURCE*>(item) : nullptr;
        if (item)
            item->release();
        items_changed();
        return true;
    }
    if (select_link.set_property(code, value))
        return true;
    switch (code) {
    case FIXED: fixed = value.as_bool(); return true;
    case DONT_SET_SELECTION: dont_set_selection = value.as_bool(); return true;
    case FORCE_TEXT_TO_FIT: force_text_to_fit = value.as_bool(); return true;
    case MODE: mode = value.as_unsigned_long(); return true;
    case SELECT_QUIETLY:
        if (has_items() && value.as_unsigned_long() != selected_id)
            choose_item(find_item(value.as_unsigned_long()), /*quiet=*/false);
        return true;
    case SAVE_ITEM_TICKS: save_item_ticks = value.as_bool(); return true;
    // Set from outside, so no event is sent, yet the choice is applied to the items as a menu
    // choice would be.
    case SELECTION: select_by_id(value.as_unsigned_long(), /*quiet=*/true, /*apply_choice=*/true); return true;
    case STATE: return restore_state(value);
    case AUTO_TICK_EXCLUSIVE:
        // Goes to the present items and, through the break, to the base class as well;
        // items_changed looks it up among the extra properties for a later source.
        if (items)
            items->set(AUTO_TICK_EXCLUSIVE, value);
        break;
    }
    return LABELLED_BUTTON_WITH_ICON::set_property(code, value);
}

// [SECTION] POPUP_WITH_LABEL

POPUP_WITH_LABEL::POPUP_WITH_LABEL()
{
    set_fixed(false);
    caption.get_font().init_from_skin(FONT_SPEC_FLAGS::CONTROL);
    caption.set_alignment(ALIGNMENT_FLAGS::LEFT | ALIGNMENT_FLAGS::CENTRE_Y);
}

POPUP_WITH_LABEL::~POPUP_WITH_LABEL() = default;

const PERSISTENT_CLASS_INFO& POPUP_WITH_LABEL::class_info()
{
    return CLASS_INFO_TEMPLATE<POPUP_WITH_LABEL>::instance(
        four_char_code("plab"), four_char_code("widg"), "POPUP_WITH_LABEL");
}

void POPUP_WITH_LABEL::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "label_width", four_char_code("lwid") },
        { "popup_button_text", four_char_code("ptxt") },
    };
    register_property_words(words);
}

// Places the caption at the widget's left edge, with top and height taken from the label
// rectangle.
void POPUP_WITH_LABEL::get_caption_rectangle(RECTANGLE& out)
{
    get_label_rectangle(out);
    const int32_t moved = out.left - rectangle().left;
    out.left = rectangle().left;
    out.width = int16_t(std::max<int32_t>(0, out.width + moved));
    // A width of -1 measures the text, clamped to fit 16 bits. A width of 0 shares the widget
    // about equally: with a gap of 10 and a width of 200 the caption gets 105. Any other value is
    // used as it stands, as is 0 while the widget has no width.
    if (label_width == -1)
        out.width = int16_t(std::clamp<int32_t>(caption.measure_text_width(), 0, 32000));
    else if (label_width == 0 && rectangle().width > 0)
        out.width = int16_t((caption_gap + rectangle().width) / 2);
    else
        out.width = label_width;
}

int16_t POPUP_WITH_LABEL::get_preferred_width()
{
    RECTANGLE area;
    get_caption_rectangle(area);
    return int16_t(area.width + caption_gap + POPUP_BUTTON::get_preferred_width());
}

// Draws the caption clipped to its own area, then the button in what is left. The clip is put back
// in between, or the button would be cut to the caption's area.
void POPUP_WITH_LABEL::draw_content(IMAGE_BASE& image)
{
    RECTANGLE area;
    get_caption_rectangle(area);
    const RECTANGLE earlier_clip = image.get_clip_rectangle();
    RECTANGLE clip = area;
    image.clip_rectangle(clip);
    image.set_clip_rectangle(clip);
    caption.draw(image, area, is_enabled());
    image.set_clip_rectangle(earlier_clip);
    // The base class draws into rectangle(), so that is narrowed for the call and restored after
    // it. With a caption of 105 and a gap of 10 in a width of 200, the button starts at 115 and is
    // 85 wide.
    const RECTANGLE whole = rectangle();
    const int16_t shift = int16_t(area.width + caption_gap);
    set_rectangle(RECTANGLE(int16_t(whole.left + shift), whole.top, int16_t(std::max(0, whole.width - shift)),
        whole.height));
    POPUP_BUTTON::draw_content(image);
    set_rectangle(whole);
}

// Moves the left edge to the caption's last column and keeps the right edge: bounds of 0 with
// width 200 and a caption of 105 become 104 with width 96.
void POPUP_WITH_LABEL::get_menu_bounds(RECTANGLE& out)
{
    POPUP_BUTTON::get_menu_bounds(out);
    RECTANGLE area;
    get_caption_rectangle(area);
    const int32_t left = area.left + area.width - 1;
    const int32_t moved = left - out.left;
    out.left = int16_t(left);
    out.width = int16_t(std::max<int32_t>(0, out.width - moved));
}

bool POPUP_WITH_LABEL::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    // The caption answers first, so 'text' means the caption here and not the button's label.
    if (caption.get_property(code, value))
        return true;
    return POPUP_BUTTON::get_property(code, value);
}

bool POPUP_WITH_LABEL::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    bool changed = false;
    bool needs_layout = false;
    if (caption.set_property(code, value, changed, needs_layout)) {
        if (changed || needs_layout)
            invalidate();
        if (needs_layout && is_auto_sized())
            request_layout();
        // Codes such as those of the font apply to caption and button alike. The text is held
        // back, since the two differ in it; 'ptxt' sets the button's.
        if (code != TEXT)
            POPUP_BUTTON::set_property(code, value);
        return true;
    }
    switch (code) {
    case four_char_code("lwid"):
        if (value.as_short() != label_width) {
            label_width = value.as_short();
            request_layout();
        }
        return true;
    case four_char_code("ptxt"): return POPUP_BUTTON::set_property(TEXT, value);
    }
    return POPUP_BUTTON::set_property(code, value);
}
