/*
 * Copies the entries of up to two menu lists into rows of its own, shows a window of those rows in
 * a bordered box, and reports moves and choices as events. Assigning a list runs rebuild(), which
 * sends an update event for an entry before reading it, makes the rows, picks the current one and
 * lays out the box. A row carries its entry's running index as item id, and entry_of_row() uses
 * that to get back to the real entry when an event needs it. Paging and moving shift first_visible
 * and last_visible, which layout_rows() and draw_rows() both read, so layout_box() has to run
 * after the window changes and before the next draw.
 */
#include "ui/controls/action_menu.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/flag_names.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "tqos/system/image_base.h"
#include "ui/screens/screen.h"
#include "ui/skin/appearance.h"

#include <algorithm>

static constexpr PROPERTY_CODE ITEMS = four_char_code("itms");
static constexpr PROPERTY_CODE EXTRA_ITEMS = four_char_code("exti");
static constexpr PROPERTY_CODE ITEM_CODE = four_char_code("item");
static constexpr PROPERTY_CODE ALIGNMENT = four_char_code("algn");
static constexpr PROPERTY_CODE APPEARANCE_NAME = four_char_code("aprn");
static constexpr PROPERTY_CODE AUTO_SELECT_TICK = four_char_code("asti");
static constexpr PROPERTY_CODE SHOW_TICKS = four_char_code("shti");
static constexpr PROPERTY_CODE SHOW_BACK_ARROW = four_char_code("shla");
static constexpr PROPERTY_CODE SELECT_INDEX = four_char_code("seli");
static constexpr PROPERTY_CODE SELECTION = four_char_code("slct");
static constexpr PROPERTY_CODE TITLE = four_char_code("titl");
static constexpr PROPERTY_CODE TEXT = four_char_code("text");
static constexpr PROPERTY_CODE TICK_MARK = four_char_code("tick");
static constexpr PROPERTY_CODE DISABLED = four_char_code("disa");
static constexpr PROPERTY_CODE LINKED_SUBMENU = four_char_code("lksm");
static constexpr PROPERTY_CODE EVENT_ID = four_char_code("evid");
static constexpr PROPERTY_CODE ID = four_char_code("id  ");
static constexpr PROPERTY_CODE OBJECT = four_char_code("objt");
static constexpr PROPERTY_CODE ACTION = four_char_code("acte");
static constexpr PROPERTY_CODE BUTTON = four_char_code("nvBT");
static constexpr uint32_t UPDATE_ID = four_char_code("mupi");
static constexpr uint32_t NONE = four_char_code("NULL");
static constexpr uint32_t CHOOSE = four_char_code("slmi");
static constexpr uint32_t PAGE_UP = four_char_code("mnnu");
static constexpr uint32_t PAGE_DOWN = four_char_code("mnnd");
static constexpr uint32_t CHOOSE_SUBMENU = four_char_code("slsm");
// Flags for drawing the highlighted row. The 0x80 bit is also the state under which
// read_picture_settings() asks the item picture for its 'sicl' colour.
static constexpr uint32_t HOVER = WIDGET::ENABLED | 0x80;

// Indexed by PICTURE value, so the order must match that enumeration. A suffix is appended to the
// appearance name: "menu/action" and "/tick" give "menu/action/tick".
static const char* const PICTURE_SUFFIXES[ACTION_MENU::PICTURE_COUNT] = {
    "/box", "/item", "/separator", "/line", "/right", "/left", "/button/green", "/button/red", "/button/blue",
    "/button/yellow", "/tick", "/up", "/down",
};

// The index decides how a picture may stretch: the box in both directions, row backgrounds and
// lines in width alone, and the arrows, buttons and tick not at all. Only ITEM is made with the
// over look, as it is what lies under the highlighted row.
static std::unique_ptr<APPEARANCE> make_picture(const STRING& base, int32_t index)
{
    STRING name = base;
    name += PICTURE_SUFFIXES[index];
    switch (index) {
    case ACTION_MENU::BOX:
        return std::make_unique<APPEARANCE>(name, /*use_over=*/false, /*fixed_width=*/false, /*fixed_height=*/false);
    case ACTION_MENU::ITEM:
        return std::make_unique<APPEARANCE>(name, /*use_over=*/true, /*fixed_width=*/false, /*fixed_height=*/true);
    case ACTION_MENU::SEPARATOR:
    case ACTION_MENU::LINE:
        return std::make_unique<APPEARANCE>(name, /*use_over=*/false, /*fixed_width=*/false, /*fixed_height=*/true);
    default:
        return std::make_unique<APPEARANCE>(name, /*use_over=*/false, /*fixed_width=*/true, /*fixed_height=*/true);
    }
}

// Built once and shared by every menu that has no appearance name of its
// own; never deleted.
static APPEARANCE* default_picture(int32_t index)
{
    // The lambda runs on the first call only, as the initialiser of a local static. Since the
    // static is a raw pointer, no destructor runs over the pictures at program exit.
    static std::unique_ptr<APPEARANCE>* pictures = [] {
        auto* made = new std::unique_ptr<APPEARANCE>[ACTION_MENU::PICTURE_COUNT];
        for (int32_t i = 0; i < ACTION_MENU::PICTURE_COUNT; ++i)
            made[i] = make_picture(STRING("menu/action"), i);
        return made;
    }();
    return pictures[index].get();
}

// A null picture or a negative width counts as 0, so layout sums can add the result unchecked. The
// flags select the state whose size is measured, which should be the state that is then drawn.
static int16_t width_of(APPEARANCE* appearance, uint32_t flags = WIDGET::ENABLED)
{
    return appearance ? std::max<int16_t>(appearance->get_width(flags), 0) : 0;
}

static int16_t height_of(APPEARANCE* appearance, uint32_t flags = WIDGET::ENABLED)
{
    return appearance ? std::max<int16_t>(appearance->get_height(flags), 0) : 0;
}

