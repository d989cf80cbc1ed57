// Radio buttons in groups under one parent and across a table's cells, and
// the ticker's scrolling, ticks and clicks.
#include "ui/controls/radio_button.h"
#include "ui/controls/ticker.h"

#include "tqos/platform/clock.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/table.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Covers two controls that share only this test source. The radio button tests send click events
// to buttons and read back all states in order, first under a logging parent, then with no parent,
// then in a table's cells. The ticker tests use a fixture that installs a manual clock, so time
// moves only when a test advances it and the text moves only when a test sends a tick.
constexpr PROPERTY_CODE GROUP = four_char_code("grup");

// A null group leaves the property unset, which is a different case from any group number. The
// button is handed to the parent, and the returned pointer is only for the test to click and
// inspect.
RADIO_BUTTON* radio(CONTAINER& parent, const TYPED_VALUE* group)
{
    RADIO_BUTTON* button = new RADIO_BUTTON;
    if (group)
        button->set_property(GROUP, *group);
    parent.add_child(button, false, -1);
    return button;
}

void click(WIDGET& widget, uint32_t id = four_char_code("clic"))
{
    EVENT event(id, 0);
    widget.handle_event(event);
}

// Both entries are the same value, which is enough for a table that needs two columns of equal
// width.
TYPED_LIST two_entries(const TYPED_VALUE& entry)
{
    TYPED_LIST list;
    list.add_value(entry);
    list.add_value(entry);
    return list;
}

std::vector<int32_t> states(const std::vector<RADIO_BUTTON*>& buttons)
{
    std::vector<int32_t> out;
    for (RADIO_BUTTON* button : buttons)
        out.push_back(button->get_state());
    return out;
}

} // namespace

TEST(RADIO_BUTTON_TEST, a_click_turns_off_the_others_of_the_same_group_under_one_parent)
{
    OFFERS log;
    LOGGING_CONTAINER parent("parent", log);
    const TYPED_VALUE one(int32_t(1));
    const TYPED_VALUE two(int32_t(2));
    // All six buttons have the same parent, so only the group keeps the three sets apart.
    const std::vector<RADIO_BUTTON*> plain = { radio(parent, nullptr), radio(parent, nullptr), radio(parent, nullptr) };
    const std::vector<RADIO_BUTTON*> grouped = { radio(parent, &one), radio(parent, &one), radio(parent, &two) };
    plain[0]->set_property(four_char_code("valu"), TYPED_VALUE(int32_t(1)));
    plain[1]->set_property(four_char_code("valu"), TYPED_VALUE(int32_t(1)));
    EXPECT_EQ(states(plain), (std::vector<int32_t> { 1, 1, 0 })) << "setting from code touches no other";
    // Two buttons were on at once, and one click clears both: the click turns off every other
    // button of the group, not just the last one chosen.
    click(*plain[2]);
    EXPECT_EQ(states(plain), (std::vector<int32_t> { 0, 0, 1 }));
    click(*plain[2]);
    EXPECT_EQ(states(plain), (std::vector<int32_t> { 0, 0, 1 })) << "a click on an on button leaves it on";
    // Turned on from code so that the clicks in group 1 have something in group 2 they could
    // wrongly turn off.
    grouped[2]->set_property(four_char_code("valu"), TYPED_VALUE(int32_t(1)));
    click(*grouped[0]);
    click(*grouped[1]);
    EXPECT_EQ(states(grouped), (std::vector<int32_t> { 0, 1, 1 }));
    EXPECT_EQ(states(plain), (std::vector<int32_t> { 0, 0, 1 }));
}

TEST(RADIO_BUTTON_TEST, without_a_parent_a_click_only_sends_the_click_event)
{
    OFFERS log;
    RADIO_BUTTON button;
    button.set_property(four_char_code("clke"), TYPED_VALUE(code_of("pick")));
    int32_t sent = 0;
    // The next handler is no container: the button has no parent.
    LOGGING_WIDGET catcher("catcher", log);
    // The comparison adds 1 for the chosen event and 0 for other messages, so the final 1 also
    // proves that it was not sent twice.
    catcher.on_message = [&](uint32_t id, EVENT&) { sent += id == code_of("pick"); };
    button.set_next_handler(&catcher);
    click(button);
    // The catcher is declared after the button and so is destroyed first; unlinking it keeps the
    // button from holding a pointer to a dead handler.
    button.set_next_handler(nullptr);
    EXPECT_EQ(button.get_state(), CHECK_BOX::OFF);
    EXPECT_EQ(sent, 1);
}

