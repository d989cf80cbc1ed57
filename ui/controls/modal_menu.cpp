/*
 * Shows a menu on screen and runs it: rows are measured, the box is placed beside a target widget,
 * pointer and keys move the current row, and a choice goes out as an event through that target.
 * 'init' loads the pictures, takes the focus and lays the rows out, and after that the input
 * messages drive select_item, choose_current and close. Layout rectangles are kept in list
 * coordinates, and first_visible shifts them when rows are drawn, hit or scrolled. The drawing
 * pass leaves behind more_below and last_drawn_bottom, which the pointer and scrolling code read
 * later. Closing may first run a fade, with `closing` holding input off until 'TRAE' arrives and
 * close_now takes the menu down.
 */
#include "ui/controls/modal_menu.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "tqos/system/image_base.h"
#include "tqos/system/window.h"
#include "ui/controls/modal_sheet.h"
#include "ui/screens/screen.h"
#include "ui/skin/appearance.h"
#include "ui/widgets/container.h"
#include "ui/widgets/widget_transition.h"

#include <algorithm>

static constexpr PROPERTY_CODE ITEMS = four_char_code("itms");
static constexpr PROPERTY_CODE ITEM = four_char_code("item");
static constexpr PROPERTY_CODE SELECTION = four_char_code("slct");
static constexpr PROPERTY_CODE POSITION = four_char_code("posn");
static constexpr PROPERTY_CODE CODE = four_char_code("code");
static constexpr PROPERTY_CODE KEY = four_char_code("key ");
static constexpr PROPERTY_CODE MODIFIERS = four_char_code("mods");
static constexpr PROPERTY_CODE DELTA = four_char_code("dlta");
static constexpr PROPERTY_CODE FROM_MENU = four_char_code("sfmd");
static constexpr PROPERTY_CODE TEXT = four_char_code("text");
static constexpr PROPERTY_CODE EVENT_ID = four_char_code("evid");
static constexpr PROPERTY_CODE ID = four_char_code("id  ");
static constexpr uint32_t POPUP_ID = four_char_code("popr");
static constexpr uint32_t NONE = four_char_code("NULL");
static constexpr uint32_t DEFAULT_TRANSITION = four_char_code("deft");
static constexpr int16_t MARGIN = 8;
// Width kept free beside the text for a tick on the left or a key on the right. position_box adds
// it to the box and set_item_columns takes it off the text again, so both have to use the same
// figure.
static constexpr int16_t COLUMN = 16;
// A menu whose pictures are missing (no skin loaded) still has rows to
// point at.
static constexpr int16_t BARE_ROW_HEIGHT = 16;

// The order is shared with the table in default_picture, and the first five also with the suffixes
// in set_appearance_name and with the indices of `custom`. A new picture that a skin name cannot
// replace belongs after SEPARATOR.
enum PICTURE : int32_t { BOX, ITEM_PICTURE, ITEM_ALT, LINE_PICTURE, SEPARATOR, LEFT, UP, DOWN, RIGHT, TICK, PICTURES };

// Creates each stock picture on first request and hands the same object to every menu afterwards.
// The pictures stay allocated for the life of the program, so a caller must not delete what it
// gets. An index outside the enumeration gives null.
static APPEARANCE* default_picture(int32_t index)
{
    struct DEFAULT_PICTURE {
        const char* name;
        bool over, fixed_width, fixed_height;
    };
    static const DEFAULT_PICTURE defaults[PICTURES] = {
        { "menu/box", false, true, true },
        { "menu/item", true, true, true },
        { "menu/item_alt", true, true, true },
        { "menu/line", true, true, true },
        { "menu/separator", true, true, true },
        // The sub-menu arrows show their hilighted row's look.
        { "menu/left", true, false, true },
        { "menu/up", false, false, true },
        { "menu/down", false, false, true },
        { "menu/right", true, false, true },
        { "menu/tick", false, false, false },
    };
    static APPEARANCE* pictures[PICTURES] = {};
    if (index < 0 || index >= PICTURES)
        return nullptr;
    if (!pictures[index]) {
        const DEFAULT_PICTURE& wanted = defaults[index];
        pictures[index] = new APPEARANCE(STRING(wanted.name), wanted.over, wanted.fixed_width, wanted.fixed_height);
    }
    return pictures[index];
}

// The row of the list that leads to the item of the id: the item itself,
// or the entry whose sub-list holds it, however deep; null for none, and
// for the id no item names.
static MENU_ITEM* row_leading_to(MENU_ITEM_SOURCE& list, uint32_t id)
{
    if (id == MENU_ITEM::NO_ID)
        return nullptr;
    // A direct entry wins over one deeper down, because this list is searched in full before any
    // sub-list is entered.
    if (const int32_t index = list.index_of_id(id); index >= 0)
        return list.get_item(index);
    // The recursion only answers whether the id lies below this row; the row returned is the one
    // in the outer list, since that is what this menu can hilight. The cast relies on
    // has_submenu() being true just for MENU_ITEM_SOURCE objects.
    for (int32_t i = 0; i < list.item_count(); ++i)
        if (MENU_ITEM* row = list.get_item(i);
            row && row->has_submenu() && row_leading_to(*static_cast<MENU_ITEM_SOURCE*>(row), id))
            return row;
    return nullptr;
}

// [SECTION] Construction

MODAL_MENU::MODAL_MENU()
    : scroll_timer(TIMER::COUNTING, 100)
    , selected_colour(COLOUR::from_named_colour(SYMBOL("menu selected")))
{
    set_flags(0x400 | CLICKABLE | FOCUSABLE, true);
    font.init_from_skin(FONT_SPEC_FLAGS::MENU);
    select_event.set_event(four_char_code("itsl"));
    if (EVENT* event = select_event.get_event())
        event->set(EVENT::CODE_TARGET, TYPED_VALUE(EVENT::TARGET_THIS));
    // Started here as well as on a press, so that a release arriving soon after the menu was built
    // counts as a short click in 'msup' and leaves the menu open instead of choosing a row.
    press_timer.restart();
}

// Cuts the two links that point back at this menu from outside. The contents can outlive the menu
// and may by now be shown by another one, so their pointer is cleared just when it still names
// this menu.
MODAL_MENU::~MODAL_MENU()
{
    if (target && target != this)
        target->remove_dependent(this);
    if (contents && contents->get_open_submenu() == this)
        contents->set_open_menu(nullptr);
}

const PERSISTENT_CLASS_INFO& MODAL_MENU::class_info()
{
    return CLASS_INFO_TEMPLATE<MODAL_MENU>::instance(four_char_code("mmen"), four_char_code("widg"), "MODAL_MENU");
}

void MODAL_MENU::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "transition_in", four_char_code("trin") },
        { "transition_out", four_char_code("trot") },
        { "selected_item_colour", four_char_code("sicl") },
        { "hilighted_item_colour", four_char_code("hicl") },
        { "inherit_appearance", four_char_code("inap") },
    };
    register_property_words(words);
}

// Puts a new menu on a sheet of its own on the modal layer, with `properties` describing the menu
// itself. Answers null when the sheet or the menu could not be made.
MODAL_MENU* MODAL_MENU::open_popup(const PROPERTY_VALUE_LIST& properties)
{
    // The sheet's events are addressed by id to POPUP_ID, which the menu is given further down;
    // without that id the sheet could not reach it.
    EVENT cancel(four_char_code("mcan"), 0);
    cancel.set(EVENT::CODE_TARGET, TYPED_VALUE(POPUP_ID));
    cancel.set(FROM_MENU, TYPED_VALUE(true));
    PROPERTY_VALUE_LIST sheet_properties;
    sheet_properties.set(four_char_code("clke"), TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(cancel)));
    sheet_properties.set(four_char_code("dcle"), TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(cancel)));
    sheet_properties.set(four_char_code("clos"), TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(cancel)));
    // From here the event carries 'mumk' instead of 'mcan'. handle_input closes on 'mcan' whatever
    // the mode, but on 'mumk' just while mouse_mode is set, so ending a short click does not
    // dismiss the menu.
    cancel.set_id(four_char_code("mumk"));
    sheet_properties.set(four_char_code("msue"), TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(cancel)));
    sheet_properties.set(four_char_code("dark"), TYPED_VALUE(false));

    SCREEN* screen = get_current_screen();
    // Read before the sheet exists and put back once it does, so that the menu records the widget
    // that had the focus before the popup, and not the sheet, as the one to return it to.
    WIDGET* focus = screen ? screen->get_focus_widget() : nullptr;
    CONTAINER* sheet = create_container_on_modal_layer(&MODAL_SHEET::class_info(), sheet_properties);
    if (!sheet)
        return nullptr;
    if (screen)
        screen->set_focus_widget(focus);
    MODAL_MENU* menu = dynamic_cast<MODAL_MENU*>(sheet->create_child(&class_info(), properties));
    if (!menu)
        return nullptr;
    menu->set_id(POPUP_ID);
    // Sends a layout pass through the finished sheet; the menu answers 'layo' with lay_out.
    EVENT layout(four_char_code("layo"), EVENT::BROADCAST);
    sheet->handle_event(layout);
    return menu;
}

