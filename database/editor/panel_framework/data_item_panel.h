#pragma once
#include "ui/widgets/container.h"

#include <cstdint>

class DATA_ITEM_LIST;

// DATA_ITEM_PANEL ('dtip'): the record list beside the record-type pages;
// it shows the current page's choice list and reports the selected record
// through the page's select link.
//
// FIXME: the record list's table, search box, heading and selection come
// with the record list; until then the panel only keeps the list it is
// given ('rdil' makes it let go) and shows nothing of it.
class DATA_ITEM_PANEL : public CONTAINER {
public:
    static constexpr uint32_t FORGET_LIST = four_char_code("rdil");

    DATA_ITEM_PANEL();
    ~DATA_ITEM_PANEL() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    bool handle_message(uint32_t id, EVENT& event) override;

    // False for null; otherwise the panel keeps the list (not owned).
    bool set_data_item_list(DATA_ITEM_LIST* list);
    DATA_ITEM_LIST* get_data_item_list() const { return list; }

private:
    DATA_ITEM_LIST* list = nullptr;
};