// The sub-menu contents an entry leads to: itself when it is contents, else
// what the global its 'lksm' names points at.
static MENU_ITEM_SOURCE* submenu_of(const WIDGET& widget, const MENU_ITEM& entry)
{
    // An entry that is itself contents wins over any 'lksm' link it also carries. has_submenu() is
    // the test that the downcast relies on, here and for the linked item below.
    if (entry.has_submenu())
        return static_cast<MENU_ITEM_SOURCE*>(const_cast<MENU_ITEM*>(&entry));
    const TYPED_VALUE* link = entry.find(LINKED_SUBMENU);
    if (!link)
        return nullptr;
    TYPED_VALUE global;
    // A missing global, or one that is not a pointer, gives no sub-menu, and add_rows() then
    // disables the row. The cast that follows cannot check the pointer's target, so a global named
    // by 'lksm' must point at a MENU_ITEM.
    if (!widget.get_global(link->as_unsigned_long(), global) || global.type_id() != TYPED_VALUE::TYPE_POINTER)
        return nullptr;
    MENU_ITEM* item = static_cast<MENU_ITEM*>(global.as_pointer());
    return item && item->has_submenu() ? static_cast<MENU_ITEM_SOURCE*>(item) : nullptr;
}

// [SECTION] Construction

ACTION_MENU::ACTION_MENU()
    : selected_item_colour(COLOUR::from_named_colour(SYMBOL("menu selected")))
    , items(new MENU_ITEM_SOURCE)
    , rows(new MENU_ITEM_SOURCE)
    , appearance_name("menu/action")
{
    item_font.init_from_skin(FONT_SPEC_FLAGS::MENU);
    title_font.init_from_skin(FONT_SPEC_FLAGS::TITLE | FONT_SPEC_FLAGS::SMALL);
    // A menu laid out on its own is reached by the navigation; inside an
    // action panel the panel's searches never walk into it.
    set_flags(NAVIGABLE, true);
}

ACTION_MENU::~ACTION_MENU() = default;

const PERSISTENT_CLASS_INFO& ACTION_MENU::class_info()
{
    return CLASS_INFO_TEMPLATE<ACTION_MENU>::instance(four_char_code("xbam"), four_char_code("widg"), "XBOX_ACTION_MENU");
}

void ACTION_MENU::register_property_names()
{
    // read_picture_settings() asks the pictures for these same codes, so a code changed here must
    // change there too.
    static constexpr PROPERTY_WORD words[] = {
        { "menu_box_inset", four_char_code("mnbi") },
        { "item_left_border_width", four_char_code("ilbw") },
        { "item_right_border_width", four_char_code("irbw") },
        { "max_visible_items", four_char_code("mxvi") },
        { "menu_width", four_char_code("mnwi") },
        { "arrow_inset", four_char_code("arin") },
        { "footer_vertical_inset", four_char_code("fvei") },
        { "footer_left_inset", four_char_code("flei") },
        { "footer_right_inset", four_char_code("frii") },
        { "footer_text_inset", four_char_code("ftxi") },
    };
    register_property_words(words);
}

// [SECTION] Pictures

APPEARANCE* ACTION_MENU::picture(int32_t index) const
{
    // The choice is made per index: a picture made for this menu's own appearance name hides the
    // shared default of that index.
    if (own_pictures[index])
        return own_pictures[index].get();
    return default_picture(index);
}

// An empty name drops the menu's own pictures, so that picture() falls back to the shared set. The
// settings are read again because they come from the pictures; the new sizes reach the box with
// the next layout_box().
void ACTION_MENU::set_appearance_name(const STRING& name)
{
    for (auto& own : own_pictures)
        own.reset();
    if (name.is_empty()) {
        appearance_name = STRING("menu/action");
    } else {
        appearance_name = name;
        for (int32_t i = 0; i < PICTURE_COUNT; ++i)
            own_pictures[i] = make_picture(name, i);
    }
    read_picture_settings();
}

void ACTION_MENU::read_picture_settings()
{
    APPEARANCE* item_picture = picture(ITEM);
    APPEARANCE* box_picture = picture(BOX);
    if (!item_picture || !box_picture)
        return;
    struct SETTING {
        PICTURE source;
        PROPERTY_CODE code;
        int16_t ACTION_MENU::*field;
    };
    // Pairs a property with the picture that holds it and the field that receives it. The fields
    // are int16_t members, so another short setting needs just one more line; max_visible_items
    // and the colour have other types and are read separately below.
    static const SETTING settings[] = {
        { BOX, four_char_code("mnbi"), &ACTION_MENU::menu_box_inset },
        { ITEM, four_char_code("ilbw"), &ACTION_MENU::item_left_border_width },
        { ITEM, four_char_code("irbw"), &ACTION_MENU::item_right_border_width },
        { BOX, four_char_code("mnwi"), &ACTION_MENU::menu_width },
        { RIGHT, four_char_code("arin"), &ACTION_MENU::arrow_inset },
        { BOX, four_char_code("fvei"), &ACTION_MENU::footer_vertical_inset },
        { BOX, four_char_code("flei"), &ACTION_MENU::footer_left_inset },
        { BOX, four_char_code("frii"), &ACTION_MENU::footer_right_inset },
        { BOX, four_char_code("ftxi"), &ACTION_MENU::footer_text_inset },
        { BOX, four_char_code("thin"), &ACTION_MENU::title_horizontal_inset },
        { BOX, four_char_code("tvin"), &ACTION_MENU::title_vertical_inset },
    };
    for (const SETTING& setting : settings) {
        TYPED_VALUE value;
        // A property the picture does not define leaves the field at the value it already had.
        if (picture(setting.source)->get_image_property(ENABLED, setting.code, value))
            this->*setting.field = value.as_short();
    }
    TYPED_VALUE value;
    if (box_picture->get_image_property(ENABLED, four_char_code("mxvi"), value))
        max_visible_items = value.as_long();
    if (item_picture->get_image_property(0x80, four_char_code("sicl"), value))
        selected_item_colour = value.as_colour();
}

