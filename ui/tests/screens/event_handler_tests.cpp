/*
 * Events are sent into a chain of handlers, and the tests check who is offered them, in which
 * order, and with which flags, mask and sender. A recording handler copies these routing words
 * into one log shared by the chain, and its return value decides whether the event climbs further.
 * A test chooses the id that a handler answers, sends to the child, and compares the log and the
 * result. Callbacks can change an event or send another one in the middle of a delivery.
 */
#include "ui/event_handler.h"

#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr uint32_t PING = four_char_code("ping");
constexpr uint32_t OTHER = four_char_code("othr");
constexpr PROPERTY_CODE VALU = four_char_code("valu");

// A handler that answers the ids it is given, and writes down every event it
// was offered with the routing words it saw.
class RECORDING_HANDLER : public EVENT_HANDLER {
public:
    struct OFFER {
        std::string handler;
        uint32_t id;
        uint32_t flags;
        uint32_t mask;
        EVENT_HANDLER* sender;
    };

    RECORDING_HANDLER(const char* name, std::vector<OFFER>& log, uint32_t answers = 0)
        : name(name), log(log), answers(answers)
    {
    }

    // Logs the routing words before the callback runs, so an entry shows the event as it arrived
    // even if the callback changes it. An answers of 0 means that no event is answered, not even
    // one with id 0.
    bool handle_message(uint32_t id, EVENT& event) override
    {
        log.push_back({ name, id, event.get_flags(), event.get_mask(), event.get_sender() });
        if (on_message)
            on_message(event);
        return answers != 0 && id == answers;
    }
    uint32_t get_class_code() const override { return four_char_code("test"); }

    std::string name;
    std::vector<OFFER>& log;
    uint32_t answers;
    void (*on_message)(EVENT& event) = nullptr;
};

// child -> parent -> top, each the next handler of the one before.
class EVENT_HANDLER_TEST : public testing::Test {
protected:
    EVENT_HANDLER_TEST()
    {
        child.set_next_handler(&parent);
        parent.set_next_handler(&top);
    }

    std::vector<std::string> offered_to() const
    {
        std::vector<std::string> names;
        for (const RECORDING_HANDLER::OFFER& offer : log)
            names.push_back(offer.handler);
        return names;
    }

    // Comes before the handlers because they hold a reference to it: members are destroyed in
    // reverse order, so the log goes last.
    std::vector<RECORDING_HANDLER::OFFER> log;
    RECORDING_HANDLER top { "top", log };
    RECORDING_HANDLER parent { "parent", log };
    RECORDING_HANDLER child { "child", log };
};

using NAMES = std::vector<std::string>;

} // namespace

TEST_F(EVENT_HANDLER_TEST, an_answer_ends_the_delivery)
{
    child.answers = PING;
    EXPECT_TRUE(child.send_event(PING, 0));
    EXPECT_EQ(offered_to(), NAMES({ "child" }));
}

TEST_F(EVENT_HANDLER_TEST, unanswered_events_climb_with_the_first_receiver_as_sender)
{
    top.answers = PING;
    EXPECT_TRUE(child.send_event(PING, 0));
    EXPECT_EQ(offered_to(), NAMES({ "child", "parent", "top" }));
    for (const RECORDING_HANDLER::OFFER& offer : log)
        EXPECT_EQ(offer.sender, &child);

    log.clear();
    EXPECT_FALSE(child.send_event(OTHER, 0)); // nobody answers: false at the top
    EXPECT_EQ(offered_to(), NAMES({ "child", "parent", "top" }));
}

TEST_F(EVENT_HANDLER_TEST, no_bubble_keeps_the_event_at_the_receiver)
{
    // The parent would answer, so a false result shows that it was not asked.
    parent.answers = PING;
    EXPECT_FALSE(child.send_event(PING, EVENT::NO_BUBBLE));
    EXPECT_EQ(offered_to(), NAMES({ "child" }));
}

TEST_F(EVENT_HANDLER_TEST, skip_self_passes_on_and_is_put_back)
{
    // Built here and passed to handle_event, instead of using send_event, so that its flags can
    // still be read after the delivery.
    EVENT event(PING, EVENT::SKIP_SELF | EVENT::ALL);
    EXPECT_FALSE(child.handle_event(event));
    // Not offered to the child; the parents see it without SKIP_SELF.
    EXPECT_EQ(offered_to(), NAMES({ "parent", "top" }));
    EXPECT_EQ(log[0].flags, EVENT::ALL);
    EXPECT_EQ(log[1].flags, EVENT::ALL);
    // The sender finds the event as it was sent.
    EXPECT_EQ(event.get_flags(), EVENT::SKIP_SELF | EVENT::ALL);
}

