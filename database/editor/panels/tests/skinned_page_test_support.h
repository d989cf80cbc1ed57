#pragma once
// Record pages as the skin makes them: the editor's classes registered,
// the default skin from the source tree, and a root to make pages in, each
// loading its own layout; the first record of a table that suits a page;
// an entry page told of an event of an entry; rows of an entry page's table
// chosen to delete; an entry page of the skin in a small editor world, with
// the record it shows; the widgets of a row's cells against the cells'
// sides once the table makes the cells larger than their widgets.
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/editor/editor_application.h"
#include "database/editor/panels/shared/entry_table_page.h"
#include "database/editor/tests/editor_screen_test_support.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/table.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

struct REGISTERED_CLASSES {
    REGISTERED_CLASSES()
    {
        register_description_vocabulary();
        register_editor_classes();
    }
};

// The skin from the source tree and a root to make pages in, each loading
// its own layout as the skin makes it.
struct LAYOUT_RIG {
    LAYOUT_RIG() { root.set_rectangle(RECTANGLE(0, 0, 800, 600)); }

    template <typename PAGE>
    PAGE* make()
    {
        auto* page = dynamic_cast<PAGE*>(root.create_child(&PAGE::class_info(), PROPERTY_VALUE_LIST()));
        EXPECT_NE(page, nullptr);
        return page;
    }

    REGISTERED_CLASSES classes;
    SKINNED_DESKTOP skinned;
    CONTAINER root;
};

// The first record of the table that passes the test, or null.
template <typename RECORD>
RECORD* first_record(const DATABASE& database, int32_t record_type, const std::function<bool(RECORD&)>& wanted)
{
    const DATABASE_TABLE_BASE* table = database.get_table(record_type);
    for (int32_t i = 0; i < table->get_count(); ++i)
        if (auto* record = dynamic_cast<RECORD*>(table->get_record(i)); record && wanted(*record))
            return record;
    return nullptr;
}

// An entry page told of an event of one of its table's entries, as the
// entry's widget tells it: the entry's index and, with a code, a value.
template <typename PAGE>
void send_entry_event(PAGE& page, uint32_t id, int32_t index = 0, PROPERTY_CODE code = 0,
    const TYPED_VALUE& value = TYPED_VALUE())
{
    EVENT event(id, 0);
    event.set(ENTRY_TABLE_PAGE::ENTRY_INDEX, TYPED_VALUE(index));
    if (code != 0)
        event.set(code, value);
    page.handle_message(id, event);
}

// Two rows of an entry page's table chosen as a user chooses them: a click
// on the row of id 2, then a Ctrl-click on the row of id 0 above it, the
// page told by its selection event each time. The delete button ('delt'),
// off while nothing is chosen, comes on.
template <typename RIG>
void choose_two_rows_to_delete(RIG& rig, uint32_t selection_event)
{
    WIDGET* delete_button = rig.page->find_descendant(four_char_code("delt"), false);
    ASSERT_NE(delete_button, nullptr);
    rig.send(selection_event);
    EXPECT_TRUE(delete_button->get_property_value(four_char_code("disa")).as_bool());
    TABLE* table = rig.table();
    table->select_row(table->find_row_by_id(2), true);
    table->toggle_row_selection(table->to_absolute(table->find_row_by_id(0)), true, false, true);
    rig.send(selection_event);
    EXPECT_FALSE(delete_button->get_property_value(four_char_code("disa")).as_bool());
}

// An entry page made from its layout in a small editor world that counts
// as loaded: the record it shows, and an event of one of its widgets told
// to it as that widget tells it.
template <typename PAGE>
struct SKINNED_ENTRY_PAGE_RIG {
    SKINNED_ENTRY_PAGE_RIG()
    {
        world.editor.set_loaded(true);
        page = layout.make<PAGE>();
    }
    void show(DATABASE_RECORD* shown) { page->set_record(TYPED_VALUE(static_cast<const void*>(shown))); }
    void send(uint32_t id, int32_t index = 0, PROPERTY_CODE code = 0, const TYPED_VALUE& value = TYPED_VALUE())
    {
        send_entry_event(*page, id, index, code, value);
    }
    TABLE* table() { return page->get_table(); }

    EDITOR_WORLD world;
    LAYOUT_RIG layout;
    PAGE* page = nullptr;
};

// The page laid out as its screen lays it out, then again with the table's
// rows taller and the page wider, so that every cell is larger than its
// widgets need. In each group-box cell of the row named (its columns), the
// widgets shown run from four pixels in from the cell's left to its right
// edge, and every one reaches from the cell's top to its bottom, but for
// the one whose id is `centred`, which keeps its own height in the cell's
// middle.
inline void expect_widgets_at_cell_sides(
    CONTAINER& root, TABLE& table, int32_t row, const std::vector<int32_t>& columns, uint32_t centred = 0)
{
    const auto lay_out = [&root] {
        EVENT place(four_char_code("layo"), EVENT::BROADCAST);
        root.handle_event(place);
    };
    lay_out();
    constexpr int32_t TALL_ROW = 48;
    table.set_property(four_char_code("rowh"), TYPED_VALUE(TALL_ROW));
    RECTANGLE wider = root.rectangle();
    wider.width = RECTANGLE::narrow(wider.width + 400);
    root.set_rectangle(wider);
    lay_out();
    for (const int32_t column : columns) {
        SCOPED_TRACE("column " + std::to_string(column));
        auto* cell = dynamic_cast<CONTAINER*>(table.get_cell_widget(column, row));
        ASSERT_NE(cell, nullptr);
        RECTANGLE area;
        cell->get_rectangle(area);
        ASSERT_GE(area.height, TALL_ROW - 8) << "the cell takes the taller row";
        std::vector<const WIDGET*> shown;
        for (int32_t i = 0; i < cell->child_count(); ++i)
            if (const WIDGET* child = cell->child_at(i); child && child->is_visible())
                shown.push_back(child);
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown.front()->rectangle().left, area.left + 4);
        EXPECT_EQ(shown.back()->rectangle().wide_right(), area.wide_right());
        for (const WIDGET* child : shown) {
            SCOPED_TRACE("child " + std::to_string(child->get_id()));
            const RECTANGLE& placed = child->rectangle();
            if (child->get_id() == centred) {
                EXPECT_LT(placed.height, area.height);
                EXPECT_EQ(placed.top, area.top + area.height / 2 - placed.height / 2);
                continue;
            }
            EXPECT_EQ(placed.top, area.top);
            EXPECT_EQ(placed.height, area.height);
        }
    }
}