// [SECTION] Rows

MENU_ITEM* ACTION_MENU::entry_of_row(const MENU_ITEM* row) const
{
    // Reverses the numbering of add_rows(). With 2 extra items, id 1 is extra item 1 and id 3 is
    // entry 3 - 2 = 1 of the main list. Separators and rows with the id NONE have no entry and
    // give null.
    if (!row || row->is_separator())
        return nullptr;
    const int32_t index = row->get_item_id() == NONE ? -1 : int32_t(row->get_item_id());
    if (index < 0)
        return nullptr;
    if (index < extra_count())
        return extra_items->get_item(index);
    return items ? items->get_item(index - extra_count()) : nullptr;
}

bool ACTION_MENU::leads_to_submenu(const MENU_ITEM* row) const { return row && row->has_submenu(); }

// Gives -1 for a null row or one not in the list. move() and the paging methods rely on this: -1
// lies before any window, so having no current row is handled like having one out of view.
int32_t ACTION_MENU::row_position(const MENU_ITEM* row) const { return row && rows ? rows->index_of_item(row) : -1; }

// Lets receivers change an entry just before it is turned into a row. The event carries the
// properties collected along the path to the entry, plus the entry itself under 'item'.
void ACTION_MENU::send_update_event(MENU_ITEM_SOURCE& source, MENU_ITEM& entry)
{
    PROPERTY_VALUE_LIST path;
    source.collect_path_properties(&entry, path);
    EVENT update(UPDATE_ID, path, 0);
    update.set(ITEM_CODE, entry.as_value());
    const TYPED_VALUE* event_id = path.find(EVENT_ID);
    // The 'evid' found on the path is moved to 'id  ' before EVENT_ID is overwritten with
    // UPDATE_ID. A receiver thus sees one common event id and can still tell which entry is meant;
    // without an 'evid' both hold UPDATE_ID.
    update.set(ID, event_id ? *event_id : TYPED_VALUE(UPDATE_ID));
    update.set(EVENT_ID, TYPED_VALUE(UPDATE_ID));
    update.set_id(UPDATE_ID);
    // The first target is noted before sending. The second send goes to the focus and is skipped
    // when the first was already aimed there, so the focus does not get the same update twice.
    const uint32_t routed = update.get(EVENT::CODE_TARGET).as_unsigned_long();
    send_event_to_target(update);
    if (routed != EVENT::TARGET_FOCUS) {
        update.set(EVENT::CODE_TARGET, TYPED_VALUE(EVENT::TARGET_FOCUS));
        send_event_to_target(update);
    }
}

// The two result pointers are filled only while null and are shared by the calls for both lists.
// As rebuild() adds the extra items first, an extra row takes precedence over a main one.
void ACTION_MENU::add_rows(MENU_ITEM_SOURCE& source, MENU_ITEM*& first_enabled, MENU_ITEM*& first_ticked)
{
    // The running index counts every entry, the ones skipped included; the
    // extra items come first.
    int32_t index = &source == items.get() ? extra_count() : 0;
    // The index also advances for entries that get no row. With 2 extra items and a hidden first
    // main entry, the second main entry still gets id 3, and entry_of_row() finds it at 3 - 2 = 1.
    for (int32_t i = 0; i < source.item_count(); ++i, ++index) {
        MENU_ITEM_REF entry = source.get_item(i);
        // Has to come before the entry is examined, since a handler may change its visibility,
        // text, tick or enabled state.
        send_update_event(source, *entry);
        if (!entry->is_visible())
            continue;
        const int32_t count = row_count();
        // True at the top of the list and right after a separator, where another separator would
        // be pointless. Two separators with only hidden entries between them therefore leave one
        // row; a separator left at the very end is removed by rebuild().
        const bool follows_separator = count == 0 || rows->get_item(count - 1)->is_separator();
        if (entry->is_separator()) {
            if (!follows_separator)
                rows->append_item(new MENU_ITEM_SEPARATOR);
            continue;
        }
        const bool linked = entry->find(LINKED_SUBMENU) != nullptr;
        MENU_ITEM_SOURCE* submenu = submenu_of(*this, *entry);
        bool disabled = !entry->is_enabled();
        // An entry meant to open a sub-menu is disabled when its link leads nowhere or the
        // sub-menu is empty. It stays listed but cannot be the row that rebuild() starts on.
        if ((entry->has_submenu() || linked) && (!submenu || submenu->item_count() == 0))
            disabled = true;
        MENU_ITEM* row = nullptr;
        bool ticked = false;
        if (entry->has_submenu() || linked) {
            // The row is itself a MENU_ITEM_SOURCE so that has_submenu() can hold for it, which
            // the arrow drawing and choose_current() test. Its single blank item is a placeholder;
            // the real contents stay with the entry.
            MENU_ITEM_SOURCE* submenu_row = new MENU_ITEM_SOURCE(false, uint32_t(index));
            submenu_row->add_item(STRING(), NONE);
            submenu_row->set(TEXT, TYPED_VALUE(entry->get_text()));
            row = submenu_row;
            has_submenu_rows = true;
            // One ticked item inside makes the sub-menu's row count as ticked, so automatic
            // selection can start on the sub-menu holding the present choice. The row itself gets
            // no tick mark, and has_ticked_rows stays unchanged, so no tick column appears on its
            // account.
            for (int32_t j = 0; submenu && j < submenu->item_count() && !ticked; ++j)
                ticked = submenu->get_item(j)->get_bool(TICK_MARK);
        } else {
            row = new MENU_ITEM_BASIC(entry->get_text(), uint32_t(index));
            ticked = entry->get_bool(TICK_MARK);
            if (ticked) {
                row->set(TICK_MARK, TYPED_VALUE(true));
                has_ticked_rows = true;
            }
        }
        row->set(DISABLED, TYPED_VALUE(disabled));
        rows->append_item(row);
        // Disabled rows are passed over for both candidates, so a ticked but disabled entry never
        // becomes the starting row through automatic selection.
        if (!first_enabled && !disabled)
            first_enabled = row;
        if (!first_ticked && !disabled && ticked)
            first_ticked = row;
    }
}

