// Buttons and the check box: which input clicks, what the click sends.
#include "ui/controls/basic_button.h"
#include "ui/controls/check_box.h"

#include "tqos/properties/typed_value.h"
#include "ui/tests/toolkit_test_support.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

constexpr PROPERTY_CODE CODE = four_char_code("code");
constexpr PROPERTY_CODE VALUE = four_char_code("valu");

// A parent that writes down every event that reaches it and keeps the last.
struct BUTTON_FIXTURE : ::testing::Test {
    // Only ids listed in logged replace last, so other messages reaching the parent cannot
    // overwrite the event a test is about to inspect. last is a property list, so the id of the
    // kept event is read back through EVENT::CODE_ID.
    BUTTON_FIXTURE()
    {
        parent.logged = { code_of("clic"), code_of("dclc"), code_of("keyp"), code_of("PRES"), code_of("TWIC"),
            code_of("STAT") };
        parent.on_message = [this](uint32_t id, EVENT& event) {
            if (std::find(parent.logged.begin(), parent.logged.end(), id) != parent.logged.end())
                last = event;
        };
    }
    // Returns the concrete type it was given, so a test can call CHECK_BOX or button methods
    // without a cast.
    template <typename BUTTON>
    BUTTON* add(BUTTON* button)
    {
        parent.add_child(button, false, -1);
        return button;
    }
    // A code of 0 means no extra property, and the event then carries no value. The result is the
    // widget's own answer from handle_event.
    bool send(WIDGET& widget, uint32_t id, PROPERTY_CODE code = 0, const TYPED_VALUE& value = TYPED_VALUE())
    {
        EVENT event(id, 0);
        if (code != 0)
            event.set(code, value);
        return widget.handle_event(event);
    }

    // Must stay declared before parent, which receives it at construction and is destroyed before
    // it.
    OFFERS log;
    LOGGING_CONTAINER parent { "parent", log };
    PROPERTY_VALUE_LIST last;
};

} // namespace

TEST_F(BUTTON_FIXTURE, input_becomes_the_configured_click_or_bubbles_without_one)
{
    struct CASE {
        const char* what;
        bool click_event;
        bool double_click_event;
        uint32_t id;
        int32_t key;
        const char* reaches_parent;
    };
    // 'clke' names the event a click turns into and 'dcle' the one for a double click. Without
    // 'dcle' a double click falls back to the click event. Key codes 4 and 5 count as clicks,
    // while key 1 passes to the parent unchanged.
    const CASE cases[] = {
        { "click without click event bubbles", false, false, code_of("clic"), 0, "parent:clic" },
        { "click sends the click event", true, false, code_of("clic"), 0, "parent:PRES" },
        { "double click without its event clicks", true, false, code_of("dclc"), 0, "parent:PRES" },
        { "double click with its event", true, true, code_of("dclc"), 0, "parent:TWIC" },
        { "Return clicks", true, false, code_of("keyp"), 5, "parent:PRES" },
        { "code 4 clicks", true, false, code_of("keyp"), 4, "parent:PRES" },
        { "other keys go to the parent", true, false, code_of("keyp"), 1, "parent:keyp" },
    };
    for (const CASE& c : cases) {
        log.clear();
        LABELLED_BUTTON* button = add(new CLICKABLE_LABEL);
        if (c.click_event)
            button->set_property(four_char_code("clke"), TYPED_VALUE(code_of("PRES")));
        if (c.double_click_event)
            button->set_property(four_char_code("dcle"), TYPED_VALUE(code_of("TWIC")));
        send(*button, c.id, c.key != 0 ? CODE : 0, TYPED_VALUE(c.key));
        // Compares the whole log, so a converted click must not let the original 'clic', 'dclc' or
        // 'keyp' through as well.
        EXPECT_EQ(log, OFFERS { c.reaches_parent }) << c.what;
        // The button leaves the parent before it is deleted, so the parent keeps no dangling
        // pointer. Passing false leaves the deletion to the next line.
        parent.remove_all_children(false);
        delete button;
    }
}

TEST_F(BUTTON_FIXTURE, the_configured_values_win_over_the_triggering_event)
{
    CLICKABLE_LABEL* button = add(new CLICKABLE_LABEL);
    // Here 'clke' is a list and not a bare id: 'evid' names the event and the other entries travel
    // with it. The two lists are merged, so the configured 7 replaces the click's 1, while 'posn',
    // which only the click has, is passed on.
    PROPERTY_VALUE_LIST configured;
    configured.set(four_char_code("evid"), TYPED_VALUE(code_of("PRES")));
    configured.set(VALUE, TYPED_VALUE(int32_t(7)));
    button->set_property(four_char_code("clke"), TYPED_VALUE(configured));
    EVENT click(code_of("clic"), 0);
    click.set(VALUE, TYPED_VALUE(int32_t(1)));
    click.set(four_char_code("posn"), TYPED_VALUE(COORDINATE(3, 4)));
    EXPECT_TRUE(button->handle_event(click));
    EXPECT_EQ(last.get(VALUE).as_long(), 7);
    EXPECT_EQ(last.get(four_char_code("posn")).as_coordinate(), COORDINATE(3, 4));
    EXPECT_EQ(last.get(EVENT::CODE_ID).as_unsigned_long(), code_of("PRES"));
}

