// The cells of the record pages' tables as the program shows them at
// 1024 x 768, the sample loaded on the editor screen: a squad's third
// column level with the names of its rows.
#include "database/code/data_item_list.h"
#include "database/code/database.h"
#include "database/code/record_types.h"
#include "database/editor/panels/tests/page_end_to_end_support.h"
#include "ui/controls/table.h"

#include <gtest/gtest.h>

TEST(TABLE_CELLS_ON_SCREEN, a_squads_third_column_sits_level_with_the_names_of_its_rows)
{
    SCRATCH_FOLDER scratch;
    copy_sample_into(scratch, "sample");
    EDITOR_SCREEN_RIG rig([] { return new EDITOR_SCREEN; }, 1024, 768);
    EDITOR_SCREEN* screen = load_sample_on_screen(rig, scratch);
    ASSERT_NE(screen, nullptr);
    CONTAINER* page = open_record_page(*screen, code_of("clbp"), 0, code_of("csqd"));
    ASSERT_NE(page, nullptr);
    // The captain's box, then numbers.
    for (const char* key : { "capt", "cabl", "sqnm" }) {
        SCOPED_TRACE(key);
        tell_page(page, "srtt", four_char_code("slct"), TYPED_VALUE(code_of(key)));
        for (int tick = 0; tick < 2; ++tick)
            rig.rig->client->tick();
        auto* table = dynamic_cast<TABLE*>(page->find_child(code_of("stft")));
        ASSERT_NE(table, nullptr);
        ASSERT_GT(table->get_row_count(), 0);
        for (int32_t row = 0; row < table->get_row_count(); ++row) {
            const WIDGET* name = table->get_cell_widget(0, row);
            const WIDGET* third = table->get_cell_widget(2, row);
            if (!name || !third || !name->is_visible())
                continue;
            const RECTANGLE& named = name->rectangle();
            const RECTANGLE& shown = third->rectangle();
            EXPECT_NEAR(shown.top + shown.height / 2, named.top + named.height / 2, 1) << "row " << row;
        }
    }
}
