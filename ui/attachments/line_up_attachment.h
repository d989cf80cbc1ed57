#pragma once
#include "tqos/properties/property_value_list.h"
#include "ui/attachments/attachment.h"
#include "ui/widgets/forward.h"

#include <cstdint>

class MENU_ITEM_SOURCE;

// LINE_UP_ATTACHMENT ('luat'): fills its container with one child per
// visible item of the menu held in a global ('getp'), rebuilt whenever the
// global changes: a menu bar or a row of links. Separators become the
// separator kind ('sety', none at first: skipped), submenus the submenu
// kind ('smty', POPUP_BUTTON) with the submenu as 'itms', other items the
// widget kind ('dwty', LABEL, or the item's own 'dwty'), each made with
// its kind's properties overridden by the item's. Each child's click (or,
// for a submenu, selection) event carries the item's path properties, and
// the last child gets 'last' true.
class LINE_UP_ATTACHMENT : public ATTACHMENT {
public:
    LINE_UP_ATTACHMENT();
    ~LINE_UP_ATTACHMENT() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    bool handle_message(uint32_t id, EVENT& event) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    void rebuild(WIDGET* widget);

private:
    const PERSISTENT_CLASS_INFO* widget_type = nullptr;
    PROPERTY_VALUE_LIST widget_properties;
    const PERSISTENT_CLASS_INFO* submenu_type = nullptr;
    PROPERTY_VALUE_LIST submenu_properties;
    const PERSISTENT_CLASS_INFO* separator_type = nullptr;
    PROPERTY_VALUE_LIST separator_properties;
    uint32_t global = four_char_code("NULL");
};