TEST_F(BUTTON_FIXTURE, the_pointer_shape_is_asked_only_of_a_button_that_does_something)
{
    CLICKABLE_LABEL* button = add(new CLICKABLE_LABEL);
    // Reused for all the queries, so the ASSERTs below stop the test before a shape left by an
    // earlier query could be read as a new one.
    TYPED_VALUE shape;
    EXPECT_FALSE(button->get_property(four_char_code("curs"), shape));
    button->set_flags(WIDGET::DRAGGABLE, true);
    ASSERT_TRUE(button->get_property(four_char_code("curs"), shape));
    EXPECT_EQ(shape.as_long(), 3);
    // Dragging is switched off again so that the next shape, 2, can only come from the click
    // event.
    button->set_flags(WIDGET::DRAGGABLE, false);
    button->set_property(four_char_code("clke"), TYPED_VALUE(code_of("PRES")));
    send(*button, code_of("msdn"));
    ASSERT_TRUE(button->get_property(four_char_code("curs"), shape));
    EXPECT_EQ(shape.as_long(), 2);
    send(*button, code_of("msuo"));
    EXPECT_FALSE(button->has_flags(WIDGET::PRESSED));
    // 'clke' is still set at this point, so it is the disabling alone that takes the shape away.
    button->disable();
    EXPECT_FALSE(button->get_property(four_char_code("curs"), shape));
}

TEST_F(BUTTON_FIXTURE, a_click_turns_a_mixed_box_on_and_an_on_box_off)
{
    CHECK_BOX* box = add(new CHECK_BOX);
    box->set_property(four_char_code("clke"), TYPED_VALUE(code_of("STAT")));
    const int32_t expected_after[][2] = { { CHECK_BOX::MIXED, CHECK_BOX::ON }, { CHECK_BOX::ON, CHECK_BOX::OFF },
        { CHECK_BOX::OFF, CHECK_BOX::ON } };
    for (const auto& step : expected_after) {
        // Sets the starting state explicitly, so a round does not depend on where the previous one
        // ended.
        box->set_property(four_char_code("slct"), TYPED_VALUE(step[0]));
        EXPECT_TRUE(send(*box, code_of("clic")));
        EXPECT_EQ(box->get_state(), step[1]);
        EXPECT_EQ(last.get(VALUE).as_long(), step[1]);
        EXPECT_EQ(last.get(four_char_code("slct")).as_long(), step[1]);
        // 'sltd' is a plain yes or no and is true only for ON, whereas 'valu' and 'slct' carry the
        // full state number.
        EXPECT_EQ(last.get(four_char_code("sltd")).as_bool(), step[1] == CHECK_BOX::ON);
    }
}

TEST_F(BUTTON_FIXTURE, state_sends_only_for_a_new_valid_state)
{
    CHECK_BOX* box = add(new CHECK_BOX);
    box->set_property(four_char_code("clke"), TYPED_VALUE(code_of("STAT")));
    struct CASE {
        int32_t state;
        int32_t expected;
        size_t events;
    };
    // The box keeps its state from case to case, so the order counts. 3 and -1 are out of range
    // and leave it at 0, and 0 is no change. The first 2 sends one event, the second 2 sends none,
    // and 1 sends again.
    const CASE cases[] = { { 3, 0, 0 }, { -1, 0, 0 }, { 0, 0, 0 }, { 2, 2, 1 }, { 2, 2, 0 }, { 1, 1, 1 } };
    for (const CASE& c : cases) {
        log.clear();
        box->set_property(four_char_code("stat"), TYPED_VALUE(c.state));
        EXPECT_EQ(box->get_state(), c.expected) << c.state;
        EXPECT_EQ(log.size(), c.events) << c.state << (log.empty() ? "" : log.back());
    }
    // 'sltd' and 'valu' change the state without sending.
    log.clear();
    // The box is at 1 after the last case, so this is a real change and the empty log is not due
    // to an unchanged state.
    box->set_property(four_char_code("sltd"), TYPED_VALUE(false));
    EXPECT_EQ(box->get_state(), CHECK_BOX::OFF);
    box->set_property(VALUE, TYPED_VALUE(int32_t(2)));
    EXPECT_EQ(box->get_state(), CHECK_BOX::MIXED);
    EXPECT_TRUE(log.empty());
    // A box without a click event still turns, but does not answer.
    CHECK_BOX* silent = add(new CHECK_BOX);
    log.clear();
    // The unanswered 'clic' bubbles on to the parent, but the state has turned all the same.
    EXPECT_FALSE(send(*silent, code_of("clic")));
    EXPECT_EQ(silent->get_state(), CHECK_BOX::ON);
    EXPECT_EQ(log, OFFERS { "parent:clic" });
}
