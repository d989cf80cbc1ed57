// The date dialog: the day grid of a month, the days before the reference
// date refused, month and year changes clamped to the month, and the answer.

#include "ui/dialogs/date_dialog.h"

#include "tqos/platform/clock.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "tqos/system/settings.h"
#include "tqos/system/standard_folders.h"
#include "ui/controls/check_box.h"
#include "ui/controls/popup_button.h"
#include "ui/controls/table.h"
#include "ui/skin/appearance.h"
#include "ui/skin/skin.h"
#include "ui/tests/dialog_test_support.h"
#include "ui/tests/skin_test_support.h"
#include "ui/tests/source_skin_picture_test.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Opens date dialogs on a modal layer, sends them the messages their controls would send, and
// reads back the day grid, the years on offer and the date. The layout text must be registered
// before a dialog is shown, so both fixtures load it in their constructors. An answer travels from
// the dialog to the logging screen, which records its name in the log and leaves its properties in
// last. Months count from 0 throughout, so day(20, 2, 2006) is 20 March 2006. The final test draws
// the dialog for comparison with a stored picture.
TQ_DATE day(int32_t day_of_month, int32_t month, int32_t year)
{
    return TQ_DATE(TQ_SHORT_DATE(day_of_month, month, year, 0));
}

// The text stays in the caller's string, a member of each fixture, so the pointer registered here
// remains good while the test runs. A file that cannot be opened gives an empty text and no error
// at this point.
void load_date_layout(std::string& holder)
{
    std::ifstream file(std::string(TQ_GOLDEN_FOLDER) + "/../../../data/skins/metallic2006/panels/date.xml");
    holder.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    SYMBOL name("panels/date");
    name.remove_property(four_char_code("!xml"));
    set_text_resource(name, holder.c_str());
}

struct DATE_FIXTURE : MODAL_FIXTURE, testing::Test {
    DATE_FIXTURE()
    {
        load_date_layout(layout_text);
        // Limits the log to the dialog's answer, so an empty log means that no answer came.
        screen.logged = { DATE_DIALOG::DEFAULT_REPLY };
        // Copies the properties, so a test can read the chosen date after the message has been
        // handled.
        screen.on_message = [this](uint32_t, EVENT& event) { last = event; };
    }

    // Takes the extra properties by value, so adding the last year does not change the caller's
    // list. May return null, which the tests check before going on.
    DATE_DIALOG* open(const TQ_DATE& shown, const TQ_DATE& reference, PROPERTY_VALUE_LIST extra = {})
    {
        // Tests whether the property is present, not its value: a last year of 0 counts as given
        // and is left alone.
        if (!extra.has(four_char_code("lsyr")))
            extra.set(four_char_code("lsyr"), TYPED_VALUE(uint16_t(2010)));
        DATE_DIALOG* dialog = show_date_dialog(shown, reference, &extra);
        // Laid out at once, since the tests look into the dialog straight away.
        if (dialog)
            dialog->relayout();
        return dialog;
    }
    static TABLE* days(DATE_DIALOG& dialog)
    {
        // Null if there is no such child or it is not a table; grid() then returns no rows.
        return dynamic_cast<TABLE*>(dialog.find_descendant(four_char_code("day "), false));
    }
    // The day numbers of the grid, row by row ('.' for an empty cell, '-'
    // for a day that cannot be chosen).
    static std::vector<std::string> grid(DATE_DIALOG& dialog)
    {
        std::vector<std::string> rows;
        TABLE* table = days(dialog);
        // Six rows are the most a month can need: 6 empty cells and 31 days make 37, more than
        // five weeks hold.
        for (int32_t row = 0; table && row < 6; ++row) {
            std::string line;
            bool any = false;
            for (int32_t column = 0; column < 7; ++column) {
                WIDGET* cell = table->get_cell_widget(column, row);
                if (!cell) {
                    line += " .";
                    continue;
                }
                any = true;
                // A day can be chosen when its 'clke' property holds a property list; with any
                // other type it is shown as '-'.
                const bool clickable = cell->get_property_value(four_char_code("clke")).type_id()
                    == TYPED_VALUE::TYPE_PROPERTY_LIST;
                const STRING text = cell->get_property_value(four_char_code("text")).as_string();
                line += ' ';
                line += clickable ? std::string(text.view().begin(), text.view().end()) : "-";
            }
            // Rows without a single cell are dropped, so the number of strings is the number of
            // weeks the month takes up.
            if (any)
                rows.push_back(line);
        }
        return rows;
    }