// [SECTION] Pictures and measures

APPEARANCE* MODAL_MENU::picture(int32_t index) const
{
    // The skin name can replace the first five pictures alone. Arrows and tick come from the
    // shared stock set in every case.
    if (index >= 0 && index < 5 && custom[index])
        return custom[index].get();
    return default_picture(index);
}

// Builds the five replaceable pictures from a base name: "tool" gives "tool/box", "tool/item" and
// so on. An empty name drops them, and picture() then falls back to the stock ones. Nothing is
// loaded here; load_pictures does that on 'init'.
void MODAL_MENU::set_appearance_name(const STRING& name)
{
    appearance_name = name;
    static const char* const suffixes[5] = { "/box", "/item", "/item_alt", "/line", "/separator" };
    for (int32_t i = 0; i < 5; ++i) {
        custom[i].reset();
        if (name.is_empty())
            continue;
        STRING full = name;
        full += suffixes[i];
        // Sizing behaviour is taken over from the stock picture of the same role, so a skin
        // changes the look of a row and not how its picture is stretched.
        const APPEARANCE* model = default_picture(i);
        custom[i] = std::make_unique<APPEARANCE>(full, model->uses_over(), model->has_fixed_width(),
            model->has_fixed_height());
    }
}

void MODAL_MENU::load_pictures()
{
    // The box stands for the whole set: once it is loaded the other four are taken to be loaded
    // too.
    if (picture(BOX)->is_loaded())
        return;
    for (int32_t i = 0; i < 5; ++i)
        picture(i)->load_images();
}

int16_t MODAL_MENU::text_width(const STRING& text)
{
    // Coordinates are 16 bits wide; the limit keeps a very long text from wrapping round to a
    // negative width.
    return int16_t(std::clamp<int32_t>(font.measure_text_width(text, /*all_advances=*/false), 0, 32000));
}

// Not a plain query: each call for an ordinary row flips `alternation` between 1 and 2, so it has
// to be called once per visible row, in order. Separators do not advance it: row, separator, row
// takes item, separator, item_alt. With `alternation` 0 every ordinary row gets the same picture.
APPEARANCE* MODAL_MENU::get_item_image(MENU_ITEM& item)
{
    if (item.is_separator())
        return picture(SEPARATOR);
    if (alternation == 1) {
        alternation = 2;
        return picture(ITEM_PICTURE);
    }
    if (alternation == 2) {
        alternation = 1;
        return picture(ITEM_ALT);
    }
    return picture(ITEM_PICTURE);
}

static int16_t picture_height(APPEARANCE* appearance)
{
    const int16_t height = appearance ? appearance->get_height(WIDGET::ENABLED) : 0;
    return height > 0 ? height : BARE_ROW_HEIGHT;
}

// The full step from one row to the next, which is the row plus the divider under it. The layout
// rectangle leaves the divider out, so code that adds rows up must use this and not the
// rectangle's height. A missing divider picture adds nothing.
int16_t MODAL_MENU::row_height(MENU_ITEM& item)
{
    int16_t height = item.layout_rectangle.height;
    if (item.line_below) {
        const int16_t line = picture(LINE_PICTURE)->get_height(ENABLED);
        height = int16_t(height + std::max<int16_t>(line, 0));
    }
    return height;
}

// Turns list coordinates into screen coordinates. With the menu at top 100, a top border of 4, the
// item at 60 and the first visible row at 40, the item's top is 100 + 4 + 60 - 40 = 124.
RECTANGLE MODAL_MENU::item_screen_rectangle(const MENU_ITEM& item) const
{
    const MENU_ITEM* first = contents ? contents->get_item(first_visible) : nullptr;
    RECTANGLE area = item.layout_rectangle;
    area.left = int16_t(area.left + rectangle().left);
    area.top = int16_t(area.top + rectangle().top + top_border - (first ? first->layout_rectangle.top : 0));
    return area;
}

// First pass of the layout: stacks the visible rows, finds the widest text and notes which side
// columns are needed. The left edge and width stored here are provisional, as set_item_columns
// replaces them once the box has its final width. Hidden items are passed over and keep whatever
// rectangle they had.
void MODAL_MENU::measure_items()
{
    left_column = right_column = submenu_arrows = false;
    content_height = 0;
    content_width = 0;
    int32_t y = 0;
    const int32_t count = contents->item_count();
    for (int32_t i = 0; i < count; ++i) {
        MENU_ITEM* item = contents->get_item(i);
        if (!item->is_visible())
            continue;
        MENU_ITEM* next = nullptr;
        // Looks past hidden items for the neighbour that will really be drawn below. With a row, a
        // hidden item and then a separator, the row gets no divider, because the separator already
        // divides.
        for (int32_t j = i + 1; j < count && !next; ++j)
            if (contents->get_item(j)->is_visible())
                next = contents->get_item(j);
        const int16_t width = text_width(item->get_text());
        item->layout_rectangle = RECTANGLE(0, int16_t(y), width, picture_height(get_item_image(*item)));
        if (next && !item->is_separator() && !next->is_separator())
            item->line_below = true;
        const int16_t row = row_height(*item);
        y += row;
        content_height = int16_t(std::min<int32_t>(content_height + row, 32000));
        content_width = std::max(content_width, width);
        // Presence counts here, not the value: an item with 'tick' set to false still reserves the
        // column, so its text does not shift when the tick is turned on.
        if (item->has(four_char_code("tick")) || item->has(four_char_code("icon")) || item->has(four_char_code("mmrk")))
            left_column = true;
        if (item->has(four_char_code("mkey")))
            right_column = true;
        if (item->has_submenu())
            submenu_arrows = true;
    }
}

// The area a menu may use: the screen's window if there is one, else the root container, else 640
// by 480 so that the placement arithmetic still has something to work with.
static void window_size(int32_t& width, int32_t& height)
{
    width = 640;
    height = 480;
    SCREEN* screen = get_current_screen();
    if (screen && screen->get_window()) {
        width = screen->get_window()->get_width();
        height = screen->get_window()->get_height();
    } else if (CONTAINER* root = get_root_container()) {
        width = root->rectangle().width;
        height = root->rectangle().height;
    }
}