TEST(RADIO_BUTTON_TEST, buttons_in_a_tables_cells_form_one_group_across_rows)
{
    TABLE table;
    PROPERTY_VALUE_LIST column;
    column.set(four_char_code("widt"), TYPED_VALUE(int32_t(60)));
    table.set_property(four_char_code("cdpr"), TYPED_VALUE(two_entries(TYPED_VALUE(column))));
    std::vector<RADIO_BUTTON*> buttons;
    // The first number of each pair stays within the two columns set above, and the three second
    // numbers all differ, so no two buttons share a row.
    const int32_t cells[3][2] = { { 0, 0 }, { 1, 1 }, { 0, 2 } };
    for (const auto& cell : cells) {
        buttons.push_back(dynamic_cast<RADIO_BUTTON*>(
            table.create_cell_widget(cell[0], cell[1], &RADIO_BUTTON::class_info(), PROPERTY_VALUE_LIST())));
        ASSERT_NE(buttons.back(), nullptr);
        // The table itself is the parent of each button, which is why the rule for one parent
        // makes a single group of them.
        ASSERT_EQ(buttons.back()->get_parent(), &table);
    }
    click(*buttons[0]);
    click(*buttons[2]);
    EXPECT_EQ(states(buttons), (std::vector<int32_t> { 0, 0, 1 }));
    click(*buttons[1]);
    EXPECT_EQ(states(buttons), (std::vector<int32_t> { 0, 1, 0 }));
}

namespace {

// A shown, initialised ticker 100 wide on a screen without a client, on a
// manual clock.
struct TICKER_FIXTURE : ::testing::Test {
    TICKER_FIXTURE()
    {
        // The clock is installed and set before the ticker exists, so the ticker never reads
        // another time source. The init event comes last, once the ticker has its size and its
        // screen.
        set_clock(&clock);
        clock.set_ticks(1000);
        ticker = new TICKER;
        ticker->set_rectangle(RECTANGLE(0, 0, 100, 20));
        scoped.screen.add_child(ticker, false, -1);
        ticker->send_init();
    }
    // Runs before the members are destroyed, so the global clock pointer does not outlive the
    // clock it points to.
    ~TICKER_FIXTURE() override { set_clock(nullptr); }
    void tick()
    {
        EVENT event(four_char_code("TICK"), 0);
        ticker->handle_event(event);
    }

    MANUAL_CLOCK clock;
    SCOPED_SCREEN scoped;
    TICKER* ticker = nullptr;
};

} // namespace

TEST_F(TICKER_FIXTURE, an_empty_ticker_never_subscribes_and_a_text_starts_at_the_right_edge)
{
    EXPECT_FALSE(ticker->has_flags(WIDGET::HAS_SUBSCRIPTIONS));
    ticker->set_property(four_char_code("text"), TYPED_VALUE("Goal!"));
    EXPECT_TRUE(ticker->has_flags(WIDGET::HAS_SUBSCRIPTIONS));
    tick();
    // The offset equals the ticker's width of 100, so the text begins just outside the right edge.
    EXPECT_EQ(ticker->get_scroll_offset(), 100);
}

TEST_F(TICKER_FIXTURE, the_text_moves_by_whole_elapsed_periods_and_the_same_text_keeps_its_place)
{
    ticker->set_property(four_char_code("text"), TYPED_VALUE("Goal!"));
    tick();
    struct STEP {
        uint32_t elapsed;
        int32_t offset;
    };
    // Exactly one period after the last step moves nothing yet.
    const STEP steps[] = { { 19, 100 }, { 1, 100 }, { 1, 99 }, { 100, 94 }, { 0, 94 } };
    for (const STEP& step : steps) {
        clock.advance(step.elapsed);
        tick();
        EXPECT_EQ(ticker->get_scroll_offset(), step.offset) << "after " << step.elapsed;
    }
    // The text was set through one property and is repeated through the other: both reach the same
    // text, and an equal one does not restart the scrolling.
    ticker->set_property(four_char_code("valu"), TYPED_VALUE("Goal!"));
    EXPECT_EQ(ticker->get_scroll_offset(), 94);
    ticker->set_property(four_char_code("valu"), TYPED_VALUE("Full time"));
    // A different text resets offset and width at once. No tick has been sent since, so the start
    // at the right edge is not yet in place.
    EXPECT_EQ(ticker->get_scroll_offset(), 0);
    EXPECT_EQ(ticker->get_text_width(), 0);
}

TEST_F(TICKER_FIXTURE, with_clicks_disabled_a_click_goes_on_to_the_parent)
{
    ticker->set_property(four_char_code("clke"), TYPED_VALUE(code_of("tclk")));
    EVENT clicked(four_char_code("clic"), 0);
    // The message is given directly to handle_message because its result is the point: true means
    // the ticker used the click, false lets it go on.
    EXPECT_TRUE(ticker->handle_message(four_char_code("clic"), clicked));
    ticker->set_property(four_char_code("DTCE"), TYPED_VALUE(true));
    EXPECT_FALSE(ticker->handle_message(four_char_code("clic"), clicked));
    ticker->set_property(four_char_code("dcle"), TYPED_VALUE(code_of("tdbl")));
    EVENT double_clicked(four_char_code("dclc"), 0);
    // The flag covers double clicks too, even with a double click event set.
    EXPECT_FALSE(ticker->handle_message(four_char_code("dclc"), double_clicked));
    EXPECT_TRUE(ticker->get_property_value(four_char_code("DTCE")).as_bool());
    // A speed of 0 is raised to 1, as reading it back shows.
    ticker->set_property(four_char_code("sped"), TYPED_VALUE(uint32_t(0)));
    EXPECT_EQ(ticker->get_property_value(four_char_code("sped")).as_unsigned_long(), 1u);
}