// Discards the rows and makes them anew from both lists, which loses the previous selection and
// scroll position. The select event may be sent from here, so a change of list can call handlers
// before it returns.
void ACTION_MENU::rebuild()
{
    if (!items)
        return;
    // The list's own text replaces the title only when it is not empty; otherwise a title set
    // earlier stays.
    const STRING items_title = items->get_text();
    if (!items_title.is_empty())
        title = items_title;
    first_visible = 0;
    last_visible = 0;
    has_submenu_rows = false;
    has_ticked_rows = false;
    // Cleared before the rows go, so that it does not refer to a removed row. It also ensures that
    // set_current_row() below sees a change and sends the select event.
    current = nullptr;
    rows->remove_all_items();
    MENU_ITEM* first_enabled = nullptr;
    MENU_ITEM* first_ticked = nullptr;
    if (extra_items)
        add_rows(*extra_items, first_enabled, first_ticked);
    add_rows(*items, first_enabled, first_ticked);
    if (row_count() > 0 && rows->get_item(row_count() - 1)->is_separator())
        rows->remove_item(row_count() - 1);
    // An 'asti' on the list itself, true or false, overrides the menu's own setting.
    const TYPED_VALUE* own_auto = items->find(AUTO_SELECT_TICK);
    const bool auto_tick = own_auto ? own_auto->as_bool() : auto_select_tick;
    MENU_ITEM* wanted = auto_tick && first_ticked ? first_ticked : first_enabled;
    if (wanted) {
        const int32_t position = row_position(wanted);
        // Advances by whole pages until the row is inside. With 5 visible rows and position 12,
        // first_visible goes 0, 5, 10 and the window is rows 10 to 14, or fewer if the list ends
        // sooner. Without the test for a positive page size the loop would never end.
        if (max_visible_items > 0)
            while (position >= first_visible + max_visible_items)
                first_visible += max_visible_items;
        // The row becomes current only after the window holds it, so the
        // select event reports a page that is already right.
        last_visible = std::min(first_visible + max_visible_items - 1, row_count() - 1);
        set_current_row(wanted);
    }
    // Needed as well when no row could be selected and the block above was skipped. With no rows
    // the minimum is -1, below first_visible, so the loops over the window do nothing.
    last_visible = std::min(first_visible + max_visible_items - 1, row_count() - 1);
    layout_box();
    invalidate();
}

// Does nothing for a null row or the row already current, so repeated calls send no duplicate
// events. A disabled menu still changes its current row, but silently.
void ACTION_MENU::set_current_row(MENU_ITEM* row)
{
    if (!row || row == current)
        return;
    // Assigned before the event goes out, so a handler that asks for 'seli' or 'slct' gets the new
    // row.
    current = row;
    MENU_ITEM* entry = entry_of_row(row);
    if (is_enabled() && entry && select_event.get_event()) {
        // A copy is filled in and sent, which keeps the entry out of the stored event. The event
        // carries the real entry, not the row made for display.
        EVENT selected(*select_event.get_event());
        selected.set(ITEM_CODE, entry->as_value());
        send_event_to_target(selected);
    }
    invalidate();
}

// [SECTION] Moving

void ACTION_MENU::move(int32_t step)
{
    const int32_t count = row_count();
    if (count == 0 || step == 0)
        return;
    int32_t i = row_position(current);
    // With the current row out of view, the search starts one step outside the window, so that the
    // first row tried is the one at its edge. For a window of 5 to 9, moving down starts at 4 and
    // tries 5; moving up starts at 10 and tries 9.
    if (i < first_visible || i > last_visible)
        i = step > 0 ? first_visible - step : last_visible - step;
    // Passes over rows that are not enabled. Reaching either end of the list returns with the
    // current row and the window unchanged, so a move does not wrap round.
    for (;;) {
        i += step;
        if (i < 0 || i >= count)
            return;
        if (rows->get_item(i)->is_enabled())
            break;
    }
    MENU_ITEM* row = rows->get_item(i);
    // The window shifts just far enough to show the target row. With rows 0 to 4 in view, moving
    // down to row 5 gives 1 to 5; moving up out of view puts the target at the top.
    if (i < first_visible) {
        first_visible = i;
        last_visible = std::min(count - 1, i + max_visible_items - 1);
    } else if (i <= last_visible) {
        set_current_row(row);
        return;
    } else {
        last_visible = i;
        first_visible = std::max(0, i - max_visible_items + 1);
    }
    // The rectangles are brought up to date before set_current_row() can send its event. The box
    // may change size too, since separators at the window's edges take no room.
    layout_box();
    set_current_row(row);
}

// Goes back a full page if there is one, otherwise to the top with row 0, and from row 0 at the
// top round to the last page. With 12 rows, 5 visible, first_visible goes from 7 to 2, to 0, and
// then to 12 - 5 = 7.
void ACTION_MENU::page_up()
{
    const int32_t count = row_count();
    if (count == 0)
        return;
    int32_t c = row_position(current);
    if (first_visible - max_visible_items >= 0) {
        first_visible -= max_visible_items;
    } else if (first_visible > 0 || c > 0) {
        first_visible = 0;
        c = 0;
    } else {
        first_visible = std::max(0, count - max_visible_items);
    }
    last_visible = std::min(first_visible + max_visible_items - 1, count - 1);
    if (c >= 0)
        set_current_row(rows->get_item(c));
    const int32_t now = row_position(current);
    // If the current row fell outside the new window or is disabled, move(+1) looks for an enabled
    // one, starting at the window's top when it is outside. Without a current row, now is -1 and
    // the first comparison already holds, so current is not dereferenced.
    if (now < first_visible || now > last_visible || !current->is_enabled())
        move(+1);
    layout_box();
    invalidate();
}