// Places the box from `mode` and target_bounds. The low byte is the side of the target: 1 above, 2
// below, 3 left, 4 right (also for 0), and 5 takes the bounds as they are. The higher bits adjust
// this: 0x10000 centres the box along the target's edge, 0x20000 copies the target's extent there,
// 0x40000 makes that extent a minimum, 0x80000 centres the box over the target, and 0x100000 lays
// the current row over it.
void MODAL_MENU::position_box()
{
    int32_t W = 0;
    int32_t H = 0;
    window_size(W, H);
    const int32_t tx = target_bounds.left;
    const int32_t ty = target_bounds.top;
    const int32_t tw = target_bounds.width;
    const int32_t th = target_bounds.height;
    uint32_t direction = mode & 0xFF;
    if (direction == 0)
        direction = 4;
    // The bounds are already the finished box, as for the copy of an embedded menu and for a menu
    // that lined its current row up earlier.
    if (direction == 5) {
        set_rectangle(target_bounds);
        return;
    }
    int32_t needed_height = content_height + top_border + bottom_border;
    // The 16 is one margin on each side. With 100 of text, a tick column and sub-menu arrows, the
    // box needs 100 + 16 + 16 + 8 = 140.
    int32_t needed_width = content_width + 16 + (left_column ? COLUMN : 0) + (right_column ? COLUMN : 0);
    // Arrows share the tick or key column when there is one on their side; extra room is needed
    // only when that column is missing.
    if (submenu_arrows && ((direction != 3 && !right_column) || (direction == 3 && !left_column)))
        needed_width += 8;

    // The added 1 lets the box overlap the target's edge by one pixel. With H 480 and a target at
    // 100 of height 20, `below` is 361; the box starts at 119 and can reach row 479, the last one
    // of the window.
    const int32_t above = ty;
    const int32_t below = H - ty - th + 1;
    const int32_t left = tx;
    const int32_t right = W - tx - tw + 1;
    // The box changes sides when the room is short both for the rows and against the flip limit.
    // With room above that limit it stays, gets cut to what is there, and scrolls. The opposite
    // side is not measured before turning.
    uint32_t turned = direction;
    if (direction == 1 && above < needed_height && above < FLIP_HEIGHT)
        turned = 2;
    else if (direction == 2 && below < needed_height && below < FLIP_HEIGHT)
        turned = 1;
    else if (direction == 3 && left < needed_width && left < FLIP_WIDTH)
        turned = 4;
    else if (direction == 4 && right < needed_width && right < FLIP_WIDTH)
        turned = 3;
    // Storing the bare side also drops the higher bits of `mode`. A turned box therefore skips the
    // centring and stretching below, lines up with the target's left or top edge, and keeps the
    // new side in later layouts.
    if (turned != direction) {
        direction = turned;
        mode = turned;
    }

    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    const bool vertical = direction == 1 || direction == 2;
    // Has to come before the size is cut to the available room, since it raises the needed size
    // that the cut starts from.
    if (mode & 0x40000) {
        if (vertical)
            needed_width = std::max(needed_width, tw);
        else
            needed_height = std::max(needed_height, th);
    }
    switch (direction) {
    case 2:
        width = needed_width;
        height = std::min(needed_height, below);
        y = ty + th - 1;
        break;
    case 1:
        width = needed_width;
        height = std::min(needed_height, above);
        y = ty - height + 1;
        break;
    case 4:
        height = needed_height;
        width = std::min(needed_width, right);
        x = tx + tw - 1;
        break;
    default:
        height = needed_height;
        width = std::min(needed_width, left);
        x = tx - width + 1;
        break;
    }
    // Centres across the direction of opening. A target at 200 of width 100 and a box 140 wide
    // give x = 200 + 50 - 70 = 180.
    if (mode & 0x10000) {
        if (vertical)
            x = tx + tw / 2 - width / 2;
        else
            y = ty + th / 2 - height / 2;
    } else if (mode & 0x20000) {
        // The target's extent replaces the measured one, even where the rows would need more.
        if (vertical) {
            x = tx;
            width = tw;
        } else {
            y = ty;
            height = th;
        }
    } else if (vertical) {
        x = tx;
    } else {
        y = ty;
    }
    // Centres on both axes and restores the full height, undoing the cut made for the chosen side.
    if (mode & 0x80000) {
        height = needed_height;
        x = tx + tw / 2 - width / 2;
        y = ty + th / 2 - height / 2;
    }
    // Pushes the box back into the window, except along the direction it opens in, where moving it
    // would slide it over its target. The far edges are handled before the near ones, so a box
    // taller than the window ends at the top: with H 480 and height 500, y becomes -20 and then 0.
    const auto keep_on_screen = [&]() {
        if (y + height - 1 > H - 1 && direction != 2)
            y = H - height;
        if (x + width - 1 > W - 1 && direction != 4 && direction != 0)
            x = W - width;
        if (y < 0 && direction != 1)
            y = 0;
        if (x < 0 && direction != 3)
            x = 0;
    };
    keep_on_screen();
    const bool align_current = (mode & 0x100000) != 0;
    // Without a current row there is nothing to line up. Dropping the bit keeps the menu from
    // jumping when a later layout does find one.
    if (align_current && !current)
        mode &= ~uint32_t(0x100000);
    // Puts the middle of the current row on the middle of the target. With the target at 200 of
    // height 20, a row at 40 of height 16 and a border of 4, y is 210 - (40 + 8 + 4) = 158, and
    // the row's middle falls on 158 + 4 + 48 = 210.
    if (align_current && current) {
        first_visible = 0;
        height = needed_height;
        y = std::max(0, ty + th / 2 - (current->layout_rectangle.top + current->layout_rectangle.height / 2 + top_border));
        if (mode & 0x40000)
            width = std::max(width, tw);
        if (mode & 0x10000) {
            x = tx + tw / 2 - width / 2;
            keep_on_screen();
            x = std::max(x, 0);
        }
    }
    // Clipped to the window.
    const int32_t right_edge = std::min(x + width, W);
    const int32_t bottom_edge = std::min(y + height, H);
    x = std::max(x, 0);
    y = std::max(y, 0);
    const RECTANGLE placed(int16_t(x), int16_t(y), int16_t(std::max(0, right_edge - x)),
        int16_t(std::max(0, bottom_edge - y)));
    set_rectangle(placed);
    // Freezes the result: later layouts take the mode 5 path with these bounds, so the box stays
    // put although the current row has moved since.
    if (align_current && current) {
        mode = 5;
        target_bounds = placed;
    }
}

// Picks the side on which sub-menus open. A sub-menu gets its parent's side through `mode`, so a
// chain that has turned left goes on to the left until the room there is less than FLIP_WIDTH.
// When neither side has that much room, the right is taken.
void MODAL_MENU::choose_submenu_side()
{
    if (!submenu_arrows)
        return;
    int32_t W = 0;
    int32_t H = 0;
    window_size(W, H);
    uint32_t side = mode & 0xFF;
    if (side == 0)
        side = SIDE_RIGHT;
    if (side != SIDE_LEFT) {
        const int32_t right_edge = rectangle().left + rectangle().width - 1;
        side = W - 1 - right_edge >= FLIP_WIDTH ? SIDE_RIGHT : SIDE_LEFT;
    }
    if (side == SIDE_LEFT && rectangle().left < FLIP_WIDTH)
        side = SIDE_RIGHT;
    submenu_side = side;
}

// Scrolls an opening menu so that its current row lies no lower than the middle of the box, as far
// as scroll_limit allows. With rows of 20, a middle of 50 and row 5 centred at 110, first_visible
// stops at 3, since 110 - 60 = 50. It needs the rectangles and the limit from lay_out, so it must
// run after it.
void MODAL_MENU::bring_current_row_into_sight()
{
    if (!current || !contents)
        return;
    const int32_t middle = (rectangle().height - top_border - bottom_border) / 2;
    const int32_t centre = current->layout_rectangle.top + current->layout_rectangle.height / 2;
    for (; first_visible < scroll_limit; ++first_visible) {
        const MENU_ITEM* first = contents->get_item(first_visible);
        if (!first || centre - first->layout_rectangle.top <= middle)
            break;
    }
}

// Finds the highest useful first_visible by adding rows up from the end until they overflow. Ten
// rows of 20 in a box of height 104 with a top border of 4 leave 100: rows 9 to 5 fit, row 4 does
// not, and the limit is 5. It stays 0 when all rows fit.
void MODAL_MENU::update_scroll_limit()
{
    scroll_limit = 0;
    if (!contents)
        return;
    // The bottom border is not taken off, because draw_content lets the last row of the list run
    // over it.
    const int32_t available = rectangle().height - top_border;
    int32_t sum = 0;
    for (int32_t i = contents->item_count() - 1; i >= 0; --i) {
        MENU_ITEM* item = contents->get_item(i);
        if (!item->is_visible())
            continue;
        sum += row_height(*item);
        if (sum > available) {
            scroll_limit = i + 1;
            break;
        }
    }
    // The limit can shrink when the box grows or rows vanish; a larger first_visible would leave
    // empty space under the last row.
    first_visible = std::min(first_visible, scroll_limit);
}