TEST_F(EVENT_HANDLER_TEST, skip_self_going_down_is_handled_by_a_handler_without_children)
{
    child.answers = PING;
    EXPECT_TRUE(child.send_event(PING, EVENT::SKIP_SELF | EVENT::DOWN));
    EXPECT_EQ(offered_to(), NAMES({ "child" }));
}

TEST_F(EVENT_HANDLER_TEST, receipt_loads_flags_and_mask_from_the_list)
{
    EVENT event(PING, 0);
    event.set_flags(EVENT::NO_BUBBLE); // a stale word: the list decides
    event.set(EVENT::CODE_MASK, TYPED_VALUE(uint32_t(6)));
    EXPECT_FALSE(child.handle_event(event));
    EXPECT_EQ(offered_to(), NAMES({ "child", "parent", "top" }));
    EXPECT_EQ(log[2].mask, 6u);

    // Changing 'evfl' in the list and handing the event over again
    // re-routes it; a missing 'mask' reads as 0.
    log.clear();
    event.set(EVENT::CODE_FLAGS, TYPED_VALUE(EVENT::NO_BUBBLE));
    event.remove(EVENT::CODE_MASK);
    EXPECT_FALSE(child.handle_event(event));
    EXPECT_EQ(offered_to(), NAMES({ "child" }));
    // The mask of 6 from the first delivery must not linger once its entry is gone from the list.
    EXPECT_EQ(log[0].mask, 0u);
    EXPECT_EQ(event.get_sender(), &child);
}

TEST_F(EVENT_HANDLER_TEST, send_with_properties_carries_a_copy)
{
    PROPERTY_VALUE_LIST arguments(VALU, TYPED_VALUE(int32_t(12)));
    arguments.add(EVENT::CODE_ID, TYPED_VALUE(OTHER)); // the id given wins
    // on_message is a plain function pointer, so the lambda cannot capture and passes its results
    // out through statics.
    static int32_t seen_value;
    static uint32_t seen_id;
    child.on_message = [](EVENT& event) {
        seen_value = event.get(VALU).as_long();
        seen_id = event.get(EVENT::CODE_ID).as_unsigned_long();
        event.set(VALU, TYPED_VALUE(int32_t(99))); // the caller's list must not change
    };
    child.answers = PING;
    EXPECT_TRUE(child.send_event_with_properties(PING, arguments, 0));
    EXPECT_EQ(seen_value, 12);
    EXPECT_EQ(seen_id, PING);
    EXPECT_EQ(arguments.get(VALU).as_long(), 12);
}

TEST_F(EVENT_HANDLER_TEST, a_handler_may_send_events_while_it_handles_one)
{
    static RECORDING_HANDLER* reentered;
    reentered = &child;
    parent.on_message = [](EVENT& event) {
        // NO_BUBBLE keeps the nested event with the child. Without it the event would climb back
        // to the parent and add further entries to the log.
        if (event.get_id() == PING)
            reentered->send_event(OTHER, EVENT::NO_BUBBLE);
    };
    top.answers = PING;
    EXPECT_TRUE(child.send_event(PING, 0));
    // The second child entry is the nested OTHER, logged before the outer PING goes on to the top.
    // The sender of the outer event is still the child.
    EXPECT_EQ(offered_to(), NAMES({ "child", "parent", "child", "top" }));
    EXPECT_EQ(log[3].sender, &child);
}

TEST(EVENT_HANDLER, describes_itself_by_its_full_address)
{
    std::vector<RECORDING_HANDLER::OFFER> log;
    RECORDING_HANDLER handler("h", log);
    EXPECT_EQ(handler.get_id(), 0u);
    STRING text;
    handler.describe(text);
    char expected[64];
    // %08llx pads to eight digits but does not cut longer values, so a 64-bit address must appear
    // in full.
    snprintf(expected, sizeof expected, "unknown event handler (%08llx)",
        static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(&handler)));
    EXPECT_TRUE(text.equals(STRING(expected).get_chars(), text.get_length())) << expected;
    EXPECT_EQ(text.get_length(), int32_t(strlen(expected)));
}