// The mirror of page_up(), with an extra stop on the last row before wrapping. With 12 rows, 5
// visible, first_visible goes 0, 5, then 10 cut back to 7; the next call selects row 11 without
// scrolling, and the one after that returns to 0.
void ACTION_MENU::page_down()
{
    const int32_t count = row_count();
    if (count == 0)
        return;
    int32_t c = row_position(current);
    if (first_visible + max_visible_items > count - 1) {
        if (c != count - 1)
            c = count - 1;
        else
            first_visible = 0;
    } else {
        first_visible += max_visible_items;
    }
    // Pulls the window back so that the last page is full: 10 + 5 exceeds 12 rows, so it starts at
    // 7 and shows 7 to 11. A list shorter than a page starts at 0.
    if (first_visible + max_visible_items > count)
        first_visible = std::max(0, count - max_visible_items);
    last_visible = std::min(first_visible + max_visible_items - 1, count - 1);
    if (c >= 0)
        set_current_row(rows->get_item(c));
    const int32_t now = row_position(current);
    if (now < first_visible || now > last_visible || !current->is_enabled())
        move(+1);
    layout_box();
    invalidate();
}

// Brings the current row into view by whole pages, unlike move(), which scrolls only as far as
// needed. With 5 visible rows, a window starting at 7 and the row at 1, the start goes to 2 and
// then 0. A page size of 0 or less returns early, as the loops would not end.
void ACTION_MENU::show_current_page()
{
    const int32_t position = row_position(current);
    if (position < 0 || max_visible_items <= 0)
        return;
    if (position >= first_visible && position <= last_visible)
        return;
    while (position < first_visible)
        first_visible = std::max(0, first_visible - max_visible_items);
    while (position > first_visible + max_visible_items - 1)
        first_visible += max_visible_items;
    last_visible = std::min(first_visible + max_visible_items - 1, row_count() - 1);
    layout_box();
}

// The index is the running one over both lists, extra items first, and not a position among the
// rows. An index whose entry has no row, such as a hidden one, changes nothing.
void ACTION_MENU::select_by_index(int32_t index)
{
    if (index < 0)
        return;
    // A search is needed because hidden entries and dropped separators take up an index but no
    // row, so ids and row positions drift apart.
    for (int32_t i = 0; i < row_count(); ++i) {
        MENU_ITEM* row = rows->get_item(i);
        if (!row->is_separator() && row->get_item_id() == uint32_t(index)) {
            set_current_row(row);
            show_current_page();
            return;
        }
    }
}

// Looks for the id in the main list alone, then adds the number of extra items to turn the list
// position into a running index.
void ACTION_MENU::select_by_id(uint32_t id)
{
    const int32_t index = items ? items->index_of_id(id) : -1;
    if (index < 0)
        return;
    select_by_index(index + extra_count());
}

// Returns the running index that select_by_index() accepts, or -1 with no current row.
int32_t ACTION_MENU::get_current_index() const
{
    return current && !current->is_separator() ? int32_t(current->get_item_id()) : -1;
}

uint32_t ACTION_MENU::get_current_id() const
{
    const MENU_ITEM* entry = entry_of_row(current);
    return entry ? entry->get_item_id() : NONE;
}

// Sends a copy of the click event with the real entry under 'item'. What the choice does, opening
// a sub-menu included, is left to the event's receiver. With submenus_only set, a plain row is
// ignored.
void ACTION_MENU::choose_current(bool submenus_only)
{
    if (!items || !current || !is_enabled() || !click_event.get_event())
        return;
    if (submenus_only && !current->has_submenu())
        return;
    MENU_ITEM* entry = entry_of_row(current);
    if (!entry)
        return;
    EVENT chosen(*click_event.get_event());
    chosen.set(ITEM_CODE, entry->as_value());
    send_event_to_target(chosen);
}

// [SECTION] Layout

bool ACTION_MENU::shows_ticks() const
{
    // As with automatic selection, a setting on the list itself takes precedence over the menu's
    // own.
    const TYPED_VALUE* own = items ? items->find(SHOW_TICKS) : nullptr;
    return own ? own->as_bool() : show_ticks;
}

int16_t ACTION_MENU::text_width(const STRING& text)
{
    // The limit of 32000 keeps the result within int16_t, whose largest value is 32767.
    return int16_t(std::clamp<int32_t>(item_font.measure_text_width(text, /*all_advances=*/false), 0, 32000));
}

void ACTION_MENU::layout_rows()
{
    const int32_t count = row_count();
    if (count == 0)
        return;
    const bool scrolls = count > max_visible_items;
    // Rows are placed relative to the content area's top, and draw_rows() adds the real position.
    // Space for the up arrow is set aside only when the rows do not fit, the same condition under
    // which draw_content() draws the arrows.
    int32_t y = scrolls ? height_of(picture(UP)) + arrow_inset : 0;
    int32_t widest = 0;
    for (int32_t i = first_visible; i <= last_visible; ++i) {
        MENU_ITEM* row = rows->get_item(i);
        if (!row)
            continue;
        // A separator at the window's edge takes no height. draw_rows() skips it by the same test,
        // and the two must stay alike, or a separator would be drawn from a rectangle not set for
        // this window.
        if (row->is_separator() && (i == first_visible || i == last_visible))
            continue;
        const int16_t height = height_of(picture(row->is_separator() ? SEPARATOR : ITEM));
        int32_t width = text_width(row->get_text()) + item_left_border_width + item_right_border_width;
        // Tick and arrow columns are added only when some row of the list needs them, whether or
        // not that row is in view, so paging does not make the columns come and go.
        if (shows_ticks() && has_ticked_rows)
            width += width_of(picture(TICK));
        if (has_submenu_rows)
            width += width_of(picture(RIGHT));
        row->layout_rectangle = RECTANGLE(0, int16_t(y), int16_t(std::min(width, 32000)), height);
        // A dividing line goes only between two neighbouring text rows that are both in the
        // window. Its height is added below the row: with an item 30 high and a line of 2, the
        // next row starts 32 further down. Past the last row, next must come back null.
        MENU_ITEM* next = rows->get_item(i + 1);
        row->line_below = !row->is_separator() && next && !next->is_separator() && i < last_visible;
        y += height + (row->line_below ? height_of(picture(LINE)) : 0);
        widest = std::max(widest, width);
    }
    if (scrolls)
        y += height_of(picture(DOWN)) + arrow_inset;
    if (show_back_arrow)
        widest += width_of(picture(LEFT)) + arrow_inset;
    items_area = RECTANGLE(0, 0, int16_t(std::min(widest, 32000)), int16_t(std::min(y, 32000)));
}

