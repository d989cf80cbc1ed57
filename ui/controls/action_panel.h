#pragma once
#include "tqos/properties/property_link.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/menu_item.h"
#include "ui/widgets/container.h"

#include <cstdint>
#include <memory>
#include <vector>

class ACTION_MENU;

// ACTION_MENU_SOURCE: one level the action panel has left behind, with the
// row that was current there.
struct ACTION_MENU_SOURCE {
    int32_t saved_index = -1;
    MENU_ITEM_SOURCE_REF source;
};

// ACTION_PANEL ('xbap', "XBOX_ACTION_PANEL" to the skins): a tree of menu
// contents ('itms') shown as two action menus side by side. The left one
// shows the current level, the right one previews the sub-menu of the entry
// hilighted on the left and takes the focus when that entry is entered;
// entering from the right shifts the columns left and remembers the level
// left behind, going back (direction 3) undoes it. A chosen entry is
// reported through its own 'clke', else the select event ('sele', default
// 'itsl'), and the panel's host closes unless the entry says 'dcos'. The red
// button ('cncm') closes it with 'mcan' to the target.
//
// While it lives it is the screen's action panel and holds the screen's
// navigation: the widget navigated before it opened is watched with its
// navigation state, and gets both back when the panel goes. The letters
// the screen uses as controller buttons are swallowed.
class ACTION_PANEL : public CONTAINER {
public:
    // The history's count is a signed byte: levels deeper than this are
    // not entered rather than lost.
    static constexpr int32_t MAX_HISTORY = 127;
    static constexpr int32_t UP_DIRECTION = NAVIGATE_UP;
    static constexpr int32_t DOWN_DIRECTION = NAVIGATE_DOWN;
    static constexpr int32_t BACK_DIRECTION = NAVIGATE_LEFT;
    static constexpr int32_t ENTER_DIRECTION = NAVIGATE_RIGHT;

    ACTION_PANEL();
    ~ACTION_PANEL() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    // [SECTION] Overrides
    bool handle_message(uint32_t id, EVENT& event) override;
    // Every direction stays within the panel while it lives.
    int32_t can_navigate_within(int32_t) override { return 1; }
    bool is_navigable() override { return true; }
    bool add_navigation_actions(TYPED_LIST& actions) override;
    bool do_navigation_action(const PROPERTY_VALUE_LIST& action) override;
    bool find_visible_widget_backward(WIDGET_ITERATOR&) override { return false; }
    bool find_visible_widget_forward(WIDGET_ITERATOR&) override { return false; }
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;
    void navigate_within(int32_t direction) override;

    // [SECTION] The panel's operations
    void rebuild();
    void go_back();
    void close(bool detach);

    // [SECTION] State, for tests
    ACTION_MENU* get_left_menu() const { return left_menu; }
    ACTION_MENU* get_right_menu() const { return right_menu; }
    ACTION_MENU* get_focused_menu() const { return focus_right ? right_menu : left_menu; }
    bool is_focus_right() const { return focus_right; }
    bool get_has_submenus() const { return has_submenus; }
    int32_t get_history_depth() const { return int32_t(history.size()); }
    MENU_ITEM_SOURCE* get_left_source() const { return left_source.get(); }
    MENU_ITEM_SOURCE* get_right_source() const { return right_source.get(); }

private:
    void attach_to_screen();
    void detach_from_screen();
    void update_menu_states();
    MENU_ITEM_SOURCE* submenu_of(const MENU_ITEM& entry) const;
    bool leads_to_submenu(const MENU_ITEM& entry) const;
    void preview_submenu(MENU_ITEM* entry);
    void on_item_clicked(MENU_ITEM* entry);
    void enter_submenu(MENU_ITEM* entry);
    void choose_item(MENU_ITEM* entry);
    MENU_ITEM_SOURCE* find_item_root(const MENU_ITEM& entry) const;
    void place_menus();

    ACTION_MENU* left_menu = nullptr;
    ACTION_MENU* right_menu = nullptr;
    bool focus_right = false;
    bool has_submenus = false;
    MENU_ITEM_SOURCE_REF root_source;
    MENU_ITEM_SOURCE_REF left_source;
    MENU_ITEM_SOURCE_REF right_source;
    std::vector<std::unique_ptr<ACTION_MENU_SOURCE>> history;
    EVENT_LINK select_event { EVENT_LINK::SELECT };
    WIDGET* target = nullptr;
    WIDGET* previous_panel = nullptr;
    WIDGET* navigated_widget = nullptr;
    TYPED_VALUE saved_navigation_state;
};
