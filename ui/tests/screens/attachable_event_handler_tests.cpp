/*
 * Checks how an event travels through the attachments hung on a widget, and how a number
 * attachment judges edited text. An event goes to the before chain, then the widget, then the
 * after chain, and an answer normally ends the trip. The logging helpers note each offer as a name
 * and an event id, so the order of delivery can be compared with an expected list. The number
 * rules are tried directly on strings first and then through a validation event sent to a box.
 */
#include "ui/attachable_event_handler.h"

#include "ui/attachments/is_number_attachment.h"
#include "ui/tests/toolkit_test_support.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr uint32_t PING = four_char_code("ping");

// A widget with two attachments before it and two after, added in the
// order b1, b2 and a1, a2.
class ATTACHMENT_CHAINS : public testing::Test {
protected:
    // The second argument picks the chain: true for before the widget, false for after it. The
    // fixture keeps plain pointers so that tests can set answers and groups, and does not delete
    // them itself.
    ATTACHMENT_CHAINS()
    {
        widget.add_attachment(b1 = new LOGGING_ATTACHMENT("b1", log), true);
        widget.add_attachment(b2 = new LOGGING_ATTACHMENT("b2", log), true);
        widget.add_attachment(a1 = new LOGGING_ATTACHMENT("a1", log), false);
        widget.add_attachment(a2 = new LOGGING_ATTACHMENT("a2", log), false);
    }

    OFFERS log;
    // Declared after log, which it is built with: members are constructed in this order and
    // destroyed in reverse.
    LOGGING_WIDGET widget { "w", log };
    LOGGING_ATTACHMENT* b1;
    LOGGING_ATTACHMENT* b2;
    LOGGING_ATTACHMENT* a1;
    LOGGING_ATTACHMENT* a2;
};

} // namespace

TEST_F(ATTACHMENT_CHAINS, who_sees_an_event_and_what_the_send_answers)
{
    struct CASE {
        const char* answering; // "b2", "w", "a2" or none
        uint32_t flags;
        OFFERS offered;
        bool answered;
    };
    const CASE cases[] = {
        // The attachment added last is offered first within its chain.
        { "", EVENT::NO_BUBBLE, { "b2:ping", "b1:ping", "w:ping", "a2:ping", "a1:ping" }, false },
        { "b2", EVENT::NO_BUBBLE, { "b2:ping" }, true },
        { "w", EVENT::NO_BUBBLE, { "b2:ping", "b1:ping", "w:ping" }, true },
        { "a2", EVENT::NO_BUBBLE, { "b2:ping", "b1:ping", "w:ping", "a2:ping" }, true },
        // With ALL every stage runs (an answer still ends its own chain);
        // the answer is that of the last stage.
        { "b2", EVENT::NO_BUBBLE | EVENT::ALL, { "b2:ping", "w:ping", "a2:ping", "a1:ping" }, false },
        { "a2", EVENT::NO_BUBBLE | EVENT::ALL, { "b2:ping", "b1:ping", "w:ping", "a2:ping" }, true },
        { "", EVENT::NO_BUBBLE | EVENT::NO_ATTACHMENTS, { "w:ping" }, false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.answering) + " flags " + std::to_string(c.flags));
        log.clear();
        const std::string answering = c.answering;
        // All three are set on every pass, so an answer from the case before does not carry over.
        // b1 and a1 never answer in this test.
        b2->answers = answering == "b2" ? PING : 0;
        widget.answers = answering == "w" ? PING : 0;
        a2->answers = answering == "a2" ? PING : 0;
        // For b2 with ALL, b2's answer cuts off b1, yet the widget, a2 and a1 are still offered
        // the event; a1 comes last and does not answer, so the send returns false.
        EXPECT_EQ(widget.send_event(PING, c.flags), c.answered);
        EXPECT_EQ(log, c.offered);
    }
}

TEST_F(ATTACHMENT_CHAINS, an_attachment_chain_does_not_carry_the_event_to_the_parent_and_restores_the_flags)
{
    OFFERS parent_log;
    LOGGING_CONTAINER parent("p", parent_log);
    parent.add_child(&widget, false, -1);
    EVENT event(PING, 0);
    // The event has no flags, so it may bubble. Four attachments and the widget turn it down, but
    // the parent must see it once, not once per handler.
    EXPECT_FALSE(widget.handle_event(event));
    // Unanswered, the widget's own dispatch took it to the parent once.
    EXPECT_EQ(parent_log, OFFERS({ "p:ping" }));
    EXPECT_EQ(event.get_flags(), 0u);
    EXPECT_EQ(event.get_current_handler(), nullptr);
    // The widget belongs to the fixture and outlives parent, so it is taken out before parent is
    // destroyed.
    parent.remove_child(0, false);
}

TEST_F(ATTACHMENT_CHAINS, group_events_switch_only_the_attachments_of_their_group_and_reach_the_widget)
{
    b1->group = 2;
    a1->group = 2;
    b2->answers = PING;
    EVENT disable(ATTACHMENT::DISABLE_GROUP, four_char_code("grup"), TYPED_VALUE(int32_t(2)), EVENT::NO_BUBBLE);
    EXPECT_FALSE(widget.handle_event(disable));
    EXPECT_FALSE(b1->is_enabled());
    EXPECT_FALSE(a1->is_enabled());
    EXPECT_TRUE(b2->is_enabled());
    EXPECT_TRUE(a2->is_enabled());
    // a1 was added first to the after chain and so is offered last. Its entry at the end shows
    // that switching b1 off on the way did not stop the event.
    EXPECT_EQ(log.back(), "a1:DSAT");
    EXPECT_NE(std::find(log.begin(), log.end(), "w:DSAT"), log.end());

    EVENT enable(ATTACHMENT::ENABLE_GROUP, four_char_code("grup"), TYPED_VALUE(int32_t(2)), EVENT::NO_BUBBLE);
    // b1 and a1 are disabled at this point, so a disabled attachment must still act on group
    // events or it could not be switched on again.
    widget.handle_event(enable);
    EXPECT_TRUE(b1->is_enabled());
    EXPECT_TRUE(a1->is_enabled());
}