    std::string layout_text;
    PROPERTY_VALUE_LIST last;
};

} // namespace

TEST_F(DATE_FIXTURE, days_before_the_reference_date_are_grey_and_cannot_be_chosen)
{
    // 1 March 2006 was a Wednesday.
    DATE_DIALOG* dialog = open(day(20, 2, 2006), day(15, 2, 2006));
    ASSERT_NE(dialog, nullptr);
    // Three empty cells and 31 days fill 34 of 35 places, hence five rows. The reference day
    // itself, the 15th, can be chosen.
    EXPECT_EQ(grid(*dialog), (std::vector<std::string> {
                                 " . . . - - - -",
                                 " - - - - - - -",
                                 " - - - 15 16 17 18",
                                 " 19 20 21 22 23 24 25",
                                 " 26 27 28 29 30 31 .",
                             }));
    // The 20th is cell 3 + 19 = 22 counted from 0, which is row 3, column 1.
    WIDGET* twentieth = days(*dialog)->get_cell_widget(1, 3);
    ASSERT_NE(twentieth, nullptr);
    // The day the dialog was opened with is marked by the selection colour.
    EXPECT_EQ(twentieth->get_property_value(four_char_code("colr")).as_colour(),
        COLOUR::from_named_colour(SYMBOL("selection")));
    EXPECT_TRUE(dialog->find_descendant(four_char_code("slct"), false)->is_enabled());
    // Row -1 holds the headings, and column 0 is Sunday.
    EXPECT_EQ(days(*dialog)->get_cell_widget(0, -1)->get_property_value(four_char_code("hint")).as_string(),
        STRING("Sunday"));
}

TEST_F(DATE_FIXTURE, a_month_before_the_reference_is_all_grey_and_select_answers_nothing)
{
    // Shows February against a reference in March, so the whole month lies before it.
    DATE_DIALOG* dialog = open(day(20, 1, 2006), day(15, 2, 2006));
    ASSERT_NE(dialog, nullptr);
    // grid() writes a number only for a day that can be chosen, so no digit may appear.
    for (const std::string& row : grid(*dialog))
        EXPECT_EQ(row.find_first_of("0123456789"), std::string::npos) << row;
    EXPECT_FALSE(dialog->find_descendant(four_char_code("slct"), false)->is_enabled());
    // Sent straight to the dialog, past the disabled button: the dialog itself has to refuse.
    send(*dialog, four_char_code("slct"));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(top_sheet(), dialog->get_sheet()) << "a refused day keeps the dialog open";
}

TEST_F(DATE_FIXTURE, with_earlier_dates_allowed_every_day_can_be_chosen_and_select_answers_with_the_date)
{
    PROPERTY_VALUE_LIST extra;
    // 'aeds' lifts the limit set by the reference date, here 15 March 2006 with February shown.
    extra.set(four_char_code("aeds"), TYPED_VALUE(true));
    DATE_DIALOG* dialog = open(day(20, 1, 2006), day(15, 2, 2006), extra);
    ASSERT_NE(dialog, nullptr);
    for (const std::string& row : grid(*dialog))
        EXPECT_EQ(row.find('-'), std::string::npos) << row;
    // Choosing a day only changes the date held; the answer comes with 'slct' on the next line.
    send(*dialog, four_char_code("sldy"), four_char_code("day "), TYPED_VALUE(int32_t(7)));
    send(*dialog, four_char_code("slct"));
    EXPECT_EQ(log, OFFERS { "screen:sldt" });
    EXPECT_EQ(last.get(four_char_code("date")).as_date(), day(7, 1, 2006));
    EXPECT_EQ(top_sheet(), nullptr) << "the answer closes the dialog";
}