// Second pass of the layout: gives the rows one common text column inside the final box. For a box
// 140 wide with ticks on the left and arrows on the right, x is 24 and the width 140 - 16 - 16 - 8
// = 100, which is the text width position_box started from.
void MODAL_MENU::set_item_columns()
{
    int16_t x = MARGIN;
    int16_t width = int16_t(rectangle().width - 2 * MARGIN);
    if (left_column) {
        x = MARGIN + COLUMN;
        // Arrows on the left get a strip of their own just when there is no tick column for them
        // to share; the right side below works the same way with the key column.
        width = int16_t(width - COLUMN);
    } else if (submenu_arrows && submenu_side == SIDE_LEFT) {
        x = 2 * MARGIN;
        width = int16_t(width - MARGIN);
    }
    if (right_column)
        width = int16_t(width - COLUMN);
    else if (submenu_arrows && submenu_side == SIDE_RIGHT)
        width = int16_t(width - MARGIN);
    for (int32_t i = 0; i < contents->item_count(); ++i) {
        MENU_ITEM* item = contents->get_item(i);
        item->layout_rectangle.left = x;
        item->layout_rectangle.width = width;
    }
}

// The steps depend on each other: placing needs the measured sizes, the sub-menu side and the
// scroll limit need the placed box, and the columns need both the box width and the side. An
// embedded menu keeps the rectangle it was given and skips the placing. Without contents or a
// target nothing is laid out.
void MODAL_MENU::lay_out()
{
    if (!contents || !target)
        return;
    // Reset before measuring, since get_item_image starts its striping from here. Rows alternate
    // only if the second row picture was really loaded.
    alternation = picture(ITEM_ALT)->is_loaded() ? 1 : 0;
    measure_items();
    if (!is_embedded())
        position_box();
    choose_submenu_side();
    update_scroll_limit();
    set_item_columns();
}

// [SECTION] Messages

bool MODAL_MENU::handle_message(uint32_t id, EVENT& event)
{
    // Runs first for both kinds of menu, so 'init' and 'layo' take effect whichever handler
    // follows. It answers false, and the message goes on to the handlers and to WIDGET.
    if (prepare_items(id, event))
        return true;
    bool handled = false;
    // An embedded menu with sub-menus does not track its rows itself. It opens a copy of itself on
    // the modal layer when the pointer enters, and that copy handles the input.
    if (is_embedded() && has_submenu_entries())
        handled = handle_state_message(id, event);
    else
        handled = handle_input(id, event);
    return handled || WIDGET::handle_message(id, event);
}

// Lets properties of the whole list travel with each choice. The list's own id is taken out before
// read_id, since it names the menu and not what was chosen.
void MODAL_MENU::merge_contents_into_select_event()
{
    EVENT* event = select_event.get_event();
    if (!event || !contents)
        return;
    event->merge(*contents);
    event->remove(ID);
    event->read_id();
}

// Announces each item of this list before the first layout, so that listeners can still tick,
// disable or hide it through the item pointer in the event. Items of sub-lists are not included;
// they are announced when their own menu gets 'init'.
void MODAL_MENU::send_item_events_on_init()
{
    for (int32_t i = 0; i < contents->item_count(); ++i) {
        MENU_ITEM* item = contents->get_item(i);
        PROPERTY_VALUE_LIST path;
        contents->collect_path_properties(item, path);
        EVENT update(four_char_code("mupi"), path, 0);
        update.set(ITEM, item->as_value());
        const TYPED_VALUE* event_id = path.find(EVENT_ID);
        // The 'id  ' property names the item's event, so a listener can tell which command is
        // asked about, while the event itself keeps the id 'mupi'.
        update.set(ID, event_id ? *event_id : TYPED_VALUE(four_char_code("mupi")));
        update.set_id(four_char_code("mupi"));
        // Read before sending, because the target is overwritten for the second round. An event
        // already routed to the focus is not sent there twice.
        const uint32_t routed = update.get(EVENT::CODE_TARGET).as_unsigned_long();
        send_event_to_target(update);
        if (routed != EVENT::TARGET_FOCUS) {
            update.set(EVENT::CODE_TARGET, TYPED_VALUE(EVENT::TARGET_FOCUS));
            send_event_to_target(update);
        }
        if (target && target != this)
            target->handle_event(update);
    }
}

bool MODAL_MENU::prepare_items(uint32_t id, EVENT&)
{
    if (id == four_char_code("init")) {
        load_pictures();
        int16_t borders[6] = {};
        // The pictures have to be loaded by now, as the row area between these two borders is the
        // base of the whole layout.
        picture(BOX)->get_borders(ENABLED, borders);
        top_border = borders[1];
        bottom_border = borders[3];
        // The slide dialogs use: in from one menu height above.
        if (transition_in == DEFAULT_TRANSITION && can_run_transitions())
            set_transition(new WIDGET_TRANSITION_SLIDE(this, /*sliding_in=*/true, 0.0f, -1.0f));
        if (SCREEN* screen = get_current_screen()) {
            WIDGET* focus = screen->get_focus_widget();
            // Saved before the menu takes the focus on the line below. Both the id and the pointer
            // are kept: restore_saved_focus prefers the widget itself and falls back on its id.
            if (focus && focus != this) {
                saved_focus = focus->get_id();
                saved_focus_widget = focus;
            }
            screen->set_focus_widget(this);
        }
        // The update events come before lay_out, so an item that a listener hides or changes is
        // measured in its new state.
        if (contents) {
            send_item_events_on_init();
            merge_contents_into_select_event();
        }
        // Until now set_property has just stored values; from here on a font change, or new items
        // in an embedded menu, causes a new layout.
        initialised_items = true;
        lay_out();
        bring_current_row_into_sight();
        return false;
    }
    if (id == four_char_code("layo"))
        lay_out();
    return false;
}

bool MODAL_MENU::handle_input(uint32_t id, EVENT& event)
{
    switch (id) {
    case four_char_code("clic"):
        if (!closing)
            choose_current();
        return true;
    case four_char_code("keyp"): return on_key(event);
    case four_char_code("msdv"):
    case four_char_code("msov"):
    case four_char_code("mshv"):
        // While the keys lead, a pointer that merely rests on the list must not pull the current
        // row back to itself.
        if (!keyboard_mode)
            on_mouse_over(event);
        return false;
    // A real movement of the pointer ends the keyboard mode, so the hover messages count again.
    case four_char_code("msmv"):
        keyboard_mode = false;
        on_mouse_over(event);
        return true;
    case four_char_code("msdn"):
        press_timer.restart();
        // A press takes the row under the pointer, whatever the keys did:
        // while the keys move the current item a pointer at rest over the
        // list is left aside, and the row it rests on becomes current only
        // once it is pressed.
        keyboard_mode = false;
        on_mouse_over(event);
        return false;
    // Holding the button longer than PRESS_MS turns the gesture into press, drag and release,
    // where letting go over a row chooses it.
    case four_char_code("mssd"):
        if (press_timer.elapsed() > int32_t(PRESS_MS))
            mouse_mode = true;
        return false;
    case four_char_code("msup"):
        // A short click switches mouse_mode off, so the menu stays open after the release and
        // waits for a separate click.
        if (press_timer.elapsed() < int32_t(PRESS_MS))
            mouse_mode = false;
        if (closing)
            return false;
        if (mouse_mode)
            choose_current();
        return true;
    case four_char_code("mumk"):
        if (mouse_mode)
            close();
        return true;
    case four_char_code("msex"): on_mouse_exit(event); return true;
    // The sign is turned: a positive wheel delta moves towards the first row.
    case four_char_code("whlm"): scroll_by(-event.get(DELTA).as_long()); return true;
    case four_char_code("subm"):
        // The pending row is cleared before it opens, so the delay fires once per row. It may
        // already be gone if the selection moved on meanwhile.
        if (pending_submenu && submenu_timer.poll(/*restart_when_counting=*/false) > 0) {
            MENU_ITEM* entry = pending_submenu;
            pending_submenu = nullptr;
            unsubscribe(four_char_code("subm"));
            entry->open_submenu(this);
        }
        return true;
    case four_char_code("mcan"): close(); return true;
    case four_char_code("dpdl"):
        // Cleared before closing, so that close_now sends no cancel to the widget that is going
        // away.
        target = nullptr;
        close();
        return true;
    case four_char_code("TRAE"):
        // The slide in at the start ends with the same message, so it counts as the end of the
        // menu just when a close is under way. The transition is set to none because its fade is
        // over.
        if (closing) {
            transition_out = NONE;
            close_now();
        }
        return true;
    }
    return false;
}