TEST(ATTACHABLE_EVENT_HANDLER, take_attachments_moves_both_chains)
{
    OFFERS log;
    LOGGING_WIDGET from("from", log);
    LOGGING_WIDGET to("to", log);
    from.add_attachment(new LOGGING_ATTACHMENT("before", log, PING), true);
    from.add_attachment(new LOGGING_ATTACHMENT("after", log), false);
    to.add_attachment(new LOGGING_ATTACHMENT("replaced", log), true);
    // The move goes from the object called to the argument, and leaves both chains of the source
    // empty.
    from.take_attachments(to);
    EXPECT_EQ(from.get_before_attachments(), nullptr);
    EXPECT_EQ(from.get_after_attachments(), nullptr);
    // The moved "before" answers PING, so the send ends there and neither the widget nor "after"
    // is logged.
    EXPECT_TRUE(to.send_event(PING, EVENT::NO_BUBBLE));
    EXPECT_EQ(log, OFFERS({ "before:ping" }));
}

TEST(IS_NUMBER_ATTACHMENT, validates_edited_text)
{
    struct CASE {
        int32_t minimum;
        int32_t maximum;
        bool fraction;
        const char* text;
        bool valid;
    };
    // 9999999999 cut to 32 bits would be 1410065407, which lies inside the range of plus or minus
    // 2000000000, so a check that wrapped would wrongly accept it. In the same way 10.5 cut to a
    // whole number would pass a maximum of 10.
    const CASE cases[] = {
        { 1, 99, false, "05", false }, // a leading zero with a minimum above 0
        { 1, 99, false, "5", true },
        { 1, 99, false, "100", false },
        { 0, 0, false, "0012345678", true }, // no range: any digits
        { 0, 0, false, "12a", false },
        { -10, 10, false, "-5", true },
        { -10, 10, false, "-11", false },
        { 0, 10, false, "-5", false }, // no minus without a negative minimum
        { 0, 10, false, "1.5", false },
        { 0, 10, true, "1.5", true },
        { 0, 10, true, "10.5", false },
        { 5, 9, false, "", true }, // a box may always be emptied
        { 0, 99, false, "007", true },
        { -10, 10, false, "-", true }, // a lone sign reads as 0
        { -10, 10, false, "--5", false }, // one sign only
        { 0, 1, true, "0.5", true },
        { 0, 1, true, "1.2.3", false },
        // Past 32 bits the value must not wrap back into the range.
        { -2000000000, 2000000000, false, "9999999999", false },
        { -2000000000, 2000000000, false, "-9999999999", false },
        { 0, INT32_MAX, false, "2147483647", true },
        { 0, INT32_MAX, false, "2147483648", false },
        { INT32_MIN, 0, false, "-2147483648", true },
        { INT32_MIN, 0, false, "-2147483649", false },
        { INT32_MIN, INT32_MAX, false, "99999999999999999999999", false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        // A new attachment for each case keeps the last range from carrying over.
        IS_NUMBER_ATTACHMENT check;
        check.set_property(four_char_code("minv"), TYPED_VALUE(c.minimum));
        check.set_property(four_char_code("maxv"), TYPED_VALUE(c.maximum));
        check.set_property(four_char_code("allf"), TYPED_VALUE(c.fraction));
        EXPECT_EQ(check.is_valid(STRING(c.text)), c.valid);
    }
}

TEST(IS_NUMBER_ATTACHMENT, marks_invalid_text_in_the_validation_request_while_enabled)
{
    OFFERS log;
    LOGGING_WIDGET box("box", log);
    IS_NUMBER_ATTACHMENT* check = new IS_NUMBER_ATTACHMENT;
    check->set_property(four_char_code("minv"), TYPED_VALUE(int32_t(1)));
    check->set_property(four_char_code("maxv"), TYPED_VALUE(int32_t(9)));
    box.add_attachment(check, true);

    EVENT invalid(EDIT_BOX_ATTACHMENT::VALIDATE, four_char_code("text"), TYPED_VALUE("05"), EVENT::NO_BUBBLE);
    // With a minimum of 1, "05" fails for its leading zero. The attachment answers the event
    // itself and leaves its verdict in the event under nvld, where the sender can read it.
    EXPECT_TRUE(box.handle_event(invalid));
    EXPECT_TRUE(invalid.get(four_char_code("nvld")).as_bool());
    EXPECT_TRUE(log.empty()); // the box never saw it

    EVENT valid(EDIT_BOX_ATTACHMENT::VALIDATE, four_char_code("text"), TYPED_VALUE("5"), EVENT::NO_BUBBLE);
    // Acceptable text gets neither an answer nor an nvld entry, so false here means that nobody
    // objected.
    EXPECT_FALSE(box.handle_event(valid));
    EXPECT_FALSE(valid.has(four_char_code("nvld")));

    check->set_property(four_char_code("disa"), TYPED_VALUE(true));
    EVENT ignored(EDIT_BOX_ATTACHMENT::VALIDATE, four_char_code("text"), TYPED_VALUE("05"), EVENT::NO_BUBBLE);
    // The same "05" that was refused above now goes unanswered, because a disabled check gives no
    // verdict.
    EXPECT_FALSE(box.handle_event(ignored));
    TYPED_VALUE disabled;
    EXPECT_TRUE(check->get_property(four_char_code("disa"), disabled));
    EXPECT_TRUE(disabled.as_bool());
}
