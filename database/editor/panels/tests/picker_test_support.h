#pragma once
// The record picker's reply as a page receives it: a DATA_ITEM_DIALOG
// whose record table holds a row per picked table index, selected in the
// given order, and the 'adit' (or 'canc') event that carries it.
#include "database/editor/dialogs/data_item_dialog.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/label.h"
#include "ui/controls/table.h"

#include <cstdint>
#include <memory>
#include <vector>

struct PICKER_REPLY {
    // No index: nothing picked, as the picker's clear button leaves it.
    explicit PICKER_REPLY(const std::vector<int32_t>& picked) : picker(std::make_unique<DATA_ITEM_DIALOG>())
    {
        auto* rows = new TABLE;
        rows->set_id(DATA_ITEM_DIALOG::RECORD_TABLE);
        rows->set_property(four_char_code("layo"), TYPED_VALUE("-1"));
        picker->add_child(rows, false, -1);
        for (size_t row = 0; row < picked.size(); ++row) {
            rows->create_cell_widget(0, int32_t(row), &LABEL::class_info(), PROPERTY_VALUE_LIST());
            rows->set_row_property(int32_t(row), four_char_code("id  "), TYPED_VALUE(picked[row]));
        }
        // The selection reads newest first: the picks in the given order.
        for (size_t row = picked.size(); row-- > 0;)
            rows->toggle_row_selection(rows->to_absolute(int32_t(row)), true, false, true);
    }
    // The reply told to the page.
    bool tell(WIDGET& page, uint32_t reply = DATA_ITEM_DIALOG::REPLY)
    {
        EVENT event(reply, 0);
        event.set(four_char_code("dlog"), TYPED_VALUE(static_cast<const void*>(static_cast<WIDGET*>(picker.get()))));
        return page.handle_message(event.get_id(), event);
    }

    std::unique_ptr<DATA_ITEM_DIALOG> picker;
};
