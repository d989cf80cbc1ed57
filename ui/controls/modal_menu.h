#pragma once
#include "tqos/properties/colour.h"
#include "tqos/properties/property_link.h"
#include "tqos/system/timer.h"
#include "tqos/text/string.h"
#include "ui/controls/menu_item.h"
#include "ui/skin/forward.h"
#include "ui/text/font_spec.h"
#include "ui/widgets/widget.h"

#include <cstdint>
#include <memory>

// MODAL_MENU ('mmen'): the pop-up list of the items of one menu contents
// object. The user moves a current item with the pointer, the wheel and
// the keys (with type-ahead; Down or Up in a list with no current item
// takes its first or last item that can be current), and a press on a row
// makes it current whatever keys came before; a sub-menu entry opens its
// own menu beside this one after a delay under the pointer, at once by
// Right or Return, and the keys pass it by otherwise (Left or Escape close
// a sub-menu alone); a choice sends the select event
// (default 'itsl', the item's properties merged in, so an item's 'evid'
// replaces its id), then 'mits', both from the target, and the menu
// closes. It never runs a loop of its own: it lives on a MODAL_SHEET of
// the modal layer (or in a layout, where it is embedded and is its own
// target). A target other than the menu keeps it as a dependent, so the
// target's deletion closes the menu. 'trin' 'deft' slides the menu in;
// with 'trot' 'deft' (the default) a menu closing for another widget fades
// out first, ignoring input meanwhile.
//
// Placement ('mode'): the low byte is the direction (1 above, 2 below,
// 3 left, 4 right, 5 exactly on 'tbnd'; 0 counts as 4); the upper bits are
// flags: 0x10000 centre across, 0x20000 align with the target, 0x40000 at
// least the target's size, 0x80000 centre both ways, 0x100000 the current
// item over the target.
class MODAL_MENU : public WIDGET {
public:
    static constexpr int32_t ROW_LIMIT = 1000;
    static constexpr uint32_t TYPE_AHEAD_MS = 1000;
    static constexpr uint32_t SUBMENU_DELAY_MS = 350;
    static constexpr uint32_t PRESS_MS = 250;
    // A direction turns over only when the space it has is below these.
    static constexpr int32_t FLIP_HEIGHT = 128;
    static constexpr int32_t FLIP_WIDTH = 160;
    static constexpr uint32_t SIDE_LEFT = 3;
    static constexpr uint32_t SIDE_RIGHT = 4;

    MODAL_MENU();
    ~MODAL_MENU() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    // A new sheet on the modal layer with the menu on it ('popr'); a click,
    // double click or the screen being left there sends 'mcan' to the
    // menu, a release 'mumk'.
    static MODAL_MENU* open_popup(const PROPERTY_VALUE_LIST& properties);

    // [SECTION] Overrides
    bool handle_message(uint32_t id, EVENT& event) override;
    int16_t get_preferred_width() override { return content_width; }
    int16_t get_preferred_height() override { return int16_t(content_height + top_border + bottom_border); }
    void draw_content(IMAGE_BASE& image) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    // [SECTION] The menu's own operations
    virtual bool prepare_items(uint32_t id, EVENT& event);
    virtual bool handle_input(uint32_t id, EVENT& event);
    virtual bool handle_state_message(uint32_t id, EVENT& event);
    virtual void draw_item(MENU_ITEM& item, IMAGE_BASE& image, const RECTANGLE& area);
    virtual void draw_tick(MENU_ITEM& item, IMAGE_BASE& image, const RECTANGLE& area);
    virtual void draw_key(MENU_ITEM& item, IMAGE_BASE& image, const RECTANGLE& area);
    virtual void draw_submenu_arrow(MENU_ITEM& item, IMAGE_BASE& image, const RECTANGLE& area);
    virtual APPEARANCE* get_item_image(MENU_ITEM& item);

    void select_item(MENU_ITEM* item, bool force);
    void move_selection(int32_t delta);
    void scroll_by(int32_t delta);
    void choose_current();
    void close();
    void close_now();
    void type_ahead(char16_t character, bool& consumed);
    void set_target(WIDGET* new_target);
    void set_appearance_name(const STRING& name);
    void position_box();