TEST_F(DATE_FIXTURE, a_new_month_or_year_keeps_the_day_within_the_month)
{
    struct CASE {
        TQ_DATE shown;
        uint32_t message;
        int32_t chosen;
        TQ_DATE expected;
    };
    // 31 January moved to February becomes the 28th, or the 29th in the leap year 2008. 29
    // February 2008 moved to 2007 becomes the 28th, and a step back from 31 March ends on 28
    // February too.
    const CASE cases[] = {
        { day(31, 0, 2006), four_char_code("slmt"), 1, day(28, 1, 2006) },
        { day(31, 0, 2008), four_char_code("slmt"), 1, day(29, 1, 2008) },
        { day(29, 1, 2008), four_char_code("slyr"), 2007, day(28, 1, 2007) },
        { day(31, 0, 2006), four_char_code("mn++"), 0, day(28, 1, 2006) },
        { day(31, 2, 2006), four_char_code("mn--"), 0, day(28, 1, 2006) },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shown.day_of_month() << "/" << c.shown.month() << "/"
                                        << c.shown.get_year());
        PROPERTY_VALUE_LIST extra;
        extra.set(four_char_code("aeds"), TYPED_VALUE(true));
        // With the last year 2010 that open() adds, 2006 to 2008 all lie among the years on offer.
        extra.set(four_char_code("fryr"), TYPED_VALUE(uint16_t(2000)));
        DATE_DIALOG* dialog = open(c.shown, day(1, 0, 2000), extra);
        ASSERT_NE(dialog, nullptr);
        // The month steps carry a 'slct' value of 0 as well, which has no bearing on the expected
        // date.
        send(*dialog, c.message, four_char_code("slct"), TYPED_VALUE(c.chosen));
        EXPECT_EQ(dialog->get_date(), c.expected);
        // Closed in each round so that dialogs do not pile up on the modal layer.
        dialog->close(true);
    }
}

TEST_F(DATE_FIXTURE, the_years_run_from_the_first_and_month_steps_stay_within_them)
{
    PROPERTY_VALUE_LIST extra;
    extra.set(four_char_code("fryr"), TYPED_VALUE(uint16_t(2004)));
    // 0 stands for no last year; open() keeps it because the property is present.
    extra.set(four_char_code("lsyr"), TYPED_VALUE(uint16_t(0)));
    extra.set(four_char_code("aeds"), TYPED_VALUE(true));
    DATE_DIALOG* dialog = open(day(10, 0, 2004), day(1, 0, 2004), extra);
    ASSERT_NE(dialog, nullptr);
    auto* years = dynamic_cast<POPUP_BUTTON*>(dialog->find_descendant(four_char_code("year"), false));
    ASSERT_NE(years, nullptr);
    std::vector<uint32_t> offered;
    for (int32_t i = 0; i < years->get_items()->item_count(); ++i)
        offered.push_back(years->get_items()->get_item(i)->get_item_id());
    // The latest year comes first, and the item ids are the years themselves.
    EXPECT_EQ(offered, (std::vector<uint32_t> { 2007, 2006, 2005, 2004 }));

    // A step back from January 2004 would reach December 2003, before the first year, so the date
    // stays as it was.
    send(*dialog, four_char_code("mn--"));
    EXPECT_EQ(dialog->get_date(), day(10, 0, 2004)) << "no step before the first year";
    send(*dialog, four_char_code("mn++"));
    EXPECT_EQ(dialog->get_date(), day(10, 1, 2004)) << "without a last year the steps end with the list";
    send(*dialog, four_char_code("slyr"), four_char_code("slct"), TYPED_VALUE(int32_t(2007)));
    // Ten steps from February, month 1, lead to December, month 11, the last month of the last
    // year on offer.
    for (int i = 0; i < 10; ++i)
        send(*dialog, four_char_code("mn++"));
    EXPECT_EQ(dialog->get_date(), day(10, 11, 2007));
}

