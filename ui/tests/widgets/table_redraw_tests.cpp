// The record table on a screen that redraws only its dirty rectangles: after
// a long scroll (rows filled on request, their widgets handed on to the rows
// coming into view) and redraws of small areas that cut across rows, the
// window holds exactly what a full redraw draws: no ghost of a name drawn
// for the part of its row that one redraw covered.
#include "ui/controls/basic_button.h"
#include "ui/controls/table.h"
#include "ui/tests/default_skin_pictures.h"
#include "ui/tests/screen_test_support.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int32_t ROW_COUNT = 300;
constexpr int32_t KEY_UP = 14;
constexpr int32_t KEY_PAGE_DOWN = 11;
constexpr int32_t KEY_END = 9;

// Fills the rows the table asks for, as a record list does: a clickable name
// per row without a picture of its own, reused when the row has one, and
// the table redrawn afterwards.
class ROW_OWNER : public CONTAINER {
public:
    bool handle_message(uint32_t id, EVENT& event) override
    {
        if (id != four_char_code("gtrd") || !table)
            return CONTAINER::handle_message(id, event);
        const int32_t from = event.get(four_char_code("frmr")).as_long();
        const int32_t to = event.get(four_char_code("torw")).as_long();
        const bool keys_only = event.get(TABLE::SORT_KEYS_ONLY).as_bool();
        for (int32_t row = std::max(from, int32_t(0)); row <= to && row < ROW_COUNT; ++row) {
            const STRING text(("Row number " + std::to_string(row)).c_str());
            if (keys_only) {
                table->set_cell_sort_key(0, row, row, text);
                continue;
            }
            PROPERTY_VALUE_LIST cell(four_char_code("text"), TYPED_VALUE(text));
            cell.set(four_char_code("sort"), TYPED_VALUE(row));
            cell.set(four_char_code("aprn"), TYPED_VALUE(int32_t(0)));
            if (WIDGET* label = table->get_cell_widget(0, row))
                label->set_property(four_char_code("text"), TYPED_VALUE(text));
            else
                table->create_cell_widget(0, row, &CLICKABLE_LABEL::class_info(), cell);
        }
        if (!keys_only)
            table->invalidate();
        return true;
    }
    TABLE* table = nullptr;
};

std::vector<uint32_t> window_pixels(TQ_WINDOW& window)
{
    std::vector<uint32_t> pixels;
    for (int16_t y = 0; y < window.get_height(); ++y)
        for (int16_t x = 0; x < window.get_width(); ++x)
            pixels.push_back(pixel_at(window, x, y));
    return pixels;
}

// The rows of the window where two pictures differ, for the failure message.
std::string differing_rows(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int16_t width)
{
    std::string rows;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) {
            const std::string row = std::to_string(i / size_t(width));
            if (rows.find(" " + row + " ") == std::string::npos)
                rows += " " + row + " ";
        }
    return rows;
}

class TABLE_REDRAW : public DEFAULT_SKIN_PICTURES {
protected:
    void SetUp() override
    {
        rig = std::make_unique<CLIENT_RIG>([this] {
            screen = new TEST_SCREEN(1);
            screen->build = [this](TEST_SCREEN& built) { build(built); };
            return screen;
        });
        rig->settle();
        ASSERT_NE(table, nullptr);
        table->select_row(0, true);
        settle();
    }
    void TearDown() override { rig.reset(); }

    void build(TEST_SCREEN& built)
    {
        // The screen's own opaque background, as every real screen has.
        auto* background = new PAINTED_WIDGET(0xFFE9ECEF);
        background->set_rectangle(built.rectangle());
        built.add_child(background, true, -1);
        owner = new ROW_OWNER;
        owner->set_rectangle(built.rectangle());
        built.add_child(owner, true, -1);
        table = new TABLE;
        owner->table = table;
        table->set_rectangle(RECTANGLE(20, 20, 220, 300));
        table->set_property(four_char_code("mode"), TYPED_VALUE("select_rows,stripe_rows,"));
        table->set_property(four_char_code("layo"), TYPED_VALUE("-1"));
        table->set_property(four_char_code("rowh"), TYPED_VALUE(int32_t(20)));
        table->set_property(four_char_code("fixr"), TYPED_VALUE(true));
        TYPED_LIST headings;
        headings.add_value(TYPED_VALUE("Name"));
        table->set_property(four_char_code("hdgs"), TYPED_VALUE(headings));
        owner->add_child(table, true, -1);
        table->set_property(four_char_code("rowc"), TYPED_VALUE(ROW_COUNT));
    }

    void settle()
    {
        for (int i = 0; i < 6; ++i)
            rig->client->tick();
    }

    void press(int32_t code)
    {
        EVENT key(four_char_code("keyp"), EVENT::NO_BUBBLE);
        key.set(four_char_code("code"), TYPED_VALUE(code));
        table->handle_event(key);
        settle();
    }

    // A small area redrawn, as when one widget changes: its dirty rectangle
    // reaches a few pixels into the rows beside it.
    void redraw_only(WIDGET& widget)
    {
        widget.invalidate();
        settle();
    }

    // What the window shows now against what it shows once all of it is
    // drawn again.
    void expect_as_a_full_redraw(const std::string& after)
    {
        TQ_WINDOW& window = *rig->window;
        const std::vector<uint32_t> partial = window_pixels(window);
        screen->invalidate_window();
        screen->redraw_dirty_rectangles();
        const std::vector<uint32_t> full = window_pixels(window);
        EXPECT_TRUE(partial == full) << "after " << after << ", rows differing:"
                                     << differing_rows(partial, full, window.get_width());
    }

    std::unique_ptr<CLIENT_RIG> rig;
    TEST_SCREEN* screen = nullptr;
    ROW_OWNER* owner = nullptr;
    TABLE* table = nullptr;
};

} // namespace

TEST_F(TABLE_REDRAW, after_long_scrolls_the_partial_redraw_equals_a_full_one)
{
    struct STEP {
        const char* what;
        std::function<void()> act;
    };
    const STEP steps[] = {
        { "End", [this] { press(KEY_END); } },
        { "the heading redrawn alone", [this] { redraw_only(*table->get_cell_widget(0, -1)); } },
        { "End, then Up three times",
            [this] {
                for (int i = 0; i < 3; ++i)
                    press(KEY_UP);
            } },
        { "the scroll bar moved half way",
            [this] {
                EVENT moved(four_char_code("sbcv"), EVENT::NO_BUBBLE);
                moved.set(four_char_code("valu"), TYPED_VALUE(ROW_COUNT / 2));
                table->handle_event(moved);
                settle();
            } },
        { "Page Down twice",
            [this] {
                press(KEY_PAGE_DOWN);
                press(KEY_PAGE_DOWN);
            } },
        { "one name redrawn alone",
            [this] {
                const int32_t in_view = table->get_first_selected_row();
                ASSERT_NE(table->get_cell_widget(0, in_view), nullptr);
                redraw_only(*table->get_cell_widget(0, in_view));
            } },
        { "a row selected near the top and End again",
            [this] {
                table->select_row(5, false);
                settle();
                press(KEY_END);
            } },
    };
    for (const STEP& step : steps) {
        step.act();
        expect_as_a_full_redraw(step.what);
    }
    // The table really scrolled: the last row is in view and selected.
    EXPECT_EQ(table->get_first_selected_row(), ROW_COUNT - 1);
    ASSERT_NE(table->get_cell_widget(0, ROW_COUNT - 1), nullptr);
    EXPECT_TRUE(table->get_cell_widget(0, ROW_COUNT - 1)->get_parent() == table);
}