    // The properties a sub-menu entry gives the menu it opens beside this.
    void get_submenu_properties(MENU_ITEM_SOURCE& entry, PROPERTY_VALUE_LIST& out) const;
    // The current item's open sub-menu chain is closed.
    void close_open_submenus();
    // Right or Return on a row with a sub-list: it opens at once, its first
    // row current; Left or Escape there closes it alone, the keys back
    // with the row's list.
    void open_sub_list_by_keys();
    void close_sub_list_by_keys();
    // The list whose current row's sub-list this is; null for the
    // outermost.
    MODAL_MENU* outer_list() const;
    // The contents are going away (or no longer name this menu).
    void forget_contents(MENU_ITEM_SOURCE* source);

    // [SECTION] State, for the owners and tests
    MENU_ITEM_SOURCE* get_contents() const { return contents.get(); }
    MENU_ITEM* get_current_item() const { return current; }
    MENU_ITEM* get_hilighted_item() const { return hilighted; }
    WIDGET* get_target() const { return target; }
    int32_t get_first_visible() const { return first_visible; }
    int32_t get_scroll_limit() const { return scroll_limit; }
    uint32_t get_mode() const { return mode; }
    uint32_t get_submenu_side() const { return submenu_side; }
    bool is_closing() const { return closing; }
    bool is_mouse_mode() const { return mouse_mode; }
    bool is_keyboard_mode() const { return keyboard_mode; }
    const STRING& get_typed_text() const { return typed_text; }
    MENU_ITEM* get_pending_submenu() const { return pending_submenu; }
    bool is_embedded() const { return target == this; }
    // A row's height: the item's picture and the line under it.
    int16_t row_height(MENU_ITEM& item);
    // Where the item's text column lies on screen, for the current scroll.
    RECTANGLE item_screen_rectangle(const MENU_ITEM& item) const;

private:
    void load_pictures();
    void measure_items();
    void choose_submenu_side();
    void update_scroll_limit();
    // A list that opens on a current row out of sight starts scrolled so
    // that the row stands in its middle, or as near as its end allows.
    void bring_current_row_into_sight();
    void set_item_columns();
    void lay_out();
    void scroll_current_into_view();
    void on_mouse_over(EVENT& event);
    void on_mouse_exit(EVENT& event);
    bool on_key(EVENT& event);
    void send_item_events_on_init();
    void merge_contents_into_select_event();
    int16_t text_width(const STRING& text);
    void restore_saved_focus();
    // The sheet the menu stands on holds the keys no more.
    void let_go_of_keys();
    bool has_submenu_entries() const { return submenu_arrows; }
    APPEARANCE* picture(int32_t index) const;
    void open_copy();

    MENU_ITEM_SOURCE_REF contents;
    int16_t row_limit = ROW_LIMIT;
    int32_t first_visible = 0;
    int16_t content_height = 0;
    int16_t content_width = 0;
    int16_t last_drawn_bottom = 0;
    bool left_column = false;
    bool right_column = false;
    bool submenu_arrows = false;
    int32_t scroll_limit = 0;
    MENU_ITEM* current = nullptr;
    MENU_ITEM* hilighted = nullptr;
    WIDGET* target = this;
    bool more_below = false;
    uint32_t mode = 0;
    uint32_t submenu_side = SIDE_RIGHT;
    RECTANGLE target_bounds;
    TIMER type_ahead_timer { TIMER::COUNTING, TYPE_AHEAD_MS };
    TIMER scroll_timer;
    TIMER submenu_timer { TIMER::ONE_SHOT, SUBMENU_DELAY_MS };
    TIMER press_timer { TIMER::ONE_SHOT, PRESS_MS };
    STRING typed_text;
    EVENT_LINK select_event { EVENT_LINK::SELECT };
    uint32_t saved_focus = NO_ID;
    // The widget saved_focus names, given back itself while it still
    // stands: hidden pages hold widgets of the same ids, which a search by
    // id may find first. Only compared until then.
    WIDGET* saved_focus_widget = nullptr;
    bool keyboard_mode = false;
    bool mouse_mode = false;
    uint8_t alternation = 0;
    MENU_ITEM* pending_submenu = nullptr;
    COLOUR selected_colour;
    uint32_t transition_in = NO_ID;
    uint32_t transition_out = four_char_code("deft");
    STRING appearance_name;
    bool inherit_appearance = false;
    bool copy_open = false;
    bool is_copy = false;
    bool closing = false;
    bool initialised_items = false;
    int16_t top_border = 0;
    int16_t bottom_border = 0;
    // Box, item, item_alt, separator and line, owned when an appearance
    // name replaced the shared defaults.
    std::unique_ptr<APPEARANCE> custom[5];
    FONT_SPEC font;
};