// Messages of an embedded menu that has sub-menus. copy_open keeps a second copy from opening; the
// copy's close_now sends 'mcan' here, which clears it and lets this menu draw itself again. Hiding
// the embedded menu takes its copy down too.
bool MODAL_MENU::handle_state_message(uint32_t id, EVENT&)
{
    switch (id) {
    case four_char_code("msen"):
        if (!copy_open)
            open_copy();
        return true;
    case four_char_code("mcan"): copy_open = false; return true;
    case four_char_code("hidn"):
    case four_char_code("hidp"):
        if (copy_open) {
            close_top_modal();
            copy_open = false;
        }
        return false;
    }
    return false;
}

// Shows the same contents in a popup lying exactly over this menu: mode 5 with this rectangle, and
// the same font, colour and skin name. The transitions are switched off so that the exchange does
// not move on screen. The copy's target is this menu, so a choice made there leaves through this
// menu's own event target.
void MODAL_MENU::open_copy()
{
    copy_open = true;
    PROPERTY_VALUE_LIST properties;
    if (contents)
        properties.set(ITEMS, contents->as_value());
    properties.set(four_char_code("targ"), TYPED_VALUE(static_cast<const void*>(this)));
    properties.set(four_char_code("mode"), TYPED_VALUE(int32_t(5)));
    properties.set(four_char_code("tbnd"), TYPED_VALUE(rectangle()));
    properties.set(four_char_code("mmod"), TYPED_VALUE(mouse_mode));
    if (EVENT* event = select_event.get_event())
        properties.set(four_char_code("sele"), TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(*event)));
    properties.set(four_char_code("sicl"), TYPED_VALUE(selected_colour));
    properties.set(four_char_code("trin"), TYPED_VALUE(NONE));
    properties.set(four_char_code("trot"), TYPED_VALUE(NONE));
    properties.set(four_char_code("aprn"), TYPED_VALUE(appearance_name));
    properties.set(four_char_code("fnts"), TYPED_VALUE(static_cast<const void*>(&font)));
    if (MODAL_MENU* copy = open_popup(properties))
        copy->is_copy = true;
    invalidate();
}

// [SECTION] Selection

void MODAL_MENU::select_item(MENU_ITEM* item, bool force)
{
    if (!target)
        return;
    if (item == current && !force)
        return;
    // A row still waiting for its delay has no sub-menu open yet, so forgetting the request is
    // enough.
    if (current && current == pending_submenu)
        pending_submenu = nullptr;
    else if (current)
        current->close_submenu(this);
    // A disabled row stays in `hilighted`, where get_property looks for its hint, but it is not
    // current and so cannot be chosen.
    current = hilighted = item;
    if (item && !item->is_enabled())
        current = nullptr;
    if (current && current->has_submenu()) {
        // The pointer resting on a row opens its sub-list after a delay;
        // the keys pass it by, and open it only with Right or Return, so
        // that Down and Up walk on through this list.
        if (!keyboard_mode) {
            pending_submenu = current;
            subscribe(four_char_code("subm"));
            submenu_timer.restart();
        }
    } else if (current) {
        current->open_submenu(this);
    }
    if (SCREEN* screen = get_current_screen())
        screen->clear_hint();
    // The row left and the row taken are drawn again: moved by the keys,
    // with the pointer at rest, nothing else redraws the list.
    invalidate();
    // The target is told of an empty selection too, with a null item and the id 'NULL'.
    EVENT hilight(four_char_code("ithi"), 0);
    hilight.set(ITEM, current ? current->as_value() : TYPED_VALUE(static_cast<const void*>(nullptr)));
    hilight.set(SELECTION, TYPED_VALUE(current ? current->get_item_id() : NONE));
    target->handle_event(hilight);
    scroll_current_into_view();
}

// Moves first_visible one row at a time until the current row lies within the area last drawn.
// last_drawn_bottom comes from draw_content, and while it is still 0 there is no scrolling down.
// The step limit, and the break when the clamp changes nothing, make sure that the loop ends.
void MODAL_MENU::scroll_current_into_view()
{
    for (int32_t step = 0; step < ROW_LIMIT && current && contents; ++step) {
        const MENU_ITEM* first = contents->get_item(first_visible);
        const int32_t offset = first ? first->layout_rectangle.top : 0;
        const int32_t top = rectangle().top + top_border + current->layout_rectangle.top - offset;
        const int32_t bottom = top + current->layout_rectangle.height - 1;
        int32_t wanted = first_visible;
        if (bottom < rectangle().top + top_border)
            --wanted;
        else if (top > last_drawn_bottom && last_drawn_bottom > 0)
            ++wanted;
        else
            break;
        wanted = std::clamp(wanted, int32_t(0), scroll_limit);
        if (wanted == first_visible)
            break;
        first_visible = wanted;
        update_scroll_limit();
        invalidate();
    }
}

// Moves the current row by `delta`, stepping over disabled and hidden rows in the same direction.
// With a separator at 5, Down from 4 reaches 6.
void MODAL_MENU::move_selection(int32_t delta)
{
    if (!contents || delta == 0)
        return;
    const int32_t count = contents->item_count();
    // A list opened with no current item (a pop-up button's, a menu of
    // the menu bar) is entered at its near end: a move down takes the
    // first item that can be current, a move up the last.
    if (!current) {
        const int32_t step = delta < 0 ? -1 : 1;
        for (int32_t index = step > 0 ? 0 : count - 1; index >= 0 && index < count; index += step)
            if (MENU_ITEM* item = contents->get_item(index); item->is_enabled() && item->is_visible()) {
                select_item(item, /*force=*/false);
                return;
            }
        return;
    }
    int32_t index = contents->index_of_item(current) + delta;
    if (index < 0 || index > count - 1) {
        // A jump past an end lands on the end row: from row 8 of 12, a page of 10 gives 18, which
        // becomes 11.
        index = std::clamp(index, int32_t(0), count - 1);
    } else {
        const int32_t step = delta < 0 ? -1 : 1;
        while (index > 0 && index < count - 1) {
            MENU_ITEM* item = contents->get_item(index);
            if (item->is_enabled() && item->is_visible())
                break;
            index += step;
        }
    }
    MENU_ITEM* item = contents->get_item(index);
    // The search stops at the first and last row without testing them, so they are checked here.
    // If the end row cannot be current, the selection stays where it was.
    if (item && item->is_enabled() && item->is_visible())
        select_item(item, /*force=*/false);
}

void MODAL_MENU::scroll_by(int32_t delta)
{
    first_visible = std::clamp(first_visible + delta, int32_t(0), scroll_limit);
    update_scroll_limit();
    invalidate();
}

