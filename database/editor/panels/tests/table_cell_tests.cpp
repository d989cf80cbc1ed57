// The cells of the record pages' tables as the program shows them at
// 1024 x 768, the sample loaded on the editor screen: every name a history
// cell holds, a team, a competition or a person, shown whole in its cell
// for every record of the sample, and a squad's third column level with
// the names of its rows.
#include "database/code/data_item_list.h"
#include "database/code/database.h"
#include "database/code/record_types.h"
#include "database/editor/panels/tests/page_end_to_end_support.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/table.h"
#include "ui/tests/layout_fault_support.h"
#include "ui/widgets/widget_iterator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Whether the widget and every container up to the page are shown.
bool is_shown_below(const WIDGET* widget, const WIDGET* page)
{
    // Climbs from the widget through its parents and stops on reaching the page, so the page's own
    // visibility is not tested. A hidden container in between hides the widget even if its own
    // flag says visible.
    for (const WIDGET* at = widget; at && at != page; at = at->get_parent())
        if (!at->is_visible())
            return false;
    return true;
}

// The names of the table's cells that their cells cut.
class CUT_NAMES : public WIDGET_ITERATOR {
public:
    // Walks the widgets of one table and leaves its findings in cut. The result of a visit is
    // false on every path, so a caller reads cut and not the result of the walk.
    explicit CUT_NAMES(const WIDGET& table) : table(table) { }
    bool visit(WIDGET* widget) override
    {
        // Hidden widgets are passed over, since a name that is not on screen cannot be seen cut.
        if (!is_shown_below(widget, &table))
            return false;
        if (auto* box = dynamic_cast<EDIT_BOX*>(widget)) {
            const STRING& text = box->get_text();
            const int32_t width = box->get_font().measure_text_width(text, /*all_advances=*/false);
            // Only a text wider than its place counts: 81 in a content width of 80 is reported, 80
            // in 80 fits.
            if (!text.is_empty() && width > box->get_content_rectangle().width)
                cut.push_back("\"" + layout_faults::plain(text) + "\" needs " + std::to_string(width) + " of "
                    + std::to_string(box->get_content_rectangle().width));
            return false;
        }
        if (!dynamic_cast<LABELLED_BUTTON*>(widget))
            return false;
        // For a button the drawn text's own width is held against the place given to it, with the
        // same strict comparison as for the boxes.
        const layout_faults::DRAWN_TEXT drawn = layout_faults::drawn_text_of(*widget);
        if (!drawn.text.empty() && drawn.drawn.width > drawn.place.width)
            cut.push_back("\"" + drawn.text + "\" needs " + std::to_string(drawn.drawn.width) + " of "
                + std::to_string(drawn.place.width));
        return false;
    }

    // Held by reference, so the table must outlive the iterator; it is also where the visibility
    // climb ends.
    const WIDGET& table;
    std::vector<std::string> cut;
};

} // namespace

TEST(HISTORY_CELLS_ON_SCREEN, every_name_shows_whole_for_every_record_of_the_sample)
{
    SCRATCH_FOLDER scratch;
    copy_sample_into(scratch, "sample");
    EDITOR_SCREEN_RIG rig([] { return new EDITOR_SCREEN; }, 1024, 768);
    EDITOR_SCREEN* screen = load_sample_on_screen(rig, scratch);
    ASSERT_NE(screen, nullptr);
    struct CASE {
        const char* panel;
        const char* page;
        int32_t record_type;
        const char* table;
    };
    const CASE cases[] = {
        { "prsp", "hist", RECORD_TYPE_PERSON, "htbl" },
        { "clbp", "chis", RECORD_TYPE_CLUB, "clht" },
        { "cmpp", "hist", RECORD_TYPE_COMP, "chst" },
        { "awdp", "hist", RECORD_TYPE_AWARD, "htbl" },
    };
    for (const CASE& c : cases) {
        // The count bounds the indexes that open_record_page is given below, so each row's record
        // type has to belong to its panel.
        const int32_t count = rig.world.database.get_table(c.record_type)->get_count();
        int32_t names = 0;
        for (int32_t index = 0; index < count; ++index) {
            CONTAINER* page = open_record_page(*screen, code_of(c.panel), index, code_of(c.page));
            ASSERT_NE(page, nullptr) << c.panel;
            for (int tick = 0; tick < 2; ++tick)
                rig.rig->client->tick();
            // Looked up after the ticks and again for each record, so no table pointer is kept
            // from one record to the next.
            auto* table = dynamic_cast<TABLE*>(page->find_child(code_of(c.table)));
            ASSERT_NE(table, nullptr) << c.table;
            // A fresh collector for each record keeps a failure tied to the index it is reported
            // with.
            CUT_NAMES cut(*table);
            table->find_widget(cut, CONTAINER::RECURSIVE);
            // ADD_FAILURE does not end the test, so one run lists the cut names of all records,
            // while the assertions above stop at the first missing page or table.
            for (const std::string& name : cut.cut)
                ADD_FAILURE() << c.panel << "/" << c.page << ", record " << index << ": " << name;
            names += table->child_count();
        }
        // Without this a panel whose tables stayed empty would pass with nothing measured. The sum
        // starts again at 0 for each panel.
        EXPECT_GT(names, 0) << c.panel << ": the sample has histories to show";
    }
}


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
        // The page stays open while the key changes, so the same squad is checked under each of
        // the three choices.
        tell_page(page, "srtt", four_char_code("slct"), TYPED_VALUE(code_of(key)));
        for (int tick = 0; tick < 2; ++tick)
            rig.rig->client->tick();
        auto* table = dynamic_cast<TABLE*>(page->find_child(code_of("stft")));
        ASSERT_NE(table, nullptr);
        // A table without rows would skip the loop below and pass unchecked.
        ASSERT_GT(table->get_row_count(), 0);
        for (int32_t row = 0; row < table->get_row_count(); ++row) {
            // Columns count from 0, so 2 is the third.
            const WIDGET* name = table->get_cell_widget(0, row);
            const WIDGET* third = table->get_cell_widget(2, row);
            if (!name || !third || !name->is_visible())
                continue;
            const RECTANGLE& named = name->rectangle();
            const RECTANGLE& shown = third->rectangle();
            // Middles are compared, not tops, because the two cells may differ in height: a name
            // at top 40 and height 20 has its middle at 50, a box at top 43 and height 12 at 49,
            // which the tolerance of 1 accepts.
            EXPECT_NEAR(shown.top + shown.height / 2, named.top + named.height / 2, 1) << "row " << row;
        }
    }
}