// Wraps the box picture's borders, used in the order left, top, right, bottom, round the area
// found by layout_rows(). For an area of 200 by 150 and borders of 10, 40, 10, 30 the box is 220
// by 220; menu_width acts as a minimum for the width.
void ACTION_MENU::layout_box()
{
    layout_rows();
    int16_t borders[6] = {};
    picture(BOX)->get_borders(ENABLED, borders);
    box = RECTANGLE(int16_t(-borders[0]), int16_t(-borders[1]),
        int16_t(std::max<int32_t>(items_area.width + borders[0] + borders[2], menu_width)),
        int16_t(items_area.height + borders[1] + borders[3]));
    const RECTANGLE& own = rectangle();
    const int32_t centre_y = own.top + own.height / 2 - box.height / 2;
    // Compares against the full mask, so that having only some of CENTRE's bits set does not
    // count. Without any of the three alignments the box stays at minus the borders, which puts
    // the content at 0, 0.
    if ((alignment & ALIGNMENT_FLAGS::CENTRE) == ALIGNMENT_FLAGS::CENTRE) {
        box.left = int16_t(own.left + own.width / 2 - box.width / 2);
        box.top = int16_t(centre_y);
    } else if (alignment & ALIGNMENT_FLAGS::LEFT) {
        // LEFT and RIGHT place the box on that side of the widget's middle, menu_box_inset away
        // from it. For a widget at 0, 640 wide, an inset of 10 and a box of 200, LEFT gives 110 to
        // 310 and RIGHT starts at 330.
        box.left = int16_t(own.left + (own.width - own.width / 2) - box.width - menu_box_inset);
        box.top = int16_t(centre_y);
    } else if (alignment & ALIGNMENT_FLAGS::RIGHT) {
        box.left = int16_t(own.left + own.width / 2 + menu_box_inset);
        box.top = int16_t(centre_y);
    }
}

// [SECTION] Drawing

void ACTION_MENU::draw_footer(IMAGE_BASE& image)
{
    // Translators: the legends of the four coloured controller buttons
    // under an action menu.
    static const char* const legends[4] = {
        "Select<COMMENT: action menu footer - the green button chooses the hilighted entry>",
        "Up<COMMENT: action menu footer - the blue button pages up through the entries>",
        "Down<COMMENT: action menu footer - the yellow button pages down through the entries>",
        "Cancel<COMMENT: action menu footer - the red button closes the menu without a choice>",
    };
    // Matched to the legends by position, so the two arrays must be reordered together.
    static const PICTURE buttons[4] = { GREEN, BLUE, YELLOW, RED };
    FONT_SPEC footer_font;
    footer_font.init_from_skin(FONT_SPEC_FLAGS::TEXT | FONT_SPEC_FLAGS::SMALL);
    const RECTANGLE band(int16_t(box.left + footer_left_inset), int16_t(box.top + box.height - footer_vertical_inset),
        int16_t(box.width - footer_left_inset - footer_right_inset), footer_vertical_inset);
    STRING texts[4];
    int32_t widths[4] = {};
    int32_t total = 0;
    for (int32_t i = 0; i < 4; ++i) {
        texts[i].assign_translated(legends[i]);
        widths[i] = width_of(picture(buttons[i])) + footer_text_inset + footer_font.measure_text_width(texts[i],
            /*all_advances=*/false);
        total += widths[i];
    }
    // Five equal gaps: one before the first legend, three between them and one after the last. A
    // band of 400 with legends totalling 300 gives gaps of 20; any remainder of the division ends
    // up at the right.
    const int32_t gap = (band.width - total) / 5;
    int32_t x = band.left + gap;
    for (int32_t i = 0; i < 4; ++i) {
        APPEARANCE* button = picture(buttons[i]);
        const int16_t w = width_of(button);
        const int16_t h = height_of(button);
        button->draw(image, RECTANGLE(int16_t(x), int16_t(band.top + band.height / 2 - h / 2), w, h), ENABLED);
        const int32_t text_left = x + w + footer_text_inset;
        footer_font.draw_text(image, texts[i],
            RECTANGLE(int16_t(text_left), band.top, int16_t(widths[i] - w - footer_text_inset), band.height),
            ALIGNMENT_FLAGS::LEFT | ALIGNMENT_FLAGS::CENTRE_Y, /*draw_when_empty=*/false, nullptr, nullptr, nullptr);
        x += widths[i] + gap;
    }
}