// Finds the row under the pointer, or scrolls when the pointer is at an edge with more rows beyond
// it. scroll_timer sets the pace, because hover messages may come much faster than rows should
// move.
void MODAL_MENU::on_mouse_over(EVENT& event)
{
    if (!contents || closing || contents->item_count() == 0)
        return;
    const COORDINATE position = event.get(POSITION).as_coordinate();
    const int32_t y = position.y - rectangle().top - top_border;
    if (first_visible >= 1 && y < 0) {
        if (scroll_timer.poll(/*restart_when_counting=*/true) > 0)
            scroll_by(-1);
        return;
    }
    const MENU_ITEM* first = contents->get_item(first_visible);
    const int32_t offset = first ? first->layout_rectangle.top : 0;
    // Into list coordinates: with row 2 first at 40 and the pointer 10 below the border, this is
    // 50, which falls in the row from 40 to 59.
    const int32_t pointer = y + offset;
    const int32_t visible_end = rectangle().height - bottom_border - top_border + offset;
    const int32_t count = contents->item_count();
    for (int32_t i = first_visible; i < count && i < first_visible + ROW_LIMIT; ++i) {
        MENU_ITEM* item = contents->get_item(i);
        if (!item->is_visible())
            continue;
        const int32_t item_bottom = item->layout_rectangle.top + item->layout_rectangle.height - 1;
        const bool past_end = item_bottom > visible_end;
        // The first row ending at or below the pointer is taken. A pointer on a divider therefore
        // hits the row after it, and one below the last row hits none and leaves the selection
        // alone.
        if (item_bottom >= pointer) {
            // A row that runs past the end was drawn as the down arrow if more_below is set, so
            // pointing at it scrolls. Otherwise it is the last row lying over the border, and it
            // can be selected.
            if (!(past_end && more_below))
                select_item(item, /*force=*/false);
            else if (scroll_timer.poll(/*restart_when_counting=*/true) > 0)
                scroll_by(1);
            return;
        }
        if (past_end) {
            if (more_below && scroll_timer.poll(/*restart_when_counting=*/true) > 0)
                scroll_by(1);
            return;
        }
    }
}

void MODAL_MENU::on_mouse_exit(EVENT& event)
{
    if (closing)
        return;
    // Moving into the sub-menu of the current row is no real exit: clearing the selection here
    // would close the very menu being entered.
    if (current && current->get_open_submenu()
        && static_cast<void*>(current->get_open_submenu()) == event.get(ITEM).as_pointer())
        return;
    select_item(nullptr, /*force=*/false);
    if (is_copy)
        close_now();
}

// Finds the menu this one was opened from by searching the other menus on the same sheet for one
// whose current row has this menu open. Null means that this is the outermost list.
MODAL_MENU* MODAL_MENU::outer_list() const
{
    const CONTAINER* sheet = get_parent();
    for (int32_t i = 0; sheet && i < sheet->child_count(); ++i)
        if (auto* other = dynamic_cast<MODAL_MENU*>(sheet->child_at(i));
            other && other != this && other->current && other->current->get_open_submenu() == this)
            return other;
    return nullptr;
}

void MODAL_MENU::open_sub_list_by_keys()
{
    if (!current || !current->has_submenu())
        return;
    // The delayed opening is called off, since the sub-menu opens right now.
    pending_submenu = nullptr;
    unsubscribe(four_char_code("subm"));
    current->open_submenu(this);
    MODAL_MENU* inner = current->get_open_submenu();
    if (!inner)
        return;
    // Entered by the keys, at its first row that can be current.
    inner->keyboard_mode = true;
    if (!inner->current)
        inner->move_selection(1);
}

void MODAL_MENU::close_sub_list_by_keys()
{
    close_open_submenus();
    keyboard_mode = true;
    // The sub-list had the keys; they come back to this list, its row
    // still current.
    if (SCREEN* screen = get_current_screen())
        screen->set_focus_widget(this);
    invalidate();
}

bool MODAL_MENU::on_key(EVENT& event)
{
    if (closing)
        return false;
    // The keys belong to the innermost open list: each level passes them on until one has no open
    // sub-menu under its current row.
    if (current && current->get_open_submenu())
        return current->get_open_submenu()->handle_event(event);
    const int32_t code = event.get(CODE).as_long();
    const bool shift = (event.get(MODIFIERS).as_long() & 1) != 0;
    switch (code) {
    case INPUT_EVENT::KEY_ESCAPE:
    case INPUT_EVENT::KEY_LEFT:
        // A sub-list closes alone, back to the row it opened from; Escape
        // in the outermost list closes the list.
        if (MODAL_MENU* outer = outer_list())
            outer->close_sub_list_by_keys();
        else if (code == INPUT_EVENT::KEY_ESCAPE)
            close();
        return true;
    case INPUT_EVENT::KEY_RIGHT: open_sub_list_by_keys(); return true;
    case 4:
    case INPUT_EVENT::KEY_RETURN:
        if (current && current->has_submenu())
            open_sub_list_by_keys();
        else
            choose_current();
        return true;
    case INPUT_EVENT::KEY_HOME:
    case INPUT_EVENT::KEY_END:
        keyboard_mode = true;
        if (contents && contents->item_count() > 0)
            select_item(contents->get_item(code == INPUT_EVENT::KEY_HOME ? 0 : contents->item_count() - 1),
                /*force=*/false);
        return true;
    case INPUT_EVENT::KEY_PAGE_UP:
    case INPUT_EVENT::KEY_PAGE_DOWN:
    case INPUT_EVENT::KEY_UP:
    case INPUT_EVENT::KEY_DOWN: {
        keyboard_mode = true;
        const bool by_page = code == INPUT_EVENT::KEY_PAGE_UP || code == INPUT_EVENT::KEY_PAGE_DOWN;
        const int32_t rows = by_page ? 10 : 1;
        const int32_t delta = (code == INPUT_EVENT::KEY_PAGE_UP || code == INPUT_EVENT::KEY_UP) ? -rows : rows;
        // With Shift the list scrolls and the current row is left as it is.
        if (shift)
            scroll_by(delta);
        else
            move_selection(delta);
        return true;
    }
    }
    bool consumed = true;
    const char16_t character = char16_t(event.get(KEY).as_long());
    if (character != 0)
        type_ahead(character, consumed);
    // A key without a character counts as consumed; type_ahead alone can hand one back.
    return consumed;
}

// Selects the next row whose text starts with the letters typed, ignoring case. A pause longer
// than the timer begins a new word; until then the letters add up.
void MODAL_MENU::type_ahead(char16_t character, bool& consumed)
{
    consumed = true;
    if (type_ahead_timer.poll(/*restart_when_counting=*/false) > 0) {
        type_ahead_timer.restart();
        typed_text = STRING(character);
    } else if (!(typed_text.get_length() == 1 && typed_text.char_at(0) == character)) {
        typed_text += character;
    }
    // A space at the start of a word is no search text; it is reported as unused, so the key goes
    // on to WIDGET.
    if (typed_text.get_length() == 1 && typed_text.char_at(0) == u' ') {
        typed_text.clear();
        consumed = false;
        return;
    }
    if (!contents)
        return;
    STRING wanted = typed_text;
    wanted.to_lower();
    const int32_t count = contents->item_count();
    // Starts behind the current row and wraps round: with 5 items and row 3 current, the order is
    // 4, 0, 1, 2, 3. An empty list never reaches the remainder by `count`.
    const int32_t start = current ? contents->index_of_item(current) + 1 : 0;
    for (int32_t n = 0; n < count; ++n) {
        MENU_ITEM* item = contents->get_item((start + n) % count);
        // Just the items of group 0, which is also the value for an item without 'grup', can be
        // found by typing.
        if (!item->is_visible() || item->get_group() != 0)
            continue;
        STRING text = item->get_text();
        text.to_lower();
        if (text.get_length() < wanted.get_length() || text.compare_first(wanted, wanted.get_length()) != 0)
            continue;
        // Keeps a resting pointer from taking the selection back, and a matched row with a
        // sub-menu from opening it by delay.
        keyboard_mode = true;
        if (item != current)
            select_item(item, /*force=*/false);
        return;
    }
}

// [SECTION] Choosing and closing

void MODAL_MENU::let_go_of_keys()
{
    if (auto* sheet = dynamic_cast<MODAL_SHEET*>(get_parent()))
        sheet->let_go_of_keys();
}

// Hands the focus back to the widget that had it before the menu. The saved values are cleared
// first, so a second call does nothing: choose_current calls this before it sends the choice, and
// close_now calls it again.
void MODAL_MENU::restore_saved_focus()
{
    const uint32_t wanted = saved_focus;
    WIDGET* held = saved_focus_widget;
    saved_focus = NONE;
    saved_focus_widget = nullptr;
    SCREEN* screen = get_current_screen();
    if (!screen || (wanted == NONE && !held))
        return;
    // The keys given back are no more the menu's, while it fades out too.
    let_go_of_keys();
    // On the screen, or on a dialog beneath the menu.
    const CONTAINER* layer = get_modal_layer();
    // The pointer may have gone stale while the menu was open, so it is used only if the screen or
    // the modal layer still holds that widget. Otherwise the id is looked up.
    if (held && (screen->holds(held) || (layer && layer->holds(held))))
        screen->set_focus(held);
    else if (wanted != NONE)
        screen->focus_child(wanted);
}

