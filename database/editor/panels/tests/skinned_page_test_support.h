#pragma once
// Record pages as the skin makes them: the editor's classes registered,
// the default skin from the source tree, and a root to make pages in, each
// loading its own layout; rows of an entry page's table chosen to delete.
#include "database/editor/editor_application.h"
#include "database/editor/tests/editor_screen_test_support.h"
#include "ui/controls/table.h"

#include <gtest/gtest.h>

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