// A date beyond the years a caller offers, or before them, is among the
// years on offer, so that the year list shows the year Select answers:
// clamped into the list, the dialog showed one year and answered another.
TEST_F(DATE_FIXTURE, the_years_on_offer_always_hold_the_date_shown)
{
    struct CASE {
        TQ_DATE shown;
        uint32_t first_offered;
        uint32_t last_offered;
    };
    // The list runs downwards, so first_offered is the latest year. 2029 lengthens it at the top
    // and 2001 at the bottom, while 2005 leaves 2007 to 2004 as given.
    const CASE cases[] = {
        { day(23, 5, 2029), 2029, 2004 },
        { day(23, 5, 2001), 2007, 2001 },
        { day(23, 5, 2005), 2007, 2004 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.shown.get_year());
        PROPERTY_VALUE_LIST extra;
        extra.set(four_char_code("fryr"), TYPED_VALUE(uint16_t(2004)));
        extra.set(four_char_code("lsyr"), TYPED_VALUE(uint16_t(2007)));
        extra.set(four_char_code("aeds"), TYPED_VALUE(true));
        DATE_DIALOG* dialog = open(c.shown, day(1, 0, 2004), extra);
        ASSERT_NE(dialog, nullptr);
        auto* years = dynamic_cast<POPUP_BUTTON*>(dialog->find_descendant(four_char_code("year"), false));
        ASSERT_NE(years, nullptr);
        const MENU_ITEM_SOURCE* items = years->get_items();
        EXPECT_EQ(items->get_item(0)->get_item_id(), c.first_offered);
        EXPECT_EQ(items->get_item(items->item_count() - 1)->get_item_id(), c.last_offered);
        // The year list must select the same year that the date below holds, with neither pulled
        // back into 2004 to 2007.
        EXPECT_EQ(years->get_selected_id(), uint32_t(c.shown.get_year()));
        EXPECT_EQ(dialog->get_date(), c.shown);
        dialog->close(true);
    }
}

TEST_F(DATE_FIXTURE, a_month_starting_on_a_saturday_needs_six_rows)
{
    // 1 July 2006 was a Saturday.
    EXPECT_EQ(DATE_DIALOG::first_column(day(15, 6, 2006)), 6);
    EXPECT_EQ(DATE_DIALOG::days_in_month(day(15, 6, 2006)), 31);
    // The reference lies years earlier, so every day of July can be chosen without 'aeds'.
    DATE_DIALOG* dialog = open(day(15, 6, 2006), day(1, 0, 2000));
    ASSERT_NE(dialog, nullptr);
    const std::vector<std::string> rows = grid(*dialog);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows.front(), " . . . . . . 1");
    // The 30th is cell 6 + 29 = 35, the first of the sixth row.
    EXPECT_EQ(rows.back(), " 30 31 . . . . .");
}

// [SECTION] The picture

namespace {

// Draws with the source tree's skin, and so does not share DATE_FIXTURE's helpers.
class DATE_PICTURE : public SOURCE_SKIN_PICTURE_TEST {
protected:
    DATE_PICTURE()
    {
        // Runs after the base class is set up and before the test body shows the dialog.
        load_date_layout(layout_text);
    }

    std::string layout_text;
};

} // namespace

TEST_F(DATE_PICTURE, march_with_the_days_before_the_fifteenth_refused)
{
    // Root and layer both take the picture's size, so the dialog is placed within 400 by 340.
    modal->root.set_rectangle(RECTANGLE(0, 0, 400, 340));
    modal->layer->set_rectangle(RECTANGLE(0, 0, 400, 340));
    PROPERTY_VALUE_LIST extra;
    // Set by hand here, as open() belongs to the other fixture.
    extra.set(four_char_code("lsyr"), TYPED_VALUE(uint16_t(2010)));
    DATE_DIALOG* dialog = show_date_dialog(day(20, 2, 2006), day(15, 2, 2006), &extra);
    ASSERT_NE(dialog, nullptr);
    modal->root.relayout();
    modal->root.relayout();
    IMAGE image;
    image.allocate(400, 340);
    image.fill_rectangle_alpha(RECTANGLE(0, 0, 400, 340), COLOUR(0xFFE9ECEF), 255);
    // Drawn from the root down, so the picture holds the dialog where the layer places it, on the
    // grey background.
    modal->root.draw(image);
    expect_golden_picture("date_dialog", image);
}
