#pragma once
#include "tqos/properties/colour.h"
#include "tqos/properties/event.h"
#include "tqos/properties/property_link.h"
#include "tqos/system/timer.h"
#include "ui/controls/labelled_button_with_icon.h"
#include "ui/controls/menu_item.h"

#include <cstdint>
#include <memory>

// POPUP_BUTTON ('pbtn'): a labelled button holding a list of menu items.
// It shows the chosen item's text and, when pressed, opens a MODAL_MENU of
// the items beside itself, the item it shows current (unless it is fixed,
// or "dont_set_selection"). A quick click opens the menu on release, a held
// button while the mouse is still down (mouse mode), Space while it has
// the keys. Its select event
// ('sele', by default 'itsl' to the parent) carries the chosen item's
// properties, 'slct', 'item', 'targ' and 'valu'.
//
// The selected id is 'NULM' until something is chosen and 'NULL' once a
// selection was cleared. An empty list disables the button.
class POPUP_BUTTON : public LABELLED_BUTTON_WITH_ICON {
public:
    static constexpr uint32_t NEVER_CHOSEN = four_char_code("NULM");
    static constexpr uint32_t CLEARED = four_char_code("NULL");
    static constexpr uint32_t ALWAYS_TELL_SELECTION = 0x100000;
    static constexpr uint32_t PRESS_PERIOD = 250;

    POPUP_BUTTON();
    ~POPUP_BUTTON() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    bool handle_message(uint32_t id, EVENT& event) override;
    bool do_navigation_action(const PROPERTY_VALUE_LIST& action) override;
    bool on_key_press(EVENT& event) override;
    bool on_mouse_down(EVENT& event) override;
    bool on_mouse_up(EVENT& event) override;
    APPEARANCE* get_appearance() override;
    APPEARANCE* get_icon_image() override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;
    bool save_state(TYPED_VALUE& out, uint32_t kind) override;
    bool restore_state(const TYPED_VALUE& state) override;

    virtual void get_menu_bounds(RECTANGLE& out);
    virtual void set_label_text(const STRING& text);

    MENU_ITEM* add_item(const STRING& text, uint32_t id, uint32_t event = MENU_ITEM_SOURCE::NO_EVENT);
    void add_separator();
    void clear_items();
    void choose_item(MENU_ITEM* item, bool quiet);
    void select_item(const STRING& text, uint32_t id, bool quiet);
    void select_by_id(uint32_t id, bool quiet, bool apply_choice);
    void step_selection(int32_t delta);
    void open_menu(bool mouse_mode);

    uint32_t get_selected_id() const { return selected_id; }
    MENU_ITEM_SOURCE* get_items() const { return items.get(); }
    MODAL_MENU* get_open_menu() const { return open_menu_widget; }
    // The item with the id, searched through sub-menus; null when none.
    MENU_ITEM* find_item(uint32_t id) const;

private:
    void items_changed();
    bool has_items() const { return items && items->item_count() > 0; }
    // The label text, shortened from the end until it fits the label
    // rectangle; the alternate text first when the full one is too wide.
    void fit_label_text(const STRING& text, const STRING* alternate);
    void relayout_if_auto_sized();
    void send_choice(MENU_ITEM* item);
    void forget_menu();

    APPEARANCE* closed_picture = nullptr;
    APPEARANCE* open_picture = nullptr;
    std::unique_ptr<APPEARANCE> own_closed_picture;
    std::unique_ptr<APPEARANCE> own_open_picture;
    MENU_ITEM_SOURCE_REF items;
    uint32_t selected_id = NEVER_CHOSEN;
    EVENT_LINK select_link { EVENT_LINK::SELECT, EVENT::TARGET_PARENT };
    uint32_t mode = 0x40002;
    TIMER press_timer { 0, PRESS_PERIOD };
    bool save_item_ticks = false;
    bool fixed = false;
    bool dont_set_selection = false;
    bool force_text_to_fit = false;
    MODAL_MENU* open_menu_widget = nullptr;
    bool measuring_open = false;

protected:
    bool is_fixed() const { return fixed; }
    void set_fixed(bool on) { fixed = on; }

private:
    COLOUR selected_item_colour;
};

// POPUP_WITH_LABEL ('plab'): a pop-up button with a caption drawn to its
// left. 'text' is the caption; "popup_button_text" ('ptxt') the button's
// own text; font, colour and alignment codes apply to both.
class POPUP_WITH_LABEL : public POPUP_BUTTON {
public:
    POPUP_WITH_LABEL();
    ~POPUP_WITH_LABEL() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    int16_t get_preferred_width() override;
    void draw_content(IMAGE_BASE& image) override;
    void get_menu_bounds(RECTANGLE& out) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    virtual void get_caption_rectangle(RECTANGLE& out);
    MULTI_LINE_STRING& get_caption() { return caption; }

private:
    MULTI_LINE_STRING caption;
    int16_t caption_gap = 4;
    int16_t label_width = -1;
};