// Carries out the choice of the current row: changes the item's state, gives the focus back, sends
// the select event and closes. A row that leads to a sub-menu is not a choice.
void MODAL_MENU::choose_current()
{
    if (!current || closing || current->has_submenu() || !contents)
        return;
    MENU_ITEM* item = current;
    // Applied before the event is built, so that the receiver sees the new text and tick.
    item->apply_choice(*contents);
    // Done before sending, so that an event routed to the focus reaches the widget the user worked
    // in and not the menu.
    restore_saved_focus();
    if (target) {
        const EVENT* configured = select_event.get_event();
        // A copy, so that the properties of this item do not stay behind in select_event and show
        // up in the next choice.
        EVENT chosen = configured ? EVENT(*configured) : EVENT(four_char_code("itsl"), 0);
        chosen.merge(*item);
        chosen.read_id();
        chosen.set(SELECTION, TYPED_VALUE(item->get_item_id()));
        chosen.set(ITEM, item->as_value());
        target->send_event_to_target(chosen);
        // The select event went out through the target's own event routing; this note goes to the
        // target itself.
        EVENT chosen_note(four_char_code("mits"), 0);
        chosen_note.set(SELECTION, TYPED_VALUE(item->get_item_id()));
        chosen_note.set(ITEM, item->as_value());
        // Tested again, because the event just sent may have closed the menu or deleted the
        // target, and either clears it.
        if (target)
            target->handle_event(chosen_note);
    }
    close();
}

void MODAL_MENU::close()
{
    // A menu that is its own target is a standing one: it is not marked as closing, and close_now
    // then leaves it in place and just shuts its sub-menus and returns the focus.
    closing = target != this;
    let_go_of_keys();
    if (CONTAINER* parent = get_parent())
        for (int32_t i = 0; i < parent->child_count(); ++i)
            if (MODAL_MENU* sibling = dynamic_cast<MODAL_MENU*>(parent->child_at(i)))
                sibling->closing = closing;
    // The fade's end ('TRAE') closes the menu; closing ignores input
    // meanwhile.
    if (closing && transition_out == DEFAULT_TRANSITION && can_run_transitions()) {
        // A transition already running (the fade, or the slide in) ends
        // with 'TRAE' all the same.
        if (!get_transition())
            set_transition(new WIDGET_TRANSITION_FADE(this, /*fading_in=*/false));
        return;
    }
    close_now();
}

void MODAL_MENU::close_open_submenus()
{
    pending_submenu = nullptr;
    if (current)
        current->close_submenu(this);
}

// Ends the menu at once, without a transition. The order counts: sub-menus first, then the cancel
// to the target, then the focus, and last the removal from the parent.
void MODAL_MENU::close_now()
{
    close_open_submenus();
    // Kept for the test at the end, since `target` is cleared before that.
    WIDGET* old_target = target;
    if (target && target != this) {
        // The target may close this menu again while it hears the cancel,
        // which clears the target: the told one is kept here.
        WIDGET* told = target;
        target = nullptr;
        EVENT cancel(four_char_code("mcan"), 0);
        cancel.set(FROM_MENU, TYPED_VALUE(true));
        told->handle_event(cancel);
        told->remove_dependent(this);
    }
    restore_saved_focus();
    CONTAINER* parent = get_parent();
    if (!parent)
        return;
    // A menu lying straight on the modal layer removes itself. Otherwise its sheet goes, with all
    // menus on it, unless the menu is its own target and stays where it is.
    if (parent == get_modal_layer())
        remove_from_parent();
    else if (old_target != this)
        parent->remove_from_parent();
}

void MODAL_MENU::set_target(WIDGET* new_target)
{
    if (new_target == target)
        return;
    // A target other than the menu keeps it as a dependent: its deletion
    // reaches the menu as 'dpdl', and the menu never sends to a dead one.
    if (target && target != this)
        target->remove_dependent(this);
    target = new_target;
    if (target && target != this)
        target->add_dependent(this);
}

// Breaks the link from the contents back to this menu, but just while they are still shown here
// and still name this menu as the open one.
void MODAL_MENU::forget_contents(MENU_ITEM_SOURCE* source)
{
    if (source && contents.get() == source && source->get_open_submenu() == this)
        source->set_open_menu(nullptr);
}

// Collects what a sub-menu of `entry` needs to continue this menu: the same target, font and
// select event, so that its choices reach the target directly. mouse_mode goes along too, so a
// press begun here can be released over there.
void MODAL_MENU::get_submenu_properties(MENU_ITEM_SOURCE& entry, PROPERTY_VALUE_LIST& out) const
{
    out.set(ITEMS, entry.as_value());
    // The entry's row as drawn: from the menu's left edge (the text column
    // less its margin) across the whole menu, so that the sub-menu opens
    // beside the menu rather than over its arrow column.
    RECTANGLE bounds = entry.layout_rectangle;
    const MENU_ITEM* first = contents ? contents->get_item(first_visible) : nullptr;
    // With the menu at 50, 140 wide and the text column at 24, left is 50 + 24 - 8 = 66 and the
    // width 190 - 66 = 124, so the right edge is that of the menu.
    bounds.left = int16_t(rectangle().left + bounds.left - MARGIN);
    bounds.width = int16_t(rectangle().left + rectangle().width - bounds.left);
    bounds.top = int16_t(rectangle().top + top_border + bounds.top - (first ? first->layout_rectangle.top : 0));
    out.set(four_char_code("tbnd"), TYPED_VALUE(bounds));
    // The side becomes the direction of the new menu, which is how a chain keeps to one side.
    out.set(four_char_code("mode"), TYPED_VALUE(submenu_side));
    out.set(four_char_code("targ"), TYPED_VALUE(static_cast<const void*>(target)));
    out.set(four_char_code("mmod"), TYPED_VALUE(mouse_mode));
    out.set(four_char_code("fnts"), TYPED_VALUE(static_cast<const void*>(&font)));
    if (const EVENT* event = select_event.get_event())
        out.set(four_char_code("sele"), TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(*event)));
    // The flag is passed on with the name, so deeper sub-menus inherit the look as well.
    if (inherit_appearance) {
        out.set(four_char_code("aprn"), TYPED_VALUE(appearance_name));
        out.set(four_char_code("inap"), TYPED_VALUE(true));
    }
}

// [SECTION] Drawing

void MODAL_MENU::draw_content(IMAGE_BASE& image)
{
    // While the copy is open it covers the same bounds, so drawing here would show everything
    // twice.
    if (copy_open || !contents)
        return;
    const RECTANGLE box = rectangle();
    picture(BOX)->draw(image, box, ENABLED);
    // Restarted on each pass, so the stripes follow the position on screen: the first row drawn
    // gets the plain picture wherever the list is scrolled to.
    if (alternation != 0)
        alternation = 1;
    const MENU_ITEM* first = contents->get_item(first_visible);
    const int32_t offset = first ? first->layout_rectangle.top : 0;
    if (first_visible > 0) {
        APPEARANCE* up = picture(UP);
        const int16_t w = up->get_width(ENABLED);
        const int16_t h = up->get_height(ENABLED);
        // The up arrow is centred in the top border and takes no space from the rows.
        const int32_t strip = top_border - 2;
        up->draw(image, RECTANGLE(int16_t(box.left + box.width / 2 - w / 2), int16_t(box.top + 2 + strip / 2 - h / 2), w, h), ENABLED);
    }
    // Found anew on each pass; on_mouse_over uses it to tell a cut-off row from the end of the
    // list.
    more_below = false;
    const int32_t inner_bottom = box.top + box.height - bottom_border - 1;
    const int32_t count = contents->item_count();
    for (int32_t i = first_visible; i < count && i < first_visible + ROW_LIMIT; ++i) {
        MENU_ITEM* item = contents->get_item(i);
        if (!item->is_visible())
            continue;
        RECTANGLE area = item->layout_rectangle;
        area.left = int16_t(area.left + box.left);
        area.top = int16_t(area.top + box.top + top_border - offset);
        const int32_t bottom = area.top + area.height - 1;
        const bool last = i == count - 1;
        // A row that does not fit is replaced by the down arrow and ends the drawing. The last row
        // of the list may cover the bottom border: in a box at 0 of height 104 with a border of 4
        // it may end at 103, any other row at 99.
        if (bottom > inner_bottom && !(last && bottom <= box.top + box.height - 1)) {
            more_below = true;
            APPEARANCE* down = picture(DOWN);
            const int16_t w = down->get_width(ENABLED);
            const int16_t h = down->get_height(ENABLED);
            // Centred in the space left over, but moved up where needed so that it keeps clear of
            // the lower edge.
            int32_t y = area.top + (box.top + box.height - 3 - area.top) / 2 - h / 2;
            y = std::min(y, box.top + box.height - 6 - h);
            down->draw(image, RECTANGLE(int16_t(area.left + area.width / 2 - w / 2), int16_t(y), w, h), ENABLED);
            break;
        }
        // In screen coordinates, and just for rows really drawn; scroll_current_into_view measures
        // against it.
        last_drawn_bottom = int16_t(bottom);
        draw_item(*item, image, area);
        if (left_column)
            draw_tick(*item, image, area);
        if (right_column)
            draw_key(*item, image, area);
        if (submenu_arrows)
            draw_submenu_arrow(*item, image, area);
    }
}