void ACTION_MENU::draw_rows(IMAGE_BASE& image, const RECTANGLE& content)
{
    // The same room that layout_rows() added to the widest row, taken off the left here so that
    // rows do not cover the back arrow.
    const int16_t back_room = show_back_arrow ? int16_t(width_of(picture(LEFT)) + arrow_inset) : 0;
    const bool ticks = shows_ticks() && has_ticked_rows;
    for (int32_t i = first_visible; i <= last_visible && i < row_count(); ++i) {
        MENU_ITEM* row = rows->get_item(i);
        if (row->is_separator() && (i == first_visible || i == last_visible))
            continue;
        const bool hilighted = row == current && is_enabled();
        // Only the top and height come from the row's layout; the width is that of the content, so
        // that backgrounds and highlight line up whatever the length of the texts.
        RECTANGLE area(int16_t(content.left + back_room), int16_t(content.top + row->layout_rectangle.top),
            int16_t(content.width - back_room), row->layout_rectangle.height);
        picture(row->is_separator() ? SEPARATOR : ITEM)->draw(image, area, hilighted ? HOVER : ENABLED);
        if (row->line_below) {
            APPEARANCE* line = picture(LINE);
            line->draw(image, RECTANGLE(area.left, int16_t(area.top + area.height), area.width, height_of(line)),
                ENABLED);
        }
        if (row->is_separator())
            continue;
        // A fresh copy for the row, so that the disabled or selected look does not carry over to
        // the rows after it.
        FONT_SPEC used = item_font;
        if (!row->is_enabled())
            used.init_from_skin(FONT_SPEC_FLAGS::MENU | FONT_SPEC_FLAGS::DISABLED);
        else if (hilighted)
            used.set_colour(selected_item_colour);
        // Unticked rows are indented too, which keeps the texts in one column.
        const int16_t tick_room = ticks ? width_of(picture(TICK)) : 0;
        const RECTANGLE text_area(int16_t(area.left + item_left_border_width + tick_room), area.top,
            int16_t(area.width - item_left_border_width - tick_room), area.height);
        used.draw_text(image, row->get_text(), text_area, ALIGNMENT_FLAGS::LEFT | ALIGNMENT_FLAGS::CENTRE_Y,
            /*draw_when_empty=*/false,
            nullptr, nullptr, nullptr);
        if (ticks && row->get_bool(TICK_MARK)) {
            APPEARANCE* tick = picture(TICK);
            const int16_t h = height_of(tick);
            tick->draw(image, RECTANGLE(int16_t(area.left + item_left_border_width),
                int16_t(area.top + area.height / 2 - h / 2), width_of(tick), h), ENABLED);
        }
        if (has_submenu_rows && row->has_submenu()) {
            APPEARANCE* arrow = picture(RIGHT);
            // A disabled sub-menu row shows its arrow in the disabled look, measured with the same
            // flags because the two looks may differ in size.
            const uint32_t flags = row->is_enabled() ? ENABLED : 0;
            const int16_t w = width_of(arrow, flags);
            const int16_t h = height_of(arrow, flags);
            arrow->draw(image, RECTANGLE(int16_t(content.left + content.width - arrow_inset - w),
                int16_t(area.top + area.height / 2 - h / 2), w, h), flags);
        }
    }
}

void ACTION_MENU::draw_content(IMAGE_BASE& image)
{
    // A disabled menu shows its box's disabled look (when the skin gives
    // one), so that the column out of use reads as such and its title, in
    // the disabled colour, stays legible.
    APPEARANCE* box_picture = picture(BOX);
    box_picture->draw(image, box, is_enabled() ? ENABLED : 0);
    int16_t borders[6] = {};
    box_picture->get_borders(ENABLED, borders);
    // Must take off the same borders that layout_box() added, since the rows' tops are measured
    // from this rectangle.
    const RECTANGLE content(int16_t(box.left + borders[0]), int16_t(box.top + borders[1]),
        int16_t(box.width - borders[0] - borders[2]), int16_t(box.height - borders[1] - borders[3]));
    FONT_SPEC title_used = title_font;
    title_used.set_colour(COLOUR::from_named_colour(SYMBOL(is_enabled() ? "selection" : "disabled")));
    title_used.draw_text(image, title,
        RECTANGLE(int16_t(box.left + title_horizontal_inset), int16_t(box.top + title_vertical_inset),
            int16_t(box.width - title_horizontal_inset), int16_t(box.height - title_vertical_inset)),
        ALIGNMENT_FLAGS::LEFT | ALIGNMENT_FLAGS::TOP, /*draw_when_empty=*/false, nullptr, nullptr, nullptr);
    if (is_enabled())
        draw_footer(image);
    // An arrow with nothing further in its direction is drawn in its disabled look instead of
    // being left out, so the space reserved by layout_rows() stays filled.
    if (row_count() > max_visible_items) {
        APPEARANCE* up = picture(UP);
        const uint32_t up_flags = first_visible > 0 ? ENABLED : 0;
        const int16_t uw = width_of(up, up_flags);
        up->draw(image, RECTANGLE(int16_t(content.left + content.width / 2 - uw / 2), content.top, uw,
            height_of(up, up_flags)), up_flags);
        APPEARANCE* down = picture(DOWN);
        const uint32_t down_flags = last_visible < row_count() - 1 ? ENABLED : 0;
        const int16_t dw = width_of(down, down_flags);
        const int16_t dh = height_of(down, down_flags);
        down->draw(image, RECTANGLE(int16_t(content.left + content.width / 2 - dw / 2),
            int16_t(content.top + content.height - dh), dw, dh), down_flags);
    }
    if (show_back_arrow) {
        APPEARANCE* left = picture(LEFT);
        const int16_t h = height_of(left);
        left->draw(image, RECTANGLE(content.left, int16_t(content.top + content.height / 2 - h / 2), width_of(left), h),
            ENABLED);
    }
    draw_rows(image, content);
}

// [SECTION] Messages and navigation

bool ACTION_MENU::handle_message(uint32_t id, EVENT& event)
{
    // 'init' reads the skin's sizes, which the layout done on 'layo' depends on. Both messages
    // still go on to WIDGET.
    if (id == four_char_code("init"))
        read_picture_settings();
    else if (id == four_char_code("layo"))
        layout_box();
    return WIDGET::handle_message(id, event);
}

