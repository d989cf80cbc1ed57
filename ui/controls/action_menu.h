#pragma once
#include "tqos/properties/colour.h"
#include "tqos/properties/geometry.h"
#include "tqos/properties/property_link.h"
#include "tqos/text/string.h"
#include "ui/controls/menu_item.h"
#include "ui/skin/forward.h"
#include "ui/text/font_spec.h"
#include "ui/widgets/widget.h"

#include <cstdint>
#include <memory>

// ACTION_MENU ('xbam', "XBOX_ACTION_MENU" to the skins): a menu for
// controller navigation. A framed box with a title, a window of rows built
// from the extra items ('exti') and the items ('itms'), arrows for
// sub-menus, ticks and scrolling, and a footer naming the four coloured
// buttons.
// It takes no mouse input: the navigation directions move the current row,
// the coloured buttons choose it ('slmi') and page ('mnnu', 'mnnd').
//
// A row's id is its entry's combined index: the extra items count first,
// then the items go on counting (hidden and skipped entries use up their
// numbers too). Every change of the current row sends the select event
// ('sele') with 'item' = the entry, a chosen row the click event ('clke').
class ACTION_MENU : public WIDGET {
public:
    static constexpr int32_t PICTURE_COUNT = 13;
    enum PICTURE : int32_t { BOX, ITEM, SEPARATOR, LINE, RIGHT, LEFT, GREEN, RED, BLUE, YELLOW, TICK, UP, DOWN };
    static constexpr int32_t UP_DIRECTION = NAVIGATE_UP;
    static constexpr int32_t DOWN_DIRECTION = NAVIGATE_DOWN;

    ACTION_MENU();
    ~ACTION_MENU() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    // [SECTION] Overrides
    bool handle_message(uint32_t id, EVENT& event) override;
    void draw_content(IMAGE_BASE& image) override;
    bool add_navigation_actions(TYPED_LIST& actions) override;
    bool do_navigation_action(const PROPERTY_VALUE_LIST& action) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;
    // Direction 1 moves up one row, 2 down one row. A menu on its own
    // takes the directions up and down while it holds the screen's
    // navigation (inside an action panel the panel moves it).
    int32_t can_navigate_within(int32_t direction) override;
    void navigate_within(int32_t direction) override;

    // [SECTION] The menu's operations
    void rebuild();
    void move(int32_t step);
    void page_up();
    void page_down();
    void select_by_index(int32_t index);
    void select_by_id(uint32_t id);
    // With `submenus_only` a row that leads to no sub-menu is not chosen.
    void choose_current(bool submenus_only);
    void set_appearance_name(const STRING& name);
    void layout_box();

    // [SECTION] State, for the panel and tests
    int32_t get_current_index() const;
    uint32_t get_current_id() const;
    MENU_ITEM* get_current_row() const { return current; }
    MENU_ITEM_SOURCE* get_rows() const { return rows.get(); }
    MENU_ITEM_SOURCE* get_items() const { return items.get(); }
    int32_t get_first_visible() const { return first_visible; }
    int32_t get_last_visible() const { return last_visible; }
    int32_t get_max_visible_items() const { return max_visible_items; }
    const RECTANGLE& get_box() const { return box; }
    const STRING& get_title() const { return title; }
    // The entry (of the items or extra items) a row stands for.
    MENU_ITEM* entry_of_row(const MENU_ITEM* row) const;
    bool leads_to_submenu(const MENU_ITEM* row) const;

private:
    APPEARANCE* picture(int32_t index) const;
    void read_picture_settings();
    void add_rows(MENU_ITEM_SOURCE& source, MENU_ITEM*& first_enabled, MENU_ITEM*& first_ticked);
    void send_update_event(MENU_ITEM_SOURCE& source, MENU_ITEM& entry);
    void set_current_row(MENU_ITEM* row);
    void show_current_page();
    void layout_rows();
    int32_t row_count() const { return rows ? rows->item_count() : 0; }
    int32_t row_position(const MENU_ITEM* row) const;
    int32_t extra_count() const { return extra_items ? extra_items->item_count() : 0; }
    bool shows_ticks() const;
    int16_t text_width(const STRING& text);
    void draw_footer(IMAGE_BASE& image);
    void draw_rows(IMAGE_BASE& image, const RECTANGLE& content);

    uint32_t alignment = 3;
    FONT_SPEC item_font;
    COLOUR selected_item_colour;
    bool auto_select_tick = false;
    bool show_ticks = false;
    bool show_back_arrow = false;
    int16_t menu_width = 275;
    int16_t item_left_border_width = 8;
    int16_t item_right_border_width = 12;
    int16_t menu_box_inset = 4;
    int16_t arrow_inset = 8;
    bool has_submenu_rows = false;
    bool has_ticked_rows = false;
    RECTANGLE items_area;
    RECTANGLE box;
    MENU_ITEM_SOURCE_REF items;
    MENU_ITEM_SOURCE_REF extra_items;
    MENU_ITEM_SOURCE_REF rows;
    MENU_ITEM* current = nullptr;
    int32_t first_visible = 0;
    int32_t last_visible = 0;
    int32_t max_visible_items = 16;
    STRING title;
    FONT_SPEC title_font;
    int16_t title_horizontal_inset = 10;
    int16_t title_vertical_inset = 8;
    int16_t footer_vertical_inset = 40;
    int16_t footer_left_inset = 8;
    int16_t footer_right_inset = 8;
    int16_t footer_text_inset = 2;
    EVENT_LINK select_event { EVENT_LINK::SELECT };
    EVENT_LINK click_event { EVENT_LINK::CLICK };
    STRING appearance_name;
    std::unique_ptr<APPEARANCE> own_pictures[PICTURE_COUNT];
};