void MODAL_MENU::draw_item(MENU_ITEM& item, IMAGE_BASE& image, const RECTANGLE& area)
{
    APPEARANCE* appearance = get_item_image(item);
    // The background spans the whole menu, while the text keeps to `area`, the column inside the
    // ticks and arrows.
    const RECTANGLE row(rectangle().left, area.top, rectangle().width, area.height);
    appearance->draw(image, row, &item == current ? ENABLED | MOUSE_OVER : ENABLED);
    if (item.line_below) {
        APPEARANCE* line = picture(LINE_PICTURE);
        line->draw(image, RECTANGLE(rectangle().left, int16_t(area.top + area.height), rectangle().width,
            line->get_height(ENABLED)), ENABLED);
    }
    // A copy for this row, so that the disabled look or the selected colour does not carry over to
    // the next row or to sub-menus that receive `font`.
    FONT_SPEC used = font;
    if (!item.is_enabled() && !item.is_separator())
        used.init_from_skin(FONT_SPEC_FLAGS::MENU | FONT_SPEC_FLAGS::DISABLED);
    else if (&item == current)
        used.set_colour(selected_colour);
    if (!item.is_separator())
        used.draw_text(image, item.get_text(), area, ALIGNMENT_FLAGS::LEFT | ALIGNMENT_FLAGS::CENTRE_Y,
            /*draw_when_empty=*/false, nullptr,
            nullptr, nullptr);
}

void MODAL_MENU::draw_tick(MENU_ITEM& item, IMAGE_BASE& image, const RECTANGLE& area)
{
    if (!item.get_bool(four_char_code("tick")))
        return;
    APPEARANCE* tick = picture(TICK);
    const int16_t w = tick->get_width(ENABLED);
    const int16_t h = tick->get_height(ENABLED);
    // The tick is centred 8 to the left of the text, the middle of the 16 wide column: with the
    // text at 24 that column runs from 8 to 24 and the centre is 16.
    tick->draw(image, RECTANGLE(int16_t(area.left - 8 - w / 2), int16_t(area.top + area.height / 2 - h / 2), w, h), ENABLED);
}

void MODAL_MENU::draw_key(MENU_ITEM&, IMAGE_BASE&, const RECTANGLE&) { }

void MODAL_MENU::draw_submenu_arrow(MENU_ITEM& item, IMAGE_BASE& image, const RECTANGLE& area)
{
    if (!item.has_submenu())
        return;
    APPEARANCE* arrow = picture(submenu_side == SIDE_LEFT ? LEFT : RIGHT);
    const int16_t w = arrow->get_width(ENABLED);
    const int16_t h = arrow->get_height(ENABLED);
    int32_t x = 0;
    if (submenu_side == SIDE_LEFT)
        x = area.left - (left_column ? 16 : 8);
    else
        x = area.left + area.width + 8 - w;
    arrow->draw(image, RECTANGLE(int16_t(x), int16_t(area.top + area.height / 2 - h / 2), w, h),
        &item == current ? ENABLED | MOUSE_OVER : ENABLED);
}

// [SECTION] Properties

bool MODAL_MENU::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (font.get_property(code, value) || select_event.get_property(code, value))
        return true;
    switch (code) {
    case four_char_code("hint"):
    case four_char_code("hnta"):
        // Taken from `hilighted` and not `current`, so a disabled row can still show its hint.
        if (hilighted && hilighted->has(code)) {
            value = hilighted->get(code);
            return true;
        }
        return false;
    case four_char_code("aprn"): value = TYPED_VALUE(appearance_name); return true;
    case four_char_code("inap"): value = TYPED_VALUE(inherit_appearance); return true;
    case four_char_code("sicl"): value = TYPED_VALUE(selected_colour); return true;
    }
    return WIDGET::get_property(code, value);
}

bool MODAL_MENU::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    bool layout_changed = false;
    bool redraw = false;
    if (font.set_property(code, value, layout_changed, redraw)) {
        // Before 'init' there is nothing to lay out again, and the borders are not known yet.
        if (layout_changed && initialised_items)
            lay_out();
        if (layout_changed || redraw)
            invalidate();
        return true;
    }
    if (select_event.set_property(code, value))
        return true;
    switch (code) {
    case four_char_code("evtf"):
    case four_char_code("evtg"): return WIDGET::set_property(code, value);
    case four_char_code("inap"): inherit_appearance = value.as_bool(); return true;
    case four_char_code("aprn"):
        set_appearance_name(value.as_string());
        return WIDGET::set_property(code, value);
    case ITEMS: {
        // from_value hands over one reference, which is released below once `contents` has been
        // set; releasing earlier could destroy the list. A value that is no list leaves the
        // present contents alone.
        MENU_ITEM* item = MENU_ITEM_SOURCE::from_value(value);
        if (item && item->has_submenu())
            contents = static_cast<MENU_ITEM_SOURCE*>(item);
        if (item)
            item->release();
        // An embedded menu may get new items at any time and has to follow. For other menus the
        // new list is just stored here, without a new layout.
        if (initialised_items && is_embedded()) {
            merge_contents_into_select_event();
            lay_out();
            invalidate();
        }
        return true;
    }
    case four_char_code("mmod"): mouse_mode = value.as_bool(); return true;
    case four_char_code("mode"): mode = value.as_unsigned_long(); return true;
    // A number moves the current row by that many rows; any other value is read as a pointer to
    // the item to select, where null clears the selection.
    case four_char_code("mvse"): {
        const int32_t type = value.type_id();
        if (type == TYPED_VALUE::TYPE_LONG || type == TYPED_VALUE::TYPE_UNSIGNED_LONG || type == TYPED_VALUE::TYPE_REAL
            || type == TYPED_VALUE::TYPE_LARGE)
            move_selection(value.as_long());
        else
            select_item(MENU_ITEM::from_pointer_value(value), /*force=*/false);
        return WIDGET::set_property(code, value);
    }
    case four_char_code("tbnd"): target_bounds = value.as_rectangle(); return true;
    case four_char_code("sicl"): selected_colour = value.as_colour(); return true;
    case SELECTION: {
        // The list opens on the item chosen, or on the row whose sub-list
        // holds it.
        current = nullptr;
        if (contents)
            if (MENU_ITEM* item = row_leading_to(*contents, value.as_unsigned_long()); item && item->is_enabled())
                current = item;
        return true;
    }
    case four_char_code("targ"): set_target(static_cast<WIDGET*>(value.as_pointer())); return true;
    case four_char_code("trin"): transition_in = value.as_unsigned_long(); return true;
    case four_char_code("trot"): transition_out = value.as_unsigned_long(); return true;
    }
    return WIDGET::set_property(code, value);
}