int32_t ACTION_MENU::can_navigate_within(int32_t direction)
{
    // Moving stops at either end instead of leaving: the menu keeps the
    // navigation there, as its current row stays.
    if (direction != UP_DIRECTION && direction != DOWN_DIRECTION)
        return 0;
    const SCREEN* screen = get_current_screen();
    // Claims a direction only while the screen's navigated widget is this menu and it has rows, so
    // an empty menu does not hold on to the navigation.
    return screen && screen->get_navigated_widget() == this && rows->item_count() > 0 ? 1 : 0;
}

void ACTION_MENU::navigate_within(int32_t direction)
{
    if (direction == UP_DIRECTION)
        move(-1);
    else if (direction == DOWN_DIRECTION)
        move(+1);
}

// Offers choosing and the two page moves, tied to button codes. CHOOSE_SUBMENU is not offered
// here, though do_navigation_action() carries it out when asked.
bool ACTION_MENU::add_navigation_actions(TYPED_LIST& actions)
{
    const uint32_t pairs[3][2] = {
        { CHOOSE, four_char_code("xGRa") },
        { PAGE_UP, four_char_code("xBLa") },
        { PAGE_DOWN, four_char_code("xYLa") },
    };
    for (const auto& pair : pairs) {
        PROPERTY_VALUE_LIST action;
        action.set(ACTION, TYPED_VALUE(pair[0]));
        // Converted to WIDGET before the type is lost, because whoever reads a void pointer back
        // has to cast it to the very type it was stored as.
        action.set(OBJECT, TYPED_VALUE(static_cast<const void*>(static_cast<const WIDGET*>(this))));
        action.set(BUTTON, TYPED_VALUE(pair[1]));
        actions.add_value(TYPED_VALUE(action));
    }
    return true;
}

// Returns false for an action it does not know, so the caller can tell that nothing was done.
bool ACTION_MENU::do_navigation_action(const PROPERTY_VALUE_LIST& action)
{
    switch (action.get(ACTION).as_unsigned_long()) {
    case CHOOSE: choose_current(/*submenus_only=*/false); return true;
    case PAGE_UP: page_up(); return true;
    case PAGE_DOWN: page_down(); return true;
    case CHOOSE_SUBMENU: choose_current(/*submenus_only=*/true); return true;
    }
    return false;
}

// [SECTION] Properties

bool ACTION_MENU::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    case ITEMS: value = items ? items->as_value() : TYPED_VALUE(static_cast<const void*>(nullptr)); return true;
    case EXTRA_ITEMS:
        value = extra_items ? extra_items->as_value() : TYPED_VALUE(static_cast<const void*>(nullptr));
        return true;
    case EVENT_LINK::SELECT: return select_event.get_property(code, value);
    case EVENT_LINK::CLICK: return click_event.get_property(code, value);
    case ALIGNMENT: ALIGNMENT_FLAGS(alignment).to_typed_value(value); return true;
    case APPEARANCE_NAME: value = TYPED_VALUE(appearance_name); return true;
    case AUTO_SELECT_TICK: value = TYPED_VALUE(auto_select_tick); return true;
    case SHOW_TICKS: value = TYPED_VALUE(show_ticks); return true;
    case SHOW_BACK_ARROW: value = TYPED_VALUE(show_back_arrow); return true;
    // 'seli' is the running index over both lists and 'slct' the entry's own id. With no current
    // row they give -1 and NONE.
    case SELECT_INDEX: value = TYPED_VALUE(get_current_index()); return true;
    case SELECTION: value = TYPED_VALUE(get_current_id()); return true;
    case TITLE: value = TYPED_VALUE(title); return true;
    }
    return WIDGET::get_property(code, value);
}

bool ACTION_MENU::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case ITEMS:
    case EXTRA_ITEMS: {
        MENU_ITEM* item = MENU_ITEM_SOURCE::from_value(value);
        MENU_ITEM_SOURCE_REF& held = code == ITEMS ? items : extra_items;
        // A value that is not menu contents leaves the main list as it was but clears the extra
        // items, so items does not become null here. rebuild() runs in either case, which means
        // that assigning the same list again refreshes its rows.
        if (item && item->has_submenu())
            held = static_cast<MENU_ITEM_SOURCE*>(item);
        else if (code == EXTRA_ITEMS)
            held = nullptr;
        // Comes after the assignment: released first, the item could be gone before held has taken
        // it.
        if (item)
            item->release();
        rebuild();
        return true;
    }
    case EVENT_LINK::SELECT:
        select_event.set_property(code, value);
        return true;
    case EVENT_LINK::CLICK:
        click_event.set_property(code, value);
        return true;
    case APPEARANCE_NAME: set_appearance_name(value.as_string()); return true;
    case ALIGNMENT: {
        ALIGNMENT_FLAGS flags;
        flags.from_typed_value(value);
        alignment = flags.get_bits();
        return true;
    }
    // Read by rebuild(), so it has to be set before the list for it to affect which row that list
    // starts on.
    case AUTO_SELECT_TICK: auto_select_tick = value.as_bool(); return true;
    case SHOW_TICKS: show_ticks = value.as_bool(); return true;
    case SHOW_BACK_ARROW: show_back_arrow = value.as_bool(); return true;
    case SELECT_INDEX: select_by_index(value.as_long()); return true;
    case SELECTION: select_by_id(value.as_unsigned_long()); return true;
    case TITLE: {
        const STRING text = value.as_string();
        // The text is written to the list as well, because rebuild() takes the title from there
        // and would otherwise bring the old one back.
        if (items && !(items->get_text() == text))
            items->set(TEXT, TYPED_VALUE(text));
        title = text;
        invalidate();
        return true;
    }
    }
    return WIDGET::set_property(code, value);
}
