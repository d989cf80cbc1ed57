#pragma once
#include "tqos/properties/colour.h"
#include "tqos/properties/property_link.h"
#include "ui/controls/menu_item.h"
#include "ui/text/font_spec.h"
#include "ui/widgets/widget.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// TREE_MENU ('tmen'): a menu's contents ('itms') shown as an always-open,
// indented tree: sub-menus are folders with an expand/collapse mark ('cola'
// true when collapsed), other items leaves. Selecting a leaf ticks it
// exclusively and sends the select event ('itsl' unless 'sele' replaced
// it) with the properties of every level down to it, 'slct' and 'item';
// selecting a folder opens it and moves on to its ticked or first node,
// except that the folder holding the current node folds instead when it is
// open.
// 'stat' saves and restores every folder's state and the selection.
class TREE_MENU : public WIDGET {
public:
    // Node coordinates are relative to (x + LEFT_MARGIN, y).
    static constexpr int16_t LEFT_MARGIN = 8;

    TREE_MENU();
    ~TREE_MENU() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    bool handle_message(uint32_t id, EVENT& event) override;
    int16_t get_preferred_width() override;
    int16_t get_preferred_height() override;
    void draw_content(IMAGE_BASE& image) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    virtual void draw_tree(MENU_ITEM_SOURCE& level, IMAGE_BASE& image, int32_t depth);
    virtual void draw_node(MENU_ITEM& node, IMAGE_BASE& image, const RECTANGLE& area, int32_t depth);
    virtual APPEARANCE* get_item_image(MENU_ITEM& node);

    void layout_nodes();
    // The node whose rows hold y (relative), or null; a node's last row
    // belongs to none.
    MENU_ITEM* node_at(int32_t y);
    void select_node(MENU_ITEM* node, bool silently, bool from_closed_folder);
    // The node's row shows the selection: the current node, or the folded
    // folder that holds it. One row at a time.
    bool shows_as_selected(const MENU_ITEM& node) const;
    void toggle(MENU_ITEM* folder);

    MENU_ITEM* get_current_node() const { return current; }
    MENU_ITEM_SOURCE* get_contents() const { return contents.get(); }
    RECTANGLE get_node_rectangle(const MENU_ITEM* node) const;
    int16_t get_indent() const { return indent; }

private:
    struct NODE {
        MENU_ITEM* item;
        MENU_ITEM_SOURCE* parent;
        int32_t depth;
    };
    struct GEOMETRY {
        RECTANGLE area;
        bool line_below = false;
    };

    static bool is_folder(const MENU_ITEM* node) { return node && node->has_submenu(); }
    static bool is_expanded(const MENU_ITEM* node) { return is_folder(node) && !node->get_bool(four_char_code("cola")); }
    static bool is_shown(const MENU_ITEM* node) { return node && node->is_visible(); }
    // The visible nodes in display order.
    std::vector<NODE> visible_nodes() const;
    void collect(MENU_ITEM_SOURCE& level, int32_t depth, std::vector<NODE>& out) const;
    MENU_ITEM_SOURCE* parent_of(const MENU_ITEM* node) const;
    // Whether the current node stands in the folder, at any depth.
    bool holds_current(const MENU_ITEM& folder) const;
    MENU_ITEM* next_node(MENU_ITEM* node) const;
    MENU_ITEM* previous_node(MENU_ITEM* node) const;
    MENU_ITEM* last_descendant(MENU_ITEM* node) const;
    MENU_ITEM* first_node() const;
    MENU_ITEM* find_node(MENU_ITEM_SOURCE& level, uint32_t id) const;
    MENU_ITEM* find_ticked(MENU_ITEM_SOURCE& level) const;
    int32_t part_at(MENU_ITEM* node, COORDINATE relative);
    bool pointer_over(COORDINATE point);
    bool on_key(EVENT& event);
    void send_select_event(MENU_ITEM& node);
    void collect_states(MENU_ITEM_SOURCE& level, PROPERTY_VALUE_LIST& out) const;
    void apply_states(MENU_ITEM_SOURCE& level, const PROPERTY_VALUE_LIST& states);
    void mark_dirty();
    // The tick after a selection: the scrolling box the tree stands in
    // scrolls the current node into view.
    void reveal_current();
    static constexpr uint32_t REVEAL_CURRENT = four_char_code("TRVL");

    MENU_ITEM_SOURCE_REF contents;
    MENU_ITEM* current = nullptr;
    COLOUR selected_colour;
    MENU_ITEM* hovered = nullptr;
    COLOUR hilighted_colour;
    int32_t hovered_part = -1;
    int32_t pressed_part = -1;
    EVENT_LINK select_link { EVENT_LINK::SELECT };
    FONT_SPEC font;
    int16_t content_height = 0;
    int16_t content_width = 0;
    int16_t mark_width = 0;
    int16_t mark_height = 0;
    int16_t icon_width = 0;
    int16_t icon_height = 0;
    int16_t indent = 0;
    int16_t inset = 0;
    uint8_t alternation = 0;
    bool layout_dirty = true;
    bool has_icons = false;
    bool has_folders = false;
    uint32_t icon_alignment = 0x02;
    bool show_selection_in_folders = true;
    bool folders_open_on_select = true;
    std::unordered_map<const MENU_ITEM*, GEOMETRY> geometry;
};
