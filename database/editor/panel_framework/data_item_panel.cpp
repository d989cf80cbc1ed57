#include "database/editor/panel_framework/data_item_panel.h"

#include "tqos/properties/class_registry.h"

DATA_ITEM_PANEL::DATA_ITEM_PANEL() = default;

DATA_ITEM_PANEL::~DATA_ITEM_PANEL() = default;

const PERSISTENT_CLASS_INFO& DATA_ITEM_PANEL::class_info()
{
    return CLASS_INFO_TEMPLATE<DATA_ITEM_PANEL>::instance(four_char_code("dtip"), four_char_code("widg"), "DATA_ITEM_PANEL");
}

bool DATA_ITEM_PANEL::handle_message(uint32_t id, EVENT& event)
{
    if (id == FORGET_LIST) {
        list = nullptr;
        return true;
    }
    return CONTAINER::handle_message(id, event);
}

bool DATA_ITEM_PANEL::set_data_item_list(DATA_ITEM_LIST* new_list)
{
    if (!new_list)
        return false;
    list = new_list;
    return true;
}
