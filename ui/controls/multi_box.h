#pragma once
#include "tqos/properties/property_link.h"
#include "ui/controls/menu_item.h"
#include "ui/widgets/group_box.h"

#include <cstdint>

// MULTI_BOX ('mbox'): shows one of its pages (the children its description
// gave it) at a time. On 'init' it builds its parts around them: a contents
// container ('CONT', a titled box by default, whose title follows the
// shown page), a top chooser ('TOPC') and/or a bottom one ('BOTC', by
// default a pop-up button) listing the pages by 'titl', the holder of the
// pages ('ITMS'), and, with the frame insets 'lein' and 'tein', an embedded
// top chooser beside a view pop-up listing the shown page's 'vits'. With
// fewer than two pages no chooser is built. Pages are disabled ('itds'),
// enabled ('iten'), hidden ('ithd') and shown again ('itvs') by id. Each
// shown page sends the changed event ('chev') with 'slct', 'id  ' and
// 'titl'; a choice also offers 'mbch' ('info', 'oldS', 'slct') upwards.
class MULTI_BOX : public GROUP_BOX {
public:
    MULTI_BOX();
    ~MULTI_BOX() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    bool handle_message(uint32_t id, EVENT& event) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    void build();
    void show_page(WIDGET* page);
    void select_by_id(uint32_t page_id);
    // Without an item list nothing happens.
    void select_nth(int32_t n);
    void set_page_flag(uint32_t page_id, PROPERTY_CODE code, bool value);
    void rebuild_item_list();
    void update_view(WIDGET* page);

    uint32_t get_selected() const { return selected; }
    WIDGET* get_top_widget() const { return top_widget; }
    WIDGET* get_bottom_widget() const { return bottom_widget; }
    WIDGET* get_view_widget() const { return view_widget; }
    WIDGET* get_contents_container() const { return contents_container; }
    CONTAINER* get_items_holder() const { return items_holder; }
    MENU_ITEM_SOURCE* get_item_source() const { return item_source.get(); }

private:
    bool has_view_items(int32_t count);
    void on_chooser_select(EVENT& event);
    CONTAINER* contents() const;

    const PERSISTENT_CLASS_INFO* contents_kind = nullptr;
    const PERSISTENT_CLASS_INFO* view_kind = nullptr;
    WIDGET* view_widget = nullptr;
    WIDGET* top_widget = nullptr;
    const PERSISTENT_CLASS_INFO* top_kind = nullptr;
    uint32_t top_layout = 1;
    PROPERTY_VALUE_LIST top_properties;
    WIDGET* bottom_widget = nullptr;
    const PERSISTENT_CLASS_INFO* bottom_kind = nullptr;
    uint32_t bottom_layout = 1;
    WIDGET* contents_container = nullptr;
    CONTAINER* items_holder = nullptr;
    MENU_ITEM_SOURCE_REF item_source;
    PROPERTY_VALUE_LIST bottom_properties;
    uint32_t default_item = NO_ID;
    uint32_t selected = NO_ID;
    EVENT_LINK changed_link { four_char_code("chev") };
    bool built = false;
};
